#include "shell/project_save.h"

#include "files/projectfile.h"
#include "model/store.h"
#include "model/ui.h"

namespace tml {

namespace {

bool WriteProject(const std::string& path) { return OpenOrSaveFile(kTrue, path, ".SEG"); }

}  // namespace

bool FileSaveForTarmelo() {
    if (g.CurrentFileName.empty()) return FileSaveAsForTarmelo();
    return WriteProject(g.CurrentFileName);
}

bool FileSaveAsForTarmelo() {
    FileDialogRequest request;
    request.filter = "Tarmelo Files (*.seg)|*.seg";
    request.fileName = g.CurrentFileName;
    const std::string name = UI().ChooseSaveFile(request);
    if (name.empty()) return false;
    // The project keeps its old name when it could not be written under the new one.
    const std::string previous = g.CurrentFileName;
    g.CurrentFileName = name;
    if (WriteProject(g.CurrentFileName)) return true;
    g.CurrentFileName = previous;
    return false;
}

}  // namespace tml
