#!/usr/bin/env bash
# Item scanning end to end on a real X desktop (run inside with_desktop.sh):
# a private session bus with the accessibility bus, the real program with
# "choose a control" on, the modem-line shim as the switch, and a simulated
# user who watches the panel and the outlines and closes the switch when the
# outline holds what it wants. On a GTK 3 and a Qt window a named button is
# chosen and gets exactly one click, and a menu entry is reached through its
# menu (Qt hangs the open menu under the menu bar's entry, GTK 3 under the
# menu). With
# the setting off the position never comes and the desktop's accessibility
# is left alone.
#   e2e_item_scan.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
# with ZVL_ATSPI_CONTROLS (the reader's tool, to find the menus) and
# ZVL_QT_BUTTONS (the Qt window) in the environment.
set -euo pipefail
HERE=$(dirname "$0")
source "$HERE/lib.sh"
TOOL=${ZVL_ATSPI_CONTROLS:?the reader tool} QT_BUTTONS=${ZVL_QT_BUTTONS:?the Qt window}
need_tools dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3 xdotool xwininfo \
  xdpyinfo
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
  2>/dev/null || unavailable "GTK 3 for Python (python3-gi, gir1.2-gtk-3.0) is missing"
begin_e2e item_scan "$@"
# The accessibility bus keeps its switch in the user's settings (dconf):
# a home of the test's own, so that no other session sees it change.
export HOME=$W
# A device name of its own: the serial lock file is machine-wide.
export ZVL_SHIM_DEVICES=/dev/ttyACM1
BUS_PID="" A11Y_PID="" XVFB2="" pids=()
extra_cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -z "$XVFB2" ] || kill "$XVFB2" 2>/dev/null || true
  stop_accessibility_bus
}
start_accessibility_bus "$W/atspi.log"

# Only "click" enabled beside "choose a control": the scan shows 5, 10, 5...
# An interval long enough for a user who polls the screen on a busy machine;
# no reaction time, so that the outlines keep that interval too (paced for a
# reaction time they step faster than a shell script can follow, and take
# a closure for the outline shown a reaction before it).
INTERVAL=1200
{ record "Elige" 00001000 $INTERVAL; } > "$W/usuarios.dat"
printf '%-20s' "Elige" > "$W/zvl.dat"
ini() { printf '[Elige]\nElementos=%s\nTiempoReaccion=0\n' "$1" > "$W/zvl.ini"; }

enabled() { # prints true or false: the desktop's accessibility switch
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled |
    grep -o 'boolean [a-z]*' | cut -d' ' -f2
}
is_enabled() { [ "$(enabled)" = true ]; }
SCREEN=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print "0,0," d[1] "," d[2]}')

# The panel shows "choose a control" (imagen11.bmp: the yellow outline of a
# button, where the click picture is black).
on_choose() { [ "$("$PROBE" pixel $((PX + 64)) $((PY + 26)))" = ffdc00 ]; }
not_on_choose() { ! on_choose; }
tap() { contacts 1; sleep 0.15; contacts 0; sleep 0.15; }
# The outline in sight, as the control inside it: X Y W H.
outline() {
  local wid x y w h
  wid=$(xdotool search --onlyvisible --name '^zvl-contorno$' 2>/dev/null | head -n1)
  [ -n "$wid" ] || return 1
  read -r x y w h < <(geometry "$wid")
  echo "$((x + 5)) $((y + 5)) $((w - 10)) $((h - 10))"
}
no_outline() { ! outline >/dev/null; }
# Whether the outline holds the target X Y W H, or is the target alone,
# within two pixels.
outline_holds() {
  local o ox oy ow oh
  o=$(outline) || return 1
  read -r ox oy ow oh <<<"$o"
  [ "$1" -ge $((ox - 2)) ] && [ "$2" -ge $((oy - 2)) ] &&
    [ $(($1 + $3)) -le $((ox + ow + 2)) ] && [ $(($2 + $4)) -le $((oy + oh + 2)) ]
}
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
outline_is() {
  local o ox oy ow oh
  o=$(outline) || return 1
  read -r ox oy ow oh <<<"$o"
  near "$ox" "$1" && near "$oy" "$2" && near "$ow" "$3" && near "$oh" "$4"
}
# The user's part: a closure on "choose a control", one when an outline
# holds the target, and one more when the outline is the target alone (a
# group of one is chosen at once). The scan then shows "click".
choose() { # X Y W H of the target
  # As it comes, so that the closure falls well inside its interval.
  wait_for 10 not_on_choose || fail "the scan stayed on \"choose a control\""
  wait_for 10 on_choose || fail "the scan never showed \"choose a control\""
  tap
  wait_for 5 outline || fail "no outline after a closure on \"choose a control\""
  wait_for 20 outline_holds "$@" || fail "no outline held the target $*"
  tap
  if outline >/dev/null; then
    wait_for 20 outline_is "$@" || fail "the target $* was never outlined alone"
    tap
  fi
  wait_for 3 no_outline || fail "the outlines stayed after the choice"
}
# The place of a control as the reader tool finds it in the focused window.
control_at() { # name
  "$TOOL" leer --presupuesto=5000 "$SCREEN" 2>>"$W/tool.log" |
    awk -v n="$1" '$1 == "control" { name = $8; for (i = 9; i <= NF; i++) name = name " " $i;
                   if (name == n) { print $3, $4, $5, $6; exit } }'
}
has_control() { [ -n "$(control_at "$1")" ]; }
start_scanning() {
  start_program
  press_aceptar
  read -r PX PY _ _ < <(geometry "$PANEL")
}

# --- 1. On: the program turns the desktop's accessibility on ---------------
step "with \"Elementos\" on the program turns the desktop's accessibility on"
[ "$(enabled)" = false ] || fail "accessibility was on before the program started"
ini 1
start_scanning
wait_for 5 is_enabled || fail "IsEnabled did not come on"
wait_for 5 on_choose || fail "the scan never showed \"choose a control\""
"$PROBE" screenshot "$ART/item_scan_panel.png" "$PX" "$PY" 128 128 2>/dev/null || true

# A named button, then with "menu" a menu entry through its menu, in one
# window.
scan_window() { # name for the files, window title, button, [menu]
  local name=$1 title=$2 button=$3 log="$W/$1.log" wid wx wy t tx ty tw th x y menu entry
  wid=$(window_id "^$title\$")
  activate "$wid"
  sleep 0.5
  read -r wx wy _ _ < <(geometry "$wid")
  t=$(awk -F'\t' -v n="$button" '$1 == n {print $2}' "$W/$name.layout")
  [ -n "$t" ] || fail "$name: $button is not in the window's layout"
  read -r tx ty tw th <<<"$t"
  tx=$((tx + wx)) ty=$((ty + wy))

  step "$name: $button chosen and clicked once"
  xdotool mousemove 5 5
  choose "$tx" "$ty" "$tw" "$th"
  tap # on "click", shown for a whole interval from the release
  read -r x y < <(pointer)
  if ! near "$x" $((tx + tw / 2)) || ! near "$y" $((ty + th / 2)); then
    fail "$name: the pointer is at $x,$y, not at the centre of $button ($tx $ty $tw $th)"
  fi
  wait_for 5 grep -q "pulsado $button" "$log" || fail "$name: $button was not clicked"
  sleep 0.5
  [ "$(grep -c pulsado "$log")" = 1 ] || fail "$name: not exactly one click: $(grep pulsado "$log")"
  left_free || fail "$name: a button is held after the click"
  if [ "${4:-}" != menu ]; then
    kill "${pids[-1]}" 2>/dev/null || true
    return 0
  fi

  step "$name: a menu entry through its menu"
  menu=$(control_at Archivo)
  [ -n "$menu" ] || fail "$name: the menu Archivo is not on the bus"
  # shellcheck disable=SC2086
  choose $menu
  tap # opens the menu
  wait_for 5 has_control Salir || {
    "$PROBE" screenshot "$ART/item_scan_${name}_no_menu.png" 2>/dev/null || true
    "$TOOL" leer --presupuesto=5000 "$SCREEN" >"$W/${name}_no_menu.log" 2>&1 || true
    fail "$name: the menu entry is not on the bus (the menu did not open?)"
  }
  entry=$(control_at Salir)
  # A click beside an open menu only closes it: the buttons behind are not
  # offered meanwhile.
  ! "$TOOL" leer --presupuesto=5000 "$SCREEN" 2>>"$W/tool.log" | grep -q '^control .* Botón' ||
    fail "$name: the buttons behind the open menu were offered"
  "$PROBE" screenshot "$ART/item_scan_${name}_menu.png" 2>/dev/null || true
  # shellcheck disable=SC2086
  choose $entry
  tap
  wait_for 5 grep -q "elegido Archivo/Salir" "$log" || fail "$name: the menu entry was not chosen"
  sleep 0.5
  [ "$(grep -c elegido "$log")" = 1 ] || fail "$name: not exactly one entry: $(grep elegido "$log")"
  [ "$(grep -c pulsado "$log")" = 1 ] || fail "$name: a button was clicked: $(grep pulsado "$log")"
  left_free || fail "$name: a button is held after the menu"
  kill "${pids[-1]}" 2>/dev/null || true
}

/usr/bin/python3 "$HERE/gtk3_buttons.py" "$W/gtk3.layout" >"$W/gtk3.log" 2>&1 &
pids+=($!)
wait_for 15 test -s "$W/gtk3.layout" || fail "the GTK 3 window did not start"
wait_for 5 visible '^zvl-gtk3-botones$' || fail "the GTK 3 window is not shown"
scan_window gtk3 zvl-gtk3-botones "Botón 10" menu

"$QT_BUTTONS" "$W/qt.layout" >"$W/qt.log" 2>&1 &
pids+=($!)
wait_for 15 test -s "$W/qt.layout" || fail "the Qt window did not start"
wait_for 5 visible '^zvl-qt-botones$' || fail "the Qt window is not shown"
scan_window qt zvl-qt-botones "Botón 11" menu

step "the program's exit puts the desktop's accessibility back"
stop_program
[ "$(enabled)" = false ] || fail "IsEnabled stayed true after the program ended"

# The switch lives on in the user's settings: a program that its display
# takes with it (no destructor runs) must still put it back.
step "a display that goes away takes the program with it and puts the accessibility back"
start_second_display
DISPLAY=$D2 start_program
DISPLAY=$D2 press_aceptar
wait_for 5 is_enabled || fail "IsEnabled did not come on on the second display"
kill -TERM "$XVFB2"; XVFB2=""
wait_for 5 stopped || fail "the program outlived its display by 5 s"
PID=""
[ "$(enabled)" = false ] || fail "IsEnabled stayed true after the display went away"

# --- 2. Off: the scan as it always was --------------------------------------
step "with \"Elementos\" off the position never comes"
ini 0
start_scanning
# Three intervals: the click position alone, never "choose a control".
for ((i = 0; i < 3 * INTERVAL / 100; i++)); do
  ! on_choose || fail "the scan showed \"choose a control\" with the setting off"
  sleep 0.1
done
tap
sleep 0.5
no_outline || fail "an outline appeared with the setting off"
[ "$(enabled)" = false ] || fail "the program turned accessibility on with the setting off"
stop_program
echo "PASS"
