#include "engine/state.h"
#include "file_size_limit.h"
#include "profile_fakes.h"
#include "profiles/profile_files.h"
#include "profiles/record_codec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace zvl;
using prueba::EscribirArchivo;
using prueba::LeerArchivo;
using prueba::RegistroCrudo;

namespace {
// One program folder with the profile machinery around it.
struct Carpeta {
    QTemporaryDir dir;
    Estado e;
    TablaUsuarios tabla;
    prueba::ListaEnMemoria lista;
    prueba::AvisosGrabados avisos;
    ArchivosUsuarios archivos{dir.path(), tabla, lista, e, avisos};

    Carpeta() { prueba::ConectarSeleccion(lista, tabla, e); }
    QString Ruta(const char* nombre) const { return dir.filePath(nombre); }
    QString Seleccionado() const { return RecortarBlancos(lista.Texto(lista.seleccionado)); }
};

QByteArray Nombre20(const QByteArray& n) {
    return n.leftJustified(20, ' ', true);
}
} // namespace

class TestArchivos : public QObject {
    Q_OBJECT
  private slots:
    void primerInicio() {
        Carpeta c;
        c.archivos.LeerUsuarios();
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), CodificarUsuario(NuevoUsuario("General")));
        QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), Nombre20("General"));
        QCOMPARE(c.lista.textos, QStringList{"General             "});
        QCOMPARE(c.lista.seleccionado, 0);
        QCOMPARE(c.e.Paso, std::uint8_t(2));
        QVERIFY(c.avisos.errores.isEmpty());
    }

    void restosIgnoradosYAnexoEn96() {
        Carpeta c;
        EscribirArchivo(c.Ruta("usuarios.dat"),
                        RegistroCrudo("General") + RegistroCrudo("Ana", 5) + "0123");
        c.archivos.LeerUsuarios();
        QCOMPARE(c.lista.Cantidad(), 2);
        c.tabla[2] = NuevoUsuario("Beto");
        c.archivos.AnexarUsuario(2);
        const QByteArray datos = LeerArchivo(c.Ruta("usuarios.dat"));
        QCOMPARE(datos.size(), 144);
        QCOMPARE(datos.mid(96), CodificarUsuario(NuevoUsuario("Beto")));
        c.tabla[3] = NuevoUsuario("Ceci");
        c.archivos.AnexarUsuario(3);
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")).mid(144),
                 CodificarUsuario(NuevoUsuario("Ceci")));
    }

    void acentosIdaYVuelta() {
        Carpeta c;
        const QByteArray jose("Jos\xe9 \xd1\xfa\xf1"
                              "ez");
        const QByteArray original = RegistroCrudo("General") + RegistroCrudo(jose, 4);
        EscribirArchivo(c.Ruta("usuarios.dat"), original);
        EscribirArchivo(c.Ruta("zvl.dat"), Nombre20(jose));
        c.archivos.LeerUsuarios();
        QCOMPARE(c.Seleccionado(), QStringLiteral("José Ñúñez"));
        QCOMPARE(c.e.Paso, std::uint8_t(4));
        QVERIFY(c.archivos.EscribirUsuarios());
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), original);
        QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), Nombre20(jose));
    }

    void ultimoUsuario_data() {
        QTest::addColumn<QByteArray>("usuarios");
        QTest::addColumn<QByteArray>("ultimo");
        QTest::addColumn<int>("seleccionado");
        const QByteArray tres =
            RegistroCrudo("General") + RegistroCrudo("Ana", 3) + RegistroCrudo("Beto", 4);
        QTest::newRow("mayusculas y blancos") << tres << QByteArray("  ANA               ") << 1;
        QTest::newRow("sin coincidencia") << tres << Nombre20("Zoe") << 0;
        QTest::newRow("vacio es General") << tres << QByteArray() << 0;
        QTest::newRow("dos coincidencias, la ultima")
            << RegistroCrudo("Ana", 3) + RegistroCrudo("General") + RegistroCrudo(" ana", 6)
            << Nombre20("Ana") << 2;
    }
    void ultimoUsuario() {
        QFETCH(QByteArray, usuarios);
        QFETCH(QByteArray, ultimo);
        QFETCH(int, seleccionado);
        Carpeta c;
        EscribirArchivo(c.Ruta("usuarios.dat"), usuarios);
        if (!ultimo.isEmpty())
            EscribirArchivo(c.Ruta("zvl.dat"), ultimo);
        c.archivos.LeerUsuarios();
        QCOMPARE(c.lista.seleccionado, seleccionado);
        QCOMPARE(int(c.e.UsuarioActual), seleccionado);
        const Usuario& u = c.tabla[seleccionado];
        QCOMPARE(c.e.Paso, u.Paso);

        // Without the files, the same bytes give the same.
        Estado e;
        TablaUsuarios tabla;
        prueba::ListaEnMemoria lista;
        prueba::ConectarSeleccion(lista, tabla, e);
        QString nombre;
        const QByteArray registro = ultimo.isEmpty() ? CodificarNombre("General") : ultimo;
        QCOMPARE(CargarUsuarios(usuarios, registro, tabla, lista, e, nombre), c.lista.Cantidad());
        QCOMPARE(lista.seleccionado, seleccionado);
        QCOMPARE(nombre, c.archivos.UltimoUsuario());
        QCOMPARE(DatosDeUsuarios(tabla, lista), usuarios);
        QCOMPARE(NombreDeSalida(lista), AjustarA20(RecortarBlancos(lista.Texto(seleccionado))));
    }

    void masDeOnce() {
        Carpeta c;
        QByteArray doce;
        for (int i = 0; i < 12; ++i)
            doce += RegistroCrudo("Perfil" + QByteArray::number(i), 1 + i % 10);
        EscribirArchivo(c.Ruta("usuarios.dat"), doce);
        c.archivos.LeerUsuarios();
        QCOMPARE(c.lista.Cantidad(), 11);
        QCOMPARE(RecortarBlancos(c.lista.Texto(10)), QStringLiteral("Perfil10"));
        QCOMPARE(c.avisos.errores.size(), 1);
        QVERIFY(c.avisos.errores[0].contains("11"));
        QCOMPARE(LeerArchivo(c.archivos.RutaRespaldo()), doce);
        QVERIFY(c.archivos.EscribirUsuarios());
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), doce.left(11 * 48));
        QCOMPARE(LeerArchivo(c.archivos.RutaRespaldo()), doce);
    }

    void salidaReescribe() {
        Carpeta c;
        EscribirArchivo(c.Ruta("usuarios.dat"), RegistroCrudo("General") + RegistroCrudo("Ana"));
        c.archivos.LeerUsuarios();
        c.tabla[2] = NuevoUsuario("Beto");
        c.archivos.AnexarUsuario(2);
        c.lista.Agregar(c.tabla[2].Nombre());
        c.tabla[3] = NuevoUsuario("Ceci");
        c.archivos.AnexarUsuario(3);
        c.lista.Agregar(c.tabla[3].Nombre());
        // delete Ana: records move down, list follows
        c.tabla[1] = c.tabla[2];
        c.tabla[2] = c.tabla[3];
        c.lista.Quitar(1);
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")).size(), 4 * 48);
        c.lista.Seleccionar(1);
        QVERIFY(c.archivos.EscribirUsuarios());
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), CodificarUsuario(NuevoUsuario("General")) +
                                                          CodificarUsuario(NuevoUsuario("Beto")) +
                                                          CodificarUsuario(NuevoUsuario("Ceci")));
        QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), QByteArray("Beto") + QByteArray(16, ' '));
    }

    void archivoQueNoAbre() {
        // A folder where the file should be: it cannot be opened. The program
        // still starts with "General" in memory and says which file failed.
        Carpeta c;
        QVERIFY(QDir(c.dir.path()).mkdir("usuarios.dat"));
        c.archivos.LeerUsuarios();
        QCOMPARE(c.lista.Cantidad(), 1);
        QCOMPARE(c.Seleccionado(), QStringLiteral("General"));
        QVERIFY(!c.avisos.errores.isEmpty());
        QVERIFY(c.avisos.errores[0].contains(c.Ruta("usuarios.dat")));
    }

    void salidaFallidaDejaLoViejo() {
        Carpeta c;
        const QByteArray viejo = RegistroCrudo("General") + RegistroCrudo("Ana");
        EscribirArchivo(c.Ruta("usuarios.dat"), viejo);
        c.archivos.LeerUsuarios();
        c.tabla[0].Paso = 9;
        {
            const prueba::LimiteDeTamano lleno(40); // a full disk, in effect
            QVERIFY(!c.archivos.EscribirUsuarios());
        }
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), viejo);
        QCOMPARE(c.avisos.errores.size(), 1);
        QVERIFY(c.avisos.errores[0].contains("usuarios.dat"));
    }

    void muerteEnCadaPaso() {
        // The writer is killed before each step of the exit rewrite in turn;
        // every file is then either the old one or the new one, whole.
        const QByteArray viejoU = RegistroCrudo("General") + RegistroCrudo("Ana");
        const QByteArray viejoZ = Nombre20("Ana");
        QByteArray nuevoU;
        QByteArray nuevoZ;
        int pasos = 0;
        {
            Carpeta c;
            EscribirArchivo(c.Ruta("usuarios.dat"), viejoU);
            EscribirArchivo(c.Ruta("zvl.dat"), viejoZ);
            Cambiar(c);
            c.archivos.alPasoDeEscritura = [&](const char*) { ++pasos; };
            QVERIFY(c.archivos.EscribirUsuarios());
            nuevoU = LeerArchivo(c.Ruta("usuarios.dat"));
            nuevoZ = LeerArchivo(c.Ruta("zvl.dat"));
        }
        QVERIFY(nuevoU != viejoU && nuevoZ != viejoZ);
        QVERIFY(pasos >= 10);
        for (int muerte = 0; muerte <= pasos; ++muerte) {
            Carpeta c;
            EscribirArchivo(c.Ruta("usuarios.dat"), viejoU);
            EscribirArchivo(c.Ruta("zvl.dat"), viejoZ);
            const pid_t pid = fork();
            if (pid == 0) {
                Cambiar(c);
                int paso = 0;
                c.archivos.alPasoDeEscritura = [&](const char*) {
                    if (paso++ == muerte)
                        _exit(3);
                };
                c.archivos.EscribirUsuarios();
                _exit(0);
            }
            int estado = 0;
            QCOMPARE(waitpid(pid, &estado, 0), pid);
            const QByteArray u = LeerArchivo(c.Ruta("usuarios.dat"));
            const QByteArray z = LeerArchivo(c.Ruta("zvl.dat"));
            QVERIFY2(u == viejoU || u == nuevoU, qPrintable(QString::number(muerte)));
            QVERIFY2(z == viejoZ || z == nuevoZ, qPrintable(QString::number(muerte)));
            if (muerte == pasos)
                QVERIFY(u == nuevoU && z == nuevoZ);
        }
    }

  private:
    static void Cambiar(Carpeta& c) {
        c.archivos.LeerUsuarios();
        c.tabla[1].Paso = 7;
        c.lista.Seleccionar(0);
    }
};

QTEST_GUILESS_MAIN(TestArchivos)
#include "tst_profile_files.moc"
