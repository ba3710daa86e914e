#!/usr/bin/env bash
# End to end on headless KWin (KDE Plasma's compositor): the real program
# moves and clicks the real Wayland pointer through KWin's fake input, as
# seen by the observer (a Wayland client of our own); a drag ended by a
# signal, SIGKILL included, leaves no button held; and KWin's own check of
# the menu entry: refused without it, offered with it.
#   e2e_kwin.sh <folder of zvl and its data> <shim library> <observer> <pointer keeper>
#               <artefacts>
set -euo pipefail
RUN_DIR=$1 SHIM_SRC=$2 OBSERVER_SRC=$3 KEEPER_SRC=$4 ART=$5
HERE=$(cd "$(dirname "$0")" && pwd)
PROBE=true
source "$HERE/../lib.sh"
source "$HERE/compositor.sh"
source "$HERE/pointer_checks.sh"
need_tools kwin_wayland Xwayland dbus-daemon setpriv xdotool xwininfo kbuildsycoca5
ART="$ART/kwin"
mkdir -p "$ART"

W=$(mktemp -d /tmp/zvl-kwin-e2e.XXXXXX)
PID="" OBS_PID="" KEEPER_PID=""
trap 'clean_up $PID $OBS_PID $KEEPER_PID' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- observer:" >&2; tail -n 30 "$W/observer.log" >&2 || true
  echo "--- program:" >&2; tail -n 30 "$W/zvl.log" >&2 || true
  echo "--- windows:" >&2
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "$w '$(xdotool getwindowname "$w")' $(geometry "$w")" >&2
  done
  [ -n "$PID" ] && { echo "program state: $(cat /proc/$PID/wchan 2>/dev/null) $(ps -o stat= -p $PID)" >&2; }
  echo "--- switch lines:" >&2; tail -n 5 "$W/shim/log" >&2 || true
  echo "--- kwin:" >&2; grep -v '^>' "$W/compositor.log" | tail -n 15 >&2 || true
  exit 1
}

# /usr/bin/kwin_wayland carries a file capability that an unprivileged user
# in a container may be refused; a plain copy drops it. KWin's platform
# plugin wants the name kwin_wayland.
mkdir -p "$W/kwin"
cp /usr/bin/kwin_wayland "$W/kwin/kwin_wayland"
install_program "$RUN_DIR" "$SHIM_SRC" "$OBSERVER_SRC" "$KEEPER_SRC"
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyACM3
contacts 0

start_keeper() { # x y
  session
  "${AS[@]}" "$KEEPER" kwin "$@" >"$W/keeper.log" 2>&1 &
  KEEPER_PID=$!
  wait_for 10 grep -q placed "$W/keeper.log" || fail "the pointer keeper did not start: $(cat "$W/keeper.log")"
  wait_for 5 grep -q "^\(enter\|motion\) $1 $2\( [0-9]*\)\?\$" "$W/observer.log" ||
    fail "the pointer is not at $1,$2"
}
launch() {
  rm -f "$W/shim/log"
  session
  "${AS[@]}" env LD_PRELOAD="$SHIM" ZVL_SHIM_DIR="$ZVL_SHIM_DIR" ZVL_SHIM_DEVICES="$ZVL_SHIM_DEVICES" \
    ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
}
start_program() {
  launch
  leave_splash
  # The main window's activation stops the scan, and KWin may activate it
  # a moment late: have it active first, then "&Aceptar" (its default
  # button) by the keyboard.
  local i
  for i in 1 2 3 4 5 6 7 8; do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$MAIN" ] && break
    xdotool windowactivate "$MAIN" 2>/dev/null || true
    sleep 0.3
  done
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$MAIN" ] || fail "KWin did not activate the main window"
  xdotool key Return
  wait_for 10 visible '^ $' || fail "the arrow panel did not appear"
  # The switch is read once the program drives its lines.
  wait_for 10 grep -q '^RTS 1' "$W/shim/log" || {
    [ -s "$W/shim/log" ] || fail "the program did not open $ZVL_SHIM_DEVICES (see zvl.log)"
    fail "the program does not read the switch"
  }
}
# KWin's way alone: a fallback to uinput would hide a refusal.
printf '[Programa]\nPuntero=kwin\n' > "$W/zvl.ini"
[ "$(id -u)" -eq 0 ] && chown "$E2E_USER:" "$W/zvl.ini"

step "start headless KWin (menu entry check off)"
start_kwin off || unavailable "headless KWin did not start (its log is above)"
echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"
start_observer window
start_keeper 320 240

# --- 1. to 3.: moves, a click, a drag ended by a signal -------------------
STEP=7
check_moves $STEP "KWin's pointer"
check_click
check_drag_ended_by TERM KILL
kill "$KEEPER_PID"; KEEPER_PID=""
kill "$OBS_PID"; OBS_PID=""
stop_compositor || true

# --- 4. KWin's own check of the menu entry ---------------------------------
step "KWin with its menu entry check on: no entry, no fake input"
start_kwin on || fail "KWin did not start again"
: > "$W/zvl.log"
launch
wait_for 20 grep -q "kwin: " "$W/zvl.log" || fail "the program did not say why KWin's way failed"
grep "kwin: " "$W/zvl.log" | head -n 2
grep -q "org_kde_kwin_fake_input" "$W/zvl.log" || fail "the refusal does not name the protocol"
kill -9 "$PID"; wait_for 5 stopped; PID=""
stop_compositor || true

step "KWin with its check on and the entry installed: the program is offered fake input"
apps="$W/home/.local/share/applications"
mkdir -p "$apps"
sed "s|^Exec=.*|Exec=$W/zvl|" "$HERE/../../../data/zvl.desktop" > "$apps/zvl.desktop"
[ "$(id -u)" -eq 0 ] && chown -R "$E2E_USER:" "$W/home"
session
"${AS[@]}" kbuildsycoca5 >"$W/sycoca.log" 2>&1 || true
start_kwin on || fail "KWin did not start again"
start_observer window
profile Derecha 01000000 $STEP
: > "$W/zvl.log"
start_program
sleep 0.5
before=$(wc -l < "$W/observer.log")
contacts 1; sleep 0.5; contacts 0; sleep 0.3
n=$(tail -n +"$((before + 1))" "$W/observer.log" | grep -c '^\(enter\|motion\)' || true)
echo "   $n pointer events reached the observer"
[ "$n" -ge 3 ] || fail "the program with its menu entry did not move KWin's pointer"
grep -q "kwin: " "$W/zvl.log" && fail "KWin refused the program despite its entry"
stop_program

echo "PASS"
