/*
 * Checks the comma-separated item format from both ends: how numbers and texts are written, how
 * they are read back, and which error a bad or short file raises. ItemWriter builds up text that
 * ItemReader takes apart item by item, so the tests either compare exact bytes or feed hand-made
 * text to the reader. ItemFile puts one sequence of calls over both directions. Reads consume
 * items in order, which is why a fresh reader is built wherever the same item is read in several
 * ways.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "files/itemcodec.h"
#include "model/errors.h"
#include "support/run_time_error.h"

namespace tml {
namespace {

using testing::ErrorNumberOf;

// The table pins where the form changes: 0.001 stays plain while 0.0004 becomes 4E-04, and seven
// digits stay plain (1234567) while eight give 1.2345678E+07. An exponent has a sign and at least
// two digits, and negative zero loses its sign.
TEST(FileNumberText, FormsOfTheFiles) {
    struct Case { float value; const char* text; };
    const Case cases[] = {
        {8.23f, "8.23"},        {1001.0f, "1001"},     {0.5f, "0.5"},      {-0.5f, "-0.5"},
        {0.0f, "0"},            {-0.0f, "0"},          {1.97f, "1.97"},    {0.008f, "0.008"},
        {0.001f, "0.001"},      {0.0004f, "4E-04"},    {1e-8f, "1E-08"},   {0.00015f, "1.5E-04"},
        {1e10f, "1E+10"},       {1234567.0f, "1234567"}, {12345678.0f, "1.2345678E+07"},
        {100000.0f, "100000"},  {3000.0f, "3000"},     {-2.1f, "-2.1"},    {4004.68f, "4004.68"},
    };
    for (const auto& c : cases) EXPECT_EQ(FnFileNumberText(c.value), c.text) << c.value;
    // The item format has no form for NaN or infinity, so both are written as 0 and don't survive
    // a save.
    EXPECT_EQ(FnFileNumberText(std::nanf("")), "0");
    EXPECT_EQ(FnFileNumberText(INFINITY), "0");
}

TEST(FileNumberText, EveryFloatReadsBackTheSame) {
    // The fixed seed makes a failure repeatable. Drawing raw bit patterns instead of values
    // spreads the samples over all exponents, down to the subnormal floats.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t b = bits(random);
        float value;
        std::memcpy(&value, &b, sizeof value);
        // Infinities and NaNs are written as 0, so they can't read back as themselves.
        if (!std::isfinite(value)) continue;
        ItemReader reader(FnFileNumberText(value));
        float back = reader.Single();
        if (value == 0) {
            EXPECT_EQ(back, 0.0f);
        } else {
            EXPECT_EQ(back, value) << FnFileNumberText(value);
        }
    }
}

TEST(ItemWriter, LineOfItems) {
    ItemWriter w;
    w.Text("TarmeloVer=");
    w.Single(8.23f);
    w.Text("MaxId=");
    w.Integer(1001);
    w.EndLine();
    w.Integer(5);
    w.Text("fd=");
    w.Single(0.25f);
    // Nothing still takes up a place in the line, which shows as the two commas in 0.25,,-1.5. An
    // empty Text differs: it is written as a pair of quotes.
    w.Nothing();
    w.Single(-1.5f);
    w.EndLine();
    w.Text("");
    w.Integer(-1);
    w.EndLine();
    EXPECT_EQ(w.contents(), "\"TarmeloVer=\",8.23,\"MaxId=\",1001\r\n5,\"fd=\",0.25,,-1.5\r\n\"\",-1\r\n");
}

TEST(ItemWriter, DoubleQuoteInATextBecomesTwoSingleQuotes) {
    ItemWriter w;
    w.Text("6\" duct, \"old\"");
    w.Integer(7);
    w.EndLine();
    // The replacement runs one way. The quote mark delimits texts, so one inside is turned into
    // two apostrophes, and reading gives those apostrophes back, not the original mark.
    EXPECT_EQ(w.contents(), "\"6'' duct, ''old''\",7\r\n");
    ItemReader r(w.contents());
    EXPECT_EQ(r.Text(), "6'' duct, ''old''");
    EXPECT_EQ(r.Integer(), 7);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ItemReader, ItemsWhateverTheLineBreaks) {
    // CR LF, LF alone, CR alone, blanks before items, an empty item between
    // commas and one at a line end, a blank line, no line end at the end.
    ItemReader r("\"a, b\",  12 ,3.5\r\n7,,\"x\"\n\n-1,\rlast,.5");
    EXPECT_EQ(r.Text(), "a, b");
    EXPECT_EQ(r.Integer(), 12);
    EXPECT_EQ(r.Single(), 3.5f);
    EXPECT_EQ(r.Integer(), 7);
    // The two commas after 7 enclose an empty item, which reads as an empty text.
    EXPECT_EQ(r.Text(), "");
    EXPECT_EQ(r.Text(), "x");
    EXPECT_EQ(r.Integer(), -1);
    // The comma after -1 is followed by a line end, so one more empty item stands there. The blank
    // line after "x" gave no item at all.
    EXPECT_EQ(r.Text(), "");
    EXPECT_FALSE(r.AtEnd());
    // A text needs no quotes to be read as one.
    EXPECT_EQ(r.Text(), "last");
    EXPECT_EQ(r.Single(), 0.5f);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(ErrorNumberOf([&] { r.Text(); }), kErrInputPastEnd);
}

TEST(ItemReader, NumberForms) {
    // The forms this program and its older versions write numbers in.
    // An Integer item beyond 16 bits is a damaged file of its own (below).
    constexpr int kBeyond16Bits = 99999;
    // Integer rounds halves to the even neighbour: 0.5 gives 0, 2.5 gives 2 and 3.5 gives 4. D
    // works as an exponent letter like E, and 1e-60, too small for a float, reads as 0 without an
    // error.
    struct Case { const char* text; float single; int integer; };
    const Case cases[] = {
        {"0.5", 0.5f, 0},      {".5", 0.5f, 0},      {"-.5", -0.5f, 0},   {"+3", 3.0f, 3},
        {"4E-04", 0.0004f, 0}, {"4e-04", 0.0004f, 0}, {"1.5E+3", 1500.0f, 1500},
        {"1.5E+07", 1.5e7f, kBeyond16Bits}, {"2.5D+02", 250.0f, 250}, {"-1.25d-1", -0.125f, 0}, {"3.", 3.0f, 3},
        {"2.5", 2.5f, 2},      {"3.5", 3.5f, 4},     {"-1", -1.0f, -1},   {"1e-60", 0.0f, 0},
        {"32767", 32767.0f, 32767}, {"-32768", -32768.0f, -32768}, {"007", 7.0f, 7}, {"-0", 0.0f, 0},
        {"1 ", 1.0f, 1},       {"  12", 12.0f, 12},
    };
    for (const auto& c : cases) {
        // 99999 marks a row whose value fits a Single but not an Integer, so the Integer read is
        // left out there. It is not an expected result.
        if (c.integer != kBeyond16Bits) {
            ItemReader b(std::string(c.text) + ",");
            EXPECT_EQ(b.Integer(), c.integer) << c.text;
        }
        ItemReader a(std::string(c.text) + ",");
        EXPECT_EQ(a.Single(), c.single) << c.text;
        ItemReader d(std::string(c.text) + ",");
        EXPECT_NO_THROW(d.SkipNumber()) << c.text;
    }
}

// Whole numbers of a few digits, read at once, give the float of their
// digits to the bit: a float's rounding beyond 2^24, and a zero 0 whatever
// its sign, as the files write both zeros.
TEST(ItemReader, WholeNumbersGiveTheBitsOfTheirDigits) {
    // Above 2^24 floats lie 2 apart and a tie goes to the even significand: 16777217 falls to
    // 16777216, while -16777219 goes to -16777220.
    struct Case { const char* text; float single; };
    const Case cases[] = {
        {"0", 0.0f},           {"-0", 0.0f},            {"+0", 0.0f},        {"+7", 7.0f},
        {"-7", -7.0f},         {"0000007", 7.0f},       {"1234567", 1234567.0f}, {"-9999999", -9999999.0f},
        {"12345678", 12345678.0f}, {"16777217", 16777216.0f}, {"-16777219", -16777220.0f},
    };
    for (const auto& c : cases) {
        // The digits may be ended by a comma, by a line break or by the end of the text, and the
        // result must not depend on which.
        for (const std::string& line : {std::string(c.text) + ",", std::string(c.text) + "\r\n", std::string(c.text)}) {
            ItemReader r(line);
            // Bits are compared because == holds 0 and -0 equal and would miss a kept sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(r.Single()), std::bit_cast<std::uint32_t>(c.single)) << c.text;
        }
    }
    // An empty item first, the usual item's comma at the text's start.
    ItemReader r(",5,");
    EXPECT_EQ(r.Text(), "");
    EXPECT_EQ(r.Single(), 5.0f);
}

// A zero in any form the files hold reads as 0, its sign dropped: the files
// write -0 as 0, and a -0 read went on as other bits than its save wrote.
TEST(ItemReader, AZeroReadsAs0WhateverItsSign) {
    // -1E-50 and -1E-60 are not zero as written, but both are too small for a float; they must
    // lose the sign as well once they become 0.
    for (const char* text : {"-0", "-0.0", "-.0", "-0E+00", "-0D+00", "-1E-60", "-1E-50", "0.0", "-000"}) {
        ItemReader r(std::string(text) + ",");
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.Single()), std::bit_cast<std::uint32_t>(0.0f)) << text;
        // TableNumber is a second way to read a number and has to drop the sign just as Single
        // does.
        ItemReader table(std::string(text) + ",");
        EXPECT_EQ(std::bit_cast<std::uint32_t>(table.TableNumber("a value")), std::bit_cast<std::uint32_t>(0.0f)) << text;
    }
}

// Anything else where a number is due is a damaged file, named with its line:
// read as 0 it would open as another project.
TEST(ItemReader, ItemsThatAreNoNumberAreADamagedFile) {
    // The second column is the middle part of the message. Quoted digits and an empty item are
    // refused with wordings of their own, so "12" in quotes is no number even though its digits
    // are.
    struct Case { const char* text; const char* says; };
    const Case cases[] = {
        {"1x0", "\"1x0\" is not a number"},
        {"999abc", "\"999abc\" is not a number"},
        {"x", "\"x\" is not a number"},
        {"12abc", "\"12abc\" is not a number"},
        {"inf", "\"inf\" is not a number"},
        {"nan", "\"nan\" is not a number"},
        {"-", "\"-\" is not a number"},
        {".", "\".\" is not a number"},
        {"- 1", "\"- 1\" is not a number"},
        {"1-", "\"1-\" is not a number"},
        {"1E", "\"1E\" is not a number"},
        {"1E+", "\"1E+\" is not a number"},
        {"+-1", "\"+-1\" is not a number"},
        {"0x10", "\"0x10\" is not a number"},
        {"1.2.3", "\"1.2.3\" is not a number"},
        {"\"12\"", "the text \"12\" stands where a number is due"},
        {"", "an empty item stands where a number is due"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("1,2\r\n3,") + c.text + ",4\r\n";
        // All three reads must refuse alike. SkipNumber checks the item's form even though it
        // gives no value back.
        for (int kind = 0; kind < 3; ++kind) {
            ItemReader r(text);
            r.Integer();
            r.Integer();
            r.Integer();
            try {
                if (kind == 0) r.Integer();
                if (kind == 1) r.Single();
                if (kind == 2) r.SkipNumber();
                // Reached only when the read did not throw; the loop then goes on to the other
                // cases.
                ADD_FAILURE() << c.text << " read as a number";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), kErrDamagedFile) << c.text;
                EXPECT_EQ(e.detail(), std::string("The file is damaged: ") + c.says + " on line 2.") << c.text;
            }
        }
    }
}

// Integer holds -32768 to 32767, so the values one step outside fail. 1e39 exceeds the largest
// float, about 3.4E+38. Too large is an error, whereas too small reads as 0.
TEST(ItemReader, NumbersBeyondTheirTypeAreADamagedFile) {
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("32768").Integer(); }), kErrDamagedFile);
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("-40000").Integer(); }), kErrDamagedFile);
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("-32769").Integer(); }), kErrDamagedFile);
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("1e39").Single(); }), kErrDamagedFile);
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("1e400").Integer(); }), kErrDamagedFile);
    try {
        ItemReader r("1\r\n2\r\n99999\r\n");
        r.Integer();
        r.Integer();
        r.Integer();
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.detail().find("line 3"), std::string::npos) << e.detail();
    }
}

TEST(ItemReader, EndOfFileInsideAnItem) {
    // A text whose closing quote never comes counts as the file ending too soon, not as a damaged
    // item.
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("\"unclosed text").Text(); }), kErrInputPastEnd);
    EXPECT_EQ(ErrorNumberOf([] { ItemReader("  \r\n \r\n").Integer(); }), kErrInputPastEnd);
    ItemReader r("5\r\n\r\n  \r\n");
    EXPECT_EQ(r.Integer(), 5);
    // Blanks and line breaks alone hold no item, so the reader is at its end although characters
    // remain.
    EXPECT_TRUE(r.AtEnd());
    // The message names the file's last line, whatever follows it.
    for (const char* text : {"1,2\r\n3,", "1,2\r\n3", "1,2\r\n3\r\n\r\n  \r\n", "1,2\n3\n", "1,2\r3\r"}) {
        try {
            ItemReader reader(text, 40);
            for (int i = 0; i < 4; ++i) reader.Integer();
            ADD_FAILURE() << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrInputPastEnd);
            EXPECT_EQ(e.detail(), "The file is damaged: the file ends before its last item on line 41.") << text;
        }
    }
}

TEST(ItemFile, OneRoutineWritesAndReads) {
    struct Record {
        Int id = 0;
        float q = 0;
        std::string note;
    };
    // The order of these calls is the record's layout. The same calls write the fields of r or
    // fill them, depending on how f was made, so a step added or moved here changes both
    // directions together.
    auto section = [](ItemFile& f, Record& r) {
        f.Label("ID= ");
        f.Item(r.id);
        f.Zero();
        f.Item(r.q);
        f.ZeroSingle();
        f.Nothing();
        f.Item(r.note);
        f.EndLine();
    };
    Record out{12, 1234.5f, "Grinder 3, \"left\" side, Bühler"};
    ItemFile w = ItemFile::ForWriting();
    section(w, out);
    // The second record shows on reading that EndLine leaves the reader at the start of the next
    // line.
    section(w, out);
    const std::string& text = w.writer().contents();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "\"ID= \",12,0,1234.5,0,,\"Grinder 3, ''left'' side, Bühler\"\r\n");
    ItemFile r = ItemFile::ForReading(w.writer().contents());
    for (int i = 0; i < 2; ++i) {
        Record in;
        section(r, in);
        EXPECT_EQ(in.id, 12);
        EXPECT_EQ(in.q, 1234.5f);
        // The note comes back with apostrophes for its quote marks, so it differs from the one in
        // out; the ü passes through unchanged.
        EXPECT_EQ(in.note, "Grinder 3, ''left'' side, Bühler");
    }
    EXPECT_TRUE(r.AtEnd());
}

// A text written only to be saved lists no marks, and is the same text
// byte for byte; handed over, it leaves the writer empty.
TEST(ItemFile, ATextWithoutMarksIsTheSameText) {
    // One call writes seven items, numbered from 0: label, id, vp, zero, q, id again and an empty
    // one. Their kind decides which list of marks they enter, if any.
    auto section = [](ItemFile& f) {
        Int id = 12;
        Single q = 1234.5f, vp = 0.75f;
        f.Label("ID= ");
        f.Item(id);
        f.Derived(vp);
        f.Zero();
        f.Superseded(q);
        f.Dropped(id);
        f.Nothing();
        f.EndLine();
    };
    ItemFile marked = ItemFile::ForWriting(), unmarked = ItemFile::ForWriting();
    // Set before the first item is written, so that no mark is listed at all.
    unmarked.writer().ListNoMarks();
    for (ItemFile* f : {&marked, &unmarked}) {
        f->writer().Reserve(4096);
        section(*f);
        section(*f);
    }
    // Marks are item positions counted through the whole text, not per line: the derived item 2
    // comes again as 2 + 7 = 9. Positions 1 and 8, written by plain Item, are in neither list.
    const std::vector<std::uint32_t> derived{2, 9}, fixed{0, 3, 4, 5, 6, 7, 10, 11, 12, 13};
    EXPECT_EQ(marked.writer().derived(), derived);
    EXPECT_EQ(marked.writer().fixed(), fixed);
    EXPECT_TRUE(unmarked.writer().derived().empty());
    EXPECT_TRUE(unmarked.writer().fixed().empty());

    const std::string text = unmarked.writer().TakeContents();
    EXPECT_EQ(text, marked.writer().contents());
    // The comma at the end comes from Nothing, the line's last item.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "\"ID= \",12,0.75,0,1234.5,12,\r\n");
    EXPECT_TRUE(unmarked.writer().contents().empty());
}

}  // namespace
}  // namespace tml
