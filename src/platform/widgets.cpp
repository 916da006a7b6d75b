#include "platform/widgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>
#include <QMenu>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextLayout>

#include "model/projectwriter.h"
#include "model/store.h"
#include "platform/grid.h"

namespace tml::platform {

namespace {
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
}

QString DesignedCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size() + 4);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == '&') {
            const bool accessKey = i + 1 < caption.size() && !caption[i + 1].isSpace();
            const bool doubled = i + 1 < caption.size() && caption[i + 1] == '&';
            if (doubled) {
                out += "&&";
                ++i;
                continue;
            }
            out += accessKey ? "&" : "&&";
            continue;
        }
        out += c;
    }
    return out;
}

QString PlainCaption(const QString& text) { return QString(text).replace('&', "&&"); }

namespace {

constexpr const char* kLeavingSwitchName = "leavingSwitch";

class LeavingSwitch final : public QObject {
public:
    LeavingSwitch(QAbstractButton* box, std::function<void(bool)> left) : QObject(box), left_(std::move(left)) {
        setObjectName(kLeavingSwitchName);
        // clicked comes from the user only: a check mark set by code is no switch of theirs.
        connect(box, &QAbstractButton::clicked, this, [this] { pending_ = true; });
        OnFocusChange(box, [this](bool gained) {
            if (!gained) Leave();
        });
    }
    bool pending() const { return pending_; }
    void Leave() {
        const bool changed = pending_;
        pending_ = false;
        left_(changed);
    }

private:
    std::function<void(bool)> left_;
    bool pending_ = false;
};

std::vector<LeavingSwitch*> PendingSwitches(const QObject* parent) {
    std::vector<LeavingSwitch*> pending;
    for (QObject* o : parent->findChildren<QObject*>(kLeavingSwitchName))
        if (auto* s = dynamic_cast<LeavingSwitch*>(o); s && s->pending()) pending.push_back(s);
    return pending;
}

}  // namespace

void OnLeavingSwitch(QAbstractButton* box, std::function<void(bool changed)> left) {
    new LeavingSwitch(box, std::move(left));
}

bool SwitchPending(const QAbstractButton* box) { return !PendingSwitches(box).empty(); }

bool CommitEditInProgress(QWidget* window) {
    if (!window) return true;
    bool taken = true;
    for (Grid* grid : window->findChildren<Grid*>())
        if (!grid->CommitOpenEdit()) taken = false;
    // A box being typed in ends its edit as leaving it would: its handlers
    // of the edit's end and of the lost focus store what was typed.
    auto* box = qobject_cast<QLineEdit*>(window->focusWidget());
    if (box && box->isModified()) {
        if (box->hasFocus()) {
            box->clearFocus();
        } else {
            // The window is not the active one (a command run from another
            // window): the box is left all the same.
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(box, &out);
        }
        box->setModified(false);
    }
    for (LeavingSwitch* s : PendingSwitches(window)) s->Leave();
    return taken;
}

bool EditInProgress(const QWidget* window) {
    if (!window) return false;
    for (const Grid* grid : window->findChildren<const Grid*>())
        if (grid->HasOpenEdit()) return true;
    const auto* box = qobject_cast<const QLineEdit*>(window->focusWidget());
    return (box && BeingEdited(box)) || !PendingSwitches(window).empty();
}

bool BeingEdited(const QLineEdit* box) { return box->isModified() && box->window()->focusWidget() == box; }

void ShowBoxText(QLineEdit* box, const QString& text) {
    if (BeingEdited(box) || box->text() == text) return;
    box->setText(text);
}

void SetBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

void SetTextColours(QWidget* widget, const QColor& text, const QColor& back) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Window, back);
    widget->setPalette(palette);
}

namespace {

class FocusWatch final : public QObject {
public:
    FocusWatch(QWidget* widget, std::function<void(bool)> handler) : QObject(widget), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        handler_(event->type() == QEvent::FocusIn);
        return false;
    }

private:
    std::function<void(bool)> handler_;
};

}  // namespace

namespace {

// The edit of a box under way: the text the box showed and the model as it
// was when the edit began (its first key).
class EscapedEdits final : public QObject {
public:
    explicit EscapedEdits(std::function<void(QWidget*)> restored) : restored_(std::move(restored)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::InputMethod: break;
            case QEvent::FocusOut: {
                // A menu or another window taking the focus for a while does
                // not end the edit.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (watched == box_.data() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                    Forget();
                return false;
            }
            default: return false;
        }
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->isReadOnly() || InTable(box)) return false;
        const bool escape =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (escape) {
            if (box == box_.data() && box->isModified()) TakeBack(box);
            return false;
        }
        if (box != box_.data() || !box->isModified()) Begin(box);
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        // Enter ends the edit: what it stores is the user's.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) Forget();
        return false;
    }

private:
    // A table's editor: its delegate puts the cell back on Escape.
    static bool InTable(const QWidget* box) {
        for (const QWidget* p = box->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const Grid*>(p)) return true;
        return false;
    }

    void Begin(QLineEdit* box) {
        box_ = box;
        text_ = box->text();
        if (model_)
            *model_ = g;
        else
            model_ = SnapshotStore();
    }
    void Forget() { box_ = nullptr; }

    void TakeBack(QLineEdit* box) {
        {
            const QSignalBlocker block(box);
            box->setText(text_);
        }
        box->setModified(false);
        const bool stored = !(*model_ == g);
        if (stored) {
            // The keys the box stored are taken back whole: the model as it
            // stood before the first of them, which the door had taken.
            const ProjectWriter writing(Writer::Edit);
            RestoreStore(*model_);
        }
        Forget();
        if (stored && restored_) restored_(box->window());
    }

    std::function<void(QWidget*)> restored_;
    // Kept as an object, never as a line edit: a box being destroyed (the
    // open dialog closing) still gets its focus-out while it is no longer a
    // line edit, and is only compared with, never cast to one.
    QPointer<QObject> box_;
    QString text_;
    std::unique_ptr<Store> model_;
};

}  // namespace

void TakeBackEscapedEdits(std::function<void(QWidget* window)> restored) {
    static EscapedEdits* edits = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (edits || !app) return;
    edits = new EscapedEdits(std::move(restored));
    edits->setParent(app);
    app->installEventFilter(edits);
}

void OnFocusChange(QWidget* widget, std::function<void(bool gained)> handler) {
    new FocusWatch(widget, std::move(handler));
}

QWidget* ColouredPanel(QWidget* parent, const QColor& colour) {
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    SetBackColour(panel, colour);
    return panel;
}

void PopupCentredOn(QMenu* menu, const QWidget* control) {
    const QPoint centre = control->mapToGlobal(control->rect().center());
    menu->popup(centre - QPoint(menu->sizeHint().width() / 2, 0));
}

int WidthToShowWhole(const QLineEdit* box, const QString& text) {
    // A text box keeps 2 pixels of its own on either side of the text, and
    // the cursor after the last letter is one more: a text any wider is
    // scrolled, which hides its first letters.
    constexpr int kInnerMargin = 2;
    constexpr int kCursorWidth = 1;
    const QMargins margins = box->textMargins();
    const QFontMetrics metrics = box->fontMetrics();
    const QSize contents(metrics.horizontalAdvance(text) + 2 * kInnerMargin + kCursorWidth + margins.left() +
                             margins.right(),
                         metrics.height());
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QSize CommandButton::sizeHint() const {
    // One short word and one line: the designed size always wins.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QStringLiteral("Mmmm")), fm.height() + 4};
}

QSize CommandButton::minimumSizeHint() const { return sizeHint(); }

QRect CommandButton::CaptionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

namespace {
bool Fits(const QFont& font, const QRect& area, const QString& text) {
    return area.contains(QFontMetrics(font).boundingRect(area, kCaptionFlags, text));
}
}  // namespace

QFont CommandButton::CaptionFont() const {
    // The designed sizes were drawn with narrower fonts than most systems
    // have: a caption that would be cut off is drawn a little smaller.
    const QRect area = CaptionRect();
    QFont fitted = font();
    for (double points = fitted.pointSizeF(); points > kSmallestReadablePoints && !Fits(fitted, area, text());) {
        points -= 0.5;
        fitted.setPointSizeF(points);
    }
    return fitted;
}

bool CommandButton::CaptionFits() const { return Fits(CaptionFont(), CaptionRect(), text()); }

void CommandButton::GrowToFitCaption() {
    const QRect area = CaptionRect();
    const QFont font = CaptionFont();
    const QRect needed = QFontMetrics(font).boundingRect(QRect(area.left(), area.top(), area.width(), 1 << 16),
                                                         kCaptionFlags, text());
    const int extra = needed.height() - area.height();
    if (extra > 0) resize(width(), height() + extra);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(CaptionFont());
    painter.drawText(CaptionRect(), kCaptionFlags, caption);
}

namespace {

// The lines a text takes at a width: broken between words, and inside a
// word that is longer than a line.
QStringList WrappedLines(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

FileNameLabel::FileNameLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// The lines keep a little room from the label's sides: a line broken to
// fill the whole width drew its first or last letter on the edge, where it
// reads as cut.
QRect FileNameLabel::TextRoom() const {
    constexpr int kSide = 2;
    return contentsRect().adjusted(kSide, 0, -kSide, 0);
}

void FileNameLabel::ShowName(const QString& before, const QString& name, const QString& after,
                             const QString& path) {
    nameStart_ = before.size();
    nameLength_ = name.size();
    setText(before + name + after);
    setToolTip(path);
}

void FileNameLabel::ShowText(const QString& text) {
    nameStart_ = nameLength_ = 0;
    setText(text);
    setToolTip(QString());
}

QStringList FileNameLabel::ShownLines() const {
    const QRect room = TextRoom();
    const QString whole = text();
    const QStringList lines = WrappedLines(whole, font(), room.width());
    const int holds = std::max(1, room.height() / std::max(1, fontMetrics().lineSpacing()));
    if (lines.size() <= holds || nameLength_ < 2) return lines;
    // The most letters of the name that fit, half from its start and half
    // from its end.
    const QString before = whole.left(nameStart_);
    const QString name = whole.mid(nameStart_, nameLength_);
    const QString after = whole.mid(nameStart_ + nameLength_);
    const auto cut = [&](qsizetype kept) {
        return WrappedLines(before + name.left((kept + 1) / 2) + QChar(0x2026) + name.right(kept / 2) + after,
                            font(), room.width());
    };
    qsizetype fits = 0, fails = nameLength_;
    while (fails - fits > 1) {
        const qsizetype kept = (fits + fails) / 2;
        (cut(kept).size() <= holds ? fits : fails) = kept;
    }
    return cut(fits).mid(0, holds);
}

void FileNameLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect room = TextRoom();
    const int step = fontMetrics().lineSpacing();
    const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
    int top = room.top();
    for (const QString& line : ShownLines()) {
        style()->drawItemText(&painter, QRect(room.left(), top, room.width(), step), int(across | Qt::AlignTop),
                              palette(), isEnabled(), line, foregroundRole());
        top += step;
    }
}

}  // namespace tml::platform
