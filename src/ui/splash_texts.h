#pragma once

#include <QtGlobal>

namespace zvl {

// The splash's texts as its translators see them. The splash keeps its own
// copies shifted and translates them once shifted back; a test checks that
// both lists agree.
inline constexpr const char* kTextosInicio[] = {
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "."),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "Zevolante"),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "Versión "),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "Proyecto ZVL"),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "Mouse con un solo pulsador"),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio",
                      "Si este programa le resulta útil puede enviar una contribución"),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "voluntaria a la siguiente dirección postal:"),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "la de quien le entregó este programa."),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "De esta manera permitirá que continúe el desarrollo"),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio", "y perfeccionamiento de programas de este tipo."),
    QT_TRANSLATE_NOOP("zvl::VentanaInicio",
                      "ZVL 3.0: el mouse de todo el escritorio con un solo pulsador."),
};

} // namespace zvl
