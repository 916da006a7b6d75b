#pragma once
// What a user sees wrong in a screen's layout, found from the widgets as
// they stand: a caption or value cut off, a table cell's text wider than the
// cell, two texts drawn over each other (a list under a button painted over
// it among them), a control cut off by the window or its frame or lying
// beyond the window's edge, text under 8 points, a menu bar whose titles do
// not all fit on it, a window that does not lie wholly on the display's
// available area, a drawing that reaches up to the menu bar. Labels on a
// canvas are the canvas's own and not looked at.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include <QHeaderView>
#include <QTableView>

#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "shell/screen.h"

namespace tml::testing {

namespace layout_check {

// A pixel of slack for rounding between the style's metrics and the fonts'.
constexpr int kSlack = 1;

inline QString NameOf(const QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    text = text.simplified();
    if (text.size() > 40) text = text.left(37) + "...";
    const QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    return text.isEmpty() ? name : QString("%1 \"%2\"").arg(name, text);
}

// The controls a user reads or works, each once: not the parts that Qt
// builds inside a compound control (a combo box's edit, a scroll area's
// bars and viewport), nor what scrolls inside a scroll area, nor the menus.
inline bool IsControl(const QWidget* w, const QWidget* window) {
    if (w->objectName().startsWith("qt_")) return false;
    if (!(qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
          qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
          qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
          qobject_cast<const QAbstractSlider*>(w)))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QMenuBar*>(p) || qobject_cast<const QAbstractButton*>(p) ||
            qobject_cast<const QLineEdit*>(p))
            return false;
    return true;
}

// The widget's rectangle in the window.
inline QRect InWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The part of `area` (in the window) that the widget's parents leave in
// view, and the first parent that cuts into it.
inline QRect ShownPart(const QWidget* w, const QWidget* window, QRect area, const QWidget** cutBy) {
    *cutBy = nullptr;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect before = area;
        area &= p == window ? window->rect() : InWindow(p, window);
        if (!*cutBy && (before.width() - area.width() > kSlack || before.height() - area.height() > kSlack))
            *cutBy = p;
        if (p == window) break;
    }
    return area;
}

inline int LabelFlags(const QLabel* l) {
    int flags = static_cast<int>(l->alignment()) | Qt::TextShowMnemonic;
    if (l->wordWrap()) flags |= Qt::TextWordWrap;
    return flags;
}

inline bool IsPlainLabel(const QLabel* l) {
    if (l->text().isEmpty()) return false;
    return l->textFormat() == Qt::PlainText || (l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()));
}

// Where a label's text is drawn: its contents less its margin and indent.
inline QRect LabelTextArea(const QLabel* l) {
    QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int indent = l->indent() > 0 ? l->indent() : 0;
    return area.adjusted(indent, 0, -indent, 0);
}

// The rectangle of the label's text as drawn, in the label.
inline QRect LabelInk(const QLabel* l) {
    const QRect area = LabelTextArea(l);
    const QRect bound(area.left(), area.top(), area.width(), l->wordWrap() ? (1 << 20) : area.height());
    QRect ink = l->fontMetrics().boundingRect(bound, LabelFlags(l), l->text());
    if (l->wordWrap()) ink.moveTop(area.top());  // wrapped text starts at the top of a tall label, as measured
    return ink;
}

// Why the control's own text does not show whole; empty when it does.
inline QString CutCaption(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!IsPlainLabel(l)) return {};
        const QRect area = LabelTextArea(l);
        const QRect ink = LabelInk(l);
        if (ink.width() > area.width() + kSlack || ink.height() > area.height() + kSlack)
            return QString("needs %1 x %2 px, has %3 x %4").arg(ink.width()).arg(ink.height()).arg(area.width()).arg(area.height());
        return {};
    }
    if (auto* c = qobject_cast<const platform::CommandButton*>(w))
        return c->CaptionFits() ? QString() : QString("wrapped caption does not fit");
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = qobject_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty()) return {};
        const QSize need = b->sizeHint();
        if (need.width() > b->width() + kSlack || b->fontMetrics().height() > b->height() + kSlack)
            return QString("needs %1 x %2 px, has %3 x %4").arg(need.width()).arg(b->fontMetrics().height()).arg(b->width()).arg(b->height());
        return {};
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty() || !b->icon().isNull()) return {};
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        const QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (need.width() > area.width() + kSlack || need.height() > area.height() + kSlack)
            return QString("needs %1 x %2 px, has %3 x %4").arg(need.width()).arg(need.height()).arg(area.width()).arg(area.height());
        return {};
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->text().isEmpty() || e->hasFocus()) return {};
        const int need = platform::WidthToShowWhole(e, e->text());
        if (need > e->width() + kSlack) return QString("needs %1 px, has %2").arg(need).arg(e->width());
        return {};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        const int need = g->fontMetrics().horizontalAdvance(g->title()) + 8;
        if (!g->title().isEmpty() && need > g->width() + kSlack)
            return QString("needs %1 px, has %2").arg(need).arg(g->width());
        return {};
    }
    return {};
}

// A table or text box: it paints the whole of its rectangle.
inline bool IsBox(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QGraphicsView*>(w);
}

// Where the control's text shows in the window, for the overlap check;
// empty for a control that shows none. A frame counts by its title only,
// since its controls lie inside it by design.
inline QRect TextArea(const QWidget* w, const QWidget* window) {
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() && !l->pixmap().isNull()) return QRect(at, l->size());
        if (!IsPlainLabel(l)) return l->text().isEmpty() ? QRect() : QRect(at, l->size());
        return LabelInk(l).intersected(l->rect()).translated(at);
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        return QRect(at, QSize(g->fontMetrics().horizontalAdvance(g->title()) + 8, g->fontMetrics().height()));
    }
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QComboBox*>(w) || IsBox(w))
        return QRect(at, w->size());
    return {};
}

inline double PointSize(const QWidget* w) {
    const QFont f = w->font();
    if (f.pointSizeF() > 0) return f.pointSizeF();
    return f.pixelSize() * 72.0 / w->logicalDpiY();
}

inline bool IsAncestor(const QWidget* a, const QWidget* b) {
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a) return true;
    return false;
}

// True when `upper` is painted after `lower`, so over it where they meet:
// among the children of the parent they share, its branch comes later.
inline bool PaintedOver(const QWidget* upper, const QWidget* lower) {
    for (const QWidget* u = upper; u; u = u->parentWidget())
        for (const QWidget* l = lower; l; l = l->parentWidget())
            if (u != l && u->parentWidget() && u->parentWidget() == l->parentWidget()) {
                const QObjectList& order = u->parentWidget()->children();
                return order.indexOf(const_cast<QWidget*>(u)) > order.indexOf(const_cast<QWidget*>(l));
            }
    return false;
}

// The cells of a table whose text is wider than the cell shows it: a
// header text across the merged cells it spans, any other in its column.
// Only what the table shows is looked at: its shown columns, and the rows
// in view or just below (a table scrolls; a text of a row further down is
// as wide as those of the rows above it where the fill is the same).
inline QStringList CutCells(const platform::Grid* grid) {
    QStringList faults;
    const QTableView* view = grid->View();
    constexpr int kRowsLooked = 60;
    for (int r = 0; r < std::min(grid->Rows(), grid->FixedRows() + kRowsLooked); ++r)
        for (int c = 0; c < grid->Cols(); ++c) {
            if (grid->ColHidden(c)) continue;
            const QString text = grid->Text(r, c);
            if (text.trimmed().isEmpty()) continue;
            int width = 0;
            if (r < grid->FixedRows()) {
                const auto [first, last] = grid->MergedSpan(r, c);
                if (first != c) continue;  // measured at the span's first cell
                for (int k = first; k <= last; ++k) width += grid->ColPixels(k);
            } else {
                width = grid->ColPixels(c);
            }
            QFont font = view->font();
            font.setBold(grid->CellBold(r, c));
            font.setItalic(grid->CellItalic(r, c));
            // The delegate's margins: a few pixels each side.
            const int need = QFontMetrics(font).horizontalAdvance(text.trimmed()) + 6;
            if (need > width + kSlack)
                faults << QString("%1 cell (%2, %3) \"%4\": text needs %5 px, the cell has %6")
                              .arg(grid->objectName().isEmpty() ? QString("table") : grid->objectName())
                              .arg(r).arg(c).arg(text.simplified().left(40)).arg(need).arg(width);
        }
    return faults;
}

// The items of a list whose text is wider than the list shows it.
inline QStringList CutItems(const QListWidget* list) {
    QStringList faults;
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        const int need = list->fontMetrics().horizontalAdvance(text) + 8;
        if (need > room + kSlack)
            faults << QString("%1 item %2 \"%3\": needs %4 px, the list shows %5")
                          .arg(list->objectName().isEmpty() ? QString("list") : list->objectName())
                          .arg(i).arg(text.simplified().left(40)).arg(need).arg(room);
    }
    return faults;
}

// A pop-up list opened by a button that lies over the button: the user no
// longer sees what opened it, nor the topic it names.
inline QString PopupOverItsButton(const QWidget* button, const QWidget* popup) {
    const QRect b(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QRect both = b & popup->geometry();
    if (both.width() <= kSlack || both.height() <= kSlack) return {};
    return QString("%1: its pop-up list lies over it (%2 x %3 px)").arg(NameOf(button)).arg(both.width()).arg(both.height());
}

// A drawing on a canvas that reaches up to the window's menu bar: the bar
// and the drawing then read as one.
inline QString DrawingAtMenuBar(const platform::Canvas* canvas, const Screen& s) {
    if (!s.menuBar()->isVisible()) return {};
    const QRectF drawn = canvas->VisibleBounds();
    if (drawn.isEmpty()) return {};
    const QPoint top = canvas->viewport()->mapTo(&s, canvas->ViewportPointOf(drawn.topLeft()));
    const int barBottom = s.menuBar()->geometry().bottom();
    constexpr int kClearance = 3;
    if (top.y() > barBottom + kClearance) return {};
    return QString("%1: its drawing reaches the menu bar (top at %2 px, bar to %3 px)")
        .arg(canvas->objectName().isEmpty() ? QString("canvas") : canvas->objectName())
        .arg(top.y())
        .arg(barBottom);
}

}  // namespace layout_check

// Every fault of the shown screen's layout, one line each; empty when a user
// finds the whole of it readable.
inline QStringList LayoutFaults(const Screen& s) {
    using namespace layout_check;
    QStringList faults;
    if (s.MenuBarWidth() > s.menuBar()->width() + kSlack)
        faults << QString("menu bar: its titles need %1 px, the bar has %2").arg(s.MenuBarWidth()).arg(s.menuBar()->width());
    if (const QScreen* display = s.screen()) {
        const QRect room = display->availableGeometry();
        const QRect window = s.frameGeometry();
        if (!room.contains(window))
            faults << QString("window: at %1, %2 with %3 x %4 px, beyond a display area of %5 x %6")
                          .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                          .arg(room.width()).arg(room.height());
    }
    for (const platform::Grid* grid : s.findChildren<platform::Grid*>())
        if (grid->isVisibleTo(&s)) faults << CutCells(grid);
    for (const QListWidget* list : s.findChildren<QListWidget*>())
        if (list->isVisibleTo(&s)) faults << CutItems(list);
    for (const platform::Canvas* canvas : s.findChildren<platform::Canvas*>())
        if (canvas->isVisibleTo(&s))
            if (const QString fault = DrawingAtMenuBar(canvas, s); !fault.isEmpty()) faults << fault;

    std::vector<std::pair<const QWidget*, QRect>> texts;
    for (const QWidget* w : s.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&s) || !IsControl(w, &s)) continue;
        // What must be seen whole: a label's text, any other control. A
        // control placed wholly outside the window is hidden by design; a
        // drawing surface larger than its window is cut by design.
        const auto* label = qobject_cast<const QLabel*>(w);
        const QRect whole = label && IsPlainLabel(label) ? LabelInk(label).translated(w->mapTo(&s, QPoint(0, 0)))
                                                         : InWindow(w, &s);
        const QWidget* cutBy = nullptr;
        const QRect shown = ShownPart(w, &s, whole, &cutBy);
        // A control parked at negative coordinates is hidden by design; one
        // placed below or right of the window's edge is lost to the user.
        const QRect client = s.centralWidget() ? InWindow(s.centralWidget(), &s) : s.rect();
        if (shown.isEmpty() && (whole.top() >= client.bottom() || whole.left() >= client.right()) &&
            whole.top() >= 0 && whole.left() >= 0)
            faults << QString("%1: beyond the window's edge (at %2, %3; the window is %4 x %5 px)")
                          .arg(NameOf(w)).arg(whole.x()).arg(whole.y()).arg(s.width()).arg(s.height());
        if (shown.isEmpty()) continue;
        if (cutBy && !qobject_cast<const QGraphicsView*>(w))
            faults << QString("%1: cut off by %2 (%3 x %4 of %5 x %6 px in view)")
                          .arg(NameOf(w), cutBy == &s || cutBy == s.centralWidget() ? QString("the window") : NameOf(cutBy))
                          .arg(shown.width()).arg(shown.height()).arg(whole.width()).arg(whole.height());
        if (const QString cut = CutCaption(w); !cut.isEmpty()) faults << QString("%1: text cut off, %2").arg(NameOf(w), cut);
        if (PointSize(w) < platform::kSmallestReadablePoints)
            faults << QString("%1: text of %2 pt").arg(NameOf(w)).arg(PointSize(w));
        const QWidget* unused = nullptr;
        if (const QRect area = ShownPart(w, &s, TextArea(w, &s), &unused); !area.isEmpty()) texts.push_back({w, area});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto& [a, ra] = texts[i];
            const auto& [b, rb] = texts[j];
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            // A box laid over a text that it hides whole hides it by design
            // (the schematic's band captions under its table); one that hides
            // a part cuts it, and a text over a box is drawn on its contents.
            if (IsBox(a) != IsBox(b)) {
                const auto [box, text] = IsBox(a) ? std::pair(a, rb) : std::pair(b, ra);
                const QWidget* other = box == a ? b : a;
                if (PaintedOver(box, other) && InWindow(box, &s).contains(text)) continue;
            }
            // Lines of text set close touch in the room below their
            // baselines, where few letters reach: that is no overlap. Framed
            // controls show their frames whole.
            const bool lines = qobject_cast<const QLabel*>(a) && qobject_cast<const QLabel*>(b);
            const int below = lines ? std::min(a->fontMetrics().descent(), b->fontMetrics().descent()) : 0;
            const QRect both = ra & rb;
            if (both.width() > kSlack && both.height() > std::max(kSlack, below))
                faults << QString("%1 and %2 overlap (%3 x %4 px)").arg(NameOf(a), NameOf(b)).arg(both.width()).arg(both.height());
        }
    return faults;
}

}  // namespace tml::testing
