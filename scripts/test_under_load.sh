#!/usr/bin/env bash
# The whole test command on a busy machine: busy loops (two by default, one
# for each core of a 2-core machine) run beside `scripts/setup.sh test` and
# are stopped when it ends, however it ends. Its exit code is the test
# command's.
#   scripts/test_under_load.sh [loops]
set -u
cd "$(dirname "$0")/.."
loops=${1:-2}
pids=()
stop_loops() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
  wait "${pids[@]}" 2>/dev/null
}
trap stop_loops EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < loops; i++)); do
  bash -c 'while :; do :; done' &
  pids+=($!)
done
echo "== $loops busy loops beside the test command: ${pids[*]}"
start=$SECONDS
scripts/setup.sh test
status=$?
echo "== the test command beside $loops busy loops: exit $status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit $status
