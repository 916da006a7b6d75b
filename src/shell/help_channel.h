#pragma once
// The help channel: a screen's Help topics fill HelpTitle / HelpText (with
// HelpScreenNumber, HelpTopicIndex and HelpScreenCaption) and switch to the
// help screen, which shows them.
#include <functional>
#include <string>
#include <vector>

namespace tml {
class Screen;
}

namespace tml::menus {

struct HelpTopic {
    std::string title;  // the caption of the Help-menu item
    std::string text;   // plain text, paragraphs separated by CR LF
};

// Puts the screen's topics into its Help menu, after About, as
// mnuHelpStuff(0), (1), ...; topics the screen's row hides at load are
// hidden. Choosing topic i runs ShowHelp with all of them.
void SetHelpTopics(Screen& screen, const std::vector<HelpTopic>& topics);
// The same items for topics whose texts are written only when one is chosen
// (a report of the model as it stands then): choosing topic i calls
// choose(i), which fills the channel through ShowHelp.
void SetHelpTopics(Screen& screen, const std::vector<std::string>& titles, std::function<void(int)> choose);

// Empties the help channel's titles and texts (entries 0 to 18), as the
// screens' loads do.
void ClearHelpTables();

// The topics of a screen made from the project open when they are shown (the
// last topic of some screens reports the inputs missing now).
using HelpTopicsMaker = std::function<std::vector<HelpTopic>()>;

// Fills the help channel with the topics `make` gives (at most 18), `index`
// the topic picked, and switches from `screen` to the help screen. The
// channel keeps `make`: a help topic is made from the project open when it
// is shown, after another project was opened or values changed too.
void ShowHelp(Screen& screen, HelpTopicsMaker make, int index);
// The same for topics whose texts are fixed.
void ShowHelp(Screen& screen, const std::vector<HelpTopic>& topics, int index);

// Topics 0 to count - 1 of a screen, each as title(i) and text(i) give it:
// written afresh each time they are shown, so that a last topic reporting
// the inputs missing reports those of now.
using HelpTopicText = std::string (*)(int);
HelpTopicsMaker NumberedHelpTopics(int count, HelpTopicText title, HelpTopicText text);

// Makes the channel's topics again from the project now open, as the topics
// last shown were made; the topic picked stays.
void RemakeHelpTopics();

}  // namespace tml::menus
