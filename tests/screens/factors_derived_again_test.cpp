// A project that has correction factors already, worked on further from
// the measured values screen as a user does: "Compute Fcorr values now"
// ticked in its Action menu and the derivation ended by the same item, in
// measured mode ("Use Fcorr values in system calculations" ticked) and with
// the modes ended and the factors left; and "Use Fcorr values in system
// calculations" cleared, then File > Save.
//
// A hood read without a velocity computes in the modes with the airflow of
// its design: after the derivation its label and the airflow beside it are
// the design's, its airflow the one measured mode gave it before, and when
// the modes end its input airflow and basis are its design's. And a save
// made once the box is cleared opens, in a program just started, as itself.
#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "screens/measured/measured_values_screen.h"
#include "support/airflow_places.h"
#include "support/file_menu_roads.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/store_difference.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Settle;
using tml::testing::ShellFixture;
using tml::testing::Show;

namespace {

const std::string kCalibration = TARMELO_TEST_PROJECTS "/calibration/";
const std::string kHistory8Readings = "/work/shared/repro/history8/measured_readings_design.seg";

// A project with correction factors, as a user has it: a kind of the
// catalogue in the modes, or a file users keep opened through File > Open,
// the hood named read without a velocity (its reading emptied on the
// data-acquisition grid).
struct Project {
    std::string name;
    const ProjectKind* kind = nullptr;
    std::string file;
    Int hood = 40;
    // The hood's design as its file was made, where the test knows it.
    Int designBasis = -1;
    double designAirflow = 0;
};

std::vector<Project> ProjectsWithFactors() {
    std::vector<Project> projects;
    for (const ProjectKind& k : ProjectKinds())
        if (k.measured && k.computes) projects.push_back({k.name, &k, ""});
    projects.push_back({"calibration/measured_readings_design.seg", nullptr,
                        kCalibration + "measured_readings_design.seg", 40, kBasisDryAirNtp, 1200});
    projects.push_back({"history8/measured_readings_design.seg", nullptr, kHistory8Readings, 40, kBasisDryAirNtp, 1200});
    projects.push_back({"calibration/derivation_plant.seg, hood 30", nullptr, kCalibration + "derivation_plant.seg", 30});
    projects.push_back({"calibration/si_measured_with_factors.seg", nullptr,
                        kCalibration + "si_measured_with_factors.seg", 40});
    projects.push_back({"calibration/baghouse_measured.seg", nullptr, kCalibration + "baghouse_measured.seg", 40});
    return projects;
}

MeasuredValuesScreen* MeasuredScreen() { return Show<MeasuredValuesScreen>("frmMeas", g.CurrentId); }

// The Action menu's "Compute Fcorr values now" on the measured values
// screen.
void ChooseComputeFcorrNow() {
    tml::testing::ChooseFromMenuBar(MeasuredScreen(), {"mnuAction", "mnuComputeFcorr"});
    Settle();
}

// "Use Fcorr values in system calculations" clicked.
void ClickUseFcorr() {
    MeasuredScreen()->chkUseFcorrValues()->click();
    Settle();
}

// The project made: its hood read without a velocity, factors derived by
// the button where it has none, the derivation ended by the menu; measured
// mode on with factors. False where it cannot be made so.
bool Make(tml::testing::FakeUi& ui, const Project& p) {
    using namespace tml::testing::kinds_detail;
    if (p.kind != nullptr) {
        p.kind->build();
        ComputeSystem();
        tml::testing::ShowAsRunning("frmBegin");
    } else if (!tml::testing::OpenOnTheNavigationScreen(ui, p.file)) {
        return false;
    }
    if (g.IdInUse[p.hood] == 0 || FnIsBranchEntry(p.hood) == 0) return false;
    if (g.Vmeas[p.hood] != 0) TypeReading(p.hood, kVmeasColumn, "");
    MeasuredValuesScreen* s = MeasuredScreen();
    if (!FnFcorrValuesPresent() && s->cmdComputeFcorrNow()->isEnabled()) {
        QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton);
        Settle();
    }
    if (g.ComputeFcorrNow != 0) ChooseComputeFcorrNow();
    if (g.UseMeasuredValues == 0 && FnFcorrValuesPresent()) ClickUseFcorr();
    ui.clear();
    return g.UseMeasuredValues != 0 && g.ComputeFcorrNow == 0 && FnFcorrValuesPresent() &&
           FnHoodAirflowIsDesignInModes(p.hood);
}

// The hoods read without a velocity, in measured mode.
std::vector<Int> DesignHoods() {
    std::vector<Int> hoods;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (FnHoodAirflowIsDesignInModes(id)) hoods.push_back(id);
    return hoods;
}

struct Design {
    Int basis;
    Single airflow;
};

QString Name(const Project& p, const char* road, Int hood) {
    return QString::fromStdString(p.name) + ", " + road + ", hood " + QString::number(hood) + ": ";
}

}  // namespace

class FactorsDerivedAgainTest : public QObject {
    Q_OBJECT
private slots:
    // "Compute Fcorr values now" from the Action menu on a project that has
    // factors, and the derivation ended by the same item: in measured mode
    // after it a hood read without a velocity shows its design's basis and
    // airflow and computes with the airflow measured mode gave it before;
    // when the modes end its input airflow and basis are its design's. Both
    // from measured mode and from the modes ended with the factors left.
    void aDerivationByTheMenuLeavesTheDesignOfHoodsReadWithoutAVelocity() {
        int tried = 0;
        for (const Project& p : ProjectsWithFactors()) {
            for (const bool fromMeasuredMode : {true, false}) {
                const char* road = fromMeasuredMode ? "from measured mode" : "from the modes ended";
                ShellFixture f;
                if (!Make(f.ui, p)) continue;
                ++tried;
                const std::vector<Int> hoods = DesignHoods();
                // What measured mode shows of each hood and computes it with,
                // and its design as the modes give it back.
                std::vector<Single> measuredAirflow;
                std::vector<tml::testing::ShownAirflow> measuredShown;
                for (Int h : hoods) {
                    measuredAirflow.push_back(g.Qdry[h]);
                    measuredShown.push_back(tml::testing::ShowBasisPlace(tml::testing::BasisPlace::TypeOfQCell, h));
                }
                ClickUseFcorr();
                QVERIFY2(g.UseMeasuredValues == 0 && g.ComputeFcorrNow == 0, qPrintable(QString::fromStdString(p.name)));
                std::vector<Design> design;
                for (Int h : hoods) design.push_back({g.Qinputbasis[h], g.Qinput[h]});
                if (p.designBasis >= 0) {
                    QCOMPARE(g.Qinputbasis[p.hood], p.designBasis);
                    QCOMPARE(g.Qinput[p.hood], static_cast<Single>(p.designAirflow));
                }
                // The box's click recomputes nothing: the project as the
                // recompute after it gives it.
                ComputeSystem();
                const std::string ended = tml::testing::FileASaveWrites();
                if (fromMeasuredMode) ClickUseFcorr();

                ChooseComputeFcorrNow();
                QVERIFY2(g.ComputeFcorrNow != 0, qPrintable(QString::fromStdString(p.name) + road));
                ChooseComputeFcorrNow();
                QVERIFY2(g.ComputeFcorrNow == 0 && g.UseMeasuredValues != 0,
                         qPrintable(QString::fromStdString(p.name) + road));
                QVERIFY2(f.ui.messages.empty(), qPrintable(QString::fromStdString(p.name) + road));

                for (std::size_t k = 0; k < hoods.size(); ++k) {
                    const Int h = hoods[k];
                    const QString name = Name(p, road, h);
                    const tml::testing::ShownAirflow shown = tml::testing::ShowBasisPlace(tml::testing::BasisPlace::TypeOfQCell, h);
                    QVERIFY2(shown.basis == measuredShown[k].basis && shown.airflow == measuredShown[k].airflow,
                             qPrintable(name + "shown " + shown.airflow + " " + shown.basis + " for " +
                                        measuredShown[k].airflow + " " + measuredShown[k].basis));
                    QVERIFY2(std::abs(g.Qdry[h] / measuredAirflow[k] - 1) < 1e-4,
                             qPrintable(name + "airflow " + QString::number(g.Qdry[h]) + " where measured mode gave " +
                                        QString::number(measuredAirflow[k])));
                }

                ClickUseFcorr();
                QVERIFY(g.UseMeasuredValues == 0);
                for (std::size_t k = 0; k < hoods.size(); ++k) {
                    const Int h = hoods[k];
                    const QString name = Name(p, road, h) + "the modes ended: ";
                    QVERIFY2(g.Qinputbasis[h] == design[k].basis,
                             qPrintable(name + "basis " + QString::number(g.Qinputbasis[h])));
                    QVERIFY2(g.Qinput[h] == design[k].airflow,
                             qPrintable(name + "input airflow " + QString::number(g.Qinput[h], 'g', 9) + " for " +
                                        QString::number(design[k].airflow, 'g', 9)));
                }
                ComputeSystem();
                const std::string moved = tml::testing::ProjectFileDifference(ended, tml::testing::FileASaveWrites());
                QVERIFY2(moved.empty(), qPrintable(QString::fromStdString(p.name) + ", " + road +
                                                   ", the modes ended: " + QString::fromStdString(moved)));
            }
        }
        QVERIFY(tried > 0);
    }

    // Measured mode ended and started again, by the box and by the Action
    // menu's item: each click is the user's action, and the model after it
    // is the one its recompute gives, a recompute more changing nothing; the
    // results of measured mode had stood beside the design it gave back
    // until something else recomputed.
    void eachTickOrClearOfMeasuredModeRecomputes_data() {
        QTest::addColumn<bool>("byTheMenu");
        QTest::newRow("the box") << false;
        QTest::newRow("the Action menu") << true;
    }
    void eachTickOrClearOfMeasuredModeRecomputes() {
        QFETCH(bool, byTheMenu);
        int tried = 0;
        for (const Project& p : ProjectsWithFactors()) {
            ShellFixture f;
            if (!Make(f.ui, p)) continue;
            ++tried;
            for (const bool on : {false, true}) {
                if (byTheMenu) {
                    tml::testing::ChooseFromMenuBar(MeasuredScreen(), {"mnuAction", "mnuUseFcorr"});
                    Settle();
                } else {
                    ClickUseFcorr();
                }
                const QString at = QString::fromStdString(p.name) + (on ? ", ticked again" : ", cleared");
                QVERIFY2((g.UseMeasuredValues != 0) == on, qPrintable(at));
                QVERIFY2(f.ui.messages.empty(), qPrintable(at + ": " + QString::fromStdString(f.ui.lastMessage())));
                const auto clicked = std::make_unique<Store>(g);
                ComputeSystem();
                const std::string moved = tml::testing::StoreDifferenceText(*clicked, g);
                QVERIFY2(moved.empty(), qPrintable(at + ", recomputed: " + QString::fromStdString(moved)));
            }
        }
        QVERIFY(tried > 0);
    }

    // "Use Fcorr values in system calculations" cleared, no derivation
    // after it, then File > Save: that file opened through File > Open in a
    // program just started and saved again is the same file.
    void aSaveAfterTheBoxIsClearedOpensAsItself() {
        int tried = 0;
        for (const Project& p : ProjectsWithFactors()) {
            ShellFixture f;
            if (!Make(f.ui, p)) continue;
            ++tried;
            ClickUseFcorr();
            QVERIFY(g.UseMeasuredValues == 0);
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            const QString a = folder.filePath("a.seg");
            const QString b = folder.filePath("b.seg");
            tml::testing::SaveAsThroughTheMenu(f, a);
            tml::testing::StartAFreshProgram();
            tml::testing::OpenThroughTheMenu(f, a);
            QVERIFY2(g.CurrentFileName == a.toStdString(), qPrintable(QString::fromStdString(p.name)));
            tml::testing::SaveAsThroughTheMenu(f, b);
            QVERIFY(!tml::testing::ReadFile(a.toStdString()).empty());
            const std::string differ = tml::testing::ProjectFileDifference(tml::testing::ReadFile(a.toStdString()),
                                                                      tml::testing::ReadFile(b.toStdString()));
            QVERIFY2(differ.empty(), qPrintable(QString::fromStdString(p.name) + ": " + QString::fromStdString(differ)));
        }
        QVERIFY(tried > 0);
    }
};

TARMELO_TEST_MAIN(FactorsDerivedAgainTest)
#include "factors_derived_again_test.moc"
