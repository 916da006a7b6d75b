/*
 * Decides where printed files go: those of a project without a name to the user's documents
 * folder, those of a named one to the path FnPathInProgramFolder gives.
 */
#include "platform/unnamed_output.h"

#include <QDir>
#include <QStandardPaths>

#include "files/paths.h"
#include "files/tablefile.h"
#include "model/store.h"
#include "model/ui.h"

namespace tml {

std::string UnnamedOutputFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty folder would make FnPrintFileName build a path starting at the root, "/" and the
    // name, so the home folder steps in.
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder.toStdString();
}

std::string ChooseUnnamedOutputFile(const std::string& title, const std::string& filter,
                                    const std::string& proposedName, const std::string& suffix) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialDir = UnnamedOutputFolder();
    request.fileName = proposedName;
    request.defaultSuffix = suffix;
    return UI().ChooseSaveFile(request);
}

std::string FnPrintFileName(const std::string& ending) {
    if (!FnProjectHasName(g.CurrentFileName))
        return UnnamedOutputFolder() + "/" + FnProjectNameWithExtension(kUnsavedFileName, ending);
    return FnPathInProgramFolder(FnProjectNameWithExtension(g.CurrentFileName, ending));
}

}  // namespace tml
