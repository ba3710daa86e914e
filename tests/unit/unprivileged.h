#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvl::prueba {

// The user "nobody": what a file of another user, or a folder one may not
// write to, is made against when the test runs as root (as CI does), where
// permission bits stop nothing.
inline constexpr uid_t kNadie = 65534;

inline bool SoyRoot() {
    return ::geteuid() == 0;
}

// Runs `accion` in a child process as a user without privileges: "nobody"
// when this test runs as root, else this same user. Returns the child's
// exit status (`accion`'s return value), or -1 when it did not end normally.
inline int SinPrivilegios(const std::function<int()>& accion) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        if (SoyRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNadie) != 0 || ::setuid(kNadie) != 0))
            ::_exit(99);
        ::_exit(accion());
    }
    int estado = 0;
    if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

// Makes `ruta` a file that the process of SinPrivilegios cannot read: root's
// and 0600 when the test runs as root, else this user's and 0000.
inline bool HacerIlegible(const QString& ruta) {
    const QByteArray r = QFile::encodeName(ruta);
    return ::chmod(r.constData(), SoyRoot() ? 0600 : 0000) == 0;
}

// Lets the process of SinPrivilegios create files in `carpeta` (or, with
// `escribible` false, only read them).
inline bool AbrirCarpeta(const QString& carpeta, bool escribible = true) {
    return ::chmod(QFile::encodeName(carpeta).constData(), escribible ? 0777 : 0555) == 0;
}

} // namespace zvl::prueba
