/*
 * Adds and deletes profiles in real temporary folders, then compares what is left in memory, on
 * disk and in the recorded notices with what should be there. A test builds a Carpeta, which
 * writes the template folder and usuarios.dat and has the records read, and then drives the
 * management through its helpers. Canned answers stand in for the two questions the user would be
 * asked, so an add or a delete has finished when the helper returns. The table, the list, the
 * current profile and the notices are shared by the reader and the management, which is why one
 * step can be checked in several places. Snapshots taken before the step show that a refused or
 * partial operation left the rest alone.
 */
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/extra_settings.h"
#include "profiles/profile_files.h"
#include "profiles/profile_management.h"
#include "profiles/record_codec.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <sys/stat.h>

using namespace zvl;

namespace {
// Whether anything, a broken link included, stands at `ruta`.
bool HayAlgo(const QString& ruta) {
    struct stat st {};
    // lstat looks at the entry itself. QFileInfo::exists follows links and says false for a broken
    // one, so a leftover broken link would pass unnoticed.
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
}

// Everything under `carpeta`, links not followed: each file with its bytes,
// each folder as "/", each link as "-> " and its target.
QMap<QString, QByteArray> Arbol(const QString& carpeta) {
    // The map is ordered by relative path, so two snapshots compare equal whatever order the file
    // system lists the entries in.
    QMap<QString, QByteArray> arbol;
    // QDir::System is what makes broken links show up on Unix. Without the FollowSymlinks flag the
    // iterator does not descend into linked folders.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f = it.nextFileInfo();
        const QString relativa = QDir(carpeta).relativeFilePath(f.filePath());
        // The link test has to come first: isDir() follows links, so a link to a folder would
        // otherwise be recorded as a plain folder.
        if (f.isSymLink())
            arbol[relativa] = "-> " + f.symLinkTarget().toUtf8();
        else if (f.isDir())
            arbol[relativa] = "/";
        else
            arbol[relativa] = prueba::LeerArchivo(f.filePath());
    }
    return arbol;
}

// A folder with two pictures, one in a subfolder, whose bytes say where
// they were made.
void LlenarCarpeta(const QString& carpeta) {
    QDir().mkpath(carpeta + "/sub");
    prueba::EscribirArchivo(carpeta + "/imagen1.bmp", "de " + carpeta.toUtf8());
    prueba::EscribirArchivo(carpeta + "/sub/imagen9.bmp", "sub de " + carpeta.toUtf8());
}

// A program folder with a template folder, profiles read from `usuarios`.
struct Carpeta {
    // A folder of its own above the profiles' folder, so that a name that
    // climbs out of it is looked for where nothing else writes.
    QTemporaryDir raiz;
    // Built inside raiz, so raiz has to be declared first. Members are destroyed in reverse order,
    // which removes this folder before its parent.
    QTemporaryDir dir{raiz.filePath(QStringLiteral("perfiles-XXXXXX"))};
    PerfilActual e;
    TablaUsuarios tabla;
    prueba::ListaEnMemoria lista;
    prueba::ListaEnMemoria opciones;
    prueba::AvisosGrabados avisos;
    QString respuesta;
    // Counts how often the name was asked for; zero after an add means it was refused before the
    // question.
    int preguntas = 0;
    // A copy of agregando taken while the question is open. The flag is back to Falso once the add
    // returns, so checking it afterwards could not show that it was ever set.
    Booleano agregandoAlPreguntar = Falso;
    ArchivosUsuarios archivos{dir.path(), tabla, lista, e, avisos};
    AjustesExtra extras{{{"Fuente", QStringLiteral("serie")}}, {}};
    // What the management tells the window: the name is being asked for.
    Booleano agregando = Falso;
    // Declared after everything it is given. The lambdas capture `this`, so a Carpeta has to stay
    // where it was built: in a copy they would still write to the old object.
    GestionUsuarios gestion{dir.path(),
                            e,
                            tabla,
                            lista,
                            archivos,
                            extras,
                            avisos,
                            [this] {
                                ++preguntas;
                                agregandoAlPreguntar = agregando;
                                return respuesta;
                            },
                            [this](bool pidiendo) { agregando = ComoBooleano(pidiendo); }};

    // What the question before a delete was asked, and its answer.
    QStringList preguntasEliminar;
    // True by default, so a test that only wants the deletion need not set it;
    // preguntaAntesDeEliminar tries both answers.
    bool respuestaEliminar = true;

    // `conCarpetas`: each profile gets an empty folder of its name (the
    // template stands for "General"); without it only the template is made.
    explicit Carpeta(const QList<QByteArray>& nombres = {"General"}, bool conCarpetas = true) {
        // Connected before the records are read, so that a selection made during the read already
        // reaches `e`.
        prueba::ConectarSeleccion(lista, tabla, e);
        // The template is made whatever `conCarpetas` says, because an add copies it into the new
        // profile's folder.
        QDir(dir.path()).mkpath("general/sub");
        prueba::EscribirArchivo(dir.filePath("general/imagen1.bmp"), "uno");
        prueba::EscribirArchivo(dir.filePath("general/sub/x.bmp"), "dos");
        QByteArray usuarios;
        // Records go into the file in the order given, with no sorting or check for duplicates, so
        // a test can set up repeated or unsorted names.
        for (const QByteArray& n : nombres) {
            usuarios += prueba::RegistroCrudo(n, 5);
            // "General" is mapped to the existing "general", where mkdir changes nothing. A folder
            // named "General" would be a second one on a file system that tells case apart.
            if (conCarpetas)
                QDir(dir.path()).mkdir(QString::fromUtf8(n) == "General" ? "general" : n);
        }
        prueba::EscribirArchivo(dir.filePath("usuarios.dat"), usuarios);
        archivos.LeerUsuarios();
    }
    QStringList Nombres() const {
        QStringList r;
        // The list holds names padded to the record's 20 characters, so "Ana" carries 17 blanks
        // that must go before comparing with plain text.
        for (const QString& t : lista.textos)
            r << RecortarBlancos(t);
        return r;
    }
    void Agregar(const QString& nombre) {
        // The answer is stored first because the add asks for it through the lambda given to
        // `gestion`, before this call returns.
        respuesta = nombre;
        gestion.AgregarUsuario();
    }
    // The groups of zvl.ini once written.
    QStringList GruposExtra() {
        // This writes zvl.ini as a side effect, so it can add an entry to the folder. Take it
        // before a snapshot of Entradas() when both are compared later.
        QString error;
        // A failed write comes back as a one-element list holding the error, so the caller's
        // comparison fails and prints the reason.
        if (!extras.Escribir(RutaAjustesExtra(dir.path()), error))
            return {error};
        QSettings ini(RutaAjustesExtra(dir.path()), QSettings::IniFormat);
        return ini.childGroups();
    }
    void SeleccionarEnOpciones(const QString& nombre) {
        // The fields are set directly and `opciones` is not connected to `e`, so choosing a row
        // here leaves the current profile alone. An unknown name gives -1, nothing selected; a
        // repeated name gives its first row.
        opciones.textos = lista.textos;
        opciones.seleccionado = static_cast<int>(Nombres().indexOf(nombre));
    }
    // Makes `nombre` the current profile, as a pick in the main window does.
    void HacerActual(const QString& nombre) {
        // Goes through Seleccionar on the connected list, so `e` follows the new row. Setting
        // `seleccionado` by hand, as is done for `opciones`, would skip that step.
        lista.Seleccionar(static_cast<int>(Nombres().indexOf(nombre)));
    }
    void Eliminar() {
        // The question is recorded before it is answered, so an empty `preguntasEliminar` shows
        // that the delete was refused, or had nothing to do, before asking.
        gestion.EliminarUsuario(opciones, [this](const QString& pregunta) {
            preguntasEliminar << pregunta;
            return respuestaEliminar;
        });
    }
    QStringList Entradas() const {
        // Hidden and System are included so that leftovers such as dot files and broken links
        // count as entries too.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};
} // namespace

// Each test builds its own Carpeta, so nothing carries over and the order of the tests does not
// matter. A slot whose name ends in _data supplies the rows, and Qt Test runs the slot of the same
// name once per row.
class TestGestion : public QObject {
    Q_OBJECT
  private slots:
    void agregarNormaliza() {
        Carpeta c;
        c.Agregar("  ana maria ");
        // The outer blanks are gone and only the first letter is raised: "  ana maria " becomes
        // "Ana maria", not "Ana Maria".
        QCOMPARE(c.Nombres(), (QStringList{"Ana maria", "General"}));
        QCOMPARE(c.agregandoAlPreguntar, Verdadero);
        QCOMPARE(c.agregando, Falso);
        QVERIFY(c.avisos.errores.isEmpty());
    }

    void agregarBetoOrdenaYSelecciona() {
        Carpeta c({"Ana", "General"});
        // Gives the current profile a value a new one does not have. If the add took over the
        // settings in use, Paso would be 9 below instead of 2.
        prueba::CambiarAjustes(c.e, [](AjustesPerfil& a) { a.Paso = 9; });
        c.Agregar("Beto");
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "Beto", "General"}));
        QCOMPARE(c.lista.seleccionado, 1);
        QCOMPARE(c.e.Indice(), 1);
        QCOMPARE(c.e.Ajustes().Paso, std::uint8_t(2)); // a new profile's values
        QCOMPARE(c.tabla[1], NuevoUsuario("Beto"));
        const QByteArray archivo = prueba::LeerArchivo(c.dir.filePath("usuarios.dat"));
        QCOMPARE(archivo.size(), 3 * 48);
        // Records are 48 bytes, so offset 96 is the third one. Beto is row 1 in the table but last
        // in the file: the new record goes at the end and the file does not follow the list's
        // order.
        QCOMPARE(archivo.mid(96), CodificarUsuario(NuevoUsuario("Beto")));
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("Beto/sub/x.bmp")), QByteArray("dos"));
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("Beto/imagen1.bmp")), QByteArray("uno"));
    }

    void rechazos_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("mensaje"); // empty: no message at all
        QTest::addColumn<int>("icono");
        // The icons travel as int in the data table and are cast the same way when compared. In
        // the rows with an empty message the 0 is only a filler and is not checked.
        const int ninguno = int(Avisos::Icono::Ninguno), alto = int(Avisos::Icono::Alto);
        QTest::newRow("vacio") << ""
                               << "" << 0;
        QTest::newRow("solo blancos") << "   "
                                      << "" << 0;
        QTest::newRow("duplicado en mayusculas") << "ANA"
                                                 << "Ese nombre de usuario ya existe!!!" << ninguno;
        // The blank is dropped before names are compared, so " ana" meets the existing "Ana".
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
        // The folder, the file and the list are captured before the add, since a refusal must
        // leave the three as they were, whatever its reason.
        const QStringList antes =
            QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray archivo = prueba::LeerArchivo(c.dir.filePath("usuarios.dat"));
        c.Agregar(respuesta);
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("usuarios.dat")), archivo);
        QCOMPARE(QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        // The entry list only covers the profiles' folder. A name that climbs out would land one
        // level up, in raiz, so that place is checked separately.
        QVERIFY(!QFileInfo::exists(QDir(c.dir.path()).absoluteFilePath("../x")));
        // An empty or blank answer is taken as a cancel: nothing is added and no notice is given.
        if (mensaje.isEmpty()) {
            QVERIFY(c.avisos.errores.isEmpty());
        } else {
            QCOMPARE(c.avisos.errores.size(), 1);
            QVERIFY2(c.avisos.errores[0].contains(mensaje), qPrintable(c.avisos.errores[0]));
            QCOMPARE(int(c.avisos.iconos[0]), icono);
        }
        QCOMPARE(c.agregando, Falso);
    }

    void largoSeCortaAntes() {
        Carpeta c({"ABCDEFGHIJKLMNOPQRST", "General"});
        // 23 letters are cut to 20, which match the existing name when case is ignored. If the
        // comparison came before the cut, the two would differ and a duplicate would get in.
        c.Agregar("abcdefghijklmnopqrstUVW"); // same first 20, case aside
        QCOMPARE(c.avisos.errores, QStringList{"Ese nombre de usuario ya existe!!!"});
        c.avisos.errores.clear();
        c.Agregar("Zyxwvutsrqponmlkjihgfedcba");
        // 26 letters in, 20 kept, and the folder takes the shortened name as well, so the profile
        // and its pictures still match.
        QVERIFY(c.Nombres().contains("Zyxwvutsrqponmlkjihg"));
        QVERIFY(QFileInfo(c.dir.filePath("Zyxwvutsrqponmlkjihg")).isDir());
    }

    void limiteDeOnce() {
        // "General" and P0 to P9 make 11 profiles, exactly the limit.
        QList<QByteArray> once{"General"};
        for (int i = 0; i < 10; ++i)
            once << "P" + QByteArray::number(i);
        Carpeta c(once);
        c.Agregar("Otro");
        // The limit is checked before the name is asked for, so the user does not type one in
        // vain.
        QCOMPARE(c.preguntas, 0);
        QCOMPARE(c.avisos.errores, QStringList{"No se pueden agregar más de 11 usuarios !"});
        QCOMPARE(c.lista.Cantidad(), 11);
        QCOMPARE(c.agregando, Falso);
    }

    void orden() {
        Carpeta c({"Zoe", "General", "Ana Maria"});
        c.Agregar("Ángel");
        c.Agregar("Ana");
        c.Agregar("beto");
        // "Ángel" ends up after "Zoe": the order follows character values, where Á lies beyond Z,
        // not the Spanish alphabet. "Ana" precedes "Ana Maria" because the shorter name comes
        // first.
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "Ana Maria", "Beto", "General", "Zoe", "Ángel"}));
        // The list and the table are separate stores matched by row number, so an insertion has to
        // move both alike.
        for (int i = 0; i < c.lista.Cantidad(); ++i)
            QCOMPARE(c.lista.Texto(i), c.tabla[i].Nombre());
    }

    void copiaFallidaAvisa() {
        Carpeta c;
        // A plain file in the folder's place does not stop the add: the profile is kept and one
        // notice tells of the failed copy. An existing folder or link refuses the add instead, as
        // agregarNoUsaCarpetaQueYaExiste checks.
        prueba::EscribirArchivo(c.dir.filePath("Beto"), "un archivo, no una carpeta");
        c.Agregar("Beto");
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General"}));
        QCOMPARE(c.avisos.errores.size(), 1);
        QVERIFY(c.avisos.errores[0].contains("Beto"));
    }

    void eliminarAntesDelActual() {
        Carpeta c({"Ana", "Beto", "General", "Zoe"});
        // The current profile sits below the one to be deleted. Removing row 0 moves General from
        // row 2 to row 1, so the index has to drop by one to keep pointing at the same profile.
        c.lista.Seleccionar(2);
        QCOMPARE(c.e.Indice(), 2);
        c.SeleccionarEnOpciones("Ana");
        c.Eliminar();
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General", "Zoe"}));
        QCOMPARE(c.opciones.textos, c.lista.textos);
        QCOMPARE(c.e.Indice(), 1);
        QCOMPARE(c.lista.seleccionado, 1);
        QCOMPARE(RecortarBlancos(c.tabla[c.e.Indice()].Nombre()), QStringLiteral("General"));
        // Deleting shifts the later rows down by one and leaves the last slot as it was, so Zoe
        // stands in rows 2 and 3. The list's count, now 3, tells which rows are in use.
        QCOMPARE(RecortarBlancos(c.tabla[2].Nombre()), QStringLiteral("Zoe"));
        QCOMPARE(RecortarBlancos(c.tabla[3].Nombre()), QStringLiteral("Zoe")); // stale, free
        QVERIFY(!QFileInfo::exists(c.dir.filePath("Ana")));
        // The selection is cleared rather than moved to a neighbour, so a second press cannot
        // delete the next profile.
        QCOMPARE(c.opciones.seleccionado, -1);
        QCOMPARE(c.preguntasEliminar,
                 QStringList{"¿Eliminar el usuario 'Ana' y su carpeta de imágenes?"});
        // Again: nothing selected, nothing happens and nothing is asked.
        c.Eliminar();
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General", "Zoe"}));
        QVERIFY(c.avisos.errores.isEmpty());
        QCOMPARE(c.preguntasEliminar.size(), 1);
        // The file keeps the deleted profile until the exit.
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("usuarios.dat")).size(), 4 * 48);
    }

    void eliminarElUltimo() {
        Carpeta c({"Ana", "General", "Zoe"});
        // No current profile is chosen here: the test relies on General, row 1, being current
        // after the read. Removing a later row must leave that index alone.
        c.SeleccionarEnOpciones("Zoe");
        c.Eliminar();
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
        QCOMPARE(c.e.Indice(), 1);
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
        // Ana is made current, so the "General" row shows that this name is refused even when it
        // is not the profile in use.
        c.lista.Seleccionar(0);
        c.SeleccionarEnOpciones(nombre);
        c.Eliminar();
        QCOMPARE(c.avisos.errores, QStringList{mensaje});
        QCOMPARE(c.avisos.iconos[0], Avisos::Icono::Alto);
        QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
        QVERIFY(QFileInfo(c.dir.filePath("Ana")).isDir());
        QVERIFY(c.preguntasEliminar.isEmpty());
    }

    // A name that is "general" in any case is the template folder's: the
    // folder lookups ignore case.
    void generalEnCualquierCasoNoSeElimina_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("GENERAL") << "GENERAL";
        QTest::newRow("general") << "general";
        QTest::newRow("gEnErAl") << "gEnErAl";
    }
    void generalEnCualquierCasoNoSeElimina() {
        QFETCH(QString, nombre);
        // Created without folders: on a file system that tells case apart, a folder named
        // "GENERAL" would appear beside the template and change what is being tested.
        Carpeta c({"General", nombre.toUtf8(), "Zoe"}, false);
        QDir(c.dir.path()).mkdir("Zoe");
        // With Zoe current, the refusal cannot come from the rule that protects the profile in
        // use.
        c.HacerActual("Zoe");
        const QMap<QString, QByteArray> plantilla = Arbol(c.dir.filePath("general"));
        const QByteArray archivo = prueba::LeerArchivo(c.dir.filePath("usuarios.dat"));
        c.SeleccionarEnOpciones(nombre);
        c.Eliminar();
        QCOMPARE(c.avisos.errores, QStringList{"No se puede eliminar el usuario 'General' !"});
        QCOMPARE(c.avisos.iconos[0], Avisos::Icono::Alto);
        QVERIFY(c.preguntasEliminar.isEmpty());
        QCOMPARE(c.Nombres(), (QStringList{"General", nombre, "Zoe"}));
        QCOMPARE(c.opciones.textos, c.lista.textos);
        // Spelled out in full as well as compared with the snapshot, because two empty trees would
        // also be equal.
        QCOMPARE(Arbol(c.dir.filePath("general")),
                 (QMap<QString, QByteArray>{
                     {"imagen1.bmp", "uno"}, {"sub", "/"}, {"sub/x.bmp", "dos"}}));
        QCOMPARE(Arbol(c.dir.filePath("general")), plantilla);
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("usuarios.dat")), archivo);
    }

    // A link loses only itself: neither the profile's folder nor anything
    // in it is followed into another folder.
    void eliminarNoSigueEnlaces_data() {
        QTest::addColumn<QString>("forma");
        QTest::newRow("la carpeta es un enlace") << "enlace";
        QTest::newRow("la carpeta es un enlace roto") << "enlace roto";
        QTest::newRow("enlaces dentro de la carpeta") << "enlaces dentro";
        QTest::newRow("carpeta de solo lectura con enlaces") << "solo lectura";
    }
    void eliminarNoSigueEnlaces() {
        QFETCH(QString, forma);
        // No folders are made, so the name "Zoe" is free for the link that some rows put there.
        Carpeta c({"General", "Zoe"}, false);
        QTemporaryDir otra;
        LlenarCarpeta(otra.filePath("fotos"));
        const QString zoe = c.dir.filePath("Zoe");
        if (forma == "enlace") {
            QVERIFY(QFile::link(otra.filePath("fotos"), zoe));
        } else if (forma == "enlace roto") {
            QVERIFY(QFile::link(otra.filePath("no existe"), zoe));
        } else {
            LlenarCarpeta(zoe);
            // Links are placed at two depths and lead to both a folder and a file, so the removal
            // meets each kind while walking the tree.
            QVERIFY(QFile::link(otra.filePath("fotos"), zoe + "/fuera"));
            QVERIFY(QFile::link(otra.filePath("fotos/imagen1.bmp"), zoe + "/imagen2.bmp"));
            QVERIFY(QFile::link(otra.filePath("fotos/sub"), zoe + "/sub/mas"));
            if (forma == "solo lectura") {
                // On POSIX systems entries cannot be removed from a folder without write
                // permission, root aside. This row therefore needs the delete to restore the
                // permission first.
                QFile::setPermissions(zoe + "/sub", QFile::ReadOwner | QFile::ExeOwner);
                QFile::setPermissions(zoe, QFile::ReadOwner | QFile::ExeOwner);
            }
        }
        const QMap<QString, QByteArray> fuera = Arbol(otra.path());
        c.HacerActual("General");
        c.SeleccionarEnOpciones("Zoe");
        c.Eliminar();
        QVERIFY2(c.avisos.errores.isEmpty(), qPrintable(c.avisos.errores.join('\n')));
        QCOMPARE(c.Nombres(), QStringList{"General"});
        // HayAlgo rather than an existence test, since the broken-link row would pass the latter
        // even with the link still there.
        QVERIFY(!HayAlgo(zoe));
        QCOMPARE(Arbol(otra.path()), fuera);
        QCOMPARE(prueba::LeerArchivo(otra.filePath("fotos/sub/imagen9.bmp")),
                 "sub de " + otra.filePath("fotos").toUtf8());
        // The template's three entries are imagen1.bmp, sub and sub/x.bmp.
        QCOMPARE(Arbol(c.dir.filePath("general")).size(), 3);
    }

    // Only the profile's own folder goes: the one of its exact name, or the
    // one that differs only in case when no other profile could take it.
    void eliminarSoloSuCarpeta_data() {
        QTest::addColumn<QStringList>("perfiles");
        QTest::addColumn<QStringList>("carpetas");
        QTest::addColumn<QString>("eliminado");
        QTest::addColumn<QStringList>("quedan");
        // The folder bears the exact name of the profile that stays, so deleting "ZOE" must not
        // take it.
        QTest::newRow("la de otro perfil por mayusculas")
            << QStringList{"General", "ZOE", "Zoe"} << QStringList{"Zoe"} << "ZOE"
            << QStringList{"Zoe"};
        // "bea" matches both profiles by case alone. BEA remains and could still be using it, so
        // it stays.
        QTest::newRow("otro perfil sin carpeta propia la usa tambien")
            << QStringList{"BEA", "Bea", "General"} << QStringList{"bea"} << "Bea"
            << QStringList{"bea"};
        QTest::newRow("solo por mayusculas y de nadie mas")
            << QStringList{"Cid", "General"} << QStringList{"cid"} << "Cid" << QStringList{};
        // Two folders fit "Dan" and neither is exact, so there is no telling which is his and both
        // stay. This row and the next need a file system that tells case apart.
        QTest::newRow("dos por mayusculas, ninguna exacta")
            << QStringList{"Dan", "General"} << QStringList{"DAN", "dan"} << "Dan"
            << QStringList{"DAN", "dan"};
        QTest::newRow("la exacta antes que las otras")
            << QStringList{"EVA", "Eva", "General"} << QStringList{"EVA", "Eva"} << "EVA"
            << QStringList{"Eva"};
        // Two records share one name and one folder; after the first is deleted, the second still
        // needs the pictures.
        QTest::newRow("nombre repetido en el archivo")
            << QStringList{"Fe", "Fe", "General"} << QStringList{"Fe"} << "Fe" << QStringList{"Fe"};
    }
    void eliminarSoloSuCarpeta() {
        QFETCH(QStringList, perfiles);
        QFETCH(QStringList, carpetas);
        QFETCH(QString, eliminado);
        QFETCH(QStringList, quedan);
        QList<QByteArray> nombres;
        for (const QString& p : perfiles)
            nombres << p.toUtf8();
        Carpeta c(nombres, false);
        for (const QString& carpeta : carpetas)
            LlenarCarpeta(c.dir.filePath(carpeta));
        c.HacerActual("General");
        c.SeleccionarEnOpciones(eliminado);
        c.Eliminar();
        QVERIFY(c.avisos.errores.isEmpty());
        QStringList esperados = perfiles;
        // indexOf finds the first match, the same row that SeleccionarEnOpciones picks, which
        // matters when the name is repeated.
        esperados.removeAt(perfiles.indexOf(eliminado));
        QCOMPARE(c.Nombres(), esperados);
        QStringList entradas = quedan;
        entradas << "general"
                 << "usuarios.dat"
                 << "zvl.dat";
        // QDir has its own sorting rule, so both lists go through the same sort before they are
        // compared.
        entradas.sort();
        QStringList hay = c.Entradas();
        hay.sort();
        QCOMPARE(hay, entradas);
        // The bytes hold the path of the folder they were made in, so this shows that the right
        // folder survived, not just one with its name.
        for (const QString& carpeta : quedan)
            QCOMPARE(prueba::LeerArchivo(c.dir.filePath(carpeta + "/sub/imagen9.bmp")),
                     "sub de " + c.dir.filePath(carpeta).toUtf8());
    }

    void preguntaAntesDeEliminar_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("no") << false;
        QTest::newRow("si") << true;
    }
    void preguntaAntesDeEliminar() {
        QFETCH(bool, si);
        Carpeta c({"Ana", "Beto", "General"}, false);
        LlenarCarpeta(c.dir.filePath("Beto"));
        // The constructor only writes records, so the groups of zvl.ini have to be created by hand
        // for their removal to be seen.
        c.extras.CrearPerfil(QStringLiteral("Ana"));
        c.extras.CrearPerfil(QStringLiteral("Beto"));
        c.HacerActual("General");
        // An edit in progress on the current profile. It must survive whichever answer is given,
        // so the delete may not reload the settings.
        prueba::CambiarAjustes(c.e, [](AjustesPerfil& a) {
            a.Paso = 7; // the current profile's settings, being edited
        });
        // Copies of the rows, taken before the delete shifts them, so they can be compared with
        // the rows' later places.
        const std::array<Usuario, 3> registros{c.tabla[0], c.tabla[1], c.tabla[2]};
        const QMap<QString, QByteArray> beto = Arbol(c.dir.filePath("Beto"));
        c.SeleccionarEnOpciones("Beto");
        c.respuestaEliminar = si;
        c.Eliminar();
        QCOMPARE(c.preguntasEliminar,
                 QStringList{"¿Eliminar el usuario 'Beto' y su carpeta de imágenes?"});
        QVERIFY(c.avisos.errores.isEmpty());
        QCOMPARE(c.e.Ajustes().Paso, std::uint8_t(7));
        if (si) {
            QCOMPARE(c.Nombres(), (QStringList{"Ana", "General"}));
            QCOMPARE(c.opciones.textos, c.lista.textos);
            QCOMPARE(c.e.Indice(), 1);
            // General's record moved from row 2 to row 1 without changing.
            QCOMPARE(c.tabla[1], registros[2]);
            QVERIFY(!HayAlgo(c.dir.filePath("Beto")));
            QCOMPARE(c.GruposExtra(), QStringList{"Ana"});
        } else {
            QCOMPARE(c.Nombres(), (QStringList{"Ana", "Beto", "General"}));
            QCOMPARE(c.opciones.textos, c.lista.textos);
            // After a "no", Beto stays selected in the options list, so the user can press delete
            // again without choosing him anew.
            QCOMPARE(c.opciones.seleccionado, 1);
            QCOMPARE(c.lista.seleccionado, 2);
            QCOMPARE(c.e.Indice(), 2);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(c.tabla[i], registros[i]);
            QCOMPARE(Arbol(c.dir.filePath("Beto")), beto);
            QCOMPARE(c.GruposExtra(), (QStringList{"Ana", "Beto"}));
        }
    }

    // The add never writes into a folder or link that is already there:
    // it could hold someone's pictures, or lead to them.
    void agregarNoUsaCarpetaQueYaExiste_data() {
        // `respuesta` is what the user types and `entrada` what already stands on disk. They may
        // differ in case, and the notice has to quote the name on disk so the user can find it.
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("forma");
        QTest::newRow("carpeta que quedo") << "ana"
                                           << "Ana"
                                           << "carpeta";
        QTest::newRow("carpeta en minusculas") << "Ana"
                                               << "ana"
                                               << "carpeta";
        QTest::newRow("carpeta en mayusculas") << "beto"
                                               << "BETO"
                                               << "carpeta";
        QTest::newRow("enlace a otra carpeta") << "Zoe"
                                               << "Zoe"
                                               << "enlace";
        QTest::newRow("enlace con otras mayusculas") << "zoe"
                                                     << "zOE"
                                                     << "enlace";
        QTest::newRow("enlace roto") << "Zoe"
                                     << "Zoe"
                                     << "enlace roto";
    }
    void agregarNoUsaCarpetaQueYaExiste() {
        QFETCH(QString, respuesta);
        QFETCH(QString, entrada);
        QFETCH(QString, forma);
        Carpeta c;
        QTemporaryDir otra;
        LlenarCarpeta(otra.filePath("fotos"));
        const QString ruta = c.dir.filePath(entrada);
        if (forma == "carpeta")
            LlenarCarpeta(ruta);
        else
            QVERIFY(QFile::link(otra.filePath(forma == "enlace" ? "fotos" : "no existe"), ruta));
        // Taken before the entries because it writes zvl.ini. The other way round, the second call
        // below could add a file that the first snapshot of the folder lacks.
        const QStringList grupos = c.GruposExtra();
        const QStringList entradas = c.Entradas();
        const QMap<QString, QByteArray> suya = Arbol(ruta);
        const QMap<QString, QByteArray> fuera = Arbol(otra.path());
        const QByteArray archivo = prueba::LeerArchivo(c.dir.filePath("usuarios.dat"));
        // Row 1 is the first free one, where a new profile would go. A refused add must not leave
        // a half-filled record there.
        const Usuario libre = c.tabla[1];
        c.Agregar(respuesta);
        QCOMPARE(
            c.avisos.errores,
            QStringList{QStringLiteral("Ya existe una carpeta llamada \"%1\" en %2: elija otro "
                                       "nombre o quite esa carpeta.")
                            .arg(entrada, QDir::toNativeSeparators(c.dir.path()))});
        QCOMPARE(c.avisos.iconos[0], Avisos::Icono::Alto);
        QCOMPARE(c.Nombres(), QStringList{"General"});
        QCOMPARE(c.tabla[1], libre);
        QCOMPARE(prueba::LeerArchivo(c.dir.filePath("usuarios.dat")), archivo);
        QCOMPARE(c.GruposExtra(), grupos);
        QCOMPARE(c.Entradas(), entradas);
        QCOMPARE(Arbol(ruta), suya);
        QCOMPARE(Arbol(otra.path()), fuera);
        // Listing the path alone would not show a link replaced by a folder, so the kind of entry
        // is checked too.
        QCOMPARE(QFileInfo(ruta).isSymLink(), forma != "carpeta");
        QCOMPARE(c.agregando, Falso);
    }

    // The reason of a failed copy is told in the program's words.
    void copiaFallidaDaLaRazon_data() {
        QTest::addColumn<QString>("estorbo");
        QTest::addColumn<QString>("razon");
        QTest::newRow("un archivo en el lugar de la carpeta") << "archivo"
                                                              << "el archivo ya existe";
        QTest::newRow("sin plantilla") << "sin plantilla"
                                       << "no existe el archivo o la carpeta";
        QTest::newRow("la plantilla es un archivo") << "plantilla archivo"
                                                    << "una parte de la ruta no es una carpeta";
    }
    void copiaFallidaDaLaRazon() {
        QFETCH(QString, estorbo);
        QFETCH(QString, razon);
        Carpeta c;
        if (estorbo == "archivo")
            prueba::EscribirArchivo(c.dir.filePath("Beto"), "no es una carpeta");
        else
            QVERIFY(QDir(c.dir.filePath("general")).removeRecursively());
        // With the template gone, a plain file takes its place, which gives a different reason
        // from a template that is simply missing.
        if (estorbo == "plantilla archivo")
            prueba::EscribirArchivo(c.dir.filePath("general"), "no es una carpeta");
        c.Agregar("Beto");
        // A failed copy does not undo the add: the profile stays and, as the notice says, uses the
        // pictures of "General".
        QCOMPARE(c.Nombres(), (QStringList{"Beto", "General"}));
        QCOMPARE(c.avisos.errores,
                 QStringList{QStringLiteral("No se pudo crear la carpeta de imágenes %1: %2. El "
                                            "usuario usará las imágenes de \"General\".")
                                 .arg(QDir::toNativeSeparators(c.dir.filePath("Beto")), razon)});
        // The file in the way is left untouched. In the other cases no empty or half-made folder
        // may remain.
        if (estorbo == "archivo")
            QCOMPARE(prueba::LeerArchivo(c.dir.filePath("Beto")), QByteArray("no es una carpeta"));
        else
            QVERIFY(!HayAlgo(c.dir.filePath("Beto")));
    }

    // The new folder holds real files: a link in the template to a picture
    // is copied as the picture, a link to a folder is left out.
    void copiaDeLaPlantilla() {
        Carpeta c;
        QTemporaryDir otra;
        LlenarCarpeta(otra.filePath("fotos"));
        QVERIFY(
            QFile::link(otra.filePath("fotos/imagen1.bmp"), c.dir.filePath("general/imagen2.bmp")));
        QVERIFY(QFile::link(otra.filePath("fotos"), c.dir.filePath("general/fuera")));
        const QMap<QString, QByteArray> fuera = Arbol(otra.path());
        c.Agregar("Beto");
        QVERIFY(c.avisos.errores.isEmpty());
        // Arbol records a link as "-> " and its target, so finding the picture's bytes under
        // imagen2.bmp proves it is a real file. The linked folder "fuera" must be missing from the
        // copy.
        QCOMPARE(
            Arbol(c.dir.filePath("Beto")),
            (QMap<QString, QByteArray>{{"imagen1.bmp", "uno"},
                                       {"imagen2.bmp", "de " + otra.filePath("fotos").toUtf8()},
                                       {"sub", "/"},
                                       {"sub/x.bmp", "dos"}}));
        QCOMPARE(Arbol(otra.path()), fuera);
    }

    // Each profile's group of zvl.ini comes with the profile and goes with it.
    void gruposDeAjustesExtra() {
        Carpeta c({"General", "Ana"});
        c.extras.CrearPerfil(QStringLiteral("Ana"));
        c.Agregar(QStringLiteral("  Beto "));
        // Looked up under the cleaned name: the group is made for "Beto", not for the text with
        // blanks that was typed.
        QCOMPARE(c.extras.Valor(QStringLiteral("Beto"), QStringLiteral("Fuente")),
                 QVariant(QStringLiteral("serie")));
        QCOMPARE(c.GruposExtra(), (QStringList{"Ana", "Beto"}));
        // Ana can be deleted because the add has just made Beto the current profile.
        c.SeleccionarEnOpciones(QStringLiteral("Ana"));
        c.Eliminar();
        QCOMPARE(c.GruposExtra(), QStringList{"Beto"});
        c.Agregar(QStringLiteral("Beto")); // refused as a duplicate: the group stays as it was
        QCOMPARE(c.GruposExtra(), QStringList{"Beto"});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestGestion)
#include "tst_profile_management.moc"
