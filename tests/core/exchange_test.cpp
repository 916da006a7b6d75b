#include "files/exchange.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/duct_system_fixture.h"
#include "engine/system.h"
#include "files/itemcodec.h"
#include "files/projectfile.h"
#include "model/tree.h"
#include "support/fake_ui.h"
#include "support/store_arrays.h"
#include "support/txs_file.h"
#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::Entry;
using testing::FakeUi;
using testing::Link;
using testing::TempFolder;

class ExchangeTest : public testing::DuctSystemTest {
protected:
    void SetUp() override {
        testing::DuctSystemTest::SetUp();
        g.FileVersionRead = 8.23f;
    }
    // The duct record of id as the project file carries it.
    static std::string Record(Int id) {
        ItemFile file = ItemFile::ForWriting();
        WriteReadDuctRecord(file, id);
        return file.writer().contents();
    }
    // The first `count` lines of a text of CR LF lines.
    static std::string FirstLines(const std::string& text, int count) {
        std::size_t end = 0;
        for (int i = 0; i < count; ++i) end = text.find("\r\n", end) + 2;
        return text.substr(0, end);
    }

    FakeUi ui;
    TempFolder folder;
};

// ---- ".TXH" export ----

TEST_F(ExchangeTest, MeasuredDataExportHoldsTheSiteAndTheDuctsThatCarryAir) {
    Link(5, 639, Entry::coll);
    Link(6, 639, Entry::b1);
    Link(639, 640, Entry::coll);
    Link(640, 641, Entry::coll);
    Link(641, 1000, Entry::coll);
    g.Dia[5] = 8;
    g.Qdry[5] = 500;
    g.Dia[6] = 0;  // in use, but not sized: nothing TmMeas could measure
    g.Qdry[6] = 300;
    for (Int id : {639, 640, 641}) {
        g.Dia[id] = 12;
        g.Qdry[id] = 800;
    }
    g.Dia[7] = 10;  // sized, but without airflow
    g.Dia[8] = 9;   // sized and with the airflow it had before it left the tree
    g.Qdry[8] = 400;
    g.ProjectInfo[0] = "Plant A";
    g.ProjectInfo[1] = "not exported";
    g.ProjectInfo[2] = "Line 2";
    g.ProjectInfo[5] = "Engineer";
    g.ProjectInfo[6] = "2024";
    g.Altitude = 1500;
    g.SIUnits = kTrue;
    g.Tdb[0] = 70;
    g.H2O[0] = 0.01f;
    g.RelHum[0] = 0.5f;
    g.ExportMeasFileName = folder.Path("plant.TXH");

    ASSERT_TRUE(ExportMeasuredData());

    const auto lines = TempFolder::Lines(g.ExportMeasFileName);
    ASSERT_EQ(lines.size(), 3u + 4u * 53u);
    EXPECT_EQ(lines[0], "\"Plant A\",\"Line 2\",\"Engineer\",\"2024\"");
    EXPECT_EQ(lines[1], "1500,-1,0,\"\"");
    EXPECT_EQ(lines[2], "70,0.01,0.5,0,\"\",\"\"");
    const Int ids[] = {5, 639, 640, 641};
    for (int r = 0; r < 4; ++r) {
        const std::size_t start = 3 + 53 * static_cast<std::size_t>(r);
        const std::string id = std::to_string(ids[r]);
        EXPECT_EQ(lines[start], "\"airflow\"");
        EXPECT_EQ(lines[start + 1], "\"ID= \"," + id + ",\"  Seq= \"," + id);
        EXPECT_EQ(lines[start + 2].rfind(id + ",\"QT=\"," + (r == 0 ? "500," : "800,"), 0), 0u) << lines[start + 2];
        EXPECT_EQ(lines[start + 17].rfind(id + ",\"d=\"," + (r == 0 ? "8," : "12,"), 0), 0u) << lines[start + 17];
    }
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(ExchangeTest, AnExportThatCannotBeWrittenSaysSo) {
    g.ExportMeasFileName = folder.Path("no such folder/plant.TXH");
    EXPECT_FALSE(ExportImportMeasuredData(kTrue));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.lastMessage().find("ExportImportMeasuredData in modFiles"), std::string::npos);

    g.TmMeasExportFileName = folder.Path("no such folder/plant.tmx");
    EXPECT_FALSE(ExportImportTmMeasurementFile(kFalse));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.lastMessage().find("ExportImportTmMeasurementFile in modFiles"), std::string::npos);
    EXPECT_EQ(folder.Entries(), 0);
}

// ---- ".txs" import ----

class MeasuredDataImportTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        testing::BuildStartupSystem();
        RebuildIdGraph();
        g.Altitude = 500;
        g.ProjectInfo[0] = "Plant A";
        // What TmMeas measured on duct 20, as it sends it back.
        g.MeasSPh[20] = -3.5f;
        g.MeasSPend[20] = -4.25f;
        g.Vmeas[20] = 3900;
        records = Record(20);
        g.MeasSPh[20] = g.MeasSPend[20] = g.Vmeas[20] = 0;
        // A value measured before, on a duct the file does not carry.
        g.MeasSPh[30] = -1.5f;
        g.ImportedMeasFilePath = folder.Path("plant.txs");
    }
    static std::string Header(const std::string& tag = "TM_MEAS", const std::string& version = "2.5") {
        return "\"" + tag + "\"," + version +
               ",\"a\",\"b\",\"c\"\r\n"
               "1200,0,75,0.012,1,2,3\r\n"
               "0,0,0,0,0\r\n"
               "\"x\",\"Plant B\",\"Line 3\",\"Tech\",\"2025\",\"y\",0\r\n"
               "0,0,0,0\r\n";
    }
    // Nothing of the model has changed since SetUp.
    void ExpectUnchanged(const std::string& what) {
        EXPECT_EQ(g.MeasSPh[30], -1.5f) << what;
        EXPECT_EQ(g.MeasSPh[20], 0) << what;
        EXPECT_EQ(g.Altitude, 500) << what;
        EXPECT_EQ(g.ProjectInfo[0], "Plant A") << what;
        EXPECT_EQ(g.DownId[20], 140) << what;
    }

    std::string records;
};

TEST_F(MeasuredDataImportTest, ImportReplacesAllMeasuredValuesWithTheFilesAndTakesItsSiteValues) {
    folder.Write("plant.txs", Header() + records);
    ASSERT_TRUE(ExportImportMeasuredData(kFalse));

    EXPECT_EQ(g.MeasSPh[20], -3.5f);
    EXPECT_EQ(g.MeasSPend[20], -4.25f);
    EXPECT_EQ(g.Vmeas[20], 3900);
    EXPECT_EQ(g.MeasSPh[30], 0);  // no record: no measured values
    EXPECT_EQ(g.MeasFileVersion, 2.5f);
    EXPECT_EQ(g.Altitude, 1200);
    EXPECT_EQ(g.Tdb[0], 75);
    EXPECT_EQ(g.H2O[0], 0.012f);
    EXPECT_EQ(g.ProjectInfo[0], "Plant B");
    EXPECT_EQ(g.ProjectInfo[2], "Line 3");
    EXPECT_EQ(g.ProjectInfo[5], "Tech");
    EXPECT_EQ(g.ProjectInfo[6], "2025");
    EXPECT_TRUE(ui.messages.empty());
}

// A file measured on the system before or after an alteration: there duct 10
// ran into 240 and was 8 in. across, and a duct 55 the project lacks ran into
// 140. The import takes what was measured and keeps the file's links for the
// comparison screen; the project keeps its own tree, sizes and inputs.
TEST_F(MeasuredDataImportTest, ARecordOfAnotherTreeBringsItsMeasurementsAndChangesNoInput) {
    g.MeasSPh[10] = -1.75f;
    g.MeasSPend[10] = -2.5f;
    g.Vmeas[10] = 3700;
    g.MeasTdb[10] = 85;
    g.MeasHumRat[10] = 0.012f;
    g.MeasImportExtra7[10] = 7;
    g.VPTraverse(10, 1, 3) = 0.9f;
    g.VPcl(10, 2) = 1.1f;
    g.ObsXh[10] = 0.4f;
    std::string altered = testing::WithRecordItems(Record(10), 10, "CL=", "0,0,0,240,0,0");
    altered = testing::WithRecordItems(altered, 10, "d=", "8,0,1,20,0.35,8");
    g.DownId[55] = 140;
    g.MeasSPend[55] = -3.25f;
    const std::string elsewhere = Record(55);
    g.DownId[55] = 0;
    g.MeasSPend[55] = 0;
    for (auto values : std::initializer_list<Duct1002<Single> Store::*>{&Store::MeasSPh, &Store::MeasSPend, &Store::Vmeas, &Store::MeasTdb, &Store::MeasHumRat,
                        &Store::MeasImportExtra7, &Store::ObsXh})
        (g.*values)[10] = 0;
    g.VPTraverse(10, 1, 3) = g.VPcl(10, 2) = 0;
    ComputeSystem();
    const auto before = SnapshotStore();
    const auto inputsAndResults = testing::ValuesOfDuctsInUse();
    folder.Write("plant.txs", Header() + altered + records + elsewhere);

    ASSERT_TRUE(ExportImportMeasuredData(kFalse));

    // Every value measured on duct 10 and the other ducts of the file.
    EXPECT_EQ(g.MeasSPh[10], -1.75f);
    EXPECT_EQ(g.MeasSPend[10], -2.5f);
    EXPECT_EQ(g.Vmeas[10], 3700);
    EXPECT_EQ(g.MeasTdb[10], 85);
    EXPECT_EQ(g.MeasHumRat[10], 0.012f);
    EXPECT_EQ(g.MeasImportExtra7[10], 7);
    EXPECT_EQ(g.VPTraverse(10, 1, 3), 0.9f);
    EXPECT_EQ(g.VPcl(10, 2), 1.1f);
    EXPECT_EQ(g.ObsXh[10], 0.4f);
    EXPECT_EQ(g.MeasSPh[20], -3.5f);
    EXPECT_EQ(g.MeasSPend[55], -3.25f);
    EXPECT_EQ(g.MeasSPh[30], 0);  // no record: no measured values
    // The file's ducts and links, for the comparison screen.
    for (Int id : {10, 20, 55}) EXPECT_EQ(g.ImportedIdPresent[id], id) << id;
    EXPECT_EQ(g.ImportedIdPresent[140], 0);
    EXPECT_EQ(g.ImportedDownId[10], 240);
    EXPECT_EQ(g.ImportedDownId[20], 140);
    EXPECT_EQ(g.ImportedDownId[55], 140);

    // The project's tree and sizes as they were.
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        ASSERT_EQ(g.DownId[id], before->DownId[id]) << id;
        ASSERT_EQ(g.UPb1[id], before->UPb1[id]) << id;
        ASSERT_EQ(g.UPcoll[id], before->UPcoll[id]) << id;
        ASSERT_EQ(g.UPb2[id], before->UPb2[id]) << id;
        ASSERT_EQ(g.IdInUse[id], before->IdInUse[id]) << id;
        ASSERT_EQ(g.Dia[id], before->Dia[id]) << id;
        ASSERT_EQ(g.Shape[id], before->Shape[id]) << id;
    }
    // Nothing but the measurements changed, and the system computes as before:
    // every hood still delivers its air.
    std::vector<testing::DuctValue> unmeasured;
    for (const auto& v : testing::ValuesOfDuctsInUse())
        if (v.name.rfind("Meas", 0) != 0 && v.name.rfind("Vmeas", 0) != 0 && v.name.rfind("ObsX", 0) != 0)
            unmeasured.push_back(v);
    std::vector<testing::DuctValue> expected;
    for (const auto& v : inputsAndResults)
        if (v.name.rfind("Meas", 0) != 0 && v.name.rfind("Vmeas", 0) != 0 && v.name.rfind("ObsX", 0) != 0)
            expected.push_back(v);
    for (const auto& moved : testing::ValuesThatMoved(expected, unmeasured, 0)) ADD_FAILURE() << moved;
    RebuildIdGraph();
    ComputeSystem();
    EXPECT_EQ(g.NumberOfIdsInUse, before->NumberOfIdsInUse);
    EXPECT_NEAR(g.Qfinal[kFanId], before->Qfinal[kFanId], 1e-3 * before->Qfinal[kFanId]);
}

TEST_F(MeasuredDataImportTest, AFileOfAnotherProgramIsRefusedWithABeepAndChangesNothing) {
    for (const char* tag : {"tm_MEAS", "Tm_MEAS", "TM", "TarmeloVer="}) {
        folder.Write("plant.txs", Header(tag) + records);
        ui.clear();
        EXPECT_FALSE(ExportImportMeasuredData(kFalse)) << tag;
        EXPECT_EQ(ui.beeps, 1) << tag;
        ASSERT_EQ(ui.messages.size(), 1u) << tag;
        EXPECT_NE(ui.lastMessage().find("TM_"), std::string::npos);
        ExpectUnchanged(tag);
    }
}

TEST_F(MeasuredDataImportTest, ADamagedFileIsRefusedBeforeAnyMeasuredValueChanges) {
    const auto LineOfDuct2InRecordOf20 = [this] {
        std::string damaged = records;
        damaged.replace(damaged.find("20,\"BG=\","), 2, "2");
        return damaged;
    };
    std::string badId = records;
    badId.replace(badId.find("\"ID= \",20"), 9, "\"ID= \",1500");
    struct Case {
        const char* what;
        std::string contents;
    };
    // A record of duct 20 with 2767 elbows of 75 degrees: their sum does not
    // fit the engine's 16-bit count.
    std::string manyElbows = records;
    const std::size_t cc = manyElbows.find("20,\"cc\",");
    manyElbows.replace(cc, manyElbows.find("\r\n", cc) - cc, "20,\"cc\",0,2767,0,0");
    // The record of duct 20 with one item of a line replaced.
    auto withItem = [this](const std::string& label, const std::string& items) {
        return testing::WithRecordItems(records, 20, label, items);
    };
    const Case cases[] = {
        {"no version", Header("TM_MEAS", "\"v2\"") + records},
        {"a record of duct 1500", Header() + badId},
        {"an elbow count the engine cannot add up", Header() + manyElbows},
        {"a record cut short", Header() + FirstLines(records, 20)},
        {"a record cut after its line 33", Header() + FirstLines(records, 33)},
        {"a header cut short", FirstLines(Header(), 3)},
        {"a link that is no number", Header() + withItem("CL=", "0,0,0,1x0,3,0")},
        {"a line of another duct in a record", Header() + LineOfDuct2InRecordOf20()},
        {"a measured velocity that is no number", Header() + withItem("BG=", "0,-3.5,-4.25,999abc")},
        {"an altitude that is no number",
         [] {
             std::string h = Header();
             h.replace(h.find("1200,0,75"), 4, "x");
             return h;
         }() + records},
        // A site value the defaults screen would refuse typed.
        {"an altitude beyond a barometric pressure",
         [] {
             std::string h = Header();
             h.replace(h.find("1200,0,75"), 4, "-1E30");
             return h;
         }() + records},
    };
    for (const auto& c : cases) {
        folder.Write("plant.txs", c.contents);
        ui.clear();
        EXPECT_FALSE(ExportImportMeasuredData(kFalse)) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_NE(ui.lastMessage().find("ExportImportMeasuredData in modFiles"), std::string::npos) << c.what;
        ExpectUnchanged(c.what);
    }
    // The message names the damage and its line, or the rule a value breaks.
    EXPECT_NE(ui.lastMessage().find("The altitude of this file, -1E+30 ft, cannot be taken: the altitude must be more "
                                    "than -1000 and less than 18000 ft."),
              std::string::npos)
        << ui.lastMessage();
    folder.Write("plant.txs", Header() + withItem("CL=", "0,0,0,1x0,3,0"));
    EXPECT_FALSE(ExportImportMeasuredData(kFalse));
    EXPECT_NE(ui.lastMessage().find("The file is damaged: \"1x0\" is not a number on line 18."), std::string::npos)
        << ui.lastMessage();
    // A record's lines each name its duct: one naming another is damage, as
    // in a project file, whose values would land on that duct.
    folder.Write("plant.txs", Header() + LineOfDuct2InRecordOf20());
    EXPECT_FALSE(ExportImportMeasuredData(kFalse));
    EXPECT_NE(ui.lastMessage().find("The file is damaged: a line of duct 2 stands in the record of duct 20 (line "),
              std::string::npos)
        << ui.lastMessage();
    folder.Write("plant.txs", Header() + FirstLines(records, 33));
    EXPECT_FALSE(ExportImportMeasuredData(kFalse));
    EXPECT_NE(ui.lastMessage().find("The file is damaged: the file ends before its last item on line 38."),
              std::string::npos)
        << ui.lastMessage();
}

// Site values as TmMeas measured them, outside the catalogue's limits but
// within what the defaults screen takes typed, are taken as they stand (the
// screens flag them), and the items this program drops may hold whatever
// TmMeas puts there.
TEST_F(MeasuredDataImportTest, ValuesOutsideTheLimitsAndTmMeasOwnItemsAreImported) {
    std::string h = Header();
    h.replace(h.find("1200,0,75,0.012"), 15, "17500,0,600,0.15");
    const std::string own = testing::WithRecordItems(records, 20, "aa", "\"TmMeas\",x,,7");
    folder.Write("plant.txs", h + own);
    ASSERT_TRUE(ExportImportMeasuredData(kFalse)) << ui.lastMessage();
    EXPECT_EQ(g.Altitude, 17500);
    EXPECT_EQ(g.Tdb[0], 600);
    EXPECT_EQ(g.H2O[0], 0.15f);
    EXPECT_EQ(g.Vmeas[20], 3900);
    EXPECT_TRUE(ui.messages.empty());
}

// A site value the defaults screen refuses typed (its altitude, its humidity
// ratio) is refused in a file alike, with the same rule, in the units shown:
// nothing is imported (an altitude of 1E+30 ft had been taken silently, its
// results no numbers).
TEST_F(MeasuredDataImportTest, SiteValuesAreJudgedAsTypedOnes) {
    struct Case {
        const char* header;  // altitude, units, temperature, humidity ratio
        bool si;
        const char* message;
    };
    const Case cases[] = {
        {"1E+30,0,75,0.012", false,
         "The altitude of this file, 1E+30 ft, cannot be taken: the altitude must be more than -1000 and less than "
         "18000 ft."},
        {"20000,0,75,0.012", false,
         "The altitude of this file, 20000 ft, cannot be taken: the altitude must be more than -1000 and less than "
         "18000 ft."},
        {"-1000,0,75,0.012", false,
         "The altitude of this file, -1000 ft, cannot be taken: the altitude must be more than -1000 and less than "
         "18000 ft."},
        // In S.I. units the rule and the value read in metres.
        {"1E+30,-1,75,0.012", true,
         "The altitude of this file, 3.048E+29 m, cannot be taken: the altitude must be more than -304.8 and less "
         "than 5486.4 m."},
        {"1200,0,75,0.2", false,
         "The humidity ratio of this file, 0.2, cannot be taken: the humidity ratio must be less than 0.2."},
        {"1200,0,75,-0.00005", false,
         "The humidity ratio of this file, -5E-05, cannot be taken: the humidity ratio must be less than 0.2."},
    };
    for (const Case& c : cases) {
        std::string h = Header();
        h.replace(h.find("1200,0,75,0.012"), 15, c.header);
        folder.Write("plant.txs", h + records);
        ui.clear();
        g.SIUnits = c.si ? kTrue : kFalse;
        EXPECT_FALSE(ExportImportMeasuredData(kFalse)) << c.header;
        ASSERT_EQ(ui.messages.size(), 1u) << c.header;
        EXPECT_NE(ui.lastMessage().find(c.message), std::string::npos) << ui.lastMessage();
        EXPECT_NE(ui.lastMessage().find("ExportImportMeasuredData in modFiles"), std::string::npos) << c.header;
        ExpectUnchanged(c.header);
        EXPECT_EQ(g.SIUnits, c.si ? kTrue : kFalse) << c.header;
    }
}

TEST_F(MeasuredDataImportTest, AMissingFileIsReported) {
    EXPECT_FALSE(ExportImportMeasuredData(kFalse));
    EXPECT_EQ(ui.messages.size(), 1u);
    ExpectUnchanged("missing");
}

// ---- ".tmx" export ----

TEST_F(ExchangeTest, MeasuredValuesScreenExportHasThreeLinesPerDuct) {
    Link(3, 639, Entry::coll);
    Link(639, 640, Entry::coll);
    Link(640, 641, Entry::coll);
    Link(641, 1000, Entry::coll);
    g.Dia[3] = 8;
    g.Shape[3] = 1;
    g.DuctType[3] = 3;
    g.QactFinal[3] = 450;
    g.Xh[3] = 1.5f;
    g.Xend[3] = 2.25f;
    g.Xrun[3] = 0.75f;
    g.Altitude = 1800;
    g.TmMeasExportFileName = folder.Path("plant.tmx");

    ASSERT_TRUE(ExportImportTmMeasurementFile(kFalse));

    const auto lines = TempFolder::Lines(g.TmMeasExportFileName);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "\"fileversion\",8.23");
    EXPECT_EQ(lines[1], "\"altitude\",1800,0,\"\",\"\"");
    EXPECT_EQ(lines[2], "\"nothing\",\"\",\"\",\"\",\"\"");
    EXPECT_EQ(lines[3], "\"Connections\",3,0,0,0,639,0,0");
    EXPECT_EQ(lines[4], "\"Duct stuff\",3,8,0,1,-1,3");
    EXPECT_EQ(lines[5], "\"predicted values\",3,450,1.5,2.25,0.75,0");
    EXPECT_EQ(lines[6], "\"Connections\",639,3,0,0,640,0,0");
    EXPECT_EQ(lines[12], "\"Connections\",641,640,0,0,1000,0,0");
}

// ---- ".tqx" import ----

class TmMeasImportTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        // Hoods 12 and 14 enter 30, which runs to the fan.
        Link(12, 30, Entry::coll);
        Link(14, 30, Entry::b2);
        Link(30, 639, Entry::coll);
        g.Altitude = 500;
        g.MeasSPh[30] = -1.5f;
        g.TmMeasImportFileName = folder.Path("plant.tqx");
    }
    static std::string Header(const std::string& version = "8.23", const std::string& altitude = "1800") {
        return "\"fileversion\"," + version + "\r\n\"altitude\"," + altitude +
               ",0,\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n";
    }
    // One duct's block of 77 items; links in the file's order UPcoll, UPb2,
    // UPb1, DownId; `later` is the ID that the later groups carry.
    static std::string Block(int id, const std::string& links, int later = 0) {
        const std::string i = std::to_string(id), l = std::to_string(later ? later : id);
        return "\"Connections\"," + i + "," + links + ",0,0\r\n" +
               "\"Duct stuff\"," + l + ",10,0,1,0,0\r\n" +
               "\"Meas extra\"," + l + ",7,0.011,72,6,0\r\n" +
               "\"Measured\"," + l + ",-2.5,-2.75,-3,3800,5\r\n" +
               "\"Traverses\"\r\n" +
               l + ",0.8,0.9,1,1.1,1.2,1.05\r\n" +
               l + ",1.3,1.4,1.5,1.6,1.7,0\r\n" +
               l + ",2.1,2.2,2.3,2.4,2.5,2.05\r\n" +
               l + ",2.6,2.7,2.8,2.9,3,0\r\n" +
               "\"Extras\"\r\n" +
               l + ",11,12,13,14,0\r\n" +
               l + ",0.5,0.25,1.75,2.5,0\r\n" +
               l + ",0,0,0,0,0\r\n";
    }
    void ExpectNothingImported(const std::string& what) {
        EXPECT_EQ(g.Altitude, 500) << what;
        EXPECT_EQ(g.FileVersionRead, 8.23f) << what;
        EXPECT_EQ(g.MeasSPh[30], -1.5f) << what;
        EXPECT_EQ(g.MeasSPh[12], 0) << what;
        EXPECT_EQ(g.ImportedIdPresent[12], 0) << what;
        EXPECT_EQ(g.Dia[12], 0) << what;
    }
};

TEST_F(TmMeasImportTest, ABlockWhoseLinksMatchBringsItsMeasuredValues) {
    g.ImportedIdPresent[14] = 1;
    g.ImportedDownId[14] = 30;
    folder.Write("plant.tqx", Header("7.9") + Block(12, "0,0,0,30"));
    ASSERT_TRUE(ExportImportTmMeasurementFile(kTrue));

    EXPECT_EQ(g.FileVersionRead, 7.9f);
    EXPECT_EQ(g.Altitude, 1800);
    EXPECT_EQ(g.MeasFileVersion, 7.9f);
    EXPECT_EQ(g.ImportedIdPresent[12], 12);
    EXPECT_EQ(g.ImportedDownId[12], 30);
    EXPECT_EQ(g.Dia[12], 10);
    EXPECT_EQ(g.Shape[12], 1);
    EXPECT_EQ(g.MeasImportExtra7[12], 7);
    EXPECT_EQ(g.MeasHumRat[12], 0.011f);
    EXPECT_EQ(g.MeasTdb[12], 72);
    EXPECT_EQ(g.MeasImportExtra6[12], 6);
    EXPECT_EQ(g.MeasSPh[12], -2.5f);
    EXPECT_EQ(g.MeasSPmid[12], -2.75f);
    EXPECT_EQ(g.MeasSPend[12], -3);
    EXPECT_EQ(g.Vmeas[12], 3800);
    EXPECT_EQ(g.MeasImportExtra5[12], 5);
    EXPECT_EQ(g.VPTraverse(12, 1, 1), 0.8f);
    EXPECT_EQ(g.VPTraverse(12, 1, 10), 1.7f);
    EXPECT_EQ(g.VPcl(12, 1), 1.05f);
    EXPECT_EQ(g.VPTraverse(12, 2, 5), 2.5f);
    EXPECT_EQ(g.VPTraverse(12, 2, 6), 2.6f);
    EXPECT_EQ(g.VPcl(12, 2), 2.05f);
    EXPECT_EQ(g.MeasImportExtra1[12], 11);
    EXPECT_EQ(g.MeasImportExtra4[12], 14);
    EXPECT_EQ(g.ObsXh[12], 0.5f);
    EXPECT_EQ(g.ObsXmid[12], 0.25f);
    EXPECT_EQ(g.ObsXend[12], 1.75f);
    EXPECT_EQ(g.ObsXrun[12], 2.5f);
    // The file replaces earlier readings: duct 30, which it does not
    // measure, keeps none, nor the marks of an earlier import.
    EXPECT_EQ(g.MeasSPh[30], 0);
    EXPECT_EQ(g.ImportedIdPresent[14], 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TmMeasImportTest, ABlockIsTakenOnlyWhenAllFourLinksMatch) {
    struct Case {
        const char* what;
        int id;
        const char* links;
        bool accepted;
    };
    const Case cases[] = {
        {"all four match", 30, "12,14,0,639", true},
        {"second branch differs", 30, "12,15,0,639", false},
        {"first branch differs", 30, "12,14,3,639", false},
        {"collinear link differs", 30, "0,14,0,639", false},
        {"downstream duct differs", 30, "12,14,0,640", false},
        // Links are rounded to whole IDs, halves to the even one.
        {"13.5 rounds to 14", 30, "12,13.5,0,639", true},
        {"14.5 rounds to 14", 30, "12,14.5,0,639", true},
        {"30.5 rounds to 30", 12, "0,0,0,30.5", true},
        {"31.5 rounds to 32", 14, "0,0,0,31.5", false},
    };
    for (const auto& c : cases) {
        g.MeasSPh[c.id] = -1.5f;
        g.ImportedIdPresent[c.id] = 0;
        folder.Write("plant.tqx", Header() + Block(c.id, c.links));
        ASSERT_TRUE(ExportImportTmMeasurementFile(kTrue)) << c.what;
        EXPECT_EQ(g.MeasSPh[c.id], c.accepted ? -2.5f : 0) << c.what;
        EXPECT_EQ(g.Vmeas[c.id], c.accepted ? 3800 : 0) << c.what;
        // Only a block taken marks its duct as measured by the file.
        EXPECT_EQ(g.ImportedIdPresent[c.id], c.accepted ? c.id : 0) << c.what;
    }
    // The links as TmMeas knows them are kept, taken or not.
    EXPECT_EQ(g.ImportedDownId[14], 32);
}

// A block refused after one of the same duct was taken: the duct keeps the
// readings and the mark the first block gave it.
TEST_F(TmMeasImportTest, ARefusedBlockLeavesTheMarkAndTheReadingsItFinds) {
    folder.Write("plant.tqx", Header() + Block(12, "0,0,0,30") + Block(30, "12,15,0,639") +
                                  Block(12, "0,0,0,31"));
    ASSERT_TRUE(ExportImportTmMeasurementFile(kTrue));

    EXPECT_EQ(g.ImportedIdPresent[12], 12);
    EXPECT_EQ(g.MeasSPh[12], -2.5f);
    EXPECT_EQ(g.Vmeas[12], 3800);
    EXPECT_EQ(g.ImportedDownId[12], 31);  // the file's last word on its links
    // Duct 30's block names a second branch the project does not have.
    EXPECT_EQ(g.ImportedIdPresent[30], 0);
    EXPECT_EQ(g.MeasSPh[30], 0);
    EXPECT_EQ(g.ImportedUPb2[30], 15);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TmMeasImportTest, ADamagedFileIsRefusedWholeAndSaysWhy) {
    const std::string good = Block(12, "0,0,0,30");
    struct Case {
        const char* what;
        std::string contents;
    };
    const Case cases[] = {
        {"no version", Header("\"x\"") + good},
        {"a block of duct 0", Header() + good + Block(0, "0,0,0,0")},
        {"a block of duct 1002", Header() + good + Block(1002, "0,0,0,30")},
        {"a block whose later lines name another duct", Header() + good + Block(14, "0,0,0,30", 30)},
        {"a block cut short", Header() + good + FirstLines(Block(30, "12,14,0,639"), 5)},
        {"a link too large for a duct ID", Header() + good + Block(30, "12,14,0,1E+09")},
        {"a measured value that is no number",
         [&good] {
             std::string damaged = good;
             damaged.replace(damaged.find("-2.5,-2.75"), 4, "x");
             return Header() + damaged;
         }()},
        // A site value the defaults screen would refuse typed.
        {"an altitude beyond a barometric pressure", Header("8.23", "-1E30") + good},
    };
    for (const auto& c : cases) {
        folder.Write("plant.tqx", c.contents);
        ui.clear();
        EXPECT_FALSE(ExportImportTmMeasurementFile(kTrue)) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_NE(ui.lastMessage().find("ExportImportTmMeasurementFile in modFiles"), std::string::npos) << c.what;
        ExpectNothingImported(c.what);
    }
    // The message says which rule the value breaks.
    EXPECT_NE(ui.lastMessage().find("The altitude of this file, -1E+30 ft, cannot be taken: the altitude must be more "
                                    "than -1000 and less than 18000 ft."),
              std::string::npos)
        << ui.lastMessage();
}

// The altitude of the file is judged as the altitude box judges it typed:
// one outside its range refuses the file, with the rule; one inside is taken.
TEST_F(TmMeasImportTest, ItsAltitudeIsJudgedAsATypedOne) {
    const std::string good = Block(12, "0,0,0,30");
    for (const char* altitude : {"1E+30", "18000", "-1500"}) {
        folder.Write("plant.tqx", Header("8.23", altitude) + good);
        ui.clear();
        EXPECT_FALSE(ExportImportTmMeasurementFile(kTrue)) << altitude;
        ASSERT_EQ(ui.messages.size(), 1u) << altitude;
        EXPECT_NE(ui.lastMessage().find("The altitude of this file, " + std::string(altitude) +
                                        " ft, cannot be taken: the altitude must be more than -1000 and less than "
                                        "18000 ft."),
                  std::string::npos)
            << ui.lastMessage();
        ExpectNothingImported(altitude);
    }
    folder.Write("plant.tqx", Header("8.23", "17999") + good);
    ui.clear();
    EXPECT_TRUE(ExportImportTmMeasurementFile(kTrue));
    EXPECT_TRUE(ui.messages.empty()) << ui.lastMessage();
    EXPECT_EQ(g.Altitude, 17999);
}

TEST_F(TmMeasImportTest, AnEmptyFileChangesNothing) {
    folder.Write("plant.tqx", "\r\n");
    EXPECT_TRUE(ExportImportTmMeasurementFile(kTrue));
    EXPECT_TRUE(ui.messages.empty());
    ExpectNothingImported("empty");
}

TEST_F(TmMeasImportTest, ItsVersionGovernsTheRecordsOfTheNextMeasuredDataImport) {
    g.MeasSPh[12] = -2;
    g.Vmeas[12] = 3000;
    g.MeasSPh[14] = -2.25f;
    // Files of 7.9 carry records of 33 lines: two of them in a row.
    const std::string records = FirstLines(Record(12), 33) + FirstLines(Record(14), 33);
    g.MeasSPh[12] = g.Vmeas[12] = g.MeasSPh[14] = 0;
    folder.Write("plant.tqx", Header("7.9"));
    ASSERT_TRUE(ExportImportTmMeasurementFile(kTrue));

    g.ImportedMeasFilePath = folder.Write(
        "plant.txs",
        "\"TM_MEAS\",2.5,\"a\",\"b\",\"c\"\r\n1200,0,75,0.012,1,2,3\r\n0,0,0,0,0\r\n"
        "\"x\",\"P\",\"L\",\"T\",\"D\",\"y\",0\r\n0,0,0,0\r\n" +
            records);
    ASSERT_TRUE(ExportImportMeasuredData(kFalse));
    EXPECT_EQ(g.MeasSPh[12], -2);
    EXPECT_EQ(g.Vmeas[12], 3000);
    EXPECT_EQ(g.MeasSPh[14], -2.25f);
}

}  // namespace
}  // namespace tml
