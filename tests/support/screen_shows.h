#pragma once
// Everything a screen shows its user, as lines of text to compare: a screen
// kept loaded and shown again against a fresh load of the same screen on the
// same model.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <QTextEdit>
#include <string>

#include "model/store.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "shell/menubar.h"
#include "shell/screen.h"
#include "shell/switchforms.h"
#include "support/shell_fixture.h"

namespace tml::testing {

// False for an item of a submenu whose own item is hidden: the user cannot
// reach it, whatever it says (an item keeps its caption while its submenu
// is hidden, as the menus of a duct type that has none of them do).
bool Reachable(const QAction* a);

// One line per thing the user sees, in a stable order: the caption, every
// visible control's text, every table's cells, the texts drawn on the
// canvases, the menu items the user can reach (the Return item aside, which
// names the screen the user came from).
QStringList Shows(const Screen* s);

// The lines of `now` that `fresh` shows otherwise, both ways; empty when the
// two show the same.
QString Differences(const QStringList& now, const QStringList& fresh);

// Brings the screen up from the navigation screen as a user does: the help
// screen through the first topic of its Help menu, any other by a switch.
void SwitchFromNavigation(Screen* nav, const std::string& name);

// What the screen shows when it is loaded afresh, reached from the
// navigation screen, on the model as it is now. Every window loaded before
// is unloaded first.
QStringList FreshShows(const std::string& name);

// What the screen shows when it is loaded afresh on the model as it is now
// (every window unloaded first), as `show` brings it up; the model the
// fresh load leaves stays.
QStringList FreshlyShown(const std::string& name, const std::function<Screen*()>& show);

}  // namespace tml::testing
