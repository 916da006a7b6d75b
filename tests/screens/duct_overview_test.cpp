// The duct overview screen: the duct it opens on and its list, the active
// duct's values in both unit systems, the three input boxes storing a typed
// value once (and never what a refresh wrote), the hood frame's sizes, the
// angle box, the freeze box, the buttons, the fragment's navigation, a timer
// that never writes into no duct, the fan or a device, and its help topics.
#include <QCheckBox>
#include "support/test_main.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/entrycheck.h"
#include "engine/generator.h"
#include "engine/hoods.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/fragment.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/units.h"
#include "platform/twips.h"
#include "platform/canvas.h"
#include "screens/layout/schematic_fragment.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "shell/switchforms.h"
#include "support/box_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

DuctOverviewScreen* Open(Int active) {
    g.CurrentId = active;
    g.UnloadScreenOnSwitch = kTrue;
    return qobject_cast<DuctOverviewScreen*>(ShowAsRunning("frmDuctInputs"));
}

QString Shown(float value, int width, Int unitKind, bool withUnit = false) {
    return QString::fromStdString(FnFormatValue(value, width, unitKind, withUnit));
}

void Type(DuctOverviewScreen* s, int box, const QString& text) { testing::TypeInBox(s->txtRunVar(box), text); }
void Enter(DuctOverviewScreen* s, int box, const QString& text) { testing::EnterInBox(s->txtRunVar(box), text); }

QString LabelText(DuctOverviewScreen* s, const char* name) { return s->Label(name)->text(); }

}  // namespace

class DuctOverviewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testing::BuildStartUpSystem(); }

    void opensOnAListedDuct_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("opens");
        QTest::newRow("none") << 0 << 10;
        QTest::newRow("fan") << 640 << 10;
        QTest::newRow("device") << 630 << 340;
        QTest::newRow("fan inlet") << 639 << 639;
        QTest::newRow("main") << 240 << 240;
    }
    void opensOnAListedDuct() {
        QFETCH(int, active);
        QFETCH(int, opens);
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(static_cast<Int>(active));
        QCOMPARE(s->caption(), std::string("Input Run of Duct Information"));
        QCOMPARE(int{g.CurrentId}, opens);
        QCOMPARE(s->ListOfDucts(), (std::vector<Int>{10, 20, 30, 40, 140, 240, 340, 639, 641}));
        QCOMPARE(s->LstBoxBody()->item(7)->text(), QString(" 639  FanInlet"));
        // The type's whole name, and the list wide enough to show it (it
        // had read "641  FanExhau").
        QListWidget* list = s->LstBoxBody();
        QCOMPARE(list->item(8)->text(), QString(" 641  FanExhaust"));
        QVERIFY(list->fontMetrics().horizontalAdvance(list->item(8)->text()) <= list->viewport()->width());
        QVERIFY(list->geometry().right() < s->FragmentCanvas()->geometry().left());
        QCOMPARE(testing::Text(s, "mnuDuctId"), QString("     Duct ID= ") + QString::fromStdString(Str(opens)));
        QCOMPARE(s->Fragment()->Picture().duct[kSlotCentre].id, Int(opens));
    }

    void showsTheActiveDuctInBothUnitSystems() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.Length[240] = 12.5f;
        g.Fmisc[240] = 0.25f;
        DuctOverviewScreen* s = Open(240);
        for (int units : {0, 1}) {
            if (units == 1) Choose(s, "mnuUnitChoices(1)");
            QCOMPARE(g.SIUnits != 0, units == 1);
            QCOMPARE(LabelText(s, "lblDuctSize(0)"), Shown(g.Dia[240], 6, 2, true));
            QCOMPARE(LabelText(s, "lblDuctSize(2)"), Shown(g.Vt[240], 6, 5, true));
            QCOMPARE(LabelText(s, "lblQvalues(0)"), Shown(g.Qdry[240], 5, 6));
            QCOMPARE(LabelText(s, "lblUnits(12)"), units ? QString("m") : QString("ft"));
            QCOMPARE(LabelText(s, "lblUnits(0)"), units ? QString("m3/s") : QString("cfm"));
            QCOMPARE(s->txtRunVar(DuctOverviewScreen::kLengthBox)->text(), Shown(12.5f, 5, 4));
            QCOMPARE(s->txtRunVar(DuctOverviewScreen::kFmiscBox)->text(), Shown(0.25f, 5, 0));
            QCOMPARE(LabelText(s, "lblSPrun"), Shown(g.SPrun[240], 6, 7, true));
            QCOMPARE(testing::Text(s, "mnuUnits"), units ? QString("Units: S.I.") : QString("Units: In-lb"));
        }
        QVERIFY(LabelText(s, "lblDuctSize(0)").endsWith("mm"));
        QCOMPARE(LabelText(s, "lblDuctSize(4)"), QString("Shape: Round"));
        QVERIFY(!s->Label("lblDuctSize(1)")->isVisible());  // a round duct has no width
        QVERIFY(!s->Frame("fraHoodParameters(0)")->isVisible());  // not a hood end
        QVERIFY(!s->Button("cmdGetAirflow")->isVisible());
    }

    // The measured values' captions and their values never touch, in either
    // unit system: the value starts beyond the caption's text, a blank's
    // width or more, and shows whole.
    void captionsStandClearOfTheirValues() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(10);
        for (int units : {0, 1}) {
            if (units == 1) Choose(s, "mnuUnitChoices(1)");
            for (int row : {17, 18}) {
                const QLabel* caption = s->Label(QString("lblDuctInputs(%1)").arg(row));
                const QLabel* value = s->Label(QString("lblUnits(%1)").arg(row));
                QVERIFY(!value->text().isEmpty());
                const int captionEnd = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
                QVERIFY2(captionEnd + caption->fontMetrics().horizontalAdvance(' ') <= value->x(),
                         qPrintable(caption->text() + " touches " + value->text()));
                QVERIFY(value->fontMetrics().horizontalAdvance(value->text()) <= value->width());
                QVERIFY(value->geometry().right() < s->Label("lblDuctInputs(19)")->x());
            }
        }
        QVERIFY(s->Label("lblUnits(18)")->text().endsWith("kPa"));
    }

    void aTypedValueIsStoredOnce() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.Length[240] = 12.345f;
        DuctOverviewScreen* s = Open(240);
        const int box = DuctOverviewScreen::kLengthBox;
        // Refreshes never store the rounded text they show.
        testing::Tick(s->Timer1());
        testing::Tick(s->Timer1());
        QCOMPARE(g.Length[240], 12.345f);

        Type(s, box, "25");
        QCOMPARE(g.Length[240], 12.345f);  // nothing stored while typing
        testing::Tick(s->Timer1());                 // nor is what the user types replaced
        QCOMPARE(s->txtRunVar(box)->text(), QString("25"));
        QTest::keyClick(s->txtRunVar(box), Qt::Key_Return);
        QCOMPARE(g.Length[240], 25.0f);

        // Read as every entry reads a number: junk the old cleaning read as a
        // number ("1/2" as 12 ft, "1,5" as 15, "2-3" as 23, "-5" as 5) is
        // refused with the reason and nothing is stored. A length beyond its
        // limit is stored (it had been refused); the screen shows no verdict.
        const struct { const char* typed; float stored; const char* message; } cases[] = {
            {"1,200", 1200, ""},
            {"7.5ft", 7.5f, ""},
            {"1/2", 7.5f, "\"1/2\" is not a number. Nothing was stored: Duct length of duct 240 stays as it was."},
            {"1,5", 7.5f, "\"1,5\" is not a number. Nothing was stored: Duct length of duct 240 stays as it was."},
            {"2-3", 7.5f, "\"2-3\" is not a number. Nothing was stored: Duct length of duct 240 stays as it was."},
            {"-5", 7.5f, "Duct length of duct 240 cannot be negative. \"-5\" was not stored; it stays as it was."},
            {"3000", 3000, ""},
            {"7.5", 7.5f, ""},
        };
        for (const auto& c : cases) {
            f.ui.messages.clear();
            Enter(s, box, c.typed);
            QCOMPARE(g.Length[240], c.stored);
            QCOMPARE(int(f.ui.messages.size()), *c.message ? 1 : 0);
            if (*c.message) {
                QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt), QString(c.message));
                QCOMPARE(s->txtRunVar(box)->text(), Shown(7.5f, 5, 4));  // the stored value again
            }
        }
        // Fmisc may be negative; beyond its limits (-1 to 990) it is stored.
        Enter(s, DuctOverviewScreen::kFmiscBox, "-0.5");
        QCOMPARE(g.Fmisc[240], -0.5f);
        f.ui.messages.clear();
        Enter(s, DuctOverviewScreen::kFmiscBox, "1000");
        QCOMPARE(g.Fmisc[240], 1000.0f);
        QVERIFY(f.ui.messages.empty());
        // Escape keeps the stored value.
        Type(s, box, "99");
        QTest::keyClick(s->txtRunVar(box), Qt::Key_Escape);
        QCOMPARE(g.Length[240], 7.5f);
        QCOMPARE(s->txtRunVar(box)->text(), Shown(7.5f, 5, 4));
    }

    // An emptied box stores 0 as any typed value is stored, without a word
    // (it had kept the stored value): the length, Fmisc and the junction
    // entry angle.
    void anEmptiedBoxStoresZero() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.Length[20] = 12;
        g.Fmisc[20] = 0.5f;
        g.LateralAngle[20] = 30;
        DuctOverviewScreen* s = Open(20);  // the second branch of 140: the angle box shows
        const struct {
            int box;
            Single* value;
            Single stored;  // after the recompute
            QString shown;
        } cases[] = {
            {DuctOverviewScreen::kLengthBox, &g.Length[20], 0, QString("0")},
            {DuctOverviewScreen::kFmiscBox, &g.Fmisc[20], 0, QString("0")},
            {DuctOverviewScreen::kAngleBox, &g.LateralAngle[20], 0, QString(" 0")},
        };
        for (const auto& c : cases) {
            f.ui.messages.clear();
            Enter(s, c.box, "");
            QCOMPARE(*c.value, c.stored);
            QVERIFY(f.ui.messages.empty());
            testing::Tick(s->Timer1());
            QCOMPARE(s->txtRunVar(c.box)->text(), c.shown);
        }
        QCOMPARE(g.EntryAngle[20], 0.0f);
    }

    // Each of the three boxes: an entry the system cannot be computed with
    // is refused with the reason and the model stays as it was; with the
    // real recompute the same entry is kept.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        const struct {
            int box;
            const char* typed;
            Single* value;
            const char* name;
        } cases[] = {
            {DuctOverviewScreen::kLengthBox, "3000", &g.Length[20], "Duct length of duct 20"},
            {DuctOverviewScreen::kFmiscBox, "1000", &g.Fmisc[20], "Fmisc of duct 20"},
            {DuctOverviewScreen::kAngleBox, "12", &g.LateralAngle[20], "Junction entry angle of duct 20"},
        };
        for (const auto& c : cases) {
            ShellFixture f;
            testing::BuildStartUpSystem();
            DuctOverviewScreen* s = Open(20);
            testing::Tick(s->Timer1());
            const Store before = g;
            const QString shown = s->txtRunVar(c.box)->text();
            SetEntryRecomputeForTesting([&before] {
                if (!(g == before)) throw RuntimeError(kErrOverflow, "test");
            });
            Enter(s, c.box, c.typed);
            SetEntryRecomputeForTesting({});
            QVERIFY2(g == before, c.typed);
            QCOMPARE(int(f.ui.messages.size()), 1);
            const QString message = QString::fromStdString(f.ui.messages[0].prompt);
            QVERIFY2(message.startsWith(QString("The system cannot be computed with \"%1\" as %2").arg(c.typed, c.name)) &&
                         message.contains("Nothing was stored"),
                     qPrintable(message));
            QCOMPARE(s->txtRunVar(c.box)->text(), shown);
            ComputeSystem();
            Enter(s, c.box, c.typed);
            QCOMPARE(*c.value, QString(c.typed).toFloat());
            QCOMPARE(int(f.ui.messages.size()), 1);
        }
    }

    // A round duct has no width: a width left from a rectangular shape
    // shows as 0 (it had shown 7), and the look keeps what the project holds.
    void aRoundDuctsWidthIsReset() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.Shape[240] = 1;
        g.Width[240] = 7;
        DuctOverviewScreen* s = Open(240);
        QCOMPARE(LabelText(s, "lblDuctSize(1)"), Shown(0, 6, 2, true));
        QCOMPARE(g.Width[240], 7.0f);
        QCOMPARE(LabelText(s, "lblDuctSize(4)"), QString("Shape: Round"));
        g.Shape[240] = 2;
        ComputeWhatTheUserChanged();  // as the command that stored it ends
        testing::Tick(s->Timer1());
        QCOMPARE(LabelText(s, "lblDuctSize(1)"), Shown(7, 6, 2, true));
        QCOMPARE(g.Width[240], 7.0f);
    }

    void siValuesAreConvertedOnce() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.SIUnits = kTrue;
        DuctOverviewScreen* s = Open(240);
        Enter(s, DuctOverviewScreen::kLengthBox, "3");
        const float stored = g.Length[240];
        QVERIFY(std::abs(stored - 3 / 0.3048f) < 1e-3f);
        for (int tick = 0; tick < 3; ++tick) testing::Tick(s->Timer1());
        QCOMPARE(g.Length[240], stored);
        QCOMPARE(s->txtRunVar(DuctOverviewScreen::kLengthBox)->text(), Shown(stored, 5, 4));
    }

    void theAngleBox() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.LateralAngle[20] = 45;
        DuctOverviewScreen* s = Open(20);  // second branch of 140
        QVERIFY(s->Frame("fraTaperLatAngle")->isVisible());
        QCOMPARE(LabelText(s, "lblDuctInputs(28)"), QString("Junction entry angle"));
        QCOMPARE(s->txtRunVar(DuctOverviewScreen::kAngleBox)->text(), QString(" 45"));
        Enter(s, DuctOverviewScreen::kAngleBox, "30");
        QCOMPARE(g.LateralAngle[20], 30.0f);
        QCOMPARE(g.EntryAngle[20], 30.0f);  // through the recompute
        testing::Tick(s->Timer1());
        QCOMPARE(s->txtRunVar(DuctOverviewScreen::kAngleBox)->text(), QString(" 30"));
        // An angle below the lateral angle's limit (15) is stored (it had
        // been refused); the screen shows no verdict.
        f.ui.messages.clear();
        Enter(s, DuctOverviewScreen::kAngleBox, "12");
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(g.LateralAngle[20], 12.0f);
        QCOMPARE(g.EntryAngle[20], 12.0f);
        // 140 continues straight into 240, which takes a branch: no angle.
        g.CurrentId = 140;
        testing::Tick(s->Timer1());
        QVERIFY(!s->Frame("fraTaperLatAngle")->isVisible());
    }

    void hoodFrameSizes_data() {
        QTest::addColumn<int>("slotVariable");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("slot hood") << 2 << 0 << 5520 << 1430;
        QTest::newRow("filter") << 0 << -1 << 3200 << 1430;
        QTest::newRow("neither") << 0 << 0 << 3200 << 1100;
    }
    void hoodFrameSizes() {
        QFETCH(int, slotVariable);
        QFETCH(int, filter);
        QFETCH(int, width);
        QFETCH(int, height);
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.SlotComputedVariable[20] = static_cast<Int>(slotVariable);
        g.HasHoodFilter[20] = static_cast<Flag>(filter);
        DuctOverviewScreen* s = Open(20);
        QCOMPARE(s->HoodFrameWidth(), width);
        QCOMPARE(s->HoodFrameHeight(), height);
        QCOMPARE(s->Frame("fraHoodParameters(0)")->width(), platform::TwipsToPixelsX(width, s));
        QCOMPARE(s->Frame("fraSlot")->isVisibleTo(s), slotVariable > 0);
        QCOMPARE(s->Label("lblSPfilter")->isVisibleTo(s), filter != 0);
        QVERIFY(s->Frame("fraHoodParameters(0)")->isVisible());
        QVERIFY(s->Button("cmdGetAirflow")->isVisible());
    }

    // Modelled from measured values, the screen shows what was measured and
    // no hood or airflow frame; back in predicted mode it shows the computed
    // values and the frames of a hood end again.
    void measuredValuesMode() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        for (Int id : {Int{10}, Int{240}}) {
            g.Vmeas[id] = 4000;
            g.MeasSPh[id] = -1.5f;
            g.MeasSPend[id] = -2.25f;
        }
        DuctOverviewScreen* s = Open(10);
        g.UseMeasuredValues = kTrue;
        for (Int id : {Int{10}, Int{240}}) {
            g.CurrentId = id;
            testing::Tick(s->Timer1());
            const bool hoodEnd = id == 10;
            QCOMPARE(s->Frame("fraMeasuredValues")->title(), QString("Measured values"));
            QCOMPARE(LabelText(s, "lblUnits(17)"), Shown(4000, 6, 5, true));
            // (The computation keeps a hood pressure for hood ends only.)
            if (hoodEnd) QCOMPARE(LabelText(s, "lblUnits(18)"), Shown(-1.5f, 6, 7, true));  // with its sign
            QCOMPARE(LabelText(s, "lblUnits(19)"), Shown(2.25f, 6, 7, true));
            QCOMPARE(s->Label("lblUnits(17)")->isVisible(), hoodEnd);
            QCOMPARE(s->Label("lblUnits(18)")->isVisible(), hoodEnd);
            QVERIFY(!s->Frame("fraHoodParameters(0)")->isVisible());
            QVERIFY(!s->Frame("fraAirflow")->isVisible());
        }

        g.UseMeasuredValues = kFalse;
        for (Int id : {Int{240}, Int{10}}) {
            g.CurrentId = id;
            testing::Tick(s->Timer1());
            const bool hoodEnd = id == 10;
            QCOMPARE(s->Frame("fraMeasuredValues")->title(), QString("Predicted"));
            QVERIFY(s->Label("lblUnits(17)")->isVisible());
            QCOMPARE(LabelText(s, "lblUnits(17)"), Shown(g.Vint[id], 5, 5, true));
            QCOMPARE(LabelText(s, "lblUnits(19)"), Shown(std::abs(g.DuctSP[id]), 6, 7, true));
            QCOMPARE(s->Label("lblUnits(18)")->isVisible(), hoodEnd);
            if (hoodEnd) QCOMPARE(LabelText(s, "lblUnits(18)"), Shown(FnHoodEntryLoss(id), 5, 7, true));
            QVERIFY(s->Frame("fraAirflow")->isVisible());
            QCOMPARE(s->Frame("fraHoodParameters(0)")->isVisible(), hoodEnd);
        }
    }

    void freezeDimensions() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(240);
        QTest::mouseClick(s->chkFixDuctSize(), Qt::LeftButton);
        QCOMPARE(g.FixedSize[240], kTrue);
        testing::Tick(s->Timer1());
        QVERIFY(s->chkFixDuctSize()->isChecked());
        QTest::mouseClick(s->chkFixDuctSize(), Qt::LeftButton);
        QCOMPARE(g.FixedSize[240], kFalse);
    }

    void buttonsLeadToTheComponentScreens_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("airflow") << "cmdGetAirflow" << "frmGetAirflow";
        QTest::newRow("hood") << "cmdGetFhood" << "frmFhood";
        QTest::newRow("size") << "cmdGetDuctSize(2)" << "frmDuctSize";
        QTest::newRow("elbows") << "cmdGetFelbow(0)" << "frmFelbows";
        QTest::newRow("roughness") << "cmdGetFelbow(1)" << "frmFelbows";
        QTest::newRow("fmisc") << "cmdJunction(0)" << "frmJunctionMisc";
        QTest::newRow("measured") << "cmdMearedValues" << "frmMeas";
    }
    void buttonsLeadToTheComponentScreens() {
        QFETCH(QString, button);
        QFETCH(QString, target);
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(20);
        QTest::mouseClick(s->Button(button), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(FrontName()), target);
    }

    void navigationOnTheFragmentAndTheList() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(641);
        platform::Canvas* c = s->FragmentCanvas();
        QTest::mouseClick(c->viewport(), Qt::LeftButton, {},
                          c->ViewportPointOf(c->Item("cmdDirection", kDirectionLeft).rect.center()));
        QCOMPARE(g.CurrentId, Int{639});  // over the fan
        QCOMPARE(testing::Text(s, "mnuDuctId"), QString("     Duct ID=  639"));
        QListWidget* list = s->LstBoxBody();
        const QRect row = list->visualItemRect(list->item(4));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(g.CurrentId, Int{140});
        QCOMPARE(LabelText(s, "lblDuctSize(0)"), Shown(g.Dia[140], 6, 2, true));
    }

    // File > Open lists the ducts of the project opened: the row where the
    // start-up system's " 140" stood holds a duct of that project, and a
    // length typed after a click on it is stored for that duct.
    void openListsTheDuctsOfTheProjectOpened() {
        ShellFixture f;
        QTemporaryDir dir;
        const std::string six = dir.filePath("six.seg").toStdString();
        Int branches = 6;
        CreateStraightLineSystem(branches, 0, kTrue);
        QVERIFY(OpenOrSaveFile(kTrue, six, ".SEG"));
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(240);
        QListWidget* list = s->LstBoxBody();
        QCOMPARE(list->item(4)->text(), QString(" 140  Submain"));

        f.ui.openFiles = {six};
        Choose(s, "mnuFileOpen");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g.CurrentFileName, six);
        const std::vector<Int> ducts{10, 20, 30, 40, 50, 60, 160, 260, 360, 460, 560, 639, 641};
        QCOMPARE(s->ListOfDucts(), ducts);
        QCOMPARE(list->count(), static_cast<int>(ducts.size()));
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(list->item(row)->text().startsWith(" " + QString::number(ducts[static_cast<std::size_t>(row)]) + " "));
        QVERIFY(g.IdInUse[g.CurrentId]);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QCOMPARE(g.CurrentId, Int{50});
        Enter(s, DuctOverviewScreen::kLengthBox, "44");
        QCOMPARE(g.Length[50], 44.0f);
    }

    void timerNeverWritesIntoNoDuctTheFanOrADevice() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(240);
        for (Int active : {0, 640, 630}) {
            // Another screen made it active while this one stays shown
            // behind it (hidden, it runs no timer at all).
            g.CurrentId = active;
            ComputeSystem();
            const auto before = SnapshotStore();
            testing::Tick(s->Timer1());
            QVERIFY2(g == *before, qPrintable(QString::number(active)));
        }
    }

    void helpTopics() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        DuctOverviewScreen* s = Open(240);
        const QStringList titles = {"Purpose of this screen", "Commands and controls",
                                    "Additional information on the screen"};
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(testing::Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), titles[i]);
        Choose(s, "mnuHelpStuff(2)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
    }
};

TARMELO_TEST_MAIN(DuctOverviewTest)
#include "duct_overview_test.moc"
