#include "file_modes.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zvl;

namespace {

// A name mkostemp makes of ".usuarios.dat.XXXXXX": its six characters
// replaced. The template itself is no name at all: two writers would meet
// in it.
bool EsTemporal(const QString& nombre) {
    static const QRegularExpression temporal(
        QStringLiteral("^\\.usuarios\\.dat\\.(?!XXXXXX$)[A-Za-z0-9]{6}$"));
    return temporal.match(nombre).hasMatch();
}

} // namespace

// The system calls of a file write, as the I/O shim (tests/shim/io_shim.c)
// records them: independent of the writer's own account of its steps.
class TestEscrituraAtomica : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Without the shim there is no record at all: that is a failure,
        // never a pass.
        vigilar_ =
            reinterpret_cast<void (*)(const char*)>(dlsym(RTLD_DEFAULT, "zvl_io_shim_vigilar"));
        registro_ =
            reinterpret_cast<const char* (*)()>(dlsym(RTLD_DEFAULT, "zvl_io_shim_registro"));
        QVERIFY2(vigilar_ && registro_, "the I/O shim is not loaded (LD_PRELOAD)");
    }

    // The data reaches a fresh hidden file in the same folder, which is
    // flushed, then renamed over the old name, then the folder is flushed:
    // in that order, so that a power loss at any moment leaves the old file
    // or the new one, whole.
    void ordenDeLlamadas_data() {
        QTest::addColumn<QByteArray>("viejo"); // empty: no file yet
        QTest::addColumn<bool>("enlace");      // written through a symbolic link
        QTest::addColumn<int>("bytes");
        QTest::newRow("new file") << QByteArray() << false << 48;
        QTest::newRow("replacing a file") << QByteArray("old profile bytes") << false << 480;
        QTest::newRow("large") << QByteArray("old") << false << 3 * 1024 * 1024;
        QTest::newRow("through a symbolic link") << QByteArray("old") << true << 100;
    }
    void ordenDeLlamadas() {
        QFETCH(QByteArray, viejo);
        QFETCH(bool, enlace);
        QFETCH(int, bytes);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString destino = carpeta.filePath(QStringLiteral("usuarios.dat"));
        if (!viejo.isEmpty()) {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(viejo), viejo.size());
        }
        QString ruta = destino;
        if (enlace) {
            ruta = carpeta.filePath(QStringLiteral("enlace.dat"));
            QVERIFY(QFile::link(QStringLiteral("usuarios.dat"), ruta));
        }
        QByteArray datos(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            datos[i] = static_cast<char>('a' + i % 26);

        vigilar_(QFile::encodeName(carpeta.path()).constData());
        const int error = EscribirArchivoAtomico(ruta, datos);
        const QStringList llamadas =
            QString::fromLocal8Bit(registro_()).split(u'\n', Qt::SkipEmptyParts);
        vigilar_("");
        QCOMPARE(error, 0);

        // The temporary file's name, whatever its six random characters.
        QStringList vistas;
        for (const QString& llamada : llamadas) {
            QStringList partes = llamada.split(u' ');
            for (QString& parte : partes)
                if (EsTemporal(parte))
                    parte = QStringLiteral("T");
            vistas << partes.join(u' ');
        }
        QCOMPARE(vistas, (QStringList{"write T", "fsync T", "rename T usuarios.dat", "fsync ."}));

        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), datos);
        QCOMPARE(QFileInfo(ruta).isSymLink(), enlace);
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 enlace ? 2 : 1);
    }

    // Each write makes a temporary of its own, so that two writers of one
    // file (two programs on one folder) never write into the same one; a
    // file already standing under the template's own name is someone
    // else's and stays as it is.
    void temporalPropioDeCadaEscritura() {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString destino = carpeta.filePath(QStringLiteral("usuarios.dat"));
        const QString ajeno = carpeta.filePath(QStringLiteral(".usuarios.dat.XXXXXX"));
        {
            QFile f(ajeno);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write("another writer's"), qint64(16));
        }
        QStringList temporales;
        for (const QByteArray& datos : {QByteArray("first"), QByteArray("second")}) {
            vigilar_(QFile::encodeName(carpeta.path()).constData());
            QCOMPARE(EscribirArchivoAtomico(destino, datos), 0);
            const QStringList llamadas =
                QString::fromLocal8Bit(registro_()).split(u'\n', Qt::SkipEmptyParts);
            vigilar_("");
            QStringList escritos;
            for (const QString& llamada : llamadas)
                if (llamada.startsWith(QLatin1String("write ")))
                    escritos << llamada.mid(6);
            QCOMPARE(escritos.size(), 1);
            const QString temporal = escritos[0];
            QVERIFY2(EsTemporal(temporal), qPrintable(temporal));
            temporales << temporal;
            QFile f(destino);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), datos);
        }
        QVERIFY2(temporales[0] != temporales[1], qPrintable(temporales.join(u' ')));
        QFile f(ajeno);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("another writer's"));
    }

    // A new file gets what any file the process creates gets: 0666 less the
    // process's mask, which the person chose (077 keeps the profiles
    // private). A file that is replaced keeps its own mode.
    void modoSegunLaMascara_data() {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("viejo"); // the old file's mode; 0: no file yet
        QTest::addColumn<int>("modo");
        QTest::newRow("new file, umask 022") << 0022 << 0 << 0644;
        QTest::newRow("new file, umask 027") << 0027 << 0 << 0640;
        QTest::newRow("new file, umask 077") << 0077 << 0 << 0600;
        QTest::newRow("new file, umask 002") << 0002 << 0 << 0664;
        QTest::newRow("replaced file, umask 077") << 0077 << 0604 << 0604;
        QTest::newRow("replaced file, umask 022") << 0022 << 0660 << 0660;
    }
    void modoSegunLaMascara() {
        QFETCH(int, mascara);
        QFETCH(int, viejo);
        QFETCH(int, modo);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString destino = carpeta.filePath(QStringLiteral("usuarios.dat"));
        if (viejo != 0) {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write("old"), qint64(3));
            f.close();
            QCOMPARE(::chmod(QFile::encodeName(destino).constData(), static_cast<mode_t>(viejo)),
                     0);
        }
        {
            const ConMascara conMascara(static_cast<mode_t>(mascara));
            QCOMPARE(EscribirArchivoAtomico(destino, QByteArray("new profile bytes")), 0);
        }
        QCOMPARE(ModoDe(destino), modo);
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new profile bytes"));
    }

  private:
    void (*vigilar_)(const char*) = nullptr;
    const char* (*registro_)() = nullptr;
};

QTEST_GUILESS_MAIN(TestEscrituraAtomica)
#include "tst_atomic_write.moc"
