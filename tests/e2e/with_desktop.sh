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
for _ in $(seq 1 100); do
  [ -s "$runtime/display" ] && break
  sleep 0.05
done
num=$(head -n1 "$runtime/display")
[ -n "$num" ] || { echo "with_desktop: Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 2; }
export DISPLAY=":$num"
unset WAYLAND_DISPLAY
# The program speaks Spanish unless a test asks for another language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

if [ $bare -eq 0 ]; then
  export HOME_DESKTOP="$runtime"
  openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
  pids+=($!)
  # wait for the window manager to own the screen
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  tint2 >"$runtime/tint2.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    xprop -root 2>/dev/null | grep -q '_NET_SYSTEM_TRAY' && break
    xdpyinfo >/dev/null 2>&1 && [ -n "$(xdotool search --class tint2 2>/dev/null)" ] && break
    sleep 0.05
  done
fi

"$@"
status=$?
exit $status
