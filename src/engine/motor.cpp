#include "engine/motor.h"

#include "engine/scan.h"
#include "platform/pointer.h"
#include "settings/state.h"
#include "switches/switch_source.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zvl {

void Motor::PanelConectado::MostrarLuz() {
    if (panel_)
        panel_->MostrarLuz();
}

void Motor::PanelConectado::OcultarArrastre() {
    if (panel_)
        panel_->OcultarArrastre();
}

void Motor::PanelConectado::AvisarSinControles() {
    if (panel_)
        panel_->AvisarSinControles();
}

void Motor::PanelConectado::MostrarLista(const ListaElementos& lista) {
    if (panel_)
        panel_->MostrarLista(lista);
}

void Motor::PanelConectado::OcultarLista() {
    if (panel_)
        panel_->OcultarLista();
}

void Motor::PanelConectado::PonerArrastreVisible(bool visible) {
    if (panel_)
        panel_->PonerArrastreVisible(visible);
}

QRect Motor::LineasConectadas::PantallaDe(std::optional<Punto> puntero) const {
    return lineas_ ? lineas_->PantallaDe(puntero) : QRect(0, 0, 1024, 768);
}

void Motor::LineasConectadas::Mostrar(const QRect& pantalla, std::optional<int> x,
                                      std::optional<int> y) {
    if (lineas_)
        lineas_->Mostrar(pantalla, x, y);
}

void Motor::LineasConectadas::Ocultar() {
    if (lineas_)
        lineas_->Ocultar();
}

Motor::Motor(Estado& estado, Puntero& puntero, FuenteSwitch& fuente, Cesion ceder)
    : estado_(estado), puntero_(puntero), enMonitores_(puntero), fuente_(fuente),
      acciones_(estado, enMonitores_, panel_, std::move(ceder)), sondeo_(estado, fuente, [this] {
          ActivarSwitch();
          ActualizarParpadeo();
      }) {
    cronometro_.start();
    reloj_ = [this] { return static_cast<double>(cronometro_.nsecsElapsed()) / 1e6; };
    // About one frame: the line moves smoothly, and only moving a window
    // costs anything.
    tmrCruz_.setTimerType(Qt::PreciseTimer);
    tmrCruz_.setInterval(16);
    QObject::connect(&tmrCruz_, &QTimer::timeout, [this] { TickCruz(); });
    acciones_.AlPedirCruz([this] { EmpezarCruz(); });
    // As often as the lines: a closure is taken on the outline the clock
    // puts, which is then the one in sight.
    tmrElementos_.setTimerType(Qt::PreciseTimer);
    tmrElementos_.setInterval(16);
    QObject::connect(&tmrElementos_, &QTimer::timeout, [this] { TickElementos(); });
    acciones_.AlPedirElementos([this] { EmpezarElementos(); });
    QObject::connect(&timers_.tmrLuces, &QTimer::timeout, [this] { TickBarrido(); });
    QObject::connect(&timers_.tmrLuzParpadeo, &QTimer::timeout, [this] { TickParpadeo(); });
    QObject::connect(&timers_.tmrSwitch, &QTimer::timeout, [this] { TickSondeo(); });
    fuente_.AlCambiar([this] { AlCambiarSwitch(); });
}

Motor::~Motor() {
    DevolverAccesibilidad();
}

void Motor::DevolverAccesibilidad() {
    if (!accesibilidadEncendida_)
        return;
    accesibilidad_->Restaurar();
    accesibilidadEncendida_ = false;
}

void Motor::ConectarElementos(FuenteControles* controles, ContornosElementos* contornos,
                              AccesibilidadEscritorio* accesibilidad) {
    controles_ = controles;
    contornos_ = contornos;
    accesibilidad_ = accesibilidad;
}

void Motor::ConectarMonitores(const DisposicionMonitores* monitores, ContornoMonitor* contorno) {
    enMonitores_.Conectar(monitores);
    acciones_.PonerMonitores(monitores);
    contorno_ = contorno;
}

void Motor::IniciarBarrido() {
    TerminarCruz();
    TerminarElementos();
    ActualizarAccesibilidad();
    estado_.Luz = 1;
    estado_.SwitchPresionado = Falso;
    barriendo_ = true;
    timers_.Habilitar();
    SoltarArrastre();
    aprendizaje_.Mostrado(reloj_());
    // The first position shown is a step too.
    if (alPaso_)
        alPaso_(estado_.Luz);
}

void Motor::Detener() {
    barriendo_ = false;
    timers_.Deshabilitar();
    TerminarCruz();
    TerminarElementos();
}

void Motor::Reiniciar() {
    TerminarCruz();
    TerminarElementos();
    ActualizarAccesibilidad();
    estado_.Luz = 1;
    estado_.SwitchPresionado = Falso;
    // The settings may be another person's.
    CambiarDePerfil();
    SoltarArrastre();
}

void Motor::CambiarDePerfil() {
    aprendizaje_.Olvidar();
    AplicarIntervalos();
}

void Motor::AplicarIntervalos() {
    timers_.PonerIntervalos(IntervaloDeBarridoEfectivo(estado_, AlcanceEnUso().TiempoReaccion),
                            estado_.IntervaloDeParpadeo);
}

AjustesAlcance Motor::AlcanceEnUso() const {
    AjustesAlcance a = estado_.Alcance;
    a.TiempoReaccion = aprendizaje_.EnUso(a.TiempoReaccion);
    return a;
}

void Motor::AprenderDeCierre() {
    const int antes = timers_.tmrLuces.interval();
    if (!aprendizaje_.Cierre(reloj_(), antes))
        return;
    // Setting a running timer's interval starts it again: only on a change.
    const int ahora = IntervaloDeBarridoEfectivo(estado_, AlcanceEnUso().TiempoReaccion);
    if (ahora != antes)
        AplicarIntervalos();
}

void Motor::MostrarDesdeAhora() {
    panel_.MostrarLuz();
    aprendizaje_.Mostrado(reloj_());
    if (alPaso_)
        alPaso_(estado_.Luz);
    if (timers_.tmrLuces.isActive())
        timers_.tmrLuces.start();
}

void Motor::SoltarBotones() {
    puntero_.SoltarRetenidos();
}

void Motor::TickBarrido() {
    // The scan stands still while a line sweeps, a monitor or a control is
    // chosen.
    if (EnCruz() || elementos_.Activo())
        return;
    // A held switch keeps the scan where it is: no step to tell.
    const bool paso = estado_.SwitchPresionado == 0;
    zvl::TickBarrido(estado_, panel_);
    if (paso)
        aprendizaje_.Mostrado(reloj_());
    if (paso && alPaso_)
        alPaso_(estado_.Luz);
}

void Motor::TickSondeo() {
    const bool cerrado = estado_.SwitchPresionado != 0;
    enSondeo_ = true;
    sondeo_.Tick();
    enSondeo_ = false;
    if (cerrado && estado_.SwitchPresionado == 0)
        aprendizaje_.Soltado(reloj_());
    // The person sees "place the pointer" once its hand is off the switch:
    // its interval starts there.
    if (intervaloTrasSoltar_ && estado_.SwitchPresionado == 0) {
        intervaloTrasSoltar_ = false;
        if (timers_.tmrLuces.isActive())
            timers_.tmrLuces.start();
    }
    ActualizarSondeo();
}

void Motor::ActivarSwitch() {
    if (!EnCruz() && !elementos_.Activo()) {
        if (estado_.SwitchPresionado == 0)
            AprenderDeCierre();
        const bool nueva = estado_.AccionHecha == 0;
        acciones_.ActivarSwitch1();
        if (nueva && VolverACruzTrasAccion(estado_)) {
            MostrarDesdeAhora();
            intervaloTrasSoltar_ = true;
        }
        return;
    }
    // One stop per closure: the latches of the click-type actions.
    estado_.SwitchPresionado = Verdadero;
    if (estado_.AccionHecha != 0)
        return;
    estado_.AccionHecha = Verdadero;
    if (elementos_.Activo())
        AtenderElementos(elementos_.Cierre(reloj_()));
    else if (eleccion_.Activa())
        AtenderEleccion(eleccion_.Cierre(reloj_()));
    else
        AtenderCruz(cruz_.Cierre(reloj_()));
}

void Motor::EmpezarCruz() {
    std::optional<Punto> donde;
    Punto p;
    if (enMonitores_.PosicionLegible() && enMonitores_.LeerPosicion(p))
        donde = p;
    const std::vector<Monitor> monitores = enMonitores_.Monitores();
    if (monitores.size() < 2) {
        EmpezarLineas(lineas_.PantallaDe(donde), donde);
        return;
    }
    std::vector<QRect> areas;
    for (const Monitor& m : monitores)
        areas.push_back(m.area);
    // Where the pointer's place is unknown, the main monitor comes first.
    const int primero = donde ? std::max(0, MonitorEn(monitores, QPoint(donde->x, donde->y))) : 0;
    // Each outline lasts as long as a position of the scan: a slow person's
    // reaction lengthens both alike.
    eleccion_.Empezar(std::move(areas), primero,
                      IntervaloDeBarridoEfectivo(estado_, AlcanceEnUso().TiempoReaccion), reloj_());
    if (contorno_)
        contorno_->Mostrar(eleccion_.Mostrado());
    punteroAlElegir_ = donde;
    tmrCruz_.start();
}

void Motor::MonitoresCambiados() {
    if (!EnCruz())
        return;
    TerminarCruz();
    // The place the drag was heading for may be gone with its monitor: no
    // button stays down for a target that is not there.
    if (estado_.Arrastrando != 0)
        SoltarArrastre();
    SeguirBarrido();
}

void Motor::EmpezarLineas(const QRect& pantalla, std::optional<Punto> puntero) {
    cruz_.Empezar(pantalla, formaCruz_ ? *formaCruz_ : BarridoCruz::FormaDe(AlcanceEnUso()),
                  reloj_(), puntero);
    MostrarLineas();
    tmrCruz_.start();
}

void Motor::TickCruz() {
    if (eleccion_.Activa())
        AtenderEleccion(eleccion_.Tick(reloj_()));
    else if (cruz_.Activa())
        AtenderCruz(cruz_.Tick(reloj_()));
}

void Motor::AtenderEleccion(EleccionMonitor::Resultado resultado) {
    switch (resultado) {
    case EleccionMonitor::Resultado::Sigue:
        if (contorno_)
            contorno_->Mostrar(eleccion_.Mostrado());
        return;
    case EleccionMonitor::Resultado::Elegido:
        if (contorno_)
            contorno_->Ocultar();
        EmpezarLineas(eleccion_.Mostrado(), punteroAlElegir_);
        return;
    case EleccionMonitor::Resultado::Abandonado:
        TerminarCruz();
        SeguirBarrido();
        return;
    }
}

namespace {
// Where the scan goes on after the pointer was placed: the first enabled
// click-type position, so that one more closure acts there.
int PosicionDeClic(const Estado& e) {
    for (int p = 5; p <= 8; ++p)
        if (PosicionHabilitada(e, p))
            return p;
    return e.Luz;
}
} // namespace

void Motor::AtenderCruz(BarridoCruz::Resultado resultado) {
    if (resultado == BarridoCruz::Resultado::Sigue) {
        MostrarLineas();
        return;
    }
    TerminarCruz();
    if (resultado == BarridoCruz::Resultado::Colocado) {
        ColocarPuntero(cruz_.Cruce());
        return;
    }
    SeguirBarrido();
}

void Motor::ColocarPuntero(Punto donde) {
    // A drag in progress goes on: the button stays as it is.
    estado_.PosicionMouse = donde;
    acciones_.MoverMouse(estado_.PosicionMouse.x, estado_.PosicionMouse.y);
    estado_.Luz = static_cast<std::uint8_t>(PosicionDeClic(estado_));
    SeguirBarrido();
}

void Motor::ActualizarAccesibilidad() {
    if (!accesibilidad_)
        return;
    if (estado_.Alcance.Elementos && !accesibilidadEncendida_) {
        accesibilidadEncendida_ = accesibilidad_->Encender();
    } else if (!estado_.Alcance.Elementos) {
        DevolverAccesibilidad();
    }
}

void Motor::EmpezarElementos() {
    LecturaControles lectura;
    if (controles_) {
        std::vector<QRect> pantallas;
        for (const Monitor& m : enMonitores_.Monitores())
            pantallas.push_back(m.escritorio);
        if (pantallas.empty())
            pantallas.push_back(lineas_.PantallaDe(std::nullopt));
        lectura = controles_->Leer(pantallas);
    }
    lecturaFiable_ = std::all_of(lectura.controles.begin(), lectura.controles.end(),
                                 [](const Control& c) { return c.posicionFiable; });
    // Paced for the person's reaction time, as the lines are.
    const int reaccion = AlcanceEnUso().TiempoReaccion;
    const BarridoElementos::Resultado r =
        elementos_.Empezar(std::move(lectura.controles),
                           BarridoElementos::RitmoParaReaccion(
                               reaccion, IntervaloDeBarridoEfectivo(estado_, reaccion)),
                           reloj_());
    if (r == BarridoElementos::Resultado::Sigue)
        tmrElementos_.start();
    AtenderElementos(r);
}

void Motor::TickElementos() {
    if (elementos_.Activo())
        AtenderElementos(elementos_.Tick(reloj_()));
}

void Motor::AtenderElementos(BarridoElementos::Resultado resultado) {
    switch (resultado) {
    case BarridoElementos::Resultado::Sigue:
        MostrarContornos();
        return;
    case BarridoElementos::Resultado::Elegido: {
        const Control elegido = elementos_.Elegido();
        TerminarElementos();
        // The hand is still on the switch: what comes next is shown for a
        // whole interval from its release.
        intervaloTrasSoltar_ = true;
        if (!elegido.posicionFiable) {
            // No place to put the pointer: the control does its own action.
            if (controles_)
                controles_->Accionar(elegido.id);
            SeguirBarrido();
            return;
        }
        const QPoint centro = DesdeEscritorio(enMonitores_.Monitores(),
                                              Punto{elegido.rect.x() + elegido.rect.width() / 2,
                                                    elegido.rect.y() + elegido.rect.height() / 2});
        ColocarPuntero(Punto{centro.x(), centro.y()});
        return;
    }
    case BarridoElementos::Resultado::Vacio:
        TerminarElementos();
        intervaloTrasSoltar_ = true;
        SeguirBarrido();
        // After the position's name, so that this is what stays said.
        panel_.AvisarSinControles();
        return;
    case BarridoElementos::Resultado::Abandonado:
        TerminarElementos();
        SeguirBarrido();
        return;
    }
}

void Motor::MostrarContornos() {
    if (!lecturaFiable_) {
        MostrarLista();
        return;
    }
    if (!contornos_)
        return;
    // The outlines are windows: moved only when the outline moves.
    std::vector<QRect> rects;
    const std::vector<Monitor> monitores = enMonitores_.Monitores();
    for (const QRect& r : elementos_.Contornos())
        rects.emplace_back(DesdeEscritorio(monitores, Punto{r.left(), r.top()}),
                           DesdeEscritorio(monitores, Punto{r.right(), r.bottom()}));
    if (rects == contornosMostrados_)
        return;
    contornosMostrados_ = rects;
    contornos_->Mostrar(rects);
}

void Motor::MostrarLista() {
    // Redrawn and said again only when the highlight moves.
    ListaElementos lista = ListaDelBarrido(elementos_);
    if (lista == listaMostrada_)
        return;
    listaMostrada_ = std::move(lista);
    panel_.MostrarLista(listaMostrada_);
}

void Motor::TerminarElementos() {
    tmrElementos_.stop();
    elementos_.Cancelar();
    if (contornos_ && !contornosMostrados_.empty())
        contornos_->Ocultar();
    contornosMostrados_.clear();
    if (!listaMostrada_.entradas.empty())
        panel_.OcultarLista();
    listaMostrada_ = {};
}

void Motor::SeguirBarrido() {
    // Shown for a whole interval from now; after giving up the scan goes
    // on from where it was.
    panel_.MostrarLuz();
    aprendizaje_.Mostrado(reloj_());
    if (alPaso_)
        alPaso_(estado_.Luz);
    if (timers_.tmrLuces.isActive())
        timers_.tmrLuces.start();
}

void Motor::TerminarCruz() {
    tmrCruz_.stop();
    if (cruz_.Activa())
        cruz_.Cancelar();
    eleccion_.Cancelar();
    if (contorno_)
        contorno_->Ocultar();
    lineas_.Ocultar();
}

void Motor::MostrarLineas() {
    lineas_.Mostrar(cruz_.Pantalla(), cruz_.X(), cruz_.Y());
}

void Motor::SoltarArrastre() {
    acciones_.AccionMouse(SoltarIzquierdo);
    estado_.Arrastrando = Falso;
    panel_.OcultarArrastre();
    ActualizarParpadeo();
}

void Motor::AlCambiarSwitch() {
    // Act on the change at once, and count the 50 ms repetition from it. A
    // change heard inside the yields of a tick's action finds the switch
    // closed and the poll running: that poll's next tick sees it.
    if (!barriendo_ || enSondeo_)
        return;
    timers_.tmrSwitch.start();
    TickSondeo();
}

void Motor::ActualizarParpadeo() {
    // Started at the drag's start, the first blink tick comes one interval
    // later and shows the indicator, as with a timer that runs all along; a
    // running timer keeps its phase.
    QTimer& parpadeo = timers_.tmrLuzParpadeo;
    if (barriendo_ && estado_.Arrastrando != 0) {
        if (!parpadeo.isActive())
            parpadeo.start();
    } else {
        parpadeo.stop();
    }
}

void Motor::ActualizarSondeo() {
    // At rest: the last tick read the switch open (the latches released) and
    // powered it, and the source will report its next closure. A tick that
    // ended early leaves the latches as they were and the poll running.
    if (!barriendo_)
        return;
    QTimer& sondeo = timers_.tmrSwitch;
    if (estado_.SwitchPresionado == 0 && fuente_.AvisaTodoCambio())
        sondeo.stop();
    else if (!sondeo.isActive())
        sondeo.start();
}

} // namespace zvl
