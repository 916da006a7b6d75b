#include "model/removevalues.h"

#include <gtest/gtest.h>

#include "model/store.h"

namespace tml {
namespace {

// Each class clears its own values of every ID, in use or not, and leaves
// the other classes alone.
TEST(RemoveValues, EachClassClearsItsOwnValues) {
    auto fill = [] {
        ResetStore();
        for (Int id : {Int{1}, Int{500}, Int{1001}}) {
            g.Fcorr[id] = 0.5f;
            g.FcorEntr[id] = 0.25f;
            g.FixedSize[id] = kTrue;
            g.MeasSPh[id] = -2;
            g.MeasSPend[id] = -3;
            g.Vmeas[id] = 3500;
            g.Fmisc[id] = 0.4f;
        }
        g.IdInUse[500] = kTrue;
        g.Fcorr[0] = 0.5f;  // the defaults row is no duct
    };
    for (Int index = 0; index <= 4; ++index) {
        fill();
        RemoveValuesOfAllIds(index);
        for (Int id : {Int{1}, Int{500}, Int{1001}}) {
            EXPECT_EQ(g.Fcorr[id] == 0, index == 0) << index;
            EXPECT_EQ(g.FcorEntr[id] == 0, index == 0) << index;
            EXPECT_EQ(g.FixedSize[id] == 0, index == 1) << index;
            EXPECT_EQ(g.MeasSPh[id] == 0, index == 2) << index;
            EXPECT_EQ(g.MeasSPend[id] == 0, index == 2) << index;
            EXPECT_EQ(g.Vmeas[id] == 0, index == 2) << index;
            EXPECT_EQ(g.Fmisc[id] == 0, index == 3) << index;
        }
        EXPECT_EQ(g.Fcorr[0], 0.5f);
    }
}

}  // namespace
}  // namespace tml
