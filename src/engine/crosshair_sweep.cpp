#include "engine/crosshair_sweep.h"

#include <algorithm>
#include <cmath>

namespace zvl {

void BarridoCruz::Empezar(const QRect& pantalla, int velocidad, bool fina, double ahoraMs) {
    pantalla_ = pantalla;
    velocidad_ = std::max(1, velocidad);
    fina_ = fina;
    fase_ = Fase::Vertical;
    EmpezarPasada(pantalla_.left(), pantalla_.width(), velocidad_, ahoraMs);
}

void BarridoCruz::EmpezarPasada(int inicio, int largo, double velocidad, double ahoraMs) {
    inicio_ = inicio;
    largo_ = std::max(1, largo);
    velocidadPasada_ = velocidad;
    comienzoMs_ = ahoraMs;
    lugar_ = inicio_;
}

double BarridoCruz::Recorrido(double ahoraMs) const {
    return std::max(0.0, ahoraMs - comienzoMs_) * velocidadPasada_ / 1000.0;
}

BarridoCruz::Resultado BarridoCruz::Tick(double ahoraMs) {
    if (!Activa())
        return Resultado::Abandonado;
    const double recorrido = Recorrido(ahoraMs);
    if (recorrido >= static_cast<double>(kPasadasMaximas) * largo_) {
        fase_ = Fase::Inactiva;
        return Resultado::Abandonado;
    }
    // A line that reaches the far edge starts again from the near one.
    lugar_ = inicio_ + static_cast<int>(std::fmod(recorrido, static_cast<double>(largo_)));
    return Resultado::Sigue;
}

BarridoCruz::Resultado BarridoCruz::Cierre(double ahoraMs) {
    const Resultado r = Tick(ahoraMs);
    if (r != Resultado::Sigue)
        return r;
    return Parar(lugar_, ahoraMs);
}

std::pair<int, int> BarridoCruz::Banda(int borde, int largoTotal, int lugar) {
    const int largo = std::max(1, largoTotal / kDivisorBanda);
    const int inicio = std::clamp(lugar - largo / 2, borde, borde + largoTotal - largo);
    return {inicio, largo};
}

BarridoCruz::Resultado BarridoCruz::Parar(int lugar, double ahoraMs) {
    const double lenta = velocidad_ / kDivisorFino;
    if (EsVertical()) {
        xParada_ = lugar;
        if (fase_ == Fase::Vertical && fina_) {
            fase_ = Fase::VerticalFina;
            const auto [inicio, largo] = Banda(pantalla_.left(), pantalla_.width(), lugar);
            EmpezarPasada(inicio, largo, lenta, ahoraMs);
        } else {
            fase_ = Fase::Horizontal;
            EmpezarPasada(pantalla_.top(), pantalla_.height(), velocidad_, ahoraMs);
        }
        return Resultado::Sigue;
    }
    yParada_ = lugar;
    if (fase_ == Fase::Horizontal && fina_) {
        fase_ = Fase::HorizontalFina;
        const auto [inicio, largo] = Banda(pantalla_.top(), pantalla_.height(), lugar);
        EmpezarPasada(inicio, largo, lenta, ahoraMs);
        return Resultado::Sigue;
    }
    fase_ = Fase::Inactiva;
    return Resultado::Colocado;
}

std::optional<int> BarridoCruz::X() const {
    if (!Activa())
        return std::nullopt;
    return EsVertical() ? lugar_ : xParada_;
}

std::optional<int> BarridoCruz::Y() const {
    if (!Activa() || EsVertical())
        return std::nullopt;
    return lugar_;
}

} // namespace zvl
