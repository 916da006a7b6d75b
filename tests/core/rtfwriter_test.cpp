// The document as rich text: every text escaped, the page set-up, the page
// header and the page fields, tables as table rows, page breaks and PNG
// pictures; and a real word processor (LibreOffice, where installed) opening
// the file and showing the texts unchanged.
#include "files/rtfwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"

namespace tml {
namespace {

using testing::TempFolder;

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Braces that open and close groups (escaped ones aside) pair up.
bool GroupsBalance(const std::string& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

TEST(RtfEscape, EveryTextAsRtf) {
    const struct {
        const char* text;
        const char* rtf;
    } cases[] = {
        {"Hood 12", "Hood 12"},
        {"{hood}", "\\{hood\\}"},
        {"C:\\jobs\\pump.seg", "C:\\\\jobs\\\\pump.seg"},
        {"6\" duct", "6\" duct"},
        {"S\xC3\xA4ge", "S\\u228?ge"},            // ä
        {"\xE2\x82\xAC 5", "\\u8364? 5"},         // €, above 32767 as a signed code it is not
        {"\xE4\xB8\xAD", "\\u20013?"},            // 中
        {"\xEF\xBF\xBD", "\\u-3?"},               // U+FFFD: the signed 16-bit code
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // beyond 16 bits: its two surrogates
        {"a\tb", "a\\tab b"},
        {"a\r\nb", "a\\line b"},
        {"x\x01y\x7F", "xy"},
        {"\xE9t\xE9", "\\u233?t\\u233?"},  // not UTF-8: Latin-1 letters
        {"\xC3", "\\u195?"},               // a sequence cut short
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RtfEscape(c.text), c.rtf) << c.text;
}

Document SmallDocument() {
    Document doc;
    doc.SetName("C:\\jobs\\{pump}.seg");
    doc.SetHeaderText("Tarmelo Ventilation Report");
    doc.AddParagraph("Project Information", true);
    DocTable t;
    t.headerRows = 1;
    t.rows = {{"ID", "Label"}, {" 10", "Säge {1}"}, {" 20", "back\\slash"}};
    t.widths = {1000, 2000};
    doc.AddTable(t);
    doc.NewPage();
    doc.AddParagraph("after the break");
    doc.AddPicture({std::string("\x89PNG\r\n\x1a\n", 8), 2, 1, 2000, 1000});
    doc.EndDoc();
    return doc;
}

TEST(RtfDocument, PageSetUpHeaderAndPageFields) {
    const std::string rtf = RtfDocument(SmallDocument());
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_TRUE(GroupsBalance(rtf));
    for (const char* part : {"\\paperw12240", "\\paperh15840", "\\margl1100", "\\margr1100", "\\margt900",
                             "\\margb900", "\\fs20", "{\\header\\pard\\plain\\f0\\fs20 Tarmelo Ventilation Report\\par}",
                             "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}", "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 2}}",
                             "{\\title C:\\\\jobs\\\\\\{pump\\}.seg}", "{\\b Project Information}"})
        EXPECT_NE(rtf.find(part), std::string::npos) << part;
    // The page number stands 6000 twips from the paper's left edge.
    EXPECT_NE(rtf.find("\\li4900 Page "), std::string::npos);
}

TEST(RtfDocument, TablesAsRowsPageBreaksAndPictures) {
    const Document doc = SmallDocument();
    const std::string rtf = RtfDocument(doc);
    EXPECT_EQ(Occurrences(rtf, "\\trowd"), 3);
    EXPECT_EQ(Occurrences(rtf, "\\row\n"), 3);
    EXPECT_EQ(Occurrences(rtf, "\\cell\n"), 6);
    EXPECT_EQ(Occurrences(rtf, "\\trhdr"), 1);
    const auto& table = std::get<DocTable>(doc.Blocks()[1]);
    EXPECT_NE(rtf.find("\\cellx" + std::to_string(table.widths[0]) + "\\clbrdrt"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx" + std::to_string(table.widths[0] + table.widths[1]) + "\n"), std::string::npos);
    EXPECT_NE(rtf.find("S\\u228?ge \\{1\\}\\cell"), std::string::npos);
    EXPECT_NE(rtf.find("back\\\\slash\\cell"), std::string::npos);
    // The page break goes with the paragraph after it.
    EXPECT_EQ(Occurrences(rtf, "\\pagebb"), 1);
    EXPECT_NE(rtf.find("\\pagebb\\sb0\\sa0 after the break"), std::string::npos);
    EXPECT_NE(rtf.find("{\\pict\\pngblip\\picw2\\pich1\\picwgoal2000\\pichgoal1000\n89504e470d0a1a0a}"),
              std::string::npos);
}

// The program a test converts the RTF with, and the one that reads the PDF.
bool Installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The document's text as a word processor shows it: the RTF file opened in
// LibreOffice and printed to PDF, read back as text.
std::string TextInAWordProcessor(const TempFolder& folder, const Document& doc) {
    const std::string rtf = folder.Path("pump.rtf");
    WriteRtfFile(rtf, doc);
    // A profile of its own keeps the office program away from the home folder.
    const std::string command = "cd '" + folder.dir.string() + "' && soffice -env:UserInstallation=file://" +
                                folder.Path("profile") + " --headless --convert-to pdf --outdir '" +
                                folder.dir.string() + "' pump.rtf >/dev/null 2>&1 && pdftotext -enc UTF-8 pump.pdf pump.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return TempFolder::Read(folder.Path("pump.txt"));
}

bool HaveAWordProcessor() { return Installed("soffice") && Installed("pdftotext"); }
constexpr const char* kNoWordProcessor =
    "LibreOffice (soffice) or pdftotext is not installed (tools/deps.sh installs them): the report's RTF was not "
    "opened in a word processor";

TEST(RtfDocument, OpensInAWordProcessorWithItsTextsUnchanged) {
    if (!HaveAWordProcessor()) GTEST_SKIP() << kNoWordProcessor;
    TempFolder folder;
    const std::string special = "Braces {x} back\\slash \"quoted\" Säge Øre ñandú";
    Document doc;
    doc.SetHeaderText("Tarmelo Ventilation Report");
    doc.AddParagraph("Table 1 of 8: Connections; Duct Cross-Section; Density", true);
    DocTable t;
    t.headerRows = 1;
    t.rows = {{"ID", "UPcoll", "Description/Comments"}, {" 10", " 140", special}};
    t.widths = {600, 800, 7800};
    doc.AddTable(t);
    doc.AddParagraph(special);
    doc.EndDoc();
    const std::string text = TextInAWordProcessor(folder, doc);
    for (const char* part : {"Tarmelo Ventilation Report", "Table 1 of 8: Connections; Duct Cross-Section; Density",
                             "UPcoll", "Page 1 of 1"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_GE(Occurrences(text, special), 1) << text;  // the paragraph; the cell may wrap
    EXPECT_NE(text.find("Braces {x} back\\slash"), std::string::npos) << text;
}

// The widths of a face metric-compatible with Arial, the report's font (the
// letters' advances in thousandths of an em), as the print screen measures
// them.
class ArialMetrics final : public TextMetrics {
public:
    double Width(const std::string& text, double points, bool) const override {
        double em = 0;
        for (char c : text) {
            switch (c) {
                case 'D': case 'w': em += 722; break;
                case 'E': case 'P': case 'S': em += 667; break;
                case 'F': em += 611; break;
                case 'I': case 't': em += 278; break;
                case 'Q': em += 778; break;
                case 'k': case 'x': case 'c': case 'v': em += 500; break;
                case 'i': em += 222; break;
                default: em += 556; break;  // n, o, p, e, d, the digits
            }
        }
        return em / 1000 * points * 20;
    }
};

// A column as narrow as its heading: the heading stays one word in the word
// processor, which takes the cell's frame off the room for its text too.
TEST(RtfDocument, HeadingsOfNarrowColumnsStayWholeInAWordProcessor) {
    if (!HaveAWordProcessor()) GTEST_SKIP() << kNoWordProcessor;
    TempFolder folder;
    static const ArialMetrics arial;
    Document doc(PageSetup{}, arial);
    DocTable t;
    t.headerRows = 1;
    t.rows = {{"ID", "SPknown", "Qknown", "DFknown", "Exponent", "SPdevice"}, {" 630", "0", "3628", "1.0", "0", "0"}};
    t.widths = {470, 400, 400, 400, 400, 400};
    doc.AddTable(t);
    doc.EndDoc();
    const std::string text = TextInAWordProcessor(folder, doc);
    for (const char* heading : {"SPknown", "Qknown", "DFknown", "Exponent", "SPdevice"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

// In the saved report a heading stays with its table wherever the word
// processor breaks the pages: headings at every height of the page, each on
// the page of its table's first row.
TEST(RtfDocument, HeadingsStayWithTheirTablesInAWordProcessor) {
    const auto document = [] {
        Document doc;
        for (int k = 1; k <= 40; ++k) {
            for (int line = 0; line < k % 7; ++line) doc.AddParagraph("filler");
            doc.AddHeading("Heading" + std::to_string(k));
            DocTable t;
            t.headerRows = 1;
            t.rows = {{"ID", "Value"}};
            for (int r = 1; r <= 8; ++r) t.rows.push_back({"T" + std::to_string(k) + "row" + std::to_string(r), "1"});
            t.widths = {2000, 1000};
            doc.AddTable(t);
        }
        doc.EndDoc();
        return doc;
    };
    const Document doc = document();
    const std::string rtf = RtfDocument(doc);
    EXPECT_EQ(Occurrences(rtf, "\\keepn\\sb"), 40);  // every heading
    // The header and the first rows kept together: three rows' cells of each table.
    EXPECT_EQ(Occurrences(rtf, "\\intbl\\keepn"), 40 * 3 * 2);

    if (!HaveAWordProcessor()) GTEST_SKIP() << kNoWordProcessor;
    TempFolder folder;
    const std::string text = TextInAWordProcessor(folder, doc);
    std::vector<std::string> pages{""};
    for (char ch : text) {
        if (ch == '\f')
            pages.emplace_back();
        else
            pages.back() += ch;
    }
    ASSERT_GT(pages.size(), 3u);
    const auto pageOf = [&pages](const std::string& what) {
        for (std::size_t p = 0; p < pages.size(); ++p)
            if (pages[p].find(what) != std::string::npos) return static_cast<int>(p);
        return -1;
    };
    for (int k = 1; k <= 40; ++k) {
        const std::string heading = "Heading" + std::to_string(k) + "\n";
        const std::string row = "T" + std::to_string(k) + "row1";
        EXPECT_NE(pageOf(heading), -1) << heading;
        EXPECT_EQ(pageOf(heading), pageOf(row)) << heading;
        EXPECT_EQ(pageOf(row), pageOf("T" + std::to_string(k) + "row3")) << row;
    }
}

}  // namespace
}  // namespace tml
