#pragma once
// The help topics of the schematic screen.
#include <string>

namespace tml {

// Topics 0..8; the last, "Warnings about missing inputs", is the report of
// the inputs missing in the model when it is asked for.
inline constexpr int kSchematicHelpTopics = 9;

std::string SchematicHelpTitle(int topic);
std::string SchematicHelpText(int topic);

}  // namespace tml
