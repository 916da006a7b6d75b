#pragma once
// What the user sees of a label that names a file.
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/widgets.h"

namespace tml::testing {

// What is wrong with the file label as the user sees it, empty when
// nothing: its text cut at a side (ink in the label's outermost columns),
// lines below its height, or a text shown neither whole nor with an
// ellipsis in the name's middle that leaves its start, its end and the
// words around it.
inline QString FileLabelFault(platform::FileNameLabel* label, const QString& before, const QString& name,
                              const QString& after) {
    QCoreApplication::processEvents();
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (const int x : {0, image.width() - 1})
            if (qGray(image.pixel(x, y)) < 128)
                return QString("ink at %1,%2 of %3x%4: cut").arg(x).arg(y).arg(image.width()).arg(image.height());
    const int lines = static_cast<int>(label->ShownLines().size());
    if (lines * label->fontMetrics().lineSpacing() > label->height())
        return QString("%1 lines in %2 pixels").arg(lines).arg(label->height());
    QString shown = label->ShownLines().join(QString());
    shown.remove(' ');
    QString whole = before + name + after;
    whole.remove(' ');
    if (shown == whole) return {};
    const QStringList parts = shown.split(QChar(0x2026));
    QString head = before + name.left(8), tail = name.right(8) + after;
    head.remove(' ');
    tail.remove(' ');
    if (parts.size() != 2 || !parts[0].startsWith(head) || !parts[1].endsWith(tail))
        return "shows \"" + label->ShownLines().join('|') + "\"";
    return {};
}

}  // namespace tml::testing
