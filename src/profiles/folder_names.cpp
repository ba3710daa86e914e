/*
 * Judges a name by its text alone, without looking at the disk, and stops at the first forbidden
 * character.
 */
#include "profiles/folder_names.h"

namespace zvl {

bool NombreDeCarpetaValido(const QString& nombre) {
    if (nombre.isEmpty() || nombre == u"." || nombre == u"..")
        return false;
    for (QChar c : nombre) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace zvl
