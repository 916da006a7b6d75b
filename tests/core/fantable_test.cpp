/*
 * Checks how the fan table in the shared store g is written to a text file, read back, imported,
 * exported and listed as statistics. WriteReadFanDescriptionFile takes its path from
 * g.FanTableFileName; mode 0 writes the store to that file and mode 1 reads the file into the
 * store. The fixture fills g with known values, a test writes them, often overwrites g with
 * Scramble or edits the file through Written, then reads and compares. Refused files must leave
 * the store as it was and give one message through the fake UI.
 */
#include "files/fantable.h"

#include <gtest/gtest.h>

#include <random>

#include <string>
#include <vector>

#include "model/store.h"
#include "support/fake_ui.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::FakeUi;
using testing::TempFolder;

// The items of one line, quotes removed; a comma inside quotes belongs to the text.
std::vector<std::string> Items(const std::string& line) {
    // Starting with one item makes the count one more than the number of separating commas, so an
    // empty line has one item and a trailing comma adds an empty one.
    std::vector<std::string> items(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    return items;
}

// A distinct value in every cell, exact in a float and in the file's text.
float Rpm(int r, int c) { return 400.0f + 25.0f * static_cast<float>(r) + 0.5f * static_cast<float>(c); }
// Steps of 1/8 need at most three decimals and have a finite binary form: cell (1, 1) is 0.375 and
// cell (20, 12) is 6.5.
float Bhp(int r, int c) { return 0.25f * static_cast<float>(r) + 0.125f * static_cast<float>(c); }

// Each test gets a new fixture object, hence an empty message list and its own folder, but g is
// global and has to be reset in SetUp. Table rows run from 1 to 20 and columns from 1 to 12.
class FanTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStore();
        // The comma in the description shows whether a text is quoted on writing and kept whole on
        // reading.
        g.FanDescription = "Exhaust fan, line 2";
        g.FanManufacturer = "Maker";
        g.FanType = "Backward inclined";
        g.FanModel = "BI-24";
        g.FanWheelDiameter = 24.5f;
        g.FanInletDiameter = 22;
        g.FanOutletArea = 3.25f;
        for (int c = 1; c <= 12; ++c) g.FanTableSP[c] = 0.5f * static_cast<float>(c);
        for (int r = 1; r <= 20; ++r) {
            g.FanTableQ[r] = 1000.0f * static_cast<float>(r);
            g.FanTableOutletVelocity[r] = 300.0f * static_cast<float>(r);
            for (int c = 1; c <= 12; ++c) {
                g.FanTableRPM(r, c) = Rpm(r, c);
                g.FanTableBHP(r, c) = Bhp(r, c);
            }
        }
        g.FanTableFileName = folder.Path("fan.csv");
    }
    // Puts other values in every field the file carries.
    static void Scramble() {
        // None of these values equals the fixture's for the same field, so a later comparison can
        // tell a value read from the file from one left alone. FanTableFileName is not touched,
        // since the next read still needs it.
        g.FanDescription = g.FanManufacturer = g.FanType = g.FanModel = "old";
        g.FanWheelDiameter = g.FanInletDiameter = g.FanOutletArea = 1;
        for (int c = 1; c <= 12; ++c) g.FanTableSP[c] = 9;
        for (int r = 1; r <= 20; ++r) {
            g.FanTableQ[r] = g.FanTableOutletVelocity[r] = 9;
            for (int c = 1; c <= 12; ++c) g.FanTableRPM(r, c) = g.FanTableBHP(r, c) = 9;
        }
    }
    // Compares floats exactly, which holds only while the fixture's values survive the text form
    // without rounding. The formulas repeat those of SetUp and have to change with them.
    void ExpectTheFixture() {
        EXPECT_EQ(g.FanDescription, "Exhaust fan, line 2");
        EXPECT_EQ(g.FanManufacturer, "Maker");
        EXPECT_EQ(g.FanType, "Backward inclined");
        EXPECT_EQ(g.FanModel, "BI-24");
        EXPECT_EQ(g.FanWheelDiameter, 24.5f);
        EXPECT_EQ(g.FanInletDiameter, 22);
        EXPECT_EQ(g.FanOutletArea, 3.25f);
        for (int c = 1; c <= 12; ++c) EXPECT_EQ(g.FanTableSP[c], 0.5f * static_cast<float>(c)) << c;
        for (int r = 1; r <= 20; ++r) {
            EXPECT_EQ(g.FanTableQ[r], 1000.0f * static_cast<float>(r)) << r;
            EXPECT_EQ(g.FanTableOutletVelocity[r], 300.0f * static_cast<float>(r)) << r;
            for (int c = 1; c <= 12; ++c) {
                EXPECT_EQ(g.FanTableRPM(r, c), Rpm(r, c)) << r << "," << c;
                EXPECT_EQ(g.FanTableBHP(r, c), Bhp(r, c)) << r << "," << c;
            }
        }
    }
    // The first `count` lines of the written file, some (1-based) replaced.
    static std::string Written(std::size_t count, const std::vector<std::pair<int, std::string>>& replaced = {}) {
        // Reads whatever g.FanTableFileName names at the moment of the call, so call it after a
        // successful write and before the name is changed.
        auto lines = TempFolder::Lines(g.FanTableFileName);
        // The line number is not checked: it must lie between 1 and the number of lines in the
        // file, even if `count` then cuts that line off.
        for (const auto& [line, text] : replaced) lines[static_cast<std::size_t>(line - 1)] = text;
        std::string contents;
        for (std::size_t i = 0; i < count && i < lines.size(); ++i) contents += lines[i] + "\r\n";
        return contents;
    }

    FakeUi ui;
    TempFolder folder;
};

TEST_F(FanTableTest, TheFileHas32LinesOf26Items) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    const auto lines = TempFolder::Lines(g.FanTableFileName);
    // Asserted rather than expected, because the indices below reach 31 and would run past a
    // shorter vector. The 32 lines are 10 of description, 2 of headings and 20 rows.
    ASSERT_EQ(lines.size(), 32u);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Items(lines[i]).size(), 26u) << "line " << i + 1;

    // The front, the empty items and the closing reserved item must add up to 26: a front of two
    // items takes 23 empties, one of three takes 22, one of one takes 24.
    auto padded = [](const std::string& front, int empties) {
        std::string line = front;
        for (int i = 0; i < empties; ++i) line += ",\"\"";
        return line + ",\"[Reserved]\"";
    };
    EXPECT_EQ(lines[0], padded("\"\",0.5", 23));
    EXPECT_EQ(lines[1], padded("\"Fan description\",\"Exhaust fan, line 2\"", 23));
    EXPECT_EQ(lines[2], padded("\"Fan manufacturer =\",\"Maker\"", 23));
    EXPECT_EQ(lines[3], padded("\"Fan type =\",\"Backward inclined\"", 23));
    EXPECT_EQ(lines[4], padded("\"Fan model =\",\"BI-24\"", 23));
    EXPECT_EQ(lines[5], padded("\"Wheel diameter, table =\",24.5,\"in.\"", 22));
    EXPECT_EQ(lines[6], padded("\"Fan inlet diameter =\",22,\"in.\"", 22));
    EXPECT_EQ(lines[7], padded("\"Fan outlet area = \",3.25,\"sqft\"", 22));
    EXPECT_EQ(lines[8], padded("\"use inch-pound units, only\"", 24));
    EXPECT_EQ(lines[9], padded("\"[reserved]\"", 24));

    // These two lines have no reserved item at the end: 2 leading items and 12 pairs already make
    // 26.
    std::string headings = "\"cfm\",\"fpm\"", pressures = "\"Fan airflow\",\"Outlet vel\"";
    for (int c = 1; c <= 12; ++c) headings += ",\"RPM\",\"BHP\"";
    for (const char* sp : {"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5", "5.5", "6"})
        pressures += std::string(",\"FanSP=\",") + sp;
    EXPECT_EQ(lines[10], headings);
    EXPECT_EQ(lines[11], pressures);
    // Row 1: 1000 cfm, 300 fpm, then RPM 400 + 25 + c/2 and BHP 0.25 + c/8.
    EXPECT_EQ(lines[12].rfind("1000,300,425.5,0.375,426,0.5,426.5,", 0), 0u);
    // Index 31 is row 20, after 12 lines of heading: 1000 x 20 cfm.
    EXPECT_EQ(Items(lines[31])[0], "20000");
}

TEST_F(FanTableTest, TheWholeFanRecordComesBack) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    Scramble();
    ASSERT_TRUE(WriteReadFanDescriptionFile(1));
    ExpectTheFixture();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FanTableTest, AStaticPressureOfZeroKeepsItsColumn) {
    // A zero read from the file does not replace the stored pressure, so column 5 keeps the 7 set
    // after writing. The columns after it must not move up: column 6 gets its own 0.5 x 6 = 3 in
    // place of the 1.
    g.FanTableSP[5] = 0;
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    g.FanTableSP[5] = 7;
    g.FanTableSP[6] = 1;
    ASSERT_TRUE(WriteReadFanDescriptionFile(1));
    EXPECT_EQ(g.FanTableSP[5], 7);
    EXPECT_EQ(g.FanTableSP[6], 3);
}

TEST_F(FanTableTest, AShortTableFillsOnlyItsRows) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    // Keeps the 12 heading lines and rows 1 to 5. Written has finished reading fan.csv before
    // Write replaces it, as arguments are evaluated before the call. A file that ends between two
    // rows is accepted, unlike one that ends inside a row.
    folder.Write("fan.csv", Written(12 + 5));
    Scramble();
    ASSERT_TRUE(WriteReadFanDescriptionFile(1));
    // Column 12 is the last of its row, so a match there shows that the row was read to its end.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(g.FanTableRPM(r, 12), Rpm(r, 12)) << r;
    for (int r = 6; r <= 20; ++r) {
        EXPECT_EQ(g.FanTableQ[r], 9) << r;
        EXPECT_EQ(g.FanTableRPM(r, 12), 9) << r;
    }
}

TEST_F(FanTableTest, EveryPositiveNumberOfTheHeadingLinesSetsItsColumn) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    // Column 1: 3.5 in the label cell, nothing in the value cell; column 2:
    // 3.5 in the label cell, 4 in the value cell (the later one wins);
    // column 3: a number after a unit in the heading line above.
    std::string pressures = "\"Fan airflow\",\"Outlet vel\",3.5,,\"3.5\",4";
    // The zero in column 3 must not undo the 8.25 that the heading line above gives that column.
    for (int c = 3; c <= 12; ++c) pressures += ",\"FanSP=\",0";
    // The 8.25 stands in the second cell of column 3's pair and is followed by text, so the number
    // is taken from the start of the item.
    std::string headings = "\"cfm\",\"fpm\",\"RPM\",\"BHP\",\"RPM\",\"BHP\",\"RPM\",\"8.25 in.wg\"";
    for (int c = 4; c <= 12; ++c) headings += ",\"RPM\",\"BHP\"";
    folder.Write("fan.csv", Written(32, {{11, headings}, {12, pressures}}));
    // The store is not scrambled here, so column 4 still holds the fixture's 0.5 x 4 = 2 when its
    // zero is read.
    ASSERT_TRUE(WriteReadFanDescriptionFile(1));
    EXPECT_EQ(g.FanTableSP[1], 3.5f);
    EXPECT_EQ(g.FanTableSP[2], 4);
    EXPECT_EQ(g.FanTableSP[3], 8.25f);
    EXPECT_EQ(g.FanTableSP[4], 2);  // 0 in the file: kept
}

TEST_F(FanTableTest, TheLabelsAndReservedItemsMayHoldAnything) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    std::string first = "\"my fan\",\"x\"";
    // Two items and 24 notes keep the line at 26 items, so only the contents differ from a written
    // file.
    for (int i = 0; i < 24; ++i) first += ",\"note\"";
    folder.Write("fan.csv", Written(32, {{1, first}}));
    Scramble();
    ASSERT_TRUE(WriteReadFanDescriptionFile(1));
    ExpectTheFixture();
}

// Bytes that are no table at all, the same in every run.
std::string RandomBytes(std::size_t count) {
    // The standard fixes the output of mt19937 for a given seed, while the results of its
    // distributions may differ between libraries; hence the low byte is taken directly.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

TEST_F(FanTableTest, AFileThatCannotBeReadLeavesTheFanRecordAndSaysWhy) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    // The first pressure, 7, is readable before the line breaks off. Column 1 must still hold 9
    // afterwards, so values may reach the store only once the whole file has been accepted.
    const std::string cutInHeadings = Written(11) + "\"Fan airflow\",\"Outlet vel\",\"FanSP=\",7\r\n";
    // Two complete rows come before the broken third one, and they must not reach the store
    // either.
    const std::string cutInRow = Written(14) + "1000,300,425.5\r\n";

    struct Case {
        const char* what;
        std::string path;
    };
    // The whole array is built before the loop, while g.FanTableFileName still names the good file
    // that Written copies from. The loop then points that name at each bad file in turn.
    const Case cases[] = {
        {"missing", folder.Path("none.csv")},
        {"ends in the static pressures", folder.Write("cut1.csv", cutInHeadings)},
        {"ends inside a row", folder.Write("cut2.csv", cutInRow)},
        {"empty", folder.Write("empty.csv", "")},
        // Not a fan table: a text where a number of the table is due, a
        // negative speed, bytes of no kind.
        {"a text in a row", folder.Write("text.csv", Written(12) + "1000,300,\"fast\"\r\n")},
        {"a negative speed", folder.Write("negative.csv", Written(12) + "1000,300,-425.5,2\r\n")},
        {"random bytes", folder.Write("random.csv", RandomBytes(1 << 20))},
    };
    for (const auto& c : cases) {
        Scramble();
        g.FanTableFileName = c.path;
        // Emptied on each pass so that the count of one message belongs to this case alone.
        ui.clear();
        EXPECT_FALSE(WriteReadFanDescriptionFile(1)) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_NE(ui.lastMessage().find("WriteReadFanDescriptionFile in modFiles"), std::string::npos);
        EXPECT_EQ(g.FanDescription, "old") << c.what;
        EXPECT_EQ(g.FanTableSP[1], 9) << c.what;
        EXPECT_EQ(g.FanTableQ[1], 9) << c.what;
        EXPECT_EQ(g.FanTableRPM(1, 1), 9) << c.what;
        if (std::string(c.what) == "a text in a row") {
            EXPECT_NE(ui.lastMessage().find("the speed \"fast\" is not a number on line 13"), std::string::npos)
                << ui.lastMessage();
        }
    }
}

TEST_F(FanTableTest, AFailedWriteKeepsThePreviousFile) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    const std::string before = TempFolder::Read(g.FanTableFileName);
    g.FanTableFileName = folder.Path("no such folder/fan.csv");
    EXPECT_FALSE(WriteReadFanDescriptionFile(0));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(TempFolder::Read(folder.Path("fan.csv")), before);
    // Only fan.csv may remain, so a partly written file left behind by the failed write would be
    // noticed.
    EXPECT_EQ(folder.Entries(), 1);
}

// ---- Import, export and the statistics text ----

TEST_F(FanTableTest, ImportTakesTheTableAndItsWheelAndARefusedOneChangesNothing) {
    ASSERT_TRUE(WriteReadFanDescriptionFile(0));
    const std::string file = g.FanTableFileName;
    Scramble();
    // The name is cleared and the wheel to use set to 30, so that both values checked after the
    // import must come from it: the path passed in and the table's 24.5.
    g.FanTableFileName = "";
    g.FanWheelDiameterWillUse = 30;
    ASSERT_TRUE(ImportFanTableFile(file));
    ExpectTheFixture();
    EXPECT_EQ(g.FanTableFileName, file);
    EXPECT_EQ(g.FanWheelDiameterWillUse, 24.5f);

    // Set apart from the table's 24.5 again; otherwise a refused import that still copied the
    // wheel would go unnoticed.
    g.FanWheelDiameterWillUse = 30;
    EXPECT_FALSE(ImportFanTableFile(folder.Write("bad.csv", "")));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(g.FanTableFileName, file);
    EXPECT_EQ(g.FanWheelDiameterWillUse, 30);
    ExpectTheFixture();
}

TEST_F(FanTableTest, ExportNamesTheTableFileOnlyWhenWritten) {
    g.FanTableFileName = "";
    EXPECT_FALSE(ExportFanTableFile(folder.Path("no such folder/fan.csv")));
    EXPECT_EQ(g.FanTableFileName, "");
    ASSERT_TRUE(ExportFanTableFile(folder.Path("out.csv")));
    EXPECT_EQ(g.FanTableFileName, folder.Path("out.csv"));
    EXPECT_EQ(TempFolder::Lines(folder.Path("out.csv")).size(), 32u);
}

TEST_F(FanTableTest, StatisticsFileIsNamedAfterTheWholeTableName) {
    EXPECT_EQ(FnFanStatisticsFileName("/data/abc.csv"), "/data/abc.txt");
    EXPECT_EQ(FnFanStatisticsFileName("/data/ABC.CSV"), "/data/ABC.txt");
    // Only a .csv ending, in either case, is replaced. Any other ending counts as part of the name
    // and .txt is added after it.
    EXPECT_EQ(FnFanStatisticsFileName("/data/fan.2024"), "/data/fan.2024.txt");
    EXPECT_EQ(FnFanStatisticsFileName("/data/a"), "/data/a.txt");
    EXPECT_EQ(FnFanStatisticsFileName(""), "fan stat file.txt");
}

TEST_F(FanTableTest, StatisticsTextListsEveryPointWithAirflowAndPressure) {
    // Drops the full table from SetUp, which would otherwise add its own rows and columns to the
    // list.
    ResetStore();
    g.FanManufacturer = "Maker";
    g.FanModel = "BI-24";
    g.FanWheelDiameter = 24.5f;
    g.FanOutletArea = 2;
    g.FanInletDiameter = 22;
    for (int r = 1; r <= 3; ++r) {
        g.FanTableQ[r] = 1000.0f * static_cast<float>(r);
        g.FanTableOutletVelocity[r] = 500.0f * static_cast<float>(r);
    }
    for (int c = 1; c <= 4; ++c) g.FanTableSP[c] = 0.25f * static_cast<float>(c);
    g.FanTableRPM(1, 1) = 850;
    g.FanTableBHP(1, 1) = 0.75f;
    g.FanTableRPM(2, 6) = 999;  // no static pressure in column 6: no line

    const std::string path = folder.Path("abc.txt");
    ASSERT_TRUE(ExportFanTableText(path));
    const auto lines = TempFolder::Lines(path);
    // One header and 3 airflows x 4 pressures. The pressures run fastest, so point (r, c) is at
    // index 4 (r - 1) + c: (1, 2) at 2 and (3, 4) at 12. Points without speed and power are listed
    // with zeros.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "\"FanMfg\tFanModel\tDwheel\tAoutlet\tDinlet\tFanQ\tFanSP\tVoutlet\tRPM\tBHP\"");
    EXPECT_EQ(lines[1], "\"Maker\tBI-24\t24.5\t2\t22\t1000\t0.25\t500\t850\t0.75\"");
    EXPECT_EQ(lines[2], "\"Maker\tBI-24\t24.5\t2\t22\t1000\t0.5\t500\t0\t0\"");
    EXPECT_EQ(lines[12], "\"Maker\tBI-24\t24.5\t2\t22\t3000\t1\t1500\t0\t0\"");
    // Reads the raw file to show that it begins with the quote, with no bytes before it.
    EXPECT_EQ(TempFolder::Read(path).substr(0, 8), "\"FanMfg\t");

    // Row 20, which holds an airflow, is written too.
    g.FanTableQ[20] = 9000;
    // The empty rows 4 to 19 are skipped without ending the list, so row 20 adds four lines: 1 + 4
    // x 4 = 17. Its velocity is printed as the stored 0, not worked out from airflow and outlet
    // area.
    const auto withRow20 = TempFolder::SplitLines(FanStatisticsText());
    ASSERT_EQ(withRow20.size(), 17u);
    EXPECT_EQ(withRow20[16], "\"Maker\tBI-24\t24.5\t2\t22\t9000\t1\t0\t0\t0\"");

    ResetStore();
    EXPECT_EQ(TempFolder::SplitLines(FanStatisticsText()).size(), 1u);  // the header only
}

}  // namespace
}  // namespace tml
