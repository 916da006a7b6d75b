// The about box and the copyright box: their texts, the copyright box shown
// over the about box without a change of screen, and OK back to the screen
// that opened the about box.
#include <QAction>
#include "support/test_main.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "shell/about.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::FlushUnloads;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// Help > About on the fan screen placed at (left, top) twips.
AboutBox* AboutFromFan(int left, int top) {
    // The fan is moved before the switch, because the position it has when it is left is the one
    // OK must bring back. The result is null if no about box is registered under that name.
    Screen* fan = ShowAsRunning("frmFan");
    fan->MoveTwips(left, top);
    SwitchForms(fan, "frmAbout");
    return qobject_cast<AboutBox*>(Reg().Find("frmAbout"));
}

// Counts the application's own top-level windows instead of asking the registry, so a second box
// that the registry does not hold would show up too. A box already unloading can still be in that
// list and is not counted.
int CopyrightWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CopyrightBox*>(w) && !qobject_cast<Screen*>(w)->isUnloading()) ++n;
    return n;
}

}  // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data supplies the rows
// for its namesake. Every test makes its own ShellFixture and opens the about box afresh, so none
// depends on what another left behind.
class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void aboutBoxShowsWhatTheProgramIs() {
        ShellFixture f;
        AboutBox* about = AboutFromFan(600, 600);
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QString("About Tarmelo"));
        QCOMPARE(about->lblTitle()->text(), QString("Tarmelo"));
        QCOMPARE(about->lblDescription()->text(), QString("software for industrial exhaust ventilation design"));
        QCOMPARE(about->lblVersion()->text(), QString("Version:  8.23  Date: 9 November 2014"));
        QCOMPARE(about->cmdOK()->text(), QString("OK"));
        QCOMPARE(about->Frame2(1)->title(), QString("Warning: "));
        QCOMPARE(about->lblMessage(7)->text(),
                 QString("No computer program can substitute for your own good sense and knowledge, and no computer "
                         "program is ever completely free of 'bugs' or mistakes. Be sure to look over your results "
                         "carefully, especially if a result looks 'wrong.'"));
        QCOMPARE(about->Frame2(0)->title(), QString("Contact info "));
        for (int i = 0; i < AboutBox::kContactLines; ++i) {
            // A label at least as high as its size hint shows its text uncut. QRect::bottom() is
            // top + height - 1, so a line at 0 with height 20 ends at 19 and the next may start at
            // 20; the strict comparison allows touching lines but no overlap.
            QLabel* line = about->lblMessage(i);
            QVERIFY(!line->text().isEmpty());
            QVERIFY(line->height() >= line->sizeHint().height());
            if (i > 0) QVERIFY(about->lblMessage(i - 1)->geometry().bottom() < line->geometry().top());
        }
        QCOMPARE(about->cmdCopyright()->text(), QString("Copyright Statement"));
        QVERIFY(about->lblCopyright()->text().startsWith("Copyright (c) 2014 "));
        // Nothing cut off: every control inside the window, OK at the right
        // of the version line.
        const QRect client = about->centralWidget()->rect();
        // geometry() is given in the parent's coordinates, so this comparison is right for
        // controls placed directly on the central widget.
        for (QWidget* w : {static_cast<QWidget*>(about->cmdOK()), static_cast<QWidget*>(about->cmdCopyright()),
                           static_cast<QWidget*>(about->Frame2(0)), static_cast<QWidget*>(about->Frame2(1))})
            QVERIFY(client.contains(w->geometry()));
        QVERIFY(about->cmdOK()->x() > about->lblVersion()->x());
        QVERIFY(about->lblVersion()->width() >= about->lblVersion()->sizeHint().width());
    }

    void copyrightStatementClickedTwiceShowsOneBox() {
        ShellFixture f;
        AboutBox* about = AboutFromFan(600, 600);
        const PreviousFormStore before = PreviousForm();

        QTest::mouseClick(about->cmdCopyright(), Qt::LeftButton);
        Screen* copyright = Reg().Find("frmCopyright");
        QVERIFY(copyright && copyright->isVisible());
        QTest::mouseClick(about->cmdCopyright(), Qt::LeftButton);

        // The same pointer shows the first box was not replaced, and the count shows no second one
        // stands beside it.
        QCOMPARE(Reg().Find("frmCopyright"), copyright);
        QCOMPARE(CopyrightWindows(), 1);
        QCOMPARE(copyright->windowTitle(), QString("Copyright"));
        QVERIFY(qobject_cast<CopyrightBox*>(copyright)->RTBox()->toPlainText().contains("Copyright (c) 2014"));
        // Shown over the about box, which stays loaded; no change of screen.
        QCOMPARE(Reg().FrontScreen(), copyright);
        QVERIFY(Reg().IsLoaded("frmAbout"));
        QCOMPARE(PreviousForm().name, before.name);
    }

    void copyrightReturnBringsTheAboutBoxBackAndKeepsTheStore() {
        ShellFixture f;
        AboutBox* about = AboutFromFan(1500, 900);
        about->cmdCopyright_Click();
        Screen* copyright = Reg().Find("frmCopyright");
        const PreviousFormStore before = PreviousForm();

        copyright->returnItem()->trigger();

        // The registry must have dropped the box as soon as the return item is triggered, before
        // FlushUnloads runs further down.
        QVERIFY(!Reg().IsLoaded("frmCopyright"));
        QCOMPARE(Reg().Find("frmAbout"), about);
        QVERIFY(about->isVisible());
        QCOMPARE(Reg().FrontScreen(), about);
        QCOMPARE(PreviousForm().name, std::string("frmFan"));
        QCOMPARE(PreviousForm().top, before.top);
        QCOMPARE(PreviousForm().left, before.left);
        FlushUnloads();
        QCOMPARE(CopyrightWindows(), 0);
    }

    void okReturnsToTheScreenThatOpenedTheAboutBox_data() {
        QTest::addColumn<bool>("viaCopyright");
        QTest::newRow("straight back") << false;
        QTest::newRow("after the copyright box") << true;
    }
    void okReturnsToTheScreenThatOpenedTheAboutBox() {
        QFETCH(bool, viaCopyright);
        ShellFixture f;
        AboutBox* about = AboutFromFan(1500, 900);
        if (viaCopyright) {
            about->cmdCopyright_Click();
            Reg().Find("frmCopyright")->returnItem()->trigger();
        }

        QTest::mouseClick(about->cmdOK(), Qt::LeftButton);

        // The fan is looked up again instead of being kept from before, so the test holds whether
        // the screen stayed loaded or was loaded anew. Its position must be the (1500, 900) it was
        // given before the about box opened.
        Screen* fan = Reg().Find("frmFan");
        QVERIFY(fan && fan->isVisible());
        QCOMPARE(Reg().FrontScreen(), fan);
        QCOMPARE(fan->LeftTwips(), 1500);
        QCOMPARE(fan->TopTwips(), 900);
        QVERIFY(!Reg().IsLoaded("frmAbout"));
        QVERIFY(!Reg().IsLoaded("frmCopyright"));
        QCOMPARE(fan->returnItem()->text(), QString("Return to About Tarmelo"));
    }
};

TARMELO_TEST_MAIN(AboutTest)
#include "about_test.moc"
