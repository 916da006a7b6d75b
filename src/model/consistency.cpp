#include "model/consistency.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "model/store.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr int kMasterSlots = 5;
constexpr int kDeviceSlots = 10;
constexpr Int kRootId = 1000;  // the ducts the lists of hoods take end here

std::string Id(Int id) { return std::to_string(int{id}); }

bool IsDuctId(Int id) { return id >= 1 && id <= kMaxDuctId; }
bool InUse(Int id) { return IsDuctId(id) && g.IdInUse[id] != 0; }
bool IsCloneType(Int type) { return type == kTypeBranch || type == kTypeSubmain; }

const char* TypeName(Int type) {
    switch (type) {
        case kTypeBranch:
            return "a branch";
        case kTypeSubmain:
            return "a submain";
        case kTypeCollector:
            return "an air-cleaner";
        case kTypeMain:
            return "a main";
        case kTypeFan:
            return "the fan";
        case kTypeFanInlet:
            return "the fan's inlet";
        case kTypeFanExhaust:
            return "the fan's outlet";
        case kTypeNotInUse:
            return "of no type";
        default:
            return "of another type";
    }
}

// What a field naming a duct finds there: "" where the duct is in use.
std::string NotInUse(Int id) { return InUse(id) ? "" : ", which is not in use"; }

class Findings {
public:
    void Add(std::string what) { found_.push_back(std::move(what)); }
    std::vector<std::string> Take() { return std::move(found_); }

private:
    std::vector<std::string> found_;
};

// A list of IDs with its count, as its maker leaves it: the ducts it should
// list, in their order, counted, and nothing past them.
template <class List>
void CheckIdList(Findings& f, const std::string& name, const List& list, Int count, const std::vector<Int>& should) {
    const int n = static_cast<int>(should.size());
    for (int k = 1; k <= n; ++k) {
        if (list[k] != should[static_cast<std::size_t>(k - 1)]) {
            f.Add(name + " holds " + Id(list[k]) + " where " + Id(should[static_cast<std::size_t>(k - 1)]) +
                  " stands");
            break;
        }
    }
    if (count != n) f.Add(name + " counts " + Id(count) + " of " + Id(n));
    for (int k = n + 1; k <= List::hi; ++k) {
        if (list[k] != 0) {
            f.Add(name + " names " + Id(list[k]) + " past its end");
            break;
        }
    }
}

// Each link of a duct in use names a duct in use that names it back; a duct
// out of use keeps no link. The root beyond the stack closes the tree.
void CheckTree(Findings& f, bool listsOfRecompute) {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const struct {
            const char* name;
            Int to;
        } ups[] = {{"first branch", g.UPb1[id]}, {"collinear duct", g.UPcoll[id]}, {"second branch", g.UPb2[id]}};
        if (id == g.RootId) {
            // Beyond the stack: no duct, but it takes the last one (tied
            // there by the recompute's sequencing).
            const Int last = g.UPcoll[id];
            if (listsOfRecompute && last != 0 && (!InUse(last) || g.DownId[last] != id))
                f.Add("the stack takes duct " + Id(last) + (InUse(last) ? ", which flows elsewhere" : NotInUse(last)));
            continue;
        }
        if (!InUse(id)) {
            if (g.DownId[id] != 0 || g.UPb1[id] != 0 || g.UPcoll[id] != 0 || g.UPb2[id] != 0)
                f.Add("duct " + Id(id) + ", which is not in use, still links to ducts");
            continue;
        }
        const Int down = g.DownId[id];
        if (down != g.RootId) {
            if (!InUse(down))
                f.Add("duct " + Id(id) + " flows into " + Id(down) + NotInUse(down));
            else if (g.UPb1[down] != id && g.UPcoll[down] != id && g.UPb2[down] != id)
                f.Add("duct " + Id(id) + " flows into " + Id(down) + ", which does not take it");
        }
        for (const auto& up : ups) {
            if (up.to == 0) continue;
            if (!InUse(up.to))
                f.Add("duct " + Id(id) + " has " + Id(up.to) + " as its " + up.name + NotInUse(up.to));
            else if (g.DownId[up.to] != id)
                f.Add("duct " + Id(id) + " has " + Id(up.to) + " as its " + up.name + ", which flows into " +
                      Id(g.DownId[up.to]));
        }
    }
    if (!listsOfRecompute) return;
    std::vector<Int> inUse;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (InUse(id)) inUse.push_back(id);
    CheckIdList(f, "the list of ducts in use", g.IdsInUseList, g.NumberOfIdsInUse, inUse);
    if (g.LastMainId != 0 && g.LastMainId != g.UPcoll[g.RootId])
        f.Add("the last main duct is " + Id(g.LastMainId) + ", where the stack takes " + Id(g.UPcoll[g.RootId]));
}

// Every duct in use has the type its place in the tree gives it.
void CheckTypes(Findings& f) {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!InUse(id) || id == g.RootId) continue;
        const Int now = FnDuctTypeNow(id);
        if (g.DuctType[id] != now)
            f.Add("duct " + Id(id) + " is " + TypeName(g.DuctType[id]) + " where the tree makes it " + TypeName(now));
    }
}

// A device slot and the duct holding it name each other; the list of
// devices lists the devices in use.
void CheckDevices(Findings& f) {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const Int slot = g.AirCleanerNo[id];
        if (slot == 0) {
            if (g.AirCleanerPlace[id] != 0)
                f.Add("duct " + Id(id) + " holds a place in the list of devices but no slot");
            continue;
        }
        if (!InUse(id)) {
            f.Add("duct " + Id(id) + ", which is not in use, holds device slot " + Id(slot));
            continue;
        }
        if (slot < 1 || slot > kDeviceSlots) {
            f.Add("duct " + Id(id) + " holds device slot " + Id(slot) + ", beyond the slots");
            continue;
        }
        if (g.AirCleanerIdBySlot[slot] != id)
            f.Add("duct " + Id(id) + " holds device slot " + Id(slot) + ", which names " +
                  Id(g.AirCleanerIdBySlot[slot]));
        if (g.DuctType[id] != kTypeCollector)
            f.Add("duct " + Id(id) + " holds device slot " + Id(slot) + " but is " + TypeName(g.DuctType[id]));
    }
    for (int slot = 1; slot <= kDeviceSlots; ++slot) {
        const Int owner = g.AirCleanerIdBySlot[slot];
        if (owner == 0) continue;
        if (!InUse(owner))
            f.Add("device slot " + Id(slot) + " names duct " + Id(owner) + NotInUse(owner));
        else if (g.AirCleanerNo[owner] != slot)
            f.Add("device slot " + Id(slot) + " names duct " + Id(owner) + ", which holds slot " +
                  Id(g.AirCleanerNo[owner]));
    }
    Int counted = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!InUse(id) || g.AirCleanerPlace[id] == 0) continue;
        ++counted;
        if (g.AirCleanerList[g.AirCleanerPlace[id]] != id)
            f.Add("device " + Id(id) + " stands at place " + Id(g.AirCleanerPlace[id]) +
                  " of the list of devices, which names " + Id(g.AirCleanerList[g.AirCleanerPlace[id]]));
    }
    if (g.NumberOfAirCleaners != counted)
        f.Add("the list of devices counts " + Id(g.NumberOfAirCleaners) + " of " + Id(counted));
    for (int k = 1; k <= g.AirCleanerList.hi; ++k) {
        const Int listed = g.AirCleanerList[k];
        if (listed == 0) continue;
        if (k > g.NumberOfAirCleaners)
            f.Add("the list of devices names " + Id(listed) + " past its end");
        else if (!InUse(listed) || g.AirCleanerNo[listed] == 0)
            f.Add("the list of devices names " + Id(listed) +
                  (InUse(listed) ? ", which is no device" : NotInUse(listed)));
    }
}

void CheckMasterList(Findings& f, const Arr<Int, 0, 5>& list, Int type, const char* name, bool types) {
    for (int k = 1; k <= kMasterSlots; ++k) {
        const Int id = list[k];
        if (id == 0) continue;
        if (!InUse(id))
            f.Add(std::string(name) + " names " + Id(id) + NotInUse(id));
        else if (types && g.DuctType[id] != type)
            f.Add(std::string(name) + " names " + Id(id) + ", which is " + TypeName(g.DuctType[id]));
        for (int before = 1; before < k; ++before)
            if (list[before] == id) f.Add(std::string(name) + " names " + Id(id) + " twice");
    }
}

// The master lists and each duct's master, as the clean-up of the clones
// leaves them. With types: also as the types the recompute gives the tree
// have them (a master's type changes with the tree, and the recompute lets
// go of what no longer matches).
void CheckClones(Findings& f, bool types) {
    CheckMasterList(f, g.BranchMasters, kTypeBranch, "the list of master branches", types);
    CheckMasterList(f, g.SubmainMasters, kTypeSubmain, "the list of master submains", types);
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const Int master = g.CloneMaster[id];
        if (master == 0) continue;
        const std::string clone = "duct " + Id(id) + " is a clone of " + Id(master);
        if (!InUse(id))
            f.Add(clone + ", but is not in use itself");
        else if (!IsDuctId(master) || !InUse(master))
            f.Add(clone + NotInUse(master));
        else if (!types)
            continue;
        else if (!IsCloneType(g.DuctType[id]))
            f.Add(clone + ", but is " + TypeName(g.DuctType[id]));
        else if (g.DuctType[master] != g.DuctType[id])
            f.Add(clone + ", which is " + TypeName(g.DuctType[master]) + " where the clone is " +
                  TypeName(g.DuctType[id]));
    }
}

void CheckActiveDuctAndPlenum(Findings& f) {
    // The defaults row (0) is active where the defaults are edited.
    if (g.CurrentId != 0 && (!InUse(g.CurrentId) || g.CurrentId == g.RootId))
        f.Add("the active duct is " + Id(g.CurrentId) +
              (g.CurrentId == g.RootId ? ", the root" : NotInUse(g.CurrentId)));
    for (const auto& [name, id] :
         {std::pair{"the plenum's start", g.PlenumStartId}, {"the plenum's end", g.PlenumEndId}})
        if (id != 0 && !InUse(id)) f.Add(std::string(name) + " is " + Id(id) + NotInUse(id));
    for (int j = 0; j <= 250 && g.PlenumTable(1, j) > 0; ++j)
        if (!InUse(g.PlenumTable(1, j)))
            f.Add("the plenum lists " + Id(g.PlenumTable(1, j)) + NotInUse(g.PlenumTable(1, j)));
}

// What a duct left out of a derivation keeps belongs to a duct in use, and
// to the derivation under way.
void CheckLeftOutRecords(Findings& f, bool listsOfRecompute) {
    // The recompute after the derivation ends lets go of them.
    if (listsOfRecompute && !g.LeftOutOfDerivation.empty() && g.ComputeFcorrNow == 0)
        f.Add("records of ducts left out of a derivation are kept where no derivation is under way");
    std::set<Int> seen;
    for (const LeftOutDuct& d : g.LeftOutOfDerivation) {
        if (!InUse(d.id)) f.Add("a record of a duct left out of the derivation names " + Id(d.id) + NotInUse(d.id));
        if (!seen.insert(d.id).second)
            f.Add("duct " + Id(d.id) + " has two records of a duct left out of the derivation");
    }
}

// The design the modes keep apart is of ducts in use and of devices in
// their slots: a number used again, or a slot taken again, would inherit it
// and be given it when the modes end.
void CheckKeptDesign(Findings& f) {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (InUse(id)) continue;
        const DuctDesign& kept = g.KeptDuctDesign[id];
        if (kept.kept) f.Add("duct " + Id(id) + ", which is not in use, keeps a design apart");
        if (kept.airKept) f.Add("duct " + Id(id) + ", which is not in use, keeps a design air apart");
    }
    for (int slot = 1; slot <= kDeviceSlots; ++slot)
        if (g.KeptDeviceDesign[slot].kept && g.AirCleanerIdBySlot[slot] == 0)
            f.Add("device slot " + Id(slot) + ", which is free, keeps a design apart");
}

// The lists of the tree a recompute makes: the hood ends and the starts of
// runs (at a hood, or leaving a device collinearly), in ID order.
void CheckListsOfHoods(Findings& f) {
    std::vector<Int> hoods, runStarts;
    for (Int id = 1; id <= kRootId; ++id) {
        if (!InUse(id)) continue;
        if (FnIsBranchEntry(id) != 0) {
            if (static_cast<int>(hoods.size()) < decltype(g.HoodIdList)::hi) hoods.push_back(id);
            runStarts.push_back(id);
        } else if (FnIsAirCleaner(g.UPcoll[id]) != 0) {
            runStarts.push_back(id);
        }
    }
    CheckIdList(f, "the list of hoods", g.HoodIdList, g.NumberOfHoodIds, hoods);
    CheckIdList(f, "the list of hood losses", g.HoodLossIdList, g.NumberOfHoodLossIds, runStarts);
}

// The sequence numbers the ducts in use from the root: each duct once, at
// the number it holds, before every duct that feeds it.
void CheckSequence(Findings& f) {
    if (g.SequenceList[1] != g.RootId) f.Add("the sequence starts with " + Id(g.SequenceList[1]) + ", not the root");
    int end = 0;
    for (int k = 1; k <= decltype(g.SequenceList)::hi; ++k) {
        const Int id = g.SequenceList[k];
        if (id == 0) break;
        end = k;
        if (id != g.RootId && !InUse(id)) {
            f.Add("the sequence holds " + Id(id) + " at " + Id(k) + NotInUse(id));
            continue;
        }
        if (g.SequenceNo[id] != k)
            f.Add("the sequence holds " + Id(id) + " at " + Id(k) + ", which is numbered " + Id(g.SequenceNo[id]));
    }
    for (int k = end + 1; k <= decltype(g.SequenceList)::hi; ++k) {
        if (g.SequenceList[k] != 0) {
            f.Add("the sequence names " + Id(g.SequenceList[k]) + " past its end");
            break;
        }
    }
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const Int no = g.SequenceNo[id];
        if (id == g.RootId) continue;
        if (!InUse(id)) {
            if (no != 0) f.Add("duct " + Id(id) + ", which is not in use, is numbered " + Id(no) + " in the sequence");
            continue;
        }
        if (no < 1 || no > end || g.SequenceList[no] != id) {
            f.Add("duct " + Id(id) + " is numbered " + Id(no) + " but stands nowhere in the sequence");
            continue;
        }
        const Int down = g.DownId[id];
        if ((down == g.RootId || InUse(down)) && g.SequenceNo[down] >= no)
            f.Add("the sequence numbers " + Id(id) + " before " + Id(down) + ", which it flows into");
    }
}

// The order the passes treat the suction side in: the fan's inlet and every
// duct upstream of it, each once, at the position it holds, after every
// duct that feeds it.
void CheckComputeOrder(Findings& f) {
    const auto& list = g.ComputeOrderList;
    int end = 0;
    for (int k = 1; k <= decltype(g.ComputeOrderList)::hi; ++k) {
        const Int id = list[k];
        if (id == 0) break;
        end = k;
        if (!InUse(id)) {
            f.Add("the compute order holds " + Id(id) + " at " + Id(k) + NotInUse(id));
            continue;
        }
        if (g.ComputeOrderPosition[id] != k)
            f.Add("the compute order holds " + Id(id) + " at " + Id(k) + ", which stands at " +
                  Id(g.ComputeOrderPosition[id]));
    }
    for (int k = end + 1; k <= decltype(g.ComputeOrderList)::hi; ++k) {
        if (list[k] != 0) {
            f.Add("the compute order names " + Id(list[k]) + " past its end");
            break;
        }
    }
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const Int at = g.ComputeOrderPosition[id];
        const bool listed = at >= 1 && at <= end && list[at] == id;
        const bool suctionSide = InUse(id) && (id == kFanInletId || FnIsUpstreamOf(id, kFanInletId) != 0);
        if (!suctionSide) {
            if (at != 0) f.Add("duct " + Id(id) + ", which the compute order leaves out, stands at " + Id(at) + " of it");
            continue;
        }
        if (!listed) {
            f.Add("the compute order leaves out duct " + Id(id));
            continue;
        }
        const Int downAt = id == kFanInletId ? 0 : g.ComputeOrderPosition[g.DownId[id]];
        if (downAt != 0 && downAt <= at)
            f.Add("the compute order treats " + Id(id) + " after " + Id(g.DownId[id]) + ", which it feeds");
    }
}

// The report's ducts are ducts in use.
void CheckReport(Findings& f) {
    for (int k = 0; k <= decltype(g.ReportIdList)::hi; ++k) {
        const Int id = g.ReportIdList[k];
        if (id != 0 && !InUse(id)) f.Add("the report lists " + Id(id) + NotInUse(id));
    }
}

// The tree of a measured file as it links its ducts: each link an ID of a
// duct, whether the project holds it or not (the comparison shows both
// trees), and a duct the file measured marked with its own ID.
void CheckImportedTree(Findings& f) {
    for (Int id = 0; id <= kMaxDuctId; ++id) {
        const struct {
            const char* name;
            Int to;
        } links[] = {{"flows into", g.ImportedDownId[id]},
                     {"has as its first branch", g.ImportedUPb1[id]},
                     {"has as its collinear duct", g.ImportedUPcoll[id]},
                     {"has as its second branch", g.ImportedUPb2[id]}};
        for (const auto& link : links)
            if (link.to != 0 && !IsDuctId(link.to))
                f.Add("in the measured file's tree duct " + Id(id) + " " + link.name + " " + Id(link.to) +
                      ", which is no duct ID");
        const Int mark = g.ImportedIdPresent[id];
        if (mark != 0 && mark != id) f.Add("duct " + Id(id) + " is marked measured by the file as " + Id(mark));
    }
}

// The plenum table keeps its members in its first field alone: its start,
// then the run down from it, each once, to its end.
void CheckPlenumTable(Findings& f) {
    using Table = decltype(g.PlenumTable);
    for (int field = Table::rowLo; field <= Table::rowHi; ++field) {
        if (field == 1) continue;
        for (int j = Table::colLo; j <= Table::colHi; ++j)
            if (g.PlenumTable(field, j) != 0) {
                f.Add("the plenum table holds " + Id(g.PlenumTable(field, j)) + " in its field " + Id(field));
                break;
            }
    }
    int last = -1;
    while (last < Table::colHi && g.PlenumTable(1, last + 1) > 0) ++last;
    for (int j = last + 1; j <= Table::colHi; ++j)
        if (g.PlenumTable(1, j) != 0) {
            f.Add("the plenum lists " + Id(g.PlenumTable(1, j)) + " past its end");
            break;
        }
    for (int j = 1; j <= last; ++j)
        for (int before = 0; before < j; ++before)
            if (g.PlenumTable(1, before) == g.PlenumTable(1, j))
                f.Add("the plenum lists " + Id(g.PlenumTable(1, j)) + " twice");
    if (last < 0) return;
    const Int start = g.PlenumTable(1, 0);
    if (g.PlenumStartId != 0 && g.PlenumStartId != start)
        f.Add("the plenum's start is " + Id(g.PlenumStartId) + ", where its list starts at " + Id(start));
    if (last >= 1 && g.PlenumEndId != 0 && g.PlenumEndId != g.PlenumTable(1, last))
        f.Add("the plenum's end is " + Id(g.PlenumEndId) + ", where its list ends at " + Id(g.PlenumTable(1, last)));
}

// listsOfRecompute: also what the recompute makes of the tree (the lists,
// the types, the devices' places, the stack's end) and puts right.
std::vector<std::string> Inconsistencies(bool listsOfRecompute) {
    Findings f;
    CheckTree(f, listsOfRecompute);
    if (listsOfRecompute) {
        CheckTypes(f);
        CheckDevices(f);
    }
    CheckClones(f, listsOfRecompute);
    CheckActiveDuctAndPlenum(f);
    CheckLeftOutRecords(f, listsOfRecompute);
    CheckKeptDesign(f);
    if (listsOfRecompute) {
        CheckListsOfHoods(f);
        CheckSequence(f);
        CheckComputeOrder(f);
    }
    CheckReport(f);
    CheckImportedTree(f);
    CheckPlenumTable(f);
    return f.Take();
}

}  // namespace

std::vector<std::string> FnStoreInconsistencies() { return Inconsistencies(true); }

std::vector<std::string> FnStoreReferenceInconsistencies() { return Inconsistencies(false); }

namespace {

#ifdef NDEBUG
StoreCheckWatch installedWatch = nullptr;
#else
void StopOnFindings(const std::vector<std::string>& found) {
    std::fprintf(stderr, "The store's check after an edit or a recompute found:\n");
    for (const std::string& line : found) std::fprintf(stderr, "  %s\n", line.c_str());
    std::abort();
}
StoreCheckWatch installedWatch = &StopOnFindings;
#endif

}  // namespace

StoreCheckWatch InstallStoreCheckWatch(StoreCheckWatch watch) { return std::exchange(installedWatch, watch); }

void CheckStoreForWatch(StoreCheckPoint point) {
    if (installedWatch == nullptr) return;
    // What was told before the recompute is not told again after it.
    static std::vector<std::string> toldBefore;
    std::vector<std::string> found;
    if (point != StoreCheckPoint::AfterRecompute) {
        found = FnStoreReferenceInconsistencies();
        toldBefore = found;
    } else {
        for (std::string& line : FnStoreInconsistencies())
            if (std::find(toldBefore.begin(), toldBefore.end(), line) == toldBefore.end()) found.push_back(std::move(line));
        toldBefore.clear();
    }
    if (!found.empty()) installedWatch(found);
}

}  // namespace tml
