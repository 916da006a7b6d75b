/*
 * Judges whether enough measurements are present, clears them, switches the measured and
 * factor-deriving modes, and turns traverse readings into pressures and velocities. The state is
 * shared in g, above all UseMeasuredValues and ComputeFcorrNow. Functions that may switch a mode
 * off settle both flags first and then call EndModesThatAreOff, which acts on the flags as it
 * finds them. Functions that switch a mode on store the design switches before overwriting them.
 */
#include "engine/measured.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"
#include "engine/prepare.h"
#include "model/keptdesign.h"
#include "model/tree.h"

namespace tml {

namespace {

constexpr int kTraverses = 2;
constexpr int kTraversePoints = 10;  // point 11 is only ever cleared

struct InUseCount {
    int ducts = 0, matching = 0;
};

template <class Pred>
InUseCount CountDuctsInUse(Pred matches) {
    InUseCount count;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        ++count.ducts;
        if (matches(Int(id))) ++count.matching;
    }
    return count;
}

}  // namespace

// A middle static pressure or traverse readings alone do not make a duct count as measured.
bool FnDuctHasMeasuredValues(Int id) {
    if (g.MeasSPh[id] == 0 && g.MeasSPend[id] == 0 && g.Vmeas[id] == 0) return false;
    return g.IdInUse[id] != 0;
}

// Strictly more than a fifth: of 10 ducts in use, 2 measured ones are too few and 3 are enough.
bool FnEnoughMeasuredDucts() {
    const InUseCount c = CountDuctsInUse(FnDuctHasMeasuredValues);
    return c.matching > 0.2 * c.ducts && c.matching > 0;
}

// Counts single readings, not ducts, so four on one duct suffice. A traverse point counts when it
// differs from 0, even if negative, though the averages below skip such a point.
bool FnMeasuredDataUsable() {
    int readings = 0;
    for (int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0) continue;
        readings += (g.MeasSPh[id] != 0) + (g.MeasSPend[id] != 0);
        for (int t = 1; t <= kTraverses; ++t) {
            for (int k = 1; k <= kTraversePoints; ++k) readings += g.VPTraverse(id, t, k) != 0;
            readings += g.VPcl(id, t) != 0;
        }
    }
    return readings > 3;
}

// Strictly more than 5 percent: of 20 ducts, one with a factor is too few and two are enough. The
// early return keeps the division from a zero count.
bool FnFcorrValuesPresent() {
    const InUseCount c = CountDuctsInUse([](Int id) { return g.Fcorr[id] != 0; });
    if (c.ducts < 1) return false;
    return double(c.matching) / c.ducts > 0.05;
}

namespace {

// The modes end where they are off: the design back and the project's inputs
// completed as the open of its file completes them. A duct whose inputs
// cannot be completed is the project's error, which the recompute that ends
// every command tells.
void EndModesThatAreOff() { (void)EndMeasuredModesThatAreOff(); }

}  // namespace

// Covers index 0 as well as the real IDs. The mode flags stay as they are, so a caller that
// empties the readings still has to settle the modes.
void ClearMeasuredValues() {
    g.MeasImportFlagA = 0;
    for (int kind = 1; kind <= 4; ++kind) g.AcceptImported[kind] = 0;
    for (int id = 0; id <= kMaxDuctId; ++id) {
        g.ImportedIdPresent[id] = 0;
        g.MeasSPh[id] = 0;
        g.MeasSPend[id] = 0;
        g.Vmeas[id] = 0;
        for (int t = 1; t <= kTraverses; ++t) {
            for (int k = 1; k <= 11; ++k) g.VPTraverse(id, t, k) = 0;
            g.VPcl(id, t) = 0;
        }
    }
}

void ClearEveryMeasuredValue() {
    ClearMeasuredValues();
    for (int id = 0; id <= kMaxDuctId; ++id) {
        for (auto* values : {&g.MeasSPmid, &g.MeasTdb, &g.MeasHumRat, &g.MeasImportExtra1, &g.MeasImportExtra2,
                             &g.MeasImportExtra3, &g.MeasImportExtra4, &g.MeasImportExtra5, &g.MeasImportExtra6,
                             &g.MeasImportExtra7})
            (*values)[id] = 0;
        for (auto* links : {&g.ImportedUPb1, &g.ImportedUPcoll, &g.ImportedUPb2, &g.ImportedDownId}) (*links)[id] = 0;
    }
}

// Can only switch the mode off. The result says whether enough ducts are measured, not whether the
// mode is on.
bool KeepMeasuredModeOnlyWithEnoughDucts() {
    const bool enough = FnEnoughMeasuredDucts();
    if (!enough) g.UseMeasuredValues = kFalse;
    EndModesThatAreOff();
    return enough;
}

// The derivation flag is cleared first so that the call below finds that mode off and ends it too.
bool MeasuredModeTick() {
    g.ComputeFcorrNow = kFalse;
    return KeepMeasuredModeOnlyWithEnoughDucts();
}

void KeepMeasuredModeOnlyWithFactors() {
    const bool enough = FnEnoughMeasuredDucts();
    // Nothing left to derive correction factors from.
    if (!enough) g.ComputeFcorrNow = kFalse;
    if (!enough || !FnFcorrValuesPresent()) g.UseMeasuredValues = kFalse;
    EndModesThatAreOff();
}

// Unlike KeepMeasuredModeOnlyWithFactors, this lets measured mode stay on without any correction
// factors.
void KeepMeasuredModesAfterEntry() {
    if (!FnEnoughMeasuredDucts()) {
        g.ComputeFcorrNow = kFalse;
        g.UseMeasuredValues = kFalse;
    }
    EndModesThatAreOff();
}

namespace {

// Measured mode allows neither automatic sizing nor dampers; the design's
// come back when the mode ends.
void SwitchOffSizingAndDampers() {
    // Has to come before the two assignments, or the switched-off values would be kept as the
    // design's.
    KeepDesignSwitches();
    g.AutomaticDuctSizing = kFalse;
    g.UseDampers = kFalse;
}

}  // namespace

// Switching on ends a running derivation; switching off leaves ComputeFcorrNow untouched.
void SetMeasuredValuesMode(bool on) {
    g.UseMeasuredValues = on ? kTrue : kFalse;
    if (on) {
        g.ComputeFcorrNow = kFalse;
        SwitchOffSizingAndDampers();
    }
    EndModesThatAreOff();
}

// Ducts that are not in use or have upstream ducts get 0, which also wipes values left from an
// earlier derivation.
void KeepAirflowsTheDerivationStartsFrom() {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        g.QdryAtDerivationStart[id] = g.IdInUse[id] != 0 && FnIsBranchEntry(id) ? g.Qdry[id] : Single(0);
}

void StartComputeFcorrNowMode() {
    g.ComputeFcorrNow = kTrue;
    KeepAirflowsTheDerivationStartsFrom();
    // Without enough factors the flag keeps its former value; it is not cleared here.
    if (FnFcorrValuesPresent()) g.UseMeasuredValues = kTrue;
    SwitchOffSizingAndDampers();
    // The airflows are the measured ones while factors are derived: the fan
    // may not set them (put back with the other switches when it ends).
    g.SetAirflowsAtFanLevel = kFalse;
}

// Kind 4 stands for the other three together: accepting it accepts them if any duct is in use, and
// accepting the last of the three sets it. The predicate returns false because only the number of
// ducts is wanted.
void AcceptImportedMeasuredValues(Int kind) {
    g.AcceptImported[kind] = kTrue;
    if (kind == 4 && CountDuctsInUse([](Int) { return false; }).ducts > 0) {
        g.AcceptImported[1] = kTrue;
        g.AcceptImported[2] = kTrue;
        g.AcceptImported[3] = kTrue;
    }
    if (g.AcceptImported[1] == kTrue && g.AcceptImported[2] == kTrue && g.AcceptImported[3] == kTrue)
        g.AcceptImported[4] = kTrue;
}

namespace {

// The sum of the square roots of a traverse's readings and their number.
struct RootSum {
    double sum = 0;
    int readings = 0;
};
RootSum RootsOfReadings(Int id, Int traverse) {
    RootSum r;
    for (int k = 1; k <= kTraversePoints; ++k) {
        const Single reading = g.VPTraverse(id, traverse, k);
        // Leaves out empty and negative points, so they neither lower the mean nor reach the
        // square root; written this way it also skips a NaN.
        if (!(reading > 0)) continue;
        r.sum += std::sqrt(static_cast<double>(reading));
        ++r.readings;
    }
    return r;
}

}  // namespace

// Velocity goes with the root of the pressure, so the roots are averaged and the mean squared:
// readings of 0.16 and 0.36 give (0.4 + 0.6) / 2 = 0.5 and so 0.25, not 0.26.
Single FnTraverseAverageVP(Int id, Int traverse) {
    const RootSum r = RootsOfReadings(id, traverse);
    if (r.readings == 0) return 0;
    const double meanRoot = r.sum / r.readings;
    return static_cast<Single>(meanRoot * meanRoot);
}

Single FnTraverseVelocity(Int id, Int traverse) {
    const RootSum r = RootsOfReadings(id, traverse);
    if (r.readings == 0) return 0;
    // A factor of 0.1 or less is replaced by 1, which keeps the root and the division below
    // defined.
    const double df = g.DenF[id] > 0.1f ? g.DenF[id] : 1.0;
    return static_cast<Single>(kVelocityOfUnitVP * (r.sum / r.readings) / std::sqrt(df));
}

// The largest reading of both traverses, VPcl included; 0 when no reading is above 0.
Single FnTraverseReference(Int id) {
    Single reference = 0;
    for (int t = 1; t <= kTraverses; ++t) {
        for (int k = 1; k <= kTraversePoints; ++k) reference = std::max(reference, g.VPTraverse(id, t, k));
        reference = std::max(reference, g.VPcl(id, t));
    }
    return reference;
}

}  // namespace tml
