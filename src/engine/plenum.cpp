/*
 * Keeps one plenum as a zero-terminated list in PlenumTable(1, j), with the chosen start and end
 * beside it in PlenumStartId and PlenumEndId. FnPlenumPathFrom follows the DownId links toward the
 * fan; ListPlenumMembers stores that walk and EndPlenumAt cuts it short. ApplyCommonDiameter and
 * ReleasePlenum then work from the stored list, not from the tree, so ForgetPlenumOffTheTree walks
 * the tree again and drops a list that no longer matches it. PlenumStartId must be set before
 * ApplyCommonDiameter, which otherwise does nothing.
 */
#include "engine/plenum.h"

#include "engine/aircleaners.h"
#include "engine/sizing.h"
#include "model/generation.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr int kLastTableEntry = 250;

// A duct that flows into a duct after an air-cleaning device is past the
// end of any plenum.
bool FlowsPastADevice(Int id) { return FnIsDownstreamOfAirCleaner(g.DownId[id]); }

}  // namespace

std::vector<Int> PlenumStartCandidates() {
    std::vector<Int> ids;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] && !FnIsBranchEntry(id) && FnIsUpstreamOf(id, kFanInletId) && !FlowsPastADevice(id))
            ids.push_back(id);
    return ids;
}

std::vector<Int> FnPlenumPathFrom(Int start) {
    std::vector<Int> members;
    if (start < 1 || start > kMaxDuctId || !FnIsUpstreamOf(start, kFanInletId)) return members;
    // Down the path as the air flows; the walk is bounded, whatever the links.
    Int id = g.DownId[start];
    for (int steps = 0; steps < kMaxWalkSteps && id >= 1 && id != kFanInletId; ++steps, id = g.DownId[id]) {
        // The device test looks one duct ahead, so a duct is left out as soon as the duct it flows
        // into lies after a device.
        if (!g.IdInUse[id] || !FnIsUpstreamOf(id, kFanInletId) || FlowsPastADevice(id)) break;
        members.push_back(id);
    }
    return members;
}

std::vector<Int> ListPlenumMembers(Int start) {
    for (int j = 0; j <= kLastTableEntry; ++j) g.PlenumTable(1, j) = 0;
    const std::vector<Int> members = FnPlenumPathFrom(start);
    if (start < 1 || start > kMaxDuctId || !FnIsUpstreamOf(start, kFanInletId)) return members;
    g.PlenumTable(1, 0) = start;
    // Member n - 1 goes to entry n, since entry 0 holds the start. Of 300 members, entries 1 to
    // 249 take the first 249 and entry 250 stays 0.
    for (int n = 1; n <= static_cast<int>(members.size()) && n < kLastTableEntry; ++n)
        g.PlenumTable(1, n) = members[static_cast<std::size_t>(n - 1)];
    return members;
}

void EndPlenumAt(Int end) {
    g.PlenumEndId = end;
    // The stored list ends with its end ID.
    for (int j = 0; j < kLastTableEntry; ++j) {
        // An end of 0 must not match, as it would be found in the first empty entry. An end that
        // is not in the list leaves the list whole.
        if (g.PlenumTable(1, j) == end && end > 0) {
            for (int k = j + 1; k <= kLastTableEntry; ++k) g.PlenumTable(1, k) = 0;
            return;
        }
    }
}

Int FnLastStoredPlenumMember() {
    Int last = 0;
    for (int j = 1; j <= kLastTableEntry && g.PlenumTable(1, j) > 0; ++j) last = g.PlenumTable(1, j);
    return last;
}

bool PlenumIsStored() { return g.PlenumTable(1, 0) > 0 && g.PlenumTable(1, 1) > 0; }

namespace {

bool InUse(Int id) { return id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != 0; }

// The stored list is its start and the run down from it as the tree has it
// now, to its last entry.
bool PlenumListIsTheRunFromItsStart() {
    const Int start = g.PlenumTable(1, 0);
    if (start == 0) return true;
    if (!InUse(start)) return false;
    const std::vector<Int> run = FnPlenumPathFrom(start);
    // Only the stored entries are compared, because EndPlenumAt may have cut the list: 8, 12 still
    // matches a run of 8, 12, 20, but not one of 8, 15, 12.
    for (int j = 1; j <= kLastTableEntry && g.PlenumTable(1, j) > 0; ++j)
        if (static_cast<std::size_t>(j) > run.size() || run[static_cast<std::size_t>(j - 1)] != g.PlenumTable(1, j))
            return false;
    return true;
}

}  // namespace

void ForgetPlenumOffTheTree() {
    // Every recompute asks: most projects have no plenum.
    if (g.PlenumTable(1, 0) == 0 && g.PlenumStartId == 0 && g.PlenumEndId == 0) return;
    if (!PlenumListIsTheRunFromItsStart() || (g.PlenumStartId != 0 && !InUse(g.PlenumStartId)) ||
        (g.PlenumEndId != 0 && !InUse(g.PlenumEndId))) {
        for (int j = 0; j <= kLastTableEntry; ++j) g.PlenumTable(1, j) = 0;
        g.PlenumStartId = 0;
        g.PlenumEndId = 0;
    }
}

void ApplyCommonDiameter() {
    const Int start = g.PlenumStartId;
    if (!(g.PlenumTable(1, 0) >= 1 && g.PlenumTable(1, 1) >= 1 && start >= 1 && start <= kMaxDuctId &&
          g.Area[start] > 0))
        return;
    GiveFixedSize(start, kTrue);
    for (int j = 1; j <= kLastTableEntry && g.PlenumTable(1, j) >= 1; ++j) {
        const Int id = g.PlenumTable(1, j);
        g.Dia[id] = g.Dia[start];
        g.Width[id] = g.Width[start];
        g.Shape[id] = g.Shape[start];
        GiveFixedSize(id, kTrue);
    }
    NoteProjectChange(ProjectChange::Reshaped);
}

void ReleasePlenum(bool clearTable) {
    for (int j = 0; j <= kLastTableEntry && g.PlenumTable(1, j) > 0; ++j) {
        const Int id = g.PlenumTable(1, j);
        g.FixedSize[id] = kFalse;
        SizeDuct(id);
    }
    // Emptied only after the loop above, which reads its ducts from the table.
    if (clearTable)
        for (int j = 0; j <= kLastTableEntry; ++j) g.PlenumTable(1, j) = 0;
    NoteProjectChange(ProjectChange::Reshaped);
}

}  // namespace tml
