#include <gtest/gtest.h>

#include <functional>

#include "model/generation.h"
#include "model/shown_model.h"
#include "model/store.h"

namespace tml {
namespace {

class ShownModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        SetProgramDefaults();
        g.IdInUse[10] = kTrue;
        g.Comment[10] = "Lathe 4";
    }
};

TEST_F(ShownModelTest, NothingIsNotedUntilTheFirstRefresh) {
    ShownModel shown;
    EXPECT_TRUE(shown.Changed());
    shown.Note();
    EXPECT_FALSE(shown.Changed());
    shown.Forget();
    EXPECT_TRUE(shown.Changed());
}

// Whatever changed, in whatever part of the model, the next tick redraws;
// put back as it was, the model is as shown again.
TEST_F(ShownModelTest, AnyValueChangedOrAnyNewGenerationIsSeen) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"a comment", [] { g.Comment[10] = "Lathe 5"; }, [] { g.Comment[10] = "Lathe 4"; }},
        {"a computed value", [] { g.Vel[10] = 4100; }, [] { g.Vel[10] = 0; }},
        {"the units", [] { g.SIUnits = kTrue; }, [] { g.SIUnits = kFalse; }},
        {"the project's name", [] { g.CurrentFileName = "/jobs/b.seg"; }, [] { g.CurrentFileName.clear(); }},
        {"the last duct", [] { g.IdInUse[1001] = kTrue; }, [] { g.IdInUse[1001] = kFalse; }},
    };
    ShownModel shown;
    for (const Case& c : cases) {
        shown.Note();
        c.change();
        EXPECT_TRUE(shown.Changed()) << c.what;
        c.undo();
        EXPECT_FALSE(shown.Changed()) << c.what;
    }
    // Where the last error was caught is no value shown: a trap that caught
    // one changes nothing a screen shows.
    shown.Note();
    g.ErrorLocation = "RefreshForActiveId in frmDrawing";
    EXPECT_FALSE(shown.Changed());
    g.Vel[10] = 4100;
    EXPECT_TRUE(shown.Changed());
    g.Vel[10] = 0;
    // Another project with the same values is another project all the same.
    NoteProjectChange(ProjectChange::Replaced);
    EXPECT_TRUE(shown.Changed());
    shown.Note();
    NoteProjectChange(ProjectChange::Reshaped);
    EXPECT_TRUE(shown.Changed());
}

}  // namespace
}  // namespace tml
