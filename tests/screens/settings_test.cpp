// The settings file: what is written at exit, what is read back, and how a
// short or damaged file is read as far as it is sound.
#include <QDir>
#include "support/test_main.h"
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "shell/settings.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::ShellFixture;

namespace {

// The file is opened without the Text flag, so the bytes land on disk as given and a row that ends
// its lines in LF stays LF. A failed QVERIFY marks the test as failed but returns only from this
// helper, so the calling test runs on.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
}

// A file that cannot be opened gives the same empty result as an empty file, so a comparison with
// expected bytes fails in both cases.
QByteArray ReadFile(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return in.readAll();
}

// The ten switches in the order of the file.
std::vector<int> Switches() {
    return {g.MaximizeAllForms, g.ReservedSettingsFlag, g.UnloadScreenOnSwitch, g.HideColumns0,
            g.HideColumns1,     g.HideColumns2,         g.StartWithSchematic,   g.HideColumns3,
            g.HideColumns4,     g.HideColumnsGroup6};
}

// Takes the number as the file writes it, 0 or -1. The list must name the same flags as
// Switches(), or a value left from before could pass for one read.
void SetSwitches(int value) {
    for (Flag* f : {&g.MaximizeAllForms, &g.ReservedSettingsFlag, &g.UnloadScreenOnSwitch, &g.HideColumns0,
                    &g.HideColumns1, &g.HideColumns2, &g.StartWithSchematic, &g.HideColumns3, &g.HideColumns4,
                    &g.HideColumnsGroup6})
        *f = static_cast<Flag>(value);
}

}  // namespace

// Each slot builds its own ShellFixture, which supplies the folder and the settings path and
// collects in f.ui the messages the program would show. Values pass between the test and the
// settings code through the global store g.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the other slots. Test mode moves the QStandardPaths locations
    // away from the user's own, which matters where the settings folder falls back to
    // AppConfigLocation.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstRunWritesTheDefaults() {
        ShellFixture f;
        g.UnloadScreenOnSwitch = kTrue;
        // SaveSettings changes its argument: kTrue goes in and kFalse must come back, so it needs
        // a variable and not a constant.
        Flag flag = kTrue;
        SaveSettings(flag);
        QCOMPARE(flag, kFalse);
        QCOMPARE(ReadFile(f.settingsPath()), QByteArray("8.23,\"\",\"\",\"\"\r\n0,0,-1\r\n0,0,0\r\n0,0,0,0,0,0\r\n"));
        QVERIFY(f.ui.messages.empty());
        // Written through a temporary file that is gone afterwards.
        QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList{kSettingsFileName});
    }

    void writtenValuesAreReadBack() {
        ShellFixture f;
        // The comma tests that the quotes hold a name together; split at the comma, it would push
        // the later names out of place.
        const QString a = f.folder() + "/a, with comma.seg", c = f.folder() + "/c.seg";
        // Both files must exist, since a name whose file is gone is cleared when the settings are
        // read.
        WriteFile(a, "");
        WriteFile(c, "");
        g.RecentFiles[0] = a.toStdString();
        g.RecentFiles[1] = "";
        g.RecentFiles[2] = c.toStdString();
        g.MaximizeAllForms = kTrue;
        g.HideColumns1 = kTrue;
        g.HideColumns4 = kTrue;
        g.StartWithSchematic = kTrue;
        {
            // A save that starts with kFalse must write the file too.
            Flag write = kFalse;
            SaveSettings(write);
        }
        const auto written = Switches();

        // Everything saved is overwritten first, so the comparisons can only pass on values from
        // the file. The "x" in the middle entry must give way to the empty name.
        SetSwitches(0);
        for (int i = 0; i <= 2; ++i) g.RecentFiles[i] = "x";
        WriteFile(f.settingsPath() + ".unused", "");  // a stray file does not disturb the read
        OpenAndReadTempFileForSettings(kTrue);

        QCOMPARE(Switches(), written);
        QCOMPARE(g.RecentFiles[0], a.toStdString());
        QCOMPARE(g.RecentFiles[1], std::string());
        QCOMPARE(g.RecentFiles[2], c.toStdString());
        QVERIFY(f.ui.messages.empty());
    }

    void recentFilesTheFileCannotHoldAreLeftOut() {
        // A double quote or a line break in a path: the entry is left out,
        // and the entries and switches after it read back as written.
        ShellFixture f;
        const QString quoted = f.folder() + "/the \"east\" line.seg", broken = f.folder() + "/two\nlines.seg";
        const QString c = f.folder() + "/c.seg";
        // The files are created so that an entry read back empty is due to the characters in its
        // name and not to a file that is gone.
        for (const QString& path : {quoted, broken, c}) WriteFile(path, "");
        g.RecentFiles[0] = quoted.toStdString();
        g.RecentFiles[1] = broken.toStdString();
        g.RecentFiles[2] = c.toStdString();
        // With every switch at -1, an item lost or shifted by the left-out names would show up as
        // a 0.
        SetSwitches(-1);
        {
            Flag write = kFalse;
            SaveSettings(write);
        }
        SetSwitches(0);
        OpenAndReadTempFileForSettings(kTrue);
        QCOMPARE(Switches(), std::vector<int>(10, -1));
        QCOMPARE(g.RecentFiles[0], std::string());
        QCOMPARE(g.RecentFiles[1], std::string());
        // The third name keeps its own place and does not move up into the empty ones.
        QCOMPARE(g.RecentFiles[2], c.toStdString());
        QVERIFY(f.ui.messages.empty());
    }

    void columnGroupsHiddenAtExitAreHiddenAtTheNextStart() {
        // A group is shown while its switch holds True; the hide-columns menus
        // of both duct tables and the settings file use the same six switches.
        ShellFixture f;
        const bool shown[6] = {false, true, false, true, true, false};
        // ColumnGroupSwitch gives access to the stored flag itself, so assigning to it changes the
        // setting. The address comparison below confirms this for the last group.
        for (int i = 0; i < 6; ++i) ColumnGroupSwitch(i) = shown[i] ? kTrue : kFalse;
        QCOMPARE(&ColumnGroupSwitch(5), &g.HideColumnsGroup6);
        Flag write = kFalse;
        SaveSettings(write);
        QCOMPARE(ReadFile(f.settingsPath()).split('\n').mid(2, 2),
                 QList<QByteArray>({"0,-1,0\r", "0,-1,-1,0,0,0\r"}));

        ResetStore();  // the next start
        OpenAndReadTempFileForSettings(kTrue);
        for (int i = 0; i < 6; ++i) QCOMPARE(ColumnGroupShown(i), shown[i]);
    }

    void recentFilesGoneSinceTheLastRunAreCleared() {
        ShellFixture f;
        const QString a = f.folder() + "/a.seg", c = f.folder() + "/c.seg";
        WriteFile(a, "");
        WriteFile(c, "");
        // The middle name points to a file that was never created. Only that entry may be cleared,
        // and the third must stay third.
        WriteFile(f.settingsPath(), ("8.23,\"" + a + "\",\"" + f.folder() + "/gone.seg\",\"" + c + "\"\r\n").toUtf8());

        OpenAndReadTempFileForSettings(kTrue);

        QCOMPARE(g.RecentFiles[0], a.toStdString());
        QCOMPARE(g.RecentFiles[1], std::string());
        QCOMPARE(g.RecentFiles[2], c.toStdString());
    }

    void damagedFilesAreReadAsFarAsTheyAreSound_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::vector<int>>("switches");
        QTest::addColumn<int>("messages");
        // The test sets all switches to 0 before reading, so a 0 here means that nothing was taken
        // from the file for that switch, or a 0 was.
        const std::vector<int> untouched(10, 0);
        QTest::newRow("only line 1") << QByteArray("8.23,\"\",\"\",\"\"\r\n") << untouched << 0;
        QTest::newRow("empty file") << QByteArray("") << untouched << 0;
        QTest::newRow("lines end in LF") << QByteArray("8.23,\"\",\"\",\"\"\n-1,0,-1\n0,-1,0\n0,0,0,-1,0,0\n")
                                         << std::vector<int>{-1, 0, -1, 0, -1, 0, 0, 0, 0, -1} << 0;
        QTest::newRow("short line 2 takes nothing from line 3")
            << QByteArray("8.23,\"\",\"\",\"\"\r\n-1,-1\r\n-1,-1,-1\r\n0,0,0,0,0,0\r\n")
            << std::vector<int>{-1, -1, 0, -1, -1, -1, 0, 0, 0, 0} << 0;
        // The 5 leaves its switch at 0 without a message, and the -1 after it is still read.
        QTest::newRow("switch other than 0 or -1")
            << QByteArray("8.23,\"\",\"\",\"\"\r\n-1,5,-1\r\n0,0,-1\r\n0,0,0,0,0,0\r\n")
            << std::vector<int>{-1, 0, 0, 0, 0, -1, 0, 0, 0, 0} << 0;
        QTest::newRow("non-numeric switch is reported once")
            << QByteArray("8.23,\"\",\"\",\"\"\r\n-1,0,abc\r\nx,0,0\r\n-1,0,0,0,0,0\r\n")
            << std::vector<int>{-1, 0, 0, 0, 0, 0, -1, 0, 0, 0} << 1;
        QTest::newRow("quoted text for a switch") << QByteArray("8.23,\"\",\"\",\"\"\r\n\"on\",0,0\r\n")
                                                  << untouched << 1;
        QTest::newRow("blanks before items") << QByteArray("8.23, \"\", \"\", \"\"\r\n -1, 0, -1\r\n")
                                             << std::vector<int>{-1, 0, -1, 0, 0, 0, 0, 0, 0, 0} << 0;
    }
    void damagedFilesAreReadAsFarAsTheyAreSound() {
        QFETCH(QByteArray, file);
        QFETCH(std::vector<int>, switches);
        QFETCH(int, messages);
        ShellFixture f;
        SetSwitches(0);
        WriteFile(f.settingsPath(), file);

        OpenAndReadTempFileForSettings(kTrue);

        QCOMPARE(Switches(), switches);
        // This count is checked before the message texts, because a failed QCOMPARE leaves the
        // test and lastMessage() is then not asked for a message that never came.
        QCOMPARE(int(f.ui.messages.size()), messages);
        if (messages) {
            // Which file, and that the defaults stand in: no programming-error text.
            QVERIFY(f.ui.lastMessage().find(f.settingsPath().toStdString()) != std::string::npos);
            QVERIFY(f.ui.lastMessage().find("default settings are used") != std::string::npos);
            QVERIFY(f.ui.lastMessage().find("error number") == std::string::npos);
            QCOMPARE(f.ui.messages.back().title, std::string("Tarmelo settings"));
        }
    }

    void aFolderThatCannotBeWrittenIsReported() {
        ShellFixture f;
        // The parent folder does not exist either, and the save is expected to report this and not
        // to create the path.
        SetSettingsFolder((f.folder() + "/missing/folder").toStdString());
        {
            Flag write = kFalse;
            SaveSettings(write);
        }
        QCOMPARE(f.ui.messages.size(), size_t(1));
        // Says where it tried.
        QVERIFY(f.ui.lastMessage().find(f.settingsPath().toStdString()) != std::string::npos);
        QVERIFY(f.ui.lastMessage().find("could not be saved") != std::string::npos);
    }

    void aFailedWriteIsReportedAndLeavesNoStrayFile() {
        ShellFixture f;
        // A folder in the settings file's place cannot be replaced by the file.
        QVERIFY(QDir(f.folder()).mkpath(QString(kSettingsFileName) + "/inside"));
        {
            Flag write = kFalse;
            SaveSettings(write);
        }
        QCOMPARE(f.ui.messages.size(), size_t(1));
        QVERIFY(f.ui.lastMessage().find(f.settingsPath().toStdString()) != std::string::npos);
        // Says what is wrong with the place, not only that it failed.
        QVERIFY2(f.ui.lastMessage().find("is a folder, not a file") != std::string::npos, f.ui.lastMessage().c_str());
        // Only plain files are listed, so the folder in the way does not count, while a temporary
        // file left behind would.
        QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList());
    }

    void aFolderInTheSettingsFilesPlaceIsNamedAtStart() {
        ShellFixture f;
        QVERIFY(QDir(f.folder()).mkpath(QString(kSettingsFileName)));
        OpenAndReadTempFileForSettings(kTrue);
        QCOMPARE(f.ui.messages.size(), size_t(1));
        // The path and the reason are matched as one piece, so the message must put the reason on
        // the line right after the path.
        QVERIFY(f.ui.lastMessage().find(f.settingsPath().toStdString() + "\r\nis a folder, not a file.") !=
                std::string::npos);
        QCOMPARE(f.ui.messages.back().title, std::string("Tarmelo settings"));
    }

    void settingsFolderIsTheProgramFolderWhenWritable() {
        ShellFixture f;
        ChooseSettingsFolder(f.folder().toStdString());
        QCOMPARE(QString::fromStdString(SettingsFolder()), f.folder());

        // A program folder that does not exist counts as not writable, and the choice falls back
        // to the user's configuration folder.
        ChooseSettingsFolder((f.folder() + "/not/there").toStdString());
        QCOMPARE(QString::fromStdString(SettingsFolder()),
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        // writableLocation() can name a folder that has not been created yet, so its existence is
        // checked separately.
        QVERIFY(QDir(QString::fromStdString(SettingsFolder())).exists());
    }
};

TARMELO_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
