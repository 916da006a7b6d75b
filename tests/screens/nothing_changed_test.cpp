// Where nothing changed, nothing is said or asked, on every duct: a gauge
// given 0 that stays the default tells a project that cannot be computed
// nothing more; a value picked again in any row of the duct tables asks no
// "Save changes?" at the next File > Open; a switch clicked on the duct size screen stays as the
// user left it while the schematic is shown behind (a screen's refresh moves
// nothing the other shows); a duct fed by others shows no hood values to
// pick. Each on the road a user takes, the projects opened by File > Open
// from the schematic after the start-up system.
#include "support/test_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/inputtable.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/ducts/junction_screen.h"
#include "screens/measured/measured_grid_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_kinds.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::FnSameProjectText;
using tml::testing::Reg;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::ShellFixture;

namespace {

using tml::testing::FileASaveWrites;

// Where the file a save would write now departs from the text before.
QByteArray Differs(const std::string& before) {
    return QByteArray::fromStdString(tml::testing::ProjectFileDifference(before, FileASaveWrites()));
}

constexpr int kElbowsGaugeCell = 13;
constexpr int kFmiscCell = 4;
constexpr Int kLengthVariable = 317;
constexpr int kShapeCell = 2, kFhoodCell = 20, kFelbowCell = 33, k90ElbowCell = 39;

void Settle() {
    QCoreApplication::sendPostedEvents();
    RunWhileABoxIsUp();
}

int SaveQuestions(const testing::FakeUi& ui) {
    int n = 0;
    for (const auto& m : ui.messages) n += m.prompt.rfind("Save changes", 0) == 0 ? 1 : 0;
    return n;
}

// The program started on the start-up system, the schematic in front, and
// the kind saved in the fixture's folder; returns its path.
std::string StartWith(ShellFixture& f, const char* kind) {
    const std::string path =
        testing::SaveProjectKind(testing::ProjectKindNamed(kind), f.folder().toStdString());
    ResetStore();
    SetProgramDefaults();
    StartUpModel();
    testing::ShowAsRunning("frmDrawing");
    f.ui.whileShown = RunWhileABoxIsUp;
    f.ui.clear();
    return path;
}

// File > Open of path chosen from the screen's menu bar.
void OpenFrom(Screen* s, ShellFixture& f, const std::string& path) {
    f.ui.openFiles = {path};
    testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileOpen"});
    Settle();
}

// The duct picked in the schematic's ID list, as the user picks it.
void PickDuctOnTheSchematic(SchematicScreen* s, Int id) {
    QComboBox* ids = s->cboIDs();
    ids->showPopup();
    QAbstractItemView* list = ids->view();
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       QString::number(id), 1, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(QString("no duct %1 in the list").arg(id)));
    list->setCurrentIndex(found.first());
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
}

QString ShownCell(platform::Grid* grid, Int id, int col) {
    const int row = testing::RowOfId(grid, id);
    return row < 0 ? QString("<no row>") : grid->Text(row, col).trimmed();
}

// The kinds of project of the catalogue that cannot be computed.
void UncomputableKindsAsData() {
    QTest::addColumn<QString>("kind");
    int n = 0;
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (!k.computes) {
            QTest::newRow(k.name) << QString(k.name);
            ++n;
        }
    if (n < 2) qFatal("the catalogue holds fewer than two kinds that cannot be computed");
}

QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

// The program started on the start-up system with the schematic in front;
// the start-up system saved as a sound project and the kind saved beside it,
// then File > Open of the sound one and of the kind, chosen from the
// schematic's menu bar: "File opened", and why the kind cannot be computed.
void OpenTheKindAfterASoundProject(ShellFixture& f, const QString& kind) {
    const std::string folder = f.folder().toStdString();
    const std::string sound = testing::SaveProjectKind(testing::ProjectKindNamed("start-up"), folder);
    const std::string path = StartWith(f, kind.toStdString().c_str());
    Screen* schematic = Reg().Find("frmDrawing");
    OpenFrom(schematic, f, sound);
    QCOMPARE(g.CurrentFileName, sound);
    f.ui.clear();
    OpenFrom(schematic, f, path);
    QCOMPARE(g.CurrentFileName, path);
    QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
    QCOMPARE(f.ui.messages[1].title, std::string("Project cannot be computed"));
    f.ui.clear();
}

// The measured values a user types on the measured-data grids, by the
// quantity, with their cells on the measured values grid and on the data
// acquisition grid.
enum class Measured { HoodSP, EndSP, Velocity, Temperature, HumidityRatio };
struct MeasuredCell {
    const char* name;
    int valuesCol, acquisitionCol;
};
MeasuredCell CellOf(Measured m) {
    switch (m) {
        case Measured::HoodSP: return {"hood static pressure", 5, 8};
        case Measured::EndSP: return {"end static pressure", 6, 9};
        case Measured::Velocity: return {"velocity", 7, 7};
        case Measured::Temperature: return {"temperature", 8, 5};
        case Measured::HumidityRatio: return {"humidity ratio", 10, 6};
    }
    return {"", 0, 0};
}
Single* StoredOf(Measured m, Int id) {
    switch (m) {
        case Measured::HoodSP: return &g.MeasSPh[id];
        case Measured::EndSP: return &g.MeasSPend[id];
        case Measured::Velocity: return &g.Vmeas[id];
        case Measured::Temperature: return &g.MeasTdb[id];
        case Measured::HumidityRatio: return &g.MeasHumRat[id];
    }
    return nullptr;
}

// Every kind in the measured modes, each measured value of hood 10 and the
// end static pressure of main 140, each typed as another value and typed
// back. With files, also the ducts that a derivation under way leaves out,
// on files saved while deriving: main 140 and the fan inlet 639, which hold
// no end static pressure, and hood 11, connected while deriving and read
// nowhere; a reading typed and then emptied (or typed back as 0), some of
// them saved by File > Save before and after. A file a group of rows.
void MeasuredValuesTypedBackAsData(bool files) {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("duct");
    QTest::addColumn<QString>("typed");  // "" for a value of the held one's
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("saved");
    int kinds = 0;
    for (const testing::ProjectKind& k : testing::ProjectKinds()) {
        if (!k.measured || !k.computes) continue;
        ++kinds;
        for (const Measured m : {Measured::HoodSP, Measured::Velocity, Measured::Temperature, Measured::HumidityRatio,
                                 Measured::EndSP})
            QTest::addRow("%s/%s/hood 10", k.name, CellOf(m).name)
                << QString(k.name) << QString() << static_cast<int>(m) << 10 << QString() << false << false;
        QTest::addRow("%s/%s/main 140", k.name, CellOf(Measured::EndSP).name)
            << QString(k.name) << QString() << static_cast<int>(Measured::EndSP) << 140 << QString() << false
            << false;
    }
    if (kinds < 4) qFatal("the catalogue holds fewer than four kinds in the measured modes");
    if (!files) return;
    const struct {
        const char* file;
        Measured m;
        int duct;
        const char* ductName;
        const char* typed;
        bool emptied, saved;
    } rows[] = {
        {"kept/start_up_deriving.seg", Measured::EndSP, 140, "main", "2.3", true, false},
        {"kept/start_up_deriving.seg", Measured::EndSP, 140, "main", "2.3", false, true},
        {"kept/start_up_deriving.seg", Measured::EndSP, 639, "fan inlet", "2.3", true, false},
        {"reopen/device_density_factor_80.seg", Measured::EndSP, 639, "fan inlet", "2.3", true, true},
        // In S.I. units: kPa. Hood 11 has no size, which its velocity needs
        // (aVelocityTypedForAHoodWithoutASizeIsRefusedUntilItHasOne).
        {"kept/connected_while_deriving.seg", Measured::EndSP, 11, "hood", "0.6", true, false},
    };
    for (const auto& r : rows)
        QTest::addRow("%s/%s/%s %d %s then %s%s", QFileInfo(r.file).fileName().toUtf8().constData(), CellOf(r.m).name,
                      r.ductName, r.duct, r.typed, r.emptied ? "emptied" : "0", r.saved ? ", saved" : "")
            << QString() << QString(r.file) << static_cast<int>(r.m) << r.duct << QString(r.typed) << r.emptied
            << r.saved;
}

}  // namespace

class NothingChangedTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    // Files whose ducts were saved completed for other links than they hold
    // (a sole branch made the straight run by a save, its junction angles
    // left at 45 degrees; a device line moved to another duct, whose elbow
    // coefficient was never filled in), opened from the schematic: a value
    // typed and typed back on each duct table whose edits complete every
    // duct (a length on Quick Inputs and on the schematic's table) leaves
    // the file a save would write as the Open left it, and the next File >
    // Open asks nothing.
    void aValueTypedBackAfterAnOpenLeavesTheFileOfTheOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("duct");
        for (const char* file : {"reopen/connected_saved_as.seg", "reopen/device_devline_630_to_340.seg"})
            for (const char* screen : {"frmQuickInput", "frmDrawing"})
                QTest::addRow("%s/%s", file, screen) << QString(file) << QString(screen) << 140;
    }
    void aValueTypedBackAfterAnOpenLeavesTheFileOfTheOpen() {
        QFETCH(QString, file);
        QFETCH(QString, screen);
        QFETCH(int, duct);
        ShellFixture f;
        StartWith(f, "start-up");
        const std::string path = f.folder().toStdString() + "/opened.seg";
        QVERIFY(QFile::copy(QString(TARMELO_TEST_PROJECTS "/") + file, QString::fromStdString(path)));
        auto* schematic = qobject_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
        OpenFrom(schematic, f, path);
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY(!FnProjectChangedSinceNoted());
        const std::string opened = FileASaveWrites();
        Screen* s = schematic;
        platform::Grid* grid = nullptr;
        int col = 3;  // the measured values grid's diameter
        QString held = QString::number(g.Dia[duct], 'g', 9), other = "25";
        if (screen == "frmMeas") {
            testing::ChooseFromMenuBarByCaption(schematic, {"Components", "Measured values"});
            Settle();
            s = Reg().Find("frmMeas");
            QVERIFY(s && s->isVisible());
            grid = static_cast<MeasuredGridScreen*>(s)->vsGridTable();
        } else {
            const InputTableKind kind =
                screen == "frmDrawing" ? InputTableKind::Schematic : InputTableKind::QuickInputs;
            col = 0;
            while (col < InputTableColumnCount(kind) && FnInputTableColumn(kind, col).variableNo != kLengthVariable)
                ++col;
            held = QString::number(g.Length[duct], 'g', 9);
            other = "33";
            if (screen == "frmDrawing") {
                PickDuctOnTheSchematic(schematic, static_cast<Int>(duct));
                grid = schematic->InputTable()->grid();
            } else {
                testing::ChooseFromMenuBar(schematic, {"mnuProject", "mnuQuickInputs"});
                Settle();
                s = Reg().Find("frmQuickInput");
                QVERIFY(s && s->isVisible());
                grid = static_cast<QuickInputScreen*>(s)->vsGridTable();
            }
        }
        f.ui.clear();
        for (const QString& typed : {other, held}) {
            const int row = testing::RowOfId(grid, duct);
            QVERIFY2(row >= 0, qPrintable(QString("no row of duct %1").arg(duct)));
            testing::TypeInCell(grid, row, col, typed);
            Settle();
        }
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.front().prompt.c_str());
        QVERIFY2(Differs(opened).isEmpty(), Differs(opened).constData());
        QVERIFY(!FnProjectChangedSinceNoted());
        OpenFrom(s, f, path);
        QCOMPARE(SaveQuestions(f.ui), 0);
    }

    // Each kind of project in the measured modes (measured values used, or
    // correction factors being derived or derived from them), opened from
    // the schematic, then Components > Measured values: a measured value
    // typed into its cell of the grid and typed back as the project held it
    // (a hood's static pressure, velocity, temperature and humidity ratio,
    // the end static pressure of a hood and of a main) leaves the file a
    // save would write as the Open left it and the modes as they were,
    // tells nothing, and the next File > Open asks nothing. A diameter or
    // width typed there fixes the duct's size, which the file keeps: typed
    // back, it is a change of the user's. The same on files saved while
    // correction factors are derived, for the ducts the derivation leaves
    // out (a main and the fan inlet without an end static pressure, a hood
    // connected since it started): a reading typed there and emptied leaves
    // them the results of the Open; File > Save then writes what File >
    // Save wrote right after the Open.
    void aMeasuredValueTypedBackAfterAnOpenLeavesTheFileOfTheOpen_data() { MeasuredValuesTypedBackAsData(true); }
    void aMeasuredValueTypedBackAfterAnOpenLeavesTheFileOfTheOpen() { TypeAMeasuredValueBack(false); }
    // The same on the data acquisition grid, reached from the measured
    // values screen by Action > "Input Measured Data Directly Into Tarmelo"
    // (which ends a derivation under way: the file is then compared with the
    // one a save would write after that command).
    void aMeasuredValueTypedBackOnTheAcquisitionGridLeavesTheFileOfTheOpen_data() {
        MeasuredValuesTypedBackAsData(false);
    }
    void aMeasuredValueTypedBackOnTheAcquisitionGridLeavesTheFileOfTheOpen() { TypeAMeasuredValueBack(true); }

    // A hood's velocity read gives its airflow over its section. Hood 11,
    // connected while factors are derived, and hood 971, made in another
    // project's derivation, have no size: a velocity typed for either on the
    // measured values grid is refused in words, and the project stays as the
    // Open left it (before, the stand-in area of an unsized duct gave hood
    // 971 an airflow the recompute sized it for, 150 in., and emptied, the
    // size stayed). Given a size on the grid, the hood takes the velocity and
    // keeps its size; emptied again, the velocity leaves the project as the
    // size alone left it.
    void aVelocityTypedForAHoodWithoutASizeIsRefusedUntilItHasOne_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("hood");
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("sizeInches");
        QTest::addColumn<QString>("velocity");
        // Both files in S.I. units: mm and m/s. The data acquisition grid
        // is reached by a command that ends the derivation, whose recompute
        // sizes every hood: the grid is the measured values one.
        QTest::addRow("connected_while_deriving.seg/hood 11")
            << QString("kept/connected_while_deriving.seg") << 11 << QString("200") << 200 / 25.4 << QString("20");
        QTest::addRow("after_another_project_deriving.seg/hood 971")
            << QString("reopen/after_another_project_deriving.seg") << 971 << QString("200") << 200 / 25.4
            << QString("20");
    }
    void aVelocityTypedForAHoodWithoutASizeIsRefusedUntilItHasOne() {
        QFETCH(QString, file);
        QFETCH(int, hood);
        QFETCH(QString, size);
        QFETCH(double, sizeInches);
        QFETCH(QString, velocity);
        ShellFixture f;
        StartWith(f, "start-up");
        const std::string path = f.folder().toStdString() + "/opened.seg";
        QVERIFY(QFile::copy(QString(TARMELO_TEST_PROJECTS "/") + file, QString::fromStdString(path)));
        Screen* schematic = Reg().Find("frmDrawing");
        OpenFrom(schematic, f, path);
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY(g.ComputeFcorrNow != 0);
        testing::ChooseFromMenuBarByCaption(schematic, {"Components", "Measured values"});
        Settle();
        auto* s = qobject_cast<MeasuredGridScreen*>(Reg().Find("frmMeas"));
        QVERIFY(s && s->isVisible());
        platform::Grid* grid = s->vsGridTable();
        const int velocityCol = CellOf(Measured::Velocity).valuesCol;
        constexpr int kDiaCol = 3;
        const Int id = static_cast<Int>(hood);
        QCOMPARE(g.Dia[id], 0.0f);
        QCOMPARE(g.Vmeas[id], 0.0f);
        const bool changed = FnProjectChangedSinceNoted();
        const std::string opened = FileASaveWrites();
        f.ui.clear();

        testing::TypeInCell(grid, testing::RowOfId(grid, id), velocityCol, velocity);
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, Said(f.ui));
        const std::string hoodName = "hood " + std::to_string(hood);
        QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                 QString::fromStdString("The velocity read at " + hoodName + " gives its airflow over its section, and " +
                                        hoodName + " has no size yet. Nothing was stored: " +
                                        "meas Vel of duct " + std::to_string(hood) +
                                        " stays as it was. Give " + hoodName +
                                        " its size (Dia, and Width for a rectangular or flat oval hood), then type "
                                        "its velocity."));
        f.ui.clear();
        QCOMPARE(g.Vmeas[id], 0.0f);
        QCOMPARE(g.Dia[id], 0.0f);
        QCOMPARE(ShownCell(grid, id, velocityCol).toDouble(), 0.0);
        QVERIFY2(Differs(opened).isEmpty(), Differs(opened).constData());
        QCOMPARE(FnProjectChangedSinceNoted(), changed);

        testing::TypeInCell(grid, testing::RowOfId(grid, id), kDiaCol, size);
        Settle();
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QVERIFY(std::fabs(g.Dia[id] / sizeInches - 1) < 1e-6);
        const std::string sized = FileASaveWrites();
        testing::TypeInCell(grid, testing::RowOfId(grid, id), velocityCol, velocity);
        Settle();
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QVERIFY(g.Vmeas[id] > 0);
        QCOMPARE(ShownCell(grid, id, velocityCol).remove(',').toDouble(), velocity.toDouble());
        QVERIFY(std::fabs(g.Dia[id] / sizeInches - 1) < 1e-6);
        testing::TypeInCell(grid, testing::RowOfId(grid, id), velocityCol, QString());
        Settle();
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QCOMPARE(g.Vmeas[id], 0.0f);
        QVERIFY2(testing::ProjectFileDifference(sized, FileASaveWrites()).empty(),
                 testing::ProjectFileDifference(sized, FileASaveWrites()).c_str());
    }

    // The start-up system opened; in every row of Quick Inputs (Project >
    // Quick inputs), and for the mains and the duct into the fan on the
    // schematic's table, a value each duct has picked again from the cell's
    // list: its shape, the elbow coefficient of .19, a count of 0 90-degree
    // elbows. File > Open of the same file asks nothing; another shape is a
    // change, and it asks.
    void aValuePickedAgainInAnyRowAsksNothingAtOpen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("col");
        for (const char* screen : {"frmQuickInput", "frmDrawing"})
            for (const int col : {kShapeCell, kFelbowCell, k90ElbowCell})
                QTest::addRow("%s/column %d", screen, col) << QString(screen) << col;
    }
    void aValuePickedAgainInAnyRowAsksNothingAtOpen() {
        QFETCH(QString, screen);
        QFETCH(int, col);
        ShellFixture f;
        const std::string path = StartWith(f, "start-up");
        OpenFrom(Reg().Find("frmDrawing"), f, path);
        auto* schematic = qobject_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
        QVERIFY(schematic && schematic->isVisible());
        Screen* s = schematic;
        if (screen == "frmQuickInput") {
            testing::ChooseFromMenuBar(schematic, {"mnuProject", "mnuQuickInputs"});
            Settle();
            s = Reg().Find("frmQuickInput");
            QVERIFY(s && s->isVisible());
        }
        f.ui.clear();
        const std::vector<Int> ducts = screen == "frmQuickInput"
                                           ? std::vector<Int>{10, 20, 30, 40, 140, 240, 340, 639, 641}
                                           : std::vector<Int>{140, 240, 340, 639};
        for (const Int id : ducts) {
            platform::Grid* grid = nullptr;
            if (screen == "frmDrawing") {
                PickDuctOnTheSchematic(schematic, id);
                grid = schematic->InputTable()->grid();
            } else {
                grid = static_cast<QuickInputScreen*>(s)->vsGridTable();
            }
            const int row = testing::RowOfId(grid, id);
            QVERIFY2(row >= 0, qPrintable(QString("no row of duct %1").arg(id)));
            QString item;
            if (col == kShapeCell) {
                QCOMPARE(g.Shape[id], Int{1});
                item = "round";
            } else if (col == kFelbowCell) {
                QCOMPARE(g.Fel[id], 0.19f);
                item = ".19  5 section, R/D=2";
            } else {
                QCOMPARE(g.NEL90[id], Int{0});
                item = "0";
            }
            testing::PickInCell(grid, row, col, item);
            Settle();
        }
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.front().prompt.c_str());
        QVERIFY(!FnProjectChangedSinceNoted());
        // No slot data in a main.
        for (const Int id : {140, 240, 340, 639}) QCOMPARE(g.Nslot[id], 0.0f);
        OpenFrom(Reg().Find(screen.toStdString()), f, path);
        QCOMPARE(SaveQuestions(f.ui), 0);

        // Another shape picked is the user's change: Open asks about it.
        platform::Grid* grid = screen == "frmDrawing"
                                   ? static_cast<SchematicScreen*>(Reg().Find("frmDrawing"))->InputTable()->grid()
                                   : static_cast<QuickInputScreen*>(Reg().Find("frmQuickInput"))->vsGridTable();
        if (screen == "frmDrawing") PickDuctOnTheSchematic(static_cast<SchematicScreen*>(Reg().Find("frmDrawing")), 140);
        testing::PickInCell(grid, testing::RowOfId(grid, 140), kShapeCell, "rectangular");
        Settle();
        QCOMPARE(g.Shape[140], Int{2});
        f.ui.answers = {vbCancel};
        OpenFrom(Reg().Find(screen.toStdString()), f, path);
        QCOMPARE(SaveQuestions(f.ui), 1);
    }

    // A project that cannot be computed, opened from the schematic after the
    // start-up system (told why once), saved, then Components > Elbows: duct
    // 10's gauge shows the default 20; 0 typed (F2, 0, Enter) gives it the
    // default back, each time, and nothing more is told. The file a save
    // then writes holds what the first save wrote.
    void aGaugeGivenZeroOnAProjectThatCannotBeComputedTellsNothing() {
        ShellFixture f;
        const std::string path = StartWith(f, "recompute raises");
        OpenFrom(Reg().Find("frmDrawing"), f, path);
        QCOMPARE(f.ui.messages.size(), std::size_t{2});
        QCOMPARE(f.ui.messages[1].title, std::string("Project cannot be computed"));
        Screen* schematic = Reg().Find("frmDrawing");
        testing::ChooseFromMenuBar(schematic, {"mnuFile", "mnuFileSave"});
        Settle();
        const ProjectFileWritten saved = ProjectFileItems();
        f.ui.clear();
        testing::ChooseFromMenuBarByCaption(schematic, {"Components", "Elbows, length, roughness"});
        Settle();
        auto* s = qobject_cast<ElbowsScreen*>(Reg().Find("frmFelbows"));
        QVERIFY(s && s->isVisible());
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(ShownCell(grid, 10, kElbowsGaugeCell), QString("20.0"));
        for (int time = 0; time < 3; ++time) {
            testing::TypeInCell(grid, testing::RowOfId(grid, 10), kElbowsGaugeCell, "0");
            Settle();
            testing::TickTimers(s);
            testing::ClickOn(s);
            Settle();
            QCOMPARE(g.Ga[10], Int{20});
            QCOMPARE(ShownCell(grid, 10, kElbowsGaugeCell), QString("20.0"));
        }
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.front().prompt.c_str());
        QVERIFY(FnSameProjectText(saved, ProjectFileItems()));
    }

    // Each kind that cannot be computed opened from the schematic after a
    // sound project (told why once), then Components > Elbows: duct 10's
    // gauge shows the default 20. 0 given through the cell's editor (the
    // table gives the default back) and 20 given leave the file a save would
    // write as it was and tell nothing; another gauge is stored, written and
    // told once more.
    void aGaugeGivenZeroAfterASoundProjectTellsNothing_data() { UncomputableKindsAsData(); }
    void aGaugeGivenZeroAfterASoundProjectTellsNothing() {
        QFETCH(QString, kind);
        ShellFixture f;
        OpenTheKindAfterASoundProject(f, kind);
        if (QTest::currentTestFailed()) return;
        testing::ChooseFromMenuBarByCaption(Reg().Find("frmDrawing"), {"Components", "Elbows, length, roughness"});
        Settle();
        auto* s = qobject_cast<ElbowsScreen*>(Reg().Find("frmFelbows"));
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(ShownCell(grid, 10, kElbowsGaugeCell), QString("20.0"));
        const std::string before = FileASaveWrites();
        const auto give = [&](const char* gauge) {
            QVERIFY(testing::StartEditIn(grid, testing::RowOfId(grid, 10), kElbowsGaugeCell));
            auto* combo = testing::OpenEditorOf<QComboBox>(grid);
            QVERIFY(combo && combo->lineEdit());
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), gauge);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            Settle();
            testing::TickTimers(s);
            testing::ClickOn(s);
            Settle();
        };
        for (const char* same : {"0", "20", "0"}) {
            give(same);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(f.ui.messages.empty(), qPrintable(QString(same) + " given:\n" + Said(f.ui)));
            QCOMPARE(g.Ga[10], Int{20});
            QCOMPARE(ShownCell(grid, 10, kElbowsGaugeCell), QString("20.0"));
            QVERIFY2(FileASaveWrites() == before, Differs(before));
        }
        give("18");
        QCOMPARE(g.Ga[10], Int{18});
        QVERIFY(FileASaveWrites() != before);
        QVERIFY2(f.ui.messages.size() == 1u, Said(f.ui));
        QCOMPARE(f.ui.messages[0].title, std::string("Project cannot be computed"));
    }

    // Each kind that cannot be computed opened from the schematic, then
    // Components > Junctions: the Fmisc each main shows (0) typed again
    // (F2, 0, Enter) leaves the file a save would write as it was, tells
    // nothing, and the next File > Open asks nothing. Another Fmisc is
    // stored, written, told once more, and asked about.
    void anFmiscTypedAgainOnAMainWritesNothing_data() { UncomputableKindsAsData(); }
    void anFmiscTypedAgainOnAMainWritesNothing() {
        QFETCH(QString, kind);
        ShellFixture f;
        const std::string path = StartWith(f, kind.toStdString().c_str());
        OpenFrom(Reg().Find("frmDrawing"), f, path);
        QVERIFY2(f.ui.messages.size() == 2, Said(f.ui));
        QCOMPARE(f.ui.messages[1].title, std::string("Project cannot be computed"));
        f.ui.clear();
        testing::ChooseFromMenuBarByCaption(Reg().Find("frmDrawing"),
                                            {"Components", "Junctions, tapers, Fmisc, single damper, helper fans"});
        Settle();
        auto* s = qobject_cast<JunctionScreen*>(Reg().Find("frmJunctionMisc"));
        QVERIFY(s && s->isVisible());
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Text(0, kFmiscCell), QString("Fmisc"));
        const std::string before = FileASaveWrites();
        for (const Int main : {140, 240, 340}) {
            QCOMPARE(ShownCell(grid, main, kFmiscCell), QString("0"));
            testing::TypeInCell(grid, testing::RowOfId(grid, main), kFmiscCell, "0");
            Settle();
            testing::TickTimers(s);
            testing::ClickOn(s);
            Settle();
            QVERIFY2(f.ui.messages.empty(), qPrintable(QString("main %1:\n").arg(main) + Said(f.ui)));
            QCOMPARE(g.Fmisc[main], 0.0f);
            QCOMPARE(g.EntryAngle[main], 0.0f);
            QVERIFY2(FileASaveWrites() == before,
                     qPrintable(QString("main %1: ").arg(main) + Differs(before)));
        }
        OpenFrom(s, f, path);
        QCOMPARE(SaveQuestions(f.ui), 0);
        f.ui.clear();

        s = qobject_cast<JunctionScreen*>(Reg().Find("frmJunctionMisc"));
        QVERIFY(s && s->isVisible());
        grid = s->vsGridTable();
        testing::TypeInCell(grid, testing::RowOfId(grid, 140), kFmiscCell, "0.5");
        Settle();
        QCOMPARE(g.Fmisc[140], 0.5f);
        QVERIFY(FileASaveWrites() != before);
        QVERIFY2(f.ui.messages.size() == 1u, Said(f.ui));
        QCOMPARE(f.ui.messages[0].title, std::string("Project cannot be computed"));
        f.ui.clear();
        f.ui.answers = {vbCancel};
        OpenFrom(s, f, path);
        QCOMPARE(SaveQuestions(f.ui), 1);
    }

    // "Measured and Fcorr" (saved while the factors are derived), screens
    // kept loaded so that the schematic stays shown behind the duct size
    // screen: "Minimum vel = default" clicked on duct 10's row stays as the
    // click left it once the command has ended (the screens shown refresh),
    // and clicked again it sets the default minimum velocity.
    void minimumVelocityDefaultStaysAsClicked() {
        ShellFixture f;
        const std::string path = StartWith(f, "measured and Fcorr");
        g.UnloadScreenOnSwitch = kFalse;
        OpenFrom(Reg().Find("frmDrawing"), f, path);
        testing::ChooseFromMenuBarByCaption(Reg().Find("frmDrawing"),
                                            {"Components", "Duct size and shape; target velocity"});
        Settle();
        auto* s = qobject_cast<DuctSizeScreen*>(Reg().Find("frmDuctSize"));
        QVERIFY(s && s->isVisible());
        QVERIFY(Reg().Find("frmDrawing") && Reg().Find("frmDrawing")->isVisible());
        platform::Grid* grid = s->vsGridTable();
        testing::ClickCell(grid, testing::RowOfId(grid, 10), 1);
        Settle();
        QCOMPARE(g.CurrentId, Int{10});
        f.ui.clear();
        QCheckBox* box = s->chkSetToMinVel();
        QCOMPARE(g.Vt[10], g.Vt[0]);
        QVERIFY(box->isChecked());
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(box, Qt::LeftButton);
            Settle();
            QVERIFY2(!box->isChecked(), qPrintable(QString("ticked again after click %1").arg(click + 1)));
            QTest::mouseClick(box, Qt::LeftButton);
            Settle();
            QVERIFY(box->isChecked());
            QCOMPARE(g.Vt[10], g.Vt[0]);
        }
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.front().prompt.c_str());
    }

    // "Main left with a sole branch" opened from the schematic: main 140 is
    // fed by the sole branch 20 alone, as the file holds it. Others feed it:
    // its hood cells show none and open no editor, on Quick Inputs and in
    // the schematic's table; hood 20's do.
    void aDuctFedByOthersOffersNoHoodValue() {
        ShellFixture f;
        const std::string path = StartWith(f, "main left with a sole branch");
        OpenFrom(Reg().Find("frmDrawing"), f, path);
        auto* schematic = qobject_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
        QVERIFY(schematic && schematic->isVisible());
        QCOMPARE(g.UPb2[140], Int{20});
        QCOMPARE(g.UPcoll[140], Int{0});
        QCOMPARE(g.Fhood[140], 0.0f);
        PickDuctOnTheSchematic(schematic, 140);
        platform::Grid* table = schematic->InputTable()->grid();
        QCOMPARE(ShownCell(table, 140, kFhoodCell), QString("----"));
        QVERIFY(!testing::StartEditIn(table, testing::RowOfId(table, 140), kFhoodCell));
        PickDuctOnTheSchematic(schematic, 20);
        QVERIFY(testing::StartEditIn(table, testing::RowOfId(table, 20), kFhoodCell));
        QTest::keyClick(testing::OpenEditor(table), Qt::Key_Escape);
        Settle();

        testing::ChooseFromMenuBar(schematic, {"mnuProject", "mnuQuickInputs"});
        Settle();
        auto* quick = qobject_cast<QuickInputScreen*>(Reg().Find("frmQuickInput"));
        QVERIFY(quick && quick->isVisible());
        platform::Grid* grid = quick->vsGridTable();
        for (const int col : {10, 11, kFhoodCell, 21, 22})
            QCOMPARE(ShownCell(grid, 140, col), QString("----"));
        QVERIFY(!testing::StartEditIn(grid, testing::RowOfId(grid, 140), kFhoodCell));
        QVERIFY(testing::StartEditIn(grid, testing::RowOfId(grid, 20), kFhoodCell));
        QTest::keyClick(testing::OpenEditor(grid), Qt::Key_Escape);
        Settle();
        QCOMPARE(g.Fhood[140], 0.0f);
        QVERIFY(!FnProjectChangedSinceNoted());
    }

private:
    // The kind (or the file) opened from the schematic, the measured values
    // screen (and the acquisition screen from its Action menu), the value
    // typed and typed back (or emptied) in the row's cell.
    void TypeAMeasuredValueBack(bool acquisition) {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(int, quantity);
        QFETCH(int, duct);
        QFETCH(QString, typed);
        QFETCH(bool, emptied);
        QFETCH(bool, saved);
        const Measured m = static_cast<Measured>(quantity);
        ShellFixture f;
        std::string path;
        if (file.isEmpty()) {
            path = StartWith(f, kind.toStdString().c_str());
        } else {
            StartWith(f, "start-up");
            path = f.folder().toStdString() + "/opened.seg";
            QVERIFY(QFile::copy(QString(TARMELO_TEST_PROJECTS "/") + file, QString::fromStdString(path)));
        }
        Screen* schematic = Reg().Find("frmDrawing");
        OpenFrom(schematic, f, path);
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY(!FnProjectChangedSinceNoted());
        QVERIFY(g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0);
        if (!file.isEmpty()) QVERIFY2(g.ComputeFcorrNow != 0, "the file is not saved while deriving");
        // File > Save of the project as the Open left it: what the save after
        // the edits must write again.
        std::string savedAtOpen;
        if (saved) {
            testing::ChooseFromMenuBar(schematic, {"mnuFile", "mnuFileSave"});
            Settle();
            savedAtOpen = testing::ReadFile(path);
            QVERIFY(!savedAtOpen.empty());
        }
        testing::ChooseFromMenuBarByCaption(schematic, {"Components", "Measured values"});
        Settle();
        const char* name = "frmMeas";
        if (acquisition) {
            // The command ends a derivation under way: the user's change.
            testing::ChooseFromMenuBar(Reg().Find("frmMeas"), {"mnuAction", "mnuAcquireMeas"});
            Settle();
            name = "frmMeasDataAcquisition";
        }
        const bool measuredMode = g.UseMeasuredValues != 0, deriving = g.ComputeFcorrNow != 0;
        const bool changed = FnProjectChangedSinceNoted();
        const std::string opened = FileASaveWrites();
        auto* s = qobject_cast<MeasuredGridScreen*>(Reg().Find(name));
        QVERIFY(s && s->isVisible());
        platform::Grid* grid = s->vsGridTable();
        const int col = acquisition ? CellOf(m).acquisitionCol : CellOf(m).valuesCol;
        const Single* stored = StoredOf(m, static_cast<Int>(duct));
        // Pressures are kept as magnitudes, as the grids show them.
        const Single held = std::fabs(*stored);
        // An emptied cell is a reading the duct lacks, as the file had it.
        if (emptied) QCOMPARE(held, 0.0f);
        const Single other = !typed.isEmpty()                 ? typed.toFloat()
                             : m == Measured::Temperature     ? 95.0f
                             : m == Measured::HumidityRatio ? 0.011f
                             : held != 0                    ? held * 1.25f
                                                            : 1.5f;
        const QString otherText = typed.isEmpty() ? QString::number(other, 'g', 9) : typed;
        const QString heldText = emptied ? QString() : QString::number(held, 'g', 9);
        f.ui.clear();
        for (const auto& [text, value] : {std::pair{otherText, other}, std::pair{heldText, held}}) {
            const int row = testing::RowOfId(grid, duct);
            QVERIFY2(row >= 0, qPrintable(QString("no row of duct %1").arg(duct)));
            testing::TypeInCell(grid, row, col, text);
            Settle();
            // In S.I. units the cell shows what was typed; the project keeps
            // it in inch-pound units.
            if (g.SIUnits != 0 && value != 0)
                QCOMPARE(ShownCell(grid, duct, col).remove(',').toDouble(), text.toDouble());
            else
                QCOMPARE(std::fabs(*stored), value);
        }
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QCOMPARE(g.UseMeasuredValues != 0, measuredMode);
        QCOMPARE(g.ComputeFcorrNow != 0, deriving);
        QVERIFY2(Differs(opened).isEmpty(), Differs(opened).constData());
        QCOMPARE(FnProjectChangedSinceNoted(), changed);
        if (saved) {
            testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileSave"});
            Settle();
            QVERIFY2(f.ui.messages.size() == 1 && f.ui.messages[0].prompt.starts_with("File saved"), Said(f.ui));
            f.ui.clear();
            const std::string difference = testing::ProjectFileDifference(savedAtOpen, testing::ReadFile(path));
            QVERIFY2(difference.empty(), difference.c_str());
        }
        if (changed) return;
        OpenFrom(s, f, path);
        QCOMPARE(SaveQuestions(f.ui), 0);
    }
};

// The program's own application object: the end of a command brings the
// screens shown up to date through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    NothingChangedTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "nothing_changed_test.moc"
