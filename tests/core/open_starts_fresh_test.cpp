// File > Open starts from the store of a program just started. Whatever any
// member of the store held before (each member but the program's own given
// a value of its own, the members added later as well, since the list of
// members is the store's), the project opened is the one a program that
// held nothing opens, every value to the last bit, and its file is the same
// text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/projectfile.h"
#include "model/programsown.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/programs_compared.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/store_difference.h"
#include "support/store_poison.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

// Every member of the model given a value of its own, but the program's
// own, which stay as the program holds them.
void PoisonEveryMemberOfTheProject() {
    const std::unique_ptr<Store> program = SnapshotStore();
#define TML_POISON(name) testing::Poison(g.name);
    TARMELO_STORE_MEMBERS(TML_POISON)
#undef TML_POISON
    TakeProgramsOwn(g, *program);
}

TEST(OpenStartsFresh, WhateverTheStoreHeldBeforeTheProjectIsTheOneAProgramJustStartedOpens) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    testing::OneSavingMoment oneMoment;
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = testing::SaveProjectKind(kind, folder.dir.string());

        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path));
        const std::unique_ptr<Store> fresh = SnapshotStore();
        const std::string freshText = ProjectFileItems().text;

        // The other kinds worked on first, then every member of the project
        // given a value no project gives it.
        kind.build();
        PoisonEveryMemberOfTheProject();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path));
        EXPECT_EQ(testing::ProjectFileDifference(freshText, ProjectFileItems().text), "");
        const std::unique_ptr<Store> opened = SnapshotStore();
        TakeProgramsOwn(*opened, *fresh);
        EXPECT_TRUE(*opened == *fresh) << testing::StoreDifferenceText(*fresh, *opened);
    }
}

}  // namespace
}  // namespace tml
