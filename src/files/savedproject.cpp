#include "files/savedproject.h"

#include "files/projectfile.h"

namespace tml {

void NotedProject::Note() { text_ = ProjectFileTextASaveWrites(); }

void NotedProject::Forget() { text_.reset(); }

bool NotedProject::ChangedSinceNoted() {
    // Nothing noted yet: there is no project the model could differ from.
    return text_ && ProjectFileTextASaveWrites() != *text_;
}

namespace {

// The project its file holds.
NotedProject& TheNoted() {
    static NotedProject noted;
    return noted;
}

}  // namespace

void NoteProjectMatchesItsFile() { TheNoted().Note(); }

void ForgetNotedProject() { TheNoted().Forget(); }

bool FnProjectChangedSinceNoted() { return TheNoted().ChangedSinceNoted(); }

}  // namespace tml
