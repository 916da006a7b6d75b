// Whatever a user did before, File > Open gives the project a fresh program
// gives. A history of steps on one kind of project, drawn from a history
// number, is worked through the real screens of a running program (factors
// derived with readings changed and typed back, a vendor's fan table typed
// or imported, a damper shut, S.I. and back, layout inserts and removals,
// lengths, airflows, diameters and the altitude typed, screens shown with
// the screens kept loaded or unloaded, recomputes and refreshes, saves);
// then another kind is opened through File > Open, a fixed edit made and the
// project saved. The file, the model and every message told or question
// asked from the Open on equal those of a fresh program that opens the same
// kind and makes the same edit.
//
// TARMELO_HISTORY_NUMBERS="3,17" runs those histories alone;
// TARMELO_HISTORY_COUNT=n (from TARMELO_HISTORY_FIRST, 1 by default) runs n
// of them, in one row; otherwise a few a row. A history that differs is
// shrunk by removing steps, and the shortest one that still differs is
// printed.
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/layoutedits.h"
#include "engine/system.h"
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
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/programs_compared.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/store_arrays.h"
#include "support/store_difference.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

// ---- What a history is ----

enum class StepKind {
    showScreen,       // param: the screen among kShownScreens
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

const char* const kStepNames[] = {"show screen",     "keep screens loaded", "derive factors",  "type a fan table",
                                  "import a fan table", "shut a damper",    "Units > S.I.",    "Units > In-lb",
                                  "layout insert",   "layout remove",       "type a length",   "type an airflow",
                                  "type a diameter", "type the altitude",   "recompute",       "refresh",
                                  "save"};
static_assert(sizeof kStepNames / sizeof *kStepNames == static_cast<int>(StepKind::count));

// The screens a history shows (every screen of the project's values).
const char* const kShownScreens[] = {
    "frmDrawing",    "frmQuickInput", "frmMain",       "frmFelbows",  "frmDuctSize",           "frmJunctionMisc",
    "frmFhood",      "frmGetAirflow", "frmEstimateQ",  "frmAirCleaner", "frmFan",              "frmFanTables",
    "frmMeas",       "frmMeasDataAcquisition",         "frmMeasDataProblems", "frmToggles",    "frmDefaults",
    "frmAltitudes",  "frmOutputTables", "frmInfoOnSystem", "frmDuctInputs", "frmTailorDiameterList", "frmVt",
    "frmComment"};
constexpr int kShownScreenCount = sizeof kShownScreens / sizeof *kShownScreens;

// The screens File > Open of the next project is chosen from.
const char* const kOpenScreens[] = {"frmDrawing", "frmQuickInput", "frmFanTables", "frmMeas", "frmFan", "frmDuctSize"};
constexpr int kOpenScreenCount = sizeof kOpenScreens / sizeof *kOpenScreens;

struct Step {
    StepKind kind;
    int param;
};

struct History {
    int number = 0;
    int kindBefore = 0;  // the kind worked on
    std::vector<Step> steps;
    int kindOpened = 0;  // the kind opened after it
    int openFrom = 0;    // the screen among kOpenScreens File > Open is chosen from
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
        // Steps that change the project come as often as screens shown.
        const int draw = below(22);
        StepKind kind;
        if (draw < 5)
            kind = StepKind::showScreen;
        else if (draw < 6)
            kind = StepKind::keepScreensLoaded;
        else
            kind = static_cast<StepKind>(2 + (draw - 6) % (static_cast<int>(StepKind::count) - 2));
        h.steps.push_back({kind, below(1000)});
    }
    h.kindOpened = below(kinds - 1);
    if (h.kindOpened >= h.kindBefore) ++h.kindOpened;
    h.openFrom = below(kOpenScreenCount);
    return h;
}

std::string StepText(const Step& s) {
    std::string text = kStepNames[static_cast<int>(s.kind)];
    if (s.kind == StepKind::showScreen) return text + " " + kShownScreens[s.param % kShownScreenCount];
    if (s.kind == StepKind::keepScreensLoaded) return text + (s.param % 2 ? ": on" : ": off");
    return text + " (" + std::to_string(s.param) + ")";
}

std::string HistoryText(const History& h) {
    const auto& kinds = testing::ProjectKinds();
    std::string text = "history " + std::to_string(h.number) + ": open \"" + kinds[h.kindBefore].name + "\"";
    for (const Step& s : h.steps) text += "; " + StepText(s);
    text += "; save; File > Open (from " + std::string(kOpenScreens[h.openFrom]) + ") of \"" +
            kinds[h.kindOpened].name + "\"; the fixed edit; File > Save";
    return text;
}

// ---- The program as a user works it ----

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    testing::FlushUnloads();
}

Screen* Front() {
    Screen* s = Reg().FrontScreen();
    return s ? s : testing::ShowAsRunning("frmDrawing");
}

// Leaves the screen in front for the named one, as its navigation does.
Screen* ShowScreen(const std::string& name) {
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
        testing::kinds_detail::ComputeAsFarAsItGoes();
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

void RunStep(const Step& step, testing::FakeUi& ui) {
    const int p = step.param;
    switch (step.kind) {
        case StepKind::showScreen: ShowScreen(kShownScreens[p % kShownScreenCount]); break;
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
            RunUnderErrorTrap("history: recompute", [] { testing::kinds_detail::ComputeAsFarAsItGoes(); });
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
    std::string file;
    std::unique_ptr<Store> model;
    std::vector<std::string> told;
};

std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "(no file)";
    return file.readAll().toStdString();
}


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

std::string ModelDifference(const Outcome& after, const Outcome& fresh) {
    const auto model = std::make_unique<Store>(*after.model);
    if (model->IdInUse[model->CurrentId] == 0)
        return "model: the active duct " + std::to_string(model->CurrentId) + " is no duct of the project\n";
    TakeProgramsOwn(*model, *fresh.model);
    if (*model == *fresh.model) return "";
    const auto values = [](const Store& s) {
        const std::unique_ptr<Store> was = SnapshotStore();
        RestoreStore(s);
        auto v = testing::ValuesOfDuctsInUse();
        RestoreStore(*was);
        return v;
    };
    const auto a = values(*fresh.model), b = values(*model);
    std::vector<std::string> moved;
    if (a.size() != b.size()) moved.push_back("the ducts in use");
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i].value == b[i].value || (std::isnan(a[i].value) && std::isnan(b[i].value))))
            moved.push_back(a[i].name + ": " + QString::number(a[i].value, 'g', 9).toStdString() + " -> " +
                            QString::number(b[i].value, 'g', 9).toStdString());
    std::string text = "model differs";
    if (!moved.empty())
        text += " (" + std::to_string(moved.size()) + " duct values; the first " + moved.front() + ")";
    else
        text += " (" + OtherValuesThatDiffer(*model, *fresh.model) + ")";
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
    return FileDifference(fresh.file, after.file) + ModelDifference(after, fresh) + ToldDifference(after, fresh);
}

// ---- The two programs ----

class Programs {
public:
    explicit Programs(const QString& kindsFolder) : folder_(kindsFolder.toStdString()) {}

    std::string KindFile(int kind) const {
        return folder_ + "/" + testing::ProjectKindFileName(testing::ProjectKinds()[static_cast<std::size_t>(kind)]);
    }

    // The program as a user starts it: the start-up system on the schematic.
    static void Start() {
        ResetStore();
        StartUpModel();
        testing::ShowAsRunning("frmDrawing");
        Settle();
    }

    // File > Open of the kind (a copy of its file, so that the save keeps
    // the kind's) from the screen named, the fixed edit, File > Save.
    Outcome OpenEditAndSave(testing::FakeUi& ui, int kind, const std::string& from) const {
        const std::string path = folder_ + "/opened.seg";
        std::filesystem::copy_file(KindFile(kind), path, std::filesystem::copy_options::overwrite_existing);
        Screen* s = ShowScreen(from);
        ui.clear();
        ui.openFiles = {path};
        testing::Choose(s, "mnuFileOpen");
        Settle();
        // The fixed edit: the length of the duct out of the fan typed 15 and
        // the first hood's airflow 50 more, on Quick inputs; then the fan,
        // fan tables, duct size, layout and schematic screens shown.
        auto* quick = qobject_cast<QuickInputScreen*>(ShowScreen("frmQuickInput"));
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
        for (const char* name : {"frmFan", "frmFanTables", "frmDuctSize", "frmMain", "frmDrawing"}) ShowScreen(name);
        Save();
        Outcome o;
        o.file = ReadFile(path);
        o.model = SnapshotStore();
        for (const auto& m : ui.messages) o.told.push_back(m.prompt);
        return o;
    }

    // The fresh program's outcome for the kind, once.
    const Outcome& Fresh(int kind) {
        auto& kept = fresh_[kind];
        if (!kept) {
            ShellFixture f;
            Start();
            kept = std::make_unique<Outcome>(OpenEditAndSave(f.ui, kind, "frmDrawing"));
        }
        return *kept;
    }

    // The history run in a program of its own; "" when its outcome is the
    // fresh program's, else what differs.
    std::string Run(const History& h) {
        const Outcome& fresh = Fresh(h.kindOpened);
        ShellFixture f;
        Start();
        const std::string before = folder_ + "/worked on.seg";
        std::filesystem::copy_file(KindFile(h.kindBefore), before, std::filesystem::copy_options::overwrite_existing);
        f.ui.openFiles = {before};
        testing::Choose(Front(), "mnuFileOpen");
        Settle();
        for (const Step& step : h.steps) RunStep(step, f.ui);
        Save();
        const Outcome after = OpenEditAndSave(f.ui, h.kindOpened, kOpenScreens[h.openFrom]);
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
    std::string folder_;
    std::map<int, std::unique_ptr<Outcome>> fresh_;
};

// A kind worked on through the screens, every step once (the screens kept
// loaded or unloaded as keptLoaded says), then the kind after it in the
// catalogue opened from the schematic.
History WorkedOnThroughTheScreens(int kindBefore, bool keptLoaded) {
    History h;
    h.kindBefore = kindBefore;
    h.kindOpened = (kindBefore + 1) % static_cast<int>(testing::ProjectKinds().size());
    h.steps.push_back({StepKind::keepScreensLoaded, keptLoaded ? 1 : 0});
    for (int screen = 0; screen < kShownScreenCount; ++screen) h.steps.push_back({StepKind::showScreen, screen});
    for (StepKind kind : {StepKind::deriveFactors, StepKind::typeFanTable, StepKind::importFanTable,
                          StepKind::shutDamper, StepKind::unitsSI, StepKind::layoutInsert, StepKind::layoutRemove,
                          StepKind::typeLength, StepKind::typeAirflow, StepKind::typeDiameter, StepKind::typeAltitude,
                          StepKind::recompute, StepKind::refresh, StepKind::save})
        h.steps.push_back({kind, 1});
    for (const char* screen : {"frmMeas", "frmMeasDataAcquisition", "frmFanTables", "frmFan", "frmDuctSize"})
        for (int i = 0; i < kShownScreenCount; ++i)
            if (std::string(kShownScreens[i]) == screen) h.steps.push_back({StepKind::showScreen, i});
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

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(kinds_.isValid());
        ShellFixture f;
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            testing::SaveProjectKind(k, kinds_.path().toStdString());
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
        for (int first = 1; first <= 10; first += 3)
            QTest::addRow("%d-%d", first, first + 2) << QList<int>{first, first + 1, first + 2};
    }
    void historiesThroughTheScreensEqualAFreshProgram() {
        QFETCH(QList<int>, numbers);
        Programs programs(kinds_.path());
        QStringList failures;
        for (const int number : numbers) {
            const History h = HistoryOfNumber(number);
            std::string difference = programs.Run(h);
            if (difference.empty()) continue;
            const History shortest = programs.Shrink(h, difference);
            const std::string report = "history " + std::to_string(number) + " differs; the shortest history:\n  " +
                                       HistoryText(shortest) + "\n" + difference;
            std::fprintf(stderr, "%s\n", report.c_str());
            failures << QString::fromStdString(report);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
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
        Programs programs(kinds_.path());
        const History h = WorkedOnThroughTheScreens(before, keptLoaded);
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
