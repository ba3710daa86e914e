#pragma once

#include "profiles/profile.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <functional>

namespace zvl {

class Avisos;
class ListaUsuarios;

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
    void LeerUltimo();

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
