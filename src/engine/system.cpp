#include "engine/system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/aircleaners.h"
#include "engine/airflowbasis.h"
#include "engine/balance.h"
#include "engine/clones.h"
#include "engine/computeduct.h"
#include "engine/defaults.h"
#include "engine/density.h"
#include "engine/entrycheck.h"
#include "engine/fanmatch.h"
#include "engine/fantables.h"
#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/hoods.h"
#include "engine/lossratios.h"
#include "engine/numerics.h"
#include "engine/plenum.h"
#include "engine/prepare.h"
#include "engine/psychro.h"
#include "engine/sizing.h"
#include "engine/transitions.h"
#include "model/consistency.h"
#include "model/projectwriter.h"
#include "model/errortrap.h"
#include "model/keptdesign.h"
#include "model/layout.h"
#include "model/programsown.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr int kMaxIdsInTree = 1002;

Single FlowScale(Int id) { return FnFanFlowScale(id); }

void OrderUpstream(Int id, Int& counter, int depth) {
    if (depth > kMaxIdsInTree) throw RuntimeError(kErrSubscript, "OrderIdsUpstreamFirst");
    for (Int up : {g.UPcoll[id], g.UPb2[id], g.UPb1[id]})
        if (up > 0) OrderUpstream(up, counter, depth + 1);
    IncrementCount(counter);
    g.ComputeOrderList[counter] = id;
    g.ComputeOrderPosition[id] = counter;
}

// The ducts the loss-ratio step of a pass visits from the compute-order list
// (ForEachDuctInComputeOrder), listed here as the fan-to-hood pass will list
// them (OrderIdsUpstreamFirst from 639): every duct upstream of 639, up to the
// sixth list entry that holds no duct in use. None when the links would make
// that list raise its error.
DuctIdSet DuctsGivenLossRatiosLater() {
    std::array<Int, kMaxIdsInTree + 1> order;  // positions 1..count in use
    int count = 0;
    bool fits = true;
    auto list = [&](auto& self, Int id, int depth) -> void {
        if (!fits || depth > kMaxIdsInTree || id > kMaxIdsInTree) {
            fits = false;
            return;
        }
        for (Int up : {g.UPcoll[id], g.UPb2[id], g.UPb1[id]})
            if (up > 0) self(self, up, depth + 1);
        if (!fits || count >= kMaxIdsInTree) {
            fits = false;
            return;
        }
        order[++count] = id;
    };
    list(list, kFanInletId, 0);
    DuctIdSet ids;
    if (!fits) return ids;
    int miss = 0;
    for (int pos = 1; pos <= count && pos <= kMaxDuctId; ++pos) {
        const Int id = order[pos];
        if (id > 0 && g.IdInUse[id] != 0) {
            ids.set(std::size_t(id));
        } else if (++miss > 5) {
            break;
        }
    }
    return ids;
}

// The last position of SequenceList that names a duct the passes compute
// (1..1000); the list holds none after it. The list stays as it is while the
// system is computed.
int LastSequencePosition() {
    for (int p = 1001; p >= 1; --p) {
        const Int id = g.SequenceList[p];
        if (id >= 1 && id <= 1000) return p;
    }
    return 0;
}

// The static pressures of the ducts as the pass found them: until the pass
// computes a duct, its pressure is the one the pass before left.
class PressuresAtPassStart {
public:
    PressuresAtPassStart() {
        for (int id = 0; id <= kMaxIdsInTree; ++id) sp_[std::size_t(id)] = g.DuctSP[Int(id)];
    }
    Single operator[](Int id) const { return sp_[std::size_t(id)]; }

private:
    std::array<Single, kMaxIdsInTree + 1> sp_;
};

bool SameBits(Single a, Single b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Two positive floats next to each other.
bool AFloatStepApart(Single a, Single b) {
    const std::uint32_t x = std::bit_cast<std::uint32_t>(a), y = std::bit_cast<std::uint32_t>(b);
    return x + 1 == y || y + 1 == x;
}

// Runs of a duct's computation, at most, to find the density of its own
// pressure; one that finds none keeps its last run, and the passes go on.
constexpr int kRunsToTheDensityOfItsPressure = 8;

// A duct's density factor is formed from its static pressure (the absolute
// pressure of its air), and its static pressure from the velocity pressures
// that density gives and from the pressure it is fed with, rescaled to that
// density. Taken from the pressure the pass before left, the density lagged a
// pass behind, and a float computation need not come to rest: a duct whose
// pressure falls as its density rises went back and forth between two
// densities a float step apart on every pass, and the whole system with it.
// So the duct is computed again at the density of the pressure it came to,
// until its pressure gives the density it was computed with: its density is
// that of its own pressure of the same pass, whatever pressure it held
// before. Where two densities a float step apart each give the other, it
// keeps the lower, whichever it met first.
//
// The first density tried is that of the pressure the duct held, moved by as
// much as the pressure of the duct feeding it (computed already in this pass)
// has moved since the pass began: on the suction side a duct's pressure
// follows the pressure it is fed with, and most ducts then give their
// density back at once.
template <class Compute>
void ComputeAtTheDensityOfItsPressure(Int id, const PressuresAtPassStart& start, const Compute& compute) {
    Int sign = 0;
    GetFanSideSign(id, sign);
    const Int feeding = g.UPcoll[id];
    if (sign == -1 && feeding > 0 && feeding <= kMaxIdsInTree)
        g.DuctSP[id] = g.DuctSP[id] + (g.DuctSP[feeding] - start[feeding]);
    bool ranBefore = false;
    Single densityBefore = 0;
    for (int run = 1; run <= kRunsToTheDensityOfItsPressure; ++run) {
        const Single from = g.DuctSP[id];
        compute(id);
        const Single used = FnDensityFactorAtPressure(id, from);
        const Single given = FnDensityFactor(id);
        if (SameBits(given, used)) return;
        if (ranBefore && SameBits(given, densityBefore) && AFloatStepApart(given, used)) {
            // The lower of the two: computed at it now, or once more.
            if (given < used) compute(id);
            return;
        }
        ranBefore = true;
        densityBefore = used;
    }
}

// The passes start from nothing (FreshStart): the first ones carry every
// pressure a long way, and a duct worked out there to the density of its
// own pressure took four runs in the first pass and two in the second, for
// pressures the next pass moves again. In these passes each duct is
// computed once, at the density of the pressure it holds; from the next on,
// at the density of its own pressure of the same pass, so that the passes
// come to rest as before.
constexpr int kPassesAtTheDensityHeld = 2;

// Every duct after all ducts upstream of it: SequenceList walked backwards.
// formedLater: the ducts whose pressure ratio the loss-ratio step forms
// again (DuctsGivenLossRatiosLater), the same in every pass of a recompute.
// ownDensity: each duct worked out to the density of its own pressure.
void HoodToFanPass(int lastPosition, const DuctIdSet& formedLater, bool ownDensity) {
    PressureRatiosFormedLater leaveOut(formedLater);
    const PressuresAtPassStart start;
    for (int p = lastPosition; p >= 1; --p) {
        const Int id = g.SequenceList[p];
        if (id < 1 || id > 1000) continue;
        Int down, self, coll, b1, b2, down2;
        GetConnections(id, down, self, coll, b1, b2, down2);  // also clears the links of ID 0
        if (!FnContinuesUpstreamDuct(id)) {
            g.Ftransition[id] = 0;
            g.TaperAngle[id] = 0;
        }
        // A duct fed by its second branch alone is balanced too: balancing
        // sets the branch's junction pressure, from which the manual's
        // junction method starts the duct.
        const bool computedAsDuct = id != kFanId && g.AirCleanerNo[id] == 0 && !FnSkippedForCorrectionFactors(id);
        if ((g.UPcoll[id] > 0 || g.UPb1[id] > 0 || g.UPb2[id] > 0) && !FnSkippedForCorrectionFactors(id)) {
            // ComputeDuct refreshes the duct's density again: it forms the
            // pressure ratio.
            PressureRatioLeftOut leftOut(computedAsDuct ? id : Int{-1});
            // ComputeDuct computes the velocity of a duct with upstream ducts
            // first (step 6), reading nothing the balancing's refresh writes
            // but the last main duct's section, which it copies to the root
            // before (step 2).
            if (computedAsDuct && id != g.RootId && id != g.UPcoll[g.RootId])
                BalanceJunctionBeforeVelocity(id);
            else
                BalanceJunction(id);
        }
        if (id == kFanId) continue;
        if (g.AirCleanerNo[id] > 0) {
            if (ownDensity)
                ComputeAtTheDensityOfItsPressure(id, start, ComputeAirCleanerSegment);
            else
                ComputeAirCleanerSegment(id);
        } else if (computedAsDuct) {
            if (ownDensity)
                ComputeAtTheDensityOfItsPressure(id, start, [](Int duct) { ComputeDuct(duct, kFalse); });
            else
                ComputeDuct(id, kFalse);
        } else if (FnSkippedForCorrectionFactors(id) && (g.UPcoll[id] > 0 || g.UPb1[id] > 0 || g.UPb2[id] > 0)) {
            // A duct left out still carries the airflow the ducts upstream
            // of it deliver now: an airflow kept from before would rescale
            // every measured duct upstream on the way back from the fan. A
            // device upstream delivers its dry airflow, as balancing the
            // junction after it sets where that is balanced: the airflow it
            // takes from the final airflows of the pass before kept on the
            // fan the total of a hood taken away.
            for (Int up : {g.UPcoll[id], g.UPb1[id], g.UPb2[id]})
                if (up > 0 && g.AirCleanerNo[up] > 0) g.Qint[up] = FlowScale(up) * g.Qdry[up];
            g.Qint[0] = 0;
            g.Qdry[id] = g.Qint[g.UPcoll[id]] + g.Qint[g.UPb1[id]] + g.Qint[g.UPb2[id]];
            g.Qint[id] = FlowScale(id) * g.Qdry[id];
            g.Qfinal[id] = g.Qint[id];
        }
    }
}

// The fan and every duct after it carry the airflow of the duct into the fan.
void HandOverAtFan() {
    g.Qdry[0] = 0;
    const Single inletSP = g.DuctSP[kFanInletId];
    g.Qdry[kFanId] = g.Qdry[kFanInletId];
    g.Qfinal[kFanId] = g.Qfinal[kFanInletId];
    g.DuctSP[kFanId] = inletSP;
    g.SPJ[kFanId] = inletSP;
    g.JunctionSP[kFanId] = inletSP;
    g.SPJ[kFanInletId] = inletSP;
    g.JunctionSP[kFanInletId] = inletSP;

    const Single q = g.Qdry[kFanInletId];
    Int id = kFanInletId;
    for (int steps = 0; steps < kMaxIdsInTree; ++steps) {
        if (g.DownId[id] == g.RootId || id < 1 || g.DownId[id] < 1) break;
        id = g.DownId[id];
        g.Qdry[id] = q;
        g.Qint[id] = FlowScale(id) * q;
        g.Qfinal[id] = FlowScale(id) * q;
    }
    g.SPJ[1000] = 0;
    // The root stands for the discharge end of the last duct, its air too:
    // set here in every pass, also while that duct is left out of a
    // derivation of correction factors. Else the density the ratios' walk
    // gives the root, which the discharge pass reads, would follow a
    // temperature the root kept from before (a new system gives it one, a
    // project read from its file none), and the same project gave other
    // pressures once saved and opened again.
    const Int last = g.UPcoll[1000];
    g.VP[1000] = g.VP[last];
    g.Tdb[1000] = g.Tdb[last];
    g.H2O[1000] = g.H2O[last];
}

// Dampers on all branch ducts: the damper pressures set at every junction
// are summed along each path and moved into the branch-entry ducts.
void CarryDamperPressuresUpstream(Int id) {
    const Int down = g.DownId[id];
    g.DamperSP[down] = 0;
    g.DuctSP[0] = 0;
    g.Qdry[0] = 0;
    g.Qint[id] = FlowScale(id) * g.Qdry[id];
    g.Qfinal[id] = g.Qint[id];
    g.SPJ[id] = g.DuctSP[id] + g.DamperSP[id];
    for (Int up : {g.UPcoll[id], g.UPb1[id], g.UPb2[id]}) g.DamperSP[up] += g.DamperSP[id];
    g.DamperSP[down] = 0;
}

// Balancing by airflow: the correction of final to dry airflow found at the
// downstream duct reaches every duct upstream of it, and the duct's static
// pressure follows its final airflow by SP ~ Q^Qexponent.
void CarryAirflowCorrectionsUpstream(Int id) {
    const Int down = g.DownId[id];
    const Int state = g.DamperOrBoosterState[id];
    g.DamperSP[id] = (state == 1 || state == -1) ? g.JunctionSP[id] - g.DuctSP[id] : 0;
    g.DownId[1000] = 0;
    g.Qdry[0] = 0;
    if (g.Qdry[down] > 0) {
        g.Qfinal[id] = static_cast<Single>(static_cast<double>(g.Qint[id]) * g.Qfinal[down] /
                                           (static_cast<double>(FlowScale(down)) * g.Qdry[down]));
        if (g.Qdry[id] > 0) {
            const double ratio =
                g.Qfinal[id] / (static_cast<double>(FlowScale(id)) * g.Qdry[id]);
            g.SPJ[id] = static_cast<Single>(g.DuctSP[id] * FnPower(ratio, g.Qexponent));
        } else {
            g.SPJ[id] = 0;
        }
    } else {
        g.Qfinal[id] = g.Qint[id];
        g.SPJ[id] = g.DuctSP[id];
    }
}

// The suction side in the order the passes treat it, every duct after the
// ducts that feed it; returns how many it lists. The list is made anew:
// entries past its end, left by a larger tree (the project open before,
// ducts since chopped), would have the ratio and correction walks, which
// run on until entries stop naming ducts in use, treat ducts a second time
// and out of order.
Int MakeComputeOrder() {
    g.ComputeOrderList.fill(0);
    g.ComputeOrderPosition.fill(0);
    Int counter = 0;
    OrderIdsUpstreamFirst(kFanInletId, counter);
    return counter;
}

void FanToHoodPass(LinkAnswersHeld& links) {
    // The root's DownId is cleared on the way: where it held a duct, every
    // duct's place after the fan is asked about anew.
    const bool rootLinkCut = g.DownId[1000] != 0;
    const Int counter = MakeComputeOrder();
    for (int i = counter; i >= 1; --i) {
        const Int id = g.ComputeOrderList[i];
        // A duct left out while correction factors are derived keeps its
        // balanced static pressure: the derivation takes it where the duct
        // has no reading, and rescaling the pressure it was not recomputed
        // with would lose the balancing.
        const bool keepsItsPressure = FnSkippedForCorrectionFactors(id) && g.AirCleanerNo[id] == 0;
        const Single balanced = g.SPJ[id];
        if (g.UseDampers != 0)
            CarryDamperPressuresUpstream(id);
        else
            CarryAirflowCorrectionsUpstream(id);
        if (keepsItsPressure) g.SPJ[id] = balanced;
        if (g.DamperShut[id] != 0) {
            g.Qint[id] = 1;  // cfm: a shut damper still leaks
            g.Qfinal[id] = 1;
        }
        if (g.VPactual[id] == 0) g.VPactual[id] = g.VP[id];
        g.Fdamp[id] = g.VPactual[id] > 0 ? -g.DamperSP[id] / g.VPactual[id] : 0;
    }
    if (rootLinkCut && g.DownId[1000] == 0) links.Forget();
}

// The last duct before the root discharges to the atmosphere: its static
// pressure is its own run loss.
void DischargeEnd() {
    g.VP[0] = 0;
    g.SPrun[0] = 0;
    g.DownId[0] = 0;
    g.SPJ[g.RootId] = 0;
    g.DuctSP[g.RootId] = 0;
    const Int last = g.LastMainId;
    g.SPJ[last] = std::fabs(g.SPrun[last]);
    g.DuctSP[last] = g.SPJ[last];
    g.JunctionSP[last] = g.SPJ[last];

    Int id = kFanId;
    for (int steps = 0; steps < kMaxIdsInTree && g.DownId[g.DownId[id]] > 0; ++steps) id = g.DownId[id];
    g.LastMainId = id;
}

// From the outlet back to the fan: each duct's static pressure is the total
// pressure of the duct after it, rescaled to its own density, plus its run
// loss and the loss of the fitting into that duct, less its own VP.
void DischargePass() {
    Int id = g.LastMainId;
    for (int n = 0; id != kFanId && n < 1001; ++n) {
        Int down, self, coll, b1, b2, down2;
        GetConnections(id, down, self, coll, b1, b2, down2);
        if (g.DenF[down] < 0.1f) g.DenF[down] = 1;
        const double r = (static_cast<double>(g.DenF[id]) / g.DenF[down]) *
                         (1 + 1.60778 * g.H2O[down]) / (1 + 1.60778 * g.H2O[id]);
        const double tpDown = (static_cast<double>(g.SPJ[down]) + g.VP[down]) * r;
        if (g.AirCleanerNo[id] > 0)
            g.SPJ[id] = static_cast<Single>(r * g.SPJ[down] + std::fabs(g.SPrun[id]));
        else
            g.SPJ[id] = static_cast<Single>(std::fabs(g.SPrun[id]) + tpDown - g.VP[id] +
                                            std::fabs(g.SPvar337[down]));
        if (g.SPJ[id] > 0) {
            g.DuctSP[id] = g.SPJ[id];
            g.JunctionSP[id] = g.DuctSP[id];
        }
        id = g.UPcoll[id];
    }
}

void ComputeOnePass(int lastSequencePosition, const DuctIdSet& formedLater, bool ownDensity, LinkAnswersHeld& links) {
    g.LastMainId = g.UPcoll[g.RootId];
    HoodToFanPass(lastSequencePosition, formedLater, ownDensity);
    HandOverAtFan();
    FanToHoodPass(links);
    DischargeEnd();
    DischargePass();
    ComputeXandRatiosForAllDucts();
    // The fan line is read at this system's Xsys, never at one a screen or
    // the project before left.
    ComputeSystemCoefficient();
    MatchAirflowsToFan();
}

// Airflows and static pressures of every duct the passes compute, compared
// with those of the pass before: settled when none moved by more than
// 1e-5 of itself (a few units in the last place of a Single). With them the
// actual velocity pressure and airflow, which a pass reads from the pass
// before (a device's law its actual airflow, a damper's coefficient the
// actual velocity pressure; a device discharging into another device has
// them moved by an edit that moves no airflow or pressure): a first pass is
// settled only where it found them as it leaves them.
class SettlingCheck {
public:
    explicit SettlingCheck(int lastSequencePosition) { Remember(lastSequencePosition); }

    bool Settled() {
        bool settled = true;
        for (int i = 0; i < count_; ++i) {
            const Int id = ids_[i];
            const Watched now = WatchedOf(id);
            for (int k = 0; k < kWatched; ++k) {
                // The same bits are close, no number included, but for an
                // infinity, which is not: most values of a pass near the
                // end are.
                if (const std::uint32_t bits = std::bit_cast<std::uint32_t>(now[k]);
                    std::bit_cast<std::uint32_t>(before_[i][k]) == bits && (bits & 0x7fffffffu) != 0x7f800000u)
                    continue;
                if (!Close(before_[i][k], now[k], kFloor[k])) settled = false;
                before_[i][k] = now[k];
            }
        }
        return settled;
    }

private:
    static constexpr int kWatched = 6;
    // Below these (cfm, in. w.g.) a change is no change.
    static constexpr double kFloor[kWatched] = {1e-3, 1e-3, 1e-6, 1e-6, 1e-6, 1e-3};

    using Watched = std::array<Single, kWatched>;
    static Watched WatchedOf(Int id) {
        return {g.Qdry[id], g.Qfinal[id], g.DuctSP[id], g.SPJ[id], g.VPactual[id], g.QactFinal[id]};
    }

    static bool Close(double a, double b, double floor) {
        const double scale = std::max({std::fabs(a), std::fabs(b), floor});
        return std::fabs(a - b) <= 1e-5 * scale || (std::isnan(a) && std::isnan(b));
    }

    void Remember(int lastSequencePosition) {
        count_ = 0;
        for (int p = 1; p <= lastSequencePosition; ++p) {
            const Int id = g.SequenceList[p];
            if (id < 1 || id > 1000) continue;
            ids_[count_] = id;
            before_[count_] = WatchedOf(id);
            ++count_;
        }
    }

    // Only the first count_ are in use.
    std::array<Int, 1001> ids_;
    std::array<Watched, 1001> before_;
    int count_ = 0;
};

// A settled pass may still move the last digits of some values. Each duct's
// density being that of its own pressure of the same pass, the passes come
// to rest on a state, which the pass after it gives again to the last bit;
// but a float computation need not come to rest: two states a float step
// apart can each give the other. The passes go on until they give a state
// they gave before, and end on the member of that cycle with the lowest
// fingerprint, which is the same whatever member they met first. A system
// whose passes have not come back to a state by their bound is not settled:
// its last digits still wander.
// Passes allowed after the first settled one to come back to a state, past
// the bound of passes to settle.
constexpr int kPassesAfterSettling = 12;

// The airflows and pressures of a duct the passes write, in the order the
// fingerprint of a state takes them.
constexpr auto kResultsOfDuct =
    std::make_tuple(&Store::Qdry, &Store::Qint, &Store::Qfinal, &Store::QactFinal, &Store::VP, &Store::VPactual,
                    &Store::DuctSP, &Store::SPJ, &Store::JunctionSP);
// Every other value of a duct a pass may write or read back.
constexpr auto kOtherValuesOfDuct = std::make_tuple(
    &Store::Area, &Store::EntryAngle, &Store::Qvar303, &Store::Qscaled, &Store::Vint, &Store::Vel, &Store::DenF,
    &Store::PressureRatio, &Store::Ff, &Store::FentryJunction, &Store::Ftransition, &Store::SPslot,
    &Store::SPrun, &Store::SPvar337, &Store::SPbr, &Store::Xend, &Store::Fcorr, &Store::FcorEntr,
    &Store::RelHum, &Store::Twb, &Store::Tdew, &Store::Enthalpy, &Store::Dia, &Store::Width,
    &Store::EffectiveDiameter, &Store::Length, &Store::Roughness, &Store::Fel, &Store::TaperAngle,
    &Store::LateralAngle, &Store::Fhood, &Store::SPfixed, &Store::Vslot, &Store::Lslot, &Store::Hslot,
    &Store::SlotArea, &Store::Qinput, &Store::Vt, &Store::Tdb, &Store::H2O, &Store::SumCF, &Store::SPH,
    &Store::DamperSP, &Store::Fdamp, &Store::Xh, &Store::Xrun, &Store::TPendFlow, &Store::ObsXh,
    &Store::ObsXmid, &Store::ObsXrun, &Store::ObsXend, &Store::Shape, &Store::Qinputbasis, &Store::FixedSize,
    &Store::DuctType, &Store::SlotComputedVariable);

// Every value of the ducts the passes compute that a pass may write or read
// back in the pass after it, and the system's own floats, as their bits (a
// value that is no number counts as one value). Two states whose values are
// the same are the same state: a recompute ending on a state it has reached
// before ends where any start would. The order among the states of a cycle is
// that of two 64-bit fingerprints of those bits: first that of the airflows
// and pressures alone, which the passes write. A value the passes only read
// and a file or a screen sets (the version of the file read, the schematic's
// zoom) changes the other fingerprint of every state alike and must not
// change which state a recompute ends on.
struct PassState {
    std::uint64_t results = 0, others = 0;
    bool operator==(const PassState&) const = default;
    bool operator<(const PassState& o) const {
        return results != o.results ? results < o.results : others < o.others;
    }
};

// The states the passes of a round left, each kept whole: a pass compares
// the state it leaves with every earlier one, which a block compare does at
// a fraction of the cost of forming a fingerprint after every pass. Only the
// states of a cycle longer than one pass need their fingerprints, to pick
// the one the recompute ends on.
class PassStates {
public:
    explicit PassStates(int lastSequencePosition) {
        for (int p = 1; p <= lastSequencePosition; ++p) {
            const Int id = g.SequenceList[p];
            if (id >= 1 && id <= 1000) ids_[count_++] = id;
        }
        stride_ = std::size_t(count_) * kValuesOfDuct + kSystemValues;
        // Room for every state a round may keep, taken once and left
        // untouched until a state is kept there; a recompute asked while
        // one runs has room of its own.
        std::swap(kept_, Pool());
        if (const std::size_t room = kStates * stride_; kept_.size < room)
            kept_ = {std::make_unique_for_overwrite<std::uint32_t[]>(room), room};
    }
    ~PassStates() { std::swap(kept_, Pool()); }
    PassStates(const PassStates&) = delete;
    PassStates& operator=(const PassStates&) = delete;

    // Keeps the state the passes leave now as state k (the states from k on
    // are forgotten).
    void Keep(int k) {
        std::uint32_t* const v = kept_.values.get() + std::size_t(k) * stride_;
        std::uint32_t* d = v;
        for (int i = 0; i < count_; ++i, d += kValuesOfDuct) {
            const std::size_t id = std::size_t(ids_[i]);
            ValuesOfDuct(kResultsOfDuct, d, id, std::make_index_sequence<kResults>{});
            ValuesOfDuct(kOtherValuesOfDuct, d + kResults, id, std::make_index_sequence<kOthersOfDuct>{});
        }
        const StoreSingles& singles = g;
        std::memcpy(d, &singles, sizeof(StoreSingles));
        d += kSingles;
        for (int n = 1; n <= 10; ++n)
            for (Single x : {g.AirCleanerKnownSP[n], g.AirCleanerKnownAirflow[n], g.AirCleanerKnownDensityFactor[n],
                             g.AirCleanerKnownHumidityRatio[n]})
                *d++ = std::bit_cast<std::uint32_t>(x);
        // A value that is no number is one value whatever its bits.
        if (HasNoNumber(v, stride_)) [[unlikely]]
            for (std::uint32_t* x = v; x != v + stride_; ++x)
                if (IsNoNumber(*x)) *x = kNoNumber;
    }

    // The earliest of the states before k that is the same as state k, or -1.
    int SameAsEarlier(int k) const {
        const std::uint32_t* const now = State(k);
        for (int j = 0; j < k; ++j)
            if (std::memcmp(State(j), now, stride_ * sizeof(std::uint32_t)) == 0) return j;
        return -1;
    }

    PassState Fingerprint(int k) const {
        const std::uint32_t* v = State(k);
        ResultLanes results;
        std::array<std::uint64_t, kLanes> others{0x9e3779b97f4a7c15ull, 1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < count_; ++i, v += kValuesOfDuct) {
            results.AddDuct(v);
            for (int j = 0; j < kOthersOfDuct; ++j) others[j % kLanes] = Mix(others[j % kLanes], v[kResults + j]);
        }
        std::uint64_t system = others[0];
        for (int k2 = 0; k2 < kSystemValues; ++k2) system = Mix(system, v[k2]);
        others[0] = system;
        return {results.Value(), Fold(others)};
    }

private:
    static constexpr std::size_t kLanes = 8;
    static constexpr std::size_t kStates = kMaxComputePasses + kPassesAfterSettling + 1;
    static constexpr std::uint32_t kNoNumber = 0x7fc00000u;

    static constexpr int kResults = int(std::tuple_size_v<decltype(kResultsOfDuct)>);
    static constexpr int kOthersOfDuct = int(std::tuple_size_v<decltype(kOtherValuesOfDuct)>);
    static constexpr int kValuesOfDuct = kResults + kOthersOfDuct;
    static_assert(sizeof(StoreSingles) % sizeof(Single) == 0);
    static constexpr int kSingles = int(sizeof(StoreSingles) / sizeof(Single));
    static constexpr int kSystemValues = kSingles + 40;

    struct Room {
        std::unique_ptr<std::uint32_t[]> values;
        std::size_t size = 0;
    };
    static Room& Pool() {
        static Room pool;
        return pool;
    }
    const std::uint32_t* State(int k) const { return kept_.values.get() + std::size_t(k) * stride_; }

    static bool IsNoNumber(std::uint32_t bits) { return (bits & 0x7fffffffu) > 0x7f800000u; }
    // Four values at a time: the states of a large system hold some 60,000,
    // and a pass looks for no number among them every time.
    static bool HasNoNumber(const std::uint32_t* v, std::size_t n) {
        using Four = std::uint32_t __attribute__((vector_size(16)));
        // The bits of a value that is no number, less its sign, are above
        // those of infinity: adding what lifts infinity's to the top bit
        // sets it for exactly those values.
        Four any{};
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            Four x;
            std::memcpy(&x, v + i, sizeof x);
            any |= (x & 0x7fffffffu) + 0x007fffffu;
        }
        bool found = ((any[0] | any[1] | any[2] | any[3]) & 0x80000000u) != 0;
        for (; i < n; ++i) found = found || IsNoNumber(v[i]);
        return found;
    }

    static std::uint32_t Bits(Single v) { return std::bit_cast<std::uint32_t>(v); }
    // An Int apart from any float's bits it could share.
    static std::uint32_t Bits(Int v) { return std::uint32_t(std::uint16_t(v)) | 0x10000u; }
    template <class Members, std::size_t... J>
    static void ValuesOfDuct(const Members& members, std::uint32_t* to, std::size_t id, std::index_sequence<J...>) {
        ((to[J] = Bits((g.*std::get<J>(members)).all()[id])), ...);
    }

    static std::uint64_t Mix(std::uint64_t h, std::uint32_t bits) { return (h ^ bits) * 0x100000001b3ull + (h >> 29); }
    template <std::size_t N>
    static std::uint64_t Fold(const std::array<std::uint64_t, N>& lanes) {
        std::uint64_t h = 0;
        for (std::uint64_t lane : lanes) h = (h ^ lane) * 0x100000001b3ull + (h >> 29);
        return h;
    }

    // The fingerprint of the airflows and pressures: each value mixed into
    // four lanes in turn (the first value of the first duct into the first
    // lane). A duct has nine values, so the lane of a duct's first value
    // moves on by one from duct to duct: the lanes are turned instead, and
    // every value keeps its place in the duct's turn.
    class ResultLanes {
    public:
        void AddDuct(const std::uint32_t* v) {
            a_ = Mix(a_, v[0]);
            b_ = Mix(b_, v[1]);
            c_ = Mix(c_, v[2]);
            d_ = Mix(d_, v[3]);
            a_ = Mix(a_, v[4]);
            b_ = Mix(b_, v[5]);
            c_ = Mix(c_, v[6]);
            d_ = Mix(d_, v[7]);
            a_ = Mix(a_, v[8]);
            const std::uint64_t first = a_;
            a_ = b_;
            b_ = c_;
            c_ = d_;
            d_ = first;
            ++ducts_;
        }
        // a_ is the lane of the next duct's first value, lane (ducts_ & 3).
        std::uint64_t Value() const {
            std::array<std::uint64_t, 4> lanes;
            const std::uint64_t turned[4] = {a_, b_, c_, d_};
            for (unsigned k = 0; k < 4; ++k) lanes[(ducts_ + k) & 3] = turned[k];
            return Fold(lanes);
        }

    private:
        std::uint64_t a_ = 0x9e3779b97f4a7c15ull, b_ = 1, c_ = 2, d_ = 3;
        unsigned ducts_ = 0;
    };

    std::array<Int, 1001> ids_;
    int count_ = 0;
    std::size_t stride_ = 0;
    Room kept_;
};

}  // namespace

bool FnSkippedForCorrectionFactors(Int id) { return g.ComputeFcorrNow != 0 && g.MeasSPend[id] == 0; }

bool FnComputedAsADuct(Int id) {
    return id != kFanId && g.AirCleanerNo[id] == 0 && !FnSkippedForCorrectionFactors(id);
}

void OrderIdsUpstreamFirst(Int id, Int& counter) { OrderUpstream(id, counter, 0); }

namespace {

int passesOfLastRecompute = 0;
// Every pass the last recompute ran, in all its rounds: its cost.
int passesRunByLastRecompute = 0;

// What the passes start from, formed from the inputs alone.
void PrepareInputsOfPasses() {
    // The design values that deriving correction factors writes over are
    // kept before it does, and come back once measured mode is over,
    // however it ended.
    if (g.ComputeFcorrNow != 0) {
        KeepDesignOfSystem();
    } else {
        if (const std::optional<RuntimeError> unprepared = EndMeasuredModesThatAreOff()) throw *unprepared;
        // The airflows the hoods read without a velocity keep while factors
        // are derived belong to that derivation: the next one starts from
        // the model it starts from, in this session as in another that
        // opened the project.
        if (!g.QdryAtDerivationStart.all_bytes_zero()) g.QdryAtDerivationStart.fill(0);
        // And so do the results the ducts it left out kept.
        if (!g.LeftOutOfDerivation.empty()) g.LeftOutOfDerivation.clear();
        // Measured mode carries some hoods otherwise than their labels show.
        KeepDesignOfHoodsCarriedOnMeasuredVelocity();
    }
    // The installed system moves the air as it was measured at its hoods.
    UseMeasuredAirStateOfHoods();
    // The air given at the hoods and in the defaults row, complete before
    // the passes mix it downstream: whatever screen is shown finds it so.
    ComputePsychValuesOfGivenAir();
    CompleteDefaultsRow();  // the program's defaults where the row has none
    // The fan matching of every pass reads the line of the vendor's table.
    FitFanTable();
    MarkHoodsWithFilterLoss();
}

// The values the passes work out for a duct, which a pass also reads before
// it works them out again: the pressure a duct's density is first taken at,
// the sizes and sections of the ducts a duct enters, the air mixed
// downstream, the actual velocity pressures and airflows, a device's loss at
// its last airflow. Left as an earlier recompute left them, they had the
// passes start from wherever the project had been, and a float computation
// may come to rest on either of two states a float step apart depending on
// where it starts: the same inputs typed back after an edit gave other last
// digits than the file opened. Every recompute starts them from nothing, as
// for a system never computed, so that its answer is that of the inputs
// alone; and a value the passes form for a duct only under some inputs (a
// duct's pressures at its end, its loss ratios) shows nothing where they do
// not form it, not what another state left. What the passes start from
// nothing is what they write over whatever it held (the items a project file
// marks derived), and their own working values: never an input, and never
// what a duct left out while correction factors are derived keeps.
class FreshStart {
public:
    explicit FreshStart(int lastSequencePosition) {
        for (int p = 1; p <= lastSequencePosition; ++p) {
            const Int id = g.SequenceList[p];
            if (id < 1 || id > 1000 || (g.IdInUse[id] == 0 && id != g.RootId)) continue;
            plans_[count_++] = PlanOf(id);
        }
    }

    // A value cleared: where, what it held and what it was cleared to.
    struct Cleared {
        Single* value;
        Single held, fresh;
    };
    // The values one recompute cleared, in room kept from one recompute to
    // the next: some tens of thousands in a large system.
    class ClearedValues {
    public:
        const Cleared* begin() const { return room_.get(); }
        const Cleared* end() const { return room_.get() + count_; }

    private:
        friend class FreshStart;
        // Room that is written before it is read: nothing to clear in it.
        void MakeRoomFor(std::size_t values) {
            if (size_ >= values) return;
            room_.reset(new Cleared[values]);
            size_ = values;
        }
        std::unique_ptr<Cleared[]> room_;
        std::size_t size_ = 0, count_ = 0;
    };
    // Clears, in s, what the passes work out afresh, keeping what it
    // cleared in cleared.
    void ApplyTo(StorePassValues& s, ClearedValues& cleared) const {
        // The values a duct left out of a derivation keeps besides its plan's
        // are three at most past those of every part.
        cleared.MakeRoomFor(std::size_t(count_) * (MostValuesOfDuct() + 3));
        Cleared* next = cleared.room_.get();
        // What a duct left out keeps first: its section follows its size.
        if (g.ComputeFcorrNow != 0) next = PutBackWhatLeftOutDuctsKeep(next);
        Each(s, [&next](Single& value, Single fresh) {
            *next++ = {&value, value, fresh};
            value = fresh;
        });
        cleared.count_ = std::size_t(next - cleared.room_.get());
    }
    // Puts back what ApplyTo cleared where the passes have not written since:
    // a recompute that raised leaves the values it had not come to as they
    // were, not cleared.
    static void PutBackUnwritten(const ClearedValues& cleared) {
        for (const Cleared& c : cleared)
            if (std::bit_cast<std::uint32_t>(*c.value) == std::bit_cast<std::uint32_t>(c.fresh)) *c.value = c.held;
    }
    // Gives a copy of the store s (into) what the passes have worked out in
    // s where they start from nothing: no input of the passes, whatever it
    // holds.
    static void TakeWorked(StorePassValues& into, const StorePassValues& s, const ClearedValues& cleared) {
        const auto* const from = reinterpret_cast<const char*>(&s);
        auto* const to = reinterpret_cast<char*>(&into);
        for (const Cleared& c : cleared)
            *reinterpret_cast<Single*>(to + (reinterpret_cast<const char*>(c.value) - from)) = *c.value;
    }


    // What a record of duct id holds (see PutBackWhatLeftOutDuctsKeep).
    static LeftOutDuctKeeps WhatItKeeps(Int id) {
        const std::uint32_t parts = PartsALeftOutDuctKeeps(id);
        return {parts, parts != 0 && PartsPutBack(PlanOf(id), parts) != 0};
    }
    // How many values a record of duct id of parts holds.
    static std::size_t ValuesKept(Int id, std::uint32_t parts) {
        std::size_t values = 0;
        EachValueKept(id, parts, [&values](std::uint32_t, Single&) { ++values; });
        return values;
    }

    // Whether the duct of record holds what it keeps, bit for bit.
    static bool HoldsWhatItKeeps(const LeftOutDuct& record) {
        std::size_t k = 0;
        bool same = true;
        EachValueKept(record.id, record.parts, [&](std::uint32_t, Single& value) {
            same = same && k < record.values.size() &&
                   std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(record.values[k]);
            ++k;
        });
        return same && k == record.values.size();
    }

    // Calls visit(field, value) for every value of record, with the value of
    // the duct it stands for.
    template <class Visit>
    static void EachValueOfRecord(LeftOutDuct& record, const Visit& visit) {
        std::size_t k = 0;
        EachValueKept(record.id, record.parts, [&](std::uint32_t, Single& field) {
            if (k < record.values.size()) visit(static_cast<const Single&>(field), record.values[k]);
            ++k;
        });
    }

    // Calls visit(value) for every value of duct id that the passes may
    // start from nothing, whatever the duct (its plan aside).
    template <class Visit>
    static void EachValueOfAnyDuct(StorePassValues& s, Int id, const Visit& visit) {
        Plan{id, ~std::uint32_t{0}}.Each(s, [&visit](Single& value, Single) { visit(value); });
    }
private:
    enum Part : std::uint32_t {
        kFlows = 1u << 0,         // final and actual flow, density, loss ratios
        kPressures = 1u << 1,     // section, transition, slot pressure and the pressures at the junctions
        kOwnAirflow = 1u << 2,    // the dry airflow
        kVelocity = 1u << 3,      // velocity and velocity pressure
        kAirflow303 = 1u << 4,    // the airflow of variable 303
        kMixedAir = 1u << 5,      // dry bulb and humidity ratio mixed from upstream
        kSize = 1u << 6,          // the diameter
        kRootSection = 1u << 7,   // the last duct's width, which the root takes
        kWall = 1u << 8,          // effective diameter and run pressure
        kLosses = 1u << 9,        // entry, friction and summed coefficients
        kJunctionLoss = 1u << 10,
        kDuctPressure = 1u << 11,
        kDeviceLaw = 1u << 12,    // a device's coefficient
        kFixedLoss = 1u << 13,    // a fixed loss: a device's at its airflow, none on a main
        kSlotArea = 1u << 14,
        kLengthOfSlots = 1u << 15,    // a hood's slot length, where it derives it
        kHeightOfSlots = 1u << 16,    // a hood's slot height, where it derives it
        kVelocityOfSlots = 1u << 17,  // the slot velocity, but where a hood's code takes it as given
        kIntermediateAirflow = 1u << 18,
    };
    struct Plan {
        Int id = 0;
        std::uint32_t parts = 0;
        // Calls visit(value, fresh) for every value of the duct the passes
        // start from nothing, with the value they start it from.
        template <class Visit>
        void Each(StorePassValues& s, const Visit& visit) const;
    };

    // Inlined where the recompute plans every duct, as while that was its
    // only caller (the file asks what a duct keeps too).
    [[gnu::always_inline]] static inline Plan PlanOf(Int id);
    // While correction factors are derived, a duct the derivation leaves out
    // keeps the results the passes would work out for it, as they stood
    // where the derivation first left it out: those of the model the
    // derivation started from, or of the last recompute that worked it out.
    // A duct given a reading and then none, or a fan whose inlet or outlet
    // was, kept what the recompute with the reading left instead: the
    // reading typed and emptied again moved the duct's velocity, its
    // pressures and airflow 303, and the factors of the ducts it feeds. So
    // each round of passes starts such a duct from what it kept, and where
    // the derivation leaves it out the first time, from what it holds; a
    // pass may work them out again as it works out a duct's own (the
    // pressures at its end after the fan), and they count as worked out.
    // Returns where the list of values cleared goes on.
    [[gnu::noinline]] Cleared* PutBackWhatLeftOutDuctsKeep(Cleared* next) const {
        auto& kept = g.LeftOutOfDerivation;
        std::erase_if(kept, [](const LeftOutDuct& d) { return g.IdInUse[d.id] == 0; });
        for (int i = 0; i < count_; ++i) {
            const Plan& plan = plans_[i];
            const Int id = plan.id;
            const std::uint32_t keeps = PartsALeftOutDuctKeeps(id);
            const std::uint32_t putBack = PartsPutBack(plan, keeps);
            if (putBack == 0) continue;
            auto record = std::find_if(kept.begin(), kept.end(), [id](const LeftOutDuct& d) { return d.id == id; });
            if (record != kept.end() && record->parts != keeps) {
                kept.erase(record);
                record = kept.end();
            }
            if (record == kept.end()) {
                LeftOutDuct duct{id, keeps, {}};
                EachValueKept(id, keeps, [&duct](std::uint32_t, Single& value) { duct.values.push_back(value); });
                kept.push_back(std::move(duct));
                record = kept.end() - 1;
            }
            std::size_t k = 0;
            EachValueKept(id, keeps, [&](std::uint32_t part, Single& value) {
                const Single held = record->values[k++];
                if ((part & putBack) == 0) return;
                *next++ = {&value, value, held};
                value = held;
            });
        }
        return next;
    }
    // The parts of what a duct keeps (keeps) that a round under plan puts
    // back: none where the derivation does not leave the duct out (a duct
    // with a reading; the fan where its inlet or outlet has one), or where
    // the plan works them out all the same.
    static std::uint32_t PartsPutBack(const Plan& plan, std::uint32_t keeps) {
        if (keeps == 0 || (plan.id != kFanId && !FnSkippedForCorrectionFactors(plan.id))) return 0;
        return keeps & ~plan.parts;
    }
    // The parts of a duct's plan whose values it keeps where a derivation
    // leaves it out. Not its airflows, which the passes carry to it or the
    // derivation gives a hood, nor what a user types for it: a hood's air,
    // its slots and fixed loss, a size; nor the root's, which takes the
    // last duct's.
    static std::uint32_t PartsALeftOutDuctKeeps(Int id) {
        if (id == g.RootId) return 0;
        // A device is worked out in every pass, its pressures at the
        // junctions and its entry aside.
        if (g.AirCleanerNo[id] > 0) return kPressures | kLosses | kJunctionLoss;
        // The fan takes the air and size of its inlet where that or its
        // outlet is worked out.
        if (id == kFanId) return kAirflow303 | kMixedAir | kSize;
        if (FnIsBranchEntry(id) != 0)
            return kPressures | kVelocity | kWall | kLosses | kJunctionLoss | kDuctPressure;
        return kPressures | kVelocity | kAirflow303 | kMixedAir | kWall | kLosses | kJunctionLoss | kDuctPressure |
               kFixedLoss | kVelocityOfSlots;
    }
    // Calls visit(part, value) for every value of the parts of duct id, part
    // by part, but for its section, which follows its size; with them the
    // values the computation of a duct writes over though no recompute
    // starts them from nothing: a transition's taper; but for a hood's or a
    // device's, the hood coefficient, none; a hood's airflow in the duct,
    // which the derivation forms from its airflow at the density of the day
    // (a float step apart from the one the recompute of a hood with a
    // reading forms).
    template <class Visit>
    static void EachValueKept(Int id, std::uint32_t parts, const Visit& visit) {
        const bool hood = FnIsBranchEntry(id) != 0;
        for (std::uint32_t rest = parts; rest != 0; rest &= rest - 1) {
            const std::uint32_t part = rest & (~rest + 1);
            Plan{id, part}.Each(g, [&](Single& value, Single) {
                if (&value != &g.Area[id]) visit(part, value);
            });
            if (part == kPressures) visit(part, g.TaperAngle[id]);
            if (part == kLosses && !hood && g.AirCleanerNo[id] == 0) visit(part, g.Fhood[id]);
            if (part == kVelocity && hood) visit(part, g.Qinput[id]);
        }
    }
    // The most values a duct's plan clears: those of every part.
    static std::size_t MostValuesOfDuct() {
        static const std::size_t most = [] {
            std::size_t n = 0;
            Plan{0, ~std::uint32_t{0}}.Each(g, [&n](Single&, Single) { ++n; });
            return n;
        }();
        return most;
    }

    template <class Visit>
    void Each(StorePassValues& s, const Visit& visit) const {
        for (int i = 0; i < count_; ++i) plans_[i].Each(s, visit);
    }

    std::array<Plan, 1001> plans_;
    int count_ = 0;
};

FreshStart::Plan FreshStart::PlanOf(Int id) {
    const bool root = id == g.RootId, fan = id == kFanId;
    const bool device = g.AirCleanerNo[id] > 0;
    const bool hood = FnIsBranchEntry(id) != 0;
    const bool upstream = FnHasUpstream(id) != 0;
    const bool deriving = g.ComputeFcorrNow != 0;
    const bool skipped = FnSkippedForCorrectionFactors(id);
    Plan plan{id, kFlows};
    // A duct left out while factors are derived keeps what it holds but for
    // the airflows its upstream ducts deliver, its density, the actual flow
    // and the loss ratios; a hood left out keeps its airflow too. The fan
    // and the root take the values of the ducts next to them all the same.
    if (skipped && !fan && !root) {
        plan.parts |= kIntermediateAirflow;
        if (!hood) plan.parts |= kOwnAirflow;
        // A device is worked out in every pass all the same: its size,
        // air, velocity, loss and pressure.
        if (device) {
            plan.parts |= kSize | kVelocity | kWall | kDeviceLaw | kFixedLoss | kDuctPressure | kAirflow303;
            if (upstream && g.AirCleanerFixTandW[g.AirCleanerNo[id]] == 0) plan.parts |= kMixedAir;
        }
        return plan;
    }
    plan.parts |= kPressures;
    if (!skipped) plan.parts |= kVelocity;
    const bool asDuct = root || FnComputedAsADuct(id);
    const bool afterFan = !fan && FnIsUpstreamOf(kFanId, id) != 0;
    // The fan takes the air of the duct into it where that or the duct after
    // it is computed.
    const bool handedOver = FnComputedAsADuct(kFanInletId) || FnComputedAsADuct(kFanOutletId);
    // While factors are derived, a hood measured carries the airflow and end
    // pressure the derivation gave it from its readings (a velocity carried
    // from a measured duct after it among them), which the passes keep.
    const bool measuredByTheDerivation = deriving && hood;
    if (!measuredByTheDerivation) plan.parts |= kIntermediateAirflow;
    if (!measuredByTheDerivation && (asDuct || device || fan || afterFan)) plan.parts |= kDuctPressure;
    // A hood whose airflow came from its measured velocity keeps it once
    // the factors are derived; one read without a velocity works it out
    // from its design in every pass, which, in the duct, follows the
    // pressure each pass gives the hood.
    if (!(hood && g.Qinputbasis[id] == kBasisMeasuredVelocity && !deriving &&
          !(FnAirflowWorkedOutFromKeptDesign(id) && g.KeptDuctDesign[id].Qinputbasis == kBasisInDuct)))
        plan.parts |= kOwnAirflow;
    if (!fan || handedOver) plan.parts |= kAirflow303;
    if (upstream && !(device && g.AirCleanerFixTandW[g.AirCleanerNo[id]] != 0) && (!fan || handedOver))
        plan.parts |= kMixedAir;
    const bool sizing = g.AutomaticDuctSizing != 0 && g.FixedSize[id] == 0 && g.Dia[id] >= 0.005f &&
                        !FnKeepsItsSize(id);
    // A device takes the size of its inlet (or of the duct after it) in
    // every pass: what it held before is no input.
    if (root || (fan && handedOver) || (asDuct && sizing) || device) plan.parts |= kSize;
    if (root) plan.parts |= kRootSection;
    if (asDuct || device) plan.parts |= kWall;
    if (asDuct || (device && FnComputedAsADuct(g.DownId[id]))) plan.parts |= kLosses;
    if (asDuct) plan.parts |= kJunctionLoss;
    if (device) plan.parts |= kDeviceLaw | kFixedLoss;
    if (asDuct && !hood) plan.parts |= kFixedLoss;
    if (!upstream && !root) {
        plan.parts |= kSlotArea;
        // The slot quantity the hood's code names is derived, the others
        // given; a hood without slots (code 0) and any code but 1 and 2
        // has its velocity set.
        const Int slot = (!hood || deriving) ? Int{kSlotNone} : g.SlotComputedVariable[id];
        if (slot == kSlotLength)
            plan.parts |= kLengthOfSlots;
        else if (slot == kSlotHeight)
            plan.parts |= kHeightOfSlots;
        else
            plan.parts |= kVelocityOfSlots;
    } else {
        plan.parts |= kVelocityOfSlots;
    }
    return plan;
}

template <class Visit>
void FreshStart::Plan::Each(StorePassValues& s, const Visit& visit) const {
    const auto clear = [&](auto&... arrays) { (visit(arrays[id], Single(0)), ...); };
    if (parts & kFlows)
        clear(s.Qfinal, s.Qscaled, s.QactFinal, s.Vel, s.VPactual, s.DenF, s.PressureRatio, s.Fdamp, s.SPbr, s.SPH,
              s.Xh, s.Xrun, s.Xend, s.TPendFlow, s.ObsXh, s.ObsXmid, s.ObsXrun, s.ObsXend);
    if (parts & kIntermediateAirflow) clear(s.Qint);
    if (parts & kOwnAirflow) clear(s.Qdry);
    if (parts & kVelocity) clear(s.Vint, s.VP);
    if (parts & kAirflow303) clear(s.Qvar303);
    if (parts & kMixedAir) clear(s.Tdb, s.H2O);
    if (parts & kSize) clear(s.Dia);
    if (parts & kRootSection) clear(s.Width);
    if (parts & kWall) clear(s.EffectiveDiameter, s.SPrun);
    if (parts & kLosses) clear(s.FentryJunction, s.Ff, s.SumCF);
    if (parts & kJunctionLoss) clear(s.SPvar337);
    if (parts & kDuctPressure) clear(s.DuctSP);
    if (parts & kDeviceLaw) clear(s.Fmisc);
    if (parts & kFixedLoss) clear(s.SPfixed);
    if (parts & kSlotArea) clear(s.SlotArea);
    if (parts & kLengthOfSlots) clear(s.Lslot);
    if (parts & kHeightOfSlots) clear(s.Hslot);
    if (parts & kVelocityOfSlots) clear(s.Vslot);
    if (parts & kPressures) {
        clear(s.Ftransition, s.SPslot, s.SPJ, s.JunctionSP, s.DamperSP);
        // The section as the duct holds it (a size the sizing chooses is
        // none yet): a transition into the duct is judged on it.
        visit(s.Area[id], FnAreaOfSection(s.Shape[id], s.Dia[id], s.Width[id], s.Area[id]));
    }
}

// Where the results of a duct lie: for every per-duct float that the passes
// start from nothing or may write or read back, the offset of its element 0
// in the store's pass values, each once. A value the passes come to write
// is listed there (else a recompute would not start from the inputs alone,
// nor know a state it met again), and so is checked with the others.
const std::vector<std::ptrdiff_t>& OffsetsOfDuctResults() {
    static const std::vector<std::ptrdiff_t> offsets = [] {
        StorePassValues& s = g;
        const char* const base = reinterpret_cast<const char*>(&s);
        std::vector<std::ptrdiff_t> list;
        const auto add = [&](const Single& first) { list.push_back(reinterpret_cast<const char*>(&first) - base); };
        FreshStart::EachValueOfAnyDuct(s, 0, add);
        const auto addFloats = [&](const auto& members) {
            std::apply(
                [&](auto... member) {
                    const auto one = [&](auto m) {
                        const auto& first = (s.*m).all()[0];
                        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(first)>, Single>) add(first);
                    };
                    (one(member), ...);
                },
                members);
        };
        addFloats(kResultsOfDuct);
        addFloats(kOtherValuesOfDuct);
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    }();
    return offsets;
}

// How the passes of a round ended.
enum class PassesEnded { kSettled, kNotSettled, kInputsPutRight };

// The passes of a round. inputsAsRead is asked after the first pass: where
// the pass put right an input it read, the round ends there.
PassesEnded RunPassesToARepeatedState(const std::function<bool()>& inputsAsRead) {

    // One pass reads what the pass before it left: the sizes of the mains a
    // branch enters (its entry coefficient), the balanced airflows of the
    // ducts upstream, the actual velocity pressures. So the passes repeat
    // until they reproduce their own results; the same project then shows
    // the same numbers however often it was recomputed.
    const int lastSequencePosition = LastSequencePosition();
    SettlingCheck settling(lastSequencePosition);
    // The passes start from nothing, which no pass gives again: the states
    // the passes left are those they may come back to. Kept with each
    // state: whether the pass that left it settled.
    PassStates states(lastSequencePosition);
    std::array<bool, kMaxComputePasses + kPassesAfterSettling + 1> settledInto;
    int statesSeen = 0;
    g.ComputeSettled = kFalse;
    // Nothing the passes do changes the links (but the root's DownId, which
    // the fan-to-hood pass cuts).
    LinkAnswersHeld links;
    const DiameterListHeld diameters;
    // The links stand as they are through the passes (the root's DownId
    // aside, which the list of the ducts upstream of 639 does not follow):
    // the ducts whose ratio the loss-ratio step forms are found once.
    const DuctIdSet formedLater = DuctsGivenLossRatiosLater();
    int passesRun = 0;
    const auto pass = [&] {
        ComputeOnePass(lastSequencePosition, formedLater, ++passesRun > kPassesAtTheDensityHeld, links);
        ++passesRunByLastRecompute;
        const bool settled = settling.Settled();
        g.ComputeSettled = settled ? kTrue : kFalse;
        return settled;
    };
    // The count of passes up to the first of the settled ones the recompute
    // ends with: the passes run on to a repeated state are no settling. It is the
    // recompute's own, no value of the project: the store holds only
    // whether the passes ran to their bound.
    int firstSettled = 0;
    int bound = kMaxComputePasses;
    g.ComputePasses = 0;
    for (int passes = 1; passes <= bound && statesSeen < int(settledInto.size()); ++passes) {
        if (firstSettled == 0) passesOfLastRecompute = passes;
        const bool settled = pass();
        if (passes == 1 && !inputsAsRead()) return PassesEnded::kInputsPutRight;
        if (!settled) {
            firstSettled = 0;
            bound = kMaxComputePasses;
        } else if (firstSettled == 0) {
            // Settled passes may still wander in their last digits: they have
            // their own allowance to come back to a state.
            firstSettled = passes;
            bound = std::max<int>(kMaxComputePasses, passes + kPassesAfterSettling);
        }
        states.Keep(statesSeen);
        const int met = states.SameAsEarlier(statesSeen);
        if (met >= 0) {
            // The states from the one met again on repeat: end on the one
            // with the lowest fingerprint, which is the same whichever member
            // the passes met first. A cycle through states that move more
            // than the settling allows ends there too, so that the project is
            // left where every recompute of it leaves it, and is told not
            // settled.
            bool cycleSettled = settled;
            for (int k = met + 1; k < statesSeen; ++k) cycleSettled = cycleSettled && settledInto[k];
            int lowest = met;
            if (statesSeen - met > 1) {
                PassState lowestState = states.Fingerprint(met);
                for (int k = met + 1; k < statesSeen; ++k) {
                    const PassState state = states.Fingerprint(k);
                    if (state < lowestState) {
                        lowestState = state;
                        lowest = k;
                    }
                }
            }
            for (int k = met; k < lowest; ++k) pass();
            if (cycleSettled) {
                g.ComputeSettled = kTrue;
                return PassesEnded::kSettled;
            }
            break;
        }
        settledInto[statesSeen++] = settled;
    }
    // Not settled, whether the passes still moved more than the settling
    // allows, went round states that do, or only their last digits wandered:
    // the user is told so alike.
    passesOfLastRecompute = kMaxComputePasses;
    g.ComputePasses = kMaxComputePasses;
    g.ComputeSettled = kFalse;
    return PassesEnded::kNotSettled;
}

// Rounds of passes, at most, to put right the inputs they read.
constexpr int kRoundsToPutInputsRight = 3;

// Members the passes write besides what they start from nothing: their own
// working values and the fan's operating point, which a pass works out from
// the system before it reads them.
void TakeWhatThePassesKeepForThemselves(StorePassValues& into, const StorePassValues& from) {
    into.ComputePasses = from.ComputePasses;
    into.ComputeSettled = from.ComputeSettled;
    into.LastMainId = from.LastMainId;
    into.ComputeOrderList = from.ComputeOrderList;
    into.ComputeOrderPosition = from.ComputeOrderPosition;
    into.CountIteration = from.CountIteration;
    into.IdIdentity = from.IdIdentity;
    into.SystemCoefficient = from.SystemCoefficient;
    into.FanRpmNeeded = from.FanRpmNeeded;
    into.FanRpmWillUse = from.FanRpmWillUse;
    into.FanPredictedAirflow = from.FanPredictedAirflow;
    // The root has no record in a project file: it stands for the discharge
    // end of the last duct, whose shape every duct's computation copies to
    // it, and takes the roughness and target velocity of the defaults row
    // when it is computed, before anything reads them. A project just read
    // holds none, and no input of it was put right when a pass gave them.
    const Int root = from.RootId;
    if (root >= 1 && root <= 1000) {
        into.Shape[root] = from.Shape[root];
        into.Roughness[root] = from.Roughness[root];
        into.Vt[root] = from.Vt[root];
    }
}

// The passes from the inputs alone. Where the passes put right an input
// they read (a duct without a size sized, a hood coefficient given to a
// duct that is no hood, a temperature or humidity of a file out of reach),
// they started from another input than the one a save then writes: they
// run again from the inputs as they now stand, so that the answer is that
// of the project a save writes and reopens. True when the passes settled.
bool ComputePassesFromTheInputs() {
    // The values a pass may write alone (StorePassValues): what no pass
    // writes, every text among it, is at the end of a round what it was at
    // its start, and a copy of it would only be compared equal.
    static std::unique_ptr<StorePassValues> start;
    static FreshStart::ClearedValues cleared;
    const StorePassValues& values = g;
    for (int round = 1;; ++round) {
        PrepareInputsOfPasses();
        const FreshStart fresh(LastSequencePosition());
        fresh.ApplyTo(g, cleared);
        // The hoods a derivation leaves out carry the airflow of their
        // design from the results they keep, which are now put back.
        if (g.ComputeFcorrNow != 0) {
            try {
                for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
                    const Int id = g.IdsInUseList[i];
                    if (g.MeasSPend[id] == 0 && g.Vmeas[id] < 0.1f) TakeDesignAirflowOfHoodLeftOut(id);
                }
            } catch (const RuntimeError&) {
                FreshStart::PutBackUnwritten(cleared);
                throw;
            }
        }
        if (!start) start = std::make_unique<StorePassValues>(values); else *start = values;
        // The model but for what the passes work out and keep for
        // themselves, against the start of this round: where a pass put
        // right an input it read, they differ.
        const auto inputsAsRead = [&] {
            if (round == kRoundsToPutInputsRight) return true;
            TakeWhatThePassesKeepForThemselves(*start, values);
            FreshStart::TakeWorked(*start, values, cleared);
            return *start == values;
        };
        PassesEnded ended = PassesEnded::kNotSettled;
        try {
            ended = RunPassesToARepeatedState(inputsAsRead);
        } catch (const RuntimeError&) {
            FreshStart::PutBackUnwritten(cleared);
            throw;
        }
        if (ended != PassesEnded::kInputsPutRight && inputsAsRead()) return ended == PassesEnded::kSettled;
    }
}

// The values no recompute reads and no project file holds as a result: the
// program's own, the active duct and its neighbours, and whether the project
// was saved (its file's name and date are texts, which no recompute reads).
void TakeWhatNoRecomputeReads(StoreValues& into, const StoreValues& from) {
    TakeProgramsOwnValues(into, from);
    into.CurrentId = from.CurrentId;
    into.JunctionGeometry = from.JunctionGeometry;
    into.FileSaved = from.FileSaved;
}

// The model as the last recompute left it, and the error it raised if it
// raised. A recompute of that model changes nothing: where the passes ended
// on a state they gave before they would run round the same states to the
// same end; where they did not settle, or raised part way, the model stays
// as that recompute left it (the same error raised again), so that a screen
// recomputing what it shows writes nothing, and what a project holds does
// not depend on how often it was recomputed. Every value of the store a
// recompute reads is compared, so a model found equal, however it came to be
// so (a store reset and built again, a copy put back, a value typed and
// typed back, another active duct), is one whose recompute is known. The
// texts of the model are not kept: a recompute neither reads nor writes one
// (StoreValues), so a model whose texts alone changed is computed as it was,
// and its recompute leaves them as they are.
class LastComputedModel {
public:
    bool Holds() const {
        if (!held_) return false;
        const StoreValues& values = g;
        TakeWhatNoRecomputeReads(*kept_, values);
        return *kept_ == values;
    }
    const std::optional<RuntimeError>& Raised() const { return raised_; }
    void Keep(std::optional<RuntimeError> raised = std::nullopt) {
        const StoreValues& values = g;
        if (kept_)
            *kept_ = values;  // the copy's own storage is reused
        else
            kept_ = std::make_unique<StoreValues>(values);
        raised_ = std::move(raised);
        held_ = true;
    }
    void Forget() { held_ = false; }

private:
    std::unique_ptr<StoreValues> kept_;
    std::optional<RuntimeError> raised_;
    bool held_ = false;
};

LastComputedModel& LastComputed() {
    static LastComputedModel last;
    return last;
}

}  // namespace

LeftOutDuctKeeps FnWhatALeftOutDuctKeeps(Int id) {
    if (g.ComputeFcorrNow == 0 || id < 1 || id > kMaxDuctId || g.IdInUse[id] == 0) return {};
    return FreshStart::WhatItKeeps(id);
}

std::size_t FnValuesALeftOutDuctKeeps(Int id, std::uint32_t parts) {
    if (id < 1 || id > kMaxDuctId) return 0;
    return FreshStart::ValuesKept(id, parts);
}

bool FnDuctHoldsWhatItKeeps(const LeftOutDuct& record) {
    if (record.id < 1 || record.id > kMaxDuctId) return false;
    return FreshStart::HoldsWhatItKeeps(record);
}

void ForEachValueOfALeftOutRecord(LeftOutDuct& record, const std::function<void(const Single&, Single&)>& visit) {
    if (record.id < 1 || record.id > kMaxDuctId) return;
    FreshStart::EachValueOfRecord(record, visit);
}

namespace {

// The lists of hoods and run starts follow the tree; made by every
// recompute, every screen finds them made for the project in the model,
// whichever one the project was opened from.
void MakeListsOfTree() {
    SequenceAllIds();  // the ducts numbered and laid out as the tree and their lengths give them
    MakeListOfHoodIds();
    MakeListOfRunStartIds();
    MakeListOfAirCleaners();  // the devices of the tree as it stands, counted
    // The clone masters and the plenum of the ducts the tree holds.
    CleanUpListOfClones();
    ForgetPlenumOffTheTree();
    // The order the passes treat the suction side in, which they make anew:
    // made here, it is the tree's also where they do not run (a project
    // that raises before them, one opened with its results as saved).
    (void)MakeComputeOrder();
    // A device listed gives up its length: the schematic is drawn from the
    // lengths the passes compute with, or a recompute of what this one left
    // would draw it elsewhere.
    LayOutSchematic();
}

// What every recompute forms from the results of its passes.
void CompleteResultsOfPasses() {
    // The air the passes mixed, complete as the given air is.
    ComputePsychValuesOfMixedAir();
    // What the fan must deliver belongs to every answer the passes give, not
    // to the screens that show it.
    ComputeFanPressuresAndPower();
}

}  // namespace

void ComputeSystem() {
    const ProjectWriter writing(Writer::Recompute);
    // A recompute with nothing changed since the last one (a screen shown
    // runs it on what the last one left) returns at once and changes
    // nothing, the count of passes the last one took included.
    LastComputedModel& last = LastComputed();
    if (last.Holds()) {
        if (last.Raised()) throw *last.Raised();
        CheckStoreForWatch(StoreCheckPoint::AfterRecompute);
        return;
    }
    // What the command before left: the recompute puts some of it right.
    CheckStoreForWatch(StoreCheckPoint::BeforeRecompute);
    last.Forget();
    passesRunByLastRecompute = 0;
    try {
        MakeListsOfTree();
        ComputePassesFromTheInputs();
        CompleteResultsOfPasses();
    } catch (const RuntimeError& e) {
        last.Keep(e);
        throw;
    }
    last.Keep();
    // What the recompute leaves references nothing the project does not
    // hold (a watch of the test and debug builds; none in the program).
    CheckStoreForWatch(StoreCheckPoint::AfterRecompute);
}

void KeepResultsAsRead(const Store& read) {
    RestoreStore(read);
    MakeListsOfTree();
    PrepareInputsOfPasses();
    CompleteResultsOfPasses();
    g.ComputePasses = kMaxComputePasses;
    g.ComputeSettled = kFalse;
    LastComputed().Keep();
}

int FnPassesOfLastRecompute() { return passesOfLastRecompute; }

int FnPassesRunByLastRecompute() { return passesRunByLastRecompute; }

bool FnRecomputeDidNotSettle() { return g.ComputeSettled == kFalse && g.ComputePasses >= kMaxComputePasses; }

namespace {

// The bits of infinity or of a value that is no number, less the sign, reach
// the top bit once the lowest exponent step is added to them.
inline std::uint32_t NotANumberBit(const char* value) {
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return (bits & 0x7fffffffu) + 0x00800000u;
}

// Every value the recompute works out for the ducts in use: each one its
// passes start from nothing or may write or read back (the airflows,
// velocities and pressures, the loss coefficients and ratios, the damper
// coefficients, the air, the sizes a duct is given), which the tables, the
// report and the project file show.
//
// Some sixty arrays a duct, on the largest system 46,000 values: read one by
// one they took half a million instructions after every recompute. Where few
// IDs are in use, their values are summed: a sum is a number when they all
// are. Where most are, each array is read whole, four values an instruction.
bool DuctResultsAreNumbers() {
    const std::vector<std::ptrdiff_t>& offsets = OffsetsOfDuctResults();
    const StorePassValues& s = g;
    const char* const base = reinterpret_cast<const char*>(&s);
    const Int inUse = g.NumberOfIdsInUse;
    if (inUse < kMaxDuctId / 4) {
        const Int* const ids = &g.IdsInUseList[1];
        // Each array's element 0 read from memory, not summed anew: a value
        // is then one instruction's read.
        std::vector<const Single*> arrays;
        arrays.reserve(offsets.size());
        for (const std::ptrdiff_t offset : offsets) arrays.push_back(reinterpret_cast<const Single*>(base + offset));
        // Infinity or a value that is no number makes the sum one too; a sum
        // that overflows on values that are all numbers is told apart by
        // their differences with themselves, 0 for a number.
        const auto sumOf = [&](auto term) {
            float sum = 0;
            for (const Single* const values : arrays) {
#pragma GCC unroll 4
                for (Int k = 0; k < inUse; ++k) sum += term(values[ids[k]]);
            }
            return sum;
        };
        return std::isfinite(sumOf([](Single value) { return value; })) ||
               sumOf([](Single value) { return value - value; }) == 0;
    }
    // IDs 0..999 are read four at a time, the two past them one by one.
    constexpr std::size_t kWhole = 1000;
    struct alignas(16) Mask {
        std::uint32_t of[kWhole];
    };
    const auto anyOf = [&](const Mask* onlyInUse) {
        std::uint32_t any = 0;
        for (const std::ptrdiff_t offset : offsets) {
            const char* const values = base + offset;
            if (onlyInUse == nullptr) {
#pragma GCC unroll 4
                for (std::size_t id = 0; id < kWhole; ++id) any |= NotANumberBit(values + id * sizeof(Single));
            } else {
#pragma GCC unroll 4
                for (std::size_t id = 0; id < kWhole; ++id)
                    any |= NotANumberBit(values + id * sizeof(Single)) & onlyInUse->of[id];
            }
            for (Int id = Int(kWhole); id <= kMaxDuctId; ++id)
                if (g.IdInUse[id] != 0) any |= NotANumberBit(values + std::size_t(id) * sizeof(Single));
        }
        return any;
    };
    // The values of IDs out of use are mostly 0: read without the mask
    // first, and with it only where something is no number.
    if ((anyOf(nullptr) & 0x80000000u) == 0) return true;
    Mask mask;
    for (std::size_t id = 0; id < kWhole; ++id) mask.of[id] = g.IdInUse[Int(id)] != 0 ? ~0u : 0u;
    mask.of[0] = 0;
    return (anyOf(&mask) & 0x80000000u) == 0;
}

}  // namespace

// Here, beside the lists of what the passes write, so that a value they come
// to write is looked at too. A duct 3E+38 ft long, for one, overflows the
// friction loss; a hood entry coefficient of 3.4E+38 with dampers on all
// branch ducts, the dampers' own and the loss ratios.
bool FnSystemResultsAreNumbers() {
    if (!DuctResultsAreNumbers()) return false;
    // The system's own as the screens, the report and the file give them:
    // the air of the site, the fan's duty and line, the defaults row. The
    // fan's power, the airflow times the pressure, runs out of the range of
    // its number before any pressure does, and nothing shows it: an airflow
    // or a length typed out of all limits is stored and flagged while the
    // pressures the system needs are numbers.
    for (const Single v : {g.BarometricRatio, g.BarometricPressure, g.FanStaticPressure, g.FanTotalPressure,
                           g.FanStaticPressureWithSystemEffects, g.FanTotalPressureWithSystemEffects,
                           g.FanStaticPressureTable, g.FanTotalPressureTable, g.SystemCoefficient, g.FanRpmNeeded,
                           g.FanRpmWillUse, g.FanPredictedAirflow, g.AirflowScaleFactor, g.FanInterceptUsed,
                           g.FanSlopeUsed, g.DefaultTemperature, g.DefaultHumidityRatio})
        if (!std::isfinite(v)) return false;
    return true;
}

void ComputeSystemChecked() {
    ComputeSystem();
    if (!FnSystemResultsAreNumbers()) throw RuntimeError(kErrOverflow, "ComputeSystem");
}

std::optional<RuntimeError> FnErrorOfComputingSystem() {
    std::optional<RuntimeError> error;
    WithModelUnchanged([&error] {
        try {
            ComputeSystemChecked();
        } catch (const RuntimeError& e) {
            error = e;
        } catch (const std::exception& e) {
            error = RuntimeError(kErrDeviceIo, "", e.what());
        }
    });
    return error;
}

bool ComputeSystemUnderTrap(const std::string& location) {
    if (!RunUnderErrorTrap(location, ComputeSystemChecked)) return false;
    NoteProjectComputes();
    return true;
}

std::vector<Int> DropLeftOutRecordsThatCannotBeComputed(LeftOutRecords which, std::optional<RuntimeError>& error) {
    std::vector<Int> dropped;
    if (g.ComputeFcorrNow == 0 || g.LeftOutOfDerivation.empty()) return dropped;
    const bool putBackNow = which == LeftOutRecords::PutBackNow;
    std::vector<Int> tried;
    for (const LeftOutDuct& d : g.LeftOutOfDerivation)
        if (d.id >= 1 && d.id <= kMaxDuctId && g.IdInUse[d.id] != 0 && (!putBackNow || FnWhatALeftOutDuctKeeps(d.id).putBack))
            tried.push_back(d.id);
    if (tried.empty()) return dropped;
    const auto keepRecordsOf = [](const std::vector<Int>& ids) {
        std::erase_if(g.LeftOutOfDerivation, [&ids](const LeftOutDuct& d) {
            return std::find(ids.begin(), ids.end(), d.id) == ids.end();
        });
    };
    const std::unique_ptr<Store> model = SnapshotStore();
    if (putBackNow) {
        for (const Int id : tried) {
            std::erase_if(g.LeftOutOfDerivation, [id](const LeftOutDuct& d) { return d.id == id; });
            const std::optional<RuntimeError> withoutRecord = FnErrorOfComputingSystem();
            RestoreStore(*model);
            if (!withoutRecord) dropped.push_back(id);
        }
    } else {
        // A record stands behind more readings than its duct's own: the
        // duct after the fan has the fan's air while the duct into the fan
        // is read, and its record's once that reading is emptied too. The
        // readings are emptied as a user may: every one (every duct left
        // out, every record put back), and those behind each record alone
        // (its duct's; for the fan and the duct after it, the fan's ducts').
        // An empty set stands for every reading.
        std::vector<std::vector<Int>> emptyings = {{}};
        for (const Int id : tried) {
            const std::vector<Int> behind =
                id == kFanId || id == kFanOutletId ? std::vector<Int>{kFanInletId, kFanId, kFanOutletId} : std::vector<Int>{id};
            const bool read = std::any_of(behind.begin(), behind.end(), [](Int r) { return g.MeasSPend[r] != 0; });
            if (read && std::find(emptyings.begin(), emptyings.end(), behind) == emptyings.end()) emptyings.push_back(behind);
        }
        const auto empty = [](const std::vector<Int>& readings) {
            if (!readings.empty())
                for (const Int id : readings) g.MeasSPend[id] = 0;
            else
                for (Int id = 1; id <= kMaxDuctId; ++id)
                    if (g.IdInUse[id] != 0) g.MeasSPend[id] = 0;
        };
        std::unique_ptr<Store> computed;
        for (const std::vector<Int>& readings : emptyings) {
            // Most files: the project computes with every record put back,
            // and one recompute a set says so.
            empty(readings);
            const bool computes = !FnErrorOfComputingSystem();
            RestoreStore(*model);
            if (computes) continue;
            // Each record is tried from the results of the project as it
            // opens, which a duct left out keeps where it has no record (as
            // read, a duct whose reading is emptied would start from what
            // its file holds, which the recompute of a duct with a reading
            // never reads). A project that cannot be computed as it opens
            // has its records tried as it is (PutBackNow).
            if (!computed) {
                try {
                    ComputeSystemChecked();
                } catch (const std::exception&) {
                    RestoreStore(*model);
                    return dropped;
                }
                computed = SnapshotStore();
                RestoreStore(*model);
            }
            // Where it cannot be computed without any record either, no
            // record is what it fails with.
            RestoreStore(*computed);
            empty(readings);
            keepRecordsOf({});
            const bool computesWithout = !FnErrorOfComputingSystem();
            RestoreStore(*model);
            if (!computesWithout) continue;
            for (const Int id : tried) {
                if (std::find(dropped.begin(), dropped.end(), id) != dropped.end()) continue;
                RestoreStore(*computed);
                empty(readings);
                keepRecordsOf({id});
                const std::optional<RuntimeError> withRecord = FnErrorOfComputingSystem();
                RestoreStore(*model);
                if (!withRecord) continue;
                if (!error) error = withRecord;
                dropped.push_back(id);
            }
        }
    }
    std::erase_if(g.LeftOutOfDerivation, [&dropped](const LeftOutDuct& d) {
        return std::find(dropped.begin(), dropped.end(), d.id) != dropped.end();
    });
    return dropped;
}

}  // namespace tml
