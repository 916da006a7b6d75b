// "Save changes?" follows the file. After every way of working every control
// of a screen, on the kinds of project a user makes, File > Open of another
// project asks to save exactly when the file a save would write now differs
// from the file last opened or saved (the moment of saving aside); a save or
// an open the control made is the file last saved or opened from then on.
#include "support/test_main.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>
#include <string>
#include <vector>

#include "model/generation.h"
#include "model/shown_model.h"
#include "model/store.h"
#include "platform/application.h"
#include "shell/main_tm.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "support/controls.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

// The kinds the rows run over: a device, measured mode with factors
// derived, S.I., and projects that cannot be computed. TARMELO_ASKED_KINDS=all
// runs every kind of the catalogue.
std::vector<const testing::ProjectKind*> KindsRun() {
    std::vector<const testing::ProjectKind*> kinds;
    if (qEnvironmentVariable("TARMELO_ASKED_KINDS") == "all") {
        for (const testing::ProjectKind& k : testing::ProjectKinds()) kinds.push_back(&k);
        return kinds;
    }
    for (const char* name : {"device", "measured and Fcorr", "S.I.", "recompute raises", "results not numbers"})
        kinds.push_back(&testing::ProjectKindNamed(name));
    return kinds;
}

// Every way of working a control, or (as the suite runs) each control's ways
// on one row of a table, the row another for each kind, and the first three
// items of a cell's list. TARMELO_ASKED_KINDS=all runs every way.
bool Worked(const std::string& way, int kind) {
    if (qEnvironmentVariable("TARMELO_ASKED_KINDS") == "all") return true;
    static const QRegularExpression row(" row (\\d+) "), item(" list item (\\d+) picked");
    const QString w = QString::fromStdString(way);
    if (const auto m = row.match(w); m.hasMatch() && m.captured(1).toInt() != 1 + kind % 3) return false;
    if (const auto m = item.match(w); m.hasMatch() && m.captured(1).toInt() >= 3) return false;
    return true;
}

bool Told(const testing::FakeUi& ui, std::size_t from, const char* start) {
    for (std::size_t i = from; i < ui.messages.size(); ++i)
        if (ui.messages[i].prompt.rfind(start, 0) == 0) return true;
    return false;
}

bool OffersOpen(const Screen* s) {
    const QAction* open = s ? menus::Item(*s, "mnuFileOpen") : nullptr;
    const QAction* file = s ? menus::Item(*s, "mnuFile") : nullptr;
    return open && open->isVisible() && open->isEnabled() && file && file->isVisible() && file->isEnabled();
}

// Whether File > Open chosen on the screen in front (the schematic where
// the screen in front has no File > Open) asks to save; the question
// answered Cancel, so that nothing is replaced.
bool AsksAtOpen(ShellFixture& f) {
    if (!OffersOpen(Reg().FrontScreen())) {
        testing::GoToScreen("frmDrawing");
        testing::SettleAfterAction();
    }
    Screen* front = Reg().FrontScreen();
    const std::size_t before = f.ui.messages.size();
    f.ui.answers = {vbCancel};
    f.ui.openFiles.clear();
    menus::Item(*front, "mnuFileOpen")->trigger();
    testing::SettleAfterAction();
    f.ui.answers.clear();
    return Told(f.ui, before, "Save changes to ");
}

}  // namespace

class AskedToSaveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // A screen and a kind a row: as the suite runs, each screen on one kind,
    // the kinds taken in turn over the screens; TARMELO_ASKED_KINDS=all,
    // every screen on every kind of the catalogue.
    void asksExactlyWhenTheFileASaveWritesDiffers_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        const auto kinds = KindsRun();
        const bool all = qEnvironmentVariable("TARMELO_ASKED_KINDS") == "all";
        int turn = 0;
        for (const std::string& screen : testing::ScreensAUserReaches()) {
            for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
                if (all || k == turn % static_cast<int>(kinds.size()))
                    QTest::newRow((screen + "/" + kinds[static_cast<std::size_t>(k)]->name).c_str())
                        << QString::fromStdString(screen) << k;
            ++turn;
        }
    }

    void asksExactlyWhenTheFileASaveWritesDiffers() {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        const std::string name = screen.toStdString();
        const testing::ProjectKind& project = *KindsRun()[static_cast<std::size_t>(kind)];
        ShellFixture f;
        const std::string path = testing::SaveProjectKind(project, f.folder().toStdString());
        ResetStore();
        ForgetNotedProject();
        StartUpModel();
        testing::ShowAsRunning("frmDrawing");
        testing::SettleAfterAction();
        f.ui.openFiles = {path};
        testing::ChooseFromMenuBar(Reg().FrontScreen(), {"mnuFile", "mnuFileOpen"});
        testing::SettleAfterAction();
        QCOMPARE(g.CurrentFileName, path);
        std::string file = testing::FileASaveWrites();
        if (!testing::GoToScreen(name)) QSKIP("no road to the screen on this project");
        testing::SettleAfterAction();
        // The road's own commands may change the project (a menu command
        // that ends a derivation of correction factors): asked exactly then.
        const bool roadChanged = testing::FileASaveWrites() != file;
        QVERIFY2(AsksAtOpen(f) == roadChanged, roadChanged ? "the road changed the file and nothing was asked"
                                                            : "asked with nothing done yet");

        // The ways of the screen as it stands at first; each worked on the
        // screen brought back to the front, found anew where the screen was
        // loaded again since.
        QPointer<Screen> listed = Reg().FrontScreen();
        std::vector<testing::UserAction> ways;
        for (const testing::Control& c : testing::ControlsOf(listed))
            for (const testing::UserAction& a : c.ways) ways.push_back(a);
        QStringList faults;
        std::uint64_t checked = FnModelValueVersion();
        for (const testing::UserAction& way : ways) {
            if (Reg().FrontScreen() == nullptr || Reg().FrontScreen()->name() != name) {
                if (!testing::GoToScreen(name)) break;
                testing::SettleAfterAction();
            }
            if (!Worked(way.id, kind)) continue;
            const std::function<void()> act =
                Reg().FrontScreen() == listed ? way.run : testing::ActionNamed(Reg().FrontScreen(), way.id);
            if (!act) continue;
            const std::size_t told = f.ui.messages.size();
            const auto project = CurrentGeneration().project;
            act();
            testing::SettleAfterAction();
            // A save, an open or a new project the control made is the file
            // last saved or opened from now on.
            const bool noted = Told(f.ui, told, "File saved: ") || Told(f.ui, told, "File opened: ") ||
                               !(CurrentGeneration().project == project);
            if (noted) file = testing::FileASaveWrites();
            // A model that did not change since it was last checked asks as
            // it asked then.
            if (!noted && FnModelValueVersion() == checked) continue;
            const std::string now = testing::FileASaveWrites();
            const bool differs = now != file;
            const bool asked = AsksAtOpen(f);
            checked = FnModelValueVersion();
            if (asked != differs)
                faults << QString::fromStdString(way.id + (differs ? ": the file differs and nothing was asked, "
                                                                : ": asked with nothing changed, ") +
                                                 testing::ProjectFileDifference(file, now));
            if (faults.size() >= 5) break;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

// The program's own application object: an error a control raises is shown
// as the running program shows it.
static int RunTestFile(int argc, char** argv) {
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    AskedToSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "asked_to_save_test.moc"
