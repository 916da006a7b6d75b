#pragma once
// The ventilation report: the project information, the computed duct values
// in eight tables, the hood-airflow estimates, the fan conditions, the
// air-cleaning devices, the list of materials and the schematic, on pages
// numbered "Page i of n", saved as rich text under the project's name. It
// computes nothing: every section is a table that a screen shows, handed
// over as the screen shows it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "files/document.h"

namespace tml {

// A table of a screen as the screen shows it: every column (hidden ones
// flagged), the designed widths, the row heights set, the texts.
struct ShownTable {
    int fixedRows = 0;
    std::vector<int> columns;    // the screen's column number of each column here
    std::vector<bool> hidden;    // hidden on the screen
    std::vector<int> widths;     // twips
    std::vector<int> heights;    // twips per row; 0 where the row has the table's usual height
    std::vector<bool> mergeRows; // rows whose equal neighbouring header texts show as one cell
    std::vector<std::vector<std::string>> rows;  // one text per column here

    bool empty() const { return rows.empty(); }
};

// A table of texts as a screen would show it: every column shown, 800 twips
// wide, the first fixedRows rows its header.
ShownTable ShownTableOf(const std::vector<std::vector<std::string>>& rows, int fixedRows);

// Which columns of a shown table go into a table of the report.
enum class ColumnChoice {
    AsShown,  // the columns the screen shows
    Shown,    // the column, whether or not the screen hides it
    Left,     // not
};

// The report's table of the chosen columns, in the order of the screen.
DocTable ReportTable(const ShownTable& table, const std::function<ColumnChoice(int column, bool hidden)>& choose);
// The table with every column the screen shows.
DocTable ReportTable(const ShownTable& table);

// What the report is made of: the project's name and mode, and the tables
// and the drawing of the screens, as they show them.
struct VentilationReportSources {
    std::string fileName;         // the project file (CurrentFileName)
    bool measuredValues = false;  // UseMeasuredValues
    ShownTable projectInformation;  // frmInfoOnSystem
    ShownTable ductValues;          // frmOutputTables, all columns
    ShownTable materials;           // frmOutputTables, the list of materials
    ShownTable hoodEstimates;       // frmEstimateQ
    ShownTable fanConditions;       // frmFan, inlet and outlet conditions
    ShownTable fanPressures;        // frmFan, actual and fan-table pressures
    ShownTable airCleaners;         // frmAirCleaner
    DocPicture schematic;           // frmPrinting's drawing
};

// The eight tables of duct values: the title and the range of columns of the
// duct values table shown besides "ID", "DuctType" and "Label".
struct DuctValueTable {
    const char* title;
    int first;
    int last;
};
const std::array<DuctValueTable, 8>& DuctValueTables();
// The title line of duct-value table k (1..8): "Table 1 of 8: Connections;
// Duct Cross-Section; Density".
std::string DuctValueTableTitle(int k);
// The header of the last table's column: each duct's whole comment.
inline constexpr const char* kCommentsHeader = "Description/Comments";
inline constexpr int kCommentsColumnTwips = 7800;

// The report file: the project's file with ".rtf" in place of its ".seg" (in
// any case); a name without that extension keeps all its letters and gets
// ".rtf" added. An empty name gives "tempvent.rtf".
std::string FnReportFileName(const std::string& projectFile);
// "Computations done by Tarmelo(TM) on file named: " and the project file's
// name without its folder.
std::string FnComputationsLine(const std::string& projectFile);
// "Based on modeling with measured values", or the empty text.
std::string FnMeasuredValuesNote(bool measuredValues);

inline constexpr const char* kReportHeader = "Tarmelo Ventilation Report";
inline constexpr double kReportPoints = 10;

// Builds the report, page breaks and page numbers included. The comments of
// the last duct-value table are those of the ducts the table lists, as the
// model holds them.
Document BuildVentilationReport(const VentilationReportSources& sources,
                                const TextMetrics& metrics = EstimatedTextMetrics());

}  // namespace tml
