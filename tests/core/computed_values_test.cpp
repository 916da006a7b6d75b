// Whole generated systems, computed: every number the engine leaves for an
// in-use duct is a number, and the start-up system's numbers make physical
// sense.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fanpressure.h"
#include "engine/system.h"
#include "engine/generator.h"
#include "model/store.h"
#include "support/startup_system.h"

namespace tml {
namespace {

// Every per-duct Single array of the store, inputs and results alike.
struct Array1001 {
    const char* name;
    Duct1001<Single> Store::*values;
};
struct Array1002 {
    const char* name;
    Duct1002<Single> Store::*values;
};
#define TML_ARRAY(name) {#name, &Store::name}
const Array1001 kArrays1001[] = {
    TML_ARRAY(Area),          TML_ARRAY(ElbowRD),       TML_ARRAY(EntryAngle),     TML_ARRAY(ExpectedSPH),
    TML_ARRAY(TakeoffVelocity), TML_ARRAY(TakeoffDiameter), TML_ARRAY(RelHum),     TML_ARRAY(Twb),
    TML_ARRAY(Tdew),          TML_ARRAY(Enthalpy),      TML_ARRAY(Qint),           TML_ARRAY(Qvar303),
    TML_ARRAY(Qscaled),       TML_ARRAY(Qfinal),        TML_ARRAY(Vint),           TML_ARRAY(Vel),
    TML_ARRAY(VP),            TML_ARRAY(VPactual),      TML_ARRAY(DenF),           TML_ARRAY(PressureRatio),
    TML_ARRAY(Ff),            TML_ARRAY(FentryJunction), TML_ARRAY(Ftransition),   TML_ARRAY(SPslot),
    TML_ARRAY(SPJ),           TML_ARRAY(JunctionSP),    TML_ARRAY(SPrun),          TML_ARRAY(SPvar337),
    TML_ARRAY(SPbr),          TML_ARRAY(Xend),          TML_ARRAY(Fcorr),          TML_ARRAY(FcorEntr),
    TML_ARRAY(HoodFaceWidth), TML_ARRAY(HoodFaceHeight), TML_ARRAY(HoodDepth),     TML_ARRAY(SourceWidth),
    TML_ARRAY(SourceDepth),   TML_ARRAY(SourceHeight),  TML_ARRAY(SourceHeightAboveSurface),
    TML_ARRAY(CaptureDistanceX), TML_ARRAY(CaptureDistanceY), TML_ARRAY(FlangeWidth),
    TML_ARRAY(RecommendedVelocity), TML_ARRAY(RecommendedQ), TML_ARRAY(Var327),
};
const Array1002 kArrays1002[] = {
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

// "Qdry(140) = nan" for every value of an in-use duct that is not a number.
std::vector<std::string> ValuesThatAreNotNumbers() {
    std::vector<std::string> found;
    auto check = [&](const char* name, Int id, Single value) {
        if (!std::isfinite(value)) found.push_back(std::string(name) + "(" + std::to_string(id) + ") = " +
                                                   std::to_string(value));
    };
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        for (const auto& a : kArrays1001) check(a.name, id, (g.*a.values)[id]);
        for (const auto& a : kArrays1002) check(a.name, id, (g.*a.values)[id]);
    }
    return found;
}

TEST(ComputedSystems, EveryValueOfEveryDuctInUseIsANumber) {
    struct Case {
        Int branches;
        Int withFlex;
    };
    const Case cases[] = {{4, kFalse}, {30, kTrue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.branches << " branches, flex " << c.withFlex);
        testing::BuildStartUpSystem();
        Int n = c.branches;
        CreateStraightLineSystem(n, c.withFlex, kTrue);
        ComputeSystem();
        ComputeFanPressuresAndPower();
        ASSERT_GT(g.NumberOfIdsInUse, 2 * c.branches);
        const auto found = ValuesThatAreNotNumbers();
        EXPECT_TRUE(found.empty()) << found.size() << " values, the first " << (found.empty() ? "" : found.front());
        EXPECT_TRUE(std::isfinite(g.FanStaticPressure));
    }
}

TEST(ComputedSystems, StartUpSystemMakesPhysicalSense) {
    testing::BuildStartUpSystem();
    ComputeSystem();
    ComputeFanPressuresAndPower();
    // Total pressure falls from every hood along the main to the fan (the
    // start-up device has no loss of its own yet).
    auto totalPressure = [](Int id) { return g.DuctSP[id] + g.VP[id]; };
    for (Int hood : {10, 20, 30, 40}) {
        SCOPED_TRACE(hood);
        for (Int id = hood; id != kFanInletId; id = g.DownId[id])
            EXPECT_LE(totalPressure(g.DownId[id]), totalPressure(id)) << id;
    }
    // The duct into the fan carries the largest suction.
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 630}) EXPECT_LT(g.DuctSP[kFanInletId], g.DuctSP[id]) << id;
    // Each sized duct runs at or a little above its target velocity: 3000 fpm,
    // 2400 fpm after the air-cleaning device.
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 639, 641}) {
        SCOPED_TRACE(id);
        const float target = (id >= 639) ? 2400 : 3000;
        EXPECT_FLOAT_EQ(g.Vt[id], target);
        EXPECT_GE(g.Vint[id], 0.98f * target);
        EXPECT_LE(g.Vint[id], 1.4f * target);
    }
    EXPECT_GT(g.FanStaticPressure, 0);
    EXPECT_GT(g.FanTotalPressure, g.FanStaticPressure);
}

}  // namespace
}  // namespace tml
