#!/usr/bin/env bash
# Several monitors end to end: headless sway with two outputs side by side,
# the one on the left at scale 2, and XWayland, which gives X programs one
# monitor per output (the Xvfb of with_desktop.sh cannot give two). Run once
# with the desktop's own pointer (wlroots' virtual pointer) and once with the
# X11 pointer (XTest on XWayland's own pointer) at Qt's scale factor 2. On
# each: point scanning chooses each monitor in turn and places the pointer
# within 4 of the program's pixels of the aim there, on the line where it
# stopped. With the wlroots pointer the panel sits at the main monitor's
# corner (sway's IPC places it); with the X11 pointer, moves cross from one
# monitor to the other and stop at the layout's edges and at the gap under
# the smaller monitor.
# With ZVL_E2E_COMPOSITOR=mutter: headless mutter with two monitors of
# different sizes side by side and GNOME's own pointer (relative moves that
# mutter keeps on the monitor they start on): point scanning places the
# pointer on each monitor, from the other one too.
# With ZVL_E2E_COMPOSITOR=kwin: headless KWin with two outputs side by side
# and KDE's own pointer (fake input's absolute motion): the panel's frame
# sits at the corner of the monitor its profile names (the second), and
# point scanning places the pointer on each monitor, where XWayland sees it
# although the program's lines vanish there just as it goes.
#   e2e_monitors.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"
source "$HERE/wayland/compositor.sh"
source "$HERE/wayland/point_scan_watch.sh"
COMPOSITOR=${ZVL_E2E_COMPOSITOR:-sway}
case "$COMPOSITOR" in
  sway) need_tools sway Xwayland setpriv xdotool xwininfo swaymsg grim ;;
  mutter) need_tools mutter Xwayland dbus-daemon setpriv xdotool xwininfo ;;
  kwin) need_tools kwin_wayland Xwayland dbus-daemon setpriv xdotool xwininfo ;;
  *) echo "ZVL_E2E_COMPOSITOR: sway, mutter or kwin" >&2; exit 2 ;;
esac
begin_e2e "monitors_$COMPOSITOR" "$@"
export ZVL_SHIM_DEVICES=/dev/ttyACM2
extra_cleanup() { stop_all_on_compositor; }
# The probe and the X tools act as the compositor's user.
prepare_user_with_probe

if [ "$COMPOSITOR" = sway ]; then
  # The main output (XWayland's first monitor, Qt's primary screen) and,
  # left of it, a 1280 × 800 output at scale 2: 640 × 400 in the layout,
  # which leaves a gap under it.
  MAIN_MON="640 0 1280 800" OTHER_MON="0 0 640 400"
  step "start headless sway with two outputs"
  start_sway "output HEADLESS-1 resolution 1280x800 position 640 0 scale 1" \
    "output HEADLESS-2 resolution 1280x800 position 0 0 scale 2" "mouse_warping none" ||
    fail "sway did not start"
  session
  "$W/as" swaymsg -t get_outputs | grep -E '"(name|scale)"' | paste - - || true
elif [ "$COMPOSITOR" = kwin ]; then
  # KWin's virtual outputs are all of one size, left to right, the first
  # the primary. /usr/bin/kwin_wayland carries a file capability that an
  # unprivileged user in a container may be refused: a plain copy, still
  # named kwin_wayland (its platform plugin checks the name).
  MAIN_MON="0 0 1280 800" OTHER_MON="1280 0 1280 800"
  step "start headless KWin with two outputs"
  mkdir -p "$W/kwin"
  cp /usr/bin/kwin_wayland "$W/kwin/kwin_wayland"
  start_kwin off 2 || fail "KWin did not start"
  session
  "$W/as" xrandr --listmonitors 2>/dev/null || true
else
  # mutter puts its monitors left to right, the first the primary.
  MAIN_MON="0 0 1280 800" OTHER_MON="1280 0 1024 768"
  step "start headless mutter with two monitors"
  start_mutter 1280x800 1024x768 || fail "mutter did not start"
  session
  "$W/as" xrandr --listmonitors 2>/dev/null || true
fi

as_user() { chown -R "$E2E_USER:" "$@" 2>/dev/null || true; }
# Only "click" beside "place the pointer", or the moves given, at `step`.
profile_of() { # flags, [step]
  record "Monitores" "$1" 4000 "${2:-2}" > "$W/usuarios.dat"
  printf '%-20s' "Monitores" > "$W/zvl.dat"
  as_user "$W/usuarios.dat" "$W/zvl.dat"
}
ini() { # pointer backend, "place the pointer" true|false, [the panel's monitor]
  printf '[Programa]\nPuntero=%s\n[Monitores]\nCruz=%s\nVelocidadCruz=50\nCruzFina=false\nAceleracion=false\n' \
    "$1" "$2" > "$W/zvl.ini"
  if [ -n "${3:-}" ]; then printf 'Monitor=%s\n' "$3" >> "$W/zvl.ini"; fi
  as_user "$W/zvl.ini"
}
start_zvl() { # environment for the program...
  session
  "${AS[@]}" env "$@" LD_PRELOAD="$SHIM" ZVL_SHIM_DIR="$ZVL_SHIM_DIR" \
    ZVL_SHIM_DEVICES="$ZVL_SHIM_DEVICES" ASAN_OPTIONS="$ASAN_OPTIONS" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  # lib.sh's leave_splash, at Qt's scale factor: the main window is F times
  # as wide; the splash, the first window, keeps to the screen.
  wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
  SPLASH=$(window_id '^ZVL 3.0$')
  timeout 3 xdotool windowactivate --sync "$SPLASH" 2>/dev/null || true
  xdotool key space
  wait_for 10 window_of_width '^ZVL 3.0$' $((272 * F)) || fail "a key on the splash did not continue"
  MAIN=$(window_of_width '^ZVL 3.0$' $((272 * F)))
  timeout 3 xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  xdotool key Return                                  # "&Aceptar"
  wait_for 10 visible '^ $' || fail "the arrow panel did not appear"
  PANEL=$(window_id '^ $')
}
stop_zvl() { kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"; PID=""; }

# A full-screen X window on each output: XWayland then follows the pointer
# over the whole layout, and the probe reads it there.
cover_outputs() {
  local out pid wid mon
  if [ "$COMPOSITOR" != sway ]; then
    # mutter and KWin put each window on the monitor asked for; its frame
    # covers the rest.
    for mon in "$OTHER_MON" "$MAIN_MON"; do
      session
      # shellcheck disable=SC2086
      "${AS[@]}" "$PROBE_BIN" clickwindowat $mon "$W/clicks.log" >/dev/null 2>&1 &
      pid=$!
      CLICK_PIDS+=("$pid")
      wait_for 10 xdotool search --onlyvisible --pid "$pid" || fail "no test window at $mon"
    done
    sleep 0.5
    return
  fi
  for out in HEADLESS-2 HEADLESS-1; do
    "$W/as" swaymsg focus output "$out" >/dev/null
    session
    "${AS[@]}" "$PROBE_BIN" clickwindowat 0 0 300 200 "$W/clicks_$out.log" >/dev/null 2>&1 &
    pid=$!
    CLICK_PIDS+=("$pid")
    wait_for 10 xdotool search --onlyvisible --pid "$pid" || fail "no test window on $out"
    wid=$(xdotool search --onlyvisible --pid "$pid" | head -n1)
    "$W/as" swaymsg "[id=$wid] fullscreen enable" >/dev/null || fail "no full screen on $out"
  done
  sleep 0.5
}
uncover_outputs() {
  local p
  for p in "${CLICK_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  CLICK_PIDS=()
}

tap() { contacts 1; sleep 0.15; contacts 0; sleep 0.15; }
# The panel shows "place the pointer" (a yellow upright line through the
# middle of the picture), seen on the screen: the copy of the panel on the
# overlay layer stays above the full-screen windows.
panel_pixel() {
  if [ "$COMPOSITOR" != sway ]; then
    "$PROBE" windowpixel "$PANEL" $((64 * F)) $((20 * F)) 2>/dev/null
    return
  fi
  "$W/as" grim -g "$((PX + 64 * F)),$((PY + 20 * F)) 1x1" -t ppm - 2>/dev/null | tail -c 3 |
    od -An -tx1 | tr -d ' \n'
}
# Chooses the monitor `mon` ("X Y W H" in X's pixels) and aims at TX,TY
# there; the pointer must land within 4 px.
place_on() { # mon, tx, ty
  local mon=$1 tx=$2 ty=$3 vx vy vh found x y
  step "point scanning on the monitor at $mon, aiming at $tx,$ty"
  until_place || fail "the scan never showed \"place the pointer\" (pixel $(panel_pixel))"
  tap
  wait_for 3 outline || fail "no monitor outline after a closure on \"place the pointer\""
  [ -z "$(windows_named '^zvl-linea$')" ] || fail "lines shown while choosing the monitor"
  echo "   first outline: $(outline)"
  wait_for 12 outline_is "$mon" || fail "the outline never showed the monitor at $mon (last: $(outline))"
  tap
  wait_for 3 line_window v || fail "no vertical line after choosing a monitor"
  [ -z "$(windows_named '^zvl-contorno$')" ] || fail "the outline stayed after the choice"
  read -r _ vx vy vh < <(line_window v)
  local mx my mw mh
  read -r mx my mw mh <<<"$mon"
  [ "$vy" = "$my" ] && [ "$vh" = "$mh" ] || fail "the vertical line spans $vy+$vh, not the monitor's $my+$mh"
  [ "$vx" -ge "$mx" ] && [ "$vx" -lt $((mx + mw)) ] || fail "the vertical line at $vx is off the monitor"
  stop_line_at v "$tx"
  wait_for 3 line_window h || fail "no horizontal line"
  # Where the vertical line stopped: a loaded machine's simulated user may
  # close late, the program must still place the pointer on the line.
  read -r _ vx _ _ < <(line_window v)
  stop_line_at h "$ty"
  wait_for 3 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^zvl-linea$' 2>/dev/null)\" ]" ||
    fail "the lines stayed after the second stop"
  sleep 0.3
  read -r x y < <("$PROBE" pointer)
  echo "   aimed at $tx,$ty; pointer at $x,$y (off by $((x - tx)),$((y - ty))); vertical line stopped at $vx"
  [ $((x - vx)) -le 4 ] && [ $((vx - x)) -le 4 ] || fail "the pointer is not within 4 px of the vertical line at $vx"
  # Within 4 of the program's pixels: at Qt's scale 2 the line moves two of
  # X's pixels for each of the simulated user's late milliseconds.
  local t=$((4 * F))
  if ! { [ $((x - tx)) -le $t ] && [ $((tx - x)) -le $t ] && [ $((y - ty)) -le $t ] &&
    [ $((ty - y)) -le $t ]; }; then
    # The simulated user of a loaded machine closes late now and then
    # (seen: 100 ms); one more try, and a second miss fails.
    [ -z "${RETRY:-}" ] || fail "the pointer is not within $t px of $tx,$ty"
    echo "   missed by more than $t px: once more"
    RETRY=1 place_on "$mon" "$tx" "$ty"
  fi
}

panel_at_corner() { # monitor "X Y W H" in X's pixels
  local px py mx my
  read -r px py _ _ < <(geometry "$PANEL")
  read -r mx my _ _ <<<"$1"
  echo "   panel at $px,$py; main monitor's corner $mx,$my"
  [ $((px - mx)) -le 2 ] && [ $((mx - px)) -le 2 ] && [ $((py - my)) -le 2 ] && [ $((my - py)) -le 2 ] ||
    fail "the panel is not at the main monitor's top-left corner"
}

# KWin frames the panel: the frame's corner is at the monitor's.
panel_frame_at_corner() { # monitor "X Y W H" in X's pixels
  local px py left top mx my
  read -r px py _ _ < <(geometry "$PANEL")
  read -r left _ top _ < <(xprop -id "$PANEL" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
  read -r mx my _ _ <<<"$1"
  px=$((px - ${left:-0})) py=$((py - ${top:-0}))
  echo "   panel's frame at $px,$py; its monitor's corner $mx,$my"
  [ "$px" = "$mx" ] && [ "$py" = "$my" ] || fail "the panel is not at the top-left corner of its monitor"
}

# A move held until it stops; where it stopped, and whether it crossed.
hold_move() { # flags, step, start x, start y, seconds, expected x, expected y, backend
  local flags=$1 paso=$2 sx=$3 sy=$4 secs=$5 ex=$6 ey=$7 x y
  profile_of "$flags" "$paso"
  start_zvl "${ENV_ZVL[@]}"
  read -r PX PY _ _ < <(geometry "$PANEL")
  [ "$8" = x11 ] || cover_outputs
  if [ "$8" = x11 ]; then
    xdotool mousemove "$sx" "$sy"
  else
    # sway's own command puts the seat's cursor at a place of the layout.
    "$W/as" swaymsg "seat seat0 cursor set $sx $sy" >/dev/null || fail "sway did not set the cursor"
  fi
  wait_for 5 bash -c "[ \"\$('$PROBE' pointer)\" = '$sx $sy' ]" ||
    fail "the pointer is at $("$PROBE" pointer), not at the start $sx,$sy"
  contacts 1
  local seen=""
  for ((i = 0; i < secs * 10; i++)); do
    sleep 0.1
    seen+=" $("$PROBE" pointer | tr ' ' ,)"
  done
  contacts 0
  sleep 0.3
  read -r x y < <("$PROBE" pointer)
  echo "   from $sx,$sy: stopped at $x,$y; passed through$(echo "$seen" | tr ' ' '\n' | sort -u | head -n 8 | tr '\n' ' ')…"
  # Within a pixel: at scale 2 the last of Qt's pixels is the last two of X's.
  [ $((x - ex)) -le 1 ] && [ $((ex - x)) -le 1 ] && [ $((y - ey)) -le 1 ] && [ $((ey - y)) -le 1 ] ||
    fail "the move stopped at $x,$y, not at $ex,$ey"
  uncover_outputs
  stop_zvl
}

# The covers make XWayland follow the Wayland pointer; XTest moves
# XWayland's own pointer, which the probe reads without them.
run_desktop() { # backend, Qt's scale factor
  local backend=$1
  F=$2
  ENV_ZVL=()
  [ "$F" = 1 ] || ENV_ZVL=("QT_SCALE_FACTOR=$F")
  step "== pointer backend $backend, Qt's scale factor $F"
  # On KWin the panel goes on the second monitor from the left.
  if [ "$COMPOSITOR" = kwin ]; then ini "$backend" true 2; else ini "$backend" true; fi
  profile_of 00001000
  start_zvl "${ENV_ZVL[@]}"
  read -r PX PY _ _ < <(geometry "$PANEL")
  # sway centres every floating X window; the program puts the panel in its
  # place through sway's IPC along with sway's own pointer.
  if [ "$backend" = wlroots ]; then panel_at_corner "$MAIN_MON"; fi
  if [ "$backend" = kwin ]; then panel_frame_at_corner "$OTHER_MON"; fi
  [ "$backend" = x11 ] || cover_outputs
  if [ "$COMPOSITOR" = kwin ]; then
    # KWin's absolute motion, across the layout both ways; the place goes
    # just where the program's lines vanish.
    place_on "$OTHER_MON" 1700 300
    place_on "$MAIN_MON" 300 600
    place_on "$OTHER_MON" 2200 700
  elif [ "$COMPOSITOR" = mutter ]; then
    # From the smaller monitor to the primary and back: mutter keeps a move
    # that would leave its monitors on the one the pointer is on.
    place_on "$OTHER_MON" 1700 300
    place_on "$MAIN_MON" 300 600
    place_on "$OTHER_MON" 2200 700
    place_on "$MAIN_MON" 1200 100
  else
    place_on "$OTHER_MON" 200 150
    place_on "$MAIN_MON" 800 150
    place_on "$OTHER_MON" 100 300
  fi
  "$PROBE" screenshot "$ART/monitors_$backend.png" 2>/dev/null || true
  uncover_outputs
  stop_zvl

  # On Wayland the moves are relative and the compositor keeps the pointer
  # on its outputs; a program that comes and goes there leaves XWayland's
  # idea of the pointer behind (the seat loses its only pointer device), so
  # only the X11 pointer's moves, which the program keeps on the monitors
  # itself, are followed here.
  [ "$backend" = x11 ] || return 0
  step "moves cross the monitors and stop at the layout's edges"
  # One move alone: the scan stays on it.
  ini "$backend" false
  # Left across into the scaled monitor, to the layout's left edge.
  hold_move 10000000 20 700 100 3 0 100 "$backend"
  # Right across both, to the right edge.
  hold_move 01000000 40 100 100 3 1919 100 "$backend"
  # Down the scaled monitor: the gap under it stops the move.
  hold_move 00010000 20 100 300 2 100 399 "$backend"
}

if [ "$COMPOSITOR" = mutter ]; then
  run_desktop gnome 1
elif [ "$COMPOSITOR" = kwin ]; then
  run_desktop kwin 1
else
  run_desktop wlroots 1
  run_desktop x11 2
fi
echo "PASS"
