#include "screens/settings/toggles_screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>

#include "engine/entrycheck.h"
#include "engine/prepare.h"
#include "files/savedproject.h"
#include "model/screensizing.h"
#include "model/store.h"
#include "model/toggles.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "screens/settings/toggles_texts.h"

namespace tml {

using platform::SetGeometryTwips;

namespace {

const QColor kPanelColour(255, 224, 192);  // light orange behind each group
constexpr int kPanelMargin = 100;          // twips around a group
constexpr int kBoxLeft = 240;              // left offset of the boxes within a group
constexpr int kBoxHeight = 300;
constexpr int kMaximizeBox = 11;
constexpr int kNeverShownBox = 14;

struct Group {
    const char* caption;
    int left, top, width, height;
    std::vector<int> boxes;  // top to bottom
};
const Group kGroups[3] = {
    {"Toggles for all users", 360, 360, 5400, 1500, {1, 2, 0}},
    {"Program choices", 360, 2160, 5400, 780, {13}},
    {"Toggles for experts", 6120, 360, 6600, 2580, {4, 5, 8, 6, 7}},
};
constexpr int kFirstBoxTop = 360;
constexpr int kBoxSpacing = 420;
// Outside the groups (placed once the groups are fitted): box 3 at the
// window's left margin below the program choices, box 11 below the experts'
// group.
constexpr int kBox3Top = 3240;
constexpr int kBox11Top = 3240;

// Boxes greyed while the measured-values mode is on: the flags it switches
// off (automatic sizing, dampers, airflows at the fan's level, very small
// diameters) and the one it needs on.
constexpr int kVerySmallDiametersBox = 3;
constexpr int kRuledByMeasuredValues[] = {1, 2, kVerySmallDiametersBox, 6, kNeverShownBox};

}  // namespace

TogglesScreen::TogglesScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    QWidget* panels[3];
    for (int g = 0; g < 3; ++g) {
        const Group& group = kGroups[g];
        panels[g] = platform::ColouredPanel(client, kPanelColour);
        panels[g]->setObjectName(QString("cmdBackGround(%1)").arg(g));
        auto* frame = new QGroupBox(group.caption, client);
        frame->setObjectName(QString("frameToggles(%1)").arg(g));
        frame->setToolTip("For program actions");
        SetGeometryTwips(frame, group.left, group.top, group.width, group.height);
        frames_[g] = frame;
    }

    for (const Toggle& t : Toggles()) {
        QWidget* parentOfBox = client;
        int left = kBoxLeft, top = 0;
        for (int g = 0; g < 3; ++g) {
            const auto& list = kGroups[g].boxes;
            for (std::size_t k = 0; k < list.size(); ++k)
                if (list[k] == t.box) {
                    parentOfBox = frames_[g];
                    top = kFirstBoxTop + static_cast<int>(k) * kBoxSpacing;
                }
        }
        if (t.box == 3) top = kBox3Top;
        if (t.box == kMaximizeBox) {
            left = kGroups[2].left + kBoxLeft;
            top = kBox11Top;
        }
        auto* box = new QCheckBox(QString::fromLatin1(t.caption), parentOfBox);
        box->setObjectName(QString("chkToggles(%1)").arg(t.box));
        box->setToolTip(QString::fromLatin1(t.toolTip));
        SetGeometryTwips(box, left, top, 3000, kBoxHeight);
        const int index = t.box;
        // clicked comes from the user only: a box set by the program stores nothing.
        connect(box, &QCheckBox::clicked, this, [this, index] { chkToggles_Click(index); });
        platform::OnFocusChange(box, [this, index](bool gained) {
            if (!gained) chkToggles_LostFocus(index);
        });
        boxes_[t.box] = box;
    }
    boxes_[kNeverShownBox]->hide();
    FitGroups(panels);

    timer_ = new QTimer(this);
    timer_->setObjectName("timerToggles");
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, &TogglesScreen::timerToggles_Timer);

    menus::SetHelpTopics(*this, menus::NumberedHelpTopics(kTogglesHelpTopics, TogglesHelpTitle, TogglesHelpText)());

}

void TogglesScreen::FitGroups(QWidget* const (&panels)[3]) {
    // Each group as large as its boxes need (their captions as this
    // platform's font draws them), the experts' group to the right of the
    // others, the window around them all.
    const int margin = platform::TwipsToPixelsX(kBoxLeft, this);
    for (int g = 0; g < 3; ++g) {
        QRect needed = frames_[g]->rect();
        for (const QObject* child : frames_[g]->children())
            if (auto* box = qobject_cast<const QCheckBox*>(child))
                needed = needed.united(box->geometry().adjusted(0, 0, margin, margin / 2));
        frames_[g]->resize(needed.size());
    }
    const int leftWidth = std::max(frames_[0]->width(), frames_[1]->width());
    for (int g = 0; g < 2; ++g) frames_[g]->resize(leftWidth, frames_[g]->height());
    frames_[1]->move(frames_[0]->x(), frames_[0]->geometry().bottom() + platform::TwipsToPixelsY(300, this));
    frames_[2]->move(frames_[0]->geometry().right() + platform::TwipsToPixelsX(360, this), frames_[0]->y());
    const int pad = platform::TwipsToPixelsX(kPanelMargin, this);
    for (int g = 0; g < 3; ++g) panels[g]->setGeometry(frames_[g]->geometry().adjusted(-pad, -pad, pad, pad));

    const int below = platform::TwipsToPixelsY(240, this);
    boxes_[3]->move(margin, std::max(frames_[1]->geometry().bottom(), frames_[0]->geometry().bottom()) + below);
    boxes_[kMaximizeBox]->move(frames_[2]->x() + margin,
                               std::max(frames_[2]->geometry().bottom() + below, boxes_[3]->y()));
    const int right = std::max(frames_[2]->geometry().right(), boxes_[kMaximizeBox]->geometry().right()) + margin;
    const int bottom = std::max(boxes_[3]->geometry().bottom(), boxes_[kMaximizeBox]->geometry().bottom()) + margin;
    resize(right, bottom + menuBar()->sizeHint().height());
}

void TogglesScreen::Load() {
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 3);
    SetChkToggles();
    boxes_[13]->setEnabled(true);
    boxes_[13]->show();
    timer_->start();
}

void TogglesScreen::Unloading() { timer_->stop(); }

void TogglesScreen::upDate() {
    SetChkToggles();
    Screen::upDate();
}

void TogglesScreen::SetChkToggles() {
    for (const auto& [box, check] : boxes_) check->setChecked(ToggleFlag(box) != 0);
    const bool free = g.UseMeasuredValues == 0;
    for (int box : kRuledByMeasuredValues) boxes_[box]->setEnabled(free);
    // The mode rules very small diameters out: a project that holds them
    // with the mode on (set on the measured-values screen, or saved so) shows
    // the box as the mode has it; the user's next click here clears the flag.
    if (!free) boxes_[kVerySmallDiametersBox]->setChecked(false);
}

void TogglesScreen::SetTogglesForUseOfMeasuredValues() {
    // Before a Components item switches away: the boxes show the switches
    // the project holds, and none is written. The rules between them are
    // applied where the user ticks a box; applied here, a project opened in
    // measured mode with its sizing on lost its sizing (and kept a design of
    // switches it never had) whenever the user only passed through.
    SetChkToggles();
}

void TogglesScreen::KeepSettingsSwitchesOn() {
    // The program's own settings, kept across projects, not the project's.
    g.ReservedSettingsFlag = kTrue;
    g.UnloadScreenOnSwitch = kTrue;
}

void TogglesScreen::ResetTogglesFromChkValues(int box) {
    KeepSettingsSwitchesOn();
    const Flag on = boxes_[box]->isChecked() ? kTrue : kFalse;
    DoCommandOrTellWhyNot(
        [box, on] {
            ToggleFlag(box) = on;
            // Measured mode ended here completes the inputs as its end on the
            // measured values screen does; a duct whose inputs cannot be
            // completed is the project's error, told by the recompute that
            // follows.
            if (ApplyToggleExclusions()) (void)PrepareProjectInputs();
        },
        "");
    SetChkToggles();
}

void TogglesScreen::chkToggles_Click(int box) {
    ResetTogglesFromChkValues(box);
    if (box == kMaximizeBox) SetUpFormsAndControls();
}

void TogglesScreen::chkToggles_LostFocus(int box) {
    if (box == kMaximizeBox && boxes_[box]->isChecked()) SetUpFormsAndControls();
    KeepSettingsSwitchesOn();
    SetChkToggles();
}

void TogglesScreen::timerToggles_Timer() {
    // The tick shows the switches of the project now open and writes none of
    // them: its pass applied the measured mode's rules to a project opened
    // or looked at (a file's sizing switched off, the design's switches
    // kept), where a program that never showed the screen keeps the file's.
    if (isVisible() && ScreenRegistry::instance().FrontScreen() == this) KeepSettingsSwitchesOn();
    SetChkToggles();
}

QCheckBox* TogglesScreen::chkToggles(int box) const {
    const auto it = boxes_.find(box);
    return it == boxes_.end() ? nullptr : it->second;
}

QGroupBox* TogglesScreen::frameToggles(int index) const { return frames_[index]; }

}  // namespace tml
