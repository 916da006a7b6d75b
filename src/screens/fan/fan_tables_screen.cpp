#include "screens/fan/fan_tables_screen.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <string>

#include "engine/entrycheck.h"
#include "engine/fanentries.h"
#include "engine/fanmatch.h"
#include "engine/system.h"
#include "files/fantable.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/ui.h"
#include "model/units.h"
#include "model/variables.h"
#include "model/windowchoices.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/menubar.h"
#include "screens/fan/fan_controls.h"
#include "screens/fan/fan_help.h"
#include "screens/fan/fit_grid.h"

namespace tml {

using platform::CommandButton;
using platform::SetGeometryTwips;
using fan::MakeButton;
using fan::Q;

namespace {

constexpr int kClientWidth = 10700;
constexpr int kClientHeight = 8800;

// The graph: the axes as designed; each drawing reads its lengths from them.
constexpr int kOriginX = 1560;
constexpr int kOriginY = 2880;
constexpr int kYAxisTop = 360;
constexpr int kXAxisRight = 4680;
constexpr double kDotSize = 30;
constexpr double kOperatingDotSize = 50;
constexpr double kCrossHalf = 140;

constexpr int kLabelHeight = 285;
constexpr int kValueGap = 100;  // between a caption and its value
constexpr int kButtonHeight = 375;
constexpr int kTwoLineButtonHeight = 520;

constexpr int kDescriptionLeft = 5650;
constexpr int kDescriptionTop = 150;
constexpr int kDescriptionWidth = 4950;
constexpr int kLabelColumnWidth = 2100;  // drawn wider where a label needs it
constexpr int kValueColumnWidth = 2300;
constexpr int kCommentRowHeight = 900;  // at the most: the rows above may leave less

constexpr int kCommandsTop = 4600;  // the buttons under the graph and the description
constexpr int kGridFrame = 60;     // what a grid adds to its rows' heights
constexpr int kGap = 60;           // between the description and the buttons

constexpr int kTableLeft = 100;
constexpr int kTableTop = 5800;
constexpr int kTableColumnWidth = 650;
constexpr int kNumberColumnWidth = 350;

constexpr int kFirstTick = 1000;
constexpr int kLaterTicks = 16000;

const QColor kGreen(0, 192, 0);
const QColor kOperatingCell(0, 255, 0);
const QColor kFixedGrey(224, 224, 224);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

const char* const kCoefficientChoices[] = {"Use coefficients from regression of table below",
                                           "Use inputted coefficients"};
const char* const kPredictChoices[] = {"Automatically update fan rpm to achieve all target airflows",
                                       "Set fan airflow to predicted value regardless of target hood airflows"};
const char* const kTableChoices[] = {"Input table", "Show values normalized to 1000 rpm", "Show efficiencies",
                                     "Delete all values from the table"};
constexpr const char* kChooseTableCaption = "Choose table values to see";
const char* const kTableCaptions[] = {"Input table", "Values normalized to 1000 rpm", "Fan efficiencies"};
const char* const kYChoices[] = {"FanTP/RPM2", "Qfan/RPM", "PowerBrake/RPM3", "Efficiency"};
const char* const kXChoices[] = {"Q/RPM", "Xfan", "Log(Xfan)"};

// A label of one line at its place.
QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* label = fan::MakeLabel(parent, name, text);
    label->setAlignment(alignment);
    SetGeometryTwips(label, left, top, width, kLabelHeight);
    return label;
}

int Index(Flag flag) { return flag != 0 ? 1 : 0; }

// An entry the record would not take is refused with the reason, and the
// cell keeps the value it showed.
bool Accepted(const std::string& refusal) {
    if (refusal.empty()) return true;
    MsgBox(refusal, vbOKOnly + vbExclamation);
    return false;
}

}  // namespace

FanTablesScreen::FanTablesScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    QWidget* client = fan::MakeClientWithCanvas(*this, kClientWidth, kClientHeight, canvas_);

    BuildGraph(client);
    BuildGrids(client);
    BuildCommands(client);
    BuildPopups();
    menus::SetHelpTopics(*this, FanHelpTopics());

    // The table grid is rewritten a second after the window is made and
    // every 16 seconds after; a table edit stops it until Refresh.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(kFirstTick);
    connect(timer_, &QTimer::timeout, this, &FanTablesScreen::Timer1_Timer);
    timer_->start();

    resize(platform::TwipsToPixelsX(kClientWidth, this),
           platform::TwipsToPixelsY(kClientHeight, this) + menuBar()->sizeHint().height());
}

void FanTablesScreen::BuildGraph(QWidget* client) {
    canvas_->SetLine("lineYaxis", 0, QPointF(kOriginX, kOriginY), QPointF(kOriginX, kYAxisTop));
    canvas_->SetLine("lineXaxis", 0, QPointF(kOriginX, kOriginY), QPointF(kXAxisRight, kOriginY));
    for (const char* axis : {"lineYaxis", "lineXaxis"}) canvas_->SetPen(axis, 0, kBlack, 1);

    auto* below = PlacedLabel(client, "lblFanBelow", "Graph Based on Fan Table Below", kOriginX, 30,
                            kXAxisRight - kOriginX, Qt::AlignCenter);
    below->setToolTip("I.e, based on table wheel diameter");

    cmdSelectYaxis_ = MakeButton(client, "cmdSelectYaxis", "Select Y axis", "Select Y-axis");
    SetGeometryTwips(cmdSelectYaxis_, 100, (kOriginY + kYAxisTop) / 2 - kButtonHeight / 2, 1350, kButtonHeight);
    cmdSelectXaxis_ = MakeButton(client, "cmdSelectXaxis", "Select X axis", "Select X axis");
    SetGeometryTwips(cmdSelectXaxis_, (kOriginX + kXAxisRight) / 2 - 750, kOriginY + 100, 1500, kButtonHeight);
    connect(cmdSelectYaxis_, &QPushButton::clicked, this, [this] { OpenPopup("mnuGraphYShown", cmdSelectYaxis_); });
    connect(cmdSelectXaxis_, &QPushButton::clicked, this,
            [this] { OpenPopup("mnuGraphXAxisShown", cmdSelectXaxis_); });

    lblExpectedValue_ = PlacedLabel(client, "lblExpectedValue", "", kOriginX, kOriginY + 540, kXAxisRight - kOriginX,
                                  Qt::AlignCenter);
    lblFitProblem_ = PlacedLabel(client, "lblFitProblem", "", 100, kOriginY + 840, 5100, Qt::AlignCenter);
    QPalette warning = lblFitProblem_->palette();
    warning.setColor(QPalette::WindowText, kRed);
    lblFitProblem_->setPalette(warning);

    // The prediction: the airflow now, the one the fan line gives, their
    // ratio and the system's Xsys.
    // Each value stands a gap clear of the caption that ends in "=".
    const int line1 = 3950, line2 = 4250;
    const int captionEnd1 = 1550, captionEnd2 = 4350;
    PlacedLabel(client, "lblQfan", "Qfan currently =", 100, line1, captionEnd1 - 100, Qt::AlignRight | Qt::AlignVCenter);
    lblQfanNow_ = PlacedLabel(client, "lblQfanNow", "", captionEnd1 + kValueGap, line1, 1000);
    lblXsys_ = PlacedLabel(client, "lblXsys", "Xsys =", 2750, line1, 1200);
    lblQpredRatio_ = PlacedLabel(client, "lblQpredRatio", "Qratio =", 4000, line1, 1200);
    PlacedLabel(client, "lblGetFanConstants(1)", "QpredFan = w x Dwheel^3 x [Co - C1 log(Xsys)] =", 100, line2,
                captionEnd2 - 100, Qt::AlignRight | Qt::AlignVCenter);
    lblQfanPred_ = PlacedLabel(client, "lblQfanPred", "", captionEnd2 + kValueGap, line2, 1100);
}

void FanTablesScreen::BuildGrids(QWidget* client) {
    vsFanDescription_ = new platform::Grid(client);
    vsFanDescription_->setObjectName("vsFanDescription");
    vsFanDescription_->SetSize(kFanDescriptionRows, 2);
    vsFanDescription_->SetFixedRows(0);
    vsFanDescription_->SetFixedCols(1);
    vsFanDescription_->SetColWidthTwips(0, kLabelColumnWidth);
    vsFanDescription_->SetColWidthTwips(1, kValueColumnWidth);
    // The comment row takes the room down to the buttons below, where the
    // fonts here make the rows above taller than designed.
    int rowsAbove = 0;
    for (int r = 0; r < kFanDescriptionCommentRow; ++r) rowsAbove += vsFanDescription_->RowHeightTwips(r);
    const int room = kCommandsTop - kGap - kDescriptionTop - kGridFrame - rowsAbove;
    const int twoLines = 2 * vsFanDescription_->RowHeightTwips(0);
    vsFanDescription_->SetRowHeightTwips(kFanDescriptionCommentRow, std::max(twoLines, std::min(room, kCommentRowHeight)));
    vsFanDescription_->SetToolTipText("Input information about the fan");
    vsFanDescription_->setToolTip("Input information about the fan");
    for (int r = 0; r < kFanDescriptionRows; ++r) {
        vsFanDescription_->SetCellEditable(r, 1, FanDescriptionEditable(r));
        if (r < kFanDescriptionCommentRow) vsFanDescription_->SetCellAlignment(r, 1, Qt::AlignHCenter | Qt::AlignTop);
    }
    int descriptionHeight = kGridFrame;
    for (int r = 0; r < kFanDescriptionRows; ++r) descriptionHeight += vsFanDescription_->RowHeightTwips(r);
    SetGeometryTwips(vsFanDescription_, kDescriptionLeft, kDescriptionTop, kDescriptionWidth, descriptionHeight);
    connect(vsFanDescription_, &platform::Grid::AfterEdit, this, &FanTablesScreen::vsFanDescription_AfterEdit);
    vsFanDescription_->SetValidateEdit([](int row, int col, const QString& text) {
        return col != 1 || Accepted(FanDescriptionRefusal(row, text.toStdString()));
    });

    vsFanTable_ = new platform::Grid(client);
    vsFanTable_->setObjectName("vsFanTable");
    vsFanTable_->SetSize(kFanGridRows, kFanGridColumns);
    vsFanTable_->SetFixedRows(1);
    vsFanTable_->SetFixedCols(1);
    vsFanTable_->SetFixedBackColour(kFixedGrey);
    vsFanTable_->SetColWidthTwips(0, kNumberColumnWidth);
    for (int c = 1; c < kFanGridColumns; ++c) vsFanTable_->SetColWidthTwips(c, kTableColumnWidth);
    SetGeometryTwips(vsFanTable_, kTableLeft, kTableTop, kClientWidth - 2 * kTableLeft, kClientHeight - kTableTop - 100);
    connect(vsFanTable_, &platform::Grid::AfterEdit, this, &FanTablesScreen::vsFanTable_AfterEdit);
    vsFanTable_->SetValidateEdit([this](int row, int col, const QString& text) {
        const FanTableGridCell cell = FanTableCellOf(selectedTableType_, row, col);
        return !cell.editable || Accepted(FanTableEntryRefusal(cell.entry, cell.row, text.toStdString()));
    });
}

void FanTablesScreen::BuildCommands(QWidget* client) {
    const int top = kCommandsTop;
    cmdSelectCoefficients_ = MakeButton(client, "cmdSelectCoefficients", "Select source of coefficients", "");
    SetGeometryTwips(cmdSelectCoefficients_, 100, top, 3000, kTwoLineButtonHeight);
    cmdPredictFan_ = MakeButton(client, "cmdPredictFan", "Choose Fan Setting", "");
    SetGeometryTwips(cmdPredictFan_, 3250, top, 3800, kTwoLineButtonHeight);
    cmdRefresh_ = MakeButton(client, "cmdRefresh(1)", "Refresh", "Click to force re-calculation of all fan values");
    SetGeometryTwips(cmdRefresh_, 7300, top, 1200, kButtonHeight);
    connect(cmdSelectCoefficients_, &QPushButton::clicked, this,
            [this] { OpenPopup("mnuUseCoefficients", cmdSelectCoefficients_); });
    connect(cmdPredictFan_, &QPushButton::clicked, this, [this] { OpenPopup("mnuPredictFan", cmdPredictFan_); });
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        RefreshFanModel();
        timer_->start();
    });

    // The table's view button, centred above the grid under its bar.
    const int width = 2600;
    const int buttonTop = kTableTop - kButtonHeight - 100;
    cmdChooseTable_ = MakeButton(client, "cmdChooseTable", kChooseTableCaption, "");
    SetGeometryTwips(cmdChooseTable_, kTableLeft + (kClientWidth - 2 * kTableLeft - width) / 2, buttonTop, width,
                     kButtonHeight);
    connect(cmdChooseTable_, &QPushButton::clicked, this, [this] { OpenPopup("mnuChooseTable", cmdChooseTable_); });
    const int barHeight = 60;
    canvas_->SetRectangle("ShapeBar", 0, QRectF(0, buttonTop - barHeight - 50, kClientWidth, barHeight));
    canvas_->SetFill("ShapeBar", 0, QColor(255, 192, 128));
    canvas_->SetPen("ShapeBar", 0, QColor(), 0, Qt::NoPen);

    for (int i = 0; i < 3; ++i) {
        if (QAction* item = menus::Item(*this, "mnuImportOrExportFanTableChoice", i))
            connect(item, &QAction::triggered, this, [this, i] { mnuImportOrExportFanTableChoice_Click(i); });
    }
}

void FanTablesScreen::BuildPopups() {
    struct Popup {
        const char* menu;
        const char* item;
        std::vector<const char*> captions;
        void (FanTablesScreen::*chosen)(int);
    };
    const Popup popups[] = {
        {"mnuUseCoefficients", "mnuUseFanCoefficientsChoice", {std::begin(kCoefficientChoices), std::end(kCoefficientChoices)},
         &FanTablesScreen::mnuUseFanCoefficientsChoice_Click},
        {"mnuPredictFan", "mnuPredictFanChoice", {std::begin(kPredictChoices), std::end(kPredictChoices)},
         &FanTablesScreen::mnuPredictFanChoice_Click},
        {"mnuChooseTable", "mnuSelectTableType", {std::begin(kTableChoices), std::end(kTableChoices)},
         &FanTablesScreen::mnuSelectTableType_Click},
        {"mnuGraphYShown", "mnuGraphYShownType", {std::begin(kYChoices), std::end(kYChoices)},
         &FanTablesScreen::mnuGraphYShownType_Click},
        {"mnuGraphXAxisShown", "mnuGraphXAxisShownType", {std::begin(kXChoices), std::end(kXChoices)},
         &FanTablesScreen::mnuGraphXAxisShownType_Click},
    };
    for (const Popup& p : popups) {
        const auto chosen = p.chosen;
        fan::AddPopupChoices(*this, p.menu, p.item, p.captions, [this, chosen](int i) { (this->*chosen)(i); });
    }
}

void FanTablesScreen::OpenPopup(const char* menu, const QWidget* button) { fan::OpenPopup(*this, menu, button); }

// ---- Load, refresh and timer ----

void FanTablesScreen::Load() {
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    selectedTableType_ = kFanViewInput;
    g.CurrentId = kFanId;
    ShowProject();
}

// The table is completed, fitted and matched to the system by the
// recompute: the screen shows what the model holds and stores nothing.
void FanTablesScreen::ShowProject() { RefreshFanModel(); }

void FanTablesScreen::upDate() { RefreshFanModel(); }

void FanTablesScreen::ForgetProject() {
    selectedTableType_ = kFanViewInput;
    cmdChooseTable_->setText(kChooseTableCaption);
    cmdPredictFan_->setEnabled(true);
}

void FanTablesScreen::Unloading() { timer_->stop(); }

void FanTablesScreen::Timer1_Timer() {
    FillFanTableGrid();
    timer_->setInterval(kLaterTicks);
}

void FanTablesScreen::updateCommandLabels() {
    cmdSelectCoefficients_->setText(kCoefficientChoices[Index(g.UseFanCoefficients)]);
    cmdPredictFan_->setText(kPredictChoices[Index(g.SetAirflowsAtFanLevel)]);
}

void FanTablesScreen::RefreshFanModel() {
    menus::RefreshStandardMenus(*this);
    menus::SetCaption(*this, "mnuFileSave", "Save " + g.CurrentFileName);
    // While correction factors are derived from measurements the airflows
    // are the measured ones: the fan may not set them (the derivation ended
    // the fan's mode when it began).
    cmdPredictFan_->setEnabled(g.ComputeFcorrNow == 0);
    updateCommandLabels();
    // A project that cannot be computed is told once; the screen shows the
    // fan's description, its table, the fit of the table and the prediction
    // as the model holds them all the same.
    constexpr const char* kLocation = "RefreshFanModel in frmFanTables";
    ComputeSystemUnderTrap(kLocation);
    FanPrediction prediction;
    RunUnderErrorTrap(kLocation, [&] { prediction = FnFanPrediction(); });
    DoFanDescriptionGrid();
    RunUnderErrorTrap(kLocation, [&] { FitAndPredictFan(); });
    FillFanTableGrid();
    ShowPrediction(prediction);
}

void FanTablesScreen::ShowPrediction(const FanPrediction& p) {
    // A fan line below zero at Xsys predicts no airflow at all, and says so.
    const bool cannotDeliver = FnFanCannotDeliver();
    lblQfanPred_->setText(cannotDeliver ? QString("none") : Q(FnFormatValue(p.predictedAirflow, 5, 6, true)));
    lblQfanNow_->setText(Q(FnFormatValue(p.currentAirflow, 5, 6, true)));
    lblQpredRatio_->setText(Q("Qratio= " + FnFormatValue(p.airflowRatio, 6)));
    lblXsys_->setText(Q("Xsys= " + FnFormatValue(p.xsys, 6)));
    // What the prediction says first: the fan line in use gives no airflow.
    const std::string problem =
        cannotDeliver ? std::string(kFanCannotDeliverText) + ": its line gives no airflow at Xsys= " + FnFormatValue(p.xsys, 6)
                      : FnFanFitProblemText(p.fit);
    lblFitProblem_->setText(Q(problem));
    lblFitProblem_->setVisible(!problem.empty());
}

void FanTablesScreen::xSetInitialTableValues() {
    tml::xSetInitialTableValues();
    DoFanDescriptionGrid();
    FillFanTableGrid();
}

// ---- The graph ----

void FanTablesScreen::FitAndPredictFan() {
    const QLineF yAxis = canvas_->Item("lineYaxis", 0).line;
    const QLineF xAxis = canvas_->Item("lineXaxis", 0).line;
    const double height = std::abs(yAxis.y2() - yAxis.y1());
    const double width = std::abs(xAxis.x2() - xAxis.x1());
    const QPointF origin(yAxis.x1(), xAxis.y1());

    // The fan's matching is the recompute's: the graph only reads it.
    ratios_ = ComputeFanPressureRatios();
    cmdSelectXaxis_->setText(kXChoices[RunChoices().GraphXAxisChoice]);
    cmdSelectYaxis_->setText(kYChoices[RunChoices().GraphYAxisChoice]);

    const FanGraph graph =
            ComputeFanGraph(ratios_, RunChoices().GraphXAxisChoice, RunChoices().GraphYAxisChoice, g.SystemCoefficient);
    operatingRow_ = graph.operatingRow;
    operatingCol_ = graph.operatingCol;

    canvas_->HideAll("shapeDot");
    canvas_->HideAll("LineSystem");
    canvas_->HideAll("lblRsq");
    for (std::size_t i = 0; i < graph.points.size(); ++i) {
        const FanGraphPoint& p = graph.points[i];
        const bool operating = static_cast<int>(i) == graph.operating;
        const double size = operating ? kOperatingDotSize : kDotSize;
        const QPointF centre(origin.x() + p.x * width, origin.y() - p.y * height);
        const int dot = static_cast<int>(i);
        canvas_->SetRectangle("shapeDot", dot, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size));
        canvas_->SetFill("shapeDot", dot, operating ? kGreen : kBlack);
        canvas_->SetPen("shapeDot", dot, QColor(), 0, Qt::NoPen);
        canvas_->SetZ("shapeDot", dot, operating ? 3 : 2);
        if (!operating || !graph.operatingInside) continue;

        // The cross that marks the operating point, and R squared beside it
        // where the fitted quantity is shown.
        canvas_->SetLine("LineSystem", 0, QPointF(centre.x() - kCrossHalf, centre.y()),
                         QPointF(centre.x() + kCrossHalf, centre.y()));
        canvas_->SetLine("LineSystem", 1, QPointF(centre.x(), centre.y() - kCrossHalf),
                         QPointF(centre.x(), centre.y() + kCrossHalf));
        for (int k = 0; k < 2; ++k) {
            canvas_->SetPen("LineSystem", k, kGreen, 2);
            canvas_->SetZ("LineSystem", k, 4);
        }
        if (RunChoices().GraphYAxisChoice == kGraphYFlowCoefficient) {
            canvas_->SetLabel("lblRsq", 0, QRectF(centre.x() + kCrossHalf + 200, centre.y() - kLabelHeight / 3.0, 1500,
                                                  kLabelHeight),
                              Q("Rsq= " + FnFormatValue(g.FanFitRsq, 6)));
            canvas_->SetFont("lblRsq", 0, 8);
            canvas_->SetZ("lblRsq", 0, 4);
        }
    }

    if (operatingRow_ == 0 || operatingCol_ == 0 || g.FanTableRPM(operatingRow_, operatingCol_) == 0)
        lblExpectedValue_->setText("Insufficient data");
    else if (RunChoices().GraphYAxisChoice == kGraphYEfficiency)
        lblExpectedValue_->setText(
            Q("Fan eff. expected = " + FnFormatValue(FNFanEfficiency(operatingRow_, operatingCol_), 5)));
    else
        lblExpectedValue_->setText("");
}

// ---- The grids ----

void FanTablesScreen::DoFanDescriptionGrid() {
    {
        platform::GridFill fill(*vsFanDescription_);
        for (int r = 0; r < kFanDescriptionRows; ++r) {
            vsFanDescription_->SetText(r, 0, Q(FanDescriptionLabel(r)));
            vsFanDescription_->SetText(r, 1, Q(FanDescriptionText(r)));
        }
    }
    fan::FitGridToCells(*vsFanDescription_);
}

void FanTablesScreen::FillFanTableGrid() {
    // A velocity typed into a row set the outlet area: the recompute gives
    // every row the velocity that area gives its airflow.
    platform::Grid& grid = *vsFanTable_;
    platform::GridFill fill(grid);
    for (int r = 0; r < kFanGridRows; ++r) {
        for (int c = 0; c < kFanGridColumns; ++c) {
            const FanTableGridCell cell = FanTableCellOf(selectedTableType_, r, c);
            grid.SetText(r, c, Q(cell.text));
            const bool heading = r == 1 && cell.entry == FanTableEntry::staticPressure;
            if (r >= 1 || c >= 2)
                grid.SetCellAlignment(r, c, (heading ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignBottom);
            if (r == 0) continue;
            grid.SetCellEditable(r, c, cell.editable);
            if (c > 0) {
                grid.SetCellBackColour(r, c, kWhite);
                grid.SetCellForeColour(r, c, kBlack);
            }
            if (cell.checked) ColorFanTableCell(r, c, CheckFanTableEntry(cell.entry, cell.row, cell.col));
        }
    }
    // The table point nearest the operating point.
    if (operatingRow_ >= 1 && operatingRow_ <= kFanTableRows && operatingCol_ >= 1 && operatingCol_ <= kFanTableColumns)
        grid.SetCellBackColour(operatingRow_ + 1, 2 * operatingCol_ + 2, kOperatingCell);
}

void FanTablesScreen::ColorFanTableCell(int gridRow, int gridCol, FanCellVerdict verdict) {
    platform::Grid& grid = *vsFanTable_;
    if (verdict.incorrect) {
        grid.SetCellBackColour(gridRow, gridCol, kRed);
        grid.SetCellForeColour(gridRow, gridCol, kWhite);
        grid.SetToolTipText("white font means a incorrect value was entered");
    } else if (verdict.dubious) {
        grid.SetCellBackColour(gridRow, gridCol, kWhite);
        grid.SetCellForeColour(gridRow, gridCol, kRed);
        grid.SetToolTipText("red font means a dubious value was entered");
    } else {
        grid.SetCellBackColour(gridRow, gridCol, kWhite);
        grid.SetCellForeColour(gridRow, gridCol, kBlack);
    }
}

void FanTablesScreen::vsFanDescription_AfterEdit(int row, int col, const QString& text) {
    if (col != 1) return;
    const std::string refusal = StoreFanDescriptionEntry(row, text.toStdString());
    if (refusal.empty()) {
        TakeWheelProposals();
        return;
    }
    // The system cannot be computed with it: the row shows the value kept.
    vsFanDescription_->SetText(row, 1, Q(FanDescriptionText(row)));
    MsgBox(refusal, vbOKOnly + vbExclamation);
}

void FanTablesScreen::vsFanTable_AfterEdit(int row, int col, const QString& text) {
    timer_->stop();
    const FanTableGridCell cell = FanTableCellOf(selectedTableType_, row, col);
    if (!cell.editable) return;
    const bool stored = StoreTypedFanTableEntry(cell.entry, cell.row, cell.col, text.toStdString());
    if (stored) TakeWheelProposals();
    // The cell keeps what was typed until the table is written again, but
    // a number read as the 0 stored shows the 0, not a text that says another,
    // and an entry refused shows the value kept.
    if (!stored || FnTypedNumberVanishes(text.toStdString())) {
        platform::GridFill fill(*vsFanTable_);
        vsFanTable_->SetText(row, col, Q(FanTableCellOf(selectedTableType_, row, col).text));
    }
    ColorFanTableCell(row, col, CheckFanTableEntry(cell.entry, cell.row, cell.col));
}

// ---- The choices ----

// An entry the user makes in the fan's record takes the program's wheel
// diameters where the record has none it can work with (the fit and the
// graph already work with them); a look at the screen stores nothing.
// The outlet area typed (or set by a velocity typed into a row) gives every
// row the velocity that follows from its airflow, the rows typed before
// included.
void FanTablesScreen::TakeWheelProposals() {
    DoCommandOrTellWhyNot(
        [] {
            KeepFanWheelDiametersInRange();
            SetOutletVelocities();
        },
        "");
}

void FanTablesScreen::mnuUseFanCoefficientsChoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.UseFanCoefficients = index == 1 ? kTrue : kFalse; }, "");
    updateCommandLabels();
}

void FanTablesScreen::mnuPredictFanChoice_Click(int index) {
    DoCommandOrTellWhyNot([index] { g.SetAirflowsAtFanLevel = index == 1 ? kTrue : kFalse; }, "");
    updateCommandLabels();
}

void FanTablesScreen::mnuSelectTableType_Click(int index) {
    if (index < 3) {
        selectedTableType_ = index;
        cmdChooseTable_->setText(kTableCaptions[index]);
    } else if (MsgBox("Are you sure you want to delete all fan table values?", vbYesNo) == vbYes) {
        DoCommandOrTellWhyNot(ResetFanArrays, "");
        // The emptied table is shown as the table to type into.
        selectedTableType_ = kFanViewInput;
        cmdChooseTable_->setText(kTableCaptions[kFanViewInput]);
    }
    FillFanTableGrid();
}

// The axis choices are kept for the run, not for the window: a second load
// (the fan screen visited and left) shows the graph as the user last chose.
int FanTablesScreen::GraphXAxisChoice() const { return RunChoices().GraphXAxisChoice; }
int FanTablesScreen::GraphYAxisChoice() const { return RunChoices().GraphYAxisChoice; }

void FanTablesScreen::mnuGraphXAxisShownType_Click(int index) {
    RunChoices().GraphXAxisChoice = static_cast<Int>(index);
    FitAndPredictFan();
    FillFanTableGrid();
}

void FanTablesScreen::mnuGraphYShownType_Click(int index) {
    RunChoices().GraphYAxisChoice = static_cast<Int>(index);
    FitAndPredictFan();
    FillFanTableGrid();
}

void FanTablesScreen::mnuImportOrExportFanTableChoice_Click(int index) {
    // A cell being typed belongs to the table written or replaced.
    if (!platform::CommitEditInProgress(this)) return;
    FileDialogRequest request;
    request.filter = "Fan Table Files (*.csv)|*.csv";
    request.fileName = g.FanTableFileName;
    request.defaultSuffix = "csv";
    switch (index) {
        case 0: {
            const std::string path = UI().ChooseOpenFile(request);
            if (path.empty() || !ImportFanTableFile(path)) return;
            FillFanTableGrid();
            DoFanDescriptionGrid();
            return;
        }
        case 1: {
            const std::string path = UI().ChooseSaveFile(request);
            if (!path.empty()) ExportFanTableFile(path);
            return;
        }
        default: {
            request.filter = "Text Files (*.txt)|*.txt";
            request.fileName = FnFanStatisticsFileName(g.FanTableFileName);
            request.defaultSuffix = "txt";
            const std::string path = UI().ChooseSaveFile(request);
            if (!path.empty()) ExportFanTableText(path);
            return;
        }
    }
}

}  // namespace tml
