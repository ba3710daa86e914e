#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace zvl {

// What reading a whole file gave: its bytes, or that it is not there, or
// the reason (an errno value) why it could not be read.
struct ArchivoLeido {
    enum class Estado { Leido, Ausente, Ilegible };
    Estado estado = Estado::Ausente;
    QByteArray datos;
    int error = 0;
};

// Reads the whole file at `ruta`, following symbolic links. A folder or
// anything else that is not a plain file is unreadable.
ArchivoLeido LeerArchivoEntero(const QString& ruta);

// Replaces a file's content so that a crash or power loss at any moment
// leaves either the old or the new file whole, and two writers of the same
// folder never mix: writes a temporary file of a fresh name in the same
// folder (created exclusively, so no link planted there is followed), gives
// it the old file's mode and, where permitted, its owner, flushes it to
// disk, renames it over the old one and flushes the folder. When `ruta` is a
// symbolic link it stays one: the file it leads to is replaced that way.
// Returns 0, or the errno value of the step that failed; the old file is
// then untouched and no temporary file is left.
//
// `alPaso`, when set, is called before each step with the step's name; tests
// use it to stop the writer between steps.
int EscribirArchivoAtomico(const QString& ruta, const QByteArray& datos,
                           const std::function<void(const char* paso)>& alPaso = {});

// Removes what writers killed in the middle left in `carpeta`: the
// temporary files of EscribirArchivoAtomico for the files `nombres`. Only
// for the one program that owns the folder, when no write can be going on.
void BorrarTemporalesViejos(const QString& carpeta, const QStringList& nombres);

// 0 when this process can create files in `carpeta`, else the reason (an
// errno value: a read-only medium, a folder of another user).
int PorQueNoSeEscribe(const QString& carpeta);

} // namespace zvl
