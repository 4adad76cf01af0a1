#pragma once

#include "ManualValues.h"

#include "platform/KeyboardNotices.h"
#include "platform/ScreenController.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TextField.h"

#include <QAbstractAnimation>
#include <QImage>
#include <QPointer>
#include <vector>

class AppDelegate;
class SettingsItem;

namespace platform {
class TableViewCell;
} // namespace platform

// The settings screen: one grouped table of the unit, sea-level and service choices, the
// two manual values and the information links. Every choice is written into the app's
// settings record and saved at once; unit and service choices raise its change flags for
// the main screen.
class SettingsViewController : public platform::ScreenController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    explicit SettingsViewController(QWidget *parent = nullptr);
    ~SettingsViewController() override;

    // Scrolls the relative-altitude row to the top (nothing without the sensor).
    void positioningOnRelAltitude();

    platform::TableView *tableSettings() const { return m_tableSettings; }
    platform::Switch *switchShowSeaLevel() const { return m_switchShowSeaLevel; }
    platform::TextField *textSeaLevelValue() const { return m_textSeaLevelValue; }
    platform::TextField *textRelativeAltitudeValue() const { return m_textRelativeAltitudeValue; }
    QWidget *keyboardToolbar() const { return m_keyboardToolbar; }
    bool keyboardShown() const { return m_keyboardShown; }
    qreal keyboardOverlap() const { return m_keyboardOverlap; }

    // Actions of the controls.
    void closeNav();
    void switchShowSeaLevel(bool on);
    void saveBarKeyboard();
    void cancelBarKeyboard();
    void keyboardWillShow(const platform::KeyboardNotice &notice);
    void keyboardWillHide(const platform::KeyboardNotice &notice);
    // Escape: cancels the editing of a field when one is editing (and then leaves the
    // screen's close to the navigation).
    bool performEscape() override;

    // Table content.
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    QString titleForHeaderInSection(platform::TableView *tableView, int section) override;
    QString titleForFooterInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &path) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &path) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &path) override;

    // The two fields.
    bool textFieldShouldChangeCharacters(platform::TextField *field, int start, int length,
                                         const QString &replacement) override;
    bool textFieldShouldReturn(platform::TextField *field) override;
    void textFieldDidEndEditing(platform::TextField *field) override;

    // Section indexes, set once when the view loads from the table of sections;
    // -2 matches no section.
    int kIndexUnitPressure = 0;
    int kIndexUinitAltitude = 0;
    int kIndexBoolSeaLevel = 0;
    int kIndexTextSeaLevel = 0;
    int kIndexSeaLevelService = 0;
    int kIndexTextRelativeAltitude = 0;
    int kIndexInfo = 0;
    int numbersOfSection = 0;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // One section of the table: its rows and what it shows and does. The table of them
    // (sectionTable) is the one place to add a row or a section.
    struct Row
    {
        const char *title;          // localization key
        const char *icon = nullptr; // image name, tinted in the theme colour
    };
    struct Section
    {
        int SettingsViewController::*index; // the field that names the section
        bool sensorOnly;                    // shown only with the barometric sensor
        const char *header;                 // localization key
        const char *cellIdentifier;
        std::vector<Row> rows;
        QString (*footer)(const SettingsViewController &screen);
        // Sets the accessory of a row (its title and icon are already set).
        void (*configure)(SettingsViewController &screen, platform::TableViewCell *cell, int row);
        void (*select)(SettingsViewController &screen, int row); // null: nothing happens
    };
    static const std::vector<Section> &sectionTable();
    // The section shown as `number`; null when there is none.
    const Section *section(int number) const;

    void createIndexes();
    void createUI();
    void createTextFields();
    void createKeyboardToolbar();
    // Ctrl+S, Ctrl+Return and Ctrl+Enter save while a field is editing.
    void createSaveShortcuts();
    // PageUp, PageDown, Home and End scroll the table wherever the focus is.
    void createPageKeys();
    bool isEditing() const;
    // Ends the editing in the field; the keys go back to its row when it was editing.
    void finishEditing(platform::TextField *field);
    SettingsItem &settings() const;
    void reloadSettings();
    // Both fields show the stored values.
    void showStoredValues();
    void configureCell(platform::TableViewCell *cell, const platform::IndexPath &path);
    void openInformationLink(int row);
    void storeField(platform::TextField *field, ManualValues::Verdict verdict, QString &value,
                    QDateTime &entered, void (SettingsViewController::*alert)());
    void showSeaLevelAlert();
    void showRelativeAltitudeAlert();
    void showAlert(const QString &title, const QString &message);
    QRect tableFrame() const;
    void animateTable(const QRectF &frame, double duration, double delay);

    AppDelegate *m_app = nullptr;
    QPointer<platform::TableView> m_tableSettings;
    QPointer<platform::Switch> m_switchShowSeaLevel;
    QPointer<platform::TextField> m_textSeaLevelValue;
    QPointer<platform::TextField> m_textRelativeAltitudeValue;
    QPointer<QWidget> m_keyboardToolbar;
    std::vector<const Section *> m_sections;     // those shown, in order
    std::vector<std::vector<QImage>> m_rowIcons; // by section and row, null where none
    // Save touches only a field whose row has been shown: until then the user has not seen
    // it and it must not remove or renew a stored value.
    bool m_seaLevelRowShown = false;
    bool m_relativeAltitudeRowShown = false;

    bool m_keyboardShown = false;
    qreal m_keyboardOverlap = 0;
    qreal m_tableShrink = 0;
    QPointer<QAbstractAnimation> m_tableAnimation;
};
