#pragma once

#include <QString>

namespace zvl {

// The reason behind a failed system call (an errno value), in the language
// the program speaks: the C library's own texts are English here, and an
// English reason inside a Spanish sentence reads as a fault.
QString TextoDeError(int codigo);

} // namespace zvl
