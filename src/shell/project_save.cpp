#include "shell/project_save.h"

#include "model/store.h"
#include "model/ui.h"

namespace tml {

namespace {

// ---- project writing: waits for the files module's OpenOrSaveFile ----
bool WriteProject(const std::string&) { return false; }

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
    g.CurrentFileName = name;
    return WriteProject(g.CurrentFileName);
}

}  // namespace tml
