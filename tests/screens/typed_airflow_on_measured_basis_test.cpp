// A hood's airflow typed while neither measured mode nor the derivation of
// correction factors is on, the hood on the basis of a measured velocity:
// picked from the airflow screen's basis menu ("Based on measured duct
// velocity"), or left by a derivation whose design was not kept when the
// modes ended, also in the file saved then and opened again. No recompute
// forms such a hood's standard airflow from its input airflow: an airflow
// typed for it is refused with the reason at every place a user types one
// (the airflow screen's Qinput cell, Quick inputs' min.Q, the duct size
// screen's airflow box, the estimate screen's Qinput box and its "Use
// recommended"), on every kind of project that computes, and the project
// stays as it was. Another basis given, as the message says, the airflow
// typed counts.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/airflowbasis.h"
#include "engine/density.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/variables.h"
#include "platform/widgets.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "shell/registry.h"
#include "support/airflow_places.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::RowOfId;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

using Place = tml::testing::AirflowPlace;
using PlaceRow = tml::testing::AirflowPlaceRow;
using Given = tml::testing::GivenAirflow;
using tml::testing::EndTheModes;
using tml::testing::FanAirflow;
using tml::testing::GiveAirflowAt;
using tml::testing::InTheModes;
using tml::testing::Settle;
using tml::testing::Show;
using tml::testing::ShownNumber;
constexpr const auto& kPlaces = tml::testing::kAirflowPlaces;
using tml::testing::ReadyToGiveAirflowAt;

constexpr Int kVarQinput = 301;

QString Said(const tml::testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.title + ": " + m.prompt);
    return all.join("\n");
}

// How the hood came to the basis of a measured velocity outside the modes.
enum class Road { PickedFromTheBasisMenu, LeftByADerivationWithoutItsDesign };

// The kind built and brought to the state by the road: hood on the basis of
// a measured velocity, the modes off. False where the road does not reach
// it on this kind.
bool Reach(const ProjectKind& k, Road road, Int hood) {
    k.build();
    if (road == Road::LeftByADerivationWithoutItsDesign) {
        // A file of a version that kept no design, saved with its factors.
        ForgetKeptDesign();
        EndTheModes();
        return !InTheModes() && g.Qinputbasis[hood] == kBasisMeasuredVelocity;
    }
    if (InTheModes()) EndTheModes();
    if (g.IdInUse[hood] == 0 || FnIsBranchEntry(hood) == 0) return false;
    auto* s = Show<AirflowScreen>("frmGetAirflow", hood);
    tml::testing::Choose(s, "mnuQchoice(3)");
    Settle();
    return s->cmdAirflowBasedOn()->text() == "measured velocity" && g.Qinputbasis[hood] == kBasisMeasuredVelocity;
}

}  // namespace

// The message of the refusal for the hood.
bool SaysWhy(const tml::testing::FakeUi& ui, Int hood) {
    if (ui.messages.size() != 1) return false;
    const std::string& said = ui.messages.front().prompt;
    return said.starts_with("The airflow of hood " + std::to_string(hood) + " is based on a measured velocity") &&
           said.find("Nothing was stored") != std::string::npos &&
           said.find("another basis of airflow input") != std::string::npos;
}

class TypedAirflowOnMeasuredBasisTest : public QObject {
    Q_OBJECT
private slots:
    // Each place, on each road to the state, over every kind that computes:
    // the airflow typed is refused with the reason; the hood, the fan and
    // the file a save writes stay as they were, and the cell or box shows
    // the hood's airflow again, not the one typed.
    void anAirflowTypedIsRefusedWithTheReason_data() {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("place");
        for (const auto& [road, name] : {std::pair{Road::PickedFromTheBasisMenu, "basis picked"},
                                         std::pair{Road::LeftByADerivationWithoutItsDesign, "derivation's basis left"}})
            for (const PlaceRow& p : kPlaces)
                QTest::newRow((std::string(name) + ", " + p.name).c_str())
                    << static_cast<int>(road) << static_cast<int>(p.place);
    }
    void anAirflowTypedIsRefusedWithTheReason() {
        QFETCH(int, road);
        QFETCH(int, place);
        // Hood 10's velocity was read on the measured kinds, hood 40's not.
        const Int hood = static_cast<Road>(road) == Road::PickedFromTheBasisMenu ? 40 : 10;
        int reached = 0;
        for (const ProjectKind& k : ProjectKinds()) {
            if (!k.computes) continue;
            const QString at = QString("%1: ").arg(k.name);
            ShellFixture f;
            if (!Reach(k, static_cast<Road>(road), hood)) continue;
            ++reached;
            ReadyToGiveAirflowAt(static_cast<Place>(place), hood);
            const Single qinput = g.Qinput[hood], qdry = g.Qdry[hood], fan = FanAirflow();
            const std::string before = tml::testing::FileASaveWrites();
            f.ui.clear();

            // About 2,222 cfm, in the unit shown.
            const Given given = GiveAirflowAt(static_cast<Place>(place), hood, g.SIUnits != 0 ? 1.05 : 2222);
            QVERIFY2(SaysWhy(f.ui, hood), qPrintable(at + Said(f.ui)));
            QVERIFY2(g.Qinput[hood] == qinput && g.Qdry[hood] == qdry && FanAirflow() == fan,
                     qPrintable(at + QString("hood %1: %2 on basis %3, %4 standard")
                                         .arg(hood)
                                         .arg(g.Qinput[hood])
                                         .arg(g.Qinputbasis[hood])
                                         .arg(g.Qdry[hood])));
            QCOMPARE(g.Qinputbasis[hood], Int{kBasisMeasuredVelocity});
            const std::string difference = tml::testing::ProjectFileDifference(before, tml::testing::FileASaveWrites());
            QVERIFY2(difference.empty(), qPrintable(at + QString::fromStdString(difference)));
            QVERIFY2(std::fabs(FnStoredValueOfTyped(kVarQinput, ShownNumber(given.shown)) - given.cfm) > 1,
                     qPrintable(at + "shows " + given.shown));
        }
        QVERIFY(reached > 0);
    }

    // The project left on the basis by a derivation, saved and opened
    // through File > Open in a program just started: the Qinput cell says
    // why, the project stays as the file holds it. The hood given "Q in
    // duct", as the message says, takes the airflow typed as the airflow in
    // its duct.
    void theFileSavedOnTheBasisOpensAndSaysWhyThenAnotherBasisTakesTheAirflow() {
        ShellFixture f;
        QVERIFY(Reach(tml::testing::ProjectKindNamed("measured and Fcorr, derivation ended"),
                      Road::LeftByADerivationWithoutItsDesign, 10));
        QTemporaryDir folder;
        const std::string path = folder.filePath("derived_basis_left.seg").toStdString();
        g.CurrentFileName = path;
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG") != 0);
        tml::testing::StartProgramHoldingNothing();
        Screen* nav = ShowAsRunning("frmBegin");
        f.ui.openFiles = {path};
        tml::testing::Choose(nav, "mnuFileOpen");
        Settle();
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY(!InTheModes());
        QCOMPARE(g.Qinputbasis[10], Int{kBasisMeasuredVelocity});
        const std::string opened = tml::testing::FileASaveWrites();
        f.ui.clear();

        GiveAirflowAt(Place::AirflowCell, 10, 1500);
        QVERIFY2(SaysWhy(f.ui, 10), qPrintable(Said(f.ui)));
        const std::string difference = tml::testing::ProjectFileDifference(opened, tml::testing::FileASaveWrites());
        QVERIFY2(difference.empty(), qPrintable(QString::fromStdString(difference)));

        auto* s = Show<AirflowScreen>("frmGetAirflow", 10);
        tml::testing::Choose(s, "mnuQchoice(2)");
        Settle();
        f.ui.clear();
        const Given given = GiveAirflowAt(Place::AirflowCell, 10, 1500);
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QCOMPARE(g.Qinput[10], 1500.0f);
        const double inTheDuct = g.Qdry[10] * FnActualPerStandardVolume(10);
        QVERIFY2(std::fabs(inTheDuct - 1500) < 1.5, qPrintable(QString("%1 cfm in the duct").arg(inTheDuct)));
        QCOMPARE(ShownNumber(given.shown), 1500.0);
    }

    // On the duct size screen no key of the entry stores an airflow either:
    // the refusal comes once, when the entry ends.
    void theDuctSizeBoxStoresNoKeyOfTheEntry() {
        ShellFixture f;
        QVERIFY(Reach(ProjectKinds().front(), Road::PickedFromTheBasisMenu, 40));
        const Single qinput = g.Qinput[40], qdry = g.Qdry[40];
        auto* s = Show<DuctSizeScreen>("frmDuctSize", 40);
        QLineEdit* box = s->txtInput(3);
        f.ui.clear();
        tml::testing::TypeInBox(box, "15");
        QCOMPARE(g.Qinput[40], qinput);
        QTest::keyClick(box, Qt::Key_Return);
        s->cmdRefresh(0)->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY2(SaysWhy(f.ui, 40), qPrintable(Said(f.ui)));
        QCOMPARE(g.Qinput[40], qinput);
        QCOMPARE(g.Qdry[40], qdry);
    }
};

TARMELO_TEST_MAIN(TypedAirflowOnMeasuredBasisTest)
#include "typed_airflow_on_measured_basis_test.moc"
