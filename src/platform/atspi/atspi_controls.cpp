// The GLib headers first: they name struct members after Qt's keywords.
#include <atspi/atspi.h>
#include <gio/gio.h>

#include "platform/atspi/atspi_controls.h"
#include "platform/atspi/bus_pipeline.h"
#include "platform/atspi/control_rules.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace zvl {

namespace {

// Deleter for GObject references. Through Ref it gives back one reference on each way out of a
// function, early returns included.
struct SoltarObjeto {
    void operator()(gpointer p) const {
        if (p)
            g_object_unref(p);
    }
};
// Takes over a reference the caller already owns and does not add one, so it fits calls that hand
// over a new reference. Wrapping a borrowed pointer would release it once too often.
template <class T> using Ref = std::unique_ptr<T, SoltarObjeto>;
using Accesible = Ref<AtspiAccessible>;

// A GError out-parameter that frees what it receives.
class Error {
  public:
    // Lets `&error` be passed wherever GLib wants a GError**. GLib expects the pointer to be null
    // at the start of a call, so each call gets an Error of its own, as e1 to e4 in VentanaActiva.
    GError** operator&() { return &e_; }
    explicit operator bool() const { return e_ != nullptr; }
    ~Error() {
        if (e_)
            g_error_free(e_);
    }

  private:
    GError* e_ = nullptr;
};

// The one table that decides which roles are offered: RolesBuscados, EsHoja and Evaluar all go by
// it. Several roles may fold into one, as a check menu item and a plain menu item both become
// EntradaMenu; nullopt means the object is not a target.
std::optional<RolControl> RolDe(AtspiRole rol) {
    switch (rol) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_PUSH_BUTTON_MENU:
        return RolControl::Boton;
    case ATSPI_ROLE_TOGGLE_BUTTON:
        return RolControl::Alternar;
    case ATSPI_ROLE_CHECK_BOX:
        return RolControl::Casilla;
    case ATSPI_ROLE_RADIO_BUTTON:
        return RolControl::Opcion;
    case ATSPI_ROLE_MENU:
        return RolControl::Menu;
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
    case ATSPI_ROLE_TEAROFF_MENU_ITEM:
        return RolControl::EntradaMenu;
    case ATSPI_ROLE_LINK:
        return RolControl::Enlace;
    case ATSPI_ROLE_PAGE_TAB:
        return RolControl::Pestana;
    case ATSPI_ROLE_LIST_ITEM:
        return RolControl::EntradaLista;
    case ATSPI_ROLE_TREE_ITEM:
        return RolControl::EntradaArbol;
    case ATSPI_ROLE_COMBO_BOX:
        return RolControl::Combo;
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_PASSWORD_TEXT:
    case ATSPI_ROLE_SPIN_BUTTON:
        return RolControl::Texto;
    case ATSPI_ROLE_SLIDER:
        return RolControl::Deslizador;
    default:
        return std::nullopt;
    }
}

// The roles asked of the collection interface: every one RolDe knows.
std::vector<AtspiRole> RolesBuscados() {
    // Built by trying every role number on RolDe, so a case added there is also asked of the
    // collection without a second list to keep in step.
    std::vector<AtspiRole> roles;
    for (int r = 0; r < ATSPI_ROLE_LAST_DEFINED; ++r)
        if (RolDe(static_cast<AtspiRole>(r)))
            roles.push_back(static_cast<AtspiRole>(r));
    return roles;
}

// A control that holds no other target: a walk need not look inside it,
// which spares a question for most of the nodes of a window of buttons.
bool EsHoja(std::optional<AtspiRole> rol) {
    // An unknown role gives false, so a node whose role never came is still looked into instead of
    // hiding its subtree.
    const std::optional<RolControl> control = rol ? RolDe(*rol) : std::nullopt;
    if (!control)
        return false;
    switch (*control) {
    case RolControl::Menu:
    // Qt hangs a menu bar's menu under its entry, open or not.
    case RolControl::EntradaMenu:
    case RolControl::Pestana:
    case RolControl::EntradaLista:
    case RolControl::EntradaArbol:
    case RolControl::Combo:
        return false;
    default:
        return true;
    }
}

// A popup menu counts here although RolDe has no entry for it: it is not offered itself, but what
// lies under it is marked as inside a menu. An empty role compares unequal and gives false.
bool EsMenu(std::optional<AtspiRole> rol) {
    return rol == ATSPI_ROLE_MENU || rol == ATSPI_ROLE_POPUP_MENU;
}

bool EsDeMenu(RolControl rol) {
    return rol == RolControl::Menu || rol == RolControl::EntradaMenu;
}

bool EsDeTexto(RolControl rol) {
    return rol == RolControl::Texto;
}

using Reloj = std::chrono::steady_clock;

// An action the person chose may take its time; a read may not.
constexpr int kEsperaAccionMs = 1000;

double MsDesde(Reloj::time_point inicio) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

// Either sign is enough: the session type saying "wayland", or a WAYLAND_DISPLAY that is set and
// not empty. Leer passes the answer to PosicionesFiables.
bool SesionWayland() {
    const char* tipo = std::getenv("XDG_SESSION_TYPE");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (tipo && std::strcmp(tipo, "wayland") == 0) || (wayland && *wayland);
}

// Asks libatspi directly and waits for the answer, unlike the questions sent down the pipeline; it
// is used once a read, for the window's frame. A missing interface or a failed call gives a null
// rectangle.
QRect Extension(AtspiAccessible* objeto) {
    Ref<AtspiComponent> componente(atspi_accessible_get_component_iface(objeto));
    if (!componente)
        return {};
    Error error;
    AtspiRect* r = atspi_component_get_extents(componente.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    if (!r)
        return {};
    const QRect rect(r->x, r->y, r->width, r->height);
    g_free(r);
    return rect;
}

using Estados = std::array<uint32_t, 2>;

// The states are a bit set over two 32-bit words: state 33 would be word 33 / 32 = 1, bit 33 % 32
// = 1. The check against 64 keeps the index inside the array.
bool Tiene(const Estados& estados, AtspiStateType estado) {
    const auto e = static_cast<unsigned>(estado);
    return e < 64 && ((estados[e / 32] >> (e % 32)) & 1u) != 0;
}

// Showing, visible, sensitive; a text field editable as well.
bool Disponible(const Estados& estados, RolControl rol) {
    for (AtspiStateType e : {ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE, ATSPI_STATE_SENSITIVE})
        if (!Tiene(estados, e))
            return false;
    return !EsDeTexto(rol) || Tiene(estados, ATSPI_STATE_EDITABLE);
}

bool Activa(AtspiAccessible* ventana) {
    Ref<AtspiStateSet> estados(atspi_accessible_get_state_set(ventana));
    return estados && atspi_state_set_contains(estados.get(), ATSPI_STATE_ACTIVE);
}

// Where an object lives on the accessibility bus.
struct Direccion {
    std::string bus;
    std::string ruta;
};

// Reads the address libatspi already holds in the object, without a question on the bus. It gives
// either both parts or neither, so callers need only test whether `bus` is empty.
Direccion DireccionDe(AtspiAccessible* objeto) {
    const AtspiObject& o = objeto->parent;
    if (!o.app || !o.app->bus_name || !o.path)
        return {};
    return {o.app->bus_name, o.path};
}

constexpr const char* kAccesible = "org.a11y.atspi.Accessible";
constexpr const char* kComponente = "org.a11y.atspi.Component";
constexpr const char* kAccion = "org.a11y.atspi.Action";
// The path that stands for "no object". LeerHijos and LeerPadre drop it, so that no question is
// sent to it.
constexpr const char* kNulo = "/org/a11y/atspi/null";

// The answers' shapes: u, au, a(so), v(s), (iiii).
std::optional<uint32_t> LeerNatural(DBusMessage* m) {
    DBusMessageIter it;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_UINT32)
        return std::nullopt;
    dbus_uint32_t v = 0;
    dbus_message_iter_get_basic(&it, &v);
    return v;
}

// Words missing from the answer stay zero, which reads as states not set, and words after the
// second are ignored. Only an answer that is no array at all gives nullopt, and then Evaluar drops
// the node.
std::optional<Estados> LeerEstados(DBusMessage* m) {
    DBusMessageIter it, arr;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
        return std::nullopt;
    Estados e{0, 0};
    dbus_message_iter_recurse(&it, &arr);
    for (size_t i = 0; i < e.size() && dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_UINT32;
         ++i, dbus_message_iter_next(&arr)) {
        dbus_uint32_t v = 0;
        dbus_message_iter_get_basic(&arr, &v);
        e[i] = v;
    }
    return e;
}

// Entries of another shape, with an empty bus name or with the null path are left out, so a
// position in the result may be lower than the child's index in the application. The order is
// kept, which is all the sorting needs.
std::vector<Direccion> LeerHijos(DBusMessage* m) {
    std::vector<Direccion> hijos;
    DBusMessageIter it, arr;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
        return hijos;
    dbus_message_iter_recurse(&it, &arr);
    for (; dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&arr)) {
        DBusMessageIter par;
        dbus_message_iter_recurse(&arr, &par);
        const char* bus = nullptr;
        const char* ruta = nullptr;
        if (dbus_message_iter_get_arg_type(&par) != DBUS_TYPE_STRING)
            continue;
        // The pointer leads into the message, so it holds only while the message lives; building
        // the Direccion copies the text.
        dbus_message_iter_get_basic(&par, &bus);
        dbus_message_iter_next(&par);
        if (dbus_message_iter_get_arg_type(&par) != DBUS_TYPE_OBJECT_PATH)
            continue;
        dbus_message_iter_get_basic(&par, &ruta);
        if (bus && ruta && *bus && std::strcmp(ruta, kNulo) != 0)
            hijos.push_back({bus, ruta});
    }
    return hijos;
}

QString LeerNombre(DBusMessage* m) {
    DBusMessageIter it, var;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_VARIANT)
        return {};
    dbus_message_iter_recurse(&it, &var);
    if (dbus_message_iter_get_arg_type(&var) != DBUS_TYPE_STRING)
        return {};
    const char* texto = nullptr;
    dbus_message_iter_get_basic(&var, &texto);
    // Simplifying trims the ends and turns each run of spaces or line breaks into one space. A
    // name made only of blanks becomes empty, and so Evaluar goes on to look for another.
    return QString::fromUtf8(texto).simplified();
}

// The object a "Parent" property names: a variant of (so).
std::optional<Direccion> LeerPadre(DBusMessage* m) {
    DBusMessageIter it, var, par;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_VARIANT)
        return std::nullopt;
    dbus_message_iter_recurse(&it, &var);
    if (dbus_message_iter_get_arg_type(&var) != DBUS_TYPE_STRUCT)
        return std::nullopt;
    dbus_message_iter_recurse(&var, &par);
    const char* bus = nullptr;
    const char* ruta = nullptr;
    if (dbus_message_iter_get_arg_type(&par) != DBUS_TYPE_STRING)
        return std::nullopt;
    dbus_message_iter_get_basic(&par, &bus);
    dbus_message_iter_next(&par);
    if (dbus_message_iter_get_arg_type(&par) != DBUS_TYPE_OBJECT_PATH)
        return std::nullopt;
    dbus_message_iter_get_basic(&par, &ruta);
    if (!bus || !ruta || !*bus || std::strcmp(ruta, kNulo) == 0)
        return std::nullopt;
    return Direccion{bus, ruta};
}

QString LeerCadena(DBusMessage* m) {
    DBusMessageIter it;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
        return {};
    const char* texto = nullptr;
    dbus_message_iter_get_basic(&it, &texto);
    return QString::fromUtf8(texto).simplified();
}

// Reads up to four integers in the order x, y, width, height. It stops at the first value of
// another type and leaves the rest at zero.
QRect LeerRect(DBusMessage* m) {
    DBusMessageIter it, st;
    if (!m || !dbus_message_iter_init(m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRUCT)
        return {};
    dbus_message_iter_recurse(&it, &st);
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && dbus_message_iter_get_arg_type(&st) == DBUS_TYPE_INT32;
         ++i, dbus_message_iter_next(&st)) {
        dbus_int32_t x = 0;
        dbus_message_iter_get_basic(&st, &x);
        v[i] = x;
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

} // namespace

// What Accionar needs once a read is over: the bus, and the address of each control with its id as
// the index. Leer empties the list at its start, so ids from an earlier read must not be used
// after that.
struct ControlesAtspi::Objetos {
    DBusConnection* bus = nullptr;
    std::vector<Direccion> porId;
};

// One read: the clock, the limits, and what has been found. The questions
// about the tree go down one pipeline, so that a level of the tree costs one
// round trip to the application.
struct ControlesAtspi::Lectura {
    explicit Lectura(const Limites& l) : limites(l) {}

    Reloj::time_point inicio = Reloj::now();
    // A reference, so the limits must outlive the read; Leer passes the member limites_.
    const Limites& limites;
    int nodos = 0;
    // Goes only from false to true: when the time runs out, when the node limit is met or when the
    // pipeline is not completed. Leer reports the opposite as `completa`.
    bool cortada = false;

    struct Nodo {
        Direccion dir;
        // Child indices from the window down: sorted, the tree's order.
        std::vector<int> orden;
        std::optional<AtspiRole> rol;
        std::optional<Estados> estados;
        // True for nodes of a walk, whose children are wanted; false for matches of the
        // collection. Visitar and Evaluar also use it to tell the two origins apart.
        bool descender = false;
        // Under a menu: showing, so the menu is open.
        bool enMenu = false;
    };
    // Appending to a deque leaves references to its elements valid, and Evaluar holds one while it
    // queues questions. The callbacks keep indices instead, so nodes must not be removed or moved
    // during a read.
    std::deque<Nodo> arbol;
    struct Hallado {
        std::vector<int> orden;
        Control control;
        Direccion dir;
        bool enMenu = false;
    };
    std::deque<Hallado> hallados;
    TuberiaBus* tuberia = nullptr;

    // Multiplied by 1000 before the cast to keep fractions of a millisecond: 0.5 ms becomes 500 µs
    // and the default 250 ms becomes 250000 µs.
    Reloj::time_point Limite() const {
        return inicio +
               std::chrono::microseconds(static_cast<long long>(limites.presupuestoMs * 1000));
    }

    // Once the time is up the answer stays true, and asking also marks the read as cut short. The
    // clock is looked at only between calls, so a call already waiting runs on until it ends by
    // itself.
    bool SinTiempo() {
        if (MsDesde(inicio) > limites.presupuestoMs)
            cortada = true;
        return cortada;
    }

    // The window the person works in: the active one of any application
    // but this program, whose own bridge answers on the thread that asks.
    Accesible VentanaActiva() {
        Accesible escritorio(atspi_get_desktop(0));
        if (!escritorio)
            return nullptr;
        Error error;
        const int aplicaciones = atspi_accessible_get_child_count(escritorio.get(), &error);
        const auto propio = static_cast<guint>(getpid());
        for (int i = 0; i < aplicaciones && !SinTiempo(); ++i) {
            Error e1;
            Accesible app(atspi_accessible_get_child_at_index(escritorio.get(), i, &e1));
            if (!app)
                continue;
            Error e2;
            if (atspi_accessible_get_process_id(app.get(), &e2) == propio)
                continue;
            Error e3;
            const int ventanas = atspi_accessible_get_child_count(app.get(), &e3);
            for (int j = 0; j < ventanas && !SinTiempo(); ++j) {
                Error e4;
                Accesible ventana(atspi_accessible_get_child_at_index(app.get(), j, &e4));
                if (ventana && Activa(ventana.get()))
                    return ventana;
            }
        }
        return nullptr;
    }

    // Asks the role and the states of node `i`; with `descender`, its
    // children too when it is showing. A match of the collection already has
    // the states asked for: only a text field's are asked, for whether it is
    // editable.
    void Visitar(size_t i) {
        // At the limit the node stays in `arbol` but nothing is asked about it, so it never gets a
        // role and cannot become a control. Since children are found only through answers, the
        // walk dies out by itself.
        if (nodos >= limites.nodosMaximos) {
            cortada = true;
            return;
        }
        ++nodos;
        const Direccion dir = arbol[i].dir;
        const bool deColeccion = !arbol[i].descender;
        tuberia->Pedir(dir.bus, dir.ruta, kAccesible, "GetRole", nullptr,
                       [this, i, deColeccion](DBusMessage* r) {
                           if (const auto rol = LeerNatural(r))
                               arbol[i].rol = static_cast<AtspiRole>(*rol);
                           // For a walked node the role and the states are two separate answers,
                           // and both callbacks call Evaluar. The first call finds one of them
                           // missing and returns; the second does the work.
                           if (!deColeccion)
                               return Evaluar(i);
                           const std::optional<RolControl> control =
                               arbol[i].rol ? RolDe(*arbol[i].rol) : std::nullopt;
                           // The collection was not asked for the editable state, so a text field
                           // waits for its real states, and Evaluar then runs from that answer.
                           if (control && EsDeTexto(*control))
                               return PedirEstados(i);
                           arbol[i].estados = EstadosDeColeccion();
                           Evaluar(i);
                       });
        // Queued right behind the role without waiting for it, so both answers cost one round
        // trip.
        if (!deColeccion)
            PedirEstados(i);
    }

    // Rebuilds the states that the rule in PorColeccion demanded of each match. The two lists must
    // agree, and must cover what Disponible wants, or matches would be dropped or let through
    // wrongly.
    static Estados EstadosDeColeccion() {
        Estados e{0, 0};
        for (AtspiStateType s : {ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE, ATSPI_STATE_SENSITIVE})
            e[static_cast<unsigned>(s) / 32] |= 1u << (static_cast<unsigned>(s) % 32);
        return e;
    }

    void PedirEstados(size_t i) {
        const Direccion dir = arbol[i].dir;
        tuberia->Pedir(dir.bus, dir.ruta, kAccesible, "GetState", nullptr,
                       [this, i](DBusMessage* r) {
                           arbol[i].estados = LeerEstados(r);
                           Evaluar(i);
                           // A subtree that is not showing holds nothing on
                           // the screen; the window itself is always opened.
                           const bool visible =
                               arbol[i].estados && Tiene(*arbol[i].estados, ATSPI_STATE_SHOWING);
                           // `orden` is empty only for the window that Recorrer pushes, since a
                           // child has at least one index. The role was asked for before the
                           // states, so EsHoja can normally judge by it here.
                           if (arbol[i].descender && (visible || arbol[i].orden.empty()) &&
                               !EsHoja(arbol[i].rol))
                               PedirHijos(i);
                       });
    }

    void PedirHijos(size_t i) {
        const Direccion dir = arbol[i].dir;
        tuberia->Pedir(dir.bus, dir.ruta, kAccesible, "GetChildren", nullptr,
                       [this, i](DBusMessage* r) {
                           const std::vector<Direccion> hijos = LeerHijos(r);
                           const bool enMenu = arbol[i].enMenu || EsMenu(arbol[i].rol);
                           for (size_t k = 0; k < hijos.size(); ++k) {
                               // The child's place is the parent's with its own index added: under
                               // {2} the children are {2, 0} and {2, 1}. The menu mark is passed
                               // on too, so an entry at any depth below a menu carries it.
                               Nodo hijo{hijos[k], arbol[i].orden, {}, {}, true, enMenu};
                               hijo.orden.push_back(static_cast<int>(k));
                               arbol.push_back(std::move(hijo));
                               // Asking from inside an answer is what takes the walk one level
                               // deeper; the siblings' questions go out together.
                               Visitar(arbol.size() - 1);
                           }
                       });
    }

    // Once both the role and the states of node `i` are known: a control a
    // person acts on is kept, and its name and place asked for.
    void Evaluar(size_t i) {
        const Nodo& n = arbol[i];
        if (!n.rol || !n.estados)
            return;
        const std::optional<RolControl> rol = RolDe(*n.rol);
        if (!rol || !Disponible(*n.estados, *rol))
            return;
        // The control is kept before its name and place are known, and the callbacks fill it in
        // through this index. If the time runs out first, it remains with an empty name or a null
        // rectangle.
        const size_t h = hallados.size();
        hallados.push_back({n.orden, Control{}, n.dir, n.enMenu});
        hallados[h].control.rol = *rol;
        // A match of the collection comes without its place in the tree.
        if (!n.descender && *rol == RolControl::EntradaMenu)
            PedirSiEnMenu(h);
        PedirPropiedad(n.dir, "Name", [this, h](DBusMessage* r) {
            hallados[h].control.nombre = LeerNombre(r);
            if (hallados[h].control.nombre.isEmpty())
                PedirOtroNombre(h);
        });
        tuberia->Pedir(
            n.dir.bus, n.dir.ruta, kComponente, "GetExtents",
            [](DBusMessageIter& it) {
                const dbus_uint32_t pantalla = ATSPI_COORD_TYPE_SCREEN;
                dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &pantalla);
            },
            [this, h](DBusMessage* r) { hallados[h].control.rect = LeerRect(r); });
    }

    // Asks a property of the object's accessible interface.
    void PedirPropiedad(const Direccion& dir, const char* propiedad,
                        TuberiaBus::AlLlegar alLlegar) {
        // The lambda keeps only the pointer to the property's name, so callers must pass text that
        // outlives the request, as the string literals here do.
        tuberia->Pedir(
            dir.bus, dir.ruta, "org.freedesktop.DBus.Properties", "Get",
            [propiedad](DBusMessageIter& it) {
                const char* interfaz = kAccesible;
                dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &interfaz);
                dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &propiedad);
            },
            std::move(alLlegar));
    }

    // A control with no name (a button showing only an icon) still needs
    // words where it is chosen by name: its description (often its
    // tooltip), else what it is, in its application's language, as a
    // screen reader says it.
    void PedirOtroNombre(size_t h) {
        // Only controls without a name pay for these extra round trips, one for the description
        // and one more if that is empty too.
        const Direccion dir = hallados[h].dir;
        PedirPropiedad(dir, "Description", [this, h, dir](DBusMessage* r) {
            hallados[h].control.nombre = LeerNombre(r);
            if (!hallados[h].control.nombre.isEmpty())
                return;
            tuberia->Pedir(dir.bus, dir.ruta, kAccesible, "GetLocalizedRoleName", nullptr,
                           [this, h](DBusMessage* r2) {
                               const QString rol = LeerCadena(r2);
                               // The brackets set a role apart from a real name: a nameless button
                               // whose role reads "push button" is called "(push button)".
                               if (!rol.isEmpty())
                                   hallados[h].control.nombre = QStringLiteral("(%1)").arg(rol);
                           });
        });
    }

    // Two questions in a row: who the parent is, then what role it has. Only the direct parent
    // counts, and if either answer is missing the entry stays marked as outside a menu.
    void PedirSiEnMenu(size_t h) {
        const Direccion dir = hallados[h].dir;
        PedirPropiedad(dir, "Parent", [this, h](DBusMessage* r) {
            const std::optional<Direccion> padre = LeerPadre(r);
            if (!padre)
                return;
            tuberia->Pedir(padre->bus, padre->ruta, kAccesible, "GetRole", nullptr,
                           [this, h](DBusMessage* r2) {
                               if (const auto rol = LeerNatural(r2))
                                   hallados[h].enMenu = EsMenu(static_cast<AtspiRole>(*rol));
                           });
        });
    }

    // Every match in one call; false when the toolkit has no collection.
    // The matches' roles, states, names and places then go down the pipeline.
    bool PorColeccion(AtspiAccessible* ventana) {
        Ref<AtspiCollection> coleccion(atspi_accessible_get_collection_iface(ventana));
        if (!coleccion)
            return false;
        Ref<AtspiStateSet> estados(atspi_state_set_new(nullptr));
        for (AtspiStateType e : {ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE, ATSPI_STATE_SENSITIVE})
            atspi_state_set_add(estados.get(), e);
        const std::vector<AtspiRole> buscados = RolesBuscados();
        GArray* roles = g_array_sized_new(FALSE, FALSE, sizeof(AtspiRole), buscados.size());
        g_array_append_vals(roles, buscados.data(), buscados.size());
        // A match must have all three states and any one of the roles; attributes and interfaces
        // are left open, and the last FALSE keeps the rule from being inverted.
        Ref<AtspiMatchRule> regla(atspi_match_rule_new(
            estados.get(), ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ANY, roles,
            ATSPI_Collection_MATCH_ANY, nullptr, ATSPI_Collection_MATCH_ALL, FALSE));
        g_array_unref(roles);
        Error error;
        GArray* encontrados = atspi_collection_get_matches(
            coleccion.get(), regla.get(), ATSPI_Collection_SORT_ORDER_CANONICAL,
            limites.coincidenciasMaximas, TRUE, &error);
        // A failed call also returns false and lets Leer fall back to the walk. Nothing has been
        // added to `arbol` yet, which Recorrer relies on. An empty but valid answer returns true,
        // and no walk follows.
        if (!encontrados)
            return false;
        for (guint i = 0; i < encontrados->len; ++i) {
            // Takes over the reference held by the array's slot, so freeing the array below needs
            // to release only its own storage.
            Accesible objeto(g_array_index(encontrados, AtspiAccessible*, i));
            Direccion dir = DireccionDe(objeto.get());
            if (dir.bus.empty())
                continue;
            // The matches come in canonical order, so their position alone serves as the sort key.
            // An object skipped for lack of an address leaves a gap, which does no harm.
            arbol.push_back({std::move(dir), {static_cast<int>(i)}, {}, {}, false});
            Visitar(arbol.size() - 1);
        }
        g_array_free(encontrados, TRUE);
        return true;
    }

    void Recorrer(AtspiAccessible* ventana) {
        Direccion dir = DireccionDe(ventana);
        if (dir.bus.empty())
            return;
        arbol.push_back({std::move(dir), {}, {}, {}, true});
        // Index 0 is the window only because `arbol` is still empty when the walk begins.
        Visitar(0);
    }

    // The controls found, in the tree's order. While a menu is open only
    // the menus are offered: a click anywhere else would only close it.
    std::vector<Control> Controles(std::vector<Direccion>& direcciones) {
        // One control found inside a menu is enough to count as an open menu, because Evaluar
        // keeps only what is showing.
        const bool menuAbierto = std::any_of(hallados.begin(), hallados.end(),
                                             [](const Hallado& h) { return h.enMenu; });
        std::vector<const Hallado*> orden;
        for (const Hallado& h : hallados)
            if (!menuAbierto || EsDeMenu(h.control.rol))
                orden.push_back(&h);
        // The walk finds controls level by level, so they are sorted back into reading order.
        // Comparing the index lists puts a parent before its children and those before the next
        // sibling: {2}, {2, 0}, {3}.
        std::stable_sort(orden.begin(), orden.end(),
                         [](const Hallado* a, const Hallado* b) { return a->orden < b->orden; });
        std::vector<Control> controles;
        for (const Hallado* h : orden) {
            controles.push_back(h->control);
            // Taken before the address is added, so the id is the index that address gets in the
            // same list.
            controles.back().id = static_cast<int>(direcciones.size());
            direcciones.push_back(h->dir);
        }
        return controles;
    }
};

ControlesAtspi::ControlesAtspi() : ControlesAtspi(Limites{}) {}

ControlesAtspi::ControlesAtspi(Limites limites)
    : limites_(limites), objetos_(std::make_unique<Objetos>()) {
    // 0: connected now; 1: already connected by someone else in the process.
    conectado_ = atspi_init() <= 1;
    // The -1 turns off the longer allowance libatspi gives to applications that are starting up,
    // which could otherwise hold a read far beyond its budget.
    atspi_set_timeout(limites_.esperaLlamadaMs, -1);
}

ControlesAtspi::~ControlesAtspi() {
    objetos_->porId.clear();
    if (conectado_)
        atspi_exit();
}

LecturaControles ControlesAtspi::Leer(const std::vector<QRect>& pantallas) {
    LecturaControles resultado;
    // Cleared before anything can fail, so after a read without a window Accionar refuses every
    // old id.
    objetos_->porId.clear();
    usoColeccion_ = false;
    nodos_ = 0;
    if (!conectado_)
        return resultado;
    Lectura lectura(limites_);
    Accesible ventana = lectura.VentanaActiva();
    DBusConnection* bus = atspi_get_a11y_bus();
    if (ventana && bus) {
        resultado.hayVentana = true;
        const QRect marco = Extension(ventana.get());
        TuberiaBus tuberia(bus, lectura.Limite());
        // Must be set before PorColeccion or Recorrer, whose calls to Visitar use it at once. The
        // pipeline is declared after `lectura` and so is destroyed first, while the object its
        // callbacks point to still exists.
        lectura.tuberia = &tuberia;
        usoColeccion_ = lectura.PorColeccion(ventana.get());
        if (!usoColeccion_)
            lectura.Recorrer(ventana.get());
        // The controls may be gathered only after this, when the answers have filled in roles,
        // names and places. Running out of time is no failure: what has arrived is still used.
        if (!tuberia.Completar())
            lectura.cortada = true;
        objetos_->bus = bus;
        std::vector<Control> leidos = lectura.Controles(objetos_->porId);
        std::vector<QRect> rects;
        for (const Control& c : leidos)
            rects.push_back(c.rect);
        // Judged once for all the controls together, from their rectangles and the kind of
        // session.
        const bool fiables = PosicionesFiables(SesionWayland(), rects);
        std::vector<Control> quedan;
        for (Control& c : leidos) {
            c.posicionFiable = fiables;
            // Without reliable positions no control can be ruled out by its place, so all are
            // kept, and SinAnidados is skipped as well. Ids were given before this filter: if 1 of
            // 0, 1, 2 is dropped, 0 and 2 still lead to their own addresses.
            if (!fiables || Alcanzable(c.rect, marco, pantallas))
                quedan.push_back(std::move(c));
        }
        resultado.controles = fiables ? SinAnidados(std::move(quedan)) : std::move(quedan);
    }
    resultado.completa = !lectura.cortada;
    nodos_ = lectura.nodos;
    resultado.milisegundos = MsDesde(lectura.inicio);
    return resultado;
}

bool ControlesAtspi::Accionar(int id) {
    // Refuses ids outside the last read, and any id before the first successful one.
    if (id < 0 || static_cast<size_t>(id) >= objetos_->porId.size() || !objetos_->bus)
        return false;
    const Direccion& dir = objetos_->porId[static_cast<size_t>(id)];
    const auto preguntar = [&](const char* interfaz, const char* metodo,
                               const std::function<void(DBusMessageIter&)>& preparar) {
        DBusMessage* r = LlamarYEsperar(objetos_->bus, dir.bus, dir.ruta, interfaz, metodo,
                                        preparar, kEsperaAccionMs);
        if (!r)
            return false;
        dbus_bool_t hecho = FALSE;
        // Success needs a proper reply whose boolean is true. An application that answers "false"
        // counts as a failure, just like an error or no reply, and the next way is tried.
        const bool ok =
            dbus_message_get_type(r) != DBUS_MESSAGE_TYPE_ERROR &&
            dbus_message_get_args(r, nullptr, DBUS_TYPE_BOOLEAN, &hecho, DBUS_TYPE_INVALID) &&
            hecho;
        dbus_message_unref(r);
        return ok;
    };
    // The first action is the default one; a field has none and takes the
    // focus instead.
    return preguntar(kAccion, "DoAction",
                     [](DBusMessageIter& it) {
                         const dbus_int32_t primera = 0;
                         dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &primera);
                     }) ||
           preguntar(kComponente, "GrabFocus", nullptr);
}

namespace {

constexpr const char* kBus = "org.a11y.Bus";
constexpr const char* kRuta = "/org/a11y/bus";
constexpr const char* kInterfaz = "org.a11y.Status";
constexpr const char* kPropiedad = "IsEnabled";
constexpr int kEsperaMs = 1000;

// GLib shares one session connection within the process; the Ref returned holds one reference to
// it and gives it back at the end of its scope.
Ref<GDBusConnection> BusDeSesion() {
    Error error;
    return Ref<GDBusConnection>(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
}

// True means that the bus took the new value without an error; the property is not read back.
bool Poner(bool valor) {
    Ref<GDBusConnection> bus = BusDeSesion();
    if (!bus)
        return false;
    Error error;
    GVariant* r = g_dbus_connection_call_sync(
        bus.get(), kBus, kRuta, "org.freedesktop.DBus.Properties", "Set",
        g_variant_new("(ssv)", kInterfaz, kPropiedad, g_variant_new_boolean(valor)), nullptr,
        G_DBUS_CALL_FLAGS_NONE, kEsperaMs, nullptr, &error);
    if (!r)
        return false;
    g_variant_unref(r);
    return true;
}

} // namespace

// Empty when there is no session bus, when the call fails or when the property is not a boolean,
// so callers can tell "off" from "unknown".
std::optional<bool> AccesibilidadDbus::Estado() {
    Ref<GDBusConnection> bus = BusDeSesion();
    if (!bus)
        return std::nullopt;
    Error error;
    GVariant* r = g_dbus_connection_call_sync(
        bus.get(), kBus, kRuta, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kInterfaz, kPropiedad), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
        kEsperaMs, nullptr, &error);
    if (!r)
        return std::nullopt;
    GVariant* valor = nullptr;
    // Unpacking gives a reference of its own to the inner value, so both it and the reply must be
    // released.
    g_variant_get(r, "(v)", &valor);
    std::optional<bool> estado;
    if (valor && g_variant_is_of_type(valor, G_VARIANT_TYPE_BOOLEAN))
        estado = g_variant_get_boolean(valor);
    if (valor)
        g_variant_unref(valor);
    g_variant_unref(r);
    return estado;
}

bool AccesibilidadDbus::Encender() {
    if (encendida_)
        return true;
    // The old value must be known before anything is changed, since Restaurar depends on it. If it
    // cannot be read, nothing is switched on.
    const std::optional<bool> antes = Estado();
    if (!antes)
        return false;
    estabaEncendida_ = *antes;
    if (!estabaEncendida_ && !Poner(true))
        return false;
    // Set also when accessibility was on already; the remembered old value then keeps Restaurar
    // from switching it off. After a failed attempt it stays false, so a later call tries again.
    encendida_ = true;
    return true;
}

// Switches accessibility off only if this object switched it on. Clearing the mark makes a second
// call do nothing, so the destructor can follow an explicit call.
void AccesibilidadDbus::Restaurar() {
    if (encendida_ && !estabaEncendida_)
        Poner(false);
    encendida_ = false;
}

AccesibilidadDbus::~AccesibilidadDbus() {
    Restaurar();
}

} // namespace zvl
