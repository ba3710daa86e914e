#include "platform/sound/desktop_sounds.h"

#include <QFile>
#include <QLocale>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QTextToSpeech>
#include <QThread>

#include <atomic>
#include <climits>
#include <utility>

#include <canberra.h>

namespace zvl {

// The libcanberra context and the click's file: the library plays files, and
// the click lives in the program's resources.
struct SonidosEscritorio::Canberra {
    ca_context* contexto = nullptr;
    QTemporaryDir carpeta;
    QByteArray archivo;
    ~Canberra() {
        if (contexto)
            ca_context_destroy(contexto);
    }
};

// The speech engine is made, used and destroyed in its own thread (starting
// it may wait for the speech service); the program only posts to it.
class SonidosEscritorio::Voz {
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

SonidosEscritorio::SonidosEscritorio() = default;
SonidosEscritorio::~SonidosEscritorio() {
    // A speech service that does not answer must not hold up the end of the
    // program: the voice is then left to the end of the process, still
    // running, instead of being waited for.
    if (voz_ && !voz_->Detener(2000))
        (void)voz_.release();
}

bool SonidosEscritorio::PrepararTic() const {
    if (ticProbado_)
        return tic_ != nullptr;
    ticProbado_ = true;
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
    tic_ = std::move(c);
    return true;
}

SonidosEscritorio::Voz& SonidosEscritorio::LaVoz() const {
    if (!voz_)
        voz_ = std::make_unique<Voz>();
    return *voz_;
}

bool SonidosEscritorio::TicDisponible() const {
    return PrepararTic();
}

bool SonidosEscritorio::VozDisponible() const {
    return LaVoz().Disponible();
}

void SonidosEscritorio::Tic() {
    if (!PrepararTic())
        return;
    // Kept in the server's cache after the first time.
    ca_context_play(tic_->contexto, 0, CA_PROP_MEDIA_FILENAME, tic_->archivo.constData(),
                    CA_PROP_EVENT_ID, "zvl-tic", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                    nullptr);
}

void SonidosEscritorio::Decir(const QString& texto, const QString& idioma) {
    if (VozDisponible())
        LaVoz().Decir(texto, idioma);
}

} // namespace zvl
