#include "engine/fantables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/system.h"
#include "model/store.h"
#include "support/fan_table.h"
#include "support/startup_system.h"

namespace tml {
namespace {

class FanTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStore(); }

    // Row 1 at 4005 cfm through an inlet of 1 sq ft (no inlet diameter) and
    // no outlet velocity: the inlet velocity pressure is 1 in. w.g. and each
    // column's Xfan is its static pressure. With a 12 in. wheel the flow
    // coefficient of a cell is 4005 / its speed.
    static void PointsOnRowOne(std::initializer_list<std::pair<float, float>> xfanAndFlow) {
        g.FanWheelDiameter = 12;
        g.FanTableQ[1] = 4005;
        int c = 0;
        for (auto [xfan, flow] : xfanAndFlow) {
            ++c;
            g.FanTableSP[c] = xfan;
            g.FanTableRPM(1, c) = 4005 / flow;
        }
    }
};

// ---- Checks ----

// One cell of row 1, column 1 (the row and column before it empty), with the
// verdict its check gives.
struct VerdictCase {
    const char* what;
    float sp, q, rpm, bhp;
    FanCellVerdict (*check)(int, int);
    bool dubious, incorrect;
};

FanCellVerdict Power(int r, int c) { return CheckFanTableBhpCell(r, c); }
FanCellVerdict Speed(int r, int c) { return CheckFanTableRpmCell(r, c); }
FanCellVerdict Airflow(int r, int) { return CheckFanTableQRow(r); }

// At 6356 cfm, no outlet velocity and 100 HP the efficiency in percent is
// the static pressure in in. w.g.
const VerdictCase kVerdicts[] = {
    {"efficiency 14.9 %", 14.9f, 6356, 1000, 100, Power, false, true},
    {"efficiency 15 %", 15, 6356, 1000, 100, Power, true, false},
    {"efficiency 45 %", 45, 6356, 1000, 100, Power, false, false},
    {"efficiency 85 %", 85, 6356, 1000, 100, Power, false, false},
    {"efficiency 85.1 %", 85.1f, 6356, 1000, 100, Power, true, false},
    {"efficiency 95.1 %", 95.1f, 6356, 1000, 100, Power, false, true},
    {"power without a speed", 1, 0, 0, 2, Power, false, false},
    {"speed without a power", 1, 0, 1000, 0, Power, false, true},
    {"speed 3600 rpm", 1, 0, 3600, 1, Speed, true, false},
    {"speed 5001 rpm", 1, 0, 5001, 1, Speed, false, true},
    {"speed 9 rpm", 1, 0, 9, 1, Speed, false, true},
    {"speed 299 rpm", 1, 0, 299, 1, Speed, true, false},
    {"speed 1000 rpm", 1, 0, 1000, 1, Speed, false, false},
    {"power without a speed (speed check)", 1, 0, 0, 2, Speed, false, true},
    {"airflow 40000 cfm", 1, 40000, 0, 0, Airflow, true, false},
    {"airflow 600000 cfm", 1, 600000, 0, 0, Airflow, false, true},
    {"airflow 0 with a speed in the row", 1, 0, 1000, 0, Airflow, false, true},
    {"airflow 0 in an empty row", 1, 0, 0, 0, Airflow, false, false},
};

TEST_F(FanTablesTest, EachCheckGivesItsVerdict) {
    for (const auto& c : kVerdicts) {
        ResetStore();
        g.FanTableSP[1] = c.sp;
        g.FanTableQ[1] = c.q;
        g.FanTableRPM(1, 1) = c.rpm;
        g.FanTableBHP(1, 1) = c.bhp;
        const FanCellVerdict v = c.check(1, 1);
        EXPECT_EQ(v.dubious, c.dubious) << c.what;
        EXPECT_EQ(v.incorrect, c.incorrect) << c.what;
    }
}

TEST_F(FanTablesTest, NeighbouringCellsMustRiseWithAirflowAndDifferWithPressure) {
    // No airflow, so no efficiency is judged: only the neighbour rules speak.
    g.FanTableRPM(1, 1) = 1000;
    g.FanTableRPM(1, 2) = 1200;
    g.FanTableBHP(1, 1) = 2;
    g.FanTableBHP(1, 2) = 2;  // equal to the smaller pressure's
    EXPECT_TRUE(CheckFanTableBhpCell(1, 2).incorrect);
    g.FanTableBHP(1, 2) = 1.5f;  // smaller: not this rule's concern
    EXPECT_FALSE(CheckFanTableBhpCell(1, 2).incorrect);

    g.FanTableRPM(2, 1) = 900;  // below the smaller airflow's speed
    g.FanTableBHP(2, 1) = 3;
    EXPECT_EQ(CheckFanTableRpmCell(2, 1), (FanCellVerdict{false, true}));
    g.FanTableRPM(2, 1) = 1100;
    EXPECT_EQ(CheckFanTableRpmCell(2, 1), (FanCellVerdict{false, false}));
    g.FanTableRPM(2, 2) = 1100;  // equal to the smaller pressure's
    g.FanTableBHP(2, 2) = 4;
    EXPECT_TRUE(CheckFanTableRpmCell(2, 2).incorrect);
    g.FanTableBHP(2, 1) = 1;  // below the smaller airflow's power
    EXPECT_TRUE(CheckFanTableBhpCell(2, 1).incorrect);
}

TEST_F(FanTablesTest, HeadingsMustRiseFromRowToRowAndColumnToColumn) {
    g.FanTableQ[1] = 2000;
    g.FanTableQ[2] = 1500;  // falls: dubious and no range test
    EXPECT_EQ(CheckFanTableQRow(2), (FanCellVerdict{true, false}));
    g.FanTableQ[2] = 2000;  // equal passes
    EXPECT_EQ(CheckFanTableQRow(2), (FanCellVerdict{false, false}));

    g.FanTableOutletVelocity[1] = 6000;
    EXPECT_EQ(CheckFanTableVelocityRow(1), (FanCellVerdict{true, false}));
    g.FanTableOutletVelocity[1] = 16000;
    EXPECT_EQ(CheckFanTableVelocityRow(1), (FanCellVerdict{false, true}));

    g.FanTableSP[1] = 1.0f;
    g.FanTableSP[2] = 1.005f;
    EXPECT_EQ(CheckFanTableSpColumn(2), (FanCellVerdict{true, false}));
    g.FanTableSP[2] = 1.01f;
    EXPECT_EQ(CheckFanTableSpColumn(2), (FanCellVerdict{false, false}));
    g.FanTableSP[2] = 25;
    EXPECT_EQ(CheckFanTableSpColumn(2), (FanCellVerdict{true, false}));
    g.FanTableSP[3] = 0;  // no heading: judged only by its data
    EXPECT_EQ(CheckFanTableSpColumn(3), (FanCellVerdict{false, false}));
    g.FanTableRPM(4, 3) = 1000;
    EXPECT_EQ(CheckFanTableSpColumn(3), (FanCellVerdict{false, true}));
}

// ---- Values of a point ----

TEST_F(FanTablesTest, EfficiencyCountsTheOutletVelocityPressure) {
    g.FanTableQ[1] = 6356;
    g.FanTableOutletVelocity[1] = 4005;  // 1 in. w.g.
    g.FanTableSP[1] = 2;
    g.FanTableBHP(1, 1) = 5;
    EXPECT_FLOAT_EQ(FNFanEfficiency(1, 1), 60);  // 100 x 3 x 6356 / 6356 / 5
    g.FanTableBHP(1, 1) = 0;
    EXPECT_EQ(FNFanEfficiency(1, 1), 0);
}

TEST_F(FanTablesTest, NormalizedAirflowIsPerRpmAndSquareFootOfWheel) {
    g.FanWheelDiameter = 24;
    g.FanTableQ[3] = 8000;
    g.FanTableRPM(3, 2) = 1000;
    EXPECT_FLOAT_EQ(FnQfanNorm(3, 2), 2);  // 8000 / 1000 / 2^2
    g.FanTableRPM(3, 2) = 0;
    EXPECT_EQ(FnQfanNorm(3, 2), 0);
    g.FanWheelDiameter = 0;
    g.FanTableRPM(3, 2) = 1000;
    EXPECT_EQ(FnQfanNorm(3, 2), 0);
}

TEST_F(FanTablesTest, MissingAirflowsFollowTheFirstStepUpToRowTen) {
    g.FanTableQ[1] = 1000;
    g.FanTableQ[2] = 1500;
    g.FanTableQ[6] = 9999;  // a given airflow stays
    FillInQvalues();
    const float expected[] = {0, 1000, 1500, 2000, 2500, 3000, 9999, 10499, 10999, 11499, 11999, 0};
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(g.FanTableQ[r], expected[r]) << "row " << r;

    ResetStore();
    g.FanTableQ[1] = 1000;
    g.FanTableQ[2] = 1500;
    FillInQvalues();
    for (int r = 3; r <= 10; ++r) EXPECT_EQ(g.FanTableQ[r], 1000 + 500 * (r - 1)) << "row " << r;
    EXPECT_EQ(g.FanTableQ[10], 5500);
    EXPECT_EQ(g.FanTableQ[11], 0);
}

TEST_F(FanTablesTest, OutletVelocityFollowsTheOutletArea) {
    g.FanOutletArea = 2;
    g.FanTableQ[1] = 3000;
    g.FanTableOutletVelocity[1] = 999;
    g.FanTableOutletVelocity[2] = 777;  // no airflow: kept
    CompleteFanTable();
    EXPECT_EQ(g.FanTableOutletVelocity[1], 1500);
    EXPECT_EQ(g.FanTableOutletVelocity[2], 777);
}

// ---- Pressure ratios ----

TEST_F(FanTablesTest, XfanIsTotalPressureInInletVelocityPressures) {
    g.FanInletDiameter = 24;  // pi sq ft
    g.FanOutletArea = 2;
    g.FanTableQ[1] = 4005 * 3.141592654f;
    g.FanTableSP[1] = 3;
    g.FanTableSP[2] = 0;
    const FanPressureRatios ratios = ComputeFanPressureRatios();
    EXPECT_NEAR(ratios.inletVP[1], 1, 1e-5);
    // The row had no outlet velocity: it is read as Q / 2 and not stored
    // (completing the table is the recompute's).
    EXPECT_EQ(g.FanTableOutletVelocity[1], 0);
    const double outletVP = std::pow(g.FanTableQ[1] / 2 / 4005.0, 2);
    EXPECT_NEAR(ratios.xfan(1, 1), outletVP + 3, 1e-4);
    EXPECT_EQ(ratios.xfan(1, 2), 0);  // no static pressure
    EXPECT_EQ(ratios.xfan(2, 1), 0);  // no airflow

    g.FanInletDiameter = 0;  // an inlet of 1 sq ft
    g.FanTableQ[1] = 8010;
    FanPressureRatios noInlet;
    ComputeInletVelocityPressures(noInlet);
    EXPECT_FLOAT_EQ(noInlet.inletVP[1], 4);
}

// ---- The fit ----

TEST_F(FanTablesTest, TwoPointsGiveTheLineThroughThem) {
    PointsOnRowOne({{1, 2}, {10, 1}});  // (flow 2, log X 0) and (1, 1)
    EXPECT_EQ(FitFanCurve(ComputeFanPressureRatios()), FanFitStatus::fitted);
    EXPECT_FLOAT_EQ(g.FanInterceptComputed, 2);
    EXPECT_FLOAT_EQ(g.FanSlopeComputed, -1);
    EXPECT_FLOAT_EQ(g.FanFitRsq, 1);
}

TEST_F(FanTablesTest, ScatteredPointsGiveTheLeastSquaresLine) {
    // (flow, log X): (3, 0), (2, 1), (2, 2). By hand: C1 = -1/2, C0 = 17/6,
    // residuals 1/6, 1/3, 1/6 against a spread of 2/3: R squared 3/4.
    PointsOnRowOne({{1, 3}, {10, 2}, {100, 2}});
    EXPECT_EQ(FitFanCurve(ComputeFanPressureRatios()), FanFitStatus::fitted);
    EXPECT_NEAR(g.FanSlopeComputed, -0.5, 1e-5);
    EXPECT_NEAR(g.FanInterceptComputed, 17.0 / 6, 1e-5);
    EXPECT_NEAR(g.FanFitRsq, 0.75, 1e-5);
}

struct DegenerateCase {
    const char* what;
    std::initializer_list<std::pair<float, float>> points;
    FanFitStatus status;
};

TEST_F(FanTablesTest, ATableWithoutALineKeepsNoEarlierLine) {
    const DegenerateCase cases[] = {
        {"no point", {}, FanFitStatus::noPoints},
        {"one point", {{10, 2}}, FanFitStatus::oneRatio},
        {"one pressure ratio", {{10, 2}, {10, 1}}, FanFitStatus::oneRatio},
        {"one flow coefficient", {{1, 2}, {10, 2}}, FanFitStatus::flatFlow},
    };
    for (const auto& c : cases) {
        ResetStore();
        PointsOnRowOne(c.points);
        g.FanInterceptComputed = 1.7f;  // an earlier table's line
        g.FanSlopeComputed = -0.4f;
        g.FanFitRsq = 0.9f;
        EXPECT_EQ(FitFanCurve(ComputeFanPressureRatios()), c.status) << c.what;
        EXPECT_EQ(g.FanInterceptComputed, 0) << c.what;
        EXPECT_EQ(g.FanSlopeComputed, 0) << c.what;
        EXPECT_EQ(g.FanFitRsq, 0) << c.what;
        EXPECT_NE(FnFanFitProblemText(c.status), "") << c.what;
    }
    EXPECT_EQ(FnFanFitProblemText(FanFitStatus::fitted), "");
}

TEST_F(FanTablesTest, CellsWithoutASpeedAreLeftOutOfTheFit) {
    PointsOnRowOne({{1, 2}, {10, 1}, {100, 5}});
    g.FanTableRPM(1, 3) = 0;
    FitFanCurve(ComputeFanPressureRatios());
    EXPECT_FLOAT_EQ(g.FanInterceptComputed, 2);
    EXPECT_FLOAT_EQ(g.FanSlopeComputed, -1);
}

// ---- Wheel diameters ----

TEST_F(FanTablesTest, WheelDiametersOutsideTheirInputRangesAreReplaced) {
    struct Case {
        float wheel, willUse, wheelAfter, willUseAfter;
    };
    const Case cases[] = {
        {0.5f, 20, 9.9f, 20}, {150, 20, 9.9f, 20}, {110, 20, 110, 20}, {12, 1, 12, 12}, {12, 101, 12, 12},
    };
    for (const auto& c : cases) {
        g.FanWheelDiameter = c.wheel;
        g.FanWheelDiameterWillUse = c.willUse;
        KeepFanWheelDiametersInRange();
        EXPECT_FLOAT_EQ(g.FanWheelDiameter, c.wheelAfter) << c.wheel;
        EXPECT_FLOAT_EQ(g.FanWheelDiameterWillUse, c.willUseAfter) << c.willUse;
    }
}

// ---- The graph ----

TEST_F(FanTablesTest, GraphMarksTheTablePointNearestXsys) {
    PointsOnRowOne({{1, 3}, {10, 2}, {100, 1}});
    g.FanTableQ[2] = 4005;  // a second row with the same pressure ratios
    g.FanTableRPM(2, 2) = 4005 / 2.5f;
    const FanPressureRatios ratios = ComputeFanPressureRatios();

    FanGraph graph = ComputeFanGraph(ratios, kGraphXXfan, kGraphYFlowCoefficient, 12);
    ASSERT_EQ(graph.points.size(), 4u);
    EXPECT_EQ(graph.operating, 1);  // (1, 2) comes before the equally near (2, 2)
    EXPECT_EQ(graph.operatingRow, 1);
    EXPECT_EQ(graph.operatingCol, 2);
    EXPECT_TRUE(graph.operatingInside);
    // Each axis ends at its largest value: Xfan 100, flow coefficient 3.
    EXPECT_NEAR(graph.points[2].x, 1, 1e-6);
    EXPECT_NEAR(graph.points[0].y, 1, 1e-6);
    EXPECT_NEAR(graph.points[1].x, 0.1, 1e-6);
    EXPECT_NEAR(graph.points[3].y, 2.5 / 3, 1e-6);

    graph = ComputeFanGraph(ratios, kGraphXXfan, kGraphYFlowCoefficient, 70);
    EXPECT_EQ(graph.operatingCol, 3);
}

TEST_F(FanTablesTest, LogOfAnXfanBelowOneLiesLeftOfTheAxisAndCarriesNoMark) {
    PointsOnRowOne({{0.5f, 3}, {10, 2}});
    const FanGraph graph = ComputeFanGraph(ComputeFanPressureRatios(), kGraphXLogXfan, kGraphYFlowCoefficient, 0.4f);
    ASSERT_EQ(graph.points.size(), 2u);
    EXPECT_NEAR(graph.points[0].x, std::log10(0.5), 1e-6);  // largest log10 is 1
    EXPECT_EQ(graph.operating, 0);
    EXPECT_FALSE(graph.operatingInside);
}

TEST_F(FanTablesTest, AnEmptyTableHasNoPointsAndNoOperatingPoint) {
    g.FanWheelDiameter = 12;
    const FanGraph graph = ComputeFanGraph(ComputeFanPressureRatios(), kGraphXFlowCoefficient, kGraphYEfficiency, 5);
    EXPECT_TRUE(graph.points.empty());
    EXPECT_EQ(graph.operating, -1);
    EXPECT_EQ(graph.operatingRow, 0);
}

// ---- The refresh ----

class FanPredictionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BuildStartUpSystem();
        testing::FanOnALine();
    }
};

TEST_F(FanPredictionTest, TheLineJustFittedDrivesThePrediction) {
    g.SetAirflowsAtFanLevel = kTrue;
    g.FanRpmWillUse = 1000;
    ComputeSystem();
    const FanPrediction p = FnFanPrediction();
    EXPECT_EQ(p.fit, FanFitStatus::fitted);
    EXPECT_NEAR(g.FanInterceptUsed, 3, 1e-5);
    EXPECT_NEAR(g.FanSlopeUsed, 1, 1e-5);
    ASSERT_GT(g.SystemCoefficient, 0.1f);
    const double expected = (3 - std::log10(double(g.SystemCoefficient))) * 1000;
    EXPECT_NEAR(p.predictedAirflow, expected, expected * 1e-5);
    EXPECT_EQ(p.predictedAirflow, g.FanPredictedAirflow);
    EXPECT_EQ(p.xsys, g.SystemCoefficient);
    ASSERT_GT(p.currentAirflow, 0);
    EXPECT_FLOAT_EQ(p.airflowRatio, p.predictedAirflow / p.currentAirflow);
}

TEST_F(FanPredictionTest, WithoutFanLevelTheSpeedNeededIsFound) {
    g.SetAirflowsAtFanLevel = kFalse;
    ComputeSystem();
    const FanPrediction p = FnFanPrediction();
    const double perRpm = 3 - std::log10(double(g.SystemCoefficient));
    const double qsys = g.Qint[kFanInletId] / g.DenF[kFanInletId] * (1 + 1.6078 * g.H2O[kFanInletId]);
    EXPECT_NEAR(g.FanRpmNeeded, qsys / perRpm, qsys / perRpm * 1e-5);
    EXPECT_EQ(g.FanRpmWillUse, g.FanRpmNeeded);
    EXPECT_NEAR(p.predictedAirflow, qsys, qsys * 1e-6);
}

// The refresh stores no wheel: a table without one is fitted with the
// 9.9 in. the program proposes, which scales every flow coefficient of the
// 12 in. line by (12 / 9.9)^3.
TEST_F(FanPredictionTest, TheRefreshStoresNoWheel) {
    g.FanWheelDiameter = 0;
    g.FanWheelDiameterWillUse = 0;
    ComputeSystem();
    const FanPrediction p = FnFanPrediction();
    EXPECT_EQ(p.fit, FanFitStatus::fitted);
    EXPECT_EQ(g.FanWheelDiameter, 0);
    EXPECT_EQ(g.FanWheelDiameterWillUse, 0);
    const double scale = std::pow(12 / 9.9, 3);
    EXPECT_NEAR(g.FanInterceptComputed, 3 * scale, 1e-4);
    EXPECT_NEAR(std::fabs(g.FanSlopeComputed), scale, 1e-4);
}

TEST_F(FanPredictionTest, UsedCoefficientsChangeOnlyFromAUsableFit) {
    g.UseFanCoefficients = kTrue;
    g.FanInterceptUsed = 1.25f;
    g.FanSlopeUsed = 0.5f;
    ComputeSystem();
    EXPECT_EQ(g.FanInterceptUsed, 1.25f);
    EXPECT_EQ(g.FanSlopeUsed, 0.5f);

    // A line far outside any fan's: the intercept 120 is not taken over.
    g.UseFanCoefficients = kFalse;
    for (int c = 1; c <= 3; ++c) g.FanTableRPM(1, c) = 4005 / (120 - std::log10(g.FanTableSP[c]));
    ComputeSystem();
    EXPECT_NEAR(g.FanInterceptComputed, 120, 1e-3);
    EXPECT_EQ(g.FanInterceptUsed, 1.25f);
    EXPECT_NEAR(g.FanSlopeUsed, 1, 1e-4);

    // An emptied table keeps the coefficients in use (a project's own).
    ResetFanArrays();
    ComputeSystem();
    const FanPrediction p = FnFanPrediction();
    EXPECT_EQ(p.fit, FanFitStatus::noPoints);
    EXPECT_EQ(g.FanInterceptUsed, 1.25f);
}

// The example fan, as its values are given: row r moves 500 r cfm at
// 500 r / 2 fpm, column c is c in. w.g., cell (r, c) runs at 1000 r + c rpm
// taking r + c / 10 HP.
TEST_F(FanTablesTest, TheExampleFanHoldsItsGivenValues) {
    xSetInitialTableValues();
    EXPECT_EQ(g.FanModel, "testfan");
    EXPECT_EQ(g.FanManufacturer, "Durn good fans");
    EXPECT_EQ(g.FanDescription, "centrifugal");
    EXPECT_EQ(g.FanInletDiameter, 12);
    EXPECT_EQ(g.FanOutletArea, 2);
    EXPECT_EQ(g.FanWheelDiameter, 14);
    const struct {
        int r, c;
        float q, v, sp, rpm, bhp;
    } cells[] = {
        {1, 1, 500, 250, 1, 1001, 1.1f},
        {3, 12, 1500, 750, 12, 3012, 4.2f},
        {20, 5, 10000, 5000, 5, 20005, 20.5f},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(g.FanTableQ[c.r], c.q) << c.r;
        EXPECT_EQ(g.FanTableOutletVelocity[c.r], c.v) << c.r;
        EXPECT_EQ(g.FanTableSP[c.c], c.sp) << c.c;
        EXPECT_EQ(g.FanTableRPM(c.r, c.c), c.rpm) << c.r << "," << c.c;
        EXPECT_FLOAT_EQ(g.FanTableBHP(c.r, c.c), c.bhp) << c.r << "," << c.c;
    }
    EXPECT_EQ(g.FanTableQ[0], 0);  // row 0 and column 0 are no table points
    EXPECT_EQ(g.FanTableRPM(0, 1), 0);
}

}  // namespace
}  // namespace tml
