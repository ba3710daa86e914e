#pragma once

#include "profiles/current_profile.h"
#include "profiles/notices.h"
#include "profiles/profile.h"
#include "profiles/profile_list.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <functional>

namespace zvl::prueba {

// A profile list in memory; selecting an entry runs `alSeleccionar`.
class ListaEnMemoria final : public ListaUsuarios {
  public:
    QStringList textos;
    int seleccionado = -1;
    std::function<void()> alSeleccionar;

    int Cantidad() const override { return static_cast<int>(textos.size()); }
    QString Texto(int i) const override { return textos.value(i); }
    void Agregar(const QString& t) override { textos << t; }
    void Quitar(int i) override {
        textos.removeAt(i);
        if (seleccionado == i)
            seleccionado = -1;
        else if (seleccionado > i)
            --seleccionado;
    }
    void Vaciar() override {
        textos.clear();
        seleccionado = -1;
    }
    int Seleccionado() const override { return seleccionado; }
    void Seleccionar(int i) override {
        seleccionado = i;
        if (alSeleccionar)
            alSeleccionar();
    }
};

class AvisosGrabados final : public Avisos {
  public:
    QStringList errores;
    QList<Icono> iconos;
    void Error(const QString& texto, Icono icono = Icono::Alto) override {
        errores << texto;
        iconos << icono;
    }
};

// The settings in use of `perfil`, changed by `cambio` and handed back, as
// the windows do.
template <class Cambio> void CambiarAjustes(PerfilActual& perfil, Cambio cambio) {
    AjustesPerfil ajustes = perfil.Ajustes();
    cambio(ajustes);
    perfil.Cambiar(ajustes);
}

// The profile selection of the main window: find by name, load the settings.
inline void ConectarSeleccion(ListaEnMemoria& lista, TablaUsuarios& tabla, PerfilActual& e) {
    lista.alSeleccionar = [&] {
        e.PonerIndice(BuscarUsuario(tabla, lista.Cantidad(), lista.Texto(lista.seleccionado)));
        CargarOpciones(tabla, e.Indice(), e);
    };
}

inline QByteArray LeerArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void EscribirArchivo(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(datos);
}

// A usuarios.dat record built byte by byte, independently of the codec.
inline QByteArray RegistroCrudo(const QByteArray& nombre, quint8 paso = 2, qint16 barrido = 1000,
                                quint8 puerto = 1) {
    QByteArray r = nombre.leftJustified(20, ' ', true);
    r.append(char(paso));
    r.append(char(barrido & 0xFF)).append(char((barrido >> 8) & 0xFF));
    r.append(char(0xFA)).append(char(0x00)); // 250
    for (int i = 0; i < 8; ++i)
        r.append(char(0xFF)).append(char(0xFF));
    r.append(char(1)).append(char(1)); // switch, placement
    r.append(QByteArray(4, '\0'));     // left, top
    r.append(char(puerto));
    return r;
}

} // namespace zvl::prueba
