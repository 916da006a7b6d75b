#include "shell/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <vector>

#include "files/itemcodec.h"
#include "files/recent.h"
#include "files/safewrite.h"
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
constexpr const char* kSettingsTitle = "Tarmelo settings";

// A settings file that cannot be read is no fault of the program: the user
// is told which file it was and that the defaults stand in for it, once.
void ShowUnreadableSettings(const std::string& path) {
    g.ErrorLocation = kLocation;
    MsgBox("The settings file could not be read:\r\n" + path +
               "\r\n\r\nThe default settings are used in place of what it could not give. The file is written "
               "afresh when the program ends.",
           vbOKOnly + vbExclamation, kSettingsTitle);
}

// A folder stands where the settings file belongs: nothing can be read from
// it, nor kept in it, until it is moved away.
void ShowFolderForSettings(const std::string& path) {
    g.ErrorLocation = kLocation;
    MsgBox("The settings file could not be read:\r\n" + path +
               "\r\nis a folder, not a file.\r\n\r\nThe default settings are used. Rename or remove that "
               "folder so that the settings (recent files and switches) can be kept when the program ends.",
           vbOKOnly + vbExclamation, kSettingsTitle);
}

// Where the settings were to be written, and why they could not be, in the
// error text every file routine shows: the error's number and the routine it
// occurred in, what that number means, and which file and folder it concerns.
void ShowUnwritableSettings(const std::string& path, const RuntimeError& e) {
    g.ErrorLocation = kLocation;
    std::string description = "The settings (recent files and switches) could not be saved to:\r\n" + path;
    if (!e.detail().empty()) description += "\r\n" + e.detail();
    MsgBox(FnErrorMessageText(e.number(), description, e.source(), g.ErrorLocation), vbOKOnly + vbExclamation,
           kSettingsTitle);
}

bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

// Reads one line's items into their places, as far as the line is sound: a
// missing item, a non-number or a switch other than 0 / -1 ends the line and
// leaves that item and the rest as they were, so a short line never takes
// its values from the next one. A non-number marks the file as damaged.
class LineReader {
public:
    LineReader(const std::string& line, bool& damaged) : items_(line), damaged_(damaged) {}

    bool Number(double& value) {
        std::string text;
        if (!Next(text)) return false;
        if (!ParseNumber(text, value)) {
            damaged_ = true;
            return sound_ = false;
        }
        return true;
    }
    void Text(std::string& value) {
        std::string text;
        if (Next(text)) value = text;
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
    bool Next(std::string& text) {
        if (!sound_ || items_.AtEnd()) return sound_ = false;
        try {
            text = items_.Text();
        } catch (const RuntimeError&) {  // an item cut off by the end of the line
            return sound_ = false;
        }
        return true;
    }

    ItemReader items_;
    bool sound_ = true;
    bool& damaged_;
};

// False when the file could not be read in full.
bool ReadSettings(const std::string& path) {
    std::string contents;
    try {
        contents = ReadWholeFile(path);
    } catch (const RuntimeError&) {
        return false;
    }
    std::vector<std::string> lines;
    std::istringstream in(contents);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.resize(std::max<std::size_t>(lines.size(), 4));

    bool damaged = false;
    {
        LineReader r(lines[0], damaged);
        double version = 0;  // written as 8.23, not examined
        if (r.Number(version))
            for (int i = 0; i <= 2; ++i) r.Text(g.RecentFiles[i]);
    }
    {
        LineReader r(lines[1], damaged);
        r.Switch(g.MaximizeAllForms);
        r.Switch(g.ReservedSettingsFlag);
        r.Switch(g.UnloadScreenOnSwitch);
    }
    {
        LineReader r(lines[2], damaged);
        r.Switch(g.HideColumns0);
        r.Switch(g.HideColumns1);
        r.Switch(g.HideColumns2);
    }
    {
        LineReader r(lines[3], damaged);
        r.Switch(g.StartWithSchematic);
        r.Switch(g.HideColumns3);
        r.Switch(g.HideColumns4);
        r.Switch(g.HideColumnsGroup6);
        r.Skip();
        r.Skip();
    }
    return !damaged;
}

// A quoted item cannot hold a double quote, and the file is read line by
// line: a recent file whose path holds either is left out of the list rather
// than read back as another path, or shifting the switches after it.
std::string StorableRecentFile(const std::string& path) {
    return path.find_first_of("\"\r\n") == std::string::npos ? path : "";
}

std::string SettingsText() {
    ItemWriter w;
    w.Single(8.23f);
    for (int i = 0; i <= 2; ++i) w.Text(StorableRecentFile(g.RecentFiles[i]));
    w.EndLine();
    for (Flag f : {g.MaximizeAllForms, g.ReservedSettingsFlag, g.UnloadScreenOnSwitch}) w.Integer(f);
    w.EndLine();
    for (Flag f : {g.HideColumns0, g.HideColumns1, g.HideColumns2}) w.Integer(f);
    w.EndLine();
    for (Flag f : {g.StartWithSchematic, g.HideColumns3, g.HideColumns4, g.HideColumnsGroup6}) w.Integer(f);
    w.Integer(0);
    w.Integer(0);
    w.EndLine();
    return w.contents();
}

void WriteSettings(const std::string& path) {
    try {
        WriteFileSafely(path, SettingsText());
    } catch (const RuntimeError& e) {
        ShowUnwritableSettings(path, e);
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
        // The project open at the end of the run heads the list, as it does
        // after every open and save; the File menus leave it off their list
        // only because it is the one open.
        UpdateRecentFiles();
        WriteSettings(path);
        return;
    }
    if (std::filesystem::is_directory(path))
        ShowFolderForSettings(path);
    else if (FnFileExists(path) && !ReadSettings(path))
        ShowUnreadableSettings(path);
    if (g.StartWithSchematic) g.ShowGettingStarted = kFalse;
    for (int i = 0; i <= 2; ++i)
        if (!FnFileExists(g.RecentFiles[i])) g.RecentFiles[i].clear();
    UpdateRecentFiles();
}

void SaveSettings(Flag& flag) {
    flag = kFalse;
    OpenAndReadTempFileForSettings(flag);
}

}  // namespace tml
