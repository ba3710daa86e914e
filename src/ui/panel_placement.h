#pragma once

#include <QEvent>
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
// Whether a profile's place for the panel is one of a monitor's corners or
// its centre (places 1 to 5) rather than the free place.
bool LugarDeMonitor(int posicionVentana);
// The top-left that keeps a window's frame `marco` wholly on a monitor: where
// it is when one monitor holds it all, else moved the least onto the monitor
// it overlaps most (the nearest, when it overlaps none); a frame larger than
// the monitor keeps its top-left corner on it. Unchanged with no monitors.
QPoint DentroDeUnMonitor(const QRect& marco, const std::vector<QRect>& monitores);
// The areas of the screens the windows see, the primary first.
std::vector<QRect> AreasDeLosMonitores();

// Sent to the arrow panel after the program placed it again while it may
// be shown (the monitors changed): the desktop's placer is asked again, as
// after a show, and at every try, since the desktop may answer the
// toolkit's own move later by its own rule.
class EventoPanelRecolocado final : public QEvent {
  public:
    EventoPanelRecolocado() : QEvent(Tipo()) {}
    static QEvent::Type Tipo();
};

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
    // From now on, the tries for the place `ventana` is at; with `todos`
    // every one of them, even after the desktop agreed.
    void Empezar(VentanaFlechas* ventana, bool todos);

    ColocadorVentanas& colocador_;
    QPointer<VentanaFlechas> ventana_;
    QPoint lugar_;
    int pendientes_ = 0;
    // The panel was moved while shown: the desktop may still act on the
    // move the toolkit asked for, by its own rule, after agreeing to ours.
    bool todos_ = false;
};

} // namespace zvl
