/*
 * Shows a read-only table of minimum duct velocities above a fixed explanatory text. Each update
 * refills the table from the global model data, fits the columns to their texts, widens the window
 * if they need more room and then places both controls by hand. The explanation is set once at
 * load, as it does not depend on the units. No layout object manages the controls, so every change
 * of size has to go through PlaceControls.
 */
#include "screens/settings/vt_screen.h"

#include <QMenuBar>
#include <QTextEdit>

#include "model/reference_tables.h"
#include "model/store.h"
#include "model/units.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "screens/settings/table_widths.h"

namespace tml {

using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

constexpr Int kVelocity = 5;  // fpm or m/s
// Sizes here are in twips, 1440 to the inch, so the window starts 5 inches wide. Less the side
// margins of 480 in all, the table gets 6720, against 5960 for the four starting column widths.
constexpr int kWindowWidth = 7200;
constexpr int kWindowHeight = 8400;
constexpr int kTextHeight = 2300;
constexpr int kTableTop = 120;

struct Column {
    const char* header;
    int width;
};
// FillTable runs through these by index, and its cell texts rely on the same order. The widths are
// starting values in twips, which upDate may then widen to fit the texts.
constexpr Column kColumns[] = {{"Process", 2000}, {"Subset", 2000}, {"Lower end", 980}, {"Higher end", 980}};

const char* const kExplanation =
    "The minimum duct velocity is chosen so that particulates do not settle to appreciable levels in the ducts. "
    "The recommended values are unlikely to be highly accurate: falling below a recommended level may or may not "
    "lead to settling, and reaching the minimum velocity does not guarantee that settling and plugging never "
    "occur.\n\n"
    "The values are guidelines only. Your effluent may differ from what the authors of the recommendations had in "
    "mind, in particle size, stickiness, stringiness, concentration, water content and the like.\n\n"
    "Without particulates, settling is no issue, and the only concern is the most economical and convenient "
    "choice of duct sizes. Larger ducts lower the operating cost and the fan size but cost more to buy and may be "
    "hard to fit where space is tight; smaller ducts cost less and take less space but need higher pressures and "
    "operating costs. As a rule of thumb, choose duct areas that give a duct velocity of about 3,000 ft/min, "
    "rounding down in size when space is tight and up to the next larger size otherwise.";

}  // namespace

VtScreen::VtScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetEditable(false);
    text_ = new QTextEdit(client);
    text_->setObjectName("RTBoxHelp");
    text_->setReadOnly(true);
    // A click on the table shows it afresh.
    connect(grid_, &platform::Grid::CellClicked, this, [this] { upDate(); });
    // Resizing comes last because a resize event leads to PlaceControls, which uses both grid_ and
    // text_.
    ResizeTwips(kWindowWidth, kWindowHeight);
}

void VtScreen::Load() {
    // The left edge is an eighth of the display in, and 40% of the spare height lies above the
    // window: with 7800 twips to spare, the top is at 3120. A later widening in upDate changes
    // neither figure.
    MoveTwips(platform::DisplayWidthTwips() / 8,
              static_cast<int>((platform::DisplayHeightTwips() - HeightTwips()) / 2.5));
    upDate();
    text_->setPlainText(kExplanation);
}

// The order matters: the texts must be in the grid before the columns can be fitted to them, and
// the columns fitted before the window's width is worked out. FillTable sets the starting column
// widths again, so each update fits them anew.
void VtScreen::upDate() {
    Screen::upDate();  // the Units title names the active system
    FillTable();
    WidenColumnsToTexts(*grid_);
    // Wide enough for every column.
    const int needed = GridWidthForColumns(*grid_) + TwipsToPixelsX(480, this);
    // The window only grows here, so a width the user has enlarged is kept. The 480 twips in
    // needed are the margins PlaceControls takes off again. It is called explicitly below because
    // a resize may not happen, and a hidden window gets its resize event only when shown.
    if (QMainWindow::width() < needed) resize(needed, height());
    PlaceControls();
}

void VtScreen::FillTable() {
    platform::GridFill fill(*grid_);
    grid_->SetSize(kVtRows + 1, 4);
    grid_->SetFixedRows(1);
    for (int c = 0; c < 4; ++c) {
        grid_->SetText(0, c, kColumns[c].header);
        grid_->SetColWidthTwips(c, kColumns[c].width);
    }
    // Row 0 holds the headers, so grid row r shows entry r of the model's arrays, which are read
    // from 1 to kVtRows. That is why the grid has kVtRows + 1 rows.
    for (int r = 1; r <= kVtRows; ++r) {
        grid_->SetText(r, 0, QString::fromStdString(g.VtProcess[r]));
        grid_->SetText(r, 1, QString::fromStdString(g.VtSubset[r]));
        grid_->SetText(r, 2, QString::fromStdString(FnFormatValue(g.VtLow[r], 6, kVelocity)));
        grid_->SetText(r, 3, QString::fromStdString(FnFormatValue(g.VtHigh[r], 6, kVelocity)));
    }
}

void VtScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    PlaceControls();
}

void VtScreen::PlaceControls() {
    // The text box centred at the bottom, the table above it, both of the
    // text box's width.
    // The window's client area, whether or not the window has been laid
    // out yet: its whole width, its height less the menu bar.
    const int clientWidth = QMainWindow::width();
    const int clientHeight = height() - menuBar()->sizeHint().height();
    const int width = clientWidth - TwipsToPixelsX(480, this);
    const int left = (clientWidth - width) / 2;
    const int textHeight = TwipsToPixelsY(kTextHeight, this);
    // Worked from the bottom up, so the text keeps its height and the table takes what is left. In
    // a client area 8000 twips high the text starts at 8000 - 2300 - 240 = 5460, and the table,
    // from 120 down to a gap of 180, is 5160 high.
    const int textTop = clientHeight - textHeight - TwipsToPixelsY(240, this);
    const int tableTop = TwipsToPixelsY(kTableTop, this);
    text_->setGeometry(left, textTop, width, textHeight);
    grid_->setGeometry(left, tableTop, width, textTop - tableTop - TwipsToPixelsY(180, this));
}

}  // namespace tml
