#pragma once
// A text box as a user works it: its text selected and typed over key by key
// (an empty text deletes it), the edit ended with Enter.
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

}  // namespace tml::testing
