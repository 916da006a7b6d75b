#include "files/itemcodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "files/freshmemory.h"
#include "model/errors.h"

namespace tml {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The forms in which this program and its older versions write a number: an
// optional sign, digits with an optional point and fraction (or a point and a
// fraction: ".5", "-.5"), and an optional exponent of E (or D, as older
// versions wrote a double's) with an optional sign and digits ("4E-04",
// "1.5E+07"). Anything else in a number item is damage, not a number.
bool IsFileNumberText(std::string_view t) {
    auto digit = [&t](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; digit(i); ++i) ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; digit(i); ++i) ++digits;
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; digit(i); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == t.size();
}

// Most number items are whole numbers of a few digits: an optional sign and
// up to 7 digits, each a float of its own (below 2^24), read at once as the
// general reading reads them ("-0" as 0, see ItemReader::SingleOf). False for
// any other text.
bool ReadWholeNumber(std::string_view t, float& out) {
    const bool negative = !t.empty() && t.front() == '-';
    if (!t.empty() && (negative || t.front() == '+')) t.remove_prefix(1);
    if (t.empty() || t.size() > 7) return false;
    int magnitude = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
    }
    const float value = static_cast<float>(magnitude);
    out = negative && magnitude != 0 ? -value : value;
    return true;
}

// Parses a number item of the forms above. Returns notNumber for any other
// text, tooLarge for a number beyond a double.
enum class Parse { ok, notNumber, tooLarge };

Parse ParseDouble(std::string_view text, double& out) {
    if (!IsFileNumberText(text)) return Parse::notNumber;
    if (text.front() == '+') text.remove_prefix(1);
    char buffer[64];
    const std::size_t d = text.find_first_of("Dd");
    if (d != std::string_view::npos) {
        // from_chars knows only the E of an exponent.
        if (text.size() > sizeof buffer) return Parse::tooLarge;
        std::copy(text.begin(), text.end(), buffer);
        buffer[d] = 'E';
        text = std::string_view(buffer, text.size());
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest double it is simply 0; above the largest, too large.
        std::size_t e = text.find_first_of("eE");
        bool negativeExponent = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        if (!negativeExponent) return Parse::tooLarge;
        out = 0;
        return Parse::ok;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return Parse::notNumber;
    return Parse::ok;
}

}  // namespace

namespace {

// Writes the text of FnFileNumberText into out (room for 32 characters) and
// returns the end of what it wrote: the writer appends it without a string
// of its own for each of the many thousand numbers of a large project.
char* WriteFileNumber(char* out, Single value) {
    if (!std::isfinite(value) || value == 0) {
        *out = '0';
        return out + 1;
    }
    // A whole number below 2^24 has no shorter digits that read back as
    // itself (each shorter candidate is a float of its own), and below 1E+07
    // the files write it out in full: its own digits.
    if (std::fabs(value) < 1e7f && value == std::trunc(value)) {
        const long whole = static_cast<long>(value);
        return std::to_chars(out, out + 32, whole).ptr;
    }
    // The shortest digits that read back as the same float, in scientific form
    // "d.ddde±XX"; laid out again below in the files' own forms.
    char sci[32];
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific).ptr;
    char digits[16];
    int count = 0;
    const char* p = sci;
    for (; p < sciEnd && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), sciEnd, exponent);

    char* o = out;
    if (value < 0) *o++ = '-';
    if (exponent < -3 || exponent >= 7) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int k = 1; k < count; ++k) *o++ = digits[k];
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) *o++ = '0';
        o = std::to_chars(o, o + 4, magnitude).ptr;
    } else if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        for (int k = 0; k < -exponent - 1; ++k) *o++ = '0';
        for (int k = 0; k < count; ++k) *o++ = digits[k];
    } else {
        const int whole = exponent + 1;
        for (int k = 0; k < whole; ++k) *o++ = k < count ? digits[k] : '0';
        if (count > whole) {
            *o++ = '.';
            for (int k = whole; k < count; ++k) *o++ = digits[k];
        }
    }
    return o;
}

}  // namespace

std::string FnFileNumberText(Single value) {
    char text[32];
    return std::string(text, WriteFileNumber(text, value));
}

// ---- ItemWriter ----

void ItemWriter::Separate() {
    if (lineStarted_) out_ += ',';
    lineStarted_ = true;
    ++items_;
}

namespace {

void AppendFileSafeText(std::string& out, std::string_view text) {
    for (std::size_t start = 0;;) {
        const std::size_t quote = text.find('"', start);
        out.append(text.substr(start, quote - start));
        if (quote == std::string_view::npos) return;
        out += "''";
        start = quote + 1;
    }
}

}  // namespace

std::string FnFileSafeText(std::string_view text) {
    std::string safe;
    AppendFileSafeText(safe, text);
    return safe;
}

void ItemWriter::Text(std::string_view text) {
    Separate();
    out_ += '"';
    AppendFileSafeText(out_, text);
    out_ += '"';
}

void ItemWriter::Integer(int value) {
    Separate();
    char text[16];
    const char* const end = std::to_chars(text, text + sizeof text, value).ptr;
    out_.append(text, static_cast<std::size_t>(end - text));
}

void ItemWriter::Single(tml::Single value) {
    Separate();
    char text[32];
    const char* const end = WriteFileNumber(text, value);
    out_.append(text, static_cast<std::size_t>(end - text));
}

void ItemWriter::Nothing() { Separate(); }

void ItemWriter::DerivedSingle(tml::Single value) {
    Single(value);
    LastItemDerived();
}

void ItemWriter::DerivedInteger(int value) {
    Integer(value);
    LastItemDerived();
}

void ItemWriter::Reserve(std::size_t characters) {
    out_.reserve(characters);
    if (listsMarks_) {
        // A duct's record of 1.5 kB derives about 40 of its items and fixes
        // about 175: room for a few more, so that neither list is copied
        // while it grows.
        derived_.reserve(characters / 32);
        fixed_.reserve(characters / 8);
    }
    MakePagesPresent(out_.data() + out_.size(), out_.capacity() - out_.size());
}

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

void ItemReader::Damaged(const std::string& what) const { DamagedOnLine(itemLine_, what); }

void ItemReader::DamagedOnLine(int line, const std::string& what) const {
    throw RuntimeError(kErrDamagedFile, "", "The file is damaged: " + what + " on line " + std::to_string(line) + ".");
}

void ItemReader::EndsEarly(const std::string& what) const {
    throw RuntimeError(kErrInputPastEnd, "", "The file is damaged: " + what + " on line " + std::to_string(LastLine()) + ".");
}

int ItemReader::LastLine() const {
    std::size_t end = in_.size();
    while (end > 0 && (IsBlank(in_[end - 1]) || IsLineEnd(in_[end - 1]) || in_[end - 1] == '\x1a')) --end;
    // Line ends before the last character that is not a blank: a CR LF pair
    // counts once.
    int line = firstLine_;
    for (std::size_t p = 0; p < end; ++p)
        if (in_[p] == '\n' || (in_[p] == '\r' && (p + 1 >= in_.size() || in_[p + 1] != '\n'))) ++line;
    return line;
}

ItemReader::RawItem ItemReader::Next() {
    // Read through a local view: this runs over every character of the
    // file, and the string's own size and data would be read again at each.
    const char* const text = in_.data();
    const std::size_t size = in_.size();
    const std::size_t p = pos_;
    // The usual item: bare, neither blanks before it nor after it, and a
    // comma after it; small enough to be read in the routine that asks.
    if (p < size && !IsBlank(text[p]) && !IsLineEnd(text[p]) && text[p] != '"') {
        std::size_t end = p;
        while (end < size && text[end] != ',' && !IsLineEnd(text[end])) ++end;
        if (end < size && text[end] == ',' && (end == p || !IsBlank(text[end - 1]))) {
            itemLine_ = line_;
            pos_ = end + 1;
            afterComma_ = true;
            return {std::string_view(text + p, end - p), false};
        }
    }
    return NextOfAnyForm();
}

ItemReader::RawItem ItemReader::NextOfAnyForm() {
    const char* const text = in_.data();
    const std::size_t size = in_.size();
    std::size_t p = pos_;
    RawItem item;
    for (;;) {
        while (p < size && IsBlank(text[p])) ++p;
        pos_ = p;
        if (p >= size) EndsEarly("the file ends before its last item");
        if (!IsLineEnd(text[p])) break;
        // A line end right after a comma closes an empty item; any other one
        // (a blank line) is passed over.
        SkipLineEnd();
        p = pos_;
        if (afterComma_) {
            afterComma_ = false;
            return item;
        }
    }
    itemLine_ = line_;
    if (text[p] == '"') {
        item.quoted = true;
        std::size_t close = in_.find('"', p + 1);
        if (close == std::string::npos) EndsEarly("the file ends inside a text");
        item.text = std::string_view(text + p + 1, close - p - 1);
        for (char c : item.text)
            if (c == '\n') ++line_;
        // Anything between the closing quote and the delimiter is dropped.
        p = close + 1;
        while (p < size && text[p] != ',' && !IsLineEnd(text[p])) ++p;
    } else {
        const std::size_t start = p;
        while (p < size && text[p] != ',' && !IsLineEnd(text[p])) ++p;
        std::size_t end = p;
        while (end > start && IsBlank(text[end - 1])) --end;
        item.text = std::string_view(text + start, end - start);
    }
    pos_ = p;
    afterComma_ = false;
    if (p < size) {
        if (text[p] == ',') {
            pos_ = p + 1;
            afterComma_ = true;
        } else {
            SkipLineEnd();
        }
    }
    return item;
}

std::string ItemReader::Text() { return std::string(Next().text); }

void ItemReader::Skip() { Next(); }

void ItemReader::NotANumber(const RawItem& item) const {
    if (item.quoted) Damaged("the text \"" + std::string(item.text) + "\" stands where a number is due");
    if (item.text.empty()) Damaged("an empty item stands where a number is due");
    Damaged("\"" + std::string(item.text) + "\" is not a number");
}

Int ItemReader::Integer() {
    const RawItem item = Next();
    // Most items are plain whole numbers of a few digits: read at once.
    const std::string_view digits = item.text.substr(!item.text.empty() && item.text.front() == '-' ? 1 : 0);
    if (!item.quoted && !digits.empty() && digits.size() <= 5 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int magnitude = 0;
        for (char c : digits) magnitude = magnitude * 10 + (c - '0');
        const int value = digits.size() < item.text.size() ? -magnitude : magnitude;
        if (value >= -32768 && value <= 32767) return static_cast<Int>(value);
    }
    double value = 0;
    switch (item.quoted ? Parse::notNumber : ParseDouble(item.text, value)) {
        case Parse::notNumber: NotANumber(item);
        case Parse::tooLarge: Damaged("the number " + std::string(item.text) + " is too large");
        case Parse::ok: break;
    }
    double rounded = std::nearbyint(value);  // halves to even
    if (rounded < -32768.0 || rounded > 32767.0)
        Damaged("the whole number " + std::string(item.text) + " lies outside -32768..32767");
    return static_cast<Int>(rounded);
}

tml::Single ItemReader::Single() {
    const RawItem item = Next();
    if (float whole = 0; !item.quoted && ReadWholeNumber(item.text, whole)) return whole;
    if (item.quoted || !IsFileNumberText(item.text)) NotANumber(item);
    return SingleOf(item);
}

void ItemReader::SkipNumber() {
    const RawItem item = Next();
    if (float whole = 0; !item.quoted && ReadWholeNumber(item.text, whole)) return;
    if (item.quoted || !IsFileNumberText(item.text)) NotANumber(item);
}

// A zero reads as 0 whatever its sign ("-0", "-0.0", "-1E-60"): the files
// write both zeros as 0, and a -0 read from a file (a value a slip or
// another program wrote there) went on as a value of other bits than the
// 0 its save wrote, which then opened as another project.
tml::Single ItemReader::SingleOf(const RawItem& item) const {
    std::string_view text = item.text;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (float whole = 0; ReadWholeNumber(item.text, whole)) return whole;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value == 0 ? 0.0f : value;
    double wide = 0;
    switch (ParseDouble(item.text, wide)) {
        case Parse::notNumber: NotANumber(item);
        case Parse::tooLarge: Damaged("the number " + std::string(item.text) + " is too large");
        case Parse::ok: break;
    }
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
        Damaged("the number " + std::string(item.text) + " is too large");
    const float narrowed = static_cast<float>(wide);  // tiny magnitudes, and D exponents, get here
    return narrowed == 0 ? 0.0f : narrowed;
}

void ItemReader::Outside(const std::string& text, double lo, double hi, const std::string& what) const {
    Damaged(what + " " + text + " lies outside " + FnFileNumberText(static_cast<float>(lo)) + ".." + FnFileNumberText(static_cast<float>(hi)));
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
        case Parse::notNumber: Damaged(what + " \"" + std::string(item.text) + "\" is not a number");
        case Parse::tooLarge: Damaged("the number " + std::string(item.text) + " is too large");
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

void ItemFile::Derived(tml::Single& value, bool derived) {
    if (saveFlag && derived) {
        writer_.DerivedSingle(value);
    } else {
        Item(value);
    }
}

void ItemFile::Derived(Int& value, bool derived) {
    if (saveFlag && derived) {
        writer_.DerivedInteger(value);
    } else {
        Item(value);
    }
}

void ItemFile::Superseded(tml::Single& value) {
    Item(value);
    if (saveFlag) writer_.LastItemFixed();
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
        writer_.LastItemFixed();
    } else {
        reader_.Skip();
    }
}

void ItemFile::Zero() {
    if (saveFlag) {
        writer_.Integer(0);
        writer_.LastItemFixed();
    } else {
        SkipNumber();
    }
}

void ItemFile::ZeroSingle() {
    if (saveFlag) {
        writer_.Single(0);
        writer_.LastItemFixed();
    } else {
        SkipNumber();
    }
}

void ItemFile::SkipNumber() {
    if (droppedNumbersChecked_) {
        reader_.SkipNumber();
    } else {
        reader_.Skip();
    }
}

void ItemFile::Dropped(Int value) {
    if (saveFlag) {
        writer_.Integer(value);
        writer_.LastItemFixed();
    } else {
        SkipNumber();
    }
}

void ItemFile::Nothing() {
    if (saveFlag) {
        writer_.Nothing();
        writer_.LastItemFixed();
    } else {
        reader_.Skip();
    }
}

void ItemFile::EndLine() {
    if (saveFlag) writer_.EndLine();
}

bool ItemFile::AtEnd() { return saveFlag || reader_.AtEnd(); }

}  // namespace tml
