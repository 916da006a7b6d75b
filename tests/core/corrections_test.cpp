#include "engine/corrections.h"

#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/lossratios.h"
#include "model/store.h"
#include "support/two_hood_system.h"

namespace tml {
namespace {

// The two-hood system with its air-cleaning device; friction 2 VP per 100 ft.
class CorrectionTest : public testing::TwoHoodSystemTest {
protected:
    void SetUp() override {
        TwoHoodSystemTest::SetUp();
        BuildTwoHoodSystem(true);
        for (Int id : {10, 20, 100, 630, 639, 640, 641, 1000}) g.Ff[id] = 2;
        g.AirflowScaleFactor = 1;
        g.ComputeFcorrNow = kTrue;
    }
};

TEST_F(CorrectionTest, NothingChangesUnlessAskedFor) {
    g.ComputeFcorrNow = kFalse;
    g.MeasSPend[100] = -4;
    g.ObsXrun[100] = 3;
    g.SPslot[100] = -0.2f;
    ComputeFcorrFromMeasuredValues(100);
    EXPECT_EQ(g.FixedSize[100], 0);
    EXPECT_EQ(g.Fcorr[100], 0);
    EXPECT_EQ(g.DuctSP[100], 0);
    EXPECT_FLOAT_EQ(g.SPslot[100], -0.2f);
}

TEST_F(CorrectionTest, RunCorrectionOfAMeasuredDuct) {
    g.MeasSPend[100] = -4;
    g.ObsXrun[100] = 3.0f;
    g.Xrun[100] = 2.5f;
    g.SPslot[100] = -0.2f;
    ComputeFcorrFromMeasuredValues(100);
    EXPECT_EQ(g.FixedSize[100], kTrue);
    EXPECT_EQ(g.SPslot[100], 0);
    EXPECT_FLOAT_EQ(g.Fcorr[100], 0.5f);
    EXPECT_FLOAT_EQ(g.DuctSP[100], -4.0f);
    EXPECT_EQ(g.FcorEntr[100], 0);  // 630 has no side branch
}

TEST_F(CorrectionTest, MeasuredEndPressureTakesTheSignOfItsSideOfTheFan) {
    // A suction typed without its minus sign is the same suction.
    g.MeasSPend[100] = 4;
    g.ObsXrun[100] = 3.0f;
    ComputeFcorrFromMeasuredValues(100);
    EXPECT_FLOAT_EQ(g.DuctSP[100], -4.0f);
    g.MeasSPend[641] = -0.8f;
    ComputeFcorrFromMeasuredValues(641);
    EXPECT_FLOAT_EQ(g.DuctSP[641], 0.8f);
}

TEST_F(CorrectionTest, DuctWithoutObservedRunHasNoCorrection) {
    g.Fcorr[100] = 0.7f;
    g.ObsXrun[100] = 0;
    ComputeFcorrFromMeasuredValues(100);
    EXPECT_EQ(g.Fcorr[100], 0);
    g.Fcorr[100] = 0.7f;
    g.ObsXrun[100] = kCannotBeFormed;
    ComputeFcorrFromMeasuredValues(100);
    EXPECT_EQ(g.Fcorr[100], 0);
}

TEST_F(CorrectionTest, DuctWithoutAreaHasNoCorrections) {
    g.Shape[100] = 4;  // no shape the area can be worked out for
    g.Dia[100] = 0;
    g.Area[100] = 0;
    g.Fcorr[100] = 0.7f;
    g.FcorEntr[100] = 0.2f;
    g.ObsXrun[100] = 3;
    ComputeFcorrFromMeasuredValues(100);
    EXPECT_EQ(g.Fcorr[100], 0);
    EXPECT_EQ(g.FcorEntr[100], 0);
}

TEST_F(CorrectionTest, HoodCoefficientFromTheMeasuredHoodPressure) {
    // VP 1; the hood shows 1.5 VP of loss; 3 diameters of friction at 2 VP
    // per 100 ft (0.06) and a 0.3 in. w.g. filter lie between hood and
    // measuring point. The stored coefficient counts the velocity pressure.
    g.Vmeas[10] = static_cast<float>(kVelocityOfUnitVP);
    g.ObsXh[10] = 1.5f;
    g.SPfixed[10] = -0.3f;
    ComputeFcorrFromMeasuredValues(10);
    EXPECT_NEAR(g.VP[10], 1.0, 1e-5);
    EXPECT_NEAR(g.Fhood[10], 1 + 1.5 - 0.06 - 0.3, 1e-5);
    EXPECT_EQ(g.Qinputbasis[10], 3);
    EXPECT_NEAR(g.Qinput[10], static_cast<float>(kVelocityOfUnitVP) * 0.7853982, 0.01);
    EXPECT_NEAR(g.Qdry[10], g.Qinput[10], 0.01);
    EXPECT_EQ(g.Fcorr[10], 0);  // no measured end pressure

    // A ratio that could not be formed leaves the coefficient alone.
    g.Fhood[10] = 1.25f;
    g.ObsXh[10] = kCannotBeFormed;
    g.MeasSPend[10] = -3;
    g.ObsXrun[10] = kCannotBeFormed;
    ComputeFcorrFromMeasuredValues(10);
    EXPECT_FLOAT_EQ(g.Fhood[10], 1.25f);
    EXPECT_EQ(g.Fcorr[10], 0);
}

TEST_F(CorrectionTest, HoodVelocityCarriedFromAMeasuredStraightDuctDownstream) {
    // 10 is a 12 in. hood; 100 its straight continuation of twice the area,
    // measured at 2000 fpm.
    g.UPb1[100] = 0;
    g.Dia[100] = 16.970563f;
    g.Vmeas[100] = 2000;
    g.Area[100] = 2 * 0.7853982f;
    ComputeFcorrFromMeasuredValues(10);
    EXPECT_NEAR(g.QactFinal[10], 4000 * 0.7853982, 0.5);

    // Not through a junction with a side branch.
    g.UPb1[100] = 20;
    g.Qscaled[10] = 0;
    g.Qdry[10] = g.Qint[10] = g.Qfinal[10] = 500;
    ComputeFcorrFromMeasuredValues(10);
    EXPECT_NEAR(g.QactFinal[10], 500, 0.5);
}

TEST_F(CorrectionTest, AirCleanerKnownPressureDropFromItsMeasurement) {
    // The device measured at -4.0 in. w.g. with a fixed part of 1.0, after
    // its inlet 100 measured at -1.5: the device adds 2.5 of suction, 1.5 of
    // it its known drop at the airflow, density and humidity it carries.
    // Without a reading of the inlet, the device's whole suction: 3.0.
    ASSERT_EQ(g.UPcoll[630], 100);
    struct Case {
        Single inletReading, knownSP;
    };
    for (const Case c : {Case{-1.5f, 1.5f}, Case{1.5f, 1.5f}, Case{0, 3.0f}}) {
        SCOPED_TRACE(c.inletReading);
        g.MeasSPend[630] = -4.0f;
        g.MeasSPend[100] = c.inletReading;
        g.DuctSP[100] = -2.0f;
        g.AirCleanerSPfixed[1] = 1.0f;
        g.Qfinal[630] = 2500;
        g.Qdry[100] = g.Qint[100] = 2500;
        g.H2O[630] = g.H2O[100] = 0.01f;
        ComputeFcorrFromMeasuredValues(630);
        // The inlet's reading reaches the device mixed by actual airflow,
        // that is scaled by the ratio of the two densities (1.6 % here).
        EXPECT_NEAR(g.AirCleanerKnownSP[1], c.knownSP, 0.025);
        EXPECT_FLOAT_EQ(g.AirCleanerKnownAirflow[1], 2500);
        EXPECT_FLOAT_EQ(g.AirCleanerKnownDensityFactor[1], g.DenF[630]);
        EXPECT_FLOAT_EQ(g.AirCleanerKnownHumidityRatio[1], 0.01f);
        // The device ends at the measured pressure, not twice it.
        EXPECT_FLOAT_EQ(g.DuctSP[630], -4.0f);
    }
}

TEST_F(CorrectionTest, JunctionEntryCorrectionsRaiseEveryDuctToTheLargestSuction) {
    // The straight duct 10 shows 2.0 at the junction; the branch 20, without
    // an end reading, 1.5 as modelled (past its entry loss). Each duct's
    // suction at the junction is its measured end pressure carried over the
    // friction of its last diameters and its entry loss, in actual velocity
    // pressures: 10 read at 1.8 with 0.1 of friction and entry beyond the
    // reading shows 2.0 there too.
    g.MeasSPend[10] = -1.8f;
    g.VPactual[10] = 2.0f;
    g.Dia[10] = 12;
    g.Ff[10] = 0;
    g.FentryJunction[10] = 0.1f;
    g.VP[10] = 1.0f;
    g.DuctSP[20] = -1.5f;
    g.Vmeas[20] = static_cast<float>(kVelocityOfUnitVP);
    ComputeFcorrFromMeasuredValues(20);
    EXPECT_NEAR(g.VP[20], 1.0, 0.005);  // of the measured velocity, at the duct's density
    EXPECT_NEAR(g.FcorEntr[20], 0.5 / g.VP[20], 1e-5);
    EXPECT_NEAR(g.FcorEntr[10], 0, 1e-6);
    EXPECT_EQ(g.FcorEntr[0], 0);
}

TEST_F(CorrectionTest, AllDuctsInComputeOrder) {
    const Int order[] = {10, 20, 100, 630, 639};
    for (int i = 0; i < 5; ++i) g.ComputeOrderList[i + 1] = order[i];
    ComputeFcorrForAllDucts();
    for (Int id : {10, 20, 100, 630, 639, 640, 641, 1000}) EXPECT_EQ(g.FixedSize[id], kTrue) << id;
}

TEST_F(CorrectionTest, MeasuredBasisNote) {
    // Ten hood ends (10, 20 and 1..8); a third of them is 3.33 corrected,
    // measured ducts.
    for (Int id = 1; id <= 8; ++id) {
        AddDuct(id);
        g.DownId[id] = 100;
    }
    for (Int id = 1; id <= 3; ++id) {
        g.Fcorr[id] = 0.2f;
        g.MeasSPend[id] = -2;
    }
    g.Fcorr[4] = 0.2f;  // corrected but without any measurement
    EXPECT_EQ(FnMeasuredBasisNote(), "");
    g.Vmeas[4] = 3000;
    EXPECT_EQ(FnMeasuredBasisNote(), "Based on measured values");
}

}  // namespace
}  // namespace tml
