/*
 * Decides which commands apply to one duct of the store g, words their captions, and carries out
 * the size, connect and insert commands. ChooseDuctSize looks up the neighbouring diameters again
 * with GetDiameterSteps, as the captions did, so it takes the step shown as long as the diameter
 * has not changed in between. Typed numbers are judged by FnNewIdRefusal and FnConnectBoxText,
 * which change no duct; the links themselves are made by AddUpstreamId and InsertId.
 */
#include "engine/ductstuff.h"

#include <cmath>

#include "engine/layoutedits.h"
#include "engine/sizing.h"
#include "model/fragment.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

std::string IdText(Int id) { return std::to_string(id); }

std::string DiameterText(Single d, bool withUnit) { return FnFormatValue(d, 5, 2, withUnit); }

bool IsFanChain(Int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId; }

}  // namespace

DuctStuffEdits PrepareDuctStuffEdits(Int id) {
    DuctStuffEdits e;
    const Int down = g.DownId[id];
    const bool device = g.DuctType[id] == kTypeCollector;
    const bool afterFan = FnIsDownstreamOfFan(id) != 0;

    e.changeId = id != kFanInletId && id != kFanOutletId;
    e.changeIdCaption = "Change ID no. " + IdText(id) + " to another unused number";
    e.connect = !afterFan && !device;
    e.connectCaption = "Connect new duct upstream of " + IdText(id);
    e.dampers = id != kFanInletId && !afterFan;
    e.damperShut = g.DamperShut[id] != 0;
    // An empty refusal text is the permission; the text itself is dropped here.
    e.disconnect = FnDisconnectRefusal(id).empty();

    e.ductSize = !device;
    e.ductSizeCaption = "For dia. of " + DiameterText(g.Dia[id], false);
    e.freezeCaption = "Freeze or fix at " + DiameterText(g.Dia[id], true);
    e.fixed = g.FixedSize[id] != 0;
    // A step left at 0 means the list has nothing on that side: the item is switched off and its
    // caption says so.
    Single smaller = 0, larger = 0;
    GetDiameterSteps(g.Dia[id], smaller, larger);
    e.canDecrease = smaller > 0;
    e.decreaseCaption = e.canDecrease ? "Decrease to " + DiameterText(smaller, true) : "No smaller diameter on the list";
    e.canIncrease = larger > 0;
    e.increaseCaption = e.canIncrease ? "Increase to " + DiameterText(larger, true) : "No larger diameter on the list";

    e.insertAirCleaner = g.UPcoll[id] != 0 && g.UPb1[id] <= 0 && g.UPb2[id] <= 0;
    // The last assignment that applies wins: the upstream neighbour first, then the downstream one
    // after the fan, and the stack for any duct that ends at the root. Duct 12 fed by 10 gives
    // "between 12 and 10".
    std::string other = g.UPcoll[id] != 0 ? IdText(g.UPcoll[id]) : " the hood";
    if (afterFan) other = IdText(down);
    if (down == g.RootId) other = " the stack";
    e.insertCaption = "Insert an ID between " + IdText(id) + " and " + other;
    return e;
}

DuctStuffConversions PrepareDuctStuffConversions(Int id) {
    DuctStuffConversions c;
    const bool device = g.DuctType[id] == kTypeCollector;
    // The three fan IDs get neither conversion; for another ID exactly one of the two flags is
    // true.
    c.toAirCleaner = !IsFanChain(id) && !device;
    c.toAirCleanerCaption = "Convert duct " + IdText(id) + " to an air-cleaner";
    c.toDuct = !IsFanChain(id) && device;
    c.toDuctCaption = "Convert air-cleaner " + IdText(id) + " to a duct";
    if (device)
        c.goToCaption = "Go to air-cleaner screen to input data";
    else if (id == kFanId)
        c.goToCaption = "Go to the Fan screen to input fan data";
    else
        c.goToCaption = "Go to QuickInputs screen to input duct data";
    return c;
}

void ChooseDuctSize(Int id, int index) {
    Single smaller = 0, larger = 0;
    GetDiameterSteps(g.Dia[id], smaller, larger);
    // An index other than 0, 1 or 2 ends with step 0 and changes nothing.
    const Single step = index == 1 ? smaller : index == 2 ? larger : 0;
    if (index == 0) {
        // Toggled in a copy, so that the stored flag changes only through GiveFixedSize.
        Flag fixed = g.FixedSize[id];
        ToggleBoolean(fixed);
        GiveFixedSize(id, fixed);
    } else if (step > 0) {
        // With 12 on the list between 10 and 14, index 2 stores 14 and freezes it.
        g.Dia[id] = step;
        GiveFixedSize(id, kTrue);
    }
}

void FixAllDuctSizes() {
    // Starts at 1 because row 0 holds defaults, not a duct.
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) GiveFixedSize(id, kTrue);
}

// The order of the tests matters: whole number, then range, then conversion. "12.5" is refused
// with id still 0, "40000" before CInt could overflow, while "-5" is refused with id already set
// to -5.
std::string FnNewIdRefusal(const std::string& typed, Int& id) {
    id = 0;
    const std::string again = " not allowed. Choose another.";
    // Text that is no number names ID 0; a number too large for any value
    // reads as one beyond every ID.
    const bool number = FnIsNumberText(typed);
    // The substitutes of plus or minus 1e9 are whole, so they pass the next test and meet the
    // range refusals.
    const double v = number ? FnReadTypedNumber(typed).value_or(typed.find('-') != std::string::npos ? -1e9 : 1e9) : 0;
    if (v != std::nearbyint(v)) return "ID = " + FnNoSpaces(typed) + " not allowed: an ID is a whole number. Choose another.";
    if (!(v < 32767.5)) return "ID > 999" + again;
    if (!(v > -32768.5)) return "ID = " + std::to_string(static_cast<long long>(v)) + again;
    id = CInt(v);
    // The range is tested first so that IdInUse is not read outside the ducts.
    if (id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != 0) return "ID " + IdText(id) + " already in use. Choose another.";
    if (id == 0) return "ID = 0" + again;
    if (id > 999) return "ID > 999" + again;
    if (id < 0) return "ID = " + IdText(id) + again;
    return "";
}

bool FnConnectBoxText(const std::string& text, std::string& shown) {
    const Int n = FnTypedId(text);
    if (n >= 1 && n <= 999) {
        shown = std::to_string(n);
        return true;
    }
    shown = "0";
    // 0 is what the box shows for a free place: typed again, it leaves the
    // place free and is no mistake.
    return FnReadTypedNumber(text).value_or(-1) == 0;
}

// The links in the table are copied before the loop, but IdInUse is read anew for each place and
// so sees what the earlier places changed. A refused place does not stop the later ones.
std::vector<std::string> ConnectUpstreamIds(Int id, Int collinear, Int branch1, Int branch2) {
    std::vector<std::string> refusals;
    const struct {
        int slot;
        Int n;
        Int link;
    } places[] = {{kSlotCollinear, collinear, g.UPcoll[id]},
                  {kSlotUpBranch1, branch1, g.UPb1[id]},
                  {kSlotUpBranch2, branch2, g.UPb2[id]}};
    for (const auto& p : places) {
        // Brought into range before it indexes IdInUse: 1001 or -3 becomes 0 and is skipped
        // without a message.
        const Int n = p.n > 1000 || p.n < 0 ? Int{0} : p.n;
        if (p.link != 0 || n < 1) continue;
        if (g.IdInUse[n] != 0) {
            refusals.push_back(IdText(n) + " already assigned to another duct");
            continue;
        }
        const TopologyEdit edit = AddUpstreamId(id, p.slot, n);
        if (!edit.done && !edit.message.empty()) refusals.push_back(edit.message);
    }
    return refusals;
}

TopologyEdit InsertNewId(Int id, Int n, bool airCleaner) {
    const TopologyEdit edit = InsertId(id, n, airCleaner);
    // A refused insertion leaves the active duct as it was.
    if (!edit.done) return edit;
    g.CurrentId = n;
    return edit;
}

}  // namespace tml
