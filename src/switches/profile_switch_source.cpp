/*
 * Forwards requests to the source in use, the serial one or one built by the factory, and filters
 * the chosen switch's state on the way back. Readings and notices share one filter and one clock,
 * so both see the same closure. Abrir compares the settings with those in use and rebuilds before
 * opening. A single-shot timer sends a notice without a state when a held closure falls due, which
 * leads to a fresh reading.
 */
#include "switches/profile_switch_source.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <utility>

namespace zvl {

namespace {
std::int64_t RelojMonotono() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

FuentePerfil::FuentePerfil(Dependencias dep) : dep_(std::move(dep)) {
    if (!dep_.reloj)
        dep_.reloj = RelojMonotono;
    espera_.setSingleShot(true);
    espera_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&espera_, &QTimer::timeout, [this] { AvisarCambio(); });
    dep_.serie.AlCambiar(
        [this](std::optional<bool> cerrado) { AlCambiarInterna(dep_.serie, cerrado); });
}

bool FuentePerfil::Leer(int numero, bool& cerrado) {
    bool crudo = false;
    if (!Actual().Leer(numero, crudo))
        return false;
    // The filter remembers one switch's history, so readings of another switch bypass it and would
    // otherwise corrupt its times.
    cerrado = numero == Actual().SwitchElegido() ? Filtrar(crudo) : crudo;
    return true;
}

bool FuentePerfil::Filtrar(bool crudo) {
    const std::int64_t ahora = dep_.reloj();
    const bool cerrado = filtro_.Actualizar(crudo, ahora);
    ArmarEspera(ahora);
    return cerrado;
}

void FuentePerfil::AlCambiarInterna(const FuenteSwitch& fuente, std::optional<bool> cerrado) {
    // A notice of a source not in use (the serial one while another is
    // chosen) says nothing of the chosen switch: it only wakes the engine,
    // which reads.
    if (cerrado && &fuente == &Actual())
        AvisarCambio(Filtrar(*cerrado));
    else
        AvisarCambio();
}

void FuentePerfil::ArmarEspera(std::int64_t ahora) {
    const std::int64_t cuando = filtro_.Pendiente();
    if (cuando < 0) {
        espera_.stop();
        return;
    }
    // A running timer already aims at this closure's due time, so repeated readings leave it
    // alone. Due at 1300 and read at 1000, it waits 300 ms; a time already past gives 0.
    if (!espera_.isActive())
        espera_.start(static_cast<int>(std::max<std::int64_t>(0, cuando - ahora)));
}

void FuentePerfil::DispararEspera() {
    espera_.stop();
    AvisarCambio();
}

void FuentePerfil::Abrir() {
    const AjustesFuente ajustes = dep_.ajustes();
    if (!construida_ || !(ajustes == enUso_))
        Reconstruir(ajustes);
    Actual().Abrir();
}

void FuentePerfil::Cerrar() {
    if (propia_)
        propia_->Cerrar();
    dep_.serie.Cerrar();
}

void FuentePerfil::Reconstruir(const AjustesFuente& ajustes) {
    // Needs a source of its own: with the serial switch in use there is none to keep, and the rest
    // must run.
    const bool mismoTipo =
        construida_ && propia_ && ajustes.tipo == enUso_.tipo && ajustes.tecla == enUso_.tecla &&
        ajustes.dispositivo == enUso_.dispositivo && ajustes.codigo == enUso_.codigo;
    construida_ = true;
    enUso_ = ajustes;
    if (!ajustes.problema.isEmpty() && dep_.avisar)
        dep_.avisar(ajustes.problema);
    filtro_.PonerTiempos(ajustes.filtros);
    // A closure held across the change starts anew at the next reading, timed by the new settings.
    filtro_.Reiniciar();
    espera_.stop();
    if (mismoTipo)
        return; // only the filters changed
    if (propia_) {
        propia_->Cerrar();
        propia_.reset();
    }
    if (ajustes.tipo == TipoFuente::Serie)
        return;
    // The serial port is of no use while another switch is read.
    dep_.serie.Cerrar();
    QString error;
    propia_ = dep_.fabrica ? dep_.fabrica(ajustes, error) : nullptr;
    // enUso_ keeps the settings that failed, so reopening with the same ones uses the serial
    // switch without another attempt or message.
    if (!propia_) {
        if (dep_.avisar)
            dep_.avisar(error + QCoreApplication::translate("FuentePerfil",
                                                            " Se usa el switch del puerto serie."));
        return;
    }
    propia_->AlCambiar(
        [this, f = propia_.get()](std::optional<bool> cerrado) { AlCambiarInterna(*f, cerrado); });
}

} // namespace zvl
