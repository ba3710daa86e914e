#pragma once

#include <QObject>
#include <QPointer>

namespace zvl {

class CapaEncima;
class VentanaFlechas;

// Keeps a copy of the arrow panel on a layer the desktop keeps above every
// window, for desktops (sway) that draw a full-screen window over the panel.
// Follows the panel's pictures, place and visibility from the program's own
// events; the copy lets the pointer through to the panel below it.
class EspejoPanel final : public QObject {
    Q_OBJECT
  public:
    explicit EspejoPanel(CapaEncima& capa);
    ~EspejoPanel() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Programar(VentanaFlechas* ventana);
    void Copiar();

    CapaEncima& capa_;
    QPointer<VentanaFlechas> ventana_;
    bool programado_ = false;
    bool copiando_ = false;
};

} // namespace zvl
