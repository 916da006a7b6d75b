#pragma once
// The navigation screen "Navigation Screen": the design work laid out as
// steps in four boxed sections, one button per step, each marked "Done: "
// once used; the name of the open project; and, in place of the buttons, an
// introduction for newcomers (the getting-started view). Its help topics
// explain the screen and report the inputs still missing.
#include <array>
#include <string>

#include "platform/widgets.h"
#include "shell/screen.h"

class QFrame;
class QLabel;
class QRadioButton;
class QTextEdit;

namespace tml {

class NavigationScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kStepButtons = 19;  // cmdStartChoices(0..18)
    static constexpr int kLabels = 12;       // lblStartChoices(0..11); there is no 6
    static constexpr int kSections = 4;      // Shape1(0..3)

    explicit NavigationScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The name of the project now open, the marks of the steps done on it
    // and the view chosen, as the load shows them.
    void ShowProject() override;
    // The marks belong to the project: another one starts without them.
    void ForgetProject() override { ResetNavigationMarks(); }
    void upDate() override;  // the Units menu's refresh: UpdateBeginMenus

    // A step button: makes the duct into the fan (the fan itself for the fan
    // conditions) the active duct, does the step and marks it done.
    void cmdStartChoices_Click(int index);
    // The two view options; each is the negation of the other.
    void optShowRTF_Click(int index);
    // Opens a project chosen by the user; a project opened clears the marks.
    void FileOpen();
    // Clears the "done" marks of every step (the captions keep their
    // "Done: " until the screen is next loaded) and shows the file's name.
    void ResetNavigationMarks();
    // After a save under a new name: "(" and the path ") now open".
    void ShowFileName() override;
    // Saves under a name the user picks; the label then shows the path.
    bool FileSaveAsForTarmelo();
    void UpdateBeginMenus();

    void ShowNavigationControls();
    void ShowGettingStartedText();
    // Fills the help channel with the screen's ten topics and shows the help
    // screen at `topic` (0..9).
    void WriteHelpParagraphs(int topic);

    platform::CommandButton* cmdStartChoices(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    // nullptr for index 6.
    QLabel* lblStartChoices(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
    QFrame* Shape1(int index) const { return frames_.at(static_cast<std::size_t>(index)); }
    QRadioButton* optShowRTF(int index) const { return options_.at(static_cast<std::size_t>(index)); }
    // The open project's name; its whole path is the tooltip.
    platform::FileNameLabel* lblFileName() const { return lblFileName_; }
    QTextEdit* RichTextBox() const { return richTextBox_; }

protected:
    // The introduction text follows the window's size.
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize ClientSize() const;
    void PlaceTextView();
    // Runs step 15: saves the project where it is, through Save As when it
    // has no name yet.
    void SaveFile();
    void ShowView();
    // The label names the project: before + name + after, cut inside the
    // name where the label cannot hold it all.
    void ShowName(const char* before, const std::string& name, const char* after);

    std::array<platform::CommandButton*, kStepButtons> buttons_{};
    std::array<QLabel*, kLabels> labels_{};
    std::array<QFrame*, kSections> frames_{};
    std::array<QRadioButton*, 2> options_{};
    platform::FileNameLabel* lblFileName_ = nullptr;
    QTextEdit* richTextBox_ = nullptr;
    QWidget* client_ = nullptr;
};

}  // namespace tml
