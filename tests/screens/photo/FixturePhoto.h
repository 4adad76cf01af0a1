#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// A photo of our own for the stamping tests and benchmark: a sky, a sun, two mountain ridges
// and a meadow, drawn at any size, with a red mark in its top-left corner so that a turned
// picture shows.
inline QImage fixturePhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width / 400.0, height / 300.0);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(40, 110, 190));
    sky.setColorAt(1, QColor(180, 215, 240));
    painter.fillRect(QRectF(0, 0, 400, 300), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(QPointF(300, 60), 28, 28);
    QPainterPath far;
    far.moveTo(0, 190);
    far.lineTo(90, 100);
    far.lineTo(150, 150);
    far.lineTo(230, 80);
    far.lineTo(330, 170);
    far.lineTo(400, 130);
    far.lineTo(400, 300);
    far.lineTo(0, 300);
    painter.setBrush(QColor(90, 100, 130));
    painter.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 230);
    near.lineTo(120, 170);
    near.lineTo(260, 220);
    near.lineTo(400, 190);
    near.lineTo(400, 300);
    near.lineTo(0, 300);
    painter.setBrush(QColor(60, 130, 70));
    painter.drawPath(near);
    painter.setBrush(Qt::red);
    painter.drawRect(QRectF(0, 0, 40, 30));
    return photo;
}
