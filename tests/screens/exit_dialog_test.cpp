// The exit dialog: its texts, going back to the screen that asked to exit,
// ending the program, and never ending it with the project unsaved when the
// user asked to save.
#include <QAction>
#include "support/test_main.h"
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "files/projectfile.h"
#include "shell/menubar.h"
#include "shell/about.h"
#include "shell/dialog_exit.h"
#include "shell/main_tm.h"
#include "support/file_label.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// File > Exit on `name`: the exit dialog takes its place.
DialogExit* ExitFrom(const std::string& name, int left, int top) {
    Screen* s = ShowAsRunning(name);
    s->MoveTwips(left, top);
    SwitchForms(s, "frmDialogExit");
    return qobject_cast<DialogExit*>(Reg().Find("frmDialogExit"));
}

// While it lives, the user's home and configuration folders lie beneath a
// plain file: nothing can be made or written there.
class HomeBeneathAFile {
public:
    explicit HomeBeneathAFile(const QString& file) {
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qputenv(name, (file + "/home").toUtf8());
        }
    }
    ~HomeBeneathAFile() {
        for (const auto& v : saved_) {
            if (v.wasSet)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
    }
    HomeBeneathAFile(const HomeBeneathAFile&) = delete;
    HomeBeneathAFile& operator=(const HomeBeneathAFile&) = delete;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};
}  // namespace

class ExitDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsItsCaptionTextsAndButtonsUncut() {
        ShellFixture f;
        g.CurrentFileName = "tempvent.seg";
        DialogExit* d = ExitFrom("frmFan", 600, 600);
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QString("Exiting Tarmelo"));
        QCOMPARE(d->lblFileName()->text(), QString("tempvent.seg"));
        QVERIFY(d->txtExitWarning()->toPlainText().startsWith("Be sure to save your file before exiting"));
        QVERIFY(d->returnItem() == nullptr);
        const QList<QPushButton*> buttons{d->cmdSave(), d->cmdDontSave(), d->cancelButton()};
        const QStringList texts{"Save, then exit", "Exit without saving", "Don't save or exit"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->text(), texts[i]);
            QVERIFY(buttons[i]->width() >= buttons[i]->sizeHint().width());
            QVERIFY(d->centralWidget()->rect().contains(buttons[i]->geometry()));
            if (i > 0) QVERIFY(buttons[i - 1]->geometry().right() < buttons[i]->geometry().left());
        }
    }

    // The path of the project open, on File > Exit: whole where the label
    // holds it, else cut in its middle, never past the label's sides; the
    // whole path is the tooltip.
    void theProjectsPathShowsWholeOrCutInItsMiddle() {
        const QStringList paths = {
            "tempvent.seg", "/home/plant/Ventilation projects of the north plant/2026 survey/plant.seg",
            "/home/plant/ventilation_projects_of_the_north_plant/2026_survey/"
            "derivation_plant_hood30_basis_qaltitude_deriving.seg",
            "/srv/" + QString("x").repeated(300) + "/plant.seg"};
        for (const QString& path : paths) {
            ShellFixture f;
            g.CurrentFileName = path.toStdString();
            DialogExit* d = ExitFrom("frmFan", 600, 600);
            QVERIFY(d && d->isVisible());
            QCOMPARE(d->lblFileName()->text(), path);
            QCOMPARE(d->lblFileName()->toolTip(), path);
            const QString fault = testing::FileLabelFault(d->lblFileName(), QString(), path, QString());
            QVERIFY2(fault.isEmpty(), qPrintable(path + ": " + fault));
        }
    }

    void dontSaveOrExitBringsBackTheSameScreen() {
        ShellFixture f;
        g.CurrentFileName = "tempvent.seg";
        g.CurrentId = 123;
        DialogExit* d = ExitFrom("frmFan", 1200, 750);
        QVERIFY(!Reg().IsLoaded("frmFan"));

        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);

        Screen* back = Reg().Find("frmFan");
        QVERIFY(back && back->isVisible());
        QCOMPARE(back->LeftTwips(), 1200);
        QCOMPARE(back->TopTwips(), 750);
        QCOMPARE(back->returnItem()->text(), QString("Return to Exiting Tarmelo"));
        QVERIFY(!Reg().IsLoaded("frmDialogExit"));
        QCOMPARE(Reg().LoadedWindowCount(), 3);
        QCOMPARE(g.CurrentId, kFanId);  // the fan screen's load makes the fan active again
        QVERIFY(!QFile::exists(f.settingsPath()));
    }

    void closeBoxOfTheDialogMeansDontSaveOrExit() {
        ShellFixture f;
        DialogExit* d = ExitFrom("frmToggles", 600, 600);
        d->close();
        QVERIFY(Reg().Find("frmToggles")->isVisible());
        QVERIFY(!Reg().IsLoaded("frmDialogExit"));
    }

    void aboutBoxFromTheDialogLeadsBackToItAndNeverRoundAgain() {
        // File > About Tarmelo on the dialog: the about box's OK returns to
        // the dialog, whose "Don't save or exit" then returns to the screen
        // that asked to exit, not to the about box; twice round changes
        // nothing.
        ShellFixture f;
        DialogExit* d = ExitFrom("frmFan", 1200, 750);
        for (int round = 0; round < 2; ++round) {
            testing::Choose(d, "mnuAbout");
            QCOMPARE(testing::FrontName(), std::string("frmAbout"));
            auto* about = qobject_cast<AboutBox*>(Reg().Find("frmAbout"));
            QTest::mouseClick(about->cmdOK(), Qt::LeftButton);
            QCOMPARE(testing::FrontName(), std::string("frmDialogExit"));
            d = qobject_cast<DialogExit*>(Reg().Find("frmDialogExit"));
        }
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        QCOMPARE(testing::FrontName(), std::string("frmFan"));
        QCOMPARE(Reg().Find("frmFan")->LeftTwips(), 1200);
        QCOMPARE(Reg().Find("frmFan")->TopTwips(), 750);
        QVERIFY(!Reg().IsLoaded("frmAbout"));
    }

    void escapeMeansDontSaveOrExit() {
        ShellFixture f;
        // Pressed on the dialog itself, or with a button in focus.
        for (bool onButton : {false, true}) {
            DialogExit* d = ExitFrom("frmDuctSize", 900, 450);
            QTest::keyClick(onButton ? static_cast<QWidget*>(d->cmdSave()) : d, Qt::Key_Escape);
            QCOMPARE(testing::FrontName(), std::string("frmDuctSize"));
            QVERIFY(!Reg().IsLoaded("frmDialogExit"));
            QVERIFY(!QFile::exists(f.settingsPath()));
        }
    }

    void theProjectOpenAtExitStaysInTheRecentFiles() {
        // Opened through the recent-file list, whose File menus leave the
        // open project off while it is open: the settings written at exit
        // still list it first.
        ShellFixture f;
        StartUpModel();
        const QString plant = f.folder() + "/plant.seg";
        QVERIFY(OpenOrSaveFile(kTrue, plant.toStdString(), ".SEG"));
        g.RecentFiles.fill("");
        g.RecentFiles[0] = plant.toStdString();
        g.CurrentFileName = kUnsavedFileName;
        Screen* toggles = ShowAsRunning("frmToggles");
        testing::Choose(toggles, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, plant.toStdString());
        QVERIFY(!menus::Item(*toggles, "mnuLastFile(0)")->isVisible());  // not offered while open

        SwitchForms(toggles, "frmDialogExit");
        auto* d = qobject_cast<DialogExit*>(Reg().Find("frmDialogExit"));
        QTimer::singleShot(0, d, [d] { d->cmdDontSave()->click(); });
        QCOMPARE(QApplication::exec(), 0);

        QFile settings(f.settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readLine(), ("8.23,\"" + plant + "\",\"\",\"\"\r\n").toUtf8());
    }

    void exitWithoutSavingWritesSettingsAndEndsTheProgram() {
        ShellFixture f;
        g.CurrentFileName = "tempvent.seg";
        DialogExit* d = ExitFrom("frmQuickInput", 600, 600);
        Reg().Get("frmMeas");  // loaded hidden: unloaded as well

        QTimer::singleShot(0, d->cmdDontSave(), [d] { d->cmdDontSave()->click(); });
        QCOMPARE(QApplication::exec(), 0);

        QCOMPARE(Reg().LoadedWindowCount(), 0);
        QVERIFY(!PreviousForm().loaded);
        QFile settings(f.settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readLine().startsWith("8.23,"));
        QVERIFY(f.ui.saveRequests.empty());
    }

    void settingsThatCannotBeWrittenAnywhereAreReportedAndTheProgramEnds() {
        // The program's folder cannot be written, nor can the user's
        // configuration folder that stands in for it.
        ShellFixture f;
        HomeBeneathAFile home(f.folder() + "/home-file");
        const QString programFile = f.folder() + "/program-file";
        QVERIFY(QFile(programFile).open(QIODevice::WriteOnly));
        ChooseSettingsFolder((programFile + "/bin").toStdString());
        const std::string fallback = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
        QVERIFY(fallback.starts_with((f.folder() + "/home-file/home").toStdString()));
        QCOMPARE(SettingsFolder(), fallback);

        g.CurrentFileName = "tempvent.seg";
        DialogExit* d = ExitFrom("frmQuickInput", 600, 600);
        QTimer::singleShot(0, d->cmdDontSave(), [d] { d->cmdDontSave()->click(); });
        QCOMPARE(QApplication::exec(), 0);

        QCOMPARE(f.ui.messages.size(), size_t(1));
        const std::string& text = f.ui.lastMessage();
        // The text of a file routine's error: the number, where it occurred
        // (the settings routine), what the number means, and which file.
        QVERIFY2(text.starts_with("ERROR!\r\n"
                                  "    error number 76\r\n"
                                  "    occurred at OpenAndReadTempFileForSettings in modExit\r\n"
                                  "\r\n"
                                  "Path not found."),
                 text.c_str());
        QVERIFY2(text.find(fallback + "/tempfileTXS.tm") != std::string::npos, text.c_str());
        QVERIFY2(text.ends_with("\r\nFile problem. Not a programming error."), text.c_str());
        QCOMPARE(f.ui.messages.back().style & 7, int(vbOKOnly));
        // The exit goes on: every window is unloaded.
        QCOMPARE(Reg().LoadedWindowCount(), 0);
        QVERIFY(!PreviousForm().loaded);
    }

    void saveThenExitWithCancelledSaveAsKeepsTheProjectOpen() {
        ShellFixture f;
        g.CurrentFileName = "";
        DialogExit* d = ExitFrom("frmDuctSize", 900, 450);
        f.ui.saveFiles.push_back("");  // the user cancels the save dialog

        d->cmdSave()->click();

        QCOMPARE(f.ui.saveRequests.size(), size_t(1));
        QCOMPARE(f.ui.saveRequests[0].filter, std::string("Tarmelo Files (*.seg)|*.seg"));
        Screen* back = Reg().Find("frmDuctSize");
        QVERIFY(back && back->isVisible());
        QCOMPARE(back->LeftTwips(), 900);
        QVERIFY(!Reg().IsLoaded("frmDialogExit"));
        QCOMPARE(g.CurrentFileName, std::string());
        QVERIFY(!QFile::exists(f.settingsPath()));
    }

    void saveThenExitWritesTheProjectAndEndsTheProgram() {
        ShellFixture f;
        StartUpModel();
        const QString plant = f.folder() + "/plant.seg";
        g.CurrentFileName = plant.toStdString();
        DialogExit* d = ExitFrom("frmFan", 600, 600);

        QTimer::singleShot(0, d, [d] { d->cmdSave()->click(); });
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(QFile::exists(plant));
        QCOMPARE(f.ui.messages.front().prompt, "File saved: " + plant.toStdString());
        QVERIFY(f.ui.saveRequests.empty());
        QCOMPARE(Reg().LoadedWindowCount(), 0);
        // The settings, written after the save, list the project first.
        QFile settings(f.settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readLine(), ("8.23,\"" + plant + "\",\"\",\"\"\r\n").toUtf8());
    }

    void saveThenExitThroughSaveAsWhenTheProjectHasNoName() {
        ShellFixture f;
        StartUpModel();
        const QString plant = f.folder() + "/named.seg";
        g.CurrentFileName = "";
        f.ui.saveFiles.push_back(plant.toStdString());
        DialogExit* d = ExitFrom("frmFan", 600, 600);

        QTimer::singleShot(0, d, [d] { d->cmdSave()->click(); });
        QCOMPARE(QApplication::exec(), 0);

        QCOMPARE(f.ui.saveRequests.size(), size_t(1));
        QVERIFY(QFile::exists(plant));
        QCOMPARE(g.CurrentFileName, plant.toStdString());
    }

    void saveThenExitWithAFailedWriteKeepsTheProjectOpen() {
        ShellFixture f;
        StartUpModel();
        const std::string unwritable = (f.folder() + "/no such folder/plant.seg").toStdString();
        g.CurrentFileName = unwritable;
        DialogExit* d = ExitFrom("frmGetAirflow", 1050, 300);

        d->cmdSave()->click();

        QCOMPARE(f.ui.messages.size(), size_t(1));
        QVERIFY(f.ui.lastMessage().find("OpenOrSaveFile") != std::string::npos);
        Screen* back = Reg().Find("frmGetAirflow");
        QVERIFY(back && back->isVisible());
        QCOMPARE(back->LeftTwips(), 1050);
        QVERIFY(!Reg().IsLoaded("frmDialogExit"));
        QCOMPARE(g.CurrentFileName, unwritable);
        QVERIFY(!QFile::exists(f.settingsPath()));
    }
};

TARMELO_TEST_MAIN(ExitDialogTest)
#include "exit_dialog_test.moc"
