#pragma once

#include "platform/window_placer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace zvl {

// sway's IPC (the i3 protocol on the socket named by SWAYSOCK). sway centres
// every floating X window and answers its requests to move by centring it
// again; only a command on this socket puts it elsewhere.
class ColocadorSway final : public ColocadorVentanas {
  public:
    // Without a sway socket in the environment, none.
    static std::unique_ptr<ColocadorSway> Abrir();

    // The window loses sway's title bar (the program's windows have none of
    // their own) and goes to `lugar`.
    bool Colocar(unsigned long ventanaX, QPoint lugar) override;

  private:
    explicit ColocadorSway(QString socket) : socket_(std::move(socket)) {}
    QString socket_;
};

// The protocol's framing, apart for tests: the "i3-ipc" magic, the
// payload's length and the message type (both 32-bit, in the machine's byte
// order), then the payload.
inline constexpr std::uint32_t kOrdenSway = 0; // RUN_COMMAND
QByteArray MensajeSway(std::uint32_t tipo, const QByteArray& carga);
// The payload of one whole reply of type `tipo` at the start of `datos`;
// false while `datos` holds less, or something else.
bool CargaDeRespuestaSway(const QByteArray& datos, std::uint32_t tipo, QByteArray& carga);
// Whether every command of a RUN_COMMAND reply succeeded.
bool OrdenesSwayBien(const QByteArray& carga);
// The command that places X window `ventanaX` at `lugar`.
QByteArray OrdenColocar(unsigned long ventanaX, QPoint lugar);

} // namespace zvl
