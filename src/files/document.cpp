/*
 * Lays content out as it is added and keeps it twice: as blocks in their order, and as positioned
 * marks on pages that point back to their block by index. A cursor holds the next free height on
 * the last page, and a running total holds the height used over all pages. Paragraphs, tables and
 * pictures are first measured with the text metrics, then moved to a new page if they do not fit,
 * then placed. Ending the document adds the page header and number to each page, after which the
 * adding methods do nothing.
 */
#include "files/document.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tml {

namespace {

// Number of letters of a UTF-8 text (continuation bytes do not count).
int LetterCount(const std::string& text) {
    // Bytes of the form 10xxxxxx are skipped, so a letter stored as the two bytes C3 A9 counts
    // once.
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Gives at least one part, even for an empty text, and keeps empty parts between neighbouring
// separators. Blank lines and repeated blanks therefore survive wrapping.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Splits at the same line feeds and blanks as WrapText, so a column at least this wide, padding
// apart, need not let a word run over.
double WidestWord(const std::string& text, const TextMetrics& metrics, const TextStyle& style) {
    double widest = 0;
    for (const std::string& line : SplitAt(text, '\n'))
        for (const std::string& word : SplitAt(line, ' '))
            if (!word.empty()) widest = std::max(widest, metrics.Width(word, style.points, style.bold));
    return widest;
}

}  // namespace

// ---- metrics ----

double TextMetrics::Width(const std::string& text, double points, bool bold) const {
    // An average letter of a sans-serif face is a little over half an em wide.
    return LetterCount(text) * points * 20.0 * (bold ? 0.6 : 0.55);
}

// A point is 20 twips, and 15 % is added for the space between lines: 10 points give 230 twips.
int TextMetrics::LineHeight(double points) const { return static_cast<int>(std::lround(points * 20.0 * 1.15)); }

// One object that lasts until the program ends, because a Document keeps only a pointer to its
// metrics.
const TextMetrics& EstimatedTextMetrics() {
    static const TextMetrics estimate;
    return estimate;
}

std::string PageNumberText(int page, int pages) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::vector<std::string> WrapText(const std::string& text, double width, const TextMetrics& metrics,
                                  const TextStyle& style) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitAt(text, '\n')) {
        // A paragraph that fits is kept exactly as it is, without being split into words.
        if (metrics.Width(paragraph, style.points, style.bold) <= width) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        // Tells the first word from an empty line so far. A leading blank makes an empty first
        // word, and without this flag that blank would be lost when the next word is joined.
        bool started = false;
        for (const std::string& word : SplitAt(paragraph, ' ')) {
            const std::string longer = started ? line + ' ' + word : word;
            // The line breaks before the word that would overflow it. An empty line is not pushed
            // out, so one leading blank before an overlong word does not make a blank line.
            if (started && !line.empty() && metrics.Width(longer, style.points, style.bold) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            started = true;
        }
        lines.push_back(line);
    }
    return lines;
}

// ---- tables ----

std::vector<DocTable::Span> DocTable::Spans(int r) const {
    const auto& row = rows[static_cast<std::size_t>(r)];
    const int cols = static_cast<int>(widths.size());
    // mergeRow may be shorter than the table; rows beyond its end are not merged.
    const bool merge = r < static_cast<int>(mergeRow.size()) && mergeRow[static_cast<std::size_t>(r)];
    auto text = [&](int c) { return c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : std::string(); };
    std::vector<Span> spans;
    for (int c = 0; c < cols;) {
        int n = 1;
        // Empty cells stay separate even in a merged row. The texts "A", "A", "", "" give the
        // spans (0, 2), (2, 1) and (3, 1).
        if (merge && !text(c).empty())
            while (c + n < cols && text(c + n) == text(c)) ++n;
        spans.push_back({c, n});
        c += n;
    }
    return spans;
}

// ---- the document ----

Document::Document(PageSetup setup, const TextMetrics& metrics) : setup_(setup), metrics_(&metrics) {
    // A first page exists from the start, so the placing methods can use the last page without
    // checking.
    pages_.emplace_back();
    y_ = setup_.BodyTop();
}

void Document::SetParagraphSpacing(int before, int after) {
    spaceBefore_ = before;
    spaceAfter_ = after;
}

// Cursor and total move together here. Code that starts a page resets the cursor alone, which is
// why page breaks add nothing to the total.
void Document::Advance(int height) {
    y_ += height;
    laidOut_ += height;
}

void Document::NewPage() {
    if (ended_) return;
    // The break is stored as a block of its own, so it shifts the index of whatever is added next.
    blocks_.emplace_back(DocPageBreak{});
    pages_.emplace_back();
    y_ = setup_.BodyTop();
}

void Document::AddParagraph(const std::string& text, bool bold) {
    if (ended_) return;
    PlaceParagraph(DocParagraph{text, {bodyPoints_, bold}, spaceBefore_, spaceAfter_});
}

void Document::AddHeading(const std::string& text) {
    if (ended_) return;
    DocParagraph p{text, {bodyPoints_, true}, spaceBefore_, spaceAfter_};
    p.keepWithNext = true;
    PlaceParagraph(std::move(p));
}

void Document::PlaceParagraph(DocParagraph p) {
    std::vector<std::string> lines = WrapText(p.text, setup_.BodyWidth(), *metrics_, p.style);
    const int textHeight = static_cast<int>(lines.size()) * metrics_->LineHeight(p.style.points);
    // A paragraph moves as a whole and is not split. At the top of a page it stays even if it is
    // taller than the body, since a new page would give no more room. The space after it is not
    // counted in the test.
    if (!AtPageTop() && y_ + p.spaceBefore + textHeight > setup_.BodyBottom()) NewPage();
    // The index is read only now, because NewPage may just have added a block. It becomes right
    // when the paragraph is appended at the end.
    const int block = static_cast<int>(blocks_.size());
    PageMark mark;
    mark.kind = PageMark::Kind::Text;
    mark.x = setup_.marginLeft;
    mark.y = y_ + p.spaceBefore;
    mark.width = setup_.BodyWidth();
    mark.height = textHeight;
    mark.lines = std::move(lines);
    mark.style = p.style;
    mark.block = block;
    pages_.back().marks.push_back(std::move(mark));
    Advance(p.spaceBefore + textHeight + p.spaceAfter);
    blocks_.emplace_back(std::move(p));
}

// Column widths: as designed, or wider where a word needs it; narrowed where
// the body is too narrow for them, first where a column has room to spare
// above its widest word, then by a smaller font.
void Document::FitTable(DocTable& table) const {
    // The column count is the longest row or the given widths, whichever is more. The widths must
    // be resized before Spans is called, since Spans takes the number of columns from them.
    int cols = static_cast<int>(table.widths.size());
    for (const auto& row : table.rows) cols = std::max(cols, static_cast<int>(row.size()));
    table.widths.resize(static_cast<std::size_t>(cols), 0);
    const int body = setup_.BodyWidth();

    // A word processor takes the cell's frame off the room for its text too,
    // and lays the letters out on its own grid: a word needs room for both
    // beside the padding, or it breaks inside the saved report.
    constexpr double kAround = 2.0 * (kCellPadding + kCellFrame) + kWordAllowance;
    auto wordWidths = [&](double points) {
        std::vector<double> needed(static_cast<std::size_t>(cols), kAround);
        const TextStyle style{points, false};
        for (int r = 0; r < static_cast<int>(table.rows.size()); ++r)
            for (const DocTable::Span& span : table.Spans(r)) {
                // Merged cells are left out, as their text has several columns to spread over.
                // Spans also covers columns a short row lacks, so the index is checked before the
                // text is read.
                if (span.count != 1 || span.first >= static_cast<int>(table.rows[r].size())) continue;
                const double w = WidestWord(table.rows[r][span.first], *metrics_, style) + kAround;
                needed[span.first] = std::max(needed[span.first], std::ceil(w));
            }
        return needed;
    };

    std::vector<double> minimum = wordWidths(table.points);
    double minimumSum = std::accumulate(minimum.begin(), minimum.end(), 0.0);
    // The padding in each minimum does not shrink with the font, so one step may not be enough.
    // Each step scales the size and rounds down to half a point, so it always gets smaller: 8
    // points with a body of 10040 and minimums of 11000 give 7.3, hence 7.
    while (minimumSum > body && table.points > kSmallestTablePoints) {
        table.points = std::max(kSmallestTablePoints, std::floor(table.points * body / minimumSum * 2) / 2);
        minimum = wordWidths(table.points);
        minimumSum = std::accumulate(minimum.begin(), minimum.end(), 0.0);
    }

    std::vector<double> widths(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) widths[c] = std::max<double>(table.widths[c], minimum[c]);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total > body) {
        const double excess = total - body;
        // The slack is what all columns together have above their minimums, and each gives up its
        // share of the excess. Widths 6000 and 5000 with minimums 2000 and 4000 in a body of 10040
        // have an excess of 960 and a slack of 5000: they become 5232 and 4808.
        const double slack = total - minimumSum;
        for (int c = 0; c < cols; ++c) {
            if (slack >= excess)
                widths[c] -= excess * (widths[c] - minimum[c]) / slack;
            else
                widths[c] = minimum[c] * body / minimumSum;  // words are cut: the font is at its smallest
        }
    }
    // Rounding down keeps the sum of the columns within the body.
    for (int c = 0; c < cols; ++c) table.widths[c] = static_cast<int>(std::floor(widths[c]));
}

std::vector<std::vector<std::vector<std::string>>> Document::WrapTable(DocTable& table) const {
    const int rows = static_cast<int>(table.rows.size());
    // Heights already given are kept and act as least heights below; missing ones start at 0.
    table.heights.resize(static_cast<std::size_t>(rows), 0);
    const TextStyle style{table.points, false};
    const int lineHeight = metrics_->LineHeight(table.points);
    std::vector<std::vector<std::vector<std::string>>> lines(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        int tallest = 1;
        for (const DocTable::Span& span : table.Spans(r)) {
            int width = 0;
            for (int c = span.first; c < span.first + span.count; ++c) width += table.widths[c];
            const std::string text =
                span.first < static_cast<int>(table.rows[r].size()) ? table.rows[r][span.first] : std::string();
            auto wrapped = WrapText(text, width - 2 * kCellPadding, *metrics_, style);
            tallest = std::max(tallest, static_cast<int>(wrapped.size()));
            // One entry per span, not per column; PlaceRow reads them back in the same order, so
            // both must use Spans on an unchanged table.
            lines[r].push_back(std::move(wrapped));
        }
        // At 8 points a line is 184 twips, so a row whose tallest cell has two lines is 2 * 184 +
        // 2 * 30 = 428 high.
        table.heights[r] = std::max(table.heights[r], tallest * lineHeight + 2 * kCellVerticalPadding);
    }
    return lines;
}

// Draws the row at the cursor without looking at the page's end; the caller must have started a
// new page where one is needed.
void Document::PlaceRow(const DocTable& table, int r, const std::vector<std::vector<std::string>>& lines, int block) {
    int x = setup_.marginLeft;
    int k = 0;
    for (const DocTable::Span& span : table.Spans(r)) {
        int width = 0;
        for (int c = span.first; c < span.first + span.count; ++c) width += table.widths[c];
        PageMark mark;
        mark.kind = PageMark::Kind::Cell;
        mark.x = x;
        mark.y = y_;
        mark.width = width;
        mark.height = table.heights[r];
        mark.lines = lines[static_cast<std::size_t>(k++)];
        mark.style = {table.points, false};
        mark.shaded = r < table.headerRows;
        mark.block = block;
        pages_.back().marks.push_back(std::move(mark));
        x += width;
    }
    Advance(table.heights[r]);
}

int Document::RowsKeptTogether(const DocTable& table) {
    const int rows = static_cast<int>(table.rows.size());
    const int header = std::clamp(table.headerRows, 0, rows);
    const int data = rows - header;
    // With one header row, six data rows keep all 7 rows together, while seven data rows keep only
    // 1 + 3 = 4.
    const int kept = data <= kShortTableRows ? data : kFirstRowsKept;
    return std::min(rows, header + std::max(kept, 1));
}

void Document::AddTable(DocTable table) {
    if (ended_ || table.rows.empty()) return;
    // The order matters: fitting settles the column widths and the font size, and wrapping needs
    // both to find the row heights.
    FitTable(table);
    const auto lines = WrapTable(table);
    const int rows = static_cast<int>(table.rows.size());
    const int header = std::clamp(table.headerRows, 0, rows);
    table.headerRows = header;
    const int bottom = setup_.BodyBottom();

    // The header never stands alone at the foot of a page, nor does the
    // heading just before the table: both go on to the next page with the
    // table's first rows, or with all of a short table.
    int opening = 0;
    for (int r = 0; r < RowsKeptTogether(table); ++r) opening += table.heights[r];
    if (!AtPageTop() && y_ + opening > bottom) {
        const auto* heading = blocks_.empty() ? nullptr : std::get_if<DocParagraph>(&blocks_.back());
        auto& marks = pages_.back().marks;
        // The heading counts only if its mark is the last one on this page and belongs to the last
        // block, which means nothing has come between it and the table.
        const bool headingHere = heading && heading->keepWithNext && !marks.empty() &&
                                 marks.back().block == static_cast<int>(blocks_.size()) - 1;
        // A heading that opens its page already stays: the table follows it
        // there, split where the page ends.
        const bool headingAtTop = headingHere && marks.back().y - heading->spaceBefore <= setup_.BodyTop();
        if (!headingHere) {
            NewPage();
        } else if (!headingAtTop) {
            // Copied first, because the heading pointer refers into the block list and is no
            // longer valid once the block is removed.
            DocParagraph moved = *heading;
            const int height = moved.spaceBefore + marks.back().height + moved.spaceAfter;
            marks.pop_back();
            blocks_.pop_back();
            // Takes back exactly what placing the heading added to cursor and total; placing it
            // again on the new page adds it once more, so it is not counted twice.
            y_ -= height;
            laidOut_ -= height;
            NewPage();
            PlaceParagraph(std::move(moved));
        }
    }
    // Read after any move to a new page, since that changes the number of blocks. All rows share
    // this index, on whatever page they land.
    const int block = static_cast<int>(blocks_.size());

    for (int r = 0; r < header; ++r) PlaceRow(table, r, lines[r], block);
    bool dataOnPage = false;
    for (int r = header; r < rows; ++r) {
        // The first data row always follows the header on the same page, even if it runs past the
        // bottom. Later rows start a new page when they do not fit.
        if (dataOnPage && y_ + table.heights[r] > bottom) {
            // The page is added directly instead of through NewPage, which would record a page
            // break although the table remains one block.
            pages_.emplace_back();
            y_ = setup_.BodyTop();
            for (int h = 0; h < header; ++h) {
                PlaceRow(table, h, lines[h], block);
                laidOut_ -= table.heights[h];  // a repeated header adds nothing to the table's height
            }
        }
        PlaceRow(table, r, lines[r], block);
        dataOnPage = true;
    }
    blocks_.emplace_back(std::move(table));
}

void Document::AddPicture(DocPicture picture) {
    if (ended_) return;
    // If either size is missing, both come from the pixels: 640 pixels become 9600 twips. If that
    // gives nothing either, the picture is not added.
    if (picture.width <= 0 || picture.height <= 0) {
        // At the screen's usual 96 pixels per inch.
        picture.width = picture.pixelWidth * 15;
        picture.height = picture.pixelHeight * 15;
    }
    if (picture.width <= 0 || picture.height <= 0) return;
    const int bodyWidth = setup_.BodyWidth();
    const int bodyHeight = setup_.BodyBottom() - setup_.BodyTop();
    // The factor is at most 1, so pictures are never enlarged. It depends on the cursor and must
    // be worked out again after a page change.
    auto fit = [&] {
        const double left = setup_.BodyBottom() - y_;
        return std::min({1.0, static_cast<double>(bodyWidth) / picture.width, std::max(0.0, left) / picture.height});
    };
    double scale = fit();
    const double widthScale = std::min(1.0, static_cast<double>(bodyWidth) / picture.width);
    // A new page is taken only if the height left is what limits the picture, not the width. With
    // the default page two fifths of the body are 5616 twips: a picture 9600 by 7200 with 4000
    // left would shrink to 4000 high, so it moves on and keeps its full size.
    if (!AtPageTop() && scale < widthScale && scale * picture.height < 0.4 * bodyHeight) {
        NewPage();
        scale = fit();
    }
    picture.width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    picture.height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    PageMark mark;
    mark.kind = PageMark::Kind::Picture;
    mark.x = setup_.marginLeft + (bodyWidth - picture.width) / 2;
    mark.y = y_;
    mark.width = picture.width;
    mark.height = picture.height;
    mark.block = static_cast<int>(blocks_.size());
    pages_.back().marks.push_back(std::move(mark));
    Advance(picture.height);
    blocks_.emplace_back(std::move(picture));
}

void Document::EndDoc() {
    if (ended_) return;
    ended_ = true;
    const TextStyle style{bodyPoints_, false};
    const int lineHeight = metrics_->LineHeight(bodyPoints_);
    // The total page count goes into every page number, so the numbers can only be written once
    // all content is in place.
    const int n = PageCount();
    for (int i = 0; i < n; ++i) {
        auto& marks = pages_[static_cast<std::size_t>(i)].marks;
        if (!headerText_.empty()) {
            PageMark header;
            header.x = setup_.marginLeft;
            header.y = setup_.headerTop;
            header.width = setup_.BodyWidth();
            header.height = lineHeight;
            header.lines = {headerText_};
            header.style = style;
            // The header goes in front of the page's other marks and the number behind them, and
            // PageTexts returns them in that order. Both keep block -1, as they belong to no
            // block, and neither moves the cursor.
            marks.insert(marks.begin(), std::move(header));
        }
        PageMark number;
        number.x = setup_.pageNumberLeft;
        // Measured up from the bottom edge: with the default page and 10 point text the line
        // starts at 15840 - 400 - 230 = 15210.
        number.y = setup_.paperHeight - setup_.pageNumberBottom - lineHeight;
        number.width = setup_.paperWidth - setup_.pageNumberLeft - setup_.marginRight;
        number.height = lineHeight;
        number.lines = {PageNumberText(i + 1, n)};
        number.style = style;
        marks.push_back(std::move(number));
    }
}

std::vector<std::string> Document::PageTexts(int pageIndex) const {
    std::vector<std::string> texts;
    // A page index out of range gives an empty list.
    if (pageIndex < 0 || pageIndex >= PageCount()) return texts;
    for (const PageMark& mark : pages_[static_cast<std::size_t>(pageIndex)].marks) {
        if (mark.kind == PageMark::Kind::Picture) continue;
        std::string text;
        // Wrapped lines are joined with a blank, so a line feed in the original text also comes
        // back as a blank.
        for (std::size_t i = 0; i < mark.lines.size(); ++i) text += (i ? " " : "") + mark.lines[i];
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace tml
