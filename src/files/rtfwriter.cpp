#include "files/rtfwriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "files/safewrite.h"

namespace tml {

namespace {

// The next code point of a UTF-8 text at i (advanced past it); a byte that
// starts no valid sequence stands for itself.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) valid = false;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    if (!valid) {
        ++i;
        return lead;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

// A whole number's digits, straight into the text.
void AppendNumber(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendUnicode(std::string& out, char32_t unit) {
    out += "\\u";
    AppendNumber(out, static_cast<int16_t>(static_cast<uint16_t>(unit)));
    out += '?';
}

// RtfEscape's text appended to out: a large report writes tens of thousands
// of cells, and a text of its own for each would be made only to be copied.
void AppendEscaped(std::string& out, const std::string& text) {
    const auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; };
    for (std::size_t i = 0; i < text.size();) {
        // Letters that stand for themselves, copied as one run.
        std::size_t run = i;
        while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) ++run;
        if (run > i) {
            out.append(text, i, run - i);
            i = run;
            continue;
        }
        const char32_t cp = NextCodePoint(text, i);
        switch (cp) {
            case '\\': out += "\\\\"; continue;
            case '{': out += "\\{"; continue;
            case '}': out += "\\}"; continue;
            case '\t': out += "\\tab "; continue;
            case '\n': out += "\\line "; continue;
            default: break;
        }
        if (cp < 0x20 || cp == 0x7F) continue;  // CR of a CR LF, and other control characters
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            AppendUnicode(out, cp);
        } else {
            const char32_t v = cp - 0x10000;
            AppendUnicode(out, 0xD800 + (v >> 10));
            AppendUnicode(out, 0xDC00 + (v & 0x3FF));
        }
    }
}

std::string FontSize(double points) { return "\\fs" + std::to_string(std::lround(points * 2)); }

std::string ParagraphStart(double points) { return "\\pard\\plain\\f0" + FontSize(points); }

void WriteParagraph(std::string& out, const DocParagraph& p, bool pageBreakBefore) {
    out += ParagraphStart(p.style.points);
    if (pageBreakBefore) out += "\\pagebb";
    // A heading stays on the page of the table after it.
    if (p.keepWithNext) out += "\\keepn";
    out += "\\sb" + std::to_string(p.spaceBefore) + "\\sa" + std::to_string(p.spaceAfter) + ' ';
    if (p.style.bold) out += "{\\b ";
    AppendEscaped(out, p.text);
    if (p.style.bold) out += '}';
    out += "\\par\n";
}

void WriteCellBorders(std::string& out) {
    for (const char* side : {"t", "l", "b", "r"}) {
        out += "\\clbrdr";
        out += side;
        out += "\\brdrs\\brdrw";
        AppendNumber(out, Document::kCellFrame);
    }
}

void WriteTable(std::string& out, const DocTable& table) {
    const std::string cellStart = "\\pard\\intbl\\plain\\f0" + FontSize(table.points) + ' ';
    // The rows that open the table stay together on one page, and so with
    // the heading kept with them.
    const std::string keptCellStart = "\\pard\\intbl\\keepn\\plain\\f0" + FontSize(table.points) + ' ';
    const int keptRows = Document::RowsKeptTogether(table);
    // The cells' definitions of a row, its borders and right edges: most
    // rows of a table read alike, so each is written out once and copied.
    std::string definitions;
    std::vector<DocTable::Span> defined;
    bool definedHeader = false;
    const auto sameSpans = [](const std::vector<DocTable::Span>& a, const std::vector<DocTable::Span>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const DocTable::Span& x, const DocTable::Span& y) {
                              return x.first == y.first && x.count == y.count;
                          });
    };
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const bool header = r < table.headerRows;
        out += "\\trowd\\trgaph";
        AppendNumber(out, Document::kCellPadding);
        out += "\\trleft0";
        if (r < static_cast<int>(table.heights.size()) && table.heights[r] > 0) {
            out += "\\trrh";
            AppendNumber(out, table.heights[r]);
        }
        if (header) out += "\\trhdr";
        out += '\n';
        const auto spans = table.Spans(r);
        if (r == 0 || header != definedHeader || !sameSpans(spans, defined)) {
            definitions.clear();
            int right = 0;
            for (const DocTable::Span& span : spans) {
                for (int c = span.first; c < span.first + span.count; ++c) right += table.widths[c];
                WriteCellBorders(definitions);
                if (header) definitions += "\\clcbpat2";
                definitions += "\\cellx";
                AppendNumber(definitions, right);
            }
            definitions += '\n';
            defined = spans;
            definedHeader = header;
        }
        out += definitions;
        const auto& row = table.rows[r];
        for (const DocTable::Span& span : spans) {
            out += r + 1 < keptRows ? keptCellStart : cellStart;
            if (span.first < static_cast<int>(row.size())) AppendEscaped(out, row[span.first]);
            out += "\\cell\n";
        }
        out += "\\row\n";
    }
}

void WritePicture(std::string& out, const DocPicture& picture, bool pageBreakBefore) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += ParagraphStart(10);
    if (pageBreakBefore) out += "\\pagebb";
    out += "\\qc{\\pict\\pngblip\\picw" + std::to_string(picture.pixelWidth) + "\\pich" +
           std::to_string(picture.pixelHeight) + "\\picwgoal" + std::to_string(picture.width) + "\\pichgoal" +
           std::to_string(picture.height) + '\n';
    out.reserve(out.size() + picture.png.size() * 2 + picture.png.size() / 32 + 16);
    for (std::size_t i = 0; i < picture.png.size(); ++i) {
        const auto b = static_cast<unsigned char>(picture.png[i]);
        out += kHex[b >> 4];
        out += kHex[b & 15];
        if (i % 64 == 63) out += '\n';
    }
    out += "}\\par\n";
}

}  // namespace

std::string RtfEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    AppendEscaped(out, text);
    return out;
}

namespace {

// Room for the whole file, a little more than it takes, so that the text of
// a report of a hundred pages is not copied over and over while it grows.
std::size_t SizeEstimate(const Document& doc) {
    constexpr std::size_t kPerCell = 200;  // definition, borders, start and end of a cell, a few escapes
    std::size_t size = 4096;
    for (const DocBlock& block : doc.Blocks()) {
        if (const auto* p = std::get_if<DocParagraph>(&block)) size += p->text.size() + 100;
        if (const auto* t = std::get_if<DocTable>(&block))
            for (const auto& row : t->rows) {
                size += 100;
                for (const std::string& text : row) size += text.size() + kPerCell;
            }
        if (const auto* picture = std::get_if<DocPicture>(&block)) size += picture->png.size() * 2 + picture->png.size() / 32 + 300;
    }
    return size;
}

}  // namespace

std::string RtfDocument(const Document& doc) {
    const PageSetup& s = doc.Setup();
    std::string out;
    out.reserve(SizeEstimate(doc));
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    out += "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    out += "{\\colortbl;\\red0\\green0\\blue0;\\red224\\green224\\blue224;}\n";
    out += "{\\info{\\title " + RtfEscape(doc.Name()) + "}}\n";
    out += "\\paperw" + std::to_string(s.paperWidth) + "\\paperh" + std::to_string(s.paperHeight) + "\\margl" +
           std::to_string(s.marginLeft) + "\\margr" + std::to_string(s.marginRight) + "\\margt" +
           std::to_string(s.marginTop) + "\\margb" + std::to_string(s.marginBottom) + "\\headery" +
           std::to_string(s.headerTop) + "\\footery" + std::to_string(s.pageNumberBottom) + '\n';
    out += "\\sectd\n";
    const std::string body = ParagraphStart(doc.BodyPoints());
    if (!doc.HeaderText().empty()) out += "{\\header" + body + ' ' + RtfEscape(doc.HeaderText()) + "\\par}\n";
    // The word processor numbers the pages itself; the numbers of this
    // layout stand in until it does.
    out += "{\\footer" + body + "\\li" + std::to_string(s.pageNumberLeft - s.marginLeft) +
           " Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt " +
           std::to_string(doc.PageCount()) + "}}\\par}\n";

    bool breakPending = false;
    bool afterTable = false;
    for (const DocBlock& block : doc.Blocks()) {
        std::visit(
            [&](const auto& b) {
                using T = std::decay_t<decltype(b)>;
                if constexpr (std::is_same_v<T, DocPageBreak>) {
                    if (breakPending) out += body + "\\pagebb\\par\n";  // a page left empty
                    breakPending = true;
                    afterTable = false;
                    return;
                } else if constexpr (std::is_same_v<T, DocParagraph>) {
                    WriteParagraph(out, b, breakPending);
                    afterTable = false;
                } else if constexpr (std::is_same_v<T, DocPicture>) {
                    WritePicture(out, b, breakPending);
                    afterTable = false;
                } else {
                    // A table cannot carry the page break itself.
                    if (breakPending) out += body + "\\pagebb\\fs2\\sb0\\sa0\\par\n";
                    WriteTable(out, b);
                    afterTable = true;
                }
                breakPending = false;
            },
            block);
    }
    if (breakPending) out += body + "\\pagebb\\par\n";
    // A table is closed by the paragraph after it.
    if (afterTable) out += body + "\\par\n";
    out += "}\n";
    return out;
}

void WriteRtfFile(const std::string& path, const Document& doc) { WriteFileSafely(path, RtfDocument(doc)); }

}  // namespace tml
