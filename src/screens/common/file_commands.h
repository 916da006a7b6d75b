#pragma once
// The File-menu commands of every screen, one handler per item, shared by all
// screens. The builder connects each item of every File menu here; the
// project-file commands are filled in here, in this one place.
namespace tml {
class Screen;
}

namespace tml::menus {

void mnuFileNew_Click(Screen& screen);
void mnuFileOpen_Click(Screen& screen);
void mnuLastFile_Click(Screen& screen, int index);
void mnuFileClose_Click(Screen& screen);
void mnuFileSave_Click(Screen& screen);
void mnuFileSaveAs_Click(Screen& screen);
void mnuOpenFileDiameterList_Click(Screen& screen);
void mnuFileImport_Click(Screen& screen);
void mnuFileExport_Click(Screen& screen);
void mnuFileInformation_Click(Screen& screen);
void mnuFilePageSetup_Click(Screen& screen);
void mnuFilePrint_Click(Screen& screen);

}  // namespace tml::menus
