# Headless Wayland compositors for the end-to-end tests, run as an
# unprivileged user (sway refuses root) with a runtime folder of their own.
# Expects W (a work folder) to be set; sets AS (the command prefix that runs
# a command as that user in the compositor's session), WAYLAND_DISPLAY,
# DISPLAY, XAUTHORITY, DBUS_SESSION_BUS_ADDRESS and the process ids that
# stop_compositor stops. Needs lib.sh (need_tools, wait_for, fail).

E2E_USER=zvl-e2e
COMPOSITOR_PID=""
BUS_PID=""


# The user the compositor and the program run as, created when missing.
prepare_user() {
  if [ "$(id -u)" -eq 0 ]; then
    id "$E2E_USER" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$E2E_USER"
    local uid gid
    uid=$(id -u "$E2E_USER") gid=$(id -g "$E2E_USER")
    chown -R "$uid:$gid" "$W"
    # XWayland's socket folder, as the X servers' own setup would make it:
    # a compositor started as a user cannot make it root's.
    mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    AS_USER=(setpriv --reuid="$uid" --regid="$gid" --init-groups)
  else
    AS_USER=()
  fi
  chmod 755 "$W"
  RUN="$W/run"
  mkdir -p "$RUN"
  chmod 700 "$RUN"
  [ "$(id -u)" -eq 0 ] && chown "$(id -u "$E2E_USER"):$(id -g "$E2E_USER")" "$RUN"
  mkdir -p "$W/home"
  [ "$(id -u)" -eq 0 ] && chown "$(id -u "$E2E_USER"):$(id -g "$E2E_USER")" "$W/home"
  true
}

# The program (PID) and the test's own X windows (CLICK_PIDS) killed, then
# the compositor stopped: a test's extra_cleanup for lib.sh.
CLICK_PIDS=()
stop_all_on_compositor() {
  local p
  for p in "${CLICK_PIDS[@]}" $PID; do kill -9 "$p" 2>/dev/null || true; done
  PID=""
  stop_compositor
}

# For a test of the program on the compositor's XWayland: the shim and the
# probe copied where the compositor's user reads them, the user prepared,
# and PROBE a wrapper that runs the probe as that user (PROBE_BIN the copy).
prepare_user_with_probe() {
  cp "$SHIM" "$PROBE" "$W/"
  SHIM="$W/$(basename "$SHIM")"
  PROBE_BIN="$W/$(basename "$PROBE")"
  prepare_user
  chmod -R a+rwX "$W/shim"
  PROBE="$W/probe"
  printf '#!/bin/sh\nexec "%s/as" "%s" "$@"\n' "$W" "$PROBE_BIN" > "$PROBE"
  chmod 755 "$PROBE"
}

# The command prefix that runs a command as the user in the compositor's
# session with a clean environment; it execs, so that "$!" after "${AS[@]}"
# cmd & is the command's own process id.
session() {
  AS=(env -i PATH=/usr/bin:/bin HOME="$W/home" XDG_RUNTIME_DIR="$RUN" LANG=C.UTF-8
    XDG_SESSION_TYPE=wayland)
  [ -n "${WAYLAND_DISPLAY:-}" ] && AS+=("WAYLAND_DISPLAY=$WAYLAND_DISPLAY")
  [ -n "${DISPLAY:-}" ] && AS+=("DISPLAY=$DISPLAY")
  [ -n "${XAUTHORITY:-}" ] && AS+=("XAUTHORITY=$XAUTHORITY")
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && AS+=("DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS")
  [ -n "${XDG_CURRENT_DESKTOP:-}" ] && AS+=("XDG_CURRENT_DESKTOP=$XDG_CURRENT_DESKTOP")
  [ -n "${SWAYSOCK:-}" ] && AS+=("SWAYSOCK=$SWAYSOCK")
  AS+=("${AS_USER[@]}")
  # The same as a command, for the X tools that lib.sh and its subshells
  # call: XWayland may accept only its own user.
  { echo '#!/bin/sh'; printf 'exec'; printf ' %q' "${AS[@]}"; echo ' "$@"'; } > "$W/as"
  chmod 755 "$W/as"
}
# XWayland's windows are seen and driven as the compositor's user.
xdotool() { "$W/as" xdotool "$@"; }
xwininfo() { "$W/as" xwininfo "$@"; }
xprop() { "$W/as" xprop "$@"; }
export -f xdotool xwininfo xprop

wait_file() { # seconds, file
  local limit
  limit=$(patient "$1")
  local end=$((SECONDS + limit))
  until [ -s "$2" ] || [ -S "$2" ]; do
    if [ $SECONDS -ge $end ]; then
      echo "   (gave up after $limit s waiting for $2)" >&2
      return 1
    fi
    sleep 0.1
  done
}

# One 1280 × 800 output, or the config lines given: one "output HEADLESS-N
# ..." line for each output, and any other setting.
start_sway() { # [config lines...]
  local outputs=("$@") n
  [ ${#outputs[@]} -gt 0 ] || outputs=("output HEADLESS-1 resolution 1280x800 position 0 0")
  n=$(printf '%s\n' "${outputs[@]}" | grep -c '^output ')
  { printf '%s\n' "${outputs[@]}"; cat <<CONF
xwayland enable
exec sh -c 'echo \$SWAYSOCK > $W/swaysock; echo \$DISPLAY > $W/display'
CONF
  } > "$W/sway.conf"
  chmod 644 "$W/sway.conf"
  WAYLAND_DISPLAY="" DISPLAY="" XDG_CURRENT_DESKTOP=sway
  session
  "${AS[@]}" env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS=$n sway -c "$W/sway.conf" >"$W/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  wait_file 20 "$RUN/wayland-1" || { cat "$W/compositor.log"; return 1; }
  WAYLAND_DISPLAY=wayland-1
  wait_file 20 "$W/display" || { cat "$W/compositor.log"; return 1; }
  DISPLAY=$(cat "$W/display")
  # sway's IPC, as a session started by sway has it.
  SWAYSOCK=$(cat "$W/swaysock")
  export WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP SWAYSOCK
}

# A session bus of the user's own, which mutter and KWin want.
start_session_bus() {
  local out
  out=$("${AS[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    --address="unix:path=$RUN/bus") || return 1
  BUS_PID=$(echo "$out" | sed -n 2p)
  DBUS_SESSION_BUS_ADDRESS="unix:path=$RUN/bus"
  export DBUS_SESSION_BUS_ADDRESS
  session
}

# The XWayland that the compositor started: its command line in
# XWAYLAND_ARGS and its display in DISPLAY, which stays empty when none
# came up in time.
find_xwayland() {
  local end=$((SECONDS + $(patient 20)))
  XWAYLAND_ARGS=""
  while [ -z "$XWAYLAND_ARGS" ] && [ $SECONDS -lt $end ]; do
    XWAYLAND_ARGS=$(ps --ppid "$COMPOSITOR_PID" -o args= 2>/dev/null | grep Xwayland || true)
    sleep 0.1
  done
  DISPLAY=$(echo "$XWAYLAND_ARGS" | grep -o ' :[0-9]*' | head -n1 | tr -d ' ')
}

# Monitors "WxH", left to right, the first the primary; one of 1280x800 by
# default.
start_mutter() { # [monitors...]
  WAYLAND_DISPLAY="" DISPLAY="" XDG_CURRENT_DESKTOP=GNOME
  session
  start_session_bus || return 1
  local monitors=() m
  for m in "${@:-1280x800}"; do monitors+=(--virtual-monitor "$m"); done
  "${AS[@]}" mutter --headless "${monitors[@]}" --wayland-display zvl-mutter \
    --wayland >"$W/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  wait_file 20 "$RUN/zvl-mutter" || { cat "$W/compositor.log"; return 1; }
  WAYLAND_DISPLAY=zvl-mutter
  # mutter's XWayland wants its cookie too.
  find_xwayland
  XAUTHORITY=$(echo "$XWAYLAND_ARGS" | grep -o -- '-auth [^ ]*' | head -n1 | cut -d' ' -f2)
  [ -n "$DISPLAY" ] || { cat "$W/compositor.log"; return 1; }
  wait_file 20 "/tmp/.X11-unix/X${DISPLAY#:}" || return 1
  export WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP
}

# KWin needs a copy of its own in $W/kwin (see install_program). checks:
# "off" sets KWIN_WAYLAND_NO_PERMISSION_CHECKS, "on" leaves KWin's check of
# the menu entry in force. Outputs: how many 1280 × 800 outputs, side by
# side (one by default).
start_kwin() { # checks, [outputs]
  WAYLAND_DISPLAY="" DISPLAY="" XDG_CURRENT_DESKTOP=KDE
  session
  start_session_bus || return 1
  local no_checks=()
  [ "$1" = off ] && no_checks=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
  "${AS[@]}" env "${no_checks[@]}" "$W/kwin/kwin_wayland" --virtual --width 1280 --height 800 \
    --output-count "${2:-1}" --socket zvl-kwin --xwayland >"$W/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  wait_file 20 "$RUN/zvl-kwin" || { grep -v '^>' "$W/compositor.log"; return 1; }
  WAYLAND_DISPLAY=zvl-kwin
  find_xwayland
  [ -n "$DISPLAY" ] || { grep -v '^>' "$W/compositor.log"; return 1; }
  wait_file 20 "/tmp/.X11-unix/X${DISPLAY#:}" || return 1
  export WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP
}

stop_compositor() {
  [ -n "$COMPOSITOR_PID" ] && kill "$COMPOSITOR_PID" 2>/dev/null
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null
  local end=$((SECONDS + 5))
  while [ -n "$COMPOSITOR_PID" ] && kill -0 "$COMPOSITOR_PID" 2>/dev/null && [ $SECONDS -lt $end ]; do
    sleep 0.1
  done
  [ -n "$COMPOSITOR_PID" ] && kill -9 "$COMPOSITOR_PID" 2>/dev/null
  COMPOSITOR_PID="" BUS_PID=""
}

# A portable copy of the program, the shim, the observer and the pointer
# keeper in a folder the user may use, with the shim's folder open to it.
# Sets SHIM, OBSERVER and KEEPER.
install_program() { # folder of zvl and its data, shim, observer, pointer keeper
  cp "$1/zvl" "$2" "$3" "$4" "$W/"
  cp -r "$1/general" "$1/zvl.html" "$1/modulos" "$W/"
  SHIM="$W/$(basename "$2")" OBSERVER="$W/$(basename "$3")" KEEPER="$W/$(basename "$4")"
  mkdir -p "$W/shim"
  prepare_user
  chmod -R a+rwX "$W/shim"
}

# On the way out: the given processes, the compositor, then the work folder,
# its logs kept among the artefacts.
clean_up() { # process ids...
  set +e
  local p
  for p in "$@"; do kill -9 "$p" 2>/dev/null || true; done
  stop_compositor
  cp "$W"/*.log "$ART"/ 2>/dev/null || true
  rm -rf "$W"
}

# The observer, a Wayland client of our own: on wlroots an overlay above
# everything ("layer"), elsewhere a full-screen window ("window").
start_observer() { # mode
  : > "$W/observer.log"
  session
  "${AS[@]}" "$OBSERVER" "$1" >"$W/observer.log" 2>&1 &
  OBS_PID=$!
  wait_for 10 grep -q '^ready' "$W/observer.log" || fail "the observer did not show"
}

# Profiles: record (lib.sh) with the step set and the panel in the
# bottom-right corner, away from where a new pointer starts.
profile() { # name, flags, step
  record "$1" "$2" > "$W/record"
  { head -c 20 "$W/record"; printf "\\x$(printf %02x "$3")"; tail -c +22 "$W/record" | head -c 21
    printf '\x04'; tail -c +44 "$W/record"; } > "$W/usuarios.dat"
  [ "$(stat -c %s "$W/usuarios.dat")" = 48 ] || fail "bad test profile"
  printf '%-20s' "$1" > "$W/zvl.dat"
  [ "$(id -u)" -eq 0 ] && chown "$E2E_USER:" "$W/usuarios.dat" "$W/zvl.dat"
  true
}
