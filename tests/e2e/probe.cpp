// The end-to-end tests' eyes and hands on the X server, besides xdotool:
//   probe screenshot FILE.png [X Y W H]  the whole screen, or that part of it
//   probe buttons                  "left=0 right=0": the pointer's buttons now
//   probe pointer                  "x y"
//   probe clickwindow X Y W H LOG  a window that appends every button press
//                                  and release it receives to LOG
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
#include <random>
#include <string>
#include <thread>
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

} // namespace

// The simulated user of point scanning: watches a line window and closes
// switch 1 (writes "1" to the shim's contacts file) as soon as the line's
// middle pixel is within one pixel of the target. Prints where the line was.
int Apuntar(unsigned long ventana, bool vertical, int objetivo, const char* contactos) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limite) {
        Window raiz;
        int x = 0, y = 0;
        unsigned int ancho = 0, alto = 0, borde = 0, profundidad = 0;
        if (!XGetGeometry(d, ventana, &raiz, &x, &y, &ancho, &alto, &borde, &profundidad))
            break;
        const int lugar =
            vertical ? x + static_cast<int>(ancho) / 2 : y + static_cast<int>(alto) / 2;
        if (lugar >= objetivo - 1) {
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
int Pixel(int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    XImage* imagen = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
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
        return Pixel(std::atoi(argv[2]), std::atoi(argv[3]));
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
                         "aim WINDOW v|h TARGET CONTACTS | close WINDOW\n");
    return 2;
}
