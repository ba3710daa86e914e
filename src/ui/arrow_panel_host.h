#pragma once

#include "engine/arrow_panel.h"
#include "ui/arrow_panel_window.h"
#include "ui/free_place.h"
#include "ui/item_list_window.h"
#include "ui/monitor_watch.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zvl {

class PerfilActual;
class Avisos;
class TablaUsuarios;

// Owns the arrow panel's lifetime: the panel is loaded on first reference
// (reading the current profile's pictures afresh) and unloaded when the user
// goes back to the main window, storing its position into the profile.
class AnfitrionPanel final : public QObject, public PanelFlechas {
    Q_OBJECT
  public:
    // `ajustarLuz` runs the engine's skip pass as the panel loads and gives
    // the position to show; `carpetaImagenes` gives the picture folder of
    // the current profile;
    // `lado`, the side its pictures are shown at (the default side shows
    // them as they are); `monitor`, the monitor it sits on, as the
    // profile's `Monitor` setting gives it (none: the primary).
    AnfitrionPanel(PerfilActual& perfil, TablaUsuarios& tabla, std::function<int()> ajustarLuz,
                   std::function<QString()> carpetaImagenes, Avisos& avisos,
                   std::function<int()> lado = {}, std::function<int()> monitor = {});
    ~AnfitrionPanel() override;

    bool Cargado() const override { return ventana_ != nullptr; }
    void MostrarLuz(int luz) override;
    void OcultarArrastre() override;
    bool ArrastreVisible() const override;
    void PonerArrastreVisible(bool visible) override;
    void AvisarSinControles() override;
    void MostrarLista(const ListaElementos& lista) override;
    void OcultarLista() override;

    // Loads the panel if it is not loaded; false (after telling the user)
    // when a picture cannot be read.
    bool Cargar();
    // Shows the loaded panel above all other windows.
    void Mostrar();
    void Descargar();
    // Unloads the panel when its pictures were scaled to another side than
    // the profile's now, so that the next reference loads them afresh.
    void DescargarSiCambioElLado();
    // After the desktop's monitors changed: a corner or the centre goes to
    // the same place of the profile's monitor (the primary while that one
    // is missing), the free place stays where it is, or goes back to where
    // the person chose; either way the whole panel on a monitor. Called on
    // each change.
    void Recolocar();
    // Places the panel again after each change `vigia` tells of.
    void SeguirMonitores(const VigiaMonitores& vigia);
    VentanaFlechas* Ventana() const { return ventana_.get(); }

  signals:
    // The "Menú" label was clicked.
    void menuPulsado();

  private:
    // The panel at the profile's place on its monitor.
    void Colocar();
    // At the free place: the whole panel on a monitor, at the place the
    // person chose where one holds it (`libre_`).
    void AjustarLugarLibre();

    struct BorrarDespues {
        void operator()(QObject* o) const { o->deleteLater(); }
    };

    PerfilActual& perfil_;
    TablaUsuarios& tabla_;
    std::function<int()> ajustarLuz_;
    std::function<QString()> carpetaImagenes_;
    std::function<int()> lado_;
    std::function<int()> monitor_;
    int ladoCargado_ = 0;
    LugarLibre libre_;
    Avisos& avisos_;
    std::unique_ptr<VentanaFlechas, BorrarDespues> ventana_;
    // The item scan's names beside the panel; made when first shown.
    std::unique_ptr<VentanaListaElementos> lista_;
};

} // namespace zvl
