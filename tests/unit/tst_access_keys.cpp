// The access keys of every window, in Spanish and in English: within one
// window no two controls the user can see answer the same Alt+letter.
#include "program_fixture.h"
#include "ui/language.h"
#include "ui/splash_window.h"
#include "ui/switch_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

using namespace zvl;

namespace {

// The control a user sees, for the messages: its text, access key and all.
QString Nombre(const QWidget& w, const QString& texto) {
    return QStringLiteral("\"%1\" (%2)")
        .arg(texto, QString::fromLatin1(w.metaObject()->className()));
}

// Every access key of `ventana`, with the controls that answer it. A key
// counts where Qt binds it: a button's text, a group box's title, and a
// label's text only when the label has a buddy (without one Qt binds
// nothing and draws the '&' as it is). Hidden controls answer no key.
QMap<QString, QStringList> TeclasDeAcceso(const QWidget& ventana) {
    QMap<QString, QStringList> teclas;
    auto anotar = [&](const QWidget& w, const QString& texto) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            teclas[tecla.toString()] << Nombre(w, texto);
    };
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        if (w->window() != &ventana || !w->isVisibleTo(&ventana))
            continue;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            anotar(*b, b->text());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            anotar(*g, g->title());
        else if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
            anotar(*l, l->text());
    }
    return teclas;
}

// The keys that more than one control answers, one line each.
QStringList Choques(const QMap<QString, QStringList>& teclas) {
    QStringList choques;
    for (auto it = teclas.cbegin(); it != teclas.cend(); ++it)
        if (it.value().size() > 1)
            choques << it.key() + ": " + it.value().join(", ");
    return choques;
}

qsizetype Controles(const QMap<QString, QStringList>& teclas) {
    qsizetype n = 0;
    for (const QStringList& controles : teclas)
        n += controles.size();
    return n;
}

QByteArray UnPerfil() {
    return prueba::RegistroCrudo("General");
}

} // namespace

class TestTeclasDeAcceso : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { InstalarIdioma(*QCoreApplication::instance(), kIdiomaEspanol); }

    // The collection itself, on a window built by hand: letters in either
    // case are one key; a label without a buddy, a hidden button and "&&"
    // answer none.
    void choquesDeUnaVentanaHecha() {
        QWidget ventana;
        auto* abrir = new QPushButton("&Abrir", &ventana);
        new QCheckBox("&abajo", &ventana);
        auto* nombre = new QLabel("&Nombre:", &ventana);
        nombre->setBuddy(new QLineEdit(&ventana));
        new QLabel("&Nota", &ventana);
        new QPushButton("Tom && Jerry", &ventana);
        auto* oculto = new QPushButton("&Nombre", &ventana);
        oculto->hide();
        auto* grupo = new QGroupBox(" &Grupo ", &ventana);
        new QPushButton("&Guardar", grupo);
        const auto teclas = TeclasDeAcceso(ventana);
        QCOMPARE(teclas.keys(), (QStringList{"Alt+A", "Alt+G", "Alt+N"}));
        QCOMPARE(teclas.value("Alt+N"), QStringList{"\"&Nombre:\" (QLabel)"});
        QCOMPARE(Choques(teclas),
                 (QStringList{"Alt+A: \"&Abrir\" (QPushButton), \"&abajo\" (QCheckBox)",
                              "Alt+G: \" &Grupo \" (QGroupBox), \"&Guardar\" (QPushButton)"}));
        abrir->hide();
        QCOMPARE(Choques(TeclasDeAcceso(ventana)).size(), 1);
    }

    void sinChoques_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("idioma");
        // How many controls with a key each window has at least, so that a
        // window that lost its controls cannot pass for one without clashes.
        QTest::addColumn<int>("minimo");
        const std::pair<const char*, int> ventanas[] = {
            {"principal", 5}, {"opciones", 18}, {"otro switch", 8}, {"inicio", 1}};
        for (const auto& [ventana, minimo] : ventanas)
            for (const char* idioma : {kIdiomaEspanol, kIdiomaIngles})
                QTest::addRow("%s %s", ventana, idioma)
                    << QString::fromLatin1(ventana) << QString::fromLatin1(idioma) << minimo;
    }
    // No exceptions are listed: the only letter the windows' original
    // Spanish texts repeat is the D of "&Desactivar", and of its two buttons
    // the one Esc presses is never shown.
    void sinChoques() {
        QFETCH(QString, ventana);
        QFETCH(QString, idioma);
        QFETCH(int, minimo);
        QVERIFY(InstalarIdioma(*QCoreApplication::instance(), idioma));
        QMap<QString, QStringList> teclas;
        if (ventana == "principal") {
            prueba::Programa p(UnPerfil());
            teclas = TeclasDeAcceso(*p.ventana);
        } else if (ventana == "opciones") {
            prueba::Programa p(UnPerfil());
            bool abierta = false;
            p.conOpciones = [&](VentanaOpciones& o) {
                abierta = true;
                teclas = TeclasDeAcceso(o);
            };
            p.ventana->AbrirOpciones();
            QVERIFY(abierta);
        } else if (ventana == "otro switch") {
            AjustesExtra extras;
            prueba::FuenteGrabadora fuente;
            VentanaSwitch v({LeerAjustesFuente(extras, "General"), "General", fuente, {}}, nullptr);
            teclas = TeclasDeAcceso(v);
        } else {
            VentanaInicio v([](QWidget*, const QString&) {});
            teclas = TeclasDeAcceso(v);
        }
        QVERIFY2(Controles(teclas) >= minimo, qPrintable(QStringList(teclas.keys()).join(' ')));
        const QStringList choques = Choques(teclas);
        QVERIFY2(choques.isEmpty(),
                 qPrintable(QStringLiteral("%1, %2: %3").arg(ventana, idioma, choques.join("; "))));
    }
};

QTEST_MAIN(TestTeclasDeAcceso)
#include "tst_access_keys.moc"
