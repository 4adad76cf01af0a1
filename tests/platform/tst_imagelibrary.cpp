/*
 * Checks that ImageLibrary::imageNamed renders named icons for the main screen's scale. For every
 * icon at 2x and 3x, the image must have a device pixel ratio equal to the scale and a pixel size
 * of points times scale. It must have some opaque pixel and a transparent corner. An unknown name
 * must give a null image, and the app icon must load from resources.
 */
#include "platform/ImageLibrary.h"
#include "platform/Screen.h"

#include <QIcon>
#include <QtTest>

using platform::ImageLibrary;
using platform::Screen;

class TestImageLibrary : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void namedIconsRenderAtScreenScale_data();
    void namedIconsRenderAtScreenScale();
    void unknownNameGivesNullImage();
    void appIconLoads();
};

// Screen::main() is shared by all tests, so after each one its scale is put back to 2.0.
void TestImageLibrary::cleanup()
{
    Screen::main().setScale(2.0);
}

void TestImageLibrary::namedIconsRenderAtScreenScale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<qreal>("scale");

    // Each icon's size in points is the size it is shown at.
    const QList<std::pair<const char *, int>> icons{
        {"ic_settings.png", 28}, {"ic_graph.png", 28},    {"ic_btn_camera.png", 28},
        {"ic_mod.png", 26},      {"ic_mountain.png", 30}, {"ic_bar.png", 20},
        {"ic_gps.png", 20},      {"ic_arrow.png", 10},    {"ic_arrow_hl_pressure.png", 50},
        {"ic_wiki.png", 29},     {"ic_support.png", 29},  {"ic_rate.png", 29},
        {"ic_web.png", 29},      {"ic_apps.png", 29},     {"ic_nav_save.png", 30},
    };
    // 15 icons at two scales give 30 rows, tagged like "ic_arrow.png@3x".
    for (const qreal scale : {2.0, 3.0})
        for (const auto &[name, points] : icons)
            QTest::addRow("%s@%gx", name, scale) << QString::fromLatin1(name) << points << scale;
}

void TestImageLibrary::namedIconsRenderAtScreenScale()
{
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(qreal, scale);
    Screen::main().setScale(scale);

    const QImage image = ImageLibrary::imageNamed(name);

    QVERIFY(!image.isNull());
    QCOMPARE(image.devicePixelRatio(), scale);
    // ic_arrow.png at 10 points and scale 3 must be 30 by 30 pixels.
    QCOMPARE(image.size(), QSize(points, points) * scale);
    // Something is drawn, on a transparent ground so that tinting keeps the shape.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(drawn);
    // A transparent top-left pixel shows the icon is not a filled square.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestImageLibrary::unknownNameGivesNullImage()
{
    QVERIFY(ImageLibrary::imageNamed(QStringLiteral("ic_nothing.png")).isNull());
}

void TestImageLibrary::appIconLoads()
{
    const QIcon icon(QStringLiteral(":/icons/vindemark.svg"));
    QVERIFY(!icon.pixmap(64, 64).isNull());
}

QTEST_MAIN(TestImageLibrary)
#include "tst_imagelibrary.moc"
