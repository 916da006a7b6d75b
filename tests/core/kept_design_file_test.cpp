// A project file saved in measured mode, or while correction factors are
// derived, keeps the design the derivation replaced in the lines its
// records reserve for measured data and in the general section's "g Fix Q="
// line, and the design comes back from there when the modes end. A kept
// value is read by the rule of the line it stands for, a kept value the
// system cannot be computed with is told at the open, a file outside both
// modes and a file of another version keep no design there, and a file
// whose kept item is damaged is refused with its line or ends the modes as
// its own save does.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/toggles.h"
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

const std::string kKept = TARMELO_TEST_PROJECTS "/kept/";
constexpr const char* kCannotBeComputed = "Project cannot be computed";

// ---- File texts ----

bool IsKeptLine(const std::string& line) {
    return line.find("\"measured: ") != std::string::npos || line.starts_with("\"g Fix Q=\"");
}

// The first item of a kept line that holds a kept value: after the record's
// ID and label, or after the label and the reserved item of "g Fix Q=".
constexpr std::size_t kFirstKeptItem = 2;

// The text with the kept lines as every writer of other versions writes
// them: zeros.
std::string WithKeptLinesZero(const std::string& text) {
    std::vector<std::string> lines = TempFolder::SplitLines(text);
    for (std::string& line : lines) {
        if (!IsKeptLine(line)) continue;
        std::vector<std::string> items = testing::ItemsOfLine(line);
        for (std::size_t i = kFirstKeptItem; i < items.size(); ++i) items[i] = "0";
        line = testing::LineOfItems(items);
    }
    return testing::JoinedProjectFileLines(lines);
}

// The text with the item of line n (counted from 1) replaced.
std::string WithItem(const std::string& text, std::size_t n, std::size_t item, const std::string& value) {
    std::vector<std::string> lines = TempFolder::SplitLines(text);
    std::vector<std::string> items = testing::ItemsOfLine(lines[n - 1]);
    items[item] = value;
    lines[n - 1] = testing::LineOfItems(items);
    return testing::JoinedProjectFileLines(lines);
}

// The text as a file of the version given.
std::string WithVersion(const std::string& text, const std::string& version) {
    return WithItem(text, 1, 1, version);
}

// ---- The user's roads ----

// "Compute Fcorr values now" unticked on the measured-data screens, then
// "Use measured values to model system" unticked on the toggles screen,
// each with the recompute after it: the road of a user who ends the modes
// and saves. A project the system cannot be computed with is left as far as
// its recompute came.
void EndTheModes() {
    MeasuredModeTick();
    testing::ComputeAsFarAsItGoes();
    ToggleFlag(0) = kFalse;
    ApplyToggleExclusions();
    testing::ComputeAsFarAsItGoes();
}

// The file a save writes once a value is typed and typed back on a duct
// table, whose edits complete every duct's inputs, as the Open does (a kept
// hood airflow of 0 come back with the design is no airflow given: the hood
// takes its dry airflow).
std::string FileAfterAValueTypedBack() {
    std::string text;
    WithModelUnchanged([&] {
        (void)PrepareProjectInputs();
        testing::ComputeAsFarAsItGoes();
        text = testing::FileASaveWrites();
    });
    return text;
}

class KeptDesignFile : public testing::FreshProgramFiles {
protected:
    // The file a save writes after the text is opened and the modes ended.
    std::string EndedFrom(const std::string& text) {
        EXPECT_TRUE(OpenText(text)) << ui.lastMessage();
        EndTheModes();
        return testing::FileASaveWrites();
    }
};

// The record lines' rules, the kept value beside the same value in its own
// line: hood 20's entry coefficient -1 ("Fh=" makes a negative one 0, and
// the hood then takes the default 1.25), the dampers' switch 5 (line "c"
// makes any but 0 -1). Once the modes end the kept value is the one its
// line gives, and the project saved then reopens in a program just started
// as itself: the kept -1 had come back as -1, and the file saved then
// reopened with 71 lines changed (hood 20 at 1,040.4 cfm for 3,002.9).
TEST_F(KeptDesignFile, AKeptValueIsReadByTheRuleOfTheLineItStandsFor) {
    struct Case {
        const char* kept;
        const char* record;
        std::function<Single()> value;
        Single sound;
    };
    const Case cases[] = {
        {"kept_entry_coefficient_negative.seg", "record_entry_coefficient_negative.seg", [] { return g.Fhood[20]; },
         1.25f},
        {"kept_dampers_5.seg", "record_dampers_5.seg", [] { return Single(g.UseDampers); }, Single(kTrue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        ASSERT_TRUE(OpenInAFreshProgram(kKept + c.record)) << ui.lastMessage();
        EXPECT_EQ(c.value(), c.sound) << "read from its own line";

        ASSERT_TRUE(OpenInAFreshProgram(kKept + c.kept)) << ui.lastMessage();
        ASSERT_NE(g.ComputeFcorrNow, 0);
        EndTheModes();
        EXPECT_EQ(c.value(), c.sound) << "kept";
        const std::string ended = testing::FileASaveWrites();
        const std::string saved = folder.Write("ended.seg", ProjectFileTextASaveWrites("12-16-2026  08:00:00"));
        ASSERT_TRUE(OpenInAFreshProgram(saved)) << ui.lastMessage();
        EXPECT_EQ(ProjectFileDifference(ended, testing::FileASaveWrites()), "");
    }
}

// Hood 20's kept input airflow made 3.4E+38: the project computes while
// factors are derived, and its design, which comes back when the modes end,
// does not (its results are no numbers). The open says so, as the open of
// the same number in the hood's own line ("QT=") of a file outside the
// modes says that project cannot be computed, with the same error.
TEST_F(KeptDesignFile, AKeptValueTheSystemCannotBeComputedWithIsToldAtTheOpen) {
    const std::string deriving = TempFolder::Read(kKept + "start_up_deriving.seg");
    constexpr std::size_t kHood20KeptLine = 133, kHood20AirflowLine = 95;
    ASSERT_EQ(testing::ItemsOfLine(TempFolder::SplitLines(deriving)[kHood20KeptLine - 1])[3], "999");
    const std::string outside = WithKeptLinesZero(TempFolder::Read(kKept + "kept_flag_outside_the_modes.seg"));
    ASSERT_EQ(testing::ItemsOfLine(TempFolder::SplitLines(outside)[kHood20AirflowLine - 1])[4], "999");

    ASSERT_TRUE(OpenText(WithItem(outside, kHood20AirflowLine, 4, "3.4E+38")));
    const std::string inItsLine = ui.PromptOf(kCannotBeComputed);
    ASSERT_NE(inItsLine, "");

    ASSERT_TRUE(OpenText(WithItem(deriving, kHood20KeptLine, 3, "3.4E+38")));
    EXPECT_NE(g.ComputeFcorrNow, 0);
    EXPECT_EQ(g.KeptDuctDesign[20].Qinput, 3.4e38f);
    const std::string kept = ui.PromptOf(kCannotBeComputed);
    ASSERT_NE(kept, "") << "told nothing";
    // The error as the reason names it ("(error 6 in ComputeSystem): ..."),
    // and the input outside its absolute limits after it.
    const auto error = [](const std::string& text) {
        const std::size_t from = text.find("(error");
        return text.substr(from, text.find("\n\n", text.find("\n\n") + 2) - from);
    };
    EXPECT_EQ(error(kept), error(inItsLine));
    EXPECT_NE(error(kept).find("Duct 20"), std::string::npos) << kept;
    // The project open computes; the design does, once the modes end, not.
    EXPECT_FALSE(FnErrorOfComputingSystem());
    MeasuredModeTick();
    ToggleFlag(0) = kFalse;
    ApplyToggleExclusions();
    EXPECT_TRUE(FnErrorOfComputingSystem());

    // The same on the other roads to a file: a recent file of the File
    // menu, and the layout screen's own open.
    const std::string path = folder.Write("kept.seg", WithItem(deriving, kHood20KeptLine, 3, "3.4E+38"));
    const std::vector<std::pair<const char*, std::function<bool()>>> roads = {
        {"a recent file",
         [&path] {
             g.CurrentFileName = path;
             return OpenCurrentFile();
         }},
        {"the layout screen's open", [&path] { return OpenTarmeloFileAfterSelectingIt(path); }},
    };
    for (const auto& [road, open] : roads) {
        SCOPED_TRACE(road);
        testing::StartProgramHoldingNothing();
        ui.clear();
        ASSERT_TRUE(open()) << ui.lastMessage();
        EXPECT_EQ(ui.PromptOf(kCannotBeComputed), kept);
    }

    // The file as saved opens without a word.
    ASSERT_TRUE(OpenInAFreshProgram(kKept + "start_up_deriving.seg"));
    EXPECT_EQ(ui.PromptOf(kCannotBeComputed), "");
}

// A file saved while deriving that cannot be computed as it stands, for a
// value its kept design shares (an altitude or a hood's length no entry
// takes), with and without a kept value of its own the design cannot be
// computed with (hood 20's kept input airflow 3.4E+38): the open tells the
// project's own error, once, in the words of the same value in a file
// outside the modes. The kept design's box besides would say the project
// computes while measured values model the system, which it does not.
TEST_F(KeptDesignFile, AProjectThatCannotBeComputedAsItStandsIsToldItsOwnErrorOnce) {
    const std::string deriving = TempFolder::Read(kKept + "start_up_deriving.seg");
    const std::string outside = WithKeptLinesZero(TempFolder::Read(kKept + "kept_flag_outside_the_modes.seg"));
    constexpr std::size_t kHood20KeptLine = 133;
    struct Case {
        const char* what;
        std::size_t line, item;
        const char* label;
        const char* value;
    };
    const Case cases[] = {
        {"an altitude of -1E+30 ft", 13, 1, "\"i  Alt=\"", "-1E+30"},
        {"hood 20 3E+38 ft long", 113, 4, "\"Fh=\"", "3E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string* text : {&deriving, &outside}) {
            const std::vector<std::string> items = testing::ItemsOfLine(TempFolder::SplitLines(*text)[c.line - 1]);
            ASSERT_TRUE(items[0] == c.label || items[1] == c.label) << items[0] << items[1];
        }
        ASSERT_TRUE(OpenText(WithItem(outside, c.line, c.item, c.value))) << ui.lastMessage();
        const std::string itsOwn = ui.PromptOf(kCannotBeComputed);
        ASSERT_NE(itsOwn, "");

        const std::string uncomputable = WithItem(deriving, c.line, c.item, c.value);
        for (const auto& [kept, text] :
             {std::pair<const char*, std::string>{"the design as saved", uncomputable},
              {"the kept airflow 3.4E+38", WithItem(uncomputable, kHood20KeptLine, 3, "3.4E+38")}}) {
            SCOPED_TRACE(kept);
            ASSERT_TRUE(OpenText(text)) << ui.lastMessage();
            ASSERT_NE(g.ComputeFcorrNow, 0);
            ASSERT_TRUE(FnErrorOfComputingSystem());
            std::vector<std::string> told;
            for (const auto& m : ui.messages)
                if (m.title == kCannotBeComputed) told.push_back(m.prompt);
            ASSERT_EQ(told.size(), 1u) << ui.lastMessage();
            EXPECT_EQ(told[0], itsOwn);
        }
    }
}

// Hood 20's kept flag set in a file saved outside both modes, which this
// program never writes there: the kept lines are dropped, as every other
// version drops them, and the project is the one its records hold (hood 20
// at the 999 cfm its file says, where it had taken the kept 0).
TEST_F(KeptDesignFile, AFileOutsideTheModesKeepsNoDesign) {
    const std::string text = TempFolder::Read(kKept + "kept_flag_outside_the_modes.seg");
    ASSERT_TRUE(OpenText(WithKeptLinesZero(text))) << ui.lastMessage();
    const std::string asItsRecords = testing::FileASaveWrites();

    ASSERT_TRUE(OpenText(text)) << ui.lastMessage();
    EXPECT_EQ(g.Qinput[20], 999);
    EXPECT_FALSE(g.KeptDuctDesign[20].kept);
    EXPECT_EQ(ProjectFileDifference(asItsRecords, testing::FileASaveWrites()), "");
}

// The kept lines are this version's: a file of another version, older
// (8.22, as users keep them) or newer (8.24, 9), has them read as every
// version reads them, dropped, and ends the modes with the design its
// records hold; the same lines in a file of this version give the kept
// design back.
TEST_F(KeptDesignFile, OnlyAFileOfThisVersionKeepsADesign) {
    const std::string deriving = TempFolder::Read(kKept + "start_up_deriving.seg");
    const std::string older = TempFolder::Read(kKept + "kept_lines_in_version_8_22.seg");
    ASSERT_EQ(ProjectFileDifference(WithVersion(older, "8.23"), deriving), "");

    const std::string kept = EndedFrom(deriving);
    EXPECT_NE(ProjectFileDifference(kept, EndedFrom(WithKeptLinesZero(deriving))), "")
        << "the kept lines give nothing back";
    struct Version {
        const char* name;
        std::string text;
    };
    for (const Version& v : {Version{"8.22", older}, Version{"8.24", WithVersion(deriving, "8.24")},
                             Version{"9", WithVersion(deriving, "9")}}) {
        SCOPED_TRACE(v.name);
        const std::string ended = EndedFrom(v.text);
        EXPECT_EQ(ProjectFileDifference(EndedFrom(WithKeptLinesZero(v.text)), ended), "");
        EXPECT_NE(ProjectFileDifference(kept, ended), "");
    }
}

// A file that keeps no design in its reserved lines (one of 8.22 saved
// while deriving, one of this version saved outside the modes) opened
// through File > Open over a project whose derivation keeps a design: the
// modes end with the design of its own records, as in a program just
// started; nothing kept for the project before comes back in it.
TEST_F(KeptDesignFile, AFileThatKeepsNoDesignTakesNoneFromTheProjectOpenBefore) {
    for (const char* name : {"kept_lines_in_version_8_22.seg", "kept_flag_outside_the_modes.seg"}) {
        SCOPED_TRACE(name);
        const std::string text = TempFolder::Read(kKept + name);
        const std::string fresh = EndedFrom(text);

        ASSERT_TRUE(OpenInAFreshProgram(kKept + "start_up_deriving.seg")) << ui.lastMessage();
        ASSERT_TRUE(g.KeptDuctDesign[20].kept);
        ui.clear();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, folder.Write("over.seg", text))) << ui.lastMessage();
        EndTheModes();
        EXPECT_EQ(ProjectFileDifference(fresh, testing::FileASaveWrites()), "");
    }
}

// On the measured-values screen, "Use measured values" unticked while
// factors are derived, then File > Open, which ends the derivation, and the
// dialog cancelled; then File > Save, with no recompute since. The file,
// which outside both modes keeps no design in its reserved lines, holds the
// design back in its records, as the session's next recompute gives it:
// opened in a program just started it is the project of the session.
TEST_F(KeptDesignFile, ASaveOutsideTheModesBeforeAnyRecomputeHoldsTheDesign) {
    ASSERT_TRUE(OpenInAFreshProgram(kKept + "start_up_deriving.seg"));
    const Single design = g.KeptDuctDesign[20].Qinput;
    SetMeasuredValuesMode(false);
    g.ComputeFcorrNow = kFalse;
    const std::string path = folder.Path("saved.seg");
    g.CurrentFileName = path;
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    ComputeSystem();
    EXPECT_EQ(g.Qinput[20], design);
    const std::string session = testing::FileASaveWrites();
    ASSERT_TRUE(OpenInAFreshProgram(path)) << ui.lastMessage();
    EXPECT_EQ(ProjectFileDifference(session, testing::FileASaveWrites()), "");
}

// ---- Damaged kept items of every kind ----

// The values a damaged kept item takes, in turn: negative, huge (the
// largest float, and beyond it), out of a switch's or a whole number's
// range, a fraction, none, no number at all.
const char* const kDamage[] = {"-1",    "3.4E+38", "5", "-3.4E+38", "1E+39", "x",
                               "70000", "0.5",     "0", "-40",      "40",    "\"\""};

// The items of the kept lines that hold kept values, as (line counted from
// 1, item): the whole of "measured: a", "b" and "c", the device's two of
// "d", and the flag and switches of "g Fix Q=".
std::vector<std::pair<std::size_t, std::size_t>> KeptItemsOf(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    const std::vector<std::string> lines = TempFolder::SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        std::size_t count = 0;
        if (line.starts_with("\"g Fix Q=\"")) count = 5;
        for (const char* label : {"\"measured: a\"", "\"measured: b\"", "\"measured: c\""})
            if (line.find(label) != std::string::npos) count = testing::ItemsOfLine(line).size() - kFirstKeptItem;
        if (line.find("\"measured: d\"") != std::string::npos) count = 2;
        for (std::size_t i = 0; i < count; ++i) kept.emplace_back(n + 1, kFirstKeptItem + i);
    }
    return kept;
}

class KeptItemsOfEveryKind : public KeptDesignFile, public ::testing::WithParamInterface<std::size_t> {};

// Every kind a derivation can be started on, saved while deriving; every
// kept item of its file damaged in turn. A copy the program refuses names
// the line of the item; one it opens says at the open whether the design
// that comes back when the modes end cannot be computed, ends the modes as
// its own save, opened in a program just started, ends them, and the
// project saved then reopens with what a value typed and typed back on it
// gives (where it can be computed: what a project that cannot be computed
// reopens as is another question).
TEST_P(KeptItemsOfEveryKind, ADamagedKeptItemIsRefusedWithItsLineOrEndsTheModesAsItsOwnSave) {
    const testing::ProjectKind& kind = testing::ProjectKinds()[GetParam()];
    SCOPED_TRACE(kind.name);
    if (!kind.computes) GTEST_SKIP() << "a project that cannot be computed derives nothing";
    kind.build();
    testing::StartADerivation();
    ASSERT_NE(g.ComputeFcorrNow, 0);
    const std::string saved = ProjectFileTextASaveWrites("12-16-2026  08:00:00");

    std::size_t damage = GetParam();
    int refused = 0, taken = 0;
    for (const auto& [line, item] : KeptItemsOf(saved)) {
        const std::string was = testing::ItemsOfLine(TempFolder::SplitLines(saved)[line - 1])[item];
        std::string value = kDamage[damage++ % std::size(kDamage)];
        if (value == was) value = kDamage[damage++ % std::size(kDamage)];
        const std::string copy = WithItem(saved, line, item, value);
        SCOPED_TRACE("line " + std::to_string(line) + " item " + std::to_string(item + 1) + ": " + was + " -> " +
                     value);
        if (!OpenText(copy)) {
            ++refused;
            EXPECT_NE(ui.lastMessage().find("on line " + std::to_string(line) + "."), std::string::npos)
                << ui.lastMessage();
            continue;
        }
        ++taken;
        const bool toldAtTheOpen = ui.PromptOf(kCannotBeComputed) != "";
        const bool computedInTheModes = !FnErrorOfComputingSystem();
        const std::string itsOwnSave = ProjectFileTextASaveWrites("12-16-2026  08:00:00");
        EndTheModes();
        const std::string ended = testing::FileASaveWrites();
        const bool computes = !FnErrorOfComputingSystem();
        // A design that cannot be computed was told at the open, and a
        // project that computes in the modes and after them was not.
        EXPECT_EQ(toldAtTheOpen, !computedInTheModes || !computes);
        const std::string endedSave = ProjectFileTextASaveWrites("12-16-2026  08:00:00");
        // The copy's own save is the copy where the reader takes each value
        // as it stands: the same file.
        if (ProjectFileDifference(itsOwnSave, copy) != "") {
            ASSERT_TRUE(OpenText(itsOwnSave)) << ui.lastMessage();
            EndTheModes();
            EXPECT_EQ(ProjectFileDifference(ended, testing::FileASaveWrites()), "") << "its own save";
        }
        if (!computes) continue;
        const std::string typedBack = FileAfterAValueTypedBack();
        ASSERT_TRUE(OpenText(endedSave)) << ui.lastMessage();
        EXPECT_EQ(ProjectFileDifference(typedBack, testing::FileASaveWrites()), "") << "the modes' end reopened";
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KeptItemsOfEveryKind,
                         ::testing::Range<std::size_t>(0, testing::ProjectKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testing::ProjectKindPlainName(testing::ProjectKinds()[info.param]);
                         });

}  // namespace
}  // namespace tml
