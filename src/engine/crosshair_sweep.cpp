#include "engine/crosshair_sweep.h"

#include <algorithm>
#include <cmath>

namespace zvl {

namespace {
// The stop a person makes on a moving line lands within about a fifth of
// the reaction time of the moment meant (one sd).
constexpr double kDivisorError = 5;
// The sd in pixels a stop of the slow pass may have: a target of 32 px
// holds a crossing with that error on both axes about 97 times in 100.
constexpr double kErrorFinoPx = 6;
// The first pass's speed times the error (px/s times s): 400 px/s for an
// error of 80 ms. Faster, the slow pass must start further back to make up
// for the first pass's larger error; slower, the first pass takes longer
// than that saves (tried on the reach benchmark).
constexpr double kVelocidadPorError = 32;
// How long a person watches a line before it can time it, in ms: a look
// and enough of the line's run to see its speed.
constexpr double kVerMoverseMs = 100;
// How many sd of the first pass's error the slow pass covers either side.
constexpr double kMargenErrores = 2;
} // namespace

FormaCruz BarridoCruz::FormaFija(int velocidad, bool fina) {
    const double v = std::max(1, velocidad);
    return FormaCruz{v, fina, v / kDivisorFino, -1, 0, false};
}

FormaCruz BarridoCruz::FormaParaReaccion(int reaccionMs) {
    const double reaccion = std::max(1, reaccionMs);
    const double errorMs = reaccion / kDivisorError;
    FormaCruz f;
    f.velocidad = kVelocidadPorError * 1000 / errorMs;
    f.velocidadFina = kErrorFinoPx * 1000 / errorMs;
    const double margen = kMargenErrores * f.velocidad * errorMs / 1000;
    f.atras = f.velocidadFina * (reaccion + kVerMoverseMs) / 1000 + margen;
    f.adelante = margen;
    return f;
}

FormaCruz BarridoCruz::FormaDe(const AjustesAlcance& ajustes) {
    if (ajustes.TiempoReaccion == 0)
        return FormaFija(ajustes.VelocidadCruz, ajustes.CruzFina);
    FormaCruz f = FormaParaReaccion(ajustes.TiempoReaccion);
    f.fina = ajustes.CruzFina;
    return f;
}

void BarridoCruz::Empezar(const QRect& pantalla, const FormaCruz& forma, double ahoraMs,
                          std::optional<Punto> puntero) {
    pantalla_ = pantalla;
    forma_ = forma;
    forma_.velocidad = std::max(1.0, forma.velocidad);
    forma_.velocidadFina = std::max(1.0, forma.velocidadFina);
    // A pointer on another monitor says nothing about this one.
    puntero_ = puntero && pantalla.contains(puntero->x, puntero->y) ? puntero : std::nullopt;
    fase_ = Fase::Vertical;
    EmpezarLinea(pantalla_.left(), pantalla_.width(),
                 puntero_ ? std::optional(puntero_->x) : std::nullopt, ahoraMs);
}

void BarridoCruz::EmpezarLinea(int borde, int largoTotal, std::optional<int> guia, double ahoraMs) {
    std::optional<int> desde;
    if (forma_.desdePuntero && guia && *guia >= borde && *guia < borde + largoTotal)
        desde = *guia;
    EmpezarPasada(borde, largoTotal, forma_.velocidad, ahoraMs, desde);
}

void BarridoCruz::EmpezarPasada(int inicio, int largo, double velocidad, double ahoraMs,
                                std::optional<int> desde) {
    inicio_ = inicio;
    largo_ = std::max(1, largo);
    desfase_ = desde ? std::clamp(*desde - inicio_, 0, largo_ - 1) : 0;
    velocidadPasada_ = velocidad;
    comienzoMs_ = ahoraMs;
    lugar_ = inicio_ + desfase_;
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
    lugar_ =
        inicio_ + static_cast<int>(std::fmod(desfase_ + recorrido, static_cast<double>(largo_)));
    return Resultado::Sigue;
}

BarridoCruz::Resultado BarridoCruz::Cierre(double ahoraMs) {
    const Resultado r = Tick(ahoraMs);
    if (r != Resultado::Sigue)
        return r;
    return Parar(lugar_, ahoraMs);
}

std::pair<int, int> BarridoCruz::Banda(int borde, int largoTotal, int lugar) const {
    const int fin = borde + largoTotal;
    if (forma_.atras < 0) {
        const int largo = std::max(1, largoTotal / kDivisorBanda);
        return {std::clamp(lugar - largo / 2, borde, fin - largo), largo};
    }
    // Whole pixels, so that the band's ends do not depend on the stop's
    // fraction.
    const int inicio =
        std::clamp(lugar - static_cast<int>(std::lround(forma_.atras)), borde, fin - 1);
    const int final =
        std::clamp(lugar + static_cast<int>(std::lround(forma_.adelante)) + 1, inicio + 1, fin);
    return {inicio, final - inicio};
}

BarridoCruz::Resultado BarridoCruz::Parar(int lugar, double ahoraMs) {
    if (EsVertical()) {
        xParada_ = lugar;
        if (fase_ == Fase::Vertical && forma_.fina) {
            fase_ = Fase::VerticalFina;
            const auto [inicio, largo] = Banda(pantalla_.left(), pantalla_.width(), lugar);
            EmpezarPasada(inicio, largo, forma_.velocidadFina, ahoraMs);
        } else {
            fase_ = Fase::Horizontal;
            EmpezarLinea(pantalla_.top(), pantalla_.height(),
                         puntero_ ? std::optional(puntero_->y) : std::nullopt, ahoraMs);
        }
        return Resultado::Sigue;
    }
    yParada_ = lugar;
    if (fase_ == Fase::Horizontal && forma_.fina) {
        fase_ = Fase::HorizontalFina;
        const auto [inicio, largo] = Banda(pantalla_.top(), pantalla_.height(), lugar);
        EmpezarPasada(inicio, largo, forma_.velocidadFina, ahoraMs);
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
