#!/usr/bin/env bash
# Item scanning where the toolkit cannot tell where its controls are, end to
# end: headless sway, a GTK 3 window on Wayland itself (its controls come
# without a place on the desktop), and the real program on XWayland with
# "choose a control" on. No outline can appear: the names are listed beside
# the panel instead, the one scanned highlighted and said through the
# panel's accessible name. A simulated screen reader user listens to that
# name and closes the switch when it says what it wants: a group, then a
# button in it, which gets exactly one click.
#   e2e_item_list.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
# with ZVL_ATSPI_CONTROLS (the reader's tool, for the order it reads) in the
# environment.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"
source "$HERE/wayland/compositor.sh"
TOOL=${ZVL_ATSPI_CONTROLS:?the reader tool}
# wtype stands for the keyboard a desktop has: GTK takes its window for the
# active one only once the seat has a keyboard to give it the focus.
need_tools sway Xwayland setpriv xdotool xwininfo swaymsg dbus-daemon dbus-send \
  /usr/libexec/at-spi-bus-launcher /usr/bin/python3 wtype
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0"); from gi.repository import Gtk; import pyatspi' \
  2>/dev/null || unavailable "GTK 3 or pyatspi for Python (python3-gi, gir1.2-gtk-3.0, python3-pyatspi) is missing"
begin_e2e item_list "$@"
export ZVL_SHIM_DEVICES=/dev/ttyACM3
A11Y_PID="" pids=()
extra_cleanup() {
  local p
  for p in "${pids[@]}" $PID; do kill "$p" 2>/dev/null || true; done
  PID=""
  if [ -n "$A11Y_PID" ]; then
    pkill -P "$A11Y_PID" 2>/dev/null || true
    kill "$A11Y_PID" 2>/dev/null || true
  fi
  stop_compositor
}
# The test's user runs copies: the checkout may be readable by its owner only.
cp "$TOOL" "$SHIM" "$HERE/gtk3_buttons.py" "$W/"
TOOL="$W/$(basename "$TOOL")" SHIM="$W/$(basename "$SHIM")"
prepare_user
chmod -R a+rwX "$W/shim"

step "start headless sway, a session bus and the accessibility bus"
start_sway || fail "sway did not start"
start_session_bus || fail "the session bus did not start"
"${AS[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$W/atspi.log" 2>&1 &
A11Y_PID=$!
wait_for 10 "$W/as" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress || fail "the accessibility bus did not start"
"${AS[@]}" wtype -s 600000 "" >"$W/wtype.log" 2>&1 &
pids+=($!)

# Only "click" beside "choose a control"; no reaction time, so that each
# name stays its whole interval.
INTERVAL=1200
{ record "Lista" 00001000 $INTERVAL; } > "$W/usuarios.dat"
printf '%-20s' "Lista" > "$W/zvl.dat"
printf '[Lista]\nElementos=1\nTiempoReaccion=0\n' > "$W/zvl.ini"
chown "$E2E_USER:" "$W/usuarios.dat" "$W/zvl.dat" "$W/zvl.ini" 2>/dev/null || true

step "a GTK 3 window on Wayland: three menus and six buttons"
"${AS[@]}" env GDK_BACKEND=wayland /usr/bin/python3 "$W/gtk3_buttons.py" "$W/gtk3.layout" 6 \
  >"$W/gtk3.log" 2>&1 &
pids+=($!)
wait_for 15 test -s "$W/gtk3.layout" || fail "the GTK 3 window did not start"

step "the program on XWayland, scanning"
# Qt shows its own tree to the simulated user from the start.
"${AS[@]}" env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LD_PRELOAD="$SHIM" \
  ZVL_SHIM_DIR="$ZVL_SHIM_DIR" ZVL_SHIM_DEVICES="$ZVL_SHIM_DEVICES" ASAN_OPTIONS="$ASAN_OPTIONS" \
  "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
activate "$(window_id '^ZVL 3.0$')"
xdotool key space
wait_for 10 window_of_width '^ZVL 3.0$' 272 || fail "a key on the splash did not continue"
activate "$(window_of_width '^ZVL 3.0$' 272)"
xdotool key Return # "&Aceptar"
wait_for 10 visible '^ $' || fail "the arrow panel did not appear"
# The person works in the GTK window.
"$W/as" swaymsg '[app_id="gtk3_buttons.py"] focus' >/dev/null || fail "the GTK window took no focus"

# The simulated user: listens to the panel's picture, whose name is the
# position shown or the name highlighted, and closes the switch on each of
# the names given in turn, writing down what it heard.
listen_and_tap() { # names...
  "${AS[@]}" /usr/bin/python3 - "$ZVL_SHIM_DIR/contacts" "$@" <<'PY'
import sys, time
import pyatspi
contactos, buscados = sys.argv[1], sys.argv[2:]

def imagen():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "zvl":
            for o in pyatspi.findAllDescendants(app, lambda o: o.description ==
                    "La acción que se realiza al cerrar el pulsador"):
                return o
    return None

def tap():
    for v in ("1", "0"):
        with open(contactos, "w") as f:
            f.write(v + "\n")
        time.sleep(0.15)

fin = time.monotonic() + 40
o, oido = None, []
for buscado in buscados:
    while True:
        if time.monotonic() > fin:
            sys.exit(f"never heard {buscado!r}; heard {oido}")
        try:
            o = o or imagen()
            nombre = o.name if o else None
        except Exception:
            o, nombre = None, None
        if nombre and (not oido or oido[-1] != nombre):
            oido.append(nombre)
        if nombre == buscado:
            tap()
            break
        time.sleep(0.03)
print("heard:", " | ".join(oido))
PY
}
list_shown() { visible '^zvl-lista$'; }
outline_shown() { visible '^zvl-contorno$'; }

# Nine controls: the menu bar's three above a row of six buttons. GTK 3
# gives its grid's buttons last first and places them only within the
# window: the rows it shows are still the groups, each read left to right.
read_names() {
  "$W/as" "$TOOL" leer --presupuesto=5000 0,0,1280,800 2>>"$W/tool.log" |
    awk '$1 == "control" { name = $8; for (i = 9; i <= NF; i++) name = name " " $i; print name }'
}
nine_names() { [ "$(read_names | wc -l)" = 9 ]; }
# The focus reaches the window a moment after sway gives it.
wait_for 10 nine_names || true
mapfile -t names < <(read_names)
[ "${#names[@]}" = 9 ] || fail "the reader read ${#names[@]} controls, not 9: ${names[*]}"
grep -q '^control .* no ' < <("$W/as" "$TOOL" leer --presupuesto=5000 0,0,1280,800 2>/dev/null) ||
  fail "the GTK window's positions were taken as trustworthy"
first="Archivo … Ayuda" second="Botón 01 … Botón 06" target="Botón 02"

step "the second group, then $target in it, chosen by name"
listen_and_tap "Elegir un control" "$second" "$target" >"$W/user.log" 2>&1 &
USER_PID=$!
pids+=("$USER_PID")
wait_for 20 list_shown || fail "no list beside the panel"
! outline_shown || fail "an outline appeared where positions cannot be trusted"
sleep 0.3
{ "$W/as" grim "$W/item_list.png" && cp "$W/item_list.png" "$ART/"; } 2>/dev/null || true
wait "$USER_PID" || fail "the user could not choose by ear: $(cat "$W/user.log")"
out=$(cat "$W/user.log")
echo "   $out"
grep -qF "$first | $second | Botón 01 | $target" <<<"$out" ||
  fail "the groups, then the names in the one chosen, were not said in turn"
wait_for 5 grep -qF "pulsado $target" "$W/gtk3.log" || fail "$target was not clicked"
sleep 1
[ "$(grep -c pulsado "$W/gtk3.log")" = 1 ] || fail "not exactly one click: $(grep pulsado "$W/gtk3.log")"
! list_shown || fail "the list stayed after the choice"
! outline_shown || fail "an outline appeared where positions cannot be trusted"
kill "$PID"
wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""
echo "PASS"
