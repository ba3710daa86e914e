#include "profile_fakes.h"
#include "profiles/extra_settings.h"
#include "settings/settings_table.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <vector>

using namespace zvl;

namespace {

// zvl.ini written from `ajustes` into a fresh folder, as its bytes.
QByteArray TextoEscrito(const AjustesExtra& ajustes) {
    const QTemporaryDir dir;
    const QString ruta = RutaAjustesExtra(dir.path());
    QString error;
    if (!ajustes.Escribir(ruta, error))
        qFatal("%s", qPrintable(error));
    return prueba::LeerArchivo(ruta);
}

AjustesExtra LeidoDe(const QByteArray& texto) {
    const QTemporaryDir dir;
    const QString ruta = RutaAjustesExtra(dir.path());
    prueba::EscribirArchivo(ruta, texto);
    AjustesExtra ajustes;
    QString error;
    if (!ajustes.Leer(ruta, error))
        qFatal("%s", qPrintable(error));
    return ajustes;
}

// The value of `clave` as the settings read give it, in the words the file
// uses.
QString ValorLeido(const AjustesExtra& ajustes, const QString& clave) {
    const FilaAjuste* fila = FilaDe(clave);
    const AjustesConocidos leidos{ajustes.AjustesDePerfil(QStringLiteral("Ana")),
                                  ajustes.AjustesDelPrograma()};
    return fila->tomar(leidos).toString();
}

} // namespace

class TstSettingsTable : public QObject {
    Q_OBJECT
  private slots:
    // A new profile's group holds every profile key of the table at its
    // default, in the words the program always wrote; the program's keys
    // are never written.
    void grupoNuevo() {
        AjustesExtra ajustes;
        ajustes.CrearPerfil(QStringLiteral("Ana"));
        QCOMPARE(TextoEscrito(ajustes), QByteArray("[Ana]\n"
                                                   "Aceleracion=false\n"
                                                   "Codigo=\n"
                                                   "Cruz=false\n"
                                                   "CruzFina=true\n"
                                                   "Dispositivo=\n"
                                                   "Elementos=false\n"
                                                   "Fuente=serie\n"
                                                   "IgnorarRepeticion=0\n"
                                                   "Monitor=principal\n"
                                                   "Sonido=no\n"
                                                   "TamanoPanel=128\n"
                                                   "Tecla=\n"
                                                   "TiempoAceptacion=0\n"
                                                   "TiempoReaccion=500\n"
                                                   "VelocidadCruz=300\n"));
    }

    // Each key's value, when the file does not have it, when it holds a
    // good value, and when it holds one out of limits or unknown; and
    // whether the profile's switch settings name a problem.
    void lectura_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("enArchivo"); // empty: the key is missing
        QTest::addColumn<QString>("leido");
        QTest::addColumn<bool>("problema");
        const auto fila = [](const char* nombre, const char* clave, const char* enArchivo,
                             const char* leido, bool problema = false) {
            QTest::newRow(nombre) << QString::fromLatin1(clave) << QString::fromUtf8(enArchivo)
                                  << QString::fromLatin1(leido) << problema;
        };
        fila("Sonido sin valor", "Sonido", "", "no");
        fila("Sonido tic", "Sonido", " TIC ", "tic");
        fila("Sonido voz", "Sonido", "voz", "voz");
        fila("Sonido desconocido", "Sonido", "fuerte", "no");
        fila("TamanoPanel sin valor", "TamanoPanel", "", "128");
        fila("TamanoPanel dentro", "TamanoPanel", "200", "200");
        fila("TamanoPanel alto", "TamanoPanel", "9999", "512");
        fila("TamanoPanel bajo", "TamanoPanel", "10", "64");
        fila("TamanoPanel no numero", "TamanoPanel", "grande", "128");
        fila("Monitor sin valor", "Monitor", "", "principal");
        fila("Monitor 2", "Monitor", " 2 ", "2");
        fila("Monitor PRINCIPAL", "Monitor", "PRINCIPAL", "principal");
        fila("Monitor 0", "Monitor", "0", "principal");
        fila("Monitor negativo", "Monitor", "-1", "principal");
        fila("Monitor desconocido", "Monitor", "izquierda", "principal");
        fila("Cruz sin valor", "Cruz", "", "false");
        fila("Cruz 1", "Cruz", "1", "true");
        fila("Cruz basura", "Cruz", "quizas", "false");
        fila("VelocidadCruz sin valor", "VelocidadCruz", "", "300");
        fila("VelocidadCruz alta", "VelocidadCruz", "9000", "2000");
        fila("VelocidadCruz baja", "VelocidadCruz", "3", "50");
        fila("VelocidadCruz basura", "VelocidadCruz", "rapido", "300");
        fila("CruzFina sin valor", "CruzFina", "", "true");
        fila("CruzFina 0", "CruzFina", "0", "false");
        fila("Aceleracion sin valor", "Aceleracion", "", "false");
        fila("Aceleracion TRUE", "Aceleracion", "TRUE", "true");
        fila("Elementos sin valor", "Elementos", "", "false");
        fila("Elementos 1", "Elementos", "1", "true");
        fila("Elementos basura", "Elementos", "si", "false");
        fila("TiempoReaccion sin valor", "TiempoReaccion", "", "500");
        fila("TiempoReaccion apagado", "TiempoReaccion", "0", "0");
        fila("TiempoReaccion dentro", "TiempoReaccion", "700", "700");
        fila("TiempoReaccion bajo", "TiempoReaccion", "150", "200");
        fila("TiempoReaccion alto", "TiempoReaccion", "9999", "3000");
        fila("TiempoReaccion negativo", "TiempoReaccion", "-5", "0");
        fila("TiempoReaccion basura", "TiempoReaccion", "lento", "500");
        fila("Fuente sin valor", "Fuente", "", "serie");
        fila("Fuente desconocida", "Fuente", "teclado", "serie", true);
        // A key switch without its key is refused too.
        fila("Fuente tecla sin tecla", "Fuente", "Tecla", "serie", true);
        fila("TiempoAceptacion sin valor", "TiempoAceptacion", "", "0");
        fila("TiempoAceptacion dentro", "TiempoAceptacion", "300", "300");
        fila("TiempoAceptacion alto", "TiempoAceptacion", "5001", "0", true);
        fila("TiempoAceptacion negativo", "TiempoAceptacion", "-1", "0", true);
        fila("IgnorarRepeticion limite", "IgnorarRepeticion", "5000", "5000");
        fila("IgnorarRepeticion basura", "IgnorarRepeticion", "abc", "0", true);
        fila("Puntero sin valor", "Puntero", "", "automatico");
        fila("Puntero forzado", "Puntero", "KWin", "kwin");
        fila("Puntero con acento", "Puntero", "automático", "automatico");
        fila("Puntero desconocido", "Puntero", "kde", "automatico");
        fila("Idioma sin valor", "Idioma", "", "");
        fila("Idioma", "Idioma", " en ", "en");
    }
    void lectura() {
        QFETCH(QString, clave);
        QFETCH(QString, enArchivo);
        QFETCH(QString, leido);
        QFETCH(bool, problema);
        const FilaAjuste* fila = FilaDe(clave);
        QVERIFY(fila);
        QByteArray texto;
        if (!enArchivo.isEmpty())
            texto = (fila->ambito == Ambito::Programa ? "[Programa]\n" : "[Ana]\n") +
                    clave.toUtf8() + '=' + enArchivo.toUtf8() + '\n';
        const AjustesExtra ajustes = LeidoDe(texto);
        QCOMPARE(ValorLeido(ajustes, clave), leido);
        const QString dicho = ajustes.AjustesDePerfil(QStringLiteral("Ana")).Fuente.problema;
        QCOMPARE(!dicho.isEmpty(), problema);
        if (problema)
            QVERIFY2(dicho.contains(clave == "Fuente" && enArchivo == "Tecla" ? "Tecla=" : clave),
                     qPrintable(dicho));
    }

    // Every profile setting away from its default goes into the file as
    // these words and comes back the same.
    void idaYVuelta() {
        AjustesPerfil a;
        a.Sonido = ModoSonido::Voz;
        a.TamanoPanel = 256;
        a.MonitorPanel = 2;
        a.Alcance = {true, 900, false, true, 700, true};
        a.Fuente.tipo = TipoFuente::Dispositivo;
        a.Fuente.dispositivo = QStringLiteral("Mando");
        a.Fuente.codigo = QStringLiteral("BTN_SOUTH");
        a.Fuente.filtros = {40, 120};
        AjustesExtra ajustes;
        QVERIFY(ajustes.GuardarAjustesDePerfil(QStringLiteral("Ana"), a));
        const QByteArray texto = TextoEscrito(ajustes);
        QCOMPARE(texto, QByteArray("[Ana]\n"
                                   "Aceleracion=true\n"
                                   "Codigo=BTN_SOUTH\n"
                                   "Cruz=true\n"
                                   "CruzFina=false\n"
                                   "Dispositivo=Mando\n"
                                   "Elementos=true\n"
                                   "Fuente=dispositivo\n"
                                   "IgnorarRepeticion=120\n"
                                   "Monitor=2\n"
                                   "Sonido=voz\n"
                                   "TamanoPanel=256\n"
                                   "Tecla=\n"
                                   "TiempoAceptacion=40\n"
                                   "TiempoReaccion=700\n"
                                   "VelocidadCruz=900\n"));
        QCOMPARE(LeidoDe(texto).AjustesDePerfil(QStringLiteral("Ana")), a);
        // Stored again unchanged, nothing is written.
        AjustesExtra releido = LeidoDe(texto);
        QVERIFY(!releido.GuardarAjustesDePerfil(QStringLiteral("Ana"), a));
    }

    // A part is written whole when one of its keys changes; a part whose
    // value reads the same stays as the person wrote it.
    void escrituraPorPartes() {
        AjustesExtra ajustes = LeidoDe("[Ana]\nCruz=TRUE\nSonido=NO\n");
        AjustesPerfil a = ajustes.AjustesDePerfil(QStringLiteral("Ana"));
        a.Alcance.VelocidadCruz = 450;
        QVERIFY(ajustes.GuardarAjustesDePerfil(QStringLiteral("Ana"), a));
        QCOMPARE(TextoEscrito(ajustes), QByteArray("[Ana]\n"
                                                   "Aceleracion=false\n"
                                                   "Cruz=true\n"
                                                   "CruzFina=true\n"
                                                   "Elementos=false\n"
                                                   "Sonido=NO\n"
                                                   "TiempoReaccion=500\n"
                                                   "VelocidadCruz=450\n"));
    }

    // A profile an older version wrote has a line speed and no reaction
    // time: its lines keep that speed (reaction time off) until the
    // reaction time is written; a group without either takes the default.
    void grupoAnterior_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("reaccion");
        QTest::newRow("velocidad sin reaccion") << QByteArray("[Ana]\nVelocidadCruz=150\n") << 0;
        QTest::newRow("ambas") << QByteArray("[Ana]\nVelocidadCruz=150\nTiempoReaccion=600\n")
                               << 600;
        QTest::newRow("ninguna") << QByteArray("[Ana]\nCruz=true\n") << 500;
    }
    void grupoAnterior() {
        QFETCH(QByteArray, texto);
        QFETCH(int, reaccion);
        AjustesExtra ajustes = LeidoDe(texto);
        AjustesPerfil a = ajustes.AjustesDePerfil(QStringLiteral("Ana"));
        QCOMPARE(a.Alcance.TiempoReaccion, reaccion);
        // Stored unchanged, nothing is written; a change writes the part
        // with the reaction time the profile had.
        QVERIFY(!ajustes.GuardarAjustesDePerfil(QStringLiteral("Ana"), a));
        a.Alcance.Cruz = !a.Alcance.Cruz;
        QVERIFY(ajustes.GuardarAjustesDePerfil(QStringLiteral("Ana"), a));
        QCOMPARE(LeidoDe(TextoEscrito(ajustes)).AjustesDePerfil(QStringLiteral("Ana")).Alcance,
                 a.Alcance);
    }

    // The sixteen settings of the profile's record, as docs/settings.md
    // publishes them: where they live, their default, their limits and the
    // message that refuses a number typed outside them; a number typed
    // outside becomes the default, the limits themselves are kept; the
    // settings a new profile starts with are these defaults.
    void registro_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("bandera"); // on or off, else a number
        QTest::addColumn<int>("defecto");  // a flag's: 1 on
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("rechazo"); // empty: chosen, never typed
        const auto numero = [](const char* clave, int defecto, int minimo, int maximo,
                               const char* rechazo = "") {
            QTest::newRow(clave) << QString::fromLatin1(clave) << false << defecto << minimo
                                 << maximo << QString::fromUtf8(rechazo);
        };
        const auto bandera = [](const char* clave) {
            QTest::newRow(clave) << QString::fromLatin1(clave) << true << 1 << 0 << 0 << QString();
        };
        numero("Paso", 2, 1, 10,
               "Por favor ingrese un valor entre 1 y 10 \rpara el Paso del mouse");
        numero("IntervaloDeBarrido", 1000, 100, 5000,
               "Por favor ingrese un valor entre 100 y 5000 para el Intervalo de barrido");
        numero("IntervaloDeParpadeo", 250, 100, 1000,
               "Por favor ingrese un valor entre 100 y 1000 para el Intervalo de parpadeo");
        for (const char* clave : {"Izquierda", "Derecha", "Arriba", "Abajo", "Click", "DobleClick",
                                  "Arrastrar", "BDerecho"})
            bandera(clave);
        numero("SwitchUsado", 1, 1, 2);
        numero("PosicionVentana", 1, 1, 6);
        numero("LeftLibre", 0, -32768, 32767);
        numero("TopLibre", 0, -32768, 32767);
        numero("Puerto", 1, 1, 4);
    }
    void registro() {
        QFETCH(QString, clave);
        QFETCH(bool, bandera);
        QFETCH(int, defecto);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(QString, rechazo);
        const FilaAjuste* fila = FilaDe(clave);
        QVERIFY(fila);
        QCOMPARE(fila->ambito, Ambito::Registro);
        QCOMPARE(fila->parte, Parte::Registro);
        const AjustesConocidos nuevos{AjustesPorDefecto(), {}};
        if (bandera) {
            QCOMPARE(fila->tipo, TipoAjuste::SiNo);
            QCOMPARE(fila->defecto, QVariant(defecto == 1));
            QCOMPARE(fila->tomar(nuevos), QVariant(defecto == 1));
            QVERIFY(!fila->rechazo);
            return;
        }
        QCOMPARE(fila->tipo, TipoAjuste::Entero);
        QCOMPARE(fila->defecto.toInt(), defecto);
        QCOMPARE(fila->tomar(nuevos).toInt(), defecto);
        QCOMPARE(fila->minimo, minimo);
        QCOMPARE(fila->maximo, maximo);
        for (const int dentro : {minimo, defecto, maximo})
            QCOMPARE(NumeroDentroDeLimites(*fila, dentro), dentro);
        if (rechazo.isEmpty()) {
            // Chosen from a list: nothing refuses it, and only a damaged
            // file holds another value, which stays as it is.
            QVERIFY(!fila->rechazo);
            QCOMPARE(fila->fuera, FueraDeLimites::Conservado);
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, ReglaDe(clave));
            return;
        }
        QCOMPARE(fila->fuera, FueraDeLimites::Rechazado);
        QVERIFY(fila->rechazo);
        QCOMPARE(QString::fromUtf8(fila->rechazo), rechazo);
        for (const int fuera : {minimo - 1, maximo + 1, 0, 99999})
            QCOMPARE(NumeroDentroDeLimites(*fila, fuera), defecto);
        const ReglaNumero regla = ReglaDe(clave);
        QCOMPARE(regla.minimo, minimo);
        QCOMPARE(regla.maximo, maximo);
        QCOMPARE(regla.defecto, defecto);
        QCOMPARE(QString::fromUtf8(regla.mensaje), rechazo);
    }

    // The record's rows come first, in the record's order, each reaching
    // its own field as the record codec walks them; a flag on is -1.
    void registroEnSuOrden() {
        const QStringList orden = {"Paso",
                                   "IntervaloDeBarrido",
                                   "IntervaloDeParpadeo",
                                   "Izquierda",
                                   "Derecha",
                                   "Arriba",
                                   "Abajo",
                                   "Click",
                                   "DobleClick",
                                   "Arrastrar",
                                   "BDerecho",
                                   "SwitchUsado",
                                   "PosicionVentana",
                                   "LeftLibre",
                                   "TopLibre",
                                   "Puerto"};
        const std::vector<FilaAjuste>& tabla = TablaDeAjustes();
        QVERIFY(tabla.size() > static_cast<std::size_t>(orden.size()));
        for (qsizetype i = 0; i < orden.size(); ++i) {
            const FilaAjuste& fila = tabla[static_cast<std::size_t>(i)];
            QCOMPARE(QString::fromLatin1(fila.clave), orden[i]);
            AjustesConocidos a;
            const bool bandera = fila.tipo == TipoAjuste::SiNo;
            QVERIFY(fila.poner(a, bandera ? QVariant(true) : QVariant(3)));
            std::vector<int> campos;
            RecorrerAjustes(a.perfil, [&](const auto& valor) { campos.push_back(valor); });
            std::vector<int> esperados(static_cast<std::size_t>(orden.size()), 0);
            esperados[static_cast<std::size_t>(i)] = bandera ? -1 : 3;
            QCOMPARE(campos, esperados);
            QCOMPARE(a.perfil.Alcance, AjustesPerfil{}.Alcance);
        }
        for (std::size_t i = static_cast<std::size_t>(orden.size()); i < tabla.size(); ++i)
            QVERIFY2(tabla[i].ambito != Ambito::Registro, tabla[i].clave);
        // A new profile's record, as docs/settings.md gives its defaults.
        std::vector<int> nuevo;
        RecorrerAjustes(AjustesPorDefecto(), [&](const auto& valor) { nuevo.push_back(valor); });
        QCOMPARE(nuevo,
                 (std::vector<int>{2, 1000, 250, -1, -1, -1, -1, -1, -1, -1, -1, 1, 1, 0, 0, 1}));
    }

    // A switch value that sent the profile to the serial switch is replaced
    // when serial is chosen again; the same settings with the problem still
    // noted leave the file alone.
    void fuenteConProblema() {
        AjustesExtra ajustes = LeidoDe("[Ana]\nFuente=teclado\n");
        const AjustesPerfil leido = ajustes.AjustesDePerfil(QStringLiteral("Ana"));
        QVERIFY(!ajustes.GuardarAjustesDePerfil(QStringLiteral("Ana"), leido));
        AjustesPerfil elegido = leido;
        elegido.Fuente = AjustesFuente{};
        QVERIFY(ajustes.GuardarAjustesDePerfil(QStringLiteral("Ana"), elegido));
        QCOMPARE(ajustes.Valor(QStringLiteral("Ana"), QStringLiteral("Fuente")),
                 QVariant(QStringLiteral("serie")));
    }
};

QTEST_GUILESS_MAIN(TstSettingsTable)
#include "tst_settings_table.moc"
