#include "shell/switchforms.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/generation.h"
#include "model/screensizing.h"
#include "model/store.h"
#include "model/ui.h"
#include "platform/qt_ui.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/showpath.h"

namespace tml {

PreviousFormStore& PreviousForm() {
    static PreviousFormStore store;
    return store;
}

namespace {

bool IsMaximized(const QWidget& w) { return w.windowState() & Qt::WindowMaximized; }

// A screen is kept and put back by the corner of its own area, inside the
// frame a desktop may draw round it. That frame is known only once a window
// manager has framed the window shown: a window just loaded, or shown a
// moment ago, counts none, and a position that counts the frame would be
// read on one corner and set on the other (the screen crept up by its title
// bar at each Return). The area's corner is the same whenever it is read or
// set, framed or not. A maximised screen is kept by its own place, where it
// stands again once the user unmaximises it (the corner of the maximised
// window is the display's), and by its own size there: loaded afresh, a
// screen shown maximised is never seen at the size its showing would fit
// it to, and a window manager gives it back the size it was shown with.
QRect KeptArea(const Screen& s) {
    const QRect own = s.OwnGeometry();
    return {platform::PixelsToTwipsX(own.x(), &s), platform::PixelsToTwipsY(own.y(), &s),
            platform::PixelsToTwipsX(own.width(), &s), platform::PixelsToTwipsY(own.height(), &s)};
}

void PutBack(Screen& s, const PreviousFormStore& kept) {
    // Kept loaded and still maximised, it stands as it was left, and keeps
    // its own place for the unmaximise.
    if (kept.maximized && IsMaximized(s)) return;
    if (IsMaximized(s)) s.setWindowState(s.windowState() & ~Qt::WindowMaximized);
    const QSize size = kept.maximized && kept.width > 0 && kept.height > 0
                           ? QSize(platform::TwipsToPixelsX(kept.width, &s), platform::TwipsToPixelsY(kept.height, &s))
                           : s.size();
    // setGeometry, never move(): a window's move() places its frame or its
    // area by whether the desktop has framed it yet.
    s.setGeometry(
        QRect(QPoint(platform::TwipsToPixelsX(kept.left, &s), platform::TwipsToPixelsY(kept.top, &s)), size));
    if (s.isVisible()) s.KeepOnDisplay();
}

// Maximised once placed and captioned: its place, and its width fitted to
// its menu bar as every showing fits it, are what it goes back to when the
// user unmaximises it.
void MaximizeAgain(Screen& s) {
    if (IsMaximized(s)) return;
    s.FitWidthToMenuBar();
    s.setWindowState(s.windowState() | Qt::WindowMaximized);
}

}  // namespace

void SwitchForms(Screen* from, const std::string& to) {
    auto& registry = ScreenRegistry::instance();
    PreviousFormStore& previous = PreviousForm();

    // What the user was typing on the screen left is stored first, as
    // leaving the box would store it; a refused entry keeps the user here.
    if (from && !platform::CommitEditInProgress(from)) return;
    ComputeWhatTheUserChanged();
    const bool isReturn = (to == kPreviousForm);
    // The screen brought to the front may choose its active duct.
    const ShowPath showing(from ? from->name() : std::string(), isReturn ? "Return" : "leaving for another screen",
                           true);

    // 1. The target, or the screen last left on a return.
    std::string targetName = to;
    if (isReturn) {
        if (previous.name.empty()) {
            MsgBox("You don't have a previous form to return to.", vbOKOnly);
            return;
        }
        targetName = previous.name;
    }

    // The caption and position of the screen left, as they are now: the
    // target's load handler may not change them, and `from` may be the target.
    // A screen without a caption of its own (the splash screen) is shown
    // under the program's name, and is named so on the Return item.
    std::string fromCaption = from ? from->caption() : std::string();
    if (fromCaption.empty()) fromCaption = platform::kProgramTitle;
    const std::string fromName = from ? from->name() : std::string();
    const QRect fromArea = from ? KeptArea(*from) : QRect();
    const bool fromMaximized = from && IsMaximized(*from);
    const PreviousFormStore stored = previous;

    // 2. The target's default instance; loading it runs its load handler
    // before anything below is set. A screen loaded before shows the project
    // now open before it is shown.
    Screen* target = registry.Get(targetName);
    target->ShowCurrentProject();

    // 3. Place, point the Return item back, show.
    if (isReturn) PutBack(*target, stored);
    if (QAction* item = target->returnItem()) {
        switch (target->row().rule) {
            case SwitchRule::Full:
                item->setEnabled(true);
                // A screen's caption shows its "&" as it is ("Length & Elbows").
                item->setText("Return to " + platform::PlainCaption(QString::fromStdString(fromCaption)));
                break;
            case SwitchRule::EnableReturn: item->setEnabled(true); break;
            case SwitchRule::AboutBox:
            case SwitchRule::NoReturn: break;
        }
    }
    if (isReturn && stored.maximized) MaximizeAgain(*target);
    target->show();
    target->raise();
    target->activateWindow();
    // Raised while already shown (the screen left stays shown while screens
    // are not unloaded on a switch), it is the screen in front all the same.
    registry.NoteShown(target);

    // 4. Remember the screen left, on a return too.
    if (from) {
        previous.loaded = true;
        previous.name = fromName;
        previous.top = fromArea.y();
        previous.left = fromArea.x();
        previous.maximized = fromMaximized;
        previous.width = fromMaximized ? fromArea.width() : 0;
        previous.height = fromMaximized ? fromArea.height() : 0;
    }

    // 5. Unload the screen left. A screen that switched to itself is the one
    // just shown and stays, whatever else is loaded.
    if (from && from != target && (g.UnloadScreenOnSwitch || g.ReportInProgress) &&
        registry.LoadedWindowCount() > 3)
        registry.Unload(from);

    target->SwitchedTo();
}

Screen* ShowOver(const std::string& name) {
    ComputeWhatTheUserChanged();
    const ShowPath showing(name, "shown over the screen in front", true);
    Screen* s = ScreenRegistry::instance().Get(name);
    s->show();
    s->raise();
    s->activateWindow();
    // Raised while already shown, it is the screen in front all the same.
    ScreenRegistry::instance().NoteShown(s);
    return s;
}

namespace {

class ShellNavigator final : public Navigator {
public:
    void SwitchForms(const std::string& fromScreen, const std::string& toScreen) override {
        // A screen that is not loaded is not left: nothing is stored for it.
        tml::SwitchForms(ScreenRegistry::instance().Find(fromScreen), toScreen);
    }
};

// A command moved the project's generation or changed values: the screens
// shown follow it as soon as the command has ended, before the user's next
// action. The window the command ran in has refreshed what its command
// changed; every other screen shown (one shown over another, one behind)
// refreshes from the model.
bool upToDatePending = false;
QPointer<QWidget> commandWindow;
bool mayBeTyping = false;  // the command was a key that may be part of an entry
void QueueUpToDate(QWidget* window, bool typing = false) {
    commandWindow = window;
    mayBeTyping = typing;
    if (upToDatePending || !QCoreApplication::instance()) return;
    upToDatePending = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            upToDatePending = false;
            QWidget* ranIn = commandWindow;
            commandWindow = nullptr;
            // A key of an entry still being typed is no command's end: the
            // screens behind wait for the entry to end (one of them
            // recomputing the system would change the model under the keys
            // still to come). Its end (Enter, Tab, a click) is a command.
            if (mayBeTyping && ranIn && platform::EditInProgress(ranIn)) return;
            // The screen the command ran in has shown what its command
            // changed; what the recompute then made it shows as every other.
            if (auto* s = qobject_cast<Screen*>(ranIn); s && s->isVisible()) s->NoteShowsCurrentValues();
            ComputeWhatTheUserChanged();
            BringShownScreensUpToDate();
        },
        Qt::QueuedConnection);
}
void ProjectChanged() { QueueUpToDate(nullptr); }

// What ends a user's command: a key, a click, something dropped. Watched for
// every window of the program, before the window handles it.
class CommandWatch final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        NoteCommandBegins(watched, event);
        switch (event->type()) {
            case QEvent::KeyPress: {
                if (!watched->isWidgetType()) break;
                // Enter, Tab and Escape end an entry; a key with Ctrl or Alt
                // is a command of its own.
                const auto* key = static_cast<const QKeyEvent*>(event);
                const bool ends = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                  key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                                  key->key() == Qt::Key_Escape ||
                                  (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
                QueueUpToDate(static_cast<QWidget*>(watched)->window(), !ends);
                break;
            }
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Drop:
            case QEvent::InputMethod:
                if (watched->isWidgetType()) QueueUpToDate(static_cast<QWidget*>(watched)->window());
                break;
            default: break;
        }
        return false;
    }

private:
    // A key or a click on a screen begins a command of the user's, whose
    // refreshes may tell an error. A click in a message box (its OK) is
    // none: a timer then ticking would add a box to the one just closed.
    static void NoteCommandBegins(QObject* watched, QEvent* event) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Drop:
            case QEvent::InputMethod:
                if (watched->isWidgetType() && qobject_cast<Screen*>(static_cast<QWidget*>(watched)->window()))
                    NoteUserCommandBegins();
                break;
            default: break;
        }
    }
};

// The loaded windows in the order they were loaded; the previous-screen
// store, which is never shown, counts last and is never placed.
class ShellWindows final : public ScreenWindows {
public:
    int LoadedWindowCount() override { return ScreenRegistry::instance().LoadedWindowCount(); }
    void PlaceWindow(int index, int left, int top, int width, int height) override {
        const auto screens = ScreenRegistry::instance().LoadedScreens();
        if (index < 0 || index >= static_cast<int>(screens.size())) return;
        Screen* s = screens[static_cast<std::size_t>(index)];
        s->ResizeTwips(width, height);
        s->MoveTwips(left, top);
    }
    int DisplayWidth() override { return platform::DisplayWidthTwips(); }
    int DisplayHeight() override { return platform::DisplayHeightTwips(); }
};

}  // namespace

void InstallShellServices() {
    static ShellNavigator navigator;
    static ShellWindows windows;
    InstallNavigator(&navigator);
    InstallScreenWindows(&windows);
    SetProjectChangeListener(&ProjectChanged);
    // The errors of a project that cannot be computed are told once for the
    // project, compared as its file would hold it.
    static NotedProject errorsToldOn;
    SetProjectNoteOfErrorsTold(&errorsToldOn);
    // An error raised on a project that cannot be computed is the project's.
    SetProjectComputationOfErrorsTold(&TheProjectComputation());
    if (QCoreApplication* app = QCoreApplication::instance()) {
        static CommandWatch* watch = nullptr;
        if (!watch) {
            watch = new CommandWatch;
            watch->setParent(app);
            app->installEventFilter(watch);
        }
    }
    // A box shown while no window is active (a file dialog just closed)
    // stands over the screen in front.
    platform::SetOwnerOfBoxes([]() -> QWidget* { return ScreenRegistry::instance().FrontScreen(); });
    // A box's edit taken back by Escape may have stored key by key: its
    // screen shows the model as it is again.
    platform::TakeBackEscapedEdits([](QWidget* window) {
        if (auto* s = qobject_cast<Screen*>(window); s && !s->isUnloading()) {
            s->ShowValues();
            s->NoteShowsCurrentValues();
        }
    });
}

void ComputeWhatTheUserChanged() { ComputeSystemUnderTrap("ComputeSystem after the user's command"); }

void ComputeBeforeShowing() { ComputeSystemUnderTrap("ComputeSystem before a screen shows the project"); }

void BringShownScreensUpToDate() {
    // In a fixed order, the screens in the order they were loaded first:
    // the windows' own order is the hashing's, another in every run.
    std::vector<Screen*> shown = ScreenRegistry::instance().LoadedScreens();
    std::vector<Screen*> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && std::find(shown.begin(), shown.end(), s) == shown.end())
            others.push_back(s);
    std::sort(others.begin(), others.end(), [](const Screen* a, const Screen* b) { return a->name() < b->name(); });
    shown.insert(shown.end(), others.begin(), others.end());
    // A refresh that shows a box lets the event loop run: a screen unloaded
    // meanwhile is gone before its turn.
    std::vector<QPointer<Screen>> turns(shown.begin(), shown.end());
    for (const QPointer<Screen>& s : turns)
        if (s && s->isVisible() && !s->isUnloading()) s->ShowCurrentProject();
}

}  // namespace tml
