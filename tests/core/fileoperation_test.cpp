/*
 * Runs small lambdas through RunFileOperation against the global store g, checking that a thrown
 * RuntimeError gives false, a restored model and a recorded location, while a normal return keeps
 * the changes.
 */
#include <gtest/gtest.h>

#include "files/fileoperation.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/fake_ui.h"

namespace tml {
namespace {

class FileOperation : public ::testing::Test {
protected:
    // The store is global, so values left by one test would otherwise reach the next.
    void SetUp() override { ResetStore(); }
    testing::FakeUi ui;
};

TEST_F(FileOperation, ErrorPutsTheModelBackAndSaysWhere) {
    g.Qdry[10] = 100;
    EXPECT_FALSE(RunFileOperation("Reader in modFiles", [] {
        g.Qdry[10] = 5;
        throw RuntimeError(kErrInputPastEnd);
    }));
    EXPECT_EQ(g.Qdry[10], 100);
    EXPECT_EQ(g.ErrorLocation, "Reader in modFiles");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.lastMessage().find("error number 62"), std::string::npos);

    EXPECT_TRUE(RunFileOperation("Reader in modFiles", [] { g.Qdry[10] = 7; }));
    EXPECT_EQ(g.Qdry[10], 7);
    // Still the one message from the failure above: success adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(FileOperation, TheCallersModelComesBackWhenGiven) {
    g.CurrentFileName = "old.seg";
    // Taken before the rename, so the rollback reaches "old.seg" and not the "new.seg" in place
    // when the operation starts.
    const auto before = SnapshotStore();
    g.CurrentFileName = "new.seg";
    EXPECT_FALSE(RunFileOperation("x", [] { throw RuntimeError(kErrFileNotFound); }, before.get()));
    EXPECT_EQ(g.CurrentFileName, "old.seg");
}

TEST_F(FileOperation, OperationsInsideOneAnotherEachUndoTheirOwnPart) {
    g.Qdry[1] = 1;
    bool inner = true;
    EXPECT_FALSE(RunFileOperation("outer", [&] {
        g.Qdry[1] = 2;
        inner = RunFileOperation("inner", [] {
            g.Qdry[1] = 3;
            throw RuntimeError(kErrInputPastEnd);
        });
        EXPECT_EQ(g.Qdry[1], 2);  // the inner one undid only its own change
        // This success leaves 4 behind, so the outer failure must go back past both 4 and 2 to 1.
        EXPECT_TRUE(RunFileOperation("inner", [] { g.Qdry[1] = 4; }));
        throw RuntimeError(kErrFileNotFound);
    }));
    EXPECT_FALSE(inner);
    EXPECT_EQ(g.Qdry[1], 1);
    EXPECT_EQ(g.ErrorLocation, "outer");
}

}  // namespace
}  // namespace tml
