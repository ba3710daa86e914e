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
#include "interposer.h"

#include <errno.h>
#include <linux/uinput.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>

static int fake_fd = -1;

/* A test asks for this to know that the library is loaded, not only named in
 * LD_PRELOAD: without it the pointer would be the machine's own uinput. */
int zvl_uinput_shim_cargado(void) {
    return 1;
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

static int open_uinput(const char* path, int flags, mode_t mode, int* taken) {
    (void)mode;
    if (strcmp(path, "/dev/uinput") != 0)
        return -1;
    *taken = 1;
    if (getenv("ZVL_UINPUT_DENY")) {
        errno = EACCES;
        return -1;
    }
    if (!getenv("ZVL_UINPUT_LOG")) {
        errno = ENOENT;
        return -1;
    }
    fake_fd = REAL(open)("/dev/null", (flags & O_CLOEXEC) | O_RDWR);
    if (fake_fd >= 0)
        log_line("OPEN");
    return fake_fd;
}

SHIM_OPEN_FAMILY(open_uinput)

int close(int fd) {
    if (fd >= 0 && fd == fake_fd) {
        log_line("CLOSE");
        fake_fd = -1;
    }
    return REAL(close)(fd);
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
    void* arg;
    SHIM_IOCTL_ARG(request, arg);
    if (fd >= 0 && fd == fake_fd)
        return answer_ioctl(request, arg);
    return REAL(ioctl)(fd, request, arg);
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
    if (fd < 0 || fd != fake_fd)
        return REAL(write)(fd, buf, count);
    const struct input_event* ev = buf;
    for (size_t i = 0; i < count / sizeof *ev; i++)
        log_event(&ev[i]);
    return (ssize_t)count;
}
