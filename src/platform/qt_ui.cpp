#include "platform/qt_ui.h"

#include "platform/window_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>

namespace tml::platform {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Message texts are written with CR LF line ends.
QString PlainText(const std::string& s) {
    QString t = Q(s);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons;
};

ButtonSet ButtonsOf(int style) {
    switch (style & 7) {
        case vbOKCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}};
        case vbAbortRetryIgnore: return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}};
        case vbYesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
        case vbYesNo: return {{QMessageBox::Yes, QMessageBox::No}};
        case vbRetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}};
        case vbSaveDontSaveCancel: return {{QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}};
        default: return {{QMessageBox::Ok}};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

int AnswerOf(QMessageBox::StandardButton b) {
    switch (b) {
        case QMessageBox::Cancel: return vbCancel;
        case QMessageBox::Abort: return vbAbort;
        case QMessageBox::Retry: return vbRetry;
        case QMessageBox::Ignore: return vbIgnore;
        case QMessageBox::Yes:
        case QMessageBox::Save: return vbYes;
        case QMessageBox::No:
        case QMessageBox::Discard: return vbNo;
        default: return vbOK;
    }
}

std::function<QWidget*()>& OwnerOfBoxes() {
    static std::function<QWidget*()> owner;
    return owner;
}

QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return OwnerOfBoxes() ? OwnerOfBoxes()() : nullptr;
}

// Qt centres a dialog over the window it belongs to and keeps it on the
// display, but allows for the frame's border on the left and top only: next
// to the display's right or bottom edge the border hung off it. Placed when
// it is first shown, before the desktop maps it, the whole frame stays on
// the display.
void KeepWholeOnDisplay(QWidget& dialog) {
    const QScreen* display = dialog.screen();
    if (!display) return;
    const QRect room = display->availableGeometry();
    const QMargins m = FrameMarginsOf(dialog);
    const QSize outer = dialog.size().grownBy(m);
    QPoint corner = dialog.geometry().topLeft() - QPoint(m.left(), m.top());  // the frame's corner
    corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - outer.width())));
    corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - outer.height())));
    // By its area, never move(): a window's move() places its frame or its
    // area by whether the desktop has framed it yet, and a dialog just shown
    // is not framed yet (flush with the display's edge, its border hung off).
    const QPoint area = corner + QPoint(m.left(), m.top());
    if (area != dialog.geometry().topLeft()) dialog.setGeometry(QRect(area, dialog.size()));
}

template <class Dialog>
class Placed final : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event);
        if (!event->spontaneous()) KeepWholeOnDisplay(*this);
    }
};

QString StartPath(const FileDialogRequest& r) {
    if (r.initialDir.empty()) return Q(r.fileName);
    if (r.fileName.empty()) return Q(r.initialDir);
    return Q(r.initialDir) + '/' + Q(r.fileName);
}

}  // namespace

void SetOwnerOfBoxes(std::function<QWidget*()> owner) { OwnerOfBoxes() = std::move(owner); }

int WidthForTitle(const QString& title) {
    // Title bars draw in a bold face of about the application's font; the
    // window manager's icon and buttons take room of their own.
    QFont font = QApplication::font();
    font.setBold(true);
    const int buttons = 5 * QFontMetrics(font).height() + 40;
    return QFontMetrics(font).horizontalAdvance(title) + buttons;
}

void MakeRoomForTitle(QMessageBox& box) {
    // A message box sizes itself from its text and ignores a minimum width;
    // a spacer across its grid is what widens it.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(WidthForTitle(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QString WrapAtBlanks(const QString& text, const std::function<bool(const QString& line)>& fits) {
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        qsizetype at = 0;
        while (at < paragraph.size()) {
            // The blanks before the next word, then the word.
            qsizetype start = at;
            while (start < paragraph.size() && paragraph[start] == ' ') ++start;
            qsizetype end = start;
            while (end < paragraph.size() && paragraph[end] != ' ') ++end;
            const QString blanks = paragraph.mid(at, start - at);
            const QString word = paragraph.mid(start, end - start);
            at = end;
            if (word.isEmpty()) {
                line += blanks;  // blanks that end the paragraph stay as written
                continue;
            }
            if (!line.trimmed().isEmpty() && !fits(line + blanks + word)) {
                lines << line;
                line = word;
            } else {
                line += blanks + word;
            }
        }
        lines << line;
    }
    return lines.join('\n');
}

void SetMessageText(QMessageBox& box, const QString& text) {
    box.setText(text);
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label) return;
    // A box wraps its text itself once a line is wider than about half the
    // display (at most 500 px) with its icon and margins; lines well within
    // that it shows as they are.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int display = screen ? screen->availableGeometry().width() : 1024;
    const int room = std::max(200, std::min(display / 2, 500) - 160);
    const QFontMetrics metrics = label->fontMetrics();
    box.setText(WrapAtBlanks(text, [&](const QString& line) { return metrics.horizontalAdvance(line) <= room; }));
}

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        if (!description.contains('(')) description += " (" + patterns + ")";
        out << description;
    }
    if (out.isEmpty() && !filter.empty()) out << Q(filter);
    return out.join(";;");
}

int QtUserInterface::MsgBox(const std::string& prompt, int style, const std::string& title) {
    Placed<QMessageBox> box(DialogParent());
    box.setWindowTitle(title.empty() ? QString(kProgramTitle) : Q(title));
    box.setTextFormat(Qt::PlainText);
    SetMessageText(box, PlainText(prompt));
    box.setIcon(IconOf(style));
    const ButtonSet set = ButtonsOf(style);
    for (auto b : set.buttons) box.addButton(b);
    // The platform's own words for discarding vary ("Discard", "Close without
    // Saving"); the question is answered in the program's.
    if (QAbstractButton* discard = box.button(QMessageBox::Discard)) discard->setText("Don't save");
    const int defaultIndex = (style & 0x300) >> 8;  // 256: second button, 512: third
    if (defaultIndex < set.buttons.size()) box.setDefaultButton(set.buttons[defaultIndex]);
    MakeRoomForTitle(box);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked == QMessageBox::NoButton)  // closed with the window's close box
        return set.buttons.contains(QMessageBox::Cancel) ? vbCancel : AnswerOf(set.buttons.back());
    return AnswerOf(clicked);
}

std::string QtUserInterface::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
    Placed<QInputDialog> dialog(DialogParent());
    dialog.setWindowTitle(title.empty() ? QString(kProgramTitle) : Q(title));
    dialog.setLabelText(PlainText(prompt));
    dialog.setTextValue(Q(defaultText));
    dialog.setMinimumWidth(WidthForTitle(dialog.windowTitle()));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

void QtUserInterface::Beep() { QApplication::beep(); }

std::string QtUserInterface::ChooseOpenFile(const FileDialogRequest& r) {
    Placed<QFileDialog> dialog(DialogParent(), Q(r.title), StartPath(r), QtFileFilter(r.filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst().toStdString();
}

std::string QtUserInterface::ChooseSaveFile(const FileDialogRequest& r) {
    Placed<QFileDialog> dialog(DialogParent(), Q(r.title), StartPath(r), QtFileFilter(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension before it checks for an existing file, so
    // its overwrite question is about the file that will be written.
    if (!r.defaultSuffix.empty()) dialog.setDefaultSuffix(Q(r.defaultSuffix));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst().toStdString();
}

bool QtUserInterface::ChoosePrinter() {
    QPrintDialog dialog(&Printer(), DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

QPrinter& Printer() {
    static auto* printer = new QPrinter(QPrinter::HighResolution);  // lives for the whole run
    return *printer;
}

}  // namespace tml::platform
