#pragma once

#include "profiles/profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <functional>

namespace zvl {

class Avisos;
class ListaUsuarios;

// What the start-up read makes of the bytes of both files, the files left
// aside: the table and the list get the first 11 whole records of
// `usuarios` (which holds at least one), the first is selected, then every
// profile named as the 20-byte record `ultimo` says is selected, so that the
// last match wins; `ultimoUsuario` gets that name. Returns the number of
// records loaded.
int CargarUsuarios(const QByteArray& usuarios, const QByteArray& ultimo, TablaUsuarios& tabla,
                   ListaUsuarios& lista, Estado& estado, QString& ultimoUsuario);
// The exit rewrite's usuarios.dat: a record per entry of the list.
QByteArray DatosDeUsuarios(const TablaUsuarios& tabla, const ListaUsuarios& lista);
// The exit rewrite's name for zvl.dat: the selected entry's.
QString NombreDeSalida(const ListaUsuarios& lista);

// The two profile files in the program folder: usuarios.dat (one 48-byte
// record per profile) and zvl.dat (the name of the profile current at the
// last exit). Both stay open from the start-up read to the exit rewrite.
class ArchivosUsuarios {
    Q_DECLARE_TR_FUNCTIONS(ArchivosUsuarios)

  public:
    ArchivosUsuarios(QString carpeta, TablaUsuarios& tabla, ListaUsuarios& lista, Estado& estado,
                     Avisos& avisos);

    // Reads both files (creating "General" on the first start), fills the
    // table and the list and selects the profile used last.
    void LeerUsuarios();
    // Writes record `indice` of the table at the file's current record
    // position, right after the records read and those added before.
    void AnexarUsuario(int indice);
    // Rewrites both files from the table, the list and its selection. Each
    // file is replaced whole or not at all; false (after telling the user)
    // when either could not be written.
    bool EscribirUsuarios();

    const QString& UltimoUsuario() const { return ultimoUsuario_; }
    QString RutaUsuarios() const;
    QString RutaUltimo() const;
    QString RutaRespaldo() const;

    // Called before each step of the exit rewrite; lets tests stop there.
    std::function<void(const char* paso)> alPasoDeEscritura;

  private:
    enum class Accion { Abrir, Escribir };
    void Error(Accion accion, const QString& ruta, const QString& razon);
    bool AbrirYCrear(QFile& archivo);
    void RespaldarExceso(int registros);
    // The record of zvl.dat, "General" when it holds none.
    QByteArray LeerUltimo();

    QString carpeta_;
    TablaUsuarios& tabla_;
    ListaUsuarios& lista_;
    Estado& estado_;
    Avisos& avisos_;
    QFile usuarios_;
    QFile ultimo_;
    qint64 posicion_ = 1; // next record of usuarios.dat, from 1
    QString ultimoUsuario_;
};

} // namespace zvl
