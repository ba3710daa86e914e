#pragma once

// Drives the modem-line shim (tests/shim/modem_shim.c) from a test that runs
// with it preloaded: closes and opens the switch contacts and reads back what
// the program did to the output lines. The ports' lock files live in a
// folder of each instance's own (CarpetaCerrojos), not in the system's.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace zvl::prueba {

class ContactosSimulados {
  public:
    explicit ContactosSimulados(const QByteArray& dispositivos = "/dev/ttyUSB0") {
        qputenv("ZVL_SHIM_DIR", dir_.path().toLocal8Bit());
        qputenv("ZVL_SHIM_DEVICES", dispositivos);
        Poner(false, false);
    }
    ~ContactosSimulados() { qunsetenv("ZVL_SHIM_DEVICES"); }

    // Loaded, not only named in LD_PRELOAD: without the shim the ports are
    // the machine's own, and port 1 may be the console.
    static bool Cargado() { return dlsym(RTLD_DEFAULT, "zvl_modem_shim_cargado") != nullptr; }

    QString Carpeta() const { return dir_.path(); }
    // Where QSerialPort's lock files for the shim's ports go; made by the
    // shim when a port is first locked.
    QString CarpetaCerrojos() const { return dir_.filePath("lock"); }

    void Poner(bool switch1, bool switch2) {
        QFile f(dir_.filePath("contacts"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray::number((switch1 ? 1 : 0) | (switch2 ? 2 : 0)));
    }
    QStringList Registro() const {
        QFile f(dir_.filePath("log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void BorrarRegistro() { QFile::remove(dir_.filePath("log")); }
    QString Lineas() const {
        QFile f(dir_.filePath("lines"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).trimmed();
    }

  private:
    QTemporaryDir dir_;
};

} // namespace zvl::prueba
