#include "shell/on_top.h"

#include "platform/window_hints.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace zvl {

namespace {

// The hints handed to the program: a child of the application, so that every
// window finds them and they go with it.
class PistasInstaladas final : public QObject {
    Q_OBJECT
  public:
    PistasInstaladas(QCoreApplication& app, std::unique_ptr<PistasDeVentana> pistas)
        : QObject(&app), pistas_(std::move(pistas)) {}
    const PistasDeVentana& Pistas() const { return *pistas_; }

  private:
    std::unique_ptr<PistasDeVentana> pistas_;
};

// The hints the windows may ask for now: none before they were handed over,
// nor off the platform they reach.
const PistasDeVentana* PistasPosibles() {
    const QCoreApplication* app = QCoreApplication::instance();
    const auto* instaladas =
        app ? app->findChild<PistasInstaladas*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!instaladas || !instaladas->Pistas().Posibles())
        return nullptr;
    return &instaladas->Pistas();
}

VentanaNativa Nativa(QWidget* ventana) {
    return static_cast<VentanaNativa>(ventana->winId());
}

} // namespace

void InstalarPistasDeVentana(QCoreApplication& app, std::unique_ptr<PistasDeVentana> pistas) {
    delete app.findChild<PistasInstaladas*>(QString(), Qt::FindDirectChildrenOnly);
    if (pistas)
        new PistasInstaladas(app, std::move(pistas)); // owned by `app`
}

void VentanaOnTop(QWidget* ventana, bool encima) {
    if (!ventana)
        return;
    // Through the native window: QWidget::setWindowFlags would hide it.
    if (QWindow* nativa = ventana->windowHandle())
        nativa->setFlag(Qt::WindowStaysOnTopHint, encima);
    else
        ventana->setWindowFlag(Qt::WindowStaysOnTopHint, encima);
}

bool HayVentanaOnTop() {
    const auto ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(), [](const QWidget* ventana) {
        // VentanaOnTop sets the flag on the native window alone.
        const QWindow* nativa = ventana->windowHandle();
        const Qt::WindowFlags banderas = nativa ? nativa->flags() : ventana->windowFlags();
        return ventana->isVisible() && (banderas & Qt::WindowStaysOnTopHint);
    });
}

void FueraDeLaBarraDeTareas(QWidget* ventana) {
    const PistasDeVentana* pistas = PistasPosibles();
    if (!ventana || !pistas)
        return;
    pistas->OmitirEnBarraDeTareas(Nativa(ventana));
}

void FueraDeLaBarraConAltTab(QWidget* ventana) {
    const PistasDeVentana* pistas = PistasPosibles();
    if (!ventana || !pistas)
        return;
    // Out of the taskbar is out of openbox's Alt+Tab too; there the window
    // is a toolbar (SoloBarraDeTitulo), which its taskbars leave out anyway.
    if (!pistas->BotonesSoloPorTipo())
        pistas->OmitirEnBarraDeTareas(Nativa(ventana));
}

void SoloBarraDeTitulo(QWidget* ventana, bool cerrar) {
    const PistasDeVentana* pistas = PistasPosibles();
    if (!ventana || !pistas)
        return;
    pistas->SoloTituloYBorde(Nativa(ventana), cerrar);
}

} // namespace zvl

#include "on_top.moc"
