# Shared by the end-to-end tests and the benchmarks: the user's hands (xdotool)
# and eyes (xwininfo, the probe) on the virtual desktop. Expects W (the
# program's folder), SHIM, PROBE and ART to be set by the caller (begin_e2e
# sets them for a test of the program); sets PID, MAIN and PANEL.

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${PROBE:-}" ]; then "$PROBE" screenshot "$ART/failure.png" 2>/dev/null || true; fi
  xwininfo -root -tree 2>/dev/null | grep -v '(has no name)' | grep -v 'child' | head -40 >&2 || true
  exit 1
}
step() { echo "== $(date +%T.%N | cut -c1-12) $*"; }

# Something the test needs is not here (a tool, a service, a compositor that
# will not start). That is a failure: scripts/setup.sh test installs every
# tool the tests use. Only a person on their own machine may ask to skip
# instead, with ZVL_ALLOW_SKIP=1; it is ignored where CI is set.
unavailable() { # what is missing
  if [ "${ZVL_ALLOW_SKIP:-}" = 1 ] && [ -z "${CI:-}" ]; then
    echo "SKIP: $* (asked for by ZVL_ALLOW_SKIP=1)"
    exit 77
  fi
  echo "FAIL: $* (scripts/setup.sh test installs what the tests use;" \
    "ZVL_ALLOW_SKIP=1 skips instead, on your own machine, never in CI)" >&2
  exit 1
}
need_tools() { # commands or paths...
  local t
  for t in "$@"; do
    # A program on disk: wayland/compositor.sh wraps some in functions.
    type -P "$t" >/dev/null || unavailable "$t is missing"
  done
}

# The switch contacts of the modem-line shim: 0 open, 1 switch 1, 2 switch 2.
contacts() { echo "$1" > "$ZVL_SHIM_DIR/contacts"; }
activate() { timeout 3 xdotool windowactivate --sync "$1" 2>/dev/null || true; }

# Every wait is for a condition; its deadline, in seconds as on a quiet
# machine, is stretched by one factor: ZVL_TEST_PATIENCE (default 4, enough
# for a 2-core machine with a load of 8). A wait that gives up says what it
# waited for.
patient() { # seconds -> seconds stretched by ZVL_TEST_PATIENCE
  awk -v s="$1" -v p="${ZVL_TEST_PATIENCE:-4}" 'BEGIN { t = s * p; printf "%d", t == int(t) ? t : int(t) + 1 }'
}
wait_for() { # seconds, command...
  local limit
  limit=$(patient "$1"); shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    if [ $SECONDS -ge $end ]; then
      echo "   (gave up after $limit s waiting for: $*)" >&2
      return 1
    fi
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
# The simulated person's eyes and hand (the probe that watches a line and
# closes the switch on it): a person is not slowed by the machine's load, so
# where the test may, they run ahead of other work.
promptly() { # command...
  if [ "$(id -u)" -eq 0 ]; then nice -n -10 "$@"; else "$@"; fi
}
pointer() { "$PROBE" pointer; }
pointer_at() { [ "$(pointer)" = "$1 $2" ]; } # x, y
pointer_left() { [ "$(pointer)" != "$1" ]; } # a place "x y"
# Closed on a move, the switch moves the pointer at each poll tick (50 ms):
# 20 moves a second within 10 %, each exactly `step` pixels right (or, with
# axis y, down), and none after the release. The switch is the modem line's
# contacts, or the commands given to press and release it (a key's, say). One process holds the switch and reads the
# pointer every 2 ms or so (a process per reading is too slow on a loaded
# machine); a move lies between the reading before it and the reading that
# sees it. The rate is taken between two such moves at least 2 s apart; where
# readings come slowly the hold goes on (up to 15 s) until both moves are
# timed within 2 % of the time between them, rather than widening the 10 %.
check_held_moves() { # step, [axis x|y], [press command, release command]
  local out
  out=$(python3 - "$ZVL_SHIM_DIR/contacts" "$1" "${2:-x}" "${3:-}" "${4:-}" <<'PY'
import ctypes, subprocess, sys, time
contactos, paso, eje, presionar, soltar = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
ventana, entero, natural = ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint)
x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ventana, ventana] + [entero] * 4 + [natural]
d = x11.XOpenDisplay(None)
if not d:
    sys.exit("FAIL: no X display")
raiz = x11.XDefaultRootWindow(d)
r, h = ctypes.c_ulong(), ctypes.c_ulong()
x, y, vx, vy, m = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()

def leer():  # (before, after, along, across): the server's answer lies between the two times, in µs
    t0 = time.monotonic_ns() // 1000
    x11.XQueryPointer(d, raiz, ctypes.byref(r), ctypes.byref(h), ctypes.byref(x), ctypes.byref(y),
                      ctypes.byref(vx), ctypes.byref(vy), ctypes.byref(m))
    t1 = time.monotonic_ns() // 1000
    return (t0, t1, x.value, y.value) if eje == "x" else (t0, t1, y.value, x.value)

def switch(valor):
    if presionar:
        subprocess.run(presionar if valor == "1" else soltar, shell=True, check=True)
        return
    with open(contactos, "w") as f:
        f.write(valor + "\n")

def fallo(texto):
    switch("0")
    print(texto)
    sys.exit(1)

t0, _, x0, y0 = leer()
previo_x, previo_t = x0, t0
primero = ultimo = None  # (x, moment, width) of a move
solos = juntos = lecturas = 0
switch("1")
inicio = time.monotonic_ns() // 1000
while True:
    time.sleep(0.002)
    a, b, px, py = leer()
    lecturas += 1
    if py != y0:
        fallo(f"the pointer left its line: {x0},{y0} -> {px},{py} (along, across)")
    dx = px - previo_x
    if dx:
        k, hueco = dx // paso, b - previo_t
        if dx < 0 or dx % paso:
            fallo(f"a move of {dx} px, not whole steps of {paso} px {'right' if eje == 'x' else 'down'}")
        # One move a poll period; a late tick may be followed by one on the
        # period's beat, sooner.
        if k > hueco // 45000 + 2:
            fallo(f"{dx} px ({k} steps) within {hueco // 1000} ms")
        # Seen within less than a period: one move, or the step is wrong.
        if hueco < 45000:
            if k == 1:
                solos += 1
            else:
                juntos += 1
        movimiento = (px, (previo_t + b) // 2, hueco)
        if primero is None:
            primero = movimiento
        else:
            ultimo = movimiento
            lapso = ultimo[1] - primero[1]
            incierto = (primero[2] + ultimo[2]) // 2
            if lapso >= 2000000 and solos >= 5 and incierto * 50 <= lapso:
                break
    previo_x, previo_t = px, a
    if a - inicio > 15000000:
        break
switch("0")
if ultimo is None:
    fallo(f"{'no move' if primero is None else 'one move'} in 15 s of holding the switch")
lapso = ultimo[1] - primero[1]
movimientos = (ultimo[0] - primero[0]) // paso
ritmo = movimientos * 1e6 / lapso
print(f"{movimientos} moves of {paso} px in {lapso / 1000:.0f} ms (timed within "
      f"{(primero[2] + ultimo[2]) / 2000:.0f} ms): {ritmo:.2f} a second; {lecturas} readings, "
      f"{solos} moves seen alone, {juntos} seen together")
if solos < 5 or juntos * 4 > solos:
    fallo(f"moves are not single steps of {paso} px: seen within 45 ms, {solos} of one step "
          f"and {juntos} of several")
if not 18 <= ritmo <= 22:
    fallo(f"{ritmo:.2f} moves a second held, not 20 (a move each 50 ms poll)")
time.sleep(0.2)
_, _, xa, _ = leer()
time.sleep(0.5)
_, _, xb, _ = leer()
if xb != xa:
    fallo(f"the pointer went on moving after the release ({xa} -> {xb})")
PY
  ) || { contacts 0; fail "${out:-the held-move check did not run}"; }
  echo "   $out"
}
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
# The program, its pictures, help and modules (loaded when a session or a
# profile needs them) copied into `folder`.
copy_program_into() { # folder
  cp "$RUN_DIR/zvl" "$1/"
  cp -r "$RUN_DIR/general" "$RUN_DIR/zvl.html" "$1/"
  if [ -d "$RUN_DIR/modulos" ]; then cp -r "$RUN_DIR/modulos" "$1/"; fi
}
portable_copy() {
  local folder
  folder=$(mktemp -d /tmp/zvl-e2e.XXXXXX)
  copy_program_into "$folder"
  echo "$folder"
}
# A private session bus with the accessibility bus on it, as a desktop
# session gives a screen reader: sets BUS_PID and A11Y_PID (stopped by
# stop_accessibility_bus) and exports DBUS_SESSION_BUS_ADDRESS.
start_accessibility_bus() { # log file
  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  BUS_PID=$(sed -n 2p <<<"$bus")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1" 2>&1 &
  A11Y_PID=$!
  wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus did not start"
}
stop_accessibility_bus() {
  if [ -n "${A11Y_PID:-}" ]; then
    pkill -P "$A11Y_PID" 2>/dev/null || true
    kill "$A11Y_PID" 2>/dev/null || true
  fi
  [ -z "${BUS_PID:-}" ] || kill "$BUS_PID" 2>/dev/null || true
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
# How an end-to-end test of the program begins: the test's arguments
# (<folder of zvl and its data> <shim library> <probe> <artefacts folder>)
# in RUN_DIR, SHIM, PROBE and ART; the artefacts folder made; a portable copy
# of the program in W, a runtime folder of the test's own, and the
# modem-line shim's files in W/shim. When the test ends, however it ends,
# its own `extra_cleanup` runs (when it defines one: the other programs it
# started, more folders), the program (PID) is killed, W's logs are kept in
# ART as <name>_<log>, and W and the runtime folder go.
# The installed program's tests (package, install) begin more simply: a
# work folder T, removed at the end with the program (PID) killed; no probe.
begin_installed_e2e() {
  export ASAN_OPTIONS=detect_leaks=0
  T=$(mktemp -d /tmp/zvl-installed.XXXXXX)
  PID=""
  trap 'if [ -n "$PID" ]; then kill -9 "$PID" 2>/dev/null || true; fi; rm -rf "$T"' EXIT
}
begin_e2e() { # name for the logs, the test's arguments...
  E2E_NAME=$1 RUN_DIR=$2 SHIM=$3 PROBE=$4 ART=$5
  mkdir -p "$ART"
  export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
  W=$(portable_copy)
  private_runtime
  PID=""
  trap end_e2e EXIT
  shim_in "$W"
}
end_e2e() {
  local f
  if declare -F extra_cleanup >/dev/null; then extra_cleanup || true; fi
  if [ -n "$PID" ]; then kill -9 "$PID" 2>/dev/null || true; fi
  for f in "$W"/*.log; do
    if [ -e "$f" ]; then cp "$f" "$ART/${E2E_NAME}_$(basename "$f")" || true; fi
  done
  rm -rf "$W" "$XDG_RUNTIME_DIR"
}
# From the main window: "A&gregar", a name typed, the profile's folder made.
add_profile() { # name as typed, name of its folder
  local mx my
  read -r mx my _ _ < <(geometry "$MAIN")
  click_at $((mx + 136 + 56)) $((my + 16 + 12))        # "A&gregar"
  wait_for 10 visible '^Agregar nuevo usuario$' || fail "the add dialog did not appear"
  activate "$(window_id '^Agregar nuevo usuario$')"
  xdotool type --delay 50 "$1"
  xdotool key Return
  wait_for 10 test -d "$W/$2" || fail "the new profile's folder was not made"
}
# "&Opciones" of the main window, on the profile named; sets OPC.
open_options() { # profile name
  local mx my
  read -r mx my _ _ < <(geometry "$MAIN")
  click_at $((mx + 168 + 40)) $((my + 96 + 16))        # "&Opciones"
  wait_for 10 visible "^Opciones de '$1'\$" || fail "the options window is not $1's"
  OPC=$(window_id "^Opciones de '$1'\$")
  activate "$OPC"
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
# A second X server of the test's own, to take away under the program:
# sets D2 and XVFB2 (kill it in the test's extra_cleanup).
start_second_display() {
  exec 3> "$W/display2"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$W/xvfb2.log" 2>&1 &
  XVFB2=$!
  exec 3>&-
  wait_for 10 test -s "$W/display2" || fail "the second X server did not start"
  D2=":$(head -n1 "$W/display2")"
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

