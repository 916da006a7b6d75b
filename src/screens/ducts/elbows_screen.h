#pragma once
// The length and elbows screen "Length & Elbows": the fittings and wall data
// of the active duct (elbow counts by turning angle, the loss coefficient of
// one 90-degree elbow, the elbows' radius ratio and sections, length, gauge
// and roughness), a table of every duct with the same data, a panel of
// reference elbow coefficients for the duct's shape and the schematic
// fragment around the active duct.
#include <array>

#include "model/checked.h"
#include "shell/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
class CommandButton;
class Grid;
}  // namespace platform
namespace layout {
class SchematicFragment;
}

class ElbowsScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr int kColumns = 19;
    static constexpr int kPanelLines = 9;

    explicit ElbowsScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The Units switch's refresh.
    void upDate() override;
    // The project as a load shows it: every duct of it listed, one of them
    // active, its boxes, buttons and reference panel.
    void ShowProject() override;
    void ForgetProject() override;
    // The values now in the model: the refresh, the reference panel for the
    // active duct's shape and the roughness classes.
    void ShowValues() override;
    // Brought to the front, the screen edits a duct, as its load makes it:
    // the fan or a device made active on another screen gives way. Its
    // shows store nothing.
    void SwitchedTo() override;

    // The table (its rows, columns and lists).
    static Int FnVariableNoFromTableCol(int col);
    void DoVSGridtableHeader();
    void AssignItemsToList();
    void makeListOfDucts();
    int NumberOfElbowIds() const { return numberOfElbowIds_; }
    Int ElbowId(int row) const { return elbowIdList_.at(static_cast<std::size_t>(row)); }
    void SetInputMessageAndWarningColorsFor(int index, Single& value);
    // The refresh: everything redrawn from the model; stores nothing.
    void UpdateElbowScreen();
    // The reference panel of elbow coefficients for the active duct's shape.
    void ShowFelTables();

    // Handlers, as the controls run them.
    void txtNoElbows_Change(int index, const QString& text);
    void txtInput_Change(int index, const QString& text);
    void cmdToggleRadius_Click();
    void cmdToggleSections_Click();
    void HScrollGauge_Change(int value);
    void HScrollRoughness_Change(int value);
    void cmdToggleRoughness_Click();
    void mnuRoughnessChoice_Click(int index);
    void cmdRefresh_Click();
    void Timer1_Timer();
    void vsGridTable_Click();
    void vsGridTable_StartEdit(int row, int col);
    // An entry the column cannot take is refused with the reason before it
    // ends: text that is no number or too large to store, a minus sign where
    // the quantity cannot be negative (an elbow count, Fel, roughness,
    // length). A value outside its limits is taken, and judged after it.
    bool vsGridTable_ValidateEdit(int row, int col, const QString& text);
    void vsGridTable_AfterEdit(int row, int col, const QString& text);

    // What a test reads.
    platform::Grid* vsGridTable() const { return grid_; }
    QLineEdit* txtNoElbows(int index) const { return counts_.at(static_cast<std::size_t>(index)); }
    QLineEdit* txtInput(int index) const { return inputs_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdToggleRadius() const { return cmdToggleRadius_; }
    QPushButton* cmdToggleSections() const { return cmdToggleSections_; }
    QScrollBar* HScrollGauge() const { return hScrollGauge_; }
    QScrollBar* HScrollRoughness() const { return hScrollRoughness_; }
    QLabel* lblGauge() const { return lblGauge_; }
    QLabel* lblRoughness() const { return lblRoughness_; }
    QLabel* lblUnits() const { return lblUnits_; }
    QLabel* lblID() const { return lblId_; }
    QPushButton* cmdToggleRoughness() const;
    QPushButton* cmdRefresh() const { return cmdRefresh_; }
    QGroupBox* fraMessage() const { return fraMessage_; }
    QLabel* lblHeading(int index) const { return headings_.at(static_cast<std::size_t>(index)); }
    QTimer* Timer1() const { return timer_; }
    layout::SchematicFragment* fragment() const { return fragment_; }

private:
    void BuildControls(QWidget* client);
    void BuildRoughnessMenu();
    // The load's rule for the active duct; true when it made another duct active.
    bool ChooseActiveDuct();
    // The roughness classes by example, value and name, in the popup menu.
    void ShowRoughnessChoices();
    // The roughness button names the class of the active duct's roughness.
    void ShowRoughnessClass(Int roughnessClass);
    // A duct's missing roughness and a gauge beyond the bar's reach take
    // the defaults: the user's Refresh (the active duct) and a table edit
    // (the edited duct) give them; a show stores nothing.
    static void FillMissingInputs(Int id);
    // An elbow coefficient or gauge of 0 takes its default: given by the
    // user's Refresh to every listed duct, by a table edit to its duct.
    static void GiveElbowAndGaugeDefaults(Int id);
    void GiveListedDuctsTheirDefaults();
    // Everything on the screen redrawn from the model; stores nothing.
    void ShowElbowScreen();
    void FillTable();
    void ListDucts();
    void ShowBoxes();
    // After the fragment's navigator moved the active duct.
    void RefreshFromTableRow();
    // The table row of a duct; 0 when it has none.
    int RowOfId(Int id) const;
    // A count or value box was left, or taken.
    void BoxFocus(QLineEdit* box, bool gained);
    // The entry typed into a box: begun at its first key (the duct and the
    // value it had are kept), ended by Enter or by leaving the box, where
    // a text the box cannot take, or a value the system cannot be computed
    // with, is refused and the value comes back.
    void BeginEntry(QLineEdit* box);
    void EndEntry(QLineEdit* box);
    static Single& InputField(int index, Int id);
    // Stores the number of a value box's text (a text the box takes) for the
    // duct; returns the value stored, in inch-pound units.
    static Single StoreInputText(int index, Int id, const std::string& typed);
    void StopTimerWhileEditing();

    platform::Grid* grid_ = nullptr;
    platform::Canvas* fragmentCanvas_ = nullptr;
    layout::SchematicFragment* fragment_ = nullptr;
    std::array<QLineEdit*, 6> counts_{};
    std::array<QLineEdit*, 2> inputs_{};
    std::array<QLabel*, kPanelLines> headings_{};
    QPushButton* cmdToggleRadius_ = nullptr;
    QPushButton* cmdToggleSections_ = nullptr;
    QScrollBar* hScrollGauge_ = nullptr;
    QScrollBar* hScrollRoughness_ = nullptr;
    QLabel* lblGauge_ = nullptr;
    QLabel* lblRoughness_ = nullptr;
    QLabel* lblUnits_ = nullptr;
    QLabel* lblId_ = nullptr;
    platform::CommandButton* cmdToggleRoughness_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QGroupBox* fraMessage_ = nullptr;
    QTimer* timer_ = nullptr;

    std::array<Int, 1002> elbowIdList_{};
    int numberOfElbowIds_ = 0;
    // The box being typed into: the refresh leaves its text as typed.
    QLineEdit* editing_ = nullptr;
    // The duct of the entry being typed and its count or value before the
    // entry: a refused text puts back what the entry's earlier keys stored.
    Int entryId_ = 0;
    Int countBefore_ = 0;
    Single valueBefore_ = 0;
};

}  // namespace tml
