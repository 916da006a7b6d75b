// The purpose of the correction factors: measured values that differ from
// the design by known factors are taken into the model, which then gives
// back those measured airflows and static pressures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/corrections.h"
#include "engine/fanpressure.h"
#include "engine/generator.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "files/projectfile.h"
#include "engine/system.h"
#include "model/removevalues.h"
#include "model/store.h"
#include "model/toggles.h"
#include "model/tree.h"
#include "support/designed_system.h"
#include "support/startup_system.h"
#include "support/store_arrays.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

// One press of the measured-data screens' "compute correction factors now",
// which derives the factors until they settle.
void PressComputeFcorrNow() {
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    EXPECT_TRUE(derived.settled) << derived.derivations;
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

    // One press: a single derivation would form the hoods' run corrections
    // against the hood coefficients from before it; the press repeats it
    // until the factors settle.
    void ExpectMeasuredValuesReproduced() {
        PressComputeFcorrNow();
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
            EXPECT_NEAR(testing::EndSPWithItsRunCorrection(id) / measuredEndSP[id], 1.0, 0.015) << id;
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
    PressComputeFcorrNow();
    std::map<Int, float> fhood;
    for (Int h : kHoods) fhood[h] = g.Fhood[h];
    PressComputeFcorrNow();
    for (Int h : kHoods) EXPECT_NEAR(g.Fhood[h], fhood[h], 0.01) << h;
}

TEST_F(MeasuredRoundTrip, DeviceKeepsItsMeasuredEndPressureOverRepeatedPasses) {
    for (bool asMagnitudes : {false, true}) {
        SCOPED_TRACE(asMagnitudes ? "typed as magnitudes" : "typed with their sign");
        SetUp();
        Measure(asMagnitudes);
        const Single typed = g.MeasSPend[630];
        for (int press = 0; press < 3; ++press) PressComputeFcorrNow();
        ComputeWithMeasuredValues();
        EXPECT_EQ(g.MeasSPend[630], typed);
        EXPECT_NEAR(testing::EndSPWithItsRunCorrection(630) / measuredEndSP[630], 1.0, 0.015);
    }
}

// What the tables show as a duct's end static pressure (SPbr) is not the
// reading: it lies ahead of the duct's correction factors, so it stands
// the duct's own run correction, Fcorr velocity pressures, short of what
// was measured, while the model reproduces the reading with it.
TEST_F(MeasuredRoundTrip, TheShownEndPressureStandsItsRunCorrectionShortOfTheReading) {
    Measure(false);
    PressComputeFcorrNow();
    ComputeWithMeasuredValues();
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 639, 641}) {
        SCOPED_TRACE(id);
        Int s = 0;
        GetFanSideSign(id, s);
        const double runCorrection = s * g.Fcorr[id] * g.VPactual[id];
        EXPECT_NEAR((g.SPbr[id] + runCorrection) / measuredEndSP[id], 1.0, 0.015);
        if (std::fabs(runCorrection) > 0.05 * std::fabs(measuredEndSP[id])) {
            EXPECT_GT(std::fabs(g.SPbr[id] / measuredEndSP[id] - 1), 0.03) << "shown as measured";
        }
    }
}

TEST_F(MeasuredRoundTrip, DuctAfterTheDeviceReproducesItsMeasuredStaticPressure) {
    Measure(false);
    PressComputeFcorrNow();
    ComputeWithMeasuredValues();
    EXPECT_NEAR(testing::EndSPWithItsRunCorrection(639) / measuredEndSP[639], 1.0, 0.015);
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
    PressComputeFcorrNow();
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

// Engineers cannot always reach every port. On the start-up system, readings
// equal to the model's own results with one end static pressure left out
// (a hood's, a main's or the fan inlet's) must still give no correction, and
// the model must give back every value that was typed: a duct without a
// reading counts with the model's pressure, not with none.
class OneEndPressureLeftOut : public ::testing::TestWithParam<Int> {
protected:
    static constexpr Int kHoods[] = {10, 20, 30, 40};
    static constexpr Int kEnds[] = {10, 20, 30, 40, 140, 240, 340, 630, 639};

    void SetUp() override {
        testing::BuildStartUpSystem();
        for (Int h : kHoods) {
            g.Vmeas[h] = g.Vel[h];
            g.MeasSPh[h] = g.SPH[h];
        }
        for (Int id : kEnds) {
            if (id != GetParam()) g.MeasSPend[id] = g.SPbr[id];
        }
    }
};

TEST_P(OneEndPressureLeftOut, MeasurementsEqualToTheModelGiveNoCorrection) {
    PressComputeFcorrNow();
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        EXPECT_NEAR(g.Fcorr[id], 0, 0.02) << "Fcorr of " << id;
        EXPECT_NEAR(g.FcorEntr[id], 0, 0.02) << "FcorEntr of " << id;
    }

    g.ComputeFcorrNow = kFalse;  // modelling with the measured values
    ComputeSystem();
    for (Int h : kHoods) {
        EXPECT_NEAR(g.Vel[h] / g.Vmeas[h], 1, 0.01) << "velocity of " << h;
        EXPECT_NEAR(g.SPH[h] / g.MeasSPh[h], 1, 0.01) << "hood static pressure of " << h;
    }
    for (Int id : kEnds) {
        if (id != GetParam()) {
            EXPECT_NEAR(g.SPbr[id] / g.MeasSPend[id], 1, 0.01) << "end static pressure of " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachHoodMainAndFanInlet, OneEndPressureLeftOut,
                         ::testing::Values(Int{10}, Int{20}, Int{30}, Int{40}, Int{140}, Int{240}, Int{340},
                                           Int{639}));

// The air-cleaning device without a reading of its own: its outlet starts
// from its inlet's pressure, and its known point stays the user's.
INSTANTIATE_TEST_SUITE_P(TheDevice, OneEndPressureLeftOut, ::testing::Values(Int{630}));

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

// The start-up system measured as found: every static pressure 10 % above
// the model's (scenario A), or every hood velocity 10 % below it with the
// model's pressures (scenario B). One press derives factors with which the
// model, once the compute-now mode is over, gives back every measured value;
// a single derivation left it 8 to 27 % off.
struct Scenario {
    const char* what;
    double pressureFactor, velocityFactor;
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.what; }
class MeasuredAsFound : public ::testing::TestWithParam<Scenario> {};

TEST_P(MeasuredAsFound, OnePressReproducesEveryMeasuredValue) {
    testing::BuildStartUpSystem();
    const Scenario sc = GetParam();
    std::map<Int, double> endSP;
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        if (id == kFanId) continue;
        if (FnIsBranchEntry(id) != 0) {
            g.Vmeas[id] = static_cast<Single>(g.Vel[id] * sc.velocityFactor);
            g.MeasSPh[id] = static_cast<Single>(std::fabs(g.SPH[id]) * sc.pressureFactor);
        }
        g.MeasSPend[id] = static_cast<Single>(std::fabs(g.SPbr[id]) * sc.pressureFactor);
        endSP[id] = g.MeasSPend[id];
    }
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    EXPECT_TRUE(derived.settled);
    EXPECT_LE(derived.derivations, 10);
    EXPECT_EQ(g.UseMeasuredValues, kTrue);
    MeasuredModeTick();  // the compute-now mode is over: the factors model the system
    ComputeSystem();

    for (Int id : {10, 20, 30, 40, 140, 240, 340, 639}) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(std::fabs(testing::EndSPWithItsRunCorrection(id)) / endSP[id], 1, 0.002);
    }
    for (Int h : {10, 20, 30, 40}) {
        SCOPED_TRACE(h);
        EXPECT_NEAR(g.Vel[h] / g.Vmeas[h], 1, 0.002);
        EXPECT_NEAR(std::fabs(g.SPH[h]) / g.MeasSPh[h], 1, 0.002);
    }
}

INSTANTIATE_TEST_SUITE_P(QaScenarios, MeasuredAsFound,
                         ::testing::Values(Scenario{"pressures 10 % high", 1.1, 1.0},
                                           Scenario{"hood velocities 10 % low", 1.0, 0.9}),
                         [](const auto& info) { return info.index == 0 ? "PressuresHigh" : "VelocitiesLow"; });

// Deriving correction factors writes over design inputs (the hoods' input
// airflows and basis, entry coefficients and slots, every frozen size, the
// device's known point). However measured mode ends, the design comes back:
// every input as designed and the system computing the design's results;
// what the user changed meanwhile stays. Automatic sizing and dampers stay
// off as the mode left them (the toggles screen shows them); set on again,
// they give the design's results too.
class DesignAfterMeasuredMode : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BuildDesignedSystem();
        // A slot hood (slot length from the slot velocity and height), a
        // hood behind a filter, automatic sizing with one size frozen.
        g.SlotComputedVariable[30] = 1;
        g.Nslot[30] = 2;
        g.Vslot[30] = 2000;
        g.Hslot[30] = 1;
        g.SPfixed[20] = -0.5f;
        g.HasHoodFilter[20] = kTrue;
        g.AirCleanerKnownAirflow[1] = 3600;
        g.AirCleanerKnownDensityFactor[1] = 0.95f;
        g.AutomaticDuctSizing = kTrue;
        g.FixedSize[240] = kTrue;
        ComputeSystem();
        design_ = SnapshotStore();
        results_ = Results();

        const testing::Measurements m = testing::MeasurementsOffTheModel();
        for (Int h : testing::kDesignedHoods) {
            g.Vmeas[h] = static_cast<Single>(m.hoodVelocity.at(h));
            g.MeasSPh[h] = static_cast<Single>(m.hoodSP.at(h));
        }
        for (Int id : testing::kDesignedMeasured) g.MeasSPend[id] = static_cast<Single>(m.endSP.at(id));
    }

    static std::vector<testing::DuctValue> Results() {
        std::vector<testing::DuctValue> results;
        for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
            const Int id = g.IdsInUseList[i];
            const std::string at = "(" + std::to_string(id) + ")";
            for (auto values : {&Store::Qdry, &Store::QactFinal, &Store::DuctSP, &Store::SPH})
                results.push_back({"result" + at, (g.*values)[id]});
            for (auto values : {&Store::Qfinal, &Store::SPJ}) results.push_back({"result" + at, (g.*values)[id]});
        }
        return results;
    }

    // Calibrated as the measured-data screens do it, and modelling with it.
    static void Calibrate() {
        ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
        MeasuredModeTick();
        ComputeSystem();
        ASSERT_EQ(g.UseMeasuredValues, kTrue);
    }

    void ExpectTheDesign(const std::string& how, Int changedLengthOf = 0) {
        SCOPED_TRACE(how);
        const Store& d = *design_;
        for (int i = 1; i <= d.NumberOfIdsInUse; ++i) {
            const Int id = d.IdsInUseList[i];
            SCOPED_TRACE(id);
            EXPECT_EQ(g.Qinput[id], d.Qinput[id]);
            EXPECT_EQ(g.Qinputbasis[id], d.Qinputbasis[id]);
            EXPECT_EQ(g.Fhood[id], d.Fhood[id]);
            EXPECT_EQ(g.FixedSize[id], d.FixedSize[id]);
            EXPECT_EQ(g.SlotComputedVariable[id], d.SlotComputedVariable[id]);
            EXPECT_EQ(g.Vslot[id], d.Vslot[id]);
            EXPECT_EQ(g.Hslot[id], d.Hslot[id]);
            EXPECT_EQ(g.Nslot[id], d.Nslot[id]);
            EXPECT_EQ(g.SPfixed[id], d.SPfixed[id]);
            EXPECT_EQ(g.Dia[id], d.Dia[id]);
            if (id != changedLengthOf) {
                EXPECT_EQ(g.Length[id], d.Length[id]);
            }
            EXPECT_EQ(g.Tdb[id], d.Tdb[id]);
            EXPECT_EQ(g.Vt[id], d.Vt[id]);
            if (d.AirCleanerNo[id] == 0) {  // a device's own is computed
                EXPECT_EQ(g.Fmisc[id], d.Fmisc[id]);
            }
        }
        EXPECT_EQ(g.AirCleanerKnownSP[1], d.AirCleanerKnownSP[1]);
        EXPECT_EQ(g.AirCleanerKnownAirflow[1], d.AirCleanerKnownAirflow[1]);
        EXPECT_EQ(g.AirCleanerKnownDensityFactor[1], d.AirCleanerKnownDensityFactor[1]);
        EXPECT_EQ(g.AirCleanerKnownHumidityRatio[1], d.AirCleanerKnownHumidityRatio[1]);
        // The switches the mode turned off are the design's again.
        EXPECT_EQ(g.AutomaticDuctSizing, d.AutomaticDuctSizing);
        EXPECT_EQ(g.UseDampers, d.UseDampers);
        EXPECT_EQ(g.SetAirflowsAtFanLevel, d.SetAirflowsAtFanLevel);
        EXPECT_EQ(g.SPAffectsDensity, d.SPAffectsDensity);
        if (changedLengthOf != 0) return;
        for (const auto& moved : testing::ValuesThatMoved(results_, Results(), 0)) ADD_FAILURE() << moved;
        // A further pass of the computation may move the last digit.
        ComputeSystem();
        for (const auto& moved : testing::ValuesThatMoved(results_, Results(), 1e-6))
            ADD_FAILURE() << "a further pass: " << moved;
    }

    std::unique_ptr<Store> design_;
    std::vector<testing::DuctValue> results_;
};

TEST_F(DesignAfterMeasuredMode, EveryWayOutOfTheModeGivesTheDesignBack) {
    struct Way {
        const char* how;
        void (*leave)();
    };
    const Way ways[] = {
        {"the check box cleared", [] { SetMeasuredValuesMode(false); }},
        {"all measured values deleted on the measured-values screen",
         [] {
             RemoveMeasuredValues(3);
             KeepMeasuredModeOnlyWithFactors();
         }},
        {"the measured values deleted on the schematic screen",
         [] {
             RemoveValuesOfAllIds(2);
             KeepMeasuredModeOnlyWithFactors();
         }},
        {"the toggles screen",
         [] {
             ToggleFlag(0) = kFalse;
             ApplyToggleExclusions();
         }},
        {"the measured-data screens' tick with too few measured ducts",
         [] {
             for (Int id = 1; id <= kMaxDuctId; ++id) g.MeasSPh[id] = g.MeasSPend[id] = g.Vmeas[id] = 0;
             MeasuredModeTick();
         }},
    };
    for (const Way& way : ways) {
        SetUp();
        Calibrate();
        // The calibration did write over the design.
        EXPECT_NE(g.Qinput[10], design_->Qinput[10]);
        EXPECT_EQ(g.Qinputbasis[10], 3);
        EXPECT_NE(g.Fhood[10], design_->Fhood[10]);
        EXPECT_EQ(g.AutomaticDuctSizing, kFalse);
        way.leave();
        EXPECT_EQ(g.UseMeasuredValues, kFalse) << way.how;
        ComputeSystem();
        ExpectTheDesign(way.how);
    }
}

TEST_F(DesignAfterMeasuredMode, WhatTheUserChangedInTheModeStays) {
    Calibrate();
    g.Length[140] = 45;  // a change to the installed system, predicted
    ComputeSystem();
    SetMeasuredValuesMode(false);
    ComputeSystem();
    EXPECT_EQ(g.Length[140], 45);
    ExpectTheDesign("after a change of length", 140);
}

TEST_F(DesignAfterMeasuredMode, APressAgainKeepsTheDesignFromBeforeTheFirst) {
    Calibrate();
    Calibrate();
    SetMeasuredValuesMode(false);
    ComputeSystem();
    ExpectTheDesign("after two calibrations");
}

TEST_F(DesignAfterMeasuredMode, AnotherSystemForgetsTheDesignKept) {
    Calibrate();
    Int branches = 6;
    CreateStraightLineSystem(branches, kFalse, kTrue);
    g.Qinput[10] = 777;
    SetMeasuredValuesMode(false);
    ComputeSystem();
    EXPECT_EQ(g.Qinput[10], 777);
}

}  // namespace
}  // namespace tml
