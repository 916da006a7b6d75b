#pragma once
// Plain-language hints drawn from the computed model: one line of warnings
// for a duct, and the report of inputs missing over the whole system. Both
// only read the model.
#include <string>

#include "model/checked.h"

namespace tml {

// Warnings of one duct (1..1001): velocity against its minimum, final
// airflow against the design airflow, short or zero length, a hood branch
// without elbows, a diameter not on the list. "" when nothing is to be said.
std::string FnWarningsForId(Int id);

// Hood branches without an input airflow and without elbows (withBranchChecks
// on), and ducts without length, one per line. The second and third flags
// have no effect.
std::string FnMissingInputsReport(Flag withBranchChecks, Flag second, Flag third);

}  // namespace tml
