#pragma once

#include <dbus/dbus.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace zvl {

// Calls on the accessibility bus sent ahead of their answers: a walk of an
// application's tree waits for one round trip per level of the tree, not
// one per question. Bounded by a moment after which it gives up.
class TuberiaBus {
  public:
    // Called with the answer, or with null for an error or no answer.
    using AlLlegar = std::function<void(DBusMessage* respuesta)>;
    using Momento = std::chrono::steady_clock::time_point;

    TuberiaBus(DBusConnection* bus, Momento limite);
    ~TuberiaBus();
    TuberiaBus(const TuberiaBus&) = delete;
    TuberiaBus& operator=(const TuberiaBus&) = delete;

    // Queues a call of `metodo` on the object `ruta` of `destino`; `preparar`
    // appends the arguments. The answer goes to `alLlegar`, which may queue
    // more.
    void Pedir(const std::string& destino, const std::string& ruta, const char* interfaz,
               const char* metodo, const std::function<void(DBusMessageIter&)>& preparar,
               AlLlegar alLlegar);
    // Sends and receives until nothing is left; false when the limit came
    // first (what was still under way is dropped).
    bool Completar();

  private:
    struct Pendiente {
        DBusMessage* llamada = nullptr;
        DBusPendingCall* enVuelo = nullptr;
        AlLlegar alLlegar;
    };
    void Enviar();
    void Descartar();

    DBusConnection* bus_;
    Momento limite_;
    std::deque<Pendiente> porEnviar_;
    std::deque<Pendiente> enVuelo_;
};

// One call, waited for: for an action chosen by the person, not for a walk.
DBusMessage* LlamarYEsperar(DBusConnection* bus, const std::string& destino,
                            const std::string& ruta, const char* interfaz, const char* metodo,
                            const std::function<void(DBusMessageIter&)>& preparar, int esperaMs);

} // namespace zvl
