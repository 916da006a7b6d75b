#pragma once
// The readings taken on an installed system, as the user types them for a
// duct: a hood's static pressure, the static pressure at a duct's end, the
// velocity, the air measured at a hood (dry bulb and humidity ratio) and a
// velocity pressure read on a traverse. Every table that takes a reading
// (the measured values grid, the data acquisition grid, the schematic's and
// Quick Inputs' table) judges and stores it here, so that a reading one of
// them takes no other refuses, and a reading one of them shows each of them
// can empty.
#include <optional>
#include <string>

#include "model/store.h"

namespace tml {

enum class Reading {
    HoodStaticPressure,  // MeasSPh, variable 338
    EndStaticPressure,   // MeasSPend, variable 339
    Velocity,            // Vmeas, variable 310
    Temperature,         // MeasTdb, judged as variable 344
    HumidityRatio,       // MeasHumRat, judged as variable 343
    VelocityPressure,    // a traverse point or centreline reading
};

// The reading a variable number stores (338, 339, 310); none for another.
std::optional<Reading> FnReadingOfVariable(Int varNo);

// The number of a text typed as the reading: the unit the tables show it in
// dropped. A pressure is kept as its magnitude (a gauge on the suction side
// reads below 0).
std::string FnReadingNumberText(Reading reading, const std::string& typed);

// Why the text typed as the reading of duct id is not taken, "" when it is.
// An emptied cell, or 0, is no reading: it is always taken, and clears what
// the duct holds, whatever the duct (a file or an import may hold a reading
// no table takes). Refused, with nothing stored: text that is no number; a
// negative velocity or humidity ratio; a velocity pressure of 5 in. w.g. or
// more (no reading of a duct: standard air at 9000 fpm); a velocity for a
// hood without a size (FnVelocityReadingRefusal); and a hood's static
// pressure, a velocity or the air typed for a duct that is no hood end,
// which the derivation reads at hoods alone. A number outside its
// variable's limits is taken, and judged. `header` is the column's title
// ("meas Vel", "Vmeas"): the message names the cell as "<header> of duct
// <id>".
std::string FnReadingRefusal(Reading reading, Int id, const std::string& header, const std::string& typed);

// Stores a reading FnReadingRefusal takes, typed in the units shown, for
// duct id: in its variable (a pressure as its magnitude), as the measured
// air (MeasTdb, MeasHumRat: never the duct's design air, under the duct's
// rules for its air: the temperature held to -50..475 F, a humidity ratio
// above what air at the measured temperature holds replaced by 0.99 of
// that, with a message), or into traversePoint, the velocity pressure
// read. Returns the verdict (CheckInputValue) and its text; -1 and "" for
// a reading that gets none (an emptied air reading, a velocity pressure).
struct ReadingVerdict {
    Int verdict = -1;
    std::string message;
};
ReadingVerdict StoreReading(Reading reading, Int id, const std::string& typed, Single* traversePoint = nullptr);

// The verdict on a measured air reading as stored (inch-pound), judged as
// the duct's own air would be with it: a humidity ratio for the measured
// temperature where there is one, a temperature without the design's
// humidity ratio.
Int FnMeasuredAirVerdict(Reading reading, Int id, Single stored, std::string& message);

}  // namespace tml
