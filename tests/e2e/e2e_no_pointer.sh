#!/usr/bin/env bash
# On a desktop whose pointer the program cannot drive (here: an X server
# without XTest) the program says so on standard error and in an "Error" box,
# instead of starting and silently doing nothing.
#   e2e_no_pointer.sh ZVL_BINARY
set -u
source "$(dirname "$0")/lib.sh"
zvl=$1
work=$(mktemp -d /tmp/zvl-nopointer.XXXXXX)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

HOME=$work "$zvl" 2>"$work/stderr" &
pid=$!
error_box() { xdotool search --name '^Error$' 2>/dev/null | head -n1 | grep -q .; }
wait_for 10 error_box || true
box=$(xdotool search --name '^Error$' 2>/dev/null | head -n1)
[ -n "$box" ] || { echo "FAIL: no Error box"; cat "$work/stderr"; exit 1; }
grep -q 'XTest' "$work/stderr" || { echo "FAIL: stderr says nothing"; cat "$work/stderr"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program did not wait on its box"; exit 1; }
# No main window and no splash: the box is all there is.
if xdotool search --name '^ZVL 3.0$' >/dev/null 2>&1; then echo "FAIL: the program started"; exit 1; fi
echo "PASS: Error box and message on stderr"
