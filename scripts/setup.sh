#!/usr/bin/env bash
# Sets up a Debian 12 machine for ZVL and then runs the program or its tests.
#   scripts/setup.sh run    install what is missing, build, install the program
#                           and start the installed copy: as root into
#                           /usr/local (started as $SUDO_USER under sudo),
#                           as anyone else into ~/.local; the profiles live in
#                           the user's data folder (~/.local/share/zvl), never
#                           in the build folder (see docs/install.md)
#   scripts/setup.sh test   install what is missing, build, run every test
#                           (also under AddressSanitizer and UBSan, and each
#                           fuzz target for a few seconds), then a summary of
#                           failures, retries and skips
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev
  qt6-translations-l10n qt6-qpa-plugins libgl-dev libx11-dev libxtst-dev libxdamage-dev
  fonts-liberation xdg-utils qt6-tools-dev qt6-l10n-tools qt6-speech-dev qt6-declarative-dev
  qt6-speech-speechd-plugin libcanberra-dev libcanberra-pulse libxi-dev libevdev-dev
  libwayland-dev wayland-protocols plasma-wayland-protocols libatspi2.0-dev)
test_packages=(xvfb xauth x11-utils x11-xserver-utils openbox tint2 xdotool clang-format desktop-file-utils
  python3 pulseaudio pulseaudio-utils speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  dbus at-spi2-core python3-pyatspi clang libclang-rt-14-dev sway xwayland mutter grim
  dbus-daemon procps kwin-wayland libkf5service-bin util-linux passwd python3-gi gir1.2-gtk-3.0
  wtype)

packages=("${build_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Installs the build and starts the installed program. An installed copy
# keeps the profiles in the user's data folder, so removing the build folder
# loses nothing. Root installs for every user of the machine (with the menu
# entry and the udev rule for /dev/uinput); under sudo the program then runs
# as the person who called sudo, in their desktop session, never as root.
install_and_start() {
  local prefix=$HOME/.local user="" uid v s session=()
  if [ "$(id -u)" -eq 0 ]; then
    prefix=/usr/local
    if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then user=$SUDO_USER; fi
  fi
  # Only what is not a plain copy is told (the udev rule left out, say).
  cmake --install build --prefix "$prefix" | { grep -v '^-- \(Installing\|Up-to-date\|Install configuration\): ' || true; }
  echo "ZVL is installed in $prefix"
  if [ "$(id -u)" -eq 0 ] && [ -e /dev/uinput ] && command -v udevadm >/dev/null; then
    udevadm control --reload 2>/dev/null || true
    udevadm trigger /dev/uinput 2>/dev/null || true
  fi
  if [ -n "$user" ]; then
    # sudo passes on DISPLAY, XAUTHORITY and the language, not the rest of
    # the caller's session: their runtime folder, session bus and Wayland
    # socket are where logind keeps them. Without WAYLAND_DISPLAY the program
    # would take a Wayland desktop for X11 and move only XWayland's pointer.
    uid=$(id -u "$user")
    if [ -d "/run/user/$uid" ]; then
      XDG_RUNTIME_DIR=/run/user/$uid
      if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -S "$XDG_RUNTIME_DIR/bus" ]; then
        DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
      fi
      for s in "$XDG_RUNTIME_DIR"/wayland-[0-9]; do
        if [ -z "${WAYLAND_DISPLAY:-}" ] && [ -S "$s" ]; then WAYLAND_DISPLAY=${s##*/}; fi
      done
    fi
  fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop session reaches this terminal: start ZVL from the desktop's menu."
    exit 0
  fi
  if [ -z "$user" ]; then
    exec "$prefix/bin/zvl"
  fi
  for v in DISPLAY XAUTHORITY WAYLAND_DISPLAY XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS \
           XDG_SESSION_TYPE XDG_CURRENT_DESKTOP LANG LANGUAGE LC_ALL LC_MESSAGES; do
    if [ -n "${!v:-}" ]; then session+=("$v=${!v}"); fi
  done
  exec sudo -u "$user" -H -- env "${session[@]}" "$prefix/bin/zvl"
}

if [ "$mode" = run ]; then
  configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVL_TESTS=OFF
  install_and_start
fi

# --- The test runs and their summary ---------------------------------------
# Every test runs once. Only the end-to-end tests that drive real Wayland
# compositors (CTest label "compositor"), whose start-up varies with the
# machine's load, may run a second time, and each retry is told in the
# summary with the first run's output. Any other failure, a compositor test
# failing twice, or a skip (allowed only with ZVL_ALLOW_SKIP=1, never where CI
# is set) fails the command.
summary=$(mktemp /tmp/zvl-test-summary.XXXXXX)
trap 'rm -f "$summary"' EXIT

# One test's part of a CTest LastTest.log: its command, output and result.
test_log() { # log, test name
  awk -v n="$2" '
    /^[0-9]+\/[0-9]+ Test: / && $3 == n { on = 1 }
    on { print }
    on && index($0, "\"" n "\" end time:") == 1 { exit }' "$1"
}
failed_tests() { # build folder -> the names of the last run's failed tests
  local f=$1/Testing/Temporary/LastTestsFailed.log
  [ -f "$f" ] && cut -d: -f2- "$f"
  true
}

# Runs a build folder's tests; the tests' environment comes from the caller.
# Returns non-zero when the suite fails.
run_suite() { # title, build folder, more ctest arguments...
  local title=$1 dir=$2; shift 2
  local out=$dir/Testing/run-output.log first=$dir/Testing/first-run.log
  local rc=0 t failed=() skipped=() retry=() compositor=() again=()
  mkdir -p "$dir/Testing"
  rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
  echo "=== $title: every test once"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@" 2>&1 | tee "$out" || rc=$?
  cp "$dir/Testing/Temporary/LastTest.log" "$first" 2>/dev/null || : > "$first"
  mapfile -t failed < <(failed_tests "$dir")
  mapfile -t skipped < <(sed -n '/^The following tests did not run:/,/^$/s/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$out")
  mapfile -t compositor < <(ctest --test-dir "$dir" -N -L '^compositor$' "$@" | sed -n 's/^ *Test *#[0-9]*: //p')
  if [ $rc -ne 0 ] && [ ${#failed[@]} -eq 0 ]; then
    echo "FAILED ($title): ctest itself (exit code $rc)" >>"$summary"
    return 1
  fi
  rc=0
  for t in "${skipped[@]}"; do
    if [ "${ZVL_ALLOW_SKIP:-}" = 1 ] && [ -z "${CI:-}" ]; then
      echo "SKIPPED ($title): $t (ZVL_ALLOW_SKIP=1)" >>"$summary"
    else
      echo "FAILED ($title): $t was skipped; skips are refused unless ZVL_ALLOW_SKIP=1, never in CI" >>"$summary"
      rc=1
    fi
  done
  for t in "${failed[@]}"; do
    if printf '%s\n' "${compositor[@]}" | grep -qxF -- "$t"; then
      retry+=("$t")
    else
      echo "FAILED ($title): $t" >>"$summary"
      rc=1
    fi
  done
  [ ${#retry[@]} -eq 0 ] && return $rc
  echo "=== $title: once more, the compositor tests that failed: ${retry[*]}"
  rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error \
    -R "^($(IFS='|'; echo "${retry[*]}"))\$" 2>&1 | tee -a "$out" || true
  mapfile -t again < <(failed_tests "$dir")
  for t in "${retry[@]}"; do
    if printf '%s\n' "${again[@]}" | grep -qxF -- "$t"; then
      echo "RETRIED ($title): $t -- failed again" >>"$summary"
      rc=1
    else
      echo "RETRIED ($title): $t -- passed the second time" >>"$summary"
    fi
    { echo "    first run's output:"; test_log "$first" "$t" | sed 's/^/    | /'; } >>"$summary"
  done
  return $rc
}

print_summary() { # status
  echo
  echo "=== Summary"
  grep -q '^RETRIED' "$summary" || echo "retried: none"
  grep -q '^SKIPPED' "$summary" || echo "skipped: none"
  cat "$summary"
  if [ "$1" -eq 0 ]; then echo "all tests passed"; else echo "the tests FAILED"; fi
}

# Formatting is part of the suite.
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find src tests -name '*.cpp' -o -name '*.h' -o -name '*.c')
if [ ${#sources[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

# A build started in the background beside a suite: the end-to-end tests
# spend most of their time waiting on windows, timers and compositors, so the
# next build compiles meanwhile, at a lower priority than the tests (whose
# simulated person must see the lines in time). On a machine kept busy by
# other work that priority leaves the build little (two busy loops left it a
# tenth of a core): the run then takes longer, but its tests hold. Its output
# goes to a log, shown only when it fails.
background_build() { # log, command...
  local log=$1; shift
  ( renice -n 10 -p "$BASHPID" >/dev/null; "$@" >"$log" 2>&1 ) &
  BUILD_PID=$!
}
finish_background_build() { # title, log
  if wait "$BUILD_PID"; then return 0; fi
  cat "$2"
  echo "FAILED: the $1 build (log: $2)" >>"$summary"
  return 1
}

# The test builds keep line tables only: enough for every backtrace and
# sanitizer report, and a quarter less to compile than full debug info.
debug_flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)

status=0
configure_and_build build "${debug_flags[@]}"
asan_log=$(mktemp /tmp/zvl-build-asan.XXXXXX)
fuzz_log=$(mktemp /tmp/zvl-build-fuzz.XXXXXX)
trap 'rm -f "$summary" "$asan_log" "$fuzz_log"' EXIT
background_build "$asan_log" configure_and_build build-asan "${debug_flags[@]}" -DZVL_SANITIZE=ON
run_suite Debug build || status=1

if finish_background_build "ASan and UBSan" "$asan_log"; then
  background_build "$fuzz_log" scripts/fuzz.sh build
  ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_suite "ASan and UBSan" build-asan \
    || status=1
else
  status=1
  background_build "$fuzz_log" scripts/fuzz.sh build
fi

# Each fuzz target briefly, from its seed corpus: a reader that crashes on a
# known input, or soon after, fails the suite. Long runs: scripts/fuzz.sh.
if finish_background_build fuzz "$fuzz_log"; then
  scripts/fuzz.sh all 5 || { echo "FAILED: scripts/fuzz.sh all 5" >>"$summary"; status=1; }
else
  status=1
fi

print_summary $status
exit $status
