#pragma once

#include <QString>

namespace zvl {

// The main window's profile list. It is the one source of the number of
// profiles in use: entry i shows the name of table record i.
class ListaUsuarios {
  public:
    virtual ~ListaUsuarios() = default;
    virtual int Cantidad() const = 0;
    virtual QString Texto(int indice) const = 0;
    virtual void Agregar(const QString& texto) = 0;
    virtual void Quitar(int indice) = 0;
    virtual void Vaciar() = 0;
    // -1 when no entry is selected.
    virtual int Seleccionado() const = 0;
    // Selects an entry and runs the profile selection, exactly as when the
    // user picks it.
    virtual void Seleccionar(int indice) = 0;
};

} // namespace zvl
