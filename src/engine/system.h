#pragma once
// The whole-system recomputation: one fixed sequence of passes over the duct
// tree from the hoods to the fan, back from the fan to the hoods, over the
// discharge side, then the loss ratios and the matching of the airflows to
// the fan. Static pressures are negative (suction) up to and including 639
// and positive after the fan; airflows are cfm of dry standard air.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/checked.h"
#include "model/errors.h"

namespace tml {

struct LeftOutDuct;

struct Store;

// A large system takes a handful of passes to settle and a few more to come
// back to a state exactly; one that has not after this many is cycling (a
// duct flipping between two listed diameters) or its last digits still
// wander, and it is reported as not settled.
constexpr Int kMaxComputePasses = 40;

// Recomputes every duct from the model's inputs and writes the results into
// the store. Uses SequenceList as it stands: a caller that changed the
// topology runs RebuildIdGraph and SequenceAllIds first. Its passes start
// from nothing (what they work out for a duct is cleared first, whatever an
// earlier recompute left), so that its answer is that of the inputs alone,
// and where they put right an input they read they run again from the
// inputs as they now stand. They repeat until no duct's airflow or static
// pressure moves by more than 1e-5 of itself and then on to a state they
// give again; FnPassesOfLastRecompute tells how many passes it took to
// settle. ComputeSettled is 0 when the passes did not
// settle, or settled without coming back to a state, by kMaxComputePasses
// (ComputePasses is then kMaxComputePasses, else 0). A recompute of a model
// that is, to the last bit, what the last recompute left (but for what no
// recompute reads) returns at once and changes nothing, settled or not,
// raised or not: a system that does not settle has no answer for more passes
// to come nearer, and its numbers stay as the user was told of them until a
// value changes; one that raised raises the same error again.
void ComputeSystem();

// How many passes the last recompute ran to settle (kMaxComputePasses when it
// did not); a recompute that returned at once, nothing changed, ran none
// and leaves the count as it was. The recompute's own: no value of the
// project.
int FnPassesOfLastRecompute();

// Every pass the last recompute ran: those of its last round run on past
// the settling to a repeated state, and those of every round before it,
// which a pass that put right an input it read cut short. What the
// recompute cost, as the benchmarks count it; a recompute that returned at
// once ran none and leaves the count as it was.
int FnPassesRunByLastRecompute();

// The project just read from its file (numbered and typed), whose recompute
// does not settle, given back the results its file holds: its passes have
// no answer, only the state at which they stopped, and the project shows
// the numbers it was saved with. The values the file does not keep are formed
// as a recompute forms them around its passes (the given air, the mixed
// air, the fan's pressures and power, the lists of the tree); the project
// is told not settled as after the recompute, and a recompute of it changes
// nothing until a value changes.
void KeepResultsAsRead(const Store& read);

// Whether the last recompute ran to its bound of passes without settling:
// its passes still moved, or settled and came back to no state, so its
// numbers still change from recompute to recompute. Every place that tells
// the user so asks this (a recompute that raised leaves ComputeSettled 0
// too, and is told by its error).
bool FnRecomputeDidNotSettle();

// While correction factors are derived from measurements only the ducts with
// a measured end static pressure are computed: the others keep what they
// hold but for the airflows they carry.
bool FnSkippedForCorrectionFactors(Int id);
// While correction factors are derived, a duct the derivation leaves out
// keeps results from where it first left it out, in a record of the
// store's LeftOutOfDerivation: the parts a record of the duct holds now
// (none outside a derivation or for a duct not in use), and whether a
// recompute now puts them back, the derivation leaving the duct out (no
// reading; the fan where neither its inlet nor its outlet has one). A
// record of other parts is no record of the duct.
struct LeftOutDuctKeeps {
    std::uint32_t parts = 0;
    bool putBack = false;
};
LeftOutDuctKeeps FnWhatALeftOutDuctKeeps(Int id);
// How many values a record of duct id holds, of the parts given.
std::size_t FnValuesALeftOutDuctKeeps(Int id, std::uint32_t parts);
// Whether the duct of a record holds now, bit for bit, the values the
// record keeps (of the record's parts).
bool FnDuctHoldsWhatItKeeps(const LeftOutDuct& record);
// Calls visit(field, value) for every value of the record (of the record's
// parts), field being the value of the record's duct it stands for.
void ForEachValueOfALeftOutRecord(LeftOutDuct& record, const std::function<void(const Single&, Single&)>& visit);
// Whether the recompute computes the duct as a duct, as a screen may compute
// its active duct on its own: never the fan or a device (computed so they
// take a duct's values no recompute gives them), nor a duct skipped while
// factors are derived (which keeps what it holds).
bool FnComputedAsADuct(Int id);

// The one test of whether the project computes, for every command that
// asks: ComputeSystem, and then results that are no numbers (a value far too
// large for its quantity overflows the arithmetic without an error: a duct
// 3E+38 ft long) raise the overflow (error 6, in "ComputeSystem"), as a
// recompute that raises does. The model holds the results either way.
void ComputeSystemChecked();

// A file saved while factors are derived keeps what each duct left out of
// the derivation keeps (FnWhatALeftOutDuctKeeps). A record the system
// cannot be computed with (a value far too large for its quantity) would
// keep a reading from being emptied for ever: the recompute with it raises,
// and an entry that makes the project fail is refused. The open tries the
// records on the side, with the end readings emptied (WithReadingsEmptied):
// every one, which leaves every duct out and puts every record back, and
// those behind each record alone (the duct after the fan keeps the fan's
// air while the duct into the fan has its reading), each record on its own,
// whichever reading it stands behind; of ducts left
// out now (PutBackNow, asked where the project as opened cannot be
// computed), each as it is. A record the project computes without but not
// with is dropped (the duct, left out, starts from what it holds then).
// Returns the ducts whose records were dropped and sets error, where it is
// not set, to the first error a record raised with the readings emptied.
// The model is otherwise left as it was.
enum class LeftOutRecords { WithReadingsEmptied, PutBackNow };
std::vector<Int> DropLeftOutRecordsThatCannotBeComputed(LeftOutRecords which, std::optional<RuntimeError>& error);

// The error ComputeSystemChecked raises on the project now in the model, if
// any (any other exception counts as a device I/O error); the model is left
// as it was.
std::optional<RuntimeError> FnErrorOfComputingSystem();

// ComputeSystemChecked for a screen that shows its values after it: a raise
// (a project that cannot be computed, of either kind) is told through the
// error trap, as location, once while the project stays as it was, and the
// caller goes on to show what the model holds. A system that computes has an
// error that comes back told anew. True when the system was computed.
bool ComputeSystemUnderTrap(const std::string& location);

// Lists id and everything upstream of it in ComputeOrderList (from position
// counter + 1 on), every duct after all ducts upstream of it and id last, and
// records each position in ComputeOrderPosition. Started with counter 0 it
// leaves counter at the number of IDs listed. Links that loop back on
// themselves raise the subscript error (9) instead of recursing forever.
void OrderIdsUpstreamFirst(Int id, Int& counter);

}  // namespace tml
