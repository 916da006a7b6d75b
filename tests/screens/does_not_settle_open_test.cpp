// A project whose recompute does not settle (device 630's line of a saved
// project made to name 225 upstream of it, with 630's known values: its
// airflows and pressures go round three states from pass to pass) opens
// through File > Open and a recent-file item of the real menus, on screens
// of each kind of open: "File opened", then a box that says in words that
// the project does not settle, and nothing more on the screens' clicks and
// ticks.
#include "support/test_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "platform/application.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::ClickOn;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::TickTimers;

namespace {

const std::string kCycling = TARMELO_TEST_PROJECTS "/reopen/obsxrun_devline_630_to_225.seg";

void Settle() { QCoreApplication::sendPostedEvents(); }

QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages)
        all << QString::fromStdString(m.title + ": " + m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

Screen* Reach(const std::string& name) {
    Screen* nav = ShowAsRunning("frmBegin");
    NoteUserCommandBegins();
    RunUnderErrorTrap("a switch in the test", [&] { tml::testing::SwitchFromNavigation(nav, name); });
    Settle();
    return Reg().Find(name);
}

}  // namespace

class DoesNotSettleOpenTest : public QObject {
    Q_OBJECT

private slots:
    void opensThroughTheMenusAndSaysSoOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("recent");
        for (const char* name : {"frmQuickInput", "frmMain", "frmBegin"}) {
            QTest::addRow("%s/open", name) << QString(name) << false;
            QTest::addRow("%s/recent", name) << QString(name) << true;
        }
    }
    void opensThroughTheMenusAndSaysSoOnce() {
        QFETCH(QString, screen);
        QFETCH(bool, recent);
        const std::string name = screen.toStdString();
        ShellFixture f;
        // The copy in the test's folder and the start-up project, both on
        // the recent-file list, the start-up project open (the copy offered
        // first).
        const std::string copy = f.folder().toStdString() + "/cycling.seg";
        const std::string sound = f.folder().toStdString() + "/sound.seg";
        QVERIFY(QFile::copy(QString::fromStdString(kCycling), QString::fromStdString(copy)));
        QVERIFY(OpenProjectFile(copy));
        StartUpModel();
        ComputeSystem();
        g.CurrentFileName = sound;
        QVERIFY(OpenOrSaveFile(kTrue, sound, ".SEG"));
        QVERIFY(OpenProjectFile(sound));
        Screen* s = Reach(name);
        QVERIFY(s);
        f.ui.clear();

        if (recent) {
            QCOMPARE(FnRecentFileOffered(0), copy);
            Choose(s, "mnuLastFile(0)");
        } else {
            f.ui.openFiles = {copy};
            Choose(s, "mnuFileOpen");
        }
        Settle();
        for (int tick = 0; tick < 3; ++tick) TickTimers(s);
        Settle();

        QCOMPARE(FrontName(), name);
        QCOMPARE(g.CurrentFileName, copy);
        QCOMPARE(g.AirCleanerIdBySlot[1], Int{225});
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        QCOMPARE(f.ui.messages[0].prompt, "File opened: " + copy);
        QCOMPARE(f.ui.messages[1].title, std::string("Project does not settle"));
        QVERIFY2(f.ui.messages[1].prompt.rfind("The recompute of this project does not settle: its airflows and "
                                               "static pressures still change from one pass to the next",
                                               0) == 0,
                 f.ui.messages[1].prompt.c_str());

        ClickOn(s);
        Settle();
        TickTimers(s);
        Settle();
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
    }
};

static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    DoesNotSettleOpenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "does_not_settle_open_test.moc"
