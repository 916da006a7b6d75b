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
#include "model/store.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr Int kNone = 0, kInches = 2, kVelocity = 5, kPressure = 7;
constexpr Int kVarVmeas = 310, kVarDia = 313, kVarWidth = 314, kVarMeasSPh = 338, kVarMeasSPend = 339;
constexpr Int kVarHumidityRatio = 343, kVarTemperature = 344;
constexpr MeasuredAir kTemperature = MeasuredAir::Temperature, kHumidityRatio = MeasuredAir::HumidityRatio;
// A velocity pressure of 5 in. w.g. or more is no reading of a duct: it is a
// typing error (standard air at 9000 fpm).
constexpr Single kLargestReading = 5;

const MeasuredColumn kMeasuredValues[kMeasuredValuesColumns] = {
    {"ID", 525, 0, false},
    {"Type of duct", 980, 0, false},
    {"Shape", 945, 0, false},
    {"Dia", 525, kVarDia, false},
    {"Width", 595, kVarWidth, false},
    {"meas SPh", 910, kVarMeasSPh, true},
    {"meas SPend", 980, kVarMeasSPend, false},
    {"meas Vel", 910, kVarVmeas, true},
    {"meas Tdb", 910, 0, true, kTemperature},
    {"meas Twb", 910, 0, false},
    {"HumRat", 770, 0, true, kHumidityRatio},
    {"ObsXh", 700, 0, false},
    {"predXh", 805, 0, false},
    {"ObsXrun", 805, 0, false},
    {"predXrun", 840, 0, false},
    {"ObsXend", 805, 0, false},
    {"predXend", 840, 0, false},
    {"Fcorr", 700, 0, false},
    {"FcorEntr", 910, 0, false},
    {"measSPh/SPend", 1400, 0, false},
    {"predSPh/SPend", 1400, 0, false},
};

const MeasuredColumn kAcquisition[kAcquisitionColumns] = {
    {"ID", 525, 0, false},       {"Type of duct", 980, 0, false}, {"Shape", 945, 0, false},
    {"Dia", 525, kVarDia, false}, {"Width", 595, kVarWidth, false}, {"Tdb", 560, 0, true, kTemperature},
    {"HumRat", 665, 0, true, kHumidityRatio}, {"Vmeas", 630, kVarVmeas, true}, {"SPh", 560, kVarMeasSPh, true},
    {"SPend", 630, kVarMeasSPend, false},
    {"VP1", 630, 0, false},      {"VP2", 630, 0, false},          {"VP3", 630, 0, false},
    {"VP4", 630, 0, false},      {"VP5", 630, 0, false},          {"VPcl", 630, 0, false},
    {"VP6", 630, 0, false},      {"VP7", 630, 0, false},          {"VP8", 630, 0, false},
    {"VP9", 630, 0, false},      {"VP10", 630, 0, false},
    {"rVP1", 630, 0, false},     {"rVP2", 630, 0, false},         {"rVP3", 630, 0, false},
    {"rVP4", 630, 0, false},     {"rVP5", 630, 0, false},         {"rVPcl", 630, 0, false},
    {"rVP6", 630, 0, false},     {"rVP7", 630, 0, false},         {"rVP8", 630, 0, false},
    {"rVP9", 630, 0, false},     {"rVP10", 630, 0, false},
    {"Xh", 560, 0, false},       {"Xrun", 560, 0, false},         {"Xend", 560, 0, false},
    {"ObsXh", 665, 0, false},    {"ObsXrun", 735, 0, false},      {"ObsXend", 735, 0, false},
    {"Fcorr", 595, 0, false},    {"FcorEntr", 840, 0, false},
};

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
// reading, shown as 0 whatever the unit (not as -17.8 °C).
std::string MeasuredTemperature(float t, int width) {
    return F(t == 0 ? 0.0f : FnTemperatureForDisplay(t), width, kNone);
}

std::string Ratio(float a, float b) { return b == 0 ? "--" : F(a / b, 6, kNone); }

// The reading a column of the acquisition grid shows and takes.
Single& ReadingOfColumn(Int id, int col) {
    const int traverse = col <= 20 ? 1 : 2;
    const int k = col - (traverse == 1 ? kFirstReadingColumn : 21);  // 0..10: points 1..5, centreline, 6..10
    if (k == 5) return g.VPcl(id, traverse);
    return g.VPTraverse(id, traverse, k < 5 ? k + 1 : k);
}

bool IsReadingColumn(int col) { return col >= kFirstReadingColumn && col <= kLastReadingColumn; }

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The unit a column shows its numbers in (kNone for a plain number).
Int UnitKindOfColumn(const MeasuredColumn& column, bool readingColumn) {
    if (readingColumn) return kPressure;
    switch (column.variableNo) {
        case kVarDia:
        case kVarWidth: return kInches;
        case kVarMeasSPh:
        case kVarMeasSPend: return kPressure;
        case kVarVmeas: return kVelocity;
        default: return kNone;
    }
}

bool IsPressureColumn(const MeasuredColumn& column, bool readingColumn) {
    return readingColumn || column.variableNo == kVarMeasSPh || column.variableNo == kVarMeasSPend;
}

// The number part of a typed entry: the unit the column shows dropped, and a
// minus sign before a pressure, which is kept as a magnitude (a gauge on the
// suction side reads below 0).
std::string NumberTextOf(const MeasuredColumn& column, bool readingColumn, const std::string& typed) {
    std::string text = FnNumberTextWithoutUnit(typed, UnitKindOfColumn(column, readingColumn));
    const std::size_t first = text.find_first_not_of(' ');
    if (IsPressureColumn(column, readingColumn) && first != std::string::npos && text[first] == '-')
        text.erase(first, 1);
    return text;
}

// The typed number of an entry the refusal below lets through (an emptied
// cell is 0).
Single TypedNumber(const std::string& number) { return static_cast<Single>(FnReadTypedNumber(number, true).value_or(0)); }

std::string WhatOf(const MeasuredColumn& column, Int id) {
    return std::string(column.header) + " of duct " + std::to_string(id);
}

// The verdict on a measured air state as stored, judged as the duct's own
// would be with that air: a humidity ratio for the measured temperature
// where there is one, a temperature without the design's humidity ratio.
Int MeasuredAirVerdict(Int varNo, Int id, Single stored, std::string& message) {
    const Single designTdb = g.Tdb[id];
    const Single designH2O = g.H2O[id];
    if (varNo == kVarHumidityRatio) {
        if (g.MeasTdb[id] != 0) g.Tdb[id] = g.MeasTdb[id];
        g.H2O[id] = stored;
    } else {
        g.Tdb[id] = stored;
        g.H2O[id] = 0;
    }
    Int verdict = kVerdictOk;
    CheckInputValue(id, verdict, stored, varNo, message);
    g.Tdb[id] = designTdb;
    g.H2O[id] = designH2O;
    return verdict;
}

// A measured air state is kept under the duct's own rules for its air, and
// judged as the duct's would be: the temperature held to what the air's
// properties take, the humidity ratio capped (with the message) and judged
// for the measured temperature where there is one. The duct's design
// temperature and humidity ratio stay as they were. The typed number is in
// the display unit; the result is stored inch-pound.
struct MeasuredAirValue {
    Single value = 0;
    Int verdict = kVerdictOk;
    std::string message;
};
MeasuredAirValue AssignMeasuredAir(Int varNo, Int id, Single typed) {
    const Single designTdb = g.Tdb[id];
    const Single designH2O = g.H2O[id];
    if (varNo == kVarHumidityRatio && g.MeasTdb[id] != 0) g.Tdb[id] = g.MeasTdb[id];
    // A measured temperature asks no cap of the design's humidity ratio.
    if (varNo == kVarTemperature) g.H2O[id] = 0;
    MeasuredAirValue air;
    air.value = typed;
    Single display = typed;
    AssignValueToVariableNo(varNo, id, air.value, display);
    g.Tdb[id] = designTdb;
    g.H2O[id] = designH2O;
    air.verdict = MeasuredAirVerdict(varNo, id, air.value, air.message);
    return air;
}

// Stores a measured temperature or humidity ratio: an emptied cell, or a
// value kept as 0, is no measurement and gets no verdict.
void StoreMeasuredAir(Int id, const MeasuredColumn& column, const std::string& text, MeasuredEntry& entry) {
    Single& measured = column.air == kTemperature ? g.MeasTdb[id] : g.MeasHumRat[id];
    entry.stored = true;
    if (IsBlank(text)) {
        measured = 0;
        return;
    }
    const MeasuredAirValue air =
        AssignMeasuredAir(column.air == kTemperature ? kVarTemperature : kVarHumidityRatio, id, TypedNumber(text));
    measured = air.value;
    if (measured == 0) return;
    entry.verdict = air.verdict;
    entry.message = air.message;
}

// The cells that take no entry for the duct read as unused.
void ShowUnusedCells(Int id, std::vector<std::string>& texts) {
    for (int col = kShapeColumn; col < static_cast<int>(texts.size()) && col <= kShapeColumn + 2; ++col)
        if (!FnMeasuredCellRefusal(id, col).empty()) texts[static_cast<std::size_t>(col)] = "----";
}

MeasuredEntry StoreThroughColumn(Int id, int col, const MeasuredColumn& column, const std::string& typed) {
    MeasuredEntry entry;
    if (!FnMeasuredCellRefusal(id, col).empty()) return entry;
    std::function<void()> store;
    if (col == kShapeColumn) {
        const Int shape = FnShapeCodeOfWord(typed);
        if (shape == 0) return entry;
        store = [&, shape] {
            g.Shape[id] = shape;
            entry.stored = true;
        };
    } else {
        if (!FnMeasuredEntryRefusal(column, false, id, typed).empty()) return entry;
        const Int varNo = column.variableNo;
        if (varNo == 0 && column.air == MeasuredAir::None) return entry;
        const bool taken = !column.branchEntriesOnly || FnIsBranchEntry(id) != 0;
        if (column.air != MeasuredAir::None && !taken) return entry;
        const std::string text = NumberTextOf(column, false, typed);
        store = [&, varNo, taken, text] {
            // A measurement, kept beside the duct's design air state; in
            // measured mode the model takes it for the hood's air.
            if (column.air != MeasuredAir::None) {
                StoreMeasuredAir(id, column, text, entry);
                return;
            }
            if (varNo == kVarDia || varNo == kVarWidth) g.FixedSize[id] = kTrue;
            if (!taken) return;
            Single value = TypedNumber(text), display = value;
            AssignValueToVariableNo(varNo, id, value, display);
            entry.stored = true;
            CheckInputValue(id, entry.verdict, value, varNo, entry.message);
            if (varNo == kVarWidth && g.Width[id] > 0 && g.Shape[id] < 2) g.Shape[id] = 2;
        };
    }
    entry.refusal = FnStoreUnlessUncomputable(store, typed, WhatOf(column, id));
    if (!entry.refusal.empty()) {
        entry.stored = false;
        entry.verdict = kVerdictOk;
        entry.message.clear();
    }
    return entry;
}

}  // namespace

std::string FnMeasuredCellRefusal(Int id, int col) {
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
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (id != kFanId && (g.ImportedIdPresent[id] >= 1 || g.IdInUse[id] != 0)) ids.push_back(id);
    return ids;
}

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
    for (int col = kFirstReadingColumn; col <= kLastReadingColumn; ++col) t.push_back(F(ReadingOfColumn(id, col), 6, kPressure));
    for (float v : {g.Xh[id], g.Xrun[id], g.Xend[id], g.ObsXh[id], g.ObsXrun[id], g.ObsXend[id]}) t.push_back(F(v, 5, kNone));
    t.push_back(F(g.Fcorr[id], 6, kNone));
    t.push_back(F(g.FcorEntr[id], 6, kNone));
    ShowUnusedCells(id, t);
    return t;
}

Int FnShapeCodeOfWord(const std::string& text) {
    std::string word = text.substr(0, 4);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "roun") return 1;
    if (word == "rect") return 2;
    if (word == "flat") return 3;
    return 0;
}

namespace {

// A traverse reading typed into the acquisition grid.
MeasuredEntry StoreAcquisitionReading(Int id, int col, const std::string& text) {
    MeasuredEntry entry;
    if (!FnMeasuredEntryRefusal(kAcquisition[col], true, id, text).empty()) return entry;
    const Single typed = TypedNumber(NumberTextOf(kAcquisition[col], true, text)) / FnUnitFactor(kPressure);
    // 0 stands for no reading: a 0 typed, or an emptied cell, leaves the
    // reading as it was (the deletion of measured values clears readings).
    if (typed == 0) return entry;
    entry.refusal = FnStoreUnlessUncomputable([&] { ReadingOfColumn(id, col) = typed; }, text,
                                              WhatOf(kAcquisition[col], id));
    entry.stored = entry.refusal.empty();
    return entry;
}
}  // namespace

MeasuredEntry StoreMeasuredValuesEntry(Int id, int col, const std::string& text) {
    if (col < 0 || col >= kMeasuredValuesColumns) return {};
    MeasuredEntry entry = StoreThroughColumn(id, col, kMeasuredValues[col], text);
    entry.typedNumberVanished = FnTypedNumberVanishes(NumberTextOf(kMeasuredValues[col], false, text));
    return entry;
}

MeasuredEntry StoreAcquisitionEntry(Int id, int col, const std::string& text) {
    if (col < 0 || col >= kAcquisitionColumns) return {};
    const bool reading = IsReadingColumn(col);
    MeasuredEntry entry =
        reading ? StoreAcquisitionReading(id, col, text) : StoreThroughColumn(id, col, kAcquisition[col], text);
    entry.typedNumberVanished = FnTypedNumberVanishes(NumberTextOf(kAcquisition[col], reading, text));
    return entry;
}

std::string FnMeasuredEntryRefusal(const MeasuredColumn& column, bool readingColumn, Int id, const std::string& typed) {
    if (column.variableNo == 0 && column.air == MeasuredAir::None && !readingColumn) return {};
    const std::string what = WhatOf(column, id);
    const std::string number = NumberTextOf(column, readingColumn, typed);
    if (readingColumn) {
        const std::optional<double> value = FnReadTypedNumber(number, true);
        if (!value) return FnNoNumberMessage(typed, what);
        if (*value / FnUnitFactor(kPressure) < kLargestReading) return {};
        // A velocity pressure of that size is no reading of a duct.
        return FnNotStoredMessage(what, FnLimitsText(std::nullopt, kLargestReading, kPressure), typed);
    }
    const Int varNo = column.air == kTemperature      ? kVarTemperature
                      : column.air == kHumidityRatio ? kVarHumidityRatio
                                                     : column.variableNo;
    if (std::string refusal = FnVariableEntryRefusal(number, varNo, id, what, true); !refusal.empty())
        return refusal;
    if (varNo == kVarVmeas)
        if (std::string refusal = FnVelocityReadingRefusal(id, FnReadTypedNumber(number, true).value_or(0), what);
            !refusal.empty())
            return refusal;
    // A value measured at a hood is stored for a hood end alone; typed for
    // another duct it would show while typed and vanish at Enter. An emptied
    // cell there clears nothing the duct holds.
    if (!column.branchEntriesOnly || FnIsBranchEntry(id) != 0 || FnReadTypedNumber(number, true).value_or(0) == 0)
        return {};
    return "Only a hood, the open end of a branch duct, takes a value under \"" + std::string(column.header) +
           "\": " + FnDuctTypeNameAndId(id) + " is no hood. Nothing was stored: " + what + " stays as it was.";
}

std::optional<MeasuredCellJudgement> FnMeasuredCellJudgement(Int id, const MeasuredColumn& column) {
    if (id < 1 || id > kMaxDuctId) return std::nullopt;
    if (column.air != MeasuredAir::None) {
        const Single stored = column.air == kTemperature ? g.MeasTdb[id] : g.MeasHumRat[id];
        // 0 is no measurement, which is judged by nobody.
        if (stored == 0) return std::nullopt;
        std::string message;
        return MeasuredCellJudgement{stored, MeasuredAirVerdict(column.air == kTemperature ? kVarTemperature
                                                                                          : kVarHumidityRatio,
                                                                id, stored, message)};
    }
    if (column.variableNo == 0) return std::nullopt;
    return MeasuredCellJudgement{FnValueOfVariableNo(column.variableNo, id),
                                 FnStoredValueVerdict(id, column.variableNo)};
}

std::array<std::string, 7> MeasuredValueLabels(Int id, bool temperatureLetter) {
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

int ComparisonColumnCount() { return g.MeasFileVersion > 1.49f ? 20 : 12; }

const ComparisonColumn& ComparisonTableColumn(int col) { return kComparison[col]; }

std::vector<std::string> ComparisonRowTexts(Int id, int columns) {
    const bool inProject = g.IdInUse[id] != 0;
    const bool inFile = g.ImportedIdPresent[id] > 0;
    const std::string sph = F(std::fabs(g.MeasSPh[id]), 5, kPressure);
    const std::string spend = F(std::fabs(g.MeasSPend[id]), 6, kPressure);
    const std::string vel = F(g.Vmeas[id], 5, kVelocity);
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
        for (auto [own, imported] : {std::pair{g.UPb1[id], g.ImportedUPb1[id]}, std::pair{g.UPcoll[id], g.ImportedUPcoll[id]},
                                     std::pair{g.UPb2[id], g.ImportedUPb2[id]}, std::pair{g.DownId[id], g.ImportedDownId[id]}}) {
            t.push_back(std::to_string(own));
            t.push_back(std::to_string(imported));
        }
    }
    t.resize(static_cast<std::size_t>(columns));
    return t;
}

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
        if (corrections) g.Fcorr[id] = g.FcorEntr[id] = 0;
        if (readings) g.MeasSPh[id] = g.MeasSPend[id] = g.Vmeas[id] = 0;
    }
    if (choice == 2) ClearMeasuredValues();
    if (choice == 3) ClearEveryMeasuredValue();
}

}  // namespace tml
