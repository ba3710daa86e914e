#include "profiles/record_codec.h"

#include "profiles/cp1252.h"

#include <QtEndian>

namespace zvl {

namespace {

class Escritor {
  public:
    explicit Escritor(QByteArray& destino) : destino_(destino) {}
    void U8(std::uint8_t v) { destino_.append(static_cast<char>(v)); }
    void I16(std::int16_t v) {
        char b[2];
        qToLittleEndian<std::int16_t>(v, b);
        destino_.append(b, 2);
    }

  private:
    QByteArray& destino_;
};

class Lector {
  public:
    Lector(const QByteArray& origen, int desde) : origen_(origen), pos_(desde) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(origen_[pos_++]); }
    std::int16_t I16() {
        const std::int16_t v = qFromLittleEndian<std::int16_t>(origen_.constData() + pos_);
        pos_ += 2;
        return v;
    }

  private:
    const QByteArray& origen_;
    int pos_;
};

} // namespace

QByteArray CodificarNombre(const QString& nombre) {
    return ACp1252(AjustarA20(nombre));
}

QString DecodificarNombre(const QByteArray& bytes) {
    return AjustarA20(DesdeCp1252(bytes.left(kLargoNombre)));
}

QByteArray CodificarUsuario(const Usuario& u) {
    QByteArray r = CodificarNombre(u.Nombre());
    r.reserve(kLargoRegistroUsuario);
    Escritor w(r);
    w.U8(u.Paso);
    w.I16(u.IntervaloDeBarrido);
    w.I16(u.IntervaloDeParpadeo);
    w.I16(u.Izquierda);
    w.I16(u.Derecha);
    w.I16(u.Arriba);
    w.I16(u.Abajo);
    w.I16(u.Click);
    w.I16(u.DobleClick);
    w.I16(u.Arrastrar);
    w.I16(u.BDerecho);
    w.U8(u.SwitchUsado);
    w.U8(u.PosicionVentana);
    w.I16(u.LeftLibre);
    w.I16(u.TopLibre);
    w.U8(u.Puerto);
    return r;
}

Usuario DecodificarUsuario(const QByteArray& registro) {
    // A short record reads as if padded with zero bytes.
    const QByteArray bytes = registro.leftJustified(kLargoRegistroUsuario, '\0', false);
    Usuario u;
    u.PonerNombre(DecodificarNombre(bytes.left(kLargoNombre)));
    Lector r(bytes, kLargoNombre);
    u.Paso = r.U8();
    u.IntervaloDeBarrido = r.I16();
    u.IntervaloDeParpadeo = r.I16();
    u.Izquierda = r.I16();
    u.Derecha = r.I16();
    u.Arriba = r.I16();
    u.Abajo = r.I16();
    u.Click = r.I16();
    u.DobleClick = r.I16();
    u.Arrastrar = r.I16();
    u.BDerecho = r.I16();
    u.SwitchUsado = r.U8();
    u.PosicionVentana = r.U8();
    u.LeftLibre = r.I16();
    u.TopLibre = r.I16();
    u.Puerto = r.U8();
    return u;
}

} // namespace zvl
