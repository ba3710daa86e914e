#pragma once

#include <QString>

namespace zvl {

// How the profile code tells the user about a problem: a modal message box
// titled "Error" in the program, a recorder in tests.
class Avisos {
  public:
    virtual ~Avisos() = default;
    virtual void Error(const QString& texto) = 0;
};

} // namespace zvl
