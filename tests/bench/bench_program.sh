#!/usr/bin/env bash
# Figures of the real program on a virtual desktop (run inside
# with_desktop.sh), with the modem-line shim as the switch:
#   bench_program.sh <folder of zvl and its data> <shim> <probe> [--quick] [--seeds N]
#   bench_program.sh <folder of zvl and its data> <shim> <probe> --endurance MINUTES
# --seeds: sessions of the reach run at each reaction time (default 3, with
# --quick 1); a session of 16 targets takes about 3 minutes.
# Prints figures beside their targets; it fails only when the program
# misbehaves (a held button, damaged files, growing memory in the endurance run),
# never on a figure.
set -euo pipefail
RUN_DIR=$1 SHIM=$2 PROBE=$3; shift 3
mode=full minutes=10 seeds=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) mode=quick ;;
    --endurance) mode=endurance; minutes=${2:-10}; [ $# -gt 1 ] && shift ;;
    --seeds) seeds=${2:?"--seeds needs a number"}; shift ;;
  esac
  shift
done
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

copy_program_into "$W"
# A device name of its own: QSerialPort's lock file keeps two programs off one
# port, and tests running beside the benchmark use the first.
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyUSB3
mkdir -p "$ZVL_SHIM_DIR"
contacts 0

profile() { # flags, scan interval, [switch source settings for zvl.ini]
  record "Bench" "$1" "$2" > "$W/usuarios.dat"
  printf '%-20s' "Bench" > "$W/zvl.dat"
  printf '[Bench]\n%b' "${3:-}" > "$W/zvl.ini"
}
# Time on a core of all the program's threads, in nanoseconds: the first
# field of each thread's schedstat, the scheduler's own count. Clock ticks
# (10 ms) are too coarse: 0.1 % of a core over 30 s is three of them.
cpu_ns() { cat /proc/"$PID"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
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
  c0=$(cpu_ns); t0=$(date +%s.%N); w0=$(wakeups)
  sleep "$idle"
  c1=$(cpu_ns); t1=$(date +%s.%N); w1=$(wakeups)
  awk -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" -v w=$((w1 - w0)) -v target="$cpu_target" -v wait="$wait" \
    'BEGIN {printf "CPU while scanning idle (wait %s): %.3f %% of one core (%.1f ms on a core in %.1f s, counted to 1 ns), %.1f wakeups a second   (target: under %s %%)\n", wait, 100 * c / 1e9 / (t1 - t0), c / 1e6, t1 - t0, w / (t1 - t0), target}'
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

step "CPU while a crosshair line sweeps (300 px/s, no closure)"
profile 00001000 1000
printf '[Bench]\nCruz=true\nVelocidadCruz=300\nCruzFina=true\n' > "$W/zvl.ini"
start_program
press_aceptar
read -r px py _ _ < <(geometry "$PANEL")
# "Place the pointer" shows a yellow upright line where the click picture is black.
on_place() { [ "$("$PROBE" pixel $((px + 64)) $((py + 20)))" = ffdc00 ]; }
wait_for 5 on_place || fail "the scan never showed \"place the pointer\""
contacts 1; sleep 0.1; contacts 0
sleep 0.5
sweep=8
[ "$mode" = quick ] && sweep=3
c0=$(cpu_ns); t0=$(date +%s.%N)
sleep "$sweep"
c1=$(cpu_ns); t1=$(date +%s.%N)
xdotool search --onlyvisible --name '^zvl-linea$' >/dev/null || fail "no line was sweeping"
awk -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" \
  'BEGIN {printf "CPU while a line sweeps: %.2f %% of one core (%.1f ms on a core in %.1f s, counted to 1 ns)   (target: under 5 %%)\n", 100 * c / 1e9 / (t1 - t0), c / 1e6, t1 - t0}'
note_peak
stop_program
rm -f "$W/zvl.ini"

targets=16
[ "$mode" = quick ] && targets=4
[ -n "$seeds" ] || { seeds=3; [ "$mode" = quick ] && seeds=1; }
step "reach with point scanning on the real program ($targets ISO targets, 300 px/s, fine pass, click only; $seeds seeds at 400 and 700 ms)"
# The simulated user is the probe's (probe reach): bench_reach's person, who
# sees the panel's picture, the line windows as drawn and the pointer every
# 25 ms, closes the switch a reaction time after what it waits for, times a
# moving line from the speed it saw on the pass, with a timing error, and
# holds each closure 150 ms. A target (32 px) is hit when the click lands
# inside it; a target with no click in two minutes is missed.
echo "user: looks every 25 ms at the panel's picture, the line windows and the pointer; timing sd 80 ms; holds 150 ms; no action sooner than 150 ms after what it answers"
echo "errors: targets clicked outside or not at all; stray: closures taken on another thing than meant (the panel had moved on), per 100 targets; gave up: sweeps that ended with no pointer placed, per 100 targets"
profile 00001000 1000
printf '[Bench]\nCruz=true\nVelocidadCruz=300\nCruzFina=true\n' > "$W/zvl.ini"
"$PROBE" clickwindowat 0 0 1280 1024 "$W/reach.log" & SINK=$!
wait_for 10 visible '^zvl-probe-clicks$' || fail "the click window did not appear"
start_program
press_aceptar
read -r px py _ _ < <(geometry "$PANEL")
t_start=$SECONDS
for reaction in 400 700; do
  : > "$W/sessions"
  for ((seed = 1234; seed < 1234 + seeds; seed++)); do
    for ((k = 0; k < targets; k++)); do
      # ISO order: 0, 8, 1, 9, ... each across the circle.
      i=$(( k % 2 == 0 ? k / 2 : k / 2 + 8 ))
      read -r tx ty < <(awk -v i="$i" 'BEGIN {a = 6.283185307 * i / 16;
        printf "%d %d\n", 640 + 300 * cos(a), 512 + 300 * sin(a)}')
      : > "$W/reach.log"
      out=$("$PROBE" reach "$px" "$py" "$tx" "$ty" "$reaction" "$seed" "$k" "$W/reach.log" \
        "$ZVL_SHIM_DIR/contacts") || fail "the click the user made for target $k never came"
      echo "$seed $tx $ty $out" >> "$W/sessions"
    done
    # The session just ended, as it comes.
    awk -v s="$seed" -v r="$reaction" '$1 == s {n++; t += $4; if ($5 == "-" || ($5 - $2) ^ 2 + ($6 - $3) ^ 2 > 256) m++; st += $7; g += $8}
      END {printf "  %d ms, seed %d: %.1f s per target, %d of %d missed, %d stray, %d gave up\n", r, s, t / n, m, n, st, g}' "$W/sessions"
  done
  awk -v r="$reaction" '{n[$1]++; t[$1] += $4; N++; if ($5 == "-" || ($5 - $2) ^ 2 + ($6 - $3) ^ 2 > 256) m++; st += $7; g += $8}
    END {for (s in n) {x = t[s] / n[s]; k++; sum += x; sq += x * x; if (k == 1 || x < lo) lo = x; if (k == 1 || x > hi) hi = x}
      mean = sum / k; v = k > 1 ? (sq - k * mean * mean) / (k - 1) : 0; sd = v > 0 ? sqrt(v) : 0
      e = 100 * m / N
      printf "point scanning on the real program, %d ms: %.1f ± %.1f (%.1f–%.1f) s per target over %d seeds, %.1f %% errors (%d of %d targets missed), %.1f stray, %.1f gave up per 100 targets   (target: under 8 s, under 8 %%: %.1f s %s, %.1f %% %s)\n",
        r, mean, sd, lo, hi, k, e, m, N, 100 * st / N, 100 * g / N, mean, mean < 8 ? "met" : "missed", e, e < 8 ? "met" : "missed"}' "$W/sessions"
done
echo "reach run: $((SECONDS - t_start)) s"
left_free || fail "a button is held after the reach run"
kill "$SINK" 2>/dev/null || true; SINK=""
note_peak
stop_program
rm -f "$W/zvl.ini"

step "closure to first pointer move with a key as the switch ($closures closures)"
profile 01000000 1000 'Fuente=tecla\nTecla=F12\n'
start_program
press_aceptar
sleep 0.5
"$PROBE" latency "$closures" key:F12 | sed 's/$/   (target: p99 under 5 ms)/'
note_peak
stop_program

echo "peak resident memory: $((peak / 1024)) MB ($peak kB)   (target: under 45 MB)"
