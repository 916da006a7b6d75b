// In measured mode the installed system moves the air as it was measured at
// its hoods: a hood end with a measured temperature or humidity ratio
// computes with them (density, actual airflow and everything downstream),
// and the design's air state comes back when the mode ends.
#include <gtest/gtest.h>

#include "engine/density.h"
#include "engine/system.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "support/startup_system.h"

namespace tml {
namespace {

constexpr Int kHood = 20, kMain = 140, kScratch = 900;

class MeasuredAirState : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BuildStartUpSystem();
        ComputeSystem();
        designTdb_ = g.Tdb[kHood];
        designH2O_ = g.H2O[kHood];
        designDenF_ = g.DenF[kHood];
    }

    // The density factor the psychrometric routine gives the hood's duct for
    // an air state, on a duct no system uses, at the hood's pressure.
    static Single DensityFactorOf(Single tdb, Single w) {
        g.Tdb[kScratch] = tdb;
        g.H2O[kScratch] = w;
        g.DuctSP[kScratch] = g.DuctSP[kHood];
        Single df = 0;
        ComputeDensityFactor(kScratch, df);
        return df;
    }

    Single designTdb_ = 0, designH2O_ = 0, designDenF_ = 0;
};

TEST_F(MeasuredAirState, MeasuredModeComputesWithTheAirAsMeasuredAndGivesTheDesignBack) {
    ASSERT_EQ(designTdb_, 70);
    g.MeasTdb[kHood] = 200;
    g.MeasHumRat[kHood] = 0.05f;
    g.MeasTdb[kMain] = 300;  // a main's air is the mix of its hoods': no input

    struct Mode {
        const char* name;
        Flag measured, computeNow;
    };
    for (const Mode& m : {Mode{"measured mode", kTrue, kFalse}, Mode{"deriving corrections", kFalse, kTrue}}) {
        g.UseMeasuredValues = m.measured;
        g.ComputeFcorrNow = m.computeNow;
        ComputeSystem();
        EXPECT_EQ(g.Tdb[kHood], 200) << m.name;
        EXPECT_FLOAT_EQ(g.H2O[kHood], 0.05f) << m.name;
        const Single expected = DensityFactorOf(200, 0.05f);
        EXPECT_NEAR(g.DenF[kHood], expected, 1e-5) << m.name;
        EXPECT_LT(g.DenF[kHood], 0.85f * designDenF_) << m.name;  // hot, moist air is far lighter
        EXPECT_NE(g.Tdb[kMain], 300) << m.name;

        g.UseMeasuredValues = kFalse;
        g.ComputeFcorrNow = kFalse;
        ComputeSystem();
        EXPECT_EQ(g.Tdb[kHood], designTdb_) << m.name;
        EXPECT_EQ(g.H2O[kHood], designH2O_) << m.name;
        EXPECT_NEAR(g.DenF[kHood], designDenF_, 1e-6) << m.name;
    }
}

// Only what was measured replaces the design: a measured temperature alone
// keeps the design's humidity ratio; a measurement deleted while the mode
// lasts gives that hood its design back.
TEST_F(MeasuredAirState, EachMeasuredValueReplacesOnlyItsOwnAndADeletedOneGivesTheDesignBack) {
    g.MeasTdb[kHood] = 150;
    g.UseMeasuredValues = kTrue;
    ComputeSystem();
    EXPECT_EQ(g.Tdb[kHood], 150);
    EXPECT_EQ(g.H2O[kHood], designH2O_);
    EXPECT_NEAR(g.DenF[kHood], DensityFactorOf(150, designH2O_), 1e-5);

    g.MeasTdb[kHood] = 0;
    ComputeSystem();
    EXPECT_EQ(g.Tdb[kHood], designTdb_);
    EXPECT_FALSE(g.KeptDuctDesign[kHood].airKept);
}

// Out of measured mode a measurement is only kept beside the design.
TEST_F(MeasuredAirState, OutOfMeasuredModeTheDesignAirStateStands) {
    g.MeasTdb[kHood] = 200;
    g.MeasHumRat[kHood] = 0.05f;
    ComputeSystem();
    EXPECT_EQ(g.Tdb[kHood], designTdb_);
    EXPECT_EQ(g.H2O[kHood], designH2O_);
    EXPECT_EQ(g.DenF[kHood], designDenF_);
}

}  // namespace
}  // namespace tml
