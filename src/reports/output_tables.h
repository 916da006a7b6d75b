#pragma once
// The Tables screen "Tarmelo: Tables": the computed system as the duct values
// table (one row per duct in use, one column per output variable) or as the
// list of materials, rebuilt every 10 s when the model changed; the duct
// values table can be written as a TAB-separated text file named after the
// project. The report prints both grids as they are shown (their snapshots).
#include "model/shown_model.h"
#include "shell/screen.h"

class QLabel;
class QTimer;

namespace tml {

namespace platform {
class Grid;
}

class OutputTablesScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 10000;

    explicit OutputTablesScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The project now open, as the load shows it: the system computed as it
    // stands and the duct values table (the units switch shows it too, in
    // the new units; the next tick brings back the list when it is chosen).
    void ShowProject() override;
    void upDate() override { SetDuctvsGridTable(); }
    // Values changed elsewhere: the table in view shows the system computed
    // as it stands, as a load would show it, but the model stays as it is (a
    // screen behind the one in use computes nothing into the model).
    void ShowValues() override;
    void FitOutputTableToWindow() override { FitGridToWindow(); }
    // Kept loaded behind another screen, the refreshes and the tick show
    // the project now open and store nothing into it (the system computed,
    // "Final"); brought to the front, the load's steps.

    // Rebuilds the duct values table and shows it.
    void SetDuctvsGridTable();
    // Rebuilds the list of materials and shows it.
    void ShowMaterialsListTable();
    // Rebuilds the table chosen in the SwitchTable menu (0 duct values, 1
    // materials).
    void DoSelectedTable();
    // "Table: Duct Inputs and Computed Values" (0), "Table: List of
    // Materials" (1); any other number leaves the title.
    void SetTableTitle(int table);
    // Units marks and title, the air-cleaner item.
    void setMenuValues();
    // The SwitchTable menu's item `index`.
    void mnuSwitchTable_Click(int index);
    // Writes the duct values table of the model as it stands to the text
    // file, the table shown rebuilt first where the model changed since.
    void PrintTableToFile();
    // The 10 s tick: rebuilds the chosen table when the model changed since
    // it was built, or another table is chosen. It reads the model only.
    void Timer1_Timer();

    int SelectedTable() const { return selectedTable_; }
    platform::Grid* vsGridTable() const { return ductGrid_; }
    platform::Grid* vsGridTableListOfMaterials() const { return materialsGrid_; }
    QLabel* lblTableName() const { return title_; }
    QTimer* Timer1() const { return timer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Refreshed behind another screen: the load's steps are owed to the
    // model when the screen comes to the front.
    void FitGridToWindow();
    void FormatOutputTable();
    // The duct values table's rows from the model, whether it is shown or
    // not; built again only where the model changed since it was built.
    void FillDuctValuesTable();

    QLabel* title_ = nullptr;
    platform::Grid* ductGrid_ = nullptr;
    platform::Grid* materialsGrid_ = nullptr;
    QTimer* timer_ = nullptr;
    int selectedTable_ = 0;
    int shownTable_ = 0;  // the table last built into view
    int materialCount_ = 0;
    // The model each grid was last built from.
    ShownModel ductValuesShow_;
    ShownModel materialsShow_;
    bool formatting_ = false;
};

}  // namespace tml
