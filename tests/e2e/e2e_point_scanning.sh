#!/usr/bin/env bash
# Point scanning end to end on a real X desktop (run inside with_desktop.sh):
# the real program with "place the pointer" on, the modem-line shim as the
# switch, a simulated user who watches the lines and closes the switch when
# one reaches the target.
#   e2e_point_scanning.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e point_scanning "$@"
# A device name of its own: the serial lock file is machine-wide.
export ZVL_SHIM_DEVICES=/dev/ttyACM3
PROBE_PID=""
extra_cleanup() { [ -z "$PROBE_PID" ] || kill "$PROBE_PID" 2>/dev/null; }

# Only "click" enabled beside "place the pointer": the scan shows 5, 9, 5...
{ record "Cruz" 00001000 1500; } > "$W/usuarios.dat"
printf '%-20s' "Cruz" > "$W/zvl.dat"
ini() { # speed, fine
  printf '[Cruz]\nCruz=true\nVelocidadCruz=%s\nCruzFina=%s\nAceleracion=false\n' "$1" "$2" \
    > "$W/zvl.ini"
}

lines_shown() { xdotool search --onlyvisible --name '^zvl-linea$' 2>/dev/null | wc -l; }
# The middle pixel of the vertical (v) or horizontal (h) line; the lines are
# a few pixels thick, the vertical one as tall as the screen.
line_window() { # v|h
  local wid x y w h
  for wid in $(xdotool search --onlyvisible --name '^zvl-linea$' 2>/dev/null); do
    read -r x y w h < <(geometry "$wid")
    if [ "$1" = v ] && [ "$w" -lt "$h" ]; then echo "$wid $((x + w / 2))"; return 0; fi
    if [ "$1" = h ] && [ "$h" -lt "$w" ]; then echo "$wid $((y + h / 2))"; return 0; fi
  done
  return 1
}
line_at() { local found; found=$(line_window "$1") || return 1; echo "${found#* }"; }
# The panel shows "place the pointer" (imagen10.bmp: a yellow upright line
# through the middle, where the click picture is black).
on_place() { [ "$("$PROBE" pixel $((PX + 64)) $((PY + 20)))" = ffdc00 ]; }
tap() { contacts 1; sleep 0.15; contacts 0; sleep 0.15; }
# Closes the switch when line v|h reaches `target` (the user's aim).
stop_line_at() { # v|h, target
  local found
  found=$(line_window "$1") || fail "no $1 line to stop"
  promptly "$PROBE" aim "${found%% *}" "$1" "$2" "$ZVL_SHIM_DIR/contacts" >/dev/null \
    || fail "the $1 line never reached $2"
  sleep 0.15; contacts 0; sleep 0.15
}
start_scanning() {
  start_program
  press_aceptar
  read -r PX PY _ _ < <(geometry "$PANEL")
}

# --- 1. Two closures place the pointer; one more clicks there ---------------
step "a sweep places the pointer where the user aimed"
ini 50 false
"$PROBE" clickwindowat 0 0 1280 1024 "$W/clicks.log" &
PROBE_PID=$!
wait_for 10 visible '^zvl-probe-clicks$' || fail "the test window did not appear"
start_scanning
[ "$(lines_shown)" = 0 ] || fail "lines shown before any sweep"
wait_for 5 on_place || fail "the scan never showed \"place the pointer\""
tap
wait_for 2 line_at v || fail "no vertical line after a closure on \"place the pointer\""
"$PROBE" screenshot "$ART/point_scanning_vertical.png"
TX=300 TY=200
stop_line_at v $TX
wait_for 2 line_at h || fail "no horizontal line after stopping the vertical one"
"$PROBE" screenshot "$ART/point_scanning_cross.png"

step "the lines let clicks through"
vx=$(line_at v)
: > "$W/clicks.log"
xdotool mousemove "$vx" 700 click 1
sleep 0.3
grep -q "^press left $vx 700$" "$W/clicks.log" || fail "a click on the line did not reach the window under it: $(cat "$W/clicks.log")"
[ "$(line_at v)" = "$vx" ] || fail "the stopped vertical line moved"
: > "$W/clicks.log"

stop_line_at h $TY
wait_for 2 bash -c "[ \$(xdotool search --onlyvisible --name '^zvl-linea$' 2>/dev/null | wc -l) = 0 ]" \
  || fail "the lines stayed after the second stop"
[ ! -s "$W/clicks.log" ] || fail "the sweep clicked: $(cat "$W/clicks.log")"

step "one more closure clicks where the pointer was placed"
# At once: the click position is shown for one scan interval.
tap
read -r x y < <(pointer)
echo "aimed at $TX,$TY; pointer placed at $x,$y"
[ $((x - TX)) -le 4 ] && [ $((TX - x)) -le 4 ] && [ $((y - TY)) -le 4 ] && [ $((TY - y)) -le 4 ] \
  || fail "the pointer is not within 4 px of $TX,$TY"
sleep 0.3
clicks=$(cat "$W/clicks.log")
[ "$clicks" = "press left $x $y"$'\n'"release left $x $y" ] || fail "expected one click at $x,$y, got: $clicks"
left_free || fail "a button is held after the click"
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""

# --- 2. No closure: three passes, then the scan goes on --------------------
step "a sweep with no closure gives up after three passes"
ini 2000 true
: > "$W/clicks.log"
start_scanning
xdotool mousemove 640 512
wait_for 5 on_place || fail "the scan never showed \"place the pointer\""
tap
wait_for 2 line_at v || fail "no vertical line"
started=$SECONDS
# 3 × 1280 px at 2000 px/s is under two seconds.
wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --name '^zvl-linea$' 2>/dev/null | wc -l) = 0 ]" \
  || fail "the sweep did not give up"
[ $((SECONDS - started)) -ge 1 ] || fail "the sweep gave up too soon"
[ "$(pointer)" = "640 512" ] || fail "giving up moved the pointer to $(pointer)"
wait_for 3 bash -c "! [ \"\$('$PROBE' pixel $((PX + 64)) $((PY + 20)))\" = ffdc00 ]" \
  || fail "the scan did not go on after giving up"
[ ! -s "$W/clicks.log" ] || fail "giving up clicked: $(cat "$W/clicks.log")"
left_free || fail "a button is held after giving up"
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""
echo "PASS"
