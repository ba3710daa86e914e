#!/usr/bin/env bash
# Runs a command on a private virtual X desktop: Xvfb, the openbox window
# manager and the tint2 panel (which hosts the tray). Everything started here
# is stopped when the command ends.
#   with_desktop.sh [--bare] command args...
# --bare: Xvfb alone, no window manager and no tray.
# ZVL_XVFB_ARGS: more arguments for Xvfb (e.g. "-extension XTEST").
set -u
bare=0
if [ "${1:-}" = "--bare" ]; then bare=1; shift; fi

# A missing tool fails the test that asked for the desktop (scripts/setup.sh
# test installs them all); a desktop without its panel would hide the tray.
tools=(Xvfb xdpyinfo)
[ $bare -eq 0 ] && tools+=(openbox tint2 xprop xdotool)
for tool in "${tools[@]}"; do
  type -P "$tool" >/dev/null || { echo "FAIL: with_desktop: $tool is missing" >&2; exit 2; }
done

# wait_for: a condition, its deadline stretched by ZVL_TEST_PATIENCE.
source "$(dirname "$0")/lib.sh"

runtime=$(mktemp -d /tmp/zvl-desktop.XXXXXX)
pids=()
cleanup() {
  for ((i=${#pids[@]}-1; i>=0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT INT TERM

exec 3> "$runtime/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset ${ZVL_XVFB_ARGS:-} \
  >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for 5 test -s "$runtime/display"
num=$(head -n1 "$runtime/display")
[ -n "$num" ] || { echo "with_desktop: Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 2; }
export DISPLAY=":$num"
unset WAYLAND_DISPLAY
# The program speaks Spanish unless a test asks for another language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
wait_for 5 xdpyinfo || { echo "with_desktop: Xvfb does not answer" >&2; exit 2; }

if [ $bare -eq 0 ]; then
  export HOME_DESKTOP="$runtime"
  openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
  pids+=($!)
  wm_owns_screen() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 5 wm_owns_screen || { echo "with_desktop: openbox did not start" >&2; exit 2; }
  tint2 >"$runtime/tint2.log" 2>&1 &
  pids+=($!)
  panel_shown() {
    xprop -root 2>/dev/null | grep -q '_NET_SYSTEM_TRAY' ||
      [ -n "$(xdotool search --class tint2 2>/dev/null)" ]
  }
  wait_for 5 panel_shown || { echo "with_desktop: the tint2 panel did not start" >&2; exit 2; }
fi

"$@"
status=$?
exit $status
