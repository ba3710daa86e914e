#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz/
# and runs each for the given time on a copy of its seed corpus.
#   scripts/fuzz.sh all 60              every target, 60 seconds each
#   scripts/fuzz.sh profile_files 600   one target
#   scripts/fuzz.sh build               build every target, run none
# Prints the inputs each target ran and their rate; a target that finds a
# fault stops and leaves the input in build-fuzz/artifacts/<target>/, and the
# script then exits non-zero. Install clang and libclang-rt-14-dev first
# (scripts/setup.sh test does). The targets, the longest input each is given
# and their own libFuzzer options are those tests/fuzz/CMakeLists.txt lists.
# ZVL_FUZZ_BUILD names another build folder than build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ZVL_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZVL_FUZZ=ON -DZVL_TESTS=OFF >/dev/null

targets_all=()
declare -A max_len=() options=()
while read -r t len opts; do
  targets_all+=("$t")
  max_len[$t]=$len
  options[$t]=$opts
done <"$build/tests/fuzz/targets.txt"

if [ "$*" = build ]; then
  exec cmake --build "$build" -j "$(nproc)" --target "${targets_all[@]/#/fuzz_}"
fi
if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET|all SECONDS   (targets: ${targets_all[*]})" >&2
  exit 2
fi
if [ "$1" = all ]; then
  targets=("${targets_all[@]}")
elif [ -n "${max_len[$1]:-}" ]; then
  targets=("$1")
else
  echo "$0: no target '$1' (targets: ${targets_all[*]})" >&2
  exit 2
fi
seconds=$2

cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The readers write their files in the temporary folder: keep it in memory.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  artifacts=$build/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  cp -n tests/fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  log=$build/$t.log
  echo "== $t: ${seconds} s"
  # shellcheck disable=SC2086 # the options are separate words
  if "$build/tests/fuzz/fuzz_$t" "$corpus" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
      ${options[$t]:-} -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "   $runs inputs, $rate per second, no fault; corpus $(ls "$corpus" | wc -l) files"
  else
    failed=1
    echo "   FAULT found; input and log:"
    ls "$artifacts"
    tail -n 40 "$log"
  fi
done
exit $failed
