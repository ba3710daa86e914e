#pragma once

#include "settings/profile_settings.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zvl {

class PerfilActual;

inline constexpr int kLargoNombre = 20;
inline constexpr int kMaxUsuarios = 11;

// Removes blanks (U+0020 only, no other white space) from both ends.
QString RecortarBlancos(const QString& texto);
// Left-aligned in exactly 20 characters: padded with blanks or cut.
QString AjustarA20(const QString& texto);

// The three ways profile names are compared.
bool NombresIguales(const QString& a, const QString& b);      // trimmed, case distinguished
bool NombresEquivalentes(const QString& a, const QString& b); // trimmed, case ignored
// Full padded fields by 16-bit character code: <0, 0, >0.
int CompararNombresCompletos(const QString& a, const QString& b);

// One profile: a 20-character blank-padded name and the sixteen settings.
class Usuario : public AjustesPerfil {
  public:
    const QString& Nombre() const { return nombre_; }
    void PonerNombre(const QString& nombre) { nombre_ = AjustarA20(nombre); }

    friend bool operator==(const Usuario&, const Usuario&) = default;

  private:
    QString nombre_ = AjustarA20(QString());
};

// A profile named `nombre` with the values every new profile starts with.
Usuario NuevoUsuario(const QString& nombre);

// The profile table: 11 slots; every access checks the index.
class TablaUsuarios {
  public:
    Usuario& operator[](int indice) { return slots_.at(Indice(indice)); }
    const Usuario& operator[](int indice) const { return slots_.at(Indice(indice)); }

  private:
    static size_t Indice(int indice);
    std::array<Usuario, kMaxUsuarios> slots_;
};

// Copies fields 2..17 of a record into the settings in use, unchanged.
void CargarOpciones(const TablaUsuarios& tabla, int indice, PerfilActual& perfil);
// Copies the record's settings of `ajustes` into fields 2..17 of a record;
// the name stays.
void GuardarOpciones(const AjustesPerfil& ajustes, TablaUsuarios& tabla, int indice);
// The record's settings of `de` into `a`; the rest of `a` stays.
void CopiarRegistro(const AjustesPerfil& de, AjustesPerfil& a);

// The index among the first `cantidad` records whose trimmed name equals the
// trimmed text exactly; 0 when none does.
int BuscarUsuario(const TablaUsuarios& tabla, int cantidad, const QString& texto);

} // namespace zvl
