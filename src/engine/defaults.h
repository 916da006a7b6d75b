#pragma once
// The defaults a new duct takes (element 0 of the per-duct arrays) and a few
// site values, as the defaults screen shows and takes them: the text of each
// input row in the display units, a typed entry checked and stored, and the
// over-writing of every duct in the system with one default.
//
// Input rows (the index of the defaults screen's text boxes):
//   0 hood airflow (301)      1 dry-bulb temperature (344)   2 building pressure (504)
//   3 target velocity (307)   4 hood entry coefficient (319) 5 slot entry coefficient (320)
//   6 humidity ratio (343)    7 length (317)                 11 elbow coefficient (318)
//   12 lateral angle (346)    13 altitude (503)              15, 16 measurement offsets (501, 502)
//   17 airflow correction exponent (505, never taken)
#include <string>
#include <vector>

#include "model/store.h"

namespace tml {

// The rows that have a text box on the screen.
const std::vector<int>& DefaultInputRows();

// The variable number of row `index`; 0 for a row without one.
Int FNVariableNoFromIndexNo(int index);

// The text row `index` shows for the stored value, in the display units.
std::string FnDefaultText(int index);

// A typed entry: stored, or refused with the reason (which names the allowed
// range in the display units). The text is read as every typed number is
// (FnReadTypedNumber), its sign kept: text that is no number is refused with
// the shared message, and so is an emptied box, except for the target
// velocity and the length, where it means 0; a minus sign is refused where
// the quantity cannot be negative, and the airflow refuses what is not above
// 0 as the airflow tables do. A number within the row's own range is stored,
// also outside its variable's limits (the box shows the verdict), unless the
// system cannot be computed with it.
struct DefaultEntry {
    bool stored = false;
    std::string refusal;  // empty when stored
};
DefaultEntry StoreTypedDefault(int index, const std::string& typed);

// Whether row `index` takes the number `shown` (in the display units): ""
// when it does, else the rule it breaks, without a full stop ("The altitude
// must be more than -1000 and less than 18000 ft"). A typed entry and a
// value a measurement file brings are judged by it alike. Rows without a
// range of their own take any number.
std::string FnDefaultRangeRefusal(int index, double shown);

// The stored value the verdict of row `index` judges (the airflow row judges
// the default hood airflow just typed).
Single FnDefaultValueToCheck(int index);

// Copies the default of over-write box `box` into every duct in use (IDs
// 1..1001), as that box's row says; boxes 8, 9 and 10 copy nothing. While
// measured values are used the default airflow (box 0) and basis (box 14)
// are each given to a hood as any airflow input is (TakeHoodAirflowInput),
// and the dry bulb (box 1) and humidity ratio (box 2) as a typed one is
// (FnAirInModesRefusal): a hood the rule refuses them keeps its own. What a
// duct then keeps is what the preparation the open of the project's file
// runs leaves it (PrepareProjectInputs): a duct that takes no gauge or no
// lateral angle of its own takes none. Returns what tells the user of the
// hoods that kept their own, "" where every one took the default.
std::string OverwriteDuctsWithDefault(int box);

// The defaults the screen starts from: a hood entry coefficient of 1.25 and
// a roughness of 0.0004 ft where none is set; a target velocity of 3000 fpm
// where none is set (kept in DefaultTargetVelocity too).
void PrepareDefaultsTemplate();
void EnsureDefaultTargetVelocity();
// Both, as the recompute forms the defaults row before its passes: the
// defaults screen, new ducts and a save find the row complete, whichever
// screen was looked at.
void CompleteDefaultsRow();

// The gauge of new ducts: the template's and the default the gauge of a
// new duct is chosen from.
void SetDefaultGauge(Int gauge);

// The gauge as its label shows it: " 22 ga", "-22 ga".
std::string FnGaugeText(Int gauge);

}  // namespace tml
