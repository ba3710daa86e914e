#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#ifndef ZVL_MODULOS_INSTALADOS
#define ZVL_MODULOS_INSTALADOS "../lib/zvl"
#endif

namespace zvl {

namespace {

// The executable's folder from the kernel's link, so that it also works in
// the button watchdog, which has no QCoreApplication.
QString CarpetaDelEjecutable() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString NoSeCargo(const QString& archivo, const QString& porQue) {
    return QCoreApplication::translate("Programa", "No se pudo cargar el módulo %1: %2")
        .arg(archivo, porQue);
}

} // namespace

QStringList CarpetasDeModulos() {
    const QString aqui = CarpetaDelEjecutable();
    return {aqui + QStringLiteral("/modulos"),
            QFileInfo(aqui + QStringLiteral("/" ZVL_MODULOS_INSTALADOS)).absoluteFilePath()};
}

QString ArchivoDeModulo(const QString& nombre) {
    const QString archivo = QStringLiteral("zvl_%1.so").arg(nombre);
    const QStringList carpetas = CarpetasDeModulos();
    for (const QString& carpeta : carpetas)
        if (QFileInfo::exists(carpeta + QLatin1Char('/') + archivo))
            return carpeta + QLatin1Char('/') + archivo;
    // Missing: named where the other modules are, in the copy or the install.
    for (const QString& carpeta : carpetas)
        if (QFileInfo(carpeta).isDir())
            return carpeta + QLatin1Char('/') + archivo;
    return carpetas.first() + QLatin1Char('/') + archivo;
}

const void* CargarModulo(const QString& nombre, QString& error) {
    const QString archivo = ArchivoDeModulo(nombre);
    // Loaded for good: what a module makes may live as long as the program,
    // and a second load of the same file only finds the first.
    void* modulo = dlopen(QFile::encodeName(archivo).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        error = NoSeCargo(archivo, QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    using Entrada = const void* (*)(int);
    auto entrada = reinterpret_cast<Entrada>(dlsym(modulo, "zvl_modulo"));
    if (!entrada) {
        error = NoSeCargo(archivo, QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    const void* tabla = entrada(kVersionModulos);
    if (!tabla)
        error = NoSeCargo(
            archivo, QCoreApplication::translate("Programa", "es de otra versión del programa"));
    return tabla;
}

} // namespace zvl
