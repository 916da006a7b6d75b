#include "screens/ducts/diameter_list_screen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "engine/entrycheck.h"
#include "engine/sizing.h"
#include "files/diameterlist.h"
#include "screens/help/duct_help_topics.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/commands.h"
#include "shell/help_channel.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

// The grid: 12 diameters a row, its place and size in twips (a little
// larger than designed, so that "240.0" and eight rows show whole in the
// fonts here).
constexpr int kGridLeft = 300, kGridTop = 520, kGridHeight = 2750;
constexpr int kCellWidth = 700;
constexpr int kGridWidth = 715 * DiameterListScreen::kColumns + 130;
constexpr int kFrameMargin = 70;
constexpr int kButtonHeight = 375;
constexpr int kButtonsTop = kGridTop + static_cast<int>(1.1 * kGridHeight) + 200;
// The row under the grid, left to right: the typing box and "Do it", then
// "Add new diameter". The remove button goes under the diameter clicked,
// but never nearer than 1.2 widths of "Add new diameter" from its left
// edge: whatever column is clicked, it stays right of the add button, so
// the typing box and "Do it" stand left of it, where it cannot cover them.
// A button whose caption needs more than its designed width is widened, so
// each control is placed from the actual width of the one before.
constexpr int kInputWidth = 1200, kInputHeight = 300;
constexpr int kDoItWidth = 900, kAddNewWidth = 1900, kRemoveWidth = 1900;
constexpr int kHelpHeight = 2000;
constexpr int kLoadHeight = 6550;
constexpr int kListSlots = 130;

const char* const kDiaItems[4] = {"New", "Open", "Save", "Save as"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A slot of 900 in. or more is an empty one: it holds no diameter.
constexpr Single kNoDiameterFrom = 900;
bool IsDiameter(Single v) { return v > 0 && v < kNoDiameterFrom; }

constexpr Int kVarAvailableDiameter = 401;
constexpr const char* kListWhat = "the list of available diameters";
// A duct of 1.5 in. or less counts as not sized yet: the list holds none.
constexpr Single kSmallestListedDiameter = 1.5f;

// Why a typed diameter is not added ("" when it may be): no number, none
// above 0, one a duct would count as unsized by (which the list ignores), or
// one a slot of the list cannot hold as a diameter. A diameter larger than
// any duct's typical size is the user's to list.
std::string DiameterRefusal(const std::string& typed) {
    const std::optional<double> number = FnReadTypedNumber(typed);
    std::string refusal = FnPositiveEntryRefusal(typed, number.value_or(0), kListWhat, "diameter");
    if (!refusal.empty()) return refusal;
    constexpr Int kInches = 2;
    const Single diameter = FnStoredValueOfTyped(kVarAvailableDiameter, *number);
    const auto limit = [&](const char* rule, Single inches) {
        // "in." ends the sentence itself.
        std::string sentence = std::string("The diameter must be ") + rule + " " + FnLimitText(inches, kInches) + " " +
                               FnUnitLabel(kInches);
        if (sentence.back() != '.') sentence += '.';
        return sentence + " Nothing was stored: " + std::string(kListWhat) + " stays as it was.";
    };
    if (!(diameter > kSmallestListedDiameter)) return limit("more than", kSmallestListedDiameter);
    if (!(diameter < kNoDiameterFrom)) return limit("less than", kNoDiameterFrom);
    return {};
}

}  // namespace

DiameterListScreen::DiameterListScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    BuildControls(client);
    BuildDiameterMenu();
    const menus::HelpTopic topic = DiameterListHelpTopic();
    menus::SetHelpTopics(*this, {topic.title}, [this](int index) { mnuHelpStuff_Click(index); });
    PlaceButtonRow();
    // Wide enough for the remove button under the last column, where it
    // reaches furthest right, and no smaller than the grid and the row of
    // buttons: a window made smaller would cut off the typing box.
    const int width = std::max(kGridLeft + kGridWidth + 400, RemoveLeft(kColumns - 1) + TwipsWide(cmdRemove_) + 150);
    client->setMinimumSize(platform::TwipsToPixelsX(width, client),
                           platform::TwipsToPixelsY(kButtonsTop + 2 * kButtonHeight, client));
    ResizeTwips(width, kLoadHeight);
}

int DiameterListScreen::TwipsWide(const QWidget* w) { return platform::PixelsToTwipsX(w->width(), w); }

void DiameterListScreen::PlaceButtonRow() {
    SetGeometryTwips(txtInput_, kGridLeft, kButtonsTop + (kButtonHeight - kInputHeight) / 2, kInputWidth, kInputHeight);
    SetGeometryTwips(cmdDoItNow_, kGridLeft + kInputWidth + 100, kButtonsTop, kDoItWidth, kButtonHeight);
    const int doItRight = platform::PixelsToTwipsX(cmdDoItNow_->x(), cmdDoItNow_) + TwipsWide(cmdDoItNow_);
    SetGeometryTwips(cmdAddNew_, doItRight + 200, kButtonsTop, kAddNewWidth, kButtonHeight);
    SetGeometryTwips(cmdRemove_, RemoveLeft(removeColumn_), kButtonsTop, kRemoveWidth, kButtonHeight);
}

int DiameterListScreen::RemoveLeft(int col) const {
    const int addLeft = platform::PixelsToTwipsX(cmdAddNew_->x(), cmdAddNew_);
    const int addWidth = TwipsWide(cmdAddNew_);
    const int clearOfAdd = addLeft + static_cast<int>(1.2 * addWidth);
    if (col < 0) return clearOfAdd;
    // Under the clicked column, clear of the add button.
    const int left = kGridLeft + col * kGridWidth / kColumns - TwipsWide(cmdRemove_) / 3;
    return left < addLeft + addWidth + 100 ? clearOfAdd : left;
}

void DiameterListScreen::BuildControls(QWidget* client) {
    lblCurrentFile_ = new QLabel(client);
    lblCurrentFile_->setObjectName("lblCurrentFile");
    SetGeometryTwips(lblCurrentFile_, kGridLeft, 120, kGridWidth, 285);

    // The button behind the grid frames it.
    gridFrame_ = platform::ColouredPanel(client, QColor(0xC0, 0xC0, 0xC0));
    gridFrame_->setObjectName("cmdBackGround(2)");
    SetGeometryTwips(gridFrame_, kGridLeft - kFrameMargin, kGridTop - kFrameMargin, kGridWidth + 2 * kFrameMargin,
                     kGridHeight + 2 * kFrameMargin);
    grid_ = new platform::Grid(client);
    grid_->setObjectName("vsGridTable");
    grid_->SetToolTipText("Click on listed diameter to select for removal from the list");
    grid_->SetEditable(false);
    SetGeometryTwips(grid_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    connect(grid_, &platform::Grid::CellClicked, this, [this](int, int) { vsGridTable_Click(); });

    cmdAddNew_ = new QPushButton("Add new diameter", client);
    cmdAddNew_->setObjectName("cmdAddNew");
    cmdAddNew_->setToolTip("Click to open input box");
    connect(cmdAddNew_, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    txtInput_ = new QLineEdit(client);
    txtInput_->setObjectName("txtInput(0)");
    txtInput_->setToolTip("diameter you wish to add to the list");
    txtInput_->setAlignment(Qt::AlignCenter);
    connect(txtInput_, &QLineEdit::textEdited, this, [this](const QString& text) { txtInput_Change(text); });
    platform::OnFocusChange(txtInput_, [this](bool gained) {
        if (!gained) txtInput_LostFocus();
    });
    cmdDoItNow_ = new QPushButton("Do it", client);
    cmdDoItNow_->setObjectName("cmdDoItNow");
    cmdDoItNow_->setToolTip("Go forward");
    connect(cmdDoItNow_, &QPushButton::clicked, this, [this] { cmdDoItNow_Click(); });
    cmdRemove_ = new QPushButton("Remove diameter", client);
    cmdRemove_->setObjectName("cmdRemove");
    cmdRemove_->setToolTip("click to open input box");
    connect(cmdRemove_, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });

    rtBoxHelp_ = new QTextEdit(client);
    rtBoxHelp_->setObjectName("RTBoxHelp");
    rtBoxHelp_->setReadOnly(true);
    rtBoxHelp_->hide();
}

void DiameterListScreen::BuildDiameterMenu() {
    QMenu* menu = menus::Menu(*this, "mnuDiaFile");
    if (!menu) return;
    for (int i = 0; i < 4; ++i) {
        QAction* item = menu->addAction(QString::fromLatin1(kDiaItems[i]));
        item->setObjectName(QString("mnuDia(%1)").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { mnuDia_Click(i); });
    }
}

void DiameterListScreen::Load() {
    ResizeTwips(WidthTwips(), std::max(HeightTwips(), kLoadHeight));
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    menus::ShowUnitsTitle(*this);
    lblCurrentFile_->setText(Q(g.DiameterListFileName));
    ForgetProject();
    updateList();
    menus::ApplyAirCleanerRule(*this);
    rtBoxHelp_->hide();
}

void DiameterListScreen::ForgetProject() {
    // A diameter clicked or typed for the list of the project shown before
    // is no entry for this project's list: "Do it" waits for a new one.
    removeMode_ = false;
    selectedDiameter_ = 0;
    newDiameter_ = 0;
    typedDiameter_.clear();
    // The remove button's place until a diameter is clicked.
    removeColumn_ = -1;
    PlaceButtonRow();
    cmdDoItNow_->setEnabled(false);
    cmdRemove_->setEnabled(false);
}

void DiameterListScreen::LayOut() {
    // The typing box and "Do it" centred on the add button's height.
    PlaceButtonRow();
    int height = kButtonsTop + 3 * kButtonHeight;
    if (rtBoxHelp_->isVisible()) height += static_cast<int>(1.4 * kHelpHeight);
    ResizeTwips(WidthTwips(), height + platform::PixelsToTwipsY(menuBar()->sizeHint().height(), this));
}

void DiameterListScreen::updateList() {
    {
        // Emptied for display: not an input, so "Do it" stays as it was.
        const QSignalBlocker block(txtInput_);
        txtInput_->clear();
    }
    txtInput_->setEnabled(false);
    menus::RefreshStandardMenus(*this);
    menus::RunHooks(*this, {menus::Hook::SaveCaption, menus::Hook::AirCleanerItem});
    LayOut();
    lblCurrentFile_->setText(Q(g.DiameterListFileName));
    cmdDoItNow_->setToolTip(removeMode_ ? "Remove it" : "Add it now");
    AssignItemsToList();
}

Single DiameterListScreen::DiameterAtCell(int row, int col) const {
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kColumns) return 0;
    return diameterAtCell_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void DiameterListScreen::AssignItemsToList() {
    const Int n = FnCountOfAvailableDiameters();
    const int rows = std::min<int>(CInt(n / 12.0 + 3), kMaxRows);
    platform::GridFill fill(*grid_);
    grid_->SetCols(kColumns);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->SetRows(rows);
    for (auto& row : diameterAtCell_) row.fill(0);
    for (int c = 0; c < kColumns; ++c) {
        grid_->SetColWidthTwips(c, kCellWidth);
        grid_->SetColAlignment(c, Qt::AlignCenter);
        grid_->SetText(0, c, "Dia.");
    }
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int slot = (r - 1) * kColumns + c + 1;
            QString text = "--";
            if (slot <= kListSlots) {
                const Single d = g.AvailableDiameters[slot];
                text = IsDiameter(d) ? Q(FnFormatValue(d, 7, 2, false)) : QString(" ");
                diameterAtCell_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = d;
            }
            grid_->SetText(r, c, text);
        }
    }
}

void DiameterListScreen::vsGridTable_Click() {
    removeMode_ = true;
    const int col = grid_->Col();
    selectedDiameter_ = DiameterAtCell(grid_->Row(), col);
    cmdRemove_->setEnabled(true);
    removeColumn_ = col;
    SetGeometryTwips(cmdRemove_, RemoveLeft(col), kButtonsTop, kRemoveWidth, kButtonHeight);
    cmdRemove_->raise();
    cmdDoItNow_->setToolTip("Remove it");
}

void DiameterListScreen::cmdAddNew_Click() {
    txtInput_->setEnabled(true);
    txtInput_->setFocus();
    removeMode_ = false;
    cmdDoItNow_->setToolTip("Add it now");
}

void DiameterListScreen::ReadNewDiameter() {
    // Millimetres in S.I. units, inches otherwise; the sign is kept, so that
    // "-20" is refused rather than read as 20.
    typedDiameter_ = txtInput_->text().toStdString();
    newDiameter_ = FnStoredValueOfTyped(kVarAvailableDiameter, FnReadTypedNumber(typedDiameter_).value_or(0));
}

void DiameterListScreen::txtInput_Change(const QString&) {
    cmdDoItNow_->setEnabled(true);
    ReadNewDiameter();
}

void DiameterListScreen::txtInput_LostFocus() { ReadNewDiameter(); }

void DiameterListScreen::AfterListChange() {
    updateList();
    cmdDoItNow_->setEnabled(false);
    rtBoxHelp_->hide();
    LayOut();
}

void DiameterListScreen::cmdDoItNow_Click() {
    if (removeMode_) {
        newDiameter_ = selectedDiameter_;
    } else {
        // A slip ("1,5", "abc", "-20") would add a size that cannot be
        // bought, and sizing would give it to ducts: the typed text stays
        // in the box to be put right.
        const std::string refusal = DiameterRefusal(typedDiameter_);
        if (!refusal.empty()) {
            MsgBox(refusal, vbOKOnly + vbExclamation, caption());
            return;
        }
    }
    if (removeMode_) {
        const Single diameter = newDiameter_;
        DoCommandOrTellWhyNot([diameter] { AddEliminateAvailableDiameters(true, diameter); }, kListWhat);
    } else {
        // A diameter the sizing cannot work with is refused with the reason,
        // and the list stays as it was.
        const Single diameter = newDiameter_;
        const std::string refusal = FnStoreUnlessUncomputable(
            [diameter] { AddEliminateAvailableDiameters(false, diameter); }, typedDiameter_, kListWhat);
        if (!refusal.empty()) {
            MsgBox(refusal, vbOKOnly + vbExclamation, caption());
            return;
        }
    }
    AfterListChange();
}

void DiameterListScreen::cmdRemove_Click() {
    const std::string question = "Do you really want to delete this duct size (D= " + Str(selectedDiameter_) + ")?";
    if (MsgBox(question, vbYesNo + vbQuestion, caption()) == vbYes) {
        const Single diameter = selectedDiameter_;
        DoCommandOrTellWhyNot([diameter] { AddEliminateAvailableDiameters(true, diameter); }, kListWhat);
    }
    AfterListChange();
    cmdRemove_->setEnabled(false);
    cmdAddNew_->setEnabled(true);
}

void DiameterListScreen::SaveList(bool askForName) {
    if (askForName || g.DiameterListFileName.size() < 2) {
        FileDialogRequest request;
        request.filter = "diameter files (*.dia)|*.dia";
        request.defaultSuffix = "dia";
        const std::string name = UI().ChooseSaveFile(request);
        if (name.empty()) return;
        DoCommandOrTellWhyNot([&name] { g.DiameterListFileName = name; }, kListWhat);
    }
    OpenSaveDiameterList(kFalse);
    updateList();
}

void DiameterListScreen::mnuDia_Click(int index) {
    // A diameter being typed is taken first, as leaving its box takes it.
    if (!platform::CommitEditInProgress(this)) return;
    switch (index) {
        case 0:
            // The standard list; the list file's name stays.
            DoCommandOrTellWhyNot(SetDefaultDiameterList, kListWhat);
            updateList();
            break;
        case 1: {
            FileDialogRequest request;
            request.filter = "diameterfiles (*.dia)|*.dia";
            const std::string name = UI().ChooseOpenFile(request);
            if (name.empty()) return;
            // The list is replaced only by a file read whole; a file refused
            // leaves the list and its name as they were.
            DoCommandOrTellWhyNot(
                [&name] {
                    const std::string previous = g.DiameterListFileName;
                    g.DiameterListFileName = name;
                    if (!OpenSaveDiameterList(kTrue) && !g.DiameterListFileName.empty())
                        g.DiameterListFileName = previous;
                },
                kListWhat);
            updateList();
            break;
        }
        // A list without a file is named before it is written.
        case 2: SaveList(false); break;
        case 3: SaveList(true); break;
        default: break;
    }
}

void DiameterListScreen::mnuHelpStuff_Click(int index) {
    const int left = kGridLeft;
    const int top = platform::PixelsToTwipsY(cmdAddNew_->y(), cmdAddNew_) + static_cast<int>(1.4 * kButtonHeight);
    SetGeometryTwips(rtBoxHelp_, left, top, kGridWidth, kHelpHeight);
    rtBoxHelp_->show();
    rtBoxHelp_->raise();
    if (0.9 * platform::DisplayHeightTwips() > HeightTwips())
        ResizeTwips(WidthTwips(), top + kHelpHeight + 600 +
                                      platform::PixelsToTwipsY(menuBar()->sizeHint().height(), this));
    rtBoxHelp_->setPlainText(index == 0 ? QString::fromStdString(DiameterListHelpTopic().text) : QString(" empty"));
}

}  // namespace tml
