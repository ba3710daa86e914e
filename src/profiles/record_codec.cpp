/*
 * Converts a profile to its 48-byte record and back: the 20-byte name first, then the settings.
 * RecorrerAjustes visits the settings for both directions, with Escritor appending and Lector
 * advancing through the bytes.
 */
#include "profiles/record_codec.h"

#include "profiles/cp1252.h"

#include <QtEndian>

namespace zvl {

namespace {

// Appends each setting little-endian, at its width.
class Escritor {
  public:
    explicit Escritor(QByteArray& destino) : destino_(destino) {}
    void operator()(std::uint8_t v) { destino_.append(static_cast<char>(v)); }
    void operator()(std::int16_t v) {
        char b[2];
        // Fixes the byte order whatever the machine: 0x0102 is stored as 02 01.
        qToLittleEndian<std::int16_t>(v, b);
        destino_.append(b, 2);
    }

  private:
    QByteArray& destino_;
};

// Reads each setting little-endian, at its width, from a whole record.
class Lector {
  public:
    // Positions are not checked, so the array must hold a whole record and outlive the reader.
    Lector(const QByteArray& origen, int desde) : origen_(origen), pos_(desde) {}
    void operator()(std::uint8_t& v) { v = static_cast<std::uint8_t>(origen_[pos_++]); }
    void operator()(std::int16_t& v) {
        v = qFromLittleEndian<std::int16_t>(origen_.constData() + pos_);
        pos_ += 2;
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
    // Appends to the same array after the name, filling the 28 bytes left of the 48.
    RecorrerAjustes(u, Escritor(r));
    return r;
}

Usuario DecodificarUsuario(const QByteArray& registro) {
    // A short record reads as if padded with zero bytes.
    const QByteArray bytes = registro.leftJustified(kLargoRegistroUsuario, '\0', false);
    Usuario u;
    u.PonerNombre(DecodificarNombre(bytes.left(kLargoNombre)));
    // Starts at byte 20, just past the name.
    RecorrerAjustes(u, Lector(bytes, kLargoNombre));
    return u;
}

} // namespace zvl
