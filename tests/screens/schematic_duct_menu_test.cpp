// The pop-up menu "Duct stuff" of a clicked duct box, driven through the
// real menu as a user picks from it, with each command's effect on the
// model; the items offered by the duct's place; the Diameters and Dampers
// menus of the Action menu; dampers and booster fans balancing a junction.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include "support/test_main.h"
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>

#include "engine/balance.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "screens/schematic/schematic_screen.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::PopUpResult;

namespace {

using Schematic = tml::testing::StartUpSchematic;

// The first duct in use whose imbalance has the sign asked for.
Int DuctNeeding(int sign) {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] && FnJunctionImbalance(id) * sign > 0) return id;
    return 0;
}

// The items the menu bar's "Duct stuff" shows for the active duct, as it
// prepares them before it opens.
QStringList DuctStuffOnTheBar(const Screen* s) {
    QMenu* menu = menus::Menu(*s, "mnuDuctStuff");
    if (!menu) return {"no Duct stuff on the bar"};
    emit menu->aboutToShow();
    QStringList shown;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->objectName();
    return shown;
}

std::string TempFolderText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a device line of the project file text names id.
bool DeviceLinesName(const std::string& text, Int id) {
    for (int slot = 1; slot <= 10; ++slot)
        if (text.find("\r\n" + std::to_string(slot) + "," + std::to_string(id) + ",") != std::string::npos) return true;
    return false;
}

// A duct of the project the program can make a device: fed straight by a
// duct upstream, running straight into the next, not the fan's, not one.
Int DuctThatCanBeADevice() {
    for (Int id = 1; id < 1000; ++id) {
        if (!g.IdInUse[id] || id == kFanInletId || id == kFanId || id == kFanOutletId) continue;
        if (g.AirCleanerNo[id] == 0 && FnHasUpstream(id) && g.UPcoll[g.DownId[id]] == id) return id;
    }
    return 0;
}

const QString kDampers = "mnuDuctStuffChoice(2)";
const QString kSize = "mnuDuctStuffChoice(4)";

}  // namespace

class SchematicDuctMenuTest : public QObject {
    Q_OBJECT
private slots:
    // One case per command of the pop-up: the duct clicked, the items
    // picked, the answer to a question, and what the model holds after the
    // command and the refresh that follows it.
    void everyCommandOfThePopUpActsOnTheClickedDuct() {
        struct Case {
            const char* what;
            Int id;
            QStringList path;
            int answer;  // to the conversion's question
            std::function<void()> prepare;
            std::function<void()> check;
        };
        Single before = 0;
        Int needsDamper = 0, needsBooster = 0;
        const Case cases[] = {
            {"decrease", 340, {kSize, "mnuDuctSizeChoice(1)"}, 0, [&] { before = g.Dia[340]; },
             [&] {
                 Single lower = 0, upper = 0;
                 GetNextDiametersAround(before, lower, upper);
                 QCOMPARE(g.Dia[340], lower);
                 QCOMPARE(g.FixedSize[340], kTrue);
             }},
            {"increase", 340, {kSize, "mnuDuctSizeChoice(2)"}, 0, [&] { before = g.Dia[340]; },
             [&] {
                 Single lower = 0, upper = 0;
                 GetNextDiametersAround(before, lower, upper);
                 QCOMPARE(g.Dia[340], upper);
                 QCOMPARE(g.FixedSize[340], kTrue);
             }},
            {"unfreeze", 340, {kSize, "mnuDuctSizeChoice(0)"}, 0, [] { g.FixedSize[340] = kTrue; },
             [] { QCOMPARE(g.FixedSize[340], kFalse); }},
            {"freeze", 340, {kSize, "mnuDuctSizeChoice(0)"}, 0, [] { g.FixedSize[340] = kFalse; },
             [] { QCOMPARE(g.FixedSize[340], kTrue); }},
            {"duct to device", 340, {"mnuDuctStuffChoice(6)"}, vbYes, {},
             [] {
                 QCOMPARE(g.DuctType[340], Int{9});
                 QVERIFY(g.AirCleanerNo[340] >= 1);
                 QCOMPARE(g.NumberOfAirCleaners, Int{2});
             }},
            {"device to duct", 630, {"mnuDuctStuffChoice(7)"}, vbYes, {},
             [] {
                 QVERIFY(g.DuctType[630] != 9);
                 QCOMPARE(g.AirCleanerNo[630], Int{0});
                 QCOMPARE(g.AirCleanerIdBySlot[1], Int{0});
                 QCOMPARE(g.NumberOfAirCleaners, Int{0});
             }},
            {"device kept on No", 630, {"mnuDuctStuffChoice(7)"}, vbNo, {},
             [] {
                 QCOMPARE(g.DuctType[630], Int{9});
                 QCOMPARE(g.AirCleanerNo[630], Int{1});
             }},
            {"a branch cannot be a device", 20, {"mnuDuctStuffChoice(6)"}, vbYes, {},
             [] {
                 QVERIFY(g.DuctType[20] != 9);
                 QCOMPARE(g.AirCleanerNo[20], Int{0});
             }},
            {"go to Quick Inputs", 340, {"mnuDuctStuffChoice(8)"}, 0, {},
             [] { QCOMPARE(FrontName(), std::string("frmQuickInput")); }},
            {"go to the air-cleaner", 630, {"mnuDuctStuffChoice(8)"}, 0, {},
             [] { QCOMPARE(FrontName(), std::string("frmAirCleaner")); }},
            {"estimate airflows", 20, {"mnuEstimateAirflows"}, 0, {},
             [] { QCOMPARE(FrontName(), std::string("frmEstimateQ")); }},
            {"shut damper", 20, {kDampers, "mnuShutDamperCompletely"}, 0, {},
             [] {
                 QCOMPARE(g.DamperShut[20], kTrue);
                 QCOMPARE(g.Qfinal[20], 1.0f);  // recomputed: 1 cfm leaks through
             }},
            {"open the shut damper", 20, {kDampers, "mnuShutDamperCompletely"}, 0, [] { g.DamperShut[20] = kTrue; },
             [] {
                 QCOMPARE(g.DamperShut[20], kFalse);
                 QVERIFY(g.Qfinal[20] > 100);
             }},
            {"damper", 0, {kDampers, "mnuSetDamperManually"}, 0,
             [&] {
                 needsDamper = DuctNeeding(1);
                 before = FnJunctionImbalance(needsDamper);
             },
             [&] {
                 QCOMPARE(g.DamperCoefficient[needsDamper], before);
                 QCOMPARE(FnJunctionImbalance(needsDamper), 0.0f);  // balanced by the recompute
             }},
            {"booster fan", 0, {kDampers, "mnuUseBoosterFan"}, 0,
             [&] {
                 needsBooster = DuctNeeding(-1);
                 before = FnJunctionImbalance(needsBooster);
             },
             [&] {
                 QCOMPARE(g.DamperCoefficient[needsBooster], before);
                 QVERIFY(before < 0);
                 QCOMPARE(FnJunctionImbalance(needsBooster), 0.0f);
             }},
            {"remove damper", 340, {kDampers, "mnuRemoveDamper"}, 0, [] { g.DamperCoefficient[340] = 0.8f; },
             [] { QCOMPARE(g.DamperCoefficient[340], 0.0f); }},
            {"remove booster fan", 340, {kDampers, "mnuRemoveBoosterFan"}, 0,
             [] { g.DamperCoefficient[340] = -0.8f; }, [] { QCOMPARE(g.DamperCoefficient[340], 0.0f); }},
        };
        for (const Case& c : cases) {
            Schematic s;
            s.shell.ui.clear();
            if (c.prepare) c.prepare();
            Int id = c.id;
            if (id == 0) id = c.path.last() == "mnuUseBoosterFan" ? needsBooster : needsDamper;
            QVERIFY2(id != 0, c.what);
            if (c.answer) s.shell.ui.answers.push_back(c.answer);
            const PopUpResult r = s.Pick(id, c.path);
            QVERIFY2(r.shown, c.what);
            QVERIFY2(r.chosen, qPrintable(QString(c.what) + ": " + r.failure));
            QCOMPARE(g.CurrentId, id);
            if (c.answer) {
                QCOMPARE(s.shell.ui.messages.size(), std::size_t{1});
                QCOMPARE(s.shell.ui.messages[0].title, std::string("Converting ID"));
                QVERIFY(s.shell.ui.messages[0].prompt.rfind("Are you certain you wish to convert ", 0) == 0);
            }
            c.check();
            if (QTest::currentTestFailed()) qWarning("in the case: %s", c.what);
        }
    }

    // What the menu shows for the fan inlet, the device and a hood end.
    void theMenuOffersWhatAppliesToTheDuct() {
        Schematic s;
        PopUpResult r = s.Pick(639, {});
        QCOMPARE(r.captions, QStringList({"Connect new duct upstream of 639", "For dia. of " + QString::fromStdString(
                                                                                   FnFormatValue(g.Dia[639], 5, 2)),
                                          "Insert an ID between 639 and 630",
                                          "Go to QuickInputs screen to input duct data"}));
        r = s.Pick(630, {});
        QCOMPARE(r.captions, QStringList({"Change ID no. 630 to another unused number", "Damper/balancing settings",
                                          "Disconnect this duct", "Insert an ID between 630 and 340",
                                          "Convert air-cleaner 630 to a duct",
                                          "Go to air-cleaner screen to input data"}));
        r = s.Pick(20, {});
        QVERIFY(r.captions.contains("Insert an ID between 20 and  the hood"));
        QVERIFY(r.captions.contains("Go estimate airflows for simple hoods"));
        QVERIFY(r.captions.contains("Disconnect this duct"));
        // The hood end's insert submenu offers no device: nothing collinear upstream.
        r = s.Pick(20, {"mnuDuctStuffChoice(5)", "mnuInsertChoice(1)"});
        QCOMPARE(r.failure, QString("mnuInsertChoice(1) is hidden"));
    }

    // At the ends of the diameter list the step is greyed and names no size.
    void sizeStepsStopAtTheEndsOfTheList() {
        Schematic s;
        g.Dia[340] = 240;
        g.FixedSize[340] = kTrue;
        const PopUpResult r = s.Pick(340, {kSize, "mnuDuctSizeChoice(2)"});
        QCOMPARE(r.failure, QString("mnuDuctSizeChoice(2) is greyed"));
        QCOMPARE(s.Item("mnuDuctSizeChoice(2)")->text(), QString("No larger diameter on the list"));
        QCOMPARE(s.Item("mnuDuctSizeChoice(1)")->text(), QString("Decrease to 234 in."));
        QCOMPARE(g.Dia[340], 240.0f);
    }

    // The damper items follow the active duct's imbalance at each refresh.
    void damperItemsFollowTheImbalance() {
        Schematic s;
        const Int damper = DuctNeeding(1);
        QVERIFY(damper != 0);
        const PopUpResult r = s.Pick(damper, {kDampers, "mnuUseBoosterFan"});
        QCOMPARE(r.failure, QString("mnuUseBoosterFan is greyed"));
        QAction* set = s.Item("mnuSetDamperManually");
        QVERIFY(set->isEnabled());
        QCOMPARE(set->text(), "Set damper manually to Fdamper = " +
                                  QString::fromStdString(FnFormatValue(FnJunctionImbalance(damper), 5, 0)));
        QVERIFY(!s.Item("mnuRemoveDamper")->isEnabled());
        QVERIFY(!s.Item("mnuRemoveBoosterFan")->isEnabled());
        // A damper set on it: the next refresh offers to remove it.
        s.Pick(damper, {kDampers, "mnuSetDamperManually"});
        QVERIFY(s.Item("mnuRemoveDamper")->isEnabled());
        QVERIFY(!s.Item("mnuSetDamperManually")->isEnabled());
        // Only a hood end can shut its damper.
        s.Pick(340, {});
        QVERIFY(!s.Item("mnuShutDamperCompletely")->isEnabled());
    }

    // The booster item states the coefficient with its decimals: an
    // imbalance of -0.330 had read "= -0" and -2.246 "= -2".
    void theBoosterItemStatesTheCoefficientWithItsDecimals() {
        Schematic s;
        const Int booster = DuctNeeding(-1);
        QVERIFY(booster != 0);
        s.Pick(booster, {});
        const Single imbalance = FnJunctionImbalance(booster);
        QVERIFY(imbalance < 0);
        const QString text = s.Item("mnuUseBoosterFan")->text();
        const QString prefix = "Set booster fan to remove equivalent loss coefficient = ";
        QVERIFY2(text.startsWith(prefix), qPrintable(text));
        const QString shown = text.mid(prefix.size());
        QVERIFY2(shown.contains('.') || std::fabs(imbalance) >= 100, qPrintable(shown));
        QVERIFY2(std::fabs(shown.toDouble() - imbalance) < 0.006, qPrintable(shown + " for " + QString::number(imbalance)));
    }

    // "Duct stuff" on the menu bar acts on the active duct.
    void theMenuBarsDuctStuffActsOnTheActiveDuct() {
        Schematic s;
        s.Pick(340, {});
        const Single dia = g.Dia[340];
        Choose(s.screen, "mnuDuctSizeChoice(1)");
        QVERIFY(g.Dia[340] < dia);
        QCOMPARE(g.FixedSize[340], kTrue);
    }

    void diametersMenu() {
        Schematic s;
        QAction* automatic = s.Item("mnuDiameterChoices(0)");
        const Flag was = g.AutomaticDuctSizing;
        Choose(s.screen, "mnuDiameterChoices(0)");
        QCOMPARE(g.AutomaticDuctSizing, Flag(was ? kFalse : kTrue));
        QCOMPARE(automatic->isChecked(), g.AutomaticDuctSizing != 0);
        g.FixedSize[500] = kFalse;  // not in use
        Choose(s.screen, "mnuDiameterChoices(1)");
        for (Int id : {10, 140, 340, 639, 641}) QCOMPARE(g.FixedSize[id], kTrue);
        QCOMPARE(g.FixedSize[500], kFalse);
        g.FixedSize[500] = kTrue;
        Choose(s.screen, "mnuDiameterChoices(2)");
        for (Int id : {10, 140, 340, 500, 639, 641}) QCOMPARE(g.FixedSize[id], kFalse);
        // In measured-values mode the sizes are the measured ones.
        g.UseMeasuredValues = kTrue;
        s.screen->cmdRefresh()->click();
        for (int i = 0; i < 3; ++i) QVERIFY(!tml::menus::Item(*s.screen, "mnuDiameterChoices", i)->isEnabled());
    }

    void dampersMenu() {
        Schematic s;
        Choose(s.screen, "mnuToggleDampersOn");
        QCOMPARE(g.UseDampers, kTrue);
        QVERIFY(s.Item("mnuToggleDampersOn")->isChecked());
        // With dampers on every branch, the computation sets their pressures;
        // freezing turns them into coefficients of the hood ends.
        s.screen->cmdRefresh()->click();
        Int hood = 0;
        for (Int id : {10, 20, 30, 40})
            if (FnDamperCoefficient(id) > 0) hood = id;
        QVERIFY(hood != 0);
        const Single c = FnDamperCoefficient(hood);
        Choose(s.screen, "mnuFreezeDampers");
        QCOMPARE(g.DampersFrozen, kTrue);
        QVERIFY(s.Item("mnuFreezeDampers")->isChecked());
        QCOMPARE(g.DamperCoefficient[hood], c);
        QCOMPARE(g.DamperSP[hood], 0.0f);
        Choose(s.screen, "mnuFreezeDampers");
        QCOMPARE(g.DampersFrozen, kFalse);
        QCOMPARE(g.DamperCoefficient[hood], 0.0f);
        QVERIFY(g.DamperSP[hood] < 0);  // a suction taken by the damper
        Choose(s.screen, "mnuToggleDampersOn");
        QCOMPARE(g.UseDampers, kFalse);
        QVERIFY(!s.Item("mnuToggleDampersOn")->isChecked());
    }

    // A damper shut completely has no place in the project file: File >
    // Save and Ctrl+S say so with "File saved", naming the duct, and the
    // project opened again through File > Open has the damper open and the
    // hood's airflow of its design (it had come back so silently).
    void aSaveSaysTheFileDoesNotKeepAShutDamper() {
        Schematic s;
        const Single design = g.Qfinal[20];
        QVERIFY(design > 100);
        const std::string path = s.shell.folder().toStdString() + "/plant.seg";
        g.CurrentFileName = path;
        QVERIFY(s.Pick(20, {kDampers, "mnuShutDamperCompletely"}).chosen);
        QCOMPARE(g.Qfinal[20], 1.0f);
        const std::string said = "File saved: " + path +
                                 "\n\nThe project file has no place for a damper shut completely: the damper of "
                                 "duct 20 is open again when the file is opened.";
        for (const bool shortcut : {false, true}) {
            s.shell.ui.clear();
            if (shortcut) {
                s.screen->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(s.screen));
                QTest::keyClick(s.screen, Qt::Key_S, Qt::ControlModifier);
            } else {
                Choose(s.screen, "mnuFileSave");
            }
            QCOMPARE(s.shell.ui.messages.size(), std::size_t{1});
            QCOMPARE(s.shell.ui.lastMessage(), said);
        }
        s.shell.ui.clear();
        s.shell.ui.openFiles = {path};
        Choose(s.screen, "mnuFileOpen");
        QCOMPARE(s.shell.ui.lastMessage(), "File opened: " + path);
        QCOMPARE(g.DamperShut[20], kFalse);
        QVERIFY2(std::fabs(g.Qfinal[20] - design) <= 1e-4f * design, qPrintable(QString::number(g.Qfinal[20])));
        // With no damper shut, File > Save says only where the file is.
        s.shell.ui.clear();
        Choose(s.screen, "mnuFileSave");
        QCOMPARE(s.shell.ui.lastMessage(), "File saved: " + path);
    }

    // "Convert Duct to air-cleaner" from the menu bar acts on the active
    // duct, the fan's inlet 639 after an Open. The fan and its inlet and
    // outlet ducts are never devices: the bar, as the pop-up, does not offer
    // the command there, and the command does nothing there (639 had become
    // a device the file did not keep: its size changed, its elbows lost for
    // good). A duct that can be one is converted from the bar and the saved
    // file keeps it. Over every kind of project, each opened through File >
    // Open after the one before.
    void theBarConvertsNoFanDuctAndTheDeviceItMakesIsSaved() {
        Schematic s;
        const std::string folder = s.shell.folder().toStdString();
        for (const testing::ProjectKind& k : testing::ProjectKinds()) {
            const std::string what = k.name;
            const auto told = [&](const std::string& start) {
                for (const auto& m : s.shell.ui.messages)
                    if (m.prompt.rfind(start, 0) == 0) return true;
                return false;
            };
            const std::string path = testing::SaveProjectKind(k, folder);
            s.shell.ui.clear();
            s.shell.ui.openFiles = {path};
            Choose(s.screen, "mnuFileOpen");
            QVERIFY2(told("File opened: "), qPrintable(QString::fromStdString(what + ": " + s.shell.ui.lastMessage())));
            const std::string opened = ProjectFileText();
            for (const Int fan : {g.CurrentId, kFanInletId, kFanId, kFanOutletId}) {
                g.CurrentId = fan;  // the active duct, the first one as the Open leaves it
                if (fan != kFanInletId && fan != kFanId && fan != kFanOutletId) continue;
                const QStringList shown = DuctStuffOnTheBar(s.screen);
                QVERIFY2(shown.contains("mnuDuctStuffChoice(8)"), qPrintable(shown.join(", ")));
                QVERIFY2(!shown.contains("mnuDuctStuffChoice(6)"), qPrintable(QString::fromStdString(
                                                                       what + ", duct " + std::to_string(fan))));
                // Not offered, it does nothing whatever reaches it.
                s.shell.ui.clear();
                s.shell.ui.answers.push_back(vbYes);
                s.Item("mnuDuctStuffChoice(6)")->trigger();
                QVERIFY2(s.shell.ui.messages.empty(), qPrintable(QString::fromStdString(what)));
                QCOMPARE(g.AirCleanerNo[fan], Int{0});
                QVERIFY2(ProjectFileText() == opened, qPrintable(QString::fromStdString(
                                                          what + ", duct " + std::to_string(fan))));
            }

            const Int id = DuctThatCanBeADevice();
            if (id == 0) continue;  // every duct fed straight is a device already, or none is
            QVERIFY(s.Pick(id, {}).shown);
            QCOMPARE(g.CurrentId, id);
            s.shell.ui.clear();
            s.shell.ui.answers.push_back(vbYes);
            QVERIFY2(DuctStuffOnTheBar(s.screen).contains("mnuDuctStuffChoice(6)"), what.c_str());
            s.Item("mnuDuctStuffChoice(6)")->trigger();
            QVERIFY2(g.AirCleanerNo[id] >= 1, qPrintable(QString::fromStdString(what + ", duct " + std::to_string(id))));
            s.shell.ui.clear();
            Choose(s.screen, "mnuFileSave");
            QVERIFY2(told("File saved: "), qPrintable(QString::fromStdString(what + ": " + s.shell.ui.lastMessage())));
            QVERIFY2(DeviceLinesName(TempFolderText(path), id), what.c_str());
            s.shell.ui.clear();
            s.shell.ui.openFiles = {path};
            Choose(s.screen, "mnuFileOpen");
            QVERIFY2(g.AirCleanerNo[id] >= 1, qPrintable(QString::fromStdString(what + ", duct " + std::to_string(id))));
            for (const Int fan : {kFanInletId, kFanId, kFanOutletId}) QCOMPARE(g.AirCleanerNo[fan], Int{0});
        }
    }
};

TARMELO_TEST_MAIN(SchematicDuctMenuTest)
#include "schematic_duct_menu_test.moc"
