// The panel's size and the scan's sound in the options window: shown from
// zvl.ini, tried when chosen, stored at "&Cerrar", and a missing sound
// service told once in a run.
#include "profiles/extra_settings.h"
#include "program_fixture.h"

#include <QSettings>
#include <QTest>

using namespace zvl;
using prueba::Programa;

namespace {
QByteArray DosPerfiles() {
    return prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("General");
}
// A key of zvl.ini as QSettings reads it back; "-" when it is not there.
QString Clave(const QString& ruta, const QString& clave) {
    return QSettings(ruta, QSettings::IniFormat).value(clave, QStringLiteral("-")).toString();
}
// Opens the options window of "Ana", runs `hacer` in it, then closes it with
// "&Cerrar".
void ConOpcionesDeAna(Programa& p, const std::function<void(VentanaOpciones&)>& hacer) {
    p.ventana->Lista().Seleccionar(0);
    bool visto = false;
    p.conOpciones = [&](VentanaOpciones& o) {
        visto = true;
        hacer(o);
        o.cmdAceptar->click();
    };
    p.ventana->cmdOpciones->click();
    QVERIFY(visto);
}
void Elegir(VentanaOpciones& o, int indice) {
    o.cboSonido->setCurrentIndex(indice);
    o.SonidoElegido();
}
} // namespace

class TestVerYOir : public QObject {
    Q_OBJECT
  private slots:
    void mostrarYGuardar_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("sonidoMostrado");
        QTest::addColumn<QString>("ladoMostrado");
        QTest::addColumn<int>("sonidoElegido");
        QTest::addColumn<QString>("ladoEscrito");
        QTest::addColumn<QString>("sonidoGuardado");
        QTest::addColumn<QString>("ladoGuardado");
        QTest::newRow("sin valores ni cambios") << QByteArray() << 0 << "128" << 0 << "128"
                                                << "-"
                                                << "-";
        QTest::newRow("voz y 256, cambiados")
            << QByteArray("[Ana]\nSonido=voz\nTamanoPanel=256\n") << 2 << "256" << 1 << "300"
            << "tic"
            << "300";
        QTest::newRow("quitar el sonido")
            << QByteArray("[Ana]\nSonido=tic\n") << 1 << "128" << 0 << "128"
            << "no"
            << "-";
        // A value the program does not know means silence, and stays as
        // the user wrote it unless the user chooses another sound.
        QTest::newRow("valor desconocido")
            << QByteArray("[Ana]\nSonido=campana\n") << 0 << "128" << 0 << "128"
            << "campana"
            << "-";
        QTest::newRow("mayusculas")
            << QByteArray("[Ana]\nSonido= TIC\n") << 1 << "128" << 1 << "128"
            << "TIC"
            << "-";
        QTest::newRow("lado fuera de limites al leer")
            << QByteArray("[Ana]\nTamanoPanel=9000\n") << 0 << "512" << 0 << "512"
            << "-"
            << "9000";
        QTest::newRow("lado fuera de limites al cerrar")
            << QByteArray("[Ana]\nTamanoPanel=256\n") << 0 << "256" << 0 << "9999"
            << "-"
            << "128";
        QTest::newRow("lado vacio")
            << QByteArray("[Ana]\nTamanoPanel=256\n") << 0 << "256" << 0 << ""
            << "-"
            << "128";
        QTest::newRow("otro perfil intacto")
            << QByteArray("[%General]\nSonido=voz\nTamanoPanel=300\n") << 0 << "128" << 2 << "64"
            << "voz"
            << "64";
    }
    void mostrarYGuardar() {
        QFETCH(QByteArray, ini);
        QFETCH(int, sonidoMostrado);
        QFETCH(QString, ladoMostrado);
        QFETCH(int, sonidoElegido);
        QFETCH(QString, ladoEscrito);
        QFETCH(QString, sonidoGuardado);
        QFETCH(QString, ladoGuardado);
        Programa p(DosPerfiles(), false, ini);
        ConOpcionesDeAna(p, [&](VentanaOpciones& o) {
            QCOMPARE(o.cboSonido->currentIndex(), sonidoMostrado);
            QCOMPARE(o.txtTamanoPanel->text(), ladoMostrado);
            // Nothing of the groups above moved to make room.
            QVERIFY(o.fraVerOir->geometry().top() >= o.fraAlcance->geometry().bottom());
            QVERIFY(o.fraVerOir->geometry().bottom() < o.height());
            Elegir(o, sonidoElegido);
            o.txtTamanoPanel->setText(ladoEscrito);
        });
        p.respuesta = true;
        p.ventana->PreguntarSalida();
        const QString ruta = p.dir.filePath("zvl.ini");
        QCOMPARE(Clave(ruta, "Ana/Sonido"), sonidoGuardado);
        QCOMPARE(Clave(ruta, "Ana/TamanoPanel"), ladoGuardado);
        if (ini.startsWith("[%General]")) {
            QCOMPARE(Clave(ruta, "General/Sonido"), QStringLiteral("voz"));
            QCOMPARE(Clave(ruta, "General/TamanoPanel"), QStringLiteral("300"));
        }
        QVERIFY(p.informes.isEmpty());
    }

    // A sound is heard as it is chosen, so that the user knows what it will
    // be; silence plays nothing.
    void pruebaAlElegir() {
        Programa p(DosPerfiles());
        ConOpcionesDeAna(p, [&](VentanaOpciones& o) {
            Elegir(o, 1);
            Elegir(o, 2);
            Elegir(o, 0);
        });
        QCOMPARE(p.sonidos.oidos, (QStringList{"tic", "es: Mover arriba"}));
    }

    // "Por Defecto" silences the scan and puts the panel back to 128.
    void porDefecto() {
        Programa p(DosPerfiles(), false, "[Ana]\nSonido=voz\nTamanoPanel=256\n");
        p.respuestaPorDefecto = true;
        ConOpcionesDeAna(p, [&](VentanaOpciones& o) {
            o.cmdPorDefecto->click();
            QCOMPARE(o.cboSonido->currentIndex(), 0);
            QCOMPARE(o.txtTamanoPanel->text(), QStringLiteral("128"));
        });
        QCOMPARE(p.extras.Valor("Ana", "Sonido").toString(), QStringLiteral("no"));
        QCOMPARE(p.extras.Valor("Ana", "TamanoPanel").toInt(), 128);
    }

    // The window says once in a run that the service a chosen sound needs
    // is missing: at the first tick after it opens with that sound, or after
    // it is chosen; never again, even in a later window.
    void faltaElServicio_data() {
        QTest::addColumn<bool>("tic");
        QTest::addColumn<bool>("voz");
        QTest::addColumn<int>("avisosDeTic");
        QTest::addColumn<int>("avisosDeVoz");
        QTest::newRow("ambos") << true << true << 0 << 0;
        QTest::newRow("sin servidor de sonido") << false << true << 1 << 0;
        QTest::newRow("sin voz") << true << false << 0 << 1;
        QTest::newRow("ninguno") << false << false << 1 << 1;
    }
    void faltaElServicio() {
        QFETCH(bool, tic);
        QFETCH(bool, voz);
        QFETCH(int, avisosDeTic);
        QFETCH(int, avisosDeVoz);
        Programa p(DosPerfiles(), false, "[Ana]\nSonido=voz\n");
        p.sonidos.tic = tic;
        p.sonidos.voz = voz;
        for (int vez = 0; vez < 2; ++vez)
            ConOpcionesDeAna(p, [&](VentanaOpciones& o) {
                o.TickPrueba();
                o.TickPrueba();
                Elegir(o, 1);
                o.TickPrueba();
                Elegir(o, 0);
                o.TickPrueba();
                Elegir(o, 2);
                o.TickPrueba();
            });
        QCOMPARE(p.informes.filter("sonido").size(), avisosDeTic);
        QCOMPARE(p.informes.filter("voz").size(), avisosDeVoz);
        QCOMPARE(p.informes.size(), avisosDeTic + avisosDeVoz);
        QVERIFY(p.avisos.errores.isEmpty());
    }

    // A new size loads the panel afresh at the next start; the same size
    // keeps the panel loaded.
    void panelAlNuevoTamano() {
        Programa p(DosPerfiles());
        ConOpcionesDeAna(p, [](VentanaOpciones&) {});
        QVERIFY(p.Panel().Cargado());
        VentanaFlechas* antes = p.Panel().Ventana();
        ConOpcionesDeAna(p, [](VentanaOpciones&) {});
        QCOMPARE(p.Panel().Ventana(), antes);
        ConOpcionesDeAna(p, [](VentanaOpciones& o) { o.txtTamanoPanel->setText("256"); });
        p.ventana->IniciarBarrido();
        QCOMPARE(p.Panel().Ventana()->imgImagen()->pixmap().width(), 256);
    }
};

QTEST_MAIN(TestVerYOir)
#include "tst_see_and_hear.moc"
