#include "engine/balance.h"

#include <cmath>

#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/numerics.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

double ScaledDryAirflow(Int x) { return static_cast<double>(FnFanFlowScale(x)) * g.Qdry[x]; }

}  // namespace

namespace {

void Balance(Int id, bool velocityFollows) {
    g.JunctionSP[0] = 0;
    g.DuctSP[0] = 0;
    g.Qdry[0] = 0;
    g.Qint[0] = 0;
    g.Qfinal[0] = 0;
    Int down, self, coll, b1, b2, down2;
    GetConnections(id, down, self, coll, b1, b2, down2);
    const Int entering[3] = {coll, b1, b2};

    for (Int x : entering) g.Qint[x] = static_cast<Single>(ScaledDryAirflow(x));
    g.Qint[0] = 0;
    // The velocity computation that follows balancing raises the duct's
    // airflows from no less than the entering airflows summed here, which
    // balancing only raises: this one would leave nothing of its own. A shut
    // damper, which takes an entering airflow down to 1 cfm, and derived
    // correction factors, whose velocity pressures its refresh repairs before
    // balancing reads them, need it.
    const bool leftToCaller = velocityFollows && g.ComputeFcorrNow == 0 && g.DamperShut[coll] == 0 &&
                              g.DamperShut[b1] == 0 && g.DamperShut[b2] == 0;
    if (!leftToCaller) ComputeVelocityAndVP(id);
    if (coll + b1 + b2 == 0) return;

    double qTotal = 0;
    for (Int x : entering) qTotal += ScaledDryAirflow(x);
    if (qTotal < 0.00011) return;

    // The governing suction. A shut duct passes no air, and a tiny, slow
    // side stream cannot set the pressure of the junction.
    double spGov = 0;
    for (Int x : entering) {
        if (x == 0 || g.DamperShut[x] != 0) continue;
        if (ScaledDryAirflow(x) / qTotal <= 0.05 && static_cast<double>(g.VP[x]) <= 0.05) continue;
        spGov = std::max(spGov, std::fabs(static_cast<double>(g.DuctSP[x])));
    }
    if (spGov == 0) return;
    const auto governing = static_cast<Single>(-spGov);

    for (Int x : entering) {
        g.JunctionSP[x] = governing;
        g.DamperSP[x] = 0;
    }
    g.JunctionSP[0] = 0;

    if (g.UseDampers != 0) {
        for (Int x : entering) g.DamperSP[x] = governing - g.DuctSP[x];
    } else {
        if (g.ComputeFcorrNow == 0) {
            // The power of a positive ratio (the governing suction is not 0,
            // the duct's below it), as std::pow forms it; the governing duct's
            // own is 1, and the passes ask the others again and again.
            const double inverseExponent = FnQuotient(1.0, g.Qexponent);
            for (Int x : entering) {
                if (x > 0 && g.DuctSP[x] < 0 && g.Qdry[x] > 1.001e-5f)
                    g.Qint[x] = static_cast<Single>(
                        ScaledDryAirflow(x) *
                        FnPower(std::fabs(static_cast<double>(governing) / g.DuctSP[x]), inverseExponent));
            }
        }
        for (Int x : entering)
            if (g.DamperShut[x] != 0) g.Qint[x] = 1;  // cfm: a shut damper still leaks
    }

    for (Int x : {Int{0}, kFanId, kFanOutletId, kFanInletId}) g.DamperSP[x] = 0;
    g.Qint[0] = 0;

    if (coll <= 0) return;
    if (b1 + b2 == 0) {
        g.Qdry[id] = g.Qdry[coll];
        g.JunctionSP[coll] = g.DuctSP[coll];
    } else {
        g.Qdry[id] = g.Qint[coll] + g.Qint[b1] + g.Qint[b2];
    }
}

}  // namespace

void BalanceJunction(Int id) { Balance(id, false); }

void BalanceJunctionBeforeVelocity(Int id) { Balance(id, true); }

Single FnJunctionImbalance(Int id) {
    // A query: a damper or booster set by hand stays, whatever the refresh
    // that asks.
    if (!(g.VP[id] != 0 && g.UseDampers == 0 && g.Qdry[id] != 0 && g.Qfinal[id] != 0)) return 0;
    const Int d = g.DownId[id];
    const Int c = g.UPcoll[d], p = g.UPb1[d], q = g.UPb2[d];
    const Single ac = std::fabs(g.DuctSP[c]), ap = std::fabs(g.DuctSP[p]), aq = std::fabs(g.DuctSP[q]);

    double result = 0;
    if (g.JunctionSP[id] == g.DuctSP[id]) {
        // The duct governs: a booster fan would bring its suction down to
        // that of the next duct, the middle of the three entering suctions.
        Single middle;
        if (aq < ac && ac < ap) middle = ac;
        else if (ap < ac && ac < aq) middle = ac;
        else if (ac < ap && ap < aq) middle = ap;
        else if (aq < ap && ap < ac) middle = ap;
        else middle = aq;
        result = -(std::fabs(static_cast<double>(g.JunctionSP[id])) - middle) / g.VP[id];
    } else if (id == c || id == p || id == q) {
        result = -(static_cast<double>(g.JunctionSP[id]) - g.DuctSP[id]) / g.VP[id];
    }
    if (0.15 * g.SumCF[id] > std::fabs(result)) result = 0;
    // Pressures that are no numbers (a project that cannot be computed)
    // balance nothing: a damper or booster fan set to such a coefficient
    // was saved as 0 and reopened as another project.
    const Single imbalance = static_cast<Single>(result);
    return std::isfinite(imbalance) ? imbalance : Single{0};
}

Single FnDamperCoefficient(Int id) {
    if (static_cast<double>(g.VP[id]) * g.Qdry[id] <= 0) return 0;
    return static_cast<Single>(-static_cast<double>(g.DamperSP[id]) / g.VP[id] * g.Qfinal[id] /
                               ScaledDryAirflow(id));
}

void SetDamperForImbalance(Int id) {
    const Single set = g.DamperCoefficient[id] + FnJunctionImbalance(id);
    if (std::isfinite(set)) g.DamperCoefficient[id] = set;
}

void ToggleDamperShut(Int id) {
    if (FnIsBranchEntry(id))
        ToggleBoolean(g.DamperShut[id]);
    else
        g.DamperShut[id] = kFalse;
}

void ToggleDampersFrozen() {
    ToggleBoolean(g.DampersFrozen);
    for (Int i = 1; i <= kMaxDuctId; ++i) {
        if (!FnIsBranchEntry(i)) continue;
        if (g.DampersFrozen != 0) {
            const Single c = FnDamperCoefficient(i);
            if (c > 0) {
                g.DamperCoefficient[i] = c;
                g.DamperSP[i] = 0;
            }
        } else if (g.DamperCoefficient[i] > 0) {
            g.DamperSP[i] = -g.DamperCoefficient[i] * g.VP[i];
            g.DamperCoefficient[i] = 0;
        }
    }
}

}  // namespace tml
