#include "screens/measured/measured_values_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

#include "engine/entrycheck.h"
#include "engine/lossratios.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/ui.h"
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

constexpr const char* kScreenName = "frmMeas";
constexpr const char* kIdleCaption = "Compute Fcorr values now to use in predictions.";

// Layout of the controls, in twips (the figure's own places are its design).
constexpr int kGridLeft = 270, kGridTop = 3390, kGridWidth = 9310, kGridHeight = 3180;
constexpr int kNarrowWindow = 8000;

struct ActionItem {
    const char* control;
    const char* caption;
};
constexpr ActionItem kActions[] = {
    {"mnuImportTmMeas", "Import TmMeas file"},
    {"mnuEvaluateConnections", "Evaluate Import File Duct Connections "},
    {"mnuAcceptImported", "Accept imported values"},
    {"mnuAcquireMeas", "Input Measured Data Directly Into Tarmelo "},
    {"mnuComputeFcorr", "Compute Fcorr values now"},
    {"mnuUseFcorr", "Use Fcorr values from measured values to predict"},
};

}  // namespace

MeasuredValuesScreen::MeasuredValuesScreen(const ScreenRow& row, QWidget* parent)
    : MeasuredGridScreen(row, measured::FigureVariant::MeasuredValues, parent) {
    useFcorr_ = new QCheckBox("Use Fcorr values in system calculations", client());
    useFcorr_->setObjectName("chkUseFcorrValues");
    useFcorr_->setToolTip(
        "Use the Fcorr values to improve Tarmelo's internal model of an installed system for which you have "
        "inputed measured values");
    QFont bold = useFcorr_->font();
    bold.setBold(true);
    useFcorr_->setFont(bold);
    useFcorr_->setStyleSheet("QCheckBox { color: rgb(64, 64, 64); }");
    connect(useFcorr_, &QCheckBox::clicked, this, &MeasuredValuesScreen::chkUseFcorrValues_Click);
    connect(cmdRefresh(), &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    SetGeometryTwips(cmdComputeFcorrNow(), 2500, 1860, 2800, 780);
    SetGeometryTwips(useFcorr_, 2500, 2740, 4200, 375);
    SetGeometryTwips(cmdRefresh(), 5400, 1900, 1200, 375);
    SetGeometryTwips(cmdShape(), 7560, 2200, 1500, 375);
    PlaceGrid(kGridLeft, kGridTop, kGridWidth, kGridHeight);

    BuildActionMenu();
    menus::SetHelpTopics(*this, measured::MeasuredValuesHelpTopics());
}

void MeasuredValuesScreen::BuildActionMenu() {
    QMenu* menu = menus::Menu(*this, "mnuAction");
    if (!menu) return;
    for (const ActionItem& a : kActions) {
        QAction* item = menu->addAction(a.caption);
        item->setObjectName(a.control);
    }
    QMenu* remove = menu->addMenu("Delete measured values");
    remove->setObjectName("mnuRemoveMeasuredValues");
    remove->menuAction()->setObjectName("mnuRemoveMeasuredValues");
    for (int i = 0; i < kRemoveValuesChoices; ++i) {
        QAction* item = remove->addAction(kRemoveValuesCaptions[i]);
        item->setObjectName(QString("mnuRemoveValuesChoice(%1)").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { mnuRemoveValuesChoice_Click(i); });
    }
    // A plain indicator: the ".tqx" import of the File menu puts its mark on it.
    Action("mnuImportTmMeas")->setCheckable(true);
    Action("mnuComputeFcorr")->setCheckable(true);
    Action("mnuUseFcorr")->setCheckable(true);

    connect(Action("mnuEvaluateConnections"), &QAction::triggered, this, [this] {
        SwitchMeasuredModes([] { g.ComputeFcorrNow = kFalse; });
        SwitchForms(this, "frmMeasDataProblems");
    });
    connect(Action("mnuAcceptImported"), &QAction::triggered, this,
            [] { DoCommandOrTellWhyNot([] { AcceptImportedMeasuredValues(4); }, ""); });
    // Always offered: it is where measured data are typed in the first place.
    connect(Action("mnuAcquireMeas"), &QAction::triggered, this, [this] {
        SwitchMeasuredModes([] { g.ComputeFcorrNow = kFalse; });
        SwitchForms(this, "frmMeasDataAcquisition");
    });
    connect(Action("mnuComputeFcorr"), &QAction::triggered, this, [this] { mnuComputeFcorr_Click(); });
    connect(Action("mnuUseFcorr"), &QAction::triggered, this, [this] {
        const bool on = g.UseMeasuredValues == 0;
        SwitchMeasuredModes([on] { SetMeasuredValuesMode(on); });
        ShowFcorrStatus();
    });
}

QAction* MeasuredValuesScreen::Action(const char* control) const { return menus::Item(*this, control); }

void MeasuredValuesScreen::Load() {
    const int screenWidth = platform::DisplayWidthTwips();
    const int screenHeight = platform::DisplayHeightTwips();
    ResizeTwips(screenWidth * 8 / 10, screenHeight * 8 / 10);
    MoveTwips((screenWidth - WidthTwips()) / 2, static_cast<int>((screenHeight - HeightTwips()) / 2.5));
    {
        const QSignalBlocker block(useFcorr_);
        useFcorr_->setChecked(g.UseMeasuredValues != 0);
    }
    DoHeaderRowForTable();
    SetColComboList();
    // The load chooses the active duct; the first show only draws.
    makeListOfDucts();
    ActivateFirstDuctWhenNone();
    Timer()->start();
}

void MeasuredValuesScreen::showEvent(QShowEvent* event) {
    MeasuredGridScreen::showEvent(event);
    // The shared File > Open loads this screen hidden: the project is
    // computed and shown, and this screen becomes the main one, when it is
    // first shown, so that an open the user cancels leaves the project as
    // it was.
    if (shownOnce_) return;
    shownOnce_ = true;
    g.CurrentMainScreenName = kScreenName;
    mayChooseDuct_ = false;
    ShowProject();
    mayChooseDuct_ = true;
}

void MeasuredValuesScreen::ShowProject() {
    makeListOfDucts();
    DoHeaderRowForTable();
    SetColComboList();
    // The observed ratios are the recompute's, formed in its passes with
    // the rest: shown as it left them.
    upDate();
    AssignValuesToInputValueLabels(g.CurrentId);
    ShowFcorrStatus();
}

void MeasuredValuesScreen::upDate() {
    // The refresh writes nothing; it chooses no duct for another screen this
    // one stands behind.
    const bool inFront = InFrontOrComing();
    menus::SetFileMenuCaptions(*this);
    LayoutMeasGrid();
    makeListOfDucts();
    if (inFront) ActivateFirstDuctWhenNone();
    // The measured modes stay as the project holds them: the refresh shows
    // them (the box, the menu, the button) and stores nothing. Ended here
    // for want of factors, a project opened with this screen loaded, or
    // from it, lost its mode, and with it its sizing and its fan pressure.
    // A project that cannot be computed is told (once) and still shown.
    ComputeSystemUnderTrap(std::string("upDate in ") + kScreenName);
    ShowActiveDuctShape();
    UpdateFigure();
    AssignValuesToInputValueLabels(g.CurrentId);
    makeListOfDucts();
    AssignItemsToList();
    ShowFcorrStatus();
}

// Shown, never stored: the box, the button and the menu show the modes as
// they stand.
void MeasuredValuesScreen::ShowFcorrStatus() {
    if (g.ComputeFcorrNow != 0)
        ShowComputeButton(true);
    else
        ShowComputeButton(false, kIdleCaption);
    const bool enough = FnEnoughMeasuredDucts();
    const bool present = FnFcorrValuesPresent();
    Action("mnuComputeFcorr")->setChecked(g.ComputeFcorrNow != 0);
    for (QAction* a : {Action("mnuComputeFcorr"), Action("mnuAcceptImported"), Action("mnuEvaluateConnections")})
        a->setEnabled(enough);
    cmdComputeFcorrNow()->setEnabled(enough);
    Action("mnuUseFcorr")->setChecked(g.UseMeasuredValues != 0 && present);
    Action("mnuUseFcorr")->setEnabled(enough && present);
    ShowUseFcorrBox(enough && present);
}

void MeasuredValuesScreen::ShowUseFcorrBox(bool enabled) {
    const QSignalBlocker block(useFcorr_);
    useFcorr_->setChecked(g.UseMeasuredValues != 0);
    useFcorr_->setEnabled(enabled);
}

// Ticked, "Compute Fcorr values now" starts the mode; ticked again it ends
// it, as the 9 s tick once did behind the user's back.
void MeasuredValuesScreen::mnuComputeFcorr_Click() {
    SwitchMeasuredModes([] {
        if (g.ComputeFcorrNow != 0)
            MeasuredModeTick();
        else
            StartComputeFcorrNowMode();
    });
    ShowFcorrStatus();
    upDate();
}

void MeasuredValuesScreen::Timer_Timer() {
    MeasuredGridScreen::Timer_Timer();
    ShowUseFcorrBox(FnEnoughMeasuredDucts());
    Action("mnuComputeFcorr")->setChecked(g.ComputeFcorrNow != 0);
    LayoutMeasGrid();
}

void MeasuredValuesScreen::LayoutMeasGrid() {
    if (WidthTwips() < kNarrowWindow) return;
    const int left = platform::PixelsToTwipsX(vsGridTable()->x(), this);
    const int top = platform::PixelsToTwipsY(vsGridTable()->y(), this);
    PlaceGrid(left, top, WidthTwips() - 400 - left, std::max(HeightTwips() - 1200 - top, 1000));
}

void MeasuredValuesScreen::resizeEvent(QResizeEvent* event) {
    MeasuredGridScreen::resizeEvent(event);
    LayoutMeasGrid();
}

void MeasuredValuesScreen::cmdRefresh_Click() { upDate(); }

// Measured mode started or ended changes what every duct computes with (the
// design the modes gave back, the fan's point): the click ends, as every
// user action does, with the recompute, or the screens would show the
// results of the mode just left.
void MeasuredValuesScreen::chkUseFcorrValues_Click(bool ticked) {
    SwitchMeasuredModes([ticked] { SetMeasuredValuesMode(ticked); });
    ShowFcorrStatus();
    upDate();
}

void MeasuredValuesScreen::mnuRemoveValuesChoice_Click(int index) {
    if (index < 0 || index >= kRemoveValuesChoices) return;
    const std::string question = std::string("Are you sure you want to ") + kRemoveValuesCaptions[index] + "?";
    if (MsgBox(question, vbYesNo) != vbYes) return;
    DoCommandOrTellWhyNot([index] { RemoveMeasuredValues(index); }, "");
    // Too few measured ducts or no factors left: the modes end with them.
    SwitchMeasuredModes(KeepMeasuredModeOnlyWithFactors);
    // The table shows what is left, not the values just deleted.
    upDate();
}

std::string MeasuredValuesScreen::TooltipId(Int id) const { return Str(id); }

}  // namespace tml
