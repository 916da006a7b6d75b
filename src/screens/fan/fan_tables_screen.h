#pragma once
// The fan tables screen "Model fans to predict performance in installed
// system": the fan's description and its vendor table (typed cell by cell,
// each cell judged and coloured at once; normalized and efficiency views),
// the line fitted to the table, the graph of the table's points with the
// operating point nearest the system's Xsys, the fan airflow the fan line
// predicts, the two fan modes, and the import and export of fan table files
// and of the statistics text.
#include "engine/fantables.h"
#include "shell/screen.h"

class QLabel;
class QTimer;

namespace tml {

namespace platform {
class Canvas;
class CommandButton;
class Grid;
}  // namespace platform

class FanTablesScreen final : public Screen {
    Q_OBJECT
public:
    explicit FanTablesScreen(const ScreenRow& row, QWidget* parent = nullptr);
    void Load() override;
    void Unloading() override;
    // The project now open, as the load shows it: the modes, the fit and
    // prediction, both grids and the graph.
    void ShowProject() override;
    // The table view chosen and the fan setting's lock went with the
    // project: another starts from the input table, as a load does.
    void ForgetProject() override;
    void upDate() override;

    // Menus, the system and the fan line recomputed, grids, graph and labels.
    void RefreshFanModel();
    // The graph of the table for the chosen axes, with the operating point.
    void FitAndPredictFan();
    // Rewrites the table grid from the fan record, each row's outlet
    // velocity first set from its airflow and the outlet area.
    void FillFanTableGrid();
    void DoFanDescriptionGrid();
    // The two mode buttons name the chosen modes.
    void updateCommandLabels();
    // Loads the example fan into the fan record and shows it; no command of
    // the screen calls it.
    void xSetInitialTableValues();
    // The deferred and periodic rewrite of the table grid.
    void Timer1_Timer();

    int SelectedTableType() const { return selectedTableType_; }
    int GraphXAxisChoice() const;
    int GraphYAxisChoice() const;
    int OperatingRow() const { return operatingRow_; }
    int OperatingCol() const { return operatingCol_; }

    platform::Grid* vsFanDescription() const { return vsFanDescription_; }
    platform::Grid* vsFanTable() const { return vsFanTable_; }
    platform::Canvas* canvas() const { return canvas_; }
    QTimer* Timer1() const { return timer_; }
    platform::CommandButton* cmdSelectCoefficients() const { return cmdSelectCoefficients_; }
    platform::CommandButton* cmdPredictFan() const { return cmdPredictFan_; }
    platform::CommandButton* cmdChooseTable() const { return cmdChooseTable_; }
    platform::CommandButton* cmdSelectXaxis() const { return cmdSelectXaxis_; }
    platform::CommandButton* cmdSelectYaxis() const { return cmdSelectYaxis_; }
    platform::CommandButton* cmdRefresh() const { return cmdRefresh_; }
    QLabel* lblQfanNow() const { return lblQfanNow_; }
    QLabel* lblQfanPred() const { return lblQfanPred_; }
    QLabel* lblQpredRatio() const { return lblQpredRatio_; }
    QLabel* lblXsys() const { return lblXsys_; }
    QLabel* lblExpectedValue() const { return lblExpectedValue_; }
    QLabel* lblFitProblem() const { return lblFitProblem_; }

private:
    void BuildGraph(QWidget* client);
    void BuildGrids(QWidget* client);
    void BuildCommands(QWidget* client);
    void BuildPopups();
    void OpenPopup(const char* menu, const QWidget* button);

    void TakeWheelProposals();
    void mnuUseFanCoefficientsChoice_Click(int index);
    void mnuPredictFanChoice_Click(int index);
    void mnuSelectTableType_Click(int index);
    void mnuGraphXAxisShownType_Click(int index);
    void mnuGraphYShownType_Click(int index);
    void mnuImportOrExportFanTableChoice_Click(int index);

    void vsFanDescription_AfterEdit(int row, int col, const QString& text);
    void vsFanTable_AfterEdit(int row, int col, const QString& text);
    // Paints a judged cell of the table grid by its verdict.
    void ColorFanTableCell(int gridRow, int gridCol, FanCellVerdict verdict);
    void ShowPrediction(const FanPrediction& prediction);

    int selectedTableType_ = 0;
    int operatingRow_ = 0;
    int operatingCol_ = 0;
    FanPressureRatios ratios_;

    platform::Canvas* canvas_ = nullptr;
    platform::Grid* vsFanDescription_ = nullptr;
    platform::Grid* vsFanTable_ = nullptr;
    QTimer* timer_ = nullptr;
    platform::CommandButton* cmdSelectCoefficients_ = nullptr;
    platform::CommandButton* cmdPredictFan_ = nullptr;
    platform::CommandButton* cmdChooseTable_ = nullptr;
    platform::CommandButton* cmdSelectXaxis_ = nullptr;
    platform::CommandButton* cmdSelectYaxis_ = nullptr;
    platform::CommandButton* cmdRefresh_ = nullptr;
    QLabel* lblQfanNow_ = nullptr;
    QLabel* lblQfanPred_ = nullptr;
    QLabel* lblQpredRatio_ = nullptr;
    QLabel* lblXsys_ = nullptr;
    QLabel* lblExpectedValue_ = nullptr;
    QLabel* lblFitProblem_ = nullptr;
};

}  // namespace tml
