/*
 * Turns an errno value into a sentence in the program's language, from a fixed table of codes or,
 * for a code not listed there, from the C library's text.
 */
#include "platform/system_errors.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace zvl {

namespace {
// One errno value and its Spanish source text. QT_TRANSLATE_NOOP only marks the text for the
// translation tools; the lookup happens at each call of TextoDeError, so its context there must
// stay "ErrorSistema", as in the table, or the translation is not found.
struct TextoError {
    int codigo;
    const char* texto;
};

// The reasons a person can meet with the profile files and folders.
constexpr TextoError kTextos[] = {
    {EACCES, QT_TRANSLATE_NOOP("ErrorSistema", "permiso denegado")},
    {EPERM, QT_TRANSLATE_NOOP("ErrorSistema", "operación no permitida")},
    {ENOENT, QT_TRANSLATE_NOOP("ErrorSistema", "no existe el archivo o la carpeta")},
    {ENOSPC, QT_TRANSLATE_NOOP("ErrorSistema", "no queda espacio en el dispositivo")},
    {EDQUOT, QT_TRANSLATE_NOOP("ErrorSistema", "se superó la cuota de disco")},
    {EROFS, QT_TRANSLATE_NOOP("ErrorSistema", "el sistema de archivos es de sólo lectura")},
    {EEXIST, QT_TRANSLATE_NOOP("ErrorSistema", "el archivo ya existe")},
    {EIO, QT_TRANSLATE_NOOP("ErrorSistema", "error de entrada o salida")},
    {EISDIR, QT_TRANSLATE_NOOP("ErrorSistema", "es una carpeta")},
    {ENOTDIR, QT_TRANSLATE_NOOP("ErrorSistema", "una parte de la ruta no es una carpeta")},
    {ELOOP, QT_TRANSLATE_NOOP("ErrorSistema", "demasiados enlaces simbólicos")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("ErrorSistema", "el nombre es demasiado largo")},
    {EBUSY, QT_TRANSLATE_NOOP("ErrorSistema", "el recurso está ocupado")},
    {ETXTBSY, QT_TRANSLATE_NOOP("ErrorSistema", "el archivo está ocupado")},
    {EMFILE, QT_TRANSLATE_NOOP("ErrorSistema", "hay demasiados archivos abiertos")},
    {ENFILE, QT_TRANSLATE_NOOP("ErrorSistema", "hay demasiados archivos abiertos en el sistema")},
    {ENOMEM, QT_TRANSLATE_NOOP("ErrorSistema", "no hay memoria suficiente")},
    {EFBIG, QT_TRANSLATE_NOOP("ErrorSistema", "el archivo es demasiado grande")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("ErrorSistema", "la carpeta no está vacía")},
    {EXDEV, QT_TRANSLATE_NOOP("ErrorSistema", "la ruta está en otro sistema de archivos")},
    {EINVAL, QT_TRANSLATE_NOOP("ErrorSistema", "argumento no válido")},
    {ENXIO, QT_TRANSLATE_NOOP("ErrorSistema", "no existe el dispositivo")},
    {ENODEV, QT_TRANSLATE_NOOP("ErrorSistema", "no existe el dispositivo")},
    {ESTALE, QT_TRANSLATE_NOOP("ErrorSistema", "la ruta de red ya no es válida")},
};
} // namespace

// A listed code gives its own text: ENOENT gives "no existe el archivo o la carpeta" when no
// translation is loaded. Another code, such as EPIPE (32 on Linux), gives "error del sistema 32
// (...)" with the system's words in the brackets. Those words go in last, so a percent sign in
// them is not taken for a place to fill.
QString TextoDeError(int codigo) {
    // A linear search where the first match wins: a second entry for the same code would never be
    // reached.
    for (const TextoError& t : kTextos) {
        if (t.codigo == codigo)
            return QCoreApplication::translate("ErrorSistema", t.texto);
    }
    //: An error the program has no text of its own for: its number and the system's words.
    return QCoreApplication::translate("ErrorSistema", "error del sistema %1 (%2)")
        .arg(codigo)
        .arg(QString::fromLocal8Bit(std::strerror(codigo)));
}

} // namespace zvl
