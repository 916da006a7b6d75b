// What the defaults give a duct is what the open of the project's save gives
// it, in a program just started: a hood connected while correction factors
// are derived takes the default airflow when the modes end on the basis its
// file holds, whatever basis the defaults screen shows by then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/defaults.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "support/fresh_program_files.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"

namespace tml {
namespace {

using testing::ProjectFileDifference;

constexpr Int kVarAirflow = 301;

bool InTheModes() { return g.ComputeFcorrNow != 0 || g.UseMeasuredValues != 0; }

class DefaultsGivenAsOpened : public testing::FreshProgramFiles {
protected:
    // A copy of the suite's file, with its diameter lists, in a folder of
    // its own.
    std::string Copy(const std::string& file) {
        const std::filesystem::path into = folder.dir / std::to_string(copies++);
        std::filesystem::create_directories(into);
        return testing::CopyOfSuiteFile(file, into.string());
    }

    // The suite's file opened in a program just started, factors derived
    // on it (a file saved while they are keeps them).
    void OpenDeriving(const std::string& file) {
        ASSERT_TRUE(OpenInAFreshProgram(Copy(file))) << ui.lastMessage();
        if (g.ComputeFcorrNow == 0) testing::kinds_detail::PressComputeFcorrNow();
        ASSERT_NE(g.ComputeFcorrNow, 0);
    }

    // The project saved (File > Save As), the modes ended in the program,
    // and the save opened in a program just started with the modes ended
    // the same way: both projects, as their files would hold them.
    // "" where they are the same project (a result within the recompute's
    // settling), else their first difference.
    std::string ModesEndedHereAndInTheOpenOfTheSave(const std::string& name) {
        const std::string saved = Save(name);
        testing::EndTheModesAsTheMeasuredScreenDoes();
        return DifferenceFromTheOpenOfItsSave(saved, true);
    }

    // The project in the model against the open of the file at path in a
    // program just started (the modes ended there too where endTheModes):
    // "" where they are the same project, else their first difference.
    std::string DifferenceFromTheOpenOfItsSave(const std::string& path, bool endTheModes = false) {
        const ProjectFileWritten here = ProjectFileItems();
        if (!OpenInAFreshProgram(path)) return "refused: " + ui.lastMessage();
        if (endTheModes) testing::EndTheModesAsTheMeasuredScreenDoes();
        const ProjectFileWritten reopened = ProjectFileItems();
        return testing::FnSameProjectText(here, reopened) ? "" : ProjectFileDifference(here.text, reopened.text);
    }

    int copies = 0;
};

// ---- A hood connected while factors are derived ----

// The bases the defaults screen's menu offers, as the menu names them.
struct BasisPicked {
    Int code;
    const char* name;
};
constexpr BasisPicked kBases[] = {{kBasisDryAirNtp, "dry air at NTP"},
                                  {kBasisAltitude, "Qaltitude"},
                                  {kBasisInDuct, "Q in duct"},
                                  {kBasisMeasuredVelocity, "measured velocity"}};

// The files the suite keeps of a derivation with a hood connected while it
// runs (hood 11), and the plant of measured_readings_design.seg with duct
// 51 connected upstream of its hood 50 on the schematic while it runs.
struct ConnectedHood {
    const char* file;
    Int hood;
    Int upstreamOf;  // 0: the file holds the hood connected already
};
constexpr ConnectedHood kConnected[] = {{"kept/connected_while_deriving.seg", 11, 0},
                                        {"reopen/hood_11_connected_while_deriving.seg", 11, 0},
                                        {"calibration/measured_readings_design.seg", 51, 50}};

// A basis picked from the defaults screen's menu after the hood was
// connected (no over-write) reaches it nowhere: when the modes end the hood
// takes the default airflow on the basis it was made with and its file
// holds, dry air at NTP, in the program as in the open of its save. The
// basis of a measured velocity, of which the hood has none, neither: an
// airflow typed for the hood afterwards is taken.
TEST_F(DefaultsGivenAsOpened, AHoodConnectedWhileDerivingTakesTheDefaultAirflowOnTheBasisItsFileHolds) {
    for (const ConnectedHood& c : kConnected)
    for (const BasisPicked& basis : kBases) {
        SCOPED_TRACE(std::string(c.file) + ", the default basis " + basis.name + " picked");
        OpenDeriving(c.file);
        if (c.upstreamOf != 0) {
            g.CurrentId = c.upstreamOf;
            testing::kinds_detail::AfterLayoutEdit(AddUpstreamId(c.upstreamOf, 0, c.hood), "hood connected");
        }
        ASSERT_NE(FnIsBranchEntry(c.hood), 0);
        ASSERT_EQ(g.Qinput[c.hood], 0) << "no airflow while deriving";
        g.Qinputbasis[0] = basis.code;

        EXPECT_EQ(ModesEndedHereAndInTheOpenOfTheSave("picked.seg"), "");
        EXPECT_FALSE(InTheModes());
        EXPECT_EQ(g.Qinput[c.hood], 999.0f);
        EXPECT_EQ(FnQinputBasisTextForId(c.hood), "dry air at NTP");
        ASSERT_TRUE(testing::TypeInDuctTable(InputTableKind::QuickInputs, kVarAirflow, c.hood, 1200));
        testing::ComputeAsFarAsItGoes();
        EXPECT_EQ(g.Qdry[c.hood], 1200.0f);
    }
}

// A basis picked before the hood is connected is the one the hood is made
// with, and the one its file holds: the end of the modes gives the default
// airflow on it, the measured velocity's aside, which gives no airflow: on
// that one the hood had shown its airflow as dry air at NTP, and takes it so.
TEST_F(DefaultsGivenAsOpened, AHoodConnectedWhileDerivingKeepsTheDefaultBasisItWasMadeWith) {
    const ConnectedHood& c = kConnected[2];
    for (const BasisPicked& basis : kBases) {
        SCOPED_TRACE(std::string("the default basis ") + basis.name + " picked before");
        OpenDeriving(c.file);
        g.Qinputbasis[0] = basis.code;
        g.CurrentId = c.upstreamOf;
        testing::kinds_detail::AfterLayoutEdit(AddUpstreamId(c.upstreamOf, 0, c.hood), "hood connected");
        g.Qinputbasis[0] = kBasisDryAirNtp;

        EXPECT_EQ(ModesEndedHereAndInTheOpenOfTheSave("made.seg"), "");
        EXPECT_EQ(g.Qinput[c.hood], 999.0f);
        EXPECT_EQ(FnQinputBasisTextForId(c.hood),
                  basis.code == kBasisMeasuredVelocity ? std::string("dry air at NTP") : std::string(basis.name));
    }
}

// The defaults' basis over-written while deriving: the hoods whose
// velocities were read, and the hood connected meanwhile, which has no
// airflow a basis could be given to, keep their own, and the box says so;
// when the modes end they have their own, in the program and in the open of
// its save, and every other hood the default.
TEST_F(DefaultsGivenAsOpened, TheHoodsTheBasisOverWriteSaysKeepTheirOwnHaveItWhenTheModesEnd) {
    const ConnectedHood& c = kConnected[2];
    for (const BasisPicked& basis : {kBases[1], kBases[3]}) {
        SCOPED_TRACE(std::string("the default basis ") + basis.name + " over-written");
        OpenDeriving(c.file);
        g.CurrentId = c.upstreamOf;
        testing::kinds_detail::AfterLayoutEdit(AddUpstreamId(c.upstreamOf, 0, c.hood), "hood connected");
        g.Qinputbasis[0] = basis.code;
        const std::string told = OverwriteDuctsWithDefault(14);
        testing::ComputeAsFarAsItGoes();
        const std::string keepTheirOwn = basis.code == kBasisMeasuredVelocity
                                             ? "hoods 10, 20, 30, 40 and 51 keep their own."
                                             : "hoods 10, 20, 30 and 51 keep their own.";
        EXPECT_EQ(told.substr(0, told.find("\n")),
                  "Every other hood took the default basis of airflow input, but " + keepTheirOwn);

        EXPECT_EQ(ModesEndedHereAndInTheOpenOfTheSave("over-written.seg"), "");
        EXPECT_EQ(FnQinputBasisTextForId(c.hood), "dry air at NTP");
        EXPECT_EQ(g.Qinput[c.hood], 999.0f);
        if (basis.code != kBasisMeasuredVelocity) {
            EXPECT_EQ(FnQinputBasisTextForId(40), basis.name);
        }
    }
}

}  // namespace
}  // namespace tml
