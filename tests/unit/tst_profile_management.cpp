#include "engine/state.h"
#include "profile_fakes.h"
#include "profiles/extra_settings.h"
#include "profiles/profile_files.h"
#include "profiles/profile_management.h"
#include "profiles/record_codec.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zvl;

namespace {
// A program folder with a template folder, profiles read from `usuarios`.
struct Carpeta {
    QTemporaryDir dir;
    Estado e;
    TablaUsuarios tabla;
    prueba::ListaEnMemoria lista;
    prueba::ListaEnMemoria opciones;
    prueba::AvisosGrabados avisos;
    QString respuesta;
    int preguntas = 0;
    Booleano agregandoAlPreguntar = Falso;
    ArchivosUsuarios archivos{dir.path(), tabla, lista, e, avisos};
    AjustesExtra extras{{{"Fuente", QStringLiteral("serie")}}, {}};
    GestionUsuarios gestion{dir.path(), e, tabla, lista, archivos, extras, avisos, [this] {
                                ++preguntas;
                                agregandoAlPreguntar = e.AgregandoUsuario;
                                return respuesta;
                            }};

    explicit Carpeta(const QList<QByteArray>& nombres = {"General"}) {
        prueba::ConectarSeleccion(lista, tabla, e);
        QDir(dir.path()).mkpath("general/sub");
        prueba::EscribirArchivo(dir.filePath("general/imagen1.bmp"), "uno");
        prueba::EscribirArchivo(dir.filePath("general/sub/x.bmp"), "dos");
        QByteArray usuarios;
        for (const QByteArray& n : nombres) {
            usuarios += prueba::RegistroCrudo(n, 5);
            QDir(dir.path()).mkdir(QString::fromUtf8(n) == "General" ? "general" : n);
        }
        prueba::EscribirArchivo(dir.filePath("usuarios.dat"), usuarios);
        archivos.LeerUsuarios();
    }
    QStringList Nombres() const {
        QStringList r;
        for (const QString& t : lista.textos)
            r << RecortarBlancos(t);
        return r;
    }
    void Agregar(const QString& nombre) {
        respuesta = nombre;
        gestion.AgregarUsuario();
    }
    // The groups of zvl.ini once written.
    QStringList GruposExtra() {
        QString error;
        if (!extras.Escribir(RutaAjustesExtra(dir.path()), error))
            return {error};
        QSettings ini(RutaAjustesExtra(dir.path()), QSettings::IniFormat);
        return ini.childGroups();
    }
    void SeleccionarEnOpciones(const QString& nombre) {
        opciones.textos = lista.textos;
        opciones.seleccionado = static_cast<int>(Nombres().indexOf(nombre));
    }
};
} // namespace

class TestGestion : public QObject {
    Q_OBJECT
  private slots:
    void agregarNormaliza() {
        Carpeta c;
        c.Agregar("  ana maria ");
        QCOMPARE(c.Nombres(), (QStringList{"Ana maria", "General"}));
        QCOMPARE(c.agregandoAlPreguntar, Verdadero);
        QCOMPARE(c.e.AgregandoUsuario, Falso);
        QVERIFY(c.avisos.errores.isEmpty());
    }

    void agregarBetoOrdenaYSelecciona() {
        Carpeta c({"Ana", "General"});
        c.e.Paso = 9;
        c.Agregar("Beto");
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "Beto", "General"}));
        QCOMPARE(c.lista.seleccionado, 1);
        QCOMPARE(int(c.e.UsuarioActual), 1);
        QCOMPARE(c.e.Paso, std::uint8_t(2)); // a new profile's values
        QCOMPARE(c.tabla[1], NuevoUsuario("Beto"));
        const QByteArray archivo = prueba::LeerArchivo(c.dir.filePath("usuarios.dat"));
        QCOMPARE(archivo.size(), 3 * 48);
        QCOMPARE(archivo.mid(96), CodificarUsuario(NuevoUsuario("Beto")));
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("Beto/sub/x.bmp")), QByteArray("dos"));
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("Beto/imagen1.bmp")), QByteArray("uno"));
    }

    void rechazos_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("mensaje"); // empty: no message at all
        QTest::addColumn<int>("icono");
        const int ninguno = int(Avisos::Icono::Ninguno), alto = int(Avisos::Icono::Alto);
        QTest::newRow("vacio") << ""
                               << "" << 0;
        QTest::newRow("solo blancos") << "   "
                                      << "" << 0;
        QTest::newRow("duplicado en mayusculas") << "ANA"
                                                 << "Ese nombre de usuario ya existe!!!" << ninguno;
        QTest::newRow("duplicado con blanco") << " ana"
                                              << "Ese nombre de usuario ya existe!!!" << ninguno;
        QTest::newRow("sube de carpeta") << "../x"
                                         << "no puede usarse" << alto;
        QTest::newRow("separador") << "a/b"
                                   << "no puede usarse" << alto;
        QTest::newRow("dos puntos") << "c:x"
                                    << "no puede usarse" << alto;
        QTest::newRow("punto punto") << ".."
                                     << "no puede usarse" << alto;
        QTest::newRow("fuera de Windows-1252") << "Жanna"
                                               << "no puede guardar" << alto;
    }
    void rechazos() {
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        Carpeta c({"Ana", "General"});
        const QStringList antes =
            QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray archivo = prueba::LeerArchivo(c.dir.filePath("usuarios.dat"));
        c.Agregar(respuesta);
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("usuarios.dat")), archivo);
        QCOMPARE(QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        QVERIFY(!QFileInfo::exists(QDir(c.dir.path()).absoluteFilePath("../x")));
        if (mensaje.isEmpty()) {
            QVERIFY(c.avisos.errores.isEmpty());
        } else {
            QCOMPARE(c.avisos.errores.size(), 1);
            QVERIFY2(c.avisos.errores[0].contains(mensaje), qPrintable(c.avisos.errores[0]));
            QCOMPARE(int(c.avisos.iconos[0]), icono);
        }
        QCOMPARE(c.e.AgregandoUsuario, Falso);
    }

    void largoSeCortaAntes() {
        Carpeta c({"ABCDEFGHIJKLMNOPQRST", "General"});
        c.Agregar("abcdefghijklmnopqrstUVW"); // same first 20, case aside
        QCOMPARE(c.avisos.errores, QStringList{"Ese nombre de usuario ya existe!!!"});
        c.avisos.errores.clear();
        c.Agregar("Zyxwvutsrqponmlkjihgfedcba");
        QVERIFY(c.Nombres().contains("Zyxwvutsrqponmlkjihg"));
        QVERIFY(QFileInfo(c.dir.filePath("Zyxwvutsrqponmlkjihg")).isDir());
    }

    void limiteDeOnce() {
        QList<QByteArray> once{"General"};
        for (int i = 0; i < 10; ++i)
            once << "P" + QByteArray::number(i);
        Carpeta c(once);
        c.Agregar("Otro");
        QCOMPARE(c.preguntas, 0);
        QCOMPARE(c.avisos.errores, QStringList{"No se pueden agregar más de 11 usuarios !"});
        QCOMPARE(c.lista.Cantidad(), 11);
        QCOMPARE(c.e.AgregandoUsuario, Falso);
    }

    void orden() {
        Carpeta c({"Zoe", "General", "Ana Maria"});
        c.Agregar("Ángel");
        c.Agregar("Ana");
        c.Agregar("beto");
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "Ana Maria", "Beto", "General", "Zoe", "Ángel"}));
        for (int i = 0; i < c.lista.Cantidad(); ++i)
            QCOMPARE(c.lista.Texto(i), c.tabla[i].Nombre());
    }

    void copiaFallidaAvisa() {
        Carpeta c;
        prueba::EscribirArchivo(c.dir.filePath("Beto"), "un archivo, no una carpeta");
        c.Agregar("Beto");
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General"}));
        QCOMPARE(c.avisos.errores.size(), 1);
        QVERIFY(c.avisos.errores[0].contains("Beto"));
    }

    void eliminarAntesDelActual() {
        Carpeta c({"Ana", "Beto", "General", "Zoe"});
        c.lista.Seleccionar(2);
        QCOMPARE(int(c.e.UsuarioActual), 2);
        c.SeleccionarEnOpciones("Ana");
        c.gestion.EliminarUsuario(c.opciones);
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General", "Zoe"}));
        QCOMPARE(c.opciones.textos, c.lista.textos);
        QCOMPARE(int(c.e.UsuarioActual), 1);
        QCOMPARE(c.lista.seleccionado, 1);
        QCOMPARE(RecortarBlancos(c.tabla[c.e.UsuarioActual].Nombre()), QStringLiteral("General"));
        QCOMPARE(RecortarBlancos(c.tabla[2].Nombre()), QStringLiteral("Zoe"));
        QCOMPARE(RecortarBlancos(c.tabla[3].Nombre()), QStringLiteral("Zoe")); // stale, free
        QVERIFY(!QFileInfo::exists(c.dir.filePath("Ana")));
        QCOMPARE(c.opciones.seleccionado, -1);
        // Again: nothing selected, nothing happens.
        c.gestion.EliminarUsuario(c.opciones);
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General", "Zoe"}));
        QVERIFY(c.avisos.errores.isEmpty());
        // The file keeps the deleted profile until the exit.
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("usuarios.dat")).size(), 4 * 48);
    }

    void eliminarElUltimo() {
        Carpeta c({"Ana", "General", "Zoe"});
        c.SeleccionarEnOpciones("Zoe");
        c.gestion.EliminarUsuario(c.opciones);
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
        QCOMPARE(int(c.e.UsuarioActual), 1);
    }

    void noSePuedeEliminar_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("General") << "General"
                                 << "No se puede eliminar el usuario 'General' !";
        QTest::newRow("actual") << "Ana"
                                << "No se puede eliminar el usuario actual !";
    }
    void noSePuedeEliminar() {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        Carpeta c({"Ana", "General"});
        c.lista.Seleccionar(0);
        c.SeleccionarEnOpciones(nombre);
        c.gestion.EliminarUsuario(c.opciones);
        QCOMPARE(c.avisos.errores, QStringList{mensaje});
        QCOMPARE(c.avisos.iconos[0], Avisos::Icono::Alto);
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
        QVERIFY(QFileInfo(c.dir.filePath("Ana")).isDir());
    }

    // Each profile's group of zvl.ini comes with the profile and goes with it.
    void gruposDeAjustesExtra() {
        Carpeta c({"General", "Ana"});
        c.extras.CrearPerfil(QStringLiteral("Ana"));
        c.Agregar(QStringLiteral("  Beto "));
        QCOMPARE(c.extras.Valor(QStringLiteral("Beto"), QStringLiteral("Fuente")),
                 QVariant(QStringLiteral("serie")));
        QCOMPARE(c.GruposExtra(), (QStringList{"Ana", "Beto"}));
        c.SeleccionarEnOpciones(QStringLiteral("Ana"));
        c.gestion.EliminarUsuario(c.opciones);
        QCOMPARE(c.GruposExtra(), QStringList{"Beto"});
        c.Agregar(QStringLiteral("Beto")); // refused as a duplicate: the group stays as it was
        QCOMPARE(c.GruposExtra(), QStringList{"Beto"});
    }
};

QTEST_GUILESS_MAIN(TestGestion)
#include "tst_profile_management.moc"
