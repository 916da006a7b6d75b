#include "files/filecommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/generator.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/diameterlist.h"
#include "files/fileoperation.h"
#include "files/paths.h"
#include "files/programstart.h"
#include "files/projectfile.h"
#include "files/recent.h"
#include "files/savedproject.h"
#include "model/errors.h"
#include "model/errortrap.h"
#include "model/generation.h"
#include "model/keptdesign.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/ui.h"

namespace tml {

namespace {

constexpr const char* kOpenFilter = "Tarmelo Files (*.seg)|*.seg";
constexpr const char* kOpenErrorTitle = "File opening error";

// The project's diameter list, found as step 3 of opening: read when it can
// be found, else three beeps and the default list. The project keeps naming
// its list: a list not found here (a drive not mounted, a folder moved) is
// not a list the project no longer wants, and a save must not forget it.
// A project that names no list sizes from the default list, never from the
// list of the project open before. Returns the name of a list not found, ""
// otherwise.
std::string OpenProjectDiameterList() {
    if (g.DiameterListFileName.empty()) {
        SetDefaultDiameterList();
        return "";
    }
    const std::string found = FnLocateProjectDataFile(g.DiameterListFileName, FnFolderOfPath(g.CurrentFileName));
    if (found.empty()) {
        for (int i = 0; i < 3; ++i) Beep();
        SetDefaultDiameterList();
        return g.DiameterListFileName;
    }
    g.DiameterListFileName = found;
    // A list that cannot be read has been reported; the project then sizes
    // from the default list rather than from the list of the project open
    // before. The name stays, so the file can be mended and opened again.
    if (!OpenSaveDiameterList(kTrue)) SetDefaultDiameterList();
    return "";
}

// Said once the project is open: the ducts are sized from another list than
// the project's, which the beeps alone do not tell.
void TellOfMissingDiameterList(const std::string& name) {
    MsgBox("The diameter list file of this project was not found:\n" + name +
               "\n\nThe ducts are sized from the standard list of available diameters. The project keeps the "
               "name of its list: with the file back in place (beside the project or where it was), open the "
               "project again to size from it.",
           vbOKOnly + vbExclamation, "Diameter list not found");
}

// The system computed with the values of the project just read or made. A
// run-time error leaves the model as far as the computation came, the values
// all kept; results that are no numbers (an overflow without an error) count
// as an overflow. Returns the error, if any.
std::optional<RuntimeError> ComputeKeepingValues() {
    try {
        ComputeSystemChecked();
    } catch (const RuntimeError& e) {
        return e;
    }
    NoteProjectComputes();
    return std::nullopt;
}

// The inputs outside their absolute limits, as the reason names them: the
// values to look at first. A few of them; the count of the rest.
std::string InputsOutsideLimitsText() {
    constexpr std::size_t kNamed = 5;
    const std::vector<std::string> outside = FnInputsOutsideAbsoluteLimits();
    if (outside.empty()) return "";
    std::string text = outside.size() == 1 ? "An input outside its absolute limits: "
                                           : "Inputs outside their absolute limits: ";
    for (std::size_t i = 0; i < outside.size() && i < kNamed; ++i) text += (i > 0 ? "; " : "") + outside[i];
    if (outside.size() > kNamed) text += "; and " + std::to_string(outside.size() - kNamed) + " more";
    return text + ".\n\n";
}

// Said once the project is open or new: the user has the project and its
// values, and learns what stops it computing, so as to mend it on the
// screens. The screens' refreshes, which raise the same error, then keep
// quiet about it. reason names the error, kept says which values the project
// holds.
void TellProjectCannotBeComputed(const RuntimeError& e, const std::string& reason, const std::string& kept) {
    // Told on the project as it stands now that the command has done its
    // part, from the box on: the screens that refresh and tick while it is
    // up (the print screen saving its report, the schematic's timer) keep
    // quiet about it, where a New told it twice in a row.
    NoteProjectComputes();
    NoteErrorTold(e);
    MsgBox(reason + "\n\n" + InputsOutsideLimitsText() + kept +
               "; its results are as far as the computation came. Mend the value the system cannot be computed "
               "with (a value far outside its limits) and the system computes again.",
           vbOKOnly + vbExclamation, "Project cannot be computed");
}

// A file saved in measured mode, or while correction factors are derived,
// keeps the design they replaced, which comes back when the modes end. A
// kept value the system cannot be computed with would show only then, the
// results no numbers, where the same value in the line it stands for is
// told at the open: the design is computed as the modes' end computes it,
// on a copy, and its error, if any, is the file's. outside receives the
// inputs of that design outside their absolute limits.
std::optional<RuntimeError> ErrorOfComputingKeptDesign(std::string& outside) {
    if (g.UseMeasuredValues == 0 && g.ComputeFcorrNow == 0) return std::nullopt;
    std::optional<RuntimeError> error;
    WithModelUnchanged([&] {
        g.ComputeFcorrNow = kFalse;
        g.UseMeasuredValues = kFalse;
        RestoreDesignOutOfMeasuredMode();
        error = FnErrorOfComputingSystem();
        if (error) outside = InputsOutsideLimitsText();
    });
    return error;
}

// Said once the project is open, as a value of its lines that the system
// cannot be computed with is: the project computes as it stands, the design
// it keeps for the end of the modes does not.
void TellKeptDesignCannotBeComputed(const RuntimeError& e, const std::string& outside) {
    MsgBox(FnCannotComputeReason(e, "the design this file keeps for when measured mode ends") + "\n\n" + outside +
               "The project is open with the values of its file, and computes while measured values model the "
               "system. The design that deriving correction factors replaced comes back when measured mode ends, "
               "and the system cannot be computed with it: mend the value the system cannot be computed with (a "
               "value far outside its limits) once the modes have ended.",
           vbOKOnly + vbExclamation, "Project cannot be computed");
}

// Said once the project is open: the results the file kept for ducts the
// derivation may leave out, which the system could not be computed with,
// were dropped (DropLeftOutRecordsThatCannotBeComputed).
void TellLeftOutRecordsDropped(const std::vector<Int>& ids, const RuntimeError& e) {
    std::string ducts;
    for (std::size_t i = 0; i < ids.size(); ++i)
        ducts += (i == 0 ? "" : i + 1 == ids.size() ? " and " : ", ") + std::to_string(ids[i]);
    const bool one = ids.size() == 1;
    const std::string which = (one ? "duct " : "ducts ") + ducts;
    MsgBox(FnCannotComputeReason(e, "the results this file keeps for " + which +
                                        " for when deriving correction factors leaves " + (one ? "it" : "them") +
                                        " out") +
               "\n\nThose results were dropped, and the project is open with the other values of its file. "
               "Where the derivation leaves " + which + " out (no end static pressure read), it computes " +
               (one ? "it" : "them") + " from the results " + (one ? "it has" : "they have") + " then.",
           vbOKOnly + vbExclamation, "Kept results dropped");
}

// Said once the project is open: a recompute that ended without settling
// (its passes still moving, or going round states they gave before) has no
// answer to show, and the airflows and pressures the screens show are those
// of its last pass.
void TellProjectDoesNotSettle() {
    MsgBox("The recompute of this project does not settle: its airflows and static pressures still change "
           "from one pass to the next, and the results shown are those of its last pass, not an answer of the "
           "system. Check the sizes and airflows of the ducts.",
           vbOKOnly + vbExclamation, "Project does not settle");
}

// The computation of the project the error trap asks about an error it
// caught.
class SystemComputation final : public ProjectComputation {
public:
    std::optional<RuntimeError> ErrorOfComputing() override { return FnErrorOfComputingSystem(); }
    void TellCannotBeComputed(const RuntimeError& e) override {
        TellProjectCannotBeComputed(e, FnCannotComputeReason(e, "its values"),
                                    "The project holds its values as they now stand");
    }
};

}  // namespace

ProjectComputation& TheProjectComputation() {
    static SystemComputation computation;
    return computation;
}

bool ProjectComputesForCommand(const std::string& location, const std::string& notDone) {
    const std::optional<RuntimeError> error = TheProjectComputation().ErrorOfComputing();
    if (!error) return true;
    g.ErrorLocation = location;
    TellOncePerCommand(*error, [&] {
        TellProjectCannotBeComputed(*error, FnCannotComputeReason(*error, "its values"),
                                    notDone + " The project holds its values as they now stand");
    });
    return false;
}

std::string ChooseTarmeloFileToOpen() {
    FileDialogRequest request;
    request.filter = kOpenFilter;
    if (g.CurrentFileName != kUnsavedFileName) request.initialDir = FnFolderOfPath(g.CurrentFileName);
    const std::string chosen = UI().ChooseOpenFile(request);

    // Either way the project open stays, with its name: a refused choice must
    // not point the next File > Save at some other file.
    if (chosen.empty()) {
        MsgBox("No file selected", vbCritical + vbOKOnly, kOpenErrorTitle);
        return "";
    }
    if (!FnHasProjectExtension(chosen)) {
        MsgBox("Must be .SEG ending for file", vbCritical + vbOKOnly, kOpenErrorTitle);
        return "";
    }
    return chosen;
}

void UseCommonDialogToOpenTarmeloFile() {
    // The project open now stays current, with its name, until a file is
    // actually opened: a cancelled or refused choice must not point the next
    // File > Save at some other file.
    const std::string chosen = ChooseTarmeloFileToOpen();
    if (chosen.empty()) return;

    bool opened = false;
    RunFileOperation("UseCommonDialogToOpenTarmeloFile in modFiles", [&] { opened = OpenProjectFile(chosen); });
    if (opened) {
        g.SchematicPanX = 0;
        g.SchematicPanY = 0;
    }
}

bool OpenTarmeloFileAfterSelectingIt(const std::string& path) { return OpenProjectFile(path); }

bool OpenCurrentFile(const Store* restoreOnFailure) {
    if (restoreOnFailure == nullptr) restoreOnFailure = &KeepCopyOfModel();
    // The project starts from the store of a program just started: nothing
    // of the project open before, of earlier work or of a list's unused tail
    // shows through, whichever member of the store it is. The program keeps
    // its own (settings, recent files, the run's navigation) and the name of
    // the file to open.
    const std::string path = g.CurrentFileName;
    StartFromProgramStartStore();
    g.CurrentFileName = path;
    // The active duct is the duct into the fan, which every project has,
    // from the start: a screen refreshed while a box of the open is up
    // works on a duct of this project, never on the start-up system's fan.
    g.CurrentId = kFanInletId;
    // System values that an older file lacks take their program defaults;
    // per-duct values are the file's business.
    SetProgramDefaults();
    // The project is numbered and computed before it is called opened: a
    // recompute that left the previous system's sequence in place would
    // show wrong numbers on every screen. A tree that cannot be numbered is
    // a damaged file; values the system cannot be computed with are the
    // user's, to be mended on the screens.
    std::string missingList;
    std::optional<RuntimeError> uncomputable, keptDesignUncomputable, recordsUncomputable;
    std::string keptDesignOutside;
    std::vector<Int> recordsDropped;
    const bool opened = OpenOrSaveFile(kFalse, g.CurrentFileName, ".SEG", restoreOnFailure, [&] {
        missingList = OpenProjectDiameterList();
        ComputeWithValuesRead([] {
            RebuildIdGraph();
            SequenceAllIds();
            // Every duct typed now, from the tree of this file: the types
            // the screens and the recompute work out one duct at a time
            // otherwise depend on which screens refreshed since (a kept-
            // loaded duct table types every duct, a project that cannot be
            // computed types none), and on the active duct of the project
            // before.
            SetDuctTypesOfTree();
        });
        // The project the open leaves, and the one it notes as its file's:
        // every duct's inputs completed from its place in the tree of the
        // file by the preparation every command runs (the junction angles of
        // the links the file holds among them), so that the project opens
        // with the results any value typed and typed back gives it. A duct
        // whose inputs cannot be completed does not keep the others from
        // theirs; the first such error is the project's.
        // The preparation forms the airflow of a duct fed by others afresh
        // from what its upstream ducts carry; where the passes did not
        // settle, the two need not agree, and the file's is the result.
        const Duct1002<Single> airflowsAsRead = g.Qdry;
        const std::optional<RuntimeError> unprepared = PrepareProjectInputs();
        recordsDropped =
            DropLeftOutRecordsThatCannotBeComputed(LeftOutRecords::WithReadingsEmptied, recordsUncomputable);
        // The design kept for the end of the modes is computed first: the
        // project's own recompute is then the last one, which the next
        // recompute of the unchanged project finds done.
        keptDesignUncomputable = ErrorOfComputingKeptDesign(keptDesignOutside);
        // A project that does not settle opens with the results it was
        // saved with: where its passes ended would be saved to a file that
        // opens elsewhere again, and a save of it would never reopen as
        // itself.
        std::unique_ptr<Store> read = SnapshotStore();
        uncomputable = ComputeKeepingValues();
        if (uncomputable && !g.LeftOutOfDerivation.empty()) {
            // Results kept for a duct left out now, which the project cannot
            // be computed with, go as those of a duct with a reading do: a
            // reading typed for the duct could never be emptied again.
            const std::unique_ptr<Store> failed = SnapshotStore();
            RestoreStore(*read);
            const std::vector<Int> leftOut =
                DropLeftOutRecordsThatCannotBeComputed(LeftOutRecords::PutBackNow, recordsUncomputable);
            if (leftOut.empty()) {
                RestoreStore(*failed);
            } else {
                if (!recordsUncomputable) recordsUncomputable = uncomputable;
                recordsDropped.insert(recordsDropped.end(), leftOut.begin(), leftOut.end());
                std::sort(recordsDropped.begin(), recordsDropped.end());
                read = SnapshotStore();
                uncomputable = ComputeKeepingValues();
            }
        }
        if (!uncomputable && unprepared) uncomputable = unprepared;
        if (!uncomputable && FnRecomputeDidNotSettle()) {
            for (Int id = 1; id <= kMaxDuctId; ++id)
                if (g.IdInUse[id] != 0 && FnHasUpstream(id)) read->Qdry[id] = airflowsAsRead[id];
            KeepResultsAsRead(*read);
        }
        // Said after "File opened: ", it counts as told from now on: the
        // screens that refresh while that box is up keep quiet about it.
        if (uncomputable) NoteErrorTold(*uncomputable);
    });
    if (opened) {
        // The active duct of the project before names, in this one, another
        // duct or none (a status line told of a duct 10 the project lacks,
        // and what a screen fills for its active duct depended on the
        // project before): the duct into the fan, which every project has,
        // as in a program just started.
        g.CurrentId = kFanInletId;
        NoteProjectChange(ProjectChange::Replaced);
    }
    if (opened && !missingList.empty()) TellOfMissingDiameterList(missingList);
    if (opened && uncomputable)
        TellProjectCannotBeComputed(*uncomputable, FnCannotComputeFileReason(*uncomputable),
                                    "The project is open with the values of its file");
    else if (opened && FnRecomputeDidNotSettle())
        TellProjectDoesNotSettle();
    if (opened && !uncomputable && keptDesignUncomputable)
        TellKeptDesignCannotBeComputed(*keptDesignUncomputable, keptDesignOutside);
    if (opened && !recordsDropped.empty()) TellLeftOutRecordsDropped(recordsDropped, *recordsUncomputable);
    return opened;
}

bool OpenProjectFile(const std::string& path) {
    const Store& before = KeepCopyOfModel();
    g.CurrentFileName = path;
    return OpenCurrentFile(&before);
}

bool AskToRestoreProgramDefaults() {
    return MsgBox(
               "Do you wish to delete the current defaults you may have inputed and restore program defaults for "
               "inputs. Is that okay?",
               vbYesNo + vbQuestion) == vbYes;
}

namespace {

// The last steps of every new project, made and numbered: computes it, and
// notes it replaced and unchanged. A project the system cannot be computed
// with (a value kept from the one before) stays as far as its computation
// came, and a message says why, as the open of such a file does; unprepared
// is the error that making its inputs raised, if any.
void ComputeNewProject(const std::optional<RuntimeError>& unprepared = std::nullopt) {
    // Values kept from the project before may be ones the system cannot be
    // computed with: New goes on as Open does with such a file.
    std::optional<RuntimeError> uncomputable = ComputeKeepingValues();
    if (unprepared) uncomputable = unprepared;
    NoteProjectChange(ProjectChange::Replaced);
    // The new project holds nothing the user changed yet: leaving it asks
    // nothing until the user changes it.
    NoteProjectMatchesItsFile();
    if (uncomputable)
        TellProjectCannotBeComputed(*uncomputable, FnCannotComputeReason(*uncomputable, "its values"),
                                    "The new project holds the values kept from the one before");
}

}  // namespace

void NewFile() {
    if (AskToRestoreProgramDefaults()) SetProgramDefaults();
    g.CurrentFileName = kUnsavedFileName;
    SetDefaultDiameterList();
    g.DiameterListFileName.clear();
    RebuildIdGraph();
    ClearMeasuredValues();
    // The readings a derivation of correction factors reads are gone, and so
    // is the derivation: the new project is computed from its inputs (a
    // derivation left on without readings froze every airflow).
    KeepMeasuredModeOnlyWithFactors();
    SequenceAllIds();
    // The system stays, its inputs completed by the preparation the open of
    // its save runs, with the defaults now in force: the program defaults
    // put back the design the modes had replaced without it, and a hood
    // connected while factors were derived, whose design had no airflow,
    // was saved without one and opened with the default airflow.
    ComputeNewProject(PrepareProjectInputs());
}

void NewStraightLineProject(Int& nBranches, Int withFlex, Int keepDefaults) {
    std::optional<RuntimeError> unprepared;
    try {
        PrepareStraightLineSystem(nBranches, withFlex, keepDefaults);
    } catch (const RuntimeError& e) {
        unprepared = e;
    }
    g.CurrentFileName = kUnsavedFileName;
    RebuildIdGraph();
    ComputeNewProject(unprepared);
}


void CleanRecentFiles() {
    auto& recent = g.RecentFiles;
    for (int i = 0; i <= 2; ++i)
        if (!FnFileExists(recent[i])) recent[i].clear();
    for (int pass = 0; pass < 2; ++pass) {
        if (recent[2] == recent[1]) recent[2].clear();
        if (recent[1] == recent[0]) recent[1].clear();
        if (recent[0].empty()) {
            recent[0] = recent[1];
            recent[1].clear();
        }
        if (recent[1].empty()) {
            recent[1] = recent[2];
            recent[2].clear();
        }
    }
}

std::string FnRecentFileOffered(int i) {
    int k = 0;
    for (int entry = 0; entry <= 2; ++entry) {
        const std::string& file = g.RecentFiles[entry];
        if (file.empty() || file == g.CurrentFileName) continue;
        if (k++ == i) return file;
    }
    return "";
}

}  // namespace tml
