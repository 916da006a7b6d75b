// The purpose of the correction factors: measured values that differ from
// the design by known factors are taken into the model, which then gives
// back those measured airflows and static pressures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/corrections.h"
#include "engine/fanpressure.h"
#include "engine/generator.h"
#include "files/projectfile.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/designed_system.h"
#include "support/startup_system.h"
#include "support/store_arrays.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

// The measured-values screen's "compute correction factors now": the system
// driven by the measurements, the factors derived, the system computed again.
void ComputeCorrectionFactorsNow() {
    g.ComputeFcorrNow = kTrue;
    g.UseMeasuredValues = kTrue;
    g.AutomaticDuctSizing = kFalse;
    g.UseDampers = kFalse;
    ComputeSystem();
    ComputeFcorrForAllDucts();
    ComputeSystem();
}

// The designed start-up system with its device, computed; then measured
// values off the model by known factors.
class MeasuredRoundTrip : public ::testing::Test {
protected:
    static constexpr const Int (&kHoods)[4] = testing::kDesignedHoods;
    static constexpr const Int (&kMeasured)[10] = testing::kDesignedMeasured;

    void SetUp() override { testing::BuildDesignedSystem(); }

    // Measurements are typed with their sign or as magnitudes.
    void Measure(bool asMagnitudes) {
        const testing::Measurements m = testing::MeasurementsOffTheModel();
        measuredHoodSP = m.hoodSP;
        measuredEndSP = m.endSP;
        auto typed = [&](double v) { return static_cast<Single>(asMagnitudes ? std::fabs(v) : v); };
        for (Int h : kHoods) {
            g.Vmeas[h] = static_cast<Single>(m.hoodVelocity.at(h));
            g.MeasSPh[h] = typed(m.hoodSP.at(h));
        }
        for (Int id : kMeasured) g.MeasSPend[id] = typed(m.endSP.at(id));
    }

    // Modelling with the factors (the compute-now mode over).
    static void ComputeWithMeasuredValues() {
        g.ComputeFcorrNow = kFalse;
        ComputeSystem();
    }

    static double HoodAirflowMeasured(Int h) { return g.Vmeas[h] * g.Area[h]; }

    std::map<Int, double> measuredHoodSP, measuredEndSP;

    // The first pass derives the hood coefficients; the run corrections of
    // the hoods are formed against the coefficients the model had, so a
    // second pass settles them.
    void ExpectMeasuredValuesReproduced() {
        ComputeCorrectionFactorsNow();
        ComputeCorrectionFactorsNow();
        ComputeWithMeasuredValues();

        double hoodSum = 0;
        for (Int h : kHoods) {
            SCOPED_TRACE(h);
            EXPECT_NEAR(g.QactFinal[h] / HoodAirflowMeasured(h), 1.0, 0.01);
            EXPECT_NEAR(g.SPH[h] / measuredHoodSP[h], 1.0, 0.015);
            hoodSum += g.Qfinal[h];
        }
        // The junctions pass the hoods' airflows on: mains, device and fan.
        for (Int id : {340, 630, 639, 640}) EXPECT_NEAR(g.Qfinal[id] / hoodSum, 1.0, 0.01) << id;

        for (Int id : {10, 20, 30, 40, 140, 240, 340, 641}) {
            EXPECT_NEAR(testing::ModelEndSP(id) / measuredEndSP[id], 1.0, 0.015) << id;
        }
    }
};

TEST_F(MeasuredRoundTrip, ModelReproducesTheMeasuredAirflowsAndStaticPressures) {
    Measure(false);
    ExpectMeasuredValuesReproduced();
}

TEST_F(MeasuredRoundTrip, PressuresTypedWithoutTheirSignMeanTheSame) {
    Measure(true);
    ExpectMeasuredValuesReproduced();
}

TEST_F(MeasuredRoundTrip, FurtherPassesKeepTheHoodCoefficients) {
    // Pressing the button again over the same measurements changes nothing
    // that matters.
    Measure(false);
    ComputeCorrectionFactorsNow();
    ComputeCorrectionFactorsNow();
    std::map<Int, float> fhood;
    for (Int h : kHoods) fhood[h] = g.Fhood[h];
    ComputeCorrectionFactorsNow();
    for (Int h : kHoods) EXPECT_NEAR(g.Fhood[h], fhood[h], 0.01) << h;
}

TEST_F(MeasuredRoundTrip, DeviceKeepsItsMeasuredEndPressureOverRepeatedPasses) {
    for (bool asMagnitudes : {false, true}) {
        SCOPED_TRACE(asMagnitudes ? "typed as magnitudes" : "typed with their sign");
        SetUp();
        Measure(asMagnitudes);
        const Single typed = g.MeasSPend[630];
        for (int press = 0; press < 3; ++press) ComputeCorrectionFactorsNow();
        ComputeWithMeasuredValues();
        EXPECT_EQ(g.MeasSPend[630], typed);
        EXPECT_NEAR(testing::ModelEndSP(630) / measuredEndSP[630], 1.0, 0.015);
    }
}

TEST_F(MeasuredRoundTrip, DuctAfterTheDeviceReproducesItsMeasuredStaticPressure) {
    Measure(false);
    ComputeCorrectionFactorsNow();
    ComputeCorrectionFactorsNow();
    ComputeWithMeasuredValues();
    EXPECT_NEAR(testing::ModelEndSP(639) / measuredEndSP[639], 1.0, 0.015);
}

// Measurements equal to the model's own results (the actual velocity of
// every hood, its static pressure at the measuring point, every end static
// pressure) must give no correction, and the model with the derived values
// the same airflows, static pressures and device drop: calibration is an
// identity. On the start-up system (its device with a known drop of 2.0 at
// its own known airflow and 0.5 fixed) and on a ten-branch one.
class CalibrationIdentity : public ::testing::TestWithParam<Int> {
protected:
    void SetUp() override {
        testing::BuildStartUpSystem();
        Int branches = GetParam();
        CreateStraightLineSystem(branches, kFalse, kTrue);
        const float design[] = {800, 1000, 1200, 600};
        int k = 0;
        for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
            const Int id = g.IdsInUseList[i];
            if (FnIsBranchEntry(id) != 0) {
                g.Qinput[id] = design[k++ % 4];
                g.Length[id] = 20;
                g.NEL90[id] = 2;
            } else if (id != kFanId && g.AirCleanerNo[id] == 0) {
                g.Length[id] = 30;
            }
        }
        g.AirCleanerExponent[1] = 2;
        g.AirCleanerKnownSP[1] = 2;
        g.AirCleanerKnownAirflow[1] = 3600;
        g.AirCleanerSPfixed[1] = 0.5f;
        ComputeSystem();
        ComputeFanPressuresAndPower();
        for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
            const Int id = g.IdsInUseList[i];
            design_[id] = {g.QactFinal[id], g.SPJ[id]};
        }
        designDrop_ = g.SPrun[630];
        designFanPressure_ = g.FanTotalPressure;
    }

    static void MeasureTheModel() {
        for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
            const Int id = g.IdsInUseList[i];
            if (id == kFanId) continue;
            if (FnIsBranchEntry(id) != 0) {
                g.Vmeas[id] = g.Vel[id];
                g.MeasSPh[id] = g.SPH[id];
            }
            g.MeasSPend[id] = g.SPbr[id];
        }
    }

    void ExpectTheDesign(double tolerance) {
        for (const auto& [id, d] : design_) {
            if (id == kFanId) continue;
            EXPECT_NEAR(g.QactFinal[id] / d.airflow, 1, tolerance) << "airflow of " << id;
            EXPECT_NEAR(g.SPJ[id] / d.sp, 1, tolerance) << "static pressure of " << id;
        }
        EXPECT_NEAR(g.SPrun[630] / designDrop_, 1, tolerance) << "drop across the device";
        ComputeFanPressuresAndPower();
        EXPECT_NEAR(g.FanTotalPressure / designFanPressure_, 1, 0.005);
    }

    struct Design {
        double airflow, sp;
    };
    std::map<Int, Design> design_;
    double designDrop_ = 0, designFanPressure_ = 0;
};

TEST_P(CalibrationIdentity, MeasurementsEqualToTheModelGiveTheModelBack) {
    MeasureTheModel();
    for (int press = 0; press < 2; ++press) ComputeCorrectionFactorsNow();
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        EXPECT_NEAR(g.Fcorr[id], 0, 0.02) << id;
        EXPECT_NEAR(g.FcorEntr[id], 0, 0.01) << id;
    }
    // The device's known point moves to the airflow it carries; its drop
    // there is the design's.
    EXPECT_NEAR(g.AirCleanerKnownSP[1] + g.AirCleanerSPfixed[1], -designDrop_, 0.005 * -designDrop_);

    g.ComputeFcorrNow = kFalse;  // modelling with the measured values
    ComputeSystem();
    ExpectTheDesign(0.005);

    // Out of the mode the hoods keep their measured airflows, converted to
    // standard air at the pressure they now run at: within 1 % of the design,
    // which took the density of each hood at its pressure before balancing.
    g.UseMeasuredValues = kFalse;
    ComputeSystem();
    ExpectTheDesign(0.01);
}

INSTANTIATE_TEST_SUITE_P(StartUpAndTenBranches, CalibrationIdentity, ::testing::Values(Int{4}, Int{10}));

// Switching the measured-values mode on and off with nothing measured
// changes no input: the device keeps its known point, the duct after it its
// entry loss, and a project saved afterwards holds the user's inputs.
TEST(MeasuredMode, OnAndOffWithoutMeasurementsChangesNoInput) {
    testing::FakeUi ui;
    testing::BuildStartUpSystem();
    g.AirCleanerKnownAirflow[1] = 3600;
    g.AirCleanerKnownSP[1] = 2;
    g.AirCleanerKnownDensityFactor[1] = 0.95f;
    ComputeSystem();
    const auto before = SnapshotStore();
    const auto values = testing::ValuesOfDuctsInUse();
    testing::TempFolder folder;
    ASSERT_TRUE(OpenOrSaveFile(kTrue, folder.Path("before.seg"), ".SEG"));

    g.UseMeasuredValues = kTrue;
    ComputeSystem();
    EXPECT_EQ(g.Fhood[639], before->Fhood[639]);
    g.UseMeasuredValues = kFalse;
    ComputeSystem();

    EXPECT_EQ(g.AirCleanerKnownAirflow[1], 3600);
    EXPECT_EQ(g.AirCleanerKnownSP[1], 2);
    EXPECT_EQ(g.AirCleanerKnownDensityFactor[1], 0.95f);
    EXPECT_EQ(g.Fhood[639], before->Fhood[639]);
    for (const auto& moved : testing::ValuesThatMoved(values, testing::ValuesOfDuctsInUse(), 1e-5, 0.01))
        ADD_FAILURE() << moved;
    // Saved afterwards, the project holds what it held before (the time of
    // the save apart).
    ASSERT_TRUE(OpenOrSaveFile(kTrue, folder.Path("after.seg"), ".SEG"));
    auto a = testing::TempFolder::Lines(folder.Path("before.seg")), b = testing::TempFolder::Lines(folder.Path("after.seg"));
    ASSERT_EQ(a.size(), b.size());
    a[3] = b[3] = "";
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace tml
