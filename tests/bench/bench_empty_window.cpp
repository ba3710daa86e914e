// The yardstick of the program's start: the least a Qt Widgets program does
// before its first window shows, one window with one label.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel etiqueta(QStringLiteral("ZVL"));
    etiqueta.setWindowTitle(QStringLiteral("bench_empty_window"));
    etiqueta.show();
    return QApplication::exec();
}
