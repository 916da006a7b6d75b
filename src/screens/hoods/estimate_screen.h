#pragma once
// The estimation screen "Estimate Airflow Requirements": the minimum airflow
// of each hood from its type, four working conditions and its dimensions,
// typed into value boxes that stand in a to-scale sketch of the hood and its
// source. A table lists every hood; "Use recommended" makes the recommended
// airflow the hood's input airflow.
//
// The user's choices and typed lengths are stored at once; the dimension
// limits and the estimate follow when the edit is complete (the box left,
// or a second after the typing stopped), and only ever for a hood. The
// periodic refresh only redraws from the model.
#include <array>
#include <string>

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
    // The refresh the Units command and the File commands run.
    void upDate() override { UpdateValues(); }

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
    // The input path of value box i: the typed length or airflow is stored
    // when it lies inside the box's bounds.
    void txtInputValue_Change(int index, const QString& text);
    void txtInputValue_LostFocus(int index);
    // The end of an edit of the Qinput box: an entry that is no airflow is
    // refused with a message, and the airflow from before the edit stays
    // (the caller's refresh shows it again).
    void SettleTypedAirflow();
    // Limits and estimate of the hood whose inputs the user changed.
    void SettleEdit(Int id);
    void SettlePendingEdit();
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
    QPushButton* cmdAccept_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QTimer* timer_ = nullptr;
    bool refreshAllowed_ = true;
    // The hood whose typed value still awaits its limits and estimate.
    Int pendingId_ = -1;
    // The edit of the Qinput box under way: its hood, the airflow before
    // it, and the text last typed (a refresh may rewrite the box meanwhile).
    Int airflowEditId_ = -1;
    Single airflowBefore_ = 0;
    std::string airflowTyped_;
};

}  // namespace tml
