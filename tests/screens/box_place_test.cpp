// A box stands over the screen it belongs to: the program's own message boxes
// and its file dialog, shown by the real dialogs as the user meets them, on
// the File menu's roads (a box after a file dialog has closed among them).
// Offscreen, where no window of the program is active unless a test makes
// it so: as on a desktop where a file dialog that has just closed leaves
// none active until the desktop gives the activation back.
#include "support/test_main.h"
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "files/projectfile.h"
#include "model/store.h"
#include "model/ui.h"
#include "platform/qt_ui.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::ChooseFromMenuBarByCaption;
using tml::testing::ChooseFromMenuBarWhere;
using tml::testing::FlushUnloads;
using tml::testing::FrontName;
using tml::testing::Reg;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;

namespace {

bool FramedDesktop() { return qEnvironmentVariableIsSet("TARMELO_FRAMED_DESKTOP"); }

QRect FrameOf(const QWidget* w) {
    const QWindow* h = w->windowHandle();
    return h ? h->frameGeometry() : w->frameGeometry();
}

// A box or dialog as the user saw it: what it said, the window it belongs
// to, where it stood, and the screen in front meanwhile.
struct SeenBox {
    QString kind;  // "box" or "file dialog"
    QString text;
    QPointer<QWidget> owner;
    QRect frame;
    QPointer<Screen> front;
    QRect frontFrame;
};

// Waits, with the dialog's own loop running, until a dialog of type T is up,
// framed and placed where the user sees it; notes it and lets `answer` close
// it.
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
            const QWindow* w = dialog->windowHandle();
            if (!w || w->frameMargins().top() <= 0) return;
            QGuiApplication::sync();
            const QRect now = FrameOf(dialog);
            *stable = now == *last ? *stable + 1 : 0;
            *last = now;
            if (*stable < 3) return;
        }
        timer->stop();
        timer->deleteLater();
        Screen* front = Reg().FrontScreen();
        QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
        seen.push_back({kind, text, owner, FrameOf(dialog), front, front ? FrameOf(front) : QRect()});
        answer(dialog);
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
    void ChooseFile() {
        WhenUp<QFileDialog>(seen, "file dialog", [file = QString::fromStdString(file_)](QFileDialog* dialog) {
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    platform::QtUserInterface real_;
    std::string file_;
};

}  // namespace

class BoxPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void everyBoxStandsOverItsScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("fromNavigation");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QStringList>("kinds");
        const struct {
            const char* name;
            QStringList fromNavigation;
        } screens[] = {{"frmQuickInput", {"Project", "Quick inputs"}},
                       {"frmDrawing", {"Project", "Schematic"}},
                       {"frmFan", {"Components", "Fan"}}};
        const struct {
            const char* name;
            QStringList command;
            QStringList kinds;  // what the user meets, in order
        } roads[] = {{"File > Open", {"File", "mnuFileOpen"}, {"file dialog", "box"}},
                     {"File > New", {"File", "mnuFileNew"}, {"box"}}};
        for (const auto& s : screens)
            for (const auto& r : roads)
                QTest::addRow("%s/%s", s.name, r.name) << QString(s.name) << s.fromNavigation << r.command << r.kinds;
    }

    // The screen dragged to the display's top left corner, far from the
    // display's middle; the command chosen from its File menu: every box and
    // dialog the user meets belongs to the screen in front and stands over it.
    void everyBoxStandsOverItsScreen() {
        QFETCH(QString, screen);
        QFETCH(QStringList, fromNavigation);
        QFETCH(QStringList, command);
        QFETCH(QStringList, kinds);
        ShellFixture f;
        const std::string file = (f.folder() + "/project.seg").toStdString();
        QVERIFY(OpenOrSaveFile(kTrue, file, ".SEG"));
        g.CurrentFileName = file;
        Screen* nav = ShowAsRunning("frmBegin");
        ChooseFromMenuBarByCaption(nav, fromNavigation);
        FlushUnloads();
        Screen* s = Reg().FrontScreen();
        QVERIFY2(s && s->name() == screen.toStdString(), FrontName().c_str());
        s->move(20, 20);
        QTRY_VERIFY_WITH_TIMEOUT(!FramedDesktop() || FrameOf(s).topLeft() == QPoint(20, 20), 10000);

        RealDialogs dialogs(file);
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
            QVERIFY2(b.front == s, qPrintable(what));
            QVERIFY2(b.owner == s, qPrintable(what + " belongs to no screen"));
            QVERIFY2(b.frontFrame.contains(b.frame.center()), qPrintable(what + " stands away from its screen"));
        }
    }
};

TARMELO_TEST_MAIN(BoxPlaceTest)
#include "box_place_test.moc"
