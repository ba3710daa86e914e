/*
 * Test-only stand-in for /dev/uinput, loaded with LD_PRELOAD.
 *
 * With ZVL_UINPUT_LOG set to a file name, opening /dev/uinput gives a
 * descriptor that answers the requests libevdev makes to create a virtual
 * device (version 5, so the setup and axis requests, the bits, create,
 * the device's name, destroy) and appends one line per thing done to that
 * file:
 *   OPEN                        the device file was opened
 *   SETUP <name>                the device's name
 *   AXIS <code> <min> <max> <value>
 *   KEYBIT <code>
 *   CREATE / DESTROY / CLOSE
 *   ABS_X <v>, ABS_Y <v>, BTN_LEFT <v>, BTN_RIGHT <v>, SYN, EV <t> <c> <v>
 *                               every event written
 * With ZVL_UINPUT_DENY set, opening /dev/uinput fails with EACCES; without
 * either, it fails with ENOENT, so that no test reaches a real device.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/uinput.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

static int (*real_open)(const char*, int, ...);
static int (*real_close)(int);
static int (*real_ioctl)(int, unsigned long, ...);
static ssize_t (*real_write)(int, const void*, size_t);

static int fake_fd = -1;

/* A test asks for this to know that the library is loaded, not only named in
 * LD_PRELOAD: without it the pointer would be the machine's own uinput. */
int zvl_uinput_shim_cargado(void) {
    return 1;
}

static void load_real(void) {
    if (!real_open) {
        real_open = dlsym(RTLD_NEXT, "open");
        real_close = dlsym(RTLD_NEXT, "close");
        real_ioctl = dlsym(RTLD_NEXT, "ioctl");
        real_write = dlsym(RTLD_NEXT, "write");
    }
}

static void log_line(const char* fmt, ...) {
    const char* path = getenv("ZVL_UINPUT_LOG");
    if (!path)
        return;
    FILE* f = fopen(path, "a");
    if (!f)
        return;
    va_list ap;
    va_start(ap, fmt);
    vfprintf(f, fmt, ap);
    va_end(ap);
    fputc('\n', f);
    fclose(f);
}

static int open_uinput(int flags) {
    if (getenv("ZVL_UINPUT_DENY")) {
        errno = EACCES;
        return -1;
    }
    if (!getenv("ZVL_UINPUT_LOG")) {
        errno = ENOENT;
        return -1;
    }
    fake_fd = real_open("/dev/null", (flags & O_CLOEXEC) | O_RDWR);
    if (fake_fd >= 0)
        log_line("OPEN");
    return fake_fd;
}

int open(const char* path, int flags, ...) {
    load_real();
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (strcmp(path, "/dev/uinput") == 0)
        return open_uinput(flags);
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int close(int fd) {
    load_real();
    if (fd >= 0 && fd == fake_fd) {
        log_line("CLOSE");
        fake_fd = -1;
    }
    return real_close(fd);
}

static int answer_ioctl(unsigned long request, void* arg) {
    if (request == UI_GET_VERSION) {
        *(unsigned int*)arg = 5;
    } else if (request == UI_DEV_SETUP) {
        log_line("SETUP %s", ((struct uinput_setup*)arg)->name);
    } else if (request == UI_ABS_SETUP) {
        const struct uinput_abs_setup* a = arg;
        log_line("AXIS %u %d %d %d", a->code, a->absinfo.minimum, a->absinfo.maximum,
                 a->absinfo.value);
    } else if (request == UI_SET_KEYBIT) {
        log_line("KEYBIT %lu", (unsigned long)arg);
    } else if (request == UI_DEV_CREATE) {
        log_line("CREATE");
    } else if (request == UI_DEV_DESTROY) {
        log_line("DESTROY");
    } else if (_IOC_TYPE(request) == _IOC_TYPE(UI_GET_SYSNAME(0)) &&
               _IOC_NR(request) == _IOC_NR(UI_GET_SYSNAME(0))) {
        snprintf(arg, _IOC_SIZE(request), "input-zvl-shim");
    }
    /* UI_SET_EVBIT, UI_SET_ABSBIT, UI_SET_PROPBIT: accepted. */
    return 0;
}

int ioctl(int fd, unsigned long request, ...) {
    load_real();
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (fd >= 0 && fd == fake_fd)
        return answer_ioctl(request, arg);
    return real_ioctl(fd, request, arg);
}

static void log_event(const struct input_event* ev) {
    if (ev->type == EV_SYN && ev->code == SYN_REPORT)
        log_line("SYN");
    else if (ev->type == EV_ABS && ev->code == ABS_X)
        log_line("ABS_X %d", ev->value);
    else if (ev->type == EV_ABS && ev->code == ABS_Y)
        log_line("ABS_Y %d", ev->value);
    else if (ev->type == EV_KEY && ev->code == BTN_LEFT)
        log_line("BTN_LEFT %d", ev->value);
    else if (ev->type == EV_KEY && ev->code == BTN_RIGHT)
        log_line("BTN_RIGHT %d", ev->value);
    else
        log_line("EV %u %u %d", ev->type, ev->code, ev->value);
}

ssize_t write(int fd, const void* buf, size_t count) {
    load_real();
    if (fd < 0 || fd != fake_fd)
        return real_write(fd, buf, count);
    const struct input_event* ev = buf;
    for (size_t i = 0; i < count / sizeof *ev; i++)
        log_event(&ev[i]);
    return (ssize_t)count;
}
