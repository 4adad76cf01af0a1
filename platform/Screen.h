#pragma once

#include <QMargins>
#include <QRectF>
#include <QStringList>

#include <optional>

namespace platform {

// The main screen as the app lays itself out for it: bounds in points, device class
// and scale. On a desktop the app runs in a window of the largest phone class that fits
// the available area with the window's frame (375x667, else 320x568, else 320x480); on a
// phone-sized screen it fills the available area. Where even the smallest class is taller
// than the area (a short desktop, a phone in landscape), the screens keep that class's
// size and the window scrolls them.
// `--screen=WIDTHxHEIGHT[@SCALE[/NATIVESCALE]][:phone|:pad]` picks another size to check
// other device classes (a native scale other than the scale is a zoomed display).
class Screen
{
public:
    enum class Idiom
    {
        Phone,
        Pad
    };

    // A --screen value (WxH[@SCALE[/NATIVE]][:phone|:pad]) taken apart; scale 0 and no idiom where
    // the value leaves them out.
    struct Option
    {
        QSizeF size;
        qreal scale = 0;
        qreal nativeScale = 0; // none: the same as the scale
        std::optional<Idiom> idiom;
    };
    static constexpr int kMinSide = 100;
    static constexpr int kMaxSide = 10000;
    static constexpr int kMaxScale = 4;
    // The value of --screen, or nothing when it is not one or asks for an absurd screen.
    static std::optional<Option> parseOption(const QString &value);

    // What the app takes of a screen: its bounds and device class, and whether its window
    // fills the screen's available area.
    struct Fit
    {
        QSizeF bounds;
        Idiom idiom = Idiom::Phone;
        bool fillsScreen = false;
    };
    // The fit for a screen with the `available` area in points and the physical size
    // `physicalMm` that it reports (empty when unknown); on a desktop the window's `frame`
    // (title bar and borders) must fit beside it.
    static Fit fitFor(const QSizeF &available, const QSizeF &physicalMm,
                      const QMargins &frame = {});
    // The frame a window manager is assumed to add before the real one is known: a title
    // bar and thin borders.
    static constexpr QMargins kAssumedFrame{2, 38, 2, 2};
    // Whether the app runs on a real display (not offscreen, as the tests do).
    static bool hasRealScreen();
    // A phone's or small tablet's own screen, by its available area (narrower than the
    // 375-point class, or in portrait under 800 points tall) or its reported size (under
    // ten inches across; X servers often get that wrong, hence the area first).
    static bool isPhoneSized(const QSizeF &available, const QSizeF &physicalMm);

    static Screen &main();
    // Reads --screen from the arguments; call once after the application object exists.
    static void configure(const QStringList &arguments);

    QRectF bounds() const { return m_bounds; }
    Idiom idiom() const { return m_idiom; }
    qreal scale() const { return m_scale; }
    // The scale of the physical pixels; differs from scale() on a zoomed display.
    qreal nativeScale() const { return m_nativeScale > 0 ? m_nativeScale : m_scale; }
    // The window takes the screen's whole available area (a phone's own screen).
    bool fillsScreen() const { return m_fillsScreen; }

    void setBounds(const QRectF &bounds) { m_bounds = bounds; }
    void setIdiom(Idiom idiom) { m_idiom = idiom; }
    void setScale(qreal scale) { m_scale = scale; }
    void setNativeScale(qreal nativeScale) { m_nativeScale = nativeScale; }

private:
    QRectF m_bounds{0, 0, 375, 667};
    Idiom m_idiom = Idiom::Phone;
    qreal m_scale = 2.0;
    qreal m_nativeScale = 0; // none: the same as the scale
    bool m_fillsScreen = false;
};

} // namespace platform
