// While correction factors are derived, a duct the derivation leaves out (no
// end static pressure read) keeps the results it held where the derivation
// first left it out, and gets them back when a reading typed for it is
// emptied again. The project file keeps them: a reading typed, the project
// saved, and the reading emptied, give the same file in the session that
// typed it and in a program just started that opens the save. A record the
// file holds for a duct that keeps none of that kind, or of another count,
// is dropped, and the file opens as it would without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FakeUi;
using testing::ProjectFileDifference;
using testing::TempFolder;

const std::string kData = TARMELO_TEST_PROJECTS;

// ---- The user's roads to a duct's end static pressure ----

// Components > Measured values: the end static pressure typed into its
// cell, as the grid stores it, the modes as the entry leaves them, every
// duct's inputs completed, and the screen's recompute.
void TypeOnMeasuredValues(Int id, const std::string& text) {
    constexpr int kEndStaticPressure = 6;
    g.CurrentId = id;
    const MeasuredEntry entry = StoreMeasuredValuesEntry(id, kEndStaticPressure, text);
    ASSERT_TRUE(entry.stored) << text << ": " << entry.refusal;
    KeepMeasuredModesAfterEntry();
    for (Int duct = 1; duct <= kMaxDuctId; ++duct)
        if (g.IdInUse[duct] != 0) PrepareDuctInputs(duct);
    testing::ComputeAsFarAsItGoes();
}

// Data acquisition: the reading typed into the end static pressure's cell.
void TypeOnDataAcquisition(Int id, const std::string& text) {
    testing::kinds_detail::TypeReading(id, testing::kinds_detail::kSPendColumn, text);
}

struct Road {
    const char* name;
    void (*type)(Int id, const std::string& text);
};
constexpr Road kRoads[] = {{"Components > Measured values", TypeOnMeasuredValues},
                           {"data acquisition", TypeOnDataAcquisition}};

// The ducts the derivation under way leaves out, the fan's own aside
// (which takes the air of its inlet): mains, devices, hoods without an end
// static pressure read, the ducts into and after the fan.
std::vector<Int> DuctsLeftOut() {
    std::vector<Int> ducts;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && FnSkippedForCorrectionFactors(id)) ducts.push_back(id);
    return ducts;
}

// What the ducts left out keep, in ID order.
std::vector<LeftOutDuct> Kept() {
    std::vector<LeftOutDuct> kept = g.LeftOutOfDerivation;
    std::sort(kept.begin(), kept.end(), [](const LeftOutDuct& a, const LeftOutDuct& b) { return a.id < b.id; });
    return kept;
}

// What the ducts left out keep after an open, against what they kept in the
// session that saved the file: each record of the session, or none where
// the duct holds what the record keeps, which the next recompute records
// (an open whose recompute does not settle keeps the results and the
// records as read); and nothing else.
void ExpectKeptAsInTheSession(const std::vector<LeftOutDuct>& session) {
    const std::vector<LeftOutDuct> opened = Kept();
    for (const LeftOutDuct& d : session) {
        const auto found = std::find_if(opened.begin(), opened.end(), [&](const LeftOutDuct& o) { return o.id == d.id; });
        if (found != opened.end())
            EXPECT_TRUE(*found == d) << "duct " << d.id << " keeps other values";
        else
            EXPECT_TRUE(FnDuctHoldsWhatItKeeps(d)) << "duct " << d.id << " keeps nothing and holds other values";
    }
    for (const LeftOutDuct& o : opened)
        EXPECT_TRUE(std::any_of(session.begin(), session.end(), [&](const LeftOutDuct& d) { return d.id == o.id; }))
            << "duct " << o.id << " keeps what it did not keep in the session";
}

class LeftOutDuctFile : public ::testing::Test {
protected:
    void SetUp() override { InstallUserInterface(&ui); }
    void TearDown() override { InstallUserInterface(nullptr); }

    // The file at path opened through File > Open in a program just
    // started; false when it is refused.
    bool OpenInAFreshProgram(const std::string& path) {
        testing::StartProgramHoldingNothing();
        ui.clear();
        return testing::OpenThroughTheFileMenu(ui, path);
    }
    bool OpenText(const std::string& text) { return OpenInAFreshProgram(folder.Write("opened.seg", text)); }
    // File > Save of the project in the model into a file of its own; its
    // path.
    std::string Save() {
        const std::string path = folder.Path("saved.seg");
        g.CurrentFileName = path;
        EXPECT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        return path;
    }

    // On the project make leaves (a derivation under way), for every duct it
    // leaves out and each road: a reading typed for the duct, the project
    // saved, the reading emptied. A program just started that opens the
    // save keeps what the session keeps, and emptying the same reading
    // gives the session's file.
    void ExpectEmptyingAReadingGivesTheSessionsFile(const std::function<void()>& make) {
        make();
        ASSERT_NE(g.ComputeFcorrNow, 0) << "no derivation under way";
        const std::vector<Int> leftOut = DuctsLeftOut();
        ASSERT_FALSE(leftOut.empty());
        for (const Road& road : kRoads) {
            for (const Int id : leftOut) {
                SCOPED_TRACE(std::string(road.name) + ", duct " + std::to_string(id));
                make();
                const std::string before = testing::FileASaveWrites();
                road.type(id, "1.5");
                ASSERT_FALSE(FnSkippedForCorrectionFactors(id));
                const std::string saved = Save();
                const std::vector<LeftOutDuct> kept = Kept();
                road.type(id, "0");
                ASSERT_TRUE(FnSkippedForCorrectionFactors(id));
                const std::string emptied = testing::FileASaveWrites();
                // The duct gets back what it kept: the reading typed and
                // emptied leaves the project as it was.
                EXPECT_EQ(ProjectFileDifference(before, emptied), "") << "in the session";

                ASSERT_TRUE(OpenInAFreshProgram(saved)) << ui.lastMessage();
                ExpectKeptAsInTheSession(kept);
                road.type(id, "0");
                EXPECT_EQ(ProjectFileDifference(emptied, testing::FileASaveWrites()), "") << "the save reopened";
            }
        }
    }

    FakeUi ui;
    TempFolder folder;
};

// Files of the suite saved while factors are derived, just opened: the
// start-up system (mains, a device, the ducts into and after the fan left
// out) and the plant, whose hood 40 has no end static pressure read. On
// main 140 of the start-up system, a reading typed for 240, which enters
// it, moves a pressure at 140's junction that 140 keeps: the file keeps
// 140's record too, the duct left out.
TEST_F(LeftOutDuctFile, EmptyingAReadingTypedBeforeTheSaveGivesTheSessionsFile) {
    for (const char* name : {"/kept/start_up_deriving.seg", "/calibration/derivation_plant.seg"}) {
        SCOPED_TRACE(name);
        ExpectEmptyingAReadingGivesTheSessionsFile(
            [&] { ASSERT_TRUE(OpenInAFreshProgram(kData + name)) << ui.lastMessage(); });
    }
}

class LeftOutDuctFileOfEveryKind : public LeftOutDuctFile, public ::testing::WithParamInterface<std::size_t> {};

// Every kind a derivation can be started on, the derivation started as a
// user starts it (readings at every hood, "Compute Fcorr values now").
TEST_P(LeftOutDuctFileOfEveryKind, EmptyingAReadingTypedBeforeTheSaveGivesTheSessionsFile) {
    const testing::ProjectKind& kind = testing::ProjectKinds()[GetParam()];
    SCOPED_TRACE(kind.name);
    if (!kind.computes) GTEST_SKIP() << "a project that cannot be computed derives nothing";
    ExpectEmptyingAReadingGivesTheSessionsFile([&] {
        kind.build();
        testing::StartADerivation();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LeftOutDuctFileOfEveryKind,
                         ::testing::Range<std::size_t>(0, testing::ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testing::ProjectKindPlainName(testing::ProjectKinds()[info.param]);
                         });

}  // namespace
}  // namespace tml
