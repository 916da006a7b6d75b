/*
 * Checks the guard around storing a typed value: the store runs, the system is computed with it,
 * and the entry is either kept or taken back whole. An empty string means it was kept; otherwise
 * the returned text tells why not. Refusals are checked against a snapshot taken beforehand, so a
 * value left changed anywhere in the compared model fails the test.
 */
#include "engine/entrycheck.h"

#include <gtest/gtest.h>

#include "model/errors.h"
#include "model/store.h"
#include "model/variables.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class EntryCheckTest : public ::testing::Test {
protected:
    void SetUp() override { testing::BuildStartUpSystem(); }
};

// The assignment takes value and display as variables of their own, so each gets a separate copy
// of the typed number; neither is looked at afterwards.
void Assign(Int varNo, Int id, Single typed) {
    Single value = typed, display = typed;
    AssignValueToVariableNo(varNo, id, value, display);
}

// Being outside the usual limits is no ground for refusal here: only a failing computation is.
TEST_F(EntryCheckTest, AValueOutsideItsLimitsThatComputesIsKept) {
    const std::string refusal =
        FnStoreUnlessUncomputable([] { Assign(317, 20, 2500); }, "2500", "Length of duct 20");
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(g.Length[20], 2500.0f);
}

TEST_F(EntryCheckTest, AnEntryTheSystemCannotBeComputedWithIsRefusedAndTheModelKept) {
    const auto before = SnapshotStore();
    // The barometric pressure of an altitude this far below sea level
    // overflows.
    const std::string refusal = FnStoreUnlessUncomputable([] { Assign(503, 0, -3e38f); }, "-3e38", "Altitude");
    EXPECT_EQ(refusal,
              "The system cannot be computed with \"-3e38\" as Altitude: Overflow. A number became too large for the "
              "variable that holds it, for example a count beyond 32767 or a value too large to convert to a whole "
              "number. Check the inputs for values that are far too large. Nothing was stored: Altitude stays as it "
              "was.");
    EXPECT_TRUE(g == *before);
}

TEST_F(EntryCheckTest, AValueThatLeavesResultsThatAreNoNumbersIsRefused) {
    // 3e38 still fits a Single (about 3.4e38), so the store itself succeeds and the trouble
    // appears only in the results.
    const auto before = SnapshotStore();
    // A duct this long overflows the friction loss: the pressures and
    // airflows become infinite or NaN.
    const std::string refusal = FnStoreUnlessUncomputable([] { Assign(317, 20, 3e38f); }, "3e38", "Length of duct 20");
    EXPECT_NE(refusal.find("Overflow."), std::string::npos) << refusal;
    EXPECT_TRUE(g == *before);
}

TEST_F(EntryCheckTest, AStoreThatRaisesIsUndone) {
    const auto before = SnapshotStore();
    const std::string refusal = FnStoreUnlessUncomputable(
        [] {
            // The write comes before the throw, so there is a half-done change to take back.
            g.Length[20] = 99;
            throw RuntimeError(kErrDivisionByZero, "test");
        },
        "0", "Width of duct 20");
    EXPECT_NE(refusal.find("Division by zero."), std::string::npos) << refusal;
    EXPECT_TRUE(g == *before);
}

TEST_F(EntryCheckTest, AModelThatFailsWithoutTheEntryDoesNotBlameIt) {
    // Set directly, past the guard, so the model fails before the entry is made. Refusing entries
    // in that state would keep the user from changing any value until the project computed again.
    g.Altitude = -3e38f;  // a project that cannot be computed as it stands
    const std::string refusal = FnStoreUnlessUncomputable([] { Assign(317, 20, 30); }, "30", "Length of duct 20");
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(g.Length[20], 30.0f);
}

TEST_F(EntryCheckTest, ATestsRecomputationDecidesWhatCannotBeComputed) {
    const auto before = SnapshotStore();
    // Any change of the model fails: every entry that changes it is refused.
    SetEntryRecomputeForTesting([&before] {
        if (!(g == *before)) throw RuntimeError(kErrOverflow, "test");
    });
    // The hook accepts the untouched model and fails on a changed one, so the failure is put down
    // to the entry. This needs 30 to differ from the length duct 20 starts with.
    EXPECT_NE(FnStoreUnlessUncomputable([] { Assign(317, 20, 30); }, "30", "Length of duct 20"), "");
    EXPECT_TRUE(g == *before);
    // An empty function brings back the normal computation. Left in place, the hook would outlive
    // this test and hold a reference to a snapshot that is gone.
    SetEntryRecomputeForTesting({});
    EXPECT_EQ(FnStoreUnlessUncomputable([] { Assign(317, 20, 30); }, "30", "Length of duct 20"), "");
}

}  // namespace
}  // namespace tml
