#include "engine/clones.h"

#include "engine/airflowbasis.h"
#include "engine/display.h"
#include "engine/prepare.h"
#include "model/generation.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr int kMasterSlots = 5;

bool IsCloneType(Int type) { return type == kTypeBranch || type == kTypeSubmain; }

// The master list of the duct's type, or nullptr for other types.
Arr<Int, 0, 5>* MasterListOf(Int id) {
    switch (g.DuctType[id]) {
        case kTypeBranch: return &g.BranchMasters;
        case kTypeSubmain: return &g.SubmainMasters;
        default: return nullptr;
    }
}

void CleanUpList(Arr<Int, 0, 5>& list, Int type) {
    for (int k = 1; k <= kMasterSlots; ++k) {
        const Int id = list[k];
        if (id < 1 || id > kMaxDuctId || g.IdInUse[id] == 0 || g.DuctType[id] != type) list[k] = 0;
    }
    for (int a = 1; a <= kMasterSlots; ++a)
        for (int b = 1; b <= kMasterSlots; ++b)
            if (b != a && list[b] == list[a]) list[b] = 0;
}

}  // namespace

void CleanUpListOfClones() {
    // Every recompute asks: most projects have no master and no clone.
    if (g.BranchMasters.all_bytes_zero() && g.SubmainMasters.all_bytes_zero() && g.CloneMaster.all_bytes_zero())
        return;
    CleanUpList(g.BranchMasters, kTypeBranch);
    CleanUpList(g.SubmainMasters, kTypeSubmain);
    for (Int i = 1; i <= kMaxDuctId; ++i) {
        const Int m = g.CloneMaster[i];
        if (m == 0) continue;
        // A master out of use keeps the type it last had: a clone of a
        // master disconnected, deleted or renumbered away would copy the
        // inputs of a duct the project no longer holds.
        const bool keeps = g.IdInUse[i] != 0 && m >= 1 && m <= kMaxDuctId && g.IdInUse[m] != 0 &&
                           IsCloneType(g.DuctType[i]) && g.DuctType[m] == g.DuctType[i];
        if (!keeps) g.CloneMaster[i] = 0;
    }
}

void AssignToListOfCloneMasters(Int id) {
    CleanUpListOfClones();
    Arr<Int, 0, 5>* list = MasterListOf(id);
    if (!list) return;
    for (int k = 1; k <= kMasterSlots; ++k) {
        if ((*list)[k] == 0) {
            (*list)[k] = id;
            return;
        }
    }
}

void RemoveFromCloneMasterList(Int id) {
    for (int k = 1; k <= kMasterSlots; ++k) {
        if (g.BranchMasters[k] == id) g.BranchMasters[k] = 0;
        if (g.SubmainMasters[k] == id) g.SubmainMasters[k] = 0;
    }
}

void CloneAll(Int master) {
    const Int type = g.DuctType[master];
    if (!IsCloneType(type)) return;
    for (Int i = 1; i <= kMaxDuctId; ++i)
        if (g.DuctType[i] == type) g.CloneMaster[i] = master;
    NoteProjectChange(ProjectChange::Reshaped);
}

namespace {

// The airflow inputs of a hood, which the modes write over while measured
// values are used.
struct HoodAirflowValues {
    Single Qinput = 0, Qdry = 0, Qvar303 = 0;
    Int Qinputbasis = 0;
};
HoodAirflowValues AirflowValuesOf(Int id) { return {g.Qinput[id], g.Qdry[id], g.Qvar303[id], g.Qinputbasis[id]}; }
void PutBackAirflowValues(Int id, const HoodAirflowValues& v) {
    g.Qinput[id] = v.Qinput;
    g.Qdry[id] = v.Qdry;
    g.Qvar303[id] = v.Qvar303;
    g.Qinputbasis[id] = v.Qinputbasis;
}

}  // namespace

std::string CopyMastersToClones() {
    const bool modes = g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0;
    std::string told;
    for (Int i = 1; i <= kMaxDuctId; ++i) {
        const Int master = g.CloneMaster[i];
        if (master < 1 || g.IdInUse[i] == 0) continue;
        const bool hoods = modes && FnIsBranchEntry(i) != 0 && FnIsBranchEntry(master) != 0;
        // A clone takes its master's readings with its inputs, and with
        // them what the modes hold (an entry coefficient the readings
        // formed): its design takes the master's design.
        if (!hoods) {
            CloneIdValues(i, master);
            TakeDesignOfMaster(i, master);
            continue;
        }
        // The master's airflow as its label shows it: its design in the modes.
        const HoodAirflowInput airflow{HoodAirflowInput::Kind::Airflow, FnQinputOnShownBasis(master),
                                       FnAirflowBasisOfId(master)};
        const HoodAirflowValues own = AirflowValuesOf(i);
        CloneIdValues(i, master);
        PutBackAirflowValues(i, own);
        TakeDesignOfMaster(i, master);
        const std::string hood = "hood " + std::to_string(i);
        if (std::string refusal = FnHoodAirflowInputRefusal(i, airflow, "the airflow of " + hood); !refusal.empty())
            told += (told.empty() ? "" : "\n\n") + ("Clone " + hood + " took the inputs of hood " +
                                                     std::to_string(master) + " but its airflow. " + refusal);
        else
            TakeHoodAirflowInput(i, airflow);
    }
    // A clone takes what its master was given and leaves the rest to the
    // preparation every edit and the open of its file run: a branch that
    // took the angle of a master running straight into its junction (0,
    // none) enters at the default angle, as the open of the project's save
    // gives it. A clone whose inputs cannot be completed (a project that
    // cannot be computed) is the recompute's to tell.
    (void)PrepareProjectInputs();
    NoteProjectChange(ProjectChange::Reshaped);
    return told;
}

void ToggleCloneMaster(Int id) {
    if (FnIsCloneMaster(id)) {
        RemoveFromCloneMasterList(id);
    } else {
        AssignToListOfCloneMasters(id);
        g.CloneMaster[id] = 0;  // a master copies from no one
    }
    NoteProjectChange(ProjectChange::Reshaped);
}

void ChooseCloneMaster(Int id, int slot) {
    if (slot == 0 || g.CloneMaster[id] != 0) {
        g.CloneMaster[id] = 0;
        return;
    }
    if (slot < 1 || slot > kMasterSlots) return;
    Arr<Int, 0, 5>* list = MasterListOf(id);
    if (!list) return;
    g.CloneMaster[id] = (*list)[slot];
    if (FnIsCloneMaster(id)) RemoveFromCloneMasterList(id);
    NoteProjectChange(ProjectChange::Reshaped);
}

}  // namespace tml
