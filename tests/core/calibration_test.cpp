// A calibration depends on the readings and the project's values alone: the
// same readings give the same correction factors whatever an earlier
// derivation left (of other readings, or of readings far from them), and a
// project saved with factors left by such a derivation, derived again, gives
// its readings back. Where settled factors
// still do not give the hoods' readings back, the user is told.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/corrections.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"

namespace tml {
namespace {

using testing::OpenThroughTheFileMenu;
using testing::ProjectKind;
using testing::ProjectKinds;
using testing::kinds_detail::kSPendColumn;
using testing::kinds_detail::kSPhColumn;
using testing::kinds_detail::kVmeasColumn;
using testing::kinds_detail::TypeReading;

const std::string kProjects = TARMELO_TEST_PROJECTS "/calibration/";

// Every value a derivation sets that the model computes with, by name.
struct Factor {
    std::string name;
    double value;
};
std::vector<Factor> FactorsDerived() {
    std::vector<Factor> factors;
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i) {
        const Int id = g.IdsInUseList[i];
        const std::string at = "(" + std::to_string(id) + ")";
        factors.push_back({"Fcorr" + at, g.Fcorr[id]});
        factors.push_back({"FcorEntr" + at, g.FcorEntr[id]});
        factors.push_back({"Fhood" + at, g.Fhood[id]});
        factors.push_back({"Qinput" + at, g.Qinput[id]});
    }
    for (int n = 1; n <= kMaxAirCleaners; ++n) {
        const std::string at = "(" + std::to_string(n) + ")";
        factors.push_back({"AirCleanerKnownSP" + at, g.AirCleanerKnownSP[n]});
        factors.push_back({"AirCleanerKnownAirflow" + at, g.AirCleanerKnownAirflow[n]});
        factors.push_back({"AirCleanerKnownDensityFactor" + at, g.AirCleanerKnownDensityFactor[n]});
    }
    return factors;
}

// The factors that differ by more than a derivation's settling allows.
void ExpectSameFactors(const std::vector<Factor>& expected, const std::vector<Factor>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double scale = std::max({1.0, std::fabs(expected[i].value), std::fabs(actual[i].value)});
        EXPECT_NEAR(actual[i].value, expected[i].value, 1e-3 * scale) << expected[i].name;
    }
}

// A reading typed into the data-acquisition grid.
struct Reading {
    Int id;
    int column;
    const char* text;
};

Single& ReadingIn(Int id, int column) {
    if (column == kVmeasColumn) return g.Vmeas[id];
    if (column == kSPhColumn) return g.MeasSPh[id];
    return g.MeasSPend[id];
}

void Type(const std::vector<Reading>& readings) {
    for (const Reading& r : readings) TypeReading(r.id, r.column, r.text);
}

// "Compute Fcorr values now" pressed, and the user reading the result on the
// measured-data screen: its 9 s tick ends the compute-now mode and the
// refresh computes the model with the factors.
CorrectionFactorsDerived PressAndWait() {
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    MeasuredModeTick();
    ComputeSystem();
    return derived;
}

// The readings an earlier derivation was made of, typed over a kind's own.
struct EarlierDerivation {
    const char* what;
    std::vector<Reading> readings;
};

// Whether the user hears of a derivation: it did not settle, or the model
// with its factors does not reproduce the readings.
bool Told(const CorrectionFactorsDerived& derived) { return !derived.settled || !derived.notReproduced.empty(); }

// Each on hoods, which every measured kind measures.
const EarlierDerivation kEarlier[] = {
    {"of other readings", {{10, kSPendColumn, "6.0"}, {20, kSPendColumn, "1.0"}}},
    // Hood 30 at 100 fpm (a velocity pressure of 0.0006 in. w.g.) with 3
    // in. w.g. of suction at its hood and at its end: factors far from any
    // the kind's readings give.
    {"of readings far from the kind's",
     {{30, kVmeasColumn, "100"}, {30, kSPhColumn, "3"}, {30, kSPendColumn, "3"}}},
};

// Over the measured kinds: the kind's readings derived, and the same after
// an earlier derivation of other readings, those readings then typed back
// as the kind had them (in the kinds that carry factors, the first
// derivation starts from theirs).
TEST(Calibration, TheSameReadingsGiveTheSameFactorsWhateverWasDerivedBefore) {
    testing::FakeUi ui;
    int measuredKinds = 0;
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.measured) continue;
        ++measuredKinds;
        SCOPED_TRACE(k.name);
        k.build();
        ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
        const std::vector<Factor> expected = FactorsDerived();

        for (const EarlierDerivation& earlier : kEarlier) {
            SCOPED_TRACE(earlier.what);
            k.build();
            std::vector<Reading> own;
            std::vector<std::string> ownTexts;
            std::vector<Single> ownValues;
            for (const Reading& r : earlier.readings) {
                ownValues.push_back(ReadingIn(r.id, r.column));
                ASSERT_NE(ownValues.back(), 0.0f) << r.id;
                ownTexts.push_back(testing::kinds_detail::Text("%.9g", std::fabs(ownValues.back())));
            }
            for (std::size_t i = 0; i < earlier.readings.size(); ++i)
                own.push_back({earlier.readings[i].id, earlier.readings[i].column, ownTexts[i].c_str()});

            Type(earlier.readings);
            // Whatever came of it: settled, told it does not settle, or told
            // its factors do not give the readings back.
            PressAndWait();
            Type(own);
            for (std::size_t i = 0; i < own.size(); ++i) ASSERT_EQ(ReadingIn(own[i].id, own[i].column), ownValues[i]);
            EXPECT_TRUE(ComputeCorrectionFactorsNow().settled);
            ExpectSameFactors(expected, FactorsDerived());
        }
    }
    EXPECT_GT(measuredKinds, 0);
}

// The five-hood plant's readings on hoods 10, 20 and 30, corrected.
const std::vector<Reading> kPlantHoodSP = {{10, kSPhColumn, "2.05"}, {20, kSPhColumn, "3.10"}, {30, kSPhColumn, "3.00"}};
const std::vector<Reading> kPlantReadings = {
    {10, kSPhColumn, "2.05"},   {20, kSPhColumn, "3.10"},   {30, kSPhColumn, "3.00"},
    {10, kSPendColumn, "4.30"}, {20, kSPendColumn, "4.05"}, {30, kSPendColumn, "4.45"},
    {10, kVmeasColumn, "4550"}, {20, kVmeasColumn, "5050"}, {30, kVmeasColumn, "5800"},
};

// The model as it runs once the compute-now mode is over gives back each
// hood's readings: its velocity, its airflow (velocity times area) and its
// hood static pressure.
void ExpectHoodReadingsReproduced() {
    MeasuredModeTick();
    ComputeSystem();
    for (Int h : {10, 20, 30}) {
        SCOPED_TRACE(h);
        EXPECT_NEAR(g.Vel[h] / g.Vmeas[h], 1, 0.01);
        EXPECT_NEAR(g.QactFinal[h] / (g.Vmeas[h] * g.Area[h]), 1, 0.01);
        EXPECT_NEAR(std::fabs(g.SPH[h]) / g.MeasSPh[h], 1, 0.015);
    }
}

// The user's road on the five-hood plant in one session: the hood static
// pressures alone derived, then end static pressures that contradict each
// other, then the readings corrected and derived again. The factors are
// those the corrected readings give typed into the design at once, and the
// model gives back what the README promises: hood 10 503.2 acfm at -2.055
// in. w.g. for 4550 fpm and 2.05.
TEST(Calibration, ThePlantsReadingsCorrectedGiveTheFactorsTheyGiveAtOnce) {
    testing::FakeUi ui;
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "plant_design.seg"));
    Type(kPlantReadings);
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    const std::vector<Factor> atOnce = FactorsDerived();

    ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "plant_design.seg"));
    Type(kPlantHoodSP);
    PressAndWait();
    Type({{10, kSPendColumn, "0.5"}, {20, kSPendColumn, "8"}});
    EXPECT_TRUE(Told(PressAndWait()));
    Type(kPlantReadings);
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    EXPECT_TRUE(derived.settled);
    EXPECT_TRUE(derived.notReproduced.empty()) << FnCorrectionsNotReproducedText(derived);
    ExpectSameFactors(atOnce, FactorsDerived());

    ExpectHoodReadingsReproduced();
    EXPECT_NEAR(g.QactFinal[10], 503.2, 0.5);
    EXPECT_NEAR(g.SPH[10], -2.055, 0.001);
}

// The plant saved after that road with the factors the contradicting
// readings left (FcorEntr of hood 30 at 5.2): opened in a fresh program and
// derived again with the corrected readings it holds, it gives them back
// (it gave hood 10 888.6 acfm and -6.41 in. w.g. for about 503 acfm and
// 2.05, hood 20 3,118 acfm for 1,763); opened after any other project, it
// gives the same factors.
TEST(Calibration, AStaleCalibrationDerivedAgainReproducesItsReadings) {
    testing::FakeUi ui;
    ResetStore();
    SetProgramDefaults();
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "stale_calibration.seg"));
    ASSERT_NEAR(g.FcorEntr[30], 5.2, 0.01);  // the file as the road left it
    const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
    EXPECT_TRUE(derived.settled);
    EXPECT_TRUE(derived.notReproduced.empty()) << FnCorrectionsNotReproducedText(derived);
    const std::vector<Factor> fresh = FactorsDerived();
    ExpectHoodReadingsReproduced();
    EXPECT_NEAR(g.QactFinal[10], 503, 503 * 0.01);
    EXPECT_NEAR(g.QactFinal[20], 1763, 1763 * 0.01);

    // The same opened after any kind of project.
    for (const ProjectKind& k : ProjectKinds()) {
        SCOPED_TRACE(k.name);
        k.build();
        ui.answers = {vbNo};  // the project before is not saved, where it is asked
        ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "stale_calibration.seg"));
        EXPECT_TRUE(ComputeCorrectionFactorsNow().settled);
        ExpectSameFactors(fresh, FactorsDerived());
    }
}

// Readings that settled factors cannot give back are told in words: a hood
// static pressure of 0.6 in. w.g. on hood 10, which moves at about 4100 fpm
// (a velocity pressure of about 1 in. w.g., more than the whole suction read
// at the hood). With the kind's own readings on hoods, mains and device
// nothing is told. (Where the mains are not measured their pressures are
// the model's, and the hoods' readings are given back only roughly.)
TEST(Calibration, FactorsThatDoNotReproduceTheHoodsReadingsAreTold) {
    testing::FakeUi ui;
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.measured) continue;
        SCOPED_TRACE(k.name);
        k.build();
        const bool mainsMeasured = g.MeasSPend[140] != 0;
        const CorrectionFactorsDerived own = ComputeCorrectionFactorsNow();
        if (mainsMeasured) {
            EXPECT_TRUE(own.notReproduced.empty()) << FnCorrectionsNotReproducedText(own);
        }

        k.build();
        TypeReading(10, kSPhColumn, "0.6");
        const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
        ASSERT_TRUE(derived.settled);
        ASSERT_FALSE(derived.notReproduced.empty());
        EXPECT_EQ(derived.notReproduced[0].id, 10);
        EXPECT_TRUE(derived.notReproduced[0].staticPressure);
        if (!mainsMeasured) continue;
        EXPECT_EQ(FnCorrectionsNotReproducedText(derived),
                  "The correction factors settled, but the model with them does not reproduce the measured values "
                  "of hood 10 (static pressure). Check the measured values for readings that contradict each "
                  "other.");
    }
}

TEST(Calibration, TheHoodsNotReproducedAreListedWithWhatDeparts) {
    CorrectionFactorsDerived derived;
    derived.settled = true;
    derived.notReproduced = {{10, true, true}, {20, false, true}, {30, true, false}};
    EXPECT_EQ(FnCorrectionsNotReproducedText(derived),
              "The correction factors settled, but the model with them does not reproduce the measured values of "
              "hood 10 (static pressure, velocity and airflow), hood 20 (velocity and airflow) and hood 30 (static "
              "pressure). Check the measured values for readings that contradict each other.");
}

}  // namespace
}  // namespace tml
