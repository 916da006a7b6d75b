#include "model/tree.h"

#include <array>
#include <vector>

#include "model/generation.h"
#include "model/keptdesign.h"

namespace tml {

namespace {

using tree_detail::AsFlag;

bool IsFanChainId(int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId; }

using tree_detail::UpstreamSum;

// True when id is one of the upstream links of its own downstream duct.
bool IsListedByDownstream(Int id) {
    const Int d = g.DownId[id];
    return g.UPcoll[d] == id || g.UPb1[d] == id || g.UPb2[d] == id;
}

// Takes id out of use. What the modes kept apart of it is its design again:
// nothing outside the tree keeps a design.
void DropId(Int id) {
    g.IdInUse[id] = kFalse;
    g.DownId[id] = 0;
    const DuctDesign& kept = g.KeptDuctDesign[id];
    if (kept.kept || kept.airKept) GiveBackDesignOfDuct(id);
    // Nor does a derivation keep results of a duct out of use.
    if (!g.LeftOutOfDerivation.empty())
        std::erase_if(g.LeftOutOfDerivation, [id](const LeftOutDuct& d) { return d.id == id; });
}

void LetGoOfPlenumOutOfUse() {
    const auto outOfUse = [](Int id) { return id != 0 && (id < 1 || id > kMaxDuctId || g.IdInUse[id] == 0); };
    bool named = outOfUse(g.PlenumStartId) || outOfUse(g.PlenumEndId);
    for (int j = 0; j <= decltype(g.PlenumTable)::colHi && g.PlenumTable(1, j) > 0; ++j)
        named = named || outOfUse(g.PlenumTable(1, j));
    if (!named) return;
    for (int j = 0; j <= decltype(g.PlenumTable)::colHi; ++j) g.PlenumTable(1, j) = 0;
    g.PlenumStartId = 0;
    g.PlenumEndId = 0;
}

// A master out of use leaves its list, and a duct out of use, or a clone of
// a master out of use, keeps no master (the clean-up of the clones, which
// the recompute runs, also holds them to their types).
void LetGoOfClonesOutOfUse() {
    if (g.BranchMasters.all_bytes_zero() && g.SubmainMasters.all_bytes_zero() && g.CloneMaster.all_bytes_zero())
        return;
    const auto inUse = [](Int id) { return id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != 0; };
    for (auto* list : {&g.BranchMasters, &g.SubmainMasters})
        for (int k = 1; k <= decltype(g.BranchMasters)::hi; ++k)
            if (!inUse((*list)[k])) (*list)[k] = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.CloneMaster[id] != 0 && (!inUse(id) || !inUse(g.CloneMaster[id]))) g.CloneMaster[id] = 0;
}

// Copies element `from` of each array to element `to`, in the order given.
template <class... Arrays>
void CopyElements(Int from, Int to, Arrays&... arrays) {
    ((arrays[to] = arrays[from]), ...);
}

}  // namespace

Flag FnIsDownstreamOfFan(Int id) { return AsFlag(id != kFanId && FnIsUpstreamOf(kFanId, id) != 0); }

Flag FnHasTransitionDownstream(Int id) {
    const Int d = g.DownId[id];
    if (d == 0 || g.UPcoll[d] == 0 || g.UPcoll[d] != id || g.UPb1[d] + g.UPb2[d] > 0) return kFalse;
    if (g.Shape[id] != g.Shape[d]) return kTrue;
    return AsFlag(g.Area[id] != g.Area[d]);
}

namespace {

struct JunctionInfo {
    Int collin, upLeft, dnRt;
    Flag isBranchEntry, isAirCleaner, fedByAirCleaner, isFan, onSingleRun, isJunction;
};

void FindJunctionInfo(Int id, Int& collin, Int& upLeft, Int& dnRt, Flag& isBranchEntry, Flag& isAirCleaner,
                      Flag& fedByAirCleaner, Flag& isFan, Flag& spare, Flag& onSingleRun, Flag& isJunction);

// What LinkAnswersHeld keeps, per ID 0..1002: found the first time asked.
struct HeldAnswers {
    std::array<bool, 1003> infoKnown{};
    std::array<JunctionInfo, 1003> info{};
    bool afterFanKnown = false;
    std::array<bool, 1003> afterFan{};
};
HeldAnswers held;

const JunctionInfo& HeldJunctionInfo(Int id) {
    const auto i = std::size_t(id);
    if (!held.infoKnown[i]) {
        JunctionInfo& j = held.info[i];
        Flag spare;
        FindJunctionInfo(id, j.collin, j.upLeft, j.dnRt, j.isBranchEntry, j.isAirCleaner, j.fedByAirCleaner, j.isFan,
                         spare, j.onSingleRun, j.isJunction);
        held.infoKnown[i] = true;
    }
    return held.info[i];
}

}  // namespace

namespace tree_detail {

bool linkAnswersHeld = false;

// The ducts met walking down from the fan, as FnIsUpstreamOf(kFanId, id)
// walks for each of them.
bool AfterFanHeld(Int id) {
    if (!held.afterFanKnown) {
        held.afterFan.fill(false);
        g.DownId[0] = 0;
        Int x = kFanId;
        for (int step = 0; step < kMaxWalkSteps && g.DownId[x] > 0; ++step) {
            x = g.DownId[x];
            if (x > 0 && x <= 1002) held.afterFan[std::size_t(x)] = true;
        }
        held.afterFanKnown = true;
    }
    return held.afterFan[std::size_t(id)];
}

}  // namespace tree_detail

LinkAnswersHeld::LinkAnswersHeld() {
    ClearLinksOfIdZero();
    Forget();
    tree_detail::linkAnswersHeld = true;
}

LinkAnswersHeld::~LinkAnswersHeld() { tree_detail::linkAnswersHeld = false; }

void LinkAnswersHeld::Forget() {
    held.infoKnown.fill(false);
    held.afterFanKnown = false;
}

void GetJunctionInfo(Int id, Int& collin, Int& upLeft, Int& dnRt, Flag& isBranchEntry, Flag& isAirCleaner,
                     Flag& fedByAirCleaner, Flag& isFan, Flag& spare, Flag& onSingleRun, Flag& isJunction) {
    if (tree_detail::linkAnswersHeld && tree_detail::HeldFor(id)) {
        const JunctionInfo& j = HeldJunctionInfo(id);
        collin = j.collin;
        upLeft = j.upLeft;
        dnRt = j.dnRt;
        isBranchEntry = j.isBranchEntry;
        isAirCleaner = j.isAirCleaner;
        fedByAirCleaner = j.fedByAirCleaner;
        isFan = j.isFan;
        spare = kFalse;
        onSingleRun = j.onSingleRun;
        isJunction = j.isJunction;
        return;
    }
    FindJunctionInfo(id, collin, upLeft, dnRt, isBranchEntry, isAirCleaner, fedByAirCleaner, isFan, spare, onSingleRun,
                     isJunction);
}

namespace {

void FindJunctionInfo(Int id, Int& collin, Int& upLeft, Int& dnRt, Flag& isBranchEntry, Flag& isAirCleaner,
                      Flag& fedByAirCleaner, Flag& isFan, Flag& spare, Flag& onSingleRun, Flag& isJunction) {
    g.UPb2[0] = 0;
    g.UPcoll[0] = 0;
    g.UPb1[0] = 0;
    g.DownId[0] = 0;
    collin = g.UPcoll[id];
    upLeft = g.UPb1[id];
    dnRt = g.UPb2[id];
    isBranchEntry = isAirCleaner = fedByAirCleaner = isFan = spare = onSingleRun = isJunction = kFalse;

    if (id == kFanId) {
        isFan = kTrue;
    } else if (collin + upLeft + dnRt == 0) {
        isBranchEntry = kTrue;
    } else if (upLeft + dnRt > 0) {
        isJunction = kTrue;
    } else if (g.AirCleanerNo[id] > 0) {
        isAirCleaner = kTrue;
    } else if (g.AirCleanerNo[collin] > 0 || g.AirCleanerNo[dnRt] > 0 || g.AirCleanerNo[upLeft] > 0) {
        fedByAirCleaner = kTrue;
    }

    g.UPcoll[0] = 0;
    if (isBranchEntry) return;
    // A single run: no duct on the collinear line upstream takes in a branch.
    // The first such duct settles it, so the walk stops there; on a long main
    // every duct would otherwise walk the whole line.
    onSingleRun = kTrue;
    Int x = id;
    for (int step = 0; step < kMaxWalkSteps && g.UPcoll[x] > 0; ++step) {
        if (g.UPb1[x] > 0 || g.UPb2[x] > 0) {
            onSingleRun = kFalse;
            break;
        }
        x = g.UPcoll[x];
    }
}

}  // namespace

void GetDownstreamJunction(Int id, Int& collin, Int& upLeft, Int& dnRt, Int& side, Flag& noBranches) {
    // The downstream duct's links as GetJunctionInfo gives them, without the
    // kind of junction it works out too: the engine asks this for every duct
    // on every pass.
    const Int down = g.DownId[id];
    ClearLinksOfIdZero();
    collin = g.UPcoll[down];
    upLeft = g.UPb1[down];
    dnRt = g.UPb2[down];
    if (id == upLeft || id == dnRt) {
        side = -1;
    } else if (id == collin) {
        side = 0;
    } else {
        side = 1;
    }
    noBranches = AsFlag(upLeft <= 0 && dnRt <= 0);
}

void SetDuctType(Int id) {
    g.DuctType[0] = 0;
    g.DuctType[id] = kTypeNotInUse;
    if (id == 0 || g.IdInUse[id] == 0) return;

    Int collin, upLeft, dnRt, down, self, down2;
    GetConnections(id, down, self, collin, upLeft, dnRt, down2);

    Int type = kTypeNotInUse;
    if (collin + upLeft + dnRt == 0) {
        type = kTypeBranch;
    } else if (id == kFanId) {
        type = kTypeFan;
    } else if (id == kFanInletId) {
        type = kTypeFanInlet;
        g.DuctType[kFanId] = kTypeFan;
    } else if (id == kFanOutletId) {
        type = kTypeFanExhaust;
    } else if (g.AirCleanerNo[id] != 0) {
        type = kTypeCollector;
    } else if (g.UPb1[id] > 0 || g.UPb2[id] > 0) {
        type = kTypeSubmain;
    } else if (FnIsUpstreamOf(kFanId, id)) {
        type = kTypeMain;
    } else {
        // A duct that only continues another one takes over its type; after
        // an air-cleaning device, the type of the duct that feeds the device.
        const Int u = g.UPcoll[id];
        const Int t = g.DuctType[u];
        if (t == kTypeBranch || t == kTypeSubmain || t == kTypeMain) {
            type = t;
        } else if (t > 0) {
            if (FnIsAirCleaner(u)) {
                const Int feeding = g.DuctType[g.UPcoll[u]];
                if (feeding == kTypeBranch || feeding == kTypeSubmain) {
                    type = feeding;
                } else if (feeding > 0) {
                    type = kTypeMain;
                }
            } else {
                type = kTypeMain;
            }
        }
    }
    g.DuctType[id] = type;
    g.DuctType[0] = 0;
}

Int FnDuctTypeNow(Int id) {
    const Int none = g.DuctType[0], fan = g.DuctType[kFanId], own = g.DuctType[id];
    SetDuctType(id);
    const Int type = g.DuctType[id];
    g.DuctType[0] = none;
    g.DuctType[kFanId] = fan;
    g.DuctType[id] = own;
    return type;
}

void SetDuctTypesOfTree() {
    std::vector<bool> typed(kMaxDuctId + 1, false);
    std::vector<Int> chain;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        // The run of ducts each continuing the next up, typed from its top.
        chain.clear();
        for (Int x = id; x >= 1 && x <= kMaxDuctId && !typed[std::size_t(x)] &&
                         chain.size() < std::size_t(kMaxWalkSteps);
             x = g.UPcoll[x]) {
            typed[std::size_t(x)] = true;
            chain.push_back(x);
        }
        for (auto x = chain.rbegin(); x != chain.rend(); ++x)
            if (g.IdInUse[*x] != 0) SetDuctType(*x);
    }
}

void LetGoOfLinksOutOfUse() {
    for (Int i = 1; i <= kMaxDuctId; ++i)
        if (g.IdInUse[i] == 0) g.DownId[i] = g.UPcoll[i] = g.UPb1[i] = g.UPb2[i] = 0;
}

void RebuildIdGraph() {
    // 1. The fan chain is fixed.
    g.UPcoll[kFanId] = kFanInletId;
    g.DownId[kFanInletId] = kFanId;
    g.UPcoll[kFanOutletId] = kFanId;
    g.DownId[kFanId] = kFanOutletId;

    // 2. An ID stays when it is connected to the fan and its downstream duct
    // lists it.
    for (Int i = 1; i <= 1000; ++i) {
        const bool connected = FnIsUpstreamOf(kFanId, i) || FnIsUpstreamOf(i, kFanId) || IsFanChainId(i);
        const bool linked = IsFanChainId(i) || IsListedByDownstream(i);
        if (connected && linked) {
            g.IdInUse[i] = kTrue;
            g.IdIdentity[i] = i;
        } else {
            DropId(i);
        }
    }

    // 3.
    ClearLinksOfIdZero();

    // 4. Drop IDs that are not linked either way, and IDs whose downstream
    // duct was dropped. A duct can sit upstream of a higher ID that is
    // dropped later in the same pass, so the pass is repeated until nothing
    // changes: otherwise a detached duct would stay in use.
    for (int pass = 0; pass < kMaxWalkSteps; ++pass) {
        bool changed = false;
        for (Int i = 1; i <= 1000; ++i) {
            const Flag before = g.IdInUse[i];
            const Int downBefore = g.DownId[i];
            if (!IsListedByDownstream(i) && g.DownId[g.UPcoll[i]] != i) DropId(i);
            if (g.IdInUse[g.DownId[i]] == 0 && !FnIsUpstreamOf(kFanId, i)) DropId(i);
            if (g.IdInUse[i] != before || g.DownId[i] != downBefore) changed = true;
        }
        if (!changed) break;
    }

    // 5.
    g.IdInUse[kFanInletId] = kTrue;
    g.IdInUse[kFanId] = kTrue;
    g.IdInUse[kFanOutletId] = kTrue;

    // 6. List the IDs in use and forget up-links that are not returned.
    Int count = 0;
    for (Int i = 1; i <= kMaxDuctId; ++i) {
        if (g.IdInUse[i] == 0) continue;
        ++count;
        g.IdsInUseList[count] = i;
        if (g.DownId[g.UPcoll[i]] != i) g.UPcoll[i] = 0;
        if (g.DownId[g.UPb1[i]] != i) g.UPb1[i] = 0;
        if (g.DownId[g.UPb2[i]] != i) g.UPb2[i] = 0;
    }
    // 7. Nothing past the list's end: a search of it that stops at the first
    // empty entry finds no duct of a larger tree before (a project open
    // before, ducts since chopped).
    g.NumberOfIdsInUse = count;
    g.IdsInUseList.fill_range(count + 1, g.IdsInUseList.hi, 0);
    // 8. A plenum naming a duct out of use is let go (its start, its end and
    // its list; the sizes it gave stay), as the recompute lets go of one
    // whose run broke, and so are masters and clones out of use: no screen
    // shown before then finds them.
    LetGoOfPlenumOutOfUse();
    LetGoOfClonesOutOfUse();
    // Whatever edit led here, a screen listing the ducts lists them anew.
    NoteDuctGraph();
}

void ChangeIdValues(Int /*id1*/, Int /*id2*/, Int mode, Single /*value*/, Flag /*applyToAll*/) {
    if (mode != -999) return;
    for (Int i = 1; i <= kMaxDuctId; ++i) {
        g.IdIdentity[i] = i;
        g.Shape[i] = 1;
        g.Comment[i].clear();
        g.Qinputbasis[i] = 0;
        g.H2O[i] = 0;
        g.SPfixed[i] = 0;
        g.Ga[i] = 0;
        g.EffectiveDiameter[i] = 0;
        g.Width[i] = 0;
        g.SequenceNo[i] = 0;
        g.SequenceList[i] = 0;
        g.Area[i] = 0;
        g.Qdry[i] = 0;
        g.Length[i] = 0;
        g.SPslot[i] = 0;
        g.Vslot[i] = 0;
        g.Fslot[i] = 0;
        g.SlotArea[i] = 0;
        g.FixedSize[i] = 0;
        g.Vmeas[i] = 0;
        g.MeasSPend[i] = 0;
        g.Fcorr[i] = 0;
        g.MeasSPh[i] = 0;
        g.ExpectedSPH[i] = 0;
        g.TakeoffDiameter[i] = 0;
        g.TakeoffVelocity[i] = 0;
        g.DownId[i] = 0;
        g.UPb1[i] = 0;
        g.UPcoll[i] = 0;
        g.UPb2[i] = 0;
        g.Qvar303[i] = 0;
        g.NEL15[i] = 0;
        g.NEL30[i] = 0;
        g.NEL45[i] = 0;
        g.NEL60[i] = 0;
        g.NEL75[i] = 0;
        g.NEL90[i] = 0;
        g.Fel[i] = 0;
        g.LateralAngle[i] = 0;
        g.FcorEntr[i] = 0;
    }
    g.Qdry[0] = 0;
    g.Dia[0] = 0;
    g.DownId[0] = 0;
    for (Int k = 1; k <= 8; ++k) {
        g.Ga[g.IdIdentity[k]] = g.DefaultGauge;
        g.AirCleanerExponent[k] = 2.0f;
    }
}

void CloneIdValues(Int cloneId, Int masterId) {
    if (cloneId <= 0 || masterId == 0) return;
    CopyElements(masterId, cloneId, g.Qdry, g.Qinput, g.Qvar303, g.Qinputbasis, g.Tdb, g.DenF, g.PressureRatio,
                 g.RelHum, g.Comment, g.H2O, g.Width, g.Shape, g.Dia, g.EffectiveDiameter, g.Area, g.Vint, g.Vt, g.Ga,
                 g.Vslot, g.SlotArea, g.Fslot, g.VP, g.SPfixed, g.DuctSP, g.JunctionSP, g.SPslot, g.SPrun, g.SPJ,
                 g.MeasSPh, g.MeasSPend, g.Vmeas, g.Fcorr, g.ExpectedSPH, g.TakeoffDiameter, g.TakeoffVelocity,
                 g.Fmisc, g.DamperCoefficient, g.Fhood, g.NEL15, g.NEL30, g.NEL45, g.NEL60, g.NEL75, g.NEL90, g.Fel,
                 g.EntryAngle);
    g.FcorEntr[cloneId] = 0;
    CopyElements(masterId, cloneId, g.Roughness, g.Length, g.LateralAngle);
}

void CopyAllIdValues(Int fromId, Int toId, Int mode) {
    if (fromId == 0) return;
    CopyElements(fromId, toId, g.Comment, g.H2O, g.Width, g.Shape, g.Dia, g.EffectiveDiameter, g.Area, g.Vint,
                 g.Vt, g.Ga, g.Vslot, g.SlotArea, g.Fslot, g.VP, g.SPfixed, g.DuctSP, g.JunctionSP, g.SPslot,
                 g.SPrun, g.Qvar303, g.SPJ, g.MeasSPh, g.MeasSPend, g.Vmeas, g.Fcorr, g.ExpectedSPH,
                 g.TakeoffDiameter, g.TakeoffVelocity, g.Qdry, g.Tdb, g.DenF, g.PressureRatio, g.RelHum, g.Fmisc,
                 g.DamperCoefficient, g.Fhood, g.NEL15, g.NEL30, g.NEL45, g.NEL60, g.NEL75, g.NEL90, g.Fel,
                 g.EntryAngle);
    g.FcorEntr[toId] = 0;
    CopyElements(fromId, toId, g.Roughness, g.Length);
    g.DownId[toId] = (mode == 2) ? g.DownId[fromId] : Int{0};
    CopyElements(fromId, toId, g.LateralAngle, g.DamperOrBoosterState, g.TaperAngle, g.Ftransition);
}

bool MakeActiveIdADuct() {
    const Int before = g.CurrentId;
    Int& id = g.CurrentId;
    if (id == 0 || id > kMaxDuctId || id == kFanId) id = kFanInletId;
    if (g.DuctType[id] == kTypeCollector) id = g.UPcoll[id];
    if (id == 0) id = kFanInletId;
    return id != before;
}

}  // namespace tml
