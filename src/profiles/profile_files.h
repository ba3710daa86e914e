#pragma once

#include "profiles/profile.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

namespace zvl {

class Avisos;
class PerfilActual;
class ListaUsuarios;

// What the start-up read makes of the bytes of both files, the files left
// aside: the table and the list get the first 11 whole records of
// `usuarios` (which holds at least one), the first is selected, then every
// profile named as the 20-byte record `ultimo` says is selected, so that the
// last match wins; `ultimoUsuario` gets that name. Returns the number of
// records loaded.
int CargarUsuarios(const QByteArray& usuarios, const QByteArray& ultimo, TablaUsuarios& tabla,
                   ListaUsuarios& lista, PerfilActual& perfil, QString& ultimoUsuario);
// The exit rewrite's usuarios.dat: a record per entry of the list.
QByteArray DatosDeUsuarios(const TablaUsuarios& tabla, const ListaUsuarios& lista);
// The exit rewrite's name for zvl.dat: the selected entry's.
QString NombreDeSalida(const ListaUsuarios& lista);

// The two profile files in the program folder: usuarios.dat (one 48-byte
// record per profile) and zvl.dat (the name of the profile current at the
// last exit). Each is read whole at start and replaced whole at every write
// (EscribirArchivoAtomico), so that no moment leaves a file half written. A
// file that could not be read is never written; nor is anything in a folder
// this process cannot write to.
class ArchivosUsuarios {
    Q_DECLARE_TR_FUNCTIONS(ArchivosUsuarios)

  public:
    ArchivosUsuarios(QString carpeta, TablaUsuarios& tabla, ListaUsuarios& lista,
                     PerfilActual& perfil, Avisos& avisos);

    // Reads both files (creating "General" on the first start), fills the
    // table and the list and selects the profile used last.
    void LeerUsuarios();
    // Writes record `indice` of the table after the records read and those
    // added before.
    void AnexarUsuario(int indice);
    // Rewrites both files from the table, the list and its selection. Each
    // file is replaced whole or not at all; false when either could not be
    // written, after telling the user, or with the messages in `fallos`
    // when given (a session that ends has no one to show a box to).
    bool EscribirUsuarios(QStringList* fallos = nullptr);

    // Whether the folder cannot take the files: nothing is written this
    // session (the person was told once, at start).
    bool SoloLectura() const { return soloLectura_; }

    const QString& UltimoUsuario() const { return ultimoUsuario_; }
    QString RutaUsuarios() const;
    QString RutaUltimo() const;
    QString RutaRespaldo() const;

    // Called before each step of every write; lets tests stop there.
    std::function<void(const char* paso)> alPasoDeEscritura;

  private:
    // The read of one file: its bytes, or whether it may be written later.
    QByteArray Leer(const QString& ruta, bool& legible, const QString& consecuencia);
    bool Escribir(const QString& ruta, const QByteArray& datos, QStringList* fallos);
    void RespaldarExceso(const QByteArray& datos, int registros);

    QString carpeta_;
    TablaUsuarios& tabla_;
    ListaUsuarios& lista_;
    PerfilActual& perfil_;
    Avisos& avisos_;
    // What usuarios.dat holds as far as this program knows: the whole
    // records read at start, then every record added since.
    QByteArray contenidoUsuarios_;
    bool usuariosLegible_ = true;
    bool ultimoLegible_ = true;
    bool soloLectura_ = false;
    QString ultimoUsuario_;
};

} // namespace zvl
