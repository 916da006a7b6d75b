#include "files/savedproject.h"

#include <utility>

#include "files/projectfile.h"

namespace tml {

NotedProject::NotedProject() = default;
NotedProject::~NotedProject() = default;

void NotedProject::Note() {
    savedAt_.clear();
    text_.reset();
    if (model_)
        *model_ = g;  // the copy's own storage is reused
    else
        model_ = SnapshotStore();
    modelNoted_ = true;
    noted_ = true;
}

void NotedProject::NoteWritten(std::string text, std::string savedAt) {
    text_ = std::move(text);
    savedAt_ = std::move(savedAt);
    modelNoted_ = false;  // the copy's storage is kept for the next note
    noted_ = true;
}

void NotedProject::Forget() {
    text_.reset();
    modelNoted_ = false;
    noted_ = false;
}

const std::string& NotedProject::NotedText() {
    if (!text_) {
        std::string text;
        WithModelUnchanged([&] {
            RestoreStore(*model_);
            text = ProjectFileTextASaveWrites(savedAt_);
        });
        text_ = std::move(text);
    }
    return *text_;
}

bool NotedProject::ChangedSinceNoted() {
    // Nothing noted yet: there is no project the model could differ from.
    if (!noted_) return false;
    if (modelNoted_ && *model_ == g) return false;
    return ProjectFileTextASaveWrites(savedAt_) != NotedText();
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
