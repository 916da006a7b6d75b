#include "files/rtfwriter.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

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

void AppendUnicode(std::string& out, char32_t unit) {
    out += "\\u";
    out += std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit)));
    out += '?';
}

std::string FontSize(double points) { return "\\fs" + std::to_string(std::lround(points * 2)); }

std::string ParagraphStart(double points) { return "\\pard\\plain\\f0" + FontSize(points); }

void WriteParagraph(std::string& out, const DocParagraph& p, bool pageBreakBefore) {
    out += ParagraphStart(p.style.points);
    if (pageBreakBefore) out += "\\pagebb";
    out += "\\sb" + std::to_string(p.spaceBefore) + "\\sa" + std::to_string(p.spaceAfter) + ' ';
    if (p.style.bold) out += "{\\b ";
    out += RtfEscape(p.text);
    if (p.style.bold) out += '}';
    out += "\\par\n";
}

void WriteCellBorders(std::string& out) {
    for (const char* side : {"t", "l", "b", "r"})
        out += std::string("\\clbrdr") + side + "\\brdrs\\brdrw" + std::to_string(Document::kCellFrame);
}

void WriteTable(std::string& out, const DocTable& table) {
    const std::string cellStart = "\\pard\\intbl\\plain\\f0" + FontSize(table.points) + ' ';
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        out += "\\trowd\\trgaph" + std::to_string(Document::kCellPadding) + "\\trleft0";
        if (r < static_cast<int>(table.heights.size()) && table.heights[r] > 0)
            out += "\\trrh" + std::to_string(table.heights[r]);
        if (r < table.headerRows) out += "\\trhdr";
        out += '\n';
        const auto spans = table.Spans(r);
        int right = 0;
        for (const DocTable::Span& span : spans) {
            for (int c = span.first; c < span.first + span.count; ++c) right += table.widths[c];
            WriteCellBorders(out);
            if (r < table.headerRows) out += "\\clcbpat2";
            out += "\\cellx" + std::to_string(right);
        }
        out += '\n';
        const auto& row = table.rows[r];
        for (const DocTable::Span& span : spans) {
            out += cellStart;
            if (span.first < static_cast<int>(row.size())) out += RtfEscape(row[span.first]);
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
    for (std::size_t i = 0; i < text.size();) {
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
    return out;
}

std::string RtfDocument(const Document& doc) {
    const PageSetup& s = doc.Setup();
    std::string out;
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
