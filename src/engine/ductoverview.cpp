#include "engine/ductoverview.h"

#include "engine/airflowbasis.h"
#include "engine/computeduct.h"
#include "engine/hoods.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "engine/transitions.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

bool FnIsOverviewDuct(Int id) {
    return id >= 1 && id <= 1000 && g.IdInUse[id] != 0 && id != kFanId && g.DuctType[id] != kTypeCollector &&
           g.AirCleanerNo[id] == 0;
}

std::vector<Int> MakeListOfOverviewDucts() {
    std::vector<Int> listed;
    for (Int id = 1; id <= 1000; ++id)
        if (FnIsOverviewDuct(id)) listed.push_back(id);
    return listed;
}

Int FnOverviewActiveId(Int active, const std::vector<Int>& listed) {
    if (active <= 0 || active > kMaxDuctId || active == kFanId) active = listed.empty() ? Int{0} : listed.front();
    if (g.DuctType[active] == kTypeCollector || g.AirCleanerNo[active] > 0) active = g.UPcoll[active];
    if (active == 0) active = kFanInletId;
    return active;
}

bool FnIsOverviewBranchEntry(Int id) { return id != kFanId && g.UPb1[id] + g.UPcoll[id] + g.UPb2[id] == 0; }

OverviewDuct ComputeOverviewDuct(Int id) {
    OverviewDuct duct;
    // The screen shows the duct after the recompute, whose model it is. The
    // duct computed once more on its own gives the airflows shown, but would
    // leave values no recompute leaves (a main's balanced airflow taken back
    // to its first pass, the section a duct after a device hands the device,
    // a duct left as the file holds it while factors are derived), which the
    // next save would write though the screen was only looked at.
    WithModelUnchanged([&duct, id] {
        ComputeSlotVelocityAndSP(id);
        ComputeDuct(id, kFalse);
        duct.branchEntry = FnIsOverviewBranchEntry(id);
        SetDuctType(id);
        SizeDuct(id);
        ComputeAirflowsFromInputBasis(id, duct.qAltitude, duct.qActual);
    });
    return duct;
}

OverviewAngle FnOverviewAngle(Int id) {
    OverviewAngle angle;
    const Int down = g.DownId[id];
    if (id > 0 && down > 0 && (g.UPb1[down] == id || g.UPb2[down] == id)) {
        // The computation derives the entry angle from the lateral angle.
        angle = {true, "Junction entry angle", 346, id};
    } else if (id > 0 && down > 0 && g.UPcoll[down] == id && FnContinuesUpstreamDuct(down)) {
        angle = {true, "Taper angle, transition= " + Str(g.TaperAngle[down]), 340, down};
    }
    return angle;
}

void OverviewHoodFrameSize(Int id, int& width, int& height) {
    const bool slot = g.SlotComputedVariable[id] > 0;
    width = slot ? 5520 : 3200;
    height = (slot || g.HasHoodFilter[id] != 0) ? 1430 : 1100;
}

}  // namespace tml
