/*
 * Checks the windows on real widgets: which picture the arrow panel shows for its placing
 * position, and where the two crosshair lines and the screen under the pointer fall. The picture
 * cases write bitmaps to a temporary folder, load them and read one pixel back, its colour telling
 * both the picture's number and its folder. The line cases compare window flags, visibility and
 * geometry after each call.
 */
#include "ui/arrow_panel_window.h"
#include "ui/crosshair_lines_window.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace zvl;

namespace {
// Writes imagen<n>.bmp for each n, each 10 × 10 in a colour of its own
// (red = n * 20, blue = `marca`).
void Escribir(const QString& carpeta, std::initializer_list<int> numeros, int marca) {
    QDir().mkpath(carpeta);
    for (int n : numeros) {
        QImage imagen(10, 10, QImage::Format_RGB888);
        // Red stays within QColor's 0..255 up to n = 12 (240); 13 would give 260, an invalid
        // colour.
        imagen.fill(QColor(n * 20, 0, marca));
        QVERIFY(imagen.save(QDir(carpeta).filePath(QStringLiteral("imagen%1.bmp").arg(n)), "BMP"));
    }
}
// One pixel is enough, as each picture is filled with a single colour.
QRgb Color(const QLabel* l) {
    return l->pixmap().toImage().pixel(0, 0);
}
} // namespace

class TestVentanasCruz : public QObject {
    Q_OBJECT
  private slots:
    // imagen10.bmp from the profile's folder, else from the template beside
    // it; a folder with neither still loads and keeps position 9 off the
    // picture.
    void imagenDeColocar_data() {
        QTest::addColumn<bool>("enPerfil");
        QTest::addColumn<bool>("enPlantilla");
        QTest::addColumn<int>("azulEsperado"); // -1: picture unchanged
        // The expected blue is the `marca` of the folder the picture must come from: 1 for the
        // profile, 2 for the template.
        QTest::newRow("del perfil") << true << true << 1;
        QTest::newRow("de la plantilla") << false << true << 2;
        QTest::newRow("ninguna") << false << false << -1;
    }
    void imagenDeColocar() {
        QFETCH(bool, enPerfil);
        QFETCH(bool, enPlantilla);
        QFETCH(int, azulEsperado);
        QTemporaryDir raiz;
        const QString perfil = raiz.filePath("ana");
        const QString plantilla = raiz.filePath("general");
        // Both folders get pictures 1 to 9, so the rows differ only in who has imagen10.bmp.
        Escribir(perfil, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1);
        Escribir(plantilla, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2);
        if (enPerfil)
            Escribir(perfil, {10}, 1);
        if (enPlantilla)
            Escribir(plantilla, {10}, 2);
        VentanaFlechas::Imagenes imagenes;
        QString error;
        // Only the profile's folder is passed; the template has to be found from it, as the
        // sibling folder "general".
        QVERIFY2(VentanaFlechas::CargarImagenes(perfil, imagenes, error), qPrintable(error));
        VentanaFlechas panel(std::move(imagenes));
        // Position 8 goes first to put a known picture up (red 8 * 20 = 160); with no
        // imagen10.bmp, position 9 must leave that one showing.
        panel.MostrarLuz(8);
        panel.MostrarLuz(9);
        if (azulEsperado < 0) {
            QCOMPARE(Color(panel.imgImagen()), QColor(160, 0, 1).rgb());
        } else {
            QCOMPARE(Color(panel.imgImagen()), QColor(200, 0, azulEsperado).rgb());
        }
    }

    // The lines never take a click or the focus and sit on the places asked,
    // centred on them, across the whole screen.
    void lineas() {
        LineasCruzVentanas lineas;
        for (VentanaLinea* v : {&lineas.Vertical(), &lineas.Horizontal()}) {
            QVERIFY(v->windowFlags().testFlag(Qt::WindowTransparentForInput));
            QVERIFY(v->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
            QVERIFY(v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(v->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
            QVERIFY(v->testAttribute(Qt::WA_ShowWithoutActivating));
        }
        const QRect pantalla(100, 0, 800, 600);
        lineas.Mostrar(pantalla, 300, std::nullopt);
        QVERIFY(lineas.Vertical().isVisible());
        QVERIFY(!lineas.Horizontal().isVisible());
        // Five pixels centred on 300 are 298..302. The 300 is a desktop coordinate, not an offset
        // from the screen's left edge at 100.
        QCOMPARE(lineas.Vertical().geometry(), QRect(298, 0, 5, 600));
        lineas.Mostrar(pantalla, 300, 250);
        QVERIFY(lineas.Horizontal().isVisible());
        QCOMPARE(lineas.Horizontal().geometry(), QRect(100, 248, 800, 5));
        lineas.Ocultar();
        QVERIFY(!lineas.Vertical().isVisible());
        QVERIFY(!lineas.Horizontal().isVisible());
    }

    void pantallaDelPuntero() {
        LineasCruzVentanas lineas;
        const QRect principal = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(lineas.PantallaDe(std::nullopt), principal);
        QCOMPARE(lineas.PantallaDe(Punto{principal.center().x(), principal.center().y()}),
                 principal);
        // Off every screen: the main one.
        QCOMPARE(lineas.PantallaDe(Punto{-100000, -100000}), principal);
    }
};

// Widgets need a QApplication, which the guiless main does not create.
QTEST_MAIN(TestVentanasCruz)
#include "tst_crosshair_windows.moc"
