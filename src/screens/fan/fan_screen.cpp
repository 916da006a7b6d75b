#include "screens/fan/fan_screen.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>
#include <algorithm>
#include <array>
#include <string>

#include "engine/entrycheck.h"
#include "engine/fanconditions.h"
#include "engine/fanmatch.h"
#include "engine/fanpressure.h"
#include "engine/system.h"
#include "engine/systemeffects.h"
#include "files/savedproject.h"
#include "model/elbows.h"
#include "model/projectwriter.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/colour.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "screens/fan/fan_controls.h"
#include "screens/fan/fan_help.h"
#include "screens/fan/fan_sketches.h"
#include "screens/fan/fit_grid.h"

namespace tml {

using platform::CommandButton;
using platform::SetGeometryTwips;
using fan::MakeButton;
using fan::MakeLabel;
using fan::Q;

namespace {

// Designed size of the window's client area, in twips.
constexpr int kClientWidth = 9200;
constexpr int kUnitGapPixels = 4;  // between a length and its unit
constexpr int kClientHeight = 9700;

// The result tables.
constexpr int kTableLeft = 600;
constexpr int kTableTop = 300;
constexpr int kTableWidth = 3000;
constexpr int kTable2Width = 2990;  // where the formula and the button centre
// The names column a little wider than designed, so that "Fsystem" shows whole.
constexpr int kTableColumnWidths[] = {900, 730, 630, 700};
constexpr int kHeaderRowHeight = 350;
constexpr int kRowHeight = 240;
// Designed heights, by which the formula and the Refresh button are placed;
// the grids themselves are sized to their cells at every fill.
constexpr int kGridHeightForButtons = 2590;
constexpr int kTable2Height = 1180;

// The condition band.
constexpr int kBarHeight = 90;
constexpr int kMiddleBarTop = 3050;
constexpr int kLowerBarTop = 7350;
constexpr int kConditionButtonWidth = 3000;
constexpr int kButtonHeight = 375;
// Two lines: the longest condition captions wrap rather than shrink.
constexpr int kConditionButtonHeight = 520;
constexpr int kInletFrameLeft = 700;
constexpr int kOutletFrameLeft = 5200;
constexpr int kSmallButtonWidth = 950;
constexpr int kSmallButtonHeight = 330;
constexpr int kBlastButtonWidth = 1250;
constexpr int kSystemEffectWidth = 1800;
constexpr int kSystemEffectHeight = 600;
constexpr int kLabelHeight = 285;
constexpr int kCommentWidth = 6000;
constexpr int kCommentHeight = 1100;

const QColor kOrange(255, 192, 128);

constexpr Int kVarFinlet = 206;

// Why a typed system-effect coefficient (0 Finlet, 1 Foutlet) is not
// stored: it is no number. One outside the coefficient's limits, a negative
// one among them, is stored and flagged white on red.
std::string CoefficientRefusal(int index, const std::string& text) {
    return FnNumberEntryRefusal(text, index == 0 ? "Finlet" : "Foutlet", false);
}

// The turns the elbow popups offer, in degrees: a pick stores its item's.
constexpr Int kElbowTurns[] = {90, 75, 60, 45, 30, 15};

int ConditionButtonTop() { return kMiddleBarTop + kBarHeight + 190; }
int FrameTop() { return ConditionButtonTop() + kConditionButtonHeight + 110; }

// Left of a control of this width centred over or under another.
int CentredLeft(int otherLeft, int otherWidth, int width) { return otherLeft + (otherWidth - width) / 2; }

void FillGrid(platform::Grid& grid, const std::vector<std::vector<std::string>>& texts) {
    platform::GridFill fill(grid);
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (std::size_t c = 0; c < texts[r].size(); ++c)
            grid.SetText(static_cast<int>(r), static_cast<int>(c), Q(texts[r][c]));
}

void SetBoxColours(QLineEdit* box, const QColor& text, const QColor& back) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, back);
    box->setPalette(palette);
}

}  // namespace

FanScreen::FanScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    client_ = fan::MakeClientWithCanvas(*this, kClientWidth, kClientHeight, canvas_);

    BuildTables(client_);
    BuildConditionBand(client_);
    BuildPopups();
    menus::SetHelpTopics(*this, FanHelpTopics());

    resize(platform::TwipsToPixelsX(kClientWidth, this),
           platform::TwipsToPixelsY(kClientHeight, this) + menuBar()->sizeHint().height());
}

void FanScreen::BuildTables(QWidget* client) {
    auto makeGrid = [client](const char* name, int rows) {
        auto* grid = new platform::Grid(client);
        grid->setObjectName(name);
        grid->SetSize(rows, 4);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetEditable(false);
        for (int c = 0; c < 4; ++c) {
            grid->SetColWidthTwips(c, kTableColumnWidths[c]);
            grid->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
        grid->SetRowHeightTwips(0, kHeaderRowHeight);
        // Rows as low as the font allows, so that the whole table shows in
        // about its designed height without a scroll bar.
        const int rowTwips =
            std::max(kRowHeight, platform::PixelsToTwipsY(QFontMetrics(grid->View()->font()).height() + 4, grid));
        for (int r = 1; r < rows; ++r) grid->SetRowHeightTwips(r, rowTwips);
        return grid;
    };
    vsGridTable_ = makeGrid("vsGridTable", 10);
    vsGridTable2_ = makeGrid("VSGridTable2", 4);
    SetGeometryTwips(vsGridTable_, kTableLeft, kTableTop, kTableWidth, kGridHeightForButtons);
    const int tableHeight = kGridHeightForButtons;
    const int table2Left = kTableLeft + kTableWidth + 1500;
    SetGeometryTwips(vsGridTable2_, table2Left, kTableTop, kTable2Width, kTable2Height);
    const int table2Height = kTable2Height;

    lblFanEq_ = MakeLabel(client, "lblFanEq(2)",
                          "Table Fan SP = (FanSP + SPbldg + Finlet * VPinlet\n+ Foutlet * VPoutlet)/DF");
    lblFanEq_->setAlignment(Qt::AlignCenter);
    const int eqWidth = 3600, eqHeight = 480;
    SetGeometryTwips(lblFanEq_, CentredLeft(table2Left, kTable2Width, eqWidth), kTableTop + table2Height + eqHeight / 3,
                     eqWidth, eqHeight);

    lblQfanPred_ = MakeLabel(client, "lblQfanPred", "");
    lblQfanPred_->setAlignment(Qt::AlignCenter);
    // Wide enough to say, in place of a prediction, that the fan cannot
    // deliver against the system.
    const int predictionWidth = 4400;
    SetGeometryTwips(lblQfanPred_, CentredLeft(table2Left, kTable2Width, predictionWidth), 2150, predictionWidth,
                     kLabelHeight);

    cmdRefresh_ = MakeButton(client, "cmdRefresh(0)", "Refresh", "Click to force re-calculation of all fan values");
    const int refreshWidth = 1200;
    SetGeometryTwips(cmdRefresh_, CentredLeft(table2Left, kTable2Width, refreshWidth),
                     kTableTop + tableHeight - kButtonHeight, refreshWidth, kButtonHeight);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        // The user's command matches the fan again, with the recompute's own
        // passes; a look at the screen shows it as the recompute matched it.
        {
            const ProjectWriter recomputing(Writer::Recompute);
            ComputeFanPressuresAndPower();
            MatchAirflowsToFan();
        }
        UpdateFanScreen();
        ShowFanConditions();
    });
}

void FanScreen::BuildConditionBand(QWidget* client) {
    canvas_->SetRectangle("ShapeBarAcrossMiddle", 0, QRectF(0, kMiddleBarTop, kClientWidth, kBarHeight));
    canvas_->SetRectangle("Shape4", 0, QRectF(0, kLowerBarTop, kClientWidth, kBarHeight));
    for (const char* bar : {"ShapeBarAcrossMiddle", "Shape4"}) {
        canvas_->SetFill(bar, 0, kOrange);
        canvas_->SetPen(bar, 0, QColor(), 0, Qt::NoPen);
    }

    cmdInletConditions_ = MakeButton(client, "cmdInletConditions", "Select inlet conditions",
                                     "Click to select elbow or other component just upstream of fan");
    cmdOutletConditions_ = MakeButton(client, "cmdOutletConditions", "Select outlet conditions",
                                      "Click to select elbow or other component just downstream of fan");
    cmdElbowRD_ = MakeButton(client, "cmdElbowRD(0)", "R/D =", "Click to choose radius of curvature of elbow");
    cmdElbowSections_ =
        MakeButton(client, "cmdElbowSections(0)", "No sections =", "Click to choose number of sections in elbow");
    cmdElbowVanes_ = MakeButton(client, "cmdElbowVanes(0)", "Vanes",
                                "Click to choose whether or not the square duct elbow has turning vanes inside");
    for (int i = 0; i < 2; ++i)
        cmdElbowTurn_[static_cast<std::size_t>(i)] = MakeButton(client, QString("cmdElbowTurn(%1)").arg(i), "Turn",
                                                                 "Click to choose turning angle of outlet elbow");
    cmdBlastRatio_ = MakeButton(client, "cmdBlastRatio", "Blast ratio =",
                                "Click to choose ratio of open exhaust area to total exhaust area");

    connect(cmdInletConditions_, &QPushButton::clicked, this,
            [this] { OpenPopup("mnuInletConditions", cmdInletConditions_); });
    connect(cmdOutletConditions_, &QPushButton::clicked, this,
            [this] { OpenPopup("mnuOutletCondition", cmdOutletConditions_); });
    connect(cmdElbowRD_, &QPushButton::clicked, this, [this] { OpenPopup("mnuElbowUpstreamRD", cmdElbowRD_); });
    connect(cmdElbowSections_, &QPushButton::clicked, this,
            [this] { OpenPopup("mnuElbowUpstreamSections", cmdElbowSections_); });
    connect(cmdBlastRatio_, &QPushButton::clicked, this, [this] { OpenPopup("mnuBlastRatio", cmdBlastRatio_); });
    connect(cmdElbowTurn_[0], &QPushButton::clicked, this, [this] { OpenPopup("mnuElbowTurn(0)", cmdElbowTurn_[0]); });
    connect(cmdElbowTurn_[1], &QPushButton::clicked, this, [this] { OpenPopup("mnuElbowTurn(1)", cmdElbowTurn_[1]); });
    connect(cmdElbowVanes_, &QPushButton::clicked, this, [this] { cmdElbowVanes_Click(); });

    // The straight lengths: feet in both unit systems.
    txtLin_ = new QLineEdit("inlet straight distance", client);
    txtLin_->setObjectName("txtLin");
    txtLin_->setToolTip(
        "Input straight duct distance upstream to closest elbow, expansion, contraction, air-cleaner, or junction "
        "fitting");
    txtLout_ = new QLineEdit("straight duct distance", client);
    txtLout_->setObjectName("TxtLout");
    txtLout_->setToolTip(
        "Input straight duct distance to elbow, expansion, contraction, air-cleaner, or end of exhaust duct");
    for (QLineEdit* box : {txtLin_, txtLout_}) {
        const bool inlet = box == txtLin_;
        const auto side = static_cast<std::size_t>(inlet ? 0 : 1);
        // Stored as typed, where the text is a length; judged, and refused
        // with the reason, when the edit ends.
        connect(box, &QLineEdit::textEdited, this, [this, inlet, side](const QString& text) {
            Single& length = inlet ? g.FanInletStraightLength : g.FanOutletStraightLength;
            if (!lengthBeforeEdit_[side]) lengthBeforeEdit_[side] = length;
            if (!FnTypedStraightLength(text.toStdString())) return;
            StoreWhileTyping([&] { lengthCut_[side] = StoreFanStraightLength(inlet, text.toStdString()); });
            UpdateFanScreen();
        });
        connect(box, &QLineEdit::editingFinished, this, [this, box, inlet, side] {
            // Left without an edit, or after Escape took the edit back:
            // nothing is stored, not even the rounded text shown.
            if (!box->isModified()) {
                lengthBeforeEdit_[side].reset();
                lengthCut_[side] = false;
                return;
            }
            const std::string typed = box->text().toStdString();
            std::string refusal = FnStraightLengthRefusal(inlet, typed);
            box->setModified(false);  // the edit is over: the box shows the length stored
            if (lengthBeforeEdit_[side]) {
                // The edit is judged whole, from the length held before it,
                // whatever its keystrokes stored: a refused entry leaves that
                // length, and so does one the system cannot be computed with.
                StoreWhileTyping([&] {
                    (inlet ? g.FanInletStraightLength : g.FanOutletStraightLength) = *lengthBeforeEdit_[side];
                });
                lengthCut_[side] = false;
                if (refusal.empty())
                    refusal = FnStoreUnlessUncomputable(
                        [&] { lengthCut_[side] = StoreFanStraightLength(inlet, typed); }, typed,
                        FnStraightLengthName(inlet));
                if (!refusal.empty()) lengthCut_[side] = false;
            }
            lengthBeforeEdit_[side].reset();
            if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation, "Fan");
            StraightLengthTaken(inlet);
        });
        // Feet whatever the unit system: said in the box, so that no one
        // types metres into it.
        auto* unit = MakeLabel(box, inlet ? "lblLinUnit" : "lblLoutUnit", "ft");
        unit->setAttribute(Qt::WA_TransparentForMouseEvents);
        lengthUnit_[side] = unit;
    }

    // The typed system-effect coefficients.
    const char* names[] = {"Finlet", "Foutlet"};
    const char* tips[] = {"Input system effect coefficient for inlet condition",
                          "Input system effect coefficient for outlet condition"};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* frame = new QFrame(client);
        frame->setObjectName(QString("fraSystemEffect(%1)").arg(i));
        frame->setFrameShape(QFrame::Box);
        fraSystemEffect_[k] = frame;
        auto* label = MakeLabel(frame, QString("lblFsystem(%1)").arg(i), names[i]);
        label->setToolTip(tips[i]);
        SetGeometryTwips(label, 100, 160, 700, kLabelHeight);
        auto* box = new QLineEdit(names[0], frame);
        box->setObjectName(QString("txtFsystem(%1)").arg(i));
        SetGeometryTwips(box, 850, 130, 800, 330);
        txtFsystem_[k] = box;
        // Stored as typed where the text is a coefficient; judged, and
        // refused with the reason, when the edit ends.
        connect(box, &QLineEdit::textEdited, this, [this, i, k](const QString& text) {
            const Int variable = static_cast<Int>(kVarFinlet + i);
            Single& coefficient = i == 0 ? g.Finlet : g.Foutlet;
            if (!coefficientBeforeEdit_[k]) coefficientBeforeEdit_[k] = coefficient;
            if (!CoefficientRefusal(i, text.toStdString()).empty()) return;
            StoreWhileTyping(
                [&] { coefficient = FnStoredValueOfTyped(variable, *FnReadTypedNumber(text.toStdString())); });
            float value = 0;
            SetInputMessageAndWarningColorsFor(i, value);
            FillFanTables();
        });
        connect(box, &QLineEdit::editingFinished, this, [this, box, i, k] {
            // Left without an edit, or after Escape took the edit back:
            // nothing is stored, not even the rounded text shown.
            if (!box->isModified()) {
                coefficientBeforeEdit_[k].reset();
                return;
            }
            const std::string typed = box->text().toStdString();
            std::string refusal = CoefficientRefusal(i, typed);
            box->setModified(false);  // the edit is over: the box shows the coefficient stored
            if (coefficientBeforeEdit_[k]) {
                // The edit is judged whole, from the coefficient held before
                // it, whatever its keystrokes stored: a refused entry leaves
                // that coefficient, and so does one the system cannot be
                // computed with.
                Single& coefficient = i == 0 ? g.Finlet : g.Foutlet;
                StoreWhileTyping([&] { coefficient = *coefficientBeforeEdit_[k]; });
                if (refusal.empty()) {
                    const Single value =
                        FnStoredValueOfTyped(static_cast<Int>(kVarFinlet + i), *FnReadTypedNumber(typed));
                    refusal = FnStoreUnlessUncomputable([&] { coefficient = value; }, typed, i == 0 ? "Finlet" : "Foutlet");
                }
            }
            coefficientBeforeEdit_[k].reset();
            if (!refusal.empty()) MsgBox(refusal, vbOKOnly + vbExclamation, "Fan");
            UpdateFanScreen();
        });

        lblRecommended_[k] = MakeLabel(client, QString("lblRecommended(%1)").arg(i), "");
        lblRecommended_[k]->setAlignment(Qt::AlignCenter);
    }
    lblNoSystemEffects_ = MakeLabel(client, "lblNoSystemEffects", "");
    lblNoSystemEffects_->setAlignment(Qt::AlignCenter);

    txtComment_ = new QPlainTextEdit(client);
    txtComment_->setObjectName("txtComment");
    txtComment_->setToolTip("Type in comments and description relevant to the fan and its inlet and outlet conditions");
    // Stored as typed, so that no comment is lost to a command chosen while
    // the box still has the focus.
    connect(txtComment_, &QPlainTextEdit::textChanged, this, [this] {
        std::string text = txtComment_->toPlainText().toStdString();
        ReplaceInchMarks(text);
        StoreWhileTyping([&text] { g.Comment[kFanId] = text; });
    });
    txtComment_->installEventFilter(this);
    lblComment_ = MakeLabel(client, "lblComment", "Comments, Description");
    lblComment_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Fixed places: the frames of both sides share their top.
    const int buttonTop = ConditionButtonTop();
    SetGeometryTwips(cmdInletConditions_, CentredLeft(kInletFrameLeft, fan::kInletFrameWidth, kConditionButtonWidth),
                     buttonTop, kConditionButtonWidth, kConditionButtonHeight);
    SetGeometryTwips(cmdOutletConditions_,
                     CentredLeft(kOutletFrameLeft, fan::kOutletFrameWidth, kConditionButtonWidth), buttonTop,
                     kConditionButtonWidth, kConditionButtonHeight);
    const int effectTop = FrameTop() + fan::kFrameHeight + 50;
    const int recommendedTop = effectTop + kSystemEffectHeight + 50;
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int sideLeft = i == 0 ? CentredLeft(kInletFrameLeft, fan::kInletFrameWidth, kConditionButtonWidth)
                                    : CentredLeft(kOutletFrameLeft, fan::kOutletFrameWidth, kConditionButtonWidth);
        SetGeometryTwips(fraSystemEffect_[k], CentredLeft(sideLeft, kConditionButtonWidth, kSystemEffectWidth),
                         effectTop, kSystemEffectWidth, kSystemEffectHeight);
        SetGeometryTwips(lblRecommended_[k], sideLeft, recommendedTop, kConditionButtonWidth, kLabelHeight);
    }
    const int noteWidth = 5000;
    const int noteTop = kLowerBarTop + kBarHeight + 300;
    SetGeometryTwips(lblNoSystemEffects_, CentredLeft(0, kClientWidth, noteWidth), noteTop, noteWidth, kLabelHeight);

    // The comment box centred on the span of the recommended labels, then a
    // little to the right, with its caption on its left and a frame round it.
    const int spanLeft = CentredLeft(kInletFrameLeft, fan::kInletFrameWidth, kConditionButtonWidth);
    const int spanRight =
        CentredLeft(kOutletFrameLeft, fan::kOutletFrameWidth, kConditionButtonWidth) + kConditionButtonWidth;
    const int commentLeft = (spanLeft + spanRight - kCommentWidth) / 2 + 220;
    const int commentTop = noteTop + kLabelHeight + 200;
    SetGeometryTwips(txtComment_, commentLeft, commentTop, kCommentWidth, kCommentHeight);
    // The caption wraps onto a second line beside the box where the fonts
    // are wider than designed: widened on one line, it ran into the box.
    // It ends clear of the frame, which is drawn over whatever reaches it
    // (the caption's last letters had been cut by it).
    const int frameLeft = commentLeft - 40;
    const int captionLeft = commentLeft - 1710;
    const int captionGap = 80;
    lblComment_->setWordWrap(true);
    SetGeometryTwips(lblComment_, captionLeft, commentTop, frameLeft - captionGap - captionLeft, kCommentHeight);
    canvas_->SetRectangle("shapeBarOverComments", 0,
                          QRectF(frameLeft, commentTop - 30, kCommentWidth + 80, kCommentHeight + 80));
    canvas_->SetFill("shapeBarOverComments", 0, kOrange);
    canvas_->SetPen("shapeBarOverComments", 0, QColor(), 0, Qt::NoPen);
}

void FanScreen::AddChoices(const char* menu, const char* item, const std::vector<const char*>& captions,
                           void (FanScreen::*chosen)(int)) {
    fan::AddPopupChoices(*this, menu, item, captions, [this, chosen](int i) { (this->*chosen)(i); });
    // Chosen or not, the band shows the conditions as they now stand.
    if (QMenu* popup = menus::Menu(*this, menu))
        connect(popup, &QMenu::aboutToHide, this, [this] { ShowFanConditions(); });
}

QAction* FanScreen::Choice(const char* item, int index) const { return menus::Item(*this, item, index); }

void FanScreen::BuildPopups() {
    std::vector<const char*> inlet(std::begin(kFanInletConditionNames), std::end(kFanInletConditionNames));
    std::vector<const char*> outlet(std::begin(kFanOutletConditionNames), std::end(kFanOutletConditionNames));
    AddChoices("mnuInletConditions", "mnuInletChoice", inlet, &FanScreen::mnuInletChoice_Click);
    AddChoices("mnuOutletCondition", "mnuOutletChoice", outlet, &FanScreen::mnuOutletChoice_Click);
    AddChoices("mnuElbowUpstreamRD", "mnuElbowUpstreamRDchoice",
               {"3 (default)", "0.5", "0.75", "1.0", "2.0", "3.0 or more"}, &FanScreen::mnuElbowUpstreamRDchoice_Click);
    AddChoices("mnuElbowUpstreamSections", "mnuElbowUpstreamSectionChoices",
               {"5 (default)", "Mitered", "3", "4", "5 or more"}, &FanScreen::mnuElbowUpstreamSectionChoices_Click);
    AddChoices("mnuBlastRatio", "mnuBlastRatioChoice", {"1.0 (completely open)", "0.9", "0.8", "0.7"},
               &FanScreen::mnuBlastRatioChoice_Click);
    const std::vector<const char*> turns = {"90 degrees", "75", "60", "45", "30", "15"};
    AddChoices("mnuElbowTurn(0)", "mnuElbowTurnInletChoice", turns, &FanScreen::mnuElbowTurnInletChoice_Click);
    AddChoices("mnuElbowTurn(1)", "mnuElbowTurnOutletChoice", turns, &FanScreen::mnuElbowTurnOutletChoice_Click);

    for (int i = 0; i < 5; ++i) Choice("mnuInletChoice", i)->setCheckable(true);
    for (int i = 0; i < 7; ++i) Choice("mnuOutletChoice", i)->setCheckable(true);
    Choice("mnuOutletChoice", 1)->setVisible(false);
    Choice("mnuElbowUpstreamRDchoice", 0)->setVisible(false);
    Choice("mnuElbowUpstreamRDchoice", 5)->setVisible(false);
}

void FanScreen::OpenPopup(const char* menu, const QWidget* button) { fan::OpenPopup(*this, menu, button); }

bool FanScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtComment_) {
        if (event->type() == QEvent::KeyPress) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                if (commentBeforeEdit_) {
                    {
                        const QSignalBlocker block(txtComment_);
                        txtComment_->setPlainText(commentBeforeEdit_->shown);
                        txtComment_->moveCursor(QTextCursor::End);
                    }
                    StoreWhileTyping([this] { g.Comment[kFanId] = commentBeforeEdit_->stored; });
                    commentBeforeEdit_.reset();
                }
            } else if (!commentBeforeEdit_) {
                commentBeforeEdit_ = CommentEdit{txtComment_->toPlainText(), g.Comment[kFanId]};
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A menu or another window taking the focus for a while does not
            // end the edit.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) commentBeforeEdit_.reset();
        }
    }
    return Screen::eventFilter(watched, event);
}

// ---- Load and refresh ----

void FanScreen::Load() {
    MoveTwips(static_cast<int>((platform::DisplayWidthTwips() - WidthTwips()) / 2.5),
              (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    g.CurrentId = kFanId;
    ShowProject();
}

// The active duct is left as it is: the screen may stand behind the one
// the user works on. The system is as the recompute left it (a project that
// cannot be computed shows what the model holds): the screen stores nothing.
void FanScreen::ShowProject() {
    UpdateFanScreen();
    ShowFanConditions();
}

void FanScreen::upDate() { UpdateFanScreen(); }

void FanScreen::ShowValues() {
    UpdateFanScreen();
    ShowFanConditions();
}

void FanScreen::ForgetProject() {
    commentBeforeEdit_.reset();
    lengthCut_ = {};
    lengthBeforeEdit_ = {};
    coefficientBeforeEdit_ = {};
}

void FanScreen::UpdateFanScreen() {
    menus::RefreshStandardMenus(*this);
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    // The fan's prediction as the recompute matched it: matched again here,
    // a project that cannot be computed had it from a half-computed system.
    lblQfanPred_->setText(Q(FnFanPredictionText()));
    ShowCoefficients();

    std::string comment = g.Comment[kFanId];
    ReplaceInchMarks(comment);
    // A comment being typed keeps its text until the box is left.
    if (!txtComment_->hasFocus() && txtComment_->toPlainText() != Q(comment)) {
        const QSignalBlocker block(txtComment_);
        txtComment_->setPlainText(Q(comment));
    }
    FillFanTables();
}

void FanScreen::ShowCoefficients() {
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = txtFsystem_[static_cast<std::size_t>(i)];
        float value = 0;
        SetInputMessageAndWarningColorsFor(i, value);
        platform::ShowBoxText(box, Q(FnFormatValue(value, 5)));
    }
}

void FanScreen::SetInputMessageAndWarningColorsFor(int index, float& value) {
    const Int variable = static_cast<Int>(kVarFinlet + index);
    value = index == 0 ? g.Finlet : g.Foutlet;
    Int verdict = 0;
    std::string message;
    CheckInputValue(g.CurrentId, verdict, value, variable, message);
    std::string fore, back;
    GetWarningColors(verdict, fore, back);
    QLineEdit* box = txtFsystem_[static_cast<std::size_t>(index)];
    SetBoxColours(box, platform::ColourFromBgr(std::stol(fore)),
                  platform::ColourFromBgr(std::stol(back)));
    box->setToolTip(Q(message));
}

void FanScreen::FillFanTables() {
    // The fan's pressures as the recompute left them: worked out here, a
    // project that cannot be computed had them from a half-computed system.
    FillGrid(*vsGridTable_, FormAtDensityUnderTrap("FillFanTables in frmFan", [](AirflowDensity density) {
                 return FanInletOutletTable(density);
             }));
    FillGrid(*vsGridTable2_, FormAtDensityUnderTrap("FillFanTables in frmFan",
                                                    [](AirflowDensity density) { return FanPressureTable(density); }));
    fan::FitGridToCells(*vsGridTable_);
    fan::FitGridToCells(*vsGridTable2_);
}

// ---- The condition band ----

// The conditions in use: the user's, and where the user has set none the
// program's proposals, shown and recommended from but stored only when the
// user picks or types them; a look at the screen writes nothing.
void FanScreen::ShowFanConditions() {
    const FanConditions c = FnFanConditionsInUse();
    const int frameTop = FrameTop();
    fan::DrawInletSketch(*canvas_, c.inletCondition, {kInletFrameLeft, frameTop});
    fan::DrawOutletSketch(*canvas_, c.outletCondition, {kOutletFrameLeft, frameTop});
    for (int i = 0; i < 5; ++i) Choice("mnuInletChoice", i)->setChecked(i == c.inletCondition);
    for (int i = 0; i < 7; ++i) Choice("mnuOutletChoice", i)->setChecked(i == c.outletCondition);

    cmdInletConditions_->setText(QString("Upstream: ") + kFanInletConditionNames[c.inletCondition]);
    cmdOutletConditions_->setText(QString("Downstream: ") + kFanOutletConditionNames[c.outletCondition]);
    lblRecommended_[0]->setText("Recommended Finlet = " + Q(CStr(FnSystemEffectCoefficient(kFanInletId, c))));
    lblRecommended_[1]->setText("Recommended Foutlet = " + Q(CStr(FnSystemEffectCoefficient(kFanOutletId, c))));

    // The length boxes sit in the sketches; "No duct" has none.
    // A length never set is empty, the program's proposal shown in grey.
    platform::ShowBoxText(txtLin_, Q(FnStraightLengthText(true)));
    txtLin_->setPlaceholderText(Q(FnStraightLengthProposalText(true)));
    PlaceLengthBox(0, fan::InletLengthBox(c.inletCondition), {kInletFrameLeft, frameTop});
    const fan::LengthBoxPlace outlet = fan::OutletLengthBox(c.outletCondition);
    txtLout_->setVisible(!outlet.box.isEmpty());
    platform::ShowBoxText(txtLout_, Q(FnStraightLengthText(false)));
    txtLout_->setPlaceholderText(Q(FnStraightLengthProposalText(false)));
    if (!outlet.box.isEmpty()) PlaceLengthBox(1, outlet, {kOutletFrameLeft, frameTop});
    txtLin_->raise();
    txtLout_->raise();

    const std::string note = FnFanConditionNote();
    lblNoSystemEffects_->setText(Q(note));
    lblNoSystemEffects_->setVisible(!note.empty());

    PlaceConditionButtons(c);
    EnableChoices();
}

void FanScreen::PlaceLengthBox(int side, const fan::LengthBoxPlace& place, QPoint frameTopLeft) {
    QLineEdit* box = side == 0 ? txtLin_ : txtLout_;
    QLabel* unit = lengthUnit_[static_cast<std::size_t>(side)];
    const QRect designed = place.box.translated(frameTopLeft);
    SetGeometryTwips(box, designed.left(), designed.top(), designed.width(), designed.height());
    // The unit stands at the right end inside the box, where no typing
    // reaches; a longer length widens the box to the side the sketch
    // leaves free.
    const int unitWidth = unit->fontMetrics().horizontalAdvance(unit->text()) + kUnitGapPixels;
    box->setTextMargins(0, 0, unitWidth, 0);
    const QRect at = box->geometry();
    const QString shown = box->text().isEmpty() ? box->placeholderText() : box->text();
    const int width = std::max(at.width(), platform::WidthToShowWhole(box, shown));
    box->setGeometry(place.growsLeft ? at.right() + 1 - width : at.left(), at.top(), width, at.height());
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    unit->setGeometry(width - frame - unitWidth, 0, unitWidth, box->height());
}

void FanScreen::StraightLengthTaken(bool inlet) {
    // The box shows what was stored, and a length cut to its duct says so
    // once.
    const auto side = static_cast<std::size_t>(inlet ? 0 : 1);
    const bool cut = lengthCut_[side];
    lengthCut_[side] = false;
    ShowFanConditions();
    if (cut) MsgBox(FnStraightLengthCutText(inlet), vbOKOnly + vbInformation, "Fan");
}

void FanScreen::PlaceConditionButtons(const FanConditions& conditions) {
    const int frameTop = FrameTop();
    const bool elbowInlet = conditions.inletCondition == 1;

    // Under one another beside the inlet sketch: R/D, sections, vanes, turn.
    const int left = kInletFrameLeft - static_cast<int>(0.4 * kSmallButtonWidth);
    int top = frameTop + static_cast<int>(0.35 * fan::kInletFrameWidth);
    cmdElbowRD_->setVisible(elbowInlet);
    cmdElbowRD_->setText("R/D= " + Q(CStr(conditions.inletElbowRD)));
    SetGeometryTwips(cmdElbowRD_, left, top, kSmallButtonWidth, kSmallButtonHeight);
    top += kSmallButtonHeight + 50;
    cmdElbowSections_->setVisible(elbowInlet);
    cmdElbowSections_->setText("Sect = " + Q(CStr(conditions.inletElbowSections)));
    SetGeometryTwips(cmdElbowSections_, left, top, kSmallButtonWidth, kSmallButtonHeight);
    top += kSmallButtonHeight + 50;
    const bool vanes = g.Shape[kFanInletId] > 1 && elbowInlet;
    cmdElbowVanes_->setVisible(vanes);
    cmdElbowVanes_->setText(g.FanElbowHasVanes == kTrue ? "Has vanes" : "No vanes");
    SetGeometryTwips(cmdElbowVanes_, left, top, kSmallButtonWidth, kSmallButtonHeight);
    // The inlet turn takes the next place when the vanes button is shown.
    if (vanes) top += kSmallButtonHeight + 50;
    cmdElbowTurn_[0]->setVisible(FnEquivalent90Elbows(kFanInletId) > g.NEL90[kFanInletId] && elbowInlet);
    cmdElbowTurn_[0]->setText("Turn= " + QString::number(conditions.inletElbowTurn));
    SetGeometryTwips(cmdElbowTurn_[0], left, top, kSmallButtonWidth, kSmallButtonHeight);

    // Blast ratio and the outlet turn beside the outlet sketch, clear of its elbow.
    const int c = conditions.outletCondition;
    const int blastTop = frameTop + 150 + (c == 2 ? 300 : 0) - (c == 4 ? 150 : 0) + (c == 5 ? 400 : 0);
    const int blastLeft = kOutletFrameLeft + static_cast<int>(0.8 * fan::kOutletFrameWidth) - (c == 3 ? 100 : 0) -
                          (c == 4 ? 150 : 0) - (c == 5 ? 500 : 0);
    cmdBlastRatio_->setText("Blast ratio= " + Q(CStr(conditions.blastRatio)));
    SetGeometryTwips(cmdBlastRatio_, blastLeft, blastTop, kBlastButtonWidth, kSmallButtonHeight);
    cmdElbowTurn_[1]->setVisible(FnEquivalent90Elbows(kFanOutletId) > g.NEL90[kFanOutletId] && c > 1 && c < 6);
    cmdElbowTurn_[1]->setText("Turn= " + QString::number(conditions.outletElbowTurn));
    SetGeometryTwips(cmdElbowTurn_[1], blastLeft, blastTop + kSmallButtonHeight + 50, kSmallButtonWidth,
                     kSmallButtonHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdElbowRD_, cmdElbowSections_, cmdElbowVanes_,
                                                      cmdElbowTurn_[0], cmdElbowTurn_[1], cmdBlastRatio_})
        w->raise();
}

void FanScreen::EnableChoices() {
    const Duct1002<Int>* counts[] = {&g.NEL90, &g.NEL75, &g.NEL60, &g.NEL45, &g.NEL30, &g.NEL15};
    for (int i = 0; i < 6; ++i) {
        Choice("mnuElbowTurnInletChoice", i)->setEnabled((*counts[i])[kFanInletId] > 0);
        Choice("mnuElbowTurnOutletChoice", i)->setEnabled((*counts[i])[kFanOutletId] > 0);
    }
    Choice("mnuInletChoice", 1)->setEnabled(FnEquivalent90Elbows(kFanInletId) > 0);
    // Without a duct ahead of the fan-inlet duct only the user knows what is there.
    const bool areasTell = FnFanInletAreasTell();
    Choice("mnuInletChoice", 2)->setEnabled(!areasTell || FnFanInletExpansion());
    Choice("mnuInletChoice", 3)->setEnabled(!areasTell || FnFanInletContraction());
    for (int i = 2; i <= 5; ++i) Choice("mnuOutletChoice", i)->setEnabled(FnEquivalent90Elbows(kFanOutletId) > 0);
}

// ---- The choices ----

void FanScreen::mnuInletChoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.FanInletCondition = static_cast<Int>(index); }, "");
    ShowFanConditions();
}

void FanScreen::mnuOutletChoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.FanOutletCondition = static_cast<Int>(index); }, "");
    ShowFanConditions();
}

void FanScreen::mnuElbowUpstreamRDchoice_Click(int index) {
    const float ratios[] = {3, 0.5f, 0.75f, 1.0f, 2.0f, 3};
    DoCommandOrTellWhyNot([&] { g.FanInletElbowRD = ratios[index]; }, "");
    ShowFanConditions();
}

void FanScreen::mnuElbowUpstreamSectionChoices_Click(int index) {
    const float sections[] = {5, 1, 3, 4, 5};
    DoCommandOrTellWhyNot([&] { g.FanInletElbowSections = sections[index]; }, "");
    ShowFanConditions();
}

void FanScreen::mnuBlastRatioChoice_Click(int index) {
    const float ratios[] = {1.0f, 0.9f, 0.8f, 0.7f};
    DoCommandOrTellWhyNot([&] { g.FanBlastRatio = ratios[index]; }, "");
    ShowFanConditions();
}

void FanScreen::mnuElbowTurnInletChoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.FanInletElbowTurn = kElbowTurns[index]; }, "");
    ShowFanConditions();
}

void FanScreen::mnuElbowTurnOutletChoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.FanOutletElbowTurn = kElbowTurns[index]; }, "");
    ShowFanConditions();
}

void FanScreen::cmdElbowVanes_Click() {
    DoCommandOrTellWhyNot([] { ToggleBoolean(g.FanElbowHasVanes); }, "");
    cmdElbowVanes_->setText(g.FanElbowHasVanes == kTrue ? "Has vanes" : "No vanes");
}

}  // namespace tml
