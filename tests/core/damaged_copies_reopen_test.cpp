// Damaged copies of a saved project that the reader takes as projects, each
// one a user could also have made on the screens (a device moved to another
// duct with its known values, a hood's entry coefficient of 110), and one
// that names a device more than its file counts. Each opens in a program
// just started and, saved, opened in another program just started and
// saved again, gives the file it saved; a project whose recompute does not
// settle is told so at every open. The one with a device more is refused
// with its line, and the project open stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <utility>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/hoods.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ProjectFileDifference;
using testing::TempFolder;

const std::string kCopies = TARMELO_TEST_PROJECTS "/reopen/";
constexpr const char* kDoesNotSettle = "Project does not settle";

class DamagedCopies : public ::testing::Test {
protected:
    // The file at path opened through File > Open in a program just
    // started, and saved as name (File > Save As); the path saved. told
    // receives the titles of the boxes the open showed.
    std::string OpenAndSave(const std::string& path, const std::string& name) {
        EXPECT_TRUE(OpenAndSaveIfTaken(path, name)) << path << "\n" << ui.lastMessage();
        return folder.Path(name);
    }
    // The same for a file the program may refuse: false when it does.
    bool OpenAndSaveIfTaken(const std::string& path, const std::string& name) {
        testing::StartProgramHoldingNothing();
        ui.clear();
        if (!testing::OpenThroughTheFileMenu(ui, path)) return false;
        told.clear();
        for (const auto& m : ui.messages) told.push_back(m.title);
        const std::string saved = folder.Path(name);
        g.CurrentFileName = saved;
        EXPECT_TRUE(OpenOrSaveFile(kTrue, saved, ".SEG"));
        return true;
    }
    int TimesTold(const std::string& title) const { return int(std::count(told.begin(), told.end(), title)); }

    testing::FakeUi ui;
    TempFolder folder;
    std::vector<std::string> told;
};

// What a pass of the recompute reads from the pass before it and the file
// does not keep, of every duct in use.
struct LastPass {
    std::vector<Single> actualAirflow, velocity, actualVP;
    static LastPass OfModel() {
        LastPass p;
        for (Int id = 1; id <= kMaxDuctId; ++id) {
            if (!g.IdInUse[id]) continue;
            p.actualAirflow.push_back(g.QactFinal[id]);
            p.velocity.push_back(g.Vel[id]);
            p.actualVP.push_back(g.VPactual[id]);
        }
        return p;
    }
    bool operator==(const LastPass&) const = default;
};

// Device 630's line made to name 340, the main before it: 340 is the device,
// with 630's known values (2 in. at 3,600 cfm, exponent 1.8, fixed 0.5 in.),
// and 630 a duct. Saved and opened again, device 340 worked out its air and
// its loss from an actual airflow the open had formed anew (the file keeps
// none), not from the one the last pass left, and the file came back with
// four values moved in their last digit; it comes back as saved.
TEST_F(DamagedCopies, ADeviceLineNamingAnotherDuctOpensAsThatProjectAndReopensAsSaved) {
    const std::string b = OpenAndSave(kCopies + "device_devline_630_to_340.seg", "b.seg");
    EXPECT_EQ(TimesTold(kDoesNotSettle), 0);
    EXPECT_EQ(g.NumberOfAirCleaners, 1);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 340);
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_EQ(g.AirCleanerKnownSP[1], 2.0f);
    EXPECT_EQ(g.AirCleanerKnownAirflow[1], 3600.0f);
    EXPECT_EQ(g.AirCleanerExponent[1], 1.8f);
    EXPECT_EQ(g.AirCleanerSPfixed[1], 0.5f);
    const LastPass saved = LastPass::OfModel();

    const std::string c = OpenAndSave(b, "c.seg");
    EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
    EXPECT_TRUE(LastPass::OfModel() == saved);
    const std::string d = OpenAndSave(c, "d.seg");
    EXPECT_EQ(ProjectFileDifference(TempFolder::Read(c), TempFolder::Read(d)), "");
}

// The line after device 630's, naming none, made to name 185: the file
// counts one device, its lines name two. It had opened with 185 a device
// of no known values, and went on to another answer at every save and open.
TEST_F(DamagedCopies, ADeviceMoreThanTheFileCountsIsRefusedWithItsLine) {
    testing::BuildStartUpSystem();
    g.CurrentFileName = folder.Path("open.seg");
    const auto open = SnapshotStore();
    ui.clear();
    EXPECT_FALSE(OpenProjectFile(kCopies + "obsxrun_devline29_0_to_185.seg"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.lastMessage().find("The file is damaged: the file counts 1 air-cleaning device, but its device "
                                    "lines name 2 on line 21."),
              std::string::npos)
        << ui.lastMessage();
    g.ErrorLocation = open->ErrorLocation;
    EXPECT_TRUE(g == *open);
}

// Device 630's line made to name 225, upstream of it, with 630's known
// values: a project a user makes by moving the device on the schematic. Its
// airflows and pressures go round three states from pass to pass (the
// fan's airflow 120,257, 1,369,250 and 1,843,336 cfm) and never settle. It
// opens, and every open says so.
TEST_F(DamagedCopies, AProjectWhoseRecomputeDoesNotSettleOpensAndEveryOpenSaysSo) {
    const std::string b = OpenAndSave(kCopies + "obsxrun_devline_630_to_225.seg", "b.seg");
    EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
    EXPECT_NE(ui.PromptOf(kDoesNotSettle).find("The recompute of this project does not settle"), std::string::npos);
    EXPECT_EQ(g.ComputeSettled, 0);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 225);
    EXPECT_EQ(g.AirCleanerNo[630], 0);
    EXPECT_EQ(g.AirCleanerKnownAirflow[1], 27374.705f);
    EXPECT_EQ(g.AirCleanerSPfixed[1], 0.5f);

    OpenAndSave(b, "c.seg");
    EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
}

// A project without a settled answer keeps the answer it was saved with:
// opened, saved, opened in a program just started and saved again, the
// file is the one saved; and a screen's recompute after the open changes
// nothing the user would be asked to save. The project of three states
// above, and hood 80 given an entry coefficient of 110 (a value the hood
// loss screen takes), whose recompute from the results of its coefficient
// of 1.25 needs 42 passes to come to rest. Runs once the recompute ends a
// system that goes round states it gave before on one of them, and goes on
// past its bound of 40 passes while it is settling.
TEST_F(DamagedCopies, AProjectWithoutASettledAnswerReopensWithTheAnswerItWasSavedWith) {
    for (const char* copy : {"obsxrun_devline_630_to_225.seg", "obsxrun_item_line855_1.25_to_110.seg"}) {
        SCOPED_TRACE(copy);
        const std::string b = OpenAndSave(kCopies + copy, "b.seg");
        const int toldFirst = TimesTold(kDoesNotSettle);
        ASSERT_TRUE(OpenProjectFile(b));
        ComputeSystem();
        EXPECT_FALSE(FnProjectChangedSinceNoted());
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
        // Told at every open where it does not settle, at none where it does.
        EXPECT_EQ(TimesTold(kDoesNotSettle), g.ComputeSettled == 0 ? 1 : 0);
        if (std::string(copy).find("225") != std::string::npos) {
            EXPECT_EQ(toldFirst, 1);
        }
        const std::string d = OpenAndSave(c, "d.seg");
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(c), TempFolder::Read(d)), "");
    }
}

// A copy whose passes come back to no state by their bound, so that the
// open's recompute ended elsewhere than the file: the saved calibration
// with device 630's exponent 1 made 40 (saved after one open and after two,
// 13 lines differed: the fan's speed 4042.205 and 2443.3398, the device's
// velocity and density factor). It opens with the results its file holds,
// told; saved and opened again in a program just started it is the file
// saved, told again, and a recompute with nothing changed changes nothing a
// save would write. Duct 120's measured hood static pressure 0 made 265 did
// not settle either (its second open settled, untold, and duct 120's X-values
// moved in their last digit) until each duct's density came from its own
// pressure of the same pass: now it settles, untold, and reopens as itself.
TEST_F(DamagedCopies, AProjectThatDoesNotSettleReopensAsItselfToldAtEveryOpen) {
    {
        const std::string b = OpenAndSave(kCopies + "obsxrun855_item_0_to_265.seg", "b.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 0);
        EXPECT_FALSE(FnRecomputeDidNotSettle());
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 0);
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
    }
    for (const char* copy : {"stale_calibration_device_exponent_40.seg"}) {
        SCOPED_TRACE(copy);
        const std::string b = OpenAndSave(kCopies + copy, "b.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
        EXPECT_TRUE(FnRecomputeDidNotSettle());
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
        ComputeSystem();
        EXPECT_TRUE(FnRecomputeDidNotSettle());
        EXPECT_FALSE(FnProjectChangedSinceNoted());
        const std::string d = OpenAndSave(c, "d.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(c), TempFolder::Read(d)), "");
    }
}

// Two copies that reopened with other values than they were saved with.
// Device 630, given its air's temperature and humidity ratio and left out
// of the derivation of correction factors under way (it has no reading),
// its known density factor made 80.995: the device's velocity, pressures
// and loss as the file held them were where the passes started from, and
// the file saved reopened with five values moved in their last digits
// (630's velocity 4434.4688, then 4434.469). And hood 20 of the calibration
// that does not settle with its slot height (it has no slots) made 0: the
// open gave it a height, and a slot velocity of 2000 fpm that the save
// wrote and its open took away again. Each reopens as itself, the one that
// does not settle told so at every open.
TEST_F(DamagedCopies, ACopyReopensAsItsSaveWhereTheOpenGaveItNewResults) {
    {
        const std::string b = OpenAndSave(kCopies + "device_density_factor_80.seg", "b.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 0);
        ASSERT_NE(g.ComputeFcorrNow, 0);
        EXPECT_EQ(g.MeasSPend[630], 0.0f);
        EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
        EXPECT_EQ(g.AirCleanerKnownDensityFactor[1], 80.99520564f);
        const LastPass saved = LastPass::OfModel();
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
        EXPECT_TRUE(LastPass::OfModel() == saved);
    }
    {
        const std::string b = OpenAndSave(kCopies + "unsettled_slot_height_0.seg", "b.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
        EXPECT_EQ(g.SlotComputedVariable[20], kSlotNone);
        EXPECT_GT(g.Hslot[20], 0.0f);
        EXPECT_EQ(g.Vslot[20], 0.0f);
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), 1);
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
    }
}

// Hood 80's entry coefficient 1.25 made 110, within what the hood loss
// screen takes: it opens with the value as typed.
TEST_F(DamagedCopies, AHoodCoefficientOf110OpensAsTyped) {
    OpenAndSave(kCopies + "obsxrun_item_line855_1.25_to_110.seg", "b.seg");
    EXPECT_EQ(g.Fhood[80], 110.0f);
    EXPECT_EQ(g.AirCleanerIdBySlot[1], 630);
}

// ---- Damaged copies of saved projects ----
// A project file damaged as files are, and as a user's slips in a screen
// are: one number item of a record replaced by another value, a duct ID
// among them (0 -> 265, 1 -> 40, 1.25 -> 110, 630 -> 225). Every copy of
// a base file, one number item in every few, takes the next value of a
// cycle; the program refuses many of them, and the ones it takes are
// projects, settled or not.

// The number items of a file line: where each starts and how long it is
// (a quoted text is no number item, whatever it holds).
std::vector<std::pair<std::size_t, std::size_t>> NumberItemsOf(const std::string& line) {
    std::vector<std::pair<std::size_t, std::size_t>> items;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '"') quoted = !quoted;
        if (i < line.size() && (quoted || line[i] != ',')) continue;
        if (i > start && line[start] != '"') items.emplace_back(start, i - start);
        start = i + 1;
    }
    return items;
}

// A copy of a file: its text, and what was changed where.
struct DamagedCopy {
    std::string text;
    std::string change;  // "line 855: 0 -> 265"
};

// The copies of the file text: every stride-th number item after the
// file's header lines in turn, each replaced by the next value of the
// cycle that differs from it.
std::vector<DamagedCopy> DamagedCopiesOf(const std::string& text, std::size_t stride) {
    static const char* const kValues[] = {"0", "1", "40", "265", "110", "-1", "225", "340", "2", "0.5", "1000", "-40"};
    constexpr std::size_t kHeaderLines = 4;  // version, project information, moment of saving
    const std::vector<std::string> lines = TempFolder::SplitLines(text);
    std::vector<DamagedCopy> copies;
    std::size_t item = 0, value = 0;
    for (std::size_t n = kHeaderLines; n < lines.size(); ++n) {
        for (const auto& [start, length] : NumberItemsOf(lines[n])) {
            if (item++ % stride != 0) continue;
            std::string replaced = kValues[value++ % std::size(kValues)];
            if (lines[n].compare(start, length, replaced) == 0) replaced = kValues[value++ % std::size(kValues)];
            DamagedCopy copy;
            for (std::size_t k = 0; k < lines.size(); ++k)
                copy.text += (k == n ? lines[k].substr(0, start) + replaced + lines[k].substr(start + length)
                                     : lines[k]) +
                             "\r\n";
            copy.change = "line " + std::to_string(n + 1) + ": " + lines[n].substr(start, length) + " -> " + replaced;
            copies.push_back(std::move(copy));
        }
    }
    return copies;
}

struct CorpusBase {
    const char* file;    // under the test projects' folder
    std::size_t stride;  // one copy for every stride number items
    bool unsettled;      // the base does not settle: most of its copies neither
};

const CorpusBase kCorpusBases[] = {
    {"calibration/stale_calibration.seg", 41, false},
    {"history/measured.seg", 47, false},
    {"reopen/stale_calibration_device_exponent_40.seg", 43, true},
    {"reopen/obsxrun855_item_0_to_265.seg", 151, false},
};

void PrintTo(const CorpusBase& base, std::ostream* os) { *os << base.file; }

class DamagedCopiesOfSavedProjects : public DamagedCopies, public ::testing::WithParamInterface<CorpusBase> {};

// Each copy the program takes, opened, saved as B, B opened and saved as C,
// each in a program just started: C is B; the opens of a project that does
// not settle say so, both, and the opens of one that settles say nothing.
TEST_P(DamagedCopiesOfSavedProjects, EveryCopyTakenReopensAsItselfAndEveryOpenSaysWhetherItSettles) {
    const CorpusBase& base = GetParam();
    const std::vector<DamagedCopy> copies =
        DamagedCopiesOf(TempFolder::Read(std::string(TARMELO_TEST_PROJECTS "/") + base.file), base.stride);
    int taken = 0, notSettling = 0;
    for (const DamagedCopy& damaged : copies) {
        if (!OpenAndSaveIfTaken(folder.Write("copy.seg", damaged.text), "b.seg")) continue;
        ++taken;
        SCOPED_TRACE(damaged.change);
        const std::string b = folder.Path("b.seg");
        const int toldOfCopy = TimesTold(kDoesNotSettle);
        EXPECT_EQ(toldOfCopy, FnRecomputeDidNotSettle() ? 1 : 0);
        notSettling += toldOfCopy;
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(TimesTold(kDoesNotSettle), toldOfCopy);
        EXPECT_EQ(TimesTold(kDoesNotSettle), FnRecomputeDidNotSettle() ? 1 : 0);
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
    }
    EXPECT_GT(taken, 0);
    // The corpus covers projects that do not settle where its base does not.
    if (base.unsettled) {
        EXPECT_GT(notSettling, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedCopiesOfSavedProjects, ::testing::ValuesIn(kCorpusBases),
                         [](const ::testing::TestParamInfo<CorpusBase>& info) {
                             std::string name = info.param.file;
                             name = name.substr(name.find('/') + 1);
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// ---- Files the program wrote that opened as another project ----
// Each file (or the copy a change of one line makes of it) opened in a
// program just started and saved as B, B opened in another and saved as C:
// C is B, and B holds the lines given.

// The line of text that begins with prefix ("" where there is none).
std::string LineBeginning(const std::string& text, const std::string& prefix) {
    for (const std::string& line : TempFolder::SplitLines(text))
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

// The diameter lists beside a file of the suite copied into folder, as the
// user keeps them beside a project; the file's text.
std::string SuiteFileWithItsLists(const std::string& file, const TempFolder& folder) {
    const std::filesystem::path base = std::filesystem::path(TARMELO_TEST_PROJECTS) / file;
    for (const auto& beside : std::filesystem::directory_iterator(base.parent_path()))
        if (beside.path().extension() == ".dia")
            std::filesystem::copy_file(beside.path(), folder.dir / beside.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    return TempFolder::Read(base.string());
}

struct SavedTwice {
    const char* name;
    const char* file;           // under the suite's folder
    const char* from;           // a line of the file, changed into
    const char* into;           //   this one (nullptr: the file as it is)
    std::vector<std::string> linesOfB;  // lines B holds
    // The standard airflow (the first item of "QT=") and the basis code (its
    // last item) B holds for hoods, as "id:airflow:basis".
    std::vector<std::string> hoodAirflowsOfB;
};

// The version in the header of a file's text made stamp.
std::string Stamped(const std::string& text, const std::string& stamp) {
    const std::string header = "\"TarmeloVer=\",8.22,";
    const std::size_t at = text.find(header);
    return at == std::string::npos ? text : text.substr(0, at) + "\"TarmeloVer=\"," + stamp + "," + text.substr(at + header.size());
}

std::vector<SavedTwice> FilesSavedTwice() {
    std::vector<SavedTwice> cases = {
        // Main 240, which the derivation leaves out, its taper written
        // "-0": read with its sign, 240 held other bits than the 0 its
        // results keep, and B wrote them as a record, which C did not.
        {"a taper of -0", "reopen/taper_minus_zero_240_deriving.seg", nullptr, nullptr,
         {"240,\"Tap=\",0,0", "240,\"measured: d\",0,0,0,0,0"}, {}},
        // Hood 10, its velocity read, 1E+20 in. across: its airflow, too
        // large for a number, is written as 0, and the open of B gave the
        // hood the default basis for the basis of a measured velocity.
        {"a hood's airflow beyond a number", "calibration/derivation_plant.seg", "10,\"d=\",8,0,1,20,0.34906584,8",
         "10,\"d=\",1E+20,0,1,20,0.34906584,8", {"10,\"QT=\",0,0,0,0,0,3"}, {}},
        // Main 140, whose end static pressure is read, keeps results the
        // system cannot be computed with for when the derivation leaves it
        // out, and its line holds a junction coefficient far too large,
        // which its recompute works out again: the open tried the record
        // from the values as read, could not compute without it either,
        // kept it, and the open of B dropped it.
        {"a record beside a value the recompute works out again", "kept/record_velocity_huge_140.seg",
         "140,\"Fm=\",0,-0.23306589,45,0,0.14667442,0", "140,\"Fm=\",0,3.4E+38,45,0,0.14667442,0",
         {"140,\"measured: d\",0,0,0,0,0"}, {}},
        // Hood 10's standard airflow made negative in a file saved while
        // factors are derived; its airflow from the velocity read is what
        // the derivation started from, as saved.
        {"a hood's standard airflow below 0", "reopen/after_another_project_measured.seg",
         "10,\"QT=\",1077.3969,1077.3969,1100.5502,1077.3969,1077.3969,3",
         "10,\"QT=\",-1077.3969,1077.3969,1100.5502,1077.3969,1077.3969,3", {}, {}},
    };
    // Files of other versions saved while factors are derived keep no
    // airflows the derivation started from: a hood read without a velocity
    // keeps the standard airflow it was saved with (hood 30 given 800 cfm
    // on "Qaltitude" meanwhile; hoods 40 and 50, 40 given its take-off).
    for (const char* stamp : {"8.22", "8.2", "8.003", "9", "82.3"}) {
        cases.push_back({stamp, "calibration/version_8_22_hood_30_qaltitude_deriving.seg", nullptr, stamp, {}, {"30:800:1"}});
        cases.push_back({stamp, "calibration/version_8_22_hood_40_takeoff_deriving.seg", nullptr, stamp, {},
                         {"40:1200:2", "50:800:0"}});
    }
    return cases;
}

TEST_F(DamagedCopies, AFileSavedReopensAsItself) {
    for (const SavedTwice& file : FilesSavedTwice()) {
        SCOPED_TRACE(std::string(file.file) + ", " + file.name);
        std::string text = SuiteFileWithItsLists(file.file, folder);
        if (file.from != nullptr) {
            const std::size_t at = text.find(file.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(file.from).size(), file.into);
        } else if (file.into != nullptr) {
            text = Stamped(text, file.into);
            ASSERT_NE(text.find(std::string("\"TarmeloVer=\",") + file.into + ","), std::string::npos);
        }
        const std::string b = OpenAndSave(folder.Write("copy.seg", text), "b.seg");
        const std::string c = OpenAndSave(b, "c.seg");
        EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
        const std::string savedB = TempFolder::Read(b);
        for (const std::string& line : file.linesOfB) EXPECT_EQ(LineBeginning(savedB, line), line);
        // Each hood's standard airflow as B holds it, and its basis when the
        // modes end on C, the open of B's save: while factors are derived
        // a hood computing with its design carries the basis of a measured
        // velocity, its design its own.
        if (!file.hoodAirflowsOfB.empty()) testing::EndTheModesAsTheMeasuredScreenDoes();
        for (const std::string& hood : file.hoodAirflowsOfB) {
            const std::string id = hood.substr(0, hood.find(':'));
            const std::vector<std::string> items = testing::ItemsOfLine(LineBeginning(savedB, id + ",\"QT=\","));
            ASSERT_EQ(items.size(), 8u) << hood;
            EXPECT_EQ(id + ":" + items[2] + ":" + std::to_string(g.Qinputbasis[std::stoi(id)]), hood);
        }
    }
}

// ---- Drawn damage of every file of the suite ----
// The damage a file takes where the program reads a number by a rule of its
// own, or keeps it beside another: zeros written with a minus sign, a number
// far too large for its quantity or one below 0, the version in the header
// (which chooses the layout, and whether the lines reserved for measured
// data keep anything), and the items of those reserved lines (the design a
// derivation replaced, the results kept for ducts it leaves out). A copy
// takes one damage: at each place of a record (an item of a line, the same
// in every duct's record), at the duct a key of the file's own draws, with
// a value it draws too, the same in every run.

enum class Damage { NegativeZero, TooLargeOrNegative, ReservedLines, Version };

const char* NameOf(Damage damage) {
    switch (damage) {
        case Damage::NegativeZero: return "NegativeZero";
        case Damage::TooLargeOrNegative: return "TooLargeOrNegative";
        case Damage::ReservedLines: return "ReservedLines";
        case Damage::Version: return "Version";
    }
    return "";
}

// Versions of the layouts this program reads, those on either side of its
// thresholds, and stamps no version of it wrote.
constexpr const char* kVersionStamps[] = {"8.22",   "8.2",    "8.003",  "8.0031", "9",    "82.3", "8.2299995",
                                          "8.23001", "7.945", "7.9407", "7.9301", "7.89", "7.63", "7.61",
                                          "7.52",   "7.51",   "7.49",   "7",      "6.9",  "1",    "1000"};

// The lines of a file text, and for each its place in a record: its label,
// or for a line without one the label before it and how many lines after.
struct FileLines {
    explicit FileLines(const std::string& text) : lines(TempFolder::SplitLines(text)) {
        std::string last;
        int after = 0;
        for (const std::string& line : lines) {
            const std::size_t open = line.find('"');
            const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close != std::string::npos) {
                last = line.substr(open + 1, close - open - 1);
                after = 0;
                places.push_back(last);
                labelEnds.push_back(close + 1);
            } else {
                places.push_back(last + " +" + std::to_string(++after));
                labelEnds.push_back(0);
            }
        }
    }
    // The text with the item at start (of length characters) of line n put
    // as put.
    DamagedCopy With(std::size_t n, std::size_t start, std::size_t length, const std::string& put) const {
        DamagedCopy copy;
        const std::string line = lines[n].substr(0, start) + put + lines[n].substr(start + length);
        for (std::size_t k = 0; k < lines.size(); ++k) copy.text += (k == n ? line : lines[k]) + "\r\n";
        copy.change = "line " + std::to_string(n + 1) + ": " + lines[n] + " -> " + line;
        return copy;
    }
    std::vector<std::string> lines;
    std::vector<std::string> places;
    std::vector<std::size_t> labelEnds;
};

// Version, project information and the moment of saving: no number a
// record or the general section holds.
constexpr std::size_t kHeaderLines = 4;

// The draws of a copy, from its key. C++ fixes the numbers std::mt19937
// gives for a key, not those of its distributions: a draw is its number
// modulo the choices, the same with every compiler.
class Draws {
public:
    explicit Draws(std::uint32_t key) : random_(key) {}
    std::size_t Below(std::size_t n) { return std::size_t(random_()) % n; }
    std::string Of(std::initializer_list<const char*> texts) { return texts.begin()[Below(texts.size())]; }

private:
    std::mt19937 random_;
};

// A place of items a damage may fall on: a line's place and the position
// of a number item after its label ("Fh= #0"), and the lines that hold it
// (one a duct), in the order of the file.
struct ItemPlace {
    std::string key;
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // line, start of the item
};
std::vector<ItemPlace> ItemPlaces(const FileLines& file, bool reservedLinesOnly) {
    std::vector<ItemPlace> places;
    for (std::size_t n = kHeaderLines; n < file.lines.size(); ++n) {
        const std::string& place = file.places[n];
        if (reservedLinesOnly && place.rfind("measured: ", 0) != 0 && place != "g Fix Q=") continue;
        std::size_t position = 0;
        for (const auto& [start, length] : NumberItemsOf(file.lines[n])) {
            if (start < file.labelEnds[n]) continue;
            const std::string key = place + " #" + std::to_string(position++);
            const auto found = std::find_if(places.begin(), places.end(), [&key](const ItemPlace& p) { return p.key == key; });
            if (found == places.end())
                places.push_back({key, {{n, start}}});
            else
                found->lines.push_back({n, start});
        }
    }
    return places;
}

// Whether the file was saved in measured mode or while factors are derived
// (the third and fourth switches of line "b").
bool ModesOf(const FileLines& file) {
    for (std::size_t n = 0; n < file.lines.size(); ++n) {
        if (file.places[n] != "b") continue;
        const std::vector<std::string> items = testing::ItemsOfLine(file.lines[n]);
        return items.size() >= 5 && (items[3] != "0" || items[4] != "0");
    }
    return false;
}

// The copies a damage of the kind makes of a file's text, drawn from its key.
std::vector<DamagedCopy> DrawnCopiesOf(const std::string& text, Damage damage, std::uint32_t key) {
    const FileLines file(text);
    Draws draw(key);
    std::vector<DamagedCopy> copies;
    const auto itemAt = [&file](std::size_t n, std::size_t start) {
        for (const auto& [s, length] : NumberItemsOf(file.lines[n]))
            if (s == start) return std::pair{start, length};
        return std::pair{start, std::size_t{0}};
    };
    switch (damage) {
        case Damage::Version: {
            const auto version = NumberItemsOf(file.lines.at(0)).at(0);
            for (const char* stamp : kVersionStamps) copies.push_back(file.With(0, version.first, version.second, stamp));
            break;
        }
        case Damage::NegativeZero: {
            // Every zero of the lines of a place at once: a zero's sign
            // counts wherever it does, and the rest of the file is the same.
            std::vector<std::string> done;
            for (std::size_t n = kHeaderLines; n < file.lines.size(); ++n) {
                if (std::find(done.begin(), done.end(), file.places[n]) != done.end()) continue;
                done.push_back(file.places[n]);
                DamagedCopy copy{"", "every 0 of " + file.places[n] + " -> " + draw.Of({"-0", "-0.0", "-0E+00", "-1E-60"})};
                const std::string put = copy.change.substr(copy.change.rfind(' ') + 1);
                bool any = false;
                for (std::size_t k = 0; k < file.lines.size(); ++k) {
                    std::string line = file.lines[k];
                    if (file.places[k] == file.places[n]) {
                        const auto items = NumberItemsOf(line);
                        for (auto it = items.rbegin(); it != items.rend(); ++it)
                            if (line.compare(it->first, it->second, "0") == 0) {
                                line.replace(it->first, it->second, put);
                                any = true;
                            }
                    }
                    copy.text += line + "\r\n";
                }
                if (any) copies.push_back(std::move(copy));
            }
            break;
        }
        case Damage::TooLargeOrNegative:
        case Damage::ReservedLines: {
            // Outside the modes the reader drops the reserved lines whole,
            // whatever they hold: one copy says so as well as many.
            const bool modes = ModesOf(file);
            for (const ItemPlace& place : ItemPlaces(file, damage == Damage::ReservedLines)) {
                if (damage == Damage::ReservedLines && !modes && !copies.empty()) break;
                // The switch that says factors are being derived is left
                // as it is: set in a file saved outside the modes it makes
                // a derivation without a reading to derive from, which no
                // command leaves (the modes end where too few ducts are
                // measured).
                if (place.key == "b #2") continue;
                // Half the places of a record, each copy of a file at
                // another duct.
                if (damage == Damage::TooLargeOrNegative && draw.Below(2) != 0) continue;
                const auto [n, start] = place.lines[draw.Below(place.lines.size())];
                const auto [at, length] = itemAt(n, start);
                const std::string item = file.lines[n].substr(at, length);
                std::string put;
                if (damage == Damage::ReservedLines) {
                    put = draw.Of({"-1", "0", "1E+30", "-1E+30", "2.5", "1", "999"});
                } else {
                    put = draw.Of({"1E+30", "-1E+30", "3.4E+38", "1E+20", "-1", "-"});
                    if (put == "-") put = item[0] == '-' || item == "0" ? "-1000" : "-" + item;
                }
                if (put != item) copies.push_back(file.With(n, at, length, put));
            }
            break;
        }
    }
    return copies;
}

// An entry of the sweep: a kind of damage over a slice of the suite's files
// (every slices-th from the first), so that each entry stays a second or
// two.
struct SweepEntry {
    Damage damage;
    int slice, slices;
};

void PrintTo(const SweepEntry& entry, std::ostream* os) { *os << NameOf(entry.damage) << " " << entry.slice; }

std::vector<SweepEntry> SweepEntries() {
    std::vector<SweepEntry> entries;
    for (const auto& [damage, slices] : {std::pair{Damage::NegativeZero, 12}, std::pair{Damage::TooLargeOrNegative, 32},
                                         std::pair{Damage::ReservedLines, 8}, std::pair{Damage::Version, 4}})
        for (int slice = 0; slice < slices; ++slice) entries.push_back({damage, slice, slices});
    return entries;
}

// The key of a file's copies: its name and the kind of damage.
std::uint32_t KeyOf(const std::string& file, Damage damage) {
    std::uint32_t key = 2166136261u + std::uint32_t(damage);
    for (const char c : file) key = (key ^ std::uint8_t(c)) * 16777619u;
    return key;
}

class DamagedCopiesOfTheSuitesFiles : public DamagedCopies, public ::testing::WithParamInterface<SweepEntry> {};

// Each copy the program takes, opened in a program just started and saved
// as B, B opened in another and saved as C: C is B. A file the program
// wrote always opens.
TEST_P(DamagedCopiesOfTheSuitesFiles, EveryCopyTakenSavesAFileThatReopensAsItself) {
    const SweepEntry entry = GetParam();
    const std::vector<std::string> files = testing::ProjectFilesOfTheSuite();
    bool made = false;
    for (std::size_t f = std::size_t(entry.slice); f < files.size(); f += std::size_t(entry.slices)) {
        const std::string& file = files[f];
        const std::string text = SuiteFileWithItsLists(file, folder);
        for (const DamagedCopy& damaged : DrawnCopiesOf(text, entry.damage, KeyOf(file, entry.damage))) {
            made = true;
            if (!OpenAndSaveIfTaken(folder.Write("copy.seg", damaged.text), "b.seg")) continue;
            SCOPED_TRACE(file + ", " + damaged.change);
            const std::string b = folder.Path("b.seg");
            const std::string c = OpenAndSave(b, "c.seg");
            EXPECT_EQ(ProjectFileDifference(TempFolder::Read(b), TempFolder::Read(c)), "");
        }
    }
    EXPECT_TRUE(made);
}

INSTANTIATE_TEST_SUITE_P(Drawn, DamagedCopiesOfTheSuitesFiles, ::testing::ValuesIn(SweepEntries()),
                         [](const ::testing::TestParamInfo<SweepEntry>& info) {
                             return std::string(NameOf(info.param.damage)) + "_" + std::to_string(info.param.slice);
                         });

// ---- Damaged records of ducts a derivation leaves out, and every reading emptied ----
// A file saved while factors are derived keeps, for a duct the derivation
// leaves out, the results it computes the duct with; a reading emptied
// leaves its duct out, and the ducts whose results follow from it (the fan
// and the duct after it, from the reading at the duct into the fan). Every
// value of every record, damaged as above, at each duct that keeps one: the
// copy opens, told, or is refused; then every end static pressure it holds
// is emptied on the measured values grid, each in a program that has just
// opened the copy, and is taken where the project as opened computes; the
// save made then, opened and saved again in a program just started, is
// the same file.

struct RecordsEntry {
    const char* file;  // under the suite's folder
    int slice, slices;
};

void PrintTo(const RecordsEntry& entry, std::ostream* os) { *os << entry.file << " " << entry.slice; }

// Files saved while factors are derived, keeping records of ducts left
// out: two of the start-up system (one keeping a record beside a value the
// system cannot be computed with), and one with a device and a duct after
// the fan (90 and 91).
std::vector<RecordsEntry> RecordsEntries() {
    std::vector<RecordsEntry> entries;
    for (const auto& [file, slices] :
         {std::pair{"kept/derivation_ended_with_half_the_readings.seg", 20}, std::pair{"kept/record_velocity_huge_140.seg", 28},
          std::pair{"kept/device_after_the_fan_deriving.seg", 8}})
        for (int slice = 0; slice < slices; ++slice) entries.push_back({file, slice, slices});
    return entries;
}

// The copies: each item of the records, at each duct keeping one, given a
// value drawn from the key (the ducts' records: "measured: d" counts their
// values, the lines after it hold them). And half the items of the lines
// whose values a record stands for and the open reads by a rule of their
// own (the hood entry coefficient, which a value below 0 leaves none; the
// slot line and the pressures, which the open clears while factors are
// derived), at every duct fed by others, which the derivation leaves out
// where its end is not read: the mains, the device, the ducts into and
// after the fan.
std::vector<DamagedCopy> RecordCopiesOf(const std::string& text, std::uint32_t key) {
    const FileLines file(text);
    Draws draw(key);
    std::vector<DamagedCopy> copies;
    bool inRecord = false, fedByOthers = false;
    for (std::size_t n = kHeaderLines; n < file.lines.size(); ++n) {
        const std::string& place = file.places[n];
        const auto items = NumberItemsOf(file.lines[n]);
        // "CL=": the duct's ID, the three ducts into it, the one after it.
        if (place == "CL=")
            fedByOthers = items.size() >= 4 && std::any_of(items.begin() + 1, items.begin() + 4, [&](const auto& item) {
                              return file.lines[n].compare(item.first, item.second, "0") != 0;
                          });
        if (fedByOthers && (place == "Fh=" || place == "Fel= +1" || place == "SPvp=")) {
            for (const auto& [start, length] : items) {
                if (start < file.labelEnds[n] || (place == "Fel= +1" && start == 0)) continue;
                if (draw.Below(2) != 0) continue;
                const std::string put = draw.Of({"-1", "1E+30", "999"});
                if (file.lines[n].compare(start, length, put) != 0) copies.push_back(file.With(n, start, length, put));
            }
        }
        if (place == "measured: d") inRecord = items.size() >= 4 && file.lines[n].compare(items[3].first, items[3].second, "0") != 0;
        if (!inRecord || place.rfind("measured: ", 0) != 0 || place == "measured: d") continue;
        for (const auto& [start, length] : items) {
            if (start < file.labelEnds[n]) continue;
            // A value far too large for its quantity, and one a line reads
            // by a rule of its own.
            for (const std::string& put : {draw.Of({"1E+30", "-1E+30", "3.4E+38"}), draw.Of({"-1", "-0", "2.5", "999"})})
                if (file.lines[n].compare(start, length, put) != 0) copies.push_back(file.With(n, start, length, put));
        }
    }
    return copies;
}

// A cell of the measured values grid emptied, and what the grid does after
// an entry: the modes kept as the readings left allow, every duct's inputs
// completed, the project computed.
MeasuredEntry EmptiedOnTheMeasuredValuesGrid(Int id, int column) {
    const MeasuredEntry entered = StoreMeasuredValuesEntry(id, column, "");
    if (entered.stored) KeepMeasuredModesAfterEntry();
    if (const std::optional<RuntimeError> unprepared = PrepareProjectInputs()) ADD_FAILURE() << unprepared->what();
    ComputeSystemUnderTrap("vsGridTable_AfterEdit in frmMeas");
    return entered;
}

class DamagedCopiesOfKeptRecords : public DamagedCopies, public ::testing::WithParamInterface<RecordsEntry> {};

TEST_P(DamagedCopiesOfKeptRecords, EveryReadingEmptiedIsTakenAndItsSaveReopensAsItself) {
    constexpr int kEndSPColumn = 6;  // "meas SPend"
    const RecordsEntry entry = GetParam();
    const std::string text = SuiteFileWithItsLists(entry.file, folder);
    const std::vector<DamagedCopy> copies = RecordCopiesOf(text, KeyOf(entry.file, Damage::ReservedLines));
    ASSERT_FALSE(copies.empty());
    int emptied = 0;
    for (std::size_t k = std::size_t(entry.slice); k < copies.size(); k += std::size_t(entry.slices)) {
        const DamagedCopy& damaged = copies[k];
        SCOPED_TRACE(damaged.change);
        const std::string copy = folder.Write("copy.seg", damaged.text);
        testing::StartProgramHoldingNothing();
        if (!testing::OpenThroughTheFileMenu(ui, copy)) continue;
        if (FnErrorOfComputingSystem()) continue;
        std::vector<Int> read;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] != 0 && g.MeasSPend[id] != 0) read.push_back(id);
        for (const Int id : read) {
            SCOPED_TRACE("meas SPend of duct " + std::to_string(id) + " emptied");
            testing::StartProgramHoldingNothing();
            ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, copy));
            ui.clear();
            const MeasuredEntry entered = EmptiedOnTheMeasuredValuesGrid(id, kEndSPColumn);
            EXPECT_TRUE(entered.stored) << entered.refusal;
            if (!entered.stored) continue;
            ++emptied;
            const std::string x = folder.Path("x.seg");
            g.CurrentFileName = x;
            ASSERT_TRUE(OpenOrSaveFile(kTrue, x, ".SEG"));
            const std::string y = OpenAndSave(x, "y.seg");
            EXPECT_EQ(ProjectFileDifference(TempFolder::Read(x), TempFolder::Read(y)), "");
        }
    }
    EXPECT_GT(emptied, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedCopiesOfKeptRecords, ::testing::ValuesIn(RecordsEntries()),
                         [](const ::testing::TestParamInfo<RecordsEntry>& info) {
                             std::string name = info.param.file;
                             name = name.substr(name.find('/') + 1);
                             name = name.substr(0, name.find('.'));
                             return testing::PlainTestName(name) + "_" + std::to_string(info.param.slice);
                         });

}  // namespace
}  // namespace tml
