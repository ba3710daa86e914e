#!/usr/bin/env bash
# include_rules.sh catches what it is there to catch: on a copy of src/, each
# row plants one include at the top of one file and the check must fail
# naming that file's first line, or pass where the include is a fair one.
# The copy as it is passes.
#   include_rules_planted.sh SRC_DIR INCLUDE_RULES_SCRIPT
set -u

src=${1:?usage: include_rules_planted.sh SRC_DIR INCLUDE_RULES_SCRIPT}
reglas=${2:?usage: include_rules_planted.sh SRC_DIR INCLUDE_RULES_SCRIPT}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Named src like the tree, so that a path leaving the copy by its name can be
# planted too.
copia=$tmp/src
cp -R "$src" "$copia"

# file|include planted on its first line|falla or pasa
filas=(
  # The platform's core sits under everything, the switch sources included.
  'platform/pointer_base.cpp|#include "switches/switch_source.h"|falla'
  # A header that may be gone is still judged by where it would be.
  'platform/pointer_base.cpp|#include "settings/state.h"|falla'
  'platform/pointer_base.cpp|#include "settings/no_such_header.h"|falla'
  # Spelled from the file's own folder.
  'platform/pointer_choice.cpp|#include "x11/x11_pointer.h"|falla'
  'engine/scan.cpp|#include "../platform/x11/x11_pointer.h"|falla'
  'engine/scan.cpp|#include "../ui/main_window.h"|falla'
  'engine/scan.cpp|#include "./../app/backends.h"|falla'
  'engine/scan.cpp|#include "../../src/ui/main_window.h"|falla'
  'engine/scan.cpp|#include <ui/main_window.h>|falla'
  'settings/reach_settings.h|#include "engine/motor.h"|falla'
  'settings/reach_settings.h|#include "../switches/switch_source.h"|falla'
  'shell/on_top.cpp|#include "../platform/x11/x11_pointer.h"|falla'
  'ui/main_window.cpp|#include "../app/program.h"|falla'
  # Only the switch sources' backends include switches/, and no backend the
  # settings.
  'platform/wayland/virtual_pointer.cpp|#include "switches/switch_source.h"|falla'
  'platform/x11/x11_pointer.cpp|#include "../../settings/reach_settings.h"|falla'
  'platform/evdev/evdev_listener.cpp|#include "../../engine/scan.h"|falla'
  # Fair ones: beside the file, the backend's own, the interface it implements.
  'platform/pointer_base.cpp|#include "pointer.h"|pasa'
  'platform/x11/x11_pointer.cpp|#include "./x11_pointer.h"|pasa'
  'platform/evdev/evdev_listener.cpp|#include "../../switches/switch_listener.h"|pasa'
  'engine/scan.cpp|#include "../platform/pointer.h"|pasa'
  'app/program.cpp|#include "../platform/x11/x11_pointer.h"|pasa'
)

fallos=0
mal() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}

if ! salida=$(bash "$reglas" "$copia" 2>&1); then
    mal "the copy of src/ as it is does not pass:"
    echo "$salida"
fi

for fila in "${filas[@]}"; do
    IFS='|' read -r archivo include espera <<<"$fila"
    if [[ ! -f $copia/$archivo ]]; then
        mal "$archivo is not in src/ any more; plant \"$include\" in another file"
        continue
    fi
    { echo "$include"; cat "$src/$archivo"; } >"$copia/$archivo"
    salida=$(bash "$reglas" "$copia" 2>&1)
    codigo=$?
    cp "$src/$archivo" "$copia/$archivo"
    if [[ $espera == pasa ]]; then
        ((codigo == 0)) || { mal "$include in $archivo is refused:" && echo "$salida"; }
    elif ((codigo == 0)); then
        mal "$include in $archivo passes"
    elif [[ $salida != *"src/$archivo:1: "* ]]; then
        mal "$include in $archivo fails without naming it:"
        echo "$salida"
    fi
done

if ((fallos > 0)); then
    echo "$fallos of $((${#filas[@]} + 1)) checks failed"
    exit 1
fi
echo "${#filas[@]} planted includes judged as they should be; src/ as it is passes"
