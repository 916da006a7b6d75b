#pragma once
// The files exchanged with the measurement program TmMeas:
// - ".TXH" (written) and ".txs" (read): project information, site values and
//   the duct records of the project file;
// - ".tmx" (written) and ".tqx" (read) of the measured-values screen: the
//   topology, dimensions and predicted values of each duct out, measured
//   values in, accepted only for ducts whose links match the model's.
// An import that finds its file damaged or foreign changes nothing and says
// why; an export that cannot be written leaves any earlier file whole.
#include "model/checked.h"

namespace tml {

// exportFlag True writes the ".TXH" file named by ExportMeasFileName: for
// every duct with a diameter and an airflow, its duct record. False reads the
// ".txs" file named by ImportedMeasFilePath: its site values and project
// information are taken, and its measured values replace every earlier one;
// each duct it holds a record of is marked present with the links the record
// gives. Nothing else of a record reaches the project: its links, sizes and
// other inputs stay as they are. Returns true when the file was written or
// read.
bool ExportImportMeasuredData(Flag exportFlag);
bool ExportMeasuredData();

// importFlag True reads the ".tqx" file named by TmMeasImportFileName: its
// measurements replace every earlier one (ClearEveryMeasuredValue), each duct
// it holds is marked present with the links it gives, and the measured values
// are taken for each duct whose four links match the model's; its version
// becomes MeasFileVersion and FileVersionRead. False
// writes the ".tmx" file named by TmMeasExportFileName. Returns true when
// the file was written or read.
bool ExportImportTmMeasurementFile(Flag importFlag);

}  // namespace tml
