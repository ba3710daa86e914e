#include "profiles/profile_files.h"

#include "platform/atomic_file.h"
#include "profiles/notices.h"
#include "profiles/profile_list.h"
#include "profiles/record_codec.h"

#include <QDir>

#include <unistd.h>

namespace zvl {

namespace {
const QString kGeneral = QStringLiteral("General");

bool Sincronizar(QFile& archivo) {
    return archivo.flush() && ::fsync(archivo.handle()) == 0;
}
} // namespace

int CargarUsuarios(const QByteArray& usuarios, const QByteArray& ultimo, TablaUsuarios& tabla,
                   ListaUsuarios& lista, Estado& estado, QString& ultimoUsuario) {
    const int registros = static_cast<int>(usuarios.size() / kLargoRegistroUsuario);
    const int leidos = std::min(registros, kMaxUsuarios);
    for (int i = 0; i < leidos; ++i) {
        tabla[i] =
            DecodificarUsuario(usuarios.mid(i * kLargoRegistroUsuario, kLargoRegistroUsuario));
        lista.Agregar(tabla[i].Nombre());
    }
    lista.Seleccionar(0);
    ultimoUsuario = DecodificarNombre(ultimo);
    // Every match is selected, so the last one wins.
    for (int i = 0; i < lista.Cantidad(); ++i) {
        if (NombresEquivalentes(lista.Texto(i), ultimoUsuario)) {
            lista.Seleccionar(i);
            CargarOpciones(tabla, i, estado);
        }
    }
    return leidos;
}

QByteArray DatosDeUsuarios(const TablaUsuarios& tabla, const ListaUsuarios& lista) {
    QByteArray datos;
    const int n = lista.Cantidad();
    for (int i = 0; i < n; ++i)
        datos += CodificarUsuario(tabla[i]);
    return datos;
}

QString NombreDeSalida(const ListaUsuarios& lista) {
    const int seleccionado = lista.Seleccionado();
    return AjustarA20(RecortarBlancos(seleccionado >= 0 ? lista.Texto(seleccionado) : QString()));
}

ArchivosUsuarios::ArchivosUsuarios(QString carpeta, TablaUsuarios& tabla, ListaUsuarios& lista,
                                   Estado& estado, Avisos& avisos)
    : carpeta_(std::move(carpeta)), tabla_(tabla), lista_(lista), estado_(estado), avisos_(avisos) {
    usuarios_.setFileName(RutaUsuarios());
    ultimo_.setFileName(RutaUltimo());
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

void ArchivosUsuarios::Error(Accion accion, const QString& ruta, const QString& razon) {
    const QString texto = accion == Accion::Abrir ? tr("No se puede abrir el archivo %1: %2.")
                                                  : tr("No se puede escribir el archivo %1: %2.");
    avisos_.Error(texto.arg(QDir::toNativeSeparators(ruta), razon));
}

bool ArchivosUsuarios::AbrirYCrear(QFile& archivo) {
    if (archivo.open(QIODevice::ReadWrite))
        return true;
    Error(Accion::Abrir, archivo.fileName(), archivo.errorString());
    return false;
}

void ArchivosUsuarios::LeerUsuarios() {
    const bool abierto = AbrirYCrear(usuarios_);
    QByteArray datos = abierto ? usuarios_.readAll() : QByteArray();
    posicion_ = 1;
    if (datos.size() < kLargoRegistroUsuario) {
        // No whole record (an empty or new file): the first profile.
        datos = CodificarUsuario(NuevoUsuario(kGeneral));
        if (abierto) {
            if (!usuarios_.seek(0) || usuarios_.write(datos) != datos.size() ||
                !Sincronizar(usuarios_))
                Error(Accion::Escribir, usuarios_.fileName(), usuarios_.errorString());
        }
    }
    const int registros = static_cast<int>(datos.size() / kLargoRegistroUsuario);
    if (registros > kMaxUsuarios)
        RespaldarExceso(registros);
    const QByteArray ultimo = LeerUltimo();
    posicion_ = CargarUsuarios(datos, ultimo, tabla_, lista_, estado_, ultimoUsuario_) + 1;
}

void ArchivosUsuarios::RespaldarExceso(int registros) {
    // Only 11 profiles fit; keep the original file so that the exit rewrite
    // destroys nothing.
    QFile::remove(RutaRespaldo());
    const bool copiado = QFile::copy(RutaUsuarios(), RutaRespaldo());
    const QString texto =
        copiado ? tr("El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. Se guardó "
                     "una copia del archivo original en %4.")
                : tr("El archivo %1 tiene %2 usuarios; sólo se cargan los primeros %3. No se pudo "
                     "guardar una copia del archivo original en %4.");
    avisos_.Error(texto.arg(QDir::toNativeSeparators(RutaUsuarios()))
                      .arg(registros)
                      .arg(kMaxUsuarios)
                      .arg(QDir::toNativeSeparators(RutaRespaldo())));
}

QByteArray ArchivosUsuarios::LeerUltimo() {
    if (!AbrirYCrear(ultimo_))
        return CodificarNombre(kGeneral);
    QByteArray registro = ultimo_.read(kLargoRegistroUltimo);
    if (registro.size() < kLargoRegistroUltimo) {
        registro = CodificarNombre(kGeneral);
        if (!ultimo_.seek(0) || ultimo_.write(registro) != registro.size() || !Sincronizar(ultimo_))
            Error(Accion::Escribir, ultimo_.fileName(), ultimo_.errorString());
    }
    return registro;
}

void ArchivosUsuarios::AnexarUsuario(int indice) {
    if (!usuarios_.isOpen()) {
        Error(Accion::Escribir, usuarios_.fileName(), tr("el archivo no está abierto"));
        return;
    }
    const QByteArray registro = CodificarUsuario(tabla_[indice]);
    if (!usuarios_.seek((posicion_ - 1) * kLargoRegistroUsuario) ||
        usuarios_.write(registro) != registro.size() || !Sincronizar(usuarios_)) {
        Error(Accion::Escribir, usuarios_.fileName(), usuarios_.errorString());
        return;
    }
    ++posicion_;
}

bool ArchivosUsuarios::EscribirUsuarios() {
    usuarios_.close();
    QString razon;
    bool bien = true;
    if (!EscribirArchivoAtomico(RutaUsuarios(), DatosDeUsuarios(tabla_, lista_), razon,
                                alPasoDeEscritura)) {
        Error(Accion::Escribir, RutaUsuarios(), razon);
        bien = false;
    }

    ultimo_.close();
    ultimoUsuario_ = NombreDeSalida(lista_);
    if (!EscribirArchivoAtomico(RutaUltimo(), CodificarNombre(ultimoUsuario_), razon,
                                alPasoDeEscritura)) {
        Error(Accion::Escribir, RutaUltimo(), razon);
        bien = false;
    }
    return bien;
}

} // namespace zvl
