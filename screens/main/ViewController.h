#pragma once

#include <QWidget>

// The main barometer screen, root of the app's window.
class ViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
