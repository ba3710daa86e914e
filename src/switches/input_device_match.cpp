#include "switches/input_device_match.h"

#include <QRegularExpression>

namespace zvl {

bool EsVendedorProducto(const QString& texto, int* vendedor, int* producto) {
    static const QRegularExpression forma(
        QStringLiteral("\\A([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4})\\z"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return false;
    if (vendedor)
        *vendedor = m.captured(1).toInt(nullptr, 16);
    if (producto)
        *producto = m.captured(2).toInt(nullptr, 16);
    return true;
}

std::optional<DescripcionDispositivo> DescripcionDeSistema(const QByteArray& nombre,
                                                           const QByteArray& vendedor,
                                                           const QByteArray& producto) {
    // The kernel writes each id as four hex digits and a line end; anything
    // else (a sign, "0x", a NUL, other blanks) is no id of a device, and
    // the ids go into the command the user is told to run.
    DescripcionDispositivo d;
    d.nombre = QString::fromUtf8(nombre).trimmed();
    const QString ids = QString::fromLatin1(vendedor.trimmed() + ':' + producto.trimmed());
    if (!EsVendedorProducto(ids, &d.vendedor, &d.producto))
        return std::nullopt;
    return d;
}

QString TextoVendedorProducto(const DescripcionDispositivo& descripcion) {
    return QStringLiteral("%1:%2")
        .arg(descripcion.vendedor, 4, 16, QLatin1Char('0'))
        .arg(descripcion.producto, 4, 16, QLatin1Char('0'));
}

DispositivoBuscado::DispositivoBuscado(const QString& dispositivo) : texto_(dispositivo.trimmed()) {
    // The same rule as the settings' check: a name like "abc :1234" is a name.
    porUsb_ = EsVendedorProducto(texto_, &vendedor_, &producto_);
}

bool DispositivoBuscado::Coincide(const DescripcionDispositivo& descripcion) const {
    if (porUsb_)
        return descripcion.vendedor == vendedor_ && descripcion.producto == producto_;
    return descripcion.nombre.trimmed() == texto_;
}

} // namespace zvl
