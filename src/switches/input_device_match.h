#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zvl {

// Whether `texto` is a USB vendor and product as `vvvv:pppp` (four hex
// digits each); the two numbers when it is.
bool EsVendedorProducto(const QString& texto, int* vendedor = nullptr, int* producto = nullptr);

// What an input device says of itself: the name it reports and its USB ids.
struct DescripcionDispositivo {
    QString nombre;
    int vendedor = 0;
    int producto = 0;
};

// The description of an input node as the kernel's files give it (the
// contents of device/name, device/id/vendor and device/id/product); nullopt
// when the ids are not four hex digits each.
std::optional<DescripcionDispositivo> DescripcionDeSistema(const QByteArray& nombre,
                                                           const QByteArray& vendedor,
                                                           const QByteArray& producto);

// The ids of a description as the user gives them to zvl-permitir-dispositivo.
QString TextoVendedorProducto(const DescripcionDispositivo& descripcion);

// The device a profile's `Dispositivo` names: by its reported name, or by
// its USB ids when the text is vvvv:pppp.
class DispositivoBuscado {
  public:
    explicit DispositivoBuscado(const QString& dispositivo);
    bool PorUsb() const { return porUsb_; }
    const QString& Texto() const { return texto_; }
    bool Coincide(const DescripcionDispositivo& descripcion) const;

  private:
    QString texto_;
    bool porUsb_ = false;
    int vendedor_ = 0;
    int producto_ = 0;
};

} // namespace zvl
