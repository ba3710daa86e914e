#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <string>
#include <vector>

class QSocketNotifier;

namespace zvl {

// One program per profile folder. The first program to start on a folder
// holds a lock on it for as long as it runs (the kernel lets go of it however
// the program ends) and listens on a local socket; a later start on the same
// folder finds the lock taken and asks the first, through the socket, to
// come forward. Programs on different folders do not meet.
//
// The lock is the file .zvl.lock in the folder; where that file cannot be
// had (a read-only folder or medium), a file in the user's runtime folder
// named after the folder's real path. The socket lives in a private folder
// of the user's runtime folder ($XDG_RUNTIME_DIR, else the temporary
// folder).
class InstanciaUnica final : public QObject {
    Q_OBJECT
  public:
    // The message a later start sends; anything else is dropped.
    static constexpr char kMensaje[] = "zvl: al frente\n";

    // Tries to take `carpeta`. Never blocks.
    explicit InstanciaUnica(const QString& carpeta);
    ~InstanciaUnica() override;

    // True when this program is the one on the folder: it holds the lock, or
    // no lock could be had at all (see Problema), in which case it runs as
    // if it were alone.
    bool Primera() const { return primera_; }
    // Why the folder could not be locked or the first could not be made
    // reachable; empty when all went well.
    QString Problema() const { return problema_; }

    // A later start: asks the first program to come forward, trying to reach
    // it until `espera` has passed (it may have taken the lock but not be
    // listening yet). True once the first has taken the message, or at
    // least received it when it does not answer in time. Blocks the calling
    // thread; uses nothing of this object's but the socket's name.
    bool PedirAlFrente(std::chrono::milliseconds espera) const;

    // Where the lock and the socket are.
    QString RutaCerrojo() const;
    QString RutaSocket() const;

  signals:
    // A later start on the same folder asked this program to come forward.
    void alFrente();

  private:
    struct Cliente {
        int fd;
        std::string recibido;
        QSocketNotifier* notificador;
    };

    bool TomarCerrojo(const std::string& carpeta, const std::string& privada,
                      const std::string& clave);
    void Escuchar();
    void Aceptar();
    void Leer(int fd);
    void Soltar(std::size_t indice);

    bool primera_ = true;
    QString problema_;
    int cerrojo_ = -1;
    int escucha_ = -1;
    std::string rutaCerrojo_;
    std::string rutaSocket_;
    QSocketNotifier* notificadorEscucha_ = nullptr;
    std::vector<Cliente> clientes_;
};

} // namespace zvl
