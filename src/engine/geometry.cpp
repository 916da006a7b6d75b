#include "engine/geometry.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "engine/density.h"
#include "engine/fanpressure.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr Int kRootDuct = 1000;

double RoundArea(double diameter) {
    const double radiusFt = diameter / 24;
    return kPi * radiusFt * radiusFt;
}

}  // namespace

Single FnAreaOfSection(Int shape, Single dia, Single width, Single area) {
    const double d = dia;
    const double w = width;
    if (FnSectionHasNoSize(shape, dia, width)) return kAreaOfUnsizedDuct;
    if (shape < 2) return Single(RoundArea(d));
    if (shape == 2) return Single(d * w / 144);
    if (shape == 3) return Single(RoundArea(d) + (w - d) * d / 144);
    return area;
}

void ComputeAreaOfId(Int id) { g.Area[id] = FnAreaOfSection(g.Shape[id], g.Dia[id], g.Width[id], g.Area[id]); }

void ComputeVelocityAndVP(Int id) {
    g.IdIdentity[id] = id;
    const double dInside = double(g.Dia[id]) + FnGaugeDiameterChange(id);

    Single df = 0;
    ComputeDensityFactor(id, df);
    if (df < 0.2) df = 1.0f;  // for this computation only; DenF(id) keeps its value

    // Preliminary round area; the area by shape below replaces it for every
    // known shape, so the wall acts on friction, not on the flow area.
    g.Area[id] = Single(RoundArea(dInside));

    if (!FnIsBranchEntry(id)) {
        double sum = 0;
        for (Int up : {g.UPcoll[id], g.UPb2[id], g.UPb1[id]})
            if (up != 0) sum += g.Qint[up];
        g.Qdry[id] = Single(sum);
    }

    // The scaled, final and intermediate airflows are only ever raised here,
    // but for a hood while correction factors are derived: no balancing
    // raises its airflow then, which is its measured velocity at the density
    // the pass has come to. Raised only, it kept the highest airflow any
    // earlier recompute had given it (the altitude raised and typed back
    // left hood 10 at 1166.7 for its 1165.9), and the project's answer
    // depended on what had been typed before.
    const Single scaledQ = Single(double(FnFanFlowScale(id)) * g.Qdry[id]);
    if (scaledQ > g.Qscaled[id]) {
        g.Qscaled[id] = scaledQ;
        g.Qfinal[id] = scaledQ;
    }
    const bool measuredHood = g.ComputeFcorrNow != 0 && FnIsBranchEntry(id) && g.DamperShut[id] == 0;
    if (scaledQ > g.Qint[id] || measuredHood) g.Qint[id] = scaledQ;

    ComputeAreaOfId(id);

    if (df <= 0.01 || g.Area[id] <= 1e-6) {
        g.Vint[id] = 0;
        g.VP[id] = 0;
    } else {
        if (scaledQ > g.Qfinal[id]) g.Qfinal[id] = scaledQ;
        g.Vint[id] = Single(double(g.Qscaled[id]) / g.Area[id] * FnMoistAirVolume(g.H2O[id]) / g.DenF[id]);
        g.VP[id] = FnVelocityPressure(df, g.Vint[id]);
    }

    if (id == kRootDuct) {
        const Int j = g.UPcoll[kRootDuct];
        g.Dia[id] = g.Dia[j];
        g.Width[id] = g.Width[j];
        g.Qdry[id] = g.Qdry[j];
        g.VP[id] = g.VP[j];
        g.Vint[id] = g.Vint[j];
        g.Area[id] = g.Area[j];
    }
}

void CheckDensityFactorAndWidth(Int id) {
    if (g.DenF[id] < 0.1) g.DenF[id] = 1.0f;
    if (g.Shape[id] < 2) g.Width[id] = 0;
}

std::string FnShapeName(Int id) {
    switch (g.Shape[id]) {
    case 2: return "Rectangular";
    case 3: return "Flat oval";
    default: return "Round";
    }
}

void ComputeHydraulicDiameter(Single& hydraulicDiameter, Single& d, Single& w, Int shape) {
    hydraulicDiameter = d;
    if (shape < 2) {
        if (d > 0) {
            hydraulicDiameter = d;
        } else {  // the width stands in for the missing diameter
            d = w;
            hydraulicDiameter = w;
            w = 0;
        }
    } else if (shape == 2) {
        if (d > 0 && w > 0) hydraulicDiameter = Single(4.0 * d * w / (2.0 * (double(d) + w)));
    } else if (shape == 3) {
        if (d > 0 && w > 0) {
            if (w < d) std::swap(d, w);
            const double minor = d, major = w;
            const double area = kPi * (minor / 2) * (minor / 2) + (major - minor) * minor;
            const double perimeter = kPi * minor + 2 * (major - minor);
            hydraulicDiameter = Single(4 * area / perimeter);
        }
    }
}

Single FnGaugeThickness(Int gauge) {
    const int gaugeNo = std::abs(int(gauge));
    struct Band { int below; double a, b; };
    static constexpr Band kBands[] = {
        {3, 0.312833, 0.0315},
        {15, 0.28343, 0.014874},
        {21, 0.158667, 0.006143},
    };
    for (const Band& band : kBands)
        if (gaugeNo < band.below) return Single(band.a - band.b * gaugeNo);
    return Single(0.096 - 0.003 * gaugeNo);
}

}  // namespace tml
