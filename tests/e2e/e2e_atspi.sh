#!/usr/bin/env bash
# What a screen reader learns of the program through the real accessibility
# bus (run inside with_desktop.sh): a private session bus and at-spi, the
# program with Qt's accessibility bridge on, and a dump of its tree for the
# main window, the options window and the panel into the artefacts.
#   e2e_atspi.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
LAUNCHER=/usr/libexec/at-spi-bus-launcher
source "$(dirname "$0")/lib.sh"
need_tools dbus-daemon dbus-send "$LAUNCHER" /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || unavailable "pyatspi (python3-pyatspi) is missing"

begin_e2e atspi "$@"
export HOME=$W
BUS_PID="" A11Y_PID=""
extra_cleanup() { stop_accessibility_bus; }

start_accessibility_bus "$W/atspi.log"

dump() { # file; fails without the program's tree
  /usr/bin/python3 "$(dirname "$0")/atspi_dump.py" zvl >"$1" 2>>"$W/atspi.log" \
    || fail "the program is not on the accessibility bus"
}
expect() { # file, text
  grep -qF -- "$2" "$1" || fail "a screen reader does not see \"$2\" ($(basename "$1"))"
}
dump_shows() { # file, text: the tree dumped again until it shows the text
  dump "$1" && grep -qF -- "$2" "$1"
}

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
leave_splash
wait_for 10 dump_shows "$ART/atspi_main_window.txt" "'Aceptar'" || true
expect "$ART/atspi_main_window.txt" "'Aceptar'"
expect "$ART/atspi_main_window.txt" "Comienza el barrido"

activate "$MAIN"
xdotool key alt+o
wait_for 10 visible '^Op' || fail "Alt+O did not open the options window"
wait_for 10 dump_shows "$ART/atspi_options.txt" "'Cerrar'" || true
expect "$ART/atspi_options.txt" "'Cerrar'"
xdotool key Escape
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Op'" || fail "the options stayed"

activate "$MAIN"
xdotool key Return
wait_for 10 visible '^ $' || fail "Return did not start scanning"
# Past the first scan tick, a move's name.
wait_for 10 dump_shows "$ART/atspi_panel.txt" "[image] 'Mover " || true
expect "$ART/atspi_panel.txt" "'Panel de flechas'"
# The picture is named by the action shown, which the scan changes.
expect "$ART/atspi_panel.txt" "[image] 'Mover "
expect "$ART/atspi_panel.txt" "La acción que se realiza al cerrar el pulsador"
echo "PASS: the main window, the options and the panel, as a screen reader sees them"
