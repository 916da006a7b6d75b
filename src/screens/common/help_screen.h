#pragma once
// The help screen "What to do here": the topics of the screen that asked for
// help, read from the help channel when the window is loaded, and the text of
// the topic picked. Its bar and close box are the menu family's.
#include "shell/screen.h"

class QListWidget;
class QTextEdit;

namespace tml {

class HelpScreen final : public Screen {
    Q_OBJECT
public:
    explicit HelpScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;

    QListWidget* topicList() const { return topics_; }
    QTextEdit* textBox() const { return text_; }
    // Shows topic k of the channel.
    void writeHelpText(int k);

private:
    void FitTopicList();

    QListWidget* topics_;
    QTextEdit* text_;
};

}  // namespace tml
