// While correction factors are derived, a duct the derivation leaves out (no
// end static pressure read) keeps the results it held where the derivation
// first left it out, and gets them back when a reading typed for it is
// emptied again. The project file keeps them: a reading typed, the project
// saved, and the reading emptied, give the same file in the session that
// typed it and in a program just started that opens the save. A record the
// file holds for a duct that keeps none of that kind, or of another count,
// or in a file of another version or outside a derivation, is dropped, and
// the file opens as it would without it; an item that is no number is
// refused with its line, as every number item of the file is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/fresh_program_files.h"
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

class LeftOutDuctFile : public testing::FreshProgramFiles {
protected:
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
    // save keeps what the session keeps, saves the file it opened, and
    // emptying the same reading gives the session's file.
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
                const std::string savedText = testing::FileASaveWrites();
                const std::vector<LeftOutDuct> kept = Kept();
                road.type(id, "0");
                ASSERT_TRUE(FnSkippedForCorrectionFactors(id));
                const std::string emptied = testing::FileASaveWrites();
                // The duct gets back what it kept: the reading typed and
                // emptied leaves the project as it was.
                EXPECT_EQ(ProjectFileDifference(before, emptied), "") << "in the session";

                ASSERT_TRUE(OpenInAFreshProgram(saved)) << ui.lastMessage();
                ExpectKeptAsInTheSession(kept);
                EXPECT_EQ(ProjectFileDifference(savedText, testing::FileASaveWrites()), "")
                    << "the save reopens as itself";
                road.type(id, "0");
                EXPECT_EQ(ProjectFileDifference(emptied, testing::FileASaveWrites()), "") << "the save reopened";
            }
        }
    }

};

// Every file of the suite saved while factors are derived, just opened:
// the start-up system (mains, a device, the ducts into and after the fan
// left out), the plant, whose hood 40 has no end static pressure read, and
// files saved with results their recompute does not give. On main 140 of
// the start-up system, a reading typed for 240, which enters it, moves a
// pressure at 140's junction that 140 keeps: the file keeps what 140 keeps
// too, a duct without a reading.
TEST_F(LeftOutDuctFile, EmptyingAReadingTypedBeforeTheSaveGivesTheSessionsFile) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kData))
        if (e.path().extension() == ".seg") names.push_back(e.path().string().substr(kData.size()));
    std::sort(names.begin(), names.end());
    int deriving = 0;
    for (const std::string& name : names) {
        if (!OpenInAFreshProgram(kData + name) || g.ComputeFcorrNow == 0) continue;
        ++deriving;
        SCOPED_TRACE(name);
        ExpectEmptyingAReadingGivesTheSessionsFile(
            [&] { ASSERT_TRUE(OpenInAFreshProgram(kData + name)) << ui.lastMessage(); });
    }
    EXPECT_GE(deriving, 2);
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

// ---- What a file keeps for a duct, as text ----

// Where the record of duct id stands in a text's lines: the count, the third
// kept item of its "measured: d" line, then the items of the lines after it,
// "measured: -" to "measured: l", as (line counted from 0, item).
std::vector<std::pair<std::size_t, std::size_t>> RecordItems(const std::vector<std::string>& lines, Int id) {
    std::vector<std::pair<std::size_t, std::size_t>> at;
    const std::string d = std::to_string(id) + ",\"measured: d\",";
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!lines[n].starts_with(d)) continue;
        at.emplace_back(n, 4);
        for (std::size_t m = n + 1; m < n + 10; ++m)
            for (std::size_t item = 2; item < testing::ItemsOfLine(lines[m]).size(); ++item) at.emplace_back(m, item);
        break;
    }
    return at;
}

// The record of duct id in the text: its count and its values, as written.
std::vector<std::string> RecordOf(const std::string& text, Int id) {
    const std::vector<std::string> lines = TempFolder::SplitLines(text);
    std::vector<std::string> record;
    for (const auto& [line, item] : RecordItems(lines, id)) record.push_back(testing::ItemsOfLine(lines[line])[item]);
    return record;
}

// The text with the record of duct id made record (every item "0": none).
std::string WithRecord(const std::string& text, Int id, const std::vector<std::string>& record) {
    std::vector<std::string> lines = TempFolder::SplitLines(text);
    std::size_t k = 0;
    for (const auto& [line, item] : RecordItems(lines, id)) {
        std::vector<std::string> items = testing::ItemsOfLine(lines[line]);
        items[item] = k < record.size() ? record[k] : "0";
        lines[line] = testing::LineOfItems(items);
        ++k;
    }
    return testing::JoinedProjectFileLines(lines);
}
std::string WithoutRecord(const std::string& text, Int id) { return WithRecord(text, id, {}); }

// The line (counted from 1) of the kth item of duct id's record.
std::size_t LineOfRecordItem(const std::string& text, Int id, std::size_t k) {
    return RecordItems(TempFolder::SplitLines(text), id)[k].first + 1;
}

// ---- Records the file cannot hold ----

// The start-up system saved while factors are derived, with a reading typed
// for main 240, which the derivation left out at the open: the file keeps
// what 240 keeps (21 values) and what main 140 it enters keeps.
class DamagedRecord : public LeftOutDuctFile {
protected:
    static constexpr Int kMain = 240;
    void SetUp() override {
        LeftOutDuctFile::SetUp();
        ASSERT_TRUE(OpenInAFreshProgram(kData + "/kept/start_up_deriving.seg")) << ui.lastMessage();
        TypeOnMeasuredValues(kMain, "1.5");
        saved = ProjectFileTextASaveWrites("12-16-2026  08:00:00");
        record = RecordOf(saved, kMain);
        ASSERT_EQ(record.size(), 50u);
        ASSERT_EQ(record[0], "21") << "the values of a main";
        ASSERT_TRUE(OpenText(WithoutRecord(saved, kMain))) << ui.lastMessage();
        withoutIt = testing::FileASaveWrites();
        TypeOnMeasuredValues(kMain, "0");
        withoutItEmptied = testing::FileASaveWrites();
        // Where the record is taken, the reading emptied gives what it keeps.
        ASSERT_TRUE(OpenText(saved)) << ui.lastMessage();
        TypeOnMeasuredValues(kMain, "0");
        ASSERT_NE(ProjectFileDifference(withoutItEmptied, testing::FileASaveWrites()), "");
    }
    std::string saved;
    std::vector<std::string> record;
    // The save of the file without 240's record, and once its reading is
    // emptied: it keeps what the file's results hold after the open.
    std::string withoutIt, withoutItEmptied;
};

// A record whose count disagrees with what the duct keeps, or that stands
// in the lines of a duct of another kind (a hood keeps 16 values, a device
// 10), is no record: the file opens as it would without it, and emptying
// the reading gives what the file without it gives.
TEST_F(DamagedRecord, ARecordOfAnotherCountOrKindIsDroppedAndTheFileOpensAsWithoutIt) {
    const auto counted = [&](const std::string& count) {
        std::vector<std::string> r = record;
        r[0] = count;
        return WithRecord(saved, kMain, r);
    };
    const auto movedTo = [&](Int other) { return WithRecord(WithoutRecord(saved, kMain), other, record); };
    const struct {
        const char* name;
        std::string text;
    } copies[] = {{"the count one more", counted("22")},
                  {"the count one less", counted("20")},
                  {"the count the values of a hood", counted("16")},
                  {"a count below 0", counted("-21")},
                  {"a count beyond the items of the lines", counted("50")},
                  {"the record in the lines of hood 10", movedTo(10)},
                  {"the record in the lines of device 630", movedTo(630)}};
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.name);
        ASSERT_NE(copy.text, saved);
        ASSERT_TRUE(OpenText(copy.text)) << ui.lastMessage();
        EXPECT_EQ(ProjectFileDifference(withoutIt, testing::FileASaveWrites()), "");
        TypeOnMeasuredValues(kMain, "0");
        EXPECT_EQ(ProjectFileDifference(withoutItEmptied, testing::FileASaveWrites()), "");
    }
}

// A record is this version's, and a derivation's: in a file of another
// version, or one saved outside the modes, the reserved lines are read as
// zeros whatever they hold, as every other version reads them.
TEST_F(DamagedRecord, ARecordOutsideADerivationOrOfAnotherVersionIsDropped) {
    for (const char* version : {"8.22", "8.24"}) {
        SCOPED_TRACE(version);
        std::vector<std::string> lines = TempFolder::SplitLines(saved);
        std::vector<std::string> header = testing::ItemsOfLine(lines[0]);
        header[1] = version;
        lines[0] = testing::LineOfItems(header);
        const std::string other = testing::JoinedProjectFileLines(lines);
        ASSERT_TRUE(OpenText(WithoutRecord(other, kMain))) << ui.lastMessage();
        const std::string without = testing::FileASaveWrites();
        ASSERT_TRUE(OpenText(other)) << ui.lastMessage();
        EXPECT_EQ(ProjectFileDifference(without, testing::FileASaveWrites()), "");
    }
    // The start-up system saved outside the modes.
    const std::string outside = TempFolder::Read(kData + "/kept/kept_flag_outside_the_modes.seg");
    ASSERT_EQ(RecordOf(outside, kMain).size(), 50u);
    ASSERT_TRUE(OpenText(outside)) << ui.lastMessage();
    ASSERT_EQ(g.ComputeFcorrNow, 0);
    const std::string without = testing::FileASaveWrites();
    ASSERT_TRUE(OpenText(WithRecord(outside, kMain, record))) << ui.lastMessage();
    EXPECT_TRUE(g.LeftOutOfDerivation.empty());
    EXPECT_EQ(ProjectFileDifference(without, testing::FileASaveWrites()), "");
}

// A value of the record made huge is a number the file may hold: the file
// opens with the results of the file without it (the duct has its reading),
// and the reading emptied computes with it as far as it goes. An item that
// is no number, or beyond what a float holds, is refused with its line, as
// every number item of the file is.
TEST_F(DamagedRecord, AHugeValueOpensAndAnItemThatIsNoNumberIsRefusedWithItsLine) {
    for (const char* huge : {"3.4E+38", "-3.4E+38"}) {
        for (const std::size_t k : {std::size_t{1}, std::size_t{21}}) {
            SCOPED_TRACE(std::string(huge) + " as value " + std::to_string(k));
            std::vector<std::string> r = record;
            r[k] = huge;
            ASSERT_TRUE(OpenText(WithRecord(saved, kMain, r))) << ui.lastMessage();
            EXPECT_EQ(ui.PromptOf("Project cannot be computed"), "");
            EXPECT_EQ(ProjectFileDifference(withoutIt, WithoutRecord(testing::FileASaveWrites(), kMain)), "");
            TypeOnMeasuredValues(kMain, "0");
        }
    }
    for (const char* damage : {"x", "1E+39", "\"\""}) {
        for (const std::size_t k : {std::size_t{0}, std::size_t{5}, std::size_t{21}}) {
            SCOPED_TRACE(std::string(damage) + " as item " + std::to_string(k));
            std::vector<std::string> r = record;
            r[k] = damage;
            const std::string copy = WithRecord(saved, kMain, r);
            EXPECT_FALSE(OpenText(copy));
            EXPECT_NE(ui.lastMessage().find("on line " + std::to_string(LineOfRecordItem(copy, kMain, k)) + "."),
                      std::string::npos)
                << ui.lastMessage();
        }
    }
}

// A record the system cannot be computed with once its duct is left out
// (main 140 keeps a velocity of 3.4E+38 while it has its end static
// pressure read) would refuse the reading emptied, for ever: the open says
// so, naming the duct, and drops the record. The reading emptied is then
// taken, and 140 is computed from what it holds.
TEST_F(LeftOutDuctFile, ARecordTheSystemCannotComputeWithIsDroppedAtTheOpenWithAWord) {
    ASSERT_TRUE(OpenInAFreshProgram(kData + "/kept/record_velocity_huge_140.seg")) << ui.lastMessage();
    const std::string said = ui.PromptOf("Kept results dropped");
    EXPECT_EQ(said,
              "The project cannot be computed with the results this file keeps for duct 140 for when deriving "
              "correction factors leaves it out (error 6 in ComputeSystem): Overflow. A number became too large for "
              "the variable that holds it, for example a count beyond 32767 or a value too large to convert to a "
              "whole number. Check the inputs for values that are far too large.\n\n"
              "Those results were dropped, and the project is open with the other values of its file. Where the "
              "derivation leaves duct 140 out (no end static pressure read), it computes it from the results it has "
              "then.");
    EXPECT_EQ(ui.PromptOf("Project cannot be computed"), "");
    EXPECT_FALSE(std::any_of(g.LeftOutOfDerivation.begin(), g.LeftOutOfDerivation.end(),
                             [](const LeftOutDuct& d) { return d.id == 140; }));
    EXPECT_EQ(RecordOf(testing::FileASaveWrites(), 140)[0], "0");
    ASSERT_NE(g.MeasSPend[140], 0);
    ui.messages.clear();
    TypeOnMeasuredValues(140, "0");
    EXPECT_EQ(g.MeasSPend[140], 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.lastMessage();
    EXPECT_TRUE(FnSystemResultsAreNumbers());

    // The same file with 140's reading emptied: the derivation leaves 140
    // out at the open, and the project, which cannot be computed with the
    // record, opens computing without it, with the same word. A reading
    // typed for 140 is emptied again.
    const std::string text = TempFolder::Read(kData + "/kept/record_velocity_huge_140.seg");
    std::string unread = text;
    for (const auto& [read, emptied] : {std::pair<std::string, std::string>{"140,\"BG=\",0,0,1.5,0", "140,\"BG=\",0,0,0,0"},
                                        {"\n140,0,0,1.5,0,0", "\n140,0,0,0,0,0"}}) {
        ASSERT_NE(unread.find(read), std::string::npos) << read;
        unread.replace(unread.find(read), read.size(), emptied);
    }
    ASSERT_TRUE(OpenText(unread)) << ui.lastMessage();
    EXPECT_EQ(ui.PromptOf("Kept results dropped"), said);
    EXPECT_EQ(ui.PromptOf("Project cannot be computed"), "");
    EXPECT_TRUE(FnSystemResultsAreNumbers());
    ui.messages.clear();
    TypeOnMeasuredValues(140, "1.5");
    TypeOnMeasuredValues(140, "");
    EXPECT_EQ(g.MeasSPend[140], 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.lastMessage();

    // The file with a velocity the system computes with opens without a
    // word, and keeps its record.
    std::vector<std::string> record = RecordOf(text, 140);
    ASSERT_EQ(record[7], "3.4E+38");
    record[7] = "2155.2366";
    ASSERT_TRUE(OpenText(WithRecord(text, 140, record))) << ui.lastMessage();
    EXPECT_EQ(ui.PromptOf("Kept results dropped"), "");
    EXPECT_NE(RecordOf(testing::FileASaveWrites(), 140)[0], "0");
}

// ---- Records of a derivation ended with half the readings ----
// The hoods, mains 140, 240, 340, device 630 and the duct into the fan have
// their end static pressures read; the file keeps what the fan and the
// ducts into and after it keep (21, 4 and 21 values).
const std::string kHalfTheReadings = kData + "/kept/derivation_ended_with_half_the_readings.seg";

// Where a value stands in the record of a duct (RecordOf: the count first):
// the humidity ratio (the sixth item of "measured: e"), the hood entry
// coefficient a duct fed by others keeps (the last of "measured: f"), the
// slot velocity (the fourth of "measured: g") and the slot pressure (the
// second of "measured: -").
constexpr std::size_t kHumidityRatioKept = 11, kEntryCoefficientKept = 17, kSlotVelocityKept = 21,
                      kSlotPressureKept = 2;

// A record the project cannot be computed with once its duct is left out
// is told at the open and dropped, whichever reading it stands behind: the
// duct after the fan keeps the fan's air while the duct into the fan has
// its reading, and its record's once that reading is emptied. 639's
// reading emptied, on either road, is then taken.
TEST_F(LeftOutDuctFile, ARecordTheSystemCannotComputeWithBehindAnotherDuctsReadingIsDroppedAtTheOpen) {
    const std::string text = TempFolder::Read(kHalfTheReadings);
    for (const Int damaged : {Int{641}, Int{639}}) {
        std::vector<std::string> record = RecordOf(text, damaged);
        ASSERT_EQ(record[0], "21");
        ASSERT_EQ(record[kHumidityRatioKept], "0.008");
        record[kHumidityRatioKept] = "1E+30";
        const std::string copy = WithRecord(text, damaged, record);
        for (const Road& road : kRoads) {
            SCOPED_TRACE("duct " + std::to_string(damaged) + "'s record, " + road.name);
            ASSERT_TRUE(OpenText(copy)) << ui.lastMessage();
            EXPECT_EQ(ui.PromptOf("Kept results dropped")
                          .rfind("The project cannot be computed with the results this file keeps for duct " +
                                     std::to_string(damaged) +
                                     " for when deriving correction factors leaves it out (error 6 in "
                                     "ComputeSystem): Overflow.",
                                 0),
                      0u)
                << ui.lastMessage();
            EXPECT_EQ(ui.PromptOf("Project cannot be computed"), "");
            ASSERT_NE(g.MeasSPend[kFanInletId], 0);
            ui.messages.clear();
            road.type(kFanInletId, "");
            EXPECT_EQ(g.MeasSPend[kFanInletId], 0);
            EXPECT_TRUE(ui.messages.empty()) << ui.lastMessage();
            EXPECT_TRUE(FnSystemResultsAreNumbers());
        }
    }
}

// A value of a record that its line reads otherwise came back, when 639's
// reading was emptied, as a value the save wrote and its open read
// otherwise: the save opened and saved again gave another file. What the
// emptied reading brings back is what the open of the save gives: a hood
// entry coefficient below 0 is none, and while factors are derived no duct
// has a slot velocity or pressure.
TEST_F(LeftOutDuctFile, WhatAnEmptiedReadingBringsBackIsWhatTheOpenOfItsSaveGives) {
    const std::string text = TempFolder::Read(kHalfTheReadings);
    const struct {
        const char* name;
        Int id;
        std::size_t kept;
        const char* value;
        const char* line;          // the label of the line of the save that holds the value
        std::size_t item, after;   // its item there, counted from 0, where the line follows the one labelled
    } cases[] = {
        {"an entry coefficient of -1", 639, kEntryCoefficientKept, "-1", "Fh=", 2, 0},
        {"an entry coefficient of -1", 641, kEntryCoefficientKept, "-1", "Fh=", 2, 0},
        {"a slot velocity of -1E+30", 641, kSlotVelocityKept, "-1E+30", "Fel=", 4, 1},
        {"a slot pressure of 999", 639, kSlotPressureKept, "999", "SPvp=", 10, 0},
    };
    for (const auto& c : cases) {
        for (const Road& road : kRoads) {
            SCOPED_TRACE(std::string(c.name) + " kept for duct " + std::to_string(c.id) + ", " + road.name);
            std::vector<std::string> record = RecordOf(text, c.id);
            ASSERT_EQ(record[0], "21");
            record[c.kept] = c.value;
            ASSERT_TRUE(OpenText(WithRecord(text, c.id, record))) << ui.lastMessage();
            road.type(kFanInletId, "");
            const std::string x = Save();
            const std::vector<std::string> lines = TempFolder::Lines(x);
            const std::string label = std::to_string(c.id) + ",\"" + c.line + "\",";
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(label); });
            ASSERT_NE(at, lines.end());
            EXPECT_EQ(testing::ItemsOfLine(*(at + std::ptrdiff_t(c.after)))[c.item], "0");
            ASSERT_TRUE(OpenInAFreshProgram(x)) << ui.lastMessage();
            const std::string y = folder.Path("y.seg");
            g.CurrentFileName = y;
            ASSERT_TRUE(OpenOrSaveFile(kTrue, y, ".SEG"));
            EXPECT_EQ(ProjectFileDifference(TempFolder::Read(x), TempFolder::Read(y)), "");
        }
    }
}

// Once the derivation ends, nothing is left out and nothing kept: a save
// writes no record.
TEST_F(LeftOutDuctFile, ASaveOutsideADerivationWritesNoRecord) {
    ASSERT_TRUE(OpenInAFreshProgram(kData + "/kept/start_up_deriving.seg")) << ui.lastMessage();
    TypeOnMeasuredValues(240, "1.5");
    const std::string deriving = testing::FileASaveWrites();
    ASSERT_NE(RecordOf(deriving, 240)[0], "0");
    MeasuredModeTick();
    testing::ComputeAsFarAsItGoes();
    ASSERT_EQ(g.ComputeFcorrNow, 0);
    const std::string ended = testing::FileASaveWrites();
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] != 0) {
            EXPECT_EQ(WithoutRecord(ended, id), ended) << "duct " << id;
        }
    }
}

}  // namespace
}  // namespace tml
