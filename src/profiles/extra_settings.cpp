#include "profiles/extra_settings.h"

#include "platform/atomic_file.h"
#include "platform/system_errors.h"
#include "profiles/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <utility>

namespace zvl {

namespace {
std::vector<ClaveExtra> ClavesDe(Ambito ambito) {
    std::vector<ClaveExtra> claves;
    for (const FilaAjuste& fila : TablaDeAjustes())
        if (fila.ambito == ambito)
            claves.push_back({fila.clave, fila.defecto});
    return claves;
}
} // namespace

std::vector<ClaveExtra> ClavesDePerfil() {
    return ClavesDe(Ambito::Perfil);
}

std::vector<ClaveExtra> ClavesDePrograma() {
    return ClavesDe(Ambito::Programa);
}

QString RutaAjustesExtra(const QString& carpeta) {
    return QDir(carpeta).filePath(QStringLiteral("zvl.ini"));
}

namespace {
const QString kGrupoPrograma = QStringLiteral("Programa");

// The group of a profile named like the program's own group: longer than
// any profile name can be, so that no other profile can take it.
const QString kGrupoPerfilPrograma = QStringLiteral("Programa (perfil de usuario)");

// A profile's group is its trimmed name. A slash would make QSettings nest
// the group inside another one, so a slash (which only a damaged
// usuarios.dat can put in a name) becomes U+2215, which no name can hold.
// A profile named "Programa" must not share the program's group.
// QSettings writes a group called "general" in any case as "[%General]",
// which reads back as "General": a profile so named (no other can differ
// from it only in case) has the group "General", or its settings would be
// lost at the next start.
QString GrupoDePerfil(const QString& perfil) {
    const QString grupo = RecortarBlancos(perfil).replace(u'/', u'\u2215');
    if (grupo.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("General");
    return grupo == kGrupoPrograma ? kGrupoPerfilPrograma : grupo;
}

// Keys of a group "general" in another case than "General" ("[%general]"
// in the file) cannot be written back as they are: QSettings would write
// them under "[%General]".
bool GrupoGeneralEnOtraCaja(const QString& clave) {
    const qsizetype barra = clave.indexOf(u'/');
    if (barra < 0)
        return false;
    const QStringView grupo = QStringView(clave).left(barra);
    return grupo != u"General" && grupo.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// QSettings drops a leading slash, so the keys of an empty group are the
// top-level ones.
QString ClaveCompleta(const QString& grupo, const QString& clave) {
    return grupo.isEmpty() ? clave : grupo + u'/' + clave;
}

bool EnGrupo(const QString& claveCompleta, const QString& grupo) {
    return grupo.isEmpty() ? !claveCompleta.contains(u'/') : claveCompleta.startsWith(grupo + u'/');
}

QString Nativa(const QString& ruta) {
    return QDir::toNativeSeparators(ruta);
}

// QSettings only works on files; each use gets a folder of its own, in the
// first place that can take one: the session's runtime folder (memory, not
// disk), the temporary folder, or the folder of zvl.ini itself. A full
// temporary folder must not make the settings unreadable.
struct CarpetaDeTrabajo {
    std::unique_ptr<QTemporaryDir> dir;
    QString error; // why none could be made, when `dir` is empty
};

CarpetaDeTrabajo CrearCarpetaDeTrabajo(const QString& junto) {
    QStringList lugares;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        lugares << runtime;
    lugares << QDir::tempPath();
    if (!junto.isEmpty())
        lugares << junto;
    CarpetaDeTrabajo trabajo;
    for (const QString& lugar : lugares) {
        auto dir = std::make_unique<QTemporaryDir>(
            QDir(lugar).filePath(QStringLiteral(".zvl-ini-XXXXXX")));
        if (dir->isValid()) {
            trabajo.dir = std::move(dir);
            return trabajo;
        }
        trabajo.error += (trabajo.error.isEmpty() ? QString() : QStringLiteral("; ")) +
                         QStringLiteral("%1: %2").arg(Nativa(lugar), dir->errorString());
    }
    return trabajo;
}

// QSettings reports a section header without its ']' as a FormatError, but
// takes bytes that are not UTF-8 (as U+FFFD) and NUL bytes (inside values)
// without a word: those would be rewritten changed, so they count as damage
// too. Empty when the text is sound.
QString DanoDelTexto(const QByteArray& datos) {
    if (datos.contains('\0'))
        return AjustesExtra::tr("tiene bytes nulos");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(datos);
    if (utf8.hasError())
        return AjustesExtra::tr("no es texto UTF-8");
    return {};
}

// Whether a value read holds a NUL character: QSettings reads one from the
// escape "\0" too, and writes it back inside a list as text that reads as
// another kind of list.
bool TieneNulo(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QStringList) {
        const QStringList partes = valor.toStringList();
        return std::any_of(partes.begin(), partes.end(),
                           [](const QString& parte) { return parte.contains(QChar(0)); });
    }
    return valor.typeId() == QMetaType::QString && valor.toString().contains(QChar(0));
}

// The keys of INI text; or `dano` when the text is damaged, or `fallo` when
// it could not be looked at.
struct Lectura {
    std::map<QString, QVariant> valores;
    QString dano;
    QString fallo;
};

Lectura Interpretar(const QByteArray& datos, const QString& junto) {
    Lectura lectura;
    lectura.dano = DanoDelTexto(datos);
    if (!lectura.dano.isEmpty())
        return lectura;
    // QSettings keeps one parsed copy per path for the whole process and
    // rereads a file only when its size or time changes; a fresh path each
    // time means it parses exactly these bytes.
    const CarpetaDeTrabajo carpeta = CrearCarpetaDeTrabajo(junto);
    if (!carpeta.dir) {
        lectura.fallo = carpeta.error;
        return lectura;
    }
    const QString ruta = carpeta.dir->filePath(QStringLiteral("zvl.ini"));
    QFile copia(ruta);
    if (!copia.open(QIODevice::WriteOnly) || copia.write(datos) != datos.size() || !copia.flush()) {
        lectura.fallo = QStringLiteral("%1: %2").arg(Nativa(ruta), copia.errorString());
        return lectura;
    }
    copia.close();
    const QSettings ini(ruta, QSettings::IniFormat);
    if (ini.status() == QSettings::FormatError) {
        lectura.dano = AjustesExtra::tr("tiene una sección sin ']'");
        return lectura;
    }
    if (ini.status() != QSettings::NoError) {
        lectura.fallo = AjustesExtra::tr("no se pudo interpretar");
        return lectura;
    }
    for (const QString& clave : ini.allKeys()) {
        // QSettings lists keys it cannot give back: an empty one ("=x"), and
        // those under an empty section header ("[]"). Held, they would be
        // rewritten as @Invalid(), which then hides the key's default.
        // And those of a group "general" in another case, which would come
        // back in another group, and lists with a part starting with '@',
        // which come back as another kind of list (both found by the fuzzer).
        // And a key with an empty part ("/Idioma" in a group reads as
        // "Programa//Idioma"): written back it loses the empty part and
        // becomes another key, "Programa/Idioma" (found by the fuzzer).
        const bool parteVacia =
            clave.contains(QStringLiteral("//")) || clave.startsWith(u'/') || clave.endsWith(u'/');
        QVariant valor = clave.isEmpty() || parteVacia || GrupoGeneralEnOtraCaja(clave)
                             ? QVariant()
                             : ini.value(clave);
        if (valor.typeId() == QMetaType::QVariantList)
            valor = QVariant();
        if (!valor.isValid()) {
            lectura.valores.clear();
            lectura.dano = AjustesExtra::tr("tiene claves que no se pueden leer");
            return lectura;
        }
        if (TieneNulo(valor)) {
            lectura.valores.clear();
            lectura.dano = AjustesExtra::tr("tiene bytes nulos");
            return lectura;
        }
        lectura.valores[clave] = valor;
    }
    return lectura;
}

// The INI text QSettings writes for `valores`.
bool TextoIni(const std::map<QString, QVariant>& valores, const QString& junto, QByteArray& datos,
              QString& razon) {
    const CarpetaDeTrabajo carpeta = CrearCarpetaDeTrabajo(junto);
    if (!carpeta.dir) {
        razon = carpeta.error;
        return false;
    }
    const QString ruta = carpeta.dir->filePath(QStringLiteral("zvl.ini"));
    {
        QSettings ini(ruta, QSettings::IniFormat);
        for (const auto& [clave, valor] : valores)
            ini.setValue(clave, valor);
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            razon = AjustesExtra::tr("no se pudo preparar el texto en %1").arg(Nativa(ruta));
            return false;
        }
    }
    QFile texto(ruta);
    datos.clear();
    if (!texto.exists())
        return true; // nothing to say: QSettings made no file
    if (!texto.open(QIODevice::ReadOnly)) {
        razon = texto.errorString();
        return false;
    }
    datos = texto.readAll();
    if (texto.error() != QFileDevice::NoError) {
        razon = texto.errorString();
        return false;
    }
    return true;
}

// What a file the program will not replace means for the person.
QString NoSeGuardara() {
    return AjustesExtra::tr("Se usan los valores por defecto. El archivo queda como está y los "
                            "cambios en estos ajustes no se guardarán hasta que el programa "
                            "pueda leerlo.");
}

// A damaged file is kept in `ruta`.bak; only then may the exit replace it.
QString MensajeDeDano(const QString& ruta, const QString& dano, const QByteArray& datos,
                      bool& bloquear) {
    const QString respaldo = ruta + QStringLiteral(".bak");
    const int error = EscribirArchivoAtomico(respaldo, datos);
    bloquear = error != 0;
    if (error == 0)
        return AjustesExtra::tr("El archivo %1 está dañado (%2). Se guardó una copia en %3 y se "
                                "usan los valores por defecto.")
            .arg(Nativa(ruta), dano, Nativa(respaldo));
    return AjustesExtra::tr("El archivo %1 está dañado (%2). No se pudo guardar una copia en %3 "
                            "(%4).")
               .arg(Nativa(ruta), dano, Nativa(respaldo), TextoDeError(error)) +
           u' ' + NoSeGuardara();
}

QString MensajeDeLectura(const QString& ruta, const QString& razon) {
    return AjustesExtra::tr("No se puede leer el archivo %1: %2.").arg(Nativa(ruta), razon) + u' ' +
           NoSeGuardara();
}

QString MensajeDeInterpretacion(const QString& ruta, const QString& razon) {
    return AjustesExtra::tr("No se pudo preparar la lectura del archivo %1: no hay lugar para una "
                            "copia de trabajo (%2).")
               .arg(Nativa(ruta), razon) +
           u' ' + NoSeGuardara();
}
} // namespace

AjustesExtra::AjustesExtra(std::vector<ClaveExtra> clavesPerfil,
                           std::vector<ClaveExtra> clavesPrograma)
    : clavesPerfil_(std::move(clavesPerfil)), clavesPrograma_(std::move(clavesPrograma)) {}

bool AjustesExtra::Leer(const QString& ruta, QString& error) {
    valores_.clear();
    bloqueado_ = false;
    const ArchivoLeido archivo = LeerArchivoEntero(ruta);
    if (archivo.estado == ArchivoLeido::Estado::Ausente)
        return true;
    if (archivo.estado == ArchivoLeido::Estado::Ilegible) {
        bloqueado_ = true;
        error = MensajeDeLectura(ruta, TextoDeError(archivo.error));
        return false;
    }
    Lectura lectura = Interpretar(archivo.datos, QFileInfo(ruta).absolutePath());
    if (!lectura.dano.isEmpty()) {
        error = MensajeDeDano(ruta, lectura.dano, archivo.datos, bloqueado_);
        return false;
    }
    if (!lectura.fallo.isEmpty()) {
        bloqueado_ = true;
        error = MensajeDeInterpretacion(ruta, lectura.fallo);
        return false;
    }
    valores_ = std::move(lectura.valores);
    return true;
}

bool AjustesExtra::Escribir(const QString& ruta, QString& error,
                            const std::function<void(const char*)>& alPaso) const {
    if (bloqueado_)
        return true; // the file holds what the program could not read: it stays
    QByteArray datos;
    QString razon;
    if (!TextoIni(valores_, QFileInfo(ruta).absolutePath(), datos, razon)) {
        error =
            AjustesExtra::tr("No se puede escribir el archivo %1: %2.").arg(Nativa(ruta), razon);
        return false;
    }
    const int fallo = EscribirArchivoAtomico(ruta, datos, alPaso);
    if (fallo != 0) {
        error = AjustesExtra::tr("No se puede escribir el archivo %1: %2.")
                    .arg(Nativa(ruta), TextoDeError(fallo));
        return false;
    }
    return true;
}

QVariant AjustesExtra::ValorEn(const QString& grupo, const QString& clave,
                               const std::vector<ClaveExtra>& claves) const {
    const auto guardado = valores_.find(ClaveCompleta(grupo, clave));
    if (guardado != valores_.end())
        return guardado->second;
    for (const ClaveExtra& conocida : claves) {
        if (clave == QLatin1String(conocida.nombre))
            return conocida.defecto;
    }
    return {};
}

QVariant AjustesExtra::Valor(const QString& perfil, const QString& clave) const {
    return ValorEn(GrupoDePerfil(perfil), clave, clavesPerfil_);
}

void AjustesExtra::PonerValor(const QString& perfil, const QString& clave, const QVariant& valor) {
    valores_[ClaveCompleta(GrupoDePerfil(perfil), clave)] = valor;
}

QVariant AjustesExtra::ValorPrograma(const QString& clave) const {
    return ValorEn(kGrupoPrograma, clave, clavesPrograma_);
}

void AjustesExtra::PonerValorPrograma(const QString& clave, const QVariant& valor) {
    valores_[ClaveCompleta(kGrupoPrograma, clave)] = valor;
}

QVariant AjustesExtra::Guardado(const QString& perfil, const QString& clave) const {
    const auto guardado = valores_.find(ClaveCompleta(GrupoDePerfil(perfil), clave));
    return guardado != valores_.end() ? guardado->second : QVariant();
}

AjustesPerfil AjustesExtra::AjustesDePerfil(const QString& perfil) const {
    return LeerPerfilPorTabla([&](const QString& clave) { return Guardado(perfil, clave); },
                              perfil);
}

bool AjustesExtra::GuardarAjustesDePerfil(const QString& perfil, const AjustesPerfil& ajustes) {
    return GuardarPerfilPorTabla(
        [&](const QString& clave) { return Guardado(perfil, clave); },
        [&](const QString& clave, const QVariant& valor) { PonerValor(perfil, clave, valor); },
        perfil, ajustes);
}

AjustesProgramaIni AjustesExtra::AjustesDelPrograma() const {
    return LeerProgramaPorTabla([&](const QString& clave) { return ValorPrograma(clave); });
}

void AjustesExtra::CrearPerfil(const QString& perfil) {
    const QString grupo = GrupoDePerfil(perfil);
    QuitarGrupo(grupo);
    for (const ClaveExtra& conocida : clavesPerfil_)
        valores_[ClaveCompleta(grupo, QString::fromLatin1(conocida.nombre))] = conocida.defecto;
}

void AjustesExtra::EliminarPerfil(const QString& perfil) {
    QuitarGrupo(GrupoDePerfil(perfil));
}

void AjustesExtra::QuitarGrupo(const QString& grupo) {
    std::erase_if(valores_, [&](const auto& par) { return EnGrupo(par.first, grupo); });
}

} // namespace zvl
