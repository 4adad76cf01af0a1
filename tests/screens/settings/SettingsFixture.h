#pragma once

#include "AppDelegate.h"
#include "screens/settings/SettingsViewController.h"

#include "TestHome.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/BarButton.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The app's shared state with a settings screen in a phone-sized window, presented over a
// root screen as the main screen presents it.
class SettingsFixture
{
public:
    static constexpr QSize kWindowSize{375, 667};

    SettingsFixture()
        : m_app(std::make_unique<platform::Application>(std::make_unique<AppDelegate>()))
    {
    }

    AppDelegate &delegate() { return *static_cast<AppDelegate *>(m_app->delegate()); }
    SettingsItem &settings() { return delegate().currentSettings(); }

    // Opens a new screen (the old one closes), with or without the barometric sensor.
    SettingsViewController *open(bool sensor = true, QSize size = kWindowSize)
    {
        close();
        delegate().altimeterIsSupoorted = sensor;
        m_window = std::make_unique<platform::Window>(QRectF(QPointF(), size));
        m_root = new platform::ScreenController;
        m_window->setRootViewController(m_root);
        m_screen = new SettingsViewController;
        m_navigation = new platform::NavigationController(m_screen);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        m_root->presentViewController(m_navigation, false);
        return m_screen;
    }
    void close()
    {
        m_window.reset();
        // The keyboard hides from the event loop once its field is gone: not in the next test.
        QTest::qWait(1);
        m_screen = nullptr;
        m_navigation = nullptr;
        m_root = nullptr;
    }
    SettingsViewController *screen() const { return m_screen; }
    QWidget *window() const { return m_window.get(); }
    // The screen the settings were presented over; it shows again once they close.
    platform::ScreenController *root() const { return m_root; }
    platform::NavigationController *navigation() const { return m_navigation; }

    platform::TableViewCell *cell(int section, int row) const
    {
        return m_screen->tableSettings()->cellForRow({section, row});
    }
    QString title(int section, int row) const
    {
        platform::TableViewCell *shown = cell(section, row);
        return shown ? shown->textLabel().text : QString();
    }
    void scrollTo(int section) const
    {
        m_screen->tableSettings()->scrollToRow({section, 0},
                                               platform::TableView::ScrollPosition::Top, false);
    }
    // Gives the field the focus and types `text` in place of what it shows.
    static void type(platform::TextField *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Clicks an item of the keyboard's bar: 0 Cancel, 1 Save.
    void pressKeyboardBar(int item) const
    {
        auto *toolbar = qobject_cast<platform::Toolbar *>(m_screen->keyboardToolbar());
        QVERIFY(toolbar && toolbar->isVisible());
        QTest::mouseClick(toolbar->buttons().at(item), Qt::LeftButton);
    }
    // The alert standing in the window (not one waiting behind it); null when none.
    platform::AlertView *shownAlert() const
    {
        for (platform::AlertView *alert : m_window->findChildren<platform::AlertView *>())
            if (alert->isVisible())
                return alert;
        return nullptr;
    }
    // Clicks the middle of a row in view.
    void select(int section, int row) const
    {
        platform::TableView *table = m_screen->tableSettings();
        const QRectF rect =
            table->rectForRow({section, row})
                .translated(0, table->contentInset().top() - table->contentOffset());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center().toPoint());
    }

private:
    std::unique_ptr<platform::Application> m_app;
    std::unique_ptr<platform::Window> m_window;
    platform::ScreenController *m_root = nullptr;
    SettingsViewController *m_screen = nullptr;
    platform::NavigationController *m_navigation = nullptr;
};
