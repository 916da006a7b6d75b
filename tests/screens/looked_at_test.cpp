// A screen only looked at writes nothing into the project. Over every kind
// of project a user can make:
// - a project opened and saved at once writes the same file from whichever
//   screen File > Open was chosen from;
// - a screen brought to the front, its timers ticked, and left again (by its
//   Return, where it has one) leaves
//   the file a save writes, and the model, as they were, with the active
//   duct the duct into the fan (as after every Open), a hood, a device and a
//   main.
#include "support/test_main.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/programsown.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/widgets.h"
#include "engine/measuredtables.h"
#include "screens/measured/measured_grid_screen.h"
#include "shell/main_tm.h"
#include "shell/menu_table.h"
#include "shell/registry.h"
#include "shell/switchforms.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/project_file_text.h"
#include "support/controls.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/store_difference.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::ShellFixture;

namespace {

// Every screen a user brings to the front while a project is open.
const char* const kScreens[] = {
    "frmBegin",      "frmDrawing",         "frmMain",        "frmQuickInput",          "frmDuctInputs",
    "frmFelbows",    "frmDuctSize",        "frmTailorDiameterList", "frmJunctionMisc", "frmFhood",
    "frmGetAirflow", "frmEstimateQ",       "frmAirCleaner",  "frmFan",                 "frmFanTables",
    "frmMeas",       "frmMeasDataAcquisition", "frmMeasDataProblems", "frmToggles",    "frmDefaults",
    "frmVt",         "frmAltitudes",       "frmFelTables",   "frmFhoodTables",         "frmInfoOnSystem",
    "frmComment",    "frmOutputTables",    "frmPrinting",    "frmHelp"};

void Settle() {
    QCoreApplication::sendPostedEvents();
    testing::RunWhileABoxIsUp();
    testing::FlushUnloads();
}

Screen* Front() { return Reg().FrontScreen(); }

// The measured-data screens: their leaving commands also end a derivation
// of correction factors in progress, a command of its own.
bool IsMeasuredDataScreen(const std::string& name) {
    return name == "frmMeas" || name == "frmMeasDataAcquisition" || name == "frmMeasDataProblems";
}

// The screen brought to the front by the user's own roads (a menu item, a
// navigation button), where one leads there; to and from the measured-data
// screens as any other screen is brought.
Screen* ShowScreen(const std::string& name) {
    const bool measured = IsMeasuredDataScreen(name) || IsMeasuredDataScreen(Front()->name());
    if (measured || !testing::GoToScreen(name)) SwitchForms(Front(), name);
    Settle();
    return Reg().Find(name);
}

// The program as the user starts it, the schematic in front.
void StartProgram(ShellFixture& f) {
    ResetStore();
    ForgetNotedProject();
    StartUpModel();
    testing::ShowAsRunning("frmDrawing");
    f.ui.whileShown = testing::RunWhileABoxIsUp;
    Settle();
    f.ui.clear();
}

// File > Open of path from the menu bar of the screen in front.
void OpenFromFront(ShellFixture& f, const std::string& path) {
    f.ui.openFiles = {path};
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileOpen"});
    Settle();
}

bool HasFileOpen(const Screen* s) {
    QAction* open = menus::Item(*s, "mnuFileOpen");
    return open && open->isEnabled();
}

// Leaving by the screen's own Return, as a user leaves it; the measured-data
// screens as any other screen is left.
bool LeftByItsReturn(const Screen* s) {
    if (IsMeasuredDataScreen(s->name())) return false;
    QAction* back = menus::Item(*s, "mnuReturnToPreviousForm");
    return back && back->isVisible() && back->isEnabled();
}

// The model with what the program keeps across projects set aside.
std::unique_ptr<Store> ProjectPart(const Store& model, const Store& reference) {
    auto part = std::make_unique<Store>(model);
    TakeProgramsOwn(*part, reference);
    return part;
}

// The ducts a user makes active to look at a screen with: the duct into the
// fan (as after every Open), the first hood, the first device and the first
// main, where the project has them.
std::vector<Int> ActiveDucts() {
    std::vector<Int> ducts = {kFanInletId};
    const auto first = [](auto holds) -> Int {
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] != 0 && id != kFanId && holds(id)) return id;
        return 0;
    };
    const Int hood = first([](Int id) { return !FnHasUpstream(id) && g.DownId[id] != 0; });
    const Int device = first([](Int id) { return g.AirCleanerNo[id] != 0; });
    const Int main = first([](Int id) { return g.UPb1[id] != 0 || g.UPb2[id] != 0; });
    for (Int id : {hood, device, main})
        if (id != 0 && std::find(ducts.begin(), ducts.end(), id) == ducts.end()) ducts.push_back(id);
    return ducts;
}

// Each screen over the kinds of the catalogue in two halves, a row (and a
// ctest entry) each.
void ScreensOverHalvesOfTheKindsAsData() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("firstHalf");
    for (const char* screen : kScreens) {
        QTest::addRow("%s, first half", screen) << QString(screen) << true;
        QTest::addRow("%s, second half", screen) << QString(screen) << false;
    }
}

std::vector<const testing::ProjectKind*> KindsOfHalf(bool firstHalf) {
    const auto& kinds = testing::ProjectKinds();
    std::vector<const testing::ProjectKind*> half;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if ((2 * k < kinds.size()) == firstHalf) half.push_back(&kinds[k]);
    return half;
}

// Correction factors derived on the data acquisition screen, as its button
// derives them.
void Derive(MeasuredGridScreen* acquisition) {
    QVERIFY(acquisition && acquisition->cmdComputeFcorrNow()->isEnabled());
    QTest::mouseClick(acquisition->cmdComputeFcorrNow(), Qt::LeftButton);
    Settle();
    QVERIFY(g.ComputeFcorrNow != 0);
}

// The baghouse calibration copied to path, opened in a program just started,
// its factors derived on the data acquisition screen (left in front) and
// saved.
void DeriveAndSaveTheBaghouse(ShellFixture& f, const std::string& path) {
    QVERIFY(QFile::copy(TARMELO_TEST_PROJECTS "/calibration/baghouse_measured.seg", QString::fromStdString(path)));
    StartProgram(f);
    OpenFromFront(f, path);
    QCOMPARE(g.CurrentFileName, path);
    QVERIFY(testing::GoToScreen("frmMeasDataAcquisition"));
    Derive(qobject_cast<MeasuredGridScreen*>(Front()));
    if (QTest::currentTestFailed()) return;
    testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileSave"});
    Settle();
    QVERIFY(!FnProjectChangedSinceNoted());
}

}  // namespace

class LookedAtTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        ShellFixture f;
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            paths_[k.name] = testing::SaveProjectKind(k, kinds_.path().toStdString());
    }

    // Each kind opened from the screen of the row and saved at once from it
    // writes the file it writes opened from the schematic.
    void aProjectOpenedAndSavedAtOnceWritesOneFileFromEveryScreen_data() { ScreensOverHalvesOfTheKindsAsData(); }
    void aProjectOpenedAndSavedAtOnceWritesOneFileFromEveryScreen() {
        QFETCH(QString, screen);
        QFETCH(bool, firstHalf);
        const std::string name = screen.toStdString();
        QStringList faults;
        for (const testing::ProjectKind* k : KindsOfHalf(firstHalf)) {
            const testing::ProjectKind& kind = *k;
            const std::string& path = paths_.at(kind.name);
            std::string fromSchematic;
            {
                ShellFixture f;
                StartProgram(f);
                OpenFromFront(f, path);
                fromSchematic = ProjectFileItems().text;
            }
            ShellFixture f;
            StartProgram(f);
            if (!HasFileOpen(ShowScreen(name))) QSKIP("the screen has no File > Open");
            OpenFromFront(f, path);
            const std::string difference = testing::ProjectFileDifference(fromSchematic, ProjectFileItems().text);
            if (!difference.empty()) faults << QString("%1: %2").arg(kind.name, QString::fromStdString(difference));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Observed X values are the recompute's: a project whose observed run
    // ratios a walk over the computed ducts after the passes moved (26 ducts,
    // 135's 4.479187 made 1.1839209, 639's actual velocity 5942.991 made
    // 3693.4292), opened with the screens unloaded, shows on each screen
    // reached through the menus and saved there writes the file the
    // schematic would save, and is not changed.
    void observedXValuesAreTheRecomputesWhicheverScreenShowsThem() {
        const char* const screens[] = {"frmMeas",       "frmMeasDataAcquisition", "frmFan",
                                       "frmFanTables",  "frmAirCleaner",          "frmOutputTables",
                                       "frmPrinting",   "frmGetAirflow"};
        for (const char* file : {"obsxrun_devline_630_to_225.seg", "after_another_project_obsxrun.seg"}) {
            QTemporaryDir folder;
            const std::string path = folder.filePath(file).toStdString();
            QVERIFY(QFile::copy(QString(TARMELO_TEST_PROJECTS "/reopen/") + file, QString::fromStdString(path)));
            ShellFixture f;
            ResetStore();
            ForgetNotedProject();
            StartUpModel();
            g.UnloadScreenOnSwitch = kTrue;
            testing::ShowAsRunning("frmBegin");
            f.ui.whileShown = testing::RunWhileABoxIsUp;
            Settle();
            f.ui.clear();
            OpenFromFront(f, path);
            QCOMPARE(g.CurrentFileName, path);
            const std::string fromSchematic = testing::FileASaveWrites();
            std::string firstSaved;
            for (const char* screen : screens) {
                const QByteArray what = QByteArray(file) + ", " + screen;
                QVERIFY2(testing::GoToScreen(screen), what);
                const std::string shown = testing::ProjectFileDifference(fromSchematic, testing::FileASaveWrites());
                QVERIFY2(shown.empty(), what + ": " + QByteArray::fromStdString(shown));
                QVERIFY2(!FnProjectChangedSinceNoted(), what);
                testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileSave"});
                Settle();
                // Every screen's save writes the one file.
                if (firstSaved.empty()) firstSaved = testing::ReadFile(path);
                const std::string d = testing::ProjectFileDifference(firstSaved, testing::ReadFile(path));
                QVERIFY2(d.empty(), what + ": " + QByteArray::fromStdString(d));
            }
        }
    }

    // Ending the derivation of correction factors is the leaving command's
    // (a menu command): factors derived on the data acquisition screen and
    // the project saved, the airflow screen reached through the menus ends
    // the derivation, the design results come back, and File > New asks to
    // save them.
    void leavingTheDerivationIsAChangeAskedAbout() {
        QTemporaryDir folder;
        const std::string path = folder.filePath("baghouse_measured.seg").toStdString();
        ShellFixture f;
        DeriveAndSaveTheBaghouse(f, path);
        if (QTest::currentTestFailed()) return;
        const std::string saved = testing::ReadFile(path);

        f.ui.clear();
        QVERIFY(testing::GoToScreen("frmGetAirflow"));
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QVERIFY(testing::FileASaveWrites() != saved);
        QVERIFY(FnProjectChangedSinceNoted());
        f.ui.answers = {vbCancel};
        testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileNew"});
        Settle();
        QVERIFY2(f.ui.lastMessage().rfind("Save changes to ", 0) == 0, f.ui.lastMessage().c_str());
        QCOMPARE(g.CurrentFileName, path);
    }

    // The other way round: a reading changed while factors are derived, derived,
    // then typed back as the file holds it and derived again gives the file
    // saved; nothing is asked.
    void aReadingTypedBackWhileDerivingIsNoChange() {
        QTemporaryDir folder;
        ShellFixture f;
        DeriveAndSaveTheBaghouse(f, folder.filePath("baghouse_measured.seg").toStdString());
        if (QTest::currentTestFailed()) return;
        auto* acquisition = qobject_cast<MeasuredGridScreen*>(Front());
        QVERIFY(acquisition);
        const auto derive = [&] { Derive(acquisition); };
        const std::string saved = testing::FileASaveWrites();

        // A hood's measured hood static pressure, as the file holds it.
        int col = -1;
        for (int c = 0; c < kAcquisitionColumns; ++c)
            if (std::string(AcquisitionColumn(c).header) == "SPh") col = c;
        QVERIFY(col > 0);
        Int hood = 0;
        for (Int id = 1; id <= kMaxDuctId && hood == 0; ++id)
            if (g.IdInUse[id] != 0 && FnIsBranchEntry(id) && g.MeasSPh[id] != 0) hood = id;
        QVERIFY2(hood > 0, "no hood with a reading");
        platform::Grid* grid = acquisition->vsGridTable();
        const int row = testing::RowOfId(grid, hood);
        QVERIFY(row > 0);
        const QString asHeld = grid->Text(row, col).trimmed();
        QCOMPARE(asHeld.toFloat(), g.MeasSPh[hood]);

        f.ui.clear();
        testing::TypeInCell(grid, row, col, QString::number(2 * asHeld.toDouble()));
        Settle();
        derive();
        QVERIFY(FnProjectChangedSinceNoted());
        testing::TypeInCell(grid, row, col, asHeld);
        Settle();
        derive();
        const std::string difference = testing::ProjectFileDifference(saved, testing::FileASaveWrites());
        QVERIFY2(difference.empty(), difference.c_str());
        QVERIFY(!FnProjectChangedSinceNoted());
        f.ui.answers = {vbNo};
        testing::ChooseFromMenuBar(Front(), {"mnuFile", "mnuFileNew"});
        Settle();
        for (const auto& m : f.ui.messages)
            QVERIFY2(m.prompt.rfind("Save changes to ", 0) != 0, m.prompt.c_str());
    }

    // Every project file of the suite (the files users' roads left, the
    // damaged ones among them) opened from each screen's File > Open and
    // saved at once writes the file it writes opened from the schematic; a
    // file refused is refused from every screen. A copy in a folder of its
    // own, with its diameter lists beside it.
    void aFileOfTheSuiteOpenedAndSavedAtOnceWritesOneFileFromEveryScreen_data() {
        QTest::addColumn<QString>("file");
        QDirIterator files(TARMELO_TEST_PROJECTS, {"*.seg"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (files.hasNext()) found << files.next();
        found.sort();
        for (const QString& path : found)
            QTest::newRow(qPrintable(QDir(TARMELO_TEST_PROJECTS).relativeFilePath(path))) << path;
    }
    void aFileOfTheSuiteOpenedAndSavedAtOnceWritesOneFileFromEveryScreen() {
        QFETCH(QString, file);
        QTemporaryDir folder;
        for (const QFileInfo& beside : QDir(QFileInfo(file).path()).entryInfoList({"*.seg", "*.dia"}, QDir::Files))
            QFile::copy(beside.filePath(), folder.filePath(beside.fileName()));
        const std::string path = folder.filePath(QFileInfo(file).fileName()).toStdString();
        ShellFixture f;
        StartProgram(f);
        OpenFromFront(f, path);
        const bool opens = g.CurrentFileName == path;
        const std::string fromSchematic = testing::FileASaveWrites();
        QStringList faults;
        for (const char* screen : kScreens) {
            Screen* shown = ShowScreen(screen);
            if (!shown || Front() != shown || !HasFileOpen(shown)) continue;
            OpenFromFront(f, path);
            if ((g.CurrentFileName == path) != opens)
                faults << QString("%1: %2").arg(screen, opens ? "refused" : "opened");
            else if (const std::string d = testing::ProjectFileDifference(fromSchematic, testing::FileASaveWrites());
                     opens && !d.empty())
                faults << QString("%1: %2").arg(screen, QString::fromStdString(d));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The screen of the row looked at with each active duct on each kind:
    // shown, its timers ticked, left for the schematic. The file a save
    // writes and the model are those of the project before the look.
    void aScreenLookedAtWritesNothing_data() {
        ScreensOverHalvesOfTheKindsAsData();
    }
    void aScreenLookedAtWritesNothing() {
        QFETCH(QString, screen);
        QFETCH(bool, firstHalf);
        const std::string name = screen.toStdString();
        QStringList faults;
        for (const testing::ProjectKind* k : KindsOfHalf(firstHalf)) {
            const testing::ProjectKind& kind = *k;
            ShellFixture f;
            StartProgram(f);
            OpenFromFront(f, paths_.at(kind.name));
            // The schematic's own look at the project opened comes first.
            ShowScreen(name == "frmDrawing" ? "frmMain" : "frmDrawing");
            for (const Int active : ActiveDucts()) {
                g.CurrentId = active;
                const std::string before = ProjectFileItems().text;
                const std::unique_ptr<Store> model = SnapshotStore();
                Screen* shown = ShowScreen(name);
                if (shown && !shown->isUnloading()) testing::TickTimers(shown);
                Settle();
                if (Front() == shown && LeftByItsReturn(shown)) {
                    testing::ChooseFromMenuBar(shown, {"mnuReturnToPreviousForm"});
                    Settle();
                }
                ShowScreen(name == "frmDrawing" ? "frmMain" : "frmDrawing");
                const QString on = QString("%1, duct %2 active: ").arg(kind.name).arg(active);
                const std::string difference = testing::ProjectFileDifference(before, ProjectFileItems().text);
                if (!difference.empty()) {
                    faults << on + "the file: " + QString::fromStdString(difference);
                    break;
                }
                const std::unique_ptr<Store> after = ProjectPart(g, *model);
                after->CurrentId = model->CurrentId;
                if (!(*after == *model)) {
                    faults << on + "the model:" + QString::fromStdString(testing::StoreDifferenceText(*model, *after));
                    break;
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

private:
    QTemporaryDir kinds_;
    std::map<std::string, std::string> paths_;
};

TARMELO_TEST_MAIN(LookedAtTest)
#include "looked_at_test.moc"
