// The air given at the hoods and in the defaults row is completed by the
// recompute before its passes, the air they mix after them: whatever screen
// is shown (or none), the relative humidity, wet bulb, dew point and
// enthalpy follow from each duct's dry bulb and given second value (or its
// mix), so a screen that works them out again changes nothing and a file
// saved right after Open holds them.
//
// Expected figures are worked out apart from the program, in double
// precision: the saturation pressure over water (Goff-Gratch, 0.73916 in. Hg
// at 70 F, 1.42192 at 90 F; ASHRAE's tables give 0.7398 and 1.4233), the site
// pressure 29.921 x (1 - 6.73e-6 x altitude)^5.258 and the enhancement factor
// 1.0045.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/computeduct.h"
#include "engine/psychro.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/startup_system.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

// 70 F with a humidity ratio of 0.008.
constexpr double kRelHum70At0008SeaLevel = 51.1729;
constexpr double kRelHum70At0008At5000Ft = 42.7442;  // site pressure 24.9927 in. Hg
constexpr double kWetBulb70At0008 = 58.76;
constexpr double kDewPoint70At0008 = 51.15;
constexpr double kEnthalpy70At0008 = 25.5366;  // 0.24 x 70 + (0.444 x 70 + 1061) x 0.008
// 90 F at 40 % relative humidity, sea level.
constexpr double kHumidityRatio90At40 = 0.0121076;
// 70 F with a humidity ratio of 0.012, sea level.
constexpr double kRelHum70At0012 = 76.2751;

// The start-up system with the air the file of an older save may hold: the
// derived values of the defaults row and the hoods left stale.
void BuildWithStaleAir() {
    testing::BuildStartUpSystem();
    for (Int id : {Int(0), Int(10), Int(20), Int(30), Int(40)}) {
        g.RelHum[id] = 0;
        g.Twb[id] = 0;
        g.Tdew[id] = 0;
        g.Enthalpy[id] = 0;
        g.PsychInputPair[id] = kPairHumidityRatio;
    }
    g.DefaultHumidityRatio = 0.005f;
    g.DefaultTemperature = 60;
}

TEST(GivenAir, TheRecomputeCompletesTheDefaultsRowAndTheHoodsFromTheirInputs) {
    struct Case {
        const char* what;
        Single altitude;
        double relHum;
    };
    const Case cases[] = {{"sea level", 0, kRelHum70At0008SeaLevel},
                          {"5000 ft", 5000, kRelHum70At0008At5000Ft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildWithStaleAir();
        g.Altitude = c.altitude;
        ComputeSystem();
        for (Int id : {Int(0), Int(10), Int(40)}) {
            EXPECT_EQ(g.Tdb[id], 70.0f) << id;  // the inputs stay as given
            EXPECT_EQ(g.H2O[id], 0.008f) << id;
            EXPECT_NEAR(g.RelHum[id], c.relHum, 0.02) << id;
            EXPECT_NEAR(g.Enthalpy[id], kEnthalpy70At0008, 1e-3) << id;
        }
        // The mains, the fan and the duct after it mix air of one state.
        for (Int id : {Int(140), Int(340), kFanInletId, kFanId, kFanOutletId}) {
            EXPECT_NEAR(g.RelHum[id], c.relHum, 0.02) << id;
            EXPECT_NEAR(g.Enthalpy[id], kEnthalpy70At0008, 1e-3) << id;
        }
        if (c.altitude == 0) {
            EXPECT_NEAR(g.Twb[0], kWetBulb70At0008, 0.02);
            EXPECT_NEAR(g.Tdew[0], kDewPoint70At0008, 0.02);
        }
        EXPECT_EQ(g.DefaultHumidityRatio, g.H2O[0]);
        EXPECT_EQ(g.DefaultTemperature, g.Tdb[0]);
    }
}

// A relative humidity given (typed on the airflow screen) fixes the
// humidity ratio, which the passes then mix downstream; a main's air is the
// mix the recompute gives it, completed from that mix whatever was given
// for it before (a relative humidity typed on the Quick Inputs grid).
TEST(GivenAir, ARelativeHumidityGivenFixesTheHumidityRatioAndTheMixFollows) {
    BuildWithStaleAir();
    g.Tdb[20] = 90;
    // Typed: turned into the humidity ratio at once.
    g.RelHum[20] = 40;
    g.PsychInputPair[20] = kPairRelativeHumidity;
    ComputePsychValuesForId(20);
    g.RelHum[240] = 12.5f;
    g.PsychInputPair[240] = kPairRelativeHumidity;
    g.Twb[240] = 1;
    ComputeSystem();
    EXPECT_EQ(g.RelHum[20], 40.0f);
    EXPECT_NEAR(g.H2O[20], kHumidityRatio90At40, 2e-6);
    // Hood 20 enters 240: warmer, wetter air than the hoods before it.
    const double tdb = g.Tdb[240], w = g.H2O[240];
    EXPECT_GT(tdb, 70);
    EXPECT_GT(w, 0.008);
    EXPECT_LT(w, kHumidityRatio90At40);
    EXPECT_NEAR(g.Enthalpy[240], 0.24 * tdb + (0.444 * tdb + 1061) * w, 1e-3);
    EXPECT_NE(g.RelHum[240], 12.5f);
    EXPECT_GT(g.Twb[240], 50);
    EXPECT_LT(g.Twb[240], tdb);
}

// The air is completed from the humidity ratio the file keeps, not from the
// value typed last (the in-memory PsychInputPair): 80 % typed at 70 F and sea
// level is a ratio of 0.0125975, which holds when the altitude or the dry
// bulb changes afterwards, as it does for the same project opened from its
// file (where no pair is kept); the relative humidity follows, 66.82 % at
// 5000 ft (site pressure 24.9927 in. Hg). For the defaults row and a hood.
TEST(GivenAir, TheHumidityRatioHoldsWhateverWasTyped) {
    constexpr double kRatio70At80 = 0.0125975;
    constexpr double kRelHum70At5000Ft = 66.82;
    for (Int id : {Int(0), Int(10)}) {
        for (bool altitude : {true, false}) {
            SCOPED_TRACE(std::to_string(id) + (altitude ? ", altitude" : ", dry bulb"));
            BuildWithStaleAir();
            g.Tdb[id] = 70;
            g.RelHum[id] = 80;
            g.PsychInputPair[id] = kPairRelativeHumidity;
            ComputePsychValuesForId(id);
            ComputeSystem();
            const Single w = g.H2O[id];
            EXPECT_NEAR(w, kRatio70At80, 2e-7);
            if (altitude)
                g.Altitude = 5000;
            else
                g.Tdb[id] = 90;
            ComputeSystem();
            EXPECT_EQ(g.H2O[id], w);
            if (altitude) {
                EXPECT_NEAR(g.RelHum[id], kRelHum70At5000Ft, 0.01);
            } else {
                EXPECT_LT(g.RelHum[id], 50);
            }
            // The same air with no pair kept, as a file opens it.
            const Single rh = g.RelHum[id];
            g.PsychInputPair[id] = kPairHumidityRatio;
            ComputeSystem();
            EXPECT_EQ(g.H2O[id], w);
            EXPECT_EQ(g.RelHum[id], rh);
        }
    }
}

// Modelling the installed system, a hood whose humidity ratio was measured
// computes with the reading, whatever the design gave (here a relative
// humidity): the reading is kept to the last bit, even above what the dry
// bulb holds, and the rest follows from it.
TEST(GivenAir, AMeasuredHoodKeepsItsReading) {
    const struct {
        Single reading;
        double relHum;
    } cases[] = {{0.012f, kRelHum70At0012}, {0.03f, 99.0}};  // above saturation: held at 99 %
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        BuildWithStaleAir();
        g.RelHum[10] = 30;
        g.PsychInputPair[10] = kPairRelativeHumidity;
        g.MeasHumRat[10] = c.reading;
        testing::kinds_detail::TickUseMeasuredValues();
        ComputeSystem();
        EXPECT_EQ(g.H2O[10], c.reading);
        EXPECT_NEAR(g.RelHum[10], c.relHum, 0.02);
        ComputePsychValuesOfGivenAir();
        EXPECT_EQ(g.H2O[10], c.reading);
    }
}

// Over every kind of project: the air the recompute left is complete, so
// working it out again (as the airflow screen does on its load, refresh and
// timer, for the defaults row, the hoods and the duct it shows) changes no
// value of the model.
TEST(GivenAir, WorkedOutAgainAfterTheRecomputeChangesNothing) {
    for (const testing::ProjectKind& k : testing::ProjectKinds()) {
        SCOPED_TRACE(k.name);
        k.build();
        try {
            ComputeSystem();
        } catch (const RuntimeError&) {
            // A project that cannot be computed holds what the recompute left.
        }
        const std::unique_ptr<Store> computed = SnapshotStore();
        ComputePsychValuesOfGivenAir();
        for (Int id = 0; id <= kMaxDuctId; ++id) {
            if (id != 0 && g.IdInUse[id] == 0) continue;
            ComputeGivenPsychValuesForId(id);
        }
        ComputePsychValuesOfMixedAir();
        EXPECT_TRUE(g == *computed);
    }
}

// ---- Air out of range in a file ----

// text with the first line that starts with `start` (with `whole`, that
// reads `start`) replaced by `line`; "" when the text has no such line.
std::string WithLine(const std::string& text, const std::string& start, const std::string& line, bool whole = false) {
    std::string out;
    bool replaced = false;
    for (const std::string& l : testing::ProjectFileLines(text)) {
        const bool hit = !replaced && (whole ? l == start : l.starts_with(start));
        out += (hit ? line : l) + "\r\n";
        replaced = replaced || hit;
    }
    return replaced ? out : std::string();
}

// The items of a file's line that starts with `start`, as written.
std::vector<std::string> ItemsOfLine(const std::string& text, const std::string& start) {
    for (const std::string& l : testing::ProjectFileLines(text)) {
        if (!l.starts_with(start)) continue;
        std::vector<std::string> items;
        std::size_t from = 0;
        for (std::size_t comma; (comma = l.find(',', from)) != std::string::npos; from = comma + 1)
            items.push_back(l.substr(from, comma - from));
        items.push_back(l.substr(from));
        return items;
    }
    return {};
}

// The file opened in a program just started and saved, then that save
// opened in another and saved: the texts of both saves.
std::pair<std::string, std::string> OpenSaveOpenSave(testing::TempFolder& folder, const std::string& file) {
    testing::FakeUi ui;
    std::string saves[2];
    std::string open = file;
    for (int n = 0; n < 2; ++n) {
        testing::StartProgramHoldingNothing();
        EXPECT_TRUE(testing::OpenThroughTheFileMenu(ui, open)) << open;
        const std::string saved = folder.Path("save" + std::to_string(n) + ".seg");
        g.CurrentFileName = saved;
        EXPECT_TRUE(OpenOrSaveFile(kTrue, saved, ".SEG"));
        saves[n] = testing::ReadFile(saved);
        open = saved;
    }
    return {saves[0], saves[1]};
}

// Air a file may hold that no entry stores: a humidity ratio below 0 (of a
// hood, of the defaults row, of a reading a measured hood computes with, of
// a device's own air or known point), above the most the dry bulb holds, a
// relative humidity outside 0..100, a dry bulb out of every range. The file
// opens, and saved, opened again and saved again, gives the first save:
// what the open made of the value is what the file then keeps. A hood's
// ratio below 0 is 0 at the open (the recompute clears it), and the relative
// humidity saved with it is that of dry air: 0 (it had been worked out from
// the negative ratio, 1 for -0.001, 99 for -1, and became 0 only after the
// next open). The defaults row keeps its ratio, as an entry keeps one typed
// there (flagged). A hood's ratio is cleared also in a project whose site
// pressure cannot be formed.
TEST(AirOutOfRangeInAFile, OpensAndReopensAsItsOwnSave) {
    testing::TempFolder folder;
    const std::string startUp = testing::ReadFile(TARMELO_TEST_PROJECTS "/history/start_up.seg");
    const std::string measuredMode = WithLine(startUp, "\"b\",", "\"b\",-1,-1,0,-1");
    struct Case {
        const char* what;
        std::string file;
        const char* airLine;  // the start of the line of the air the case is about
        const char* ratio;    // its humidity ratio and relative humidity as saved; nullptr: not checked
        const char* relHum;
    };
    const char* hood10 = "10,\"T=\",";
    const char* defaults = "\"j\",";
    const Case cases[] = {
        {"hood 10 with -0.001 (the file as found)",
         testing::ReadFile(TARMELO_TEST_PROJECTS "/reopen/humidity_ratio_negative_hood_10.seg"), hood10, "0", "0"},
        // Where the site's pressure cannot be formed (an altitude beyond
        // reach: the project cannot be computed), the ratio is cleared all
        // the same; the rest of the air is not worked out.
        {"hood 10 with -0.001 at an altitude beyond reach",
         WithLine(testing::ReadFile(TARMELO_TEST_PROJECTS "/recompute/altitude_out_of_limits.seg"), hood10,
                  "10,\"T=\",70,-0.001,0.993035,0.9964279,0,0"),
         hood10, "0", nullptr},
        {"hood 10 with -1", WithLine(startUp, hood10, "10,\"T=\",70,-1,0.993035,0.9964279,51.17287,0"), hood10, "0",
         "0"},
        {"the defaults row with -0.001", WithLine(startUp, defaults, "\"j\",999,3000,4E-04,70,-0.001,50"), defaults,
         "-0.001", nullptr},
        {"a measured hood read at -0.001",
         WithLine(measuredMode, "10,0,0,0,0,0,0,0,0", "10,0,-0.001,0,0,0,0,0,0", true), hood10, "0", "0"},
        {"hood 10 with 0.5 at 70 F", WithLine(startUp, hood10, "10,\"T=\",70,0.5,0.993035,0.9964279,51.17287,0"),
         hood10, nullptr, nullptr},
        {"hood 10 at 120 % relative humidity",
         WithLine(startUp, hood10, "10,\"T=\",70,0.008,0.993035,0.9964279,120,0"), hood10, nullptr, nullptr},
        {"hood 10 at -5 % relative humidity",
         WithLine(startUp, hood10, "10,\"T=\",70,0.008,0.993035,0.9964279,-5,0"), hood10, nullptr, nullptr},
        {"hood 10 at -600 F", WithLine(startUp, hood10, "10,\"T=\",-600,0.008,0.993035,0.9964279,51.17287,0"),
         hood10, nullptr, nullptr},
        {"hood 10 at 2000 F", WithLine(startUp, hood10, "10,\"T=\",2000,0.008,0.993035,0.9964279,51.17287,0"),
         hood10, nullptr, nullptr},
        {"the defaults row at -600 F", WithLine(startUp, defaults, "\"j\",999,3000,4E-04,-600,0.008,50"), defaults,
         nullptr, nullptr},
        // Device 630 given its own air, a ratio of -0.001; and a device's
        // known point at a ratio of -0.01.
        {"a device with its own air at -0.001",
         WithLine(WithLine(startUp, "1,630,", "1,630,0,3627.658,-1,0,0.99520564,0,0,\"\\\",\"\\\""),
                  "630,\"T=\",", "630,\"T=\",70.00001,-0.001,0.9918177,0.99659175,0,0"),
         "630,\"T=\",", nullptr, nullptr},
        {"a device's known point at -0.01",
         WithLine(startUp, "1,630,", "1,630,0,3627.658,0,0,0.99520564,-0.01,0,\"\\\",\"\\\""), "1,630,", nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.file.empty());
        const std::string file = folder.Write("case.seg", c.file);
        const auto [first, again] = OpenSaveOpenSave(folder, file);
        EXPECT_EQ(testing::ProjectFileDifference(first, again), "");
        // The items of the hood's line ("10","T=",Tdb,H2O,...,RelHum) and of
        // the defaults' ("j",airflow,Vt,roughness,Tdb,H2O,RelHum).
        const bool ofDefaults = std::string(c.airLine) == defaults;
        const std::size_t ratioItem = ofDefaults ? 5 : 3, relHumItem = 6;
        const std::vector<std::string> air = ItemsOfLine(first, c.airLine);
        ASSERT_GT(air.size(), relHumItem);
        if (c.ratio) {
            EXPECT_EQ(air[ratioItem], c.ratio);
        }
        if (c.relHum) {
            EXPECT_EQ(air[relHumItem], c.relHum);
        }
    }
}

// The file of hood 10 below 0 opened after another project, merely made or
// worked on through the screens, saves as it saves in a program just started.
TEST(AirOutOfRangeInAFile, OpensAlikeWhateverTheProgramHeldBefore) {
    testing::TempFolder folder;
    const std::string file = TARMELO_TEST_PROJECTS "/reopen/humidity_ratio_negative_hood_10.seg";
    const std::string fresh = OpenSaveOpenSave(folder, file).first;
    testing::FakeUi ui;
    for (const testing::ProgramBefore& before : testing::ProgramsBefore(testing::ProjectKindNamed("S.I."))) {
        SCOPED_TRACE(before.name);
        before.make();
        ASSERT_TRUE(testing::OpenThroughTheFileMenu(ui, file));
        const std::string saved = folder.Path("after.seg");
        g.CurrentFileName = saved;
        ASSERT_TRUE(OpenOrSaveFile(kTrue, saved, ".SEG"));
        EXPECT_EQ(testing::ProjectFileDifference(fresh, testing::ReadFile(saved)), "");
    }
}

// The same in a generated system of 30 branches, the ratio below 0 on one
// of its hoods (115).
TEST(AirOutOfRangeInAFile, AGeneratedSystemsHoodBelowZeroReopensAsItsOwnSave) {
    testing::TempFolder folder;
    testing::FakeUi ui;
    testing::BuildStraightLineSystem(30);
    ASSERT_NE(FnIsBranchEntry(115), 0);
    const std::string built = folder.Path("thirty.seg");
    g.CurrentFileName = built;
    ASSERT_TRUE(OpenOrSaveFile(kTrue, built, ".SEG"));
    std::vector<std::string> air = ItemsOfLine(testing::ReadFile(built), "115,\"T=\",");
    ASSERT_EQ(air.size(), 8u);
    air[3] = "-0.001";
    std::string line;
    for (const std::string& item : air) line += (line.empty() ? "" : ",") + item;
    const std::string file = folder.Write("case.seg", WithLine(testing::ReadFile(built), "115,\"T=\",", line));
    const auto [first, again] = OpenSaveOpenSave(folder, file);
    EXPECT_EQ(testing::ProjectFileDifference(first, again), "");
    air = ItemsOfLine(first, "115,\"T=\",");
    ASSERT_EQ(air.size(), 8u);
    EXPECT_EQ(air[3], "0");
    EXPECT_EQ(air[6], "0");
}

// A pressure of 0 on the suction side is +0, not -0: equal, but not the same
// bits, and a duct a screen computes on its own to show it would seem to
// have changed the project. A pressure that is not 0 takes its side's sign.
TEST(FanSideSign, NoPressureStaysPlusZero) {
    testing::BuildStartUpSystem();
    g.SPfixed[10] = 0;
    g.SPslot[10] = 0;
    g.SPfixed[20] = 0.5f;
    g.SPfixed[kFanInletId] = 0;
    ComputeSystem();
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (g.IdInUse[id] == 0 || g.SPfixed[id] != 0) continue;
        EXPECT_FALSE(std::signbit(g.SPfixed[id])) << id;
    }
    for (Int id : {Int(10), Int(140), kFanInletId}) EXPECT_FALSE(std::signbit(g.SPslot[id])) << id;
    EXPECT_EQ(g.SPfixed[20], -0.5f);

    // The duct into the fan computed on its own in a project whose recompute
    // raises (an altitude whose air pressure overflows) before it reaches the
    // step that clears a main's fixed loss.
    g.Altitude = -1e30f;
    g.SPfixed[kFanInletId] = 0;
    EXPECT_THROW(ComputeDuct(kFanInletId, kFalse), RuntimeError);
    EXPECT_FALSE(std::signbit(g.SPfixed[kFanInletId]));
}

}  // namespace
}  // namespace tml
