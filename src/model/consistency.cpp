#include "model/consistency.h"

#include <set>

#include "model/store.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr int kMasterSlots = 5;
constexpr int kDeviceSlots = 10;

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

// Each link of a duct in use names a duct in use that names it back; a duct
// out of use keeps no link. The root beyond the stack closes the tree.
void CheckTree(Findings& f) {
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const struct {
            const char* name;
            Int to;
        } ups[] = {{"first branch", g.UPb1[id]}, {"collinear duct", g.UPcoll[id]}, {"second branch", g.UPb2[id]}};
        if (id == g.RootId) {
            // Beyond the stack: no duct, but it takes the last one.
            const Int last = g.UPcoll[id];
            if (last != 0 && (!InUse(last) || g.DownId[last] != id))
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
    Int listed = 0;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (!InUse(id)) continue;
        ++listed;
        if (g.IdsInUseList[listed] != id) {
            f.Add("the list of ducts in use holds " + Id(g.IdsInUseList[listed]) + " where " + Id(id) + " stands");
            break;
        }
    }
    if (g.NumberOfIdsInUse != listed)
        f.Add("the list of ducts in use counts " + Id(g.NumberOfIdsInUse) + " of " + Id(listed));
    for (int k = listed + 1; k <= g.IdsInUseList.hi; ++k) {
        if (g.IdsInUseList[k] != 0) {
            f.Add("the list of ducts in use names " + Id(g.IdsInUseList[k]) + " past its end");
            break;
        }
    }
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

void CheckMasterList(Findings& f, const Arr<Int, 0, 5>& list, Int type, const char* name) {
    for (int k = 1; k <= kMasterSlots; ++k) {
        const Int id = list[k];
        if (id == 0) continue;
        if (!InUse(id))
            f.Add(std::string(name) + " names " + Id(id) + NotInUse(id));
        else if (g.DuctType[id] != type)
            f.Add(std::string(name) + " names " + Id(id) + ", which is " + TypeName(g.DuctType[id]));
        for (int before = 1; before < k; ++before)
            if (list[before] == id) f.Add(std::string(name) + " names " + Id(id) + " twice");
    }
}

// The master lists and each duct's master, as the clean-up of the clones
// leaves them.
void CheckClones(Findings& f) {
    CheckMasterList(f, g.BranchMasters, kTypeBranch, "the list of master branches");
    CheckMasterList(f, g.SubmainMasters, kTypeSubmain, "the list of master submains");
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        const Int master = g.CloneMaster[id];
        if (master == 0) continue;
        const std::string clone = "duct " + Id(id) + " is a clone of " + Id(master);
        if (!InUse(id))
            f.Add(clone + ", but is not in use itself");
        else if (!IsDuctId(master) || !InUse(master))
            f.Add(clone + NotInUse(master));
        else if (!IsCloneType(g.DuctType[id]))
            f.Add(clone + ", but is " + TypeName(g.DuctType[id]));
        else if (g.DuctType[master] != g.DuctType[id])
            f.Add(clone + ", which is " + TypeName(g.DuctType[master]) + " where the clone is " +
                  TypeName(g.DuctType[id]));
    }
}

void CheckActiveDuctAndPlenum(Findings& f) {
    if (!InUse(g.CurrentId) || g.CurrentId == g.RootId)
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
void CheckLeftOutRecords(Findings& f) {
    if (!g.LeftOutOfDerivation.empty() && g.ComputeFcorrNow == 0)
        f.Add("records of ducts left out of a derivation are kept where no derivation is under way");
    std::set<Int> seen;
    for (const LeftOutDuct& d : g.LeftOutOfDerivation) {
        if (!InUse(d.id)) f.Add("a record of a duct left out of the derivation names " + Id(d.id) + NotInUse(d.id));
        if (!seen.insert(d.id).second)
            f.Add("duct " + Id(d.id) + " has two records of a duct left out of the derivation");
    }
}

}  // namespace

std::vector<std::string> FnStoreInconsistencies() {
    Findings f;
    CheckTree(f);
    CheckTypes(f);
    CheckDevices(f);
    CheckClones(f);
    CheckActiveDuctAndPlenum(f);
    CheckLeftOutRecords(f);
    return f.Take();
}

}  // namespace tml
