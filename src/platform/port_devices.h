#pragma once

#include <QString>
#include <QStringList>

namespace zvl {

// The serial devices that port numbers 1, 2, 3, ... open, in order: USB
// adapters first (the usual hardware), then the machine's own ports. Only
// devices that exist count.
QStringList DispositivosSerie();

// The device that port number `numero` (from 1) opens; empty when there is
// no such device.
QString DispositivoDePuerto(int numero);

} // namespace zvl
