// What the defaults give the ducts, on the roads a user takes to it, is what
// the open of the project's save gives them in a program just started: each
// over-write box of the defaults screen ticked after its default was
// changed there (a box typed in, the gauge's slider, the roughness and
// basis menus), over every kind of project, saved through the File menu;
// the modes ended afterwards on the measured values screen, in the program
// and in the open of its save alike. And on the roads of the files the suite
// keeps: a hood connected while factors are derived given the basis picked
// from the defaults' menu; the dry bulb over-written while a hood's air was
// read, the box saying which hood keeps its own; File > New on the measured
// values screen after one of its Components items.
#include <QAbstractSlider>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/measured/measured_values_screen.h"
#include "screens/settings/defaults_screen.h"
#include "shell/menubar.h"
#include "support/file_menu_roads.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::ChooseFromMenuBar;
using tml::testing::ChooseFromMenuBarByCaption;
using tml::testing::FrontName;
using tml::testing::OpenThroughTheMenu;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Reg;
using tml::testing::SaveAsThroughTheMenu;
using tml::testing::ShellFixture;
using tml::testing::StartAFreshProgram;

namespace {

void Settle() {
    QCoreApplication::sendPostedEvents();
    tml::testing::FlushUnloads();
}

Screen* Front() { return Reg().FrontScreen(); }

bool InTheModes() { return g.ComputeFcorrNow != 0 || g.UseMeasuredValues != 0; }

// A file of the suite's data, copied into the test's folder with the
// diameter lists beside it, opened through File > Open in a program just
// started.
QString OpenCopyOf(ShellFixture& f, const std::string& file) {
    const QString path = QString::fromStdString(testing::CopyOfSuiteFile(file, f.folder().toStdString()));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    StartAFreshProgram();
    OpenThroughTheMenu(f, path);
    return path;
}

// Components > Measured values from the screen in front.
MeasuredValuesScreen* ShowMeasuredValues() {
    ChooseFromMenuBarByCaption(Front(), {"Components", "Measured values"});
    Settle();
    return qobject_cast<MeasuredValuesScreen*>(Front());
}

// The modes ended as a user ends them: on the measured values screen
// "Compute Fcorr values now" unticked from its Action menu, then "Use Fcorr
// values in system calculations" cleared where it is ticked and can be;
// measured mode set before any factors were derived on the toggles screen
// ("Use measured values to model system"). False where they did not end.
bool EndTheModes() {
    if (!InTheModes()) return true;
    MeasuredValuesScreen* m = ShowMeasuredValues();
    if (!m) return false;
    if (g.ComputeFcorrNow != 0) {
        ChooseFromMenuBar(m, {"mnuAction", "mnuComputeFcorr"});
        Settle();
    }
    if (auto* use = m->findChild<QCheckBox*>("chkUseFcorrValues"); use && use->isChecked() && use->isEnabled()) {
        use->click();
        Settle();
    }
    if (g.UseMeasuredValues != 0) {
        ChooseFromMenuBarByCaption(Front(), {"Project", "Toggles"});
        Settle();
        auto* toggles = Front()->findChild<QCheckBox*>("chkToggles(0)");
        if (!toggles || !toggles->isChecked()) return false;
        toggles->click();
        Settle();
        ChooseFromMenuBarByCaption(Front(), {"Project", "Schematic"});
        Settle();
    }
    return !InTheModes();
}

// Project > Defaults from the screen in front ("Default" on the measured
// data screens).
DefaultsScreen* ShowDefaults() {
    testing::ChooseFromMenuBarWhere(Front(), {"Project", "Default"}, [](const QAction* a, const QString& caption) {
        const QString shown = QString::fromStdString(menus::ShownCaption(a->text().toStdString()));
        return shown == caption || (caption == "Default" && shown == "Defaults");
    });
    Settle();
    return qobject_cast<DefaultsScreen*>(Front());
}

// Types into a box of the defaults screen as the user does, ended with Enter.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
}

// A number in the units the screen shows, from its inch-pound value.
QString Shown(double inchPound, Int unitKind) { return QString::number(inchPound * FnUnitFactor(unitKind)); }

// An over-write box, and how its default is changed on the screen first.
struct OverWrite {
    const char* name;
    int box;
    std::function<void(DefaultsScreen*)> change;
};
const std::vector<OverWrite>& OverWrites() {
    constexpr Int kLength = 4, kVelocity = 5, kAirflow = 6;
    static const std::vector<OverWrite> boxes = {
        {"airflow", 0, [](DefaultsScreen* s) { Type(s->txtDefaultValue(0), Shown(1234, kAirflow)); }},
        {"dry bulb", 1, [](DefaultsScreen* s) { Type(s->txtDefaultValue(1), g.SIUnits ? "10" : "50"); }},
        {"humidity ratio", 2, [](DefaultsScreen* s) { Type(s->txtDefaultValue(6), "0.011"); }},
        {"target velocity", 3, [](DefaultsScreen* s) { Type(s->txtDefaultValue(3), Shown(3600, kVelocity)); }},
        {"hood entry coefficient", 4, [](DefaultsScreen* s) { Type(s->txtDefaultValue(4), "0.4"); }},
        {"slot entry coefficient", 5, [](DefaultsScreen* s) { Type(s->txtDefaultValue(5), "1.6"); }},
        {"gauge", 6,
         [](DefaultsScreen* s) {
             s->HScrollGauge()->triggerAction(QAbstractSlider::SliderSingleStepSub);
             s->HScrollGauge()->triggerAction(QAbstractSlider::SliderSingleStepSub);
         }},
        {"length", 7, [](DefaultsScreen* s) { Type(s->txtDefaultValue(7), Shown(12, kLength)); }},
        {"elbow coefficient", 11, [](DefaultsScreen* s) { Type(s->txtDefaultValue(11), "0.3"); }},
        {"lateral angle", 12, [](DefaultsScreen* s) { Type(s->txtDefaultValue(12), "30"); }},
        {"roughness", 13,
         [](DefaultsScreen* s) {
             testing::PickFromPopup(s, s->button("cmdToggleRoughness"), "mnuRoughness", "mnuRoughnessChoice(9)");
         }},
        {"basis Qaltitude", 14,
         [](DefaultsScreen* s) {
             testing::PickFromPopup(s, s->button("cmdAirflowBasedOn"), "mnuAirflowChoice", "mnuQchoice(1)");
         }},
        {"basis measured velocity", 14,
         [](DefaultsScreen* s) {
             testing::PickFromPopup(s, s->button("cmdAirflowBasedOn"), "mnuAirflowChoice", "mnuQchoice(3)");
         }},
    };
    return boxes;
}

// The project in the program against the open of its save (path) in a
// program just started, the modes ended in both where endTheModes: "" where
// they are the same project (a result within the recompute's settling),
// else what differs.
QString AgainstTheOpenOfItsSave(ShellFixture& f, const QString& path, bool endTheModes) {
    if (endTheModes && !EndTheModes()) return "the modes did not end";
    const ProjectFileWritten here = ProjectFileItems();
    StartAFreshProgram();
    OpenThroughTheMenu(f, path);
    if (g.CurrentFileName != path.toStdString()) return "the save did not open";
    if (FnProjectChangedSinceNoted()) return "the open counts the project changed";
    if (endTheModes && !EndTheModes()) return "the modes did not end in the open of the save";
    const ProjectFileWritten reopened = ProjectFileItems();
    if (testing::FnSameProjectText(here, reopened)) return "";
    return QString::fromStdString(testing::ProjectFileDifference(here.text, reopened.text));
}

QString Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt);
    return all.join("\n");
}

}  // namespace

class DefaultsReopenTest : public QObject {
    Q_OBJECT
private slots:
    // Every box over every kind: the kind saved and opened through the File
    // menu (in a program that held nothing before, another kind, or another
    // kind worked on through the screens, in turn), Project > Defaults, the
    // default changed and its box ticked, saved through File > Save As: the
    // program holds the project the open of its save gives in a program
    // just started, and so it does when the modes end on the measured
    // values screen, in both, where the project was in them.
    void everyOverWriteBoxGivesWhatTheOpenOfTheSaveGives_data() {
        QTest::addColumn<int>("kind");
        const auto& kinds = ProjectKinds();
        for (std::size_t k = 0; k < kinds.size(); ++k) QTest::newRow(kinds[k].name) << static_cast<int>(k);
    }
    void everyOverWriteBoxGivesWhatTheOpenOfTheSaveGives() {
        QFETCH(int, kind);
        ShellFixture f;
        const QString kindFile = QString::fromStdString(
            testing::SaveProjectKind(ProjectKinds()[static_cast<std::size_t>(kind)], f.folder().toStdString()));
        const QString saved = f.folder() + "/over-written.seg";
        const std::vector<testing::ProgramBefore> before =
            testing::ProgramsBefore(ProjectKinds()[static_cast<std::size_t>(kind)]);
        std::size_t turn = 0;
        for (const OverWrite& o : OverWrites()) {
            StartAFreshProgram();
            before[turn++ % before.size()].make();
            OpenThroughTheMenu(f, kindFile);
            QVERIFY2(g.CurrentFileName == kindFile.toStdString(), o.name);
            DefaultsScreen* s = ShowDefaults();
            QVERIFY2(s, FrontName().c_str());
            o.change(s);
            QCheckBox* box = s->chkOverRideWithDefaults(o.box);
            QVERIFY2(box && box->isVisible(), o.name);
            QTest::mouseClick(box, Qt::LeftButton);
            Settle();
            QVERIFY2(box->isChecked(), o.name);
            SaveAsThroughTheMenu(f, saved);
            QVERIFY2(g.CurrentFileName == saved.toStdString(), o.name);
            const bool modes = InTheModes();
            const QString wrong = AgainstTheOpenOfItsSave(f, saved, false);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString(o.name) + ": " + wrong));
            if (!modes) continue;
            // Over again, the modes ended after the save in each program.
            StartAFreshProgram();
            OpenThroughTheMenu(f, kindFile);
            s = ShowDefaults();
            o.change(s);
            QTest::mouseClick(s->chkOverRideWithDefaults(o.box), Qt::LeftButton);
            Settle();
            SaveAsThroughTheMenu(f, saved);
            const QString ended = AgainstTheOpenOfItsSave(f, saved, true);
            QVERIFY2(ended.isEmpty(), qPrintable(QString(o.name) + ", the modes ended: " + ended));
        }
    }

    // The start-up system of a program just started: the gauge's box gives
    // the fan's duct 640 no gauge, the lateral angle's box no angle to hood
    // 10 and to 630, 639, 640 and 641, which continue their downstream duct
    // straight without side branches.
    void theGaugeAndTheLateralAngleReachNoDuctThatTakesNone() {
        ShellFixture f;
        StartAFreshProgram();
        DefaultsScreen* s = ShowDefaults();
        QVERIFY2(s, FrontName().c_str());
        QTest::mouseClick(s->chkOverRideWithDefaults(6), Qt::LeftButton);
        QTest::mouseClick(s->chkOverRideWithDefaults(12), Qt::LeftButton);
        Settle();
        QCOMPARE(g.Ga[640], Int(0));
        for (Int id : {10, 630, 639, 640, 641}) QCOMPARE(g.LateralAngle[id], 0.0f);
        for (Int id : {20, 30, 40}) QCOMPARE(g.LateralAngle[id], 45.0f);
        const QString path = f.folder() + "/start_up.seg";
        SaveAsThroughTheMenu(f, path);
        const QString wrong = AgainstTheOpenOfItsSave(f, path, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A file saved while deriving with hood 11 connected meanwhile (no
    // airflow until the modes end): the basis "Qaltitude" picked from the
    // defaults screen's menu, no box ticked, saved as another file; the
    // modes ended: hood 11 takes the default airflow on the basis its file
    // holds, 999 "dry air at NTP", in the program and in the open of the
    // save.
    void aHoodConnectedWhileDerivingTakesTheDefaultsItsFileGives() {
        ShellFixture f;
        OpenCopyOf(f, "kept/connected_while_deriving.seg");
        QVERIFY(g.ComputeFcorrNow != 0);
        QCOMPARE(g.Qinput[11], 0.0f);
        DefaultsScreen* s = ShowDefaults();
        QVERIFY2(s, FrontName().c_str());
        testing::PickFromPopup(s, s->button("cmdAirflowBasedOn"), "mnuAirflowChoice", "mnuQchoice(1)");
        QCOMPARE(g.Qinputbasis[0], Int(kBasisAltitude));
        const QString path = f.folder() + "/basis_picked.seg";
        SaveAsThroughTheMenu(f, path);
        const QString wrong = AgainstTheOpenOfItsSave(f, path, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(g.Qinput[11], 999.0f);
        QCOMPARE(FnQinputBasisTextForId(11), std::string("dry air at NTP"));
    }

    // measured_readings_design.seg: "Compute Fcorr values now"; hood 10's
    // "meas Tdb" 120 typed on the measured values grid; on the defaults
    // screen 50 typed as the dry bulb and its box ticked: the box says that
    // hood 10 keeps its own air, every other hood takes 50 at once, and
    // when the modes end hood 10 has its design 70, in the program and in
    // the open of its save.
    void theDryBulbOverWrittenWhileAHoodsAirWasReadSaysWhichHoodKeepsItsOwn() {
        ShellFixture f;
        OpenCopyOf(f, "calibration/measured_readings_design.seg");
        MeasuredValuesScreen* m = ShowMeasuredValues();
        QVERIFY2(m, FrontName().c_str());
        QTest::mouseClick(m->cmdComputeFcorrNow(), Qt::LeftButton);
        Settle();
        QVERIFY(g.ComputeFcorrNow != 0);
        const Single design = g.Tdb[10];
        QCOMPARE(design, 70.0f);
        platform::Grid* grid = m->vsGridTable();
        testing::TypeInCell(grid, testing::RowOfId(grid, 10), 8, "120");
        Settle();
        QCOMPARE(g.MeasTdb[10], 120.0f);

        DefaultsScreen* s = ShowDefaults();
        QVERIFY2(s, FrontName().c_str());
        Type(s->txtDefaultValue(1), "50");
        f.ui.clear();
        QTest::mouseClick(s->chkOverRideWithDefaults(1), Qt::LeftButton);
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, qPrintable(Said(f.ui)));
        QCOMPARE(QString::fromStdString(f.ui.messages.front().prompt),
                 QString("Every other duct took the default dry bulb temperature, but hood 10 keeps its own.\n\n"
                         "While measured values are used, the air of hood 10 is the air measured there (its "
                         "temperature and humidity ratio on the measured values screen). Nothing was stored: the "
                         "dry bulb temperature of hood 10 stays as it was. Change the measured values, or stop "
                         "using measured values to change the design air of hood 10."));
        ChooseFromMenuBarByCaption(Front(), {"Project", "Schematic"});
        Settle();
        QCOMPARE(g.Tdb[10], 120.0f);
        for (Int hood : {20, 30, 40, 50}) QCOMPARE(g.Tdb[hood], 50.0f);

        const QString path = f.folder() + "/dry_bulb.seg";
        SaveAsThroughTheMenu(f, path);
        const QString wrong = AgainstTheOpenOfItsSave(f, path, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(g.Tdb[10], design);
        for (Int hood : {20, 30, 40, 50}) QCOMPARE(g.Tdb[hood], 50.0f);
    }

    // A file saved while deriving with hood 11 connected meanwhile:
    // Components > Measured values, the derivation ended there (its Action
    // menu's "Compute Fcorr values now"), then its File > New, "Yes" to
    // deleting the defaults: the project, saved, is the one its open gives
    // in a program just started, hood 11 on the default airflow.
    void newOnTheMeasuredValuesScreenAfterTheDerivationEndedReopens() {
        for (const char* file : {"kept/connected_while_deriving.seg", "reopen/hood_11_connected_while_deriving.seg"}) {
            ShellFixture f;
            OpenCopyOf(f, file);
            QVERIFY2(g.ComputeFcorrNow != 0, file);
            MeasuredValuesScreen* m = ShowMeasuredValues();
            QVERIFY2(m, file);
            ChooseFromMenuBar(m, {"mnuAction", "mnuComputeFcorr"});
            Settle();
            QVERIFY2(g.ComputeFcorrNow == 0, file);
            f.ui.answers = {vbYes};
            Choose(Front(), "mnuFileNew");
            Settle();
            QCOMPARE(g.Qinput[11], 999.0f);
            const QString path = f.folder() + "/new.seg";
            SaveAsThroughTheMenu(f, path);
            const QString wrong = AgainstTheOpenOfItsSave(f, path, false);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString(file) + ": " + wrong));
        }
    }

    // A file saved while deriving whose hood 10 is 1E+20 in. wide, opened
    // (told it cannot be computed): Components > Measured values, "Compute
    // Fcorr values now" clicked, its message box answered: the factors
    // cannot be derived, nothing changed. Saved then, or after File > New
    // either answer to the defaults question: New tells nothing of a
    // project that cannot be computed, and each save is the project its
    // open gives in a program just started.
    void aDerivationThatGivesNoNumbersLeavesNothingForNewOrTheSave() {
        for (int answer : {0, int(vbNo), int(vbYes)}) {
            const QString where = answer == 0 ? "saved" : answer == vbNo ? "New, No" : "New, Yes";
            ShellFixture f;
            f.ui.whileShown = testing::RunWhileABoxIsUp;
            OpenCopyOf(f, "../unswept/hood10_diameter_huge_deriving.seg");
            QVERIFY2(Said(f.ui).contains("cannot be computed"), qPrintable(where + ": " + Said(f.ui)));
            const ProjectFileWritten opened = ProjectFileItems();
            MeasuredValuesScreen* m = ShowMeasuredValues();
            QVERIFY2(m, qPrintable(where));
            f.ui.clear();
            QTest::mouseClick(m->cmdComputeFcorrNow(), Qt::LeftButton);
            Settle();
            QVERIFY2(Said(f.ui).contains("The correction factors cannot be derived") &&
                         Said(f.ui).contains("Nothing was changed"),
                     qPrintable(where + ": " + Said(f.ui)));
            QVERIFY2(testing::FnSameProjectText(opened, ProjectFileItems()),
                     qPrintable(where + ": " +
                                QString::fromStdString(
                                    testing::ProjectFileDifference(opened.text, ProjectFileItems().text))));
            if (answer != 0) {
                f.ui.clear();
                f.ui.answers = {answer};
                Choose(Front(), "mnuFileNew");
                Settle();
                QVERIFY2(!Said(f.ui).contains("cannot be computed"), qPrintable(where + ": " + Said(f.ui)));
            }
            const QString path = f.folder() + "/saved.seg";
            SaveAsThroughTheMenu(f, path);
            const QString wrong = AgainstTheOpenOfItsSave(f, path, false);
            QVERIFY2(wrong.isEmpty(), qPrintable(where + ": " + wrong));
        }
    }
};

TARMELO_TEST_MAIN(DefaultsReopenTest)
#include "defaults_reopen_test.moc"
