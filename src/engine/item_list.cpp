#include "engine/item_list.h"

namespace zvl {

namespace {

const QString& NombreDe(const std::vector<Control>& controles, int i) {
    return controles[static_cast<size_t>(i)].nombre;
}

// How a group is named in the list: "first … last", or its one name.
QString NombreDeGrupo(const std::vector<Control>& controles, const std::vector<int>& grupo) {
    if (grupo.empty())
        return {};
    const QString& primero = NombreDe(controles, grupo.front());
    if (grupo.size() == 1)
        return primero;
    // The ends of the group are enough to tell where a name falls, the way
    // a dictionary's page is headed.
    return primero + QStringLiteral(" … ") + NombreDe(controles, grupo.back());
}

} // namespace

ListaElementos ListaDelBarrido(const BarridoElementos& barrido) {
    ListaElementos lista;
    const auto& grupos = barrido.Grupos();
    const auto& controles = barrido.Controles();
    switch (barrido.NivelActual()) {
    case BarridoElementos::Nivel::Grupos:
        for (const std::vector<int>& grupo : grupos)
            lista.entradas.push_back(NombreDeGrupo(controles, grupo));
        lista.resaltada = barrido.Grupo();
        break;
    case BarridoElementos::Nivel::Controles:
        for (int i : grupos[static_cast<size_t>(barrido.Grupo())])
            lista.entradas.push_back(NombreDe(controles, i));
        lista.resaltada = barrido.ControlDelGrupo();
        break;
    case BarridoElementos::Nivel::Inactivo:
        break;
    }
    return lista;
}

} // namespace zvl
