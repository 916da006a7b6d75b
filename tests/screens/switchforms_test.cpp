// Screen switching: the one-level return, the Return captions, unloading of
// the screen left, the close rule, and every screen name reachable.
#include <QAction>
#include "support/test_main.h"
#include <QPointer>
#include <QtTest>

#include "model/navigator.h"
#include "model/screensizing.h"
#include "platform/twips.h"
#include "shell/screen.h"
#include "support/report_screens.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::FlushUnloads;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

// Moves between screens as a user or the model would, then checks which screen is in front, what
// the registry still holds and what PreviousForm() remembers. That record has one level: each
// switch away from a loaded screen replaces it, so Return toggles between two screens. A screen
// left drops out of the registry at once but is deleted only later, so after a switch the tests
// look screens up again with Find() instead of using old pointers. The window counts include the
// hidden navigation screen and, from the first switch on, the store.
class SwitchFormsTest : public QObject {
    Q_OBJECT
private slots:
    void returnBeforeAnySwitchSaysSoAndChangesNothing() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmQuickInput");
        const int count = Reg().LoadedWindowCount();

        a->returnItem()->trigger();

        QCOMPARE(f.ui.messages.size(), size_t(1));
        QCOMPARE(f.ui.lastMessage(), std::string("You don't have a previous form to return to."));
        QCOMPARE(f.ui.messages[0].style, int(vbOKOnly));
        QCOMPARE(Reg().LoadedWindowCount(), count);
        QVERIFY(PreviousForm().name.empty());
        QVERIFY(!PreviousForm().loaded);
        QVERIFY(a->isVisible());
        QCOMPARE(Reg().FrontScreen(), a);
    }

    void returnBringsTheScreenLeftBackAtItsPlace() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmQuickInput");
        // Both numbers divide evenly by 15, the twips in a pixel at 96 dpi (100 and 60 pixels), so
        // a position kept in whole pixels comes back exact.
        a->MoveTwips(1500, 900);
        // A QPointer turns null when its object is deleted, which lets the test tell an unloaded
        // screen from a deleted one; a plain pointer would dangle.
        QPointer<Screen> oldA = a;

        SwitchForms(a, "frmFan");
        Screen* b = Reg().Find("frmFan");
        QVERIFY(b && b->isVisible());
        QCOMPARE(Reg().FrontScreen(), b);
        QCOMPARE(b->returnItem()->text(), QString("Return to Quick entry"));
        QVERIFY(b->returnItem()->isEnabled());
        QCOMPARE(PreviousForm().name, std::string("frmQuickInput"));
        // Left screen unloaded at once, its window deleted only afterwards.
        QVERIFY(!Reg().IsLoaded("frmQuickInput"));
        // Deletion has to wait because a switch can start in the screen's own code, as with its
        // Return item, and that code must still have an object to come back to.
        QVERIFY(!oldA.isNull());
        QCOMPARE(Reg().LoadedWindowCount(), 3);
        FlushUnloads();
        QVERIFY(oldA.isNull());

        b->MoveTwips(3000, 1200);
        b->returnItem()->trigger();
        // A new object, since the first Quick entry screen was deleted above. Its position
        // therefore has to come from what was recorded when the screen was left.
        Screen* a2 = Reg().Find("frmQuickInput");
        QVERIFY(a2 && a2->isVisible());
        QCOMPARE(a2->LeftTwips(), 1500);
        QCOMPARE(a2->TopTwips(), 900);
        QCOMPARE(a2->returnItem()->text(), QString("Return to Fan selection data. Finlet and Foutlet should be zero."));
        QVERIFY(!Reg().IsLoaded("frmFan"));
        QCOMPARE(Reg().LoadedWindowCount(), 3);

        // One level: a second Return goes back to the fan screen.
        a2->returnItem()->trigger();
        // Leaving the second Quick entry screen made it the previous form in turn, so the path
        // runs Quick entry, fan, Quick entry, fan and never further back.
        Screen* b2 = Reg().Find("frmFan");
        QVERIFY(b2 && b2->isVisible());
        QCOMPARE(b2->LeftTwips(), 3000);
        QCOMPARE(b2->TopTwips(), 1200);
        QCOMPARE(b2->returnItem()->text(), QString("Return to Quick entry"));
    }

    void schematicReturnItemIsEnabledButKeepsItsCaption() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmQuickInput");
        Screen* drawing = Reg().Get("frmDrawing");  // loaded hidden first
        // Disabled by hand so that the check after the switch proves that the switch enabled it.
        drawing->returnItem()->setEnabled(false);
        SwitchForms(a, "frmDrawing");
        QCOMPARE(Reg().Find("frmDrawing"), drawing);
        QVERIFY(drawing->isVisible());
        QVERIFY(drawing->returnItem()->isEnabled());
        QCOMPARE(drawing->returnItem()->text(), QString("&Return"));
        // It still leads back.
        drawing->returnItem()->trigger();
        QVERIFY(Reg().Find("frmQuickInput")->isVisible());
    }

    void screenSwitchingToItselfStaysShown() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmInfoOnSystem");
        // With this hidden window loaded, a screen that unloaded itself on the switch below would
        // leave windows loaded but none in front.
        Reg().Get("frmMeas");  // loaded hidden, as after File > Open
        SwitchForms(a, "frmFan");
        Screen* b = Reg().Find("frmFan");
        QVERIFY(Reg().LoadedWindowCount() > 3);

        SwitchForms(b, "frmFan");

        QCOMPARE(Reg().Find("frmFan"), b);
        QVERIFY(b->isVisible());
        // Being found and visible is not enough: deletion comes late, so a screen already marked
        // for unloading could still look sound here.
        QVERIFY(!b->isUnloading());
        QCOMPARE(Reg().FrontScreen(), b);
        QCOMPARE(b->returnItem()->text(), QString("Return to ") + QString::fromStdString(b->caption()));
        QCOMPARE(PreviousForm().name, std::string("frmFan"));
    }

    void theCoreSwitchesByName() {
        ShellFixture f;
        ShowAsRunning("frmQuickInput");
        // The model's overload takes names for both screens, and kPreviousForm is accepted in
        // place of a target's name.
        tml::SwitchForms(std::string("frmQuickInput"), std::string("frmAirCleaner"));
        QVERIFY(Reg().Find("frmAirCleaner")->isVisible());
        QVERIFY(!Reg().IsLoaded("frmQuickInput"));
        tml::SwitchForms(std::string("frmAirCleaner"), std::string(kPreviousForm));
        QVERIFY(Reg().Find("frmQuickInput")->isVisible());
        // A screen that is not loaded is not loaded just to be left.
        tml::SwitchForms(std::string("frmComment"), std::string("frmFan"));
        QVERIFY(Reg().Find("frmFan")->isVisible());
        QVERIFY(!Reg().IsLoaded("frmComment"));
        // Going back from the air cleaner had recorded it as the previous form. The switch out of
        // frmComment, which was not loaded, records nothing, so that entry stands.
        QCOMPARE(PreviousForm().name, std::string("frmAirCleaner"));
    }

    void everyScreenCanBeReachedAndLeft() {
        ShellFixture f;
        Screen* nav = ShowAsRunning("frmBegin");
        for (const ScreenRow& row : ScreenRows()) {
            const std::string name = row.name;
            // The navigation screen is the starting point of each round; going to it from itself
            // would not test a way there and back.
            if (name == "frmBegin") continue;
            SwitchForms(nav, name);
            Screen* s = Reg().Find(name);
            QVERIFY2(s && s->isVisible(), row.name);
            QCOMPARE(Reg().FrontScreen(), s);
            QCOMPARE(s->windowTitle(), QString::fromStdString(row.caption));
            QVERIFY2(!Reg().IsLoaded("frmBegin"), row.name);
            // The print screen's report leaves the screens it read loaded, hidden.
            const bool report = name == "frmPrinting";
            // Every other screen adds no hidden windows, so the expected count is 3 for them and 3
            // plus the number of report sources for the print screen.
            const int hidden = report ? static_cast<int>(tml::testing::ReportSourceScreens().size()) : 0;
            QCOMPARE(Reg().LoadedWindowCount(), 3 + hidden);
            for (const std::string& source : tml::testing::ReportSourceScreens())
                if (report) QVERIFY2(!Reg().Find(source)->isVisible(), source.c_str());
            // Unloaded here, or the sources would still be counted in the rows that follow.
            if (report) tml::testing::UnloadReportSourceScreens();
            switch (row.rule) {
                case SwitchRule::Full: QCOMPARE(s->returnItem()->text(), QString("Return to Navigation Screen")); break;
                case SwitchRule::EnableReturn:
                case SwitchRule::AboutBox: QCOMPARE(s->returnItem()->text(), QString::fromStdString(row.returnCaption)); break;
                case SwitchRule::NoReturn: QVERIFY(s->returnItem() == nullptr); break;
            }
            // Goes back by name and not through the Return item, because screens under the
            // NoReturn rule have none.
            SwitchForms(s, kPreviousForm);
            // The navigation screen was unloaded on the way out, so the pointer from the round
            // before is no longer good and the next round needs this one.
            nav = Reg().Find("frmBegin");
            QVERIFY2(nav && nav->isVisible(), row.name);
            QVERIFY2(!Reg().IsLoaded(name), row.name);
        }
    }

    void closeBoxOfTheLastScreenShowsTheExitDialog() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmToggles");
        SwitchForms(a, "frmDefaults");  // three windows: screen, hidden navigation, store
        Screen* b = Reg().Find("frmDefaults");
        QCOMPARE(Reg().LoadedWindowCount(), 3);

        // The close is refused and turned into a switch: the exit dialog comes up, frmDefaults is
        // unloaded by that switch and is recorded as the form to return to.
        QVERIFY(!b->close());

        Screen* dialog = Reg().Find("frmDialogExit");
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!Reg().IsLoaded("frmDefaults"));
        QCOMPARE(PreviousForm().name, std::string("frmDefaults"));
    }

    void closeBoxNeverLeavesNothingInFront() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmToggles");
        Reg().Get("frmMeas");  // hidden: four windows loaded, one of them shown
        // Still three, as no switch has happened yet; the one below replaces the toggles screen
        // and adds the store, which brings the count to four or more.
        QCOMPARE(Reg().LoadedWindowCount(), 3);
        SwitchForms(a, "frmComment");
        QVERIFY(Reg().LoadedWindowCount() >= 4);

        // A rule that went by the number of loaded windows would let this close through, since
        // four are loaded. The others are hidden, so the exit dialog must come up.
        Reg().Find("frmComment")->close();

        QVERIFY(Reg().FrontScreen() != nullptr);
        QCOMPARE(Reg().FrontScreen()->name(), std::string("frmDialogExit"));
    }

    void closeBoxClosesJustThatScreenWhileAnotherIsInFront() {
        ShellFixture f;
        SwitchForms(ShowAsRunning("frmBegin"), "frmQuickInput");
        Screen* a = Reg().Find("frmQuickInput");
        Screen* table = Reg().Get("frmVt");  // a table shown over the Quick Inputs screen
        table->show();
        QCOMPARE(Reg().LoadedWindowCount(), 4);

        // True this time: the table is visible, so something stays in front and the screen may
        // close without the exit dialog.
        QVERIFY(a->close());

        QVERIFY(!Reg().IsLoaded("frmQuickInput"));
        QVERIFY(!Reg().IsLoaded("frmDialogExit"));
        QVERIFY(table->isVisible());
    }

    void maximizeAllFormsReachesEveryLoadedWindow() {
        ShellFixture f;
        Screen* a = ShowAsRunning("frmQuickInput");
        Screen* hidden = Reg().Get("frmMeas");
        g.MaximizeAllForms = kTrue;
        SetUpFormsAndControls();
        for (Screen* s : {a, hidden}) {
            // The size wanted is the display less 400 twips each way. At 96 dpi a display 1920
            // pixels wide has 28800 twips, which leaves 28400, or about 1893 pixels. Working it
            // out from the display keeps the test independent of the machine's resolution.
            QCOMPARE(s->width(), platform::TwipsToPixelsX(platform::DisplayWidthTwips() - 400, s));
            QCOMPARE(s->height(), platform::TwipsToPixelsY(platform::DisplayHeightTwips() - 400, s));
        }
    }
};

TARMELO_TEST_MAIN(SwitchFormsTest)
#include "switchforms_test.moc"
