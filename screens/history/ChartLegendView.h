#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

// A legend row under a chart: two round swatches in the series colours, each with its name.
class ChartLegendView : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QColor color;
        QString text;
    };
    ChartLegendView(const QRectF &frame, const Entry &first, const Entry &second,
                    QWidget *parent = nullptr);

    QRectF frame() const { return m_frame; }
    Entry first() const { return m_entries[0]; }
    Entry second() const { return m_entries[1]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_frame;
    QPointF m_origin;
    Entry m_entries[2];
    QFont m_fonts[2];
};
