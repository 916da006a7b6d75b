// A recompute of a project whose inputs did not change leaves every value as
// it was, to the last bit: the file a user saves does not depend on how many
// recomputes the screens ran since the project was opened or made, and save,
// open, save gives the file back whatever number of recomputes ran between.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/store_arrays.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::ProjectKind;
using testing::ProjectKinds;
using testing::TempFolder;

// Every per-duct float of the store for IDs 0..1001 and the system's own
// floats, as their bits (a value that is no number as one value).
std::vector<std::uint32_t> StoreBits() {
    std::vector<std::uint32_t> bits;
    const auto add = [&bits](Single v) { bits.push_back(v != v ? 0x7fc00000u : std::bit_cast<std::uint32_t>(v)); };
    for (int id = 0; id <= kMaxDuctId; ++id) {
        for (const auto& a : testing::kArrays1001) add((g.*a.values)[id]);
        for (const auto& a : testing::kArrays1002) add((g.*a.values)[id]);
    }
    const StoreSingles& singles = g;
    const auto* first = reinterpret_cast<const Single*>(&singles);
    for (std::size_t k = 0; k < sizeof(StoreSingles) / sizeof(Single); ++k) add(first[k]);
    return bits;
}

// The first value whose bits differ, by name ("Qfinal(40)"), or "".
std::string FirstBitDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return "the number of values";
    const std::size_t perDuct = std::size(testing::kArrays1001) + std::size(testing::kArrays1002);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const std::size_t id = i / perDuct, k = i % perDuct;
        if (id > std::size_t(kMaxDuctId)) return "a system value, the " + std::to_string(i - perDuct * 1002) + "th";
        const char* name = k < std::size(testing::kArrays1001)
                               ? testing::kArrays1001[k].name
                               : testing::kArrays1002[k - std::size(testing::kArrays1001)].name;
        return std::string(name) + "(" + std::to_string(id) + "): " + std::to_string(std::bit_cast<float>(a[i])) +
               " then " + std::to_string(std::bit_cast<float>(b[i]));
    }
    return "";
}

// The line of the project information that holds the moment of saving.
constexpr std::size_t kSaveTimeLine = 3;

// The first line (counted from 1) where two file texts differ, with both
// lines; "" when they are equal but for the moment of saving.
std::string FirstLineDifference(const std::string& a, const std::string& b) {
    const auto x = TempFolder::SplitLines(a), y = TempFolder::SplitLines(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (i == kSaveTimeLine) continue;
        const std::string u = i < x.size() ? x[i] : "(none)", v = i < y.size() ? y[i] : "(none)";
        if (u != v) return "line " + std::to_string(i + 1) + ":\n  " + u + "\n  " + v;
    }
    return "";
}

class RecomputeOfUnchangedInputs : public ::testing::Test {
protected:
    testing::FakeUi ui;
    TempFolder folder;

    // The project in the model saved by the program's save; the file's text.
    std::string Save(const std::string& name) {
        const std::string path = folder.Path(name);
        EXPECT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG")) << name;
        return TempFolder::Read(path);
    }
    // Saved, then opened again as the recent files open it.
    std::string SaveAndOpen(const std::string& name) {
        const std::string text = Save(name);
        EXPECT_TRUE(OpenProjectFile(folder.Path(name))) << name;
        return text;
    }

    // The model as it stands recomputed 1, 2 and 3 times gives every value and
    // the file text it gave before; saved and opened after 0 to 3 recomputes,
    // and saved, opened and saved again, it gives the same text.
    void ExpectTheSameWhateverNumberOfRecomputes() {
        // What the file has no place for (a damper shut completely, which
        // the save says) is undone, as the file gives the project back.
        if (testing::OpenShutDampers()) testing::ComputeAsFarAsItGoes();
        const std::string text = Save("made.seg");
        const std::vector<std::uint32_t> bits = StoreBits();
        for (int times = 1; times <= 3; ++times) {
            testing::ComputeAsFarAsItGoes();
            SCOPED_TRACE(std::to_string(times) + " recomputes");
            EXPECT_EQ(FirstBitDifference(bits, StoreBits()), "");
            EXPECT_EQ(FirstLineDifference(text, Save("recomputed.seg")), "");
        }
        for (int times = 0; times <= 3; ++times) {
            SCOPED_TRACE("opened, then " + std::to_string(times) + " recomputes");
            EXPECT_EQ(FirstLineDifference(text, SaveAndOpen("first.seg")), "");
            const std::vector<std::uint32_t> opened = StoreBits();
            for (int i = 0; i < times; ++i) testing::ComputeAsFarAsItGoes();
            EXPECT_EQ(FirstBitDifference(opened, StoreBits()), "");
            EXPECT_EQ(FirstLineDifference(text, SaveAndOpen("second.seg")), "");
            EXPECT_EQ(FirstLineDifference(text, Save("third.seg")), "");
        }
    }
};

TEST_F(RecomputeOfUnchangedInputs, ChangesNothingOnEveryKindOfProject) {
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        k.build();
        ExpectTheSameWhateverNumberOfRecomputes();
    }
}

TEST_F(RecomputeOfUnchangedInputs, ChangesNothingOnAProjectThatWentBackAndForth) {
    ASSERT_TRUE(OpenProjectFile(testing::kTwoStateProject));
    ExpectTheSameWhateverNumberOfRecomputes();
}

// The most ducts of a generated system (200 branches, each with flexible
// duct) and the most branches (395).
TEST_F(RecomputeOfUnchangedInputs, ChangesNothingOnTwoHundredBranchesWithFlexibleDuct) {
    testing::BuildStartUpSystem();
    Int n = 200;
    CreateStraightLineSystem(n, kTrue, kTrue);
    ExpectTheSameWhateverNumberOfRecomputes();
}

TEST_F(RecomputeOfUnchangedInputs, ChangesNothingOnThreeHundredNinetyFiveBranches) {
    testing::BuildStartUpSystem();
    Int n = 395;
    CreateStraightLineSystem(n, kFalse, kTrue);
    ExpectTheSameWhateverNumberOfRecomputes();
}

}  // namespace
}  // namespace tml
