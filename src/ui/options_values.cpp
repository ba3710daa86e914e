/*
 * Converts between the text of the option boxes and the numbers behind it, without touching a
 * widget. ValorAlCerrar() reads through LeerNumero(), rounds, and only then checks the range.
 */
#include "ui/options_values.h"

#include "settings/settings_table.h"

#include <cmath>
#include <cstdlib>

namespace zvl {

// Copies the accepted characters into a string of their own and converts that: "  -12.5ms" gives
// -12.5 and "1e3" gives 1. A lone sign or point has no digit and gives 0.
double LeerNumero(const QString& texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto[i] == u' ')
        ++i;
    QString numero;
    if (i < n && (texto[i] == u'+' || texto[i] == u'-'))
        numero += texto[i++];
    bool digitos = false;
    while (i < n && texto[i] >= u'0' && texto[i] <= u'9') {
        numero += texto[i++];
        digitos = true;
    }
    if (i < n && texto[i] == u'.') {
        numero += texto[i++];
        while (i < n && texto[i] >= u'0' && texto[i] <= u'9') {
            numero += texto[i++];
            digitos = true;
        }
    }
    if (!digitos)
        return 0.0;
    bool bien = false;
    const double valor = numero.toDouble(&bien);
    return bien ? valor : 0.0;
}

int ValorAlCerrar(const QString& texto, const QString& siVacio, int minimo, int maximo,
                  int defecto) {
    const double leido = LeerNumero(texto.isEmpty() ? siVacio : texto);
    // Rounding comes first: with a maximum of 10, 10.5 becomes 10 and is kept, while 10.6 becomes
    // 11 and gives the default. The range is checked on the double, so a huge number never reaches
    // the cast.
    const double entero = std::nearbyint(leido); // ties to even
    if (entero < minimo || entero > maximo)
        return defecto;
    return static_cast<int>(entero);
}

bool CaracterPermitido(int codigo) {
    return (codigo >= '0' && codigo <= '9') || codigo == 8 || codigo == 13;
}

QString TextoDeNumero(int valor) {
    return QString::number(std::abs(valor));
}

std::vector<int> MonitoresDeLaLista(int presentes, int guardado) {
    std::vector<int> lista = {kMonitorDelPanelPrincipal};
    for (int numero = 1; numero <= presentes; ++numero)
        lista.push_back(numero);
    // With 2 monitors present, a stored 3 gives 0, 1, 2, 3; a stored 2 is already listed.
    if (guardado > presentes)
        lista.push_back(guardado);
    return lista;
}

} // namespace zvl
