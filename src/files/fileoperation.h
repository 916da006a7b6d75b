#pragma once
// The error handling that the data-file commands share: a file that cannot
// be opened, written or read through to its end leaves the model as it was
// and tells the user why, instead of leaving half a file in the model.
#include <functional>
#include <string>

#include "model/errors.h"
#include "model/store.h"

namespace tml {

// Runs operation. On a run-time error the model is put back as it was before
// the operation (or as restoreOnFailure holds it, for a caller that changed
// the model before calling), ErrorLocation becomes location
// ("OpenSaveDiameterList in modFiles") and the error text of the number is
// shown, every time, also when it was told before. Returns true when the
// operation completed.
bool RunFileOperation(const std::string& location, const std::function<void()>& operation,
                      const Store* restoreOnFailure = nullptr);

// A copy of the model as it is now, for a caller that changes the model
// before it runs its operation and must put it back when that fails. The
// copy is kept for the run, one for each level of operations running inside
// one another, and holds until the next copy is taken at the same level.
const Store& KeepCopyOfModel();

// Runs compute on the model a file has just been read into. A run-time error
// it raises refuses the file with the reason, as a file problem: "The project
// cannot be computed with the values of this file: <what the error is>", so
// that the caller's file operation puts the model back. (A project opened
// keeps the values its recompute fails with, see OpenCurrentFile.)
void ComputeWithValuesRead(const std::function<void()>& compute);

// Why the project cannot be computed with the values of a file, for the
// error e its computation raised: "The project cannot be computed with the
// values of this file (error 6 in CSng): Overflow. ...".
std::string FnCannotComputeFileReason(const RuntimeError& e);

// The same for the values a project holds, named by values ("its values"):
// "The project cannot be computed with its values (error 6 in CSng): ...".
std::string FnCannotComputeReason(const RuntimeError& e, const std::string& values);

}  // namespace tml
