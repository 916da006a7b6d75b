// Every edit of the layout screen ends with the system computed after the
// last tidy of its inputs, so that what is saved opens as saved: on every
// kind of project, each edit made through the screen's controls (an insert
// before and after the fan, a chop, a device made and one removed, a length
// typed on the duct's input screen the table's double-click opens), then
// File > Save As, File > Open and File > Save As give the project first
// saved: every item the user gives exactly as the file writes it, what the
// recompute derives within its settling. The open runs in the program as the edit left it, after another kind of
// project and in a program that held nothing before.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/grid.h"
#include "screens/layout/layout_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::FnSameProjectText;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::ProjectFileDifference;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

std::string Read(const QString& path) { return tml::testing::ReadFile(path.toStdString()); }

Screen* Front() { return Reg().FrontScreen(); }

// File > Save As of the screen in front, to path.
void SaveAs(ShellFixture& f, const QString& path) {
    f.ui.saveFiles = {path.toStdString()};
    Choose(Front(), "mnuFileSaveAs");
}

// File > Open of the screen in front, of path.
void OpenThroughTheMenu(ShellFixture& f, const QString& path) {
    f.ui.openFiles = {path.toStdString()};
    Choose(Front(), "mnuFileOpen");
    QCoreApplication::sendPostedEvents();
}

LayoutScreen* ShowLayout(Int active) {
    g.CurrentId = active;
    Reg().UnloadAll();
    tml::testing::FlushUnloads();
    return qobject_cast<LayoutScreen*>(tml::testing::ShowAsRunning("frmMain"));
}

Int FirstInUse(std::initializer_list<Int> ids, const std::function<bool(Int)>& also = [](Int) { return true; }) {
    for (Int id : ids)
        if (g.IdInUse[id] && also(id)) return id;
    return 0;
}

bool IsDevice(Int id) { return g.AirCleanerNo[id] > 0; }


void Click(QPushButton* button) {
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void InsertThroughTheScreen(LayoutScreen* s, Int n) {
    Click(s->cmdInsertIDs());
    QTest::keyClicks(s->txtInsertId(), QString::number(n));
    Click(s->cmdInsertNow());
    QVERIFY(g.IdInUse[n]);
}

// Double-click on the duct's row of the table: its input screen comes in front.
void DoubleClickRow(LayoutScreen* s, Int id) {
    platform::Grid* grid = s->LstBoxBody();
    const int row = tml::testing::RowOfId(grid, id);
    QVERIFY(row > 0);
    QTableView* view = grid->View();
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// Quick Inputs' length column.
constexpr int kLengthColumn = 29;

void TypeLengthOnQuickInputs(Int id, const QString& length) {
    auto* q = qobject_cast<QuickInputScreen*>(Front());
    QVERIFY2(q, FrontName().c_str());
    int row = -1;
    for (int r = 2; r < q->vsGridTable()->Rows(); ++r)
        if (q->InputTable()->IdOfRow(r) == id) row = r;
    QVERIFY(row > 0);
    tml::testing::TypeInCell(q->vsGridTable(), row, kLengthColumn, length);
}

// An edit of the layout: the duct it acts on in the project as the kind
// left it (0: the kind has none, the edit is not made), and the edit as the
// user makes it, the screen showing that duct.
struct LayoutEdit {
    const char* name;
    std::function<Int()> active;
    std::function<void(LayoutScreen*, Int)> make;
};

const std::vector<LayoutEdit>& LayoutEdits() {
    static const std::vector<LayoutEdit> edits = {
        {"insert upstream of a main", [] { return FirstInUse({240, 140, 340}); },
         [](LayoutScreen* s, Int) { InsertThroughTheScreen(s, 705); }},
        {"insert upstream of a hood", [] { return FirstInUse({10, 20, 30, 40}, FnIsBranchEntry); },
         [](LayoutScreen* s, Int) { InsertThroughTheScreen(s, 11); }},
        {"insert upstream of the fan inlet", [] { return kFanInletId; },
         [](LayoutScreen* s, Int) { InsertThroughTheScreen(s, 652); }},
        {"insert after the fan", [] { return kFanOutletId; },
         [](LayoutScreen* s, Int) { InsertThroughTheScreen(s, 277); }},
        {"chop a hood", [] { return FirstInUse({30, 20, 40, 10}, FnIsBranchEntry); },
         [](LayoutScreen* s, Int) {
             Click(s->cmdDisconnectIDs());
             Click(s->cmdChop());
         }},
        {"make a device", [] { return FirstInUse({340, 240, 140}, [](Int id) { return !IsDevice(id); }); },
         [](LayoutScreen* s, Int id) {
             QVERIFY(s->chkAirCleaner()->isVisible());
             QTest::mouseClick(s->chkAirCleaner(), Qt::LeftButton);
             QVERIFY(IsDevice(id));
         }},
        {"remove a device", [] { return FirstInUse({630, 90, 652}, IsDevice); },
         [](LayoutScreen* s, Int id) {
             QTest::mouseClick(s->chkAirCleaner(), Qt::LeftButton);
             QVERIFY(!IsDevice(id));
         }},
        {"a length typed", [] { return FirstInUse({240, 140, 340, 20}); },
         [](LayoutScreen* s, Int id) {
             DoubleClickRow(s, id);
             TypeLengthOnQuickInputs(id, "35");
         }},
    };
    return edits;
}


}  // namespace

class LayoutReopenTest : public QObject {
    Q_OBJECT
private slots:
    // A kind a row, each a test of its own under ctest; those the system
    // cannot be computed with among them: their files reopen as saved too.
    void everyEditOfEveryKindReopensAsSaved_data() {
        QTest::addColumn<int>("index");
        const auto& kinds = ProjectKinds();
        for (std::size_t k = 0; k < kinds.size(); ++k)
            QTest::newRow(kinds[k].name) << static_cast<int>(k);
    }
    void everyEditOfEveryKindReopensAsSaved() {
        QFETCH(int, index);
        const auto& kinds = ProjectKinds();
        const std::size_t k = static_cast<std::size_t>(index);
        const ProjectKind& kind = kinds[k];
        const ProjectKind& another = kinds[(k + 1) % kinds.size()];
        QStringList failures;
        for (const LayoutEdit& edit : LayoutEdits()) try {
            const QString where = QString("%1, %2").arg(kind.name, edit.name);
            ShellFixture f;
            const QString saved = f.folder() + "/saved.seg", again = f.folder() + "/again.seg";
            kind.build();
            const Int active = edit.active();
            if (active == 0) continue;
            LayoutScreen* s = ShowLayout(active);
            edit.make(s, active);
            if (QTest::currentTestFailed()) QFAIL(qPrintable(where));
            SaveAs(f, saved);
            ProjectFileWritten written = ProjectFileItems();
            QCOMPARE(Read(saved), written.text);
            // A damper shut completely has no place in the file (the
            // save says so): the project reopens with it open.
            if (testing::OpenShutDampers()) {
                ComputeSystem();
                written = ProjectFileItems();
            }
            const std::string savedAt = g.LastSavedDate;

            const auto reopensAsSaved = [&](const char* how) {
                OpenThroughTheMenu(f, saved);
                QCOMPARE(g.CurrentFileName, saved.toStdString());
                SaveAs(f, again);
                g.LastSavedDate = savedAt;  // the moment of saving is no part of the project
                const ProjectFileWritten opened = ProjectFileItems();
                if (!FnSameProjectText(written, opened))
                    failures << where + ", " + how + ": " +
                                    QString::fromStdString(ProjectFileDifference(written.text, opened.text));
            };
            reopensAsSaved("opened in the program the edit left");
            // Made as the catalogue makes it, from a program that notes
            // no project of a file.
            ForgetNotedProject();
            another.build();
            ShowLayout(kFanInletId);
            reopensAsSaved("opened after another kind");
            tml::testing::StartTheProgramAfresh();
            ShowLayout(kFanInletId);
            reopensAsSaved("opened in a program that held nothing before");
        } catch (const std::exception& e) { QFAIL(qPrintable(QString(kind.name) + edit.name + e.what())); }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // A file users keep whose passes do not settle, a hood inserted at hood
    // 10 on the screen: the project opens with the results it was saved
    // with, so the save of its open, in a program just started, is the file
    // saved to the last digit, and the open counts it unchanged.
    void anInsertIntoAProjectThatDoesNotSettleReopensToTheLastDigit() {
        ShellFixture f;
        const QString file = QString::fromStdString(tml::testing::CopyOfSuiteFile(
            "reopen/stale_calibration_device_exponent_40.seg", f.folder().toStdString()));
        const QString saved = f.folder() + "/inserted.seg", again = f.folder() + "/again.seg";
        tml::testing::StartTheProgramAfresh();
        ShowLayout(kFanInletId);
        OpenThroughTheMenu(f, file);
        QCOMPARE(g.CurrentFileName, file.toStdString());
        InsertThroughTheScreen(ShowLayout(10), 11);
        QVERIFY(FnRecomputeDidNotSettle());
        SaveAs(f, saved);

        tml::testing::StartTheProgramAfresh();
        ShowLayout(kFanInletId);
        OpenThroughTheMenu(f, saved);
        QCOMPARE(g.CurrentFileName, saved.toStdString());
        QVERIFY(!FnProjectChangedSinceNoted());
        SaveAs(f, again);
        const std::string difference = ProjectFileDifference(Read(saved), Read(again));
        QVERIFY2(difference.empty(), difference.c_str());
    }
};

TARMELO_TEST_MAIN(LayoutReopenTest)
#include "layout_reopen_test.moc"
