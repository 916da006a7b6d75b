#pragma once
// The airflow and psychrometrics screen "Airflow and psychrometrics_Tm": the
// input airflow of each branch duct with the basis it is meant on, and the
// state of the air (dry bulb and one second value, from which the others are
// computed), for every branch duct and for the defaults (ID 0) in one table;
// beside it the active duct's airflow in its four forms, its psychrometric
// values and the schematic fragment around it.
#include <array>
#include <string>

#include "model/checked.h"
#include "shell/screen.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
class Grid;
}  // namespace platform
namespace layout {
class SchematicFragment;
}

class AirflowScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 10;

    explicit AirflowScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The refresh after a units switch or an import: the frames fit the
    // active ID (the import loads the schematic screen, which makes the duct
    // into the fan active in place of the defaults), then the values.
    void upDate() override {
        ShowFrames();
        UpdateAirflow();
    }
    // The project as a load shows it: its branch ducts listed anew, the
    // table's rows, the frames and values of the active duct.
    // It stores nothing: the air of every row and the active duct's values
    // are the recompute's.
    void ShowProject() override;
    void ForgetProject() override;
    // Values changed elsewhere: the active duct's airflows, its air and the
    // table, as a load shows them.
    void ShowValues() override;

    // The active ID when the screen was loaded.
    Int ActiveId() const { return activeId_; }
    // The branch ducts the table lists, in ascending order (built at load).
    void makeListOfDucts();
    int NumberOfAirflowIds() const { return numberOfAirflowIds_; }
    Int AirflowId(int k) const { return airflowIdList_.at(static_cast<std::size_t>(k)); }
    // The air of the defaults row and of every hood completed from each
    // one's dry bulb and humidity ratio: run by the user's edit and Refresh.
    void ComputeAllPsychValuesForAllBranchDucts();
    void SetupTable();
    void AssignItemsToList();
    void UpdatePsychValueLabels(Int id);
    // The refresh: every label and the table rewritten from the model; the
    // airflows of a duct's input basis are worked out for the labels alone.
    void UpdateAirflow();
    void DisplayMessageTable();
    static Int FNVariableNoFromColNo(int col);

    // Handlers, as the controls run them.
    void cmdRefresh_Click();
    void cmdAirflowBasedOn_Click();
    void mnuQchoice_Click(int code);
    void cmdEstimateQ_Click();
    // Redraws from the model while the screen is in front.
    void Timer1_Timer();
    void vsGridTable_Click();
    bool vsGridTable_ValidateEdit(int row, int col, const QString& text);
    void vsGridTable_AfterEdit(int row, int col, const QString& text);

    // What a test reads.
    platform::Grid* vsGridTable() const { return grid_; }
    QLabel* lblQvalues(int index) const { return qValues_.at(static_cast<std::size_t>(index)); }
    QLabel* lblPsychValues(int index) const { return psychValues_.at(static_cast<std::size_t>(index)); }
    QLabel* lblUnits(int index) const { return units_.at(static_cast<std::size_t>(index)); }
    QLabel* lblQbasis() const { return lblQbasis_; }
    QLabel* lblDuctType() const { return lblDuctType_; }
    QGroupBox* fraAirflow() const { return fraAirflow_; }
    QGroupBox* fraOtherInputs() const { return fraOtherInputs_; }
    QGroupBox* fraId() const { return fraId_; }
    QPushButton* cmdAirflowBasedOn() const { return cmdAirflowBasedOn_; }
    QPushButton* cmdEstimateQ() const { return cmdEstimateQ_; }
    QPushButton* cmdRefresh(int index) const { return refresh_.at(static_cast<std::size_t>(index)); }
    QTimer* Timer1() const { return timer_; }
    layout::SchematicFragment* fragment() const { return fragment_; }

private:
    // The load's own steps: the list, the table and the values of the
    // project, read from the model.
    void FillFromProject();

    void BuildControls(QWidget* client);
    void BuildBasisMenu();
    void ShowFrames();
    // Stores the entry typed into a cell of the duct's row, unless the
    // system cannot be computed with it (then says why and stores nothing),
    // and shows its verdict; true when it was stored.
    bool StoreEntry(int row, int col, Int id, const std::string& typed);
    void DrawSchematicFragment();
    // The ID a table row stands for: 0 for the defaults row, -1 for none.
    Int IdOfRow(int row) const;

    platform::Grid* grid_ = nullptr;
    platform::Canvas* fragmentCanvas_ = nullptr;
    layout::SchematicFragment* fragment_ = nullptr;
    std::array<QLabel*, 4> qValues_{};
    std::array<QLabel*, 6> psychValues_{};
    std::array<QLabel*, 6> units_{};
    QLabel* lblQbasis_ = nullptr;
    QLabel* lblDuctType_ = nullptr;
    QGroupBox* fraAirflow_ = nullptr;
    QGroupBox* fraOtherInputs_ = nullptr;
    QGroupBox* fraId_ = nullptr;
    QPushButton* cmdAirflowBasedOn_ = nullptr;
    QPushButton* cmdEstimateQ_ = nullptr;
    std::array<QPushButton*, 2> refresh_{};
    QTimer* timer_ = nullptr;

    Int activeId_ = 0;
    std::array<Int, 1002> airflowIdList_{};  // entry 0 stays 0: the defaults
    int numberOfAirflowIds_ = 0;
};

}  // namespace tml
