/*
 * Judges the entries of the fan table, derives the values that follow from them, fits a line
 * through its points and lays the points out for a graph. The functions share the fan record in
 * the global g; the checks, the fit and the graph only read it. FitFanTable sets the order:
 * complete the airflows and outlet velocities, form the Xfan ratios from them, fit the line, then
 * copy the result into the coefficients used. The display functions work from the record as it
 * stands, without completing the table first.
 */
#include "engine/fantables.h"

#include <algorithm>
#include <cmath>

#include "engine/fanmatch.h"
#include "engine/fanpressure.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/textutil.h"

namespace tml {

namespace {

constexpr double kStandardAirVelocity = 4005;  // fpm at a velocity pressure of 1 in. w.g.
constexpr double kPi = 3.141592654;

double VelocityPressure(double velocity) {
    const double r = velocity / kStandardAirVelocity;
    return r * r;
}

// The fallback in FnFanWheelDiameterInUse keeps this above zero: with no usable diameter stored,
// 9.9 in. gives 0.825 ft.
double WheelFeet() { return FnFanWheelDiameterInUse() / 12.0; }

// One family of checks for the headings of the table: an airflow or an
// outlet velocity of a row, a static pressure of a column.
struct HeadingRule {
    // Both limits are exclusive, so an airflow of exactly 30000 cfm passes and 30001 is dubious.
    double incorrectAbove;
    double dubiousAbove;
};

// The row must be 1 or higher, because the heading before it is read too; for row 1 that is
// element 0.
FanCellVerdict CheckRowHeading(const Arr<Single, 0, 20>& heading, int row, HeadingRule rule) {
    FanCellVerdict v;
    double data = 0;
    // A nonzero sum of the row's powers and speeds stands for "this row has data", which makes a
    // missing heading an error.
    for (int c = 1; c <= kFanTableColumns; ++c)
        data += double(g.FanTableBHP(row, c)) + g.FanTableRPM(row, c);
    if (data != 0 && heading[row] == 0) v.incorrect = true;

    const Single q = heading[row];
    // The chain also runs for a missing heading, so both flags can be set: a blank airflow after
    // 2000 cfm in a row with speeds is incorrect and dubious.
    if (q < heading[row - 1])
        v.dubious = true;
    else if (q < 0 || q > rule.incorrectAbove)
        v.incorrect = true;
    else if (q > rule.dubiousAbove)
        v.dubious = true;
    return v;
}

// The flow coefficient of a cell, cfm per rpm per cubic foot of wheel.
Single FlowCoefficient(int r, int c) {
    // Divides by the speed, so callers first make sure it is above 0. The example fan's first
    // cell, 500 cfm at 1001 rpm with a 14 in. wheel, gives 0.4995 / 1.588 = 0.315.
    const double wheel = WheelFeet();
    return static_cast<Single>(double(g.FanTableQ[r]) / g.FanTableRPM(r, c) / (wheel * wheel * wheel));
}

// A positive Xfan is needed for its logarithm and a positive speed for the division in
// FlowCoefficient.
bool IsFitPoint(const FanPressureRatios& ratios, int r, int c) {
    return ratios.xfan(r, c) > 0 && g.FanTableQ[r] > 0 && g.FanTableRPM(r, c) > 0;
}

}  // namespace

// ---- Checks of the entries ----

FanCellVerdict CheckFanTableBhpCell(int row, int col) {
    FanCellVerdict v;
    const Single e = FNFanEfficiency(row, col);
    if (e != 0) {
        if (e < 15 || e > 95)
            v.incorrect = true;
        else if (e < 45 || e > 85)
            v.dubious = true;
    }
    const Single b = g.FanTableBHP(row, col);
    // A neighbour left blank holds 0, so it can be neither above a positive power nor equal to it;
    // gaps in the table raise no verdict here.
    if (b != 0 && (g.FanTableBHP(row - 1, col - 1) > b || g.FanTableBHP(row - 1, col) > b ||
                   g.FanTableBHP(row, col - 1) == b))
        v.incorrect = true;
    if (b == 0 && g.FanTableRPM(row, col) > 0) v.incorrect = true;
    return v;
}

FanCellVerdict CheckFanTableRpmCell(int row, int col) {
    FanCellVerdict v;
    // Without this return, row 0 or column 0 would read the neighbours at index -1.
    if (row < 1 || col < 1) return v;
    const Single n = g.FanTableRPM(row, col);
    if (n != 0) {
        if (n < g.FanTableRPM(row - 1, col - 1) || n < g.FanTableRPM(row - 1, col) ||
            n == g.FanTableRPM(row, col - 1) || n < 10 || n > 5000)
            v.incorrect = true;
        else if (n < 300 || n > 3500)
            v.dubious = true;
    }
    if (n == 0 && g.FanTableBHP(row, col) > 0) v.incorrect = true;
    return v;
}

FanCellVerdict CheckFanTableQRow(int row) { return CheckRowHeading(g.FanTableQ, row, {500000, 30000}); }

FanCellVerdict CheckFanTableVelocityRow(int row) {
    return CheckRowHeading(g.FanTableOutletVelocity, row, {15000, 5000});
}

FanCellVerdict CheckFanTableSpColumn(int col) {
    FanCellVerdict v;
    double data = 0;
    for (int r = 1; r <= kFanTableRows; ++r) data += double(g.FanTableBHP(r, col)) + g.FanTableRPM(r, col);
    const Single sp = g.FanTableSP[col];
    if (data != 0 && sp == 0) v.incorrect = true;
    // A blank column is finished here; otherwise its 0 would be judged as a pressure that fails to
    // rise.
    if (sp == 0) return v;
    // Compared as the table holds them: 1.005 after 1.0 is too close, 1.01 is not.
    if (sp < static_cast<Single>(g.FanTableSP[col - 1] + 0.01))
        v.dubious = true;
    else if (sp < 0 || sp > 100)
        v.incorrect = true;
    else if (sp > 20)
        v.dubious = true;
    return v;
}

// ---- Values of a table point ----

Single FNFanEfficiency(int row, int col) {
    const Single totalPressure =
        static_cast<Single>(g.FanTableSP[col] + VelocityPressure(g.FanTableOutletVelocity[row]));
    const double q = g.FanTableQ[row];
    const double power = g.FanTableBHP(row, col);
    // A missing airflow or power makes the product 0, which also keeps the division from dividing
    // by zero. The example fan's first cell, 1.0039 in. w.g. at 500 cfm and 1.1 HP, comes to about
    // 7.2 %.
    if (totalPressure * power * q > 0)
        return static_cast<Single>(100.0 * totalPressure * q / kCfmInWgPerHorsepower / power);
    return 0;
}

Single FnQfanNorm(int row, int col) {
    // The table's view shows the wheel it holds: none, no normalized value.
    const double wheel = g.FanWheelDiameter / 12.0;
    // For 500 cfm at 1001 rpm and a 14 in. wheel: 0.4995 / 1.361 = 0.367.
    if (g.FanTableRPM(row, col) > 0 && wheel > 0)
        return static_cast<Single>(double(g.FanTableQ[row]) / g.FanTableRPM(row, col) / (wheel * wheel));
    return 0;
}

void FillInQvalues() {
    // Not positive when row 2 is blank or both rows are equal; then there is no step to go on with
    // and the table stays as it is.
    const Single step = g.FanTableQ[2] - g.FanTableQ[1];
    if (step <= 0) return;
    // Must run upward, since each row builds on the one before, which may itself just have been
    // filled. Airflows 1000, 1500, blank, 2600, blank become 1000, 1500, 2000, 2600, 3100.
    for (int r = 3; r <= 10; ++r)
        if (g.FanTableQ[r] == 0) g.FanTableQ[r] = g.FanTableQ[r - 1] + step;
}

void xSetInitialTableValues() {
    g.FanModel = "testfan";
    g.FanManufacturer = "Durn good fans";
    g.FanDescription = "centrifugal";
    g.FanInletDiameter = 12;
    g.FanOutletArea = 2;
    g.FanWheelDiameter = 14;
    // Every row and column is overwritten, so nothing of an earlier table remains. The outlet area
    // has to be set before this loop, which divides by it.
    for (int r = 1; r <= kFanTableRows; ++r) {
        g.FanTableQ[r] = static_cast<Single>(500 * r);
        g.FanTableOutletVelocity[r] = static_cast<Single>(500 * r) / g.FanOutletArea;
        for (int c = 1; c <= kFanTableColumns; ++c) {
            g.FanTableSP[c] = static_cast<Single>(c);
            g.FanTableRPM(r, c) = static_cast<Single>(1000 * r + c);
            g.FanTableBHP(r, c) = static_cast<Single>(r + c / 10.0);
        }
    }
}

void SetOutletVelocityForRow(int row) {
    // Without an outlet area the velocities entered by hand stay, and the fit and the efficiencies
    // use those.
    if (g.FanOutletArea > 0 && g.FanTableQ[row] > 0)
        g.FanTableOutletVelocity[row] = g.FanTableQ[row] / g.FanOutletArea;
}

void SetOutletVelocities() {
    for (int r = 1; r <= kFanTableRows; ++r) SetOutletVelocityForRow(r);
}

void CompleteFanTable() {
    // The airflows first, so that a row filled in has its velocity too.
    FillInQvalues();
    SetOutletVelocities();
}

// ---- Pressure ratios and the fit ----

void ComputeInletVelocityPressures(FanPressureRatios& ratios) {
    double inletArea = 1.0;
    if (g.FanInletDiameter > 0) {
        // Inches of diameter to feet of radius: 12 in. gives 0.5 ft, an area of 0.785 sq ft, and
        // at 500 cfm a velocity pressure of about 0.0253 in. w.g.
        const double radiusFeet = g.FanInletDiameter / 24.0;
        inletArea = kPi * radiusFeet * radiusFeet;
    }
    for (int r = 1; r <= kFanTableRows; ++r)
        ratios.inletVP[r] = static_cast<Single>(VelocityPressure(g.FanTableQ[r] / inletArea));
}

FanPressureRatios ComputeFanPressureRatios() {
    FanPressureRatios ratios;
    // Has to come first: each Xfan below is divided by its row's inlet velocity pressure.
    ComputeInletVelocityPressures(ratios);
    for (int r = 1; r <= kFanTableRows; ++r) {
        const Single velocity = g.FanTableOutletVelocity[r] == 0 && g.FanOutletArea > 0
                                    ? g.FanTableQ[r] / g.FanOutletArea
                                    : g.FanTableOutletVelocity[r];
        const double outletVP = VelocityPressure(velocity);
        for (int c = 1; c <= kFanTableColumns; ++c) {
            // Zero as soon as the pressure, the airflow or the inlet velocity pressure is zero, so
            // the division below has a nonzero divisor. The example fan's first cell gives 1.0039
            // / 0.0253, an Xfan of about 39.7.
            const Single usable = g.FanTableSP[c] * g.FanTableQ[r] * ratios.inletVP[r];
            ratios.xfan(r, c) =
                usable > 0 ? static_cast<Single>((outletVP + g.FanTableSP[c]) / ratios.inletVP[r]) : 0.0f;
        }
    }
    return ratios;
}

FanFit FnFitOfFanTable(const FanPressureRatios& ratios) {
    FanFit fit;
    // Sums are kept as 32-bit floats, each term formed in double first.
    int n = 0;
    Single sumX = 0, sumY = 0;
    const bool wheel = FnFanWheelDiameterInUse() > 0;
    // Hands the same cells in the same order to each of the three passes: the means, the
    // deviations and the residual. Here x is the flow coefficient and y is log10(Xfan), so x is
    // the quantity being predicted.
    auto eachPoint = [&](auto&& use) {
        if (!wheel) return;
        for (int r = 1; r <= kFanTableRows; ++r)
            for (int c = 1; c <= kFanTableColumns; ++c)
                if (IsFitPoint(ratios, r, c))
                    use(FlowCoefficient(r, c), static_cast<Single>(std::log(double(ratios.xfan(r, c))) / std::log(10.0)));
    };
    eachPoint([&](Single x, Single y) {
        ++n;
        sumX = static_cast<Single>(double(sumX) + x);
        sumY = static_cast<Single>(double(sumY) + y);
    });
    // The status is still its default, noPoints.
    if (n < 1) return fit;
    const Single meanX = sumX / static_cast<Single>(n);
    const Single meanY = sumY / static_cast<Single>(n);

    Single syy = 0, sxy = 0, sxx = 0;
    eachPoint([&](Single x, Single y) {
        const double dy = double(y) - meanY;
        const double dx = double(x) - meanX;
        syy = static_cast<Single>(syy + dy * dy);
        sxy = static_cast<Single>(sxy + dy * dx);
        sxx = static_cast<Single>(sxx + dx * dx);
    });
    // A single point ends here too, as it has no spread. Written as a negation so that a NaN is
    // also turned away before the division by syy.
    if (!(syy > 0)) {
        fit.status = FanFitStatus::oneRatio;
        return fit;
    }
    // sxx divides the residual in R squared, so it must be above 0 as well.
    if (!(sxx > 0)) {
        fit.status = FanFitStatus::flatFlow;
        return fit;
    }
    // The slope is taken over syy because x is predicted from y. Points (x, y) of (0.30, 1) and
    // (0.20, 2) give sxy -0.05 and syy 0.5, hence slope -0.1 and intercept 0.25 + 0.1 * 1.5 =
    // 0.40.
    const Single c1 = sxy / syy;
    const Single c0 = static_cast<Single>(meanX - double(c1) * meanY);

    Single residual = 0;
    eachPoint([&](Single x, Single y) {
        const double e = double(c0) + double(c1) * y - x;
        residual = static_cast<Single>(residual + e * e);
    });
    fit.status = FanFitStatus::fitted;
    fit.slope = c1;
    fit.intercept = c0;
    fit.rsq = static_cast<Single>(1.0 - double(residual) / sxx);
    return fit;
}

FanFitStatus FitFanCurve(const FanPressureRatios& ratios) {
    const FanFit fit = FnFitOfFanTable(ratios);
    g.FanSlopeComputed = fit.slope;
    g.FanInterceptComputed = fit.intercept;
    g.FanFitRsq = fit.rsq;
    return fit.status;
}

// Repeats the whole fit just for its status and stores nothing, so it can be called for display.
FanFitStatus FnFanFitStatus() { return FnFitOfFanTable(ComputeFanPressureRatios()).status; }

std::string FnFanFitProblemText(FanFitStatus status) {
    switch (status) {
        case FanFitStatus::fitted: return "";
        case FanFitStatus::noPoints:
            return "No fit: no point with an airflow, a pressure and a speed";
        case FanFitStatus::oneRatio:
            return "No fit: every point has the same Xfan";
        case FanFitStatus::flatFlow: return "No fit: every point has the same Q/RPM";
    }
    return "";
}

// ---- The fan model ----

Single FnFanWheelDiameterInUse() {
    // The bounds are exclusive: exactly 3 or 120 in. also gives 9.9.
    return g.FanWheelDiameter > 3 && g.FanWheelDiameter < 120 ? g.FanWheelDiameter : 9.9f;
}

void KeepFanWheelDiametersInRange() {
    // The table's wheel is settled first because the wheel to use may be copied from it: with both
    // at 0, both become 9.9.
    g.FanWheelDiameter = FnFanWheelDiameterInUse();
    if (g.FanWheelDiameterWillUse < 2 || g.FanWheelDiameterWillUse > 100)
        g.FanWheelDiameterWillUse = g.FanWheelDiameter;
}

void FitFanTable() {
    CompleteFanTable();
    const FanFitStatus fit = FitFanCurve(ComputeFanPressureRatios());
    // The user's own coefficients, or a table without a line, leave the used pair untouched. Each
    // of the two is range-tested separately below.
    if (g.UseFanCoefficients == 0 && fit == FanFitStatus::fitted) {
        if (g.FanInterceptComputed > 0 && g.FanInterceptComputed < 100) g.FanInterceptUsed = g.FanInterceptComputed;
        // The used slope is a magnitude: a computed -0.1 is used as 0.1, while FanSlopeComputed
        // keeps its sign.
        const Single slope = std::fabs(g.FanSlopeComputed);
        if (slope > 0 && slope < 100) g.FanSlopeUsed = slope;
    }
}

FanPrediction FnFanPrediction() { return FnFanPredictionHeld(FnFanFitStatus()); }

// Takes the status from the caller, so one who already has it avoids a second fit.
FanPrediction FnFanPredictionHeld(FanFitStatus fit) {
    FanPrediction p;
    p.fit = fit;
    const double denF = g.DenF[kFanInletId] < 0.2f ? 1.0 : g.DenF[kFanInletId];
    p.predictedAirflow = g.FanPredictedAirflow;
    // Turns dry airflow into actual airflow: with a flow scale of 1, 1000 dry, a density factor of
    // 0.8 and H2O of 0.1, it gives 1000 / 0.8 * 1.16077 = 1451 cfm.
    p.currentAirflow = static_cast<Single>(double(FnFanFlowScale(kFanInletId)) * g.Qdry[kFanInletId] / denF *
                                           (1 + 1.6077 * g.H2O[kFanInletId]));
    if (p.currentAirflow > 0) p.airflowRatio = p.predictedAirflow / p.currentAirflow;
    p.xsys = g.SystemCoefficient;
    return p;
}

// ---- The fan graph ----

FanGraph ComputeFanGraph(const FanPressureRatios& ratios, int xChoice, int yChoice, Single xsys) {
    FanGraph graph;
    const double wheel = WheelFeet();
    if (!(wheel > 0)) return graph;

    struct Values {
        double totalPressure, flow, power, efficiency, xfan, logXfan;
    };
    // Divides by powers of the speed, so it may be called only for cells that passed the speed
    // test in the loop below.
    auto valuesOf = [&](int r, int c) {
        const double n = g.FanTableRPM(r, c);
        Values v{};
        v.totalPressure = (g.FanTableSP[c] + VelocityPressure(g.FanTableOutletVelocity[r])) / (n * n) /
                          (wheel * wheel);
        v.flow = FlowCoefficient(r, c);
        v.power = g.FanTableBHP(r, c) / (n * n * n) / std::pow(wheel, 5);
        v.efficiency = FNFanEfficiency(r, c);
        v.xfan = ratios.xfan(r, c);
        v.logXfan = v.xfan > 0 ? std::log10(v.xfan) : 0;
        return v;
    };

    Values most{};  // each maximum starts at 0
    // Also the search limit: a point whose Xfan is 1e6 or more away from xsys is not taken as the
    // operating point.
    double nearest = 1e6;
    std::vector<Values> values;
    for (int r = 1; r <= kFanTableRows; ++r) {
        for (int c = 1; c <= kFanTableColumns; ++c) {
            if (!(g.FanTableQ[r] > 0 && g.FanTableSP[c] > 0 && g.FanTableRPM(r, c) > 0)) continue;
            const Values v = valuesOf(r, c);
            most.totalPressure = std::max(most.totalPressure, v.totalPressure);
            most.flow = std::max(most.flow, v.flow);
            most.power = std::max(most.power, v.power);
            most.efficiency = std::max(most.efficiency, v.efficiency);
            most.xfan = std::max(most.xfan, v.xfan);
            if (v.xfan > 0) most.logXfan = std::max(most.logXfan, v.logXfan);
            if (v.xfan > 0 && std::fabs(v.xfan - xsys) < nearest) {
                nearest = std::fabs(v.xfan - xsys);
                // The size before the push is the index this point is about to get.
                graph.operating = static_cast<int>(graph.points.size());
                graph.operatingRow = r;
                graph.operatingCol = c;
            }
            // Both vectors grow together, so index i means the same cell in each when the points
            // are scaled below.
            graph.points.push_back({r, c, 0, 0});
            values.push_back(v);
        }
    }
    // Floors, so that no axis divides by zero.
    if (most.totalPressure <= 0) most.totalPressure = 1e-5;
    if (most.flow < 1e-5) most.flow = 1e-4;
    if (most.power <= 0) most.power = 1e-7;
    if (most.efficiency < 0.001) most.efficiency = 0.001;
    // If every Xfan is below 1, the largest logarithm stays 0 and this floor sets the scale: an
    // Xfan of 0.5 then lands at -0.301 / 0.001 = -301, far left of the plot.
    if (most.logXfan < 0.001) most.logXfan = 0.001;
    if (most.xfan < 0.01) most.xfan = 0.01;

    // Scaling needs a second pass because the maxima are known only after the last cell.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Values& v = values[i];
        FanGraphPoint& p = graph.points[i];
        switch (xChoice) {
            case kGraphXXfan: p.x = v.xfan / most.xfan; break;
            case kGraphXLogXfan: p.x = v.logXfan / most.logXfan; break;
            default: p.x = v.flow / most.flow; break;
        }
        switch (yChoice) {
            case kGraphYTotalPressure: p.y = v.totalPressure / most.totalPressure; break;
            case kGraphYPower: p.y = v.power / most.power; break;
            case kGraphYEfficiency: p.y = v.efficiency / most.efficiency; break;
            default: p.y = v.flow / most.flow; break;
        }
    }
    if (graph.operating >= 0) {
        const FanGraphPoint& p = graph.points[static_cast<std::size_t>(graph.operating)];
        // A negative logarithm is what can put the point outside; the other quantities are divided
        // by their own maximum.
        graph.operatingInside = p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
    }
    return graph;
}

}  // namespace tml
