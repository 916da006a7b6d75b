// A hood without a velocity read while measured values are used, on the
// roads a user takes: its velocity emptied in the measured values grid, the
// modes ended by the Action menu and the "Use Fcorr values" box, File > New
// from two screens, a basis picked in the schematic's table. The hood
// computes with the airflow of its design and ends the modes on the design
// its label showed, where an airflow typed is taken; each project saved
// reopens as itself.
#include <QtTest>

#include <cmath>

#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "files/filecommands.h"
#include "model/store.h"
#include "support/airflow_places.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::BasisPlace;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::Settle;
using tml::testing::ShellFixture;
using tml::testing::Show;
using tml::testing::ShownAirflow;

namespace {

const std::string kSuite = TARMELO_TEST_PROJECTS "/";
constexpr int kMeasuredVelocityColumn = 7, kAirflowQinputColumn = 2;

ShownAirflow OnTheAirflowScreen(Int hood) { return tml::testing::ShowBasisPlace(BasisPlace::TypeOfQCell, hood); }

// The project saved through the save, opened in a program just started and
// saved again: "" where the two saves are one.
QString AgainstTheOpenOfItsSave(ShellFixture& f, const QString& name) {
    const std::string path = (f.folder() + "/" + name).toStdString();
    g.CurrentFileName = path;
    if (OpenOrSaveFile(kTrue, path, ".SEG") == 0) return "not saved";
    const std::string saved = testing::FileASaveWrites();
    testing::StartProgramHoldingNothing();
    if (!testing::OpenThroughTheFileMenu(f.ui, path)) return "not reopened";
    return QString::fromStdString(testing::ProjectFileDifference(saved, testing::FileASaveWrites()));
}

QString Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt);
    return all.join("\n");
}

}  // namespace

class HoodWithoutVelocityTest : public QObject {
    Q_OBJECT
private slots:
    // after_another_project_measured.seg, factors being derived: hood 40's
    // "meas Vel" (3,435) emptied in the measured values grid. The hood
    // computes with its design, 899.409 cfm, which the airflow screen shows
    // beside "dry air at NTP"; the save reopens as itself.
    void aVelocityEmptiedInTheGridLeavesTheHoodItsDesign() {
        ShellFixture f;
        QVERIFY(testing::OpenOnTheNavigationScreen(f.ui, kSuite + "reopen/after_another_project_measured.seg"));
        testing::ChooseFromMenuBarByCaption(Reg().FrontScreen(), {"Components", "Measured values"});
        Settle();
        platform::Grid* grid = Show<MeasuredValuesScreen>("frmMeas", 40)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, 40), kMeasuredVelocityColumn, "");
        Settle();
        QCOMPARE(g.Vmeas[40], 0.0f);
        QVERIFY2(std::fabs(g.Qdry[40] - 899.409) < 0.01, qPrintable(QString::number(g.Qdry[40])));
        const ShownAirflow shown = OnTheAirflowScreen(40);
        QCOMPARE(shown.basis, QString("dry air at NTP"));
        QCOMPARE(shown.airflow, QString("899.4"));
        const QString reopened = AgainstTheOpenOfItsSave(f, "emptied.seg");
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
    }

    // The modes ended on the measured values screen (the Action menu's
    // "Compute Fcorr values now", then the "Use Fcorr values" box): each hood
    // read without a velocity is on the basis and airflow its label showed in
    // the modes, and 1500 typed for it on the airflow screen is taken without
    // a word.
    void theModesEndOnTheDesignTheLabelShowed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("hood");
        QTest::addColumn<QString>("airflow");
        QTest::newRow("derivation_plant.seg, hood 30") << "calibration/derivation_plant.seg" << 30 << "800.0";
        QTest::newRow("derivation_plant.seg, hood 40") << "calibration/derivation_plant.seg" << 40 << "1,000";
        QTest::newRow("baghouse_measured.seg, hood 40") << "calibration/baghouse_measured.seg" << 40 << "600.0";
        QTest::newRow("baghouse_measured.seg, hood 50") << "calibration/baghouse_measured.seg" << 50 << "1,000";
    }
    void theModesEndOnTheDesignTheLabelShowed() {
        QFETCH(QString, file);
        QFETCH(int, hood);
        QFETCH(QString, airflow);
        ShellFixture f;
        QVERIFY(testing::OpenOnTheNavigationScreen(f.ui, kSuite + file.toStdString()));
        QVERIFY(testing::InTheModes());
        ShownAirflow shown = OnTheAirflowScreen(hood);
        QCOMPARE(shown.basis, QString("dry air at NTP"));
        QCOMPARE(shown.airflow, airflow);
        testing::ChooseFromMenuBarByCaption(Reg().FrontScreen(), {"Components", "Measured values"});
        Settle();
        testing::EndTheModesOnTheMeasuredScreen(true);
        QVERIFY(!testing::InTheModes());
        shown = OnTheAirflowScreen(hood);
        QCOMPARE(shown.basis, QString("dry air at NTP"));
        QCOMPARE(shown.airflow, airflow);
        QCOMPARE(g.Qinputbasis[hood], Int{kBasisDryAirNtp});
        const QString reopened = AgainstTheOpenOfItsSave(f, "ended.seg");
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));

        f.ui.clear();
        platform::Grid* grid = Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, hood), kAirflowQinputColumn, "1500");
        Settle();
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QCOMPARE(g.Qinput[hood], 1500.0f);
        QCOMPARE(g.Qinputbasis[hood], Int{kBasisDryAirNtp});
    }

    // File > New on derivation_plant.seg from the navigation screen and from
    // the measured values screen, the program defaults restored or kept:
    // every hood is on dry air at NTP with the standard airflow it was saved
    // with, and the new project saved reopens as itself.
    void fileNewLeavesEveryHoodOnItsDesign_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("answer");
        for (const char* screen : {"frmBegin", "frmMeas"})
            for (const int answer : {vbYes, vbNo})
                QTest::newRow((std::string(screen) + (answer == vbYes ? ", Yes" : ", No")).c_str())
                    << screen << answer;
    }
    void fileNewLeavesEveryHoodOnItsDesign() {
        QFETCH(QString, screen);
        QFETCH(int, answer);
        ShellFixture f;
        QVERIFY(testing::OpenOnTheNavigationScreen(f.ui, kSuite + "calibration/derivation_plant.seg"));
        Screen* from = testing::ShowAsRunning(screen.toStdString());
        f.ui.answers = {answer};
        testing::Choose(from, "mnuFileNew");
        Settle();
        QCOMPARE(g.CurrentFileName, std::string(kUnsavedFileName));
        QVERIFY(!testing::InTheModes());
        const struct {
            Int hood;
            QString airflow;
        } hoods[] = {{10, "1,166"}, {20, "1,004"}, {30, "800.0"}, {40, "1,000"}};
        for (const auto& h : hoods) {
            const ShownAirflow shown = OnTheAirflowScreen(h.hood);
            QCOMPARE(shown.basis, QString("dry air at NTP"));
            QCOMPARE(shown.airflow, h.airflow);
        }
        const QString reopened = AgainstTheOpenOfItsSave(f, "new.seg");
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
    }

    // derivation_plant.seg, hood 30 (800.0 dry air at NTP, 3000 ft):
    // "Qaltitude" picked in the Q basis cell of the schematic's table while
    // deriving, and the same pick once the modes have ended, each give 800
    // on "Qaltitude", 718.6 cfm of dry air.
    void aBasisPickedInTheModesCountsAsAfterThem() {
        for (const bool inTheModes : {true, false}) {
            ShellFixture f;
            QVERIFY(testing::OpenOnTheNavigationScreen(f.ui, kSuite + "calibration/derivation_plant.seg"));
            testing::ChooseFromMenuBarByCaption(Reg().FrontScreen(), {"Components", "Measured values"});
            Settle();
            if (inTheModes) testing::PickBasisAt(BasisPlace::SchematicCell, 30, kBasisAltitude);
            testing::EndTheModesOnTheMeasuredScreen(true);
            if (!inTheModes) testing::PickBasisAt(BasisPlace::SchematicCell, 30, kBasisAltitude);
            const ShownAirflow shown = OnTheAirflowScreen(30);
            QCOMPARE(shown.basis, QString("Qaltitude"));
            QCOMPARE(shown.airflow, QString("800.0"));
            QVERIFY2(std::fabs(g.Qdry[30] - 718.6) < 0.05, qPrintable(QString::number(g.Qdry[30])));
        }
    }
};

TARMELO_TEST_MAIN(HoodWithoutVelocityTest)
#include "hood_without_velocity_test.moc"
