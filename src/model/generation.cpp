#include "model/generation.h"

#include "model/store.h"

namespace tml {

namespace {

ProjectGeneration generation;
ProjectChangeListener listener = nullptr;
std::uint64_t lastGraph = 0;

// FNV-1a over the topology of every duct: a changed link, a duct added or
// dropped, a device renumbered gives another value.
std::uint64_t GraphSignature() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::int64_t v) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 1099511628211ull;
    };
    for (int id = 1; id <= kMaxDuctId; ++id) {
        mix(g.IdInUse[id]);
        mix(g.DownId[id]);
        mix(g.UPb1[id]);
        mix(g.UPcoll[id]);
        mix(g.UPb2[id]);
        mix(g.AirCleanerNo[id]);
    }
    return h;
}

}  // namespace

ProjectGeneration CurrentGeneration() { return generation; }

void NoteProjectChange(ProjectChange change) {
    if (change == ProjectChange::Replaced) ++generation.project;
    ++generation.shape;
    if (listener) listener();
}

void SetProjectChangeListener(ProjectChangeListener l) { listener = l; }

void NoteDuctGraph() {
    const std::uint64_t signature = GraphSignature();
    if (signature == lastGraph) return;
    lastGraph = signature;
    NoteProjectChange(ProjectChange::Reshaped);
}

}  // namespace tml
