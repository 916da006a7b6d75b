// A measurement file imported through File > Import is refused when its
// values leave a project that cannot be computed, whether the recompute
// would raise or leave results that are no numbers (a rectangular duct of
// width 1E-20 in.). A file imported into a project that could not be
// computed before is no fault of the file: it is taken, and nothing blames
// it. Through the menu bar, with the message box up as the program runs it
// (posted events, timers and paints running).
#include "support/test_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "files/filecommands.h"
#include "model/store.h"
#include "platform/application.h"
#include "shell/registry.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/txs_file.h"
#include "support/modal_box.h"

using namespace tml;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::ShowAsRunning;
using tml::testing::ShellFixture;

namespace {

constexpr Int kDuct = 20;
constexpr Int kRectangular = 2;
const std::string kFileBlamed = "The project cannot be computed with the values of this file";

std::vector<const testing::ProjectKind*> KindsThat(bool compute) {
    std::vector<const testing::ProjectKind*> kinds;
    for (const testing::ProjectKind& k : testing::ProjectKinds())
        if (k.computes == compute) kinds.push_back(&k);
    return kinds;
}

void KindsAsData(bool compute) {
    QTest::addColumn<int>("kind");
    const auto kinds = KindsThat(compute);
    for (std::size_t k = 0; k < kinds.size(); ++k) QTest::newRow(kinds[k]->name) << static_cast<int>(k);
}



QByteArray Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.title + ": " + m.prompt);
    return all.join("\n").toUtf8();
}

// The project of the kind saved and opened as the user opens it; what the
// open said is cleared.
void SaveAndOpen(const testing::ProjectKind& kind, const QString& folder, testing::FakeUi& ui) {
    const std::string path = testing::SaveProjectKind(kind, folder.toStdString());
    ResetStore();
    SetProgramDefaults();
    if (!OpenProjectFile(path)) qFatal("cannot open the project");
    ui.clear();
}

// A ".tqx" file of the measured-values screen measuring duct 20 of the
// project as it stands (its links), with the size given, at a site of 0 ft.
std::string WriteTqx(const std::string& path, Single dia, Single width, Int shape) {
    return testing::WriteFile(path, testing::TqxFileText(0, {{kDuct, dia, width, shape}}));
}

void ImportThroughTheMenuBar(Screen* s, testing::FakeUi& ui, const std::string& file) {
    ui.openFiles = {file};
    testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileImport"});
    QCoreApplication::sendPostedEvents();
    RunWhileABoxIsUp();
}

}  // namespace

class UncomputableImportTest : public QObject {
    Q_OBJECT
private slots:
    // A duct made rectangular 1E-20 in. wide by the file: the recompute
    // raises nothing, but its results are no numbers. The file is refused
    // as one whose recompute raises is, and the project stays; a file of
    // the duct's own size is taken.
    void aFileWhoseValuesGiveResultsThatAreNoNumbersIsRefused_data() { KindsAsData(true); }
    void aFileWhoseValuesGiveResultsThatAreNoNumbersIsRefused() {
        QFETCH(int, kind);
        ShellFixture f;
        SaveAndOpen(*KindsThat(true)[static_cast<std::size_t>(kind)], f.folder(), f.ui);
        if (g.IdInUse[kDuct] == 0) QSKIP("the kind holds no duct 20");
        Screen* s = ShowAsRunning("frmMeas");
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        const Single dia = g.Dia[kDuct], width = g.Width[kDuct], sph = g.MeasSPh[kDuct];
        const Int shape = g.Shape[kDuct];
        const Single altitude = g.Altitude;

        ImportThroughTheMenuBar(s, f.ui, WriteTqx(f.folder().toStdString() + "/thin.tqx", dia, 1e-20f, kRectangular));
        QVERIFY2(f.ui.messages.size() == 1, Said(f.ui));
        const std::string& told = f.ui.messages[0].prompt;
        QVERIFY2(told.find(kFileBlamed + " (error 6 in ComputeSystem): Overflow.") != std::string::npos, told.c_str());
        QVERIFY2(told.find("File problem. Not a programming error.") != std::string::npos, told.c_str());
        QCOMPARE(g.Shape[kDuct], shape);
        QCOMPARE(g.Width[kDuct], width);
        QCOMPARE(g.MeasSPh[kDuct], sph);
        QCOMPARE(g.Altitude, altitude);

        f.ui.clear();
        ImportThroughTheMenuBar(s, f.ui, WriteTqx(f.folder().toStdString() + "/own.tqx", dia, width, shape));
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        QCOMPARE(g.MeasSPh[kDuct], -2.25f);
    }

    // A project that could not be computed before the import, of either
    // kind: a sound file is taken ("Project cannot be computed" may be told
    // once of the project the import left), and no message blames the
    // file. The ".tqx" file of the measured-values screen and the ".txs"
    // file of the junction screen alike.
    void aFileIsTakenIntoAProjectThatCouldNotBeComputed_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("tqx");
        const auto kinds = KindsThat(false);
        if (kinds.size() < 2) qFatal("the catalogue holds fewer than two kinds that cannot be computed");
        for (std::size_t k = 0; k < kinds.size(); ++k)
            for (const bool tqx : {true, false})
                QTest::addRow("%s/%s", kinds[k]->name, tqx ? "tqx" : "txs") << static_cast<int>(k) << tqx;
    }
    void aFileIsTakenIntoAProjectThatCouldNotBeComputed() {
        QFETCH(int, kind);
        QFETCH(bool, tqx);
        ShellFixture f;
        // A sound measurement file of the start-up system.
        testing::BuildStartUpSystem();
        g.MeasSPh[kDuct] = -2.25f;
        const std::string txs =
            testing::WriteFile(f.folder().toStdString() + "/site.txs",
                               testing::TxsFileText(f.folder().toStdString() + "/site.TXH", "TM_meas"));
        SaveAndOpen(*KindsThat(false)[static_cast<std::size_t>(kind)], f.folder(), f.ui);
        QCOMPARE(g.MeasSPh[kDuct], 0.0f);
        Screen* s = ShowAsRunning(tqx ? "frmMeas" : "frmJunctionMisc");
        QVERIFY2(f.ui.messages.empty(), Said(f.ui));
        f.ui.whileShown = RunWhileABoxIsUp;
        const std::string file =
            tqx ? WriteTqx(f.folder().toStdString() + "/site.tqx", g.Dia[kDuct], g.Width[kDuct], g.Shape[kDuct]) : txs;

        ImportThroughTheMenuBar(s, f.ui, file);
        QCOMPARE(g.MeasSPh[kDuct], -2.25f);
        QVERIFY2(f.ui.messages.size() <= 1, Said(f.ui));
        for (const auto& m : f.ui.messages) {
            QVERIFY2(m.prompt.find(kFileBlamed) == std::string::npos, Said(f.ui));
            QCOMPARE(m.title, std::string("Project cannot be computed"));
        }
    }
};

// The program's own application object: a timer's tick reaches the screens
// through it, as in the running program.
static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    UncomputableImportTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "uncomputable_import_test.moc"
