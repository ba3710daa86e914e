/*
 * Test-only stand-in for serial hardware, loaded with LD_PRELOAD.
 *
 * A pseudo-terminal opens like a serial port but refuses the modem-line
 * requests. This library makes the device names listed in ZVL_SHIM_DEVICES
 * (comma-separated, e.g. "/dev/ttyUSB0") open a fresh pseudo-terminal and
 * answers the modem get/set requests for it (a dup() of it reads the same
 * lines, as a tty's does), modelling the wiring of a switch:
 *
 *   CTS reads asserted only while RTS is asserted and switch 1 is closed;
 *   DSR reads asserted only while DTR is asserted and switch 2 is closed.
 *
 * Every other serial device name (/dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS*)
 * is hidden, so that no test ever touches a real port.
 *
 * The test controls it through files in ZVL_SHIM_DIR:
 *   contacts  written by the test: "0" open, "1" switch 1 closed,
 *             "2" switch 2 closed, "3" both closed
 *   lines     written here: "rts=R dtr=D" after every change (R, D 0 or 1)
 *   log       appended here: "RTS 1", "DTR 1", "RTS 0", ... for every change
 *             of an output line, "OPEN device", "CLOSE", "WAIT" when a wait
 *             for a change of the input lines begins; with ZVL_SHIM_TIMES
 *             set, also "GET <monotonic ns>" for every reading of the lines;
 *             with ZVL_SHIM_WAKES set, "WAKE <monotonic ns>" as a wait for a
 *             change of the input lines returns with one
 * The output lines start low at every opening.
 *
 * The wait for a change of the input lines (TIOCMIWAIT, also on a dup() of
 * the port) blocks until a line of its mask reads otherwise than when the
 * wait began, as a serial driver's does; a signal ends it with EINTR. With
 * ZVL_SHIM_WAIT=unsupported it fails at once with ENOTTY, as on a driver
 * that cannot wait.
 *
 * Before it opens a port, QSerialPort takes a lock file, LCK..<name> (e.g.
 * LCK..ttyUSB0), in the first of the system's lock folders it may write
 * (/var/lock, ..., /tmp), and QLockFile, to remove a stale one, another
 * beside it (LCK..<name>.rmlock). For every serial name this library stands
 * in for, those files live in ZVL_SHIM_DIR/lock instead, made on first use:
 * a copy of the program running on this machine, or another test, holding
 * the lock for the same name keeps no test from opening its port, and no
 * test leaves anything in the system's folders. The lock's own code runs as
 * ever; only the paths change, in access, open, statx, stat64, lstat64 and
 * unlink, the calls through which QLockFile and QFileInfo reach the file.
 * Without ZVL_SHIM_DIR no such lock can be taken.
 */
#define _GNU_SOURCE
#include "interposer.h"

#include <errno.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>

#define MAX_FDS 64

struct fake_fd {
    int fd;
    int master; /* -1 for a dup() of a port */
    int rts;
    int dtr;
    int port_fd; /* the fd the port was opened as */
    int watch;   /* inotify on the shim's folder, for the wait; -1 for a dup() */
};

static struct fake_fd fakes[MAX_FDS];
static int nfakes;
/* The table and the contacts cache are shared with a thread that waits. */
static pthread_mutex_t shim_lock = PTHREAD_MUTEX_INITIALIZER;

/* A test asks for this to know that the library is loaded, not only named in
 * LD_PRELOAD. */
int zvl_modem_shim_cargado(void) {
    return 1;
}

static int is_serial_name(const char* path) {
    return path && (strncmp(path, "/dev/ttyUSB", 11) == 0 ||
                    strncmp(path, "/dev/ttyACM", 11) == 0 || strncmp(path, "/dev/ttyS", 9) == 0);
}

static int is_fake_name(const char* path) {
    const char* list = getenv("ZVL_SHIM_DEVICES");
    if (!path || !list)
        return 0;
    size_t len = strlen(path);
    const char* p = list;
    while (*p) {
        const char* end = strchr(p, ',');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        if (n == len && strncmp(p, path, n) == 0)
            return 1;
        if (!end)
            break;
        p = end + 1;
    }
    return 0;
}

/* The folders QSerialPort (Qt 6) looks for a lock folder in, and the
 * temporary folder it tries last. */
static const char* const system_lock_folders[] = {
    "/var/lock", "/etc/locks", "/var/spool/locks",  "/var/spool/uucp",
    "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock",
};

static int same_folder(const char* a, const char* b) {
    if (strcmp(a, b) == 0)
        return 1;
    char ra[PATH_MAX], rb[PATH_MAX];
    return realpath(a, ra) && realpath(b, rb) && strcmp(ra, rb) == 0;
}

static int is_system_lock_folder(const char* dir) {
    for (size_t i = 0; i < sizeof system_lock_folders / sizeof *system_lock_folders; ++i)
        if (same_folder(dir, system_lock_folders[i]))
            return 1;
    const char* tmp = getenv("TMPDIR");
    return tmp && *tmp && same_folder(dir, tmp);
}

/* "LCK..ttyUSB0" or "LCK..ttyUSB0.rmlock" for a serial name of the shim. */
static int is_serial_lock_name(const char* base) {
    static const char prefix[] = "LCK..", suffix[] = ".rmlock";
    if (strncmp(base, prefix, sizeof prefix - 1) != 0)
        return 0;
    const char* name = base + sizeof prefix - 1;
    size_t n = strlen(name);
    if (n >= sizeof suffix && strcmp(name + n - (sizeof suffix - 1), suffix) == 0)
        n -= sizeof suffix - 1;
    char device[300];
    if (n == 0 || n > 200)
        return 0;
    snprintf(device, sizeof device, "/dev/%.*s", (int)n, name);
    return is_serial_name(device);
}

/* Whether path is a lock file of a serial name in a system lock folder; if
 * so, out gets its place in the shim's lock folder ("" without ZVL_SHIM_DIR,
 * which no call can use) and, with create, that folder is made. */
static int private_lock_path(const char* path, int create, char* out, size_t size) {
    if (!path || path[0] != '/')
        return 0;
    const char* slash = strrchr(path, '/');
    if (!is_serial_lock_name(slash + 1))
        return 0;
    char dir[PATH_MAX];
    size_t len = slash == path ? 1 : (size_t)(slash - path);
    if (len >= sizeof dir)
        return 0;
    memcpy(dir, path, len);
    dir[len] = '\0';
    if (!is_system_lock_folder(dir))
        return 0;
    const char* shim = getenv("ZVL_SHIM_DIR");
    out[0] = '\0';
    if (!shim || !*shim)
        return 1;
    snprintf(out, size, "%s/lock", shim);
    if (create && mkdir(out, 0777) != 0 && errno != EEXIST) {
        out[0] = '\0';
        return 1;
    }
    snprintf(out, size, "%s/lock/%s", shim, slash + 1);
    return 1;
}

static void shim_file(const char* name, char* out, size_t size) {
    const char* dir = getenv("ZVL_SHIM_DIR");
    snprintf(out, size, "%s/%s", dir ? dir : "/tmp", name);
}

static void append_log(const char* line) {
    char path[4096];
    shim_file("log", path, sizeof path);
    char buf[256];
    snprintf(buf, sizeof buf, "%s\n", line);
    shim_write_file(path, buf, 1);
}

/* "<what> <monotonic ns>" in the log. */
static void log_time(const char* what) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[64];
    snprintf(line, sizeof line, "%s %lld", what, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    append_log(line);
}

static void write_lines(const struct fake_fd* f) {
    char path[4096];
    shim_file("lines", path, sizeof path);
    char buf[64];
    snprintf(buf, sizeof buf, "rts=%d dtr=%d\n", f->rts, f->dtr);
    shim_write_file(path, buf, 0);
}

/* The contacts file is read again only when it changed, so that the shim
 * adds as little as possible to the cost of a reading. A file system's time
 * stamps may be too coarse to tell two quick writes apart (the kernel's
 * coarse clock, a few milliseconds): the wait, which hears of every write,
 * marks the cache stale, but on a thread of its own and maybe too late for a
 * reading that follows a write at once; so a file written that recently is
 * always read again. */
static int contacts_stale;

static int read_contacts(void) {
    static struct timespec seen_mtime;
    static ino_t seen_inode;
    static int value;
    char path[4096];
    shim_file("contacts", path, sizeof path);
    struct stat st;
    if (stat(path, &st) != 0)
        return 0;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const long long age_ns = (long long)(now.tv_sec - st.st_mtim.tv_sec) * 1000000000LL +
                             (now.tv_nsec - st.st_mtim.tv_nsec);
    const int recent = age_ns < 100LL * 1000000LL;
    if (!contacts_stale && !recent && st.st_ino == seen_inode &&
        st.st_mtim.tv_sec == seen_mtime.tv_sec && st.st_mtim.tv_nsec == seen_mtime.tv_nsec &&
        st.st_size > 0)
        return value;
    int fd = REAL(open)(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char c = '0';
    ssize_t n = read(fd, &c, 1);
    REAL(close)(fd);
    value = n == 1 && c >= '0' && c <= '3' ? c - '0' : 0;
    contacts_stale = 0;
    seen_inode = st.st_ino;
    seen_mtime = st.st_mtim;
    return value;
}

static struct fake_fd* find_fake(int fd) {
    for (int i = 0; i < nfakes; ++i)
        if (fakes[i].fd == fd)
            return &fakes[i];
    return NULL;
}

static int open_fake(const char* path, int flags) {
    if (nfakes >= MAX_FDS) {
        errno = EMFILE;
        return -1;
    }
    int master = REAL(open)("/dev/ptmx", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return -1;
    char slave[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, slave, sizeof slave) != 0) {
        REAL(close)(master);
        return -1;
    }
    int fd = REAL(open)(slave, flags | O_NOCTTY);
    if (fd < 0) {
        REAL(close)(master);
        return -1;
    }
    /* One watch for the port's whole life: closing an inotify descriptor
     * waits for a kernel grace period, which would add to every wait. */
    char dir[4096];
    shim_file("", dir, sizeof dir);
    int watch = inotify_init1(IN_CLOEXEC);
    if (watch >= 0)
        inotify_add_watch(watch, dir, IN_CLOSE_WRITE | IN_MOVED_TO);
    struct fake_fd f = {fd, master, 0, 0, fd, watch};
    pthread_mutex_lock(&shim_lock);
    fakes[nfakes++] = f;
    pthread_mutex_unlock(&shim_lock);
    char line[300];
    snprintf(line, sizeof line, "OPEN %s", path);
    append_log(line);
    write_lines(&f);
    return fd;
}

static int intercept_open(const char* path, int flags, mode_t mode, int* handled) {
    *handled = 1;
    char lock[PATH_MAX];
    if (private_lock_path(path, (flags & O_CREAT) != 0, lock, sizeof lock))
        return REAL(open)(lock, flags, mode);
    if (is_fake_name(path))
        return open_fake(path, flags);
    if (is_serial_name(path)) {
        errno = ENOENT;
        return -1;
    }
    *handled = 0;
    (void)mode;
    return -1;
}

SHIM_OPEN_FAMILY(intercept_open)

int access(const char* path, int how) {
    char lock[PATH_MAX];
    if (private_lock_path(path, 0, lock, sizeof lock))
        return REAL(access)(lock, how);
    if (is_fake_name(path))
        return 0;
    if (is_serial_name(path)) {
        errno = ENOENT;
        return -1;
    }
    return REAL(access)(path, how);
}

int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* buf) {
    char lock[PATH_MAX];
    if (private_lock_path(path, 0, lock, sizeof lock))
        path = lock;
    return REAL(statx)(dirfd, path, flags, mask, buf);
}

/* Where the kernel has no statx, Qt asks these. */
int stat64(const char* path, struct stat64* buf) {
    char lock[PATH_MAX];
    if (private_lock_path(path, 0, lock, sizeof lock))
        path = lock;
    return REAL(stat64)(path, buf);
}

int lstat64(const char* path, struct stat64* buf) {
    char lock[PATH_MAX];
    if (private_lock_path(path, 0, lock, sizeof lock))
        path = lock;
    return REAL(lstat64)(path, buf);
}

int unlink(const char* path) {
    char lock[PATH_MAX];
    if (private_lock_path(path, 0, lock, sizeof lock))
        path = lock;
    return REAL(unlink)(path);
}

int close(int fd) {
    pthread_mutex_lock(&shim_lock);
    struct fake_fd* f = find_fake(fd);
    int was_port = 0;
    if (f) {
        was_port = f->master >= 0;
        if (was_port) {
            REAL(close)(f->master);
            if (f->watch >= 0)
                REAL(close)(f->watch);
        }
        *f = fakes[--nfakes];
    }
    pthread_mutex_unlock(&shim_lock);
    if (was_port)
        append_log("CLOSE");
    return REAL(close)(fd);
}

int dup(int fd) {
    int copy = REAL(dup)(fd);
    pthread_mutex_lock(&shim_lock);
    struct fake_fd* f = find_fake(fd);
    if (copy >= 0 && f && nfakes < MAX_FDS) {
        struct fake_fd d = {copy, -1, 0, 0, f->port_fd, -1};
        fakes[nfakes++] = d;
    }
    pthread_mutex_unlock(&shim_lock);
    return copy;
}

/* The input lines as the wiring makes them, from the port's output lines;
 * -1 when the port is closed. Called with the lock held. */
static int input_lines(int port_fd) {
    struct fake_fd* port = find_fake(port_fd);
    if (!port || port->master < 0)
        return -1;
    int contacts = read_contacts();
    int v = 0;
    if (port->rts && (contacts & 1))
        v |= TIOCM_CTS;
    if (port->dtr && (contacts & 2))
        v |= TIOCM_DSR;
    return v;
}

/* Every file written whole in the shim's folder, the test's (contacts) and
 * the shim's own (lines, when the program powers a switch), wakes the wait to
 * look again. */
static int wait_for_change(int port_fd, unsigned long mask) {
    const char* mode = getenv("ZVL_SHIM_WAIT");
    if (mode && strcmp(mode, "unsupported") == 0) {
        errno = ENOTTY;
        return -1;
    }
    pthread_mutex_lock(&shim_lock);
    struct fake_fd* port = find_fake(port_fd);
    int watch = port ? port->watch : -1;
    int before = input_lines(port_fd);
    pthread_mutex_unlock(&shim_lock);
    if (before < 0 || watch < 0) {
        errno = EIO;
        return -1;
    }
    append_log("WAIT");
    for (;;) {
        char events[4096];
        if (read(watch, events, sizeof events) < 0)
            return -1;
        pthread_mutex_lock(&shim_lock);
        contacts_stale = 1;
        int now = input_lines(port_fd);
        pthread_mutex_unlock(&shim_lock);
        if (now < 0) {
            errno = EIO;
            return -1;
        }
        if ((unsigned long)(now ^ before) & mask) {
            if (getenv("ZVL_SHIM_WAKES"))
                log_time("WAKE");
            return 0;
        }
    }
}

/* Only changes are logged: the lines start low at every opening, so the first
 * write of either line always shows. */
static void set_lines(struct fake_fd* f, int bits, int value) {
    int changed = 0;
    if ((bits & TIOCM_RTS) && f->rts != value) {
        f->rts = value;
        append_log(value ? "RTS 1" : "RTS 0");
        changed = 1;
    }
    if ((bits & TIOCM_DTR) && f->dtr != value) {
        f->dtr = value;
        append_log(value ? "DTR 1" : "DTR 0");
        changed = 1;
    }
    if (changed)
        write_lines(f);
}

static int fake_ioctl(int fd, unsigned long request, void* arg);

int ioctl(int fd, unsigned long request, ...) {
    void* arg;
    SHIM_IOCTL_ARG(request, arg);
    if (request == TIOCMIWAIT) {
        pthread_mutex_lock(&shim_lock);
        struct fake_fd* w = find_fake(fd);
        int port_fd = w ? w->port_fd : -1;
        pthread_mutex_unlock(&shim_lock);
        if (port_fd >= 0)
            return wait_for_change(port_fd, (unsigned long)arg);
        return REAL(ioctl)(fd, request, arg);
    }
    pthread_mutex_lock(&shim_lock);
    int r = fake_ioctl(fd, request, arg);
    pthread_mutex_unlock(&shim_lock);
    return r == -2 ? REAL(ioctl)(fd, request, arg) : r;
}

/* The modem requests on a port; -2 for every other request or file. Called
 * with the lock held. */
static int fake_ioctl(int fd, unsigned long request, void* arg) {
    struct fake_fd* f = find_fake(fd);
    if (f && f->master < 0 && request == TIOCMGET)
        f = find_fake(f->port_fd); /* a dup() reads its port's lines */
    if (f && f->master >= 0) {
        int* bits = (int*)arg;
        switch (request) {
        case TIOCMGET: {
            if (getenv("ZVL_SHIM_TIMES"))
                log_time("GET");
            int contacts = read_contacts();
            int v = 0;
            if (f->rts)
                v |= TIOCM_RTS;
            if (f->dtr)
                v |= TIOCM_DTR;
            if (f->rts && (contacts & 1))
                v |= TIOCM_CTS;
            if (f->dtr && (contacts & 2))
                v |= TIOCM_DSR;
            *bits = v;
            return 0;
        }
        case TIOCMBIS:
            set_lines(f, *bits, 1);
            return 0;
        case TIOCMBIC:
            set_lines(f, *bits, 0);
            return 0;
        case TIOCMSET:
            if ((*bits & TIOCM_RTS) != (f->rts ? TIOCM_RTS : 0))
                set_lines(f, TIOCM_RTS, (*bits & TIOCM_RTS) != 0);
            if ((*bits & TIOCM_DTR) != (f->dtr ? TIOCM_DTR : 0))
                set_lines(f, TIOCM_DTR, (*bits & TIOCM_DTR) != 0);
            return 0;
        default:
            break;
        }
    }
    return -2;
}
