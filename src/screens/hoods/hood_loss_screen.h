#pragma once
// The hood entry loss screen "Hood entry loss coefficients": the losses at
// the open end of the active branch (entry coefficient Fh, a filter in the
// hood, the slots of a slot/plenum hood) shown with their verdicts, a table
// of every hood in which they are typed, reference panels, notes and the
// schematic fragment around the active duct.
//
// Fhood is stored as 1 + Fh (one velocity pressure of acceleration
// included); the screen shows and takes Fh.
#include <array>

#include "model/checked.h"
#include "shell/screen.h"

class QCheckBox;
class QGroupBox;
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

class HoodLossScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 15;
    static constexpr int kInputs = 7;  // lblInputs(0..6)

    explicit HoodLossScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The Units switch's refresh.
    void upDate() override;
    // Values changed elsewhere: the active hood and the table as a load
    // shows them, with the system computed as it stands, the model left as
    // it is (a screen behind the one in use computes nothing into it).
    void ShowValues() override;
    // The project as a load shows it: its hoods listed, one of them active.
    void ShowProject() override;
    void ForgetProject() override;
    // In front again after standing behind another screen: a hood of the
    // list becomes the active duct, as at the load.
    void SwitchedTo() override;

    // True when id is one of HoodLossIdList(1..NumberOfHoodLossIds).
    static bool FnIsOnList(Int id);
    void UpdateLabelsAndSchematic();
    static Int FNVariableNoFromColNo(int col);
    static Int FNVariableNoFromIndexNo(int index);
    void UpdateLblInputs();
    void SetInputMessageAndWarningColorsFor(int index, Single& value);
    void SetVsGridHeadings();
    void AssignItemsToList();
    // The full refresh: fragment, table, panels, labels and their verdicts.
    void ShowHoodFrames();
    // Check marks, unit captions and the computed slot quantity of the active duct.
    void UpdateHoodInputLabels();

    // Handlers, as the controls run them.
    void chkFhDefault_Click();
    void chkHasHoodFilter_Click();
    void chkHasSlot_Click();
    void CmdInfo_Click();
    void cmdRefresh_Click();
    bool vsGridTable_ValidateEdit(int row, int col, const QString& text);
    void vsGridTable_AfterEdit(int row, int col, const QString& text);
    void vsGridTable_SelectRow();

    // What a test reads.
    platform::Grid* vsGridTable() const { return grid_; }
    QLabel* lblInputs(int index) const { return inputs_.at(static_cast<std::size_t>(index)); }
    QLabel* lblUnits(int index) const { return units_.at(static_cast<std::size_t>(index)); }
    QLabel* lblId() const { return lblId_; }
    QLabel* lblUsingFcorr() const { return lblUsingFcorr_; }
    QCheckBox* chkFhDefault() const { return chkFhDefault_; }
    QCheckBox* chkHasHoodFilter() const { return chkHasHoodFilter_; }
    QCheckBox* chkHasSlot() const { return chkHasSlot_; }
    QGroupBox* fraSlot() const { return fraSlot_; }
    QGroupBox* FraFhoodInfo() const { return fraFhoodInfo_; }
    QGroupBox* FraSlotInfo() const { return fraSlotInfo_; }
    QPushButton* CmdInfo() const { return cmdInfo_; }
    QPushButton* cmdRefresh() const { return cmdRefresh_; }
    QLabel* lblHeading(int index) const { return headings_.at(static_cast<std::size_t>(index)); }
    platform::Canvas* fragmentCanvas() const { return fragmentCanvas_; }
    layout::SchematicFragment* fragment() const { return fragment_; }

private:
    // On a duct that is no hood end the filter and slot boxes say so and
    // change nothing: true when the click was refused.
    bool RefusedOffHoodEnd();
    void BuildControls(QWidget* client);
    void BuildInfoPanels(QWidget* client);
    void SetAllInputColors();
    void ShowFhoodNotes();
    void DrawSchematicFragment();
    // The hood of a table row; 0 for a row that shows none.
    Int IdOfRow(int row) const;

    platform::Grid* grid_ = nullptr;
    platform::Canvas* fragmentCanvas_ = nullptr;
    layout::SchematicFragment* fragment_ = nullptr;
    std::array<QLabel*, kInputs> inputs_{};
    std::array<QLabel*, kInputs> units_{};  // lblUnits(1, 2, 3, 5); others nullptr
    std::array<QLabel*, 8> headings_{};
    QLabel* lblId_ = nullptr;
    QLabel* lblUsingFcorr_ = nullptr;
    QCheckBox* chkFhDefault_ = nullptr;
    QCheckBox* chkHasHoodFilter_ = nullptr;
    QCheckBox* chkHasSlot_ = nullptr;
    QGroupBox* fraSlot_ = nullptr;
    QGroupBox* fraFhoodInfo_ = nullptr;
    QGroupBox* fraSlotInfo_ = nullptr;
    QPushButton* cmdInfo_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
};

}  // namespace tml
