#include "ui/main_window.h"

#include "engine/motor.h"
#include "engine/scan.h"
#include "platform/folders.h"
#include "platform/program_folder.h"
#include "profiles/current_profile.h"
#include "profiles/extra_settings.h"
#include "profiles/folder_names.h"
#include "profiles/profile.h"
#include "shell/on_top.h"
#include "ui/app_icon.h"
#include "ui/language.h"
#include "ui/options_window.h"
#include "ui/panel_placement.h"
#include "ui/twips.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>

namespace zvl {

namespace {
bool PreguntarSalidaConCaja(QWidget* padre) {
    return PreguntarSiNo(padre, VentanaPrincipal::tr("Atención!"),
                         VentanaPrincipal::tr("¿Desea salir del programa?"), QMessageBox::Question,
                         true);
}

bool AbrirEnVisor(const QString& ruta) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

QString PedirNombreConCaja(QWidget* padre) {
    QInputDialog caja(padre);
    caja.setWindowTitle(VentanaPrincipal::tr("Agregar nuevo usuario"));
    caja.setLabelText(VentanaPrincipal::tr("Ingrese el nombre de un nuevo usuario"));
    caja.setOkButtonText(VentanaPrincipal::tr("Aceptar"));
    caja.setCancelButtonText(VentanaPrincipal::tr("Cancelar"));
    caja.setTextValue(QString());
    // The record holds 20 characters: a longer name is not typed at all,
    // rather than cut without a word.
    if (auto* texto = caja.findChild<QLineEdit*>())
        texto->setMaxLength(kLargoNombre);
    return caja.exec() == QDialog::Accepted ? caja.textValue() : QString();
}
} // namespace

VentanaPrincipal::VentanaPrincipal(DependenciasPrincipal dependencias)
    // A dialog rather than a utility window: window switchers (Alt+Tab) leave
    // out utility windows kept out of the taskbar.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dep_(std::move(dependencias)), perfil_(dep_.perfil), avisosVentana_(this),
      avisos_(dep_.avisos ? dep_.avisos : &avisosVentana_), avisosInicio_(*avisos_),
      motor_(dep_.motor),
      panel_(std::make_unique<AnfitrionPanel>(
          dep_.perfil, dep_.tabla, [this] { return motor_.AjustarLuz(); },
          [this] { return CarpetaImagenes(); }, *avisos_,
          [this] { return dep_.extras.AjustesDePerfil(cboUsuario->currentText()).TamanoPanel; },
          [this] { return MonitorDelPanelDelPerfil(); })),
      avisoSonido_(dep_.sonidos) {
    motor_.ConectarPanel(panel_.get());
    if (dep_.vigiaMonitores)
        panel_->SeguirMonitores(*dep_.vigiaMonitores);
    qApp->installEventFilter(&retornoFoco_);
    if (!dep_.abrirAyuda)
        dep_.abrirAyuda = AbrirEnVisor;
    if (!dep_.preguntarSalida)
        dep_.preguntarSalida = PreguntarSalidaConCaja;
    if (!dep_.pedirNombre)
        dep_.pedirNombre = PedirNombreConCaja;

    setWindowTitle(QStringLiteral("ZVL 3.0"));
    setWindowIcon(IconoPrograma());
    ConstruirControles();
    lista_ = std::make_unique<ListaCombo>(cboUsuario);
    archivos_ = std::make_unique<ArchivosUsuarios>(dep_.carpeta, dep_.tabla, *lista_, perfil_,
                                                   avisosInicio_);
    gestion_ = std::make_unique<GestionUsuarios>(
        dep_.carpeta, perfil_, dep_.tabla, *lista_, *archivos_, dep_.extras, *avisos_,
        [this] { return dep_.pedirNombre(this); },
        [this](bool pidiendo) { agregando_ = pidiendo; });
    bandeja_ = std::make_unique<IconoBandeja>(
        [this] {
            return VentanasModales{OpcionesAbiertas(), agregando_, confirmandoSalida_};
        },
        // The window's own: one drawing of every size, shared.
        windowIcon());

    connect(lista_.get(), &ListaCombo::seleccion, this, &VentanaPrincipal::SeleccionarPerfil);
    connect(cmdAceptar, &QPushButton::clicked, this, &VentanaPrincipal::IniciarBarrido);
    connect(cmdOpciones, &QPushButton::clicked, this, &VentanaPrincipal::AbrirOpciones);
    connect(cmdAyuda, &QPushButton::clicked, this, &VentanaPrincipal::AbrirAyuda);
    connect(cmdAgregar, &QPushButton::clicked, this, [this] { gestion_->AgregarUsuario(); });
    connect(cmdDesactivar, &QPushButton::clicked, this, &VentanaPrincipal::PreguntarSalida);
    connect(cmdDesactivar2, &QPushButton::clicked, this, &VentanaPrincipal::PulsarEsc);
    connect(panel_.get(), &AnfitrionPanel::menuPulsado, this, &VentanaPrincipal::VolverDelPanel);
    connect(bandeja_.get(), &IconoBandeja::volverAlMenu, this,
            &VentanaPrincipal::VolverDesdeBandeja);
}

int VentanaPrincipal::MonitorDelPanelDelPerfil() const {
    const int monitor = dep_.extras.AjustesDePerfil(cboUsuario->currentText()).MonitorPanel;
    return monitor == kMonitorDelPanelPrincipal ? kMonitorPrincipal : monitor;
}

VentanaPrincipal::~VentanaPrincipal() {
    motor_.ConectarPanel(nullptr);
}

void VentanaPrincipal::ConstruirControles() {
    const QRect cliente = RectTwips(0, 0, 4080, 3180);
    setFixedSize(cliente.size());

    Label1 = new QLabel(VentanaPrincipal::tr("Usuario:"), this);
    Label1->setFont(Fuente("Times New Roman", 12));
    Label1->move(RectTwips(360, 240, 0, 0).topLeft());
    Label1->adjustSize();

    cmdAgregar = new QPushButton(VentanaPrincipal::tr("A&gregar"), this);
    cmdAgregar->setGeometry(RectTwips(2040, 240, 1695, 375));

    cboUsuario = new QComboBox(this);
    cboUsuario->setFont(Fuente("Times New Roman", 12));
    cboUsuario->setGeometry(RectTwips(360, 720, 3375, 405));

    cmdAceptar = new QPushButton(VentanaPrincipal::tr("&Aceptar"), this);
    cmdAceptar->setGeometry(RectTwips(360, 1440, 1215, 495));
    cmdAceptar->setDefault(true);

    cmdOpciones = new QPushButton(VentanaPrincipal::tr("&Opciones"), this);
    cmdOpciones->setGeometry(RectTwips(2520, 1440, 1215, 495));

    // The cancel button that Esc presses. It lies under "A&yuda" where the
    // user never sees it, so it stays hidden and does not compete with the
    // visible "&Desactivar" for Alt+D.
    cmdDesactivar = new QPushButton(VentanaPrincipal::tr("&Desactivar"), this);
    cmdDesactivar->setGeometry(RectTwips(480, 2400, 975, 375));
    cmdDesactivar->hide();

    cmdAyuda = new QPushButton(VentanaPrincipal::tr("A&yuda"), this);
    cmdAyuda->setGeometry(RectTwips(360, 2400, 1215, 495));

    cmdDesactivar2 = new QPushButton(VentanaPrincipal::tr("&Desactivar"), this);
    cmdDesactivar2->setGeometry(RectTwips(2520, 2400, 1215, 495));

    // A screen reader names the list by its label; the list's own name is
    // the profile it shows.
    Label1->setBuddy(cboUsuario);
    cboUsuario->setAccessibleDescription(tr("El perfil con el que se barre"));
    cmdAceptar->setAccessibleDescription(tr("Comienza el barrido"));
    cmdOpciones->setAccessibleDescription(tr("Cambia las opciones del usuario"));
    cmdAgregar->setAccessibleDescription(tr("Agrega un usuario nuevo"));
    cmdDesactivar2->setAccessibleDescription(tr("Sale del programa"));
    cboUsuario->setObjectName("cboUsuario");
    cmdAceptar->setObjectName("cmdAceptar");
    cmdOpciones->setObjectName("cmdOpciones");
    cmdAyuda->setObjectName("cmdAyuda");
    cmdAgregar->setObjectName("cmdAgregar");
    cmdDesactivar->setObjectName("cmdDesactivar");
    cmdDesactivar2->setObjectName("cmdDesactivar2");

    QWidget::setTabOrder(cboUsuario, cmdAceptar);
    QWidget::setTabOrder(cmdAceptar, cmdOpciones);
    QWidget::setTabOrder(cmdOpciones, cmdAyuda);
    QWidget::setTabOrder(cmdAyuda, cmdAgregar);
    QWidget::setTabOrder(cmdAgregar, cmdDesactivar2);
}

void VentanaPrincipal::Cargar() {
    bandeja_->PonerIcono();
    bandeja_->IniciarSubclase();
    avisosInicio_.Reunir();
    archivos_->LeerUsuarios();
    if (!dep_.errorExtras.isEmpty())
        avisosInicio_.Error(dep_.errorExtras);
    avisosInicio_.Soltar();
    cargado_ = true;
}

bool VentanaPrincipal::GuardarAjustes(QStringList* fallos) {
    if (archivos_->SoloLectura())
        return true; // told at start
    QString error;
    if (dep_.extras.Escribir(RutaAjustesExtra(dep_.carpeta), error))
        return true;
    if (fallos)
        fallos->append(error);
    else
        avisos_->Error(error);
    return false;
}

bool VentanaPrincipal::GuardarTodo(QStringList* fallos) {
    guardado_ = true;
    const bool usuarios = archivos_->EscribirUsuarios(fallos);
    return GuardarAjustes(fallos) && usuarios;
}

QStringList VentanaPrincipal::GuardarAlTerminar() {
    QStringList fallos;
    if (cargado_ && !guardado_)
        GuardarTodo(&fallos);
    return fallos;
}

void VentanaPrincipal::SeleccionarPerfil() {
    perfil_.PonerIndice(BuscarUsuario(dep_.tabla, lista_->Cantidad(), cboUsuario->currentText()));
    AjustesPerfil ajustes = dep_.extras.AjustesDePerfil(NombreDelPerfil());
    CopiarRegistro(dep_.tabla[perfil_.Indice()], ajustes);
    perfil_.Cambiar(ajustes);
    // The pace learnt from one person's closures must not carry over to the
    // next person's profile.
    motor_.CambiarDePerfil();
}

QString VentanaPrincipal::CarpetaImagenes() const {
    const QString nombre = RecortarBlancos(cboUsuario->currentText());
    if (NombreDeCarpetaValido(nombre)) {
        const QString carpeta = SubcarpetaSinMayusculas(dep_.carpeta, nombre);
        if (QFileInfo(carpeta).isDir())
            return carpeta;
    }
    // A profile whose folder is missing shows the template pictures.
    return QDir(dep_.carpeta).filePath(QString::fromLatin1(kCarpetaPlantilla));
}

void VentanaPrincipal::IniciarBarrido() {
    const bool yaCargado = panel_->Cargado();
    motor_.IniciarBarrido();
    if (!panel_->Cargado()) {
        // A picture could not be read (the user was told): stay here.
        motor_.Detener();
        return;
    }
    if (yaCargado) {
        // A panel loaded hidden earlier ran its skip pass then; run it for
        // this start so that the first position shown is an enabled one.
        panel_->MostrarLuz(motor_.AjustarLuz());
    }
    hide();
    motor_.Fuente().Abrir();
    panel_->Mostrar();
}

void VentanaPrincipal::AbrirOpciones() {
    motor_.Detener();
    const int posicionAntes = perfil_.Ajustes().PosicionVentana;
    const int monitorAntes = MonitorDelPanelDelPerfil();
    VentanaOpciones opciones(
        {perfil_, dep_.tabla, *lista_, motor_, *gestion_, *avisos_, dep_.preguntarPorDefecto,
         [this, posicionAntes, monitorAntes] { AlCerrarOpciones(posicionAntes, monitorAntes); },
         dep_.extras.AjustesDePerfil(NombreDelPerfil()), dep_.switches, &avisoSonido_,
         dep_.informar, dep_.preguntarEliminar,
         [this](const AjustesPerfil& a) { GuardarAjustesDePerfil(a); }, dep_.vigiaMonitores},
        this);
    opciones_ = &opciones;
    if (dep_.conOpcionesAbiertas) {
        opciones.show();
        dep_.conOpcionesAbiertas(opciones);
    } else {
        opciones.exec();
    }
    opciones_ = nullptr;
}

bool VentanaPrincipal::OpcionesAbiertas() const {
    return opciones_ && opciones_->Abierta();
}

QString VentanaPrincipal::NombreDelPerfil() const {
    return dep_.tabla[perfil_.Indice()].Nombre();
}

void VentanaPrincipal::GuardarAjustesDePerfil(const AjustesPerfil& ajustes) {
    dep_.extras.GuardarAjustesDePerfil(NombreDelPerfil(), ajustes);
    // In use from now on: the zvl.ini settings handed back, the record's
    // as they are.
    AjustesPerfil enUso = ajustes;
    CopiarRegistro(perfil_.Ajustes(), enUso);
    perfil_.Cambiar(enUso);
    GuardarAjustes(nullptr);
}

void VentanaPrincipal::AlCerrarOpciones(int posicionAntes, int monitorAntes) {
    // A panel loaded hidden stays where it was loaded: at another place or
    // on another monitor it is loaded afresh, so that it shows there.
    if (perfil_.Ajustes().PosicionVentana != posicionAntes ||
        MonitorDelPanelDelPerfil() != monitorAntes)
        panel_->Descargar();
    panel_->DescargarSiCambioElLado();
    motor_.Reiniciar();
}

void VentanaPrincipal::AbrirAyuda() {
    // The page in the language the program speaks, where there is one.
    const QDir carpeta(dep_.carpeta);
    QString ayuda = carpeta.filePath(ArchivoAyuda(IdiomaActual()));
    if (!QFileInfo::exists(ayuda))
        ayuda = carpeta.filePath(QString::fromLatin1(kArchivoAyuda));
    if (!dep_.abrirAyuda(ayuda))
        avisos_->Error(tr("No se puede abrir la ayuda: no hay un navegador que la muestre. Puede "
                          "abrir el archivo %1 con cualquier navegador.")
                           .arg(QDir::toNativeSeparators(ayuda)),
                       Avisos::Icono::Exclamacion);
}

void VentanaPrincipal::PulsarEsc() {
    // Like the Esc key: to whatever has the focus, from where it reaches the
    // window's cancel button.
    QWidget* destino = QApplication::focusWidget();
    if (!destino)
        destino = QApplication::activeWindow();
    if (!destino)
        destino = this;
    QCoreApplication::postEvent(destino,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(destino,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

void VentanaPrincipal::reject() {
    cmdDesactivar->click();
}

void VentanaPrincipal::setVisible(bool visible) {
    // The window manager forgets the state of a hidden window: ask again at
    // every showing.
    if (visible && !isVisible()) {
        FueraDeLaBarraConAltTab(this);
        // Closing asks the exit question, so the close function stays.
        SoloBarraDeTitulo(this, true);
    }
    QDialog::setVisible(visible);
}

void VentanaPrincipal::PreguntarSalida() {
    if (confirmandoSalida_)
        return; // the question is already open
    confirmandoSalida_ = true;
    const bool si = dep_.preguntarSalida(this);
    confirmandoSalida_ = false;
    if (!si)
        return;
    bandeja_->QuitarIcono();
    bandeja_->TerminarSubclase();
    saliendo_ = true;
    GuardarTodo(nullptr);
    // Unload the windows, the last loaded first.
    panel_->Descargar();
    close();
    emit terminado();
}

void VentanaPrincipal::VolverDelPanel() {
    motor_.Detener();
    show();
    activateWindow();
    panel_->Descargar();
}

void VentanaPrincipal::VolverDesdeBandeja() {
    // The window's activation stops the timers too, but a window manager may
    // refuse to activate it; the scan must stop either way.
    motor_.Detener();
    showNormal();
    if (panel_->Cargado())
        panel_->Descargar();
    raise();
    activateWindow();
    cmdAceptar->setFocus();
}

bool VentanaPrincipal::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate)
        motor_.Detener();
    return QDialog::event(evento);
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
    if (!saliendo_) {
        evento->ignore();
        PreguntarSalida();
        return;
    }
    motor_.Fuente().Cerrar();
    // Not QDialog's: it would reject(), which here is the exit question.
    evento->accept();
}

void VentanaPrincipal::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    cmdAceptar->setFocus();
}

void VentanaPrincipal::TraerAlFrente() {
    // An open box waits for an answer: the rest stays as it is under it.
    if (QWidget* caja = QApplication::activeModalWidget()) {
        caja->raise();
        caja->activateWindow();
        return;
    }
    VolverDesdeBandeja();
}

} // namespace zvl
