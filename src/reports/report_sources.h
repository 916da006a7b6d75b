#pragma once
// The tables of other screens that the ventilation report prints, each read
// as its screen shows it: the screen is loaded (and stays loaded, hidden)
// when it is not, its table is brought up to date with the model, then read
// column by column, hidden columns flagged, so that the report prints what
// the user sees there.
//
// A table of a new screen is one more row in report_sources.cpp: the screen's
// name, its refresh and where its grid is.
#include "files/ventreport.h"

namespace tml {

class Screen;

namespace platform {
class Grid;
struct GridSnapshot;
}  // namespace platform

enum class ReportTableName {
    ProjectInformation,  // frmInfoOnSystem
    Materials,           // frmOutputTables, the list of materials
    DuctValues,          // frmOutputTables, the duct values table
    HoodEstimates,       // frmEstimateQ
    FanConditions,       // frmFan, inlet and outlet conditions
    FanPressures,        // frmFan, actual and fan-table pressures
    AirCleaners,         // frmAirCleaner
};

// One table the report prints: the screen that shows it, the screen's
// refresh that brings the table up to date with the model, and the table.
// `table` gives nullptr when the screen (not built yet) has no such table,
// and the report then goes without it.
struct ReportSource {
    ReportTableName name;
    const char* screen;
    void (*refresh)(Screen& screen);
    platform::Grid* (*table)(Screen& screen);
};
const ReportSource& SourceOf(ReportTableName name);

// A grid's columns, hidden ones included, as the core's table.
ShownTable ShownTableOf(const platform::GridSnapshot& snapshot);

// Reads one table; empty when its screen has no such table.
ShownTable ReadReportTable(ReportTableName name);

// Every table of the report, read in the order of ReportTableName. Loading a
// screen for it changes neither the active duct nor the main screen's name,
// and the Tables screen shows again the table it showed.
VentilationReportSources ReadReportSources();

}  // namespace tml
