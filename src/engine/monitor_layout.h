#pragma once

#include "platform/pointer.h"

#include <QPoint>
#include <QRect>

#include <vector>

namespace zvl {

// One monitor of the desktop, in two measures: where the program's windows
// see it (the toolkit's logical pixels, the engine's coordinates) and where
// the pointer backends see it (the desktop's own pixels). They differ when
// the toolkit scales (a scale factor, a high-resolution screen).
struct Monitor {
    QRect area;
    QRect escritorio;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// Where the monitors are, as the windows' side sees them: the primary first.
class DisposicionMonitores {
  public:
    virtual ~DisposicionMonitores() = default;
    virtual std::vector<Monitor> Monitores() const = 0;
};

// The index of the monitor whose area holds `p`; -1 when none does.
int MonitorEn(const std::vector<Monitor>& monitores, QPoint p);
// The index of the monitor whose area lies nearest `p` (the one holding it,
// when one does); -1 for no monitors.
int MonitorMasCercano(const std::vector<Monitor>& monitores, QPoint p);
// `p` kept on the monitors: itself when a monitor holds it, else the nearest
// point of the nearest monitor. So a move stops at the layout's outer edges
// and at the edges of the gaps monitors of different sizes leave, and it
// crosses from one monitor to the next where they touch. Unchanged with no
// monitors.
QPoint DentroDeLosMonitores(const std::vector<Monitor>& monitores, QPoint p);

// A move by `paso` of the windows' pixels from `desde`, made in the
// desktop's pixels (the step scaled as the monitor it starts on) and kept on
// the monitors there, where they touch even when the windows' pixels leave
// a gap between differently scaled monitors. The place it ends, in the
// windows' pixels; `desde + paso` with no monitors.
QPoint MoverEnMonitores(const std::vector<Monitor>& monitores, QPoint desde, QPoint paso);

// A point of the windows' coordinates in the desktop's pixels, by the
// monitor nearest it, and back. Unchanged with no monitors.
Punto AEscritorio(const std::vector<Monitor>& monitores, QPoint p);
QPoint DesdeEscritorio(const std::vector<Monitor>& monitores, Punto p);
// The desktop's pixels in one of the windows' pixels on the main monitor
// (1 with no monitors), for moves whose start is unknown.
double EscalaPrincipal(const std::vector<Monitor>& monitores);
// The box around every monitor in the desktop's pixels; empty with none.
QRect CajaDelEscritorio(const std::vector<Monitor>& monitores);

// A pointer in the windows' coordinates over a backend in the desktop's
// pixels: the engine places lines and the pointer in one measure, whatever
// the desktop's scale. With no monitors known it passes everything through.
class PunteroEnMonitores final : public Puntero {
  public:
    explicit PunteroEnMonitores(Puntero& puntero) : puntero_(puntero) {}
    void Conectar(const DisposicionMonitores* disposicion) { disposicion_ = disposicion; }
    std::vector<Monitor> Monitores() const;

    bool PosicionLegible() const override { return puntero_.PosicionLegible(); }
    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;
    bool EnviarBoton(Boton boton, bool abajo) override {
        return puntero_.EnviarBoton(boton, abajo);
    }
    void SoltarRetenidos() override { puntero_.SoltarRetenidos(); }

  private:
    Puntero& puntero_;
    const DisposicionMonitores* disposicion_ = nullptr;
};

} // namespace zvl
