#pragma once
// The comparison screen "Evaluate TmMeas connections (is it the same
// system?)": side by side for the project and for the imported measurement
// file, which ducts exist, their measured values and their connections, so
// the user can judge whether the file belongs to this system; acceptance of
// the imported values by kind; the traverse graph of the active duct.
#include <memory>
#include <vector>

#include "model/checked.h"
#include "shell/screen.h"

namespace tml {

namespace platform {
class Canvas;
class Grid;
}  // namespace platform
namespace measured {
class TraverseGraph;
}

class ComparisonScreen final : public Screen {
    Q_OBJECT
public:
    explicit ComparisonScreen(const ScreenRow& row, QWidget* parent = nullptr);
    ~ComparisonScreen() override;
    void Load() override;
    // The project now open, or the file just imported, as the load shows
    // them: the list of ducts compared, the table and the graph.
    void ShowProject() override;
    // The ducts compared were those of the project that went.
    void ForgetProject() override;

    // The refresh the project and import commands and the units switch run.
    void MakeListOfComparedIds();
    void DoHeaderRowForTable();
    void AssignItemsToList();
    void UpdateMeasDataProblemsScreen();
    void upDate() override { UpdateMeasDataProblemsScreen(); }

    // Places the table for the number of ducts listed.
    void setSizeAndLocationOfTable();
    // The traverse graph of the active duct; the table is narrowed to show it
    // while "Show" is chosen and widened over it otherwise.
    void UpdateGraph();
    void mnuDoAcceptTmMeasValues_Click(int kind);
    void mnuShowGraphChoices_Click(int index);

    const std::vector<Int>& DuctIdList() const { return ids_; }
    bool ShowTraverseGraph() const { return showGraph_; }
    platform::Grid* vsGridTable() const { return grid_; }
    platform::Canvas* canvas() const { return canvas_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildOwnMenus();
    void OnRowClicked(int row, bool redrawGraph);

    platform::Canvas* canvas_ = nullptr;
    platform::Grid* grid_ = nullptr;
    std::unique_ptr<measured::TraverseGraph> graph_;
    std::vector<Int> ids_;
    bool showGraph_ = false;
};

}  // namespace tml
