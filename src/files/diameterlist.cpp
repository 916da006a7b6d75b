#include "files/diameterlist.h"

#include <array>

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

void ReadDiameterList() {
    ItemReader reader(AfterFirstLine(ReadWholeFile(g.DiameterListFileName)), 2);
    std::array<Single, kListSlots + 1> read;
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
    // The list changes only once the whole file has been read.
    for (int slot = 0; slot <= kListSlots; ++slot) g.AvailableDiameters[slot] = read[static_cast<std::size_t>(slot)];
    g.NumberOfAvailableDiameters = static_cast<Int>(k - 1);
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
