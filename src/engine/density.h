#pragma once
// Density of the air in a duct relative to standard air (0.075 lb/ft³):
// the site's barometric pressure from its altitude, the density factor from
// that pressure, the duct's static pressure, dry bulb and humidity ratio,
// the actual-to-standard volume ratio, and the ratio of the duct's absolute
// pressure to the barometric pressure.
#include <bitset>
#include <string>

#include "model/errortrap.h"
#include "model/store.h"

namespace tml {

// Site pressure / sea-level pressure by the pressure-altitude law
// (1 - 6.73e-6·altitude ft)^5.258. The law has no value at or above about
// 148 588 ft, where the air runs out: there the ratio is 0.
double FnPressureAltitudeRatio(double altitudeFt);

// Volume of moist air per volume of its dry air: a humidity ratio W adds
// the fraction W·28.94/18 (molar masses of dry air and water).
inline double FnMoistAirVolume(double w) { return 1 + w * 28.94 / 18; }

// BarometricRatio and BarometricPressure (in. Hg, 29.921 at sea level) from
// Altitude.
void ComputeBarometricPressure();

// ComputeBarometricPressure, a ratio below 0.4 (no site a plant stands on)
// taken as sea level's, as every refresh of a density factor takes it.
void ComputeUsableBarometricRatio();

// df = DenF(id) = the moist-air, temperature and absolute-pressure
// corrections of standard air: (1 + W)/(1 + 1.607 W) · 530/(460 + Tdb) ·
// (408·BarometricRatio + DuctSP)/408. Refreshes the pressure ratio and the
// barometric pressure first; a barometric ratio below 0.4 is taken as 1 (and
// stored so), a density factor outside 0.3..2.0 as 1.
void ComputeDensityFactor(Int id, Single& df);

// The density factor ComputeDensityFactor would give the duct now, without
// refreshing anything: for a step that needs the factor where a refresh
// would change nothing that is read before the next one.
Single FnDensityFactor(Int id);

// The density factor the duct's air would have at the static pressure given
// (in. w.g.), refreshing nothing: what a refresh gave the duct while it held
// that pressure.
Single FnDensityFactorAtPressure(Int id, Single staticPressure);

// Actual volume per standard volume of the duct's air, (1 + W·28.94/18)/df,
// held within 0.3..3.0 (a ratio below 0.01 counts as unusable and gives 1).
// Refreshes the density factor.
Single FnActualPerStandardVolume(Int id);
// The same at the density factor df, refreshing nothing.
Single ActualPerStandardVolumeAt(Int id, Single df);

// How a table turns a duct's standard airflow into the actual one: with the
// density worked out now and stored nowhere (FnDensityFactor, which raises where the
// site's altitude gives no barometric pressure: a project that cannot be
// computed), or at the density factor the duct holds, refreshing nothing; a
// factor held outside 0.3..2.0 (0 before any computation) counts as
// standard air, as a computation takes it.
enum class AirflowDensity { Computed, AsHeld };
Single ActualPerStandardVolumeBy(Int id, AirflowDensity density);

// What form(density) gives, at the density worked out now; where that
// raises (a project that cannot be computed) the error is told through the
// error trap, as location, at most once, and form gives it at the density
// factors the model holds. For a screen's tables, which show what they can.
template <class Form>
auto FormAtDensityUnderTrap(const std::string& location, const Form& form) -> decltype(form(AirflowDensity::AsHeld)) {
    decltype(form(AirflowDensity::AsHeld)) formed{};
    if (!RunUnderErrorTrap(location, [&] { formed = form(AirflowDensity::Computed); }))
        formed = form(AirflowDensity::AsHeld);
    return formed;
}

// PressureRatio(id): absolute pressure of the duct (mean of its start and
// end static pressures, or its end pressure alone, plus the building's
// pressure) over the barometric pressure; 1 unless static pressure affects
// density, and 1 when outside 0.6..1.1.
void ComputeStaticPressureRatio(Int id);

// The pressure ratio is a result: nothing in the engine reads it, and each
// refresh of a duct's density factor forms it anew from the pressures its
// upstream ducts deliver, which costs more than the rest of the refresh. A
// routine that refreshes one duct's density many times holds an object of
// this class until just before its last refresh: the refreshes of that duct
// in between change everything they change otherwise but PressureRatio(id),
// which the last refresh then forms as it always would.
class PressureRatioLeftOut {
public:
    explicit PressureRatioLeftOut(Int id);
    ~PressureRatioLeftOut();
    PressureRatioLeftOut(const PressureRatioLeftOut&) = delete;
    PressureRatioLeftOut& operator=(const PressureRatioLeftOut&) = delete;
    // The refreshes from here on form the ratio again.
    void End();

private:
    Int before_;
    bool ended_ = false;
};

// Whether refreshes of the duct leave its pressure ratio out now.
bool FnPressureRatioLeftOut(Int id);

// A refresh that leaves the pressure ratio out still repairs the ducts
// upstream of the duct (their density factors and intermediate airflows, as
// the pressure mixing would), which takes most of its time. A routine that
// refreshes one duct many times while nothing upstream of it changes holds an
// object of this class: the first of those refreshes repairs, the later ones
// find the repairs made and leave them out.
class UpstreamRepairsMade {
public:
    explicit UpstreamRepairsMade(Int id);
    ~UpstreamRepairsMade();
    UpstreamRepairsMade(const UpstreamRepairsMade&) = delete;
    UpstreamRepairsMade& operator=(const UpstreamRepairsMade&) = delete;
    // Something upstream of the duct changed: the next refresh repairs again.
    void Renew();

private:
    Int beforeId_;
    bool beforeMade_;
};

// The same for a whole set of ducts, for as long as an object of this class
// lives: the recompute holds one over its hood-to-fan pass for the ducts whose
// ratio its loss-ratio step forms again, from the final pressures of the
// pass, before anything could show it.
using DuctIdSet = std::bitset<kMaxDuctId + 2>;
class PressureRatiosFormedLater {
public:
    explicit PressureRatiosFormedLater(const DuctIdSet& ids);
    ~PressureRatiosFormedLater();
    PressureRatiosFormedLater(const PressureRatiosFormedLater&) = delete;
    PressureRatiosFormedLater& operator=(const PressureRatiosFormedLater&) = delete;

private:
    const DuctIdSet* before_;
};

}  // namespace tml
