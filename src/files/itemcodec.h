#pragma once
// The item codec of every data file the program reads and writes: plain text,
// comma-separated items, texts in double quotes, whole numbers in decimal,
// flags as 0 / -1, floats with a point as the decimal separator, CR LF at the
// end of each line. The files are positional: a reader takes items one after
// the other, whatever the line breaks, so writer and reader agree item by
// item, not line by line.
//
// A section of a file is written and read by one routine that calls the same
// ItemFile methods in the same order for both directions; ItemFile::saveFlag
// tells which direction the routine runs in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/checked.h"

namespace tml {

// A file whose contents are not what the program writes (an item that is not
// a number where one is due, an ID outside 1..1001). 64 is one of the
// numbers the error texts class as "File problem", and it has no text of its
// own there, so the detail given with the error is what the user reads.
constexpr int kErrDamagedFile = 64;

// Text of a float as the files carry it: a point as the decimal separator, no
// thousands separators, the fewest digits that read back as the same float
// (8.23, 0.5, 1500), exponent notation for very small or large magnitudes
// (4E-04, 1E+10). Never depends on the locale.
std::string FnFileNumberText(Single value);

// The range a number item must lie in, and its name for the message that
// refuses a file holding it outside.
struct NumberLimits {
    double lo, hi;
    const char* what;
};

// A text as a quoted item can carry it. The format has no escape inside a
// quoted text: a double quote would end the item early and shift every later
// item, so each becomes two single quotes, which read back as text. A screen
// that keeps free texts stores them in this form, so that what it shows is
// what a saved project gives back.
std::string FnFileSafeText(std::string_view text);

// Writes items into a text, line by line.
class ItemWriter {
public:
    void Text(std::string_view text);
    void Integer(int value);
    void Single(tml::Single value);
    void Nothing();  // an item of no characters at all: two commas in a row
    // A Single the program derives from the rest of the file (a result of
    // the recompute): written as any other, and listed in derived().
    void DerivedSingle(tml::Single value);
    void DerivedInteger(int value);
    // The item just written is one the file's layout fixes (a label, a
    // constant, a value the reader takes and drops): listed in fixed().
    void LastItemFixed() {
        if (listsMarks_) fixed_.push_back(items_ - 1);
    }
    // The item just written is derived (an ID the recompute finds).
    void LastItemDerived() {
        if (listsMarks_) derived_.push_back(items_ - 1);
    }
    // For a text that is only written to a file: derived() and fixed() stay
    // empty. On the largest project they list some 170,000 positions, which
    // only the comparison of two projects reads, and growing them cost a
    // save more than its text.
    void ListNoMarks() { listsMarks_ = false; }
    void EndLine();
    // Room for a text of this many characters, so that a large file is not
    // copied again and again while it grows, its memory present at once.
    void Reserve(std::size_t characters);
    const std::string& contents() const { return out_; }
    // The text written, handed over without a copy; the writer is left
    // empty. A project's text is over a megabyte, and a copy of it is
    // fresh memory on every save.
    std::string TakeContents() { return std::move(out_); }
    // The positions of the derived items among all items written (the first
    // item is 0), in increasing order. Whatever is not listed is what the
    // user gave (or the file's own labels and structure).
    const std::vector<std::uint32_t>& derived() const { return derived_; }
    // The positions of the items the layout fixes, in increasing order: no
    // value of the model is read from them.
    const std::vector<std::uint32_t>& fixed() const { return fixed_; }

private:
    void Separate();
    std::string out_;
    bool lineStarted_ = false;
    std::uint32_t items_ = 0;
    bool listsMarks_ = true;
    std::vector<std::uint32_t> derived_;
    std::vector<std::uint32_t> fixed_;
};

// Reads items from a text. Errors are RuntimeErrors naming the line of the
// damage: the end of the text reached inside an item or where an item is due
// is error 62; a number item that is not a number text (see Integer), a
// whole number beyond 16 bits or a float beyond its range is kErrDamagedFile.
class ItemReader {
public:
    // firstLine: the line of the file the text begins on, for the messages.
    explicit ItemReader(std::string text, int firstLine = 1)
        : in_(std::move(text)), firstLine_(firstLine), line_(firstLine), itemLine_(firstLine) {}
    // The next item as a text: quoted (up to its closing quote) or bare (up to
    // the next comma or line end, trailing blanks removed).
    std::string Text();
    // The next item, dropped.
    void Skip();
    // A number item. Its text must be a number as this program and its older
    // versions write numbers: an optional sign, digits with an optional point
    // and fraction (".5" and "-.5" too), an optional exponent ("4E-04",
    // "1.5E+07", or with D as older versions wrote it). Any other text (a
    // quoted text, an empty item, "1x0", "999abc") is damage: a file whose
    // number read as 0 would open as another project. Fractions of an
    // Integer round to the nearest whole number, halves to the even one.
    Int Integer();
    tml::Single Single();
    // A number item whose value is dropped: its text is checked as above.
    void SkipNumber();
    // A number item that only lo..hi can hold (the version that chooses a
    // file's layout): anything else raises kErrDamagedFile naming it ("the
    // file version 0 lies outside 1..1000").
    tml::Single SingleWithin(double lo, double hi, const std::string& what);
    // A number item of a table: empty reads as 0, but a text that is not a
    // number is refused (a file that is not a table of numbers).
    tml::Single TableNumber(const std::string& what);
    // True when nothing but blanks and line ends is left.
    bool AtEnd();
    // The line the reader stands on, counted from 1, for error texts.
    int line() const { return line_; }
    // The line on which the last item read began.
    int itemLine() const { return itemLine_; }
    // Raises kErrDamagedFile: "The file is damaged: <what> on line <n>.",
    // n being the line of the last item read.
    [[noreturn]] void Damaged(const std::string& what) const;
    // As Damaged, for damage found after the reading, on a line read before.
    [[noreturn]] void DamagedOnLine(int line, const std::string& what) const;
    // Raises error 62 for a file that ends before what its layout holds:
    // "The file is damaged: <what> on line <n>.", n being the file's last
    // line.
    [[noreturn]] void EndsEarly(const std::string& what) const;

private:
    struct RawItem {
        std::string_view text;  // within the text being read
        bool quoted = false;
    };
    RawItem Next();
    RawItem NextOfAnyForm();
    tml::Single SingleOf(const RawItem& item) const;
    [[noreturn]] void NotANumber(const RawItem& item) const;
    int LastLine() const;
    [[noreturn]] void Outside(const std::string& text, double lo, double hi, const std::string& what) const;
    bool AtLineEnd() const;
    void SkipLineEnd();

    std::string in_;
    std::size_t pos_ = 0;
    int firstLine_;
    int line_;
    int itemLine_;  // line on which the last item began
    bool afterComma_ = false;  // the last item ended at a comma, not a line end
};

// One section routine serves both directions through this channel: the same
// calls in the same order write the items or read them back.
class ItemFile {
public:
    static ItemFile ForWriting() { return ItemFile(true, ""); }
    static ItemFile ForReading(std::string text) { return ItemFile(false, std::move(text)); }

    const bool saveFlag;  // true: writing; false: reading

    // A value of the model: written from it, or read into it.
    void Item(Int& value);
    void Item(tml::Single& value);
    void Item(std::string& text);
    // As Item, for a value the program derives from the others (a result of
    // the recompute) when derived is true: the writer lists it as such (see
    // ItemWriter::derived), for the comparison of two projects.
    void Derived(tml::Single& value, bool derived = true);
    void Derived(Int& value, bool derived = true);
    // As Item, for an item the file repeats later where the reader takes
    // it: listed as fixed, since no value is read from this one.
    void Superseded(tml::Single& value);
    // As Item, refusing on reading a value outside lo..hi (see
    // ItemReader::SingleWithin).
    void ItemWithin(tml::Single& value, double lo, double hi, const std::string& what);
    void ItemWithin(tml::Single& value, const NumberLimits& l) { ItemWithin(value, l.lo, l.hi, l.what); }
    // A fixed text (a label): written as given; read and dropped.
    void Label(std::string_view text);
    // A constant written as an Integer / a Single / as no characters at all;
    // on reading, the item is taken and dropped (the first two checked as
    // number items, see SkipNumber).
    void Zero();
    void ZeroSingle();
    void Nothing();
    // Reading: a number item whose value is dropped. Its text is checked as
    // a number (ItemReader::SkipNumber) unless DroppedItemsUnchecked was
    // called, for a file whose dropped items another program fills.
    void SkipNumber();
    // An Integer the file carries that the reader takes and drops (the
    // record's ID repeated, a switch of the session): written from value,
    // and listed as fixed; read as SkipNumber.
    void Dropped(Int value);
    void DroppedItemsUnchecked() { droppedNumbersChecked_ = false; }
    // Ends a line when writing; nothing when reading, since the reader does
    // not care where lines break.
    void EndLine();

    bool AtEnd();  // reading only: nothing but blanks left
    int line() const { return reader_.line(); }
    ItemWriter& writer() { return writer_; }
    ItemReader& reader() { return reader_; }

private:
    ItemFile(bool save, std::string text) : saveFlag(save), reader_(std::move(text)) {}
    ItemWriter writer_;
    ItemReader reader_;
    bool droppedNumbersChecked_ = true;
};

}  // namespace tml
