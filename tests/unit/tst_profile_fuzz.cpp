// The record reader against random and truncated files: never a crash or an
// out-of-bounds access (the sanitizer build checks the latter), and the
// table and list always stay consistent.
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/profile_files.h"
#include "profiles/record_codec.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace zvl;

class TestFuzzArchivos : public QObject {
    Q_OBJECT
  private slots:
    void archivosAlAzar() {
        QRandomGenerator azar(20261215);
        const QByteArray valido = prueba::RegistroCrudo("General") + prueba::RegistroCrudo("Ana");
        for (int vuelta = 0; vuelta < 1500; ++vuelta) {
            QTemporaryDir dir;
            QByteArray usuarios;
            switch (vuelta % 3) {
            case 0: // random bytes of any length, up to 13 records and a bit
                usuarios.resize(azar.bounded(13 * 48 + 20));
                for (char& b : usuarios)
                    b = static_cast<char>(azar.bounded(256));
                break;
            case 1: // a valid file cut anywhere
                usuarios = valido.left(azar.bounded(valido.size() + 1));
                break;
            default: // a valid file with bytes flipped
                usuarios = valido;
                for (int i = 0; i < 8; ++i)
                    usuarios[azar.bounded(usuarios.size())] = static_cast<char>(azar.bounded(256));
            }
            QByteArray ultimo(azar.bounded(41), '\0');
            for (char& b : ultimo)
                b = static_cast<char>(azar.bounded(256));
            prueba::EscribirArchivo(dir.filePath("usuarios.dat"), usuarios);
            prueba::EscribirArchivo(dir.filePath("zvl.dat"), ultimo);

            PerfilActual e;
            TablaUsuarios tabla;
            prueba::ListaEnMemoria lista;
            prueba::ConectarSeleccion(lista, tabla, e);
            prueba::AvisosGrabados avisos;
            ArchivosUsuarios archivos(dir.path(), tabla, lista, e, avisos);
            archivos.LeerUsuarios();
            QVERIFY(lista.Cantidad() >= 1 && lista.Cantidad() <= 11);
            QVERIFY(lista.seleccionado >= 0 && lista.seleccionado < lista.Cantidad());
            for (int i = 0; i < lista.Cantidad(); ++i)
                QCOMPARE(lista.Texto(i), tabla[i].Nombre());
            QVERIFY(archivos.EscribirUsuarios());
            QCOMPARE(prueba::LeerArchivo(dir.filePath("usuarios.dat")).size(),
                     lista.Cantidad() * 48);

            // The decoder alone, on every short prefix of the random bytes.
            const QByteArray corto = usuarios.left(azar.bounded(49));
            QCOMPARE(DecodificarUsuario(corto).Nombre().size(), 20);
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzArchivos)
#include "tst_profile_fuzz.moc"
