#include <gtest/gtest.h>

#include <cmath>

#include "core/duct_system_fixture.h"
#include "engine/aircleaners.h"
#include "model/store.h"
#include "model/tree.h"

namespace tml {
namespace {

using testing::Entry;
using testing::Link;

class AirCleanerListTest : public testing::DuctSystemTest {};

TEST_F(AirCleanerListTest, RepeatedIdKeepsItsLowestSlot) {
    g.AirCleanerIdBySlot[2] = 7;
    g.AirCleanerIdBySlot[5] = 7;
    g.AirCleanerIdBySlot[6] = 8;
    RemoveDuplicateAirCleaners();
    EXPECT_EQ(g.AirCleanerIdBySlot[2], 7);
    EXPECT_EQ(g.AirCleanerIdBySlot[5], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[6], 8);
}

TEST_F(AirCleanerListTest, AnEleventhDeviceIsRefused) {
    // Devices 101..111, each fed by duct 400+k and entering duct 200+k
    // collinearly.
    for (Int k = 1; k <= 11; ++k) {
        const Int device = Int(100 + k);
        Link(Int(400 + k), device, Entry::coll);
        Link(device, Int(200 + k), Entry::coll);
        g.DuctType[device] = kTypeCollector;
    }
    MakeListOfAirCleaners();
    EXPECT_EQ(g.NumberOfAirCleaners, 10);
    for (Int k = 1; k <= 10; ++k) {
        EXPECT_EQ(g.AirCleanerList[k], 100 + k);
        EXPECT_EQ(g.AirCleanerPlace[100 + k], k);
        EXPECT_EQ(g.AirCleanerNo[100 + k], k);
        EXPECT_EQ(g.AirCleanerIdBySlot[k], 100 + k);
    }
    EXPECT_EQ(g.AirCleanerNo[111], 0);
    EXPECT_EQ(g.DuctType[111], 0);
    EXPECT_EQ(g.AirCleanerPlace[111], 0);

    // With every slot taken a new device gets none.
    g.AirCleanerNo[300] = 0;
    AddAirCleanerToList(300);
    EXPECT_EQ(g.AirCleanerNo[300], 0);
    for (Int k = 1; k <= 10; ++k) EXPECT_EQ(g.AirCleanerIdBySlot[k], 100 + k);
}

TEST_F(AirCleanerListTest, OnlyACollinearTypeNineDuctInUseQualifies) {
    Link(40, 50, Entry::coll);
    Link(50, 60, Entry::b1);  // enters as a branch
    g.DuctType[50] = kTypeCollector;
    g.AirCleanerNo[50] = 3;
    Link(41, 51, Entry::coll);
    Link(51, 61, Entry::coll);
    g.IdInUse[51] = kFalse;
    g.DuctType[51] = kTypeCollector;
    // A hood end takes in room air: a device whose inlet was cut off is one.
    Link(52, 62, Entry::coll);
    g.DuctType[52] = kTypeCollector;
    g.AirCleanerNo[52] = 4;
    g.AirCleanerIdBySlot[4] = 52;
    MakeListOfAirCleaners();
    EXPECT_EQ(g.NumberOfAirCleaners, 0);
    EXPECT_EQ(g.AirCleanerNo[50], 0);
    EXPECT_EQ(g.DuctType[50], 0);
    EXPECT_EQ(g.DuctType[51], 0);
    EXPECT_EQ(g.AirCleanerNo[52], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[4], 0);
    EXPECT_EQ(g.DuctType[52], 0);
}

// The fan and its inlet and outlet ducts are the fan's own, whatever type a
// damaged file or an edit left them: listed as a device, the fan's inlet
// would lose its elbows and size and a save would write a device line that
// no open takes. Each is linked as a device would be (fed straight, running
// straight into the next) and typed a device.
TEST_F(AirCleanerListTest, TheFanAndItsInletAndOutletDuctsAreNeverDevices) {
    Link(100, kFanInletId, Entry::coll);
    Link(kFanInletId, kFanId, Entry::coll);
    Link(kFanId, kFanOutletId, Entry::coll);
    Link(kFanOutletId, 700, Entry::coll);
    for (const Int id : {kFanInletId, kFanId, kFanOutletId}) {
        SCOPED_TRACE(id);
        g.DuctType[id] = kTypeCollector;
        MakeListOfAirCleaners();
        EXPECT_EQ(g.NumberOfAirCleaners, 0);
        EXPECT_EQ(g.AirCleanerNo[id], 0);
        EXPECT_EQ(g.AirCleanerList[1], 0);
        g.DuctType[id] = 0;
    }
    // A duct linked so and typed a device is one: the refusal is the fan's.
    Link(100, 101, Entry::coll);
    Link(101, 102, Entry::coll);
    g.DuctType[101] = kTypeCollector;
    MakeListOfAirCleaners();
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
    EXPECT_EQ(g.AirCleanerList[1], 101);
}

// A device's loss is its own law: listed, it keeps no length, roughness or
// elbow coefficient of the duct it was, which a layout, a fill or a save
// would otherwise meet before the recompute clears them.
TEST_F(AirCleanerListTest, ADeviceListedKeepsNoWallOrElbows) {
    Link(40, 50, Entry::coll);
    Link(50, 60, Entry::coll);
    g.Length[50] = 12.5f;
    g.Roughness[50] = 0.0009f;
    g.Fel[50] = 0.33f;
    g.Length[40] = 7;
    g.DuctType[50] = kTypeCollector;
    MakeListOfAirCleaners();
    EXPECT_EQ(g.AirCleanerNo[50], 1);
    EXPECT_EQ(g.Length[50], 0.0f);
    EXPECT_EQ(g.Roughness[50], 0.0f);
    EXPECT_EQ(g.Fel[50], 0.0f);
    EXPECT_EQ(g.Length[40], 7.0f);  // its inlet keeps its own
}

TEST_F(AirCleanerListTest, SetAirCleanerAtCurrentId) {
    testing::BuildStartupSystem();
    g.AirCleanerIdBySlot[1] = 630;

    g.CurrentId = kFanId;
    g.DuctType[kFanId] = kTypeCollector;
    SetAirCleanerAtCurrentId();
    EXPECT_EQ(g.DuctType[kFanId], 0);
    EXPECT_EQ(g.AirCleanerNo[kFanId], 0);

    g.CurrentId = 240;  // a main becomes a device in the first free slot
    SetAirCleanerAtCurrentId();
    EXPECT_EQ(g.DuctType[240], kTypeCollector);
    EXPECT_EQ(g.AirCleanerNo[240], 2);
    EXPECT_EQ(g.AirCleanerIdBySlot[2], 240);

    g.CurrentId = 20;  // a hood end cannot be one: its device is removed
    g.AirCleanerNo[20] = 3;
    g.AirCleanerIdBySlot[3] = 20;
    g.DuctType[20] = kTypeCollector;
    SetAirCleanerAtCurrentId();
    EXPECT_EQ(g.AirCleanerNo[20], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[3], 0);
    EXPECT_EQ(g.DuctType[20], 0);
}

// A device turned into a duct and back keeps exactly one slot, whose owner
// it is; a duct that enters as a branch cannot become one.
TEST_F(AirCleanerListTest, ConvertingADeviceToADuctAndBackKeepsOneSlot) {
    testing::BuildStartupSystem();
    g.DuctType[630] = kTypeCollector;
    g.AirCleanerIdBySlot[1] = 630;
    g.DuctType[240] = kTypeCollector;
    MakeListOfAirCleaners();
    ASSERT_EQ(g.AirCleanerNo[240], 2);

    // Made a duct, 630 is typed by its place: it continues submain 340.
    ConvertDuctOrAirCleaner(630, true);
    EXPECT_EQ(g.DuctType[630], kTypeSubmain);
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 0);
    EXPECT_EQ(g.NumberOfAirCleaners, 1);

    ConvertDuctOrAirCleaner(630, false);
    EXPECT_EQ(g.DuctType[630], kTypeCollector);
    EXPECT_EQ(g.AirCleanerNo[630], 1);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
    EXPECT_EQ(g.AirCleanerNo[240], 2);
    for (Int k = 3; k <= 10; ++k) EXPECT_EQ(g.AirCleanerIdBySlot[k], 0) << k;
    EXPECT_EQ(g.NumberOfAirCleaners, 2);

    const Int typeOf20 = g.DuctType[20];
    ConvertDuctOrAirCleaner(20, false);  // 20 enters 140 as a branch
    EXPECT_EQ(g.DuctType[20], typeOf20);
    EXPECT_EQ(g.AirCleanerNo[20], 0);
    EXPECT_EQ(g.NumberOfAirCleaners, 2);
}

// A listed device that stops qualifying (moved to a branch place) frees its
// slot for the next device.
TEST_F(AirCleanerListTest, ADeviceThatNoLongerQualifiesFreesItsSlot) {
    testing::BuildStartupSystem();
    g.DuctType[630] = kTypeCollector;
    g.AirCleanerIdBySlot[1] = 630;
    MakeListOfAirCleaners();
    g.UPcoll[639] = 0;
    g.UPb1[639] = 630;
    MakeListOfAirCleaners();
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 0);
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    g.DuctType[240] = kTypeCollector;
    MakeListOfAirCleaners();
    EXPECT_EQ(g.AirCleanerNo[240], 1);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 240);
}

TEST_F(AirCleanerListTest, DownstreamOfADevice) {
    testing::BuildStartupSystem();
    g.DuctType[630] = kTypeCollector;
    for (Int id : {10, 140, 630, 639, 640, 641}) g.IdInUse[id] = kTrue;
    EXPECT_FALSE(FnIsDownstreamOfAirCleaner(0));
    EXPECT_FALSE(FnIsDownstreamOfAirCleaner(340));
    EXPECT_FALSE(FnIsDownstreamOfAirCleaner(630));
    EXPECT_TRUE(FnIsDownstreamOfAirCleaner(639));
    EXPECT_TRUE(FnIsDownstreamOfAirCleaner(641));
}

// Hood 10 feeds device 630 (slot 1), which feeds 639 -> 640 -> 641 -> 1000.
// 5000 cfm of standard air; the inlet's size gives the device a velocity
// pressure of 1 in. w.g.
class AirCleanerSegmentTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        DuctSystemTest::SetUp();
        Link(10, 630, Entry::coll);
        Link(630, kFanInletId, Entry::coll);
        Link(kFanInletId, kFanId, Entry::coll);
        Link(kFanId, kFanOutletId, Entry::coll);
        Link(kFanOutletId, 1000, Entry::coll);
        g.DuctType[630] = kTypeCollector;
        g.AirCleanerNo[630] = 1;
        g.AirCleanerIdBySlot[1] = 630;
        const Single area = 5000 / 4004.68f;
        g.Dia[10] = Single(24 * std::sqrt(area / 3.141592654));
        g.Shape[10] = 1;
        g.Area[10] = area;
        g.EffectiveDiameter[10] = g.Dia[10];
        g.Qdry[10] = g.Qint[10] = g.Qfinal[10] = g.Qscaled[10] = 5000;
        g.Tdb[10] = g.Tdb[630] = 70;
        g.DenF[10] = 1;
        g.DuctSP[10] = -2;

        g.AirCleanerExponent[1] = 2;
        g.AirCleanerKnownSP[1] = 3;
        g.AirCleanerKnownAirflow[1] = 10000;
        g.AirCleanerKnownDensityFactor[1] = 1;
        g.AirCleanerSPfixed[1] = 0.5f;
    }
};

TEST_F(AirCleanerSegmentTest, SquareLawIsCarriedAsACoefficient) {
    ComputeAirCleanerSegment(630);
    EXPECT_FLOAT_EQ(g.Qdry[630], 5000);
    EXPECT_NEAR(g.Fmisc[630], 0.75f, 1e-4);  // 3 (5000 / 10000)^2 over VP 1
    EXPECT_FLOAT_EQ(g.SPfixed[630], -0.5f);
    EXPECT_NEAR(g.SPrun[630], -1.25f, 1e-5);
    EXPECT_EQ(g.Qvar303[630], 0);
}

TEST_F(AirCleanerSegmentTest, LinearLawIsCarriedAsAFixedPressure) {
    g.AirCleanerExponent[1] = 1;
    ComputeAirCleanerSegment(630);
    EXPECT_EQ(g.Fmisc[630], 0);
    EXPECT_NEAR(g.SPfixed[630], -2.0f, 1e-5);
    EXPECT_NEAR(g.SPrun[630], -2.0f, 1e-5);
}

TEST_F(AirCleanerSegmentTest, OtherExponentsFollowTheirLawAtTheCurrentAirflow) {
    g.AirCleanerExponent[1] = 1.5f;
    g.Fmisc[630] = 9;
    ComputeAirCleanerSegment(630);
    EXPECT_EQ(g.Fmisc[630], 0);
    EXPECT_NEAR(g.SPrun[630], -(3 * 0.3535534f + 0.5f), 1e-5);  // 3 (0.5)^1.5 + 0.5
}

TEST_F(AirCleanerSegmentTest, MissingKnownAirflowTakesTheCurrentOne) {
    g.AirCleanerKnownAirflow[1] = 0;
    ComputeAirCleanerSegment(630);
    EXPECT_NEAR(g.SPrun[630], -3.5f, 1e-4);
    EXPECT_FLOAT_EQ(g.AirCleanerKnownAirflow[1], 5000);
}

TEST_F(AirCleanerSegmentTest, EnteredTemperatureAndHumidityStay) {
    g.Tdb[10] = 90;
    g.H2O[10] = 0.01f;
    g.Tdb[630] = 150;
    g.H2O[630] = 0.05f;
    g.AirCleanerFixTandW[1] = kTrue;
    ComputeAirCleanerSegment(630);
    EXPECT_EQ(g.Tdb[630], 150);
    EXPECT_FLOAT_EQ(g.H2O[630], 0.05f);
    g.AirCleanerFixTandW[1] = kFalse;
    ComputeAirCleanerSegment(630);
    EXPECT_EQ(g.Tdb[630], 90);
    EXPECT_FLOAT_EQ(g.H2O[630], 0.01f);
}

TEST_F(AirCleanerSegmentTest, VelocityFollowsTheAirflowDownAsWellAsUp) {
    ComputeAirCleanerSegment(630);
    // The hoods are turned down: half the air now passes the device.
    g.Qdry[10] = g.Qint[10] = g.Qfinal[10] = g.Qscaled[10] = 2500;
    ComputeAirCleanerSegment(630);
    EXPECT_FLOAT_EQ(g.Qdry[630], 2500);
    // 2500 cfm of dry air through the inlet's 1.24854 ft2: 2002.34 fpm of
    // standard air, a little more at the device's own density (refreshed
    // once more after the device's pressure is known: within 0.1 %).
    const double velocity = 2500 / (5000 / 4004.68) / g.DenF[630];
    EXPECT_NEAR(g.Vint[630], velocity, 2);
    EXPECT_NEAR(g.VP[630], g.DenF[630] * std::pow(velocity / 4004.68, 2), 5e-4);
}

// Modelling with measured values: the device follows its own law (1.5 in.
// w.g. known drop at twice its present airflow, plus 0.5 fixed: 0.875 across
// it by the square law, 1.25 by the linear law, 2.0 at exponent 0), and the
// mode changes none of its inputs nor the entry loss of the duct after it.
// Its outlet pressure is its own measured end pressure when it has one, else
// the inlet's measured end pressure less the drop, else the model's inlet
// pressure (-2.5) less the drop. Readings typed as magnitudes mean the same
// as signed ones on the suction side.
TEST_F(AirCleanerSegmentTest, MeasuredValuesGiveTheDeviceItsOutletPressure) {
    struct Case {
        Single exponent, inletReading, deviceReading, drop, outletSP;
    };
    const Case cases[] = {
        {2, -2.0f, 0, 0.875f, -2.875f},     {2, 2.0f, 0, 0.875f, -2.875f},  {1, -2.0f, 0, 1.25f, -3.25f},
        {0, 2.0f, 0, 2.0f, -4.0f},          {2, -2.0f, -4.6f, 0.875f, -4.6f}, {2, -2.0f, 4.6f, 0.875f, -4.6f},
        {1, 0, -4.6f, 1.25f, -4.6f},        {2, 0, 0, 0.875f, -3.375f},      {1, 0, 0, 1.25f, -3.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "exponent " << c.exponent << ", inlet " << c.inletReading
                                          << ", device " << c.deviceReading);
        SetUp();
        g.UseMeasuredValues = kTrue;
        g.DuctSP[10] = -2.5f;
        g.AirCleanerExponent[1] = c.exponent;
        g.AirCleanerKnownSP[1] = 1.5f;
        g.MeasSPend[10] = c.inletReading;
        g.MeasSPend[630] = c.deviceReading;
        g.Fhood[639] = 1.25f;
        ComputeAirCleanerSegment(630);
        EXPECT_NEAR(g.SPrun[630], -c.drop, 1e-5);
        EXPECT_NEAR(g.DuctSP[630], c.outletSP, 1e-5);
        EXPECT_EQ(g.MeasSPend[630], c.deviceReading);  // a reading is never replaced
        EXPECT_EQ(g.AirCleanerKnownAirflow[1], 10000);
        EXPECT_EQ(g.AirCleanerKnownDensityFactor[1], 1);
        EXPECT_EQ(g.Fhood[639], 1.25f);
    }
}

TEST_F(AirCleanerSegmentTest, DeviceWithoutSizeGetsANominalOne) {
    g.SPAffectsDensity = kFalse;  // else the pressure ratio recomputes VP from no velocity
    g.Dia[10] = 0;
    ComputeAirCleanerSegment(630);
    EXPECT_EQ(g.Dia[630], 100);
    EXPECT_FLOAT_EQ(g.VP[630], 0.5f);
}

}  // namespace
}  // namespace tml
