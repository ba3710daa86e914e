#pragma once

// The table of a sound module (the click through libcanberra, the voice
// through Qt TextToSpeech): see module_loader.h.

#include "platform/sound.h"

#include <memory>

namespace zvl {

struct ModuloSonido {
    // What the module plays; what it does not play is unavailable.
    std::unique_ptr<Sonidos> (*crear)();
};

} // namespace zvl
