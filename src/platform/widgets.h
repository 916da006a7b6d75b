#pragma once
// Controls the screens share that Qt does not offer as such: a plain
// coloured panel, a command button whose caption wraps onto as many lines
// as its designed size holds, as the designed layouts expect, and a label
// that shows a file's name whole where it can.
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QColor;
class QLineEdit;
class QMenu;

namespace tml::platform {

// A caption as a menu item or button shows it. In a designed caption an "&"
// before a character marks the item's access key ("&File", "Help&?"); one
// before a blank or at the end is the sign itself ("Length & Elbows"). A text that comes from data (a
// file name, a screen's caption, a name) shows every "&" as it is.
QString DesignedCaption(const QString& caption);
QString PlainCaption(const QString& text);

// The smallest text size any caption is drawn in.
inline constexpr double kSmallestReadablePoints = 8.0;

// A panel filled with one colour, drawn behind the controls created after it.
QWidget* ColouredPanel(QWidget* parent, const QColor& colour);

// The face colour of a button or panel.
void SetBackColour(QWidget* widget, const QColor& colour);

// Text and background colours of a box or label, as the verdict colours of
// a typed value are shown.
void SetTextColours(QWidget* widget, const QColor& text, const QColor& back);

// Runs handler(true) when the widget takes the keyboard focus and
// handler(false) when it loses it to another control: what a control's
// "got focus" and "lost focus" mean to a screen. The focus going to a menu,
// a message box or another application is neither.
void OnFocusChange(QWidget* widget, std::function<void(bool gained)> handler);

// A check box whose switch applies when the user leaves it: the user's
// click (or space bar) only marks the box as theirs, and `left` runs when
// the box loses the focus to another control, or when a command commits the
// edit in progress while the box is still the user's (CommitEditInProgress:
// a menu, a save, a switch of screens), so that no command goes on without
// the switch. `left` learns whether the user changed the box since it last
// ran.
void OnLeavingSwitch(QAbstractButton* box, std::function<void(bool changed)> left);
// Whether the user changed the box and has not left it yet: its check mark
// is theirs, and no fill by code puts it back.
bool SwitchPending(const QAbstractButton* box);

// Opens a menu as a popup centred on the middle of a control, as the
// secondary choices behind a command button open; returns at once (the
// menu's items and its aboutToHide report what the user did).
void PopupCentredOn(QMenu* menu, const QWidget* control);

// Ends the edit in progress in a window as the user's leaving it would: a
// grid cell's open editor stores its text through the grid's edit events,
// a text box being typed in reports the end of its edit, a switch the user
// set in a box that applies on leaving it (OnLeavingSwitch) applies. Returns false when
// an entry was refused (its refusal shown): the command that asked should
// not go on without it.
bool CommitEditInProgress(QWidget* window);

// Escape in a text box being typed in (not a table's editor, which has its
// own) puts back the text the box showed when the edit began and stores
// nothing: what the edit stored key by key is taken back (the model is put
// back as it was when the edit began) and the box is no longer modified, so
// that leaving it stores nothing either. `restored` runs for the box's
// window when the model was put back, so that the window shows it again.
// Installed once, for the whole program.
void TakeBackEscapedEdits(std::function<void(QWidget* window)> restored);

// Whether the user is in the middle of an entry in the window: a grid cell's
// editor is open, a box has an edit not yet ended, or a switch not yet
// applied.
bool EditInProgress(const QWidget* window);

// Whether the user is typing in the box: it has the window's focus and an
// edit not yet ended.
bool BeingEdited(const QLineEdit* box);
// Shows a text in a box filled by code, unless the user is typing in it:
// what the user types is theirs until the edit ends.
void ShowBoxText(QLineEdit* box, const QString& text);

// The width, in pixels, a text box needs to show the whole of `text`
// without scrolling it: the text, the box's own margins, its frame and the
// cursor at the end of the text.
int WidthToShowWhole(const QLineEdit* box, const QString& text);

// A push button whose caption is broken into lines at blanks to fit its
// width, centred, and drawn smaller (never below 8 points) where it still
// would not fit. Its size is the designed one: it never asks for more room,
// since the caption wraps instead; GrowToFitCaption gives it the lines that
// 8 points need.
class CommandButton final : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the caption is drawn; it is cut off when its wrapped lines need
    // more than this.
    QRect CaptionRect() const;
    // The button's font, or a smaller one where the wrapped caption would
    // not fit in CaptionRect at the button's size.
    QFont CaptionFont() const;
    // True when the wrapped caption, in CaptionFont, fits in CaptionRect.
    bool CaptionFits() const;
    // Makes the button taller, its width kept, where its wrapped caption
    // needs more lines than its height holds at the smallest readable size.
    void GrowToFitCaption();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label that names a file, at its designed size. A name has no blanks to
// break at, and a label that breaks between words only drew one longer
// than a line past both its edges, cut on either side. Here the text breaks
// between words, and inside the name where it is longer than a line; where
// the label's lines cannot hold it all, the middle of the name gives way
// to an ellipsis, so that its start and its end (the file's own name and
// its ending) stay readable. The text() is the whole text; the whole path
// is the tooltip.
class FileNameLabel final : public QLabel {
    Q_OBJECT
public:
    explicit FileNameLabel(const QString& text, QWidget* parent = nullptr);
    // Shows before + name + after; path (the file's whole path) becomes the
    // tooltip.
    void ShowName(const QString& before, const QString& name, const QString& after, const QString& path);
    // A text that names no file: no tooltip.
    void ShowText(const QString& text);
    // The lines as drawn, in the label's font and width.
    QStringList ShownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRoom() const;
    qsizetype nameStart_ = 0;
    qsizetype nameLength_ = 0;
};

}  // namespace tml::platform
