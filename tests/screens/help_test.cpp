// The help screen and the help channel: the topics the screen lists, the
// button's topic menu with its marks, the text box with its paragraphs and
// indents, its layout, the enlarged box, the 2 s re-show, the return, and
// the loads that empty the channel.
#include <QMenu>
#include "support/test_main.h"
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "screens/help/help_screen.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/switchforms.h"
#include "support/help_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::platform::PixelsToTwipsX;
using tml::platform::PixelsToTwipsY;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::ListedTopics;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::ShownText;
using tml::testing::ShownTitle;

namespace {

// Fills the channel as a screen's topic handler does and switches from the
// toggles screen (a screen of no consequence here) to the help screen.
HelpScreen* AskHelp(const std::vector<menus::HelpTopic>& topics, int index) {
    Screen* from = Reg().Find("frmToggles");
    if (!from) from = ShowAsRunning("frmToggles");
    menus::ShowHelp(*from, topics, index);
    return testing::LoadedHelp();
}

// Geometry of a control in twips of the help screen's client area.
struct Box {
    int left, top, width, height;
};
Box Twips(const QWidget* w) {
    return {PixelsToTwipsX(w->x(), w), PixelsToTwipsY(w->y(), w), PixelsToTwipsX(w->width(), w),
            PixelsToTwipsY(w->height(), w)};
}
int ClientWidth(const HelpScreen* s) { return PixelsToTwipsX(s->centralWidget()->width(), s); }
int ClientHeight(const HelpScreen* s) { return PixelsToTwipsY(s->centralWidget()->height(), s); }

// One pixel either way: positions are whole pixels here, twips there.
constexpr int kPixel = 15;
#define NEAR_TWIPS(actual, expected) \
    QVERIFY2(std::abs((actual) - (expected)) <= 2 * kPixel, qPrintable(QString("%1 vs %2").arg(actual).arg(expected)))

std::string LongText() {
    std::string text = "A long topic:";
    for (int i = 1; i <= 80; ++i) text += "\r\n" + std::to_string(i) + ") a line of the topic, long enough to read.";
    return text;
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    // Only the topics of the screen that asked are listed, and only those
    // with a title that is no placeholder.
    void topicMenuListsTheTitledTopicsOfTheScreen() {
        ShellFixture f;
        // Titles another screen left behind, past the last topic of this one.
        for (int i = 0; i <= 18; ++i) g.HelpTitle[i] = "Left over " + std::to_string(i);
        struct Case {
            const char* title;
            bool listed;
        };
        const Case cases[] = {
            {"Purpose of this screen", true}, {"dummy", false}, {"DuMmY topic", false},
            {"Dumm", true},  // four letters are not "dummy"
            {"", false},     {"dummies", true},  // "dummi" is not "dummy" either
            {"Commands and controls", true},
        };
        std::vector<menus::HelpTopic> topics;
        for (const Case& c : cases) topics.push_back({c.title, std::string("text of ") + c.title});
        HelpScreen* help = AskHelp(topics, 3);
        QVERIFY(help);
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QCOMPARE(help->windowTitle(), QString("What to do here"));
        QCOMPARE(g.HelpScreenNumber, Int(6));
        for (int i = 0; i < HelpScreen::kTopicEntries; ++i) {
            const bool listed = i < 7 && cases[i].listed;
            QVERIFY2(help->topicEntry(i)->isVisible() == listed, qPrintable(QString::number(i)));
            QCOMPARE(help->topicEntry(i)->isEnabled(), listed);
            QCOMPARE(help->topicEntry(i)->text(), listed ? QString(cases[i].title) : QString());
            QVERIFY(!help->topicEntry(i)->isChecked());
        }
        QCOMPARE(ListedTopics(help), QStringList({"Purpose of this screen", "Dumm", "dummies", "Commands and controls"}));
        // The topic chosen is shown, its title on the button.
        QCOMPARE(help->currentTopic(), 3);
        QCOMPARE(ShownTitle(help), QString("Dumm"));
        QCOMPARE(ShownText(help), QString("text of Dumm"));
    }

    // A topic without a title is no entry, but it can be the one shown.
    void aTopicWithoutTitleCanBeShown() {
        ShellFixture f;
        HelpScreen* help = AskHelp({{"First", "one"}, {"", "untitled text"}, {"Third", ""}}, 1);
        QCOMPARE(ListedTopics(help), QStringList({"First", "Third"}));
        QCOMPARE(ShownTitle(help), QString());
        QCOMPARE(ShownText(help), QString("untitled text"));
    }

    // The button opens the topic menu centred under its middle; a topic
    // chosen is shown and keeps its mark, and so does every topic chosen
    // before it.
    void buttonOpensTheTopicsAndChoicesKeepTheirMarks() {
        ShellFixture f;
        HelpScreen* help = AskHelp({{"Zero", "text zero"}, {"One", "text one"}, {"Two", "text two"}}, 2);
        QTest::mouseClick(help->cmdHelp(), Qt::LeftButton);
        QMenu* menu = help->topicMenu();
        QVERIFY(menu->isVisible());
        // Centred under the button, hanging from its lower edge: the button
        // and the topic it names stay in sight.
        const QPoint middle = help->cmdHelp()->mapToGlobal(help->cmdHelp()->rect().center());
        QVERIFY(std::abs(menu->geometry().center().x() - middle.x()) <= 1);
        QCOMPARE(menu->geometry().top(), help->cmdHelp()->mapToGlobal(QPoint(0, help->cmdHelp()->height())).y());

        testing::PickFromPopup(help, help->cmdHelp(), "mnuHelp", "mnuHelpStuff(1)");
        QCOMPARE(help->currentTopic(), 1);
        QCOMPARE(ShownTitle(help), QString("One"));
        QCOMPARE(ShownText(help), QString("text one"));
        testing::PickFromPopup(help, help->cmdHelp(), "mnuHelp", "mnuHelpStuff(0)");
        testing::PickFromPopup(help, help->cmdHelp(), "mnuHelp", "mnuHelpStuff(0)");  // chosen again
        QCOMPARE(ShownText(help), QString("text zero"));
        QVERIFY(help->topicEntry(0)->isChecked());
        QVERIFY(help->topicEntry(1)->isChecked());
        QVERIFY(!help->topicEntry(2)->isChecked());  // the topic first shown was never chosen
        // Closing the menu without a choice leaves the topic shown.
        QTest::mouseClick(help->cmdHelp(), Qt::LeftButton);
        menu->hide();
        QCOMPARE(ShownText(help), QString("text zero"));
    }

    // Paragraphs end with CR LF; a blank line is two; list items are
    // indented by a TAB or by three blanks, and stay so.
    void textKeepsParagraphsAndIndents() {
        ShellFixture f;
        HelpScreen* help =
            AskHelp({{"Layout", "Heading:\r\n\r\n\t1) indented by a tab\r\n   2) by three blanks\r\nlast"}}, 0);
        QCOMPARE(ShownText(help), QString("Heading:\n\n\t1) indented by a tab\n   2) by three blanks\nlast"));
        QCOMPARE(help->textBox()->document()->blockCount(), 5);
        QVERIFY(help->textBox()->isReadOnly());
        QVERIFY(help->textBox()->isVisible());
    }

    // The window is as wide as twice the box's left edge and the box; the
    // button is centred at the top, the box below it in proportion to the
    // window, also in a window shorter than the box's top.
    void layoutFollowsTheWindow() {
        ShellFixture f;
        HelpScreen* help = AskHelp({{"A title", "a text"}}, 0);
        QVERIFY(help->WidthTwips() >= 2 * 1000 + 5000 - kPixel);
        for (const int height : {8400, 9000, 1200}) {
            help->ResizeTwips(help->WidthTwips(), height);
            testing::Tick(help->timer());
            const int w = ClientWidth(help), h = ClientHeight(help);
            const Box button = Twips(help->cmdHelp()), box = Twips(help->textBox());
            NEAR_TWIPS(button.top, 50);
            NEAR_TWIPS(button.left, w / 2 - button.width / 2);
            const int top = 50 + static_cast<int>(std::lround(1.3 * button.height));
            NEAR_TWIPS(box.top, top);
            NEAR_TWIPS(box.left, static_cast<int>(std::lround(0.1 * w)));
            NEAR_TWIPS(box.width, static_cast<int>(std::lround(0.85 * w)));
            NEAR_TWIPS(box.height, static_cast<int>(std::lround(0.8 * std::abs(h - top))));
            QVERIFY(box.height > 0);
        }
    }

    // A click in the box enlarges it and stops the timer; once the box has
    // lost the focus the timer runs again, and its next tick brings the
    // normal layout back, the button centred at its new width.
    void clickEnlargesTheBoxUntilItLosesTheFocus() {
        ShellFixture f;
        HelpScreen* help = AskHelp({{"A title", LongText()}}, 0);
        QCOMPARE(help->timer()->interval(), 2000);
        QVERIFY(help->timer()->isActive());
        QTest::mouseClick(help->textBox()->viewport(), Qt::LeftButton);
        QVERIFY(help->enlarged());
        QVERIFY(!help->timer()->isActive());
        const int w = ClientWidth(help), h = ClientHeight(help);
        const Box box = Twips(help->textBox()), button = Twips(help->cmdHelp());
        NEAR_TWIPS(box.left, 150);
        NEAR_TWIPS(box.top, 840);
        NEAR_TWIPS(box.width, w - 300);
        NEAR_TWIPS(box.height, h - 840 - 150);
        NEAR_TWIPS(button.left, 150);
        NEAR_TWIPS(button.width, box.width);

        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(help->textBox(), &out);
        QVERIFY(help->timer()->isActive());
        QVERIFY(help->enlarged());  // until the next tick
        testing::Tick(help->timer());
        QVERIFY(!help->enlarged());
        const Box again = Twips(help->cmdHelp());
        NEAR_TWIPS(again.width, w - 300);
        NEAR_TWIPS(again.left, w / 2 - again.width / 2);
        NEAR_TWIPS(Twips(help->textBox()).left, static_cast<int>(std::lround(0.1 * w)));
    }

    // The re-show every 2 s keeps the reader's place in a long topic; a
    // topic whose text changed meanwhile is shown anew.
    void reShowKeepsTheReadersPlace() {
        ShellFixture f;
        HelpScreen* help = AskHelp({{"Long", LongText()}}, 0);
        QScrollBar* bar = help->textBox()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        testing::Tick(help->timer());
        testing::Tick(help->timer());
        QCOMPARE(bar->value(), place);
        g.HelpText[0] = "Another text";
        testing::Tick(help->timer());
        QCOMPARE(ShownText(help), QString("Another text"));
    }

    // Return goes back to the screen help was asked on; the next request,
    // from another screen, creates the help screen afresh with its topics.
    void returnAndANewRequest() {
        ShellFixture f;
        HelpScreen* help = AskHelp({{"One", "1"}, {"Two", "2"}, {"Three", "3"}}, 0);
        QCOMPARE(help->returnItem()->text(), QString("Return to Toggles_Tm"));
        Choose(help, "mnuReturnToPreviousForm");
        QCOMPARE(FrontName(), std::string("frmToggles"));
        testing::FlushUnloads();
        QVERIFY(!Reg().IsLoaded("frmHelp"));
        help = AskHelp({{"Only", "the one topic"}}, 0);
        QCOMPARE(ListedTopics(help), QStringList({"Only"}));
        QVERIFY(!help->topicEntry(1)->isVisible());
    }

    // The loads of these screens empty the channel; other screens leave it.
    void loadsThatEmptyTheChannel() {
        const char* const emptying[] = {"frmDuctInputs", "frmDefaults", "frmMain",       "frmFan",
                                        "frmEstimateQ",  "frmFelbows",  "frmDuctSize",   "frmQuickInput",
                                        "frmAirCleaner", "frmFanTables"};
        const char* const keeping[] = {"frmToggles", "frmFhood", "frmGetAirflow", "frmDrawing", "frmJunctionMisc"};
        auto fillAndLoad = [](const char* name) {
            ShellFixture f;
            ShowAsRunning("frmBegin");
            for (int i = 0; i <= 18; ++i) g.HelpTitle[i] = g.HelpText[i] = "kept";
            Reg().Get(name);
            bool empty = true, kept = true;
            for (int i = 0; i <= 18; ++i) {
                empty = empty && g.HelpTitle[i].empty() && g.HelpText[i].empty();
                kept = kept && g.HelpTitle[i] == "kept" && g.HelpText[i] == "kept";
            }
            return std::pair{empty, kept};
        };
        for (const char* name : emptying) QVERIFY2(fillAndLoad(name).first, name);
        for (const char* name : keeping) QVERIFY2(fillAndLoad(name).second, name);
    }
};

TARMELO_TEST_MAIN(HelpTest)
#include "help_test.moc"
