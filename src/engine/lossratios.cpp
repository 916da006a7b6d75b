#include "engine/lossratios.h"

#include <cmath>

#include "engine/density.h"
#include "engine/geometry.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {

namespace {

// Velocity in fpm of 1 in. w.g. velocity pressure in the actual velocity
// pressure of the ratios (the measuring instruments' round figure, where the
// rest of the engine uses 4004.68).
constexpr double kVelocityOf1InWg = 4005;

bool HasUpstream(Int l, Int r, Int c) { return l > 0 || r > 0 || c > 0; }

// The end static pressure of a duct as measured, with its own sign: its own
// reading, or else the mean of the readings of the ducts that meet at the
// same junction.
Single MeasuredEndSP(Int id, Int s) {
    if (g.MeasSPend[id] != 0) return static_cast<Single>(s * std::fabs(g.MeasSPend[id]));
    Int d = g.DownId[id];
    int k = 0;
    double sum = 0;
    for (Int x : {g.UPcoll[d], g.UPb1[d], g.UPb2[d]}) {
        if (g.MeasSPend[x] != 0) {
            ++k;
            sum += std::fabs(g.MeasSPend[x]);
        }
    }
    if (sum > 0 && k > 0) return static_cast<Single>(s * sum / k);
    return 0;
}

}  // namespace

bool FnHasMeasuredEndSP(Int id) { return MeasuredEndSP(id, 1) != 0; }

double FnFrictionBeyondEndMeasuringPoint(Int id) {
    return g.NumberDiaOfFrictionUpstream * (g.Dia[id] / 12.0 * g.Ff[id] / 100);
}

double FnMeasuredSPAtRunEnd(Int id) {
    Int s = 0;
    GetFanSideSign(id, s);
    return s * (std::fabs(double(g.MeasSPend[id])) + FnFrictionBeyondEndMeasuringPoint(id) * g.VPactual[id]);
}

namespace {

bool HasObservedXvalues(Int id) { return id >= 1 && id <= kMaxDuctId && g.IdInUse[id] == kTrue; }

// The model forms the ratios at a duct's end, and the product of its end
// total pressure and actual airflow, only where the duct has a static
// pressure.
bool ModelFormsEndRatios(Int id) { return g.DuctSP[id] != 0; }

// ComputeObservedXvalues after its refresh of the density: nothing here reads
// what the refresh writes.
void ObservedXvalues(Int id);

}  // namespace

void ComputeXandRatiosForAllDucts() {
    const auto ratios = [](Int id) {
        // The model ratios' refresh of the density forms the velocity
        // pressure from the density factor it starts from: that of the
        // duct's pressure, where the duct has observed ratios too.
        const bool observed = HasObservedXvalues(id);
        if (observed) g.DenF[id] = FnDensityFactor(id);
        ComputeModelXvalues(id);
        // The observed ratios take the actual velocity pressure and airflow
        // the model ratios formed just now, from this pass's final airflow:
        // taken from the pass before, they lagged a pass behind, and the
        // passes ran once more only to carry them. The ducts after this one
        // take the model's product of end total pressure and airflow where
        // the model forms one, the observed one elsewhere.
        if (observed) {
            const bool modelProduct = ModelFormsEndRatios(id);
            const Single product = g.TPendFlow[id];
            ObservedXvalues(id);
            if (modelProduct) g.TPendFlow[id] = product;
        }
    };
    ForEachDuctInComputeOrder(ratios, false);
    // After the fan a run ratio takes the end product of the duct after it,
    // which the walk forms only after it: once more over that side, so that
    // it takes this walk's product and not whatever the walk before left
    // (nothing in a project just opened), which gave the same project other
    // ratios once saved and opened again.
    ForEachDuctOnDischargeSide(ratios);
}

void ComputeObservedXvalues(Int id) {
    if (!HasObservedXvalues(id)) return;
    Single df = 0;
    ComputeDensityFactor(id, df);
    ObservedXvalues(id);
}

namespace {

void ObservedXvalues(Int id) {
    bool hood = FnIsBranchEntry(id) != 0;
    Int l = g.UPb1[id], r = g.UPb2[id], c = g.UPcoll[id];
    Int s = 0;
    GetFanSideSign(id, s);

    // Formed exactly as the model ratios are (ComputeModelXvalues), with the
    // actual velocity pressure and actual airflow the model left for the
    // duct, so that measurements equal to the model give back the model's
    // ratios and no correction. The run of a duct with upstream ducts takes
    // what theirs deliver from the model products they left: while
    // correction factors are derived, the model builds each duct on the
    // measured pressures upstream, so the run correction is the duct's own.
    Single spe = MeasuredEndSP(id, s);
    Single vp = g.VPactual[id];
    Single q = g.QactFinal[id];
    Single tph = static_cast<Single>(s * std::fabs(g.MeasSPh[id]) + vp);
    Single tpm = static_cast<Single>(s * std::fabs(g.MeasSPmid[id]) + vp);
    Single tpe = static_cast<Single>(s * std::fabs(spe) + vp);

    if (vp <= 0 || q <= 0) {
        g.ObsXh[id] = kCannotBeFormed;
        g.ObsXend[id] = kCannotBeFormed;
        g.ObsXrun[id] = kCannotBeFormed;
    } else {
        g.ObsXh[id] = (g.MeasSPh[id] != 0 && hood) ? s * tph / vp : 0;
        g.ObsXmid[id] = g.MeasSPmid[id] != 0 ? s * tpm / vp : kCannotBeFormed;
        g.ObsXend[id] = spe != 0 ? s * tpe / vp : kCannotBeFormed;
        if (hood) g.ObsXrun[id] = g.ObsXend[id];
    }

    // Products of total pressure and airflow: the run of a duct with
    // upstream ducts is what its end total-pressure flow lacks of theirs.
    g.TPendFlow[id] = tpe * q;
    Single f = q * vp;
    if (HasUpstream(l, r, c)) {
        g.MeasSPh[id] = 0;  // a hood pressure belongs to hood ends only
        g.ObsXh[id] = 0;
        Single u = s == -1 ? g.TPendFlow[l] + g.TPendFlow[r] + g.TPendFlow[c] : 0;
        if (f > 0 && s == -1) {
            g.ObsXrun[id] = -(g.TPendFlow[id] - u) / f;
            g.ObsXend[id] = -g.TPendFlow[id] / f;
        } else if (f > 0 && s == 1) {
            Single t = g.TPendFlow[g.DownId[id]];
            if (t == 0) t = f;
            g.ObsXrun[id] = (g.TPendFlow[id] - t) / f;
            g.ObsXend[id] = g.TPendFlow[id] / f - 1;
        } else {
            g.ObsXrun[id] = 0;
            g.ObsXend[id] = 0;
        }
    }
    g.ObsXrun[0] = 0;
    g.ObsXend[0] = 0;
    g.ObsXh[0] = 0;

    // An end ratio needs this duct's and every upstream duct's end reading.
    for (Int x : {c, r, l}) {
        if (x > 0 && g.ObsXend[x] == kCannotBeFormed) g.ObsXend[id] = kCannotBeFormed;
    }
    if (g.MeasSPend[id] == 0) g.ObsXend[id] = kCannotBeFormed;
}

}  // namespace

void ComputeActualFlowAtFinalAirflow(Int id) {
    g.QactFinal[id] = static_cast<Single>(g.Qfinal[id] * FnMoistAirVolume(g.H2O[id]) / g.DenF[id]);
    if (g.Area[id] > 0) g.Vel[id] = g.QactFinal[id] / g.Area[id];
    g.VPactual[id] = static_cast<Single>(g.DenF[id] * std::pow(g.Vel[id] / kVelocityOf1InWg, 2));
    // A hood end that carries no air has no actual velocity pressure of its
    // own: it takes its design one.
    const bool isEnd = !HasUpstream(g.UPb1[id], g.UPb2[id], g.UPcoll[id]);
    if (isEnd && (g.Qdry[id] <= 0 || g.Qfinal[id] <= 0)) g.VPactual[id] = g.VP[id];
}

void ComputeModelXvalues(Int id) {
    if (id < 1 || id > kMaxDuctId) return;

    Single df = 0;
    ComputeDensityFactor(id, df);
    Int l = g.UPb1[id], r = g.UPb2[id], c = g.UPcoll[id];
    bool isEnd = !HasUpstream(l, r, c);
    Int s = 0;
    GetFanSideSign(id, s);
    ComputeAreaOfId(id);

    // The ducts after 641 carry the airflow into the fan.
    if (id == kFanOutletId) {
        Int d1 = g.DownId[kFanOutletId];
        Int d2 = g.DownId[d1];
        g.Qint[d1] = g.Qfinal[d1] = g.Qint[kFanInletId];
        g.Qint[d2] = g.Qfinal[d2] = g.Qint[kFanInletId];
    }
    g.Qint[0] = 0;
    g.Qfinal[0] = 0;

    if (0.95f * std::fabs(g.DuctSP[id]) > std::fabs(g.SPJ[id])) g.SPJ[id] = g.DuctSP[id];
    if (g.Qfinal[id] < g.Qdry[id]) g.Qfinal[id] = g.Qdry[id];
    ComputeActualFlowAtFinalAirflow(id);
    const Single vpa = g.VPactual[id];

    // Friction, in velocity pressures, between the hood and the hood
    // measuring point, and between the end measuring point and the duct's
    // end with the junction entry (and the corrections when in use).
    double perDiameter = g.Dia[id] / 12.0 * g.Ff[id] / 100;
    double fDown = g.NumberDiaOfFrictionDownstreamFromHoods * perDiameter;
    double m = g.UseMeasuredValues != 0 ? 1 : 0;
    double fUp = FnFrictionBeyondEndMeasuringPoint(id) + g.FentryJunction[id] + m * (g.Fcorr[id] + g.FcorEntr[id]);

    if (isEnd) {
        if (g.Qdry[id] <= 0 || g.Qfinal[id] <= 0) {
            g.SPH[id] = static_cast<Single>(-g.VP[id] * (fDown + g.Fhood[id]) - std::fabs(g.SPfixed[id]) -
                                            std::fabs(g.SPslot[id]));
        } else {
            // Slot losses grow with the square of the airflow, a filter's
            // fixed loss is taken as growing with the airflow; both add
            // suction at the hood.
            double q = g.Qfinal[id] / g.Qdry[id];
            g.SPH[id] = static_cast<Single>(-vpa * (fDown + g.Fhood[id]) - q * q * std::fabs(g.SPslot[id]) -
                                            q * std::fabs(g.SPfixed[id]));
        }
        g.Xh[id] = vpa > 0 ? -(vpa + g.SPH[id]) / vpa : 0;
    } else {
        g.SPH[id] = 0;
        g.Xh[id] = 0;
    }

    if (!ModelFormsEndRatios(id)) {
        g.Xend[id] = 0;
        g.Xrun[id] = 0;
        return;
    }

    g.SPbr[id] = static_cast<Single>(g.SPJ[id] - s * fUp * vpa);
    Single tpe = vpa + g.SPbr[id];
    Single f = g.QactFinal[id] * vpa;
    g.TPendFlow[id] = tpe * g.QactFinal[id];
    g.Xend[id] = vpa > 0 ? s * tpe / vpa : 0;
    if (isEnd) {
        g.Xrun[id] = g.Xend[id];
    } else {
        Single u = g.TPendFlow[l] + g.TPendFlow[r] + g.TPendFlow[c];
        Single t = s == 1 ? g.TPendFlow[g.DownId[id]] : 0;
        if (t == 0) t = f;
        if (f > 0 && s == -1) {
            g.Xrun[id] = -(g.TPendFlow[id] - u) / f;
        } else if (f > 0 && s == 1) {
            g.Xrun[id] = (g.TPendFlow[id] - t) / f;
            g.Xend[id] = g.Xend[id] - 1;
        } else {
            g.Xrun[id] = 0;
        }
    }
    g.Xrun[0] = 0;
}

}  // namespace tml
