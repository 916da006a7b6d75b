// A recompute of the model its last recompute left returns at once, and
// gives every bit a recompute running its passes gives: the model is the
// same one, however it came to be so. A model changed in any way (an input,
// a result, a store reset, a copy put back) is computed as it stands. A
// recompute whose passes do not come back to a state by their bound tells
// the user it did not settle, whether they still moved or only their last
// digits wandered, and stays as it was told while nothing changes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/generator.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "engine/warnings.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_difference.h"
#include "support/store_findings.h"
#include "support/store_poison.h"

namespace tml {
namespace {

using testing::ProjectKind;
using testing::ProjectKinds;
using testing::StoreDifferenceText;

// The model a recompute of `model` leaves when it cannot return at once: the
// recompute before it was of another project, computed to other values.
std::unique_ptr<Store> FullRecomputeOf(const Store& model) {
    testing::BuildStartUpSystem();
    g.Qinput[10] *= 1.5f;
    testing::ComputeAsFarAsItGoes();
    EXPECT_FALSE(g == model) << "the other project is the model itself";
    RestoreStore(model);
    testing::ComputeAsFarAsItGoes();
    return SnapshotStore();
}

class RecomputeOfComputedModel : public ::testing::Test {
protected:
    testing::FakeUi ui;

    // The model as the program leaves it, recomputed once more (nothing
    // changed since the recompute before) and again after that, against a
    // recompute of the same model that runs its passes.
    void ExpectEveryBitOfAFullRecompute() {
        testing::ComputeAsFarAsItGoes();
        const std::unique_ptr<Store> left = SnapshotStore();
        testing::ComputeAsFarAsItGoes();
        const std::unique_ptr<Store> once = SnapshotStore();
        testing::ComputeAsFarAsItGoes();
        const std::unique_ptr<Store> twice = SnapshotStore();
        const std::unique_ptr<Store> full = FullRecomputeOf(*left);
        EXPECT_EQ(StoreDifferenceText(*full, *once), "");
        EXPECT_EQ(StoreDifferenceText(*full, *twice), "");
    }
};

TEST_F(RecomputeOfComputedModel, GivesEveryBitAFullRecomputeGivesOnEveryKindOfProject) {
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        k.build();
        ExpectEveryBitOfAFullRecompute();
    }
}

TEST_F(RecomputeOfComputedModel, GivesEveryBitAFullRecomputeGivesOnLargeSystemsAndOneThatWentBackAndForth) {
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"200 branches with flexible duct", [] { testing::BuildStraightLineSystem(200, kTrue); }},
        {"395 branches", [] { testing::BuildStraightLineSystem(395, kFalse); }},
        {"two states a float step apart", [] { ASSERT_TRUE(OpenProjectFile(testing::kTwoStateProject)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        ExpectEveryBitOfAFullRecompute();
    }
}

// Each change is made to the start-up system as its recompute left it;
// the recompute after it gives what a recompute running its passes gives
// the changed model, and that is not the model as it was changed.
TEST_F(RecomputeOfComputedModel, AModelChangedInAnyWayIsComputedAsItStands) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a hood's airflow typed", [] { g.Qinput[10] *= 1.33f; }},
        {"a duct's final airflow a float step up",
         [] { g.Qfinal[140] = std::nextafter(g.Qfinal[140], std::numeric_limits<Single>::infinity()); }},
        {"the settling's verdict", [] { g.ComputeSettled = kFalse; }},
        {"the store reset", [] { ResetStore(); }},
        {"the store reset and another system prepared in it, not computed",
         [] {
             const std::string programFolder = g.ProgramFolder;
             ResetStore();
             g.ProgramFolder = programFolder;
             SetProgramDefaults();
             SetUpNameTables();
             SetDefaultDiameterList();
             Int branches = 30;
             PrepareStraightLineSystem(branches, kTrue, kTrue);
         }},
        {"an edit computed on a copy that was put back (a table shown as computed)",
         [] {
             g.Qinput[20] *= 1.33f;
             WithModelUnchanged([] { testing::ComputeAsFarAsItGoes(); });
         }},
        {"a copy of an earlier edit put back after later ones were computed",
         [] {
             g.Qinput[30] *= 1.33f;
             const std::unique_ptr<Store> edited = SnapshotStore();
             testing::ComputeAsFarAsItGoes();
             g.Qinput[40] *= 1.33f;
             testing::ComputeAsFarAsItGoes();
             RestoreStore(*edited);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A store reset holds no system for the store's check to hold to.
        std::optional<testing::StoreCheckOff> noSystem;
        if (std::string(c.name).starts_with("the store reset")) noSystem.emplace();
        testing::BuildStartUpSystem();
        testing::ComputeAsFarAsItGoes();
        c.change();
        const std::unique_ptr<Store> changed = SnapshotStore();
        testing::ComputeAsFarAsItGoes();
        const std::unique_ptr<Store> recomputed = SnapshotStore();
        EXPECT_FALSE(*recomputed == *changed) << "the change is one a recompute leaves as it is";
        EXPECT_EQ(StoreDifferenceText(*FullRecomputeOf(*changed), *recomputed), "");
    }
}

// The error a recompute raises ("" for none); the model it left is in g.
std::string ErrorOfRecompute() {
    try {
        ComputeSystem();
    } catch (const RuntimeError& e) {
        return "error " + std::to_string(e.number()) + " in " + e.source();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A recompute whose passes run (every hood's airflow changed) writes no text
// of the model and none of the values set apart as written by no pass: the
// rounds of passes copy and compare the values a pass may write alone to see
// whether a pass put right an input it read, and a model whose texts alone
// changed is one whose recompute is known. On every kind of project, those
// the recompute raises for as well.
TEST_F(RecomputeOfComputedModel, WritesNoTextAndNoneOfTheValuesNoPassWrites) {
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        k.build();
        for (Int id = 1; id <= 1000; ++id)
            if (g.IdInUse[id] != 0 && FnIsBranchEntry(id)) g.Qinput[id] = 1.33f * g.Qinput[id] + 10;
        const std::unique_ptr<Store> before = SnapshotStore();
        ErrorOfRecompute();
        // The model before, with the values a pass may write as the recompute left them.
        const std::unique_ptr<Store> expected = SnapshotStore();
        *expected = *before;
        static_cast<StorePassValues&>(*expected) = g;
        EXPECT_EQ(StoreDifferenceText(*expected, g), "");
    }
}

// Every element of a member made other than it was, a second way to the
// value of its own testing::Poison gives it (which a member may take as it
// took its value before: a code of 77 read as the one it held): a number
// moved, a flag or a link turned over, a text added to.
void Turn(Single& v) { v = v == 0 ? 1.0f : -2 * v; }
void Turn(std::string& v) { v += " turned"; }
template <class T>
    requires std::is_integral_v<T>
void Turn(T& v) {
    v = static_cast<T>(v == 0 ? -1 : 0);
}
void Turn(bool& v) { v = !v; }
void Turn(DuctDesign& d) {
    Turn(d.kept), Turn(d.airKept), Turn(d.Qinput), Turn(d.Qinputbasis), Turn(d.Qdry), Turn(d.Fhood),
        Turn(d.FixedSize), Turn(d.SlotComputedVariable), Turn(d.Vslot), Turn(d.Lslot), Turn(d.Hslot), Turn(d.Tdb),
        Turn(d.H2O);
}
void Turn(DeviceDesign& d) {
    Turn(d.kept), Turn(d.KnownSP), Turn(d.KnownAirflow), Turn(d.KnownDensityFactor), Turn(d.KnownHumidityRatio);
}
void Turn(DesignSwitches& d) {
    Turn(d.kept), Turn(d.AutomaticDuctSizing), Turn(d.UseDampers), Turn(d.SetAirflowsAtFanLevel),
        Turn(d.SPAffectsDensity);
}
void Turn(std::vector<LeftOutDuct>& ducts) {
    if (ducts.empty()) ducts.push_back({10, 1, {1.0f}});
    for (LeftOutDuct& d : ducts)
        for (Single& v : d.values) Turn(v);
}
template <class A>
    requires requires(A& a) { testing::ForEachElement(a, [](auto&) {}); }
void Turn(A& a) {
    testing::ForEachElement(a, [](auto& e) { Turn(e); });
}

// A change to one member of the store, by the member's name.
struct MemberChange {
    const char* name;
    void (*change)(Store&);
};
const MemberChange kEveryMemberChanged[] = {
#define TML_CHANGES(name) \
    {#name " given a value of its own", [](Store& s) { testing::Poison(s.name); }}, \
    {#name " turned over", [](Store& s) { Turn(s.name); }},
    TARMELO_STORE_MEMBERS(TML_CHANGES)
#undef TML_CHANGES
};

// The early return (the model the last recompute left, to the last bit)
// hides no change: each member of the store changed in turn, the members
// added later as well (the list of members is the store's), the recompute
// gives every value and the error that a program just started gives the
// same model. A program just started holds no model of a last recompute,
// and nor does one whose last recompute raised. On every kind of project.
class AnyMemberChanged : public ::testing::TestWithParam<std::size_t> {
protected:
    testing::FakeUi ui;
    // Each member given a value no command gives it, links and lists too.
    testing::StoreCheckOff membersPoisoned;
};

TEST_P(AnyMemberChanged, IsComputedAsAProgramJustStartedComputesIt) {
    ProjectKinds()[GetParam()].build();
    testing::ComputeAsFarAsItGoes();
    // Kept apart and reused: a copy of the store is large.
    const std::unique_ptr<Store> computed = SnapshotStore(), raising = SnapshotStore(), changed = SnapshotStore(),
                                 here = SnapshotStore();
    g.Altitude = -1e30f;  // the barometric pressure overflows
    *raising = g;
    for (const MemberChange& m : kEveryMemberChanged) {
        SCOPED_TRACE(m.name);
        RestoreStore(*computed);
        testing::ComputeAsFarAsItGoes();  // the model the last recompute left, if it left one
        m.change(g);
        *changed = g;
        const std::string errorHere = ErrorOfRecompute();
        *here = g;
        RestoreStore(*raising);
        EXPECT_THROW(ComputeSystem(), RuntimeError);
        RestoreStore(*changed);
        EXPECT_EQ(errorHere, ErrorOfRecompute());
        if (!(g == *here)) ADD_FAILURE() << StoreDifferenceText(g, *here);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AnyMemberChanged, ::testing::Range<std::size_t>(0, ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return ProjectKindPlainName(ProjectKinds()[info.param]);
                         });

// A recompute that raised is not taken as done: the same model raises again
// on every recompute, as a screen's refresh or a command asks.
TEST_F(RecomputeOfComputedModel, ARecomputeThatRaisedRaisesAgain) {
    for (const ProjectKind& k : ProjectKinds()) {
        if (k.computes) continue;
        SCOPED_TRACE(k.name);
        k.build();
        for (int times = 1; times <= 3; ++times) {
            SCOPED_TRACE(std::to_string(times) + " recomputes");
            EXPECT_THROW(ComputeSystemChecked(), RuntimeError);
            EXPECT_TRUE(FnErrorOfComputingSystem().has_value());
        }
    }
}

// The words of the missing-inputs report that tell a recompute did not settle.
constexpr const char* kDidNotSettle = "The last recompute did not settle after 40 passes";

// A generated system whose ducts are all one length, far longer than any
// plant's: the longer the ducts, the slower the passes settle. At 3400 ft the
// four-branch system's passes still move at their bound; at 1550 ft the
// forty-branch system's settle (below 1e-5 of every airflow and pressure)
// at the 19th, and its last digits still wander at the bound, coming back to
// no state.
struct LongDuctSystem {
    const char* name;
    Int branches;
    Single length;  // ft, of every duct
};
const LongDuctSystem kUnsettledSystems[] = {
    {"four branches, passes still moving", 4, 3400},
    {"forty branches, last digits still wandering", 40, 1550},
};

void MakeEveryDuctLong(Single length) {
    for (int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) g.Length[id] = length;
}

TEST(UnsettledRecompute, ASystemThatDoesNotComeBackToAStateIsToldNotSettledAsOneStillMoving) {
    for (const LongDuctSystem& s : kUnsettledSystems) {
        SCOPED_TRACE(s.name);
        testing::BuildStraightLineSystem(s.branches);
        ASSERT_EQ(g.ComputeSettled, kTrue) << "the system as built settles";
        EXPECT_FALSE(FnRecomputeDidNotSettle());
        EXPECT_EQ(FnMissingInputsReport(kFalse, kTrue, kFalse).find(kDidNotSettle), std::string::npos);
        MakeEveryDuctLong(s.length);
        ComputeSystem();
        EXPECT_EQ(g.ComputeSettled, kFalse);
        EXPECT_EQ(g.ComputePasses, kMaxComputePasses);
        EXPECT_TRUE(FnRecomputeDidNotSettle());
        EXPECT_NE(FnMissingInputsReport(kFalse, kTrue, kFalse).find(kDidNotSettle), std::string::npos);
        // A recompute with nothing changed (a screen's timer, a screen
        // shown) leaves it as the user was told of it, told again.
        const std::unique_ptr<Store> left = SnapshotStore();
        ComputeSystem();
        EXPECT_EQ(StoreDifferenceText(*left, g), "");
        EXPECT_TRUE(FnRecomputeDidNotSettle());
        // Every recompute starts its passes from nothing: one that runs them
        // stops where this one stopped, settled or not.
        EXPECT_EQ(StoreDifferenceText(*left, *FullRecomputeOf(*left)), "");
    }
}

// Systems whose passes went on moving, or went round states a float step
// apart, while each duct's density was taken from the static pressure the
// pass before left: the density of a duct with pressures of some hundred
// in. w.g. moves its pressure more than the pressure moves its density. Each
// duct's density is that of its own pressure of the same pass now: they
// settle, and a recompute of what they left changes no bit.
TEST(UnsettledRecompute, SystemsWhoseDensitiesLaggedAPassBehindSettle) {
    const LongDuctSystem settling[] = {
        {"four branches of 3000 ft, once still moving at the bound", 4, 3000},
        {"thirty branches of 1500 ft, once wandering in their last digits", 30, 1500},
    };
    for (const LongDuctSystem& s : settling) {
        SCOPED_TRACE(s.name);
        testing::BuildStraightLineSystem(s.branches);
        MakeEveryDuctLong(s.length);
        ComputeSystem();
        EXPECT_EQ(g.ComputeSettled, kTrue);
        EXPECT_FALSE(FnRecomputeDidNotSettle());
        ComputeSystem();  // as a screen's timer does: the count of passes it finds
        const std::unique_ptr<Store> left = SnapshotStore();
        const std::unique_ptr<Store> full = FullRecomputeOf(*left);
        EXPECT_EQ(StoreDifferenceText(*left, *full), "");
    }
}

}  // namespace
}  // namespace tml
