// The printed document: lines and spacing move down the page, a paragraph
// that no longer fits starts a page, tables fit the page's width and go on
// over pages under their repeated header, pictures shrink into the room
// left, and every page carries the header and "Page i of n".
#include "files/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tml {
namespace {

// The estimate the core lays out with: a line of 10 points is 230 twips
// (1.15 x 10 x 20), of 8 points 184.
constexpr int kLine10 = 230;
constexpr int kLine8 = 184;
constexpr int kRow8 = kLine8 + 2 * Document::kCellVerticalPadding;

int CountOf(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

bool PageShows(const Document& doc, int page, const std::string& text) {
    return CountOf(doc.PageTexts(page), text) > 0;
}

DocTable TableOfRows(int dataRows, int columns = 3) {
    DocTable t;
    t.headerRows = 1;
    std::vector<std::string> header;
    for (int c = 0; c < columns; ++c) header.push_back("H" + std::to_string(c));
    t.rows.push_back(header);
    for (int r = 1; r <= dataRows; ++r) t.rows.push_back(std::vector<std::string>(columns, "r" + std::to_string(r)));
    t.widths.assign(static_cast<std::size_t>(columns), 1000);
    return t;
}

TEST(Document, ParagraphsMoveDownByTheirLinesAndSpacing) {
    Document doc;
    const PageSetup setup;
    EXPECT_EQ(doc.CurrentY(), setup.marginTop);
    doc.AddParagraph("Project Information");
    EXPECT_EQ(doc.CurrentY(), setup.marginTop + kLine10);
    doc.SetParagraphSpacing(100, 100);
    doc.AddParagraph("");  // an empty line is a line
    EXPECT_EQ(doc.CurrentY(), setup.marginTop + kLine10 + 100 + kLine10 + 100);
    EXPECT_EQ(doc.LaidOutHeight(), doc.CurrentY() - setup.marginTop);
    EXPECT_EQ(doc.PageHeight(), 15840);
}

TEST(Document, AParagraphThatNoLongerFitsStartsANewPage) {
    Document doc;
    const PageSetup setup;
    const int fitting = (setup.BodyBottom() - setup.BodyTop()) / kLine10;
    for (int i = 0; i < fitting; ++i) doc.AddParagraph("line " + std::to_string(i));
    EXPECT_EQ(doc.PageCount(), 1);
    doc.AddParagraph("next");
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.CurrentY(), setup.BodyTop() + kLine10);
    EXPECT_TRUE(PageShows(doc, 1, "next"));
}

TEST(Document, LongTextsWrapWithinTheBody) {
    Document doc;
    std::string words;
    for (int i = 0; i < 200; ++i) words += "word ";
    doc.AddParagraph(words);
    const PageMark& mark = doc.Pages()[0].marks.back();
    EXPECT_GT(mark.lines.size(), 1u);
    for (const std::string& line : mark.lines)
        EXPECT_LE(EstimatedTextMetrics().Width(line, 10, false), PageSetup{}.BodyWidth()) << line;
    EXPECT_EQ(mark.height, static_cast<int>(mark.lines.size()) * kLine10);
}

TEST(Document, WrapBreaksBetweenWordsAndAtLineFeeds) {
    const TextMetrics& m = EstimatedTextMetrics();
    const TextStyle style{10, false};
    const double letter = m.Width("a", 10, false);
    struct Case {
        const char* text;
        double letters;  // the width, in letters
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"one two three", 8, {"one two", "three"}},
        {"unbreakable", 4, {"unbreakable"}},  // a word wider than the width stands alone
        {"a\nb c", 10, {"a", "b c"}},
        {"", 10, {""}},
        {" 12", 10, {" 12"}},  // the sign place of a number stays
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.letters * letter, m, style), c.lines) << c.text;
}

TEST(Document, EveryPageCarriesTheHeaderAndItsNumberOfAll) {
    Document doc;
    doc.SetHeaderText("Tarmelo Ventilation Report");
    for (int i = 1; i < 12; ++i) doc.NewPage();
    doc.EndDoc();
    ASSERT_EQ(doc.PageCount(), 12);
    EXPECT_TRUE(PageShows(doc, 2, "Page 3 of 12"));
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(PageShows(doc, i, "Tarmelo Ventilation Report")) << i;
        EXPECT_TRUE(PageShows(doc, i, PageNumberText(i + 1, 12))) << i;
    }
    // The number's line ends 400 twips above the bottom edge, 6000 from the left.
    const PageMark& number = doc.Pages()[2].marks.back();
    EXPECT_EQ(number.x, 6000);
    EXPECT_EQ(number.y + number.height, 15840 - 400);
    // Nothing is added once the document is ended.
    doc.AddParagraph("late");
    doc.NewPage();
    EXPECT_EQ(doc.PageCount(), 12);
}

TEST(Document, ATableGoesOnOverPagesUnderItsHeader) {
    Document doc;
    doc.AddTable(TableOfRows(150));
    ASSERT_GT(doc.PageCount(), 1);
    for (int p = 0; p < doc.PageCount(); ++p) {
        const auto& marks = doc.Pages()[p].marks;
        ASSERT_FALSE(marks.empty());
        EXPECT_EQ(marks.front().lines, std::vector<std::string>{"H0"}) << p;
        EXPECT_TRUE(marks.front().shaded);
        for (const PageMark& m : marks) EXPECT_LE(m.y + m.height, PageSetup{}.BodyBottom()) << p;
    }
    // Every data row once; the header counts once in the table's height.
    int dataCells = 0;
    for (const auto& page : doc.Pages())
        for (const PageMark& m : page.marks) dataCells += !m.shaded;
    EXPECT_EQ(dataCells, 150 * 3);
    EXPECT_EQ(doc.LaidOutHeight(), 151LL * kRow8);
}

TEST(Document, CountsBeyondSixteenBits) {
    // More rows than a 16-bit count holds, over more pages than it would number.
    Document doc;
    doc.AddTable(TableOfRows(33000, 1));
    doc.EndDoc();
    const int n = doc.PageCount();
    ASSERT_GT(n, 500);
    EXPECT_TRUE(PageShows(doc, n - 1, PageNumberText(n, n)));
    EXPECT_TRUE(PageShows(doc, n - 1, "r33000"));
    EXPECT_EQ(doc.LaidOutHeight(), 33001LL * kRow8);
    EXPECT_EQ(std::get<DocTable>(doc.Blocks()[0]).rows.size(), 33001u);
}

TEST(Document, ATableNeverLeavesItsHeaderAloneAtTheFootOfAPage) {
    Document doc;
    const PageSetup setup;
    while (doc.CurrentY() + kRow8 + kRow8 / 2 < setup.BodyBottom()) doc.AddParagraph("filler");
    doc.AddTable(TableOfRows(3));
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_TRUE(PageShows(doc, 1, "H0"));
    EXPECT_FALSE(PageShows(doc, 0, "H0"));
}

// Fills the first page with lines until less than `room` twips are left
// below the next line (and at least room - one line).
void FillPageLeaving(Document& doc, int room) {
    const PageSetup setup;
    while (setup.BodyBottom() - (doc.CurrentY() + kLine10) >= room) doc.AddParagraph("filler");
}

int PageOf(const Document& doc, const std::string& text) {
    for (int p = 0; p < doc.PageCount(); ++p)
        if (PageShows(doc, p, text)) return p;
    return -1;
}

// A heading never ends a page: it goes on with its table's first rows (all
// of a short table), and the page break comes before it.
TEST(Document, AHeadingGoesWithTheFirstRowsOfItsTable) {
    struct Case {
        const char* what;
        int room;      // left on page 1 for the heading and the table, at least, and a line more at most
        int dataRows;
        int headingPage;
        std::vector<int> rowPages;  // the page of rows r1, r2, ...: checked as far as given
    };
    const Case cases[] = {
        // Room for the heading, the header and one row, not three: all move.
        {"long table, heading at the foot", kLine10 + 2 * kRow8, 20, 1, {1, 1, 1}},
        // Room for the heading, the header and three rows: they stay, the rest goes on.
        {"long table, first rows fit", kLine10 + 4 * kRow8, 20, 0, {0, 0, 0}},
        // The same room, a table of five rows: it goes whole with its heading.
        {"short table", kLine10 + 4 * kRow8, 5, 1, {1, 1, 1, 1, 1}},
        // A short table that fits stays whole under its heading.
        {"short table that fits", kLine10 + 7 * kRow8, 5, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Document doc;
        FillPageLeaving(doc, c.room);
        ASSERT_EQ(doc.PageCount(), 1) << c.what;
        doc.AddHeading("Actual Fan Pressures and Fan Table Pressures");
        doc.AddTable(TableOfRows(c.dataRows));
        EXPECT_EQ(PageOf(doc, "Actual Fan Pressures and Fan Table Pressures"), c.headingPage) << c.what;
        EXPECT_EQ(CountOf(doc.PageTexts(0), "Actual Fan Pressures and Fan Table Pressures") +
                          CountOf(doc.PageTexts(1), "Actual Fan Pressures and Fan Table Pressures"),
                  1)
                << c.what;
        EXPECT_EQ(PageOf(doc, "H0"), c.headingPage) << c.what;
        for (std::size_t r = 0; r < c.rowPages.size(); ++r)
            EXPECT_EQ(PageOf(doc, "r" + std::to_string(r + 1)), c.rowPages[r]) << c.what << " row " << r + 1;
        for (const auto& page : doc.Pages())
            for (const PageMark& m : page.marks) EXPECT_LE(m.y + m.height, PageSetup{}.BodyBottom()) << c.what;
        // Moved, the heading opens the new page, a break before it in the
        // blocks (the saved report breaks there too); the table follows it.
        const auto& blocks = doc.Blocks();
        const std::size_t n = blocks.size();
        ASSERT_GE(n, 3u);
        ASSERT_TRUE(std::holds_alternative<DocTable>(blocks[n - 1])) << c.what;
        ASSERT_TRUE(std::holds_alternative<DocParagraph>(blocks[n - 2])) << c.what;
        EXPECT_EQ(std::holds_alternative<DocPageBreak>(blocks[n - 3]), c.headingPage == 1) << c.what;
        if (c.headingPage == 1) {
            const PageMark& first = doc.Pages()[1].marks.front();
            EXPECT_EQ(first.lines, std::vector<std::string>{"Actual Fan Pressures and Fan Table Pressures"});
            EXPECT_EQ(first.y, PageSetup{}.BodyTop());
        }
    }
}

// A heading that opens its page stays there even when its table's first
// rows do not fit under it: the table is split where the page ends.
TEST(Document, AHeadingAtTheTopOfAPageStaysWithATallTable) {
    Document doc;
    doc.AddHeading("Tall");
    DocTable table = TableOfRows(3);
    table.heights = {0, 7000, 7000, 7000};
    doc.AddTable(table);
    EXPECT_EQ(PageOf(doc, "Tall"), 0);
    EXPECT_EQ(PageOf(doc, "H0"), 0);
    EXPECT_EQ(PageOf(doc, "r1"), 0);
    EXPECT_EQ(PageOf(doc, "r3"), 2);
}

TEST(Document, TableColumnsKeepTheirWidthsOrWidenForAWord) {
    Document doc;
    DocTable t = TableOfRows(1);
    t.rows[1][1] = "Qinputbasis";  // 11 letters of 8 points: 968 twips and the padding
    t.widths = {500, 500, 2000};
    doc.AddTable(t);
    const auto& table = std::get<DocTable>(doc.Blocks().back());
    const double word = EstimatedTextMetrics().Width("Qinputbasis", 8, false) +
                        2 * (Document::kCellPadding + Document::kCellFrame) + Document::kWordAllowance;
    EXPECT_EQ(table.widths[0], 500);
    EXPECT_EQ(table.widths[1], static_cast<int>(std::ceil(word)));
    EXPECT_EQ(table.widths[2], 2000);
    EXPECT_EQ(table.points, 8);
}

TEST(Document, ATableWiderThanTheBodyIsNarrowedToIt) {
    const int body = PageSetup{}.BodyWidth();
    {
        // Room to spare in its columns: the font stays.
        Document doc;
        DocTable t = TableOfRows(2, 12);
        t.widths.assign(12, 1200);
        doc.AddTable(t);
        const auto& table = std::get<DocTable>(doc.Blocks().back());
        EXPECT_LE(std::accumulate(table.widths.begin(), table.widths.end(), 0), body);
        EXPECT_GT(std::accumulate(table.widths.begin(), table.widths.end(), 0), body - 12);
        EXPECT_EQ(table.points, 8);
    }
    {
        // Words too wide for the body at 8 points: a smaller font, never below 6.
        Document doc;
        DocTable t = TableOfRows(1, 14);
        for (auto& cell : t.rows[1]) cell = "1234567890123";
        doc.AddTable(t);
        const auto& table = std::get<DocTable>(doc.Blocks().back());
        EXPECT_LT(table.points, 8);
        EXPECT_GE(table.points, Document::kSmallestTablePoints);
        EXPECT_LE(std::accumulate(table.widths.begin(), table.widths.end(), 0), body);
    }
}

TEST(Document, EqualNeighbouringHeaderTextsShowAsOneCell) {
    Document doc;
    DocTable t;
    t.headerRows = 2;
    t.rows = {{"", "Hood", "Hood", "Recommended"}, {"ID", "Type", "Vel", "Airflow"}, {" 10", "x", "y", "z"}};
    t.widths = {500, 1000, 1000, 1000};
    t.mergeRow = {true, false, false};
    doc.AddTable(t);
    const auto& marks = doc.Pages()[0].marks;
    ASSERT_EQ(marks.size(), 3u + 4u + 4u);
    EXPECT_EQ(marks[1].lines, std::vector<std::string>{"Hood"});
    EXPECT_EQ(marks[1].width, 2000);
    EXPECT_EQ(marks[2].lines, std::vector<std::string>{"Recommended"});
}

TEST(Document, APictureShrinksIntoThePageOrStartsOne) {
    const PageSetup setup;
    {
        Document doc;
        doc.AddPicture({"png", 800, 600, 16000, 12000});
        const auto& picture = std::get<DocPicture>(doc.Blocks().back());
        EXPECT_EQ(picture.width, setup.BodyWidth());
        EXPECT_EQ(picture.height, 12000 * setup.BodyWidth() / 16000);
        EXPECT_EQ(doc.PageCount(), 1);
    }
    {
        // Less than two fifths of the body left: a page of its own.
        Document doc;
        while (doc.CurrentY() < setup.BodyBottom() - 3000) doc.AddParagraph("filler");
        doc.AddPicture({"png", 800, 600, 8000, 6000});
        EXPECT_EQ(doc.PageCount(), 2);
        const PageMark& mark = doc.Pages()[1].marks.back();
        EXPECT_EQ(mark.kind, PageMark::Kind::Picture);
        EXPECT_EQ(mark.width, 8000);
        EXPECT_EQ(mark.x, setup.marginLeft + (setup.BodyWidth() - 8000) / 2);
    }
}

}  // namespace
}  // namespace tml
