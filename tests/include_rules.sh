#!/usr/bin/env bash
# Which part of src/ may include which. Each folder holds one concern and
# looks only down the layers:
#   platform   what talks to the operating system: its interfaces (the core,
#              the files directly in platform/), and one folder per backend
#              (x11, wayland, uinput, evdev, qt, sound, atspi)
#   settings   a profile's settings and the shared state holding them
#   switches   the switch-source interface, the filter, the profile's and
#              the serial source, the decoders of events and devices
#   engine     scan, pointer actions, switch poll
#   profiles   the profile files
#   shell, ui  the tray and the windows
#   app        the composition root: the backends and the wiring
# and only app names a backend, so that which backends a build has is
# decided in one place (the switch sources, the sound, the serial line and
# the window manager's hints included). The accessibility bus's libraries
# (libatspi, GLib's D-Bus, libdbus) are included by platform/atspi alone: the
# rest sees the controls through platform/controls.h.
#
# A quoted include is checked by the file it reaches, whatever its spelling:
# beside the including file when it is there (`.` and `..` followed), else
# from src/, the build's include path; one found nowhere (a header not made
# yet, or gone) counts as written from src/, or from the including file's
# folder when spelled with `./` or `../`. An include in angle brackets is a
# system or library header and is checked as written.
#
# Prints every include that breaks a rule, with its file and line, and fails.
#   include_rules.sh SRC_DIR
set -u

src=${1:?usage: include_rules.sh SRC_DIR}
src=${src%/}

# The files, relative to SRC_DIR, that pick the backends of a build.
backend_users=(
  app
)

# The backend folders under platform/, each named only by its own files and
# by app; a folder under platform/ missing here fails the check, so that a new
# backend is added to this list and to docs/architecture.md with its rules.
backend_folders=(x11 wayland uinput evdev qt sound atspi)

# The backends that implement the switch-source interface, the one thing
# above the platform a backend may include.
switch_backends=(x11 evdev)

# What a place may not include (an extended regex on the included file,
# relative to SRC_DIR), and why. A place is a folder of src/, "platform" for
# the platform's core, or "platform/<backend>" for a backend's folder.
lugares=()
prohibidos=()
motivos=()
regla() { # place regex why
    lugares+=("$1")
    prohibidos+=("$2")
    motivos+=("$3")
}
regla engine '^(ui|shell|app)/' "the engine sees no window and no tray"
regla platform '^(settings|switches|engine|profiles|ui|shell|app)/' \
    "the platform's core sits under every other layer"
for b in "${backend_folders[@]}"; do
    regla "platform/$b" '^(settings|engine|profiles|ui|shell|app)/' \
        "a backend implements the platform's interfaces and sits under every other layer"
    [[ " ${switch_backends[*]} " == *" $b "* ]] ||
        regla "platform/$b" '^switches/' \
            "only the switch sources' backends (${switch_backends[*]}) include switches/"
done
regla profiles '^(engine|ui|shell|app)/' "the profile files use the settings and switch types, not the engine"
regla switches '^(engine|profiles|ui|shell|app)/' "the switch sources sit under the engine"
regla settings '^(engine|switches|profiles|ui|shell|app)/' "the settings are plain types every layer uses"
regla ui '^app/' "the windows are given what they need; only the program's start wires them"
regla shell '^app/' "the windows are given what they need; only the program's start wires them"

fallos=0
archivos=0

falla() { # file line include why
    echo "$1:$2: #include $3: $4"
    fallos=$((fallos + 1))
}

usa_backends() { # file relative to src
    local u
    for u in "${backend_users[@]}"; do
        [[ $1 == "$u" || $1 == "$u"/* ]] && return 0
    done
    return 1
}

# Sets `lugar` to the place of a file relative to src/: its folder, or the
# backend's folder under platform/.
lugar_de() { # file relative to src
    case $1 in
    platform/*/*)
        local resto=${1#platform/}
        lugar="platform/${resto%%/*}"
        ;;
    */*) lugar=${1%%/*} ;;
    *) lugar=$1 ;;
    esac
}

# Sets `normal` to `1` with its `.` and `..` followed; a path that leaves
# src/ keeps its leading `..`.
normalizar() { # path
    local resto=$1/ parte
    local -a salida=()
    while [[ -n $resto ]]; do
        parte=${resto%%/*}
        resto=${resto#*/}
        case $parte in
        '' | .) ;;
        ..)
            if ((${#salida[@]} > 0)) && [[ ${salida[-1]} != .. ]]; then
                unset 'salida[-1]'
            else
                salida+=(..)
            fi
            ;;
        *) salida+=("$parte") ;;
        esac
    done
    local IFS=/
    normal="${salida[*]}"
}

# Sets `resuelta` to the file a quoted include of `2` in `1` reaches,
# relative to src/.
resolver() { # including file relative to src, include as written
    local carpeta=
    [[ $1 == */* ]] && carpeta=${1%/*}/
    normalizar "$carpeta$2"
    local junto=$normal
    if [[ $junto != ../* && -f $src/$junto ]]; then
        resuelta=$junto
    elif [[ $2 == ./* || $2 == ../* ]]; then
        resuelta=$junto
    else
        normalizar "$2"
        resuelta=$normal
    fi
}

revisar() { # file relative to src, line, the line's text
    local rel=$1 linea=$2 texto=$3 lugar inc visto dicho backend i
    [[ $texto =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\<\"])([^\>\"]+) ]] || return
    inc=${BASH_REMATCH[2]}
    if [[ ${BASH_REMATCH[1]} == '"' ]]; then
        resolver "$rel" "$inc"
        visto=$resuelta
        dicho="\"$inc\""
        [[ $visto != "$inc" ]] && dicho+=" (src/$visto)"
        if [[ $inc == /* || $visto == ../* || $visto == .. ]]; then
            falla "src/$rel" "$linea" "$dicho" \
                "a file outside src/ is a library's, included <...> or through the include path"
            return
        fi
    else
        visto=$inc
        dicho="<$inc>"
    fi
    lugar_de "$rel"
    for i in "${!lugares[@]}"; do
        [[ $lugar == "${lugares[i]}" && $visto =~ ${prohibidos[i]} ]] &&
            falla "src/$rel" "$linea" "$dicho" "${motivos[i]}"
    done
    # The accessibility bus's C libraries stay in their backend.
    [[ $visto =~ ^(atspi|gio|glib|dbus)/ && $rel != platform/atspi/* ]] &&
        falla "src/$rel" "$linea" "$dicho" \
            "only platform/atspi talks to the accessibility bus; others use platform/controls.h"
    # A backend is a folder under platform/; its own files name it freely.
    [[ $visto =~ ^platform/([^/]+)/ ]] || return
    backend=${BASH_REMATCH[1]}
    [[ $rel == platform/"$backend"/* ]] && return
    usa_backends "$rel" && return
    falla "src/$rel" "$linea" "$dicho" \
        "only ${backend_users[*]} names a backend; other code sees the platform's interfaces"
}

fuentes=()
while IFS= read -r -d '' f; do
    fuentes+=("$f")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print0)
archivos=${#fuentes[@]}

# One grep for the include lines of every file, "SRC_DIR/file:line:text".
if ((archivos > 0)); then
    while IFS= read -r hallado; do
        hallado=${hallado#"$src"/}
        rel=${hallado%%:*}
        hallado=${hallado#*:}
        revisar "$rel" "${hallado%%:*}" "${hallado#*:}"
    done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include' -- "${fuentes[@]}")
fi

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
