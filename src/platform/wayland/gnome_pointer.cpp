#include "platform/wayland/gnome_pointer.h"

#include "platform/relative_route.h"
#include "platform/wayland/linux_buttons.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <utility>

namespace zvl {

namespace {

const QString kServicio = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kRuta = QStringLiteral("/org/gnome/Mutter/RemoteDesktop");
const QString kInterfazSesion = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
const QString kNombreConexion = QStringLiteral("zvl-puntero-gnome");
// A desktop that does not answer within this time is not driving anything.
constexpr int kEsperaMs = 3000;

} // namespace

struct PunteroGnome::Sesion {
    QDBusConnection bus{QString()};
    QString ruta;

    ~Sesion() {
        if (!ruta.isEmpty() && bus.isConnected())
            Llamar(QStringLiteral("Stop"), {}, QDBus::Block);
        QDBusConnection::disconnectFromBus(kNombreConexion);
    }

    QDBusMessage Llamar(const QString& metodo, const QList<QVariant>& argumentos,
                        QDBus::CallMode modo) const {
        QDBusMessage mensaje =
            QDBusMessage::createMethodCall(kServicio, ruta, kInterfazSesion, metodo);
        mensaje.setArguments(argumentos);
        if (modo == QDBus::NoBlock) {
            // Messages on one connection arrive in order: a move need not wait.
            mensaje.setAutoStartService(false);
            return bus.send(mensaje) ? QDBusMessage() : QDBusMessage::createError({}, {});
        }
        return bus.call(mensaje, modo, kEsperaMs);
    }
};

std::unique_ptr<PunteroGnome> PunteroGnome::Conectar(QString& porQue) {
    auto sesion = std::make_unique<Sesion>();
    // A connection of our own: mutter ends the session when it closes, and
    // no other part of the program shares it.
    sesion->bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kNombreConexion);
    if (!sesion->bus.isConnected()) {
        porQue = QStringLiteral("no se puede conectar con el bus de sesión D-Bus");
        return nullptr;
    }
    QDBusMessage crear = QDBusMessage::createMethodCall(
        kServicio, kRuta, QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
        QStringLiteral("CreateSession"));
    crear.setAutoStartService(false);
    const QDBusReply<QDBusObjectPath> ruta = sesion->bus.call(crear, QDBus::Block, kEsperaMs);
    if (!ruta.isValid()) {
        porQue = QStringLiteral("el escritorio no ofrece el escritorio remoto de GNOME "
                                "(org.gnome.Mutter.RemoteDesktop): %1")
                     .arg(ruta.error().message());
        return nullptr;
    }
    sesion->ruta = ruta.value().path();
    const QDBusMessage inicio = sesion->Llamar(QStringLiteral("Start"), {}, QDBus::Block);
    if (inicio.type() != QDBusMessage::ReplyMessage) {
        porQue = QStringLiteral("GNOME no abrió la sesión de escritorio remoto: %1")
                     .arg(inicio.errorMessage());
        return nullptr;
    }
    return std::unique_ptr<PunteroGnome>(new PunteroGnome(std::move(sesion)));
}

// No watchdog: the session ends with our bus connection, whatever way the
// program ends.
PunteroGnome::PunteroGnome(std::unique_ptr<Sesion> sesion)
    : PunteroBase(nullptr, {}), sesion_(std::move(sesion)) {}

PunteroGnome::~PunteroGnome() {
    SoltarRetenidos();
}

bool PunteroGnome::LeerPosicion(Punto&) {
    return false;
}

bool PunteroGnome::PonerPosicion(Punto posicion) {
    for (const Punto paso : RutaRelativa(posicion, monitores_, -kHastaLaEsquina))
        if (!MoverRelativo(paso.x, paso.y))
            return false;
    return true;
}

bool PunteroGnome::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    const QDBusMessage r = sesion_->Llamar(QStringLiteral("NotifyPointerMotionRelative"),
                                           {double(dx), double(dy)}, QDBus::NoBlock);
    return r.type() != QDBusMessage::ErrorMessage;
}

bool PunteroGnome::EnviarAlEscritorio(Boton boton, bool abajo) {
    // Waited for, so that the button has reached mutter (and any of our own
    // windows under the pointer) before the yield that follows.
    const QDBusMessage r =
        sesion_->Llamar(QStringLiteral("NotifyPointerButton"),
                        {static_cast<int>(CodigoLinux(boton)), abajo}, QDBus::Block);
    return r.type() == QDBusMessage::ReplyMessage;
}

} // namespace zvl
