/*
 * Checks how AjustesExtra reads, holds and rewrites the settings of zvl.ini, both per profile and
 * for the whole program. A typical test puts known bytes into a temporary folder of its own, loads
 * them with Leer, changes values in memory, saves with Escribir, and then judges the result twice:
 * by parsing the written text with QSettings alone, and by loading it into fresh settings. The
 * rest feed it damaged, unreadable or absent files, a write that fails and a writer killed
 * halfway, and check both the error text and what is left on disk. Nearly all use small key tables
 * made here, so that the defaults are known.
 */
#include "file_size_limit.h"
#include "profile_fakes.h"
#include "profiles/extra_settings.h"
#include "profiles/profile.h"
#include "unprivileged.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace zvl;
using prueba::EscribirArchivo;
using prueba::LeerArchivo;

namespace {
// A program folder that may hold zvl.ini.
struct Carpeta {
    // Owns the folder: it goes, with what is in it, when the Carpeta goes out of scope, so each
    // test starts with an empty one.
    QTemporaryDir dir;
    QString Ruta() const { return RutaAjustesExtra(dir.path()); }
    // Must match the name Leer gives its copy of a damaged file; archivoDanado finds the copy by
    // this path.
    QString Respaldo() const { return Ruta() + QStringLiteral(".bak"); }
    // Hidden entries count too, so a temporary file left behind by a write shows up in the exact
    // lists the tests compare with.
    QStringList Archivos() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// One default is text and the other an int on purpose. A value read from the file arrives as text,
// so "500" from the file and the default 500 can be told apart by type.
std::vector<ClaveExtra> ClavesDePerfilDePrueba() {
    return {{"Fuente", QStringLiteral("Arial")}, {"Tiempo", 500}};
}

// Idioma is missing from the profile table, and Fuente and Tiempo from this one, so a lookup in
// the wrong table gives an invalid QVariant instead of a plausible default.
std::vector<ClaveExtra> ClavesDeProgramaDePrueba() {
    return {{"Idioma", QStringLiteral("es")}};
}

// Nothing is stored yet: until a Leer or a Poner call, lookups give the defaults of the two
// tables.
AjustesExtra AjustesDePrueba() {
    return AjustesExtra(ClavesDePerfilDePrueba(), ClavesDeProgramaDePrueba());
}

// Every key of INI text as QSettings itself reads it: the judge of what a
// written file says. QSettings caches what it parsed by path, so the text
// always gets a path of its own.
QVariantMap Crudo(const QByteArray& datos) {
    // Declared before the QSettings object, so it is destroyed after it and the file's folder
    // outlasts its reader.
    const QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("crudo.ini"));
    EscribirArchivo(ruta, datos);
    const QSettings ini(ruta, QSettings::IniFormat);
    QVariantMap claves;
    // Keys come with their group in front: "Suelta" under [General] stays "Suelta", "Fuente" under
    // [%General] is "General/Fuente", and "sub\Hondo" under [Ana] is "Ana/sub/Hondo". The map
    // sorts them, so the order of the groups in the file plays no part in a comparison.
    for (const QString& clave : ini.allKeys())
        claves[clave] = ini.value(clave);
    return claves;
}

// Reads `ruta` into fresh test settings, failing the test on an error.
AjustesExtra LeerBien(const QString& ruta) {
    // Starts from empty settings, so what the caller finds in the result came from the file or the
    // default tables.
    AjustesExtra ajustes = AjustesDePrueba();
    QString error;
    const bool bien = ajustes.Leer(ruta, error);
    // The warning is what fails the test, through the failOnWarning set in init(); the settings
    // are returned all the same. An error text beside a successful return counts as a failure too.
    if (!bien || !error.isEmpty())
        qWarning("unexpected read error: %s", qPrintable(error));
    return ajustes;
}

// Succeeds only if Escribir returns true and leaves the error empty. The warning puts the reason
// in the log, and the returned value lets the caller stop at its QVERIFY.
bool EscribirBien(const AjustesExtra& ajustes, const QString& ruta) {
    QString error;
    const bool bien = ajustes.Escribir(ruta, error);
    if (!bien || !error.isEmpty())
        qWarning("unexpected write error: %s", qPrintable(error));
    return bien && error.isEmpty();
}

// A file with keys this program does not know, beside known ones.
const QByteArray kConDesconocidas = "[General]\n"
                                    "Suelta=1\n"
                                    "[%General]\n"
                                    "Fuente=Courier\n"
                                    "Futura=x\n"
                                    "[Ana]\n"
                                    "Fuente=Arial\n"
                                    "Lista=a, b\n"
                                    "Citado=\"1, 2\"\n"
                                    "Escapes=\"\\\"hola\\\" \\\\ ; # =\"\n"
                                    "Bytes=@ByteArray(\\x1\\x2)\n"
                                    "Acentos=\xc3\xb1\x61nd\xc3\xba\n"
                                    "sub\\Hondo=3\n"
                                    "[Otro%20Grupo]\n"
                                    "Clave=valor\n"
                                    "[Programa]\n"
                                    "Futura=y\n";
} // namespace

// Qt Test runs the slots one by one and calls init() before each data row. A slot whose name ends
// in _data fills the rows of the slot it is named after, and the column names there must match the
// QFETCH names.
class TestAjustesExtra : public QObject {
    Q_OBJECT
  private slots:
    // Neither this module nor QSettings has anything to warn about here.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // escrito is the name the value is stored under, leido the name it is looked up by after
    // rereading, clave the full key QSettings sees, and seccion the header line the file must
    // begin with.
    void idaYVuelta_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("leido");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QByteArray>("seccion");
        // A group called "General" is QSettings' name for the keys outside
        // any group; a profile of that name must not land there.
        QTest::newRow("General") << "General"
                                 << "General"
                                 << "General/Fuente" << QByteArray("[%General]\n");
        // QSettings writes a letter outside ASCII in a group name as the hexadecimal of its code
        // point: é is U+00E9 and becomes %E9, and the inner blank becomes %20.
        QTest::newRow("acentos y blanco interior")
            << QStringLiteral("José Ñúñez") << QStringLiteral("José Ñúñez")
            << QStringLiteral("José Ñúñez/Fuente") << QByteArray("[Jos%E9%20%D1%FA%F1ez]\n");
        // Only the inner blank may reach the file, as %20. The blanks around the name are dropped,
        // so the plain name finds the value again.
        QTest::newRow("relleno a 20 con blancos delante")
            << AjustarA20(QStringLiteral("  Ana María")) << QStringLiteral("Ana María")
            << QStringLiteral("Ana María/Fuente") << QByteArray("[Ana%20Mar%EDa]\n");
        // QSettings writes a group "general" in any case as "[%General]"
        // (found by the fuzzer: such a profile lost its settings).
        QTest::newRow("general") << "general"
                                 << "general"
                                 << "General/Fuente" << QByteArray("[%General]\n");
        // The leading blank is dropped, and all spellings of "general" share one group, which
        // QSettings lists as "General".
        QTest::newRow("GENERAL") << " GENERAL"
                                 << "GENERAL"
                                 << "General/Fuente" << QByteArray("[%General]\n");
        // QSettings takes '/' as the separator of groups, so "a/b" would turn into group "a" with
        // a key "b/Fuente". The slash is stored as U+2215, written %U2215, while callers go on
        // using "a/b".
        QTest::newRow("barra en el nombre")
            << "a/b"
            << "a/b" << QStringLiteral("a\u2215b/Fuente") << QByteArray("[a%U2215b]\n");
    }
    void idaYVuelta() {
        QFETCH(QString, escrito);
        QFETCH(QString, leido);
        QFETCH(QString, clave);
        QFETCH(QByteArray, seccion);
        Carpeta c;
        // The ñ shows that values are written as plain UTF-8, unlike group names, which are
        // escaped.
        const QString valor = QStringLiteral("Letra ñ");
        AjustesExtra a = AjustesDePrueba();
        a.PonerValor(escrito, QStringLiteral("Fuente"), valor);
        QVERIFY(EscribirBien(a, c.Ruta()));

        const QByteArray texto = LeerArchivo(c.Ruta());
        // The header has to be the very first bytes, so nothing is written ahead of the single
        // group.
        QVERIFY2(texto.startsWith(seccion), texto.constData());
        QVERIFY(texto.contains("Fuente=" + valor.toUtf8() + "\n"));
        // An exact match of the whole map: just the value that was set is stored, and no default
        // of another key slips into the file.
        QCOMPARE(Crudo(texto), (QVariantMap{{clave, valor}}));
        QCOMPARE(LeerBien(c.Ruta()).Valor(leido, QStringLiteral("Fuente")), QVariant(valor));
    }

    void programaAparte() {
        Carpeta c;
        AjustesExtra a = AjustesDePrueba();
        a.PonerValorPrograma(QStringLiteral("Idioma"), QStringLiteral("eu"));
        // Idioma is not in the profile table, yet a value set for a profile is kept and read back.
        // The same key name in the program's group stays separate.
        a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Idioma"), QStringLiteral("fr"));
        QVERIFY(EscribirBien(a, c.Ruta()));
        QCOMPARE(Crudo(LeerArchivo(c.Ruta())),
                 (QVariantMap{{"Programa/Idioma", "eu"}, {"Ana/Idioma", "fr"}}));
        const AjustesExtra b = LeerBien(c.Ruta());
        QCOMPARE(b.ValorPrograma(QStringLiteral("Idioma")), QVariant(QStringLiteral("eu")));
        QCOMPARE(b.Valor(QStringLiteral("Ana"), QStringLiteral("Idioma")),
                 QVariant(QStringLiteral("fr")));
    }

    // A profile named like the program's group keeps its own settings, and
    // deleting it leaves the program's alone.
    void perfilLlamadoPrograma() {
        Carpeta c;
        AjustesExtra a = AjustesDePrueba();
        a.PonerValorPrograma(QStringLiteral("Idioma"), QStringLiteral("eu"));
        // The trailing blanks tell the group on disk apart in no way a caller can see: after
        // rereading, the value is found under plain "Programa", and the program's own "eu" is
        // still there beside it.
        a.PonerValor(QStringLiteral("Programa  "), QStringLiteral("Idioma"), QStringLiteral("fr"));
        QVERIFY(EscribirBien(a, c.Ruta()));
        AjustesExtra b = LeerBien(c.Ruta());
        QCOMPARE(b.ValorPrograma(QStringLiteral("Idioma")), QVariant(QStringLiteral("eu")));
        QCOMPARE(b.Valor(QStringLiteral("Programa"), QStringLiteral("Idioma")),
                 QVariant(QStringLiteral("fr")));
        // Deletes in memory only; the check that follows is on the same object, without another
        // write.
        b.EliminarPerfil(QStringLiteral("Programa"));
        QCOMPARE(b.ValorPrograma(QStringLiteral("Idioma")), QVariant(QStringLiteral("eu")));
    }

    void desconocidasSeConservan_data() {
        QTest::addColumn<bool>("cambiar");
        // Without a change the file is still rewritten, so this row shows that loading and saving
        // alone lose nothing.
        QTest::newRow("sin cambios") << false;
        QTest::newRow("con un cambio") << true;
    }
    void desconocidasSeConservan() {
        QFETCH(bool, cambiar);
        Carpeta c;
        EscribirArchivo(c.Ruta(), kConDesconocidas);
        // Expected values come from the same parser that judges the output, so lists, escapes and
        // byte arrays are compared by meaning and not by spelling.
        QVariantMap esperado = Crudo(kConDesconocidas);
        // Guards the test itself: if the parser missed the ungrouped key or the nested one, both
        // sides of the comparison would lack it and the test would pass for nothing.
        QVERIFY(esperado.contains("Suelta") && esperado.contains("Ana/sub/Hondo"));
        AjustesExtra a = LeerBien(c.Ruta());
        if (cambiar) {
            a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Fuente"),
                         QStringLiteral("Verdana"));
            esperado["Ana/Fuente"] = QStringLiteral("Verdana");
        }
        QVERIFY(EscribirBien(a, c.Ruta()));
        QCOMPARE(Crudo(LeerArchivo(c.Ruta())), esperado);
    }

    // quitada is the one key that must disappear; where it is empty, nothing may. seccion is the
    // header that must not be in the rewritten file.
    void eliminarPerfil_data() {
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("quitada");
        QTest::addColumn<QByteArray>("seccion");
        QTest::newRow("Ana") << "Ana"
                             << "Ana/Fuente" << QByteArray("[Ana]");
        QTest::newRow("relleno con acento")
            << AjustarA20(QStringLiteral("Ana María")) << QStringLiteral("Ana María/Fuente")
            << QByteArray("[Ana%20Mar%EDa]");
        // "a" is also the start of the group stored for "a/b", and differs from "Ana" by more than
        // case. Only the group that matches in full may go.
        QTest::newRow("prefijo de otro") << "a"
                                         << "a/Fuente" << QByteArray("[a]");
        QTest::newRow("con barra")
            << "a/b" << QStringLiteral("a\u2215b/Fuente") << QByteArray("[a%U2215b]");
        QTest::newRow("General") << "General"
                                 << "General/Fuente" << QByteArray("[%General]");
        // Deleting a profile that has no group changes nothing, and the write still succeeds.
        QTest::newRow("inexistente") << "Zoe" << QString() << QByteArray("[Zoe]");
    }
    void eliminarPerfil() {
        QFETCH(QString, perfil);
        QFETCH(QString, quitada);
        QFETCH(QByteArray, seccion);
        // Every group has the same key with a different number, so a value that ends up in the
        // wrong group is noticed.
        const QByteArray original = "[General]\nSuelta=0\n[%General]\nFuente=1\n"
                                    "[Ana]\nFuente=2\n[Ana%20Mar%EDa]\nFuente=3\n"
                                    "[a]\nFuente=4\n[a%U2215b]\nFuente=5\n"
                                    "[Programa]\nFuente=6\n";
        Carpeta c;
        EscribirArchivo(c.Ruta(), original);
        AjustesExtra a = LeerBien(c.Ruta());
        a.EliminarPerfil(perfil);
        QVERIFY(EscribirBien(a, c.Ruta()));

        QVariantMap esperado = Crudo(original);
        // Makes sure the parser sees all seven keys as distinct before one is taken away.
        QCOMPARE(esperado.size(), 7);
        esperado.remove(quitada);
        const QByteArray texto = LeerArchivo(c.Ruta());
        QCOMPARE(Crudo(texto), esperado);
        // The map lists keys only, so a header left behind with nothing under it would go
        // unnoticed there; the raw text is searched for it.
        QVERIFY(!texto.contains(seccion + "\n"));
    }

    void crearPerfil() {
        Carpeta c;
        // Beto already has a group with a changed value and an unknown key, as if left by an
        // earlier profile of that name.
        EscribirArchivo(c.Ruta(), "[Beto]\nFuente=Courier\nVieja=1\n[Ana]\nFuente=Courier\n");
        AjustesExtra a = LeerBien(c.Ruta());
        // Creating over an existing group starts it afresh: Vieja disappears and Fuente goes from
        // Courier to the default Arial.
        a.CrearPerfil(QStringLiteral("Beto"));
        a.CrearPerfil(QStringLiteral("Ceci"));
        QVERIFY(EscribirBien(a, c.Ruta()));
        // A new profile gets its defaults written out, not just implied, so Tiempo appears as the
        // text "500". Ana was not created here and keeps Courier.
        QCOMPARE(Crudo(LeerArchivo(c.Ruta())), (QVariantMap{{"Ana/Fuente", "Courier"},
                                                            {"Beto/Fuente", "Arial"},
                                                            {"Beto/Tiempo", "500"},
                                                            {"Ceci/Fuente", "Arial"},
                                                            {"Ceci/Tiempo", "500"}}));
    }

    void crearPerfilConLasClavesDelPrograma() {
        Carpeta c;
        // The default constructor is used here instead of the test tables, so the keys must be
        // those ClavesDePerfil() gives.
        AjustesExtra a;
        a.CrearPerfil(QStringLiteral("Beto"));
        QVERIFY(EscribirBien(a, c.Ruta()));
        QVariantMap esperado;
        for (const ClaveExtra& clave : ClavesDePerfil())
            esperado[QStringLiteral("Beto/") + QLatin1String(clave.nombre)] = clave.defecto;
        const QVariantMap escrito = Crudo(LeerArchivo(c.Ruta()));
        // Only the keys are compared, since the file gives values back as text whatever the type
        // of the default. Both maps are sorted, so the lists line up.
        QCOMPARE(escrito.keys(), esperado.keys());
    }

    void valorODefecto_data() {
        QTest::addColumn<QByteArray>("archivo");
        QTest::addColumn<QString>("perfil"); // empty: the Programa group
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QVariant>("esperado");
        // Both groups exist but each lacks one known key, which separates a missing key from a
        // missing group.
        const QByteArray ana = "[Ana]\nTiempo=7\n[Programa]\nOtra=1\n";
        QTest::newRow("perfil sin la clave") << ana << "Ana"
                                             << "Fuente" << QVariant("Arial");
        // A stored value keeps the type QSettings gives it: the text "7", not the int 7.
        QTest::newRow("perfil con la clave") << ana << "Ana"
                                             << "Tiempo" << QVariant("7");
        // With no group at all the answer is the table's own default, still an int.
        QTest::newRow("perfil sin grupo") << ana << "Beto"
                                          << "Tiempo" << QVariant(500);
        QTest::newRow("archivo vacio") << QByteArray() << "Ana"
                                       << "Tiempo" << QVariant(500);
        // A key that is neither stored nor in the table gives an invalid QVariant, not an error.
        QTest::newRow("fuera de la tabla") << ana << "Ana"
                                           << "Nada" << QVariant();
        QTest::newRow("programa sin la clave") << ana << ""
                                               << "Idioma" << QVariant("es");
        QTest::newRow("programa con la clave") << QByteArray("[Programa]\nIdioma=eu\n") << ""
                                               << "Idioma" << QVariant("eu");
        // Each table serves its own kind of lookup: a profile key asked of the program has no
        // default to fall back on, and the next row checks the reverse.
        QTest::newRow("clave de perfil en Programa") << ana << ""
                                                     << "Fuente" << QVariant();
        QTest::newRow("clave de Programa en perfil") << QByteArray("[Ana]\nTiempo=7\n") << "Ana"
                                                     << "Idioma" << QVariant();
    }
    void valorODefecto() {
        QFETCH(QByteArray, archivo);
        QFETCH(QString, perfil);
        QFETCH(QString, clave);
        QFETCH(QVariant, esperado);
        Carpeta c;
        EscribirArchivo(c.Ruta(), archivo);
        const AjustesExtra a = LeerBien(c.Ruta());
        // An empty name is just this test's mark for the program's group and is not passed on as a
        // profile.
        const QVariant valor = perfil.isEmpty() ? a.ValorPrograma(clave) : a.Valor(perfil, clave);
        QCOMPARE(valor, esperado);
    }

    void archivoAusente() {
        Carpeta c;
        AjustesExtra a = AjustesDePrueba();
        // Set before reading so that the read has something to discard: afterwards Fuente must be
        // Arial again, not Courier.
        a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Fuente"), QStringLiteral("Courier"));
        QString error;
        // A file that does not exist is a normal first start: success, no error text, defaults in
        // force.
        QVERIFY(a.Leer(c.Ruta(), error));
        QCOMPARE(error, QString());
        QCOMPARE(a.Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")), QVariant("Arial"));
        QCOMPARE(a.ValorPrograma(QStringLiteral("Idioma")), QVariant("es"));
        // Reading must not create the file; only the write further down does.
        QCOMPARE(c.Archivos(), QStringList());

        a.PonerValorPrograma(QStringLiteral("Idioma"), QStringLiteral("eu"));
        QVERIFY(EscribirBien(a, c.Ruta()));
        QCOMPARE(c.Archivos(), QStringList{"zvl.ini"});
    }

    // motivo is a fragment of the error message that tells this kind of damage from the others.
    void archivoDanado_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("motivo");
        // QSettings reports these as FormatError: a section header whose
        // line has no ']'.
        QTest::newRow("seccion sin cierre")
            << QByteArray("[Ana]\nFuente=Courier\n[Beto\nFuente=Verdana\n") << "']'";
        QTest::newRow("corchete al final") << QByteArray("[Ana]\nFuente=Courier\n[") << "']'";
        QTest::newRow("sin cierre con CRLF") << QByteArray("[Ana\r\nFuente=Courier\r\n") << "']'";
        // A ']' on the following line does not close the header.
        QTest::newRow("cierre en otra linea") << QByteArray("[Ana\n]\nFuente=Courier\n") << "']'";
        // QSettings takes these without a word.
        QTest::newRow("Latin-1") << QByteArray("[Ana]\nFuente=Espa\xf1"
                                               "a\n")
                                 << "UTF-8";
        // The byte C3 opens a two-byte sequence, and the file ends before the second byte.
        QTest::newRow("UTF-8 cortado") << QByteArray("[Ana]\nFuente=Espa\xc3") << "UTF-8";
        // The length is given because the text holds a NUL: without it the QByteArray would end
        // after "Cour". The count is 6 for the header line, 7 for "Fuente=", 8 for the value with
        // its NUL and 1 for the line end, 22 in all.
        QTest::newRow("byte nulo") << QByteArray("[Ana]\nFuente=Cour\0ier\n", 22) << "nulos";
        // The escape \0 gives a NUL too; inside a list it was rewritten as
        // text that read back as another kind of list (found by the fuzzer).
        QTest::newRow("nulo escapado en lista")
            << QByteArray("[Ana]\nFuente=Cour\\0ier, Arial\n") << "nulos";
        QTest::newRow("nulo escapado") << QByteArray("[Ana]\nFuente=Cour\\0ier\n") << "nulos";
        // QSettings lists these keys but gives no value for them: rewritten,
        // they became @Invalid() and then hid the key's default (found by
        // the fuzzer).
        QTest::newRow("seccion vacia")
            << QByteArray("[]\nFuente=Courier\n[Ana]\nTiempo=1\n") << "no se pueden leer";
        QTest::newRow("clave vacia")
            << QByteArray("[Ana]\nFuente=Courier\n=Verdana\n") << "no se pueden leer";
        // A key with an empty part came back as another key: "/Idioma" of
        // the group "Programa" as the program's language (found by the
        // fuzzer).
        QTest::newRow("parte vacia en la clave")
            << QByteArray("[Programa]\n/Idioma=en\n") << "no se pueden leer";
        // A group "general" in another case than "General": rewritten, it
        // came back as "General" (found by the fuzzer).
        QTest::newRow("seccion general en minusculas")
            << QByteArray("[%general]\nFuente=Courier\n") << "no se pueden leer";
        // A list with a part starting with '@' came back as another kind of
        // list (found by the fuzzer).
        QTest::newRow("lista con arroba")
            << QByteArray("[Ana]\nTiempo=@Var,,,,\n") << "no se pueden leer";
    }
    void archivoDanado() {
        QFETCH(QByteArray, datos);
        QFETCH(QString, motivo);
        Carpeta c;
        EscribirArchivo(c.Ruta(), datos);
        // An older copy is already in place, so the test also shows that the new damaged file
        // replaces it.
        EscribirArchivo(c.Respaldo(), "[Viejo]\nk=1\n");
        AjustesExtra a = AjustesDePrueba();
        // Must not survive the failed read: the later check expects the default 500, not 9.
        a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Tiempo"), 9);
        QString error;
        QVERIFY(!a.Leer(c.Ruta(), error));

        QVERIFY2(error.contains(c.Ruta() + QStringLiteral(" está dañado")), qPrintable(error));
        QVERIFY(error.contains(motivo));
        QVERIFY(error.contains(QStringLiteral("Se guardó una copia en ") + c.Respaldo()));
        QVERIFY(error.contains(QStringLiteral("valores por defecto")));
        // Courier can be read in several of these files, yet none of it is used: damage anywhere
        // drops the whole file in favour of the defaults.
        QCOMPARE(a.Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")), QVariant("Arial"));
        QCOMPARE(a.Valor(QStringLiteral("Ana"), QStringLiteral("Tiempo")), QVariant(500));
        QCOMPARE(LeerArchivo(c.Respaldo()), datos);
        // Reading copies the damaged file and leaves the original byte for byte as it was.
        QCOMPARE(LeerArchivo(c.Ruta()), datos);
        QCOMPARE(c.Archivos(), (QStringList{"zvl.ini", "zvl.ini.bak"}));

        // The exit rewrite then replaces the damaged file by the defaults
        // (no key is stored); the copy stays.
        QVERIFY(EscribirBien(a, c.Ruta()));
        QCOMPARE(LeerArchivo(c.Ruta()), QByteArray());
        QCOMPARE(LeerArchivo(c.Respaldo()), datos);
    }

    void danadoSinCopia() {
        Carpeta c;
        const QByteArray datos = "[Ana\nFuente=Courier\n";
        EscribirArchivo(c.Ruta(), datos);
        // A folder that is not empty sits where the copy should go, and a file cannot be renamed
        // over it.
        QVERIFY(QDir(c.dir.path()).mkpath(QStringLiteral("zvl.ini.bak/lleno")));
        AjustesExtra a = AjustesDePrueba();
        QString error;
        QVERIFY(!a.Leer(c.Ruta(), error));
        // The message must admit that there is no copy, since the person would otherwise look for
        // one.
        QVERIFY2(error.contains(QStringLiteral("No se pudo guardar una copia en ") + c.Respaldo()),
                 qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("valores por defecto")));
        QCOMPARE(a.Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")), QVariant("Arial"));
        // With no copy made, the damaged file is the only trace of the settings and must be intact
        // after the read.
        QCOMPARE(LeerArchivo(c.Ruta()), datos);
    }

    void noSePuedeLeer() {
        Carpeta c;
        // A folder by the file's name exists but cannot be read as a file, which is a different
        // failure from damaged contents.
        QVERIFY(QDir(c.dir.path()).mkdir(QStringLiteral("zvl.ini")));
        AjustesExtra a = AjustesDePrueba();
        QString error;
        QVERIFY(!a.Leer(c.Ruta(), error));
        QVERIFY2(error.contains(c.Ruta()), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("valores por defecto")));
        QCOMPARE(a.ValorPrograma(QStringLiteral("Idioma")), QVariant("es"));
        // No copy is made, as there were no contents to keep.
        QVERIFY(!QFileInfo::exists(c.Respaldo()));
    }

    void escrituraFallidaDejaLoViejo() {
        Carpeta c;
        const QByteArray viejo = "[Ana]\nFuente=Courier\n";
        EscribirArchivo(c.Ruta(), viejo);
        AjustesExtra a = LeerBien(c.Ruta());
        a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Fuente"), QStringLiteral("Verdana"));
        QString error;
        {
            // The new text, a 6-byte header line and a 15-byte "Fuente=Verdana" line, takes 21
            // bytes and cannot fit in 8. The inner block ends the limit's life before the checks
            // below.
            const prueba::LimiteDeTamano lleno(8); // a full disk, in effect
            QVERIFY(!a.Escribir(c.Ruta(), error));
        }
        QVERIFY2(error.contains(c.Ruta()), qPrintable(error));
        QCOMPARE(LeerArchivo(c.Ruta()), viejo);
        // Whatever the failed write had begun must be cleared away as well, leaving the old file
        // alone in the folder.
        QCOMPARE(
            QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"zvl.ini"});
    }

    // forma picks how zvl.ini is made unreadable; razon is the wording the error must use for it.
    void ilegibleQuedaComoEsta_data() {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("razon");
        QTest::newRow("enlace en bucle") << "bucle"
                                         << "demasiados enlaces simbólicos";
        QTest::newRow("carpeta") << "carpeta"
                                 << "es una carpeta";
        QTest::newRow("de otro usuario, privado") << "ajeno"
                                                  << "permiso denegado";
    }
    void ilegibleQuedaComoEsta() {
        // zvl.ini that cannot be read is never replaced by the defaults the
        // program used instead: the person's switch and settings are there.
        QFETCH(QString, forma);
        QFETCH(QString, razon);
        Carpeta c;
        const QByteArray suyo = "[Ana]\nFuente=Courier\n";
        // The link's target is its own name, taken relative to its folder, so it points to itself
        // and following it has no end.
        if (forma == "bucle")
            QVERIFY(QFile::link(QStringLiteral("zvl.ini"), c.Ruta()));
        else if (forma == "carpeta")
            QVERIFY(QDir(c.dir.path()).mkdir(QStringLiteral("zvl.ini")));
        else
            EscribirArchivo(c.Ruta(), suyo);
        // Goes through a whole session: a read, a change, a write. It returns whether the read
        // worked and leaves the outcome of the write in escrito, for use both in this process and
        // inside SinPrivilegios.
        auto usar = [&](QString& error, bool& escrito) {
            AjustesExtra a = AjustesDePrueba();
            const bool leido = a.Leer(c.Ruta(), error);
            a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Fuente"),
                         QStringLiteral("Verdana"));
            QString fallo;
            // After an unreadable file, Escribir reports success with no error, while Bloqueado()
            // tells that saving is held back. The checks on zvl.ini itself show that nothing was
            // written over it.
            escrito = a.Escribir(c.Ruta(), fallo) && fallo.isEmpty() && a.Bloqueado();
            return leido;
        };
        QString error;
        bool escrito = false;
        if (forma == "ajeno") {
            QVERIFY(prueba::HacerIlegible(c.Ruta()));
            QVERIFY(prueba::AbrirCarpeta(c.dir.path()));
            const QString informe = c.dir.filePath(QStringLiteral("informe.txt"));
            // The answer is a single number, 0 when the read failed and the write was held back,
            // so the error text travels through informe.txt instead of a captured variable.
            QCOMPARE(prueba::SinPrivilegios([&] {
                         QString e;
                         bool w = false;
                         const bool leido = usar(e, w);
                         EscribirArchivo(informe, e.toUtf8());
                         return !leido && w ? 0 : 1;
                     }),
                     0);
            error = QString::fromUtf8(LeerArchivo(informe));
            QCOMPARE(LeerArchivo(c.Ruta()), suyo);
        } else {
            QVERIFY(!usar(error, escrito));
            QVERIFY(escrito);
        }
        // Besides the path and the reason, the message has to say that changes will not be saved,
        // because the later write gives no error of its own.
        QVERIFY2(error.contains(c.Ruta()) && error.contains(razon) &&
                     error.contains(QStringLiteral("no se guardarán")),
                 qPrintable(error));
        // The link must still be there and still point to itself; a rewrite by rename would have
        // put a plain file in its place.
        if (forma == "bucle")
            QCOMPARE(QFileInfo(c.Ruta()).symLinkTarget(), c.Ruta());
        if (forma == "carpeta")
            QVERIFY(QFileInfo(c.Ruta()).isDir());
    }

    void sinCarpetaTemporal() {
        // A full or missing temporary folder at start must not make zvl.ini
        // unreadable: a key-switch user would be left on the serial default.
        Carpeta c;
        EscribirArchivo(c.Ruta(), "[Ana]\nFuente=Courier\n");
        // Both variables belong to the whole process, so their values are kept to be put back for
        // the tests that follow.
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", c.dir.filePath(QStringLiteral("no-existe")).toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
        AjustesExtra a = AjustesDePrueba();
        QString error;
        const bool leido = a.Leer(c.Ruta(), error);
        a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Tiempo"), 700);
        QString fallo;
        const bool escrito = a.Escribir(c.Ruta(), fallo);
        // Put back before any check, because a failing QVERIFY returns from the function at once
        // and would leave the altered environment to the later tests.
        qputenv("TMPDIR", tmpdir);
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", runtime);
        // qgetenv gives an empty array for a variable that is not set, so an empty one is removed
        // again instead of being left defined.
        if (tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        QVERIFY2(leido, qPrintable(error));
        QCOMPARE(a.Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")), QVariant("Courier"));
        QVERIFY2(escrito, qPrintable(fallo));
        QCOMPARE(Crudo(LeerArchivo(c.Ruta())).value(QStringLiteral("Ana/Tiempo")), QVariant("700"));
        // The save must not leave working files beside zvl.ini either.
        QCOMPARE(c.Archivos(), QStringList{QStringLiteral("zvl.ini")});
    }

    void relecturaDeUnCambioDelMismoTamano() {
        // Same size, same modification time: QSettings, asked for the same
        // path again, would answer from what it parsed the first time.
        Carpeta c;
        EscribirArchivo(c.Ruta(), "[Ana]\nFuente=Uno\n");
        // Taken before the first read, to be stamped on the changed file later.
        const QDateTime hora = QFileInfo(c.Ruta()).lastModified();
        QCOMPARE(LeerBien(c.Ruta()).Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")),
                 QVariant("Uno"));
        // "Uno" and "Dos" have the same length, so the size of the file gives no hint of the
        // change.
        EscribirArchivo(c.Ruta(), "[Ana]\nFuente=Dos\n");
        QFile archivo(c.Ruta());
        // setFileTime needs an open file, and ReadWrite opens it without emptying it.
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        QVERIFY(archivo.setFileTime(hora, QFileDevice::FileModificationTime));
        archivo.close();
        QCOMPARE(LeerBien(c.Ruta()).Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")),
                 QVariant("Dos"));
    }

    void muerteEnCadaPaso() {
        // The writer is killed before each step of the rewrite in turn; the
        // file is then either the old one or the new one, whole.
        const QByteArray viejo = "[Ana]\nFuente=Courier\n[Programa]\nIdioma=eu\nFutura=x\n";
        QByteArray nuevo;
        int pasos = 0;
        {
            // A trial run with nobody killed: it counts the steps and keeps the bytes of a
            // finished rewrite as the reference for the rounds below.
            Carpeta c;
            EscribirArchivo(c.Ruta(), viejo);
            AjustesExtra a = LeerBien(c.Ruta());
            Cambiar(a);
            QString error;
            QVERIFY(a.Escribir(c.Ruta(), error, [&](const char*) { ++pasos; }));
            nuevo = LeerArchivo(c.Ruta());
        }
        QVERIFY(nuevo != viejo);
        // Guards the loop: if the callback were hardly called, the rounds would prove little.
        QVERIFY(pasos >= 5);
        // Goes one past the last step on purpose. With 5 steps, rounds 0 to 4 die before steps 0
        // to 4, and round 5 matches no step, so the write ends normally.
        for (int muerte = 0; muerte <= pasos; ++muerte) {
            Carpeta c;
            EscribirArchivo(c.Ruta(), viejo);
            // The child works on the same folder as the parent, and its settings live only in its
            // own memory; the parent judges by the file alone.
            const pid_t pid = fork();
            if (pid == 0) {
                AjustesExtra a = AjustesDePrueba();
                QString error;
                a.Leer(c.Ruta(), error);
                Cambiar(a);
                int paso = 0;
                a.Escribir(c.Ruta(), error, [&](const char*) {
                    // _exit ends the process on the spot, with no destructors run, as a kill
                    // would. The child's copy of the Carpeta therefore does not delete the folder
                    // the parent is about to inspect.
                    if (paso++ == muerte)
                        _exit(3);
                });
                // Also _exit and not a return: the child must neither remove the folder nor go on
                // to run the remaining tests.
                _exit(0);
            }
            int estado = 0;
            // The file is looked at only once the child has ended, so no write is still going on.
            QCOMPARE(waitpid(pid, &estado, 0), pid);
            const QString cual = QString::number(muerte);
            const QByteArray datos = LeerArchivo(c.Ruta());
            QVERIFY2(datos == viejo || datos == nuevo, qPrintable(cual));
            AjustesExtra leido = AjustesDePrueba();
            QString error;
            QVERIFY2(leido.Leer(c.Ruta(), error), qPrintable(cual + error));
            // A kill late in the sequence may come after the new file is in place, so the contents
            // decide which values to expect, not the step number.
            const bool esNuevo = muerte == pasos || datos == nuevo;
            QCOMPARE(leido.Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")),
                     QVariant(esNuevo ? "Verdana" : "Courier"));
            QCOMPARE(leido.ValorPrograma(QStringLiteral("Idioma")),
                     QVariant(esNuevo ? "fr" : "eu"));
            // Futura is in no table and is the same in both versions, so it must be there
            // whichever file is found.
            QCOMPARE(leido.ValorPrograma(QStringLiteral("Futura")), QVariant("x"));
            // The new file stores Beto's defaults, which come back as text; the old one has no
            // such group, and the table's int is returned.
            QCOMPARE(leido.Valor(QStringLiteral("Beto"), QStringLiteral("Tiempo")),
                     esNuevo ? QVariant("500") : QVariant(500));
            // The round with no kill must give exactly the bytes of the trial run.
            if (muerte == pasos)
                QCOMPARE(datos, nuevo);
        }
    }

  private:
    // Used by the trial run and by each child so that both write the same bytes. It touches a
    // profile key, a program key and a new group, so a mix of old and new would show in more than
    // one place.
    static void Cambiar(AjustesExtra& a) {
        a.PonerValor(QStringLiteral("Ana"), QStringLiteral("Fuente"), QStringLiteral("Verdana"));
        a.PonerValorPrograma(QStringLiteral("Idioma"), QStringLiteral("fr"));
        a.CrearPerfil(QStringLiteral("Beto"));
    }
};

// Needs no display: the main it makes uses a QCoreApplication, which is enough for files and
// settings.
QTEST_GUILESS_MAIN(TestAjustesExtra)
#include "tst_extra_settings.moc"
