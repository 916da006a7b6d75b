#include "engine/inputtable.h"

#include <functional>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/display.h"
#include "engine/entrycheck.h"
#include "engine/geometry.h"
#include "engine/hoods.h"
#include "engine/prepare.h"
#include "engine/psychro.h"
#include "engine/readings.h"
#include "engine/sizing.h"
#include "engine/warnings.h"
#include "model/elbows.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/temperature.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr int kSchematicColumns = 48;
constexpr int kQuickInputColumns = 49;
constexpr int kHidden = kColumnAlwaysHidden;
constexpr int kShown = kColumnAlwaysShown;
constexpr long kWhite = 0xFFFFFF;
constexpr long kRed = 0x0000FF;

// One column of both tables as the schematic has it; the Quick Inputs table
// differs in a few titles and widths (QuickInputColumn below).
struct ColumnRow {
    const char* title;
    int width;
    int group;
    bool display;
    Int variableNo;
};

// clang-format off
constexpr std::array<ColumnRow, kSchematicColumns> kColumns{{
    {"ID", 490, kShown, true, 0},
    {"Type", 1050, kShown, true, 0},
    {"Shape", 770, kShown, false, 0},
    {"Init.Dia.", 700, kShown, true, 0},
    {"Fix Dia", 595, kShown, false, 0},
    {"Dia", 630, kShown, false, 313},
    {"Width", 700, kShown, false, 314},
    {"Tduct", 630, 1, false, 344},
    {"Hum.Rat.", 770, 1, false, 343},
    {"", 3, kHidden, true, 0},
    {"Q basis", 1225, kShown, false, 0},
    {"min.Q", 770, kShown, false, 301},
    {"%minQ", 770, 4, true, 0},
    {"min.Vd", 770, kShown, false, 307},
    {"%minVd", 770, 4, true, 0},
    {"spVtake", 840, 3, false, 348},
    {"spDtake", 840, 3, false, 349},
    {"", 3, kHidden, true, 0},
    {"min.SPH", 840, 3, false, 347},
    {"", 7, kHidden, true, 0},
    {"Fhood", 735, kShown, false, 319},
    {"SPfilter", 735, kShown, false, 332},
    {"Slot basis", 840, 0, false, 0},
    {"Nslot", 700, 0, false, 311},
    {"Lslot", 700, 0, false, 316},
    {"Hslot", 700, 0, false, 321},
    {"Vslot", 700, 0, false, 309},
    {"SPslot", 700, 0, false, 331},
    {"Fslot", 700, 0, false, 320},
    {"Length", 700, kShown, false, 317},
    {"Lflex", 7, kHidden, true, 317},
    {"Rough", 595, 2, false, 330},
    {"Gauge", 595, 2, false, 0},
    {"Felbow", 595, kShown, false, 318},
    {"15Elb", 630, kShown, false, 0},
    {"30Elb", 630, kShown, false, 0},
    {"45Elb", 630, kShown, false, 0},
    {"60Elb", 630, kShown, false, 0},
    {"75Elb", 630, kShown, false, 0},
    {"90Elb", 630, kShown, false, 0},
    {"NoEq90", 700, kShown, true, 0},
    {"Fmisc", 595, kShown, false, 322},
    {"", 3, kHidden, true, 0},
    {"LatAngle", 700, kShown, false, 0},
    {"SPh", 560, 5, false, 338},
    {"SPend", 630, 5, false, 339},
    {"Vmeas", 630, 5, false, 310},
    {"Comments and warnings", 10500, kShown, true, 0},
}};
// clang-format on

bool SI() { return g.SIUnits != 0; }

const char* GroupCaption(InputTableKind kind, int col) {
    if (col <= 1) return "Type";
    if (col <= 6) return "Duct cross-section";
    if (col <= 9) return "Psychrometrics";
    if (col <= 12) return "Airflow";
    if (col <= 14) return "Velocity";
    if (col <= 19) return "Airflow Estimate";
    if (col <= 21) return "Hood losses";
    if (col <= 32) {
        // With the slot columns hidden the duct columns take the whole span.
        if (!ColumnGroupShown(0)) return "Duct";
        const int lastSlotColumn = kind == InputTableKind::Schematic ? 28 : 31;
        return col <= lastSlotColumn ? "Slot/plenum" : "Duct";
    }
    if (col <= 41) return "Elbows";
    if (col <= 43) return "Junction";
    if (col <= 46) return "Measured values";
    return "Description";
}

// The Quick Inputs table names the unit of its length columns, which follow
// the unit system (the slot sizes in cm), and is wider there in inch-pound
// units.
void QuickInputColumn(int col, InputTableColumn& c) {
    struct Own {
        int col;
        const char* ip;
        const char* si;
        int widthIP;
    };
    static const Own own[] = {
        {24, "Lslot, in", "Lslot, cm", 770}, {25, "Hslot, in", "Hslot, cm", 770},
        {29, "Length, ft", "Length, m", 770}, {30, "Lflex, ft", "Lflex, m", 7},
        {31, "Rough, ft", "Rough, mm", 805},
    };
    for (const Own& o : own) {
        if (o.col != col) continue;
        c.title = SI() ? o.si : o.ip;
        c.widthTwips = SI() ? 700 : o.widthIP;
    }
    if (col == 43) {
        c.title = "LatAngle\u00B0";
        c.widthTwips = 805;
    }
    c.italic = col == 0 || col == 1 || col == 3 || col == 12 || col == 14 || col == 40 || col >= 47;
}

// ---- number texts ----

// "Plain number": the value's shortest decimal text, no blanks.
std::string Plain(Single x) { return CStr(x); }
std::string Plain(Int n) { return std::to_string(n); }
// "Sign-padded number": a blank before a value that is zero or positive.
std::string Padded(Single x) { return Str(x); }
std::string Padded(Int n) { return Str(static_cast<int>(n)); }

std::string F(Single value, int width, Int unitKind) { return FnFormatValue(value, width, unitKind, false); }

bool IsBranch(Int id) { return g.DuctType[id] == kTypeBranch; }

// A hood end: a branch that no duct feeds. A duct that only continues one
// fed by others is typed a branch too, but the recompute clears its hood
// values (its Fhood, its filter loss, its slots): it takes none.
bool IsHoodEnd(Int id) { return IsBranch(id) && FnIsBranchEntry(id); }

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsElbowCountColumn(int col) { return col >= 34 && col <= 39; }

Int& ElbowCount(int col, Int id) { return ElbowCountOfAngle(col - 34, id); }

// The gauges the list offers: sheet-metal gauges run to 24 (the thinnest);
// a negative gauge is one whose wall reduces the inside diameter, and 0
// takes the default gauge.
constexpr int kGaugeLimit = 24;

// The lateral angle, which the angle column stores (with the entry angle).
constexpr Int kLateralAngleVariable = 346;

// The cell an entry goes to, as a refusal names it: "Length of duct 20".
std::string CellName(int col, Int id) {
    return std::string(kColumns[static_cast<size_t>(col)].title) + " of duct " + std::to_string(id);
}

bool TakesNumber(int col) {
    return FnInputTableVariableNo(col) != 0 || col == 32 || IsElbowCountColumn(col) || col == 43;
}

// The number as the user wrote it: a list item typed out without its
// description (".15  30-degree taper", "0  none"), an angle without its
// degree sign.
std::string WrittenNumber(int col, const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    std::string number = text.substr(first);
    number = number.substr(0, std::min(number.find('\t'), number.find("  ")));
    static const std::string kDegree = "\u00B0";
    if (col == 43 && number.size() > kDegree.size() && number.compare(number.size() - kDegree.size(), kDegree.size(), kDegree) == 0)
        number.erase(number.size() - kDegree.size());
    return number;
}

// The value of a typed entry by the one reading of a typed number; an
// emptied cell is 0. Only asked once the entry was judged readable.
double TypedValue(int col, const std::string& text) { return FnReadTypedNumber(WrittenNumber(col, text), true).value_or(0); }

// The shape code a text names by its first four letters, 0 for none.
Int ShapeOfText(const std::string& text) {
    const std::string s = Lower(text.substr(0, 4));
    return s == "roun" ? 1 : s == "rect" ? 2 : s == "flat" ? 3 : 0;
}

// Slot sizes that the Quick Inputs table shows and takes in cm (mm elsewhere).
bool InCentimetres(InputTableKind kind, int col) {
    return kind == InputTableKind::QuickInputs && (col == 24 || col == 25);
}
constexpr Int kCentimetres = 16;

// The airflow basis a text typed names by the start of its name. A text
// that names none (an emptied cell among them) keeps the duct's basis: code
// 4 has no name and no duct may take it.
std::optional<Int> BasisOfText(const std::string& typed) {
    const std::string s = Lower(typed.substr(0, 4));
    if (s.empty()) return std::nullopt;
    for (Int k = 0; k <= 3; ++k)
        if (s == Lower(FnQinputBasisText(k).substr(0, 4))) return k;
    return std::nullopt;
}

constexpr int kAirflowBasisColumn = 10;
constexpr Int kTakeoffVelocityVariable = 348, kTakeoffDiameterVariable = 349;

HoodAirflowInput::Kind TakeoffKind(Int varNo) {
    return varNo == kTakeoffVelocityVariable ? HoodAirflowInput::Kind::TakeoffVelocity
                                             : HoodAirflowInput::Kind::TakeoffDiameter;
}

// Why a text typed into a number column (or given in the input box) may not
// be stored, "" when it may. A number outside its quantity's limits is the
// user's to keep: it is stored and shown in the verdict colours. Refused are
// text that is no number, a number too large for what keeps it (a gauge in
// a 16-bit whole number), a minus sign where the quantity cannot be negative
// (every column but the duct temperature, Fmisc and the gauge), a negative
// elbow count and a hood's input airflow not above 0. An elbow count is any
// whole count (rounded, halves to the even one); one whose turning angles
// add up beyond a 16-bit whole number is refused when it is stored, as the
// recomputation cannot take it.
std::string TypedNumberRefusal(InputTableKind kind, int col, Int id, const std::string& entered) {
    // A reading is taken or refused as every table of readings does.
    if (const std::optional<Reading> reading = FnReadingOfVariable(FnInputTableVariableNo(col)))
        return FnReadingRefusal(*reading, id, kColumns[static_cast<size_t>(col)].title, entered);
    const std::string what = CellName(col, id);
    const std::string written = WrittenNumber(col, entered);
    const std::optional<double> number = FnReadTypedNumber(written, true);
    if (!number) return FnNoNumberMessage(entered, what);
    const double x = *number;
    if (col == 32) {
        // Rounded as it is stored, halves to even.
        const double gauge = std::nearbyint(x);
        if (gauge < std::numeric_limits<Int>::min() || gauge > std::numeric_limits<Int>::max())
            return FnNoNumberMessage(entered, what);
        return {};
    }
    if (IsElbowCountColumn(col)) {
        // Counts are rounded as they are stored: -0.4 is a count of 0.
        if (std::nearbyint(x) < 0) return kNegativeElbowCountMessage;
        return {};
    }
    if (col == 43) {
        // The duct that continues its downstream duct straight takes no angle.
        if (g.UPcoll[g.DownId[id]] == id) return {};
        return FnVariableEntryRefusal(written, kLateralAngleVariable, id, what, true);
    }
    const Int v = FnInputTableVariableNo(col);
    if (v == 0 || FnInputTableColumn(kind, col).displayOnly) return {};
    // A width or a duct temperature is stored for a hood end only.
    if ((col == 6 || col == 7) && !FnIsBranchEntry(id)) return {};
    // A hood without input airflow would have the preparation of its inputs
    // take its dry airflow in place of the airflow given on its basis (1200
    // cfm at altitude became 1002 cfm with no word): not above 0 is refused,
    // as every airflow table refuses it.
    if (v == 301 && FnIsBranchEntry(id)) {
        if (std::string refusal = FnAirflowEntryRefusal(written, x, what); !refusal.empty()) return refusal;
        if (std::string refusal = FnHoodAirflowInputRefusal(id, {HoodAirflowInput::Kind::Airflow, x}, what);
            !refusal.empty())
            return refusal;
    }
    if ((v == kTakeoffVelocityVariable || v == kTakeoffDiameterVariable) && FnIsBranchEntry(id) &&
        FnVariableEntryRefusal(written, v, id, what, true).empty()) {
        const HoodAirflowInput takeoff{TakeoffKind(v), FnStoredValueOfTyped(v, x)};
        if (std::string refusal = FnHoodAirflowInputRefusal(id, takeoff, what); !refusal.empty()) return refusal;
    }
    if ((v == 343 || v == 344) && FnIsBranchEntry(id))
        if (std::string refusal = FnAirInModesRefusal(id, what); !refusal.empty()) return refusal;
    // The coefficient the hood column shows (Fhood - 1) and the slot sizes
    // in cm are judged by their sign as the quantity is.
    return FnVariableEntryRefusal(written, v, id, what, true);
}

// Why an entry (a pick, the text typed, or the input box's answer) may not
// be stored, "" when it may. A list item picked offers its own value.
std::string EntryRefusal(InputTableKind kind, int col, Int id, const std::string& entered,
                         std::optional<double> picked) {
    if (col == kAirflowBasisColumn) {
        const std::optional<Int> basis = picked ? std::optional<Int>(static_cast<Int>(*picked)) : BasisOfText(entered);
        if (!basis) return {};
        return FnHoodAirflowInputRefusal(id, {HoodAirflowInput::Kind::Basis, double(*basis)}, CellName(col, id));
    }
    if (picked) return {};
    if (col == 2 && ShapeOfText(entered) == 0)
        return FnNotStoredMessage(CellName(col, id), "round, rectangular or flat oval", entered);
    if (!TakesNumber(col)) return {};
    return TypedNumberRefusal(kind, col, id, entered);
}

void StoreShape(Int id, Int shape) {
    g.Shape[id] = shape;
    if (g.Shape[id] >= 2) {
        if (g.Width[id] == 0) g.Width[id] = g.Dia[id];
        g.FixedSize[id] = kTrue;
    }
}


void StoreSlotBasis(Int id, const std::string& typed) {
    const double d = typed.empty() ? 0 : Val(typed.substr(typed.size() - 1));
    g.SlotComputedVariable[id] = (d == 1 || d == 2 || d == 3) ? static_cast<Int>(d) : 0;
    ComputeSlotDimensions(id);
}

// A slot quantity that was typed can no longer be the computed one.
void SlotFollowUps(Int varNo, Int id) {
    if (varNo == 309 || varNo == 311 || varNo == 316 || varNo == 321 || varNo == 331) {
        if (g.Nslot[id] == 0) g.Nslot[id] = 1;
        if (g.Vslot[id] == 0 && varNo != 309) g.Vslot[id] = g.Vslot[0];
        if (g.Lslot[id] == 0 && varNo != 316) g.Lslot[id] = 36;
    }
    Int& computed = g.SlotComputedVariable[id];
    if (varNo == 309 && (computed == 0 || computed == 3)) computed = 2;
    if (varNo == 316 && (computed == 0 || computed == 1)) computed = 3;
    if (varNo == 321 && (computed == 0 || computed == 2)) computed = 3;
}

void FollowUps(Int varNo, Int id) {
    switch (varNo) {
        case 301:
            TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::Airflow, g.Qinput[id]});
            if (g.Shape[id] < 2 && g.FixedSize[id] == 0 && g.AutomaticDuctSizing != 0) SizeDuct(id);
            break;
        case 314:
            if (g.Width[id] > 0 && g.Shape[id] < 2) g.Shape[id] = 2;
            break;
        case 343:
        case 344:
            // The humidity ratio is the given value besides the temperature:
            // typed, or kept when the temperature was typed. (Code 3 would
            // name the relative humidity, and the solve would put the ratio
            // of the old humidity in place of the one typed.)
            g.PsychInputPair[id] = kPairHumidityRatioColumn;
            ComputePsychValuesForId(id);
            break;
        case kTakeoffVelocityVariable:
            TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::TakeoffVelocity, g.TakeoffVelocity[id]});
            break;
        case kTakeoffDiameterVariable:
            TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::TakeoffDiameter, g.TakeoffDiameter[id]});
            break;
        default:
            break;
    }
}

// The cell takes the colours of a verdict; its text is returned for the
// cell's tool tip.
std::string ShowVerdict(Int verdict, const std::string& text, InputTableEdit& edit) {
    const WarningColours colours = FnWarningColours(verdict);
    edit.coloured = true;
    edit.fore = static_cast<long>(colours.fore);
    edit.back = static_cast<long>(colours.back);
    return text;
}

// The verdict on a value stored as variable varNo of the duct.
std::string JudgeStoredValue(Int id, Int varNo, Single value, InputTableEdit& edit) {
    Int verdict = 0;
    std::string text;
    CheckInputValue(id, verdict, value, varNo, text);
    return ShowVerdict(verdict, text, edit);
}

// Stores a reading as every table of readings stores it, judged.
std::string StoreReadingCell(Reading reading, Int id, const std::string& typed, InputTableEdit& edit) {
    const ReadingVerdict judged = StoreReading(reading, id, typed);
    return ShowVerdict(judged.verdict, judged.message, edit);
}

// Stores the value by the column's variable number; returns the verdict
// text. A typed value is in the display unit; a picked one (inchPound) is
// the item's own value in inch-pound units and is stored as it is, not
// through the rounded text the list shows (in S.I. a roughness of 5e-6 ft
// reads 0.00152 mm).
std::string StoreByVariableNo(InputTableKind kind, int col, Int id, Single value, bool inchPound,
                              InputTableEdit& edit) {
    const Int v = FnInputTableVariableNo(col);
    // The table shows the hood entry coefficient; Fhood holds 1 + it.
    if (v == 319) value += 1;
    // A width or a duct temperature belongs to the hood end only; a width
    // typed for another duct stores nothing but freezes the size it has.
    if ((col == 6 || col == 7) && !FnIsBranchEntry(id)) {
        if (FnIsDuctSizeVariable(v)) g.FixedSize[id] = kTrue;
        return {};
    }

    // A slot size typed in cm is the variable's mm display value times 10.
    if (InCentimetres(kind, col) && g.SIUnits != 0 && !inchPound) value *= 10;
    const Single exact = value;
    Single display = value;
    if (inchPound) {
        std::string name;
        Int unitKind = 0;
        Single typLow = 0, typHigh = 0, absMin = 0, absMax = 0;
        GetVariableInfo(id, v, name, unitKind, typLow, typHigh, absMin, absMax);
        display = value * FnUnitFactor(unitKind);
    }
    StoreEnteredValue(v, id, value, display);
    // The two picks whose unit converts keep their exact value.
    if (inchPound && v == 313) value = g.Dia[id] = exact;
    if (inchPound && v == 330) value = g.Roughness[id] = exact;
    const std::string text = JudgeStoredValue(id, v, value, edit);
    SlotFollowUps(v, id);
    FollowUps(v, id);
    return text;
}

// The angle at which a branch enters its junction: its lateral angle and
// entry angle; a duct that continues its downstream duct straight enters at
// 0 and keeps its lateral angle. The angle typed is judged as the lateral
// angle it is stored as (the preparation of the inputs takes an angle below
// 14 degrees as not given and puts in the default one, so the user learns
// here why the angle typed does not stay). Returns the verdict text.
std::string StoreLateralAngle(Int id, Single angle, InputTableEdit& edit) {
    if (!GiveLateralAngle(id, angle)) return {};
    return JudgeStoredValue(id, kLateralAngleVariable, angle, edit);
}

// A given expected hood static pressure decides the hood's loss coefficient,
// whatever was edited, unless it is too small to be reached.
void ApplyExpectedHoodSuction(Int id) {
    if (g.ExpectedSPH[id] > 0 && g.VP[id] > 0) {
        const Single r = (g.ExpectedSPH[id] - std::fabs(g.SPfixed[id]) - std::fabs(g.SPslot[id])) / g.VP[id];
        if (r < 1)
            g.ExpectedSPH[id] = 0;
        else
            g.Fhood[id] = r;
    }
}

// Every duct's missing inputs are filled by the preparation the open of the
// project's file runs, and the edited duct's slot dimensions are completed.
void CloseEdit() {
    if (g.Shape[g.CurrentId] < 2) g.Width[g.CurrentId] = 0;
    if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) throw *unprepared;
    const Int id = g.CurrentId;
    if (g.IdInUse[id]) ComputeSlotDimensions(id);
}

}  // namespace

int InputTableColumnCount(InputTableKind kind) {
    return kind == InputTableKind::Schematic ? kSchematicColumns : kQuickInputColumns;
}

InputTableColumn FnInputTableColumn(InputTableKind kind, int col) {
    InputTableColumn c;
    const ColumnRow& row = kColumns[static_cast<size_t>(std::min(col, kSchematicColumns - 1))];
    c.groupCaption = GroupCaption(kind, col);
    c.title = row.title;
    c.widthTwips = row.width;
    c.group = row.group;
    c.displayOnly = row.display;
    c.variableNo = FnInputTableVariableNo(col);
    if (kind == InputTableKind::QuickInputs) {
        QuickInputColumn(col, c);
        // The 49th column repeats the comments; one copy is shown.
        if (col == 48) {
            c.widthTwips = 700;
            c.group = kColumnAlwaysHidden;
        }
    }
    return c;
}

bool FnInputTableColumnShown(InputTableKind kind, int col) {
    const int group = FnInputTableColumn(kind, col).group;
    if (group == kColumnAlwaysShown) return true;
    if (group == kColumnAlwaysHidden) return false;
    return ColumnGroupShown(group);
}

Int FnInputTableVariableNo(int col) {
    if (col < 1 || col > 46) return 0;
    return kColumns[static_cast<size_t>(col)].variableNo;
}

std::string FnHideColumnsCaption(InputTableKind kind, int index) {
    static const char* schematic[] = {"Hide slot data",
                                      "Hide temperature and humidity",
                                      "Hide roughness and gauge",
                                      "Hide specified takeoff data",
                                      "Hide percent of minimum velocity/airflow",
                                      "Hide measured value"};
    static const char* quick[] = {"Hide hood slot data",
                                  "Hide temperature/humidity",
                                  "Hide roughness and gauge",
                                  "Hide specified takeoff data",
                                  "Hide percentage minimum velocity and airflow",
                                  "Hide measured values"};
    if (index < 0 || index > 5) return {};
    return kind == InputTableKind::Schematic ? schematic[index] : quick[index];
}

std::vector<Int> InputTableIds(InputTableKind kind, Int selectedId) {
    std::vector<Int> ids;
    auto consider = [&ids](Int id) {
        if (id < 1 || id > kMaxDuctId || !g.IdInUse[id]) return;
        if (id < kMaxDuctId && id != kFanId && FnDuctTypeNow(id) != kTypeCollector) ids.push_back(id);
    };
    if (kind == InputTableKind::Schematic) {
        consider(selectedId);
    } else {
        for (Int id = 1; id <= kMaxDuctId; ++id) consider(id);
    }
    return ids;
}

Single FnInitialDiameter(Int id) {
    if (g.Qdry[id] <= 1e-5f || g.Vt[id] <= 0 || g.DenF[id] <= 0) return 9.99f;
    const double df = g.TargetVelocityChangesWithDensity != 0 ? g.DenF[id] : 1.0;
    return static_cast<Single>(24 * std::sqrt(g.Qdry[id] * FnMoistAirVolume(g.H2O[id]) / df / g.Vt[id] / kPi));
}

bool FnInputTableFixedSizeChecked(Int id) { return g.FixedSize[id] != 0; }

std::string FnInputTableCellRefusal(int col, Int id) {
    if (id < 1 || id > kMaxDuctId) return {};
    // Asked for every cell of every refill: the texts are made only for a
    // cell that takes nothing.
    const auto duct = [id] { return FnDuctTypeNameAndId(id); };
    const auto title = [col] { return std::string(kColumns[static_cast<size_t>(col)].title); };
    const bool branch = IsHoodEnd(id);
    // Why the duct has none of a hood's values: it is no branch, or a branch
    // fed by other ducts.
    const auto hasNone = [&] { return duct() + (IsBranch(id) ? " is fed by other ducts." : " has none."); };
    switch (col) {
        case 6:
            if (FnIsBranchEntry(id)) return {};
            return duct() + " takes its width on the duct size screen: this table keeps the width of a hood-end duct only.";
        case 7:
            if (FnIsBranchEntry(id)) return {};
            return "The temperature of " + duct() + " follows from the air mixed into it: only a hood-end duct takes one.";
        case 10: case 11: case 18: case 21: case 22:
            if (branch) return {};
            return title() + " is a value of a branch (hood) duct: " + hasNone();
        case 15: case 16:
            if (FnIsBranchEntry(id)) return {};
            return title() + " is a value of a hood-end duct: " + duct() + " has none.";
        case 20: {
            const Int up = g.UPcoll[id];
            if (branch || (up > 0 && g.DuctType[up] == kTypeCollector)) return {};
            return "Fhood is a value of a branch (hood) duct or of the duct out of an air-cleaner: " + hasNone();
        }
        case 23: case 24: case 25: case 26: case 27: case 28:
            if (!branch) return title() + " is a value of a branch (hood) duct: " + hasNone();
            if (g.SlotComputedVariable[id] > 0) return {};
            return duct() + " has no slots: choose its slot basis first.";
        case 43:
            if (g.UPcoll[g.DownId[id]] != id) return {};
            return duct() + " runs straight on into its downstream duct: it has no lateral angle.";
        default: return {};
    }
}

std::vector<std::string> InputTableRowTexts(InputTableKind kind, Int id) {
    return InputTableRowTexts(kind, id, FnSumOfHoodAirflowsUpstream(id));
}

std::vector<std::string> InputTableRowTexts(InputTableKind kind, Int id, Single hoodAirflowSum) {
    const bool quick = kind == InputTableKind::QuickInputs;
    const int count = InputTableColumnCount(kind);
    std::vector<std::string> t(static_cast<size_t>(count));
    const bool branch = IsHoodEnd(id);
    const bool slots = branch && g.SlotComputedVariable[id] > 0;
    const std::string none = "----";
    const Single d = FnInitialDiameter(id);

    t[0] = quick ? Plain(id) : Padded(id);
    t[1] = g.DuctTypeNames[g.DuctType[id]];
    t[2] = FnShapeName(id);
    t[3] = F(d, 5, 2);
    t[5] = F(g.Dia[id], 6, 2);
    t[6] = g.Shape[id] < 2 ? "n/a" : F(g.Width[id], 6, 2);
    t[7] = F(FnTdbForDisplay(id), 4, 1);
    t[8] = F(g.H2O[id], 6, 1);
    t[10] = branch ? FnQinputBasisTextForId(id) : none;
    t[11] = branch ? F(FnQinputOnShownBasis(id), 5, 6) : none;
    t[12] = FnHoodPercentText(id, hoodAirflowSum);
    t[13] = F(g.Vt[id], 5, 5);
    t[14] = FnDisplayValueText(id, 20, g.ShowStandardAir);
    if (FnIsBranchEntry(id)) {
        // In the display units, as an edit of the cell reads them.
        const Single velocity = g.TakeoffVelocity[id] * FnUnitFactor(5);
        const Single diameter = g.TakeoffDiameter[id] * FnUnitFactor(2);
        t[15] = quick ? Padded(velocity) : Plain(velocity);
        t[16] = quick ? Padded(diameter) : Plain(diameter);
    } else {
        t[15] = t[16] = "---";
    }
    t[18] = branch ? F(g.ExpectedSPH[id], 5, 7) : none;
    const Int up = g.UPcoll[id];
    const bool afterDevice = up > 0 && g.DuctType[up] == kTypeCollector;
    if (branch || afterDevice) {
        const Single h = g.Fhood[id] > 0 ? g.Fhood[id] - 1 : g.Fhood[id];
        t[20] = F(h, 5, 0);
    } else {
        t[20] = none;
    }
    t[21] = branch ? F(std::fabs(g.SPfixed[id]), 7, 7) : none;
    t[22] = branch ? FnComputedSlotVariableText(id) : none;
    t[23] = slots ? F(g.Nslot[id], 5, 0) : none;
    const Int slotUnit = InCentimetres(kind, 24) ? kCentimetres : 2;
    t[24] = slots ? F(g.Lslot[id], 5, slotUnit) : none;
    t[25] = slots ? F(g.Hslot[id], 5, slotUnit) : none;
    t[26] = slots ? F(g.Vslot[id], 5, 5) : none;
    t[27] = slots ? F(std::fabs(g.SPslot[id]), 6, 7) : none;
    t[28] = slots ? F(std::fabs(g.Fslot[id]), 6, 0) : none;
    t[29] = F(g.Length[id], 5, 4);
    // The model keeps no flexible-duct length: the hidden column shows none.
    t[30] = F(0, 5, 4);
    t[31] = F(g.Roughness[id], 8, 3);
    t[32] = quick ? Plain(g.Ga[id]) : Padded(g.Ga[id]);
    t[33] = F(g.Fel[id], 5, 0);
    for (int c = 34; c <= 39; ++c) t[c] = quick ? Padded(ElbowCount(c, id)) : Plain(ElbowCount(c, id));
    t[40] = F(FnEquivalent90Elbows(id), 4, 0);
    t[41] = F(g.Fmisc[id], 6, 0);
    t[43] = quick ? Padded(g.EntryAngle[id]) : Plain(g.EntryAngle[id]);
    t[44] = F(std::fabs(g.MeasSPh[id]), 5, 7);
    t[45] = F(std::fabs(g.MeasSPend[id]), 6, 7);
    t[46] = F(g.Vmeas[id], 5, 5);
    t[47] = FnWarningsForId(id);
    if (quick) t[48] = t[47];
    return t;
}

std::vector<InputTableListItem> InputTableListItems(InputTableKind kind, int col, Int rowId) {
    const bool quick = kind == InputTableKind::QuickInputs;
    auto number = [quick](Single x) { return quick ? Padded(x) : Plain(x); };
    std::vector<InputTableListItem> items;
    auto add = [&items](std::string text, double value) { items.push_back({std::move(text), true, value}); };
    auto ask = [&items](std::string text) { items.push_back({std::move(text), false, 0}); };
    auto described = [&add](const char* const* texts, const double* values, int count) {
        for (int k = 0; k < count; ++k) add(texts[k], values[k]);
    };
    switch (col) {
        case 2:
            add("round", 1);
            add("rectangular", 2);
            add("flat oval", 3);
            break;
        case 5: {
            // The size the sizing would choose for the row's duct heads the list.
            const Int id = rowId >= 1 && rowId <= kMaxDuctId ? rowId : g.CurrentId;
            // A site whose air cannot be worked out (the system cannot be
            // computed, and its compute says why) sizes nothing: the list
            // offers the available diameters alone.
            Single ideal = 0, below = 0, above = 0, chosen = 0;
            bool sized = true;
            // Worked out for the list alone: the model stays as it is (the
            // sizing brings the duct's air up to date on its way).
            WithModelUnchanged([&] {
                try {
                    SizeDuctForVelocity(ideal, below, above, chosen, id);
                } catch (const RuntimeError&) {
                    sized = false;
                }
            });
            if (sized) add(Plain(static_cast<Single>(chosen * FnUnitFactor(2))), chosen);
            for (int k = 1; k < 79; ++k) {
                const Single dia = g.AvailableDiameters[k];
                if (!(dia > 0) || dia == 999 || dia >= 180) break;
                add(F(dia, 10, 2), dia);
            }
            ask("input diameter directly");
            break;
        }
        case 10:
            for (Int k = 0; k <= 3; ++k) add(FnQinputBasisText(k), k);
            break;
        case 20: {
            static const char* const texts[] = {"0  none", ".15  30-degree taper", ".20  45-degree conical taper",
                                                ".25  45-degree rectangular taper", ".40  elbow hood", ".50  flanged",
                                                ".93  naked duct"};
            static const double values[] = {0, 0.15, 0.20, 0.25, 0.40, 0.50, 0.93};
            add(number(g.Fhood[0] - 1) + "  default", g.Fhood[0] - 1);
            described(texts, values, 7);
            ask("input Fh value");
            break;
        }
        case 22: {
            static const char* const texts[] = {"no slots - 0", "Lslot computed by Tarmelo - 1",
                                                "Hslot computed by Tarmelo - 2", "Vslot computed by Tarmelo - 3"};
            static const double values[] = {0, 1, 2, 3};
            described(texts, values, 4);
            break;
        }
        case 23:
            for (int k = 0; k <= 10; ++k) add(std::to_string(k), k);
            break;
        case 31:
            add(F(g.Roughness[0], 8, 3) + "\tdefault value", g.Roughness[0]);
            for (int k = 3; k <= 12; ++k) add(F(g.RoughnessValues[k], 8, 3) + "\t" + g.RoughnessNames[k], g.RoughnessValues[k]);
            break;
        case 32:
            add(quick ? Padded(g.Ga[0]) : Plain(g.Ga[0]), g.Ga[0]);
            for (int k = 0; k <= kGaugeLimit; ++k) add(std::to_string(k), k);
            for (int k = -1; k >= -kGaugeLimit; --k) add(std::to_string(k), k);
            break;
        case 33: {
            if (rowId < 0 || rowId > kMaxDuctId || g.Shape[rowId] >= 2) break;
            static const char* const texts[] = {".02  bellmouth",         ".05  flatback, R/D=2.5",
                                                ".12  smooth, R/D=2.5",   ".13  smooth, R/D=2",
                                                ".15  smooth, R/D=1.5",   ".17  5 section, R/D=2.5",
                                                ".19  5 section, R/D=2",  ".60  mitered with turning vanes",
                                                "1.2   mitered, no turning vanes"};
            static const double values[] = {0.02, 0.05, 0.12, 0.13, 0.15, 0.17, 0.19, 0.60, 1.2};
            // The schematic heads the list with the duct's own coefficient,
            // Quick Inputs with the default one.
            const Single head = quick ? g.Fel[0] : g.Fel[rowId];
            add(number(head), head);
            described(texts, values, 9);
            break;
        }
        case 34: case 35: case 36: case 37: case 38: case 39:
            for (int k = 0; k <= 7; ++k) add(std::to_string(k), k);
            break;
        case 43:
            // Only a duct that enters its junction as a branch has a lateral angle.
            if (rowId < 1 || rowId > kMaxDuctId || g.UPcoll[g.DownId[rowId]] == rowId) break;
            for (int a = 15; a <= 90; a += 15) add(std::to_string(a), a);
            break;
        default: break;
    }
    return items;
}

std::string FnInputTableList(InputTableKind kind, int col, Int rowId) {
    const std::vector<InputTableListItem> items = InputTableListItems(kind, col, rowId);
    std::string list;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) list += "|";
        list += items[k].text;
    }
    // The lists that end in an item asking for the number end in "|".
    if (col == 5 || col == 20) list += "|";
    return list;
}

std::vector<CellColours> InputTableRowColours(InputTableKind kind, Int id) {
    const int count = InputTableColumnCount(kind);
    // The slot values judged are those the recompute left: colouring a row
    // stores nothing.
    std::vector<CellColours> colours(static_cast<size_t>(count), CellColours{.keep = true});
    const CellColours plain{};
    const auto coloursOf = [](Int verdict) {
        const WarningColours colours = FnWarningColours(verdict);
        return CellColours{false, static_cast<long>(colours.fore), static_cast<long>(colours.back)};
    };
    for (int c = 2; c < count; ++c) {
        const Int v = FnInputTableVariableNo(c);
        CellColours& cell = colours[static_cast<size_t>(c)];
        if (c == 4 || v == 313) {
            cell = plain;
        } else if ((v == 348 || v == 349) && FnIsBranchEntry(id) && g.TakeoffVelocity[id] == 0 &&
                   g.TakeoffDiameter[id] == 0) {
            cell.keep = true;
        } else if ((v == 301 || v == 319 || v == 348 || v == 349) && FnHasUpstream(id)) {
            cell = plain;
        } else if (v == 314 && g.Shape[id] < 2) {
            cell = plain;
        } else {
            cell = coloursOf(FnStoredValueVerdict(id, v));
        }
    }
    if (!FnIsListedDiameter(g.Dia[id])) colours[5] = CellColours{false, kWhite, kRed};
    return colours;
}

namespace {

// The item of the column's list a pick took, when it offers a value.
std::optional<double> PickedValue(InputTableKind kind, int col, Int id, int listItem) {
    if (listItem < 0) return std::nullopt;
    const std::vector<InputTableListItem> items = InputTableListItems(kind, col, id);
    if (listItem >= static_cast<int>(items.size()) || !items[static_cast<size_t>(listItem)].hasValue) return std::nullopt;
    return items[static_cast<size_t>(listItem)].value;
}

bool AsksForTheNumber(const std::string& typed) { return Lower(typed.substr(0, 5)) == "input"; }

}  // namespace

std::string FnInputTableRefusal(int col, Int id, const std::string& typed, int listItem, InputTableKind kind) {
    if (AsksForTheNumber(typed)) return {};  // the number comes from the input box
    return EntryRefusal(kind, col, id, typed, PickedValue(kind, col, id, listItem));
}

InputTableEdit StoreInputTableEdit(InputTableKind kind, Int id, int col, const std::string& typed, int listItem) {
    InputTableEdit edit;
    // A row left from before the system changed names a duct no longer in
    // use: it is no duct, and nothing is stored for it, nor for any other.
    if (id < 1 || id > kMaxDuctId || id == kFanId || !g.IdInUse[id]) {
        Beep();
        return edit;
    }

    // Text to value: an item picked offers its value; an item that begins
    // with "input" asks for the number; any other text is read whole.
    const std::optional<double> picked = PickedValue(kind, col, id, listItem);
    const bool asked = !picked && AsksForTheNumber(typed);
    const std::string entered = asked ? UI().InputBox(typed + " for " + FnDuctTypeNameAndId(id), "", "") : typed;
    // An input box cancelled (or left empty) gives no number: nothing changes.
    if (asked && entered.find_first_not_of(" \t") == std::string::npos) return edit;
    const std::string refusal = EntryRefusal(kind, col, id, entered, picked);
    if (!refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        return edit;
    }
    const bool number = picked || TakesNumber(col);
    const double read = picked ? *picked : number ? TypedValue(col, entered) : 0;
    const auto value = static_cast<Single>(read);

    // The entry is kept only when the system can still be computed with it;
    // otherwise the model is put back and the user told why.
    const std::string uncomputable = FnStoreUnlessUncomputable(
        [&] {
            g.CurrentId = id;
            edit.stored = true;
            if (col > 1) {
                std::string verdictText;
                switch (col) {
                    case 2: StoreShape(id, picked ? static_cast<Int>(*picked) : ShapeOfText(typed)); break;
                    case 4:
                        g.FixedSize[id] = g.FixedSize[id] == 0 ? kTrue : Flag{0};
                        edit.setCellText = true;
                        edit.resetTableColours = true;
                        break;
                    case kAirflowBasisColumn:
                        if (const std::optional<Int> basis =
                                picked ? std::optional<Int>(static_cast<Int>(*picked)) : BasisOfText(typed))
                            TakeHoodAirflowInput(id, {HoodAirflowInput::Kind::Basis, double(*basis)});
                        edit.setCellText = true;
                        edit.cellText = FnQinputBasisTextForId(id);
                        break;
                    case 22:
                        if (picked) {
                            g.SlotComputedVariable[id] = static_cast<Int>(*picked);
                            ComputeSlotDimensions(id);
                        } else {
                            StoreSlotBasis(id, typed);
                        }
                        break;
                    case 32: g.Ga[id] = CInt(value); break;
                    case 34: case 35: case 36: case 37: case 38: case 39: ElbowCount(col, id) = CInt(value); break;
                    case 43: verdictText = StoreLateralAngle(id, value, edit); break;
                    default:
                        if (FnInputTableColumn(kind, col).displayOnly) break;
                        if (const std::optional<Reading> reading = FnReadingOfVariable(FnInputTableVariableNo(col)))
                            verdictText = StoreReadingCell(*reading, id, entered, edit);
                        else
                            verdictText = StoreByVariableNo(kind, col, id, value, picked.has_value(), edit);
                        break;
                }
                edit.toolTip = "Duct " + std::to_string(id) + ": " + verdictText;
            }
            ApplyExpectedHoodSuction(id);
            CloseEdit();
        },
        entered, CellName(col, id));
    if (!uncomputable.empty()) {
        MsgBox(uncomputable, vbOKOnly + vbExclamation);
        return InputTableEdit{};
    }
    return edit;
}

std::string FnActiveIdToolTip() { return "Active Id= " + std::to_string(g.CurrentId); }

}  // namespace tml
