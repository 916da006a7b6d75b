// A paste with nothing on the clipboard, as a user's random walk gives one:
// no program owns the clipboard (the one that copied has ended, or the
// desktop is fresh). The paste key and the middle button, in every box a
// user types in on every screen of the registry, in the tables' editors and
// in the fan screen's comment box (which ended the program), insert nothing:
// the text typed before stays, the model is as it was, nothing is said. A
// paste of real text still pastes.
//
// The middle button pastes the desktop's selection only where there is one
// (X11, not the offscreen platform): ctest runs this file on both.
//
// With TARMELO_SCREENSHOTS naming a folder, the fan screen is saved there
// after the paste into its comment box.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "model/store.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "screens/fan/fan_screen.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "support/grid_user.h"
#include "support/store_difference.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

void Settle() { QCoreApplication::sendPostedEvents(); }

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// The clipboards a paste reads: the one of the paste key, and the desktop's
// selection that the middle button pastes where there is one.
std::vector<QClipboard::Mode> PastedModes() {
    std::vector<QClipboard::Mode> modes{QClipboard::Clipboard};
    if (Clipboard()->supportsSelection()) modes.push_back(QClipboard::Selection);
    return modes;
}

// What a clipboard with nothing on it gives the program.
enum class Nothing {
    kNoData,         // no data at all
    kNoFormatAtAll,  // data of no format: what X gives for a clipboard no program owns
};
const Nothing kNothings[] = {Nothing::kNoData, Nothing::kNoFormatAtAll};

const char* NameOf(Nothing nothing) { return nothing == Nothing::kNoData ? "no data" : "data of no format"; }

// Leaves nothing on every clipboard a paste reads, as `nothing` says; false
// when the platform gives something else.
bool EmptyClipboards(Nothing nothing) {
    for (const QClipboard::Mode mode : PastedModes()) {
        // On X11 the program gives up the clipboard and no program owns it:
        // the data read from it then has no format. Elsewhere the data is
        // gone, or set with no format.
        Clipboard()->clear(mode);
        const bool none = Clipboard()->mimeData(mode) == nullptr;
        if (nothing == Nothing::kNoFormatAtAll && none) Clipboard()->setMimeData(new QMimeData, mode);
        const QMimeData* data = Clipboard()->mimeData(mode);
        const bool given = nothing == Nothing::kNoData ? (data == nullptr || data->formats().isEmpty())
                                                       : (data != nullptr && data->formats().isEmpty());
        if (!given) return false;
    }
    return true;
}

// A box a user types in: what takes its keys, what takes its clicks and
// what it shows.
struct Box {
    QPointer<QWidget> keys;
    QPointer<QWidget> mouse;
    QString name;
};

QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(box)) return text->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box)) return spin->text();
    return {};
}

void SelectWholeText(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
    if (auto* text = qobject_cast<QTextEdit*>(box)) text->selectAll();
    if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit()) list->lineEdit()->selectAll();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
}

Box BoxOf(QWidget* widget) {
    QWidget* mouse = widget;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) mouse = plain->viewport();
    if (auto* text = qobject_cast<QTextEdit*>(widget)) mouse = text->viewport();
    if (auto* list = qobject_cast<QComboBox*>(widget); list && list->lineEdit()) mouse = list->lineEdit();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (auto* line = spin->findChild<QLineEdit*>()) mouse = line;
    }
    const QString name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
    return {widget, mouse, name};
}

bool InsideAnotherBox(const QWidget* widget, const QWidget* window) {
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const platform::Grid*>(p))
            return true;
    return false;
}

// The boxes of the window a user types in (a table's editors apart): those
// shown and enabled as the window shows them first, or (`later`) those that
// a command of the window brings up or enables.
std::vector<Box> TypingBoxes(QWidget* window, bool later = false) {
    std::vector<Box> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (InsideAnotherBox(w, window)) continue;
        if ((w->isVisibleTo(window) && w->isEnabled()) == later) continue;
        bool typed = false;
        if (auto* line = qobject_cast<QLineEdit*>(w)) typed = !line->isReadOnly();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) typed = !plain->isReadOnly();
        if (auto* text = qobject_cast<QTextEdit*>(w)) typed = !text->isReadOnly();
        if (auto* list = qobject_cast<QComboBox*>(w)) typed = list->isEditable();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) typed = !spin->isReadOnly();
        if (typed) boxes.push_back(BoxOf(w));
    }
    return boxes;
}

// A box brought up as the command that shows it would: it and the frames
// around it shown and enabled, until this goes.
class BroughtUp {
public:
    explicit BroughtUp(QWidget* box) {
        for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
            if (w->isHidden()) hidden_.push_back(w);
            if (!w->isEnabled() && w->testAttribute(Qt::WA_ForceDisabled)) disabled_.push_back(w);
        }
        for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) (*it)->show();
        for (const QPointer<QWidget>& w : disabled_) w->setEnabled(true);
    }
    ~BroughtUp() {
        for (const QPointer<QWidget>& w : disabled_)
            if (w) w->setEnabled(false);
        for (const QPointer<QWidget>& w : hidden_)
            if (w) w->hide();
    }
    BroughtUp(const BroughtUp&) = delete;
    BroughtUp& operator=(const BroughtUp&) = delete;

private:
    std::vector<QPointer<QWidget>> hidden_, disabled_;
};

// The first cell of each kind that opens a typing editor in the grid: a
// plain cell, and one whose drop-down list also takes typed text.
std::vector<std::pair<int, int>> TypedCells(const platform::Grid* grid) {
    std::vector<std::pair<int, int>> cells;
    bool plain = false, typedList = false;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
            if (grid->ColHidden(c) || grid->View()->isRowHidden(r) || !grid->CellEditable(r, c)) continue;
            if (grid->CellCheck(r, c) != platform::CheckMark::kNone) continue;
            const QString list = grid->ColComboList(c);
            if (list.isEmpty() && !plain) {
                plain = true;
                cells.push_back({r, c});
            } else if (list.startsWith('|') && !typedList) {
                typedList = true;
                cells.push_back({r, c});
            }
        }
    return cells;
}

// The roads to a paste: the paste keys (the other one of most desktops
// too) and the middle button.
struct Road {
    const char* name;
    Qt::Key key;  // Qt::Key_unknown: the middle button
    Qt::KeyboardModifiers modifiers;
};
const Road kRoads[] = {
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
    {"a middle click", Qt::Key_unknown, {}},
};

void Paste(const Box& box, const Road& road) {
    if (road.key == Qt::Key_unknown)
        QTest::mouseClick(box.mouse, Qt::MiddleButton, {}, box.mouse->rect().center());
    else
        QTest::keyClick(box.keys, road.key, road.modifiers);
    Settle();
}

// Pastes into the box by each road, with each kind of nothing on the
// clipboards, after a letter typed at the end of its text and the whole text
// selected (a paste of real text would replace it): the text stays, the
// model is as it was and nothing is said. The faults, one line each.
//
// A box may store its text key by key; the keys of an entry end no command,
// and a click, or a key with Ctrl (the paste key among them), ends one with
// the recompute of what the entry stored so far. The model a paste must
// leave as it was is that one: the letter typed, then a click into the box.
QStringList PastesOfNothing(const Box& box, const QString& place, const ShellFixture& f) {
    QStringList faults;
    if (!box.keys || !box.keys->isVisible()) return faults;
    QTest::mouseClick(box.mouse, Qt::LeftButton, {}, box.mouse->rect().center());
    Settle();
    if (!box.keys) return {place + " " + box.name + ": gone at a click"};
    QTest::keyClick(box.keys, Qt::Key_End);
    QTest::keyClicks(box.keys, "1");
    QTest::mouseClick(box.mouse, Qt::LeftButton, {}, box.mouse->rect().center());
    Settle();
    if (!box.keys) return {place + " " + box.name + ": gone at a click after a letter"};
    for (const Nothing nothing : kNothings) {
        if (!EmptyClipboards(nothing)) {
            faults << QString("the platform gives no clipboard with ") + NameOf(nothing);
            continue;
        }
        for (const Road& road : kRoads) {
            if (!box.keys || !box.mouse) return faults << place + " " + box.name + ": gone";
            SelectWholeText(box.keys);
            const QString typed = TextOf(box.keys);
            const auto model = SnapshotStore();
            const std::size_t said = f.ui.messages.size();
            Paste(box, road);
            const QString what = place + " " + box.name + ", " + road.name + " with " + NameOf(nothing) + ": ";
            if (!box.keys) {
                faults << what + "the box is gone";
                return faults;
            }
            if (TextOf(box.keys) != typed) faults << what + "\"" + typed + "\" became \"" + TextOf(box.keys) + "\"";
            if (!(*model == g))
                faults << what + "the model changed:" + QString::fromStdString(testing::StoreDifferenceText(*model, g));
            for (std::size_t i = said; i < f.ui.messages.size(); ++i)
                faults << what + "said \"" + QString::fromStdString(f.ui.messages[i].prompt) + "\"";
        }
    }
    return faults;
}

// The fan screen, reached as a user reaches it at start: the navigation
// screen shown in place of "Getting Started", then its "Poor fan
// inlet/outlet conditions".
FanScreen* FanScreenFromNavigation() {
    Screen* nav = ShowAsRunning("frmBegin");
    for (QRadioButton* r : nav->findChildren<QRadioButton*>())
        if (r->isVisible() && r->text() == "Show Navigation screen") QTest::mouseClick(r, Qt::LeftButton);
    Settle();
    for (QPushButton* b : nav->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == "Poor fan inlet/outlet conditions") {
            QTest::mouseClick(b, Qt::LeftButton);
            Settle();
            return qobject_cast<FanScreen*>(Reg().Find("frmFan"));
        }
    return nullptr;
}

}  // namespace

class PasteTest : public QObject {
    Q_OBJECT
private slots:
    // The road of the crash: start, the navigation screen's button to the
    // fan screen, a click into "Comments, Description", "abc" typed, then
    // the paste key and the middle button.
    void theFanCommentBoxKeepsWhatWasTyped() {
        ShellFixture f;
        StartUpModel();
        FanScreen* fan = FanScreenFromNavigation();
        QVERIFY(fan && fan->isVisible());
        QPlainTextEdit* comment = fan->txtComment();
        QTest::mouseClick(comment->viewport(), Qt::LeftButton);
        QTest::keyClicks(comment, "abc");
        QCOMPARE(comment->toPlainText(), QString("abc"));
        for (const Nothing nothing : kNothings) {
            QVERIFY2(EmptyClipboards(nothing), NameOf(nothing));
            for (const Road& road : kRoads) {
                Paste(BoxOf(comment), road);
                QCOMPARE(comment->toPlainText(), QString("abc"));
                QCOMPARE(g.Comment[kFanId], std::string("abc"));
            }
        }
        // The edit goes on: the next letter is typed after the others.
        QTest::keyClicks(comment, "d");
        QCOMPARE(g.Comment[kFanId], std::string("abcd"));
        QVERIFY2(f.ui.messages.empty(), f.ui.lastMessage().c_str());
        QVERIFY(fan->isVisible());
        if (const QString folder = qEnvironmentVariable("TARMELO_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            fan->grab().save(folder + "/frmFan-after-paste.png");
        }

        // The box's own menu offers no Paste of nothing.
        QVERIFY(EmptyClipboards(Nothing::kNoFormatAtAll));
        const std::unique_ptr<QMenu> menu(comment->createStandardContextMenu());
        bool offered = false;
        for (QAction* a : menu->actions())
            if (QString(a->text()).remove('&').startsWith("Paste")) offered = a->isEnabled();
        QVERIFY(!offered);
    }

    // Every box a user types in, on every screen of the registry, and the
    // typing editors of every table on it.
    void aPasteOfNothingChangesNoBoxOfAnyScreen_data() {
        QTest::addColumn<QString>("screen");
        for (const ScreenRow& row : ScreenRows()) QTest::newRow(row.name) << QString(row.name);
    }
    void aPasteOfNothingChangesNoBoxOfAnyScreen() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        ShellFixture f;
        StartUpModel();
        Screen* nav = ShowAsRunning("frmBegin");
        testing::SwitchFromNavigation(nav, name);
        Settle();
        Screen* s = Reg().Find(name);
        QVERIFY(s && s->isVisible());
        f.ui.clear();

        QStringList faults;
        int tried = 0;
        for (const Box& box : TypingBoxes(s)) {
            faults << PastesOfNothing(box, screen, f);
            if (box.keys) QTest::keyClick(box.keys, Qt::Key_Escape);  // the letter typed taken back
            Settle();
            ++tried;
        }
        for (const Box& box : TypingBoxes(s, true)) {
            if (!box.keys) continue;
            const BroughtUp up(box.keys);
            faults << PastesOfNothing(box, screen, f);
            if (box.keys) QTest::keyClick(box.keys, Qt::Key_Escape);
            Settle();
            ++tried;
        }
        for (platform::Grid* grid : s->findChildren<platform::Grid*>()) {
            if (!grid->isVisibleTo(s)) continue;
            for (const auto& [row, col] : TypedCells(grid)) {
                if (!testing::StartEditIn(grid, row, col)) continue;
                QWidget* editor = testing::OpenEditor(grid);
                QVERIFY(editor);
                const QString place = QString("%1 %2 cell (%3, %4)").arg(screen, grid->objectName()).arg(row).arg(col);
                faults << PastesOfNothing(BoxOf(editor), place, f);
                if (QWidget* open = testing::OpenEditor(grid)) QTest::keyClick(open, Qt::Key_Escape);
                Settle();
                ++tried;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        qInfo("%d boxes and editors pasted into", tried);
        QVERIFY(s->isVisible());
    }

    // Real text on the clipboard is pasted as before: over the selected
    // text of a box and of a table's editor, and after the text typed into
    // the comment box; by the middle button where the desktop has a
    // selection.
    void aPasteOfTextStillPastes() {
        struct Case {
            const char* screen;
            const char* box;  // empty: the first plain cell of the screen's first table
            bool selectAll;
            const char* typed;
            const char* pasted;
            const char* shown;
        };
        const Case cases[] = {
            {"frmFan", "txtComment", false, "abc", "xyz", "abcxyz"},
            {"frmFan", "txtLin", true, "8", "12", "12"},
            {"frmQuickInput", "", true, "", "25", "25"},
        };
        for (const Case& c : cases) {
            for (const QClipboard::Mode mode : PastedModes()) {
                ShellFixture f;
                StartUpModel();
                Screen* nav = ShowAsRunning("frmBegin");
                testing::SwitchFromNavigation(nav, c.screen);
                Settle();
                Screen* s = Reg().Find(c.screen);
                QVERIFY(s && s->isVisible());
                Box box;
                if (*c.box) {
                    QWidget* w = s->findChild<QWidget*>(c.box);
                    QVERIFY2(w, c.box);
                    box = BoxOf(w);
                    QTest::mouseClick(box.mouse, Qt::LeftButton, {}, box.mouse->rect().center());
                } else {
                    auto* grid = s->findChild<platform::Grid*>();
                    QVERIFY(grid);
                    const auto cells = TypedCells(grid);
                    QVERIFY(!cells.empty());
                    QVERIFY(testing::StartEditIn(grid, cells.front().first, cells.front().second));
                    box = BoxOf(testing::OpenEditor(grid));
                }
                if (c.selectAll) SelectWholeText(box.keys);
                QTest::keyClicks(box.keys, c.typed);
                if (c.selectAll) SelectWholeText(box.keys);
                Clipboard()->setText(c.pasted, mode);
                if (mode == QClipboard::Selection) {
                    // The middle button pastes where it is let go: at the end of the text.
                    if (auto* plain = qobject_cast<QPlainTextEdit*>(box.keys.data())) {
                        const QRect end = plain->cursorRect();
                        QTest::mouseClick(box.mouse, Qt::MiddleButton, {}, end.center() + QPoint(20, 0));
                    } else {
                        QTest::mouseClick(box.mouse, Qt::MiddleButton, {}, box.mouse->rect().center());
                    }
                } else {
                    QTest::keyClick(box.keys, Qt::Key_V, Qt::ControlModifier);
                }
                Settle();
                const QString what = QString("%1 %2, mode %3").arg(c.screen, c.box).arg(int(mode));
                if (mode == QClipboard::Selection && c.selectAll) {
                    // A middle click drops the selection: the text goes where it is let go.
                    QVERIFY2(TextOf(box.keys).contains(c.pasted), qPrintable(what + ": " + TextOf(box.keys)));
                } else {
                    QVERIFY2(TextOf(box.keys) == c.shown, qPrintable(what + ": " + TextOf(box.keys)));
                }
                if (QString(c.box) == "txtComment") QCOMPARE(g.Comment[kFanId], TextOf(box.keys).toStdString());
            }
        }
    }
};

// The screens are looked at on a display of 1600 x 1000 pixels, as the
// screen walk looks at them; the program's own application object judges a
// paste before any box sees it.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1000);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    PasteTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "paste_test.moc"
