/*
 * Shows the ducts in use in a four-column table and lets the user type a comment for each. A
 * refill first gathers the IDs in use from the model into ids_, then writes the rows from that
 * list, so that table row r stands for ids_[r - 1]. A finished edit comes back through the grid's
 * AfterEdit signal and is traced to its duct by the same rule. List and table must therefore be
 * rebuilt together, in that order, or a comment would go to another duct.
 */
#include "reports/comments.h"

#include <QPushButton>
#include <algorithm>

#include "engine/entrycheck.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/units.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"

namespace tml {

using platform::Grid;
using platform::SetGeometryTwips;

namespace {

constexpr int kCommentColumn = 3;
constexpr const char* kHeaders[] = {"ID", "Type of duct", "Diameter",
                                    "Comment or description associated with a particular ID"};
// Column widths from one base width: x 0.7, x 1.4, x 1 and x 12.
constexpr int kBaseWidth = 700;
// In twips 490, 980, 700 and 8400, together 10570: they fit the grid of a window 13000 wide, which
// is 11960. Multiplying before dividing keeps the whole-number results exact.
constexpr int kColumnWidths[] = {kBaseWidth * 7 / 10, kBaseWidth * 14 / 10, kBaseWidth, kBaseWidth * 12};
// Also the height of the ordinary data rows, not of the header alone.
constexpr int kHeaderRowTwips = 310;
constexpr int kGroupRowTwips = 370;  // every third row, so the eye keeps its line

constexpr int kGridLeft = 200;
constexpr int kGridTop = 600;
constexpr int kButtonLeft = 200, kButtonTop = 120, kButtonWidth = 1200, kButtonHeight = 375;

const std::string kNewLine = "\r\n";

std::vector<menus::HelpTopic> CommentHelpTopics() {
    return {
        {"Purpose of this screen",
         "This screen is for entering comments about each ID in the system. You may type anything you like; the "
         "program does nothing with these inputs except save them and show them again. Two things to remember:" +
             kNewLine + "1) All comments appear in the report, so do not include anything others should not see." +
             kNewLine +
             "2) A comment should include everything needed to identify the duct or air-cleaner, for example "
             "beginning with a label, then \"||\", then a description of the hood or of the part of the process "
             "that the duct serves."},
        {"Commands and controls",
         "Click the right-hand column in the row of the ID you want to comment on. Then type whatever you want."},
    };
}

}  // namespace

CommentsScreen::CommentsScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    refresh_ = new QPushButton("Refresh", client);
    refresh_->setObjectName("cmdRefresh");
    SetGeometryTwips(refresh_, kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
    connect(refresh_, &QPushButton::clicked, this, [this] { upDate(); });

    grid_ = new Grid(client);
    grid_->setObjectName("vsGridTable");
    connect(grid_, &Grid::AfterEdit, this, &CommentsScreen::StoreTypedComment);

    menus::SetHelpTopics(*this, CommentHelpTopics());
}

void CommentsScreen::Load() {
    const int screenWidth = platform::DisplayWidthTwips();
    const int screenHeight = platform::DisplayHeightTwips();
    // Wide enough for the comment column as designed.
    const int width = std::max(screenWidth / 2, 13000);
    // A display narrower than 13000 twips limits the window to its own width: at 12000 the window
    // is 12000 wide.
    ResizeTwips(std::min(width, screenWidth), screenHeight * 7 / 10);
    // Has to follow the resize, since it reads the window's new size: centred across, with a third
    // of the spare height above.
    MoveTwips((screenWidth - WidthTwips()) / 2, (screenHeight - HeightTwips()) / 3);
    upDate();
}

void CommentsScreen::upDate() {
    makeListOfDucts();
    AssignItemsToList();
    // Set at each refill, so that the menu names the project now open.
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    SizeGrid();
}

void CommentsScreen::makeListOfDucts() {
    ids_.clear();
    for (Int id = 1; id <= 1000; ++id)
        if (g.IdInUse[id] != 0) ids_.push_back(id);
}

void CommentsScreen::AssignItemsToList() {
    const int n = static_cast<int>(ids_.size());
    platform::GridFill fill(*grid_);
    grid_->Clear();
    // One row more than the ducts, for the header; with no duct in use the header stands alone.
    grid_->SetSize(n + 1, 4);
    grid_->SetFixedRows(1);
    // Every column takes typing, the ID's too; only a comment is stored. What
    // is typed over an ID, type or diameter stays in its cell until the table
    // is filled again.
    grid_->SetFixedCols(0);
    for (int c = 0; c < 4; ++c) grid_->SetColEditable(c, true);
    grid_->show();
    // Read before the header row gets its own height below; it is the least height given to the
    // rows set here.
    const int textHeight = grid_->RowHeightTwips(0);
    for (int c = 0; c < 4; ++c) {
        grid_->SetText(0, c, kHeaders[c]);
        grid_->SetColWidthTwips(c, kColumnWidths[c]);
    }
    // With a text height of 340 the header and ordinary rows become 340 and the group rows stay
    // 370; at 400 all of them are 400.
    const int headerHeight = std::max(kHeaderRowTwips, textHeight);
    grid_->SetRowHeightTwips(0, headerHeight);
    for (int r = 1; r <= n; ++r) {
        // Sets the row below r: r = 3 makes row 4 the taller one, r = 6 row 7.
        if (r < n - 1) grid_->SetRowHeightTwips(r + 1, r % 3 == 0 ? std::max(kGroupRowTwips, textHeight) : headerHeight);
        const Int id = ids_[static_cast<std::size_t>(r - 1)];
        grid_->SetText(r, 0, QString::fromStdString(Str(id)));
        grid_->SetText(r, 1, QString::fromStdString(FnDuctTypeLabel(id, false)));
        grid_->SetText(r, 2, QString::fromStdString(FnFormatValue(g.Dia[id], 5, 2)));
        grid_->SetText(r, 3, QString::fromStdString(g.Comment[id]));
        // Written for false too, so that a duct no longer active loses its bold at the next
        // refill.
        for (int c = 0; c < 4; ++c) grid_->SetCellBold(r, c, id == g.CurrentId);
    }
}

void CommentsScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    SizeGrid();
}

void CommentsScreen::SizeGrid() {
    const int width = WidthTwips() * 92 / 100;
    // A window 10000 high gives a grid of 8100; one of 2000 would give 900, and the floor of 1500
    // applies.
    const int height = HeightTwips() * 9 / 10 - 900;
    SetGeometryTwips(grid_, kGridLeft, kGridTop, width, std::max(height, 1500));
}

void CommentsScreen::StoreTypedComment(int row, int col, const QString& text) {
    // Row 0 is the header, and a row past the list has no ID to store under.
    if (col != kCommentColumn || row < 1 || row > static_cast<int>(ids_.size())) return;
    const Int id = ids_[static_cast<std::size_t>(row - 1)];
    if (id < 1 || id > 1000) return;
    std::string comment = text.toStdString();
    ReplaceInchMarks(comment);
    // An empty answer means the comment was stored; any other text is the reason to show. The
    // check gets the text as typed, while the model gets the one with its inch marks replaced.
    const std::string refusal = FnStoreUnlessUncomputable([id, comment] { g.Comment[id] = comment; },
                                                           text.toStdString(), "the comment of duct " + Str(id));
    if (!refusal.empty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        // Puts the model's comment back in the cell, so that the refused text does not look
        // stored.
        grid_->SetText(row, col, QString::fromStdString(g.Comment[id]));
        return;
    }
    // The cell shows the comment as kept, inch marks spelt out.
    if (QString::fromStdString(comment) != text) grid_->SetText(row, col, QString::fromStdString(comment));
}

}  // namespace tml
