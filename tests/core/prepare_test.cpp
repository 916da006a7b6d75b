#include <gtest/gtest.h>

#include "core/duct_system_fixture.h"
#include "engine/prepare.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/run_time_error.h"

namespace tml {
namespace {

using testing::Entry;
using testing::Link;

// Hoods 10 (collinear) and 20 (first branch) feed main 30, which continues
// straight into 40; 40 feeds 639 -> 640 -> 641 -> 1000.
class PrepareTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        Link(10, 30, Entry::coll);
        Link(20, 30, Entry::b1);
        Link(30, 40, Entry::coll);
        Link(40, kFanInletId, Entry::coll);
        Link(kFanInletId, kFanId, Entry::coll);
        Link(kFanId, kFanOutletId, Entry::coll);
        Link(kFanOutletId, 1000, Entry::coll);
    }
};

TEST_F(PrepareTest, NothingForIdZeroOrAnIdNotInUse) {
    Link(50, 30, Entry::b2);
    g.IdInUse[50] = kFalse;
    g.Qint[30] = 700;
    PrepareDuctInputs(0);
    PrepareDuctInputs(50);
    for (Int id : {0, 50}) {
        EXPECT_EQ(g.Vt[id], id == 0 ? 3000 : 0);
        EXPECT_EQ(g.Fel[id], id == 0 ? 0.19f : 0);
        EXPECT_EQ(g.ElbowSections[id], 0);
        EXPECT_EQ(g.Ga[id], id == 0 ? 20 : 0);
        EXPECT_EQ(g.Qdry[id], 0);
        EXPECT_EQ(g.LateralAngle[id], id == 0 ? 45 : 0);
        EXPECT_EQ(g.DuctType[id], 0);
    }
}

TEST_F(PrepareTest, HoodWithAirflowKeepsItAsItsInput) {
    g.Qdry[10] = 500;
    g.Tdb[10] = 95;
    g.H2O[10] = 0.02f;
    PrepareDuctInputs(10);
    EXPECT_EQ(g.Qinput[10], 500);
    EXPECT_EQ(g.Tdb[10], 95);
    EXPECT_FLOAT_EQ(g.H2O[10], 0.02f);
}

TEST_F(PrepareTest, NewHoodTakesTheDefaults) {
    g.Tdb[10] = 95;
    g.H2O[10] = 0.02f;
    g.Fhood[10] = 0;
    PrepareDuctInputs(10);
    EXPECT_EQ(g.Qinput[10], 999);
    EXPECT_EQ(g.Qdry[10], 999);
    EXPECT_EQ(g.Tdb[10], 70);
    EXPECT_FLOAT_EQ(g.H2O[10], 0.008f);
    EXPECT_FLOAT_EQ(g.Fhood[10], 1.25f);
}

TEST_F(PrepareTest, TypedInputAirflowOfAHoodNotYetComputedIsKept) {
    g.Qinput[10] = 400;
    g.Qinputbasis[10] = 0;
    g.Tdb[10] = 95;
    PrepareDuctInputs(10);
    EXPECT_EQ(g.Qinput[10], 400);
    EXPECT_EQ(g.Tdb[10], 95);
    EXPECT_NEAR(g.Qdry[10], 400, 1e-3);
}

TEST_F(PrepareTest, MainDuctGetsMissingWallAndShapeInputs) {
    g.Roughness[30] = 0;
    g.Length[0] = 12;
    g.Shape[30] = 0;
    g.Ga[30] = 0;
    PrepareDuctInputs(30);
    EXPECT_FLOAT_EQ(g.Roughness[30], 0.0004f);
    EXPECT_EQ(g.Length[30], 12);
    EXPECT_EQ(g.Shape[30], 1);
    EXPECT_EQ(g.Ga[30], 20);
}

// Elbow making: gores by diameter, centreline radius by velocity (a gentler
// bend where the air is fast); what the user chose stands.
TEST_F(PrepareTest, ElbowMakingDefaults) {
    struct Case {
        Single dia, vt;
        Int storedSections;
        Single storedRd;
        Int sections;
        Single rd;
    };
    const Case cases[] = {
        {6, 4100, 1, 0, 5, 2.5f},
        {6.99f, 4099, 0, 0.4f, 5, 2.0f},
        {7, 3999, 0, 0, 7, 2.0f},
        {12, 0, 0, 0, 7, 2.0f},      // the default minimum velocity, 3000 fpm
        {12, 6000, 3, 1.5f, 3, 1.5f},  // chosen by the user
        {4, 3000, 10, 5, 10, 5},
    };
    for (const Case& c : cases) {
        g.Dia[30] = c.dia;
        g.Vt[30] = c.vt;
        g.ElbowSections[30] = c.storedSections;
        g.ElbowRD[30] = c.storedRd;
        PrepareDuctInputs(30);
        EXPECT_EQ(FnElbowSectionsOf(30), c.sections) << c.dia;
        EXPECT_FLOAT_EQ(FnElbowRDOf(30), c.rd) << c.vt;
    }
}

// A duct prepared before it has a size takes its elbow geometry from the
// size it gets, as it does when the project is opened again.
TEST_F(PrepareTest, ElbowGeometryFollowsTheSizeTheDuctGets) {
    g.Dia[30] = 0;
    g.Vt[30] = 0;
    PrepareDuctInputs(30);
    EXPECT_EQ(FnElbowSectionsOf(30), 5);
    g.Dia[30] = 8;
    EXPECT_EQ(FnElbowSectionsOf(30), 7);
    EXPECT_EQ(g.ElbowSections[30], 0);  // nothing stored that a reopened project would lack
    EXPECT_EQ(g.ElbowRD[30], 0.0f);
}

TEST_F(PrepareTest, SideBranchEntersAtItsLateralAngle) {
    g.LateralAngle[20] = 10;  // too small to be meant: the default
    PrepareDuctInputs(20);
    EXPECT_EQ(g.LateralAngle[20], 45);
    EXPECT_EQ(g.EntryAngle[20], 45);
    g.LateralAngle[20] = 14;
    PrepareDuctInputs(20);
    EXPECT_EQ(g.LateralAngle[20], 14);
    EXPECT_EQ(g.EntryAngle[20], 14);
}

TEST_F(PrepareTest, StraightContinuationCarriesTheMeanBranchAngle) {
    Link(25, 30, Entry::b2);
    g.EntryAngle[20] = 30;
    g.EntryAngle[25] = 60;
    g.EntryAngle[30] = 20;
    PrepareDuctInputs(30);
    EXPECT_EQ(g.LateralAngle[30], 45);
    EXPECT_EQ(g.EntryAngle[30], 0);

    g.LateralAngle[40] = 30;  // no side branches at its upstream end
    PrepareDuctInputs(40);
    EXPECT_EQ(g.LateralAngle[40], 0);
}

TEST_F(PrepareTest, DuctTakesTheSumOfItsUpstreamAirflows) {
    g.Qint[10] = 600;
    g.Qint[20] = 300;
    PrepareDuctInputs(30);
    EXPECT_EQ(g.Qdry[30], 900);

    g.Qint[10] = g.Qint[20] = 0;  // not computed yet: their dry airflows
    g.Qdry[10] = 700;
    g.Qdry[20] = 200;
    PrepareDuctInputs(30);
    EXPECT_EQ(g.Qdry[30], 900);

    g.IdInUse[10] = kFalse;  // dropped from the system: delivers nothing
    g.Qint[10] = 600;
    g.Qint[20] = 300;
    g.Qfinal[10] = 600;
    PrepareDuctInputs(30);
    EXPECT_EQ(g.Qint[10], 0);
    EXPECT_EQ(g.Qdry[10], 0);
    EXPECT_EQ(g.Qfinal[10], 0);
    EXPECT_EQ(g.Qdry[30], 300);
}

TEST_F(PrepareTest, GaugeFromTheDefaultByDiameterBand) {
    struct Case {
        Single effectiveDia;
        Int gauge;
    };
    const Case cases[] = {{8, 20}, {8.01f, 19}, {18, 19}, {18.01f, 16}, {24, 16}, {30.01f, 14}};
    for (const Case& c : cases) {
        g.Ga[30] = 99;
        g.EffectiveDiameter[30] = c.effectiveDia;
        SetGaugeFromDefault(30);
        EXPECT_EQ(g.Ga[30], c.gauge) << c.effectiveDia;
    }
    g.GaugeReducesDiameter = kTrue;
    g.Ga[30] = -99;
    g.EffectiveDiameter[30] = 24;
    SetGaugeFromDefault(30);
    EXPECT_EQ(g.Ga[30], -16);
    g.Ga[30] = 18;
    g.Ga[kFanId] = 20;
    SetGaugeFromDefault(30);
    EXPECT_EQ(g.Ga[30], 18);
    EXPECT_EQ(g.Ga[kFanId], 0);
}

TEST_F(PrepareTest, TargetVelocityAfterAnAirCleaner) {
    // 40 becomes a device: 639 lies after it, 30 before it.
    g.DuctType[40] = kTypeCollector;
    struct Case {
        Single standard, after;
    };
    const Case cases[] = {{3000, 2400}, {2600, 2000}, {2500, 2500}};
    for (const Case& c : cases) {
        g.Vt[0] = c.standard;
        g.Vt[kFanInletId] = 0;
        g.Vt[30] = 0;
        SetDefaultMinimumVelocity(kFanInletId);
        SetDefaultMinimumVelocity(30);
        EXPECT_EQ(g.Vt[kFanInletId], c.after) << c.standard;
        EXPECT_EQ(g.Vt[30], c.standard);
    }
    g.Vt[30] = -5;  // a given value, even a negative one, stays
    SetDefaultMinimumVelocity(30);
    EXPECT_EQ(g.Vt[30], -5);
}

TEST_F(PrepareTest, ElbowSums) {
    g.NEL45[30] = 2;
    g.NEL90[30] = 1;
    EXPECT_EQ(FnElbowCount(30), 3);
    EXPECT_FLOAT_EQ(FnEquivalent90Elbows(30), 2.0f);
    g.NEL15[30] = 6;
    g.NEL30[30] = 3;
    g.NEL45[30] = 0;
    EXPECT_FLOAT_EQ(FnEquivalent90Elbows(30), 3.0f);

    g.NEL90[30] = 400;  // 400 x 90 degrees does not fit a 16-bit sum
    EXPECT_EQ(testing::ErrorNumberOf([] { FnEquivalent90Elbows(30); }), kErrOverflow);
}

}  // namespace
}  // namespace tml
