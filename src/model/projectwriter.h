#pragma once
// The project is written by three writers alone: the entry of a user's edit
// (which judges the value, takes it as the design while measured values are
// used, and stores it), the recompute, and the File commands. Each runs
// inside a ProjectWriter. What a user's command writes into the project
// outside them skips steps that every edit needs (the judgement, the modes,
// the recompute), and is the kind of road the faults of a value lost when
// the modes end, or a save that reopens as another project, came from.
//
// The program installs no watch, and a ProjectWriter then costs nothing; the
// test build installs one that finds what a command of the user's writes
// outside the writers.
namespace tml {

enum class Writer {
    Edit,         // a user's entry judged and taken (FnStoreUnlessUncomputable)
    Recompute,    // ComputeSystem: every derived value
    FileCommand,  // New, Open, a recent file, Save, an import or export
    Aside,        // work on the side whose writes are put back
                  // (WithModelUnchanged): nothing of it stays
};

// Told of every writer as it begins and ends; writers nest (an edit's
// judgement recomputes on the side).
class ProjectWriteWatch {
public:
    virtual ~ProjectWriteWatch() = default;
    virtual void Begin(Writer writer) = 0;
    virtual void End() = 0;
};

// nullptr: no watch (the program).
void InstallProjectWriteWatch(ProjectWriteWatch* watch);

class ProjectWriter {
public:
    explicit ProjectWriter(Writer writer);
    ~ProjectWriter();
    ProjectWriter(const ProjectWriter&) = delete;
    ProjectWriter& operator=(const ProjectWriter&) = delete;

private:
    ProjectWriteWatch* watch_;
};

}  // namespace tml
