/*
 * Turns what a user types on the fan tables screen into stored fan data, and turns stored data
 * back into the text shown there. The description rows are driven by one table of labels, kinds
 * and limits; the vendor table's cells are driven by an entry kind plus a row and column. In both
 * halves one helper reads and limits the text, and the storing function and the refusal function
 * share it, so they agree on what is acceptable. The storing functions return without a reason
 * when the text is unacceptable, so the reason has to be asked for from the matching refusal
 * function. Accepted values are written to the shared record g through a call that can still
 * refuse them when the system cannot be computed.
 */
#include "engine/fanentries.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "engine/entrycheck.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr Int kUnitNone = 0;
constexpr Int kUnitSmallLength = 2;  // in. / mm
constexpr Int kUnitVelocity = 5;
constexpr Int kUnitAirflow = 6;
constexpr Int kUnitPower = 8;
constexpr Int kUnitArea = 9;         // sq ft / cm^2

// Vendors give a fan table's static pressures in in. w.g., and so the table
// keeps and takes them in both unit systems; where the rest of the table is
// S.I., the pressures say their unit.
const std::string kFanTableSpUnit = "in.wg";

// A result row is shown like a number but has no place to store an entry, so storing to it does
// nothing.
enum class Kind { text, number, result };

// One row of the description: how it is shown and what an entry may be.
// Entries are stored when lo < value < hi.
struct DescriptionRow {
    const char* label;
    Kind kind;
    int width;
    Int unitKind;
    // Both limits are in stored units, so one pair serves both unit systems; they are exclusive,
    // so an inlet diameter of exactly 1 or 120 is refused.
    double lo, hi;
};

// The position in this array is the row number. TextOf, ValueOf, StoredNumberOf and the row
// constants below repeat these numbers, so inserting or moving a row means changing them all.
const DescriptionRow kRows[kFanDescriptionRows] = {
    {"Fan Manuf.", Kind::text, 0, kUnitNone, 0, 0},
    {"Fan type", Kind::text, 0, kUnitNone, 0, 0},
    {"Fan model", Kind::text, 0, kUnitNone, 0, 0},
    {"Fan inlet dia. for table values", Kind::number, 5, kUnitSmallLength, 1, 120},
    {"Outlet area for table values", Kind::number, 6, kUnitArea, 0.01, 100},
    {"Wheel dia. for table values", Kind::number, 6, kUnitSmallLength, 3, 120},
    {"Dwheel will use", Kind::number, 6, kUnitSmallLength, 2, 100},
    {"Ideal RPM", Kind::result, 6, kUnitNone, 0, 0},
    {"RPM will use", Kind::number, 6, kUnitNone, 2, 10000},
    {"Intercept computed", Kind::result, 8, kUnitNone, 0, 0},
    {"Intercept used", Kind::number, 8, kUnitNone, 0, 100},
    {"Slope computed", Kind::result, 8, kUnitNone, 0, 0},
    {"Slope used for fan", Kind::number, 8, kUnitNone, 0, 100},
    {"Comment", Kind::text, 0, kUnitNone, 0, 0},
};

constexpr int kOutletAreaRow = 4;
constexpr int kInterceptUsedRow = 10;
constexpr int kSlopeUsedRow = 12;

// The public description functions come through here first, so a bad row raises the subscript
// error before the switches below can fall into their defaults.
const DescriptionRow& RowOf(int row) {
    if (row < 0 || row >= kFanDescriptionRows) throw RuntimeError(kErrSubscript);
    return kRows[row];
}

std::string& TextOf(int row) {
    switch (row) {
        case 0: return g.FanManufacturer;
        case 1: return g.FanType;
        case 2: return g.FanModel;
        // Meant for row 13, the only other text row; callers check the kind before calling.
        default: return g.Comment[kFanId];
    }
}

Single ValueOf(int row) {
    switch (row) {
        case 3: return g.FanInletDiameter;
        case 4: return g.FanOutletArea;
        case 5: return g.FanWheelDiameter;
        case 6: return g.FanWheelDiameterWillUse;
        case 7: return g.FanRpmNeeded;
        case 8: return g.FanRpmWillUse;
        case 9: return g.FanInterceptComputed;
        case 10: return g.FanInterceptUsed;
        // The computed slope is shown as a magnitude, while the used slope in row 12 is shown with
        // its stored sign.
        case 11: return std::fabs(g.FanSlopeComputed);
        case 12: return g.FanSlopeUsed;
        default: return 0;
    }
}

// Gives the field an entry is written to, or null for text and result rows, which
// StoreFanDescriptionEntry takes as nothing to store.
Single* StoredNumberOf(int row) {
    switch (row) {
        case 3: return &g.FanInletDiameter;
        case 4: return &g.FanOutletArea;
        case 5: return &g.FanWheelDiameter;
        case 6: return &g.FanWheelDiameterWillUse;
        case 8: return &g.FanRpmWillUse;
        case 10: return &g.FanInterceptUsed;
        case 12: return &g.FanSlopeUsed;
        default: return nullptr;
    }
}

// The number an entry begins with, read as every typed number is read, a
// unit or a word after it allowed ("1,750 rpm", "2,044 cm^2", "20 in.");
// nothing when it begins with no number a stored value can hold.
std::optional<double> LeadingNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t end = text.find(' ', first);
    // Only the first space-delimited word goes to the number reader: "1,750 rpm" passes on
    // "1,750".
    return FnReadTypedNumber(text.substr(first, end == std::string::npos ? std::string::npos : end - first));
}

// A typed entry of a number row in stored units when it is a number within
// the row's limits (the slope by its magnitude, as its sign is the fan
// line's).
std::optional<double> DescriptionValue(int row, std::string text) {
    const DescriptionRow& d = RowOf(row);
    ReplaceInchMarks(text);
    const std::optional<double> typed = LeadingNumber(text);
    if (!typed) return std::nullopt;
    // Converts from the units shown to stored units before the limits are applied.
    const double value = *typed / FnUnitFactor(d.unitKind);
    const double magnitude = row == kSlopeUsedRow ? std::fabs(value) : value;
    // Written as a negated range so that a value that is not a number fails it too.
    if (!(magnitude > d.lo && magnitude < d.hi)) return std::nullopt;
    // The slope's sign is lost here; StoreFanDescriptionEntry puts the minus back.
    return magnitude;
}

// Limits of a table entry: stored when 0 <= value < below.
double UpperLimitOf(FanTableEntry entry) {
    switch (entry) {
        case FanTableEntry::airflow: return 1000000;
        case FanTableEntry::outletVelocity: return 20000;
        case FanTableEntry::staticPressure: return 90;
        // The bound is exclusive, so 7001 lets a speed of 7000 through, as 901 does for a power of
        // 900.
        case FanTableEntry::speed: return 7001;
        case FanTableEntry::power: return 901;
        case FanTableEntry::none: break;
    }
    return 0;
}

const char* NameOf(FanTableEntry entry) {
    switch (entry) {
        case FanTableEntry::airflow: return "fan airflow";
        case FanTableEntry::outletVelocity: return "outlet velocity";
        case FanTableEntry::staticPressure: return "fan static pressure";
        case FanTableEntry::speed: return "fan speed";
        case FanTableEntry::power: return "brake power";
        case FanTableEntry::none: break;
    }
    return "";
}

// A typed table entry in stored units when it is a number within the
// entry's limits; an emptied cell is 0, the table's "no value". A vendor's
// table holds no negative values: a minus sign before the number is
// dropped.
std::optional<double> TableValue(FanTableEntry entry, const std::string& text) {
    // Must precede the empty-cell rule: blank text would otherwise count as 0, and StoredEntry
    // would direct an entry of no kind to a power cell.
    if (entry == FanTableEntry::none) return std::nullopt;
    const std::size_t first = text.find_first_not_of(' ');
    // Unlike a description row, where blank text is refused, a blank cell is a valid entry that
    // clears the value.
    if (first == std::string::npos) return 0.0;
    // Skips one leading minus, so "-12" is read as "12".
    const std::optional<double> typed = LeadingNumber(text.substr(text[first] == '-' ? first + 1 : first));
    if (!typed) return std::nullopt;
    const double value = std::fabs(*typed) / FnUnitFactor(FanTableEntryUnitKind(entry));
    if (!(value < UpperLimitOf(entry))) return std::nullopt;
    return value;
}

// An outlet velocity sets the outlet area from its row's airflow: a row
// without airflow would leave the fan no outlet area.
bool VelocityWithoutAirflow(FanTableEntry entry, int row, const std::optional<double>& value) {
    // A velocity of 0 passes even without airflow, since it clears the cell and sets no area.
    return entry == FanTableEntry::outletVelocity && value && *value > 0 && !(g.FanTableQ[row] > 0);
}

// Why a typed entry was not stored: it is no number (or one too large to
// keep), or outside the limits.
std::string NotStored(const std::string& what, const std::string& limits, const std::string& typed,
                      const std::string& read) {
    // The cleaned text decides which message applies, while the message quotes what the user
    // typed.
    return LeadingNumber(read) ? FnNotStoredMessage(what, limits, typed) : FnNoNumberMessage(typed, what);
}

// Airflow and velocity use only the row, static pressure only the column, speed and power both.
// Any other kind ends at the power cell, so callers must rule out an entry of no kind first.
Single& StoredEntry(FanTableEntry entry, int row, int col) {
    switch (entry) {
        case FanTableEntry::airflow: return g.FanTableQ[row];
        case FanTableEntry::outletVelocity: return g.FanTableOutletVelocity[row];
        case FanTableEntry::staticPressure: return g.FanTableSP[col];
        case FanTableEntry::speed: return g.FanTableRPM(row, col);
        case FanTableEntry::power: break;
        case FanTableEntry::none: break;
    }
    return g.FanTableBHP(row, col);
}

}  // namespace

// ---- The fan description ----

std::string FanDescriptionLabel(int row) { return RowOf(row).label; }

std::string FanDescriptionText(int row) {
    const DescriptionRow& d = RowOf(row);
    if (d.kind == Kind::text) return TextOf(row);
    return FnFormatValue(ValueOf(row), d.width, d.unitKind, row == kOutletAreaRow && g.SIUnits == kTrue);
}

bool FanDescriptionEditable(int row) { return RowOf(row).kind != Kind::result; }

std::string StoreFanDescriptionEntry(int row, std::string text) {
    const DescriptionRow& d = RowOf(row);
    // Kept before the inch marks are replaced, so that messages quote the user's own text.
    const std::string typed = text;
    ReplaceInchMarks(text);
    if (d.kind == Kind::text)
        return FnStoreUnlessUncomputable([row, &text] { TextOf(row) = text; }, typed, "\"" + std::string(d.label) + "\"");
    Single* stored = StoredNumberOf(row);
    if (stored == nullptr) return {};

    // The question comes before the number is read, so it appears even for an entry that is then
    // found unacceptable.
    if (row == kInterceptUsedRow || row == kSlopeUsedRow) {
        const int answer = MsgBox(
            "Don't input these values unless you know what you are doing. Are you sure you want to input them?",
            vbYesNo);
        // Runs before the answer is looked at, so a No still leaves the user's coefficients
        // switched on. If this switch is refused, the typed value is not stored either.
        if (std::string refused = FnDoCommand([] { g.UseFanCoefficients = kTrue; }, ""); !refused.empty())
            return refused;
        if (answer != vbYes) return {};
    }
    const std::optional<double> magnitude = DescriptionValue(row, text);
    if (!magnitude) return {};
    // Typing 1.2 or -1.2 as the slope stores -1.2 either way.
    const auto value = static_cast<Single>(row == kSlopeUsedRow ? -*magnitude : *magnitude);
    return FnStoreUnlessUncomputable([stored, value] { *stored = value; }, typed, "\"" + std::string(d.label) + "\"");
}

std::string FanDescriptionRefusal(int row, const std::string& text) {
    const DescriptionRow& d = RowOf(row);
    // Text and result rows have no limits to break, so they give no refusal.
    if (d.kind != Kind::number || DescriptionValue(row, text)) return {};
    std::string inchMarksSpelled = text;
    // DescriptionValue replaces the marks in its own copy; the same is done here so that NotStored
    // judges the text that was actually read.
    ReplaceInchMarks(inchMarksSpelled);
    return NotStored("\"" + std::string(d.label) + "\"", FnLimitsText(d.lo, d.hi, d.unitKind), text,
                     inchMarksSpelled);
}

// ---- The vendor table's entries ----

Int FanTableEntryUnitKind(FanTableEntry entry) {
    switch (entry) {
        case FanTableEntry::airflow: return kUnitAirflow;
        case FanTableEntry::outletVelocity: return kUnitVelocity;
        case FanTableEntry::power: return kUnitPower;
        default: return kUnitNone;
    }
}

bool StoreTypedFanTableEntry(FanTableEntry entry, int row, int col, const std::string& text) {
    const std::optional<double> value = TableValue(entry, text);
    if (!value || VelocityWithoutAirflow(entry, row, value)) return false;
    // The velocity and the outlet area it implies are set in one step, so a refusal covers both.
    // An airflow of 2000 with a velocity of 1000 gives an area of 2; a velocity of 0 leaves the
    // area alone.
    const std::string refused = FnStoreUnlessUncomputable(
        [entry, row, col, &value] {
            StoredEntry(entry, row, col) = static_cast<Single>(*value);
            if (entry == FanTableEntry::outletVelocity && g.FanTableOutletVelocity[row] > 0)
                g.FanOutletArea = g.FanTableQ[row] / g.FanTableOutletVelocity[row];
        },
        text, "the " + std::string(NameOf(entry)) + " of row " + std::to_string(row));
    if (refused.empty()) return true;
    MsgBox(refused, vbOKOnly + vbExclamation);
    return false;
}

std::string FanTableEntryRefusal(FanTableEntry entry, int row, const std::string& text) {
    if (entry == FanTableEntry::none) return {};
    const std::optional<double> value = TableValue(entry, text);
    // Tested before the value is accepted, because a velocity within its limits is still refused
    // in a row without airflow.
    if (VelocityWithoutAirflow(entry, row, value))
        return "The outlet velocity of row " + std::to_string(row) +
               " needs the row's airflow first: the outlet area is the airflow over the velocity. Type the "
               "airflow (FanQ), then the velocity. \"" + text + "\" was not stored; it stays as it was.";
    if (value) return {};
    // Drops the minus as TableValue does, so the choice of message rests on the same number.
    std::string unsigned_ = text;
    if (const std::size_t first = unsigned_.find_first_not_of(' '); first != std::string::npos && unsigned_[first] == '-')
        unsigned_.erase(first, 1);
    std::string limits = FnLimitsText(std::nullopt, UpperLimitOf(entry), FanTableEntryUnitKind(entry));
    // Static pressure has no unit kind, so its unit is added by hand.
    if (entry == FanTableEntry::staticPressure) limits += " " + kFanTableSpUnit;
    return NotStored("the " + std::string(NameOf(entry)), limits, text, unsigned_);
}

FanCellVerdict CheckFanTableEntry(FanTableEntry entry, int row, int col) {
    switch (entry) {
        case FanTableEntry::airflow: return CheckFanTableQRow(row);
        case FanTableEntry::outletVelocity: return CheckFanTableVelocityRow(row);
        case FanTableEntry::staticPressure: return CheckFanTableSpColumn(col);
        case FanTableEntry::speed: return CheckFanTableRpmCell(row, col);
        case FanTableEntry::power: return CheckFanTableBhpCell(row, col);
        case FanTableEntry::none: break;
    }
    return {};
}

// ---- The table grid ----

FanTableGridCell FanTableCellOf(int view, int gridRow, int gridCol) {
    FanTableGridCell cell;
    if (gridRow < 0 || gridRow >= kFanGridRows || gridCol < 0 || gridCol >= kFanGridColumns)
        throw RuntimeError(kErrSubscript);
    const bool speedColumn = gridCol >= 3 && gridCol % 2 == 1;
    const bool powerColumn = gridCol >= 4 && gridCol % 2 == 0;
    // Columns 7 and 8 both give k = 3, the speed and power of the third static pressure. For
    // columns 0 to 2 the result means nothing and is not used.
    const int k = speedColumn ? (gridCol - 1) / 2 : (gridCol - 2) / 2;

    if (gridRow == 0) {
        if (speedColumn) cell.text = view == kFanViewNormalized ? "Qnorm" : "RPM";
        if (powerColumn && view == kFanViewInput) cell.text = FnUnitText("HP", "KW");
        if (powerColumn && view == kFanViewEfficiency) cell.text = "Eff.";
        return cell;
    }
    if (gridRow == 1) {
        static const char* const kLabels[] = {"No.", "FanQ", "Voutlet"};
        if (gridCol < 3) cell.text = kLabels[gridCol];
        if (speedColumn) cell.text = FnUnitText("FSP=", "FSP " + kFanTableSpUnit + "=");
        if (powerColumn) {
            // One pressure heads a pair of columns and is edited in the power one, in every view;
            // its table row is 0 because it belongs to a column.
            cell = {CStr(g.FanTableSP[k]), FanTableEntry::staticPressure, 0, k, true, true};
        }
        return cell;
    }

    // Grid row 2 is table row 1; table row 0 is never shown.
    const int r = gridRow - 1;
    if (gridCol == 0) {
        cell.text = std::to_string(r);
        return cell;
    }
    if (gridCol == 1)
        return {FnFormatValue(g.FanTableQ[r], 5, kUnitAirflow), FanTableEntry::airflow, r, 0, true, true};
    if (gridCol == 2)
        return {FnFormatValue(g.FanTableOutletVelocity[r], 5, kUnitVelocity), FanTableEntry::outletVelocity, r, 0,
                true, true};

    const bool input = view == kFanViewInput;
    if (speedColumn) {
        // Outside the input view the speed column is neither checked nor editable, and in the
        // efficiency view it stays blank.
        cell = {"", FanTableEntry::speed, r, k, input, input};
        if (input) cell.text = FnFormatValue(g.FanTableRPM(r, k), 5);
        if (view == kFanViewNormalized) cell.text = FnFormatValue(FnQfanNorm(r, k), 5);
        return cell;
    }
    // Power cells keep their check in every view, so an efficiency is coloured by the verdict on
    // the power behind it, though only the input view lets it be edited.
    cell = {"", FanTableEntry::power, r, k, true, input};
    if (input) cell.text = FnFormatValue(g.FanTableBHP(r, k), 5, kUnitPower);
    if (view == kFanViewEfficiency) cell.text = FnFormatValue(FNFanEfficiency(r, k), 5) + "%";
    return cell;
}

}  // namespace tml
