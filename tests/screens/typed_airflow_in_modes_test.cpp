// A hood's airflow typed while measured values are used (measured mode, or
// correction factors being derived), at every place a user types one: the
// airflow screen's Qinput cell, Quick inputs' min.Q, the duct size screen's
// airflow box, the estimate screen's Qinput box and its "Use recommended".
// A hood read without a velocity computes in the modes with its design
// airflow: the airflow typed is that design airflow, shown as typed, counted
// at once, and the design the modes give back when they end. A hood whose
// velocity was read and moves the airflow of its velocity: the airflow typed
// is refused, and the box says why. The air typed for a hood whose air was
// measured is refused too. And the measured values grid says why a
// velocity typed for a duct that is no hood is not stored.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/inputtable.h"
#include "engine/layoutedits.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/widgets.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/settings/defaults_screen.h"
#include "screens/measured/measured_values_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/airflow_places.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

const std::string kHood40WithoutVelocity = TARMELO_TEST_PROJECTS "/calibration/hood_40_read_without_velocity.seg";
const std::string kPlant = TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg";
const std::string kReadings = TARMELO_TEST_PROJECTS "/calibration/measured_readings_design.seg";

using Place = tml::testing::AirflowPlace;
using BasisPlace = tml::testing::BasisPlace;
using tml::testing::ShownAirflow;
using Given = tml::testing::GivenAirflow;
using tml::testing::EndTheModes;
using tml::testing::EndTheModesOnTheMeasuredScreen;
using tml::testing::OpenAndDerive;
using tml::testing::FanAirflow;
using tml::testing::GiveAirflowAt;
using tml::testing::InTheModes;
using tml::testing::Settle;
using tml::testing::Show;
using tml::testing::ShownNumber;
constexpr const auto& kPlaces = tml::testing::kAirflowPlaces;
constexpr const auto& kBasisPlaces = tml::testing::kBasisPlaces;

constexpr int kAirflowQinputColumn = 2;
constexpr int kMeasuredVelocityColumn = 7, kMeasuredTdbColumn = 8;

// A value held beside the one expected, every digit shown.
QString Versus(double held, double expected) {
    return QString("%1 for %2").arg(held, 0, 'g', 9).arg(expected, 0, 'g', 9);
}

// "measured and Fcorr" with hood 50 connected to main 140 while the factors
// are derived, and the derivation ended by the Action menu's item: measured
// mode with the design kept, hood 50 read without a velocity and computing
// with its input airflow. False where the project does not stand so.
bool MeasuredModeWithAHoodMadeWhileDeriving() {
    testing::ProjectKindNamed("measured and Fcorr").build();
    if (!AddUpstreamId(140, 0, 50).done) return false;
    ComputeSystem();
    EndTheModesOnTheMeasuredScreen(false);
    return g.UseMeasuredValues != 0 && g.ComputeFcorrNow == 0 && FnIsBranchEntry(50) != 0 &&
           g.KeptDuctDesign[50].kept && g.Qinputbasis[50] != kBasisMeasuredVelocity && !FnHoodVelocityRead(50);
}

// The places of a list, a row each, in the column "place".
template <class Rows>
void PlacesAsRows(const Rows& rows) {
    QTest::addColumn<int>("place");
    for (const auto& p : rows) QTest::newRow(p.name) << static_cast<int>(p.place);
}

// Each kind of project in the modes that computes, made afresh in a
// fixture of its own: body(at, fixture), at the kind's name for a message.
template <class Body>
void OverTheKindsInTheModes(Body&& body) {
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.measured || !k.computes) continue;
        ShellFixture f;
        k.build();
        ComputeSystem();
        body(QString("%1: ").arg(k.name), f);
    }
}

QString Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.title + ": " + m.prompt);
    return all.join("\n");
}

}  // namespace

class TypedAirflowInModesTest : public QObject {
    Q_OBJECT
private slots:
    // The project of a plant whose hood 40 has a static pressure read and no
    // velocity, opened through File > Open; Components > Measured values,
    // "Compute Fcorr values now"; then Components > "Airflow,
    // psychrometrics": hood 40's cell reads its design airflow, 1,200 cfm of
    // dry air at NTP. 1500 typed there is shown, moves the fan's airflow by
    // the 300 cfm added, and is the design when the modes end, also in the
    // file a save then writes.
    void aTypedAirflowOfAHoodReadWithoutVelocityIsItsDesign() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        Screen* nav = ShowAsRunning("frmBegin");
        f.ui.openFiles = {kHood40WithoutVelocity};
        testing::Choose(nav, "mnuFileOpen");
        Settle();
        QCOMPARE(g.CurrentFileName, kHood40WithoutVelocity);
        testing::ChooseFromMenuBarByCaption(nav, {"Components", "Measured values"});
        Settle();
        auto* meas = qobject_cast<MeasuredValuesScreen*>(Reg().Find("frmMeas"));
        QVERIFY(meas && meas->isVisible());
        QTest::mouseClick(meas->cmdComputeFcorrNow(), Qt::LeftButton);
        Settle();
        QVERIFY(g.ComputeFcorrNow != 0);
        QVERIFY(g.Vmeas[40] == 0 && g.MeasSPh[40] != 0);
        SwitchForms(meas, "frmGetAirflow");
        Settle();
        auto* airflow = qobject_cast<AirflowScreen*>(Reg().Find("frmGetAirflow"));
        QVERIFY(airflow && airflow->isVisible());
        platform::Grid* grid = airflow->vsGridTable();
        const int row = RowOfId(grid, 40);
        QCOMPARE(grid->Text(row, kAirflowQinputColumn).trimmed(), QString("1,200"));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn + 1).trimmed(), QString("dry air at NTP"));
        const Single fanBefore = FanAirflow();
        f.ui.clear();

        testing::TypeInCell(grid, row, kAirflowQinputColumn, "1500");
        Settle();
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn).trimmed(), QString("1,500"));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn + 1).trimmed(), QString("dry air at NTP"));
        QVERIFY2(g.Qdry[40] == 1500.0f, qPrintable(Versus(g.Qdry[40], 1500.0f)));
        // The other hoods move the airflows of their velocities, which stay:
        // the fan draws the 300 cfm more.
        QVERIFY2(std::fabs(FanAirflow() - fanBefore - 300) < 3,
                 qPrintable(QString("fan %1 -> %2").arg(fanBefore).arg(FanAirflow())));

        // Derived again: the derivation starts from the design, 1500 cfm.
        testing::ChooseFromMenuBarByCaption(airflow, {"Components", "Measured values"});
        Settle();
        meas = qobject_cast<MeasuredValuesScreen*>(Reg().Find("frmMeas"));
        QVERIFY(meas);
        QTest::mouseClick(meas->cmdComputeFcorrNow(), Qt::LeftButton);
        Settle();
        QVERIFY(g.ComputeFcorrNow != 0);
        QVERIFY2(g.Qdry[40] == 1500.0f, qPrintable(Versus(g.Qdry[40], 1500.0f)));

        // The derivation ended by its Action menu item, measured values no
        // longer used.
        testing::ChooseFromMenuBar(meas, {"mnuAction", "mnuComputeFcorr"});
        Settle();
        QVERIFY(g.ComputeFcorrNow == 0);
        if (auto* use = meas->findChild<QCheckBox*>("chkUseFcorrValues"); use->isChecked()) {
            use->click();
            Settle();
        }
        SwitchForms(meas, "frmGetAirflow");
        Settle();
        QVERIFY(!InTheModes());
        airflow = qobject_cast<AirflowScreen*>(Reg().Find("frmGetAirflow"));
        grid = airflow->vsGridTable();
        QCOMPARE(grid->Text(RowOfId(grid, 40), kAirflowQinputColumn).trimmed(), QString("1,500"));
        QVERIFY2(g.Qinput[40] == 1500.0f, qPrintable(Versus(g.Qinput[40], 1500.0f)));
        QCOMPARE(g.Qinputbasis[40], Int{kBasisDryAirNtp});
        QVERIFY2(g.Qdry[40] == 1500.0f, qPrintable(Versus(g.Qdry[40], 1500.0f)));
    }

    // Each place, on every kind of project in the modes, hood 40 with its
    // velocity reading taken away.
    void anAirflowTypedForAHoodReadWithoutVelocityIsTaken_data() {
        PlacesAsRows(kPlaces);
    }
    void anAirflowTypedForAHoodReadWithoutVelocityIsTaken() {
        QFETCH(int, place);
        int tried = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.measured) continue;
            ++tried;
            const QString at = QString("%1: ").arg(k.name);
            ShellFixture f;
            k.build();
            g.Vmeas[40] = 0;
            ComputeSystem();
            QVERIFY2(InTheModes(), qPrintable(at + "not in the modes"));
            QVERIFY2(FnAirflowBasisOfId(40) == kBasisDryAirNtp, qPrintable(at + "hood 40 on another basis"));
            const Single hoodBefore = g.Qdry[40];
            const Single fanBefore = FanAirflow();
            // While factors are derived the hoods read with a velocity move
            // the airflows of their velocities: the fan draws what hood 40
            // adds. In measured mode the junctions balance as in the design:
            // the fan's airflow moves the way hood 40's does.
            const bool deriving = g.ComputeFcorrNow != 0;
            f.ui.clear();

            tml::testing::ReadyToGiveAirflowAt(static_cast<Place>(place), 40);
            const Given given = GiveAirflowAt(static_cast<Place>(place), 40, 1500);
            QVERIFY2(f.ui.messages.empty(), qPrintable(at + Said(f.ui)));
            QVERIFY2(given.cfm > 0, qPrintable(at + "no airflow given"));
            QVERIFY2(std::fabs(ShownNumber(given.shown) - given.cfm) <= 0.5,
                     qPrintable(at + "shows " + given.shown + " for " + QString::number(given.cfm)));
            QVERIFY2(g.Qdry[40] == given.cfm, qPrintable(at + QString("hood 40 computes with %1").arg(g.Qdry[40])));
            const double added = given.cfm - hoodBefore;
            const QString fanMoved = QString("fan %1 -> %2 for %3 added").arg(fanBefore).arg(FanAirflow()).arg(added);
            if (deriving)
                QVERIFY2(std::fabs(FanAirflow() - fanBefore - added) < 0.01 * std::fabs(added) + 1,
                         qPrintable(at + fanMoved));
            else if (std::fabs(added) > 50)  // the recommended airflow may be near the hood's
                QVERIFY2((FanAirflow() - fanBefore) * added > 0, qPrintable(at + fanMoved));

            EndTheModes();
            QVERIFY2(g.Qinput[40] == given.cfm && g.Qinputbasis[40] == kBasisDryAirNtp,
                     qPrintable(at + QString("the design after the modes: %1 on basis %2")
                                         .arg(g.Qinput[40])
                                         .arg(g.Qinputbasis[40])));
            QVERIFY2(g.Qdry[40] == given.cfm, qPrintable(at + QString("hood 40 computes with %1").arg(g.Qdry[40])));
        }
        QVERIFY(tried > 0);
    }

    // Measured mode with factors whose design was not kept (a file of a
    // version that kept none): a hood read without a velocity computes on
    // the basis of a measured velocity with the airflow it holds, and the
    // airflow typed for it had stayed on that basis, counted nowhere, when
    // the modes ended. It is taken as the design, at each place.
    void anAirflowTypedWhereNoDesignWasKeptIsTheDesign_data() {
        PlacesAsRows(kPlaces);
    }
    void anAirflowTypedWhereNoDesignWasKeptIsTheDesign() {
        QFETCH(int, place);
        ShellFixture f;
        testing::ProjectKindNamed("measured and Fcorr, derivation ended").build();
        ForgetKeptDesign();
        g.Vmeas[40] = 0;
        ComputeSystem();
        QVERIFY(g.UseMeasuredValues != 0 && g.ComputeFcorrNow == 0);
        QCOMPARE(g.Qinputbasis[40], Int{kBasisMeasuredVelocity});
        QCOMPARE(FnAirflowBasisOfId(40), Int{kBasisDryAirNtp});
        f.ui.clear();

        tml::testing::ReadyToGiveAirflowAt(static_cast<Place>(place), 40);
        const Given given = GiveAirflowAt(static_cast<Place>(place), 40, 1500);
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QVERIFY2(std::fabs(ShownNumber(given.shown) - given.cfm) <= 0.5, qPrintable("shows " + given.shown));
        QVERIFY2(g.Qdry[40] == given.cfm, qPrintable(Versus(g.Qdry[40], given.cfm)));

        EndTheModes();
        QVERIFY2(g.Qinput[40] == given.cfm, qPrintable(Versus(g.Qinput[40], given.cfm)));
        QCOMPARE(g.Qinputbasis[40], Int{kBasisDryAirNtp});
        QVERIFY2(g.Qdry[40] == given.cfm, qPrintable(Versus(g.Qdry[40], given.cfm)));
    }

    // On the duct size screen the airflow is taken when the entry ends: an
    // entry emptied key by key and refused leaves the design as it was, not
    // the airflow of a key typed on the way.
    void anAirflowEntryRefusedOnTheDuctSizeScreenLeavesTheDesign() {
        ShellFixture f;
        testing::ProjectKindNamed("measured and Fcorr").build();
        g.Vmeas[40] = 0;
        ComputeSystem();
        const DuctDesign design = g.KeptDuctDesign[40];
        const Single qdry = g.Qdry[40], start = g.QdryAtDerivationStart[40];
        QVERIFY(design.kept);
        auto* s = Show<DuctSizeScreen>("frmDuctSize", 40);
        QLineEdit* box = s->txtInput(3);
        testing::TypeInBox(box, "15");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        s->cmdRefresh(0)->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, qPrintable(Said(f.ui)));
        QVERIFY2(g.KeptDuctDesign[40].Qinput == design.Qinput,
                 qPrintable(Versus(g.KeptDuctDesign[40].Qinput, design.Qinput)));
        QCOMPARE(g.KeptDuctDesign[40].Qinputbasis, design.Qinputbasis);
        QVERIFY2(g.Qdry[40] == qdry, qPrintable(Versus(g.Qdry[40], qdry)));
        QVERIFY2(g.QdryAtDerivationStart[40] == start, qPrintable(Versus(g.QdryAtDerivationStart[40], start)));
    }

    // A hood whose velocity was read, at each place, on every kind in the
    // modes. Where it moves the airflow of its velocity (factors being
    // derived, or measured mode after a derivation) the airflow typed is
    // refused with the reason: nothing stored, the cell or box showing the
    // airflow the hood moves. Where measured mode computes it from its input
    // airflow (no derivation yet) the airflow typed is taken as anywhere.
    void anAirflowTypedForAHoodWhoseVelocityWasRead_data() {
        PlacesAsRows(kPlaces);
    }
    void anAirflowTypedForAHoodWhoseVelocityWasRead() {
        QFETCH(int, place);
        int refused = 0, taken = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.measured) continue;
            const QString at = QString("%1: ").arg(k.name);
            ShellFixture f;
            k.build();
            ComputeSystem();
            QVERIFY2(InTheModes() && FnHoodVelocityRead(10), qPrintable(at + "hood 10 not read in the modes"));
            const bool movesItsVelocity = g.ComputeFcorrNow != 0 || g.Qinputbasis[10] == kBasisMeasuredVelocity;
            const Single qinput = g.Qinput[10], qdry = g.Qdry[10], fan = FanAirflow();
            const DuctDesign design = g.KeptDuctDesign[10];
            f.ui.clear();

            tml::testing::ReadyToGiveAirflowAt(static_cast<Place>(place), 10);
            const Given given = GiveAirflowAt(static_cast<Place>(place), 10, 2222);
            if (!movesItsVelocity) {
                ++taken;
                QVERIFY2(f.ui.messages.empty(), qPrintable(at + Said(f.ui)));
                QVERIFY2(g.Qinput[10] == given.cfm && g.Qdry[10] == given.cfm,
                         qPrintable(at + QString("hood 10 computes with %1").arg(g.Qdry[10])));
                QVERIFY2(std::fabs(ShownNumber(given.shown) - given.cfm) <= 0.5,
                         qPrintable(at + "shows " + given.shown));
                continue;
            }
            ++refused;
            QVERIFY2(f.ui.messages.size() == 1, qPrintable(at + Said(f.ui)));
            const QString said = QString::fromStdString(f.ui.messages.front().prompt);
            QVERIFY2(said.startsWith("While measured values are used, the airflow of hood 10 is the one its measured "
                                     "velocity gives") &&
                         said.contains("Nothing was stored"),
                     qPrintable(at + said));
            QVERIFY2(g.Qinput[10] == qinput && g.Qdry[10] == qdry && FanAirflow() == fan,
                     qPrintable(at + "the hood's airflow moved"));
            QVERIFY2(g.KeptDuctDesign[10].Qinput == design.Qinput &&
                         g.KeptDuctDesign[10].Qinputbasis == design.Qinputbasis,
                     qPrintable(at + "the kept design moved"));
            QVERIFY2(std::fabs(ShownNumber(given.shown) - given.cfm) > 1, qPrintable(at + "shows " + given.shown));
        }
        QVERIFY(refused > 0 && taken > 0);
    }

    // derivation_plant.seg opened through File > Open, factors being
    // derived: Components > Airflow, hood 30 (read without a velocity, 800
    // cfm of dry air at NTP at 3000 ft): "Qaltitude" typed in its "Type of Q"
    // cell. The cell reads Qaltitude and 800.0 beside it, the hood computes
    // with 800 cfm at the site's elevation at once, and so it does in
    // measured mode once the derivation has ended; when the modes end the
    // design is 800 cfm on Qaltitude.
    void aBasisTypedWhileDerivingIsTheDesignOnThatBasis() {
        ShellFixture f;
        QVERIFY(OpenAndDerive(f.ui, kPlant));
        platform::Grid* grid = Show<AirflowScreen>("frmGetAirflow", 30)->vsGridTable();
        const int row = RowOfId(grid, 30);
        QCOMPARE(grid->Text(row, kAirflowQinputColumn + 1).trimmed(), QString("dry air at NTP"));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn).trimmed(), QString("800.0"));
        const double atElevation = 800.0 * g.BarometricRatio;
        QVERIFY(atElevation < 790);
        f.ui.clear();
        testing::TypeInCell(grid, row, kAirflowQinputColumn + 1, "Qaltitude");
        Settle();
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn + 1).trimmed(), QString("Qaltitude"));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn).trimmed(), QString("800.0"));
        QVERIFY2(std::fabs(g.Qdry[30] - atElevation) < 0.01, qPrintable(Versus(g.Qdry[30], atElevation)));

        EndTheModesOnTheMeasuredScreen(false);
        QVERIFY(g.ComputeFcorrNow == 0 && g.UseMeasuredValues != 0);
        QVERIFY2(std::fabs(g.Qdry[30] - atElevation) < 0.01, qPrintable(Versus(g.Qdry[30], atElevation)));
        EndTheModesOnTheMeasuredScreen(true);
        QVERIFY(!InTheModes());
        QCOMPARE(g.Qinputbasis[30], Int{kBasisAltitude});
        QVERIFY2(g.Qinput[30] == 800.0f, qPrintable(Versus(g.Qinput[30], 800)));
        QVERIFY2(std::fabs(g.Qdry[30] - atElevation) < 0.01, qPrintable(Versus(g.Qdry[30], atElevation)));
    }

    // measured_readings_design.seg, "Compute Fcorr values now", Quick inputs
    // with the Airflow Estimate columns shown: hood 40 (read without a
    // velocity, 1,200 cfm of dry air at NTP) given spDtake 6 and spVtake
    // 4000. The cells show them, its basis reads "Q in duct" beside 785, the
    // hood computes with them at once, and when the modes end the design is
    // 785.4 cfm in the duct and the take-off stays.
    void aTakeOffGivenWhileDerivingIsTheDesign() {
        ShellFixture f;
        QVERIFY(OpenAndDerive(f.ui, kReadings));
        ColumnGroupSwitch(3) = kTrue;  // the "Airflow Estimate" columns shown
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", 40)->vsGridTable();
        const int row = RowOfId(grid, 40);
        constexpr int kBasis = 10, kMinQ = 11, kSpVtake = 15, kSpDtake = 16;
        QCOMPARE(grid->Text(row, kBasis).trimmed(), QString("dry air at NTP"));
        QCOMPARE(grid->Text(row, kMinQ).trimmed(), QString("1200"));
        f.ui.clear();
        testing::TypeInCell(grid, row, kSpDtake, "6");
        Settle();
        testing::TypeInCell(grid, row, kSpVtake, "4000");
        Settle();
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QCOMPARE(grid->Text(row, kSpDtake).trimmed(), QString("6"));
        QCOMPARE(grid->Text(row, kSpVtake).trimmed(), QString("4000"));
        QCOMPARE(grid->Text(row, kBasis).trimmed(), QString("Q in duct"));
        QCOMPARE(grid->Text(row, kMinQ).trimmed(), QString("785"));
        const Single takeoff = static_cast<Single>(3.141592654 * 0.25 * 0.25 * 4000);
        QVERIFY2(std::fabs(g.Qdry[40] * FnActualPerStandardVolume(40) - takeoff) < 0.005 * takeoff,
                 qPrintable(Versus(g.Qdry[40], takeoff)));
        EndTheModesOnTheMeasuredScreen(true);
        QVERIFY(!InTheModes());
        QCOMPARE(g.Qinputbasis[40], Int{kBasisInDuct});
        QVERIFY2(g.Qinput[40] == takeoff, qPrintable(Versus(g.Qinput[40], takeoff)));
        QVERIFY(g.TakeoffDiameter[40] == 6.0f && g.TakeoffVelocity[40] == 4000.0f);
    }

    // The same file deriving: hood 10, its velocity read, moves 388.4 cfm of
    // dry air at NTP (397.6 in the duct). The airflow screen shows that
    // airflow beside its label, and an airflow typed for it is refused with
    // a box that quotes it.
    void aHoodWhoseVelocityWasReadShowsTheAirflowOnItsLabelsBasis() {
        ShellFixture f;
        QVERIFY(OpenAndDerive(f.ui, kReadings));
        auto* s = Show<AirflowScreen>("frmGetAirflow", 10);
        platform::Grid* grid = s->vsGridTable();
        const int row = RowOfId(grid, 10);
        QCOMPARE(grid->Text(row, kAirflowQinputColumn + 1).trimmed(), QString("dry air at NTP"));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn).trimmed(), QString("388.4"));
        QCOMPARE(s->lblQvalues(3)->text().trimmed(), QString("388"));
        f.ui.clear();
        testing::TypeInCell(grid, row, kAirflowQinputColumn, "2222");
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, qPrintable(Said(f.ui)));
        QCOMPARE(QString::fromStdString(f.ui.messages.front().prompt),
                 QString("While measured values are used, the airflow of hood 10 is the one its measured velocity "
                         "gives (388.4 cfm, dry air at NTP). Nothing was stored: Qinput of duct 10 stays as it was. "
                         "Change the velocity on the measured values screen, or stop using measured values to "
                         "change the design airflow of hood 10."));
        QCOMPARE(grid->Text(row, kAirflowQinputColumn).trimmed(), QString("388.4"));
    }

    // A basis given at each place, on every kind in the modes, to hood 40
    // with its velocity reading taken away: "Q in duct" is its design's
    // basis, shown with the airflow that stood beside the label before, and
    // the design when the modes end; "measured velocity", which no velocity
    // read gives it, is refused in words.
    void aBasisGivenForAHoodReadWithoutVelocityIsItsDesigns_data() {
        PlacesAsRows(kBasisPlaces);
    }
    void aBasisGivenForAHoodReadWithoutVelocityIsItsDesigns() {
        QFETCH(int, place);
        const auto at = static_cast<BasisPlace>(place);
        int tried = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.measured || !k.computes) continue;
            ++tried;
            const QString kind = QString("%1: ").arg(k.name);
            ShellFixture f;
            k.build();
            g.Vmeas[40] = 0;
            ComputeSystem();
            const ShownAirflow before = testing::ShowBasisPlace(at, 40);
            const std::string file = testing::FileASaveWrites();
            f.ui.clear();
            const ShownAirflow refused = testing::GiveBasisAt(at, 40, kBasisMeasuredVelocity);
            QVERIFY2(f.ui.messages.size() == 1, qPrintable(kind + Said(f.ui)));
            QCOMPARE(QString::fromStdString(f.ui.messages.front().prompt).section(". Nothing", 0, 0),
                     QString("No velocity was read for hood 40: while measured values are used its airflow is its "
                             "design airflow, and no measured velocity gives it one"));
            QVERIFY2(refused.basis == before.basis, qPrintable(kind + refused.basis));
            QVERIFY2(testing::FileASaveWrites() == file, qPrintable(kind + "the file a save writes moved"));

            f.ui.clear();
            const ShownAirflow shown = testing::GiveBasisAt(at, 40, kBasisInDuct);
            QVERIFY2(f.ui.messages.empty(), qPrintable(kind + Said(f.ui)));
            QVERIFY2(shown.basis == "Q in duct", qPrintable(kind + shown.basis));
            QVERIFY2(std::fabs(ShownNumber(shown.airflow) - ShownNumber(before.airflow)) <=
                         0.005 * ShownNumber(before.airflow),
                     qPrintable(kind + shown.airflow + " for " + before.airflow));
            const Single computed = g.Qdry[40];
            EndTheModes();
            QCOMPARE(g.Qinputbasis[40], Int{kBasisInDuct});
            QVERIFY2(std::fabs(g.Qinput[40] - ShownNumber(before.airflow)) <= 0.5,
                     qPrintable(kind + Versus(g.Qinput[40], ShownNumber(before.airflow))));
            QVERIFY2(std::fabs(g.Qdry[40] - computed) <= 0.005 * computed,
                     qPrintable(kind + Versus(computed, g.Qdry[40])));
        }
        QVERIFY(tried >= 4);
    }

    // A basis given at each place to hood 10, whose velocity was read, on
    // every kind in the modes: where it moves the airflow of its velocity
    // the basis is refused in words and nothing is stored; in measured mode
    // before a derivation it computes with its inputs, and takes it.
    void aBasisGivenForAHoodWhoseVelocityWasRead_data() {
        PlacesAsRows(kBasisPlaces);
    }
    void aBasisGivenForAHoodWhoseVelocityWasRead() {
        QFETCH(int, place);
        const auto at = static_cast<BasisPlace>(place);
        int refused = 0, taken = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.measured || !k.computes) continue;
            const QString kind = QString("%1: ").arg(k.name);
            ShellFixture f;
            k.build();
            ComputeSystem();
            const bool movesItsVelocity = g.ComputeFcorrNow != 0 || g.Qinputbasis[10] == kBasisMeasuredVelocity;
            const ShownAirflow before = testing::ShowBasisPlace(at, 10);
            const std::string file = testing::FileASaveWrites();
            f.ui.clear();
            const ShownAirflow shown = testing::GiveBasisAt(at, 10, kBasisAltitude);
            if (!movesItsVelocity) {
                ++taken;
                QVERIFY2(f.ui.messages.empty(), qPrintable(kind + Said(f.ui)));
                QVERIFY2(shown.basis == "Qaltitude" && g.Qinputbasis[10] == kBasisAltitude,
                         qPrintable(kind + shown.basis));
                continue;
            }
            ++refused;
            QVERIFY2(f.ui.messages.size() == 1, qPrintable(kind + Said(f.ui)));
            const QString said = QString::fromStdString(f.ui.messages.front().prompt);
            // The box quotes the airflow beside the label, on its basis.
            const QString prefix = "While measured values are used, the airflow of hood 10 is the one its measured "
                                   "velocity gives (";
            const QString quoted = said.mid(prefix.size()).section(" cfm, ", 0, 0);
            QVERIFY2(said.startsWith(prefix) && said.contains(" cfm, " + before.basis + "). Nothing was stored") &&
                         std::fabs(ShownNumber(quoted) - ShownNumber(before.airflow)) <= 0.5,
                     qPrintable(kind + said + " beside " + before.airflow));
            QVERIFY2(shown.basis == before.basis && shown.airflow == before.airflow,
                     qPrintable(kind + shown.basis + " " + shown.airflow));
            QVERIFY2(testing::FileASaveWrites() == file, qPrintable(kind + "the file a save writes moved"));
        }
        QVERIFY(refused > 0 && taken > 0);
    }

    // Hood 10, its velocity read, on every kind in the modes where its label
    // reads "measured velocity": that basis given again at each place (its
    // item of a basis menu, its item picked from a cell's list, its name
    // typed in a cell) is the basis the hood has, which changes nothing:
    // nothing is told, the label stays, and the file a save writes is the
    // one before.
    void theBasisAHoodWhoseVelocityWasReadHasGivenAgainChangesNothing_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("picked");
        for (const auto& p : kBasisPlaces) {
            const bool menu = p.place == BasisPlace::AirflowScreenMenu || p.place == BasisPlace::DuctSizeMenu;
            QTest::newRow(p.name) << static_cast<int>(p.place) << true;
            if (!menu) QTest::newRow((std::string(p.name) + ", typed").c_str()) << static_cast<int>(p.place) << false;
        }
    }
    void theBasisAHoodWhoseVelocityWasReadHasGivenAgainChangesNothing() {
        QFETCH(int, place);
        QFETCH(bool, picked);
        const auto at = static_cast<BasisPlace>(place);
        int tried = 0;
        OverTheKindsInTheModes([&](const QString& kind, ShellFixture& f) {
            const ShownAirflow before = testing::ShowBasisPlace(at, 10);
            if (before.basis != "measured velocity") return;
            ++tried;
            QVERIFY2(FnHoodVelocityRead(10), qPrintable(kind + "hood 10 not read"));
            const std::string file = testing::FileASaveWrites();
            f.ui.clear();
            const ShownAirflow shown = picked ? testing::PickBasisAt(at, 10, kBasisMeasuredVelocity)
                                              : testing::GiveBasisAt(at, 10, kBasisMeasuredVelocity);
            QVERIFY2(f.ui.messages.empty(), qPrintable(kind + Said(f.ui)));
            QVERIFY2(shown.basis == before.basis && shown.airflow == before.airflow,
                     qPrintable(kind + shown.basis + " " + shown.airflow));
            const std::string difference = testing::ProjectFileDifference(file, testing::FileASaveWrites());
            QVERIFY2(difference.empty(), qPrintable(kind + QString::fromStdString(difference)));
        });
        QVERIFY(tried >= 3);
    }

    // The defaults screen's over-write of the default airflow while factors
    // are derived (measured_readings_design.seg): hood 40, read without a
    // velocity, takes it as its design; hoods 10, 20 and 30, whose
    // velocities were read, keep theirs, and the box says so.
    void theDefaultAirflowOverWrittenWhileDerivingIsTheDesignWhereItCanBe() {
        ShellFixture f;
        QVERIFY(OpenAndDerive(f.ui, kReadings));
        const Single hood10 = g.Qdry[10];
        g.DefaultMinimumAirflow = 1500;
        auto* s = Show<DefaultsScreen>("frmDefaults", 0);
        f.ui.clear();
        QTest::mouseClick(s->chkOverRideWithDefaults(0), Qt::LeftButton);
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, qPrintable(Said(f.ui)));
        QCOMPARE(QString::fromStdString(f.ui.messages.front().prompt).section("\n\n", 0, 1),
                 QString("Every other hood took the default airflow, but hoods 10, 20 and 30 keep their own.\n\n"
                         "While measured values are used, the airflow of hood 10 is the one its measured velocity "
                         "gives (388.4 cfm, dry air at NTP). Nothing was stored: the airflow of hood 10 stays as it "
                         "was. Change the velocity on the measured values screen, or stop using measured values to "
                         "change the design airflow of hood 10."));
        QVERIFY(g.Qdry[10] == hood10);
        QVERIFY2(g.Qdry[40] == 1500.0f, qPrintable(Versus(g.Qdry[40], 1500)));
        EndTheModesOnTheMeasuredScreen(true);
        QVERIFY(!InTheModes());
        QVERIFY2(g.Qinput[40] == 1500.0f, qPrintable(Versus(g.Qinput[40], 1500)));
    }

    // Measured mode with the design kept, hood 50 (made while factors were
    // derived, read without a velocity) computing with its input airflow:
    // an airflow given at each place is the design when the mode ends.
    void anAirflowTypedInMeasuredModeWithAKeptDesignIsTheDesign_data() {
        PlacesAsRows(kPlaces);
    }
    void anAirflowTypedInMeasuredModeWithAKeptDesignIsTheDesign() {
        QFETCH(int, place);
        ShellFixture f;
        QVERIFY(MeasuredModeWithAHoodMadeWhileDeriving());
        f.ui.clear();
        tml::testing::ReadyToGiveAirflowAt(static_cast<Place>(place), 50);
        const Given given = GiveAirflowAt(static_cast<Place>(place), 50, 1500);
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QVERIFY2(std::fabs(ShownNumber(given.shown) - given.cfm) <= 0.5, qPrintable("shows " + given.shown));
        QVERIFY2(g.Qdry[50] == given.cfm, qPrintable(Versus(g.Qdry[50], given.cfm)));
        EndTheModesOnTheMeasuredScreen(true);
        QVERIFY(!InTheModes());
        QVERIFY2(g.Qinput[50] == given.cfm, qPrintable(Versus(g.Qinput[50], given.cfm)));
        QVERIFY2(g.Qdry[50] == given.cfm, qPrintable(Versus(g.Qdry[50], given.cfm)));
    }

    // Quick inputs with the Airflow Estimate columns shown, measured mode
    // with the design kept: hood 50 given a take-off of 6 in. and 4000 fpm,
    // then 1500 in min.Q. The take-off forms the hood's airflow after each
    // action on the screen, 785.4 cfm in the duct, which the hood computes
    // with and which is the design when the mode ends.
    void aTakeOffInMeasuredModeWithAKeptDesignFormsTheDesign() {
        ShellFixture f;
        QVERIFY(MeasuredModeWithAHoodMadeWhileDeriving());
        ColumnGroupSwitch(3) = kTrue;
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", 50)->vsGridTable();
        const int row = RowOfId(grid, 50);
        constexpr int kMinQ = 11, kSpVtake = 15, kSpDtake = 16;
        f.ui.clear();
        testing::TypeInCell(grid, row, kSpDtake, "6");
        Settle();
        testing::TypeInCell(grid, row, kSpVtake, "4000");
        Settle();
        testing::TypeInCell(grid, row, kMinQ, "1500");
        Settle();
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        const Single takeoff = static_cast<Single>(3.141592654 * 0.25 * 0.25 * 4000);
        QCOMPARE(grid->Text(row, kMinQ).trimmed(), QString("785"));
        const Single computed = g.Qdry[50];
        EndTheModesOnTheMeasuredScreen(true);
        QVERIFY(!InTheModes());
        QCOMPARE(g.Qinputbasis[50], Int{kBasisInDuct});
        QVERIFY2(g.Qinput[50] == takeoff, qPrintable(Versus(g.Qinput[50], takeoff)));
        QVERIFY2(std::fabs(g.Qdry[50] - computed) <= 0.005 * computed, qPrintable(Versus(computed, g.Qdry[50])));
    }

    // Quick inputs with the Airflow Estimate columns shown, every kind in
    // the modes: hood 10, its velocity read, given a take-off diameter.
    // Where it moves the airflow of its velocity the entry is refused in
    // words and nothing is stored.
    void aTakeOffForAHoodWhoseVelocityWasReadIsRefused() {
        int refused = 0;
        OverTheKindsInTheModes([&](const QString& kind, ShellFixture& f) {
            if (g.ComputeFcorrNow == 0 && g.Qinputbasis[10] != kBasisMeasuredVelocity) return;
            ++refused;
            ColumnGroupSwitch(3) = kTrue;
            platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", 10)->vsGridTable();
            const std::string file = testing::FileASaveWrites();
            f.ui.clear();
            testing::TypeInCell(grid, RowOfId(grid, 10), 16, "6");
            Settle();
            QVERIFY2(f.ui.messages.size() == 1, qPrintable(kind + Said(f.ui)));
            const QString said = QString::fromStdString(f.ui.messages.front().prompt);
            QVERIFY2(said.startsWith("While measured values are used, the airflow of hood 10 is the one its measured "
                                     "velocity gives (") &&
                         said.contains("Nothing was stored: spDtake of duct 10 stays as it was."),
                     qPrintable(kind + said));
            QVERIFY2(ShownNumber(grid->Text(RowOfId(grid, 10), 16)) == 0, qPrintable(kind + "the cell shows 6"));
            QVERIFY2(testing::FileASaveWrites() == file, qPrintable(kind + "the file a save writes moved"));
        });
        QVERIFY(refused >= 3);
    }

    // The schematic's duct menu on hood 30, "Copy Branch 30 inputs to all
    // other branches", while factors are derived and in measured mode after
    // them. Hood 30 read without a velocity: the other hoods, which take its
    // readings with its inputs, take its design airflow on its basis as
    // theirs, shown beside their labels and given back when the modes end.
    // Hood 30 read with a velocity: they take its velocity, and keep their
    // own airflow inputs, the box says why.
    void theInputsOfAMasterCopiedToItsClonesFollowTheRule() {
        for (const char* kindName : {"measured and Fcorr", "measured and Fcorr, derivation ended"}) {
            for (const bool masterRead : {false, true}) {
                const QString at = QString("%1, hood 30 %2: ").arg(kindName, masterRead ? "read" : "not read");
                testing::StartUpSchematic s;
                testing::ProjectKindNamed(kindName).build();
                if (!masterRead) {
                    // Its design made apart from the other hoods'.
                    g.Vmeas[30] = 0;
                    ComputeSystem();
                    QVERIFY(StoreInputTableEdit(InputTableKind::QuickInputs, 30, 11, "1234").stored);
                }
                ComputeSystem();
                s.screen->DrawTheSchematic();
                const DuctDesign design10 = g.KeptDuctDesign[10];
                const Single master = FnQinputOnShownBasis(30);
                const Int masterBasis = FnAirflowBasisOfId(30);
                // Hood 30 made a master, then its inputs copied.
                QVERIFY(s.Pick(30, {"mnuCloneFromAMaster", "mnuCloneChoices(0)"}).chosen);
                s.shell.ui.clear();
                const auto picked = s.Pick(30, {"mnuCloneFromAMaster", "mnuCloneChoices(2)"});
                QVERIFY2(picked.chosen, qPrintable(at + picked.failure));
                Settle();
                if (masterRead) {
                    QVERIFY2(s.shell.ui.messages.size() == 1, qPrintable(at + Said(s.shell.ui)));
                    const QString said = QString::fromStdString(s.shell.ui.messages.front().prompt);
                    for (Int clone : {10, 20, 40})
                        QVERIFY2(said.contains(QString("Clone hood %1 took the inputs of hood 30 but its airflow. While "
                                                       "measured values are used, the airflow of hood %1 is the one "
                                                       "its measured velocity gives (")
                                                   .arg(clone)),
                                 qPrintable(at + said));
                    QVERIFY2(g.KeptDuctDesign[10] == design10, qPrintable(at + "the design of hood 10 moved"));
                    continue;
                }
                QVERIFY2(s.shell.ui.messages.empty(), qPrintable(at + Said(s.shell.ui)));
                for (Int clone : {10, 20, 40}) {
                    QVERIFY2(FnAirflowBasisOfId(clone) == masterBasis, qPrintable(at + QString::number(clone)));
                    QVERIFY2(std::fabs(FnQinputOnShownBasis(clone) - master) <= 0.005 * master,
                             qPrintable(at + Versus(FnQinputOnShownBasis(clone), master)));
                }
                const Single designOf30 = g.KeptDuctDesign[30].Qinput;
                QCOMPARE(designOf30, 1234.0f);
                EndTheModes();
                for (Int clone : {10, 20, 40}) {
                    QCOMPARE(g.Qinputbasis[clone], g.Qinputbasis[30]);
                    QVERIFY2(std::fabs(g.Qinput[clone] - designOf30) <= 0.5,
                             qPrintable(at + Versus(g.Qinput[clone], designOf30)));
                }
            }
        }
    }

    // A temperature measured at hood 10 typed on the measured values grid
    // (Components > Measured values, "meas Tdb"), every kind in the modes:
    // the hood computes with the measured air. Its dry bulb, relative
    // humidity or humidity ratio typed on the airflow screen, or its Tduct or
    // Hum.Rat. on Quick inputs or the schematic's table, is refused with the reason: the hood's air,
    // the design air kept for the end of the modes and the file a save
    // would write stay as they were.
    void anAirTypedForAHoodWhoseAirWasMeasuredIsRefused_data() {
        testing::AirPlacesAsData("80", "30", "0.006");
    }
    void anAirTypedForAHoodWhoseAirWasMeasuredIsRefused() {
        QFETCH(QString, screen);
        QFETCH(int, col);
        QFETCH(QString, typed);
        int kinds = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.measured || !k.computes) continue;
            ++kinds;
            const QString at = QString("%1: ").arg(k.name);
            ShellFixture f;
            k.build();
            ComputeSystem();
            auto* meas = Show<MeasuredValuesScreen>("frmMeas", 10);
            testing::TypeInCell(meas->vsGridTable(), RowOfId(meas->vsGridTable(), 10), kMeasuredTdbColumn, "95");
            Settle();
            QVERIFY2(InTheModes() && FnHoodAirIsMeasured(10) && g.Tdb[10] == 95,
                     qPrintable(at + "hood 10's air not measured"));
            const Single tdb = g.Tdb[10], h2o = g.H2O[10];
            const DuctDesign design = g.KeptDuctDesign[10];
            const std::string before = testing::FileASaveWrites();
            f.ui.clear();
            // The schematic's table lists the active duct's neighbourhood.
            platform::Grid* grid = testing::AirPlaceGrid(screen, 10);
            QVERIFY2(RowOfId(grid, 10) > 0, qPrintable(at + "no row of hood 10"));
            testing::TypeInCell(grid, RowOfId(grid, 10), col, typed);
            Settle();
            QVERIFY2(f.ui.messages.size() == 1, qPrintable(at + Said(f.ui)));
            const QString said = QString::fromStdString(f.ui.messages.front().prompt);
            QVERIFY2(said.startsWith("While measured values are used, the air of hood 10 is the air measured there") &&
                         said.contains("Nothing was stored"),
                     qPrintable(at + said));
            QVERIFY2(g.Tdb[10] == tdb && g.H2O[10] == h2o, qPrintable(at + "the hood's air moved"));
            QVERIFY2(g.KeptDuctDesign[10].Tdb == design.Tdb && g.KeptDuctDesign[10].H2O == design.H2O,
                     qPrintable(at + "the kept design air moved"));
            QVERIFY2(testing::FileASaveWrites() == before, qPrintable(at + "the file a save writes moved"));
        }
        QVERIFY(kinds >= 4);
    }

    // A velocity typed for the fan inlet under "meas Vel": the grid says why
    // it is not stored, and the cell shows the duct's 0 again.
    void theMeasuredGridSaysWhyAVelocityOfADuctThatIsNoHoodIsNotStored() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        Screen* nav = ShowAsRunning("frmBegin");
        testing::ChooseFromMenuBarByCaption(nav, {"Components", "Measured values"});
        Settle();
        auto* meas = qobject_cast<MeasuredValuesScreen*>(Reg().Find("frmMeas"));
        QVERIFY(meas && meas->isVisible());
        platform::Grid* grid = meas->vsGridTable();
        const int row = RowOfId(grid, kFanInletId);
        QVERIFY(row > 0);
        f.ui.clear();
        testing::TypeInCell(grid, row, kMeasuredVelocityColumn, "3500");
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, qPrintable(Said(f.ui)));
        const QString said = QString::fromStdString(f.ui.messages.front().prompt);
        QVERIFY2(said.startsWith("Only a hood, the open end of a branch duct, takes a value under \"meas Vel\"") &&
                     said.endsWith("Nothing was stored: meas Vel of duct 639 stays as it was."),
                 qPrintable(said));
        QVERIFY(g.Vmeas[kFanInletId] == 0);
        QVERIFY(ShownNumber(grid->Text(row, kMeasuredVelocityColumn)) == 0);
    }
};

TARMELO_TEST_MAIN(TypedAirflowInModesTest)
#include "typed_airflow_in_modes_test.moc"
