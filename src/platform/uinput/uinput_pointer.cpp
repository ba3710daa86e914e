#include "platform/uinput/uinput_pointer.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zvl {

namespace {

struct BorrarEvdev {
    void operator()(libevdev* d) const { libevdev_free(d); }
};
struct BorrarUinput {
    void operator()(libevdev_uinput* u) const { libevdev_uinput_destroy(u); }
};

constexpr const char* kNombreDispositivo = "ZVL puntero virtual";

// Axis limits are inclusive: a range of `pixeles` values maps one value to
// one pixel. The axis starts at its far end (the kernel drops a value equal
// to the last one), so that the first move to the top-left corner is sent.
input_absinfo Eje(std::int32_t pixeles) {
    input_absinfo eje{};
    eje.minimum = 0;
    eje.maximum = std::max(pixeles, 1) - 1;
    eje.value = eje.maximum;
    return eje;
}

std::unique_ptr<libevdev, BorrarEvdev> Descripcion(const Escritorio& escritorio) {
    std::unique_ptr<libevdev, BorrarEvdev> d(libevdev_new());
    if (!d)
        return nullptr;
    libevdev_set_name(d.get(), kNombreDispositivo);
    libevdev_set_id_bustype(d.get(), BUS_VIRTUAL);
    const input_absinfo x = Eje(escritorio.ancho);
    const input_absinfo y = Eje(escritorio.alto);
    libevdev_enable_event_code(d.get(), EV_ABS, ABS_X, &x);
    libevdev_enable_event_code(d.get(), EV_ABS, ABS_Y, &y);
    libevdev_enable_event_code(d.get(), EV_KEY, BTN_LEFT, nullptr);
    libevdev_enable_event_code(d.get(), EV_KEY, BTN_RIGHT, nullptr);
    libevdev_enable_event_code(d.get(), EV_SYN, SYN_REPORT, nullptr);
    return d;
}

// The kernel drops the release of a button that is not down; not sending it
// keeps the event stream what the actions meant. A button event that failed
// to go leaves its button not held, press or release: the kernel releases
// every held button when the device goes away with the program.
constexpr ReglasBotones kReglasUinput{.enviarSueltaNoRetenida = false,
                                      .pulsacionFallidaRetenida = false};

} // namespace

struct PunteroUinput::Dispositivo {
    std::unique_ptr<libevdev, BorrarEvdev> descripcion;
    std::unique_ptr<libevdev_uinput, BorrarUinput> uinput;

    bool Escribir(unsigned int tipo, unsigned int codigo, int valor) {
        return libevdev_uinput_write_event(uinput.get(), tipo, codigo, valor) == 0;
    }
    bool Informe() { return Escribir(EV_SYN, SYN_REPORT, 0); }
};

std::unique_ptr<PunteroUinput> PunteroUinput::Conectar(Escritorio escritorio, QString& porQue) {
    auto dispositivo = std::make_unique<Dispositivo>();
    dispositivo->descripcion = Descripcion(escritorio);
    if (!dispositivo->descripcion) {
        porQue = QStringLiteral("sin memoria para el dispositivo virtual");
        return nullptr;
    }
    libevdev_uinput* uinput = nullptr;
    const int error = libevdev_uinput_create_from_device(dispositivo->descripcion.get(),
                                                         LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput);
    if (error != 0) {
        porQue = QStringLiteral("no se puede crear un puntero virtual en /dev/uinput (%1)")
                     .arg(QString::fromLocal8Bit(std::strerror(-error)));
        return nullptr;
    }
    dispositivo->uinput.reset(uinput);
    std::unique_ptr<PunteroUinput> puntero(new PunteroUinput(std::move(dispositivo), escritorio));
    puntero->PonerPosicion(escritorio.origen);
    return puntero;
}

PunteroUinput::PunteroUinput(std::unique_ptr<Dispositivo> dispositivo, Escritorio escritorio)
    : PunteroBase(nullptr, kReglasUinput), dispositivo_(std::move(dispositivo)),
      escritorio_(escritorio), posicion_{escritorio.origen.x + std::max(escritorio.ancho, 1) - 1,
                                         escritorio.origen.y + std::max(escritorio.alto, 1) - 1} {}

PunteroUinput::~PunteroUinput() {
    SoltarRetenidos();
}

Punto PunteroUinput::DentroDelEscritorio(Punto p) const {
    const Punto o = escritorio_.origen;
    return {std::clamp(p.x, o.x, o.x + std::max(escritorio_.ancho, 1) - 1),
            std::clamp(p.y, o.y, o.y + std::max(escritorio_.alto, 1) - 1)};
}

bool PunteroUinput::LeerPosicion(Punto& posicion) {
    posicion = posicion_;
    return true;
}

bool PunteroUinput::PonerPosicion(Punto posicion) {
    const Punto destino = DentroDelEscritorio(posicion);
    bool enviado = true;
    if (destino.x != posicion_.x)
        enviado = dispositivo_->Escribir(EV_ABS, ABS_X, destino.x - escritorio_.origen.x);
    if (destino.y != posicion_.y)
        enviado =
            dispositivo_->Escribir(EV_ABS, ABS_Y, destino.y - escritorio_.origen.y) && enviado;
    if (destino == posicion_)
        return true;
    enviado = dispositivo_->Informe() && enviado;
    if (enviado)
        posicion_ = destino;
    return enviado;
}

bool PunteroUinput::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    return PonerPosicion({posicion_.x + dx, posicion_.y + dy});
}

bool PunteroUinput::EnviarAlEscritorio(Boton boton, bool abajo) {
    return dispositivo_->Escribir(EV_KEY, boton == Boton::Izquierdo ? BTN_LEFT : BTN_RIGHT,
                                  abajo ? 1 : 0) &&
           dispositivo_->Informe();
}

} // namespace zvl
