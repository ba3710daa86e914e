#include "ui/arrow_panel_host.h"

#include "profiles/current_profile.h"
#include "profiles/notices.h"
#include "profiles/profile.h"
#include "settings/settings_table.h"
#include "shell/on_top.h"
#include "ui/panel_placement.h"
#include "ui/twips.h"

#include <QCoreApplication>
#include <QScreen>

namespace zvl {

AnfitrionPanel::AnfitrionPanel(PerfilActual& perfil, TablaUsuarios& tabla,
                               std::function<int()> ajustarLuz,
                               std::function<QString()> carpetaImagenes, Avisos& avisos,
                               std::function<int()> lado, std::function<int()> monitor)
    : perfil_(perfil), tabla_(tabla), ajustarLuz_(std::move(ajustarLuz)),
      carpetaImagenes_(std::move(carpetaImagenes)), lado_(std::move(lado)),
      monitor_(std::move(monitor)), avisos_(avisos) {}

AnfitrionPanel::~AnfitrionPanel() = default;

bool AnfitrionPanel::Cargar() {
    if (ventana_)
        return true;
    VentanaFlechas::Imagenes imagenes;
    QString error;
    if (!VentanaFlechas::CargarImagenes(carpetaImagenes_(), imagenes, error)) {
        avisos_.Error(error);
        return false;
    }
    ladoCargado_ = lado_ ? lado_() : kTamanoPanelPorDefecto;
    if (ladoCargado_ != kTamanoPanelPorDefecto)
        VentanaFlechas::EscalarImagenes(imagenes, ladoCargado_);
    ventana_.reset(new VentanaFlechas(std::move(imagenes)));
    libre_ = {};
    connect(ventana_.get(), &VentanaFlechas::menuPulsado, this, &AnfitrionPanel::menuPulsado);

    Colocar();
    // Only once placed: creating the native window earlier would let the
    // window manager choose the place.
    FueraDeLaBarraDeTareas(ventana_.get());
    SoloBarraDeTitulo(ventana_.get(), false);

    MostrarLuz(ajustarLuz_());
    return true;
}

void AnfitrionPanel::Colocar() {
    // The whole monitor, taskbar included.
    const QRect monitor = MonitorDelPanel(monitor_ ? monitor_() : kMonitorPrincipal);
    const double ppp = ventana_->PuntosPorPulgada();
    const QSize tamano = monitor.size();
    const PosicionTwips lugar = PosicionPanel(
        perfil_.Ajustes().PosicionVentana, static_cast<float>(PixelesATwips(tamano.width(), ppp)),
        static_cast<float>(PixelesATwips(tamano.height(), ppp)),
        static_cast<float>(ventana_->AnchoTwips()), static_cast<float>(ventana_->AltoTwips()),
        perfil_.Ajustes().LeftLibre, perfil_.Ajustes().TopLibre);
    ventana_->MoverATwips(lugar.left, lugar.top);
    ventana_->move(LugarEnMonitor(perfil_.Ajustes().PosicionVentana, ventana_->pos(), monitor));
    // A free place kept from a monitor that is not there now.
    AjustarLugarLibre();
}

void AnfitrionPanel::AjustarLugarLibre() {
    if (!LugarDeMonitor(perfil_.Ajustes().PosicionVentana))
        ventana_->move(libre_.Ajustar(ventana_->frameGeometry(), AreasDeLosMonitores()));
}

void AnfitrionPanel::SeguirMonitores(const VigiaMonitores& vigia) {
    connect(&vigia, &VigiaMonitores::cambiaron, this, &AnfitrionPanel::Recolocar);
}

void AnfitrionPanel::Recolocar() {
    if (!ventana_)
        return;
    if (LugarDeMonitor(perfil_.Ajustes().PosicionVentana)) {
        Colocar();
        ventana_->move(DentroDeUnMonitor(ventana_->frameGeometry(), AreasDeLosMonitores()));
    } else {
        AjustarLugarLibre();
    }
    // Desktops that place windows by their own rule hear of the new place.
    EventoPanelRecolocado evento;
    QCoreApplication::sendEvent(ventana_.get(), &evento);
}

void AnfitrionPanel::Mostrar() {
    if (!ventana_)
        return;
    // A window manager forgets the frame of a hidden window.
    SoloBarraDeTitulo(ventana_.get(), false);
    ventana_->show();
    // Only shown has it a frame, which must fit on the monitor too.
    AjustarLugarLibre();
    VentanaOnTop(ventana_.get(), true);
    // Qt wrote its own frame hints with the new flag.
    SoloBarraDeTitulo(ventana_.get(), false);
}

void AnfitrionPanel::Descargar() {
    if (!ventana_)
        return;
    // A panel that only a monitor change moved keeps the person's place.
    const QPoint lugar = LugarDeMonitor(perfil_.Ajustes().PosicionVentana)
                             ? ventana_->pos()
                             : libre_.AGuardar(ventana_->pos());
    const double ppp = ventana_->PuntosPorPulgada();
    AjustesPerfil ajustes = perfil_.Ajustes();
    ajustes.LeftLibre = RedondearTwips(PixelesATwips(lugar.x(), ppp));
    ajustes.TopLibre = RedondearTwips(PixelesATwips(lugar.y(), ppp));
    perfil_.Cambiar(ajustes);
    Usuario& actual = tabla_[perfil_.Indice()];
    actual.LeftLibre = ajustes.LeftLibre;
    actual.TopLibre = ajustes.TopLibre;
    OcultarLista();
    // The click that unloads the panel may come from the panel's own label:
    // the window goes away once its event is over.
    ventana_->hide();
    ventana_.reset();
}

void AnfitrionPanel::DescargarSiCambioElLado() {
    if (ventana_ && lado_ && lado_() != ladoCargado_)
        Descargar();
}

void AnfitrionPanel::MostrarLuz(int luz) {
    if (ventana_)
        ventana_->MostrarLuz(luz);
}

void AnfitrionPanel::AvisarSinControles() {
    if (ventana_)
        ventana_->AvisarSinControles();
}

void AnfitrionPanel::MostrarLista(const ListaElementos& lista) {
    if (!ventana_)
        return;
    if (lista.entradas.empty()) {
        OcultarLista();
        return;
    }
    if (!lista_)
        lista_ = std::make_unique<VentanaListaElementos>();
    const QScreen* pantalla = ventana_->screen();
    lista_->Mostrar(lista, ventana_->frameGeometry(),
                    pantalla ? pantalla->geometry() : ventana_->frameGeometry());
    if (lista.resaltada >= 0 && lista.resaltada < static_cast<int>(lista.entradas.size()))
        ventana_->AnunciarElemento(lista.entradas[static_cast<size_t>(lista.resaltada)]);
}

void AnfitrionPanel::OcultarLista() {
    if (lista_)
        lista_->hide();
}

void AnfitrionPanel::OcultarArrastre() {
    if (Cargar())
        ventana_->OcultarArrastre();
}

bool AnfitrionPanel::ArrastreVisible() const {
    return ventana_ && ventana_->ArrastreVisible();
}

void AnfitrionPanel::PonerArrastreVisible(bool visible) {
    if (ventana_)
        ventana_->PonerArrastreVisible(visible);
}

} // namespace zvl
