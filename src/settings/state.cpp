#include "settings/state.h"

namespace zvl {

Estado estado;

} // namespace zvl
