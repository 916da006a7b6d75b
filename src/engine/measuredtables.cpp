/*
 * Turns stored duct data into the cell texts of the measured-values grid, the acquisition grid and
 * the comparison table, and takes typed entries back into the global store g. Static column tables
 * give each grid column its header and, where it has one, the variable number or air state behind
 * it, and both display and storage work by column position. A typed entry is checked for a cell
 * that takes none, then for text that is refused, and only then written through
 * FnStoreUnlessUncomputable, whose answer decides whether the entry counts as stored. The row
 * builders only read g, so a screen has to ask for the row again after a store to show the new
 * values.
 */
#include "engine/measuredtables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/airflowbasis.h"
#include "engine/entrycheck.h"
#include "engine/geometry.h"
#include "engine/measured.h"
#include "engine/readings.h"
#include "engine/sizing.h"
#include "model/store.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

// Unit kinds handed to FnFormatValue; kInches is also used when the unit is dropped from a typed
// diameter or width.
constexpr Int kNone = 0, kInches = 2, kVelocity = 5, kPressure = 7;
constexpr Int kVarVmeas = 310, kVarDia = 313, kVarWidth = 314, kVarMeasSPh = 338, kVarMeasSPend = 339;
constexpr MeasuredAir kTemperature = MeasuredAir::Temperature, kHumidityRatio = MeasuredAir::HumidityRatio;

// A column's position here is its number everywhere: MeasuredValuesRowTexts must push its texts in
// this same order, and shape, diameter and width must stay at 2, 3 and 4, where
// FnMeasuredCellRefusal looks for them. Columns with variable 0 and no air state, such as meas
// Twb, have no variable to store a number through.
const MeasuredColumn kMeasuredValues[kMeasuredValuesColumns] = {
    {"ID", 525, 0},
    {"Type of duct", 980, 0},
    {"Shape", 945, 0},
    {"Dia", 525, kVarDia},
    {"Width", 595, kVarWidth},
    {"meas SPh", 910, kVarMeasSPh},
    {"meas SPend", 980, kVarMeasSPend},
    {"meas Vel", 910, kVarVmeas},
    {"meas Tdb", 910, 0, kTemperature},
    {"meas Twb", 910, 0},
    {"HumRat", 770, 0, kHumidityRatio},
    {"ObsXh", 700, 0},
    {"predXh", 805, 0},
    {"ObsXrun", 805, 0},
    {"predXrun", 840, 0},
    {"ObsXend", 805, 0},
    {"predXend", 840, 0},
    {"Fcorr", 700, 0},
    {"FcorEntr", 910, 0},
    {"measSPh/SPend", 1400, 0},
    {"predSPh/SPend", 1400, 0},
};

// The order must match AcquisitionRowTexts, and columns 10 to 31 must match the arithmetic of
// ReadingOfColumn: eleven readings per traverse with the centreline after point 5. The first five
// columns are the same as in the measured-values grid, so the shape and size rules serve both.
const MeasuredColumn kAcquisition[kAcquisitionColumns] = {
    {"ID", 525, 0},       {"Type of duct", 980, 0}, {"Shape", 945, 0},
    {"Dia", 525, kVarDia}, {"Width", 595, kVarWidth}, {"Tdb", 560, 0, kTemperature},
    {"HumRat", 665, 0, kHumidityRatio}, {"Vmeas", 630, kVarVmeas}, {"SPh", 560, kVarMeasSPh},
    {"SPend", 630, kVarMeasSPend},
    {"VP1", 630, 0},      {"VP2", 630, 0},          {"VP3", 630, 0},
    {"VP4", 630, 0},      {"VP5", 630, 0},          {"VPcl", 630, 0},
    {"VP6", 630, 0},      {"VP7", 630, 0},          {"VP8", 630, 0},
    {"VP9", 630, 0},      {"VP10", 630, 0},
    {"rVP1", 630, 0},     {"rVP2", 630, 0},         {"rVP3", 630, 0},
    {"rVP4", 630, 0},     {"rVP5", 630, 0},         {"rVPcl", 630, 0},
    {"rVP6", 630, 0},     {"rVP7", 630, 0},         {"rVP8", 630, 0},
    {"rVP9", 630, 0},     {"rVP10", 630, 0},
    {"Xh", 560, 0},       {"Xrun", 560, 0},         {"Xend", 560, 0},
    {"ObsXh", 665, 0},    {"ObsXrun", 735, 0},      {"ObsXend", 735, 0},
    {"Fcorr", 595, 0},    {"FcorEntr", 840, 0},
};

// The first twelve entries are shown for any file version; the last eight, the duct connections,
// only when ComparisonColumnCount gives 20. ComparisonRowTexts fills its cells in this order.
const ComparisonColumn kComparison[20] = {
    {" ", "ID", 525, false},
    {"", "Type of duct", 1015, false},
    {"ID present", "Tarmelo", 700, false},
    {"ID present", "TmMeas", 735, false},
    {"Missing IDs", "Tarmelo", 700, true},
    {"Missing IDs", "TmMeas", 735, true},
    {"Measured SPh", "Tarmelo", 700, false},
    {"Measured SPh", "TmMeas", 735, false},
    {"Measured SPend", "Tarmelo", 700, false},
    {"Measured SPend", "TmMeas", 735, false},
    {"Measured Vel", "Tarmelo", 700, false},
    {"Measured Vel", "TmMeas", 735, false},
    {"Compare Left IDs", "Tarmelo", 700, false},
    {"Compare Left IDs", "TmMeas", 735, false},
    {"Compare Collinear", "Tarmelo", 700, false},
    {"Compare Collinear", "TmMeas", 735, false},
    {"Compare Right IDs", "Tarmelo", 700, false},
    {"Compare Right IDs", "TmMeas", 735, false},
    {"Compare Down IDs", "Tarmelo", 700, false},
    {"Compare Down IDs", "TmMeas", 735, false},
};

std::string F(float value, int width, Int unitKind) { return FnFormatValue(value, width, unitKind); }

// A temperature read from the measurement file, in the display unit; 0 is no
// reading, shown as 0 in inch-pound units (not as -17.8 °C), where a 0 typed
// is none too. In S.I. units 0 is 0 °C, a temperature read (32 °F): a cell
// showing 0 for none read as one, and 0 typed into it, the text it showed
// already, was no edit and stored nothing. There it shows empty.
std::string MeasuredTemperature(float t, int width) {
    if (t == 0 && g.SIUnits != 0) return "";
    return F(t == 0 ? 0.0f : FnTemperatureForDisplay(t), width, kNone);
}

// Divides the signed values although the grid shows the pressures as magnitudes: -1.5 over -2
// gives 0.75, and readings of opposite sign give a negative ratio. A zero divisor shows dashes
// instead of dividing.
std::string Ratio(float a, float b) { return b == 0 ? "--" : F(a / b, 6, kNone); }

// The reading a column of the acquisition grid shows and takes.
Single& ReadingOfColumn(Int id, int col) {
    // Columns 10 to 20 are traverse 1 and 21 to 31 traverse 2. There is no range check, so callers
    // pass reading columns only.
    const int traverse = col <= 20 ? 1 : 2;
    const int k = col - (traverse == 1 ? kFirstReadingColumn : 21);  // 0..10: points 1..5, centreline, 6..10
    if (k == 5) return g.VPcl(id, traverse);
    // The centreline takes up place 5, so places before it are one below their point number and
    // places after it equal it. Column 13 gives k = 3 and point 4; column 28 gives k = 7 and point
    // 7 of traverse 2.
    return g.VPTraverse(id, traverse, k < 5 ? k + 1 : k);
}

bool IsReadingColumn(int col) { return col >= kFirstReadingColumn && col <= kLastReadingColumn; }

// The reading a column of either grid takes, none for a duct's size.
std::optional<Reading> ReadingOf(const MeasuredColumn& column, bool readingColumn) {
    // Tested first because a traverse column has variable 0 and no air state, so nothing in the
    // column itself tells that it takes a velocity pressure.
    if (readingColumn) return Reading::VelocityPressure;
    if (column.air == kTemperature) return Reading::Temperature;
    if (column.air == kHumidityRatio) return Reading::HumidityRatio;
    return FnReadingOfVariable(column.variableNo);
}

// The number part of a typed entry: the unit the column shows dropped (and
// for a reading what its rule drops).
std::string NumberTextOf(const MeasuredColumn& column, bool readingColumn, const std::string& typed) {
    if (const std::optional<Reading> reading = ReadingOf(column, readingColumn))
        return FnReadingNumberText(*reading, typed);
    return FnNumberTextWithoutUnit(typed, column.variableNo == kVarDia || column.variableNo == kVarWidth ? kInches : kNone);
}

std::string WhatOf(const MeasuredColumn& column, Int id) {
    return std::string(column.header) + " of duct " + std::to_string(id);
}

// The cells that take no entry for the duct read as unused.
void ShowUnusedCells(Int id, std::vector<std::string>& texts) {
    // Runs over a finished row and overwrites the shape, diameter and width texts, so it has to
    // come after the row is filled.
    for (int col = kShapeColumn; col < static_cast<int>(texts.size()) && col <= kShapeColumn + 2; ++col)
        if (!FnMeasuredCellRefusal(id, col).empty()) texts[static_cast<std::size_t>(col)] = "----";
}

MeasuredEntry StoreThroughColumn(Int id, int col, const MeasuredColumn& column, const std::string& typed) {
    MeasuredEntry entry;
    // An early return leaves stored false and refusal empty here and for the refused texts below.
    // A caller that wants the reason has to ask FnMeasuredCellRefusal or FnMeasuredEntryRefusal
    // itself.
    if (!FnMeasuredCellRefusal(id, col).empty()) return entry;
    std::function<void()> store;
    if (col == kShapeColumn) {
        const Int shape = FnShapeCodeOfWord(typed);
        if (shape == 0) return entry;
        // The write is only prepared here and runs at the end of the function, after this block
        // has closed. Shape, reading, variable number and text are therefore captured by value;
        // captured by reference they would dangle.
        store = [&, shape] {
            g.Shape[id] = shape;
            entry.stored = true;
        };
    } else {
        if (!FnMeasuredEntryRefusal(column, false, id, typed).empty()) return entry;
        if (const std::optional<Reading> reading = ReadingOf(column, false)) {
            // A measured air state is kept beside the duct's design air
            // state; in measured mode the model takes it for the hood's air.
            store = [&, reading] {
                const ReadingVerdict judged = StoreReading(*reading, id, typed);
                entry.stored = true;
                entry.verdict = judged.verdict;
                entry.message = judged.message;
            };
        } else {
            const Int varNo = column.variableNo;
            if (varNo == 0) return entry;
            const std::string text = NumberTextOf(column, false, typed);
            store = [&, varNo, text] {
                // Text that gives no number falls back to 0. StoreEnteredValue is handed both
                // value and display, and the verdict is formed from value after that call.
                Single value = static_cast<Single>(FnReadTypedNumber(text, true).value_or(0)), display = value;
                StoreEnteredValue(varNo, id, value, display);
                entry.stored = true;
                CheckInputValue(id, entry.verdict, value, varNo, entry.message);
                // A width above 0 makes shape code 0 or 1 rectangular: a round duct given a width
                // of 12 goes from 1 to 2, while a flat oval one, code 3, keeps its shape.
                if (varNo == kVarWidth && g.Width[id] > 0 && g.Shape[id] < 2) g.Shape[id] = 2;
            };
        }
    }
    entry.refusal = FnStoreUnlessUncomputable(store, typed, WhatOf(column, id));
    // The store may have run and filled in the entry before the system proved uncomputable, so the
    // stored mark, verdict and message are reset; otherwise the caller would report a value the
    // model no longer holds.
    if (!entry.refusal.empty()) {
        entry.stored = false;
        entry.verdict = kVerdictOk;
        entry.message.clear();
    }
    return entry;
}

}  // namespace

std::string FnMeasuredCellRefusal(Int id, int col) {
    // The range tests stand before the AirCleanerNo lookup so that an ID outside 1 to kMaxDuctId
    // never indexes the array. Such IDs, the other columns and ducts without an air cleaner number
    // get the empty text, which means the cell takes an entry.
    if (col < kShapeColumn || col > kShapeColumn + 2 || id < 1 || id > kMaxDuctId || g.AirCleanerNo[id] <= 0) return {};
    return FnDuctTypeNameAndId(id) + " takes the shape and size of the duct it takes its air from: " +
           "the computation gives them to it.";
}

std::vector<Int> MeasuredDuctIds() {
    std::vector<Int> ids;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId) ids.push_back(id);
    return ids;
}

std::vector<Int> ComparisonDuctIds() {
    std::vector<Int> ids;
    // A duct held only by the file is listed too, since the table's missing-ID columns are there
    // to mark it.
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (id != kFanId && (g.ImportedIdPresent[id] >= 1 || g.IdInUse[id] != 0)) ids.push_back(id);
    return ids;
}

// The index is not checked, so col must lie within 0 to kMeasuredValuesColumns - 1; the same holds
// for the acquisition and comparison lookups with their own tables.
const MeasuredColumn& MeasuredValuesColumn(int col) { return kMeasuredValues[col]; }
const MeasuredColumn& AcquisitionColumn(int col) { return kAcquisition[col]; }

std::vector<std::string> MeasuredValuesRowTexts(Int id) {
    std::vector<std::string> t = {
        Str(id),
        FnDuctTypeLabel(id, false),
        FnShapeName(id),
        F(g.Dia[id], 5, kInches),
        F(g.Width[id], 6, kInches),
        F(std::fabs(g.MeasSPh[id]), 5, kPressure),
        F(std::fabs(g.MeasSPend[id]), 6, kPressure),
        F(g.Vmeas[id], 5, kVelocity),
        MeasuredTemperature(g.MeasTdb[id], 4),
        MeasuredTemperature(g.MeasImportExtra6[id], 4),
        F(g.MeasHumRat[id], 5, kNone),
        F(g.ObsXh[id], 5, kNone),
        F(g.Xh[id], 5, kNone),
        F(g.ObsXrun[id], 5, kNone),
        F(g.Xrun[id], 5, kNone),
        F(g.ObsXend[id], 5, kNone),
        F(g.Xend[id], 5, kNone),
        F(g.Fcorr[id], 6, kNone),
        F(g.FcorEntr[id], 6, kNone),
        Ratio(g.MeasSPh[id], g.MeasSPend[id]),
        Ratio(g.SPH[id], g.SPbr[id]),
    };
    // Comes last so that the dashes replace the shape and size texts already formatted above.
    ShowUnusedCells(id, t);
    return t;
}

std::vector<std::string> AcquisitionRowTexts(Int id) {
    std::vector<std::string> t = {
        Str(id),
        FnDuctTypeLabel(id, false),
        FnShapeName(id),
        F(g.Dia[id], 5, kInches),
        F(g.Width[id], 6, kInches),
        MeasuredTemperature(g.MeasTdb[id], 5),
        F(g.MeasHumRat[id], 5, kNone),
        F(g.Vmeas[id], 5, kVelocity),
        F(std::fabs(g.MeasSPh[id]), 5, kPressure),
        F(std::fabs(g.MeasSPend[id]), 6, kPressure),
    };
    // Adds the 22 reading cells at positions 10 to 31, which holds only while exactly ten texts
    // are listed before them.
    for (int col = kFirstReadingColumn; col <= kLastReadingColumn; ++col) t.push_back(F(ReadingOfColumn(id, col), 6, kPressure));
    for (float v : {g.Xh[id], g.Xrun[id], g.Xend[id], g.ObsXh[id], g.ObsXrun[id], g.ObsXend[id]}) t.push_back(F(v, 5, kNone));
    t.push_back(F(g.Fcorr[id], 6, kNone));
    t.push_back(F(g.FcorEntr[id], 6, kNone));
    ShowUnusedCells(id, t);
    return t;
}

Int FnShapeCodeOfWord(const std::string& text) {
    // Text shorter than four letters is taken whole and matches nothing, so "ro" gives 0, while
    // "Round" and "roundish" both give 1.
    std::string word = text.substr(0, 4);
    // The cast to unsigned char is needed because tolower is undefined for negative character
    // values, which accented letters can have.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "roun") return 1;
    if (word == "rect") return 2;
    if (word == "flat") return 3;
    return 0;
}

namespace {

// A traverse reading typed into the acquisition grid; an emptied cell, or
// 0, takes the reading out.
MeasuredEntry StoreAcquisitionReading(Int id, int col, const std::string& text) {
    MeasuredEntry entry;
    if (!FnMeasuredEntryRefusal(kAcquisition[col], true, id, text).empty()) return entry;
    // StoreReading gets the address of the very cell value the column shows. Its verdict is not
    // passed on, so the entry keeps verdict -1 and an empty message, as a reading has no verdict
    // colours.
    entry.refusal = FnStoreUnlessUncomputable(
        [&] { StoreReading(Reading::VelocityPressure, id, text, &ReadingOfColumn(id, col)); }, text,
        WhatOf(kAcquisition[col], id));
    entry.stored = entry.refusal.empty();
    return entry;
}
}  // namespace

MeasuredEntry StoreMeasuredValuesEntry(Int id, int col, const std::string& text) {
    // A column outside the grid gives an entry with nothing stored and no refusal, before the
    // column table is indexed.
    if (col < 0 || col >= kMeasuredValuesColumns) return {};
    return StoreThroughColumn(id, col, kMeasuredValues[col], text);
}

MeasuredEntry StoreAcquisitionEntry(Int id, int col, const std::string& text) {
    if (col < 0 || col >= kAcquisitionColumns) return {};
    return IsReadingColumn(col) ? StoreAcquisitionReading(id, col, text)
                                : StoreThroughColumn(id, col, kAcquisition[col], text);
}

std::string FnMeasuredEntryRefusal(const MeasuredColumn& column, bool readingColumn, Int id, const std::string& typed) {
    if (const std::optional<Reading> reading = ReadingOf(column, readingColumn))
        return FnReadingRefusal(*reading, id, column.header, typed);
    // The shape column ends here too, so an unknown shape word is not refused with a message;
    // StoreThroughColumn just leaves it unstored.
    if (column.variableNo == 0) return {};
    return FnVariableEntryRefusal(NumberTextOf(column, false, typed), column.variableNo, id, WhatOf(column, id), true);
}

std::optional<MeasuredCellJudgement> FnMeasuredCellJudgement(Int id, const MeasuredColumn& column) {
    if (id < 1 || id > kMaxDuctId) return std::nullopt;
    // Air columns carry variable 0, so they have to be judged before the test for variable 0
    // below, which would give them no verdict.
    if (column.air != MeasuredAir::None) {
        const Single stored = column.air == kTemperature ? g.MeasTdb[id] : g.MeasHumRat[id];
        // 0 is no measurement, which is judged by nobody.
        if (stored == 0) return std::nullopt;
        std::string message;
        // The message is required by the call but dropped, since only the value and its verdict
        // are returned.
        return MeasuredCellJudgement{stored, FnMeasuredAirVerdict(*ReadingOf(column, false), id, stored, message)};
    }
    if (column.variableNo == 0) return std::nullopt;
    return MeasuredCellJudgement{FnValueOfVariableNo(column.variableNo, id),
                                 FnStoredValueVerdict(id, column.variableNo)};
}

std::array<std::string, 7> MeasuredValueLabels(Int id, bool temperatureLetter) {
    // The temperature and humidity labels come from FnTdbForDisplay and g.H2O, while the grids'
    // cells read MeasTdb and MeasHumRat, so the two can differ for one duct.
    std::string temperature = FnFormatValue(FnTdbForDisplay(id), 4, Int(1), true);
    if (temperatureLetter) temperature += g.SIUnits != 0 ? "C" : "F";
    return {
        F(g.Dia[id], 5, kInches),
        F(g.Width[id], 6, kInches),
        F(g.Vmeas[id], 5, kVelocity),
        FnFormatValue(std::fabs(g.MeasSPh[id]), 5, kPressure, true),
        F(std::fabs(g.MeasSPend[id]), 6, kPressure),
        temperature,
        F(g.H2O[id], 5, kNone),
    };
}

// The limit lies just under 1.5, so a version of 1.5 gives 20 columns and 1.4 gives 12.
int ComparisonColumnCount() { return g.MeasFileVersion > 1.49f ? 20 : 12; }

const ComparisonColumn& ComparisonTableColumn(int col) { return kComparison[col]; }

std::vector<std::string> ComparisonRowTexts(Int id, int columns) {
    const bool inProject = g.IdInUse[id] != 0;
    const bool inFile = g.ImportedIdPresent[id] > 0;
    const std::string sph = F(std::fabs(g.MeasSPh[id]), 5, kPressure);
    const std::string spend = F(std::fabs(g.MeasSPend[id]), 6, kPressure);
    const std::string vel = F(g.Vmeas[id], 5, kVelocity);
    // The missing marks are the two one-sided cases: a duct only in the file is marked as present
    // in the file and missing from the project, and a duct on both sides gets no missing mark.
    std::vector<std::string> t = {
        Str(id),
        FnDuctTypeLabel(id, false),
        FnXMarkForTrue(inProject ? kTrue : kFalse),
        FnXMarkForTrue(inFile ? kTrue : kFalse),
        FnXMarkForTrue(inFile && !inProject ? kTrue : kFalse),
        FnXMarkForTrue(inProject && !inFile ? kTrue : kFalse),
        sph, sph, spend, spend, vel, vel,
    };
    if (columns > 12) {
        // Four pairs of own and imported IDs, in the order left, collinear, right, down of the
        // column table, bring the twelve texts to twenty.
        for (auto [own, imported] : {std::pair{g.UPb1[id], g.ImportedUPb1[id]}, std::pair{g.UPcoll[id], g.ImportedUPcoll[id]},
                                     std::pair{g.UPb2[id], g.ImportedUPb2[id]}, std::pair{g.DownId[id], g.ImportedDownId[id]}}) {
            t.push_back(std::to_string(own));
            t.push_back(std::to_string(imported));
        }
    }
    // Makes the row exactly as wide as asked, cutting surplus texts or adding empty ones.
    t.resize(static_cast<std::size_t>(columns));
    return t;
}

// The position of a caption is the choice number RemoveMeasuredValues tests, so reordering the
// captions would make a command delete something else.
const char* const kRemoveValuesCaptions[kRemoveValuesChoices] = {
    "Set Fcorr values to zero",
    "Set SPHmeas, SPendmeas, Vmeas to zero",
    "Set imported or inputed measured values to zero",
    "Set all measured values to zero",
};

void RemoveMeasuredValues(int choice) {
    const bool corrections = choice == 0 || choice == 3;
    const bool readings = choice == 1 || choice == 3;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        // Choice 3 needs this as well, because ClearEveryMeasuredValue leaves the correction
        // factors alone.
        if (corrections) g.Fcorr[id] = g.FcorEntr[id] = 0;
        if (readings) g.MeasSPh[id] = g.MeasSPend[id] = g.Vmeas[id] = 0;
    }
    // Choices 2 and 3 hand over to the shared clearing functions; a choice outside 0 to 3 changes
    // nothing.
    if (choice == 2) ClearMeasuredValues();
    if (choice == 3) ClearEveryMeasuredValue();
}

}  // namespace tml
