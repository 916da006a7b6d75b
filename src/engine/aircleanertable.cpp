/*
 * Turns the device data held in the global store g into display texts, and writes typed entries
 * back into it. Display goes from a device ID to its data slot through AirCleanerNo, and to its
 * neighbour ducts through UPcoll and DownId. An entry goes the other way: grid row to device,
 * column to variable number, a check of the text, a guarded store, then a verdict on the value
 * kept. The code takes AirCleanerList as it was last built, so every lookup through it is checked
 * against the slot table before a write.
 */
#include "engine/aircleanertable.h"

#include <cmath>
#include <optional>

#include "engine/density.h"
#include "engine/entrycheck.h"
#include "model/store.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

// The position in this array is the column number used everywhere else: the cells pushed in
// AirCleanerGridTexts, the cases of FnAirCleanerVariableOfColumn and kSPfixedColumn and
// kFhoodColumn must move with it. The texts also name the quantity in refusal messages.
const char* const kAirCleanerGridHeaders[kAirCleanerGridColumns] = {
    "ID",     "Qinlet",  "Tinlet", "Texit",   "Winlet",   "Wexit", "SPfixed",
    "SPknown", "Qknown", "DFknown", "Exponent", "SPdevice", "Fhood"};
const int kAirCleanerGridWidths[kAirCleanerGridColumns] = {470, 600, 660, 660, 690, 690, 720,
                                                           790, 790, 790, 790, 850, 650};

namespace {

constexpr Int kUnitNone = 0;
constexpr Int kUnitSmallLength = 2;
constexpr Int kUnitAirflow = 6;
constexpr Int kUnitPressure = 7;
constexpr Int kUnitTemperature = 20;

constexpr Int kVarSPfixed = 332;
constexpr Int kVarFhood = 319;
// Grid column of Fhood. It is the one input column whose value belongs to the outlet duct and not
// to the device, so it selects another target ID.
constexpr int kFhoodColumn = 12;
constexpr int kSPfixedColumn = 6;
// Position of Fh among the value labels, which are numbered apart from the grid columns: label 7
// is Fh, while grid column 7 is SPknown.
constexpr int kFhIndex = 7;

struct TypicalLine {
    const char* inchPound;
    const char* si;
};

// Each entry holds the same line for both unit systems, already spaced to stand under the header's
// columns. FNLstBodyText counts from 1 up to the array size, so adding a line means changing its
// bound too.
const TypicalLine kTypicalLines[31] = {
    {"Industrial filters     Cloth bag or envelope           >4            1",
     "Industrial filters     Cloth bag or envelope           >1"},
    {"",
     ""},
    {"High voltage precip.   Single stage (plate or pipe)    <1            2",
     "High voltage precip.   Single stage (plate or pipe)  <0.25"},
    {"",
     ""},
    {"Dry inertial coll.     Settling chamber               <0.1           2",
     "Dry inertial coll.     Settling chamber              <0.025"},
    {"                       Baffle chamber                 <0.5           2",
     "                       Baffle chamber                <0.125"},
    {"                       Skimming chamber               <1.0           2",
     "                       Skimming chamber               <0.25"},
    {"                       Single cyclone                 <2.0           2",
     "                       Single cyclone                 <0.50"},
    {"                       Multiple cyclone                4.6           2",
     "                       Multiple cyclone                1.15"},
    {"                       Impingement                     4.6         2",
     "                       Impingement                     1.15"},
    {"                       Dynamic                  ->8 developed      2",
     "                       Dynamic                   -2 developed"},
    {"",
     ""},
    {"Scrubbers              Cyclone                       1.5-3.0       2",
     "Scrubbers              Cyclone                      0.37-0.75"},
    {"                       Impingement                 2.0/stage       2",
     "                       Impingement                  0.5/stage"},
    {"                       Submerged                        3.6        2",
     "                       Submerged                      0.90"},
    {"                       Fog                             >2.0        2",
     "                       Fog                            >0.5"},
    {"                       Pebble bed                      >4.0        2",
     "                       Pebble bed                     >1.0"},
    {"                       Multi-dynamic                    2.4        2",
     "                       Multi-dynamic                   0.6"},
    {"                       Venturi                        >10.0        2",
     "                       Venturi                        >2.5"},
    {"                       Jet                       -8 developed      2",
     "                       Jet                       -2 developed"},
    {"",
     ""},
    {"Afterburners           Direct                          <1.0        2",
     "Afterburners           Direct                        <0.25"},
    {"                       Catalytic                       >1.0        2",
     "                       Catalytic                     >0.25"},
    {"",
     ""},
    {"Gas aBsorbers          Spray tower                     <1.0        2",
     "Gas aBsorbers          Spray tower                   <0.25"},
    {"                       Packed tower    1.5 to 4in./ft of packing   2",
     "                       Packed tower   1.3 to 3.3kPa/m of packing"},
    {"                       Fiber cell                      <4.0        1",
     "                       Fiber cell                     <1.0"},
    {"",
     ""},
    {"Gas aDsorbers          Deep bed (1-3 ft)               2-10        1",
     "Gas aDsorbers          Deep bed (1-3 ft)             0.5-2.5"},
    {"                       Shallow bed (0.75-4 in.)       0.5-2.0      1",
     "                       Shallow bed (0.75-4 in.)      0.13-0.5"},
    {"",
     ""},
};

std::string Number(float value, int width, Int unitKind, bool withUnit = false) {
    return FnFormatValue(value, width, unitKind, withUnit);
}

// A data slot makes a device here, not the duct type. The range is tested first because it guards
// the array index.
bool IsDevice(Int id) { return id > 0 && id <= kMaxDuctId && g.AirCleanerNo[id] > 0; }

// A device the screen can show: one of the system, in use, and not of the
// fan's own chain.
bool IsShowableDevice(Int id) {
    return IsDevice(id) && g.IdInUse[id] != 0 && id != kFanInletId && id != kFanId && id != kFanOutletId;
}

// The device given, or 0 when it is none.
Int DeviceOrNone(Int id) { return IsDevice(id) ? id : Int(0); }

// Actual airflow into a device: its standard airflow at the inlet duct's conditions.
float InletAirflow(Int inlet, Int id, AirflowDensity density) {
    // The volume ratio comes from the inlet duct but the flow from the device itself. With a ratio
    // of 1.1 and a Qdry of 1000 the result is 1100. The product is formed in double and narrowed
    // once.
    return static_cast<float>(double(ActualPerStandardVolumeBy(inlet, density)) * g.Qdry[id]);
}

}  // namespace

// A result of 0 doubles as the mark of a column that takes no entry: columns 0, 1, 2, 4 and 11
// show the ID or derived values. FnAirCleanerInputColumn and the entry functions rest on that.
Int FnAirCleanerVariableOfColumn(int col) {
    switch (col) {
        case 3: return 344;
        case 5: return 343;
        case 6: return kVarSPfixed;
        case 7: return 202;
        case 8: return 204;
        case 9: return 203;
        case 10: return 201;
        case kFhoodColumn: return kVarFhood;
        default: return 0;
    }
}

// Same variables as the grid's input columns but in label order, so the two indexes are not
// interchangeable: SPfixed is label 2 and column 6.
Int FnAirCleanerVariableOfLabel(int index) {
    static const Int variables[] = {344, 343, kVarSPfixed, 202, 204, 203, 201, kVarFhood, 205};
    return index >= 0 && index <= 8 ? variables[index] : Int(0);
}

bool FnAirCleanerInputColumn(int col) { return FnAirCleanerVariableOfColumn(col) != 0; }

// Undoes the 1 + Fh form: an Fhood of 1.5 gives 0.5, while an Fhood of 0 would give -1 and is
// shown as 0.
Single FnOutletEntryFh(Int outletId) {
    const Single fh = g.Fhood[outletId] - 1;
    return fh > 0 ? fh : 0.0f;
}

std::vector<std::vector<std::string>> AirCleanerGridTexts(AirflowDensity density) {
    // This result has neither header row nor 13 columns, so a caller cannot index into it as into
    // the normal grid.
    if (g.NumberOfAirCleaners == 0) return {{kNoAirCleanersText}};
    std::vector<std::vector<std::string>> rows{
        std::vector<std::string>(std::begin(kAirCleanerGridHeaders), std::end(kAirCleanerGridHeaders))};
    // The list counts from 1, which makes a device's place equal to its row index below the header
    // row; DeviceOfRow relies on this match.
    for (int place = 1; place <= g.NumberOfAirCleaners; ++place) {
        const Int id = g.AirCleanerList[place];
        const Int slot = g.AirCleanerNo[id];
        const Int inlet = g.UPcoll[id];
        const Int outlet = g.DownId[id];
        rows.push_back({Str(int(id)), Number(InletAirflow(inlet, id, density), 5, kUnitAirflow),
                        Number(g.Tdb[inlet], 6, kUnitTemperature), Number(g.Tdb[outlet], 6, kUnitTemperature),
                        Number(g.H2O[inlet], 7, kUnitNone), Number(g.H2O[outlet], 7, kUnitNone),
                        Number(g.AirCleanerSPfixed[slot], 5, kUnitPressure),
                        Number(g.AirCleanerKnownSP[slot], 5, kUnitPressure),
                        Number(g.AirCleanerKnownAirflow[slot], 5, kUnitAirflow),
                        Number(g.AirCleanerKnownDensityFactor[slot], 5, kUnitNone),
                        Number(g.AirCleanerExponent[slot], 5, kUnitNone),
                        Number(std::fabs(g.SPrun[id]), 5, kUnitPressure), Number(FnOutletEntryFh(outlet), 5, kUnitNone)});
    }
    return rows;
}

namespace {

// The device of grid row `row`, 0 when the row has none. A list left from
// another layout may name a plain duct: it has no data slot, and slot 0
// holds the defaults of every new device.
Int DeviceOfRow(int row) {
    // Row 0 is the header, so it has no device.
    if (row < 1 || row > g.NumberOfAirCleaners) return 0;
    const Int id = g.AirCleanerList[row];
    if (id <= 0 || id > 1002 || !IsDevice(id)) return 0;
    return id;
}

// Pressures and drops are kept as magnitudes: a minus sign before one, as a
// gauge on the suction side reads, is dropped.
bool IsPressureColumn(int col) { return col == kSPfixedColumn || FnAirCleanerVariableOfColumn(col) == 202; }

std::string NumberTextOf(int col, const std::string& text) {
    // Leading blanks are skipped to find the sign, and they go with it: "  -2.5" becomes "2.5".
    // Just one minus is removed, so "--2" still reaches the check as "-2".
    const std::size_t first = text.find_first_not_of(' ');
    if (IsPressureColumn(col) && first != std::string::npos && text[first] == '-') return text.substr(first + 1);
    return text;
}

}  // namespace

// An empty result does not prove that something can be stored: it is also returned for a row
// without a device and for a column without a variable. StoreAirCleanerEntry therefore tests both
// itself.
std::string FnAirCleanerEntryRefusal(int row, int col, const std::string& text) {
    const Int id = DeviceOfRow(row);
    const Int variable = FnAirCleanerVariableOfColumn(col);
    if (id == 0 || variable == 0) return {};
    const std::string what = std::string(kAirCleanerGridHeaders[col]) + " of device " + std::to_string(id);
    // Fh is judged by its sign as Fhood is: an entry loss cannot be negative.
    const Int target = col == kFhoodColumn ? g.DownId[id] : id;
    return FnVariableEntryRefusal(NumberTextOf(col, text), variable, target, what, true);
}

AirCleanerEntry StoreAirCleanerEntry(int row, int col, const std::string& text) {
    AirCleanerEntry entry;
    const Int id = DeviceOfRow(row);
    if (id == 0) return entry;
    // Done before the column and the text are checked, so the row's device becomes the active duct
    // even when nothing is stored.
    g.CurrentId = id;
    const Int variable = FnAirCleanerVariableOfColumn(col);
    // The refusal test must come before the number is read, because the next step dereferences the
    // result without checking it.
    if (variable == 0 || !FnAirCleanerEntryRefusal(row, col, text).empty()) return entry;

    // Passes the text through the same sign removal as the check did, so both judge the same
    // characters.
    const auto typed = static_cast<Single>(*FnReadTypedNumber(NumberTextOf(col, text), true));
    // The duct after the device keeps 1 + Fh: the acceleration from the
    // device's outlet plenum and the entry loss. An Fh of 0 or less is no
    // entry loss typed: the duct takes the default entry coefficient.
    const bool fh = col == kFhoodColumn;
    const Int target = fh ? g.DownId[id] : id;
    Single stored = 0;
    const std::string what = std::string(kAirCleanerGridHeaders[col]) + " of device " + std::to_string(id);
    // The assignment runs inside the callback so that it can be refused as a whole; a non-empty
    // reason ends the function with stored still false and no verdict.
    entry.refusal = FnStoreUnlessUncomputable(
        [&] {
            if (col == kSPfixedColumn) {
                // The device's fixed drop lives in its slot; the engine signs
                // and places it for the duct at every computation.
                const Int slot = g.AirCleanerNo[id];
                // The slot is written directly, bypassing AssignValueToVariableNo, and the typed
                // figure is converted to its stored form on the way.
                g.AirCleanerSPfixed[slot] = FnStoredValueOfTyped(kVarSPfixed, typed);
                stored = g.AirCleanerSPfixed[slot];
                return;
            }
            // A typed Fh of 0.5 is passed on as 1.5. A typed 0 is passed on as 0, not 1, because 0
            // is what asks for the default.
            Single value = fh && typed > 0 ? typed + 1 : typed;
            Single display = value;
            AssignValueToVariableNo(variable, target, value, display);
            // Fh is read back from the duct, since the value kept there can differ from the one
            // passed in; the verdict has to judge what the model now holds.
            stored = fh ? g.Fhood[target] : value;
        },
        text, what);
    if (!entry.refusal.empty()) return entry;
    entry.stored = true;
    // Taken from the typed number, not from the duct: after a typed 0 the duct can hold a default
    // coefficient although no loss was entered.
    entry.hasFh = fh && typed > 0;
    CheckInputValue(target, entry.verdict, stored, variable, entry.message);
    return entry;
}

// ---- The current device ----

Int SelectCurrentAirCleaner() {
    // An active duct that qualifies is left alone, so repeated calls do not move the selection.
    // Without devices CurrentId becomes 0 and the result is the slot entry of ID 0.
    if (!IsDevice(g.CurrentId) || g.CurrentId == kFanInletId || g.CurrentId == kFanId ||
        g.CurrentId == kFanOutletId)
        g.CurrentId = g.NumberOfAirCleaners > 0 ? g.AirCleanerList[1] : Int(0);
    return g.AirCleanerNo[g.CurrentId];
}

void NextAirCleaner() {
    if (g.NumberOfAirCleaners == 0) return;
    const Int place = g.AirCleanerPlace[g.CurrentId];
    // With three devices, place 2 leads to 3 and place 3 back to 1. An active duct that is not in
    // the list has no valid place and also leads to 1.
    const Int next = place >= 1 && place < g.NumberOfAirCleaners ? Int(place + 1) : Int(1);
    g.CurrentId = g.AirCleanerList[next];
    // Checks the ID just taken from the list, and falls back to the first device if it has no slot
    // or belongs to the fan chain.
    SelectCurrentAirCleaner();
}

// Only answers which device to show; unlike SelectCurrentAirCleaner it leaves CurrentId as it is.
// If device 12 was shown and device 20 is active, the result is 20 with activeFirst and 12 without
// it.
Int FnAirCleanerToShow(Int shown, bool activeFirst) {
    const bool activeIsDevice = IsShowableDevice(g.CurrentId);
    if (activeFirst && activeIsDevice) return g.CurrentId;
    if (IsShowableDevice(shown)) return shown;
    if (activeIsDevice) return g.CurrentId;
    return g.NumberOfAirCleaners > 0 ? g.AirCleanerList[1] : Int(0);
}

std::string SetOutletEntryLoss(Int device, bool hasFh) {
    const Int id = DeviceOrNone(device);
    if (id == 0) return "";
    const Int outlet = g.DownId[id];
    return FnDoCommand(
        [outlet, hasFh] {
            // Setting the option fills in the default from row 0 only where Fhood is 0, so a
            // coefficient already entered survives setting it again.
            if (!hasFh)
                g.Fhood[outlet] = 0;
            else if (g.Fhood[outlet] == 0)
                g.Fhood[outlet] = g.Fhood[0];
        },
        "the entry loss of duct " + std::to_string(outlet));
}

void SetAirCleanerFixTandW(Int device, bool fix) {
    const Int id = DeviceOrNone(device);
    // The flag is kept by slot, not by ID, so it stays with the device's other data when the list
    // is rebuilt.
    if (id != 0) g.AirCleanerFixTandW[g.AirCleanerNo[id]] = fix ? kTrue : kFalse;
}

// ---- The figure ----

AirCleanerFigure AirCleanerFigureTexts(Int device, AirflowDensity density) {
    AirCleanerFigure f;
    // Without a device the screen shows ID 0, the defaults row, and the
    // figure its values; a plain duct has no figure.
    const Int id = DeviceOrNone(device);
    // Both 0 and a plain duct arrive here as id 0; the original argument tells them apart, and
    // only the plain duct leaves with empty texts.
    if (id == 0 && device != 0) return f;
    const Int slot = g.AirCleanerNo[id];
    const Int inlet = g.UPcoll[id];
    const Int outlet = g.DownId[id];
    const Int ducts[2] = {inlet, outlet};
    f.ducts[0] = "Inlet= " + Str(int(inlet));
    f.ducts[1] = "Outlet= " + Str(int(outlet));
    f.id = Str(int(id));
    for (int k = 0; k < 2; ++k) {
        const Int d = ducts[k];
        f.dia[k] = "D= " + Number(g.Dia[d], 5, kUnitSmallLength, true);
        // The defaults row's air is shown as held: working out its density
        // would write into the template.
        const AirflowDensity held = id == 0 ? AirflowDensity::AsHeld : density;
        // Each side uses its own duct's flow and volume ratio, whereas the grid's Qinlet combines
        // the inlet's ratio with the device's flow.
        f.q[k] = Number(static_cast<float>(double(ActualPerStandardVolumeBy(d, held)) * g.Qdry[d]), 5, kUnitAirflow,
                        true);
        f.tdb[k] = Number(g.Tdb[d], 6, kUnitTemperature, true);
        f.w[k] = "W= " + Number(g.H2O[d], 5, kUnitNone);
    }
    // Pressures are shown as magnitudes, so a duct on the suction side reads without a minus sign.
    f.sp[0] = Number(std::fabs(g.DuctSP[inlet]), 5, kUnitPressure, true);
    f.sp[1] = "SPcleaner= " + Number(std::fabs(g.SPrun[id]), 5, kUnitPressure, true);
    f.sp[2] = Number(std::fabs(g.DuctSP[outlet]), 5, kUnitPressure, true);
    // The indexes follow the label numbers, so 0 and 1 stay empty: temperature and humidity ratio
    // go to defaultUnits instead.
    f.inputs[2] = Number(g.AirCleanerSPfixed[slot], 5, kUnitPressure);
    f.inputs[3] = Number(g.AirCleanerKnownSP[slot], 5, kUnitPressure);
    f.inputs[4] = Number(g.AirCleanerKnownAirflow[slot], 5, kUnitAirflow);
    f.inputs[5] = Number(g.AirCleanerKnownDensityFactor[slot], 5, kUnitNone);
    f.inputs[6] = Number(g.AirCleanerExponent[slot], 5, kUnitNone);
    f.inputs[7] = Number(FnOutletEntryFh(outlet), 5, kUnitNone);
    const bool si = g.SIUnits != 0;
    // Conversion and unit letter are handled here because the number is formatted with kUnitNone:
    // a stored 212 is shown as 100 followed by C in SI units.
    f.defaultUnits[0] = Number(si ? FnCelsius(g.Tdb[id]) : g.Tdb[id], 7, kUnitNone, true) + (si ? "C" : "F");
    f.defaultUnits[1] = g.H2O[id] == 0 ? "0.0000" : FormatWithMask(g.H2O[id], "##.####");
    return f;
}

AirCleanerInputVerdict AirCleanerLabelVerdict(int index, Int device) {
    AirCleanerInputVerdict v;
    const Int id = DeviceOrNone(device);
    // Outside labels 2 to 7, or without a device, the verdict stays at -1 with no tip, which a
    // caller can tell from a judged value.
    if (id == 0 || index < 2 || index > kFhIndex) return v;
    const Int variable = FnAirCleanerVariableOfLabel(index);
    const Int target = index == kFhIndex ? g.DownId[id] : id;
    // The fixed SP is judged as typed and kept, in the device's slot.
    v.value = index == 2 ? g.AirCleanerSPfixed[g.AirCleanerNo[id]] : FnValueOfVariableNo(variable, target);
    std::string message;
    CheckInputValue(target, v.verdict, v.value, variable, message);
    v.tip = v.verdict == kVerdictOk ? "value is okay" : message;
    return v;
}

// ---- The table of typical pressures ----

std::vector<std::string> AirCleanerTableHeader() {
    return {"Type                   Device                       SPreq," + FnUnitText("in.wg", "kPa") + "   Exponent",
            "---------------------  ---------------------------  -----------   -----------"};
}

std::string FNLstBodyText(int n) {
    if (n < 1 || n > 31) return "";
    const TypicalLine& line = kTypicalLines[n - 1];
    return g.SIUnits != 0 ? line.si : line.inchPound;
}

}  // namespace tml
