/*
 * Reads the model's per-duct numbers out of the global store as one flat list and compares two
 * such lists. Two constant tables pair each array's name with a pointer to the store member, and
 * one walk over the ducts in use turns them into named values. A test takes the list, changes or
 * recomputes the model, takes the list again and passes both to the comparison, which pairs
 * entries by position.
 */
#pragma once
// Every per-duct Single array of the store, inputs and results alike, by
// name: for tests that look at every value the engine leaves for a duct.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/store.h"

namespace tml::testing {

// A pointer to member names the array without tying it to one store object, so the tables are
// constants and g.*values reads what the store holds at that moment. Duct1001 and Duct1002 are
// different types, hence a struct and a table for each.
struct Array1001 {
    const char* name;
    Duct1001<Single> Store::*values;
};
struct Array1002 {
    const char* name;
    Duct1002<Single> Store::*values;
};
// The label is made from the member's own name, so the two cannot drift apart: TML_ARRAY(Vel)
// gives {"Vel", &Store::Vel}.
#define TML_ARRAY(name) {#name, &Store::name}
inline const Array1001 kArrays1001[] = {
    TML_ARRAY(Area),          TML_ARRAY(ElbowRD),       TML_ARRAY(EntryAngle),     TML_ARRAY(ExpectedSPH),
    TML_ARRAY(TakeoffVelocity), TML_ARRAY(TakeoffDiameter), TML_ARRAY(RelHum),     TML_ARRAY(Twb),
    TML_ARRAY(Tdew),          TML_ARRAY(Enthalpy),      TML_ARRAY(Qint),           TML_ARRAY(Qvar303),
    TML_ARRAY(Qscaled),       TML_ARRAY(Qfinal),        TML_ARRAY(QdryAtDerivationStart), TML_ARRAY(Vint),
    TML_ARRAY(Vel),
    TML_ARRAY(VP),            TML_ARRAY(VPactual),      TML_ARRAY(DenF),           TML_ARRAY(PressureRatio),
    TML_ARRAY(Ff),            TML_ARRAY(FentryJunction), TML_ARRAY(Ftransition),   TML_ARRAY(SPslot),
    TML_ARRAY(SPJ),           TML_ARRAY(JunctionSP),    TML_ARRAY(SPrun),          TML_ARRAY(SPvar337),
    TML_ARRAY(SPbr),          TML_ARRAY(Xend),          TML_ARRAY(Fcorr),          TML_ARRAY(FcorEntr),
    TML_ARRAY(HoodFaceWidth), TML_ARRAY(HoodFaceHeight), TML_ARRAY(HoodDepth),     TML_ARRAY(SourceWidth),
    TML_ARRAY(SourceDepth),   TML_ARRAY(SourceHeight),  TML_ARRAY(SourceHeightAboveSurface),
    TML_ARRAY(CaptureDistanceX), TML_ARRAY(CaptureDistanceY), TML_ARRAY(FlangeWidth),
    TML_ARRAY(RecommendedVelocity), TML_ARRAY(RecommendedQ), TML_ARRAY(Var327),
};
inline const Array1002 kArrays1002[] = {
    TML_ARRAY(Dia),      TML_ARRAY(Width),    TML_ARRAY(EffectiveDiameter), TML_ARRAY(Length),
    TML_ARRAY(Roughness), TML_ARRAY(Fel),     TML_ARRAY(TaperAngle),        TML_ARRAY(LateralAngle),
    TML_ARRAY(Fmisc),    TML_ARRAY(DamperCoefficient), TML_ARRAY(Fhood),    TML_ARRAY(SPfixed),
    TML_ARRAY(Nslot),    TML_ARRAY(Lslot),    TML_ARRAY(Hslot),             TML_ARRAY(Vslot),
    TML_ARRAY(Fslot),    TML_ARRAY(SlotArea), TML_ARRAY(Qinput),            TML_ARRAY(Vt),
    TML_ARRAY(Tdb),      TML_ARRAY(H2O),      TML_ARRAY(Qdry),              TML_ARRAY(QactFinal),
    TML_ARRAY(SumCF),    TML_ARRAY(DuctSP),   TML_ARRAY(SPH),               TML_ARRAY(DamperSP),
    TML_ARRAY(Fdamp),    TML_ARRAY(Xh),       TML_ARRAY(Xrun),              TML_ARRAY(TPendFlow),
    TML_ARRAY(MeasSPh),  TML_ARRAY(MeasSPend), TML_ARRAY(MeasSPmid),        TML_ARRAY(Vmeas),
    TML_ARRAY(MeasTdb),  TML_ARRAY(MeasHumRat), TML_ARRAY(ObsXh),           TML_ARRAY(ObsXmid),
    TML_ARRAY(ObsXrun),  TML_ARRAY(ObsXend),
};
#undef TML_ARRAY

// Every value of every duct in use, in a fixed order, with its name.
struct DuctValue {
    std::string name;  // "Qdry(140)"
    double value;
};
inline std::vector<DuctValue> ValuesOfDuctsInUse() {
    std::vector<DuctValue> values;
    // The list of ids counts from 1, and its entries, not the counter, index the duct arrays.
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        const std::string at = "(" + std::to_string(id) + ")";
        for (const auto& a : kArrays1001) values.push_back({a.name + at, (g.*a.values)[id]});
        for (const auto& a : kArrays1002) values.push_back({a.name + at, (g.*a.values)[id]});
    }
    return values;
}

// The values that moved by more than the relative tolerance (values below
// floor in magnitude count as floor), as "Qdry(140): 4179.7 -> 4323.6".
inline std::vector<std::string> ValuesThatMoved(const std::vector<DuctValue>& before,
                                                const std::vector<DuctValue>& after, double tolerance,
                                                double floor = 1e-3) {
    std::vector<std::string> moved;
    // Pairing by position needs the same ducts in the same order on both sides; a different count
    // ends the comparison with this one message.
    if (before.size() != after.size()) return {"the ducts in use changed"};
    for (std::size_t i = 0; i < before.size(); ++i) {
        const double a = before[i].value, b = after[i].value;
        // From 4179.7 to 4323.6 the difference is 143.9 and the scale 4323.6: a tolerance of 0.01
        // allows 43.2 and reports it, 0.05 allows 216.2 and does not.
        const double scale = std::max({std::fabs(a), std::fabs(b), floor});
        // Written as a negated <= so that a NaN on either side, which fails every comparison, is
        // reported as moved.
        if (!(std::fabs(a - b) <= tolerance * scale))
            moved.push_back(before[i].name + ": " + std::to_string(a) + " -> " + std::to_string(b));
    }
    return moved;
}

}  // namespace tml::testing
