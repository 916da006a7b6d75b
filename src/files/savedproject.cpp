#include "files/savedproject.h"

#include <utility>

#include "files/projectfile.h"

namespace tml {

void NotedProject::Note() {
    savedAt_.clear();
    text_ = ProjectFileTextASaveWrites(savedAt_);
}

void NotedProject::NoteWritten(std::string text, std::string savedAt) {
    text_ = std::move(text);
    savedAt_ = std::move(savedAt);
}

void NotedProject::Forget() { text_.reset(); }

bool NotedProject::ChangedSinceNoted() {
    // Nothing noted yet: there is no project the model could differ from.
    return text_ && ProjectFileTextASaveWrites(savedAt_) != *text_;
}

namespace {

// The project its file holds.
NotedProject& TheNoted() {
    static NotedProject noted;
    return noted;
}

}  // namespace

void NoteProjectMatchesItsFile() { TheNoted().Note(); }

void NoteProjectWrittenToItsFile(std::string text, std::string savedAt) {
    TheNoted().NoteWritten(std::move(text), std::move(savedAt));
}

void ForgetNotedProject() { TheNoted().Forget(); }

bool FnProjectChangedSinceNoted() { return TheNoted().ChangedSinceNoted(); }

}  // namespace tml
