#pragma once
// Every control a user can reach on a screen, each a named action a test
// replays: the items of the menu bar (submenus too) as they are shown, the
// keys of the items and buttons, the buttons, option buttons and check
// boxes, the text boxes (typed with the text they show and with another,
// ended with Enter or left with Tab), the combo boxes and lists (an item
// picked), the cells of the tables (clicked, double-clicked, typed with the
// text shown and with another, an item of the cell's list picked), the
// clickable items of the drawings, the scroll bars, the window's close box,
// and the items of the pop-up menus a click brings up. Only what ends the
// program is left out: File > Exit and the exit dialog's Save and Don't
// save. A dialog gets the scripted user's answers (fake_ui.h).
//
// A control's name is stable ("frmFan: button cmdRefresh", "frmQuickInput:
// table vsGridTable column 11") and so is each way of working it ("... row 3,
// typed another"): a history drawn by number replays the same steps on
// every machine. GoToScreen brings a screen to the front by the user's own
// roads: the menus' items that name it, the navigation screen's steps, the
// buttons and items that open it, the Return items.
//
// The File menu's recent-file items (mnuLastFile(0..2)) are items like any
// other: offered while shown and enabled, that is while the recent list
// names a file besides the one open. A test that wants them drawn puts
// files on the list as a user's earlier runs do (the settings file) or as
// the run itself does (an open or a save); RecentFileItemNaming finds the
// item a user picks for a file. The "Save changes?" they ask before
// replacing a changed project gets the scripted user's answer, as Open and
// New get it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/grid.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/modal_box.h"
#include "support/shell_fixture.h"

namespace tml::testing {

// One way of working a control.
struct UserAction {
    std::string id;
    std::function<void()> run;
};

// A control of a screen and the ways a user works it.
struct Control {
    std::string id;
    std::vector<UserAction> ways;
};

namespace controls_detail {

inline std::string S(const QString& q) { return q.toStdString(); }

void CloseAllPopUps();

// The items of a menu a user can click, each with the submenus on its way:
// shown and enabled ones only.
void OfferedLeaves(QMenu* menu, std::vector<QAction*>& path, std::vector<std::vector<QAction*>>& out);

// Every item of a menu that is no submenu and no separator, shown or not.
int LeafCount(const QMenu* menu);

// Waits for a pop-up menu other than `before` to be up.
QMenu* PopUpAfter(QMenu* before);

// Opens the submenus of path[0..n-2] from menu, as the keyboard does, and
// clicks the last item. What it picked, as the items' names.
std::string ClickThrough(QMenu* menu, const std::vector<QAction*>& path);

// A pop-up menu that comes up while a user's action runs: the k-th item it
// offers is picked (its submenus opened on the way), or with k < 0 or past
// its items it is closed with Escape.
struct PopUpAnswer {
    int k = -1;
    bool active = true;
    bool done = false;
    std::string picked;
};

void AnswerPopUp(const std::shared_ptr<PopUpAnswer>& p);

// Runs a user's action; a pop-up menu it brings up, modal (the action
// returns once it closed) or not (it stays up after the action), is
// answered as PopUpAnswer says. What was picked, or "".
std::string RunAnsweringPopUps(const std::function<void()>& act, int k);

// The menus from the bar's title down to item; empty when the bar does not
// hold it.
std::vector<QAction*> PathTo(const QList<QAction*>& actions, const QAction* item);

// Chooses an item of the bar as a user does (a click on the title, the
// submenus opened from the keyboard, a click on the item); "" when it was
// chosen, else why not (a title, submenu or item hidden or greyed once
// the menu is open).
std::string ChooseOnBar(Screen* s, const QStringList& names);

QStringList Names(const std::vector<QAction*>& path);

// The keys of a shortcut pressed in the screen's window, made the active one.
void PressKeys(Screen* s, const QKeySequence& keys);

// Another text than the one shown: a number a quarter larger (1 for 0), a
// text with a letter more.
QString AnotherText(const QString& shown);

void TypeOver(QLineEdit* line, const QString& text);

// ---- text boxes ----

void TypeInBoxAndEnd(QLineEdit* box, bool another, bool enter);

template <class Edit>
void TypeInTextAndLeave(Edit* edit) {
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) return;
    QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, " x");
    if (QWidget* next = edit->nextInFocusChain(); next && next != edit) next->setFocus(Qt::TabFocusReason);
}

// ---- tables ----

QStringList CellListItems(const platform::Grid* grid, int col);

void TypeInCellAndEnd(platform::Grid* grid, int row, int col, bool another);

void PickInCellList(platform::Grid* grid, int row, int col, int item);

void DoubleClickCell(platform::Grid* grid, int row, int col);

// An editor the action left open is the user's to end: Escape, as a user
// who leaves a cell alone.
void EndOpenCellEdits(Screen* s);

// ---- what a control is ----

// A widget a user works as itself: not a part of a table, a drawing or a
// combo box, not one of the toolkit's own.
bool OwnControl(const QWidget* w, const Screen* s);

inline bool Works(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

std::string NameOf(const QObject* o, const char* kind, int occurrence);

// What ends the program.
bool EndsTheProgram(const Screen* s, const QString& name);

// The largest number of items of the screen's pop-up menus (menus of the
// bar whose title the bar does not show): the items a click may pick from.
int PopUpItems(const Screen* s);

// A click (or a key), then the pop-up's items.
void AddClickWays(Control& c, const std::function<void()>& click, int popUpItems, const std::string& what);

}  // namespace controls_detail

// Every control of the screen a user can reach now, in a fixed order.
std::vector<Control> ControlsOf(Screen* s);

// The recent-file item of the screen's menus whose caption names the file
// ("open <file>", as the user reads it), shown and enabled; nullptr when no
// item names it.
QAction* RecentFileItemNaming(Screen* s, const std::string& file);

// Chooses the item on the screen's menu bar as a user does: the File menu
// opened, the item clicked. Whether the bar offered it.
bool ChooseItemOnBar(Screen* s, QAction* item);

// The way of working a control of the screen by its name; nullptr when the
// screen offers none of that name now.
std::function<void()> ActionNamed(Screen* s, const std::string& id);

// What the event loop does between two actions of a user: the posted
// refreshes delivered, the windows closed meanwhile deleted, an editor the
// action left open ended with Escape.
void SettleAfterAction();

// ---- Roads between screens ----

namespace controls_detail {

// A road from one screen to another: an item of its menus, a button of it,
// the first of its help topics or its close box.
struct Road {
    std::string from;  // "" for every screen
    enum Kind { Item, Button, HelpTopic, CloseBox } kind;
    std::string control;
    std::string to;
};

std::string ItemName(const char* control, int index);

// The roads of the program: the Project and Components items of every
// screen's menus by the screen their caption names, the navigation screen's
// steps, and the buttons and items that open the screens no menu names.
const std::vector<Road>& Roads();

QAction* ShownItem(Screen* s, const std::string& name);

// Takes the road from the screen in front; whether the road was there.
bool Take(Screen* s, const Road& road);

// The first road of the shortest way from `from` to `to` over the roads not
// closed; nullptr when none leads there.
const Road* FirstRoad(const std::string& from, const std::string& to, const std::set<const Road*>& closed);

}  // namespace controls_detail

// Every screen of the registry a user can bring up: those a road leads to
// from the schematic, where the program starts, in the registry's order.
// Not the splash screen, which only the start of the program shows, nor a
// screen every item naming it hides.
std::vector<std::string> ScreensAUserReaches();

// Brings the screen to the front by the user's roads, from the screen in
// front; the roads taken are added to `taken`. Whether it is in front.
bool GoToScreen(const std::string& name, std::string* taken = nullptr);

}  // namespace tml::testing
