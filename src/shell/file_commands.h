#pragma once
// The File-menu commands of every screen, one handler per item, shared by all
// screens. The builder connects each item of every File menu here; what a
// screen does besides the shared step (its refresh after New or Open, its
// kind of import) is data in its menu row.
namespace tml {
class Screen;
}

namespace tml::menus {

// New, Close, Open and the recent-file items replace the project; the screen
// stays in front and refreshes itself as its row says.
void mnuFileNew_Click(Screen& screen);
void mnuFileOpen_Click(Screen& screen);
void mnuLastFile_Click(Screen& screen, int index);
void mnuFileClose_Click(Screen& screen);
// Save writes the project to its file (through Save As when it has none);
// Save As asks for a name first.
void mnuFileSave_Click(Screen& screen);
void mnuFileSaveAs_Click(Screen& screen);
// To the screen of the lists of available diameters.
void mnuOpenFileDiameterList_Click(Screen& screen);
// The measurement-exchange files of TmMeas.
void mnuFileImport_Click(Screen& screen);
void mnuFileExport_Click(Screen& screen);
// To the project information; the printer dialog; to the print screen.
void mnuFileInformation_Click(Screen& screen);
void mnuFilePageSetup_Click(Screen& screen);
void mnuFilePrint_Click(Screen& screen);

// The import of a ".txs" measurement file through a file dialog: the file
// chosen becomes the imported file and its measured values replace the
// project's. A file that cannot be imported leaves the project, and the name
// of the file imported before, as they were. Returns true when a file was
// chosen.
bool ImportMeasurementFile();

}  // namespace tml::menus
