#include "profile_fakes.h"
#include "profiles/cp1252.h"
#include "profiles/current_profile.h"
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
        PerfilActual perfil;
        CargarOpciones(t, 0, perfil);
        AjustesPerfil e = perfil.Ajustes();
        QCOMPARE(e.Paso, std::uint8_t(0));
        QCOMPARE(e.Puerto, std::uint8_t(9));
        QCOMPARE(e.IntervaloDeBarrido, std::int16_t(1000));
        QCOMPARE(e.BDerecho, Verdadero);
        e.Paso = 7;
        e.LeftLibre = -300;
        GuardarOpciones(e, t, 1); // the name stays Beto's
        QCOMPARE(RecortarBlancos(t[1].Nombre()), QStringLiteral("Beto"));
        QCOMPARE(t[1].Paso, std::uint8_t(7));
        PerfilActual otro;
        CargarOpciones(t, 1, otro);
        GuardarOpciones(otro.Ajustes(), t, 1);
        PerfilActual tercero;
        CargarOpciones(t, 1, tercero);
        QCOMPARE(tercero.Ajustes().LeftLibre, std::int16_t(-300));
        QCOMPARE(tercero.Ajustes().Puerto, std::uint8_t(9));
    }

    // Loading and storing a record copy its sixteen settings, at their
    // widths and signs, and nothing of zvl.ini: the destination's stay.
    void copiarRegistro() {
        AjustesPerfil de = AjustesPorDefecto();
        de.Paso = 255;
        de.IntervaloDeBarrido = -32768;
        de.IntervaloDeParpadeo = 32767;
        de.Izquierda = Falso;
        de.BDerecho = 5;
        de.SwitchUsado = 2;
        de.PosicionVentana = 6;
        de.LeftLibre = -300;
        de.TopLibre = 1200;
        de.Puerto = 4;
        de.Alcance.Cruz = true;
        de.Sonido = ModoSonido::Voz;
        de.TamanoPanel = 512;
        de.MonitorPanel = 3;
        de.Fuente.tipo = TipoFuente::Tecla;
        de.Fuente.tecla = QStringLiteral("F12");
        AjustesPerfil a;
        a.Alcance.VelocidadCruz = 900;
        a.Sonido = ModoSonido::Tic;
        a.TamanoPanel = 64;
        a.MonitorPanel = 1;
        a.Fuente.filtros = {40, 120};
        const AjustesPerfil antes = a;
        CopiarRegistro(de, a);
        QCOMPARE(a.Paso, std::uint8_t(255));
        QCOMPARE(a.IntervaloDeBarrido, std::int16_t(-32768));
        QCOMPARE(a.IntervaloDeParpadeo, std::int16_t(32767));
        QCOMPARE(a.Izquierda, Falso);
        QCOMPARE(a.Derecha, Verdadero);
        QCOMPARE(a.Arriba, Verdadero);
        QCOMPARE(a.Abajo, Verdadero);
        QCOMPARE(a.Click, Verdadero);
        QCOMPARE(a.DobleClick, Verdadero);
        QCOMPARE(a.Arrastrar, Verdadero);
        QCOMPARE(a.BDerecho, std::int16_t(5));
        QCOMPARE(a.SwitchUsado, std::uint8_t(2));
        QCOMPARE(a.PosicionVentana, std::uint8_t(6));
        QCOMPARE(a.LeftLibre, std::int16_t(-300));
        QCOMPARE(a.TopLibre, std::int16_t(1200));
        QCOMPARE(a.Puerto, std::uint8_t(4));
        QCOMPARE(a.Alcance, antes.Alcance);
        QCOMPARE(a.Sonido, ModoSonido::Tic);
        QCOMPARE(a.TamanoPanel, 64);
        QCOMPARE(a.MonitorPanel, 1);
        QCOMPARE(a.Fuente, antes.Fuente);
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

    // The bytes 0x80 to 0x9F, the only ones where Windows-1252 differs from
    // Latin-1, against the code page's published table, written out by
    // hand. The five bytes the table leaves undefined stay the C1 control
    // of the same number, both ways.
    void cp1252Altos_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("caracter");
        const int tabla[32][2] = {
            {0x80, 0x20AC}, // EURO SIGN
            {0x81, 0x0081}, // undefined
            {0x82, 0x201A}, // SINGLE LOW-9 QUOTATION MARK
            {0x83, 0x0192}, // LATIN SMALL LETTER F WITH HOOK
            {0x84, 0x201E}, // DOUBLE LOW-9 QUOTATION MARK
            {0x85, 0x2026}, // HORIZONTAL ELLIPSIS
            {0x86, 0x2020}, // DAGGER
            {0x87, 0x2021}, // DOUBLE DAGGER
            {0x88, 0x02C6}, // MODIFIER LETTER CIRCUMFLEX ACCENT
            {0x89, 0x2030}, // PER MILLE SIGN
            {0x8A, 0x0160}, // LATIN CAPITAL LETTER S WITH CARON
            {0x8B, 0x2039}, // SINGLE LEFT-POINTING ANGLE QUOTATION MARK
            {0x8C, 0x0152}, // LATIN CAPITAL LIGATURE OE
            {0x8D, 0x008D}, // undefined
            {0x8E, 0x017D}, // LATIN CAPITAL LETTER Z WITH CARON
            {0x8F, 0x008F}, // undefined
            {0x90, 0x0090}, // undefined
            {0x91, 0x2018}, // LEFT SINGLE QUOTATION MARK
            {0x92, 0x2019}, // RIGHT SINGLE QUOTATION MARK
            {0x93, 0x201C}, // LEFT DOUBLE QUOTATION MARK
            {0x94, 0x201D}, // RIGHT DOUBLE QUOTATION MARK
            {0x95, 0x2022}, // BULLET
            {0x96, 0x2013}, // EN DASH
            {0x97, 0x2014}, // EM DASH
            {0x98, 0x02DC}, // SMALL TILDE
            {0x99, 0x2122}, // TRADE MARK SIGN
            {0x9A, 0x0161}, // LATIN SMALL LETTER S WITH CARON
            {0x9B, 0x203A}, // SINGLE RIGHT-POINTING ANGLE QUOTATION MARK
            {0x9C, 0x0153}, // LATIN SMALL LIGATURE OE
            {0x9D, 0x009D}, // undefined
            {0x9E, 0x017E}, // LATIN SMALL LETTER Z WITH CARON
            {0x9F, 0x0178}, // LATIN CAPITAL LETTER Y WITH DIAERESIS
        };
        for (const auto& [byte, caracter] : tabla)
            QTest::addRow("0x%02X", byte) << byte << caracter;
    }
    void cp1252Altos() {
        QFETCH(int, byte);
        QFETCH(int, caracter);
        const QByteArray uno(1, static_cast<char>(byte));
        const QString texto(QChar(static_cast<char16_t>(caracter)));
        QCOMPARE(DesdeCp1252(uno), texto);
        QCOMPARE(ACp1252(texto), uno);
        QVERIFY(RepresentableEnCp1252(texto));
    }

    // A name as a Spanish user types it, byte by byte.
    void cp1252Nandu() {
        const QByteArray bytes("\xD1\x61\x6E\x64\xFA", 5);
        QCOMPARE(ACp1252(QStringLiteral("Ñandú")), bytes);
        QCOMPARE(DesdeCp1252(bytes), QStringLiteral("Ñandú"));
    }
};

QTEST_GUILESS_MAIN(TestPerfiles)
#include "tst_profiles.moc"
