#include "files/exchange.h"

#include <cctype>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/defaults.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/fileoperation.h"
#include "files/itemcodec.h"
#include "files/projectfile.h"
#include "files/safewrite.h"
#include "model/errors.h"
#include "model/generation.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/units.h"
#include "model/ui.h"

namespace tml {

namespace {

constexpr const char* kMeasuredDataLocation = "ExportImportMeasuredData in modFiles";
constexpr const char* kTmMeasLocation = "ExportImportTmMeasurementFile in modFiles";

// Every file TmMeas writes for this program begins with this tag.
constexpr const char* kTmMeasTag = "TM_";

void Skip(ItemReader& in, int items) {
    for (int i = 0; i < items; ++i) in.Text();
}

// The version item of an exchange file: a file without one is not a file of
// TmMeas, and its duct records could not be read by any rule.
Single ReadVersion(ItemReader& in) {
    const Single version = in.Single();
    if (!(version > 0)) in.Damaged("the version number is missing");
    return version;
}

// The rows of the defaults screen that take the site values a file brings.
constexpr int kAltitudeRow = 13;
constexpr int kHumidityRatioRow = 6;
constexpr Int kLengthUnit = 4;

// A site value a file brings is judged as the defaults screen judges it
// typed: one outside the row's range refuses the file with the rule it
// breaks (an altitude of 1E+30 ft would leave no barometric pressure), and
// nothing is imported.
void JudgeSiteValue(int row, const std::string& what, Single stored, Int unitKind) {
    const Single shown = stored * FnUnitFactor(unitKind);
    std::string rule = FnDefaultRangeRefusal(row, shown);
    if (rule.empty()) return;
    rule[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rule[0])));
    const std::string unit = unitKind != 0 ? " " + FnUnitLabel(unitKind) : "";
    throw RuntimeError(kErrDamagedFile, "",
                       "The " + what + " of this file, " + CStr(shown) + unit + ", cannot be taken: " + rule + ".");
}

// The site and measured values an import brings take part in every
// computation of the project: a file whose values leave a project that
// cannot be computed (its recompute raises, or its results are no numbers)
// is refused with the reason. A project that could not be computed before
// the import (before) is no fault of the file: the import is taken, and the
// screens say why the project cannot be computed, as after any change. The
// import itself computes nothing: the model is left as the file made it, and
// the screens compute it as they do after any change.
void RefuseValuesThatCannotBeComputed(const Store& before) {
    const std::optional<RuntimeError> error = FnErrorOfComputingSystem();
    if (!error) return;
    const std::unique_ptr<Store> imported = SnapshotStore();
    RestoreStore(before);
    const bool failedBefore = FnErrorOfComputingSystem().has_value();
    RestoreStore(*imported);
    if (!failedBefore) throw RuntimeError(kErrDamagedFile, "", FnCannotComputeFileReason(*error));
}

// ---- ".TXH": measured-data export ----

void ExportMeasuredDataFile() {
    ItemFile file = ItemFile::ForWriting();
    ItemWriter& out = file.writer();
    for (int i : {0, 2, 5, 6}) out.Text(g.ProjectInfo[i]);
    out.EndLine();
    out.Single(g.Altitude);
    out.Integer(g.SIUnits);
    out.Single(0);
    out.Text("");
    out.EndLine();
    out.Single(g.Tdb[0]);
    out.Single(g.H2O[0]);
    out.Single(g.RelHum[0]);
    out.Integer(0);
    out.Text("");
    out.Text("");
    out.EndLine();
    // TmMeas measures ducts that carry air: only sized ducts with an airflow,
    // in the tree. A number out of the tree (disconnected, or given up for
    // another) keeps the values it had, but no air passes it.
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] != 0 && g.Dia[id] > 0 && g.Qdry[id] > 0) {
            Int recordId = id;
            WriteReadDuctRecord(file, recordId);
        }
    }
    WriteFileSafely(g.ExportMeasFileName, file.writer().contents());
}

// ---- ".txs": measured-data import ----

// The links TmMeas gives a duct, which may differ from the project's: the
// comparison screen shows both.
void KeepImportedLinks(Int id, Int upColl, Int upB2, Int upB1, Int down) {
    g.ImportedUPcoll[id] = upColl;
    g.ImportedUPb2[id] = upB2;
    g.ImportedUPb1[id] = upB1;
    g.ImportedDownId[id] = down;
}

// A duct whose measurements were taken from the file; the mark is the ID
// itself, as every reader of it takes a value of 1 or more for present.
void MarkImportedDuct(Int id) { g.ImportedIdPresent[id] = id; }

// The values measured on the installed system that a duct record carries:
// the static pressures and velocity, the temperature, humidity ratio and
// TmMeas's own extra of line 34, both traverses and the observed ratios.
void TakeMeasuredValuesOfRecord(const Store& read, Int id) {
    // Of two parts of the store: the list names the type they share.
    using Readings = Duct1002<Single> Store::*;
    const std::initializer_list<Readings> readings = {&Store::MeasSPh,    &Store::MeasSPend, &Store::Vmeas,
                                                      &Store::MeasImportExtra7, &Store::MeasHumRat,
                                                      &Store::MeasTdb,    &Store::ObsXh,     &Store::ObsXmid,
                                                      &Store::ObsXend,    &Store::ObsXrun};
    for (Readings values : readings) (g.*values)[id] = (read.*values)[id];
    for (Int traverse = 1; traverse <= 2; ++traverse) {
        for (Int point = 1; point <= 10; ++point) g.VPTraverse(id, traverse, point) = read.VPTraverse(id, traverse, point);
        g.VPcl(id, traverse) = read.VPcl(id, traverse);
    }
}

// Reads the file after its tag. The site values, project information and
// records are checked item by item as they are read; the caller puts the
// model back as it was when any of them is refused.
//
// The file's records are those of a project file, but what TmMeas sends
// back is a measurement: the records are read over a copy of the project,
// and only their measured values reach it. Their links go where the
// comparison screen looks for them; the project's links, sizes and every
// other input stay, whatever system the file was measured on.
void ImportMeasuredDataFile(ItemFile& file) {
    ItemReader& in = file.reader();
    g.MeasFileVersion = ReadVersion(in);
    Skip(in, 3);

    g.Altitude = in.Single();
    JudgeSiteValue(kAltitudeRow, "altitude", g.Altitude, kLengthUnit);
    g.SIUnits = in.Integer();
    g.Tdb[0] = in.Single();
    g.H2O[0] = in.Single();
    JudgeSiteValue(kHumidityRatioRow, "humidity ratio", g.H2O[0], 0);
    Skip(in, 3);
    Skip(in, 5);
    in.Text();
    for (int i : {0, 2, 5, 6}) g.ProjectInfo[i] = in.Text();
    Skip(in, 2);
    Skip(in, 4);

    // The file's measurements replace every earlier one: ducts without a
    // record in it end with no measured values and no import mark.
    ClearEveryMeasuredValue();
    // Before any project file has been read there is no version to read the
    // records by; TmMeas writes them in the layout of this program's files.
    if (!(g.FileVersionRead > 0)) g.FileVersionRead = kProjectFileVersion;
    const std::unique_ptr<Store> project = SnapshotStore();
    // One run reads up to the 1001st record or a record of ID 1001; a further
    // run starts afresh, as the records after those replace the measurements.
    std::vector<DuctRecordRead> records;
    while (!file.AtEnd()) {
        Int id = 0, count = 0;
        records.clear();
        WriteReadDuctRecords(file, id, count, &records);
    }
    const std::unique_ptr<Store> read = SnapshotStore();
    RestoreStore(*project);
    // A record's lines name their duct each; every measured value the file
    // holds is taken where it names it.
    for (Int id = 1; id <= kMaxDuctId; ++id) TakeMeasuredValuesOfRecord(*read, id);
    for (const auto& r : records) {
        KeepImportedLinks(r.id, read->UPcoll[r.id], read->UPb2[r.id], read->UPb1[r.id], read->DownId[r.id]);
        MarkImportedDuct(r.id);
    }
}

bool ImportMeasuredData() {
    bool foreign = false;
    bool read = RunFileOperation(kMeasuredDataLocation, [&] {
        const std::unique_ptr<Store> before = SnapshotStore();
        ItemFile file = ItemFile::ForReading(ReadWholeFile(g.ImportedMeasFilePath));
        // What TmMeas writes into the items this program drops is its own
        // business; the values taken must be numbers all the same.
        file.DroppedItemsUnchecked();
        // Case matters: TmMeas writes the tag in capitals.
        if (file.reader().Text().substr(0, 3) != kTmMeasTag) {
            foreign = true;
            return;
        }
        ImportMeasuredDataFile(file);
        RefuseValuesThatCannotBeComputed(*before);
    });
    if (foreign) {
        Beep();
        MsgBox(g.ImportedMeasFilePath + " is not a measurement file of TmMeas: its first item does not begin with " +
                   kTmMeasTag + ". Nothing was imported.",
               vbExclamation + vbOKOnly);
        return false;
    }
    return read;
}

// ---- ".tmx": measured-values screen export ----

void ExportTmMeasurementFile() {
    ItemWriter out;
    out.Text("fileversion");
    out.Single(kProjectFileVersion);
    out.EndLine();
    out.Text("altitude");
    out.Single(g.Altitude);
    out.Single(0);
    out.Text("");
    out.Text("");
    out.EndLine();
    out.Text("nothing");
    for (int i = 0; i < 4; ++i) out.Text("");
    out.EndLine();
    for (Int id = 0; id <= 1000; ++id) {  // up to the root at the discharge end
        if (!g.IdInUse[id]) continue;
        out.Text("Connections");
        out.Integer(id);
        out.Integer(g.UPcoll[id]);
        out.Integer(g.UPb2[id]);
        out.Integer(g.UPb1[id]);
        out.Integer(g.DownId[id]);
        out.Integer(g.AirCleanerNo[id]);
        out.Integer(0);
        out.EndLine();
        out.Text("Duct stuff");
        out.Integer(id);
        out.Single(g.Dia[id]);
        out.Single(g.Width[id]);
        out.Integer(g.Shape[id]);
        out.Integer(g.IdInUse[id]);
        out.Integer(g.DuctType[id]);
        out.EndLine();
        out.Text("predicted values");
        out.Integer(id);
        out.Single(g.QactFinal[id]);
        out.Single(g.Xh[id]);
        out.Single(g.Xend[id]);
        out.Single(g.Xrun[id]);
        out.Single(0);
        out.EndLine();
    }
    WriteFileSafely(g.TmMeasExportFileName, out.contents());
}

// ---- ".tqx": measured-values screen import ----

// The ID item that opens each later group of a block: the measured values
// that follow belong to the block's duct, whose links were checked.
void BlockId(ItemReader& in, Int id) {
    const Int named = in.Integer();
    if (named != id)
        in.Damaged("the block of duct " + std::to_string(id) + " names duct " + std::to_string(named));
}

void ReadSingles(ItemReader& in, std::initializer_list<Single*> values) {
    for (Single* value : values) *value = in.Single();
}

// One block of 77 items: the duct's links as TmMeas knows them, then its
// dimensions and measured values, taken only when the links match.
void ReadTmMeasBlock(ItemReader& in) {
    in.Text();
    const Int id = in.Integer();
    if (id < 1 || id > kMaxDuctId)
        in.Damaged("a block names duct " + std::to_string(id) + " (duct IDs run from 1 to 1001)");
    Single links[4];
    for (Single& link : links) link = in.Single();
    Skip(in, 2);
    // The links as TmMeas knows them are kept, taken or not: the comparison
    // screen shows them beside the project's.
    KeepImportedLinks(id, CInt(links[0]), CInt(links[1]), CInt(links[2]), CInt(links[3]));
    const bool sameDuct = g.ImportedUPcoll[id] == g.UPcoll[id] && g.ImportedUPb2[id] == g.UPb2[id] &&
                          g.ImportedUPb1[id] == g.UPb1[id] && g.ImportedDownId[id] == g.DownId[id];
    if (!sameDuct) {
        // Measured on another duct: nothing of it is taken, and the duct is
        // not marked as one the file measured.
        Skip(in, 69);  // groups 2 to 13
        return;
    }
    MarkImportedDuct(id);

    in.Text();
    BlockId(in, id);
    ReadSingles(in, {&g.Dia[id], &g.Width[id]});
    g.Shape[id] = in.Integer();
    Skip(in, 2);

    in.Text();
    BlockId(in, id);
    ReadSingles(in, {&g.MeasImportExtra7[id], &g.MeasHumRat[id], &g.MeasTdb[id], &g.MeasImportExtra6[id]});
    Skip(in, 1);

    in.Text();
    BlockId(in, id);
    ReadSingles(in, {&g.MeasSPh[id], &g.MeasSPmid[id], &g.MeasSPend[id], &g.Vmeas[id], &g.MeasImportExtra5[id]});

    in.Text();
    for (int traverse = 1; traverse <= 2; ++traverse) {
        BlockId(in, id);
        for (int point = 1; point <= 5; ++point) g.VPTraverse(id, traverse, point) = in.Single();
        g.VPcl(id, traverse) = in.Single();
        BlockId(in, id);
        for (int point = 6; point <= 10; ++point) g.VPTraverse(id, traverse, point) = in.Single();
        Skip(in, 1);
    }

    in.Text();
    BlockId(in, id);
    ReadSingles(in, {&g.MeasImportExtra1[id], &g.MeasImportExtra2[id], &g.MeasImportExtra3[id],
                     &g.MeasImportExtra4[id]});
    Skip(in, 1);

    BlockId(in, id);
    ReadSingles(in, {&g.ObsXh[id], &g.ObsXmid[id], &g.ObsXend[id], &g.ObsXrun[id]});
    Skip(in, 1);

    Skip(in, 6);  // group 13, reserved
}

void ImportTmMeasurementFile() {
    const std::unique_ptr<Store> before = SnapshotStore();
    ItemReader in(ReadWholeFile(g.TmMeasImportFileName));
    if (in.AtEnd()) return;
    in.Text();
    const Single version = ReadVersion(in);
    in.Text();
    const Single altitude = in.Single();
    JudgeSiteValue(kAltitudeRow, "altitude", altitude, kLengthUnit);
    Skip(in, 3);
    Skip(in, 5);
    // The records of a later ".txs" import are read by this file's version,
    // and the comparison screen shows the connections a file of it carries.
    g.FileVersionRead = version;
    g.MeasFileVersion = version;
    g.Altitude = altitude;
    // The file's measurements replace the earlier ones: a duct it does not
    // measure, or whose links differ from the project's, keeps none.
    ClearEveryMeasuredValue();
    while (!in.AtEnd()) ReadTmMeasBlock(in);
    RefuseValuesThatCannotBeComputed(*before);
}

}  // namespace

namespace {

// An import replaces every reading: a derivation of correction factors, or
// measured mode, that the readings imported no longer allow ends with the
// import, as it does when the readings are deleted.
void EndMeasuredModesTheReadingsNoLongerAllow() {
    KeepMeasuredModeOnlyWithFactors();
    NoteProjectChange(ProjectChange::Reshaped);
}

}  // namespace

bool ExportImportMeasuredData(Flag exportFlag) {
    if (exportFlag != 0) return RunFileOperation(kMeasuredDataLocation, ExportMeasuredDataFile);
    const bool imported = ImportMeasuredData();
    if (imported) EndMeasuredModesTheReadingsNoLongerAllow();
    return imported;
}

bool ExportMeasuredData() { return ExportImportMeasuredData(kTrue); }

bool ExportImportTmMeasurementFile(Flag importFlag) {
    if (importFlag != 0) {
        const bool imported = RunFileOperation(kTmMeasLocation, ImportTmMeasurementFile);
        if (imported) EndMeasuredModesTheReadingsNoLongerAllow();
        return imported;
    }
    return RunFileOperation(kTmMeasLocation, ExportTmMeasurementFile);
}

}  // namespace tml
