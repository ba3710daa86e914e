#!/usr/bin/env bash
# End to end on a real X desktop (run inside with_desktop.sh): the real
# program, the modem-line shim as the switch, xdotool as the user.
#   e2e_main.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e main "$@"
PROBE_PID=""
extra_cleanup() { [ -z "$PROBE_PID" ] || kill "$PROBE_PID" 2>/dev/null; }

# --- 1. From an empty folder: choose, scan, move, Menú, tray, exit ---------
step "first start in an empty folder"
LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
wait_for 5 window_of_width '^ZVL 3.0$' 487 || fail "the splash did not come first"
sleep 0.3
"$PROBE" screenshot "$ART/splash.png"
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program at the splash"
start_program
[ "$(stat -c %s "$W/usuarios.dat")" = 48 ] || fail "usuarios.dat was not created with General"
"$PROBE" screenshot "$ART/main_window.png"

step "choose the profile and start"
read -r mx my _ _ < <(geometry "$MAIN")
click_at $((mx + 24 + 100)) $((my + 48 + 13))      # open the profile list
sleep 0.3
xdotool key Home Return                            # pick "General"
sleep 0.2
press_aceptar
xprop -id "$PANEL" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the panel is not topmost"
stopped_main=$(xdotool search --onlyvisible --name '^ZVL 3.0$' || true)
[ -z "$stopped_main" ] || fail "the main window is still shown while scanning"
sleep 0.3
"$PROBE" screenshot "$ART/panel_scanning.png"

step "switch 1 on a move position moves the real pointer"
xdotool mousemove 640 600
wait_for 5 pointer_at 640 600 || fail "the pointer is not at 640,600"
before=$(pointer)
contacts 1
wait_for 5 pointer_left "$before" || { contacts 0; fail "the pointer did not move ($before)"; }
contacts 0
after=$(pointer)
left_free || fail "a button is held after a move"
echo "pointer $before -> $after"

step "Menú brings the main window back"
read -r px py pw ph < <(geometry "$PANEL")
echo "panel at $px,$py size ${pw}x$ph"
click_at $((px + pw / 2)) $((py + ph - 8))
wait_for 5 visible '^ZVL 3.0$' || fail "Menú did not show the main window"
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^ \$'" || fail "the panel is still shown"

step "a tray click brings the main window back while scanning"
press_aceptar
tray=""
while read -r wid; do
  read -r X Y WIDTH HEIGHT < <(geometry "$wid")
  if [ "$WIDTH" -le 48 ] && [ "$WIDTH" -ge 8 ] && [ "$Y" -gt 900 ]; then tray=$wid; fi
done < <(xdotool search --onlyvisible --classname '^zvl$' 2>/dev/null)
if [ -n "$tray" ]; then
  read -r X Y WIDTH HEIGHT < <(geometry "$tray")
  click_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  wait_for 5 visible '^ZVL 3.0$' || fail "the tray click did not show the main window"
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^ \$'" || fail "the tray click left the panel"
else
  fail "no tray icon found"
fi

step "Esc and Sí end the program with the files written"
rm -f "$W/zvl.dat"
timeout 3 xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
xdotool key Escape
wait_for 5 visible '^Atención!$' || fail "Esc did not ask the exit question"
"$PROBE" screenshot "$ART/exit_question.png"
timeout 3 xdotool windowactivate --sync "$(window_id '^Atención!$')" 2>/dev/null || true
xdotool key alt+s
wait_for 10 stopped || fail "the program did not end after Sí"
[ "$(stat -c %s "$W/usuarios.dat")" = 48 ] || fail "usuarios.dat not rewritten"
[ "$(cat "$W/zvl.dat")" = "General             " ] || fail "zvl.dat not written"
PID=""

# --- 2. One click per closure on a click position -------------------------
step "a closure on the click position clicks a test window once"
{ record "Clic" 00001000; } > "$W/usuarios.dat"
printf '%-20s' "Clic" > "$W/zvl.dat"
"$PROBE" clickwindow 500 350 300 200 "$W/clicks.log" &
PROBE_PID=$!
wait_for 10 visible '^zvl-probe-clicks$' || fail "the test window did not appear"
start_program
press_aceptar
xdotool mousemove 650 450
sleep 0.2
: > "$W/clicks.log"
# Held longer than a poll period or two: still one click.
contacts 1; sleep 0.6; contacts 0
wait_for 5 grep -q '^release left$' "$W/clicks.log" || fail "no click: $(cat "$W/clicks.log")"
clicks=$(cat "$W/clicks.log")
[ "$clicks" = $'press left\nrelease left' ] || fail "expected one click, got: $clicks"
kill "$PROBE_PID"; PROBE_PID=""
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""

# --- 3. Killing the program during a drag leaves no button held -----------
{ record "Arrastre" 00000010; } > "$W/usuarios.dat"
printf '%-20s' "Arrastre" > "$W/zvl.dat"
for sig in TERM INT HUP KILL; do
  step "SIG$sig during a drag"
  start_program
  echo "   started at $(date +%T.%N | cut -c1-12)"
  press_aceptar
  echo "   scanning at $(date +%T.%N | cut -c1-12)"
  contacts 1; sleep 0.3; contacts 0
  wait_for 5 left_held || fail "the drag did not press the left button"
  [ "$sig" = TERM ] && { sleep 0.6; "$PROBE" screenshot "$ART/panel_dragging.png"; }
  echo "   held at $(date +%T.%N | cut -c1-12)"
  kill -"$sig" "$PID"
  wait_for 10 stopped || fail "SIG$sig did not end the program"
  PID=""
  echo "   ended at $(date +%T.%N | cut -c1-12)"
  wait_for 5 left_free || fail "SIG$sig left the left button held"
done

# --- 4. A new profile with its own settings survives a restart ------------
step "add a profile, set its step and interval, scan, exit, start again"
rm -f "$W/usuarios.dat" "$W/zvl.dat"
start_program
add_profile beto Beto
open_options Beto
"$PROBE" screenshot "$ART/options_window.png"
read -r ox oy _ _ < <(geometry "$OPC")
click_at $((ox + 176 + 36)) $((oy + 144 + 24 + 12))  # txtPaso
xdotool key ctrl+a BackSpace; xdotool type --delay 50 "7"
click_at $((ox + 176 + 36)) $((oy + 144 + 72 + 12))  # txtIntervaloDeBarrido
xdotool key ctrl+a BackSpace; xdotool type --delay 50 "2000"
click_at $((ox + 464 + 48)) $((oy + 372 + 16))       # "&Cerrar"
wait_for 10 bash -c "! xdotool search --onlyvisible --name \"^Opciones de\""
press_aceptar
xdotool mousemove 640 600
wait_for 5 pointer_at 640 600 || fail "the pointer is not at 640,600"
before=$(pointer)
contacts 1
wait_for 5 pointer_left "$before" || { contacts 0; fail "the pointer did not move ($before)"; }
contacts 0
after=$(pointer)
read -r bx by <<<"$before"; read -r ax ay <<<"$after"
moved=$(( (ax - bx) + (ay - by) ))
[ "$moved" -ne 0 ] && [ $(( moved % 7 )) -eq 0 ] || fail "not moved in steps of 7: $before -> $after"
read -r px py pw ph < <(geometry "$PANEL")
click_at $((px + pw / 2)) $((py + ph - 8))           # "Menú"
wait_for 5 visible '^ZVL 3.0$' || fail "Menú did not show the main window"
activate "$MAIN"
xdotool key Escape
wait_for 5 visible '^Atención!$' || fail "no exit question"
activate "$(window_id '^Atención!$')"
xdotool key alt+s
wait_for 10 stopped || fail "the program did not end"
PID=""
[ "$(cat "$W/zvl.dat")" = "Beto                " ] || fail "zvl.dat does not name Beto"
[ "$(stat -c %s "$W/usuarios.dat")" = 96 ] || fail "usuarios.dat does not hold two profiles"
[ "$(od -An -tx1 -j20 -N5 "$W/usuarios.dat" | tr -d ' ')" = "07d007fa00" ] \
  || fail "Beto's step and interval were not stored"
start_program
read -r mx my _ _ < <(geometry "$MAIN")
click_at $((mx + 168 + 40)) $((my + 96 + 16))        # "&Opciones"
wait_for 10 visible "^Opciones de 'Beto'\$" || fail "Beto is not selected after a restart"
activate "$(window_id "^Opciones de 'Beto'\$")"
xdotool key Escape
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""

# --- 5. Held on a move: 20 moves a second, each exactly the step ----------
step "the switch held on the right move: a move of the step at each 50 ms poll"
# An odd step, so that half steps or doubled steps cannot add up to it.
{ record "Derecha" 01000000 1000 3; } > "$W/usuarios.dat"
printf '%-20s' "Derecha" > "$W/zvl.dat"
start_program
press_aceptar
xdotool mousemove 100 400
sleep 0.5
check_held_moves 3
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""

echo "e2e: all steps passed; screenshots in $ART"
