#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

namespace zvl {

class ColocadorVentanas;
class VentanaFlechas;

// The value of a profile's `Monitor` setting that means the primary monitor
// ("principal"); 1 to N name the monitors counted from the left, then from
// the top.
inline constexpr int kMonitorPrincipal = 0;

// The monitor the panel sits on: `numero` as the setting gives it, among
// `monitores` (the primary first); a number past the last means the
// primary.
QRect MonitorDelPanel(int numero, const std::vector<QRect>& monitores);
// The same among the screens the windows see.
QRect MonitorDelPanel(int numero);
// The panel's top-left for a place computed on a screen at the origin:
// the four corners and the centre (places 1 to 5) go onto `monitor`; the
// free place stays where it was left.
QPoint LugarEnMonitor(int posicionVentana, QPoint lugar, const QRect& monitor);

// Puts the arrow panel at the place the profile gave it each time it is
// shown, through the desktop's own placer, for desktops (sway) that place
// X windows by a rule of their own. The desktop may learn of the window a
// moment after it is shown: it is asked again a few times until it agrees.
class ColocacionPanel final : public QObject {
    Q_OBJECT
  public:
    explicit ColocacionPanel(ColocadorVentanas& colocador);
    ~ColocacionPanel() override;

    // One try; after the last, the panel stays where the desktop put it.
    void Intentar();
    int IntentosPendientes() const { return pendientes_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    ColocadorVentanas& colocador_;
    QPointer<VentanaFlechas> ventana_;
    QPoint lugar_;
    int pendientes_ = 0;
};

} // namespace zvl
