#pragma once

#include "platform/controls.h"

#include <memory>
#include <optional>
#include <vector>

namespace zvl {

// The controls of the focused window through the desktop's accessibility
// bus (libatspi). Toolkits that offer the collection interface (GTK 3) are
// asked once for every match; the others (Qt, GTK 4) are walked, bounded by
// time and by node count so that a huge or hung window cannot hold the scan.
class ControlesAtspi final : public FuenteControles {
  public:
    struct Limites {
        // A read stops here and gives what it found.
        double presupuestoMs = 250;
        // A walk visits at most this many nodes of the tree.
        int nodosMaximos = 5000;
        // Controls asked of the collection interface at most.
        int coincidenciasMaximas = 2000;
        // One call on the bus waits at most this long for an application.
        int esperaLlamadaMs = 200;
    };

    ControlesAtspi();
    explicit ControlesAtspi(Limites limites);
    ~ControlesAtspi() override;
    ControlesAtspi(const ControlesAtspi&) = delete;
    ControlesAtspi& operator=(const ControlesAtspi&) = delete;

    // False when libatspi found no bus to talk to.
    bool Conectado() const { return conectado_; }

    LecturaControles Leer(const std::vector<QRect>& pantallas) override;
    bool Accionar(int id) override;

    // How the last read went, for the benchmarks and the end-to-end checks.
    bool UsoColeccion() const { return usoColeccion_; }
    int NodosVisitados() const { return nodos_; }

  private:
    struct Lectura;
    struct Objetos;

    Limites limites_;
    bool conectado_ = false;
    bool usoColeccion_ = false;
    int nodos_ = 0;
    // The accessible objects of the last read, by control id.
    std::unique_ptr<Objetos> objetos_;
};

// org.a11y.Status IsEnabled on the session bus, through GDBus.
class AccesibilidadDbus final : public AccesibilidadEscritorio {
  public:
    AccesibilidadDbus() = default;
    ~AccesibilidadDbus() override;
    AccesibilidadDbus(const AccesibilidadDbus&) = delete;
    AccesibilidadDbus& operator=(const AccesibilidadDbus&) = delete;

    bool Encender() override;
    void Restaurar() override;

    // The property as the bus has it now; empty when it cannot be read.
    static std::optional<bool> Estado();

  private:
    bool encendida_ = false;
    bool estabaEncendida_ = false;
};

} // namespace zvl
