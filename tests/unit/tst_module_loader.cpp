// The module loader on the modules of this test's own folder (modulos/
// beside the test, as beside the program): what loads, and what the user is
// told when one does not.

#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <dlfcn.h>

using namespace zvl;

class TstModuleLoader : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Not an ELF file at all: what a broken copy leaves.
        QFile roto(CarpetasDeModulos().first() + QStringLiteral("/zvl_prueba_roto.so"));
        QVERIFY(roto.open(QIODevice::WriteOnly));
        roto.write(QByteArray(256, 'x')); // longer than an ELF header
    }

    void cleanupTestCase() {
        QFile::remove(CarpetasDeModulos().first() + QStringLiteral("/zvl_prueba_roto.so"));
    }

    void buscaJuntoAlEjecutable() {
        const QString aqui = QCoreApplication::applicationDirPath();
        const QStringList carpetas = CarpetasDeModulos();
        QCOMPARE(carpetas.size(), 2);
        QCOMPARE(carpetas.first(), aqui + QStringLiteral("/modulos"));
        QCOMPARE(QDir(carpetas.last()).absolutePath(),
                 QDir(aqui + QStringLiteral("/" ZVL_MODULOS_INSTALADOS_PRUEBA)).absolutePath());
        // From the executable, whatever folder the program was started in.
        QDir::setCurrent(QDir::tempPath());
        QCOMPARE(CarpetasDeModulos(), carpetas);
    }

    void cargar_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("carga");
        // What the error must say beyond the file's path.
        QTest::addColumn<QString>("porQue");
        QTest::newRow("as a module should be") << "prueba_bueno" << true << "";
        QTest::newRow("missing") << "prueba_falta" << false
                                 << "cannot open shared object file: No such file or directory";
        QTest::newRow("not a shared object") << "prueba_roto" << false << "invalid ELF header";
        QTest::newRow("another version")
            << "prueba_ajeno" << false << "es de otra versión del programa";
        QTest::newRow("no entry point")
            << "prueba_sin_entrada" << false << "undefined symbol: zvl_modulo";
    }

    void cargar() {
        QFETCH(QString, nombre);
        QFETCH(bool, carga);
        QFETCH(QString, porQue);
        QString error;
        const int* tabla = CargarTabla<int>(nombre, error);
        if (carga) {
            QVERIFY2(tabla, qPrintable(error));
            QCOMPARE(*tabla, 42);
            QVERIFY(error.isEmpty());
            // A second load finds the first.
            QCOMPARE(CargarTabla<int>(nombre, error), tabla);
            return;
        }
        QVERIFY(!tabla);
        const QString archivo =
            CarpetasDeModulos().first() + QStringLiteral("/zvl_%1.so").arg(nombre);
        QVERIFY2(error.startsWith(QStringLiteral("No se pudo cargar el módulo %1: ").arg(archivo)),
                 qPrintable(error));
        QVERIFY2(error.contains(porQue), qPrintable(error));
    }

    // The entry point ZVL_MODULO writes (the good test module is built with
    // it, as every real module is) gives its table to a program of its own
    // version alone: a table of another shape, older or newer, would be
    // called wrongly. The loader always asks with its own version, so the
    // entry is asked here directly.
    void entradaSoloDeSuVersion_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("the same") << kVersionModulos << true;
        QTest::newRow("one older") << kVersionModulos - 1 << false;
        QTest::newRow("one newer") << kVersionModulos + 1 << false;
        QTest::newRow("much newer") << kVersionModulos + 100 << false;
    }
    void entradaSoloDeSuVersion() {
        QFETCH(int, version);
        QFETCH(bool, acepta);
        QString error;
        const int* tabla = CargarTabla<int>(QStringLiteral("prueba_bueno"), error);
        QVERIFY2(tabla, qPrintable(error));
        // Already loaded by the loader: this only finds it.
        void* modulo =
            dlopen(QFile::encodeName(ArchivoDeModulo(QStringLiteral("prueba_bueno"))).constData(),
                   RTLD_NOW | RTLD_NOLOAD);
        QVERIFY2(modulo, dlerror());
        using Entrada = const void* (*)(int);
        const auto entrada = reinterpret_cast<Entrada>(dlsym(modulo, "zvl_modulo"));
        QVERIFY2(entrada, dlerror());
        QCOMPARE(entrada(version), acepta ? static_cast<const void*>(tabla) : nullptr);
        dlclose(modulo); // the loader's own hold stays
    }
};

QTEST_GUILESS_MAIN(TstModuleLoader)
#include "tst_module_loader.moc"
