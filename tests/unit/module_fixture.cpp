// A module for tst_module_loader, in three builds: as a module should be,
// one of another version of the program, and one without its entry point.

#include "platform/module_loader.h"

namespace {
const int kTabla = 42;
} // namespace

#if defined(ZVL_PRUEBA_AJENO)
extern "C" __attribute__((visibility("default"))) const void* zvl_modulo(int version);
extern "C" const void* zvl_modulo(int version) {
    return version == zvl::kVersionModulos + 1 ? &kTabla : nullptr;
}
#elif defined(ZVL_PRUEBA_SIN_ENTRADA)
extern "C" __attribute__((visibility("default"))) const void* otra_funcion() {
    return &kTabla;
}
#else
ZVL_MODULO(kTabla)
#endif
