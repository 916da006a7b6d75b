#include "files/savedproject.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/hoodestimate.h"
#include "engine/inputtable.h"
#include "engine/psychro.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/elbows.h"
#include "model/errors.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/project_file_text.h"
#include "support/designed_system.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_findings.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FnSameProjectText;

using testing::FakeUi;
using testing::TempFolder;

// Items both projects derive are compared within a recompute's settling;
// every other item exactly, as the file writes it.
TEST(SavedProject, ItemsCompareAsTheProjectTheyHold) {
    struct Case {
        const char* a;
        const char* b;
        std::vector<std::uint32_t> derivedA, derivedB;
        bool same;
    };
    const std::vector<std::uint32_t> fifth{4}, none{};
    const Case cases[] = {
        {"\"ID= \",20,\"QT=\",999,2588.333\r\n", "\"ID= \",20,\"QT=\",999,2588.3333\r\n", fifth, fifth, true},  // a recompute's digits
        {"1,2,3,4,-6.762702,0", "1,2,3,4,-6.762703,0", fifth, fifth, true},
        {"1,2,3,4,1E-06", "1,2,3,4,0", fifth, fifth, true},  // a pressure of next to nothing
        {"1,2,3,4,.5", "1,2,3,4,0.5", none, none, true},      // one number written two ways
        // Given on one side, derived on the other: the user's value counts.
        {"1,2,3,4,2588.333", "1,2,3,4,2588.3333", fifth, none, false},
        {"1,2,3,4,2588.333", "1,2,3,4,2588.3333", none, fifth, false},
        {"1,2,3,4,5E-06", "1,2,3,4,1E-07", none, none, false},  // a roughness picked
        {"1,2,3,4,1E-07", "1,2,3,4,1E-08", none, none, false},
        {"1,2,3,4,0.008", "1,2,3,4,0.0080001", none, none, false},  // a humidity ratio typed
        {"10", "10.5", none, none, false},  // a length typed
        {"999", "1000", none, none, false},  // an airflow typed
        {"\"grinder\"", "\"grinder 2\"", none, none, false},
        {"\"12\"", "\"12.0\"", none, none, false},  // texts are texts
        {"1,2,3", "1,2", none, none, false},
        {"-1", "0", none, none, false},  // a switch
        {"1,2,3,4,\"a\"", "1,2,3,4,\"b\"", fifth, fifth, false},  // a text is never a number
    };
    for (const Case& c : cases)
        EXPECT_EQ(FnSameProjectText({c.a, c.derivedA, {}}, {c.b, c.derivedB, {}}), c.same) << c.a << " / " << c.b;

    // The moment of saving, which both files mark as no value of the
    // project, is not compared: two saves a second apart hold one project.
    const std::string savedAt = "\"\",\"\",\"\",\"\",\"12-14-2026  20:59:59\"\r\n1,2";
    const std::string savedLater = "\"\",\"\",\"\",\"\",\"12-14-2026  21:00:00\"\r\n1,2";
    EXPECT_TRUE(FnSameProjectText({savedAt, {}, fifth}, {savedLater, {}, fifth}));
    EXPECT_FALSE(FnSameProjectText({savedAt, {}, fifth}, {savedLater, {}, {}}));
    EXPECT_FALSE(FnSameProjectText({savedAt + "1", {}, fifth}, {savedLater + "2", {}, fifth}));
}

class SavedProjectTest : public ::testing::Test {
protected:
    FakeUi ui;
    TempFolder folder;
};

TEST_F(SavedProjectTest, ARecomputeAloneIsNoChange) {
    for (const Int branches : {Int(4), Int(30), Int(200), Int(395)})
        for (const Int flex : {kFalse, kTrue}) {
            testing::BuildStraightLineSystem(branches, flex);
            NoteProjectMatchesItsFile();
            for (int i = 0; i < 3; ++i) ComputeSystem();
            EXPECT_FALSE(FnProjectChangedSinceNoted()) << branches << " branches, flexible " << flex;
        }
}

TEST_F(SavedProjectTest, OpenAndSaveLeaveTheProjectUnchangedAndAnEditChangesIt) {
    testing::BuildStartUpSystem();
    const std::string path = folder.Path("plant.seg");
    // Measured values typed, taken in by the recompute that ends the user's
    // action, and saved.
    g.MeasSPh[10] = -1.5f;
    g.Vmeas[10] = 3500;
    ComputeSystem();
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    ComputeSystem();
    EXPECT_FALSE(FnProjectChangedSinceNoted()) << "a recompute after the save";
    ASSERT_TRUE(OpenProjectFile(path));
    EXPECT_FALSE(FnProjectChangedSinceNoted()) << "right after Open";
    g.CurrentId = 30;  // another active duct is no part of the file
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    struct Edit {
        const char* what;
        void (*edit)();
    };
    const Edit edits[] = {
        {"a length", [] { g.Length[20] += 5; }},
        {"a hood's airflow", [] { g.Qinput[10] = 1200; }},
        {"a comment", [] { g.Comment[40] = "grinder"; }},
        {"the project's information", [] { g.ProjectInfo[0] = "Plant seven"; }},
        {"a switch", [] { g.UseDampers = g.UseDampers ? kFalse : kTrue; }},
        {"the fan speed to use", [] { g.FanRpmWillUse = 1750; }},
        {"a device's exponent", [] { g.AirCleanerExponent[1] = 1.5f; }},
        {"a duct chopped", [] {
             g.UPb1[g.DownId[40]] = 0;
             g.DownId[40] = 0;
             RebuildIdGraph();
         }},
    };
    const auto opened = SnapshotStore();
    for (const Edit& e : edits) {
        RestoreStore(*opened);
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << e.what;
        e.edit();
        ComputeSystem();
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << e.what;
        // Typed back as it was, the project is the one in its file again.
        RestoreStore(*opened);
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << e.what << " put back";
    }
}

// Every value the project file keeps of what the user gives, by the file's
// sections: each changed by as little as a user can type or pick (the fifth
// significant digit of a number, 1E-06 for a number that was 0, the next
// roughness of the list, the next whole number, a switch flipped, a letter
// added) is a change, however small. The table is the file's inputs as
// the store and the file layout name them, not the writer's marks, so that
// an input the writer marked as derived shows here.
namespace inputs {

void Nudge(Single& value) { value = value == 0 ? 1e-6f : value * (1 + 2e-5f); }
void Next(Int& value) { value = static_cast<Int>(value + 1); }
void Flip(Int& value) { value = value != 0 ? kFalse : kTrue; }
void Add(std::string& text) { text += "x"; }

struct Edit {
    std::string what;
    std::function<void()> edit;
};

std::vector<Edit> EveryInputOfTheFile() {
    std::vector<Edit> edits;
    const auto single = [&](std::string what, Single& (*field)(Int), std::initializer_list<Int> ids) {
        for (Int id : ids) edits.push_back({what + " of " + std::to_string(id), [field, id] { Nudge(field(id)); }});
    };
    const auto whole = [&](std::string what, Int& (*field)(Int), std::initializer_list<Int> ids) {
        for (Int id : ids) edits.push_back({what + " of " + std::to_string(id), [field, id] { Next(field(id)); }});
    };
    const auto scalar = [&](std::string what, Single& value) { edits.push_back({what, [&value] { Nudge(value); }}); };
    const auto toggle = [&](std::string what, Int& value) { edits.push_back({what, [&value] { Flip(value); }}); };
    const auto count = [&](std::string what, Int& value) { edits.push_back({what, [&value] { Next(value); }}); };

    // The duct record: a hood end (10), a main duct fed by two others (140).
#define DUCT_SINGLE(name, ...) single(#name, [](Int id) -> Single& { return g.name[id]; }, {__VA_ARGS__})
#define DUCT_WHOLE(name, ...) whole(#name, [](Int id) -> Int& { return g.name[id]; }, {__VA_ARGS__})
    DUCT_SINGLE(Qinput, 10);
    DUCT_WHOLE(Qinputbasis, 10);
    DUCT_WHOLE(HoodType, 10);
    DUCT_SINGLE(RecommendedVelocity, 10);
    DUCT_SINGLE(RecommendedQ, 10);
    DUCT_WHOLE(ProximityLevel, 10);
    DUCT_WHOLE(HazardLevel, 10);
    DUCT_WHOLE(DisturbanceLevel, 10);
    DUCT_WHOLE(CrossDraftLevel, 10);
    DUCT_SINGLE(SourceHeightAboveSurface, 10);
    DUCT_SINGLE(FlangeWidth, 10);
    DUCT_SINGLE(HoodFaceHeight, 10);
    DUCT_SINGLE(HoodFaceWidth, 10);
    DUCT_SINGLE(HoodDepth, 10);
    DUCT_SINGLE(CaptureDistanceX, 10);
    DUCT_SINGLE(CaptureDistanceY, 10);
    DUCT_SINGLE(SourceHeight, 10);
    DUCT_SINGLE(SourceWidth, 10);
    DUCT_SINGLE(SourceDepth, 10);
    DUCT_SINGLE(Vt, 10, 140);
    DUCT_SINGLE(Tdb, 10);
    DUCT_SINGLE(H2O, 10);
    edits.push_back({"RelHum of 10 given", [] {
                         g.PsychInputPair[10] = 3;
                         ComputePsychValuesForId(10);
                         Nudge(g.RelHum[10]);
                     }});
    // (The points of the schematic are no input: a save lays them out from
    // the tree and the lengths.)
    // A diameter typed freezes the duct's size against the sizing.
    for (const Int id : {10, 140})
        edits.push_back({"Dia of a frozen " + std::to_string(id), [id] {
                             g.FixedSize[id] = kTrue;
                             ComputeSystem();
                             NoteProjectMatchesItsFile();
                             Nudge(g.Dia[id]);
                         }});
    DUCT_WHOLE(Ga, 10, 140);
    edits.push_back({"Shape and Width of 140", [] {
                         g.Shape[140] = 2;
                         g.Width[140] = 12;
                     }});
    edits.push_back({"Width of a rectangular 140", [] {
                         g.Shape[140] = 2;
                         g.Width[140] = 12;
                         ComputeSystem();
                         NoteProjectMatchesItsFile();
                         Nudge(g.Width[140]);
                     }});
    DUCT_WHOLE(FixedSize, 10);
    DUCT_SINGLE(Fhood, 10);
    DUCT_SINGLE(Roughness, 10, 140);
    const std::pair<const char*, Single> smooth[] = {{"glass", 1e-7f}, {"incredibly smooth", 1e-8f}};
    for (const auto& [name, r] : smooth)  // after "drawn tubing"
        edits.push_back({std::string("Roughness of 140 picked as ") + name, [r = r] {
                             g.Roughness[140] = 5e-6f;
                             ComputeSystem();
                             NoteProjectMatchesItsFile();
                             g.Roughness[140] = r;
                         }});
    DUCT_SINGLE(Length, 10, 140);
    DUCT_SINGLE(DamperCoefficient, 20);
    DUCT_SINGLE(Fel, 10, 140);
    DUCT_WHOLE(NEL15, 10);
    DUCT_WHOLE(NEL30, 10);
    DUCT_WHOLE(NEL45, 10);
    DUCT_WHOLE(NEL60, 10);
    DUCT_WHOLE(NEL75, 10);
    DUCT_WHOLE(NEL90, 10);
    // Slots: the two of length, height and velocity that are given.
    for (const Int computed : {1, 2, 3})
        for (const int given : {1, 2, 3}) {
            if (given == computed) continue;
            edits.push_back({"slot value " + std::to_string(given) + " of 10 with " + std::to_string(computed) +
                                 " computed",
                             [computed, given] {
                                 g.SlotComputedVariable[10] = computed;
                                 ComputeSystem();
                                 NoteProjectMatchesItsFile();
                                 Nudge(given == 1 ? g.Lslot[10] : given == 2 ? g.Hslot[10] : g.Vslot[10]);
                             }});
        }
    DUCT_WHOLE(SlotComputedVariable, 10);
    DUCT_SINGLE(Fslot, 10);
    DUCT_SINGLE(Nslot, 10);
    // The taper of a transition: a hood's duct 10 of another size than the
    // flexible hose 9 it continues.
    edits.push_back({"TaperAngle of a transition", [] {
                         testing::BuildStraightLineSystem(4, kTrue);
                         g.FixedSize[10] = kTrue;
                         g.Dia[10] = 9;
                         ComputeSystem();
                         NoteProjectMatchesItsFile();
                         Nudge(g.TaperAngle[10]);
                     }});
    DUCT_SINGLE(Fmisc, 10, 140);
    DUCT_SINGLE(LateralAngle, 10);
    // (The entry angle follows the lateral angle at every recompute.)
    DUCT_SINGLE(FcorEntr, 10);
    DUCT_SINGLE(Fcorr, 10, 140);
    DUCT_WHOLE(DamperOrBoosterState, 10);
    DUCT_WHOLE(ReservedBalC3, 10);
    DUCT_SINGLE(SPfixed, 10);
    DUCT_SINGLE(MeasSPh, 10);
    DUCT_SINGLE(MeasSPend, 10, 140);
    DUCT_SINGLE(Vmeas, 10, 140);
    edits.push_back({"Comment of 10", [] { Add(g.Comment[10]); }});
    DUCT_SINGLE(TakeoffDiameter, 10);
    DUCT_SINGLE(TakeoffVelocity, 10);
    edits.push_back({"CloneMaster of 30", [] { g.CloneMaster[30] = 20; }});
    DUCT_SINGLE(MeasImportExtra7, 10);
    DUCT_SINGLE(MeasHumRat, 10);
    DUCT_SINGLE(MeasTdb, 10);
    for (int traverse = 1; traverse <= 2; ++traverse) {
        for (int point = 1; point <= 10; ++point)
            edits.push_back({"VPTraverse of 10 at " + std::to_string(traverse) + "," + std::to_string(point),
                             [traverse, point] { Nudge(g.VPTraverse(10, traverse, point)); }});
        edits.push_back({"VPcl of 10 at " + std::to_string(traverse), [traverse] { Nudge(g.VPcl(10, traverse)); }});
    }
#undef DUCT_SINGLE
#undef DUCT_WHOLE

    // The defaults row and the general section.
    scalar("DefaultMinimumAirflow", g.DefaultMinimumAirflow);
    scalar("Vt(0)", g.Vt[0]);
    scalar("Roughness(0)", g.Roughness[0]);
    scalar("Tdb(0)", g.Tdb[0]);
    scalar("H2O(0)", g.H2O[0]);
    edits.push_back({"RelHum(0) given", [] {
                         g.PsychInputPair[0] = 3;
                         ComputePsychValuesForId(0);
                         Nudge(g.RelHum[0]);
                     }});
    scalar("Fel(0)", g.Fel[0]);
    scalar("Fhood(0)", g.Fhood[0]);
    scalar("DefaultLateralAngle", g.DefaultLateralAngle);
    scalar("NumberDiaOfFrictionUpstream", g.NumberDiaOfFrictionUpstream);
    scalar("NumberDiaOfFrictionDownstreamFromHoods", g.NumberDiaOfFrictionDownstreamFromHoods);
    count("DefaultGauge", g.DefaultGauge);
    scalar("Qexponent", g.Qexponent);

    // The toggles.
    toggle("AutomaticDuctSizing", g.AutomaticDuctSizing);
    toggle("UseMeasuredValues", g.UseMeasuredValues);
    toggle("SIUnits", g.SIUnits);
    toggle("UseDampers", g.UseDampers);
    toggle("UseVerySmallDiameters", g.UseVerySmallDiameters);
    toggle("SPAffectsDensity", g.SPAffectsDensity);
    toggle("TargetVelocityChangesWithDensity", g.TargetVelocityChangesWithDensity);
    toggle("SPendForDensity", g.SPendForDensity);
    toggle("MoreDecimalsForSmallSI", g.MoreDecimalsForSmallSI);
    toggle("JunctionMethodOwn", g.JunctionMethodOwn);
    toggle("GaugeReducesDiameter", g.GaugeReducesDiameter);
    toggle("SetAirflowsAtFanLevel", g.SetAirflowsAtFanLevel);
    toggle("UseFanCoefficients", g.UseFanCoefficients);

    // The fan record, the site and the plenum.
    toggle("FanElbowHasVanes", g.FanElbowHasVanes);
    scalar("FanBlastRatio", g.FanBlastRatio);
    count("FanInletElbowTurn", g.FanInletElbowTurn);
    count("FanOutletElbowTurn", g.FanOutletElbowTurn);
    scalar("Altitude", g.Altitude);
    scalar("NegativePressureInBuilding", g.NegativePressureInBuilding);
    scalar("BarometricPressureMmHg", g.BarometricPressureMmHg);
    scalar("FanInletStraightLength", g.FanInletStraightLength);
    scalar("FanOutletStraightLength", g.FanOutletStraightLength);
    count("FanInletCondition", g.FanInletCondition);
    count("FanOutletCondition", g.FanOutletCondition);
    scalar("FanInletElbowRD", g.FanInletElbowRD);
    scalar("FanInletElbowSections", g.FanInletElbowSections);
    scalar("Finlet", g.Finlet);
    scalar("Foutlet", g.Foutlet);
    scalar("FanInterceptUsed", g.FanInterceptUsed);
    scalar("FanSlopeUsed", g.FanSlopeUsed);
    scalar("FanRpmWillUse", g.FanRpmWillUse);
    scalar("FanWheelDiameterWillUse", g.FanWheelDiameterWillUse);
    scalar("PlenumDiameter", g.PlenumDiameter);
    scalar("PlenumWidth", g.PlenumWidth);
    count("PlenumShape", g.PlenumShape);
    edits.push_back({"BranchMasters(1)", [] { g.BranchMasters[1] = 20; }});
    edits.push_back({"SubmainMasters(1)", [] { g.SubmainMasters[1] = 140; }});

    // The air-cleaning device of slot 1.
    scalar("AirCleanerKnownSP(1)", g.AirCleanerKnownSP[1]);
    scalar("AirCleanerKnownAirflow(1)", g.AirCleanerKnownAirflow[1]);
    toggle("AirCleanerFixTandW(1)", g.AirCleanerFixTandW[1]);
    scalar("AirCleanerExponent(1)", g.AirCleanerExponent[1]);
    scalar("AirCleanerKnownDensityFactor(1)", g.AirCleanerKnownDensityFactor[1]);
    scalar("AirCleanerKnownHumidityRatio(1)", g.AirCleanerKnownHumidityRatio[1]);
    scalar("AirCleanerSPfixed(1)", g.AirCleanerSPfixed[1]);

    // The texts.
    for (int i = 0; i <= 20; ++i)
        edits.push_back({"ProjectInfo(" + std::to_string(i) + ")", [i] { Add(g.ProjectInfo[i]); }});
    edits.push_back({"DiameterListFileName", [] { Add(g.DiameterListFileName); }});
    edits.push_back({"ImportedMeasFilePath", [] { Add(g.ImportedMeasFilePath); }});
    return edits;
}

}  // namespace inputs

TEST_F(SavedProjectTest, EveryInputOfTheFileCountsHoweverSmallItsChange) {
    testing::BuildDesignedSystem();
    g.AirCleanerKnownHumidityRatio[1] = 0.008f;
    g.AirCleanerKnownDensityFactor[1] = 0.98f;
    ComputeSystem();
    const std::string path = folder.Path("plant.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ASSERT_TRUE(OpenProjectFile(path));
    const auto opened = SnapshotStore();
    for (const inputs::Edit& e : inputs::EveryInputOfTheFile()) {
        RestoreStore(*opened);
        NoteProjectMatchesItsFile();
        e.edit();
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << e.what;
        // As the screens recompute after an edit.
        try {
            ComputeSystem();
        } catch (const RuntimeError&) {
        }
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << e.what << ", recomputed";
    }
}

// Recomputed once more, a system's results move in their last digits; its
// project is the one noted still, with devices, dampers, sizing and
// measured values too.
TEST_F(SavedProjectTest, ASecondRecomputeIsNoChangeOfAnyKindOfSystem) {
    struct Kind {
        const char* what;
        void (*set)();
    };
    const Kind kinds[] = {
        {"designed", [] {}},
        {"with dampers", [] { g.UseDampers = kTrue; }},
        {"sized", [] { g.AutomaticDuctSizing = kTrue; }},
        {"with the density from the pressure", [] {
             g.SPAffectsDensity = kTrue;
             g.SPendForDensity = kTrue;
         }},
        {"hot and humid", [] {
             for (Int id : testing::kDesignedHoods) {
                 g.Tdb[id] = Single(150 + id);
                 g.H2O[id] = 0.02f;
             }
             g.Altitude = 5000;
         }},
        {"with relative humidities given", [] {
             for (Int id : testing::kDesignedHoods) {
                 g.PsychInputPair[id] = 3;
                 g.RelHum[id] = 0.4f;
                 ComputePsychValuesForId(id);
             }
         }},
        {"with measured values", [] {
             g.UseMeasuredValues = kTrue;
             for (Int id : testing::kDesignedMeasured) {
                 g.Vmeas[id] = 3500;
                 g.MeasSPend[id] = id < 639 ? -2.5f : 1.5f;
             }
         }},
    };
    for (const Kind& k : kinds) {
        testing::BuildDesignedSystem();
        k.set();
        ComputeSystem();
        NoteProjectMatchesItsFile();
        for (int i = 0; i < 3; ++i) {
            ComputeSystem();
            EXPECT_FALSE(FnProjectChangedSinceNoted()) << k.what << ", recompute " << i + 2;
        }
    }
}

// What a screen's load or timer derives, the state of the air of the ducts
// from their dry bulb and humidity ratio, is no change: a file that held a
// relative humidity of 0 beside a humidity ratio opens with the humidity
// derived (51.17 % at 70 F and 0.008, sea level), and is the same project
// when a screen derives it again. A humidity typed is a change.
TEST_F(SavedProjectTest, DerivedHumiditiesAreNoChangeAndTypedOnesAre) {
    testing::BuildStartUpSystem();
    for (Int id : {Int(0), Int(10), Int(20)}) g.RelHum[id] = 0;
    const std::string path = folder.Path("plant.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ASSERT_TRUE(OpenProjectFile(path));
    for (Int id : {Int(0), Int(10), Int(20)}) EXPECT_NEAR(g.RelHum[id], 51.17, 0.01) << id;
    const auto opened = SnapshotStore();

    // As the airflow screen's timer derives them, and recomputes.
    for (Int id : {Int(0), Int(10), Int(20), Int(30), Int(40)}) ComputePsychValuesForId(id);
    ComputeSystem();
    EXPECT_NEAR(g.RelHum[10], 51.17, 0.01);
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    // Every duct's, as a screen with a duct downstream active derives it.
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0) ComputePsychValuesForId(id);
    EXPECT_FALSE(FnProjectChangedSinceNoted());

    struct Edit {
        const char* what;
        void (*edit)();
    };
    const Edit edits[] = {
        {"a relative humidity typed", [] {
             g.RelHum[10] = 40;
             g.PsychInputPair[10] = 3;
             ComputePsychValuesForId(10);
         }},
        {"a humidity ratio typed", [] {
             g.H2O[20] = 0.012f;
             g.PsychInputPair[20] = 4;
             ComputePsychValuesForId(20);
         }},
        {"the defaults' dry bulb typed", [] {
             g.Tdb[0] = 80;
             ComputePsychValuesForId(0);
         }},
    };
    for (const Edit& e : edits) {
        RestoreStore(*opened);
        e.edit();
        ComputeSystem();
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << e.what;
    }
}

// What the file marks as derived is what the recompute writes, item by item
// of the file, over every kind of project: an item marked derived, set to
// another value and recomputed, comes back (no change of it could last, so
// it may be compared within the recompute's settling); every other item
// that holds a value of the project, changed by its least step, is a change
// (a reading, a device's measured end pressure, a factor the derivation
// skipped). The file is changed as text and read back into the project as
// it was, its session (the derivation of correction factors under way)
// kept, so that the marks are judged on the file's own items, not on a list
// of them.
namespace marks {

// The file's text once the recompute has derived everything from its
// inputs, the model left as it is.
ProjectFileWritten ComputedProjectText() {
    ProjectFileWritten text;
    WithModelUnchanged([&] {
        g.LastSavedDate.clear();
        try {
            ComputeSystem();
        } catch (const RuntimeError&) {
            // A model that cannot be computed is compared as it stands.
        }
        text = ProjectFileItems();
    });
    return text;
}

// An item of a project file's text, as FnSameProjectText counts them.
struct FileItem {
    std::size_t begin = 0, end = 0;
    int line = 1;
};

// The items up to item `last` (all by default).
std::vector<FileItem> ItemsOf(const std::string& text, std::size_t last = std::string::npos) {
    std::vector<FileItem> items;
    std::size_t pos = 0;
    int line = 1;
    while (items.size() <= last) {
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) {
            if (text[pos] == '\n') ++line;
            ++pos;
        }
        if (pos >= text.size()) return items;
        FileItem item{pos, pos, line};
        if (text[pos] == '"') {
            const std::size_t close = text.find('"', pos + 1);
            pos = close == std::string::npos ? text.size() : close + 1;
        }
        while (pos < text.size() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') ++pos;
        item.end = pos;
        items.push_back(item);
        if (pos < text.size() && text[pos] == ',') ++pos;
    }
    return items;
}

std::string TextOf(const std::string& text, const FileItem& item) {
    return text.substr(item.begin, item.end - item.begin);
}

std::string WithItem(const std::string& text, const FileItem& item, const std::string& replacement) {
    return text.substr(0, item.begin) + replacement + text.substr(item.end);
}

bool Listed(const std::vector<std::uint32_t>& positions, std::size_t i) {
    return std::binary_search(positions.begin(), positions.end(), static_cast<std::uint32_t>(i));
}

bool NumberOf(const std::string& item, double& value) {
    if (item.empty() || item.front() == '"') return false;
    char* end = nullptr;
    value = std::strtod(item.c_str(), &end);
    return end == item.c_str() + item.size();
}

// Where an item stands, for the failure messages: its line, its place in
// the line and the line's beginning.
std::string Where(const std::string& text, const std::vector<FileItem>& items, std::size_t i) {
    std::size_t first = i;
    while (first > 0 && items[first - 1].line == items[i].line) --first;
    const std::size_t lineBegin = items[first].begin;
    const std::size_t lineEnd = text.find_first_of("\r\n", lineBegin);
    return "item " + std::to_string(i - first + 1) + " (\"" + TextOf(text, items[i]) + "\") of line " +
           std::to_string(items[i].line) + ": " + text.substr(lineBegin, std::min<std::size_t>(lineEnd - lineBegin, 70));
}

// Another value, far from the one written.
std::string Another(const std::string& item) {
    double v = 0;
    if (!NumberOf(item, v)) return item;
    return FnFileNumberText(static_cast<Single>(v * 1.5 + 1));
}

// The least steps a user could give an item, in the order tried: a number
// by its fifth significant digit (1E-06 from 0), a whole number by one, a
// switch flipped, a text by a letter. The first one the reader keeps is the
// item's.
std::vector<std::string> LeastSteps(const std::string& item) {
    if (!item.empty() && item.front() == '"') return {item.substr(0, item.size() - 1) + "x\""};
    double v = 0;
    if (!NumberOf(item, v)) return {};
    std::vector<std::string> steps{FnFileNumberText(v == 0 ? 1e-6f : static_cast<Single>(v * (1 + 2e-5)))};
    if (item.find_first_not_of("-0123456789") == std::string::npos) {
        const long whole = std::strtol(item.c_str(), nullptr, 10);
        steps.push_back(std::to_string(whole == -1 ? 0 : whole + 1));
        steps.push_back(std::to_string(whole - 1));
    }
    return steps;
}

}  // namespace marks

// The sanitizers' build runs some forty times slower: there the rule is
// checked on every sixteenth item of three kinds, a sample of the paths.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kItemStride = 16;
constexpr bool kSampleKinds = true;
#else
constexpr std::size_t kItemStride = 1;
constexpr bool kSampleKinds = false;
#endif

class DerivedMarks : public ::testing::TestWithParam<std::size_t> {
protected:
    // Every item read and recomputed copies the model a few times: the
    // copies reuse memory the allocator keeps, instead of new pages each.
    static void SetUpTestSuite() {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
    }
    FakeUi ui;
    TempFolder folder;
    // Each item is read with the tree numbered alone, not completed as the
    // Open completes a project (a duct's type given another value stays
    // so): the store's check is of what the program's commands leave.
    testing::StoreCheckOff itemsReadAlone;
};

TEST_P(DerivedMarks, AreWhatTheRecomputeWritesOnEveryItemOfTheFile) {
    const testing::ProjectKind& kind = testing::ProjectKinds()[GetParam()];
    SCOPED_TRACE(kind.name);
    if (kSampleKinds && GetParam() % 6 != 0) GTEST_SKIP() << "sampled under the sanitizers";
    kind.build();
    const auto built = SnapshotStore();
    const ProjectFileWritten file = ProjectFileItems();
    const std::vector<marks::FileItem> items = marks::ItemsOf(file.text);
    const std::string path = folder.Path("item.seg");

    // The file with one item changed, read into the project as it was
    // (its session kept) as Open reads a file; false when it is refused.
    const auto read = [&](const std::string& text) {
        RestoreStore(*built);
        folder.Write("item.seg", text);
        ui.messages.clear();
        return OpenOrSaveFile(kFalse, path, ".SEG", built.get(), [] {
                   RebuildIdGraph();
                   SequenceAllIds();
               }) != 0;
    };
    // Item i of a project file's text.
    const auto itemOf = [](const ProjectFileWritten& text, std::size_t i) {
        const std::vector<marks::FileItem> upTo = marks::ItemsOf(text.text, i);
        return i < upTo.size() ? marks::TextOf(text.text, upTo[i]) : std::string();
    };

    // Each item changed is judged against the file as written, read and
    // recomputed the same way (whether that reads back as the project saved
    // is another question).
    ASSERT_TRUE(read(file.text));
    const ProjectFileWritten computed = marks::ComputedProjectText();

    for (std::size_t i = 0; i < items.size(); i += kItemStride) {
        if (marks::Listed(file.fixed, i)) continue;
        const std::string was = marks::TextOf(file.text, items[i]);
        const std::string where = marks::Where(file.text, items, i);
        if (marks::Listed(file.derived, i)) {
            // A project that cannot be computed derives nothing anew.
            if (!kind.computes) continue;
            const std::string other = marks::Another(was);
            if (!read(marks::WithItem(file.text, items[i], other))) {
                // The count of devices follows from the device lines, and
                // the reader holds it to them: another count is damage.
                EXPECT_NE(ui.lastMessage().find("but its device lines name"), std::string::npos)
                    << where << "\n" << ui.lastMessage();
                continue;
            }
            const std::string again = itemOf(marks::ComputedProjectText(), i);
            const std::string before = itemOf(computed, i);
            EXPECT_TRUE(FnSameProjectText({before, {0}, {}}, {again, {0}, {}}))
                << "marked derived, but set to " << other << " the recompute gives " << again << " for "
                << before << ": " << where;
            continue;
        }
        // A step the reader rounds away (a fraction of a whole number) is no
        // step of the item: the next is tried. One it refuses (an ID that
        // names no duct) loses nothing; one it takes and drops is a value of
        // the project lost.
        bool held = false, refused = false;
        for (const std::string& step : marks::LeastSteps(was)) {
            if (!read(marks::WithItem(file.text, items[i], step))) {
                refused = true;
                continue;
            }
            const std::string recomputed = itemOf(marks::ComputedProjectText(), i);
            if (recomputed != itemOf(computed, i)) {
                held = true;
                break;
            }
            if (itemOf(ProjectFileItems(), i) == was) continue;
            held = true;
            ADD_FAILURE() << "not marked derived, but changed to " << step << " the recompute writes " << recomputed
                          << ": " << where;
            break;
        }
        EXPECT_TRUE(held || refused) << "the reader does not keep it: " << where;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DerivedMarks, ::testing::Range<std::size_t>(0, testing::ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testing::ProjectKindPlainName(testing::ProjectKinds()[info.param]);
                         });

}  // namespace
}  // namespace tml

namespace tml {
namespace {

// When a file was last saved is no part of its project: a save (today's
// moment written into the model) leaves the project as it was, for the
// question before Open and for the error trap's project alike.
TEST_F(SavedProjectTest, TheMomentOfSavingIsNoChange) {
    testing::BuildStartUpSystem();
    g.LastSavedDate = "01-02-2003  04:05:06";
    NoteProjectMatchesItsFile();
    NotedProject toldOn;
    toldOn.Note();
    g.LastSavedDate = "12-31-2030  23:59:59";
    EXPECT_FALSE(FnProjectChangedSinceNoted());
    EXPECT_FALSE(toldOn.ChangedSinceNoted());
    ASSERT_TRUE(OpenOrSaveFile(kTrue, folder.Path("plant.seg"), ".SEG"));
    EXPECT_NE(g.LastSavedDate, "12-31-2030  23:59:59");
    EXPECT_FALSE(toldOn.ChangedSinceNoted());
    // The file just written is the project noted, whatever moment a save
    // would write now and whatever the model keeps of the last saving; an
    // edit after it is a change, and typed back is none.
    for (const char* savedAt : {"05-06-2027  07:08:09", "05-06-2027  07:08:10"}) {
        SetSavingClock([savedAt] { return std::string(savedAt); });
        ASSERT_TRUE(OpenOrSaveFile(kTrue, folder.Path("plant.seg"), ".SEG"));
        SetSavingClock({});
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << savedAt;
        g.LastSavedDate = "01-02-2003  04:05:06";
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << savedAt;
        const std::string comment = g.Comment[30];
        g.Comment[30] = "grinder";
        EXPECT_TRUE(FnProjectChangedSinceNoted()) << savedAt;
        g.Comment[30] = comment;
        EXPECT_FALSE(FnProjectChangedSinceNoted()) << savedAt;
    }
    // A project that cannot be computed is compared as it stands: the same.
    g.Altitude = -1e30f;
    toldOn.Note();
    g.LastSavedDate = "01-02-2003  04:05:06";
    EXPECT_FALSE(toldOn.ChangedSinceNoted());
    g.Comment[30] = "grinder";
    EXPECT_TRUE(toldOn.ChangedSinceNoted());
}

// An edit of the duct tables fills what ducts were left without (main 140's
// roughness and elbow coefficient, 0 as an older project opens): the file a
// save writes then differs, a change of every project noted, as the user's
// edit asked for it; another value picked is a change too.
// Over the kinds of project that cannot be computed (one that raises is
// compared as it stands).
TEST_F(SavedProjectTest, WhatAnEditOfTheDuctTablesFillsIsAChange) {
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        if (project.computes) continue;
        SCOPED_TRACE(project.name);
        for (const InputTableKind kind : {InputTableKind::Schematic, InputTableKind::QuickInputs}) {
            SCOPED_TRACE(kind == InputTableKind::Schematic ? "schematic" : "Quick Inputs");
            project.build();
            g.Fel[140] = 0;
            g.Roughness[140] = 0;
            NoteProjectMatchesItsFile();
            NotedProject toldOn;
            toldOn.Note();
            // The shape duct 20 has, picked again.
            constexpr int kShape = 2;
            const std::vector<InputTableListItem> items = InputTableListItems(kind, kShape, 20);
            int round = -1;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].text == "round") round = static_cast<int>(i);
            ASSERT_GE(round, 0);
            ASSERT_EQ(g.Shape[20], 1);
            EXPECT_TRUE(StoreInputTableEdit(kind, 20, kShape, "round", round).stored);
            EXPECT_EQ(g.Fel[140], g.Fel[0]);
            EXPECT_EQ(g.Roughness[140], g.Roughness[0]);
            EXPECT_TRUE(FnProjectChangedSinceNoted());
            EXPECT_TRUE(toldOn.ChangedSinceNoted());
            // Picked again once filled, nothing changes.
            NoteProjectMatchesItsFile();
            toldOn.Note();
            EXPECT_TRUE(StoreInputTableEdit(kind, 20, kShape, "round", round).stored);
            EXPECT_FALSE(FnProjectChangedSinceNoted());
            EXPECT_FALSE(toldOn.ChangedSinceNoted());
            // Another shape is a change.
            EXPECT_TRUE(StoreInputTableEdit(kind, 20, kShape, "rectangular", round + 1).stored);
            EXPECT_TRUE(toldOn.ChangedSinceNoted());
            EXPECT_TRUE(FnProjectChangedSinceNoted());
        }
    }
}

}  // namespace
}  // namespace tml

namespace tml {
namespace {

// The item of the table's list that shows `text`; -1 when it has none.
int ListItem(InputTableKind kind, int col, Int id, const std::string& text) {
    const std::vector<InputTableListItem> items = InputTableListItems(kind, col, id);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].text == text) return static_cast<int>(i);
    return -1;
}

// A value a duct has, picked again in any row of the duct tables (its shape
// on the schematic; on Quick Inputs an elbow count of 0, or the elbow
// coefficient of .19 it holds), is no change, and a main, a duct fed by
// others, takes no slot data from the edit. Over every kind, opened as
// saved in a program that held nothing, after another kind and after
// another kind worked on through the screens; the recompute a screen runs
// after an edit follows each pick.
TEST_F(SavedProjectTest, AValuePickedAgainInAnyRowIsNoChange) {
    static const char* const kShapes[] = {"", "round", "rectangular", "flat oval"};
    constexpr int kShape = 2, kFelbow = 33, kFirstElbowCount = 34;
    struct Slots {
        Single n, l, h, v, f;
        Int basis;
        bool operator==(const Slots&) const = default;
    };
    const auto slotsOf = [](Int id) {
        return Slots{g.Nslot[id], g.Lslot[id], g.Hslot[id], g.Vslot[id], g.Fslot[id], g.SlotComputedVariable[id]};
    };
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        SCOPED_TRACE(project.name);
        ResetStore();
        SetProgramDefaults();
        const std::string path = testing::SaveProjectKind(project, folder.Path(""));
        for (const InputTableKind kind : {InputTableKind::Schematic, InputTableKind::QuickInputs}) {
            for (const testing::ProgramBefore& program : testing::ProgramsBefore(project)) {
                SCOPED_TRACE(kind == InputTableKind::Schematic ? "schematic" : "Quick Inputs");
                SCOPED_TRACE(program.name);
                program.make();
                ASSERT_TRUE(OpenProjectFile(path));
                for (const Int id : InputTableIds(InputTableKind::QuickInputs, 0)) {
                    SCOPED_TRACE("duct " + std::to_string(id));
                    int col = -1;
                    std::string text;
                    if (kind == InputTableKind::Schematic) {
                        ASSERT_TRUE(g.Shape[id] >= 1 && g.Shape[id] <= 3);
                        col = kShape;
                        text = kShapes[g.Shape[id]];
                    } else if (g.Fel[id] == 0.19f && id % 2 == 0) {
                        col = kFelbow;
                        text = ".19  5 section, R/D=2";
                    } else {
                        for (int c = kFirstElbowCount; c < kFirstElbowCount + 6 && col < 0; ++c)
                            if (ElbowCountOfAngle(c - kFirstElbowCount, id) == 0) col = c;
                        text = "0";
                    }
                    if (col < 0) continue;
                    const Slots before = slotsOf(id);
                    const int item = ListItem(kind, col, id, text);
                    ASSERT_GE(item, 0) << text;
                    StoreInputTableEdit(kind, id, col, text, item);
                    testing::ComputeAsFarAsItGoes();
                    if (FnHasUpstream(id)) {
                        EXPECT_TRUE(slotsOf(id) == before) << text;
                    }
                }
                EXPECT_FALSE(FnProjectChangedSinceNoted());
            }
        }
    }
}

}  // namespace
}  // namespace tml
