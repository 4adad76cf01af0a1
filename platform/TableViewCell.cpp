/*
 * Sets a new cell's title and detail fonts to 17 points, the title in black and the detail in
 * grey.
 */
#include "TableViewCell.h"

#include "Fonts.h"

namespace platform {

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier)
    : m_style(style), m_reuseIdentifier(reuseIdentifier)
{
    m_textLabel.font = Fonts::system(17);
    m_textLabel.color = Qt::black;
    m_detailTextLabel.font = Fonts::system(17);
    m_detailTextLabel.color = QColor(142, 142, 147);
}

} // namespace platform
