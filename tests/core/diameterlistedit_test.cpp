/*
 * Edits the list of available diameters in place through AddEliminateAvailableDiameters, where
 * true removes a diameter and false adds one. The list in the global store has to stay ascending,
 * without gaps, within slots 1 to 130 and in step with its count, with 999 in the slots left
 * empty. The returned value tells what became of the edit, and a refusal also beeps once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sizing.h"
#include "model/store.h"
#include "support/fake_ui.h"

namespace tml {
namespace {

using testing::FakeUi;

class DiameterListEditTest : public ::testing::Test {
protected:
    // Also called by hand inside a test to get the default 66 diameters back between cases; it
    // leaves the fake UI alone, which is cleared separately.
    void SetUp() override {
        ResetStore();
        SetDefaultDiameterList();
    }
    FakeUi ui;

    // The real diameters in list order, and the slot of a diameter (0 when absent).
    static std::vector<Single> Listed() {
        // Leaves out the filler and whatever is not above zero, so its size can be held against
        // the stored count.
        std::vector<Single> v;
        for (int k = 1; k <= 130; ++k)
            if (g.AvailableDiameters[k] > 0 && g.AvailableDiameters[k] < 900) v.push_back(g.AvailableDiameters[k]);
        return v;
    }
    static int SlotOf(Single d) {
        for (int k = 1; k <= 130; ++k)
            if (g.AvailableDiameters[k] == d) return k;
        return 0;
    }
};

TEST_F(DiameterListEditTest, AddsInOrderAndRefusesWhatIsAlreadyListed) {
    struct Case {
        Single d;
        DiameterListEdit result;
        int beeps;
    };
    // 1.5 is listed yet ignored, not refused, so the smallest diameter is a case apart from
    // duplicates; 38 mm is 1.496 in., below it, and is ignored as well.
    const Case cases[] = {
        {13, DiameterListEdit::Added, 0},               // between 12 and 14
        {305 / 25.4f, DiameterListEdit::Refused, 1},    // 12.008 in.: within 0.1 % of 12
        {330 / 25.4f, DiameterListEdit::Added, 0},      // 12.99 in.
        {16 * 1.0005f, DiameterListEdit::Refused, 1},   // 0.05 % above 16
        {16 * 1.002f, DiameterListEdit::Added, 0},      // 0.2 % above 16
        {1.5f, DiameterListEdit::Ignored, 0},           // the smallest is ignored without a sign
        {38 / 25.4f, DiameterListEdit::Ignored, 0},
        {950, DiameterListEdit::Refused, 1},            // no diameter
    };
    for (const Case& c : cases) {
        SetUp();
        ui.clear();
        EXPECT_EQ(AddEliminateAvailableDiameters(false, c.d), c.result) << c.d;
        EXPECT_EQ(ui.beeps, c.beeps) << c.d;
        const std::vector<Single> listed = Listed();
        EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << c.d;
        EXPECT_EQ(g.NumberOfAvailableDiameters, static_cast<Int>(listed.size())) << c.d;
        EXPECT_EQ(listed.size(), c.result == DiameterListEdit::Added ? 67u : 66u) << c.d;
    }
    SetUp();
    AddEliminateAvailableDiameters(false, 13);
    EXPECT_EQ(SlotOf(13), SlotOf(12) + 1);
    EXPECT_EQ(SlotOf(14), SlotOf(13) + 1);
}

TEST_F(DiameterListEditTest, RemovesAndClosesTheGap) {
    EXPECT_EQ(AddEliminateAvailableDiameters(true, 12), DiameterListEdit::Removed);
    EXPECT_EQ(SlotOf(12), 0);
    EXPECT_EQ(SlotOf(14), SlotOf(10) + 1);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 65);
    EXPECT_EQ(ui.beeps, 0);
    // The default list has no 11, so there is nothing to remove: a beep, and the count stays at
    // 65.
    EXPECT_EQ(AddEliminateAvailableDiameters(true, 11), DiameterListEdit::Refused);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 65);
}

TEST_F(DiameterListEditTest, AFullListHoldsNoDuplicateAndNoMoreThan130) {
    for (int k = 1; k <= 130; ++k) g.AvailableDiameters[k] = 2.0f + k;
    g.NumberOfAvailableDiameters = 130;
    // The last slot counts: its diameter is already listed.
    EXPECT_EQ(AddEliminateAvailableDiameters(false, 132), DiameterListEdit::Refused);
    // The nearest diameters, 50 and 51, are about 1 % away, so this is no duplicate; it is refused
    // because all 130 slots are taken.
    EXPECT_EQ(AddEliminateAvailableDiameters(false, 50.5f), DiameterListEdit::Refused);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(g.AvailableDiameters[130], 132);
    // A removal empties the last slot instead of repeating its diameter there.
    EXPECT_EQ(AddEliminateAvailableDiameters(true, 10), DiameterListEdit::Removed);
    // 10 stood in slot 8, and each diameter after it moves down one slot, which brings 132 from
    // slot 130 to 129.
    EXPECT_EQ(g.AvailableDiameters[129], 132);
    EXPECT_EQ(g.AvailableDiameters[130], 999);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 129);
    EXPECT_EQ(AddEliminateAvailableDiameters(false, 50.5f), DiameterListEdit::Added);
    EXPECT_EQ(g.NumberOfAvailableDiameters, 130);
    // The diameters above 50.5 move up one slot again, so the largest is back in the last slot and
    // none is lost.
    EXPECT_EQ(g.AvailableDiameters[130], 132);
    EXPECT_EQ(Listed().size(), 130u);
}

}  // namespace
}  // namespace tml
