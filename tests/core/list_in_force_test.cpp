// The sizing asks the list of available diameters in force, every time: a
// recompute sizes the ducts from the list the project has now, whatever list
// was in force before and whatever screen sized a duct for its display
// since. A project with its own list (the start-up system with a list from
// 12 in. up beside it) opened in a program that sized from the default list
// had its hoods at their unrounded 7.864 in., sized as the default list
// sizes them; after a look at the duct overview, at 12 in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ductoverview.h"
#include "engine/inputtable.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/store.h"
#include "model/variables.h"
#include "support/fake_ui.h"
#include "support/listed_sizes.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::TempFolder;

const std::string kLists = TARMELO_TEST_PROJECTS "/lists/";
const std::string kTailoredProject = kLists + "tailored_list.seg";

using testing::DefaultDiameters;
using testing::DiametersOfListFile;
using testing::ListInForce;

void ExpectSizedFrom(const ListInForce& list, const std::string& road) {
    ASSERT_EQ(g.AutomaticDuctSizing, kTrue) << road;
    EXPECT_EQ(testing::SizesNotFromList(list), "") << road;
}

std::vector<Single> Sizes() { return testing::StartUpSizes(); }

// The screens' ways of sizing a duct for their display, outside the
// recompute: the duct overview's row, the duct input table's list of
// diameters, which the sizing's choice heads.
void LookAtSizesShown() {
    for (Int id : {10, 340}) {
        ComputeOverviewDuct(id);
        InputTableListItems(InputTableKind::Schematic, 5, id);
    }
}

// Hood 20's airflow raised by 1 cfm, as the screens store a typed airflow,
// and the system recomputed.
void RaiseHood20ByOneCfm() {
    Single value = g.Qinput[20] + 1, shown = value;
    AssignValueToVariableNo(301, 20, value, shown);
    ComputeSystem();
}

class ListInForceTest : public ::testing::Test {
protected:
    testing::FakeUi ui;
    TempFolder folder;

    void Open(const std::string& path) {
        ui.clear();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path)) << ui.lastMessage();
    }
    // Whether a box of the last open named what.
    bool Told(const std::string& what) const {
        for (const auto& m : ui.messages)
            if (m.prompt.find(what) != std::string::npos) return true;
        return false;
    }
};

// The list the sizing takes is the one in force when the recompute begins:
// a list put in force after the sizing last asked about another (the
// default list, a duct sized on a screen) is asked anew. A list from 12 in.
// up, and the default list with 6 and 20 in. swapped, as the engine takes
// a list it is given.
TEST_F(ListInForceTest, TheRecomputeSizesFromTheListPutInForceSinceTheSizingLastAsked) {
    const std::vector<Single> tailored = DiametersOfListFile(kLists + "tailored_list.dia");
    ASSERT_EQ(tailored.front(), 12.0f);
    std::vector<Single> outOfOrder = DefaultDiameters();
    ASSERT_EQ(outOfOrder[9], 6.0f);
    ASSERT_EQ(outOfOrder[18], 20.0f);
    std::swap(outOfOrder[9], outOfOrder[18]);
    const ListInForce lists[] = {{tailored, false}, {outOfOrder, false}};
    for (const ListInForce& list : lists) {
        for (bool askedBefore : {false, true}) {
            SCOPED_TRACE(std::string(list.diameters.front() == 12 ? "from 12 in. up" : "out of order") +
                         (askedBefore ? ", a duct sized on a screen before" : ""));
            testing::BuildStartUpSystem();
            g.AutomaticDuctSizing = kTrue;
            if (askedBefore) LookAtSizesShown();
            g.AvailableDiameters[0] = 999;
            for (int k = 1; k <= 130; ++k)
                g.AvailableDiameters[k] = k <= int(list.diameters.size()) ? list.diameters[k - 1] : 999.0f;
            ComputeSystem();
            ExpectSizedFrom(list, "recomputed");
            RaiseHood20ByOneCfm();
            ExpectSizedFrom(list, "hood 20 raised");
        }
    }
}

// The project with its own list from 12 in. up opened through File > Open:
// in a program that sized from the default list (and showed a size on a
// screen), after the project itself was open and looked at, and looked at
// after the open; then hood 20's airflow raised by 1 cfm. It opens with the
// sizes its file holds, and every road gives the sizes the list gives.
TEST_F(ListInForceTest, AProjectWithItsOwnListOpensAndRecomputesWithItsListOnEveryRoad) {
    const ListInForce list{DiametersOfListFile(kLists + "tailored_list.dia"), false};
    // As the file holds them: the hoods and the main after them at the
    // list's first 12 in., 240 at 14, 340 at 20, the duct into the fan 22.
    const std::vector<Single> saved = {12, 12, 12, 12, 12, 14, 20, 22};
    struct Road {
        const char* name;
        std::function<void()> before;
        bool lookAfterOpen;
    };
    const Road roads[] = {
        {"a program just started", [] { testing::BuildStartUpSystem(); }, false},
        {"a program that showed sizes of its start-up system",
         [] {
             testing::BuildStartUpSystem();
             LookAtSizesShown();
         },
         false},
        {"sizes shown after the open", [] { testing::BuildStartUpSystem(); }, true},
        {"a program that had the project open and shown",
         [this] {
             testing::StartProgramHoldingNothing();
             Open(kTailoredProject);
             LookAtSizesShown();
             testing::BuildStartUpSystem();
         },
         false},
    };
    std::vector<Single> raised;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.before();
        Open(kTailoredProject);
        EXPECT_EQ(g.DiameterListFileName, kTailoredProject.substr(0, kTailoredProject.size() - 3) + "dia");
        if (road.lookAfterOpen) LookAtSizesShown();
        EXPECT_EQ(Sizes(), saved);
        ExpectSizedFrom(list, "opened");
        RaiseHood20ByOneCfm();
        ExpectSizedFrom(list, "hood 20 raised");
        if (raised.empty()) raised = Sizes();
        EXPECT_EQ(Sizes(), raised);
    }
}

// A project whose list file holds two sizes out of order (14 and 20 in.
// swapped) is told its list cannot be read (the diameter after the larger
// one is no larger), and sizes from the default
// list: on every road, the one it had before being the tailored list.
TEST_F(ListInForceTest, AProjectWhoseListIsOutOfOrderSizesFromTheDefaultListOnEveryRoad) {
    std::vector<Single> swapped = DiametersOfListFile(kLists + "tailored_list.dia");
    ASSERT_EQ(swapped[1], 14.0f);
    ASSERT_EQ(swapped[4], 20.0f);
    std::swap(swapped[1], swapped[4]);
    std::string listText = "130\r\n";
    for (std::size_t k = 0; k < swapped.size(); ++k)
        listText += std::to_string(k + 1) + "," + std::to_string(int(swapped[k])) + "\r\n";  // whole inches
    folder.Write("out_of_order.dia", listText);
    std::string project = TempFolder::Read(kTailoredProject);
    const std::size_t named = project.find("\"tailored_list.dia\"");
    ASSERT_NE(named, std::string::npos);
    project.replace(named, 19, "\"out_of_order.dia\"");
    const std::string path = folder.Write("out_of_order.seg", project);

    const ListInForce list{DefaultDiameters(), true};
    for (bool tailoredBefore : {false, true}) {
        for (bool lookAfterOpen : {false, true}) {
            SCOPED_TRACE(std::string(tailoredBefore ? "after the tailored list" : "in a program just started") +
                         (lookAfterOpen ? ", sizes shown after the open" : ""));
            testing::BuildStartUpSystem();
            if (tailoredBefore) {
                Open(kTailoredProject);
                LookAtSizesShown();
            }
            Open(path);
            EXPECT_TRUE(Told("is not larger than the one before it")) << ui.lastMessage();
            if (lookAfterOpen) LookAtSizesShown();
            ExpectSizedFrom(list, "opened");
            RaiseHood20ByOneCfm();
            ExpectSizedFrom(list, "hood 20 raised");
        }
    }
}

}  // namespace
}  // namespace tml
