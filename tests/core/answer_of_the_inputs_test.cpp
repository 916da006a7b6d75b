// A recompute's answer is that of the project's inputs alone, whatever the
// recompute started from: a value typed and typed back, or two values typed
// and typed back in either order, leave the file a save writes as the save
// right after Open wrote it, on every project file of the suite and every
// kind of project a user can make, also where typed into a duct table,
// whose edits complete every duct's inputs as the Open does (the junction
// angles of a file whose links moved since its ducts were completed), and a
// duct renumbered and renumbered back or shown on the layout, and a hood's
// measured value, or a main's, typed and typed back on the measured values
// grid; two files of the same inputs, saved with
// results a float step apart, open to one answer; what a duct the
// recompute does not work out shows is what its file's recompute gives,
// not what an earlier state left; a relative humidity typed comes back as
// typed after the dry bulb is changed and typed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/geometry.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/prepare.h"
#include "engine/psychro.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/programsown.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/store_difference.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ProjectFileDifference;

constexpr Int kVarQinput = 301, kVarLength = 317, kVarH2O = 343, kVarTdb = 344, kVarRelHum = 345;

// A value typed into a duct's cell, as the inch-pound value the file holds
// (in S.I. the text a screen shows would round it): stored as a typed entry
// stores it.
void Type(Int varNo, Int id, Single typed) {
    const Flag si = g.SIUnits;
    g.SIUnits = kFalse;
    g.CurrentId = id;
    Single value = typed, display = typed;
    AssignValueToVariableNo(varNo, id, value, display);
    g.SIUnits = si;
}

// A value typed into a duct's cell of a duct table (the schematic's or
// Quick Inputs'), in inch-pound as the file holds it: the table's road
// completes every duct's inputs before the recompute, as each of its edits
// does.
void TypeInTable(InputTableKind kind, Int varNo, Int id, Single typed) {
    EXPECT_TRUE(testing::TypeInDuctTable(kind, varNo, id, typed)) << typed;
}

// A measured value typed into a hood's cell of the measured values grid, as
// the grid stores it (a magnitude, in inch-pound): the entry, the modes as
// the entry leaves them, every duct's inputs completed.
void TypeInMeasuredGrid(Int id, int col, Single typed) {
    const Flag si = g.SIUnits;
    g.SIUnits = kFalse;
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(typed));
    g.CurrentId = id;
    const MeasuredEntry entry = StoreMeasuredValuesEntry(id, col, text);
    EXPECT_TRUE(entry.stored) << text << ": " << entry.refusal;
    if (entry.stored) KeepMeasuredModesAfterEntry();
    if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) throw *unprepared;
    g.SIUnits = si;
}

// The first duct in use, by ID, that holds.
Int FirstDuct(const std::function<bool(Int)>& holds) {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && holds(id)) return id;
    return 0;
}
Int FirstHood() { return FirstDuct([](Int id) { return !FnHasUpstream(id) && g.DownId[id] != 0; }); }

// An edit a user makes and undoes by typing the value back.
struct Edit {
    std::string name;
    std::function<void()> change, back;
};

// The edits of the project in the model: a hood's airflow up by a third and
// down by a third, its dry bulb and humidity ratio, the length of a main and
// of a duct after the fan, the altitude, and the diameter of a main taken
// off the list of available diameters.
std::vector<Edit> EditsOfTheProject() {
    std::vector<Edit> edits;
    if (const Int hood = FirstHood(); hood != 0) {
        const Single q = g.Qinput[hood], t = g.Tdb[hood], w = g.H2O[hood];
        for (const Single factor : {4.0f / 3, 2.0f / 3})
            edits.push_back({"hood " + std::to_string(hood) + "'s airflow times " + std::to_string(factor),
                             [=] { Type(kVarQinput, hood, q > 0 ? q * factor : 999 * factor); },
                             [=] { Type(kVarQinput, hood, q); }});
        edits.push_back({"hood " + std::to_string(hood) + "'s dry bulb", [=] { Type(kVarTdb, hood, t + 30); },
                         [=] { Type(kVarTdb, hood, t); }});
        edits.push_back({"hood " + std::to_string(hood) + "'s humidity ratio",
                         [=] { Type(kVarH2O, hood, w + 0.002f); }, [=] { Type(kVarH2O, hood, w); }});
    }
    const Int main = FirstDuct([](Int id) { return g.UPb1[id] != 0 || g.UPb2[id] != 0; });
    const Int afterFan = FirstDuct([](Int id) { return id != kFanOutletId && FnIsUpstreamOf(kFanId, id) != 0; });
    for (const Int duct : {main, afterFan}) {
        if (duct == 0) continue;
        const Single length = g.Length[duct];
        edits.push_back({"duct " + std::to_string(duct) + "'s length", [=] { Type(kVarLength, duct, length + 20); },
                         [=] { Type(kVarLength, duct, length); }});
    }
    // The same typed into the duct tables, whose edits complete every duct.
    const struct {
        const char* table;
        InputTableKind kind;
        Int duct;
    } tables[] = {{"the schematic's table", InputTableKind::Schematic, main},
                  {"Quick Inputs", InputTableKind::QuickInputs, afterFan != 0 ? afterFan : main}};
    for (const auto& t : tables) {
        if (t.duct == 0) continue;
        const Single length = g.Length[t.duct];
        const Int duct = t.duct;
        const InputTableKind kind = t.kind;
        edits.push_back({"duct " + std::to_string(duct) + "'s length on " + t.table,
                         [=] { TypeInTable(kind, kVarLength, duct, length + 20); },
                         [=] { TypeInTable(kind, kVarLength, duct, length); }});
    }
    const Single altitude = g.Altitude;
    const auto typeAltitude = [](Single feet) {
        g.Altitude = feet;
        ComputeBarometricPressure();
    };
    edits.push_back({"the altitude", [=] { typeAltitude(altitude + 3000); }, [=] { typeAltitude(altitude); }});
    if (main != 0 && FnIsListedDiameter(g.Dia[main])) {
        const Single d = g.Dia[main];
        edits.push_back({"the diameter list", [=] { AddEliminateAvailableDiameters(true, d); },
                         [=] { AddEliminateAvailableDiameters(false, d); }});
    }
    return edits;
}

// The numbers of the project given again: the first hood, main and device
// renumbered to a free ID and back (the schematic's duct menu "Change ID
// no. ... to another unused number", the layout's Change ID: each ends with
// the tree rebuilt and numbered); and each shown on the layout, whose
// refresh fills in what the duct and its neighbours lack (a look: it is
// followed by the recompute only where it changed something). Each is a
// road of its own: an edit of another duct's values made between a
// renumbering and its return would name a duct no longer in use.
std::vector<Edit> RenumberingsOfTheProject() {
    std::vector<Edit> edits;
    Int free = 0;
    for (Int id = kMaxDuctId - 2; id > 0 && free == 0; --id)
        if (g.IdInUse[id] == 0 && id != kFanInletId && id != kFanId && id != kFanOutletId) free = id;
    const auto renumber = [](Int from, Int to) {
        g.CurrentId = from;
        EXPECT_TRUE(RenumberId(from, to).done) << from << " to " << to;
        ClearLinksOfIdZero();
        RebuildIdGraph();
        SequenceAllIds();
    };
    const auto fixed = [](Int id) { return id == kFanInletId || id == kFanId || id == kFanOutletId || id >= 1000; };
    for (const Int duct : {FirstHood(), FirstDuct([&](Int id) { return !fixed(id) && g.UPb1[id] != 0; }),
                           FirstDuct([&](Int id) { return !fixed(id) && g.AirCleanerNo[id] > 0; })}) {
        if (duct == 0) continue;
        if (free != 0)
            edits.push_back({"duct " + std::to_string(duct) + " renumbered " + std::to_string(free),
                             [=] { renumber(duct, free); }, [=] { renumber(free, duct); }});
        edits.push_back({"duct " + std::to_string(duct) + " shown on the layout",
                         [=] {
                             if (!testing::kinds_detail::TidyOnLayout(duct)) return;
                             RebuildIdGraph();
                             SequenceAllIds();
                         },
                         [] {}});
    }
    return edits;
}

// The measured values of the first hood typed into the measured values grid
// and typed back: its static pressure, end static pressure, velocity,
// temperature and humidity ratio (a value it lacks typed and emptied again);
// and the end static pressure of the first main and of the duct into the
// fan, which a derivation under way leaves out where it has none.
std::vector<Edit> MeasuredValuesOfTheProject() {
    std::vector<Edit> edits;
    constexpr int kEndStaticPressure = 6;
    for (const Int duct : {FirstDuct([](Int id) { return g.UPb1[id] != 0 && g.AirCleanerNo[id] == 0; }),
                           g.IdInUse[kFanInletId] != 0 ? kFanInletId : Int{0}}) {
        if (duct == 0) continue;
        const Single held = std::fabs(g.MeasSPend[duct]);
        const Single other = held != 0 ? held * 1.25f : 2.3f;
        edits.push_back({"meas SPend of duct " + std::to_string(duct) + " on the measured values grid",
                         [=] { TypeInMeasuredGrid(duct, kEndStaticPressure, other); },
                         [=] { TypeInMeasuredGrid(duct, kEndStaticPressure, held); }});
    }
    const Int hood = FirstHood();
    if (hood == 0) return edits;
    const struct {
        int col;
        const Single* value;
        Single lacking;
    } cells[] = {{5, &g.MeasSPh[hood], 1.7f},
                 {6, &g.MeasSPend[hood], 2.3f},
                 {7, &g.Vmeas[hood], 3900},
                 {8, &g.MeasTdb[hood], 95},
                 {10, &g.MeasHumRat[hood], 0.011f}};
    for (const auto& c : cells) {
        // A hood without a size takes no velocity (the grid refuses it in
        // words; measuredtables_test).
        if (c.value == &g.Vmeas[hood] && FnSectionHasNoSize(g.Shape[hood], g.Dia[hood], g.Width[hood])) continue;
        const Single held = std::fabs(*c.value);
        const Single other = held != 0 ? held * 1.25f : c.lacking;
        const int col = c.col;
        edits.push_back({std::string(MeasuredValuesColumn(col).header) + " of hood " + std::to_string(hood) +
                             " on the measured values grid",
                         [=] { TypeInMeasuredGrid(hood, col, other); }, [=] { TypeInMeasuredGrid(hood, col, held); }});
    }
    return edits;
}

// A project of the suite: a file of the folder of files, or a kind of the
// catalogue saved as the program saves it.
class TypedBack : public ::testing::Test {
protected:
    // Opens path as File > Open does in a program just started: why the
    // project has no settled answer to keep ("" where it has one): refused,
    // it cannot be computed, or it does not settle.
    static std::string OpenSettled(const std::string& path) {
        testing::StartProgramHoldingNothing();
        if (!OpenProjectFile(path)) return "refused (damaged)";
        if (FnErrorOfComputingSystem()) return "cannot be computed";
        if (FnRecomputeDidNotSettle()) return "does not settle";
        return "";
    }

    // Every edit typed and typed back, alone and with each other edit in both
    // orders (A, B, then B back and A back; A, B, then A back and B back),
    // each followed by the recompute: the file a save writes is the one the
    // save right after Open wrote.
    void ExpectEveryEditTypedBackLeavesTheSaveOfTheOpen() {
        const std::string opened = testing::FileASaveWrites();
        const std::unique_ptr<Store> model = SnapshotStore();
        const std::vector<Edit> edits = EditsOfTheProject();
        ASSERT_FALSE(edits.empty());
        const auto road = [&](const std::string& name, const std::vector<std::function<void()>>& steps) {
            RestoreStore(*model);
            for (const auto& step : steps) {
                step();
                testing::ComputeAsFarAsItGoes();
            }
            EXPECT_EQ(ProjectFileDifference(opened, testing::FileASaveWrites()), "") << name;
        };
        for (const Edit& a : edits) {
            road(a.name, {a.change, a.back});
            for (const Edit& b : edits) {
                if (&a == &b) continue;
                road(a.name + ", " + b.name + ", typed back in the other order", {a.change, b.change, b.back, a.back});
                road(a.name + ", " + b.name + ", typed back in the same order", {a.change, b.change, a.back, b.back});
            }
        }
        for (const Edit& a : RenumberingsOfTheProject()) road(a.name, {a.change, a.back});
        for (const Edit& a : MeasuredValuesOfTheProject()) road(a.name, {a.change, a.back});
    }

    testing::FakeUi ui;
    testing::TempFolder folder;
};

class TypedBackOnAFileOfTheSuite : public TypedBack, public ::testing::WithParamInterface<std::string> {};

TEST_P(TypedBackOnAFileOfTheSuite, LeavesTheSaveOfTheOpen) {
    const std::string path = testing::CopyOfSuiteFile(GetParam(), folder.dir.string());
    if (const std::string why = OpenSettled(path); !why.empty()) GTEST_SKIP() << why;
    ExpectEveryEditTypedBackLeavesTheSaveOfTheOpen();
}

INSTANTIATE_TEST_SUITE_P(Files, TypedBackOnAFileOfTheSuite, ::testing::ValuesIn(testing::ProjectFilesOfTheSuite()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testing::PlainTestName(info.param);
                         });

class TypedBackOnAKind : public TypedBack, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TypedBackOnAKind, LeavesTheSaveOfTheOpen) {
    const testing::ProjectKind& kind = testing::ProjectKinds()[GetParam()];
    if (const std::string why = OpenSettled(testing::SaveProjectKind(kind, folder.Path(""))); !why.empty())
        GTEST_SKIP() << why;
    ExpectEveryEditTypedBackLeavesTheSaveOfTheOpen();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TypedBackOnAKind, ::testing::Range<std::size_t>(0, testing::ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testing::PlainTestName(testing::ProjectKinds()[info.param].name);
                         });

// The file a save writes of a project opened in a program just started.
std::string SaveOfTheOpen(const std::string& path) {
    testing::StartProgramHoldingNothing();
    EXPECT_TRUE(OpenProjectFile(path)) << path;
    return testing::FileASaveWrites();
}

// Files of one project each, its inputs typed and typed back, saved where
// the recompute left it: the device's inlet 340 at a density factor of
// 0.9837893 or of 0.98378927, duct 80 at 6485.9644 or 6485.967 fpm. Both
// hold the same inputs: opened, they give one answer.
TEST(OneAnswer, TwoFilesOfTheSameInputsSavedAFloatStepApartOpenToOne) {
    testing::FakeUi ui;
    for (const char* project : {"typed_back_device_340", "typed_back_obsxrun855"}) {
        SCOPED_TRACE(project);
        const std::string folder = TARMELO_TEST_PROJECTS "/settling/" + std::string(project);
        EXPECT_NE(ProjectFileDifference(testing::ReadFile(folder + "_opened.seg"), testing::ReadFile(folder + "_after.seg")),
                  "");
        EXPECT_EQ(ProjectFileDifference(SaveOfTheOpen(folder + "_opened.seg"), SaveOfTheOpen(folder + "_after.seg")),
                  "");
    }
}

// The model but for the program's own values and the active duct.
std::unique_ptr<Store> ProjectOf(const Store& model, const Store& reference) {
    auto part = std::make_unique<Store>(model);
    TakeProgramsOwn(*part, reference);
    part->CurrentId = reference.CurrentId;
    return part;
}

// Ducts the recompute does not work out (after the fan, where the loss
// ratios form no end pressures; left out while correction factors are
// derived) show what the recompute of their file gives: after the edits the
// issue's users made and typed back, every value of the model is the one
// the model held right after Open.
TEST(OneAnswer, DuctsTheRecomputeDoesNotWorkOutShowWhatTheFileGives) {
    testing::FakeUi ui;
    struct Road {
        const char* file;
        Int duct;
        Int varNo;
        Single typed;
    };
    const Road roads[] = {
        {"settling/ducts_after_the_fan.seg", 10, kVarQinput, 4.0f / 3},
        {"settling/device_after_the_fan_opened.seg", 10, kVarQinput, 2.0f / 3},
        {"recompute/derived_tap_90.seg", 90, kVarLength, 20},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.file);
        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(OpenProjectFile(std::string(TARMELO_TEST_PROJECTS "/") + road.file));
        const std::unique_ptr<Store> opened = SnapshotStore();
        Single* const value = road.varNo == kVarQinput ? &g.Qinput[road.duct] : &g.Length[road.duct];
        const Single held = *value;
        Type(road.varNo, road.duct, road.varNo == kVarQinput ? held * road.typed : road.typed);
        testing::ComputeAsFarAsItGoes();
        Type(road.varNo, road.duct, held);
        testing::ComputeAsFarAsItGoes();
        EXPECT_EQ(testing::StoreDifferenceText(*opened, *ProjectOf(g, *opened)), "");
    }
}

// The kind with ducts after the fan, built in memory through the layout's
// edits, shows the pressures of the ducts after the fan its own file gives
// opened.
TEST(OneAnswer, DuctsAfterTheFanBuiltInMemoryShowWhatTheirFileGives) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    const std::string path = testing::SaveProjectKind(testing::ProjectKindNamed("ducts after the fan"), folder.Path(""));
    const std::unique_ptr<Store> built = SnapshotStore();
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(OpenProjectFile(path));
    for (const Int id : {Int{90}, Int{91}, kFanOutletId}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(built->SPbr[id], g.SPbr[id]);
        EXPECT_EQ(built->JunctionSP[id], g.JunctionSP[id]);
        EXPECT_EQ(built->DamperSP[id], g.DamperSP[id]);
    }
}

// A relative humidity typed on the airflow screen is turned into the
// humidity ratio the file keeps; shown again it comes back as typed, also
// after the dry bulb is changed and typed back, whatever it showed between.
TEST(OneAnswer, ARelativeHumidityTypedComesBackAsTypedAfterTheDryBulbTypedBack) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    testing::BuildStartUpSystem();
    Type(kVarTdb, 10, 90);
    Type(kVarRelHum, 10, 40);
    g.PsychInputPair[10] = kPairRelativeHumidity;
    ComputePsychValuesForId(10);
    testing::ComputeAsFarAsItGoes();
    ASSERT_EQ(g.RelHum[10], 40.0f);
    const std::string typed = testing::FileASaveWrites();
    const Single ratio = g.H2O[10];
    Type(kVarTdb, 10, 120);
    testing::ComputeAsFarAsItGoes();
    EXPECT_NE(g.RelHum[10], 40.0f);  // the same humidity ratio in warmer air
    Type(kVarTdb, 10, 90);
    testing::ComputeAsFarAsItGoes();
    EXPECT_EQ(g.H2O[10], ratio);
    EXPECT_EQ(g.RelHum[10], 40.0f);
    EXPECT_EQ(ProjectFileDifference(typed, testing::FileASaveWrites()), "");
}

}  // namespace
}  // namespace tml

namespace tml {
namespace {

// While factors are derived, a hood the derivation leaves out keeps what it
// held, its airflow in the duct among it; an airflow typed for it on Quick
// Inputs is its airflow from there on, in the duct as at NTP, and stays so
// through the recomputes that follow.
TEST(LeftOutOfADerivation, AnAirflowTypedForAHoodItLeavesOutIsTheOneItKeeps) {
    testing::FakeUi ui;
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(OpenProjectFile(TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg"));
    ASSERT_NE(g.ComputeFcorrNow, 0);
    // Hood 40, read without a velocity nor an end static pressure.
    const Int hood = 40;
    ASSERT_TRUE(FnSkippedForCorrectionFactors(hood) && FnHoodAirflowIsDesignInModes(hood) &&
                FnAirflowBasisOfId(hood) == kBasisDryAirNtp);
    const Single typed = 1234;
    TypeInTable(InputTableKind::QuickInputs, kVarQinput, hood, typed);
    for (int recompute = 0; recompute < 2; ++recompute) {
        testing::ComputeAsFarAsItGoes();
        EXPECT_EQ(g.Qdry[hood], typed);
        EXPECT_NEAR(g.Qinput[hood], typed * FnActualPerStandardVolume(hood), 1e-4 * typed);
    }
}

}  // namespace
}  // namespace tml
