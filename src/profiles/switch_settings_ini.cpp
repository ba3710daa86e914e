#include "profiles/switch_settings_ini.h"

#include "profiles/extra_settings.h"

#include <QCoreApplication>
#include <QStringList>

namespace zvl {

namespace {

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

// A filter time from 0 to 5000 ms; 0 (off) with a note when it is not.
int LeerFiltro(const QVariant& valor, const char* nombre, const QString& perfil,
               QString& problema) {
    const QString texto = Texto(valor);
    bool ok = false;
    const int ms = texto.toInt(&ok);
    if (texto.isEmpty() || (ok && ms >= 0 && ms <= kFiltroMaximo))
        return ok ? ms : 0;
    Anotar(problema, QCoreApplication::translate(
                         "AjustesFuente", "En zvl.ini, el perfil \"%1\" tiene %2=%3, que no es un "
                                          "número de 0 a %4; ese filtro queda apagado.")
                         .arg(perfil, QString::fromLatin1(nombre), texto)
                         .arg(kFiltroMaximo));
    return 0;
}

bool Acepta(const std::function<bool(const QString&)>& valida, const QString& valor) {
    return !valida || valida(valor);
}

// Every value that sends the profile back to the serial switch is told in
// this one form, so that each message names the file, profile, key and value.
QString Mal(const QString& perfil, const char* clave, const QString& valor, const QString& razon) {
    return QCoreApplication::translate(
               "AjustesFuente", "En zvl.ini, el perfil \"%1\" tiene %2=%3: %4 Se usa el switch del "
                                "puerto serie.")
        .arg(perfil, QString::fromLatin1(clave), valor, razon);
}

} // namespace

QString NombreTipoFuente(TipoFuente tipo) {
    switch (tipo) {
    case TipoFuente::Tecla:
        return QStringLiteral("tecla");
    case TipoFuente::Dispositivo:
        return QStringLiteral("dispositivo");
    case TipoFuente::Serie:
        break;
    }
    return QStringLiteral("serie");
}

AjustesFuente LeerAjustesFuente(const AjustesExtra& extra, const QString& perfil,
                                const ValidezFuente& validez) {
    AjustesFuente a;
    a.filtros.aceptacion = LeerFiltro(extra.Valor(perfil, clave::kTiempoAceptacion),
                                      clave::kTiempoAceptacion, perfil, a.problema);
    a.filtros.repeticion = LeerFiltro(extra.Valor(perfil, clave::kIgnorarRepeticion),
                                      clave::kIgnorarRepeticion, perfil, a.problema);
    const QString fuente = Texto(extra.Valor(perfil, clave::kFuente)).toLower();
    if (fuente.isEmpty() || fuente == QStringLiteral("serie"))
        return a;
    if (fuente == QStringLiteral("tecla")) {
        const QString tecla = Texto(extra.Valor(perfil, clave::kTecla));
        if (tecla.isEmpty()) {
            Anotar(a.problema, Mal(perfil, clave::kTecla, tecla,
                                   QCoreApplication::translate("AjustesFuente",
                                                               "falta el nombre de la tecla.")));
            return a;
        }
        if (!Acepta(validez.tecla, tecla)) {
            Anotar(a.problema, Mal(perfil, clave::kTecla, tecla,
                                   QCoreApplication::translate(
                                       "AjustesFuente", "no es el nombre de una tecla de X (por "
                                                        "ejemplo F12, Pause o Scroll_Lock).")));
            return a;
        }
        a.tipo = TipoFuente::Tecla;
        a.tecla = tecla;
        return a;
    }
    if (fuente == QStringLiteral("dispositivo")) {
        const QString dispositivo = Texto(extra.Valor(perfil, clave::kDispositivo));
        const QString codigo = Texto(extra.Valor(perfil, clave::kCodigo));
        const bool pareceNumeros =
            dispositivo.contains(u':') && dispositivo.size() <= 9 && !dispositivo.contains(u' ');
        if (dispositivo.isEmpty() || (pareceNumeros && !EsVendedorProducto(dispositivo))) {
            Anotar(a.problema, Mal(perfil, clave::kDispositivo, dispositivo,
                                   QCoreApplication::translate(
                                       "AjustesFuente",
                                       "hace falta el nombre del dispositivo o su fabricante y "
                                       "producto USB como vvvv:pppp (cuatro cifras "
                                       "hexadecimales cada uno).")));
            return a;
        }
        if (codigo.isEmpty()) {
            Anotar(a.problema, Mal(perfil, clave::kCodigo, codigo,
                                   QCoreApplication::translate(
                                       "AjustesFuente", "falta la tecla o el botón del dispositivo "
                                                        "(por ejemplo KEY_SPACE o BTN_SOUTH).")));
            return a;
        }
        if (!Acepta(validez.codigo, codigo)) {
            Anotar(a.problema,
                   Mal(perfil, clave::kCodigo, codigo,
                       QCoreApplication::translate(
                           "AjustesFuente", "no es el código de una tecla ni de un botón (por "
                                            "ejemplo KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH "
                                            "o su número).")));
            return a;
        }
        a.tipo = TipoFuente::Dispositivo;
        a.dispositivo = dispositivo;
        a.codigo = codigo;
        return a;
    }
    Anotar(a.problema, Mal(perfil, clave::kFuente, fuente,
                           QCoreApplication::translate("AjustesFuente",
                                                       "los valores posibles son serie, tecla y "
                                                       "dispositivo.")));
    return a;
}

void GuardarAjustesFuente(AjustesExtra& extra, const QString& perfil,
                          const AjustesFuente& ajustes) {
    extra.PonerValor(perfil, clave::kFuente, NombreTipoFuente(ajustes.tipo));
    extra.PonerValor(perfil, clave::kTecla, ajustes.tecla);
    extra.PonerValor(perfil, clave::kDispositivo, ajustes.dispositivo);
    extra.PonerValor(perfil, clave::kCodigo, ajustes.codigo);
    extra.PonerValor(perfil, clave::kTiempoAceptacion, ajustes.filtros.aceptacion);
    extra.PonerValor(perfil, clave::kIgnorarRepeticion, ajustes.filtros.repeticion);
}

} // namespace zvl
