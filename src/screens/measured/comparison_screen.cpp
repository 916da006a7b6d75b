/*
 * Runs a screen that lists the compared ducts in a grid laid over a canvas, with a traverse graph
 * drawn on that canvas. The duct list comes from the engine, and the rows are filled from it in
 * the same order, so a clicked row leads back to its duct by position. Clicking a row can change
 * the shared active duct, which the graph then follows. Accepting one kind of imported values goes
 * to the engine and ends in a full refresh. The list must be made before the rows are filled, and
 * the rows filled before the table's height is worked out.
 */
#include "screens/measured/comparison_screen.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "engine/measured.h"
#include "engine/measuredtables.h"
#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "screens/fan/fan_controls.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "screens/measured/measured_help.h"
#include "screens/measured/traverse_graph.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmMeasDataProblems";
const QColor kFormGrey(192, 192, 192);

// Layout, in twips.
constexpr int kWindowWidth = 11000, kWindowHeight = 8200;
constexpr int kGridLeft = 200, kGridTop = 150;
constexpr int kGridWidthBesideGraph = 7452;
constexpr int kCanvasWidth = 30000, kCanvasHeight = 20000;
// Row 0 holds the group titles and row 1 the column headers, so grid row r shows ids_[r - 2].
constexpr int kHeaderRows = 2;
constexpr int kTitleRowTwips = 300, kRowTwips = 280;
constexpr int kScrollBarTwips = 330;  // the sideways scroll bar and the frame

// Indexed by the kind passed to the accept handler. Kinds run from 1 to 4, so entry 0 is a
// placeholder that no menu item uses.
constexpr const char* kAcceptCaptions[] = {"", "Accept SPH measured values", "Accept SPend measured values",
                                           "Accept measured duct velocity values", "Accept all values"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ComparisonScreen::ComparisonScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    // The canvas behind every control, larger than any window.
    QWidget* client = fan::MakeClientWithCanvas(*this, kCanvasWidth, kCanvasHeight, canvas_);
    canvas_->SetBackColour(kFormGrey);
    graph_ = std::make_unique<measured::TraverseGraph>(*canvas_, measured::GraphVariant::Comparison, 10);

    // The table lies over the graph whenever it is widened over it.
    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetEditable(false);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int r, int) { OnRowClicked(r, true); });
    connect(grid_, &platform::Grid::CellDoubleClicked, this, [this](int r, int) { OnRowClicked(r, false); });

    BuildOwnMenus();

    // The help topics keep their first captions until one is picked; from
    // then on the menu shows the titles the help screen shows.
    menus::SetHelpTopics(*this, measured::ComparisonHelpCaptions(), [this](int topic) {
        const auto topics = measured::ComparisonHelpTopics();
        for (int i = 0; i < static_cast<int>(topics.size()); ++i)
            menus::SetCaption(*this, "mnuHelpStuff(" + std::to_string(i) + ")", topics[static_cast<std::size_t>(i)].title);
        menus::ShowHelp(*this, measured::ComparisonHelpTopics, topic);
    });
}

// Defined here, where TraverseGraph is a complete type; the header only declares it forward, and
// unique_ptr needs the full type to delete it.
ComparisonScreen::~ComparisonScreen() = default;

void ComparisonScreen::BuildOwnMenus() {
    if (QMenu* accept = menus::Menu(*this, "mnuAcceptMeasured")) {
        for (int kind = 1; kind <= 4; ++kind) {
            QAction* item = accept->addAction(kAcceptCaptions[kind]);
            // The number in the name is the kind, by which the refresh finds the item again to
            // enable or disable it.
            item->setObjectName(QString("mnuDoAcceptTmMeasValues(%1)").arg(kind));
            connect(item, &QAction::triggered, this, [this, kind] { mnuDoAcceptTmMeasValues_Click(kind); });
        }
    }
    if (QMenu* graph = menus::Menu(*this, "mnuGraph")) {
        const char* captions[] = {"Show", "Don't Show"};
        for (int i = 0; i < 2; ++i) {
            QAction* item = graph->addAction(captions[i]);
            item->setObjectName(QString("mnuShowGraphChoices(%1)").arg(i));
            connect(item, &QAction::triggered, this, [this, i] { mnuShowGraphChoices_Click(i); });
        }
    }
}

void ComparisonScreen::Load() {
    g.CurrentMainScreenName = kScreenName;
    ResizeTwips(kWindowWidth, kWindowHeight);
    // Centred sideways, with a third of the spare height above: on a display 14200 twips high,
    // (14200 - 8200) / 3 puts the top at 2000.
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    // The height of 1000 is provisional. ShowProject replaces it once the rows are filled, but
    // starts from the width set here.
    SetGeometryTwips(grid_, kGridLeft, kGridTop, WidthTwips() - kGridLeft - 200, 1000);
    ShowProject();
}

void ComparisonScreen::ShowProject() {
    MakeListOfComparedIds();
    DoHeaderRowForTable();
    AssignItemsToList();
    setSizeAndLocationOfTable();
    UpdateMeasDataProblemsScreen();
}

// The grid keeps its rows until the next refill, but clicks on them do nothing, because
// OnRowClicked checks the row against the emptied list.
void ComparisonScreen::ForgetProject() { ids_.clear(); }

void ComparisonScreen::MakeListOfComparedIds() { ids_ = ComparisonDuctIds(); }

void ComparisonScreen::DoHeaderRowForTable() {
    const int columns = ComparisonColumnCount();
    platform::GridFill fill(*grid_);
    grid_->SetSize(static_cast<int>(ids_.size()) + kHeaderRows, columns);
    grid_->SetFixedRows(kHeaderRows);
    grid_->SetFixedCols(0);
    grid_->SetMergeRow(0, true);
    for (int c = 0; c < columns; ++c) {
        const ComparisonColumn& column = ComparisonTableColumn(c);
        grid_->SetColAlignment(c, c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // A pair's title spans both of its columns.
        grid_->SetText(0, c, column.group);
        grid_->SetText(1, c, column.header);
        grid_->SetColWidthTwips(c, column.widthTwips);
    }
}

void ComparisonScreen::AssignItemsToList() {
    const int columns = ComparisonColumnCount();
    platform::GridFill fill(*grid_);
    grid_->SetRows(static_cast<int>(ids_.size()) + kHeaderRows);
    for (int c = 0; c < columns; ++c) grid_->SetColHidden(c, ComparisonTableColumn(c).hidden);
    // Read from row 1, whose height is not set here. Row 0 is given a height just below, so
    // measuring that one would feed an earlier result back in.
    const int textHeight = grid_->RowHeightTwips(1);
    grid_->SetRowHeightTwips(0, std::max(kTitleRowTwips, textHeight));
    for (int r = kHeaderRows; r < grid_->Rows(); ++r) {
        const Int id = ids_[static_cast<std::size_t>(r - kHeaderRows)];
        grid_->SetRowHeightTwips(r, std::max(kRowTwips, textHeight));
        const std::vector<std::string> texts = ComparisonRowTexts(id, columns);
        for (int c = 0; c < columns; ++c) grid_->SetText(r, c, Q(texts[static_cast<std::size_t>(c)]));
    }
}

void ComparisonScreen::UpdateMeasDataProblemsScreen() {
    // The header is sized with the previous list's count; AssignItemsToList then sets the row
    // count to match the new list.
    DoHeaderRowForTable();
    MakeListOfComparedIds();
    AssignItemsToList();
    if (QAction* accept = menus::Item(*this, "mnuAcceptMeasured")) accept->setEnabled(FnMeasuredDataUsable());
    for (int kind = 1; kind <= 4; ++kind)
        if (QAction* item = menus::Item(*this, "mnuDoAcceptTmMeasValues", kind))
            item->setEnabled(g.AcceptImported[kind] == 0);
    UpdateGraph();
}

void ComparisonScreen::setSizeAndLocationOfTable() {
    const int n = static_cast<int>(ids_.size());
    const int room = HeightTwips() - 1000;
    // Every row shows without scrolling when the window has room: rows drawn
    // here are taller than the 310 twips a row was designed at.
    int rows = 0;
    for (int r = 0; r < grid_->Rows(); ++r) rows += grid_->RowHeightTwips(r);
    // With a window height of 8200 the room is 7200. Twenty ducts need at least 310 * 20 + 240 =
    // 6440, while 23 would need 7370 and are cut to 7200, leaving the rest to scrolling.
    const int needed = std::max(310 * n + 240, rows + kScrollBarTwips);
    int height = n >= 40 ? room : std::min(needed, room);
    // In a window less than 1100 twips high the room falls below 100 or even below zero, so a
    // floor is kept.
    height = std::max(height, 100);
    // The present width is read back, so a table narrowed beside the graph stays narrowed when
    // only its height is recomputed.
    const int width = platform::PixelsToTwipsX(grid_->width(), this);
    SetGeometryTwips(grid_, kGridLeft, kGridTop, width, height);
}

void ComparisonScreen::UpdateGraph() {
    const int top = platform::PixelsToTwipsY(grid_->y(), this);
    // When the graph reports false, the table keeps the width it had.
    if (!graph_->Update(g.CurrentId, top)) return;
    const int left = platform::PixelsToTwipsX(grid_->x(), this);
    const int width = showGraph_ ? kGridWidthBesideGraph : WidthTwips() - left - 200;
    SetGeometryTwips(grid_, left, top, width, platform::PixelsToTwipsY(grid_->height(), this));
}

void ComparisonScreen::mnuDoAcceptTmMeasValues_Click(int kind) {
    g.AcceptImported[kind] = kFalse;
    AcceptImportedMeasuredValues(static_cast<Int>(kind));
    UpdateMeasDataProblemsScreen();
}

void ComparisonScreen::mnuShowGraphChoices_Click(int index) {
    // Index 0 is "Show", following the order of the captions in BuildOwnMenus.
    showGraph_ = index == 0;
    UpdateGraph();
}

void ComparisonScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    setSizeAndLocationOfTable();
}

void ComparisonScreen::OnRowClicked(int row, bool redrawGraph) {
    const int index = row - kHeaderRows;
    // Header rows give a negative index and are ignored; row 5, for instance, gives index 3.
    if (index < 0 || index >= static_cast<int>(ids_.size())) return;
    const Int id = ids_[static_cast<std::size_t>(index)];
    // Only a duct of the project can be the active duct: an ID that only the
    // imported file holds has no model to show or edit.
    if (id >= 1 && id <= kMaxDuctId && id != kFanId && g.IdInUse[id] != 0) g.CurrentId = id;
    // Runs even when the clicked ID was not taken, and then draws the duct that was already
    // active. A double click passes false and skips it.
    if (redrawGraph) UpdateGraph();
}

}  // namespace tml
