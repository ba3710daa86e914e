/*
 * Loads the profile table, the list and the settings in use from two files at start, and writes
 * them back when a profile is added or the session ends. Three free functions turn bytes into
 * table and list or back without touching the disk; the class adds the reading, the writing and
 * the messages. LeerUsuarios has to run before the writing methods: it sets the flags that decide
 * whether a file may be replaced, and the byte copy that AnexarUsuario extends.
 */
#include "profiles/profile_files.h"

#include "platform/atomic_file.h"
#include "platform/system_errors.h"
#include "profiles/current_profile.h"
#include "profiles/notices.h"
#include "profiles/profile_list.h"
#include "profiles/record_codec.h"

#include <QDir>

namespace zvl {

namespace {
// Names both the first record and the fallback for the last profile used, so that on a first start
// the two match and the profile is selected.
const QString kGeneral = QStringLiteral("General");
} // namespace

int CargarUsuarios(const QByteArray& usuarios, const QByteArray& ultimo, TablaUsuarios& tabla,
                   ListaUsuarios& lista, PerfilActual& perfil, QString& ultimoUsuario) {
    // The division drops an incomplete record at the end: 100 bytes give 2 records and 4 bytes
    // left over. With 600 bytes there are 12 records, of which 11 are loaded.
    const int registros = static_cast<int>(usuarios.size() / kLargoRegistroUsuario);
    const int leidos = std::min(registros, kMaxUsuarios);
    for (int i = 0; i < leidos; ++i) {
        tabla[i] =
            DecodificarUsuario(usuarios.mid(i * kLargoRegistroUsuario, kLargoRegistroUsuario));
        // Added in the same step as the record, because entry i must stand for record i. The list
        // is not emptied here, so it has to come in empty.
        lista.Agregar(tabla[i].Nombre());
    }
    // Leaves a profile selected even when the stored name matches none below.
    lista.Seleccionar(0);
    ultimoUsuario = DecodificarNombre(ultimo);
    // Every match is selected, so the last one wins.
    for (int i = 0; i < lista.Cantidad(); ++i) {
        // Case and outer blanks are ignored: a stored "ANA" finds "Ana".
        if (NombresEquivalentes(lista.Texto(i), ultimoUsuario)) {
            lista.Seleccionar(i);
            CargarOpciones(tabla, i, perfil);
        }
    }
    return leidos;
}

// The count comes from the list because the table has 11 slots whether used or not. Three entries
// give 3 x 48 = 144 bytes.
QByteArray DatosDeUsuarios(const TablaUsuarios& tabla, const ListaUsuarios& lista) {
    QByteArray datos;
    const int n = lista.Cantidad();
    for (int i = 0; i < n; ++i)
        datos += CodificarUsuario(tabla[i]);
    return datos;
}

// With no entry selected the result is 20 blanks, not an empty string.
QString NombreDeSalida(const ListaUsuarios& lista) {
    const int seleccionado = lista.Seleccionado();
    return AjustarA20(RecortarBlancos(seleccionado >= 0 ? lista.Texto(seleccionado) : QString()));
}

ArchivosUsuarios::ArchivosUsuarios(QString carpeta, TablaUsuarios& tabla, ListaUsuarios& lista,
                                   PerfilActual& perfil, Avisos& avisos)
    : carpeta_(std::move(carpeta)), tabla_(tabla), lista_(lista), perfil_(perfil), avisos_(avisos) {
}

QString ArchivosUsuarios::RutaUsuarios() const {
    return QDir(carpeta_).filePath(QStringLiteral("usuarios.dat"));
}
QString ArchivosUsuarios::RutaUltimo() const {
    return QDir(carpeta_).filePath(QStringLiteral("zvl.dat"));
}
QString ArchivosUsuarios::RutaRespaldo() const {
    return RutaUsuarios() + QStringLiteral(".bak");
}

QByteArray ArchivosUsuarios::Leer(const QString& ruta, bool& legible, const QString& consecuencia) {
    const ArchivoLeido leido = LeerArchivoEntero(ruta);
    // Only the state Ilegible bars later writes; any other state lets the file be created or
    // replaced.
    legible = leido.estado != ArchivoLeido::Estado::Ilegible;
    if (!legible)
        avisos_.Error(
            tr("No se puede leer el archivo %1: %2. El archivo queda como está: %3")
                .arg(QDir::toNativeSeparators(ruta), TextoDeError(leido.error), consecuencia));
    return leido.datos;
}

// A failure is told once, in `fallos` when given and otherwise through avisos_, so callers need
// only pass the result on.
bool ArchivosUsuarios::Escribir(const QString& ruta, const QByteArray& datos, QStringList* fallos) {
    if (soloLectura_)
        return true; // told at start: nothing of this session is saved
    const int error = EscribirArchivoAtomico(ruta, datos, alPasoDeEscritura);
    if (error == 0)
        return true;
    const QString texto = tr("No se puede escribir el archivo %1: %2.")
                              .arg(QDir::toNativeSeparators(ruta), TextoDeError(error));
    if (fallos)
        fallos->append(texto);
    else
        avisos_.Error(texto);
    return false;
}

void ArchivosUsuarios::LeerUsuarios() {
    // Tested before either read, since a short file is rewritten below and Escribir relies on
    // soloLectura_.
    const int noEscribible = PorQueNoSeEscribe(carpeta_);
    soloLectura_ = noEscribible != 0;
    if (soloLectura_)
        avisos_.Error(tr("No se pueden guardar cambios en la carpeta %1: %2. Se usan los usuarios "
                         "que tiene, pero lo que cambie en esta sesión se perderá al salir.")
                          .arg(QDir::toNativeSeparators(carpeta_), TextoDeError(noEscribible)));

    QByteArray datos = Leer(RutaUsuarios(), usuariosLegible_,
                            tr("se usa sólo el usuario \"General\", y los cambios en los usuarios "
                               "no se guardarán hasta que el programa pueda leerlo."));
    if (datos.size() < kLargoRegistroUsuario) {
        // No whole record (an empty or new file): the first profile.
        datos = CodificarUsuario(NuevoUsuario(kGeneral));
        // A file that exists but could not be read must not be replaced by this single default
        // profile.
        if (usuariosLegible_)
            Escribir(RutaUsuarios(), datos, nullptr);
    }
    const int registros = static_cast<int>(datos.size() / kLargoRegistroUsuario);
    if (registros > kMaxUsuarios)
        RespaldarExceso(datos, registros);

    QByteArray ultimo = Leer(RutaUltimo(), ultimoLegible_,
                             tr("se elige el usuario usado por última vez según los usuarios "
                                "leídos, y el usuario elegido al salir no se guardará hasta que el "
                                "programa pueda leerlo."));
    if (ultimo.size() < kLargoRegistroUltimo) {
        ultimo = CodificarNombre(kGeneral);
        // Same rule as for usuarios.dat: the default name serves this session, but replaces only a
        // file that could be read.
        if (ultimoLegible_)
            Escribir(RutaUltimo(), ultimo, nullptr);
    }
    const int cargados = CargarUsuarios(datos, ultimo.left(kLargoRegistroUltimo), tabla_, lista_,
                                        perfil_, ultimoUsuario_);
    // Bytes after the last whole record are dropped by the first add.
    contenidoUsuarios_ = datos.left(cargados * kLargoRegistroUsuario);
}

void ArchivosUsuarios::RespaldarExceso(const QByteArray& datos, int registros) {
    // Only 11 profiles fit; keep the original file so that the exit rewrite
    // destroys nothing. Without that copy the file must stay as it is.
    const int error = soloLectura_ ? 0 : EscribirArchivoAtomico(RutaRespaldo(), datos);
    // Clearing the flag stops AnexarUsuario and EscribirUsuarios from cutting the file down to the
    // profiles loaded.
    if (error != 0)
        usuariosLegible_ = false;
    const QString texto =
        error == 0
            ? tr("El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. Se guardó "
                 "una copia del archivo original en %4.")
                  .arg(QDir::toNativeSeparators(RutaUsuarios()))
                  .arg(registros)
                  .arg(kMaxUsuarios)
                  .arg(QDir::toNativeSeparators(RutaRespaldo()))
            : tr("El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. No se pudo "
                 "guardar una copia del archivo original en %4 (%5), así que el archivo queda "
                 "como está y los cambios en los usuarios no se guardarán.")
                  .arg(QDir::toNativeSeparators(RutaUsuarios()))
                  .arg(registros)
                  .arg(kMaxUsuarios)
                  .arg(QDir::toNativeSeparators(RutaRespaldo()), TextoDeError(error));
    avisos_.Error(texto);
}

// The record must already be in the table. The bytes kept grow even when the file is not written,
// and the file is sent whole because each write replaces it. New records go last here; the rewrite
// in EscribirUsuarios follows the table's order instead.
void ArchivosUsuarios::AnexarUsuario(int indice) {
    contenidoUsuarios_ += CodificarUsuario(tabla_[indice]);
    if (usuariosLegible_)
        Escribir(RutaUsuarios(), contenidoUsuarios_, nullptr);
}

bool ArchivosUsuarios::EscribirUsuarios(QStringList* fallos) {
    bool bien = true;
    if (usuariosLegible_)
        bien = Escribir(RutaUsuarios(), DatosDeUsuarios(tabla_, lista_), fallos);
    // Updated even when neither file may be written, so UltimoUsuario() gives the selected name.
    ultimoUsuario_ = NombreDeSalida(lista_);
    // With usuarios.dat unread the list holds only "General": naming it the
    // last profile would lose the person's own choice.
    if (usuariosLegible_ && ultimoLegible_)
        bien = Escribir(RutaUltimo(), CodificarNombre(ultimoUsuario_), fallos) && bien;
    // `bien` stands after the call above so that zvl.dat is still tried when usuarios.dat failed.
    return bien;
}

} // namespace zvl
