// The end-to-end tests' eyes and hands on the X server, besides xdotool:
//   probe screenshot FILE.png      the whole screen
//   probe buttons                  "left=0 right=0": the pointer's buttons now
//   probe pointer                  "x y"
//   probe clickwindow X Y W H LOG  a window that appends every button press
//                                  and release it receives to LOG
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

class VentanaDeClics : public QWidget {
  public:
    explicit VentanaDeClics(const QString& registro) : registro_(registro) {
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
        f.write(QByteArray(que) + " " + boton + "\n");
    }
    QString registro_;
};

struct EstadoPuntero {
    int x = 0;
    int y = 0;
    unsigned int mascara = 0;
};

bool LeerPuntero(EstadoPuntero& estado) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window raiz, hijo;
    int vx, vy;
    XQueryPointer(d, DefaultRootWindow(d), &raiz, &hijo, &estado.x, &estado.y, &vx, &vy,
                  &estado.mascara);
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

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "buttons") == 0)
        return Botones();
    if (argc >= 2 && std::strcmp(argv[1], "pointer") == 0)
        return Puntero();
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "screenshot") == 0) {
        QScreen* pantalla = QGuiApplication::primaryScreen();
        return pantalla->grabWindow(0).save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    }
    if (argc == 7 && std::strcmp(argv[1], "clickwindow") == 0) {
        VentanaDeClics ventana(QString::fromLocal8Bit(argv[6]));
        ventana.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5]));
        ventana.show();
        return app.exec();
    }
    std::fprintf(stderr, "usage: probe screenshot FILE | buttons | pointer | "
                         "clickwindow X Y W H LOG\n");
    return 2;
}
