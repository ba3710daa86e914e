#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

namespace zvl {

class PerfilActual;
class AjustesExtra;
class ArchivosUsuarios;
class Avisos;
class ListaUsuarios;
class TablaUsuarios;

// Adding, sorting and deleting profiles, each with its picture folder in the
// program folder and its group of zvl.ini. The main window's list and the table move together.
class GestionUsuarios {
    Q_DECLARE_TR_FUNCTIONS(GestionUsuarios)

  public:
    GestionUsuarios(QString carpeta, PerfilActual& perfil, TablaUsuarios& tabla,
                    ListaUsuarios& lista, ArchivosUsuarios& archivos, AjustesExtra& extras,
                    Avisos& avisos, std::function<QString()> pedirNombre,
                    std::function<void(bool)> alPedirNombre = {});

    // Asks for a name and adds the profile, which becomes the current one.
    // `alPedirNombre` is told true while the name is asked for and while a
    // refusal of it is shown, false after: the tray leaves those alone.
    void AgregarUsuario();
    // Sorts the table by the full padded names and refills the list.
    void OrdenarUsuarios();
    // Deletes the profile selected in `listaOpciones` (the options window's
    // copy of the list), with its own picture folder, once `confirmar` has
    // answered yes to the question it is given.
    void EliminarUsuario(ListaUsuarios& listaOpciones,
                         const std::function<bool(const QString& pregunta)>& confirmar);

  private:
    QString CarpetaOcupada(const QString& nombre) const;
    QString CarpetaPropia(const QString& nombre, const QStringList& otros) const;

    QString carpeta_;
    PerfilActual& perfil_;
    TablaUsuarios& tabla_;
    ListaUsuarios& lista_;
    ArchivosUsuarios& archivos_;
    AjustesExtra& extras_;
    Avisos& avisos_;
    std::function<QString()> pedirNombre_;
    std::function<void(bool)> alPedirNombre_;
};

} // namespace zvl
