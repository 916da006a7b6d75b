// What the defaults give a duct is what the open of the project's save gives
// it, in a program just started: a hood connected while correction factors
// are derived takes the default airflow when the modes end on the basis its
// file holds, whatever basis the defaults screen shows by then; an
// over-write of the air leaves out, in words, the hoods that compute with
// the air measured there, and what it says is what the end of the modes
// gives; the gauge and the lateral angle over-written reach no duct that
// takes none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/defaults.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/prepare.h"
#include "engine/readings.h"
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

// The defaults' airflow or basis over-written while deriving: the hoods
// whose velocities were read keep their own, and so does the hood connected
// meanwhile where a basis is given to no airflow; the box says which. When
// the modes end, in the program and in the open of its save, each hood has
// what the box said: its own, or the default as its design.
TEST_F(DefaultsGivenAsOpened, WhatAnOverWriteSaysIsWhatTheHoodsHaveWhenTheModesEnd) {
    struct Case {
        const char* name;
        int box;
        void (*set)();
        const char* keepTheirOwn;
        Single airflow51;  // hood 51's airflow when the modes end, dry air at NTP
        const char* basis40;  // hood 40's, read without a velocity
        Single airflow40;     // 0: the airflow beside its basis (the modes' own rule)
    };
    const Case cases[] = {
        {"airflow 1500", 0, [] { g.DefaultMinimumAirflow = 1500; }, "hoods 10, 20 and 30 keep their own.", 1500,
         "dry air at NTP", 1500},
        {"basis Qaltitude", 14, [] { g.Qinputbasis[0] = kBasisAltitude; }, "hoods 10, 20, 30 and 51 keep their own.",
         999, "Qaltitude", 0},
        {"basis measured velocity", 14, [] { g.Qinputbasis[0] = kBasisMeasuredVelocity; },
         "hoods 10, 20, 30, 40 and 51 keep their own.", 999, "dry air at NTP", 0},
    };
    const ConnectedHood& c = kConnected[2];
    for (const Case& over : cases) {
        SCOPED_TRACE(std::string("the default ") + over.name + " over-written");
        OpenDeriving(c.file);
        g.CurrentId = c.upstreamOf;
        testing::kinds_detail::AfterLayoutEdit(AddUpstreamId(c.upstreamOf, 0, c.hood), "hood connected");
        over.set();
        const std::string told = OverwriteDuctsWithDefault(over.box);
        testing::ComputeAsFarAsItGoes();
        EXPECT_EQ(told.substr(0, told.find(",")), "Every other hood took the default " +
                                                      std::string(over.box == 0 ? "airflow" : "basis of airflow input"));
        EXPECT_EQ(told.substr(told.find(", but ") + 6, told.find("\n") - told.find(", but ") - 6), over.keepTheirOwn);

        EXPECT_EQ(ModesEndedHereAndInTheOpenOfTheSave("over-written.seg"), "");
        EXPECT_EQ(FnQinputBasisTextForId(c.hood), "dry air at NTP");
        EXPECT_EQ(g.Qinput[c.hood], over.airflow51);
        EXPECT_EQ(FnQinputBasisTextForId(40), over.basis40);
        if (over.airflow40 != 0) {
            EXPECT_EQ(g.Qinput[40], over.airflow40);
        }
    }
}

// ---- The air over-written while measured values are used ----

// The defaults' dry bulb and humidity ratio, each typed on the defaults
// screen and over-written.
struct AirBox {
    const char* name;
    int box, row;
    const char* typed;
    Single stored;
    Single& (*of)(Int);
};
Single& TdbOf(Int id) { return g.Tdb[id]; }
Single& H2OOf(Int id) { return g.H2O[id]; }
const AirBox kAirBoxes[] = {{"dry bulb temperature", 1, 1, "50", 50, TdbOf},
                            {"humidity ratio", 2, 6, "0.011", 0.011f, H2OOf}};

// measured_readings_design.seg while deriving, hood 10's "meas Tdb" 120 on
// the measured values grid: the over-write leaves hood 10 its own and says
// so in words; hood 10 computes with the air measured and has its design
// air when the modes end, every other hood the default, in the program as
// in the open of its save. Outside the modes the same over-write gives
// hood 10 the default.
TEST_F(DefaultsGivenAsOpened, TheAirOverWrittenLeavesTheHoodsWhoseAirWasMeasuredAndSaysSo) {
    for (const AirBox& air : kAirBoxes) {
        SCOPED_TRACE(air.name);
        OpenDeriving("calibration/measured_readings_design.seg");
        const Single design10 = air.of(10);
        ASSERT_NE(design10, air.stored);
        ComputeSystem();
        ASSERT_EQ(StoreReading(Reading::Temperature, 10, "120").verdict >= -1, true);
        ASSERT_FALSE(PrepareProjectInputs());
        testing::ComputeAsFarAsItGoes();
        ASSERT_EQ(g.Tdb[10], 120.0f);
        const Single measured10 = air.of(10);

        ASSERT_TRUE(StoreTypedDefault(air.row, air.typed).stored);
        const std::string what = std::string("the ") + air.name + " of hood 10";
        EXPECT_EQ(OverwriteDuctsWithDefault(air.box),
                  std::string("Every other duct took the default ") + air.name +
                      ", but hood 10 keeps its own.\n\n"
                      "While measured values are used, the air of hood 10 is the air measured there (its "
                      "temperature and humidity ratio on the measured values screen). Nothing was stored: " +
                      what +
                      " stays as it was. Change the measured values, or stop using measured values to change the "
                      "design air of hood 10.");
        testing::ComputeAsFarAsItGoes();
        EXPECT_EQ(air.of(10), measured10);
        for (Int hood : {20, 30, 40, 50}) EXPECT_EQ(air.of(hood), air.stored) << hood;

        EXPECT_EQ(ModesEndedHereAndInTheOpenOfTheSave("air.seg"), "");
        EXPECT_EQ(air.of(10), design10);
        for (Int hood : {20, 30, 40, 50}) EXPECT_EQ(air.of(hood), air.stored) << hood;

        // Outside the modes the over-write reaches hood 10.
        ASSERT_FALSE(InTheModes());
        EXPECT_EQ(OverwriteDuctsWithDefault(air.box), "");
        EXPECT_EQ(air.of(10), air.stored);
    }
}

// Over every kind the measured modes run on: the first hood's air read
// (its dry bulb), the over-write names that hood alone, which keeps its
// design air for the end of the modes, while every other hood takes the
// default at once and keeps it.
TEST_F(DefaultsGivenAsOpened, TheAirOverWrittenInTheModesOverTheKinds) {
    int kinds = 0;
    for (const testing::ProjectKind& kind : testing::ProjectKinds())
    for (const AirBox& air : kAirBoxes) {
        if (!kind.computes) continue;
        SCOPED_TRACE(std::string(kind.name) + ", " + air.name);
        kind.build();
        if (!InTheModes()) testing::StartADerivation();
        if (!InTheModes()) continue;
        std::vector<Int> hoods;
        for (Int id = 1; id < kFanInletId; ++id)
            if (g.IdInUse[id] != 0 && FnIsBranchEntry(id) != 0) hoods.push_back(id);
        if (hoods.size() < 2) continue;
        const Int read = hoods.front();
        const Single design = air.of(read);
        ComputeSystem();
        (void)StoreReading(Reading::Temperature, read, "120");
        (void)PrepareProjectInputs();
        testing::ComputeAsFarAsItGoes();
        ++kinds;

        ASSERT_TRUE(StoreTypedDefault(air.row, air.typed).stored);
        const Single given = air.of(0);  // in S.I. the dry bulb typed is in C
        const std::string told = OverwriteDuctsWithDefault(air.box);
        EXPECT_EQ(told.substr(0, told.find("\n")), std::string("Every other duct took the default ") + air.name +
                                                      ", but hood " + std::to_string(read) + " keeps its own.");
        testing::ComputeAsFarAsItGoes();
        testing::EndTheModesAsTheMeasuredScreenDoes();
        EXPECT_EQ(air.of(read), design);
        for (Int hood : hoods) {
            if (hood == read) continue;
            EXPECT_EQ(air.of(hood), given) << hood;
        }
    }
    EXPECT_GE(kinds, 8);
}

// ---- The gauge and the lateral angle ----

// The start-up system (as a program just started holds it, saved): the
// gauge over-written gives no gauge to the fan (640), the lateral angle none
// to a duct that continues its downstream duct straight without side
// branches (hood 10, 630, 639, 640, 641); the project is the one its save
// reopens, hood 10's airflow the same.
TEST_F(DefaultsGivenAsOpened, TheGaugeAndTheLateralAngleReachNoDuctThatTakesNone) {
    struct Case {
        const char* name;
        int box;
        void (*set)();
        Single (*of)(Int);
        std::vector<Int> none;
    };
    const Case cases[] = {
        {"gauge", 6, [] { SetDefaultGauge(18); }, [](Int id) { return Single(g.Ga[id]); }, {640}},
        {"lateral angle", 12, [] { g.LateralAngle[0] = g.DefaultLateralAngle = 30; },
         [](Int id) { return g.LateralAngle[id]; }, {10, 630, 639, 640, 641}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenInAFreshProgram(Copy("history/start_up.seg")));
        c.set();
        EXPECT_EQ(OverwriteDuctsWithDefault(c.box), "");
        ComputeSystem();
        for (Int id : c.none) EXPECT_EQ(c.of(id), 0.0f) << id;
        const Single hood10 = g.Qdry[10];
        EXPECT_EQ(DifferenceFromTheOpenOfItsSave(Save("over-written.seg")), "");
        EXPECT_NEAR(g.Qdry[10], hood10, 1e-5 * hood10);
    }
}

}  // namespace
}  // namespace tml
