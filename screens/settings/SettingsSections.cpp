// The settings screen's sections: one table says, for each, its rows, texts, accessories and
// what choosing a row does; the table view's questions are answered from it.
#include "SettingsViewController.h"

#include "SettingsLinks.h"

#include "screens/web/WebViewController.h"

#include "AppDelegate.h"

#include "platform/BuildSettings.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/Localization.h"
#include "platform/NavigationController.h"
#include "platform/PreferredLanguages.h"
#include "platform/TableViewCell.h"
#include "platform/UrlOpener.h"

#include <QGuiApplication>

using platform::IndexPath;
using platform::Localization;
using platform::TableView;
using platform::TableViewCell;

namespace {

// Negative, so section() finds no entry for it and returns null.
constexpr int kNoSection = -2;
constexpr qreal kRowHeight = 44;
// Only put into the footers of the two typed values, as a number of hours.
constexpr int kManualValueLifetimeHours = 24;

// Fills the localized format for `key` with `arguments` in order.
QString localizedFormat(const char *key, const QVariantList &arguments)
{
    return platform::Format::string(Localization::localized(key), arguments);
}

// For sections whose footer is empty.
QString noFooter(const SettingsViewController &)
{
    return {};
}

// A row of a choice section carries the checkmark when it is the stored choice.
void markChoice(TableViewCell *cell, int row, int chosen)
{
    cell->setAccessoryType(row == chosen ? TableViewCell::AccessoryType::Checkmark
                                         : TableViewCell::AccessoryType::None);
}

} // namespace

const std::vector<SettingsViewController::Section> &SettingsViewController::sectionTable()
{
    using S = SettingsViewController;
    // Built once, on the first call. m_sections points into this vector, so its entries must never
    // be moved or removed while a screen exists.
    static const std::vector<Section> table = {
        {&S::kIndexUnitPressure,
         false,
         "settingsSectionPressure",
         "UnitCellP",
         // Row n stands for PressureUnitCode n.
         {{"settingsPressureKPa"},
          {"settingsPressureMBar"},
          {"settingsPressureInHG"},
          {"settingsPressureTorr"},
          {"settingsPressureHPA"},
          {"settingsPressureAtm"},
          {"settingsPressurePsi"}},
         noFooter,
         [](S &screen, TableViewCell *cell, int row) {
             markChoice(cell, row, screen.settings().pressureUnit);
         },
         [](S &screen, int row) {
             SettingsItem &s = screen.settings();
             // The row number is stored as the unit code itself.
             s.pressureUnit = row;
             s.pressureUnitChanged = true;
             s.saveToPreferences();
             // The reload moves the checkmark to the new row.
             screen.reloadSettings();
         }},
        {&S::kIndexUinitAltitude,
         false,
         "settingsSectionAltitude",
         "UnitCellA",
         // Row n stands for AltitudeUnitCode n.
         {{"settingsAltitudeMeter"}, {"settingsAltitudeFeet"}},
         noFooter,
         [](S &screen, TableViewCell *cell, int row) {
             markChoice(cell, row, screen.settings().altitudeUnit);
         },
         [](S &screen, int row) {
             // The base was typed in the old unit: it goes (its entry date stays).
             SettingsItem &s = screen.settings();
             s.altitudeUnit = row;
             // Cleared before the save, so the saved record never pairs the base with the new
             // unit.
             s.altitudeRelativeBase.clear();
             s.saveToPreferences();
             s.altitudeUnitChanged = true;
             screen.reloadSettings();
         }},
        {&S::kIndexBoolSeaLevel,
         false,
         "settingsSectionShowSeaLevel",
         "boolCell",
         {{"settingsShowSeaLevel"}},
         [](const S &) { return Localization::localized("settingsSectionShowSeaLevelFooter"); },
         [](S &screen, TableViewCell *cell, int) {
             // The one switch is set from the stored value every time its row is configured.
             screen.m_switchShowSeaLevel->setOn(screen.settings().showSeaLevel, false);
             cell->setAccessoryView(screen.m_switchShowSeaLevel);
         },
         nullptr},
        {&S::kIndexTextSeaLevel,
         false,
         "settingsSectionSeaLevel",
         "textFieldCellSeaLevel",
         {{"settingsSeaLevel"}},
         [](const S &) {
             return localizedFormat("settingsSectionSeaLevelFooter", {kManualValueLifetimeHours});
         },
         [](S &screen, TableViewCell *cell, int) {
             // Every configure overwrites the field with the stored value, so a table reload drops
             // typed text.
             screen.m_textSeaLevelValue->setText(
                 SettingsItem::typedTextInUserLocale(screen.settings().seaLevelPressure));
             cell->setAccessoryView(screen.m_textSeaLevelValue);
             // From now on Save may remove or renew this value.
             screen.m_seaLevelRowShown = true;
         },
         nullptr},
        {&S::kIndexSeaLevelService,
         false,
         "settingsSectionSeaLevelService",
         "UnitCellSS",
         // Row n stands for SeaServiceCode n.
         {{"settingsSeaLevelServiceYahoo"},
          {"settingsSeaLevelServiceOpenWeatherMap"},
          {"settingsSeaLevelServiceWorldWeatherOnline"}},
         [](const S &screen) {
             // Only a value that came from the web has a date to tell.
             const auto &web = screen.m_app->currentPressureSeaLevelFromWeb;
             if (!web)
                 return QString();
             // The date is shown in the device's local time.
             return localizedFormat("settingsSectionSealevelServiceFooter",
                                    {SettingsLinks::serviceFooterDate(web->date())});
         },
         [](S &screen, TableViewCell *cell, int row) {
             markChoice(cell, row, screen.settings().seaServiceType);
         },
         [](S &screen, int row) {
             SettingsItem &s = screen.settings();
             s.seaServiceType = row;
             s.saveToPreferences();
             s.seaServiceTypeChanged = true;
             screen.reloadSettings();
         }},
        {&S::kIndexTextRelativeAltitude,
         true,
         "settingsSectionRelativeAltitudeBase",
         "textFieldCellRelativeAltitude",
         {{"settingsRelativeAltitudeBase"}},
         [](const S &) {
             return localizedFormat("settingsSectionRelativeAltitudeBaseFooter",
                                    {kManualValueLifetimeHours});
         },
         [](S &screen, TableViewCell *cell, int) {
             const SettingsItem &s = screen.settings();
             // The title names the unit the base is typed in.
             const char *unit = s.altitudeUnit != AltitudeUnitMeter ? "settingsAltitudeFeet"
                                                                    : "settingsAltitudeMeter";
             cell->textLabel().text =
                 localizedFormat("settingsRelativeAltitudeBase", {Localization::localized(unit)});
             // Like the sea-level field, any typed text is replaced by the stored base.
             screen.m_textRelativeAltitudeValue->setText(
                 SettingsItem::typedTextInUserLocale(s.altitudeRelativeBase));
             cell->setAccessoryView(screen.m_textRelativeAltitudeValue);
             screen.m_relativeAltitudeRowShown = true;
         },
         nullptr},
        {&S::kIndexInfo,
         false,
         "settingsSectionOtherHeader",
         "Cell",
         // The actions are openInformationLink's, by row.
         {{"settingsWikiTitle", "ic_wiki.png"},
          {"settingsSupportTitle", "ic_support.png"},
          {"settingsRateTitle", "ic_rate.png"},
          {"settingsWebTitle", "ic_web.png"},
          {"settingsOurAppsTitle", "ic_apps.png"}},
         [](const S &) {
             // Three lines: the app's name, then the version label and the version, then the
             // developer text.
             return platform::Format::string(QStringLiteral("%@\n%@ %@\n%@"),
                                             {QGuiApplication::applicationDisplayName(),
                                              Localization::localized("settingsVer"),
                                              platform::BuildSettings::appVersion(),
                                              Localization::localized("settingsDevInfo")});
         },
         [](S &, TableViewCell *cell, int) {
             // Any accessory view a reused cell still holds is cleared, so only the disclosure
             // indicator shows.
             cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
             cell->setAccessoryView(nullptr);
         },
         [](S &screen, int row) { screen.openInformationLink(row); }},
    };
    return table;
}

void SettingsViewController::createIndexes()
{
    // Sections shown are numbered in the table's order; the others match no section.
    m_sections.clear();
    for (const Section &entry : sectionTable()) {
        // A sensor-only section without the altimeter gets -2 and no place in the table.
        if (entry.sensorOnly && !m_app->altimeterIsSupoorted) {
            this->*entry.index = kNoSection;
            continue;
        }
        // Without the sensor the relative-altitude section drops out, so the info section becomes
        // 5 and the count becomes 6 instead of 7.
        this->*entry.index = int(m_sections.size());
        m_sections.push_back(&entry);
    }
    numbersOfSection = int(m_sections.size());
}

const SettingsViewController::Section *SettingsViewController::section(int number) const
{
    // Numbers outside the shown sections, including -2, give null.
    return number >= 0 && number < int(m_sections.size()) ? m_sections[size_t(number)] : nullptr;
}

int SettingsViewController::numberOfSectionsInTableView(TableView *)
{
    return numbersOfSection;
}

int SettingsViewController::numberOfRowsInSection(TableView *, int number)
{
    const Section *shown = section(number);
    // An unknown section still reports one row, which cellForRowAtIndexPath leaves blank.
    return shown ? int(shown->rows.size()) : 1;
}

QString SettingsViewController::titleForHeaderInSection(TableView *, int number)
{
    const Section *shown = section(number);
    return shown ? Localization::localized(shown->header) : QString();
}

QString SettingsViewController::titleForFooterInSection(TableView *, int number)
{
    const Section *shown = section(number);
    // The footer function is called afresh each time, so the service date stays current.
    return shown ? shown->footer(*this) : QString();
}

qreal SettingsViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

TableViewCell *SettingsViewController::cellForRowAtIndexPath(TableView *tableView,
                                                             const IndexPath &path)
{
    const Section *shown = section(path.section);
    const QString identifier =
        QString::fromLatin1(shown ? shown->cellIdentifier : static_cast<const char *>("Cell"));
    // Only a newly made cell gets the style, font and selection set up; a reused cell keeps those
    // it was made with.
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
    // Cells are reused across rows: every row sets its title, detail and icon anew.
    cell->detailTextLabel().text.clear();
    cell->setImage(QImage());
    cell->textLabel().text.clear();
    const Section *shown = section(path.section);
    // An out-of-range row is left blank, with no accessory set.
    if (!shown || path.row < 0 || path.row >= int(shown->rows.size()))
        return;
    cell->textLabel().text = Localization::localized(shown->rows[size_t(path.row)].title);
    // m_rowIcons follows m_sections' order, so the shown section number indexes it directly; rows
    // without an icon get a null image.
    cell->setImage(m_rowIcons[size_t(path.section)][size_t(path.row)]);
    // Runs last, after the title and icon are set, as the Section contract expects.
    shown->configure(*this, cell, path.row);
}

void SettingsViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &path)
{
    const Section *shown = section(path.section);
    // Rows with no select function, and rows out of range, are ignored.
    if (shown && shown->select && path.row >= 0 && path.row < int(shown->rows.size()))
        shown->select(*this, path.row);
}

void SettingsViewController::openInformationLink(int row)
{
    // The cases follow the info section's rows in order: 0 settingsWikiTitle, 1 support, 2 rate, 3
    // web, 4 apps.
    switch (row) {
    case 0:
        // The web screen is pushed only when this screen sits in a navigation controller.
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
