/*
 * Shows a profile's settings for editing and stores them on closing. The switch and port choices
 * go into the settings in use as soon as they are made; numbers, check boxes, position, sound and
 * monitor wait in their controls until Cerrar() reads them. The constructor builds the controls,
 * asks the engine for a switch test, loads the values and starts a timer that drives the test
 * while the window is open. Settings of zvl.ini are gathered in ajustes_ and handed to a callback
 * that may be absent, in which case the controls that depend on it are disabled.
 */
#include "ui/options_window.h"

#include "engine/motor.h"
#include "platform/port_devices.h"
#include "platform/sound.h"
#include "profiles/current_profile.h"
#include "profiles/ini_by_table.h"
#include "profiles/notices.h"
#include "profiles/profile.h"
#include "profiles/profile_management.h"
#include "ui/action_names.h"
#include "ui/app_icon.h"
#include "ui/language.h"
#include "ui/message_boxes.h"
#include "ui/monitor_outline_window.h"
#include "ui/monitor_watch.h"
#include "ui/options_values.h"
#include "ui/sound_notice.h"
#include "ui/twips.h"
#include "ui/window_layout.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace zvl {

namespace {

// The window keeps its design geometry; a caption that would not fit its
// label with this desktop's fonts gets a slightly smaller font instead of
// being cut.
void EncogerHastaCaber(QLabel* etiqueta) {
    // The "&" only marks the access key and is not drawn, so it is left out of the measured width.
    // The size falls by half a point while it is above 7: from 9.75 it can go down to 6.75, from
    // 12 to 7. A font sized in pixels reports -1 points and stays as it is.
    QFont fuente = etiqueta->font();
    QString texto = etiqueta->text();
    texto.remove(QLatin1Char('&'));
    while (QFontMetrics(fuente).horizontalAdvance(texto) > etiqueta->width() &&
           fuente.pointSizeF() > 7.0)
        fuente.setPointSizeF(fuente.pointSizeF() - 0.5);
    etiqueta->setFont(fuente);
}

// The same for a caption that wraps: it must not lose its last line.
void EncogerLineasHastaCaber(QLabel* etiqueta, const QFont& fuenteDeDiseno) {
    // Starts from the design font on each call, so that a short text after a long one gets its
    // full size back. The font has to be set on the label at each step because heightForWidth()
    // measures with the label's own font.
    QFont fuente = fuenteDeDiseno;
    etiqueta->setFont(fuente);
    while (etiqueta->heightForWidth(etiqueta->width()) > etiqueta->height() &&
           fuente.pointSizeF() > 7.0) {
        fuente.setPointSizeF(fuente.pointSizeF() - 0.5);
        etiqueta->setFont(fuente);
    }
}

// "Sí" is the default answer here, unlike in the deletion question below.
bool PreguntarPorDefectoConCaja(QWidget* padre) {
    return PreguntarSiNo(
        padre, VentanaOpciones::tr("Opciones por defecto"),
        VentanaOpciones::tr("¿Desea establecer todas las opciones con sus valores por defecto?"),
        QMessageBox::NoIcon, false);
}

bool PreguntarEliminarConCaja(QWidget* padre, const QString& pregunta) {
    return PreguntarSiNo(padre, VentanaOpciones::tr("Atención!"), pregunta, QMessageBox::Warning,
                         true);
}

// The box borrows the title of its parent, so `padre` must not be null.
void InformarConCaja(QWidget* padre, const QString& texto) {
    QMessageBox::information(padre, padre->windowTitle(), texto);
}

// An entry of the list of monitors: `numero` as the `Monitor` setting has it.
QString TextoDeMonitor(int numero, int presentes) {
    // With 2 monitors present, 0 reads "Principal", 2 "Monitor 2" and 3 "Monitor 3 (no
    // conectado)". The last case comes from a number kept in the list although no monitor has it
    // now.
    if (numero == kMonitorDelPanelPrincipal)
        return VentanaOpciones::tr("Principal");
    if (numero <= presentes)
        return VentanaOpciones::tr("Monitor %1").arg(numero);
    return VentanaOpciones::tr("Monitor %1 (no conectado)").arg(numero);
}

} // namespace

// perfil_ and ajustes_ are set from dep_ because the parameter has been moved from by then. This
// needs dep_ to be declared before them in the class, since members are initialised in the order
// of their declaration.
VentanaOpciones::VentanaOpciones(DependenciasOpciones dependencias, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      dep_(std::move(dependencias)), perfil_(dep_.perfil), ajustes_(dep_.ajustes) {
    // The three questions and notices get a default here, so the rest of the class calls them
    // without a check. The callbacks guardarAjustes and alCerrar, and the pointers sonido and
    // vigiaMonitores, may stay empty and are tested where they are used.
    if (!dep_.preguntarPorDefecto)
        dep_.preguntarPorDefecto = PreguntarPorDefectoConCaja;
    if (!dep_.informar)
        dep_.informar = InformarConCaja;
    if (!dep_.preguntarEliminar)
        dep_.preguntarEliminar = PreguntarEliminarConCaja;
    setWindowTitle(VentanaOpciones::tr("Opciones"));
    setWindowIcon(IconoPrograma());
    setModal(true);
    ConstruirControles();
    // Wraps the combo box that ConstruirControles() has just made, so it cannot come earlier.
    listaOpciones_ = std::make_unique<ListaCombo>(cboUsuario);
    // The first callback lights the test labels as a switch closes and opens; the second lets the
    // user pick a switch by pressing it.
    prueba_ = std::make_unique<PruebaSwitches>(
        dep_.motor.PruebaDeSwitches([this](int n, bool cerrado) { MarcarPrueba(n, cerrado); },
                                    [this](int n) {
                                        // A closure picks switch 1 or 2 only while that choice is
                                        // shown: a key or device profile keeps its switch whatever
                                        // the serial port sees.
                                        if (tipoFuente_ != TipoFuente::Serie)
                                            return;
                                        (n == 1 ? optSwitch1 : optSwitch2)->setChecked(true);
                                        // setChecked() does not emit clicked(), so the choice has
                                        // to be stored by this call.
                                        SwitchElegido(n);
                                    }));

    // clicked and activated are emitted for what the user does, not for changes made by code.
    // Cargar() and PorDefecto() can therefore fill the controls without setting off these
    // handlers, and call SwitchElegido() and PuertoElegido() themselves where the effect is
    // wanted.
    connect(optSwitch1, &QRadioButton::clicked, this, [this] { SwitchElegido(1); });
    connect(optSwitch2, &QRadioButton::clicked, this, [this] { SwitchElegido(2); });
    connect(cboSwitchEstandar, &QComboBox::activated, this, &VentanaOpciones::PuertoElegido);
    connect(cmdAceptar, &QPushButton::clicked, this, &VentanaOpciones::Cerrar);
    connect(cmdPorDefecto, &QPushButton::clicked, this, &VentanaOpciones::PorDefecto);
    connect(cmdEliminar, &QPushButton::clicked, this, &VentanaOpciones::Eliminar);
    connect(cmdOtroSwitch, &QPushButton::clicked, this, &VentanaOpciones::OtroSwitch);
    connect(cboSonido, &QComboBox::activated, this, &VentanaOpciones::SonidoElegido);
    // Without a watcher the list of monitors stays as it was filled on loading.
    if (dep_.vigiaMonitores)
        connect(dep_.vigiaMonitores, &VigiaMonitores::cambiaron, this,
                &VentanaOpciones::SeguirMonitores);
    // Without a place to store zvl.ini's settings, a choice made in the switch window could not be
    // kept.
    cmdOtroSwitch->setEnabled(static_cast<bool>(dep_.guardarAjustes));
    // The test is polled 20 times a second. Qt's default timer type may be off by 5 percent, the
    // precise one keeps to the millisecond where the system can.
    tmrSwitch.setTimerType(Qt::PreciseTimer);
    tmrSwitch.setInterval(50);
    connect(&tmrSwitch, &QTimer::timeout, this, &VentanaOpciones::TickPrueba);

    // Loading comes before the timer starts, because a tick works with the kind of switch and the
    // sound list that Cargar() sets.
    Cargar();
    tmrSwitch.start();
    // On a screen too small for the whole window (twice the density) its
    // content scrolls and the two closing buttons stay in sight.
    CaberEnPantalla(*this, {cmdPorDefecto, cmdAceptar});
    // Centring comes last, as the fitting may have changed the window's size.
    CentrarEnPantalla(*this);
}

VentanaOpciones::~VentanaOpciones() = default;

void VentanaOpciones::ConstruirControles() {
    // Places and sizes are in twips, 1/1440 of an inch: at 96 dpi, 8970 by 5835 twips are 598 by
    // 389 pixels. This height is provisional, since ConstruirAlcance() and ConstruirVerOir() each
    // set a larger one for the group they add.
    setFixedSize(RectTwips(0, 0, 8970, 5835).size());
    const QFont times12 = Fuente("Times New Roman", 12);
    const QFont sans = Fuente("MS Sans Serif", 9.75);

    fraModo = new QGroupBox(VentanaOpciones::tr(" Conexión del switch "), this);
    fraModo->setGeometry(RectTwips(240, 120, 5415, 1935));
    Label8 = new QLabel(VentanaOpciones::tr("Puerto en el que se encuentra conectado el &switch:"),
                        fraModo);
    Label8->setFont(times12);
    Label8->setWordWrap(true);
    Label8->setGeometry(RectTwips(480, 240, 2970, 570));
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cboSwitchEstandar = new QComboBox(fraModo);
    cboSwitchEstandar->setGeometry(RectTwips(2520, 550, 855, 315));
    // The entries run from 1 in order, so a port's index is its number minus one. Cargar() and
    // PorDefecto() select by that rule, while PuertoElegido() reads the number from the text.
    for (int n = 1; n <= 4; ++n)
        cboSwitchEstandar->addItem(QString::number(n));
    cboSwitchEstandar->view()->setMinimumWidth(RectTwips(0, 0, 2400, 0).width());
    lblDispositivo = new QLabel(fraModo);
    lblDispositivo->setGeometry(RectTwips(480, 820, 2900, 240));
    lblDispositivo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDispositivo->setFont(Fuente("Arial", 8));
    lblTest1 = new QLabel(VentanaOpciones::tr("Test del switch 1"), fraModo);
    lblTest1->setGeometry(RectTwips(480, 1080, 1095, 615));
    lblTest2 = new QLabel(VentanaOpciones::tr("Test del switch 2"), fraModo);
    lblTest2->setGeometry(RectTwips(2280, 1080, 1095, 615));
    for (QLabel* l : {lblTest1, lblTest2}) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFont(Fuente("Arial", 9.75, true));
        QPalette p = l->palette();
        // The red is set once and stays unseen while autoFillBackground is off. MarcarPrueba()
        // switches that flag to light the label or put it out.
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        l->setPalette(p);
        l->setAutoFillBackground(false);
    }
    optSwitch1 = new QRadioButton(VentanaOpciones::tr("Usar Switch &1"), fraModo);
    optSwitch1->setGeometry(RectTwips(3600, 480, 1695, 495));
    optSwitch2 = new QRadioButton(VentanaOpciones::tr("Usar Switch &2"), fraModo);
    optSwitch2->setGeometry(RectTwips(3600, 1080, 1695, 495));
    optSwitch1->setFont(times12);
    optSwitch2->setFont(times12);
    // A key or another input device as the switch, in a window of its own.
    cmdOtroSwitch = new QPushButton(VentanaOpciones::tr("Otro s&witch…"), fraModo);
    cmdOtroSwitch->setGeometry(RectTwips(3600, 1560, 1695, 330));
    cmdOtroSwitch->setFont(Fuente("MS Sans Serif", 8));
    cmdOtroSwitch->setObjectName("cmdOtroSwitch");
    Label8->setBuddy(cboSwitchEstandar);
    lblSwitchEnUso = new QLabel(fraModo);
    lblSwitchEnUso->setWordWrap(true);
    // Takes the place of the port's label, list and device line, which are hidden when a key or a
    // device is the switch. It starts where Label8 does and ends at 240 + 825 = 1065, just above
    // the test labels at 1080.
    lblSwitchEnUso->setGeometry(RectTwips(480, 240, 2970, 825));
    lblSwitchEnUso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSwitchEnUso->setTextInteractionFlags(Qt::NoTextInteraction);
    lblSwitchEnUso->setObjectName("lblSwitchEnUso");
    // Stays hidden until MostrarFuente() finds a switch that is not serial.
    lblSwitchEnUso->hide();

    Frame4 = new QGroupBox(VentanaOpciones::tr(" Eliminar usuarios "), this);
    Frame4->setGeometry(RectTwips(5760, 120, 3015, 1935));
    auto* label7 = new QLabel(VentanaOpciones::tr("Usuario:"), Frame4);
    label7->setFont(sans);
    label7->setGeometry(RectTwips(240, 600, 750, 240));
    EncogerHastaCaber(label7);
    cmdEliminar = new QPushButton(VentanaOpciones::tr("&Eliminar"), Frame4);
    cmdEliminar->setFont(sans);
    cmdEliminar->setGeometry(RectTwips(1320, 480, 1455, 495));
    cboUsuario = new QComboBox(Frame4);
    cboUsuario->setFont(times12);
    cboUsuario->setGeometry(RectTwips(240, 1200, 2535, 405));

    Frame3 = new QGroupBox(VentanaOpciones::tr(" Velocidades "), this);
    Frame3->setGeometry(RectTwips(240, 2160, 3855, 2655));
    auto etiqueta = [&](const char* texto, double left, double top, double ancho) {
        auto* l = new QLabel(VentanaOpciones::tr(texto), Frame3);
        l->setFont(times12);
        l->setGeometry(RectTwips(left, top, ancho, 285));
        EncogerHastaCaber(l);
        return l;
    };
    auto caja = [&](double top) {
        auto* t = new QLineEdit(Frame3);
        t->setGeometry(RectTwips(2400, top, 1095, 375));
        // The boxes' events pass through this window's eventFilter(), which selects the text on
        // focus and keeps out characters that are not digits.
        t->installEventFilter(this);
        return t;
    };
    // QT_TR_NOOP only marks the text for the translation tools; the tr() inside the lambda looks
    // it up when the window is built.
    QLabel* label1 = etiqueta(QT_TR_NOOP("&Paso del mouse:"), 240, 360, 1470);
    txtPaso = caja(360);
    // The limits beside the three boxes are plain text. The checks take theirs from ReglaDe(), so
    // a change of a rule has to be made here as well.
    etiqueta("(1-10)", 240, 645, 600);
    QLabel* label2 = etiqueta(QT_TR_NOOP("Intervalo de &barrido:"), 240, 1080, 1845);
    txtIntervaloDeBarrido = caja(1080);
    etiqueta("(100-5000)", 240, 1365, 1080);
    QLabel* label3 = etiqueta(QT_TR_NOOP("Intervalo de pa&rpadeo:"), 240, 1800, 2055);
    txtIntervaloDeParpadeo = caja(1800);
    etiqueta("(100-1000)", 240, 2085, 1080);
    // The letter after a label's "&" moves the focus to its buddy, as the box has no caption of
    // its own to carry one.
    label1->setBuddy(txtPaso);
    label2->setBuddy(txtIntervaloDeBarrido);
    label3->setBuddy(txtIntervaloDeParpadeo);

    Frame2 = new QGroupBox(VentanaOpciones::tr(" &Movimientos y clics "), this);
    Frame2->setGeometry(RectTwips(4200, 2160, 4575, 2655));
    auto casilla = [&](const char* texto, double left, double top, double ancho) {
        auto* c = new QCheckBox(VentanaOpciones::tr(texto), Frame2);
        c->setFont(times12);
        c->setGeometry(RectTwips(left, top, ancho, 495));
        c->setChecked(true);
        return c;
    };
    chkIzquierda = casilla(QT_TR_NOOP("Izquierda"), 360, 360, 1215);
    chkDerecha = casilla(QT_TR_NOOP("Derecha"), 360, 840, 1215);
    chkArriba = casilla(QT_TR_NOOP("Arriba"), 360, 1320, 1095);
    chkAbajo = casilla(QT_TR_NOOP("Abajo"), 360, 1800, 975);
    chkClick = casilla(QT_TR_NOOP("Click"), 2400, 360, 975);
    chkDobleClick = casilla(QT_TR_NOOP("Doble Click"), 2400, 840, 1455);
    chkArrastrar = casilla(QT_TR_NOOP("Arrastrar"), 2400, 1320, 1215);
    chkDerecho = casilla(QT_TR_NOOP("B. Derecho"), 2400, 1800, 1455);

    fraPosicion = new QGroupBox(VentanaOpciones::tr(" Posición "), this);
    // One row taller than designed: the monitor goes under the place.
    fraPosicion->setGeometry(RectTwips(240, 4920, 3855, 1155));
    auto* label9 = new QLabel(VentanaOpciones::tr("Posición de la &ventana:"), fraPosicion);
    label9->setFont(sans);
    label9->setGeometry(RectTwips(240, 240, 2085, 240));
    EncogerHastaCaber(label9);
    // Wider than designed, as wide as the monitor's list under it, whose
    // entries are longer.
    cboPosicion = new QComboBox(fraPosicion);
    cboPosicion->setGeometry(RectTwips(2400, 240, 1335, 315));
    // The order is part of the stored format: a position is saved as index + 1, so "Arr - Izq" is
    // 1 and "Libre" is 6. Moving an entry would change the meaning of profiles already saved.
    cboPosicion->addItems({VentanaOpciones::tr("Arr - Izq"), VentanaOpciones::tr("Arr - Der"),
                           VentanaOpciones::tr("Aba - Izq"), VentanaOpciones::tr("Aba - Der"),
                           VentanaOpciones::tr("Centro"), VentanaOpciones::tr("Libre")});
    cboPosicion->view()->setMinimumWidth(RectTwips(0, 0, 1400, 0).width());
    label9->setBuddy(cboPosicion);
    // Called here because it needs fraPosicion as a parent, and because the Tab order below
    // includes the cboMonitor it makes.
    ConstruirMonitor();

    // Level with the bottom of the place's group, as designed.
    cmdPorDefecto = new QPushButton(VentanaOpciones::tr("Por &Defecto"), this);
    cmdPorDefecto->setGeometry(RectTwips(4680, 5580, 1455, 495));
    cmdAceptar = new QPushButton(VentanaOpciones::tr("&Cerrar"), this);
    cmdAceptar->setGeometry(RectTwips(6960, 5580, 1455, 495));
    cmdAceptar->setDefault(true);

    // The order in which Tab visits the controls, which differs from the order of creation. Each
    // pair is linked in turn, so a new control has to be put in at its place. The chain ends at
    // cmdAceptar, and the two groups built next carry on from there.
    const QList<QWidget*> orden = {cboSwitchEstandar,
                                   optSwitch1,
                                   optSwitch2,
                                   cmdOtroSwitch,
                                   txtPaso,
                                   txtIntervaloDeBarrido,
                                   txtIntervaloDeParpadeo,
                                   cboPosicion,
                                   cboMonitor,
                                   chkIzquierda,
                                   chkDerecha,
                                   chkArriba,
                                   chkAbajo,
                                   chkClick,
                                   chkDobleClick,
                                   chkArrastrar,
                                   chkDerecho,
                                   cboUsuario,
                                   cmdEliminar,
                                   cmdPorDefecto,
                                   cmdAceptar};
    for (qsizetype i = 0; i + 1 < orden.size(); ++i)
        QWidget::setTabOrder(orden[i], orden[i + 1]);
    ConstruirAlcance();
    ConstruirVerOir();

    cboSwitchEstandar->setObjectName("cboSwitchEstandar");
    cboUsuario->setObjectName("cboUsuario");
    txtPaso->setObjectName("txtPaso");
    txtIntervaloDeBarrido->setObjectName("txtIntervaloDeBarrido");
    txtIntervaloDeParpadeo->setObjectName("txtIntervaloDeParpadeo");
    cboPosicion->setObjectName("cboPosicion");
}

// A group under the design's controls: the window grows downward and nothing
// above moves.
void VentanaOpciones::ConstruirAlcance() {
    // The groups above end at 4920 + 1155 = 6075, and this one starts at 6180. Its lower edge is
    // at 7995, within the new height of 8115.
    setFixedSize(RectTwips(0, 0, 8970, 8115).size());
    const QFont times12 = Fuente("Times New Roman", 12);
    fraAlcance = new QGroupBox(VentanaOpciones::tr(" Colocar el puntero "), this);
    fraAlcance->setGeometry(RectTwips(240, 6180, 8535, 1815));
    auto casilla = [&](const char* texto, double left, double top, double ancho) {
        auto* c = new QCheckBox(VentanaOpciones::tr(texto), fraAlcance);
        c->setFont(times12);
        c->setGeometry(RectTwips(left, top, ancho, 435));
        return c;
    };
    chkCruz = casilla(QT_TR_NOOP("Colocar el puntero con &líneas"), 240, 300, 3840);
    chkCruzFina = casilla(QT_TR_NOOP("Pasada &fina"), 4200, 300, 3000);
    auto* etiqueta = new QLabel(VentanaOpciones::tr("Veloc&idad de las líneas:"), fraAlcance);
    etiqueta->setFont(times12);
    etiqueta->setGeometry(RectTwips(240, 840, 2160, 285));
    EncogerHastaCaber(etiqueta);
    txtVelocidadCruz = new QLineEdit(fraAlcance);
    txtVelocidadCruz->setGeometry(RectTwips(2400, 780, 855, 375));
    txtVelocidadCruz->installEventFilter(this);
    etiqueta->setBuddy(txtVelocidadCruz);
    // Fixed text, unlike the reaction time's limits below: it has to be kept in step with
    // kVelocidadCruzMinima and kVelocidadCruzMaxima by hand.
    auto* limites = new QLabel(QStringLiteral("(50-2000)"), fraAlcance);
    limites->setFont(times12);
    limites->setGeometry(RectTwips(3360, 840, 840, 285));
    EncogerHastaCaber(limites);
    chkAceleracion = casilla(QT_TR_NOOP("Movimiento &acelerado"), 4200, 780, 3000);
    // The person's reaction time: the lines' speeds follow from it, and the
    // speed above counts only while it is 0.
    auto* reaccion = new QLabel(VentanaOpciones::tr("Tiempo de reacció&n (ms):"), fraAlcance);
    reaccion->setFont(times12);
    reaccion->setGeometry(RectTwips(240, 1320, 2160, 285));
    EncogerHastaCaber(reaccion);
    txtTiempoReaccion = new QLineEdit(fraAlcance);
    txtTiempoReaccion->setGeometry(RectTwips(2400, 1260, 855, 375));
    txtTiempoReaccion->installEventFilter(this);
    txtTiempoReaccion->setAccessibleDescription(
        VentanaOpciones::tr("Las líneas van a la velocidad de arriba sólo con 0."));
    reaccion->setBuddy(txtTiempoReaccion);
    // 0 stands apart from the range because it is valid by itself, while the values between it and
    // kTiempoReaccionMinimo are not offered.
    auto* limitesReaccion = new QLabel(
        QStringLiteral("(0, %1-%2)").arg(kTiempoReaccionMinimo).arg(kTiempoReaccionMaximo),
        fraAlcance);
    limitesReaccion->setFont(times12);
    limitesReaccion->setGeometry(RectTwips(3360, 1320, 1200, 285));
    EncogerHastaCaber(limitesReaccion);
    // Item scanning sits beside point scanning's last row: another way to
    // reach a target.
    chkElementos = casilla(QT_TR_NOOP("Ele&gir controles"), 4680, 1260, 3600);
    chkElementos->setAccessibleDescription(
        VentanaOpciones::tr("El barrido ofrece los controles de la ventana activa."));
    // Joins this group to the end of the chain made in ConstruirControles().
    QWidget::setTabOrder(cmdAceptar, chkCruz);
    QWidget::setTabOrder(chkCruz, chkCruzFina);
    QWidget::setTabOrder(chkCruzFina, txtVelocidadCruz);
    QWidget::setTabOrder(txtVelocidadCruz, chkAceleracion);
    QWidget::setTabOrder(chkAceleracion, txtTiempoReaccion);
    QWidget::setTabOrder(txtTiempoReaccion, chkElementos);
    chkCruz->setObjectName("chkCruz");
    chkCruzFina->setObjectName("chkCruzFina");
    txtVelocidadCruz->setObjectName("txtVelocidadCruz");
    chkAceleracion->setObjectName("chkAceleracion");
    txtTiempoReaccion->setObjectName("txtTiempoReaccion");
    chkElementos->setObjectName("chkElementos");
}

// Another group under the last one, in the same way.
void VentanaOpciones::ConstruirVerOir() {
    // The group above ends at 7995; this one runs from 8100 to 8955.
    setFixedSize(RectTwips(0, 0, 8970, 9075).size());
    const QFont times12 = Fuente("Times New Roman", 12);
    fraVerOir = new QGroupBox(VentanaOpciones::tr(" Ver y oír "), this);
    fraVerOir->setGeometry(RectTwips(240, 8100, 8535, 855));
    auto etiqueta = [&](const QString& texto, double left, double ancho) {
        auto* l = new QLabel(texto, fraVerOir);
        l->setFont(times12);
        l->setGeometry(RectTwips(left, 360, ancho, 285));
        EncogerHastaCaber(l);
        return l;
    };
    QLabel* etiquetaSonido = etiqueta(VentanaOpciones::tr("S&onido:"), 240, 960);
    cboSonido = new QComboBox(fraVerOir);
    cboSonido->setGeometry(RectTwips(1260, 330, 2160, 315));
    // Each entry carries the value of its mode as item data. Selecting and reading go by that
    // data, so the captions can be translated or reordered without touching the stored setting.
    cboSonido->addItem(VentanaOpciones::tr("Ninguno"), ValorDeSonido(ModoSonido::Ninguno));
    cboSonido->addItem(VentanaOpciones::tr("Tic en cada paso"), ValorDeSonido(ModoSonido::Tic));
    cboSonido->addItem(VentanaOpciones::tr("Voz que dice la acción"),
                       ValorDeSonido(ModoSonido::Voz));
    cboSonido->view()->setMinimumWidth(RectTwips(0, 0, 3000, 0).width());
    etiquetaSonido->setBuddy(cboSonido);
    QLabel* etiquetaTamano = etiqueta(VentanaOpciones::tr("&Tamaño del panel:"), 4200, 1920);
    txtTamanoPanel = new QLineEdit(fraVerOir);
    txtTamanoPanel->setGeometry(RectTwips(6180, 300, 855, 375));
    txtTamanoPanel->installEventFilter(this);
    etiquetaTamano->setBuddy(txtTamanoPanel);
    etiqueta(QStringLiteral("(%1-%2)").arg(kTamanoPanelMinimo).arg(kTamanoPanelMaximo), 7140, 1080);
    cboSonido->setAccessibleDescription(
        VentanaOpciones::tr("Lo que se oye en cada paso del barrido"));
    txtTamanoPanel->setAccessibleDescription(
        VentanaOpciones::tr("El lado de las imágenes del panel, en píxeles"));
    // Continues from the last control of ConstruirAlcance(), which therefore has to run first.
    QWidget::setTabOrder(chkElementos, cboSonido);
    QWidget::setTabOrder(cboSonido, txtTamanoPanel);
    cboSonido->setObjectName("cboSonido");
    txtTamanoPanel->setObjectName("txtTamanoPanel");
}

// Under the place, in the same group: the six places are the chosen
// monitor's corners and centre.
void VentanaOpciones::ConstruirMonitor() {
    lblMonitor = new QLabel(VentanaOpciones::tr("Monitor a &usar:"), fraPosicion);
    lblMonitor->setFont(Fuente("MS Sans Serif", 9.75));
    lblMonitor->setGeometry(RectTwips(240, 660, 2085, 240));
    EncogerHastaCaber(lblMonitor);
    cboMonitor = new QComboBox(fraPosicion);
    cboMonitor->setGeometry(RectTwips(2400, 660, 1335, 315));
    cboMonitor->view()->setMinimumWidth(RectTwips(0, 0, 2700, 0).width());
    lblMonitor->setBuddy(cboMonitor);
    cboMonitor->setAccessibleDescription(VentanaOpciones::tr(
        "Las esquinas y el centro de la posición de la ventana son las de este monitor"));
    lblMonitor->setObjectName("lblMonitor");
    cboMonitor->setObjectName("cboMonitor");
}

void VentanaOpciones::LlenarMonitores(int guardado) {
    cboMonitor->clear();
    // The watcher's layout is preferred because it is the one last announced; without a watcher
    // the screens are read directly.
    const int presentes =
        static_cast<int>(dep_.vigiaMonitores ? dep_.vigiaMonitores->Monitores().size()
                                             : MonitoresPantallas().Monitores().size());
    // The number goes in as item data, apart from the text, so an entry can gain or lose "(no
    // conectado)" and still be found by its number. Refilling does not bring the earlier selection
    // back: callers follow with MostrarMonitor().
    for (const int numero : MonitoresDeLaLista(presentes, guardado)) {
        const QString texto = TextoDeMonitor(numero, presentes);
        cboMonitor->addItem(texto, numero);
        // The box is narrower than its longest entry.
        cboMonitor->setItemData(cboMonitor->count() - 1, texto, Qt::ToolTipRole);
    }
}

void VentanaOpciones::SeguirMonitores() {
    // The choice on screen, stored or not, stays chosen and listed.
    const int elegido = cboMonitor->currentData().toInt();
    // The choice had to be read before this, which clears the list. If monitor 3 is chosen and
    // unplugged, leaving two, it is listed again as "Monitor 3 (no conectado)" and stays selected.
    LlenarMonitores(elegido);
    MostrarMonitor(elegido);
}

void VentanaOpciones::MostrarMonitor(int monitor) {
    // A number without an entry gives -1 and selects nothing; currentData() then reads as 0, the
    // primary.
    cboMonitor->setCurrentIndex(cboMonitor->findData(monitor));
}

void VentanaOpciones::MostrarVerOir(ModoSonido sonido, int lado) {
    cboSonido->setCurrentIndex(cboSonido->findData(ValorDeSonido(sonido)));
    txtTamanoPanel->setText(QString::number(lado));
}

ModoSonido VentanaOpciones::SonidoDeLaLista() const {
    return ModoDeSonido(cboSonido->currentData().toString());
}

QString VentanaOpciones::Perfil() const {
    return RecortarBlancos(dep_.tabla[perfil_.Indice()].Nombre());
}

// Moves the settings of zvl.ini from the controls into ajustes_ and writes no file; Cerrar() hands
// them over afterwards. A number out of range becomes the default, not the nearest limit: a speed
// above kVelocidadCruzMaxima gives kVelocidadCruzDefecto.
void VentanaOpciones::TomarDeLosControles() {
    AjustesAlcance& alcance = ajustes_.Alcance;
    alcance.Cruz = chkCruz->isChecked();
    alcance.CruzFina = chkCruzFina->isChecked();
    alcance.VelocidadCruz =
        ValorAlCerrar(txtVelocidadCruz->text(), QString::number(kVelocidadCruzDefecto),
                      kVelocidadCruzMinima, kVelocidadCruzMaxima, kVelocidadCruzDefecto);
    alcance.Aceleracion = chkAceleracion->isChecked();
    alcance.Elementos = chkElementos->isChecked();
    // The range given here begins at 0 so that 0 gets through. What lies between 0 and the real
    // minimum is left to TiempoReaccionValido().
    alcance.TiempoReaccion = TiempoReaccionValido(
        ValorAlCerrar(txtTiempoReaccion->text(), QString::number(kTiempoReaccionDefecto), 0,
                      kTiempoReaccionMaximo, kTiempoReaccionDefecto));
    // Without a store, Cargar() has disabled the sound, size and monitor controls and left the
    // size box empty, so what they hold must not replace the values in ajustes_.
    if (!dep_.guardarAjustes)
        return;
    ajustes_.Sonido = SonidoDeLaLista();
    ajustes_.TamanoPanel =
        ValorAlCerrar(txtTamanoPanel->text(), QString::number(kTamanoPanelPorDefecto),
                      kTamanoPanelMinimo, kTamanoPanelMaximo, kTamanoPanelPorDefecto);
    ajustes_.MonitorPanel = cboMonitor->currentData().toInt();
}

void VentanaOpciones::SonidoElegido() {
    // Both the notice object and its service may be missing; the choice in the list still stands,
    // it just gives no sample.
    Sonidos* sonidos = dep_.sonido ? dep_.sonido->Servicio() : nullptr;
    if (!sonidos)
        return;
    switch (SonidoDeLaLista()) {
    case ModoSonido::Tic:
        sonidos->Tic();
        break;
    case ModoSonido::Voz:
        // The sample is the name of action 1, spoken in the language the program is using.
        sonidos->Decir(NombreDeAccion(1), IdiomaActual());
        break;
    case ModoSonido::Ninguno:
        break;
    }
}

// Asked at each tick of the switch test: the speech service may report that
// it is missing only a while after it was first asked for.
void VentanaOpciones::AvisarSiFaltaSonido() {
    if (!dep_.sonido)
        return;
    // An empty text means there is nothing to tell. This function remembers nothing, and a message
    // box keeps the timer running through its own event loop, so it is up to PorDecir() not to
    // give the same notice again at the next tick.
    const QString aviso = dep_.sonido->PorDecir(SonidoDeLaLista());
    if (!aviso.isEmpty())
        dep_.informar(this, aviso);
}

void VentanaOpciones::MostrarAlcance(const AjustesAlcance& alcance) {
    chkCruz->setChecked(alcance.Cruz);
    chkCruzFina->setChecked(alcance.CruzFina);
    txtVelocidadCruz->setText(QString::number(alcance.VelocidadCruz));
    chkAceleracion->setChecked(alcance.Aceleracion);
    txtTiempoReaccion->setText(QString::number(alcance.TiempoReaccion));
    chkElementos->setChecked(alcance.Elementos);
}

// Fills the controls from two sources: the settings in use of the profile, and ajustes_ for those
// of zvl.ini. Selecting the switch and the port also applies them, through the same handlers a
// click would reach.
void VentanaOpciones::Cargar() {
    abierta_ = true;
    prueba_->VentanaAbierta(true);
    for (int i = 0; i < dep_.listaPrincipal.Cantidad(); ++i)
        cboUsuario->addItem(dep_.listaPrincipal.Texto(i));
    // No user is selected on opening, so one has to be picked before it can be deleted.
    cboUsuario->setCurrentIndex(-1);
    setWindowTitle(VentanaOpciones::tr("Opciones de '%1'").arg(Perfil()));
    // A copy, so the calls to SwitchElegido() and PuertoElegido() below do not change the values
    // still to be read from it.
    const AjustesPerfil enUso = perfil_.Ajustes();
    txtPaso->setText(TextoDeNumero(enUso.Paso));
    txtIntervaloDeBarrido->setText(TextoDeNumero(enUso.IntervaloDeBarrido));
    txtIntervaloDeParpadeo->setText(TextoDeNumero(enUso.IntervaloDeParpadeo));
    // A stored value other than 0 counts as checked.
    for (const auto& [casilla, bandera] : Casillas())
        casilla->setChecked(enUso.*bandera != 0);
    // With another number neither button is checked and the profile keeps the number it has.
    if (enUso.SwitchUsado == 1 || enUso.SwitchUsado == 2) {
        const int n = enUso.SwitchUsado;
        (n == 1 ? optSwitch1 : optSwitch2)->setChecked(true);
        SwitchElegido(n);
    }
    // Selecting the stored port reopens the port on it. A number with no
    // entry selects nothing and leaves the port alone.
    if (enUso.Puerto >= 1 && enUso.Puerto <= 4) {
        cboSwitchEstandar->setCurrentIndex(enUso.Puerto - 1);
        PuertoElegido();
    } else {
        cboSwitchEstandar->setCurrentIndex(-1);
        MostrarDispositivo();
    }
    // Stored positions 1 to 6 are indexes 0 to 5; other values leave the list without a selection.
    cboPosicion->setCurrentIndex(
        enUso.PosicionVentana >= 1 && enUso.PosicionVentana <= 6 ? enUso.PosicionVentana - 1 : -1);
    // Comes after the port has been reopened, because it shows what the source now reports about
    // its connection and its switches.
    MostrarFuente();
    MostrarAlcance(ajustes_.Alcance);
    // The stored number goes in twice: first so that it is listed even if that monitor is absent,
    // then to select it.
    LlenarMonitores(ajustes_.MonitorPanel);
    MostrarMonitor(ajustes_.MonitorPanel);
    if (dep_.guardarAjustes) {
        MostrarVerOir(ajustes_.Sonido, ajustes_.TamanoPanel);
    } else {
        fraVerOir->setEnabled(false);
        lblMonitor->setEnabled(false);
        cboMonitor->setEnabled(false);
    }
}

void VentanaOpciones::Descargar(int resultado) {
    // The test and its timer stop before done() hides the window and lets exec() return.
    MarcarDescargada();
    QDialog::done(resultado);
}

// What every way of unloading the window does.
void VentanaOpciones::MarcarDescargada() {
    descargada_ = true;
    abierta_ = false;
    prueba_->VentanaAbierta(false);
    tmrSwitch.stop();
}

void VentanaOpciones::SwitchElegido(int numero) {
    CambiarEnUso([numero](AjustesPerfil& a) { a.SwitchUsado = static_cast<std::uint8_t>(numero); });
}

void VentanaOpciones::PuertoElegido() {
    // The text of an empty selection reads as 0; the entries themselves give 1 to 4.
    const auto puerto = static_cast<std::uint8_t>(LeerNumero(cboSwitchEstandar->currentText()));
    CambiarEnUso([puerto](AjustesPerfil& a) { a.Puerto = puerto; });
    // Abrir() is given no port number, so the new one has to be in the settings before this call.
    dep_.motor.Fuente().Abrir();
    MostrarDispositivo();
}

void VentanaOpciones::MostrarDispositivo() {
    // Devices are matched to ports by their place in this list. With two devices, entries 1 and 2
    // get their names as tooltips, and 3 and 4 get "sin dispositivo".
    const QStringList dispositivos = DispositivosSerie();
    for (int i = 0; i < cboSwitchEstandar->count(); ++i)
        cboSwitchEstandar->setItemData(
            i, i < dispositivos.size() ? dispositivos[i] : VentanaOpciones::tr("sin dispositivo"),
            Qt::ToolTipRole);
    const int indice = cboSwitchEstandar->currentIndex();
    // No port selected: the line is left empty, since there is no device to name or to miss.
    if (indice < 0) {
        lblDispositivo->clear();
        return;
    }
    lblDispositivo->setText(indice < dispositivos.size()
                                ? VentanaOpciones::tr("abre %1").arg(dispositivos[indice])
                                : VentanaOpciones::tr("no hay dispositivo"));
}

void VentanaOpciones::MarcarPrueba(int numero, bool cerrado) {
    // A key or device profile has one test: the switch the engine reads,
    // also when that is a serial one standing in for a key not taken.
    if (tipoFuente_ != TipoFuente::Serie) {
        // Closures of the other switch are ignored. If the source's chosen switch is 1, closing
        // switch 2 leaves the label as it is.
        if (numero == dep_.motor.Fuente().SwitchElegido())
            lblTest1->setAutoFillBackground(cerrado);
        return;
    }
    (numero == 1 ? lblTest1 : lblTest2)->setAutoFillBackground(cerrado);
}

void VentanaOpciones::MostrarFuente() {
    // Read as the engine reads it, so that a key or code this build cannot
    // take shows the serial switch the engine falls back to.
    const ComprobacionesSwitch& c = dep_.switches.comprobaciones;
    const AjustesFuente a = dep_.guardarAjustes ? FuenteUsable(ajustes_.Fuente, Perfil(),
                                                               {c.teclaValida, c.codigoValido})
                                                : AjustesFuente{};
    // Kept in a member because the test callbacks and TextoPrueba() depend on it between calls. It
    // has to be set before TextoPrueba() is used at the end of this method.
    tipoFuente_ = a.tipo;
    const bool serie = tipoFuente_ == TipoFuente::Serie;
    // Hidden controls also leave the Tab chain and give up their access keys.
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, cboSwitchEstandar, lblDispositivo,
                                                      optSwitch1, optSwitch2, lblTest2})
        w->setVisible(serie);
    QString enUso;
    if (tipoFuente_ == TipoFuente::Tecla)
        enUso = VentanaOpciones::tr("Tecla: %1").arg(a.tecla);
    else if (tipoFuente_ == TipoFuente::Dispositivo)
        enUso = VentanaOpciones::tr("Dispositivo: %1 (%2)").arg(a.dispositivo, a.codigo);
    // Only the serial source tells two switches apart.
    if (!serie && dep_.motor.Fuente().Switches() >= 2)
        enUso +=
            u'\n' + VentanaOpciones::tr("No se pudo tomar: se usa el switch del puerto serie.");
    lblSwitchEnUso->setText(enUso);
    lblSwitchEnUso->setToolTip(enUso);
    // The text has to be in the label by now, since the shrinking measures what the label holds.
    EncogerLineasHastaCaber(lblSwitchEnUso, Fuente("Times New Roman", 12));
    lblSwitchEnUso->setVisible(!serie);
    // Said when "Otro switch…" gets the focus, which the label never does.
    cmdOtroSwitch->setAccessibleDescription(enUso);
    // While the switch is not serial, MarcarPrueba() leaves this label alone. Left lit, it would
    // still be red when a serial switch is chosen again.
    if (!serie)
        lblTest2->setAutoFillBackground(false);
    lblTest1->setText(TextoPrueba());
}

QString VentanaOpciones::TextoPrueba() const {
    // A key or device switch that cannot be read says so in its test.
    const bool conectado = dep_.motor.Fuente().Conectado();
    if (tipoFuente_ == TipoFuente::Serie)
        return conectado ? VentanaOpciones::tr("Test del switch 1")
                         : VentanaOpciones::tr("Test del switch 1: no conectado");
    return conectado ? VentanaOpciones::tr("Test del switch")
                     : VentanaOpciones::tr("Test del switch: no conectado");
}

void VentanaOpciones::TickPrueba() {
    // The source can lose or regain its connection while the window is open, so the caption is
    // worked out at every tick.
    const QString prueba1 = TextoPrueba();
    if (lblTest1->text() != prueba1)
        lblTest1->setText(prueba1);
    // Polls the switches; closures and openings come back through the callbacks given in the
    // constructor.
    prueba_->Tick();
    AvisarSiFaltaSonido();
}

void VentanaOpciones::OtroSwitch() {
    if (!dep_.guardarAjustes)
        return;
    VentanaSwitch ventana({ajustes_.Fuente, Perfil(), dep_.motor.Fuente(), dep_.switches,
                           [this](const AjustesFuente& fuente) {
                               // The source is stored as soon as the switch window hands it over,
                               // without waiting for "&Cerrar", so closing this window by its
                               // title bar does not lose it. The rest of ajustes_ goes along as
                               // last stored there: what is shown in the other controls enters it
                               // only in TomarDeLosControles().
                               ajustes_.Fuente = fuente;
                               dep_.guardarAjustes(ajustes_);
                           }},
                          this);
    ventana.exec();
    // The kind of switch may have changed under this window.
    MostrarFuente();
}

// One table of box and field for loading, closing and defaults, so that the three cannot disagree.
// A new movement or click needs a row here and a larger array size.
std::array<std::pair<QCheckBox*, Booleano AjustesPerfil::*>, 8> VentanaOpciones::Casillas() const {
    return {{{chkIzquierda, &AjustesPerfil::Izquierda},
             {chkDerecha, &AjustesPerfil::Derecha},
             {chkArriba, &AjustesPerfil::Arriba},
             {chkAbajo, &AjustesPerfil::Abajo},
             {chkClick, &AjustesPerfil::Click},
             {chkDobleClick, &AjustesPerfil::DobleClick},
             {chkArrastrar, &AjustesPerfil::Arrastrar},
             {chkDerecho, &AjustesPerfil::BDerecho}}};
}

// The rules are found by the setting's name, so these strings must match the names used in the
// settings table.
std::array<VentanaOpciones::CajaNumero, 3> VentanaOpciones::CajasNumero() const {
    return {{{txtPaso, ReglaDe(QStringLiteral("Paso"))},
             {txtIntervaloDeBarrido, ReglaDe(QStringLiteral("IntervaloDeBarrido"))},
             {txtIntervaloDeParpadeo, ReglaDe(QStringLiteral("IntervaloDeParpadeo"))}}};
}

bool VentanaOpciones::valores_bien() {
    bool bien = true;
    for (const CajaNumero& c : CajasNumero()) {
        const double valor = LeerNumero(c.caja->text());
        if (valor < c.regla.minimo || valor > c.regla.maximo) {
            dep_.avisos.Error(tr(c.regla.mensaje), Avisos::Icono::Exclamacion);
            c.caja->setFocus();
            bien = false;
        }
    }
    return bien;
}

// Setting `codigo` to 0 refuses the key, and eventFilter() then swallows it. A carriage return is
// also turned into 0 once it has moved the focus on, which needs valid values in the three speed
// boxes, whichever box has the focus. The Return and Enter keys do not come this way:
// eventFilter() passes them on earlier.
void VentanaOpciones::solo_numeros(QLineEdit*, int& codigo) {
    if (!CaracterPermitido(codigo)) {
        codigo = 0;
        return;
    }
    if (codigo == 13 && valores_bien()) {
        codigo = 0;
        focusNextChild();
    }
}

bool VentanaOpciones::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // Delayed until the current event is finished: when a click brings the focus, the mouse
        // press that follows would place the cursor and undo the selection. With the box as
        // context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter belongs to the default button, Tab and Esc to the window;
        // keys without a character (arrows, Delete) are not typed either.
        // Tab and Esc do carry one ("\t", "\x1b"): filtered as typed
        // characters they were swallowed, and the box trapped the keyboard.
        constexpr Qt::Key kDeLaVentana[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,
                                            Qt::Key_Backtab, Qt::Key_Escape};
        if (std::find(std::begin(kDeLaVentana), std::end(kDeLaVentana), tecla->key()) !=
                std::end(kDeLaVentana) ||
            tecla->text().isEmpty())
            return false;
        // Backspace arrives here as character 8 and is let through by the filter; a letter comes
        // back as 0.
        int codigo = tecla->text().at(0).unicode();
        solo_numeros(caja, codigo);
        // True ends the event here, so the box never sees a refused key.
        return codigo == 0;
    }
    return QDialog::eventFilter(objeto, evento);
}

namespace {
// The box's number, or the rule's default when it is empty or out of range.
int ValorDeCaja(const QLineEdit* caja, const ReglaNumero& regla) {
    return ValorAlCerrar(caja->text(), QString::number(regla.defecto), regla.minimo, regla.maximo,
                         regla.defecto);
}
} // namespace

void VentanaOpciones::CambiarEnUso(const std::function<void(AjustesPerfil&)>& cambio) {
    // Works on a copy and hands the whole of it back, so the fields `cambio` leaves alone keep the
    // values in use.
    AjustesPerfil ajustes = perfil_.Ajustes();
    cambio(ajustes);
    perfil_.Cambiar(ajustes);
}

void VentanaOpciones::Cerrar() {
    // Starts from the settings in use, not from those read on loading, because SwitchUsado and
    // Puerto were put there by their own handlers and are not read from the controls again.
    AjustesPerfil ajustes = perfil_.Ajustes();
    // The casts to 8 and 16 bits rely on the rules' limits, as ValorDeCaja() gives either a number
    // within them or the default. An interval of 5000 fits the 16 bits.
    ajustes.Paso = static_cast<std::uint8_t>(ValorDeCaja(txtPaso, ReglaDe(QStringLiteral("Paso"))));
    ajustes.IntervaloDeBarrido = static_cast<std::int16_t>(
        ValorDeCaja(txtIntervaloDeBarrido, ReglaDe(QStringLiteral("IntervaloDeBarrido"))));
    ajustes.IntervaloDeParpadeo = static_cast<std::int16_t>(
        ValorDeCaja(txtIntervaloDeParpadeo, ReglaDe(QStringLiteral("IntervaloDeParpadeo"))));
    for (const auto& [casilla, bandera] : Casillas())
        ajustes.*bandera = ComoBooleano(casilla->isChecked());
    // Undoes the - 1 of Cargar(); with nothing selected, -1 + 1 stores 0.
    ajustes.PosicionVentana = static_cast<std::uint8_t>(cboPosicion->currentIndex() + 1);
    perfil_.Cambiar(ajustes);
    TomarDeLosControles();
    // The new settings are already in use by now; this call passes them on with the table and the
    // index of the current profile.
    GuardarOpciones(ajustes, dep_.tabla, perfil_.Indice());
    // The window is unloaded before the two callbacks run, so the code they reach finds it closed
    // and its switch test stopped. alCerrar comes last, when the settings have been handed over.
    Descargar(QDialog::Accepted);
    if (dep_.guardarAjustes)
        dep_.guardarAjustes(ajustes_);
    if (dep_.alCerrar)
        dep_.alCerrar();
}

void VentanaOpciones::PorDefecto() {
    if (!dep_.preguntarPorDefecto(this))
        return;
    // From here on two things happen: the switch and the port are applied at once, while the
    // remaining defaults are only put into the controls and wait for "&Cerrar".
    const AjustesPerfil& d = AjustesPorDefecto();
    (d.SwitchUsado == 2 ? optSwitch2 : optSwitch1)->setChecked(true);
    SwitchElegido(d.SwitchUsado);
    if (cboSwitchEstandar->currentIndex() != d.Puerto - 1) {
        cboSwitchEstandar->setCurrentIndex(d.Puerto - 1);
        PuertoElegido();
    }
    // If the default port was already selected, the block above was skipped; storing the port and
    // reopening it here covers that case too.
    const auto puerto = static_cast<std::uint8_t>(LeerNumero(cboSwitchEstandar->currentText()));
    CambiarEnUso([puerto](AjustesPerfil& a) { a.Puerto = puerto; });
    dep_.motor.Fuente().Abrir();
    // These defaults come from the rules, the same ones Cerrar() falls back on for an empty box.
    for (const CajaNumero& c : CajasNumero())
        c.caja->setText(QString::number(c.regla.defecto));
    for (const auto& [casilla, bandera] : Casillas())
        casilla->setChecked(d.*bandera != 0);
    cboPosicion->setCurrentIndex(d.PosicionVentana - 1);
    MostrarAlcance(d.Alcance);
    // Also done when the group is disabled; TomarDeLosControles() then leaves these values out.
    MostrarVerOir(d.Sonido, d.TamanoPanel);
    MostrarMonitor(d.MonitorPanel);
}

void VentanaOpciones::Eliminar() {
    // The number of entries tells whether a deletion took place. After one, the selection is
    // cleared so that pressing the button again does not act on a neighbouring user; after a
    // refusal the chosen user stays selected.
    const int antes = cboUsuario->count();
    dep_.gestion.EliminarUsuario(*listaOpciones_, [this](const QString& pregunta) {
        return dep_.preguntarEliminar(this, pregunta);
    });
    if (cboUsuario->count() != antes)
        cboUsuario->setCurrentIndex(-1);
}

// The click reaches Cerrar() through its connection, so Escape saves and the dialog's result is
// Accepted, not Rejected.
void VentanaOpciones::reject() {
    // Escape closes as "&Cerrar" does.
    cmdAceptar->click();
}

void VentanaOpciones::closeEvent(QCloseEvent* evento) {
    // The title-bar close box applies nothing.
    MarcarDescargada();
    // QDialog's own closeEvent() is not called, because it would call reject(), which in this
    // class saves as "&Cerrar" does. Nothing is undone either: a switch or port chosen earlier
    // remains in the settings in use.
    evento->accept();
}

} // namespace zvl
