/*
 * Turns an error number, with the description, source and location raised with it, into the
 * message the user reads. FnErrorMessageText puts the parts together: the heading and place, then
 * the explanation, then the description of a file error, then a closing line that sorts the error.
 * The table of fixed texts decides the middle: a number it holds gets its own text, any other
 * number gets the description instead. FileDetail asks the same table, so the two must agree on
 * which numbers are known or a description would be lost or shown twice.
 */
#include "model/errortext.h"

#include <map>

namespace tml {

const char* const kSupportEmail = "support@tarmelo.example";

namespace {

// The table is built on the first call and kept until the program ends, so the reference stays
// valid and later lookups build nothing. A number must stand here once: a map keeps one entry for
// a key, and a second text for it would vanish without an error.
const std::map<int, std::string>& Explanations() {
    static const std::map<int, std::string> table = {
        {3, "Return without GoSub."},
        {5, "Invalid procedure call. A value passed to a routine is outside the range it accepts."},
        {6, "Overflow. A number became too large for the variable that holds it, for example a count "
            "beyond 32767 or a value too large to convert to a whole number. Check the inputs for "
            "values that are far too large."},
        {7, "Out of memory. Close other programs and try again."},
        {8, "Subscript out of range."},
        // 9 and 11 are the numbers the program raises for an index outside an
        // array's range and for a division by zero: their texts must say so.
        {9, "Subscript out of range. An ID, a list position or a table row lies outside the range the "
            "program keeps for it."},
        {10, "Division by zero."},
        {11, "Division by zero. A value that divides another is zero; check for inputs left at 0."},
        {13, "Type mismatch. A text was found where a number was expected, or the reverse."},
        {14, "Out of string space."},
        {15, "String formula too complex."},
        {16, "Can't perform requested operation because it would invalidate the current state of the project."},
        {17, "User interrupt occurred."},
        {18, "Resume without error."},
        {28, "Out of stack space. Possible causes for this error are: 1. procedures that call each other "
             "too deeply; 2. a procedure that calls itself without end; 3. too many large local "
             "variables; 4. events that set off one another in a loop."},
        {35, "Sub or function not defined (Error 35)"},
        {48, "Error in loading DLL'"},
        {51, "Internal error."},
        {52, "Bad file name or number. The file name may hold characters that are not allowed."},
        {53, "File not found. The file may have been moved, renamed or deleted; check its name and folder."},
        {54, "Bad file mode"},
        {55, "File already open. Close the file in the other program and try again."},
        {57, "Device I/O error. The disk or network drive could not be read or written."},
        {58, "File already exists."},
        {59, "Bad record length."},
        {61, "Disk full. Free some space on the disk or choose another disk, then try again."},
        {62, "Input past end of line. The file ended before all its values were read: it may be "
             "incomplete, damaged, or not a file of this kind."},
        {63, "Bad record number."},
        {67, "Too many files."},
        {68, "Device unavailable."},
        {70, "Permission denied. The file may be read-only or in use by another program."},
        {71, "Disk not ready."},
        {74, "Can 't rename with different drive."},
        {75, "Path/File access error. The folder or file could not be opened; check that it exists "
             "and that you may write to it."},
        {76, "Path not found. The folder does not exist; check the folder name."},
        {92, "For Loop not initialized (Error 92)"},
        {93, "Invalid pattern string (Error 93)"},
        {94, "Invalid use of Null (Error 94)"},
        {323, "can't load module; invalid format (Error 323)"},
        {423, "Property or method not found (Error 423)"},
        {424, "Object required (Error 424)"},
        {430, "Class doesn 't support OLE Automation (Error 430)"},
        {438, "object doesn 't support this property or method (Error 438)"},
        {440, "OLE Automation error (Error 440)"},
        {445, "object doesn't support this action (Error 445)"},
        {446, "object doesn't support named arguments (Error 446)"},
        {447, "object doesn 't support current locale settings (Error 447)"},
        {448, "Named argument not found (Error 448)"},
        {449, "Argument not optional (Error 449)"},
        {450, "Wrong number of arguments (Error 450)"},
        {451, "Object not a collection (Error 451)"},
        {452, "Invalid ordinal (Error 452)"},
        {453, "Specified DLL function not found (Error 453)"},
        {454, "Code resource not found (Error 454)"},
        {455, "Code resource lock error (Error 455)"},
        {1000, "[Object] does not have [property name] property (Error 1000)"},
        {1001, "[Object] does not have [method name] method (Error 1001)"},
        {1002, "Missing required argument [argument] (Error 1002)"},
        {1003, "Invalid number of arguments (Error 1003)"},
        {1004, "[Method name] method of [object] class failed (Error 1004)"},
        {1005, "Unable to set the [property name] property of the [object]class (Error 1005)"},
        {1006, "Unable to get the [property name] property of the [object] class (Error 1006)"},
    };
    return table;
}

// Closing line of the message, chosen by number alone. Numbers outside 53..76 get the request to
// write to support: 6 and 11 do, and so does 52, which lies just below the range.
std::string ClassificationLine(int errNumber) {
    if (errNumber >= 53 && errNumber <= 76) {
        switch (errNumber) {
            // 64 has no text in the table, so its message shows the raised description as the
            // explanation and still ends with this line.
            case 53: case 55: case 61: case 62: case 64: case 75: case 76:
                return "File problem. Not a programming error.";
            // Other numbers in the range, such as 57 or 70, get no closing line; their message
            // ends with the line break after the explanation or the file detail.
            default:
                return "";
        }
    }
    // The explicit std::string is needed: a literal and a char pointer cannot be added to each
    // other.
    return std::string("Programmer's error. Please email a description of what you just did and your file to ") +
           kSupportEmail + ".";
}

// A file error names the file or folder it concerns: its fixed explanation
// says what kind of problem it is, the description raised with it which file
// or folder has it ("The folder /jobs cannot be written to.").
std::string FileDetail(int errNumber, const std::string& description) {
    // The range starts at 52 here, one lower than in ClassificationLine, so a bad file name also
    // shows its description. An empty description returns nothing, which keeps a blank line out of
    // the message.
    if (errNumber < 52 || errNumber > 76 || description.empty()) return "";
    if (!Explanations().contains(errNumber)) return "";  // the description is the explanation
    // The line break belongs to the detail, so the caller can append the result as it is, whether
    // empty or not.
    return description + "\r\n";
}

}  // namespace

std::string FnErrorExplanation(int errNumber, const std::string& description) {
    const auto& table = Explanations();
    auto it = table.find(errNumber);
    // A fixed text wins over the description. For a number without one the description is returned
    // even when empty, and the explanation line is then blank.
    return it != table.end() ? it->second : description;
}

std::string FnErrorMessageText(int errNumber, const std::string& description, const std::string& source,
                               const std::string& location) {
    // Error 53 with description "a.dat", source "Load" and location "Main" reads: the heading,
    // "error number 53", "occurred at Load at Main", a blank line, the fixed text for 53, "a.dat"
    // on its own line, and the file problem line.
    const std::string crlf = "\r\n";
    // Where it occurred: the source and the location, each named once; a
    // part the error did not give is left out rather than left blank.
    std::string place = source;
    // The joining word needs both parts: "Load" without a location stays "Load". With neither, the
    // place is empty and the "occurred at" line still appears.
    if (!source.empty() && !location.empty()) place += " at ";
    place += location;
    return "ERROR!" + crlf +
           "    error number " + std::to_string(errNumber) + crlf +
           "    occurred at " + place + crlf +
           crlf +
           FnErrorExplanation(errNumber, description) + crlf + FileDetail(errNumber, description) +
           ClassificationLine(errNumber);
}

}  // namespace tml
