#!/usr/bin/env bash
# A Wayland session where no backend can drive the pointer (no compositor
# answers, no session bus): the program says why on standard error and in an
# Error box, never runs silently. Run inside with_desktop.sh --bare.
#   no_backend.sh <folder of zvl and its data> [uinput shim]
# The uinput shim, preloaded without a log, makes /dev/uinput absent even on
# a machine that has one, so that no test makes a real input device.
set -u
source "$(dirname "$0")/../lib.sh"
RUN_DIR=$1
if [ -n "${2:-}" ]; then export LD_PRELOAD=$2; fi
W=$(mktemp -d /tmp/zvl-nobackend.XXXXXX)
PID=""
cleanup() { [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null; rm -rf "$W"; }
trap cleanup EXIT
cp -r "$RUN_DIR/zvl" "$RUN_DIR/general" "$RUN_DIR/zvl.html" "$RUN_DIR/modulos" "$W/"
WAYLAND_DISPLAY=zvl-none-$$ XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway \
  DBUS_SESSION_BUS_ADDRESS=unix:path=$W/no-bus "$W/zvl" 2>"$W/err.log" &
PID=$!
error_box_or_end() {
  xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || ! kill -0 "$PID" 2>/dev/null
}
wait_for 10 error_box_or_end || true
cat "$W/err.log"
xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || { echo "FAIL: no Error box"; exit 1; }
grep -q "wlroots: " "$W/err.log" && grep -q "gnome: " "$W/err.log" &&
  grep -q "compositor wlroots (sway, labwc, wayfire) o GNOME" "$W/err.log" ||
  { echo "FAIL: the message does not say what would make it work"; exit 1; }
grep -q "x11: " "$W/err.log" && { echo "FAIL: XTest was tried on a Wayland session"; exit 1; }
if [ -n "${2:-}" ]; then
  grep -q "kwin: " "$W/err.log" && grep -q "uinput: " "$W/err.log" ||
    { echo "FAIL: KWin's way or uinput was not tried"; exit 1; }
fi
kill -0 "$PID" 2>/dev/null || { echo "FAIL: the program did not wait at its message"; exit 1; }
kill -9 "$PID"; wait "$PID" 2>/dev/null; PID=""

# The key Puntero of zvl.ini forces one way and tries no other.
printf '[Programa]\nPuntero=gnome\n' > "$W/zvl.ini"
WAYLAND_DISPLAY=zvl-none-$$ XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway \
  DBUS_SESSION_BUS_ADDRESS=unix:path=$W/no-bus "$W/zvl" 2>"$W/err.log" &
PID=$!
wait_for 10 grep -q "gnome: " "$W/err.log" || true
cat "$W/err.log"
grep -q "gnome: " "$W/err.log" || { echo "FAIL: the forced way was not tried"; exit 1; }
grep -q "wlroots: " "$W/err.log" && { echo "FAIL: a way the setting did not ask for was tried"; exit 1; }
echo PASS
