// Whole generated systems, computed: every number the engine leaves for an
// in-use duct is a number, and the start-up system's numbers make physical
// sense.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fanpressure.h"
#include "engine/system.h"
#include "engine/generator.h"
#include "model/store.h"
#include "support/startup_system.h"
#include "support/store_arrays.h"

namespace tml {
namespace {

using testing::kArrays1001;
using testing::kArrays1002;

// "Qdry(140) = nan" for every value of an in-use duct that is not a number.
std::vector<std::string> ValuesThatAreNotNumbers() {
    std::vector<std::string> found;
    auto check = [&](const char* name, Int id, Single value) {
        if (!std::isfinite(value)) found.push_back(std::string(name) + "(" + std::to_string(id) + ") = " +
                                                   std::to_string(value));
    };
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        for (const auto& a : kArrays1001) check(a.name, id, (g.*a.values)[id]);
        for (const auto& a : kArrays1002) check(a.name, id, (g.*a.values)[id]);
    }
    return found;
}

TEST(ComputedSystems, EveryValueOfEveryDuctInUseIsANumber) {
    struct Case {
        Int branches;
        Int withFlex;
    };
    const Case cases[] = {{4, kFalse}, {30, kTrue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.branches << " branches, flex " << c.withFlex);
        testing::BuildStartUpSystem();
        Int n = c.branches;
        CreateStraightLineSystem(n, c.withFlex, kTrue);
        ComputeSystem();
        ComputeFanPressuresAndPower();
        ASSERT_GT(g.NumberOfIdsInUse, 2 * c.branches);
        const auto found = ValuesThatAreNotNumbers();
        EXPECT_TRUE(found.empty()) << found.size() << " values, the first " << (found.empty() ? "" : found.front());
        EXPECT_TRUE(std::isfinite(g.FanStaticPressure));
    }
}

TEST(ComputedSystems, StartUpSystemMakesPhysicalSense) {
    testing::BuildStartUpSystem();
    ComputeSystem();
    ComputeFanPressuresAndPower();
    // Total pressure falls from every hood along the main to the fan (the
    // start-up device has no loss of its own yet).
    auto totalPressure = [](Int id) { return g.DuctSP[id] + g.VP[id]; };
    for (Int hood : {10, 20, 30, 40}) {
        SCOPED_TRACE(hood);
        for (Int id = hood; id != kFanInletId; id = g.DownId[id])
            EXPECT_LE(totalPressure(g.DownId[id]), totalPressure(id)) << id;
    }
    // The duct into the fan carries the largest suction.
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 630}) EXPECT_LT(g.DuctSP[kFanInletId], g.DuctSP[id]) << id;
    // Each sized duct runs at or a little above its target velocity: 3000 fpm,
    // 2400 fpm after the air-cleaning device.
    for (Int id : {10, 20, 30, 40, 140, 240, 340, 639, 641}) {
        SCOPED_TRACE(id);
        const float target = (id >= 639) ? 2400 : 3000;
        EXPECT_FLOAT_EQ(g.Vt[id], target);
        EXPECT_GE(g.Vint[id], 0.98f * target);
        EXPECT_LE(g.Vint[id], 1.4f * target);
    }
    EXPECT_GT(g.FanStaticPressure, 0);
    EXPECT_GT(g.FanTotalPressure, g.FanStaticPressure);
}

}  // namespace
}  // namespace tml
