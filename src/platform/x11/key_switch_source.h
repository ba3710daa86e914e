#pragma once

#include "switches/key_events.h"
#include "switches/switch_source.h"

#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>

typedef struct _XDisplay Display;

namespace zvl {

// The switch as one key of every keyboard of the X desktop. The key is
// grabbed on the root window under every combination of the lock modifiers,
// so that the focused program never receives it. A held key is one closure:
// autorepeat gives no new one.
class FuenteTeclaX11 final : public FuenteSwitch {
  public:
    // `tecla`: an X key name (F12, Pause). `avisar` shows one message (the
    // key is held by another program). nullptr with `error` when the X
    // display cannot be reached or the name is no key of this keyboard.
    static std::unique_ptr<FuenteTeclaX11>
    Crear(const QString& tecla, std::function<void(const QString&)> avisar, QString& error);
    ~FuenteTeclaX11() override;

    int Switches() const override { return 1; }
    int SwitchElegido() const override { return 1; }
    bool Leer(int numero, bool& cerrado) override;
    bool Alimentar(int) override { return true; }
    // Grabs the key; says so once when another program holds it.
    void Abrir() override;
    void Cerrar() override;
    bool Conectado() const override { return tomada_; }
    // The key's state changes only with its events.
    bool AvisaTodoCambio() const override { return true; }

  private:
    FuenteTeclaX11(Display* pantalla, QString tecla, int codigo,
                   std::function<void(const QString&)> avisar);
    void LeerEventos();
    void Poner(bool cerrado);

    Display* pantalla_;
    QString nombre_;
    int codigo_;
    std::function<void(const QString&)> avisar_;
    std::unique_ptr<QSocketNotifier> eventos_;
    bool tomada_ = false;
    bool avisado_ = false;
    TeclaDeX tecla_;
};

// Whether `tecla` is an X key name.
bool EsNombreDeTecla(const QString& tecla);
// Whether `tecla` is an X key name used for typing: letters, digits,
// Space, Return, Tab, Escape, BackSpace, the arrows.
bool EsTeclaDeEscritura(const QString& tecla);

} // namespace zvl
