// A project opened after another was worked on through the screens (the
// measured values screen shown, the schematic shown, picks made in the duct
// tables and saved), with the screens kept loaded and with them unloaded,
// from the File > Open of the schematic, of Quick Inputs and of the
// measured values screen: the file a save would write, the model and what
// is told or asked are those of a program just started that opens the same
// file from the same screen; so does a project opened through a recent-file
// item of the File menus. The active duct after Open is a duct of the
// project, and the schematic's status line names no other.
#include "support/test_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/filecommands.h"
#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "platform/application.h"
#include "platform/grid.h"
#include "screens/measured/measured_grid_screen.h"
#include "screens/quickinput/duct_overview_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "shell/switchforms.h"
#include "support/controls.h"
#include "support/grid_user.h"
#include "support/programs_compared.h"
#include "support/store_difference.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/store_difference.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

constexpr int kFelbowCell = 33, kLengthCell = 29;

void Settle() {
    QCoreApplication::sendPostedEvents();
    testing::RunWhileABoxIsUp();
}

// The program as the user starts it (the start-up system), the screens
// kept loaded behind the one in front or unloaded, the schematic in front.
Screen* StartProgram(ShellFixture& f, bool keptLoaded) {
    ResetStore();
    ForgetNotedProject();
    StartUpModel();
    g.UnloadScreenOnSwitch = keptLoaded ? kFalse : kTrue;
    Screen* schematic = testing::ShowAsRunning("frmDrawing");
    f.ui.whileShown = testing::RunWhileABoxIsUp;
    f.ui.clear();
    return schematic;
}

Screen* Front() { return Reg().FrontScreen(); }

// The screen named brought to the front as its menu item does.
Screen* ShowScreen(const std::string& name) {
    Screen* front = Front();
    if (front->name() != name) SwitchForms(front, name);
    Settle();
    return Reg().Find(name);
}

// File > Open of path chosen from the menu bar of the screen in front.
void OpenFromFront(ShellFixture& f, const std::string& path) {
    f.ui.openFiles = {path};
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileOpen"});
    Settle();
}

void SaveFromFront() {
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileSave"});
    Settle();
}

// What the user reads and answers, in order.
std::vector<std::string> Said(const testing::FakeUi& ui) {
    std::vector<std::string> said;
    for (const auto& m : ui.messages) said.push_back(m.title + " | " + m.prompt);
    return said;
}

// A value picked in a cell of the duct table the screen shows, in the row of
// duct id.
void PickInTable(platform::Grid* grid, Int id, int col, const QString& item) {
    const int row = testing::RowOfId(grid, id);
    if (row < 0) return;
    testing::PickInCell(grid, row, col, item);
    Settle();
}

// Work on the project open through the screens a user goes by: the measured
// values screen shown and left, Quick Inputs with an elbow coefficient
// picked on two ducts, the schematic shown, the project saved.
void WorkOnTheProject() {
    ShowScreen("frmMeas");
    Front()->returnItem()->trigger();
    Settle();
    auto* quick = static_cast<QuickInputScreen*>(ShowScreen("frmQuickInput"));
    PickInTable(quick->vsGridTable(), 10, kFelbowCell, ".15  smooth, R/D=1.5");
    PickInTable(quick->vsGridTable(), 340, kFelbowCell, ".19  5 section, R/D=2");
    ShowScreen("frmMeas");
    ShowScreen("frmDrawing");
    SaveFromFront();
}

struct Opened {
    std::string text;  // the file a save would write
    std::unique_ptr<Store> model;
    std::vector<std::string> said;
    QString statusLine;
};

Opened WhatTheOpenGave(const ShellFixture& f) {
    Opened o;
    o.text = ProjectFileItems().text;
    o.model = SnapshotStore();
    o.said = Said(f.ui);
    if (auto* schematic = qobject_cast<SchematicScreen*>(Reg().Find("frmDrawing"));
        schematic && schematic->isVisible())
        if (auto* status = schematic->findChild<QLabel*>("lblPercent")) o.statusLine = status->text();
    return o;
}

// The first line two texts differ in, with its number; empty when equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const char ca = i < a.size() ? a[i] : '\0', cb = i < b.size() ? b[i] : '\0';
        if (ca != cb) {
            const std::size_t endA = a.find('\n', start), endB = b.find('\n', start);
            return "line " + std::to_string(line) + ": " + a.substr(start, endA - start) + "  |  " +
                   b.substr(start, endB - start);
        }
        if (ca == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return "";
}

// The file opened from the screen named in a program just started (the
// screens kept loaded or not), through File > Open: what the Open gave,
// looked at on the schematic.
Opened OpenedInAProgramJustStarted(const std::string& screen, bool kept, const std::string& path) {
    ShellFixture f;
    StartProgram(f, kept);
    ShowScreen(screen);
    f.ui.clear();
    OpenFromFront(f, path);
    ShowScreen("frmDrawing");
    return WhatTheOpenGave(f);
}

// The settings file a user's earlier run wrote as it ended, its recent-file
// list naming the files given (most recent first): the program started next
// offers them on its File menus.
void EarlierRunOpened(const std::vector<std::string>& files) {
    for (int i = 0; i <= 2; ++i)
        g.RecentFiles[i] = i < static_cast<int>(files.size()) ? files[static_cast<std::size_t>(i)] : "";
    Flag ending = kTrue;
    SaveSettings(ending);
}

// The active duct names a duct of the project, and so does the schematic's
// status line ("Duct 639:  Qmin = ...").
QString ActiveDuctFault(const Opened& o) {
    const Int id = o.model->CurrentId;
    if (id < 1 || id > kMaxDuctId || o.model->IdInUse[id] == 0)
        return QString("the active duct %1 is no duct of the project").arg(id);
    if (o.statusLine.isEmpty()) return {};
    const QString named = o.statusLine.section(':', 0, 0).section(' ', -1);
    bool number = false;
    const int shown = named.toInt(&number);
    if (!number || shown < 1 || shown > kMaxDuctId || o.model->IdInUse[shown] == 0)
        return "the status line names no duct of the project: " + o.statusLine;
    return {};
}

}  // namespace

class OpenAfterWorkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        ShellFixture f;  // the save's "File saved: " goes to its scripted user
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            paths_[k.name] = testing::SaveProjectKind(k, kindsFolder_.path().toStdString());
    }

    // Each kind of the catalogue, opened from the screen given after the
    // next kind was worked on, equals the kind opened from that screen in a
    // program just started.
    void eachKindOpensAsInAProgramJustStarted_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("kept");
        for (const char* screen : {"frmDrawing", "frmQuickInput", "frmMeas"})
            for (const bool kept : {true, false})
                QTest::addRow("%s/%s", screen, kept ? "kept loaded" : "unloaded") << QString(screen) << kept;
    }
    void eachKindOpensAsInAProgramJustStarted() {
        QFETCH(QString, screen);
        QFETCH(bool, kept);
        const std::string name = screen.toStdString();
        const auto& kinds = testing::ProjectKinds();
        QStringList faults, activeDuctFaults;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const testing::ProjectKind& kind = kinds[i];
            const testing::ProjectKind& before = kinds[(i + 1) % kinds.size()];
            const std::string path = paths_.at(kind.name);
            const Opened fresh = OpenedInAProgramJustStarted(name, kept, path);
            Opened after;
            {
                ShellFixture f;
                StartProgram(f, kept);
                OpenFromFront(f, CopyOf(f, before));
                WorkOnTheProject();
                ShowScreen(name);
                f.ui.clear();
                OpenFromFront(f, path);
                ShowScreen("frmDrawing");
                after = WhatTheOpenGave(f);
            }
            Compare(QString("%1 after \"%2\": ").arg(kind.name, before.name), fresh, after, faults, activeDuctFaults);
        }
        QVERIFY2(activeDuctFaults.isEmpty(), qPrintable(activeDuctFaults.join("\n")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Each kind of the catalogue opened through the recent-file item that
    // names its file on the screen given, after the next kind was worked on,
    // equals the kind opened through File > Open of that screen in a program
    // just started. The screens' menu rows differ in the open their items run
    // (the layout screen's own), in the files they refuse (none, files that
    // exist, ".seg" files) and in what they end (the measured values
    // screen's derivation); the kind's file is on the list as a user's
    // earlier run left it. The kinds in two halves, a row each.
    void eachKindOpensFromTheRecentFilesAsInAProgramJustStarted_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("half");
        for (const char* screen : {"frmDrawing", "frmMain", "frmBegin", "frmInfoOnSystem", "frmMeas"})
            for (const bool kept : {true, false})
                for (const int half : {0, 1})
                    QTest::addRow("%s/%s/%s half", screen, kept ? "kept loaded" : "unloaded", half ? "second" : "first")
                        << QString(screen) << kept << half;
    }
    void eachKindOpensFromTheRecentFilesAsInAProgramJustStarted() {
        QFETCH(QString, screen);
        QFETCH(bool, kept);
        QFETCH(int, half);
        const std::string name = screen.toStdString();
        const auto& kinds = testing::ProjectKinds();
        const std::size_t middle = kinds.size() / 2;
        QStringList faults, activeDuctFaults;
        for (std::size_t i = half ? middle : 0; i < (half ? kinds.size() : middle); ++i) {
            const testing::ProjectKind& kind = kinds[i];
            const testing::ProjectKind& before = kinds[(i + 1) % kinds.size()];
            const std::string path = paths_.at(kind.name);
            const Opened fresh = OpenedInAProgramJustStarted(name, kept, path);
            Opened after;
            {
                ShellFixture f;
                EarlierRunOpened({path});
                StartProgram(f, kept);
                OpenFromFront(f, CopyOf(f, before));
                WorkOnTheProject();
                Screen* s = ShowScreen(name);
                QAction* recent = testing::RecentFileItemNaming(s, path);
                QVERIFY2(recent, qPrintable(QString("%1: no recent-file item names %2").arg(kind.name, path.c_str())));
                f.ui.clear();
                QVERIFY2(testing::ChooseItemOnBar(s, recent), kind.name);
                Settle();
                ShowScreen("frmDrawing");
                after = WhatTheOpenGave(f);
            }
            Compare(QString("%1 after \"%2\": ").arg(kind.name, before.name), fresh, after, faults, activeDuctFaults);
        }
        QVERIFY2(activeDuctFaults.isEmpty(), qPrintable(activeDuctFaults.join("\n")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // A screen shown once and kept loaded behind the schematic stores
    // nothing into a project opened since (the system or its active duct
    // computed, a half computed project that cannot be computed, its boxes'
    // verdicts, the defaults it fills, the tables' "Final"), also when its
    // timers tick behind: the model is the one a program that never showed
    // the screen opens.
    void aScreenKeptBehindStoresNothingIntoTheProjectOpened_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("kind");
        for (const char* screen :
             {"frmFelbows", "frmDuctSize", "frmDefaults", "frmOutputTables", "frmDuctInputs", "frmToggles", "frmFan", "frmFanTables", "frmPrinting", "frmAirCleaner", "frmMain", "frmMeas", "frmMeasDataAcquisition", "frmGetAirflow", "frmEstimateQ", "frmInfoOnSystem", "frmJunctionMisc", "frmFhood", "frmQuickInput"})
            for (const char* kind : {"S.I.", "recompute raises", "measured and Fcorr", "measured, sizing switched on"})
                QTest::addRow("%s/%s", screen, kind) << QString(screen) << QString(kind);
    }
    void aScreenKeptBehindStoresNothingIntoTheProjectOpened() {
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        const std::string path = paths_.at(kind.toStdString());
        std::unique_ptr<Store> fresh;
        {
            ShellFixture f;
            StartProgram(f, true);
            OpenFromFront(f, path);
            fresh = SnapshotStore();
        }
        ShellFixture f;
        StartProgram(f, true);
        Screen* kept = ShowScreen(screen.toStdString());
        // The toggles screen's own passes set screens to unload on a switch:
        // left before its tick, it stays loaded too.
        g.UnloadScreenOnSwitch = kFalse;
        ShowScreen("frmDrawing");
        QVERIFY(Reg().Find(screen.toStdString()) == kept);
        OpenFromFront(f, path);
        // Its timers tick behind, as they do whenever the user takes longer
        // than their interval before the next save.
        testing::TickTimers(kept);
        Settle();
        TakeProgramsOwn(g, *fresh);
        QVERIFY2(g == *fresh, testing::StoreDifferenceText(g, *fresh).c_str());
    }

    // The measured modes the files hold stay as they are (measured values
    // used, sizing switched on) when the measured values screen was shown,
    // and left, on the project before.
    void theMeasuredModeStaysAsTheFileHoldsIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        for (const char* kind : {"measured", "measured, sizing switched on"})
            for (const bool kept : {true, false})
                QTest::addRow("%s/%s", kind, kept ? "kept loaded" : "unloaded") << QString(kind) << kept;
    }
    void theMeasuredModeStaysAsTheFileHoldsIt() {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const std::string path = paths_.at(kind.toStdString());
        ShellFixture f;
        StartProgram(f, kept);
        ShowScreen("frmMeas");
        Front()->returnItem()->trigger();
        Settle();
        f.ui.clear();
        OpenFromFront(f, path);
        QCOMPARE(g.UseMeasuredValues, kTrue);
        const Flag sizing = g.AutomaticDuctSizing;
        g.Length[kFanOutletId] = 15;
        f.ui.clear();
        SaveFromFront();
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QCOMPARE(g.AutomaticDuctSizing, sizing);
        QCOMPARE(f.ui.messages.size(), std::size_t{1});
    }

    // "Main left with a sole branch" opened from the schematic, from Quick
    // Inputs and from the measured values screen gives one project, the
    // file's: main 140 fed by hood 20 as a branch. On Quick Inputs, the
    // elbow coefficient each duct has picked again changes nothing, and the
    // next File > Open asks nothing.
    void aSoleBranchOpensAsTheFileHoldsItFromEveryScreen() {
        const std::string path = paths_.at("main left with a sole branch");
        std::map<std::string, std::string> texts;
        for (const char* screen : {"frmDrawing", "frmQuickInput", "frmMeas"}) {
            for (const bool kept : {true, false}) {
                ShellFixture f;
                StartProgram(f, kept);
                ShowScreen(screen);
                OpenFromFront(f, path);
                QCOMPARE(g.UPb2[140], Int{20});
                QCOMPARE(g.UPcoll[140], Int{0});
                texts[std::string(screen) + (kept ? " kept" : "")] = ProjectFileItems().text;
                auto* quick = static_cast<QuickInputScreen*>(ShowScreen("frmQuickInput"));
                const std::string shown = ProjectFileItems().text;
                f.ui.clear();
                for (const Int id : {20, 30, 40, 140, 240, 340, 639, 641})
                    PickInTable(quick->vsGridTable(), id, kFelbowCell, ".19  5 section, R/D=2");
                QVERIFY2(FirstDifference(shown, ProjectFileItems().text).empty(),
                         qPrintable(QString::fromStdString(FirstDifference(shown, ProjectFileItems().text))));
                QVERIFY(!FnProjectChangedSinceNoted());
                OpenFromFront(f, path);
                QVERIFY2(f.ui.messages.size() == 1, f.ui.messages.front().prompt.c_str());
            }
        }
        for (const auto& [screen, text] : texts)
            QVERIFY2(FirstDifference(texts.begin()->second, text).empty(),
                     qPrintable(QString::fromStdString(screen + ": " + FirstDifference(texts.begin()->second, text))));
    }

    // A measured kind opened while the duct overview screen, shown on the
    // project before, stays loaded behind the schematic: after the fixed
    // edit (the fan outlet's length typed 15 on Quick Inputs) and File >
    // Save, the file and the model are those of a program just started
    // that opens the kind and does the same. The overview's refresh behind
    // computed the active duct (639 after Open), which a derivation of the
    // factors leaves as its file holds it.
    void aMeasuredKindOpenedBehindTheDuctOverviewSavesAsInAProgramJustStarted_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (k.measured)
                for (const bool kept : {true, false})
                    QTest::addRow("%s/%s", k.name, kept ? "kept loaded" : "unloaded") << QString(k.name) << kept;
    }
    void aMeasuredKindOpenedBehindTheDuctOverviewSavesAsInAProgramJustStarted() {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const testing::ProjectKind& opened = KindNamed(kind.toStdString());
        std::string freshFile, afterFile;
        std::unique_ptr<Store> freshModel, afterModel;
        std::vector<std::string> freshSaid, afterSaid;
        {
            ShellFixture f;
            StartProgram(f, kept);
            OpenFromFront(f, FreshCopyOf(opened));
            TypeTheFanOutletLengthAndSave();
            freshFile = testing::ReadFile(FreshCopyOf(opened, false));
            freshModel = SnapshotStore();
            freshSaid = Said(f.ui);
        }
        {
            ShellFixture f;
            StartProgram(f, kept);
            ShowScreen("frmDuctInputs");
            ShowScreen("frmDrawing");
            f.ui.clear();
            OpenFromFront(f, FreshCopyOf(opened));
            TypeTheFanOutletLengthAndSave();
            afterFile = testing::ReadFile(FreshCopyOf(opened, false));
            afterModel = SnapshotStore();
            afterSaid = Said(f.ui);
        }
        const std::string fileDifference = testing::ProjectFileDifference(freshFile, afterFile);
        QVERIFY2(fileDifference.empty(), fileDifference.c_str());
        TakeProgramsOwn(*afterModel, *freshModel);
        QVERIFY2(*afterModel == *freshModel, testing::StoreDifferenceText(*afterModel, *freshModel).c_str());
        QCOMPARE(afterSaid, freshSaid);
    }

    // A measured kind opened and looked at on the duct overview (its active
    // duct the one into the fan, as after every Open), then File > Save from
    // the schematic: the file is the one a save writes without the look.
    // While factors are derived the overview computed that duct, which the
    // recompute leaves as the file holds it: 12 lines moved.
    // Every kind opened, then looked at on the duct overview, duct after duct
    // as the user clicks them in its list, and saved from its menu bar: the
    // file a program
    // that never showed the screen saves (the overview's own computation of
    // the duct shown had taken a main's balanced airflow back to its first
    // pass, and handed the device the section of the duct after it).
    void aKindLookedAtOnTheDuctOverviewSavesAsNotLookedAt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            for (const bool kept : {true, false})
                QTest::addRow("%s/%s", k.name, kept ? "kept loaded" : "unloaded") << QString(k.name) << kept;
    }
    void aKindLookedAtOnTheDuctOverviewSavesAsNotLookedAt() {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const testing::ProjectKind& opened = KindNamed(kind.toStdString());
        // The file saved and what the open and the save tell.
        std::string notLooked;
        std::vector<std::string> toldOpening, toldSaving;
        {
            ShellFixture f;
            StartProgram(f, kept);
            OpenFromFront(f, FreshCopyOf(opened));
            toldOpening = Said(f.ui);
            f.ui.clear();
            SaveFromFront();
            notLooked = testing::ReadFile(FreshCopyOf(opened, false));
            toldSaving = Said(f.ui);
        }
        ShellFixture f;
        StartProgram(f, kept);
        OpenFromFront(f, FreshCopyOf(opened));
        if (g.CurrentId != kFanInletId) qFatal("the duct into the fan is not active after Open");
        QCOMPARE(Said(f.ui), toldOpening);
        auto* overview = static_cast<DuctOverviewScreen*>(ShowScreen("frmDuctInputs"));
        Settle();
        QListWidget* list = overview->LstBoxBody();
        for (int row = 0; row < list->count(); ++row) {
            f.ui.clear();
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            Settle();
            SaveFromFront();
            const std::string shown = list->item(row)->text().toStdString() + " shown: ";
            const std::string difference = testing::ProjectFileDifference(notLooked, testing::ReadFile(FreshCopyOf(opened, false)));
            QVERIFY2(difference.empty(), (shown + difference).c_str());
            QCOMPARE(Said(f.ui), toldSaving);
        }
    }

    // The airflow screen computes its active duct on its own as it shows it:
    // the duct into the fan, active after Open, and a main picked on the duct
    // overview, each saved from the airflow screen at once.
    void aKindLookedAtOnTheAirflowScreenSavesAsNotLookedAt_data() {
        aKindLookedAtOnTheDuctOverviewSavesAsNotLookedAt_data();
    }
    void aKindLookedAtOnTheAirflowScreenSavesAsNotLookedAt() {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const testing::ProjectKind& opened = KindNamed(kind.toStdString());
        std::string notLooked;
        std::vector<std::string> toldSaving;
        {
            ShellFixture f;
            StartProgram(f, kept);
            OpenFromFront(f, FreshCopyOf(opened));
            f.ui.clear();
            SaveFromFront();
            notLooked = testing::ReadFile(FreshCopyOf(opened, false));
            toldSaving = Said(f.ui);
        }
        for (const Int main : {Int{0}, Int{240}}) {
            ShellFixture f;
            StartProgram(f, kept);
            OpenFromFront(f, FreshCopyOf(opened));
            if (main != 0) {
                auto* overview = static_cast<DuctOverviewScreen*>(ShowScreen("frmDuctInputs"));
                Settle();
                QListWidget* list = overview->LstBoxBody();
                const std::vector<Int> ducts = overview->ListOfDucts();
                const auto row = std::find(ducts.begin(), ducts.end(), main);
                if (row == ducts.end()) continue;
                QListWidgetItem* item = list->item(static_cast<int>(row - ducts.begin()));
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                Settle();
            }
            const Int active = g.CurrentId;
            f.ui.clear();
            ShowScreen("frmGetAirflow");
            SaveFromFront();
            const std::string difference = testing::ProjectFileDifference(
                WithoutRelativeHumidities(notLooked), WithoutRelativeHumidities(testing::ReadFile(FreshCopyOf(opened, false))));
            QVERIFY2(difference.empty(), ("duct " + std::to_string(active) + " active: " + difference).c_str());
            QCOMPARE(Said(f.ui), toldSaving);
        }
    }

    // The defaults row of the airflow and psychrometrics screen (its first
    // row, the air and airflow new branch ducts take) typed on the start-up
    // system, then another project opened from the same screen, its changes
    // not saved, the screen shown again and the project saved: the file and
    // the model are those of a program just started that opens the project
    // and does the same (nothing of the row typed, nor of the air state the
    // screen worked out from it, goes with the next project).
    void theDefaultsRowTypedOnTheAirflowScreenStaysWithItsProject_data() {
        QTest::addColumn<QStringList>("typed");  // column=text pairs for row 1
        QTest::addColumn<QString>("kind");
        const QStringList dryBulbAndRelativeHumidity{"4=80", "7=30"};
        QTest::newRow("dry bulb 80, relative humidity 30/device") << dryBulbAndRelativeHumidity << QString("device");
        QTest::newRow("dry bulb 80, relative humidity 30/S.I.") << dryBulbAndRelativeHumidity << QString("S.I.");
        QTest::newRow("humidity ratio 0.012/measured") << QStringList{"8=0.012"} << QString("measured");
        QTest::newRow("airflow 500/device") << QStringList{"2=500"} << QString("device");
        QTest::newRow("type of Q Qaltitude/recompute raises") << QStringList{"3=Qaltitude"}
                                                               << QString("recompute raises");
    }
    void theDefaultsRowTypedOnTheAirflowScreenStaysWithItsProject() {
        QFETCH(QStringList, typed);
        QFETCH(QString, kind);
        const testing::ProjectKind& opened = KindNamed(kind.toStdString());
        const auto openShowAndSave = [&](ShellFixture& f) {
            OpenFromFront(f, FreshCopyOf(opened));
            ShowScreen("frmDrawing");
            ShowScreen("frmGetAirflow");
            SaveFromFront();
        };
        std::string freshFile, afterFile;
        std::unique_ptr<Store> freshModel, afterModel;
        {
            ShellFixture f;
            StartProgram(f, false);
            ShowScreen("frmGetAirflow");
            openShowAndSave(f);
            freshFile = testing::ReadFile(FreshCopyOf(opened, false));
            freshModel = SnapshotStore();
        }
        {
            ShellFixture f;
            StartProgram(f, false);
            Screen* airflow = ShowScreen("frmGetAirflow");
            platform::Grid* grid = airflow->findChild<platform::Grid*>();
            QVERIFY(grid);
            for (const QString& entry : typed) {
                const int column = entry.section('=', 0, 0).toInt();
                const QString text = entry.section('=', 1);
                if (column == 3)
                    testing::PickInCell(grid, 1, column, text);
                else
                    testing::TypeInCell(grid, 1, column, text);
                Settle();
            }
            // "Save changes?", where the row's change reaches the file: not saved.
            if (FnProjectChangedSinceNoted()) f.ui.answers = {vbNo};
            openShowAndSave(f);
            afterFile = testing::ReadFile(FreshCopyOf(opened, false));
            afterModel = SnapshotStore();
        }
        const std::string fileDifference = testing::ProjectFileDifference(freshFile, afterFile);
        QVERIFY2(fileDifference.empty(), fileDifference.c_str());
        TakeProgramsOwn(*afterModel, *freshModel);
        QVERIFY2(*afterModel == *freshModel, testing::StoreDifferenceText(*freshModel, *afterModel).c_str());
    }

    // "Use dampers on all branch ducts" ticked on the toggles screen, then a
    // project that cannot be computed opened: its defaults row holds no
    // damper pressure of the project before.
    void aDamperSwitchTickedBeforeLeavesNothingInAProjectThatCannotBeComputed() {
        for (const char* kind : {"recompute raises", "results not numbers"}) {
            const testing::ProjectKind& opened = KindNamed(kind);
            std::unique_ptr<Store> freshModel;
            {
                ShellFixture f;
                StartProgram(f, false);
                OpenFromFront(f, FreshCopyOf(opened));
                freshModel = SnapshotStore();
            }
            ShellFixture f;
            StartProgram(f, false);
            Screen* toggles = ShowScreen("frmToggles");
            QCheckBox* dampers = nullptr;
            for (QCheckBox* box : toggles->findChildren<QCheckBox*>())
                if (box->text() == "Use dampers on all branch ducts") dampers = box;
            QVERIFY(dampers);
            QTest::mouseClick(dampers, Qt::LeftButton);
            Settle();
            QCOMPARE(g.UseDampers, kTrue);
            ShowScreen("frmDrawing");
            f.ui.answers = {vbNo};
            OpenFromFront(f, FreshCopyOf(opened));
            QVERIFY2(SameSingle(g.DamperSP[0], freshModel->DamperSP[0]), kind);
            TakeProgramsOwn(g, *freshModel);
            QVERIFY2(g == *freshModel, (std::string(kind) + testing::StoreDifferenceText(*freshModel, g)).c_str());
        }
    }

private:
    // What the Open after work gave against the fresh program's: the file a
    // save would write, the model but the program's own part, what was told
    // or asked; and whether the active duct is one of the project.
    static void Compare(const QString& on, const Opened& fresh, const Opened& after, QStringList& faults,
                        QStringList& activeDuctFaults) {
        if (const std::string d = FirstDifference(fresh.text, after.text); !d.empty())
            faults << on + "the file differs, " + QString::fromStdString(d);
        TakeProgramsOwn(*after.model, *fresh.model);
        if (!(*after.model == *fresh.model))
            faults << on + "the model differs" +
                          QString::fromStdString(testing::StoreDifferenceText(*fresh.model, *after.model));
        if (after.said != fresh.said)
            faults << on + "told or asked otherwise: " +
                          QString::fromStdString(after.said.empty() ? "nothing" : after.said.back());
        for (const Opened* o : {&fresh, &after})
            if (const QString fault = ActiveDuctFault(*o); !fault.isEmpty()) activeDuctFaults << on + fault;
    }

    // A file's text with the relative humidity of the defaults and of every
    // duct left out: the airflow screen derives it from the dry bulb and the
    // humidity ratio as it shows them (the file held 0, or the 50 of a
    // default), which the program counts as no change of the project.
    static std::string WithoutRelativeHumidities(const std::string& text) {
        std::string kept;
        for (std::string line : testing::ProjectFileLines(text)) {
            if (line.starts_with("\"j\",") || line.find(",\"T=\",") != std::string::npos) {
                std::size_t at = 0;
                for (int comma = 0; comma < 6 && at != std::string::npos; ++comma) at = line.find(',', at + 1);
                if (at != std::string::npos) line.erase(at + 1, line.find(',', at + 1) - at - 1);
            }
            kept += line + "\n";
        }
        return kept;
    }

    static const testing::ProjectKind& KindNamed(const std::string& name) {
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (name == k.name) return k;
        throw std::logic_error("no kind " + name);
    }

    // The kind's file copied as one path both programs open (made anew
    // unless fresh is false).
    std::string FreshCopyOf(const testing::ProjectKind& kind, bool fresh = true) {
        const QString copy = kindsFolder_.path() + "/opened.seg";
        if (fresh) {
            QFile::remove(copy);
            QFile::copy(QString::fromStdString(paths_.at(kind.name)), copy);
        }
        return copy.toStdString();
    }

    // On Quick Inputs the fan outlet's length typed 15, then the schematic
    // and File > Save from its menu bar.
    static void TypeTheFanOutletLengthAndSave() {
        auto* quick = static_cast<QuickInputScreen*>(ShowScreen("frmQuickInput"));
        const int row = testing::RowOfId(quick->vsGridTable(), kFanOutletId);
        QVERIFY(row > 0);
        testing::TypeInCell(quick->vsGridTable(), row, kLengthCell, "15");
        Settle();
        ShowScreen("frmDrawing");
        SaveFromFront();
    }

    // The kind's file copied into the fixture's folder: the work on it saves
    // it, and the kind's own file stays as saved.
    std::string CopyOf(const ShellFixture& f, const testing::ProjectKind& kind) {
        const QString copy = f.folder() + "/worked_on.seg";
        QFile::remove(copy);
        QFile::copy(QString::fromStdString(paths_.at(kind.name)), copy);
        return copy.toStdString();
    }

    QTemporaryDir kindsFolder_;
    std::map<std::string, std::string> paths_;
};

// The program's own application object: the end of a command brings the
// screens shown up to date through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    OpenAfterWorkTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "open_after_work_test.moc"
