#pragma once
// The duct overview screen "Input Run of Duct Information": everything about
// the active duct on one screen (airflows and air state, hood and slot,
// cross-section, friction, elbows, miscellaneous and angle coefficients,
// predicted or measured values, sums), a list of the ducts, the compact
// fragment with its cross, three input boxes (length, Fmisc, angle) and the
// buttons to the component screens.
//
// A value typed into a box is stored once, when the user ends the edit
// (Enter or leaving the box); Escape, or an emptied box, keeps the stored
// value. The 3.5 s refresh recomputes and redraws; it never stores a box's
// text, and computes the active duct's own values only for a duct the
// screen lists (never for none, the fan or an air-cleaning device).
#include <QString>
#include <array>
#include <vector>

#include "model/checked.h"
#include "shell/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
}

namespace layout {
class SchematicFragment;
}

class DuctOverviewScreen final : public Screen {
    Q_OBJECT
public:
    // txtRunVar(12), (15), (16) are the only boxes of the array.
    static constexpr int kLengthBox = 12, kFmiscBox = 15, kAngleBox = 16;

    explicit DuctOverviewScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The Units items and the shared commands run the full refresh.
    void upDate() override { UpdateDuctInputsScreen(); }
    // The project now open, as the load shows it: the list of its ducts,
    // the active duct one of them, every value and unit caption, the fragment.
    void ShowProject() override;
    // An entry begun in a box was for a duct of the project shown.
    void ForgetProject() override;
    // Brought to the front, the screen shows one of the ducts it lists, as
    // its load does: the fan or a device made active on another screen
    // gives way. Its shows store nothing.
    void SwitchedTo() override;
    void AssignItemsToList();

    void makeListOfDucts();
    // The full refresh: the system recomputed, every value rewritten.
    void UpdateDuctInputsScreen();
    // The compact fragment with its cross, after the ID graph is rebuilt.
    void DrawLocalSchematic();
    void Timer1_Timer();

    // Handlers, as the controls run them.
    void LstBoxBody_Click(int row);
    void txtRunVar_LostFocus(int index);
    void chkFixDuctSize_Click(bool checked);

    // The variable a box edits for the active duct, and the duct it stores
    // into (the angle box stores a transition's taper angle at the duct
    // downstream); 0 for a box the screen does not offer now.
    // The box's quantity and duct, as a refusal names them ("Fmisc of duct 20").
    std::string BoxName(int index, Int id) const;
    Int VariableOfBox(int index, Int& id) const;

    // What a test reads.
    QLineEdit* txtRunVar(int index) const;
    QLabel* Label(const QString& name) const;
    QGroupBox* Frame(const QString& name) const;
    QPushButton* Button(const QString& name) const;
    QCheckBox* chkFixDuctSize() const { return chkFixDuctSize_; }
    QListWidget* LstBoxBody() const { return list_; }
    platform::Canvas* FragmentCanvas() const { return canvas_; }
    layout::SchematicFragment* Fragment() const { return fragment_; }
    QTimer* Timer1() const { return timer_; }
    const std::vector<Int>& ListOfDucts() const { return listOfDucts_; }
    // The hood frame's size as last set, in twips.
    int HoodFrameWidth() const { return hoodWidth_; }
    int HoodFrameHeight() const { return hoodHeight_; }

private:
    void BuildControls(QWidget* client);
    QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width);
    QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                           int width, const char* target, bool refreshFirst);
    void SetBox(int index, const std::string& text);

    platform::Canvas* canvas_ = nullptr;
    layout::SchematicFragment* fragment_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* chkFixDuctSize_ = nullptr;
    QTimer* timer_ = nullptr;
    std::array<QLineEdit*, 3> boxes_{};
    std::vector<Int> listOfDucts_;
    int hoodWidth_ = 0, hoodHeight_ = 0;
};

}  // namespace tml
