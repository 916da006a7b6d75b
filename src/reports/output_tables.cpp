#include "reports/output_tables.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "engine/computedview.h"
#include "engine/materials.h"
#include "engine/outputrows.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "files/tablefile.h"
#include "model/errortrap.h"
#include "model/sequence.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/ui.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/unnamed_output.h"
#include "platform/widgets.h"
#include "shell/menubar.h"

namespace tml {

using platform::Grid;
using platform::SetGeometryTwips;

namespace {

constexpr const char* kDuctTitle = "Table: Duct Inputs and Computed Values";
constexpr const char* kMaterialsTitle = "Table: List of Materials";
constexpr const char* kSwitchItems[] = {"Duct values table", "List of Materials", "Project Information",
                                        "Comments, only"};
constexpr int kVisibleSwitchItems = 2;

// Layout, in twips.
constexpr int kTitleTop = 400;
constexpr int kTitleHeight = 300;
constexpr int kDuctGridLeft = 300;
constexpr int kNarrowGridWidth = 6000;
constexpr int kWideWindow = 8000;
constexpr int kMaterialsGridWidth = 10000;
constexpr int kMaterialRowTwips = 190;
constexpr int kGridFrameTwips = 600;  // the frame and a scroll bar's room

int DuctColumnWidth(int col) {
    switch (col) {
        case 0: return 500;
        case 1: return 1000;
        case 2: return 800;
        case 3:
        case 4:
        case 5: return 600;
        case 6: return 700;
        case 7: return 800;
        case 8: return 600;
        case 9: return 800;
        case 10: return 600;
        case 62: return 6000;
        case 63: return 200;
        default: return 800;
    }
}

int MaterialsColumnWidth(int col) {
    switch (col) {
        case 0: return 700;
        case 1: return 1150;
        case 4: return 1000;
        default: return 650;
    }
}

// Puts the table's texts into the grid: row 0 is the header, the rest one
// line each; rows beyond the table are emptied. A column is as wide as
// designed, or wider where its longest text needs it: the designed widths
// were drawn for a narrower font, and a cut number reads as another number.
// The widths are also what the report prints the table with, so they are
// the texts' widths in the view's font as they always were; but only the
// few texts that the grid's own measure (a sum of table lookups, never
// narrower) finds about as wide as the widest are measured so: measuring
// every cell of a large system took most of a refill's time.
void ShowTable(Grid& grid, const TextTable& table, int rows, int cols, int (*widthOf)(int)) {
    {
        platform::GridFill fill(grid);
        grid.SetSize(rows, cols);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        for (std::size_t r = 0; r < table.size() && static_cast<int>(r) < rows; ++r)
            for (std::size_t c = 0; c < table[r].size() && static_cast<int>(c) < cols; ++c)
                grid.SetText(static_cast<int>(r), static_cast<int>(c), QString::fromStdString(table[r][c]));
        // A row the table does not fill is empty: a material no duct is made
        // of any more must not stay on the screen, nor in the report printed
        // from it.
        for (int r = static_cast<int>(table.size()); r < rows; ++r)
            for (int c = 0; c < cols; ++c) grid.SetText(r, c, QString());
    }
    const QFontMetrics metrics(grid.View()->font());
    const int padding = metrics.horizontalAdvance("  ");
    const int filled = std::min(static_cast<int>(table.size()), rows);
    std::vector<std::pair<int, int>> byWidth;  // (the grid's measure, row), widest first
    for (int c = 0; c < cols; ++c) {
        byWidth.clear();
        for (int r = 0; r < filled; ++r)
            if (const QString text = grid.Text(r, c); !text.isEmpty()) byWidth.emplace_back(grid.TextWidthPixels(text), r);
        std::sort(byWidth.begin(), byWidth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        int widest = 0;
        for (const auto& [estimate, r] : byWidth) {
            // Rounding and kerning part the two measures by a pixel or two.
            if (estimate + 3 + estimate / 20 < widest) break;
            widest = std::max(widest, metrics.horizontalAdvance(grid.Text(r, c)));
        }
        const int needed = platform::PixelsToTwipsX(widest + padding, &grid);
        grid.SetColWidthTwips(c, std::max(widthOf(c), needed));
    }
}

// A build restarts the tick's interval, so that the next rebuild comes a
// whole interval after this one; a tick paused with its hidden screen stays
// paused until the screen is shown.
class TickRestart {
public:
    explicit TickRestart(QTimer* timer) : timer_(timer), ticking_(timer->isActive()) { timer_->stop(); }
    ~TickRestart() {
        if (ticking_) timer_->start();
    }
    TickRestart(const TickRestart&) = delete;
    TickRestart& operator=(const TickRestart&) = delete;

private:
    QTimer* timer_;
    bool ticking_;
};

Grid* NewDisplayGrid(QWidget* parent) {
    auto* grid = new Grid(parent);
    grid->SetEditable(false);  // the screen only displays
    return grid;
}

}  // namespace

OutputTablesScreen::OutputTablesScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    title_ = new QLabel("Table name", client);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title_->setFont(bold);
    ductGrid_ = NewDisplayGrid(client);
    ductGrid_->setObjectName("vsGridTable");
    materialsGrid_ = NewDisplayGrid(client);
    materialsGrid_->setObjectName("vsGridTableListOfMaterials");
    materialsGrid_->hide();

    if (QMenu* menu = menus::Menu(*this, "mnuSwitchTables")) {
        for (int i = 0; i < static_cast<int>(std::size(kSwitchItems)); ++i) {
            QAction* item = menu->addAction(kSwitchItems[i]);
            item->setObjectName(QString("mnuSwitchTable(%1)").arg(i));
            item->setVisible(i < kVisibleSwitchItems);
            connect(item, &QAction::triggered, this, [this, i] { mnuSwitchTable_Click(i); });
        }
    }
    if (QAction* print = menus::Item(*this, "mnuPrintTableToFile"))
        connect(print, &QAction::triggered, this, [this] { PrintTableToFile(); });

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void OutputTablesScreen::Load() {
    const int screenWidth = platform::DisplayWidthTwips();
    const int screenHeight = platform::DisplayHeightTwips();
    ResizeTwips(screenWidth * 8 / 10, screenHeight * 6 / 10);
    MoveTwips((screenWidth - WidthTwips()) / 2, static_cast<int>((screenHeight - HeightTwips()) / 2.5));
    FitGridToWindow();

    ShowProject();
    selectedTable_ = 0;
    timer_->start();
}

void OutputTablesScreen::ShowProject() {
    // The tables show the system as the recompute left it (sequenced and
    // laid out with it).
    // A system that cannot be computed shows as the model holds it: the
    // error is told (once), and the rows of the ducts are there to read.
    ComputeSystemUnderTrap("ShowProject in frmOutputTables");
    SetDuctvsGridTable();
    menus::SetCaption(*this, "mnuFinal", g.ResultsAreFinal != 0 ? "Final" : "Intermediate");
}

void OutputTablesScreen::ShowValues() {
    // The table in view, built from the computed system. The grids remember
    // the model as it is, put back: the tick rebuilds only once it changes.
    const bool materials = shownTable_ == 1;
    Flag final = g.ResultsAreFinal;
    ShowAsComputed([&] {
        ductValuesShow_.Forget();
        materialsShow_.Forget();
        if (materials)
            ShowMaterialsListTable();
        else
            SetDuctvsGridTable();
        final = g.ResultsAreFinal;
    });
    // The rows written say the results are final, as any table build says.
    g.ResultsAreFinal = final;
    (materials ? materialsShow_ : ductValuesShow_).Note();
    menus::SetCaption(*this, "mnuFinal", g.ResultsAreFinal != 0 ? "Final" : "Intermediate");
}

void OutputTablesScreen::Unloading() { timer_->stop(); }

void OutputTablesScreen::SetDuctvsGridTable() {
    menus::SetFileMenuCaptions(*this);
    const TickRestart restart(timer_);
    ductGrid_->show();
    materialsGrid_->hide();
    FormatOutputTable();
    title_->setText(kDuctTitle);
    setMenuValues();

    FillDuctValuesTable();
    shownTable_ = 0;
    SetTableTitle(0);
    FormatOutputTable();
}

void OutputTablesScreen::FillDuctValuesTable() {
    // Built again from the model it was built from, the table would read the
    // same: the report reads it right after the screen's load built it.
    if (!ductValuesShow_.Changed()) return;
    const TextTable table = DuctValuesTable();
    ShowTable(*ductGrid_, table, static_cast<int>(table.size()), kDuctTableColumns, DuctColumnWidth);
    ductValuesShow_.Note();
}

void OutputTablesScreen::ShowMaterialsListTable() {
    setMenuValues();
    const TickRestart restart(timer_);
    title_->setText(kMaterialsTitle);
    ductGrid_->hide();
    materialsGrid_->show();
    FormatOutputTable();

    if (materialsShow_.Changed()) {
        const TextTable table = MaterialsListTable();
        materialCount_ = static_cast<int>(table.size()) - 1;
        // The grid keeps one data row even when nothing is listed.
        const int rows = std::max(materialCount_ + 1, 2);
        ShowTable(*materialsGrid_, table, rows, kMaterialsListColumns, MaterialsColumnWidth);
        materialsShow_.Note();
    }
    shownTable_ = 1;
    FormatOutputTable();
}

void OutputTablesScreen::DoSelectedTable() {
    if (selectedTable_ == 0) SetDuctvsGridTable();
    if (selectedTable_ == 1) ShowMaterialsListTable();
}

void OutputTablesScreen::SetTableTitle(int table) {
    if (table == 0) title_->setText(kDuctTitle);
    if (table == 1) title_->setText(kMaterialsTitle);
    title_->adjustSize();
}

void OutputTablesScreen::setMenuValues() {
    menus::ShowUnitsMarks(*this);
    menus::ShowUnitsTitle(*this);
    menus::ApplyAirCleanerRule(*this);
}

void OutputTablesScreen::mnuSwitchTable_Click(int index) {
    selectedTable_ = index;
    DoSelectedTable();
}

void OutputTablesScreen::PrintTableToFile() {
    if (!platform::CommitEditInProgress(this)) return;
    // The file holds the project now open as it stands, never the table as
    // a tick built it before the last change.
    ShowCurrentProject();
    // The screen shows a system that cannot be computed as the model holds
    // it; a file of it would pass for results. The user hears why in words,
    // each time he asks for the file, and nothing is written.
    if (!ProjectComputesForCommand("mnuPrintTableToFile_Click in frmOutputTables",
                                   "The table was not written to a file."))
        return;
    FillDuctValuesTable();
    // A project never named has no name to give its file: the user chooses.
    const std::string path =
        FnProjectHasName(g.CurrentFileName)
            ? FnOutputTableFileName(g.CurrentFileName)
            : ChooseUnnamedOutputFile("Save the table as", "Text Files (*.txt)|*.txt", "tempvent.txt", "txt");
    if (path.empty()) return;
    TextTable table;
    for (int r = 0; r < ductGrid_->Rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < ductGrid_->Cols(); ++c) row.push_back(ductGrid_->Text(r, c).toStdString());
        table.push_back(std::move(row));
    }
    if (RunUnderErrorTrap(
            "mnuPrintTableToFile_Click in frmOutputTables", [&] { WriteOutputTableFile(path, table); }, {},
            Telling::EveryTime))
        MsgBox(OutputTableFileMessage(path), vbOKOnly);
}

void OutputTablesScreen::Timer1_Timer() {
    // Built again from a model as it was, the table would read the same: a
    // large system is not rebuilt every 10 s for nothing.
    const ShownModel& shown = selectedTable_ == 1 ? materialsShow_ : ductValuesShow_;
    if (selectedTable_ == shownTable_ && !shown.Changed()) return;
    DoSelectedTable();
}

void OutputTablesScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    FitGridToWindow();
    FormatOutputTable();
}

void OutputTablesScreen::FitGridToWindow() {
    const int left = platform::PixelsToTwipsX(ductGrid_->x(), this);
    const int top = platform::PixelsToTwipsY(ductGrid_->y(), this);
    int width = kNarrowGridWidth;
    int height = platform::PixelsToTwipsY(ductGrid_->height(), this);
    if (WidthTwips() > kWideWindow) {
        width = WidthTwips() - 400 - left;
        height = HeightTwips() - 1200 - top;
    }
    SetGeometryTwips(ductGrid_, left, top, width, std::max(height, 1000));
}

void OutputTablesScreen::FormatOutputTable() {
    if (formatting_) return;  // a window resized here formats again when it is done
    formatting_ = true;
    title_->adjustSize();
    const int titleHeight = std::max(kTitleHeight, platform::PixelsToTwipsY(title_->height(), this));
    const int gridTop = kTitleTop + titleHeight * 12 / 10;
    auto geometry = [this](const Grid* grid) {
        return std::array<int, 4>{platform::PixelsToTwipsX(grid->x(), this), platform::PixelsToTwipsY(grid->y(), this),
                                  platform::PixelsToTwipsX(grid->width(), this),
                                  platform::PixelsToTwipsY(grid->height(), this)};
    };
    auto duct = geometry(ductGrid_);
    SetGeometryTwips(ductGrid_, kDuctGridLeft, gridTop, duct[2], duct[3]);
    auto list = geometry(materialsGrid_);
    const int listLeft = kDuctGridLeft * 3 / 2;
    int listWidth = list[2], listHeight = list[3];
    if (!ductGrid_->isVisibleTo(this)) {
        // Room for every row and column as drawn here, and never less than
        // designed; only a list taller than the screen scrolls.
        int rowsHeight = 0, colsWidth = 0;
        for (int r = 0; r < materialsGrid_->Rows(); ++r) rowsHeight += materialsGrid_->RowHeightTwips(r);
        for (int c = 0; c < materialsGrid_->Cols(); ++c) colsWidth += materialsGrid_->ColWidthTwips(c);
        listHeight = std::max(kMaterialRowTwips * materialCount_ + 1500, rowsHeight + kGridFrameTwips);
        listWidth = std::max(kMaterialsGridWidth, colsWidth + kGridFrameTwips);
        const int screenHeight = platform::DisplayHeightTwips();
        if (listHeight > screenHeight - TopTwips() - 2000 && listHeight > screenHeight - 4000)
            listHeight = screenHeight - 4000;
    }
    SetGeometryTwips(materialsGrid_, listLeft, gridTop, listWidth, listHeight);
    if (materialsGrid_->isVisibleTo(this)) {
        const int windowWidth = 2 * listLeft + listWidth;
        if (windowWidth != WidthTwips()) ResizeTwips(windowWidth, HeightTwips());
    }
    const Grid* shown = ductGrid_->isVisibleTo(this) ? ductGrid_ : materialsGrid_;
    const auto g2 = geometry(shown);
    const int titleWidth = platform::PixelsToTwipsX(title_->width(), this);
    SetGeometryTwips(title_, g2[0] + (g2[2] - titleWidth) / 2, kTitleTop, titleWidth, titleHeight);
    formatting_ = false;
}

}  // namespace tml
