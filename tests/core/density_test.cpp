/*
 * These tests pin down how altitude, temperature, moisture and static pressure become a barometric
 * ratio, a density factor, a volume per standard volume and a pressure ratio. Inputs and most
 * results pass through the shared model g: a test writes a duct's fields, calls the engine, then
 * reads g or the returned value. Results build on each other, the density factor using the
 * barometric ratio and the volume dividing by the density factor. Values that cannot be used
 * mostly become 1, while an altitude that overflows raises an error, which the trap turns into a
 * message and a second attempt.
 */
#include "engine/density.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/errors.h"
#include "model/errortrap.h"
#include "support/fake_ui.h"
#include "support/standard_air.h"

namespace tml {
namespace {

using testing::StandardAirTest;

// Duct 10 starts as standard air (factor 1), so a test sets only what departs from it.
class DensityTest : public StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        AddDuct(10);
    }
};

TEST_F(DensityTest, BarometricPressureFollowsAltitude) {
    struct Case { Single altitude; double ratio, inHg; };
    // Pressure is the ratio times 29.921: at 5000 ft, 0.835289 · 29.921 = 24.9927.
    const Case cases[] = {
        {0, 1.0, 29.921},
        {5000, 0.835289, 24.99269},
        {-1000, 1.035897, 30.99508},
    };
    for (const auto& c : cases) {
        g.Altitude = c.altitude;
        ComputeBarometricPressure();
        EXPECT_NEAR(g.BarometricRatio, c.ratio, 2e-6) << c.altitude;
        EXPECT_NEAR(g.BarometricPressure, c.inHg, 5e-5) << c.altitude;
    }
}

TEST_F(DensityTest, AltitudeBeyondThePressureLawLeavesNoAir) {
    for (Single altitude : {148600.0f, 1e7f, 3e38f}) {
        g.Altitude = altitude;
        ComputeBarometricPressure();
        // Exact equality also rules out a NaN, which equals nothing.
        EXPECT_EQ(g.BarometricRatio, 0) << altitude;
        EXPECT_EQ(g.BarometricPressure, 0) << altitude;
    }
}

TEST_F(DensityTest, StandardAirHasDensityFactorOne) {
    Single df = 0;
    ComputeDensityFactor(10, df);
    EXPECT_EQ(df, 1.0f);
    EXPECT_EQ(g.DenF[10], 1.0f);
    EXPECT_EQ(g.BarometricRatio, 1.0f);
    EXPECT_NEAR(g.BarometricPressure, 29.921f, 1e-5);
    EXPECT_NEAR(FnActualPerStandardVolume(10), 1.0f, 1e-6);
}

TEST_F(DensityTest, DensityFactorCorrections) {
    struct Case { Single altitude, tdb, w, ductSP; double df; };
    // The factor is a product of corrections, and each row moves one of them: (408 + SP) / 408,
    // 530 / (F + 460), (1 + W) / (1 + 1.607 W) and the barometric ratio. For W = 0.02 the last
    // denominator is 1 + 0.03214.
    const Case cases[] = {
        {0, 70, 0, -10, 398.0 / 408},                  // suction thins the air
        {0, 70, 0, 5, 413.0 / 408},
        {0, 140, 0, 0, 530.0 / 600},                   // warm air
        {0, 70, 0.02f, 0, 1.02 / 1.03214},             // moist air
        {5000, 70, 0, 0, 0.835289},                    // at altitude
        {0, 2000, 0, 0, 1.0},                          // 0.216 is out of range
        {30000, 70, 0, 0, 1.0},                        // ratio below 0.4 counts as sea level
    };
    for (const auto& c : cases) {
        // All four inputs are written for each row, because g carries the previous row's values
        // over.
        g.Altitude = c.altitude;
        g.Tdb[10] = c.tdb;
        g.H2O[10] = c.w;
        g.DuctSP[10] = c.ductSP;
        Single df = 0;
        ComputeDensityFactor(10, df);
        EXPECT_NEAR(df, c.df, 2e-6) << c.altitude << " ft " << c.tdb << " F W " << c.w << " SP " << c.ductSP;
        EXPECT_EQ(g.DenF[10], df);
    }
}

TEST_F(DensityTest, BarometricRatioBelowPointFourIsStoredAsOne) {
    g.Altitude = 30000;
    Single df = 0;
    ComputeDensityFactor(10, df);
    EXPECT_EQ(g.BarometricRatio, 1.0f);
}

TEST_F(DensityTest, DensityFactorThatCannotBeFormedIsOne) {
    // Each pair makes a denominator vanish: -460 + 460 = 0, and 1 + 1.607 · (-1 / 1.607) is zero
    // or nearly so.
    const std::pair<Single, Single> cases[] = {{-460, 0}, {70, Single(-1 / 1.607)}};
    for (const auto& [tdb, w] : cases) {
        g.Tdb[10] = tdb;
        g.H2O[10] = w;
        Single df = 0;
        ComputeDensityFactor(10, df);
        EXPECT_EQ(df, 1.0f) << tdb << " " << w;
    }
    // Back to dry air at 70 F, or the last pair alone would give 1 and the altitude would go
    // untested.
    g.Tdb[10] = 70;
    g.H2O[10] = 0;
    g.Altitude = 1e7f;
    Single df = 0;
    ComputeDensityFactor(10, df);
    EXPECT_EQ(df, 1.0f);
}

TEST_F(DensityTest, ActualPerStandardVolumeIsHeldInRange) {
    struct Case { Single w, ductSP; double ratio; };
    // The volume is (1 + W · 28.94 / 18) divided by the density factor. At W = 2 that is 4.216 /
    // 0.712 = 5.92, cut to 3. At W = -0.55 the moisture term is about 0.116, lifted to 0.3; at
    // -0.62 it is about 0.003, too small to lift, so the result is 1.
    const Case cases[] = {
        {0, -10, 408.0 / 398},
        {0.01f, 0, (1 + 0.01 * 28.94 / 18) * 1.01607 / 1.01},
        {2.0f, 0, 3.0},      // far too moist: capped
        {-0.55f, 0, 0.3},    // raised to the floor
        {-0.62f, 0, 1.0},    // below 0.01 counts as unusable
    };
    for (const auto& c : cases) {
        g.H2O[10] = c.w;
        g.DuctSP[10] = c.ductSP;
        EXPECT_NEAR(FnActualPerStandardVolume(10), c.ratio, 2e-6) << c.w << " " << c.ductSP;
    }
}

// An altitude whose barometric pressure is beyond a Single: the density
// cannot be worked out, and a table shows the duct's airflow at the factor
// the duct holds.
TEST_F(DensityTest, AirflowAtTheHeldDensityWhereItCannotBeWorkedOut) {
    g.H2O[10] = 0.01f;
    const double moist = 1 + 0.01 * 28.94 / 18;
    struct Case { Single held; double ratio; };
    // Held factors of 0.4 and 2.0 are still used, so both ends belong to the accepted range; a
    // value outside it, or a NaN, is replaced by 1, leaving the moisture term alone.
    const Case cases[] = {
        {1.05f, moist / 1.05},
        {0.4f, moist / 0.4},
        {2.0f, moist / 2.0},
        {0, moist},       // none computed yet: standard air
        {0.2f, moist},    // no computation gives it
        {2.5f, moist},
        {std::nanf(""), moist},
    };
    g.Altitude = -1e30f;
    EXPECT_THROW(FnActualPerStandardVolume(10), RuntimeError);
    for (const auto& c : cases) {
        g.DenF[10] = c.held;
        EXPECT_NEAR(ActualPerStandardVolumeBy(10, AirflowDensity::AsHeld), c.ratio, 2e-6) << c.held;
        // NaN differs even from itself, so the equality check would fail on an unchanged value.
        if (!std::isnan(c.held)) {
            EXPECT_EQ(g.DenF[10], c.held) << "refreshes nothing";
        }
    }
    // Asking for the computed density does not fall back on the held one; the error reaches the
    // caller.
    EXPECT_THROW(ActualPerStandardVolumeBy(10, AirflowDensity::Computed), RuntimeError);

    // At a sound altitude the density worked out now, whatever is held.
    g.Altitude = 0;
    // A held 1.5 would give 0.677 instead of the expected 1.022, so the two sources cannot be
    // confused.
    g.DenF[10] = 1.5f;
    EXPECT_NEAR(ActualPerStandardVolumeBy(10, AirflowDensity::Computed), moist * 1.01607 / 1.01, 2e-6);
}

TEST_F(DensityTest, FormAtDensityUnderTrapTellsTheErrorAndFormsAtTheHeldDensity) {
    testing::FakeUi ui;
    ForgetErrorsTold();
    // The trap chooses the density it passes in: computed first, then as held after an error. With
    // dry air and 1.25 held, these give 1000 and 1000 / 1.25 = 800.
    const auto form = [](AirflowDensity density) { return 1000 * ActualPerStandardVolumeBy(10, density); };
    g.DenF[10] = 1.25f;

    // Worked out now (standard air) for the table alone: the density held
    // is the recompute's to store.
    EXPECT_NEAR(FormAtDensityUnderTrap("a table", form), 1000.0, 1e-3);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(g.DenF[10], 1.25f);

    g.DenF[10] = 1.25f;
    g.Altitude = -1e30f;
    EXPECT_NEAR(FormAtDensityUnderTrap("a table", form), 800.0, 1e-3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("ERROR!", 0), 0u) << ui.messages[0].prompt;
    // The label given to the trap becomes the error's location.
    EXPECT_EQ(g.ErrorLocation, "a table");
}

class PressureRatioTest : public DensityTest {
protected:
    // Duct 30 on the suction side, fed by the air-cleaning device 20 only,
    // so its start static pressure is the device's.
    void SetUp() override {
        DensityTest::SetUp();
        AddDuct(20);
        AddDuct(30);
        LinkCollinear(20, 30);
        g.AirCleanerNo[20] = 1;
        g.Qdry[20] = g.Qint[20] = 1000;
        // Three different pressures show which one is used: -1.5 at the device, -2 for the duct
        // itself, -3 at its end. The device's is scaled by |end / own| before averaging.
        g.DuctSP[20] = -1.5f;
        g.DuctSP[30] = -2;
        g.SPJ[30] = -3;
        g.Vint[30] = 4000;
        g.SPAffectsDensity = kTrue;
        g.SPendForDensity = kFalse;
    }
};

TEST_F(PressureRatioTest, SuctionDuctUsesMeanOfRescaledStartAndEndPressure) {
    ComputeStaticPressureRatio(30);
    // a = -1.5 · |-3 / -2| = -2.25, b = -3, sp = -2.625
    EXPECT_NEAR(g.PressureRatio[30], (407.52 - 2.625) / 407.52, 1e-6);
    EXPECT_NEAR(g.PressureRatio[30], 0.9936f, 5e-5);
    // The velocity pressure, 0.9977, is not multiplied by the pressure ratio just found.
    EXPECT_NEAR(g.VP[30], (4000 / 4004.68) * (4000 / 4004.68), 1e-6);
}

TEST_F(PressureRatioTest, EndPressureAloneWhenToggled) {
    g.SPendForDensity = kTrue;
    // In this mode the building's pressure is added to the end pressure, -3 - 0.1 = -3.1, and the
    // start pressure plays no part.
    g.NegativePressureInBuilding = -0.1f;
    ComputeStaticPressureRatio(30);
    EXPECT_NEAR(g.PressureRatio[30], (407.52 - 3 - 0.1) / 407.52, 1e-6);
}

TEST_F(PressureRatioTest, StaysOneWithoutStaticPressureEffect) {
    g.SPAffectsDensity = kFalse;
    // A stale ratio is planted to prove that the call writes 1 instead of merely leaving it.
    g.PressureRatio[30] = 0.5f;
    ComputeStaticPressureRatio(30);
    EXPECT_EQ(g.PressureRatio[30], 1.0f);
}

TEST_F(PressureRatioTest, DuctWithoutStaticPressureChangesOnlyTheDefaultsRow) {
    // The duct's own pressure is the divisor in the start-pressure scaling, so zero has to be
    // handled before it.
    g.DuctSP[30] = 0;
    g.SPJ[0] = 4;
    g.DuctSP[0] = 5;
    g.PressureRatio[30] = 0.5f;
    g.IdIdentity[30] = 0;
    ComputeStaticPressureRatio(30);
    EXPECT_EQ(g.PressureRatio[30], 1.0f);
    EXPECT_EQ(g.IdIdentity[30], 30);
    EXPECT_EQ(g.SPJ[0], 0);
    EXPECT_EQ(g.DuctSP[0], 0);
    EXPECT_EQ(g.SPJ[30], -3);   // untouched
    EXPECT_EQ(g.Qint[20], 1000);
}

TEST_F(PressureRatioTest, EndPressureBelowItsOwnStaticPressureIsRaisedToIt) {
    g.SPJ[30] = -1;
    ComputeStaticPressureRatio(30);
    // "Raised" means in size: -1 becomes -2, is stored back, and is used for the scaling, |-2 /
    // -2| = 1.
    EXPECT_EQ(g.SPJ[30], -2);
    EXPECT_NEAR(g.PressureRatio[30], (407.52 - 1.75) / 407.52, 1e-6);  // a = -1.5, b = -2
}

TEST_F(PressureRatioTest, RatioOutsideItsRangeIsOne) {
    g.DuctSP[30] = -200;
    g.SPJ[30] = -400;  // a = -3, b = -400: ratio 0.506
    ComputeStaticPressureRatio(30);
    // A ratio out of range is replaced by 1, not held at the nearest limit.
    EXPECT_EQ(g.PressureRatio[30], 1.0f);
}

TEST_F(DensityTest, DischargeSideUsesDownstreamAndOwnStaticPressure) {
    // 639 -> 640 -> 641 -> 50: duct 50 lies after the fan.
    for (Int id : {639, 640, 641, 50}) AddDuct(id);
    LinkCollinear(639, 640);
    LinkCollinear(640, 641);
    LinkCollinear(641, 50);
    g.Qdry[640] = g.Qint[640] = 1000;
    g.SPAffectsDensity = kTrue;
    // Own 2.0 and downstream 1.0 average 1.5, which lifts the ratio above 1.
    g.DuctSP[641] = 2.0f;
    g.SPJ[641] = 2.0f;
    g.DuctSP[50] = 1.0f;
    ComputeStaticPressureRatio(641);
    EXPECT_NEAR(g.PressureRatio[641], (407.52 + 1.5) / 407.52, 1e-6);

    // Duct 50 still has a static pressure of 1 here; the missing final pressure alone decides.
    g.SPJ[50] = 0;  // a discharge duct without final pressure keeps 1
    ComputeStaticPressureRatio(50);
    EXPECT_EQ(g.PressureRatio[50], 1.0f);
}

}  // namespace
}  // namespace tml
