#pragma once

// Drives the input-device shim (tests/shim/evdev_shim.c) from a test that
// runs with it preloaded: makes device nodes appear and go, and plays their
// events.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvl::prueba {

class DispositivosSimulados {
  public:
    DispositivosSimulados() {
        // No device folder is handed out before the shim is known to be in
        // the process: the tests would otherwise open files as real nodes.
        if (!Cargado())
            qFatal("the input-device shim is not loaded (LD_PRELOAD=libzvl_evdev_shim.so)");
        QDir(dir_.path()).mkpath("dev");
        QDir(dir_.path()).mkpath("sys");
        qputenv("ZVL_EVDEV_SHIM_DIR", QFile::encodeName(Dispositivos()));
    }
    ~DispositivosSimulados() {
        for (int fd : escritores_)
            if (fd >= 0)
                ::close(fd);
        qunsetenv("ZVL_EVDEV_SHIM_DIR");
    }

    // Loaded, not only named in LD_PRELOAD: a symbol only the shim exports.
    static bool Cargado() { return dlsym(RTLD_DEFAULT, "zvl_evdev_shim_cargado") != nullptr; }

    QString Dispositivos() const { return dir_.filePath("dev"); }
    QString Sistema() const { return dir_.filePath("sys"); }
    QString Nodo(int n) const { return Dispositivos() + QStringLiteral("/event%1").arg(n); }

    // Node eventN with the description lines of the shim; its sysfs entry
    // says the same name and ids.
    void Enchufar(int n, const QByteArray& nombre, const QByteArray& id, const QByteArray& teclas,
                  const QByteArray& extra = {}) {
        Escribir(Nodo(n) + ".desc",
                 "nombre=" + nombre + "\nid=" + id + "\nteclas=" + teclas + "\n" + extra);
        const QString sys = Sistema() + QStringLiteral("/event%1/device").arg(n);
        QDir().mkpath(sys + "/id");
        Escribir(sys + "/name", nombre + "\n");
        Escribir(sys + "/id/vendor", id.left(4) + "\n");
        Escribir(sys + "/id/product", id.mid(5) + "\n");
        // The description is in place before the node appears.
        const QByteArray ruta = QFile::encodeName(Nodo(n));
        ::mkfifo(ruta.constData(), 0600);
        if (escritores_.size() <= size_t(n))
            escritores_.resize(size_t(n) + 1, -1);
        escritores_[size_t(n)] = ::open(ruta.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    void Desenchufar(int n) {
        QFile::remove(Nodo(n));
        QFile::remove(Nodo(n) + ".desc");
    }
    // One key event followed by its report.
    void Tecla(int n, int codigo, int valor) {
        Evento(n, EV_KEY, codigo, valor);
        Evento(n, EV_SYN, SYN_REPORT, 0);
    }
    void Evento(int n, int tipo, int codigo, int valor) {
        input_event ev{};
        ev.type = static_cast<unsigned short>(tipo);
        ev.code = static_cast<unsigned short>(codigo);
        ev.value = valor;
        if (::write(escritores_.at(size_t(n)), &ev, sizeof ev) != sizeof ev)
            qWarning("could not write the event");
    }
    QByteArray Registro(int n) const {
        QFile f(Nodo(n) + ".log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private:
    static void Escribir(const QString& ruta, const QByteArray& datos) {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(datos);
    }
    QTemporaryDir dir_;
    std::vector<int> escritores_;
};

} // namespace zvl::prueba
