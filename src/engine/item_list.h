#pragma once

#include "engine/item_scan.h"

#include <QString>

#include <vector>

namespace zvl {

// The item scan as names, for where no outline can show the control (the
// toolkit cannot tell where its controls are): a short list beside the
// panel, the entry of the place the scan is on highlighted.
struct ListaElementos {
    std::vector<QString> entradas;
    // The entry the scan is on; -1 with no entry.
    int resaltada = -1;

    friend bool operator==(const ListaElementos&, const ListaElementos&) = default;
};

// At the group level one entry per group, named by its first and last
// controls; inside a group one entry per control. Empty while the scan is
// inactive.
ListaElementos ListaDelBarrido(const BarridoElementos& barrido);

} // namespace zvl
