#pragma once
// The fan's vendor table as a ".csv" text that a spreadsheet opens as 26
// columns: ten lines of description (the fan's texts and dimensions), a line
// of column headings, a line of the twelve static pressures, then 20 rows of
// airflow, outlet velocity and twelve pairs of speed and brake power. All
// values inch-pound (cfm, fpm, in. w.g., RPM, HP, in., sq ft).
#include "model/checked.h"

namespace tml {

// mode 0 writes the fan record to the file named by FanTableFileName,
// replacing it; any other mode reads it. Reading leaves rows and
// static-pressure columns the file does not supply as they were; a file that
// cannot be read through is reported and leaves the whole fan record as it
// was. Returns true when the file was written or read.
bool WriteReadFanDescriptionFile(Int mode);

}  // namespace tml
