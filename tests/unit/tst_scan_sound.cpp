// What the user hears at each scan step, with recorded sounds.
#include "engine/motor.h"
#include "fakes.h"
#include "ui/scan_sound.h"

#include <QTest>

using namespace zvl;

class TestSonido : public QObject {
    Q_OBJECT
  private slots:
    void porModo_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("oidos");
        QTest::newRow("no") << "no" << QStringList{};
        QTest::newRow("desconocido") << "campana" << QStringList{};
        QTest::newRow("tic") << "tic" << QStringList{"tic", "tic", "tic", "tic"};
        QTest::newRow("mayusculas y blancos") << " TIC " << QStringList{"tic", "tic", "tic", "tic"};
        QTest::newRow("voz") << "voz"
                             << QStringList{"es: Mover arriba", "es: Mover a la derecha",
                                            "es: Mover abajo", "es: Clic"};
    }
    // The start and each tick that steps are heard once; a held switch
    // holds the sound too.
    void porModo() {
        QFETCH(QString, modo);
        QFETCH(QStringList, oidos);
        AjustesPerfil a = AjustesPorDefecto();
        a.Izquierda = Falso;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        prueba::SonidosGrabados sonidos;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(a);
        motor.ConectarPanel(&panel);
        SonidoDelBarrido sonido(sonidos, [&] { return ModoDeSonido(modo); });
        motor.AlPasoDeBarrido([&](int luz) { sonido.Paso(luz); });
        motor.IniciarBarrido();
        motor.TickBarrido();
        motor.TickBarrido();
        fuente.Cambiar(1, true); // held on 3, a move, which is not a step
        QCOMPARE(motor.Barrido().SwitchPresionado, Verdadero);
        motor.TickBarrido();
        fuente.Cambiar(1, false);
        QCOMPARE(motor.Barrido().SwitchPresionado, Falso);
        motor.TickBarrido(); // 4 is disabled: from 3 to 5
        QCOMPARE(sonidos.oidos, oidos);
    }
};

QTEST_GUILESS_MAIN(TestSonido)
#include "tst_scan_sound.moc"
