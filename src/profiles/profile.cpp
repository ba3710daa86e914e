/*
 * Trims, pads and compares profile names, and moves the record's settings between the table of
 * users and the current profile. Loading and saving both go through CopiarRegistro, which leaves
 * the zvl.ini settings of the destination as they were. Lookup ignores outer spaces, while sorting
 * compares the padded names.
 */
#include "profiles/profile.h"

#include "profiles/current_profile.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <type_traits>

namespace zvl {

QString RecortarBlancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    // Only U+0020 counts as blank, so a tab stays; a text of spaces alone gives an empty one.
    while (inicio < fin && texto[inicio] == u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QString AjustarA20(const QString& texto) {
    return texto.left(kLargoNombre).leftJustified(kLargoNombre, u' ');
}

bool NombresIguales(const QString& a, const QString& b) {
    return RecortarBlancos(a) == RecortarBlancos(b);
}

bool NombresEquivalentes(const QString& a, const QString& b) {
    return RecortarBlancos(a).toUpper() == RecortarBlancos(b).toUpper();
}

int CompararNombresCompletos(const QString& a, const QString& b) {
    // QString's operator< compares UTF-16 code units, which is what the
    // sort needs: capitals before small letters, accents after 'z'.
    const QString pa = AjustarA20(a);
    const QString pb = AjustarA20(b);
    return pa < pb ? -1 : (pb < pa ? 1 : 0);
}

Usuario NuevoUsuario(const QString& nombre) {
    Usuario u;
    // Assigns the base part alone; the name is set separately.
    static_cast<AjustesPerfil&>(u) = AjustesPorDefecto();
    u.PonerNombre(nombre);
    return u;
}

size_t TablaUsuarios::Indice(int indice) {
    if (indice < 0 || indice >= kMaxUsuarios)
        throw std::out_of_range("profile index out of range");
    return static_cast<size_t>(indice);
}

void CopiarRegistro(const AjustesPerfil& de, AjustesPerfil& a) {
    // The record's settings as the record codec walks them, so that a
    // setting of zvl.ini never comes along.
    std::array<int, kAjustesDelRegistro> valores{};
    std::size_t i = 0;
    // Both walks must visit the settings in the same order, since position alone pairs them; at()
    // throws if there are more than kAjustesDelRegistro.
    RecorrerAjustes(de, [&](const auto& valor) { valores.at(i++) = valor; });
    i = 0;
    RecorrerAjustes(a, [&](auto& valor) {
        valor = static_cast<std::remove_reference_t<decltype(valor)>>(valores.at(i++));
    });
}

void CargarOpciones(const TablaUsuarios& tabla, int indice, PerfilActual& perfil) {
    // Starting from the current settings carries those of zvl.ini through Cambiar.
    AjustesPerfil ajustes = perfil.Ajustes();
    CopiarRegistro(tabla[indice], ajustes);
    perfil.Cambiar(ajustes);
}

void GuardarOpciones(const AjustesPerfil& ajustes, TablaUsuarios& tabla, int indice) {
    CopiarRegistro(ajustes, tabla[indice]);
}

int BuscarUsuario(const TablaUsuarios& tabla, int cantidad, const QString& texto) {
    for (int i = 0; i < cantidad && i < kMaxUsuarios; ++i)
        if (NombresIguales(tabla[i].Nombre(), texto))
            return i;
    // No match gives 0, the same as a match on the first entry.
    return 0;
}

} // namespace zvl
