#pragma once

// The whole main window on a temporary program folder, with recorded
// pointer, recorded (or real, shimmed) serial line, recorded sounds and
// recorded messages, wired as the program wires its own backends. The
// engine reads the profile's switch as the program does: the serial one, or
// a key or device switch the test closes by hand.

#include "app/wiring.h"
#include "engine/motor.h"
#include "fakes.h"
#include "platform/folders.h"
#include "platform/qt/qt_serial_line.h"
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/extra_settings.h"
#include "profiles/profile.h"
#include "profiles/switch_settings_ini.h"
#include "switches/profile_switch_source.h"
#include "switches/serial_switch_source.h"
#include "ui/main_window.h"
#include "ui/monitor_outline_window.h"
#include "ui/monitor_watch.h"
#include "ui/options_window.h"

#include <QTemporaryDir>

#include <memory>

namespace zvl::prueba {

// Hands every request to a source the fixture keeps, so that the key or
// device switch a test closes outlives each rebuild of the profile's source.
class FuentePrestada final : public FuenteSwitch {
  public:
    explicit FuentePrestada(FuenteSwitch& fuente) : fuente_(fuente) {
        fuente_.AlCambiar([this](std::optional<bool> cerrado) { AvisarCambio(cerrado); });
    }
    ~FuentePrestada() override { fuente_.AlCambiar({}); }
    FuentePrestada(const FuentePrestada&) = delete;
    FuentePrestada& operator=(const FuentePrestada&) = delete;

    int Switches() const override { return fuente_.Switches(); }
    int SwitchElegido() const override { return fuente_.SwitchElegido(); }
    bool Leer(int numero, bool& cerrado) override { return fuente_.Leer(numero, cerrado); }
    bool Alimentar(int numero) override { return fuente_.Alimentar(numero); }
    void Abrir() override { fuente_.Abrir(); }
    void Cerrar() override { fuente_.Cerrar(); }
    bool Conectado() const override { return fuente_.Conectado(); }
    bool AvisaTodoCambio() const override { return fuente_.AvisaTodoCambio(); }

  private:
    FuenteSwitch& fuente_;
};

// A program folder with the template pictures, and the main window on it.
struct Programa {
    QTemporaryDir dir;
    PerfilActual e;
    TablaUsuarios tabla;
    prueba::PunteroGrabador puntero;
    prueba::LineaGrabadora linea;
    LineaSerieQt lineaReal;
    // The switch of a key or device profile: one switch, set by the test.
    FuenteGrabadora otra;
    // Not empty: that switch cannot be built, for this reason, and the
    // serial one is used instead.
    QString errorOtra;
    // What the profile's source told the user (bad values in zvl.ini).
    QStringList avisosSwitch;
    // What zvl.ini's Tecla and Codigo may hold, for the engine and the
    // windows alike; empty: anything.
    ValidezFuente validez;
    AjustesExtra extras;
    prueba::SonidosGrabados sonidos;
    MotorCableado cableado;
    // The monitors the program is told of, the toolkit's screens until a
    // test changes them and drives the watch (Senal, TickCalma).
    std::vector<Monitor> monitores = MonitoresPantallas().Monitores();
    VigiaMonitores vigiaMonitores{{}, [this] { return monitores; }};
    FuenteSerie& fuente;
    FuentePerfil& perfil;
    Motor& motor;
    prueba::AvisosGrabados avisos;
    // What the options window told the user besides errors.
    QStringList informes;
    QStringList preguntas;
    bool respuesta = false;
    // Runs while the exit question is open.
    std::function<void()> alPreguntarSalida;
    // Whether the help page finds something to show it.
    bool hayNavegador = true;
    std::unique_ptr<VentanaPrincipal> ventana;

    QString nombreNuevo;
    int preguntasPorDefecto = 0;
    bool respuestaPorDefecto = false;
    // The questions asked before deleting a profile, and the answer to them.
    QStringList preguntasEliminar;
    bool respuestaEliminar = false;

    // `lineaDeVerdad`: the real serial code (with the modem-line shim)
    // instead of the recorded line.
    // Runs while the options window is open (it is never modal in tests).
    std::function<void(VentanaOpciones&)> conOpciones;

    explicit Programa(const QByteArray& usuarios = {}, bool lineaDeVerdad = false,
                      const QByteArray& ini = {})
        : cableado(e, tabla, extras,
                   {puntero, [this] { puntero.Ceder(); },
                    lineaDeVerdad ? static_cast<LineaSerie&>(lineaReal) : linea,
                    [this](const AjustesFuente&, QString& error) -> std::unique_ptr<FuenteSwitch> {
                        if (!errorOtra.isEmpty()) {
                            error = errorOtra;
                            return nullptr;
                        }
                        return std::make_unique<FuentePrestada>(otra);
                    },
                    Servicios(), [this](const QString& aviso) { avisosSwitch << aviso; }, sonidos}),
          fuente(cableado.serie), perfil(cableado.perfil), motor(cableado.motor) {
        otra.switches = 1;
        if (const std::error_code ec =
                CopiarCarpeta(QStringLiteral(ZVL_PLANTILLA_DIR), dir.filePath("general")))
            qFatal("cannot copy the template pictures: %s", ec.message().c_str());
        if (!usuarios.isEmpty())
            prueba::EscribirArchivo(dir.filePath("usuarios.dat"), usuarios);
        if (!ini.isEmpty())
            prueba::EscribirArchivo(dir.filePath("zvl.ini"), ini);
        QString errorExtras;
        extras.Leer(RutaAjustesExtra(dir.path()), errorExtras);
        DependenciasPrincipal dep = cableado.Dependencias(errorExtras, dir.path());
        dep.vigiaMonitores = &vigiaMonitores;
        dep.pedirNombre = [this](QWidget*) { return nombreNuevo; };
        dep.preguntarPorDefecto = [this](QWidget*) {
            ++preguntasPorDefecto;
            return respuestaPorDefecto;
        };
        dep.preguntarEliminar = [this](QWidget*, const QString& pregunta) {
            preguntasEliminar << pregunta;
            return respuestaEliminar;
        };
        dep.conOpcionesAbiertas = [this](VentanaOpciones& o) {
            if (conOpciones)
                conOpciones(o);
        };
        dep.abrirAyuda = [this](const QString& ruta) {
            preguntas << "ayuda " + ruta;
            return hayNavegador;
        };
        dep.preguntarSalida = [this](QWidget*) {
            preguntas << QStringLiteral("salir? confirmando=%1")
                             .arg(ComoBooleano(ventana->ConfirmandoSalida()));
            if (alPreguntarSalida)
                alPreguntarSalida();
            return respuesta;
        };
        dep.avisos = &avisos;
        dep.informar = [this](QWidget*, const QString& texto) { informes << texto; };
        ventana = std::make_unique<VentanaPrincipal>(std::move(dep));
        ventana->Cargar();
        ventana->show();
    }
    AnfitrionPanel& Panel() { return ventana->Panel(); }
    // The switch checks follow `validez` as the test sets it; no listener.
    ServiciosSwitch Servicios() {
        ServiciosSwitch s;
        s.comprobaciones.teclaValida = [this](const QString& t) {
            return !validez.tecla || validez.tecla(t);
        };
        s.comprobaciones.codigoValido = [this](const QString& c) {
            return !validez.codigo || validez.codigo(c);
        };
        return s;
    }
    TemporizadoresMotor& Temporizadores() { return motor.Temporizadores(); }
};

} // namespace zvl::prueba
