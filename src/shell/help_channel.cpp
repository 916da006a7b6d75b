/*
 * Puts help topics on a screen's Help menu and hands the chosen screen's topics to frmHelp through
 * the shared store g. ShowHelp runs a topics maker, copies the result into g, then switches
 * screens, so the store is filled before frmHelp comes up. The maker is kept, which lets
 * RemakeHelpTopics build the texts again later.
 */
#include "shell/help_channel.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <memory>

#include "model/store.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/screen.h"
#include "shell/switchforms.h"

namespace tml::menus {

namespace {
// The help screen's topic menu has 18 entries (0..17).
constexpr int kMaxTopics = 18;
}  // namespace

void SetHelpTopics(Screen& screen, const std::vector<HelpTopic>& topics) {
    // The menu items outlive this call, so their handler holds its own copy of the topics.
    auto shared = std::make_shared<const std::vector<HelpTopic>>(topics);
    std::vector<std::string> titles;
    for (const HelpTopic& topic : topics) titles.push_back(topic.title);
    Screen* s = &screen;
    SetHelpTopics(screen, titles, [s, shared](int i) { ShowHelp(*s, *shared, i); });
}

void SetHelpTopics(Screen& screen, const std::vector<std::string>& titles, std::function<void(int)> choose) {
    QMenu* menu = Menu(screen, "mnuHelp");
    if (!menu) return;
    const MenuRow& row = MenuRowOf(screen.name());
    const int n = std::min<int>(static_cast<int>(titles.size()), kMaxTopics);
    auto chosen = std::make_shared<const std::function<void(int)>>(std::move(choose));
    for (int i = 0; i < n; ++i) {
        QAction* item = menu->addAction(QString::fromStdString(titles[static_cast<std::size_t>(i)]));
        item->setObjectName(QString::fromStdString("mnuHelpStuff(" + std::to_string(i) + ")"));
        // A hidden topic still gets its item, so the numbers of those after it do not shift.
        const auto& hidden = row.help.topicsHiddenAtLoad;
        if (std::find(hidden.begin(), hidden.end(), i) != hidden.end()) item->setVisible(false);
        QObject::connect(item, &QAction::triggered, &screen, [chosen, i] { (*chosen)(i); });
    }
}

void ClearHelpTables() {
    for (int i = 0; i <= 18; ++i) {
        g.HelpTitle[i].clear();
        g.HelpText[i].clear();
    }
}

namespace {

// How the topics last shown were made.
HelpTopicsMaker& TopicsShown() {
    static HelpTopicsMaker make;
    return make;
}

// The channel's titles and texts from topics; false when there are none.
bool FillChannel(const std::vector<HelpTopic>& topics) {
    const int n = std::min<int>(static_cast<int>(topics.size()), kMaxTopics);
    if (n == 0) return false;
    // Holds the last index, not the count: 5 topics give 4.
    g.HelpScreenNumber = static_cast<Int>(n - 1);
    for (int i = 0; i < n; ++i) {
        g.HelpTitle[i] = topics[static_cast<std::size_t>(i)].title;
        g.HelpText[i] = topics[static_cast<std::size_t>(i)].text;
    }
    return true;
}

}  // namespace

HelpTopicsMaker NumberedHelpTopics(int count, HelpTopicText title, HelpTopicText text) {
    return [count, title, text] {
        std::vector<HelpTopic> topics;
        for (int i = 0; i < count; ++i) topics.push_back({title(i), text(i)});
        return topics;
    };
}

void ShowHelp(Screen& screen, HelpTopicsMaker make, int index) {
    // Without topics the store, the kept maker and the screen in front stay as they were.
    if (!FillChannel(make())) return;
    TopicsShown() = std::move(make);
    g.HelpScreenCaption = screen.caption();
    // With 5 topics an index of 9 becomes 4, and -1 becomes 0.
    g.HelpTopicIndex = static_cast<Int>(std::clamp<int>(index, 0, g.HelpScreenNumber));
    SwitchForms(&screen, "frmHelp");
}

void ShowHelp(Screen& screen, const std::vector<HelpTopic>& topics, int index) {
    // A fixed list is wrapped as a maker, so remaking it yields the same texts.
    ShowHelp(screen, [topics] { return topics; }, index);
}

void RemakeHelpTopics() {
    // The maker is empty until help has first been shown.
    if (!TopicsShown()) return;
    FillChannel(TopicsShown()());
    // The new list may be shorter, so the topic index is brought back into range.
    g.HelpTopicIndex = static_cast<Int>(std::clamp<int>(g.HelpTopicIndex, 0, g.HelpScreenNumber));
}

}  // namespace tml::menus
