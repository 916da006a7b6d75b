#include "engine/airflowbasis.h"

#include <gtest/gtest.h>

#include "support/standard_air.h"

namespace tml {
namespace {

using testing::StandardAirTest;

class AirflowBasisTest : public StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        AddDuct(10);  // the hood end
        AddDuct(20);
        LinkCollinear(10, 20);
        g.Qinput[10] = 1000;
    }
    Single qAltitude = -1, qDuct = -1;
    void Compute(Int id) { ComputeAirflowsFromInputBasis(id, qAltitude, qDuct); }
};

TEST_F(AirflowBasisTest, StandardAirAtSeaLevelIsTheSameOnEveryBasis) {
    for (Int basis : {kBasisDryAirNtp, kBasisAltitude, kBasisInDuct}) {
        g.Qinputbasis[10] = basis;
        g.Qdry[10] = 0;
        Compute(10);
        EXPECT_NEAR(g.Qdry[10], 1000, 1e-3) << basis;
        EXPECT_NEAR(qAltitude, 1000, 1e-3) << basis;
        EXPECT_NEAR(qDuct, 1000, 1e-3) << basis;
        EXPECT_NEAR(g.Vint[10], 1273.24, 0.05);  // velocity follows the new airflow
    }
}

TEST_F(AirflowBasisTest, AtFiveThousandFeet) {
    // Barometric ratio 0.835289; a dry bulb of 71.244 °F makes the actual
    // volume per standard volume 1.2.
    g.Altitude = 5000;
    g.Tdb[10] = 71.24403f;
    struct Case { Int basis; double qDry, qAltitude, qDuct; };
    const Case cases[] = {
        {kBasisDryAirNtp, 1000, 1197.19, 1200},
        {kBasisAltitude, 835.289, 1000, 1002.347},
        {kBasisInDuct, 833.333, 997.658, 1000},
    };
    for (const auto& c : cases) {
        g.Qinputbasis[10] = c.basis;
        Compute(10);
        EXPECT_NEAR(g.Qdry[10], c.qDry, 0.01) << c.basis;
        EXPECT_NEAR(qAltitude, c.qAltitude, 0.01) << c.basis;
        EXPECT_NEAR(qDuct, c.qDuct, 0.01) << c.basis;
    }
}

TEST_F(AirflowBasisTest, MeasuredVelocityBasisIsLeftAlone) {
    g.Qinputbasis[10] = kBasisMeasuredVelocity;
    g.Qdry[10] = 640;
    Compute(10);
    EXPECT_EQ(g.Qdry[10], 640);
    EXPECT_EQ(qAltitude, -1);
    EXPECT_EQ(qDuct, -1);
}

TEST_F(AirflowBasisTest, MeasurementsSetTheHoodAirflowFromTheMeasuredVelocity) {
    g.ComputeFcorrNow = kTrue;
    g.Qinputbasis[10] = kBasisAltitude;  // whatever the basis
    g.Vmeas[10] = 2000;
    Compute(10);
    EXPECT_NEAR(g.Qinput[10], 2000 * 0.785398, 0.01);
    EXPECT_NEAR(g.Qdry[10], 1570.80, 0.01);
    EXPECT_EQ(g.Qvar303[10], g.Qdry[10]);
    EXPECT_NEAR(qDuct, 1570.80, 0.01);
    EXPECT_NEAR(qAltitude, 1570.80, 0.01);

    g.Vmeas[10] = 0;
    g.Qdry[10] = g.Qint[10] = g.Qscaled[10] = g.Qfinal[10] = 0;  // a fresh hood
    Compute(10);
    EXPECT_EQ(g.Qinput[10], 0);
    EXPECT_EQ(g.Qdry[10], 0);
    EXPECT_EQ(g.Qvar303[10], 0);
    EXPECT_EQ(g.Vint[10], 0);
}

TEST_F(AirflowBasisTest, OtherDuctsHaveNoInputAirflow) {
    g.Qinput[20] = 500;
    g.Qint[10] = 1000;
    g.Altitude = 5000;
    Compute(20);
    EXPECT_EQ(g.Qinput[20], 0);
    EXPECT_EQ(g.Qdry[20], 1000);
    EXPECT_NEAR(qAltitude, 1000 / 0.835289, 0.01);
}

}  // namespace
}  // namespace tml
