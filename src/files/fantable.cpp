#include "files/fantable.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "files/fileoperation.h"
#include "files/itemcodec.h"
#include "files/safewrite.h"
#include "model/store.h"
#include "model/textutil.h"

namespace tml {

namespace {

constexpr int kItemsPerLine = 26;  // every line, so a spreadsheet shows even columns
constexpr int kRows = 20;
constexpr int kColumns = 12;
constexpr const char* kLocation = "WriteReadFanDescriptionFile in modFiles";

// Ends a line of which `used` items are written: empty texts up to the last
// item, which is "[Reserved]".
void EndPaddedLine(ItemFile& file, int used) {
    for (int i = used; i < kItemsPerLine - 1; ++i) file.Label("");
    file.Label("[Reserved]");
    file.EndLine();
}

// A number of the description lines, which a spreadsheet user may have
// typed with a unit after it: its leading number counts.
void DescriptionNumber(ItemFile& file, Single& value) {
    if (file.saveFlag) {
        file.writer().Single(value);
    } else {
        value = CSng(Val(file.reader().Text()));
    }
}

void WriteReadDescription(ItemFile& file) {
    file.Label("");
    Single marker = 0.5f;  // carries nothing; kept for the file's layout
    if (file.saveFlag) {
        file.writer().Single(marker);
    } else {
        file.reader().Text();
    }
    EndPaddedLine(file, 2);

    struct TextLine {
        const char* label;
        std::string& value;
    };
    const TextLine texts[] = {{"Fan description", g.FanDescription},
                              {"Fan manufacturer =", g.FanManufacturer},
                              {"Fan type =", g.FanType},
                              {"Fan model =", g.FanModel}};
    for (const auto& line : texts) {
        file.Label(line.label);
        file.Item(line.value);
        EndPaddedLine(file, 2);
    }

    struct NumberLine {
        const char* label;
        Single& value;
        const char* unit;
    };
    const NumberLine numbers[] = {{"Wheel diameter, table =", g.FanWheelDiameter, "in."},
                                  {"Fan inlet diameter =", g.FanInletDiameter, "in."},
                                  {"Fan outlet area = ", g.FanOutletArea, "sqft"}};
    for (const auto& line : numbers) {
        file.Label(line.label);
        DescriptionNumber(file, line.value);
        file.Label(line.unit);
        EndPaddedLine(file, 3);
    }

    file.Label("use inch-pound units, only");
    EndPaddedLine(file, 1);
    file.Label("[reserved]");
    EndPaddedLine(file, 1);
}

// Column c of the table spans items 2c - 1 and 2c after the two leading
// items of a heading line.
int ColumnOfItem(int j) { return (j + 1) / 2; }

// Lines 11 and 12: the column headings and the static pressures. A reader
// takes every positive number of either line as its column's static
// pressure, so a table edited with the numbers in the label cells still
// loads; a pressure of 0 or less leaves its column as it was.
void WriteReadStaticPressures(ItemFile& file) {
    if (file.saveFlag) {
        ItemWriter& out = file.writer();
        out.Text("cfm");
        out.Text("fpm");
        for (int c = 1; c <= kColumns; ++c) {
            out.Text("RPM");
            out.Text("BHP");
        }
        out.EndLine();
        out.Text("Fan airflow");
        out.Text("Outlet vel");
        for (int c = 1; c <= kColumns; ++c) {
            out.Text("FanSP=");
            out.Single(g.FanTableSP[c]);
        }
        out.EndLine();
        return;
    }
    ItemReader& in = file.reader();
    for (int line = 0; line < 2; ++line) {
        in.Text();
        in.Text();
        for (int j = 1; j <= 2 * kColumns; ++j) {
            const double value = Val(in.Text());
            if (value > 0) g.FanTableSP[ColumnOfItem(j)] = CSng(value);
        }
    }
}

// A cell of the table: airflow, velocity, speed and power are never
// negative; an empty cell is 0; anything but a number means the file is not
// a fan table (and nothing of it is taken).
void TableCell(ItemFile& file, Single& value, const char* what) {
    if (file.saveFlag) {
        file.writer().Single(value);
        return;
    }
    const Single read = file.reader().TableNumber(what);
    if (read < 0) file.reader().Damaged(std::string(what) + " " + FnFileNumberText(read) + " is negative");
    value = read;
}

void WriteReadRows(ItemFile& file) {
    for (int r = 1; r <= kRows; ++r) {
        if (!file.saveFlag && file.AtEnd()) return;  // a shorter table fills only its rows
        TableCell(file, g.FanTableQ[r], "the airflow");
        TableCell(file, g.FanTableOutletVelocity[r], "the outlet velocity");
        for (int c = 1; c <= kColumns; ++c) {
            TableCell(file, g.FanTableRPM(r, c), "the speed");
            TableCell(file, g.FanTableBHP(r, c), "the brake power");
        }
        file.EndLine();
    }
}

void WriteReadFanTable(ItemFile& file) {
    WriteReadDescription(file);
    WriteReadStaticPressures(file);
    WriteReadRows(file);
}

}  // namespace

bool WriteReadFanDescriptionFile(Int mode) {
    if (mode == 0) {
        return RunFileOperation(kLocation, [] {
            ItemFile file = ItemFile::ForWriting();
            WriteReadFanTable(file);
            WriteFileSafely(g.FanTableFileName, file.writer().contents());
        });
    }
    return RunFileOperation(kLocation, [] {
        ItemFile file = ItemFile::ForReading(ReadWholeFile(g.FanTableFileName));
        WriteReadFanTable(file);
    });
}

bool ImportFanTableFile(const std::string& path) {
    const std::string previousName = g.FanTableFileName;
    g.FanTableFileName = path;
    if (!WriteReadFanDescriptionFile(1)) {
        g.FanTableFileName = previousName;
        return false;
    }
    g.FanWheelDiameterWillUse = g.FanWheelDiameter;
    return true;
}

bool ExportFanTableFile(const std::string& path) {
    const std::string previousName = g.FanTableFileName;
    g.FanTableFileName = path;
    if (WriteReadFanDescriptionFile(0)) return true;
    g.FanTableFileName = previousName;
    return false;
}

std::string FanStatisticsText() {
    auto line = [](const std::vector<std::string>& fields) {
        std::string text = "\"";
        for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fields[i];
        return text + "\"\r\n";
    };
    std::string text = line({"FanMfg", "FanModel", "Dwheel", "Aoutlet", "Dinlet", "FanQ", "FanSP", "Voutlet",
                             "RPM", "BHP"});
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            if (!(g.FanTableQ[r] > 0 && g.FanTableSP[c] > 0)) continue;
            text += line({g.FanManufacturer, g.FanModel, CStr(g.FanWheelDiameter), CStr(g.FanOutletArea),
                          CStr(g.FanInletDiameter), CStr(g.FanTableQ[r]), CStr(g.FanTableSP[c]),
                          CStr(g.FanTableOutletVelocity[r]), CStr(g.FanTableRPM(r, c)),
                          CStr(g.FanTableBHP(r, c))});
        }
    }
    return text;
}

std::string FnFanStatisticsFileName(const std::string& tableFileName) {
    if (tableFileName.empty()) return "fan stat file.txt";
    std::filesystem::path name(tableFileName);
    std::string extension = name.extension().string();
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (extension == ".csv") name.replace_extension();
    return name.string() + ".txt";
}

bool ExportFanTableText(const std::string& path) {
    return RunFileOperation("ExportFanTableText in frmFanTables",
                            [&] { WriteFileSafely(path, FanStatisticsText()); });
}

}  // namespace tml
