// A calibration depends on the readings and the project's values alone: the
// same readings give the same correction factors whatever an earlier
// derivation left (of other readings, or of readings far from them), and a
// project saved with factors left by such a derivation, derived again, gives
// its readings back. Where settled factors
// still do not give the hoods' readings back, the user is told.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/corrections.h"
#include "engine/defaults.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/toggles.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/temp_folder.h"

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
// model gives back the readings: hood 10 503.2 acfm for 4550 fpm, and its
// static pressure within half a percent of the 2.05 read (-2.058 in. w.g.).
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
    EXPECT_NEAR(g.SPH[10], -2.05, 0.01);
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
// nothing is told. Read at the hoods alone, each hood read in full (velocity,
// hood and end static pressure), the mains' pressures are the model's and
// the hoods' readings are given back only roughly: the hoods are told, as
// read in contradiction, for no reading lacks.
TEST(Calibration, FactorsThatDoNotReproduceTheHoodsReadingsAreTold) {
    testing::FakeUi ui;
    const std::string told = "The correction factors settled, but the model with them does not reproduce the measured "
                             "values of hood 10 (static pressure";
    const std::string contradict = "Check the measured values for readings that contradict each other.";
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.measured) continue;
        SCOPED_TRACE(k.name);
        k.build();
        const bool mainsMeasured = g.MeasSPend[140] != 0;
        const CorrectionFactorsDerived own = ComputeCorrectionFactorsNow();
        EXPECT_TRUE(own.settled);
        EXPECT_EQ(own.notReproduced.empty(), mainsMeasured) << FnCorrectionsNotReproducedText(own);
        for (const HoodNotReproduced& h : own.notReproduced) EXPECT_FALSE(h.noVelocityRead || h.noEndSPRead) << h.id;

        k.build();
        TypeReading(10, kSPhColumn, "0.6");
        const CorrectionFactorsDerived derived = ComputeCorrectionFactorsNow();
        ASSERT_TRUE(derived.settled);
        const std::string text = FnCorrectionsNotReproducedText(derived);
        if (mainsMeasured) {
            EXPECT_EQ(text, told + "). " + contradict);
        } else {
            EXPECT_EQ(text.rfind(told, 0), 0u) << text;
            EXPECT_EQ(text.substr(text.size() - contradict.size()), contradict) << text;
        }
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

// A hood that lacks a reading its factors are formed of (its velocity, the
// static pressure at its end) is told as lacking it; "contradict" is kept for
// the hoods read in full.
TEST(Calibration, AHoodNotReproducedThatLacksAReadingIsToldWhichReading) {
    struct Case {
        std::vector<HoodNotReproduced> hoods;
        const char* text;
    };
    const Case cases[] = {
        {{{40, true, false, true, true}},
         "The correction factors settled, but the model with them does not reproduce the measured values of hood 40 "
         "(static pressure). Hood 40 has no measured velocity and no static pressure measured at its end: the "
         "factors cannot make the model give back its readings without them."},
        {{{20, true, false, true, false}},
         "The correction factors settled, but the model with them does not reproduce the measured values of hood 20 "
         "(static pressure). Hood 20 has no measured velocity: the factors cannot make the model give back its "
         "readings without it."},
        {{{10, true, false, false, false}, {30, false, true, false, true}, {40, true, false, true, true}},
         "The correction factors settled, but the model with them does not reproduce the measured values of hood 10 "
         "(static pressure), hood 30 (velocity and airflow) and hood 40 (static pressure). Hood 30 has no static "
         "pressure measured at its end: the factors cannot make the model give back its readings without it. Hood "
         "40 has no measured velocity and no static pressure measured at its end: the factors cannot make the "
         "model give back its readings without them. Check the measured values of hood 10 for readings that "
         "contradict each other."},
    };
    for (const Case& c : cases) {
        CorrectionFactorsDerived derived;
        derived.settled = true;
        derived.notReproduced = c.hoods;
        EXPECT_EQ(FnCorrectionsNotReproducedText(derived), c.text);
    }
}

// The S.I. plant of four hoods (plant_si.seg, designed: hood 20 at 0.6
// m3/s) read in kPa and m/s: hood static pressures on all four, velocities on
// hoods 10 and 30 alone, end static pressures on 10, 20 and 30.
const std::vector<Reading> kPlantSiReadings = {
    {10, kSPhColumn, "0.50"},   {20, kSPhColumn, "0.60"},   {30, kSPhColumn, "0.45"},   {40, kSPhColumn, "0.55"},
    {10, kVmeasColumn, "21.0"}, {30, kVmeasColumn, "22.0"}, {10, kSPendColumn, "0.80"}, {20, kSPendColumn, "0.72"},
    {30, kSPendColumn, "0.74"},
};
constexpr double kCfmPerM3s = 2118.88;

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The plant's readings typed and derived: a hood read without a velocity
// keeps its design airflow (hood 20 0.6 m3/s, hood 40 0.4 m3/s) as the
// derivation goes, never the defaults' "Q hood target airflow" (999 cfm,
// 0.471 m3/s) nor what an earlier derivation left; so the defaults' airflow
// changes nothing, the same readings give the same factors after any
// history, and the project saved with them keeps hood 20's airflow (not the
// 999 cfm default), which a fresh program opening it derives with. Told:
// hood 40, read at its hood alone, lacks the readings that would fix it.
TEST(Calibration, AHoodReadWithoutAVelocityKeepsItsDesignAirflow) {
    testing::FakeUi ui;
    const std::string plant = kProjects + "plant_si.seg";
    const auto deriveThePlant = [&ui, &plant] {
        ui.answers = {vbNo};  // the project before is not saved, where it is asked
        EXPECT_TRUE(OpenThroughTheFileMenu(ui, plant));
        Type(kPlantSiReadings);
        return PressAndWait();
    };
    ResetStore();
    SetProgramDefaults();
    const CorrectionFactorsDerived fresh = deriveThePlant();
    ASSERT_TRUE(fresh.settled);
    const std::vector<Factor> expected = FactorsDerived();
    EXPECT_NEAR(g.Qdry[20] / kCfmPerM3s, 0.6, 0.001);
    EXPECT_NEAR(g.Qdry[40] / kCfmPerM3s, 0.4, 0.001);
    const Single designAirflow20 = g.Qdry[20], designAirflow40 = g.Qdry[40];
    for (const HoodNotReproduced& h : fresh.notReproduced) {
        SCOPED_TRACE(h.id);
        EXPECT_TRUE(h.noVelocityRead || h.noEndSPRead) << FnCorrectionsNotReproducedText(fresh);
    }
    EXPECT_EQ(FnCorrectionsNotReproducedText(fresh).find("contradict"), std::string::npos)
        << FnCorrectionsNotReproducedText(fresh);

    // The defaults' airflow at 0.3 m3/s, derived again from the same start.
    ASSERT_TRUE(StoreTypedDefault(0, "0.3").stored);
    EXPECT_TRUE(ComputeCorrectionFactorsNow().settled);
    ExpectSameFactors(expected, FactorsDerived());
    EXPECT_NEAR(g.Qdry[20] / kCfmPerM3s, 0.6, 0.001);

    // Saved, opened in a fresh program and derived once with the readings it
    // holds: the file keeps hood 20's airflow, not a default.
    const std::string saved = (std::filesystem::temp_directory_path() /
                               ("tarmelo-plant-si-" + std::to_string(::getpid()) + ".seg"))
                                  .string();
    g.CurrentFileName = saved;
    ASSERT_NE(OpenOrSaveFile(kTrue, saved, ".SEG"), 0);
    EXPECT_EQ(FileText(saved).find("20,\"QT=\",999"), std::string::npos);
    ResetStore();
    SetProgramDefaults();
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, saved));
    EXPECT_TRUE(ComputeCorrectionFactorsNow().settled);
    // The same airflow to the last bit: the file keeps the standard airflow
    // the derivation held.
    EXPECT_EQ(g.Qdry[20], designAirflow20);
    EXPECT_EQ(g.Qdry[40], designAirflow40);
    std::filesystem::remove(saved);

    // After each measured kind and a derivation of other readings on it.
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.measured) continue;
        SCOPED_TRACE(k.name);
        for (const EarlierDerivation& earlier : kEarlier) {
            SCOPED_TRACE(earlier.what);
            k.build();
            Type(earlier.readings);
            PressAndWait();
            EXPECT_TRUE(deriveThePlant().settled);
            ExpectSameFactors(expected, FactorsDerived());
        }
    }
}


// The kind measured at the hoods alone, its factors derived: each history
// below (hood 10's end static pressure changed to 6.0 and derived; hood 40
// at 9000 fpm derived and measured mode ticked) ends with the kind's own
// readings typed back and derived, which gives the factors a derivation of
// them gives at once in the same program, to the last bit: FcorEntr of 30
// and 40 0 and 0.14908, hood 10 at 1,069.8 acfm (an earlier derivation's
// airflow kept by a hood read without a velocity gave 8.106 and 10.890,
// hood 10 3,089.7 cfm).
TEST(Calibration, TheHoodsAloneKindGivesItsFactorsAfterAnyHistoryToTheLastBit) {
    testing::FakeUi ui;
    const ProjectKind* kind = nullptr;
    for (const ProjectKind& k : ProjectKinds())
        if (std::string(k.name) == "measured at the hoods alone, Fcorr derived") kind = &k;
    ASSERT_NE(kind, nullptr);
    kind->build();
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    const std::vector<Factor> fresh = FactorsDerived();

    struct History {
        const char* what;
        std::vector<Reading> readings;
        bool tick;  // "Use measured values to model system" ticked after the derivation, not waited for
    };
    const History histories[] = {
        {"hood 10's end static pressure at 6.0", {{10, kSPendColumn, "6.0"}}, false},
        {"hood 40 at 9000 fpm, ticked", {{40, kVmeasColumn, "9000"}}, true},
    };
    for (const History& h : histories) {
        SCOPED_TRACE(h.what);
        kind->build();
        std::vector<std::string> texts;
        std::vector<Single> values;
        for (const Reading& r : h.readings) {
            values.push_back(ReadingIn(r.id, r.column));
            texts.push_back(testing::kinds_detail::Text("%.9g", std::fabs(values.back())));
        }
        Type(h.readings);
        if (h.tick) {
            ComputeCorrectionFactorsNow();
            testing::kinds_detail::TickUseMeasuredValues();
        } else {
            PressAndWait();
        }
        for (std::size_t i = 0; i < h.readings.size(); ++i) {
            TypeReading(h.readings[i].id, h.readings[i].column, texts[i]);
            ASSERT_EQ(ReadingIn(h.readings[i].id, h.readings[i].column), values[i]);
        }
        EXPECT_TRUE(ComputeCorrectionFactorsNow().settled);
        const std::vector<Factor> again = FactorsDerived();
        ASSERT_EQ(again.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(again[i].value, fresh[i].value) << fresh[i].name;
    }
}

// Every factor the same as expected, to the last bit.
void ExpectExactlyTheSameFactors(const std::vector<Factor>& expected, const std::vector<Factor>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i].value, expected[i].value) << expected[i].name;
}

// The S.I. plant derived, saved while the derivation is under way, and the
// save opened in a program just started and derived again: the file holds
// the design the factors replaced, so the other program derives from the
// model the session derived from, and every factor is the session's, to the
// last bit (FcorEntr of the main 140, which nobody read, is 0.118 in the
// session; it was 0.041 in a fresh program when the design lived in memory
// alone, as it still is from a file of an earlier version; hood 40's
// coefficient 3.352 and 3.341).
TEST(Calibration, ASavedDerivationDerivesInAnotherProgramAsInTheSession) {
    testing::FakeUi ui;
    ResetStore();
    SetProgramDefaults();
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "plant_si.seg"));
    Type(kPlantSiReadings);
    ASSERT_TRUE(PressAndWait().settled);
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    const std::vector<Factor> session = FactorsDerived();
    const std::string saved = (std::filesystem::temp_directory_path() /
                               ("tarmelo-plant-si-kept-" + std::to_string(::getpid()) + ".seg"))
                                  .string();
    g.CurrentFileName = saved;
    ASSERT_NE(OpenOrSaveFile(kTrue, saved, ".SEG"), 0);
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, saved));
    std::filesystem::remove(saved);
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    ExpectExactlyTheSameFactors(session, FactorsDerived());
}

// The readings named (their texts aside) as the project holds them now,
// typed as the grid shows them: texts holds the typed texts.
std::vector<Reading> ReadingsAsHeld(const std::vector<Reading>& readings, std::vector<std::string>& texts) {
    texts.clear();
    for (const Reading& r : readings)
        texts.push_back(testing::kinds_detail::Text("%.9g", std::fabs(ReadingIn(r.id, r.column))));
    std::vector<Reading> held;
    for (std::size_t i = 0; i < readings.size(); ++i)
        held.push_back({readings[i].id, readings[i].column, texts[i].c_str()});
    return held;
}

// The toggles screen's "Use measured values to model system" cleared, with
// the exclusions the screen applies, and the refresh after it.
void UntickUseMeasuredValues() {
    ToggleFlag(0) = kFalse;
    ApplyToggleExclusions();
    ComputeSystem();
}

// What the user did in the program before the project's own readings are
// derived again: derivations of other readings, typed over the project's
// and typed back as the project held them, and measured mode left and
// entered again. Each on hoods 10, 20 and 30, which every measured project
// below measures in full.
struct History {
    const char* what;
    std::function<void()> run;
};

const std::vector<History>& Histories() {
    static const std::vector<History> histories = {
        {"another reading changed and derived first",
         [] {
             std::vector<std::string> texts;
             const std::vector<Reading> own = ReadingsAsHeld({{10, kSPendColumn, ""}}, texts);
             Type({{10, kSPendColumn, "6.0"}});
             PressAndWait();
             Type(own);
         }},
        {"two derivations first, the second not waited for",
         [] {
             std::vector<std::string> texts;
             const std::vector<Reading> own = ReadingsAsHeld({{20, kSPendColumn, ""}, {30, kVmeasColumn, ""}}, texts);
             Type({{20, kSPendColumn, "1.0"}});
             PressAndWait();
             Type({{30, kVmeasColumn, "100"}});
             ComputeCorrectionFactorsNow();
             Type(own);
         }},
        {"measured mode left and entered again",
         [] {
             std::vector<std::string> texts;
             const std::vector<Reading> own = ReadingsAsHeld({{30, kSPhColumn, ""}}, texts);
             Type({{30, kSPhColumn, "3"}});
             PressAndWait();
             UntickUseMeasuredValues();
             Type(own);
             testing::kinds_detail::TickUseMeasuredValues();
         }},
    };
    return histories;
}

// The project made as `make` makes it and derived at once, then made again,
// worked on through each history and derived: the same factors every time,
// to the last bit.
void ExpectTheSameFactorsAfterEveryHistory(const std::function<void()>& make) {
    make();
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    const std::vector<Factor> atOnce = FactorsDerived();
    for (const History& h : Histories()) {
        SCOPED_TRACE(h.what);
        make();
        h.run();
        ComputeCorrectionFactorsNow();
        ExpectExactlyTheSameFactors(atOnce, FactorsDerived());
    }
}

// A project with measured values, made in a program: every measured kind,
// and the five-hood plant's design opened and read at hoods 10, 20 and 30
// (hoods 40 and 50 read at nothing, so they keep their airflows as the
// factors are derived).
struct MeasuredProject {
    std::string name;
    std::function<void()> make;
    bool derivedBeforeSaving;  // saved with the factors its readings give
};

std::vector<MeasuredProject> MeasuredProjects(testing::FakeUi& ui) {
    std::vector<MeasuredProject> projects;
    for (const ProjectKind& k : ProjectKinds())
        if (k.measured) projects.push_back({k.name, k.build, false});
    projects.push_back({"the five-hood plant read at three hoods", [&ui] {
                            testing::StartProgramHoldingNothing();
                            ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "plant_design.seg"));
                            Type(kPlantReadings);
                        },
                        true});
    return projects;
}

// Every measured project made in the program: a derivation gives the
// factors a derivation at once gives, whatever ran before it.
TEST(Calibration, EveryMeasuredProjectGivesItsFactorsAfterAnyHistoryToTheLastBit) {
    testing::FakeUi ui;
    for (const MeasuredProject& p : MeasuredProjects(ui)) {
        SCOPED_TRACE(p.name);
        ExpectTheSameFactorsAfterEveryHistory(p.make);
    }
}

// The same with every measured project saved as it was made (the plant with
// its factors derived) and opened in a program just started: the design is
// then the file's values, which the file keeps no other copy of; of a
// project saved with factors, each hood's airflow from the derivation among
// them (the basis of a measured velocity, and the standard airflow it
// computes with).
TEST(Calibration, EveryMeasuredProjectOpenedFromItsFileGivesItsFactorsAfterAnyHistoryToTheLastBit) {
    testing::FakeUi ui;
    testing::TempFolder folder;
    int file = 0;
    for (const MeasuredProject& p : MeasuredProjects(ui)) {
        SCOPED_TRACE(p.name);
        p.make();
        if (p.derivedBeforeSaving) PressAndWait();
        const std::string path = folder.Path("project" + std::to_string(++file) + ".seg");
        g.CurrentFileName = path;
        ASSERT_NE(OpenOrSaveFile(kTrue, path, ".SEG"), 0);
        ExpectTheSameFactorsAfterEveryHistory([&ui, &path] {
            testing::StartProgramHoldingNothing();
            ASSERT_TRUE(OpenThroughTheFileMenu(ui, path));
        });
    }
}

// The kind measured at the hoods alone, its factors derived and saved
// (hoods_alone.seg), opened in a program just started and derived at once:
// FcorEntr of 30 and 40 0.121824048 and 0.487905771. Hood 10's end static
// pressure typed as 6.0 and derived first, then the file's reading typed
// back and derived: the same factors to the last bit (the standard airflow
// of each hood, which the file keeps as its design, was the one the earlier
// derivation left: 0.0880252048 and 0.443675846). Measured mode left, the
// hoods have the file's airflows back.
TEST(Calibration, TheHoodsAloneFileOpenedGivesItsFactorsAfterAnotherDerivation) {
    testing::FakeUi ui;
    const std::string file = kProjects + "hoods_alone.seg";
    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, file));
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    EXPECT_EQ(g.FcorEntr[30], 0.121824048f);
    EXPECT_EQ(g.FcorEntr[40], 0.487905771f);
    const std::vector<Factor> atOnce = FactorsDerived();

    testing::StartProgramHoldingNothing();
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, file));
    const Int hoods[] = {10, 20, 30, 40};
    std::vector<Single> opened;
    for (Int hood : hoods) opened.push_back(g.Qdry[hood]);
    std::vector<std::string> texts;
    const std::vector<Reading> own = ReadingsAsHeld({{10, kSPendColumn, ""}}, texts);
    const Single held = g.MeasSPend[10];
    Type({{10, kSPendColumn, "6.0"}});
    PressAndWait();
    Type(own);
    ASSERT_EQ(g.MeasSPend[10], held);
    EXPECT_TRUE(ComputeCorrectionFactorsNow().settled);
    EXPECT_EQ(g.FcorEntr[30], 0.121824048f);
    EXPECT_EQ(g.FcorEntr[40], 0.487905771f);
    ExpectExactlyTheSameFactors(atOnce, FactorsDerived());

    // Measured mode left: each hood's airflow is the file's again.
    MeasuredModeTick();
    UntickUseMeasuredValues();
    for (std::size_t i = 0; i < opened.size(); ++i) EXPECT_EQ(g.Qdry[hoods[i]], opened[i]) << hoods[i];
}

// The label of a hood's airflow basis says what its airflow is. The S.I.
// plant derived: hoods 10 and 30, read with a velocity, move the air of
// their "measured velocity"; 20 and 40, read without one, keep the design's
// airflow, on the design's basis "dry air at NTP" (not the "measured
// velocity" the derivation gives every hood to hold it), while the
// derivation lasts and after it. Measured mode left, the design's bases are
// back. Saved and opened in a fresh program, whose design is not in the
// file, 20 and 40 keep the standard airflow they were saved with, and read
// so. Out of the measured modes, a hood given "measured velocity" by the
// user reads what the user gave.
TEST(Calibration, AHoodReadWithoutAVelocityReadsTheBasisOfItsAirflow) {
    testing::FakeUi ui;
    const auto expectBases = [](const char* read, const char* notRead) {
        for (Int id : {10, 30}) EXPECT_EQ(FnQinputBasisTextForId(id), read) << id;
        for (Int id : {20, 40}) EXPECT_EQ(FnQinputBasisTextForId(id), notRead) << id;
    };
    ResetStore();
    SetProgramDefaults();
    ui.answers = {vbNo};  // the project before is not saved, where it is asked
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "plant_si.seg"));
    expectBases("dry air at NTP", "dry air at NTP");
    Type(kPlantSiReadings);
    ASSERT_TRUE(ComputeCorrectionFactorsNow().settled);
    ComputeSystem();
    for (Int id : {10, 20, 30, 40}) EXPECT_EQ(g.Qinputbasis[id], 3) << id;  // how the derivation holds them
    expectBases("measured velocity", "dry air at NTP");
    MeasuredModeTick();
    ComputeSystem();
    ASSERT_NE(g.UseMeasuredValues, kFalse);
    expectBases("measured velocity", "dry air at NTP");

    testing::TempFolder folder;
    const std::string saved = folder.Path("plant.seg");
    g.CurrentFileName = saved;
    ASSERT_NE(OpenOrSaveFile(kTrue, saved, ".SEG"), 0);
    UntickUseMeasuredValues();
    expectBases("dry air at NTP", "dry air at NTP");

    ResetStore();
    SetProgramDefaults();
    ui.answers = {vbNo};  // the project before is not saved, where it is asked
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, saved));
    ASSERT_NE(g.UseMeasuredValues, kFalse);
    expectBases("measured velocity", "dry air at NTP");

    ResetStore();
    SetProgramDefaults();
    ui.answers = {vbNo};  // the project before is not saved, where it is asked
    ASSERT_TRUE(OpenThroughTheFileMenu(ui, kProjects + "plant_si.seg"));
    g.Qinputbasis[40] = 3;
    EXPECT_EQ(FnQinputBasisTextForId(40), "measured velocity");
}

}  // namespace
}  // namespace tml
