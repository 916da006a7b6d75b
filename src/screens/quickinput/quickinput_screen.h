#pragma once
// The Quick Inputs screen "Quick entry": every duct of the system in one row
// of the duct input table (49 columns, the same six column groups as the
// schematic's table), inputs typed or picked in place for any duct; above
// the table the commands (dampers, diameter list, hood airflow estimate,
// schematic, refresh), the reference tables and the larger schematic
// fragment around the active duct.
//
// An edit is stored for the row's duct, and the screen then recomputes the
// system and refills the table, the current cell kept.
#include "model/checked.h"
#include "shell/screen.h"

class QLabel;
class QPushButton;

namespace tml {

namespace platform {
class Canvas;
class Grid;
}  // namespace platform
namespace layout {
class SchematicFragment;
}
class DuctInputTable;

class QuickInputScreen final : public Screen {
    Q_OBJECT
public:
    explicit QuickInputScreen(const ScreenRow& row, QWidget* parent = nullptr);

    void Load() override;
    // The screen's full refresh: recompute, refill, redraw.
    void upDate() override { UpdateQuickInputScreen(); }
    // The project now open, as the load shows it: the active duct one of
    // its ducts, a row for each of its ducts with their inputs completed,
    // the header, lists and unit captions in the units chosen, the fixed
    // sizes, the hide-columns marks and the diameter list's name.
    void ShowProject() override;
    // The damper choice and the active duct's tool tip name the project shown.
    void ForgetProject() override;
    // Brought to the front, the active duct is one of the table's, as the
    // load makes it: the fan or a device made active on another screen
    // gives way.
    void SwitchedTo() override;
    void UpdateQuickInputScreen();

    // The table's steps, as the screen's refresh and the shared menus run them.
    void formatGridTable();
    void SetColorsOnGridForQuestionableInputs();
    void AssignItemsToList();
    void DoVSGridtableHeader();
    void SetColComboList();
    void SetFixedSizeChecks();
    void makeListOfDucts();
    void SetVariableNoFromTableCol();
    // Check marks of the hide-columns menu; its slot item is greyed while
    // measured values are used.
    void SetHideColumnsMenuChecks();
    // Fits the table to a window 10000 twips wide or wider.
    void FitGridToWindow();
    void DrawSchematicFragment();

    // ---- commands ----
    void cmdDampers_Click();
    void mnuDamperChoice_Click(int index);
    void cmdDiaFile_Click();
    void cmdGetAirflowEstimate_Click();
    void cmdSchematic_Click();
    void cmdRefresh_Click();
    // A click on a table row makes its duct the active one.
    void vsGridTable_Click(int row);
    void mnuFelbow_Click();
    void mnuFhood_Click();
    void mnuVT_Click();
    void WriteHelpTopics(int topic);

    // ---- what a test reads ----
    DuctInputTable* InputTable() const { return table_; }
    platform::Grid* vsGridTable() const;
    platform::Canvas* canvas() const { return canvas_; }
    layout::SchematicFragment* fragment() const { return fragment_; }
    QLabel* lblDampers() const { return lblDampers_; }
    QLabel* lblDiaFile() const { return lblDiaFile_; }
    QLabel* lblUsingFcorr() const { return lblUsingFcorr_; }
    QPushButton* cmdRefresh() const { return cmdRefresh_; }
    QPushButton* cmdDampers() const { return cmdDampers_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The load's rule for the active duct: the duct into the fan for none or
    // the fan, a device's inlet duct for the device. True when it made
    // another duct active.
    bool ChooseActiveDuct();
    // Each duct's missing inputs from the defaults (the table's ducts, or
    // every duct in use): filled by code, no change of the user's.
    void PrepareInputsOfAllDucts();
    // What the user's edit and Refresh fill into the model: the fan inlet's
    // density, the active duct's take-off airflow, every duct's missing
    // inputs, the active duct's size, width and slot velocity; the system
    // recomputed.
    void CompleteInputsAfterAction();
    void BuildControls(QWidget* client);
    void BuildMenus();
    void PlaceUpperBand();

    QWidget* client_ = nullptr;
    QWidget* shapeBack_ = nullptr;
    QWidget* shapeBack2_ = nullptr;
    QWidget* messageBack_ = nullptr;
    QWidget* gridFrame_ = nullptr;
    QPushButton* cmdDampers_ = nullptr;
    QPushButton* cmdDiaFile_ = nullptr;
    QPushButton* cmdGetAirflowEstimate_ = nullptr;
    QPushButton* cmdSchematic_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QLabel* lblDampers_ = nullptr;
    QLabel* lblDiaFile_ = nullptr;
    QLabel* lblUsingFcorr_ = nullptr;
    platform::Canvas* canvas_ = nullptr;
    layout::SchematicFragment* fragment_ = nullptr;
    DuctInputTable* table_ = nullptr;
    std::string diameterFileShortName_;
};

}  // namespace tml
