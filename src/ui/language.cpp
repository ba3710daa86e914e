#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

namespace zvl {

namespace {

const QString kNombreTraductor = QStringLiteral("zvl-idioma");

// "en-GB", "en_GB.UTF-8" and "EN" all speak "en".
QString CodigoBase(const QString& idioma) {
    // Searched by hand: a regular expression would bring in its engine
    // (half a megabyte of memory) for this alone.
    QString codigo = idioma.trimmed().toLower();
    const auto corte = std::find_if(codigo.cbegin(), codigo.cend(), [](QChar c) {
        return c == u'-' || c == u'_' || c == u'.' || c == u'@';
    });
    codigo.truncate(corte - codigo.cbegin());
    return codigo;
}

bool Disponible(const QString& codigo) {
    return codigo == QLatin1String(kIdiomaEspanol) || codigo == QLatin1String(kIdiomaIngles);
}

} // namespace

QString ElegirIdioma(const QStringList& idiomasSistema, const QString& forzado) {
    if (Disponible(CodigoBase(forzado)))
        return CodigoBase(forzado);
    for (const QString& idioma : idiomasSistema)
        if (Disponible(CodigoBase(idioma)))
            return CodigoBase(idioma);
    return QString::fromLatin1(kIdiomaEspanol);
}

bool InstalarIdioma(QCoreApplication& app, const QString& idioma) {
    // A language installed earlier gives way to this one.
    for (QTranslator* anterior : app.findChildren<QTranslator*>(kNombreTraductor)) {
        QCoreApplication::removeTranslator(anterior);
        anterior->setObjectName(QString());
        anterior->deleteLater();
    }
    const QLocale locale(idioma);
    QLocale::setDefault(locale);
    auto instalar = [&app](const std::function<bool(QTranslator&)>& cargar) {
        auto traductor = std::make_unique<QTranslator>(&app);
        traductor->setObjectName(kNombreTraductor);
        if (!cargar(*traductor))
            return false;
        QCoreApplication::installTranslator(traductor.release()); // owned by `app`
        return true;
    };
    // Qt's own texts for the standard dialogs; English is Qt's own language.
    instalar([&locale](QTranslator& t) {
        return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    if (idioma == QLatin1String(kIdiomaEspanol))
        return true;
    return instalar([&idioma](QTranslator& t) {
        return t.load(QStringLiteral(":/i18n/zvl_%1.qm").arg(idioma));
    });
}

QString IdiomaActual() {
    // Each translation translates the program's own language code into its
    // language's.
    return QCoreApplication::translate("Idioma", "es");
}

} // namespace zvl
