#!/usr/bin/env bash
# The program's start beside an empty Qt Widgets window's, on the same
# virtual desktop (run inside with_desktop.sh), and the program's peak
# memory on an X11 session with the serial switch:
#   bench_startup.sh <folder of zvl and its data> <shim> <probe> <empty window> [runs]
# Each start is timed from the fork to the first window the X server maps
# (probe startup); the two programs take turns, so that a slow moment of the
# machine falls on both. Prints figures beside their targets; a missed target
# is printed as missed, never fails the run.
set -euo pipefail
RUN_DIR=$1 SHIM=$2 PROBE=$3 EMPTY=$4 RUNS=${5:-7}
export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
ART=$(mktemp -d /tmp/zvl-bench-art.XXXXXX)
W=$(mktemp -d /tmp/zvl-bench.XXXXXX)
PID=""
cleanup() {
  [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null || true
  rm -rf "$W" "$ART"
}
trap cleanup EXIT
source "$(dirname "$0")/../e2e/lib.sh"

copy_program_into "$W"
export ZVL_SHIM_DIR="$W/shim" ZVL_SHIM_DEVICES=/dev/ttyUSB3
mkdir -p "$ZVL_SHIM_DIR"
contacts 0
# An X11 session with the serial switch and no sound.
record "Bench" 11111111 1000 > "$W/usuarios.dat"
printf '%-20s' "Bench" > "$W/zvl.dat"

# Milliseconds to the first window of one start of `command...`; the
# program is ended at once.
first_window() { # command...
  local out
  mapfile -t out < <(LD_PRELOAD="$SHIM" "$PROBE" startup "$@")
  [ ${#out[@]} -ge 2 ] || { echo "no window appeared: $*" >&2; return 1; }
  kill -9 "${out[1]}" 2>/dev/null || true
  wait_for 5 bash -c "! kill -0 ${out[1]}"
  sed -E 's/.*: ([0-9.]+) ms/\1/' <<<"${out[0]}"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

step "first window: an empty Qt window with one label and the program, $RUNS starts each, in turns"
: > "$W/empty" ; : > "$W/program"
first_window "$EMPTY" >/dev/null   # the libraries into the page cache, for both
first_window "$W/zvl" >/dev/null
for ((i = 0; i < RUNS; i++)); do
  first_window "$EMPTY" >> "$W/empty"
  first_window "$W/zvl" >> "$W/program"
done
empty=$(median < "$W/empty")
program=$(median < "$W/program")
echo "empty window: $(paste -sd' ' "$W/empty") ms"
echo "program:      $(paste -sd' ' "$W/program") ms"
awk -v e="$empty" -v p="$program" 'BEGIN {r = p / e
  printf "first window, median of %d: empty Qt window %.1f ms, program %.1f ms, ratio %.2f   (target: within 1.10: %s)\n",
    '"$RUNS"', e, p, r, r <= 1.10 ? "met" : "missed"}'

step "peak memory: X11 session, serial switch, no sound, scanning"
start_program
press_aceptar
contacts 1; sleep 0.2; contacts 0
sleep 3
hwm=$(awk '$1 == "VmHWM:" {print $2}' "/proc/$PID/status")
echo "modules loaded: $(grep -Eo 'modulos/zvl_[a-z0-9_]+\.so' "/proc/$PID/maps" | sort -u | paste -sd' ' || true)"
kill -TERM "$PID"; wait_for 10 bash -c "! kill -0 $PID"; PID=""
# The floor beside it: the empty window's, shown for a second.
"$EMPTY" & EPID=$!
sleep 1
ehwm=$(awk '$1 == "VmHWM:" {print $2}' "/proc/$EPID/status")
kill "$EPID"; wait "$EPID" 2>/dev/null || true
awk -v k="$hwm" -v e="$ehwm" 'BEGIN {printf "peak resident memory: %.1f MB (%d kB); the empty Qt window: %.1f MB   (target: under 30 MB: %s)\n", k / 1024, k, e / 1024, k / 1024 < 30 ? "met" : "missed"}'
