#pragma once
// What the measured-data screens show and take: the ducts they list, the
// columns and cell texts of the measured-values grid, the data-acquisition
// grid and the comparison table, the value labels beside the duct figure,
// the store of a typed entry, and the deletion of measured values. The
// screens only show these texts and hand over what the user typed.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

// ---- The ducts listed ----

// Every duct in use, 1..1001 ascending, the fan excepted.
std::vector<Int> MeasuredDuctIds();
// Every duct in use or held by the imported measurement file, 1..1001
// ascending, the fan excepted.
std::vector<Int> ComparisonDuctIds();

// ---- Columns of the grids ----

// The measured air state a column shows and takes; it has no variable number.
enum class MeasuredAir { None, Temperature, HumidityRatio };

struct MeasuredColumn {
    const char* header;
    int widthTwips;         // 700 x the column's factor, rounded
    Int variableNo;         // what an entry stores; 0 for none (the shape column has its own rule)
    MeasuredAir air = MeasuredAir::None;  // a measured temperature or humidity ratio
};

// The measured-values grid: 21 columns, the ID and type fixed.
constexpr int kMeasuredValuesColumns = 21;
const MeasuredColumn& MeasuredValuesColumn(int col);
std::vector<std::string> MeasuredValuesRowTexts(Int id);

// The data-acquisition grid: 40 columns; 10..31 are the traverse readings
// (traverse 1: points 1..5, centreline, points 6..10; traverse 2 likewise).
constexpr int kAcquisitionColumns = 40;
constexpr int kFirstReadingColumn = 10;
constexpr int kLastReadingColumn = 31;
const MeasuredColumn& AcquisitionColumn(int col);
std::vector<std::string> AcquisitionRowTexts(Int id);

constexpr int kShapeColumn = 2;
// The shape column's drop-down list.
inline constexpr const char* kShapeList = "round|rectangular|flat oval";

// ---- Typed entries ----

struct MeasuredEntry {
    bool stored = false;
    Int verdict = -1;     // of CheckInputValue, for a value stored through a variable
    std::string message;  // its text; empty when nothing was classified
    std::string refusal;  // why the system could not be computed with the entry
};

// The shape a typed word names by its first four letters, in any case:
// "roun" 1, "rect" 2, "flat" 3; 0 for any other word.
Int FnShapeCodeOfWord(const std::string& text);

// An entry typed for the duct into a column of either grid (its
// MeasuredColumn): a text that FnMeasuredEntryRefusal refuses stores
// nothing. A reading (a pressure, the velocity, the measured air, a
// traverse reading) is stored by the one rule of engine/readings.h, which
// every table that takes readings follows: an emptied cell or 0 takes it
// out, for any duct. A number of a duct's size is read in the units shown
// and stored, also outside its limits, and classified (verdict and text);
// a diameter or width fixes the duct's size, and a width above 0 makes a
// round duct rectangular. A shape word sets the duct's shape (an unknown
// word stores nothing). An entry the system cannot be computed with is
// refused (refusal) and the model stays as it was.
MeasuredEntry StoreMeasuredValuesEntry(Int id, int col, const std::string& text);
MeasuredEntry StoreAcquisitionEntry(Int id, int col, const std::string& text);

// What either grid says of a text typed into a column before storing it:
// "" when it may be stored, else the message that nothing was stored,
// naming the column and the duct. A reading is judged by FnReadingRefusal
// (engine/readings.h); a duct's size refuses text that is no number and a
// negative number. A number outside the variable's limits is taken.
// Columns that take no number (the shape, the read-only ones) refuse
// nothing.
std::string FnMeasuredEntryRefusal(const MeasuredColumn& column, bool readingColumn, Int id, const std::string& typed);

// Why the cell of a column of either grid takes no entry for the duct, ""
// when it takes one. An air-cleaning device has the shape and size of the
// duct it takes its air from, which the computation gives it: its shape,
// diameter and width cells show "----", open no editor, and say so (a
// value typed there would be put back and only freeze the device's size).
std::string FnMeasuredCellRefusal(Int id, int col);

// The value now stored under a column of either grid for the duct and the
// verdict an entry of it got (CheckInputValue, a measured air state judged
// with the measured air): what the cell typed shows in its colours, in
// whichever units. Nothing for a column whose entries get no verdict (the
// shape, the readings, the results) or a measured air state of 0, which is
// no measurement.
struct MeasuredCellJudgement {
    Single value = 0;
    Int verdict = -1;
};
std::optional<MeasuredCellJudgement> FnMeasuredCellJudgement(Int id, const MeasuredColumn& column);

// ---- Value labels beside the duct figure ----

// The seven texts, 0 diameter, 1 width, 2 velocity, 3 hood SP (with its
// unit), 4 end SP, 5 temperature (with its unit), 6 humidity ratio; the
// data-acquisition screen writes the temperature with its letter ("F" or "C").
std::array<std::string, 7> MeasuredValueLabels(Int id, bool temperatureLetter);

// ---- The comparison table ----

// 20 columns when the last measurement file read is of version 1.50 or
// later (it carries the duct connections), else 12.
int ComparisonColumnCount();
struct ComparisonColumn {
    const char* group;   // row 0: the title of its pair, in the pair's left column
    const char* header;  // row 1
    int widthTwips;
    bool hidden;
};
const ComparisonColumn& ComparisonTableColumn(int col);
std::vector<std::string> ComparisonRowTexts(Int id, int columns);

// ---- Deleting measured values ----

// The four choices of "Delete measured values": 0 the correction factors,
// 1 the measured hood and end pressures and velocities, 2 the imported or
// typed measured values (ClearMeasuredValues), 3 all of them and every other
// measured value (ClearEveryMeasuredValue).
constexpr int kRemoveValuesChoices = 4;
extern const char* const kRemoveValuesCaptions[kRemoveValuesChoices];
void RemoveMeasuredValues(int choice);

}  // namespace tml
