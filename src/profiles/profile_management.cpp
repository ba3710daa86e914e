#include "profiles/profile_management.h"

#include "platform/folders.h"
#include "platform/program_folder.h"
#include "platform/system_errors.h"
#include "profiles/cp1252.h"
#include "profiles/current_profile.h"
#include "profiles/extra_settings.h"
#include "profiles/folder_names.h"
#include "profiles/notices.h"
#include "profiles/profile.h"
#include "profiles/profile_files.h"
#include "profiles/profile_list.h"

#include <QDir>

#include <system_error>
#include <utility>

namespace zvl {

GestionUsuarios::GestionUsuarios(QString carpeta, PerfilActual& perfil, TablaUsuarios& tabla,
                                 ListaUsuarios& lista, ArchivosUsuarios& archivos,
                                 AjustesExtra& extras, Avisos& avisos,
                                 std::function<QString()> pedirNombre,
                                 std::function<void(bool)> alPedirNombre)
    : carpeta_(std::move(carpeta)), perfil_(perfil), tabla_(tabla), lista_(lista),
      archivos_(archivos), extras_(extras), avisos_(avisos), pedirNombre_(std::move(pedirNombre)),
      alPedirNombre_(std::move(alPedirNombre)) {
    if (!alPedirNombre_)
        alPedirNombre_ = [](bool) {};
}

// A folder or link of the program folder named `nombre`, case ignored as
// the picture lookups ignore it; empty when there is none. Either may hold a
// person's pictures, or lead to them.
QString GestionUsuarios::CarpetaOcupada(const QString& nombre) const {
    for (const QString& entrada : EntradasSinMayusculas(carpeta_, nombre)) {
        const TipoEntrada tipo = TipoSinSeguirEnlaces(QDir(carpeta_).filePath(entrada));
        if (tipo == TipoEntrada::Carpeta || tipo == TipoEntrada::Enlace)
            return entrada;
    }
    return {};
}

// The folder (or link) that belongs to the profile `nombre` alone, or empty:
// the entry of exactly that name, or else the one entry that differs from it
// only in case. Never the template, and never an entry that one of `otros`
// (the other profiles) would take for its own: the one of its exact name,
// or, having none, any that differs from its name only in case.
QString GestionUsuarios::CarpetaPropia(const QString& nombre, const QStringList& otros) const {
    if (!NombreDeCarpetaValido(nombre))
        return {};
    const QStringList entradas = EntradasSinMayusculas(carpeta_, nombre);
    QString propia;
    if (entradas.contains(nombre))
        propia = nombre;
    else if (entradas.size() == 1)
        propia = entradas.front();
    else
        return {};
    if (propia.compare(QLatin1String(kCarpetaPlantilla), Qt::CaseInsensitive) == 0)
        return {};
    for (const QString& otro : otros) {
        if (otro == propia ||
            (otro.compare(propia, Qt::CaseInsensitive) == 0 && !entradas.contains(otro)))
            return {};
    }
    const QString ruta = QDir(carpeta_).filePath(propia);
    const TipoEntrada tipo = TipoSinSeguirEnlaces(ruta);
    // A plain file of that name is no picture folder: it stays.
    return tipo == TipoEntrada::Carpeta || tipo == TipoEntrada::Enlace ? ruta : QString();
}

void GestionUsuarios::AgregarUsuario() {
    alPedirNombre_(true);
    if (lista_.Cantidad() >= kMaxUsuarios) {
        avisos_.Error(
            GestionUsuarios::tr("No se pueden agregar más de %1 usuarios !").arg(kMaxUsuarios));
        alPedirNombre_(false);
        return;
    }
    QString nombre = pedirNombre_();
    alPedirNombre_(false);
    nombre = RecortarBlancos(nombre);
    if (nombre.isEmpty())
        return;
    nombre[0] = nombre[0].toUpper();
    // Cut before anything else, so that the list, the record, the folder
    // and a later delete all use the same 20 characters.
    nombre = RecortarBlancos(nombre.left(kLargoNombre));

    for (int i = 0; i < lista_.Cantidad(); ++i) {
        if (NombresEquivalentes(lista_.Texto(i), nombre)) {
            alPedirNombre_(true);
            avisos_.Error(GestionUsuarios::tr("Ese nombre de usuario ya existe!!!"),
                          Avisos::Icono::Ninguno);
            alPedirNombre_(false);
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
    // The new folder is made afresh: one already there, left over or made
    // by hand, holds someone's pictures (or, as a link, leads to them).
    if (const QString ocupada = CarpetaOcupada(nombre); !ocupada.isEmpty()) {
        avisos_.Error(GestionUsuarios::tr("Ya existe una carpeta llamada \"%1\" en %2: elija otro "
                                          "nombre o quite esa carpeta.")
                          .arg(ocupada, QDir::toNativeSeparators(carpeta_)));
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
            CargarOpciones(tabla_, i, perfil_);
        }
    }

    const QString destino = QDir(carpeta_).filePath(nombre);
    if (const std::error_code ec =
            CopiarCarpeta(QDir(carpeta_).filePath(QString::fromLatin1(kCarpetaPlantilla)), destino))
        avisos_.Error(
            GestionUsuarios::tr("No se pudo crear la carpeta de imágenes %1: %2. El usuario "
                                "usará las imágenes de \"General\".")
                .arg(QDir::toNativeSeparators(destino), TextoDeError(ec.value())));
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

void GestionUsuarios::EliminarUsuario(ListaUsuarios& listaOpciones,
                                      const std::function<bool(const QString&)>& confirmar) {
    const int k = listaOpciones.Seleccionado();
    const QString texto = k >= 0 ? RecortarBlancos(listaOpciones.Texto(k)) : QString();
    if (texto == QStringLiteral("General")) {
        avisos_.Error(GestionUsuarios::tr("No se puede eliminar el usuario 'General' !"));
        return;
    }
    if (k < 0)
        return;
    if (NombresIguales(tabla_[perfil_.Indice()].Nombre(), texto)) {
        avisos_.Error(GestionUsuarios::tr("No se puede eliminar el usuario actual !"));
        return;
    }
    // The folder lookups ignore case, so a "GENERAL" read from a file would
    // name the template folder: it is "General" as well.
    if (texto.compare(QLatin1String(kCarpetaPlantilla), Qt::CaseInsensitive) == 0) {
        avisos_.Error(GestionUsuarios::tr("No se puede eliminar el usuario 'General' !"));
        return;
    }
    // The pictures go for good: one slip of a hand or a switch must not do it.
    if (!confirmar(
            GestionUsuarios::tr("¿Eliminar el usuario '%1' y su carpeta de imágenes?").arg(texto)))
        return;
    const int n = listaOpciones.Cantidad();

    // A name that cannot be a folder (a damaged file) names no folder, nor
    // does one whose folder another profile shares: the profile goes, no
    // folder is touched.
    QStringList otros;
    for (int i = 0; i < n; ++i)
        if (i != k)
            otros << RecortarBlancos(listaOpciones.Texto(i));
    if (const QString carpeta = CarpetaPropia(texto, otros); !carpeta.isEmpty()) {
        if (const std::error_code ec = BorrarCarpeta(carpeta)) {
            avisos_.Error(
                GestionUsuarios::tr("No se puede borrar la carpeta %1: %2. El usuario no se "
                                    "eliminó.")
                    .arg(QDir::toNativeSeparators(carpeta), TextoDeError(ec.value())));
            return;
        }
    }
    if (perfil_.Indice() > k)
        perfil_.PonerIndice(perfil_.Indice() - 1);
    for (int i = k; i + 1 < n; ++i)
        tabla_[i] = tabla_[i + 1];
    lista_.Quitar(k);
    listaOpciones.Quitar(k);
    extras_.EliminarPerfil(texto);
}

} // namespace zvl
