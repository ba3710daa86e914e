#!/usr/bin/env bash
# End to end on a real X desktop (run inside with_desktop.sh): a key as the
# switch. xdotool's XTest keyboard stands in for a keyboard-type switch
# interface; xev is a foreign window that must never see the key.
#   e2e_keys.sh <folder of zvl and its data> <modem-line shim> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e keys "$@"
XEV=""
extra_cleanup() {
  xdotool keyup F12 2>/dev/null || true
  [ -z "$XEV" ] || kill "$XEV" 2>/dev/null
}

profile() { # flags: one profile "Tecla" reading F12, step 5, scan every 200 ms
  record "Tecla" "$1" 200 5 > "$W/usuarios.dat"
  printf '%-20s' "Tecla" > "$W/zvl.dat"
  printf '[Tecla]\nFuente=tecla\nTecla=F12\n' > "$W/zvl.ini"
}
xev_count() { grep -c "$1" "$W/xev.log" || true; }
stop_program() { kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"; PID=""; }

step "a foreign window that would see every key and click"
stdbuf -oL xev -name zvl-xev -geometry 400x300+440+360 -event keyboard -event button \
  > "$W/xev.log" 2>&1 &
XEV=$!
wait_for 10 visible '^zvl-xev$' || fail "xev did not appear"
XEV_WIN=$(window_id '^zvl-xev$')

step "F12 held on \"down\" moves the pointer down by the step at each poll (20 a second)"
profile 00010000
start_program
press_aceptar
activate "$XEV_WIN"
xdotool key F11
wait_for 5 grep -q F11 "$W/xev.log" || fail "xev does not see keys, so it cannot show F12 missing"
xdotool mousemove 300 200
wait_for 5 pointer_at 300 200 || fail "the pointer is not at 300,200"
# The scan is on "down", the only position.
check_held_moves 5 y "xdotool keydown F12" "xdotool keyup F12"
left_free || fail "a button is held after a move"
stop_program

step "a tap of F12 on \"click\" clicks the foreign window once"
profile 00001000
start_program
press_aceptar
activate "$XEV_WIN"
read -r xx xy xw xh < <(geometry "$XEV_WIN")
xdotool mousemove $((xx + xw / 2)) $((xy + xh / 2)); sleep 0.5
presses=$(xev_count 'ButtonPress'); releases=$(xev_count 'ButtonRelease')
xdotool key F12; sleep 0.5
[ $(( $(xev_count 'ButtonPress') - presses )) = 1 ] || fail "expected one button press on xev"
[ $(( $(xev_count 'ButtonRelease') - releases )) = 1 ] || fail "expected one button release on xev"
stop_program

step "xev never saw F12"
[ "$(xev_count 'F12')" = 0 ] || fail "F12 reached the foreign window: $(grep -B2 -A2 F12 "$W/xev.log" | head)"
grep -q 'Tecla=F12' "$W/zvl.ini" || fail "zvl.ini lost what the user wrote"

step "SIGKILL while F12 holds a drag leaves no button held"
profile 00000010
start_program
press_aceptar
sleep 0.5
xdotool keydown F12
wait_for 5 left_held || fail "the drag did not press the left button"
kill -KILL "$PID"; wait_for 10 stopped || fail "SIGKILL did not end the program"; PID=""
xdotool keyup F12
wait_for 5 left_free || fail "SIGKILL left the left button held"
# Once the program is gone the key's release reaches the focused window,
# but its press never did.
[ "$(grep -A2 '^KeyPress' "$W/xev.log" | grep -c F12)" = 0 ] || fail "the press of F12 reached xev"
echo "e2e_keys: ok"
