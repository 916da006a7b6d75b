// File > New (and Close, which is New) clears the readings a derivation of
// correction factors reads, and ends the derivation with them, whichever
// answer the user gives to the defaults question: the new project is
// computed from its inputs, so that an airflow typed next moves the system
// (a derivation left on without readings kept every airflow as it was). By
// the File menu of every screen that has one, on every kind of project a
// derivation can be started on, and by the menu's access keys; and so does
// a new straight-line system, by each of its roads.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/tree.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/switchforms.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }

// The kinds of project a derivation can be started on: every kind that
// computes.
std::vector<const testing::ProjectKind*> DerivableKinds() {
    std::vector<const testing::ProjectKind*> kinds;
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (k.computes) kinds.push_back(&k);
    return kinds;
}

// The screens whose File menu has New.
QStringList ScreensWithNew() {
    QStringList names;
    for (const ScreenRow& row : ScreenRows()) {
        ShellFixture f;
        Screen* s = Reg().Get(row.name);
        QAction* item = menus::Item(*s, "mnuFileNew");
        if (item && item->isVisible()) names << row.name;
    }
    return names;
}

// The kind made, a derivation under way on it, noted as its file (New asks
// nothing of a project unchanged), and the screen shown.
Screen* DerivingOn(const testing::ProjectKind& kind, const std::string& screen) {
    kind.build();
    testing::StartADerivation();
    Screen* nav = ShowAsRunning("frmBegin");
    testing::SwitchFromNavigation(nav, screen);
    Settle();
    NoteProjectMatchesItsFile();
    return Reg().Find(screen);
}

// After New: no derivation and no measured mode, no reading left; the first
// hood's airflow typed as dry air at NTP is the airflow the hood computes
// with, and the project is what a program just started computes from its
// file.
void CheckComputedFromItsInputs(ShellFixture& f, const QString& where) {
    QVERIFY2(g.ComputeFcorrNow == 0, qPrintable(where + ": still deriving"));
    QVERIFY2(g.UseMeasuredValues == 0, qPrintable(where + ": still in measured mode"));
    Int hood = 0;
    for (Int id = 1; id <= kMaxDuctId && hood == 0; ++id)
        if (g.IdInUse[id] && FnIsBranchEntry(id)) hood = id;
    QVERIFY2(hood != 0, qPrintable(where));
    for (Int id = 1; id <= kMaxDuctId; ++id)
        QVERIFY2(!FnDuctHasMeasuredValues(id), qPrintable(where + ": a reading left on " + QString::number(id)));

    g.Qinputbasis[hood] = kBasisDryAirNtp;
    g.Qinput[hood] = 2000;
    ComputeWhatTheUserChanged();
    QVERIFY2(g.Qdry[hood] == 2000, qPrintable(where + ": " + QString::number(g.Qdry[hood])));

    const std::string computed = testing::FileASaveWrites();
    const std::string path = f.folder().toStdString() + "/new.seg";
    g.CurrentFileName = path;
    QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));
    testing::StartProgramHoldingNothing();
    QVERIFY(OpenProjectFile(path));
    const std::string difference = testing::ProjectFileDifference(computed, testing::FileASaveWrites());
    QVERIFY2(difference.empty(), qPrintable(where + ": " + QString::fromStdString(difference)));
}

}  // namespace

class NewEndsDerivationTest : public QObject {
    Q_OBJECT
private slots:
    // Each screen by its File menu's New and Close, on a kind of its own
    // (the kinds in turn), both answers to the defaults question.
    void byTheFileMenuOfEveryScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        const auto kinds = DerivableKinds();
        int i = 0;
        for (const QString& name : ScreensWithNew())
            QTest::newRow(qPrintable(name)) << name << int(i++ % kinds.size());
    }
    void byTheFileMenuOfEveryScreen() {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        const testing::ProjectKind& k = *DerivableKinds()[std::size_t(kind)];
        for (const char* item : {"mnuFileNew", "mnuFileClose"}) {
            for (int answer : {vbNo, vbYes}) {
                const QString where = QString("%1, %2, %3, %4").arg(screen, k.name, item, answer == vbNo ? "No" : "Yes");
                ShellFixture f;
                Screen* s = DerivingOn(k, screen.toStdString());
                QVERIFY2(s, qPrintable(where));
                QAction* a = menus::Item(*s, item);
                if (!a || !a->isVisible()) continue;  // a screen without Close
                QVERIFY2(g.ComputeFcorrNow != 0, qPrintable(where + ": no derivation under way"));
                f.ui.answers = {answer};
                testing::ChooseFromMenuBar(s, {"mnuFile", item});
                Settle();
                CheckComputedFromItsInputs(f, where);
            }
        }
    }

    // Every kind by the navigation screen's File > New.
    void onEveryKind() {
        for (const testing::ProjectKind* k : DerivableKinds()) {
            for (int answer : {vbNo, vbYes}) {
                const QString where = QString("%1, %2").arg(k->name, answer == vbNo ? "No" : "Yes");
                ShellFixture f;
                Screen* s = DerivingOn(*k, "frmBegin");
                f.ui.answers = {answer};
                testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileNew"});
                Settle();
                CheckComputedFromItsInputs(f, where);
            }
        }
    }

    // A new straight-line system ends the derivation as New does, on every
    // kind a derivation can be started on: by the layout screen's File >
    // New (the New that builds one), either answer to the defaults
    // question; and by the schematic's Action menu, a count of branches
    // without and with flexible duct, and "More than 10" with "Create system
    // now", Yes to replacing the project, either answer to the defaults.
    void aStraightLineSystemEndsItOnEveryKind_data() {
        QTest::addColumn<QString>("road");
        for (const char* road : {"layout File > New", "schematic 3 branches", "schematic 2 branches with flex",
                                 "schematic more than 10"})
            QTest::newRow(road) << QString(road);
    }
    void aStraightLineSystemEndsItOnEveryKind() {
        QFETCH(QString, road);
        for (const testing::ProjectKind* k : DerivableKinds()) {
            for (int answer : {vbNo, vbYes}) {
                const QString where = QString("%1, %2, %3").arg(road, k->name, answer == vbNo ? "No" : "Yes");
                ShellFixture f;
                if (road == "layout File > New") {
                    Screen* s = DerivingOn(*k, "frmMain");
                    QVERIFY2(g.ComputeFcorrNow != 0, qPrintable(where + ": no derivation under way"));
                    f.ui.answers = {answer};
                    testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileNew"});
                } else {
                    auto* s = qobject_cast<SchematicScreen*>(DerivingOn(*k, "frmDrawing"));
                    QVERIFY2(s, qPrintable(where));
                    QVERIFY2(g.ComputeFcorrNow != 0, qPrintable(where + ": no derivation under way"));
                    f.ui.answers = {vbYes, answer};
                    if (road == "schematic 3 branches") {
                        testing::ChooseFromMenuBar(s, {"mnuAction", "mnuStartWithFlex(0)", "mnuNoWithoutFlex(3)"});
                    } else if (road == "schematic 2 branches with flex") {
                        testing::ChooseFromMenuBar(s, {"mnuAction", "mnuStartWithFlex(1)", "mnuNoWithFlex(2)"});
                    } else {
                        testing::ChooseFromMenuBar(s, {"mnuAction", "mnuStartWithFlex(0)", "mnuNoWithoutFlex(11)"});
                        QTest::mouseClick(s->cmdDoIt(0), Qt::LeftButton);
                    }
                    QVERIFY2(f.ui.answers.empty(), qPrintable(where + ": a question not asked"));
                }
                Settle();
                QVERIFY2(g.CurrentFileName == "tempvent.seg", qPrintable(where + ": no new system"));
                CheckComputedFromItsInputs(f, where);
            }
        }
    }

    // The keyboard: Alt+F opens the File menu, N chooses New.
    void byTheAccessKeys() {
        for (const char* screen : {"frmQuickInput", "frmMeas"}) {
            ShellFixture f;
            Screen* s = DerivingOn(testing::ProjectKindNamed("measured and Fcorr"), screen);
            QApplication::setActiveWindow(s);
            f.ui.answers = {vbNo};
            QTest::keyClick(s->focusWidget() ? s->focusWidget() : s, Qt::Key_F, Qt::AltModifier);
            QMenu* menu = nullptr;
            for (int wait = 0; wait < 100 && !menu; ++wait) {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) QTest::qWait(10);
            }
            QVERIFY2(menu, screen);
            QTest::keyClick(menu, Qt::Key_N);
            Settle();
            CheckComputedFromItsInputs(f, screen);
        }
    }
};

TARMELO_TEST_MAIN(NewEndsDerivationTest)
#include "new_ends_derivation_test.moc"
