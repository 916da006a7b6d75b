#pragma once
// A clean store with the program defaults, at sea level, in which the ducts
// a test names carry standard dry air (70 °F, humidity ratio 0) and link to
// each other as the test says.
#include <gtest/gtest.h>

#include "model/store.h"

namespace tml::testing {

class StandardAirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        g.Altitude = 0;
    }

    // A round duct in use with standard dry air and no static pressure.
    static void AddDuct(Int id, Single dia = 12) {
        g.IdInUse[id] = kTrue;
        g.IdIdentity[id] = id;
        g.Tdb[id] = 70;
        g.H2O[id] = 0;
        g.Shape[id] = 1;
        g.Dia[id] = dia;
        g.DenF[id] = 1;
    }

    // up flows into down as its collinear duct (UPcoll) or first branch (UPb1).
    static void LinkCollinear(Int up, Int down) {
        g.DownId[up] = down;
        g.UPcoll[down] = up;
    }
    static void LinkBranch(Int up, Int down) {
        g.DownId[up] = down;
        g.UPb1[down] = up;
    }
};

}  // namespace tml::testing
