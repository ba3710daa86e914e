#!/usr/bin/env bash
# Deliberate bugs, one at a time, in a copy of the tree: each must make at
# least one of the unit tests named with it fail. Not part of CI; run by
# hand after changing the tests or the code below:
#
#   tests/mutation/run_mutations.sh [work folder]
#
# The work folder (default: a fresh temporary one) receives a copy of this
# tree and its own build; an existing one is reused, so a second run only
# rebuilds what the mutations touch. The working tree is never changed.
# Prints one line per mutation (killed by which test, or survived) and
# exits 1 when any survived, could not be applied or did not build.
# ZVL_MUTATION=text runs only the mutations whose name contains it.
set -u

fuente=$(cd "$(dirname "$0")/../.." && pwd)
trabajo=${1:-$(mktemp -d /tmp/zvl-mutation.XXXXXX)}
build=$trabajo/build
registro=$trabajo/mutations.log
mkdir -p "$trabajo" || exit 2
if [ "$(cd "$trabajo" && pwd -P)" = "$(cd "$fuente" && pwd -P)" ]; then
    echo "the work folder must not be the tree itself" >&2
    exit 2
fi

# Copies the tree; a file whose content is already there keeps its time
# stamp, so a build in a reused folder stays incremental and right.
(cd "$fuente" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f -print) |
    while IFS= read -r f; do
        mkdir -p "$trabajo/${f%/*}"
        cmp -s "$fuente/$f" "$trabajo/$f" || cp "$fuente/$f" "$trabajo/$f" || exit 2
    done || exit 2
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$trabajo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$registro" 2>&1 ||
        { echo "configure failed: see $registro"; exit 2; }
fi
: >"$registro"

# Runs the named tests (space separated); prints the ones that fail, each
# with the test functions that failed.
fallan() {
    local t salida funciones
    for t in $1; do
        if ! salida=$(ctest --test-dir "$build" -R "^$t\$" --output-on-failure 2>&1); then
            funciones=$(grep -o 'FAIL!  : [A-Za-z0-9_]*::[A-Za-z0-9_]*' <<<"$salida" | sed 's/.*:://' |
                sort -u | paste -sd, -)
            printf '%s(%s) ' "$t" "$funciones"
        fi
        printf '%s\n' "$salida" >>"$registro"
    done
}

# Every test the mutations name must pass on the unchanged copy.
todas="tst_switch_poll tst_pointer_actions tst_wayland_button_guard tst_profile_files
       tst_atomic_write tst_profiles tst_crosshair_sweep tst_switch_filter tst_single_instance
       tst_item_scan tst_item_scanning tst_control_rules tst_options_window tst_reaction_learning
       tst_module_loader tst_place_repeat tst_panel_placement tst_main_window tst_settings_table"
# shellcheck disable=SC2086 # the list splits into targets
ninja -C "$build" -j2 $todas >>"$registro" 2>&1 || { echo "baseline build failed: see $registro"; exit 2; }
base=$(fallan "$todas")
if [ -n "$base" ]; then
    echo "baseline: failing without any mutation: $base (see $registro)"
    exit 2
fi

sobreviven=0
# mutacion NAME FILE "TESTS" SED-SCRIPT
# The sed script runs with -z: the whole file is one line, so a pattern
# may span lines (\n).
mutacion() {
    local nombre=$1 archivo=$trabajo/$2 pruebas=$3 guion=$4
    # ZVL_MUTATION=text runs only the mutations whose name holds it.
    [[ "$nombre" == *"${ZVL_MUTATION:-}"* ]] || return 0
    local copia=$trabajo/.original
    cp -p "$archivo" "$copia"
    sed -z -i -e "$guion" "$archivo"
    # shellcheck disable=SC2086 # the list splits into targets
    if cmp -s "$archivo" "$copia"; then
        printf '%-58s NOT APPLIED\n' "$nombre"
        sobreviven=$((sobreviven + 1))
    elif ! ninja -C "$build" -j2 $pruebas >>"$registro" 2>&1; then
        printf '%-58s DOES NOT BUILD\n' "$nombre"
        sobreviven=$((sobreviven + 1))
    else
        local muertas
        muertas=$(fallan "$pruebas")
        if [ -n "$muertas" ]; then
            printf '%-58s killed by %s\n' "$nombre" "$muertas"
        else
            printf '%-58s SURVIVED (%s)\n' "$nombre" "$pruebas"
            sobreviven=$((sobreviven + 1))
        fi
    fi
    cp "$copia" "$archivo" # a fresh time stamp: the next build sees it
    rm -f "$copia"
}

# The poll.
mutacion "poll period 60 ms" src/engine/engine_timers.cpp tst_switch_poll \
    's/Preparar(tmrSwitch, 50)/Preparar(tmrSwitch, 60)/'
mutacion "poll period 100 ms" src/engine/engine_timers.cpp tst_switch_poll \
    's/Preparar(tmrSwitch, 50)/Preparar(tmrSwitch, 100)/'
mutacion "failed second read ignored" src/engine/switch_poll.cpp tst_switch_poll \
    's/\(\n *\)if (!avisado \&\& !fuente_.Leer(numeroSwitch, cerrado))\n *return;\(\n *if (!cerrado)\)/\1if (!avisado)\1    fuente_.Leer(numeroSwitch, cerrado);\2/'
mutacion "a notice's state read again" src/engine/switch_poll.cpp tst_switch_poll \
    's/bool cerrado = avisado.value_or(false);\n\( *\)if (!avisado \&\& /bool cerrado = avisado.value_or(false);\n\1if (/'

# The latches of the click-type actions, set after their yields.
mutacion "click-type: latch after the yields" src/engine/pointer_actions.cpp tst_pointer_actions \
    's/e.AccionHecha = Verdadero;\n\( *\)AccionMouse(SoltarIzquierdo);\n *AccionMouse(codigo);/AccionMouse(SoltarIzquierdo);\n\1AccionMouse(codigo);\n\1e.AccionHecha = Verdadero;/'
mutacion "drag press/release: latch after the yields" src/engine/pointer_actions.cpp tst_pointer_actions \
    's/e.AccionHecha = Verdadero;\n\( *\)if (e.Arrastrando != 0) {/if (e.Arrastrando != 0) {/;s/AccionMouse(PresionarIzquierdo);\n\( *\)}/AccionMouse(PresionarIzquierdo);\n\1}\n\1e.AccionHecha = Verdadero;/'
mutacion "click-type repeats while held" src/engine/pointer_actions.cpp tst_pointer_actions \
    's/if (e.AccionHecha != 0)\n *return;\n\( *\)e.AccionHecha = Verdadero;\n *AccionMouse(SoltarIzquierdo);/e.AccionHecha = Verdadero;\n\1AccionMouse(SoltarIzquierdo);/'

# The watchdog.
mutacion "watchdog told of a press after sending it" src/platform/button_watchdog.h \
    tst_wayland_button_guard \
    's/if (guardian \&\& abajo)\n *guardian->Informar(izquierdo, true);\n *const bool enviado = enviar();/const bool enviado = enviar();\n    if (guardian \&\& abajo)\n        guardian->Informar(izquierdo, true);/'
mutacion "watchdog told of a release before sending it" src/platform/button_watchdog.h \
    tst_wayland_button_guard \
    's/const bool enviado = enviar();\n *if (guardian \&\& !abajo)\n *guardian->Informar(izquierdo, false);/if (guardian \&\& !abajo)\n        guardian->Informar(izquierdo, false);\n    const bool enviado = enviar();/'
mutacion "watchdog killable by SIGTERM" src/platform/button_watchdog.cpp tst_wayland_button_guard \
    's/ *std::signal(SIGTERM, SIG_IGN);\n//'

# The profile write.
mutacion "no fsync of the file" src/platform/atomic_file.cpp "tst_atomic_write tst_profile_files" \
    's/if (::fsync(archivo.fd()) != 0)/if (false)/'
mutacion "no fsync of the folder" src/platform/atomic_file.cpp "tst_atomic_write tst_profile_files" \
    's/::fsync(dir.fd());/(void)dir.fd();/'
mutacion "truncate and write in place" src/platform/atomic_file.cpp "tst_profile_files tst_atomic_write" \
    's/Descriptor archivo(::mkostemp(temporal.data(), O_CLOEXEC));/temporal = destino;\n    Descriptor archivo(::open(destino.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));/'
mutacion "rename replaced by a write in place" src/platform/atomic_file.cpp \
    "tst_profile_files tst_atomic_write" \
    's/if (::rename(temporal.constData(), destino.constData()) != 0)\n *error = errno;/{\n            Descriptor enSitio(::open(destino.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));\n            error = enSitio.fd() < 0 ? errno : EscribirTodo(enSitio.fd(), datos);\n            ::unlink(temporal.constData());\n        }/'
mutacion "temporary file left behind on failure" src/platform/atomic_file.cpp tst_profile_files \
    's/::unlink(temporal.constData());/(void)temporal;/'

# The code page.
mutacion "CP1252: 0x91 and 0x92 swapped" src/profiles/cp1252.cpp tst_profiles \
    's/0x2018, 0x2019/0x2019, 0x2018/'
mutacion "CP1252: wrong trade mark sign" src/profiles/cp1252.cpp tst_profiles \
    's/0x2122/0x2121/'

# The crosshair sweep.
mutacion "crosshair line rounded, not truncated" src/engine/crosshair_sweep.cpp tst_crosshair_sweep \
    's/static_cast<int>(std::fmod(desfase_ + recorrido, static_cast<double>(largo_)))/static_cast<int>(std::lround(std::fmod(desfase_ + recorrido, static_cast<double>(largo_))))/'

# The switch filters.
mutacion "ignore-repeat boundary < to <=" src/switches/switch_filter.cpp tst_switch_filter \
    's/ms - ultimaSuelta_ < tiempos_.repeticion/ms - ultimaSuelta_ <= tiempos_.repeticion/'
mutacion "acceptance boundary >= to >" src/switches/switch_filter.cpp tst_switch_filter \
    's/ms - inicio_ >= tiempos_.aceptacion/ms - inicio_ > tiempos_.aceptacion/'

# Files the program creates, its private folder, a second start.
mutacion "new file's mode: umask not inverted" src/platform/atomic_file.cpp \
    "tst_atomic_write tst_profile_files" \
    's/fchmod(fd, 0666 & ~MascaraDeModo())/fchmod(fd, 0666 \& MascaraDeModo())/'
mutacion "temporary file named by its template" src/platform/atomic_file.cpp tst_atomic_write \
    's/Descriptor archivo(::mkostemp(temporal.data(), O_CLOEXEC));/Descriptor archivo(::open(temporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));/'
mutacion "private folder of another user accepted" src/platform/single_instance.cpp \
    tst_single_instance \
    's/ ||\n *datos.st_uid != ::geteuid())/)/'
mutacion "second start returns before the first acted" src/platform/single_instance.cpp \
    tst_single_instance \
    's/if (enviado)\(\n *EsperarCierre(fd, fin);\)/if (false)\1/'

# The engine's rules, the settings' limits, the modules.
mutacion "item scan: one group taken for a group entered" src/engine/item_scan.cpp \
    "tst_item_scan tst_item_scanning" \
    's/const bool enGrupo = nivel_ == Nivel::Controles && grupos_.size() > 1;/const bool enGrupo = nivel_ == Nivel::Controles;/'
mutacion "nested controls: an equal rectangle brings one back" \
    src/platform/atspi/control_rules.cpp tst_control_rules \
    's/j < controles.size() && !fuera\[i\];/j < controles.size();/'
mutacion "scan interval's lower limit 100 to 10 ms" src/settings/settings_table.cpp \
    "tst_options_window tst_settings_table" \
    's/\(\.defecto = 1000,\n *\.minimo = \)100,/\110,/'
mutacion "reset keeps the learnt reaction time" src/engine/motor.cpp tst_reaction_learning \
    's/CambiarDePerfil();\n\( *\)SoltarArrastre();/AplicarIntervalos();\n\1SoltarArrastre();/'
mutacion "another profile keeps the learnt reaction time" src/ui/main_window.cpp tst_main_window \
    's/motor_.CambiarDePerfil();/motor_.AplicarIntervalos();/'
mutacion "module entry accepts a newer program" src/platform/module_loader.h tst_module_loader \
    's/return version == ::zvl::kVersionModulos/return version >= ::zvl::kVersionModulos/'
mutacion "module entry accepts an older program" src/platform/module_loader.h tst_module_loader \
    's/return version == ::zvl::kVersionModulos/return version <= ::zvl::kVersionModulos/'
mutacion "reaction median: the lower middle of an even count" src/engine/reaction_learning.cpp \
    tst_reaction_learning \
    's/static_cast<std::ptrdiff_t>(orden.size() \/ 2)/static_cast<std::ptrdiff_t>((orden.size() - 1) \/ 2)/'
mutacion "place repeat: timer never started" src/platform/wayland/place_repeat.cpp \
    tst_place_repeat 's/\n *temporizador_->start();//'
mutacion "place repeat: no wait before the repeat" src/platform/wayland/place_repeat.cpp \
    tst_place_repeat 's/\n *temporizador_->setInterval(kEspera);//'
mutacion "panel's monitor: the last one counted taken as missing" src/ui/panel_placement.cpp \
    tst_panel_placement \
    's/numero > static_cast<int>(monitores.size())/numero >= static_cast<int>(monitores.size())/'

echo "log: $registro"
[ "$sobreviven" -eq 0 ]
