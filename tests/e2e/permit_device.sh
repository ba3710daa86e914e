#!/bin/bash
# The command that gives access to one switch interface: a well-formed
# vvvv:pppp gives exactly one narrow rule; anything else is refused and
# nothing is written.
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export ZVL_UDEV_RULES_DIR=$dir

"$script" 045E:0b00 >/dev/null || fail "a good vvvv:pppp was refused"
regla=$dir/70-zvl-switch-045e-0b00.rules
[ -f "$regla" ] || fail "no rule file"
esperado='SUBSYSTEM=="input", KERNEL=="event*", ATTRS{idVendor}=="045e", ATTRS{idProduct}=="0b00", TAG+="uaccess"'
[ "$(grep -v '^#' "$regla")" = "$esperado" ] || fail "rule text: $(cat "$regla")"
[ "$(ls "$dir" | wc -l)" = 1 ] || fail "more than one file"
rm -f "$regla"

for malo in '' '045e:0b0' '045e0b00' '045e:0b00:1' '045g:0b00' '*' '045e:0b00"' \
            '045e:0b00", RUN+="/bin/sh' $'045e:0b00\nKERNEL=="*"' ' 045e:0b00' '../../x:0000'; do
    if "$script" "$malo" 2>/dev/null; then fail "accepted [$malo]"; fi
done
if "$script" 045e:0b00 1234:5678 2>/dev/null; then fail "accepted two devices"; fi
if "$script" 2>/dev/null; then fail "accepted no argument"; fi
[ -z "$(ls "$dir")" ] || fail "a refused call wrote: $(ls "$dir")"
echo "permit_device: ok"
