#include "model/programsown.h"

namespace tml {

namespace {

void TakeProgramsOwnTexts(StoreTexts& into, const StoreTexts& from) {
    // The settings file's recent files.
    into.RecentFiles = from.RecentFiles;
    // The program's folder, and where its last error was trapped (named in
    // the box that told it).
    into.ProgramFolder = from.ProgramFolder;
    into.ErrorLocation = from.ErrorLocation;
    // The main screen a reference table goes back to and the help channel's
    // texts (see the navigation in TakeProgramsOwnValues).
    into.CurrentMainScreenName = from.CurrentMainScreenName;
    into.HelpText = from.HelpText;
    into.HelpTitle = from.HelpTitle;
    into.HelpScreenCaption = from.HelpScreenCaption;
    // The verdicts of the boxes of the screen in front.
    into.InputWarningText = from.InputWarningText;
    // The vendor's table file last chosen, which the file dialog offers
    // again: the table itself is no part of a project file.
    into.FanTableFileName = from.FanTableFileName;
    // The names of the program's reference tables (see their values).
    into.DuctTypeNames = from.DuctTypeNames;
    into.RoughnessNames = from.RoughnessNames;
    into.VtProcess = from.VtProcess;
    into.VtSubset = from.VtSubset;
    into.AltCity = from.AltCity;
    into.AltState = from.AltState;
    into.AltCountry = from.AltCountry;
    into.OutputVariableNames = from.OutputVariableNames;
}

}  // namespace

void TakeProgramsOwnValues(StoreValues& into, const StoreValues& from) {
    // The settings file's: the recent files (a text) and the interface
    // switches, written when the program ends and read when it starts.
    into.MaximizeAllForms = from.MaximizeAllForms;
    into.StartWithSchematic = from.StartWithSchematic;
    into.UnloadScreenOnSwitch = from.UnloadScreenOnSwitch;
    into.ReservedSettingsFlag = from.ReservedSettingsFlag;
    into.HideColumns0 = from.HideColumns0;
    into.HideColumns1 = from.HideColumns1;
    into.HideColumns2 = from.HideColumns2;
    into.HideColumns3 = from.HideColumns3;
    into.HideColumns4 = from.HideColumns4;
    into.HideColumnsGroup6 = from.HideColumnsGroup6;

    // The run's navigation: the navigation screen's view and the steps it
    // marks done, the main screen a reference table goes back to, the table
    // the output-table screen shows first, and the help channel, which a
    // screen fills for the help screen it switches to (their texts aside).
    into.ShowGettingStarted = from.ShowGettingStarted;
    into.NavigationDone = from.NavigationDone;
    into.OutputTableToShow = from.OutputTableToShow;
    into.HelpTopicIndex = from.HelpTopicIndex;
    into.HelpScreenNumber = from.HelpScreenNumber;
    into.ReportInProgress = from.ReportInProgress;

    // How the schematic is looked at: its zoom, pans and shift, the value
    // its boxes show and whether airflows show as standard air live as long
    // as the program (the open of a file from the dialog then sets the pans
    // to 0).
    into.SchematicZoom = from.SchematicZoom;
    into.SchematicPanX = from.SchematicPanX;
    into.SchematicPanY = from.SchematicPanY;
    into.SchematicShift = from.SchematicShift;
    into.SchematicDisplayCode = from.SchematicDisplayCode;
    into.ShowStandardAir = from.ShowStandardAir;

    // What the screens show of their own: the verdicts of the boxes of the
    // screen in front (texts), and whether the duct values table has been
    // written (the output tables' "Final"). No result reads them.
    into.ResultsAreFinal = from.ResultsAreFinal;

    // The program's reference tables: the same in every run, but for what
    // a screen fills in or rewrites the first time it shows them (the
    // altitude table's countries, the output tables' variable names).
    into.RoughnessValues = from.RoughnessValues;
    into.VtLow = from.VtLow;
    into.VtHigh = from.VtHigh;
    into.AltFeet = from.AltFeet;
    into.ColourGrey = from.ColourGrey;
    into.ColourOrange = from.ColourOrange;
}

void TakeProgramsOwn(Store& into, const Store& from) {
    TakeProgramsOwnValues(into, from);
    TakeProgramsOwnTexts(into, from);
}

}  // namespace tml
