#include "engine/motor.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace zvl {

Motor::Motor(Puntero& puntero, FuenteSwitch& fuente, Cesion ceder)
    : puntero_(puntero), enMonitores_(puntero), fuente_(fuente),
      acciones_(barrido_, ajustes_, enMonitores_, panel_, std::move(ceder)),
      sondeo_(barrido_, fuente, [this] {
          ActivarSwitch();
          ActualizarParpadeo();
      }) {
    QElapsedTimer cronometro;
    cronometro.start();
    reloj_ = [cronometro] { return static_cast<double>(cronometro.nsecsElapsed()) / 1e6; };
    // About one frame: a line moves smoothly, and a closure is taken on the
    // place the clock puts, which is then the one in sight.
    tmrModo_.setTimerType(Qt::PreciseTimer);
    tmrModo_.setInterval(16);
    QObject::connect(&tmrModo_, &QTimer::timeout, [this] { TickModo(); });
    QObject::connect(&timers_.tmrLuces, &QTimer::timeout, [this] { TickBarrido(); });
    QObject::connect(&timers_.tmrLuzParpadeo, &QTimer::timeout, [this] { TickParpadeo(); });
    QObject::connect(&timers_.tmrSwitch, &QTimer::timeout, [this] { TickSondeo(); });
    // Act on a change at once, on the state it hands, and count the 50 ms
    // repetition from it. A change heard inside the yields of a tick's
    // action finds the switch closed and the poll running: that poll's next
    // tick sees it.
    fuente_.AlCambiar([this](std::optional<bool> cerrado) {
        if (!barriendo_ || enSondeo_)
            return;
        timers_.tmrSwitch.start();
        Sondear(cerrado);
    });
}

void Motor::Aplicar(const AjustesPerfil& ajustes) {
    ajustes_ = ajustes;
    AplicarIntervalos();
}

void Motor::ConectarElementos(FuenteControles* controles, ContornosElementos* contornos,
                              AccesibilidadEscritorio* accesibilidad) {
    elementos_.Conectar(controles, contornos, accesibilidad);
}

void Motor::ActualizarAccesibilidad() {
    elementos_.ActualizarAccesibilidad(ajustes_.Alcance.Elementos);
}

void Motor::ConectarMonitores(const DisposicionMonitores* monitores, ContornoMonitor* contorno) {
    enMonitores_.Conectar(monitores);
    acciones_.PonerMonitores(monitores);
    eleccion_.Conectar(contorno);
}

PruebaSwitches Motor::PruebaDeSwitches(std::function<void(int, bool)> marcar,
                                       std::function<void(int)> seleccionar) {
    return PruebaSwitches(barrido_, fuente_, std::move(marcar), std::move(seleccionar));
}

void Motor::IniciarBarrido() {
    TerminarModos();
    ActualizarAccesibilidad();
    barrido_.Luz = posicion::Arriba;
    barrido_.SwitchPresionado = Falso;
    barriendo_ = true;
    timers_.Habilitar();
    SoltarArrastre();
    aprendizaje_.Mostrado(reloj_());
    // The first position shown is a step too.
    if (alPaso_)
        alPaso_(barrido_.Luz);
}

void Motor::Detener() {
    barriendo_ = false;
    timers_.Deshabilitar();
    TerminarModos();
}

void Motor::Reiniciar() {
    TerminarModos();
    ActualizarAccesibilidad();
    barrido_.Luz = posicion::Arriba;
    barrido_.SwitchPresionado = Falso;
    // The settings may be another person's.
    CambiarDePerfil();
    SoltarArrastre();
}

void Motor::CambiarDePerfil() {
    aprendizaje_.Olvidar();
    AplicarIntervalos();
}

void Motor::AplicarIntervalos() {
    timers_.PonerIntervalos(IntervaloDeBarridoEfectivo(ajustes_, ReaccionEnUso()),
                            ajustes_.IntervaloDeParpadeo);
}

int Motor::AjustarLuz() {
    zvl::AjustarLuz(barrido_, ajustes_);
    return barrido_.Luz;
}

void Motor::IrAPosicion(int luz) {
    barrido_.Luz = static_cast<std::uint8_t>(luz);
}

void Motor::AprenderDeCierre() {
    if (aprendizaje_.Cierre(reloj_(), timers_.tmrLuces.interval()))
        AplicarIntervalos();
}

ModoBarrido* Motor::ModoActivo() const {
    return activo_ && activo_->Activo() ? activo_ : nullptr;
}

void Motor::TickBarrido() {
    // The scan stands still while another mode runs.
    if (ModoActivo())
        return;
    const Desenlace d = direcciones_.Tick(reloj_());
    if (d.que != Desenlace::Que::Mostrado)
        return;
    aprendizaje_.Mostrado(reloj_());
    if (alPaso_)
        alPaso_(barrido_.Luz);
}

void Motor::TickSondeo() {
    Sondear(std::nullopt);
}

void Motor::Sondear(std::optional<bool> avisado) {
    const bool cerrado = barrido_.SwitchPresionado != 0;
    enSondeo_ = true;
    sondeo_.Tick(avisado);
    enSondeo_ = false;
    if (cerrado && barrido_.SwitchPresionado == 0)
        aprendizaje_.Soltado(reloj_());
    // The person sees the position once its hand is off the switch: its
    // interval starts there.
    if (intervaloTrasSoltar_ && barrido_.SwitchPresionado == 0) {
        intervaloTrasSoltar_ = false;
        if (timers_.tmrLuces.isActive())
            timers_.tmrLuces.start();
    }
    ActualizarSondeo();
}

void Motor::TickModo() {
    if (ModoBarrido* modo = ModoActivo())
        Atender(modo->Tick(reloj_()));
}

void Motor::ActivarSwitch() {
    ModoBarrido* modo = ModoActivo();
    if (!modo) {
        if (barrido_.SwitchPresionado == 0)
            AprenderDeCierre();
        Atender(direcciones_.Cierre(reloj_()));
        return;
    }
    // One stop per closure: the latches of the click-type actions.
    barrido_.SwitchPresionado = Verdadero;
    if (barrido_.AccionHecha != 0)
        return;
    barrido_.AccionHecha = Verdadero;
    Atender(modo->Cierre(reloj_()));
}

void Motor::Atender(const Desenlace& d) {
    using Que = Desenlace::Que;
    switch (d.que) {
    case Que::Sigue:
    case Que::Mostrado:
        return;
    case Que::Cruz:
        EmpezarCruz();
        return;
    case Que::Elementos:
        EmpezarElementos();
        return;
    case Que::Lineas:
        EmpezarLineas(d.pantalla, d.puntero);
        return;
    case Que::Volver:
    case Que::Colocar:
        break;
    }
    TerminarActivo();
    if (d.trasSoltar)
        intervaloTrasSoltar_ = true;
    if (d.que == Que::Colocar) {
        ColocarPuntero(d.lugar);
        return;
    }
    SeguirBarrido();
    // After the position's name, so that this is what stays said.
    if (d.sinControles)
        panel_.AvisarSinControles();
}

void Motor::Activar(ModoBarrido& modo) {
    activo_ = &modo;
    tmrModo_.start();
}

void Motor::TerminarActivo() {
    if (!activo_)
        return;
    // Point scanning and its choice of monitor end together.
    if (activo_ == &elementos_) {
        tmrModo_.stop();
        activo_ = nullptr;
        elementos_.Detener();
    } else {
        TerminarModos();
    }
}

void Motor::TerminarModos() {
    tmrModo_.stop();
    activo_ = nullptr;
    cruz_.Detener();
    eleccion_.Detener();
    elementos_.Detener();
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
                      IntervaloDeBarridoEfectivo(ajustes_, ReaccionEnUso()), reloj_(), donde);
    Activar(eleccion_);
}

void Motor::EmpezarLineas(const QRect& pantalla, std::optional<Punto> puntero) {
    AjustesAlcance alcance = ajustes_.Alcance;
    alcance.TiempoReaccion = ReaccionEnUso();
    cruz_.Empezar(pantalla, formaCruz_ ? *formaCruz_ : BarridoCruz::FormaDe(alcance), reloj_(),
                  puntero);
    Activar(cruz_);
}

void Motor::MonitoresCambiados() {
    if (!ModoActivo() || activo_ == &elementos_)
        return;
    TerminarModos();
    // The place the drag was heading for may be gone with its monitor: no
    // button stays down for a target that is not there.
    if (barrido_.Arrastrando != 0)
        SoltarArrastre();
    SeguirBarrido();
}

void Motor::EmpezarElementos() {
    std::vector<QRect> pantallas;
    for (const Monitor& m : enMonitores_.Monitores())
        pantallas.push_back(m.escritorio);
    if (pantallas.empty())
        pantallas.push_back(lineas_.PantallaDe(std::nullopt));
    // Paced for the person's reaction time, as the lines are.
    const int reaccion = ReaccionEnUso();
    const Desenlace d =
        elementos_.Empezar(pantallas,
                           BarridoElementos::RitmoParaReaccion(
                               reaccion, IntervaloDeBarridoEfectivo(ajustes_, reaccion)),
                           reloj_());
    if (elementos_.Activo())
        Activar(elementos_);
    Atender(d);
}

void Motor::ColocarPuntero(Punto donde) {
    // A drag in progress goes on: the button stays as it is.
    barrido_.PosicionMouse = donde;
    acciones_.MoverMouse(donde.x, donde.y);
    barrido_.Luz = PosicionDeClic(barrido_, ajustes_);
    SeguirBarrido();
}

void Motor::SeguirBarrido() {
    // Shown for a whole interval from now; after giving up the scan goes
    // on from where it was.
    direcciones_.Mostrar();
    aprendizaje_.Mostrado(reloj_());
    if (alPaso_)
        alPaso_(barrido_.Luz);
    if (timers_.tmrLuces.isActive())
        timers_.tmrLuces.start();
}

void Motor::SoltarArrastre() {
    acciones_.AccionMouse(SoltarIzquierdo);
    barrido_.Arrastrando = Falso;
    panel_.OcultarArrastre();
    ActualizarParpadeo();
}

void Motor::ActualizarParpadeo() {
    // Started at the drag's start, the first blink tick comes one interval
    // later and shows the indicator, as with a timer that runs all along; a
    // running timer keeps its phase.
    QTimer& parpadeo = timers_.tmrLuzParpadeo;
    if (barriendo_ && barrido_.Arrastrando != 0) {
        if (!parpadeo.isActive())
            parpadeo.start();
    } else {
        parpadeo.stop();
    }
}

void Motor::ActualizarSondeo() {
    // At rest: the last tick found the switch open (the latches released) and
    // powered it, and the source will report its next closure. A tick that
    // ended early leaves the latches as they were and the poll running.
    if (!barriendo_)
        return;
    QTimer& sondeo = timers_.tmrSwitch;
    if (barrido_.SwitchPresionado == 0 && fuente_.AvisaTodoCambio())
        sondeo.stop();
    else if (!sondeo.isActive())
        sondeo.start();
}

} // namespace zvl
