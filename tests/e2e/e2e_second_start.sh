#!/usr/bin/env bash
# A second start on the same profile folder hands over to the first (run
# inside with_desktop.sh): the real program, the modem-line shim as the
# switch, xdotool as the user.
#   e2e_second_start.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e second_start "$@"
# A second portable copy of the program, in an empty folder.
W2=$(portable_copy)
PROBE_PID=""
OTHERS=()
extra_cleanup() {
  local p f
  for p in "${OTHERS[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -z "$PROBE_PID" ] || kill "$PROBE_PID" 2>/dev/null || true
  for f in "$W2"/*.log; do [ -e "$f" ] && cp "$f" "$ART/second_start_same_instant_$(basename "$f")"; done
  rm -rf "$W2"
}

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
count_visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# Starts another copy in a folder and waits for its end: it must end with
# status 0 within a few seconds, without ever showing a window.
second_start() { # folder
  LD_PRELOAD="$SHIM" "$1/zvl" >>"$1/second.log" 2>&1 &
  local pid=$! end=$((SECONDS + $(patient 12))) rc=0
  OTHERS+=("$pid")
  while kill -0 "$pid" 2>/dev/null; do
    [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] \
      || fail "the second start showed a window of its own"
    [ $SECONDS -lt $end ] || fail "the second start did not end"
    sleep 0.05
  done
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || fail "the second start ended with status $rc"
}

# --- 1. At the splash ------------------------------------------------------
step "a second start while the first shows the splash"
LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
wait_for 5 window_of_width '^ZVL 3.0$' 487 || fail "the splash did not come first"
SPLASH=$(window_of_width '^ZVL 3.0$' 487)
second_start "$W"
running || fail "the first program ended"
viewable "$SPLASH" || fail "the splash went away"
[ "$(count_visible '^ZVL 3.0$')" = 1 ] || fail "another window appeared beside the splash"
[ -f "$W/.zvl.lock" ] || fail "no lock file in the profile folder"

# --- 2. While scanning, another window active --------------------------------
leave_splash
press_aceptar
"$PROBE" clickwindow 500 350 300 200 "$W/clicks.log" &
PROBE_PID=$!
wait_for 10 visible '^zvl-probe-clicks$' || fail "the test window did not appear"
OTHER=$(window_id '^zvl-probe-clicks$')
activate "$OTHER"
wait_for 5 active_is "$OTHER" || fail "the test window could not be activated"

step "a second start while scanning brings the main window back"
second_start "$W"
running || fail "the first program ended"
wait_for 5 viewable "$MAIN" || fail "the main window did not come back"
wait_for 5 active_is "$MAIN" || fail "the main window is not the active window"
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^ \$'" || fail "the panel is still shown"
[ "$(count_visible '^ZVL 3.0$')" = 1 ] || fail "more than one main window"
"$PROBE" screenshot "$ART/second_start_main_window.png"

step "the first program still has its switch"
press_aceptar
xdotool mousemove 640 650; sleep 0.1
before=$(pointer)
contacts 1; sleep 0.4; contacts 0; sleep 0.2
after=$(pointer)
[ "$before" != "$after" ] || fail "the pointer did not move ($before)"
echo "pointer $before -> $after"
read -r px py pw ph < <(geometry "$PANEL")
click_at $((px + pw / 2)) $((py + ph - 8))           # "Menú"
wait_for 5 viewable "$MAIN" || fail "Menú did not show the main window"

# --- 3. A box of the program's is open ----------------------------------------
step "a second start while the exit question is open brings the question"
activate "$MAIN"
xdotool key Escape
wait_for 5 visible '^Atención!$' || fail "Esc did not ask the exit question"
QUESTION=$(window_id '^Atención!$')
activate "$OTHER"
wait_for 5 active_is "$OTHER" || fail "the test window could not be activated"
second_start "$W"
wait_for 5 active_is "$QUESTION" || fail "the exit question is not the active window"
viewable "$QUESTION" || fail "the exit question went away"
viewable "$MAIN" || fail "the main window went away"
"$PROBE" screenshot "$ART/second_start_question.png"
xdotool key alt+n
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Atención!\$'" \
  || fail "No did not close the exit question"
running || fail "the first program ended after No"
kill "$PROBE_PID"; PROBE_PID=""
stop_program

# --- 4. Two starts at the same instant ----------------------------------------
step "two starts at the same instant in an empty folder: one stays"
LD_PRELOAD="$SHIM" "$W2/zvl" >>"$W2/a.log" 2>&1 &
A=$!
LD_PRELOAD="$SHIM" "$W2/zvl" >>"$W2/b.log" 2>&1 &
B=$!
OTHERS+=("$A" "$B")
ended() { ! kill -0 "$A" 2>/dev/null || ! kill -0 "$B" 2>/dev/null; }
wait_for 15 ended || fail "neither of the two ended"
if kill -0 "$A" 2>/dev/null; then PID=$A LOSER=$B; else PID=$B LOSER=$A; fi
rc=0
wait "$LOSER" || rc=$?
[ "$rc" = 0 ] || fail "the one that gave way ended with status $rc"
wait_for 20 window_of_width '^ZVL 3.0$' 487 || fail "the one that stayed shows no splash"
sleep 1
running || fail "the one that stayed ended"
[ "$(count_visible '^ZVL 3.0$')" = 1 ] || fail "more than one window of the program"
stop_program

echo "e2e: all steps passed"
