/*
 * Exercises the reading, appending and exit rewrite of usuarios.dat and zvl.dat against real files
 * in a temporary folder. A typical test lays down raw bytes, loads them, changes the table and the
 * list in step, writes, and then compares the bytes on disk and the notices collected. Loading
 * comes before any append or exit rewrite, since it fills the table and list that the writers use.
 * A record takes 48 bytes, with the name in the first 20 and the step in the byte after it.
 * Deaths, size limits and competing writers are played out in forked processes, so that they
 * cannot harm the test itself.
 */
#include "file_modes.h"
#include "file_size_limit.h"
#include "platform/atomic_file.h"
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/profile_files.h"
#include "profiles/record_codec.h"
#include "unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zvl;
using prueba::EscribirArchivo;
using prueba::LeerArchivo;
using prueba::RegistroCrudo;

namespace {
// One program folder with the profile machinery around it.
struct Carpeta {
    // Members are built in the order declared and destroyed in reverse: the folder must come
    // first, because archivos takes its path, and it is then removed last.
    QTemporaryDir dir;
    PerfilActual e;
    TablaUsuarios tabla;
    prueba::ListaEnMemoria lista;
    prueba::AvisosGrabados avisos;
    // Works on the same table and list the tests hold, so a change to tabla or lista is what the
    // next write saves. It has to be declared after everything it is given.
    ArchivosUsuarios archivos{dir.path(), tabla, lista, e, avisos};

    // Ties selection in the list to the current profile; the tests that look at e after a load
    // depend on it.
    Carpeta() { prueba::ConectarSeleccion(lista, tabla, e); }
    QString Ruta(const char* nombre) const { return dir.filePath(nombre); }
    // The list holds names padded to 20 characters, hence the trimming before a comparison.
    QString Seleccionado() const { return RecortarBlancos(lista.Texto(lista.seleccionado)); }
};

// Builds the content of zvl.dat: the name filled with blanks to 20 bytes, or cut there when
// longer.
QByteArray Nombre20(const QByteArray& n) {
    return n.leftJustified(20, ' ', true);
}

// The permission bits of `ruta`, or -1 when it is not there.
// What a writer left behind in `carpeta`: hidden temporary files.
QStringList TemporalesEn(const QString& carpeta) {
    // Matches a dot, a name, another dot and exactly six characters, as in ".usuarios.dat.Ab12Cd".
    // Without the Hidden flag the listing would leave such names out and the result would always
    // be empty.
    return QDir(carpeta).entryList({QStringLiteral(".*.??????")}, QDir::Files | QDir::Hidden);
}
} // namespace

class TestArchivos : public QObject {
    Q_OBJECT
  private slots:
    // With neither file present, the load itself creates both, without waiting for the exit.
    void primerInicio() {
        Carpeta c;
        c.archivos.LeerUsuarios();
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), CodificarUsuario(NuevoUsuario("General")));
        QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), Nombre20("General"));
        QCOMPARE(c.lista.textos, QStringList{"General             "});
        QCOMPARE(c.lista.seleccionado, 0);
        QCOMPARE(c.e.Ajustes().Paso, std::uint8_t(2));
        QVERIFY(c.avisos.errores.isEmpty());
    }

    // The file is 100 bytes long: two records and four bytes that make no whole record. The append
    // has to land at 2 * 48 = 96, over those bytes, giving 144 and not 148; anything later would
    // shift each record after it.
    void restosIgnoradosYAnexoEn96() {
        Carpeta c;
        EscribirArchivo(c.Ruta("usuarios.dat"),
                        RegistroCrudo("General") + RegistroCrudo("Ana", 5) + "0123");
        c.archivos.LeerUsuarios();
        QCOMPARE(c.lista.Cantidad(), 2);
        // The row is filled before the call, because the append takes the record from the table by
        // its index.
        c.tabla[2] = NuevoUsuario("Beto");
        c.archivos.AnexarUsuario(2);
        const QByteArray datos = LeerArchivo(c.Ruta("usuarios.dat"));
        QCOMPARE(datos.size(), 144);
        QCOMPARE(datos.mid(96), CodificarUsuario(NuevoUsuario("Beto")));
        // The list still counts two profiles here, yet this record goes to 3 * 48 = 144: the place
        // does not follow the list's length.
        c.tabla[3] = NuevoUsuario("Ceci");
        c.archivos.AnexarUsuario(3);
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")).mid(144),
                 CodificarUsuario(NuevoUsuario("Ceci")));
    }

    void acentosIdaYVuelta() {
        Carpeta c;
        // The literal is split because a hex escape swallows every hex digit after it: "\xf1"
        // followed directly by "e" would be read as one number too large for a char.
        const QByteArray jose("Jos\xe9 \xd1\xfa\xf1"
                              "ez");
        const QByteArray original = RegistroCrudo("General") + RegistroCrudo(jose, 4);
        EscribirArchivo(c.Ruta("usuarios.dat"), original);
        EscribirArchivo(c.Ruta("zvl.dat"), Nombre20(jose));
        c.archivos.LeerUsuarios();
        QCOMPARE(c.Seleccionado(), QStringLiteral("José Ñúñez"));
        QCOMPARE(c.e.Ajustes().Paso, std::uint8_t(4));
        QVERIFY(c.archivos.EscribirUsuarios());
        // Each accented letter is one byte in the file, and decoding then encoding an untouched
        // profile must give the very same bytes.
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), original);
        QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), Nombre20(jose));
    }

    void ultimoUsuario_data() {
        QTest::addColumn<QByteArray>("usuarios");
        QTest::addColumn<QByteArray>("ultimo");
        QTest::addColumn<int>("seleccionado");
        const QByteArray tres =
            RegistroCrudo("General") + RegistroCrudo("Ana", 3) + RegistroCrudo("Beto", 4);
        // The saved name is matched without regard to case or outer blanks, so "  ANA" selects
        // "Ana" at index 1.
        QTest::newRow("mayusculas y blancos") << tres << QByteArray("  ANA               ") << 1;
        // A name that matches no profile falls back to the first one.
        QTest::newRow("sin coincidencia") << tres << Nombre20("Zoe") << 0;
        // Here the empty array means that zvl.dat is not created at all.
        QTest::newRow("vacio es General") << tres << QByteArray() << 0;
        // The search does not stop at the first match: "Ana" at 0 and " ana" at 2 both fit, and 2
        // wins.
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
        QCOMPARE(c.e.Indice(), seleccionado);
        const Usuario& u = c.tabla[seleccionado];
        // Selecting has also to load the settings. In the first row index 1 is Ana, so the current
        // step must be 3.
        QCOMPARE(c.e.Ajustes().Paso, u.Paso);

        // Without the files, the same bytes give the same.
        PerfilActual e;
        // A second, separate set of table, list and current profile, so that nothing left by the
        // load above can make these checks pass.
        TablaUsuarios tabla;
        prueba::ListaEnMemoria lista;
        prueba::ConectarSeleccion(lista, tabla, e);
        QString nombre;
        // The function that works on bytes has to be given a name, so an absent zvl.dat is stood
        // for by "General", the name the load from files settles on.
        const QByteArray registro = ultimo.isEmpty() ? CodificarNombre("General") : ultimo;
        QCOMPARE(CargarUsuarios(usuarios, registro, tabla, lista, e, nombre), c.lista.Cantidad());
        QCOMPARE(lista.seleccionado, seleccionado);
        QCOMPARE(nombre, c.archivos.UltimoUsuario());
        // Encoding what was just loaded gives back the input, including the blank and small
        // letters of " ana" in the last row.
        QCOMPARE(DatosDeUsuarios(tabla, lista), usuarios);
        QCOMPARE(NombreDeSalida(lista), AjustarA20(RecortarBlancos(lista.Texto(seleccionado))));
    }

    void masDeOnce() {
        Carpeta c;
        QByteArray doce;
        // Steps run from 1 to 10 and start again, so Perfil10 has 1 and Perfil11 has 2;
        // neighbouring records differ in more than their name.
        for (int i = 0; i < 12; ++i)
            doce += RegistroCrudo("Perfil" + QByteArray::number(i), 1 + i % 10);
        EscribirArchivo(c.Ruta("usuarios.dat"), doce);
        c.archivos.LeerUsuarios();
        // Eleven profiles are the most that are loaded; the twelfth, Perfil11, is left out.
        QCOMPARE(c.lista.Cantidad(), 11);
        QCOMPARE(RecortarBlancos(c.lista.Texto(10)), QStringLiteral("Perfil10"));
        QCOMPARE(c.avisos.errores.size(), 1);
        QVERIFY(c.avisos.errores[0].contains("11"));
        // The copy is made during the load, while the file still has all twelve records. Made at
        // the exit, it could come after the cut.
        QCOMPARE(LeerArchivo(c.archivos.RutaRespaldo()), doce);
        QVERIFY(c.archivos.EscribirUsuarios());
        // The exit keeps 11 * 48 = 528 of the 576 bytes, and the copy checked next still has the
        // rest.
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), doce.left(11 * 48));
        QCOMPARE(LeerArchivo(c.archivos.RutaRespaldo()), doce);
    }

    void salidaReescribe() {
        Carpeta c;
        EscribirArchivo(c.Ruta("usuarios.dat"), RegistroCrudo("General") + RegistroCrudo("Ana"));
        c.archivos.LeerUsuarios();
        // Adding a profile takes three steps in this order: fill the row, append it to the file,
        // then add its name to the list.
        c.tabla[2] = NuevoUsuario("Beto");
        c.archivos.AnexarUsuario(2);
        c.lista.Agregar(c.tabla[2].Nombre());
        c.tabla[3] = NuevoUsuario("Ceci");
        c.archivos.AnexarUsuario(3);
        c.lista.Agregar(c.tabla[3].Nombre());
        // delete Ana: records move down, list follows
        c.tabla[1] = c.tabla[2];
        // Row 3 still holds Ceci after the move. The list's length, now three, is what keeps that
        // leftover from being written a second time.
        c.tabla[2] = c.tabla[3];
        c.lista.Quitar(1);
        // A deletion stays in memory: until the exit the file keeps its four records, with Ana
        // among them.
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")).size(), 4 * 48);
        // After the removal index 1 is Beto, and that is the name zvl.dat must get.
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
        // A folder in the way fails for root too, which taking away read permission would not.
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
        // Without a change the old and new content would be equal, and the comparison below would
        // prove nothing.
        c.tabla[0].Paso = 9;
        {
            // The limit of 40 bytes is below a single record, so usuarios.dat cannot be written,
            // while the 20 bytes of zvl.dat would fit. The inner block ends the limit before the
            // checks.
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
            // A first run that is not interrupted counts the steps and records the new content,
            // which the loop below uses as its reference.
            c.archivos.alPasoDeEscritura = [&](const char*) { ++pasos; };
            QVERIFY(c.archivos.EscribirUsuarios());
            nuevoU = LeerArchivo(c.Ruta("usuarios.dat"));
            nuevoZ = LeerArchivo(c.Ruta("zvl.dat"));
        }
        // If either file came out the same as before, "old or new" would hold for it whatever the
        // writer did.
        QVERIFY(nuevoU != viejoU && nuevoZ != viejoZ);
        // Guards the loop: were the hook hardly called, there would be few places to die at and
        // the test would pass without testing much.
        QVERIFY(pasos >= 10);
        // One pass more than there are steps: in the last one no step matches, the child finishes,
        // and both files must be new.
        for (int muerte = 0; muerte <= pasos; ++muerte) {
            Carpeta c;
            EscribirArchivo(c.Ruta("usuarios.dat"), viejoU);
            EscribirArchivo(c.Ruta("zvl.dat"), viejoZ);
            // The child works on its own copy of the objects but on the same folder. It leaves
            // through _exit, which skips destructors, so it does not delete the temporary folder
            // the parent is about to read.
            const pid_t pid = fork();
            if (pid == 0) {
                Cambiar(c);
                int paso = 0;
                c.archivos.alPasoDeEscritura = [&](const char*) {
                    // The count is compared before it goes up, so muerte 0 dies at the first step,
                    // with nothing done yet.
                    if (paso++ == muerte)
                        _exit(3);
                };
                c.archivos.EscribirUsuarios();
                _exit(0);
            }
            int estado = 0;
            // The files are read only once the child has ended; before that they could still
            // change.
            QCOMPARE(waitpid(pid, &estado, 0), pid);
            const QByteArray u = LeerArchivo(c.Ruta("usuarios.dat"));
            const QByteArray z = LeerArchivo(c.Ruta("zvl.dat"));
            // Each file is judged by itself. One new and one old is allowed, since the two are not
            // replaced as a single step.
            QVERIFY2(u == viejoU || u == nuevoU, qPrintable(QString::number(muerte)));
            QVERIFY2(z == viejoZ || z == nuevoZ, qPrintable(QString::number(muerte)));
            if (muerte == pasos)
                QVERIFY(u == nuevoU && z == nuevoZ);
        }
    }

    void archivoIlegibleQuedaComoEsta_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("razon");
        // Two files by two kinds of obstacle make four rows, each with the words the notice must
        // use for the reason.
        for (const char* archivo : {"usuarios.dat", "zvl.dat"}) {
            QTest::addRow("%s enlace en bucle", archivo) << archivo << "bucle"
                                                         << "demasiados enlaces simbólicos";
            QTest::addRow("%s carpeta", archivo) << archivo << "carpeta"
                                                 << "es una carpeta";
        }
    }
    void archivoIlegibleQuedaComoEsta() {
        // A file the program cannot read is never replaced: not by an add,
        // not at the exit. The person is told once which file, why, and
        // what it means.
        QFETCH(QString, archivo);
        QFETCH(QString, forma);
        QFETCH(QString, razon);
        Carpeta c;
        const QByteArray usuarios = RegistroCrudo("Ana", 4) + RegistroCrudo("General");
        const QByteArray ultimo = Nombre20("Ana");
        EscribirArchivo(c.Ruta("usuarios.dat"), usuarios);
        EscribirArchivo(c.Ruta("zvl.dat"), ultimo);
        const QString ruta = c.dir.filePath(archivo);
        // Only the file under test is replaced by something unreadable; the other keeps its good
        // content, so each row shows how one failure affects both.
        QVERIFY(QFile::remove(ruta));
        // The link's target is its own name, taken relative to its folder, so following it never
        // ends and opening fails.
        if (forma == "bucle")
            QVERIFY(QFile::link(archivo, ruta));
        else
            QVERIFY(QDir(c.dir.path()).mkdir(archivo));

        c.archivos.LeerUsuarios();
        QCOMPARE(c.avisos.errores.size(), 1);
        const QString aviso = c.avisos.errores[0];
        // The phrase stops before the verb's ending, so it matches the singular and the plural
        // form.
        QVERIFY2(aviso.contains(ruta) && aviso.contains(razon) && aviso.contains("no se guardar"),
                 qPrintable(aviso));
        // The list's length is the index of the first free row: 2 when the profiles were read, 1
        // when only "General" is in memory. It has to be used before Agregar raises it, and from
        // then on the new entry is the length less one.
        c.tabla[c.lista.Cantidad()] = NuevoUsuario("Beto");
        c.archivos.AnexarUsuario(c.lista.Cantidad());
        c.lista.Agregar(c.tabla[c.lista.Cantidad()].Nombre());
        c.lista.Seleccionar(c.lista.Cantidad() - 1);
        // Leaving an unreadable file alone does not count as a failed save, and it adds no second
        // notice.
        QVERIFY(c.archivos.EscribirUsuarios());
        QCOMPARE(c.avisos.errores.size(), 1);

        const QFileInfo despues(ruta);
        // The link has to be still there and still point to itself; a replaced file would have no
        // target.
        if (forma == "bucle")
            QCOMPARE(despues.symLinkTarget(), ruta);
        else
            QVERIFY(despues.isDir() && !despues.isSymLink());
        // With the profiles unread, the last profile is not "General"'s to
        // take either.
        if (archivo == "usuarios.dat") {
            // Beto was selected before the exit, so zvl.dat keeping "Ana" shows that its write was
            // held back.
            QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), ultimo);
        } else {
            // Here only zvl.dat was unreadable: adding, selecting and saving the profiles go on as
            // usual.
            QCOMPARE(c.Seleccionado(), QStringLiteral("Beto"));
            QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")),
                     usuarios + CodificarUsuario(NuevoUsuario("Beto")));
        }
        QCOMPARE(TemporalesEn(c.dir.path()), QStringList());
    }

    void archivosDeOtroUsuario() {
        // A run under sudo left usuarios.dat root's (readable) and zvl.dat
        // root's and private. The person's run uses the profiles, keeps
        // them at the exit, and leaves the private file alone.
        Carpeta c;
        const QByteArray usuarios = RegistroCrudo("Ana", 4) + RegistroCrudo("General");
        const QByteArray ultimo = Nombre20("Ana");
        EscribirArchivo(c.Ruta("usuarios.dat"), usuarios);
        EscribirArchivo(c.Ruta("zvl.dat"), ultimo);
        QVERIFY(prueba::HacerIlegible(c.Ruta("zvl.dat")));
        // Replacing a file needs write permission on the folder, not on the file. That is how the
        // run without privileges can rewrite a usuarios.dat it does not own.
        QVERIFY(prueba::AbrirCarpeta(c.dir.path()));
        const QString informe = c.Ruta("informe.txt");
        // What the run saw is passed back through informe.txt and its return value, and the checks
        // rely on those and on the files, not on the state of c.
        const int salida = prueba::SinPrivilegios([&] {
            c.archivos.LeerUsuarios();
            c.tabla[1].Paso = 9;
            c.archivos.EscribirUsuarios();
            QFile f(informe);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            // The first line is the list joined by bars, and the notices follow from the second
            // line on.
            f.write((c.lista.textos.join('|') + '\n' + c.avisos.errores.join('\n')).toUtf8());
            return 0;
        });
        QCOMPARE(salida, 0);
        const QString visto = QString::fromUtf8(LeerArchivo(informe));
        QVERIFY2(visto.startsWith("Ana                 |General             \n"),
                 qPrintable(visto));
        // Both the load and the exit meet this file, but the person must hear of it only once.
        QCOMPARE(visto.count(c.Ruta("zvl.dat")), 1);
        QVERIFY(visto.contains("permiso denegado"));
        QCOMPARE(LeerArchivo(c.Ruta("zvl.dat")), ultimo);
        QByteArray esperado = usuarios;
        // Byte 68 is the step of the second record: one whole record of 48, then 20 of name. No
        // other byte may differ.
        esperado[48 + 20] = 9;
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), esperado);
    }

    void carpetaDeSoloLectura() {
        // The profiles of a folder that cannot be written are used; one box
        // says so at start; nothing is written and nothing more is said.
        Carpeta c;
        const QByteArray usuarios = RegistroCrudo("Ana", 4) + RegistroCrudo("General");
        EscribirArchivo(c.Ruta("usuarios.dat"), usuarios);
        QVERIFY(prueba::AbrirCarpeta(c.dir.path(), false));
        // The report cannot go into the folder under test, which is closed to writing. This one
        // lies beside it, outside the temporary folder, and so has to be removed by hand.
        const QString informe = QDir(c.dir.path() + "-informe").filePath("informe.txt");
        QVERIFY(QDir().mkpath(QFileInfo(informe).path()));
        QVERIFY(prueba::AbrirCarpeta(QFileInfo(informe).path()));
        const int salida = prueba::SinPrivilegios([&] {
            c.archivos.LeerUsuarios();
            c.tabla[2] = NuevoUsuario("Beto");
            c.archivos.AnexarUsuario(2);
            c.lista.Agregar(c.tabla[2].Nombre());
            const bool bien = c.archivos.EscribirUsuarios();
            QFile f(informe);
            // The exit reports success even though nothing was saved, because the person was
            // already told at the start.
            if (!bien || !f.open(QIODevice::WriteOnly))
                return 1;
            f.write((c.lista.textos.join('|') + '\n' + c.avisos.errores.join('\n')).toUtf8());
            return 0;
        });
        // Write permission is given back so that the folder can be cleared away at the end.
        QVERIFY(prueba::AbrirCarpeta(c.dir.path()));
        QCOMPARE(salida, 0);
        const QString visto = QString::fromUtf8(LeerArchivo(informe));
        // Done ahead of the checks on its content: a failed check returns at once and would leave
        // the folder behind.
        QDir(QFileInfo(informe).path()).removeRecursively();
        QVERIFY2(visto.startsWith("Ana                 |General             |Beto"),
                 qPrintable(visto));
        // Cuts off the line with the list; what remains must be one notice, so neither the add nor
        // the exit gave another.
        const QStringList avisos = visto.section('\n', 1).split('\n');
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].contains(c.dir.path()) && avisos[0].contains("se perderá"),
                 qPrintable(avisos[0]));
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")), usuarios);
        QVERIFY(!QFileInfo::exists(c.Ruta("zvl.dat")));
    }

    void enlaceSigueSiendoEnlace_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("relativo");
        QTest::addColumn<bool>("doble");
        // Each file is tried through an absolute link, a relative one, and a link that leads to
        // another link.
        for (const char* archivo : {"usuarios.dat", "zvl.dat"}) {
            QTest::addRow("%s absoluto", archivo) << archivo << false << false;
            QTest::addRow("%s relativo", archivo) << archivo << true << false;
            QTest::addRow("%s enlace a enlace", archivo) << archivo << true << true;
        }
    }
    void enlaceSigueSiendoEnlace() {
        // A profile file kept elsewhere (a synced folder, say) through a
        // link: every write replaces the file the link leads to, and the
        // link stays. The add and the exit write the same copy.
        QFETCH(QString, archivo);
        QFETCH(bool, relativo);
        QFETCH(bool, doble);
        Carpeta c;
        QVERIFY(QDir(c.dir.path()).mkdir("otra"));
        const QString real = c.dir.filePath("otra/" + archivo);
        const QByteArray usuarios = RegistroCrudo("General") + RegistroCrudo("Zoe");
        EscribirArchivo(c.Ruta("usuarios.dat"), usuarios);
        EscribirArchivo(c.Ruta("zvl.dat"), Nombre20("Zoe"));
        // Only the tested file moves to the other folder; its companion stays as a plain file.
        QFile::rename(c.dir.filePath(archivo), real);
        // A narrow mode is set beforehand, to see below that the new file takes it over.
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        QString destino = relativo ? "otra/" + archivo : real;
        // Makes a chain, from the profile's name to "intermedio" to the real file. Following only
        // the first link would replace "intermedio" and leave the real file old.
        if (doble) {
            QVERIFY(QFile::link(destino, c.dir.filePath("intermedio")));
            destino = "intermedio";
        }
        QVERIFY(QFile::link(destino, c.dir.filePath(archivo)));

        c.archivos.LeerUsuarios();
        QCOMPARE(c.Seleccionado(), QStringLiteral("Zoe"));
        c.tabla[2] = NuevoUsuario("Ana");
        c.archivos.AnexarUsuario(2);
        c.lista.Agregar(c.tabla[2].Nombre());
        c.lista.Seleccionar(2);
        QVERIFY(c.archivos.EscribirUsuarios());

        QVERIFY(QFileInfo(c.dir.filePath(archivo)).isSymLink());
        QCOMPARE(QFileInfo(c.dir.filePath(archivo)).canonicalFilePath(), real);
        // The last profile changes from Zoe to Ana, and the profiles gain Ana as a third record,
        // written once although both the add and the exit save it.
        const QByteArray esperado =
            archivo == "zvl.dat" ? Nombre20("Ana") : usuarios + RegistroCrudo("Ana");
        QCOMPARE(LeerArchivo(real), esperado);
        // Qt gives one hex digit each to owner, current user, group and others. Comparing all four
        // shows that group and others gained nothing.
        QCOMPARE(QFile::permissions(real) & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(c.avisos.errores.isEmpty());
        // Both folders are searched, as a temporary file could have been left beside the link or
        // beside the real file.
        QCOMPARE(TemporalesEn(c.dir.path()), QStringList());
        QCOMPARE(TemporalesEn(c.dir.filePath("otra")), QStringList());
    }

    void modoYDuenoSeConservan() {
        Carpeta c;
        EscribirArchivo(c.Ruta("usuarios.dat"), RegistroCrudo("General"));
        EscribirArchivo(c.Ruta("zvl.dat"), Nombre20("General"));
        const QByteArray u = QFile::encodeName(c.Ruta("usuarios.dat"));
        QCOMPARE(::chmod(u.constData(), 0640), 0);
        // Root may give the file back to its owner; anyone else keeps it.
        const uid_t dueno = prueba::SoyRoot() ? prueba::kNadie : ::geteuid();
        // A group of -1 leaves the group as it is. Without root the owner is set to the current
        // user, which changes nothing but lets the same check run.
        QCOMPARE(::chown(u.constData(), dueno, static_cast<gid_t>(-1)), 0);
        c.archivos.LeerUsuarios();
        c.tabla[0].Paso = 5;
        QVERIFY(c.archivos.EscribirUsuarios());
        struct stat st = {};
        QCOMPARE(::stat(u.constData(), &st), 0);
        // The mask drops the bits for the file type, which stat returns in the same field.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(st.st_uid, dueno);
        // Shows that the rewrite did take place; a file never touched would keep its mode and
        // owner too.
        QCOMPARE(LeerArchivo(c.Ruta("usuarios.dat")).at(20), char(5));
    }

    void modoDeLosArchivosNuevos_data() {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("modo");
        // A new file starts from 0666 and loses the bits of the mask: 0666 without 027 is 0640,
        // without 077 it is 0600, and without 002 it is 0664.
        QTest::newRow("umask 027") << 0027 << 0640;
        QTest::newRow("umask 077") << 0077 << 0600;
        QTest::newRow("umask 002") << 0002 << 0664;
    }
    void modoDeLosArchivosNuevos() {
        // The person's umask decides who may read the profiles the program
        // makes: the first start's two files, and the copy of a file with
        // too many profiles.
        QFETCH(int, mascara);
        QFETCH(int, modo);
        Carpeta nueva;
        Carpeta llena;
        QByteArray doce;
        for (int i = 0; i < 12; ++i)
            doce += RegistroCrudo("Perfil" + QByteArray::number(i));
        // These two exist before the mask is set, so in this folder only the backup copy is
        // created under it.
        EscribirArchivo(llena.Ruta("usuarios.dat"), doce);
        EscribirArchivo(llena.Ruta("zvl.dat"), Nombre20("Perfil1"));
        {
            // The mask belongs to the whole process, so it is held just for the two loads and ends
            // with the block.
            const ConMascara conMascara(static_cast<mode_t>(mascara));
            nueva.archivos.LeerUsuarios();
            llena.archivos.LeerUsuarios();
        }
        QCOMPARE(ModoDe(nueva.Ruta("usuarios.dat")), modo);
        QCOMPARE(ModoDe(nueva.Ruta("zvl.dat")), modo);
        QCOMPARE(LeerArchivo(nueva.Ruta("zvl.dat")), Nombre20("General"));
        QCOMPARE(ModoDe(llena.archivos.RutaRespaldo()), modo);
        QCOMPARE(LeerArchivo(llena.archivos.RutaRespaldo()), doce);
    }

    void dosEscritoresNoSeMezclan() {
        // Two programs rewriting the same folder's file at once: every
        // moment the file is one writer's whole content, never a mix.
        Carpeta c;
        const QByteArray a =
            RegistroCrudo("General") + RegistroCrudo("Ana") + RegistroCrudo("Beto");
        // One record shorter than the other content: 96 bytes against 144. A write into the file
        // in place could leave the longer one's tail behind and be noticed.
        const QByteArray b = RegistroCrudo("General") + RegistroCrudo("Zoe");
        EscribirArchivo(c.Ruta("usuarios.dat"), a);
        // Starts a process that rewrites the file 150 times and returns its pid to the parent. The
        // child never gets past _exit, so it runs none of the test's own checks.
        auto escritor = [&](const QByteArray& datos) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (int i = 0; i < 150; ++i)
                    if (EscribirArchivoAtomico(c.Ruta("usuarios.dat"), datos) != 0)
                        _exit(1);
                _exit(0);
            }
            return pid;
        };
        const pid_t uno = escritor(a);
        const pid_t otro = escritor(b);
        int vistos = 0;
        // Reads over and over until both writers have ended. At least one read is made, even if
        // they finish at once.
        for (int activos = 2; activos > 0;) {
            const QByteArray ahora = LeerArchivo(c.Ruta("usuarios.dat"));
            QVERIFY2(ahora == a || ahora == b, ahora.constData());
            ++vistos;
            int estado = 0;
            // WNOHANG makes this return 0 while both are still at work, so the reading goes on
            // instead of waiting.
            const pid_t fin = waitpid(-1, &estado, WNOHANG);
            if (fin == uno || fin == otro) {
                // A writer ends with 1 as soon as one of its writes fails, so this covers all 150.
                QVERIFY(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
                --activos;
            }
        }
        QVERIFY(vistos > 0);
        QCOMPARE(TemporalesEn(c.dir.path()), QStringList());
    }

    void temporalesViejosSeBorran() {
        // What a writer killed halfway left goes at the next start; nothing
        // else of the folder does.
        Carpeta c;
        // A leftover is a dot, a known file name, a dot and six letters or digits.
        const QStringList viejos = {".usuarios.dat.Ab12Cd", ".zvl.ini.bak.x9Y8z7",
                                    ".zvl.dat.QWERTY"};
        // Each name misses the pattern in one way: no suffix, one too short, a dot inside the six
        // characters, a file that is not in the list, or no dot in front.
        const QStringList otros = {"usuarios.dat", ".usuarios.dat.ab", ".usuarios.dat.bak",
                                   ".usuarios.dat.ab.cde", ".otro.dat.Ab12Cd",
                                   "usuarios.dat.Ab12Cd",
                                   // Another file's name in other letters, a
                                   // sign in the suffix, a name shorter by one.
                                   ".USUARIOS.DAT.Ab12Cd", ".zvl.dat.Ab12-d", ".zvl.da.Ab12Cd"};
        for (const QString& n : viejos + otros)
            EscribirArchivo(c.dir.filePath(n), "x");
        // "zvl.ini.bak" has to be listed for itself: its leftover does not fit "zvl.ini", as
        // "bak.x9Y8z7" is no suffix of six.
        BorrarTemporalesViejos(c.dir.path(), {"usuarios.dat", "zvl.dat", "zvl.ini", "zvl.ini.bak"});
        QStringList quedan =
            QDir(c.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList esperado = otros;
        // Both lists are sorted so that only the names count, not the order of the listing.
        quedan.sort();
        esperado.sort();
        QCOMPARE(quedan, esperado);
    }

    // A writer in a process of its own whose files cannot grow past a limit
    // (a full disk, in effect): the write either replaces the file whole or
    // fails with the old file whole and nothing left behind. A hard link to
    // the old file keeps the old bytes either way, as only a rename over the
    // name, never a write into the old file, leaves it.
    void escrituraCortaEnOtroProceso_data() {
        QTest::addColumn<int>("viejos"); // bytes of the old file
        QTest::addColumn<int>("nuevos"); // bytes written
        QTest::addColumn<int>("limite"); // the file size limit; -1: none
        QTest::addColumn<int>("error");  // what the write returns
        QTest::newRow("no limit") << 60 << 4096 << -1 << 0;
        QTest::newRow("limit below the new size") << 60 << 4096 << 100 << EFBIG;
        // The new content is smaller than the file it replaces, yet 2048 is over 1000: the limit
        // applies to what is written, not to the growth.
        QTest::newRow("smaller than the old, still past the limit")
            << 4096 << 2048 << 1000 << EFBIG;
        QTest::newRow("nothing can be written") << 60 << 48 << 0 << EFBIG;
        // A file may reach the limit exactly; only going past it fails.
        QTest::newRow("limit exactly the new size") << 60 << 480 << 480 << 0;
    }
    void escrituraCortaEnOtroProceso() {
        QFETCH(int, viejos);
        QFETCH(int, nuevos);
        QFETCH(int, limite);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("usuarios.dat"));
        const QString copia = dir.filePath(QStringLiteral("copia.dat"));
        const QByteArray viejo(viejos, 'v');
        QByteArray nuevo(nuevos, '\0');
        // Repeats A to Z, so the new bytes never equal the old ones, all "v" in small letters, and
        // a piece out of place would show.
        for (int i = 0; i < nuevos; ++i)
            nuevo[i] = static_cast<char>('A' + i % 26);
        EscribirArchivo(ruta, viejo);
        QCOMPARE(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(copia).constData()),
                 0);
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            if (limite >= 0) {
                // By default this signal ends the process. Once it is ignored, the write fails
                // with EFBIG instead, and the writer gets to clean up and return the error.
                std::signal(SIGXFSZ, SIG_IGN);
                // Sets the soft and the hard limit. A process without privileges cannot raise the
                // latter again, which is one reason to do this in the child.
                const rlimit tamano = {static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
                // A failure to set the limit ends with 255, which no row expects, so it is not
                // taken for a result of the write.
                if (setrlimit(RLIMIT_FSIZE, &tamano) != 0)
                    _exit(255);
            }
            // An exit status carries eight bits, enough for 0 and EFBIG, the results the rows
            // expect.
            _exit(EscribirArchivoAtomico(ruta, nuevo) & 0xff);
        }
        int estado = 0;
        QCOMPARE(waitpid(pid, &estado, 0), pid);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), error);
        // The file is whole in both outcomes: all new after a success, all old after an error.
        QCOMPARE(LeerArchivo(ruta), error == 0 ? nuevo : viejo);
        QCOMPARE(LeerArchivo(copia), viejo);
        // Hidden names are listed too, so a forgotten temporary file would make a third entry.
        QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        quedan.sort();
        QCOMPARE(quedan, (QStringList{"copia.dat", "usuarios.dat"}));
    }

  private:
    // Loads the folder and makes one change for each file: a step of 7 for Ana alters
    // usuarios.dat, and going from Ana to "General" alters zvl.dat. The counting run and each
    // child both use it, so their new content can be compared. As it is not a slot, QTest does not
    // run it as a test.
    static void Cambiar(Carpeta& c) {
        c.archivos.LeerUsuarios();
        c.tabla[1].Paso = 7;
        c.lista.Seleccionar(0);
    }
};

QTEST_GUILESS_MAIN(TestArchivos)
#include "tst_profile_files.moc"
