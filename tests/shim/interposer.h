/*
 * What the test shims share to stand in front of the C library: its own
 * functions behind theirs, and the open family handed to one function of
 * the shim. Each shim defines _GNU_SOURCE before any include, as RTLD_NEXT
 * and the *64 calls need.
 */
#ifndef ZVL_SHIM_INTERPOSER_H
#define ZVL_SHIM_INTERPOSER_H

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

/* The C library's `fn` (the next one after the shim's own), looked up at
 * the first call through each place that names it. */
#define REAL(fn)                                                                                   \
    (*({                                                                                           \
        static __typeof__(&fn) real_fn_;                                                           \
        if (!real_fn_)                                                                             \
            real_fn_ = (__typeof__(&fn))dlsym(RTLD_NEXT, #fn);                                     \
        real_fn_;                                                                                  \
    }))

/* The mode argument of the open family exists only with O_CREAT or
 * O_TMPFILE. */
#define SHIM_MODE_ARG(flags, mode)                                                                 \
    do {                                                                                           \
        if ((flags) & (O_CREAT | O_TMPFILE)) {                                                     \
            va_list ap_;                                                                           \
            va_start(ap_, flags);                                                                  \
            (mode) = (mode_t)va_arg(ap_, int);                                                     \
            va_end(ap_);                                                                           \
        }                                                                                          \
    } while (0)

/* The one pointer-sized argument of an ioctl request. */
#define SHIM_IOCTL_ARG(request, arg)                                                               \
    do {                                                                                           \
        va_list ap_;                                                                               \
        va_start(ap_, request);                                                                    \
        (arg) = va_arg(ap_, void*);                                                                \
        va_end(ap_);                                                                               \
    } while (0)

/* Defines open, open64, openat and openat64 over the shim's
 *   static int take(const char* path, int flags, mode_t mode, int* taken);
 * which answers the paths it stands in for (setting *taken); every other
 * path goes on to the C library, open and open64 to its open, openat and
 * openat64 to its openat. */
#define SHIM_OPEN_FAMILY(take)                                                                     \
    static int shim_open_(int at, int dirfd, const char* path, int flags, mode_t mode) {           \
        int taken = 0;                                                                             \
        const int fd = take(path, flags, mode, &taken);                                            \
        if (taken)                                                                                 \
            return fd;                                                                             \
        return at ? REAL(openat)(dirfd, path, flags, mode) : REAL(open)(path, flags, mode);        \
    }                                                                                              \
    int open(const char* path, int flags, ...) {                                                   \
        mode_t mode = 0;                                                                           \
        SHIM_MODE_ARG(flags, mode);                                                                \
        return shim_open_(0, AT_FDCWD, path, flags, mode);                                         \
    }                                                                                              \
    int open64(const char* path, int flags, ...) {                                                 \
        mode_t mode = 0;                                                                           \
        SHIM_MODE_ARG(flags, mode);                                                                \
        return shim_open_(0, AT_FDCWD, path, flags, mode);                                         \
    }                                                                                              \
    int openat(int dirfd, const char* path, int flags, ...) {                                      \
        mode_t mode = 0;                                                                           \
        SHIM_MODE_ARG(flags, mode);                                                                \
        return shim_open_(1, dirfd, path, flags, mode);                                            \
    }                                                                                              \
    int openat64(int dirfd, const char* path, int flags, ...) {                                    \
        mode_t mode = 0;                                                                           \
        SHIM_MODE_ARG(flags, mode);                                                                \
        return shim_open_(1, dirfd, path, flags, mode);                                            \
    }

/* Writes `text` to the file at `path` (appended, or over what it held), made
 * with mode 0644 when missing, past any interposer of write. */
static inline void shim_write_file(const char* path, const char* text, int append) {
    const int fd =
        REAL(open)(path, O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0)
        return;
    if (REAL(write)(fd, text, strlen(text)) < 0) {
    }
    REAL(close)(fd);
}

#endif
