#pragma once
// The vendor's fan table as the fan model reads it. The table's rows 1..20
// are airflows (cfm) with their outlet velocities (fpm), its columns 1..12
// fan static pressures (in. w.g.), and each cell holds the speed (rpm) and
// brake power (HP) of that point; 0 means "not given" everywhere. Row 0 and
// column 0 are no part of the table: the checks read them as the row and
// column before the first.
//
// From the table come the plausibility checks of its entries, each point's
// total efficiency and its pressure ratio Xfan (fan total pressure in
// velocity pressures of the fan inlet), and the least-squares line of the
// flow coefficient Q / (N (D/12)^3) against log10(Xfan) that the engine's fan
// matching reads at the system's Xsys. All values inch-pound; velocity
// pressures for standard air, VP = (V / 4005)^2.
#include <string>
#include <vector>

#include "model/checked.h"

namespace tml {

constexpr int kFanTableRows = 20;
constexpr int kFanTableColumns = 12;

// ---- Checks of the entries ----

// A check's verdict: dubious (outside the typical range or against a soft
// rule; red text) or incorrect (cannot be right; white on red).
struct FanCellVerdict {
    bool dubious = false;
    bool incorrect = false;
    bool operator==(const FanCellVerdict&) const = default;
};

// Brake power of cell (row, col): its efficiency outside 15..95 % is
// incorrect, outside 45..85 % dubious (0 % is not judged); a power below the
// cell of the smaller airflow (same or smaller pressure), or equal to the
// cell of the smaller pressure, is incorrect; so is a speed without a power.
FanCellVerdict CheckFanTableBhpCell(int row, int col);
// Speed of cell (row, col): below the speed of the smaller airflow (same or
// smaller pressure), equal to the speed of the smaller pressure, or outside
// 10..5000 rpm is incorrect; outside 300..3500 rpm dubious. A power without
// a speed is incorrect.
FanCellVerdict CheckFanTableRpmCell(int row, int col);
// Airflow of a row: missing while the row holds speeds or powers is
// incorrect; below the previous row's dubious (no range test then); outside
// 0..500000 cfm incorrect, above 30000 cfm dubious.
FanCellVerdict CheckFanTableQRow(int row);
// Outlet velocity of a row: as the airflow, with 0..15000 fpm incorrect and
// 0..5000 fpm dubious limits.
FanCellVerdict CheckFanTableVelocityRow(int row);
// Static-pressure heading of a column: missing while the column holds
// speeds or powers is incorrect; a missing heading gets no other verdict.
// Pressures must rise by at least 0.01 in. w.g. from column to column
// (dubious); outside 0..100 in. w.g. incorrect, above 20 dubious.
FanCellVerdict CheckFanTableSpColumn(int col);

// ---- Values of a table point ----

// Fan total efficiency of cell (row, col), percent:
// 100 (SP + VPoutlet) Q / 6356 / BHP; 0 when it cannot be formed.
Single FNFanEfficiency(int row, int col);
// Airflow of cell (row, col) per rpm and per square foot of wheel:
// Q / N / (D/12)^2; 0 without a speed or a wheel diameter.
Single FnQfanNorm(int row, int col);
// With the airflows of rows 1 and 2 rising by a step, every row 3..10
// without an airflow gets the row before's plus that step.
void FillInQvalues();
// Loads an example fan ("testfan" of "Durn good fans", centrifugal; 12 in.
// inlet, 2 ft^2 outlet, 14 in. wheel): row r moves 500 r cfm at 250 r fpm,
// static-pressure column c is c in. w.g., and cell (r, c) runs at 1000 r + c
// rpm taking r + c / 10 HP. No command loads it: it is a fan table to try
// the screen's views, checks and fit on.
void xSetInitialTableValues();
// With an outlet area, a row with an airflow gets the outlet velocity
// Q / area, replacing the one it had.
void SetOutletVelocityForRow(int row);
// The same for every row: with an outlet area, every row with an airflow has
// the outlet velocity that follows from it.
void SetOutletVelocities();
// The derived entries of the table: the missing airflows, then the outlet
// velocities of every row from the outlet area. Writes the fan record; the
// recompute runs it (FitFanTable), so the table shown, the fit and a save
// all hold the completed table.
void CompleteFanTable();

// ---- Pressure ratios and the fit ----

// Velocity pressure in the fan inlet of every row (in. w.g.) and the Xfan of
// every cell (0 where the cell has no usable data), rows 1..20, cols 1..12.
struct FanPressureRatios {
    Arr<Single, 0, 20> inletVP;
    Arr2<Single, 0, 20, 0, 12> xfan;
};

// Fills inletVP from the airflows and the inlet diameter (an inlet area of
// 1 sq ft without one).
void ComputeInletVelocityPressures(FanPressureRatios& ratios);
// Fills the whole of ratios. A row without an outlet velocity is read with
// Q / area when the table has an outlet area; the fan record is not written.
FanPressureRatios ComputeFanPressureRatios();

enum class FanFitStatus {
    fitted,        // a line through two or more pressure ratios
    noPoints,      // no cell with an airflow, a speed and a pressure ratio
    oneRatio,      // every point at one pressure ratio: no slope
    flatFlow,      // every point at one flow coefficient: no fan line
};

// The least-squares line of the flow coefficient against log10(Xfan) over
// every cell with an airflow, a speed and an Xfan: C0, C1 (negative for a
// falling fan curve) and R squared, all 0 when no line is found.
struct FanFit {
    FanFitStatus status = FanFitStatus::noPoints;
    Single intercept = 0, slope = 0, rsq = 0;
};
FanFit FnFitOfFanTable(const FanPressureRatios& ratios);
// The fit stored: FanInterceptComputed (C0), FanSlopeComputed (C1) and
// FanFitRsq. A fit that finds no line clears all three, so no earlier
// table's line is ever taken for this table's.
FanFitStatus FitFanCurve(const FanPressureRatios& ratios);
// The status of the fit of the table as the model holds it, for display.
FanFitStatus FnFanFitStatus();
// Why the fit found no line, for the screen; "" after a fit.
std::string FnFanFitProblemText(FanFitStatus status);

// ---- The fan model ----

// The table's wheel the fit and the graph work with: the one stored when
// within the range its grid accepts (3..120 in.), else 9.9 in., the
// program's proposal until the user works on the fan's record.
Single FnFanWheelDiameterInUse();
// Wheel diameters the table and the prediction can work with, stored when
// the user makes an entry in the fan's record: a table
// wheel outside 3..120 in. becomes 9.9 in.; a wheel to use outside
// 2..100 in. becomes the table's. Never by a look at the screen.
void KeepFanWheelDiametersInRange();

// What the fan tables screen shows after a refresh.
struct FanPrediction {
    FanFitStatus fit = FanFitStatus::noPoints;
    Single predictedAirflow = 0;  // cfm, as the fan matching left it
    Single currentAirflow = 0;    // cfm, actual, in the duct into the fan
    Single airflowRatio = 0;      // predicted / current; 0 without a current airflow
    Single xsys = 0;              // SystemCoefficient
};

// The recompute's step before its passes: completes the table
// (CompleteFanTable), fits it (FitFanCurve) and copies the fitted line into
// the used coefficients (unless the user's own are chosen, or the fitted
// ones are outside 0..100), so that the fan matching of every pass reads the
// line of the table the project holds, whichever screen was looked at.
void FitFanTable();
// What the fan tables screen shows of a computed model: the fit's status
// and the prediction the recompute left (FnFanPredictionHeld).
FanPrediction FnFanPrediction();
// The prediction as the model holds it, with the fit's status: the fan
// matching's predicted airflow, the actual airflow into the fan at its
// density factor (1 where none usable is held), their ratio and Xsys.
FanPrediction FnFanPredictionHeld(FanFitStatus fit);

// ---- The fan graph ----

enum FanGraphX : int { kGraphXFlowCoefficient = 0, kGraphXXfan = 1, kGraphXLogXfan = 2 };
enum FanGraphY : int {
    kGraphYTotalPressure = 0,  // (SP + VPout) / N^2 / (D/12)^2
    kGraphYFlowCoefficient = 1,
    kGraphYPower = 2,          // BHP / N^3 / (D/12)^5
    kGraphYEfficiency = 3,
};

struct FanGraphPoint {
    int row = 0, col = 0;
    // The point's place as fractions of the axes' lengths: 0 at the origin,
    // 1 at the largest value of its quantity. log10 of an Xfan below 1 lies
    // left of the y axis (x below 0).
    double x = 0, y = 0;
};

struct FanGraph {
    std::vector<FanGraphPoint> points;  // every cell with an airflow, a pressure and a speed, row by row
    int operating = -1;                 // index of the point whose Xfan lies nearest Xsys; -1 none
    int operatingRow = 0, operatingCol = 0;
    bool operatingInside = false;       // the operating point lies on the plot area
};

// The points of the table for the chosen quantities (FanGraphX, FanGraphY).
// The first of equally near points is the operating point.
FanGraph ComputeFanGraph(const FanPressureRatios& ratios, int xChoice, int yChoice, Single xsys);

}  // namespace tml
