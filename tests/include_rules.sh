#!/usr/bin/env bash
# Which part of src/ may include which. Each folder holds one concern and
# looks only down the layers:
#   platform   what talks to the operating system: its interfaces, and one
#              folder per backend (x11, wayland, uinput, evdev, qt, sound,
#              atspi)
#   settings   a profile's settings and the shared state holding them
#   switches   the switch-source interface, the filter, the profile's and
#              the serial source, the decoders of events and devices
#   engine     scan, pointer actions, switch poll
#   profiles   the profile files
#   shell, ui  the tray and the windows
#   app        the composition root: the backends and the wiring
# and only app names a backend, so that which backends a build has is
# decided in one place. The accessibility bus's libraries (libatspi, GLib's
# D-Bus, libdbus) are included by platform/atspi alone: the rest sees the
# controls through platform/controls.h.
#
# Prints every include that breaks a rule, with its file and line, and fails.
#   include_rules.sh SRC_DIR
set -u

src=${1:?usage: include_rules.sh SRC_DIR}

# The files, relative to SRC_DIR, that pick the backends of a build.
backend_users=(
  app
)

# The backend folders under platform/, each named only by its own files and
# by app; a folder under platform/ missing here fails the check, so that a new
# backend is added to this list and to docs/architecture.md with its rules.
backend_folders=(x11 wayland uinput evdev qt sound atspi)

# What a folder may not include (an extended regex on the included path), and why.
carpetas=()
prohibidos=()
motivos=()
regla() { # folder regex why
    carpetas+=("$1")
    prohibidos+=("$2")
    motivos+=("$3")
}
regla engine '^(ui|shell|app)/' "the engine sees no window and no tray"
regla platform '^(engine|profiles|ui|shell|app)/' "the platform sits under every other layer"
regla profiles '^(engine|ui|shell|app)/' "the profile files use the settings and switch types, not the engine"
regla switches '^(engine|profiles|ui|shell|app)/' "the switch sources sit under the engine"
regla settings '^(engine|switches|profiles|ui|shell|app)/' "the settings are plain types every layer uses"
regla ui '^app/' "the windows are given what they need; only the program's start wires them"
regla shell '^app/' "the windows are given what they need; only the program's start wires them"

fallos=0
archivos=0

falla() { # file line include why
    echo "$1:$2: #include \"$3\": $4"
    fallos=$((fallos + 1))
}

usa_backends() { # file relative to src
    local u
    for u in "${backend_users[@]}"; do
        [[ $1 == "$u" || $1 == "$u"/* ]] && return 0
    done
    return 1
}

revisar() { # file relative to src
    local rel=$1 carpeta=${1%%/*} linea=0 texto inc backend i
    while IFS= read -r texto || [[ -n $texto ]]; do
        linea=$((linea + 1))
        [[ $texto =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+) ]] || continue
        inc=${BASH_REMATCH[1]}
        for i in "${!carpetas[@]}"; do
            [[ $carpeta == "${carpetas[i]}" && $inc =~ ${prohibidos[i]} ]] &&
                falla "src/$rel" "$linea" "$inc" "${motivos[i]}"
        done
        # The accessibility bus's C libraries stay in their backend.
        [[ $inc =~ ^(atspi|gio|glib|dbus)/ && $rel != platform/atspi/* ]] &&
            falla "src/$rel" "$linea" "$inc" \
                "only platform/atspi talks to the accessibility bus; others use platform/controls.h"
        # A backend is a folder under platform/; its own files name it freely.
        [[ $inc =~ ^platform/([^/]+)/ ]] || continue
        backend=${BASH_REMATCH[1]}
        [[ $rel == platform/"$backend"/* ]] && continue
        usa_backends "$rel" && continue
        falla "src/$rel" "$linea" "$inc" \
            "only ${backend_users[*]} names a backend; other code sees the platform's interfaces"
    done <"$src/$rel"
    archivos=$((archivos + 1))
}

while IFS= read -r -d '' f; do
    revisar "${f#"$src"/}"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)

for d in "$src"/platform/*/; do
    d=$(basename "$d")
    [[ " ${backend_folders[*]} " == *" $d "* ]] || {
        echo "src/platform/$d: a backend folder not listed in backend_folders"
        fallos=$((fallos + 1))
    }
done

if ((archivos == 0)); then
    echo "no sources under $src"
    exit 1
fi
if ((fallos > 0)); then
    echo "$fallos include(s) break the layers ($archivos files read)"
    exit 1
fi
echo "$archivos files read; every include keeps to its layer"
