/*
 * Runs ComputeDuct on one duct at a time in a small linked system and checks the results it writes
 * into the global store g. SetUp links the ducts and gives them a common starting state; each test
 * then overwrites the inputs it is about. ComputeDuct takes a junction's air from the ducts linked
 * into it, so a test either plants finished upstream values with Upstream or computes the upstream
 * duct first. Some tests call it twice on the same store, where the second call starts from what
 * the first one left.
 */
#include <gtest/gtest.h>

#include "core/duct_system_fixture.h"
#include "engine/computeduct.h"
#include "engine/sizing.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::Entry;
using testing::Link;

// Two small runs in one store:
//   hoods 1 (collinear), 2 and 3 (branches) -> junction duct 50 -> 639 -> 640 -> 641 -> 1000
//   hood 5 -> 60, a straight run not connected to the fan (suction side)
class ComputeDuctTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        SetDefaultDiameterList();
        g.AirflowScaleFactor = 1;
        Link(1, 50, Entry::coll);
        Link(2, 50, Entry::b1);
        Link(3, 50, Entry::b2);
        Link(50, kFanInletId, Entry::coll);
        Link(kFanInletId, kFanId, Entry::coll);
        Link(kFanId, kFanOutletId, Entry::coll);
        Link(kFanOutletId, 1000, Entry::coll);
        Link(5, 60, Entry::coll);
        g.IdInUse[60] = kTrue;
        for (int id : {1, 2, 3, 5, 50, 60, 639, 640, 641}) {
            g.Shape[id] = 1;
            g.Tdb[id] = 70;
            g.Roughness[id] = 0.0004f;
        }
    }
    // Plants a duct as if it had already been computed: all three airflow fields agree, so the
    // duct downstream finds the same airflow whichever of them it reads.
    static void Upstream(Int id, Single q, Single tdb, Single h2o) {
        g.Qdry[id] = g.Qint[id] = g.Qinput[id] = q;
        g.Tdb[id] = tdb;
        g.H2O[id] = h2o;
        g.Dia[id] = 10;
    }
};

// Temperature and humidity are weighted by airflow: (1000 x 100 + 500 x 70 + 500 x 70) / 2000 =
// 85, and (20 + 5 + 5) / 2000 = 0.015. A plain average of the three ducts would give 80 degrees.
TEST_F(ComputeDuctTest, MixesAirflowTemperatureAndHumidityOfItsUpstreamDucts) {
    Upstream(1, 1000, 100, 0.02f);
    Upstream(2, 500, 70, 0.01f);
    Upstream(3, 500, 70, 0.01f);
    ComputeDuct(50);
    EXPECT_FLOAT_EQ(g.Qdry[50], 2000);
    EXPECT_FLOAT_EQ(g.Qint[50], 2000);
    EXPECT_FLOAT_EQ(g.Tdb[50], 85);
    EXPECT_FLOAT_EQ(g.H2O[50], 0.015f);
}

TEST_F(ComputeDuctTest, UpstreamDuctsNotYetComputedMixByTheirDryAirflows) {
    // A screen recomputes one duct whose upstream ducts carry only dry airflows.
    Upstream(1, 1000, 100, 0.02f);
    Upstream(2, 500, 70, 0.01f);
    Upstream(3, 500, 70, 0.01f);
    // With Qint at 0 the weights have to come from Qdry, which still holds 1000, 500 and 500, so
    // the mix is the same 85 and 0.015.
    g.Qint[1] = g.Qint[2] = g.Qint[3] = 0;
    ComputeDuct(50);
    EXPECT_FLOAT_EQ(g.Qdry[50], 2000);
    EXPECT_FLOAT_EQ(g.Tdb[50], 85);
    EXPECT_FLOAT_EQ(g.H2O[50], 0.015f);
}

TEST_F(ComputeDuctTest, DeviceThatFixesTemperatureAndHumidityKeepsThem) {
    Upstream(1, 1000, 100, 0.02f);
    Upstream(2, 500, 70, 0.01f);
    Upstream(3, 500, 70, 0.01f);
    // Slot 1 is marked as fixing its air's state. The airflow still adds up to 2000, but the 120
    // and 0.03 set here stand instead of the mixed 85 and 0.015.
    g.AirCleanerNo[50] = 1;
    g.AirCleanerFixTandW[1] = kTrue;
    g.Tdb[50] = 120;
    g.H2O[50] = 0.03f;
    ComputeDuct(50);
    EXPECT_FLOAT_EQ(g.Qdry[50], 2000);
    EXPECT_EQ(g.Tdb[50], 120);
    EXPECT_FLOAT_EQ(g.H2O[50], 0.03f);
}

TEST_F(ComputeDuctTest, HoodWithoutAnyAirflowTakesTheDefaultMinimum) {
    // Both values differ from the 70 and 0.008 expected afterwards, so the check shows that the
    // call wrote them.
    g.Tdb[5] = 90;
    g.H2O[5] = 0.02f;
    g.DefaultMinimumAirflow = 0;  // none set: 999
    ComputeDuct(5);
    EXPECT_EQ(g.Qdry[5], 999);
    EXPECT_EQ(g.Tdb[5], 70);
    EXPECT_FLOAT_EQ(g.H2O[5], 0.008f);

    // The first call left 999 in the duct; the airflows go back to 0 so that the second call meets
    // a hood without air again.
    g.Qdry[5] = g.Qinput[5] = g.Qvar303[5] = 0;
    g.Tdb[5] = 90;
    g.ComputeFcorrNow = kTrue;  // the measured state stands
    ComputeDuct(5);
    EXPECT_EQ(g.Tdb[5], 90);
}

// The 50 cfm in Qint and Qfinal lies below the duct's own 1000, and both are lifted to it.
TEST_F(ComputeDuctTest, IntermediateAirflowIsRaisedToTheDuctAirflow) {
    g.Qinput[5] = 1000;
    g.Dia[5] = 8;
    g.Qint[5] = 50;
    g.Qfinal[5] = 50;
    ComputeDuct(5);
    EXPECT_EQ(g.Qdry[5], 1000);
    EXPECT_EQ(g.Qint[5], 1000);
    EXPECT_EQ(g.Qfinal[5], 1000);
}

TEST_F(ComputeDuctTest, HoodEndLossesAndStaticPressure) {
    g.Qinput[5] = 1000;
    g.Dia[5] = 8;
    g.Fhood[5] = 0.5f;
    g.Fel[5] = 0.19f;
    g.NEL15[5] = 6;  // 6 x 15 + 3 x 30 + 1 x 90 degrees: three 90-degree elbows
    g.NEL30[5] = 3;
    g.NEL90[5] = 1;
    g.LateralAngle[5] = 60;  // 60 has no branch: no junction entry loss
    g.FentryJunction[5] = 0.4f;
    g.SPfixed[5] = 0.3f;
    g.Fcorr[5] = 0.2f;
    g.FcorEntr[5] = 0.1f;
    ComputeDuct(5);
    EXPECT_EQ(g.FentryJunction[5], 0);
    // Three equivalent elbows at 0.19 each give 0.57, and with the hood's 0.5 the sum is 1.07.
    // Fcorr and FcorEntr are set but not yet counted.
    EXPECT_NEAR(g.SumCF[5], 0.5f + 3 * 0.19f, 1e-6);  // no length: no friction
    // The fixed loss was entered as a positive 0.3; on the suction side it is stored negative and
    // adds to the suction.
    EXPECT_FLOAT_EQ(g.SPfixed[5], -0.3f);
    EXPECT_GT(g.VP[5], 0);
    EXPECT_NEAR(g.DuctSP[5], -g.SumCF[5] * g.VP[5] - 0.3f, 1e-5);
    EXPECT_EQ(g.SPrun[5], g.DuctSP[5]);
    EXPECT_EQ(g.SPvar337[5], 0);

    // Correction coefficients count where the measured end pressure is used.
    g.UseMeasuredValues = kTrue;
    // With the switch on and an end reading present, 0.2 + 0.1 join the sum: 1.07 becomes 1.37.
    g.MeasSPend[5] = -1;
    ComputeDuct(5);
    EXPECT_NEAR(g.SumCF[5], 0.5f + 3 * 0.19f + 0.3f, 1e-6);
}

TEST_F(ComputeDuctTest, DuctIntoTheFanHandsItsAirOver) {
    Upstream(1, 1000, 100, 0.02f);
    Upstream(2, 500, 70, 0.01f);
    Upstream(3, 500, 70, 0.01f);
    // 50 has to be computed before 639, which takes its mixed air from it.
    ComputeDuct(50);
    ComputeDuct(kFanInletId);
    EXPECT_FLOAT_EQ(g.Qdry[kFanInletId], 2000);
    EXPECT_FLOAT_EQ(g.Tdb[kFanInletId], 85);
    EXPECT_FLOAT_EQ(g.Qdry[kFanId], 2000);
    EXPECT_FLOAT_EQ(g.Qdry[kFanOutletId], 2000);
    // The hand-over comes before 639 mixes its air; the sweep computes 641
    // next, which hands the mixed air over again (its airflow is settled by
    // the system's own hand-over after the sweep).
    ComputeDuct(kFanOutletId);
    for (Int id : {kFanId, kFanOutletId}) {
        EXPECT_FLOAT_EQ(g.Tdb[id], 85) << id;
        EXPECT_FLOAT_EQ(g.H2O[id], 0.015f) << id;
    }
    EXPECT_EQ(g.LastMainId, kFanOutletId);
    EXPECT_FLOAT_EQ(g.Qdry[1000], 2000);
    // The root receives the airflow of the last main duct but carries no pressure, length or hood
    // loss of its own.
    EXPECT_EQ(g.DuctSP[1000], 0);
    EXPECT_EQ(g.Length[1000], 0);
    EXPECT_EQ(g.Fhood[1000], 0);
}

TEST_F(ComputeDuctTest, AirCleanerFeedingTheDuctLosesItsDuctData) {
    // 5 -> device 630 -> 60
    Link(5, 630, Entry::coll);
    Link(630, 60, Entry::coll);
    g.AirCleanerNo[630] = 1;
    g.Qinput[5] = 1000;
    g.Dia[5] = 12;
    // Computed first, so that the hood's results stand before the device and the duct after it are
    // treated.
    ComputeDuct(5);
    g.Qfinal[630] = g.Qint[630] = g.Qdry[630] = 1000;
    g.Length[630] = 10;
    g.Fel[630] = 0.2f;
    g.Roughness[630] = 0.0004f;
    g.Ff[630] = 2;
    g.SumCF[630] = 1;
    g.Area[630] = 0;
    g.Dia[60] = 14;
    g.Fhood[60] = 0.6f;  // the duct after a device keeps its own entry loss
    // Computing 60 also rewrites the device linked into it: 630 loses its length and loss values
    // and takes the diameter and velocity pressure of 60.
    ComputeDuct(60);
    EXPECT_EQ(g.Length[630], 0);
    EXPECT_EQ(g.Fel[630], 0);
    EXPECT_EQ(g.Roughness[630], 0);
    EXPECT_EQ(g.Ff[630], 0);
    EXPECT_EQ(g.SumCF[630], 0);
    EXPECT_EQ(g.Dia[630], g.Dia[60]);
    EXPECT_EQ(g.VP[630], g.VP[60]);
    EXPECT_FLOAT_EQ(g.Fhood[60], 0.6f);
}

TEST_F(ComputeDuctTest, DefaultsRowOfResultsIsCleanAfterEveryCall) {
    Upstream(1, 1000, 100, 0.02f);
    Upstream(2, 500, 70, 0.01f);
    Upstream(3, 500, 70, 0.01f);
    for (Int id : {1, 2, 3, 50, 639, 641, 1000}) {
        // Row 0 belongs to no duct. It is filled with 7 and -7 before each call, so a 0 found
        // afterwards was written by that call and not left by an earlier one.
        g.Qint[0] = g.Qfinal[0] = g.Qvar303[0] = 7;
        g.MeasSPend[0] = g.MeasSPh[0] = g.DuctSP[0] = -7;
        ComputeDuct(id);
        EXPECT_EQ(g.Qint[0], 0) << id;
        EXPECT_EQ(g.Qfinal[0], 0) << id;
        EXPECT_EQ(g.Qvar303[0], 0) << id;
        EXPECT_EQ(g.MeasSPend[0], 0) << id;
        EXPECT_EQ(g.MeasSPh[0], 0) << id;
        EXPECT_EQ(g.DuctSP[0], 0) << id;
        EXPECT_EQ(g.Qdry[0], 0) << id;
    }
}

}  // namespace
}  // namespace tml
