// A Qt window for the accessibility reader's checks: a menu bar and 48
// buttons in a grid of eight columns, or as many as asked, short-named, in
// twenty columns. Each click prints "pulsado NOMBRE", each menu entry
// chosen "elegido MENU/ENTRADA";
// once shown, each button's place relative to the window's client area is
// written to the file given ("NOMBRE<TAB>X Y W H" a line).
//   zvl_qt_buttons LAYOUT-FILE [BUTTONS]
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString archivo = QString::fromLocal8Bit(argv[1]);
    const int cuantos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 48;
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("zvl-qt-botones"));
    for (const char* menu : {"Archivo", "Editar", "Ayuda"}) {
        QAction* salir = ventana.menuBar()
                             ->addMenu(QString::fromLatin1(menu))
                             ->addAction(QStringLiteral("Salir"));
        QObject::connect(salir, &QAction::triggered, salir, [menu] {
            std::printf("elegido %s/Salir\n", menu);
            std::fflush(stdout);
        });
    }
    auto* centro = new QWidget(&ventana);
    auto* rejilla = new QGridLayout(centro);
    QList<QPushButton*> botones;
    for (int i = 0; i < cuantos; ++i) {
        const int columnas = cuantos > 48 ? 20 : 8;
        auto* b = new QPushButton(
            cuantos > 48 ? QStringLiteral("b%1").arg(i + 1, 3, 10, QLatin1Char('0'))
                         : QStringLiteral("Botón %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Small, so that a window of many fits on the screen.
        if (cuantos > 48)
            b->setFixedSize(56, 30);
        rejilla->addWidget(b, i / columnas, i % columnas);
        QObject::connect(b, &QPushButton::clicked, b, [b] {
            std::printf("pulsado %s\n", qUtf8Printable(b->text()));
            std::fflush(stdout);
        });
        botones << b;
    }
    ventana.setCentralWidget(centro);
    ventana.resize(cuantos > 48 ? 1200 : 900, cuantos > 48 ? 900 : 400);
    ventana.show();
    QTimer::singleShot(500, &ventana, [&] {
        QFile f(archivo + QStringLiteral(".tmp"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        QTextStream t(&f);
        for (QPushButton* b : botones) {
            const QPoint p = b->mapTo(&ventana, QPoint(0, 0));
            t << b->text() << '\t' << p.x() << ' ' << p.y() << ' ' << b->width() << ' '
              << b->height() << '\n';
        }
        t.flush();
        f.close();
        f.rename(archivo);
    });
    return app.exec();
}
