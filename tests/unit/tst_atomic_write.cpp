#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <unistd.h>

using namespace zvl;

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
        const QRegularExpression temporal(QStringLiteral("^\\.usuarios\\.dat\\.[A-Za-z0-9]{6}$"));
        QStringList vistas;
        for (const QString& llamada : llamadas) {
            QStringList partes = llamada.split(u' ');
            for (QString& parte : partes)
                if (temporal.match(parte).hasMatch())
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

  private:
    void (*vigilar_)(const char*) = nullptr;
    const char* (*registro_)() = nullptr;
};

QTEST_GUILESS_MAIN(TestEscrituraAtomica)
#include "tst_atomic_write.moc"
