#pragma once
// The help screen as a test reads it: the topics its button offers, the
// title on the button and the text in the box.
#include <QAction>
#include <QStringList>
#include <QTextEdit>

#include "screens/help/help_screen.h"
#include "platform/widgets.h"
#include "shell/registry.h"

namespace tml::testing {

// The help screen when it is loaded, else nullptr.
inline HelpScreen* LoadedHelp() {
    return qobject_cast<HelpScreen*>(ScreenRegistry::instance().Find("frmHelp"));
}

// The titles the topic menu lists, in order.
inline QStringList ListedTopics(const HelpScreen* help) {
    QStringList titles;
    for (int i = 0; i < HelpScreen::kTopicEntries; ++i)
        if (QAction* entry = help->topicEntry(i); entry->isVisible()) titles << entry->text();
    return titles;
}

inline QString ShownTitle(const HelpScreen* help) { return help->cmdHelp()->text(); }
inline QString ShownText(const HelpScreen* help) { return help->textBox()->toPlainText(); }

}  // namespace tml::testing
