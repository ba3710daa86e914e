#pragma once

#include "engine/switch_test.h"
#include "settings/profile_settings.h"
#include "settings/reach_settings.h"
#include "settings/settings_table.h"
#include "settings/switch_settings.h"
#include "ui/combo_profile_list.h"
#include "ui/switch_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace zvl {

class PerfilActual;
class Avisos;
class GestionUsuarios;
class ListaUsuarios;
class AvisoFaltaSonido;
class Motor;
class TablaUsuarios;
class VigiaMonitores;

struct DependenciasOpciones {
    // The current profile: its settings in use are read, and edited copies
    // handed back.
    PerfilActual& perfil;
    TablaUsuarios& tabla;
    ListaUsuarios& listaPrincipal;
    Motor& motor;
    GestionUsuarios& gestion;
    Avisos& avisos;
    // Asks whether to put the default values in; by default a message box.
    std::function<bool(QWidget* padre)> preguntarPorDefecto;
    // The main window's part of closing with "&Cerrar": reset the scan
    // state, apply the intervals, release the left button.
    std::function<void()> alCerrar;
    // A copy of the profile's settings as zvl.ini holds them, whose zvl.ini
    // settings the window edits and hands back through `guardarAjustes`
    // (the record's it takes from and hands back to `perfil`).
    AjustesPerfil ajustes = {};
    ServiciosSwitch switches = {};
    // The sounds, and what tells once in a run that one is missing; without
    // it a sound is chosen without trying it.
    AvisoFaltaSonido* sonido = nullptr;
    // Shows a notice over the window; by default an information box.
    std::function<void(QWidget* padre, const QString& texto)> informar = {};
    // Asks the question given before a profile and its pictures are deleted;
    // by default a message box whose default answer is "No".
    std::function<bool(QWidget* padre, const QString& pregunta)> preguntarEliminar = {};
    // Takes the settings back, stores them and writes zvl.ini: as "Otro
    // switch…" is accepted (the switch chosen must not wait for this window
    // to close) and as "&Cerrar" applies the rest. Without it "Otro switch…"
    // and the panel's size, sound and monitor are disabled.
    std::function<void(const AjustesPerfil&)> guardarAjustes = {};
    // The monitors connected, told again as they change: "Monitor a usar"
    // follows them while the window is open. None: the toolkit's screens
    // as the window opens.
    const VigiaMonitores* vigiaMonitores = nullptr;
};

// frmOpciones: edits the current profile's settings, tests the switch in use
// live and deletes other profiles. Most fields apply with "&Cerrar"; the
// switch and the port apply at once. The port and the choice of switch 1 or
// 2 are shown only for a serial switch; a key or a device is named instead.
class VentanaOpciones final : public QDialog {
    Q_OBJECT
  public:
    VentanaOpciones(DependenciasOpciones dependencias, QWidget* padre);
    ~VentanaOpciones() override;

    // True when the three number boxes hold values in range; tells the user
    // of each one that does not, leaving the focus on the last bad box.
    bool valores_bien();
    // The key filter of the number boxes: sets `codigo` to 0 to cancel it.
    void solo_numeros(QLineEdit* caja, int& codigo);

    void Cerrar();
    void PorDefecto();
    void Eliminar();
    void TickPrueba();
    void PuertoElegido();
    void SwitchElegido(int numero);
    void OtroSwitch();
    // A sound chosen in the list is heard at once.
    void SonidoElegido();

    QGroupBox* fraModo;
    QLabel* Label8;
    QComboBox* cboSwitchEstandar;
    QLabel* lblDispositivo;
    QLabel* lblTest1;
    QLabel* lblTest2;
    QRadioButton* optSwitch1;
    QRadioButton* optSwitch2;
    QPushButton* cmdOtroSwitch;
    // The key or device the profile reads, in place of the serial controls.
    QLabel* lblSwitchEnUso;
    QGroupBox* Frame4;
    QPushButton* cmdEliminar;
    QComboBox* cboUsuario;
    QGroupBox* Frame3;
    QLineEdit* txtPaso;
    QLineEdit* txtIntervaloDeBarrido;
    QLineEdit* txtIntervaloDeParpadeo;
    QGroupBox* Frame2;
    QCheckBox* chkIzquierda;
    QCheckBox* chkDerecha;
    QCheckBox* chkArriba;
    QCheckBox* chkAbajo;
    QCheckBox* chkClick;
    QCheckBox* chkDobleClick;
    QCheckBox* chkArrastrar;
    QCheckBox* chkDerecho;
    QGroupBox* fraPosicion;
    QComboBox* cboPosicion;
    // The monitor whose corners and centre the places above are: the
    // primary, or a number as the `Monitor` setting counts them.
    QLabel* lblMonitor;
    QComboBox* cboMonitor;
    QPushButton* cmdPorDefecto;
    QPushButton* cmdAceptar;
    // Point scanning, accelerated moves and item scanning, below the rest.
    QGroupBox* fraAlcance;
    QCheckBox* chkCruz;
    QCheckBox* chkCruzFina;
    QLineEdit* txtVelocidadCruz;
    QCheckBox* chkAceleracion;
    QLineEdit* txtTiempoReaccion;
    // Item scanning.
    QCheckBox* chkElementos;
    // The panel's size and the sound of the scan, below that.
    QGroupBox* fraVerOir;
    QComboBox* cboSonido;
    QLineEdit* txtTamanoPanel;
    QTimer tmrSwitch;

    ListaCombo& ListaOpciones() { return *listaOpciones_; }
    // From loading to unloading: the tray leaves the scan alone meanwhile.
    bool Abierta() const { return abierta_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

  private:
    struct CajaNumero {
        QLineEdit* caja;
        ReglaNumero regla;
    };
    // The eight check boxes with their flags, in the record's order.
    // The settings in use, changed by `cambio` and handed back.
    void CambiarEnUso(const std::function<void(AjustesPerfil&)>& cambio);
    std::array<std::pair<QCheckBox*, Booleano AjustesPerfil::*>, 8> Casillas() const;
    // The three number boxes with the rules of their settings.
    std::array<CajaNumero, 3> CajasNumero() const;
    void ConstruirControles();
    void ConstruirAlcance();
    void MostrarAlcance(const AjustesAlcance& alcance);
    void ConstruirVerOir();
    void MostrarVerOir(ModoSonido sonido, int lado);
    void ConstruirMonitor();
    // Lists the primary, the monitors connected now and `guardado`.
    void LlenarMonitores(int guardado);
    void MostrarMonitor(int monitor);
    // The list again after the monitors changed.
    void SeguirMonitores();
    // The copy of the settings with what the controls show.
    void TomarDeLosControles();
    ModoSonido SonidoDeLaLista() const;
    void AvisarSiFaltaSonido();
    // The current profile's name, without the record's padding.
    QString Perfil() const;
    void Cargar();
    void Descargar(int resultado);
    void MarcarDescargada();
    void MarcarPrueba(int numero, bool cerrado);
    void MostrarDispositivo();
    // Reads the profile's kind of switch and shows the controls that fit it.
    void MostrarFuente();
    QString TextoPrueba() const;

    DependenciasOpciones dep_;
    PerfilActual& perfil_;
    AjustesPerfil ajustes_;
    std::unique_ptr<ListaCombo> listaOpciones_;
    std::unique_ptr<PruebaSwitches> prueba_;
    TipoFuente tipoFuente_ = TipoFuente::Serie;
    bool descargada_ = false;
    bool abierta_ = false;
};

} // namespace zvl
