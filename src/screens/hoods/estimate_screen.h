#pragma once
// The estimation screen "Estimate Airflow Requirements": the minimum airflow
// of each hood from its type, four working conditions and its dimensions,
// typed into value boxes that stand in a to-scale sketch of the hood and its
// source. A table lists every hood; "Use recommended" makes the recommended
// airflow the hood's input airflow.
//
// The user's choices are stored at once, a typed length or airflow when its
// edit ends (Enter, or the box left); the dimension limits and the estimate
// follow at once, and only ever for a hood. A length the hood does not hold
// yet shows as the program's proposal, greyed in its empty box, and becomes
// the hood's with the user's first entry or choice on it. Loading, showing
// and the periodic refresh only redraw from the model, and never over a box
// the user is typing in.
#include <array>
#include <functional>

#include "screens/hoods/hood_sketch.h"
#include "shell/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
class Grid;
}  // namespace platform

class EstimateScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 18;
    static constexpr int kBoxes = 12;  // txtInputValue(0..9, 11); there is no 10

    explicit EstimateScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The refresh the Units command runs: the cross-draft levels of the
    // menus name their velocities in the unit system too.
    void upDate() override {
        UpdateValues();
        SetMenuCaptions();
    }
    // The project as a load shows it: a hood of the project active, its
    // table of hoods and the hood's values, the lengths it does not hold
    // yet as the program's proposals. It stores nothing into the project.
    // Kept loaded behind the screen in use, it leaves the active duct as it
    // is until the screen comes to the front.
    void ShowProject() override;
    void SwitchedTo() override;
    // Values changed elsewhere: the active hood's values (proposals where
    // it holds none), the table and the sketch. The active duct stays
    // active, hood or not.
    void ShowValues() override;

    // True when id (>= 1) is one of HoodIdList(1..NumberOfHoodIds).
    static bool FnIsOnList(Int id);
    void DoVSGridtableHeader();
    // Rebuilds the hood list and refills the table from the model.
    void AssignItemsToList();
    void SetMenuCaptions();
    // The refresh: Qinput box, sketch, labels, value boxes and table, all
    // read from the model.
    void UpdateValues();

    // Handlers, as the controls and menus run them.
    void cmdAccept_Click();
    void cmdRefresh_Click();
    void mnuHoodType_Click(int type);
    // Condition class 0 proximity, 1 hazard, 2 disturbance, 3 cross-draft.
    void mnuLevel_Click(int conditionClass, int level);
    void Timer1_Timer();
    void SelectRowID();

    // What a test reads.
    platform::Canvas* canvas() const { return canvas_; }
    platform::Grid* vsGridTable() const { return grid_; }
    QLineEdit* txtInputValue(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QLabel* lblRecommended(int index) const { return lblRecommended_.at(static_cast<std::size_t>(index)); }
    QLabel* lblCondition(int index) const { return lblCondition_.at(static_cast<std::size_t>(index)); }
    QLabel* lblHoodType() const { return lblHoodType_; }
    QLabel* Label1() const { return label1_; }
    // Shown while a box shows the program's proposal for a length the hood
    // does not hold yet (greyed in the empty box).
    QLabel* lblProposal() const { return lblProposal_; }
    QPushButton* cmdAccept() const { return cmdAccept_; }
    QPushButton* cmdRefresh() const { return cmdRefresh_; }
    QTimer* Timer1() const { return timer_; }
    bool RefreshAllowed() const { return refreshAllowed_; }
    // Where the sketch placed a value box, in twips.
    const SketchRect& BoxPlace(int index) const { return sketch_.box.at(static_cast<std::size_t>(index)); }
    float FNScaleForDrawing() const { return sketch_.Scale(); }

private:
    void BuildMenus();
    void BuildControls(QWidget* client);
    // A key typed in value box i: the refresh waits, nothing is stored yet.
    void txtInputValue_Change(int index);
    // The end of an edit of value box i: what was typed is stored, then the
    // limits, the estimate and the screen follow.
    void txtInputValue_EditEnd(int index);
    // Stores the whole text typed into value box i when it is a length (or,
    // in the Qinput box, an airflow) inside the box's bounds. An entry of
    // the Qinput box that is no airflow is refused with a message.
    void StoreTypedValue(int index, const QString& text);
    // Limits and estimate of a hood, after the user's entry or choice on it:
    // the proposals shown for its missing lengths become the hood's, and
    // the estimate is made from what the screen showed. Filled in by code,
    // so no change of the user's beyond the entry (files/savedproject.h).
    // The user's edit that asks for it (a choice, a start velocity; none for
    // an entry stored or Refresh) and the estimate pass the door as one command.
    void SettleEdit(Int id, const std::function<void()>& edit = {});
    // True when the active duct is a hood; otherwise a beep.
    bool ActiveIsHood() const;
    void ShowSketch();
    void PlaceBoxes();
    void FitQinputBox();
    void FillTable();

    platform::Canvas* canvas_ = nullptr;
    platform::Grid* grid_ = nullptr;
    HoodSketch sketch_;
    std::array<QLineEdit*, kBoxes> boxes_{};
    std::array<QLabel*, 2> lblRecommended_{};
    std::array<QLabel*, 4> lblCondition_{};
    QLabel* lblHoodType_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* lblProposal_ = nullptr;
    QPushButton* cmdAccept_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QTimer* timer_ = nullptr;
    bool refreshAllowed_ = true;
    // A hood of the project made active, when the screen is in front or
    // coming to it and the active duct is no hood of the list.
    void ActivateAHood();
};

}  // namespace tml
