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
PROBE=true
source "$HERE/../lib.sh"
source "$HERE/compositor.sh"
source "$HERE/pointer_checks.sh"
need_tools "${tools[@]}"
if [ "$(id -u)" -ne 0 ] && [ "$KIND" = sway ]; then :; fi
ART="$ART/$KIND"
mkdir -p "$ART"

W=$(mktemp -d /tmp/zvl-wl-e2e.XXXXXX)
PID="" OBS_PID="" WIN_PID="" KEEPER_PID=""
trap 'clean_up $PID $OBS_PID $WIN_PID $KEEPER_PID' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- observer:" >&2; tail -n 30 "$W/observer.log" >&2 || true
  echo "--- program:" >&2; tail -n 30 "$W/zvl.log" >&2 || true
  exit 1
}

install_program "$RUN_DIR" "$SHIM_SRC" "$OBSERVER_SRC" "$KEEPER_SRC"
# A device of its own: the lock file of a port in use elsewhere would keep
# the program from opening it.
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyUSB3
contacts 0

step "start headless $KIND"
"start_$KIND" || fail "$KIND did not start"
echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"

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

# --- 1. to 3.: moves, a click, a drag ended by each signal ----------------
STEP=7
if [ "$KIND" = sway ]; then start_observer layer; start_keeper wlroots 320 240
else start_observer window; start_keeper gnome 320 240; fi
check_moves $STEP "the Wayland pointer"
check_click
check_drag_ended_by TERM INT HUP KILL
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
# The profiles put the panel in the bottom-right corner. sway centres every
# floating X window; the program asks sway's IPC for the panel's place.
if [ "$KIND" = sway ]; then
  [ $((px + pw)) -gt 1200 ] && [ $((py + ph)) -gt 720 ] ||
    fail "the panel is not in the bottom-right corner the profile gives it"
fi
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
