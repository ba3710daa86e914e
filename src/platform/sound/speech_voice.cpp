#include "platform/sound/speech_voice.h"

#include "platform/module_loader.h"
#include "platform/sound_module.h"

#include <QLocale>
#include <QMetaObject>
#include <QTextToSpeech>
#include <QThread>

#include <atomic>
#include <climits>
#include <utility>

namespace zvl {

// The speech engine is made, used and destroyed in its own thread (starting
// it may wait for the speech service); the program only posts to it.
class VozSistema::Voz {
  public:
    Voz() {
        contexto_ = new QObject; // deleted with its thread, below
        contexto_->moveToThread(&hilo_);
        QObject::connect(&hilo_, &QThread::finished, contexto_, &QObject::deleteLater);
        hilo_.start();
        EnElHilo([this] {
            motor_ = new QTextToSpeech(contexto_);
            error_ = motor_->state() == QTextToSpeech::Error;
            QObject::connect(
                motor_, &QTextToSpeech::stateChanged, contexto_,
                [this](QTextToSpeech::State s) { error_ = s == QTextToSpeech::Error; });
        });
    }
    ~Voz() { Detener(ULONG_MAX); }
    // Ends the thread; false when it is still inside the speech service
    // after `ms` milliseconds.
    bool Detener(unsigned long ms) {
        hilo_.quit();
        return hilo_.wait(ms);
    }
    bool Disponible() const { return !error_; }
    void Decir(const QString& texto, const QString& idioma) {
        EnElHilo([this, texto, locale = QLocale(idioma)] {
            if (motor_->locale().language() != locale.language())
                motor_->setLocale(locale);
            motor_->stop();
            motor_->say(texto);
        });
    }

  private:
    template <class F> void EnElHilo(F&& f) {
        QMetaObject::invokeMethod(contexto_, std::forward<F>(f), Qt::QueuedConnection);
    }

    QThread hilo_;
    QObject* contexto_ = nullptr;
    QTextToSpeech* motor_ = nullptr; // used in the thread only
    std::atomic<bool> error_{false};
};

VozSistema::VozSistema() = default;
VozSistema::~VozSistema() {
    // A speech service that does not answer must not hold up the end of the
    // program: the voice is then left to the end of the process, still
    // running, instead of being waited for.
    if (voz_ && !voz_->Detener(2000))
        (void)voz_.release();
}

VozSistema::Voz& VozSistema::LaVoz() const {
    if (!voz_)
        voz_ = std::make_unique<Voz>();
    return *voz_;
}

bool VozSistema::VozDisponible() const {
    return LaVoz().Disponible();
}

void VozSistema::Decir(const QString& texto, const QString& idioma) {
    if (VozDisponible())
        LaVoz().Decir(texto, idioma);
}

namespace {
const ModuloSonido kVoz{
    []() -> std::unique_ptr<Sonidos> { return std::make_unique<VozSistema>(); }};
} // namespace

} // namespace zvl

ZVL_MODULO(zvl::kVoz)
