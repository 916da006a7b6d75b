#include "engine/density.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>

#include "engine/geometry.h"
#include "engine/pressures.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr double kSeaLevelInHg = 29.921;
// Sea-level pressure as a water column, in. w.g.: 408 in the density factor,
// 407.52 in the pressure ratio.
constexpr double kSeaLevelInWgDensity = 408;
constexpr double kSeaLevelInWgRatio = 407.52;
constexpr double kStandardRankine = 530;  // 70 °F
constexpr double kRankineOffset = 460;

// The duct whose refreshes leave the pressure ratio out; -1: none.
Int pressureRatioLeftOutId = -1;
// The ducts whose ratio a later step forms; null: none.
const DuctIdSet* pressureRatiosFormedLater = nullptr;

// The duct whose upstream ducts a refresh need repair only once; -1: none.
Int repairsKeptId = -1;
bool repairsMade = false;

bool PressureRatioLeftOutFor(Int id) {
    return id == pressureRatioLeftOutId ||
           (pressureRatiosFormedLater != nullptr && id >= 0 && id <= kMaxDuctId && pressureRatiosFormedLater->test(std::size_t(id)));
}

// A factor that cannot be formed (a zero or overflowing denominator) is as
// unusable as one outside the accepted range; 0 marks it so.
Single UsableOrZero(double value) {
    return (std::isfinite(value) && std::fabs(value) <= FLT_MAX) ? Single(value) : 0;
}

}  // namespace

double FnPressureAltitudeRatio(double altitudeFt) {
    // Sea level, the usual case, needs no power: the engine asks this for
    // every density factor, many times a duct on every recompute.
    if (altitudeFt == 0) return 1;
    const double base = 1 - 6.73e-6 * altitudeFt;
    if (base <= 0) return 0;
    return std::pow(base, 5.258);
}

namespace {

// The barometric ratio and pressure of the site's altitude, kept with the
// altitude they were formed for: every density refresh asks for them.
struct SitePressure {
    Single altitude, ratio, pressure;
};
const SitePressure& SitePressureNow() {
    static SitePressure known{};
    static bool formed = false;
    if (!formed || std::bit_cast<std::uint32_t>(known.altitude) != std::bit_cast<std::uint32_t>(g.Altitude)) {
        const Single ratio = CSng(FnPressureAltitudeRatio(g.Altitude));
        known = {g.Altitude, ratio, CSng(ratio * kSeaLevelInHg)};
        formed = true;
    }
    return known;
}

}  // namespace

void ComputeBarometricPressure() {
    const SitePressure& site = SitePressureNow();
    g.BarometricRatio = site.ratio;
    g.BarometricPressure = site.pressure;
}

namespace {

// The barometric ratio a density refresh works with: BarometricRatio as
// ComputeBarometricPressure forms it, below 0.4 taken as 1.
Single UsableBarometricRatio() {
    const Single ratio = SitePressureNow().ratio;
    return ratio < 0.4 ? 1.0f : ratio;
}

Single DensityFactorOf(Single humidityRatio, Single temperature, Single staticPressure, Single barometricRatio) {
    const double w = humidityRatio;
    const double moistDenominator = 1 + 1.607 * w;
    const double absoluteTemperature = kRankineOffset + temperature;
    Single df = 0;
    if (moistDenominator != 0 && absoluteTemperature != 0) {
        df = UsableOrZero((1 + w) / moistDenominator * kStandardRankine / absoluteTemperature *
                          (kSeaLevelInWgDensity * barometricRatio + staticPressure) / kSeaLevelInWgDensity);
    }
    if (df < 0.3 || df > 2.0) df = 1.0f;
    return df;
}

// Each duct's density factor with the values it was formed from: a
// recompute asks for it several times a duct and pass, mostly from the same.
struct KnownDensity {
    std::array<std::uint32_t, 4> from{};
    Single df = 0;
    bool known = false;
};
std::array<KnownDensity, kMaxDuctId + 2> knownDensity;

Single DensityFactorAt(Int id, Single barometricRatio) {
    const Single w = g.H2O[id], t = g.Tdb[id], sp = g.DuctSP[id];
    const std::array<std::uint32_t, 4> from = {std::bit_cast<std::uint32_t>(w), std::bit_cast<std::uint32_t>(t),
                                               std::bit_cast<std::uint32_t>(sp),
                                               std::bit_cast<std::uint32_t>(barometricRatio)};
    KnownDensity& known = knownDensity[std::size_t(id)];  // id is within the store's arrays, read above
    if (known.known && known.from == from) return known.df;
    known = {from, DensityFactorOf(w, t, sp, barometricRatio), true};
    return known.df;
}

}  // namespace

void ComputeUsableBarometricRatio() {
    ComputeBarometricPressure();
    if (g.BarometricRatio < 0.4) g.BarometricRatio = 1.0f;
}

void ComputeDensityFactor(Int id, Single& df) {
    g.IdIdentity[id] = id;
    ComputeStaticPressureRatio(id);
    ComputeUsableBarometricRatio();
    df = DensityFactorAt(id, g.BarometricRatio);
    g.DenF[id] = df;
}

Single FnDensityFactor(Int id) { return DensityFactorAt(id, UsableBarometricRatio()); }

Single FnDensityFactorAtPressure(Int id, Single staticPressure) {
    return DensityFactorOf(g.H2O[id], g.Tdb[id], staticPressure, UsableBarometricRatio());
}

Single FnActualPerStandardVolume(Int id) {
    Single df = 0;
    ComputeDensityFactor(id, df);
    return ActualPerStandardVolumeAt(id, df);
}

Single ActualPerStandardVolumeBy(Int id, AirflowDensity density) {
    // Worked out for the table alone: the duct's density factor is the
    // recompute's to store.
    if (density == AirflowDensity::Computed) return ActualPerStandardVolumeAt(id, FnDensityFactor(id));
    const Single df = g.DenF[id];
    return ActualPerStandardVolumeAt(id, df >= 0.3f && df <= 2.0f ? df : 1.0f);
}

Single ActualPerStandardVolumeAt(Int id, Single df) {
    Single v = Single(FnMoistAirVolume(g.H2O[id]) / df);
    if (v < 0.01f) v = 1.0f;
    if (v > 3.0f) v = 3.0f;
    if (v < 0.3f) v = 0.3f;
    return v;
}

PressureRatioLeftOut::PressureRatioLeftOut(Int id) : before_(pressureRatioLeftOutId) {
    pressureRatioLeftOutId = id;
}

PressureRatioLeftOut::~PressureRatioLeftOut() { End(); }

void PressureRatioLeftOut::End() {
    if (ended_) return;
    ended_ = true;
    pressureRatioLeftOutId = before_;
}

bool FnPressureRatioLeftOut(Int id) { return PressureRatioLeftOutFor(id); }

UpstreamRepairsMade::UpstreamRepairsMade(Int id) : beforeId_(repairsKeptId), beforeMade_(repairsMade) {
    repairsKeptId = id;
    repairsMade = false;
}

void UpstreamRepairsMade::Renew() { repairsMade = false; }

UpstreamRepairsMade::~UpstreamRepairsMade() {
    repairsKeptId = beforeId_;
    repairsMade = beforeMade_;
}

PressureRatiosFormedLater::PressureRatiosFormedLater(const DuctIdSet& ids) : before_(pressureRatiosFormedLater) {
    pressureRatiosFormedLater = &ids;
}

PressureRatiosFormedLater::~PressureRatiosFormedLater() { pressureRatiosFormedLater = before_; }

void ComputeStaticPressureRatio(Int id) {
    const bool leftOut = PressureRatioLeftOutFor(id);
    g.IdIdentity[id] = id;
    Int sign = 0;
    GetFanSideSign(id, sign);
    if (!leftOut) g.PressureRatio[id] = 1.0f;
    g.SPJ[0] = 0;
    g.DuctSP[0] = 0;
    if (id == 0 || g.DuctSP[id] == 0 || (g.SPJ[id] == 0 && sign == 1)) return;
    if (g.SPAffectsDensity != kTrue) return;

    Flag isBranchEntry = 0;
    Single tpIn = 0, vpIn = 0, spIn = 0;
    if (leftOut) {
        if (id != repairsKeptId || !repairsMade) PrepareDuctPressures(id);
        if (id == repairsKeptId) repairsMade = true;
    } else
        ComputeDuctPressures(id, sign, isBranchEntry, tpIn, vpIn, spIn);
    // While correction factors are derived, a duct measured for its velocity
    // has the velocity pressure of the measured velocity, as the junction it
    // enters takes it: a density refresh asked after the recompute (a table
    // or a label showing the duct's air) leaves what the recompute left.
    const bool measuredVelocity = g.ComputeFcorrNow != 0 && g.Vmeas[id] > 0;
    g.VP[id] = FnVelocityPressure(g.DenF[id], measuredVelocity ? g.Vmeas[id] : g.Vint[id]);

    // On the suction side the final end pressure is never below the duct's
    // own static pressure.
    Single& spj = g.SPJ[id];
    const Single ductSP = g.DuctSP[id];
    if (sign == -1 && (std::fabs(ductSP) > std::fabs(spj) || spj == 0)) spj = ductSP;
    if (leftOut) return;

    // Static pressure at the duct's start (a) and end (b).
    Single a = 0, b = 0;
    if (sign == -1) {
        const Single hoodSuction = Single(-(double(g.VP[id]) * g.Fhood[id] + std::fabs(g.SPslot[id])));
        // The start pressure (the hood suction for a duct that starts at a
        // hood) grows in the proportion of the final end pressure to the
        // duct's own static pressure, at most threefold.
        double scale = 1;
        if (!(spj == 0 || std::fabs(ductSP) >= std::fabs(spj))) scale = std::fabs(double(spj) / ductSP);
        if (scale > 3.0) scale = 3.0;
        a = std::fabs(spIn) > 0.1f ? spIn : hoodSuction;
        a = Single(a * scale);
        b = std::fabs(spj) >= 0.1f ? spj : a;
    } else {
        a = g.DuctSP[g.DownId[id]];
        b = g.DuctSP[id];
    }
    const double sp = g.SPendForDensity != 0 ? double(b) : (double(a) + b) / 2;
    const Single ratio = Single((sp + kSeaLevelInWgRatio + g.NegativePressureInBuilding) / kSeaLevelInWgRatio);
    g.PressureRatio[id] = (ratio < 0.6 || ratio > 1.1) ? 1.0f : ratio;
}

}  // namespace tml
