// What every screen owes its user, checked on every screen of the registry:
// it shows the project now open (after File > Open or New through its own
// menu, and when it comes back after the layout changed elsewhere: what it
// shows is what a fresh load on that project shows), and what the user is
// typing is theirs (no timer writes over it, and File > Save stores it
// first). Each case runs for one screen at a time: ctest runs a row per
// screen and case.
#include <QAbstractButton>
#include "support/test_main.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/generator.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/fileoperation.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/layout/layout_screen.h"
#include "shell/main_tm.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::FnSameProjectText;
using tml::testing::FlushUnloads;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::Differences;
using tml::testing::Shows;
using tml::testing::ShowAsRunning;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }

using tml::testing::ReadFile;

// A project file with its moment of saving (to the second) left out: two
// saves of one model a second apart differ in it alone.
std::string WithoutSavingMoment(const std::string& file) {
    static const std::regex moment(R"(\d\d-\d\d-\d{4}  \d\d:\d\d:\d\d)");
    return std::regex_replace(file, moment, "<saved>");
}

bool HasItem(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a && a->isVisible() && a->isEnabled();
}

// The two projects a user moves between: A with six hoods (50 and 60 among
// them), B with four, measured values and a comment of its own.
struct Projects {
    std::string a, b;
};

Projects SaveProjects(const QString& folder) {
    Projects p{folder.toStdString() + "/six.seg", folder.toStdString() + "/four.seg"};
    Int six = 6;
    CreateStraightLineSystem(six, 0, kTrue);
    g.Comment[50] = "hood fifty";
    g.Length[60] = 17;
    if (!OpenOrSaveFile(kTrue, p.a, ".SEG")) qFatal("cannot save project A");
    Int four = 4;
    CreateStraightLineSystem(four, 0, kTrue);
    g.Comment[30] = "grinder";
    g.MeasSPh[10] = -2.5f;
    g.MeasSPend[140] = -3.5f;
    if (!OpenOrSaveFile(kTrue, p.b, ".SEG")) qFatal("cannot save project B");
    return p;
}

// A project holding, saved as the user left it, what the screens fill in
// on their own to show a project: a gauge, an elbow coefficient, a
// roughness, a hood coefficient (of a hood and of the defaults), a target
// velocity and a lateral angle missing; a filter loss without its flag; a hood without its dimensions
// or estimate velocity; a rectangular duct without its width and a duct
// without gauge or length; a take-off whose airflow its size and velocity
// give; a humidity ratio with no relative humidity; no date, no wheel
// diameter to use.
std::string SaveProjectWithGaps(const QString& folder) {
    const std::string path = folder.toStdString() + "/gaps.seg";
    Int four = 4;
    CreateStraightLineSystem(four, 0, kTrue);
    g.Ga[10] = 0;
    g.RelHum[10] = 0;
    g.HasHoodFilter[10] = kFalse;
    g.SPfixed[10] = 0.5f;
    g.Fel[20] = 0;
    g.RecommendedVelocity[20] = 0;
    g.HoodFaceWidth[20] = 0;
    g.HoodDepth[20] = 0;
    g.Roughness[30] = 0;
    g.Vt[30] = 0;
    g.Qinputbasis[30] = 2;
    g.TakeoffDiameter[30] = 6;
    g.TakeoffVelocity[30] = 3000;
    g.Fhood[0] = 0;
    g.Fhood[40] = 0;
    g.LateralAngle[40] = 0;
    // Two ducts of the mains, between the hoods and the fan.
    std::vector<Int> mains;
    for (Int id = 1; id < kMaxDuctId; ++id)
        if (g.IdInUse[id] && !FnIsBranchEntry(id) && g.DuctType[id] == kTypeSubmain) mains.push_back(id);
    if (mains.size() < 2) qFatal("the project has no two mains to leave gaps in");
    g.Shape[mains[0]] = 2;
    g.Width[mains[0]] = 0;
    g.Ga[mains[1]] = 0;
    g.Length[mains[1]] = 0;
    g.ProjectInfo[20] = "";
    g.FanWheelDiameterWillUse = 0;
    if (!OpenOrSaveFile(kTrue, path, ".SEG")) qFatal("cannot save the project with gaps");
    return path;
}

// Shows the screen as a user reaches it from the navigation screen (the
// help screen through a topic of the navigation screen's Help menu). With a
// model given, the screen is reached on that model as it stands, whatever
// the navigation screen's own load tidied (the recent files).
Screen* ShowScreen(const std::string& name, const Store* model = nullptr) {
    Screen* nav = ShowAsRunning("frmBegin");
    if (model) RestoreStore(*model);
    tml::testing::SwitchFromNavigation(nav, name);
    Settle();
    return Reg().Find(name);
}

// What the screen shows when it is loaded afresh on the model as it is now.
QStringList FreshShows(const std::string& name) {
    const auto model = SnapshotStore();
    Reg().UnloadAll();
    FlushUnloads();
    return Shows(ShowScreen(name, model.get()));
}

using testing::TickTimers;

// The first cell of a grid of the screen that opens a plain text editor
// (with `skip`, the cell after the first `skip` such cells of the first data
// row's columns and on), with the editor open; nullptr when no grid has one.
QLineEdit* OpenFirstEditor(Screen* s, platform::Grid** gridOut, int skip = 0) {
    for (platform::Grid* grid : s->findChildren<platform::Grid*>()) {
        if (!grid->isVisibleTo(s)) continue;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
                if (grid->ColHidden(c) || !grid->CellEditable(r, c) || !grid->ColComboList(c).isEmpty()) continue;
                if (grid->CellCheck(r, c) != platform::CheckMark::kNone) continue;
                if (skip > 0) {
                    --skip;
                    continue;
                }
                grid->EditCell(r, c);
                for (QLineEdit* e : grid->View()->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                    if (e->isVisible()) {
                        *gridOut = grid;
                        return e;
                    }
            }
    }
    return nullptr;
}

// The text boxes of the screen a user can type in (not a table's editor).
std::vector<QLineEdit*> TypingBoxes(Screen* s) {
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* box : s->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(s) || !box->isEnabled() || box->isReadOnly()) continue;
        bool inGrid = false;
        for (QWidget* p = box->parentWidget(); p && p != s; p = p->parentWidget())
            if (qobject_cast<platform::Grid*>(p)) inGrid = true;
        if (!inGrid) boxes.push_back(box);
    }
    return boxes;
}

// A text that differs from the one shown and that an entry of its kind
// takes: a number one larger, or the text with a word added.
QString AnotherEntry(const QString& shown) {
    bool number = false;
    const double v = QString(shown).remove(',').trimmed().toDouble(&number);
    if (number) return QString::number(v + 1);
    return shown.trimmed() + " 7";
}

}  // namespace

class ScreenContractTest : public QObject {
    Q_OBJECT
private:
    static void Rows() {
        QTest::addColumn<QString>("screen");
        for (const ScreenRow& row : ScreenRows()) QTest::newRow(row.name) << QString(row.name);
    }

    struct Start {
        ShellFixture f;
        Projects projects;
        Start() {
            StartUpModel();
            projects = SaveProjects(f.folder());
            if (!OpenProjectFile(projects.a)) qFatal("cannot open project A");
            f.ui.clear();
        }
    };

private slots:
    // The rows ctest runs are those of every screen of the registry.
    void testsCoverEveryScreen() {
        QStringList registry;
        for (const ScreenRow& row : ScreenRows()) registry << row.name;
        QCOMPARE(QString(TARMELO_SCREEN_LIST).split(','), registry);
    }

    void openedThroughItsOwnMenu_data() { Rows(); }
    void openedThroughItsOwnMenu() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        if (!HasItem(s, "mnuFileOpen")) QSKIP("no File > Open on this screen");
        start.f.ui.openFiles = {start.projects.b};
        tml::testing::Choose(s, "mnuFileOpen");
        Settle();
        QCOMPARE(g.CurrentFileName, start.projects.b);
        QVERIFY(Reg().Find(name) == s);
        // What the screen filled in to show the project is no change: opened
        // again, it asks to save nothing.
        QVERIFY2(!FnProjectChangedSinceNoted(), "the project just opened counts as changed");
        const QStringList now = Shows(s);
        const QString differences = Differences(now, FreshShows(name));
        QVERIFY2(differences.isEmpty(), qPrintable("after File > Open:\n" + differences));
    }

    // What a screen fills in on its own to show a project (a default over
    // a missing gauge, an elbow coefficient, a width; in measured mode a
    // device's known point, the switches the mode rules out) is no change of
    // the user's, on every kind of project: each opened three times through
    // the screen's own menu, with the screen's timers run, asks nothing. A
    // value typed (or a switch ticked, where the screen takes no typing) is
    // the user's change, and Open asks about it.
    void filledInIsNoChange_data() { Rows(); }
    void filledInIsNoChange() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        // Each project opened with the duct active that Open keeps: the one
        // the file leaves active, or a duct the screen computes on its own.
        struct Opened {
            std::string kind, path;
            Int active;  // 0: as the file leaves it
        };
        std::vector<Opened> projects{{"with gaps", SaveProjectWithGaps(start.f.folder()), 0}};
        for (const tml::testing::ProjectKind& k : tml::testing::ProjectKinds()) {
            projects.push_back({k.name, tml::testing::SaveProjectKind(k, start.f.folder().toStdString()), 0});
            // While the factors are derived the recompute leaves a duct with
            // no measured end pressure as it holds (the duct into the fan
            // here): a screen showing it active fills nothing into it either.
            if (std::string(k.name) == "measured and Fcorr") {
                const std::string path = projects.back().path;
                projects.push_back({std::string(k.name) + ", the duct into the fan active", path, kFanInletId});
                projects.push_back({std::string(k.name) + ", the duct after the fan active", path, kFanOutletId});
            }
        }
        if (!OpenProjectFile(start.projects.a)) QFAIL("cannot open project A");
        start.f.ui.clear();
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        if (!HasItem(s, "mnuFileOpen")) QSKIP("no File > Open on this screen");
        const auto saveQuestions = [&start] {
            return std::count_if(start.f.ui.messages.begin(), start.f.ui.messages.end(), [](const auto& m) {
                return m.prompt.rfind("Save changes", 0) == 0;
            });
        };
        const auto open = [&](const std::string& path) {
            start.f.ui.openFiles = {path};
            tml::testing::Choose(Reg().Find(name), "mnuFileOpen");
            Settle();
            if (Screen* shown = Reg().Find(name)) {
                TickTimers(shown);
                TickTimers(shown);
            }
            Settle();
        };
        // A question at an Open is about the project open before it.
        QStringList asked;
        std::string open_before = "project A";
        for (const auto& [kind, path, active] : projects) {
            for (int time = 1; time <= 3; ++time) {
                const auto questions = saveQuestions();
                if (active != 0) g.CurrentId = active;
                open(path);
                if (saveQuestions() != questions)
                    asked << QString("%1: asked to save changes with nothing typed, at open %2 of %3")
                                 .arg(open_before.c_str())
                                 .arg(time)
                                 .arg(kind.c_str());
                if (g.CurrentFileName != path || Reg().Find(name) != s) {
                    asked << QString("%1: open %2 did not open the project on the screen").arg(kind.c_str()).arg(time);
                    break;
                }
                if (time == 1 && FnProjectChangedSinceNoted())
                    asked << QString("%1: the project just opened counts as changed").arg(kind.c_str());
                open_before = kind;
            }
        }
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join("\n")));

        // A value typed into the screen's places that take one, in turn,
        // until one stores an input of the project file. (Open keeps the
        // active duct, which the last kind may not share with project A:
        // the hood 10 of every project here is made the active one.)
        g.CurrentId = 10;
        if (!OpenProjectFile(start.projects.a)) QFAIL("cannot open project A again");
        const auto opened = SnapshotStore();
        bool tookEntry = false;
        QString typed;
        const auto typeInto = [&](QLineEdit* box) {
            // The project as the screen's load filled it in.
            const ProjectFileWritten before = ProjectFileItems();
            typed = AnotherEntry(box->text());
            box->selectAll();
            QTest::keyClicks(box, typed);
            if (box->text() != typed) return false;  // a place that takes no such entry
            tookEntry = true;
            start.f.ui.clear();
            platform::CommitEditInProgress(Reg().Find(name));
            Settle();
            // Refused, or a place that holds no input of the project file (the
            // active ID's box, a result column): nothing of the user's.
            return start.f.ui.messages.empty() && !FnSameProjectText(before, ProjectFileItems());
        };
        // The screen loaded afresh on the project as opened.
        const auto fresh = [&] {
            Reg().UnloadAll();
            FlushUnloads();
            Screen* shown = ShowScreen(name, opened.get());
            QApplication::setActiveWindow(shown);
            return shown;
        };
        bool stored = false;
        for (int skip = 0; !stored; ++skip) {
            platform::Grid* grid = nullptr;
            QLineEdit* editor = OpenFirstEditor(fresh(), &grid, skip);
            if (!editor) break;
            stored = typeInto(editor);
        }
        for (std::size_t place = 0; !stored; ++place) {
            const std::vector<QLineEdit*> boxes = TypingBoxes(fresh());
            if (place >= boxes.size()) break;
            QLineEdit* box = boxes[place];
            if (!box->isVisible() || !box->isEnabled()) continue;
            box->setFocus();
            stored = typeInto(box);
        }
        // A switch the user ticks is a value given as a typed one is.
        for (std::size_t place = 0; !stored; ++place) {
            Screen* shown = fresh();
            std::vector<QCheckBox*> boxes;
            for (QCheckBox* box : shown->findChildren<QCheckBox*>())
                if (box->isVisibleTo(shown) && box->isEnabled()) boxes.push_back(box);
            if (place >= boxes.size()) break;
            const ProjectFileWritten before = ProjectFileItems();
            typed = boxes[place]->text();
            tookEntry = true;
            start.f.ui.clear();
            QTest::mouseClick(boxes[place], Qt::LeftButton);
            Settle();
            stored = start.f.ui.messages.empty() && !FnSameProjectText(before, ProjectFileItems());
        }
        if (!tookEntry) return;  // nothing to type in on this screen
        QVERIFY2(stored, "no entry typed on the screen is stored in the project");
        QVERIFY2(FnProjectChangedSinceNoted(), qPrintable("'" + typed + "' typed does not count as a change"));
        start.f.ui.answers = {vbCancel};
        tml::testing::Choose(Reg().Find(name), "mnuFileOpen");
        Settle();
        QCOMPARE(saveQuestions(), 1);
    }

    void newInSIUnits_data() { Rows(); }
    void newInSIUnits() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        SetUnitSystem(true);
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        if (!HasItem(s, "mnuFileNew")) QSKIP("no File > New on this screen");
        // "Delete the current defaults": the program's defaults come back,
        // inch-pound units among them.
        start.f.ui.answers = {vbYes};
        tml::testing::Choose(s, "mnuFileNew");
        Settle();
        QCOMPARE(g.SIUnits, kFalse);
        const QStringList now = Shows(Reg().Find(name));
        const QString differences = Differences(now, FreshShows(name));
        QVERIFY2(differences.isEmpty(), qPrintable("after File > New:\n" + differences));
    }

    void typingSurvivesItsTimers_data() { Rows(); }
    void typingSurvivesItsTimers() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        int tried = 0;
        platform::Grid* grid = nullptr;
        if (QLineEdit* editor = OpenFirstEditor(s, &grid)) {
            editor->selectAll();
            QTest::keyClicks(editor, "123");
            TickTimers(s);
            TickTimers(s);
            QCOMPARE(editor->text(), QString("123"));
            QVERIFY2(editor->isVisible(), "the open editor was closed");
            QTest::keyClick(editor, Qt::Key_Escape);
            ++tried;
        }
        for (QLineEdit* box : TypingBoxes(s)) {
            if (!box->isVisible() || !box->isEnabled()) continue;  // a box an earlier entry hid
            const QString was = box->text();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, "123");
            if (box->text() != "123") continue;  // a box that takes no such entry
            TickTimers(s);
            TickTimers(s);
            QVERIFY2(box->text() == "123", qPrintable(box->objectName() + " shows " + box->text()));
            {
                const QSignalBlocker block(box);
                box->setText(was);
                box->setModified(false);
            }
            ++tried;
        }
        if (tried == 0) QSKIP("nothing to type in on this screen");
    }

    void saveStoresWhatIsBeingTyped_data() { Rows(); }
    void saveStoresWhatIsBeingTyped() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        if (!HasItem(s, "mnuFileSave")) QSKIP("no File > Save on this screen");
        const auto before = SnapshotStore();
        platform::Grid* grid = nullptr;
        QString typed;
        // A cell that only shows a value (a table's size or result column)
        // opens its editor too, and stores nothing when its entry ends: the
        // entry saved is that of the first cell whose entry, ended, is stored.
        int skip = 0;
        for (;; ++skip) {
            Reg().UnloadAll();
            FlushUnloads();
            s = ShowScreen(name, before.get());
            QLineEdit* editor = OpenFirstEditor(s, &grid, skip);
            if (!editor) break;
            editor->selectAll();
            QTest::keyClicks(editor, AnotherEntry(editor->text()));
            QTest::keyClick(editor, Qt::Key_Return);
            Settle();
            // The active duct follows the row edited; that is no entry stored.
            g.CurrentId = before->CurrentId;
            const bool stores = !(*before == g);
            RestoreStore(*before);
            if (stores) break;
        }
        Reg().UnloadAll();
        FlushUnloads();
        s = ShowScreen(name, before.get());
        start.f.ui.clear();
        if (QLineEdit* editor = OpenFirstEditor(s, &grid, skip)) {
            typed = AnotherEntry(editor->text());
            editor->selectAll();
            QTest::keyClicks(editor, typed);
        } else {
            const std::vector<QLineEdit*> boxes = TypingBoxes(s);
            if (boxes.empty()) QSKIP("nothing to type in on this screen");
            QLineEdit* box = boxes.front();
            typed = AnotherEntry(box->text());
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
        }
        start.f.ui.clear();
        tml::testing::Choose(s, "mnuFileSave");
        Settle();
        const bool refused = !start.f.ui.messages.empty() && g.FileSaved == 0;
        if (refused) return;  // the refusal was shown, nothing saved without the entry
        QVERIFY2(!(*before == g), qPrintable("'" + typed + "' typed and saved, but the model did not change"));
        // The file holds the model as it is after the entry.
        const std::string again = start.f.folder().toStdString() + "/again.seg";
        QVERIFY(OpenOrSaveFile(kTrue, again, ".SEG"));
        std::string saved = WithoutSavingMoment(ReadFile(g.CurrentFileName));
        std::string expected = WithoutSavingMoment(ReadFile(again));
        QVERIFY2(saved == expected, "the file saved does not hold the entry being typed");
    }

    void menuKeysWithARefusedEntry_data() { Rows(); }
    void menuKeysWithARefusedEntry() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        // Each message box runs a modal loop of its own while the user reads
        // it, as a real one does, and is answered at once.
        start.f.ui.whileShown = [] {
            QDialog box;
            box.setModal(true);
            QTimer::singleShot(0, &box, &QDialog::accept);
            box.exec();
        };
        // Every keyboard road into the menu bar: an access key, Alt alone,
        // and F10, which opens no menu here.
        const std::vector<std::function<void(QWidget*)>> roads = {
            [](QWidget* w) { QTest::keyClick(w, Qt::Key_F, Qt::AltModifier); },
            [](QWidget* w) {
                QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
            },
            [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10); },
        };
        constexpr std::size_t kNoMenuRoad = 2;
        const auto model = SnapshotStore();
        // The screen loaded afresh on the model, with "&H7FFF" typed in the
        // first grid editor (place 0) or a box; nullptr when the place takes
        // no such text or there is none.
        const auto typeEntry = [&](std::size_t place) -> QPointer<QLineEdit> {
            Reg().UnloadAll();
            FlushUnloads();
            Screen* s = ShowScreen(name, model.get());
            QApplication::setActiveWindow(s);
            QPointer<QLineEdit> box;
            platform::Grid* grid = nullptr;
            if (place == 0) {
                box = OpenFirstEditor(s, &grid);
            } else {
                const std::vector<QLineEdit*> boxes = TypingBoxes(s);
                if (place - 1 < boxes.size()) box = boxes[place - 1];
                if (box && box->isVisible() && box->isEnabled()) box->setFocus();
            }
            if (!box || !box->isVisible() || !box->isEnabled()) return nullptr;
            box->selectAll();
            QTest::keyClicks(box, "&H7FFF");
            return box->text() == "&H7FFF" ? box : nullptr;
        };
        const auto leaveMenus = [] {
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            Settle();
        };
        const std::size_t places = TypingBoxes(ShowScreen(name, model.get())).size() + 1;
        int tried = 0;
        for (std::size_t road = 0; road < roads.size(); ++road) {
            for (std::size_t place = 0; place < places; ++place) {
                QPointer<QLineEdit> box = typeEntry(place);
                if (!box) continue;
                const QString who = QString("%1 by road %2").arg(box->objectName()).arg(road);
                const auto typed = SnapshotStore();
                roads[road](box);
                Settle();
                leaveMenus();
                QVERIFY2(Reg().Find(name), qPrintable(who + ": the screen went away"));
                ++tried;
                const auto afterRoad = SnapshotStore();
                if (road == kNoMenuRoad) {
                    QVERIFY2(box && box->text() == "&H7FFF" && *afterRoad == *typed,
                             qPrintable(who + ": F10 ended the entry"));
                    continue;
                }
                // The entry was judged as leaving its place judges it.
                box = typeEntry(place);
                QVERIFY2(box, qPrintable(who + ": the place took the entry once only"));
                platform::CommitEditInProgress(box->window());
                Settle();
                QVERIFY2(*afterRoad == g, qPrintable(who + ": judged otherwise than by leaving the entry"));
            }
        }
        if (tried == 0) QSKIP("nothing to type in on this screen");
    }

    void keptScreenShowsValuesChangedElsewhere_data() { Rows(); }
    void keptScreenShowsValuesChangedElsewhere() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        if (name == "frmToggles") QSKIP("the screen the values change on");
        Start start;
        g.UnloadScreenOnSwitch = kFalse;  // the screen stays loaded behind the toggles screen
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        if (!s->returnItem() || !s->isVisible()) QSKIP("a screen that is not left for another");
        SwitchForms(s, "frmToggles");
        if (FrontName() != "frmToggles") QSKIP("this screen does not hand over to another");
        // Values changed elsewhere: inputs of the active duct, of a hood, of
        // the site, the device and the fan, a comment and the project's
        // information, then the system computed with them.
        const Int id = g.CurrentId;
        g.Length[id] += 12;
        g.Fmisc[id] = 0.75f;
        g.Qinput[10] = 1234;
        g.Tdb[10] = 150;
        g.Altitude = 2500;
        g.AirCleanerExponent[1] = 1.5f;
        g.AirCleanerKnownSP[1] = 3.5f;
        g.Finlet = 0.4f;
        g.FanRpmWillUse = 1750;
        g.Comment[10] = "kept behind";
        g.ProjectInfo[0] = "Plant seven";
        ComputeSystem();
        Reg().Find("frmToggles")->returnItem()->trigger();
        Settle();
        QVERIFY2(FrontName() == name, qPrintable(QString::fromStdString("in front: " + FrontName())));
        const QStringList now = Shows(Reg().Find(name));
        const QString differences = Differences(now, FreshShows(name));
        QVERIFY2(differences.isEmpty(), qPrintable("back after values changed elsewhere:\n" + differences));
    }

    void escapeTakesBackWhatIsTyped_data() { Rows(); }
    void escapeTakesBackWhatIsTyped() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        const auto model = SnapshotStore();
        // The screen loaded afresh on the model, with the place-th box in focus.
        const auto focusBox = [&](std::size_t place) -> QPointer<QLineEdit> {
            Reg().UnloadAll();
            FlushUnloads();
            Screen* s = ShowScreen(name, model.get());
            QApplication::setActiveWindow(s);
            const std::vector<QLineEdit*> boxes = TypingBoxes(s);
            if (place >= boxes.size()) return nullptr;
            QLineEdit* box = boxes[place];
            if (!box->isVisible() || !box->isEnabled()) return nullptr;
            box->setFocus();
            return box;
        };
        const std::size_t places = TypingBoxes(ShowScreen(name, model.get())).size();
        int tried = 0;
        for (std::size_t place = 0; place < places; ++place) {
            // Visited and left without typing: what leaving the box does.
            QPointer<QLineEdit> box = focusBox(place);
            if (!box) continue;
            const QString shown = box->text();
            box->clearFocus();
            Settle();
            const auto visited = SnapshotStore();
            // Typed in, Escape, then left.
            box = focusBox(place);
            QVERIFY(box);
            const QString who = box->objectName();
            box->selectAll();
            QTest::keyClicks(box, AnotherEntry(shown));
            if (box->text() == shown) continue;  // a box that takes no such entry
            QTest::keyClick(box, Qt::Key_Escape);
            Settle();
            QVERIFY2(box && box->text() == shown,
                     qPrintable(who + " shows " + (box ? box->text() : QString("nothing")) + " after Escape, not " + shown));
            box->clearFocus();
            Settle();
            QVERIFY2(*visited == g, qPrintable(who + ": Escape stored what was typed"));
            ++tried;
        }
        if (tried == 0) QSKIP("nothing to type in on this screen");
    }

    void visitingIsNoChange_data() { Rows(); }
    void visitingIsNoChange() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Start start;
        QVERIFY2(!FnProjectChangedSinceNoted(), "changed right after Open");
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        TickTimers(s);
        Settle();
        QVERIFY2(!FnProjectChangedSinceNoted(), "shown, the screen changed the project");
    }

    void showsTheLayoutChangedElsewhere_data() { Rows(); }
    void showsTheLayoutChangedElsewhere() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        if (name == "frmMain") QSKIP("the layout screen itself");
        Start start;
        g.UnloadScreenOnSwitch = kFalse;  // the screen stays loaded behind the layout screen
        Screen* s = ShowScreen(name);
        QVERIFY(s);
        if (!s->returnItem() || !s->isVisible()) QSKIP("a screen that is not left for another");
        SwitchForms(s, "frmMain");
        if (FrontName() != "frmMain") QSKIP("this screen does not hand over to another");
        auto* layout = static_cast<LayoutScreen*>(Reg().Find("frmMain"));
        g.CurrentId = 60;
        layout->upDate();
        layout->cmdDisconnectIDs()->click();
        layout->cmdChop()->click();
        Settle();
        QCOMPARE(g.IdInUse[60], kFalse);
        layout->returnItem()->trigger();
        Settle();
        QVERIFY2(FrontName() == name, qPrintable(QString::fromStdString("in front: " + FrontName() + "; said: " +
                                                                       start.f.ui.lastMessage())));
        const QStringList now = Shows(Reg().Find(name));
        const QString differences = Differences(now, FreshShows(name));
        QVERIFY2(differences.isEmpty(), qPrintable("back after a chop on the layout screen:\n" + differences));
    }
};

// The screens are looked at on a display of 1600 x 1200 pixels, as the
// screen walk looks at them.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    // The program's own application object: it judges an entry before a
    // menu bar takes an event that opens a menu.
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ScreenContractTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "screen_contract_test.moc"
