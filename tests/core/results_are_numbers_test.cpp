// Every value a recompute writes, which the tables, the report and the file
// show, is a number, or the project is told that it cannot be computed: at
// the open, and for an entry that would make it so, which is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/generator.h"
#include "engine/inputtable.h"
#include "engine/measured.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/store_difference.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ProjectKind;
using testing::ProjectKinds;

constexpr Single kPoison = 4321.5f;
constexpr Single kNoNumbers[] = {std::numeric_limits<Single>::quiet_NaN(), std::numeric_limits<Single>::infinity(),
                                 -std::numeric_limits<Single>::infinity()};

// A float of the store the recompute may write: one of each duct (an array
// of every ID) or one of the system.
struct Float {
    std::string name;
    std::function<Single&(Int id)> at;  // the system's ignore id
    bool perDuct;
};

template <class T>
void AddFloat(std::vector<Float>& floats, const char* name, T& member) {
    if constexpr (std::is_same_v<T, Duct1001<Single>> || std::is_same_v<T, Duct1002<Single>>)
        floats.push_back({name, [&member](Int id) -> Single& { return member[id]; }, true});
    else if constexpr (std::is_same_v<T, Single>)
        floats.push_back({name, [&member](Int) -> Single& { return member; }, false});
}

std::vector<Float> FloatsOfTheStore() {
    std::vector<Float> floats;
#define F(name) AddFloat(floats, #name, g.name);
    TARMELO_STORE_MEMBERS(F)
#undef F
    return floats;
}

std::vector<Int> DuctsInUse() {
    std::vector<Int> ids;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) ids.push_back(id);
    return ids;
}

// The duct where a recompute of the model with f poisoned on every duct in
// use worked f out, or -1 when it did nowhere; for a float of the system, 0
// when the recompute worked it out.
Int WhereTheRecomputeWrites(const Float& f) {
    const std::vector<Int> ducts = DuctsInUse();
    if (f.perDuct) {
        for (Int id : ducts) f.at(id) = kPoison;
    } else {
        f.at(0) = kPoison;
    }
    try {
        ComputeSystem();
    } catch (const RuntimeError&) {
    }
    // A value the recompute clears, or gives its sign, is an input it tidies.
    const auto worked = [](Single v) { return v != kPoison && v != -kPoison && v != 0; };
    if (!f.perDuct) return worked(f.at(0)) ? 0 : -1;
    for (Int id : ducts)
        if (worked(f.at(id))) return id;
    return -1;
}

// What nothing shows: the fan's power (its airflow times its pressure, which
// runs out of the range of its number before any pressure does), the fit of
// the vendor's table, which the fan screens judge for themselves, and the
// engine's own working value.
bool ShownNowhere(const std::string& name) {
    for (const char* hidden : {"FanAirPower", "FanBrakePower", "FanInterceptComputed", "FanSlopeComputed",
                               "FanFitRsq", "PsychEnhancementFactor"})
        if (name == hidden) return true;
    return false;
}

// Found from what the recompute does, not from a list of it: each float of
// the store poisoned in turn, the project recomputed, and where the
// recompute wrote it, the float made no number as a recompute leaves it.
TEST(ResultsAreNumbers, EveryValueARecomputeWritesIsLookedAt) {
    testing::FakeUi ui;
    const std::vector<Float> floats = FloatsOfTheStore();
    ASSERT_GT(floats.size(), 100u);
    std::set<std::string> written;
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.computes) continue;
        SCOPED_TRACE(k.name);
        k.build();
        ComputeSystem();
        const std::unique_ptr<Store> computed = SnapshotStore();
        ASSERT_TRUE(FnSystemResultsAreNumbers());
        for (const Float& f : floats) {
            RestoreStore(*computed);
            const Int where = WhereTheRecomputeWrites(f);
            if (where < 0) continue;
            written.insert(f.name);
            for (const Single none : kNoNumbers) {
                RestoreStore(*computed);
                f.at(where) = none;
                EXPECT_EQ(FnSystemResultsAreNumbers(), ShownNowhere(f.name))
                    << f.name << (f.perDuct ? "(" + std::to_string(where) + ")" : "") << " = " << none;
            }
        }
    }
    // Those the check began with among them, and those that went unseen.
    for (const char* name : {"Qdry", "SPJ", "Xend", "Xrun", "TPendFlow", "ObsXrun", "SystemCoefficient",
                             "FanStaticPressure", "FanRpmNeeded"})
        EXPECT_TRUE(written.count(name)) << name;
}

// The look is made in two ways: a duct at a time where few IDs are in use,
// and, where most are, every array read whole with the IDs out of use masked
// out. A value no number at any duct in use is found both ways, one at an ID
// out of use never, and values all numbers whose sum overflows are numbers.
TEST(ResultsAreNumbers, TheLookFindsEveryDuctOfASmallAndALargeSystem) {
    testing::FakeUi ui;
    const std::vector<Float> floats = FloatsOfTheStore();
    for (const Int branches : {4, 200, 395}) {
        SCOPED_TRACE(std::to_string(branches) + " branches");
        ResetStore();
        SetUpNameTables();
        SetProgramDefaults();
        SetDefaultDiameterList();
        g.AirflowScaleFactor = 1;
        Int n = branches;
        CreateStraightLineSystem(n, branches == 200 ? -1 : 0, kTrue);
        ASSERT_TRUE(FnSystemResultsAreNumbers());
        const std::unique_ptr<Store> computed = SnapshotStore();
        const std::vector<Int> inUse = DuctsInUse();
        Int outOfUse = 1;
        while (g.IdInUse[outOfUse] != 0) ++outOfUse;

        // Every duct in use, and one out of use, of one array.
        for (const Int id : inUse) {
            RestoreStore(*computed);
            g.Qdry[id] = std::numeric_limits<Single>::quiet_NaN();
            EXPECT_FALSE(FnSystemResultsAreNumbers()) << "Qdry(" << id << ")";
        }
        RestoreStore(*computed);
        for (const Single none : kNoNumbers) g.Qdry[outOfUse] = g.SPJ[outOfUse] = none;
        EXPECT_TRUE(FnSystemResultsAreNumbers()) << "an ID out of use, " << outOfUse;

        // Every array the recompute writes, at its last duct in use.
        for (const Float& f : floats) {
            if (!f.perDuct || ShownNowhere(f.name)) continue;
            RestoreStore(*computed);
            if (WhereTheRecomputeWrites(f) < 0) continue;
            RestoreStore(*computed);
            f.at(inUse.back()) = -std::numeric_limits<Single>::infinity();
            EXPECT_FALSE(FnSystemResultsAreNumbers()) << f.name << "(" << inUse.back() << ")";
        }

        // The largest numbers a value holds, in every duct of several arrays.
        RestoreStore(*computed);
        for (const Int id : inUse) g.Qdry[id] = g.Vel[id] = g.SPJ[id] = (id % 2 != 0 ? 1 : -1) * 3.4e38f;
        EXPECT_TRUE(FnSystemResultsAreNumbers());
    }
}

// Whether every float of the store the recompute may have worked out
// (but those nothing shows) is a number, in the ducts in use: the test's
// own look over the whole store.
bool EveryShownFloatIsANumber() {
    for (const Float& f : FloatsOfTheStore()) {
        if (ShownNowhere(f.name)) continue;
        if (!f.perDuct) {
            if (!std::isfinite(f.at(0))) return false;
            continue;
        }
        for (Int id : DuctsInUse())
            if (!std::isfinite(f.at(id))) return false;
    }
    return true;
}

// The hood whose entry coefficient is made huge: the kind's first hood end,
// or the duct that takes the place of the hoods chopped.
Int HoodOfTheKind() {
    for (Int id : DuctsInUse())
        if (id != kFanId && g.AirCleanerNo[id] == 0 && !FnHasUpstream(id) && FnIsBranchEntry(id) != 0) return id;
    return kFanInletId;
}

bool Deriving() { return g.ComputeFcorrNow != 0; }

// The entry coefficients made huge: one far beyond its limits, and the
// largest a stored value holds.
constexpr Single kHuge[] = {1e30f, 3.4e38f};

constexpr const char* kToldOfTheFile =
    "The project cannot be computed with the values of this file (error 6 in ComputeSystem): Overflow.";
constexpr const char* kToldOfTheKeptDesign =
    "The project cannot be computed with the design this file keeps for when measured mode ends";

// Every kind with its hood's entry coefficient made huge where the design
// keeps it (in the model, or while factors are derived in the design the
// modes give back when they end), saved as the program before stored such
// an entry without a word, and opened through File > Open's routine in a
// program just started: "File opened", then, where a value the recompute
// works out is no number, once why the project cannot be computed.
TEST(ResultsAreNumbers, AHugeEntryCoefficientIsToldOnceAtTheOpenOfEveryKind) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.computes) continue;
        SCOPED_TRACE(k.name);
        int told = 0;
        for (const Single huge : kHuge) {
            SCOPED_TRACE(huge);
            k.build();
            const Int hood = HoodOfTheKind();
            const bool deriving = Deriving();
            if (deriving)
                g.KeptDuctDesign[hood].Fhood = huge;
            else
                g.Fhood[hood] = huge;
            const std::string path = folder.Path(testing::ProjectKindFileName(k));
            g.CurrentFileName = path;
            ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
            testing::StartProgramHoldingNothing();
            ui.clear();
            ASSERT_TRUE(OpenProjectFile(path));
            ASSERT_GE(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].prompt, "File opened: " + path);
            const bool numbers = deriving ? false : EveryShownFloatIsANumber();
            if (numbers) {
                EXPECT_EQ(ui.messages.size(), 1u) << ui.messages.back().prompt;
                continue;
            }
            ++told;
            ASSERT_EQ(ui.messages.size(), 2u);
            EXPECT_EQ(ui.messages[1].prompt.rfind(deriving ? kToldOfTheKeptDesign : kToldOfTheFile, 0), 0u)
                << ui.messages[1].prompt;
            EXPECT_EQ(ui.messages[1].title, "Project cannot be computed");
            EXPECT_EQ(TheProjectComputation().ErrorOfComputing().has_value(), !deriving);
        }
        EXPECT_GE(told, 1);
    }
}

// The same values typed into the Quick Inputs table's Fhood column of every
// kind whose design is in the model: where the recompute with it works out
// a value that is no number, refused once with the reason and nothing
// stored; else stored as typed.
TEST(ResultsAreNumbers, AHugeEntryCoefficientTypedIsRefusedOnEveryKind) {
    testing::FakeUi ui;
    int column = -1;
    for (int col = 1; col < 80 && column < 0; ++col)
        if (FnInputTableVariableNo(col) == 319) column = col;
    ASSERT_GT(column, 0);
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.computes) continue;
        SCOPED_TRACE(k.name);
        k.build();
        if (Deriving()) continue;  // the design is kept apart while factors are derived
        const std::unique_ptr<Store> built = SnapshotStore();
        int refused = 0;
        for (const Single huge : kHuge) {
            SCOPED_TRACE(huge);
            RestoreStore(*built);
            const Int hood = HoodOfTheKind();
            const Single was = g.Fhood[hood];
            // What the recompute with the value gives, seen on the side.
            bool numbers = true;
            WithModelUnchanged([&] {
                g.Fhood[hood] = huge + 1;  // the column shows the coefficient, Fhood - 1
                try {
                    ComputeSystem();
                    numbers = EveryShownFloatIsANumber();
                } catch (const RuntimeError&) {
                    numbers = false;
                }
            });
            ui.clear();
            const std::string typed = huge == 1e30f ? "1E+30" : "3.4E+38";
            StoreInputTableEdit(InputTableKind::QuickInputs, hood, column, typed);
            if (numbers) {
                EXPECT_EQ(g.Fhood[hood], huge + 1);
                EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
                continue;
            }
            ++refused;
            EXPECT_EQ(g.Fhood[hood], was);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].prompt.rfind("The system cannot be computed with \"" + typed + "\" as ", 0), 0u)
                << ui.messages[0].prompt;
            EXPECT_TRUE(FnSystemResultsAreNumbers());
        }
        EXPECT_GE(refused, 1);
    }
}

// The files of the report: hood 40's entry coefficient 3.4E+38, with dampers
// on all branch ducts and without; a kept coefficient of 1E+30 while factors
// are derived, told at the open, once the modes end, and at the open of the
// file saved then.
TEST(ResultsAreNumbers, TheReportedFilesAreToldAtTheOpen) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    for (const char* name : {"entry_coefficient_huge_dampers_on.seg", "entry_coefficient_huge_dampers_off.seg"}) {
        SCOPED_TRACE(name);
        const std::string path = TARMELO_TEST_PROJECTS "/recompute/" + std::string(name);
        testing::StartProgramHoldingNothing();
        ui.clear();
        ASSERT_TRUE(OpenProjectFile(path));
        EXPECT_EQ(g.Fhood[40], 3.4e38f);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].prompt.rfind("The project cannot be computed with the values of this file (error 6 in "
                                              "ComputeSystem): Overflow.",
                                              0),
                  0u)
            << ui.messages[1].prompt;
    }

    testing::StartProgramHoldingNothing();
    ui.clear();
    ASSERT_TRUE(OpenProjectFile(TARMELO_TEST_PROJECTS "/recompute/kept_entry_coefficient_huge.seg"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].prompt.rfind(
                  "The project cannot be computed with the design this file keeps for when measured mode ends", 0),
              0u)
        << ui.messages[1].prompt;
    EXPECT_FALSE(TheProjectComputation().ErrorOfComputing());
    // The modes ended as the measured-data screens end them.
    g.ComputeFcorrNow = kFalse;
    g.UseMeasuredValues = kFalse;
    try {
        ComputeSystem();
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(g.Fhood[20], 1e30f);
    EXPECT_FALSE(FnSystemResultsAreNumbers());
    ASSERT_TRUE(TheProjectComputation().ErrorOfComputing());
    EXPECT_EQ(TheProjectComputation().ErrorOfComputing()->number(), kErrOverflow);
    const std::string saved = folder.Path("ended.seg");
    g.CurrentFileName = saved;
    ASSERT_TRUE(OpenOrSaveFile(kTrue, saved, ".SEG"));
    testing::StartProgramHoldingNothing();
    ui.clear();
    ASSERT_TRUE(OpenProjectFile(saved));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].prompt.rfind("The project cannot be computed with the values of this file (error 6 in "
                                          "ComputeSystem): Overflow.",
                                          0),
              0u)
        << ui.messages[1].prompt;
}

}  // namespace
}  // namespace tml
