/*
 * Checks the text of the error box, which is put together from the error's number, description,
 * source and location. A heading gives the number and place, an explanation follows after a blank
 * line, and a closing line says whose problem it is. Explanation and closing line are chosen by
 * number independently of each other, so a number may have one fixed and not the other.
 */
#include "model/errortext.h"

#include <gtest/gtest.h>

namespace tml {
namespace {

// Built from the same address constant as the message, so changing the address does not break
// these tests.
const std::string kProgrammerLine =
    std::string("Programmer's error. Please email a description of what you just did and your file to ") +
    kSupportEmail + ".";

TEST(ErrorMessageText, LayoutOfTheMessage) {
    std::string text = FnErrorMessageText(53, "ignored", "Tarmelo", "OpenOrSaveFile in modFiles");
    // Cuts off everything before the explanation to compare the heading exactly, blank line
    // included. Error 53 has a fixed text, so the description passed in must not appear in its
    // place.
    EXPECT_EQ(text.substr(0, text.find("File not found.")),
              "ERROR!\r\n"
              "    error number 53\r\n"
              "    occurred at Tarmelo at OpenOrSaveFile in modFiles\r\n"
              "\r\n");
    EXPECT_TRUE(text.ends_with("\r\nFile problem. Not a programming error.")) << text;
}

TEST(ErrorMessageText, WhereItOccurredNamesEachPartOnce) {
    // A file error raises with no source: its place is the location alone,
    // never an empty place and a doubled "at".
    struct Case { const char* source; const char* location; const char* line; };
    // An empty source or location drops out together with its joining "at". The lines run from the
    // indent to the line break, so a stray extra "at" would not match.
    const Case cases[] = {
        {"", "OpenOrSaveFile in modFiles", "    occurred at OpenOrSaveFile in modFiles\r\n"},
        {"Val", "", "    occurred at Val\r\n"},
        {"Val", "txtLength in frmFelbows", "    occurred at Val at txtLength in frmFelbows\r\n"},
    };
    for (const Case& c : cases) {
        const std::string text = FnErrorMessageText(75, "", c.source, c.location);
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}

// Three outcomes are possible: the programmer's line, the file line or none. Within 52 to 76 the
// numbers have to be told apart one by one: 53 is a file problem, 54 closes with nothing and 52 is
// the programmer's.
TEST(ErrorMessageText, ClassificationByNumber) {
    struct Case { int number; std::string line; };
    const Case cases[] = {
        {52, kProgrammerLine}, {53, "File problem. Not a programming error."}, {54, ""},
        {55, "File problem. Not a programming error."}, {57, ""}, {58, ""},
        {61, "File problem. Not a programming error."}, {62, "File problem. Not a programming error."},
        {63, ""}, {64, "File problem. Not a programming error."}, {70, ""},
        {75, "File problem. Not a programming error."}, {76, "File problem. Not a programming error."},
        {77, kProgrammerLine}, {6, kProgrammerLine}, {9, kProgrammerLine}, {1006, kProgrammerLine},
    };
    for (const auto& c : cases) {
        std::string text = FnErrorMessageText(c.number, "desc", "src", "loc");
        // Takes what follows the last line break, the 2 skipping its two characters. Where no
        // closing line applies the message still ends with a break, so this comes out empty rather
        // than as the explanation.
        std::string last = text.substr(text.rfind("\r\n") + 2);
        EXPECT_EQ(last, c.line) << c.number;
    }
}

TEST(ErrorMessageText, ExplanationsBeginWithTheirFixedTextOrTakeTheDescription) {
    struct Case { int number; const char* begins; };
    // The beginnings are matched character by character, spaces and quotes included, so a change
    // to a fixed text has to be made here as well.
    const Case cases[] = {
        {3, "Return without GoSub."}, {6, "Overflow."}, {9, "Subscript out of range."},
        {11, "Division by zero."}, {13, "Type mismatch."},
        {16, "Can't perform requested operation because it would invalidate the current state of the project."},
        {28, "Out of stack space. Possible causes for this error are: "},
        {48, "Error in loading DLL'"}, {53, "File not found."}, {54, "Bad file mode"},
        {57, "Device I/O error."}, {62, "Input past end of line."}, {74, "Can 't rename with different drive."},
        {75, "Path/File access error."}, {76, "Path not found."}, {94, "Invalid use of Null (Error 94)"},
        {430, "Class doesn 't support OLE Automation (Error 430)"},
        {445, "object doesn't support this action (Error 445)"},
        {1005, "Unable to set the [property name] property of the [object]class (Error 1005)"},
    };
    for (const auto& c : cases) {
        // The description passed in matches none of the beginnings, so a number that lost its
        // fixed text would fail.
        std::string explanation = FnErrorExplanation(c.number, "the error's own description");
        EXPECT_TRUE(explanation.starts_with(c.begins)) << c.number << ": " << explanation;
        std::string text = FnErrorMessageText(c.number, "the error's own description", "s", "l");
        // The full message must carry the same explanation, set off by a blank line above and a
        // line break below.
        EXPECT_NE(text.find("\r\n\r\n" + explanation + "\r\n"), std::string::npos) << c.number;
    }
    // Numbers without a fixed text show the description they were raised with.
    EXPECT_EQ(FnErrorExplanation(12, "Something odd"), "Something odd");
    // 64 has no fixed explanation although it is classed as a file problem, so the box shows the
    // raised description followed by the file line.
    EXPECT_EQ(FnErrorExplanation(64, "Bad file name"), "Bad file name");
    EXPECT_NE(FnErrorMessageText(64, "Bad file name", "s", "l").find("\r\n\r\nBad file name\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tml
