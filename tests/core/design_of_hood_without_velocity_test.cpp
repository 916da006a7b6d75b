// A hood without a velocity read while measured values are used (none read,
// or its velocity emptied in the modes) computes with the airflow of its
// design, and the modes end on the design its label showed: on the files
// users keep, saved while deriving or in measured mode by versions that kept
// no design, a hood's design is the standard airflow it was saved with on
// the basis of a measured velocity, which the airflow screen shows as dry
// air at NTP. The end of the modes gives it that design whatever road ends
// them (the Action menu and the "Use Fcorr values" box, File > New with or
// without the program defaults), so that an airflow typed after is taken
// and a basis picked in the modes is the same pick after them; and each
// project saved reopens as itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/inputtable.h"
#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "engine/prepare.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/ui.h"
#include "model/variables.h"
#include "support/fresh_program_files.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"

namespace tml {
namespace {

const std::string kSuite = TARMELO_TEST_PROJECTS "/";
constexpr int kMeasuredVelocityColumn = 7;  // "meas Vel" of the measured values grid

bool InMeasuredModes() { return g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0; }

class HoodWithoutVelocity : public testing::FreshProgramFiles {
protected:
    // Components > Measured values: the hood's "meas Vel" emptied, as the
    // grid stores an entry, the modes as the entry leaves them, every duct's
    // inputs completed, and the screen's recompute.
    void EmptyTheVelocity(Int hood) {
        g.CurrentId = hood;
        const MeasuredEntry entry = StoreMeasuredValuesEntry(hood, kMeasuredVelocityColumn, "");
        ASSERT_TRUE(entry.stored) << entry.refusal;
        KeepMeasuredModesAfterEntry();
        for (Int duct = 1; duct <= kMaxDuctId; ++duct)
            if (g.IdInUse[duct] != 0) PrepareDuctInputs(duct);
        ComputeSystem();
    }

    // The project saved, and the text a save of its open in a program just
    // started writes: "" where it reopens as itself.
    std::string AgainstTheOpenOfItsSave(const std::string& name) {
        const std::string saved = testing::FileASaveWrites();
        const std::string path = Save(name);
        if (!OpenInAFreshProgram(path)) return "not reopened";
        return testing::ProjectFileDifference(saved, testing::FileASaveWrites());
    }

    // The hood's design as the modes' end gives it: dry air at NTP, the
    // airflow given.
    static void ExpectDesignOfDryAir(Int hood, Single airflow) {
        SCOPED_TRACE("hood " + std::to_string(hood));
        EXPECT_EQ(g.Qinputbasis[hood], kBasisDryAirNtp);
        EXPECT_FLOAT_EQ(g.Qinput[hood], airflow);
        EXPECT_NEAR(g.Qdry[hood], airflow, 1e-5 * airflow);
    }
};

// Each hood read with a velocity on the files saved while deriving by a
// version that kept no design (on after_another_project_deriving.seg duct
// 40, read with one, is a branch fed by hood 971): its velocity emptied on the measured values
// grid, it computes with the standard airflow it was saved with, its
// design (after_another_project_measured.seg, hood 40: 899.409 cfm, where
// it had computed with none). Saved so, the project reopens as itself; the
// modes ended, the hood is on dry air at NTP with that airflow, and that
// save reopens as itself too.
TEST_F(HoodWithoutVelocity, AVelocityEmptiedInTheModesLeavesTheHoodTheAirflowOfItsDesign) {
    struct Case {
        const char* file;
        Int hood;
        Single design;  // the standard airflow of its "QT=" line
    };
    const Case cases[] = {
        {"reopen/after_another_project_measured.seg", 10, 1077.3969f},
        {"reopen/after_another_project_measured.seg", 20, 948.4135f},
        {"reopen/after_another_project_measured.seg", 30, 1097.8859f},
        {"reopen/after_another_project_measured.seg", 40, 899.4088f},
        {"reopen/after_another_project_deriving.seg", 10, 1077.3143f},
        {"reopen/after_another_project_deriving.seg", 20, 948.3411f},
        {"reopen/after_another_project_deriving.seg", 30, 1098.0562f},
        {"kept/kept_lines_in_version_8_22.seg", 10, 1047.2787f},
        {"kept/kept_lines_in_version_8_22.seg", 20, 948.386f},
        {"kept/kept_lines_in_version_8_22.seg", 30, 1048.1464f},
        {"kept/kept_lines_in_version_8_22.seg", 40, 948.9585f},
        {"calibration/derivation_plant.seg", 10, 1165.8894f},
        {"calibration/derivation_plant.seg", 20, 1004.2169f},
        {"calibration/version_8_22_hood_30_qaltitude_deriving.seg", 10, 1165.8894f},
        {"calibration/version_8_22_hood_30_qaltitude_deriving.seg", 20, 1004.2169f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", hood " + std::to_string(c.hood));
        ASSERT_TRUE(OpenInAFreshProgram(kSuite + c.file));
        ASSERT_NE(g.ComputeFcorrNow, 0);
        ASSERT_TRUE(FnHoodVelocityRead(c.hood));
        EmptyTheVelocity(c.hood);
        ASSERT_FALSE(FnHoodVelocityRead(c.hood));
        EXPECT_NEAR(g.Qdry[c.hood], c.design, 1e-5 * c.design);
        // Beside the basis its label shows stands that airflow.
        EXPECT_EQ(FnAirflowBasisOfId(c.hood), kBasisDryAirNtp);
        EXPECT_NEAR(FnQinputOnShownBasis(c.hood), c.design, 1e-5 * c.design);
        EXPECT_EQ(AgainstTheOpenOfItsSave("emptied.seg"), "");
        EXPECT_NEAR(g.Qdry[c.hood], c.design, 1e-5 * c.design);

        testing::EndTheModesAsTheMeasuredScreenDoes();
        ASSERT_FALSE(InMeasuredModes());
        ExpectDesignOfDryAir(c.hood, c.design);
        EXPECT_EQ(AgainstTheOpenOfItsSave("ended.seg"), "");
    }
}

// The hoods read without a velocity on a file saved while deriving
// (derivation_plant.seg, hoods 30 and 40) and on one saved in measured mode
// (baghouse_measured.seg, hoods 40 and 50): in the modes the airflow screen
// shows each "dry air at NTP" beside the airflow it was saved with (800.0,
// 1,000; 600.0, 1,000). The modes ended as the measured values screen ends
// them, each is on dry air at NTP with that airflow, which an airflow typed
// for it then replaces; the save reopens as itself.
TEST_F(HoodWithoutVelocity, AHoodReadWithoutAVelocityEndsTheModesOnTheDesignItsLabelShowed) {
    struct Case {
        const char* file;
        Int hood;
        Single shown;
    };
    const Case cases[] = {
        {"calibration/derivation_plant.seg", 30, 800},
        {"calibration/derivation_plant.seg", 40, 1000},
        {"calibration/baghouse_measured.seg", 40, 600},
        {"calibration/baghouse_measured.seg", 50, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", hood " + std::to_string(c.hood));
        ASSERT_TRUE(OpenInAFreshProgram(kSuite + c.file));
        ASSERT_TRUE(InMeasuredModes());
        ASSERT_FALSE(FnHoodVelocityRead(c.hood));
        EXPECT_EQ(FnAirflowBasisOfId(c.hood), kBasisDryAirNtp);
        EXPECT_FLOAT_EQ(FnQinputOnShownBasis(c.hood), c.shown);

        testing::EndTheModesAsTheMeasuredScreenDoes();
        ASSERT_FALSE(InMeasuredModes());
        ExpectDesignOfDryAir(c.hood, c.shown);
        EXPECT_EQ(FnAirflowBasisOfId(c.hood), kBasisDryAirNtp);
        EXPECT_FLOAT_EQ(FnQinputOnShownBasis(c.hood), c.shown);
        EXPECT_EQ(AgainstTheOpenOfItsSave("ended.seg"), "");

        const HoodAirflowInput typed{HoodAirflowInput::Kind::Airflow, 1500};
        EXPECT_EQ(FnHoodAirflowInputRefusal(c.hood, typed, "Qinput of hood " + std::to_string(c.hood)), "");
        TakeHoodAirflowInput(c.hood, typed);
        ComputeSystem();
        ExpectDesignOfDryAir(c.hood, 1500);
    }
}

// File > New on derivation_plant.seg, the program defaults restored or kept:
// the readings go, and the modes with them. Every hood, read with a velocity
// before or not, is on dry air at NTP with the standard airflow it was saved
// with; the new project saved reopens as itself.
TEST_F(HoodWithoutVelocity, FileNewLeavesEveryHoodOnTheDesignItsLabelShowed) {
    struct Hood {
        Int id;
        Single design;
    };
    const Hood hoods[] = {{10, 1165.8894f}, {20, 1004.2169f}, {30, 800}, {40, 1000}};
    for (const int answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer == vbYes ? "program defaults restored" : "defaults kept");
        ASSERT_TRUE(OpenInAFreshProgram(kSuite + "calibration/derivation_plant.seg"));
        ui.answers = {answer};
        NewFile();
        ASSERT_FALSE(InMeasuredModes());
        for (const Hood& h : hoods) {
            EXPECT_FALSE(FnHoodVelocityRead(h.id));
            ExpectDesignOfDryAir(h.id, h.design);
        }
        EXPECT_EQ(AgainstTheOpenOfItsSave("new.seg"), "");
    }
}

// derivation_plant.seg, hood 30 read without a velocity, 800 cfm of dry air
// at NTP at 3000 ft: "Qaltitude" picked in the Q basis cell of the
// schematic's table while factors are derived, and the same pick once the
// modes have ended, give one design: 800 cfm at the site's elevation, 718.6
// cfm of dry air (800 x the barometric ratio at 3000 ft, 0.8962). The pick
// after the modes had given 959.0 on "Qaltitude" (861.5 cfm).
TEST_F(HoodWithoutVelocity, ABasisPickedInTheModesIsTheSamePickAsAfterThem) {
    constexpr int kBasisColumn = 10;
    const auto pick = [] {
        const std::vector<InputTableListItem> items = InputTableListItems(InputTableKind::Schematic, kBasisColumn, 30);
        int item = -1;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].hasValue && items[k].value == double(kBasisAltitude)) item = static_cast<int>(k);
        ASSERT_GE(item, 0);
        EXPECT_TRUE(StoreInputTableEdit(InputTableKind::Schematic, 30, kBasisColumn, "Qaltitude", item).stored);
        ComputeSystem();
    };
    std::vector<std::string> ended;
    for (const bool inTheModes : {true, false}) {
        SCOPED_TRACE(inTheModes ? "picked while deriving" : "picked after the modes");
        ASSERT_TRUE(OpenInAFreshProgram(kSuite + "calibration/derivation_plant.seg"));
        ui.clear();
        if (inTheModes) pick();
        testing::EndTheModesAsTheMeasuredScreenDoes();
        if (!inTheModes) pick();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(g.Qinputbasis[30], kBasisAltitude);
        EXPECT_FLOAT_EQ(g.Qinput[30], 800);
        const double barometricRatio = std::pow(1 - 6.73e-6 * 3000, 5.258);
        EXPECT_NEAR(g.Qdry[30], 800 * barometricRatio, 0.05);
        EXPECT_NEAR(g.Qdry[30], 718.6, 0.05);
        ended.push_back(testing::FileASaveWrites());
    }
    EXPECT_EQ(testing::ProjectFileDifference(ended[0], ended[1]), "");
}

// ---- Every hood read with a velocity on every file of the suite in the modes ----

// The files of the suite saved in the modes: their line "b" holds the
// derivation's and measured mode's flags.
std::vector<std::string> FilesSavedInTheModes() {
    std::vector<std::string> files;
    for (const std::string& file : testing::ProjectFilesOfTheSuite()) {
        const std::vector<std::string> lines = testing::ProjectFileLines(testing::ReadFile(kSuite + file));
        if (lines.size() < 6 || lines[5].rfind("\"b\",", 0) != 0) continue;
        const std::vector<std::string> items = testing::ItemsOfLine(lines[5]);
        if (items.size() >= 5 && (items[3] != "0" || items[4] != "0")) files.push_back(file);
    }
    return files;
}

class EveryHoodReadWithAVelocity : public HoodWithoutVelocity, public ::testing::WithParamInterface<std::string> {};

// Its velocity emptied on the measured values grid, each hood computes with
// an airflow, the airflow of its design, which the modes' end gives it on
// its design's basis (a design of dry air or at the site as it stands; one
// in the duct within the density the modes move); the save made in the
// modes reopens as itself.
TEST_P(EveryHoodReadWithAVelocity, ComputesWithItsDesignOnceItIsEmptied) {
    if (!OpenInAFreshProgram(kSuite + GetParam())) GTEST_SKIP() << "refused";
    if (!InMeasuredModes()) GTEST_SKIP() << "not in the modes as opened";
    if (FnErrorOfComputingSystem()) GTEST_SKIP() << "the project cannot be computed as opened";
    const std::unique_ptr<Store> opened = SnapshotStore();
    std::vector<Int> hoods;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && FnIsBranchEntry(id) != 0 && g.Vmeas[id] >= 0.1f) hoods.push_back(id);
    for (const Int hood : hoods) {
        SCOPED_TRACE("hood " + std::to_string(hood));
        RestoreStore(*opened);
        EmptyTheVelocity(hood);
        if (FnErrorOfComputingSystem() || FnHoodVelocityRead(hood)) continue;
        const Single inTheModes = g.Qdry[hood];
        EXPECT_GE(inTheModes, 0.1f);
        EXPECT_EQ(AgainstTheOpenOfItsSave("emptied.seg"), "");
        testing::EndTheModesAsTheMeasuredScreenDoes();
        EXPECT_NE(g.Qinputbasis[hood], kBasisMeasuredVelocity);
        const double within = g.Qinputbasis[hood] == kBasisInDuct ? 0.05 : 1e-5;
        EXPECT_NEAR(g.Qdry[hood], inTheModes, within * inTheModes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EveryHoodReadWithAVelocity, ::testing::ValuesIn(FilesSavedInTheModes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testing::PlainTestName(info.param);
                         });

}  // namespace
}  // namespace tml
