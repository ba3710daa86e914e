#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <array>
#include <memory>

namespace zvl {

// frmFlechas: the small black window the user watches while scanning. It
// shows the picture of the current scan position, the drag indicator over
// it, and the "Menú" label that leads back to the main window.
class VentanaFlechas final : public QWidget {
    Q_OBJECT
  public:
    // The eight scan pictures and the drag indicator, by file.
    struct Imagenes {
        std::array<QImage, 8> lstImagenes; // entry N-1 is scan position N
        QImage arrastre;
        // "Place the pointer" (scan position 9), from imagen10.bmp, and
        // "choose a control" (10), from imagen11.bmp; null when neither the
        // folder nor the template has it.
        QImage cruz;
        QImage elementos;
    };
    // Loads imagen1.bmp .. imagen9.bmp from `carpeta`; on failure names the
    // file that could not be read in `error`. imagen10.bmp and imagen11.bmp
    // come from `carpeta` or else from the template folder beside it.
    // Scales every picture by the factor that makes the first one `lado`
    // pixels wide, smoothly, so that they keep their sizes relative to each
    // other; the panel's size and place follow from the pictures.
    // At a density above one the pictures are resampled to as many device
    // pixels and drawn at the same size in pixels.
    static void EscalarImagenes(Imagenes& imagenes, int lado);
    // The largest side (at most the pictures' own) at which pictures of
    // `imagen`'s size and the label under them fit in `maximo` pixels.
    static int LadoQueCabe(QSize maximo, QSizeF imagen, double ppp);
    static bool CargarImagenes(const QString& carpeta, Imagenes& imagenes, QString& error);

    explicit VentanaFlechas(Imagenes imagenes);

    // Shows picture `luz` (1..8, 9 from imagen10.bmp, 10 from imagen11.bmp);
    // other values leave the picture as it is.
    void MostrarLuz(int luz);
    void OcultarArrastre();
    // Tells assistive technology, through the picture's name, that the
    // active window has no control to choose.
    void AvisarSinControles();
    // Tells assistive technology, through the picture's name, the name of
    // the control (or group) the item scan's list has highlighted.
    void AnunciarElemento(const QString& nombre);
    bool ArrastreVisible() const;
    void PonerArrastreVisible(bool visible);

    // The panel's size in twips as the placement uses it.
    double AnchoTwips() const { return anchoTwips_; }
    double AltoTwips() const { return altoTwips_; }
    // Moves the panel's outer top-left corner to a position in twips.
    void MoverATwips(double left, double top);
    double PuntosPorPulgada() const;

    QLabel* lblMenu() const { return lblMenu_; }
    QLabel* imgImagen() const { return imgImagen_; }
    QLabel* imgArrastrar() const { return imgArrastrar_; }

  signals:
    // The "Menú" label was clicked, or the window manager closed the panel:
    // either way the main window comes back.
    void menuPulsado();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    Imagenes imagenes_;
    QLabel* imgImagen_;
    QLabel* imgArrastrar_;
    QLabel* lblMenu_;
    double anchoTwips_ = 0;
    double altoTwips_ = 0;
};

} // namespace zvl
