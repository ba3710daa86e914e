#pragma once

namespace zvl {

// The settings that make the pointer reach a target sooner. They live in
// zvl.ini beside the profile record, which has no room for them; every one
// of them off leaves the scan exactly as it always was.
struct AjustesAlcance {
    // The scan gains position 9, "place the pointer", after right click.
    bool Cruz = false;
    // Speed of the sweeping line, pixels per second.
    int VelocidadCruz = 300;
    // A second, slower pass over a narrow band around where a line stopped.
    bool CruzFina = true;
    // A held move grows its step.
    bool Aceleracion = false;
    // The person's reaction time in ms; the lines' speeds, the slow pass's
    // band and the least scan interval follow from it. 0: the lines go at
    // VelocidadCruz, as they did before the setting existed.
    int TiempoReaccion = 500;
    // The scan gains "choose a control" after the pointer's positions: the
    // controls of the active window, read through the desktop's
    // accessibility, are outlined and chosen with the switch.
    bool Elementos = false;

    friend bool operator==(const AjustesAlcance&, const AjustesAlcance&) = default;
};

inline constexpr int kVelocidadCruzMinima = 50;
inline constexpr int kVelocidadCruzMaxima = 2000;
inline constexpr int kVelocidadCruzDefecto = 300;

// 0 (off) or within these limits. The default serves a person who reacts
// in 400 ms and one who reacts in 700 ms better than the fixed 300 px/s.
inline constexpr int kTiempoReaccionMinimo = 200;
inline constexpr int kTiempoReaccionMaximo = 3000;
inline constexpr int kTiempoReaccionDefecto = 500;

static_assert(AjustesAlcance{}.TiempoReaccion == kTiempoReaccionDefecto);

// A reaction time read from the file: 0 (off), or within its limits.
inline constexpr int TiempoReaccionValido(int ms) {
    return ms <= 0                      ? 0
           : ms < kTiempoReaccionMinimo ? kTiempoReaccionMinimo
           : ms > kTiempoReaccionMaximo ? kTiempoReaccionMaximo
                                        : ms;
}

// The scan position of "place the pointer" and the picture file it shows
// (picture 9 is the drag indicator).
inline constexpr int kPosicionCruz = 9;
inline constexpr int kImagenCruz = 10;
// The scan position of "choose a control", last of all, and its picture.
inline constexpr int kPosicionElementos = 10;
inline constexpr int kImagenElementos = 11;

// A speed read from the file, brought within its limits.
inline constexpr int VelocidadCruzValida(int velocidad) {
    return velocidad < kVelocidadCruzMinima   ? kVelocidadCruzMinima
           : velocidad > kVelocidadCruzMaxima ? kVelocidadCruzMaxima
                                              : velocidad;
}

} // namespace zvl
