#include "engine/item_scan.h"

#include <algorithm>
#include <cmath>

namespace zvl {

namespace {

// Half a 25 ms look, half the 50 ms switch poll and half a 16 ms frame:
// how much later than its reaction a closure is seen, on average.
constexpr int kRetrasoMedioMs = 45;

// Splits `fila` into the fewest groups of at most `maximo`, as even as can
// be: ten controls are two groups of five, not eight and two, so that no
// group is a long wait for one control.
void Repartir(const std::vector<int>& fila, int maximo, std::vector<std::vector<int>>& grupos) {
    const int n = static_cast<int>(fila.size());
    const int cuantos = (n + maximo - 1) / maximo;
    int desde = 0;
    for (int g = 0; g < cuantos; ++g) {
        const int tamano = n / cuantos + (g < n % cuantos ? 1 : 0);
        grupos.emplace_back(fila.begin() + desde, fila.begin() + desde + tamano);
        desde += tamano;
    }
}

// Where the toolkit cannot place its window on the desktop it still places
// its controls within the window (GTK 3 and Qt measure from the window's
// corner), which gives the order a person reads them in; GTK 4 puts them
// all at one corner, which gives none.
bool OrdenLegible(const std::vector<Control>& controles) {
    if (std::all_of(controles.begin(), controles.end(),
                    [](const Control& c) { return c.posicionFiable; }))
        return true;
    return std::any_of(controles.begin(), controles.end(), [&](const Control& c) {
        return c.rect.topLeft() != controles.front().rect.topLeft();
    });
}

} // namespace

std::vector<std::vector<int>> BarridoElementos::Agrupar(const std::vector<Control>& controles,
                                                        int porGrupo) {
    porGrupo = std::max(1, porGrupo);
    std::vector<int> orden(controles.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = static_cast<int>(i);
    std::vector<std::vector<int>> grupos;
    if (!OrdenLegible(controles)) {
        Repartir(orden, porGrupo, grupos);
        return grupos;
    }
    const auto rect = [&](int i) -> const QRect& { return controles[static_cast<size_t>(i)].rect; };
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        return std::pair(rect(a).top(), rect(a).left()) < std::pair(rect(b).top(), rect(b).left());
    });
    for (size_t desde = 0; desde < orden.size();) {
        // The row: every control that begins above the bottom of its first.
        const int fondo = rect(orden[desde]).bottom();
        size_t hasta = desde + 1;
        while (hasta < orden.size() && rect(orden[hasta]).top() <= fondo)
            ++hasta;
        std::vector<int> fila(orden.begin() + static_cast<std::ptrdiff_t>(desde),
                              orden.begin() + static_cast<std::ptrdiff_t>(hasta));
        std::stable_sort(fila.begin(), fila.end(),
                         [&](int a, int b) { return rect(a).left() < rect(b).left(); });
        Repartir(fila, porGrupo, grupos);
        desde = hasta;
    }
    return grupos;
}

BarridoElementos::Ritmo BarridoElementos::RitmoParaReaccion(int tiempoReaccionMs, int intervaloMs,
                                                            int partes) {
    Ritmo ritmo;
    ritmo.intervaloMs = intervaloMs;
    if (tiempoReaccionMs <= 0)
        return ritmo;
    // A closure meant for an outline comes a reaction time after it shows,
    // and on average half a look, half a switch poll and half a frame more;
    // the person's timing spreads it by a fifth of the reaction time (sd).
    // The outlines step faster than that: each closure is taken for the
    // outline shown that long before, within the interval around it.
    ritmo.intervaloMs = tiempoReaccionMs * partes / 10;
    const int media = tiempoReaccionMs + kRetrasoMedioMs;
    ritmo.graciaMs = std::max(0, media - ritmo.intervaloMs / 2);
    ritmo.pasadasEnGrupo = 1;
    return ritmo;
}

BarridoElementos::Resultado BarridoElementos::Empezar(std::vector<Control> controles,
                                                      int intervaloMs, double ahoraMs) {
    Ritmo ritmo;
    ritmo.intervaloMs = intervaloMs;
    return Empezar(std::move(controles), ritmo, ahoraMs);
}

BarridoElementos::Resultado BarridoElementos::Empezar(std::vector<Control> controles,
                                                      const Ritmo& ritmo, double ahoraMs) {
    controles_ = std::move(controles);
    dejado_.reset();
    ritmo_ = ritmo;
    ritmo_.intervaloMs = std::max(1, ritmo.intervaloMs);
    ritmo_.graciaMs = std::clamp(ritmo.graciaMs, 0, ritmo_.intervaloMs - 1);
    ritmo_.pasadasEnGrupo = std::clamp(ritmo.pasadasEnGrupo, 1, kPasadasMaximas);
    grupos_ = Agrupar(controles_, ritmo_.porGrupo);
    elegido_ = -1;
    grupo_ = 0;
    if (controles_.empty()) {
        nivel_ = Nivel::Inactivo;
        return Resultado::Vacio;
    }
    if (grupos_.size() == 1)
        EmpezarNivel(Nivel::Controles, ahoraMs);
    else
        EmpezarNivel(Nivel::Grupos, ahoraMs);
    return Resultado::Sigue;
}

void BarridoElementos::EmpezarNivel(Nivel nivel, double ahoraMs) {
    dejado_.reset();
    nivel_ = nivel;
    comienzoMs_ = ahoraMs;
    control_ = 0;
}

int BarridoElementos::Cuantos() const {
    return nivel_ == Nivel::Grupos ? static_cast<int>(grupos_.size())
                                   : static_cast<int>(grupos_[static_cast<size_t>(grupo_)].size());
}

BarridoElementos::Resultado BarridoElementos::Tick(double ahoraMs) {
    if (!Activo())
        return Resultado::Abandonado;
    const auto paso = static_cast<long long>(
        std::floor(std::max(0.0, ahoraMs - comienzoMs_) / ritmo_.intervaloMs));
    const int cuantos = Cuantos();
    const bool enGrupo = nivel_ == Nivel::Controles && grupos_.size() > 1;
    const int pasadas = enGrupo ? ritmo_.pasadasEnGrupo : kPasadasMaximas;
    if (paso >= static_cast<long long>(pasadas) * cuantos) {
        const double fin =
            comienzoMs_ + static_cast<double>(pasadas) * cuantos * ritmo_.intervaloMs;
        // The last outline of the passes: the last place at this level.
        const Dejado dejado = nivel_ == Nivel::Grupos ? Dejado{nivel_, cuantos - 1, 0, fin}
                                                      : Dejado{nivel_, grupo_, cuantos - 1, fin};
        if (enGrupo && pasadas < kPasadasMaximas) {
            // Back to the groups, from the first, outlined from the moment
            // the last pass ended.
            EmpezarNivel(Nivel::Grupos, fin);
            grupo_ = 0;
            dejado_ = dejado;
            return Tick(ahoraMs);
        }
        nivel_ = Nivel::Inactivo;
        dejado_ = dejado;
        return Resultado::Abandonado;
    }
    const int lugar = static_cast<int>(paso % cuantos);
    if (nivel_ == Nivel::Grupos)
        grupo_ = lugar;
    else
        control_ = lugar;
    return Resultado::Sigue;
}

BarridoElementos::Resultado BarridoElementos::Cierre(double ahoraMs) {
    if (!Activo())
        return Resultado::Abandonado;
    const Resultado r = Tick(ahoraMs);
    if (dejado_ && ahoraMs >= dejado_->ms && ahoraMs < dejado_->ms + ritmo_.graciaMs) {
        // Just after the last outline of a level's passes: that one was meant.
        nivel_ = dejado_->nivel;
        grupo_ = dejado_->grupo;
        control_ = dejado_->control;
    } else if (r != Resultado::Sigue) {
        return r;
    } else {
        (nivel_ == Nivel::Grupos ? grupo_ : control_) = LugarDelCierre(ahoraMs);
    }
    dejado_.reset();
    const std::vector<int>& grupo = grupos_[static_cast<size_t>(grupo_)];
    if (nivel_ == Nivel::Controles)
        return Elegir(grupo[static_cast<size_t>(control_)]);
    if (grupo.size() == 1)
        return Elegir(grupo.front());
    EmpezarNivel(Nivel::Controles, ahoraMs);
    return Resultado::Sigue;
}

int BarridoElementos::LugarDelCierre(double ahoraMs) const {
    const int actual = nivel_ == Nivel::Grupos ? grupo_ : control_;
    const double desde = std::max(0.0, ahoraMs - comienzoMs_);
    if (desde < ritmo_.intervaloMs)
        return actual; // the level's first outline: nothing was left yet
    const double enPaso = std::fmod(desde, ritmo_.intervaloMs);
    if (enPaso >= ritmo_.graciaMs)
        return actual;
    const int cuantos = Cuantos();
    return (actual + cuantos - 1) % cuantos;
}

BarridoElementos::Resultado BarridoElementos::Elegir(int indice) {
    elegido_ = indice;
    nivel_ = Nivel::Inactivo;
    return Resultado::Elegido;
}

QRect BarridoElementos::RectDeGrupo(int grupo) const {
    QRect todo;
    for (int i : grupos_[static_cast<size_t>(grupo)])
        todo = todo.united(controles_[static_cast<size_t>(i)].rect);
    return todo;
}

std::vector<QRect> BarridoElementos::Contornos() const {
    switch (nivel_) {
    case Nivel::Grupos:
        return {RectDeGrupo(grupo_)};
    case Nivel::Controles: {
        const int i = grupos_[static_cast<size_t>(grupo_)][static_cast<size_t>(control_)];
        return {controles_[static_cast<size_t>(i)].rect};
    }
    case Nivel::Inactivo:
        break;
    }
    return {};
}

} // namespace zvl
