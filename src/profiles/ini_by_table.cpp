#include "profiles/ini_by_table.h"

#include "switches/input_device_match.h"

#include <QCoreApplication>
#include <QStringList>

#include <map>

namespace zvl {

namespace {

const char* const kContexto = "AjustesFuente";

QString Traducido(const char* texto) {
    return QCoreApplication::translate(kContexto, texto);
}

// QSettings hands a value with commas back as a list of its parts.
QString Texto(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QStringList)
        return valor.toStringList().join(QStringLiteral(", "));
    return valor.toString().trimmed();
}

void Anotar(QString& problema, const QString& texto) {
    if (!problema.isEmpty())
        problema += u' ';
    problema += texto;
}

// Every value that sends the profile back to the serial switch is told in
// this one form, so that each message names the file, profile, key and value.
QString Mal(const QString& perfil, const char* clave, const QString& valor, const QString& razon) {
    return QCoreApplication::translate(
               "AjustesFuente", "En zvl.ini, el perfil \"%1\" tiene %2=%3: %4 Se usa el switch del "
                                "puerto serie.")
        .arg(perfil, QString::fromLatin1(clave), valor, razon);
}

// What was read, beyond the settings themselves.
struct Lectura {
    QString perfil;
    QString problema;                    // the refusals, in the table's order
    std::map<QString, QString> extranas; // an Opcion's word not known, by key
};

int EnteroDeFila(const FilaAjuste& fila, const QString& texto, Lectura& lectura) {
    const int defecto = fila.defecto.toInt();
    bool numero = false;
    const int n = texto.toInt(&numero);
    if (fila.fuera == FueraDeLimites::AlLimite)
        return numero ? NumeroDentroDeLimites(fila, n) : defecto;
    if (texto.isEmpty() || (numero && n >= fila.minimo && n <= fila.maximo))
        return numero ? n : defecto;
    Anotar(lectura.problema, Traducido(fila.rechazo)
                                 .arg(lectura.perfil, QString::fromLatin1(fila.clave), texto)
                                 .arg(fila.maximo));
    return defecto;
}

bool SiNoDeFila(const FilaAjuste& fila, const QString& texto) {
    const QString t = texto.toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fila.defecto.toBool();
}

// The value of one row as its type reads the stored one.
QVariant ValorDeFila(const FilaAjuste& fila, const QVariant& guardado, Lectura& lectura) {
    const QString texto = guardado.isValid() ? Texto(guardado) : Texto(fila.defecto);
    switch (fila.tipo) {
    case TipoAjuste::Entero:
        return EnteroDeFila(fila, texto, lectura);
    case TipoAjuste::SiNo:
        return SiNoDeFila(fila, texto);
    case TipoAjuste::Opcion:
        return texto.isEmpty() ? fila.defecto.toString() : texto;
    case TipoAjuste::Texto:
        break;
    }
    return texto;
}

void LeerFilas(Ambito ambito, const ValorGuardado& valor, AjustesConocidos& ajustes,
               Lectura& lectura) {
    for (const FilaAjuste& fila : TablaDeAjustes()) {
        if (fila.ambito != ambito)
            continue;
        const QString clave = QString::fromLatin1(fila.clave);
        const QVariant leido = ValorDeFila(fila, valor(clave), lectura);
        if (!fila.poner(ajustes, leido))
            lectura.extranas[clave] = leido.toString();
    }
}

// The switch as the keys give it: only what the kind of switch uses is kept,
// and a kind, key or device that cannot work gives the serial switch.
void ComprobarFuente(AjustesFuente& a, const Lectura& lectura) {
    const AjustesFuente leido = a;
    a.tipo = TipoFuente::Serie;
    a.tecla.clear();
    a.dispositivo.clear();
    a.codigo.clear();
    const auto mal = [&](const char* clave, const QString& valor, const char* razon) {
        Anotar(a.problema, Mal(lectura.perfil, clave, valor, Traducido(razon)));
    };
    const FilaAjuste& fuente = *FilaDe(QStringLiteral("Fuente"));
    const auto extrana = lectura.extranas.find(QString::fromLatin1(fuente.clave));
    if (extrana != lectura.extranas.end()) {
        mal(fuente.clave, extrana->second.toLower(), fuente.rechazo);
        return;
    }
    if (leido.tipo == TipoFuente::Tecla) {
        if (leido.tecla.isEmpty()) {
            mal("Tecla", leido.tecla, FilaDe(QStringLiteral("Tecla"))->falta);
            return;
        }
        a.tipo = TipoFuente::Tecla;
        a.tecla = leido.tecla;
    } else if (leido.tipo == TipoFuente::Dispositivo) {
        const QString& dispositivo = leido.dispositivo;
        const bool pareceNumeros =
            dispositivo.contains(u':') && dispositivo.size() <= 9 && !dispositivo.contains(u' ');
        if (dispositivo.isEmpty() || (pareceNumeros && !EsVendedorProducto(dispositivo))) {
            mal("Dispositivo", dispositivo, FilaDe(QStringLiteral("Dispositivo"))->rechazo);
            return;
        }
        if (leido.codigo.isEmpty()) {
            mal("Codigo", leido.codigo, FilaDe(QStringLiteral("Codigo"))->falta);
            return;
        }
        a.tipo = TipoFuente::Dispositivo;
        a.dispositivo = dispositivo;
        a.codigo = leido.codigo;
    }
}

// Whether part `parte` of both settings is the same.
bool ParteIgual(Parte parte, const AjustesPerfil& a, const AjustesPerfil& b) {
    switch (parte) {
    case Parte::Sonido:
        return a.Sonido == b.Sonido;
    case Parte::Panel:
        return a.TamanoPanel == b.TamanoPanel && a.MonitorPanel == b.MonitorPanel;
    case Parte::Alcance:
        return a.Alcance == b.Alcance;
    case Parte::Fuente:
        return a.Fuente == b.Fuente;
    case Parte::Registro: // neither in a profile's group
    case Parte::Programa:
        break;
    }
    return true;
}

} // namespace

AjustesPerfil LeerPerfilPorTabla(const ValorGuardado& valor, const QString& perfil) {
    AjustesConocidos ajustes;
    Lectura lectura{perfil, {}, {}};
    LeerFilas(Ambito::Perfil, valor, ajustes, lectura);
    // A profile an older version wrote has its line speed and no reaction
    // time: its lines keep the speed a carer may have chosen for them.
    if (!valor(QStringLiteral("TiempoReaccion")).isValid() &&
        valor(QStringLiteral("VelocidadCruz")).isValid())
        ajustes.perfil.Alcance.TiempoReaccion = 0;
    ajustes.perfil.Fuente.problema = lectura.problema;
    ComprobarFuente(ajustes.perfil.Fuente, lectura);
    return ajustes.perfil;
}

bool GuardarPerfilPorTabla(const ValorGuardado& valor, const GuardarValor& guardar,
                           const QString& perfil, const AjustesPerfil& nuevo) {
    const AjustesPerfil antes = LeerPerfilPorTabla(valor, perfil);
    const AjustesConocidos escrito{nuevo, {}};
    bool cambio = false;
    for (const FilaAjuste& fila : TablaDeAjustes()) {
        if (fila.ambito != Ambito::Perfil || ParteIgual(fila.parte, antes, nuevo))
            continue;
        guardar(QString::fromLatin1(fila.clave), fila.tomar(escrito));
        cambio = true;
    }
    return cambio;
}

AjustesProgramaIni LeerProgramaPorTabla(const ValorGuardado& valor) {
    AjustesConocidos ajustes;
    Lectura lectura;
    LeerFilas(Ambito::Programa, valor, ajustes, lectura);
    return ajustes.programa;
}

AjustesFuente FuenteUsable(AjustesFuente a, const QString& perfil, const ValidezFuente& validez) {
    const auto rechazar = [&](const char* clave, const QString& valor) {
        Anotar(a.problema, Mal(perfil, clave, valor, Traducido(FilaDe(clave)->rechazo)));
        a.tipo = TipoFuente::Serie;
        a.tecla.clear();
        a.dispositivo.clear();
        a.codigo.clear();
    };
    if (a.tipo == TipoFuente::Tecla && validez.tecla && !validez.tecla(a.tecla))
        rechazar("Tecla", a.tecla);
    else if (a.tipo == TipoFuente::Dispositivo && validez.codigo && !validez.codigo(a.codigo))
        rechazar("Codigo", a.codigo);
    return a;
}

} // namespace zvl
