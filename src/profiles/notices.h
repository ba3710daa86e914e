#pragma once

#include <QString>

namespace zvl {

// How the program tells the user about a problem: a modal message box titled
// "Error" in the program, a recorder in tests.
class Avisos {
  public:
    enum class Icono { Ninguno, Alto, Exclamacion };
    virtual ~Avisos() = default;
    virtual void Error(const QString& texto, Icono icono = Icono::Alto) = 0;
};

} // namespace zvl
