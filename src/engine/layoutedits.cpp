#include "engine/layoutedits.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/aircleaners.h"
#include "engine/clones.h"
#include "engine/prepare.h"
#include "model/errors.h"
#include "model/fragment.h"
#include "model/sequence.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr Int kLargestBoxId = 1001;

bool IsFanChain(Int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId; }

std::string IdText(Int id) { return "ID" + Str(int{id}); }

// Numbers no edit gives to a duct; refused without a word.
bool IsUnusableNumber(Int active, Int n) { return n == 0 || IsFanChain(n) || n == g.RootId || n == active; }

TopologyEdit Refused(std::string message = {}) { return {false, std::move(message)}; }

TopologyEdit TooHigh(Int n) {
    return Refused(IdText(n) + " cannot be used: duct IDs run from 1 to " + std::to_string(kHighestNewId) + ".");
}

// The link of down that names id, or nullptr.
Int* LinkNaming(Int down, Int id) {
    if (g.UPcoll[down] == id) return &g.UPcoll[down];
    if (g.UPb1[down] == id) return &g.UPb1[down];
    if (g.UPb2[down] == id) return &g.UPb2[down];
    return nullptr;
}

// Rebuilds the graph after an edit. An ID the edit took out of use forgets
// its links and device slot, so that linking it again somewhere else starts
// clean; its inputs stay.
void SettleTree() {
    std::array<bool, kMaxDuctId + 1> wasInUse{};
    for (Int id = 1; id <= kMaxDuctId; ++id) wasInUse[id] = g.IdInUse[id] != 0;
    ClearLinksOfIdZero();
    RebuildIdGraph();
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!wasInUse[id] || g.IdInUse[id] != 0) continue;
        g.DownId[id] = g.UPb1[id] = g.UPcoll[id] = g.UPb2[id] = 0;
        FreeAirCleanerSlot(id);
    }
    MakeListOfAirCleaners();
}

// The ducts numbered and laid out as the edited tree gives them.
void SequenceEditedTree() {
    RebuildIdGraph();
    SequenceAllIds();
}

// The edit leaves the project as the open of its save completes it: every
// duct takes the inputs its place in the edited tree gives it, by the one
// preparation the open runs (a duct just linked in what it lacks from the
// defaults row, before the next computation gives it an airflow and its
// preparation would take it for a duct with inputs; a straight run that
// lost its branches enters at 0, a duct that took them over at their mean
// angle; a hood's slots as the open makes them, of a hood the recompute
// leaves out while factors are derived too), a clone whose type changed
// is let go, and the ducts are numbered and laid out again. A number used
// before keeps its values. Where a duct's inputs cannot be completed (a
// project that cannot be computed), the others still take theirs and the
// tree is still laid out; the first error is the edit's.
void CompleteEdit() {
    const std::optional<RuntimeError> failed = PrepareProjectInputs();
    CleanUpListOfClones();
    SequenceEditedTree();
    if (failed) throw *failed;
}

// Takes id out of use with its links and device slot.
void Forget(Int id) {
    g.IdInUse[id] = kFalse;
    g.DownId[id] = g.UPb1[id] = g.UPcoll[id] = g.UPb2[id] = 0;
    FreeAirCleanerSlot(id);
}

// Where id's branches go when id is taken out: the same branch places of its
// downstream duct when free, else the other free one. False when the
// downstream duct has no room for them.
bool BranchPlacesFor(Int id, Int*& forB1, Int*& forB2) {
    const Int down = g.DownId[id];
    std::array<Int*, 2> free{};
    int n = 0;
    for (Int* place : {&g.UPb1[down], &g.UPb2[down]})
        if (*place == 0) free[n++] = place;
    forB1 = forB2 = nullptr;
    const bool b1 = g.UPb1[id] > 0, b2 = g.UPb2[id] > 0;
    if (b1 + b2 > n) return false;
    if (b1 && b2) {
        forB1 = &g.UPb1[down];
        forB2 = &g.UPb2[down];
    } else if (b1) {
        forB1 = g.UPb1[down] == 0 ? &g.UPb1[down] : free[0];
    } else if (b2) {
        forB2 = g.UPb2[down] == 0 ? &g.UPb2[down] : free[0];
    }
    return true;
}

// Hands everything upstream of id on to its downstream duct: the collinear
// upstream duct takes the place id held there, the branches take free branch
// places. Nothing of the tree upstream is lost; id keeps its own links until
// the caller forgets it.
void HandUpstreamOn(Int id) {
    const Int down = g.DownId[id];
    Int* forB1 = nullptr;
    Int* forB2 = nullptr;
    BranchPlacesFor(id, forB1, forB2);
    if (Int* place = LinkNaming(down, id)) *place = g.UPcoll[id];
    if (g.UPcoll[id] > 0) g.DownId[g.UPcoll[id]] = down;
    if (forB1) {
        *forB1 = g.UPb1[id];
        g.DownId[g.UPb1[id]] = down;
    }
    if (forB2) {
        *forB2 = g.UPb2[id];
        g.DownId[g.UPb2[id]] = down;
    }
}

// The old number's references outside the links: the clone masters and master
// lists, the plenum's start, end and members.
void RenameIdReferences(Int old, Int n) {
    for (Int i = 1; i <= kMaxDuctId; ++i)
        if (g.CloneMaster[i] == old) g.CloneMaster[i] = n;
    for (int k = 1; k <= 5; ++k) {
        if (g.BranchMasters[k] == old) g.BranchMasters[k] = n;
        if (g.SubmainMasters[k] == old) g.SubmainMasters[k] = n;
    }
    for (int j = 0; j <= 250; ++j)
        if (g.PlenumTable(1, j) == old) g.PlenumTable(1, j) = n;
    if (g.PlenumStartId == old) g.PlenumStartId = n;
    if (g.PlenumEndId == old) g.PlenumEndId = n;
    // What a duct left out of a derivation keeps is the duct's, whatever its
    // number: lost at a renumbering, it was recorded again from the results
    // of the moment, and renumbered back the project was another.
    std::erase_if(g.LeftOutOfDerivation, [n](const LeftOutDuct& d) { return d.id == n; });
    for (LeftOutDuct& d : g.LeftOutOfDerivation)
        if (d.id == old) d.id = n;
}

// What belongs to the hood rather than to the duct behind it: the airflow it
// draws and the basis it was given on, its entry losses, filter and slot, its
// estimate, and the state of the air it takes in. A piece of duct put
// between a hood and its branch leaves all of it with the hood, at the new
// end; the old end is a plain duct from then on.
void MoveHoodInputs(Int from, Int to) {
    const auto move = [from, to](auto&... values) { ((values[to] = values[from], values[from] = {}), ...); };
    move(g.Qinput, g.Qinputbasis, g.TakeoffVelocity, g.TakeoffDiameter, g.Fhood, g.HasHoodFilter, g.SPfixed,
         g.ExpectedSPH, g.Nslot, g.Lslot, g.Hslot, g.Vslot, g.Fslot, g.SlotComputedVariable, g.SlotArea, g.HoodType,
         g.HoodFaceWidth, g.HoodFaceHeight, g.HoodDepth, g.SourceWidth, g.SourceDepth, g.SourceHeight,
         g.SourceHeightAboveSurface, g.CaptureDistanceX, g.CaptureDistanceY, g.FlangeWidth, g.ProximityLevel,
         g.HazardLevel, g.DisturbanceLevel, g.CrossDraftLevel, g.RecommendedVelocity, g.RecommendedQ, g.Tdb, g.H2O,
         g.RelHum, g.PsychInputPair, g.Twb, g.Tdew, g.Enthalpy);
    // The design the modes keep of the hood moves with it: the hood is the
    // new duct's now, and the duct it leaves has no hood's design to keep.
    g.KeptDuctDesign[to] = g.KeptDuctDesign[from];
    g.KeptDuctDesign[from] = {};
}

}  // namespace

std::string FnCleanIdBoxText(const std::string& text) {
    const std::string cleaned = FnCleanNumberText(text, false);
    // Read as every typed number is read: a text pasted whole (a power of
    // ten, hundreds of digits) is read without raising, and one too large
    // for any value stays for the refusal in words when the box is left.
    const std::optional<double> n = FnReadTypedNumber(cleaned);
    return n && *n > kLargestBoxId ? "0" : cleaned;
}

Int FnTypedId(const std::string& text) {
    const std::optional<double> n = FnReadTypedNumber(text);
    if (!n || *n != std::nearbyint(*n) || !(*n > 0) || *n > kLargestBoxId) return 0;
    return static_cast<Int>(*n);
}

std::string FnIdEntryRefusal(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return {};
    const std::optional<double> n = FnReadTypedNumber(text);
    // Text that is no number, or a number too large for any value, is
    // refused as every entry of the program refuses it.
    if (!n) return FnNoNumberMessage(text, "the layout");
    if (*n == std::nearbyint(*n)) return {};
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    return "\"" + shown + "\" is no duct ID: an ID is a whole number. Nothing was changed.";
}

TopologyEdit AddUpstreamId(Int active, int slot, Int n) {
    if (IsUnusableNumber(active, n) || n < 0) return Refused();
    if (n > kHighestNewId) return TooHigh(n);
    if (g.IdInUse[n] != 0 || !UpstreamEditingAllowed(active)) return Refused();
    Int* link = nullptr;
    switch (slot) {
        case kSlotUpBranch1: link = &g.UPb1[active]; break;
        case kSlotCollinear: link = &g.UPcoll[active]; break;
        case kSlotUpBranch2: link = &g.UPb2[active]; break;
        default: return Refused();
    }
    if (*link != 0) return Refused();  // the place is taken
    *link = n;
    g.DownId[n] = active;
    g.UPb1[n] = g.UPcoll[n] = g.UPb2[n] = 0;  // a new hood end
    g.IdInUse[n] = kTrue;
    SettleTree();
    CompleteEdit();
    return {true, {}};
}

TopologyEdit RenumberId(Int active, Int n) {
    if (IsFanChain(active)) return Refused("You can't change the id of the fan or its inlet and outlet ducts");
    if (IsUnusableNumber(active, n) || n < 0) return Refused();
    if (n > kHighestNewId) return TooHigh(n);
    if (g.IdInUse[n] != 0 || active < 1 || active > kHighestNewId || g.IdInUse[active] == 0) return Refused();

    const Int down = g.DownId[active];
    for (Int up : {g.UPcoll[active], g.UPb1[active], g.UPb2[active]})
        if (up > 0) g.DownId[up] = n;
    if (Int* link = LinkNaming(down, active)) *link = n;
    // Everything the duct holds goes to n: its inputs, results, links and
    // device, and whatever names it as a clone master or a plenum member.
    CopyPerDuctValues(active, n);
    RenameIdReferences(active, n);
    if (g.AirCleanerNo[n] >= 1 && g.AirCleanerNo[n] <= kMaxAirCleaners) g.AirCleanerIdBySlot[g.AirCleanerNo[n]] = n;
    g.AirCleanerNo[active] = 0;
    g.CurrentId = n;
    g.IdInUse[n] = kTrue;
    // The old number leaves the tree with its links and device slot, so
    // nothing counts it as a duct any more; its inputs stay, as those of a
    // disconnected duct do, and come back when the number is connected again.
    Forget(active);
    SettleTree();
    SequenceEditedTree();
    return {true, {}};
}

bool FnInsertBoxAccepts(Int active, Int n) {
    return n >= 1 && n <= kLargestBoxId && n != kFanId && n != kFanOutletId && n != g.RootId && n != active;
}

TopologyEdit InsertId(Int active, Int n, bool airCleaner) {
    RebuildIdGraph();
    if (active == kFanId) return Refused("Nothing can be inserted between the fan and its inlet and outlet ducts.");
    if (n > kHighestNewId && n <= kLargestBoxId) return TooHigh(n);
    if (n < 1 || n > kHighestNewId || n == kFanId || n == g.RootId || n == active || g.IdInUse[n] != 0) {
        return Refused();
    }
    const bool inletSide = FnIsUpstreamOf(active, kFanId) != 0;
    g.IdInUse[n] = kTrue;
    if (inletSide) {
        if (FnIsBranchEntry(active)) MoveHoodInputs(active, n);
        // n takes over every upstream link of the active duct.
        g.UPcoll[n] = g.UPcoll[active];
        g.UPb2[n] = g.UPb2[active];
        g.UPb1[n] = g.UPb1[active];
        g.DownId[n] = active;
        for (Int up : {g.UPcoll[n], g.UPb2[n], g.UPb1[n]})
            if (up > 0) g.DownId[up] = n;
        g.UPcoll[active] = n;
        g.UPb2[active] = 0;
        g.UPb1[active] = 0;
    } else {
        const Int down = g.DownId[active];
        g.UPcoll[n] = active;
        g.UPb2[n] = 0;
        g.UPb1[n] = 0;
        g.DownId[n] = down;
        if (Int* link = LinkNaming(down, active)) *link = n;
        g.DownId[active] = n;
    }
    // A device is one before the tree settles: the list of devices gives it
    // its slot, and the ducts around it are prepared and typed for a device
    // there, as the open of the project's save prepares them.
    if (airCleaner) g.DuctType[n] = kTypeCollector;
    SettleTree();
    CompleteEdit();
    return {true, {}};
}

TopologyEdit ChopId(Int id) {
    if (IsFanChain(id)) return Refused("The fan and its inlet and outlet ducts cannot be disconnected.");
    if (FnIsUpstreamOf(kFanId, id)) {
        return Refused(IdText(id) + " lies after the fan: chopping it would cut the whole system off.");
    }
    if (id < 1 || id > kHighestNewId || g.IdInUse[id] == 0) return Refused();
    const Int down = g.DownId[id];
    if (Int* link = LinkNaming(down, id)) *link = 0;
    g.DownId[id] = 0;
    g.CurrentId = down;
    SettleTree();
    CompleteEdit();
    return {true, {}};
}

namespace {
// An air-cleaning device has one inlet: it cannot take over branches.
bool BranchesWouldEnterADevice(Int id) {
    return g.AirCleanerNo[g.DownId[id]] >= 1 && g.UPb1[id] + g.UPb2[id] > 0;
}
}  // namespace

bool FnCanExcise(Int id) {
    // The root at the discharge end is no duct: nothing is excised into it.
    return id >= 1 && id <= kHighestNewId && !IsFanChain(id) && g.IdInUse[id] != 0 && g.DownId[id] != g.RootId &&
           FnHasTransitionDownstream(id) && !BranchesWouldEnterADevice(id);
}

TopologyEdit ExciseId(Int id) {
    if (IsFanChain(id)) return Refused("The fan and its inlet and outlet ducts cannot be disconnected.");
    if (!FnCanExcise(id)) {
        if (FnHasTransitionDownstream(id) && BranchesWouldEnterADevice(id))
            return Refused(IdText(id) + " cannot be excised: the air-cleaner after it would take in its branches.");
        return Refused(IdText(id) +
                       " can be excised only where the duct after it continues it straight with another size or shape.");
    }
    // A transition's downstream duct has no branches: they all take their
    // own places there.
    const Int down = g.DownId[id];
    HandUpstreamOn(id);
    Forget(id);
    g.CurrentId = down;
    SettleTree();
    CompleteEdit();
    return {true, {}};
}

std::string FnDisconnectRefusal(Int id) {
    if (id < 1 || id > kHighestNewId || g.IdInUse[id] == 0) return IdText(id) + " is not a duct of the system.";
    if (IsFanChain(id)) return "The fan and its inlet and outlet ducts cannot be disconnected.";
    const Int down = g.DownId[id];
    if (g.DuctType[down] == kTypeCollector)
        return IdText(id) + " cannot be disconnected: it is the inlet of the air-cleaner after it.";
    if (g.DuctType[g.UPcoll[id]] == kTypeCollector)
        return IdText(id) + " cannot be disconnected: the air-cleaner upstream of it would take its place.";
    Int* forB1 = nullptr;
    Int* forB2 = nullptr;
    if (g.UPb1[id] + g.UPb2[id] >= 1 && (g.UPb1[down] + g.UPb2[down] >= 1 || !BranchPlacesFor(id, forB1, forB2)))
        return IdText(id) + " cannot be disconnected: the duct after it has branches of its own.";
    return "";
}

TopologyEdit DisconnectId(Int id) {
    const std::string refusal = FnDisconnectRefusal(id);
    if (!refusal.empty()) return Refused(refusal);
    const Int down = g.DownId[id];
    const Int collinear = g.UPcoll[id];
    HandUpstreamOn(id);
    Forget(id);
    // The root beyond the stack is never the active duct.
    g.CurrentId = down > 0 && down != g.RootId ? down : collinear > 0 ? collinear : kFanInletId;
    SettleTree();
    CompleteEdit();
    return {true, {}};
}

bool SetAirCleanerFromCheckBox(bool ticked, std::string& message) {
    const Int id = g.CurrentId;
    message.clear();
    if (!ticked || id == 0 || IsFanChain(id) || id >= kLargestBoxId || FnIsBranchEntry(id)) {
        FreeAirCleanerSlot(id);
        MakeListOfAirCleaners();
        if (!ticked) return false;
        message = FnIsBranchEntry(id) ? IdText(id) + " has no duct upstream of it: an air-cleaner takes the air of "
                                                     "the duct that feeds it."
                                      : "The fan and its inlet and outlet ducts cannot be air-cleaners.";
        return false;
    }
    if (!(g.DuctType[id] == kTypeCollector && g.AirCleanerNo[id] >= 1)) {
        g.DuctType[id] = kTypeCollector;
        AddAirCleanerToList(id);
    }
    MakeListOfAirCleaners();
    // A device is no clone of a branch or submain.
    CleanUpListOfClones();
    if (g.AirCleanerNo[id] >= 1) return true;
    if (g.UPcoll[g.DownId[id]] != id) {
        message = IdText(id) + " enters its downstream duct as a branch: an air-cleaner must run straight into the "
                               "duct after it.";
    } else {
        message = "The system already holds " + std::to_string(kMaxAirCleaners) + " air-cleaners, the most it can.";
    }
    return false;
}

}  // namespace tml
