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
        tabla_[0] = NuevoUsuario(kGeneral);
        datos = CodificarUsuario(tabla_[0]);
        if (abierto) {
            if (!usuarios_.seek(0) || usuarios_.write(datos) != datos.size() ||
                !Sincronizar(usuarios_))
                Error(Accion::Escribir, usuarios_.fileName(), usuarios_.errorString());
        }
    }
    const int registros = static_cast<int>(datos.size() / kLargoRegistroUsuario);
    const int leidos = std::min(registros, kMaxUsuarios);
    for (int i = 0; i < leidos; ++i) {
        tabla_[i] = DecodificarUsuario(datos.mid(i * kLargoRegistroUsuario, kLargoRegistroUsuario));
        lista_.Agregar(tabla_[i].Nombre());
    }
    posicion_ = leidos + 1;
    if (registros > kMaxUsuarios)
        RespaldarExceso(registros);
    lista_.Seleccionar(0);
    LeerUltimo();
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

void ArchivosUsuarios::LeerUltimo() {
    QByteArray registro;
    if (AbrirYCrear(ultimo_)) {
        registro = ultimo_.read(kLargoRegistroUltimo);
        if (registro.size() < kLargoRegistroUltimo) {
            registro = CodificarNombre(kGeneral);
            if (!ultimo_.seek(0) || ultimo_.write(registro) != registro.size() ||
                !Sincronizar(ultimo_))
                Error(Accion::Escribir, ultimo_.fileName(), ultimo_.errorString());
        }
    } else {
        registro = CodificarNombre(kGeneral);
    }
    ultimoUsuario_ = DecodificarNombre(registro);
    // Every match is selected, so the last one wins.
    for (int i = 0; i < lista_.Cantidad(); ++i) {
        if (NombresEquivalentes(lista_.Texto(i), ultimoUsuario_)) {
            lista_.Seleccionar(i);
            CargarOpciones(tabla_, i, estado_);
        }
    }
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
    QByteArray datos;
    const int n = lista_.Cantidad();
    for (int i = 0; i < n; ++i)
        datos += CodificarUsuario(tabla_[i]);
    QString razon;
    bool bien = true;
    if (!EscribirArchivoAtomico(RutaUsuarios(), datos, razon, alPasoDeEscritura)) {
        Error(Accion::Escribir, RutaUsuarios(), razon);
        bien = false;
    }

    ultimo_.close();
    const int seleccionado = lista_.Seleccionado();
    ultimoUsuario_ =
        AjustarA20(RecortarBlancos(seleccionado >= 0 ? lista_.Texto(seleccionado) : QString()));
    if (!EscribirArchivoAtomico(RutaUltimo(), CodificarNombre(ultimoUsuario_), razon,
                                alPasoDeEscritura)) {
        Error(Accion::Escribir, RutaUltimo(), razon);
        bien = false;
    }
    return bien;
}

} // namespace zvl
