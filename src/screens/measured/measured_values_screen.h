#pragma once
// The measured-values screen "Input Measured Values": the values measured on
// the installed system shown and typed duct by duct beside the model's loss
// ratios, and turned into correction factors; the two modes of the measured
// model (compute the factors now; use them), the Action menu to the
// data-acquisition and comparison screens, acceptance and deletion of
// measured values. Its File menu exchanges ".tmx" / ".tqx" files with TmMeas.
#include "screens/measured/measured_grid_screen.h"

class QAction;
class QCheckBox;

namespace tml {

class MeasuredValuesScreen final : public MeasuredGridScreen {
    Q_OBJECT
public:
    explicit MeasuredValuesScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    // The project now open, as the screen's first showing shows it: the
    // grid's rows, the full refresh, the loss ratios, the value labels and
    // the modes.
    void ShowProject() override;
    // The full refresh: the tree, the list, the system computed, the modes
    // shown, the figure and the grid.
    void upDate() override;
    void Timer_Timer() override;

    // The modes as the button, the check box and the Action menu show them;
    // it changes neither.
    void ShowFcorrStatus();
    // The grid (and its frame) fill a window 8000 twips wide or more.
    void LayoutMeasGrid();
    void cmdRefresh_Click();
    // The user's tick or clear of "Use Fcorr values in system calculations".
    void chkUseFcorrValues_Click(bool ticked);
    void mnuRemoveValuesChoice_Click(int index);
    // The user's "Compute Fcorr values now": starts the compute-Fcorr-now
    // mode, or ends it when it is on (its check mark shows it).
    void mnuComputeFcorr_Click();

    QCheckBox* chkUseFcorrValues() const { return useFcorr_; }

protected:
    int GridColumns() const override { return kMeasuredValuesColumns; }
    const MeasuredColumn& GridColumn(int col) const override { return MeasuredValuesColumn(col); }
    std::vector<std::string> GridRowTexts(Int id) const override { return MeasuredValuesRowTexts(id); }
    MeasuredEntry StoreGridEntry(Int id, int col, const std::string& text) override {
        return StoreMeasuredValuesEntry(id, col, text);
    }
    std::string TooltipId(Int id) const override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildActionMenu();
    // The check box shows the measured-values mode as it stands.
    void ShowUseFcorrBox(bool enabled);
    QAction* Action(const char* control) const;

    QCheckBox* useFcorr_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace tml
