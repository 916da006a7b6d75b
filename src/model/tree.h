#pragma once
// The duct tree: every duct names the one duct its air flows into (DownId)
// and up to three ducts that flow into it (UPb1, UPcoll, UPb2). These are the
// questions every other routine asks about a duct's place in the tree, the
// duct-type rule, the repair of the links after a topology edit and the
// copying of one duct's record to another.
#include "model/store.h"

namespace tml {

// Upper bound on the steps of any walk along DownId or UPcoll. A tree of
// IDs 1..1002 is never deeper; links damaged into a loop end the walk here
// instead of hanging the program.
constexpr int kMaxWalkSteps = 1002;

// Duct-type codes that SetDuctType assigns.
enum DuctTypeCode : Int {
    kTypeNotInUse = 0,
    kTypeBranch = 3,
    kTypeCollector = 9,
    kTypeFan = 13,
    kTypeFanExhaust = 14,
    kTypeMain = 15,
    kTypeSubmain = 20,
    kTypeFanInlet = 27,
};

// ID 0 names no duct: clearing its links makes every walk that reaches it stop.
void ClearLinksOfIdZero();

// ---- Predicates (flags -1 / 0) ----
// The engine asks the simplest of these for every duct many times on every
// recompute: they are defined at the end of this file, where the compiler
// can fold them into their callers.
Flag FnHasUpstream(Int id);
// A hood end: an in-use duct with no upstream duct.
Flag FnIsBranchEntry(Int id);
inline Flag FnIsAirCleaner(Int id) { return g.AirCleanerNo[id] >= 1 ? kTrue : kFalse; }
// True when walking down from a (a itself excluded) meets b (> 0).
Flag FnIsUpstreamOf(Int a, Int b);
Flag FnIsDownstreamOfFan(Int id);
// True when the downstream duct continues id straight and differs from it
// in shape or area, so the air passes a transition.
Flag FnHasTransitionDownstream(Int id);

// ---- Reading the links ----
void GetConnections(Int id, Int& down, Int& self, Int& collin, Int& upLeft, Int& dnRt, Int& down2);
void GetJunctionInfo(Int id, Int& collin, Int& upLeft, Int& dnRt, Flag& isBranchEntry, Flag& isAirCleaner,
                     Flag& fedByAirCleaner, Flag& isFan, Flag& spare, Flag& onSingleRun, Flag& isJunction);

// ---- Fan side and the downstream junction ----
// side: -1 when id enters its downstream duct as a branch, 0 as its
// collinear duct, 1 when that duct does not list it. collin, upLeft, dnRt
// are the downstream duct's upstream links.
void GetDownstreamJunction(Int id, Int& collin, Int& upLeft, Int& dnRt, Int& side, Flag& noBranches);
// +1 on the discharge side of the fan (static pressures positive), -1 on
// the suction side and for the fan itself.
void GetFanSideSign(Int id, Int& sign);

// ---- Duct type and graph repair ----
void SetDuctType(Int id);
// The type SetDuctType would give the duct now, the model unchanged: what a
// list or table shown reads.
Int FnDuctTypeNow(Int id);
// The type of every duct in use, each after the duct it continues (whose
// type it may take over), so that a SetDuctType of any duct afterwards, in
// whatever order the screens and the recompute call it, gives it again.
void SetDuctTypesOfTree();

// Makes the active duct one whose inputs the duct screens edit: the
// defaults row, the fan and an ID beyond the ducts give way to the duct into
// the fan, a device to its inlet duct. Returns whether the active duct
// changed.
bool MakeActiveIdADuct();
// Re-links the fan chain, drops IDs that are not linked into the tree that
// reaches the fan, clears up-links that are not returned, and rebuilds
// IdInUse, IdsInUseList and NumberOfIdsInUse. Every road that takes a duct
// out of use passes here: a duct dropped gives back the design the modes
// kept of it (GiveBackDesignOfDuct) and the results a derivation keeps of
// it, and a plenum, a master or a clone out of use is let go.
void RebuildIdGraph();
// A duct out of use links to none: the links a command cut off with it
// (what fed it, what it fed) are forgotten, once the command has ended.
// Commands that build a tree in steps rebuild it in between while ducts
// they are about to put in use still hold their links; the door of an edit
// runs this after the command, with RebuildIdGraph.
void LetGoOfLinksOutOfUse();

// ---- Copying and resetting per-duct records ----
// Mode -999 resets the per-duct record of every ID 1..1001 for a new system;
// no other mode changes anything.
void ChangeIdValues(Int id1, Int id2, Int mode, Single value, Flag applyToAll);
void CloneIdValues(Int cloneId, Int masterId);
// Mode 2 keeps fromId's DownId for toId; any other mode clears it.
void CopyAllIdValues(Int fromId, Int toId, Int mode);

// ---- Answers held while the links stay as they are ----
// The recompute asks GetJunctionInfo, GetFanSideSign and whether a duct lies
// after the fan of every duct many times on every pass, and nothing it does
// changes the links. While an object of this class lives, those questions
// are answered from what was found the first time each duct was asked
// about. Its holder keeps DownId, UPcoll, UPb1, UPb2, AirCleanerNo and
// IdInUse as they are, the links of ID 0 cleared (it clears them), or calls
// Forget after changing them.
class LinkAnswersHeld {
public:
    LinkAnswersHeld();
    ~LinkAnswersHeld();
    LinkAnswersHeld(const LinkAnswersHeld&) = delete;
    LinkAnswersHeld& operator=(const LinkAnswersHeld&) = delete;
    // The links changed: every duct is asked about anew.
    void Forget();
};

// ---- Definitions of the predicates asked most ----

namespace tree_detail {
constexpr Flag AsFlag(bool b) { return b ? kTrue : kFalse; }
inline int UpstreamSum(Int id) { return g.UPb1[id] + g.UPcoll[id] + g.UPb2[id]; }
// Whether a LinkAnswersHeld lives; then AfterFanHeld answers for IDs 0..1002.
extern bool linkAnswersHeld;
bool AfterFanHeld(Int id);
constexpr bool HeldFor(Int id) { return id >= 0 && id <= 1002; }
}  // namespace tree_detail

inline void ClearLinksOfIdZero() {
    g.DownId[0] = 0;
    g.UPcoll[0] = 0;
    g.UPb1[0] = 0;
    g.UPb2[0] = 0;
}

inline Flag FnHasUpstream(Int id) { return tree_detail::AsFlag(tree_detail::UpstreamSum(id) >= 1); }

inline Flag FnIsBranchEntry(Int id) {
    return tree_detail::AsFlag(id >= 1 && g.IdInUse[id] != 0 && tree_detail::UpstreamSum(id) == 0);
}

inline Flag FnIsUpstreamOf(Int a, Int b) {
    if (a == kFanId && tree_detail::linkAnswersHeld && tree_detail::HeldFor(b))
        return tree_detail::AsFlag(tree_detail::AfterFanHeld(b));
    g.DownId[0] = 0;
    Int x = a;
    for (int step = 0; step < kMaxWalkSteps && g.DownId[x] > 0; ++step) {
        x = g.DownId[x];
        if (x == b && x > 0) return kTrue;
    }
    return kFalse;
}

inline void GetFanSideSign(Int id, Int& sign) { sign = (id != kFanId && FnIsUpstreamOf(kFanId, id) != 0) ? 1 : -1; }

inline void GetConnections(Int id, Int& down, Int& self, Int& collin, Int& upLeft, Int& dnRt, Int& down2) {
    g.UPb2[0] = 0;
    g.UPcoll[0] = 0;
    g.UPb1[0] = 0;
    g.DownId[0] = 0;
    g.IdIdentity[0] = 0;
    down = g.DownId[id];
    self = id;
    collin = g.UPcoll[id];
    upLeft = g.UPb1[id];
    dnRt = g.UPb2[id];
    down2 = g.DownId[id];
}

}  // namespace tml
