#include "engine/lossratios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/system.h"
#include "model/store.h"
#include "support/project_kinds.h"
#include "support/two_hood_system.h"

namespace tml {
namespace {

class LossRatioTest : public testing::TwoHoodSystemTest {
protected:
    void SetUp() override {
        TwoHoodSystemTest::SetUp();
        BuildTwoHoodSystem(false);
    }
    // Measured state of a duct as the X computation sees it: the observed
    // ratios are formed with the actual velocity pressure and airflow the
    // model ratios are formed with.
    static void Measured(Int id, float vp, float q, float spEnd, float spHood = 0) {
        g.VPactual[id] = vp;
        g.QactFinal[id] = q;
        g.MeasSPend[id] = spEnd;
        g.MeasSPh[id] = spHood;
    }
};

TEST_F(LossRatioTest, HoodObservedRatiosAreLossesInVelocityPressures) {
    // Suction at the hood 2.5 with VP 1: the hood loses 1.5 VP beyond the
    // velocity pressure; 3.0 at the end: 2.0 VP in all up to there.
    Measured(10, 1.0f, 1000, -3.0f, -2.5f);
    g.MeasSPmid[10] = 2.0f;  // read as a magnitude
    ComputeObservedXvalues(10);
    EXPECT_FLOAT_EQ(g.ObsXh[10], 1.5f);
    EXPECT_FLOAT_EQ(g.ObsXend[10], 2.0f);
    EXPECT_FLOAT_EQ(g.ObsXrun[10], 2.0f);
    EXPECT_FLOAT_EQ(g.ObsXmid[10], 1.0f);
    EXPECT_FLOAT_EQ(g.TPendFlow[10], -2000.0f);
}

TEST_F(LossRatioTest, ValuesThatCannotBeFormedAreMarked) {
    Measured(10, 1.0f, 1000, 0, -2.5f);  // no end reading anywhere at 100
    ComputeObservedXvalues(10);
    EXPECT_EQ(g.ObsXend[10], kCannotBeFormed);
    EXPECT_EQ(g.ObsXrun[10], kCannotBeFormed);
    EXPECT_EQ(g.ObsXmid[10], kCannotBeFormed);
    EXPECT_FLOAT_EQ(g.ObsXh[10], 1.5f);

    Measured(20, 0, 1000, -3.0f, -2.5f);  // no velocity pressure
    ComputeObservedXvalues(20);
    EXPECT_EQ(g.ObsXh[20], kCannotBeFormed);
    EXPECT_EQ(g.ObsXend[20], kCannotBeFormed);
    EXPECT_EQ(g.ObsXrun[20], kCannotBeFormed);
}

TEST_F(LossRatioTest, MissingEndReadingTravelsDownstreamToTheFan) {
    Measured(10, 1.0f, 1000, 0);
    Measured(20, 1.0f, 1000, -3.0f);
    Measured(100, 1.5f, 2000, -4.0f);
    Measured(639, 1.5f, 2000, -4.2f);
    for (Int id : {10, 20, 100, 639}) ComputeObservedXvalues(id);  // upstream first
    EXPECT_EQ(g.ObsXend[10], kCannotBeFormed);
    EXPECT_FLOAT_EQ(g.ObsXend[20], 2.0f);
    EXPECT_EQ(g.ObsXend[100], kCannotBeFormed);
    EXPECT_EQ(g.ObsXend[639], kCannotBeFormed);
}

TEST_F(LossRatioTest, RunOfADuctWithUpstreamDuctsOnTheSuctionSide) {
    Measured(10, 1.0f, 1000, -3.0f);
    Measured(20, 1.0f, 1000, -3.0f);
    Measured(100, 1.5f, 2000, -4.0f, -1.0f);  // a hood reading on a main is dropped
    ComputeObservedXvalues(10);
    ComputeObservedXvalues(20);
    ComputeObservedXvalues(100);
    // TP flows: hoods (-3 + 1) * 1000 each; main (-4 + 1.5) * 2000.
    EXPECT_NEAR(g.ObsXrun[100], 1000.0 / 3000.0, 1e-6);
    EXPECT_NEAR(g.ObsXend[100], 2.5 / 1.5, 1e-6);
    EXPECT_EQ(g.MeasSPh[100], 0);
    EXPECT_EQ(g.ObsXh[100], 0);
}

TEST_F(LossRatioTest, EndPressureFromSiblingsAtTheSameJunction) {
    // 20 has no end reading; 10 and a second branch 30 read 3 and 4.
    AddDuct(30);
    g.DownId[30] = 100;
    g.UPb2[100] = 30;
    Measured(10, 1.0f, 1000, -3.0f);
    Measured(30, 1.0f, 1000, 4.0f);
    Measured(20, 1.0f, 1000, 0);
    ComputeObservedXvalues(20);
    EXPECT_FLOAT_EQ(g.TPendFlow[20], (-3.5f + 1.0f) * 1000);
    EXPECT_EQ(g.ObsXend[20], kCannotBeFormed);
}

TEST_F(LossRatioTest, DuctWithoutFlowAndUpstreamDucts) {
    Measured(10, 1.0f, 1000, -3.0f);
    Measured(20, 1.0f, 1000, -3.0f);
    ComputeObservedXvalues(10);
    ComputeObservedXvalues(20);
    Measured(100, 0, 2000, -4.0f);
    ComputeObservedXvalues(100);
    EXPECT_EQ(g.ObsXrun[100], 0);
    EXPECT_EQ(g.ObsXend[100], 0);
    g.MeasSPend[100] = 0;
    ComputeObservedXvalues(100);
    EXPECT_EQ(g.ObsXend[100], kCannotBeFormed);
}

TEST_F(LossRatioTest, DischargeSideRatios) {
    // 641 after the fan at +0.5 with VP 1: its end ratio is the static
    // pressure in velocity pressures; without a downstream product T = F.
    g.ObsXend[640] = 0;
    Measured(641, 1.0f, 2000, 0.5f);
    ComputeObservedXvalues(641);
    EXPECT_FLOAT_EQ(g.ObsXend[641], 0.5f);
    EXPECT_FLOAT_EQ(g.ObsXrun[641], 0.5f);
}

TEST_F(LossRatioTest, ModelHoodRatios) {
    // Hood of 1000 cfm, Fhood 1.25 (1 + 0.25 entry loss), friction 2 VP per
    // 100 ft, a filter of 0.3 and a slot of 0.4 in. w.g., duct SP -2.0.
    g.Qdry[10] = g.Qfinal[10] = 1000;
    g.DuctSP[10] = -2.0f;
    g.Fhood[10] = 1.25f;
    g.Ff[10] = 2;
    g.SPfixed[10] = -0.3f;
    g.SPslot[10] = -0.4f;
    g.FentryJunction[10] = 0.2f;
    g.Fcorr[10] = 0.1f;
    g.FcorEntr[10] = 0.05f;
    ComputeModelXvalues(10);
    // Independent figures: DenF = 406/408, VPactual = DenF (Vel / 4005)^2.
    EXPECT_NEAR(g.DenF[10], 0.9950980, 1e-6);
    EXPECT_NEAR(g.VPactual[10], 0.1015662, 1e-6);
    // The filter and the slot both add suction at the hood.
    EXPECT_NEAR(g.SPH[10], -0.8330518, 1e-5);
    EXPECT_NEAR(g.Xh[10], 7.202055, 1e-4);
    EXPECT_FLOAT_EQ(g.SPJ[10], -2.0f);
    EXPECT_NEAR(g.SPbr[10], -1.9735928, 1e-5);
    EXPECT_NEAR(g.Xend[10], 18.43158, 1e-3);
    EXPECT_FLOAT_EQ(g.Xrun[10], g.Xend[10]);

    // With measured values in use the corrections lie between the end
    // measuring point and the duct's end.
    g.UseMeasuredValues = kTrue;
    ComputeModelXvalues(10);
    EXPECT_NEAR(g.SPbr[10], -1.9583578, 1e-5);
    EXPECT_NEAR(g.Xend[10], 18.28158, 1e-3);
}

TEST_F(LossRatioTest, ModelHoodWithoutAirflowUsesItsVelocityPressure) {
    g.VP[10] = 1.0f;
    g.Fhood[10] = 1.25f;
    g.Ff[10] = 2;
    g.SPfixed[10] = -0.3f;
    g.SPslot[10] = -0.4f;
    ComputeModelXvalues(10);
    EXPECT_NEAR(g.SPH[10], -1.31 - 0.7, 1e-6);
    EXPECT_FLOAT_EQ(g.VPactual[10], 1.0f);
    EXPECT_NEAR(g.Xh[10], 1.01, 1e-6);
}

TEST_F(LossRatioTest, ModelRatiosOfAMainOnTheSuctionSide) {
    g.Qdry[100] = g.Qfinal[100] = 2000;
    g.DuctSP[100] = g.SPJ[100] = -4.08f;
    g.Ff[100] = 2;
    g.TPendFlow[10] = -1500;
    g.TPendFlow[20] = -1600;
    ComputeModelXvalues(100);
    EXPECT_NEAR(g.VPactual[100], 0.4083570, 1e-6);
    EXPECT_NEAR(g.SPbr[100], -4.0554986, 1e-5);
    EXPECT_NEAR(g.TPendFlow[100], -7367.963, 0.02);
    EXPECT_NEAR(g.Xend[100], 8.931258, 1e-3);
    EXPECT_NEAR(g.Xrun[100], 5.173516, 1e-3);
    EXPECT_EQ(g.SPH[100], 0);
    EXPECT_EQ(g.Xh[100], 0);
}

TEST_F(LossRatioTest, ModelRatiosAfterTheFan) {
    g.Qdry[641] = g.Qfinal[641] = 2000;
    g.DuctSP[641] = g.SPJ[641] = 1.02f;
    g.Ff[641] = 2;
    g.Qint[639] = 1900;
    g.TPendFlow[1000] = 500;
    ComputeModelXvalues(641);
    EXPECT_NEAR(g.SPbr[641], 0.9958041, 1e-5);
    EXPECT_NEAR(g.Xend[641], 2.469353, 1e-3);  // SPbr / VPactual
    EXPECT_NEAR(g.Xrun[641], 2.847863, 1e-3);
    // The ducts after 641 carry the airflow into the fan.
    EXPECT_EQ(g.Qint[1000], 1900);
    EXPECT_EQ(g.Qfinal[1000], 1900);
    EXPECT_EQ(g.Qint[0], 0);
}

TEST_F(LossRatioTest, ModelDuctWithoutStaticPressureKeepsItsEndValues) {
    g.Qdry[100] = g.Qfinal[100] = 2000;
    g.SPbr[100] = -7;
    g.TPendFlow[100] = 123;
    g.Xend[100] = g.Xrun[100] = 5;
    ComputeModelXvalues(100);
    EXPECT_EQ(g.Xend[100], 0);
    EXPECT_EQ(g.Xrun[100], 0);
    EXPECT_EQ(g.SPbr[100], -7);
    EXPECT_EQ(g.TPendFlow[100], 123);
}

TEST_F(LossRatioTest, JunctionPressureRaisedToTheDuctPressure) {
    g.SPAffectsDensity = kFalse;  // its pressure ratio would align SPJ first
    g.Qdry[100] = g.Qfinal[100] = 2000;
    g.DuctSP[100] = -4.0f;
    g.SPJ[100] = -3.0f;  // 0.95 * 4 > 3
    ComputeModelXvalues(100);
    EXPECT_EQ(g.SPJ[100], -4.0f);
    g.SPJ[100] = -3.9f;  // 0.95 * 4 < 3.9
    ComputeModelXvalues(100);
    EXPECT_EQ(g.SPJ[100], -3.9f);
    g.Qfinal[100] = 1500;
    ComputeModelXvalues(100);
    EXPECT_EQ(g.Qfinal[100], 2000);
}

TEST_F(LossRatioTest, WalkOrder) {
    // The scan of the compute-order list ends at its sixth entry without a
    // duct in use; then the fan, 641 and the discharge side.
    g.IdInUse[30] = kTrue;
    const Int list[] = {10, 20, 0, 100, 639, 0, 0, 0, 0, 0, 30};
    for (int i = 0; i < 11; ++i) g.ComputeOrderList[i + 1] = list[i];
    std::vector<Int> seen;
    ForEachDuctInComputeOrder([&](Int id) { seen.push_back(id); }, false);
    EXPECT_EQ(seen, (std::vector<Int>{10, 20, 100, 639, 640, 641, 1000}));

    g.ComputeOrderList[10] = 30;  // five empty entries only
    seen.clear();
    ForEachDuctInComputeOrder([&](Int id) { seen.push_back(id); }, false);
    EXPECT_EQ(seen, (std::vector<Int>{10, 20, 100, 639, 30, 30, 640, 641, 1000}));
}

TEST_F(LossRatioTest, WalkTreatsAtMostFiftyDuctsAfter641) {
    Int prev = kFanOutletId;
    for (Int id = 700; id < 760; ++id) {
        g.DownId[prev] = id;
        g.IdInUse[id] = kTrue;
        prev = id;
    }
    std::vector<Int> seen;
    ForEachDuctInComputeOrder([&](Int id) { seen.push_back(id); }, true);
    ASSERT_EQ(seen.size(), 52u);
    EXPECT_EQ(seen.back(), 749);
}

// After the fan a duct's run ratio takes the end product of the duct after
// it, which the walk forms after it: the walk takes this computation's, not
// what a walk before left (nothing in a project just read from its file),
// so a project gives the same ratios saved and opened again.
TEST(DischargeSideRatios, TakeTheProductsOfThisWalkNotOfTheOneBefore) {
    const auto& kinds = testing::ProjectKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [](const testing::ProjectKind& k) {
        return std::string(k.name) == "duct of another size after the fan";
    });
    ASSERT_NE(kind, kinds.end());
    kind->build();
    // Readings after the fan, so that the observed ratios are formed too.
    g.MeasSPend[90] = 0.6f;
    g.MeasSPend[91] = 0.3f;
    ComputeXandRatiosForAllDucts();
    const std::vector<Int> afterTheFan = {kFanOutletId, 90, 91};
    std::vector<Single> xrun, observed;
    for (Int id : afterTheFan) {
        xrun.push_back(g.Xrun[id]);
        observed.push_back(g.ObsXrun[id]);
    }
    EXPECT_NE(xrun[1], 0.0f);  // 90 runs into a smaller duct: a run of its own

    for (int id = 0; id <= kMaxDuctId; ++id) g.TPendFlow[id] = 0;  // as read from a file
    ComputeXandRatiosForAllDucts();
    for (std::size_t k = 0; k < afterTheFan.size(); ++k) {
        EXPECT_FLOAT_EQ(g.Xrun[afterTheFan[k]], xrun[k]) << afterTheFan[k];
        EXPECT_FLOAT_EQ(g.ObsXrun[afterTheFan[k]], observed[k]) << afterTheFan[k];
    }
}

}  // namespace
}  // namespace tml

namespace tml {
namespace {

// The ratio and correction walks visit every duct of the system computed
// once, whatever tree was computed before it: after a system of 40
// branches (a longer compute order, naming IDs the kind uses too), the
// walk over each kind is the walk a system computed first gives, each
// duct in it once.
TEST(ComputeOrderWalk, VisitsEachDuctOnceWhateverWasComputedBefore) {
    for (const testing::ProjectKind& k : testing::ProjectKinds()) {
        if (!k.computes) continue;
        SCOPED_TRACE(k.name);
        k.build();
        const auto kind = SnapshotStore();
        std::vector<Int> first;
        ForEachDuctInComputeOrder([&](Int id) { first.push_back(id); }, false);
        std::vector<Int> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

        testing::BuildStraightLineSystem(40);
        const auto larger = SnapshotStore();
        RestoreStore(*kind);
        g.ComputeOrderList = larger->ComputeOrderList;  // as the project before left the list
        g.ComputeOrderPosition = larger->ComputeOrderPosition;
        ComputeSystem();
        std::vector<Int> after;
        ForEachDuctInComputeOrder([&](Int id) { after.push_back(id); }, false);
        EXPECT_EQ(after, first);
    }
}

}  // namespace
}  // namespace tml
