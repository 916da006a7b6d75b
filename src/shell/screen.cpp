#include "shell/screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <algorithm>

#include "model/errortrap.h"
#include "model/shown_model.h"
#include "platform/twips.h"
#include "platform/window_frame.h"
#include "platform/window_states.h"
#include "platform/widgets.h"
#include "shell/commands.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/showpath.h"
#include "shell/switchforms.h"

namespace tml {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

Screen::Screen(const ScreenRow& row, QWidget* parent) : QMainWindow(parent), row_(row), name_(row.name) {
    // A screen left is kept as maximised or not by its state: the state as
    // the desktop has it, whichever window manager keeps it.
    platform::FollowWindowStatesTheDesktopDeletes();
    setObjectName(QString::fromLatin1(row.name));
    setWindowTitle(QString::fromStdString(row.caption));
    // The bar as designed; the screen's own constructor fills its own menus.
    returnItem_ = menus::BuildMenuBar(*this);
    menuBar()->installEventFilter(this);
}

Screen::~Screen() { ScreenRegistry::instance().NoteGone(this); }

int Screen::TopTwips() const { return PixelsToTwipsY(y(), this); }
int Screen::LeftTwips() const { return PixelsToTwipsX(x(), this); }
int Screen::WidthTwips() const { return PixelsToTwipsX(width(), this); }
int Screen::HeightTwips() const { return PixelsToTwipsY(height(), this); }

void Screen::MoveTwips(int left, int top) {
    move(TwipsToPixelsX(left, this), TwipsToPixelsY(top, this));
    if (isVisible()) KeepOnDisplay();
}

void Screen::ResizeTwips(int width, int height) {
    resize(TwipsToPixelsX(width, this), TwipsToPixelsY(height, this));
    if (isVisible()) KeepOnDisplay();
}

void Screen::Load() {
    // A screen without a placement of its own sits in the upper middle of the
    // desktop.
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, (platform::DisplayHeightTwips() - HeightTwips()) / 4);
}

int Screen::MenuBarWidth() const {
    // As the bar lays its titles out: each title's text in the style's item
    // frame, the spacing between them, the bar's margins and frame.
    const QMenuBar* bar = menuBar();
    const QStyle* style = bar->style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    const int margins = 2 * (style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) +
                             style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar));
    int width = margins;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, action->text());
        width += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, bar).width() + spacing;
    }
    return width;
}

bool Screen::event(QEvent* event) {
    // A window manager may give a maximised window back its size and place
    // before it tells that the window is no longer maximised: the place it
    // has when the state is told is one it has had as well, the latest.
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                        event->type() == QEvent::WindowStateChange;
    if (placed && !platform::SizedByTheDesktop(*this) &&
        (placesHad_.empty() || geometry() != placesHad_.front().area)) {
        const QWindow* handle = windowHandle();
        placesHad_.push_front({geometry(), handle ? handle->frameMargins() : QMargins()});
        if (placesHad_.size() > 4) placesHad_.pop_back();
    }
    return QMainWindow::event(event);
}

QRect Screen::OwnGeometry() const {
    if (!platform::SizedByTheDesktop(*this)) return geometry();
    // A window manager that maximises a window from its title bar may take
    // its border off, size it and place it before it tells the new state:
    // while the window still counts as not maximised, it has places that
    // are the manager's steps, framed as it is now. Its own place is the
    // latest it had in another frame, of another size. Qt keeps a place of
    // its own, but reads it when the state is told, too late for such a
    // manager; it is right for a window maximised by the program before it
    // was shown, which had no place since.
    const QWindow* handle = windowHandle();
    const QMargins frameNow = handle ? handle->frameMargins() : QMargins();
    for (const PlaceHad& place : placesHad_)
        if (place.frame != frameNow && place.area.size() != size()) return place.area;
    // A desktop that frames a maximised window as any other told its state
    // before it moved it, if it moved it at all.
    if (!placesHad_.empty()) return placesHad_.front().area;
    return normalGeometry();
}

void Screen::FitWidthToMenuBar() {
    if (platform::SizedByTheDesktop(*this)) return;
    const QScreen* display = screen();
    const QMargins frame = platform::FrameMarginsOf(*this);
    // The room of the area is the display's less the frame round it: a
    // window as wide as the display with its frame beside would be
    // narrowed again and moved at each showing.
    const int room = display ? display->availableGeometry().width() - frame.left() - frame.right() : width();
    const int needed = std::min(MenuBarWidth(), room);
    if (width() < needed) resize(needed, height());
    KeepOnDisplay();
}

void Screen::KeepOnDisplay() {
    if (platform::SizedByTheDesktop(*this)) return;
    const QScreen* display = screen();
    if (!display) return;
    const QRect room = display->availableGeometry();
    // The frame the window manager adds, kept as it is.
    const QMargins margins = platform::FrameMarginsOf(*this);
    const QRect frame = geometry().marginsAdded(margins);
    const int w = std::min(frame.width(), room.width()), h = std::min(frame.height(), room.height());
    const QSize area(w - margins.left() - margins.right(), h - margins.top() - margins.bottom());
    const int x = std::clamp(frame.x(), room.left(), room.left() + room.width() - w);
    const int y = std::clamp(frame.y(), room.top(), room.top() + room.height() - h);
    // By its area, as SwitchForms places it: move() would place the frame
    // or the area by whether the desktop has framed it yet.
    if (area != size() || x != frame.x() || y != frame.y())
        setGeometry(QRect(QPoint(x + margins.left(), y + margins.top()), area));
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    // A timer of a hidden screen, whoever started it, waits until the screen
    // is shown: nothing of a screen the user cannot see runs meanwhile.
    if (event->type() == QEvent::Timer && watched->parent() == this) {
        if (auto* timer = qobject_cast<QTimer*>(watched)) {
            if (!isVisible() || unloading_) {
                timer->stop();
                if (!unloading_ && std::find(pausedTimers_.begin(), pausedTimers_.end(), timer) == pausedTimers_.end())
                    pausedTimers_.push_back(timer);
                return true;
            }
            // A tick shows; it stores nothing.
            const ShowPath ticking(name_, "timer");
            return timer->event(event);
        }
    }
    if (watched == menuBar() && isVisible()) switch (event->type()) {
            case QEvent::ActionAdded:
            case QEvent::ActionChanged:
            case QEvent::ActionRemoved: FitWidthToMenuBar(); break;
            default: break;
        }
    return QMainWindow::eventFilter(watched, event);
}

void Screen::UnloadByProgram() { ScreenRegistry::instance().Unload(this); }

void Screen::MarkUnloading() {
    if (unloading_) return;
    // Marked before the screen's own step runs: a step that raises leaves
    // the window unloading all the same.
    unloading_ = true;
    pausedTimers_.clear();
    for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) t->stop();
    Unloading();
}

void Screen::upDate() { menus::RefreshStandardMenus(*this); }

bool Screen::ShowCurrentProject() {
    if (rebuilding_ || unloading_) return false;
    const ProjectGeneration before = shown_;
    const bool rebuild = !(CurrentGeneration() == before);
    if (!rebuild && FnModelValueVersion() == shownValues_) return false;
    QScopedValueRollback guard(rebuilding_, true);
    // A project that cannot be computed raises in many a screen's refresh:
    // the screen shows what it can, and the user, told once, is not told
    // again by every screen that shows the project.
    const RefreshOfScreens refresh;
    ComputeBeforeShowing();
    // Brought to the front, the screen may choose its active duct; behind
    // the screen in use it changes nothing at all.
    const bool behind = isVisible() && ScreenRegistry::instance().FrontScreen() != this;
    const ShowPath showing(name_, rebuild ? "ShowProject" : "ShowValues", !behind);
    if (rebuild) {
        RunUnderErrorTrap("ShowProject in " + name_, [&] {
            if (CurrentGeneration().project != before.project) ForgetProject();
            menus::ShowProjectInMenus(*this);
            ShowProject();
        });
    } else {
        RunUnderErrorTrap("ShowValues in " + name_, [&] { ShowValues(); });
    }
    // What the refresh itself moved (links it tidied, values it computed) it
    // has shown as well.
    shown_ = CurrentGeneration();
    shownValues_ = FnModelValueVersion();
    return true;
}

void Screen::NoteShowsCurrentValues() {
    if (CurrentGeneration() == shown_) shownValues_ = FnModelValueVersion();
}

void Screen::NoteShowsCurrentProject() {
    shown_ = CurrentGeneration();
    shownValues_ = FnModelValueVersion();
    // A screen loaded without being shown (a table the report reads) waits
    // with its timers until it is shown: none of them is even pending.
    if (isVisible())
        WatchTimers();
    else
        PauseTimers();
}

void Screen::WatchTimers() {
    for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) t->installEventFilter(this);
}

void Screen::PauseTimers() {
    WatchTimers();
    for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (!t->isActive()) continue;
        t->stop();
        if (std::find(pausedTimers_.begin(), pausedTimers_.end(), t) == pausedTimers_.end())
            pausedTimers_.push_back(t);
    }
}

void Screen::ResumeTimers() {
    WatchTimers();
    const std::vector<QTimer*> paused = std::move(pausedTimers_);
    pausedTimers_.clear();
    const auto timers = findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    for (QTimer* t : paused)
        if (std::find(timers.begin(), timers.end(), t) != timers.end()) t->start();
}

bool Screen::UserCloseRequest() { return menus::UserCloseRequest(*this); }

void Screen::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        event->accept();
        return;
    }
    // A switch the user set and has not left yet goes with the window, as it
    // goes with every other command; a refused entry keeps the window open.
    if (!platform::CommitEditInProgress(this)) {
        event->ignore();
        return;
    }
    if (UserCloseRequest()) {
        ScreenRegistry::instance().Unload(this);
        event->accept();
    } else {
        event->ignore();
    }
}

void Screen::showEvent(QShowEvent* event) {
    // However it came to be shown (a switch, a window over another, a
    // restore), it shows the project now open.
    ShowCurrentProject();
    FitWidthToMenuBar();
    QMainWindow::showEvent(event);
    ScreenRegistry::instance().NoteShown(this);
    ResumeTimers();
}

void Screen::hideEvent(QHideEvent* event) {
    PauseTimers();
    QMainWindow::hideEvent(event);
}

}  // namespace tml
