#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/ScreenController.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtTest>

using namespace platform;

namespace {
// A screen that counts its appearance steps.
class CountingScreen : public ScreenController
{
public:
    int loads = 0;
    int appearances = 0;

protected:
    void viewDidLoad() override { ++loads; }
    void viewWillAppear(bool) override { ++appearances; }
};
} // namespace

// Draws a label's text with its own drawing and, for comparison, with QPainter::drawText.
class DrawnLabel : public Label
{
public:
    using Label::Label;
    QImage drawn(qreal scale, bool direct)
    {
        const QRectF area = bounds().marginsAdded(overflow());
        QImage image((area.size() * scale).toSize() + QSize(2, 2),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-area.topLeft() + QPointF(0.3, 0.6));
        if (!direct) {
            draw(painter);
            return image;
        }
        painter.setFont(fittedFont());
        painter.setPen(textColor());
        const QRectF rect = bounds().adjusted(0, -overflow().top(), 0, overflow().bottom());
        painter.drawText(rect,
                         int(textAlignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                             Qt::TextSingleLine,
                         text());
        return image;
    }
};

class TestViews : public QObject
{
    Q_OBJECT
private slots:
    void countStartsFromShownNumber();
    void newFormatRedrawsAtOnce();
    void countStopsWhenArrived();
    void countToZeroShowsTheFormat();
    void countWakesOnlyForNewText();
    void easing_data();
    void easing();
    void spring_data();
    void spring();
    void labelShrinksToFitWidth();
    void tallTextSpillsOverFrame();
    void keptLineDrawsAsDrawText_data();
    void keptLineDrawsAsDrawText();
    void subviewsUseFrameCoordinates();
    void hiddenButtonUsesOwnBounds();
    void appearanceSteps();
};

void TestViews::countStartsFromShownNumber()
{
    CountingLabel label(QRectF(0, 0, 100, 20));
    label.setFormat(QStringLiteral("%0.1f"));
    label.setAnimationDuration(0.5);
    label.countFromCurrentValueTo(100);
    label.setProgress(0.5); // half way: ease-in-out is at half the distance
    QCOMPARE(label.currentValue(), 50.f);
    QCOMPARE(label.text(), "50.0");
    label.countFromCurrentValueTo(0);
    label.setProgress(0.01);
    QVERIFY(label.currentValue() <= 50.f && label.currentValue() > 49.f);
}

void TestViews::newFormatRedrawsAtOnce()
{
    CountingLabel label(QRectF(0, 0, 100, 20));
    label.setFormat(QStringLiteral("%0.2f"));
    label.setValue(12.5f);
    QCOMPARE(label.text(), "12.50");
    label.setFormat(QStringLiteral("%0.4f"));
    QCOMPARE(label.text(), "12.5000");
}

void TestViews::countStopsWhenArrived()
{
    CountingLabel label(QRectF(0, 0, 100, 20));
    label.setFormat(QStringLiteral("%0.2f"));
    label.setAnimationDuration(0.5);
    label.countFromCurrentValueTo(3);
    QVERIFY(label.isCounting());
    label.setProgress(1);
    QVERIFY(!label.isCounting());
    QCOMPARE(label.text(), "3.00");
    // The same target again starts nothing.
    label.countFromCurrentValueTo(3);
    QVERIFY(!label.isCounting());
}

void TestViews::countToZeroShowsTheFormat()
{
    // Made as the screens make it: format first, then the initial text "0".
    CountingLabel label(QRectF(0, 0, 100, 20));
    label.setFormat(QStringLiteral("%0.2f"));
    label.setAnimationDuration(0.5);
    label.setText(QStringLiteral("0"));
    label.countFromCurrentValueTo(0);
    QCOMPARE(label.text(), "0.00");
}

void TestViews::countWakesOnlyForNewText()
{
    CountingLabel label(QRectF(0, 0, 100, 20));
    label.setFormat(QStringLiteral("%0.2f"));
    label.setAnimationDuration(0.5);
    label.setValue(993.01f);
    label.countFromCurrentValueTo(993.02f);
    // One step of the last digit: the text changes half way, and the count sleeps till then.
    QTimer *tick = label.findChild<QTimer *>();
    QVERIFY(tick->isActive());
    QVERIFY(tick->interval() >= 240 && tick->interval() <= 250);
    label.setProgress(0.49);
    QCOMPARE(label.text(), "993.01");
    label.setProgress(0.51);
    QCOMPARE(label.text(), "993.02");
}

void TestViews::easing_data()
{
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<qreal>("eased");
    QTest::newRow("start") << 0.0 << 0.0;
    QTest::newRow("slow start") << 0.25 << 0.125;
    QTest::newRow("middle") << 0.5 << 0.5;
    QTest::newRow("slow end") << 0.75 << 0.875;
    QTest::newRow("end") << 1.0 << 1.0;
}

void TestViews::easing()
{
    QFETCH(qreal, progress);
    QFETCH(qreal, eased);
    QCOMPARE(CountingLabel::easedProgress(progress), eased);
    QCOMPARE(CountingLabel::progressForEased(eased), progress);
}

void TestViews::spring_data()
{
    QTest::addColumn<double>("damping");
    QTest::addColumn<bool>("overshoots");
    QTest::newRow("damping 0.75 overshoots a little") << 0.75 << true;
    QTest::newRow("critical damping does not") << 1.0 << false;
}

void TestViews::spring()
{
    QFETCH(double, damping);
    QFETCH(bool, overshoots);
    const ViewAnimation::Spring spring{1.0, damping, 0};
    QCOMPARE(ViewAnimation::springProgress(0, spring), 0.0);
    QCOMPARE(ViewAnimation::springProgress(1, spring), 1.0);
    double highest = 0;
    for (int i = 1; i < 100; ++i)
        highest = qMax(highest, ViewAnimation::springProgress(i / 100.0, spring));
    QCOMPARE(highest > 1.0, overshoots);
    QVERIFY(highest < 1.1);
    QVERIFY(qAbs(1 - ViewAnimation::springProgress(0.95, spring)) < 0.02);
}

void TestViews::labelShrinksToFitWidth()
{
    Label label(QRectF(0, 0, 40, 20));
    label.setFont(Fonts::system(16));
    label.setText(QStringLiteral("12345.67"));
    QCOMPARE(label.fittedFont().pixelSize(), 16);
    label.setAdjustsFontSizeToFitWidth(true);
    const QFont fitted = label.fittedFont();
    QVERIFY(QFontMetricsF(fitted).horizontalAdvance(label.text()) <= 40);
    QVERIFY(QFontMetricsF(fitted).height() < QFontMetricsF(label.font()).height());
}

void TestViews::tallTextSpillsOverFrame()
{
    QWidget parent;
    Label label(QRectF(10, 50, 200, 8), &parent);
    label.setFont(Fonts::system(9.5));
    label.setText(QStringLiteral("Caption"));
    QCOMPARE(label.frame(), QRectF(10, 50, 200, 8));
    // The widget reaches above and below the frame, so the text is not cut.
    QVERIFY(label.geometry().top() < 50 - 2);
    QVERIFY(label.geometry().bottom() > 58 + 2);
}

void TestViews::keptLineDrawsAsDrawText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("width");

    QTest::newRow("number, centred") << "1013.25" << int(Qt::AlignHCenter) << 32.0 << 2.0 << 200.0;
    QTest::newRow("number, right") << "-12.5" << int(Qt::AlignRight) << 17.0 << 3.0 << 61.5;
    QTest::newRow("words, left") << "Sea level pressure" << int(Qt::AlignLeft) << 9.5 << 2.0
                                 << 120.0;
    QTest::newRow("wider than the frame")
        << "Pressione assoluta misurata" << int(Qt::AlignHCenter) << 17.0 << 2.0 << 40.0;
    QTest::newRow("trailing space, scale 1")
        << "hPa " << int(Qt::AlignRight) << 13.0 << 1.0 << 50.0;
}

// A kept line is drawn to the pixel where drawing the text anew would put it, the second
// time (from the kept layout) as the first.
void TestViews::keptLineDrawsAsDrawText()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(qreal, size);
    QFETCH(qreal, scale);
    QFETCH(qreal, width);

    DrawnLabel label(QRectF(10.25, 20.5, width, size * 1.4));
    label.setFont(Fonts::system(size));
    label.setTextColor(Qt::white);
    label.setTextAlignment(Qt::Alignment(alignment));
    label.setText(text);
    const QImage expected = label.drawn(scale, true);
    QCOMPARE(label.drawn(scale, false), expected);
    QCOMPARE(label.drawn(scale, false), expected);
}

void TestViews::subviewsUseFrameCoordinates()
{
    QWidget root;
    View outer(QRectF(100, 100, 50, 50), &root);
    outer.setOverflow(QMarginsF(20, 30, 0, 0));
    View inner(QRectF(-10, -20, 10, 10), &outer);
    QCOMPARE(outer.geometry(), QRect(80, 70, 70, 80));
    QCOMPARE(inner.mapTo(&root, QPoint(0, 0)), QPoint(90, 80));
}

void TestViews::hiddenButtonUsesOwnBounds()
{
    QWidget root;
    Button button(QRectF(10, 10, 28, 28), &root);
    button.setHitTestEdgeInsets({-10, -20, -20, -10});
    QVERIFY(button.pointInside(QPointF(-15, 14)));
    button.hide();
    QVERIFY(!button.pointInside(QPointF(-15, 14)));
    QVERIFY(button.pointInside(QPointF(1, 1)));
    QCOMPARE(Button().hitTestEdgeInsets(), EdgeInsets{});
}

void TestViews::appearanceSteps()
{
    QWidget window;
    window.resize(200, 300);
    auto *screen = new CountingScreen;
    screen->setParent(&window);
    window.show();
    QCOMPARE(screen->loads, 1);
    QCOMPARE(screen->appearances, 1);
    // Closing a screen it presented makes it appear again; it does not load again.
    screen->presentViewController(new ScreenController, false);
    QVERIFY(!screen->isVisible());
    screen->dismissViewController(false);
    QCOMPARE(screen->appearances, 2);
    QCOMPARE(screen->loads, 1);
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
