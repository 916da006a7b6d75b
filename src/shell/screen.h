#pragma once
// The base of every screen: a top-level window with its own menu bar, named
// by its class name ("frmQuickInput"), created and loaded through the screen
// registry, shown and left through SwitchForms.
#include <QMainWindow>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/generation.h"

class QAction;
class QCloseEvent;
class QTimer;

namespace tml {

// What SwitchForms does to a target screen besides showing it.
enum class SwitchRule {
    Full,          // placed at the stored position on a return; Return item enabled and captioned
    EnableReturn,  // the schematic: Return item enabled, its designed caption kept
    AboutBox,      // the about box: its Return item is not touched
    NoReturn,      // the exit dialog: it has no Return item
};

// One screen of the program: the data that every screen has and that the
// shared framework acts on. The menu family adds its own fields here.
struct ScreenRow {
    const char* name;           // class name, the key of the registry
    const char* caption;        // window caption as designed
    const char* returnCaption;  // designed caption of the Return item; nullptr: no Return item
    bool returnVisible;         // the splash screen's Return item is hidden
    SwitchRule rule;
};

class Screen : public QMainWindow {
    Q_OBJECT
public:
    explicit Screen(const ScreenRow& row, QWidget* parent = nullptr);
    ~Screen() override;

    const ScreenRow& row() const { return row_; }
    const std::string& name() const { return name_; }
    std::string caption() const { return windowTitle().toStdString(); }

    // The Return item on the bar; nullptr on a screen without one.
    QAction* returnItem() const { return returnItem_; }

    // Position and size in twips, as the screens' layouts are written.
    int TopTwips() const;
    int LeftTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;
    void MoveTwips(int left, int top);
    void ResizeTwips(int width, int height);

    // The load handler: runs once, when the registry creates the window,
    // before anything else uses it. The window stays hidden.
    virtual void Load();
    // Runs when the window is unloaded (by code or by a close the screen let
    // through), before it goes; timers stop here.
    virtual void Unloading() {}
    // Runs at the end of every SwitchForms that brought this screen to the
    // front, once the previous-screen store names the screen left.
    virtual void SwitchedTo() {}

    // ---- The refresh contract ----
    // A screen shows the project now open, and what the user is typing is
    // theirs. The framework keeps the first: whenever the project's
    // generation (model/generation.h) moved since the screen last showed
    // it, the screen runs ForgetProject (when another project took the place
    // of the one it showed) and ShowProject, before it is shown and, while
    // it is shown, right after the command that moved the generation. A
    // hidden screen runs no timer: its timers pause while it is hidden and
    // go on when it is shown again.
    //
    // ShowProject rebuilds the screen's lists, headers, unit captions and
    // values from the model; by default it is the screen's full refresh.
    virtual void ShowProject() { upDate(); }
    // Forgets what the screen holds of the project it showed (a plenum
    // chosen, the active row or device, cached lists); runs before
    // ShowProject when another project took the place of the one shown.
    virtual void ForgetProject() {}
    // upDate is the screen's full refresh as its own commands run it; by
    // default it refreshes the standard menus, and a screen's own refresh
    // does that among its steps.
    virtual void upDate();
    // Shows the values the model holds now, when a value changed since the
    // screen last showed them but the project's generation did not move (an
    // entry on another screen, a switch set elsewhere, another active duct):
    // run before a kept screen is shown again, and while it is shown, after
    // a command run elsewhere. By default the screen's full refresh. A screen
    // that shows one device or duct of its own keeps showing that one while
    // it is in use.
    virtual void ShowValues() { upDate(); }

    // Brings the screen up to the project and values now in the model (see
    // above). Returns whether it rebuilt or refreshed anything.
    bool ShowCurrentProject();
    // Records that the screen shows the generation and values now current:
    // its load handler built everything from the model.
    void NoteShowsCurrentProject();
    // Records that the screen shows the values now current: a command of its
    // own has just refreshed what it changed.
    void NoteShowsCurrentValues();

    // ---- What only some screens do, as their menu rows ask ----
    // The screen's label of the open project file, after Save As.
    virtual void ShowFileName() {}
    // The output-table screen fits its table to the window with its File
    // captions; the toggles screen re-applies the toggles' mutual exclusions
    // before it hands over to a component screen.
    virtual void FitOutputTableToWindow() {}
    virtual void SetTogglesForUseOfMeasuredValues() {}
    // Runs a save chosen on this screen (File > Save, Save As); true when
    // the project was written. A screen that shows the program's proposal
    // for a value the project does not hold saves it as the user saw it,
    // and takes it back when nothing was saved.
    virtual bool SaveAsShown(const std::function<bool()>& save) { return save(); }

    // The window's own area as the user placed and sized it: where it
    // stands, or, maximised, where it stands again once unmaximised.
    QRect OwnGeometry() const;

    // Moves the window (and, where it is larger, shrinks it) so that it lies
    // wholly on the display's available area: a screen placed for a larger
    // display, or widened to its menu bar, is never partly off the display.
    void KeepOnDisplay();

    // The width the whole menu bar needs, every shown title on one line.
    int MenuBarWidth() const;
    // Widens the window to its menu bar (within the screen), so that no
    // title, the Return item above all, hides in the bar's overflow. Runs
    // whenever the window is shown and whenever a title of its bar changes.
    void FitWidthToMenuBar();

    // Unloads the window as a close made by the program, never refused.
    void UnloadByProgram();
    bool isUnloading() const { return unloading_; }
    // Marks the window as being unloaded by the program and runs Unloading;
    // the registry calls it.
    void MarkUnloading();

protected:
    // A close that the user asked for (close box, system menu, end of the
    // session), by the screen's close rule in the menu family: while it is
    // the last screen the close is refused and the exit dialog (or the
    // screen's variant) takes its place. Returns true when the window may
    // close.
    virtual bool UserCloseRequest();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The screen's timers (its direct QTimer children) are watched so that
    // none ticks while the screen is hidden.
    void WatchTimers();
    void ResumeTimers();
    void PauseTimers();

    const ScreenRow& row_;
    std::string name_;
    QAction* returnItem_ = nullptr;
    bool unloading_ = false;
    bool rebuilding_ = false;
    ProjectGeneration shown_{};
    std::uint64_t shownValues_ = 0;  // FnModelValueVersion when the screen last showed the model
    std::vector<QTimer*> pausedTimers_;
    // The last places the window had while it was neither maximised nor
    // minimised, the latest first, each with the frame it had there.
    struct PlaceHad {
        QRect area;
        QMargins frame;
    };
    std::deque<PlaceHad> placesHad_;
};

}  // namespace tml
