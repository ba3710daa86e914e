// How the device switch recognises its device. The input is up to five
// lines: the profile's `Dispositivo`, then the device's name, USB vendor and
// product as the kernel's files give them, then the profile's `Codigo`.
// Whatever they hold:
// - the device reader and the settings reader agree on which `Dispositivo`
//   is a vvvv:pppp;
// - a device is matched by its ids alone when the setting is vvvv:pppp, by
//   its name alone otherwise, and the same way every time;
// - ids read from the kernel's files are four hex digits each, and the
//   text shown for `sudo zvl-permitir-dispositivo` is exactly what that
//   command takes, naming the same device;
// - a device found by its node (ids as numbers) and by its files (ids as
//   the kernel writes them) is the same device;
// - a code reads as -1 or as a key or button code, and reads back the same
//   from its name and its number.
#include "fuzz_common.h"
#include "platform/evdev/evdev_switch_source.h"
#include "switches/input_device_match.h"

#include <QList>
#include <QRegularExpression>

#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

using namespace zvl;

namespace {
// What zvl-permitir-dispositivo takes (after turning A-F to a-f).
bool LoTomaElPermiso(const QString& ids) {
    static const QRegularExpression forma(QStringLiteral("\\A[0-9a-f]{4}:[0-9a-f]{4}\\z"));
    return forma.match(ids).hasMatch();
}

// A hex digit as the kernel writes ids: 0-9, a-f or A-F, nothing else.
bool CuatroCifras(const QByteArray& texto) {
    if (texto.size() != 4)
        return false;
    for (char c : texto)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

void ComprobarCodigo(const QString& texto) {
    const int codigo = CodigoDeTecla(texto);
    EXIGIR(codigo == CodigoDeTecla(texto));
    EXIGIR(codigo >= -1 && codigo <= KEY_MAX);
    if (codigo < 0)
        return;
    EXIGIR(CodigoDeTecla(QString::number(codigo)) == codigo);
    if (const char* nombre = libevdev_event_code_get_name(EV_KEY, static_cast<unsigned>(codigo)))
        EXIGIR(CodigoDeTecla(QString::fromLatin1(nombre)) == codigo);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QByteArray todo = prueba::Bytes(datos, largo);
    QList<QByteArray> lineas = todo.split('\n');
    while (lineas.size() < 5)
        lineas.append(QByteArray());
    const QString dispositivo = QString::fromUtf8(lineas[0]);
    const QByteArray &nombre = lineas[1], &vendedor = lineas[2], &producto = lineas[3];

    const DispositivoBuscado buscado(dispositivo);
    EXIGIR(buscado.PorUsb() == EsVendedorProducto(dispositivo.trimmed()));

    const std::optional<DescripcionDispositivo> leida =
        DescripcionDeSistema(nombre, vendedor, producto);
    EXIGIR(leida.has_value() ==
           (CuatroCifras(vendedor.trimmed()) && CuatroCifras(producto.trimmed())));
    if (leida) {
        const QString ids = TextoVendedorProducto(*leida);
        EXIGIR(LoTomaElPermiso(ids));
        EXIGIR(ids == QString::fromLatin1(vendedor.trimmed() + ':' + producto.trimmed()).toLower());
        EXIGIR(DispositivoBuscado(ids).Coincide(*leida));

        const bool coincide = buscado.Coincide(*leida);
        EXIGIR(coincide == buscado.Coincide(*leida));
        EXIGIR(coincide == DispositivoBuscado(buscado.Texto()).Coincide(*leida));
        DescripcionDispositivo otra = *leida;
        if (buscado.PorUsb()) {
            otra.nombre = QStringLiteral("otro ") + otra.nombre;
            EXIGIR(buscado.Coincide(otra) == coincide);
            EXIGIR(coincide == (ids == buscado.Texto().toLower()));
        } else {
            otra.vendedor ^= 1;
            EXIGIR(buscado.Coincide(otra) == coincide);
            EXIGIR(coincide == (leida->nombre == dispositivo.trimmed()));
        }
    }

    // The node gives the ids as numbers, the files as the kernel writes them.
    if (largo >= 4) {
        DescripcionDispositivo nodo;
        nodo.nombre = QString::fromUtf8(nombre);
        nodo.vendedor = datos[0] | (datos[1] << 8);
        nodo.producto = datos[2] | (datos[3] << 8);
        char vendedorSys[8], productoSys[8];
        std::snprintf(vendedorSys, sizeof vendedorSys, "%04x\n", nodo.vendedor);
        std::snprintf(productoSys, sizeof productoSys, "%04x\n", nodo.producto);
        const std::optional<DescripcionDispositivo> sistema =
            DescripcionDeSistema(nombre + '\n', vendedorSys, productoSys);
        EXIGIR(sistema.has_value());
        EXIGIR(sistema->vendedor == nodo.vendedor && sistema->producto == nodo.producto);
        EXIGIR(buscado.Coincide(*sistema) == buscado.Coincide(nodo));
    }

    ComprobarCodigo(QString::fromUtf8(lineas[4]));
    ComprobarCodigo(QString::fromUtf8(lineas[0]));
    return 0;
}
