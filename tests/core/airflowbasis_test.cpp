#include "engine/airflowbasis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/corrections.h"
#include "engine/defaults.h"
#include "engine/density.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/outputrows.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/keptdesign.h"
#include "model/units.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/standard_air.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::StandardAirTest;

class AirflowBasisTest : public StandardAirTest {
protected:
    void SetUp() override {
        StandardAirTest::SetUp();
        AddDuct(10);  // the hood end
        AddDuct(20);
        LinkCollinear(10, 20);
        g.Qinput[10] = 1000;
    }
    Single qAltitude = -1, qDuct = -1;
    void Compute(Int id) { ComputeAirflowsFromInputBasis(id, qAltitude, qDuct); }
};

TEST_F(AirflowBasisTest, StandardAirAtSeaLevelIsTheSameOnEveryBasis) {
    for (Int basis : {kBasisDryAirNtp, kBasisAltitude, kBasisInDuct}) {
        g.Qinputbasis[10] = basis;
        g.Qdry[10] = 0;
        Compute(10);
        EXPECT_NEAR(g.Qdry[10], 1000, 1e-3) << basis;
        EXPECT_NEAR(qAltitude, 1000, 1e-3) << basis;
        EXPECT_NEAR(qDuct, 1000, 1e-3) << basis;
        EXPECT_NEAR(g.Vint[10], 1273.24, 0.05);  // velocity follows the new airflow
    }
}

TEST_F(AirflowBasisTest, AtFiveThousandFeet) {
    // Barometric ratio 0.835289; a dry bulb of 71.244 °F makes the actual
    // volume per standard volume 1.2.
    g.Altitude = 5000;
    g.Tdb[10] = 71.24403f;
    struct Case { Int basis; double qDry, qAltitude, qDuct; };
    const Case cases[] = {
        {kBasisDryAirNtp, 1000, 1197.19, 1200},
        {kBasisAltitude, 835.289, 1000, 1002.347},
        {kBasisInDuct, 833.333, 997.658, 1000},
    };
    for (const auto& c : cases) {
        g.Qinputbasis[10] = c.basis;
        Compute(10);
        EXPECT_NEAR(g.Qdry[10], c.qDry, 0.01) << c.basis;
        EXPECT_NEAR(qAltitude, c.qAltitude, 0.01) << c.basis;
        EXPECT_NEAR(qDuct, c.qDuct, 0.01) << c.basis;
    }
}

// The hood keeps the standard airflow a measured velocity gave it, whatever
// its input airflow; the screens show it at the site and in the duct. At
// 5000 ft, 1.2 actual volumes per standard one (as above).
TEST_F(AirflowBasisTest, MeasuredVelocityBasisKeepsItsAirflowAndShowsItOnTheOtherBases) {
    g.Altitude = 5000;
    g.Tdb[10] = 71.24403f;
    g.Qinputbasis[10] = kBasisMeasuredVelocity;
    g.Qdry[10] = 640;
    Compute(10);
    EXPECT_EQ(g.Qdry[10], 640);
    EXPECT_EQ(g.Qinput[10], 1000);
    EXPECT_NEAR(qAltitude, 640 / 0.835289, 0.01);
    EXPECT_NEAR(qDuct, 640 * 1.2, 0.01);
}

TEST_F(AirflowBasisTest, MeasurementsSetTheHoodAirflowFromTheMeasuredVelocity) {
    g.ComputeFcorrNow = kTrue;
    g.Qinputbasis[10] = kBasisAltitude;  // whatever the basis
    g.Vmeas[10] = 2000;
    Compute(10);
    EXPECT_NEAR(g.Qinput[10], 2000 * 0.785398, 0.01);
    EXPECT_NEAR(g.Qdry[10], 1570.80, 0.01);
    EXPECT_EQ(g.Qvar303[10], g.Qdry[10]);
    EXPECT_NEAR(qDuct, 1570.80, 0.01);
    EXPECT_NEAR(qAltitude, 1570.80, 0.01);

    g.Vmeas[10] = 0;
    g.Qdry[10] = g.Qint[10] = g.Qscaled[10] = g.Qfinal[10] = 0;  // a fresh hood
    Compute(10);
    EXPECT_EQ(g.Qinput[10], 0);
    EXPECT_EQ(g.Qdry[10], 0);
    EXPECT_EQ(g.Qvar303[10], 0);
    EXPECT_EQ(g.Vint[10], 0);
}

TEST_F(AirflowBasisTest, OtherDuctsHaveNoInputAirflow) {
    g.Qinput[20] = 500;
    g.Qint[10] = 1000;
    g.Altitude = 5000;
    Compute(20);
    EXPECT_EQ(g.Qinput[20], 0);
    EXPECT_EQ(g.Qdry[20], 1000);
    EXPECT_NEAR(qAltitude, 1000 / 0.835289, 0.01);
}

// ---- The airflow shown beside its basis ----

// The cells of a hood's row that show its airflow: the basis and the input
// airflow beside it, with the standard airflow, in the Tables screen's duct
// values table (which the report prints) and in the duct input table of the
// Quick Inputs screen and the schematic.
struct HoodAirflowCells {
    std::string basis, airflow, standard;  // the Tables'
    std::string inputBasis, inputAirflow;  // the duct input table's
};
HoodAirflowCells CellsOfHood(Int id) {
    HoodAirflowCells cells;
    constexpr std::size_t kBasisCell = 14, kQinputCell = 15, kQdryCell = 16;
    for (const auto& row : DuctValuesTable())
        if (row[0] == Str(static_cast<int>(id))) {
            cells.basis = row[kBasisCell];
            cells.airflow = row[kQinputCell];
            cells.standard = row[kQdryCell];
        }
    const std::vector<std::string> input = InputTableRowTexts(InputTableKind::QuickInputs, id);
    constexpr std::size_t kInputBasisCell = 10, kInputQinputCell = 11;
    cells.inputBasis = input[kInputBasisCell];
    cells.inputAirflow = input[kInputQinputCell];
    return cells;
}

// A number as a table shows it ("1,396"), read back.
double Read(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return std::stod(digits);
}

// The plant saved while correction factors were derived from readings:
// hoods 10 and 20 read with velocities (4000 and 4500 fpm in ducts of 8 and
// 7 in.), hood 30 with pressures alone, hood 40 not at all. A hood without a
// velocity keeps its standard airflow (800 and 1000 cfm), and its label,
// the design's basis not being in memory after an open, reads "dry air at
// NTP": beside it stands that airflow, not the actual one (959 and 1197 cfm
// at 3000 ft and 90 F). In S.I. the same airflows in m3/s (MoreDecimals-
// ForSmallSI on).
TEST(AirflowShownWithItsBasis, ThePlantSavedWhileDerivingShowsEachHoodsAirflowOnItsLabelsBasis) {
    testing::FakeUi ui;
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg"));
    ASSERT_NE(g.ComputeFcorrNow, 0);
    struct Case {
        Int id;
        const char* basis;
        const char* airflow;        // the Tables' width 7
        const char* inputAirflow;   // the duct input table's width 5
        const char* airflowSI;
        const char* inputAirflowSI;
    };
    const Case cases[] = {
        {10, "measured velocity", "1,396", "1396", "0.659", "0.66"},  // 4000 fpm x 0.34907 ft2
        {20, "measured velocity", "1,203", "1203", "0.568", "0.57"},  // 4500 fpm x 0.26725 ft2
        {30, "dry air at NTP", "800.0", "800", "0.378", "0.38"},
        {40, "dry air at NTP", "1,000", "1000", "0.472", "0.47"},
    };
    for (bool si : {false, true}) {
        SetUnitSystem(si);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + (si ? " S.I." : " inch-pound"));
            const HoodAirflowCells cells = CellsOfHood(c.id);
            EXPECT_EQ(cells.basis, c.basis);
            EXPECT_EQ(cells.airflow, si ? c.airflowSI : c.airflow);
            EXPECT_EQ(cells.inputBasis, c.basis);
            EXPECT_EQ(cells.inputAirflow, si ? c.inputAirflowSI : c.inputAirflow);
            if (cells.basis == "dry air at NTP") {
                EXPECT_EQ(cells.airflow, cells.standard);
            }
        }
    }
}

// Hoods given their airflows on three bases at 3000 ft, then read, hood 10
// with a velocity, hoods 20 and 30 with pressures alone, hood 40 not at all,
// and "Compute Fcorr values now": while the derivation lasts, and once the
// measured-data screens' tick has ended it, each hood without a velocity
// reads its design's basis and, beside it, the airflow typed on that basis
// (in the duct, as the derived hood loss moves the duct's suction and with
// it the air's volume, within a few tenths of a per cent).
// Saved and opened again, hood 20's label reads its design's basis (1000
// cfm) or dry air (1000 x the barometric ratio 0.898305 of 3000 ft: 898.3).
TEST(AirflowShownWithItsBasis, AHoodReadWithoutAVelocityShowsTheAirflowTypedOnItsDesignsBasis) {
    using testing::kinds_detail::kSPendColumn;
    using testing::kinds_detail::kSPhColumn;
    using testing::kinds_detail::kVmeasColumn;
    using testing::kinds_detail::Text;
    using testing::kinds_detail::TypeReading;
    testing::FakeUi ui;
    testing::TempFolder folder;
    testing::BuildStartUpSystem();
    g.Altitude = 3000;
    ComputeBarometricPressure();
    ComputeSystem();
    struct Design {
        Int id;
        const char* basis;
        const char* airflow;
    };
    const Design designs[] = {{20, "Qaltitude", "1000"}, {30, "Q in duct", "900"}, {40, "dry air at NTP", "800"}};
    constexpr int kBasisColumn = 10, kAirflowColumn = 11;
    for (const Design& d : designs) {
        ASSERT_TRUE(StoreInputTableEdit(InputTableKind::QuickInputs, d.id, kBasisColumn, d.basis).stored);
        ASSERT_TRUE(StoreInputTableEdit(InputTableKind::QuickInputs, d.id, kAirflowColumn, d.airflow).stored);
        ComputeSystem();
    }
    TypeReading(10, kVmeasColumn, Text("%.0f", g.Vint[10] * 1.05));
    for (Int id : {10, 20, 30}) {
        TypeReading(id, kSPhColumn, Text("%.2f", std::fabs(g.SPH[id]) * 1.1));
        TypeReading(id, kSPendColumn, Text("%.2f", std::fabs(g.SPbr[id]) * 1.1));
    }
    testing::kinds_detail::PressComputeFcorrNow();
    const auto expectDesigns = [&designs](const char* when) {
        for (const Design& d : designs) {
            SCOPED_TRACE(std::string(when) + ", hood " + std::to_string(d.id));
            const HoodAirflowCells cells = CellsOfHood(d.id);
            EXPECT_EQ(cells.basis, d.basis);
            EXPECT_EQ(cells.inputBasis, d.basis);
            const double typed = std::stod(d.airflow);
            EXPECT_NEAR(Read(cells.airflow), typed, 0.005 * typed);
            EXPECT_NEAR(Read(cells.inputAirflow), typed, 0.005 * typed);
        }
        EXPECT_EQ(CellsOfHood(10).basis, "measured velocity");
    };
    expectDesigns("deriving");
    MeasuredModeTick();
    ComputeSystem();
    ASSERT_EQ(g.ComputeFcorrNow, 0);
    expectDesigns("derived");

    const std::string path = folder.Path("derived.seg");
    g.CurrentFileName = path;
    ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path));
    const HoodAirflowCells hood20 = CellsOfHood(20);
    if (hood20.basis == "Qaltitude")
        EXPECT_NEAR(Read(hood20.airflow), 1000, 1);
    else {
        EXPECT_EQ(hood20.basis, "dry air at NTP");
        EXPECT_NEAR(Read(hood20.airflow), 898.3, 0.1);
    }
}

// Over every kind of project, in its unit system: a hood whose label reads
// dry air at NTP shows its standard airflow beside it (the two are one
// airflow on that basis).
TEST(AirflowShownWithItsBasis, DryAirAtNtpStandsBesideTheStandardAirflowInEveryKind) {
    testing::FakeUi ui;
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        SCOPED_TRACE(kind.name);
        kind.build();
        for (Int id = 1; id <= kMaxDuctId; ++id) {
            if (g.IdInUse[id] == 0 || FnIsBranchEntry(id) == 0) continue;
            const HoodAirflowCells cells = CellsOfHood(id);
            EXPECT_EQ(cells.inputBasis, cells.basis) << id;
            if (cells.basis == "dry air at NTP") {
                EXPECT_EQ(cells.airflow, cells.standard) << id;
            }
        }
    }
}

// Outside measured mode and the derivation of correction factors, a hood on
// the basis of a measured velocity keeps the standard airflow it holds: an
// airflow typed for it in a duct table (Quick inputs' min.Q, the
// schematic's table) is refused with the reason, and the project stays as
// it was, on every kind that computes, the hood brought to the basis by its
// basis cell, left on it by a derivation whose design was not kept, and in
// the file saved so and opened through the File menu.
TEST(AirflowOnTheMeasuredVelocityBasis, TypedInADuctTableOutsideTheModesIsRefusedWithTheReason) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    constexpr int kBasisColumn = 10;
    const auto endTheModes = [] {
        if (g.ComputeFcorrNow != 0) MeasuredModeTick();
        SetMeasuredValuesMode(false);
        ComputeSystem();
    };
    const auto column = [](InputTableKind kind, Int varNo) {
        int col = 0;
        while (col < InputTableColumnCount(kind) && FnInputTableColumn(kind, col).variableNo != varNo) ++col;
        return col;
    };
    const auto expectRefused = [&](Int hood, const std::string& at) {
        for (const InputTableKind table : {InputTableKind::QuickInputs, InputTableKind::Schematic}) {
            SCOPED_TRACE(at + (table == InputTableKind::QuickInputs ? ", Quick inputs" : ", the schematic's table"));
            const std::string before = testing::FileASaveWrites();
            const Single qinput = g.Qinput[hood], qdry = g.Qdry[hood];
            ui.clear();
            EXPECT_FALSE(StoreInputTableEdit(table, hood, column(table, 301), "2222").stored);
            ComputeSystem();
            ASSERT_EQ(ui.messages.size(), 1u);
            const std::string& said = ui.messages.front().prompt;
            EXPECT_TRUE(said.starts_with("The airflow of hood " + std::to_string(hood) +
                                         " is based on a measured velocity") &&
                        said.find("Nothing was stored") != std::string::npos)
                << said;
            EXPECT_EQ(g.Qinput[hood], qinput);
            EXPECT_EQ(g.Qdry[hood], qdry);
            EXPECT_EQ(testing::ProjectFileDifference(before, testing::FileASaveWrites()), "");
        }
    };
    int derived = 0;
    for (const testing::ProjectKind& kind : testing::ProjectKinds()) {
        if (!kind.computes) continue;
        SCOPED_TRACE(kind.name);
        kind.build();
        if (g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0) endTheModes();
        if (g.IdInUse[40] != 0 && FnIsBranchEntry(40) != 0) {
            ASSERT_TRUE(StoreInputTableEdit(InputTableKind::QuickInputs, 40, kBasisColumn, "measured velocity").stored);
            ComputeSystem();
            ASSERT_EQ(g.Qinputbasis[40], kBasisMeasuredVelocity);
            expectRefused(40, "basis picked");
        }
        if (!kind.measured) continue;
        kind.build();
        ForgetKeptDesign();  // a file of a version that kept no design
        endTheModes();
        if (g.Qinputbasis[10] != kBasisMeasuredVelocity) continue;
        ++derived;
        expectRefused(10, "the derivation's basis left");
        const std::string path = folder.Path(testing::ProjectKindFileName(kind));
        g.CurrentFileName = path;
        ASSERT_TRUE(OpenOrSaveFile(kTrue, path, ".SEG"));
        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, path));
        ASSERT_EQ(g.Qinputbasis[10], kBasisMeasuredVelocity);
        expectRefused(10, "saved so and opened");
    }
    EXPECT_GT(derived, 0);
}


// ---- Every input that makes a hood's airflow while measured values are used ----
// As the duct input tables of Quick inputs and the schematic take it: the
// airflow (min.Q), its basis (Q basis, typed or picked from the cell's
// list), the take-off's diameter and velocity (spDtake, spVtake); and the
// defaults screen's over-write of the default airflow and basis. Each is
// taken as the hood's design (shown as given, counted at once, the design
// the modes give back) or refused in words with nothing stored.

namespace hood_inputs {

constexpr int kBasisColumn = 10, kAirflowColumn = 11, kVelocityColumn = 15, kDiameterColumn = 16;

const std::string kPlant = TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg";
const std::string kReadings = TARMELO_TEST_PROJECTS "/calibration/measured_readings_design.seg";

void EndTheDerivation() {
    if (g.ComputeFcorrNow != 0) MeasuredModeTick();
    ComputeSystem();
}

void EndTheModes() {
    EndTheDerivation();
    SetMeasuredValuesMode(false);
    ComputeSystem();
}

std::string Cell(InputTableKind table, Int id, int col) {
    std::string text = InputTableRowTexts(table, id)[static_cast<std::size_t>(col)];
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The item of the basis cell's list that stores the basis.
int BasisListItem(InputTableKind table, Int id, Int basis) {
    const std::vector<InputTableListItem> items = InputTableListItems(table, kBasisColumn, id);
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].hasValue && items[k].value == basis) return static_cast<int>(k);
    return -1;
}

InputTableEdit Enter(InputTableKind table, Int id, int col, const std::string& text, int listItem = -1) {
    InputTableEdit edit = StoreInputTableEdit(table, id, col, text, listItem);
    ComputeSystem();
    return edit;
}

// "Compute Fcorr values now" as the Action menu of the measured values
// screen gives it (the mode begins; the recompute after it derives), or as
// its button (the factors derived until they settle).
void StartDerivingByTheMenu() {
    StartComputeFcorrNowMode();
    ComputeSystem();
}
void StartDerivingByTheButton() { testing::kinds_detail::PressComputeFcorrNow(); }

const char* TableName(InputTableKind table) {
    return table == InputTableKind::QuickInputs ? "Quick inputs" : "the schematic's table";
}

// ---- The faults as the plant's files show them ----

// derivation_plant.seg, factors being derived: hood 30 read without a
// velocity computes with its design, 800 cfm of dry air at NTP, at 3000 ft.
// "Qaltitude" given as its basis, typed or picked in Q basis of either
// table, makes the design 800 cfm at the site's elevation: the cell shows
// the basis and 800 beside it, the hood computes with 800 x the barometric
// ratio at once, the same once the derivation has ended, and the modes
// give back 800 on Qaltitude.
TEST(HoodAirflowInputs, ABasisGivenWhileDerivingIsTheDesignsBasis) {
    testing::FakeUi ui;
    for (const InputTableKind table : {InputTableKind::QuickInputs, InputTableKind::Schematic}) {
        for (const bool picked : {false, true}) {
            SCOPED_TRACE(std::string(TableName(table)) + (picked ? ", picked" : ", typed"));
            testing::StartProgramHoldingNothing();
            ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, kPlant));
            ASSERT_NE(g.ComputeFcorrNow, 0);
            ASSERT_EQ(Cell(table, 30, kBasisColumn), "dry air at NTP");
            ASSERT_EQ(Cell(table, 30, kAirflowColumn), "800");
            const Single fanBefore = g.Qdry[kFanInletId];
            ui.clear();
            const int item = picked ? BasisListItem(table, 30, kBasisAltitude) : -1;
            ASSERT_TRUE(!picked || item >= 0);
            EXPECT_TRUE(Enter(table, 30, kBasisColumn, "Qaltitude", item).stored);
            EXPECT_TRUE(ui.messages.empty());
            const double atElevation = 800.0 * g.BarometricRatio;
            EXPECT_EQ(Cell(table, 30, kBasisColumn), "Qaltitude");
            EXPECT_EQ(Cell(table, 30, kAirflowColumn), "800");
            EXPECT_NEAR(g.Qdry[30], atElevation, 0.01);
            // The hoods read with a velocity move theirs: the fan draws what
            // hood 30 gave up.
            EXPECT_NEAR(g.Qdry[kFanInletId] - fanBefore, atElevation - 800, 1);
            EndTheDerivation();
            ASSERT_EQ(g.ComputeFcorrNow, 0);
            ASSERT_NE(g.UseMeasuredValues, 0);
            EXPECT_NEAR(g.Qdry[30], atElevation, 0.01);
            EXPECT_EQ(Cell(table, 30, kBasisColumn), "Qaltitude");
            EndTheModes();
            EXPECT_EQ(g.Qinputbasis[30], kBasisAltitude);
            EXPECT_EQ(g.Qinput[30], 800.0f);
            EXPECT_NEAR(g.Qdry[30], atElevation, 0.01);
        }
    }
}

// measured_readings_design.seg with "Compute Fcorr values now" pressed: hood
// 40 is read with pressures alone. Its take-off, 6 in. and 4000 fpm, given
// in spDtake and spVtake, makes its design 785.4 cfm in the duct (pi x
// 0.25^2 ft2 x 4000 fpm): the cells show both, "Q in duct" and 785 beside
// it, the hood computes with it at once, and when the modes end it is the
// design, the take-off kept. "Q in duct" given as its basis alone keeps the
// airflow shown beside it, 1,200, now in the duct.
TEST(HoodAirflowInputs, ATakeOffOrBasisGivenWhileDerivingIsTheDesign) {
    testing::FakeUi ui;
    const Single takeoff = static_cast<Single>(3.141592654 * 0.25 * 0.25 * 4000);
    for (const InputTableKind table : {InputTableKind::QuickInputs, InputTableKind::Schematic})
    for (const auto start : {StartDerivingByTheMenu, StartDerivingByTheButton}) {
        SCOPED_TRACE(std::string(TableName(table)) + (start == StartDerivingByTheMenu ? ", menu" : ", button"));
        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, kReadings));
        start();
        ASSERT_NE(g.ComputeFcorrNow, 0);
        ASSERT_TRUE(FnHoodAirflowIsDesignInModes(40));
        ASSERT_EQ(Cell(table, 40, kBasisColumn), "dry air at NTP");
        const Single qdry = g.Qdry[40];
        ui.clear();
        EXPECT_TRUE(Enter(table, 40, kDiameterColumn, "6").stored);
        EXPECT_EQ(g.Qdry[40], qdry);  // no take-off yet
        EXPECT_TRUE(Enter(table, 40, kVelocityColumn, "4000").stored);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(Cell(table, 40, kDiameterColumn), "6");
        EXPECT_EQ(Cell(table, 40, kVelocityColumn), "4000");
        EXPECT_EQ(Cell(table, 40, kBasisColumn), "Q in duct");
        EXPECT_EQ(Cell(table, 40, kAirflowColumn), "785");
        EXPECT_NEAR(g.Qdry[40] * FnActualPerStandardVolume(40), takeoff, 0.005 * takeoff);
        EndTheModes();
        EXPECT_EQ(g.Qinputbasis[40], kBasisInDuct);
        EXPECT_EQ(g.Qinput[40], takeoff);
        EXPECT_EQ(g.TakeoffDiameter[40], 6.0f);
        EXPECT_EQ(g.TakeoffVelocity[40], 4000.0f);

        testing::StartProgramHoldingNothing();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, kReadings));
        start();
        EXPECT_TRUE(Enter(table, 40, kBasisColumn, "Q in duct").stored);
        EXPECT_EQ(Cell(table, 40, kBasisColumn), "Q in duct");
        EXPECT_EQ(Cell(table, 40, kAirflowColumn), "1200");
        EXPECT_NEAR(g.Qdry[40] * FnActualPerStandardVolume(40), 1200, 6);
        EndTheModes();
        EXPECT_EQ(g.Qinputbasis[40], kBasisInDuct);
        EXPECT_EQ(g.Qinput[40], 1200.0f);
    }
}

// The same file deriving: hood 10, its velocity read, moves the airflow its
// velocity gives, 388.4 cfm of dry air at NTP (397.6 in the duct). Its cell
// shows that airflow beside its label, and the refusal of an airflow typed
// for it quotes it.
TEST(HoodAirflowInputs, AHoodWhoseVelocityWasReadShowsAndQuotesItsAirflowOnItsLabelsBasis) {
    testing::FakeUi ui;
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, kReadings));
    StartDerivingByTheMenu();
    ASSERT_TRUE(FnHoodVelocityRead(10));
    EXPECT_EQ(Cell(InputTableKind::QuickInputs, 10, kBasisColumn), "dry air at NTP");
    EXPECT_NEAR(g.Qdry[10], 388.4, 0.05);
    EXPECT_EQ(Cell(InputTableKind::QuickInputs, 10, kAirflowColumn), "388");
    EXPECT_NEAR(FnQinputOnShownBasis(10), 388.4, 0.05);
    ui.clear();
    EXPECT_FALSE(Enter(InputTableKind::QuickInputs, 10, kAirflowColumn, "2222").stored);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.front().prompt,
              "While measured values are used, the airflow of hood 10 is the one its measured velocity gives "
              "(388.4 cfm, dry air at NTP). Nothing was stored: min.Q of duct 10 stays as it was. Change the "
              "velocity on the measured values screen, or stop using measured values to change the design "
              "airflow of hood 10.");
}


// ---- The rule over the kinds in the modes, the hoods and the inputs ----

// A project in the modes: each kind of the catalogue in measured mode or
// deriving, and two more: measured mode after a derivation from a file of a
// version that kept no design, and after a derivation that left hood 40 out
// (no reading at it: its design is kept, and it computes with its input
// airflow).
struct ModesKind {
    std::string name;
    std::function<void()> build;
};
std::vector<ModesKind> KindsInTheModes() {
    std::vector<ModesKind> kinds;
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (k.measured && k.computes) kinds.push_back({k.name, k.build});
    kinds.push_back({"derived, no design kept", [] {
                         testing::ProjectKindNamed("measured and Fcorr, derivation ended").build();
                         ForgetKeptDesign();
                         ComputeSystem();
                     }});
    kinds.push_back({"derived, hood 40 left out", [] {
                         testing::BuildStartUpSystem();
                         testing::kinds_detail::TypeReadingsOnHoodsMainsAndDevice();
                         g.Vmeas[40] = g.MeasSPh[40] = g.MeasSPend[40] = 0;
                         ComputeSystem();
                         testing::kinds_detail::PressComputeFcorrNow();
                         MeasuredModeTick();
                         ComputeSystem();
                     }});
    return kinds;
}

// The hood an input is given to: hood 10 with the velocity read at it; hood
// 40 read without a velocity (its velocity taken away), or left out of the
// derivation under way (no reading at it); or a hood connected while
// factors are derived.
enum class Hood { VelocityRead, NoVelocity, LeftOut, MadeWhileDeriving, MadeWhileDerivingThenDerived };
struct HoodCase {
    Hood hood;
    const char* name;
};
constexpr HoodCase kHoods[] = {{Hood::VelocityRead, "hood 10, its velocity read"},
                               {Hood::NoVelocity, "hood 40, read without a velocity"},
                               {Hood::LeftOut, "hood 40, left out of the derivation"},
                               {Hood::MadeWhileDeriving, "hood 50, made while deriving"},
                               {Hood::MadeWhileDerivingThenDerived,
                                "hood 50, made while deriving, measured mode after the derivation"}};

// Readies the hood in the project; 0 where the kind has no such hood.
Int ReadyHood(Hood hood) {
    switch (hood) {
    case Hood::VelocityRead: return 10;
    case Hood::NoVelocity:
        g.Vmeas[40] = 0;
        ComputeSystem();
        return 40;
    case Hood::LeftOut:
        if (g.ComputeFcorrNow == 0) return g.KeptDuctDesign[40].kept && g.Qinputbasis[40] != kBasisMeasuredVelocity ? 40 : 0;
        g.Vmeas[40] = g.MeasSPh[40] = g.MeasSPend[40] = 0;
        ComputeSystem();
        return FnSkippedForCorrectionFactors(40) ? 40 : 0;
    case Hood::MadeWhileDeriving:
    case Hood::MadeWhileDerivingThenDerived:
        if (g.ComputeFcorrNow == 0) return 0;
        for (Int main : {140, 240, 340})
            if (g.IdInUse[main] != 0 && AddUpstreamId(main, 0, 50).done) {
                ComputeSystem();
                if (FnIsBranchEntry(50) == 0) return 0;
                if (hood == Hood::MadeWhileDeriving) return 50;
                // Measured mode with the design kept, the hood computing
                // with its input airflow.
                MeasuredModeTick();
                ComputeSystem();
                return g.UseMeasuredValues != 0 && g.KeptDuctDesign[50].kept &&
                               g.Qinputbasis[50] != kBasisMeasuredVelocity
                           ? 50
                           : 0;
            }
        return 0;
    }
    return 0;
}

// An input given to the hood at a place.
enum class Input { Airflow, BasisTyped, BasisPicked, TakeOff, MeasuredVelocityBasis, DefaultAirflow, DefaultBasis };
struct InputCase {
    Input input;
    const char* name;
};
constexpr InputCase kInputs[] = {
    {Input::Airflow, "min.Q 1500"},
    {Input::BasisTyped, "Q basis typed Qaltitude"},
    {Input::BasisPicked, "Q basis picked Q in duct"},
    {Input::TakeOff, "spDtake 6, spVtake 4000"},
    {Input::MeasuredVelocityBasis, "Q basis measured velocity"},
    {Input::DefaultAirflow, "the defaults' airflow 1500 over-written"},
    {Input::DefaultBasis, "the defaults' basis Qaltitude over-written"},
};

// What the input gives, as the user reads it: the basis, and the airflow
// on it (the take-off's from its diameter and velocity); none where it
// gives no basis.
struct Given {
    Int basis = -1;
    double airflow = 0;
};

// Gives the input at the place; returns whether the place took it and what
// it told, in `told`.
bool GiveInput(InputTableKind table, Int id, Input input, std::string& told) {
    testing::FakeUi ui;
    bool taken = false;
    switch (input) {
    case Input::Airflow: taken = Enter(table, id, kAirflowColumn, "1500").stored; break;
    case Input::BasisTyped: taken = Enter(table, id, kBasisColumn, "Qaltitude").stored; break;
    case Input::BasisPicked:
        taken = Enter(table, id, kBasisColumn, "Q in duct", BasisListItem(table, id, kBasisInDuct)).stored;
        break;
    case Input::TakeOff:
        taken = Enter(table, id, kDiameterColumn, "6").stored && Enter(table, id, kVelocityColumn, "4000").stored;
        break;
    case Input::MeasuredVelocityBasis: taken = Enter(table, id, kBasisColumn, "measured velocity").stored; break;
    case Input::DefaultAirflow:
    case Input::DefaultBasis: {
        if (input == Input::DefaultAirflow)
            g.DefaultMinimumAirflow = 1500;
        else
            g.Qinputbasis[0] = kBasisAltitude;
        told = OverwriteDuctsWithDefault(input == Input::DefaultAirflow ? 0 : 14);
        ComputeSystem();
        return told.find("hood " + std::to_string(id)) == std::string::npos &&
               told.find(" " + std::to_string(id) + " keep") == std::string::npos &&
               told.find(" " + std::to_string(id) + ",") == std::string::npos &&
               told.find(" " + std::to_string(id) + " and") == std::string::npos;
    }
    }
    for (const auto& m : ui.messages) told += m.prompt;
    return taken;
}

// Every input at every place of the duct tables, over the kinds in the
// modes and the hoods: where the hood moves the airflow of its velocity
// (factors derived, or measured mode after a derivation) each is refused
// in words and the file a save writes stays; a hood read without a
// velocity takes each as its design: shown as given, computed with at once
// as the design is computed once the modes end, and given back by them; the
// basis of a measured velocity, which it has none of, is refused. In
// measured mode before a derivation a hood computes with its inputs as in
// the design. The basis a hood's label shows given again changes nothing.
TEST(HoodAirflowInputs, EachInputIsTakenAsTheDesignOrRefusedInWordsOverTheKindsAndHoods) {
    testing::FakeUi quiet;
    int refused = 0, taken = 0;
    const auto made = std::make_unique<Store>();
    for (const ModesKind& kind : KindsInTheModes())
    for (const HoodCase& h : kHoods) {
        kind.build();
        ASSERT_TRUE(g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0) << kind.name;
        const Int id = ReadyHood(h.hood);
        if (id == 0) continue;
        *made = g;
    for (const InputCase& in : kInputs)
    for (const InputTableKind table : {InputTableKind::QuickInputs, InputTableKind::Schematic}) {
        const bool defaults = in.input == Input::DefaultAirflow || in.input == Input::DefaultBasis;
        if (defaults && table == InputTableKind::Schematic) continue;
        SCOPED_TRACE(kind.name + ", " + h.name + ", " + in.name + ", " +
                     (defaults ? "defaults screen" : TableName(table)));
        g = *made;
        const bool movesItsVelocity =
            FnHoodVelocityRead(id) && (g.ComputeFcorrNow != 0 || g.Qinputbasis[id] == kBasisMeasuredVelocity);
        const std::string shownBasis = Cell(table, id, kBasisColumn);
        const double shownAirflow = std::stod(Cell(table, id, kAirflowColumn));
        const std::string before = testing::FileASaveWrites();
        const Single qdry = g.Qdry[id];
        std::string told;
        const bool took = GiveInput(table, id, in.input, told);
        const bool basis = in.input == Input::BasisTyped || in.input == Input::BasisPicked ||
                           in.input == Input::DefaultBasis || in.input == Input::MeasuredVelocityBasis;
        const std::string hood = "hood " + std::to_string(id);
        // The basis the hood's label shows, given again: nothing changes,
        // and nothing is told.
        if (in.input == Input::MeasuredVelocityBasis && shownBasis == "measured velocity") {
            ++taken;
            EXPECT_TRUE(took) << told;
            EXPECT_EQ(told, "");
            EXPECT_EQ(testing::ProjectFileDifference(before, testing::FileASaveWrites()), "");
            continue;
        }
        std::string why;
        if (movesItsVelocity)
            why = "While measured values are used, the airflow of " + hood + " is the one its measured velocity gives (";
        else if (in.input == Input::MeasuredVelocityBasis && !FnHoodVelocityRead(id))
            why = "No velocity was read for " + hood + ": while measured values are used its airflow is its design "
                  "airflow";
        else if (basis && shownAirflow == 0)
            why = "The design airflow of " + hood + " is none yet, and a basis gives it none.";
        if (!why.empty()) {
            ++refused;
            EXPECT_FALSE(took) << told;
            // The over-write names the hoods kept and tells each reason once.
            EXPECT_NE(told.find(defaults ? why.substr(0, why.find(hood)) : why), std::string::npos) << told;
            EXPECT_NE(told.find("Nothing was stored"), std::string::npos) << told;
            EXPECT_EQ(g.Qdry[id], qdry);
            if (!defaults) {
                EXPECT_EQ(testing::ProjectFileDifference(before, testing::FileASaveWrites()), "");
            }
            continue;
        }
        ++taken;
        EXPECT_TRUE(took) << told;
        // What it gives, as the user reads it.
        Given given;
        switch (in.input) {
        case Input::Airflow:
        case Input::DefaultAirflow:
            given = {FnAirflowBasisOfId(id), 1500};
            EXPECT_EQ(Cell(table, id, kBasisColumn), shownBasis);
            break;
        case Input::BasisTyped:
        case Input::DefaultBasis: given = {kBasisAltitude, shownAirflow}; break;
        case Input::BasisPicked: given = {kBasisInDuct, shownAirflow}; break;
        case Input::TakeOff: given = {kBasisInDuct, 3.141592654 * 0.25 * 0.25 * 4000}; break;
        case Input::MeasuredVelocityBasis: given = {kBasisMeasuredVelocity, shownAirflow}; break;
        }
        EXPECT_EQ(Cell(table, id, kBasisColumn), FnQinputBasisText(given.basis));
        EXPECT_NEAR(std::stod(Cell(table, id, kAirflowColumn)), given.airflow, 0.005 * given.airflow + 1);
        // Counted at once as the design is once the modes end.
        const Single computed = g.Qdry[id];
        EndTheModes();
        EXPECT_EQ(g.Qinputbasis[id], given.basis);
        EXPECT_NEAR(g.Qinput[id], given.airflow, 0.5);
        EXPECT_NEAR(computed, g.Qdry[id], 0.005 * g.Qdry[id]);
    }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(taken, 0);
}

}  // namespace hood_inputs

}  // namespace
}  // namespace tml
