#include "engine/item_scan.h"

#include <algorithm>
#include <cmath>

namespace zvl {

namespace {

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

bool TodasFiables(const std::vector<Control>& controles) {
    return std::all_of(controles.begin(), controles.end(),
                       [](const Control& c) { return c.posicionFiable; });
}

} // namespace

std::vector<std::vector<int>> BarridoElementos::Agrupar(const std::vector<Control>& controles) {
    std::vector<int> orden(controles.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = static_cast<int>(i);
    std::vector<std::vector<int>> grupos;
    if (!TodasFiables(controles)) {
        Repartir(orden, kPorGrupo, grupos);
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
        Repartir(fila, kPorGrupo, grupos);
        desde = hasta;
    }
    return grupos;
}

BarridoElementos::Resultado BarridoElementos::Empezar(std::vector<Control> controles,
                                                      int intervaloMs, double ahoraMs) {
    controles_ = std::move(controles);
    grupos_ = Agrupar(controles_);
    intervaloMs_ = std::max(1, intervaloMs);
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
    const auto paso =
        static_cast<long long>(std::floor(std::max(0.0, ahoraMs - comienzoMs_) / intervaloMs_));
    const int cuantos = Cuantos();
    if (paso >= static_cast<long long>(kPasadasMaximas) * cuantos) {
        nivel_ = Nivel::Inactivo;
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
    const Resultado r = Tick(ahoraMs);
    if (r != Resultado::Sigue)
        return r;
    const std::vector<int>& grupo = grupos_[static_cast<size_t>(grupo_)];
    if (nivel_ == Nivel::Controles)
        return Elegir(grupo[static_cast<size_t>(control_)]);
    if (grupo.size() == 1)
        return Elegir(grupo.front());
    EmpezarNivel(Nivel::Controles, ahoraMs);
    return Resultado::Sigue;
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
