/*
 * Checks how the program picks the folder it works in: beside the executable when that folder can
 * serve, otherwise the user's data folder, filled from a list of installed folders. The tests lay
 * out small trees in temporary directories, call ElegirCarpetaPrograma as a start would, then look
 * at the returned path and the files on disk. Some call it twice with a file changed in between,
 * because a later start must keep what the person has changed. A last test covers finding a
 * subfolder whatever the case of its name.
 */
#include "platform/folders.h"
#include "platform/program_folder.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zvl;

namespace {
// Parent folders are made first because QFile::open does not create them. WriteOnly truncates, so
// a second call on the same path replaces the contents; the tests use that to play a person's edit
// or a new install.
void Crear(const QString& ruta, const QByteArray& datos = "x") {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
}
// The marker returned for an unreadable file keeps a missing file distinct from an empty one and
// shows up plainly in a failed comparison.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
}
} // namespace

class TestCarpetaPrograma : public QObject {
    Q_OBJECT
  private slots:
    void portableEnSuCarpeta() {
        QTemporaryDir exe, usuario;
        Crear(exe.filePath("general/imagen1.bmp"));
        QString error;
        QCOMPARE(ElegirCarpetaPrograma(exe.path(), usuario.filePath("zvl"), {exe.path()}, error),
                 exe.path());
        // The path alone is not enough: a portable start must not leave a data folder behind in
        // the user's home.
        QVERIFY(!QFileInfo::exists(usuario.filePath("zvl")));
    }

    void instaladoCopiaAlUsuario() {
        QTemporaryDir raiz;
        const QString bin = raiz.filePath("bin");
        const QString share = raiz.filePath("share/zvl");
        QDir().mkpath(bin);
        Crear(share + "/general/imagen1.bmp", "uno");
        Crear(share + "/general/sub/otra.bmp", "dos");
        Crear(share + "/zvl.html", "ayuda");
        // Neither this folder nor its parents exist yet, so the call has to create the whole path
        // before copying.
        const QString usuario = raiz.filePath("home/.local/share/zvl");
        QString error;
        QCOMPARE(ElegirCarpetaPrograma(bin, usuario, {share, bin}, error), usuario);
        // Three bytes is the length of "dos": the copy must go down into nested folders and bring
        // the contents, not just the names.
        QCOMPARE(QFile(usuario + "/general/sub/otra.bmp").size(), 3);
        QVERIFY(QFileInfo::exists(usuario + "/zvl.html"));
        // A user's own pictures are never overwritten by a later start.
        Crear(usuario + "/general/imagen1.bmp", "mia");
        QCOMPARE(ElegirCarpetaPrograma(bin, usuario, {share, bin}, error), usuario);
        QFile mia(usuario + "/general/imagen1.bmp");
        mia.open(QIODevice::ReadOnly);
        QCOMPARE(mia.readAll(), QByteArray("mia"));
    }

    void instaladoEnLaCarpetaDelUsuario() {
        // Installed by a user into ~/.local: share/zvl beside bin/ is the
        // user's data folder itself, reached by another path. Starting must
        // keep the installed help pages and pictures.
        QTemporaryDir raiz;
        const QString bin = raiz.filePath("home/.local/bin");
        const QString usuario = raiz.filePath("home/.local/share/zvl");
        QDir().mkpath(bin);
        Crear(usuario + "/general/imagen1.bmp", "uno");
        Crear(usuario + "/zvl.html", "ayuda");
        Crear(usuario + "/zvl_en.html", "help");
        // The ".." stays in the first path, so as text it differs from usuario although both lead
        // to home/.local/share/zvl. Comparing the strings would take them for two folders.
        const QStringList instalados = {QDir(bin).filePath("../share/zvl"), bin};
        for (int inicio = 1; inicio <= 2; ++inicio) {
            QString error;
            QCOMPARE(ElegirCarpetaPrograma(bin, usuario, instalados, error), usuario);
            // The contents are compared, not mere existence, since copying a file onto itself
            // could leave it present but empty.
            QCOMPARE(Leer(usuario + "/zvl.html"), QByteArray("ayuda"));
            QCOMPARE(Leer(usuario + "/zvl_en.html"), QByteArray("help"));
            QCOMPARE(Leer(usuario + "/general/imagen1.bmp"), QByteArray("uno"));
        }
    }

    void reinstalarEnHomeConservaLasImagenes() {
        // Installed into ~/.local with the template in share/zvl-plantilla:
        // the first start copies it into the data folder (share/zvl); the
        // person then changes a picture, and a later install writing the
        // template again must not bring the old picture back.
        QTemporaryDir raiz;
        const QString bin = raiz.filePath("home/.local/bin");
        const QString plantilla = raiz.filePath("home/.local/share/zvl-plantilla");
        const QString usuario = raiz.filePath("home/.local/share/zvl");
        QDir().mkpath(bin);
        Crear(plantilla + "/general/imagen1.bmp", "instalada");
        // The data folder already exists with a help page but without pictures, so its mere
        // existence cannot mean that the template was copied.
        Crear(usuario + "/zvl.html", "ayuda");
        const QStringList instalados = {QDir(bin).filePath("../share/zvl-plantilla"),
                                        QDir(bin).filePath("../share/zvl"), bin};
        QString error;
        QCOMPARE(ElegirCarpetaPrograma(bin, usuario, instalados, error), usuario);
        QCOMPARE(Leer(usuario + "/general/imagen1.bmp"), QByteArray("instalada"));
        Crear(usuario + "/general/imagen1.bmp", "mia");
        // The template's new text differs from both the first copy and the person's picture, so a
        // failure tells which one was put back.
        Crear(plantilla + "/general/imagen1.bmp", "instalada de nuevo");
        QCOMPARE(ElegirCarpetaPrograma(bin, usuario, instalados, error), usuario);
        QCOMPARE(Leer(usuario + "/general/imagen1.bmp"), QByteArray("mia"));
        QCOMPARE(Leer(usuario + "/zvl.html"), QByteArray("ayuda"));
    }

    void portableDeSoloLectura() {
        // A portable copy on a read-only stick: the person's profiles,
        // settings and pictures come along into the data folder, once; after
        // that the data folder's own files are used.
        QTemporaryDir exe, usuario;
        Crear(exe.filePath("general/imagen1.bmp"), "plantilla");
        Crear(exe.filePath("Zoe/imagen1.bmp"), "de Zoe");
        Crear(exe.filePath("usuarios.dat"), QByteArray(96, 'u'));
        Crear(exe.filePath("zvl.dat"), QByteArray(20, 'z'));
        Crear(exe.filePath("zvl.ini"), "[Zoe]\nFuente=tecla\nTecla=F12\n");
        QVERIFY(prueba::AbrirCarpeta(exe.path(), false));
        QVERIFY(prueba::AbrirCarpeta(usuario.path()));
        const QString datos = usuario.filePath("zvl");
        // The report lies beside the data folder, not in it, so writing it does not create datos
        // before the first start.
        const QString informe = usuario.filePath("informe.txt");
        auto elegir = [&] {
            return prueba::SinPrivilegios([&] {
                QString error;
                const QString elegida =
                    ElegirCarpetaPrograma(exe.path(), datos, {exe.path()}, error);
                Crear(informe, elegida.toUtf8());
                return 0;
            });
        };
        QCOMPARE(elegir(), 0);
        // The originals are read again below for the comparison, so access to the folder is
        // restored first.
        QVERIFY(prueba::AbrirCarpeta(exe.path()));
        auto leer = [](const QString& ruta) {
            QFile f(ruta);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no)");
        };
        QCOMPARE(QString::fromUtf8(leer(informe)), datos);
        for (const char* nombre :
             {"usuarios.dat", "zvl.dat", "zvl.ini", "Zoe/imagen1.bmp", "general/imagen1.bmp"})
            QCOMPARE(leer(QDir(datos).filePath(nombre)), leer(exe.filePath(nombre)));

        // 48 bytes of 'n' replace the 96 of 'u' copied before, so a second copy from the stick
        // would show in both size and content.
        Crear(datos + "/usuarios.dat", QByteArray(48, 'n'));
        QVERIFY(prueba::AbrirCarpeta(exe.path(), false));
        QCOMPARE(elegir(), 0);
        QVERIFY(prueba::AbrirCarpeta(exe.path()));
        QCOMPARE(QString::fromUtf8(leer(informe)), datos);
        QCOMPARE(leer(datos + "/usuarios.dat"), QByteArray(48, 'n'));
    }

    void sinPlantillaEsError() {
        QTemporaryDir exe, usuario;
        QString error;
        // An empty path is the sign of failure; the text in error then has to name the folder that
        // was not found.
        QCOMPARE(ElegirCarpetaPrograma(exe.path(), usuario.filePath("zvl"), {exe.path()}, error),
                 QString());
        QVERIFY(error.contains("general"));
    }

    void subcarpetaSinMayusculas() {
        QTemporaryDir base;
        QDir(base.path()).mkdir("general");
        QDir(base.path()).mkdir("Ana");
        // The result carries the spelling found on disk, "general", not the one asked for. With no
        // match, as for "Beto" below, the name comes back as given, joined to the base.
        QCOMPARE(SubcarpetaSinMayusculas(base.path(), "General"), base.filePath("general"));
        QCOMPARE(SubcarpetaSinMayusculas(base.path(), "Ana"), base.filePath("Ana"));
        QCOMPARE(SubcarpetaSinMayusculas(base.path(), "Beto"), base.filePath("Beto"));
    }
};

QTEST_GUILESS_MAIN(TestCarpetaPrograma)
#include "tst_program_folder.moc"
