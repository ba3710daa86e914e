/*
 * Calls leave their trace in public fields that a test reads directly, and the calls answering
 * with a bool return true.
 */
#pragma once

// Recorders of what item scanning reads and shows.

#include "engine/item_outlines.h"
#include "platform/controls.h"

#include <QList>
#include <QRect>

#include <vector>

namespace zvl::prueba {

// Hands out the controls the test sets and records what it is asked.
class ControlesGrabados final : public FuenteControles {
  public:
    std::vector<Control> controles;
    int lecturas = 0;
    std::vector<QRect> pantallas;
    QList<int> accionados;

    LecturaControles Leer(const std::vector<QRect>& p) override {
        ++lecturas;
        // Replaced on each reading, so only the latest screens remain while `lecturas` counts them
        // all.
        pantallas = p;
        LecturaControles l;
        l.controles = controles;
        // Set even with `controles` empty: that plays a window without controls, not a missing
        // window.
        l.hayVentana = true;
        return l;
    }
    bool Accionar(int id) override {
        // Ids are not checked against `controles`; repeats stay, in call order.
        accionados << id;
        return true;
    }
};

class ContornosGrabados final : public ContornosElementos {
  public:
    QList<QList<QRect>> mostrados;
    int ocultados = 0;
    void Mostrar(const std::vector<QRect>& rects) override {
        // One entry per call, even an empty one: 3 rectangles, then none, leave lists of sizes 3
        // and 0.
        mostrados << QList<QRect>(rects.begin(), rects.end());
    }
    void Ocultar() override { ++ocultados; }
};

class AccesibilidadGrabada final : public AccesibilidadEscritorio {
  public:
    int encendidos = 0;
    int restaurados = 0;
    bool Encender() override {
        ++encendidos;
        return true;
    }
    void Restaurar() override { ++restaurados; }
};

} // namespace zvl::prueba
