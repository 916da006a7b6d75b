#pragma once
// The smallest system with a junction: hoods 10 (collinear) and 20 (first
// branch) meet in main 100, which runs (through the air-cleaning device 630
// in slot 1, when asked for) into the fan chain 639 -> 640 -> 641 and the
// root 1000. Standard air, 12 in. round ducts.
#include <initializer_list>

#include "support/standard_air.h"

namespace tml::testing {

class TwoHoodSystemTest : public StandardAirTest {
protected:
    static void BuildTwoHoodSystem(bool withAirCleaner) {
        Int last = withAirCleaner ? 630 : 100;
        for (Int id : {10, 20, 100, 639, 640, 641, 1000}) AddDuct(id);
        LinkCollinear(10, 100);
        LinkBranch(20, 100);
        if (withAirCleaner) {
            AddDuct(630);
            LinkCollinear(100, 630);
            g.DuctType[630] = 9;
            g.AirCleanerNo[630] = 1;
            g.AirCleanerIdBySlot[1] = 630;
        }
        LinkCollinear(last, kFanInletId);
        LinkCollinear(kFanInletId, kFanId);
        LinkCollinear(kFanId, kFanOutletId);
        LinkCollinear(kFanOutletId, 1000);
    }
};

}  // namespace tml::testing
