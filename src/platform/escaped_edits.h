#pragma once
// The put-back of an entry taken back by Escape (TakeBackEscapedEdits,
// platform/widgets.h) runs through the door of the user's edits, as the
// keys it takes back did; the shell names it once, for the whole program.
#include <functional>

namespace tml::platform {

// through runs the put-back it is given; until it is named the put-back
// runs as it is.
void PutBackEscapedEditsThrough(std::function<void(const std::function<void()>& putBack)> through);

}  // namespace tml::platform
