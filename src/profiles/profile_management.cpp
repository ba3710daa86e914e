#include "profiles/profile_management.h"

#include "engine/state.h"
#include "platform/folders.h"
#include "platform/program_folder.h"
#include "profiles/cp1252.h"
#include "profiles/extra_settings.h"
#include "profiles/folder_names.h"
#include "profiles/notices.h"
#include "profiles/profile.h"
#include "profiles/profile_files.h"
#include "profiles/profile_list.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace zvl {

GestionUsuarios::GestionUsuarios(QString carpeta, Estado& estado, TablaUsuarios& tabla,
                                 ListaUsuarios& lista, ArchivosUsuarios& archivos,
                                 AjustesExtra& extras, Avisos& avisos,
                                 std::function<QString()> pedirNombre)
    : carpeta_(std::move(carpeta)), estado_(estado), tabla_(tabla), lista_(lista),
      archivos_(archivos), extras_(extras), avisos_(avisos), pedirNombre_(std::move(pedirNombre)) {}

QString GestionUsuarios::CarpetaDe(const QString& nombre) const {
    return SubcarpetaSinMayusculas(carpeta_, RecortarBlancos(nombre));
}

void GestionUsuarios::AgregarUsuario() {
    estado_.AgregandoUsuario = Verdadero;
    if (lista_.Cantidad() >= kMaxUsuarios) {
        avisos_.Error(
            GestionUsuarios::tr("No se pueden agregar más de %1 usuarios !").arg(kMaxUsuarios));
        estado_.AgregandoUsuario = Falso;
        return;
    }
    QString nombre = pedirNombre_();
    estado_.AgregandoUsuario = Falso;
    nombre = RecortarBlancos(nombre);
    if (nombre.isEmpty())
        return;
    nombre[0] = nombre[0].toUpper();
    // Cut before anything else, so that the list, the record, the folder
    // and a later delete all use the same 20 characters.
    nombre = RecortarBlancos(nombre.left(kLargoNombre));

    for (int i = 0; i < lista_.Cantidad(); ++i) {
        if (NombresEquivalentes(lista_.Texto(i), nombre)) {
            estado_.AgregandoUsuario = Verdadero;
            avisos_.Error(GestionUsuarios::tr("Ese nombre de usuario ya existe!!!"),
                          Avisos::Icono::Ninguno);
            estado_.AgregandoUsuario = Falso;
            return;
        }
    }
    if (!NombreDeCarpetaValido(nombre)) {
        avisos_.Error(
            GestionUsuarios::tr("El nombre \"%1\" no puede usarse: el nombre de un usuario "
                                "es también el de su carpeta de imágenes y no puede tener "
                                "/, \\, : ni caracteres de control, ni ser . o ..")
                .arg(nombre));
        return;
    }
    if (!RepresentableEnCp1252(nombre)) {
        avisos_.Error(GestionUsuarios::tr("El nombre \"%1\" tiene caracteres que el archivo de "
                                          "usuarios no puede guardar.")
                          .arg(nombre));
        return;
    }

    const int n = lista_.Cantidad();
    tabla_[n] = NuevoUsuario(nombre);
    archivos_.AnexarUsuario(n);
    extras_.CrearPerfil(nombre);
    lista_.Agregar(nombre);
    OrdenarUsuarios();
    for (int i = 0; i < lista_.Cantidad(); ++i) {
        if (NombresEquivalentes(lista_.Texto(i), nombre)) {
            lista_.Seleccionar(i);
            CargarOpciones(tabla_, i, estado_);
        }
    }

    const QString destino = CarpetaDe(nombre);
    QString razon;
    if (!CopiarCarpeta(QDir(carpeta_).filePath(QString::fromLatin1(kCarpetaPlantilla)), destino,
                       razon))
        avisos_.Error(
            GestionUsuarios::tr("No se pudo crear la carpeta de imágenes %1: %2. El usuario "
                                "usará las imágenes de \"General\".")
                .arg(QDir::toNativeSeparators(destino), razon));
}

void GestionUsuarios::OrdenarUsuarios() {
    const int n = lista_.Cantidad();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (CompararNombresCompletos(tabla_[i].Nombre(), tabla_[j].Nombre()) > 0)
                std::swap(tabla_[i], tabla_[j]);
    lista_.Vaciar();
    for (int i = 0; i < n; ++i)
        lista_.Agregar(tabla_[i].Nombre());
    lista_.Seleccionar(0);
}

void GestionUsuarios::EliminarUsuario(ListaUsuarios& listaOpciones) {
    const int k = listaOpciones.Seleccionado();
    const QString texto = k >= 0 ? RecortarBlancos(listaOpciones.Texto(k)) : QString();
    if (texto == QStringLiteral("General")) {
        avisos_.Error(GestionUsuarios::tr("No se puede eliminar el usuario 'General' !"));
        return;
    }
    if (k < 0)
        return;
    if (NombresIguales(tabla_[estado_.UsuarioActual].Nombre(), texto)) {
        avisos_.Error(GestionUsuarios::tr("No se puede eliminar el usuario actual !"));
        return;
    }
    const int n = listaOpciones.Cantidad();

    // A name that cannot be a folder (a damaged file) names no folder: the
    // profile goes, no folder is touched.
    if (NombreDeCarpetaValido(texto)) {
        const QString carpeta = CarpetaDe(texto);
        QString razon;
        if (QFileInfo(carpeta).isDir() && !BorrarCarpeta(carpeta, razon)) {
            avisos_.Error(
                GestionUsuarios::tr("No se puede borrar la carpeta %1: %2. El usuario no se "
                                    "eliminó.")
                    .arg(QDir::toNativeSeparators(carpeta), razon));
            return;
        }
    }
    if (estado_.UsuarioActual > k)
        --estado_.UsuarioActual;
    for (int i = k; i + 1 < n; ++i)
        tabla_[i] = tabla_[i + 1];
    lista_.Quitar(k);
    listaOpciones.Quitar(k);
    extras_.EliminarPerfil(texto);
}

} // namespace zvl
