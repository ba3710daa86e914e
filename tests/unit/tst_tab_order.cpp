// Tab and Shift+Tab through every window, in Spanish and in English: the
// order is the windows' designed order, every control that takes the focus
// is reached once, and Shift+Tab goes the same way back.
#include "profiles/switch_settings_ini.h"
#include "program_fixture.h"
#include "switch_settings_fixtures.h"
#include "ui/language.h"
#include "ui/switch_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace zvl;

namespace {

// A control as the tests name it: its object name, a button's text, or the
// text of the label that names it, access keys left out.
QString Nombre(const QWidget& w) {
    if (!w.objectName().isEmpty() && !w.objectName().startsWith(QLatin1String("qt_")))
        return w.objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        return b->text().remove(QLatin1Char('&'));
    for (const QLabel* l : w.window()->findChildren<QLabel*>())
        if (l->buddy() == &w)
            return l->text().remove(QLatin1Char('&')).trimmed();
    return QString::fromLatin1(w.metaObject()->className());
}

// Where a control stands among the window's widgets: the same in every
// language, as the windows are built in one order.
qsizetype Lugar(const QWidget& w) {
    return w.window()->findChildren<QWidget*>().indexOf(const_cast<QWidget*>(&w));
}

// One round of the key from the control that has the focus.
QList<QWidget*> Vuelta(Qt::KeyboardModifiers modificador) {
    QList<QWidget*> cadena;
    for (QWidget* w = QApplication::focusWidget(); w && !cadena.contains(w) && cadena.size() < 100;
         w = QApplication::focusWidget()) {
        cadena << w;
        QTest::keyClick(w, Qt::Key_Tab, modificador);
    }
    return cadena;
}

// The controls a person can reach with Tab: shown, enabled, taking the focus
// from the keyboard. Of radio buttons that exclude each other only the
// chosen one takes the Tab (the arrows move between them).
QList<QWidget*> Alcanzables(const QWidget& ventana) {
    QList<QWidget*> controles;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (w->window() != &ventana || !w->isVisibleTo(&ventana) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (const auto* r = qobject_cast<const QRadioButton*>(w);
            r && r->autoExclusive() && !r->isChecked())
            continue;
        controles << w;
    }
    return controles;
}

struct Recorrido {
    QStringList nombres;
    QList<qsizetype> lugares;
};

// Walks the active window `ventana` from `primero` and checks what every
// window must: a round reaches each control once, and Shift+Tab is the same
// round backwards.
using EsPrimero = std::function<bool(const QWidget&)>;

Recorrido Recorrer(QWidget& ventana, const EsPrimero& esPrimero) {
    Recorrido r;
    const QList<QWidget*> ida = Vuelta(Qt::NoModifier);
    const auto inicio =
        std::find_if(ida.begin(), ida.end(), [&](const QWidget* w) { return esPrimero(*w); });
    if (inicio == ida.end()) {
        r.nombres << QStringLiteral("(the first control was not reached)");
        return r;
    }
    QList<QWidget*> orden(inicio, ida.end());
    orden.append(QList<QWidget*>(ida.begin(), inicio));
    for (const QWidget* w : orden) {
        r.nombres << Nombre(*w);
        r.lugares << Lugar(*w);
    }

    QList<QWidget*> esperados = Alcanzables(ventana);
    QList<QWidget*> vistos = orden;
    const auto porDireccion = [](const QWidget* a, const QWidget* b) { return a < b; };
    std::sort(esperados.begin(), esperados.end(), porDireccion);
    std::sort(vistos.begin(), vistos.end(), porDireccion);
    if (vistos != esperados) {
        QStringList faltan;
        for (QWidget* w : esperados)
            if (!vistos.contains(w))
                faltan << Nombre(*w);
        QStringList sobran;
        for (QWidget* w : vistos)
            if (!esperados.contains(w))
                sobran << Nombre(*w);
        r.nombres << QStringLiteral("(never reached: %1; reached though hidden or off: %2)")
                         .arg(faltan.join(", "), sobran.join(", "));
    }

    orden.front()->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> vuelta = Vuelta(Qt::ShiftModifier);
    QList<QWidget*> atras(orden.rbegin(), orden.rend());
    atras.prepend(atras.takeLast()); // from the first control, backwards
    if (vuelta != atras)
        r.nombres << QStringLiteral("(Shift+Tab goes another way)");
    return r;
}

void Activar(QWidget& ventana) {
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
}

AjustesFuente Fuente(const QString& tipo) {
    if (tipo == "tecla")
        return prueba::Tecla(QStringLiteral("F12"));
    if (tipo == "dispositivo")
        return prueba::Dispositivo(QStringLiteral("Mando"), QStringLiteral("BTN_SOUTH"));
    return {};
}

Recorrido RecorrerVentana(const QString& ventana, const QString& fuente, const EsPrimero& primero) {
    Recorrido r;
    if (ventana == "principal") {
        prueba::Programa p(prueba::RegistroCrudo("General"));
        Activar(*p.ventana);
        r = Recorrer(*p.ventana, primero);
    } else if (ventana == "opciones") {
        prueba::Programa p(prueba::RegistroCrudo("General"));
        GuardarAjustesFuente(p.extras, QStringLiteral("General"), Fuente(fuente));
        p.conOpciones = [&](VentanaOpciones& o) {
            Activar(o);
            r = Recorrer(o, primero);
        };
        p.ventana->AbrirOpciones();
    } else {
        AjustesExtra extras;
        GuardarAjustesFuente(extras, QStringLiteral("General"), Fuente(fuente));
        prueba::FuenteGrabadora grabadora;
        // With a way to listen, so that its button takes part.
        ServiciosSwitch servicios;
        servicios.escuchar = [] { return std::unique_ptr<EscuchaSwitch>(); };
        VentanaSwitch v({LeerAjustesFuente(extras, "General"), "General", grabadora, servicios},
                        nullptr);
        Activar(v);
        r = Recorrer(v, primero);
    }
    return r;
}

// The options window's designed order, then the groups added under it.
QStringList OrdenOpciones(const QStringList& switchDelPerfil) {
    return switchDelPerfil + QStringList{"cmdOtroSwitch",
                                         "txtPaso",
                                         "txtIntervaloDeBarrido",
                                         "txtIntervaloDeParpadeo",
                                         "cboPosicion",
                                         "cboMonitor",
                                         "Izquierda",
                                         "Derecha",
                                         "Arriba",
                                         "Abajo",
                                         "Click",
                                         "Doble Click",
                                         "Arrastrar",
                                         "B. Derecho",
                                         "cboUsuario",
                                         "Eliminar",
                                         "Por Defecto",
                                         "Cerrar",
                                         "chkCruz",
                                         "chkCruzFina",
                                         "txtVelocidadCruz",
                                         "chkAceleracion",
                                         "txtTiempoReaccion",
                                         "chkElementos",
                                         "cboSonido",
                                         "txtTamanoPanel"};
}

// "Otro switch…": top to bottom, as the window reads: the list of kinds,
// what the kind shown asks, the filters, the listening button and the
// window's buttons.
QStringList OrdenOtroSwitch(const QStringList& delTipo) {
    return QStringList{"cboFuente"} + delTipo +
           QStringList{"txtAceptacion", "txtRepeticion", "Pulse el switch ahora", "Aceptar",
                       "Cancelar"};
}

} // namespace

class TestOrdenDeTab : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { InstalarIdioma(*QCoreApplication::instance(), kIdiomaEspanol); }

    void orden_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("principal")
            << "principal"
            << "" << QStringList{"cboUsuario", "cmdAceptar", "cmdOpciones",
                                 "cmdAyuda",   "cmdAgregar", "cmdDesactivar2"};
        QTest::newRow("opciones, puerto serie")
            << "opciones"
            << "" << OrdenOpciones({"cboSwitchEstandar", "Usar Switch 1"});
        QTest::newRow("opciones, tecla") << "opciones"
                                         << "tecla" << OrdenOpciones({});
        QTest::newRow("opciones, dispositivo") << "opciones"
                                               << "dispositivo" << OrdenOpciones({});
        QTest::newRow("otro switch, puerto serie") << "otro switch"
                                                   << "" << OrdenOtroSwitch({});
        QTest::newRow("otro switch, tecla") << "otro switch"
                                            << "tecla" << OrdenOtroSwitch({"txtTecla"});
        QTest::newRow("otro switch, dispositivo")
            << "otro switch"
            << "dispositivo" << OrdenOtroSwitch({"txtDispositivo", "txtCodigo"});
        // The splash is left out: any key there, Tab too, goes on to the main
        // window.
    }
    // The Spanish round is the one written here; the English one visits the
    // same controls in the same order.
    void orden() {
        QFETCH(QString, ventana);
        QFETCH(QString, fuente);
        QFETCH(QStringList, esperado);
        QVERIFY(InstalarIdioma(*QCoreApplication::instance(), kIdiomaEspanol));
        const Recorrido espanol = RecorrerVentana(
            ventana, fuente, [&](const QWidget& w) { return Nombre(w) == esperado.front(); });
        QCOMPARE(espanol.nombres, esperado);
        QVERIFY(InstalarIdioma(*QCoreApplication::instance(), kIdiomaIngles));
        const qsizetype primero = espanol.lugares.value(0, -1);
        const Recorrido ingles =
            RecorrerVentana(ventana, fuente, [&](const QWidget& w) { return Lugar(w) == primero; });
        QCOMPARE(ingles.lugares, espanol.lugares);
    }
};

QTEST_MAIN(TestOrdenDeTab)
#include "tst_tab_order.moc"
