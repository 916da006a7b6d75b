#include "shell/file_commands.h"

#include <QAction>

#include "files/exchange.h"
#include "files/filecommands.h"
#include "files/paths.h"
#include "files/recent.h"
#include "model/projectwriter.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/ui.h"
#include "shell/commands.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/project_save.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/switchforms.h"

namespace tml::menus {

namespace {

// The name of the measured-data export when the project has no name at all.
constexpr const char* kUnnamedExport = "tempvent.txh";

const FileMenu& FileRowOf(const Screen& screen) { return MenuRowOf(screen.name()).file; }

// A command's error handler, located as "<procedure> in <screen>": an error
// ends the command with its message instead of ending the program.
void Trapped(const Screen& screen, const std::string& procedure, const std::function<void()>& command) {
    RunUnderErrorTrap(procedure + " in " + screen.name(), [&command] {
        const ProjectWriter writing(Writer::FileCommand);
        command();
    });
}

// The measured-data screens stop deriving correction factors before a
// command replaces the project or its measured values: a step of the file
// command.
void CorrectionsOffFor(const Screen& screen) {
    if (!MenuRowOf(screen.name()).leavesWithoutCorrections || g.ComputeFcorrNow == 0) return;
    const ProjectWriter writing(Writer::FileCommand);
    g.ComputeFcorrNow = kFalse;
}

void NewStraightLineSystem() {
    const bool restoreDefaults = AskToRestoreProgramDefaults();
    Int branches = 4;
    NewStraightLineProject(branches, 0, restoreDefaults ? kFalse : kTrue);
}

// The names of the files imported last, put back when an import is refused,
// so that the captions and the project name the file whose values it holds.
struct ImportNames {
    std::string fileName = g.ImportedMeasFileName;
    std::string filePath = g.ImportedMeasFilePath;
    std::string tmMeasFile = g.TmMeasImportFileName;
    void Restore() const {
        g.ImportedMeasFileName = fileName;
        g.ImportedMeasFilePath = filePath;
        g.TmMeasImportFileName = tmMeasFile;
    }
};

// The measured-values screen's import of a TmMeas ".tqx" file.
void ImportTmMeasurementFile(Screen& screen) {
    FileDialogRequest request;
    request.filter = "Tm_Meas Files (*.tqx)|*.tqx";
    const std::string chosen = UI().ChooseOpenFile(request);
    if (chosen.empty()) return;
    const ImportNames before;
    g.ImportedMeasFileName = chosen;
    g.TmMeasImportFileName = chosen;
    if (!ExportImportTmMeasurementFile(kTrue)) {
        before.Restore();
        return;
    }
    SetCaption(screen, "mnuFileImport", "Import TmMeasurement file: " + g.TmMeasImportFileName);
    if (QAction* mark = Item(screen, "mnuImportTmMeas")) {
        mark->setCheckable(true);
        mark->setChecked(true);
    }
}

// The measured-data export, named after the project: C:\jobs\plant.seg
// exports to C:\jobs\plant.TXH.
void ExportMeasuredDataFile(Screen& screen) {
    g.ExportMeasFileName =
        g.CurrentFileName.empty() ? kUnnamedExport : FnProjectNameWithExtension(g.CurrentFileName, ".TXH");
    if (ExportImportMeasuredData(kTrue))
        SetCaption(screen, "mnuFileExport", "Export Tm_meas file: " + g.ExportMeasFileName);
}

// The measured-values screen's export of a TmMeas ".tmx" file, proposed
// under the project's name.
void ExportTmMeasurementFile(Screen& screen) {
    if (g.CurrentFileName.size() < 3) {
        MsgBox("Must save file before exporting to TmMeasurement", vbOKOnly);
        return;
    }
    g.TmMeasExportFileName = FnProjectNameWithExtension(g.CurrentFileName, ".tmx");
    FileDialogRequest request;
    request.filter = "TmMeasurement export to Tarmelo Files (*.tmx)|*.tmx";
    request.fileName = g.TmMeasExportFileName;
    request.defaultSuffix = "tmx";
    const std::string chosen = UI().ChooseSaveFile(request);
    if (chosen.empty()) return;
    g.TmMeasExportFileName = chosen;
    if (ExportImportTmMeasurementFile(kFalse))
        SetCaption(screen, "mnuFileExport", "Export TmMeasurement file: " + g.TmMeasExportFileName);
}

}  // namespace

bool ImportMeasurementFile() {
    FileDialogRequest request;
    request.filter = "Tm_Meas Files (*.txs)|*.txs";
    const std::string chosen = UI().ChooseOpenFile(request);
    if (chosen.empty()) return false;
    const ImportNames before;
    g.ImportedMeasFileName = chosen;
    g.ImportedMeasFilePath = chosen;
    if (!ExportImportMeasuredData(kFalse)) before.Restore();
    return true;
}

void mnuFileNew_Click(Screen& screen) {
    const ProjectWriter writing(Writer::FileCommand);
    const FileMenu& f = FileRowOf(screen);
    // New renames the project, clears its measured values or replaces its
    // ducts: a changed project is saved (or set aside) first, as before Open.
    if (!MayReplaceProject()) return;
    CorrectionsOffFor(screen);
    switch (f.newKind) {
        case NewKind::NewFile:
            NewFile();
            break;
        case NewKind::StraightLineSystem:
            NewStraightLineSystem();
            break;
    }
    screen.ShowCurrentProject();
    RunHooks(screen, f.afterNew);
}

void mnuFileClose_Click(Screen& screen) { mnuFileNew_Click(screen); }

void mnuFileOpen_Click(Screen& screen) {
    const FileMenu& f = FileRowOf(screen);
    // A changed project is saved (or set aside) before another is chosen.
    if (!MayReplaceProject()) return;
    CorrectionsOffFor(screen);
    Trapped(screen, f.openTrap, [&] {
        switch (f.openKind) {
            case OpenKind::Shared:
                // The open dialog is the measured-values screen's, which is
                // loaded for it (hidden) and stays loaded.
                ScreenRegistry::instance().Get("frmMeas");
                UseCommonDialogToOpenTarmeloFile();
                break;
            case OpenKind::Layout: {
                const std::string chosen = ChooseTarmeloFileToOpen();
                if (chosen.empty()) return;
                OpenTarmeloFileAfterSelectingIt(chosen);
                break;
            }
        }
        screen.ShowCurrentProject();
        RunHooks(screen, f.afterOpen);
    });
}

void mnuLastFile_Click(Screen& screen, int index) {
    const FileMenu& f = FileRowOf(screen);
    if (index < 0 || index > 2) return;
    const std::string entry = FnRecentFileOffered(index);
    // An item that names no file is hidden and opens nothing.
    if (entry.empty()) return;
    const bool refused = (f.recentGuard == RecentGuard::ProjectExtension && !FnHasProjectExtension(entry)) ||
                         (f.recentGuard == RecentGuard::ExistingFile && FnFileExists(entry) == kFalse);
    Trapped(screen, "mnuLastFile_Click", [&] {
        if (refused) {
            RunHooks(screen, f.afterRefusedRecent);
            return;
        }
        if (!MayReplaceProject()) return;
        switch (f.openKind) {
            case OpenKind::Shared:
                OpenProjectFile(entry);
                break;
            case OpenKind::Layout:
                OpenTarmeloFileAfterSelectingIt(entry);
                break;
        }
        screen.ShowCurrentProject();
        RunHooks(screen, f.afterRecent);
    });
}

void mnuFileSave_Click(Screen& screen) {
    // A project without a file of its own is saved through this screen's
    // Save As, which also captions the Save item.
    if (!ProjectHasOwnFile()) {
        mnuFileSaveAs_Click(screen);
        return;
    }
    Trapped(screen, FileRowOf(screen).saveTrap, [&screen] { screen.SaveAsShown(FileSaveForTarmelo); });
}

void mnuFileSaveAs_Click(Screen& screen) {
    const FileMenu& f = FileRowOf(screen);
    bool saved = false;
    Trapped(screen, "FileSaveAsForTarmelo", [&] {
        saved = screen.SaveAsShown([] { return FileSaveAsForTarmelo(); });
    });
    if (saved || f.saveAsCaptionAlways) RunHooks(screen, {Hook::SaveCaption});
    if (!saved) return;
    // The project has another name: the recent files the menu offers follow.
    ShowProjectInMenus(screen);
    RunHooks(screen, f.afterSaveAs);
}

void mnuOpenFileDiameterList_Click(Screen& screen) { SwitchForms(&screen, "frmTailorDiameterList"); }

void mnuFileImport_Click(Screen& screen) {
    const FileMenu& f = FileRowOf(screen);
    CorrectionsOffFor(screen);
    Trapped(screen, "mnuFileImport_Click", [&] {
        switch (f.importKind) {
            case ImportKind::Own:
                ImportMeasurementFile();
                break;
            case ImportKind::ThroughSchematic: {
                // The schematic screen's import: it is loaded for it (hidden)
                // and, like every screen, shows the imported values the next
                // time it is shown.
                ScreenRegistry::instance().Get("frmDrawing");
                ImportMeasurementFile();
                break;
            }
            case ImportKind::TmMeasurement:
                ImportTmMeasurementFile(screen);
                break;
        }
        screen.ShowCurrentProject();
        RunHooks(screen, f.afterImport);
    });
}

void mnuFileExport_Click(Screen& screen) {
    const FileMenu& f = FileRowOf(screen);
    Trapped(screen, "mnuFileExport_Click", [&] {
        switch (f.exportKind) {
            case ExportKind::MeasuredData:
                ExportMeasuredDataFile(screen);
                break;
            case ExportKind::TmMeasurement:
                ExportTmMeasurementFile(screen);
                break;
        }
    });
}

void mnuFileInformation_Click(Screen& screen) { SwitchForms(&screen, "frmInfoOnSystem"); }

void mnuFilePageSetup_Click(Screen& screen) {
    // The printer set-up belongs to the schematic screen, which is loaded for
    // it (hidden) and stays loaded; the screen in front stays in front.
    if (FileRowOf(screen).printerDialogOfSchematic) ScreenRegistry::instance().Get("frmDrawing");
    UI().ChoosePrinter();
}

void mnuFilePrint_Click(Screen& screen) {
    // The print screen builds and saves the report when it is loaded.
    RunUnderErrorTrap("mnuFilePrint_Click in " + screen.name(), [&] { SwitchForms(&screen, "frmPrinting"); });
}

}  // namespace tml::menus
