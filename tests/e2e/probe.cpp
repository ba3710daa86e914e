// The end-to-end tests' eyes and hands on the X server, besides xdotool:
//   probe screenshot FILE.png [X Y W H]  the whole screen, or that part of it
//   probe buttons                  "left=0 right=0": the pointer's buttons now
//   probe pointer                  "x y"
//   probe clickwindow X Y W H LOG  a window that appends every button press
//                                  and release it receives to LOG
//   probe pixel X Y                one pixel of the screen, "rrggbb"
//   probe windowpixel WINDOW X Y   one pixel of WINDOW (XWayland has no
//                                  picture of the whole screen)
//   probe close WINDOW             asks the window manager to close WINDOW,
//                                  as a pager or a title bar's button does
// and the benchmarks' measurements (each prints one line of figures):
//   probe startup CMD...           starts CMD, prints the ms until its first
//                                  window is mapped, then its pid
//   probe damage WINDOW SECONDS MS the intervals between repaints of WINDOW
//                                  against MS
//   probe latency N CONTACTS       N switch closures (writing "1"/"0" into the
//                                  shim's CONTACTS file, or with key:NAME
//                                  pressing the key NAME through XTest): time
//                                  to the first pointer move the X server
//                                  reports
//   probe pollstats LOG MS         poll periods from the shim's GET times
//   probe reach PX PY TX TY REACTION SEED N CLICKS CONTACTS
//                                  the reach benchmark's simulated user for
//                                  target N at TX,TY, the arrow panel at
//                                  PX,PY: closes the shim's CONTACTS (see
//                                  alcance::Alcanzar) until its click lands
//                                  in the CLICKS log of clickwindowat
#include "simulated_person.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

class VentanaDeClics : public QWidget {
  public:
    // `conLugar`: each line also tells where on the screen the click was.
    explicit VentanaDeClics(const QString& registro, bool conLugar = false)
        : registro_(registro), conLugar_(conLugar) {
        setWindowTitle(QStringLiteral("zvl-probe-clicks"));
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 140, 0));
        setPalette(p);
        setAutoFillBackground(true);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override { Anotar("press", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Anotar("release", e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Anotar("press", e); }

  private:
    void Anotar(const char* que, QMouseEvent* e) {
        QFile f(registro_);
        f.open(QIODevice::Append);
        const char* boton = e->button() == Qt::LeftButton ? "left" : "right";
        QByteArray linea = QByteArray(que) + " " + boton;
        if (conLugar_) {
            const QPoint global = e->globalPosition().toPoint();
            linea += " " + QByteArray::number(global.x()) + " " + QByteArray::number(global.y());
        }
        f.write(linea + "\n");
    }
    QString registro_;
    bool conLugar_;
};

struct EstadoPuntero {
    int x = 0;
    int y = 0;
    unsigned int mascara = 0;
};

void ConsultarPuntero(Display* d, EstadoPuntero& estado) {
    Window raiz, hijo;
    int vx, vy;
    XQueryPointer(d, DefaultRootWindow(d), &raiz, &hijo, &estado.x, &estado.y, &vx, &vy,
                  &estado.mascara);
}

bool LeerPuntero(EstadoPuntero& estado) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    ConsultarPuntero(d, estado);
    XCloseDisplay(d);
    return true;
}

int Botones() {
    EstadoPuntero e;
    if (!LeerPuntero(e))
        return 1;
    std::printf("left=%d right=%d\n", (e.mascara & Button1Mask) ? 1 : 0,
                (e.mascara & Button3Mask) ? 1 : 0);
    return 0;
}

int Puntero() {
    EstadoPuntero e;
    if (!LeerPuntero(e))
        return 1;
    std::printf("%d %d\n", e.x, e.y);
    return 0;
}

using Reloj = std::chrono::steady_clock;

double Ms(Reloj::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// "name: median M ms, p99 P ms, max X ms over N" for a list of values.
void Resumen(const char* nombre, std::vector<double> v) {
    if (v.empty()) {
        std::printf("%s: no samples\n", nombre);
        return;
    }
    std::sort(v.begin(), v.end());
    auto q = [&](double f) {
        return v[static_cast<size_t>(f * static_cast<double>(v.size() - 1))];
    };
    double suma = 0;
    for (double x : v)
        suma += x;
    std::printf("%s: median %.3f ms, mean %.3f ms, p99 %.3f ms, max %.3f ms over %zu\n", nombre,
                q(0.5), suma / static_cast<double>(v.size()), q(0.99), v.back(), v.size());
}

int Arranque(char** comando) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const auto inicio = Reloj::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int nulo = ::open("/dev/null", O_WRONLY);
        dup2(nulo, STDOUT_FILENO);
        dup2(nulo, STDERR_FILENO);
        execvp(comando[0], comando);
        _exit(127);
    }
    const int fd = ConnectionNumber(d);
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) {
                std::printf("startup to first window mapped: %.1f ms\n%d\n",
                            Ms(Reloj::now() - inicio), pid);
                std::fflush(stdout);
                XCloseDisplay(d);
                return 0;
            }
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0)
            return 1;
    }
}

int Repintados(Window ventana, double segundos, double esperado) {
    Display* d = XOpenDisplay(nullptr);
    int evento = 0, error = 0;
    if (!d || !XDamageQueryExtension(d, &evento, &error))
        return 1;
    const Damage dano = XDamageCreate(d, ventana, XDamageReportNonEmpty);
    const auto fin = Reloj::now() + std::chrono::duration<double>(segundos);
    // The server's own time of each repaint (ms), free of this probe's
    // scheduling delays.
    std::vector<double> errores;
    long long anterior = -1;
    const int fd = ConnectionNumber(d);
    while (Reloj::now() < fin) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == evento + XDamageNotify) {
                const auto* notificacion = reinterpret_cast<XDamageNotifyEvent*>(&e);
                const auto ahora = static_cast<long long>(notificacion->timestamp);
                XDamageSubtract(d, dano, None, None);
                // Several notifications of one repaint come together.
                if (anterior >= 0 && static_cast<double>(ahora - anterior) < esperado / 2)
                    continue;
                if (anterior >= 0)
                    errores.push_back(std::abs(static_cast<double>(ahora - anterior) - esperado));
                anterior = ahora;
            }
        }
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 50);
    }
    Resumen("scan tick error (server time, 1 ms steps)", errores);
    XCloseDisplay(d);
    return 0;
}

void Escribir(const char* ruta, const char* texto) {
    const int fd = ::open(ruta, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (::write(fd, texto, std::strlen(texto)) < 0) {
        }
        ::close(fd);
    }
}

// The switch closes and opens: the modem-line shim's contacts file, or with
// "key:NAME" the key NAME pressed and released through XTest.
void Switch(Display* d, const char* contactos, bool cerrado) {
    if (std::strncmp(contactos, "key:", 4) == 0) {
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XStringToKeysym(contactos + 4)), cerrado, 0);
        XFlush(d);
        return;
    }
    Escribir(contactos, cerrado ? "1" : "0");
}

int Latencia(int veces, const char* contactos) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    std::mt19937 azar(1215);
    std::uniform_int_distribution<int> pausa(120, 400);
    std::vector<double> latencias;
    int perdidas = 0;
    for (int i = 0; i < veces; ++i) {
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, 640, 500);
        XSync(d, False);
        EstadoPuntero antes;
        ConsultarPuntero(d, antes);
        const auto t0 = Reloj::now();
        Switch(d, contactos, true);
        bool movido = false;
        while (Ms(Reloj::now() - t0) < 500) {
            EstadoPuntero ahora;
            ConsultarPuntero(d, ahora);
            if (ahora.x != antes.x || ahora.y != antes.y) {
                latencias.push_back(Ms(Reloj::now() - t0));
                movido = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        if (!movido)
            ++perdidas;
        Switch(d, contactos, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(pausa(azar)));
    }
    Resumen("closure to pointer move", latencias);
    if (perdidas)
        std::printf("closures with no move within 500 ms: %d\n", perdidas);
    XCloseDisplay(d);
    return 0;
}

int EstadisticaSondeo(const char* registro, double esperado) {
    std::ifstream f(registro);
    std::string palabra;
    long long ns = 0;
    std::vector<long long> inicios;
    long long anterior = -1;
    while (f >> palabra) {
        if (palabra != "GET") {
            std::getline(f, palabra);
            continue;
        }
        f >> ns;
        // Both readings of one tick come within a millisecond; a tick
        // starts after a gap.
        if (anterior < 0 || ns - anterior > 10'000'000)
            inicios.push_back(ns);
        anterior = ns;
    }
    std::vector<double> errores;
    for (size_t i = 1; i < inicios.size(); ++i)
        errores.push_back(
            std::abs(static_cast<double>(inicios[i] - inicios[i - 1]) / 1e6 - esperado));
    Resumen("poll period error", errores);
    return 0;
}

// _NET_CLOSE_WINDOW to the root window: the window manager then sends the
// window WM_DELETE_WINDOW (xdotool windowclose destroys it instead).
int CerrarVentana(unsigned long ventana) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = ventana;
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // from a pager
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

// The simulated user of the reach benchmark on the real program, for one
// target, as bench_reach's person: it sees only what a person at the screen
// sees (the panel's picture, the line windows as drawn, the pointer), taken
// in every 25 ms, and drives only the switch.
namespace alcance {

using zvl::simulado::Cierre;
using zvl::simulado::kNunca;
using zvl::simulado::Persona;

// What a closure is meant for, or what it was taken on.
enum Intencion { kLinea = zvl::simulado::kLinea, kColocar, kClic };

// One look at the screen.
struct Vista {
    bool colocar = false;      // the panel shows "place the pointer"
    std::optional<int> lineaV; // the middle pixel of a line window
    std::optional<int> lineaH;
    std::pair<int, int> puntero;
    bool Lineas() const { return lineaV || lineaH; }
    Intencion Sobre() const { return Lineas() ? kLinea : colocar ? kColocar : kClic; }
};

// A line window destroyed between two requests is not this probe's error.
int IgnorarErrores(Display*, XErrorEvent*) {
    return 0;
}

// The probe's eye: the panel's picture at one pixel, the program's line
// windows where the X server has them, and the pointer.
class Ojo {
  public:
    Ojo(Display* d, int panelX, int panelY)
        : d_(d), raiz_(DefaultRootWindow(d)), panelX_(panelX), panelY_(panelY) {
        // Line windows mapped from now on are noticed as they come.
        XSelectInput(d_, raiz_, SubstructureNotifyMask);
        Window padre, hijo;
        Window* hijos = nullptr;
        unsigned int cuantos = 0;
        if (XQueryTree(d_, raiz_, &hijo, &padre, &hijos, &cuantos)) {
            for (unsigned int i = 0; i < cuantos; ++i)
                Anotar(hijos[i]);
            XFree(hijos);
        }
    }

    Vista Mirar() {
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == MapNotify)
                Anotar(e.xmap.window);
        }
        Vista v;
        // "Place the pointer" shows a yellow upright line where the click
        // picture is black.
        if (XImage* imagen =
                XGetImage(d_, raiz_, panelX_ + 64, panelY_ + 20, 1, 1, AllPlanes, ZPixmap)) {
            v.colocar = (XGetPixel(imagen, 0, 0) & 0xffffff) == 0xffdc00;
            XDestroyImage(imagen);
        }
        for (const Window w : lineas_) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable)
                continue;
            Window raiz, hijo;
            int x = 0, y = 0;
            unsigned int ancho = 0, alto = 0, borde = 0, profundidad = 0;
            if (!XGetGeometry(d_, w, &raiz, &x, &y, &ancho, &alto, &borde, &profundidad) ||
                !XTranslateCoordinates(d_, w, raiz_, 0, 0, &x, &y, &hijo))
                continue;
            if (ancho < alto)
                v.lineaV = x + static_cast<int>(ancho) / 2;
            else
                v.lineaH = y + static_cast<int>(alto) / 2;
        }
        EstadoPuntero p;
        ConsultarPuntero(d_, p);
        v.puntero = {p.x, p.y};
        return v;
    }

  private:
    void Anotar(Window w) {
        if (std::find(lineas_.begin(), lineas_.end(), w) != lineas_.end())
            return;
        char* nombre = nullptr;
        if (XFetchName(d_, w, &nombre) && nombre) {
            if (std::strcmp(nombre, "zvl-linea") == 0)
                lineas_.push_back(w);
            XFree(nombre);
        }
    }

    Display* d_;
    Window raiz_;
    int panelX_;
    int panelY_;
    std::vector<Window> lineas_;
};

// The person. It is given only what it sees (Ver) and answers with the
// switch (Actuar); the line following is bench_reach's.
class Usuario {
  public:
    Usuario(const Persona& p, int ancho, int alto, double ox, double oy, std::seed_seq& semilla)
        : p_(p), zona_{0, 0, ancho, alto}, ox_(ox), oy_(oy), azar_(semilla), error_(0, p.errorMs),
          seguidor_(p, std::getenv("ZVL_BENCH_TRAZA") ? stderr : nullptr) {
        // The first pass's error, as every other's, is drawn before it shows.
        seguidor_.PrimerError(Error());
    }

    Intencion Pretende() const { return intencion_; }
    // When Actuar has something to do next, if anything is planned.
    double Proximo() const {
        if (cerrado_)
            return abrirEn_;
        return cierre_ ? cierre_->en : kNunca;
    }

    // true: close the switch now; false: open it now.
    std::optional<bool> Actuar(double t) {
        if (!cerrado_ && cierre_ && t >= cierre_->en) {
            cerrado_ = true;
            intencion_ = static_cast<Intencion>(cierre_->intencion);
            cierre_.reset();
            situacion_.reset();
            abrirEn_ = t + p_.sostenerMs;
            // What shows after a stop belongs to the next line or pass.
            if (intencion_ == kLinea)
                seguidor_.Parado();
            return true;
        }
        if (cerrado_ && t >= abrirEn_) {
            cerrado_ = false;
            situacion_.reset();
            return false;
        }
        return std::nullopt;
    }

    void Ver(const Vista& v, double t) {
        // The pointer seen to move: a sweep placed it.
        if (puntero_ && *puntero_ != v.puntero)
            colocado_ = true;
        puntero_ = v.puntero;
        if (!v.Lineas())
            seguidor_.SinLineas();
        if (cerrado_ || v.Lineas()) {
            if (v.Lineas())
                seguidor_.Ver(v.lineaV, v.lineaH, zona_, ox_, oy_, t, cerrado_, cierre_,
                              [this] { return Error(); });
            return;
        }
        // A stop still to come for lines that went away is held back when
        // seen in time.
        if (cierre_ && cierre_->intencion == kLinea && cierre_->en - t >= p_.reaccionMs)
            cierre_.reset();
        if (cierre_)
            return; // already on its way
        // Wherever the pointer was placed, it is clicked there.
        const Situacion s{v.colocar ? kColocar : kClic, colocado_ ? kClic : kColocar};
        if (!situacion_ || !(s == *situacion_)) {
            situacion_ = s;
            visto_ = t;
            decidido_ = false;
        }
        if (decidido_)
            return;
        decidido_ = true;
        if (s.imagen == s.quiero)
            cierre_ = Cierre{visto_ + std::max(p_.minimoMs, p_.reaccionMs + Error()), s.quiero};
    }

  private:
    struct Situacion {
        Intencion imagen;
        Intencion quiero;
        friend bool operator==(const Situacion&, const Situacion&) = default;
    };

    double Error() { return error_(azar_); }

    Persona p_;
    zvl::simulado::Zona zona_;
    double ox_;
    double oy_;
    std::mt19937 azar_;
    std::normal_distribution<double> error_;

    std::optional<std::pair<int, int>> puntero_;
    bool colocado_ = false;
    std::optional<Situacion> situacion_;
    double visto_ = 0;
    bool decidido_ = false;

    std::optional<Cierre> cierre_;
    bool cerrado_ = false;
    Intencion intencion_ = kColocar;
    double abrirEn_ = 0;

    zvl::simulado::SeguidorDeLinea seguidor_;
};

// The presses the click window has noted so far, and where the last landed.
int Pulsaciones(const char* registro, std::pair<int, int>& ultima) {
    std::ifstream f(registro);
    std::string linea;
    int n = 0;
    while (std::getline(f, linea)) {
        int x = 0, y = 0;
        if (std::sscanf(linea.c_str(), "press left %d %d", &x, &y) == 2) {
            ++n;
            ultima = {x, y};
        }
    }
    return n;
}

struct Objetivo {
    int panelX = 0;
    int panelY = 0;
    double x = 0;
    double y = 0;
};

// One target, from now until the click the user meant lands. Prints
// "SECONDS X Y STRAY GAVEUP": the time to the click, where it landed ("- -"
// and the time limit when none came in two minutes), the closures taken on
// another thing than the one meant, and the sweeps that ended with no
// pointer placed.
int Alcanzar(const Persona& persona, const Objetivo& objetivo, unsigned semilla, unsigned numero,
             const char* registro, const char* contactos) {
    constexpr double kLimiteMs = 120000;
    // Two lines, each with its fine pass.
    constexpr int kParadasPorBarrido = 4;
    std::unique_ptr<Display, int (*)(Display*)> d(XOpenDisplay(nullptr), XCloseDisplay);
    if (!d)
        return 1;
    XSetErrorHandler(IgnorarErrores);
    Ojo ojo(d.get(), objetivo.panelX, objetivo.panelY);
    std::seed_seq semillas{semilla, numero, static_cast<unsigned>(persona.reaccionMs)};
    Usuario usuario(persona, DisplayWidth(d.get(), DefaultScreen(d.get())),
                    DisplayHeight(d.get(), DefaultScreen(d.get())), objetivo.x, objetivo.y,
                    semillas);
    const auto inicio = Reloj::now();
    auto ahora = [&] { return Ms(Reloj::now() - inicio); };
    int extraviados = 0, abandonos = 0, paradas = 0;
    bool lineasAntes = false;
    std::pair<int, int> lugar;
    int pulsaciones = Pulsaciones(registro, lugar);
    bool esperandoClic = false; // the closure meant as the click was taken on it
    double soltado = -1;        // when that closure ended (-1: not yet)
    std::optional<double> clic;
    double vistazo = 0;
    for (;;) {
        const double t = ahora();
        if (const std::optional<bool> accion = usuario.Actuar(t)) {
            if (*accion) {
                // The benchmark's own account: what the closure is taken on.
                const Vista vista = ojo.Mirar();
                const Intencion sobre = vista.Sobre();
                if (std::getenv("ZVL_BENCH_TRAZA")) {
                    std::fprintf(stderr, "  t=%.0f close for %d, taken on %d", t,
                                 usuario.Pretende(), sobre);
                    if (sobre == kLinea)
                        std::fprintf(stderr, ": line at %+d px from the target",
                                     vista.lineaH ? *vista.lineaH - static_cast<int>(objetivo.y)
                                                  : *vista.lineaV - static_cast<int>(objetivo.x));
                    std::fprintf(stderr, "\n");
                }
                if (sobre != usuario.Pretende())
                    ++extraviados;
                if (sobre == kLinea)
                    ++paradas;
                esperandoClic = sobre == kClic && usuario.Pretende() == kClic;
                pulsaciones = Pulsaciones(registro, lugar);
            }
            Escribir(contactos, *accion ? "1" : "0");
            if (!*accion && esperandoClic)
                soltado = t;
        }
        if (esperandoClic && !clic && Pulsaciones(registro, lugar) > pulsaciones)
            clic = t;
        if (clic && soltado >= 0)
            break;
        // The panel changed as the closure came, and it was taken on "place
        // the pointer": a sweep to follow.
        if (soltado >= 0 && t - soltado > 1000) {
            ++extraviados;
            esperandoClic = false;
            soltado = -1;
        }
        if (t >= vistazo) {
            const Vista v = ojo.Mirar();
            if (v.Lineas() && !lineasAntes)
                paradas = 0;
            if (!v.Lineas() && lineasAntes && paradas < kParadasPorBarrido)
                ++abandonos;
            lineasAntes = v.Lineas();
            usuario.Ver(v, t);
            vistazo += persona.vistazoMs;
        }
        if (t >= kLimiteMs && !esperandoClic) {
            Escribir(contactos, "0");
            std::printf("%.3f - - %d %d\n", t / 1000, extraviados, abandonos);
            return 0;
        }
        const double siguiente =
            std::min({vistazo, usuario.Proximo(), esperandoClic && !clic ? t + 1 : vistazo});
        std::this_thread::sleep_for(
            std::chrono::duration<double, std::milli>(std::max(0.0, siguiente - ahora())));
    }
    std::printf("%.3f %d %d %d %d\n", *clic / 1000, lugar.first, lugar.second, extraviados,
                abandonos);
    return 0;
}

} // namespace alcance

} // namespace

// The simulated user of point scanning: watches a line window and closes
// switch 1 (writes "1" to the shim's contacts file) as the line's middle
// pixel comes to within one pixel of the target from before it. Prints where
// the line was.
int Apuntar(unsigned long ventana, bool vertical, int objetivo, const char* contactos) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A person closes as the line comes to the target: one first seen past
    // it (the test was slow to look) is let go until its next pass brings it
    // before the target again.
    bool vistaAntes = false;
    while (std::chrono::steady_clock::now() < limite) {
        Window raiz;
        int x = 0, y = 0;
        unsigned int ancho = 0, alto = 0, borde = 0, profundidad = 0;
        if (!XGetGeometry(d, ventana, &raiz, &x, &y, &ancho, &alto, &borde, &profundidad))
            break;
        const int lugar =
            vertical ? x + static_cast<int>(ancho) / 2 : y + static_cast<int>(alto) / 2;
        if (lugar < objetivo - 1)
            vistaAntes = true;
        else if (vistaAntes) {
            std::ofstream(contactos, std::ios::trunc) << "1\n";
            std::printf("%d\n", lugar);
            XCloseDisplay(d);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XCloseDisplay(d);
    return 1;
}

// The colour of one pixel of the screen, as RRGGBB.
// One pixel of `ventana` (the root window: of the screen). XWayland keeps
// no picture of its root window; a window's own it does.
int Pixel(Window ventana, int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    XImage* imagen =
        XGetImage(d, ventana ? ventana : DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!imagen) {
        XCloseDisplay(d);
        return 1;
    }
    std::printf("%06lx\n", XGetPixel(imagen, 0, 0) & 0xffffff);
    XDestroyImage(imagen);
    XCloseDisplay(d);
    return 0;
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::strcmp(argv[1], "startup") == 0)
        return Arranque(argv + 2);
    if (argc == 5 && std::strcmp(argv[1], "damage") == 0)
        return Repintados(std::strtoul(argv[2], nullptr, 0), std::atof(argv[3]),
                          std::atof(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "latency") == 0)
        return Latencia(std::atoi(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "pollstats") == 0)
        return EstadisticaSondeo(argv[2], std::atof(argv[3]));
    if (argc >= 2 && std::strcmp(argv[1], "buttons") == 0)
        return Botones();
    if (argc >= 2 && std::strcmp(argv[1], "pointer") == 0)
        return Puntero();
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return CerrarVentana(std::strtoul(argv[2], nullptr, 0));
    if (argc == 11 && std::strcmp(argv[1], "reach") == 0) {
        alcance::Persona persona;
        persona.reaccionMs = std::atof(argv[6]);
        const alcance::Objetivo objetivo{std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]),
                                         std::atof(argv[5])};
        return alcance::Alcanzar(
            persona, objetivo, static_cast<unsigned>(std::strtoul(argv[7], nullptr, 0)),
            static_cast<unsigned>(std::strtoul(argv[8], nullptr, 0)), argv[9], argv[10]);
    }
    QApplication app(argc, argv);
    if ((argc == 3 || argc == 7) && std::strcmp(argv[1], "screenshot") == 0) {
        QScreen* pantalla = QGuiApplication::primaryScreen();
        const QPixmap foto = argc == 7
                                 ? pantalla->grabWindow(0, std::atoi(argv[3]), std::atoi(argv[4]),
                                                        std::atoi(argv[5]), std::atoi(argv[6]))
                                 : pantalla->grabWindow(0);
        return foto.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    }
    if (argc == 6 && std::strcmp(argv[1], "aim") == 0)
        return Apuntar(std::strtoul(argv[2], nullptr, 0), argv[3][0] == 'v', std::atoi(argv[4]),
                       argv[5]);
    if (argc >= 2 && std::strcmp(argv[1], "pixel") == 0 && argc == 4)
        return Pixel(0, std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "windowpixel") == 0)
        return Pixel(std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 7 &&
        (std::strcmp(argv[1], "clickwindow") == 0 || std::strcmp(argv[1], "clickwindowat") == 0)) {
        VentanaDeClics ventana(QString::fromLocal8Bit(argv[6]),
                               std::strcmp(argv[1], "clickwindowat") == 0);
        ventana.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5]));
        ventana.show();
        return app.exec();
    }
    std::fprintf(stderr, "usage: probe screenshot FILE | buttons | pointer | "
                         "clickwindow X Y W H LOG | clickwindowat X Y W H LOG | pixel X Y | "
                         "windowpixel WINDOW X Y | "
                         "aim WINDOW v|h TARGET CONTACTS | close WINDOW | "
                         "reach PX PY TX TY REACTION SEED N CLICKS CONTACTS\n");
    return 2;
}
