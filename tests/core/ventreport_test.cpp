// The ventilation report: its file named after the project, the line naming
// the project file, the measured-values note, the eight duct-value tables
// with their titles and columns (comments under their own heading), the page
// breaks between the tables, the sections in order and the page numbers.
#include "files/ventreport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/materials.h"
#include "engine/outputrows.h"
#include "files/rtfwriter.h"
#include "model/store.h"
#include "support/startup_system.h"

namespace tml {
namespace {

// The index of the first page that shows the text; -1 when none does.
int PageOf(const Document& doc, const std::string& text, int from = 0) {
    for (int p = from; p < doc.PageCount(); ++p) {
        const auto texts = doc.PageTexts(p);
        if (std::find(texts.begin(), texts.end(), text) != texts.end()) return p;
    }
    return -1;
}

// Every paragraph of the document, in order.
std::vector<std::string> Paragraphs(const Document& doc) {
    std::vector<std::string> texts;
    for (const DocBlock& b : doc.Blocks())
        if (const auto* p = std::get_if<DocParagraph>(&b)) texts.push_back(p->text);
    return texts;
}

std::vector<const DocTable*> Tables(const Document& doc) {
    std::vector<const DocTable*> tables;
    for (const DocBlock& b : doc.Blocks())
        if (const auto* t = std::get_if<DocTable>(&b)) tables.push_back(t);
    return tables;
}

// The start-up system's tables as the screens would show them.
VentilationReportSources StartUpSources(const std::string& fileName) {
    testing::BuildStartUpSystem();
    VentilationReportSources s;
    s.fileName = fileName;
    s.projectInformation = ShownTableOf({{"Company Name", "Acme"}, {"Name of Project", "Line 2"}}, 0);
    s.ductValues = ShownTableOf(DuctValuesTable(), 1);
    s.materials = ShownTableOf(MaterialsListTable(), 1);
    s.hoodEstimates = ShownTableOf({{"Hood", "Hood", "Recommended", "Recommended", "Conditions", "", "", "",
                                     "Hood", "", "", "", "", "", "", "Source", "", ""},
                                    {"ID", "Type", "Vel", "Airflow", "Proximity", "Hazard", "Disturb", "CrossDraft",
                                     "AboveTable", "Flange", "Height", "Width", "Depth", "Lx", "Ly", "Height",
                                     "Width", "Depth"},
                                    {"10", "---"}},
                                   2);
    s.fanConditions = ShownTableOf({{"", "Inlet", "Outlet", "Units"}, {"Qact", "4,000", "4,000", "cfm"}}, 1);
    s.fanPressures = ShownTableOf({{"", "Actual", "Table", "Units"}, {"FanSP", "5.2", "5.0", "in.wg"}}, 1);
    s.airCleaners = ShownTableOf({{"ID", "Qinlet"}, {"630", "4,000"}}, 1);
    s.schematic = {std::string("\x89PNG", 4), 400, 300, 8000, 6000};
    return s;
}

TEST(VentilationReport, FileNamedAfterTheProject) {
    ResetStore();
    g.ProgramFolder = "/opt/tarmelo";
    const struct {
        const char* project;
        const char* report;
    } cases[] = {
        {"/home/ana/pump.seg", "/home/ana/pump.rtf"},
        {"/home/ana/PUMP.SEG", "/home/ana/PUMP.rtf"},
        {"C:\\jobs\\pump.seg", "C:\\jobs\\pump.rtf"},
        {"/home/ana/plant", "/home/ana/plant.rtf"},  // not "p.rtf": only ".seg" is replaced
        {"/home/ana/plant.v2", "/home/ana/plant.v2.rtf"},
        {"tempvent.seg", "/opt/tarmelo/tempvent.rtf"},  // never saved: the program's folder
        {"", "/opt/tarmelo/tempvent.rtf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnReportFileName(c.project), c.report) << c.project;
    EXPECT_EQ(FnComputationsLine("/home/ana/pump.seg"), "Computations done by Tarmelo(TM) on file named: pump.seg");
    EXPECT_EQ(FnComputationsLine("C:\\jobs\\pump.seg"), "Computations done by Tarmelo(TM) on file named: pump.seg");
}

TEST(VentilationReport, SectionsInOrder) {
    const Document doc = BuildVentilationReport(StartUpSources("/jobs/pump.seg"));
    const auto paragraphs = Paragraphs(doc);
    std::vector<std::string> titles;
    for (const std::string& p : paragraphs)
        if (!p.empty()) titles.push_back(p);
    const std::vector<std::string> expected = {
        "Project Information",
        "Computations done by Tarmelo(TM) on file named: pump.seg",
        "Table 1 of 8: Connections; Duct Cross-Section; Density",
        "Table 2 of 8: Airflow Level; Velocity, Length & Roughness",
        "Table 3 of 8: Elbow Data",
        "Table 4 of 8: Entry Angle; VP Coefficients",
        "Table 5 of 8: Slot/plenum Data",
        "Table 6 of 8: Static Pressures; Velocity Pressure",
        "Table 7 of 8: Damper and Troubleshooting Coefficients, Measured Values",
        "Table 8 of 8: Description/Comments",
        "Estimating Minimum Hood Airflows: Conditions",
        "Estimating Minimum Hood Airflows: Dimensions",
        "Conditions at the fan inlet and outlet",
        "Actual Fan Pressures and Fan Table Pressures",
        "Air-Cleaning Device(s)",
        "List of Numbers of Elbows and Total Length of Straight Duct by Diameter, Gauge, and Roughness",
        "Schematic of System: Print separately using menu item 'ShowDrawing/Print Schematic'",
    };
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(doc.Name(), "/jobs/pump.seg");
    EXPECT_EQ(doc.HeaderText(), "Tarmelo Ventilation Report");
    EXPECT_EQ(doc.BodyPoints(), 10);
    // Project information first, the schematic alone on the last page.
    EXPECT_EQ(PageOf(doc, "Acme"), 0);
    const auto& last = doc.Pages().back().marks;
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const PageMark& m) { return m.kind == PageMark::Kind::Picture; }));
    EXPECT_EQ(PageOf(doc, expected.back()), doc.PageCount() - 1);
    EXPECT_EQ(PageOf(doc, expected[expected.size() - 2]), doc.PageCount() - 2);
}

TEST(VentilationReport, EightTablesOfTheDuctValuesColumns) {
    VentilationReportSources s = StartUpSources("/jobs/pump.seg");
    g.Comment[10] = "Saw {left} \\ \"6\" Säge";
    g.Comment[630] = "Baghouse";
    const Document doc = BuildVentilationReport(s);
    const auto tables = Tables(doc);
    ASSERT_EQ(tables.size(), 1u + 8u + 2u + 2u + 1u + 1u);
    const auto names = OutputVariableNameList();
    for (int k = 1; k <= 8; ++k) {
        const DocTable& t = *tables[static_cast<std::size_t>(k)];
        const DuctValueTable& range = DuctValueTables()[static_cast<std::size_t>(k - 1)];
        std::vector<std::string> header = {"ID", "DuctType", "Label"};
        if (k < 8)
            for (int c = range.first; c <= range.last; ++c) header.push_back(names[static_cast<std::size_t>(c)]);
        else
            header.push_back("Description/Comments");  // never "Fcorr"
        EXPECT_EQ(t.rows[0], header) << k;
        EXPECT_EQ(t.rows.size(), s.ductValues.rows.size()) << k;
        EXPECT_EQ(t.headerRows, 1);
    }
    // The whole comment of each duct, the row's ID in the first column.
    const DocTable& comments = *tables[8];
    auto commentOf = [&](const std::string& id) {
        for (const auto& row : comments.rows)
            if (row[0] == id) return row[3];
        return std::string("(no row)");
    };
    EXPECT_EQ(commentOf(" 10"), "Saw {left} \\ \"6\" Säge");
    EXPECT_EQ(commentOf(" 630"), "Baghouse");
    EXPECT_EQ(commentOf(" 20"), "");
    // Designed 7800 twips wide; narrowed only as far as the page needs.
    EXPECT_LE(comments.widths[0] + comments.widths[1] + comments.widths[2] + comments.widths[3], PageSetup{}.BodyWidth());
    EXPECT_LE(comments.widths[3], kCommentsColumnTwips);
    EXPECT_GT(comments.widths[3], 7000);
}

TEST(VentilationReport, ColumnsHiddenOnTheirScreen) {
    VentilationReportSources s = StartUpSources("/jobs/pump.seg");
    // Hidden on the Tables screen: "Label" stays hidden, "Dia." is in table 1's
    // range and shown all the same.
    s.ductValues.hidden[2] = true;
    s.ductValues.hidden[8] = true;
    // The hood table's dimensions are shown even where the screen hides them.
    s.hoodEstimates.hidden[9] = true;
    const Document doc = BuildVentilationReport(s);
    const auto tables = Tables(doc);
    EXPECT_EQ(tables[1]->rows[0], (std::vector<std::string>{"ID", "DuctType", "UPb1", "UPcoll", "UPb2", "DownId",
                                                            "Shape", "Dia.", "Width", "Ga", "H2O", "Tdb", "DenF"}));
    EXPECT_EQ(tables[9]->rows[1], (std::vector<std::string>{"ID", "Type", "Vel", "Airflow", "Proximity", "Hazard",
                                                            "Disturb", "CrossDraft"}));
    EXPECT_EQ(tables[10]->rows[1], (std::vector<std::string>{"ID", "Type", "Vel", "AboveTable", "Flange", "Height",
                                                             "Width", "Depth", "Lx", "Ly", "Height", "Width",
                                                             "Depth"}));
}

TEST(VentilationReport, MeasuredValuesNoteUnderTheFileNameAndAboveEveryTableTitle) {
    for (bool measured : {true, false}) {
        VentilationReportSources s = StartUpSources("/jobs/pump.seg");
        s.measuredValues = measured;
        const auto p = Paragraphs(BuildVentilationReport(s));
        const std::string note = measured ? "Based on modeling with measured values" : "";
        EXPECT_EQ(std::count(p.begin(), p.end(), "Based on modeling with measured values"), measured ? 9 : 0);
        const auto fileLine = std::find(p.begin(), p.end(), FnComputationsLine("/jobs/pump.seg"));
        ASSERT_NE(fileLine, p.end());
        EXPECT_EQ(*(fileLine + 1), note);
        for (int k = 1; k <= 8; ++k) {
            const auto title = std::find(p.begin(), p.end(), DuctValueTableTitle(k));
            ASSERT_NE(title, p.end());
            EXPECT_EQ(*(title - 1), note) << k;
            EXPECT_EQ(*(title - 2), "") << k;
        }
    }
}

// A duct values table of two ducts: each table block (an empty line, the
// note's line and the title, 430 twips each with their spacing of 100 and
// 100, a header row and two rows of 244 twips) is 2022 twips, 12.8 % of the
// 15840-twip page: 13 %. From y = 900 on the page after the project
// information, table k ends at 900 + 2022 k: after table 6 (13032) 17.7 % of
// the page is left, more than 13 %, so table 7 follows. Its title ends at
// 14322 and its three rows would end at 15054, below the body's foot at
// 14940: a table this short is never split, so its title goes with it to the
// next page (title 900 to 1330, table to 2062). Table 8 follows there (to
// 4084, 74 % left, more than 1.2 x 13 %), and so do the hood tables after
// two empty lines.
TEST(VentilationReport, TablesFollowWhileTheFirstTablesHeightIsLeft) {
    VentilationReportSources s = StartUpSources("/jobs/pump.seg");
    std::vector<std::vector<std::string>> rows(3, std::vector<std::string>(64, "1"));
    rows[0] = std::vector<std::string>(OutputVariableNameList().begin(), OutputVariableNameList().begin() + 64);
    s.ductValues = ShownTableOf(rows, 1);
    const Document doc = BuildVentilationReport(s);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(PageOf(doc, DuctValueTableTitle(k)), 1) << k;
    for (int k = 7; k <= 8; ++k) EXPECT_EQ(PageOf(doc, DuctValueTableTitle(k)), 2) << k;
    // The title opens the body of its page (the page header stands above it).
    const auto& marks = doc.Pages()[2].marks;
    const auto top = std::find_if(marks.begin(), marks.end(), [](const PageMark& m) { return m.y >= 900; });
    ASSERT_NE(top, marks.end());
    EXPECT_EQ(top->lines, std::vector<std::string>{DuctValueTableTitle(7)});
    EXPECT_EQ(top->y, 900 + 100);
    EXPECT_EQ(PageOf(doc, "Estimating Minimum Hood Airflows: Conditions"), 2);
}

TEST(VentilationReport, LongTablesEachStartAPage) {
    // A table taller than a page: every following table starts on a page of its own.
    VentilationReportSources s = StartUpSources("/jobs/pump.seg");
    std::vector<std::vector<std::string>> rows(90, std::vector<std::string>(64, "1"));
    rows[0] = std::vector<std::string>(OutputVariableNameList().begin(), OutputVariableNameList().begin() + 64);
    s.ductValues = ShownTableOf(rows, 1);
    const Document doc = BuildVentilationReport(s);
    int previous = PageOf(doc, DuctValueTableTitle(1));
    for (int k = 2; k <= 8; ++k) {
        const int page = PageOf(doc, DuctValueTableTitle(k));
        EXPECT_EQ(page, previous + 2) << k;  // each table of 89 ducts takes two pages
        previous = page;
    }
}

TEST(VentilationReport, EveryPageNumberedOfAll) {
    // 40 ducts make a report of 12 pages.
    VentilationReportSources s = StartUpSources("/jobs/pump.seg");
    std::vector<std::vector<std::string>> rows(41, std::vector<std::string>(64, "1"));
    rows[0] = std::vector<std::string>(OutputVariableNameList().begin(), OutputVariableNameList().begin() + 64);
    s.ductValues = ShownTableOf(rows, 1);
    const Document doc = BuildVentilationReport(s);
    ASSERT_EQ(doc.PageCount(), 12);
    EXPECT_EQ(PageOf(doc, "Page 3 of 12"), 2);
    for (int p = 0; p < doc.PageCount(); ++p) {
        EXPECT_EQ(PageOf(doc, PageNumberText(p + 1, 12), p), p);
        EXPECT_EQ(PageOf(doc, "Tarmelo Ventilation Report", p), p);
    }
    // The saved file numbers its pages through the word processor's fields.
    const std::string rtf = RtfDocument(doc);
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 12}}"), std::string::npos);
}

TEST(VentilationReport, HoodTablesLowOnThePageSendTheFanToTheNextPage) {
    // Enough hoods to end their tables in the lower 40 % of a page.
    VentilationReportSources s = StartUpSources("/jobs/pump.seg");
    for (int i = 0; i < 20; ++i) s.hoodEstimates.rows.push_back(std::vector<std::string>(18, "1"));
    s.hoodEstimates.heights.resize(s.hoodEstimates.rows.size(), 0);
    s.hoodEstimates.mergeRows.resize(s.hoodEstimates.rows.size(), false);
    const Document doc = BuildVentilationReport(s);
    const int hoods = PageOf(doc, "Estimating Minimum Hood Airflows: Dimensions");
    const int fan = PageOf(doc, "Conditions at the fan inlet and outlet");
    EXPECT_EQ(fan, hoods + 1);
    // The report without those hoods keeps the fan on the same page.
    const Document shortDoc = BuildVentilationReport(StartUpSources("/jobs/pump.seg"));
    EXPECT_EQ(PageOf(shortDoc, "Conditions at the fan inlet and outlet"),
              PageOf(shortDoc, "Estimating Minimum Hood Airflows: Dimensions"));
}

// Wherever the hood tables leave the fan's tables, no heading ends a page:
// each stands on the page of its table's header and first row (the fan
// pressures' heading stood alone at the foot of a page, its table on the
// next).
TEST(VentilationReport, NoHeadingEndsAPage) {
    // The page of each block's first mark.
    const auto firstPages = [](const Document& doc) {
        std::vector<int> page(doc.Blocks().size(), -1);
        for (int p = doc.PageCount() - 1; p >= 0; --p)
            for (const PageMark& m : doc.Pages()[p].marks)
                if (m.block >= 0) page[static_cast<std::size_t>(m.block)] = p;
        return page;
    };
    bool fanPressuresMoved = false;
    for (int hoods = 0; hoods <= 40; ++hoods) {
        VentilationReportSources s = StartUpSources("/jobs/pump.seg");
        for (int i = 0; i < hoods; ++i) s.hoodEstimates.rows.push_back(std::vector<std::string>(18, "1"));
        s.hoodEstimates.heights.resize(s.hoodEstimates.rows.size(), 0);
        s.hoodEstimates.mergeRows.resize(s.hoodEstimates.rows.size(), false);
        // The fan's tables as long as a plant's: ten conditions, three pressures.
        for (int i = 1; i < 10; ++i) s.fanConditions.rows.push_back({"Row" + std::to_string(i), "1", "2", "in."});
        s.fanConditions.heights.resize(s.fanConditions.rows.size(), 0);
        s.fanConditions.mergeRows.resize(s.fanConditions.rows.size(), false);
        for (const char* row : {"FanTP", "FanVP"}) s.fanPressures.rows.push_back({row, "5.9", "5.6", "in.wg"});
        s.fanPressures.heights.resize(s.fanPressures.rows.size(), 0);
        s.fanPressures.mergeRows.resize(s.fanPressures.rows.size(), false);
        const Document doc = BuildVentilationReport(s);
        const auto& blocks = doc.Blocks();
        const std::vector<int> page = firstPages(doc);
        int headings = 0;
        for (std::size_t b = 0; b + 1 < blocks.size(); ++b) {
            const auto* p = std::get_if<DocParagraph>(&blocks[b]);
            if (!p || !p->keepWithNext) continue;
            ++headings;
            ASSERT_TRUE(std::holds_alternative<DocTable>(blocks[b + 1])) << p->text;
            EXPECT_EQ(page[b], page[b + 1]) << hoods << " hoods: " << p->text;
            if (p->text == "Actual Fan Pressures and Fan Table Pressures" && b > 0 &&
                std::holds_alternative<DocPageBreak>(blocks[b - 1]))
                fanPressuresMoved = true;
        }
        EXPECT_EQ(headings, 15) << hoods;  // project, eight duct tables, two hood, two fan, devices, materials
    }
    // The case of the three-hood plant came up: the heading went on to the next page.
    EXPECT_TRUE(fanPressuresMoved);
}

}  // namespace
}  // namespace tml
