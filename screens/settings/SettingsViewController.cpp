/*
 * Builds the settings screen when its view loads and keeps it in step with the app's settings
 * record. viewDidLoad first subscribes to the keyboard notices, then numbers the shown sections,
 * then builds the table, fields, switch, bar and shortcuts. The sections must be numbered first,
 * because the row icons and every table answer read m_sections. Each change is written through
 * settings() and saved at once, and reloadSettings brings both fields and the table back to the
 * stored values. The destructor detaches the fields and the table from this screen before they are
 * deleted.
 */
#include "SettingsViewController.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/BarButtonItem.h"
#include "platform/Localization.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Switch.h"
#include "platform/TableView.h"

using platform::Localization;
using platform::TableView;

namespace {
constexpr qreal kTableBottomInset = 64;
} // namespace

SettingsViewController::SettingsViewController(QWidget *parent)
    : platform::ScreenController(parent), m_app(AppDelegate::shared())
{
    // Every settings() call dereferences m_app, so it must not be null.
    Q_ASSERT(m_app);
}

SettingsViewController::~SettingsViewController()
{
    // The fields live in the table while their rows are shown: they stop asking this screen
    // before the table and they go.
    for (platform::TextField *field :
         {m_textSeaLevelValue.data(), m_textRelativeAltitudeValue.data()}) {
        // A field already destroyed leaves its QPointer null and is skipped.
        if (field)
            field->setDelegate(nullptr);
    }
    // The bar was made without a parent, so it is deleted here.
    delete m_keyboardToolbar.data();
    if (m_tableSettings) {
        // Cleared first, so the table cannot call back into a screen that is being destroyed while
        // it goes.
        m_tableSettings->setDataSource(nullptr);
        m_tableSettings->setDelegate(nullptr);
        delete m_tableSettings.data();
    }
}

SettingsItem &SettingsViewController::settings() const
{
    return m_app->currentSettings();
}

void SettingsViewController::viewDidLoad()
{
    platform::ScreenController::viewDidLoad();
    platform::KeyboardNotices &notices = platform::KeyboardNotices::center();
    connect(&notices, &platform::KeyboardNotices::keyboardWillShow, this,
            &SettingsViewController::keyboardWillShow);
    connect(&notices, &platform::KeyboardNotices::keyboardWillHide, this,
            &SettingsViewController::keyboardWillHide);
    createIndexes();
    createUI();
}

void SettingsViewController::createUI()
{
    setStyleSheet(QString());
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    setTitle(Localization::localized("titleSettings"));
    // Done closes the screen through its navigation controller.
    platform::NavigationItem::of(this)->setRightBarButtonItem(new platform::BarButtonItem(
        platform::BarButtonItem::SystemItem::Done, [this] { closeNav(); }));

    m_tableSettings = new TableView(this);
    // Starts at the full size; resizeEvent later applies tableFrame.
    m_tableSettings->setGeometry(rect());
    m_tableSettings->setTintColor(Theme::themeColor());
    // Leaves 64 points of room below the last section.
    m_tableSettings->setContentInset(QMarginsF(0, 0, 0, kTableBottomInset));
    // Dragging the table hides the keyboard, which reaches keyboardWillHide.
    m_tableSettings->setKeyboardDismissMode(TableView::KeyboardDismissMode::OnDrag);
    m_tableSettings->setDataSource(this);
    m_tableSettings->setDelegate(this);

    createTextFields();

    m_switchShowSeaLevel = new platform::Switch(this);
    m_switchShowSeaLevel->hide();
    m_switchShowSeaLevel->setOnTintColor(Theme::themeColor());
    connect(m_switchShowSeaLevel, &platform::Switch::valueChanged, this,
            [this](bool on) { switchShowSeaLevel(on); });

    // Must come after createTextFields, since the bar is attached to both fields.
    createKeyboardToolbar();
    createSaveShortcuts();
    createPageKeys();

    m_rowIcons.clear();
    // One list of icons for each shown section, in the same order as m_sections.
    for (const Section *shown : m_sections) {
        std::vector<QImage> icons;
        for (const Row &row : shown->rows)
            icons.push_back(row.icon ? AppDelegate::imageNamed(QString::fromLatin1(row.icon),
                                                               Theme::themeColor())
                                     : QImage());
        m_rowIcons.push_back(std::move(icons));
    }
    // Loads the table only after the fields, switch and icons exist, because the cells use them.
    m_tableSettings->reloadData();
    m_tableSettings->show();
}

void SettingsViewController::resizeEvent(QResizeEvent *event)
{
    platform::ScreenController::resizeEvent(event);
    // While a resize animation runs it owns the geometry; setting it here would fight the
    // animation.
    if (m_tableSettings && !m_tableAnimation)
        m_tableSettings->setGeometry(tableFrame());
}

QRect SettingsViewController::tableFrame() const
{
    // A height of 600 with a shrink of 250.4 gives qRound(349.6) = 350; the height never goes
    // below 0.
    return QRect(0, 0, width(), qMax(0, qRound(height() - m_tableShrink)));
}

void SettingsViewController::closeNav()
{
    if (platform::NavigationController *navigation = platform::NavigationController::of(this))
        navigation->dismissViewController(true);
}

void SettingsViewController::switchShowSeaLevel(bool on)
{
    settings().showSeaLevel = on;
    // Saved at once, like every other choice.
    settings().saveToPreferences();
}

void SettingsViewController::reloadSettings()
{
    // Both fields follow the stored values even when their rows are out of view, so that
    // a later Save never stores a text that no longer stands for the settings.
    showStoredValues();
    // Reloading redraws the checkmarks, titles and footers from the record.
    m_tableSettings->reloadData();
}

void SettingsViewController::showStoredValues()
{
    // Shown with the separator of the language in use, whichever it was typed under.
    if (m_textSeaLevelValue)
        m_textSeaLevelValue->setText(
            SettingsItem::typedTextInUserLocale(settings().seaLevelPressure));
    if (m_textRelativeAltitudeValue)
        m_textRelativeAltitudeValue->setText(
            SettingsItem::typedTextInUserLocale(settings().altitudeRelativeBase));
}
