/*
 * Runs the dialog that edits the switch settings of one profile. The widgets hold the values being
 * edited: Mostrar writes settings into them, Ajustes reads them back, and Guardar puts them
 * through the edicion_switch checks before storing them and reopening the source. Escuchar waits
 * for a press under a one-second countdown, and Oido brings the result back into the widgets.
 * Meanwhile a faster timer shows the state of the switch in use.
 */
#include "ui/switch_window.h"

#include "settings/settings_table.h"
#include "switches/switch_source.h"
#include "ui/app_icon.h"
#include "ui/message_boxes.h"
#include "ui/window_layout.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include <utility>

namespace zvl {

namespace {
constexpr int kSegundosEscucha = 10;

// Text that is no number gives -1, which Problema refuses, and an empty box means 0. So " 250 "
// gives 250, "" gives 0 and "2a" gives -1.
int Milisegundos(const QLineEdit* caja) {
    bool ok = false;
    const int ms = caja->text().trimmed().toInt(&ok);
    return ok ? ms : (caja->text().trimmed().isEmpty() ? 0 : -1);
}
} // namespace

VentanaSwitch::VentanaSwitch(DependenciasVentanaSwitch dependencias, QWidget* padre)
    : QDialog(padre), dep_(std::move(dependencias)) {
    // Guardar calls both functions without testing them, and an empty one would throw, so the
    // defaults are filled in first.
    if (!dep_.preguntar)
        dep_.preguntar = [](QWidget* p, const QString& texto) {
            return PreguntarSiNo(p, tr("Atención!"), texto, QMessageBox::Warning, true);
        };
    if (!dep_.avisar)
        dep_.avisar = [](QWidget* p, const QString& texto) { MostrarError(p, texto); };
    setWindowTitle(tr("Switch de '%1'").arg(dep_.perfil));
    setWindowIcon(IconoPrograma());
    setModal(true);
    // The order matters: Mostrar writes into the widgets Construir makes, the scrolling needs
    // contenido_, and the timers' slots write to the labels.
    Construir();
    Mostrar(dep_.ajustes);
    DesplazarSiNoCabe(*this, *contenido_);
    tmrEstado.setInterval(50);
    connect(&tmrEstado, &QTimer::timeout, this, &VentanaSwitch::TickEstado);
    tmrEstado.start();
    tmrEscucha.setInterval(1000);
    connect(&tmrEscucha, &QTimer::timeout, this, [this] {
        // The count starts at 10 and the label goes down to 1; the tenth tick reaches 0 and gives
        // up.
        if (--segundos_ <= 0)
            TerminarEscucha(tr("No se oyó ningún switch."));
        else
            lblEscucha->setText(tr("Pulse el switch ahora (%1 s)").arg(segundos_));
    });
    // Fills the state label at once instead of leaving it blank until the first tick.
    TickEstado();
}

void VentanaSwitch::Construir() {
    // The items must stay in the order of TipoFuente's values, since the index is cast to that
    // type and back.
    cboFuente = new QComboBox(this);
    cboFuente->addItem(tr("Puerto serie (contacto en las líneas del módem)"));
    cboFuente->addItem(tr("Tecla de los teclados"));
    cboFuente->addItem(tr("Dispositivo de entrada (interfaz, mando o ratón)"));
    txtTecla = new QLineEdit(this);
    lblNotaTecla = new QLabel(this);
    lblNotaTecla->setWordWrap(true);
    // A height that follows the width is not heeded by the window's own
    // size: a wrapped note lost its first and last lines. The note sets its
    // least height itself as its width changes (AltoParaLaNota).
    QSizePolicy politica = lblNotaTecla->sizePolicy();
    politica.setHeightForWidth(false);
    lblNotaTecla->setSizePolicy(politica);
    lblNotaTecla->installEventFilter(this);
    txtDispositivo = new QLineEdit(this);
    txtDispositivo->setPlaceholderText(tr("nombre, o vvvv:pppp"));
    txtCodigo = new QLineEdit(this);
    txtCodigo->setPlaceholderText(tr("KEY_SPACE, BTN_SOUTH, BTN_LEFT…"));
    txtAceptacion = new QLineEdit(this);
    txtRepeticion = new QLineEdit(this);
    // The validator belongs to its box and limits typing only: an unfinished text can remain and
    // setText goes round it, so Guardar still checks the values.
    for (QLineEdit* c : {txtAceptacion, txtRepeticion})
        c->setValidator(new QIntValidator(0, kFiltroMaximo, c));
    cmdEscuchar = new QPushButton(tr("&Pulse el switch ahora"), this);
    // With no function to listen with, the button stays disabled.
    cmdEscuchar->setEnabled(static_cast<bool>(dep_.servicios.escuchar));
    lblEscucha = new QLabel(this);
    lblEstado = new QLabel(this);
    lblEstado->setFrameShape(QFrame::Box);
    lblEstado->setAlignment(Qt::AlignCenter);
    cmdAceptar = new QPushButton(tr("&Aceptar"), this);
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(tr("Cancelar"), this);

    auto* formulario = new QFormLayout;
    formulario->addRow(tr("&Fuente:"), cboFuente);
    formulario->addRow(tr("&Tecla:"), txtTecla);
    formulario->addRow(QString(), lblNotaTecla);
    formulario->addRow(tr("D&ispositivo:"), txtDispositivo);
    formulario->addRow(tr("&Código:"), txtCodigo);
    formulario->addRow(tr("Tiempo de ac&eptación (ms):"), txtAceptacion);
    formulario->addRow(tr("I&gnorar repetición (ms):"), txtRepeticion);
    auto* escucha = new QHBoxLayout;
    escucha->addWidget(cmdEscuchar);
    escucha->addWidget(lblEscucha, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    // Everything above the buttons, in a widget of its own with no margins
    // (the same places as straight in the window): on a screen too small
    // for the window it scrolls, and the buttons stay in sight.
    contenido_ = new QWidget(this);
    auto* arriba = new QVBoxLayout(contenido_);
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->addLayout(formulario);
    arriba->addLayout(escucha);
    arriba->addWidget(lblEstado);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(contenido_);
    todo->addLayout(botones);

    // Connected after the items were added: adding the first one changes the index, and
    // MostrarTipo would then have run before its widgets existed.
    connect(cboFuente, &QComboBox::currentIndexChanged, this, &VentanaSwitch::MostrarTipo);
    connect(cmdEscuchar, &QPushButton::clicked, this, &VentanaSwitch::Escuchar);
    // A refused or declined save leaves the window open with the edits in place.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        if (Guardar())
            accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    cboFuente->setObjectName("cboFuente");
    txtTecla->setObjectName("txtTecla");
    txtDispositivo->setObjectName("txtDispositivo");
    txtCodigo->setObjectName("txtCodigo");
    txtAceptacion->setObjectName("txtAceptacion");
    txtRepeticion->setObjectName("txtRepeticion");
}

void VentanaSwitch::Mostrar(const AjustesFuente& a) {
    cboFuente->setCurrentIndex(static_cast<int>(a.tipo));
    txtTecla->setText(a.tecla);
    txtDispositivo->setText(a.dispositivo);
    txtCodigo->setText(a.codigo);
    txtAceptacion->setText(QString::number(a.filtros.aceptacion));
    txtRepeticion->setText(QString::number(a.filtros.repeticion));
    // Called directly because setting an index that is already current emits no signal.
    MostrarTipo();
}

void VentanaSwitch::MostrarTipo() {
    const auto tipo = static_cast<TipoFuente>(cboFuente->currentIndex());
    // Disabled boxes keep their text, so trying another source loses nothing, and Ajustes still
    // reads all of them.
    txtTecla->setEnabled(tipo == TipoFuente::Tecla);
    txtDispositivo->setEnabled(tipo == TipoFuente::Dispositivo);
    txtCodigo->setEnabled(tipo == TipoFuente::Dispositivo);
    lblNotaTecla->setText(tipo == TipoFuente::Tecla
                              ? edicion_switch::NotaTecla(dep_.servicios.sesionWayland)
                              : QString());
    AltoParaLaNota();
}

void VentanaSwitch::AltoParaLaNota() {
    // The note asks for the height of its lines at the width it was given:
    // the window then grows to hold them all, in either language. Before
    // the window is shown the note has no width of its own yet.
    if (!isVisible())
        return;
    const int alto =
        lblNotaTecla->text().isEmpty() ? 0 : lblNotaTecla->heightForWidth(lblNotaTecla->width());
    // A new minimum height makes the layout run again, which can resize the note and come back
    // here through eventFilter; setting it only when it differs ends that circle.
    if (alto != lblNotaTecla->minimumHeight())
        lblNotaTecla->setMinimumHeight(alto);
}

bool VentanaSwitch::eventFilter(QObject* objeto, QEvent* evento) {
    // Only watches: the resize still goes on to the base class and the note.
    if (objeto == lblNotaTecla && evento->type() == QEvent::Resize)
        AltoParaLaNota();
    return QDialog::eventFilter(objeto, evento);
}

AjustesFuente VentanaSwitch::Ajustes() const {
    AjustesFuente a;
    // A combo box with nothing selected has index -1, which is read here as the first item.
    a.tipo = static_cast<TipoFuente>(std::max(0, cboFuente->currentIndex()));
    a.tecla = txtTecla->text().trimmed();
    a.dispositivo = txtDispositivo->text().trimmed();
    a.codigo = txtCodigo->text().trimmed();
    a.filtros.aceptacion = Milisegundos(txtAceptacion);
    a.filtros.repeticion = Milisegundos(txtRepeticion);
    return a;
}

// The question about a typing key is asked only for settings without a problem, and a "no" stops
// before anything is stored or reopened.
bool VentanaSwitch::Guardar() {
    const AjustesFuente a = Ajustes();
    const QString problema = edicion_switch::Problema(a, dep_.servicios.comprobaciones);
    if (!problema.isEmpty()) {
        dep_.avisar(this, problema);
        return false;
    }
    const QString aviso = edicion_switch::AvisoEscritura(a, dep_.servicios.comprobaciones);
    if (!aviso.isEmpty() && !dep_.preguntar(this, aviso))
        return false;
    // Storing comes before reopening, so the new settings are already in place when the source
    // opens. Without a `guardar` function the source is reopened all the same.
    if (dep_.guardar)
        dep_.guardar(a);
    dep_.fuente.Abrir();
    return true;
}

void VentanaSwitch::Escuchar() {
    if (!dep_.servicios.escuchar)
        return;
    escucha_ = dep_.servicios.escuchar();
    if (!escucha_)
        return;
    segundos_ = kSegundosEscucha;
    lblEscucha->setText(tr("Pulse el switch ahora (%1 s)").arg(segundos_));
    // Disabled until TerminarEscucha, so a second listener cannot replace one at work.
    cmdEscuchar->setEnabled(false);
    tmrEscucha.start();
    // Started last: a press reported straight away finds the countdown running and the label set,
    // and its own message is not overwritten.
    escucha_->Empezar([this](const PulsacionOida& oida) { Oido(oida); });
}

void VentanaSwitch::Oido(const PulsacionOida& oida) {
    // A press that arrives after the listening ended finds escucha_ empty and is dropped.
    if (!escucha_)
        return;
    // Merged into what the boxes hold now rather than the settings the window opened with, so
    // unsaved edits survive. The message follows the resulting source, which may differ from the
    // one chosen before.
    const AjustesFuente a = edicion_switch::ConLoOido(Ajustes(), oida);
    Mostrar(a);
    TerminarEscucha(a.tipo == TipoFuente::Tecla
                        ? tr("Oída la tecla %1.").arg(a.tecla)
                        : tr("Oído %1 de \"%2\".").arg(a.codigo, a.dispositivo));
}

void VentanaSwitch::TerminarEscucha(const QString& texto) {
    // Both endings, a press and the timeout, come through here. Moving escucha_ out leaves it
    // empty at once, which is what Oido tests, although the listener itself lives until the event
    // loop runs again.
    tmrEscucha.stop();
    // Destroyed later: this may run inside one of its own callbacks.
    if (escucha_)
        QTimer::singleShot(0, this, [e = std::shared_ptr<EscuchaSwitch>(std::move(escucha_))] {});
    lblEscucha->setText(texto);
    cmdEscuchar->setEnabled(true);
}

// Shows the source now open, not the values being edited, which have no effect on it until they
// are saved.
void VentanaSwitch::TickEstado() {
    FuenteSwitch& f = dep_.fuente;
    const int n = f.SwitchElegido();
    bool cerrado = false;
    QString estado;
    // `cerrado` means something only after Leer succeeds, so a lost connection, no chosen switch
    // (0) and a failed read are sorted out first.
    if (!f.Conectado())
        estado = tr("no conectado");
    else if (n == 0 || !f.Leer(n, cerrado))
        estado = tr("sin switch");
    else
        estado = cerrado ? tr("pulsado") : tr("suelto");
    lblEstado->setText(tr("Switch en uso: %1").arg(estado));
}

} // namespace zvl
