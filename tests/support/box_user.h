#pragma once
// A text box as a user works it: its text selected and typed over key by key
// (an empty text deletes it), the edit ended with Enter; and whether it shows
// its whole text.
#include <QLineEdit>
#include <QtTest>

namespace tml::testing {

inline void TypeInBox(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

inline void EnterInBox(QLineEdit* box, const QString& text) {
    TypeInBox(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// True when the box shows the whole of its text. A text too long for its
// box is scrolled so that the cursor at its end stays in view, which hides
// its first letters: then, painted with the cursor at the end and again at
// the start, the cursor moves less than the text's width.
inline bool ShowsWholeText(QLineEdit* box) {
    const int length = static_cast<int>(box->text().size());
    box->setCursorPosition(length);
    box->grab();  // the scroll is settled when the box is painted
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(0);
    box->grab();
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(length);
    const int width = box->fontMetrics().horizontalAdvance(box->text());
    return end - start >= width - 1 && start >= 0 && end < box->width();
}

}  // namespace tml::testing
