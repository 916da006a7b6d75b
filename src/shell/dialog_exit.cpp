#include "shell/dialog_exit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "model/store.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/exit.h"
#include "shell/project_save.h"
#include "shell/registry.h"
#include "shell/switchforms.h"

namespace tml {

using platform::ColouredPanel;
using platform::SetGeometryTwips;

namespace {

// The screen that asked to exit, with its place: where "Don't save or exit"
// leads back to. The previous-screen store alone would not do, since the
// about box opened from the dialog becomes the screen last left, and the
// user would be sent between the two for ever.
PreviousFormStore& ExitRequester() {
    static PreviousFormStore requester;
    return requester;
}

// Windows the dialog is entered back from, never one the user asked to exit
// from: the about box (opened from the dialog's File menu, and refusing its
// own close) and the dialog itself.
bool IsSideWindow(const std::string& name) { return name == "frmAbout" || name == "frmDialogExit"; }

}  // namespace

DialogExit::DialogExit(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    // Two coloured panels frame the warning text: orange outside, white inside.
    QWidget* command2 = ColouredPanel(client, QColor(255, 192, 128));
    command2->setObjectName("Command2");
    SetGeometryTwips(command2, 600, 360, 6132, 1452);
    QWidget* command1 = ColouredPanel(client, Qt::white);
    command1->setObjectName("Command1");
    SetGeometryTwips(command1, 720, 480, 5892, 1212);

    txtExitWarning_ = new QTextEdit(client);
    txtExitWarning_->setObjectName("txtExitWarning");
    txtExitWarning_->setReadOnly(true);
    SetGeometryTwips(txtExitWarning_, 840, 500, 5628, 1116);

    lblFileName_ = new platform::FileNameLabel(QString(), client);
    lblFileName_->setObjectName("lblFileName");
    lblFileName_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFileName_->setWordWrap(true);
    SetGeometryTwips(lblFileName_, 650, 2160, 6012, 972);

    cmdSave_ = new QPushButton("Save, then exit", client);
    cmdSave_->setObjectName("cmdSave");
    SetGeometryTwips(cmdSave_, 840, 3660, 1530, 375);
    cmdDontSave_ = new QPushButton("Exit without saving", client);
    cmdDontSave_->setObjectName("cmdDontSave");
    SetGeometryTwips(cmdDontSave_, 2796, 3660, 1800, 375);
    cancelButton_ = new QPushButton("Don't save or exit", client);
    cancelButton_->setObjectName("CancelButton");
    SetGeometryTwips(cancelButton_, 5040, 3660, 1665, 375);

    connect(cmdSave_, &QPushButton::clicked, this, &DialogExit::cmdSave_Click);
    connect(cmdDontSave_, &QPushButton::clicked, this, &DialogExit::cmdDontSave_Click);
    connect(cancelButton_, &QPushButton::clicked, this, &DialogExit::CancelButton_Click);

    // Wide enough for the buttons as this platform's font draws them.
    const int right = std::max(cancelButton_->geometry().right(), command2->geometry().right());
    resize(right + platform::TwipsToPixelsX(600, this), platform::TwipsToPixelsY(4500, this));
}

void DialogExit::Load() {
    // Placed a third of the way into the free room of the display; a dialog
    // nearly as wide as the display keeps its designed place.
    const int w = WidthTwips(), h = HeightTwips();
    const int sw = platform::DisplayWidthTwips(), sh = platform::DisplayHeightTwips();
    if (0.95 * sw > w) MoveTwips((sw - w) / 3, sh > h ? (sh - h) / 3 : (sh - h) / 2);

    if (PreviousForm().name.empty()) ExitRequester() = {};  // no screen was ever left

    ShowFileName();
    txtExitWarning_->setPlainText(
        "Be sure to save your file before exiting unless you do not want to retain the changes you have made. "
        "If the latter, you could choose to save to a new filename (e.g., 'erase').");
}

void DialogExit::SwitchedTo() {
    // Entered from a screen: that is where the user goes back to. Entered
    // back from the about box: the screen that asked to exit still is.
    const PreviousFormStore& previous = PreviousForm();
    if (!IsSideWindow(previous.name)) ExitRequester() = previous;
}

void DialogExit::ShowProject() {
    Screen::ShowProject();
    ShowFileName();
}

void DialogExit::ShowFileName() {
    const QString path = QString::fromStdString(g.CurrentFileName);
    lblFileName_->ShowName(QString(), path, QString(), path);
}

void DialogExit::cmdSave_Click() {
    // The program ends only once the project is safely written: a cancelled
    // Save As or a failed write keeps the project open on the screen the
    // user came from.
    if (!platform::CommitEditInProgress(this)) return;
    const bool saved = FileSaveForTarmelo();
    if (saved)
        ExitRoutine();
    else
        CancelButton_Click();
}

void DialogExit::cmdDontSave_Click() { ExitRoutine(); }

void DialogExit::CancelButton_Click() {
    // Back to the screen that asked to exit, at its place. Should there be
    // none, the navigation screen takes the dialog's place, so that a screen
    // is always in front.
    const PreviousFormStore requester = ExitRequester();
    if (requester.name.empty()) {
        SwitchForms(this, "frmBegin");
    } else {
        PreviousForm() = requester;
        SwitchForms(this, kPreviousForm);
    }
    ScreenRegistry::instance().Unload(this);
}

void DialogExit::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the dialog as "Don't save or exit" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButton_Click();
        return;
    }
    Screen::keyPressEvent(event);
}

bool DialogExit::UserCloseRequest() {
    CancelButton_Click();
    return false;
}

}  // namespace tml
