#include "reports/project_info.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "files/itemcodec.h"
#include "files/savedproject.h"
#include "engine/entrycheck.h"
#include "model/store.h"
#include "model/ui.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "shell/menubar.h"

namespace tml {

using platform::Grid;
using platform::SetGeometryTwips;

namespace {

struct InfoRow {
    const char* label;
    int heightTwips;
};
constexpr InfoRow kInfoRows[ProjectInfoScreen::kRows] = {
    {"Company Name", 500},  {"Company Address", 260}, {"", 260},
    {"", 260},              {"", 260},                {"", 260},
    {"Contact Person", 260}, {"", 260},               {"", 260},
    {"Name of Project", 260}, {"", 260},              {"Design Team", 260},
    {"", 260},              {"", 260},                {"Comments", 1500},
    {"", 260},              {"Instructions", 1500},   {"", 260},
    {"Start Date", 260},    {"File Last Saved On", 260}, {"Today's Date", 260},
};
constexpr int kTodaysDateRow = 20;

// Today's date where the project holds none: the program's proposal.
constexpr QRgb kProposalGrey = 0xff707070;
constexpr const char* kProposalTip =
    "Today's date, proposed by the program: type a date to keep it with the project, "
    "or save the project from this screen to keep this one.";

// Layout, in twips.
constexpr int kWindowWidth = 9600;
constexpr int kDesignedHeight = 10000;  // the whole table shows on a common display
constexpr int kTitleTop = 120;
constexpr int kGridLeft = 200;
constexpr int kLabelColumnWidth = 2000;
constexpr int kMinimumGridHeight = 3000;
constexpr int kMinimumValueWidth = 400;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ProjectInfoScreen::ProjectInfoScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    title_ = new QLabel("Project Information ", client);
    title_->setObjectName("lblTitle(13)");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->adjustSize();

    grid_ = new Grid(client);
    grid_->setObjectName("vsGridTable");
    // Both columns take typing, the labels' too; only a value is stored.
    // The labels are drawn in the colour of a table's headings.
    grid_->SetSize(kRows, 2);
    grid_->SetFixedRows(0);
    grid_->SetFixedCols(0);
    grid_->SetColAlignment(0, Qt::AlignRight | Qt::AlignTop);
    grid_->SetColAlignment(1, Qt::AlignLeft | Qt::AlignTop);
    connect(grid_, &Grid::AfterEdit, this, &ProjectInfoScreen::StoreTypedValue);
    connect(grid_, &Grid::StartEdit, this, &ProjectInfoScreen::StartEdit);

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void ProjectInfoScreen::Load() {
    const int screenWidth = platform::DisplayWidthTwips();
    const int screenHeight = platform::DisplayHeightTwips();
    const int top = (screenHeight - kDesignedHeight) / 3;
    ResizeTwips(kWindowWidth, std::max(screenHeight - 2 * top - 1900, 5000));
    MoveTwips((screenWidth - kWindowWidth) / 2, top);
    // A row is as high as designed, or as the font needs.
    const int textHeight = grid_->RowHeightTwips(0);
    for (int r = 0; r < kRows; ++r) grid_->SetRowHeightTwips(r, std::max(kInfoRows[r].heightTwips, textHeight));
    updateVSGridTable();
    LayOut();
    timer_->start();
}

void ProjectInfoScreen::Unloading() { timer_->stop(); }

void ProjectInfoScreen::ShowProject() { updateVSGridTable(); }

void ProjectInfoScreen::ShowValues() {
    Screen::upDate();
    FillTable(false);
}

void ProjectInfoScreen::updateVSGridTable() {
    grid_->show();
    LayOut();
    FillTable(true);
    // The user starts at the top of the table, at the company's name.
    grid_->SetCurrentCell(0, 1);
}

bool ProjectInfoScreen::ProposesTodaysDate() { return g.ProjectInfo[kTodaysDateRow].size() < 2; }

std::string ProjectInfoScreen::FnTodaysDateText() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

void ProjectInfoScreen::ShowTodaysDate() {
    // A project without a date of its own shows today's, greyed as the
    // program's proposal: showing it stores nothing (a project looked at on
    // another day would otherwise be changed by the look).
    const bool proposed = ProposesTodaysDate();
    grid_->SetText(kTodaysDateRow, 1, Q(proposed ? FnTodaysDateText() : g.ProjectInfo[kTodaysDateRow]));
    grid_->SetCellForeColour(kTodaysDateRow, 1, proposed ? QColor(kProposalGrey) : grid_->palette().color(QPalette::Text));
    grid_->SetCellItalic(kTodaysDateRow, 1, proposed);
    grid_->SetCellToolTip(kTodaysDateRow, 1, proposed ? QString::fromLatin1(kProposalTip) : QString());
}

bool ProjectInfoScreen::SaveAsShown(const std::function<bool()>& save) {
    if (!ProposesTodaysDate()) return save();
    // The user saves the project with the date the screen shows; a save
    // that did not happen leaves the project without it.
    const std::string before = g.ProjectInfo[kTodaysDateRow];
    g.ProjectInfo[kTodaysDateRow] = FnFileSafeText(FnTodaysDateText());
    bool saved = false;
    try {
        saved = save();
    } catch (...) {
        g.ProjectInfo[kTodaysDateRow] = before;
        ShowTodaysDate();
        throw;
    }
    if (!saved) g.ProjectInfo[kTodaysDateRow] = before;
    ShowTodaysDate();
    return saved;
}

void ProjectInfoScreen::StartEdit(int row, int col) {
    // The proposal is not the user's: the editor opens empty, and a date
    // typed into it is stored, whatever it reads.
    if (row == kTodaysDateRow && col == 1 && ProposesTodaysDate()) {
        platform::GridFill fill(*grid_);
        grid_->SetText(row, col, QString());
    }
}

void ProjectInfoScreen::FillTable(bool labels) {
    platform::GridFill fill(*grid_);
    const QColor labelBack = grid_->palette().color(QPalette::Button);
    for (int r = 0; r < kRows; ++r) {
        // A label typed over shows what was typed until the table is laid
        // out anew; a value stored elsewhere leaves it.
        if (labels) {
            grid_->SetText(r, 0, kInfoRows[r].label);
            grid_->SetCellBackColour(r, 0, labelBack);
        }
        grid_->SetText(r, 1, Q(g.ProjectInfo[r]));
    }
    ShowTodaysDate();
}

void ProjectInfoScreen::Timer1_Timer() {
    // The proposal taken away for an edit that ended without a date comes back.
    if (ProposesTodaysDate() && !grid_->HasOpenEdit() && grid_->Text(kTodaysDateRow, 1).isEmpty()) {
        platform::GridFill fill(*grid_);
        ShowTodaysDate();
    }
    const TickView view{width(), height(), g.CurrentFileName, g.NumberOfAirCleaners};
    if (view == tickView_) return;
    tickView_ = view;
    LayOut();
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    menus::ApplyAirCleanerRule(*this);
}

void ProjectInfoScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    LayOut();
}

void ProjectInfoScreen::LayOut() {
    const int titleHeight = platform::PixelsToTwipsY(title_->height(), this);
    const int gridTop = kTitleTop + titleHeight + 40;
    const int gridWidth = WidthTwips() - 400;
    const int menuHeight = platform::PixelsToTwipsY(menuBar()->height(), this);
    const int gridHeight = std::max(HeightTwips() - menuHeight - 200 - kTitleTop - titleHeight - 720, kMinimumGridHeight);
    SetGeometryTwips(grid_, kGridLeft, gridTop, gridWidth, gridHeight);
    grid_->SetColWidthTwips(0, kLabelColumnWidth);
    // The values take what the labels (drawn wider where their font needs
    // it) and the grid's frame and scroll bar leave: a wider table scrolled
    // sideways to the current value and cut off the labels' first letters.
    const QTableView* view = grid_->View();
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int valuePixels = grid_->width() - 2 * view->frameWidth() - scrollBar - grid_->ColPixels(0);
    grid_->SetColWidthTwips(1, std::max(platform::PixelsToTwipsX(valuePixels, grid_), kMinimumValueWidth));
    const int titleWidth = platform::PixelsToTwipsX(title_->width(), this);
    SetGeometryTwips(title_, kGridLeft + (gridWidth - titleWidth) / 2, kTitleTop, titleWidth, titleHeight);
}

void ProjectInfoScreen::StoreTypedValue(int row, int col, const QString& text) {
    if (row < 0 || row >= kRows || col != 1) return;
    // Kept as the project file will give it back, so the table shows what
    // the next open shows.
    const std::string kept = FnFileSafeText(text.toStdString());
    const std::string refusal = FnStoreUnlessUncomputable([row, kept] { g.ProjectInfo[row] = kept; },
                                                           text.toStdString(), "the project information");
    if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation);
    if (Q(g.ProjectInfo[row]) != text) grid_->SetText(row, 1, Q(g.ProjectInfo[row]));
    // A date typed is the project's; one emptied brings the proposal back.
    if (row == kTodaysDateRow) ShowTodaysDate();
}

}  // namespace tml
