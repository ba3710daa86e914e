#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace zvl::prueba {

// Runs `T`'s test slots in an application on Qt's offscreen platform with
// the screens `pantallasJson` describes (the platform's config file: a
// "screens" list of name, x, y, width, height, logicalDpi, logicalBaseDpi
// and dpr; the screens taken in the order of their names, the first as the
// primary).
template <typename T> int ConPantallas(int argc, char** argv, const char* pantallasJson) {
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return 2;
    const QString configuracion = carpeta.filePath(QStringLiteral("pantallas.json"));
    QFile archivo(configuracion);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(pantallasJson) < 0)
        return 2;
    archivo.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuracion.toLocal8Bit());
    QApplication app(argc, argv);
    T pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

} // namespace zvl::prueba
