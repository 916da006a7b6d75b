#pragma once
// What the measured-values and data-acquisition screens share: the active
// duct's figure above a grid of every duct but the fan, the compute-Fcorr-now
// button with its 9 s reset, the shape and refresh buttons, the value labels,
// and the edit path of the grid (the typed value stored for the row's duct,
// its verdict colours kept with that duct's cell, the system recomputed and
// the screen refreshed). Each screen adds its own columns, refresh and
// controls.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/measuredtables.h"
#include "screens/measured/duct_figure.h"
#include "platform/typed_verdicts.h"
#include "shell/screen.h"

class QTimer;

namespace tml {

namespace platform {
class Canvas;
class CommandButton;
class Grid;
}  // namespace platform

class MeasuredGridScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 9000;

    MeasuredGridScreen(const ScreenRow& row, measured::FigureVariant variant, QWidget* parent = nullptr);
    ~MeasuredGridScreen() override;
    void Unloading() override;
    // The ducts listed and the verdicts of the cells typed were those of the
    // project that went.
    void ForgetProject() override;
    // In front again: what a refresh behind another screen left undone (the
    // active duct squared up, the first duct made active) is done, as at the
    // load.
    void SwitchedTo() override;

    // The ducts the grid lists: every duct in use but the fan.
    void makeListOfDucts();
    // Row count, alignments, widths and headers of the grid.
    void DoHeaderRowForTable();
    // The shape column's drop-down list.
    void SetColComboList();
    // Writes every row from the model; each cell typed with a verdict shows
    // the verdict of its value stored (in either unit system) until that
    // value is changed elsewhere.
    void AssignItemsToList();
    // The seven value labels beside the figure, for the duct.
    void AssignValuesToInputValueLabels(Int id);
    // The figure for the active duct and the menus it keeps in step (units,
    // air-cleaner item, Save caption).
    void UpdateFigure();

    // "Toggle: Shape": round, rectangular, flat oval, round again.
    void cmdShape_Click();
    // Compute-Fcorr-now: the model driven by the measurements while the
    // correction factors are derived from them.
    void cmdComputeFcorrNow_Click();
    // The 9 s tick: the button shows the compute-Fcorr-now mode as it stands
    // and is offered while enough ducts are measured. It stores nothing,
    // recomputes nothing and does not refill the grid.
    virtual void Timer_Timer();

    const std::vector<Int>& DuctIdList() const { return ids_; }
    platform::Grid* vsGridTable() const { return grid_; }
    platform::Canvas* canvas() const { return canvas_; }
    platform::CommandButton* cmdComputeFcorrNow() const { return compute_; }
    platform::CommandButton* cmdShape() const { return shape_; }
    platform::CommandButton* cmdRefresh() const { return refresh_; }
    QTimer* Timer() const { return timer_; }

protected:
    // What differs between the two grids.
    virtual int GridColumns() const = 0;
    virtual const MeasuredColumn& GridColumn(int col) const = 0;
    virtual std::vector<std::string> GridRowTexts(Int id) const = 0;
    virtual MeasuredEntry StoreGridEntry(Int id, int col, const std::string& text) = 0;
    // The ID as the grid's tooltip names it after an edit.
    virtual std::string TooltipId(Int id) const = 0;
    // The columns of traverse readings, which take typing too.
    virtual bool IsReadingColumn(int /*col*/) const { return false; }
    // The temperature label ends in the unit's letter.
    virtual bool TemperatureWithLetter() const { return false; }
    // A click on a row redraws more than the figure on some screens.
    virtual void AfterRowClicked() {}

    // The user's shape or size given to a duct: a non-round duct without a
    // width becomes square and keeps its size.
    static void SquareUpDuct(Int id);
    // A refresh step both screens run: the first listed duct becomes active
    // when none is (not while the screen is only being painted or shown).
    void ActivateFirstDuctWhenNone();
    // The figure takes the active duct's shape, one outside 1..3 drawn round.
    // Whether the user sees this screen in front, or is about to: a screen
    // shown behind another refreshes what it shows and squares up or
    // activates no duct of the screen the user works on.
    bool InFrontOrComing() const;
    void ShowActiveDuctShape();
    // False while a show event refreshes the screen: no duct is chosen then.
    bool mayChooseDuct_ = true;
    // The compute button's caption and colours for the mode.
    static constexpr const char* kComputeCaption = "Compute Fcorr values using measured values now.";
    void ShowComputeButton(bool justComputed, const char* idleCaption = kComputeCaption);
    // The grid's place (twips); the frame around it follows.
    void PlaceGrid(int left, int top, int width, int height);

    QWidget* client() const { return client_; }
    measured::DuctFigure& figure() { return *figure_; }

private:
    // Sizes, measured values and readings: the columns that take a number.
    bool TakesNumber(int col) const;
    bool vsGridTable_ValidateEdit(int row, int col, const QString& text);
    void OnCellEdited(int row, int col, const QString& text);
    void OnRowClicked(int row, bool redrawFigure);
    Int IdOfRow(int row) const;
    // The value stored under the column for the duct and its verdict now.
    std::optional<platform::TypedVerdicts::Judged> Judged(Int id, int col) const;

    QWidget* client_ = nullptr;
    platform::Canvas* canvas_ = nullptr;
    std::unique_ptr<measured::DuctFigure> figure_;
    platform::Grid* grid_ = nullptr;
    platform::CommandButton* compute_ = nullptr;
    platform::CommandButton* shape_ = nullptr;
    platform::CommandButton* refresh_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<Int> ids_;
    // The verdict colours of the cells typed, by duct and column.
    platform::TypedVerdicts verdicts_;
};

}  // namespace tml
