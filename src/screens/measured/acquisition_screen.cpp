#include "screens/measured/acquisition_screen.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "engine/entrycheck.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/measured/measured_help.h"
#include "shell/switchforms.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmMeasDataAcquisition";

// The window as designed (twips), the grid inside the frame of the lower
// part of the screen, and the three buttons between the sketch and the graph.
constexpr int kWindowWidth = 9600, kWindowHeight = 7200;
constexpr int kGridLeft = 300, kGridTop = 3240, kGridWidth = 8860, kGridHeight = 2940;
// Margins kept right of and below the grid when the window grows.
constexpr int kGridRightMargin = 440, kGridBottomMargin = 300;
// The figure and the traverse graph are designed from the window's top
// edge: drawn a little lower, they stand clear of the menu bar instead of
// reading as part of it.
constexpr int kFigureTopMargin = 90;

}  // namespace

DataAcquisitionScreen::DataAcquisitionScreen(const ScreenRow& row, QWidget* parent)
    : MeasuredGridScreen(row, measured::FigureVariant::DataAcquisition, parent) {
    canvas()->SetOrigin(QPointF(0, -kFigureTopMargin));
    graph_ = std::make_unique<measured::TraverseGraph>(*canvas(), measured::GraphVariant::DataAcquisition,
                                                       measured::DuctFigure::kAcquisitionGraphZ);
    SetGeometryTwips(cmdComputeFcorrNow(), 2300, 2300, 3000, 700);
    SetGeometryTwips(cmdShape(), 6480, 2620, 1300, 375);
    SetGeometryTwips(cmdRefresh(), 7920, 2620, 1200, 375);
    connect(cmdRefresh(), &QPushButton::clicked, this, [this] { upDate(); });
    if (QAction* evaluate = menus::Item(*this, "mnuEvaluateConnections"))
        connect(evaluate, &QAction::triggered, this, [this] { mnuEvaluateConnections_Click(); });
    menus::SetHelpTopics(*this, measured::AcquisitionHelpTopics());
    ResizeTwips(kWindowWidth, kWindowHeight);
    PlaceGrid(kGridLeft, kGridTop, kGridWidth, kGridHeight);
}

DataAcquisitionScreen::~DataAcquisitionScreen() = default;

void DataAcquisitionScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2,
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    ShowProject();
    Timer()->start();
}

void DataAcquisitionScreen::ShowProject() {
    makeListOfDucts();
    DoHeaderRowForTable();
    SetColComboList();
    upDate();
    AssignValuesToInputValueLabels(g.CurrentId);
    // Shown, never stored: the mode stays as the project holds it.
    cmdComputeFcorrNow()->setEnabled(FnEnoughMeasuredDucts());
}

void DataAcquisitionScreen::upDate() {
    // The refresh writes nothing; it chooses no duct for another screen this
    // one stands behind.
    const bool inFront = InFrontOrComing();
    menus::SetFileMenuCaptions(*this);
    makeListOfDucts();
    if (inFront) ActivateFirstDuctWhenNone();
    // A project that cannot be computed is told (once) and still shown.
    ComputeSystemUnderTrap(std::string("upDate in ") + kScreenName);
    ShowActiveDuctShape();
    UpdateFigure();
    // The labels follow every refresh, a change of units among them.
    AssignValuesToInputValueLabels(g.CurrentId);
    UpdateGraph(g.CurrentId);
    makeListOfDucts();
    AssignItemsToList();
}

void DataAcquisitionScreen::ShowValues() {
    upDate();
    cmdComputeFcorrNow()->setEnabled(FnEnoughMeasuredDucts());
}

void DataAcquisitionScreen::UpdateGraph(Int id) { graph_->Update(id); }

void DataAcquisitionScreen::AfterRowClicked() { UpdateGraph(g.CurrentId); }

void DataAcquisitionScreen::mnuEvaluateConnections_Click() {
    SwitchMeasuredModes([] { g.ComputeFcorrNow = kFalse; });
    SwitchForms(this, "frmMeasDataProblems");
}

// The tooltip after an edit names the duct without the blank of a number's text.
std::string DataAcquisitionScreen::TooltipId(Int id) const { return std::to_string(id); }

void DataAcquisitionScreen::resizeEvent(QResizeEvent* event) {
    MeasuredGridScreen::resizeEvent(event);
    LayOutGrid();
}

// The grid fills the window below the figure, never smaller than designed.
void DataAcquisitionScreen::LayOutGrid() {
    const int clientWidth = platform::PixelsToTwipsX(centralWidget()->width(), this);
    const int clientHeight = platform::PixelsToTwipsY(centralWidget()->height(), this);
    PlaceGrid(kGridLeft, kGridTop, std::max(kGridWidth, clientWidth - kGridLeft - kGridRightMargin),
              std::max(kGridHeight, clientHeight - kGridTop - kGridBottomMargin));
}

}  // namespace tml
