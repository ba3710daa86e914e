#!/usr/bin/env bash
# Item scanning's reach benchmark on real windows (run inside
# with_desktop.sh): a private session bus with the accessibility bus, the
# desktop's accessibility turned on by the reader's own switch, then the Qt
# and the GTK 3 test window of 48 buttons under a menu bar, one at a time,
# each focused and read once by the accessibility reader; bench_items then
# plays the simulated person over what was read, with item scanning and with
# point scanning. It fails only when a window cannot be started or read;
# targets missed are printed as missed.
#   bench_items.sh <bench_items> <zvl_atspi_controls> <zvl_qt_buttons> [bench_items options...]
set -euo pipefail
LAUNCHER=/usr/libexec/at-spi-bus-launcher
HERE=$(dirname "$0")
source "$HERE/../e2e/lib.sh"
BENCH=$1 TOOL=$2 QT_BUTTONS=$3
shift 3
need_tools dbus-daemon dbus-send "$LAUNCHER" /usr/bin/python3 xdotool xdpyinfo
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
  2>/dev/null || unavailable "GTK 3 for Python (python3-gi, gir1.2-gtk-3.0) is missing"

W=$(mktemp -d /tmp/zvl-bench-items.XXXXXX)
export HOME=$W ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
private_runtime
BUS_PID="" A11Y_PID="" pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_accessibility_bus
  rm -rf "$W" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

start_accessibility_bus "$W/atspi.log"
# On for the whole run: Qt puts its windows on the bus only while it is.
"$TOOL" encender 600 >"$W/encendida.log" 2>&1 &
pids+=($!)
wait_for 5 grep -q hecho "$W/encendida.log" || fail "accessibility did not come on"
SCREEN=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print "0,0," d[1] "," d[2]}')

# Starts a window, reads it once focused, closes it.
read_window() { # name, title, command...
  local name=$1 title=$2 wid pid
  shift 2
  "$@" "$W/$name.layout" >"$W/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  wait_for 15 test -s "$W/$name.layout" || fail "$name: the window did not start"
  wait_for 5 visible "^$title\$" || fail "$name: the window is not shown"
  wid=$(window_id "^$title\$")
  activate "$wid"
  sleep 0.5
  "$TOOL" leer --presupuesto=5000 "$SCREEN" >"$W/$name.txt" 2>>"$W/${name}_reader.log" ||
    fail "$name: the reader found no focused window: $(tail -1 "$W/$name.txt")"
  [ "$(grep -c '^control boton ' "$W/$name.txt")" = 48 ] ||
    fail "$name: not the 48 buttons read: $(grep '^lectura' "$W/$name.txt")"
  echo "   $name: $(grep '^lectura' "$W/$name.txt")"
  kill "$pid" 2>/dev/null || true
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^$title\$'" || true
}

step "reading the windows"
read_window qt zvl-qt-botones "$QT_BUTTONS"
read_window gtk3 zvl-gtk3-botones /usr/bin/python3 "$HERE/../e2e/gtk3_buttons.py"

step "the simulated person on the controls read"
[ -z "${ZVL_BENCH_LECTURAS:-}" ] || cp "$W/qt.txt" "$W/gtk3.txt" "$ZVL_BENCH_LECTURAS/"
"$BENCH" "$@" "Qt=$W/qt.txt" "GTK 3=$W/gtk3.txt"
