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
source "$HERE/compositor.sh"
need_tools kwin_wayland Xwayland dbus-daemon setpriv xdotool xwininfo kbuildsycoca5
ART="$ART/kwin"
mkdir -p "$ART"

W=$(mktemp -d /tmp/zvl-kwin-e2e.XXXXXX)
PID="" OBS_PID="" KEEPER_PID=""
cleanup() {
  set +e
  for p in $PID $OBS_PID $KEEPER_PID; do kill -9 "$p" 2>/dev/null || true; done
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
  echo "--- windows:" >&2
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "$w '$(xdotool getwindowname "$w")' $(geometry "$w")" >&2
  done
  [ -n "$PID" ] && { echo "program state: $(cat /proc/$PID/wchan 2>/dev/null) $(ps -o stat= -p $PID)" >&2; }
  echo "--- switch lines:" >&2; tail -n 5 "$W/shim/log" >&2 || true
  echo "--- kwin:" >&2; grep -v '^>' "$W/compositor.log" | tail -n 15 >&2 || true
  exit 1
}

cp "$RUN_DIR/zvl" "$SHIM_SRC" "$OBSERVER_SRC" "$KEEPER_SRC" "$W/"
cp -r "$RUN_DIR/general" "$RUN_DIR/zvl.html" "$W/"
SHIM="$W/$(basename "$SHIM_SRC")" OBSERVER="$W/$(basename "$OBSERVER_SRC")"
KEEPER="$W/$(basename "$KEEPER_SRC")"
# /usr/bin/kwin_wayland carries a file capability that an unprivileged user
# in a container may be refused; a plain copy drops it. KWin's platform
# plugin wants the name kwin_wayland.
mkdir -p "$W/kwin"
cp /usr/bin/kwin_wayland "$W/kwin/kwin_wayland"
mkdir -p "$W/shim"
prepare_user
chmod -R a+rwX "$W/shim"
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyACM3
contacts 0

# checks: "off" sets KWIN_WAYLAND_NO_PERMISSION_CHECKS, "on" leaves KWin's
# check of the menu entry in force.
start_kwin() { # checks
  WAYLAND_DISPLAY="" DISPLAY="" XDG_CURRENT_DESKTOP=KDE
  session
  local out
  out=$("${AS[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    --address="unix:path=$RUN/bus") || return 1
  BUS_PID=$(echo "$out" | sed -n 2p)
  DBUS_SESSION_BUS_ADDRESS="unix:path=$RUN/bus"
  export DBUS_SESSION_BUS_ADDRESS
  session
  local no_checks=()
  [ "$1" = off ] && no_checks=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
  "${AS[@]}" env "${no_checks[@]}" "$W/kwin/kwin_wayland" --virtual --width 1280 --height 800 \
    --socket zvl-kwin --xwayland >"$W/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  wait_file 20 "$RUN/zvl-kwin" || { grep -v '^>' "$W/compositor.log"; return 1; }
  WAYLAND_DISPLAY=zvl-kwin
  local end=$((SECONDS + 20)) args=""
  while [ -z "$args" ] && [ $SECONDS -lt $end ]; do
    args=$(ps --ppid "$COMPOSITOR_PID" -o args= 2>/dev/null | grep Xwayland || true)
    sleep 0.1
  done
  DISPLAY=$(echo "$args" | grep -o ' :[0-9]*' | head -n1 | tr -d ' ')
  [ -n "$DISPLAY" ] || { grep -v '^>' "$W/compositor.log"; return 1; }
  wait_file 20 "/tmp/.X11-unix/X${DISPLAY#:}" || return 1
  export WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP
}

start_observer() {
  : > "$W/observer.log"
  session
  "${AS[@]}" "$OBSERVER" window >"$W/observer.log" 2>&1 &
  OBS_PID=$!
  wait_for 10 grep -q '^ready' "$W/observer.log" || fail "the observer did not show"
}
start_keeper() { # x y
  session
  "${AS[@]}" "$KEEPER" kwin "$@" >"$W/keeper.log" 2>&1 &
  KEEPER_PID=$!
  wait_for 10 grep -q placed "$W/keeper.log" || fail "the pointer keeper did not start: $(cat "$W/keeper.log")"
  wait_for 5 grep -q "^\(enter\|motion\) $1 $2\$" "$W/observer.log" ||
    fail "the pointer is not at $1,$2"
}
profile() { # name, flags, step
  record "$1" "$2" > "$W/record"
  { head -c 20 "$W/record"; printf "\\x$(printf %02x "$3")"; tail -c +22 "$W/record" | head -c 21
    printf '\x04'; tail -c +44 "$W/record"; } > "$W/usuarios.dat"
  [ "$(stat -c %s "$W/usuarios.dat")" = 48 ] || fail "bad test profile"
  printf '%-20s' "$1" > "$W/zvl.dat"
  [ "$(id -u)" -eq 0 ] && chown "$E2E_USER:" "$W/usuarios.dat" "$W/zvl.dat"
  true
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
    [ -s "$W/shim/log" ] || fail "the program did not open $ZVL_SHIM_DEVICES (its lock file held by another program on this machine?)"
    fail "the program does not read the switch"
  }
}
stop_program() { kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"; PID=""; }
# KWin's way alone: a fallback to uinput would hide a refusal.
printf '[Programa]\nPuntero=kwin\n' > "$W/zvl.ini"
[ "$(id -u)" -eq 0 ] && chown "$E2E_USER:" "$W/zvl.ini"

step "start headless KWin (menu entry check off)"
start_kwin off || { echo "SKIP: KWin does not start here"; exit 77; }
echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"
start_observer
start_keeper 320 240

# --- 1. Moves by Paso per poll tick --------------------------------------
STEP=7
step "a closure on the right move moves KWin's pointer by $STEP a poll tick"
profile Derecha 01000000 $STEP
start_program
sleep 0.5
before=$(wc -l < "$W/observer.log")
contacts 1; sleep 0.6; contacts 0; sleep 0.3
moves=$(tail -n +"$((before + 1))" "$W/observer.log" | grep '^motion' || true)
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
before=$(wc -l < "$W/observer.log")
contacts 1; sleep 0.6; contacts 0; sleep 0.4
clicks=$(tail -n +"$((before + 1))" "$W/observer.log" | grep '^button' || true)
[ "$clicks" = $'button left press\nbutton left release' ] || fail "expected one click, got: $clicks"
stop_program

# --- 3. A drag ended by a signal leaves no button held ---------------------
profile Arrastre 00000010 2
for sig in TERM KILL; do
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
start_observer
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
