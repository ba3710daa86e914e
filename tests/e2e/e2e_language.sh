#!/usr/bin/env bash
# The program in English (run inside with_desktop.sh): LANGUAGE=en gives
# English windows and messages; screenshots of them go to the artefacts.
#   e2e_language.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e language "$@"
cp "$RUN_DIR"/zvl*.html "$W/"
export HOME=$W

# The windows a person sets up, in one language, shot for the README:
# the main window, the options window and the panel.
tour() { # language
  local lang=$1 options
  LANGUAGE=$lang LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
  sleep 0.5
  "$PROBE" screenshot "$ART/splash_$lang.png"
  leave_splash
  window_shot "$MAIN" "$ART/docs/main_window_$lang.png"
  activate "$MAIN"
  xdotool key alt+o
  wait_for 10 visible '^Op' || fail "Alt+O did not open the options window"
  options=$(window_id '^Op')
  sleep 0.5
  window_shot "$options" "$ART/docs/options_$lang.png"
  xdotool key Escape
  wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Op'" || fail "Escape did not close the options"
  activate "$MAIN"
  xdotool key Return
  wait_for 10 visible '^ $' || fail "Return did not start scanning"
  PANEL=$(window_id '^ $')
  sleep 0.5
  window_shot "$PANEL" "$ART/docs/panel_$lang.png"
  kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"
  PID=""
}
mkdir -p "$ART/docs"

step "the windows in Spanish and in English"
tour es
tour en

step "the exit question is asked in English"
LANGUAGE=en LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
leave_splash
activate "$MAIN"
xdotool key Escape
wait_for 10 visible '^Attention!$' || fail "no English exit question"
sleep 0.3
"$PROBE" screenshot "$ART/exit_question_en.png"
xdotool key Return    # "No" is the default answer
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Attention!\$'" \
  || fail "the question stayed"
kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"
PID=""

step "zvl.ini chooses the language over the system's"
printf '[Programa]\nIdioma=es\n' > "$W/zvl.ini"
LANGUAGE=en LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
leave_splash
activate "$MAIN"
xdotool key Escape
wait_for 10 visible '^Atenci.*n!$' || fail "Idioma=es in zvl.ini did not give Spanish"
kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"
PID=""
step "the panel at 256 px"
printf '[%%General]\nTamanoPanel=256\n' > "$W/zvl.ini"
LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
leave_splash
activate "$MAIN"
xdotool key Return
wait_for 10 visible '^ $' || fail "Return did not start scanning"
PANEL=$(window_id '^ $')
panel_width() { [ "$(geometry "$PANEL" | cut -d' ' -f3)" = "$1" ]; }
wait_for 5 panel_width 256 || true
read -r _ _ ancho _ < <(geometry "$PANEL")
[ "$ancho" = 256 ] || fail "the panel is $ancho px wide, not 256"
window_shot "$PANEL" "$ART/panel_256.png"
kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"
PID=""
rm "$W/zvl.ini"

step "every window at twice the density (QT_SCALE_FACTOR=2)"
QT_SCALE_FACTOR=2 LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
sleep 0.5
"$PROBE" screenshot "$ART/splash_x2.png"
xdotool key space
wait_for 10 window_of_width '^ZVL 3.0$' 544 || fail "the main window is not twice as wide"
sleep 0.5
"$PROBE" screenshot "$ART/main_window_x2.png"
kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"
PID=""
echo "PASS: English under LANGUAGE=en, Spanish when zvl.ini says so, larger panel and windows"
