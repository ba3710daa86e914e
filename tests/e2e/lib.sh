# Shared by the end-to-end tests and the benchmarks: the user's hands (xdotool)
# and eyes (xwininfo, the probe) on the virtual desktop. Expects W (the
# program's folder), SHIM, PROBE and ART to be set by the caller; sets PID,
# MAIN and PANEL.

fail() {
  echo "FAIL: $*" >&2
  "$PROBE" screenshot "$ART/failure.png" 2>/dev/null || true
  xwininfo -root -tree 2>/dev/null | grep -v '(has no name)' | grep -v 'child' | head -40 >&2 || true
  exit 1
}
step() { echo "== $(date +%T.%N | cut -c1-12) $*"; }

# The switch contacts of the modem-line shim: 0 open, 1 switch 1, 2 switch 2.
contacts() { echo "$1" > "$ZVL_SHIM_DIR/contacts"; }
activate() { timeout 3 xdotool windowactivate --sync "$1" 2>/dev/null || true; }

wait_for() { # seconds, command...
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
}
visible() { xdotool search --onlyvisible --name "$1"; }
window_id() { xdotool search --onlyvisible --name "$1" | head -n1; }
geometry() { # id -> X Y W H of the client area, on the root window
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
    END {print x, y, w, h}'
}
# A screenshot of one window with its frame (a few pixels around it).
window_shot() { # id, file
  local x y w h
  read -r x y w h < <(geometry "$1")
  "$PROBE" screenshot "$2" $((x - 4)) $((y - 24)) $((w + 8)) $((h + 28))
}
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }
pointer() { "$PROBE" pointer; }
left_held() { "$PROBE" buttons | grep -q 'left=1'; }
left_free() { "$PROBE" buttons | grep -q 'left=0'; }
running() { kill -0 "$PID" 2>/dev/null; }
stopped() { ! kill -0 "$PID" 2>/dev/null; }
stop_program() { kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"; PID=""; }

# The splash and the main window share their caption; the splash is the
# larger of the two (7305 twips wide, 487 px at 96 dpi; the main window 272).
window_of_width() { # caption width -> id
  local wid
  for wid in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    read -r _ _ w _ < <(geometry "$wid")
    [ "$w" = "$2" ] && { echo "$wid"; return 0; }
  done
  return 1
}
# A portable copy of the program (RUN_DIR's) in a new empty folder; prints
# the folder.
portable_copy() {
  local folder
  folder=$(mktemp -d /tmp/zvl-e2e.XXXXXX)
  cp "$RUN_DIR/zvl" "$folder/"
  cp -r "$RUN_DIR/general" "$RUN_DIR/zvl.html" "$folder/"
  echo "$folder"
}
# A runtime folder of this test's own, for the sockets and locks of its
# programs and nobody else's.
private_runtime() {
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/zvl-runtime.XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
}
# The modem-line shim's devices and contacts, in `folder`/shim.
shim_in() { # folder
  export ZVL_SHIM_DIR="$1/shim" ZVL_SHIM_DEVICES=/dev/ttyUSB0
  mkdir -p "$ZVL_SHIM_DIR"
  contacts 0
}
start_program() {
  LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  leave_splash
}
# From the splash (the program's first window) to the main window.
leave_splash() {
  wait_for 20 visible '^ZVL 3.0$' || fail "no window appeared"
  SPLASH=$(window_of_width '^ZVL 3.0$' 487) || fail "the splash was not the first window"
  timeout 3 xdotool windowactivate --sync "$SPLASH" 2>/dev/null || true
  xdotool key space
  wait_for 10 window_of_width '^ZVL 3.0$' 272 || fail "a key on the splash did not continue"
  MAIN=$(window_of_width '^ZVL 3.0$' 272)
  wait_for 5 bash -c "! xwininfo -id $SPLASH 2>/dev/null | grep -q IsViewable" \
    || fail "the splash stayed after continuing"
}
press_aceptar() {
  read -r mx my _ _ < <(geometry "$MAIN")
  click_at $((mx + 24 + 40)) $((my + 96 + 16))   # "&Aceptar"
  wait_for 10 visible '^ $' || fail "the arrow panel did not appear"
  PANEL=$(window_id '^ $')
}
# A profile record: name, then the eight enable flags in record order
# (left right up down click double drag rightclick) as 0/1.
record() { # name, flags, [scan interval in ms], [step in pixels]
  local name=$1 flags=$2 interval=${3:-1000} paso=${4:-2} i
  printf '%-20s' "$name"
  printf "\\x$(printf %02x "$paso")"
  printf "\\x$(printf %02x $((interval & 255)))\\x$(printf %02x $((interval >> 8)))"
  printf '\xfa\x00'
  for ((i = 0; i < 8; i++)); do
    if [ "${flags:$i:1}" = 1 ]; then printf '\xff\xff'; else printf '\x00\x00'; fi
  done
  printf '\x01\x01\x00\x00\x00\x00\x01'
}

