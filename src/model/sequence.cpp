#include "model/sequence.h"

#include <bitset>

#include "model/layout.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr Int kRootId = 1000;
constexpr int kHoodListRoom = decltype(Store::HoodIdList)::hi;

// The links of a damaged file can name a duct twice or loop; each duct is
// numbered at most once per walk, so the walk ends and stays within the list.
using Visited = std::bitset<decltype(Store::SequenceNo)::hi + 1>;

void AssignSequenceOnce(Int id, Int& counter, Visited& visited) {
    ++counter;
    g.SequenceList[counter] = id;
    g.SequenceNo[id] = counter;
    visited.set(static_cast<std::size_t>(id));
    if (counter > 999 || id < 1) return;
    const Int links[3] = {g.UPb1[id], g.UPcoll[id], g.UPb2[id]};  // first branch, collinear, second branch
    for (const Int link : links) {
        if (link <= 0) continue;
        (void)g.SequenceNo[link];  // a link beyond the arrays is the bounds error
        if (!visited.test(static_cast<std::size_t>(link))) AssignSequenceOnce(link, counter, visited);
    }
}

// The last duct of the discharge side: walk down from the fan until the
// root, a missing link, a link beyond the last ID, or a link back to a duct
// already passed (a loop, which is cut there).
Int LastDischargeDuct() {
    Visited passed;
    Int id = kFanId;
    passed.set(kFanId);
    for (;;) {
        Int next = g.DownId[id];
        if (next > kMaxDuctId) next = 0;
        if (next <= 0 || id == g.RootId || passed.test(static_cast<std::size_t>(next))) return id;
        id = next;
        passed.set(static_cast<std::size_t>(id));
    }
}

}  // namespace

void AssignSequence(Int id, Int& counter) {
    Visited visited;
    AssignSequenceOnce(id, counter, visited);
}

void SequenceAllIds() {
    // 1.
    ClearLinksOfIdZero();
    g.DownId[1002] = 0;
    // 2. The last main as it stood before this sequencing.
    g.LastMainId = g.UPcoll[g.RootId];
    // 3., 4.
    g.SequenceList[1] = g.RootId;
    g.SequenceNo[g.RootId] = 1;
    for (int pos = 2; pos <= 1001; ++pos) g.SequenceList[pos] = 0;
    for (int id = 1; id <= kMaxDuctId; ++id) g.SequenceNo[id] = 0;

    // 5. Tie the discharge end to the root.
    g.RootId = kRootId;
    const Int last = LastDischargeDuct();
    if (last != g.RootId) {
        g.DownId[last] = g.RootId;
        g.UPcoll[g.RootId] = last;
    }

    // 6. Every duct from the fan to the root continues straight into the
    // next. Done before numbering so that a discharge duct that was just
    // tied in is numbered with its upstream ducts in this same pass.
    ClearLinksOfIdZero();
    Int id = kFanId;
    for (int passes = 0; id > 0 && passes < 1001; ++passes) {
        if (g.DownId[id] > 0) g.UPcoll[g.DownId[id]] = id;
        id = g.DownId[id];
        if (g.DownId[id] > 0) g.UPcoll[g.DownId[id]] = id;
    }
    ClearLinksOfIdZero();

    // 7.
    Int counter = 0;
    AssignSequence(g.RootId, counter);

    // 8.
    LayOutSchematic();
}

void MakeListOfHoodIds() {
    // Past the count, no hood of a project listed before.
    g.HoodIdList.fill(0);
    g.NumberOfHoodIds = 0;
    for (Int id = 1; id <= 1000; ++id) {
        if (g.IdInUse[id] == 0 || !FnIsBranchEntry(id)) continue;
        // The list has room for 500 hoods; more cannot be listed.
        if (g.NumberOfHoodIds >= kHoodListRoom) break;
        ++g.NumberOfHoodIds;
        g.HoodIdList[g.NumberOfHoodIds] = id;
    }
}

void MakeListOfRunStartIds() {
    g.HoodLossIdList.fill(0);
    Int count = 0;
    for (Int id = 1; id <= 1000; ++id) {
        if (g.IdInUse[id] != 0 && (FnIsBranchEntry(id) || FnIsAirCleaner(g.UPcoll[id]))) {
            ++count;
            g.HoodLossIdList[count] = id;
        }
    }
    g.NumberOfHoodLossIds = count;
    // Nothing of a longer list of the project before past the count.
    for (int k = count + 1; k <= 1002; ++k) g.HoodLossIdList[k] = 0;
}

Flag FnIsOnMainPath(Int id) {
    Flag result = kTrue;
    for (int step = 0; step < 400; ++step) {
        if (id == 0 || g.DownId[id] == kFanId || g.DownId[id] <= 0) break;
        const Int d = g.DownId[id];
        if (g.UPcoll[d] != id) result = kFalse;
        id = d;
    }
    return result;
}

}  // namespace tml
