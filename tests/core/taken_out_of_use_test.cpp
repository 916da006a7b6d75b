// A command that takes a duct or a device out of the system lets go of what
// named it, itself, before any recompute: the plenum it started, the design
// the modes kept of it apart. A number or a slot used again then starts
// from the duct's design, and nothing kept comes back when the modes end.
#include <gtest/gtest.h>

#include "engine/layoutedits.h"
#include "engine/plenum.h"
#include "engine/system.h"
#include "model/consistency.h"
#include "model/fragment.h"
#include "model/store.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_findings.h"

namespace tml {
namespace {

using testing::FindingsText;
using testing::kinds_detail::AfterLayoutEdit;

void PickPlenumFrom140() {
    testing::BuildStartUpSystemWithPlenumFrom140();
    ASSERT_TRUE(PlenumIsStored());
}

// Chopped on the layout, the plenum's start leaves no plenum naming it to
// the screens the layout refreshes before its recompute.
TEST(TakenOutOfUse, ThePlenumOfAStartChoppedIsLetGoAtOnce) {
    PickPlenumFrom140();
    const TopologyEdit edit = ChopId(140);
    ASSERT_TRUE(edit.done) << edit.message;
    EXPECT_EQ(FindingsText(FnStoreReferenceInconsistencies()), "");
    EXPECT_EQ(g.PlenumStartId, 0);
    EXPECT_EQ(g.PlenumEndId, 0);
    EXPECT_EQ(g.PlenumTable(1, 0), 0);
}

// The design a derivation kept of hood 40 is its design again once the hood
// is chopped: its inputs hold it, nothing is kept apart for the number.
TEST(TakenOutOfUse, AHoodChoppedWhileDerivingHoldsItsDesignAgain) {
    testing::BuildStartUpSystem();
    const Single designFhood = g.Fhood[40], designQinput = g.Qinput[40];
    const Int designBasis = g.Qinputbasis[40];
    testing::kinds_detail::TypeReadingsOnHoodsMainsAndDevice();
    testing::kinds_detail::PressComputeFcorrNow();
    ASSERT_NE(g.ComputeFcorrNow, 0);
    ASSERT_TRUE(g.KeptDuctDesign[40].kept);
    g.CurrentId = 40;
    AfterLayoutEdit(ChopId(40), "hood 40 chopped");
    EXPECT_EQ(g.IdInUse[40], 0);
    EXPECT_TRUE(g.KeptDuctDesign[40] == DuctDesign{});
    EXPECT_EQ(g.Fhood[40], designFhood);
    EXPECT_EQ(g.Qinput[40], designQinput);
    EXPECT_EQ(g.Qinputbasis[40], designBasis);
    EXPECT_EQ(FindingsText(FnStoreInconsistencies()), "");
}

// A device cleared while deriving gives its slot's known point back: the
// slot is free, and keeps nothing apart for the next device given it.
TEST(TakenOutOfUse, ADeviceClearedWhileDerivingGivesItsSlotsDesignBack) {
    testing::BuildStartUpSystem();
    testing::kinds_detail::TypeDeviceKnownValues();
    const Single designSP = g.AirCleanerKnownSP[1], designQ = g.AirCleanerKnownAirflow[1];
    testing::kinds_detail::TypeReadingsOnHoodsMainsAndDevice();
    testing::kinds_detail::PressComputeFcorrNow();
    ASSERT_NE(g.ComputeFcorrNow, 0);
    ASSERT_TRUE(g.KeptDeviceDesign[1].kept);
    // Only the slot a device holds keeps a design.
    for (int slot = 2; slot <= 10; ++slot) EXPECT_FALSE(g.KeptDeviceDesign[slot].kept) << slot;
    testing::kinds_detail::LayoutClearDevice(630);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 0);
    EXPECT_TRUE(g.KeptDeviceDesign[1] == DeviceDesign{});
    EXPECT_EQ(g.AirCleanerKnownSP[1], designSP);
    EXPECT_EQ(g.AirCleanerKnownAirflow[1], designQ);
    EXPECT_EQ(FindingsText(FnStoreInconsistencies()), "");
}

}  // namespace
}  // namespace tml
