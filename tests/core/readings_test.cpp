// A reading typed for a duct is taken or refused alike on every table that
// takes it (the measured values grid, the data acquisition grid, the
// schematic's and Quick Inputs' table), and one that a table shows is
// emptied there, whatever the duct holding it.
#include "engine/readings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/inputtable.h"
#include "engine/measuredtables.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "support/fake_ui.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"

namespace tml {
namespace {

constexpr int kNoColumn = -1;

Single& Held(Reading r, Int id) {
    switch (r) {
        case Reading::HoodStaticPressure: return g.MeasSPh[id];
        case Reading::EndStaticPressure: return g.MeasSPend[id];
        case Reading::Velocity: return g.Vmeas[id];
        case Reading::Temperature: return g.MeasTdb[id];
        case Reading::HumidityRatio: return g.MeasHumRat[id];
        case Reading::VelocityPressure: return g.VPTraverse(id, 1, 1);
    }
    return g.Vmeas[id];
}

int InputTableColumnTitled(const std::string& title) {
    for (int col = 0; col < InputTableColumnCount(InputTableKind::Schematic); ++col)
        if (FnInputTableColumn(InputTableKind::Schematic, col).title == title) return col;
    return kNoColumn;
}

// A table that takes readings, as a user types into it: the refusal its
// cell gives before anything is stored, and the store of Enter.
struct Place {
    const char* name;
    std::function<int(Reading)> column;  // kNoColumn where the table has none
    std::function<std::string(Int, int, const std::string&)> refusal;
    std::function<bool(Int, int, const std::string&)> store;
    std::function<std::string(Int, int)> shown;
};

std::vector<Place> Places() {
    const auto inputTable = [](InputTableKind kind, const char* name) {
        return Place{
            name,
            [](Reading r) {
                switch (r) {
                    case Reading::HoodStaticPressure: return InputTableColumnTitled("SPh");
                    case Reading::EndStaticPressure: return InputTableColumnTitled("SPend");
                    case Reading::Velocity: return InputTableColumnTitled("Vmeas");
                    default: return kNoColumn;
                }
            },
            [kind](Int id, int col, const std::string& t) { return FnInputTableRefusal(col, id, t, -1, kind); },
            [kind](Int id, int col, const std::string& t) { return StoreInputTableEdit(kind, id, col, t).stored; },
            [kind](Int id, int col) { return InputTableRowTexts(kind, id)[static_cast<std::size_t>(col)]; },
        };
    };
    return {
        {"measured values grid",
         [](Reading r) {
             switch (r) {
                 case Reading::HoodStaticPressure: return 5;
                 case Reading::EndStaticPressure: return 6;
                 case Reading::Velocity: return 7;
                 case Reading::Temperature: return 8;
                 case Reading::HumidityRatio: return 10;
                 default: return kNoColumn;
             }
         },
         [](Int id, int col, const std::string& t) { return FnMeasuredEntryRefusal(MeasuredValuesColumn(col), false, id, t); },
         [](Int id, int col, const std::string& t) { return StoreMeasuredValuesEntry(id, col, t).stored; },
         [](Int id, int col) { return MeasuredValuesRowTexts(id)[static_cast<std::size_t>(col)]; }},
        {"data acquisition grid",
         [](Reading r) {
             switch (r) {
                 case Reading::Temperature: return 5;
                 case Reading::HumidityRatio: return 6;
                 case Reading::Velocity: return 7;
                 case Reading::HoodStaticPressure: return 8;
                 case Reading::EndStaticPressure: return 9;
                 case Reading::VelocityPressure: return kFirstReadingColumn;
             }
             return kNoColumn;
         },
         [](Int id, int col, const std::string& t) {
             return FnMeasuredEntryRefusal(AcquisitionColumn(col), col >= kFirstReadingColumn, id, t);
         },
         [](Int id, int col, const std::string& t) { return StoreAcquisitionEntry(id, col, t).stored; },
         [](Int id, int col) { return AcquisitionRowTexts(id)[static_cast<std::size_t>(col)]; }},
        inputTable(InputTableKind::Schematic, "schematic's table"),
        inputTable(InputTableKind::QuickInputs, "Quick Inputs table"),
    };
}

constexpr Reading kReadings[] = {Reading::HoodStaticPressure, Reading::EndStaticPressure, Reading::Velocity,
                                 Reading::Temperature,        Reading::HumidityRatio,     Reading::VelocityPressure};

const char* NameOf(Reading r) {
    switch (r) {
        case Reading::HoodStaticPressure: return "hood SP";
        case Reading::EndStaticPressure: return "end SP";
        case Reading::Velocity: return "velocity";
        case Reading::Temperature: return "temperature";
        case Reading::HumidityRatio: return "humidity ratio";
        case Reading::VelocityPressure: return "traverse VP";
    }
    return "";
}

// A hood end with a size, and the duct into the fan (no hood), in use.
Int HoodWithASize() {
    for (Int id = 1; id < kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && FnIsBranchEntry(id) != 0 && g.AirCleanerNo[id] == 0 &&
            !FnSectionHasNoSize(g.Shape[id], g.Dia[id], g.Width[id]))
            return id;
    return 0;
}

std::unique_ptr<Store> Build(const testing::ProjectKind& project) {
    ResetStore();
    SetProgramDefaults();
    project.build();
    return SnapshotStore();
}

class Readings : public ::testing::Test {
protected:
    testing::FakeUi ui;
};

// Typed at a hood, at a main and at the duct into the fan: the derivation
// reads a hood's static pressure, its velocity and its air at hoods alone,
// an end static pressure and a traverse at any duct. Every table that
// takes the reading answers alike, and what it takes is what it stores.
TEST_F(Readings, EachReadingIsTakenOrRefusedAlikeWherever) {
    struct Case {
        Reading reading;
        bool atHood;  // else at the duct into the fan
        const char* typed;
        bool taken;
        Single stored;  // inch-pound, where taken
    };
    const Case cases[] = {
        {Reading::HoodStaticPressure, true, "1.5", true, 1.5f},
        {Reading::HoodStaticPressure, true, "-1.5", true, 1.5f},  // a suction gauge's minus: the magnitude
        {Reading::HoodStaticPressure, false, "1.5", false, 0},
        {Reading::EndStaticPressure, true, "-2.5", true, 2.5f},
        {Reading::EndStaticPressure, false, "0.8", true, 0.8f},
        {Reading::Velocity, true, "3900", true, 3900},
        {Reading::Velocity, true, "-3900", false, 0},
        {Reading::Velocity, false, "639", false, 0},
        {Reading::Temperature, true, "90", true, 90},
        {Reading::Temperature, false, "90", false, 0},
        {Reading::HumidityRatio, true, "0.012", true, 0.012f},
        {Reading::HumidityRatio, false, "0.012", false, 0},
        {Reading::VelocityPressure, false, "1.25", true, 1.25f},
        {Reading::VelocityPressure, false, "5", false, 0},
        {Reading::Velocity, true, "fast", false, 0},
        {Reading::EndStaticPressure, false, "1..2", false, 0},
    };
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        if (project.si) continue;  // the numbers typed are inch-pound
        SCOPED_TRACE(project.name);
        const std::unique_ptr<Store> built = Build(project);
        for (const Place& place : Places()) {
            for (const Case& c : cases) {
                const int col = place.column(c.reading);
                if (col == kNoColumn) continue;
                RestoreStore(*built);
                const Int id = c.atHood ? HoodWithASize() : kFanInletId;
                ASSERT_NE(id, 0);
                SCOPED_TRACE(std::string(place.name) + ", " + NameOf(c.reading) + " of duct " + std::to_string(id) +
                             " typed " + c.typed);
                Held(c.reading, id) = 0;
                const std::string refusal = place.refusal(id, col, c.typed);
                EXPECT_EQ(refusal.empty(), c.taken) << refusal;
                if (!c.taken) {
                    EXPECT_NE(refusal.find("stays as it was"), std::string::npos) << refusal;
                }
                EXPECT_EQ(place.store(id, col, c.typed), c.taken);
                EXPECT_EQ(Held(c.reading, id), c.stored);
            }
        }
    }
    // The refusal of a velocity at a duct that is no hood names the cell.
    testing::BuildStartUpSystem();
    EXPECT_EQ(FnReadingRefusal(Reading::Velocity, kFanInletId, "Vmeas", "639"),
              "Only a hood, the open end of a branch duct, takes a value under \"Vmeas\": " +
                  FnDuctTypeNameAndId(kFanInletId) + " is no hood. Nothing was stored: Vmeas of duct 639 stays as it was.");
}

// A reading a table shows is emptied there, by an emptied cell or a 0,
// also where no table would take it (a file or an import holds it): at the
// duct into the fan, at a main, at a hood.
TEST_F(Readings, AReadingShownIsEmptiedWhereItIsShown) {
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        SCOPED_TRACE(project.name);
        const std::unique_ptr<Store> built = Build(project);
        for (const Place& place : Places()) {
            for (const Reading reading : kReadings) {
                const int col = place.column(reading);
                if (col == kNoColumn) continue;
                const Int hood = HoodWithASize();
                for (const Int id : {kFanInletId, g.DownId[hood], hood}) {
                    for (const char* typed : {"", "0"}) {
                        RestoreStore(*built);
                        SCOPED_TRACE(std::string(place.name) + ", " + NameOf(reading) + " of duct " +
                                     std::to_string(id) + " typed \"" + typed + "\"");
                        Held(reading, id) = 0.5f;
                        const std::string shown = place.shown(id, col);
                        // A temperature of 0 typed in S.I. is 0 degrees C, a
                        // reading: taken at a hood (32 F), refused elsewhere
                        // as the air read at hoods alone is; only an emptied
                        // cell empties it.
                        if (project.si && reading == Reading::Temperature && typed == std::string("0")) {
                            const bool atHood = id == hood;
                            EXPECT_EQ(place.refusal(id, col, typed).empty(), atHood);
                            EXPECT_EQ(place.store(id, col, typed), atHood);
                            EXPECT_EQ(Held(reading, id), atHood ? 32.0f : 0.5f);
                            continue;
                        }
                        EXPECT_EQ(place.refusal(id, col, typed), "");
                        EXPECT_TRUE(place.store(id, col, typed));
                        EXPECT_EQ(Held(reading, id), 0.0f);
                        EXPECT_NE(place.shown(id, col), shown);
                    }
                }
            }
        }
    }
}

// A temperature of 0 typed in S.I. units is 0 degrees C, which air is
// read at (32 F): a reading, stored and judged, that the save keeps, shown
// otherwise than none; only an emptied cell takes it out. In inch-pound units 0 F is no reading of a
// hood's air and takes it out, as 0 does every reading. At a hood on each
// table that takes the air measured, over every kind of project, each
// shown in S.I. units as Units > S.I. shows it, and in inch-pound units.
TEST_F(Readings, ZeroTypedAsATemperatureInSIUnitsIsZeroDegreesCelsius) {
    struct Case {
        bool si;
        Single held;  // the temperature the hood holds before, inch-pound (0: none)
        const char* typed;
        Single stored;  // inch-pound
    };
    const Case cases[] = {
        {true, 0, "0", 32}, {true, 90, "0", 32}, {true, 32, "", 0},
        {false, 0, "0", 0}, {false, 90, "0", 0},
    };
    for (const testing::ProjectKind& project : testing::ProjectKinds()) {
        SCOPED_TRACE(project.name);
        const std::unique_ptr<Store> built = Build(project);
        for (const Place& place : Places()) {
            const int col = place.column(Reading::Temperature);
            if (col == kNoColumn) continue;
            for (const Case& c : cases) {
                RestoreStore(*built);
                SetUnitSystem(c.si);
                const Int hood = HoodWithASize();
                ASSERT_NE(hood, 0);
                SCOPED_TRACE(std::string(place.name) + ", hood " + std::to_string(hood) + " holding " +
                             std::to_string(c.held) + " F, \"" + c.typed + "\" typed in " + (c.si ? "S.I." : "in-lb"));
                Held(Reading::Temperature, hood) = c.held;
                EXPECT_EQ(place.refusal(hood, col, c.typed), "");
                EXPECT_TRUE(place.store(hood, col, c.typed));
                EXPECT_EQ(Held(Reading::Temperature, hood), c.stored);
                if (c.si) {
                    // None read and 0 degrees C read are told apart: a cell
                    // that showed 0 for none took a 0 typed as no edit.
                    const Single stored = Held(Reading::Temperature, hood);
                    const std::string shown = place.shown(hood, col);
                    Held(Reading::Temperature, hood) = stored == 0 ? 32 : 0;
                    EXPECT_NE(place.shown(hood, col), shown);
                    Held(Reading::Temperature, hood) = stored;
                }
                if (c.stored != 0) {
                    // Shown as typed, and judged as a reading is.
                    EXPECT_EQ(std::stod(place.shown(hood, col)), 0.0);
                    EXPECT_TRUE(FnMeasuredCellJudgement(hood, MeasuredValuesColumn(8)).has_value());
                    // The save keeps it: the record's line of the measured air.
                    const std::string saved = testing::FileASaveWrites();
                    EXPECT_NE(saved.find("\r\n" + std::to_string(hood) + ",0,0,0,32,0,0,0,0\r\n"), std::string::npos);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tml
