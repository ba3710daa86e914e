/*
 * Plays a click through libcanberra and offers the class that does it through a module table.
 * Preparar does the setup once, on first need: it copies the click out of the resources into a
 * temporary folder and opens a context. TicDisponible and Tic both go through it, so either may
 * come first.
 */
#include "platform/sound/click_sound.h"

#include "platform/module_loader.h"
#include "platform/sound_module.h"

#include <QFile>
#include <QTemporaryDir>

#include <canberra.h>

namespace zvl {

// The libcanberra context and the click's file: the library plays files, and
// the click lives in the module's resources.
struct TicEscritorio::Canberra {
    ca_context* contexto = nullptr;
    QTemporaryDir carpeta;
    QByteArray archivo;
    // The body runs before the members are destroyed, so the context goes while the file still
    // exists.
    ~Canberra() {
        if (contexto)
            ca_context_destroy(contexto);
    }
};

TicEscritorio::TicEscritorio() = default;
TicEscritorio::~TicEscritorio() = default;

bool TicEscritorio::Preparar() const {
    if (probado_)
        return tic_ != nullptr;
    // Set before the attempt, so a failure is final for this object: later calls return false
    // without trying again.
    probado_ = true;
    auto c = std::make_unique<Canberra>();
    const QString ruta = c->carpeta.filePath(QStringLiteral("tic.wav"));
    if (!c->carpeta.isValid() || !QFile::copy(QStringLiteral(":/sonidos/tic.wav"), ruta))
        return false;
    c->archivo = QFile::encodeName(ruta);
    if (ca_context_create(&c->contexto) != CA_SUCCESS)
        return false;
    ca_context_change_props(c->contexto, CA_PROP_APPLICATION_NAME, "ZVL", CA_PROP_APPLICATION_ID,
                            "zvl", nullptr);
    if (ca_context_open(c->contexto) != CA_SUCCESS)
        return false;
    // Stored only once the context is open; on the earlier returns `c` releases what it had got so
    // far.
    tic_ = std::move(c);
    return true;
}

bool TicEscritorio::TicDisponible() const {
    return Preparar();
}

void TicEscritorio::Tic() {
    if (!Preparar())
        return;
    // Kept in the server's cache after the first time.
    ca_context_play(tic_->contexto, 0, CA_PROP_MEDIA_FILENAME, tic_->archivo.constData(),
                    CA_PROP_EVENT_ID, "zvl-tic", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                    nullptr);
}

namespace {
const ModuloSonido kTic{
    []() -> std::unique_ptr<Sonidos> { return std::make_unique<TicEscritorio>(); }};
} // namespace

} // namespace zvl

ZVL_MODULO(zvl::kTic)
