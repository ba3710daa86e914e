#!/usr/bin/env bash
# The accessibility reader of item scanning through the real accessibility
# bus (run inside with_desktop.sh): a private session bus and at-spi, the
# desktop's accessibility turned on by the reader's own switch, then a GTK 3
# and a Qt window, each of 48 buttons in a grid under a menu bar. Focused in
# turn, each window's 48 buttons and three menus are read once each, where
# xwininfo and the window's own layout put them, and a button read is
# pressed through its default action. The same toolkits' windows of 500
# buttons are read whole too. The read times are printed beside the
# program's 300 ms target; the checks read with more time than that, so that
# they do not depend on the machine's speed.
#   e2e_item_reader.sh <program folder> <shim library> <probe> <artefacts folder>
# with ZVL_ATSPI_CONTROLS (the reader's tool) and ZVL_QT_BUTTONS (the Qt
# window) in the environment.
set -euo pipefail
LAUNCHER=/usr/libexec/at-spi-bus-launcher
HERE=$(dirname "$0")
source "$HERE/lib.sh"
PROBE=$3 ART=$4
TOOL=${ZVL_ATSPI_CONTROLS:?the reader tool} QT_BUTTONS=${ZVL_QT_BUTTONS:?the Qt window}
need_tools dbus-daemon dbus-send "$LAUNCHER" /usr/bin/python3 xdotool xwininfo
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk' \
  2>/dev/null || unavailable "GTK 3 for Python (python3-gi, gir1.2-gtk-3.0) is missing"

mkdir -p "$ART"
W=$(mktemp -d /tmp/zvl-items.XXXXXX)
export HOME=$W ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
private_runtime
BUS_PID="" A11Y_PID="" pids=()
cleanup() {
  local p f
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_accessibility_bus
  for f in "$W"/*.log "$W"/*.txt; do
    [ -e "$f" ] && cp "$f" "$ART/item_reader_$(basename "$f")"
  done
  rm -rf "$W" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

start_accessibility_bus "$W/atspi.log"

enabled() { # prints true or false: the desktop's accessibility switch
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled |
    grep -o 'boolean [a-z]*' | cut -d' ' -f2
}

step "the desktop's accessibility, on while held and back off after"
[ "$(enabled)" = false ] || fail "accessibility was on before the reader turned it on"
"$TOOL" encender 2 >"$W/encender.log" 2>&1 &
holder=$!
wait_for 5 grep -q hecho "$W/encender.log" || fail "the reader did not turn accessibility on"
[ "$(enabled)" = true ] || fail "IsEnabled is not true while the reader holds it"
wait "$holder" || fail "the accessibility switch ended badly: $(cat "$W/encender.log")"
[ "$(enabled)" = false ] || fail "IsEnabled stayed true after the reader let it go"
# On for the rest: Qt puts its windows on the bus only while it is.
"$TOOL" encender 600 >"$W/encendida.log" 2>&1 &
pids+=($!)
wait_for 5 grep -q hecho "$W/encendida.log" || fail "accessibility did not come on again"

SCREEN=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print "0,0," d[1] "," d[2]}')

# Checks one read against the window's layout: every button once, a button,
# where the window put it; the three menus once, inside the window; nothing
# else; positions trusted and the read complete.
check_read() { # read file, layout file, window id
  local x y w h
  read -r x y w h < <(geometry "$3")
  /usr/bin/python3 - "$1" "$2" "$x" "$y" "$w" "$h" <<'PY'
import sys
lectura, disposicion = sys.argv[1], sys.argv[2]
ox, oy, ww, wh = map(int, sys.argv[3:7])
controles, resumen = [], ""
for linea in open(lectura, encoding="utf-8"):
    partes = linea.rstrip("\n").split(" ", 7)
    if partes[0] == "control":
        controles.append((partes[1], tuple(map(int, partes[2:6])), partes[6], partes[7]))
    elif linea.startswith("lectura:"):
        resumen = linea.strip()
errores = []
esperados = {}
for linea in open(disposicion, encoding="utf-8"):
    nombre, rect = linea.rstrip("\n").split("\t")
    x, y, w, h = map(int, rect.split())
    esperados[nombre] = (x + ox, y + oy, w, h)
if len(esperados) != 48:
    errores.append(f"the window wrote {len(esperados)} buttons, not 48")
por_nombre = {}
for rol, rect, fiable, nombre in controles:
    por_nombre.setdefault(nombre, []).append((rol, rect, fiable))
for nombre, rect in esperados.items():
    vistos = por_nombre.get(nombre, [])
    if len(vistos) != 1:
        errores.append(f"{nombre}: read {len(vistos)} times")
        continue
    rol, leido, fiable = vistos[0]
    if rol != "boton":
        errores.append(f"{nombre}: role {rol}")
    if any(abs(a - b) > 1 for a, b in zip(leido, rect)):
        errores.append(f"{nombre}: at {leido}, the window has it at {rect}")
for menu in ("Archivo", "Editar", "Ayuda"):
    vistos = por_nombre.get(menu, [])
    if len(vistos) != 1:
        errores.append(f"menu {menu}: read {len(vistos)} times")
        continue
    rol, (x, y, w, h), _ = vistos[0]
    if rol not in ("menu", "entrada_menu"):
        errores.append(f"menu {menu}: role {rol}")
    if not (ox <= x and oy <= y and x + w <= ox + ww and y + h <= oy + wh):
        errores.append(f"menu {menu}: at {(x, y, w, h)}, outside the window {(ox, oy, ww, wh)}")
extra = [c for c in controles if c[3] not in esperados and c[3] not in ("Archivo", "Editar", "Ayuda")]
if extra:
    errores.append(f"read controls that are not the window's targets: {extra[:5]}")
if any(c[2] != "si" for c in controles):
    errores.append("positions not trusted on X11")
if "completa=si" not in resumen:
    errores.append(f"the read was cut short: {resumen}")
print("   " + resumen)
if errores:
    print("\n".join(errores[:12]))
    sys.exit(1)
PY
}

# Reads the focused window `times` times with the program's own limits and
# prints each read's time against the 300 ms target.
timed_reads() { # name for the files, times
  local i summary ms
  for ((i = 1; i <= $2; i++)); do
    "$TOOL" leer "$SCREEN" >"$W/${1}_timed$i.txt" 2>>"$W/${1}_reader.log" || true
    summary=$(grep '^lectura:' "$W/${1}_timed$i.txt" || echo "lectura: none")
    ms=$(grep -o 'en [0-9.]* ms' <<<"$summary" | cut -d' ' -f2)
    if [ -n "$ms" ] && awk "BEGIN {exit !($ms <= 300)}" && grep -q 'completa=si' <<<"$summary"; then
      echo "   $summary (target 300 ms: met)"
    else
      echo "   $summary (target 300 ms: MISSED)"
    fi
  done
}

# Focuses the window, reads it three times, checks the last read, then
# presses one button through its default action.
read_window() { # name for the files, window title, log of the window
  local name=$1 title=$2 log=$3 wid i
  wid=$(window_id "^$title\$")
  activate "$wid"
  sleep 0.5
  for i in 1 2 3; do
    "$TOOL" leer --presupuesto=5000 "$SCREEN" >"$W/${name}_read$i.txt" 2>>"$W/${name}_reader.log" \
      || fail "$name: the reader found no focused window: $(tail -1 "$W/${name}_read$i.txt")"
  done
  check_read "$W/${name}_read3.txt" "$W/$name.layout" "$wid" || {
    "$PROBE" screenshot "$ART/item_reader_$name.png" 2>/dev/null || true
    fail "$name: the controls read are not the window's"
  }
  timed_reads "$name" 3
  "$TOOL" accionar "Botón 17" "$SCREEN" >>"$W/${name}_reader.log" 2>&1 \
    || fail "$name: the default action of Botón 17 failed"
  wait_for 5 grep -q 'pulsado Botón 17' "$log" || fail "$name: Botón 17 was not pressed"
  sleep 0.3
  [ "$(grep -c 'pulsado' "$log")" = 1 ] || fail "$name: not exactly one press: $(grep pulsado "$log")"
}

step "a GTK 3 window"
/usr/bin/python3 "$HERE/gtk3_buttons.py" "$W/gtk3.layout" >"$W/gtk3.log" 2>&1 &
pids+=($!)
wait_for 15 test -s "$W/gtk3.layout" || fail "the GTK 3 window did not start"
wait_for 5 visible '^zvl-gtk3-botones$' || fail "the GTK 3 window is not shown"
read_window gtk3 zvl-gtk3-botones "$W/gtk3.log"

step "a Qt window"
"$QT_BUTTONS" "$W/qt.layout" >"$W/qt.log" 2>&1 &
pids+=($!)
wait_for 15 test -s "$W/qt.layout" || fail "the Qt window did not start"
wait_for 5 visible '^zvl-qt-botones$' || fail "the Qt window is not shown"
read_window qt zvl-qt-botones "$W/qt.log"

# A window of 500 buttons: every one read when given the time, and how long
# the program's own read takes.
read_large() { # name, command...
  local name=$1 wid n
  shift
  "$@" "$W/$name.layout" 500 >"$W/$name.log" 2>&1 &
  pids+=($!)
  wait_for 30 test -s "$W/$name.layout" || fail "$name: the window of 500 buttons did not start"
  wid=$(window_id "^zvl-.*-botones\$")
  activate "$wid"
  sleep 0.5
  "$TOOL" leer --presupuesto=10000 "$SCREEN" >"$W/${name}_whole.txt" 2>>"$W/${name}_reader.log" || true
  n=$(grep -c '^control boton .* b[0-9]*$' "$W/${name}_whole.txt" || true)
  [ "$n" = 500 ] || fail "$name: $n of the 500 buttons read ($(grep '^lectura' "$W/${name}_whole.txt"))"
  echo "   all 500 read: $(grep '^lectura' "$W/${name}_whole.txt")"
  timed_reads "$name" 3
  kill "${pids[-1]}" 2>/dev/null || true
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^zvl-.*-botones\$'" || true
}

# Chosen by name where positions cannot be trusted, a control needs words
# even when its application gave it no name: its description, else what it
# is, as the application says it (GTK 3, here in English).
step "controls without a name"
LANG=C.UTF-8 LANGUAGE= LC_ALL= /usr/bin/python3 "$HERE/gtk3_unnamed.py" >"$W/unnamed.log" 2>&1 &
pids+=($!)
wait_for 15 grep -q listo "$W/unnamed.log" || fail "the window of unnamed buttons did not start"
activate "$(window_id '^zvl-gtk3-sin-nombre$')"
sleep 0.5
"$TOOL" leer --presupuesto=5000 "$SCREEN" >"$W/unnamed_read.txt" 2>>"$W/unnamed_reader.log" || true
names=$(awk '$1 == "control" { n = $8; for (i = 9; i <= NF; i++) n = n " " $i; print n }' \
  "$W/unnamed_read.txt" | paste -sd '|')
[ "$names" = "Con nombre|Pegar del portapapeles|(push button)" ] ||
  fail "the buttons were read as '$names', not 'Con nombre|Pegar del portapapeles|(push button)'"
kill "${pids[-1]}" 2>/dev/null || true

step "windows of 500 buttons"
kill "${pids[@]:1}" 2>/dev/null || true
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^zvl-.*-botones\$'" \
  || fail "the test windows did not close"
read_large gtk3_500 /usr/bin/python3 "$HERE/gtk3_buttons.py"
read_large qt_500 "$QT_BUTTONS"

echo "PASS: the 48 buttons and 3 menus of a GTK 3 and a Qt window, read where they are; unnamed controls named"
