/*
 * Sends a place at once and leaves a single-shot timer to send it again, with puesto_ holding the
 * place still owed.
 */
#include "platform/wayland/place_repeat.h"

#include <QTimer>

#include <utility>

namespace zvl {

RepeticionLugar::RepeticionLugar(std::function<bool(QPoint)> enviar) : enviar_(std::move(enviar)) {}

RepeticionLugar::~RepeticionLugar() = default;

bool RepeticionLugar::Poner(QPoint lugar) {
    if (!temporizador_) {
        temporizador_ = std::make_unique<QTimer>();
        temporizador_->setSingleShot(true);
        temporizador_->setInterval(kEspera);
        QObject::connect(temporizador_.get(), &QTimer::timeout, [this] { Repetir(); });
    }
    puesto_ = lugar;
    // Starting a running timer restarts it: two places 50 ms apart give one repeat, of the second.
    temporizador_->start();
    return enviar_(lugar);
}

bool RepeticionLugar::Repetir() {
    if (!puesto_)
        return true;
    const QPoint lugar = *puesto_;
    puesto_.reset();
    return enviar_(lugar);
}

} // namespace zvl
