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
# Who may read what the program makes is for the person's umask to say: a
# private one must hold for every file and folder the program creates. The
# template is copied with its own modes, so it gets known ones; the log is
# the shell's, not the program's.
chmod -R u=rwX,go=rX "$W/general"
: >>"$W/zvl.log"
made_by_program() { # what is in W now and was not before the first start
  (cd "$W" && find . -path ./shim -prune -o -print | sort) | comm -13 <(printf '%s\n' "$before") -
}
before=$(cd "$W" && find . -path ./shim -prune -o -print | sort)
shell_mask=$(umask)
umask 027
start_program
umask "$shell_mask"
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
made=$(made_by_program)
for f in ./.zvl.lock ./usuarios.dat ./zvl.dat ./zvl.ini ./Beto ./Beto/imagen1.bmp; do
  grep -qxF "$f" <<<"$made" || fail "$f is not among what the program made: $(paste -sd' ' <<<"$made")"
done
while IFS= read -r f; do
  case $(stat -c %F "$W/$f") in
    "regular file"|"regular empty file") want=640 ;;
    directory) want=750 ;;
    *) fail "$f: a $(stat -c %F "$W/$f") in the profile folder" ;;
  esac
  [ "$(stat -c %a "$W/$f")" = "$want" ] \
    || fail "$f was made with mode $(stat -c %a "$W/$f") under umask 027, not $want"
done <<<"$made"

step "SIGHUP while the options window is open keeps what was closed before"
start_program
read -r mx my _ _ < <(geometry "$MAIN")
click_at $((mx + 168 + 40)) $((my + 96 + 16))        # "&Opciones"
wait_for 10 visible "^Opciones de 'Beto'\$" || fail "Beto is not selected after the restart"
# The scan interval, closed here, reaches usuarios.dat only when the
# session ends: a SIGHUP that ended the program unsaved would lose it.
OPC=$(window_id "^Opciones de 'Beto'\$")
activate "$OPC"
read -r ox oy _ _ < <(geometry "$OPC")
click_at $((ox + 176 + 36)) $((oy + 216 + 12))       # txtIntervaloDeBarrido
xdotool key ctrl+a BackSpace; xdotool type --delay 50 "750"
click_at $((ox + 464 + 48)) $((oy + 372 + 16))       # "&Cerrar"
wait_for 10 bash -c "! xdotool search --onlyvisible --name \"^Opciones de\"" \
  || fail "the options window did not close"
# Beto's scan interval, bytes 21-22 (little-endian): 1000 until the end.
[ "$(od -An -tx1 -j21 -N2 "$W/usuarios.dat" | tr -d ' ')" = "e803" ] \
  || fail "closing the options window wrote usuarios.dat: the SIGHUP would show no save"
click_at $((mx + 168 + 40)) $((my + 96 + 16))        # "&Opciones"
wait_for 10 visible "^Opciones de 'Beto'\$" || fail "the options window did not open again"
kill -HUP "$PID"; wait_for 3 stopped || fail "SIGHUP did not end the program within 3 s"
PID=""
[ "$(cat "$W/zvl.dat")" = "Beto                " ] || fail "zvl.dat lost Beto"
[ "$(od -An -tx1 -j20 -N1 "$W/usuarios.dat" | tr -d ' ')" = "07" ] || fail "Beto's step was lost"
[ "$(ini_value Beto Cruz)" = true ] || fail "point scanning was lost"
[ "$(od -An -tx1 -j21 -N2 "$W/usuarios.dat" | tr -d ' ')" = "ee02" ] \
  || fail "the scan interval of 750 ms closed before SIGHUP was not saved at the session's end"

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
