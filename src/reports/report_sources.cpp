/*
 * Gathers the tables the ventilation report prints by driving the screens that show them. A
 * constant table maps a report table to a screen name, a refresh and a grid getter; reading one
 * fetches the screen from the registry, lets it take up the current project, refreshes it and
 * copies its grid into plain strings. The full read keeps a fixed order, because the fan pressures
 * rely on the refresh done for the fan conditions. As this works on live screens and the shared
 * store, the current id, main screen name and shown Tables table are noted first and put back
 * last.
 */
#include "reports/report_sources.h"

#include <array>

#include "model/sequence.h"
#include "model/store.h"
#include "platform/grid.h"
#include "reports/output_tables.h"
#include "reports/project_info.h"
#include "screens/fan/aircleaner_screen.h"
#include "screens/fan/fan_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "shell/registry.h"

namespace tml {

namespace {

// The screen as the class that has the table, or nullptr (a placeholder of
// a screen not built yet).
template <class ScreenClass>
ScreenClass* As(Screen& screen) {
    return dynamic_cast<ScreenClass*>(&screen);
}

// The method is a template argument, so an instantiation is an ordinary function taking a Screen&
// and fits the plain function pointers of ReportSource. For a screen of another class it does
// nothing.
template <class ScreenClass, void (ScreenClass::*Refresh)()>
void RefreshOf(Screen& screen) {
    if (auto* s = As<ScreenClass>(screen)) (s->*Refresh)();
}

template <class ScreenClass, platform::Grid* (ScreenClass::*Table)() const>
platform::Grid* TableOf(Screen& screen) {
    auto* s = As<ScreenClass>(screen);
    return s ? (s->*Table)() : nullptr;
}

// The rows stand in the order of ReportTableName, since SourceOf indexes by the enum's value:
// DuctValues is 2 and takes the third row. A new name needs its row at the matching position and a
// larger array size.
const std::array<ReportSource, 7> kSources = {{
    {ReportTableName::ProjectInformation, "frmInfoOnSystem",
     RefreshOf<ProjectInfoScreen, &ProjectInfoScreen::updateVSGridTable>,
     TableOf<ProjectInfoScreen, &ProjectInfoScreen::vsGridTable>},
    {ReportTableName::Materials, "frmOutputTables",
     RefreshOf<OutputTablesScreen, &OutputTablesScreen::ShowMaterialsListTable>,
     TableOf<OutputTablesScreen, &OutputTablesScreen::vsGridTableListOfMaterials>},
    {ReportTableName::DuctValues, "frmOutputTables",
     RefreshOf<OutputTablesScreen, &OutputTablesScreen::SetDuctvsGridTable>,
     TableOf<OutputTablesScreen, &OutputTablesScreen::vsGridTable>},
    {ReportTableName::HoodEstimates, "frmEstimateQ", RefreshOf<EstimateScreen, &EstimateScreen::AssignItemsToList>,
     TableOf<EstimateScreen, &EstimateScreen::vsGridTable>},
    {ReportTableName::FanConditions, "frmFan", RefreshOf<FanScreen, &FanScreen::UpdateFanScreen>,
     TableOf<FanScreen, &FanScreen::vsGridTable>},
    // Filled by the same refresh as the conditions, just before.
    {ReportTableName::FanPressures, "frmFan", [](Screen&) {}, TableOf<FanScreen, &FanScreen::VSGridTable2>},
    {ReportTableName::AirCleaners, "frmAirCleaner",
     RefreshOf<AirCleanerScreen, &AirCleanerScreen::FillAirCleanerGrid>,
     TableOf<AirCleanerScreen, &AirCleanerScreen::vsGridTable>},
}};

}  // namespace

const ReportSource& SourceOf(ReportTableName name) { return kSources[static_cast<std::size_t>(name)]; }

ShownTable ShownTableOf(const platform::GridSnapshot& snapshot) {
    ShownTable table;
    table.fixedRows = snapshot.fixedRows;
    table.columns = snapshot.columns;
    table.hidden = snapshot.hidden;
    table.widths = snapshot.widthsTwips;
    table.heights = snapshot.heightsTwips;
    table.mergeRows = snapshot.mergeRows;
    table.rows.reserve(snapshot.rows.size());
    for (const QStringList& row : snapshot.rows) {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(row.size()));
        for (const QString& text : row) texts.push_back(text.toStdString());
        table.rows.push_back(std::move(texts));
    }
    return table;
}

ShownTable ReadReportTable(ReportTableName name) {
    const ReportSource& source = SourceOf(name);
    Screen* screen = ScreenRegistry::instance().Get(source.screen);
    // A screen loaded before, hidden since, first lets go of what it held of
    // a project that is no longer open (its lists, its current device).
    screen->ShowCurrentProject();
    source.refresh(*screen);
    const platform::Grid* grid = source.table(*screen);
    // The snapshot comes after the refresh because it copies the grid as it stands now; a null
    // grid becomes an empty table.
    return grid ? ShownTableOf(grid->Snapshot(true)) : ShownTable{};
}

VentilationReportSources ReadReportSources() {
    const Int activeId = g.CurrentId;
    const std::string mainScreen = g.CurrentMainScreenName;
    // The Tables screen shows again what it showed before the report read both its tables.
    auto* tables = dynamic_cast<OutputTablesScreen*>(ScreenRegistry::instance().Find("frmOutputTables"));
    // Stays 0 when the registry finds no Tables screen, and then nothing is switched back at the
    // end.
    const int shownTable = tables ? tables->SelectedTable() : 0;

    VentilationReportSources s;
    // A project never saved is reported under the name a save proposes.
    s.fileName = g.CurrentFileName.empty() ? std::string(kUnsavedFileName) : g.CurrentFileName;
    s.measuredValues = g.UseMeasuredValues != 0;
    s.projectInformation = ReadReportTable(ReportTableName::ProjectInformation);
    s.materials = ReadReportTable(ReportTableName::Materials);
    s.ductValues = ReadReportTable(ReportTableName::DuctValues);
    MakeListOfRunStartIds();
    s.hoodEstimates = ReadReportTable(ReportTableName::HoodEstimates);
    s.fanConditions = ReadReportTable(ReportTableName::FanConditions);
    // Must follow the fan conditions: this source's own refresh is empty, so read earlier it would
    // miss what UpdateFanScreen fills in.
    s.fanPressures = ReadReportTable(ReportTableName::FanPressures);
    s.airCleaners = ReadReportTable(ReportTableName::AirCleaners);

    // The duct values were the later of the two reads from this screen, so only a choice of 1, the
    // materials list, has to be shown again.
    if (shownTable == 1)
        if (auto* t = dynamic_cast<OutputTablesScreen*>(ScreenRegistry::instance().Find("frmOutputTables")))
            t->ShowMaterialsListTable();
    g.CurrentId = activeId;
    g.CurrentMainScreenName = mainScreen;
    return s;
}

}  // namespace tml
