#!/usr/bin/env bash
# Figures of the real program on a virtual desktop (run inside
# with_desktop.sh), with the modem-line shim as the switch:
#   bench_program.sh <folder of zvl and its data> <shim> <probe> [--quick]
#   bench_program.sh <folder of zvl and its data> <shim> <probe> --endurance MINUTES
# Prints figures beside their targets; it fails only when the program
# misbehaves (a held button, damaged files, growing memory in the endurance run),
# never on a figure.
set -euo pipefail
RUN_DIR=$1 SHIM=$2 PROBE=$3; shift 3
mode=full minutes=10
case "${1:-}" in
  --quick) mode=quick ;;
  --endurance) mode=endurance; minutes=${2:-10} ;;
esac
export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
ART=$(mktemp -d /tmp/zvl-bench-art.XXXXXX)
W=$(mktemp -d /tmp/zvl-bench.XXXXXX)
PID="" SINK=""
cleanup() {
  [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null || true
  [ -n "$SINK" ] && kill "$SINK" 2>/dev/null || true
  rm -rf "$W" "$ART"
}
trap cleanup EXIT
source "$(dirname "$0")/../e2e/lib.sh"

cp "$RUN_DIR/zvl" "$W/"
cp -r "$RUN_DIR/general" "$RUN_DIR/zvl.html" "$W/"
# A device name of its own: QSerialPort's lock file keeps two programs off one
# port, and tests running beside the benchmark use the first.
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyUSB3
mkdir -p "$ZVL_SHIM_DIR"
contacts 0

profile() { # flags, scan interval
  record "Bench" "$1" "$2" > "$W/usuarios.dat"
  printf '%-20s' "Bench" > "$W/zvl.dat"
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
# Voluntary context switches of all the program's threads: its wakeups.
wakeups() { cat /proc/"$PID"/task/*/status | awk '$1 == "voluntary_ctxt_switches:" {n += $2} END {print n}'; }
rss_kb() { awk -v k="$1" '$1 == k":" {print $2}' "/proc/$PID/status"; }
peak=0
note_peak() { local p; p=$(rss_kb VmHWM); [ "$p" -gt "$peak" ] && peak=$p; return 0; }
stop_program() { kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"; PID=""; }

if [ "$mode" = endurance ]; then
  step "endurance: $minutes minutes of random closures over all positions"
  profile 11111111 1000
  cp "$W/usuarios.dat" "$W/usuarios.inicial"; cp "$W/zvl.dat" "$W/zvl.inicial"
  "$PROBE" clickwindow 160 120 960 780 /dev/null & SINK=$!   # absorbs the clicks
  wait_for 10 visible '^zvl-probe-clicks$' || fail "no click sink"
  start_program
  press_aceptar
  end=$((SECONDS + minutes * 60)); first_rss="" returns=0 closures=0
  while [ $SECONDS -lt $end ]; do
    xdotool mousemove $((300 + RANDOM % 680)) $((250 + RANDOM % 500))
    contacts 1; sleep "0.$(printf %03d $((10 + RANDOM % 990)))"; [ $((RANDOM % 2)) = 0 ] && sleep 1
    contacts 0; sleep "0.$(printf %03d $((10 + RANDOM % 990)))"; [ $((RANDOM % 2)) = 0 ] && sleep 1
    closures=$((closures + 1))
    [ -z "$first_rss" ] && [ $SECONDS -gt 60 ] && first_rss=$(rss_kb VmRSS)
    if window_of_width '^ZVL 3.0$' 272 >/dev/null; then   # a click reached "Menú"
      returns=$((returns + 1))
      "$PROBE" screenshot "/tmp/zvl-endurance-return-$returns.png" 2>/dev/null || true
      activate "$MAIN"; xdotool key Return
      wait_for 10 visible '^ $' || fail "scanning did not start again"
      PANEL=$(window_id '^ $')
    fi
    running || fail "the program ended during the endurance run"
  done
  last_rss=$(rss_kb VmRSS)
  contacts 0; sleep 0.3
  left_held && echo "a drag was in progress at the end"
  # Ended as a logout would end it, in the middle of whatever it was doing.
  kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end on SIGTERM"; PID=""
  wait_for 3 left_free || fail "a button is held after the program ended"
  cmp -s "$W/usuarios.dat" "$W/usuarios.inicial" || fail "usuarios.dat changed or damaged"
  cmp -s "$W/zvl.dat" "$W/zvl.inicial" || fail "zvl.dat changed or damaged"
  echo "closures: $closures; returns to the main window by a click on Menú: $returns"
  echo "resident memory: ${first_rss:-?} kB after 1 min, $last_rss kB at the end"
  if [ -n "$first_rss" ] && [ $((last_rss - first_rss)) -gt 4096 ]; then
    fail "memory grew by $((last_rss - first_rss)) kB"
  fi
  echo "endurance: no button held, profile files intact"
  exit 0
fi

ticks=1000 idle=30 closures=200
[ "$mode" = quick ] && { ticks=100; idle=5; closures=30; }

step "start-up, poll period and scan ticks (scan interval 100 ms)"
profile 11111111 100
# The poll's own period: with the wait it would rest while the switch is open.
export ZVL_SHIM_TIMES=1 ZVL_SHIM_WAIT=unsupported
mapfile -t started < <(LD_PRELOAD="$SHIM" "$PROBE" startup "$W/zvl")
echo "${started[0]}   (target: within 300 ms)"
PID=${started[1]}
leave_splash
press_aceptar
sleep 0.5
: > "$ZVL_SHIM_DIR/log"
"$PROBE" damage "$PANEL" $((ticks / 10 + 1)) 100 | sed 's/$/   (target: p99 under 2 ms)/'
"$PROBE" pollstats "$ZVL_SHIM_DIR/log" 50 | sed 's/$/   (target: p99 under 2 ms)/'
note_peak
stop_program
unset ZVL_SHIM_TIMES ZVL_SHIM_WAIT

# Both ways the serial switch is read: the driver's wait for a change of the
# modem lines (the poll rests while the switch is open), and, where the wait
# is not available, the 50 ms poll all along.
for wait in available unavailable; do
  if [ "$wait" = unavailable ]; then export ZVL_SHIM_WAIT=unsupported; else unset ZVL_SHIM_WAIT; fi
  cpu_target=0.2 latency_target="p99 under 5 ms"
  [ "$wait" = unavailable ] && { cpu_target=0.5; latency_target="p99 under 55 ms; floor: mean 25, worst 50"; }

  step "wait $wait: CPU while scanning with no switch activity (scan interval 1000 ms, ${idle} s)"
  profile 11111111 1000
  start_program
  press_aceptar
  sleep 2
  c0=$(cpu_ticks); t0=$(date +%s.%N); w0=$(wakeups)
  sleep "$idle"
  c1=$(cpu_ticks); t1=$(date +%s.%N); w1=$(wakeups)
  hz=$(getconf CLK_TCK)
  awk -v c=$((c1 - c0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" -v w=$((w1 - w0)) -v target="$cpu_target" -v wait="$wait" \
    'BEGIN {printf "CPU while scanning idle (wait %s): %.3f %% of one core, %.1f wakeups a second   (target: under %s %%)\n", wait, 100 * c / hz / (t1 - t0), w / (t1 - t0), target}'
  note_peak
  stop_program

  step "wait $wait: closure to first pointer move ($closures closures on a move position)"
  profile 01000000 1000
  start_program
  press_aceptar
  sleep 0.5
  grep -q '^OPEN' "$ZVL_SHIM_DIR/log" || echo "the port did not open: another program holds it"
  "$PROBE" latency "$closures" "$ZVL_SHIM_DIR/contacts" | sed "s/^/wait $wait: /; s/\$/   (target: $latency_target)/"
  note_peak
  stop_program
done
unset ZVL_SHIM_WAIT

echo "peak resident memory: $((peak / 1024)) MB ($peak kB)   (target: under 45 MB)"
