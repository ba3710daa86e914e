// The key switch reading what the X server queues for its grabbed key.
// The input is what a person does with the key, two bytes each: press it,
// hold it through a number of autorepeats, release it, or another key goes
// down or up (perhaps at the same time); a set high bit ends what the
// server has sent so far, and the switch reads what is queued. The server
// gives each autorepeat as a release and a press of the same time, as it
// does without detectable autorepeat. Whatever the person does, the switch
// sees exactly one closure per press and one release per release.
#include "fuzz_common.h"
#include "switches/key_events.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

using namespace zvl;

namespace {
using Tipo = EventoTeclaX::Tipo;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo < 1)
        return 0;
    const unsigned codigo = 8u + datos[0] % 248u;
    TeclaDeX tecla(codigo);
    std::deque<EventoTeclaX> cola; // what the server has sent, not yet read
    std::vector<bool> hechos;      // what the person did: true a press
    std::vector<bool> vistos;      // what the switch saw
    unsigned long tiempo = 1000;
    bool abajo = false;

    const auto leer = [&] {
        tecla.Leer(
            [&]() -> std::optional<EventoTeclaX> {
                if (cola.empty())
                    return std::nullopt;
                const EventoTeclaX ev = cola.front();
                cola.pop_front();
                return ev;
            },
            [&]() -> std::optional<EventoTeclaX> {
                if (cola.empty())
                    return std::nullopt;
                return cola.front();
            },
            [&](bool cerrado) {
                EXIGIR(cerrado == tecla.Cerrado());
                // Closures and releases alternate, the first a closure.
                EXIGIR(cerrado == (vistos.size() % 2 == 0));
                vistos.push_back(cerrado);
            });
        EXIGIR(cola.empty());
    };

    for (std::size_t i = 1; i + 2 <= largo; i += 2) {
        const std::uint8_t accion = datos[i];
        const std::uint8_t dato = datos[i + 1];
        tiempo += 1 + dato % 50; // a person's actions are at least 1 ms apart
        switch (accion % 4) {
        case 0:
            if (!abajo) {
                cola.push_back({Tipo::Pulsada, codigo, tiempo});
                hechos.push_back(true);
                abajo = true;
            }
            break;
        case 1:
            if (abajo) {
                for (int r = 0; r < 1 + dato % 5; ++r) {
                    tiempo += 30;
                    cola.push_back({Tipo::Soltada, codigo, tiempo});
                    cola.push_back({Tipo::Pulsada, codigo, tiempo});
                }
            }
            break;
        case 2:
            if (abajo) {
                cola.push_back({Tipo::Soltada, codigo, tiempo});
                hechos.push_back(false);
                abajo = false;
            }
            break;
        default: {
            // Another key, or an event that is no key's, perhaps at the same time.
            const unsigned otro = 8u + (codigo - 8u + 1u + dato % 247u) % 248u;
            const Tipo tipo = (dato & 0x80)   ? Tipo::Otro
                              : (dato & 0x40) ? Tipo::Pulsada
                                              : Tipo::Soltada;
            cola.push_back({tipo, otro, (accion & 0x40) ? tiempo - 1 : tiempo});
            break;
        }
        }
        if (accion & 0x80)
            leer();
    }
    leer();
    EXIGIR(vistos == hechos);
    EXIGIR(tecla.Cerrado() == abajo);
    return 0;
}
