#include "engine/aircleaners.h"

#include <cmath>

#include "engine/density.h"
#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/lossratios.h"
#include "engine/numerics.h"
#include "engine/prepare.h"
#include "engine/pressures.h"
#include "model/keptdesign.h"
#include "model/textutil.h"
#include "model/tree.h"

namespace tml {

namespace {

// A hood end takes in room air: a device whose inlet was cut off (the
// layout's chop) is no device any more, as a hood end made one is not. The
// fan and its inlet and outlet ducts are the fan's own: listed as a device,
// the fan's inlet lost its elbows and size, and a save wrote a device line
// that no open takes.
bool QualifiesAsAirCleaner(Int i, Int count) {
    const bool fanChain = i == kFanInletId || i == kFanId || i == kFanOutletId;
    return count < kMaxAirCleaners && !fanChain && g.DuctType[i] == kTypeCollector &&
           g.UPcoll[g.DownId[i]] == i && g.IdInUse[i] == kTrue && FnHasUpstream(i) != 0;
}

// A device's loss is its own law (known loss at a known airflow): it has no
// wall and no elbows. The recompute clears these for it on the way (the duct
// after it does); cleared as soon as it is listed, no screen's fill, layout
// or save meets a length, roughness or elbow coefficient of a duct it was
// before, which would be gone at the next recompute or open.
void GiveUpWallAndElbows(Int id) {
    g.Length[id] = 0;
    g.Roughness[id] = 0;
    g.Fel[id] = 0;
}

// The device takes the cross-section of its inlet (of its downstream duct
// when it has no inlet), and the sum of its upstream final airflows.
void TakeSizeAndAirflowFromInlet(Int id, Int inlet, Int down) {
    const Int from = inlet > 0 ? inlet : down;
    g.Dia[id] = g.Dia[from];
    g.Shape[id] = g.Shape[from];
    g.Width[id] = g.Width[from];
    g.EffectiveDiameter[id] = g.EffectiveDiameter[from];
    g.Area[id] = g.Area[from];

    Single q = 0;
    for (Int up : {g.UPcoll[id], g.UPb1[id], g.UPb2[id]})
        if (up > 0) q += g.Qfinal[up];
    g.Qfinal[id] = q;
    g.Qdry[id] = q;
    g.Qint[id] = q;
    // The velocity is worked out from the scaled airflow, which the velocity
    // routine only ever raises: set it here, or the device would keep the
    // velocity of the largest airflow it ever carried.
    g.Qscaled[id] = Single(double(FnFanFlowScale(id)) * q);
    if (g.Dia[id] > 0) ComputeVelocityAndVP(id);
}

// Temperature, humidity and density of the air leaving the device, taken
// from its inlet unless the device's own values are entered.
void TakeStateOfAirFromInlet(Int id, Int inlet, Int slot) {
    if (g.AirCleanerFixTandW[slot] != 0 || !(g.Qdry[id] > 0)) return;
    g.Tdb[id] = g.Tdb[inlet];
    g.H2O[id] = g.H2O[inlet];
    double massFlow = 0;
    for (Int up : {g.UPcoll[id], g.UPb1[id], g.UPb2[id]})
        massFlow += double(g.Qint[up]) * g.DenF[up];
    g.DenF[id] = Single(massFlow / g.QactFinal[id]);
}

// Actual airflow at which the device's known loss was quoted, or 0 when the
// known values cannot be used.
double KnownActualAirflow(Int id, Int slot) {
    if (!(g.AirCleanerKnownAirflow[slot] > 0 && g.AirCleanerKnownSP[slot] > 0 && g.VP[id] > 0))
        return 0;
    if (g.AirCleanerKnownDensityFactor[slot] < 0.3f) g.AirCleanerKnownDensityFactor[slot] = 1;
    return double(g.AirCleanerKnownAirflow[slot]) / g.AirCleanerKnownDensityFactor[slot] *
           FnMoistAirVolume(g.AirCleanerKnownHumidityRatio[slot]);
}

// Splits the device loss into the coefficient Fmisc and the fixed part
// SPfixed (both signed by the fan side). A loss growing with the square of
// the airflow scales like the velocity pressure, so it is carried as a
// coefficient and follows the airflow through balancing; any other law is
// carried as a fixed pressure at the current airflow.
void SetDeviceLossTerms(Int id, Int slot, Int sign, double qa, double qk) {
    double x = 0;
    if (qk > 0) {
        x = std::fabs(double(g.AirCleanerKnownSP[slot]) * g.DenF[id] /
                      g.AirCleanerKnownDensityFactor[slot] *
                      FnPower(qa / qk, g.AirCleanerExponent[slot]));
    } else {
        g.Fmisc[id] = 0;
    }
    const Single fixedPart = g.AirCleanerSPfixed[slot];
    Single signedFixed = 0;
    if (g.AirCleanerExponent[slot] == 2) {
        g.Fmisc[id] = g.VP[id] > 0 ? Single(x / g.VP[id]) : 0;
        signedFixed = sign * fixedPart;
    } else {
        g.Fmisc[id] = 0;
        signedFixed = Single(sign * x + sign * fixedPart);
    }
    // No fixed loss stays +0 on either side of the fan (FnOnFanSide).
    g.SPfixed[id] = signedFixed == 0 ? 0.0f : signedFixed;
}

// Modelling with measured values: the device's outlet static pressure is its
// own measured end pressure; without one, the pressure at the end of its
// inlet as that inlet's reading gives it, less the drop across the device at
// its present operating point; without that either, the model's inlet
// pressure less the drop, as already worked out. The inlet's reading is
// taken a few diameters before the inlet's end: starting the device there
// would leave out the inlet's last stretch of friction and its entry loss.
// A reading is signed by its side of the fan, however it was typed, and is
// never replaced: it is the user's measurement.
void TakeMeasuredOutletPressure(Int id, Int inlet, Int sign) {
    if (g.MeasSPend[id] != 0) {
        g.DuctSP[id] = Single(sign * std::fabs(double(g.MeasSPend[id])));
    } else if (g.MeasSPend[inlet] != 0) {
        const double inletEnd = FnMeasuredSPAtRunEnd(inlet) + sign * g.FentryJunction[inlet] * g.VPactual[inlet];
        g.DuctSP[id] = Single(inletEnd + g.SPrun[id]);
    }
}

}  // namespace

void RemoveDuplicateAirCleaners() {
    for (int i = 1; i <= kMaxAirCleaners - 1; ++i)
        for (int j = i + 1; j <= kMaxAirCleaners; ++j)
            if (g.AirCleanerIdBySlot[j] == g.AirCleanerIdBySlot[i]) g.AirCleanerIdBySlot[j] = 0;
}

void AddAirCleanerToList(Int id) {
    RemoveDuplicateAirCleaners();
    if (g.AirCleanerIdBySlot[g.AirCleanerNo[id]] == id) return;
    Int k = 1;
    while (g.AirCleanerIdBySlot[k] > 0 && k < kMaxAirCleaners) ++k;
    if (g.AirCleanerIdBySlot[k] == 0) {
        g.AirCleanerIdBySlot[k] = id;
        g.AirCleanerNo[id] = k;
    }
}

namespace {
// None of the eight ducts from `first` on is a device or holds a device's
// slot: the list passes them over, and nothing of them changes.
bool NoDeviceAmongEight(Int first) {
    bool any = false;
    for (int j = 0; j < 8; ++j)
        any |= (g.DuctType[first + j] == kTypeCollector) | (g.AirCleanerNo[first + j] != 0) |
               (g.AirCleanerPlace[first + j] != 0);
    return !any;
}
}  // namespace

void MakeListOfAirCleaners() {
    RemoveDuplicateAirCleaners();
    Int count = 0;
    for (Int i = 1; i <= kMaxDuctId; ++i) {
        // The list is made again before every question of it (a duct's
        // preparation asks it once a duct): the ducts that are no device,
        // most of them, are passed over eight at a time.
        if (i + 7 <= kMaxDuctId && NoDeviceAmongEight(i)) {
            i += 7;
            continue;
        }
        if (!QualifiesAsAirCleaner(i, count)) {
            // Most ducts are none and hold no slot: freeing one would write
            // what each already holds.
            if (g.AirCleanerNo[i] != 0 || g.AirCleanerPlace[i] != 0 || g.DuctType[i] == kTypeCollector)
                FreeAirCleanerSlot(i);
            continue;
        }
        IncrementCount(count);
        if (g.AirCleanerNo[i] == 0) AddAirCleanerToList(i);
        GiveUpWallAndElbows(i);
        g.AirCleanerList[count] = i;
        g.AirCleanerPlace[i] = count;
    }
    g.NumberOfAirCleaners = count;
    // No device of the project before, or of a device since removed, past the end.
    g.AirCleanerList.fill_range(count + 1, g.AirCleanerList.hi, 0);
}

void SetAirCleanerAtCurrentId() {
    const Int id = g.CurrentId;
    const Int n = g.AirCleanerNo[id];
    if (id == 0 || id == kFanInletId || id == kFanId || id == kFanOutletId || id == kMaxDuctId) {
        if (g.DuctType[id] == kTypeCollector) g.DuctType[id] = kTypeNotInUse;
        return;
    }
    if (FnIsBranchEntry(id)) {
        // A hood end takes in room air; it cannot hold a device.
        if (g.AirCleanerNo[id] > 0) g.AirCleanerNo[id] = 0;
        g.AirCleanerIdBySlot[n] = 0;
        GiveBackDesignOfDeviceSlot(n);
        if (g.DuctType[id] == kTypeCollector) g.DuctType[id] = kTypeNotInUse;
        return;
    }
    if (g.DuctType[id] == kTypeCollector && n >= 1) return;
    g.DuctType[id] = kTypeCollector;
    AddAirCleanerToList(id);
}

void FreeAirCleanerSlot(Int id) {
    const Int slot = g.AirCleanerNo[id];
    if (slot >= 1 && slot <= kMaxAirCleaners && g.AirCleanerIdBySlot[slot] == id) {
        g.AirCleanerIdBySlot[slot] = 0;
        GiveBackDesignOfDeviceSlot(slot);
    }
    g.AirCleanerNo[id] = 0;
    if (g.DuctType[id] == kTypeCollector) g.DuctType[id] = kTypeNotInUse;
    g.AirCleanerPlace[id] = 0;
}

void ConvertDuctOrAirCleaner(Int id, bool toDuct) {
    const Int typeBefore = g.DuctType[id];
    if (toDuct) {
        FreeAirCleanerSlot(id);
        g.DuctType[id] = kTypeNotInUse;
    } else {
        g.DuctType[id] = kTypeCollector;
    }
    MakeListOfAirCleaners();
    // A duct the list does not take as a device stays the duct it was.
    if (!toDuct && g.AirCleanerPlace[id] == 0) g.DuctType[id] = typeBefore;
    // A device made a duct takes the inputs a duct has and a device keeps
    // none of (its elbow coefficient, its roughness), by the preparation
    // every later edit and the open of its file run: its results are then
    // those its file reopens with. A duct whose inputs cannot be completed
    // (a project that cannot be computed) is the recompute's to tell.
    if (toDuct) (void)PrepareProjectInputs();
}

bool FnIsDownstreamOfAirCleaner(Int id) {
    if (id == 0) return false;
    MakeListOfAirCleaners();
    bool found = false;
    for (Int k = 1; k <= g.NumberOfAirCleaners && !found; ++k)
        if (g.AirCleanerList[k] > 0) found = FnIsUpstreamOf(g.AirCleanerList[k], id) != 0;
    return found;
}

void ComputeAirCleanerSegment(Int id) {
    const Int inlet = g.UPcoll[id];
    const Int slot = g.AirCleanerNo[id];
    const Int down = g.DownId[id];

    // 1-4. Size and airflow; the defaults row must add nothing to sums.
    if (g.DenF[down] == 0) g.DenF[down] = 1;
    TakeSizeAndAirflowFromInlet(id, inlet, down);
    g.Qdry[0] = 0;
    g.Qint[0] = 0;
    g.DenF[0] = 0;
    g.Qvar303[id] = 0;

    // 5-7. Actual airflow and the state of the air.
    if (g.DenF[id] < 0.1f) g.DenF[id] = 1;
    if (g.QactFinal[id] < 1.0f)
        g.QactFinal[id] = Single(g.Qdry[id] / g.DenF[id] * (1 + 1.61 * g.H2O[id]));
    TakeStateOfAirFromInlet(id, inlet, slot);
    if (g.H2O[id] < 0) g.H2O[id] = 0;

    // 8-9. Velocity pressure; a device without size gets a nominal one.
    if (g.Dia[id] > 0) {
        ComputeVelocityAndVP(id);
    } else {
        g.Dia[id] = 100;
        g.VP[id] = 0.5f;
    }
    g.VP[0] = 0;
    Int sign = -1;
    GetFanSideSign(id, sign);
    SetDuctType(id);

    // 10-12. Known values: missing ones are taken at the current state, so
    // the loss equals the known loss. (With measured values the known point
    // is the one the correction factors derived from the measurements; the
    // device's inputs and the entry loss of the duct after it are the
    // user's and stay as they are.)
    if (g.AirCleanerKnownAirflow[slot] == 0) g.AirCleanerKnownAirflow[slot] = g.QactFinal[id];
    if (g.AirCleanerKnownDensityFactor[slot] < 0.2f)
        g.AirCleanerKnownDensityFactor[slot] = g.DenF[id];
    if (g.VP[down] == 0) g.VP[down] = 1;
    const double qa = g.QactFinal[id];
    const double qk = KnownActualAirflow(id, slot);

    // 13-17. Pressure at the inlet end and the loss across the device.
    Int pressureSign = sign;
    Flag branchEntry = kFalse;
    Single TPin = 0, VPin = 0, SPin = 0;
    ComputeDuctPressures(id, pressureSign, branchEntry, TPin, VPin, SPin);
    g.AirCleanerSPfixed[slot] = std::fabs(g.AirCleanerSPfixed[slot]);
    SetDeviceLossTerms(id, slot, sign, qa, qk);
    g.SPrun[id] = sign * g.Fmisc[id] * g.VP[id] + g.SPfixed[id];

    // 18-21. Static pressure at the device's outlet end.
    g.DuctSP[id] = sign == -1 ? SPin + g.SPrun[id] : g.SPJ[down] + g.SPrun[id];
    Single df = 0;
    ComputeDensityFactor(id, df);
    if (g.UseMeasuredValues != 0) TakeMeasuredOutletPressure(id, inlet, sign);
    ComputeStaticPressureRatio(id);
}

}  // namespace tml
