// The language the program speaks: the choice, and the English translation
// installed over the Spanish source texts.
#include "platform/program_folder.h"
#include "ui/language.h"
#include "ui/splash_texts.h"
#include "ui/splash_window.h"

#include <QApplication>
#include <QTest>

using namespace zvl;

// The data-driven table checks the choice of language as a plain function of its inputs. The other
// two tests depend on the language installed in the whole process, so their order matters: the
// last one compares Spanish texts and needs Spanish back in place.
class TestIdioma : public QObject {
    Q_OBJECT
  private slots:
    void elegir_data() {
        QTest::addColumn<QStringList>("sistema");
        QTest::addColumn<QString>("forzado");
        QTest::addColumn<QString>("idioma");
        // An empty list and the "C" locale name no language the program has, so both end in
        // Spanish.
        QTest::newRow("sin idiomas") << QStringList{} << ""
                                     << "es";
        QTest::newRow("C") << QStringList{"C"} << ""
                           << "es";
        QTest::newRow("ingles britanico") << QStringList{"en-GB", "en"} << ""
                                          << "en";
        // Case, country and encoding do not count: "EN_us.UTF-8" gives "en", as do "en.UTF-8",
        // "en@euro" and " en_GB " with its blanks.
        QTest::newRow("variable LANG") << QStringList{"EN_us.UTF-8"} << ""
                                       << "en";
        QTest::newRow("codificacion sin pais") << QStringList{"en.UTF-8"} << ""
                                               << "en";
        QTest::newRow("modificador") << QStringList{"en@euro", "es"} << ""
                                     << "en";
        QTest::newRow("con espacios") << QStringList{" en_GB "} << ""
                                      << "en";
        // The list is in order of preference: "fr-FR" is passed over, "es-AR" matches, and "en-US"
        // after it no longer counts.
        QTest::newRow("el primero que hay") << QStringList{"fr-FR", "es-AR", "en-US"} << ""
                                            << "es";
        QTest::newRow("ninguno que haya") << QStringList{"de-DE", "fr"} << ""
                                          << "es";
        QTest::newRow("forzado") << QStringList{"es-ES"} << "en"
                                 << "en";
        QTest::newRow("forzado al espanol") << QStringList{"en-US"} << "ES"
                                            << "es";
        // An unknown forced value is ignored rather than taken as Spanish: the system list still
        // decides, here "en-US".
        QTest::newRow("forzado desconocido") << QStringList{"en-US"} << "klingon"
                                             << "en";
    }
    void elegir() {
        QFETCH(QStringList, sistema);
        QFETCH(QString, forzado);
        QFETCH(QString, idioma);
        QCOMPARE(ElegirIdioma(sistema, forzado), idioma);
    }

    void inglesSobreElEspanol() {
        auto& app = *QCoreApplication::instance();
        // Holds only while no earlier test has left another language installed.
        QCOMPARE(IdiomaActual(), QStringLiteral("es"));
        QVERIFY(InstalarIdioma(app, QStringLiteral("en")));
        QCOMPARE(IdiomaActual(), QStringLiteral("en"));
        {
            // Built after the translation is installed, and gone at the end of the block before
            // Spanish returns.
            VentanaInicio v;
            QCOMPARE(v.lblVe->text(), QStringLiteral("Version 3.0"));
            QCOMPARE(v.lblCm->text(), QStringLiteral("A mouse with a single switch"));
            QVERIFY(v.MensajeF10().startsWith("ZVL 3.0: the whole desktop"));
            // The ampersand marks the shortcut key and is part of the text compared.
            QCOMPARE(v.cmdContinuar->text(), QStringLiteral("&Continue"));
        }
        QCOMPARE(ArchivoAyuda(IdiomaActual()), QStringLiteral("zvl_en.html"));
        // Back to Spanish: the source texts, byte for byte.
        QVERIFY(InstalarIdioma(app, QStringLiteral("es")));
        QCOMPARE(IdiomaActual(), QStringLiteral("es"));
        VentanaInicio v;
        QCOMPARE(v.lblVe->text(), QStringLiteral("Versión 3.0"));
        QCOMPARE(ArchivoAyuda(IdiomaActual()), QStringLiteral("zvl.html"));
    }

    // Every text the splash shows is one its translators see.
    void textosDelInicioParaTraducir() {
        VentanaInicio v;
        QStringList paraTraducir;
        // The table holds UTF-8 bytes; accents must be decoded before comparing with the labels.
        for (const char* t : kTextosInicio)
            paraTraducir << QString::fromUtf8(t);
        QString version = v.lblVe->text();
        // "Versión 3.0" becomes "Versión ", trailing blank included, which must match an entry
        // exactly. A number of another length needs another count here.
        version.chop(3); // "3.0"
        for (const QString& mostrado :
             {v.lblLi->text(), v.lblCo->text(), version, v.lblCp->text(), v.lblCm->text(),
              v.lblLi1->text(), v.lblLi2->text(), v.lblLi3->text(), v.lblLi4->text(),
              v.lblLi5->text(), v.MensajeF10()})
            QVERIFY2(paraTraducir.contains(mostrado), qPrintable(mostrado));
    }
};

QTEST_MAIN(TestIdioma)
#include "tst_language.moc"
