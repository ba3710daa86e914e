# What a test of point scanning on a compositor's XWayland sees: the line
# and outline windows by their names, and the panel's "place the pointer".
# Needs lib.sh and compositor.sh (xdotool, geometry, contacts), PROBE, and
# from the test a panel_pixel function that prints the colour of the
# middle of the panel's picture.

on_place() { [ "$(panel_pixel)" = ffdc00 ]; }
# Waits for "place the pointer" to come rather than for it to be shown: a
# screenshot takes a while, and the closure must come while it is shown.
until_place() {
  local end=$((SECONDS + $(patient 20)))
  while on_place; do [ $SECONDS -lt $end ] || return 1; done
  until on_place; do [ $SECONDS -lt $end ] || return 1; done
}
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
# The box around the outline's four windows, "X Y W H", in X's pixels.
outline() {
  local wid x y w h x0=100000 y0=100000 x1=-100000 y1=-100000 n=0
  for wid in $(windows_named '^zvl-contorno$'); do
    read -r x y w h < <(geometry "$wid")
    n=$((n + 1))
    [ "$x" -lt "$x0" ] && x0=$x; [ "$y" -lt "$y0" ] && y0=$y
    [ $((x + w)) -gt "$x1" ] && x1=$((x + w)); [ $((y + h)) -gt "$y1" ] && y1=$((y + h))
  done
  [ "$n" = 4 ] && echo "$x0 $y0 $((x1 - x0)) $((y1 - y0))"
}
outline_is() { [ "$(outline)" = "$1" ]; }
# A line's window: its id, its middle across, and where it starts and how
# long it is along.
line_window() { # v|h
  local wid x y w h
  for wid in $(windows_named '^zvl-linea$'); do
    read -r x y w h < <(geometry "$wid")
    if [ "$1" = v ] && [ "$w" -lt "$h" ]; then echo "$wid $((x + w / 2)) $y $h"; return 0; fi
    if [ "$1" = h ] && [ "$h" -lt "$w" ]; then echo "$wid $((y + h / 2)) $x $w"; return 0; fi
  done
  return 1
}
# Closes the switch as the line reaches `target` (the probe watches it).
stop_line_at() { # v|h, target
  local found
  found=$(line_window "$1") || fail "no $1 line to stop"
  promptly "$PROBE" aim "${found%% *}" "$1" "$2" "$ZVL_SHIM_DIR/contacts" >/dev/null ||
    fail "the $1 line never reached $2"
  sleep 0.15; contacts 0; sleep 0.15
}
