#pragma once
// A printed document of our own: paragraphs, tables, pictures and page
// breaks, laid out on pages as they are added. The report writer reads where
// on the page it stands to make its own page breaks; the finished document is
// shown and printed from its pages and saved as rich text from its blocks.
//
// Usage
//   Document doc(PageSetup{}, metrics);
//   doc.SetHeaderText("Tarmelo Ventilation Report");
//   doc.AddParagraph("Project Information");
//   doc.AddTable(table);              // widths fitted to the page, rows split over pages
//   doc.NewPage();
//   doc.AddPicture(picture);          // scaled into what is left of the page
//   doc.EndDoc();                     // page header and "Page i of n" on every page
//   doc.Pages()[2].marks              // what page 3 shows, in twips
//
// Geometry is in twips (1440 per inch), y growing downward from the top edge
// of the paper, as the printed page is measured.
#include <string>
#include <variant>
#include <vector>

namespace tml {

// The paper and where the body, the page header and the page number go.
struct PageSetup {
    int paperWidth = 12240;  // US Letter, 8.5 x 11 in.
    int paperHeight = 15840;
    int marginLeft = 1100;
    int marginRight = 1100;
    int marginTop = 900;
    int marginBottom = 900;
    int headerTop = 400;         // the page header's line, from the top edge
    int pageNumberLeft = 6000;   // the page number's left end, from the left edge
    int pageNumberBottom = 400;  // the page number's line ends this far above the bottom edge

    int BodyWidth() const { return paperWidth - marginLeft - marginRight; }
    int BodyTop() const { return marginTop; }
    int BodyBottom() const { return paperHeight - marginBottom; }
};

// Widths of texts and heights of lines in the document's font (a sans-serif
// face) at a size in points. The base class estimates them from the number
// of letters; a screen measures with the font it draws with.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width in twips of a text of one line (UTF-8).
    virtual double Width(const std::string& text, double points, bool bold) const;
    // Height in twips of one line.
    virtual int LineHeight(double points) const;
};
const TextMetrics& EstimatedTextMetrics();

struct TextStyle {
    double points = 10;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct DocParagraph {
    std::string text;  // UTF-8; a line feed starts a new line
    TextStyle style;
    int spaceBefore = 0;  // twips
    int spaceAfter = 0;
    bool keepWithNext = false;  // a heading: never the last thing on a page before its table
};

// A table as the document holds it once added: the widths are those laid
// out on the page (at least as designed where the page allows, and never so
// narrow that a word is cut), and every row's height is that of its tallest
// cell.
struct DocTable {
    std::vector<std::vector<std::string>> rows;  // texts, UTF-8
    std::vector<int> widths;                     // twips per column
    std::vector<int> heights;                    // twips per row; 0: as its texts need
    int headerRows = 0;          // shaded; repeated on top of each page the table goes on to
    std::vector<bool> mergeRow;  // rows whose equal neighbouring texts show as one cell
    double points = 8;

    // The cells that row r shows: first column and column count of each.
    struct Span {
        int first = 0;
        int count = 1;
    };
    std::vector<Span> Spans(int r) const;
};

struct DocPicture {
    std::string png;  // the bytes of a PNG image
    int pixelWidth = 0;
    int pixelHeight = 0;
    int width = 0;  // twips: as wanted when added, as laid out once added
    int height = 0;
};

struct DocPageBreak {};

using DocBlock = std::variant<DocParagraph, DocTable, DocPicture, DocPageBreak>;

// One thing drawn on a page: a line (or lines) of text, a table cell with its
// frame, or a picture. Twips on the paper.
struct PageMark {
    enum class Kind { Text, Cell, Picture };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::string> lines;  // text and cells: the lines as wrapped
    TextStyle style;
    bool shaded = false;  // a header cell
    int block = -1;       // the block it belongs to
};

struct DocPage {
    std::vector<PageMark> marks;
};

// "Page 3 of 12".
std::string PageNumberText(int page, int pages);

// The lines a text takes in a given width: broken at line feeds and between
// words; a word wider than the width stands alone on its line.
std::vector<std::string> WrapText(const std::string& text, double width, const TextMetrics& metrics,
                                  const TextStyle& style);

class Document {
public:
    static constexpr int kCellPadding = 60;         // left and right of a cell's text
    static constexpr int kCellFrame = 10;           // the line round a cell: half a point
    // Room beside a cell's widest word for a word processor's own rounding of
    // letter widths, so that the word stands clear of the frame on the right
    // as on the left.
    static constexpr int kWordAllowance = 40;
    static constexpr int kCellVerticalPadding = 30;  // above and below it
    static constexpr double kSmallestTablePoints = 6;
    static constexpr int kFirstRowsKept = 3;
    static constexpr int kShortTableRows = 6;

    explicit Document(PageSetup setup = {}, const TextMetrics& metrics = EstimatedTextMetrics());

    // ---- settings ----
    void SetName(const std::string& name) { name_ = name; }
    void SetHeaderText(const std::string& text) { headerText_ = text; }
    void SetBodyPoints(double points) { bodyPoints_ = points; }
    // Space before and after every paragraph added from now on.
    void SetParagraphSpacing(int before, int after);

    // ---- content ----
    // A paragraph in the body font; an empty text is an empty line.
    void AddParagraph(const std::string& text, bool bold = false);
    // A bold paragraph that heads the table added next: it never ends a
    // page, but goes on to the next one with the table's first rows.
    void AddHeading(const std::string& text);
    // Rows split over pages, the header rows repeated on each. The header
    // never stands alone at the foot of a page, nor does a heading just
    // before the table: they go with at least kFirstRowsKept rows of data,
    // or with the whole table when it has no more than kShortTableRows.
    void AddTable(DocTable table);
    // The rows that open a table on a page and are never parted: its header
    // rows and its first data rows (all of a short table; at least one).
    static int RowsKeptTogether(const DocTable& table);
    // Scaled down, keeping its proportions, to the page's width and to what
    // is left of the page; when that would make it smaller than two fifths of
    // the body's height, it goes on a new page.
    void AddPicture(DocPicture picture);
    void NewPage();
    // Puts the page header and the page number on every page. Nothing is
    // added after it.
    void EndDoc();

    // ---- where the document stands ----
    // The position of what comes next on the current page, from its top edge.
    int CurrentY() const { return y_; }
    int PageHeight() const { return setup_.paperHeight; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The height laid out so far on all pages together (page breaks add
    // nothing): the height of a block that runs over several pages is the
    // difference of two readings.
    long long LaidOutHeight() const { return laidOut_; }

    // ---- reading ----
    const PageSetup& Setup() const { return setup_; }
    const std::string& Name() const { return name_; }
    const std::string& HeaderText() const { return headerText_; }
    double BodyPoints() const { return bodyPoints_; }
    const std::vector<DocBlock>& Blocks() const { return blocks_; }
    const std::vector<DocPage>& Pages() const { return pages_; }
    bool Ended() const { return ended_; }
    // Every text shown on a page, in the order of its marks.
    std::vector<std::string> PageTexts(int pageIndex) const;

private:
    void Advance(int height);
    void PlaceParagraph(DocParagraph p);
    bool AtPageTop() const { return y_ <= setup_.BodyTop(); }
    void FitTable(DocTable& table) const;
    std::vector<std::vector<std::vector<std::string>>> WrapTable(DocTable& table) const;
    void PlaceRow(const DocTable& table, int r, const std::vector<std::vector<std::string>>& lines, int block);

    PageSetup setup_;
    const TextMetrics* metrics_;
    std::string name_;
    std::string headerText_;
    double bodyPoints_ = 10;
    int spaceBefore_ = 0;
    int spaceAfter_ = 0;
    std::vector<DocBlock> blocks_;
    std::vector<DocPage> pages_;
    int y_ = 0;
    long long laidOut_ = 0;
    bool ended_ = false;
};

}  // namespace tml
