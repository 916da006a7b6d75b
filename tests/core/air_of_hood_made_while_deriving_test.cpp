// A hood made while correction factors are derived has no airflow until a
// velocity is read at it. The air the user gives it (a dry bulb, a humidity
// ratio) is its own all the same: an edit of another duct, which completes
// every duct's inputs, leaves it; the save reopens with it in a program
// just started; and the end of the modes keeps it when the hood takes the
// default airflow. A hood just made takes the default air.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/fragment.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fresh_program_files.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"

namespace tml {
namespace {

using testing::ProjectFileDifference;

constexpr Int kTduct = 344, kHumidityRatio = 343, kLength = 317;
constexpr Single kTypedTdb = 95, kTypedHumidityRatio = 0.012f;

// The places a duct table takes a hood's air.
struct AirPlace {
    const char* name;
    InputTableKind table;
};
constexpr AirPlace kPlaces[] = {{"Quick inputs", InputTableKind::QuickInputs},
                                {"the schematic's table", InputTableKind::Schematic}};

class AirOfHoodMadeWhileDeriving : public testing::FreshProgramFiles {
protected:
    // Hood's dry bulb and humidity ratio typed at place, the table's
    // recompute after each.
    static void TypeAir(const AirPlace& place, Int hood) {
        ASSERT_TRUE(testing::TypeInDuctTable(place.table, kTduct, hood, kTypedTdb));
        testing::ComputeAsFarAsItGoes();
        ASSERT_TRUE(testing::TypeInDuctTable(place.table, kHumidityRatio, hood, kTypedHumidityRatio));
        testing::ComputeAsFarAsItGoes();
    }

    // An edit of another duct on Quick inputs: a main's length, which
    // completes every duct's inputs, and the screen's recompute.
    static void TypeAnotherDuctsLength(Int hood) {
        Int main = 0;
        for (Int id = 1; id <= kMaxDuctId && main == 0; ++id)
            if (g.IdInUse[id] != 0 && id != hood && FnHasUpstream(id) != 0 && g.AirCleanerNo[id] == 0 &&
                id < kFanInletId)
                main = id;
        ASSERT_NE(main, 0);
        ASSERT_TRUE(testing::TypeInDuctTable(InputTableKind::QuickInputs, kLength, main, g.Length[main] + 7));
        testing::ComputeAsFarAsItGoes();
    }

    static void ExpectTheAirTyped(Int hood, const std::string& when) {
        EXPECT_EQ(g.Tdb[hood], kTypedTdb) << when;
        EXPECT_EQ(g.H2O[hood], kTypedHumidityRatio) << when;
    }

    // The project saved and opened in a program just started: the air
    // typed, and the project the session had.
    void ExpectTheSaveReopensWithTheAir(Int hood, const std::string& name) {
        const std::string session = testing::FileASaveWrites();
        const std::string saved = Save(name);
        ASSERT_TRUE(OpenInAFreshProgram(saved)) << ui.lastMessage();
        ExpectTheAirTyped(hood, name + " reopened");
        EXPECT_EQ(ProjectFileDifference(session, testing::FileASaveWrites()), "") << name << " reopened";
    }

    // The air typed for hood at each place stays across another duct's
    // edit, the save and the open in a program just started, and the end
    // of the derivation and of measured mode.
    void ExpectTheAirKept(const std::function<void()>& make, Int hood) {
        for (const AirPlace& place : kPlaces) {
            SCOPED_TRACE(place.name);
            make();
            ASSERT_NE(g.ComputeFcorrNow, 0);
            ASSERT_NE(FnIsBranchEntry(hood), 0);
            ASSERT_EQ(g.Qinput[hood], 0) << "the hood has an airflow";
            TypeAir(place, hood);
            ExpectTheAirTyped(hood, "typed");
            TypeAnotherDuctsLength(hood);
            ExpectTheAirTyped(hood, "after another duct's length");
            ExpectTheSaveReopensWithTheAir(hood, "deriving.seg");
            TypeAnotherDuctsLength(hood);
            ExpectTheAirTyped(hood, "after another duct's length in the program that opened the save");

            // "Compute Fcorr values now" unticked: the hood takes the
            // default airflow, and keeps its air.
            MeasuredModeTick();
            testing::ComputeAsFarAsItGoes();
            ASSERT_EQ(g.ComputeFcorrNow, 0);
            EXPECT_EQ(g.Qinput[hood], g.DefaultMinimumAirflow);
            ExpectTheAirTyped(hood, "derivation ended");
            ExpectTheSaveReopensWithTheAir(hood, "derivation_ended.seg");
            SetMeasuredValuesMode(false);
            testing::ComputeAsFarAsItGoes();
            ExpectTheAirTyped(hood, "measured mode ended");
            ExpectTheSaveReopensWithTheAir(hood, "modes_ended.seg");
        }
    }
};

// Files saved while deriving with hood 11 connected meanwhile: the S.I.
// project of the suite's kept designs, and the start-up system's.
TEST_F(AirOfHoodMadeWhileDeriving, TheAirTypedStaysOnFilesSavedWhileDeriving) {
    for (const char* file : {"kept/connected_while_deriving.seg", "reopen/hood_11_connected_while_deriving.seg"}) {
        SCOPED_TRACE(file);
        const std::string copy = testing::CopyOfSuiteFile(file, folder.dir.string());
        ExpectTheAirKept([&] { ASSERT_TRUE(OpenInAFreshProgram(copy)) << ui.lastMessage(); }, 11);
    }
}

// Every kind a derivation runs on, hood 50 connected on the layout while it
// runs: the hood takes the default air, and then keeps what is typed.
TEST_F(AirOfHoodMadeWhileDeriving, TheAirTypedStaysOnEveryKindThatDerives) {
    int kinds = 0;
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        if (!kind.computes) continue;
        SCOPED_TRACE(kind.name);
        kind.build();
        testing::StartADerivation();
        Int main = 0;
        for (Int id : {140, 240, 340})
            if (main == 0 && g.IdInUse[id] != 0 && g.UPb1[id] == 0) main = id;
        if (g.ComputeFcorrNow == 0 || main == 0) continue;
        ++kinds;
        const auto make = [&] {
            kind.build();
            testing::StartADerivation();
            g.CurrentId = main;
            testing::kinds_detail::AfterLayoutEdit(AddUpstreamId(main, kSlotUpBranch1, 50), "hood 50 connected");
            EXPECT_EQ(g.Tdb[50], g.Tdb[0]) << "a hood just made";
            EXPECT_EQ(g.H2O[50], g.H2O[0]) << "a hood just made";
        };
        ExpectTheAirKept(make, 50);
    }
    EXPECT_GE(kinds, 4);
}

}  // namespace
}  // namespace tml
