#pragma once

#include "settings/enum_text.h"

#include <QString>

namespace zvl {

// What the user hears at each scan step, by the profile's `Sonido`: nothing,
// a click or the name of the action now shown.
enum class ModoSonido { Ninguno, Tic, Voz };

inline constexpr NombresDeOpcion<ModoSonido, 3> kNombresSonido{{
    {ModoSonido::Ninguno, "no"},
    {ModoSonido::Tic, "tic"},
    {ModoSonido::Voz, "voz"},
}};

// "tic" and "voz", in any case and with blanks around them; anything else,
// "no" included, is silence.
inline ModoSonido ModoDeSonido(const QString& valor) {
    return OpcionDeTexto(kNombresSonido, valor).value_or(ModoSonido::Ninguno);
}
inline QString ValorDeSonido(ModoSonido modo) {
    return TextoDeOpcion(kNombresSonido, modo);
}

} // namespace zvl
