#include "platform/folders.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zvl;

namespace {
void Crear(const QString& ruta, const QByteArray& datos = "x") {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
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
        const QString usuario = raiz.filePath("home/.local/share/zvl");
        QString error;
        QCOMPARE(ElegirCarpetaPrograma(bin, usuario, {share, bin}, error), usuario);
        QCOMPARE(QFile(usuario + "/general/sub/otra.bmp").size(), 3);
        QVERIFY(QFileInfo::exists(usuario + "/zvl.html"));
        // A user's own pictures are never overwritten by a later start.
        Crear(usuario + "/general/imagen1.bmp", "mia");
        QCOMPARE(ElegirCarpetaPrograma(bin, usuario, {share, bin}, error), usuario);
        QFile mia(usuario + "/general/imagen1.bmp");
        mia.open(QIODevice::ReadOnly);
        QCOMPARE(mia.readAll(), QByteArray("mia"));
    }

    void sinPlantillaEsError() {
        QTemporaryDir exe, usuario;
        QString error;
        QCOMPARE(ElegirCarpetaPrograma(exe.path(), usuario.filePath("zvl"), {exe.path()}, error),
                 QString());
        QVERIFY(error.contains("general"));
    }

    void subcarpetaSinMayusculas() {
        QTemporaryDir base;
        QDir(base.path()).mkdir("general");
        QDir(base.path()).mkdir("Ana");
        QCOMPARE(SubcarpetaSinMayusculas(base.path(), "General"), base.filePath("general"));
        QCOMPARE(SubcarpetaSinMayusculas(base.path(), "Ana"), base.filePath("Ana"));
        QCOMPARE(SubcarpetaSinMayusculas(base.path(), "Beto"), base.filePath("Beto"));
    }
};

QTEST_GUILESS_MAIN(TestCarpetaPrograma)
#include "tst_program_folder.moc"
