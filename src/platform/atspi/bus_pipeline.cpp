/*
 * Sends D-Bus method calls in batches, so that several answers are under way at once. Pedir builds
 * a message and queues it in porEnviar_; Completar has Enviar move calls to enVuelo_, waits for
 * the oldest and hands its answer to the callback, which may queue more. Each queue owns the
 * references it holds until the answer comes or Descartar drops them. LlamarYEsperar uses no
 * queue: it blocks for one answer.
 */
#include "platform/atspi/bus_pipeline.h"

#include <algorithm>

namespace zvl {

namespace {
// Answers awaited at once: well under the bus's limit of replies owed to
// one connection.
constexpr size_t kEnVueloMaximo = 64;

DBusMessage* Llamada(const std::string& destino, const std::string& ruta, const char* interfaz,
                     const char* metodo, const std::function<void(DBusMessageIter&)>& preparar) {
    DBusMessage* m = dbus_message_new_method_call(destino.c_str(), ruta.c_str(), interfaz, metodo);
    if (m && preparar) {
        DBusMessageIter it;
        dbus_message_iter_init_append(m, &it);
        preparar(it);
    }
    return m;
}
} // namespace

TuberiaBus::TuberiaBus(DBusConnection* bus, Momento limite) : bus_(bus), limite_(limite) {}

TuberiaBus::~TuberiaBus() {
    Descartar();
}

void TuberiaBus::Pedir(const std::string& destino, const std::string& ruta, const char* interfaz,
                       const char* metodo, const std::function<void(DBusMessageIter&)>& preparar,
                       AlLlegar alLlegar) {
    DBusMessage* m = Llamada(destino, ruta, interfaz, metodo, preparar);
    if (!m) {
        // When the message cannot be built, the callback runs here, before Pedir returns.
        alLlegar(nullptr);
        return;
    }
    porEnviar_.push_back({m, nullptr, std::move(alLlegar)});
}

void TuberiaBus::Enviar() {
    const auto restan = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite_ - std::chrono::steady_clock::now());
    // The floor of 1 ms keeps the timeout positive: libdbus reads -1 as its default timeout, far
    // longer than the limit. With 200 ms left, each call of this batch gets 200 ms.
    const int esperaMs = std::max<int>(1, static_cast<int>(restan.count()));
    bool enviado = false;
    while (enVuelo_.size() < kEnVueloMaximo && !porEnviar_.empty()) {
        Pendiente p = std::move(porEnviar_.front());
        porEnviar_.pop_front();
        const bool ok = dbus_connection_send_with_reply(bus_, p.llamada, &p.enVuelo, esperaMs);
        dbus_message_unref(p.llamada);
        p.llamada = nullptr;
        // On a closed connection libdbus reports success but leaves the pending call null, so both
        // are tested.
        if (!ok || !p.enVuelo) {
            p.alLlegar(nullptr);
            continue;
        }
        enVuelo_.push_back(std::move(p));
        enviado = true;
    }
    if (enviado)
        dbus_connection_flush(bus_);
}

bool TuberiaBus::Completar() {
    while (!porEnviar_.empty() || !enVuelo_.empty()) {
        if (std::chrono::steady_clock::now() >= limite_) {
            Descartar();
            return false;
        }
        Enviar();
        // No call got through, but the failure callbacks may have queued new ones, so the loop
        // looks again.
        if (enVuelo_.empty())
            continue;
        Pendiente p = std::move(enVuelo_.front());
        enVuelo_.pop_front();
        // Waiting in sending order loses nothing: a later call's answer that arrives meanwhile
        // stays in its own pending call, and blocking on that one then returns at once.
        dbus_pending_call_block(p.enVuelo);
        DBusMessage* r = dbus_pending_call_steal_reply(p.enVuelo);
        dbus_pending_call_unref(p.enVuelo);
        const bool error = !r || dbus_message_get_type(r) == DBUS_MESSAGE_TYPE_ERROR;
        // The callback only borrows the answer; it is released right after, so a callback that
        // keeps it must take its own reference.
        p.alLlegar(error ? nullptr : r);
        if (r)
            dbus_message_unref(r);
    }
    return true;
}

// Drops both queues without running their callbacks.
void TuberiaBus::Descartar() {
    for (Pendiente& p : enVuelo_) {
        dbus_pending_call_cancel(p.enVuelo);
        dbus_pending_call_unref(p.enVuelo);
    }
    enVuelo_.clear();
    for (Pendiente& p : porEnviar_)
        dbus_message_unref(p.llamada);
    porEnviar_.clear();
}

DBusMessage* LlamarYEsperar(DBusConnection* bus, const std::string& destino,
                            const std::string& ruta, const char* interfaz, const char* metodo,
                            const std::function<void(DBusMessageIter&)>& preparar, int esperaMs) {
    DBusMessage* m = Llamada(destino, ruta, interfaz, metodo, preparar);
    if (!m)
        return nullptr;
    // An error reply also comes back as null here. The caller owns the returned message and must
    // unref it.
    DBusMessage* r = dbus_connection_send_with_reply_and_block(bus, m, esperaMs, nullptr);
    dbus_message_unref(m);
    return r;
}

} // namespace zvl
