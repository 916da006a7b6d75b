#pragma once
// The project file (".seg"): one whole duct system. In order: the header
// line, the project information (3 lines), the general section (22 lines),
// the air-cleaner section (13 lines) and one 53-line record per in-use duct in
// increasing ID order. Each section is written and read by one routine (the
// ItemFile's saveFlag chooses the direction), so the two directions list the
// same items in the same order. Files written by older versions of the
// program are read by the version rules in projectfile.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/itemcodec.h"
#include "model/store.h"

namespace tml {

// The version this program writes, and the largest duct ID.
constexpr Single kProjectFileVersion = 8.23f;

// The version in the header: any file of this program since its first. It
// chooses the layout the rest of the file is read by.
inline constexpr NumberLimits kFileVersionLimits{1, 1000, "the file version"};

// saveFlag True writes the model to path (through a temporary file renamed
// over path when complete); False reads path into the model. ext is accepted
// for the callers' sake and not used. Ends with "File saved: " / "File opened:
// " and UpdateRecentFiles; the project then matches its file (noted as the
// text written, or after a read as the text a save would write).
//
// On any error the message box shows FnErrorMessageText, no "File saved" /
// "File opened" follows, the previous file on disk is untouched, and the model
// is put back as it was: as restoreOnFailure holds it when given (the open
// command passes the model from before it reset the defaults and the file
// name), else as it was when this routine was called. Returns true on success.
//
// completeRead, when given, runs after a read and before "File opened: ",
// inside the same error handling: a read it cannot complete (a project whose
// values break the computation) is refused whole like a damaged file.
bool OpenOrSaveFile(Flag saveFlag, const std::string& path, const std::string& ext,
                    const Store* restoreOnFailure = nullptr,
                    const std::function<void()>& completeRead = nullptr);

// The moment of saving a save writes, "month-day-year  hours:minutes:seconds"
// of the system's clock; a clock given here takes its place (two programs
// compared side by side save at one moment), an empty one gives the
// system's back.
void SetSavingClock(std::function<std::string()> clock);

// What a save says after "File saved: " of a project with dampers shut
// completely (the schematic's duct menu), which the file has no place for:
// the ducts whose dampers open again when the file is opened. Empty when no
// damper is shut.
std::string FnShutDampersNotKeptText();

// The text the project file would hold if the model were saved now, the
// moment of its last saving as the model holds it; the model is left as it
// is.
std::string ProjectFileText();

// The text a save would write now (the model made ready as a save makes it,
// the schematic laid out), with savedAt as the moment of saving (empty when
// not given): two saves of one project differ in nothing else. The model is
// left as it is.
std::string ProjectFileTextASaveWrites(const std::string& savedAt = "");

// The text of ProjectFileText, and the positions among its items (the first item is 0, in
// increasing order) of those the program derives from the others: the
// results of the recompute, and the state of the air beside the values
// that give it. Every other item is what the user gave or the file's own
// structure.
struct ProjectFileWritten {
    std::string text;
    std::vector<std::uint32_t> derived;
    // The positions of the file's own structure (labels, constants, the
    // items the reader drops, the moment of saving): no value of the project.
    std::vector<std::uint32_t> fixed;
};
ProjectFileWritten ProjectFileItems();

// The sections; each runs in the direction of file.saveFlag.
void WriteReadFileHeader(ItemFile& file, Single& version, Int& maxId);
void WriteReadProjectInfo(ItemFile& file);
// Reading, deviceCountLine when given receives the line of the count of
// air-cleaning devices ("No coll="), for the check of the device lines
// against it.
void WriteReadGeneralSection(ItemFile& file, int* deviceCountLine = nullptr);
// A device line after a line that names no device, which this program never
// writes: its line and what refuses it (line 0 for none).
struct DeviceLineOutOfPlace {
    int line = 0;
    std::string what;
};
// Reading, deviceLines when given receives the line of each device slot's
// line in the file (element k for slot k, element 0 unused); outOfPlace when
// given receives the first device line out of place, for the caller to
// refuse after the checks that name more of what is wrong with it (without
// it, the section refuses it at its end).
void WriteReadAirCleanerSection(ItemFile& file, std::vector<int>* deviceLines = nullptr,
                                DeviceLineOutOfPlace* outOfPlace = nullptr);

// Where a duct record read from a file stands in it, for the messages that
// refuse a file whose records disagree with each other.
struct DuctRecordRead {
    Int id = 0;
    int line = 0;       // the line that opens the record with its ID ("ID= ")
    int linksLine = 0;  // the line of its links ("CL=")
};

// Whether the records keep the design that deriving correction factors
// wrote over, in the lines every other reader drops: a project file of this
// version does; a measurement-exchange file does not.
enum class KeptDesignInFile { Dropped, Carried };

// Writing: the records of all in-use IDs; the model is left as it is.
// Reading: ClearMeasuredValues, then records until the end of the file, the
// 1001st record or a record of ID 1001. id and count are the running ID and
// the number of records read. The hood-slot step of each record needs the
// tree: with recordsRead null it runs at once for each record (for a model
// whose tree is already known); otherwise the records are listed there, in
// file order, and the caller runs ComputeSlotVelocityAndSP for them after
// RebuildIdGraph.
void WriteReadDuctRecords(ItemFile& file, Int& id, Int& count, std::vector<DuctRecordRead>* recordsRead = nullptr,
                          KeptDesignInFile keptDesign = KeptDesignInFile::Dropped);

// One duct record of 53 lines (33 in files of 7.9301 and older); id is the
// record's ID, which its line 2 sets when reading. Every later line repeats
// it: reading refuses a line that names another duct. where, when given,
// receives the lines of the record read.
void WriteReadDuctRecord(ItemFile& file, Int& id, DuctRecordRead* where = nullptr,
                         KeptDesignInFile keptDesign = KeptDesignInFile::Dropped);

}  // namespace tml
