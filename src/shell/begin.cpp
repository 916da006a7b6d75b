#include "shell/begin.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTextEdit>

#include "engine/aircleaners.h"
#include "files/filecommands.h"
#include "files/fileoperation.h"
#include "files/paths.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/help_channel.h"
#include "shell/menubar.h"
#include "shell/begin_texts.h"
#include "shell/project_save.h"
#include "shell/switchforms.h"

namespace tml {

using platform::CommandButton;
using platform::SetGeometryTwips;

namespace {

constexpr const char* kScreenName = "frmBegin";

// The client area as designed, in twips: room for the four sections and the
// view options under the last one.
constexpr int kClientWidth = 13900;
constexpr int kClientHeight = 8100;

// What a step button does besides being marked.
enum class Step { Switch, OpenFile, AirCleaners, Fan, SaveFile, Warnings };

struct StepButton {
    const char* caption;
    int left, top, width, height;
    Step step;
    const char* target;  // the screen a switching step goes to
};

// The buttons by index; the caption of button 1 is never shown.
constexpr StepButton kSteps[NavigationScreen::kStepButtons] = {
    {"Create any system at the Schematics Screen", 1380, 3516, 2388, 612, Step::Switch, "frmDrawing"},
    {"Layout", 10080, 6480, 3132, 972, Step::Switch, "frmMain"},
    {"Open an existing file on this computer", 1200, 5136, 2895, 612, Step::OpenFile, nullptr},
    {"Go to Defaults", 1620, 1668, 1815, 375, Step::Switch, "frmDefaults"},
    {"Go to Toggles", 1620, 2616, 1692, 375, Step::Switch, "frmToggles"},
    {"Go to Schematic screen", 10320, 1440, 2652, 375, Step::Switch, "frmDrawing"},
    {"Go to Tables", 10320, 2040, 2652, 375, Step::Switch, "frmOutputTables"},
    {"Airflow requirements", 5760, 2760, 3132, 375, Step::Switch, "frmGetAirflow"},
    {"Hood losses", 5760, 4080, 3132, 375, Step::Switch, "frmFhood"},
    {"Duct size, if fixed size or non-round", 5760, 3360, 3132, 492, Step::Switch, "frmDuctSize"},
    {"Elbows, length of duct, roughness", 5760, 4680, 3132, 375, Step::Switch, "frmFelbows"},
    {"Miscellaneous losses", 5760, 5880, 3132, 375, Step::Switch, "frmJunctionMisc"},
    {"Air-cleaner data", 5760, 6480, 3132, 375, Step::AirCleaners, "frmAirCleaner"},
    {"Poor fan inlet/outlet conditions", 5760, 7080, 3132, 375, Step::Fan, "frmFan"},
    {"Input front cover info", 10320, 4200, 2652, 375, Step::Switch, "frmInfoOnSystem"},
    {"Save file", 10320, 4788, 2652, 375, Step::SaveFile, nullptr},
    {"Print results", 10320, 5400, 2652, 375, Step::Switch, "frmPrinting"},
    {"Warnings", 10320, 2640, 2652, 375, Step::Warnings, nullptr},
    {"Input all above at QuickInputs Screen", 5760, 1680, 3132, 492, Step::Switch, "frmQuickInput"},
};
constexpr int kHiddenLayoutButton = 1;
constexpr int kAirCleanerButton = 12;

struct Label {
    int index;
    const char* caption;
    int left, top, width, height;
    bool heading;  // section headings are centred and bold
};

constexpr Label kLabelTable[] = {
    {4, "Steps in creating a new system", 720, 720, 3612, 252, true},
    {2, "Step1: Customize defaults", 1080, 1380, 2892, 252, false},
    {0, "Step 2: Set how Tarmelo works", 1020, 2316, 3252, 372, false},
    {3, "Step 3: Build system", 1140, 3240, 2772, 372, false},
    {5, "Or, to open a previously created file", 840, 4884, 3492, 252, true},
    {9, "Steps in inputting system data", 5400, 720, 3732, 252, true},
    {8, "Step1: Input almost all data", 5880, 1356, 3012, 252, false},
    {11, "Step2:  Input unusual values", 5880, 2508, 3012, 372, false},
    // Inside its section like the steps above it, so that it crosses no
    // frame line.
    {1, "Step 3:  And each of the following:", 5520, 5400, 3372, 372, false},
    {10, "Optimizing and evaluating", 9960, 840, 3312, 252, true},
    {7, "Last steps", 10440, 3672, 1932, 252, true},
};
// The label that lies under the introduction text and stays shown with it.
constexpr int kLabelUnderText = 1;

struct Section {
    int left, top, width, height;
};
constexpr Section kSectionTable[NavigationScreen::kSections] = {
    {840, 1080, 3372, 3372},
    {5400, 1080, 3756, 6612},
    {10080, 1200, 3132, 2052},
    {10080, 3950, 3132, 2052},
};
constexpr int kLastStepsSection = 3;

// The view options' designed size, in twips.
constexpr int kOptionWidth = 2652;
constexpr int kOptionHeight = 285;

const QColor kStepColour(224, 224, 224);
const QColor kDoneColour(192, 192, 192);
// The step captions are drawn at the smallest readable size.
constexpr int kStepFontPoints = static_cast<int>(platform::kSmallestReadablePoints);
constexpr int kResetFontPoints = 8;
constexpr const char* kDonePrefix = "Done: ";

// A project with a name of its own; "tempvent" (and nothing) is none.
bool NamesAProject(const std::string& name) { return name.size() > 1 && name != "tempvent"; }

void SetPointSize(QWidget* widget, int points) {
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

}  // namespace

NavigationScreen::NavigationScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    client_ = new QWidget(this);
    SetPointSize(client_, 8);
    setCentralWidget(client_);

    // Frames first, so that labels and buttons are drawn over them.
    for (int i = 0; i < kSections; ++i) {
        auto* frame = new QFrame(client_);
        frame->setObjectName(QString("Shape1(%1)").arg(i));
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Plain);
        frame->setLineWidth(1);
        const Section& s = kSectionTable[i];
        SetGeometryTwips(frame, s.left, s.top, s.width, s.height);
        frames_[static_cast<std::size_t>(i)] = frame;
    }

    for (const Label& l : kLabelTable) {
        auto* label = new QLabel(QString::fromLatin1(l.caption), client_);
        label->setObjectName(QString("lblStartChoices(%1)").arg(l.index));
        // Opaque like the designed labels: a frame line running under a
        // label does not cross its text.
        label->setAutoFillBackground(true);
        label->setAlignment((l.heading ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (l.heading) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        SetGeometryTwips(label, l.left, l.top, l.width, l.height);
        // A step label covers no more than its text, so that it leaves the
        // frame beside it whole.
        if (!l.heading) label->resize(label->sizeHint().width(), label->height());
        labels_[static_cast<std::size_t>(l.index)] = label;
    }

    lblFileName_ = new platform::FileNameLabel("[no file is open]", client_);
    lblFileName_->setObjectName("lblFileName");
    lblFileName_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFileName_->setWordWrap(true);
    SetGeometryTwips(lblFileName_, 960, 5880, 3252, 972);

    for (int i = 0; i < kStepButtons; ++i) {
        const StepButton& b = kSteps[i];
        auto* button = new CommandButton(QString::fromLatin1(b.caption), client_);
        button->setObjectName(QString("cmdStartChoices(%1)").arg(i));
        SetGeometryTwips(button, b.left, b.top, b.width, b.height);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdStartChoices_Click(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    buttons_[kHiddenLayoutButton]->hide();

    const char* optionCaptions[] = {"Show Navigation screen", "Show 'Getting Started'"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(optionCaptions[i]), client_);
        option->setObjectName(QString("optShowRTF(%1)").arg(i));
        SetGeometryTwips(option, 0, 0, kOptionWidth, kOptionHeight);
        connect(option, &QRadioButton::clicked, this, [this, i] { optShowRTF_Click(i); });
        options_[static_cast<std::size_t>(i)] = option;
    }

    richTextBox_ = new QTextEdit(client_);
    richTextBox_->setObjectName("RichTextBox");
    richTextBox_->setReadOnly(true);
    richTextBox_->setLineWrapMode(QTextEdit::WidgetWidth);
    SetPointSize(richTextBox_, 10);
    richTextBox_->setTabStopDistance(platform::TwipsToPixelsX(720, richTextBox_));
    richTextBox_->hide();

    std::vector<std::string> helpTitles;
    for (int i = 0; i < kNavigationHelpTopics; ++i) helpTitles.push_back(NavigationHelpTitle(i));
    menus::SetHelpTopics(*this, helpTitles, [this](int topic) { WriteHelpParagraphs(topic); });

    resize(platform::TwipsToPixelsX(kClientWidth, this),
           platform::TwipsToPixelsY(kClientHeight, this) + menuBar()->sizeHint().height());
}

void NavigationScreen::Load() {
    g.CurrentMainScreenName = kScreenName;

    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2, platform::DisplayHeightTwips() / 10);
    ShowProject();
}

void NavigationScreen::ShowProject() {
    if (NamesAProject(g.CurrentFileName))
        ShowName("(", FnFileNameFromPath(g.CurrentFileName), ") now open");
    else
        lblFileName_->ShowText("[no file is open]");
    UpdateBeginMenus();

    // The view options follow the remembered choice.
    options_[1]->setChecked(g.ShowGettingStarted != 0);
    options_[0]->setChecked(g.ShowGettingStarted == 0);

    // Captions as the steps read now, with the marks of the steps used.
    for (int i = 0; i < kStepButtons; ++i) {
        if (i == kHiddenLayoutButton) continue;
        CommandButton* button = buttons_[static_cast<std::size_t>(i)];
        const bool done = g.NavigationDone[i] != 0;
        SetPointSize(button, kStepFontPoints);
        platform::SetBackColour(button, done ? kDoneColour : kStepColour);
        button->setText(QString::fromLatin1(done ? kDonePrefix : "") + QString::fromLatin1(kSteps[i].caption));
        button->GrowToFitCaption();
    }

    ShowView();
    // The list of devices is the edits' that make devices: read, not made.
    menus::ApplyAirCleanerRule(*this);
}

void NavigationScreen::upDate() { UpdateBeginMenus(); }

void NavigationScreen::cmdStartChoices_Click(int index) {
    const StepButton& b = kSteps[index];
    g.CurrentId = 639;
    buttons_[kAirCleanerButton]->setVisible(g.NumberOfAirCleaners > 0);

    switch (b.step) {
        case Step::Switch: SwitchForms(this, b.target); break;
        case Step::OpenFile: FileOpen(); break;
        case Step::AirCleaners:
            if (g.NumberOfAirCleaners > 0) SwitchForms(this, b.target);
            break;
        case Step::Fan:
            g.CurrentId = 640;
            SwitchForms(this, b.target);
            break;
        case Step::SaveFile: SaveFile(); break;
        case Step::Warnings: WriteHelpParagraphs(kNavigationHelpTopics - 1); break;
    }

    // Marked as used whatever the step achieved: the user has been there.
    g.NavigationDone[index] = kTrue;
    MakeListOfAirCleaners();
}

void NavigationScreen::optShowRTF_Click(int index) {
    QRadioButton* clicked = options_[static_cast<std::size_t>(index)];
    options_[static_cast<std::size_t>(1 - index)]->setChecked(!clicked->isChecked());
    g.ShowGettingStarted = options_[1]->isChecked() ? kTrue : kFalse;
    ShowView();
}

QSize NavigationScreen::ClientSize() const {
    // The window less its menu bar: the central widget is laid out only once
    // the window is shown, and the views are placed before that.
    return {width(), height() - menuBar()->sizeHint().height()};
}

void NavigationScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (richTextBox_->isVisibleTo(this)) PlaceTextView();
}

void NavigationScreen::ShowView() {
    if (g.ShowGettingStarted)
        ShowGettingStartedText();
    else
        ShowNavigationControls();
}

void NavigationScreen::ShowNavigationControls() {
    richTextBox_->setVisible(g.ShowGettingStarted != 0);
    for (int i = 0; i < kStepButtons; ++i)
        if (i != kHiddenLayoutButton) buttons_[static_cast<std::size_t>(i)]->show();
    for (QFrame* frame : frames_) frame->show();
    for (QLabel* label : labels_)
        if (label) label->show();

    // The options sit centred under the "Last steps" section, one above the other.
    const QRect last = frames_[kLastStepsSection]->geometry();
    QRadioButton* first = options_[0];
    first->move(last.left() + (last.width() - first->width()) / 2, last.bottom() + 1 + first->height() / 2);
    options_[1]->move(first->x(), first->y() + static_cast<int>(1.05 * first->height()));
}

void NavigationScreen::ShowGettingStartedText() {
    richTextBox_->setVisible(g.ShowGettingStarted != 0);
    PlaceTextView();
    for (CommandButton* button : buttons_) button->hide();
    for (QFrame* frame : frames_) frame->hide();
    for (int i = 0; i < kLabels; ++i)
        if (QLabel* label = labels_[static_cast<std::size_t>(i)]; label && i != kLabelUnderText) label->hide();
    // The text box takes line feeds as its line ends.
    richTextBox_->setPlainText(QString::fromStdString(GettingStartedText()).replace("\r\n", "\n"));
    richTextBox_->raise();
}

void NavigationScreen::PlaceTextView() {
    // The text fills the window but for a margin and the options under it,
    // which stand side by side.
    QRadioButton* first = options_[0];
    const int top = platform::TwipsToPixelsY(360, this);
    const int left = platform::TwipsToPixelsX(240, this);
    const QSize client = ClientSize();
    richTextBox_->setGeometry(left, top, client.width() - 2 * left, client.height() - 2 * top - 3 * first->height());
    const QRect box = richTextBox_->geometry();
    first->move(box.left() + (box.width() - 2 * first->width()) / 2, box.bottom() + 1 + first->height() / 2);
    options_[1]->move(first->x() + first->width() + platform::TwipsToPixelsX(200, this), first->y());
}

void NavigationScreen::WriteHelpParagraphs(int topic) {
    menus::ShowHelp(*this, menus::NumberedHelpTopics(kNavigationHelpTopics, NavigationHelpTitle, NavigationHelpParagraph),
                    topic);
}

void NavigationScreen::FileOpen() {
    if (!platform::CommitEditInProgress(this)) return;
    if (!MayReplaceProject()) return;
    // A cancelled or refused choice keeps the open project, its name and the
    // marks of the steps done on it.
    const std::string chosen = ChooseTarmeloFileToOpen();
    if (chosen.empty()) return;
    bool opened = false;
    RunFileOperation("FileOpen in frmBegin", [&] { opened = OpenProjectFile(chosen); });
    // The project opened is shown, its marks cleared, before the step that
    // opened it is marked.
    if (opened) ShowCurrentProject();
}

void NavigationScreen::ResetNavigationMarks() {
    for (int i = 0; i < kStepButtons; ++i) {
        g.NavigationDone[i] = kFalse;
        CommandButton* button = buttons_[static_cast<std::size_t>(i)];
        SetPointSize(button, kResetFontPoints);
        platform::SetBackColour(button, kStepColour);
    }
    if (NamesAProject(g.CurrentFileName)) ShowName("", FnFileNameFromPath(g.CurrentFileName), "");
    MakeListOfAirCleaners();
    menus::ApplyAirCleanerRule(*this);
}

void NavigationScreen::ShowFileName() {
    if (NamesAProject(g.CurrentFileName)) ShowName("(", g.CurrentFileName, ") now open");
}

void NavigationScreen::ShowName(const char* before, const std::string& name, const char* after) {
    lblFileName_->ShowName(QString::fromLatin1(before), QString::fromStdString(name), QString::fromLatin1(after),
                           QString::fromStdString(g.CurrentFileName));
}

bool NavigationScreen::FileSaveAsForTarmelo() {
    const bool saved = tml::FileSaveAsForTarmelo();
    if (saved) ShowFileName();
    return saved;
}

void NavigationScreen::SaveFile() {
    if (!platform::CommitEditInProgress(this)) return;
    if (!ProjectHasOwnFile())
        FileSaveAsForTarmelo();
    else
        FileSaveForTarmelo();
}

// The Units marks and title, the File captions and the air-cleaner item.
void NavigationScreen::UpdateBeginMenus() { menus::RefreshStandardMenus(*this); }

}  // namespace tml
