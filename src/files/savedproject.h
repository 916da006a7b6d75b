#pragma once
// Whether the project in the model is still the one its file holds: what
// Open, a recent file, New and Close ask before they replace a project the
// user has changed. The project is changed exactly when the file a save
// would write now differs from the file last opened or saved, the moment of
// saving aside: one comparison, here. Nothing but a user's action, the
// recompute and the File commands writes the project, and a recompute of
// unchanged inputs changes no bit, so that text moves with what the user
// did and nothing else.
#include <memory>
#include <optional>
#include <string>

#include "model/errortrap.h"
#include "model/store.h"

namespace tml {

// A project as its file would hold it when noted, and whether the project
// now in the model would be saved as another file. The error trap tells the
// project its errors were told on so too.
class NotedProject final : public ProjectNote {
public:
    NotedProject();
    ~NotedProject() override;
    NotedProject(const NotedProject&) = delete;
    NotedProject& operator=(const NotedProject&) = delete;

    // Notes the text a save would write now.
    void Note() override;
    // Notes text, the file a save has just written with savedAt as its
    // moment of saving: the model is the project that file holds.
    void NoteWritten(std::string text, std::string savedAt);
    // Nothing noted: no project counts as changed until the next Note.
    void Forget();
    bool ChangedSinceNoted() override;

private:
    // The text noted, laid out from the model noted where it is not yet.
    const std::string& NotedText();

    std::optional<std::string> text_;
    // The model noted, as it stood. Its text is laid out when it is first
    // compared, not when it is noted: an Open notes the project it has just
    // read and computed, and most projects are left without a question. The
    // text of a copy of the model is the text of the model, to the last
    // character; and where the model is still that copy, a save writes
    // that text again without laying it out.
    std::unique_ptr<Store> model_;
    bool modelNoted_ = false;  // model_ holds the model noted
    bool noted_ = false;
    // The moment of saving the noted text holds ("" for none). A save now
    // would write another moment: the text to compare is made with this one,
    // so that only a value of the project can differ.
    std::string savedAt_;
};

// The project now in the model is the one in its file (or, for a new
// system, the one the user has not changed yet): after an Open, a Save, a
// new straight-line system.
void NoteProjectMatchesItsFile();

// The same after a save that wrote text, with savedAt as its moment of
// saving: the text written is noted as it is, not written again.
void NoteProjectWrittenToItsFile(std::string text, std::string savedAt);

// Nothing noted: no project counts as changed until the next note (a clean
// start, as of a test).
void ForgetNotedProject();

// Whether a save would now write another file than the one last opened or
// saved (the moment of saving aside).
bool FnProjectChangedSinceNoted();

}  // namespace tml
