#include "engine/pressures.h"

#include <cmath>

#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/lossratios.h"
#include "engine/measured.h"
#include "engine/numerics.h"
#include "model/tree.h"

namespace tml {

namespace {

// Volume of moist air per standard volume of dry air, without the density:
// a humidity ratio W adds 1.60778 W.
constexpr double kMoistVolume = 1.60778;

struct Links {
    Int coll = 0, b1 = 0, b2 = 0;
};

// The upstream links, the links of ID 0 cleared so that a missing link
// reads nothing (all the junction look-up gives that is used here).
inline Links LookUpJunction(Int id) {
    ClearLinksOfIdZero();
    return {g.UPcoll[id], g.UPb1[id], g.UPb2[id]};
}

// What one upstream duct brings into the mix: its actual airflow times its
// total pressure (P) and times its velocity pressure (V).
struct Contribution {
    double P = 0, V = 0;
};

// The floors and repairs an upstream duct gets before it enters the mix;
// false when it brings nothing.
bool PrepareUpstreamDuct(Int u) {
    if (u == 0 || g.Qdry[u] == 0) return false;
    if (g.DenF[u] < 0.3 || g.DenF[u] > 1.7) g.DenF[u] = 1;
    const Single scaledQ = Single(double(FnFanFlowScale(u)) * g.Qdry[u]);
    if (scaledQ > g.Qint[u]) g.Qint[u] = scaledQ;
    if (g.DamperShut[u] != 0) {  // a shut damper still lets 1 cfm through
        g.Qint[u] = 1;
        g.Qfinal[u] = 1;
    }
    if (g.ComputeFcorrNow != 0) {
        // Correction factors from measurements: the velocity pressure of the
        // measured velocity.
        g.VP[u] = FnVelocityPressure(g.DenF[u], g.Vmeas[u] > 0 ? g.Vmeas[u] : g.Vint[u]);
        if (g.VP[u] == 0) g.VP[u] = 0.009f;
    }
    return true;
}

// The contribution of an upstream duct PrepareUpstreamDuct has prepared.
Contribution ContributionOf(Int u) {
    Contribution c;
    const double qActual = double(g.Qint[u]) / g.DenF[u] * (1 + kMoistVolume * g.H2O[u]);

    double r = 1;
    double tp = 0;
    if (g.ComputeFcorrNow != 0 && g.MeasSPend[u] != 0) {
        // The measured end pressure, carried to the end of the duct's run as
        // the model carries its own.
        tp = FnMeasuredSPAtRunEnd(u) + g.VP[u];
    } else if (g.ComputeFcorrNow != 0) {
        // A duct without a reading brings the model's balanced pressure at
        // the end of its run (its junction pressure less its entry loss):
        // taking none for it would load the whole suction it delivers onto
        // the correction of the duct it enters.
        tp = g.SPJ[u] + g.VP[u] * (1.0 + g.FentryJunction[u]);
    } else {
        // DuctSP(u) already holds u's own junction entry loss; taking the
        // entry pressure E off again gives the total pressure u delivers
        // before the junction, rescaled from u's dry airflow to its balanced
        // airflow by the exponent law.
        const double m = FnUseMeasuredSPend(u) ? 1 : 0;
        const double entry = -double(g.VP[u]) * (g.FentryJunction[u] + m * g.FcorEntr[u]);
        double s = g.DuctSP[u];
        if (g.DamperSP[u] != 0) {
            s = g.JunctionSP[u];
        } else {
            r = FnQuotient(g.Qint[u], double(FnFanFlowScale(u)) * g.Qdry[u]);
        }
        tp = (s + g.VP[u] - entry) * FnPower(r, g.Qexponent);
    }
    c.P = qActual * tp;
    c.V = qActual * r * r * g.VP[u];
    return c;
}

// ComputeDuctPressures; without `form` only what it writes into the store
// (sign, isBranchEntry and the pressures are then left as they were).
void DuctPressures(Int id, Int& sign, Flag& isBranchEntry, Single& TPin, Single& VPin, Single& SPin, bool form) {
    g.Qint[0] = 0;
    g.Qdry[0] = 0;
    g.VP[0] = 0;
    g.DuctSP[0] = 0;

    const Links links = LookUpJunction(id);
    if (form) {
        GetFanSideSign(id, sign);
        isBranchEntry = FnIsBranchEntry(id);
    }

    g.SPJ[kFanId] = g.DuctSP[kFanInletId];

    if (g.DenF[id] < 0.3) g.DenF[id] = 1;
    g.Qint[0] = 0;
    g.Qdry[0] = 0;

    const Int coll = links.coll, b1 = links.b1, b2 = links.b2;
    if (coll + b1 + b2 == 0) {
        if (form) SPin = VPin = TPin = 0;
        g.SPvar337[id] = 0;
        return;
    }

    double qSum = double(g.Qint[coll]) + g.Qint[b1] + g.Qint[b2];
    if (qSum < 0.00001 && g.DamperShut[id] == 0) {
        qSum = 0;
        for (Int x : {coll, b1, b2}) qSum += double(FnFanFlowScale(x)) * g.Qdry[x];
    }
    if (qSum < 0.0001) return;

    if (g.VP[id] < 0.0001) g.VP[id] = 0.0004f;

    const Int upstream[3] = {coll, b1, b2};
    bool brings[3];
    for (int k = 0; k < 3; ++k) brings[k] = PrepareUpstreamDuct(upstream[k]);

    const bool junctionMethod = g.JunctionMethodOwn == 0 && b1 + b2 > 0 &&
                                double(g.Area[coll]) + g.Area[b1] + g.Area[b2] > 0;
    const bool fromDevice = coll > 0 && g.AirCleanerNo[coll] > 0 && b1 + b2 == 0;
    LookUpJunction(id);  // clears the links of ID 0 again
    if (id == g.RootId && coll != kFanId && !fromDevice) g.SPvar337[id] = 0;
    if (junctionMethod) g.JunctionSP[0] = 0;
    if (!form) return;

    const double qActual = FnQuotient(qSum, g.DenF[id]) * (1 + kMoistVolume * g.H2O[id]);
    double sumP = 0, sumV = 0;
    for (int k = 0; k < 3; ++k) {
        if (!brings[k]) continue;
        const Contribution c = ContributionOf(upstream[k]);
        sumP += c.P;
        sumV += c.V;
    }

    if (coll == kFanId) {
        TPin = g.VP[id];
        SPin = 0;
        VPin = g.VP[id];
    } else if (fromDevice) {
        SPin = g.DuctSP[coll];
        VPin = g.VP[coll];
        TPin = SPin + VPin;
        // While correction factors are derived the duct starts from the
        // device's measured end pressure, signed by its side of the fan;
        // a device without a reading keeps the pressure modelled for it.
        if (g.ComputeFcorrNow != 0 && g.MeasSPend[coll] != 0)
            SPin = Single(sign * std::fabs(double(g.MeasSPend[coll])));
    } else if (id == g.RootId) {
        SPin = 0;
        VPin = g.VP[coll];
        TPin = VPin;
    } else {
        TPin = Single(FnQuotient(sumP, qActual));
        VPin = Single(FnQuotient(sumV, qActual));
        SPin = TPin - VPin;
    }

    // The manual's junction method: a real junction starts from the static
    // pressure that governs it.
    if (junctionMethod) {
        Single governing = g.JunctionSP[coll];
        if (governing == 0) governing = g.JunctionSP[b1];
        if (governing == 0) governing = g.JunctionSP[b2];
        VPin = Single(FnQuotient(sumV, qActual));
        if (VPin > g.VP[id]) VPin = g.VP[id];
        TPin = governing + VPin;
        SPin = governing;
    }
}

}  // namespace

void ComputeDuctPressures(Int id, Int& sign, Flag& isBranchEntry, Single& TPin, Single& VPin, Single& SPin) {
    DuctPressures(id, sign, isBranchEntry, TPin, VPin, SPin, true);
}

void PrepareDuctPressures(Int id) {
    Int sign = 0;
    Flag isBranchEntry = 0;
    Single TPin = 0, VPin = 0, SPin = 0;
    DuctPressures(id, sign, isBranchEntry, TPin, VPin, SPin, false);
}

Single FnOnFanSide(Single pressure, Int sign) {
    const Single value = std::fabs(pressure) * sign;
    return value == 0 ? 0.0f : value;
}

}  // namespace tml
