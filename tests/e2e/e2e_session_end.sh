#!/usr/bin/env bash
# End to end (run inside with_desktop.sh): a session that ends without the
# exit question keeps what the person changed. Logging out sends SIGTERM; a
# display that goes away (the X server ends) takes the program with it.
#   e2e_session_end.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e session_end "$@"
XVFB2=""
extra_cleanup() { [ -z "$XVFB2" ] || kill "$XVFB2" 2>/dev/null; }
ini_value() { # group, key: the value in zvl.ini
  awk -v g="[$1]" -v k="$2" '$0 == g {on=1; next} /^\[/ {on=0} on && index($0, k "=") == 1 {
    print substr($0, length(k) + 2)}' "$W/zvl.ini"
}

# --- 1. SIGTERM after a new profile, its step and point scanning ------------
step "add a profile, change its options, then the session ends"
start_program
add_profile beto Beto
open_options Beto
read -r ox oy _ _ < <(geometry "$OPC")
click_at $((ox + 176 + 36)) $((oy + 144 + 24 + 12))  # txtPaso
xdotool key ctrl+a BackSpace; xdotool type --delay 50 "7"
xdotool key alt+l                                    # "Colocar el puntero con &líneas"
click_at $((ox + 464 + 48)) $((oy + 372 + 16))       # "&Cerrar"
wait_for 10 bash -c "! xdotool search --onlyvisible --name \"^Opciones de\"" \
  || fail "the options window did not close"
[ "$(ini_value Beto Cruz)" = true ] || fail "closing the options window did not save zvl.ini"
[ "$(stat -c %s "$W/usuarios.dat")" = 96 ] || fail "the add did not write Beto's record"
kill -TERM "$PID"; wait_for 3 stopped || fail "SIGTERM did not end the program within 3 s"
PID=""
[ "$(cat "$W/zvl.dat")" = "Beto                " ] || fail "zvl.dat does not name Beto"
[ "$(stat -c %s "$W/usuarios.dat")" = 96 ] || fail "usuarios.dat does not hold two profiles"
# Beto sorts before General: record 1, step at byte 20.
[ "$(od -An -tx1 -j20 -N1 "$W/usuarios.dat" | tr -d ' ')" = "07" ] \
  || fail "Beto's step was not saved at the session's end"
[ "$(ini_value Beto Cruz)" = true ] || fail "point scanning was not kept"
ls -A "$W" | grep -q '^\.usuarios\.dat\.' && fail "a temporary file was left behind"

step "SIGHUP while the options window is open keeps what was closed before"
start_program
read -r mx my _ _ < <(geometry "$MAIN")
click_at $((mx + 168 + 40)) $((my + 96 + 16))        # "&Opciones"
wait_for 10 visible "^Opciones de 'Beto'\$" || fail "Beto is not selected after the restart"
kill -HUP "$PID"; wait_for 3 stopped || fail "SIGHUP did not end the program within 3 s"
PID=""
[ "$(cat "$W/zvl.dat")" = "Beto                " ] || fail "zvl.dat lost Beto"
[ "$(od -An -tx1 -j20 -N1 "$W/usuarios.dat" | tr -d ' ')" = "07" ] || fail "Beto's step was lost"
[ "$(ini_value Beto Cruz)" = true ] || fail "point scanning was lost"

# --- 2. The display goes away ------------------------------------------------
step "the X server ends under the program: the profile chosen is kept"
start_second_display
DISPLAY=$D2 LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 20 env DISPLAY="$D2" xdotool search --onlyvisible --name '^ZVL 3.0$' \
  || fail "no window on the second display"
splash=$(DISPLAY=$D2 xdotool search --onlyvisible --name '^ZVL 3.0$' | head -n1)
read -r sx sy sw sh < <(DISPLAY=$D2 geometry "$splash")
DISPLAY=$D2 xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2)) click 1
main_on_d2() {
  local wid
  for wid in $(DISPLAY=$D2 xdotool search --onlyvisible --name '^ZVL 3.0$' 2>/dev/null); do
    DISPLAY=$D2 xwininfo -id "$wid" | grep -q 'Width: 272' && return 0
  done
  return 1
}
wait_for 10 main_on_d2 || fail "the main window did not appear on the second display"
sleep 0.5
# Beto is current (the last exit's profile); "General" is the list's last.
DISPLAY=$D2 xdotool key shift+Tab End
sleep 0.5
kill -TERM "$XVFB2"; XVFB2=""
wait_for 5 stopped || fail "the program outlived its display by 5 s"
PID=""
[ "$(cat "$W/zvl.dat")" = "General             " ] \
  || fail "the profile chosen before the display went away was not kept: '$(cat "$W/zvl.dat")'"
[ "$(stat -c %s "$W/usuarios.dat")" = 96 ] || fail "usuarios.dat was damaged"

echo "e2e: all steps passed"
