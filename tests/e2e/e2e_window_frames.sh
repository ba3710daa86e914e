#!/usr/bin/env bash
# End to end (run inside with_desktop.sh): the frames of the main window and
# the arrow panel, closing the panel through the window manager, and a box
# raised while the panel is up.
#   e2e_window_frames.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e window_frames "$@"

# The Motif hints as "flags functions decorations": functions and
# decorations both given (3); move (4), plus close (32) for the main window,
# whose close asks the exit question; title (8) and border (2) only.
motif() { xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.* = \(0x[0-9a-f]*\), \(0x[0-9a-f]*\), \(0x[0-9a-f]*\),.*/\1 \2 \3/p'; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
check_frame() { # window, what, expected hints
  local got
  got=$(motif "$1")
  [ "$got" = "$3" ] || fail "$2: _MOTIF_WM_HINTS '$got', not '$3'"
  allowed "$1" | grep -q '_NET_WM_ACTION_MAXIMIZE' && fail "$2 can be maximized: $(allowed "$1")"
  # openbox draws a minimize button for every window it lets minimize.
  allowed "$1" | grep -q '_NET_WM_ACTION_MINIMIZE' && fail "$2 can be minimized: $(allowed "$1")"
  echo "   $2: $(xprop -id "$1" _MOTIF_WM_HINTS)"
  echo "   $2: $(allowed "$1")"
}
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# Stacking position (0 = bottom) of a window id given in decimal.
stack_index() {
  local hex i=0 w
  hex=$(printf '0x%x' "$1")
  for w in $(stacking); do
    [ "$w" = "$hex" ] && { echo $i; return 0; }
    i=$((i + 1))
  done
  return 1
}

# --- 1. The frames ----------------------------------------------------------
step "the main window: a title bar and a border, closed only through the exit question"
start_program
check_frame "$MAIN" "the main window" "0x3 0x24 0xa"
window_shot "$MAIN" "$ART/window_frames_main.png"

step "the panel: a title bar and a border, never closed"
press_aceptar
check_frame "$PANEL" "the panel" "0x3 0x4 0xa"
window_shot "$PANEL" "$ART/window_frames_panel.png"

# --- 2. The window manager closes the panel ---------------------------------
step "closing the panel through the window manager brings the main window back"
"$PROBE" close "$PANEL"
wait_for 10 window_of_width '^ZVL 3.0$' 272 || fail "the main window did not come back"
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^ \$'" || fail "the panel stayed"
MAIN=$(window_of_width '^ZVL 3.0$' 272)
running || fail "the program ended"
# The scan stopped: the pointer stays where it is while the switch is held.
read -r px py < <(pointer)
contacts 1; sleep 1; contacts 0
[ "$(pointer)" = "$px $py" ] || fail "the switch still moves the pointer after the close"
step "shown again, the main window keeps its frame"
check_frame "$MAIN" "the main window shown again" "0x3 0x24 0xa"
step "and a close of the main window asks the exit question"
"$PROBE" close "$MAIN"
wait_for 10 visible '^Atención!$' || fail "closing the main window did not ask the exit question"
activate "$(window_id '^Atención!$')"
xdotool key Return   # "No" is the default answer
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Atención!\$'" \
  || fail "the exit question did not close"
running || fail "answering No ended the program"
stop_program

# --- 3. A box raised while the panel is up ----------------------------------
# A key the X server does not know, found when "Aceptar" opens the switch: the
# box comes once the panel is shown, and the 512 px panel is large enough to
# cover the middle of the screen, where boxes open.
step "a box raised while the 512 px panel is shown is above it"
printf '[%%General]\nTamanoPanel=512\nFuente=tecla\nTecla=NoSuchKey\n' > "$W/zvl.ini"
start_program
press_aceptar
wait_for 10 visible '^Error$' || fail "no box told of the unknown key"
BOX=$(window_id '^Error$')
sleep 0.5
echo "   stacking, bottom first: $(stacking)"
box_at=$(stack_index "$BOX") || fail "the box is not in the window manager's list"
panel_at=$(stack_index "$PANEL") || fail "the panel is not in the window manager's list"
[ "$box_at" -gt "$panel_at" ] || fail "the box ($box_at) is under the panel ($panel_at)"
"$PROBE" screenshot "$ART/window_frames_box_over_panel.png"
# Where they overlap, the order decides what a person sees.
read -r bx by _ _ < <(geometry "$BOX")
read -r qx qy qw qh < <(geometry "$PANEL")
[ "$bx" -lt $((qx + qw)) ] && [ "$by" -lt $((qy + qh)) ] \
  || fail "the box ($bx,$by) does not overlap the panel ($qx,$qy ${qw}x$qh): nothing was shown"
activate "$BOX"
xdotool key Return
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Error\$'" || fail "the box did not close"
stop_program

echo "e2e: all steps passed"
