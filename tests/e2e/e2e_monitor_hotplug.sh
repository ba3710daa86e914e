#!/usr/bin/env bash
# The monitors changing while the program runs: headless sway with two
# 1280 × 800 outputs side by side and the wlroots pointer; the profile puts
# the panel at the bottom-right corner of monitor 2. Monitor 2 moved below
# the primary while a monitor is being chosen: the choice ends (outline
# gone, the scan back on "place the pointer"). Monitor 2 resized: the panel
# goes to its new corner. Point scanning places the pointer within 4 px on
# the new layout. A monitor plugged in while the lines sweep: they end.
# Monitor 2 back as it was: the panel too. (sway 1.7 cannot switch a
# headless output off: its commit fails, so no output goes away here.)
#   e2e_monitor_hotplug.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"
source "$HERE/wayland/compositor.sh"
source "$HERE/wayland/point_scan_watch.sh"
need_tools sway Xwayland setpriv xdotool xwininfo swaymsg grim
begin_e2e "monitor_hotplug" "$@"
export ZVL_SHIM_DEVICES=/dev/ttyACM2
extra_cleanup() { stop_all_on_compositor; }
# The probe and the X tools act as the compositor's user.
prepare_user_with_probe

step "start headless sway with two outputs"
start_sway "output HEADLESS-1 resolution 1280x800 position 0 0 scale 1" \
  "output HEADLESS-2 resolution 1280x800 position 1280 0 scale 1" "mouse_warping none" ||
  fail "sway did not start"
session

as_user() { chown -R "$E2E_USER:" "$@" 2>/dev/null || true; }
# "click" beside "place the pointer"; the panel at monitor 2's
# bottom-right corner (the record's 43rd byte: place 4).
record "Enchufes" 00001000 2500 2 > "$W/usuarios.dat"
printf '\x04' | dd of="$W/usuarios.dat" bs=1 seek=42 conv=notrunc status=none
printf '%-20s' "Enchufes" > "$W/zvl.dat"
printf '[Programa]\nPuntero=wlroots\n[Enchufes]\nCruz=true\nVelocidadCruz=50\nCruzFina=false\nMonitor=2\n' \
  > "$W/zvl.ini"
as_user "$W/usuarios.dat" "$W/zvl.dat" "$W/zvl.ini"

step "start the program"
session
"${AS[@]}" env LD_PRELOAD="$SHIM" ZVL_SHIM_DIR="$ZVL_SHIM_DIR" \
  ZVL_SHIM_DEVICES="$ZVL_SHIM_DEVICES" ASAN_OPTIONS="$ASAN_OPTIONS" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
SPLASH=$(window_id '^ZVL 3.0$')
activate "$SPLASH"
xdotool key space
wait_for 10 window_of_width '^ZVL 3.0$' 272 || fail "a key on the splash did not continue"
MAIN=$(window_of_width '^ZVL 3.0$' 272)
activate "$MAIN"
xdotool key Return                                  # "&Aceptar"
wait_for 10 visible '^ $' || fail "the arrow panel did not appear"
PANEL=$(window_id '^ $')

# The panel's bottom-right corner at X Y within `near` px. The program puts
# the corner of a frame sway does not draw there: the window itself ends
# DX, DY short of it, the same on every monitor.
DX=0 DY=0
panel_at() { # X Y [near]
  local px py pw ph near=${3:-2}
  read -r px py pw ph < <(geometry "$PANEL")
  px=$((px + pw + DX)) py=$((py + ph + DY))
  [ $((px - $1)) -le "$near" ] && [ $(($1 - px)) -le "$near" ] && [ $((py - $2)) -le "$near" ] &&
    [ $(($2 - py)) -le "$near" ]
}
where_panel() {
  local px py pw ph
  read -r px py pw ph < <(geometry "$PANEL")
  echo "$((px + pw)),$((py + ph))"
}
# The panel's bottom-right at X Y, and still there once the program and the
# desktop are done: sway moves a floating window along with its output
# before the program acts.
panel_settles_at() { # X Y, where
  wait_for 5 panel_at "$1" "$2" || fail "the panel ends at $(where_panel), not at $3 $1,$2"
  sleep 1.5
  panel_at "$1" "$2" || fail "the panel left $3 $1,$2 for $(where_panel)"
  echo "   panel ends at $(where_panel)"
}
wait_for 10 panel_at 2560 800 40 || fail "the panel ends at $(where_panel), not at monitor 2's corner 2560,800"
sleep 1.5
IFS=, read -r DX DY < <(where_panel)
DX=$((2560 - DX)) DY=$((800 - DY))
echo "   panel ends at $(where_panel), its frame $DX,$DY further"

# A full-screen X window on each output: XWayland then follows the
# pointer, and the probe reads it there.
cover_output() { # output, its corner x
  local pid wid
  "$W/as" swaymsg focus output "$1" >/dev/null
  session
  "${AS[@]}" "$PROBE_BIN" clickwindowat "$2" 0 300 200 "$W/clicks_$1.log" >/dev/null 2>&1 &
  pid=$!
  CLICK_PIDS+=("$pid")
  wait_for 10 xdotool search --onlyvisible --pid "$pid" || fail "no test window on $1"
  wid=$(xdotool search --onlyvisible --pid "$pid" | head -n1)
  "$W/as" swaymsg "[id=$wid] fullscreen enable" >/dev/null || fail "no full screen on $1"
}
cover_output HEADLESS-2 1280
cover_output HEADLESS-1 0
sleep 0.5

tap() { contacts 1; sleep 0.15; contacts 0; sleep 0.15; }
read_panel() { read -r PX PY _ _ < <(geometry "$PANEL"); }
# "Place the pointer" shown on the panel's copy above the full-screen
# windows.
panel_pixel() {
  "$W/as" grim -g "$((PX + 64)),$((PY + 20)) 1x1" -t ppm - 2>/dev/null | tail -c 3 |
    od -An -tx1 | tr -d ' \n'
}
none_named() { [ -z "$(windows_named "$1")" ]; }
some_named() { [ -n "$(windows_named "$1")" ]; }

# The scan shows "place the pointer" again, with no outline, no line and no
# button held: what a choice or a sweep ended by the change leaves.
ended_cleanly() { # what changed
  wait_for 5 none_named '^zvl-contorno$' || fail "the monitor outline stayed after $1"
  wait_for 5 none_named '^zvl-linea$' || fail "the lines stayed after $1"
  "$PROBE" buttons | grep -q 'left=0' || fail "a button is held after $1"
}
# Chooses the monitor `mon` and aims at TX,TY there; the pointer must land
# within 4 px.
place_on() { # mon, tx, ty
  local mon=$1 tx=$2 ty=$3 x y
  step "point scanning on the monitor at $mon, aiming at $tx,$ty"
  until_place || fail "the scan never showed \"place the pointer\" (pixel $(panel_pixel))"
  tap
  wait_for 3 outline || fail "no monitor outline after a closure on \"place the pointer\""
  wait_for 12 outline_is "$mon" || fail "the outline never showed the monitor at $mon (last: $(outline))"
  tap
  wait_for 3 line_window v || fail "no vertical line after choosing a monitor"
  stop_line_at v "$tx"
  wait_for 3 line_window h || fail "no horizontal line"
  stop_line_at h "$ty"
  wait_for 3 none_named '^zvl-linea$' || fail "the lines stayed after the second stop"
  sleep 0.3
  read -r x y < <("$PROBE" pointer)
  echo "   aimed at $tx,$ty; pointer at $x,$y"
  [ $((x - tx)) -le 4 ] && [ $((tx - x)) -le 4 ] && [ $((y - ty)) -le 4 ] && [ $((ty - y)) -le 4 ] ||
    fail "the pointer is not within 4 px of $tx,$ty"
}

read_panel
step "monitor 2 moved below the primary while a monitor is being chosen"
until_place || fail "the scan never showed \"place the pointer\" (pixel $(panel_pixel))"
tap
wait_for 3 outline || fail "no monitor outline after a closure on \"place the pointer\""
"$W/as" swaymsg output HEADLESS-2 position 0 800 >/dev/null || fail "sway did not move HEADLESS-2"
ended_cleanly "monitor 2 moved"
# Counted from the left, then from the top: monitor 2 is still the moved
# one.
panel_settles_at 1280 1600 "monitor 2's new corner"
read_panel
until_place || fail "the scan did not go back to \"place the pointer\" (pixel $(panel_pixel))"

step "monitor 2 resized to 1024 x 768"
# sway keeps the window where it was on the output; the program puts it at
# the new corner.
"$W/as" swaymsg output HEADLESS-2 resolution 1024x768 >/dev/null || fail "sway did not resize HEADLESS-2"
panel_settles_at 1024 1568 "monitor 2's new corner"
read_panel

place_on "0 800 1024 768" 300 1000
place_on "0 0 1280 800" 300 200

step "a monitor plugged in while the lines sweep"
until_place || fail "the scan never showed \"place the pointer\" (pixel $(panel_pixel))"
tap
wait_for 3 outline || fail "no monitor outline after a closure on \"place the pointer\""
tap
wait_for 3 line_window v || fail "no vertical line after choosing a monitor"
"$W/as" swaymsg create_output >/dev/null || fail "sway did not add an output"
ended_cleanly "a monitor came"
wait_for 5 bash -c "'$W/as' xrandr --listmonitors | grep -q '^Monitors: 3'" || fail "no third monitor"
panel_settles_at 1024 1568 "monitor 2's corner"

step "monitor 2 back as it was, the new one right of it"
# sway put the new output right of the others, where monitor 2 was.
"$W/as" swaymsg output HEADLESS-3 position 2560 0 >/dev/null || fail "sway did not move HEADLESS-3"
"$W/as" swaymsg output HEADLESS-2 position 1280 0 resolution 1280x800 >/dev/null ||
  fail "sway did not put HEADLESS-2 back"
panel_settles_at 2560 800 "monitor 2's corner"
"$PROBE" screenshot "$ART/monitor_hotplug.png" 2>/dev/null || true
running || fail "the program ended"
kill -TERM "$PID"
wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""
echo "PASS"
