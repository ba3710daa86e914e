// What a screen reader learns of the windows, through Qt's accessibility
// interface: a name for every control, and the panel's action as it scans.
#include "program_fixture.h"
#include "ui/action_names.h"

#include <QAccessible>
#include <QTest>

using namespace zvl;
using prueba::Programa;

namespace {
QString Nombre(QObject* objeto) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objeto);
    return i ? i->text(QAccessible::Name) : QString();
}

// The controls that take the keyboard, none without a name.
QStringList SinNombre(QWidget* ventana) {
    QStringList faltan;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(ventana) && Nombre(w).isEmpty())
            faltan << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    return faltan;
}
} // namespace

class TestAccesibilidad : public QObject {
    Q_OBJECT
  private slots:
    void ventanaPrincipal() {
        Programa p;
        QCOMPARE(SinNombre(p.ventana.get()).join(", "), QString());
        QCOMPARE(QAccessible::queryAccessibleInterface(p.ventana->cboUsuario)
                     ->text(QAccessible::Description),
                 QStringLiteral("El perfil con el que se barre"));
        QCOMPARE(Nombre(p.ventana->cmdAceptar), QStringLiteral("Aceptar"));
    }

    void panelDiceLaAccion() {
        Programa p;
        p.ventana->IniciarBarrido();
        QLabel* imagen = p.Panel().Ventana()->imgImagen();
        QCOMPARE(Nombre(imagen), NombreDeAccion(1));
        QCOMPARE(Nombre(p.Panel().Ventana()), QStringLiteral("Panel de flechas"));
        p.motor.TickBarrido();
        p.motor.TickBarrido();
        QCOMPARE(int(p.motor.Barrido().Luz), 3);
        QCOMPARE(Nombre(imagen), QStringLiteral("Mover abajo"));
    }
};

QTEST_MAIN(TestAccesibilidad)
#include "tst_accessibility.moc"
