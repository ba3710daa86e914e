/*
 * Port numbers are positions in the list of device files present at the moment of the call, so an
 * adapter that comes or goes can renumber those after it.
 */
#include "platform/port_devices.h"

#include <unistd.h>

namespace zvl {

namespace {
const char* const kCandidatos[] = {
    "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyACM0", "/dev/ttyACM1",
    "/dev/ttyACM2", "/dev/ttyACM3", "/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",   "/dev/ttyS3",
};
} // namespace

QStringList DispositivosSerie() {
    QStringList existentes;
    for (const char* ruta : kCandidatos) {
        if (::access(ruta, F_OK) == 0)
            existentes << QString::fromLatin1(ruta);
    }
    return existentes;
}

QString DispositivoDePuerto(int numero) {
    const QStringList existentes = DispositivosSerie();
    // With only ttyUSB0 and ttyS0 present, 1 gives ttyUSB0, 2 gives ttyS0 and 3 an empty string.
    if (numero < 1 || numero > existentes.size())
        return {};
    return existentes.at(numero - 1);
}

} // namespace zvl
