#pragma once

#include <QString>

#include <vector>

namespace zvl {

// The number at the start of a text: after leading blanks, an optional sign,
// digits and an optional fraction, up to the first character that does not
// belong to it. A text that does not begin with a number reads as 0.
double LeerNumero(const QString& texto);

// What "&Cerrar" makes of a box: an empty text reads as `siVacio`; the number
// is rounded to the nearest whole number (a tie to the even one) and kept
// when it lies in [minimo, maximo], else the setting gets `defecto`.
int ValorAlCerrar(const QString& texto, const QString& siVacio, int minimo, int maximo,
                  int defecto);

// Whether the key filter of the number boxes lets a typed character in:
// digits, backspace (8) and carriage return (13).
bool CaracterPermitido(int codigo);

// A number as the boxes show it: its decimal form without the sign.
QString TextoDeNumero(int valor);

// The entries of the panel's list of monitors, as values of the `Monitor`
// setting: the primary (0) first, then 1 to `presentes` as the monitors are
// numbered, then `guardado` when no monitor has that number now. A stored
// number is kept that way until another entry is chosen, rather than read as
// the primary it stands for meanwhile.
std::vector<int> MonitoresDeLaLista(int presentes, int guardado);

} // namespace zvl
