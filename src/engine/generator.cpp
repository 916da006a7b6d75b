#include "engine/generator.h"

#include <optional>

#include "engine/aircleaners.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "model/errors.h"
#include "model/generation.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr Int kAirCleanerId = 630;
constexpr Int kRoot = 1000;
constexpr Int kHighestGeneratedId = 999;  // the highest ID a user can type for a duct

bool IsReservedId(int id) {
    return id == kAirCleanerId || (id >= kFanInletId && id <= kFanOutletId) || id == kRoot;
}

// The candidate itself when it is free, else the next free ID above it; past
// the highest ID the search goes on from 1. A generated system needs at most
// about 800 IDs, so a free one always exists.
Int NextFreeId(int candidate) {
    int id = candidate;
    for (int tries = 0; tries < kHighestGeneratedId; ++tries) {
        if (id > kHighestGeneratedId || id < 1) id = 1;
        if (!IsReservedId(id) && g.IdInUse[id] == kFalse) return static_cast<Int>(id);
        ++id;
    }
    throw RuntimeError(kErrSubscript);  // no free ID left: cannot happen within the count limit
}

void ClearDuctsForNewSystem() {
    // Nothing of the system before stays with an ID the new one reuses (a
    // shut damper, a slot, a calibration's kept design): the new ducts take
    // the defaults in force now.
    ClearProjectDucts();
    for (int id = 1; id <= kMaxDuctId; ++id) g.Fhood[id] = g.Fhood[0];
}

void Link(Int upstream, Int down) { g.DownId[upstream] = down; }

}  // namespace

void BuildStraightLineLinks(Int& nBranches, Int withFlex) {
    const int f = withFlex != 0 ? 1 : 0;
    g.SchematicPanX = 0;
    g.SchematicPanY = 0;
    g.SchematicZoom = 0;  // the schematic screen turns 0 into its default zoom

    const int limit = CInt(810.0 / (f + 2) - 10);
    if (nBranches > limit) nBranches = static_cast<Int>(limit);
    if (nBranches < 1) nBranches = 1;
    const int n = nBranches;

    ClearDuctsForNewSystem();

    int s;
    if (n < 21) s = 10;
    else if (n < 61) s = 5;
    else if (n < CInt(810.0 / (f + 3) - 10)) s = 3;
    else if (n < limit) s = 2;
    else s = f + 1;

    // Branches, and the flexible ducts at their hood ends, take their IDs
    // before the main so that a main duct never lands on one of them.
    const bool withFlexDucts = f == 1 && n < 201;
    Arr<Int, 0, 1001> branch{}, flex{}, main{};
    for (int i = 1; i <= n; ++i) {
        branch[i] = NextFreeId(s * i);
        g.IdInUse[branch[i]] = kTrue;
    }
    if (withFlexDucts) {
        for (int i = 1; i <= n; ++i) {
            flex[i] = NextFreeId(branch[i] - 1);
            g.IdInUse[flex[i]] = kTrue;
        }
    }

    const int mainStep = n * s;
    int s2;
    if (n < 7) s2 = 100;
    else if (n < 11) s2 = 50;
    else if (n < 21) s2 = 25;
    else if (n < 51) s2 = 10;
    else if (n < 101) s2 = 5;
    else if (n < 250) s2 = 2;
    else s2 = 1;
    for (int i = 1; i <= n - 1; ++i) {
        int candidate = n < 100 ? s2 * i + mainStep : i + 400;
        if (candidate >= kFanInletId && candidate <= kFanOutletId) candidate = 643;
        main[i] = NextFreeId(candidate);
        g.IdInUse[main[i]] = kTrue;
    }

    // The first branch continues straight into the first main duct; every
    // further branch enters the main as its second branch.
    for (int i = 1; i <= n - 1; ++i) {
        const Int m = main[i];
        if (i == 1) {
            g.UPcoll[m] = branch[1];
            Link(branch[1], m);
        } else {
            g.UPcoll[m] = main[i - 1];
        }
        Link(branch[i + 1], m);
        g.UPb2[m] = branch[i + 1];
        if (i < n - 1) Link(m, main[i + 1]);
    }

    // The end of the line. With one branch there is no main: the branch
    // itself feeds the air-cleaning device.
    const Int intoDevice = n >= 2 ? main[n - 1] : branch[1];
    const Int root = kRoot;
    for (Int id : {kAirCleanerId, kFanInletId, kFanId, kFanOutletId, root})
        g.IdInUse[id] = kTrue;
    g.AirCleanerIdBySlot[1] = kAirCleanerId;
    g.AirCleanerNo[kAirCleanerId] = 1;
    g.DuctType[kAirCleanerId] = 9;
    g.UPcoll[root] = kFanOutletId;
    g.UPcoll[kFanOutletId] = kFanId;
    g.UPcoll[kFanId] = kFanInletId;
    g.UPcoll[kFanInletId] = kAirCleanerId;
    g.UPcoll[kAirCleanerId] = intoDevice;
    Link(kFanOutletId, root);
    Link(kFanId, kFanOutletId);
    Link(kFanInletId, kFanId);
    Link(kAirCleanerId, kFanInletId);
    Link(intoDevice, kAirCleanerId);
    ClearLinksOfIdZero();

    if (withFlexDucts) {
        for (int i = 1; i <= n; ++i) {
            const Int hoodEnd = flex[i];
            g.UPcoll[branch[i]] = hoodEnd;
            Link(hoodEnd, branch[i]);
            g.Length[hoodEnd] = 3;       // ft
            g.Roughness[hoodEnd] = 0.1f;  // ft: fabric over wire, the roughest class
        }
    }
    // An ID the new system leaves unused holds no hood coefficient, so that
    // a hood given that number later takes the default in force then.
    for (int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] == kFalse) g.Fhood[id] = 0;
}

void CreateStraightLineSystem(Int& nBranches, Int withFlex, Int keepDefaults) {
    PrepareStraightLineSystem(nBranches, withFlex, keepDefaults);
    ComputeSystem();
}

void PrepareStraightLineSystem(Int& nBranches, Int withFlex, Int keepDefaults) {
    BuildStraightLineLinks(nBranches, withFlex);
    if (keepDefaults != kTrue) SetProgramDefaults();
    // The new ducts hold no readings: a derivation of correction factors or
    // measured mode kept with the defaults ends with them.
    KeepMeasuredModeOnlyWithFactors();
    for (int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == kFalse) continue;
        // The defaults just restored hold for the new system's ducts too (the
        // duct after the device keeps its coefficient as its outlet loss).
        if (keepDefaults != kTrue) g.Fhood[id] = g.Fhood[0];
        SetDuctType(static_cast<Int>(id));
    }
    // Completed as the open of its file completes it. Defaults kept that the
    // inputs cannot be prepared with (an altitude beyond reach) still make
    // the whole new system; the first error is raised once it stands.
    const std::optional<RuntimeError> unprepared = PrepareProjectInputs();
    ClearLinksOfIdZero();
    g.CurrentId = kFanId;
    MakeListOfAirCleaners();
    g.CurrentFileName = kUnsavedFileName;
    // A new system sizes from the standard list, which no list file holds:
    // a later save of the list must not replace the previous project's file.
    SetDefaultDiameterList();
    g.DiameterListFileName.clear();
    RebuildIdGraph();
    SequenceAllIds();
    NoteProjectChange(ProjectChange::Replaced);
    if (unprepared) throw *unprepared;
}

void MakeSoleUpstreamCollinear() {
    for (int id = 1; id <= kMaxDuctId; ++id) {
        const Int d = g.DownId[id];
        if (d < 1) continue;  // ID 0 names no duct: never give it links
        const bool b1 = g.UPb1[d] >= 1, b2 = g.UPb2[d] >= 1;
        if (g.UPcoll[d] == 0 && g.IdInUse[id] != kFalse && b1 != b2) {
            g.UPcoll[d] = static_cast<Int>(id);
            g.UPb1[d] = 0;
            g.UPb2[d] = 0;
        }
    }
}

}  // namespace tml
