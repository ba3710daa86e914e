#pragma once

#include <QString>

namespace zvl {

class AjustesExtra;

// What the user hears at each scan step, by the profile's `Sonido`: nothing,
// a click or the name of the action now shown.
enum class ModoSonido { Ninguno, Tic, Voz };

// "tic" and "voz", in any case and with blanks around them; anything else,
// "no" included, is silence.
ModoSonido ModoDeSonido(const QString& valor);
QString ValorDeSonido(ModoSonido modo);

ModoSonido LeerSonido(const AjustesExtra& ajustes, const QString& perfil);
// Stores `modo` into the profile's group; false when the stored value already
// means it, which keeps a value the program does not know untouched.
bool GuardarSonido(AjustesExtra& ajustes, const QString& perfil, ModoSonido modo);

} // namespace zvl
