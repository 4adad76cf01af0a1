/*
 * Tests the photo stamping in ImageLabels and the text building in StampTexts with QtTest. The
 * expected values describe this flow: a photo is scaled to cover a 900 x 1400 picture and
 * centre-cropped, its lower half is darkened, and the place, pressure, altitude and watermark
 * texts are drawn on fixed rows. Geometry slots check the computed sizes and origins directly.
 * Pixel slots stamp solid-colour or fixture photos and sample the result. QtTest runs the slots in
 * declaration order, and one slot changes the shared main screen scale without restoring it.
 */
#include "FixturePhoto.h"

#include "screens/photo/ImageLabels.h"
#include "screens/photo/StampTexts.h"

#include "platform/Screen.h"

#include <QDir>
#include <QPainter>
#include <QtTest>
#include <algorithm>

class TestImageLabels : public QObject
{
    Q_OBJECT
private slots:
    void scaleAndCrop_data();
    void scaleAndCrop();
    void textPlacement_data();
    void textPlacement();
    void stampedPictureKeepsTopHalfAndDarkensFoot_data();
    void stampedPictureKeepsTopHalfAndDarkensFoot();
    void croppingFirstMatchesScalingTheWholePhoto_data();
    void croppingFirstMatchesScalingTheWholePhoto();
    void everyTextIsStamped();
    void photoWithoutPixelsGivesNoPicture_data();
    void photoWithoutPixelsGivesNoPicture();
    void textImageIsTheTextsSizeWithGlow();
    void gradientDarkensLowerHalfOnly();
    void stampTexts_data();
    void stampTexts();
    void writesStampedFixture();
};

// Each row gives a photo size, the size the photo should be scaled to so that it covers 900 x
// 1400, and where the crop starts in the scaled photo.
void TestImageLabels::scaleAndCrop_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("scaled");
    QTest::addColumn<QPointF>("origin");
    // The cover factor is max(900/4000, 1400/3000) = 0.4667, which gives 1867 x 1400; the 967
    // extra columns are split evenly, so the crop starts at 483.5.
    QTest::newRow("landscape 4000x3000")
        << QSize(4000, 3000) << QSize(1867, 1400) << QPointF(483.5, 0);
    QTest::newRow("portrait 3000x4000") << QSize(3000, 4000) << QSize(1050, 1400) << QPointF(75, 0);
    QTest::newRow("small 600x800 enlarged")
        << QSize(600, 800) << QSize(1050, 1400) << QPointF(75, 0);
    QTest::newRow("exact 900x1400") << QSize(900, 1400) << QSize(900, 1400) << QPointF(0, 0);
    // Here the factor is 1, so nothing is scaled and the 1600 extra rows put the crop at y = 800.
    QTest::newRow("tall 900x3000") << QSize(900, 3000) << QSize(900, 3000) << QPointF(0, 800);
    // A single pixel is enlarged 1400 times, and (1400 - 900) / 2 = 250.
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(1400, 1400) << QPointF(250, 0);
}

void TestImageLabels::scaleAndCrop()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, scaled);
    QFETCH(QPointF, origin);
    const ImageLabels::ScaleAndCrop fit = ImageLabels::scaleAndCrop(photo);
    QCOMPARE(fit.scaledSize, scaled);
    QCOMPARE(fit.origin, origin);
    // Whatever the input size, the finished base must be exactly 900 x 1400 at device pixel ratio
    // 1.
    const QImage base = ImageLabels::scaledAndCropped(fixturePhoto(photo.width(), photo.height()));
    QCOMPARE(base.size(), QSize(900, 1400));
    QCOMPARE(base.devicePixelRatio(), 1.0);
}

// Place texts wider than 800 are shrunk to 800, keeping their aspect. Every text then ends 50
// pixels from the right edge, so its x is 850 minus its width, on a fixed row for each kind.
void TestImageLabels::textPlacement_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QSizeF>("textSize");
    QTest::addColumn<QSizeF>("drawnSize");
    QTest::addColumn<QPointF>("origin");
    // 1000 x 150 shrinks by 0.8 to 800 x 120, so x = 850 - 800 = 50; the row stays 970 whatever
    // the height.
    QTest::newRow("place 1000 wide reduced by 0.8")
        << "place" << QSizeF(1000, 150) << QSizeF(800, 120) << QPointF(50, 970);
    QTest::newRow("place 600 wide unchanged")
        << "place" << QSizeF(600, 150) << QSizeF(600, 150) << QPointF(250, 970);
    QTest::newRow("place exactly 800 wide unchanged")
        << "place" << QSizeF(800, 150) << QSizeF(800, 150) << QPointF(50, 970);
    QTest::newRow("pressure") << "pressure" << QSizeF(500, 95) << QSizeF(500, 95)
                              << QPointF(350, 1140);
    // Readings are neither shrunk nor clamped: 850 - 1000 puts the text at x = -150.
    QTest::newRow("long pressure runs off the left edge")
        << "pressure" << QSizeF(1000, 95) << QSizeF(1000, 95) << QPointF(-150, 1140);
    QTest::newRow("altitude") << "altitude" << QSizeF(400, 95) << QSizeF(400, 95)
                              << QPointF(450, 1260);
}

void TestImageLabels::textPlacement()
{
    QFETCH(QString, which);
    QFETCH(QSizeF, textSize);
    QFETCH(QSizeF, drawnSize);
    QFETCH(QPointF, origin);
    const QSize picture(900, 1400);
    if (which == u"place") {
        const QSizeF fitted = ImageLabels::fittedPlaceSize(textSize);
        QCOMPARE(fitted, drawnSize);
        QCOMPARE(ImageLabels::placeOrigin(fitted, picture), origin);
    } else if (which == u"pressure") {
        QCOMPARE(ImageLabels::pressureOrigin(textSize, picture), origin);
    } else {
        QCOMPARE(ImageLabels::altitudeOrigin(textSize, picture), origin);
    }
    // The watermark origin depends only on the picture: 50 from the left, on row 1358.
    QCOMPARE(ImageLabels::watermarkOrigin(picture), QPointF(50, 1358));
}

void TestImageLabels::stampedPictureKeepsTopHalfAndDarkensFoot_data()
{
    QTest::addColumn<QSize>("photoSize");
    QTest::newRow("landscape") << QSize(4000, 3000);
    QTest::newRow("portrait") << QSize(3000, 4000);
    QTest::newRow("small") << QSize(600, 800);
    // Scaled whole these would need 42,000,000 x 1400 and 900 x 180,000,000 pixels.
    QTest::newRow("extreme wide 30000x1") << QSize(30000, 1);
    QTest::newRow("extreme tall 1x200000") << QSize(1, 200000);
}

void TestImageLabels::stampedPictureKeepsTopHalfAndDarkensFoot()
{
    QFETCH(QSize, photoSize);
    QImage photo(photoSize, QImage::Format_RGB32);
    // A flat colour makes every untouched pixel exactly predictable.
    photo.fill(QColor(200, 120, 60));
    const auto stamped =
        ImageLabels::createImagesLocation(photo, "Trento", "1013.25 mBar", "194.00 m");
    QVERIFY(stamped);
    QCOMPARE(stamped->size(), QSize(900, 1400));
    QCOMPARE(stamped->devicePixelRatio(), 1.0);
    // Rows 0 to 699 form the upper half, which must come out unchanged; it is sampled every 7th
    // row and every 9th column.
    for (int y = 0; y < 700; y += 7)
        for (int x = 0; x < 900; x += 9)
            QCOMPARE(stamped->pixelColor(x, y), QColor(200, 120, 60));
    // 70 % black at the foot, where no text stands (left of the readings, below the
    // watermark's letters).
    const QColor foot = stamped->pixelColor(10, 1399);
    // 200 × 0.3 = 60 and 120 × 0.3 = 36, allowed within 3 for rounding.
    QVERIFY2(qAbs(foot.red() - 60) <= 3, qPrintable(QString::number(foot.red())));
    QVERIFY(qAbs(foot.green() - 36) <= 3);
    // Halfway down the lower half: 35 % black.
    const QColor middle = stamped->pixelColor(10, 1050);
    // At row 1050, half-way through the lower half, 200 × 0.65 = 130.
    QVERIFY2(qAbs(middle.red() - 130) <= 4, qPrintable(QString::number(middle.red())));
}

// Brightest pixel of a band of rows: the white letters stand out of a black photo.
static int brightest(const QImage &image, int top, int bottom, int left = 0, int right = 900)
{
    // Scans the rows top to bottom - 1 and the columns left to right - 1, with both ends
    // exclusive, keeping the highest qGray; an empty band gives 0.
    int best = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            best = qMax(best, qGray(image.pixel(x, y)));
    return best;
}

void TestImageLabels::everyTextIsStamped()
{
    // On a black photo the darkening changes nothing, so any bright pixel must come from a text.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::black);
    const auto stamped = ImageLabels::createImagesLocation(photo, "---", "--.- -", "--.- -");
    QVERIFY(stamped);
    // The bands follow the rows checked in textPlacement: 970, 1140, 1260 and 1358.
    QVERIFY(brightest(*stamped, 970, 1140, 450) > 200);      // place, flush right
    QVERIFY(brightest(*stamped, 1140, 1260, 450) > 200);     // pressure
    QVERIFY(brightest(*stamped, 1260, 1358, 450) > 200);     // altitude
    QVERIFY(brightest(*stamped, 1358, 1400, 50, 300) > 150); // watermark, flush left
    // Exactly 0 rather than a threshold, so any glow or stray paint in this area fails the test.
    QCOMPARE(brightest(*stamped, 970, 1358, 0, 400), 0);     // nothing left of the readings
    QCOMPARE(brightest(*stamped, 0, 970), 0);                // nothing above the place
}

void TestImageLabels::croppingFirstMatchesScalingTheWholePhoto_data()
{
    QTest::addColumn<QSize>("photoSize");
    QTest::newRow("landscape 4000x3000") << QSize(4000, 3000);
    QTest::newRow("portrait 3000x4000") << QSize(3000, 4000);
    QTest::newRow("small 600x800") << QSize(600, 800);
    QTest::newRow("odd 1234x777") << QSize(1234, 777);
}

void TestImageLabels::croppingFirstMatchesScalingTheWholePhoto()
{
    // Only the crop's part of the photo is scaled; the picture is the one that scaling the
    // whole photo and cropping it gives.
    QFETCH(QSize, photoSize);
    const QImage photo = fixturePhoto(photoSize.width(), photoSize.height());
    const ImageLabels::ScaleAndCrop fit = ImageLabels::scaleAndCrop(photoSize);
    // Reference picture: the whole photo is scaled to fit.scaledSize and shifted by -origin, so
    // the crop's corner lands at 0,0.
    QImage whole(900, 1400, QImage::Format_ARGB32_Premultiplied);
    QPainter(&whole).drawImage(
        -fit.origin, photo.scaled(fit.scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Compared in blocks of 4 x 4 pixels: a drawing's hard edges may fall a fraction of a
    // pixel apart, while a crop moved by a pixel or scaled wrongly shows in whole blocks.
    const QSize blocks(225, 350);
    // 225 x 350 is the picture divided by 4 each way, so smooth scaling averages each 4 x 4 block
    // into one pixel.
    const QImage a = whole.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = ImageLabels::scaledAndCropped(photo).scaled(blocks, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation);
    int worst = 0;
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                              qAbs(qBlue(p) - qBlue(q))});
        }
    // At most 8 levels of difference per channel are allowed in any block.
    QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
    // The crop-first path must never read more source pixels than the photo has.
    const QRect kept = ImageLabels::keptSource(photoSize);
    QVERIFY(kept.width() * kept.height() <= qint64(photoSize.width()) * photoSize.height());
}

void TestImageLabels::photoWithoutPixelsGivesNoPicture_data()
{
    QTest::addColumn<QImage>("photo");
    QTest::newRow("null") << QImage();
    QTest::newRow("zero width") << QImage(0, 10, QImage::Format_RGB32);
    // Scaled to cover the picture, its height would overflow the geometry: refused, never a
    // black picture.
    QImage needle(1, 3'000'000, QImage::Format_RGB32);
    needle.fill(Qt::white);
    // With a 1-pixel width the cover factor is 900, giving a height of 2,700,000,000, which is
    // above the 2,147,483,647 an int can hold.
    QTest::newRow("1x3000000 beyond the geometry") << needle;
}

void TestImageLabels::photoWithoutPixelsGivesNoPicture()
{
    QFETCH(QImage, photo);
    // Each row must yield an empty result rather than a picture.
    QVERIFY(!ImageLabels::createImagesLocation(photo, "Trento", "1.00 atm", "0.00 m"));
}

void TestImageLabels::textImageIsTheTextsSizeWithGlow()
{
    // Sets the scale of the shared main screen. Nothing here restores it, so the slots declared
    // after this one run with a scale of 2.0.
    platform::Screen::main().setScale(2.0);
    const QImage text = ImageLabels::imageFromText("Trento", 130);
    QCOMPARE(text.devicePixelRatio(), 2.0);
    // Dividing by the ratio gives the size in points, which is the unit of the bounds below.
    const QSizeF points = QSizeF(text.size()) / 2.0;
    QVERIFY(points.width() > 300 && points.width() < 500);
    QVERIFY(points.height() > 130 && points.height() < 200);
    // White letters, and a dark, half-transparent glow around them.
    bool white = false;
    bool glow = false;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) {
            const QColor c = text.pixelColor(x, y);
            white |= c.alpha() == 255 && c.red() == 255;
            // Glow pixels are partly transparent and near black; letter pixels are opaque with
            // full red.
            glow |= c.alpha() > 40 && c.alpha() < 230 && c.red() < 30;
        }
    QVERIFY(white);
    QVERIFY(glow);
    // An empty text still yields an image at least one pixel wide.
    QVERIFY(ImageLabels::imageFromText("", 80).width() >= 1);
}

void TestImageLabels::gradientDarkensLowerHalfOnly()
{
    // At ratio 1 there is one pixel per point, so the image is exactly 100 x 200.
    const QImage gradient = ImageLabels::gradientImageWithSize(QSizeF(100, 200), 1.0);
    QCOMPARE(gradient.size(), QSize(100, 200));
    for (int y = 0; y < 100; ++y)
        QCOMPARE(qAlpha(gradient.pixel(50, y)), 0);
    // The samples match 35 % and 70 % of 255: about 89 at row 150 and about 178 at the last row.
    QVERIFY(qAbs(qAlpha(gradient.pixel(50, 150)) - 89) <= 3);
    QVERIFY(qAbs(qAlpha(gradient.pixel(50, 199)) - 178) <= 3);
    // The gradient's colour is black, so it can only darken.
    QCOMPARE(qRed(gradient.pixel(50, 199)), 0);
}

// In the rows, kPa becomes mBar and hPa by multiplying by 10 and atm by dividing by 101.325, and
// metres become feet by dividing by 0.3048; every reading shows two decimals and its unit.
void TestImageLabels::stampTexts_data()
{
    QTest::addColumn<std::optional<QString>>("city");
    QTest::addColumn<std::optional<double>>("kPa");
    QTest::addColumn<std::optional<double>>("metres");
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<int>("altitudeUnit");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("altitude");
    using S = std::optional<QString>;
    using D = std::optional<double>;
    QTest::newRow("everything known, mBar and m")
        << S("Trento") << D(101.325) << D(194) << int(PressureUnitMBar) << int(AltitudeUnitMeter)
        << "Trento"
        << "1013.25 mBar"
        << "194.00 m";
    // A missing city becomes "---", and 101.325 kPa rounds to 101.33.
    QTest::newRow("no place yet") << S() << D(101.325) << D(0) << int(PressureUnitKPa)
                                  << int(AltitudeUnitMeter) << "---"
                                  << "101.33 kPa"
                                  << "0.00 m";
    // An empty city is kept empty and is not replaced with "---".
    QTest::newRow("empty place stays empty")
        << S("") << D(101.325) << D(0) << int(PressureUnitHPa) << int(AltitudeUnitFeet) << ""
        << "1013.25 hPa"
        << "0.00 ft";
    QTest::newRow("atm with two decimals")
        << S("Bolzano") << D(101.325) << D(100) << int(PressureUnitAtm) << int(AltitudeUnitFeet)
        << "Bolzano"
        << "1.00 atm"
        << "328.08 ft";
    // Without readings, both pressure and altitude show the placeholder "--.- -".
    QTest::newRow("no readings") << S() << D() << D() << int(PressureUnitMBar)
                                 << int(AltitudeUnitMeter) << "---"
                                 << "--.- -"
                                 << "--.- -";
    // Code 9 matches no pressure unit and is shown as kPa; -12.345 rounds to -12.35.
    QTest::newRow("unknown unit code named kPa")
        << S("X") << D(100) << D(-12.345) << 9 << int(AltitudeUnitMeter) << "X"
        << "100.00 kPa"
        << "-12.35 m";
}

void TestImageLabels::stampTexts()
{
    QFETCH(std::optional<QString>, city);
    QFETCH(std::optional<double>, kPa);
    QFETCH(std::optional<double>, metres);
    QFETCH(int, pressureUnit);
    QFETCH(int, altitudeUnit);
    // The items need a timestamp to be built, but it appears in none of the expected texts.
    const QDateTime now = QDateTime::currentDateTime();
    std::optional<PressureItem> pressure;
    if (kPa)
        pressure.emplace(*kPa, now);
    std::optional<AltitudeItem> altitude;
    if (metres)
        altitude.emplace(*metres, now);
    const StampTexts texts = StampTexts::make(
        city, pressure, altitude, PressureUnitCode(pressureUnit), AltitudeUnitCode(altitudeUnit));
    QTEST(texts.place, "place");
    QTEST(texts.pressure, "pressure");
    QTEST(texts.altitude, "altitude");
}

void TestImageLabels::writesStampedFixture()
{
    const auto stamped = ImageLabels::createImagesLocation(fixturePhoto(4000, 3000), "Trento",
                                                           "1013.25 mBar", "194.00 m");
    QVERIFY(stamped);
    // The output directory comes from VINDEMARK_TEST_OUTPUT, or else the system temp directory;
    // mkpath creates it if it is missing.
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    QVERIFY(stamped->save(out + "/ImageLabels-stamped.png"));
}

QTEST_MAIN(TestImageLabels)
#include "tst_imagelabels.moc"
