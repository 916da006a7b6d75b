#pragma once
// The air-cleaning devices as the air-cleaner screen shows and takes them:
// the grid of every device (one row per device, in ascending ID order, its
// data found through its slot), the typed entries of the grid, the figure's
// texts for the current device, the verdicts of its known values, the choice
// of the current device, and the advisory table of typical pressures.
#include <string>
#include <vector>

#include "engine/density.h"
#include "model/checked.h"

namespace tml {

constexpr int kAirCleanerGridColumns = 13;
extern const char* const kAirCleanerGridHeaders[kAirCleanerGridColumns];
extern const int kAirCleanerGridWidths[kAirCleanerGridColumns];
inline constexpr const char* kNoAirCleanersText = "No air-cleaning devices installed.";

// Variable numbers of the grid's input columns (3 Texit 344, 5 Wexit 343,
// 6 SPfixed 332, 7..10 the known values 202, 204, 203, 201, 12 Fhood 319)
// and of the value labels 0..8 (344, 343, 332, 202, 204, 203, 201, 319,
// 205); 0 for any other.
Int FnAirCleanerVariableOfColumn(int col);
Int FnAirCleanerVariableOfLabel(int index);

// The duct entry coefficient Fh of a duct after a device, which keeps
// 1 + Fh in its Fhood (0 when Fhood is below 1).
Single FnOutletEntryFh(Int outletId);

// The grid: the header row, then one row of 13 texts per device; with no
// device, one row of one cell saying so. The airflows at the density
// worked out now, or held (see AirflowDensity).
std::vector<std::vector<std::string>> AirCleanerGridTexts(AirflowDensity density = AirflowDensity::Computed);
// True for the columns whose typed entries are stored. Every data column
// takes typing; what is typed over a derived value (the inlet's airflow,
// temperature and humidity ratio, the device's drop) is stored nowhere.
bool FnAirCleanerInputColumn(int col);

// Why a text typed into the grid cell of device row `row` (1 = the first
// device of the list) would not be stored: it is no number (an emptied cell
// is 0), or a negative number where the column's quantity cannot be
// negative; "" when it would be, and for a column that takes no entry or a
// row without a device. A number outside the column's limits is stored and
// flagged. A minus sign before a pressure is dropped: drops are kept as
// magnitudes.
std::string FnAirCleanerEntryRefusal(int row, int col, const std::string& text);
// Stores a grid entry the rule above takes, read in the units shown and
// stored inch-pound for the row's device (the fixed SP in the device's slot;
// the exit temperature held to what the air's properties take and the exit
// humidity ratio capped for that temperature; Fh as 1 + Fh in the outlet
// duct's Fhood, an Fh of 0 as the default Fhood), the device then made the
// active duct. An entry the system cannot be computed with is refused with
// the reason and the model stays as it was. Nothing is stored for an entry
// the rule above refuses, a column that takes no entry or a row without a
// device.
struct AirCleanerEntry {
    bool stored = false;
    Int verdict = -1;     // of CheckInputValue
    std::string message;  // its text
    bool hasFh = false;   // for the Fhood column: an entry loss above 0 was typed
    std::string refusal;  // why the system could not be computed with the entry
};
AirCleanerEntry StoreAirCleanerEntry(int row, int col, const std::string& text);

// ---- The current device ----

// Makes a device the active duct: the active duct when it is one, else the
// device of the lowest ID; 0 with no device. Returns its slot.
Int SelectCurrentAirCleaner();
// The device after the active one in ID order, the last wrapping to the first.
void NextAirCleaner();
// The device the air-cleaner screen shows, which showed `shown` until now:
// that one while it is a device in use, whatever duct another screen made
// active (its inlet duct, say), unless `activeFirst` and the active duct is
// a device (the user went to the screen for that one); then the active
// duct when it is a device, else the device of the lowest ID; 0 with no
// device.
Int FnAirCleanerToShow(Int shown, bool activeFirst);
// "Has duct entry loss, Fh" set by the user for a device: cleared, its
// outlet duct takes no entry loss (Fhood 0); set, an outlet duct without one
// takes the default. Nothing for a duct that is no device. A command given
// through the door (engine/entrycheck.h): while measured values are used it
// is a design value given there; the words why it was refused, "" where it
// was taken.
std::string SetOutletEntryLoss(Int device, bool hasFh);
// "Input values of T and w" set by the user for a device.
void SetAirCleanerFixTandW(Int device, bool fix);

// ---- The figure ----

struct AirCleanerFigure {
    std::string ducts[2];  // "Inlet=  12", "Outlet=  14"
    std::string id;
    std::string dia[2], q[2];
    std::string sp[3];  // inlet, "SPcleaner= " device, outlet
    std::string tdb[2], w[2];
    std::string inputs[8];        // 2..7: fixed SP, known SP, Q, density factor, exponent, Fh
    std::string defaultUnits[2];  // the device's Tdb and humidity ratio
};
// The texts for a device, or for ID 0 (the defaults row, which the screen
// shows while there is no device); all empty for a duct that is no device.
AirCleanerFigure AirCleanerFigureTexts(Int device, AirflowDensity density = AirflowDensity::Computed);

// The verdict of value label `index` (2..7) for a device: colour verdict,
// tooltip ("value is okay" when acceptable) and the value judged.
struct AirCleanerInputVerdict {
    Int verdict = -1;
    std::string tip;
    Single value = 0;
};
AirCleanerInputVerdict AirCleanerLabelVerdict(int index, Int device);

// ---- The table of typical pressures ----

// The two header lines, the unit by the unit system.
std::vector<std::string> AirCleanerTableHeader();
// Line n (1..31) of the table in the active unit system; "" otherwise.
std::string FNLstBodyText(int n);

}  // namespace tml
