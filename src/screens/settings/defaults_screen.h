#pragma once
// The defaults screen (caption "0"): the values a new duct takes and a few
// site values, typed in the active unit system; beside most of them an
// over-write box that copies the default into every duct of the system; the
// buttons to the reference tables, the psychrometric inputs of the defaults
// row and the list of available diameters. Typing into any box makes ID 0,
// the defaults row, the active duct.
#include <QRect>
#include <map>

#include "shell/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tml {

class DefaultsScreen final : public Screen {
    Q_OBJECT
public:
    explicit DefaultsScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The defaults of the project now open, as the load shows them.
    void ShowProject() override;
    // Another project: no over-write box stays ticked and no roughness
    // class stays marked, as at load.
    void ForgetProject() override;
    void upDate() override;
    // The model's values shown again after a command: a box keeps the text
    // typed into it while its stored value is the one that entry left.
    void ShowValues() override;
    // Kept loaded behind another screen, the refreshes show the project
    // now open and store nothing into it (the defaults it would fill, the
    // verdicts of its boxes); brought to the front, the load's steps.

    // Every box, label, button caption and menu mark from the stored values.
    void SetChoicesForDefaultsMenu();
    // Judges the stored value of row `index` and shows the verdict on its box.
    void SetInputMessageAndWarningColorsFor(int index);
    // The entry typed into box `index`, taken when the box loses the focus
    // (or Enter ends its edit) while it holds an edit of the user's.
    void txtDefaultValue_LostFocus(int index);
    // A click on over-write box `box`.
    void chkOverRideWithDefaults_Click(int box);
    void mnuRoughnessChoice_Click(int index);
    void mnuQchoice_Click(int index);

    QLineEdit* txtDefaultValue(int index) const;
    QCheckBox* chkOverRideWithDefaults(int box) const;
    QLabel* lblDefaultUnits(int index) const;
    QScrollBar* HScrollGauge() const { return gauge_; }
    QLabel* lblGauge() const { return lblGauge_; }
    QLabel* lblRoughness() const { return lblRoughness_; }
    QPushButton* button(const QString& objectName) const;

private:
    // Refreshed behind another screen: the load's steps are owed to the
    // model when the screen comes to the front.
    void BuildRows(QWidget* client);
    void BuildMenus();
    // Every box rewritten from its stored value, or with keepTypedTexts only
    // the boxes whose stored value changed since the box was last written
    // or typed in.
    void ShowChoices(bool keepTypedTexts);
    void ShowRoughness();
    void ShowGauge();
    // Box `index` shows the text of its stored value whole: widened where
    // the text is longer than the box was designed for.
    void ShowDefaultText(int index);
    void FitBoxToItsText(int index);

    // What stands beside each box in its row, and where the box was
    // designed to stand (in pixels, in its group).
    struct RowWidgets {
        QLabel* caption = nullptr;
        QLabel* unit = nullptr;
        QWidget* overRide = nullptr;
        QRect designed, unitDesigned;
    };
    std::map<int, RowWidgets> rows_;
    std::map<int, QLineEdit*> boxes_;
    // The text of each box's stored value when the box was last written or
    // its entry taken.
    std::map<int, std::string> shownValueText_;
    std::map<int, QCheckBox*> overRide_;
    std::map<int, QLabel*> units_;
    QScrollBar* gauge_ = nullptr;
    QLabel* lblGauge_ = nullptr;
    QLabel* lblRoughness_ = nullptr;
};

}  // namespace tml
