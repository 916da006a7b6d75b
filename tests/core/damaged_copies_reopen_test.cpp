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
#include <utility>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/hoods.h"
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

}  // namespace
}  // namespace tml
