#pragma once

#include "engine/arrow_panel.h"
#include "platform/pointer_base.h"
#include "platform/serial_line.h"
#include "platform/sound.h"
#include "switches/switch_source.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zvl::prueba {

// Records every pointer operation as a line of text, in order. Its buttons
// go through the pointer base as every backend's do (the held buttons, the
// release of what is held on every way out), with an X server's rules: every
// release is sent, so that the record is every button event the engine asked
// for.
class PunteroGrabador : public PunteroBase {
  public:
    PunteroGrabador() : PunteroBase(nullptr, {.enviarSueltaNoRetenida = true}) {}
    ~PunteroGrabador() override { SoltarRetenidos(); }
    PunteroGrabador(const PunteroGrabador&) = delete;
    PunteroGrabador& operator=(const PunteroGrabador&) = delete;

    Punto posicion{100, 100};
    QStringList eventos;
    std::function<void()> alCeder;
    // Button events that reached the desktop, refused ones too.
    int botonesEnviados = 0;
    // The desktop refuses every button event from now on (it is still
    // recorded, and a refused press may have gone: it counts as held).
    bool rechazaBotones = false;
    // The monitors the pointer was last told of.
    std::vector<Rectangulo> monitores;

    void ConocerMonitores(std::vector<Rectangulo> m) override { monitores = std::move(m); }

    bool LeerPosicion(Punto& p) override {
        p = posicion;
        return true;
    }
    bool PonerPosicion(Punto p) override {
        posicion = p;
        eventos << QStringLiteral("poner %1,%2").arg(p.x).arg(p.y);
        return true;
    }
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override {
        posicion.x += dx;
        posicion.y += dy;
        eventos << QStringLiteral("mover %1,%2").arg(dx).arg(dy);
        return true;
    }
    // The engine's yield, as the tests give it: recorded, and `alCeder` run
    // inside it.
    void Ceder() {
        eventos << QStringLiteral("ceder");
        if (alCeder)
            alCeder();
    }
    using PunteroBase::Retenido;
    // The button events alone, without yields and pointer sets.
    QStringList Botones() const {
        QStringList b;
        for (const QString& e : eventos)
            if (e.startsWith("izq") || e.startsWith("der"))
                b << e;
        return b;
    }

  protected:
    bool EnviarAlEscritorio(Boton boton, bool abajo) override {
        ++botonesEnviados;
        eventos << QStringLiteral("%1 %2").arg(boton == Boton::Izquierdo ? "izq" : "der",
                                               abajo ? "abajo" : "arriba");
        return !rechazaBotones;
    }
};

class PanelGrabador final : public PanelFlechas {
  public:
    bool cargado = true;
    bool arrastreVisible = false;
    int mostrarLuz = 0;
    // The positions shown, in order.
    QList<int> lucesMostradas;
    int ocultarArrastre = 0;

    bool Cargado() const override { return cargado; }
    void MostrarLuz(int luz) override {
        ++mostrarLuz;
        lucesMostradas << luz;
    }
    void OcultarArrastre() override {
        cargado = true;
        ++ocultarArrastre;
        arrastreVisible = false;
    }
    bool ArrastreVisible() const override { return arrastreVisible; }
    void PonerArrastreVisible(bool v) override { arrastreVisible = v; }
    int sinControles = 0;
    void AvisarSinControles() override { ++sinControles; }
    QList<ListaElementos> listas;
    int listasOcultas = 0;
    void MostrarLista(const ListaElementos& lista) override { listas << lista; }
    void OcultarLista() override { ++listasOcultas; }
};

// A pointer whose position cannot be read, as on Wayland desktops.
class PunteroRelativoGrabador final : public PunteroGrabador {
  public:
    bool PosicionLegible() const override { return false; }
};

// A switch source whose switches are set by the test and whose calls are
// recorded; `Cambiar()` plays a source that delivers events.
class FuenteGrabadora final : public FuenteSwitch {
  public:
    int switches = 2;
    int elegido = 1;
    bool cerrado[3] = {false, false, false};
    bool falla = false;
    bool avisaTodo = false; // reports every change, as a serial port that waits
    // Its notices hand the chosen switch's state, as a source that knows it
    // at the event; otherwise they carry none and the engine reads.
    bool avisaEstado = false;
    bool conectado = true;
    QStringList llamadas;

    bool AvisaTodoCambio() const override { return avisaTodo; }

    int Switches() const override { return switches; }
    bool Conectado() const override { return conectado; }
    int SwitchElegido() const override { return elegido; }
    bool Leer(int n, bool& c) override {
        llamadas << QStringLiteral("leer %1").arg(n);
        c = cerrado[n];
        return !falla;
    }
    bool Alimentar(int n) override {
        llamadas << QStringLiteral("alimentar %1").arg(n);
        return !falla;
    }
    void Abrir() override { llamadas << "abrir"; }
    void Cerrar() override { llamadas << "cerrar"; }
    void Cambiar(int n, bool c) {
        cerrado[n] = c;
        if (avisaEstado && elegido != 0)
            AvisarCambio(cerrado[elegido]);
        else
            AvisarCambio();
    }
};

// Records what it would play or say.
class SonidosGrabados final : public Sonidos {
  public:
    bool tic = true;
    bool voz = true;
    QStringList oidos;
    bool TicDisponible() const override { return tic; }
    bool VozDisponible() const override { return voz; }
    void Tic() override { oidos << QStringLiteral("tic"); }
    void Decir(const QString& texto, const QString& idioma) override {
        oidos << idioma + QStringLiteral(": ") + texto;
    }
};

// A serial line whose input lines are set by the test and whose calls are
// recorded.
class LineaGrabadora : public LineaSerie {
  public:
    bool abierto = false;
    bool falla = false;
    bool cts = false;
    bool dsr = false;
    int numero = 0;
    QStringList llamadas;

    bool PonerNumero(int n) override {
        llamadas << QStringLiteral("numero %1").arg(n);
        if (abierto)
            return false;
        numero = n;
        return true;
    }
    bool Abrir() override {
        llamadas << "abrir";
        if (abierto || falla)
            return false;
        abierto = true;
        return true;
    }
    bool Cerrar() override {
        llamadas << "cerrar";
        const bool estaba = abierto;
        abierto = false;
        return estaba;
    }
    bool Abierto() const override { return abierto; }
    bool LeerCTS(bool& a) override {
        llamadas << "cts";
        a = cts;
        return abierto;
    }
    bool LeerDSR(bool& a) override {
        llamadas << "dsr";
        a = dsr;
        return abierto;
    }
    bool ActivarRTS() override {
        llamadas << "rts";
        return abierto;
    }
    bool ActivarDTR() override {
        llamadas << "dtr";
        return abierto;
    }
    void AlCambiarLineas(AvisoLineas a) override { aviso = std::move(a); }
    // The driver reports a change of the input lines, handing them as read
    // after it (nullopt: that reading failed).
    void CambiarLineas(std::optional<LineasDeEntrada> lineas) {
        if (lineas) {
            cts = lineas->cts;
            dsr = lineas->dsr;
        }
        if (aviso)
            aviso(lineas);
    }
    AvisoLineas aviso;
};

} // namespace zvl::prueba
