#!/usr/bin/env bash
# End to end (run inside with_desktop.sh, a 1280 x 1024 screen): at twice the
# density (QT_SCALE_FACTOR=2, a 640 x 512 desktop in the program's pixels)
# every window of the program lies wholly on the screen, frame included, in
# Spanish and in English; so do the 512 px panel and a box raised over it.
# The shots of the windows go to the artefacts (screen_fit/), named as the
# README's pictures.
#   e2e_screen_fit.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e screen_fit "$@"
mkdir -p "$ART/screen_fit"
export HOME=$W

# Only the program gets the scale: the probe's shots and xdotool work in the
# screen's own pixels.
ESCALA=2
read -r ANCHO_PANTALLA ALTO_PANTALLA < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
[ "$ANCHO_PANTALLA $ALTO_PANTALLA" = "1280 1024" ] || fail "the screen is ${ANCHO_PANTALLA}x$ALTO_PANTALLA, not 1280x1024"

# The frame the window manager put around a window: its client area widened
# by _NET_FRAME_EXTENTS (none for the frameless splash).
frame() { # id -> X Y W H
  local x y w h extents l r t b
  read -r x y w h < <(geometry "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
  read -r l r t b <<<"${extents:-0 0 0 0}"
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# Fails unless the window's frame lies wholly on the screen; shoots it.
check_and_shoot() { # id, what, shot name
  local x y w h
  read -r x y w h < <(frame "$1")
  echo "   $2: frame ${w}x$h at $x,$y (client $(geometry "$1" | awk '{print $3 "x" $4}'))"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$ANCHO_PANTALLA" ] \
    || [ $((y + h)) -gt "$ALTO_PANTALLA" ]; then
    fail "$2: frame ${w}x$h at $x,$y is not wholly on the ${ANCHO_PANTALLA}x$ALTO_PANTALLA screen"
  fi
  "$PROBE" screenshot "$ART/screen_fit/$3" "$x" "$y" "$w" "$h" || fail "$2: no shot"
}
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
start_scaled() { # language
  LANGUAGE=$1 QT_SCALE_FACTOR=$ESCALA LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  # The splash and the main window share their caption: 487 and 272 px wide
  # at 96 dpi, twice as many screen pixels here.
  wait_for 20 window_of_width '^ZVL 3.0$' $((487 * ESCALA)) || fail "no splash twice as wide"
  SPLASH=$(window_of_width '^ZVL 3.0$' $((487 * ESCALA)))
}
leave_scaled_splash() {
  activate "$SPLASH"
  xdotool key space
  wait_for 10 window_of_width '^ZVL 3.0$' $((272 * ESCALA)) || fail "no main window twice as wide"
  MAIN=$(window_of_width '^ZVL 3.0$' $((272 * ESCALA)))
  wait_for 5 bash -c "! xwininfo -id $SPLASH 2>/dev/null | grep -q IsViewable" \
    || fail "the splash stayed after continuing"
}
open_from() { # window, keys, caption pattern, what -> sets OPENED
  activate "$1"
  xdotool key "$2"
  wait_for 10 visible "$3" || fail "$2 did not open $4"
  OPENED=$(window_id "$3")
  sleep 0.5 # drawn
}
close_with() { # window, key, caption pattern, what
  activate "$1"
  xdotool key "$2"
  wait_for 10 gone "$3" || fail "$2 did not close $4"
}
stop_scaled() { kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"; PID=""; }

# The access keys of "A&gregar" and of the switch window's "&Fuente:" in
# each language; "&Opciones" and "Otro s&witch…" keep theirs in both.
declare -A AGREGAR=([es]=alt+g [en]=alt+d)
declare -A FUENTE=([es]=alt+f [en]=alt+s)
for lang in es en; do
  step "every window at twice the density, $lang"
  start_scaled "$lang"
  sleep 0.5
  check_and_shoot "$SPLASH" "the splash ($lang)" "splash_$lang.png"
  leave_scaled_splash
  check_and_shoot "$MAIN" "the main window ($lang)" "main_window_$lang.png"

  agregar='^(Agregar nuevo usuario|Add a new user)$'
  open_from "$MAIN" "${AGREGAR[$lang]}" "$agregar" "the add box"
  check_and_shoot "$OPENED" "the add box ($lang)" "add_profile_$lang.png"
  close_with "$OPENED" Escape "$agregar" "the add box"

  opciones="^(Opciones de|Options for) '"
  open_from "$MAIN" alt+o "$opciones" "the options window"
  OPC=$OPENED
  check_and_shoot "$OPC" "the options window ($lang)" "options_$lang.png"
  switch_caption="^Switch (de|of) '"
  open_from "$OPC" alt+w "$switch_caption" "the switch window"
  # A key as the switch: the note about keys taken from every keyboard,
  # the longest text of the window, shows under it.
  xdotool key "${FUENTE[$lang]}" Down
  sleep 0.5
  check_and_shoot "$OPENED" "the switch window ($lang)" "other_switch_$lang.png"
  close_with "$OPENED" Escape "$switch_caption" "the switch window"
  close_with "$OPC" Escape "$opciones" "the options window"

  pregunta='^(Atenci.*n|Attention)!$'
  open_from "$MAIN" Escape "$pregunta" "the exit question"
  check_and_shoot "$OPENED" "the exit question ($lang)" "exit_question_$lang.png"
  close_with "$OPENED" Return "$pregunta" "the exit question" # "No" is the default
  running || fail "answering No ended the program"

  open_from "$MAIN" Return '^ $' "the arrow panel"
  check_and_shoot "$OPENED" "the arrow panel ($lang)" "panel_$lang.png"
  stop_scaled
done

# The largest side: at twice the density its pictures would take 1024
# screen pixels and more with the label; the panel takes the side that fits.
# An unknown key raises a box once the panel is up.
step "the 512 px panel and the box over it, at twice the density"
printf '[%%General]\nTamanoPanel=512\nFuente=tecla\nTecla=NoSuchKey\n' > "$W/zvl.ini"
start_scaled es
leave_scaled_splash
open_from "$MAIN" Return '^ $' "the arrow panel"
PANEL=$OPENED
wait_for 10 visible '^Error$' || fail "no box told of the unknown key"
BOX=$(window_id '^Error$')
sleep 0.5
check_and_shoot "$PANEL" "the 512 px panel" "panel_512.png"
read -r _ _ ancho alto < <(geometry "$PANEL")
# Still large: nothing but the screen's size made it smaller.
[ "$ancho" -ge $((400 * ESCALA)) ] || fail "the 512 px panel shrank to $ancho screen pixels"
[ "$alto" -gt "$ancho" ] || fail "the panel's label is missing: ${ancho}x$alto"
check_and_shoot "$BOX" "the box over the panel" "error_over_panel.png"
"$PROBE" screenshot "$ART/screen_fit/panel_512_with_box.png"
close_with "$BOX" Return '^Error$' "the box"
stop_scaled

echo "PASS: every window fits the 1280x1024 screen at twice the density, in Spanish and English"
