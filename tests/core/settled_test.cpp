// A recompute ends in the settled state: the same inputs give the same
// numbers however often, and after whatever history, the system was computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/airflowbasis.h"
#include "engine/generator.h"
#include "engine/inputtable.h"
#include "engine/hoods.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_arrays.h"
#include "support/store_difference.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ValuesOfDuctsInUse;
using testing::ValuesThatMoved;

struct GeneratedSystem {
    Int branches;
    Int withFlex;
};
// The start-up system, a middle one, the most ducts of any generated system
// (200 branches with flexible duct) and the most branches.
const GeneratedSystem kSystems[] = {{4, kFalse}, {30, kTrue}, {200, kTrue}, {395, kFalse}};

void Build(const GeneratedSystem& s) {
    testing::BuildStartUpSystem();
    Int n = s.branches;
    CreateStraightLineSystem(n, s.withFlex, kTrue);  // ends with a ComputeSystem
}

// The hood with the lowest ID.
Int HoodOfTheLowestId() {
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i)
        if (FnIsBranchEntry(g.IdsInUseList[i]) != 0) return g.IdsInUseList[i];
    return 0;
}

// Loss ratios near 0 are differences of large products of pressure and
// airflow: below 0.01 they are compared to within 1e-6, not of themselves.
constexpr double kFloor = 0.01;

std::string FirstOf(const std::vector<std::string>& moved) {
    return moved.empty() ? "" : std::to_string(moved.size()) + " values, the first " + moved.front();
}

TEST(SettledComputation, ASecondRecomputeChangesNothing) {
    for (const auto& s : kSystems) {
        SCOPED_TRACE(::testing::Message() << s.branches << " branches");
        Build(s);
        EXPECT_EQ(g.ComputeSettled, kTrue);
        const int passesWhenBuilt = FnPassesOfLastRecompute();
        const auto first = ValuesOfDuctsInUse();
        // The recompute kept another model since: this one's passes run.
        const auto computed = SnapshotStore();
        g.Length[g.IdsInUseList[1]] += 1;
        ComputeSystem();
        RestoreStore(*computed);
        ComputeSystem();
        EXPECT_EQ(g.ComputeSettled, kTrue);
        // The passes start from nothing, not from the results the model
        // holds: they take the road they took when the system was built.
        EXPECT_EQ(FnPassesOfLastRecompute(), passesWhenBuilt);
        const auto moved = ValuesThatMoved(first, ValuesOfDuctsInUse(), 1e-4, kFloor);
        EXPECT_TRUE(moved.empty()) << FirstOf(moved);
    }
}

// A small system settles to where a further recompute changes nothing at
// all: its file, written after another recompute (as after an open), is the
// same to the last digit.
TEST(SettledComputation, ASmallSystemRecomputedAgainWritesTheSameFile) {
    for (const auto& s : {GeneratedSystem{4, kFalse}, GeneratedSystem{30, kTrue}}) {
        SCOPED_TRACE(::testing::Message() << s.branches << " branches");
        Build(s);
        const std::string text = ProjectFileText();
        ComputeSystem();
        const std::string again = ProjectFileText();
        std::size_t line = 1, at = 0;
        while (at < std::min(text.size(), again.size()) && text[at] == again[at])
            if (text[at++] == '\n') ++line;
        EXPECT_EQ(at, text.size()) << "differs from line " << line;
        EXPECT_EQ(again.size(), text.size());
    }
}

TEST(SettledComputation, ResultDoesNotDependOnHowOftenItWasComputed) {
    // A hood's airflow raised by a third, then computed once, or three times.
    for (const auto& s : kSystems) {
        SCOPED_TRACE(::testing::Message() << s.branches << " branches");
        std::vector<testing::DuctValue> once;
        for (int times : {1, 3}) {
            Build(s);
            g.Qinput[HoodOfTheLowestId()] *= 1.33f;
            for (int i = 0; i < times; ++i) ComputeSystem();
            EXPECT_EQ(g.ComputeSettled, kTrue);
            if (times == 1) {
                once = ValuesOfDuctsInUse();
                EXPECT_GT(FnPassesOfLastRecompute(), 1);  // the edit moved the system
            }
        }
        const auto moved = ValuesThatMoved(once, ValuesOfDuctsInUse(), 1e-4, kFloor);
        EXPECT_TRUE(moved.empty()) << FirstOf(moved);
    }
}

// A recompute reaches its answer whatever state it starts from: a hood's
// airflow raised or lowered and computed, then typed back and computed again
// from those results, gives every value the recompute from nothing gave
// (the system as built), to the last bit. Each duct's density is that of its
// own static pressure of the same pass, where two densities a float step
// apart give each other the lower, so the end does not follow the road.
TEST(SettledComputation, AnEditTypedBackGivesEveryBitOfTheSystemComputedFromNothing) {
    for (const auto& s : kSystems) {
        Build(s);
        const std::unique_ptr<Store> built = SnapshotStore();
        const Int hood = HoodOfTheLowestId();
        for (Single factor : {1.33f, 0.5f}) {
            SCOPED_TRACE(::testing::Message() << s.branches << " branches, a hood's airflow times " << factor);
            RestoreStore(*built);
            const Single design = g.Qinput[hood];
            g.Qinput[hood] = design * factor;
            ComputeSystem();
            g.Qinput[hood] = design;
            ComputeSystem();
            EXPECT_EQ(g.ComputeSettled, kTrue);
            g.ComputePasses = built->ComputePasses;  // counts the road's passes
            EXPECT_EQ(testing::StoreDifferenceText(*built, g), "");
        }
    }
}

// The passes a recompute of the model as it stands runs when it starts from
// the results of another model (a duct 1 ft longer).
int PassesRunFromAnotherStart() {
    const std::unique_ptr<Store> model = SnapshotStore();
    g.Length[g.IdsInUseList[1]] += 1;
    ComputeSystem();
    RestoreStore(*model);
    ComputeSystem();
    return FnPassesRunByLastRecompute();
}

// What a recompute costs follows the project's inputs, as its answer does:
// after an edit, and after the Open of the project saved, it runs the passes
// that a recompute of the same model from another start runs. A value the
// passes always set but did not start from nothing (a device's size), or one
// a project file does not hold (the root's shape), had them run every pass
// again from the inputs "put right".
TEST(SettledComputation, ARecomputeRunsThePassesOfItsInputsWhateverItStartsFrom) {
    const testing::TempFolder folder;
    for (const auto& s : kSystems) {
        SCOPED_TRACE(::testing::Message() << s.branches << " branches");
        Build(s);
        g.Qinput[HoodOfTheLowestId()] *= 1.33f;
        ComputeSystem();
        const int afterEdit = FnPassesRunByLastRecompute();
        EXPECT_EQ(PassesRunFromAnotherStart(), afterEdit) << "after an edit";
        ASSERT_TRUE(OpenOrSaveFile(kTrue, folder.Path("system.seg"), ".SEG"));
        ASSERT_TRUE(OpenProjectFile(folder.Path("system.seg")));
        const int opened = FnPassesRunByLastRecompute();
        EXPECT_EQ(PassesRunFromAnotherStart(), opened) << "after an Open";
    }
}

// The slot quantity a slot hood derives (its code: 1 the length, 2 the
// height, 3 the velocity) is the recompute's, as its file marks it: hood 10
// made a slot hood on the hood screen, its derived value then set to
// another (a file's, an earlier airflow's), the recompute gives every bit
// it gave and runs the passes a recompute from another start runs; so does
// the recompute after its airflow typed. The recompute had kept the length
// and the height, and the velocity of code 3, as inputs: a value of them
// other than its own, as every airflow typed leaves, took it a pass more.
TEST(SettledComputation, TheSlotValueAHoodDerivesIsNoInputOfTheRecompute) {
    struct Case {
        const char* derives;
        Int varNo;  // the slot value typed first, which names the code
        Single typed;
        Int code;
        Single& (*derived)();
    };
    const Case cases[] = {
        {"the length", 321, 0.75f, kSlotLength, []() -> Single& { return g.Lslot[10]; }},
        {"the height", 316, 24, kSlotHeight, []() -> Single& { return g.Hslot[10]; }},
        {"the velocity", 311, 2, kSlotVelocity, []() -> Single& { return g.Vslot[10]; }},
    };
    testing::FakeUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.derives);
        testing::BuildStartUpSystem();
        testing::kinds_detail::TypeHoodValue(10, c.varNo, c.typed);
        ASSERT_EQ(g.SlotComputedVariable[10], c.code);
        ASSERT_EQ(g.ComputeSettled, kTrue);
        ASSERT_GT(c.derived(), 0.0f);
        const int passes = PassesRunFromAnotherStart();
        const std::unique_ptr<Store> computed = SnapshotStore();
        c.derived() = 3 * c.derived() + 1;
        ComputeSystem();
        EXPECT_EQ(testing::StoreDifferenceText(*computed, g), "");
        EXPECT_EQ(FnPassesRunByLastRecompute(), passes);

        g.CurrentId = 10;
        Single airflow = 1.33f * g.Qinput[10], display = airflow;
        AssignValueToVariableNo(301, 10, airflow, display);
        ComputeSystem();
        const int afterTyped = FnPassesRunByLastRecompute();
        EXPECT_EQ(PassesRunFromAnotherStart(), afterTyped) << "after the airflow typed";
    }
}

// Measured mode after a derivation, hood 40 read without a velocity and
// given its design on "Q in duct" or "Qaltitude": its standard airflow is
// worked out from its design in every pass, at the pressure the pass gives
// it, and is no input of the recompute. After its dry bulb typed, the
// recompute runs one round of passes, gives every bit and runs the passes a
// recompute from another start runs, and the Open of the project's save;
// kept from the recompute before, the airflow was an input the first pass
// put right, and the passes ran a round again (11 passes for 5).
TEST(SettledComputation, TheDesignAirflowOfAHoodInTheModesIsNoInputOfTheRecompute) {
    using testing::kinds_detail::kVmeasColumn;
    constexpr int kBasisColumn = 10, kTductColumn = 7;
    testing::FakeUi ui;
    const testing::TempFolder folder;
    for (const char* kind : {"measured and Fcorr, derivation ended", "measured at the hoods alone, Fcorr derived"})
        for (const char* basis : {"Q in duct", "Qaltitude"}) {
            SCOPED_TRACE(std::string(kind) + ", " + basis);
            testing::ProjectKindNamed(kind).build();
            testing::kinds_detail::TypeReading(40, kVmeasColumn, "");
            ASSERT_TRUE(StoreInputTableEdit(InputTableKind::QuickInputs, 40, kBasisColumn, basis).stored);
            ComputeSystem();
            ASSERT_TRUE(g.UseMeasuredValues != 0 && g.ComputeFcorrNow == 0 && FnHoodAirflowIsDesignInModes(40));
            ASSERT_TRUE(StoreInputTableEdit(InputTableKind::QuickInputs, 40, kTductColumn, "150").stored);
            ComputeSystem();
            const int typed = FnPassesRunByLastRecompute();
            // One round: its settled passes and the one that meets a state
            // again.
            EXPECT_LE(typed, FnPassesOfLastRecompute() + 1);
            const std::unique_ptr<Store> computed = SnapshotStore();
            EXPECT_EQ(PassesRunFromAnotherStart(), typed) << "from another start";
            EXPECT_EQ(testing::StoreDifferenceText(*computed, g), "");
            ASSERT_TRUE(OpenOrSaveFile(kTrue, folder.Path("typed.seg"), ".SEG"));
            ASSERT_TRUE(OpenProjectFile(folder.Path("typed.seg")));
            EXPECT_EQ(FnPassesRunByLastRecompute(), typed) << "the Open of its save";
        }
}

// A system never computed has inputs its first pass puts right (sizes,
// slots): the passes of the round that pass cut short count too.
TEST(SettledComputation, ThePassesRunCountEveryRound) {
    testing::BuildStartUpSystem();
    Int branches = 30;
    PrepareStraightLineSystem(branches, kTrue, kTrue);
    ComputeSystem();
    const int fromCold = FnPassesRunByLastRecompute();
    EXPECT_EQ(fromCold, PassesRunFromAnotherStart() + 1);
}

TEST(SettledComputation, StartUpSystemCarriesItsSettledAirflow) {
    // Found by recomputing the start-up system until it no longer moved; a
    // single pass gave 4179.7 cfm.
    testing::BuildStartUpSystem();
    EXPECT_NEAR(g.Qdry[kFanInletId], 4323.6, 0.1);
    EXPECT_NEAR(g.Qfinal[kFanId], 4323.6, 0.1);
}

}  // namespace
}  // namespace tml
