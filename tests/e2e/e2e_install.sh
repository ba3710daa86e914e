#!/usr/bin/env bash
# `cmake --install` into a person's own ~/.local, as `scripts/setup.sh run`
# does for a user who is not root: the installed program starts under a
# fresh home, keeps its profiles in $HOME/.local/share/zvl (which is also
# where the help pages were installed) and keeps those pages as installed,
# copies the template pictures from share/zvl-plantilla once, and keeps the
# person's changed pictures through a later install; the udev rule, which only root can install, is
# left out without failing the install. The files land under a private
# root (DESTDIR): nothing is written to this machine's own folders. Run
# inside with_desktop.sh.
#   e2e_install.sh <build folder> <source folder>
set -euo pipefail
BUILD=$1
SOURCE=$2
source "$(dirname "$0")/lib.sh"
begin_installed_e2e
need_tools cmake xdotool setpriv

# The home lies inside the private root, so that the installed copy's
# bin/../share/zvl is that home's data folder, as in a real ~/.local.
home=/home/ana
DESTDIR="$T/root" cmake --install "$BUILD" --prefix "$home/.local" >"$T/install.log" 2>&1 ||
  { cat "$T/install.log"; fail "cmake --install into ~/.local failed"; }
H="$T/root$home"
for f in .local/bin/zvl .local/share/zvl-plantilla/general/imagen1.bmp .local/share/zvl/zvl.html \
         .local/share/zvl/zvl_en.html .local/share/applications/zvl.desktop; do
  [ -e "$H/$f" ] || fail "the install lacks ~/$f"
done
# The modules, where the program looks for them beside bin/.
[ -n "$(ls "$H"/.local/lib/zvl/zvl_*.so "$H"/.local/lib/*/zvl/zvl_*.so 2>/dev/null || true)" ] || fail "the install lacks the modules in ~/.local/lib/zvl"
grep -qx "Exec=$home/.local/bin/zvl" "$H/.local/share/applications/zvl.desktop" ||
  fail "the menu entry does not name the installed program"
# A package build (DESTDIR) takes the udev rule, whoever builds it.
[ -s "$T/root/usr/lib/udev/rules.d/70-zvl-uinput.rules" ] || fail "no udev rule under DESTDIR"

# Without DESTDIR, a user who is not root gets the program without the rule,
# and a message, instead of a failed install.
rule_as_user() {
  # Copies the user can read wherever the sources are (a root's home).
  mkdir -p "$T/user"
  cp "$SOURCE/data/70-zvl-uinput.rules" "$SOURCE/cmake/install_udev_rule.cmake" "$T/user/"
  chmod 711 "$T"
  chmod -R a+rX "$T/user"
  local script=(cmake -DZVL_UDEV_RULE="$T/user/70-zvl-uinput.rules"
                -P "$T/user/install_udev_rule.cmake")
  if [ "$(id -u)" -eq 0 ]; then
    env -u DESTDIR setpriv --reuid=65534 --regid=65534 --clear-groups -- "${script[@]}"
  else
    env -u DESTDIR "${script[@]}"
  fi
}
rule_as_user >"$T/rule.log" 2>&1 || { cat "$T/rule.log"; fail "the udev rule failed a user's install"; }
grep -q 'Not installed (only root can): the udev rule' "$T/rule.log" ||
  { cat "$T/rule.log"; fail "a user's install did not say the udev rule was left out"; }

private_runtime
HOME="$H" XDG_DATA_HOME='' XDG_CONFIG_HOME='' "$H/.local/bin/zvl" >"$T/zvl.log" 2>&1 &
PID=$!
wait_for 20 xdotool search --onlyvisible --name '^ZVL 3.0$' || fail "the installed program showed no window"
activate "$(xdotool search --onlyvisible --name '^ZVL 3.0$' | head -n1)"
xdotool key space
data="$H/.local/share/zvl"
wait_for 10 test -s "$data/usuarios.dat" || { cat "$T/zvl.log"; fail "no profiles in the user's data folder"; }
sleep 1
cmp -s "$data/zvl.html" "$SOURCE/data/zvl.html" || fail "the help page was lost or changed at start"
cmp -s "$data/zvl_en.html" "$SOURCE/data/zvl_en.html" || fail "the English help page was lost or changed at start"
cmp -s "$data/general/imagen1.bmp" "$BUILD/src/general/imagen1.bmp" || fail "the template pictures were not copied at start"
kill -TERM "$PID"
wait_for 10 bash -c "! kill -0 $PID" || fail "the installed program did not end on SIGTERM"
PID=""
[ -s "$data/zvl.dat" ] || fail "the exit saved nothing in the user's data folder"

# The person changes a picture; installing again keeps it.
cp "$BUILD/src/general/imagen2.bmp" "$data/general/imagen1.bmp"
DESTDIR="$T/root" cmake --install "$BUILD" --prefix "$home/.local" >"$T/install2.log" 2>&1 ||
  { cat "$T/install2.log"; fail "installing again into ~/.local failed"; }
cmp -s "$data/general/imagen1.bmp" "$BUILD/src/general/imagen2.bmp" ||
  fail "installing again put back a picture the person had changed"
echo "install: the copy in ~/.local keeps its profiles, help and pictures in ~/.local/share/zvl"
