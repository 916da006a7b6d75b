#include "shell/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/errors.h"
#include "model/errortext.h"
#include "model/store.h"
#include "model/ui.h"

namespace tml {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

constexpr const char* kLocation = "OpenAndReadTempFileForSettings in modExit";

void ShowSettingsError(int number, const std::string& description) {
    g.ErrorLocation = kLocation;
    if (number > 0) MsgBox(FnErrorMessageText(number, description, "Tarmelo", g.ErrorLocation), vbOKOnly);
}

// The items of one line: a comma ends an item, a quoted item is taken
// without its quotes (a comma inside the quotes belongs to it), leading
// blanks are skipped.
struct Item {
    std::string text;
    bool quoted = false;
};

std::vector<Item> SplitItems(const std::string& line) {
    std::vector<Item> items;
    std::size_t i = 0;
    while (i <= line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        Item item;
        if (i < line.size() && line[i] == '"') {
            item.quoted = true;
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? line.size() : close;
            item.text = line.substr(i + 1, end - i - 1);
            i = end + 1;
            while (i < line.size() && line[i] != ',') ++i;  // anything after the closing quote
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string::npos ? line.size() : comma;
            item.text = line.substr(i, end - i);
            while (!item.text.empty() && item.text.back() == ' ') item.text.pop_back();
            i = end;
        }
        items.push_back(item);
        if (i >= line.size()) break;
        ++i;  // past the comma
    }
    if (items.size() == 1 && items[0].text.empty() && !items[0].quoted) items.clear();
    return items;
}

bool ParseNumber(const Item& item, double& value) {
    if (item.quoted || item.text.empty()) return false;
    const char* first = item.text.data();
    const char* last = first + item.text.size();
    if (*first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

// Reads one line's items into their places, as far as the line is sound: a
// missing item, a non-number or a switch other than 0 / -1 ends the line and
// leaves that item and the rest as they were. A non-number is reported once.
class LineReader {
public:
    LineReader(const std::string& line, bool& reported) : items_(SplitItems(line)), reported_(reported) {}

    bool Number(double& value) {
        if (!sound_ || next_ >= items_.size()) return sound_ = false;
        if (!ParseNumber(items_[next_], value)) {
            if (!reported_) ShowSettingsError(kErrTypeMismatch, "Type mismatch");
            reported_ = true;
            return sound_ = false;
        }
        ++next_;
        return true;
    }
    void Text(std::string& value) {
        if (!sound_ || next_ >= items_.size()) {
            sound_ = false;
            return;
        }
        value = items_[next_++].text;
    }
    void Switch(Flag& flag) {
        double v = 0;
        if (!Number(v)) return;
        if (v != 0 && v != -1) {
            sound_ = false;
            return;
        }
        flag = v == 0 ? kFalse : kTrue;
    }
    void Skip() {
        double v = 0;
        Number(v);
    }

private:
    std::vector<Item> items_;
    std::size_t next_ = 0;
    bool sound_ = true;
    bool& reported_;
};

void ReadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowSettingsError(kErrFileNotFound, "File not found");
        return;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    lines.resize(std::max<std::size_t>(lines.size(), 4));

    bool reported = false;
    {
        LineReader r(lines[0], reported);
        double version = 0;  // written as 8.23, not examined
        if (r.Number(version))
            for (int i = 0; i <= 2; ++i) r.Text(g.RecentFiles[i]);
    }
    {
        LineReader r(lines[1], reported);
        r.Switch(g.MaximizeAllForms);
        r.Switch(g.ReservedSettingsFlag);
        r.Switch(g.UnloadScreenOnSwitch);
    }
    {
        LineReader r(lines[2], reported);
        r.Switch(g.HideColumns0);
        r.Switch(g.HideColumns1);
        r.Switch(g.HideColumns2);
    }
    {
        LineReader r(lines[3], reported);
        r.Switch(g.StartWithSchematic);
        r.Switch(g.HideColumns3);
        r.Switch(g.HideColumns4);
        r.Switch(g.HideColumnsGroup6);
        r.Skip();
        r.Skip();
    }
}

std::string SettingsText() {
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    auto n = [](Flag f) { return std::to_string(f); };
    std::ostringstream out;
    out << "8.23," << quoted(g.RecentFiles[0]) << ',' << quoted(g.RecentFiles[1]) << ','
        << quoted(g.RecentFiles[2]) << "\r\n";
    out << n(g.MaximizeAllForms) << ',' << n(g.ReservedSettingsFlag) << ',' << n(g.UnloadScreenOnSwitch) << "\r\n";
    out << n(g.HideColumns0) << ',' << n(g.HideColumns1) << ',' << n(g.HideColumns2) << "\r\n";
    out << n(g.StartWithSchematic) << ',' << n(g.HideColumns3) << ',' << n(g.HideColumns4) << ','
        << n(g.HideColumnsGroup6) << ",0,0\r\n";
    return out.str();
}

// Written to a temporary file beside the settings file and renamed over it
// only when complete, so a failed write never leaves a damaged file.
void WriteSettings(const std::string& path) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            ShowSettingsError(kErrPathFileAccess, "Path/File access error");
            return;
        }
        out << SettingsText();
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            ShowSettingsError(kErrDeviceIo, "Device I/O error");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        ShowSettingsError(kErrPathFileAccess, "Path/File access error");
    }
}

}  // namespace

void ChooseSettingsFolder(const std::string& programFolder) {
    const QFileInfo info(QString::fromStdString(programFolder));
    if (!programFolder.empty() && info.isDir() && info.isWritable()) {
        Folder() = programFolder;
        return;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    Folder() = config.toStdString();
}

void SetSettingsFolder(const std::string& folder) { Folder() = folder; }

const std::string& SettingsFolder() { return Folder(); }

std::string SettingsFilePath() { return (std::filesystem::path(Folder()) / kSettingsFileName).string(); }

void OpenAndReadTempFileForSettings(Flag readFlag) {
    const std::string path = SettingsFilePath();
    if (!readFlag) {
        WriteSettings(path);
        return;
    }
    if (std::filesystem::exists(path)) ReadSettings(path);
    if (g.StartWithSchematic) g.ShowGettingStarted = kFalse;
    // ---- recent-file list: waits for the files module ----
    // Entries whose file is gone are cleared and the current project taken
    // in by UpdateRecentFiles.
}

void SaveSettings(Flag& flag) {
    flag = kFalse;
    OpenAndReadTempFileForSettings(flag);
}

}  // namespace tml
