#include "SettingsViewController.h"

#include "SettingsLinks.h"

#include "screens/web/WebViewController.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/BarButtonItem.h"
#include "platform/BuildSettings.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/Localization.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PreferredLanguages.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/UrlOpener.h"

#include <QGuiApplication>

using platform::IndexPath;
using platform::Localization;
using platform::TableView;
using platform::TableViewCell;

namespace {

constexpr int kNoSection = -2;
constexpr qreal kRowHeight = 44;
constexpr qreal kTableBottomInset = 64;
constexpr int kManualValueLifetimeHours = 24;

const char *const kPressureTitles[] = {
    "settingsPressureKPa", "settingsPressureMBar", "settingsPressureInHG", "settingsPressureTorr",
    "settingsPressureHPA", "settingsPressureAtm",  "settingsPressurePsi"};
const char *const kAltitudeTitles[] = {"settingsAltitudeMeter", "settingsAltitudeFeet"};
const char *const kServiceTitles[] = {"settingsSeaLevelServiceYahoo",
                                      "settingsSeaLevelServiceOpenWeatherMap",
                                      "settingsSeaLevelServiceWorldWeatherOnline"};
const char *const kLinkTitles[] = {"settingsWikiTitle", "settingsSupportTitle", "settingsRateTitle",
                                   "settingsWebTitle", "settingsOurAppsTitle"};
const char *const kLinkIcons[] = {"ic_wiki.png", "ic_support.png", "ic_rate.png", "ic_web.png",
                                  "ic_apps.png"};

QString localizedFormat(const char *key, const QVariantList &arguments)
{
    return platform::Format::string(Localization::localized(key), arguments);
}

} // namespace

SettingsViewController::SettingsViewController(QWidget *parent)
    : platform::ScreenController(parent), m_app(AppDelegate::shared())
{
    Q_ASSERT(m_app);
}

SettingsViewController::~SettingsViewController()
{
    // The fields live in the table while their rows are shown: they stop asking this screen
    // before the table and they go.
    for (platform::TextField *field :
         {m_textSeaLevelValue.data(), m_textRelativeAltitudeValue.data()}) {
        if (field)
            field->setDelegate(nullptr);
    }
    delete m_keyboardToolbar.data();
    if (m_tableSettings) {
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

void SettingsViewController::createIndexes()
{
    kIndexUnitPressure = 0;
    kIndexUinitAltitude = 1;
    kIndexBoolSeaLevel = 2;
    kIndexTextSeaLevel = 3;
    kIndexSeaLevelService = 4;
    if (m_app->altimeterIsSupoorted) {
        kIndexTextRelativeAltitude = 5;
        kIndexInfo = 6;
        numbersOfSection = 7;
    } else {
        kIndexTextRelativeAltitude = kNoSection;
        kIndexInfo = 5;
        numbersOfSection = 6;
    }
}

void SettingsViewController::createUI()
{
    setStyleSheet(QString());
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    setTitle(Localization::localized("titleSettings"));
    platform::NavigationItem::of(this)->setRightBarButtonItem(new platform::BarButtonItem(
        platform::BarButtonItem::SystemItem::Done, [this] { closeNav(); }));

    m_tableSettings = new TableView(this);
    m_tableSettings->setGeometry(rect());
    m_tableSettings->setTintColor(Theme::themeColor());
    m_tableSettings->setContentInset(QMarginsF(0, 0, 0, kTableBottomInset));
    m_tableSettings->setKeyboardDismissMode(TableView::KeyboardDismissMode::OnDrag);
    m_tableSettings->setDataSource(this);
    m_tableSettings->setDelegate(this);

    createTextFields();

    m_switchShowSeaLevel = new platform::Switch(this);
    m_switchShowSeaLevel->hide();
    m_switchShowSeaLevel->setOnTintColor(Theme::themeColor());
    connect(m_switchShowSeaLevel, &platform::Switch::valueChanged, this,
            [this](bool on) { switchShowSeaLevel(on); });

    createKeyboardToolbar();

    for (size_t i = 0; i < m_linkIcons.size(); ++i)
        m_linkIcons[i] =
            AppDelegate::imageNamed(QString::fromLatin1(kLinkIcons[i]), Theme::themeColor());
    m_tableSettings->reloadData();
    m_tableSettings->show();
}

void SettingsViewController::resizeEvent(QResizeEvent *event)
{
    platform::ScreenController::resizeEvent(event);
    if (m_tableSettings && !m_tableAnimation)
        m_tableSettings->setGeometry(tableFrame());
}

QRect SettingsViewController::tableFrame() const
{
    return QRect(0, 0, width(), qMax(0, qRound(height() - m_tableShrink)));
}

void SettingsViewController::closeNav()
{
    if (platform::NavigationController *navigation = platform::NavigationController::of(this))
        navigation->dismissViewController(true);
}

int SettingsViewController::numberOfSectionsInTableView(TableView *)
{
    return numbersOfSection;
}

int SettingsViewController::numberOfRowsInSection(TableView *, int section)
{
    if (section == kIndexUnitPressure)
        return 7;
    if (section == kIndexUinitAltitude)
        return 2;
    if (section == kIndexSeaLevelService)
        return 3;
    if (section == kIndexInfo)
        return 5;
    return 1;
}

QString SettingsViewController::titleForHeaderInSection(TableView *, int section)
{
    if (section == kIndexUnitPressure)
        return Localization::localized("settingsSectionPressure");
    if (section == kIndexUinitAltitude)
        return Localization::localized("settingsSectionAltitude");
    if (section == kIndexBoolSeaLevel)
        return Localization::localized("settingsSectionShowSeaLevel");
    if (section == kIndexTextSeaLevel)
        return Localization::localized("settingsSectionSeaLevel");
    if (section == kIndexSeaLevelService)
        return Localization::localized("settingsSectionSeaLevelService");
    if (section == kIndexTextRelativeAltitude)
        return Localization::localized("settingsSectionRelativeAltitudeBase");
    if (section == kIndexInfo)
        return Localization::localized("settingsSectionOtherHeader");
    return {};
}

QString SettingsViewController::titleForFooterInSection(TableView *, int section)
{
    if (section == kIndexBoolSeaLevel)
        return Localization::localized("settingsSectionShowSeaLevelFooter");
    if (section == kIndexTextSeaLevel)
        return localizedFormat("settingsSectionSeaLevelFooter", {kManualValueLifetimeHours});
    if (section == kIndexSeaLevelService) {
        // Only a value that came from the web has a date to tell.
        if (!m_app->currentPressureSeaLevelFromWeb)
            return {};
        return localizedFormat(
            "settingsSectionSealevelServiceFooter",
            {SettingsLinks::serviceFooterDate(m_app->currentPressureSeaLevelFromWeb->date())});
    }
    if (section == kIndexTextRelativeAltitude)
        return localizedFormat("settingsSectionRelativeAltitudeBaseFooter",
                               {kManualValueLifetimeHours});
    if (section == kIndexInfo)
        return platform::Format::string(
            QStringLiteral("%@\n%@ %@\n%@"),
            {QGuiApplication::applicationDisplayName(), Localization::localized("settingsVer"),
             platform::BuildSettings::appVersion(), Localization::localized("settingsDevInfo")});
    return {};
}

qreal SettingsViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

QString SettingsViewController::cellIdentifier(int section, int row) const
{
    if (section == kIndexUnitPressure)
        return QStringLiteral("UnitCellP");
    if (section == kIndexUinitAltitude)
        return QStringLiteral("UnitCellA");
    if (section == kIndexSeaLevelService)
        return QStringLiteral("UnitCellSS");
    if (row == 0 && section == kIndexBoolSeaLevel)
        return QStringLiteral("boolCell");
    if (row == 0 && section == kIndexTextSeaLevel)
        return QStringLiteral("textFieldCellSeaLevel");
    if (row == 0 && section == kIndexTextRelativeAltitude)
        return QStringLiteral("textFieldCellRelativeAltitude");
    return QStringLiteral("Cell");
}

TableViewCell *SettingsViewController::cellForRowAtIndexPath(TableView *tableView,
                                                             const IndexPath &path)
{
    const QString identifier = cellIdentifier(path.section, path.row);
    TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Value1, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel().font = platform::Fonts::system(14);
        cell->textLabel().adjustsFontSizeToFitWidth = true;
        cell->detailTextLabel().text.clear();
    }
    configureCell(cell, path);
    return cell;
}

void SettingsViewController::configureCell(TableViewCell *cell, const IndexPath &path)
{
    using Accessory = TableViewCell::AccessoryType;
    const SettingsItem &s = settings();
    const int section = path.section;
    const int row = path.row;
    cell->detailTextLabel().text.clear();
    cell->setImage(QImage());
    QString title;
    if (section == kIndexUnitPressure && row < 7) {
        title = Localization::localized(kPressureTitles[row]);
        cell->setAccessoryType(s.pressureUnit == row ? Accessory::Checkmark : Accessory::None);
    } else if (section == kIndexUinitAltitude && row < 2) {
        title = Localization::localized(kAltitudeTitles[row]);
        cell->setAccessoryType(s.altitudeUnit == row ? Accessory::Checkmark : Accessory::None);
    } else if (section == kIndexBoolSeaLevel) {
        title = Localization::localized("settingsShowSeaLevel");
        m_switchShowSeaLevel->setOn(s.showSeaLevel, false);
        cell->setAccessoryView(m_switchShowSeaLevel);
    } else if (section == kIndexTextSeaLevel) {
        title = Localization::localized("settingsSeaLevel");
        m_textSeaLevelValue->setText(SettingsItem::typedTextInUserLocale(s.seaLevelPressure));
        cell->setAccessoryView(m_textSeaLevelValue);
        m_seaLevelRowShown = true;
    } else if (section == kIndexSeaLevelService && row < 3) {
        title = Localization::localized(kServiceTitles[row]);
        cell->setAccessoryType(s.seaServiceType == row ? Accessory::Checkmark : Accessory::None);
    } else if (section == kIndexTextRelativeAltitude) {
        const char *unit =
            s.altitudeUnit != AltitudeUnitMeter ? "settingsAltitudeFeet" : "settingsAltitudeMeter";
        title = localizedFormat("settingsRelativeAltitudeBase", {Localization::localized(unit)});
        m_textRelativeAltitudeValue->setText(
            SettingsItem::typedTextInUserLocale(s.altitudeRelativeBase));
        cell->setAccessoryView(m_textRelativeAltitudeValue);
        m_relativeAltitudeRowShown = true;
    } else if (section == kIndexInfo && row < 5) {
        title = Localization::localized(kLinkTitles[row]);
        cell->setImage(m_linkIcons[size_t(row)]);
        cell->setAccessoryType(Accessory::DisclosureIndicator);
        cell->setAccessoryView(nullptr);
    }
    cell->textLabel().text = title;
}

void SettingsViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &path)
{
    SettingsItem &s = settings();
    const int section = path.section;
    const int row = path.row;
    if (section == kIndexUnitPressure) {
        s.pressureUnit = row;
        s.pressureUnitChanged = true;
        s.saveToPreferences();
        reloadSettings();
    } else if (section == kIndexUinitAltitude) {
        s.altitudeUnit = row;
        s.altitudeRelativeBase.clear();
        s.saveToPreferences();
        s.altitudeUnitChanged = true;
        reloadSettings();
    } else if (section == kIndexSeaLevelService) {
        s.seaServiceType = row;
        s.saveToPreferences();
        s.seaServiceTypeChanged = true;
        reloadSettings();
    } else if (section == kIndexInfo) {
        openInformationLink(row);
    }
}

void SettingsViewController::openInformationLink(int row)
{
    switch (row) {
    case 0:
        if (platform::NavigationController *navigation = platform::NavigationController::of(this))
            navigation->pushViewController(new WebViewController, true);
        break;
    case 1:
        platform::UrlOpener::open(
            SettingsLinks::supportPage(platform::PreferredLanguages::first()));
        break;
    case 2:
        platform::UrlOpener::open(SettingsLinks::ratePage());
        break;
    case 3:
        platform::UrlOpener::open(SettingsLinks::makerWebSite());
        break;
    case 4:
        platform::UrlOpener::open(SettingsLinks::makerApps());
        break;
    default:
        break;
    }
}

void SettingsViewController::switchShowSeaLevel(bool on)
{
    settings().showSeaLevel = on;
    settings().saveToPreferences();
}

void SettingsViewController::reloadSettings()
{
    // Both fields follow the stored values even when their rows are out of view, so that
    // a later Save never stores a text that no longer stands for the settings.
    showStoredValues();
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
