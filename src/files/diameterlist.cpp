#include "files/diameterlist.h"

#include <array>
#include <string>
#include <vector>

#include "engine/sizing.h"
#include "files/paths.h"
#include "files/fileoperation.h"
#include "files/itemcodec.h"
#include "files/safewrite.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"

namespace tml {

namespace {

// The file holds at most 130 diameters, the slots the writer fills; the slots
// after the last diameter hold 999, so the list stays ascending for sizing.
constexpr int kListSlots = 130;
constexpr Single kNoDiameter = 999;
constexpr Single kSmallestDiameter = 0.1f;  // in.: below it a duct carries nothing the engine can compute
constexpr Single kLargestDiameter = 900;   // in.; the writer stops at the first slot of this or more
constexpr const char* kLocation = "OpenSaveDiameterList in modFiles";

// The text after the first line: the first line is a count that the reader
// does not rely on, whatever it holds.
std::string AfterFirstLine(const std::string& text) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) throw RuntimeError(kErrInputPastEnd, "", "The file ends after its first line.");
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    return text.substr(end + 1);
}

using ListSlots = std::array<Single, kListSlots + 1>;

// The slots the list file at path fills, and the count of its diameters.
ListSlots ReadDiameterListFile(const std::string& path, Int& count) {
    ItemReader reader(AfterFirstLine(ReadWholeFile(path)), 2);
    ListSlots read;
    read.fill(kNoDiameter);
    // Sizing looks for the first listed diameter at or above the ideal one,
    // so the list must be diameters, each larger than the one before: a
    // list of anything else would size every duct wrong, or at nothing.
    Int k = 1;
    while (!reader.AtEnd() && k <= kListSlots) {
        reader.TableNumber("the slot number");
        const Single diameter = reader.TableNumber("the diameter");
        if (!(diameter >= kSmallestDiameter && diameter < kLargestDiameter))
            reader.Damaged("the diameter " + FnFileNumberText(diameter) + " is not between " +
                           FnFileNumberText(kSmallestDiameter) + " and " + FnFileNumberText(kLargestDiameter) +
                           " in.");
        if (k > 1 && !(diameter > read[static_cast<std::size_t>(k - 1)]))
            reader.Damaged("the diameter " + FnFileNumberText(diameter) + " is not larger than the one before it");
        read[static_cast<std::size_t>(k)] = diameter;
        IncrementCount(k);
    }
    if (k == 1) reader.Damaged("no diameter follows the first line");
    count = static_cast<Int>(k - 1);
    return read;
}

void ReadDiameterList() {
    Int count = 0;
    const ListSlots read = ReadDiameterListFile(g.DiameterListFileName, count);
    // The list changes only once the whole file has been read.
    for (int slot = 0; slot <= kListSlots; ++slot) g.AvailableDiameters[slot] = read[static_cast<std::size_t>(slot)];
    g.NumberOfAvailableDiameters = count;
}

// The diameters of slots 1..130 in their order (an empty slot holds 0 or
// 999, and no diameter).
std::vector<Single> DiametersOf(const auto& slots) {
    std::vector<Single> diameters;
    for (int k = 1; k <= kListSlots; ++k) {
        const Single d = slots[static_cast<std::size_t>(k)];
        if (d > 0 && d < kLargestDiameter) diameters.push_back(d);
    }
    return diameters;
}

// The diameters the project's list gives when a project file saved at
// projectPath is opened: those of the list file it names, found as the open
// finds it, else the default list.
std::vector<Single> DiametersOnOpening(const std::string& projectPath) {
    if (!g.DiameterListFileName.empty()) {
        const std::string found = FnLocateProjectDataFile(g.DiameterListFileName, FnFolderOfPath(projectPath));
        if (!found.empty()) {
            try {
                Int count = 0;
                return DiametersOf(ReadDiameterListFile(found, count));
            } catch (const RuntimeError&) {
                // The open tells a list it cannot read, and sizes from the
                // default list.
            }
        }
    }
    const auto list = g.AvailableDiameters;
    const Int count = g.NumberOfAvailableDiameters;
    SetDefaultDiameterList();
    std::vector<Single> diameters = DiametersOf(g.AvailableDiameters.all());
    g.AvailableDiameters = list;
    g.NumberOfAvailableDiameters = count;
    return diameters;
}

void WriteDiameterList() {
    ItemWriter writer;
    writer.Integer(kListSlots);
    writer.EndLine();
    for (int k = 1; k <= kListSlots; ++k) {
        const Single diameter = g.AvailableDiameters[k];
        if (diameter <= 0 || diameter >= 900) break;
        writer.Integer(k);
        writer.Single(diameter);
        writer.EndLine();
    }
    WriteFileSafely(g.DiameterListFileName, writer.contents());
}

}  // namespace

std::string FnDiameterListNotKeptText(const std::string& projectPath) {
    if (DiametersOf(g.AvailableDiameters.all()) == DiametersOnOpening(projectPath)) return "";
    const std::string from = g.DiameterListFileName.empty() ? "the default list of diameters"
                                                            : "the list of diameters in " + g.DiameterListFileName;
    return "The project file keeps the name of its list of diameters, not the list: the diameters listed now are not "
           "kept, and when the file is opened the ducts are sized from " +
           from +
           ". To keep them, save the list on the Lists of Available Diameters screen (File (DiameterFile) > Save or "
           "Save as), then save the project.";
}

bool OpenSaveDiameterList(Flag openFlag) {
    if (openFlag != 0) {
        if (!FnFileExistsInAppPath(g.DiameterListFileName, kFalse)) {
            Beep();
            SetDefaultDiameterList();
            g.DiameterListFileName.clear();
            return false;
        }
        return RunFileOperation(kLocation, ReadDiameterList);
    }
    if (g.DiameterListFileName.size() < 2) {
        MsgBox(g.DiameterListFileName + " is not an acceptable filename. Name it again", vbOKOnly);
        return false;
    }
    return RunFileOperation(kLocation, WriteDiameterList);
}

}  // namespace tml
