#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The mode bits of the files a test makes the program create, and the
// process's umask under which it creates them.

// The file's permission bits, or -1 when it is not there.
inline int ModoDe(const QString& ruta) {
    struct stat st = {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// The process's file mode mask for one test; the old one comes back however
// the test ends.
class ConMascara {
  public:
    explicit ConMascara(mode_t mascara) : antes_(::umask(mascara)) {}
    ~ConMascara() { ::umask(antes_); }
    ConMascara(const ConMascara&) = delete;
    ConMascara& operator=(const ConMascara&) = delete;

  private:
    mode_t antes_;
};
