// A hood on the basis of a measured velocity keeps the standard airflow it
// holds (the one a derivation of correction factors gave it, or the one it
// had when the basis was picked). The airflow screen's Qalt and Qact labels
// and the duct overview's show that airflow at the site's elevation and in
// the duct, as for a hood on any other basis, not 0: on each road to the
// basis (picked from the airflow screen's basis menu on every kind that
// computes; left by a derivation, measured mode on or the modes ended; a
// file saved so, in S.I. units), for every such hood reached by the table's
// row, the overview's list and Refresh, at sea level and at 5,000 ft. Looking
// writes nothing into the project.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/measured.h"
#include "model/keptdesign.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "shell/registry.h"
#include "support/airflow_places.h"
#include "support/controls.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Settle;
using tml::testing::ShellFixture;

namespace {

// How the hoods came to the basis of a measured velocity.
enum class Road {
    PickedFromTheBasisMenu,       // hood 40, the modes off
    DerivedInMeasuredMode,        // every hood read, the derivation ended, measured mode on
    LeftByADerivationWithoutItsDesign,  // the same, the modes ended without a kept design
};

// The altitude the site is given on the defaults screen, in feet.
constexpr double kSiteFeet = 5000;

// The barometric ratio at an altitude in feet, from the standard atmosphere.
double BarometricRatioAt(double feet) { return std::pow(1 - 6.73e-6 * feet, 5.258); }

QString Shown(float value, bool withUnit = false) { return QString::fromStdString(FnFormatValue(value, 5, 6, withUnit)); }

// The hoods on the basis of a measured velocity.
std::vector<Int> HoodsOnTheMeasuredBasis() {
    std::vector<Int> hoods;
    for (Int id = 1; id < kFanInletId; ++id)
        if (g.IdInUse[id] != 0 && FnIsBranchEntry(id) != 0 && g.Qinputbasis[id] == kBasisMeasuredVelocity)
            hoods.push_back(id);
    return hoods;
}

// The kind built and brought by the road to hoods on the basis; false where
// the road does not lead there on this kind.
bool Reach(const ProjectKind& k, Road road) {
    using namespace tml::testing;
    k.build();
    switch (road) {
    case Road::PickedFromTheBasisMenu: {
        if (InTheModes()) EndTheModes();
        if (g.IdInUse[40] == 0 || FnIsBranchEntry(40) == 0) return false;
        auto* s = Show<AirflowScreen>("frmGetAirflow", 40);
        Choose(s, "mnuQchoice(3)");
        Settle();
        return g.Qinputbasis[40] == kBasisMeasuredVelocity && !InTheModes();
    }
    case Road::DerivedInMeasuredMode:
        return g.ComputeFcorrNow == 0 && g.UseMeasuredValues != 0 && !HoodsOnTheMeasuredBasis().empty();
    case Road::LeftByADerivationWithoutItsDesign:
        if (!k.measured) return false;
        ForgetKeptDesign();  // a file of a version that kept no design
        EndTheModes();
        return !InTheModes() && !HoodsOnTheMeasuredBasis().empty();
    }
    return false;
}

// The two labels beside Qstd show the hood's standard airflow at the site's
// elevation and in the duct, worked out here from its standard airflow; the
// Qstd label shows that airflow itself.
QString ShownWrong(const QLabel* qstd, const QLabel* qalt, const QLabel* qact, bool qactUnit, Int hood,
                   double ratio) {
    const double qdry = g.Qdry[hood];
    const QString expected[3] = {Shown(g.Qdry[hood]), Shown(static_cast<float>(qdry / ratio)),
                                 Shown(static_cast<float>(qdry * FnActualPerStandardVolume(hood)), qactUnit)};
    const QLabel* labels[3] = {qstd, qalt, qact};
    QString wrong;
    for (int k = 0; k < 3; ++k)
        if (labels[k]->text() != expected[k])
            wrong += QString(" label %1 shows \"%2\", not \"%3\";").arg(k).arg(labels[k]->text(), expected[k]);
    if (qdry < 1) wrong += " no standard airflow to show;";
    return wrong.isEmpty() ? wrong : QString("hood %1:").arg(hood) + wrong;
}

// Each hood on the basis shown on the airflow screen (its row clicked, then
// Refresh) and, where its airflow frame shows (outside measured mode), on
// the duct overview (its line of the list clicked), both reached by the
// menus; what is wrong, empty when every label is right.
QString EveryHoodShownWrong(double ratio) {
    using namespace tml::testing;
    QString wrong;
    std::string taken;
    if (!GoToScreen("frmGetAirflow", &taken)) return QString("airflow screen not reached: ") + taken.c_str();
    auto* a = qobject_cast<AirflowScreen*>(ScreenRegistry::instance().FrontScreen());
    for (Int hood : HoodsOnTheMeasuredBasis()) {
        ClickCell(a->vsGridTable(), RowOfId(a->vsGridTable(), hood), 0);
        Settle();
        if (g.CurrentId != hood) return QString("row of hood %1 not made active").arg(hood);
        wrong += ShownWrong(a->lblQvalues(0), a->lblQvalues(1), a->lblQvalues(2), true, hood, ratio);
        QTest::mouseClick(a->cmdRefresh(0), Qt::LeftButton);
        Settle();
        wrong += ShownWrong(a->lblQvalues(0), a->lblQvalues(1), a->lblQvalues(2), true, hood, ratio);
    }
    taken.clear();
    if (!GoToScreen("frmDuctInputs", &taken)) return wrong + " duct overview not reached: " + taken.c_str();
    auto* o = qobject_cast<DuctOverviewScreen*>(ScreenRegistry::instance().FrontScreen());
    for (Int hood : HoodsOnTheMeasuredBasis()) {
        QListWidget* list = o->LstBoxBody();
        int line = 0;
        while (line < list->count() && o->ListOfDucts()[static_cast<std::size_t>(line)] != hood) ++line;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
        Settle();
        if (g.CurrentId != hood) return wrong + QString(" overview line of hood %1 not made active").arg(hood);
        if (!o->Frame("fraAirflow")->isVisibleTo(o)) {
            if (g.UseMeasuredValues == 0) wrong += QString(" hood %1: overview's airflows hidden;").arg(hood);
            continue;
        }
        wrong += ShownWrong(o->Label("lblQvalues(0)"), o->Label("lblQvalues(1)"), o->Label("lblQvalues(2)"), false,
                            hood, ratio);
    }
    return wrong;
}

// The site's altitude typed on the defaults screen, in the unit it shows,
// with Enter.
void TypeTheAltitude() {
    using namespace tml::testing;
    std::string taken;
    QVERIFY2(GoToScreen("frmDefaults", &taken), taken.c_str());
    auto* box = ScreenRegistry::instance().FrontScreen()->findChild<QLineEdit*>("txtDefaultValue(13)");
    QVERIFY(box);
    EnterInBox(box, g.SIUnits != 0 ? "1524" : "5000");
    Settle();
    QVERIFY2(std::fabs(g.Altitude - kSiteFeet) < 0.01, qPrintable(QString("altitude %1 ft").arg(g.Altitude)));
}

// Every hood on the basis shown at sea level, the project left as it was,
// and again after the site's altitude is typed.
void ExpectEveryHoodShown(const QString& at) {
    const std::string before = tml::testing::FileASaveWrites();
    const double seaLevel = BarometricRatioAt(g.Altitude);
    QVERIFY2(std::fabs(g.BarometricRatio - seaLevel) < 1e-5, qPrintable(at + "barometric ratio"));
    const QString atSeaLevel = EveryHoodShownWrong(seaLevel);
    QVERIFY2(atSeaLevel.isEmpty(), qPrintable(at + atSeaLevel));
    const std::string difference = tml::testing::ProjectFileDifference(before, tml::testing::FileASaveWrites());
    QVERIFY2(difference.empty(), qPrintable(at + "looking wrote " + QString::fromStdString(difference)));

    TypeTheAltitude();
    if (QTest::currentTestFailed()) return;
    QVERIFY2(!HoodsOnTheMeasuredBasis().empty(), qPrintable(at + "the basis left at the altitude typed"));
    const QString atTheSite = EveryHoodShownWrong(BarometricRatioAt(kSiteFeet));
    QVERIFY2(atTheSite.isEmpty(), qPrintable(at + "at 5,000 ft:" + atTheSite));
}

}  // namespace

class MeasuredBasisAirflowsTest : public QObject {
    Q_OBJECT
private slots:
    // A row a road and a kind of project (a group a road).
    void eachHoodShowsItsAirflowAtTheSiteAndInTheDuct_data() {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("kind");
        const struct {
            Road road;
            const char* name;
        } roads[] = {{Road::PickedFromTheBasisMenu, "basis picked"},
                     {Road::DerivedInMeasuredMode, "derived, measured mode"},
                     {Road::LeftByADerivationWithoutItsDesign, "derivation's basis left"}};
        const std::vector<ProjectKind>& kinds = ProjectKinds();
        for (const auto& r : roads)
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                // Only the measured kinds have factors derived.
                if (!kinds[k].computes || (r.road != Road::PickedFromTheBasisMenu && !kinds[k].measured)) continue;
                QTest::newRow((std::string(r.name) + "/" + kinds[k].name).c_str())
                    << static_cast<int>(r.road) << static_cast<int>(k);
            }
    }
    void eachHoodShowsItsAirflowAtTheSiteAndInTheDuct() {
        QFETCH(int, road);
        QFETCH(int, kind);
        const ProjectKind& k = ProjectKinds()[static_cast<std::size_t>(kind)];
        ShellFixture f;
        if (!Reach(k, static_cast<Road>(road))) QSKIP("the road does not lead to the basis on this kind");
        tml::testing::ShowAsRunning("frmBegin");
        ExpectEveryHoodShown(QString(k.name) + ": ");
    }

    // The S.I. plant saved in measured mode with the factors derived from
    // its readings, opened through File > Open in a program just started:
    // its four hoods carry the basis; then the modes ended on the measured
    // values screen's roads, as a version that kept no design leaves them.
    void theSIPlantSavedWithItsFactorsShowsItsHoodsAirflows() {
        ShellFixture f;
        tml::testing::StartProgramHoldingNothing();
        const QString path = f.folder() + "/si_measured_with_factors.seg";
        QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/calibration/si_measured_with_factors.seg", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Screen* nav = tml::testing::ShowAsRunning("frmBegin");
        f.ui.openFiles = {path.toStdString()};
        tml::testing::Choose(nav, "mnuFileOpen");
        Settle();
        QCOMPARE(g.CurrentFileName, path.toStdString());
        QVERIFY(g.SIUnits != 0);
        QVERIFY(g.UseMeasuredValues != 0);
        QCOMPARE(HoodsOnTheMeasuredBasis(), (std::vector<Int>{10, 20, 30, 40}));
        ExpectEveryHoodShown("opened: ");
        if (QTest::currentTestFailed()) return;

        ForgetKeptDesign();
        tml::testing::EndTheModes();
        QVERIFY(g.SIUnits != 0);
        QCOMPARE(HoodsOnTheMeasuredBasis(), (std::vector<Int>{10, 20, 30, 40}));
        ExpectEveryHoodShown("modes ended: ");
    }
};

TARMELO_TEST_MAIN(MeasuredBasisAirflowsTest)
#include "measured_basis_airflows_test.moc"
