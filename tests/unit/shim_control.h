#pragma once

// Drives the modem-line shim (tests/shim/modem_shim.c) from a test that runs
// with it preloaded: closes and opens the switch contacts and reads back what
// the program did to the output lines.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace zvl::prueba {

class ContactosSimulados {
  public:
    explicit ContactosSimulados(const QByteArray& dispositivos = "/dev/ttyUSB0") {
        qputenv("ZVL_SHIM_DIR", dir_.path().toLocal8Bit());
        qputenv("ZVL_SHIM_DEVICES", dispositivos);
        Poner(false, false);
    }
    ~ContactosSimulados() { qunsetenv("ZVL_SHIM_DEVICES"); }

    static bool Cargado() { return qEnvironmentVariable("LD_PRELOAD").contains("modem_shim"); }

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
