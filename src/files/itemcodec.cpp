#include "files/itemcodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "model/errors.h"

namespace tml {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Parses a number item the way the files hold them: any ordinary decimal or
// exponent form, with or without the zero before the point, an optional sign.
// Returns false when the text is not a number (such an item reads as 0).
enum class Parse { ok, notNumber, tooLarge };

Parse ParseDouble(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return Parse::notNumber;
    // from_chars would also take "inf" and "nan", which no file of ours holds.
    char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (!(first == '.' || (first >= '0' && first <= '9'))) return Parse::notNumber;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (end != text.data() + text.size()) return Parse::notNumber;
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest double it is simply 0; above the largest, too large.
        std::size_t e = text.find_first_of("eE");
        bool negativeExponent = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        if (!negativeExponent) return Parse::tooLarge;
        out = 0;
        return Parse::ok;
    }
    if (ec != std::errc()) return Parse::notNumber;
    return Parse::ok;
}

}  // namespace

std::string FnFileNumberText(Single value) {
    if (!std::isfinite(value) || value == 0) return "0";
    // The shortest digits that read back as the same float, in scientific form
    // "d.ddde±XX"; laid out again below in the files' own forms.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string sci(buf, result.ptr);
    std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = std::stoi(sci.substr(ePos + 1));

    std::string text = value < 0 ? "-" : "";
    if (exponent < -3 || exponent >= 7) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e = "0" + e;
        text += e;
    } else if (exponent < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return text;
}

// ---- ItemWriter ----

void ItemWriter::Separate() {
    if (lineStarted_) out_ += ',';
    lineStarted_ = true;
}

std::string FnFileSafeText(std::string_view text) {
    std::string safe;
    for (char c : text) {
        if (c == '"')
            safe += "''";
        else
            safe += c;
    }
    return safe;
}

void ItemWriter::Text(std::string_view text) {
    Separate();
    out_ += '"';
    out_ += FnFileSafeText(text);
    out_ += '"';
}

void ItemWriter::Integer(int value) {
    Separate();
    out_ += std::to_string(value);
}

void ItemWriter::Single(tml::Single value) {
    Separate();
    out_ += FnFileNumberText(value);
}

void ItemWriter::Nothing() { Separate(); }

void ItemWriter::EndLine() {
    out_ += "\r\n";
    lineStarted_ = false;
}

// ---- ItemReader ----

bool ItemReader::AtLineEnd() const { return pos_ < in_.size() && IsLineEnd(in_[pos_]); }

void ItemReader::SkipLineEnd() {
    if (in_[pos_] == '\r' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

void ItemReader::Damaged(const std::string& what) const {
    throw RuntimeError(kErrDamagedFile, "", "The file is damaged: " + what + " on line " + std::to_string(itemLine_) + ".");
}

ItemReader::RawItem ItemReader::Next() {
    RawItem item;
    for (;;) {
        while (pos_ < in_.size() && IsBlank(in_[pos_])) ++pos_;
        if (pos_ >= in_.size()) throw RuntimeError(kErrInputPastEnd, "", "The file ends before its last item.");
        if (!AtLineEnd()) break;
        // A line end right after a comma closes an empty item; any other one
        // (a blank line) is passed over.
        SkipLineEnd();
        if (afterComma_) {
            afterComma_ = false;
            return item;
        }
    }
    itemLine_ = line_;
    if (in_[pos_] == '"') {
        item.quoted = true;
        std::size_t close = in_.find('"', pos_ + 1);
        if (close == std::string::npos) throw RuntimeError(kErrInputPastEnd, "", "The file ends inside a text.");
        item.text = in_.substr(pos_ + 1, close - pos_ - 1);
        for (char c : item.text)
            if (c == '\n') ++line_;
        pos_ = close + 1;
        // Anything between the closing quote and the delimiter is dropped.
        while (pos_ < in_.size() && in_[pos_] != ',' && !AtLineEnd()) ++pos_;
    } else {
        std::size_t start = pos_;
        while (pos_ < in_.size() && in_[pos_] != ',' && !AtLineEnd()) ++pos_;
        std::size_t end = pos_;
        while (end > start && IsBlank(in_[end - 1])) --end;
        item.text = in_.substr(start, end - start);
    }
    afterComma_ = false;
    if (pos_ < in_.size()) {
        if (in_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
        } else {
            SkipLineEnd();
        }
    }
    return item;
}

std::string ItemReader::Text() { return Next().text; }

Int ItemReader::Integer() {
    RawItem item = Next();
    double value = 0;
    switch (ParseDouble(item.text, value)) {
        case Parse::notNumber: return 0;
        case Parse::tooLarge: Damaged("the number " + item.text + " is too large");
        case Parse::ok: break;
    }
    double rounded = std::nearbyint(value);  // halves to even
    if (rounded < -32768.0 || rounded > 32767.0)
        Damaged("the whole number " + item.text + " lies outside -32768..32767");
    return static_cast<Int>(rounded);
}

tml::Single ItemReader::Single() { return SingleOf(Next()); }

tml::Single ItemReader::SingleOf(const RawItem& item) const {
    std::string_view text = item.text;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value;
    double wide = 0;
    switch (ParseDouble(item.text, wide)) {
        case Parse::notNumber: return 0;
        case Parse::tooLarge: Damaged("the number " + item.text + " is too large");
        case Parse::ok: break;
    }
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
        Damaged("the number " + item.text + " is too large");
    return static_cast<float>(wide);  // only tiny magnitudes get here: they become 0
}

void ItemReader::Outside(const std::string& text, double lo, double hi, const std::string& what) const {
    Damaged(what + " " + text + " lies outside " + FnFileNumberText(static_cast<float>(lo)) + ".." + FnFileNumberText(static_cast<float>(hi)));
}

Int ItemReader::IntegerWithin(int lo, int hi, const std::string& what) {
    const Int value = Integer();
    if (value < lo || value > hi) Outside(std::to_string(value), lo, hi, what);
    return value;
}

tml::Single ItemReader::SingleWithin(double lo, double hi, const std::string& what) {
    const tml::Single value = Single();
    if (!(value >= lo && value <= hi)) Outside(FnFileNumberText(value), lo, hi, what);
    return value;
}

tml::Single ItemReader::TableNumber(const std::string& what) {
    const RawItem item = Next();
    std::string_view text = item.text;
    if (text.empty()) return 0;
    double value = 0;
    switch (ParseDouble(text, value)) {
        case Parse::notNumber: Damaged(what + " \"" + item.text + "\" is not a number");
        case Parse::tooLarge: Damaged("the number " + item.text + " is too large");
        case Parse::ok: break;
    }
    return SingleOf(item);
}

bool ItemReader::AtEnd() {
    for (std::size_t p = pos_; p < in_.size(); ++p) {
        char c = in_[p];
        if (!(IsBlank(c) || IsLineEnd(c) || c == '\x1a')) return false;
    }
    return true;
}

// ---- ItemFile ----

void ItemFile::Item(Int& value) {
    if (saveFlag) {
        writer_.Integer(value);
    } else {
        value = reader_.Integer();
    }
}

void ItemFile::Item(tml::Single& value) {
    if (saveFlag) {
        writer_.Single(value);
    } else {
        value = reader_.Single();
    }
}

void ItemFile::ItemWithin(Int& value, int lo, int hi, const std::string& what) {
    if (saveFlag) {
        writer_.Integer(value);
    } else {
        value = reader_.IntegerWithin(lo, hi, what);
    }
}

void ItemFile::ItemWithin(tml::Single& value, double lo, double hi, const std::string& what) {
    if (saveFlag) {
        writer_.Single(value);
    } else {
        value = reader_.SingleWithin(lo, hi, what);
    }
}

void ItemFile::Item(std::string& text) {
    if (saveFlag) {
        writer_.Text(text);
    } else {
        text = reader_.Text();
    }
}

void ItemFile::Label(std::string_view text) {
    if (saveFlag) {
        writer_.Text(text);
    } else {
        reader_.Text();
    }
}

void ItemFile::Zero() {
    if (saveFlag) {
        writer_.Integer(0);
    } else {
        reader_.Text();
    }
}

void ItemFile::ZeroSingle() {
    if (saveFlag) {
        writer_.Single(0);
    } else {
        reader_.Text();
    }
}

void ItemFile::Nothing() {
    if (saveFlag) {
        writer_.Nothing();
    } else {
        reader_.Text();
    }
}

void ItemFile::EndLine() {
    if (saveFlag) writer_.EndLine();
}

bool ItemFile::AtEnd() { return saveFlag || reader_.AtEnd(); }

}  // namespace tml
