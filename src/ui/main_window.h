#pragma once

#include "profiles/extra_settings.h"
#include "profiles/profile_files.h"
#include "profiles/profile_management.h"
#include "shell/tray_icon.h"
#include "ui/arrow_panel_host.h"
#include "ui/combo_profile_list.h"
#include "ui/focus_return.h"
#include "ui/message_boxes.h"
#include "ui/sound_notice.h"
#include "ui/switch_window.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

namespace zvl {

class PerfilActual;
class AjustesExtra;
class VentanaOpciones;
class Motor;
class TablaUsuarios;

// What the main window works with; tests replace the outside parts.
struct DependenciasPrincipal {
    // The current profile and its settings in use.
    PerfilActual& perfil;
    TablaUsuarios& tabla;
    Motor& motor;
    // The settings of zvl.ini, read at start, and what went wrong reading
    // them (shown once the window has loaded).
    AjustesExtra& extras;
    QString errorExtras;
    QString carpeta; // the program folder
    // Opens the help page; by default in the desktop's viewer. False when
    // nothing could show it (no browser installed).
    std::function<bool(const QString& ruta)> abrirAyuda = {};
    // Asks "¿Desea salir del programa?"; by default a message box.
    std::function<bool(QWidget* padre)> preguntarSalida = {};
    // Asks for a new profile's name; by default an input box.
    std::function<QString(QWidget* padre)> pedirNombre = {};
    // Asks whether to put the default options in; by default a message box.
    std::function<bool(QWidget* padre)> preguntarPorDefecto = {};
    // Asks the question given before a profile and its pictures are deleted;
    // by default a message box whose default answer is "No".
    std::function<bool(QWidget* padre, const QString& pregunta)> preguntarEliminar = {};
    // Called with the options window while it is open (tests drive it).
    std::function<void(class VentanaOpciones&)> conOpcionesAbiertas = {};
    // Where errors go; by default message boxes over this window.
    Avisos* avisos = nullptr;
    // The switch sources' checks and listener, for the switch settings.
    ServiciosSwitch switches = {};
    // The sounds that follow the scan, which the options window tries and
    // whose missing services it tells of; none in a program without sound.
    Sonidos* sonidos = nullptr;
    // Tells of the desktop's monitors changing; none: the panel stays put.
    const VigiaMonitores* vigiaMonitores = nullptr;
    // Shows the options window's notices; by default an information box.
    std::function<void(QWidget* padre, const QString& texto)> informar = {};
};

// frmZVS: the control panel shown whenever scanning is stopped. It starts and
// stops the engine, and its exit question ends the program.
class VentanaPrincipal final : public QDialog {
    Q_OBJECT
  public:
    explicit VentanaPrincipal(DependenciasPrincipal dependencias);
    ~VentanaPrincipal() override;

    // Installs the tray icon and reads the profile files; whatever went
    // wrong reading them is shown in one box.
    void Cargar();
    // What the confirmed exit saves, for a session that ends without it (a
    // signal, a lost display): no box, the reasons returned. Nothing before
    // Cargar() or after the confirmed exit has saved.
    QStringList GuardarAlTerminar();

    void SeleccionarPerfil();
    void IniciarBarrido();
    void AbrirOpciones();
    void AbrirAyuda();
    void PreguntarSalida();
    // The main window's part of closing the options window; the panel's
    // place and monitor as they were when it opened.
    void AlCerrarOpciones(int posicionAntes, int monitorAntes);
    // Back from the panel's "Menú" label.
    void VolverDelPanel();
    // Back from a click on the tray icon.
    void VolverDesdeBandeja();
    // The picture folder of the profile selected in the list.
    QString CarpetaImagenes() const;
    // The monitor the panel sits on: the profile's `Monitor` setting.
    int MonitorDelPanelDelPerfil() const;

    AnfitrionPanel& Panel() { return *panel_; }
    ArchivosUsuarios& Archivos() { return *archivos_; }
    GestionUsuarios& Gestion() { return *gestion_; }
    ListaCombo& Lista() { return *lista_; }
    IconoBandeja& Bandeja() { return *bandeja_; }
    // The options window is open (loaded and not yet unloaded).
    bool OpcionesAbiertas() const;
    // The exit question is open.
    bool ConfirmandoSalida() const { return confirmandoSalida_; }
    // The exit was confirmed: closing no longer asks.
    bool Saliendo() const { return saliendo_; }
    Avisos& AvisosUsuario() { return *avisos_; }

    QLabel* Label1;
    QPushButton* cmdAgregar;
    QComboBox* cboUsuario;
    QPushButton* cmdAceptar;
    QPushButton* cmdOpciones;
    QPushButton* cmdAyuda;
    QPushButton* cmdDesactivar;
    QPushButton* cmdDesactivar2;

  signals:
    // The confirmed exit is done: files written, windows unloaded.
    void terminado();

  protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void reject() override;
    void setVisible(bool visible) override;

  private:
    void ConstruirControles();
    void PulsarEsc();
    // Both profile files and zvl.ini; messages go to `fallos` when given,
    // else to boxes.
    bool GuardarTodo(QStringList* fallos);
    // zvl.ini alone, as the windows that change its settings close.
    bool GuardarAjustes(QStringList* fallos);
    // The one way the profile's settings of zvl.ini are stored: those of the
    // copy a window hands back go into the file's settings, the settings in
    // use and the file.
    void GuardarAjustesDePerfil(const AjustesPerfil& ajustes);
    // The current profile's name, as the record has it.
    QString NombreDelPerfil() const;

    DependenciasPrincipal dep_;
    PerfilActual& perfil_;
    AvisosVentana avisosVentana_;
    Avisos* avisos_;
    AvisosReunidos avisosInicio_;
    Motor& motor_;
    std::unique_ptr<AnfitrionPanel> panel_;
    std::unique_ptr<ListaCombo> lista_;
    std::unique_ptr<ArchivosUsuarios> archivos_;
    std::unique_ptr<GestionUsuarios> gestion_;
    std::unique_ptr<IconoBandeja> bandeja_;
    AvisoFaltaSonido avisoSonido_;
    RetornoDeFoco retornoFoco_;
    bool cargado_ = false;
    bool guardado_ = false;
    VentanaOpciones* opciones_ = nullptr; // while AbrirOpciones runs
    bool agregando_ = false;
    bool confirmandoSalida_ = false;
    bool saliendo_ = false;

  public:
    // A later start of the program on the same profile folder: back as from
    // the tray icon, unless a box of the program's is open, which then comes
    // forward alone.
    void TraerAlFrente();
};

} // namespace zvl
