/*
 * Checks how duct readings in the global store g are counted, cleared, accepted and turned into
 * velocities, and how measured mode starts and ends. A test marks ducts as in use, writes readings
 * straight into g, calls a function and reads its result or the flags it left in g. Because that
 * state is shared, the fixture resets the store before each test, and tests that need a second
 * clean start reset it again themselves. Several thresholds are strict, so the data is chosen to
 * land just on or beside them.
 */
#include "engine/measured.h"

#include <gtest/gtest.h>

#include "model/store.h"

namespace tml {
namespace {

class MeasuredTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    // Only adds ducts: ids marked by an earlier call stay in use, which lets a test build up its
    // set in steps.
    static void Use(std::initializer_list<Int> ids) {
        for (Int id : ids) g.IdInUse[id] = kTrue;
    }
};

TEST_F(MeasuredTest, EnoughMeasuredDuctsIsMoreThanAFifth) {
    EXPECT_FALSE(FnEnoughMeasuredDucts());  // no duct in use
    Use({1, 2, 3, 4, 5});
    g.Vmeas[1] = 3000;
    EXPECT_FALSE(FnEnoughMeasuredDucts());  // 1 of 5 is not above 0.2 · 5
    // One reading of any kind tried here makes a duct count, and a negative one does too: ducts 1
    // and 2 give 2 of 5 = 0.4, above 0.2.
    g.MeasSPh[2] = -1;
    EXPECT_TRUE(FnEnoughMeasuredDucts());
}

TEST_F(MeasuredTest, TickEndsComputeModeAndMeasuredModeWithoutAFifthMeasured) {
    // 11 ducts: 2 measured are 18 %, not enough; 3 are 27 %.
    for (Int id = 1; id <= 11; ++id) g.IdInUse[id] = kTrue;
    g.MeasSPh[1] = -1;
    g.Vmeas[2] = 3500;
    g.UseMeasuredValues = g.ComputeFcorrNow = kTrue;
    EXPECT_FALSE(KeepMeasuredModeOnlyWithEnoughDucts());
    EXPECT_EQ(g.UseMeasuredValues, kFalse);
    EXPECT_EQ(g.ComputeFcorrNow, kTrue);  // only the tick ends the compute mode

    // The call above cleared this flag, so it is set again to give the tick something to end; the
    // compute flag is still on from before.
    g.UseMeasuredValues = kTrue;
    EXPECT_FALSE(MeasuredModeTick());
    EXPECT_EQ(g.UseMeasuredValues, kFalse);
    EXPECT_EQ(g.ComputeFcorrNow, kFalse);

    // The third measured duct gives 3 / 11 = 0.27, so the tick now ends the compute mode alone.
    g.MeasSPend[3] = -0.5f;
    g.UseMeasuredValues = g.ComputeFcorrNow = kTrue;
    EXPECT_TRUE(MeasuredModeTick());
    EXPECT_EQ(g.UseMeasuredValues, kTrue);
    EXPECT_EQ(g.ComputeFcorrNow, kFalse);
    g.UseMeasuredValues = kFalse;  // the tick never switches the mode on
    // The result tells whether enough ducts are measured, not whether the mode is on: it is true
    // here while the mode stays off.
    EXPECT_TRUE(KeepMeasuredModeOnlyWithEnoughDucts());
    EXPECT_EQ(g.UseMeasuredValues, kFalse);
}

// However measured mode begins (the measured screens' switch, the compute-
// correction-factors mode) and ends (switched off, or ended for want of
// measured ducts), the calculation switches come back as the design had them.
TEST_F(MeasuredTest, LeavingTheModeGivesTheDesignsSwitchesBack) {
    struct Case {
        const char* how;
        // Plain function pointers take only lambdas without captures, so the cases can act on
        // nothing but global state.
        void (*begin)();
        void (*end)();
    };
    const Case cases[] = {
        {"switched on and off", [] { SetMeasuredValuesMode(true); }, [] { SetMeasuredValuesMode(false); }},
        {"compute mode, then off",
         [] { StartComputeFcorrNowMode(); },
         [] {
             g.ComputeFcorrNow = kFalse;
             SetMeasuredValuesMode(false);
         }},
        {"ended for want of measured ducts", [] { SetMeasuredValuesMode(true); },
         [] { KeepMeasuredModeOnlyWithEnoughDucts(); }},
    };
    for (const Case& c : cases) {
        ResetStore();
        // Five ducts in use and no reading make 0 of 5, which is what ends the mode in the third
        // case.
        Use({1, 2, 3, 4, 5});
        // Both switches start on, so a value given back can be told from the off state that the
        // mode forces.
        g.AutomaticDuctSizing = kTrue;
        g.UseDampers = kTrue;
        c.begin();
        EXPECT_EQ(g.AutomaticDuctSizing, kFalse) << c.how;
        EXPECT_EQ(g.UseDampers, kFalse) << c.how;
        // Begun again before it ends: what is kept stays the design's.
        c.begin();
        c.end();
        EXPECT_EQ(g.UseMeasuredValues, kFalse) << c.how;
        EXPECT_EQ(g.AutomaticDuctSizing, kTrue) << c.how;
        EXPECT_EQ(g.UseDampers, kTrue) << c.how;
    }
}

TEST_F(MeasuredTest, DuctNotInUseCountsNeitherWay) {
    Use({1, 2, 3, 4, 5});
    g.MeasSPend[1] = -2;
    g.MeasSPend[9] = -2;  // not in use
    EXPECT_FALSE(FnDuctHasMeasuredValues(9));
    EXPECT_TRUE(FnDuctHasMeasuredValues(1));
    // Duct 1 alone is 1 of 5 = 0.2, not above the limit; had duct 9 counted as well, 2 of 5 would
    // have passed.
    EXPECT_FALSE(FnEnoughMeasuredDucts());
}

TEST_F(MeasuredTest, MeasuredEndPressureTakesPartOnlyWithTheToggle) {
    g.MeasSPend[3] = -1.2f;
    EXPECT_EQ(FnUseMeasuredSPend(3), 0);
    g.UseMeasuredValues = kTrue;
    // Duct 3 was never marked as in use, so this answer rests on the toggle and the reading alone.
    EXPECT_EQ(FnUseMeasuredSPend(3), kTrue);
    EXPECT_EQ(FnUseMeasuredSPend(4), 0);  // nothing measured there
}

TEST_F(MeasuredTest, UsableDataNeedsMoreThanThreeReadings) {
    Use({1, 2});
    // Readings are counted here, not ducts: this one and the next two make exactly three, and the
    // end pressure of duct 2 further down is the fourth.
    g.MeasSPh[1] = -1;
    g.VPTraverse(1, 2, 10) = 0.4f;
    g.VPcl(2, 1) = 0.5f;
    g.Vmeas[2] = 3000;          // velocities do not count
    g.MeasSPend[7] = -3;        // nor ducts out of use
    g.VPTraverse(2, 1, 11) = 1;  // nor the eleventh point
    EXPECT_FALSE(FnMeasuredDataUsable());
    g.MeasSPend[2] = -2;
    EXPECT_TRUE(FnMeasuredDataUsable());
}

TEST_F(MeasuredTest, CorrectionCoefficientsPresentAboveFivePercent) {
    EXPECT_FALSE(FnFcorrValuesPresent());
    // Twenty ducts put one coefficient exactly on the limit, 1 / 20 = 0.05, and two above it at
    // 0.1.
    for (Int id = 1; id <= 20; ++id) Use({id});
    g.Fcorr[4] = 0.2f;
    EXPECT_FALSE(FnFcorrValuesPresent());  // 0.05 is not above 0.05
    g.Fcorr[5] = 0.1f;
    EXPECT_TRUE(FnFcorrValuesPresent());
}

TEST_F(MeasuredTest, ClearingKeepsCorrectionsAndMidPressures) {
    g.MeasImportFlagA = kTrue;
    for (int k = 1; k <= 4; ++k) g.AcceptImported[k] = kTrue;
    // None of these ids is in use, so clearing must reach slots of unused ducts too, index 0
    // included.
    for (Int id : {0, 7, 1001}) {
        g.ImportedIdPresent[id] = id;
        g.MeasSPh[id] = g.MeasSPend[id] = g.Vmeas[id] = 1;
        g.VPTraverse(id, 1, 1) = g.VPTraverse(id, 2, 11) = 1;
        g.VPcl(id, 2) = 1;
        g.Fcorr[id] = 0.3f;
        g.MeasSPmid[id] = -1;
    }
    ClearMeasuredValues();
    EXPECT_EQ(g.MeasImportFlagA, 0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.AcceptImported[k], 0);
    for (Int id : {0, 7, 1001}) {
        EXPECT_EQ(g.ImportedIdPresent[id], 0);
        // The readings were all set to 1, so nothing can cancel out in the sum and a single one
        // left over would show.
        EXPECT_EQ(g.MeasSPh[id] + g.MeasSPend[id] + g.Vmeas[id], 0);
        EXPECT_EQ(g.VPTraverse(id, 1, 1) + g.VPTraverse(id, 2, 11) + g.VPcl(id, 2), 0);
        EXPECT_EQ(g.Fcorr[id], 0.3f);
        EXPECT_EQ(g.MeasSPmid[id], -1);
    }
}

TEST_F(MeasuredTest, AcceptingAllThreeKindsCountsAsAll) {
    g.IdInUse[5] = kTrue;
    AcceptImportedMeasuredValues(1);
    AcceptImportedMeasuredValues(2);
    EXPECT_EQ(g.AcceptImported[4], 0);
    AcceptImportedMeasuredValues(3);
    EXPECT_EQ(g.AcceptImported[4], kTrue);

    ResetStore();
    // The reset also took the duct out of use. Without one, accepting kind 4 leaves flags 1 to 3
    // at 0, as the next test shows.
    g.IdInUse[5] = kTrue;
    AcceptImportedMeasuredValues(4);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.AcceptImported[k], kTrue) << k;
}

TEST_F(MeasuredTest, AcceptingAllWithoutDuctsSetsOnlyItsOwnFlag) {
    AcceptImportedMeasuredValues(4);
    EXPECT_EQ(g.AcceptImported[4], kTrue);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.AcceptImported[k], 0) << k;
}

TEST_F(MeasuredTest, ClearingEveryMeasuredValueLeavesOnlyTheCorrections) {
    for (Int id : {0, 7, 1001}) {
        g.ImportedIdPresent[id] = 1;
        g.MeasSPh[id] = g.MeasSPend[id] = g.MeasSPmid[id] = g.Vmeas[id] = 1;
        g.MeasTdb[id] = 80;
        g.MeasHumRat[id] = 0.01f;
        g.MeasImportExtra6[id] = 65;  // wet bulb
        g.MeasImportExtra1[id] = g.MeasImportExtra7[id] = 3;
        g.ImportedUPb1[id] = g.ImportedUPcoll[id] = g.ImportedUPb2[id] = g.ImportedDownId[id] = 9;
        g.VPTraverse(id, 2, 10) = g.VPcl(id, 1) = 1;
        g.Fcorr[id] = 0.3f;
        g.FcorEntr[id] = 0.2f;
    }
    g.AcceptImported[2] = kTrue;
    ClearEveryMeasuredValue();
    EXPECT_EQ(g.AcceptImported[2], 0);
    for (Int id : {0, 7, 1001}) {
        EXPECT_EQ(g.ImportedIdPresent[id], 0);
        // Mid pressures go as well here, unlike with ClearMeasuredValues, which keeps them.
        EXPECT_EQ(g.MeasSPh[id] + g.MeasSPend[id] + g.MeasSPmid[id] + g.Vmeas[id], 0);
        EXPECT_EQ(g.MeasTdb[id] + g.MeasHumRat[id] + g.MeasImportExtra6[id], 0);
        EXPECT_EQ(g.MeasImportExtra1[id] + g.MeasImportExtra7[id], 0);
        EXPECT_EQ(g.ImportedUPb1[id] + g.ImportedUPcoll[id] + g.ImportedUPb2[id] + g.ImportedDownId[id], 0);
        EXPECT_EQ(g.VPTraverse(id, 2, 10) + g.VPcl(id, 1), 0);
        EXPECT_EQ(g.Fcorr[id], 0.3f);
        EXPECT_EQ(g.FcorEntr[id], 0.2f);
    }
}

TEST_F(MeasuredTest, TraverseAveragesVelocitiesNotPressures) {
    // Square roots 0.9, 1.0, 1.1 and 0.8: mean 0.95; points without a
    // reading (0) and a negative one from a file do not count.
    const float readings[] = {0.81f, 0, 1.0f, 1.21f, -0.5f, 0.64f};
    for (int k = 0; k < 6; ++k) g.VPTraverse(5, 1, k + 1) = readings[k];
    g.VPcl(5, 1) = 1.44f;
    g.DenF[5] = 1;
    // The mean root is squared again: 0.95 · 0.95 = 0.9025. Averaging the four pressures directly
    // would give 3.66 / 4 = 0.915.
    EXPECT_NEAR(FnTraverseAverageVP(5, 1), 0.9025, 1e-6);
    EXPECT_NEAR(FnTraverseVelocity(5, 1), 4004.68 * 0.95, 0.01);
    g.DenF[5] = 0.81f;  // lighter air moves faster at the same velocity pressure
    // The velocity goes with the root of pressure over density factor, so 0.81 divides it by 0.9:
    // about 3804 becomes 4227.
    EXPECT_NEAR(FnTraverseVelocity(5, 1), 4004.68 * 0.95 / 0.9, 0.01);
    EXPECT_FLOAT_EQ(FnTraverseReference(5), 1.44f);

    g.VPTraverse(5, 2, 10) = 2.25f;
    // The reference moves from the 1.44 of the first traverse to this higher reading of the
    // second, though it is an ordinary point.
    EXPECT_FLOAT_EQ(FnTraverseReference(5), 2.25f);
    EXPECT_FLOAT_EQ(FnTraverseAverageVP(5, 2), 2.25f);

    // Nothing was read on duct 6, so there is no count to divide by and the results are 0.
    EXPECT_EQ(FnTraverseAverageVP(6, 1), 0);
    EXPECT_EQ(FnTraverseVelocity(6, 1), 0);
    EXPECT_EQ(FnTraverseReference(6), 0);
}

}  // namespace
}  // namespace tml
