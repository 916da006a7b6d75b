// The duct input screens kept loaded while the user works elsewhere: back
// by Return, each shows what a fresh load of it shows on the model as it is
// now, whatever changed meanwhile (measured mode switched on from the
// toggles screen as a user does it, another active duct, the inputs these
// screens show of a duct, the list of diameters, the shown column groups).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QtTest>
#include <functional>

#include "engine/system.h"
#include "model/elbows.h"
#include "model/store.h"
#include "model/toggles.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/settings/toggles_screen.h"
#include "shell/switchforms.h"
#include "shell/menubar.h"
#include "support/menu_items.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::FrontName;
using tml::testing::Reg;

namespace {

const char* const kScreens[] = {"frmQuickInput", "frmDuctInputs",         "frmMain",        "frmDrawing",
                                "frmFelbows",    "frmTailorDiameterList", "frmDuctSize",    "frmJunctionMisc"};

// A click as the user makes it, on the box's check mark.
void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

struct Edit {
    const char* name;
    std::function<void(TogglesScreen*)> run;
};

const Edit kEdits[] = {
    {"measured mode switched on", [](TogglesScreen* toggles) { Click(toggles->chkToggles(0)); }},
    {"another active duct", [](TogglesScreen*) { g.CurrentId = 30; }},
    {"the air-cleaning device made active", [](TogglesScreen*) { g.CurrentId = 630; }},
    {"inputs of the active duct and another",
     [](TogglesScreen*) {
         for (Int id : {g.CurrentId, Int{30}}) {
             g.Dia[id] = 14.3f;
             g.Shape[id] = 2;
             g.Width[id] = 9.5f;
             g.FixedSize[id] = kTrue;
             g.Vt[id] = 4100;
             g.NEL90[id] = 3;
             g.NEL45[id] = 1;
             g.Fel[id] = 0.3f;
             g.Ga[id] = 18;
             g.Roughness[id] = g.RoughnessValues[7];
             g.Fmisc[id] = 0.6f;
             g.LateralAngle[id] = g.EntryAngle[id] = 30;
         }
         g.UseDampers = kFalse;
         ComputeSystem();
     }},
    {"the list of diameters and the column groups",
     [](TogglesScreen*) {
         g.AvailableDiameters[3] = 2.75f;
         g.DiameterListFileName = "/plant/ducts & fittings.dia";
         ColumnGroupSwitch(1) = kTrue;
         ColumnGroupSwitch(2) = kTrue;
     }},
};

}  // namespace

class KeptDuctScreensTest : public QObject {
    Q_OBJECT
private slots:
    void backAfterAnEditElsewhere_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("edit");
        for (const char* screen : kScreens)
            for (int e = 0; e < static_cast<int>(std::size(kEdits)); ++e)
                QTest::newRow(qPrintable(QString("%1, %2").arg(screen, kEdits[e].name))) << QString(screen) << e;
    }
    void backAfterAnEditElsewhere() {
        QFETCH(QString, screen);
        QFETCH(int, edit);
        const std::string name = screen.toStdString();
        testing::ShellFixture f;
        testing::BuildStraightLineSystem(4);
        g.CurrentId = 20;
        g.UnloadScreenOnSwitch = kFalse;  // the screen stays loaded behind the toggles screen
        Screen* nav = testing::ShowAsRunning("frmBegin");
        SwitchForms(nav, name);
        Screen* s = Reg().Find(name);
        QVERIFY(s && s->isVisible());
        SwitchForms(s, "frmToggles");
        auto* toggles = qobject_cast<TogglesScreen*>(Reg().Find("frmToggles"));
        QVERIFY(toggles);
        kEdits[edit].run(toggles);
        QCoreApplication::sendPostedEvents();
        toggles->returnItem()->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(FrontName(), name);
        QVERIFY(Reg().Find(name) == s);
        const QStringList now = testing::Shows(s);
        const QString differences = testing::Differences(now, testing::FreshShows(name));
        QVERIFY2(differences.isEmpty(), qPrintable("back after " + QString(kEdits[edit].name) + ":\n" + differences));
    }

    // A screen kept behind refreshes after each key typed on the screen in
    // front, but the entry in front keeps what its text says: a diameter
    // typed key by key is the one stored, not the size a recompute behind
    // chose for the duct meanwhile (its size is frozen only as the box is
    // left).
    void aScreenBehindLeavesTheEntryInFrontAlone() {
        const struct {
            const char* screen;
            const char* box;
            const char* prepare;  // a menu item chosen first
        } fronts[] = {{"frmDuctSize", "txtInput(0)", nullptr}, {"frmDrawing", "txtinput(0)", "mnuPlenumStuff(2)"}};
        QStringList overwritten;
        for (const auto& front : fronts) {
            for (const char* behind : kScreens) {
                if (std::string(behind) == front.screen) continue;
                testing::ShellFixture f;
                testing::BuildStraightLineSystem(4);
                g.CurrentId = 20;
                g.AutomaticDuctSizing = kTrue;
                g.FixedSize[20] = kFalse;
                g.UnloadScreenOnSwitch = kFalse;
                Screen* nav = testing::ShowAsRunning("frmBegin");
                SwitchForms(nav, behind);
                SwitchForms(Reg().Find(behind), front.screen);
                Screen* s = Reg().Find(front.screen);
                QApplication::setActiveWindow(s);
                QVERIFY(Reg().Find(behind)->isVisible());
                if (front.prepare) testing::Choose(s, front.prepare);
                g.CurrentId = 20;
                s->upDate();
                auto* box = s->findChild<QLineEdit*>(front.box);
                box->setFocus();
                box->selectAll();
                for (const char* key : {"1", "4", ".", "2"}) {
                    QTest::keyClicks(box, key);
                    QCoreApplication::sendPostedEvents();
                }
                QCOMPARE(box->text(), QString("14.2"));
                box->clearFocus();
                QCoreApplication::sendPostedEvents();
                if (g.Dia[20] != 14.2f)
                    overwritten << QString("%1 behind %2: %3").arg(behind, front.screen).arg(g.Dia[20]);
            }
        }
        QVERIFY2(overwritten.isEmpty(), qPrintable(overwritten.join("; ")));
    }

    // A duct screen kept behind the fan screen is refreshed when a command
    // there reshapes the project (the unit system switched): it shows the
    // fan screen's active "duct" as it is and leaves the choice of its own
    // for when it is back in front (the guard fails the test if the refresh
    // behind changes the active duct).
    void aScreenBehindKeepsTheActiveDuctOfTheScreenInFront() {
        QStringList moved;
        for (const char* behind : kScreens) {
            testing::ShellFixture f;
            testing::BuildStraightLineSystem(4);
            g.CurrentId = 20;
            g.UnloadScreenOnSwitch = kFalse;
            Screen* nav = testing::ShowAsRunning("frmBegin");
            SwitchForms(nav, behind);
            Screen* s = Reg().Find(behind);
            QVERIFY(s && s->isVisible());
            SwitchForms(s, "frmFan");
            Screen* fan = Reg().Find("frmFan");
            QVERIFY(fan && fan->isVisible() && s->isVisible());
            QCOMPARE(g.CurrentId, kFanId);
            testing::ChooseFromMenuBar(fan, {"mnuUnits", "mnuUnitChoices(1)"});
            QCoreApplication::sendPostedEvents();
            QCOMPARE(g.SIUnits, kTrue);
            if (g.CurrentId != kFanId) moved << QString("%1: %2").arg(behind).arg(g.CurrentId);
        }
        QVERIFY2(moved.isEmpty(), qPrintable("the active duct moved behind the fan screen: " + moved.join("; ")));
    }

    // The issue's own example: Quick Inputs kept loaded, measured mode
    // switched on from the toggles screen, Return: the note shows.
    void quickInputsNotesMeasuredModeSetOnTheTogglesScreen() {
        testing::ShellFixture f;
        testing::BuildStraightLineSystem(4);
        g.UnloadScreenOnSwitch = kFalse;
        auto* quick = static_cast<QuickInputScreen*>(testing::ShowAsRunning("frmQuickInput"));
        QVERIFY(!quick->lblUsingFcorr()->isVisible());
        SwitchForms(quick, "frmToggles");
        auto* toggles = qobject_cast<TogglesScreen*>(Reg().Find("frmToggles"));
        Click(toggles->chkToggles(0));
        QCOMPARE(g.UseMeasuredValues, kTrue);
        toggles->returnItem()->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(FrontName(), std::string("frmQuickInput"));
        QVERIFY(quick->lblUsingFcorr()->isVisible());
        QCOMPARE(quick->lblUsingFcorr()->text(), QString("Modeling with measured data"));
        // The hood slot columns stay as they are while measured values are used.
        QVERIFY(!menus::Item(*quick, "mnuHideColumnsChoices", 0)->isEnabled());
    }
};

TARMELO_TEST_MAIN(KeptDuctScreensTest)
#include "kept_duct_screens_test.moc"
