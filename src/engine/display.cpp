#include "engine/display.h"

#include <cmath>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/prepare.h"
#include "model/errors.h"
#include "model/navigator.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"

namespace tml {

namespace {

// Stands for "no sum": a hood percent against it is a small number that
// shows the duct has no hood upstream.
constexpr Single kNoHoodAirflow = 1000000;

// Shown where a ratio has no base (no area, no target velocity, no airflow).
const char* const kTilt = "tilt";

std::string Percent(double value) { return FnFormatValue(static_cast<float>(value), 5, 0) + "%"; }

std::string Number(double value, int width, Int unitKind) {
    return FnFormatValue(static_cast<float>(value), width, unitKind);
}

std::string ShapeText(Int shape) {
    switch (shape) {
        case 0:
        case 1: return "Rnd";
        case 2: return "Rect";
        case 3: return "Oval";
        default: return std::to_string(shape);
    }
}

}  // namespace

void GoToInputScreenForId(Int id, const std::string& fromForm) {
    if (id >= 1 && id <= kMaxDuctId && g.IdInUse[id] != 0) g.CurrentId = id;
    if (g.CurrentId == 0) g.CurrentId = kFanInletId;
    const char* target = "frmQuickInput";
    if (g.CurrentId == kFanId) {
        target = "frmFan";
    } else if (g.AirCleanerNo[g.CurrentId] >= 1) {
        target = "frmAirCleaner";
    }
    SwitchForms(fromForm, target);
}

void MakeListOfNeighborIds(Int id) {
    g.UPb1[0] = 0;
    g.UPb2[0] = 0;
    g.DownId[0] = 0;
    auto inUse = [](Int x) -> Int { return g.IdInUse[x] != 0 ? x : 0; };
    Int down = g.DownId[id];
    g.JunctionGeometry[0] = inUse(g.UPb1[id]);
    g.JunctionGeometry[1] = inUse(g.UPcoll[id]);
    g.JunctionGeometry[2] = inUse(g.UPb2[id]);
    g.JunctionGeometry[3] = g.CurrentId;
    g.JunctionGeometry[4] = g.UPb1[down];
    g.JunctionGeometry[5] = g.UPb2[down];
    g.JunctionGeometry[6] = inUse(down);
    for (int slot = 0; slot <= 6; ++slot) SetDuctType(g.JunctionGeometry[slot]);
}

bool FnIsCloneMaster(Int id) {
    for (int k = 1; k <= 5; ++k) {
        if (g.BranchMasters[k] == id || g.SubmainMasters[k] == id) return true;
    }
    return false;
}

Single FnSumOfHoodAirflowsUpstream(Int id) {
    Single sum = 0;
    if (id >= 1) {
        g.Qvar303[0] = 0;
        if (FnIsBranchEntry(id) != 0) {
            sum = g.Qvar303[g.IdIdentity[id]];
        } else {
            for (Int j = 1; j <= kMaxDuctId; ++j) {
                if (g.SequenceNo[j] > 0 && FnIsBranchEntry(j) != 0 && FnIsUpstreamOf(j, id) != 0) {
                    sum += g.Qvar303[g.IdIdentity[j]];
                }
            }
        }
    }
    if (sum == 0 || sum > 999999) sum = kNoHoodAirflow;
    return sum;
}

namespace {
Single PercentOfHoods(Int id, Single hoodAirflowSum) {
    return hoodAirflowSum > 0 ? 100 * g.Qfinal[id] / hoodAirflowSum : 0;
}
}  // namespace

Single FnAirflowPercentOfHoods(Int id) { return PercentOfHoods(id, FnSumOfHoodAirflowsUpstream(id)); }

std::vector<Single> HoodAirflowSumsUpstream() {
    std::vector<Single> sum(kMaxDuctId + 1, 0);
    std::vector<Int> walkOf(kMaxDuctId + 1, 0);  // the hood whose walk last counted the duct
    g.Qvar303[0] = 0;
    g.DownId[0] = 0;
    // In ascending hood order, as the single sums add them, so the totals agree
    // to the last bit; a duct reached twice by one walk (damaged links) counts once.
    for (Int j = 1; j <= kMaxDuctId; ++j) {
        if (g.SequenceNo[j] <= 0 || FnIsBranchEntry(j) == 0) continue;
        const Single q = g.Qvar303[g.IdIdentity[j]];
        Int x = j;
        for (int step = 0; step < kMaxWalkSteps && g.DownId[x] > 0; ++step) {
            x = g.DownId[x];
            if (x > kMaxDuctId || walkOf[x] == j) continue;
            walkOf[x] = j;
            sum[x] += q;
        }
    }
    for (Int id = 0; id <= kMaxDuctId; ++id) {
        if (id >= 1 && FnIsBranchEntry(id) != 0) sum[id] = g.Qvar303[g.IdIdentity[id]];
        if (id < 1) sum[id] = 0;
        if (sum[id] == 0 || sum[id] > 999999) sum[id] = kNoHoodAirflow;
    }
    return sum;
}

std::string FnHoodPercentText(Int id, Single hoodAirflowSum) {
    if (g.Area[id] * g.Vt[id] > 0) return Percent(PercentOfHoods(id, hoodAirflowSum));
    return kTilt;
}

std::string FnDisplayValueText(Int id, Int choice, Flag showStandardAir) {
    // Percents of the hood airflows (a walk over the whole tree) are worked
    // out only for the codes that show them.
    auto hoodPercent = [id]() { return FnHoodPercentText(id, FnSumOfHoodAirflowsUpstream(id)); };
    // The air's volume per standard volume at the duct. A site whose air
    // cannot be worked out (an altitude beyond reach: the system cannot be
    // computed, and its compute says why) leaves it unknown: the codes that
    // show it read "tilt", the others show what the model holds.
    bool densityKnown = true;
    Single actualPerStandard = 1;
    try {
        actualPerStandard = ActualPerStandardVolumeBy(id, AirflowDensity::Computed);
    } catch (const RuntimeError&) {
        densityKnown = false;
    }
    std::string velocityPercent = kTilt;
    if (densityKnown && id != kFanId && g.Vt[id] > 0 && g.Area[id] > 0) {
        velocityPercent = Percent(100.0 * g.Qfinal[id] * actualPerStandard / g.Area[id] / g.Vt[id]);
    }
    double factor = (actualPerStandard > 0.3f && showStandardAir == 0) ? actualPerStandard : 1.0;
    const bool actualAirUnknown = !densityKnown && showStandardAir == 0;

    switch (choice) {
        case 0:
        case 1:
        case 2:
        case 3: return Str(static_cast<int>(id));
        case 10: return hoodPercent();
        case 11: return actualAirUnknown ? kTilt : Number(factor * g.Qdry[id], 6, 6);
        case 12: return actualAirUnknown ? kTilt : Number(factor * g.Qint[id], 6, 6);
        case 13: return actualAirUnknown ? kTilt : Number(factor * g.Qfinal[id], 6, 6);
        case 14:
            if (FnIsAirCleaner(id) != 0 || id == kFanId) return hoodPercent();
            if (g.Area[id] * g.Vt[id] * g.Qfinal[id] > 0) return hoodPercent() + "/" + velocityPercent;
            return kTilt;
        // Beside the basis its label shows (code 16), as every table shows it.
        case 15: return Number(FnQinputOnShownBasis(id), 6, 6);
        case 16: return FnQinputBasisTextForId(id);
        case 20: return velocityPercent;
        case 21: return Number(g.Vt[id], 5, 5);
        case 22: return Number(g.Vint[id], 5, 5);
        case 23:
            // The actual velocity; a duct without area has none to show.
            if (g.Area[id] <= 0 || !densityKnown) return kTilt;
            return Number(actualPerStandard * g.Qfinal[id] / g.Area[id], 5, 5);
        case 30: return Number(g.Dia[id], 5, 2);
        case 31: return FnYMarkForTrue(g.FixedSize[id]);
        case 32: return Number(g.Length[id], 5, 4);
        case 33: return Str(static_cast<int>(FnElbowCount(id)));
        case 34: return Number(g.Roughness[id], 5, 3);
        case 35: return ShapeText(g.Shape[id]);
        case 36: return Number(g.Width[id], 5, 2);
        case 40: return Number(g.Fcorr[id], 5, 0);
        case 41:
            if (g.VP[id] > 0 && g.Qfinal[id] > 0) return Number(g.DamperCoefficient[id] + g.Fdamp[id], 5, 0);
            return kTilt;
        case 42: return Number(g.Fel[id], 5, 0);
        case 43: return g.Fhood[id] > 1 ? Number(g.Fhood[id] - 1, 5, 0) : "";
        case 44: return Number(g.Fmisc[id], 5, 0);
        case 45: return Number(g.Fslot[id], 5, 0);
        case 46: return Number(g.DamperCoefficient[id], 5, 0);
        case 47: return Number(g.SumCF[id], 5, 0);
        case 48: return Number(g.Xrun[id], 5, 0);
        case 49: return Number(g.Xend[id], 5, 0);
        case 50:
        case 62: return Number(std::fabs(g.MeasSPh[id]), 5, 7);
        case 51:
        case 63: return Number(std::fabs(g.MeasSPend[id]), 5, 7);
        case 52: return Number(g.Vmeas[id], 5, 5);
        case 60: return Number(std::fabs(g.DuctSP[id]), 5, 7);
        case 61: return Number(std::fabs(g.SPJ[id]), 5, 7);
        case 70: return Number(g.Tdb[id], 5, 20);
        case 71: return Number(g.RelHum[id], 5, 0);
        case 80: return FnIsCloneMaster(id) ? std::to_string(id) : "";
        case 81: return std::to_string(g.CloneMaster[id]);
        default: return "???";
    }
}

}  // namespace tml
