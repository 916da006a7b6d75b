/*
 * Lays the report out in one pass from top to bottom, choosing page breaks by how much room the
 * document has left. Each section arrives as a ShownTable, ReportTable cuts it down to the columns
 * a chooser picks, and AddTableOf adds the result to the Document. Order matters, because
 * paragraph spacing, position and laid-out height are state of the Document that later steps build
 * on. The duct comments alone come from the global store g, read while the report is built, so the
 * store must still hold the ducts that the duct values table lists.
 */
#include "files/ventreport.h"

#include <algorithm>
#include <cmath>

#include "files/paths.h"
#include "model/store.h"
#include "model/textutil.h"

namespace tml {

namespace {

constexpr const char* kUnnamedReport = "tempvent.rtf";

// Paragraph spacing (before, after) of the report's three parts.
constexpr int kInformationSpacing[] = {200, 100};
constexpr int kFileNameSpacing[] = {20, 10};
constexpr int kBodySpacing[] = {100, 100};

// Below this share of the page left after a table of hood estimates, the
// fan's tables start on a new page.
constexpr double kHoodTablesRoomPercent = 40;
// The eight duct-value tables end with a new page when less is left than
// this many times the first table's height.
constexpr double kAfterDuctTablesFactor = 1.2;

// The comment of the duct a row of the duct values table lists.
std::string CommentOfRow(const ShownTable& ducts, std::size_t row) {
    for (std::size_t i = 0; i < ducts.columns.size(); ++i) {
        if (ducts.columns[i] != 0) continue;
        const auto& texts = ducts.rows[row];
        if (i >= texts.size()) return "";
        const double id = Val(texts[i]);
        // Checked before the cast, since a double beyond the range of Int has no defined
        // conversion. "12.5" or 1001 gives no comment; a value that is no number fails the floor
        // comparison.
        if (id < 1 || id > 1000 || id != std::floor(id)) return "";
        return g.Comment[static_cast<Int>(id)];
    }
    return "";
}

// The last duct-value table: "ID", "DuctType" and "Label" as the Tables
// screen shows them, and each duct's whole comment.
DocTable CommentsTable(const ShownTable& ducts) {
    // Columns 0 to 2 follow the screen, so one hidden there is missing here too.
    DocTable table = ReportTable(ducts, [](int column, bool) { return column <= 2 ? ColumnChoice::AsShown : ColumnChoice::Left; });
    table.widths.push_back(kCommentsColumnTwips);
    // ReportTable keeps every row in its place, so r means the same row in table and in ducts.
    // Each row gets one more text, to match the width just added.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        table.rows[r].push_back(static_cast<int>(r) < ducts.fixedRows ? kCommentsHeader : CommentOfRow(ducts, r));
    return table;
}

// The share of the page, in per cent, below the document's position.
double PercentLeft(const Document& doc) {
    // The cast keeps the division from being done in whole numbers: a quarter of the way down the
    // page gives 75.
    return (1.0 - static_cast<double>(doc.CurrentY()) / doc.PageHeight()) * 100.0;
}

// A table without rows is left out, but the caller's heading above it stays.
void AddTableOf(Document& doc, const ShownTable& shown, DocTable table) {
    if (!shown.empty()) doc.AddTable(std::move(table));
}

}  // namespace

ShownTable ShownTableOf(const std::vector<std::vector<std::string>>& rows, int fixedRows) {
    ShownTable table;
    table.fixedRows = fixedRows;
    std::size_t cols = 0;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    for (std::size_t c = 0; c < cols; ++c) {
        table.columns.push_back(static_cast<int>(c));
        table.hidden.push_back(false);
        table.widths.push_back(800);
    }
    table.rows = rows;
    // Rows shorter than the widest are filled up with empty texts, so that every row has one text
    // per column: rows of 3 and 5 texts both end with 5.
    for (auto& row : table.rows) row.resize(cols);
    table.heights.assign(rows.size(), 0);
    table.mergeRows.assign(rows.size(), false);
    return table;
}

// The chooser is asked by the screen's column number, while kept holds positions in the table's
// vectors; the two differ when the screen's columns are not numbered from 0 without gaps. Vectors
// that are too short are allowed for: a missing flag counts as shown, a missing width or height as
// 0, a missing text as empty. Rows are never dropped, even where no column is kept.
DocTable ReportTable(const ShownTable& table, const std::function<ColumnChoice(int column, bool hidden)>& choose) {
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const bool hidden = i < table.hidden.size() && table.hidden[i];
        const ColumnChoice choice = choose(table.columns[i], hidden);
        if (choice == ColumnChoice::Shown || (choice == ColumnChoice::AsShown && !hidden)) kept.push_back(i);
    }
    DocTable doc;
    doc.headerRows = table.fixedRows;
    for (std::size_t i : kept) doc.widths.push_back(i < table.widths.size() ? table.widths[i] : 0);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        std::vector<std::string> row;
        row.reserve(kept.size());
        for (std::size_t i : kept) row.push_back(i < table.rows[r].size() ? table.rows[r][i] : std::string());
        doc.rows.push_back(std::move(row));
        doc.heights.push_back(r < table.heights.size() ? table.heights[r] : 0);
        doc.mergeRow.push_back(r < table.mergeRows.size() && table.mergeRows[r]);
    }
    return doc;
}

DocTable ReportTable(const ShownTable& table) {
    return ReportTable(table, [](int, bool) { return ColumnChoice::AsShown; });
}

const std::array<DuctValueTable, 8>& DuctValueTables() {
    // The ranges follow each other without gap or overlap from 3 to 62, so each of these columns
    // falls into exactly one table. A column added in between shifts all the ranges after it.
    static const std::array<DuctValueTable, 8> tables = {{
        {"Connections; Duct Cross-Section; Density", 3, 13},
        {"Airflow Level; Velocity, Length & Roughness", 14, 22},
        {"Elbow Data", 23, 30},
        {"Entry Angle; VP Coefficients", 31, 37},
        {"Slot/plenum Data", 38, 43},
        {"Static Pressures; Velocity Pressure", 44, 51},
        {"Damper and Troubleshooting Coefficients, Measured Values", 52, 61},
        {"Description/Comments", 62, 62},
    }};
    return tables;
}

std::string DuctValueTableTitle(int k) {
    // k counts from 1 and the array from 0. The index is not checked, so k must lie in 1..8.
    return "Table " + std::to_string(k) + " of 8: " + DuctValueTables()[static_cast<std::size_t>(k - 1)].title;
}

std::string FnReportFileName(const std::string& projectFile) {
    if (projectFile.empty()) return FnPathInProgramFolder(kUnnamedReport);
    return FnPathInProgramFolder(FnProjectNameWithExtension(projectFile, ".rtf"));
}

std::string FnComputationsLine(const std::string& projectFile) {
    return "Computations done by Tarmelo(TM) on file named: " + FnFileNameFromPath(projectFile);
}

std::string FnMeasuredValuesNote(bool measuredValues) {
    return measuredValues ? "Based on modeling with measured values" : "";
}

Document BuildVentilationReport(const VentilationReportSources& s, const TextMetrics& metrics) {
    Document doc(PageSetup{}, metrics);
    doc.SetName(s.fileName);
    doc.SetHeaderText(kReportHeader);
    doc.SetBodyPoints(kReportPoints);
    const std::string note = FnMeasuredValuesNote(s.measuredValues);

    // Project information, and what the computations were made on.
    doc.SetParagraphSpacing(kInformationSpacing[0], kInformationSpacing[1]);
    doc.AddHeading("Project Information");
    AddTableOf(doc, s.projectInformation, ReportTable(s.projectInformation));
    doc.SetParagraphSpacing(kFileNameSpacing[0], kFileNameSpacing[1]);
    doc.AddParagraph("");
    doc.AddParagraph(FnComputationsLine(s.fileName));
    // Not changed again below, so this spacing holds for the rest of the report.
    doc.SetParagraphSpacing(kBodySpacing[0], kBodySpacing[1]);
    // Added even when the note is empty, so both modes have the same number of paragraphs.
    doc.AddParagraph(note);

    // The duct values in eight tables. Each table is taken to be as tall as
    // the first: the next one goes on a new page when less is left.
    doc.NewPage();
    // Taken right after the page break, so the first block is measured from the top of a page,
    // with its two paragraphs and its heading.
    const long long start = doc.LaidOutHeight();
    long long tablePercent = 0;
    for (int k = 1; k <= 8; ++k) {
        const DuctValueTable& range = DuctValueTables()[static_cast<std::size_t>(k - 1)];
        doc.AddParagraph("");
        doc.AddParagraph(note);
        doc.AddHeading(DuctValueTableTitle(k));
        if (k == 8) {
            AddTableOf(doc, s.ductValues, CommentsTable(s.ductValues));
        } else {
            // The columns of the range appear even if the screen hides them. For k = 2 these are
            // 14 to 22, beside whichever of 0 to 2 the screen shows.
            AddTableOf(doc, s.ductValues, ReportTable(s.ductValues, [&range](int column, bool) {
                           if (column <= 2) return ColumnChoice::AsShown;
                           return column >= range.first && column <= range.last ? ColumnChoice::Shown
                                                                                 : ColumnChoice::Left;
                       }));
        }
        // The block's height over every page it takes, as a share of a page.
        if (k == 1)
            tablePercent =
                std::llround(static_cast<double>(doc.LaidOutHeight() - start) / doc.PageHeight() * 100.0);
        // If the first block took 40 per cent, 60 are left and table 2 follows on the same page;
        // if that one is as tall, 20 are left and table 3 starts a new page. A first block longer
        // than a page gives more than 100, so each table then gets a new page.
        if (PercentLeft(doc) < tablePercent && tablePercent > 0) doc.NewPage();
    }
    // With a first block of 40 per cent, the hood estimates need 48 per cent to stay on this page.
    if (PercentLeft(doc) < kAfterDuctTablesFactor * tablePercent && tablePercent > 0) {
        doc.NewPage();
    } else {
        doc.AddParagraph("");
        doc.AddParagraph("");
    }

    // The hood-airflow estimates: conditions, then dimensions.
    doc.AddHeading("Estimating Minimum Hood Airflows: Conditions");
    AddTableOf(doc, s.hoodEstimates, ReportTable(s.hoodEstimates, [](int column, bool) {
                   return column <= 7 ? ColumnChoice::AsShown : ColumnChoice::Left;
               }));
    doc.AddParagraph("");
    doc.AddHeading("Estimating Minimum Hood Airflows: Dimensions");
    // Columns 0 to 2 are repeated from the conditions table, so that a row of dimensions can be
    // matched to its hood. From 8 on, columns are taken even if hidden.
    AddTableOf(doc, s.hoodEstimates, ReportTable(s.hoodEstimates, [](int column, bool) {
                   if (column <= 2) return ColumnChoice::AsShown;
                   return column >= 8 ? ColumnChoice::Shown : ColumnChoice::Left;
               }));
    // Exactly 40 per cent left still keeps the fan's tables on this page.
    if (PercentLeft(doc) < kHoodTablesRoomPercent) {
        doc.NewPage();
    } else {
        doc.AddParagraph("");
        doc.AddParagraph("");
    }

    // The fan: both tables with all their columns.
    const auto everyColumn = [](int, bool) { return ColumnChoice::Shown; };
    doc.AddParagraph("");
    doc.AddHeading("Conditions at the fan inlet and outlet");
    AddTableOf(doc, s.fanConditions, ReportTable(s.fanConditions, everyColumn));
    doc.AddParagraph("");
    doc.AddParagraph("");
    doc.AddHeading("Actual Fan Pressures and Fan Table Pressures");
    AddTableOf(doc, s.fanPressures, ReportTable(s.fanPressures, everyColumn));
    doc.AddParagraph("");
    doc.AddParagraph("");

    doc.AddHeading("Air-Cleaning Device(s)");
    // Unlike the fan's tables, this one leaves out the columns the screen hides.
    AddTableOf(doc, s.airCleaners, ReportTable(s.airCleaners));
    doc.NewPage();

    doc.AddHeading("List of Numbers of Elbows and Total Length of Straight Duct by Diameter, Gauge, and Roughness");
    AddTableOf(doc, s.materials, ReportTable(s.materials));
    doc.NewPage();

    doc.AddParagraph("Schematic of System: Print separately using menu item 'ShowDrawing/Print Schematic'", true);
    // Without picture data, the page carries the paragraph alone.
    if (!s.schematic.png.empty()) doc.AddPicture(s.schematic);

    doc.EndDoc();
    return doc;
}

}  // namespace tml
