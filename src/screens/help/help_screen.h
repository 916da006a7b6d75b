#pragma once
// The help screen "What to do here": the topics of the screen that asked for
// help, read from the help channel when the window is loaded. The button at
// the top names the topic shown and opens the list of topics; the text box
// below shows the topic's text, re-shown every 2 s; a click in the text box
// enlarges it until it loses the focus. Its bar and close box are the menu
// family's.
#include <QString>

#include "shell/screen.h"

class QAction;
class QMenu;
class QTextEdit;
class QTimer;

namespace tml {

namespace platform {
class CommandButton;
}

class HelpScreen final : public Screen {
    Q_OBJECT
public:
    // The topic menu's entries: a screen has at most 18 topics.
    static constexpr int kTopicEntries = 18;

    explicit HelpScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    void ShowProject() override;
    void ShowValues() override;

    // Shows topic k of the channel: its title on the button, its text in the
    // text box, both laid out afresh.
    void writeHelpText(int k);
    // The topic shown.
    int currentTopic() const { return current_; }
    // Whether a click has enlarged the text box (until the next re-show).
    bool enlarged() const { return enlarged_; }

    platform::CommandButton* cmdHelp() const { return cmdHelp_; }
    QTextEdit* textBox() const { return rtBox_; }
    QTimer* timer() const { return timer1_; }
    // The topic menu opened by the button, and its entry i (mnuHelpStuff(i)).
    QMenu* topicMenu() const;
    QAction* topicEntry(int i) const;

    // Timer1's tick: re-shows the current topic.
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdHelp_Click();
    void mnuHelpStuff_Click(int i);
    void RTBox_Click();
    // Places the button and the text box as the screen's state asks: centred
    // under the menu bar, or the text box filling the window.
    void Arrange();
    // The channel's topics, made from the project open now, in the topic
    // menu, and the topic picked shown.
    void ShowTopics();
    int ClientWidthTwips() const;
    int ClientHeightTwips() const;

    platform::CommandButton* cmdHelp_;
    QTextEdit* rtBox_;
    QTimer* timer1_;
    QAction* entries_[kTopicEntries] = {};
    int current_ = 0;
    bool enlarged_ = false;
    int buttonWidth_;  // twips: as designed, then the enlarged text box's width
    QString shown_;     // the text in the box, as set from the channel
};

}  // namespace tml
