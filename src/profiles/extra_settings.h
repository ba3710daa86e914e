#pragma once

#include "profiles/ini_by_table.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

namespace zvl {

// A setting the program knows: its key and the value it has while the file
// does not say otherwise.
struct ClaveExtra {
    const char* nombre;
    QVariant defecto;
};

// The keys of every profile's group, and those of the group "Programa", with
// their defaults, from the table of settings.
std::vector<ClaveExtra> ClavesDePerfil();
std::vector<ClaveExtra> ClavesDePrograma();

// zvl.ini in the program folder `carpeta`.
QString RutaAjustesExtra(const QString& carpeta);

// The settings that do not fit the fixed profile record, as kept in zvl.ini:
// one INI group per profile, named by its trimmed name, and the group
// "Programa" for the program as a whole. Every key of the file is held, known
// or not, so that writing keeps what a newer program version put there.
//
// Values read from the file come back as text (a QString, or a QStringList
// when the text has commas), as QSettings gives them; callers convert.
class AjustesExtra {
    Q_DECLARE_TR_FUNCTIONS(AjustesExtra)

  public:
    explicit AjustesExtra(std::vector<ClaveExtra> clavesPerfil = ClavesDePerfil(),
                          std::vector<ClaveExtra> clavesPrograma = ClavesDePrograma());

    // Replaces everything held by the content of `ruta`. A missing file is an
    // empty one. A damaged file is copied to `ruta`.bak and ignored; then, as
    // when the file cannot be read, false with the one message to show.
    // A file that could not be read, or a damaged one that could not be
    // copied, is never replaced: Escribir leaves it alone (Bloqueado()).
    bool Leer(const QString& ruta, QString& error);
    // Replaces `ruta` whole by everything held; `alPaso` as for
    // EscribirArchivoAtomico. False with the message to show on failure.
    // While Bloqueado(), writes nothing and says true: the person was told
    // at start that these settings are not saved.
    bool Escribir(const QString& ruta, QString& error,
                  const std::function<void(const char* paso)>& alPaso = {}) const;

    // The stored value, else the table's default (an invalid QVariant for a
    // key the table does not have).
    QVariant Valor(const QString& perfil, const QString& clave) const;
    void PonerValor(const QString& perfil, const QString& clave, const QVariant& valor);
    QVariant ValorPrograma(const QString& clave) const;
    void PonerValorPrograma(const QString& clave, const QVariant& valor);

    // The profile's settings kept here, read through the table: the values
    // held, else the defaults. The record's settings are left at zero.
    AjustesPerfil AjustesDePerfil(const QString& perfil) const;
    // Puts in each part of `ajustes`'s zvl.ini settings that differs from
    // what is held; false when nothing changed. The record's are not looked at.
    bool GuardarAjustesDePerfil(const QString& perfil, const AjustesPerfil& ajustes);
    AjustesProgramaIni AjustesDelPrograma() const;

    // A new profile's group: every key of the profile table at its default,
    // nothing left of an earlier group of the same name.
    void CrearPerfil(const QString& perfil);
    void EliminarPerfil(const QString& perfil);

    // Whether the last read left a file that must not be replaced.
    bool Bloqueado() const { return bloqueado_; }

  private:
    // The value the file holds for `clave` in the profile's group; an
    // invalid QVariant when it has none.
    QVariant Guardado(const QString& perfil, const QString& clave) const;
    QVariant ValorEn(const QString& grupo, const QString& clave,
                     const std::vector<ClaveExtra>& claves) const;
    void QuitarGrupo(const QString& grupo);

    std::vector<ClaveExtra> clavesPerfil_;
    std::vector<ClaveExtra> clavesPrograma_;
    // Full QSettings keys ("group/key") to their values.
    std::map<QString, QVariant> valores_;
    bool bloqueado_ = false;
};

} // namespace zvl
