#pragma once
// A screen looked at writes nothing into the project. What a screen runs
// because it is loaded, shown, refreshed or ticked by its timer, with no
// command of the user's, runs as a look: afterwards the project is as it
// was before, but for what the recompute derives from the project's values
// (a look may bring the results up to date, as the next recompute would).
// What the program keeps across projects (the settings, the run's
// navigation, the screens' own tables) and the active duct stay as the look
// left them. So the file a save writes, and every result, is the same
// whichever screens the user looked at, and in whatever order.
#include <functional>

#include "model/store.h"

namespace tml {

// Runs look, then puts the project back as described above. A look inside
// another runs as part of it. Whatever look raises is raised again once the
// project is put back.
void RunAsLook(const std::function<void()>& look);

// Called, where set, whenever a look left the project otherwise than the
// recompute of the project put back gives it: with the model the look left
// and the model kept. A screen that did so shows what the model does not
// hold; tests watch for it.
void SetLookPutBackWatch(std::function<void(const Store& left, const Store& kept)> watch);

}  // namespace tml
