// A box stands over the screen it belongs to: the program's own message boxes
// and its file dialog, shown by the real dialogs as the user meets them, on
// the File menu's roads (a box after a file dialog has closed among them).
// Offscreen, where no window of the program is active unless a test makes
// it so: as on a desktop where a file dialog that has just closed leaves
// none active until the desktop gives the activation back. The X11 entries
// of this file run it with a window manager (TARMELO_FRAMED_DESKTOP set),
// which activates and frames each dialog it shows.
#include "support/test_main.h"
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "files/projectfile.h"
#include "model/store.h"
#include "model/ui.h"
#include "platform/qt_ui.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "support/framed_desktop.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::ChooseFromMenuBarByCaption;
using tml::testing::ChooseFromMenuBarWhere;
using tml::testing::FlushUnloads;
using tml::testing::Framed;
using tml::testing::FramedDesktop;
using tml::testing::FrameOf;
using tml::testing::FrontName;
using tml::testing::PlaceFrameAt;
using tml::testing::Reg;
using tml::testing::SettledOnDesktop;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

// A box or dialog as the user saw it: what it said, the window it belongs
// to, where it stood, and the screen in front meanwhile.
struct SeenBox {
    QString kind;  // "box" or "file dialog"
    QString text;
    QPointer<Screen> owner;  // the screen it belongs to
    QRect frame;
    QPointer<Screen> front;
    QRect shownFrom;        // the frame of the window it was shown from
    QRect display;          // the room of the display it stood on
    bool stayedUp = false;  // still up a while after it was answered
};

// The screen a box or dialog belongs to: its owner's, or that of the
// dialog it was shown from.
Screen* ScreenOf(QWidget* owner) {
    while (owner && !qobject_cast<Screen*>(owner))
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    return qobject_cast<Screen*>(owner);
}

// Waits, with the dialog's own loop running, until a dialog of type T is up,
// framed and placed where the user sees it; notes it and lets `answer` close
// it. One the answer left up is noted so and closed after a while, so that
// the test fails where it would wait for ever.
template <class T>
void WhenUp(std::vector<SeenBox>& seen, const QString& kind, std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto stable = std::make_shared<int>(0);
    auto last = std::make_shared<QRect>();
    QObject::connect(timer, &QTimer::timeout, [=, &seen] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (FramedDesktop()) {
            if (!Framed(dialog)) return;
            QGuiApplication::sync();
            const QRect now = FrameOf(dialog);
            *stable = now == *last ? *stable + 1 : 0;
            *last = now;
            if (*stable < 3) return;
        }
        timer->stop();
        timer->deleteLater();
        Screen* front = Reg().FrontScreen();
        QWidget* from = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
        const QRect display = dialog->screen() ? dialog->screen()->availableGeometry() : QRect();
        seen.push_back({kind, text, ScreenOf(from), FrameOf(dialog), front, from ? FrameOf(from) : QRect(), display});
        const size_t at = seen.size() - 1;
        answer(dialog);
        QTimer::singleShot(3000, dialog, [&seen, at, dialog] {
            if (!dialog->isVisible()) return;
            seen[at].stayedUp = true;
            dialog->reject();
        });
    });
    timer->start();
}

// The real boxes and file dialogs of the program; the file dialogs choose
// `file`, each box is answered by its default button.
class RealDialogs final : public UserInterface {
public:
    explicit RealDialogs(std::string file) : file_(std::move(file)) { InstallUserInterface(this); }
    ~RealDialogs() override { InstallUserInterface(nullptr); }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

    std::vector<SeenBox> seen;

    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        WhenUp<QMessageBox>(seen, "box", [](QMessageBox* box) {
            // Whatever keeps the project as it is: No to a save question.
            if (QAbstractButton* no = box->button(QMessageBox::Discard)) return no->click();
            if (QAbstractButton* no = box->button(QMessageBox::No)) return no->click();
            box->defaultButton() ? box->defaultButton()->click() : box->accept();
        });
        return real_.MsgBox(prompt, style, title);
    }
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& def) override {
        return real_.InputBox(prompt, title, def);
    }
    void Beep() override {}
    std::string ChooseOpenFile(const FileDialogRequest& request) override {
        ChooseFile();
        return real_.ChooseOpenFile(request);
    }
    std::string ChooseSaveFile(const FileDialogRequest& request) override {
        ChooseFile();
        return real_.ChooseSaveFile(request);
    }

private:
    // The file chosen by its whole path in the dialog's name box and the
    // dialog's Open or Save button clicked; the dialog's own question
    // whether to replace a file there answered Yes.
    void ChooseFile() {
        WhenUp<QFileDialog>(seen, "file dialog", [this](QFileDialog* dialog) {
            const QString file = QString::fromStdString(file_);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            // selectFile clears the file the list had selected, but leaves
            // the name box as it is while the box has the focus, as it has
            // once a window manager activates the dialog: the name is then
            // typed there.
            dialog->selectFile(file);
            name->setText(file);
            if (dialog->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(file) &&
                !dialog->testOption(QFileDialog::DontConfirmOverwrite))
                WhenUp<QMessageBox>(seen, "box", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>("buttonBox")->buttons())
                if (dialog->findChild<QDialogButtonBox*>("buttonBox")->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    return b->click();
            QFAIL("no Open or Save button");
        });
    }

    platform::QtUserInterface real_;
    std::string file_;
};

}  // namespace

Q_DECLARE_METATYPE(QPoint)
// Where the user dragged the screen before the command.
enum class Where { TopLeft, FlushLeft, NearCorner };
Q_DECLARE_METATYPE(Where)

class BoxPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void everyBoxStandsOverItsScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("fromNavigation");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<Where>("where");
        const struct {
            const char* name;
            QStringList fromNavigation;
        } screens[] = {{"frmQuickInput", {"Project", "Quick inputs"}},
                       {"frmDrawing", {"Project", "Schematic"}},
                       {"frmFan", {"Components", "Fan"}}};
        const struct {
            const char* name;
            QStringList command;
            const char* chosen;  // the file chosen in the file dialog
            QStringList kinds;   // what the user meets, in order
        } roads[] = {{"File > Open", {"File", "mnuFileOpen"}, "project.seg", {"file dialog", "box"}},
                     {"File > New", {"File", "mnuFileNew"}, "", {"box"}},
                     {"File > Save As, a new name", {"File", "mnuFileSaveAs"}, "saved.seg", {"file dialog", "box"}},
                     {"File > Save As, its own file",
                      {"File", "mnuFileSaveAs"},
                      "project.seg",
                      {"file dialog", "box", "box"}}};
        for (const auto& s : screens)
            for (const auto& r : roads)
                for (const auto& [where, said] : {std::pair(Where::TopLeft, ""),
                                                  std::pair(Where::FlushLeft, "/flush with the display's left edge"),
                                                  std::pair(Where::NearCorner, "/near the display's corner")})
                    QTest::addRow("%s/%s%s", s.name, r.name, said)
                        << QString(s.name) << s.fromNavigation << r.command << QString(r.chosen) << r.kinds << where;
    }

    // The screen dragged to the display's top left corner, far from the
    // display's middle, flush with its left edge (a dialog wider than the
    // screen then meets the edge), or most of it off the display past its
    // bottom right corner; the command chosen from its File menu: every box and dialog
    // the user meets belongs to the screen in front and stands over it,
    // whole on the display, its frame too.
    void everyBoxStandsOverItsScreen() {
        QFETCH(QString, screen);
        QFETCH(QStringList, fromNavigation);
        QFETCH(QStringList, command);
        QFETCH(QString, chosen);
        QFETCH(QStringList, kinds);
        QFETCH(Where, where);
        ShellFixture f;
        const std::string file = (f.folder() + "/project.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, file, ".SEG"));
        g.CurrentFileName = file;
        Screen* nav = ShowAsRunning("frmBegin");
        ChooseFromMenuBarByCaption(nav, fromNavigation);
        FlushUnloads();
        Screen* s = Reg().FrontScreen();
        QVERIFY2(s && s->name() == screen.toStdString(), FrontName().c_str());
        // Placed by the window manager before the user drags it.
        QVERIFY(SettledOnDesktop(s));
        const QRect room = s->screen()->availableGeometry();
        const QPoint corner = where == Where::NearCorner  ? room.bottomRight() - QPoint(200, 150)
                              : where == Where::FlushLeft ? room.topLeft() + QPoint(0, 20)
                                                          : room.topLeft() + QPoint(20, 20);
        QVERIFY(PlaceFrameAt(s, corner));
        QCOMPARE(FrameOf(s).topLeft(), corner);

        RealDialogs dialogs((f.folder() + "/" + chosen).toStdString());
        // The File title by its caption, the item by its name.
        ChooseFromMenuBarWhere(s, command, [](const QAction* a, const QString& step) {
            return a->objectName() == step || QString::fromStdString(menus::ShownCaption(a->text().toStdString())) == step;
        });
        QApplication::processEvents();
        // What the road shows, in order (a question on the way may come
        // before, as the project asks).
        QStringList met, said;
        for (const SeenBox& b : dialogs.seen) met << b.kind, said << b.kind + ": " + b.text;
        QVERIFY2(met.size() >= kinds.size() && met.mid(met.size() - kinds.size()) == kinds, qPrintable(said.join(" | ")));
        for (const SeenBox& b : dialogs.seen) {
            const QString what = b.kind + " " + b.text;
            QVERIFY2(!b.stayedUp, qPrintable(what + " stayed up when answered"));
            QVERIFY2(b.front == s, qPrintable(what));
            QVERIFY2(b.owner == s, qPrintable(what + " belongs to no screen"));
            // Over the screen, or the dialog it was shown from: about its
            // middle, or, that window mostly off the display, as near it as
            // the display lets it stand.
            if (where != Where::TopLeft)
                QVERIFY2(b.shownFrom.intersects(b.frame), qPrintable(what + " stands away from its window"));
            else
                QVERIFY2(b.shownFrom.contains(b.frame.center()), qPrintable(what + " stands away from its window"));
            QVERIFY2(b.display.contains(b.frame),
                     qPrintable(QString("%1 stands at (%2, %3) %4 x %5, off the display")
                                    .arg(what)
                                    .arg(b.frame.x())
                                    .arg(b.frame.y())
                                    .arg(b.frame.width())
                                    .arg(b.frame.height())));
        }
    }
};

TARMELO_TEST_MAIN(BoxPlaceTest)
#include "box_place_test.moc"
