#pragma once
// The last judgement of a typed entry: the system must still compute with
// it. A value outside its limits is the user's to keep, but one that makes
// the recomputation raise (an airflow that overflows a whole-number step, a
// size that divides by zero) would leave a project that no screen, report or
// save can compute; such an entry is refused and the model stays as it was.
#include <functional>
#include <string>
#include <vector>

namespace tml {

// Runs store (which puts the entry into the model), then recomputes the
// system on the side. When store or the recomputation raises a run-time
// error (or leaves airflows or pressures that are no numbers: an overflow)
// that the model without the entry does not raise, the model is put
// back as it was before store, and the message says why (the error's
// explanation) and that nothing was stored; otherwise the entry stays, the
// results of the side recomputation are dropped (the screen computes when it
// always does) and the result is "". `typed` is the text as typed, `what`
// names the cell or box ("Length of duct 20").
std::string FnStoreUnlessUncomputable(const std::function<void()>& store, const std::string& typed,
                                      const std::string& what);

// The message FnStoreUnlessUncomputable gives for an entry the system
// cannot be computed with, for error number errNumber.
std::string FnUncomputableMessage(const std::string& typed, const std::string& what, int errNumber);

// Whether every value a recomputation works out that the tables, the report
// or the file show is a number (each one of the ducts in use, the fan's duty,
// the air of the site): a value far too large for its quantity overflows the
// arithmetic and leaves infinities or NaN there. Defined beside the lists of
// what the recompute's passes write (engine/system.cpp).
bool FnSystemResultsAreNumbers();

// The inputs of the project in the model that lie outside the absolute
// limits of their variable, each as CheckInputValue's verdict names it, a
// duct's after its ID: "Altitude must exceed -1,500 ft", "Duct 140: duct
// length must NOT exceed 2,100 ft". The site values first, then the ducts in
// use by ID; an input left 0 is one the computation fills in, and is not
// named. What a project that cannot be computed is most likely computed
// with, for the user to mend.
std::vector<std::string> FnInputsOutsideAbsoluteLimits();

// The recomputation an entry must pass, ComputeSystem unless a test puts in
// its own (one that raises on a model it chooses, so that every entry path
// can be shown to refuse); an empty routine puts ComputeSystem back.
void SetEntryRecomputeForTesting(std::function<void()> recompute);

}  // namespace tml
