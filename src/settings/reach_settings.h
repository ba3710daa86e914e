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

    friend bool operator==(const AjustesAlcance&, const AjustesAlcance&) = default;
};

inline constexpr int kVelocidadCruzMinima = 50;
inline constexpr int kVelocidadCruzMaxima = 2000;
inline constexpr int kVelocidadCruzDefecto = 300;

// The scan position of "place the pointer" and the picture file it shows
// (picture 9 is the drag indicator).
inline constexpr int kPosicionCruz = 9;
inline constexpr int kImagenCruz = 10;

// A speed read from the file, brought within its limits.
inline constexpr int VelocidadCruzValida(int velocidad) {
    return velocidad < kVelocidadCruzMinima   ? kVelocidadCruzMinima
           : velocidad > kVelocidadCruzMaxima ? kVelocidadCruzMaxima
                                              : velocidad;
}

} // namespace zvl
