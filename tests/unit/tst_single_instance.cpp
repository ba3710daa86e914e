#include "platform/single_instance.h"

#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace zvl;
using namespace std::chrono_literals;

namespace {

const QByteArray kMensaje(InstanciaUnica::kMensaje);

// A later start's request, made from another thread while this one runs the
// first program's event loop.
std::future<bool> PedirEnOtroHilo(const InstanciaUnica& segunda) {
    return std::async(std::launch::async, [&segunda] { return segunda.PedirAlFrente(10s); });
}

// The first program answers on the event loop; wait for it there.
bool Pedir(const InstanciaUnica& segunda) {
    std::future<bool> pedido = PedirEnOtroHilo(segunda);
    while (pedido.wait_for(0ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pedido.get();
}

// A client of the first program's socket that talks however the row says.
class Cliente {
  public:
    // Never waits: a first program that does not accept must not hang the test.
    explicit Cliente(const QString& ruta)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        sockaddr_un direccion = {};
        direccion.sun_family = AF_UNIX;
        const QByteArray nombre = QFile::encodeName(ruta);
        std::memcpy(direccion.sun_path, nombre.constData(), nombre.size() + 1);
        conectado_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&direccion), sizeof(direccion)) == 0;
    }
    ~Cliente() { Cerrar(); }
    Cliente(const Cliente&) = delete;
    Cliente& operator=(const Cliente&) = delete;

    bool Conectado() const { return conectado_; }
    bool Enviar(const QByteArray& datos) {
        return ::send(fd_, datos.constData(), static_cast<std::size_t>(datos.size()),
                      MSG_NOSIGNAL) == datos.size();
    }
    void Cerrar() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // The first program closed this connection (with bytes of ours unread
    // the kernel reports a reset instead of the end).
    bool CerradoPorElOtro() const {
        char c;
        if (fd_ < 0)
            return false;
        const ssize_t n = ::recv(fd_, &c, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }

  private:
    int fd_;
    bool conectado_ = false;
};

// A child process that takes the folder, says so on a pipe, and waits to be
// told to leave (by _exit(), which runs no destructor) or to be killed.
class Sostenedor {
  public:
    explicit Sostenedor(const QString& carpeta) {
        int listo[2];
        int salir[2];
        if (::pipe(listo) != 0 || ::pipe(salir) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(listo[0]);
            ::close(salir[1]);
            InstanciaUnica instancia(carpeta);
            const char tomado = instancia.Primera() ? '1' : '0';
            (void)!::write(listo[1], &tomado, 1);
            char c;
            (void)!::read(salir[0], &c, 1);
            _exit(0);
        }
        ::close(listo[1]);
        ::close(salir[0]);
        char tomado = 0;
        tomo_ = ::read(listo[0], &tomado, 1) == 1 && tomado == '1';
        ::close(listo[0]);
        salir_ = salir[1];
    }
    ~Sostenedor() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (salir_ >= 0)
            ::close(salir_);
    }
    Sostenedor(const Sostenedor&) = delete;
    Sostenedor& operator=(const Sostenedor&) = delete;

    bool Tomo() const { return tomo_; }
    // Ends the child as the row says; true once it is gone.
    bool Terminar(bool matar) {
        if (matar)
            ::kill(pid_, SIGKILL);
        else
            (void)!::write(salir_, "x", 1);
        const bool terminado = ::waitpid(pid_, nullptr, 0) == pid_;
        pid_ = -1;
        return terminado;
    }

  private:
    pid_t pid_ = -1;
    int salir_ = -1;
    bool tomo_ = false;
};

// Sets an environment variable for one test, and puts back the old value.
class Entorno {
  public:
    Entorno(const char* nombre, const QByteArray& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre)) {
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    }
    ~Entorno() {
        if (habia_)
            qputenv(nombre_, antes_);
        else
            qunsetenv(nombre_);
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

  private:
    const char* nombre_;
    bool habia_;
    QByteArray antes_;
};

int Permisos(const QString& ruta) {
    struct stat datos = {};
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return -1;
    return static_cast<int>(datos.st_mode & 07777);
}

} // namespace

class TestInstanciaUnica : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Nothing of the machine's: the sockets and runtime locks go here.
        QVERIFY(runtime_.isValid());
        QVERIFY(QFile::setPermissions(runtime_.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }

    void segundaEnLaCarpeta_data() {
        QTest::addColumn<QString>("comoLaNombra");
        QTest::addColumn<bool>("misma");
        QTest::newRow("el mismo nombre") << "misma" << true;
        QTest::newRow("con barra final") << "barra" << true;
        QTest::newRow("por un enlace") << "enlace" << true;
        QTest::newRow("por una ruta relativa") << "relativa" << true;
        QTest::newRow("otra carpeta") << "otra" << false;
    }
    void segundaEnLaCarpeta() {
        QFETCH(QString, comoLaNombra);
        QFETCH(bool, misma);
        QTemporaryDir carpeta, otra, enlaces;
        const QString enlace = enlaces.filePath("perfiles");
        QVERIFY(QFile::link(carpeta.path(), enlace));
        const QString nombre = comoLaNombra == "misma"    ? carpeta.path()
                               : comoLaNombra == "barra"  ? carpeta.path() + "/"
                               : comoLaNombra == "enlace" ? enlace
                               : comoLaNombra == "relativa"
                                   ? QDir::current().relativeFilePath(carpeta.path())
                                   : otra.path();

        InstanciaUnica primera(carpeta.path());
        QVERIFY(primera.Primera());
        QCOMPARE(primera.Problema(), QString());
        QCOMPARE(primera.RutaCerrojo(), carpeta.path() + "/.zvl.lock");
        QCOMPARE(QFileInfo(primera.RutaSocket()).absolutePath(), runtime_.filePath("zvl"));
        QCOMPARE(Permisos(runtime_.filePath("zvl")), 0700);
        QSignalSpy alFrentePrimera(&primera, &InstanciaUnica::alFrente);

        InstanciaUnica segunda(nombre);
        QCOMPARE(segunda.Primera(), !misma);
        QSignalSpy alFrenteSegunda(&segunda, &InstanciaUnica::alFrente);
        if (misma) {
            QCOMPARE(segunda.RutaSocket(), primera.RutaSocket());
            QVERIFY(Pedir(segunda));
            QTRY_COMPARE(alFrentePrimera.count(), 1);
            return;
        }
        // Two folders, two programs side by side: each is reached on its own.
        QCOMPARE(segunda.RutaCerrojo(), otra.path() + "/.zvl.lock");
        QVERIFY(segunda.RutaSocket() != primera.RutaSocket());
        InstanciaUnica terceraEnLaOtra(otra.path());
        QVERIFY(!terceraEnLaOtra.Primera());
        QVERIFY(Pedir(terceraEnLaOtra));
        QTRY_COMPARE(alFrenteSegunda.count(), 1);
        QCOMPARE(alFrentePrimera.count(), 0);
    }

    void pedidoAntesDeEscuchar() {
        // Two starts at once: the later one may ask before the first runs its
        // event loop; the request waits in the socket until it does.
        QTemporaryDir carpeta;
        InstanciaUnica primera(carpeta.path());
        QSignalSpy alFrente(&primera, &InstanciaUnica::alFrente);
        InstanciaUnica segunda(carpeta.path());
        QVERIFY(!segunda.Primera());
        std::future<bool> pedido = PedirEnOtroHilo(segunda);
        QCOMPARE(alFrente.count(), 0);
        QTRY_COMPARE(alFrente.count(), 1);
        QVERIFY(pedido.get());
    }

    void nadieEscucha() {
        // The folder is held by a program that cannot be reached: the later
        // start gives up once its time is over.
        QTemporaryDir carpeta;
        Sostenedor sostenedor(carpeta.path());
        QVERIFY(sostenedor.Tomo());
        InstanciaUnica segunda(carpeta.path());
        QVERIFY(!segunda.Primera());
        QVERIFY(QFile::remove(segunda.RutaSocket()));
        QVERIFY(!segunda.PedirAlFrente(300ms));
    }

    void cerrojoFueraDeLaCarpeta_data() {
        QTest::addColumn<QString>("que");
        QTest::newRow("enlace en el nombre del cerrojo") << "enlace";
        QTest::newRow("FIFO en el nombre del cerrojo") << "fifo";
        QTest::newRow("carpeta en el nombre del cerrojo") << "carpeta";
        QTest::newRow("carpeta donde nadie escribe (/proc)") << "proc";
    }
    void cerrojoFueraDeLaCarpeta() {
        QFETCH(QString, que);
        QTemporaryDir temporal, ajena;
        QString carpeta = temporal.path();
        const QString cerrojo = carpeta + "/.zvl.lock";
        const QString destino = ajena.filePath("no-tocar");
        if (que == "enlace")
            QVERIFY(QFile::link(destino, cerrojo));
        else if (que == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(cerrojo).constData(), 0600), 0);
        else if (que == "carpeta")
            QVERIFY(QDir().mkdir(cerrojo));
        else
            carpeta = QStringLiteral("/proc");

        InstanciaUnica primera(carpeta);
        QVERIFY(primera.Primera());
        QCOMPARE(primera.Problema(), QString());
        QCOMPARE(QFileInfo(primera.RutaCerrojo()).absolutePath(), runtime_.filePath("zvl"));
        QVERIFY(primera.RutaCerrojo().endsWith(".lock"));
        QVERIFY(!QFileInfo::exists(destino));
        QSignalSpy alFrente(&primera, &InstanciaUnica::alFrente);

        // A later start by another name of the folder finds the same lock.
        InstanciaUnica segunda(carpeta + "/");
        QVERIFY(!segunda.Primera());
        QCOMPARE(segunda.RutaCerrojo(), primera.RutaCerrojo());
        QVERIFY(Pedir(segunda));
        QTRY_COMPARE(alFrente.count(), 1);
        // Another folder in the same trouble has a lock of its own.
        if (que != "proc") {
            QTemporaryDir otra;
            QVERIFY(QFile::link(destino, otra.path() + "/.zvl.lock"));
            InstanciaUnica tercera(otra.path());
            QVERIFY(tercera.Primera());
            QVERIFY(tercera.RutaCerrojo() != primera.RutaCerrojo());
        }
    }

    void carpetaPrivada_data() {
        QTest::addColumn<QString>("que");
        QTest::addColumn<bool>("enTemporal"); // no XDG_RUNTIME_DIR: the shared temporary folder
        QTest::newRow("en XDG_RUNTIME_DIR") << "nueva" << false;
        QTest::newRow("sin XDG_RUNTIME_DIR, en la carpeta temporal") << "nueva" << true;
        QTest::newRow("una carpeta abierta a todos se cierra") << "abierta" << false;
        QTest::newRow("un enlace no sirve") << "enlace" << false;
        QTest::newRow("un enlace en la carpeta temporal no sirve") << "enlace" << true;
        QTest::newRow("un archivo no sirve") << "archivo" << false;
        QTest::newRow("una carpeta de otro usuario no sirve") << "ajena" << false;
        QTest::newRow("una carpeta de otro usuario en la carpeta temporal no sirve")
            << "ajena" << true;
        QTest::newRow("una carpeta abierta de otro usuario no se toca") << "ajenaAbierta" << false;
    }
    void carpetaPrivada() {
        QFETCH(QString, que);
        QFETCH(bool, enTemporal);
        QTemporaryDir runtime, temporal, ajena, carpeta;
        Entorno xdg("XDG_RUNTIME_DIR",
                    enTemporal ? QByteArray() : QFile::encodeName(runtime.path()));
        Entorno tmpdir("TMPDIR", QFile::encodeName(temporal.path()));
        const QString privada = enTemporal
                                    ? temporal.filePath("zvl-" + QString::number(::geteuid()))
                                    : runtime.filePath("zvl");
        const QByteArray rutaPrivada = QFile::encodeName(privada);
        // Made by another user first (in a shared temporary folder anyone
        // can): whoever owns it could put their own socket in it, or read
        // and answer the requests.
        const bool deOtro = que.startsWith("ajena");
        const mode_t modoAjeno = que == "ajenaAbierta" ? 0777 : 0700;
        if (que == "abierta" || deOtro) {
            QVERIFY(QDir().mkdir(privada));
            QVERIFY(::chmod(rutaPrivada.constData(), deOtro ? modoAjeno : 0777) == 0);
        }
        if (deOtro)
            QVERIFY2(::chown(rutaPrivada.constData(), prueba::kNadie, prueba::kNadie) == 0,
                     "only root can give a folder to another user: run the test as root");
        if (que == "enlace") {
            QVERIFY(QFile::link(ajena.path(), privada));
        } else if (que == "archivo") {
            QFile archivo(privada);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        const bool sirve = que == "nueva" || que == "abierta";

        InstanciaUnica primera(carpeta.path());
        // The folder is held either way; only the socket needs the folder.
        QVERIFY(primera.Primera());
        QCOMPARE(primera.RutaCerrojo(), carpeta.path() + "/.zvl.lock");
        InstanciaUnica segunda(carpeta.path());
        QVERIFY(!segunda.Primera());
        if (!sirve) {
            QVERIFY(primera.Problema().contains(privada));
            QVERIFY(QDir(ajena.path()).isEmpty());
            if (deOtro) {
                // Nothing of this program's there, and the folder as it was.
                QVERIFY(QDir(privada).isEmpty());
                struct stat datos = {};
                QCOMPARE(::lstat(rutaPrivada.constData(), &datos), 0);
                QCOMPARE(datos.st_uid, prueba::kNadie);
                QCOMPARE(datos.st_mode & 07777, modoAjeno);
            }
            QVERIFY(!segunda.PedirAlFrente(200ms));
            return;
        }
        QCOMPARE(primera.Problema(), QString());
        QCOMPARE(QFileInfo(primera.RutaSocket()).absolutePath(), privada);
        QCOMPARE(Permisos(privada), 0700);
        QSignalSpy alFrente(&primera, &InstanciaUnica::alFrente);
        QVERIFY(Pedir(segunda));
        QTRY_COMPARE(alFrente.count(), 1);
    }

    void vuelveCuandoLaPrimeraAtendio() {
        // A later start ends only once the first program has acted on its
        // request: the first here takes its time over it, and the request
        // must still be waiting when it is done (a start that ended sooner
        // leaves a desktop free to hand the focus back elsewhere before the
        // first window rose).
        QTemporaryDir carpeta;
        InstanciaUnica primera(carpeta.path());
        QVERIFY(primera.Primera());
        InstanciaUnica segunda(carpeta.path());
        QVERIFY(!segunda.Primera());
        std::atomic<bool> atendido{false};
        int veces = 0;
        bool volvioAntes = false;
        // The request's answer, and whether the first had acted by then.
        std::future<std::pair<bool, bool>> pedido;
        connect(&primera, &InstanciaUnica::alFrente, &primera, [&] {
            ++veces;
            // Time enough for a request that did not wait to come back.
            volvioAntes = pedido.wait_for(1s) == std::future_status::ready;
            atendido = true;
        });
        pedido = std::async(std::launch::async, [&] {
            const bool llego = segunda.PedirAlFrente(10s);
            return std::make_pair(llego, atendido.load());
        });
        while (pedido.wait_for(0ms) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto [llego, yaAtendido] = pedido.get();
        QVERIFY2(yaAtendido, "the later start ended before the first had acted on it");
        QVERIFY2(!volvioAntes, "the later start ended while the first was acting on it");
        QVERIFY(llego);
        QCOMPARE(veces, 1);
    }

    void liberadoAlMorir_data() {
        QTest::addColumn<bool>("matar");
        QTest::newRow("_exit()") << false;
        QTest::newRow("SIGKILL") << true;
    }
    void liberadoAlMorir() {
        QFETCH(bool, matar);
        QTemporaryDir carpeta;
        Sostenedor sostenedor(carpeta.path());
        QVERIFY(sostenedor.Tomo());
        QString socket;
        {
            InstanciaUnica mientras(carpeta.path());
            QVERIFY(!mientras.Primera());
            socket = mientras.RutaSocket();
        }
        QVERIFY(QFileInfo::exists(socket));
        QVERIFY(sostenedor.Terminar(matar));
        // The holder ran no destructor: its socket is left behind, with
        // nobody listening on it.
        QVERIFY(QFileInfo::exists(socket));
        QVERIFY(!Cliente(socket).Conectado());

        InstanciaUnica siguiente(carpeta.path());
        QVERIFY(siguiente.Primera());
        QCOMPARE(siguiente.Problema(), QString());
        QSignalSpy alFrente(&siguiente, &InstanciaUnica::alFrente);
        InstanciaUnica otraMas(carpeta.path());
        QVERIFY(!otraMas.Primera());
        QVERIFY(Pedir(otraMas));
        QTRY_COMPARE(alFrente.count(), 1);
    }

    void alTerminarQuitaElSocket() {
        QTemporaryDir carpeta;
        QString socket;
        {
            InstanciaUnica primera(carpeta.path());
            QVERIFY(primera.Primera());
            socket = primera.RutaSocket();
            QVERIFY(QFileInfo::exists(socket));
        }
        QVERIFY(!QFileInfo::exists(socket));
        InstanciaUnica siguiente(carpeta.path());
        QVERIFY(siguiente.Primera());
    }

    void clienteMalo_data() {
        QTest::addColumn<int>("clientes");
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("despues");
        QTest::addColumn<bool>("seVa");
        QTest::addColumn<bool>("loCierra");
        QTest::addColumn<int>("senales");
        const QByteArray mitad = kMensaje.left(6);
        QTest::newRow("basura") << 1 << QByteArray("GET / HTTP/1.0\r\n\r\n") << QByteArray()
                                << false << true << 0;
        QTest::newRow("bytes nulos")
            << 1 << QByteArray(64, '\0') << QByteArray() << false << true << 0;
        QTest::newRow("el mensaje y algo distinto al final")
            << 1 << kMensaje.chopped(1) + "X" << QByteArray() << false << true << 0;
        QTest::newRow("medio mensaje y se va") << 1 << mitad << QByteArray() << true << false << 0;
        QTest::newRow("medio mensaje y basura")
            << 1 << mitad << QByteArray("zzzzzzzz") << false << true << 0;
        QTest::newRow("conecta y calla")
            << 1 << QByteArray() << QByteArray() << false << false << 0;
        QTest::newRow("muchos que conectan y callan")
            << 40 << QByteArray() << QByteArray() << false << false << 0;
        QTest::newRow("el mensaje en dos partes")
            << 1 << mitad << kMensaje.mid(6) << false << true << 1;
        QTest::newRow("el mensaje dos veces en una conexión")
            << 1 << kMensaje + kMensaje << QByteArray() << false << true << 1;
    }
    void clienteMalo() {
        QFETCH(int, clientes);
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, despues);
        QFETCH(bool, seVa);
        QFETCH(bool, loCierra);
        QFETCH(int, senales);
        QTemporaryDir carpeta;
        InstanciaUnica primera(carpeta.path());
        QVERIFY(primera.Primera());
        QSignalSpy alFrente(&primera, &InstanciaUnica::alFrente);

        std::vector<std::unique_ptr<Cliente>> malos;
        for (int i = 0; i < clientes; ++i) {
            malos.push_back(std::make_unique<Cliente>(primera.RutaSocket()));
            QVERIFY(malos.back()->Conectado());
            // Accepted before the next one knocks, as clients one after the
            // other would be.
            QCoreApplication::processEvents();
        }
        for (auto& malo : malos) {
            if (!antes.isEmpty())
                QVERIFY(malo->Enviar(antes));
            QCoreApplication::processEvents();
            if (!despues.isEmpty())
                QVERIFY(malo->Enviar(despues));
            if (seVa)
                malo->Cerrar();
        }
        if (loCierra)
            QTRY_VERIFY(malos.front()->CerradoPorElOtro());
        if (clientes > 1)
            // The oldest of a crowd of silent clients are let go.
            QTRY_VERIFY(malos.front()->CerradoPorElOtro());
        QCoreApplication::processEvents();
        QCOMPARE(alFrente.count(), senales);

        // The first program still answers a proper request, once.
        InstanciaUnica segunda(carpeta.path());
        QVERIFY(!segunda.Primera());
        QVERIFY(Pedir(segunda));
        QTRY_COMPARE(alFrente.count(), senales + 1);
        QCoreApplication::processEvents();
        QCOMPARE(alFrente.count(), senales + 1);
    }

    void alMismoTiempo() {
        // Several starts at the same moment in one folder: exactly one wins.
        QTemporaryDir carpeta;
        constexpr int kHijos = 6;
        int resultados[2];
        QCOMPARE(::pipe(resultados), 0);
        int salida[2];
        QCOMPARE(::pipe(salida), 0);
        std::vector<pid_t> hijos;
        for (int i = 0; i < kHijos; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(resultados[0]);
                ::close(salida[1]);
                InstanciaUnica instancia(carpeta.path());
                const char gano = instancia.Primera() ? '1' : '0';
                (void)!::write(resultados[1], &gano, 1);
                char c;
                (void)!::read(salida[0], &c, 1);
                _exit(0);
            }
            hijos.push_back(pid);
        }
        ::close(resultados[1]);
        ::close(salida[0]);
        int ganadores = 0;
        for (int i = 0; i < kHijos; ++i) {
            char gano = 0;
            QCOMPARE(::read(resultados[0], &gano, 1), ssize_t(1));
            ganadores += gano == '1';
        }
        ::close(salida[1]);
        for (pid_t pid : hijos)
            QCOMPARE(::waitpid(pid, nullptr, 0), pid);
        ::close(resultados[0]);
        QCOMPARE(ganadores, 1);
    }

  private:
    QTemporaryDir runtime_;
};

QTEST_GUILESS_MAIN(TestInstanciaUnica)
#include "tst_single_instance.moc"
