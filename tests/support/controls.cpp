// The controls of a screen and the ways a user works them, compiled once.
#include "support/controls.h"

namespace tml::testing::controls_detail {

// Asks Qt again for the active pop-up after each close, as closing a submenu can leave its parent
// menu up. Ten rounds at most, so a pop-up that refuses to close can't hold the test for ever.
void CloseAllPopUps() {
    for (int i = 0; i < 10; ++i) {
        QWidget* w = QApplication::activePopupWidget();
        if (!w) return;
        w->close();
    }
}

// Walks the menu depth first and in its order, so a leaf's place in out is the pop-up item number
// k used elsewhere. With items A and B, B holding C and D, out becomes A, B/C, B/D, and k = 2 is
// B/D. path is shared by the recursion: each push is undone by a pop, and out gets copies.
void OfferedLeaves(QMenu* menu, std::vector<QAction*>& path, std::vector<std::vector<QAction*>>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
        path.push_back(a);
        if (a->menu())
            OfferedLeaves(a->menu(), path, out);
        else
            out.push_back(path);
        path.pop_back();
    }
}

// Counts hidden and disabled items too, unlike OfferedLeaves, as an item off now may be on when
// the menu comes up. The count is thus an upper bound for k. A submenu counts as its leaves and
// not as itself.
int LeafCount(const QMenu* menu) {
    int n = 0;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) n += a->menu() ? LeafCount(a->menu()) : 1;
    return n;
}

// Polls up to 50 times with 5 ms between, about a quarter of a second. The caller passes the menu
// it is leaving as before, since that menu stays active until its submenu is up and would be taken
// for it; nullptr accepts whichever menu comes.
QMenu* PopUpAfter(QMenu* before) {
    for (int wait = 0; wait < 50; ++wait) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && menu != before && menu->isVisible()) return menu;
        QTest::qWait(5);
    }
    return nullptr;
}

// The first action of path must belong to menu itself, and each later one to the submenu of the
// one before. Returns the names passed through joined by "/", with an item's text standing in
// where it has no object name.
std::string ClickThrough(QMenu* menu, const std::vector<QAction*>& path) {
    std::string picked;
    for (std::size_t i = 0; i < path.size(); ++i) {
        QAction* a = path[i];
        picked += (picked.empty() ? "" : "/") + S(a->objectName().isEmpty() ? a->text() : a->objectName());
        if (i + 1 < path.size()) {
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu* sub = a->menu();
            // A submenu need not be up as soon as the key is handled, so events run until it
            // shows; the click below needs the geometry of a menu on screen.
            for (int wait = 0; wait < 50 && !(sub && sub->isVisible()); ++wait) QTest::qWait(5);
            if (!sub || !sub->isVisible()) return picked + " (did not open)";
            menu = sub;
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        }
    }
    return picked;
}

// Runs from a timer inside the action's own event loop, or directly once the action has returned.
// It does nothing when the action is over (active false) or the pop-up was answered already (done
// true), so a late timer can't touch the menu of a later action.
void AnswerPopUp(const std::shared_ptr<PopUpAnswer>& p) {
    if (!p->active || p->done) return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        // Still on its way up (or none comes): looked for again while the
        // action runs.
        QTimer::singleShot(10, [p] { AnswerPopUp(p); });
        return;
    }
    // Set before the click, because ClickThrough waits with events running: a timer still pending
    // could come in there and answer the same menu a second time.
    p->done = true;
    std::vector<std::vector<QAction*>> leaves;
    std::vector<QAction*> path;
    OfferedLeaves(menu, path, leaves);
    // A negative k asks for the pop-up to be closed unanswered. A k past the end also closes it
    // but says so: k = 5 on a menu with three leaves gives "(closed: it offered 3 items)".
    if (p->k < 0 || p->k >= static_cast<int>(leaves.size())) {
        p->picked = p->k < 0 ? "" : "(closed: it offered " + std::to_string(leaves.size()) + " items)";
        QTest::keyClick(menu, Qt::Key_Escape);
        CloseAllPopUps();
        return;
    }
    p->picked = ClickThrough(menu, leaves[static_cast<std::size_t>(p->k)]);
    CloseAllPopUps();
}

std::string RunAnsweringPopUps(const std::function<void()>& act, int k) {
    // Shared with the timer callbacks, since one of them may still be pending when this function
    // has returned.
    auto p = std::make_shared<PopUpAnswer>();
    p->k = k;
    // Queued before act runs, because a menu run with exec() blocks inside act until it is closed;
    // the timer then fires in the menu's own loop and answers it from there.
    QTimer::singleShot(0, [p] { AnswerPopUp(p); });
    act();
    // A menu shown without blocking leaves act to return at once, perhaps before the timer had a
    // chance to fire, so it is answered here.
    if (!p->done && QApplication::activePopupWidget()) {
        p->active = true;
        AnswerPopUp(p);
    }
    p->active = false;
    CloseAllPopUps();
    return p->picked;
}

// Returns the actions from the top level down to item, item included, or an empty path when item
// is not in the tree. Neither visibility nor enabling is looked at; callers check what they need
// of these.
std::vector<QAction*> PathTo(const QList<QAction*>& actions, const QAction* item) {
    for (QAction* a : actions) {
        if (a == item) return {a};
        if (QMenu* m = a->menu()) {
            std::vector<QAction*> path = PathTo(m->actions(), item);
            if (!path.empty()) {
                path.insert(path.begin(), a);
                return path;
            }
        }
    }
    return {};
}

// Takes one object name per level, the bar's title first, and returns an empty string on success
// or else the reason it stopped. Names are looked up as the menus open, so a menu rebuilt on
// opening is still followed.
std::string ChooseOnBar(Screen* s, const QStringList& names) {
    QMenuBar* bar = s->menuBar();
    // Several actions may share an object name: the first found is kept unless it is hidden and a
    // later one is visible.
    const auto find = [](const QList<QAction*>& actions, const QString& name) -> QAction* {
        QAction* found = nullptr;
        for (QAction* a : actions)
            if (a->objectName() == name && (!found || (a->isVisible() && !found->isVisible()))) found = a;
        return found;
    };
    QAction* title = find(bar->actions(), names.value(0));
    if (!title || !title->isVisible() || !title->isEnabled()) return "the title is not offered";
    const QRect place = bar->actionGeometry(title);
    // A title that doesn't fit on a narrow bar has no rectangle wholly inside it, and a click at
    // its centre would miss. Such a title is triggered or made active directly instead.
    const bool shown = !place.isEmpty() && bar->rect().contains(place);
    if (names.size() == 1 && !title->menu()) {
        // A command on the bar itself runs on the click.
        if (shown)
            QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
        else
            title->trigger();
        return "";
    }
    if (shown)
        QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
    else
        bar->setActiveAction(title);
    QMenu* menu = PopUpAfter(nullptr);
    if (!menu) return "the menu did not open";
    for (int level = 1; level < names.size(); ++level) {
        QAction* item = find(menu->actions(), names[level]);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            // The menus opened so far are closed before giving up; left open, they would take the
            // clicks and keys of the next action.
            CloseAllPopUps();
            return S(names[level]) + " is not offered";
        }
        if (level + 1 < names.size()) {
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Right);
            menu = PopUpAfter(menu);
            if (!menu) {
                CloseAllPopUps();
                return S(names[level]) + " did not open";
            }
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        }
    }
    CloseAllPopUps();
    return "";
}

QStringList Names(const std::vector<QAction*>& path) {
    QStringList names;
    for (QAction* a : path) names << a->objectName();
    return names;
}

// Qt matches shortcuts against the active window, so the screen is activated and given up to 200
// ms. The result of the wait is dropped: the keys are sent even if activation didn't come.
void PressKeys(Screen* s, const QKeySequence& keys) {
    s->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(s, 200));
    QWidget* to = QApplication::focusWidget();
    // The focus may be in another window or nowhere; the screen itself then takes the keys, so
    // that they don't go to a different screen.
    if (!to || to->window() != s) to = s;
    QTest::keySequence(to, keys);
}

// Gives a text that differs from the one shown but is likely to be accepted. "1,200" becomes 1200
// and then "1500"; zero and an empty text become "1", as a quarter more of zero would be no
// change; "abc" becomes "abcx". Six significant digits are kept, so large values come out in
// exponent form.
QString AnotherText(const QString& shown) {
    QString plain = shown.trimmed();
    plain.remove(',');
    bool number = false;
    const double v = plain.toDouble(&number);
    if (!number) return shown.trimmed().isEmpty() ? QString("1") : shown.trimmed() + "x";
    if (v == 0) return "1";
    return QString::number(v * 1.25, 'g', 6);
}

// An empty text needs the Delete key: typing no keys at all would leave the selected text in
// place.
void TypeOver(QLineEdit* line, const QString& text) {
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        QTest::keyClicks(line, text);
}

// With another false the same text is typed again, which runs the box's editing without a change
// of value. The state is checked here as well as at listing, because an action run in between may
// have hidden, disabled or locked the box.
void TypeInBoxAndEnd(QLineEdit* box, bool another, bool enter) {
    if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) return;
    // Read before the click, so that whatever the box does to its text on getting the focus
    // doesn't alter what is typed.
    const QString text = another ? AnotherText(box->text()) : box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    box->setFocus(Qt::MouseFocusReason);
    TypeOver(box, text);
    QTest::keyClick(box, enter ? Qt::Key_Return : Qt::Key_Tab);
}

// Splits the column's list at its bars. A leading bar is no item, and one empty item after a
// closing bar is dropped: "|A|B|" gives A and B. A list that is a lone bar still gives one empty
// item.
QStringList CellListItems(const platform::Grid* grid, int col) {
    QString list = grid->ColComboList(col);
    if (list.isEmpty()) return {};
    if (list.startsWith('|')) list = list.mid(1);
    QStringList items = list.split('|');
    if (items.size() > 1 && items.back().isEmpty()) items.pop_back();
    return items;
}

// The cell's text is taken before the editor opens. A combo box editor is typed into through its
// line edit; one that isn't editable has none, and the cell is left with its editor open, which
// SettleAfterAction ends later.
void TypeInCellAndEnd(platform::Grid* grid, int row, int col, bool another) {
    const QString shown = grid->Text(row, col);
    if (!StartEditIn(grid, row, col)) return;  // a cell that takes no entry
    auto* combo = OpenEditorOf<QComboBox>(grid);
    QLineEdit* line = combo ? combo->lineEdit() : OpenEditorOf<QLineEdit>(grid);
    if (!line) return;
    TypeOver(line, another ? AnotherText(shown) : shown);
    QTest::keyClick(line, Qt::Key_Return);
}

// item counts from zero in the open editor's list, which may be shorter than the column's list
// read when the ways were made. With no such item, or no list at all, the editor is left with
// Escape.
void PickInCellList(platform::Grid* grid, int row, int col, int item) {
    ClickCell(grid, row, col);
    QTest::keyClick(grid->View(), Qt::Key_F2);
    auto* combo = OpenEditorOf<QComboBox>(grid);
    if (!combo || item >= combo->count()) {
        if (QWidget* e = OpenEditor(grid)) QTest::keyClick(e, Qt::Key_Escape);
        return;
    }
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(item, 0));
    // Making an index current only moves the highlight; Return is what has the combo box take the
    // item, even when it is the one already shown.
    QTest::keyClick(list, Qt::Key_Return);
}

// ViewShowingCell fills in at, the point inside the view it returns. A cell that no view shows
// gets no click.
void DoubleClickCell(platform::Grid* grid, int row, int col) {
    QPoint at;
    if (QTableView* shown = ViewShowingCell(grid, row, col, at))
        QTest::mouseDClick(shown->viewport(), Qt::LeftButton, {}, at);
}

// Escape rather than Enter, so that a half-typed entry is dropped instead of being given to the
// model by the clean-up.
void EndOpenCellEdits(Screen* s) {
    for (platform::Grid* grid : s->findChildren<platform::Grid*>())
        if (grid->HasOpenEdit())
            if (QWidget* e = OpenEditor(grid)) QTest::keyClick(e, Qt::Key_Escape);
}

// Climbs from the widget's parent to the screen and refuses what lies inside a composite widget.
// The line edit of an editable combo box is refused for its combo box parent, while the combo box
// itself passes, as the climb starts above it. Names beginning with "qt_" are Qt's own inner
// parts.
bool OwnControl(const QWidget* w, const Screen* s) {
    if (w->objectName().startsWith("qt_")) return false;
    for (const QWidget* p = w->parentWidget(); p && p != s; p = p->parentWidget()) {
        if (qobject_cast<const platform::Grid*>(p) || qobject_cast<const platform::Canvas*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return false;
        if (p->objectName().startsWith("qt_scrollarea")) return false;
    }
    return true;
}

// occurrence counts from zero: the first of a name keeps it plain and the second gets "#2". A
// nameless object goes by its kind.
std::string NameOf(const QObject* o, const char* kind, int occurrence) {
    std::string name = o->objectName().isEmpty() ? std::string(kind) : S(o->objectName());
    if (occurrence > 0) name += "#" + std::to_string(occurrence + 1);
    return name;
}

// Actions that would quit the application, and the test with it, are kept out of the lists. The
// two save buttons count only on the exit dialog, so buttons of the same name on other screens are
// still listed.
bool EndsTheProgram(const Screen* s, const QString& name) {
    if (name.startsWith("mnuFileExit") || name == "mnuExit") return true;
    return s->name() == "frmDialogExit" && (name == "cmdSave" || name == "cmdDontSave");
}

// Menus under hidden titles of the bar serve as pop-ups. Which button brings which isn't known
// here, so the largest count is used for all: menus of 3 and 7 leaves give 7, and on the smaller
// one the items past its end are reported as closed.
int PopUpItems(const Screen* s) {
    int most = 0;
    for (QAction* title : s->menuBar()->actions())
        if (title->menu() && !title->isVisible()) most = std::max(most, LeafCount(title->menu()));
    return most;
}

// The first way closes any pop-up that comes; the others pick one item each. With popUpItems = 7 a
// click yields eight ways. Each way holds its own copy of click, so the Control can be moved or
// destroyed without harm to it.
void AddClickWays(Control& c, const std::function<void()>& click, int popUpItems, const std::string& what) {
    c.ways.push_back({c.id + " / " + what, [click] { RunAnsweringPopUps(click, -1); }});
    for (int k = 0; k < popUpItems; ++k)
        c.ways.push_back({c.id + " / " + what + ", then pop-up item " + std::to_string(k),
                          [click, k] { RunAnsweringPopUps(click, k); }});
}

}  // namespace tml::testing::controls_detail

namespace tml::testing {

// Only lists: nothing is clicked or typed until a way's run is called. By then earlier actions may
// have changed or deleted the widgets, so the ways hold QPointers and test them again. The ids
// depend on the order in which widgets are found and on the screen's present state, and
// ActionNamed matches them by exact text.
std::vector<Control> ControlsOf(Screen* s) {
    using namespace controls_detail;
    std::vector<Control> controls;
    const std::string screen = s->name() + ": ";
    const QPointer<Screen> at(s);
    const int popUps = PopUpItems(s);
    std::map<std::string, int> seen;
    // Returns how often the key was met before, zero the first time. Keys begin with the kind of
    // control, so a button and a text box of one name are counted apart.
    const auto occurrence = [&seen](const std::string& key) { return seen[key]++; };

    // The menu bar: every item shown and enabled, under titles and
    // submenus shown and enabled.
    std::vector<QAction*> path;
    // A std::function, as a lambda held in auto can't call itself. path holds the titles and
    // submenus above the present item and is popped on the way out.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
            path.push_back(a);
            if (a->menu()) {
                walk(a->menu()->actions());
            } else if (!EndsTheProgram(s, a->objectName())) {
                // The way keeps names and not action pointers, so the item is looked up afresh,
                // and refused if it is no longer offered, when the way runs.
                const QStringList names = Names(path);
                const std::string key = S(names.join("/"));
                Control c{screen + "menu " + key + (occurrence("menu " + key) ? "#2" : ""), {}};
                c.ways.push_back({c.id + " / chosen", [at, names] {
                                      if (at) RunAnsweringPopUps([&] { ChooseOnBar(at, names); }, -1);
                                  }});
                controls.push_back(std::move(c));
            }
            path.pop_back();
        }
    };
    walk(s->menuBar()->actions());

    // The keys of the items (shown and enabled) and of the buttons.
    for (QAction* a : s->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty() || !a->isVisible() || !a->isEnabled() || EndsTheProgram(s, a->objectName()))
            continue;
        // Found among all the screen's actions and not by walking the bar, so an item under a
        // hidden title counts here if it is itself visible and enabled.
        const QKeySequence keys = a->shortcut();
        const std::string name = NameOf(a, "item", occurrence("key " + S(a->objectName())));
        Control c{screen + "keys " + S(keys.toString()) + " of " + name, {}};
        AddClickWays(c, [at, keys] { if (at) PressKeys(at, keys); }, 0, "pressed");
        controls.push_back(std::move(c));
    }

    for (QWidget* w : s->findChildren<QWidget*>()) {
        if (!Works(w) || !OwnControl(w, s)) continue;
        const QPointer<QWidget> ww(w);
        // The first matching branch decides what a widget is; one that matches none, such as a
        // label, gives no control.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (EndsTheProgram(s, b->objectName())) continue;
            const std::string name = NameOf(b, b->metaObject()->className(), occurrence("button " + S(b->objectName())));
            Control c{screen + "button " + name, {}};
            AddClickWays(c, [ww] { if (ww && Works(ww)) QTest::mouseClick(ww, Qt::LeftButton); }, popUps, "clicked");
            if (!b->shortcut().isEmpty()) {
                // A button with a shortcut has its full set of ways twice, once clicked and once
                // by keys: with three pop-up items that makes eight.
                const QKeySequence keys = b->shortcut();
                AddClickWays(c, [at, keys] { if (at) PressKeys(at, keys); }, popUps, "its keys pressed");
            }
            controls.push_back(std::move(c));
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (box->isReadOnly()) continue;
            const QPointer<QLineEdit> bb(box);
            Control c{screen + "text box " + NameOf(box, "QLineEdit", occurrence("box " + S(box->objectName()))), {}};
            for (const bool another : {false, true})
                for (const bool enter : {true, false})
                    c.ways.push_back({c.id + " / typed " + (another ? "another" : "as shown") + ", " +
                                          (enter ? "Enter" : "left with Tab"),
                                      [bb, another, enter] {
                                          if (bb) RunAnsweringPopUps([&] { TypeInBoxAndEnd(bb, another, enter); }, -1);
                                      }});
            controls.push_back(std::move(c));
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            if (text->isReadOnly()) continue;
            const QPointer<QTextEdit> tt(text);
            Control c{screen + "text " + NameOf(text, "QTextEdit", occurrence("text " + S(text->objectName()))), {}};
            c.ways.push_back({c.id + " / typed more, left", [tt] { if (tt) TypeInTextAndLeave(tt.data()); }});
            controls.push_back(std::move(c));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (plain->isReadOnly()) continue;
            const QPointer<QPlainTextEdit> pp(plain);
            Control c{screen + "text " + NameOf(plain, "QPlainTextEdit", occurrence("text " + S(plain->objectName()))),
                      {}};
            c.ways.push_back({c.id + " / typed more, left", [pp] { if (pp) TypeInTextAndLeave(pp.data()); }});
            controls.push_back(std::move(c));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QPointer<QComboBox> cc(combo);
            Control c{screen + "list box " + NameOf(combo, "QComboBox", occurrence("combo " + S(combo->objectName()))),
                      {}};
            for (int i = 0; i < combo->count(); ++i)
                c.ways.push_back({c.id + " / item " + std::to_string(i) + " picked", [cc, i] {
                                      if (!cc || !Works(cc) || i >= cc->count()) return;
                                      RunAnsweringPopUps(
                                          [&] {
                                              // The list of a combo box is a pop-up but no QMenu,
                                              // so AnswerPopUp passes over it and it stays open
                                              // for the pick.
                                              QTest::mouseClick(cc, Qt::LeftButton);
                                              if (!cc->view()->isVisible()) cc->showPopup();
                                              cc->view()->setCurrentIndex(cc->model()->index(i, cc->modelColumn()));
                                              QTest::keyClick(cc->view(), Qt::Key_Return);
                                          },
                                          -1);
                                  }});
            controls.push_back(std::move(c));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QPointer<QListWidget> ll(list);
            Control c{screen + "list " + NameOf(list, "QListWidget", occurrence("list " + S(list->objectName()))), {}};
            for (int i = 0; i < list->count(); ++i)
                c.ways.push_back({c.id + " / item " + std::to_string(i) + " clicked", [ll, i] {
                                      if (!ll || !Works(ll) || i >= ll->count()) return;
                                      RunAnsweringPopUps(
                                          [&] {
                                              // An item scrolled out of sight has its rectangle
                                              // outside the viewport, where a click would miss it.
                                              ll->scrollToItem(ll->item(i));
                                              QTest::mouseClick(ll->viewport(), Qt::LeftButton, {},
                                                                ll->visualItemRect(ll->item(i)).center());
                                          },
                                          -1);
                                  }});
            controls.push_back(std::move(c));
        } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            // Qt puts the scroll bars of a scroll area in a container widget, so the area is the
            // bar's grandparent.
            if (qobject_cast<QAbstractScrollArea*>(bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr))
                continue;  // a view's own scrolling
            const QPointer<QScrollBar> sb(bar);
            Control c{screen + "scroll bar " + NameOf(bar, "QScrollBar", occurrence("bar " + S(bar->objectName()))),
                      {}};
            const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Down, "a step on"},   {Qt::Key_Up, "a step back"},
                                                            {Qt::Key_PageDown, "a page on"}, {Qt::Key_PageUp, "a page back"},
                                                            {Qt::Key_End, "to its end"},    {Qt::Key_Home, "to its start"}};
            for (const auto& [key, what] : keys)
                c.ways.push_back({c.id + " / " + what, [sb, key] {
                                      if (!sb || !Works(sb)) return;
                                      RunAnsweringPopUps([&] { QTest::keyClick(sb, key); }, -1);
                                  }});
            controls.push_back(std::move(c));
        } else if (auto* grid = qobject_cast<platform::Grid*>(w)) {
            const QPointer<platform::Grid> gg(grid);
            const std::string name = NameOf(grid, "table", occurrence("table " + S(grid->objectName())));
            QTableView* view = grid->View();
            // One control per visible column, with the ways of its rows together. A fixed cell
            // gets a click, any other a double click too, and an editable one also two typings and
            // a way per list item: with three items that is seven ways.
            for (int col = 0; col < grid->Cols(); ++col) {
                if (grid->ColHidden(col) || view->isColumnHidden(col)) continue;
                Control c{screen + "table " + name + " column " + std::to_string(col), {}};
                const QStringList items = CellListItems(grid, col);
                for (int row = 0; row < grid->Rows(); ++row) {
                    if (view->isRowHidden(row)) continue;
                    const std::string cell = c.id + " row " + std::to_string(row);
                    // The bounds are tested when the way runs, as an earlier action may have left
                    // the table with fewer rows or columns.
                    c.ways.push_back({cell + " clicked", [gg, row, col] {
                                          if (gg && row < gg->Rows() && col < gg->Cols())
                                              RunAnsweringPopUps([&] { ClickCell(gg, row, col); }, -1);
                                      }});
                    if (grid->IsFixed(row, col)) continue;
                    c.ways.push_back({cell + " double-clicked", [gg, row, col] {
                                          if (gg && row < gg->Rows() && col < gg->Cols())
                                              RunAnsweringPopUps([&] { DoubleClickCell(gg, row, col); }, -1);
                                      }});
                    if (!grid->CellEditable(row, col)) continue;
                    for (const bool another : {false, true})
                        c.ways.push_back({cell + (another ? " typed another" : " typed as shown"),
                                          [gg, row, col, another] {
                                              if (gg && row < gg->Rows() && col < gg->Cols())
                                                  RunAnsweringPopUps(
                                                      [&] { TypeInCellAndEnd(gg, row, col, another); }, -1);
                                          }});
                    for (int i = 0; i < items.size(); ++i)
                        c.ways.push_back({cell + " list item " + std::to_string(i) + " picked", [gg, row, col, i] {
                                              if (gg && row < gg->Rows() && col < gg->Cols())
                                                  RunAnsweringPopUps([&] { PickInCellList(gg, row, col, i); }, -1);
                                          }});
                }
                if (!c.ways.empty()) controls.push_back(std::move(c));
            }
        } else if (auto* canvas = qobject_cast<platform::Canvas*>(w)) {
            // Its clickable items, each found where a click finds it.
            std::vector<platform::CanvasItemRef> refs;
            for (QGraphicsItem* item : canvas->scene()->items(Qt::AscendingOrder)) {
                if (!item->isVisible()) continue;
                // The item hit at the centre is listed, which may be another one lying on top.
                // Several graphics items can lead to one reference, so repeats are dropped, as are
                // those whose centre is outside the part of the drawing in view.
                const auto ref = canvas->HitTest(item->sceneBoundingRect().center());
                if (ref && std::find(refs.begin(), refs.end(), *ref) == refs.end() &&
                    canvas->ShownTwips().contains(item->sceneBoundingRect().center()))
                    refs.push_back(*ref);
            }
            // Sorted by key and then index, so the order of the controls doesn't hang on how the
            // scene stacks its items.
            std::sort(refs.begin(), refs.end(), [](const auto& a, const auto& b) {
                return a.key != b.key ? a.key < b.key : a.index < b.index;
            });
            const QPointer<platform::Canvas> cv(canvas);
            const std::string name = NameOf(canvas, "drawing", occurrence("canvas " + S(canvas->objectName())));
            for (const platform::CanvasItemRef& ref : refs) {
                Control c{screen + "drawing " + name + " item " + S(ref.key) + "(" + std::to_string(ref.index) + ")",
                          {}};
                AddClickWays(
                    c,
                    [cv, ref] {
                        if (!cv || !Works(cv)) return;
                        // The item's place is read again at the click, since the drawing may have
                        // been redrawn or scrolled since it was listed.
                        const platform::CanvasItemState item = cv->Item(ref.key, ref.index);
                        if (!item.visible || !item.clickable) return;
                        QTest::mouseClick(cv->viewport(), Qt::LeftButton, {}, cv->ViewportPointOf(item.rect.center()));
                    },
                    popUps, "clicked");
                controls.push_back(std::move(c));
            }
        }
    }

    // The window's close box.
    Control close{screen + "close box", {}};
    close.ways.push_back({close.id + " / clicked", [at] {
                              if (at && at->isVisible()) RunAnsweringPopUps([&] { at->close(); }, -1);
                          }});
    controls.push_back(std::move(close));
    return controls;
}

// Looks through the three numbered items for one whose caption is "open " and file, so file must
// be written as the caption shows it. The item must also be under the menu bar; nullptr when none
// fits.
QAction* RecentFileItemNaming(Screen* s, const std::string& file) {
    for (int i = 0; i <= 2; ++i) {
        QAction* a = menus::Item(*s, "mnuLastFile", i);
        if (a && a->isVisible() && a->isEnabled() &&
            menus::ShownCaption(controls_detail::S(a->text())) == "open " + file &&
            !controls_detail::PathTo(s->menuBar()->actions(), a).empty())
            return a;
    }
    return nullptr;
}

// False when the item isn't on the bar or a level of its path isn't offered. A pop-up menu the
// item brings up is closed unanswered. why can be filled by reference because the action has ended
// before RunAnsweringPopUps returns.
bool ChooseItemOnBar(Screen* s, QAction* item) {
    const std::vector<QAction*> path = controls_detail::PathTo(s->menuBar()->actions(), item);
    if (path.empty()) return false;
    std::string why;
    controls_detail::RunAnsweringPopUps([&] { why = controls_detail::ChooseOnBar(s, controls_detail::Names(path)); }, -1);
    return why.empty();
}

// Lists the screen again and finds the way by its whole id. The space after the control's id keeps
// "column 1" from matching an id of "column 10". An id not found gives an empty function, which
// the caller must test, as calling it throws.
std::function<void()> ActionNamed(Screen* s, const std::string& id) {
    for (Control& c : ControlsOf(s))
        if (id.rfind(c.id + " ", 0) == 0)
            for (UserAction& a : c.ways)
                if (a.id == id) return a.run;
    return {};
}

// Work the action left queued runs first and unloaded screens go, so the front screen asked for
// below is the one that remains. Closing pop-ups and cell edits can queue more work, hence the
// second round.
void SettleAfterAction() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    FlushUnloads();
    controls_detail::CloseAllPopUps();
    if (Screen* s = ScreenRegistry::instance().FrontScreen()) controls_detail::EndOpenCellEdits(s);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    FlushUnloads();
}

}  // namespace tml::testing

namespace tml::testing::controls_detail {

// A negative index stands for a control that isn't one of an array: ("mnuComp", 3) gives
// "mnuComp(3)", and -1 gives the bare name.
std::string ItemName(const char* control, int index) {
    return index < 0 ? std::string(control) : std::string(control) + "(" + std::to_string(index) + ")";
}

// Built on the first call and not changed after, so pointers to its elements stay good; FirstRoad
// and GoToScreen compare roads by address. An empty from means the road starts at any screen.
// Order matters: between equally short ways, the one found first in this list wins.
const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = [] {
        std::vector<Road> r;
        for (const ScreenRow& row : ScreenRows()) {
            const menus::MenuRow& m = menus::MenuRowOf(row.name);
            if (m.project.navigation) r.push_back({row.name, Road::Item, "mnuBegin", "frmBegin"});
            if (m.project.quickInputs) r.push_back({row.name, Road::Item, "mnuQuickInputs", "frmQuickInput"});
            for (const menus::ProjItem& p : m.project.items)
                if (const std::string to = menus::DestinationOf(p.caption); !to.empty() && p.visible && p.enabled)
                    r.push_back({row.name, Road::Item, ItemName(p.control, p.index), to});
            // Starts at 1 where the first item is hidden, but i stays the item's own index, so the
            // first road is then through mnuComp(1).
            for (std::size_t i = m.components.item0Hidden ? 1 : 0; i < m.components.items.size(); ++i)
                if (const std::string to = menus::DestinationOf(m.components.items[i]); !to.empty())
                    r.push_back({row.name, Road::Item, ItemName("mnuComp", static_cast<int>(i)), to});
        }
        // A step's position is the index of its button, so the empty entries must stay:
        // "frmDefaults" is fourth and belongs to cmdStartChoices(3). Empty steps give no road.
        const char* const steps[] = {"frmDrawing",    "",           "",         "frmDefaults",  "frmToggles",
                                     "frmDrawing",    "frmOutputTables", "frmGetAirflow", "frmFhood", "frmDuctSize",
                                     "frmFelbows",    "frmJunctionMisc", "frmAirCleaner", "frmFan", "frmInfoOnSystem",
                                     "",              "frmPrinting", "",           "frmQuickInput"};
        for (int i = 0; i < static_cast<int>(std::size(steps)); ++i)
            if (*steps[i]) r.push_back({"frmBegin", Road::Button, ItemName("cmdStartChoices", i), steps[i]});
        r.push_back({"frmQuickInput", Road::Item, "mnuFelbow", "frmFelTables"});
        r.push_back({"frmQuickInput", Road::Item, "mnuFhood", "frmFhoodTables"});
        r.push_back({"frmQuickInput", Road::Item, "mnuVT", "frmVt"});
        r.push_back({"frmQuickInput", Road::Button, "cmdDiaFile", "frmTailorDiameterList"});
        r.push_back({"frmQuickInput", Road::Button, "cmdGetAirflowEstimate", "frmEstimateQ"});
        r.push_back({"frmDefaults", Road::Button, "cmdGetAltitude", "frmAltitudes"});
        r.push_back({"frmMeas", Road::Item, "mnuAcquireMeas", "frmMeasDataAcquisition"});
        r.push_back({"frmMeas", Road::Item, "mnuEvaluateConnections", "frmMeasDataProblems"});
        r.push_back({"frmMeasDataAcquisition", Road::Item, "mnuEvaluateConnections", "frmMeasDataProblems"});
        r.push_back({"frmAbout", Road::Button, "cmdCopyright", "frmCopyright"});
        r.push_back({"", Road::Item, "mnuFilePrint", "frmPrinting"});
        r.push_back({"", Road::Item, "mnuAbout", "frmAbout"});
        r.push_back({"", Road::HelpTopic, "", "frmHelp"});
        // The close box of the last screen left brings the exit dialog up.
        r.push_back({"", Road::CloseBox, "", "frmDialogExit"});
        return r;
    }();
    return roads;
}

// An action of the right name may be hidden or may belong to a menu off the bar; those are passed
// over, since Take works the item through the bar.
QAction* ShownItem(Screen* s, const std::string& name) {
    for (QAction* a : s->findChildren<QAction*>(QString::fromStdString(name)))
        if (a->isVisible() && a->isEnabled() && !PathTo(s->menuBar()->actions(), a).empty()) return a;
    return nullptr;
}

// True means that the control was there and was worked, not that the destination came up:
// ChooseOnBar's reason is dropped, and GoToScreen looks at the front screen afterwards.
bool Take(Screen* s, const Road& road) {
    switch (road.kind) {
        case Road::Item: {
            QAction* a = ShownItem(s, road.control);
            if (!a) return false;
            return RunAnsweringPopUps([&] { ChooseOnBar(s, Names(PathTo(s->menuBar()->actions(), a))); }, -1),
                   true;
        }
        case Road::Button: {
            auto* b = s->findChild<QAbstractButton*>(QString::fromStdString(road.control));
            if (!b || !Works(b)) return false;
            RunAnsweringPopUps([&] { QTest::mouseClick(b, Qt::LeftButton); }, -1);
            return true;
        }
        case Road::HelpTopic: {
            QMenu* help = menus::Menu(*s, "mnuHelp");
            if (!help) return false;
            // The first plain item that is offered and isn't "mnuAbout" stands for a help topic,
            // as no one topic is named by the road.
            for (QAction* a : help->actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu() && a->objectName() != "mnuAbout") {
                    const std::vector<QAction*> path = PathTo(s->menuBar()->actions(), a);
                    if (path.empty() || !path.front()->isVisible()) return false;
                    RunAnsweringPopUps([&] { ChooseOnBar(s, Names(path)); }, -1);
                    return true;
                }
            return false;
        }
        case Road::CloseBox: RunAnsweringPopUps([&] { s->close(); }, -1); return true;
    }
    return false;
}

// Breadth-first search for the shortest way, returning only its first road, or nullptr when there
// is no way or from and to are the same. closed holds the roads not to be used.
const Road* FirstRoad(const std::string& from, const std::string& to, const std::set<const Road*>& closed) {
    // Maps each screen found to the road by which the way to it leaves from. It also marks screens
    // as visited, which ends the search where roads run in circles.
    std::map<std::string, const Road*> first{{from, nullptr}};
    std::deque<std::string> next{from};
    while (!next.empty()) {
        const std::string at = next.front();
        next.pop_front();
        for (const Road& r : Roads()) {
            if (closed.count(&r) || (!r.from.empty() && r.from != at) || first.count(r.to)) continue;
            // The exit dialog is a road's end only, never a way through.
            if (r.kind == Road::CloseBox && r.to != to) continue;
            // If road r1 leads from A to B and another from B to C, then C inherits r1 from B, the
            // road to take first when going from A to C.
            first[r.to] = at == from ? &r : first[at];
            if (r.to == to) return first[r.to];
            next.push_back(r.to);
        }
    }
    return nullptr;
}

}  // namespace tml::testing::controls_detail

namespace tml::testing {

// Works on the table of roads alone, without opening a screen, beginning at "frmDrawing". The
// names come back in the order of ScreenRows, so a destination without a row there is left out.
std::vector<std::string> ScreensAUserReaches() {
    using controls_detail::Road;
    std::set<std::string> reached{"frmDrawing"};
    std::deque<std::string> next{"frmDrawing"};
    while (!next.empty()) {
        const std::string at = next.front();
        next.pop_front();
        // The insertion succeeds only the first time a screen is met, so no screen is queued twice
        // and the loop ends.
        for (const Road& r : controls_detail::Roads())
            if ((r.from.empty() || r.from == at) && reached.insert(r.to).second) next.push_back(r.to);
    }
    std::vector<std::string> names;
    for (const ScreenRow& row : ScreenRows())
        if (reached.count(row.name)) names.push_back(row.name);
    return names;
}

// Takes one road at a time and plans again from the screen really in front, so a detour or a
// dialog doesn't upset it. taken may be null; otherwise the steps are added to it, such as
// "frmBegin cmdStartChoices(3)". False when it is stuck or twelve steps didn't suffice.
bool GoToScreen(const std::string& name, std::string* taken) {
    using namespace controls_detail;
    // Lasts for one call: a road that failed now may work from another state of the program later.
    std::set<const Road*> closed;
    for (int steps = 0; steps < 12; ++steps) {
        Screen* s = ScreenRegistry::instance().FrontScreen();
        if (!s) return false;
        if (s->name() == name) return true;
        const Road* road = FirstRoad(s->name(), name, closed);
        if (road && Take(s, *road)) {
            if (taken) {
                const std::string how = road->kind == Road::CloseBox    ? "close box"
                                        : road->kind == Road::HelpTopic ? "a help topic"
                                                                        : road->control;
                *taken += (taken->empty() ? "" : ", ") + s->name() + " " + how;
            }
            // The front screen is right only after queued work has run and unloaded screens are
            // gone, so this comes before the comparison with the road's destination.
            SettleAfterAction();
            // A road that did not lead where it names is not taken again.
            Screen* now = ScreenRegistry::instance().FrontScreen();
            if (!now || now->name() != road->to) {
                closed.insert(road);
                if (taken) *taken += " (to " + (now ? now->name() : std::string("nothing")) + ")";
            }
            continue;
        }
        if (road) {
            // The control is missing or off. Closing the road makes the next round look for
            // another way from the same screen; the round still counts towards the twelve.
            closed.insert(road);
            if (taken) *taken += (taken->empty() ? "" : ", ") + s->name() + " " + road->control + " (not offered)";
            continue;
        }
        // No road from here: back by the Return item, or out of the exit
        // dialog by its Cancel.
        if (auto* cancel = s->findChild<QAbstractButton*>("CancelButton"); cancel && Works(cancel)) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (QAction* back = s->returnItem(); back && back->isVisible() && back->isEnabled()) {
            ChooseOnBar(s, Names(PathTo(s->menuBar()->actions(), back)));
        } else {
            return false;
        }
        if (taken) *taken += (taken->empty() ? "" : ", ") + s->name() + " back";
        SettleAfterAction();
        // Going back that leaves the same screen in front would only be repeated, so the search
        // ends here.
        if (ScreenRegistry::instance().FrontScreen() == s) return false;
    }
    // The loop tests the screen at the start of a round, so the result of the twelfth step is
    // looked at here.
    Screen* s = ScreenRegistry::instance().FrontScreen();
    return s && s->name() == name;
}

}  // namespace tml::testing
