#!/usr/bin/env bash
# The Debian package: built by CPack, its dependencies resolvable by apt, and
# the installed program (unpacked into a private root) starting on a virtual
# desktop with a fresh home: splash, then the main window, with the template
# pictures copied into the user's data folder. Run inside with_desktop.sh.
#   e2e_package.sh <build folder>
set -euo pipefail
BUILD=$1
source "$(dirname "$0")/lib.sh"
begin_installed_e2e
need_tools cpack dpkg-deb desktop-file-validate xdotool

(cd "$BUILD" && cpack -G DEB -B "$T/pkg" >/dev/null) || fail "cpack failed"
deb=$(ls "$T"/pkg/zvl_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends
if [ "$(id -u)" = 0 ]; then
  apt-get install --simulate "$deb" >"$T/apt.log" 2>&1 || { cat "$T/apt.log"; fail "apt cannot install the package"; }
fi
dpkg-deb -x "$deb" "$T/root"
for f in usr/bin/zvl usr/bin/zvl-permitir-dispositivo usr/share/zvl-plantilla/general/imagen9.bmp usr/share/zvl/zvl.html \
         usr/share/applications/zvl.desktop usr/share/icons/hicolor/128x128/apps/zvl.png; do
  [ -e "$T/root/$f" ] || fail "the package lacks $f"
done
[ -n "$(ls "$T"/root/usr/lib/zvl/zvl_*.so "$T"/root/usr/lib/*/zvl/zvl_*.so 2>/dev/null || true)" ] || fail "the package lacks the modules in /usr/lib/zvl"
desktop-file-validate "$T/root/usr/share/applications/zvl.desktop" || fail "bad .desktop entry"
# KWin offers its fake input only to the program the entry names by its
# real path; uinput needs the package's udev rule.
grep -qx 'Exec=/usr/bin/zvl' "$T/root/usr/share/applications/zvl.desktop" &&
  grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input' "$T/root/usr/share/applications/zvl.desktop" ||
  fail "the menu entry does not ask KWin for fake input for /usr/bin/zvl"
grep -q 'KERNEL=="uinput", SUBSYSTEM=="misc", TAG+="uaccess", OPTIONS+="static_node=uinput"' \
  "$T/root/usr/lib/udev/rules.d/70-zvl-uinput.rules" || fail "the package lacks the uinput udev rule"

mkdir -p "$T/home"
HOME="$T/home" XDG_DATA_HOME= "$T/root/usr/bin/zvl" >"$T/zvl.log" 2>&1 &
PID=$!
wait_for 20 xdotool search --onlyvisible --name '^ZVL 3.0$' || fail "the installed program showed no window"
id=$(xdotool search --onlyvisible --name '^ZVL 3.0$' | head -n1)
timeout 3 xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key space
data="$T/home/.local/share/zvl"
wait_for 10 test -s "$data/usuarios.dat" || { cat "$T/zvl.log"; fail "no profiles in the user's data folder"; }
[ -s "$data/general/imagen1.bmp" ] || fail "the pictures were not copied to $data"
[ -s "$data/zvl.html" ] || fail "the help page was not copied to $data"
kill -TERM "$PID"
wait_for 10 bash -c "! kill -0 $PID" || fail "the installed program did not end on SIGTERM"
PID=""
echo "package: installed program reached its main window"
