// A project saved and opened again is the project that was saved, for every
// kind of project: written again, its file is the file it was read from
// (but for the moment of saving), and the model the open leaves is the one
// saved (every value the user gave exactly, what the recompute derives
// within its settling). Nothing of the project open before goes into a file.
#include <algorithm>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/aircleaners.h"
#include "engine/balance.h"
#include "engine/fanmatch.h"
#include "engine/fanpressure.h"
#include "engine/fantables.h"
#include "engine/generator.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/diameterlist.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errors.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/programs_compared.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_difference.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FnSameProjectText;

using testing::OpenThroughTheFileMenu;
using testing::ProjectFileDifference;
using testing::ProjectKind;
using testing::ProjectKinds;
using testing::TempFolder;

const ProjectKind& Kind(const std::string& name) {
    for (const ProjectKind& k : ProjectKinds())
        if (name == k.name) return k;
    throw std::out_of_range("no kind " + name);
}

// The file's device lines (the air-cleaner section after its count line).
std::vector<std::string> DeviceLines(const std::string& text) {
    const auto lines = TempFolder::SplitLines(text);
    return {lines.begin() + 27, lines.begin() + 37};
}

// The device count of the general section ("No coll=").
int DeviceCountWritten(const std::string& text) {
    const std::string line = TempFolder::SplitLines(text).at(20);
    return std::stoi(line.substr(line.find(',') + 1));
}

// The devices the file's device lines name.
int DevicesListed(const std::string& text) {
    int n = 0;
    for (const std::string& line : DeviceLines(text))
        if (std::stoi(line.substr(line.find(',') + 1)) != 0) ++n;
    return n;
}

class SavedProjectReopens : public ::testing::Test {
protected:
    testing::FakeUi ui;
    TempFolder folder;
    testing::OneSavingMoment oneMoment;  // two programs' saves compared
};


TEST_F(SavedProjectReopens, AsItselfForEveryKindOfProject) {
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        const std::string first = testing::SaveProjectKind(k, folder.dir.string());
        // What the file has no place for, and the save says so (a damper
        // shut completely), reopens as the project with it undone.
        std::string written = TempFolder::Read(first);
        if (testing::OpenShutDampers()) {
            ComputeSystem();
            const std::string undone = folder.Path("dampers open.seg");
            ASSERT_TRUE(OpenOrSaveFile(kTrue, undone, ".SEG"));
            written = TempFolder::Read(undone);
        }
        const ProjectFileWritten saved = ProjectFileItems();
        EXPECT_EQ(DeviceCountWritten(written), DevicesListed(written));

        for (const testing::ProgramBefore& before : testing::ProgramsBefore(k)) {
            SCOPED_TRACE(before.name);
            before.make();
            ASSERT_TRUE(OpenThroughTheFileMenu(ui, first));
            const ProjectFileWritten opened = ProjectFileItems();
            EXPECT_TRUE(FnSameProjectText(saved, opened)) << ProjectFileDifference(saved.text, opened.text);

            const std::string again = folder.Path("again.seg");
            ASSERT_TRUE(OpenOrSaveFile(kTrue, again, ".SEG"));
            EXPECT_EQ(ProjectFileDifference(written, TempFolder::Read(again)), "");

            // And so it stays: a screen's recompute after the open moves
            // nothing the file keeps.
            if (k.computes) {
                ComputeSystem();
                const std::string recomputed = folder.Path("recomputed.seg");
                ASSERT_TRUE(OpenOrSaveFile(kTrue, recomputed, ".SEG"));
                EXPECT_EQ(ProjectFileDifference(written, TempFolder::Read(recomputed)), "");
            }
        }
    }
}

// The model an open gives is the file's alone: every kind of project opened
// after every other kind, and after a generated system of 40 branches (a
// larger tree, whose lists reach past the kind's, and after a project sized
// from its own diameter list), is the model a program
// that held nothing before gives opening it, every value of it (the fan's
// results and the order the ducts are computed in too), and its file as the
// program would write it is the same text to the last digit. What belongs
// to the running program and not to a project is left out
// (TakeProgramsOwn). The vendor's table, its type and its wheel go with
// the project they were typed for.
TEST_F(SavedProjectReopens, TheSameAfterAnyOtherProjectAsInAProgramThatHeldNothing) {
    const std::vector<ProjectKind>& kinds = ProjectKinds();
    struct Before {
        std::string name;
        std::unique_ptr<Store> model;
    };
    std::vector<Before> befores;
    std::vector<std::string> paths;
    for (const ProjectKind& k : kinds) {
        paths.push_back(testing::SaveProjectKind(k, folder.dir.string()));
        befores.push_back({k.name, SnapshotStore()});
    }
    testing::BuildStraightLineSystem(40);
    ASSERT_GE(g.NumberOfIdsInUse, 80);
    befores.push_back({"a generated system of 40 branches", SnapshotStore()});
    // Sized from a list of its own: three diameters, none of the default
    // list's steps between 5 and 30 in.
    testing::BuildStartUpSystem();
    folder.Write("own.dia", "130\r\n1, 5\r\n2, 9\r\n3, 30\r\n");
    g.DiameterListFileName = folder.Path("own.dia");
    ASSERT_TRUE(OpenSaveDiameterList(kTrue));
    ComputeSystem();
    ASSERT_EQ(g.Dia[340], 9.0f);
    befores.push_back({"a project sized from its own diameter list", SnapshotStore()});

    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, paths[i]));
        const std::unique_ptr<Store> fresh = SnapshotStore();
        const std::string freshText = ProjectFileItems().text;
        for (const Before& before : befores) {
            SCOPED_TRACE("opened after " + before.name);
            RestoreStore(*before.model);
            ASSERT_TRUE(OpenThroughTheFileMenu(ui, paths[i]));
            EXPECT_EQ(ProjectFileDifference(freshText, ProjectFileItems().text), "");
            const std::unique_ptr<Store> opened = SnapshotStore();
            TakeProgramsOwn(*opened, *fresh);
            EXPECT_TRUE(*opened == *fresh) << "the model differs from the one a program that held nothing gives";
        }
    }
}

// A road of one kind's file: opened through File > Open, then the edit a
// user makes next and the screens' refreshes after it, and the save.
struct Road {
    std::string openedText;  // the file as the program would write it after the open
    std::unique_ptr<Store> opened;
    bool askedToSave = false;  // Open of the same file would ask to save changes
    std::string savedText;
    std::unique_ptr<Store> saved;
    std::vector<std::string> told;  // the open's and the save's messages
    int edits = 0;                  // the edits the cells took
};

Road OpenEditAndSave(testing::FakeUi& ui, const std::string& path, const std::string& savedPath) {
    Road road;
    ui.clear();
    if (!OpenThroughTheFileMenu(ui, path)) {
        ADD_FAILURE() << "not opened: " << path;
        return road;
    }
    EXPECT_NE(g.IdInUse[g.CurrentId], 0) << "the active duct " << g.CurrentId << " is no duct of the project";
    road.openedText = ProjectFileItems().text;
    road.opened = SnapshotStore();
    road.askedToSave = FnProjectChangedSinceNoted();
    const auto type = [&road](Int id, int col, const std::string& text) {
        road.edits += StoreInputTableEdit(InputTableKind::QuickInputs, id, col, text).stored;
    };
    const auto step = [](const std::function<void()>& doing) {
        try {
            doing();
        } catch (const RuntimeError&) {
            // the screen's trap tells it; the model stays as far as it came
        }
    };
    // On Quick inputs the duct out of the fan made 15 ft long and the first
    // hood's airflow typed 50 more than shown; then the refreshes of the fan
    // tables, fan and schematic screens.
    constexpr int kLength = 29, kMinimumAirflow = 11;
    step([&] {
        type(kFanOutletId, kLength, "15");
        ComputeSystem();
    });
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0 || id == kFanId || g.DownId[id] == 0 || FnHasUpstream(id)) continue;
        std::string shown = InputTableRowTexts(InputTableKind::QuickInputs, id).at(kMinimumAirflow);
        std::erase(shown, ',');
        char* end = nullptr;
        const double airflow = std::strtod(shown.c_str(), &end);
        if (end != shown.c_str() && *end == '\0')
            step([&] {
                type(id, kMinimumAirflow, std::to_string(airflow + 50));
                ComputeSystem();
            });
        break;
    }
    step([] { ComputeSystem(); });
    step([] { ComputeFanPressuresAndPower(); });
    step([] { MatchAirflowsToFan(); });
    g.CurrentFileName = savedPath;
    EXPECT_TRUE(OpenOrSaveFile(kTrue, savedPath, ".SEG"));
    road.savedText = TempFolder::Read(savedPath);
    road.saved = SnapshotStore();
    for (const testing::ShownMessage& m : ui.messages) road.told.push_back(m.prompt);
    return road;
}

// Each kind opened after every kind worked on through the routines the
// screens run (factors derived with a reading changed and typed back, a
// vendor's table typed and another imported, a damper shut, S.I. and back,
// a duct inserted after the fan and taken out, values typed on Quick inputs,
// the altitude typed, the project saved) is what a program that held
// nothing gives opening it: the file as the program would write it, every
// value of the model (to the last bit: the recomputes settle), nothing to
// ask; and so it stays through an edit, the screens' refreshes and the
// save, with the same messages told.
class SavedProjectReopensAfterWork : public SavedProjectReopens,
                                     public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SavedProjectReopensAfterWork, AsInAProgramThatHeldNothing) {
    const std::vector<ProjectKind>& kinds = ProjectKinds();
    const ProjectKind& kind = kinds[GetParam()];
    const std::string path = testing::SaveProjectKind(kind, folder.dir.string());
    const std::string savedPath = folder.Path("edited.seg");
    testing::StartProgramHoldingNothing();
    const Road fresh = OpenEditAndSave(ui, path, savedPath);
    ASSERT_TRUE(fresh.opened && fresh.saved);
    EXPECT_FALSE(fresh.askedToSave);
    // While measured values are used, a hood read with a velocity refuses
    // the airflow typed for it, and says why.
    const bool refused = std::any_of(fresh.told.begin(), fresh.told.end(), [](const std::string& m) {
        return m.rfind("While measured values are used, the airflow of hood ", 0) == 0;
    });
    EXPECT_EQ(fresh.edits, refused ? 1 : 2);
    for (const ProjectKind& other : kinds) {
        SCOPED_TRACE(std::string("opened after \"") + other.name + "\" was worked on");
        other.build();
        testing::WorkOnTheProject();
        const Road after = OpenEditAndSave(ui, path, savedPath);
        ASSERT_TRUE(after.opened && after.saved);
        EXPECT_EQ(ProjectFileDifference(fresh.openedText, after.openedText), "");
        TakeProgramsOwn(*after.opened, *fresh.opened);
        EXPECT_TRUE(*after.opened == *fresh.opened) << testing::StoreDifferenceText(*after.opened, *fresh.opened);
        EXPECT_FALSE(after.askedToSave);

        EXPECT_EQ(ProjectFileDifference(fresh.savedText, after.savedText), "");
        TakeProgramsOwn(*after.saved, *fresh.saved);
        EXPECT_TRUE(*after.saved == *fresh.saved) << testing::StoreDifferenceText(*after.saved, *fresh.saved);
        EXPECT_EQ(after.edits, fresh.edits);
        EXPECT_EQ(after.told, fresh.told);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SavedProjectReopensAfterWork,
                         ::testing::Range<std::size_t>(0, ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return ProjectKindPlainName(ProjectKinds()[info.param]);
                         });

// The project file has no place for a damper shut completely: saved, the
// project says which ducts' dampers open again; opened, each such hood takes
// its design airflow again and every result is that of the project with
// the dampers open. A duct no longer in use is not named.
TEST_F(SavedProjectReopens, ADamperShutIsNotKeptAndTheSaveSaysWhichDucts) {
    testing::BuildStartUpSystem();
    const Single design = g.Qfinal[20];
    const Single designFanSP = g.DuctSP[kFanInletId];
    struct Case {
        std::vector<Int> shut;
        const char* says;
    };
    const Case cases[] = {
        {{20}, "the damper of duct 20 is open again"},
        {{20, 40}, "the dampers of ducts 20 and 40 are open again"},
        {{10, 20, 40}, "the dampers of ducts 10, 20 and 40 are open again"},
    };
    for (const Case& c : cases) {
        testing::BuildStartUpSystem();
        for (Int id : c.shut) ToggleDamperShut(id);
        ComputeSystem();
        EXPECT_EQ(g.Qfinal[20], 1.0f);  // a shut damper leaks 1 cfm
        EXPECT_NE(g.DuctSP[kFanInletId], designFanSP);
        const std::string path = folder.Path("shut.seg");
        ui.clear();
        ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.lastMessage(), "File saved: " + path +
                                        "\n\nThe project file has no place for a damper shut completely: " + c.says +
                                        " when the file is opened.");
        testing::BuildStraightLineSystem(6);
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
        for (Int id : c.shut) EXPECT_EQ(g.DamperShut[id], kFalse) << id;
        EXPECT_NEAR(g.Qfinal[20], design, 1e-4 * design);
        EXPECT_NEAR(g.DuctSP[kFanInletId], designFanSP, 1e-4 * std::fabs(designFanSP));
    }
    // Hood 20 shut, then chopped off on the layout: its flag stays with the
    // number, but the project has no such duct.
    testing::BuildStartUpSystem();
    ToggleDamperShut(20);
    g.CurrentId = 20;
    ASSERT_TRUE(ChopId(20).done);
    RebuildIdGraph();
    ASSERT_EQ(g.IdInUse[20], kFalse);
    EXPECT_EQ(FnShutDampersNotKeptText(), "");
}

// The project file keeps the name of its list of diameters, not the list: a
// list edited and not saved as its file comes back as that file's (or the
// default list) when the project is opened, every size and pressure with
// it. The save says so, naming the list the file opens with; saved as a
// list file first, the list is kept and the save says nothing more. Over
// every kind of project, with 16 in. removed from its list.
TEST_F(SavedProjectReopens, AnEditedDiameterListIsNotKeptAndTheSaveSaysSo) {
    const std::string notKept =
        "The project file keeps the name of its list of diameters, not the list: the diameters listed now are not "
        "kept, and when the file is opened the ducts are sized from ";
    const std::string keepIt =
        ". To keep them, save the list on the Lists of Available Diameters screen (File (DiameterFile) > Save or "
        "Save as), then save the project.";
    const std::string path = folder.Path("plant.seg");
    const std::string list = folder.Path("plant.dia");
    // "File saved: " and what else the file does not keep.
    const auto saved = [&](const std::string& more) {
        const std::string shut = FnShutDampersNotKeptText();
        return "File saved: " + path + (shut.empty() ? "" : "\n\n" + shut) + more;
    };
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        testing::SaveProjectKind(k, folder.dir.string());
        ASSERT_EQ(AddEliminateAvailableDiameters(true, 16), DiameterListEdit::Removed);
        testing::ComputeAsFarAsItGoes();
        ui.clear();
        ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        EXPECT_EQ(ui.lastMessage(), saved("\n\n" + notKept + "the default list of diameters" + keepIt));
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
        EXPECT_TRUE(FnIsListedDiameter(16));

        // Saved as a list file, the list is kept; edited again, the save
        // names the list file it comes back as.
        ASSERT_EQ(AddEliminateAvailableDiameters(true, 16), DiameterListEdit::Removed);
        g.DiameterListFileName = list;
        ASSERT_TRUE(OpenSaveDiameterList(kFalse));
        testing::ComputeAsFarAsItGoes();
        ui.clear();
        ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        EXPECT_EQ(ui.lastMessage(), saved(""));
        ASSERT_EQ(AddEliminateAvailableDiameters(true, 14), DiameterListEdit::Removed);
        ui.clear();
        ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        EXPECT_EQ(ui.lastMessage(), saved("\n\n" + notKept + "the list of diameters in " + list + keepIt));
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
        EXPECT_TRUE(FnIsListedDiameter(14));
        EXPECT_FALSE(FnIsListedDiameter(16));
        std::filesystem::remove(list);
    }
}

// On the start-up system, 16 in. removed: duct 340 is sized 14 in. and the
// fan's pressure moves; opened again it is 16 in., as the file names no list.
TEST_F(SavedProjectReopens, TheDiameterListOfTheStartUpSystemComesBackAsTheDefault) {
    testing::BuildStartUpSystem();
    ASSERT_EQ(g.Dia[340], 16.0f);
    const Single fanSP = g.DuctSP[kFanInletId];
    ASSERT_EQ(AddEliminateAvailableDiameters(true, 16), DiameterListEdit::Removed);
    ComputeSystem();
    EXPECT_EQ(g.Dia[340], 14.0f);
    const std::string path = folder.Path("start.seg");
    ui.clear();
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    EXPECT_NE(ui.lastMessage().find("sized from the default list of diameters"), std::string::npos);
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
    EXPECT_EQ(g.Dia[340], 16.0f);
    EXPECT_NEAR(g.DuctSP[kFanInletId], fanSP, 1e-4 * std::fabs(fanSP));
}

// A device slot left free keeps the data of its device while the program
// runs (the device may take it again), but no file carries it, and a
// project opened holds none of the project open before, not even in a slot
// that a device made later takes.
TEST_F(SavedProjectReopens, NothingOfTheProjectOpenBeforeGoesIntoAFile) {
    // The start-up system with its device removed on the layout (whose
    // refresh completes the duct 630 has become): slot 1 is free and keeps
    // the device's known airflow.
    testing::BuildStartUpSystem();
    const Single knownAirflow = g.AirCleanerKnownAirflow[1];
    ASSERT_GT(knownAirflow, 0.0f);
    testing::kinds_detail::LayoutClearDevice(630);
    std::string message;
    ASSERT_EQ(g.AirCleanerIdBySlot[1], 0);
    ASSERT_EQ(g.AirCleanerKnownAirflow[1], knownAirflow);
    const std::string noDevice = folder.Path("no device.seg");
    ASSERT_TRUE(OpenOrSaveFile(kTrue, noDevice, ".SEG"));
    const std::string written = TempFolder::Read(noDevice);
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(DeviceLines(written)[std::size_t(slot - 1)],
                  std::to_string(slot) + R"(,0,0,0,0,0,0,0,0,"\","\")");

    // A project of 100 branches open before, its device's data in slot 1.
    for (const Int branches : {4, 100}) {
        SCOPED_TRACE(branches);
        testing::BuildStraightLineSystem(branches);
        ASSERT_EQ(g.AirCleanerIdBySlot[1], 630);
        g.AirCleanerKnownSP[1] = 3;
        g.AirCleanerExponent[1] = 1.5f;
        g.AirCleanerSPfixed[1] = 0.4f;
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, noDevice));
        const std::string again = folder.Path("again.seg");
        ASSERT_TRUE(OpenOrSaveFile(kTrue, again, ".SEG"));
        EXPECT_EQ(ProjectFileDifference(written, TempFolder::Read(again)), "");

        // 630 made a device again takes slot 1 with nothing in it: the
        // known values the user types are its own.
        g.CurrentId = 630;
        ASSERT_TRUE(SetAirCleanerFromCheckBox(true, message)) << message;
        ASSERT_EQ(g.AirCleanerNo[630], 1);
        EXPECT_EQ(g.AirCleanerKnownSP[1], 0.0f);
        EXPECT_EQ(g.AirCleanerExponent[1], 0.0f);
        EXPECT_EQ(g.AirCleanerSPfixed[1], 0.0f);
        EXPECT_EQ(g.AirCleanerKnownAirflow[1], 0.0f);
        EXPECT_EQ(g.AirCleanerKnownDensityFactor[1], 0.0f);
    }
}

// A device's loss is its own law: it has no length, roughness or elbow
// coefficient. Given them (or given the defaults by the layout's fill), the
// file writes none, the open reads none, and the layout fills none in.
TEST_F(SavedProjectReopens, ADeviceKeepsNoLengthRoughnessOrElbowCoefficient) {
    const std::string path = testing::SaveProjectKind(Kind("device given a length, roughness and elbow coefficient"),
                                                      folder.dir.string());
    const auto lines = TempFolder::Lines(path);
    const auto line = [&lines](const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return std::string("(none)");
    };
    EXPECT_EQ(line(R"(630,"Fh=",)"), R"(630,"Fh=",1.25,0,0,0)");
    EXPECT_EQ(line(R"(630,"Fel=",)"), R"(630,"Fel=",0,0,0,0,0)");

    ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
    testing::kinds_detail::ShowOnLayout(630);
    EXPECT_EQ(g.Length[630], 0.0f);
    EXPECT_EQ(g.Roughness[630], 0.0f);
    EXPECT_EQ(g.Fel[630], 0.0f);
    // Its inlet, a duct, keeps its own.
    EXPECT_GT(g.Roughness[340], 0.0f);
    EXPECT_GT(g.Fel[340], 0.0f);
}

// A device takes its section from the ducts around it; one that ends the
// discharge side keeps the shape of its inlet when opened again.
TEST_F(SavedProjectReopens, ADeviceAfterTheFanKeepsItsShape) {
    const std::string path = testing::SaveProjectKind(Kind("device ending the discharge side"), folder.dir.string());
    const Int shape = g.Shape[90];
    ASSERT_EQ(shape, g.Shape[kFanOutletId]);
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
    EXPECT_EQ(g.Shape[90], shape);
}

// The chopped inlet: the file's device count and device lines agree, and
// the project reopens with 630 a hood end drawing air, as it was saved.
TEST_F(SavedProjectReopens, ADeviceWhoseInletWasChoppedIsAHoodEndInTheFileToo) {
    const std::string path =
        testing::SaveProjectKind(Kind("device with its inlet chopped"), folder.dir.string());
    const Single airflow = g.Qdry[630];
    ASSERT_GT(airflow, 0.0f);
    const std::string written = TempFolder::Read(path);
    EXPECT_EQ(DeviceCountWritten(written), 0);
    EXPECT_EQ(DevicesListed(written), 0);
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_NEAR(g.Qdry[630], airflow, 1e-4 * airflow);
}

// The chopped inlet as the layout leaves it: 630, a hood end now, has the
// input airflow the layout's refresh gave it, so a temperature typed for it
// is the hood's air, kept by the recompute and by the file (a hood end with
// no input airflow would take the default air at every recompute).
TEST_F(SavedProjectReopens, ATemperatureTypedForTheChoppedDeviceLastsARecomputeAndTheFile) {
    Kind("device with its inlet chopped").build();
    ASSERT_EQ(g.CurrentId, 630);
    EXPECT_GT(g.Qinput[630], 0.0f);
    Single value = 150, display = 150;
    AssignValueToVariableNo(344, 630, value, display);
    ComputeSystem();
    EXPECT_EQ(g.Tdb[630], 150.0f);
    const std::string path = folder.dir.string() + "/chopped_150F.seg";
    g.CurrentFileName = path;
    ASSERT_NE(OpenOrSaveFile(kTrue, path, ".SEG"), 0);
    g.FileSaved = kTrue;
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
    EXPECT_EQ(g.Tdb[630], 150.0f);
}

// Where a duct of the project is drawn: the start and end points of every
// duct's segment on the schematic.
std::vector<std::array<Int, 4>> SchematicPoints() {
    std::vector<std::array<Int, 4>> points;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id])
            points.push_back({g.DuctStartX[id], g.DuctStartY[id], g.DuctEndX[id], g.DuctEndY[id]});
    return points;
}

// A plain duct with ducts upstream of it: a length typed for it moves its
// end on the schematic and every duct upstream with it (the duct after the
// fan is drawn at one length whatever its own).
Int DuctWithDuctsUpstream() {
    for (Int pos = 1; pos <= 1001; ++pos) {
        const Int id = g.SequenceList[pos];
        if (id > 0 && id < 1000 && id != kFanId && g.UPcoll[id] != kFanId && g.AirCleanerNo[id] == 0 &&
            FnHasUpstream(id))
            return id;
    }
    return 0;
}

// A length typed moves a duct on the schematic, and the file keeps the
// schematic's points: the save writes them as the tree now gives them,
// which is where the open puts them again, and the file is the text of the
// model as saved, byte for byte.
TEST_F(SavedProjectReopens, WithTheSchematicPointsOfALengthTypedBeforeTheSave) {
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        k.build();
        const Int id = DuctWithDuctsUpstream();
        ASSERT_GT(id, 0);
        const auto before = SchematicPoints();
        g.CurrentId = id;
        Single value = g.Length[id] + 60, display = value;
        AssignValueToVariableNo(317, id, value, display);
        ASSERT_EQ(g.Length[id], value);
        try {
            ComputeSystem();
        } catch (const RuntimeError&) {
            // The kinds that cannot be computed are saved as they stand.
        }

        const std::string path = folder.Path(testing::ProjectKindFileName(k));
        g.CurrentFileName = path;
        ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        EXPECT_EQ(TempFolder::Read(path), ProjectFileText());
        const auto saved = SchematicPoints();
        EXPECT_NE(saved, before);

        ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
        EXPECT_EQ(SchematicPoints(), saved);
    }
}

}  // namespace
}  // namespace tml

namespace tml {
namespace {

// A fan fitted from a vendor's table runs at the speed this system needs of
// the fan line, read at this system's Xsys (the fan's total pressure in
// velocity pressures of the duct into it), which no file holds: opened in a
// program that held nothing before, or after a project whose fan pressures
// a screen formed (another Xsys held), the project has the speed it was
// saved with, and the refreshes of the fan tables, fan and schematic screens
// change nothing of it, so Open of the same file has nothing to ask.
TEST_F(SavedProjectReopens, AFanFittedFromATableOpensWithTheSpeedItWasSavedWith) {
    const std::string path = testing::SaveProjectKind(Kind("fan fitted from a table"), folder.dir.string());
    const Single speed = g.FanRpmWillUse;
    const double xsys = ((std::fabs(g.SPJ[kFanOutletId]) + g.VP[kFanOutletId]) -
                         (g.DuctSP[kFanInletId] + g.VP[kFanInletId])) /
                        g.VP[kFanInletId];
    ASSERT_GT(xsys, 1.0);
    // On the fan line at this Xsys: Q / (N (D/12)^3) = a - |b| log10(Xsys).
    const double actualAirflow = g.Qint[kFanInletId] / g.DenF[kFanInletId] * (1 + 1.6078 * g.H2O[kFanInletId]);
    EXPECT_NEAR(actualAirflow / (speed * std::pow(24 / 12.0, 3)),
                g.FanInterceptUsed - std::fabs(g.FanSlopeUsed) * std::log10(xsys), 1e-4);

    const std::vector<testing::ProgramBefore> befores = {
        {"a program that held nothing before", [] { testing::StartProgramHoldingNothing(); }},
        {"a project of 40 branches shown on the fan screen", [] {
             testing::BuildStraightLineSystem(40);
             ComputeFanPressuresAndPower();
             ASSERT_NE(g.SystemCoefficient, 0.0f);
         }},
    };
    for (const testing::ProgramBefore& before : befores) {
        SCOPED_TRACE(before.name);
        before.make();
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
        EXPECT_NEAR(g.FanRpmWillUse, speed, 1e-4 * speed);
        EXPECT_FALSE(FnProjectChangedSinceNoted());
        // The fan tables screen's refresh, the fan screen's and the schematic's.
        ComputeSystem();
        ComputeFanPressuresAndPower();
        MatchAirflowsToFan();
        EXPECT_NEAR(g.FanRpmWillUse, speed, 1e-4 * speed);
        EXPECT_FALSE(FnProjectChangedSinceNoted());
    }
}

}  // namespace
}  // namespace tml
