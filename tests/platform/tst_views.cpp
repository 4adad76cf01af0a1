#include "platform/Button.h"
#include "platform/CountingLabel.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/ScreenController.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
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
    void countRepaintsOnlyItsLine();
    void labelsCountingTogetherStepTogether();
    void keptShapeLiesWhereTheFrameFalls_data();
    void keptShapeLiesWhereTheFrameFalls();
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
    // One step of the last digit: the text changes half way, and the count sleeps till the
    // first shared frame (a thirtieth of a second) from then.
    const int wait = label.msToNextStep();
    QVERIFY2(wait >= 249 && wait <= 250 + 34, qPrintable(QString::number(wait)));
    label.setProgress(0.49);
    QCOMPARE(label.text(), "993.01");
    label.setProgress(0.51);
    QCOMPARE(label.text(), "993.02");
}

namespace {
// Paint events by widget while it watches, and the window's rounds of painting.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    QList<QRegion> regionsOf(const QWidget *widget) const { return m_regions.values(widget); }
    int rounds() const { return m_rounds; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_regions.insert(static_cast<QWidget *>(watched),
                             static_cast<QPaintEvent *>(event)->region());
        else if (event->type() == QEvent::UpdateRequest && watched == m_window)
            ++m_rounds;
        return false;
    }

private:
    QWidget *m_window;
    QMultiHash<const QWidget *, QRegion> m_regions;
    int m_rounds = 0;
};

// What the window shows now, painted step by step (its backing store), and what a paint of
// all of it afresh gives.
QImage shown(QWidget *window)
{
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
QImage paintedAfresh(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The main screen's case: a number counting inside the ring, a rounded bordered view at a
// place between pixels, under a wrapped caption whose room reaches into the number's. Each
// step of the count repaints the number's line and nothing else, and leaves on screen just
// what a full paint would.
void TestViews::countRepaintsOnlyItsLine()
{
    QWidget window;
    window.resize(300, 300);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(51, 110, 123));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    View ring(QRectF(20.5, 20.25, 250, 250), &window);
    ring.setBorder(4, Qt::white, 125);
    Label caption(QRectF(40, 100, 170, 30), &ring);
    caption.setFont(Fonts::system(14));
    caption.setWordWrap(true);
    caption.setNumberOfLines(0);
    caption.setText(QStringLiteral("High pressure: barometric altitude at or below the GPS one"));
    CountingLabel number(QRectF(25, 140, 200, 32), &ring);
    number.setFont(Fonts::system(32));
    number.setTextColor(Qt::white);
    number.setTextAlignment(Qt::AlignHCenter);
    number.setFormat(QStringLiteral("%0.2f"));
    number.setAnimationDuration(0.5);
    number.setValue(990);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(caption.geometry().intersects(number.geometry())); // the rooms overlap

    const QRect line = number.textChangeRect();
    QVERIFY(number.rect().contains(line));
    QVERIFY(line.height() < number.height() * 3 / 4); // not the room kept around it
    const QRect lineInRing(number.mapTo(&ring, line.topLeft()), line.size());
    PaintWatch watch(&window);
    number.countFromCurrentValueTo(990.4f);
    QTRY_VERIFY(!number.isCounting());
    QCOMPARE(number.text(), "990.40");
    QTest::qWait(50);

    QVERIFY(watch.regionsOf(&number).size() > 2);
    for (const QRegion &region : watch.regionsOf(&number))
        QVERIFY(line.contains(region.boundingRect()));
    for (const QRegion &region : watch.regionsOf(&ring))
        QVERIFY(lineInRing.contains(region.boundingRect()));
    QCOMPARE(shown(&window), paintedAfresh(&window));
}

// Counts started together step in the same wake-ups, so the window repaints about as often
// as the busier count changes its text, not as often as both do.
void TestViews::labelsCountingTogetherStepTogether()
{
    QWidget window;
    window.resize(300, 200);
    QList<CountingLabel *> labels;
    for (int i = 0; i < 3; ++i) {
        auto *label = new CountingLabel(QRectF(10, 10 + i * 50, 200, 30), &window);
        label->setFormat(QStringLiteral("%0.2f"));
        label->setAnimationDuration(0.5);
        label->setValue(0);
        labels.append(label);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int steps[3] = {0, 0, 0};
    QString last[3];
    PaintWatch watch(&window);
    labels[0]->countFromCurrentValueTo(5.f);
    labels[1]->countFromCurrentValueTo(3.f);
    labels[2]->countFromCurrentValueTo(0.4f);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int i = 0; i < 3; ++i)
            if (labels[i]->text() != last[i]) {
                last[i] = labels[i]->text();
                ++steps[i];
            }
    }
    QCOMPARE(labels[2]->text(), "0.40");
    const int busiest = *std::max_element(steps, steps + 3);
    QVERIFY2(steps[1] + steps[2] > busiest / 2, "the slower counts step too");
    QVERIFY2(watch.rounds() <= busiest + 2,
             qPrintable(QStringLiteral("%1 rounds of painting for %2, %3 and %4 steps")
                            .arg(watch.rounds())
                            .arg(steps[0])
                            .arg(steps[1])
                            .arg(steps[2])));
    // Thirty steps a second at most: half a second gives no more than sixteen.
    QVERIFY(busiest <= 17);
}

void TestViews::keptShapeLiesWhereTheFrameFalls_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("on a pixel") << 10.0 << 1.0;
    QTest::newRow("half way") << 10.5 << 1.0;
    QTest::newRow("a quarter, scale 2") << 10.25 << 2.0;
}

// A rounded, bordered view is drawn once and copied pixel for pixel, also where its frame
// falls between pixels: the copy lies exactly where drawing the border anew would.
void TestViews::keptShapeLiesWhereTheFrameFalls()
{
    QFETCH(qreal, x);
    QFETCH(qreal, scale);
    QWidget window;
    window.resize(80, 80);
    View view(QRectF(x, 10, 40, 40), &window);
    view.setBorder(2, Qt::white, 8);
    auto render = [&] {
        QImage image((window.size() * scale), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage kept = render();
    QCOMPARE(render(), kept); // the second time from the kept drawing

    QImage expected(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(scale);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(QRectF(x, 10, 40, 40).adjusted(1, 1, -1, -1), 7, 7);
    painter.end();
    // The left border's columns across the middle row, as drawn anew.
    const int row = int(30 * scale);
    for (int column = int((x - 1) * scale); column < int((x + 4) * scale); ++column)
        QVERIFY2(qAbs(qRed(kept.pixel(column, row)) - qRed(expected.pixel(column, row))) <= 2,
                 qPrintable(QStringLiteral("column %1: %2 against %3")
                                .arg(column)
                                .arg(qRed(kept.pixel(column, row)))
                                .arg(qRed(expected.pixel(column, row)))));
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
