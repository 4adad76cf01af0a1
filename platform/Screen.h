#pragma once

#include <QRectF>
#include <QStringList>

#include <optional>

namespace platform {

// The main screen as the app lays itself out for it: bounds in points, device class
// and scale. On a desktop the app runs in a 375x667 phone-sized window; on a small
// device (a screen under ten inches across) it takes the real screen.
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

    // A --screen value (WxH[@SCALE[/NATIVE]][:phone|:pad]) taken apart; scale 0 and no idiom where the value leaves them out.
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

    static Screen &main();
    // Reads --screen from the arguments; call once after the application object exists.
    static void configure(const QStringList &arguments);

    QRectF bounds() const { return m_bounds; }
    Idiom idiom() const { return m_idiom; }
    qreal scale() const { return m_scale; }
    // The scale of the physical pixels; differs from scale() on a zoomed display.
    qreal nativeScale() const { return m_nativeScale > 0 ? m_nativeScale : m_scale; }

    void setBounds(const QRectF &bounds) { m_bounds = bounds; }
    void setIdiom(Idiom idiom) { m_idiom = idiom; }
    void setScale(qreal scale) { m_scale = scale; }
    void setNativeScale(qreal nativeScale) { m_nativeScale = nativeScale; }

private:
    QRectF m_bounds{0, 0, 375, 667};
    Idiom m_idiom = Idiom::Phone;
    qreal m_scale = 2.0;
    qreal m_nativeScale = 0; // none: the same as the scale
};

} // namespace platform
