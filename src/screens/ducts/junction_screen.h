#pragma once
// The junction and miscellaneous-loss screen "Click on row to get ID. Click
// on columns for variables to input.": the losses of a duct that are neither
// friction, elbows nor hood losses (its junction entry angle, the taper of a
// transition, the miscellaneous coefficient Fmisc), an isolated damper or
// booster fan for one duct, and the switch with which the program balances
// every branch with dampers. Most input goes through the table of every
// duct; the upper part describes the active duct around its fragment.
#include <array>

#include "model/checked.h"
#include "platform/typed_verdicts.h"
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

class JunctionScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 12;

    explicit JunctionScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The Units switch's refresh.
    void upDate() override { UpdateJunctionScreen(); }
    // The project as a load shows it: every duct of it listed, one of them
    // active, its frames and the switch of the dampers.
    void ShowProject() override;
    // The values now in the model: the system computed, every row of the
    // table and the frames of the active duct.
    void ShowValues() override;
    // Brought to the front, the screen describes a duct, as its load does:
    // the fan or a device made active on another screen gives way to the
    // duct into the fan.
    void SwitchedTo() override;

    // The Fmisc verdicts belong to the project that went.
    void ForgetProject() override;

    // Public integers of the screen's interface, which it never uses itself.
    Int ActiveId = 0;
    Int counter = 0;

    void makeListOfDucts();
    int NumberOfJunctionIds() const { return numberOfJunctionIds_; }
    Int JunctionId(int row) const { return junctionIdList_.at(static_cast<std::size_t>(row)); }
    void DoVSGridtableHeader();
    void AssignItemsToList();
    static Int FNVariableNoFromColNo(int col);
    // The refresh: the system as computed, the active duct's frames,
    // indicators and fragment; stores nothing.
    void UpdateJunctionScreen();

    // Handlers, as the controls run them.
    void cmdRefresh_Click();
    void chkDamperToggle_Click();
    // The user leaving the switch, or a command committing it; `changed`:
    // the user clicked it since it was last left.
    void chkDamperToggle_LostFocus(bool changed);
    void vsGridTable_Click();
    void vsGridTable_StartEdit(int row, int col);
    bool vsGridTable_ValidateEdit(int row, int col, const QString& text);
    void vsGridTable_AfterEdit(int row, int col, const QString& text);

    // What a test reads.
    platform::Grid* vsGridTable() const { return grid_; }
    QCheckBox* chkDamperToggle() const { return chkDamperToggle_; }
    QCheckBox* chkBooster() const { return chkBooster_; }
    QCheckBox* chkManDamper() const { return chkManDamper_; }
    QGroupBox* fraDampers() const { return fraDampers_; }
    QGroupBox* fraTaperLatAngle() const { return fraTaperLatAngle_; }
    QGroupBox* fraTarmeloDampers() const { return fraTarmeloDampers_; }
    QLabel* lblAngle() const { return lblAngle_; }
    QLabel* lblDuctType() const { return lblDuctType_; }
    QPushButton* cmdRefresh() const { return cmdRefresh_; }
    layout::SchematicFragment* fragment() const { return fragment_; }

private:
    // The duct has another cross-section (area or shape) than its downstream duct.
    static bool FnChangesSection(Int id);
    // The user's Refresh and a table edit enter a duct that changes its
    // section into a fitting at its lateral angle; a show stores nothing.
    static void EnterAtLateralAngle(Int id);
    void BuildControls(QWidget* client);
    // The load's rule for the active duct; true when it made another duct active.
    bool ChooseActiveDuct();
    void FillTable();
    void ShowDuctType();
    Int IdOfRow(int row) const;
    platform::Grid* grid_ = nullptr;
    // The Fmisc cells typed, in their verdict's colours over every refill.
    platform::TypedVerdicts verdicts_;
    platform::Canvas* fragmentCanvas_ = nullptr;
    layout::SchematicFragment* fragment_ = nullptr;
    QCheckBox* chkDamperToggle_ = nullptr;
    QCheckBox* chkBooster_ = nullptr;
    QCheckBox* chkManDamper_ = nullptr;
    QGroupBox* fraDampers_ = nullptr;
    QGroupBox* fraTaperLatAngle_ = nullptr;
    QGroupBox* fraTarmeloDampers_ = nullptr;
    QLabel* lblAngle_ = nullptr;
    QLabel* lblDuctType_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;

    std::array<Int, 1002> junctionIdList_{};
    int numberOfJunctionIds_ = 0;
};

}  // namespace tml
