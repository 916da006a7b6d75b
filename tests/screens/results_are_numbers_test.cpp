// A project whose recompute works out a value that is no number (a hood
// entry coefficient far out of its limits: the loss ratios overflow while
// the airflows and pressures stay numbers) is told once that it cannot be
// computed: opened through File > Open of a screen's menu, on every kind of
// project; and such a value typed into the Quick Inputs table is refused
// once with the reason, nothing stored.
#include "support/test_main.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <string>

#include "engine/entrycheck.h"
#include "engine/inputtable.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "support/grid_user.h"
#include "support/open_through_menus.h"
#include "support/project_kinds.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/timer_tick.h"

using namespace tml;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }

// The hood whose entry coefficient is made huge: the kind's first hood end,
// or the duct that takes the place of the hoods chopped.
Int HoodOfTheKind() {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && g.AirCleanerNo[id] == 0 && !FnHasUpstream(id) &&
            FnIsBranchEntry(id) != 0)
            return id;
    return kFanInletId;
}

bool Deriving() { return g.ComputeFcorrNow != 0; }

// Where the design of the kind keeps its hood's entry coefficient: in the
// model, or while factors are derived in the design the modes give back.
Single& DesignEntryCoefficient(Int hood) {
    return Deriving() ? g.KeptDuctDesign[hood].Fhood : g.Fhood[hood];
}

// The entry coefficient far out of its limits that the kind cannot be
// computed with, found as the open finds it (the design the modes give back
// for a kind that derives factors); 0 where none of them is one.
Single HugeEntryCoefficientOf(const testing::ProjectKind& k) {
    for (const Single huge : {1e30f, 3.4e38f}) {
        k.build();
        DesignEntryCoefficient(HoodOfTheKind()) = huge;
        bool computes = true;
        WithModelUnchanged([&] {
            if (Deriving()) {
                g.ComputeFcorrNow = kFalse;
                g.UseMeasuredValues = kFalse;
                RestoreDesignOutOfMeasuredMode();
            }
            try {
                ComputeSystem();
            } catch (const RuntimeError&) {
                computes = false;
            }
            // The test's own look at the values a reader of the tables sees.
            for (Int id = 1; id <= kMaxDuctId && computes; ++id)
                if (g.IdInUse[id] != 0)
                    for (const Single v : {g.Xend[id], g.Xrun[id], g.Xh[id], g.TPendFlow[id], g.ObsXrun[id],
                                           g.Fdamp[id], g.SPJ[id], g.VPactual[id], g.SPH[id]})
                        if (!std::isfinite(v)) computes = false;
            if (!std::isfinite(g.SystemCoefficient) || !std::isfinite(g.FanStaticPressure)) computes = false;
        });
        if (!computes) return huge;
    }
    return 0;
}

}  // namespace

class ResultsAreNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void aHugeEntryCoefficientIsToldOnceAtTheOpenThroughTheMenus_data() {
        QTest::addColumn<QString>("kind");
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (k.computes) QTest::newRow(k.name) << QString(k.name);
    }
    void aHugeEntryCoefficientIsToldOnceAtTheOpenThroughTheMenus() {
        QFETCH(QString, kind);
        const testing::ProjectKind& k = testing::ProjectKindNamed(kind.toStdString());
        testing::ShellFixture f;
        const Single huge = HugeEntryCoefficientOf(k);
        QVERIFY2(huge != 0, "no entry coefficient the kind cannot be computed with");
        k.build();
        const bool deriving = Deriving();
        DesignEntryCoefficient(HoodOfTheKind()) = huge;
        const std::string path = f.folder().toStdString() + "/huge.seg";
        g.CurrentFileName = path;
        QVERIFY(OpenOrSaveFile(kTrue, path, ".SEG"));

        Screen* s = testing::OpenThroughTheMenusOf(f.ui, "frmQuickInput", path,
                                                   f.folder().toStdString() + "/sound.seg", false);
        QVERIFY(s);
        QCOMPARE(g.CurrentFileName, path);
        QVERIFY2(f.ui.messages.size() == 2, testing::SaidTo(f.ui));
        QCOMPARE(f.ui.messages[0].prompt, "File opened: " + path);
        const std::string told =
            deriving ? "The project cannot be computed with the design this file keeps for when measured mode ends"
                     : "The project cannot be computed with the values of this file (error 6 in ComputeSystem): "
                       "Overflow.";
        QVERIFY2(f.ui.messages[1].prompt.rfind(told, 0) == 0, f.ui.messages[1].prompt.c_str());
        QCOMPARE(f.ui.messages[1].title, std::string("Project cannot be computed"));

        // The screen's refreshes and ticks say nothing again.
        QTest::mouseClick(static_cast<QuickInputScreen*>(s)->cmdRefresh(), Qt::LeftButton);
        Settle();
        testing::TickTimers(s);
        Settle();
        QVERIFY2(f.ui.messages.size() == 2, testing::SaidTo(f.ui));
    }

    void aHugeEntryCoefficientTypedIsRefusedOnce_data() {
        QTest::addColumn<QString>("kind");
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (k.computes) QTest::newRow(k.name) << QString(k.name);
    }
    void aHugeEntryCoefficientTypedIsRefusedOnce() {
        QFETCH(QString, kind);
        const testing::ProjectKind& k = testing::ProjectKindNamed(kind.toStdString());
        testing::ShellFixture f;
        k.build();
        if (Deriving()) QSKIP("the design is kept apart while factors are derived");
        const Single huge = HugeEntryCoefficientOf(k);
        QVERIFY2(huge != 0, "no entry coefficient the kind cannot be computed with");
        k.build();
        const Int hood = HoodOfTheKind();
        const Single was = g.Fhood[hood];
        for (int group = 0; group < 6; ++group) ColumnGroupSwitch(group) = kTrue;
        g.CurrentId = hood;
        auto* screen = static_cast<QuickInputScreen*>(testing::ShowAsRunning("frmQuickInput"));
        platform::Grid* grid = screen->vsGridTable();
        int row = -1;
        for (int r = grid->FixedRows(); r < grid->Rows() && row < 0; ++r)
            if (screen->InputTable()->IdOfRow(r) == hood) row = r;
        QVERIFY(row >= 0);
        int column = -1;
        for (int col = 1; col < grid->Cols() && column < 0; ++col)
            if (FnInputTableVariableNo(col) == 319) column = col;
        QVERIFY(column > 0);
        const QString shown = grid->Text(row, column);
        f.ui.clear();

        const std::string typed = huge == 1e30f ? "1E+30" : "3.4E+38";
        testing::TypeInCell(grid, row, column, QString::fromStdString(typed));
        Settle();
        testing::TickTimers(screen);
        Settle();
        QVERIFY2(f.ui.messages.size() == 1, testing::SaidTo(f.ui));
        QVERIFY2(f.ui.messages[0].prompt.rfind("The system cannot be computed with \"" + typed + "\" as ", 0) == 0,
                 f.ui.messages[0].prompt.c_str());
        QCOMPARE(g.Fhood[hood], was);
        QCOMPARE(grid->Text(row, column), shown);
        QVERIFY(FnSystemResultsAreNumbers());
    }
};

static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ResultsAreNumbersTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "results_are_numbers_test.moc"
