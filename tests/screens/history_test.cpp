// Whatever a user did before, File > Open gives the project a fresh program
// gives. A history of steps on one kind of project, drawn from a history
// number, is worked through the real screens of a running program: most
// steps go to a screen by the user's roads and work one of its controls
// (support/controls.h: any item, key, button, box, list, table cell,
// drawing or pop-up item of any screen a user reaches), the others do
// bigger things (factors derived with readings changed and typed back, a
// vendor's fan table typed or imported, a damper shut, S.I. and back,
// layout inserts and removals, lengths, airflows, diameters and the
// altitude typed, the screens kept loaded or unloaded, recomputes and
// refreshes, saves). The program starts as after a user's earlier runs: its
// settings file names the file opened at the end and another project, so
// the File menus' recent-file items offer them from the first step on (and
// the history's own opens and saves put more there). Then another kind is
// opened, through File > Open or, in the histories so drawn, through the
// recent-file item that names its file: the model and the file a save would
// write right after the Open, then, after a fixed edit and File > Save, the
// file, the model and every message told or question asked from the Open on
// equal those of a fresh program that opens the same kind through File >
// Open and makes the same edit. The fresh program is this process
// started afresh (ResetStore and the screens unloaded) or, in the rows that
// say so, another process of its own, which hands its outcome over as files
// (the store as text, support/store_dump.h): no function's static state can
// hide there in both programs.
//
// TARMELO_HISTORY_NUMBERS="3,17" runs those histories alone;
// TARMELO_HISTORY_COUNT=n (from TARMELO_HISTORY_FIRST, 1 by default) runs n
// of them, in one row; otherwise a few a row. A history that differs is
// shrunk by removing steps, and the shortest one that still differs is
// printed, each control step with the name of the control it worked.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/layoutedits.h"
#include "engine/system.h"
#include "files/diameterlist.h"
#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/fan/fan_tables_screen.h"
#include "screens/measured/measured_grid_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/settings/altitude_screen.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "shell/switchforms.h"
#include "support/controls.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/programs_compared.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/store_arrays.h"
#include "support/store_difference.h"
#include "support/store_dump.h"
#include "support/test_main.h"
#include "support/txs_file.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

// ---- What a history is ----

enum class StepKind {
    control,          // a control of a screen: the screen among ScreensAUserReaches, the draw picks the control
    showScreen,       // param: the screen among ScreensAUserReaches, reached by the user's roads
    keepScreensLoaded,  // param: 0 unloads a screen left, 1 keeps it loaded
    deriveFactors,    // readings changed, derived, typed back, derived again
    typeFanTable,
    importFanTable,
    shutDamper,       // param: the hood among the project's
    unitsSI,          // param: 0 back to inch-pound at once, 1 stays in S.I.
    unitsInchPound,
    layoutInsert,     // param: the duct inserted after the fan outlet or before a hood
    layoutRemove,     // param: the duct among those that can be removed
    typeLength,       // param: row and value
    typeAirflow,
    typeDiameter,
    typeAltitude,
    recompute,
    refresh,
    save,
    count
};

const char* const kStepNames[] = {"control",          "show screen",     "keep screens loaded", "derive factors",
                                  "type a fan table", "import a fan table", "shut a damper",    "Units > S.I.",
                                  "Units > In-lb",    "layout insert",   "layout remove",       "type a length",
                                  "type an airflow",  "type a diameter", "type the altitude",   "recompute",
                                  "refresh",          "save"};
static_assert(sizeof kStepNames / sizeof *kStepNames == static_cast<int>(StepKind::count));

// The screens a history goes to: every screen a user reaches.
const std::vector<std::string>& Screens() {
    static const std::vector<std::string> screens = testing::ScreensAUserReaches();
    return screens;
}

// The screens the Open of the next project is chosen from.
const char* const kOpenScreens[] = {"frmDrawing", "frmQuickInput", "frmFanTables", "frmMeas", "frmFan", "frmDuctSize"};
constexpr int kOpenScreenCount = sizeof kOpenScreens / sizeof *kOpenScreens;

struct Step {
    Step(StepKind k, int p) : kind(k), param(p) {}
    StepKind kind;
    int param = 0;
    std::uint32_t draw = 0;  // a control step: the control of the screen and the way it is worked
    std::string control;     // a control step, once run: the way of working the control it drew
};

struct History {
    int number = 0;
    int kindBefore = 0;  // the kind worked on
    std::vector<Step> steps;
    int kindOpened = 0;  // the kind opened after it
    int openFrom = 0;    // the screen among kOpenScreens the Open is chosen from
    // The kind opened through the recent-file item that names its file
    // (File > Open where the menu names it no more: the history opened that
    // file itself, or pushed it off the list).
    bool byRecentFile = false;
    std::string otherRoad;  // once run: how the kind was opened where not as drawn
};

// A history of its number: the same on every machine (the generator's own
// numbers, reduced here, not a distribution of the library's).
History HistoryOfNumber(int number) {
    std::mt19937 random(static_cast<std::uint32_t>(number));
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    const int kinds = static_cast<int>(testing::ProjectKinds().size());
    History h;
    h.number = number;
    h.kindBefore = below(kinds);
    const int steps = 3 + below(10);
    for (int i = 0; i < steps; ++i) {
        // Most steps work a control of a screen; the others do bigger things.
        if (below(10) < 7) {
            Step s{StepKind::control, below(static_cast<int>(Screens().size()))};
            s.draw = static_cast<std::uint32_t>(random());
            h.steps.push_back(s);
            continue;
        }
        const auto kind = static_cast<StepKind>(1 + below(static_cast<int>(StepKind::count) - 1));
        h.steps.push_back({kind, below(1000)});
    }
    h.kindOpened = below(kinds - 1);
    if (h.kindOpened >= h.kindBefore) ++h.kindOpened;
    h.openFrom = below(kOpenScreenCount);
    h.byRecentFile = below(2) == 1;
    return h;
}

const std::string& ScreenOf(int param) { return Screens()[static_cast<std::size_t>(param) % Screens().size()]; }

std::string StepText(const Step& s) {
    if (s.kind == StepKind::control)
        return s.control.empty() ? "a control of " + ScreenOf(s.param) + " (draw " + std::to_string(s.draw) + ")"
                                 : s.control;
    std::string text = kStepNames[static_cast<int>(s.kind)];
    if (s.kind == StepKind::showScreen) return text + " " + ScreenOf(s.param);
    if (s.kind == StepKind::keepScreensLoaded) return text + (s.param % 2 ? ": on" : ": off");
    return text + " (" + std::to_string(s.param) + ")";
}

std::string HistoryText(const History& h) {
    const auto& kinds = testing::ProjectKinds();
    std::string text = "history " + std::to_string(h.number) + ": open \"" + kinds[h.kindBefore].name + "\"";
    for (const Step& s : h.steps) text += ";\n    " + StepText(s);
    text += ";\n    save; " + std::string(h.byRecentFile ? "the recent-file item" : "File > Open") + " (from " +
            kOpenScreens[h.openFrom] + ") of \"" + kinds[h.kindOpened].name + "\"" +
            (h.otherRoad.empty() ? "" : " (" + h.otherRoad + ")") + "; the fixed edit; File > Save";
    return text;
}

// ---- The program as a user works it ----

void Settle() { testing::SettleAfterAction(); }

Screen* Front() {
    Screen* s = Reg().FrontScreen();
    return s ? s : testing::ShowAsRunning("frmDrawing");
}

// Brings the named screen to the front by the user's roads; a screen they
// do not lead to from here is switched to as its navigation does.
Screen* ShowScreen(const std::string& name) {
    if (!testing::GoToScreen(name)) {
        Screen* front = Front();
        if (front->name() != name) SwitchForms(front, name);
        Settle();
    }
    return Reg().Get(name);
}

// Switches to the named screen as its navigation does: the fixed edit's
// switches, the same in both programs.
Screen* SwitchTo(const std::string& name) {
    Screen* front = Front();
    if (front->name() != name) SwitchForms(front, name);
    Settle();
    return Reg().Get(name);
}

QAction* EnabledItem(const Screen* s, const std::string& control) {
    QAction* a = menus::Item(*s, control);
    return a && a->isVisible() && a->isEnabled() ? a : nullptr;
}

// The screen in front when it has the item, or the schematic.
Screen* WithItem(const std::string& control) {
    Screen* s = Front();
    if (!EnabledItem(s, control)) s = ShowScreen("frmDrawing");
    return s;
}

// The hood ends of the project, in ID order.
std::vector<Int> Hoods() {
    std::vector<Int> hoods;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && id != kFanId && !FnHasUpstream(id) && g.DownId[id] != 0) hoods.push_back(id);
    return hoods;
}

// A row of Quick inputs for the p-th duct of its table.
int QuickRow(QuickInputScreen* quick, int p) {
    platform::Grid* grid = quick->vsGridTable();
    const int rows = grid->Rows() - grid->FixedRows();
    if (rows <= 0) return -1;
    return grid->FixedRows() + p % rows;
}

int QuickRowOf(QuickInputScreen* quick, Int id) {
    platform::Grid* grid = quick->vsGridTable();
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (quick->InputTable()->IdOfRow(r) == id) return r;
    return -1;
}

// Quick inputs' columns.
constexpr int kQuickDia = 5, kQuickMinQ = 11, kQuickLength = 29;
// The data acquisition grid's columns.
constexpr int kVmeas = 7, kSPh = 8, kSPend = 9;

// Types into a cell as a user does, where the cell takes an entry (a cell
// that takes none opens no editor, and the user goes on).
void TypeInCellThatTakesIt(platform::Grid* grid, int row, int col, const QString& text) {
    if (!testing::StartEditIn(grid, row, col)) return;
    QTest::keyClick(testing::OpenEditor(grid), Qt::Key_Escape);
    testing::TypeInCell(grid, row, col, text);
}

void TypeOnQuickInputs(int col, int p, const QString& text) {
    auto* quick = qobject_cast<QuickInputScreen*>(ShowScreen("frmQuickInput"));
    if (!quick) return;
    const int row = QuickRow(quick, p);
    if (row < 0) return;
    TypeInCellThatTakesIt(quick->vsGridTable(), row, col, text);
    Settle();
}

// Readings changed on the data acquisition screen, factors derived, the
// readings typed back as they were and derived again; a project without
// readings first gets the first hood's.
void DeriveFactors(int p) {
    auto* s = qobject_cast<MeasuredGridScreen*>(ShowScreen("frmMeasDataAcquisition"));
    if (!s) return;
    const std::vector<Int> hoods = Hoods();
    if (hoods.empty()) return;
    const Int hood = hoods[static_cast<std::size_t>(p) % hoods.size()];
    platform::Grid* grid = s->vsGridTable();
    const int row = testing::RowOfId(grid, hood);
    if (row < 0) return;
    if (g.MeasSPend[hood] == 0) {
        TypeInCellThatTakesIt(grid, row, kVmeas, "4000");
        TypeInCellThatTakesIt(grid, row, kSPh, "1.9");
        TypeInCellThatTakesIt(grid, row, kSPend, "2.6");
        Settle();
    }
    const QString shown = grid->Text(row, kSPend).trimmed();
    bool number = false;
    const double was = shown.toDouble(&number);
    TypeInCellThatTakesIt(grid, row, kSPend, QString::number(number ? was * 1.3 + 0.5 : 3.0));
    QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton);
    Settle();
    if (number) {
        TypeInCellThatTakesIt(grid, row, kSPend, shown);
        QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton);
        Settle();
    }
}

void TypeFanTable() {
    auto* s = qobject_cast<FanTablesScreen*>(ShowScreen("frmFanTables"));
    if (!s) return;
    try {
        testing::kinds_detail::TypeFanTableAndFit();
    } catch (const std::exception&) {
        // A project the fan cannot be fitted to keeps the table as typed.
    }
    QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
    Settle();
}

void ImportFanTable(testing::FakeUi& ui) {
    auto* s = qobject_cast<FanTablesScreen*>(ShowScreen("frmFanTables"));
    if (!s) return;
    ui.openFiles = {TARMELO_TEST_PROJECTS "/history/vendor_table_24in.csv"};
    testing::Choose(s, "mnuImportOrExportFanTableChoice(0)");
    ui.openFiles.clear();
    QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
    Settle();
}

void ShutDamper(int p) {
    Screen* s = ShowScreen("frmDrawing");
    const std::vector<Int> hoods = Hoods();
    if (hoods.empty()) return;
    const Int hood = hoods[static_cast<std::size_t>(p) % hoods.size()];
    RunUnderErrorTrap("history: damper", [&] {
        g.CurrentId = hood;
        ToggleDamperShut(hood);
        testing::ComputeAsFarAsItGoes();
    });
    s->upDate();
    Settle();
}

// The layout's insert: a duct after the fan outlet, or before a hood.
void LayoutInsert(int p) {
    ShowScreen("frmMain");
    Int free = 90;
    while (free < 99 && g.IdInUse[free] != 0) ++free;
    if (g.IdInUse[free] != 0) return;
    const std::vector<Int> hoods = Hoods();
    Int at = kFanOutletId;
    if (p % 2 && !hoods.empty()) at = hoods[static_cast<std::size_t>(p / 2) % hoods.size()];
    RunUnderErrorTrap("history: insert", [&] {
        try {
            testing::kinds_detail::LayoutInsert(at, free);
        } catch (const std::logic_error&) {
            // refused: nothing changed
        }
    });
    Front()->upDate();
    Settle();
}

void LayoutRemove(int p) {
    ShowScreen("frmMain");
    std::vector<Int> removable;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id] != 0 && FnCanExcise(id)) removable.push_back(id);
    if (removable.empty()) return;
    const Int id = removable[static_cast<std::size_t>(p) % removable.size()];
    RunUnderErrorTrap("history: remove", [&] {
        g.CurrentId = id;
        const TopologyEdit edit = ExciseId(id);
        if (!edit.done) return;
        RebuildIdGraph();
        testing::kinds_detail::TidyOnLayout(g.CurrentId);
        testing::kinds_detail::NumberAndCompute();
    });
    Front()->upDate();
    Settle();
}

void TypeAltitude(testing::FakeUi& ui, int p) {
    auto* s = qobject_cast<AltitudeScreen*>(ShowScreen("frmAltitudes"));
    if (!s) return;
    ui.inputs = {std::to_string(p * 7)};
    QTest::mouseClick(s->cmdDirectEntry(), Qt::LeftButton);
    ui.inputs.clear();
    Settle();
}

void ChooseUnits(int index) {
    Screen* s = WithItem("mnuUnitChoices(" + std::to_string(index) + ")");
    testing::Choose(s, "mnuUnitChoices(" + std::to_string(index) + ")");
    Settle();
}

void Save() {
    Screen* s = WithItem("mnuFileSave");
    testing::Choose(s, "mnuFileSave");
    Settle();
}

// A control of a screen: the screen brought up by the user's roads, then,
// the first time, the control and its way drawn among those the screen
// offers now; after that (a shorter history replayed) the same way of the
// same control, where the screen offers it.
void WorkAControl(Step& step) {
    const std::string& screen = ScreenOf(step.param);
    if (!testing::GoToScreen(screen)) {
        if (step.control.empty()) step.control = screen + " (not reached)";
        return;
    }
    Screen* s = Reg().FrontScreen();
    if (step.control.empty()) {
        std::vector<testing::Control> controls = testing::ControlsOf(s);
        if (controls.empty()) {
            step.control = screen + " (no control)";
            return;
        }
        testing::Control& c = controls[step.draw % controls.size()];
        testing::UserAction& way = c.ways[(step.draw / controls.size()) % c.ways.size()];
        step.control = way.id;
        way.run();
    } else if (const std::function<void()> run = testing::ActionNamed(s, step.control)) {
        run();
    }
    Settle();
    // Time passes: the shown screens' timers tick.
    testing::RunWhileABoxIsUp();
    Settle();
}

void RunStep(Step& step, testing::FakeUi& ui) {
    const int p = step.param;
    switch (step.kind) {
        case StepKind::control: WorkAControl(step); break;
        case StepKind::showScreen: ShowScreen(ScreenOf(p)); break;
        case StepKind::keepScreensLoaded: g.UnloadScreenOnSwitch = p % 2 ? kFalse : kTrue; break;
        case StepKind::deriveFactors: DeriveFactors(p); break;
        case StepKind::typeFanTable: TypeFanTable(); break;
        case StepKind::importFanTable: ImportFanTable(ui); break;
        case StepKind::shutDamper: ShutDamper(p); break;
        case StepKind::unitsSI:
            ChooseUnits(1);
            if (p % 2 == 0) ChooseUnits(0);
            break;
        case StepKind::unitsInchPound: ChooseUnits(0); break;
        case StepKind::layoutInsert: LayoutInsert(p); break;
        case StepKind::layoutRemove: LayoutRemove(p); break;
        case StepKind::typeLength: TypeOnQuickInputs(kQuickLength, p, QString::number(5 + p % 60)); break;
        case StepKind::typeAirflow: TypeOnQuickInputs(kQuickMinQ, p, QString::number(300 + 10 * p)); break;
        case StepKind::typeDiameter: TypeOnQuickInputs(kQuickDia, p, QString::number(4 + p % 20)); break;
        case StepKind::typeAltitude: TypeAltitude(ui, p); break;
        case StepKind::recompute:
            RunUnderErrorTrap("history: recompute", [] { testing::ComputeAsFarAsItGoes(); });
            break;
        case StepKind::refresh:
            Front()->upDate();
            Settle();
            break;
        case StepKind::save: Save(); break;
        case StepKind::count: break;
    }
}

// ---- The outcome compared ----

struct Outcome {
    std::string road;                // how the kind was opened, where it was not the road asked for
    std::string openedFile;          // what a save writes right after the Open
    std::unique_ptr<Store> opened;   // the model right after the Open
    std::string file;                // the file saved after the fixed edit
    std::unique_ptr<Store> model;    // the model then
    std::vector<std::string> told;   // every message and question from the Open on
};

std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "(no file)";
    return file.readAll().toStdString();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string FileDifference(const std::string& a, const std::string& b) {
    const std::string difference = testing::ProjectFileDifference(a, b);
    return difference.empty() ? "" : "file: " + difference + "\n";
}

// The members of the store that differ, with both values, for the report.
std::string OtherValuesThatDiffer(const Store& a, const Store& b) {
    std::string text;
    for (const std::string& d : testing::StoreDifferences(a, b)) text += (text.empty() ? "" : "; ") + d;
    return text.empty() ? "another value" : text;
}

std::string ModelDifference(const Store& after, const Store& fresh) {
    const auto model = std::make_unique<Store>(after);
    if (model->IdInUse[model->CurrentId] == 0)
        return "model: the active duct " + std::to_string(model->CurrentId) + " is no duct of the project\n";
    TakeProgramsOwn(*model, fresh);
    if (*model == fresh) return "";
    const auto values = [](const Store& s) {
        const std::unique_ptr<Store> was = SnapshotStore();
        RestoreStore(s);
        auto v = testing::ValuesOfDuctsInUse();
        RestoreStore(*was);
        return v;
    };
    const auto a = values(fresh), b = values(*model);
    std::vector<std::string> moved;
    if (a.size() != b.size()) moved.push_back("the ducts in use");
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i].value == b[i].value || (std::isnan(a[i].value) && std::isnan(b[i].value))))
            moved.push_back(a[i].name + ": " + QString::number(a[i].value, 'g', 9).toStdString() + " -> " +
                            QString::number(b[i].value, 'g', 9).toStdString());
    std::string text = "model differs";
    if (!moved.empty())
        text += " (" + std::to_string(moved.size()) + " duct values; the first " + moved.front() + ")";
    text += " (" + OtherValuesThatDiffer(*model, fresh) + ")";
    return text + "\n";
}

std::string ToldDifference(const Outcome& after, const Outcome& fresh) {
    if (after.told == fresh.told) return "";
    std::string text = "told or asked:\n  after the history:";
    for (const auto& m : after.told) text += "\n    " + m;
    text += "\n  in a fresh program:";
    for (const auto& m : fresh.told) text += "\n    " + m;
    return text + "\n";
}

std::string Difference(const Outcome& after, const Outcome& fresh) {
    std::string atOpen = ModelDifference(*after.opened, *fresh.opened);
    if (after.openedFile != fresh.openedFile)
        atOpen = FileDifference(fresh.openedFile, after.openedFile) + atOpen;
    std::string atSave = FileDifference(fresh.file, after.file) + ModelDifference(*after.model, *fresh.model);
    std::string text;
    if (!atOpen.empty()) text += "right after the Open:\n" + atOpen;
    if (!atSave.empty()) text += "after the fixed edit and File > Save:\n" + atSave;
    return text + ToldDifference(after, fresh);
}

// An outcome as files of a folder, as the fresh program of another process
// hands it over: the two file texts, the two models as text, the messages a
// line each.
void WriteOutcome(const Outcome& o, const std::string& folder) {
    WriteFile(folder + "/opened.seg", o.openedFile);
    WriteFile(folder + "/opened.store", testing::StoreDumpText(*o.opened));
    WriteFile(folder + "/saved.seg", o.file);
    WriteFile(folder + "/saved.store", testing::StoreDumpText(*o.model));
    std::string told;
    for (const std::string& m : o.told) told += QString::fromStdString(m).toUtf8().toPercentEncoding().toStdString() + "\n";
    WriteFile(folder + "/told.txt", told);
}

// The outcome read back; "" when it reads whole, else what was missing.
std::string ReadOutcome(const std::string& folder, Outcome& o) {
    o.openedFile = ReadFile(folder + "/opened.seg");
    o.file = ReadFile(folder + "/saved.seg");
    o.opened = std::make_unique<Store>();
    o.model = std::make_unique<Store>();
    std::string error = testing::ReadStoreDump(ReadFile(folder + "/opened.store"), *o.opened);
    if (error.empty()) error = testing::ReadStoreDump(ReadFile(folder + "/saved.store"), *o.model);
    std::istringstream told(ReadFile(folder + "/told.txt"));
    for (std::string line; std::getline(told, line);)
        o.told.push_back(QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(line))).toStdString());
    return error;
}

// ---- The two programs ----

// What the dialogs of a history's steps choose: a file of the test's folder
// that fits what the dialog asks for (a project, a list of diameters, a
// vendor's fan table, a measurement file), a copy each time so that nothing
// of the test's own files changes; a save writes into the history's folder.
struct DialogFiles {
    std::string kinds;    // the kinds' files and the other files made once
    std::string history;  // what the history's dialogs write and copy into
    std::string project;  // the project a project dialog opens

    static std::string Extension(const FileDialogRequest& r) {
        const std::size_t star = r.filter.rfind("*.");
        if (star == std::string::npos) return r.defaultSuffix;
        std::string ext = r.filter.substr(star + 2);
        return ext.substr(0, ext.find_first_of(";)| "));
    }
    std::string Open(const FileDialogRequest& r) const {
        std::string ext = Extension(r);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string from;
        if (ext == "seg")
            from = project;
        else if (ext == "csv")
            from = TARMELO_TEST_PROJECTS "/history/vendor_table_24in.csv";
        else if (std::filesystem::exists(kinds + "/made." + ext))
            from = kinds + "/made." + ext;
        else if (std::filesystem::exists(history + "/saved." + ext))
            from = history + "/saved." + ext;
        if (from.empty()) return "";
        const std::string to = history + "/opened in a dialog." + ext;
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }
    std::string Save(const FileDialogRequest& r) const { return history + "/saved." + Extension(r); }
};

class Programs {
public:
    Programs(const QString& kindsFolder, const std::string& workFolder)
        : folder_(kindsFolder.toStdString()), work_(workFolder) {}

    std::string KindFile(int kind) const {
        return folder_ + "/" + testing::ProjectKindFileName(testing::ProjectKinds()[static_cast<std::size_t>(kind)]);
    }

    // The fresh program of each comparison runs in a process of its own.
    void FreshInProcessesOfTheirOwn() { ownProcess_ = true; }
    // The models and files right after the Open are not compared, only
    // what follows the fixed edit.
    void NotComparedAtTheOpen() { atOpen_ = false; }

    // The program as a user starts it: the start-up system on the schematic.
    static void Start() {
        ResetStore();
        StartUpModel();
        testing::ShowAsRunning("frmDrawing");
        Settle();
    }

    // The program as a user starts it after earlier runs: the settings file
    // the last of them wrote as it ended names the files (most recent
    // first) on the File menus' recent list.
    static void StartAfterEarlierRuns(const std::vector<std::string>& recentFiles) {
        for (int i = 0; i <= 2; ++i)
            g.RecentFiles[i] = i < static_cast<int>(recentFiles.size()) ? recentFiles[static_cast<std::size_t>(i)] : "";
        Flag ending = kTrue;
        SaveSettings(ending);
        Start();
    }

    // The file File > Open of a kind opens: a copy of its file, so that the
    // save keeps the kind's.
    std::string OpenedFile() const { return work_ + "/opened.seg"; }

    // File > Open of the kind from the screen named, or its recent-file
    // item there, the fixed edit, File > Save.
    Outcome OpenEditAndSave(testing::FakeUi& ui, int kind, const std::string& from, bool byRecentFile = false) const {
        const std::string path = OpenedFile();
        std::filesystem::copy_file(KindFile(kind), path, std::filesystem::copy_options::overwrite_existing);
        Screen* s = SwitchTo(from);
        ui.clear();
        Outcome o;
        QAction* recent = byRecentFile ? testing::RecentFileItemNaming(s, path) : nullptr;
        if (byRecentFile && !recent) o.road = "the recent-file item names the file no more: File > Open";
        if (recent && !testing::ChooseItemOnBar(s, recent)) o.road = "the recent-file item could not be chosen";
        if (!recent) {
            ui.openFiles = {path};
            testing::Choose(s, "mnuFileOpen");
        }
        Settle();
        o.openedFile = testing::FileASaveWrites();
        o.opened = SnapshotStore();
        // The fixed edit: the length of the duct out of the fan typed 15 and
        // the first hood's airflow 50 more, on Quick inputs; then the fan,
        // fan tables, duct size, layout and schematic screens shown.
        auto* quick = qobject_cast<QuickInputScreen*>(SwitchTo("frmQuickInput"));
        const int fanOutlet = QuickRowOf(quick, kFanOutletId);
        if (fanOutlet > 0) TypeInCellThatTakesIt(quick->vsGridTable(), fanOutlet, kQuickLength, "15");
        const std::vector<Int> hoods = Hoods();
        if (!hoods.empty()) {
            const int row = QuickRowOf(quick, hoods.front());
            bool number = false;
            const double q = quick->vsGridTable()->Text(row, kQuickMinQ).remove(',').trimmed().toDouble(&number);
            if (row > 0 && number) TypeInCellThatTakesIt(quick->vsGridTable(), row, kQuickMinQ, QString::number(q + 50));
        }
        Settle();
        for (const char* name : {"frmFan", "frmFanTables", "frmDuctSize", "frmMain", "frmDrawing"}) SwitchTo(name);
        Save();
        o.file = ReadFile(path);
        o.model = SnapshotStore();
        for (const auto& m : ui.messages) o.told.push_back(m.prompt);
        return o;
    }

    // A program just started, right after File > Open of the kind from the
    // screen: the model and the file a save would write.
    Outcome FreshOpen(int kind, const std::string& from) const {
        ShellFixture f;
        Start();
        const std::string path = work_ + "/opened.seg";
        std::filesystem::copy_file(KindFile(kind), path, std::filesystem::copy_options::overwrite_existing);
        Screen* s = SwitchTo(from);
        f.ui.openFiles = {path};
        testing::Choose(s, "mnuFileOpen");
        Settle();
        Outcome o;
        o.openedFile = testing::FileASaveWrites();
        o.opened = SnapshotStore();
        return o;
    }

    // The fresh program's outcome for the kind opened from the screen, once.
    const Outcome& Fresh(int kind, const std::string& from) {
        auto& kept = fresh_[{kind, from}];
        if (!kept) {
            if (ownProcess_) {
                kept = std::make_unique<Outcome>(FreshOfAnotherProcess(kind, from));
            } else {
                ShellFixture f;
                Start();
                kept = std::make_unique<Outcome>(OpenEditAndSave(f.ui, kind, from));
            }
        }
        return *kept;
    }

    // The history run in a program of its own; "" when its outcome is the
    // fresh program's, else what differs. The first run names each control
    // step's control.
    std::string Run(History& h) {
        const Outcome& fresh = Fresh(h.kindOpened, kOpenScreens[h.openFrom]);
        if (!freshFailure_.empty()) return freshFailure_;
        ShellFixture f;
        // The earlier runs opened the kind opened at the end and a project
        // of another kind.
        const std::string earlier = work_ + "/an earlier project.seg";
        std::filesystem::copy_file(KindFile(h.kindOpened), OpenedFile(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(KindFile((h.kindBefore + 2) % static_cast<int>(testing::ProjectKinds().size())),
                                   earlier, std::filesystem::copy_options::overwrite_existing);
        StartAfterEarlierRuns({OpenedFile(), earlier});
        const std::string before = work_ + "/worked on.seg";
        std::filesystem::copy_file(KindFile(h.kindBefore), before, std::filesystem::copy_options::overwrite_existing);
        f.ui.openFiles = {before};
        testing::Choose(Front(), "mnuFileOpen");
        Settle();
        // The dialogs of the steps; no printing on a real printer.
        const std::string dialogs = work_ + "/dialogs";
        std::filesystem::remove_all(dialogs);
        std::filesystem::create_directories(dialogs);
        const DialogFiles files{folder_, dialogs, KindFile((h.kindBefore + 1) % static_cast<int>(testing::ProjectKinds().size()))};
        f.ui.chooseOpen = [files](const FileDialogRequest& r) { return files.Open(r); };
        f.ui.chooseSave = [files](const FileDialogRequest& r) { return files.Save(r); };
        f.ui.printerAnswers.assign(1000, false);
        f.ui.whileShown = testing::RunWhileABoxIsUp;
        for (Step& step : h.steps) RunStep(step, f.ui);
        Save();
        // The Open and what follows as in the fresh program.
        f.ui.chooseOpen = {};
        f.ui.chooseSave = {};
        f.ui.whileShown = {};
        f.ui.printerAnswers.clear();
        f.ui.answers.clear();
        f.ui.inputs.clear();
        Outcome after = OpenEditAndSave(f.ui, h.kindOpened, kOpenScreens[h.openFrom], h.byRecentFile);
        h.otherRoad = after.road;
        if (!atOpen_) {
            after.openedFile = fresh.openedFile;
            after.opened = std::make_unique<Store>(*fresh.opened);
        }
        return Difference(after, fresh);
    }

    // The history without the steps that do not make it differ: one step
    // removed at a time, while any removal keeps a difference.
    History Shrink(History h, std::string& difference) {
        for (bool shorter = true; shorter;) {
            shorter = false;
            for (std::size_t i = 0; i < h.steps.size(); ++i) {
                History fewer = h;
                fewer.steps.erase(fewer.steps.begin() + static_cast<std::ptrdiff_t>(i));
                const std::string d = Run(fewer);
                if (d.empty()) continue;
                h = fewer;
                difference = d;
                shorter = true;
                break;
            }
        }
        return h;
    }

private:
    // The fresh program as another process of this test program: it opens
    // the kind, makes the fixed edit and saves, and leaves its outcome in a
    // folder of its own.
    Outcome FreshOfAnotherProcess(int kind, const std::string& from) {
        const std::string out = work_ + "/fresh " + std::to_string(kind) + " " + from;
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        QProcess fresh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TARMELO_FRESH_PROGRAM",
                           QString::fromStdString(folder_ + "|" + std::to_string(kind) + "|" + out + "|" + from + "|" + work_));
        fresh.setProcessEnvironment(environment);
        fresh.setProcessChannelMode(QProcess::MergedChannels);
        fresh.start(QCoreApplication::applicationFilePath(),
                    {"history_test", "aFreshProgramInAProcessOfItsOwn"});
        const bool ended = fresh.waitForFinished(60000);
        Outcome o;
        const std::string error = ReadOutcome(out, o);
        if (!ended || fresh.exitCode() != 0 || !error.empty())
            freshFailure_ = "the fresh program of another process failed (" + error + "):\n" +
                            fresh.readAll().toStdString();
        return o;
    }

    std::string folder_;
    std::string work_;
    bool ownProcess_ = false;
    bool atOpen_ = true;
    std::string freshFailure_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Outcome>> fresh_;
};

// A kind worked on through the screens, every step once (the screens kept
// loaded or unloaded as keptLoaded says), then the kind after it in the
// catalogue opened from the schematic.
History WorkedOnThroughTheScreens(int kindBefore, bool keptLoaded) {
    History h;
    h.kindBefore = kindBefore;
    h.kindOpened = (kindBefore + 1) % static_cast<int>(testing::ProjectKinds().size());
    h.steps.push_back({StepKind::keepScreensLoaded, keptLoaded ? 1 : 0});
    for (int screen = 0; screen < static_cast<int>(Screens().size()); ++screen)
        if (Screens()[static_cast<std::size_t>(screen)] != "frmDialogExit") h.steps.push_back({StepKind::showScreen, screen});
    for (StepKind kind : {StepKind::deriveFactors, StepKind::typeFanTable, StepKind::importFanTable,
                          StepKind::shutDamper, StepKind::unitsSI, StepKind::layoutInsert, StepKind::layoutRemove,
                          StepKind::typeLength, StepKind::typeAirflow, StepKind::typeDiameter, StepKind::typeAltitude,
                          StepKind::recompute, StepKind::refresh, StepKind::save})
        h.steps.push_back({kind, 1});
    for (const char* screen : {"frmMeas", "frmMeasDataAcquisition", "frmFanTables", "frmFan", "frmDuctSize"})
        for (int i = 0; i < static_cast<int>(Screens().size()); ++i)
            if (Screens()[static_cast<std::size_t>(i)] == screen) h.steps.push_back({StepKind::showScreen, i});
    return h;
}

// The history numbers the switches name; none when no switch is set.
std::vector<int> HistoryNumbersGiven() {
    std::vector<int> numbers;
    const QByteArray given = qgetenv("TARMELO_HISTORY_NUMBERS");
    if (!given.isEmpty()) {
        for (const QByteArray& n : given.split(',')) numbers.push_back(n.trimmed().toInt());
        return numbers;
    }
    const int count = qEnvironmentVariableIntValue("TARMELO_HISTORY_COUNT");
    if (count > 0) {
        const int first = qEnvironmentVariableIsSet("TARMELO_HISTORY_FIRST")
                              ? qEnvironmentVariableIntValue("TARMELO_HISTORY_FIRST")
                              : 1;
        for (int n = first; n < first + count; ++n) numbers.push_back(n);
    }
    return numbers;
}

// The histories given, run; each that differs shrunk and told. The failures.
QStringList RunHistories(Programs& programs, const QList<int>& numbers) {
    QStringList failures;
    const bool list = qEnvironmentVariableIsSet("TARMELO_HISTORY_SHOW");
    for (const int number : numbers) {
        History h = HistoryOfNumber(number);
        std::string difference = programs.Run(h);
        if (list) std::fprintf(stderr, "%s\n%s\n", HistoryText(h).c_str(), difference.empty() ? "  the same" : "  differs");
        if (difference.empty()) continue;
        const History shortest = programs.Shrink(h, difference);
        const std::string report = "history " + std::to_string(number) + " differs; the shortest history:\n  " +
                                   HistoryText(shortest) + "\n" + difference;
        std::fprintf(stderr, "%s\n", report.c_str());
        failures << QString::fromStdString(report);
    }
    return failures;
}

// The fresh program's part when this process is one (TARMELO_FRESH_PROGRAM:
// the kinds' folder, the kind, the folder for the outcome, the screen File >
// Open is chosen from, the folder the kind's file is opened in: the first
// process's, so that both open a file of one name).
QStringList FreshProgramAsked() { return qEnvironmentVariable("TARMELO_FRESH_PROGRAM").split('|'); }

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The fresh program of another process makes nothing: the kinds'
        // files are the first process's.
        if (qEnvironmentVariableIsSet("TARMELO_FRESH_PROGRAM")) return;
        QVERIFY(kinds_.isValid());
        ShellFixture f;
        const std::string folder = kinds_.path().toStdString();
        for (const testing::ProjectKind& k : testing::ProjectKinds()) testing::SaveProjectKind(k, folder);
        // The files the dialogs of a history's steps open besides projects
        // and fan tables: a list of diameters, the measurement files.
        testing::ProjectKinds().front().build();
        g.DiameterListFileName = folder + "/made.dia";
        QVERIFY(OpenSaveDiameterList(kFalse));
        testing::WriteFile(folder + "/made.txs", testing::TxsFileText(folder + "/export.TXH", "TM_meas"));
        testing::WriteFile(folder + "/made.tqx",
                           "\"fileversion\",8.23\r\n\"altitude\",1800,0,\"\",\"\"\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n"
                           "\"Connections\",10,0,0,0,140,0,0\r\n\"Duct stuff\",10,10,0,1,0,0\r\n"
                           "\"Meas extra\",10,7,0.011,72,6,0\r\n\"Measured\",10,-2.5,-2.75,-3,3800,5\r\n"
                           "\"Traverses\"\r\n10,0.8,0.9,1,1.1,1.2,1.05\r\n10,1.3,1.4,1.5,1.6,1.7,0\r\n"
                           "10,2.1,2.2,2.3,2.4,2.5,2.05\r\n10,2.6,2.7,2.8,2.9,3,0\r\n\"Extras\"\r\n"
                           "10,11,12,13,14,0\r\n10,0.5,0.25,1.75,2.5,0\r\n10,0,0,0,0,0\r\n");
    }

    // Every screen a user reaches is brought up by the user's roads from the
    // schematic, and offers controls each named once.
    void everyScreenIsReachedByTheUsersRoadsAndNamesItsControls() {
        ShellFixture f;
        Programs::Start();
        f.ui.printerAnswers.assign(100, false);
        QStringList faults;
        for (const std::string& name : Screens()) {
            testing::GoToScreen("frmDrawing");
            std::string road;
            if (!testing::GoToScreen(name, &road)) {
                faults << QString::fromStdString(name + " not reached (" + road + "), in front: " +
                                                 testing::FrontName());
                continue;
            }
            const std::vector<testing::Control> controls = testing::ControlsOf(Reg().FrontScreen());
            std::set<std::string> ids;
            std::size_t ways = 0;
            for (const testing::Control& c : controls)
                for (const testing::UserAction& a : c.ways) {
                    ++ways;
                    if (!ids.insert(a.id).second) faults << QString::fromStdString("named twice: " + a.id);
                    if (a.id.rfind(c.id + " ", 0) != 0) faults << QString::fromStdString("not of its control: " + a.id);
                }
            if (controls.size() < 2) faults << QString::fromStdString(name + " offers no control");
            if (qEnvironmentVariableIsSet("TARMELO_CONTROLS_LIST")) {
                std::fprintf(stderr, "%s (%s): %zu controls, %zu ways\n", name.c_str(), road.c_str(), controls.size(),
                             ways);
                for (const testing::Control& c : controls)
                    std::fprintf(stderr, "  %s (%zu)\n", c.id.c_str(), c.ways.size());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // A few histories a row (a ctest entry each), or those the switches
    // name in one row.
    void historiesThroughTheScreensEqualAFreshProgram_data() {
        QTest::addColumn<QList<int>>("numbers");
        const std::vector<int> given = HistoryNumbersGiven();
        if (!given.empty()) {
            QTest::newRow("given") << QList<int>(given.begin(), given.end());
            return;
        }
        QList<int> numbers;
        for (int n = 1; n <= 30; ++n) numbers << n;
        for (int i = 0; i < numbers.size(); i += 3)
            QTest::addRow("%d-%d", numbers[i], numbers[i + 2]) << numbers.mid(i, 3);
    }
    void historiesThroughTheScreensEqualAFreshProgram() {
        QFETCH(QList<int>, numbers);
        QTemporaryDir work;
        Programs programs(kinds_.path(), work.path().toStdString());
        const QStringList failures = RunHistories(programs, numbers);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // The same with the fresh program a process of its own, started afresh
    // for each kind opened.
    void historiesEqualAFreshProgramInAProcessOfItsOwn_data() {
        QTest::addColumn<QList<int>>("numbers");
        const std::vector<int> given = HistoryNumbersGiven();
        if (!given.empty()) {
            QTest::newRow("given") << QList<int>(given.begin(), given.end());
            return;
        }
        QTest::newRow("101-102") << QList<int>{101, 102};
    }
    void historiesEqualAFreshProgramInAProcessOfItsOwn() {
        QFETCH(QList<int>, numbers);
        QTemporaryDir work;
        Programs programs(kinds_.path(), work.path().toStdString());
        programs.FreshInProcessesOfTheirOwn();
        const QStringList failures = RunHistories(programs, numbers);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // This process as the fresh program of another one: started for it
    // alone, it opens the kind asked for, makes the fixed edit, saves, and
    // writes what came of it. Skipped when no process asked for it.
    void aFreshProgramInAProcessOfItsOwn() {
        if (!qEnvironmentVariableIsSet("TARMELO_FRESH_PROGRAM")) QSKIP("run by the histories' other process");
        const QStringList asked = FreshProgramAsked();
        QCOMPARE(asked.size(), 5);
        ShellFixture f;
        Programs::Start();
        Programs programs(asked[0], asked[4].toStdString());
        const Outcome o = programs.OpenEditAndSave(f.ui, asked[1].toInt(), asked[3].toStdString());
        WriteOutcome(o, asked[2].toStdString());
    }

    // Right after File > Open, a fresh program holds one model and would save
    // one file whatever screen the Open was chosen from: the schematic's, or
    // the screen of the row's. Over every kind.
    void openGivesOneProjectWhateverScreenItIsChosenFrom_data() {
        QTest::addColumn<QString>("screen");
        for (int i = 1; i < kOpenScreenCount; ++i) QTest::newRow(kOpenScreens[i]) << QString(kOpenScreens[i]);
    }
    void openGivesOneProjectWhateverScreenItIsChosenFrom() {
        if (qEnvironmentVariableIsSet("TARMELO_FRESH_PROGRAM")) QSKIP("the fresh program's process");
        QFETCH(QString, screen);
        QTemporaryDir work;
        Programs programs(kinds_.path(), work.path().toStdString());
        QStringList faults;
        for (int kind = 0; kind < static_cast<int>(testing::ProjectKinds().size()); ++kind) {
            const Outcome schematic = programs.FreshOpen(kind, "frmDrawing");
            const Outcome other = programs.FreshOpen(kind, screen.toStdString());
            std::string d = ModelDifference(*other.opened, *schematic.opened);
            if (other.openedFile != schematic.openedFile)
                d = FileDifference(schematic.openedFile, other.openedFile) + d;
            if (!d.empty())
                faults << QString::fromStdString(std::string(testing::ProjectKinds()[static_cast<std::size_t>(kind)].name) +
                                                 ":\n" + d);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Every duct of the project made the active one on the schematic (picked
    // from its list of IDs), then the duct size screen brought up by its
    // menu item: the screen looked at writes nothing into the project, the
    // file a save would write stays as it was. A row a kind.
    void theDuctSizeScreenLookedAtWritesNothing_data() {
        QTest::addColumn<int>("kind");
        const auto& kinds = testing::ProjectKinds();
        // In three parts, a ctest entry each.
        const char* const parts[] = {"first third", "second third", "last third"};
        for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
            QTest::addRow("%s/%s", parts[3 * k / static_cast<int>(kinds.size())], kinds[static_cast<std::size_t>(k)].name)
                << k;
    }
    void theDuctSizeScreenLookedAtWritesNothing() {
        QFETCH(int, kind);
        QTemporaryDir work;
        Programs programs(kinds_.path(), work.path().toStdString());
        ShellFixture f;
        Programs::Start();
        f.ui.openFiles = {programs.KindFile(kind)};
        testing::Choose(Front(), "mnuFileOpen");
        Settle();
        QStringList faults;
        std::vector<Int> ids;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] != 0) ids.push_back(id);
        for (const Int id : ids) {
            QVERIFY(testing::GoToScreen("frmDrawing"));
            auto* ids = Reg().FrontScreen()->findChild<QComboBox*>("cboIDs");
            QVERIFY(ids);
            const int item = ids->findText(QString::number(id));
            if (item < 0) continue;
            testing::ActionNamed(Reg().FrontScreen(),
                                 "frmDrawing: list box cboIDs / item " + std::to_string(item) + " picked")();
            Settle();
            if (g.CurrentId != id) continue;
            const std::string before = testing::FileASaveWrites();
            QVERIFY(testing::GoToScreen("frmDuctSize"));
            Settle();
            const std::string after = testing::FileASaveWrites();
            if (after != before)
                faults << QString::fromStdString("duct " + std::to_string(id) + " active: " +
                                                 testing::ProjectFileDifference(before, after));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // A store as text reads back as the same store, every member of it.
    void theStoreWrittenAsTextReadsBackWhole() {
        if (qEnvironmentVariableIsSet("TARMELO_FRESH_PROGRAM")) QSKIP("the fresh program's process");
        ShellFixture f;
        for (const testing::ProjectKind& k : testing::ProjectKinds()) {
            k.build();
            g.Comment[10] = "a, b; 100% \"x\"\r\nä";
            g.Dia[0] = std::numeric_limits<Single>::quiet_NaN();
            Store read;
            QCOMPARE(testing::ReadStoreDump(testing::StoreDumpText(g), read), std::string());
            QVERIFY2(read == g, qPrintable(QString::fromStdString(k.name + testing::StoreDifferenceText(read, g))));
        }
    }

    // Every kind opened after the kind before it in the catalogue was worked
    // on through the screens, with the screens kept loaded and unloaded.
    void everyKindAfterAnotherWorkedOnThroughTheScreens_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keptLoaded");
        const auto& kinds = testing::ProjectKinds();
        for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
            for (const bool kept : {false, true})
                QTest::newRow((std::string(kinds[static_cast<std::size_t>(k)].name) +
                               (kept ? "/kept loaded" : "/unloaded"))
                                  .c_str())
                    << k << kept;
    }
    void everyKindAfterAnotherWorkedOnThroughTheScreens() {
        QFETCH(int, kind);
        QFETCH(bool, keptLoaded);
        const int before = (kind + static_cast<int>(testing::ProjectKinds().size()) - 1) %
                           static_cast<int>(testing::ProjectKinds().size());
        QTemporaryDir work;
        Programs programs(kinds_.path(), work.path().toStdString());
        History h = WorkedOnThroughTheScreens(before, keptLoaded);
        std::string difference = programs.Run(h);
        if (difference.empty()) return;
        // TARMELO_HISTORY_SHRINK=1 names the steps that make it differ.
        const History shown = qEnvironmentVariableIsSet("TARMELO_HISTORY_SHRINK") ? programs.Shrink(h, difference) : h;
        QFAIL(qPrintable(QString::fromStdString(HistoryText(shown) + "\n" + difference)));
    }

private:
    QTemporaryDir kinds_;
};

TARMELO_TEST_MAIN(HistoryTest)
#include "history_test.moc"
