#!/usr/bin/env bash
# The optional parts of the program are modules loaded only when needed: an
# X11 session with the serial switch and no sound loads none of them, and a
# module the session or the profile needs that is missing from the program's
# folder is told with its file and why, as a backend that cannot connect.
# Run inside with_desktop.sh.
#   e2e_missing_module.sh <folder of zvl and its data> <modem-line shim> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e missing_module "$@"

modules=$(ls "$W/modulos" 2>/dev/null || true)
[ -n "$modules" ] || fail "the portable copy carries no modules: $(ls "$W")"
# The libraries only the modules bring (Qt brings QtDBus itself, for its
# accessibility bridge).
only_in_modules='modulos/zvl_|libcanberra|libQt6TextToSpeech|libevdev|libwayland-client|libXi\.so|libatspi'
loaded() { grep -Eo "$only_in_modules[^ ]*" "/proc/$PID/maps" | sort -u; }

step "an X11 session with the serial switch and no sound loads no module"
record "Serie" 11111111 1000 > "$W/usuarios.dat"
printf '%-20s' "Serie" > "$W/zvl.dat"
rm -f "$W/zvl.ini"
start_program
press_aceptar
extra=$(loaded || true)
[ -z "$extra" ] || fail "loaded without need: $extra"
stop_program

step "a key as the switch, the X11 switch module gone: the message names the file"
mv "$W/modulos/zvl_xinput.so" "$W/xinput.so.aparte"
printf '[Serie]\nFuente=tecla\nTecla=F12\n' > "$W/zvl.ini"
: > "$W/zvl.log"
start_program
# The profile's source is made when the scan starts.
read -r mx my _ _ < <(geometry "$MAIN")
click_at $((mx + 24 + 40)) $((my + 96 + 16))   # "&Aceptar"
want="No se pudo cargar el módulo $W/modulos/zvl_xinput.so: .*zvl_xinput.so: cannot open shared object file: No such file or directory"
wait_for 10 grep -q "$want" "$W/zvl.log" || { cat "$W/zvl.log"; fail "no message naming the missing module"; }
wait_for 10 visible '^Error$' || fail "the message was not shown in a box"
stop_program
mv "$W/xinput.so.aparte" "$W/modulos/zvl_xinput.so"

step "the uinput pointer forced by zvl.ini, its module gone: the program says so and does not start"
rm "$W/modulos/zvl_uinput.so"
printf '[Programa]\nPuntero=uinput\n' > "$W/zvl.ini"
: > "$W/zvl.log"
"$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 15 visible '^Error$' || { cat "$W/zvl.log"; fail "no Error box"; }
want="uinput: No se pudo cargar el módulo $W/modulos/zvl_uinput.so: .*No such file or directory"
grep -q "$want" "$W/zvl.log" || { cat "$W/zvl.log"; fail "stderr does not name the missing module"; }
running || fail "the program did not wait at its message"
if window_of_width '^ZVL 3.0$' 487 >/dev/null; then fail "the program started without its pointer"; fi
echo "PASS: no module loaded without need; a missing one named with its file and why"
