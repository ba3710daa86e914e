# What the program must do to the pointer of every compositor, seen by the
# observer: each check starts the program through the caller's start_program
# and ends it. Expects the observer to be watching and the pointer to be on
# its window.

# A closure on the right move moves the pointer by Paso at each poll tick,
# and presses nothing.
check_moves() { # step, the pointer's name
  step "a closure on the right move moves $2 by $1 a poll tick"
  profile Derecha 01000000 "$1"
  start_program
  sleep 0.5
  local before moves n steps
  before=$(wc -l < "$W/observer.log")
  contacts 1; sleep 2.5; contacts 0; sleep 0.3
  moves=$(tail -n +"$((before + 1))" "$W/observer.log" | grep '^motion' || true)
  echo "$moves" | head -n 3
  n=$(echo "$moves" | grep -c . || true)
  [ "$n" -ge 20 ] || fail "expected a move at each poll tick, saw $n in 2.5 s"
  # One move a poll tick (50 ms): 20 a second within 10 %, timed by the
  # events' own times (ms), from the first move to the last.
  echo "$moves" | awk -v n="$n" 'NR == 1 {t0 = $4} END {
      d = $4 - t0; r = d > 0 ? (n - 1) * 1000 / d : 0
      printf "rate: %d moves in %d ms, %.2f a second (20 within 10 %%)\n", n, d, r
      exit !(r >= 18 && r <= 22)}' || fail "the moves do not come 20 a second"
  steps=$(echo "$moves" | awk 'NR > 1 {print $2 - x, $3 - y} {x = $2; y = $3}' | sort | uniq -c)
  echo "steps (count dx dy):"; echo "$steps"
  [ "$(echo "$steps" | grep -c .)" = 1 ] && echo "$steps" | grep -q " $1 0$" ||
    fail "the pointer did not move by $1 right at every tick"
  grep -q '^button.*press' "$W/observer.log" && fail "a move pressed a button"
  stop_program
}

# One closure on the click position, one click.
check_click() {
  step "a closure on the click position clicks the Wayland window once"
  profile Clic 00001000 2
  start_program
  sleep 0.3
  local before clicks
  before=$(wc -l < "$W/observer.log")
  contacts 1; sleep 0.6; contacts 0; sleep 0.4
  clicks=$(tail -n +"$((before + 1))" "$W/observer.log" | grep '^button' || true)
  [ "$clicks" = $'button left press\nbutton left release' ] || fail "expected one click, got: $clicks"
  stop_program
}

# A drag ended by each signal leaves no button held.
check_drag_ended_by() { # signals...
  profile Arrastre 00000010 2
  local sig before
  for sig in "$@"; do
    step "SIG$sig during a drag"
    start_program
    sleep 0.3
    before=$(wc -l < "$W/observer.log")
    contacts 1; sleep 0.3; contacts 0
    wait_for 5 bash -c "tail -n +$((before + 1)) '$W/observer.log' | grep -q 'button left press'" ||
      fail "the drag did not press the left button"
    kill -"$sig" "$PID"; wait_for 10 stopped || fail "SIG$sig did not end the program"; PID=""
    wait_for 5 bash -c "tail -n +$((before + 1)) '$W/observer.log' | grep -q 'button left release'" ||
      fail "SIG$sig left the left button held"
    echo "   released after SIG$sig"
  done
}
