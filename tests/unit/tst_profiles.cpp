#include "engine/state.h"
#include "profile_fakes.h"
#include "profiles/cp1252.h"
#include "profiles/profile.h"
#include "profiles/record_codec.h"

#include <QTest>

using namespace zvl;

class TestPerfiles : public QObject {
    Q_OBJECT
  private slots:
    void nombre_data() {
        QTest::addColumn<QString>("dado");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("corto") << "Ana"
                               << "Ana                 ";
        QTest::newRow("exacto 20") << "ABCDEFGHIJKLMNOPQRST"
                                   << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("25 se corta") << "ABCDEFGHIJKLMNOPQRSTUVWXY"
                                     << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("vacio") << "" << QString(20, ' ');
    }
    void nombre() {
        QFETCH(QString, dado);
        QFETCH(QString, guardado);
        Usuario u;
        u.PonerNombre(dado);
        QCOMPARE(u.Nombre(), guardado);
    }

    void comparaciones_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("iguales");
        QTest::addColumn<bool>("equivalentes");
        QTest::newRow("blancos al final") << "Ana"
                                          << "Ana     " << true << true;
        QTest::newRow("blanco al principio") << " Ana"
                                             << "Ana" << true << true;
        QTest::newRow("mayusculas") << "ANA"
                                    << "ana" << false << true;
        QTest::newRow("tabulador no es blanco") << "Ana\t"
                                                << "Ana" << false << false;
        QTest::newRow("acento") << "ángel"
                                << "ÁNGEL" << false << true;
        QTest::newRow("distintos") << "Ana"
                                   << "Beto" << false << false;
    }
    void comparaciones() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, iguales);
        QFETCH(bool, equivalentes);
        QCOMPARE(NombresIguales(a, b), iguales);
        QCOMPARE(NombresEquivalentes(a, b), equivalentes);
    }

    void ordenPorCodigo() {
        QVERIFY(CompararNombresCompletos("Zoe", "Ángel") < 0);
        QVERIFY(CompararNombresCompletos("Ana", "Ana Maria") < 0);
        QVERIFY(CompararNombresCompletos("Zeta", "ana") < 0);
        QCOMPARE(CompararNombresCompletos("Ana", "Ana  "), 0);
    }

    void tablaDeOnce() {
        TablaUsuarios t;
        t[10].Paso = 3;
        QCOMPARE(t[10].Paso, std::uint8_t(3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t[11]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t[-1]);
    }

    void cargarYGuardar() {
        TablaUsuarios t;
        t[0] = NuevoUsuario("Ana");
        t[0].Paso = 0; // out of range: copied unchanged
        t[0].Puerto = 9;
        t[1] = NuevoUsuario("Beto");
        Estado e;
        CargarOpciones(t, 0, e);
        QCOMPARE(e.Paso, std::uint8_t(0));
        QCOMPARE(e.Puerto, std::uint8_t(9));
        QCOMPARE(e.IntervaloDeBarrido, std::int16_t(1000));
        QCOMPARE(e.BDerecho, Verdadero);
        e.Paso = 7;
        e.LeftLibre = -300;
        GuardarOpciones(e, t, 1); // the name stays Beto's
        QCOMPARE(RecortarBlancos(t[1].Nombre()), QStringLiteral("Beto"));
        QCOMPARE(t[1].Paso, std::uint8_t(7));
        Estado otro;
        CargarOpciones(t, 1, otro);
        GuardarOpciones(otro, t, 1);
        Estado tercero;
        CargarOpciones(t, 1, tercero);
        QCOMPARE(tercero.LeftLibre, std::int16_t(-300));
        QCOMPARE(tercero.Puerto, std::uint8_t(9));
    }

    void buscar() {
        TablaUsuarios t;
        t[0] = NuevoUsuario("General");
        t[1] = NuevoUsuario("Ana");
        t[2] = NuevoUsuario("Zoe"); // beyond the list's count: not found
        QCOMPARE(BuscarUsuario(t, 2, "  Ana  "), 1);
        QCOMPARE(BuscarUsuario(t, 2, "ana"), 0);
        QCOMPARE(BuscarUsuario(t, 2, "Zoe"), 0);
    }

    void registroGeneral() {
        // The first-start record, byte by byte.
        const QByteArray esperado =
            QByteArray("General") + QByteArray(13, ' ') + QByteArray::fromHex("02e803fa00") +
            QByteArray::fromHex("ffff").repeated(8) + QByteArray::fromHex("01010000000001");
        QCOMPARE(esperado.size(), 48);
        QCOMPARE(CodificarUsuario(NuevoUsuario("General")), esperado);
        QCOMPARE(DecodificarUsuario(esperado), NuevoUsuario("General"));
    }

    void registroIdaYVuelta() {
        Usuario u = NuevoUsuario("Ñandú");
        u.IntervaloDeBarrido = -2;
        u.LeftLibre = 32767;
        u.TopLibre = -32768;
        u.Izquierda = Falso;
        u.Puerto = 255;
        const QByteArray r = CodificarUsuario(u);
        QCOMPARE(r.size(), 48);
        QCOMPARE(r.mid(21, 2), QByteArray::fromHex("feff"));
        QCOMPARE(r.mid(25, 2), QByteArray::fromHex("0000"));
        QCOMPARE(r.mid(43, 4), QByteArray::fromHex("ff7f0080"));
        QCOMPARE(DecodificarUsuario(r), u);
    }

    void cp1252TodosLosBytes() {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(char(b));
        QCOMPARE(ACp1252(DesdeCp1252(todos)), todos);
        QCOMPARE(DesdeCp1252("\x80\xe1\x9c"), QStringLiteral("€áœ"));
        QCOMPARE(ACp1252(QStringLiteral("a€ж")), QByteArray("a\x80?"));
        QVERIFY(RepresentableEnCp1252(QStringLiteral("José Ñúñez €")));
        QVERIFY(!RepresentableEnCp1252(QStringLiteral("Жora")));
    }
};

QTEST_GUILESS_MAIN(TestPerfiles)
#include "tst_profiles.moc"
