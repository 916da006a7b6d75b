#include <gtest/gtest.h>

#include "engine/friction.h"
#include "model/store.h"

namespace tml {
namespace {

class FrictionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        g.EffectiveDiameter[7] = 12;
    }
    static Single Loss(Single df, Single velocity, Single dia, Single temperature, Single roughness) {
        Single result = -1;
        ComputeFrictionFactor(7, df, velocity, dia, temperature, roughness, result);
        return result;
    }
};

// At 68 F and density factor 1 the kinematic viscosity is 1.625e-4 ft2/s, so
// in a 12 in. duct Reynolds = velocity * 102.564 (velocity in fpm).
// Expected losses per 100 ft worked out independently (laminar 64/Re,
// Blasius, the high-Reynolds smooth-pipe law, Colebrook-White by three passes
// from Haaland), in velocity pressures.
TEST_F(FrictionTest, RegimesAndTheirBoundaries) {
    struct Case {
        const char* what;
        Single df, velocity, dia, temperature, roughness, loss;
    };
    const Case cases[] = {
        {"Re 2999.9 laminar", 1, 29.249025f, 12, 68, 0.0002f, 2.1334044f},
        {"Re 3000 Blasius", 1, 29.25f, 12, 68, 0.0002f, 4.2751973f},
        {"Re 50000 Blasius", 1, 487.5f, 12, 68, 0.0002f, 2.1158943f},
        {"Re 500000 smooth", 1, 4875, 12, 68, 0.0002f, 1.3056810f},
        {"Re 3000000 Colebrook", 1, 29250, 12, 68, 0.0002f, 1.4078853f},
        {"roughness 0.0003 Colebrook", 1, 487.5f, 12, 68, 0.0003f, 2.1926761f},
        {"roughness 0.0004 Colebrook", 1, 487.5f, 12, 68, 0.0004f, 2.2250603f},
        {"typical main", 1, 4000, 12, 70, 0.0004f, 1.7221399f},
        {"hot thin air", 0.8f, 3500, 8, 300, 0.0004f, 2.9734730f},
        {"density factor 0.1 passes", 0.1f, 4000, 12, 70, 0.0004f, 2.3084467f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Loss(c.df, c.velocity, c.dia, c.temperature, c.roughness), c.loss, c.loss * 2e-5)
            << c.what;
}

TEST_F(FrictionTest, UnusableInputsGiveTheTokenLoss) {
    EXPECT_EQ(Loss(1, 0.5f, 12, 70, 0.0004f), 0.0001f);
    EXPECT_EQ(Loss(1, 4000, 0, 70, 0.0004f), 0.0001f);
    EXPECT_EQ(Loss(0.05f, 4000, 12, 70, 0.0004f), 0.0001f);
    EXPECT_EQ(Loss(0.0999f, 4000, 12, 70, 0.0004f), 0.0001f);
    EXPECT_EQ(Loss(1, 4000, 12, 70, -0.0001f), 0.0001f);
    EXPECT_EQ(Loss(1, 4000, 12, -460, 0.0004f), 0.0001f);  // no viscosity at absolute zero
}

TEST_F(FrictionTest, ReducingGaugeRaisesTheLossPer100Feet) {
    g.Ga[7] = -20;
    const Single nominal = Loss(1, 4000, 12, 70, 0.0004f);
    g.GaugeReducesDiameter = kTrue;
    const Single inside = Loss(1, 4000, 12, 70, 0.0004f);
    EXPECT_NEAR(nominal, 1.7221399f, 4e-5);
    EXPECT_NEAR(inside, 1.7347667f, 4e-5);  // 12 in. less two walls of 0.0358 in.
}

}  // namespace
}  // namespace tml
