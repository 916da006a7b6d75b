#include "shell/project_save.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>

#include "files/paths.h"
#include "files/projectfile.h"
#include "files/recent.h"
#include "files/savedproject.h"
#include "model/projectwriter.h"
#include "model/store.h"
#include "model/ui.h"
#include "shell/switchforms.h"

namespace tml {

namespace {

bool WriteProject(const std::string& path) {
    // What the user's last entry changed is computed before it is written:
    // the file holds the results of its inputs.
    ComputeWhatTheUserChanged();
    if (!OpenOrSaveFile(kTrue, path, ".SEG")) return false;
    g.FileSaved = kTrue;
    return true;
}

// A name typed without the extension is saved as a project file all the
// same, so that the open dialog, which lists ".seg" files only, finds it
// again. The dialog asked about the name as typed, not about this file, so an
// existing one is replaced only when the user says so here.
bool WithProjectExtension(std::string& name) {
    if (FnHasProjectExtension(name)) return true;
    name += ".seg";
    if (FnFileExists(name) == kFalse) return true;
    return MsgBox(name + " already exists.\r\nDo you want to replace it?", vbYesNo + vbExclamation + vbDefaultButton2,
                  "Save As") == vbYes;
}

}  // namespace

bool ProjectHasOwnFile() { return !g.CurrentFileName.empty() && g.CurrentFileName != kUnsavedFileName; }

std::string DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents.toStdString();
    return QDir::homePath().toStdString();
}

bool MayReplaceProject() {
    if (!FnProjectChangedSinceNoted()) return true;
    const std::string name = std::filesystem::path(g.CurrentFileName.empty() ? kUnsavedFileName : g.CurrentFileName)
                                 .filename()
                                 .string();
    switch (MsgBox("Save changes to " + name + "?", vbSaveDontSaveCancel + vbQuestion)) {
        case vbYes: return FileSaveForTarmelo();
        case vbNo: return true;
        default: return false;
    }
}

bool FileSaveForTarmelo() {
    // A save, from whichever screen or dialog, is a File command: what it
    // sets (the name, "saved") no edit of the project.
    const ProjectWriter writing(Writer::FileCommand);
    if (!ProjectHasOwnFile()) return FileSaveAsForTarmelo();
    return WriteProject(g.CurrentFileName);
}

bool FileSaveAsForTarmelo() {
    const ProjectWriter writing(Writer::FileCommand);
    FileDialogRequest request;
    request.filter = "Tarmelo Files (*.seg)|*.seg";
    // A project with a file of its own is proposed under its own path; one
    // without is proposed under its start-up name in the documents folder.
    if (ProjectHasOwnFile()) {
        request.fileName = g.CurrentFileName;
    } else {
        request.initialDir = DocumentsFolder();
        request.fileName = kUnsavedFileName;
    }
    request.defaultSuffix = "seg";
    request.confirmOverwrite = true;
    std::string name = UI().ChooseSaveFile(request);
    if (name.empty() || !WithProjectExtension(name)) return false;
    // The project keeps its old name when it could not be written under the new one.
    const std::string previous = g.CurrentFileName;
    g.CurrentFileName = name;
    if (WriteProject(g.CurrentFileName)) return true;
    g.CurrentFileName = previous;
    return false;
}

}  // namespace tml
