#!/usr/bin/env bash
# End to end (run inside with_desktop.sh): the profile files survive a
# program killed at any moment around a save, with a second copy started at
# the same instant each time. After every round each file is whole: either
# what it held before or what the program saved, never a mix, never empty.
#   e2e_kill_during_save.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder> [rounds]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_e2e kill_during_save "$@"
ROUNDS=${5:-30}
OTHER=""
extra_cleanup() { [ -z "$OTHER" ] || kill -9 "$OTHER" 2>/dev/null; }
mkdir -p "$W/want"

# What the folder holds before each round: Ana current, four stray bytes
# after the records, zvl.ini as a person might type it.
{ record Ana 11111111; record General 11111111; printf 'xyzw'; } >"$W/want/usuarios.old"
printf '%-20s' Ana >"$W/want/zvl.old"
printf '[Ana]\nSonido = tic\n' >"$W/want/ini.old"
# What a save after choosing "General" writes.
{ record Ana 11111111; record General 11111111; } >"$W/want/usuarios.new"
printf '%-20s' General >"$W/want/zvl.new"

put_old() {
  cp "$W/want/usuarios.old" "$W/usuarios.dat"
  cp "$W/want/zvl.old" "$W/zvl.dat"
  cp "$W/want/ini.old" "$W/zvl.ini"
}
one_of() { # file, allowed...
  local f=$1; shift
  local a
  for a in "$@"; do cmp -s "$f" "$a" && return 0; done
  return 1
}
ms() { printf '0.%03d' "$1"; }
us() { printf '0.%06d' "$1"; }

saved=0
for ((round = 1; round <= ROUNDS; round++)); do
  put_old
  LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  OTHER=$!
  case $((round % 3)) in
    0) # killed somewhere in the start-up of both
      sleep "$(ms $((RANDOM % 400)))"
      kill -9 "$PID" "$OTHER" 2>/dev/null || true ;;
    *) # one reaches its main window, changes the profile, and ends
      wait_for 20 visible '^ZVL 3.0$' || fail "round $round: no window appeared"
      # Shown is not yet laid out: on a loaded machine the splash maps a
      # moment before it has its size.
      wait_for 5 window_of_width '^ZVL 3.0$' 487 || fail "round $round: no splash"
      splash=$(window_of_width '^ZVL 3.0$' 487)
      read -r sx sy sw sh < <(geometry "$splash")
      click_at $((sx + sw / 2)) $((sy + sh / 2))
      wait_for 10 window_of_width '^ZVL 3.0$' 272 || fail "round $round: no main window"
      main=$(window_of_width '^ZVL 3.0$' 272)
      activate "$main"
      xdotool key shift+Tab End
      sleep 0.2
      # Exactly one program runs; the other handed over and ended well.
      live=0
      for p in "$PID" "$OTHER"; do
        if kill -0 "$p" 2>/dev/null; then
          live=$((live + 1)); winner=$p
        else
          wait "$p" || fail "round $round: the second start did not end with 0"
        fi
      done
      [ "$live" = 1 ] || fail "round $round: $live programs run on one folder"
      # The save takes a few milliseconds: the kill lands before, inside
      # or after it.
      kill -TERM "$winner"
      sleep "$(us $((RANDOM % 6000)))"
      kill -9 "$winner" 2>/dev/null || true ;;
  esac
  wait "$PID" 2>/dev/null || true
  wait "$OTHER" 2>/dev/null || true
  PID="" OTHER=""
  one_of "$W/usuarios.dat" "$W/want/usuarios.old" "$W/want/usuarios.new" \
    || fail "round $round: usuarios.dat is neither the old nor the saved file: $(od -c "$W/usuarios.dat" | head -3)"
  one_of "$W/zvl.dat" "$W/want/zvl.old" "$W/want/zvl.new" \
    || fail "round $round: zvl.dat is neither the old nor the saved file: '$(cat "$W/zvl.dat")'"
  if ! cmp -s "$W/zvl.ini" "$W/want/ini.old"; then
    grep -q '^Sonido=tic$' "$W/zvl.ini" || fail "round $round: zvl.ini lost its setting: $(cat "$W/zvl.ini")"
  fi
  cmp -s "$W/zvl.dat" "$W/want/zvl.new" && saved=$((saved + 1))
done
echo "rounds: $ROUNDS, saves that completed before the kill: $saved"

step "a clean start after the kills leaves no temporary file behind"
start_program
kill -TERM "$PID"; wait_for 10 stopped || fail "SIGTERM did not end the program"
PID=""
leftover=$(ls -A "$W" | grep -E '^\.(usuarios\.dat|zvl\.dat|zvl\.ini)\.' || true)
[ -z "$leftover" ] || fail "temporary files were left: $leftover"
echo "e2e: all steps passed"
