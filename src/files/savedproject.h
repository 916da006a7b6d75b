#pragma once
// Whether the project in the model is still the one its file holds: what
// Open and a recent file ask before they replace a project the user has
// changed. The project is compared as its file would hold it, so that only a
// real change counts: a recompute moves the last digits of the results, a
// screen's load or timer derives the psychrometric values of the ducts, and
// a screen switch or the active duct is no part of the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "files/projectfile.h"
#include "model/errortrap.h"
#include "model/fill.h"

namespace tml {

struct Store;

// A project as it stood when noted, and whether the project now in the
// model is another one in the sense above. The error trap tells the project
// its errors were told on so. Every fill by code reaches it too.
class NotedProject final : public ProjectNote, public FilledAlongside {
public:
    NotedProject();
    ~NotedProject() override;
    NotedProject(const NotedProject&) = delete;
    NotedProject& operator=(const NotedProject&) = delete;

    void Note() override;
    // Nothing noted: no project counts as changed until the next Note.
    void Forget();
    // Any item the user gives differs as the file writes it, however
    // little; one the program derives only by more than a recompute moves
    // it (1E-04 of its size). Costs a comparison of the model
    // with the last one seen; the texts are made and compared only when a
    // value of the model moved since.
    bool ChangedSinceNoted() override;
    // Whether the model is still the project noted, as far as the value
    // version tells.
    bool IsTheModel() const override;
    // After fill has run on the model (FillByCode), gives the project noted
    // the same fill: noted anew when it was the model before the fill.
    void FillToo(const std::function<void()>& fill, bool wasTheModel) override;

private:
    // The project as noted; its text as computed, once a comparison needed it
    // (made only when asked for, so that a note costs a copy of the model).
    std::unique_ptr<Store> model_;
    ProjectFileWritten text_;
    bool hasText_ = false;
    // The value version of a model found to be the project noted: while it
    // has not moved, no text needs comparing.
    std::uint64_t sameVersion_ = 0;
};

// The project now in the model is the one in its file (or, for a new
// system, the one the user has not changed yet): after an Open, a Save, a
// new straight-line system.
void NoteProjectMatchesItsFile();

// Nothing noted: no project counts as changed until the next note (a clean
// start, as of a test).
void ForgetNotedProject();

// Whether the project in the model differs from the one noted: any item the
// user gives (a text, a switch, a number typed or picked, however small) as
// the file writes it, or an item the program derives by more than a
// recompute moves it (1E-04 of its size).
bool FnProjectChangedSinceNoted();

// The project's text as its file would hold it once everything that follows
// from its inputs is derived (the state of the air of every duct, the
// recompute, the state of the air again): what the comparison of two
// projects compares. The model is left as it is.
ProjectFileWritten ComputedProjectText();

// Whether two project files, as ProjectFileItems writes them, hold the same
// project in that sense: an item both derive is compared within the
// recompute's settling, one both mark as the file's own structure (the
// moment of saving) not at all, every other one exactly.
bool FnSameProjectText(const ProjectFileWritten& a, const ProjectFileWritten& b);

}  // namespace tml
