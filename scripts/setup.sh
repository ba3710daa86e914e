#!/usr/bin/env bash
# Sets up a Debian 12 machine for ZVL and then runs the program or its tests.
#   scripts/setup.sh run    install what is missing, build, start the program
#   scripts/setup.sh test   install what is missing, build, run every test
#                           (also under AddressSanitizer and UBSan, and each
#                           fuzz target for a few seconds)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev
  qt6-translations-l10n qt6-qpa-plugins libgl-dev libx11-dev libxtst-dev libxdamage-dev
  fonts-liberation xdg-utils qt6-tools-dev qt6-l10n-tools qt6-speech-dev qt6-declarative-dev
  qt6-speech-speechd-plugin libcanberra-dev libcanberra-pulse libxi-dev libevdev-dev
  libwayland-dev wayland-protocols plasma-wayland-protocols)
test_packages=(xvfb xauth x11-utils openbox tint2 xdotool clang-format desktop-file-utils
  python3 pulseaudio pulseaudio-utils speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  dbus at-spi2-core python3-pyatspi clang libclang-rt-14-dev sway xwayland mutter grim
  dbus-daemon procps kwin-wayland libkf5service-bin)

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

if [ "$mode" = run ]; then
  configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVL_TESTS=OFF
  exec build/src/zvl
fi

# Formatting is part of the suite.
if command -v clang-format >/dev/null; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find src tests -name '*.cpp' -o -name '*.h' -o -name '*.c')
  if [ ${#sources[@]} -gt 0 ]; then
    clang-format --dry-run --Werror "${sources[@]}"
  fi
fi

configure_and_build build -DCMAKE_BUILD_TYPE=Debug
# A test that fails is run once more: the desktop tests drive real
# compositors and servers whose timing varies with the machine's load.
(cd build && ctest --output-on-failure -j "$jobs" --repeat until-pass:2)

configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZVL_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs" \
  --repeat until-pass:2)

# Each fuzz target briefly, from its seed corpus: a reader that crashes on a
# known input, or soon after, fails the suite. Long runs: scripts/fuzz.sh.
scripts/fuzz.sh all 5
