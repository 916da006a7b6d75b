#pragma once
// The data-acquisition screen "Data Acquisition": the values measured on an
// installed system typed in duct by duct as they are taken in the plant
// (size and shape, temperature and humidity ratio, velocity, hood and end
// static pressures, two velocity-pressure traverses of ten points with their
// centreline readings), the active duct's figure and its traverse graph above
// a forty-column grid that also shows the model's and the observed loss
// ratios and the correction factors; a button derives the correction factors
// from the measurements; its menu leads on to the comparison screen.
#include <memory>

#include "screens/measured/measured_grid_screen.h"
#include "screens/measured/traverse_graph.h"

namespace tml {

class DataAcquisitionScreen final : public MeasuredGridScreen {
    Q_OBJECT
public:
    explicit DataAcquisitionScreen(const ScreenRow& row, QWidget* parent = nullptr);
    ~DataAcquisitionScreen() override;
    void Load() override;
    // The project now open, as the load shows it: the grid's rows, the full
    // refresh, the value labels and the compute button for the ducts
    // measured.
    void ShowProject() override;
    // The full refresh: the active duct squared up when it is not round, the
    // list, the system computed, the figure, the value labels, the traverse
    // graph and the grid.
    void upDate() override;
    // The full refresh, and the compute button offered while enough ducts
    // are measured (values typed or deleted elsewhere change that); the
    // measured-values mode is left to the load and the tick.
    void ShowValues() override;
    // The traverses of the duct as bars with their averages and pipe factors.
    void UpdateGraph(Int id);
    void mnuEvaluateConnections_Click();

protected:
    int GridColumns() const override { return kAcquisitionColumns; }
    const MeasuredColumn& GridColumn(int col) const override { return AcquisitionColumn(col); }
    std::vector<std::string> GridRowTexts(Int id) const override { return AcquisitionRowTexts(id); }
    MeasuredEntry StoreGridEntry(Int id, int col, const std::string& text) override {
        return StoreAcquisitionEntry(id, col, text);
    }
    std::string TooltipId(Int id) const override;
    bool IsReadingColumn(int col) const override { return col >= kFirstReadingColumn && col <= kLastReadingColumn; }
    bool TemperatureWithLetter() const override { return true; }
    // A row click redraws the traverse graph of the duct made active.
    void AfterRowClicked() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutGrid();

    std::unique_ptr<measured::TraverseGraph> graph_;
};

}  // namespace tml
