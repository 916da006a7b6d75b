#pragma once
// A test that opens files as a user does: through File > Open in a program
// just started, the scripted user answering, in a folder of its own.
#include <gtest/gtest.h>

#include <string>

#include "files/projectfile.h"
#include "model/store.h"
#include "model/ui.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/temp_folder.h"

namespace tml::testing {

class FreshProgramFiles : public ::testing::Test {
protected:
    void SetUp() override { InstallUserInterface(&ui); }
    void TearDown() override { InstallUserInterface(nullptr); }

    // The file at path opened through File > Open in a program just
    // started; false when it is refused.
    bool OpenInAFreshProgram(const std::string& path) {
        StartProgramHoldingNothing();
        ui.clear();
        return OpenThroughTheFileMenu(ui, path);
    }
    // The text opened as a file of its own in a program just started.
    bool OpenText(const std::string& text) { return OpenInAFreshProgram(folder.Write("opened.seg", text)); }

    // File > Save As of the project in the model into a file of the name in
    // the test's folder; its path.
    std::string Save(const std::string& name) {
        const std::string path = folder.Path(name);
        g.CurrentFileName = path;
        EXPECT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        return path;
    }

    FakeUi ui;
    TempFolder folder;
};

}  // namespace tml::testing
