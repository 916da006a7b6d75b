#include "engine/sizing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/density.h"
#include "engine/fanpressure.h"
#include "engine/geometry.h"
#include "engine/numerics.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/variables.h"

namespace tml {

namespace {

constexpr int kLastScannedSlot = 130;
constexpr Single kFillerDiameter = 999;
constexpr Single kUnsizedDiameter = 1.5f;  // a duct this small counts as not sized yet
constexpr Single kNoDiameterFrom = 900;    // in.: a slot holding this or more holds no diameter

bool IsDiameter(Single value) { return value > 0 && value < kNoDiameterFrom; }
bool SameDiameter(Single listed, Single d) { return std::fabs(double(listed) - d) / d < 0.001; }

// The density factor the target velocity follows: the duct's own when the
// toggle is on, else standard air.
Single DensityForTarget(Single df) { return g.TargetVelocityChangesWithDensity != 0 ? df : 1.0f; }

// Diameter (in.) of the round duct whose area carries the duct's actual
// airflow at velocity vt.
Single IdealDiameter(Int id, Single df, Single vt, double scale) {
    const double actualQ = g.Qdry[id] * FnMoistAirVolume(g.H2O[id]);
    return CSng(24 * scale * FnSqr(actualQ / (DensityForTarget(df) * double(vt) * kPi)));
}

using DiameterSlots = std::array<Single, kLastScannedSlot + 1>;

DiameterSlots DefaultDiameterSlots() {
    DiameterSlots list{};
    list[1] = 1.5f;
    for (int k = 2; k <= 10; ++k) list[k] = list[k - 1] + 0.5f;
    for (int k = 11; k <= 15; ++k) list[k] = list[k - 1] + 1;
    for (int k = 15; k <= 29; ++k) list[k] = list[k - 1] + 2;  // slot 15 ends at 12: no 11 in.
    for (int k = 30; k <= 40; ++k) list[k] = list[k - 1] + 4;
    for (int k = 41; k <= 129; ++k) list[k] = list[k - 1] < 240 ? list[k - 1] + 6 : kFillerDiameter;
    return list;
}

// Whether the list holds the default list's diameters, wherever it came
// from (start-up, "New", a list file with the same sizes): empty slots may
// hold 0 or 999.
bool ListedAsDefault() {
    static const DiameterSlots kDefault = DefaultDiameterSlots();
    for (int k = 1; k <= kLastScannedSlot; ++k) {
        const Single listed = g.AvailableDiameters[k];
        if (IsDiameter(listed) != IsDiameter(kDefault[k])) return false;
        if (IsDiameter(listed) && listed != kDefault[k]) return false;
    }
    return true;
}

// Slots 1..129 hold no smaller diameter after a larger one (and no NaN).
bool ListedInAscendingOrder() {
    for (int k = 2; k < kLastScannedSlot; ++k)
        if (!(g.AvailableDiameters[k - 1] <= g.AvailableDiameters[k])) return false;
    return true;
}

// What the sizing asks of the list for every duct on every pass of a
// recompute, found for the list in force: outside a recompute every time it
// is asked (a screen sizing a duct for its display, the diameter list
// screen), and once when a recompute begins, for all its passes, which never
// change the list. Nothing found for a list before (the project open before,
// a list since replaced by a file's or edited) is carried into a recompute.
struct ListFacts {
    bool isDefault = false;
    bool ascending = false;
};
ListFacts FactsOfListInForce() { return {ListedAsDefault(), ListedInAscendingOrder()}; }
bool listHeld = false;  // a DiameterListHeld lives
ListFacts heldFacts;    // found when the outermost one began
ListFacts FactsOfList() { return listHeld ? heldFacts : FactsOfListInForce(); }

bool IsDefaultDiameterList() { return FactsOfList().isDefault; }

// The slot each duct's search found last. A duct's ideal diameter moves
// little from one sizing to the next, so the slot usually is the one to find
// again; it is only where to look first, checked against the list in force.
std::array<unsigned char, kMaxDuctId + 1> lastFirstReaching{};

// The first slot k (1..129) of a list in ascending order whose diameter
// reaches d (is not below it), 130 when none does: the slot duct id found
// last where that is still the one, else found by halving.
template <std::size_t N>
int FirstSlotReaching(Int id, Single d, const std::array<Single, N>& list) {
    static_assert(N > kLastScannedSlot);
    const bool hinted = id >= 0 && std::size_t(id) < lastFirstReaching.size();
    if (hinted) {
        // Every slot before k holds at most list[k - 1], which is below d.
        const int k = lastFirstReaching[std::size_t(id)];
        if (k >= 1 && k < kLastScannedSlot && !(list[k] < d) && (k == 1 || list[k - 1] < d)) return k;
    }
    const int k = int(std::lower_bound(list.begin() + 1, list.begin() + kLastScannedSlot, d) - list.begin());
    if (hinted) lastFirstReaching[std::size_t(id)] = static_cast<unsigned char>(k);
    return k;
}

// The first slot k (1..130) whose diameter and the one before it bracket d;
// 0 when none does. In a list in ascending order the slots before the first
// one reaching d cannot, so the search starts there.
int FirstBracketingSlot(Int id, Single d) {
    static_assert(decltype(g.AvailableDiameters)::lo == 0 && decltype(g.AvailableDiameters)::hi >= kLastScannedSlot);
    const auto& list = g.AvailableDiameters.all();  // slots 0..130 of the list's 0..140
    int k = 1;
    if (FactsOfList().ascending) k = FirstSlotReaching(id, d, list);
    for (; k <= kLastScannedSlot; ++k)
        if (list[k - 1] <= d && d <= list[k]) return k;
    return 0;
}

// The diameter of a tailored list for an ideal diameter the bracket gave no
// listed size for: the smallest listed one below the list, else the largest
// listed one not above it.
Single ListedDiameterFor(Single idealDiameter) {
    Single chosen = 0;
    for (int k = 1; k <= kLastScannedSlot; ++k) {
        const Single listed = g.AvailableDiameters[k];
        if (!IsDiameter(listed)) continue;
        if (chosen == 0 || listed <= idealDiameter) chosen = listed;
        if (listed > idealDiameter) break;
    }
    return chosen;
}

// The ideal diameter at density factor df and target velocity vt, the
// listed diameters around it and the one chosen.
void ChooseListedDiameter(Int id, Single df, Single vt, Single& idealDiameter, Single& lowerDiameter,
                          Single& upperDiameter, Single& chosenDiameter) {
    if (g.Qdry[id] > 1e-5 && vt > 0 && df > 0) {
        idealDiameter = IdealDiameter(id, df, vt, FnFanFlowScale(id));
    } else {
        idealDiameter = 1.0f;
    }

    if (const int k = FirstBracketingSlot(id, idealDiameter); k > 0) {
        const auto& list = g.AvailableDiameters;
        // Up to the default list's 2 in. the ideal diameter is used as it
        // is. A tailored list lists what can be bought: its own first
        // diameters are sizes like any other.
        lowerDiameter = k >= 3 || !IsDefaultDiameterList() ? list[k - 1] : idealDiameter;
        upperDiameter = list[k];
    }
    // The larger diameter only when it lies much closer above the ideal one
    // than the smaller one lies below it.
    const double ratio =
        FnQuotient(double(upperDiameter) - idealDiameter, double(idealDiameter) - lowerDiameter + 0.001);
    chosenDiameter = ratio < 0.1 ? upperDiameter : lowerDiameter;
    if (chosenDiameter == 0) chosenDiameter = idealDiameter;
    // Below a tailored list's first diameter (or past its last, where the
    // rule would take a filler slot) the duct still gets a listed size.
    if (!IsDefaultDiameterList() && (!IsDiameter(chosenDiameter) || !FnIsListedDiameter(chosenDiameter)))
        chosenDiameter = ListedDiameterFor(idealDiameter);
}

}  // namespace

void SetDefaultDiameterList() {
    const DiameterSlots list = DefaultDiameterSlots();
    for (int k = 0; k <= kLastScannedSlot; ++k) g.AvailableDiameters[k] = list[k];
    g.NumberOfAvailableDiameters = FnCountOfAvailableDiameters();
}

void GetTargetVelocity(Int id, Single& vt) {
    Single df = 1.0f;
    if (g.TargetVelocityChangesWithDensity != 0) ComputeDensityFactor(id, df);
    vt = TargetVelocityAt(id, df);
}

Single TargetVelocityAt(Int id, Single df) {
    return CSng(g.Vt[id] / std::sqrt(double(DensityForTarget(df))));
}

void CheckTargetVelocityRange(Int id) {
    Single df = 0;
    ComputeDensityFactor(id, df);
    CheckTargetVelocityRangeAt(id, df);
}

void CheckTargetVelocityRangeAt(Int id, Single df) {
    const double root = std::sqrt(double(DensityForTarget(df)));
    if (!(g.Vt[id] >= 10 / root && g.Vt[id] <= 9990 / root)) g.Vt[id] = g.Vt[0];
}

bool FnSizingNeeded(Int id) {
    return g.AutomaticDuctSizing != 0 || (g.Dia[id] < kUnsizedDiameter && g.Qdry[id] > 1e-6);
}

void SizeDuctIfNeeded(Int id) {
    if (FnSizingNeeded(id)) SizeDuct(id);
}

bool FnIsDuctSizeVariable(Int varNo) { return varNo == 313 || varNo == 314; }

void StoreEnteredValue(Int varNo, Int id, Single& value, Single& displayValue) {
    if (FnIsDuctSizeVariable(varNo)) g.FixedSize[id] = kTrue;
    AssignValueToVariableNo(varNo, id, value, displayValue);
}

bool FnKeepsItsSize(Int id) {
    return g.Dia[id] > kUnsizedDiameter && (g.FixedSize[id] != 0 || g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0);
}

namespace {

// The sizing once the density factor df and the target velocity vt are
// known; refreshes names whether to refresh the density again where no
// listed diameter comes out. True when it computed the velocity of the
// diameter chosen.
bool SizeAt(Int id, Single df, Single vt, bool refreshes) {
    if (g.Qdry[id] <= 1e-5 || vt <= 0 || df <= 0) return false;

    // The choice forms the ideal diameter itself, from the same airflow
    // (df, never NaN, and vt are positive here): one formed beforehand would
    // be written over unread.
    Single ideal = 0, lower = 0, upper = 0, chosen = 0;
    // SizeDuctForVelocity would refresh the density and find the target
    // velocity again: the same df and vt, and the velocity pressure at the
    // refreshed density factor, which the velocity computation below forms
    // again before anything reads it. Only where no velocity computation
    // follows does that refresh change what is left.
    ChooseListedDiameter(id, df, vt, ideal, lower, upper, chosen);
    if (chosen <= 0) {
        if (refreshes) ComputeDensityFactor(id, df);
        g.Dia[id] = ideal;
        return false;
    }
    if (id == 0 && g.Dia[0] < 0.01 && g.PlenumDiameter > 1) {
        g.Dia[0] = g.PlenumDiameter;
        g.Width[0] = g.PlenumWidth;
        g.Shape[0] = g.PlenumShape;
    } else {
        g.Dia[id] = chosen;
    }
    ComputeVelocityAndVP(id);
    g.EffectiveDiameter[id] = g.Dia[id];
    return true;
}

}  // namespace

void SizeDuct(Int id) {
    g.IdIdentity[id] = id;
    if (FnKeepsItsSize(id)) return;
    Single df = 0, vt = 0;
    ComputeDensityFactor(id, df);
    GetTargetVelocity(id, vt);
    SizeAt(id, df, vt, true);
}

bool SizeDuctAtPresentDensity(Int id) {
    g.IdIdentity[id] = id;
    if (FnKeepsItsSize(id)) return false;
    const Single df = FnDensityFactor(id);
    return SizeAt(id, df, TargetVelocityAt(id, df), false);
}

DiameterListHeld::DiameterListHeld() : before_(listHeld) {
    if (!listHeld) heldFacts = FactsOfListInForce();
    listHeld = true;
}

DiameterListHeld::~DiameterListHeld() { listHeld = before_; }

void SizeDuctForVelocity(Single& idealDiameter, Single& lowerDiameter, Single& upperDiameter,
                         Single& chosenDiameter, Int id) {
    Single df = 0, vt = 0;
    ComputeDensityFactor(id, df);
    GetTargetVelocity(id, vt);
    ChooseListedDiameter(id, df, vt, idealDiameter, lowerDiameter, upperDiameter, chosenDiameter);
}

void GetNextDiametersAround(Single value, Single& lower, Single& upper) {
    const auto& list = g.AvailableDiameters;
    int k = 1;
    while (k < kLastScannedSlot && list[k] != value) ++k;
    if (list[k] == value && k < 129) {
        lower = list[k - 1];
        upper = list[k + 1];
        return;
    }
    k = 1;
    while (k < kLastScannedSlot && !(value <= list[k])) ++k;
    lower = list[k - 1];
    upper = list[k];
}

void GetDiameterSteps(Single value, Single& smaller, Single& larger) {
    Single lower = 0, upper = 0;
    GetNextDiametersAround(value, lower, upper);
    const auto isDiameter = [](Single d) { return d > 0 && d != kFillerDiameter; };
    smaller = isDiameter(lower) && lower < value ? lower : 0;
    larger = isDiameter(upper) && upper > value ? upper : 0;
}

bool FnIsListedDiameter(Single value) {
    if (value <= 0.001) return false;
    for (int k = 1; k <= kLastScannedSlot; ++k)
        if (std::fabs(double(value) - g.AvailableDiameters[k]) / value < 0.001) return true;
    return false;
}

Int FnCountOfAvailableDiameters() {
    Int count = 0;
    for (int k = 1; k <= kLastScannedSlot; ++k)
        if (IsDiameter(g.AvailableDiameters[k])) ++count;
    return count;
}

DiameterListEdit AddEliminateAvailableDiameters(bool eliminate, Single d) {
    if (!(d >= kUnsizedDiameter + 0.0001f)) return DiameterListEdit::Ignored;
    auto& list = g.AvailableDiameters;
    int found = 0;  // the last slot holding d
    for (int k = 1; k <= kLastScannedSlot; ++k)
        if (IsDiameter(list[k]) && SameDiameter(list[k], d)) found = k;

    if (eliminate) {
        if (found == 0) {
            Beep();
            return DiameterListEdit::Refused;
        }
        for (int k = found; k < kLastScannedSlot; ++k) list[k] = list[k + 1];
        list[kLastScannedSlot] = kFillerDiameter;  // the last slot is empty now, not a second copy
        g.NumberOfAvailableDiameters = FnCountOfAvailableDiameters();
        return DiameterListEdit::Removed;
    }

    if (found != 0 || d >= kNoDiameterFrom || FnCountOfAvailableDiameters() >= kLastScannedSlot) {
        Beep();
        return DiameterListEdit::Refused;
    }
    list[0] = 0;
    // Before the first larger diameter or the first empty slot; one exists,
    // since fewer than 130 slots hold diameters.
    int at = kLastScannedSlot;
    for (int k = 1; k <= kLastScannedSlot; ++k) {
        if (!IsDiameter(list[k]) || list[k] >= d) {
            at = k;
            break;
        }
    }
    for (int k = kLastScannedSlot; k > at; --k) list[k] = list[k - 1];
    list[at] = d;
    g.NumberOfAvailableDiameters = FnCountOfAvailableDiameters();
    return DiameterListEdit::Added;
}

}  // namespace tml
