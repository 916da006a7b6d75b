#include "engine/psychro.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/density.h"
#include "engine/numerics.h"
#include "model/keptdesign.h"
#include "model/tree.h"
#include "model/variables.h"
#include "model/textutil.h"

namespace tml {

namespace {

constexpr double kStandardAtmosphereInHg = 29.921;
// Water over dry air, molar masses; 0.62198 in the humidity ratio from
// relative humidity.
constexpr double kMolarRatio = 0.622;
constexpr double kMolarRatioFromRH = 0.62198;
constexpr Single kEnhancementFactor = 1.0045f;
constexpr double kRankineZero = 459.688;

// Enthalpy of moist air, Btu per lb of dry air.
Single Enthalpy(Single Tdb, Single W) { return CSng(0.24 * Tdb + (0.444 * Tdb + 1061) * W); }

// Humidity ratio of air whose vapour pressure is pw.
Single HumidityRatioFromVaporPressure(Single pw, Single P, Single f) {
    return CSng(FnQuotient(kMolarRatio * f * pw, double(P) - double(f) * pw));
}

// The vapour pressure that a humidity ratio W implies, the target of the
// dew-point and wet-bulb searches.
Single VaporPressureOfHumidityRatio(Single W, Single P, Single f) {
    return CSng(FnQuotient(double(P) * W, (double(W) + kMolarRatio) * f));
}

// Linear interpolation between T (value v) and T + 1 (value v1) for the
// temperature whose value is target; at a flat step the lower end.
Single InterpolateOneDegree(Single T, Single v, Single v1, Single target) {
    const Single span = CSng(double(v1) - v);
    const double frac = span == 0 ? 0 : (double(target) - v) / span;
    return CSng((double(T) + 1) * frac + (1 - frac) * T);
}

// The relative humidity, wet bulb and dew point of air of the given dry
// bulb and humidity ratio at pressure P, f the enhancement factor: those of
// air solved lately when it is the same to the last bit. The recompute
// completes the air of every duct, and the ducts of a system mostly carry
// air of a few states; the wet-bulb and dew-point searches are the costly
// part. A few states are held, not one: the air given at the hoods and the
// air mixed after them take turns in every recompute, and with one state
// held each recompute solved both again.
struct AirFromHumidityRatio {
    std::array<std::uint32_t, 4> given{};
    Single RH = 0, Twb = 0, Tdew = 0;
    bool known = false;
};

const AirFromHumidityRatio& SolvedAirFromHumidityRatio(Single Tdb, Single W, Single P, Single f) {
    constexpr std::size_t kStatesHeld = 4;
    static std::array<AirFromHumidityRatio, kStatesHeld> held;
    static std::size_t next = 0;  // the one solved longest ago, given up for the next state
    const std::array<std::uint32_t, 4> given = {std::bit_cast<std::uint32_t>(Tdb), std::bit_cast<std::uint32_t>(W),
                                                std::bit_cast<std::uint32_t>(P), std::bit_cast<std::uint32_t>(f)};
    for (const AirFromHumidityRatio& air : held)
        if (air.known && air.given == given) return air;
    AirFromHumidityRatio& air = held[next];
    air.known = false;  // a search that raises leaves nothing known
    air.RH = FnRelativeHumidity(Tdb, W, P, f);
    air.Twb = FnWetBulb(Tdb, W, P, f);
    air.Tdew = FnDewPoint(Tdb, W, P, f);
    air.given = given;
    air.known = true;
    next = (next + 1) % kStatesHeld;
    return air;
}

// A site whose air pressure no Single holds (an altitude far below sea
// level) cannot be computed: the recompute's passes raise for it where they
// form that pressure, as far as they come, and the air waits as it holds for
// a site that has a pressure.
bool SitePressureHolds() {
    const double pressure = FnPressureAltitudeRatio(g.Altitude) * kStandardAtmosphereInHg;
    return std::fabs(pressure) <= std::numeric_limits<Single>::max();
}

}  // namespace

void CountIteration(Int& counter) {
    counter = Int(counter + 1);
    if (counter < 1000) {
        counter = Int(counter + 1);
    } else {
        counter = 0;
    }
}

Single FnSaturationVaporPressure(Single T) {
    const Single tk = CSng((double(T) + kRankineZero) / 1.8);
    if (tk <= 0) return 0;  // no vapour left at absolute zero
    double L = 0;
    if (tk >= 273.16f) {  // over water
        const double r = 373.16 / tk;
        L = -7.90298f * (r - 1) + 5.02808f * std::log10(r) -
            1.3816e-7f * (std::pow(10.0, 11.344f * (1 - 1 / r)) - 1) +
            8.1328e-3f * (std::pow(10.0, -3.49149f * (r - 1)) - 1);
    } else {  // over ice
        const double r = 273.16 / tk;
        L = -9.09718f * (r - 1) - 3.56654f * std::log10(r) + 0.876793f * (1 - 1 / r) + std::log10(6.09273e-3f);
    }
    const Single Ls = Single(L);
    if (Ls < 10) return CSng(kStandardAtmosphereInHg * std::pow(10.0, Ls));
    return 0;
}

Single FnVaporPressureFromWetBulb(Single Tdb, Single Twb, Single P, Single f) {
    Single ps = FnSaturationVaporPressure(Twb);
    if (Single(double(P) - ps) == 0) ps = CSng(0.95 * P);
    if (Tdb <= Twb) return ps;
    Single Ws = CSng(FnQuotient(kMolarRatio * ps, double(P) - ps));
    if (Twb <= 32) return CSng(ps - 5.704e-4 * P * (double(Tdb) - Twb) / 1.8);

    // The first estimate, without the enhancement factor, stands when it is
    // more than a tenth of saturation at the dry bulb; otherwise the estimate
    // with the factor, once either estimate came out positive.
    Int counter = 0;
    Single x = 0;
    for (;;) {
        CountIteration(counter);
        if (counter == 0) return 0;
        const double t = (double(Tdb) - 32) / 1.8;
        const double tw = (double(Twb) - 32) / 1.8;
        const Single W = CSng(Ws - FnQuotient((t - tw) * (0.2404 + 0.4409 * Ws), 597.31 + 0.4409 * t - tw));
        const Single y = CSng(W / kMolarRatio);
        const Single pw = CSng(FnQuotient(double(y) * P, double(y) + 1));
        if (x > 0) return pw;
        const Single psDry = FnSaturationVaporPressure(Tdb);
        x = psDry > 0 ? CSng(double(pw) / psDry) : 0.1f;
        if (x > 0.1f) return pw;
        Ws = CSng(FnQuotient(kMolarRatio * f * ps, double(P) - double(f) * ps));
    }
}

Single FnDewPoint(Single Tdb, Single W, Single P, Single f) {
    const Single target = VaporPressureOfHumidityRatio(W, P, f);
    Single T = Tdb;
    Int counter = 0;
    for (;;) {
        CountIteration(counter);
        if (counter == 0) return 0;
        const Single ps = FnSaturationVaporPressure(T);
        if (ps == target) return T;
        if (ps > target) {
            T = CSng(double(T) - 1);
            continue;
        }
        const Single T1 = CSng(double(T) + 1);
        return InterpolateOneDegree(T, ps, FnSaturationVaporPressure(T1), target);
    }
}

namespace {

// FnHumidityRatioFromRH with the saturation pressure at the dry bulb given.
Single HumidityRatioFromRH(Single ps, Single RH, Single P, Single f) {
    const Single dryPart = CSng(double(P) - double(f) * ps);
    const Single Ws = dryPart == 0 ? 0 : CSng(kMolarRatioFromRH * f * ps / dryPart);
    const double phi = RH * 0.01;
    const Single mixedPart = CSng(double(P) - phi * f * ps);
    const Single mu = mixedPart == 0 ? 0 : CSng(double(dryPart) * phi / mixedPart);
    return CSng(double(Ws) * mu);
}

// Of the decimals of up to five significant digits nearest rh, the first
// that gives the humidity ratio W at the dry bulb to the last bit (a value
// typed gives it so); rh itself where none does.
Single ShortestRelativeHumidityGiving(Single Tdb, Single W, Single rh, Single P) {
    if (!(rh > 0 && rh <= 100)) return rh;
    const Single ps = FnSaturationVaporPressure(Tdb);
    const int magnitude = int(std::floor(std::log10(double(rh))));
    for (int digits = 1; digits <= 5; ++digits) {
        const double scale = std::pow(10.0, digits - 1 - magnitude);
        const Single r = Single(std::nearbyint(rh * scale) / scale);
        if (r > 0 && r <= 100 && HumidityRatioFromRH(ps, r, P, kEnhancementFactor) == W) return r;
    }
    return rh;
}

}  // namespace

Single FnHumidityRatioFromRH(Single Tdb, Single RH, Single P, Single f) {
    return HumidityRatioFromRH(FnSaturationVaporPressure(Tdb), RH, P, f);
}

Single FnWetBulb(Single Tdb, Single W, Single P, Single f) {
    const Single target = VaporPressureOfHumidityRatio(W, P, f);
    Single T = Tdb;
    Int counter = 0;
    for (;;) {
        const Single pv = FnVaporPressureFromWetBulb(Tdb, T, P, f);
        CountIteration(counter);
        if (counter == 0) return 0;
        const Single d = CSng(double(target) - pv);
        if (d == 0) break;
        if (d < 0) {  // vapour pressure above the target: the wet bulb is lower
            T = CSng(double(T) - 1);
            continue;
        }
        const Single T1 = CSng(double(T) + 1);
        T = InterpolateOneDegree(T, pv, FnVaporPressureFromWetBulb(Tdb, T1, P, f), target);
        break;
    }
    // Supersaturated air interpolates above the dry bulb.
    if (T > Tdb) T = CSng(double(Tdb) - 1);
    return T;
}

Single FnRelativeHumidity(Single Tdb, Single W, Single P, Single f) {
    const Single ps = FnSaturationVaporPressure(Tdb);
    const Single Ws = HumidityRatioFromVaporPressure(ps, P, f);
    const Single mu = Ws > 0 ? CSng(double(W) / Ws) : W;  // degree of saturation
    Single phi = CSng(FnQuotient(mu, 1 - (1 - double(mu)) * FnQuotient(double(f) * ps, P)));
    if (phi > 1) phi = 0.99f;
    if (phi < 0) phi = 0.01f;
    return CSng(100.0 * phi);
}

void SolvePsychrometrics(Single& Tdb, Single& Twb, Single& RH, Single& W, Single& h, Single& Tdew, Single& P,
                         Single& pw, Single& psat, Int pair) {
    g.PsychEnhancementFactor = kEnhancementFactor;
    const Single f = g.PsychEnhancementFactor;
    P = CSng(FnPressureAltitudeRatio(g.Altitude) * kStandardAtmosphereInHg);
    psat = FnSaturationVaporPressure(Tdb);
    if (P <= 0) return;  // no air above the pressure-altitude law's range

    // The humidity ratio from the given property; then every property the
    // pair does not give follows from the dry bulb and the humidity ratio.
    switch (pair) {
    case kPairHumidityRatio:
    case kPairHumidityRatioColumn:
        break;
    case kPairWetBulb:
        pw = FnVaporPressureFromWetBulb(Tdb, Twb, P, f);
        W = HumidityRatioFromVaporPressure(pw, P, f);
        break;
    case kPairDewPoint:
        pw = FnSaturationVaporPressure(Tdew);
        W = HumidityRatioFromVaporPressure(pw, P, f);
        break;
    case kPairRelativeHumidity:
        W = FnHumidityRatioFromRH(Tdb, RH, P, f);
        break;
    case kPairEnthalpy:
        W = CSng(FnQuotient(double(h) - 0.24 * Tdb, 0.444 * Tdb + 1061));
        break;
    default:
        return;
    }
    const AirFromHumidityRatio& air = SolvedAirFromHumidityRatio(Tdb, W, P, f);
    if (pair != kPairRelativeHumidity) RH = air.RH;
    if (pair != kPairWetBulb) Twb = air.Twb;
    if (pair != kPairDewPoint) Tdew = air.Tdew;
    if (pair != kPairEnthalpy) h = Enthalpy(Tdb, W);
}

void ComputePsychValuesForId(Int id) {
    if (g.Enthalpy[id] == 0) g.Enthalpy[id] = 17;
    if (g.RelHum[id] > 100) g.RelHum[id] = 100;
    if (FnMaxAllowedHumidityRatio(id) < g.H2O[id]) g.H2O[id] = CSng(0.99 * FnMaxAllowedHumidityRatio(id));
    if (g.Twb[id] > g.Tdb[id] || g.Twb[id] == 0) g.Twb[id] = CSng(0.9 * g.Tdb[id]);
    Single pw = 0, psat = 0;
    SolvePsychrometrics(g.Tdb[id], g.Twb[id], g.RelHum[id], g.H2O[id], g.Enthalpy[id], g.Tdew[id],
                        g.BarometricPressure, pw, psat, g.PsychInputPair[id]);
}

void ComputeGivenPsychValuesForId(Int id) {
    if (id != 0 && FnIsBranchEntry(id) == kFalse) return;
    // A hood's air holds no less water than none: a ratio below 0 (a
    // file's, a reading's) is 0 before anything is worked out from it, as
    // the duct's computation clears it after. Completed from the negative
    // ratio, the air would be saved as a ratio of 0 with the relative
    // humidity of another, and come back from the file other than it was
    // saved. The defaults row keeps the ratio the user gave it.
    if (id != 0 && g.H2O[id] < 0) g.H2O[id] = 0;
    if (!SitePressureHolds()) return;
    // The air is given by the humidity ratio the file keeps: a humidity
    // typed in another form was turned into it when it was typed. Completed
    // from the in-memory pair instead, an altitude or a dry bulb changed
    // later would hold the relative humidity in this run and the humidity
    // ratio in the project saved and opened again. A hood whose air is
    // measured computes with the reading, which no cap replaces.
    const bool measured = FnHoodAirIsMeasured(id);
    if (!measured && FnMaxAllowedHumidityRatio(id) < g.H2O[id])
        g.H2O[id] = CSng(0.99 * FnMaxAllowedHumidityRatio(id));
    Single pw = 0, psat = 0;
    SolvePsychrometrics(g.Tdb[id], g.Twb[id], g.RelHum[id], g.H2O[id], g.Enthalpy[id], g.Tdew[id],
                        g.BarometricPressure, pw, psat, kPairHumidityRatioColumn);
    // A relative humidity typed comes back as typed rather than a digit off
    // through the ratio: the one shown is the shortest that gives the ratio
    // to the last bit. Taken from the ratio alone, it is the same whatever
    // the air was before (a relative humidity the ratio was once worked out
    // from, or another dry bulb typed and typed back).
    if (!measured && g.BarometricPressure > 0)
        g.RelHum[id] = ShortestRelativeHumidityGiving(g.Tdb[id], g.H2O[id], g.RelHum[id], g.BarometricPressure);
}

void ComputePsychValuesOfGivenAir() {
    ComputeGivenPsychValuesForId(0);
    g.DefaultHumidityRatio = g.H2O[0];
    g.DefaultTemperature = g.Tdb[0];
    for (Int id = 1; id <= kMaxDuctId; ++id) ComputeGivenPsychValuesForId(id);
}

void ComputePsychValuesOfMixedAir() {
    if (!SitePressureHolds()) return;
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0 || FnIsBranchEntry(id) != kFalse) continue;
        // The mix is what it is: its humidity ratio is the given value.
        Single pw = 0, psat = 0;
        SolvePsychrometrics(g.Tdb[id], g.Twb[id], g.RelHum[id], g.H2O[id], g.Enthalpy[id], g.Tdew[id],
                            g.BarometricPressure, pw, psat, kPairHumidityRatioColumn);
    }
}

void ComputePsychValuesForAllIds() {
    ComputePsychValuesForId(0);
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) ComputePsychValuesForId(id);
}

}  // namespace tml
