// Roads through the schematic that once saved a file which reopened as
// another project, each taken as the user takes it (the real menu items,
// pop-ups, buttons and boxes), saved through the File menu and opened
// through it in a program just started: the open counts the project
// unchanged, a save then would write the file opened, and File > Save
// writes it again byte for byte (the moment of saving aside).
// - An air-cleaning device made a duct ("Convert air-cleaner to duct"),
//   also in a project that cannot be computed: the airflow of variable 303
//   of a duct the recompute never came to was read as its dry airflow.
// - A damper or booster fan set from the junction's imbalance, after File >
//   New keeping the values and an edit of the estimate screen: on a
//   project whose pressures are no numbers the coefficient was none either,
//   and saved as 0.
// - A new hood connected while correction factors are derived, or to a
//   project that cannot be computed: the open gave it the slot inputs (and
//   the airflow) the connection had not.
// - The air typed for a hood connected while correction factors are
//   derived, then another duct's length typed: the defaults' dry bulb and
//   humidity came back in its place, in the session and in the open.
// Each over the kinds of project where the road can be taken.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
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
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/widgets.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/measured/measured_values_screen.h"
#include "platform/grid.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "support/airflow_places.h"
#include "support/box_user.h"
#include "support/file_menu_roads.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/popup_menu.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ChooseFromMenuBar;
using tml::testing::ChooseFromMenuBarByCaption;
using tml::testing::FrontName;
using tml::testing::OpenThroughTheMenu;
using tml::testing::PickFromDuctStuff;
using tml::testing::ReopensAsItself;
using tml::testing::ProjectFileDifference;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::ReopensAsItself;
using tml::testing::ReadFile;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::SaveAsThroughTheMenu;
using tml::testing::ShowSchematic;
using tml::testing::ShellFixture;
using tml::testing::StartAFreshProgram;

namespace {

const QString kDampers = "mnuDuctStuffChoice(2)";
const QString kConnect = "mnuDuctStuffChoice(1)";
const QString kToDuct = "mnuDuctStuffChoice(7)";

void Settle() { QCoreApplication::sendPostedEvents(); }

Screen* Front() { return Reg().FrontScreen(); }


// How many boxes said why the project cannot be computed.
int ToldCannotBeComputed(const tml::testing::FakeUi& ui, std::size_t from = 0) {
    int told = 0;
    for (std::size_t i = from; i < ui.messages.size(); ++i)
        if (ui.messages[i].title == "Project cannot be computed") ++told;
    return told;
}

// The kinds of project a road is taken on, by the test's rule.
void KindsAsData(const std::function<bool(const ProjectKind&)>& takes) {
    QTest::addColumn<int>("kind");
    const auto& kinds = ProjectKinds();
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (takes(kinds[k])) QTest::newRow(kinds[k].name) << static_cast<int>(k);
}

// The kind of the row, made as the catalogue makes it, a damper shut
// completely opened again as its file gives it back (the file has no place
// for it, and the save says so).
const ProjectKind& KindOfRow(int kind) { return ProjectKinds()[static_cast<std::size_t>(kind)]; }

const ProjectKind& BuildKindOfRow(int kind) {
    const ProjectKind& k = KindOfRow(kind);
    k.build();
    if (tml::testing::OpenShutDampers()) tml::testing::ComputeAsFarAsItGoes();
    return k;
}

// The project file of the tests' data copied into the test's folder, and
// opened there through the menu.
QString OpenCopyOf(ShellFixture& f, const std::string& source, const QString& name) {
    const QString path = f.folder() + "/" + name;
    QFile::copy(QString::fromStdString(source), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    tml::testing::ShowAsRunning("frmBegin");
    OpenThroughTheMenu(f, path);
    return path;
}

// Device 630 made a duct on the schematic, as the menu bar's Duct stuff
// offers it for the active duct.
void ConvertDeviceToDuct(ShellFixture& f, SchematicScreen* s) {
    QVERIFY(s);
    QVERIFY(g.AirCleanerNo[630] > 0);
    QVERIFY(!PickFromDuctStuff(s, 630, {}).failure.size());
    QCOMPARE(g.CurrentId, Int{630});
    f.ui.answers = {vbYes};
    ChooseFromMenuBar(s, {"mnuDuctStuff", kToDuct});
    Settle();
    QCOMPARE(g.AirCleanerNo[630], Int{0});
}

// On every duct whose pop-up offers one, a booster fan or else a damper set
// from the imbalance its junction shows; returns how many were set.
int SetBoostersAndDampers(SchematicScreen* s) {
    int set = 0;
    for (Int id = 1; id < kFanInletId; ++id) {
        if (!g.IdInUse[id] || s->ButtonIndexOfId(id) == 0) continue;
        for (const char* item : {"mnuUseBoosterFan", "mnuSetDamperManually"})
            if (PickFromDuctStuff(s, id, {kDampers, item}).chosen) {
                Settle();
                ++set;
                break;
            }
    }
    return set;
}

// The first hood end of the project with a free first branch place.
Int HoodWithAFreeBranch() {
    for (Int id = 1; id < kFanInletId; ++id)
        if (g.IdInUse[id] && FnIsBranchEntry(id) && g.UPb1[id] == 0) return id;
    return 0;
}

// An ID no duct of the project uses, below the hoods' tens.
Int UnusedId() {
    for (Int id = 11; id < 100; ++id)
        if (!g.IdInUse[id]) return id;
    return 0;
}

// "Connect new duct upstream of" the hood, n typed into the first branch
// box and "Accept New Connections".
void ConnectUpstream(SchematicScreen* s, Int hood, Int n) {
    QVERIFY(PickFromDuctStuff(s, hood, {kConnect}).chosen);
    QLineEdit* box = s->txtIDinput(1);
    QVERIFY(box->isVisible());
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QString::number(n));
    QTest::mouseClick(s->cmdAcceptIds(0), Qt::LeftButton);
    Settle();
    QCOMPARE(g.UPb1[hood], n);
}

}  // namespace

class RoadsReopenTest : public QObject {
    Q_OBJECT
private slots:
    // The project of the file, which cannot be computed (its
    // altitude far outside its limits): the device made a duct, the
    // project said once to be one that cannot be computed, saved.
    void aDeviceMadeADuctInAProjectThatCannotBeComputedReopens() {
        ShellFixture f;
        OpenCopyOf(f, TARMELO_TEST_PROJECTS "/recompute/altitude_out_of_limits.seg", "altitude.seg");
        QCOMPARE(g.Altitude, -1e30f);
        SchematicScreen* s = ShowSchematic();
        const std::size_t before = f.ui.messages.size();
        ConvertDeviceToDuct(f, s);
        QCOMPARE(ToldCannotBeComputed(f.ui, before), 1);
        const QString path = f.folder() + "/uncomputable_device_converted.seg";
        SaveAsThroughTheMenu(f, path);
        const QString wrong = ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The same road on every kind whose device 630 the menu can make a
    // duct, those that cannot be computed among them.
    void aDeviceMadeADuctReopensOnEveryKind_data() {
        KindsAsData([](const ProjectKind& k) {
            k.build();
            return g.AirCleanerNo[630] > 0;
        });
    }
    void aDeviceMadeADuctReopensOnEveryKind() {
        QFETCH(int, kind);
        ShellFixture f;
        BuildKindOfRow(kind);
        SchematicScreen* s = ShowSchematic();
        ConvertDeviceToDuct(f, s);
        const QString path = f.folder() + "/converted.seg";
        SaveAsThroughTheMenu(f, path);
        const QString wrong = ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // File > New keeping the values, a booster fan or damper set on the
    // schematic wherever one is offered, a dimension of hood 10 typed on the
    // estimate screen, File > Save As. On a project whose pressures are no
    // numbers no duct is offered one: every coefficient stays a number.
    void aDamperSetAfterNewReopensOnEveryKind_data() {
        KindsAsData([](const ProjectKind&) { return true; });
    }
    void aDamperSetAfterNewReopensOnEveryKind() {
        QFETCH(int, kind);
        ShellFixture f;
        const ProjectKind& k = BuildKindOfRow(kind);
        SchematicScreen* s = ShowSchematic();
        QVERIFY(s);
        f.ui.answers = {vbNo};  // the defaults kept
        Choose(s, "mnuFileNew");
        Settle();
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        s = ShowSchematic();
        const int set = SetBoostersAndDampers(s);
        if (k.computes) QVERIFY2(set != 0, "no duct offers a booster fan or a damper");
        for (Int id = 1; id <= kMaxDuctId; ++id)
            QVERIFY2(std::isfinite(g.DamperCoefficient[id]), qPrintable(QString("duct %1").arg(id)));

        if (g.IdInUse[10] && FnIsBranchEntry(10)) {
            g.CurrentId = 10;
            auto* e = qobject_cast<EstimateScreen*>(tml::testing::ShowAsRunning("frmEstimateQ"));
            QVERIFY(e);
            tml::testing::ClickCell(e->vsGridTable(), 2, 2);
            const Single width = g.HoodFaceWidth[10];
            tml::testing::EnterInBox(e->txtInputValue(0), "30");
            Settle();
            QVERIFY(g.HoodFaceWidth[10] != width);
        }
        const QString path = f.folder() + "/after_new_and_edits.seg";
        SaveAsThroughTheMenu(f, path);
        QCOMPARE(g.CurrentFileName, path.toStdString());
        const QString wrong = ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The road: the S.I. plant with factors derived from its
    // readings, "Compute Fcorr values now" on the measured values screen,
    // then on the schematic a new hood 11 connected upstream of 10: it takes
    // the slot inputs a hood connected outside the derivation takes, and
    // File > Save writes a file that reopens as itself.
    void aHoodConnectedWhileFactorsAreDerivedReopens() {
        ShellFixture f;
        const QString path = OpenCopyOf(f, TARMELO_TEST_PROJECTS "/calibration/si_measured_with_factors.seg",
                                        "si_measured_with_factors.seg");
        QCOMPARE(g.CurrentFileName, path.toStdString());
        ChooseFromMenuBarByCaption(Front(), {"Components", "Measured values"});
        Settle();
        auto* m = qobject_cast<MeasuredValuesScreen*>(Front());
        QVERIFY2(m, FrontName().c_str());
        QVERIFY(m->cmdComputeFcorrNow()->isEnabled());
        QTest::mouseClick(m->cmdComputeFcorrNow(), Qt::LeftButton);
        Settle();
        QVERIFY(g.ComputeFcorrNow != 0);
        ChooseFromMenuBarByCaption(Front(), {"Project", "Schematic"});
        Settle();
        QCOMPARE(FrontName(), std::string("frmDrawing"));
        SchematicScreen* s = ShowSchematic();
        QVERIFY(!g.IdInUse[11]);
        ConnectUpstream(s, 10, 11);
        QVERIFY(g.ComputeFcorrNow != 0);
        // What a hood connected outside the derivation takes at once.
        QCOMPARE(g.Fslot[11], 1.78f);
        QCOMPARE(g.Nslot[11], 1.0f);
        QCOMPARE(g.Lslot[11], 30.0f);
        Choose(Front(), "mnuFileSave");
        Settle();
        const QString wrong = ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A new hood connected while factors are derived, on every kind a
    // derivation can be started on, and outside the derivation on every
    // kind: where the project cannot be computed the connection is told so
    // and still gives the hood what the open gives it.
    void aHoodConnectedReopensOnEveryKind_data() {
        KindsAsData([](const ProjectKind&) { return true; });
    }
    void aHoodConnectedReopensOnEveryKind() {
        QFETCH(int, kind);
        for (const bool deriving : {true, false}) {
            if (deriving && !KindOfRow(kind).computes) continue;
            ShellFixture f;
            BuildKindOfRow(kind);
            // A kind saved while deriving is not taken outside it.
            if (!deriving && g.ComputeFcorrNow != 0) continue;
            if (deriving) {
                UserInterface& user = UI();
                InstallUserInterface(nullptr);
                tml::testing::StartADerivation();
                InstallUserInterface(&user);
                QVERIFY(g.ComputeFcorrNow != 0);
            }
            SchematicScreen* s = ShowSchematic();
            const Int hood = HoodWithAFreeBranch(), n = UnusedId();
            QVERIFY(hood != 0 && n != 0);
            ConnectUpstream(s, hood, n);
            QCOMPARE(g.ComputeFcorrNow != 0, deriving);
            const QString path = f.folder() + "/connected.seg";
            SaveAsThroughTheMenu(f, path);
            const QString wrong = ReopensAsItself(f, path);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString(deriving ? "deriving: " : "not deriving: ") + wrong));
        }
    }

    // A project saved while factors are derived, with hood 11 connected
    // meanwhile (no velocity read at it, so no airflow): on the schematic's
    // table hood 11's length typed and typed back leaves the file opened (the
    // edit gave the hood a slot height the open had not), and the project
    // counts unchanged.
    void aHoodsLengthTypedBackOnTheSchematicsTableLeavesTheFileOpened() {
        ShellFixture f;
        StartAFreshProgram();
        const QString path = OpenCopyOf(f, TARMELO_TEST_PROJECTS "/kept/connected_while_deriving.seg", "deriving.seg");
        QCOMPARE(g.CurrentFileName, path.toStdString());
        QVERIFY(g.ComputeFcorrNow != 0);
        const std::string opened = ProjectFileTextASaveWrites();
        SchematicScreen* s = ShowSchematic();
        s->cboIDs_Click("11");
        platform::Grid* grid = s->InputTable()->grid();
        QCOMPARE(grid->Text(1, 29), QString("Length"));
        QCOMPARE(g.Length[11], 0.0f);
        tml::testing::TypeInCell(grid, 2, 29, "33");
        QVERIFY(FnProjectChangedSinceNoted());
        tml::testing::TypeInCell(grid, 2, 29, "0");
        QCOMPARE(g.Length[11], 0.0f);
        QVERIFY(!FnProjectChangedSinceNoted());
        QCOMPARE(QString::fromStdString(ProjectFileDifference(opened, ProjectFileTextASaveWrites())), QString());
    }

    // The same project's modes ended on the measured values screen, by its
    // Action menu ("Compute Fcorr values now" unticked, then "Use Fcorr
    // values ..." unticked) and by its box: saved through the File menu, the
    // project opens in a program just started as it was left (hood 11's
    // input airflow was 0 in the program that ended the modes and the
    // default airflow after the open).
    void theModesEndedOnTheMeasuredValuesScreenReopenAsLeft_data() {
        QTest::addColumn<bool>("byTheBox");
        QTest::newRow("Action menu") << false;
        QTest::newRow("box") << true;
    }
    void theModesEndedOnTheMeasuredValuesScreenReopenAsLeft() {
        QFETCH(bool, byTheBox);
        ShellFixture f;
        StartAFreshProgram();
        OpenCopyOf(f, TARMELO_TEST_PROJECTS "/kept/connected_while_deriving.seg", "deriving.seg");
        ChooseFromMenuBarByCaption(Front(), {"Components", "Measured values"});
        Settle();
        auto* m = qobject_cast<MeasuredValuesScreen*>(Front());
        QVERIFY2(m, FrontName().c_str());
        QVERIFY(g.ComputeFcorrNow != 0);
        Choose(m, "mnuComputeFcorr");
        Settle();
        QCOMPARE(g.ComputeFcorrNow, Int{0});
        QVERIFY(g.UseMeasuredValues != 0);
        if (byTheBox) {
            auto* box = m->findChild<QCheckBox*>("chkUseFcorrValues");
            QVERIFY(box && box->isEnabled());
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        } else {
            Choose(m, "mnuUseFcorr");
        }
        Settle();
        QCOMPARE(g.UseMeasuredValues, Int{0});
        QCOMPARE(g.Qinput[11], g.DefaultMinimumAirflow);
        const QString path = f.folder() + "/modes_ended.seg";
        SaveAsThroughTheMenu(f, path);
        const QString wrong = ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Hood 11 of the same project has no airflow until a velocity is read
    // at it. Its dry bulb, relative humidity or humidity ratio typed on the
    // airflow screen, or its Tduct or Hum.Rat. on a duct table, then main
    // 140's length typed on Quick inputs: the hood keeps the air typed, the
    // save reopens with it in a program just started, and so it does when
    // the derivation ends on the measured values screen (the hood then
    // takes the default airflow).
    void theAirTypedForAHoodConnectedWhileDerivingOutlivesAnotherDuctsEdit_data() {
        tml::testing::AirPlacesAsData("95", "30", "0.012");
    }
    void theAirTypedForAHoodConnectedWhileDerivingOutlivesAnotherDuctsEdit() {
        QFETCH(QString, screen);
        QFETCH(int, col);
        QFETCH(QString, typed);
        using tml::testing::Show;
        constexpr int kLength = 29;
        ShellFixture f;
        StartAFreshProgram();
        OpenCopyOf(f, TARMELO_TEST_PROJECTS "/reopen/hood_11_connected_while_deriving.seg", "deriving.seg");
        QVERIFY(g.ComputeFcorrNow != 0 && g.SIUnits == 0);
        QVERIFY(FnIsBranchEntry(11) != 0 && g.Qinput[11] == 0);
        platform::Grid* grid = tml::testing::AirPlaceGrid(screen, 11);
        QVERIFY(RowOfId(grid, 11) > 0);
        f.ui.clear();
        tml::testing::TypeInCell(grid, RowOfId(grid, 11), col, typed);
        Settle();
        QVERIFY2(f.ui.messages.empty(), f.ui.lastMessage().c_str());
        const double value = typed.toDouble();
        const bool dryBulb = typed == "95", relativeHumidity = typed == "30";
        const auto airTyped = [&](const char* when) -> QString {
            const bool held = dryBulb            ? g.Tdb[11] == Single(value)
                              : relativeHumidity ? std::fabs(g.RelHum[11] - value) < 0.01
                                                 : g.H2O[11] == Single(value);
            if (held) return {};
            return QString("%1: Tdb %2, RH %3, H2O %4 for %5 typed")
                .arg(when)
                .arg(g.Tdb[11], 0, 'g', 9)
                .arg(g.RelHum[11], 0, 'g', 9)
                .arg(g.H2O[11], 0, 'g', 9)
                .arg(typed);
        };
        QVERIFY2(airTyped("typed").isEmpty(), qPrintable(airTyped("typed")));
        const Single tdb = g.Tdb[11], h2o = g.H2O[11];

        auto* quick = Show<QuickInputScreen>("frmQuickInput", 140);
        platform::Grid* table = quick->vsGridTable();
        QCOMPARE(table->Text(1, kLength), QString("Length, ft"));
        tml::testing::TypeInCell(table, RowOfId(table, 140), kLength, "33");
        Settle();
        QCOMPARE(g.Length[140], 33.0f);
        QVERIFY2(airTyped("after 140's length").isEmpty(), qPrintable(airTyped("after 140's length")));
        QCOMPARE(g.Tdb[11], tdb);
        QCOMPARE(g.H2O[11], h2o);

        const QString path = f.folder() + "/typed.seg";
        SaveAsThroughTheMenu(f, path);
        QString wrong = ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(g.ComputeFcorrNow != 0);
        QCOMPARE(g.Tdb[11], tdb);
        QCOMPARE(g.H2O[11], h2o);

        // "Compute Fcorr values now" unticked on the measured values screen.
        ChooseFromMenuBarByCaption(Front(), {"Components", "Measured values"});
        Settle();
        auto* m = qobject_cast<MeasuredValuesScreen*>(Front());
        QVERIFY2(m, FrontName().c_str());
        Choose(m, "mnuComputeFcorr");
        Settle();
        QCOMPARE(g.ComputeFcorrNow, Int{0});
        QCOMPARE(g.Qinput[11], g.DefaultMinimumAirflow);
        QCOMPARE(g.Tdb[11], tdb);
        QCOMPARE(g.H2O[11], h2o);
        SaveAsThroughTheMenu(f, f.folder() + "/derivation_ended.seg");
        wrong = ReopensAsItself(f, f.folder() + "/derivation_ended.seg");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(g.Tdb[11], tdb);
        QCOMPARE(g.H2O[11], h2o);
    }
};

// The program's own application object: a command the pop-up menus run
// outside a handler's trap meets the program's last guard, as in the
// running program.
static int RunTestFile(int argc, char** argv) {
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    RoadsReopenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "roads_reopen_test.moc"
