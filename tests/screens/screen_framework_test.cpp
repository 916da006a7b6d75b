// The screen framework's part of keeping screens true: a screen rebuilds
// from the model when the project changed since it last showed it (at once
// while shown, before it is shown otherwise), forgets what it held of a
// project replaced, runs no timer while hidden, and no command goes on
// without the entry the user is typing.
#include <QLineEdit>
#include <QMenu>
#include "support/test_main.h"
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>

#include "engine/entrycheck.h"
#include "engine/generator.h"
#include "engine/layoutedits.h"
#include "model/generation.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/errors.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "shell/screen.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/show_path_guard.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }

// A screen with the menu bar of the comments screen, a table whose entries
// the test may refuse, a box, and a timer; it counts its rebuilds.
class CountingScreen final : public Screen {
public:
    CountingScreen() : Screen(*FindScreenRow("frmComment")) {
        grid = new platform::Grid(this);
        grid->SetSize(3, 2);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetValidateEdit([this](int, int, const QString& text) {
            if (text == "bad") {
                MsgBox("refused", vbOKOnly);
                return false;
            }
            return true;
        });
        QObject::connect(grid, &platform::Grid::AfterEdit, grid, [this](int, int, const QString& text) {
            stored = text;
        });
        setCentralWidget(grid);
        timer = new QTimer(this);
        timer->setInterval(1000);
        QObject::connect(timer, &QTimer::timeout, timer, [this] { ++ticks; });
        NoteShowsCurrentProject();
    }
    void ShowProject() override { ++rebuilds; }
    void ForgetProject() override { ++forgets; }
    void ShowValues() override { ++valueRefreshes; }

    platform::Grid* grid;
    QTimer* timer;
    QString stored;
    int rebuilds = 0, forgets = 0, ticks = 0, valueRefreshes = 0;
};

using testing::Tick;

}  // namespace

class ScreenFrameworkTest : public QObject {
    Q_OBJECT
private slots:
    void aShownScreenFollowsEachChangeOnceAndAHiddenOneWhenShown() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        CountingScreen shown, hidden;
        shown.show();
        QCOMPARE(shown.rebuilds, 0);

        // A reshape made by some other command: the screen shown follows as
        // soon as the command ends, the hidden one waits.
        ChopId(20);
        SetUnitSystem(true);
        Settle();
        QCOMPARE(shown.rebuilds, 1);
        QCOMPARE(shown.forgets, 0);
        QCOMPARE(hidden.rebuilds, 0);

        // Nothing changed: nothing rebuilt, however often it is asked.
        Settle();
        QVERIFY(!shown.ShowCurrentProject());
        QCOMPARE(shown.rebuilds, 1);

        // Another project: forgotten, then shown; the hidden screen once,
        // before it shows.
        Int six = 6;
        CreateStraightLineSystem(six, 0, kTrue);
        Settle();
        QCOMPARE(shown.forgets, 1);
        QCOMPARE(shown.rebuilds, 2);
        hidden.show();
        QCOMPARE(hidden.forgets, 1);
        QCOMPARE(hidden.rebuilds, 1);
    }

    // Values changed elsewhere: a screen shown again, or shown behind the
    // one a command ran in, refreshes its values once; the screen the
    // command ran in has shown them itself.
    void keptScreensShowValuesChangedElsewhere() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        CountingScreen front, behind, hidden;
        behind.show();
        front.show();
        auto* box = new QLineEdit(&front);
        box->show();
        g.Comment[20] = "grinder";  // a value stored by a command run on the front screen
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        QCOMPARE(front.valueRefreshes, 0);
        QCOMPARE(behind.valueRefreshes, 1);
        QCOMPARE(hidden.valueRefreshes, 0);
        QCOMPARE(behind.rebuilds, 0);  // no reshape: no rebuild
        // Nothing changed since: nothing refreshed again.
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        QCOMPARE(behind.valueRefreshes, 1);
        hidden.show();
        QCOMPARE(hidden.valueRefreshes, 1);
        hidden.hide();
        hidden.show();
        QCOMPARE(hidden.valueRefreshes, 1);
    }

    // The keys of an entry being typed are no command's end: a screen shown
    // behind waits for the entry to end, so that nothing it computes
    // changes the model under the keys still to come.
    void screensBehindWaitForTheEntryBeingTyped() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        CountingScreen front, behind;
        behind.show();
        front.show();
        QApplication::setActiveWindow(&front);
        auto* box = new QLineEdit(&front);
        box->show();
        // Each key stores what the box says, as the boxes that store key by
        // key do.
        QObject::connect(box, &QLineEdit::textEdited, box, [](const QString& text) {
            StoreWhileTyping([&text] { g.Length[20] = text.toFloat(); });
        });
        box->setFocus();
        QTest::keyClicks(box, "14.2");
        Settle();
        QCOMPARE(g.Length[20], 14.2f);
        QCOMPARE(behind.valueRefreshes, 0);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        QCOMPARE(behind.valueRefreshes, 1);
    }

    void aHiddenScreenRunsNoTimerAndItsTimerGoesOnWhenShown() {
        ShellFixture f;
        CountingScreen s;
        s.timer->start();  // started while hidden, as a load handler starts it
        Tick(s.timer);
        QCOMPARE(s.ticks, 0);
        QVERIFY(!s.timer->isActive());

        s.show();
        QVERIFY(s.timer->isActive());
        Tick(s.timer);
        QCOMPARE(s.ticks, 1);

        s.hide();
        QVERIFY(!s.timer->isActive());
        s.show();
        QVERIFY(s.timer->isActive());

        // A timer the screen stopped itself stays stopped.
        s.timer->stop();
        s.hide();
        s.show();
        QVERIFY(!s.timer->isActive());
    }

    void aRefillKeepsWhatIsTypedInAnOpenEditor() {
        ShellFixture f;
        CountingScreen s;
        s.show();
        s.grid->SetText(1, 1, "70.0");
        testing::StartEditIn(s.grid, 1, 1);
        auto* editor = testing::OpenEditorOf<QLineEdit>(s.grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "12");
        {
            platform::GridFill fill(*s.grid);
            s.grid->SetText(1, 1, "70.0");
            s.grid->SetText(2, 1, "80.0");
        }
        QCOMPARE(editor->text(), QString("12"));
        QVERIFY(s.stored.isEmpty());  // only the user ends an edit
    }

    void aCommandStoresTheEntryFirstAndARefusedEntryStopsIt() {
        ShellFixture f;
        // A refused entry: the refusal is shown and the switch does not
        // happen, so nothing typed is lost.
        CountingScreen s;
        s.show();
        testing::StartEditIn(s.grid, 1, 1);
        auto* editor = testing::OpenEditorOf<QLineEdit>(s.grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "bad");
        QVERIFY(!platform::CommitEditInProgress(&s));
        QCOMPARE(f.ui.lastMessage(), std::string("refused"));
        QVERIFY(s.stored.isEmpty());

        testing::StartEditIn(s.grid, 2, 1);
        editor = testing::OpenEditorOf<QLineEdit>(s.grid);
        editor->selectAll();
        QTest::keyClicks(editor, "good");
        QVERIFY(platform::CommitEditInProgress(&s));
        QCOMPARE(s.stored, QString("good"));
        QVERIFY(!testing::OpenEditorOf<QLineEdit>(s.grid));
    }

    void aRunTimeErrorThatReachesTheEventDispatchIsShownAndTheProgramGoesOn() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        const float length = g.Length[10];
        QPushButton button("raises");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, &button, [&clicks] {
            ++clicks;
            FnDoCommand([] { g.Length[10] = 99; }, "");  // written before the error: it stays, as after any error
            throw RuntimeError(kErrOverflow, "Val");
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"));
        QVERIFY(QString::fromStdString(f.ui.lastMessage()).contains("Overflow"));
        // The program and the project go on.
        QCOMPARE(g.Length[10], 99.0f);
        g.Length[10] = length;
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    void unloadingEndsWhenAScreensOwnUnloadStepRaises() {
        ShellFixture f;
        class Raising final : public Screen {
        public:
            Raising() : Screen(*FindScreenRow("frmComment")) {}
            void Unloading() override { throw RuntimeError(kErrSubscript, "Form_Unload"); }
        };
        auto* s = new Raising;
        Reg().Unload(s);  // shown as any error is, and the window goes all the same
        QVERIFY(s->isUnloading());
        QVERIFY(QString::fromStdString(f.ui.lastMessage()).startsWith("ERROR!"));
        ComputeWhatTheUserChanged();
        Screen* quick = Reg().Get("frmQuickInput");
        QVERIFY(quick);
        Reg().UnloadAll();
        QCOMPARE(Reg().LoadedWindowCount(), 0);
        QVERIFY(!Reg().IsLoaded("frmQuickInput"));
    }

    // Every show path runs under the test build's watch: what a refresh, a
    // tick or a paint writes into the project is caught and named. The
    // choice of the active duct may move CurrentId, and nothing else; a
    // tick may not move even that.
    void whatAShowPathWritesIsCaughtAndNamed() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        class Writing final : public Screen {
        public:
            Writing() : Screen(*FindScreenRow("frmComment")) {
                timer = new QTimer(this);
                timer->setInterval(1000);
                QObject::connect(timer, &QTimer::timeout, timer, [this] { write(); });
                auto* canvas = new Painting(this);
                setCentralWidget(canvas);
                NoteShowsCurrentProject();
            }
            void ShowProject() override { write(); }
            void ShowValues() override { write(); }
            std::function<void()> write = [] {};
            QTimer* timer;

        private:
            class Painting final : public QWidget {
            public:
                explicit Painting(Writing* s) : QWidget(s), screen_(s) {}
                void paintEvent(QPaintEvent*) override {
                    if (screen_->paints) screen_->write();
                }
                Writing* screen_;
            };

        public:
            bool paints = false;
        };
        const testing::CaughtShowPathWrites caught;
        Writing s;
        s.show();
        Settle();
        QVERIFY(caught.found().empty());

        // A value written by a refresh after another command's change.
        s.write = [] { g.Length[20] = 99; };
        g.Comment[30] = "grinder";
        s.ShowCurrentProject();
        QCOMPARE(caught.found().size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(caught.found().back()).contains("frmComment, ShowValues, Length(20)"),
                 caught.found().back().c_str());

        // The active duct chosen by a screen brought up to the project: no
        // write; the same by a tick: a write.
        s.write = [] { g.CurrentId = 30; };
        ChopId(40);
        s.ShowCurrentProject();
        QCOMPARE(caught.found().size(), std::size_t(1));
        s.write = [] { g.CurrentId = 20; };
        s.timer->start();
        Tick(s.timer);
        QCOMPARE(caught.found().size(), std::size_t(2));
        QVERIFY2(QString::fromStdString(caught.found().back()).contains("frmComment, timer, CurrentId"),
                 caught.found().back().c_str());
        s.timer->stop();

        // A paint.
        s.write = [] { g.Fmisc[140] += 1; };
        s.paints = true;
        s.grab();
        s.paints = false;
        QVERIFY(caught.found().size() >= 3);
        QVERIFY2(QString::fromStdString(caught.found().back()).contains("Fmisc(140)"), caught.found().back().c_str());
    }

    // The watch finds a write wherever in the store it lands: among the
    // values at its start and at its end, in a per-duct array, in the
    // characters of a long text changed in place, a write after the test's
    // own change outside any path named alone; a value written as it was,
    // or written and put back, is no write.
    void aShowPathsWriteIsCaughtWhereverItLands() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        struct Case {
            const char* what;
            std::function<void()> before;  // the test's own, outside any path
            std::function<void()> write;   // the path's
            const char* named;             // "" for no finding
        };
        const Case cases[] = {
            {"the store's first value", [] {}, [] { g.FanWheelDiameter += 1; }, "FanWheelDiameter"},
            {"a value at its end", [] {}, [] { g.ComputeSettled = g.ComputeSettled ? kFalse : kTrue; }, "ComputeSettled"},
            {"a per-duct value", [] {}, [] { g.Length[20] += 1; }, "Length(20)"},
            {"a long text changed in place", [] { g.Comment[30] = std::string(64, 'a'); },
             [] { g.Comment[30][40] = 'b'; }, "Comment(30)"},
            {"after the test's own change", [] { g.Length[20] += 1; }, [] { g.Fmisc[140] += 1; }, "Fmisc(140)"},
            {"a value written as it was", [] {}, [] { g.Length[20] = g.Length[20]; }, ""},
            {"a value written and put back", [] {}, [] {
                 const Single was = g.Vt[20];
                 g.Vt[20] = was + 1;
                 g.Vt[20] = was;
             }, ""},
        };
        for (const Case& c : cases) {
            const testing::CaughtShowPathWrites caught;
            // A path that writes nothing first: the watch stands on the store
            // as it is.
            { const ShowPath looking("frmComment", "ShowValues"); }
            c.before();
            {
                const ShowPath looking("frmComment", "ShowValues");
                c.write();
            }
            { const ShowPath looking("frmComment", "ShowValues"); }
            const std::string found = caught.found().empty() ? std::string() : caught.found().front();
            if (std::string(c.named).empty()) {
                QVERIFY2(caught.found().empty(), (std::string(c.what) + ": " + found).c_str());
                continue;
            }
            QVERIFY2(caught.found().size() == 1, c.what);
            QVERIFY2(found.find(std::string("frmComment, ShowValues, ") + c.named + ":") != std::string::npos,
                     (std::string(c.what) + ": " + found).c_str());
        }
    }

    void aBoxBeingTypedInKeepsItsTextUntilTheEditEnds() {
        ShellFixture f;
        CountingScreen s;
        auto* box = new QLineEdit(&s);
        s.show();
        platform::ShowBoxText(box, "4,000");
        QCOMPARE(box->text(), QString("4,000"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "35");
        platform::ShowBoxText(box, "4,000");
        QCOMPARE(box->text(), QString("35"));

        QString ended;
        connect(box, &QLineEdit::editingFinished, box, [&] { ended = box->text(); });
        QVERIFY(platform::CommitEditInProgress(&s));
        QCOMPARE(ended, QString("35"));
        platform::ShowBoxText(box, "3,500");
        QCOMPARE(box->text(), QString("3,500"));
    }

    // A key with Alt is a command, never a letter to type: where no menu has
    // the letter for its access key (Alt+P, Alt+C), a box and a table's
    // editor keep their text and nothing is stored; the access keys of the
    // menus work as before (Alt+F opens File).
    void aKeyWithAltTypesNothingIntoABox() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.CurrentId = 20;
        auto* overview = static_cast<DuctOverviewScreen*>(ShowAsRunning("frmDuctInputs"));
        QApplication::setActiveWindow(overview);
        QLineEdit* box = overview->txtRunVar(DuctOverviewScreen::kLengthBox);
        box->setFocus();
        const QString shown = box->text();
        const auto model = SnapshotStore();
        for (Qt::Key key : {Qt::Key_P, Qt::Key_C}) QTest::keyClick(box, key, Qt::AltModifier);
        QCOMPARE(box->text(), shown);
        QVERIFY(!box->isModified());
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(*model == g);
        QVERIFY(f.ui.messages.empty());
        // A letter without Alt is typed as ever.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(box->text(), shown + "5");

        QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "Alt+F opened no menu");
        QCOMPARE(menu->objectName(), QString("mnuFile"));
        // Alt still held, the item's own letter picks it: "&Open".
        QTest::keyClick(menu, Qt::Key_O, Qt::AltModifier);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.ui.openRequests.size(), size_t(1));
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QCoreApplication::sendPostedEvents();
        f.ui.clear();

        // The Quick Inputs table's editor, on the length of duct 20.
        SwitchForms(overview, "frmQuickInput");
        auto* quick = qobject_cast<QuickInputScreen*>(Reg().Find("frmQuickInput"));
        QVERIFY(quick);
        QApplication::setActiveWindow(quick);
        platform::Grid* grid = quick->vsGridTable();
        int row = -1;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (quick->InputTable()->IdOfRow(r) == 20) row = r;
        const Single length = g.Length[20];
        QVERIFY(testing::StartEditIn(grid, row, 29));
        auto* editor = qobject_cast<QLineEdit*>(testing::OpenEditor(grid));
        QVERIFY(editor);
        const QString cell = editor->text();
        for (Qt::Key key : {Qt::Key_P, Qt::Key_C}) QTest::keyClick(editor, key, Qt::AltModifier);
        QCOMPARE(editor->text(), cell);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(g.Length[20], length);
        QVERIFY(f.ui.messages.empty());
    }

    // Escape takes back the edit of a box; a box destroyed while its edit
    // was under way and it had the focus (a file dialog's name box as the
    // dialog closes) is forgotten. Its focus-out comes when it is no longer
    // a line edit: compared as one (a downcast), it was undefined behaviour
    // that a build with the undefined-behaviour sanitizer stops at.
    void aBoxDestroyedInItsEditIsForgotten() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.CurrentId = 20;
        auto* overview = static_cast<DuctOverviewScreen*>(ShowAsRunning("frmDuctInputs"));
        QApplication::setActiveWindow(overview);
        {
            QWidget dialog;
            auto* name = new QLineEdit(&dialog);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            name->setFocus();
            QTest::keyClicks(name, "plant");
            QVERIFY(name->hasFocus());
            delete name;
        }
        QCoreApplication::sendPostedEvents();
        QApplication::setActiveWindow(overview);
        QLineEdit* box = overview->txtRunVar(DuctOverviewScreen::kLengthBox);
        box->setFocus();
        const QString shown = box->text();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_5);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->text(), shown);
    }
};

// The program's own application object, whose event dispatch is the last
// guard against a run-time error.
static int RunTestFile(int argc, char** argv) {
    testing::LookingApplication<platform::Application> app(argc, argv);
    ScreenFrameworkTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "screen_framework_test.moc"
