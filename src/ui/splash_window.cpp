/*
 * Builds and runs the opening window: it draws the logo, places the labels, shifts their stored
 * texts back and tells the rest of the program, by the signal continuar, when to go on. The
 * constructor creates the widgets before Cargar fills them, and fits and centres the window last.
 * Keys, clicks on the window and the button meet in Continuar, which emits the signal once, while
 * F10 hands its message to mensaje_ and leaves the window open.
 */
#include "ui/splash_window.h"

#include "ui/app_icon.h"
#include "ui/message_boxes.h"
#include "ui/text_shift.h"
#include "ui/twips.h"
#include "ui/window_layout.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace zvl {

namespace {

constexpr int kVersionMayor = 3;
constexpr int kVersionMenor = 0;

// The labels' texts are kept shifted down by the label offset, the F10
// message by its own offset; the load shifts them back.
constexpr std::int16_t kDesplazamientoEtiquetas = 7;
// The two offsets have opposite signs, so a text must be shifted back with the constant of its own
// group.
constexpr std::int16_t kDesplazamientoF10 = -5;

// A changed text has to be stored again under its group's offset, and its entry in kTextosInicio
// changed with it, since the translation is looked up by the source text.
const char kLi[] = "\x27";
const char kCo[] = "\x53\x5e\x6f\x68\x65\x5a\x67\x6d\x5e";
const char kVe[] = "\x4f\x5e\x6b\x6c\x62\xec\x67\x19";
const char kCp[] = "\x49\x6b\x68\x72\x5e\x5c\x6d\x68\x19\x53\x4f\x45";
const char kCm[] = "\x46\x68\x6e\x6c\x5e\x19\x5c\x68\x67\x19\x6e\x67\x19\x6c\x68\x65\x68\x19\x69"
                   "\x6e\x65\x6c\x5a\x5d\x68\x6b";
const char kLi1[] = "\x4c\x62\x19\x5e\x6c\x6d\x5e\x19\x69\x6b\x68\x60\x6b\x5a\x66\x5a\x19\x65\x5e"
                    "\x19\x6b\x5e\x6c\x6e\x65\x6d\x5a\x19\xf3\x6d\x62\x65\x19\x69\x6e\x5e\x5d\x5e"
                    "\x19\x5e\x67\x6f\x62\x5a\x6b\x19\x6e\x67\x5a\x19\x5c\x68\x67\x6d\x6b\x62\x5b"
                    "\x6e\x5c\x62\xec\x67";
const char kLi2[] = "\x6f\x68\x65\x6e\x67\x6d\x5a\x6b\x62\x5a\x19\x5a\x19\x65\x5a\x19\x6c\x62\x60"
                    "\x6e\x62\x5e\x67\x6d\x5e\x19\x5d\x62\x6b\x5e\x5c\x5c\x62\xec\x67\x19\x69\x68"
                    "\x6c\x6d\x5a\x65\x33";
const char kLi3[] = "\x65\x5a\x19\x5d\x5e\x19\x6a\x6e\x62\x5e\x67\x19\x65\x5e\x19\x5e\x67\x6d\x6b"
                    "\x5e\x60\xec\x19\x5e\x6c\x6d\x5e\x19\x69\x6b\x68\x60\x6b\x5a\x66\x5a\x27";
const char kLi4[] = "\x3d\x5e\x19\x5e\x6c\x6d\x5a\x19\x66\x5a\x67\x5e\x6b\x5a\x19\x69\x5e\x6b\x66"
                    "\x62\x6d\x62\x6b\xda\x19\x6a\x6e\x5e\x19\x5c\x68\x67\x6d\x62\x67\xf3\x5e\x19"
                    "\x5e\x65\x19\x5d\x5e\x6c\x5a\x6b\x6b\x68\x65\x65\x68";
const char kLi5[] = "\x72\x19\x69\x5e\x6b\x5f\x5e\x5c\x5c\x62\x68\x67\x5a\x66\x62\x5e\x67\x6d\x68"
                    "\x19\x5d\x5e\x19\x69\x6b\x68\x60\x6b\x5a\x66\x5a\x6c\x19\x5d\x5e\x19\x5e\x6c"
                    "\x6d\x5e\x19\x6d\x62\x69\x68\x27";
const char kF10[] = "\x5f\x5b\x51\x25\x38\x33\x35\x3f\x25\x6a\x71\x25\x72\x74\x7a\x78\x6a\x25\x69"
                    "\x6a\x25\x79\x74\x69\x74\x25\x6a\x71\x25\x6a\x78\x68\x77\x6e\x79\x74\x77\x6e"
                    "\x74\x25\x68\x74\x73\x25\x7a\x73\x25\x78\x74\x71\x74\x25\x75\x7a\x71\x78\x66"
                    "\x69\x74\x77\x33";

// Shifted back, then translated.
QString Traducido(const QString& texto) {
    // The lookup happens at run time; a text with no translation comes back as it went in. The
    // temporary bytes live until tr returns.
    return VentanaInicio::tr(texto.toUtf8().constData());
}

QString Etiqueta(const char* guardado) {
    // QByteArray reads up to the terminating zero, so a stored text cannot hold a zero byte.
    return Traducido(DesplazarTexto(QByteArray(guardado), kDesplazamientoEtiquetas));
}

// The logo: the four move arrows around the program's pointer. Drawn at
// the screen's density (`densidad` device pixels to a pixel), so that at
// twice the density it is as sharp as the text and the pointer stays in the
// middle of the arrows: every length here is in pixels, never in device
// pixels.
QPixmap DibujarLogo(QSize tamano, qreal densidad) {
    // A 200 x 100 logo at density 2 gets 400 x 200 device pixels. The ratio is set before the
    // painter opens, so the drawing below still measures 200 x 100.
    QPixmap logo(tamano * densidad);
    logo.setDevicePixelRatio(densidad);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The arrows are laid out in a square of 140 units centred on the origin and scaled to the
    // shorter side: 280 pixels give a scale of 2. The tips reach 66 units, which leaves room for
    // the outline within the 70 to the edge.
    const qreal lado = std::min(tamano.width(), tamano.height());
    const QPointF centro(tamano.width() / 2.0, tamano.height() / 2.0);
    p.translate(centro);
    p.scale(lado / 140.0, lado / 140.0);
    p.setPen(QPen(QColor(0, 0, 128), 3));
    p.setBrush(QColor(255, 200, 0));
    // One upward arrow is drawn four times, with a quarter turn about the centre after each.
    for (int i = 0; i < 4; ++i) {
        QPainterPath flecha;
        flecha.moveTo(0, -66);
        flecha.lineTo(18, -46);
        flecha.lineTo(7, -46);
        flecha.lineTo(7, -30);
        flecha.lineTo(-7, -30);
        flecha.lineTo(-7, -46);
        flecha.lineTo(-18, -46);
        flecha.closeSubpath();
        p.drawPath(flecha);
        p.rotate(90);
    }
    // Without this the icon would be moved and scaled by the arrows' transform as well; from here
    // on the centre is added by hand.
    p.resetTransform();
    // In the arrows' units this is 58.8, or 29.4 to either side of the centre, just short of the
    // 30 where their tails begin.
    const int ladoIcono = int(lado * 0.42);
    const QPixmap icono = IconoPrograma().pixmap(QSize(ladoIcono, ladoIcono), densidad);
    // An icon may give a smaller pixmap than was asked for, so the centring uses the size
    // received.
    const QSizeF tamanoIcono = icono.deviceIndependentSize();
    p.drawPixmap(QRectF(centro - QPointF(tamanoIcono.width() / 2.0, tamanoIcono.height() / 2.0),
                        tamanoIcono),
                 icono, QRectF(icono.rect()));
    return logo;
}

void MensajeConCaja(QWidget* padre, const QString& texto) {
    QMessageBox caja(QMessageBox::Warning, QStringLiteral("ZVL"), texto, QMessageBox::NoButton,
                     padre);
    caja.addButton(VentanaInicio::tr("Aceptar"), QMessageBox::AcceptRole);
    // Blocks until the user closes the box.
    caja.exec();
}

} // namespace

VentanaInicio::VentanaInicio(std::function<void(QWidget*, const QString&)> mensaje)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), mensaje_(std::move(mensaje)) {
    // Calling an empty std::function throws, so the default must be in place before F10 can be
    // pressed.
    if (!mensaje_)
        mensaje_ = MensajeConCaja;
    setWindowTitle(QStringLiteral("ZVL 3.0"));
    setWindowIcon(IconoPrograma());
    setFixedSize(RectTwips(0, 0, 7305, 5070).size());
    setFocusPolicy(Qt::StrongFocus);

    auto* frame1 = new QWidget(this);
    frame1->setGeometry(RectTwips(120, 0, 7080, 5010));
    // Labels over the logo: the logo first, so that it lies underneath.
    Lo = new QLabel(frame1);
    Lo->setGeometry(RectTwips(-120, 120, 3855, 2145));
    Lo->setScaledContents(true);
    // The label needs its geometry first, since its size decides the size of the drawing.
    Lo->setPixmap(DibujarLogo(Lo->size(), devicePixelRatioF()));

    // Places are in twips and relative to frame1, not to the window.
    auto etiqueta = [&](double left, double top, double ancho, double alto, Qt::Alignment al,
                        const QFont& fuente) {
        auto* l = new QLabel(frame1);
        l->setGeometry(RectTwips(left, top, ancho, alto));
        l->setAlignment(al | Qt::AlignVCenter);
        l->setFont(fuente);
        return l;
    };
    const auto derecha = Qt::AlignRight;
    const auto centro = Qt::AlignHCenter;
    lblLi = etiqueta(120, 240, 6855, 255, derecha, Fuente("Arial", 8.25, false));
    lblCo = etiqueta(3480, 600, 3540, 480, derecha, Fuente("Times New Roman", 21.75, true));
    lblVe = etiqueta(5640, 1320, 1275, 285, derecha, Fuente("Arial", 12, true));
    lblCp = etiqueta(5280, 1800, 1695, 255, derecha, Fuente("Arial", 8.25, true));
    lblCm = etiqueta(5400, 2040, 1575, 255, derecha, Fuente("Arial", 8.25, true));
    const QFont contribucion = Fuente("Arial", 9.75, true);
    lblLi1 = etiqueta(120, 2880, 6855, 255, centro, contribucion);
    lblLi2 = etiqueta(120, 3120, 6855, 255, centro, contribucion);
    lblLi3 = etiqueta(120, 3480, 6855, 255, centro, contribucion);
    lblLi4 = etiqueta(120, 3840, 6855, 255, centro, contribucion);
    lblLi5 = etiqueta(120, 4080, 6855, 255, centro, contribucion);

    cmdContinuar = new QPushButton(VentanaInicio::tr("&Continuar"), frame1);
    cmdContinuar->setGeometry(RectTwips(2520, 4440, 2055, 375));
    cmdContinuar->setFont(Fuente("Arial", 8.25, true));
    // Keys go to the window itself, which sees them all.
    cmdContinuar->setFocusPolicy(Qt::NoFocus);
    connect(cmdContinuar, &QPushButton::clicked, this, &VentanaInicio::Continuar);

    // Cargar needs the labels above to exist, and some change size there. Centring follows fitting
    // because fitting may change the window's size.
    Cargar();
    CaberEnPantalla(*this);
    CentrarEnPantalla(*this);
}

void VentanaInicio::Cargar() {
    // Starting from the current palette changes only these two roles. Text is set to black along
    // with the white ground, so that a dark desktop theme does not leave it light on white.
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    blanco.setColor(QPalette::WindowText, Qt::black);
    setPalette(blanco);
    setAutoFillBackground(true);
    lblLi->setText(Etiqueta(kLi));
    lblCo->setText(Etiqueta(kCo));
    // The number is joined on after translation, so a new version needs no new translated text.
    lblVe->setText(Etiqueta(kVe) + QString::number(kVersionMayor) + QLatin1Char('.') +
                   QString::number(kVersionMenor));
    lblCp->setText(Etiqueta(kCp));
    lblCm->setText(Etiqueta(kCm));
    lblLi1->setText(Etiqueta(kLi1));
    lblLi2->setText(Etiqueta(kLi2));
    lblLi3->setText(Etiqueta(kLi3));
    lblLi4->setText(Etiqueta(kLi4));
    lblLi5->setText(Etiqueta(kLi5));
    // The labels that size themselves grow to the left from their right edge.
    for (QLabel* l : {lblCo, lblVe, lblCp, lblCm}) {
        // Read before adjustSize changes it. QRect's right() is left + width - 1, hence the + 1
        // below: a label with its right edge at 149 that becomes 80 wide moves to 149 - 80 + 1 =
        // 70 and still ends at 149.
        const int derecha = l->geometry().right();
        l->adjustSize();
        l->move(derecha - l->width() + 1, l->y());
    }
}

QString VentanaInicio::MensajeF10() const {
    return Traducido(DesplazarTexto(QByteArray(kF10), kDesplazamientoF10));
}

void VentanaInicio::Continuar() {
    if (continuado_)
        return;
    // Set before emitting, so a second key or click, even one handled during the signal, does
    // nothing. It is not reset: a window continues once in its life.
    continuado_ = true;
    emit continuar();
}

// F10 is handled first and returns, so it does not continue. Tab is ruled out by its key code
// because it does carry a character. Whatever is left goes to the base class.
void VentanaInicio::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F10) {
        mensaje_(this, MensajeF10());
        return;
    }
    // Character keys only (Enter and Esc included); arrows, modifiers and
    // function keys carry no character.
    if (!evento->text().isEmpty() && evento->key() != Qt::Key_Tab &&
        evento->key() != Qt::Key_Backtab) {
        Continuar();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// Any mouse button counts. Clicks on the labels and the logo arrive here too, since plain labels
// pass mouse events up to their parents; the button takes its own and reaches Continuar by its
// signal.
void VentanaInicio::mouseReleaseEvent(QMouseEvent* evento) {
    Q_UNUSED(evento);
    Continuar();
}

} // namespace zvl
