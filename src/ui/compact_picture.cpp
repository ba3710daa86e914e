#include "ui/compact_picture.h"

#include <algorithm>
#include <vector>

namespace zvl {

namespace {

constexpr size_t kMaximoColores = 256;

// The picture's colours, sorted; empty once there are more than fit a table.
std::vector<QRgb> Colores(const QImage& imagen) {
    std::vector<QRgb> colores;
    for (int y = 0; y < imagen.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            const auto donde = std::lower_bound(colores.begin(), colores.end(), fila[x]);
            if (donde != colores.end() && *donde == fila[x])
                continue;
            if (colores.size() == kMaximoColores)
                return {};
            colores.insert(donde, fila[x]);
        }
    }
    return colores;
}

} // namespace

QImage ImagenCompacta(const QImage& imagen) {
    if (imagen.isNull() || imagen.hasAlphaChannel() || imagen.depth() <= 8)
        return imagen;
    const QImage rgb = imagen.format() == QImage::Format_RGB32
                           ? imagen
                           : imagen.convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> colores = Colores(rgb);
    if (colores.empty())
        return imagen;
    // Every pixel has its exact colour in the table: the nearest is itself.
    QImage compacta =
        rgb.convertToFormat(QImage::Format_Indexed8, QList<QRgb>(colores.begin(), colores.end()),
                            Qt::ThresholdDither | Qt::AvoidDither);
    compacta.setDevicePixelRatio(imagen.devicePixelRatio());
    return compacta;
}

} // namespace zvl
