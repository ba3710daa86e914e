#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace zvl {

// One value of a setting that takes a few named values, and the word zvl.ini
// uses for it.
template <class Enum> struct NombreDeOpcion {
    Enum valor;
    const char* texto;
};

template <class Enum, std::size_t N> using NombresDeOpcion = std::array<NombreDeOpcion<Enum>, N>;

// The word written for `valor`; empty for a value the list does not name.
template <class Enum, std::size_t N>
QString TextoDeOpcion(const NombresDeOpcion<Enum, N>& nombres, Enum valor) {
    for (const NombreDeOpcion<Enum>& n : nombres)
        if (n.valor == valor)
            return QString::fromLatin1(n.texto);
    return {};
}

// The value a word names, with blanks around it and in any case, as a person
// may type it into the file; nothing for a word the list does not have.
template <class Enum, std::size_t N>
std::optional<Enum> OpcionDeTexto(const NombresDeOpcion<Enum, N>& nombres, QStringView texto) {
    const QStringView limpio = texto.trimmed();
    for (const NombreDeOpcion<Enum>& n : nombres)
        if (limpio.compare(QLatin1String(n.texto), Qt::CaseInsensitive) == 0)
            return n.valor;
    return std::nullopt;
}

} // namespace zvl
