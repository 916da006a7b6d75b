/*
 * Shows help topics as a list of titles beside a read-only text. Loading fills the list from the
 * shared store, leaving out empty and placeholder titles, and opens the current topic; after that,
 * a change of the selected row writes that topic's text. List rows and topic numbers can differ,
 * so an item carries its topic number as data.
 */
#include "screens/common/help_screen.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <cctype>

#include "model/store.h"
#include "platform/twips.h"

namespace tml {

namespace {
constexpr int kTextWidthTwips = 5400;

// Topics a screen keeps as placeholders are titled "dummy...".
bool Listed(const std::string& title) {
    // The comparison ignores case and looks at five characters, so "Dummy 3" is left out while a
    // shorter title such as "Dum" is listed.
    if (title.empty()) return false;
    std::string head = title.substr(0, 5);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head != "dummy";
}
}  // namespace

HelpScreen::HelpScreen(const ScreenRow& row, QWidget* parent) : Screen(row, parent) {
    auto* client = new QWidget(this);
    topics_ = new QListWidget(client);
    topics_->setObjectName("mnuHelpStuff");
    text_ = new QTextEdit(client);
    text_->setObjectName("RTBox");
    text_->setReadOnly(true);
    auto* layout = new QHBoxLayout(client);
    layout->addWidget(topics_, 0);
    layout->addWidget(text_, 1);
    setCentralWidget(client);
    ResizeTwips(9000, 6000);
    connect(topics_, &QListWidget::currentRowChanged, this, [this](int r) {
        // The row is -1 when no item is current. Otherwise the stored number is used: if topic 1
        // is a placeholder, row 1 holds topic 2.
        if (r >= 0) writeHelpText(topics_->item(r)->data(Qt::UserRole).toInt());
    });
}

void HelpScreen::Load() {
    MoveTwips((platform::DisplayWidthTwips() - WidthTwips()) / 2,
              static_cast<int>((platform::DisplayHeightTwips() - HeightTwips()) / 2.5));
    // The list ends at topic 17 at the latest, while the current topic may be 18, which then has
    // text but no row.
    const int last = std::clamp<int>(g.HelpLastTopic, 0, 17);
    const int current = std::clamp<int>(g.HelpTopicIndex, 0, 18);
    for (int i = 0; i <= last; ++i) {
        if (!Listed(g.HelpTitle[i])) continue;
        auto* item = new QListWidgetItem(QString::fromStdString(g.HelpTitle[i]), topics_);
        item->setData(Qt::UserRole, i);
        if (i == current) topics_->setCurrentItem(item);
    }
    // Selecting a row has already written its text; this call serves a current topic that has no
    // row, such as a placeholder.
    writeHelpText(current);
    FitTopicList();
}

void HelpScreen::FitTopicList() {
    // The list is as wide as its longest title, so that no title is cut
    // off; a title longer than half the display wraps instead.
    const int titles = topics_->sizeHintForColumn(0) + 2 * topics_->frameWidth() +
                       topics_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    const int half = platform::TwipsToPixelsX(platform::DisplayWidthTwips(), this) / 2;
    topics_->setWordWrap(titles > half);
    topics_->setFixedWidth(std::min(titles, half));
    // The text keeps a readable width beside it.
    text_->setMinimumWidth(platform::TwipsToPixelsX(kTextWidthTwips, this));
    // The window is only widened here, when list and text together need more room than it has.
    const int needed = centralWidget()->minimumSizeHint().width();
    if (width() < needed) resize(needed, height());
}

void HelpScreen::writeHelpText(int k) {
    if (k < 0 || k > 18) return;
    text_->setDocumentTitle(QString::fromStdString(g.HelpTitle[k]));
    text_->setPlainText(QString::fromStdString(g.HelpText[k]));
}

}  // namespace tml
