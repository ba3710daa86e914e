#!/usr/bin/env bash
# End to end (run inside with_desktop.sh): the keyboard focus goes back to
# the window that opened a box or window when it closes, and Alt+Tab reaches
# the main window, which stays out of the taskbar.
#   e2e_focus.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tools xmessage
begin_e2e focus "$@"
OTHER=""
extra_cleanup() { [ -z "$OTHER" ] || kill "$OTHER" 2>/dev/null; }

# The window the keyboard goes to, as the X server and the window manager
# both tell it.
has_focus() { # window id
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] \
    && [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
# Opens a box or window with a key, closes it with another, and checks that
# the keyboard went to it and then came back to `owner`.
round_trip() { # what, owner id, caption of what opens, key that opens, key that closes
  local what=$1 owner=$2 caption=$3 box
  step "$what"
  has_focus "$owner" || fail "$what: the opener did not have the keyboard to begin with"
  xdotool key "$4"
  wait_for 10 visible "$caption" || fail "$what: '$caption' did not open"
  box=$(window_id "$caption")
  wait_for 5 has_focus "$box" || fail "$what: '$caption' opened without the keyboard"
  xdotool key "$5"
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '$caption'" \
    || fail "$what: '$caption' did not close"
  wait_for 5 has_focus "$owner" \
    || fail "$what: after '$caption' closed the keyboard is at $(xdotool getwindowfocus), not at the window that opened it ($owner)"
}

start_program
wait_for 5 has_focus "$MAIN" || fail "the main window did not get the keyboard at start"

round_trip "the add box, cancelled" "$MAIN" '^Agregar nuevo usuario$' alt+g Escape
step "an Error box right after the add box (a name already in use)"
xdotool key alt+g
wait_for 10 visible '^Agregar nuevo usuario$' || fail "the add box did not open"
wait_for 5 has_focus "$(window_id '^Agregar nuevo usuario$')" || fail "the add box opened without the keyboard"
xdotool type --delay 50 General
xdotool key Return
wait_for 10 visible '^Error$' || fail "no Error box for a name already in use"
wait_for 5 has_focus "$(window_id '^Error$')" || fail "the Error box opened without the keyboard"
xdotool key Return
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Error\$'" || fail "the Error box did not close"
wait_for 5 has_focus "$MAIN" || fail "after the Error box the keyboard is not at the main window"
round_trip "the exit question, answered No" "$MAIN" '^Atención!$' alt+d Return
round_trip "the options window, closed with Esc" "$MAIN" "^Opciones de 'General'\$" alt+o Escape

xdotool key alt+o
wait_for 10 visible "^Opciones de 'General'\$" || fail "the options window did not open"
OPC=$(window_id "^Opciones de 'General'\$")
wait_for 5 has_focus "$OPC" || fail "the options window opened without the keyboard"
round_trip "a question over the options window (defaults, answered No)" "$OPC" '^Opciones por defecto$' alt+d Escape
round_trip "the switch window over the options window" "$OPC" "^Switch de 'General'\$" alt+w Escape
xdotool key Escape
wait_for 5 has_focus "$MAIN" || fail "after the options window the keyboard is not at the main window"

step "Alt+Tab from another program reaches the main window"
xmessage -name zvl-e2e-other "another program" >/dev/null 2>&1 &
OTHER=$!
wait_for 10 visible 'zvl-e2e-other' || fail "xmessage did not appear"
other=$(window_id 'zvl-e2e-other')
activate "$other"
wait_for 5 has_focus "$other" || fail "the other program did not get the keyboard"
xdotool key alt+Tab
wait_for 5 has_focus "$MAIN" || fail "Alt+Tab did not reach the main window (at $(xdotool getwindowfocus))"
step "and the main window is not in the taskbar"
"$PROBE" screenshot "$ART/focus_taskbar.png"
xprop -id "$MAIN" _NET_WM_WINDOW_TYPE _NET_WM_STATE
case "$(xprop -id "$MAIN" _NET_WM_WINDOW_TYPE _NET_WM_STATE)" in
  *_NET_WM_WINDOW_TYPE_TOOLBAR* | *_NET_WM_STATE_SKIP_TASKBAR*) ;;
  *) fail "the main window may be listed in the taskbar" ;;
esac
kill "$OTHER"; OTHER=""

step "a box closing while another program has the keyboard leaves it there"
xmessage -name zvl-e2e-other "another program" >/dev/null 2>&1 &
OTHER=$!
xdotool key alt+d
wait_for 10 visible '^Atención!$' || fail "the exit question did not open"
wait_for 10 visible 'zvl-e2e-other' || fail "xmessage did not appear"
other=$(window_id 'zvl-e2e-other')
activate "$other"
wait_for 5 has_focus "$other" || fail "the other program did not get the keyboard"
# Answered from outside, as a switch user's on-screen keyboard might.
xdotool key --window "$(window_id '^Atención!$')" Escape 2>/dev/null || true
"$PROBE" close "$(window_id '^Atención!$')" 2>/dev/null || true
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Atención!\$'" || fail "the exit question did not close"
sleep 0.5
has_focus "$other" || fail "a box closing took the keyboard from another program"
running || fail "the program ended"
stop_program
echo "PASS"
