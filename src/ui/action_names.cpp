/*
 * Turns a scan position into a translated action name, looked up in a fixed table at each call.
 */
#include "ui/action_names.h"

#include <QCoreApplication>

#include <array>

namespace zvl {

namespace {
// The order is the scan order, so moving an entry renames positions. The texts are only marked
// here, under the same context that the lookup uses.
constexpr std::array<const char*, 10> kNombres = {
    QT_TRANSLATE_NOOP("Acciones", "Mover arriba"),
    QT_TRANSLATE_NOOP("Acciones", "Mover a la derecha"),
    QT_TRANSLATE_NOOP("Acciones", "Mover abajo"),
    QT_TRANSLATE_NOOP("Acciones", "Mover a la izquierda"),
    QT_TRANSLATE_NOOP("Acciones", "Clic"),
    QT_TRANSLATE_NOOP("Acciones", "Doble clic"),
    QT_TRANSLATE_NOOP("Acciones", "Arrastrar"),
    QT_TRANSLATE_NOOP("Acciones", "Clic derecho"),
    QT_TRANSLATE_NOOP("Acciones", "Colocar el puntero"),
    QT_TRANSLATE_NOOP("Acciones", "Elegir un control"),
};
} // namespace

QString NombreDeAccion(int luz) {
    if (luz < 1 || luz > static_cast<int>(kNombres.size()))
        return {};
    // Positions start at 1: position 8 reads index 7, "Clic derecho".
    return QCoreApplication::translate("Acciones", kNombres[static_cast<size_t>(luz - 1)]);
}

} // namespace zvl
