/*
 * Checks that pictures held in less memory still show the same pixels. One test gives
 * ImagenCompacta made-up images and looks at the format, size, density and pixels that come back;
 * the other asks a panel for each scan position and compares its pixmap with the bitmap read
 * straight from the template folder. Qt Test runs each test once per row of the matching _data
 * function.
 */
#include "ui/arrow_panel_window.h"
#include "ui/compact_picture.h"

#include <QDir>
#include <QImageReader>
#include <QTest>

using zvl::ImagenCompacta;
using zvl::VentanaFlechas;

namespace {

// A picture of `colores` different opaque colours, one a pixel from the top
// left, the rest of it the first colour (black).
QImage ConColores(int colores) {
    QImage imagen(32, 32, QImage::Format_RGB32);
    imagen.fill(qRgb(0, 0, 0));
    // Red and green together spell out i, so no two pixels share a colour: i = 255 gives (255, 0,
    // 249) and i = 256 gives (0, 1, 0). The 32 × 32 picture has room for 1024.
    for (int i = 0; i < colores; ++i)
        imagen.setPixel(i % 32, i / 32, qRgb(i % 256, i / 256, (i * 7) % 256));
    return imagen;
}

// QImage counts images of different formats as unequal, so both sides are brought to one format
// before comparing.
QImage ComoRgb(const QImage& imagen) {
    return imagen.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TstPanelPictures : public QObject {
    Q_OBJECT
  private slots:
    void compacta_data() {
        QTest::addColumn<QImage>("imagen");
        QTest::addColumn<bool>("compactada");
        QTest::newRow("three colours") << ConColores(3) << true;
        QTest::newRow("256 colours, a full table") << ConColores(256) << true;
        QTest::newRow("257 colours, one too many") << ConColores(257) << false;
        QImage transparente(16, 16, QImage::Format_ARGB32);
        transparente.fill(Qt::transparent);
        // Just two colours, so the row turns on transparency and not on the colour count.
        transparente.setPixel(3, 3, qRgba(255, 0, 0, 255));
        QTest::newRow("with transparency") << transparente << false;
        QImage densa = ConColores(40);
        densa.setDevicePixelRatio(2.0);
        QTest::newRow("at twice the density") << densa << true;
        QImage bgr(20, 10, QImage::Format_RGB888);
        bgr.fill(qRgb(10, 200, 30));
        QTest::newRow("three bytes a pixel") << bgr << true;
        QTest::newRow("none") << QImage() << false;
    }
    // Smaller only where not a pixel changes.
    void compacta() {
        QFETCH(QImage, imagen);
        QFETCH(bool, compactada);
        const QImage compacta = ImagenCompacta(imagen);
        QCOMPARE(compacta.format() == QImage::Format_Indexed8, compactada);
        if (!compactada) {
            QCOMPARE(compacta.format(), imagen.format());
            QCOMPARE(compacta, imagen);
            return;
        }
        QCOMPARE(compacta.size(), imagen.size());
        QCOMPARE(compacta.devicePixelRatio(), imagen.devicePixelRatio());
        QCOMPARE(ComoRgb(compacta), ComoRgb(imagen));
    }

    // Each scan position shows its file's picture exactly as the file has
    // it, though the panel holds them in less memory.
    void elPanelMuestraCadaImagenComoElArchivo_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<QString>("archivo");
        for (int luz = 1; luz <= 8; ++luz)
            QTest::addRow("position %d", luz) << luz << QStringLiteral("imagen%1.bmp").arg(luz);
        // The file numbers skip 9: position 9 shows imagen10 and position 10 shows imagen11.
        QTest::newRow("place the pointer") << 9 << QStringLiteral("imagen10.bmp");
        QTest::newRow("choose a control") << 10 << QStringLiteral("imagen11.bmp");
    }
    void elPanelMuestraCadaImagenComoElArchivo() {
        QFETCH(int, luz);
        QFETCH(QString, archivo);
        VentanaFlechas::Imagenes imagenes;
        QString error;
        QVERIFY2(VentanaFlechas::CargarImagenes(QStringLiteral(ZVL_PLANTILLA_DIR), imagenes, error),
                 qPrintable(error));
        VentanaFlechas panel(std::move(imagenes));
        // Another position goes first, so the picture compared has to come from the second call
        // and not from an earlier state.
        panel.MostrarLuz(luz == 1 ? 2 : 1);
        panel.MostrarLuz(luz);
        QImageReader lector(QDir(QStringLiteral(ZVL_PLANTILLA_DIR)).filePath(archivo));
        const QImage delArchivo = lector.read();
        QVERIFY(!delArchivo.isNull());
        QCOMPARE(ComoRgb(panel.imgImagen()->pixmap().toImage()), ComoRgb(delArchivo));
    }
};

// The panel is a widget and uses pixmaps, which need the application object this macro creates.
QTEST_MAIN(TstPanelPictures)
#include "tst_panel_pictures.moc"
