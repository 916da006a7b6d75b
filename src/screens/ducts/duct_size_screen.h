#pragma once
// The duct size and shape screen "Select duct size and shape": the shape,
// diameter (or vertical dimension) and width of the active duct, its minimum
// velocity and airflow, the flag that freezes its size and the basis of its
// input airflow; a sketch of its cross-section drawn to scale with its
// dimension marks, and a table of every duct with its size and velocities.
#include <array>
#include <functional>
#include <string>

#include "engine/ductsize.h"
#include "model/checked.h"
#include "shell/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tml {

namespace platform {
class Canvas;
class Grid;
}  // namespace platform

class DuctSizeScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 10;
    static constexpr int kBoxes = 4;

    explicit DuctSizeScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The refresh: the active duct's size rules, its recomputation and the
    // whole system's, the sketch, captions, table and boxes.
    void upDate() override;
    // The project as a load shows it: every duct of it listed, one of them
    // active, and the refresh.
    void ShowProject() override;
    void ForgetProject() override;
    // The values now in the model, for a duct of the project as the load
    // chooses it.
    void ShowValues() override;
    // Brought to the front, the screen shows a duct, as its load makes it:
    // the fan made active on another screen gives way to the first duct.
    // Its shows store nothing.
    void SwitchedTo() override;

    void makeListOfDucts();
    int NumberOfDuctSizeIds() const { return numberOfDuctSizeIds_; }
    Int DuctSizeId(int k) const { return ductSizeIdList_.at(static_cast<std::size_t>(k)); }
    void AssignItemsToList();
    static Int FNVariableNoFromIndexNo(int index);
    void SetInputMessageAndWarningColorsFor(int index, Single& value);

    // Handlers, as the controls run them.
    void txtInput_Change(int index, const QString& text);
    // The end of an entry typed into a box (Enter, or leaving it): a text
    // that is no value of the box's variable (no number, too large to store,
    // negative), or a value the system cannot be computed with, is refused
    // with the reason, and the value from before the entry comes back. A
    // value outside its limits stays, flagged by the verdict colours.
    void EndEntry(int index);
    void txtInput_LostFocus(int index);
    void chkFixDuctSize_Click();
    void chkSetToMinVel_Click();
    void cmdAirflowBasedOn_Click();
    void mnuQchoice_Click(int code);
    void cmdShape_Click();
    void mnuShapeChoice_Click(int index);
    void CmdDiameterFile_Click();
    void cmdRefresh_Click();
    void vsGridTable_Click();
    void vsGridTable_RowChanged();

    // What a test reads.
    platform::Grid* vsGridTable() const { return grid_; }
    platform::Canvas* sketch() const { return canvas_; }
    QLineEdit* txtInput(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QCheckBox* chkFixDuctSize() const { return chkFixDuctSize_; }
    QCheckBox* chkSetToMinVel() const { return chkSetToMinVel_; }
    QPushButton* cmdShape() const { return cmdShape_; }
    QPushButton* cmdAirflowBasedOn() const { return cmdAirflowBasedOn_; }
    QPushButton* CmdDiameterFile() const { return cmdDiameterFile_; }
    QPushButton* cmdRefresh(int index) const { return refresh_.at(static_cast<std::size_t>(index)); }
    const DuctSketchSize& SketchSize() const { return sketchSize_; }

private:
    // The user's action on the active duct ends with its size rules: a
    // non-round duct given a width, the duct recomputed, its width and
    // diameter settled, the system recomputed. A show stores nothing.
    // command (may be empty) is the action's own writes: with the size rules
    // they pass the door as one command, named by what; false where the door
    // refused it (told in a message box, the project as it was).
    bool SettleActiveDuct(const std::function<void()>& command = {}, const std::string& what = "");
    void BuildControls(QWidget* client);
    void BuildPopups();
    // The load's rule for the active duct; true when it made another duct active.
    bool ChooseActiveDuct();
    void DrawSketch();
    void ShowBoxes();
    // The popup of a button: its item stores; once it closes, chosen or not,
    // the screen refreshes (and recomputes, for the airflow basis).
    void OpenPopup(const char* menu, QPushButton* button, bool recompute);
    void AfterPopup(bool recompute);
    void SelectRow(bool click);
    Int IdOfRow(int row) const;
    static Single& BoxField(int index, Int id);
    // Stores the number of a box's text (a text the box takes) for the duct;
    // returns the value stored, in inch-pound units. A size whose entry
    // ended is given frozen (StoreEnteredValue).
    static Single StoreBoxText(int index, Int id, const std::string& typed, bool ended);

    platform::Grid* grid_ = nullptr;
    platform::Canvas* canvas_ = nullptr;
    std::array<QLineEdit*, kBoxes> boxes_{};
    QCheckBox* chkFixDuctSize_ = nullptr;
    QCheckBox* chkSetToMinVel_ = nullptr;
    QPushButton* cmdShape_ = nullptr;
    QPushButton* cmdAirflowBasedOn_ = nullptr;
    QPushButton* cmdDiameterFile_ = nullptr;
    std::array<QPushButton*, 2> refresh_{};
    QLabel* velocityUnit_ = nullptr;
    QLabel* airflowUnit_ = nullptr;

    std::array<Int, 1002> ductSizeIdList_{};
    int numberOfDuctSizeIds_ = 0;
    DuctSketchSize sketchSize_;
    bool popupOpen_ = false;
    bool popupChosen_ = false;
    // The entry being typed: its box (-1 none), its duct and the value the
    // duct had before it.
    int entryBox_ = -1;
    Int entryId_ = 0;
    Single valueBefore_ = 0;
};

}  // namespace tml
