#include "shell/commands.h"

#include <functional>
#include <QAction>

#include "engine/entrycheck.h"
#include "files/savedproject.h"
#include "model/navigator.h"
#include "model/store.h"
#include "model/units.h"
#include "shell/menu_table.h"
#include "shell/menubar.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/switchforms.h"

namespace tml::menus {

namespace {

constexpr Int kDuctIntoFanId = 639;
constexpr Int kFanId = 640;

ScreenRegistry& Registry() { return ScreenRegistry::instance(); }

// The measured-data screens stop deriving correction factors whenever the
// user's menu command hands over to another screen or to the exit dialog:
// the command's store, the recompute before the switch gives the design
// results back, and a save is owed when they differ from the file.
void BeforeLeaving(const MenuRow& row) {
    if (row.leavesWithoutCorrections && g.ComputeFcorrNow != 0)
        SwitchMeasuredModes([] { g.ComputeFcorrNow = kFalse; });
}

// Whether a window other than `screen` is shown: closing the last one shown
// would leave the program running with nothing the user can reach.
bool AnotherScreenShown(const Screen& screen) {
    for (Screen* s : Registry().LoadedScreens())
        if (s != &screen && s->isVisible() && !s->isUnloading()) return true;
    return false;
}

// Shows the main screen that opened a reference table, as a window over
// which the table was shown; false when the name is of another screen.
bool ShowMainScreenFor(const Screen& table) {
    const std::string& main = g.CurrentMainScreenName;
    const bool known = main == "frmQuickInput" || main == "frmDefaults" ||
                       (table.name() == "frmFhoodTables" && main == "frmAirCleaner");
    if (!known) return false;
    ShowOver(main);
    return true;
}

// A table opened through a screen change has nothing of its caller behind
// it; the screen it was opened from comes back instead of leaving nothing in
// front.
void ShowSomethingInsteadOf(Screen& table) {
    if (AnotherScreenShown(table)) return;
    const std::string& previous = PreviousForm().name;
    SwitchForms(&table, previous.empty() || previous == table.name() ? std::string("frmBegin") : kPreviousForm);
}

}  // namespace

void RunHooks(Screen& screen, const std::vector<Hook>& hooks) {
    for (Hook hook : hooks) switch (hook) {
            case Hook::ShowFileName: screen.ShowFileName(); break;
            case Hook::SaveCaption: SetCaption(screen, "mnuFileSave", "Save " + g.CurrentFileName); break;
            case Hook::ImportCaption:
                SetCaption(screen, "mnuFileImport", "Import Tm_meas file: " + g.ImportedMeasFileName);
                break;
            case Hook::SetFileMenuCaptions: SetFileMenuCaptions(screen); break;
            case Hook::AirCleanerItem: ApplyAirCleanerRule(screen); break;
            case Hook::ShowComparison: SwitchForms(&screen, "frmMeasDataProblems"); break;
        }
}

void mnuBegin_Click(Screen& screen) {
    BeforeLeaving(MenuRowOf(screen.name()));
    SwitchForms(&screen, "frmBegin");
}

void mnuQuickInputs_Click(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    SwitchForms(&screen, "frmQuickInput");
    if (row.leavingEndsGettingStarted) g.ShowGettingStarted = kFalse;
}

void mnuAbout_Click(Screen& screen) { SwitchForms(&screen, "frmAbout"); }

void mnuReturnToPreviousForm_Click(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    switch (row.returnKind) {
        case ReturnKind::Plain:
            BeforeLeaving(row);
            SwitchForms(&screen, kPreviousForm);
            break;
        case ReturnKind::ThenUnloadAbout: {
            // With nothing to return to the about box stays, so that a
            // screen is still in front.
            const bool canReturn = !PreviousForm().name.empty();
            SwitchForms(&screen, kPreviousForm);
            if (canReturn) Registry().Unload("frmAbout");
            break;
        }
        case ReturnKind::ToAboutBox: {
            Registry().Unload(&screen);
            ShowOver("frmAbout");
            break;
        }
        case ReturnKind::ToMainScreen: ReturnToMainScreen(screen); break;
    }
}

void mnuProj_Click(Screen& screen, const ProjItem& item) {
    const MenuRow& row = MenuRowOf(screen.name());
    const std::string destination = DestinationOf(item.caption);
    if (destination.empty()) return;
    if (item.showsFirstTable) g.OutputTableToShow = 1;
    SwitchForms(&screen, destination);
    if (row.leavingEndsGettingStarted) g.ShowGettingStarted = kFalse;
}

void mnuComp_Click(Screen& screen, int index) {
    const MenuRow& row = MenuRowOf(screen.name());
    const ComponentsMenu& c = row.components;
    switch (c.prep) {
        case CompPrep::None: break;
        // The defaults screen works on the defaults row (ID 0); the component
        // screens get the duct into the fan instead.
        case CompPrep::ActiveIdDuctIntoFan: g.CurrentId = kDuctIntoFanId; break;
        case CompPrep::ReapplyToggles: screen.SetTogglesForUseOfMeasuredValues(); break;
    }
    BeforeLeaving(row);
    if (index < 0 || index >= static_cast<int>(c.items.size())) return;
    const std::string destination = DestinationOf(c.items[static_cast<std::size_t>(index)]);
    if (destination.empty()) return;
    if (c.fanItemSetsFanId && (destination == "frmFan" || destination == "frmFanTables")) g.CurrentId = kFanId;
    SwitchForms(&screen, destination);
}

void mnuUnitChoices_Click(Screen& screen, int index) {
    const UnitsMenu& u = MenuRowOf(screen.name()).units;
    // Each item names a system and chooses it: the item of the system in use
    // changes nothing (the schematic's items once switched whichever was
    // picked).
    FnDoCommand([index] { SetUnitSystem(index == 1); }, "");
    // Every number and unit caption of the screen in the system chosen, of
    // the project as the command leaves it computed.
    ComputeWhatTheUserChanged();
    screen.ShowCurrentProject();
    if (u.handlerSetsTitle) ShowUnitsTitle(screen);
    // Wherever the items carry ticks, the tick moves to the system now in
    // use at once, whether or not the screen had anything to show again.
    if (u.marks != UnitsMarks::None) ShowUnitsMarks(screen);
}

void mnuUnits_Click(Screen& screen) {
    const UnitsMenu& u = MenuRowOf(screen.name()).units;
    if (u.style != UnitsStyle::TitleToggles) return;
    FnDoCommand([] { SetUnitSystem(g.SIUnits == 0); }, "");
    ComputeWhatTheUserChanged();
    screen.ShowCurrentProject();
}

void mnuFileExit_Click(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    if (row.close == CloseRule::OwnRule) {
        // On the exit dialog itself Exit means what its close box means.
        screen.close();
        return;
    }
    BeforeLeaving(row);
    SwitchForms(&screen, "frmDialogExit");
}

bool UserCloseRequest(Screen& screen) {
    const MenuRow& row = MenuRowOf(screen.name());
    auto& registry = Registry();
    switch (row.close) {
        case CloseRule::ToMainScreen:
            if (!ShowMainScreenFor(screen)) ShowSomethingInsteadOf(screen);
            return true;
        case CloseRule::UnloadSplashAndAbout:
            // Only on a close by the user: a screen change away from this
            // screen (to the about box, say) must leave the about box shown.
            registry.Unload("frmSplash");
            registry.Unload("frmAbout");
            break;
        default: break;
    }

    // The last screen, as far as the count tells, or the last one shown
    // while other windows are loaded hidden.
    const bool last = registry.LoadedWindowCount() < row.closeThreshold || !AnotherScreenShown(screen);
    if (!last) return true;
    switch (row.close) {
        case CloseRule::BackToPrevious: SwitchForms(&screen, kPreviousForm); break;
        case CloseRule::Refuse: break;
        default:
            BeforeLeaving(row);
            SwitchForms(&screen, "frmDialogExit");
            break;
    }
    return false;
}

void ReturnToMainScreen(Screen& table) {
    if (!ShowMainScreenFor(table)) ShowSomethingInsteadOf(table);
    Registry().Unload(&table);
}

}  // namespace tml::menus
