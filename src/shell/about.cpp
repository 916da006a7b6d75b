#include "shell/about.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "files/projectfile.h"
#include "model/textutil.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/registry.h"
#include "shell/switchforms.h"

namespace tml {

using platform::ColouredPanel;
using platform::SetGeometryTwips;

namespace {

// The release date of this version (kProjectFileVersion, the number every
// project file's header carries).
constexpr const char* kVersionDate = "9 November 2014";
// The last year of the copyright notice.
constexpr int kCopyrightYear = 2014;

constexpr const char* kDescription = "software for industrial exhaust ventilation design";
constexpr const char* kDisclaimer =
    "No computer program can substitute for your own good sense and knowledge, and no computer program is ever "
    "completely free of 'bugs' or mistakes. Be sure to look over your results carefully, especially if a result "
    "looks 'wrong.'";
// Placeholders until the program's publisher fills in its own details.
constexpr const char* kContactText[AboutBox::kContactLines] = {
    "Tarmelo program support",
    "Postal address: (to be supplied)",
    "(second address line to be supplied)",
    "Telephone: (to be supplied)",
    "Second telephone: (to be supplied)",
    "E-mail: (to be supplied)",
    "Web site: (to be supplied)",
};

const QColor kPanelColour(224, 224, 224);
const QColor kCopyrightPanelColour(192, 192, 192);

// The program's icon; a plain drawn mark where the application has none.
QPixmap ProgramIcon() {
    // The application's icon is read at the time of the call, so it must have been set before the
    // about box is constructed for it to appear.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) return icon.pixmap(32, 32);
    QPixmap mark(32, 32);
    // A new pixmap has undefined contents, so it is filled before the letter is drawn.
    mark.fill(QColor(0, 64, 128));
    QPainter painter(&mark);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Given in pixels, not points, so that the letter fits the 32-pixel square whatever the
    // resolution of the display.
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(mark.rect(), Qt::AlignCenter, "T");
    return mark;
}

// The year is the number the notice is kept up to date by.
std::string CopyrightNotice() {
    return "Copyright (c)" + Str(kCopyrightYear) + " the developers of Tarmelo. All rights reserved.";
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The space that Str adds before the number accounts for the two spaces after "Version:" in the
// finished line.
std::string AboutVersionLine() { return "Version: " + Str(kProjectFileVersion) + "  Date: " + kVersionDate; }

// The widgets are created first, then arranged in nested layouts, then given their texts, and the
// window is sized last. They belong to their Qt parents, so the pointers kept in the members are
// not deleted here.
AboutBox::AboutBox(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    QWidget* client = ColouredPanel(this, kPanelColour);
    setCentralWidget(client);

    lblTitle_ = new QLabel("Tarmelo", client);
    lblTitle_->setObjectName("lblTitle");
    QFont titleFont = lblTitle_->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);

    lblDescription_ = new QLabel(kDescription, client);
    lblDescription_->setObjectName("lblDescription");

    lblVersion_ = new QLabel(client);
    lblVersion_->setObjectName("lblVersion");
    cmdOK_ = new QPushButton("OK", client);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &AboutBox::cmdOK_Click);

    // Index 1 is the warning and index 0 the contact details, although the warning stands higher
    // in the window; the order on screen comes from the layout further down, not from these
    // numbers.
    frames_[1] = new QGroupBox("Warning: ", client);
    frames_[1]->setObjectName("Frame2(1)");
    // The warning takes the last slot of messages_, directly after the contact lines. The index
    // follows kContactLines, but the 7 in the object name is written out and has to be changed
    // along with it.
    messages_[kContactLines] = WrappedLabel(QString(), frames_[1]);
    messages_[kContactLines]->setObjectName("lblMessage(7)");
    (new QVBoxLayout(frames_[1]))->addWidget(messages_[kContactLines]);

    frames_[0] = new QGroupBox("Contact info ", client);
    frames_[0]->setObjectName("Frame2(0)");
    auto* contact = new QVBoxLayout(frames_[0]);
    contact->setSpacing(2);
    for (int i = 0; i < kContactLines; ++i) {
        messages_[static_cast<std::size_t>(i)] = new QLabel(frames_[0]);
        messages_[static_cast<std::size_t>(i)]->setObjectName(QString("lblMessage(%1)").arg(i));
        contact->addWidget(messages_[static_cast<std::size_t>(i)]);
    }

    auto* picture = new QLabel(client);
    picture->setObjectName("Picture1");
    picture->setPixmap(ProgramIcon());
    picture->setFixedSize(32, 32);
    lblCopyright_ = WrappedLabel(QString(), client);
    lblCopyright_->setObjectName("lblCopyright");
    cmdCopyright_ = new QPushButton("Copyright Statement", client);
    cmdCopyright_->setObjectName("cmdCopyright");
    connect(cmdCopyright_, &QPushButton::clicked, this, &AboutBox::cmdCopyright_Click);

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(lblVersion_, 1);
    versionRow->addWidget(cmdOK_);
    auto* copyrightRow = new QHBoxLayout;
    copyrightRow->addWidget(picture, 0, Qt::AlignTop);
    copyrightRow->addWidget(lblCopyright_, 1);
    copyrightRow->addWidget(cmdCopyright_, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(lblTitle_, 0, Qt::AlignHCenter);
    layout->addWidget(lblDescription_, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(versionRow);
    layout->addWidget(frames_[1]);
    layout->addWidget(frames_[0]);
    layout->addLayout(copyrightRow);

    // The texts have to be in place before the resize at the end, as the size hint is computed
    // from what the labels contain.
    lblVersion_->setText(QString::fromStdString(AboutVersionLine()));
    messages_[kContactLines]->setText(kDisclaimer);
    for (int i = 0; i < kContactLines; ++i) messages_[static_cast<std::size_t>(i)]->setText(kContactText[i]);
    lblCopyright_->setText(QString::fromStdString(CopyrightNotice()));

    // Wide enough for the warning to wrap into a few lines; tall enough for
    // everything as this platform's fonts draw it.
    client->setMinimumWidth(platform::TwipsToPixelsX(7200, this));
    // Takes the larger of the preferred and the minimum size in each direction, so that neither is
    // undercut.
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

void AboutBox::Load() {
    const int sw = platform::DisplayWidthTwips(), sh = platform::DisplayHeightTwips();
    // Leaves 40% of the spare width to the left and a third of the spare height above. With 21600
    // twips of spare width, the left edge is at 21600 / 2.5 = 8640. The window's size must be
    // final by now, which the constructor sees to.
    MoveTwips(static_cast<int>((sw - WidthTwips()) / 2.5), (sh - HeightTwips()) / 3);
}

void AboutBox::cmdOK_Click() { SwitchForms(this, kPreviousForm); }

void AboutBox::cmdCopyright_Click() { ShowOver("frmCopyright"); }

// ---- the copyright box ----

namespace {

// The statement is HTML and has to be shown with setHtml; as plain text its tags would be visible.
QString CopyrightStatement() {
    return QString::fromStdString(
        "<h3 align=\"center\">Tarmelo</h3>"
        "<p align=\"center\">software for industrial exhaust ventilation design</p>"
        "<p><b>Copyright</b></p>"
        "<p>Tarmelo, its calculation methods as programmed, its screens, help texts and documentation are "
        "protected by copyright. " +
        CopyrightNotice() +
        "</p>"
        "<p>The terms under which this copy may be used, copied and passed on are those of the licence it was "
        "supplied with. (The full wording of the licence is to be supplied by the holder of the copyright.)</p>"
        "<p><b>A request</b></p>"
        "<p>If you find a mistake in the program or in its results, please report it, with the project file that "
        "shows it, so that it can be put right for every user.</p>");
}

}  // namespace

CopyrightBox::CopyrightBox(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The panel and the text box are siblings, and Qt stacks later siblings on top, so the panel
    // must be created first or it would cover the text.
    QWidget* command1 = ColouredPanel(client, kCopyrightPanelColour);
    command1->setObjectName("Command1");
    SetGeometryTwips(command1, 240, 120, 8175, 6135);
    rtBox_ = new QTextEdit(client);
    rtBox_->setObjectName("RTBox");
    rtBox_->setReadOnly(true);
    // The text box ends at 600 + 7575 = 8175 across and 360 + 5655 = 6015 down. The panel ends at
    // 8415 and 6255, which leaves 240 twips of it visible on both of those sides.
    SetGeometryTwips(rtBox_, 600, 360, 7575, 5655);

    // The panel's far edges plus a margin of 240 give 8655 by 6495 for the client area. The menu
    // bar's height is added because the client area begins below it. Nothing rearranges the
    // controls afterwards, so a change to the geometry above has to be carried into these figures.
    resize(platform::TwipsToPixelsX(8655, this), platform::TwipsToPixelsY(6495, this) + menuBar()->sizeHint().height());
}

void CopyrightBox::Load() {
    const int sw = platform::DisplayWidthTwips(), sh = platform::DisplayHeightTwips();
    // Centred across, but slightly above the middle: a spare height of 5000 twips puts the top at
    // 2000.
    MoveTwips((sw - WidthTwips()) / 2, static_cast<int>((sh - HeightTwips()) / 2.5));
    rtBox_->setHtml(CopyrightStatement());
}

}  // namespace tml
