/*
 * Checks the function that shifts the characters of a text, and the start window's labels and
 * reactions to input. The window tests send keys and clicks and count the window's continuar
 * signal; F10 must go to the message callback given to the constructor instead. Tests with rows
 * take them from the slot of the same name ending in _data, and each run builds its own window, so
 * no state passes from one run to the next.
 */
#include "ui/splash_window.h"
#include "ui/text_shift.h"

#include <QSignalSpy>
#include <QTest>

using namespace zvl;

class TestInicio : public QObject {
    Q_OBJECT
  private slots:
    void desplazar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("desplazamiento");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("vacio") << "" << 9 << "";
        QTest::newRow("cero") << "Versión" << 0 << "Versión";
        QTest::newRow("uno") << "HAL" << 1 << "IBM";
        QTest::newRow("acento") << "ó" << 1 << "ô";
        // Characters turn round modulo 256: ÿ is 255, and 255 + 1 gives 0. The expected text is
        // one null character long, not empty.
        QTest::newRow("da la vuelta por arriba") << "ÿ" << 1 << QString(QChar(0));
        // 1 - 2 is -1, which must come round to 255, the code of ÿ.
        QTest::newRow("da la vuelta por abajo") << QString(QChar(1)) << -2 << "ÿ";
        // The shift is 769: three whole turns of 256 drop out and 1 is left, so A becomes B.
        QTest::newRow("grande") << "A" << 256 * 3 + 1 << "B";
    }
    void desplazar() {
        QFETCH(QString, texto);
        QFETCH(int, desplazamiento);
        QFETCH(QString, resultado);
        // The values in the table and their negatives fit in 16 bits, so neither this cast nor the
        // one for the way back loses anything.
        const auto d = static_cast<std::int16_t>(desplazamiento);
        QCOMPARE(DesplazarTexto(texto, d), resultado);
        // And back.
        QCOMPARE(DesplazarTexto(resultado, static_cast<std::int16_t>(-d)), texto);
    }

    void textosRestaurados() {
        VentanaInicio v;
        QCOMPARE(v.lblCo->text(), QStringLiteral("Zevolante"));
        QCOMPARE(v.lblVe->text(), QStringLiteral("Versión 3.0"));
        QCOMPARE(v.lblLi->text(), QStringLiteral("."));
        QCOMPARE(v.lblLi1->text(),
                 QStringLiteral("Si este programa le resulta útil puede enviar una contribución"));
        QCOMPARE(v.lblLi2->text(), QStringLiteral("voluntaria a la siguiente dirección postal:"));
        QCOMPARE(v.lblLi4->text(),
                 QStringLiteral("De esta manera permitirá que continúe el desarrollo"));
        QCOMPARE(v.lblLi5->text(),
                 QStringLiteral("y perfeccionamiento de programas de este tipo."));
        // These labels only have to hold something; their wording is not fixed here.
        QVERIFY(!v.lblCp->text().isEmpty() && !v.lblCm->text().isEmpty());
        QVERIFY(!v.lblLi3->text().isEmpty());
        QVERIFY(v.MensajeF10().startsWith("ZVL 3.0"));
    }

    void teclas_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("sigue");
        QTest::newRow("letra") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("digito") << int(Qt::Key_7) << "7" << true;
        QTest::newRow("espacio") << int(Qt::Key_Space) << " " << true;
        // Enter and Esc carry a control character as their text and continue like a letter; the
        // rows that must not continue carry no text.
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << true;
        QTest::newRow("flecha") << int(Qt::Key_Left) << "" << false;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << "" << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << false;
        QTest::newRow("F12") << int(Qt::Key_F12) << "" << false;
    }
    void teclas() {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(bool, sigue);
        int mensajes = 0;
        VentanaInicio v([&](QWidget*, const QString&) { ++mensajes; });
        QSignalSpy continuar(&v, &VentanaInicio::continuar);
        // Built by hand so that it carries exactly the row's text. sendEvent() delivers it before
        // returning, so the signal can be counted at once.
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(&v, &ev);
        QCOMPARE(continuar.size(), sigue ? 1 : 0);
        QCOMPARE(mensajes, 0);
    }

    void f10MuestraYSeQueda() {
        QStringList mensajes;
        VentanaInicio v([&](QWidget*, const QString& m) { mensajes << m; });
        QSignalSpy continuar(&v, &VentanaInicio::continuar);
        QTest::keyClick(&v, Qt::Key_F10);
        QCOMPARE(mensajes, QStringList{v.MensajeF10()});
        QCOMPARE(continuar.size(), 0);
        // F10 must not use up the one continuar: the next ordinary key still has to give it.
        QTest::keyClick(&v, Qt::Key_X);
        QCOMPARE(continuar.size(), 1);
    }

    void clics_data() {
        QTest::addColumn<QString>("donde");
        QTest::newRow("logo") << "Lo";
        QTest::newRow("titulo") << "lblCo";
        QTest::newRow("linea") << "lblLi3";
        QTest::newRow("boton") << "cmdContinuar";
        QTest::newRow("fondo") << "ventana";
    }
    void clics() {
        QFETCH(QString, donde);
        VentanaInicio v;
        v.show();
        QSignalSpy continuar(&v, &VentanaInicio::continuar);
        // The casts give the branches a common pointer type, QWidget*. Any name not listed, such
        // as "ventana", means the window itself.
        QWidget* destino = donde == "Lo"             ? static_cast<QWidget*>(v.Lo)
                           : donde == "lblCo"        ? v.lblCo
                           : donde == "lblLi3"       ? v.lblLi3
                           : donde == "cmdContinuar" ? static_cast<QWidget*>(v.cmdContinuar)
                                                     : &v;
        QTest::mouseClick(destino, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(continuar.size(), 1);
        QTest::mouseClick(destino, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(continuar.size(), 1); // once only
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestInicio)
#include "tst_splash.moc"
