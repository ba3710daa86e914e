#pragma once

#include "settings/switch_settings.h"
#include "switches/switch_listener.h"
#include "ui/switch_edit.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace zvl {

class FuenteSwitch;

// What the program gives the switch settings window: the checks of its
// switch sources, whether this is a Wayland session, and a way to listen to
// every input for "Pulse el switch ahora" (none: the button is disabled).
struct ServiciosSwitch {
    ComprobacionesSwitch comprobaciones;
    bool sesionWayland = false;
    std::function<std::unique_ptr<EscuchaSwitch>()> escuchar;
};

struct DependenciasVentanaSwitch {
    // A copy of the profile's switch settings, which the window edits.
    AjustesFuente ajustes;
    QString perfil; // trimmed profile name, in the title
    // The engine's source: reopened on saving, read by the live test.
    FuenteSwitch& fuente;
    ServiciosSwitch servicios;
    // Takes the settings back to be stored, before the source reopens.
    std::function<void(const AjustesFuente&)> guardar = {};
    // Asks a yes/no question; by default a message box.
    std::function<bool(QWidget*, const QString&)> preguntar = {};
    // Tells of a value that cannot be saved; by default a message box.
    std::function<void(QWidget*, const QString&)> avisar = {};
};

// The profile's switch: serial, a key, or one input device with its code;
// the two timing filters; a listening step that fills in the first closure
// heard; and the live state of the switch in use.
class VentanaSwitch final : public QDialog {
    Q_OBJECT
  public:
    VentanaSwitch(DependenciasVentanaSwitch dependencias, QWidget* padre);

    // The settings as the controls show them.
    AjustesFuente Ajustes() const;
    // Checks, asks about a typing key, hands the settings back and reopens
    // the source; false when nothing was handed back.
    bool Guardar();
    void Escuchar();
    void Oido(const PulsacionOida& oida);
    void TickEstado();

    QComboBox* cboFuente;
    QLineEdit* txtTecla;
    QLabel* lblNotaTecla;
    QLineEdit* txtDispositivo;
    QLineEdit* txtCodigo;
    QLineEdit* txtAceptacion;
    QLineEdit* txtRepeticion;
    QPushButton* cmdEscuchar;
    QLabel* lblEscucha;
    QLabel* lblEstado;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QTimer tmrEstado;
    QTimer tmrEscucha;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Construir();
    void Mostrar(const AjustesFuente& a);
    void MostrarTipo();
    void AltoParaLaNota();
    void TerminarEscucha(const QString& texto);

    DependenciasVentanaSwitch dep_;
    QWidget* contenido_ = nullptr;
    std::unique_ptr<EscuchaSwitch> escucha_;
    int segundos_ = 0;
};

} // namespace zvl
