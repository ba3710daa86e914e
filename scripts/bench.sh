#!/usr/bin/env bash
# Builds the program for speed and prints its figures, measured on the real
# program on a private virtual desktop with the modem-line shim as the switch
# (and XTest key presses for a key as the switch).
#   scripts/bench.sh                 full run (about 25 minutes: 3 seeds of the reach run)
#   scripts/bench.sh --quick         a short run
#   scripts/bench.sh --reach         only the reach benchmark (the engine on a
#                                    virtual clock with a simulated user, 20 seeds)
#   scripts/bench.sh --items         only item scanning's reach benchmark: the Qt and
#                                    GTK 3 test windows read through the accessibility
#                                    bus, item scanning beside point scanning on them
#                                    (20 seeds; --items --tried: every set-up tried)
#   scripts/bench.sh --startup       only the start: the program's first window
#                                    beside an empty Qt window's, and its peak memory
#   scripts/bench.sh --endurance 10  10 minutes of random closures, then SIGTERM;
#                                    checks that no button is left held, memory
#                                    stays flat and the profile files are unchanged
# Install the packages first with scripts/setup.sh test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
startup() {
  tests/e2e/with_desktop.sh bash tests/bench/bench_startup.sh build-bench/src \
    build-bench/tests/libzvl_modem_shim.so build-bench/tests/zvl_probe build-bench/tests/bench_empty_window
}
items() {
  tests/e2e/with_desktop.sh bash tests/bench/bench_items.sh build-bench/tests/bench_items \
    build-bench/tests/zvl_atspi_controls build-bench/tests/zvl_qt_buttons "$@"
}
if [ "${1:-}" = --items ]; then
  items "${@:2}"
  exit 0
fi
if [ "${1:-}" = --startup ]; then
  startup
  exit 0
fi
if [ "${1:-}" != --endurance ]; then
  echo "== reach: seconds per target and errors, direction scan and point scanning in each shape tried, 400 and 700 ms reactions, one and two monitors"
  if [ "${1:-}" = --quick ]; then build-bench/tests/bench_reach --quick; else build-bench/tests/bench_reach; fi
  [ "${1:-}" = --reach ] && exit 0
  echo "== item scanning beside point scanning on the buttons of real windows"
  if [ "${1:-}" = --quick ]; then items --quick; else items; fi
  echo "== closure to engine move inside the program (no desktop), split where the wait returns"
  LD_PRELOAD=$PWD/build-bench/tests/libzvl_modem_shim.so build-bench/tests/bench_wait_latency \
    "$([ "${1:-}" = --quick ] && echo 50 || echo 300)" 2>/dev/null |
    sed 's/(the program).*/&   (target: p99 under 5 ms)/'
fi
[ "${1:-}" = --endurance ] || startup
exec tests/e2e/with_desktop.sh bash tests/bench/bench_program.sh build-bench/src \
  build-bench/tests/libzvl_modem_shim.so build-bench/tests/zvl_probe "$@"
