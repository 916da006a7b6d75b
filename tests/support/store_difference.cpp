// The differences of two stores, compiled once (every member of the store
// makes a comparison of its own).
#include "support/store_difference.h"

namespace tml::testing {

// Every member of the store where a and b differ (values of a / values of b).
std::vector<std::string> StoreDifferences(const Store& a, const Store& b) {
    std::vector<std::string> out;
    using store_difference_detail::Note;
#define F(name) Note(out, #name, a.name, b.name);
    TARMELO_STORE_MEMBERS(F)
#undef F
    return out;
}

// The differences on one line each, for a failure message.
std::string StoreDifferenceText(const Store& a, const Store& b) {
    std::string text;
    for (const std::string& d : StoreDifferences(a, b)) text += "\n  " + d;
    return text;
}

}  // namespace tml::testing
