#include "screens/help/help_screen.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/store.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"

namespace tml {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::SetGeometryTwips;

namespace {

// The designed layout, in twips: the text box's left edge and width give
// the window its width; the button, which wraps a long title onto a second
// line, is centred above the text box.
constexpr int kTextLeft = 1000;
constexpr int kTextWidth = 5000;
constexpr int kWindowHeight = 8400;
constexpr int kButtonWidth = 4800;
constexpr int kButtonHeight = 615;
constexpr int kButtonTop = 50;
// The enlarged text box: a margin all round, below the button.
constexpr int kMargin = 150;
constexpr int kEnlargedTop = 840;
// The default tab stops of a rich text box: every half inch.
constexpr int kTabStop = 720;
constexpr int kTickMs = 2000;

// Topics a screen keeps as placeholders are titled "dummy...".
bool Listed(const std::string& title) {
    if (title.empty()) return false;
    std::string head = title.substr(0, 5);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head != "dummy";
}

// The texts end their lines with CR LF; the box breaks paragraphs at LF.
QString PlainText(const std::string& text) {
    QString plain = QString::fromStdString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QChar('\r'), QChar('\n'));
    return plain;
}

}  // namespace

HelpScreen::HelpScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent), buttonWidth_(kButtonWidth) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    cmdHelp_ = new platform::CommandButton(QString(), client);
    cmdHelp_->setObjectName("cmdHelp");
    rtBox_ = new QTextEdit(client);
    rtBox_->setObjectName("RTBox");
    rtBox_->setReadOnly(true);
    rtBox_->setLineWrapMode(QTextEdit::WidgetWidth);
    rtBox_->setTabStopDistance(platform::TwipsToPixelsX(kTabStop, rtBox_));
    rtBox_->hide();
    rtBox_->installEventFilter(this);
    rtBox_->viewport()->installEventFilter(this);
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kTickMs);

    // The topic menu is the bar's hidden Help menu, shown only as a pop-up.
    QMenu* menu = topicMenu();
    for (int i = 0; i < kTopicEntries; ++i) {
        QAction* entry = menu->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuHelpStuff(%1)").arg(i));
        entry->setCheckable(true);
        entry->setVisible(false);
        entry->setEnabled(false);
        connect(entry, &QAction::triggered, this, [this, i] { mnuHelpStuff_Click(i); });
        entries_[i] = entry;
    }
    connect(menu, &QMenu::aboutToHide, this, [this] { writeHelpText(current_); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    ResizeTwips(2 * kTextLeft + kTextWidth, kWindowHeight);
}

QMenu* HelpScreen::topicMenu() const { return menus::Menu(*this, "mnuHelp"); }

QAction* HelpScreen::topicEntry(int i) const { return i >= 0 && i < kTopicEntries ? entries_[i] : nullptr; }

void HelpScreen::Load() {
    // 1., 2. Sized by the text box, then centred a little above the middle.
    ResizeTwips(2 * kTextLeft + kTextWidth, kWindowHeight);
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2,
              static_cast<int>((platform::DisplayHeightTwips() - HeightTwips()) / 2.5));
    rtBox_->show();
    // 3.
    current_ = std::clamp<int>(g.HelpTopicIndex, 0, 18);
    // 4., 5.
    ShowTopics();
    timer1_->start();
}

void HelpScreen::ShowProject() {
    ShowValues();
}

void HelpScreen::ShowValues() {
    // A topic reports the project open now (another opened since, an input
    // given since), not the one the topics were first written for.
    ShowTopics();
}

void HelpScreen::ShowTopics() {
    menus::RemakeHelpTopics();
    // Only the topics of the screen that asked: entries past its last topic
    // stay hidden, whatever titles another screen left there.
    const int last = std::clamp<int>(g.HelpScreenNumber, 0, kTopicEntries - 1);
    for (int i = 0; i < kTopicEntries; ++i) {
        const bool listed = i <= last && Listed(g.HelpTitle[i]);
        entries_[i]->setText(listed ? QString::fromStdString(g.HelpTitle[i]) : QString());
        entries_[i]->setVisible(listed);
        entries_[i]->setEnabled(listed);
    }
    writeHelpText(current_);
}

void HelpScreen::Unloading() { timer1_->stop(); }

void HelpScreen::writeHelpText(int k) {
    if (k < 0 || k > 18) return;
    enlarged_ = false;
    cmdHelp_->setText(QString::fromStdString(g.HelpTitle[k]));
    Arrange();
    // The text is set only when it differs from the one shown, so that the
    // re-show every 2 s keeps the reader's place in a long topic.
    const QString text = PlainText(g.HelpText[k]);
    if (text != shown_ || rtBox_->toPlainText() != text) {
        rtBox_->setPlainText(text);
        shown_ = text;
    }
}

void HelpScreen::Arrange() {
    const int w = ClientWidthTwips();
    const int h = ClientHeightTwips();
    if (enlarged_) {
        buttonWidth_ = w - 2 * kMargin;
        SetGeometryTwips(cmdHelp_, kMargin, kButtonTop, buttonWidth_, kButtonHeight);
        cmdHelp_->GrowToFitCaption();
        SetGeometryTwips(rtBox_, kMargin, kEnlargedTop, w - 2 * kMargin, h - kEnlargedTop - kMargin);
        return;
    }
    SetGeometryTwips(cmdHelp_, w / 2 - buttonWidth_ / 2, kButtonTop, buttonWidth_, kButtonHeight);
    cmdHelp_->GrowToFitCaption();
    const int top = kButtonTop + static_cast<int>(std::lround(1.3 * PixelsToTwipsY(cmdHelp_->height(), this)));
    // A window shorter than the box's top still gives the box a height.
    const int height = static_cast<int>(std::lround(0.8 * std::abs(h - top)));
    SetGeometryTwips(rtBox_, static_cast<int>(std::lround(0.1 * w)), top, static_cast<int>(std::lround(0.85 * w)),
                     height);
}

// The area below the menu bar, worked out from the window itself so that it
// holds before the window was first shown and laid out.
int HelpScreen::ClientWidthTwips() const { return PixelsToTwipsX(width(), this); }

int HelpScreen::ClientHeightTwips() const {
    const QMenuBar* bar = menuBar();
    const int barHeight = bar->isVisibleTo(this) ? bar->heightForWidth(width()) : 0;
    return PixelsToTwipsY(height() - std::max(barHeight, 0), this);
}

// The topic list centred under the button, hanging from its lower edge:
// hung from the button's middle it covered the button, and with it the
// title of the topic the user is reading.
void HelpScreen::cmdHelp_Click() {
    QMenu* menu = topicMenu();
    const QPoint below = cmdHelp_->mapToGlobal(QPoint(cmdHelp_->width() / 2, cmdHelp_->height()));
    menu->popup(below - QPoint(menu->sizeHint().width() / 2, 0));
}

void HelpScreen::mnuHelpStuff_Click(int i) {
    current_ = i;
    // A mark stays on every topic chosen, the one chosen again included.
    entries_[i]->setChecked(true);
    writeHelpText(i);
}

void HelpScreen::Timer1_Timer() { writeHelpText(current_); }

void HelpScreen::RTBox_Click() {
    enlarged_ = true;
    Arrange();
    timer1_->stop();
}

bool HelpScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rtBox_->viewport() && event->type() == QEvent::MouseButtonPress) RTBox_Click();
    // Once the box has lost the focus the timer brings the normal layout
    // back at its next tick.
    if (watched == rtBox_ && event->type() == QEvent::FocusOut) timer1_->start();
    return Screen::eventFilter(watched, event);
}

void HelpScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    // Resized by the user or to fit its menu bar: the layout follows at once.
    Arrange();
}

}  // namespace tml
