#pragma once
// The fan screen "Fan selection data. Finlet and Foutlet should be zero.":
// what the fan vendor needs at the fan inlet and outlet, the fan pressures
// as the system needs them and as they are read in the vendor's table, the
// inlet and outlet conditions with their sketches and the recommended
// system-effect coefficients beside the typed ones, the straight lengths and
// the fan's comment. Its two result grids are also the report's fan tables.
#include <QPoint>
#include <array>
#include <optional>
#include <string>

#include "engine/systemeffects.h"
#include "shell/screen.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace tml {

namespace fan {
struct LengthBoxPlace;
}  // namespace fan

namespace platform {
class Canvas;
class CommandButton;
class Grid;
}  // namespace platform

class FanScreen final : public Screen {
    Q_OBJECT
public:
    explicit FanScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The project now open, as the load shows it: the system computed, the
    // screen refreshed, the start values of a project just opened or begun,
    // the inlet condition checked against the ducts, the conditions shown.
    void ShowProject() override;
    // A project just opened or begun takes the start values of its unset
    // conditions.
    void ForgetProject() override;
    void upDate() override;
    // The values now in the model, as the load shows them: the system
    // computed (a toggle set elsewhere computes nothing), the screen
    // refreshed, the inlet condition checked against the ducts as they now
    // are, the conditions shown.
    void ShowValues() override;
    // Brought to the front: a project the screen came up on while it stood
    // in front takes its start values now.

    // Menus, fan pressures and matching, the prediction line, the typed
    // coefficients and the comment as stored, both tables.
    void UpdateFanScreen();
    // The two result tables from the fan's pressures.
    void FillFanTables();
    // The condition band: sketches, buttons, recommendations and the note.
    void ShowFanConditions();
    // The verdict colours and tooltip of coefficient box `index` (0 Finlet,
    // 1 Foutlet) for the stored coefficient, which `value` receives.
    void SetInputMessageAndWarningColorsFor(int index, float& value);

    platform::Grid* vsGridTable() const { return vsGridTable_; }
    platform::Grid* VSGridTable2() const { return vsGridTable2_; }
    platform::Canvas* canvas() const { return canvas_; }
    QLineEdit* txtFsystem(int index) const { return txtFsystem_.at(static_cast<std::size_t>(index)); }
    QLineEdit* txtLin() const { return txtLin_; }
    QLineEdit* TxtLout() const { return txtLout_; }
    QLabel* lengthUnit(int side) const { return lengthUnit_.at(static_cast<std::size_t>(side)); }
    QPlainTextEdit* txtComment() const { return txtComment_; }
    QLabel* lblQfanPred() const { return lblQfanPred_; }
    QLabel* lblRecommended(int index) const { return lblRecommended_.at(static_cast<std::size_t>(index)); }
    QLabel* lblNoSystemEffects() const { return lblNoSystemEffects_; }
    platform::CommandButton* cmdRefresh() const { return cmdRefresh_; }
    platform::CommandButton* cmdInletConditions() const { return cmdInletConditions_; }
    platform::CommandButton* cmdOutletConditions() const { return cmdOutletConditions_; }
    platform::CommandButton* cmdElbowRD() const { return cmdElbowRD_; }
    platform::CommandButton* cmdElbowSections() const { return cmdElbowSections_; }
    platform::CommandButton* cmdElbowVanes() const { return cmdElbowVanes_; }
    platform::CommandButton* cmdElbowTurn(int index) const { return cmdElbowTurn_.at(static_cast<std::size_t>(index)); }
    platform::CommandButton* cmdBlastRatio() const { return cmdBlastRatio_; }

protected:
    // Escape in the comment box puts back the comment it showed when the
    // edit began.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTables(QWidget* client);
    void BuildConditionBand(QWidget* client);
    void BuildPopups();
    // Adds the items of a popup, connected to `chosen` with their index.
    void AddChoices(const char* menu, const char* item, const std::vector<const char*>& captions,
                    void (FanScreen::*chosen)(int));
    QAction* Choice(const char* item, int index) const;
    void OpenPopup(const char* menu, const QWidget* button);

    void mnuInletChoice_Click(int index);
    void mnuOutletChoice_Click(int index);
    void mnuElbowUpstreamRDchoice_Click(int index);
    void mnuElbowUpstreamSectionChoices_Click(int index);
    void mnuBlastRatioChoice_Click(int index);
    void mnuElbowTurnInletChoice_Click(int index);
    void mnuElbowTurnOutletChoice_Click(int index);
    void cmdElbowVanes_Click();

    void ShowCoefficients();
    // A straight length's edit is done (Enter, or the box left): the
    // conditions are shown again with the stored length.
    void StraightLengthTaken(bool inlet);
    // Places length box `side` (0 inlet, 1 outlet) with its unit in the
    // condition's sketch.
    void PlaceLengthBox(int side, const fan::LengthBoxPlace& place, QPoint frameTopLeft);
    void PlaceConditionButtons(const FanConditions& conditions);
    void EnableChoices();

    QWidget* client_ = nullptr;
    platform::Canvas* canvas_ = nullptr;
    platform::Grid* vsGridTable_ = nullptr;
    platform::Grid* vsGridTable2_ = nullptr;
    QLabel* lblFanEq_ = nullptr;
    QLabel* lblQfanPred_ = nullptr;
    platform::CommandButton* cmdRefresh_ = nullptr;

    platform::CommandButton* cmdInletConditions_ = nullptr;
    platform::CommandButton* cmdOutletConditions_ = nullptr;
    platform::CommandButton* cmdElbowRD_ = nullptr;
    platform::CommandButton* cmdElbowSections_ = nullptr;
    platform::CommandButton* cmdElbowVanes_ = nullptr;
    std::array<platform::CommandButton*, 2> cmdElbowTurn_{};
    platform::CommandButton* cmdBlastRatio_ = nullptr;
    QLineEdit* txtLin_ = nullptr;
    QLineEdit* txtLout_ = nullptr;
    std::array<QLabel*, 2> lengthUnit_{};  // "ft" or "m" in the inlet and outlet boxes
    std::array<bool, 2> lengthCut_{};      // the typed length was cut to its duct
    // What a box being typed in held before its edit: a refused entry puts
    // it back, whatever its first keystrokes stored.
    std::array<std::optional<float>, 2> lengthBeforeEdit_{};
    std::array<std::optional<float>, 2> coefficientBeforeEdit_{};
    std::array<QFrame*, 2> fraSystemEffect_{};
    std::array<QLineEdit*, 2> txtFsystem_{};
    std::array<QLabel*, 2> lblRecommended_{};
    QLabel* lblNoSystemEffects_ = nullptr;
    QPlainTextEdit* txtComment_ = nullptr;
    // The comment box's text and the stored comment when its edit began
    // (its first key); none while no edit is under way.
    struct CommentEdit {
        QString shown;
        std::string stored;
    };
    std::optional<CommentEdit> commentBeforeEdit_;
    QLabel* lblComment_ = nullptr;
};

}  // namespace tml
