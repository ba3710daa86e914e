// The switch settings of a profile as zvl.ini gives them: each input line
// "key=value" is put into the profile's group as text, as QSettings hands
// values over. Whatever the values, the settings read are usable ones, and
// written back and read again they are the same, with nothing to complain of.
#include "fuzz_common.h"
#include "profiles/extra_settings.h"
#include "profiles/switch_settings_ini.h"
#include "settings/switch_settings.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace zvl;

namespace {
AjustesFuente SinProblema(AjustesFuente ajustes) {
    ajustes.problema.clear();
    return ajustes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const QString perfil = QStringLiteral("General");
    AjustesExtra extra;
    for (const QString& linea : texto.split(u'\n')) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual > 0)
            extra.PonerValor(perfil, linea.left(igual), linea.mid(igual + 1));
    }
    const AjustesFuente leidos = LeerAjustesFuente(extra, perfil);
    EXIGIR(leidos.filtros.aceptacion >= 0 && leidos.filtros.aceptacion <= kFiltroMaximo);
    EXIGIR(leidos.filtros.repeticion >= 0 && leidos.filtros.repeticion <= kFiltroMaximo);

    AjustesExtra escritos;
    GuardarAjustesFuente(escritos, perfil, leidos);
    const AjustesFuente releidos = LeerAjustesFuente(escritos, perfil);
    EXIGIR(releidos.problema.isEmpty());
    EXIGIR(releidos == SinProblema(leidos));
    return 0;
}
