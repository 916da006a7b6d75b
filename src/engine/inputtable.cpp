#include "engine/inputtable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/density.h"
#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/hoods.h"
#include "engine/prepare.h"
#include "engine/psychro.h"
#include "engine/sizing.h"
#include "engine/warnings.h"
#include "model/elbows.h"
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
constexpr long kGrey = 0xE0E0E0;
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

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsElbowCountColumn(int col) { return col >= 34 && col <= 39; }

Int& ElbowCount(int col, Int id) { return ElbowCountOfAngle(col - 34, id); }

// The number of a text as the table reads it: digits and the first point,
// a leading minus sign only where allowed.
Single NumberOf(const std::string& text, bool allowMinus) {
    return static_cast<Single>(Val(FnNumericCharactersOnly(text, allowMinus)));
}

// Elbow counts below 15 are what the elbow layout and its drawing can hold.
constexpr int kElbowCountLimit = 15;

std::string ElbowRefusal(Single value) {
    // Counts are rounded as they are stored: 14.5 becomes 14, 14.51 is 15.
    Int count = 0;
    if (CheckElbowCount(value, kElbowCountLimit, count) == ElbowCountCheck::TooMany)
        return "The number of elbows of one kind must be less than 15. Nothing was changed.";
    return {};
}

std::string GaugeRefusal(Single value) {
    if (std::fabs(std::nearbyint(static_cast<double>(value))) > 32767)
        return "That gauge number is too large to be a sheet-metal gauge. Nothing was changed.";
    return {};
}

// The text an edit reads its number from: the part of a list item that
// holds the number.
std::string NumberPart(int col, const std::string& typed) {
    switch (col) {
        case 4: return {};
        case 10: return typed.empty() ? std::string() : typed.substr(typed.size() - 1);
        case 20:
        case 33:
        case 32: return typed.substr(0, 4);
        case 31: return typed.substr(0, 8);
        default: return typed;
    }
}

// The cell an entry goes to, as a refusal names it: "Length of duct 20".
std::string CellName(int col, Int id) {
    return std::string(kColumns[static_cast<size_t>(col)].title) + " of duct " + std::to_string(id);
}

bool TakesNumber(int col) {
    return FnInputTableVariableNo(col) != 0 || col == 32 || IsElbowCountColumn(col) || col == 43;
}

// The number as the user wrote it: a list item picked without its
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

// Why an entry (the text typed or picked, or the input box's answer) may
// not be stored, "" when it may. Text that is no number is refused in every
// number column before the column's own reading (its first characters, its
// sign rule) is applied to it; an emptied cell keeps its meaning.
std::string EntryRefusal(int col, Int id, const std::string& entered, const std::string& source) {
    if (TakesNumber(col) && !FnNumberEntryRefusal(WrittenNumber(col, entered), CellName(col, id), true).empty())
        return FnNoNumberMessage(entered, CellName(col, id));
    if (IsElbowCountColumn(col)) return ElbowRefusal(NumberOf(source, false));
    if (col == 32) return GaugeRefusal(NumberOf(source, true));
    // A hood's input airflow is refused as every airflow table refuses it.
    if (FnInputTableVariableNo(col) == 301 && FnIsBranchEntry(id))
        return FnAirflowEntryRefusal(source, FnTypedNumber(source, true), CellName(col, id));
    return {};
}

void StoreShape(Int id, const std::string& typed) {
    const std::string s = Lower(typed.substr(0, 4));
    g.Shape[id] = s == "roun" ? 1 : s == "rect" ? 2 : s == "flat" ? 3 : 0;
    if (g.Shape[id] >= 2) {
        if (g.Width[id] == 0) g.Width[id] = g.Dia[id];
        g.FixedSize[id] = kTrue;
    }
}

// An airflow basis picked or typed by the start of its name. A text that
// names no basis (an emptied cell among them) keeps the duct's basis: code
// 4 has no name and no duct may take it.
void StoreAirflowBasis(Int id, const std::string& typed) {
    const std::string s = Lower(typed.substr(0, 4));
    if (s.empty()) return;
    for (Int k = 0; k <= 3; ++k) {
        if (s == Lower(FnQinputBasisText(k).substr(0, 4))) {
            g.Qinputbasis[id] = k;
            return;
        }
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
            if (g.Shape[id] < 2 && g.FixedSize[id] == 0 && g.AutomaticDuctSizing != 0) SizeDuct(id);
            break;
        case 314:
            if (g.Width[id] > 0 && g.Shape[id] < 2) g.Shape[id] = 2;
            break;
        case 343:
        case 344:
            if (varNo == 344) g.PsychInputPair[id] = 4;
            if (g.PsychInputPair[id] == 0) g.PsychInputPair[id] = 3;
            ComputePsychValuesForId(id);
            break;
        case 348:
        case 349:
            // A take-off of given diameter (in.) and velocity (fpm) carries its
            // airflow (cfm) in the duct itself.
            if (g.TakeoffDiameter[id] > 0 && g.TakeoffVelocity[id] > 0) {
                const double r = g.TakeoffDiameter[id] / 24.0;
                g.Qinput[id] = static_cast<Single>(kPi * r * r * g.TakeoffVelocity[id]);
                g.Qinputbasis[id] = 2;
            }
            break;
        default:
            break;
    }
}

// Slot sizes that the Quick Inputs table shows and takes in cm (mm elsewhere).
bool InCentimetres(InputTableKind kind, int col) {
    return kind == InputTableKind::QuickInputs && (col == 24 || col == 25);
}
constexpr Int kCentimetres = 16;

// Stores the value by the column's variable number; returns the verdict text.
std::string StoreByVariableNo(InputTableKind kind, int col, Int id, Single value, InputTableEdit& edit) {
    const Int v = FnInputTableVariableNo(col);
    if (v == 313 || v == 314) g.FixedSize[id] = kTrue;
    // The table shows the hood entry coefficient; Fhood holds 1 + it.
    if (v == 319) value += 1;
    // A width or a duct temperature belongs to the hood end only.
    if ((col == 6 || col == 7) && !FnIsBranchEntry(id)) return {};

    // A slot size typed in cm is the variable's mm display value times 10.
    if (InCentimetres(kind, col) && g.SIUnits != 0) value *= 10;
    Single display = value;
    AssignValueToVariableNo(v, id, value, display);
    Int verdict = 0;
    std::string text;
    CheckInputValue(id, verdict, value, v, text);
    std::string fore, back;
    GetWarningColors(verdict, fore, back);
    edit.coloured = true;
    edit.fore = static_cast<long>(Val(fore));
    edit.back = static_cast<long>(Val(back));

    SlotFollowUps(v, id);
    FollowUps(v, id);
    return text;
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

// The edited duct's slot dimensions are completed: only the duct of the
// edited row changes (other ducts' missing inputs are filled as always).
void CloseEdit() {
    if (g.Shape[g.CurrentId] < 2) g.Width[g.CurrentId] = 0;
    for (Int i = 1; i <= kMaxDuctId; ++i)
        if (g.IdInUse[i]) PrepareDuctInputs(i);
    ComputeSlotDimensions(g.CurrentId);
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
        SetDuctType(id);
        if (id < kMaxDuctId && id != kFanId && g.DuctType[id] != kTypeCollector) ids.push_back(id);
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

std::vector<std::string> InputTableRowTexts(InputTableKind kind, Int id) {
    return InputTableRowTexts(kind, id, FnSumOfHoodAirflowsUpstream(id));
}

std::vector<std::string> InputTableRowTexts(InputTableKind kind, Int id, Single hoodAirflowSum) {
    const bool quick = kind == InputTableKind::QuickInputs;
    const int count = InputTableColumnCount(kind);
    std::vector<std::string> t(static_cast<size_t>(count));
    const bool branch = IsBranch(id);
    const bool slots = branch && g.SlotComputedVariable[id] > 0;
    const std::string none = "----";
    const Single d = FnInitialDiameter(id);

    t[0] = quick ? Plain(id) : Padded(id);
    t[1] = g.DuctTypeNames[g.DuctType[id]];
    t[2] = FnShapeName(id);
    CheckDensityFactorAndWidth(id);
    t[3] = F(d, 5, 2);
    t[5] = F(g.Dia[id], 6, 2);
    t[6] = g.Shape[id] < 2 ? "n/a" : F(g.Width[id], 6, 2);
    t[7] = F(FnTdbForDisplay(id), 4, 1);
    t[8] = F(g.H2O[id], 6, 1);
    t[10] = branch ? FnQinputBasisTextForId(id) : none;
    t[11] = branch ? F(g.Qinput[id], 5, 6) : none;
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

std::string FnInputTableList(InputTableKind kind, int col, Int rowId) {
    const bool quick = kind == InputTableKind::QuickInputs;
    auto number = [quick](Single x) { return quick ? Padded(x) : Plain(x); };
    switch (col) {
        case 2: return "round|rectangular|flat oval";
        case 5: {
            // The size the sizing would choose for the active duct heads the list.
            Single ideal = 0, below = 0, above = 0, chosen = 0;
            SizeDuctForVelocity(ideal, below, above, chosen, g.CurrentId);
            std::string list = Plain(static_cast<Single>(chosen * FnUnitFactor(2))) + "|";
            for (int k = 1; k < 79; ++k) {
                const Single dia = g.AvailableDiameters[k];
                if (!(dia > 0) || dia == 999 || dia >= 180) break;
                list += F(dia, 10, 2) + "|";
            }
            return list + "input diameter directly|";
        }
        case 10: return "dry air at NTP|Qaltitude|Q in duct|measured velocity";
        case 20:
            return number(g.Fhood[0] - 1) +
                   "  default|0  none|.15  30-degree taper|.20  45-degree conical taper|.25  45-degree rectangular "
                   "taper|.40  elbow hood|.50  flanged|.93  naked duct|input Fh value|";
        case 22:
            return "no slots - 0|Lslot computed by Tarmelo - 1|Hslot computed by Tarmelo - 2|Vslot computed by "
                   "Tarmelo - 3";
        case 23: return "0|1|2|3|4|5|6|7|8|9|10";
        case 31: {
            std::string list = F(g.Roughness[0], 8, 3) + "\tdefault value";
            for (int k = 3; k <= 12; ++k) list += "|" + F(g.RoughnessValues[k], 8, 3) + "\t" + g.RoughnessNames[k];
            return list;
        }
        case 32: {
            std::string list = quick ? Padded(g.Ga[0]) : Plain(g.Ga[0]);
            for (int k = 0; k <= 24; ++k) list += "|" + std::to_string(k);
            for (int k = -1; k >= -24; --k) list += "|" + std::to_string(k);
            return list;
        }
        case 33: {
            if (rowId < 0 || rowId > kMaxDuctId || g.Shape[rowId] >= 2) return {};
            // The schematic heads the list with the duct's own coefficient,
            // Quick Inputs with the default one.
            const Single head = quick ? g.Fel[0] : g.Fel[rowId];
            return number(head) +
                   "|.02  bellmouth|.05  flatback, R/D=2.5|.12  smooth, R/D=2.5|.13  smooth, R/D=2|.15  smooth, "
                   "R/D=1.5|.17  5 section, R/D=2.5|.19  5 section, R/D=2|.60  mitered with turning vanes|1.2   "
                   "mitered, no turning vanes";
        }
        case 34: case 35: case 36: case 37: case 38: case 39: return "0|1|2|3|4|5|6|7";
        case 43:
            // Only a duct that enters its junction as a branch has a lateral angle.
            if (rowId < 1 || rowId > kMaxDuctId || g.UPcoll[g.DownId[rowId]] == rowId) return {};
            return "15|30|45|60|75|90";
        default: return {};
    }
}

std::vector<CellColours> InputTableRowColours(InputTableKind kind, Int id) {
    const int count = InputTableColumnCount(kind);
    std::vector<CellColours> colours(static_cast<size_t>(count), CellColours{.keep = true});
    ComputeSlotVelocityAndSP(id);
    const CellColours plain{};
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
            Int verdict = 0;
            std::string text, fore, back;
            CheckInputValue(id, verdict, FnValueOfVariableNo(v, id), v, text);
            GetWarningColors(verdict, fore, back);
            cell = CellColours{false, static_cast<long>(Val(fore)), static_cast<long>(Val(back))};
        }
    }
    if (!FnIsListedDiameter(g.Dia[id])) colours[5] = CellColours{false, kWhite, kRed};
    return colours;
}

std::string FnInputTableRefusal(int col, Int id, const std::string& typed) {
    if (Lower(typed.substr(0, 5)) == "input") return {};  // the number comes from the input box
    return EntryRefusal(col, id, typed, NumberPart(col, typed));
}

InputTableEdit StoreInputTableEdit(InputTableKind kind, Int id, int col, const std::string& typed) {
    InputTableEdit edit;
    // A row left from before the system changed names a duct no longer in
    // use: it is no duct, and nothing is stored for it.
    if (id < 1 || id > kMaxDuctId || id == kFanId || !g.IdInUse[id]) {
        Beep();
        CloseEdit();
        return edit;
    }

    // Text to value: an item that begins with "input" asks for the number.
    const bool asked = Lower(typed.substr(0, 5)) == "input";
    const std::string source =
        asked ? UI().InputBox(typed + " for " + FnDuctTypeNameAndId(id), "", "") : NumberPart(col, typed);
    // An input box cancelled (or left empty) gives no number: nothing changes.
    if (asked && source.find_first_not_of(" \t") == std::string::npos) return edit;
    const Single value = NumberOf(source, col == 32);
    const std::string refusal = EntryRefusal(col, id, asked ? source : typed, source);
    if (!refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        return edit;
    }
    g.CurrentId = id;
    edit.stored = true;

    if (col > 1) {
        std::string verdictText;
        switch (col) {
            case 2: StoreShape(id, typed); break;
            case 4:
                g.FixedSize[id] = g.FixedSize[id] == 0 ? kTrue : Flag{0};
                edit.setCellText = true;
                edit.resetTableColours = true;
                break;
            case 10:
                StoreAirflowBasis(id, typed);
                edit.setCellText = true;
                edit.cellText = FnQinputBasisTextForId(id);
                break;
            case 22: StoreSlotBasis(id, typed); break;
            case 32: g.Ga[id] = CInt(value); break;
            case 34: case 35: case 36: case 37: case 38: case 39: ElbowCount(col, id) = CInt(value); break;
            case 43:
                if (g.UPcoll[g.DownId[id]] != id) {
                    // The angle typed, or the one given in the input box.
                    const Single a = asked ? value : NumberOf(typed, false);
                    g.LateralAngle[id] = a;
                    g.EntryAngle[id] = a;
                } else {
                    g.EntryAngle[id] = 0;
                }
                break;
            default:
                if (!FnInputTableColumn(kind, col).displayOnly) verdictText = StoreByVariableNo(kind, col, id, value, edit);
                break;
        }
        edit.toolTip = "Duct " + std::to_string(id) + ": " + verdictText;
    }
    ApplyExpectedHoodSuction(id);
    CloseEdit();
    return edit;
}

std::string FnActiveIdToolTip() { return "Active Id= " + std::to_string(g.CurrentId); }

}  // namespace tml
