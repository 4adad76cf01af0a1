#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// One row's content as the table paints it: a title at the left (after an optional
// icon), a detail text at the right, and an accessory (a painted checkmark or disclosure
// chevron, or a real widget such as a switch or a text field). Cells are made by the
// table's data source and reused by their identifier; the table owns the cells it shows.
class TableViewCell
{
public:
    enum class Style
    {
        Default, // title only
        Value1   // title at the left, detail at the right
    };
    enum class AccessoryType
    {
        None,
        DisclosureIndicator,
        Checkmark
    };
    enum class SelectionStyle
    {
        None,
        Default
    };
    struct Label
    {
        QString text;
        QFont font;
        QColor color;
        bool adjustsFontSizeToFitWidth = false;
        qreal minimumFontSize = 9;
    };

    TableViewCell(Style style, const QString &reuseIdentifier);

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    Label &textLabel() { return m_textLabel; }
    const Label &textLabel() const { return m_textLabel; }
    Label &detailTextLabel() { return m_detailTextLabel; }
    const Label &detailTextLabel() const { return m_detailTextLabel; }

    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type) { m_accessoryType = type; }
    // Not owned: the table only places and shows it while the cell is shown.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view) { m_accessoryView = view; }

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }

private:
    Style m_style;
    QString m_reuseIdentifier;
    Label m_textLabel;
    Label m_detailTextLabel;
    QImage m_image;
    AccessoryType m_accessoryType = AccessoryType::None;
    QPointer<QWidget> m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
};

} // namespace platform
