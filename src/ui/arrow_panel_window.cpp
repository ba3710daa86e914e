#include "ui/arrow_panel_window.h"

#include "platform/program_folder.h"
#include "settings/reach_settings.h"
#include "ui/accessibility.h"
#include "ui/action_names.h"
#include "ui/compact_picture.h"
#include "ui/twips.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace zvl {

namespace {
// Where the label sits, in twips: 30 below the picture, 375 high, from 20 to
// 5 short of the picture's right edge. The panel's outer size adds the frame
// of a fixed single border and a title bar: 95 wide and 770 high.
constexpr double kExtraAncho = 95;
constexpr double kExtraAlto = 770;
constexpr double kHuecoLabel = 30;
constexpr double kAltoLabel = 375;
constexpr double kLeftLabel = 20;
constexpr double kMargenDerechoLabel = 5;

// Read by Qt's own BMP reader alone: asked for a named format, QPixmap::load
// still loads every image plugin (JPEG, GIF, ICO...) to ask each whether it
// reads the file, and they stay in memory for good.
bool CargarBmp(const QString& ruta, QImage& destino) {
    QImageReader lector(ruta, "bmp");
    lector.setAutoDetectImageFormat(false);
    destino = lector.read();
    return !destino.isNull();
}
} // namespace

bool VentanaFlechas::CargarImagenes(const QString& carpeta, Imagenes& imagenes, QString& error) {
    auto cargar = [&](int n, QImage& destino) {
        const QString ruta = QDir(carpeta).filePath(QStringLiteral("imagen%1.bmp").arg(n));
        if (CargarBmp(ruta, destino))
            return true;
        error = VentanaFlechas::tr("No se puede cargar la imagen %1.")
                    .arg(QDir::toNativeSeparators(ruta));
        return false;
    };
    for (int n = 1; n <= 8; ++n)
        if (!cargar(n, imagenes.lstImagenes[static_cast<size_t>(n - 1)]))
            return false;
    if (!cargar(9, imagenes.arrastre))
        return false;
    // Profiles made before "place the pointer" and "choose a control"
    // existed have no pictures for them: the template's stand in.
    auto cargarNueva = [&](int n, QImage& destino) {
        const QString archivo = QStringLiteral("imagen%1.bmp").arg(n);
        if (!CargarBmp(QDir(carpeta).filePath(archivo), destino))
            CargarBmp(QDir(QDir(carpeta).filePath(QStringLiteral("..")))
                          .filePath(QStringLiteral("%1/%2").arg(QLatin1String(kCarpetaPlantilla),
                                                                archivo)),
                      destino);
    };
    cargarNueva(kImagenCruz, imagenes.cruz);
    cargarNueva(kImagenElementos, imagenes.elementos);
    return true;
}

void VentanaFlechas::EscalarImagenes(Imagenes& imagenes, int lado) {
    const double ancho = imagenes.lstImagenes[0].deviceIndependentSize().width();
    if (ancho <= 0 || lado <= 0 || ancho == lado)
        return;
    const double factor = lado / ancho;
    // Resampled at the screen's density: at twice the density a picture is
    // drawn from twice its pixels, not enlarged again by the painter.
    const qreal densidad = qApp->devicePixelRatio();
    auto escalar = [factor, densidad](QImage& imagen) {
        if (imagen.isNull())
            return;
        const QSizeF nuevo = imagen.deviceIndependentSize() * factor;
        imagen = imagen.scaled(qRound(qRound(nuevo.width()) * densidad),
                               qRound(qRound(nuevo.height()) * densidad), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
        imagen.setDevicePixelRatio(densidad);
    };
    for (QImage& imagen : imagenes.lstImagenes)
        escalar(imagen);
    escalar(imagenes.arrastre);
    escalar(imagenes.cruz);
    escalar(imagenes.elementos);
}

int VentanaFlechas::LadoQueCabe(QSize maximo, QSizeF imagen, double ppp) {
    const int bajoLaImagen = TwipsAPixelesEnteros(kHuecoLabel + kAltoLabel, ppp) + 1;
    if (imagen.isEmpty() || maximo.isEmpty())
        return qRound(imagen.width());
    // The height's limit times the pictures' width over their height, in
    // that order: a whole number stays whole.
    const double porAlto = (maximo.height() - bajoLaImagen) * imagen.width() / imagen.height();
    const double lado = std::min({imagen.width(), static_cast<double>(maximo.width()), porAlto});
    return std::max(1, static_cast<int>(lado));
}

VentanaFlechas::VentanaFlechas(Imagenes imagenes)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      imagenes_(std::move(imagenes)) {
    setWindowTitle(QStringLiteral(" "));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::black);
    setPalette(fondo);
    setAutoFillBackground(true);

    // Drawing order, bottom to top: picture, label, indicator.
    imgImagen_ = new QLabel(this);
    lblMenu_ = new QLabel(VentanaFlechas::tr("Menú"), this);
    imgArrastrar_ = new QLabel(this);
    imgImagen_->setObjectName("imgImagen");
    lblMenu_->setObjectName("lblMenu");
    imgArrastrar_->setObjectName("imgArrastrar");
    setAccessibleName(tr("Panel de flechas"));
    imgImagen_->setAccessibleDescription(tr("La acción que se realiza al cerrar el pulsador"));
    lblMenu_->setAccessibleDescription(tr("Vuelve a la ventana principal"));
    imgArrastrar_->setAccessibleName(tr("Arrastre en curso"));

    QFont letra(QStringLiteral("Times New Roman"), 12);
    letra.setBold(true);
    lblMenu_->setFont(letra);
    lblMenu_->setAlignment(Qt::AlignCenter);
    lblMenu_->setAutoFillBackground(true);
    QPalette menu = lblMenu_->palette();
    menu.setColor(QPalette::Window, QColor(0, 0, 192));
    menu.setColor(QPalette::WindowText, Qt::white);
    lblMenu_->setPalette(menu);
    lblMenu_->setCursor(Qt::PointingHandCursor);
    lblMenu_->installEventFilter(this);

    const double ppp = PuntosPorPulgada();
    // A side too large for the screen (512 at twice the density) is shown
    // smaller: the whole panel, its label and its frame, stays on screen.
    const int lado = LadoQueCabe(TamanoMaximoCliente(*this),
                                 imagenes_.lstImagenes[0].deviceIndependentSize(), ppp);
    if (lado < imagenes_.lstImagenes[0].deviceIndependentSize().width())
        EscalarImagenes(imagenes_, lado);
    for (QImage& imagen : imagenes_.lstImagenes)
        imagen = ImagenCompacta(imagen);
    imagenes_.cruz = ImagenCompacta(imagenes_.cruz);
    imagenes_.elementos = ImagenCompacta(imagenes_.elementos);
    const QImage& primera = imagenes_.lstImagenes[0];
    const QSize tamanoPrimera = primera.deviceIndependentSize().toSize();
    imgImagen_->setPixmap(QPixmap::fromImage(primera));
    imgImagen_->move(0, 0);
    imgImagen_->resize(tamanoPrimera);
    const double anchoImagen = PixelesATwips(tamanoPrimera.width(), ppp);
    const double altoImagen = PixelesATwips(tamanoPrimera.height(), ppp);
    anchoTwips_ = anchoImagen + kExtraAncho;
    altoTwips_ = altoImagen + kExtraAlto;

    const int topLabel = TwipsAPixelesEnteros(altoImagen + kHuecoLabel, ppp);
    const int leftLabel = TwipsAPixelesEnteros(kLeftLabel, ppp);
    const int derechaLabel = TwipsAPixelesEnteros(anchoImagen - kMargenDerechoLabel, ppp);
    const int altoLabel = TwipsAPixelesEnteros(kAltoLabel, ppp);
    lblMenu_->setGeometry(leftLabel, topLabel, derechaLabel - leftLabel, altoLabel);
    setFixedSize(tamanoPrimera.width(), topLabel + altoLabel);

    imgArrastrar_->hide();
    imgArrastrar_->setPixmap(QPixmap::fromImage(imagenes_.arrastre));
    imgArrastrar_->resize(imagenes_.arrastre.deviceIndependentSize().toSize());
    imgArrastrar_->move(0, 0);
}

double VentanaFlechas::PuntosPorPulgada() const {
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->logicalDotsPerInch() : 96.0;
}

void VentanaFlechas::MostrarLuz(int luz) {
    if (luz < 1 || luz > kPosicionElementos)
        return;
    const QImage& imagen = luz == kPosicionCruz ? imagenes_.cruz
                           : luz == kPosicionElementos
                               ? imagenes_.elementos
                               : imagenes_.lstImagenes[static_cast<size_t>(luz - 1)];
    if (imagen.isNull())
        return;
    // Only the picture shown is held at the screen's depth. It keeps its
    // corner and takes its own size; the window does not follow.
    imgImagen_->setPixmap(QPixmap::fromImage(imagen));
    imgImagen_->resize(imagen.deviceIndependentSize().toSize());
    AnunciarNombre(imgImagen_, NombreDeAccion(luz));
    // Painted on the loop's next pass: a switch poll due at the same moment
    // as the scan tick then runs before the painting, not after it.
}

void VentanaFlechas::AvisarSinControles() {
    AnunciarNombre(imgImagen_, tr("No hay controles que elegir en esta ventana"));
}

void VentanaFlechas::AnunciarElemento(const QString& nombre) {
    AnunciarNombre(imgImagen_, nombre);
}

void VentanaFlechas::OcultarArrastre() {
    imgArrastrar_->hide();
}

bool VentanaFlechas::ArrastreVisible() const {
    return imgArrastrar_->isVisibleTo(this);
}

void VentanaFlechas::PonerArrastreVisible(bool visible) {
    imgArrastrar_->setVisible(visible);
}

void VentanaFlechas::MoverATwips(double left, double top) {
    const double ppp = PuntosPorPulgada();
    move(TwipsAPixelesEnteros(left, ppp), TwipsAPixelesEnteros(top, ppp));
}

bool VentanaFlechas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lblMenu_ && evento->type() == QEvent::MouseButtonRelease) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::LeftButton &&
            lblMenu_->rect().contains(raton->position().toPoint())) {
            emit menuPulsado();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void VentanaFlechas::closeEvent(QCloseEvent* evento) {
    // Some window managers keep a close button however the panel asks, and
    // a pager can close any window. A panel merely hidden would leave the
    // switch doing nothing and only the tray icon to get back.
    evento->ignore();
    emit menuPulsado();
}

} // namespace zvl
