// The catalogue of project kinds: each kind is what its name says, and
// every kind's saved file opens.
#include "support/project_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/entrycheck.h"
#include "engine/hoods.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ProjectKind;
using testing::ProjectKinds;

const ProjectKind& Kind(const std::string& name) {
    for (const ProjectKind& k : ProjectKinds())
        if (name == k.name) return k;
    throw std::out_of_range("no kind " + name);
}

// The error the recompute of the model raises, if any.
std::optional<int> RecomputeError() {
    try {
        ComputeSystem();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return std::nullopt;
}

bool IsDevice(Int id) { return g.IdInUse[id] != 0 && g.DuctType[id] == kTypeCollector && g.AirCleanerNo[id] >= 1; }

class ProjectKindsTest : public ::testing::Test {
protected:
    testing::FakeUi ui;
    testing::TempFolder folder;
};

TEST_F(ProjectKindsTest, EveryKindIsNamedOnceAndShowsItsModeUnitsAndWhetherItComputes) {
    std::set<std::string> names;
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(names.insert(k.name).second) << "named twice";
        k.build();
        EXPECT_EQ(g.UseMeasuredValues != 0, k.measured);
        EXPECT_EQ(FnUnitSystemName(), k.si ? "S.I." : "In-lb");
        // The four hoods of the start-up system are there in every kind but
        // the one whose hoods were chopped off.
        const std::string name = k.name;
        if (name == "main left with a sole branch") {
            for (Int h : {20, 30, 40}) EXPECT_TRUE(g.IdInUse[h] != 0 && FnIsBranchEntry(h)) << h;
        } else if (name != "device with its inlet chopped") {
            for (Int h : {10, 20, 30, 40}) EXPECT_TRUE(g.IdInUse[h] != 0 && FnIsBranchEntry(h)) << h;
        }
        EXPECT_EQ(RecomputeError().has_value() || !FnSystemResultsAreNumbers(), !k.computes);
        EXPECT_EQ(TheProjectComputation().ErrorOfComputing().has_value(), !k.computes);
        // Making a kind says nothing to the user.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
        ui.messages.clear();
    }
}

TEST_F(ProjectKindsTest, TheStartUpSystemHasItsHoodsMainsDeviceAndFanChain) {
    Kind("start-up").build();
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
    EXPECT_TRUE(IsDevice(630));
    EXPECT_EQ(g.AirCleanerFixTandW[g.AirCleanerNo[630]], kFalse);
    EXPECT_EQ(g.DownId[kFanInletId], kFanId);
    EXPECT_EQ(g.DownId[kFanId], kFanOutletId);
    for (Int id : {140, 240, 340}) EXPECT_NE(g.IdInUse[id], 0) << id;
    EXPECT_EQ(g.SlotComputedVariable[10], 0);
    EXPECT_FALSE(FnEnoughMeasuredDucts());
}

TEST_F(ProjectKindsTest, TheSlotHoodHasTheSlotsTypedAndItsHeightDerived) {
    Kind("slot hood").build();
    EXPECT_EQ(g.SlotComputedVariable[10], kSlotHeight);
    EXPECT_EQ(g.Lslot[10], 24.0f);
    EXPECT_EQ(g.Nslot[10], 2.0f);
    EXPECT_GT(g.Hslot[10], 0.0f);
    // Two slots of 24 in. by the derived height give the hood's slot area.
    EXPECT_NEAR(g.SlotArea[10], 2 * 24 * g.Hslot[10] / 144, 1e-4 * g.SlotArea[10]);
    EXPECT_GT(std::fabs(g.SPslot[10]), 0.0f);
    // The other hoods have no slot.
    for (Int h : {20, 30, 40}) EXPECT_EQ(g.SlotComputedVariable[h], 0) << h;
}

TEST_F(ProjectKindsTest, TheDeviceKindsHaveTheirKnownValuesAndTheTandWSwitchAsNamed) {
    for (const char* name : {"device", "device T and w"}) {
        SCOPED_TRACE(name);
        Kind(name).build();
        ASSERT_TRUE(IsDevice(630));
        const Int slot = g.AirCleanerNo[630];
        EXPECT_EQ(g.AirCleanerSPfixed[slot], 0.5f);
        EXPECT_EQ(g.AirCleanerKnownSP[slot], 2.0f);
        EXPECT_EQ(g.AirCleanerKnownAirflow[slot], 3600.0f);
        EXPECT_EQ(g.AirCleanerExponent[slot], 1.8f);
        const bool tAndW = std::string(name) == "device T and w";
        EXPECT_EQ(g.AirCleanerFixTandW[slot], tAndW ? kTrue : kFalse);
        if (tAndW) {
            EXPECT_EQ(g.Tdb[630], 95.0f);
            EXPECT_EQ(g.H2O[630], 0.02f);
        }
    }
}

TEST_F(ProjectKindsTest, TheDeviceAfterTheFanIsTheFirstOfTwoInsertedDucts) {
    Kind("device after the fan").build();
    EXPECT_EQ(g.DownId[kFanOutletId], 90);
    EXPECT_EQ(g.DownId[90], 91);
    EXPECT_EQ(g.UPcoll[91], 90);
    EXPECT_TRUE(IsDevice(90));
    EXPECT_FALSE(IsDevice(91));
    EXPECT_TRUE(IsDevice(630));
    EXPECT_EQ(g.NumberOfAirCleaners, 2);
}

TEST_F(ProjectKindsTest, TheDeviceEndingTheDischargeSideEntersTheRoot) {
    Kind("device ending the discharge side").build();
    EXPECT_EQ(g.DownId[kFanOutletId], 90);
    EXPECT_EQ(g.DownId[90], g.RootId);
    EXPECT_TRUE(IsDevice(90));
    EXPECT_TRUE(IsDevice(630));
}

// The first device removed leaves its slot free with its data; the device
// after the fan keeps the second slot.
TEST_F(ProjectKindsTest, TheFirstDeviceRemovedLeavesItsSlotFreeBeforeTheDeviceAfterTheFan) {
    Kind("device after the fan, the first device removed").build();
    EXPECT_TRUE(IsDevice(90));
    EXPECT_EQ(g.AirCleanerNo[90], 2);
    EXPECT_FALSE(IsDevice(630));
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 0);
    EXPECT_EQ(g.AirCleanerKnownSP[1], 2.0f);
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
}

TEST_F(ProjectKindsTest, TheDeviceGivenAWallIsShownOnTheLayout) {
    Kind("device given a length, roughness and elbow coefficient").build();
    EXPECT_TRUE(IsDevice(630));
    EXPECT_EQ(g.CurrentId, 630);
}

TEST_F(ProjectKindsTest, TheDuctOfAnotherSizeEndsTheDischargeSide) {
    Kind("duct of another size after the fan").build();
    EXPECT_EQ(g.DownId[kFanOutletId], 90);
    EXPECT_EQ(g.DownId[90], 91);
    EXPECT_EQ(g.DownId[91], g.RootId);
    EXPECT_LT(g.Dia[91], g.Dia[90]);
    EXPECT_NE(g.FixedSize[91], 0);
}

TEST_F(ProjectKindsTest, TheMainLeftWithASoleBranchHasItsOtherHoodAsItsOnlyDuct) {
    Kind("main left with a sole branch").build();
    EXPECT_EQ(g.IdInUse[10], 0);
    EXPECT_EQ(g.UPcoll[140], 0);
    EXPECT_EQ(g.UPb1[140] + g.UPb2[140], 20);
}

TEST_F(ProjectKindsTest, TheDuctsAfterTheFanAreInsertedBetweenTheFanOutletAndTheRoot) {
    Kind("ducts after the fan").build();
    EXPECT_EQ(g.DownId[kFanOutletId], 90);
    EXPECT_EQ(g.DownId[90], 91);
    EXPECT_EQ(g.DownId[91], g.RootId);
    EXPECT_EQ(g.RootId, 1000);
    EXPECT_FALSE(IsDevice(90));
    EXPECT_FALSE(IsDevice(91));
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
}

// The chop leaves 630 with nothing upstream: a hood end, which takes in
// room air and so is no device any more (as the project read back from its
// file has it), computed as a hood.
TEST_F(ProjectKindsTest, TheChoppedInletLeavesTheDeviceWithNothingUpstream) {
    Kind("device with its inlet chopped").build();
    EXPECT_EQ(g.IdInUse[340], 0);
    for (Int h : {10, 20, 30, 40}) EXPECT_EQ(g.IdInUse[h], 0) << h;
    EXPECT_NE(g.IdInUse[630], 0);
    EXPECT_EQ(g.UPb1[630], 0);
    EXPECT_EQ(g.UPcoll[630], 0);
    EXPECT_EQ(g.UPb2[630], 0);
    EXPECT_FALSE(IsDevice(630));
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 0);
    EXPECT_EQ(g.NumberOfAirCleaners, 0);
    EXPECT_GT(g.Qdry[630], 0.0f);  // a hood draws air; a device fed by nothing carried none
}

TEST_F(ProjectKindsTest, TheMeasuredKindsHaveReadingsOnHoodsMainsAndTheDeviceAndTheirFactorsAsNamed) {
    for (const char* name : {"measured", "measured and Fcorr", "measured and Fcorr, derivation ended"}) {
        SCOPED_TRACE(name);
        Kind(name).build();
        EXPECT_NE(g.UseMeasuredValues, 0);
        for (Int h : {10, 20, 30, 40}) {
            EXPECT_GT(g.Vmeas[h], 0.0f) << h;
            EXPECT_GT(g.MeasSPh[h], 0.0f) << h;
            EXPECT_GT(g.MeasSPend[h], 0.0f) << h;
        }
        for (Int id : {140, 240, 340, 630}) EXPECT_GT(g.MeasSPend[id], 0.0f) << id;
        EXPECT_TRUE(FnEnoughMeasuredDucts());
        const std::string kind = name;
        if (kind == "measured") {
            EXPECT_FALSE(FnFcorrValuesPresent());
            EXPECT_EQ(g.ComputeFcorrNow, kFalse);
            for (Int id : {10, 140, 630}) EXPECT_EQ(g.Fcorr[id], 0.0f) << id;
        } else {
            EXPECT_TRUE(FnFcorrValuesPresent());
            // Derived on the measured hoods and mains.
            for (Int id : {10, 20, 30, 40, 140, 240, 340}) EXPECT_NE(g.Fcorr[id], 0.0f) << id;
            EXPECT_EQ(g.ComputeFcorrNow != 0, kind == "measured and Fcorr");
        }
    }
}

// The schematic's "Diameter choices" switches sizing on whatever the mode:
// the project holds both switches, as the user left them, until the toggles
// screen's rules take sizing off again.
TEST_F(ProjectKindsTest, TheMeasuredKindWithSizingOnHoldsBothSwitches) {
    Kind("measured, sizing switched on").build();
    EXPECT_EQ(g.UseMeasuredValues, kTrue);
    EXPECT_EQ(g.AutomaticDuctSizing, kTrue);
    for (Int id : {10, 140, 630}) EXPECT_GT(g.MeasSPend[id], 0.0f) << id;
    EXPECT_FALSE(FnFcorrValuesPresent());
}

TEST_F(ProjectKindsTest, TheSIKindShowsSIAndKeepsTheLengthTypedInMetres) {
    Kind("S.I.").build();
    EXPECT_EQ(g.SIUnits, kTrue);
    // 6 m is 6 / 0.3048 ft.
    EXPECT_NEAR(g.Length[20], 6 / 0.3048, 1e-4);
}

TEST_F(ProjectKindsTest, TheUncomputableKindsFailAsNamed) {
    Kind("recompute raises").build();
    EXPECT_EQ(g.Altitude, -1e30f);
    EXPECT_EQ(RecomputeError(), std::optional<int>(kErrOverflow));

    Kind("results not numbers").build();
    EXPECT_EQ(g.Length[140], 3e38f);
    EXPECT_EQ(RecomputeError(), std::nullopt);
    EXPECT_FALSE(FnSystemResultsAreNumbers());
    // The fan's airflow, for one.
    EXPECT_TRUE(std::isnan(g.QactFinal[kFanId])) << g.QactFinal[kFanId];
}

// Every kind saved through the program's save opens through File > Open's
// routine, in a program that held nothing before, after another kind and
// after a system of 6 branches; the ones the system cannot be computed with
// open saying why, the others without a word after "File opened: ". The
// project opened shows the kind's mode and units.
TEST_F(ProjectKindsTest, EveryKindsSavedFileOpens) {
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        const std::string path = testing::SaveProjectKind(k, folder.dir.string());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].prompt.rfind("File saved: ", 0), 0u) << ui.messages[0].prompt;
        EXPECT_EQ(g.CurrentFileName, path);

        std::vector<testing::ProgramBefore> befores = testing::ProgramsBefore(k);
        befores.push_back({"a system of 6 branches", [] { testing::BuildStraightLineSystem(6); }});
        for (const testing::ProgramBefore& before : befores) {
            SCOPED_TRACE(before.name);
            before.make();
            ui.messages.clear();
            ASSERT_TRUE(OpenProjectFile(path));
            EXPECT_EQ(g.CurrentFileName, path);
            ASSERT_GE(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].prompt, "File opened: " + path);
            if (k.computes) {
                EXPECT_EQ(ui.messages.size(), 1u) << ui.messages.back().prompt;
            } else {
                ASSERT_EQ(ui.messages.size(), 2u);
                EXPECT_EQ(ui.messages[1].prompt.rfind("The project cannot be computed with the values of this file", 0),
                          0u)
                    << ui.messages[1].prompt;
            }
            EXPECT_EQ(TheProjectComputation().ErrorOfComputing().has_value(), !k.computes);
            EXPECT_EQ(g.SIUnits != 0, k.si);
            EXPECT_EQ(g.UseMeasuredValues != 0, k.measured);
            ui.messages.clear();
        }
    }
}

// The work a test puts a project through before it opens another does every
// step it names on the start-up system (a step refused without a word would
// leave the test comparing with a program that was merely shown a project).
TEST_F(ProjectKindsTest, WorkOnTheProjectDoesEveryStepOnTheStartUpSystem) {
    testing::BuildStartUpSystem();
    testing::WorkOnTheProject();
    // The readings typed on hood 10 and the factors derived from them.
    EXPECT_EQ(g.Vmeas[10], 4000.0f);
    EXPECT_NE(g.MeasSPend[10], 0.0f);
    EXPECT_NE(g.Fcorr[10], 0.0f);
    // A vendor's table typed, then one imported: the file chosen, the wheel to use.
    EXPECT_NE(g.FanTableFileName, "");
    EXPECT_EQ(g.FanWheelDiameterWillUse, 24.0f);
    EXPECT_NE(g.DamperShut[20], 0);
    EXPECT_EQ(g.SIUnits, kFalse);
    EXPECT_EQ(g.IdInUse[90], kFalse) << "90, inserted after the fan, is taken out again";
    EXPECT_EQ(g.DownId[kFanOutletId], g.RootId);
    EXPECT_EQ(g.Length[140], 33.0f);
    EXPECT_EQ(g.Qinput[40], 777.0f);
    EXPECT_EQ(g.Dia[240], 9.0f);
    EXPECT_EQ(g.Altitude, 1500.0f);
}

}  // namespace
}  // namespace tml
