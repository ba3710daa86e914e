/*
 * Test-only recorder of the file calls that make a write safe, loaded with
 * LD_PRELOAD.
 *
 * Once a test calls zvl_io_shim_vigilar(folder), every write, flush and
 * rename of a file directly inside that folder is recorded, one line each,
 * with names relative to the folder:
 *   write <name>           data written (a run of writes to one file is one line)
 *   fsync <name>           the file flushed (fsync or fdatasync)
 *   fsync .                the folder itself flushed
 *   rename <from> <to>     a rename inside the folder
 * The record is what the system was asked, whatever the writer says it did:
 * it does not depend on any hook of the code under test.
 */
#define _GNU_SOURCE
#include "interposer.h"

#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static pthread_mutex_t candado = PTHREAD_MUTEX_INITIALIZER;
static char carpeta[PATH_MAX];  /* as the test gave it */
static char canonica[PATH_MAX]; /* with every link resolved */
static char registro[1 << 16];
static size_t largo;
static char ultima[2 * PATH_MAX];

void zvl_io_shim_vigilar(const char* folder) {
    pthread_mutex_lock(&candado);
    snprintf(carpeta, sizeof carpeta, "%s", folder);
    if (!realpath(folder, canonica))
        snprintf(canonica, sizeof canonica, "%s", folder);
    largo = 0;
    registro[0] = '\0';
    ultima[0] = '\0';
    pthread_mutex_unlock(&candado);
}

const char* zvl_io_shim_registro(void) {
    return registro;
}

/* The name of `ruta` inside the watched folder, "." for the folder itself,
 * NULL for anything else. */
static const char* Dentro(const char* ruta, const char* base) {
    const size_t n = strlen(base);
    if (n == 0 || strncmp(ruta, base, n) != 0)
        return NULL;
    if (ruta[n] == '\0')
        return ".";
    if (ruta[n] != '/' || strchr(ruta + n + 1, '/'))
        return NULL;
    return ruta + n + 1;
}

static const char* NombreDeRuta(const char* ruta) {
    const char* nombre = Dentro(ruta, carpeta);
    return nombre ? nombre : Dentro(ruta, canonica);
}

static const char* NombreDeFd(int fd, char* ruta, size_t n) {
    char enlace[64];
    snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    const ssize_t k = readlink(enlace, ruta, n - 1);
    if (k <= 0)
        return NULL;
    ruta[k] = '\0';
    return NombreDeRuta(ruta);
}

static void Anotar(const char* que, const char* a, const char* b) {
    char linea[2 * PATH_MAX];
    if (b)
        snprintf(linea, sizeof linea, "%s %s %s", que, a, b);
    else
        snprintf(linea, sizeof linea, "%s %s", que, a);
    if (strcmp(que, "write") == 0 && strcmp(linea, ultima) == 0)
        return;
    snprintf(ultima, sizeof ultima, "%s", linea);
    const int escrito = snprintf(registro + largo, sizeof registro - largo, "%s\n", linea);
    if (escrito > 0 && (size_t)escrito < sizeof registro - largo)
        largo += (size_t)escrito;
}

static void AnotarFd(const char* que, int fd) {
    pthread_mutex_lock(&candado);
    if (carpeta[0] != '\0') {
        char ruta[PATH_MAX];
        const char* nombre = NombreDeFd(fd, ruta, sizeof ruta);
        if (nombre)
            Anotar(que, nombre, NULL);
    }
    pthread_mutex_unlock(&candado);
}

static void AnotarRenombre(const char* desde, const char* hacia) {
    pthread_mutex_lock(&candado);
    if (carpeta[0] != '\0') {
        const char* a = NombreDeRuta(desde);
        const char* b = NombreDeRuta(hacia);
        if (a || b)
            Anotar("rename", a ? a : desde, b ? b : hacia);
    }
    pthread_mutex_unlock(&candado);
}

ssize_t write(int fd, const void* datos, size_t n) {
    AnotarFd("write", fd);
    return REAL(write)(fd, datos, n);
}

ssize_t pwrite(int fd, const void* datos, size_t n, off_t donde) {
    AnotarFd("write", fd);
    return REAL(pwrite)(fd, datos, n, donde);
}

int fsync(int fd) {
    AnotarFd("fsync", fd);
    return REAL(fsync)(fd);
}

int fdatasync(int fd) {
    AnotarFd("fsync", fd);
    return REAL(fdatasync)(fd);
}

int rename(const char* desde, const char* hacia) {
    AnotarRenombre(desde, hacia);
    return REAL(rename)(desde, hacia);
}

int renameat(int dirDesde, const char* desde, int dirHacia, const char* hacia) {
    AnotarRenombre(desde, hacia);
    return REAL(renameat)(dirDesde, desde, dirHacia, hacia);
}
