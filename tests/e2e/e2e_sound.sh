#!/usr/bin/env bash
# The sound that follows the scan, heard for real (run inside with_desktop.sh):
# a private PulseAudio server with a null sink, whose monitor is recorded
# while the real program scans with `Sonido=tic`; then once with `voz`
# through speech-dispatcher and espeak-ng. Also: Return right after the
# splash starts scanning.
#   e2e_sound.sh <folder of zvl and its data> <shim library> <probe> <artefacts folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tools pulseaudio pactl parec python3 speech-dispatcher espeak-ng
# The switch is the modem-line shim, left open.
begin_e2e sound "$@"
# Under AddressSanitizer, libspeechd's parsing of the voice list (espeak-ng
# names thousands) calls strstr once per line, and the sanitizer's check of
# each call measures the whole rest of the reply: minutes before the first
# word. The check is left out for strstr alone.
export ASAN_OPTIONS=$ASAN_OPTIONS:intercept_strstr=0
export HOME=$W
PA_PID="" REC_PID=""
extra_cleanup() {
  local p
  for p in "$REC_PID" "$PA_PID"; do [ -z "$p" ] || kill -9 "$p" 2>/dev/null || true; done
  # Started by the speech library, with its socket in the runtime folder.
  pkill -f "speech-dispatcher.*$XDG_RUNTIME_DIR" 2>/dev/null || true
}

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --load="module-null-sink sink_name=zvl rate=48000" \
  --load="module-native-protocol-unix socket=$W/pulse auth-anonymous=1" >"$W/pulseaudio.log" 2>&1 &
PA_PID=$!
export PULSE_SERVER=unix:$W/pulse
wait_for 10 pactl info || fail "the sound server did not start"
pactl set-default-sink zvl


# Records the sink for `seconds` into $W/$name.raw (48 kHz, mono, s16le).
grabar() { # name seconds
  parec -d zvl.monitor --latency-msec=20 --raw --format=s16le --rate=48000 --channels=1 \
    >"$W/$1.raw" &
  REC_PID=$!
  sleep "$2"
  kill -INT "$REC_PID"; wait "$REC_PID" 2>/dev/null || true; REC_PID=""
}
# The length of a recording and the starts of its sounds, in ms: a sound
# starts where the signal rises after at least 150 ms of silence.
inicios() {
  python3 - "$W/$1.raw" <<'PY'
import array, sys
datos = array.array('h', open(sys.argv[1], 'rb').read())
silencio, ultimo, inicios = 0, -10**9, []
for i in range(0, len(datos), 48):           # 1 ms windows
    pico = max((abs(x) for x in datos[i:i + 48]), default=0)
    t = i // 48
    if pico > 1500:
        if t - ultimo > 150 and t > 100:    # not a sound cut by the start
            inicios.append(t)
        ultimo = t
print(len(datos) // 48, ' '.join(map(str, inicios)))
PY
}

run_with() { # Sonido value, scan interval in ms
  record General 11111111 "$2" > "$W/usuarios.dat"
  printf '[%%General]\nSonido=%s\n' "$1" > "$W/zvl.ini"
  LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
  PID=$!
  leave_splash
  xdotool key Return
  wait_for 10 visible '^ $' || fail "Return right after the splash did not start scanning"
}
stop_program() { kill -TERM "$PID"; wait_for 10 stopped || fail "the program did not end"; PID=""; }

step "Sonido=tic: a click at each scan step"
run_with tic 500
grabar tic 4
stop_program
read -r largo rest <<<"$(inicios tic)"
read -r -a t <<<"$rest"
echo "recorded ${largo} ms; click starts (ms): ${t[*]}"
esperados=$(((largo - 200) / 500))
[ ${#t[@]} -ge $((esperados - 1)) ] && [ ${#t[@]} -ge 3 ] \
  || fail "expected a click every 500 ms, heard ${#t[@]} in $largo ms"
for ((i = 1; i < ${#t[@]}; i++)); do
  d=$((t[i] - t[i - 1]))
  [ $d -ge 400 ] && [ $d -le 600 ] || fail "clicks $d ms apart, not 500"
done
echo "PASS: ${#t[@]} clicks, 500 ms apart within 100 ms"

step "without a sound server: the options window says so once, and the scan goes on"
opciones() { xdotool search --onlyvisible --name '^Opciones' 2>/dev/null | wc -l; }
export -f opciones
record General 11111111 500 > "$W/usuarios.dat"
printf '[%%General]\nSonido=tic\n' > "$W/zvl.ini"
PULSE_SERVER=unix:$W/no-server LD_PRELOAD="$SHIM" "$W/zvl" >>"$W/zvl.log" 2>&1 &
PID=$!
leave_splash
activate "$MAIN"
xdotool key alt+o
# The notice is a box over the options window, with its title.
wait_for 10 bash -c '[ "$(opciones)" -ge 2 ]' || fail "no notice of the missing sound server"
"$PROBE" screenshot "$ART/no_sound_server.png"
xdotool key Return
wait_for 5 bash -c '[ "$(opciones)" -eq 1 ]' || fail "the notice stayed"
xdotool key Escape
wait_for 10 bash -c '[ "$(opciones)" -eq 0 ]' || fail "Escape did not close the options"
activate "$MAIN"
xdotool key alt+o
wait_for 10 bash -c '[ "$(opciones)" -ge 1 ]' || fail "the options did not open again"
sleep 1.5
[ "$(opciones)" -eq 1 ] || fail "the missing sound server was told twice"
xdotool key Escape
wait_for 10 bash -c '[ "$(opciones)" -eq 0 ]' || fail "Escape did not close the options"
activate "$MAIN"
xdotool key Return
wait_for 10 visible '^ $' || fail "no scanning without a sound server"
stop_program
echo "PASS: told once; the scan goes on silently"

step "Sonido=voz: the action's name is spoken at each step"
# Each step cuts the name before it short: give each name time to be heard.
# The speech service's own delay varies a lot on a loaded machine, and under
# the sanitizers the program starts it slowly: listen in turns of 15 s, up to
# 45 s, until a name is heard. One name heard shows the whole road (program,
# speech-dispatcher, espeak-ng, sound server).
run_with voz 2500
v=()
for turno in 1 2 3; do
  grabar "voz$turno" 15
  read -r largo rest <<<"$(inicios "voz$turno")"
  read -r -a v <<<"$rest"
  echo "turn $turno: recorded ${largo} ms; speech starts (ms): ${v[*]}"
  [ ${#v[@]} -ge 1 ] && break
done
stop_program
[ ${#v[@]} -ge 1 ] || fail "no speech heard (speech-dispatcher and espeak-ng through the sound server)"
echo "PASS: speech heard ${#v[@]} times"
