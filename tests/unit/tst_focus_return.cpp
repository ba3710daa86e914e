// The keyboard goes back to the window that opened a box or window when it
// closes, and only then.
#include "ui/focus_return.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace zvl;

namespace {
// A window with a button, as the main window and "Opciones" are.
struct Ventana {
    QWidget ventana;
    QPushButton* boton = new QPushButton(QStringLiteral("Opciones"), &ventana);

    Ventana() {
        ventana.resize(200, 100);
        ventana.show();
        ventana.activateWindow();
        boton->setFocus();
    }
};

bool Activa(QWidget* ventana) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == ventana; }, 2000);
}
} // namespace

class TestRetornoDeFoco : public QObject {
    Q_OBJECT

    RetornoDeFoco retorno_;

  private slots:
    void initTestCase() { qApp->installEventFilter(&retorno_); }

    void cleanup() {
        for (QWidget* ventana : QApplication::topLevelWidgets())
            ventana->hide();
        QCoreApplication::processEvents();
    }

    // A modal box run with exec() and closed by its own button, as every box
    // of the program is; then its opener has the keyboard, at the control
    // that had it.
    void devuelveElFocoAlAbridor_data() {
        QTest::addColumn<int>("como");
        QTest::newRow("a dialog accepted") << 0;
        QTest::newRow("a dialog rejected (Esc)") << 1;
        QTest::newRow("a message box answered") << 2;
        QTest::newRow("a box inside a box") << 3;
    }
    void devuelveElFocoAlAbridor() {
        QFETCH(int, como);
        Ventana abridor;
        QVERIFY(Activa(&abridor.ventana));
        QWidget* esperado = &abridor.ventana;
        QDialog intermedio(&abridor.ventana);
        if (como == 3) {
            intermedio.resize(150, 80);
            intermedio.show();
            intermedio.activateWindow();
            QVERIFY(Activa(&intermedio));
            esperado = &intermedio;
        }
        if (como == 2) {
            QMessageBox caja(QMessageBox::Warning, QStringLiteral("Error"), QStringLiteral("x"),
                             QMessageBox::Ok, esperado);
            QTimer::singleShot(0, &caja, [&caja] {
                QVERIFY(Activa(&caja));
                QTest::keyClick(&caja, Qt::Key_Return);
            });
            caja.exec();
        } else {
            QDialog caja(esperado);
            caja.resize(100, 50);
            QTimer::singleShot(0, &caja, [&caja, como] {
                QVERIFY(Activa(&caja));
                if (como == 1)
                    QTest::keyClick(&caja, Qt::Key_Escape);
                else
                    caja.accept();
            });
            caja.exec();
        }
        QVERIFY2(Activa(esperado), "the opener did not get the keyboard back");
        if (como != 3)
            QCOMPARE(QApplication::focusWidget(), abridor.boton);
    }

    // Lists' popups and boxes that close while another window has the
    // keyboard leave the focus where it is.
    void noLoMueveSinMotivo() {
        Ventana abridor;
        Ventana otra;
        auto caja = std::make_unique<QDialog>(&abridor.ventana);
        caja->resize(100, 50);
        caja->show();
        otra.ventana.activateWindow();
        QVERIFY(Activa(&otra.ventana));
        caja->hide();
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &otra.ventana);

        QComboBox lista(&otra.ventana);
        lista.addItems({QStringLiteral("General"), QStringLiteral("Ana")});
        lista.show();
        lista.showPopup();
        QTest::qWait(50);
        lista.hidePopup();
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &otra.ventana);
    }
};

QTEST_MAIN(TestRetornoDeFoco)
#include "tst_focus_return.moc"
