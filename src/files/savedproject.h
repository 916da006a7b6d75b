#pragma once
// Whether the project in the model is still the one its file holds: what
// Open and a recent file ask before they replace a project the user has
// changed. The project is compared as its file would hold it, so that only a
// real change counts: a recompute moves the last digits of the results, a
// screen's load or timer derives the psychrometric values of the ducts, and
// a screen switch or the active duct is no part of the file.
#include <functional>
#include <string>

namespace tml {

// The project now in the model is the one in its file (or, for a new
// system, the one the user has not changed yet): after an Open, a Save, a
// new straight-line system.
void NoteProjectMatchesItsFile();

// Nothing noted: no project counts as changed until the next note (a clean
// start, as of a test).
void ForgetNotedProject();

// Runs a fill by code: what a screen's load or refresh fills into the
// model on its own (a hood's missing dimensions, from its type's defaults).
// That is no change of the user's, so the project noted gets the same fill:
// what the user changed before or after it still counts, the fill itself
// never. The fill works on the model alone (no message, no screen), and
// it runs twice when the user changed the project since it was noted; a
// run-time error it raises leaves both projects as far as it came.
void FillByCode(const std::function<void()>& fill);

// Whether the project in the model differs from the one noted: any text, any
// whole number, or any number by more than a recompute moves it (1E-04 of
// its size).
bool FnProjectChangedSinceNoted();

// Whether two project file texts hold the same project in that sense.
bool FnSameProjectText(const std::string& a, const std::string& b);

}  // namespace tml
