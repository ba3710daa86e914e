#include "profiles/profile.h"

#include <stdexcept>

namespace zvl {

QString RecortarBlancos(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QString AjustarA20(const QString& texto) {
    return texto.left(kLargoNombre).leftJustified(kLargoNombre, u' ');
}

bool NombresIguales(const QString& a, const QString& b) {
    return RecortarBlancos(a) == RecortarBlancos(b);
}

bool NombresEquivalentes(const QString& a, const QString& b) {
    return RecortarBlancos(a).toUpper() == RecortarBlancos(b).toUpper();
}

int CompararNombresCompletos(const QString& a, const QString& b) {
    // QString's operator< compares UTF-16 code units, which is what the
    // sort needs: capitals before small letters, accents after 'z'.
    const QString pa = AjustarA20(a);
    const QString pb = AjustarA20(b);
    return pa < pb ? -1 : (pb < pa ? 1 : 0);
}

Usuario NuevoUsuario(const QString& nombre) {
    Usuario u;
    u.PonerNombre(nombre);
    u.Paso = 2;
    u.IntervaloDeBarrido = 1000;
    u.IntervaloDeParpadeo = 250;
    u.Izquierda = u.Derecha = u.Arriba = u.Abajo = Verdadero;
    u.Click = u.DobleClick = u.Arrastrar = u.BDerecho = Verdadero;
    u.SwitchUsado = 1;
    u.PosicionVentana = 1;
    u.LeftLibre = 0;
    u.TopLibre = 0;
    u.Puerto = 1;
    return u;
}

size_t TablaUsuarios::Indice(int indice) {
    if (indice < 0 || indice >= kMaxUsuarios)
        throw std::out_of_range("profile index out of range");
    return static_cast<size_t>(indice);
}

void CargarOpciones(const TablaUsuarios& tabla, int indice, Estado& e) {
    const Usuario& u = tabla[indice];
    e.Paso = u.Paso;
    e.IntervaloDeBarrido = u.IntervaloDeBarrido;
    e.IntervaloDeParpadeo = u.IntervaloDeParpadeo;
    e.Izquierda = u.Izquierda;
    e.Derecha = u.Derecha;
    e.Arriba = u.Arriba;
    e.Abajo = u.Abajo;
    e.Click = u.Click;
    e.DobleClick = u.DobleClick;
    e.Arrastrar = u.Arrastrar;
    e.BDerecho = u.BDerecho;
    e.SwitchUsado = u.SwitchUsado;
    e.PosicionVentana = u.PosicionVentana;
    e.LeftLibre = u.LeftLibre;
    e.TopLibre = u.TopLibre;
    e.Puerto = u.Puerto;
}

void GuardarOpciones(const Estado& e, TablaUsuarios& tabla, int indice) {
    Usuario& u = tabla[indice];
    u.Paso = e.Paso;
    u.IntervaloDeBarrido = e.IntervaloDeBarrido;
    u.IntervaloDeParpadeo = e.IntervaloDeParpadeo;
    u.Izquierda = e.Izquierda;
    u.Derecha = e.Derecha;
    u.Arriba = e.Arriba;
    u.Abajo = e.Abajo;
    u.Click = e.Click;
    u.DobleClick = e.DobleClick;
    u.Arrastrar = e.Arrastrar;
    u.BDerecho = e.BDerecho;
    u.SwitchUsado = e.SwitchUsado;
    u.PosicionVentana = e.PosicionVentana;
    u.LeftLibre = e.LeftLibre;
    u.TopLibre = e.TopLibre;
    u.Puerto = e.Puerto;
}

int BuscarUsuario(const TablaUsuarios& tabla, int cantidad, const QString& texto) {
    for (int i = 0; i < cantidad && i < kMaxUsuarios; ++i)
        if (NombresIguales(tabla[i].Nombre(), texto))
            return i;
    return 0;
}

} // namespace zvl
