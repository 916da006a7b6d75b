#pragma once
// The fan's vendor table as a ".csv" text that a spreadsheet opens as 26
// columns: ten lines of description (the fan's texts and dimensions), a line
// of column headings, a line of the twelve static pressures, then 20 rows of
// airflow, outlet velocity and twelve pairs of speed and brake power. All
// values inch-pound (cfm, fpm, in. w.g., RPM, HP, in., sq ft).
#include <string>

#include "model/checked.h"

namespace tml {

// mode 0 writes the fan record to the file named by FanTableFileName,
// replacing it; any other mode reads it. Reading leaves rows and
// static-pressure columns the file does not supply as they were; a file that
// cannot be read through is reported and leaves the whole fan record as it
// was. Returns true when the file was written or read.
bool WriteReadFanDescriptionFile(Int mode);

// File > Import fan table: reads the table file at path into the fan record;
// after a read the file becomes FanTableFileName and the wheel diameter to
// use the table's. A file that cannot be read is reported and changes
// nothing, the file name included. Returns true when the table was read.
bool ImportFanTableFile(const std::string& path);
// File > Export fan table: writes the fan record to path, which becomes
// FanTableFileName. Returns true when written (a failure is reported).
bool ExportFanTableFile(const std::string& path);

// The fan statistics text for analysis in other programs: a header line and
// one line per table point (every airflow row with every column that has a
// static pressure, in row order), each line one quoted string of ten
// TAB-separated fields: maker, model, wheel diameter, outlet area, inlet
// diameter, airflow, static pressure, outlet velocity, speed, power.
// Inch-pound numbers in their shortest form; lines end in CR LF.
std::string FanStatisticsText();
// The name proposed for the statistics text: the table file's name with
// ".txt" for its extension ("abc.csv" gives "abc.txt", "fan.2024" gives
// "fan.2024.txt"); "fan stat file.txt" while no table file was chosen.
std::string FnFanStatisticsFileName(const std::string& tableFileName);
// Writes the statistics text to path, replacing the file; a failure is
// reported. Returns true when written.
bool ExportFanTableText(const std::string& path);

}  // namespace tml
