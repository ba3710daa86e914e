#!/usr/bin/env bash
# End to end on a headless Wayland compositor: the real program, the
# modem-line shim as the switch, the observer (a Wayland client of our own)
# as the eyes on the real Wayland pointer, xdotool on XWayland as the hands
# on the program's own windows.
#   e2e_wayland.sh sway|mutter <folder of zvl and its data> <shim library> <observer>
#                  <pointer keeper> <artefacts>
set -euo pipefail
KIND=$1 RUN_DIR=$2 SHIM_SRC=$3 OBSERVER_SRC=$4 KEEPER_SRC=$5 ART=$6
HERE=$(cd "$(dirname "$0")" && pwd)

case "$KIND" in
  sway) tools=(sway Xwayland setpriv xdotool xwininfo grim) ;;
  mutter) tools=(mutter Xwayland dbus-daemon setpriv xdotool xwininfo) ;;
  *) echo "usage: $0 sway|mutter ..." >&2; exit 2 ;;
esac
source "$HERE/compositor.sh"
need_tools "${tools[@]}"
if [ "$(id -u)" -ne 0 ] && [ "$KIND" = sway ]; then :; fi
ART="$ART/$KIND"
mkdir -p "$ART"

W=$(mktemp -d /tmp/zvl-wl-e2e.XXXXXX)
PID="" OBS_PID="" WIN_PID="" KEEPER_PID=""
cleanup() {
  set +e
  for p in $PID $OBS_PID $WIN_PID $KEEPER_PID; do kill -9 "$p" 2>/dev/null || true; done
  stop_compositor
  cp "$W"/*.log "$ART"/ 2>/dev/null || true
  rm -rf "$W"
}
trap cleanup EXIT

PROBE=true
source "$HERE/../lib.sh"
fail() {
  echo "FAIL: $*" >&2
  echo "--- observer:" >&2; tail -n 30 "$W/observer.log" >&2 || true
  echo "--- program:" >&2; tail -n 30 "$W/zvl.log" >&2 || true
  exit 1
}

# A portable copy of the program, the shim and the observer in a folder the
# user may use.
cp "$RUN_DIR/zvl" "$SHIM_SRC" "$OBSERVER_SRC" "$KEEPER_SRC" "$W/"
cp -r "$RUN_DIR/general" "$RUN_DIR/zvl.html" "$W/"
SHIM="$W/$(basename "$SHIM_SRC")" OBSERVER="$W/$(basename "$OBSERVER_SRC")"
KEEPER="$W/$(basename "$KEEPER_SRC")"
mkdir -p "$W/shim"
prepare_user
chmod -R a+rwX "$W/shim"
# A device of its own: the lock file of a port in use elsewhere would keep
# the program from opening it.
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyUSB3
contacts 0

step "start headless $KIND"
"start_$KIND" || fail "$KIND did not start"
echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"

# The observer: on wlroots an overlay above everything, elsewhere a
# full-screen window.
start_observer() { # mode
  : > "$W/observer.log"
  session
  "${AS[@]}" "$OBSERVER" "$1" >"$W/observer.log" 2>&1 &
  OBS_PID=$!
  wait_for 10 grep -q '^ready' "$W/observer.log" || fail "the observer did not show"
}
# A pointer at a known place that stays while the program comes and goes:
# a seat whose only pointer device goes away loses the pointer's focus.
start_keeper() { # backend x y
  session
  "${AS[@]}" "$KEEPER" "$@" >"$W/keeper.log" 2>&1 &
  KEEPER_PID=$!
  wait_for 10 grep -q placed "$W/keeper.log" || fail "the pointer keeper did not start"
  wait_for 5 near "$2" "$3" ||
    fail "the pointer is not at $2,$3 after the move through the top-left corner"
}
# Whether the pointer was last seen at x,y: exactly on wlroots and KWin. On
# mutter its remote-desktop motion lands short of a long relative move now
# and then (seen: 295,227 and 230,195 for 320,240), so there any place seen
# will do: the moves measured after it are relative to where the pointer
# really is.
near() { # x y
  local tol=0
  [ "$KIND" = mutter ] && tol=100000
  awk -v x="$1" -v y="$2" -v t="$tol" '
    /^(enter|motion) / { lx = $2; ly = $3; seen = 1 }
    END { dx = lx - x; dy = ly - y; if (dx < 0) dx = -dx; if (dy < 0) dy = -dy
          exit !(seen && dx <= t && dy <= t) }' "$W/observer.log"
}
stop_observer() { kill "$OBS_PID" 2>/dev/null || true; OBS_PID=""; }
seen() { grep -c -- "$1" "$W/observer.log" || true; }

# Profiles: record (lib.sh) with the step set and the panel in the
# bottom-right corner, away from where a new pointer starts.
profile() { # name, flags, step
  record "$1" "$2" > "$W/record"
  { head -c 20 "$W/record"; printf "\\x$(printf %02x "$3")"; tail -c +22 "$W/record" | head -c 21
    printf '\x04'; tail -c +44 "$W/record"; } > "$W/usuarios.dat"
  [ "$(stat -c %s "$W/usuarios.dat")" = 48 ] || fail "bad test profile"
  printf '%-20s' "$1" > "$W/zvl.dat"
  [ "$(id -u)" -eq 0 ] && chown "$E2E_USER:" "$W/usuarios.dat" "$W/zvl.dat"
  true
}

start_program() {
  session
  "${AS[@]}" env LD_PRELOAD="$SHIM" ZVL_SHIM_DIR="$ZVL_SHIM_DIR" ZVL_SHIM_DEVICES="$ZVL_SHIM_DEVICES" \
    ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  leave_splash
  timeout 3 xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  xdotool key Return                                  # "&Aceptar", the default button
  wait_for 10 visible '^ $' || fail "the arrow panel did not appear"
  PANEL=$(window_id '^ $')
}
stop_program() { kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"; PID=""; }

# --- 1. Moves by Paso per poll tick --------------------------------------
STEP=7
step "a closure on the right move moves the Wayland pointer by $STEP a poll tick"
profile Derecha 01000000 $STEP
if [ "$KIND" = sway ]; then start_observer layer; start_keeper wlroots 320 240
else start_observer window; start_keeper gnome 320 240; fi
start_program
sleep 0.5
before=$(wc -l < "$W/observer.log")
contacts 1; sleep 0.6; contacts 0; sleep 0.3
moves=$(tail -n +"$((before + 1))" "$W/observer.log" | grep '^motion' || true)
echo "$moves" | head -n 3
n=$(echo "$moves" | grep -c . || true)
[ "$n" -ge 5 ] || fail "expected a move at each poll tick, saw $n"
steps=$(echo "$moves" | awk 'NR > 1 {print $2 - x, $3 - y} {x = $2; y = $3}' | sort | uniq -c)
echo "steps (count dx dy):"; echo "$steps"
[ "$(echo "$steps" | grep -c .)" = 1 ] && echo "$steps" | grep -q " $STEP 0$" ||
  fail "the pointer did not move by $STEP right at every tick"
grep -q '^button.*press' "$W/observer.log" && fail "a move pressed a button"
stop_program

# --- 2. One click per closure ---------------------------------------------
step "a closure on the click position clicks the Wayland window once"
profile Clic 00001000 2
start_program
sleep 0.3
: > "$W/observer.log.mark"
before=$(wc -l < "$W/observer.log")
contacts 1; sleep 0.6; contacts 0; sleep 0.4
clicks=$(tail -n +"$((before + 1))" "$W/observer.log" | grep '^button' || true)
[ "$clicks" = $'button left press\nbutton left release' ] || fail "expected one click, got: $clicks"
stop_program

# --- 3. A drag ended by a signal leaves no button held ---------------------
profile Arrastre 00000010 2
for sig in TERM INT HUP KILL; do
  step "SIG$sig during a drag"
  start_program
  sleep 0.3
  before=$(wc -l < "$W/observer.log")
  contacts 1; sleep 0.3; contacts 0
  wait_for 5 bash -c "tail -n +$((before + 1)) '$W/observer.log' | grep -q 'button left press'" ||
    fail "the drag did not press the left button"
  kill -"$sig" "$PID"; wait_for 10 stopped || fail "SIG$sig did not end the program"; PID=""
  wait_for 5 bash -c "tail -n +$((before + 1)) '$W/observer.log' | grep -q 'button left release'" ||
    fail "SIG$sig left the left button held"
  echo "   released after SIG$sig"
done
stop_observer

# --- 4. The panel stays above a newer, focused window ----------------------
# The pointer put on the panel's middle must land on the panel (an XWayland
# window: XWayland's own pointer then reports it), not on the newer window.
pointer_on_panel() { # mode of the newer window
  step "the panel stays above a newer focused Wayland window ($1)"
  start_observer "$1"
  sleep 0.5
  "$W/as" grim "$W/above.png" 2>/dev/null && cp "$W/above.png" "$ART/panel_above_$1.png"
  kill "$KEEPER_PID"; KEEPER_PID=""
  session
  "${AS[@]}" "$KEEPER" "$BACKEND" $((px + pw / 2)) $((py + ph / 2)) >"$W/keeper.log" 2>&1 &
  KEEPER_PID=$!
  wait_for 10 grep -q placed "$W/keeper.log" || fail "the pointer keeper did not start"
  sleep 0.5
  over=$(xdotool getmouselocation --shell | tr '\n' ' ')
  echo "   XWayland's pointer: $over"
  echo "   the newer window saw: $(grep -v '^motion' "$W/observer.log" | tr '\n' ' ')"
  stop_observer
  echo "$over" | grep -q "WINDOW=$((PANEL))\b"
}
BACKEND=$([ "$KIND" = sway ] && echo wlroots || echo gnome)
profile Derecha 01000000 2
start_program
read -r px py pw ph < <(geometry "$PANEL")
echo "panel at $px,$py size ${pw}x$ph"
pointer_on_panel plain || fail "a newer window covers the panel"
if [ "$KIND" = sway ]; then
  # sway draws a full-screen window above every floating one, XWayland's
  # too; the program then shows a copy of the panel on the overlay layer,
  # which lets the pointer through. Seen on the screen, not by the pointer.
  step "the panel stays above a newer focused Wayland window (window)"
  start_observer window
  sleep 0.5
  "$W/as" grim -g "$px,$py ${pw}x$ph" -t ppm "$W/panel.ppm" || fail "grim could not take the panel's place"
  "$W/as" grim "$W/above.png" && cp "$W/above.png" "$ART/panel_above_fullscreen.png"
  stop_observer
  # The observer's window is plain green (40 a0 40): count the panel's pixels.
  panel_pixels=$(tail -c $((pw * ph * 3)) "$W/panel.ppm" | od -An -v -tx1 | tr -s ' \n' '\n' |
    grep . | paste - - - | grep -vc '^40	a0	40$' || true)
  echo "   $panel_pixels of $((pw * ph)) pixels at the panel's place are not the full-screen window's"
  [ "$panel_pixels" -gt $((pw * ph / 2)) ] || fail "a newer full-screen window covers the panel"
else
  pointer_on_panel window || fail "a newer full-screen window covers the panel"
fi
stop_program
kill "$KEEPER_PID"; KEEPER_PID=""

echo "PASS"
