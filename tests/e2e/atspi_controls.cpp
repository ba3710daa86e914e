// The accessibility reader of item scanning, on its own, for the end-to-end
// checks and by hand:
//   zvl_atspi_controls leer [--presupuesto=MS] X,Y,W,H [X,Y,W,H...]
//       the controls of the focused window on those screens, one a line
//       ("control ROL X Y W H FIABLE NOMBRE"), then a summary line
//       ("lectura: N controles en T ms, coleccion=si|no, nodos=K, completa=si|no");
//       --presupuesto gives the read more time than the program's, so that a
//       check of what is read does not depend on the machine's speed
//   zvl_atspi_controls accionar NOMBRE X,Y,W,H...
//       reads, then performs the default action of the control so named
//   zvl_atspi_controls encender SEGUNDOS
//       turns the desktop's accessibility on for that long, then puts it back
#include "platform/atspi/atspi_controls.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace zvl;

namespace {

const char* Rol(RolControl rol) {
    switch (rol) {
    case RolControl::Boton:
        return "boton";
    case RolControl::Alternar:
        return "alternar";
    case RolControl::Casilla:
        return "casilla";
    case RolControl::Opcion:
        return "opcion";
    case RolControl::Menu:
        return "menu";
    case RolControl::EntradaMenu:
        return "entrada_menu";
    case RolControl::Enlace:
        return "enlace";
    case RolControl::Pestana:
        return "pestana";
    case RolControl::EntradaLista:
        return "entrada_lista";
    case RolControl::EntradaArbol:
        return "entrada_arbol";
    case RolControl::Combo:
        return "combo";
    case RolControl::Texto:
        return "texto";
    case RolControl::Deslizador:
        return "deslizador";
    }
    return "?";
}

bool Pantallas(int argc, char** argv, int desde, std::vector<QRect>& pantallas,
               ControlesAtspi::Limites& limites) {
    const QString presupuesto = QStringLiteral("--presupuesto=");
    for (int i = desde; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(presupuesto)) {
            limites.presupuestoMs = arg.mid(presupuesto.size()).toDouble();
            continue;
        }
        const QStringList partes = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(','));
        if (partes.size() != 4)
            return false;
        pantallas.emplace_back(partes[0].toInt(), partes[1].toInt(), partes[2].toInt(),
                               partes[3].toInt());
    }
    return !pantallas.empty();
}

const char* SiNo(bool b) {
    return b ? "si" : "no";
}

int Leer(const std::vector<QRect>& pantallas, const ControlesAtspi::Limites& limites) {
    ControlesAtspi lector(limites);
    if (!lector.Conectado()) {
        std::fprintf(stderr, "no accessibility bus\n");
        return 2;
    }
    const LecturaControles l = lector.Leer(pantallas);
    for (const Control& c : l.controles)
        std::printf("control %s %d %d %d %d %s %s\n", Rol(c.rol), c.rect.x(), c.rect.y(),
                    c.rect.width(), c.rect.height(), SiNo(c.posicionFiable),
                    qUtf8Printable(c.nombre));
    std::printf("lectura: %zu controles en %.1f ms, coleccion=%s, nodos=%d, completa=%s, "
                "ventana=%s\n",
                l.controles.size(), l.milisegundos, SiNo(lector.UsoColeccion()),
                lector.NodosVisitados(), SiNo(l.completa), SiNo(l.hayVentana));
    return l.hayVentana ? 0 : 1;
}

int Accionar(const QString& nombre, const std::vector<QRect>& pantallas) {
    ControlesAtspi lector;
    const LecturaControles l = lector.Leer(pantallas);
    for (const Control& c : l.controles) {
        if (c.nombre == nombre) {
            const bool hecho = lector.Accionar(c.id);
            std::printf("accionar %s: %s\n", qUtf8Printable(nombre), hecho ? "hecho" : "fallo");
            return hecho ? 0 : 1;
        }
    }
    std::printf("accionar %s: no esta\n", qUtf8Printable(nombre));
    return 1;
}

int Encender(int segundos) {
    AccesibilidadDbus accesibilidad;
    const bool hecho = accesibilidad.Encender();
    std::printf("encender: %s\n", hecho ? "hecho" : "fallo");
    std::fflush(stdout);
    if (!hecho)
        return 1;
    std::this_thread::sleep_for(std::chrono::seconds(segundos));
    accesibilidad.Restaurar();
    std::printf("restaurado\n");
    return 0;
}

int Uso() {
    std::fprintf(stderr, "usage: zvl_atspi_controls leer X,Y,W,H... | accionar NOMBRE "
                         "X,Y,W,H... | encender SEGUNDOS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Uso();
    const QString orden = QString::fromLocal8Bit(argv[1]);
    std::vector<QRect> pantallas;
    ControlesAtspi::Limites limites;
    if (orden == QLatin1String("leer") && Pantallas(argc, argv, 2, pantallas, limites))
        return Leer(pantallas, limites);
    if (orden == QLatin1String("accionar") && argc >= 4 &&
        Pantallas(argc, argv, 3, pantallas, limites))
        return Accionar(QString::fromUtf8(argv[2]), pantallas);
    if (orden == QLatin1String("encender"))
        return Encender(QString::fromLocal8Bit(argv[2]).toInt());
    return Uso();
}
