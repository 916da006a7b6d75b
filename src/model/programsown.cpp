#include "model/programsown.h"

namespace tml {

void TakeProgramsOwn(Store& into, const Store& from) {
    // The settings file's: the recent files and the interface switches,
    // written when the program ends and read when it starts.
    into.RecentFiles = from.RecentFiles;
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

    // The program's folder, and where its last error was trapped (named in
    // the box that told it).
    into.ProgramFolder = from.ProgramFolder;
    into.ErrorLocation = from.ErrorLocation;

    // The run's navigation: the navigation screen's view and the steps it
    // marks done, the main screen a reference table goes back to, the table
    // the output-table screen shows first, and the help channel, which a
    // screen fills for the help screen it switches to.
    into.ShowGettingStarted = from.ShowGettingStarted;
    into.NavigationDone = from.NavigationDone;
    into.CurrentMainScreenName = from.CurrentMainScreenName;
    into.OutputTableToShow = from.OutputTableToShow;
    into.HelpText = from.HelpText;
    into.HelpTitle = from.HelpTitle;
    into.HelpTopicIndex = from.HelpTopicIndex;
    into.HelpScreenNumber = from.HelpScreenNumber;
    into.HelpScreenCaption = from.HelpScreenCaption;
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
    // screen in front, and whether the duct values table has been written
    // (the output tables' "Final"). No result reads them.
    into.InputWarningText = from.InputWarningText;
    into.ResultsAreFinal = from.ResultsAreFinal;

    // The vendor's table file last chosen, which the file dialog offers
    // again: the table itself is no part of a project file.
    into.FanTableFileName = from.FanTableFileName;

    // The program's reference tables: the same in every run, but for what
    // a screen fills in or rewrites the first time it shows them (the
    // altitude table's countries, the output tables' variable names).
    into.DuctTypeNames = from.DuctTypeNames;
    into.RoughnessNames = from.RoughnessNames;
    into.RoughnessValues = from.RoughnessValues;
    into.VtProcess = from.VtProcess;
    into.VtSubset = from.VtSubset;
    into.VtLow = from.VtLow;
    into.VtHigh = from.VtHigh;
    into.AltCity = from.AltCity;
    into.AltState = from.AltState;
    into.AltCountry = from.AltCountry;
    into.AltFeet = from.AltFeet;
    into.OutputVariableNames = from.OutputVariableNames;
    into.ColourGrey = from.ColourGrey;
    into.ColourOrange = from.ColourOrange;
}

}  // namespace tml
