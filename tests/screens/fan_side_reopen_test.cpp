// A project opened after another was worked on through the fan side is the
// project a fresh program gives. The other project: a vendor's table typed
// on the fan tables screen (its type, wheel and inlet in the description, a
// few points in the table) and a table file imported there, the fan, fan
// tables and duct size screens shown, with the screens kept loaded and with
// them unloaded on leaving. Then File > Open of the project, the same edit
// in both programs (641's length 15, the first hood's airflow 50 cfm more on
// Quick Inputs; the fan, fan tables, duct size, layout and schematic screens
// shown) and File > Save: the file written, the model and what the user is
// told or asked are those of a program that opens the project at once and
// makes the same edit.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/units.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/fan/fan_tables_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/programs_compared.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/store_difference.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::TypeInCell;

namespace {

// Quick Inputs' airflow and length columns.
constexpr int kQinputColumn = 11;
constexpr int kLengthColumn = 29;

Screen* Front() { return Reg().FrontScreen(); }

void Settle() {
    QCoreApplication::sendPostedEvents();
    tml::testing::FlushUnloads();
}

// The item of the screen's menu bar under the title that the user reads as
// caption, chosen.
void ChooseItem(const std::string& title, const std::string& caption) {
    Screen* s = Front();
    QVERIFY(s);
    for (QAction* top : s->menuBar()->actions()) {
        if (!top->menu() || menus::ShownCaption(top->text().toStdString()) != title) continue;
        for (QAction* item : top->menu()->actions()) {
            if (menus::ShownCaption(item->text().toStdString()) != caption) continue;
            QVERIFY2(item->isVisible() && item->isEnabled(), caption.c_str());
            item->trigger();
            Settle();
            return;
        }
    }
    QFAIL(qPrintable(QString::fromStdString(s->name() + ": no item " + title + " > " + caption)));
}

void Show(const std::string& name) {
    SwitchForms(Front(), name);
    Settle();
    QCOMPARE(FrontName(), name);
}

// The program as a user starts it, with the schematic in front; kept: the
// screens left stay loaded.
void StartTheProgram(bool kept) {
    tml::testing::StartTheProgramAfresh();
    g.UnloadScreenOnSwitch = kept ? kFalse : kTrue;
    tml::testing::ShowAsRunning("frmDrawing");
    Settle();
}

void OpenThroughTheMenu(ShellFixture& f, const QString& path) {
    f.ui.openFiles = {path.toStdString()};
    Choose(Front(), "mnuFileOpen");
    Settle();
}

// A vendor's table typed on the fan tables screen: the fan's type, its
// inlet and wheel, two static pressures and three airflows with a speed and
// a power each; then a table file imported over it.
void WorkOnTheFanSide(ShellFixture& f, const QString& tableFile) {
    ChooseItem("Components", "Fan");
    QCOMPARE(FrontName(), std::string("frmFan"));
    ChooseItem("Components", "Fan Modeling Using Table Values");
    auto* tables = qobject_cast<FanTablesScreen*>(Front());
    QVERIFY(tables);
    TypeInCell(tables->vsFanDescription(), 1, 1, "backward inclined");
    TypeInCell(tables->vsFanDescription(), 3, 1, "20");
    TypeInCell(tables->vsFanDescription(), 5, 1, "24");
    platform::Grid* grid = tables->vsFanTable();
    TypeInCell(grid, 1, 4, "2");
    TypeInCell(grid, 1, 6, "4");
    const char* const airflows[] = {"3000", "4000", "5000"};
    const char* const speeds[3][2] = {{"905", "1160"}, {"1010", "1240"}, {"1135", "1335"}};
    const char* const powers[3][2] = {{"1.6", "2.8"}, {"2.2", "3.7"}, {"2.9", "4.7"}};
    for (int r = 1; r <= 3; ++r) {
        TypeInCell(grid, r + 1, 1, airflows[r - 1]);
        for (int c = 1; c <= 2; ++c) {
            TypeInCell(grid, r + 1, 2 * c + 1, speeds[r - 1][c - 1]);
            TypeInCell(grid, r + 1, 2 * c + 2, powers[r - 1][c - 1]);
        }
    }
    tables->cmdRefresh()->click();
    Settle();
    f.ui.openFiles = {tableFile.toStdString()};
    QAction* import = menus::Item(*tables, "mnuImportOrExportFanTableChoice", 0);
    QVERIFY(import);
    import->trigger();
    Settle();
    QCOMPARE(g.FanWheelDiameter, 24.0f);
    ChooseItem("Components", "Duct size and shape");
    QCOMPARE(FrontName(), std::string("frmDuctSize"));
    // File > Open is chosen from the fan screen: its refresh after the open
    // is the first to show the project.
    ChooseItem("Components", "Fan");
}

// The edit made after the open, as the user makes it.
void MakeTheEdit() {
    ChooseItem("Project", "Quick inputs");
    auto* q = qobject_cast<QuickInputScreen*>(Front());
    QVERIFY2(q, FrontName().c_str());
    const auto rowOf = [q](Int id) {
        for (int r = 2; r < q->vsGridTable()->Rows(); ++r)
            if (q->InputTable()->IdOfRow(r) == id) return r;
        return -1;
    };
    const int outlet = rowOf(kFanOutletId);
    QVERIFY(outlet > 0);
    TypeInCell(q->vsGridTable(), outlet, kLengthColumn, "15");
    Settle();
    // The first hood end the table lists.
    Int hood = 0;
    int row = -1;
    for (int r = 2; r < q->vsGridTable()->Rows() && row < 0; ++r) {
        const Int id = q->InputTable()->IdOfRow(r);
        if (id > 0 && id != kFanId && g.UPb1[id] + g.UPcoll[id] + g.UPb2[id] == 0) {
            hood = id;
            row = r;
        }
    }
    QVERIFY(row > 0);
    const double airflow = (double(g.Qinput[hood]) + 50) * FnUnitFactor(6);
    TypeInCell(q->vsGridTable(), row, kQinputColumn, QString::number(airflow, 'g', 7));
    Settle();
    ChooseItem("Components", "Fan");
    ChooseItem("Components", "Fan Modeling Using Table Values");
    ChooseItem("Components", "Duct size and shape");
    Show("frmMain");
    ChooseItem("Project", "Schematic");
}

struct Outcome {
    std::string file;
    std::unique_ptr<Store> model;
    QStringList told;
};

// The open of path, the edit and File > Save in the program as it stands.
Outcome OpenEditAndSave(ShellFixture& f, const QString& path) {
    const std::size_t from = f.ui.messages.size();
    const std::size_t inputs = f.ui.inputPrompts.size();
    OpenThroughTheMenu(f, path);
    [&] { QCOMPARE(g.CurrentFileName, path.toStdString()); }();
    MakeTheEdit();
    Choose(Front(), "mnuFileSave");
    Settle();
    Outcome o;
    o.file = tml::testing::ReadFile(path.toStdString());
    o.model = SnapshotStore();
    for (std::size_t i = from; i < f.ui.messages.size(); ++i) {
        const std::string& prompt = f.ui.messages[i].prompt;
        if (o.told.isEmpty() && prompt.rfind("Save changes to ", 0) == 0) continue;
        o.told << QString::fromStdString(prompt);
    }
    for (std::size_t i = inputs; i < f.ui.inputPrompts.size(); ++i)
        o.told << "asked: " + QString::fromStdString(f.ui.inputPrompts[i]);
    return o;
}


// The road of one project: opened in a fresh program and edited, and opened
// after the fan side was worked (on the file `before` opened first, or on
// the project the program starts with where it is empty); what differs is
// added to failures.
void CompareRoads(const QString& where, const QString& project, const QString& before, bool kept,
                  const QString& folder, QStringList& failures) {
    const QString tableFile = folder + "/vendor_table_24in.csv";
    if (!QFile::exists(tableFile))
        QVERIFY(QFile::copy(QString(TARMELO_TEST_PROJECTS "/history/vendor_table_24in.csv"), tableFile));
    const QString opened = folder + "/opened.seg", worked = folder + "/worked.seg";
    const auto copy = [](const QString& from, const QString& to) {
        QFile::remove(to);
        return QFile::copy(from, to);
    };
    ShellFixture f;

    StartTheProgram(kept);
    QVERIFY(copy(project, opened));
    const Outcome fresh = OpenEditAndSave(f, opened);
    if (QTest::currentTestFailed()) QFAIL(qPrintable(where + ", fresh"));

    StartTheProgram(kept);
    if (!before.isEmpty()) {
        QVERIFY(copy(before, worked));
        OpenThroughTheMenu(f, worked);
    }
    WorkOnTheFanSide(f, tableFile);
    if (QTest::currentTestFailed()) QFAIL(qPrintable(where + ", worked"));
    QVERIFY(copy(project, opened));
    Outcome after = OpenEditAndSave(f, opened);
    if (QTest::currentTestFailed()) QFAIL(qPrintable(where));

    const std::string diff = tml::testing::ProjectFileDifference(fresh.file, after.file);
    if (!diff.empty()) failures << where + ": file: " + QString::fromStdString(diff);
    TakeProgramsOwn(*after.model, *fresh.model);
    if (!(*fresh.model == *after.model)) failures << where + ": model: " + QString::fromStdString(tml::testing::StoreDifferenceText(*fresh.model, *after.model));
    if (fresh.told != after.told)
        failures << where + ": told: " + fresh.told.join(" | ") + " // " + after.told.join(" | ");
}

// A kind of the catalogue opened after the next kind was worked.
void KindAfterAnother(std::size_t kind, bool kept) {
    const auto& kinds = ProjectKinds();
    const std::size_t other = (kind + 1) % kinds.size();
    QTemporaryDir folder;
    QString project, before;
    {
        ShellFixture f;
        project = QString::fromStdString(tml::testing::SaveProjectKind(kinds[kind], folder.path().toStdString()));
        before = QString::fromStdString(tml::testing::SaveProjectKind(kinds[other], folder.path().toStdString()));
    }
    QStringList failures;
    const QString where =
        QString("%1 after %2, screens %3").arg(kinds[kind].name, kinds[other].name, kept ? "kept" : "unloaded");
    CompareRoads(where, project, before, kept, folder.path(), failures);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
}

}  // namespace

class FanSideReopenTest : public QObject {
    Q_OBJECT
private slots:
    // Every kind, opened after the next kind was worked, with the screens
    // kept loaded and unloaded: a row each.
    void everyKindAfterAnother_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("kept");
        const auto& kinds = ProjectKinds();
        for (const bool kept : {true, false})
            for (std::size_t i = 0; i < kinds.size(); ++i)
                QTest::addRow("%s/%s", kept ? "kept" : "unloaded", kinds[i].name)
                    << static_cast<int>(i) << kept;
    }
    void everyKindAfterAnother() {
        QFETCH(int, kind);
        QFETCH(bool, kept);
        KindAfterAnother(static_cast<std::size_t>(kind), kept);
    }

    // The start-up system worked through the fan side as the program starts
    // with it, then the three files of the roads found: the start-up system
    // saved, measured values in use, and measured with automatic sizing on.
    void theRoadsFromTheStartUpSystem() {
        QTemporaryDir folder;
        QStringList failures;
        for (const char* file : {"start_up.seg", "measured.seg", "measured_sizing_on.seg"})
            for (bool kept : {true, false}) {
                const QString where = QString("%1, screens %2").arg(file, kept ? "kept" : "unloaded");
                CompareRoads(where, QString(TARMELO_TEST_PROJECTS "/history/") + file, QString(), kept, folder.path(),
                             failures);
                if (QTest::currentTestFailed()) return;
            }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }
};

TARMELO_TEST_MAIN(FanSideReopenTest)
#include "fan_side_reopen_test.moc"
