// The File-menu commands. Until the project-file commands are wired in, the
// items are shown with their captions and do nothing when chosen.
#include "screens/common/file_commands.h"

namespace tml::menus {

void mnuFileNew_Click(Screen&) {}
void mnuFileOpen_Click(Screen&) {}
void mnuLastFile_Click(Screen&, int) {}
void mnuFileClose_Click(Screen&) {}
void mnuFileSave_Click(Screen&) {}
void mnuFileSaveAs_Click(Screen&) {}
void mnuOpenFileDiameterList_Click(Screen&) {}
void mnuFileImport_Click(Screen&) {}
void mnuFileExport_Click(Screen&) {}
void mnuFileInformation_Click(Screen&) {}
void mnuFilePageSetup_Click(Screen&) {}
void mnuFilePrint_Click(Screen&) {}

}  // namespace tml::menus
