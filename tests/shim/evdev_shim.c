/*
 * Test-only stand-in for input devices, loaded with LD_PRELOAD.
 *
 * There is no /dev/uinput on the test machines, so a test makes a folder of
 * FIFOs named event0, event1, ... and gives it as the program's device
 * folder and in ZVL_EVDEV_SHIM_DIR. Opening a FIFO there opens it for
 * reading and writing (so a read finds no data rather than an end of file)
 * and this library answers libevdev's requests for it from the description
 * file beside it, <node>.desc, lines of key=value:
 *
 *   nombre=Mando adaptativo     the device name (EVIOCGNAME)
 *   id=045e:0b00                USB vendor and product (EVIOCGID)
 *   teclas=304 305              key and button codes it has (EVIOCGBIT)
 *   pulsadas=304                codes held when it is opened (EVIOCGKEY)
 *   permiso=no                  opening fails with EACCES
 *   ocupado=si                  the exclusive grab fails with EBUSY
 *
 * The test writes struct input_event records into the FIFO as the device's
 * events. Reading a device whose node was removed fails with ENODEV, as an
 * unplugged device does. Every grab and ungrab is appended to <node>.log.
 */
#define _GNU_SOURCE
#include "interposer.h"

#include <errno.h>
#include <linux/input.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#define MAX_FDS 64
#define MAX_KEYS 32

struct desc {
    char nombre[256];
    unsigned vendedor, producto;
    int teclas[MAX_KEYS];
    int nteclas;
    int pulsadas[MAX_KEYS];
    int npulsadas;
    int permiso;
    int ocupado;
};

struct fake_fd {
    int fd;
    char path[4096];
    struct desc d;
};

static struct fake_fd fakes[MAX_FDS];
static int nfakes;

/* A test asks for this to know that the library is loaded, not only named in
 * LD_PRELOAD: without it the device folder would be read as real nodes. */
int zvl_evdev_shim_cargado(void) {
    return 1;
}

static int is_fake_node(const char* path) {
    const char* dir = getenv("ZVL_EVDEV_SHIM_DIR");
    if (!path || !dir || !*dir)
        return 0;
    size_t n = strlen(dir);
    if (strncmp(path, dir, n) != 0 || path[n] != '/')
        return 0;
    const char* name = path + n + 1;
    return strncmp(name, "event", 5) == 0 && !strchr(name, '/') && !strchr(name, '.');
}

static void read_list(const char* text, int* out, int* count) {
    *count = 0;
    while (*text && *count < MAX_KEYS) {
        char* end;
        long v = strtol(text, &end, 0);
        if (end == text)
            break;
        out[(*count)++] = (int)v;
        text = end;
    }
}

static int read_desc(const char* path, struct desc* d) {
    char name[4200];
    snprintf(name, sizeof name, "%s.desc", path);
    memset(d, 0, sizeof *d);
    d->permiso = 1;
    FILE* f = fopen(name, "r");
    if (!f)
        return 0;
    char line[1024];
    while (fgets(line, sizeof line, f)) {
        line[strcspn(line, "\n")] = 0;
        char* eq = strchr(line, '=');
        if (!eq)
            continue;
        *eq = 0;
        const char* v = eq + 1;
        if (strcmp(line, "nombre") == 0)
            snprintf(d->nombre, sizeof d->nombre, "%s", v);
        else if (strcmp(line, "id") == 0)
            sscanf(v, "%x:%x", &d->vendedor, &d->producto);
        else if (strcmp(line, "teclas") == 0)
            read_list(v, d->teclas, &d->nteclas);
        else if (strcmp(line, "pulsadas") == 0)
            read_list(v, d->pulsadas, &d->npulsadas);
        else if (strcmp(line, "permiso") == 0)
            d->permiso = strcmp(v, "no") != 0;
        else if (strcmp(line, "ocupado") == 0)
            d->ocupado = strcmp(v, "si") == 0;
    }
    fclose(f);
    return 1;
}

static void append_log(const struct fake_fd* f, const char* text) {
    char name[4200];
    snprintf(name, sizeof name, "%s.log", f->path);
    shim_write_file(name, text, 1);
}

static struct fake_fd* find_fake(int fd) {
    for (int i = 0; i < nfakes; ++i)
        if (fakes[i].fd == fd)
            return &fakes[i];
    return NULL;
}

static int open_fake(const char* path, int flags, mode_t mode, int* taken) {
    (void)mode;
    if (!is_fake_node(path))
        return -1;
    *taken = 1;
    struct desc d;
    if (!read_desc(path, &d)) {
        errno = ENOENT;
        return -1;
    }
    if (!d.permiso) {
        errno = EACCES;
        return -1;
    }
    if (nfakes >= MAX_FDS) {
        errno = EMFILE;
        return -1;
    }
    int fd = REAL(open)(path, O_RDWR | O_NONBLOCK | (flags & O_CLOEXEC));
    if (fd < 0)
        return -1;
    struct fake_fd* f = &fakes[nfakes++];
    f->fd = fd;
    snprintf(f->path, sizeof f->path, "%s", path);
    f->d = d;
    return fd;
}

SHIM_OPEN_FAMILY(open_fake)

int close(int fd) {
    for (int i = 0; i < nfakes; ++i)
        if (fakes[i].fd == fd) {
            fakes[i] = fakes[--nfakes];
            break;
        }
    return REAL(close)(fd);
}

ssize_t read(int fd, void* buf, size_t count) {
    struct fake_fd* f = find_fake(fd);
    if (f && access(f->path, F_OK) != 0) {
        errno = ENODEV;
        return -1;
    }
    return REAL(read)(fd, buf, count);
}

static void set_bit(unsigned char* bits, size_t size, int n) {
    if (n >= 0 && (size_t)(n / 8) < size)
        bits[n / 8] |= (unsigned char)(1u << (n % 8));
}

static int answer(struct fake_fd* f, unsigned long req, void* arg) {
    const unsigned nr = _IOC_NR(req);
    const size_t size = _IOC_SIZE(req);
    if (nr >= 0x20 && nr < 0x20 + EV_CNT && _IOC_DIR(req) == _IOC_READ) { /* EVIOCGBIT */
        memset(arg, 0, size);
        if (nr == 0x20) {
            set_bit(arg, size, EV_SYN);
            set_bit(arg, size, EV_KEY);
        } else if (nr == 0x20 + EV_KEY) {
            for (int i = 0; i < f->d.nteclas; ++i)
                set_bit(arg, size, f->d.teclas[i]);
        }
        return (int)size;
    }
    switch (nr) {
    case 0x01: /* EVIOCGVERSION */
        *(int*)arg = EV_VERSION;
        return 0;
    case 0x02: { /* EVIOCGID */
        struct input_id* id = arg;
        memset(id, 0, sizeof *id);
        id->bustype = BUS_USB;
        id->vendor = (unsigned short)f->d.vendedor;
        id->product = (unsigned short)f->d.producto;
        id->version = 1;
        return 0;
    }
    case 0x03: /* EVIOCGREP */
        memset(arg, 0, size);
        return 0;
    case 0x06: { /* EVIOCGNAME */
        size_t n = strlen(f->d.nombre) + 1;
        if (n > size)
            n = size;
        memcpy(arg, f->d.nombre, n);
        if (n)
            ((char*)arg)[n - 1] = 0;
        return (int)n;
    }
    case 0x07: /* EVIOCGPHYS */
        if (size)
            ((char*)arg)[0] = 0;
        return 1;
    case 0x08: /* EVIOCGUNIQ */
        errno = ENOENT;
        return -1;
    case 0x09: /* EVIOCGPROP */
    case 0x19: /* EVIOCGLED */
    case 0x1b: /* EVIOCGSW */
        memset(arg, 0, size);
        return (int)size;
    case 0x18: /* EVIOCGKEY */
        memset(arg, 0, size);
        for (int i = 0; i < f->d.npulsadas; ++i)
            set_bit(arg, size, f->d.pulsadas[i]);
        return (int)size;
    case 0x90: /* EVIOCGRAB */
        if (arg && f->d.ocupado) {
            errno = EBUSY;
            return -1;
        }
        append_log(f, arg ? "GRAB 1\n" : "GRAB 0\n");
        return 0;
    case 0xa0: /* EVIOCSCLOCKID */
        return 0;
    default:
        errno = EINVAL;
        return -1;
    }
}

int ioctl(int fd, unsigned long req, ...) {
    void* arg;
    SHIM_IOCTL_ARG(req, arg);
    struct fake_fd* f = find_fake(fd);
    if (f && _IOC_TYPE(req) == 'E')
        return answer(f, req, arg);
    return REAL(ioctl)(fd, req, arg);
}
