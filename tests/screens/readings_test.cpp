// A reading is taken or refused alike on every table that takes it, and one
// a table shows is emptied there: the schematic's table (its measured group
// shown by its hide-columns menu), the measured values grid (Components >
// Measured values) and the data acquisition grid (reached from it), each as
// a user types into it. The file holds a velocity for the duct into the
// fan, which is no hood: a file of an earlier version stored one typed on
// the schematic's table without a word, which the grids then showed and
// could not empty. A file that keeps results for a duct the system cannot
// be computed with once a derivation leaves the duct out says so when it
// opens, and its reading is emptied.
#include "support/test_main.h"

#include <QFile>
#include <QtTest>
#include <string>

#include "engine/entrycheck.h"
#include "model/store.h"
#include "platform/grid.h"
#include "screens/measured/measured_grid_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/main_tm.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/open_through_menus.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"

using namespace tml;
using tml::testing::Reg;
using tml::testing::RunWhileABoxIsUp;
using tml::testing::ShellFixture;

namespace {

constexpr Int kInlet = 639;
constexpr const char* kHalfTheReadings = "kept/derivation_ended_with_half_the_readings.seg";

void Settle() {
    QCoreApplication::sendPostedEvents();
    RunWhileABoxIsUp();
}

// A table as the user finds it: its grid, and the column and title of the
// hood's static pressure, the end static pressure and the velocity.
struct Table {
    platform::Grid* grid = nullptr;
    int hoodSP = 0, endSP = 0, velocity = 0;
    const char *hoodSPTitle = "", *endSPTitle = "", *velocityTitle = "";
};

// The text of a file of the suite, with each line from changed into the
// line into.
QByteArray SuiteFile(const char* file, const QByteArray& from = {}, const QByteArray& into = {}) {
    QFile in(QString(TARMELO_TEST_PROJECTS "/") + file);
    if (!in.open(QIODevice::ReadOnly)) qFatal("no fixture %s", file);
    QByteArray text = in.readAll();
    if (!from.isEmpty()) {
        if (!text.contains(from)) qFatal("no line %s in %s", from.constData(), file);
        text.replace(from, into);
    }
    return text;
}

// The program started on the start-up system with the schematic in front,
// then File > Open of a copy of the suite's file (text, where given, as
// the copy's); the schematic.
Screen* OpenOnTheSchematic(ShellFixture& f, const char* file, const QByteArray& text = {}) {
    ResetStore();
    SetProgramDefaults();
    StartUpModel();
    Screen* schematic = testing::ShowAsRunning("frmDrawing");
    f.ui.whileShown = RunWhileABoxIsUp;
    const QString path = f.folder() + "/opened.seg";
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text.isEmpty() ? SuiteFile(file) : text) < 0)
        qFatal("no copy of %s", file);
    copy.close();
    f.ui.openFiles = {path.toStdString()};
    testing::ChooseFromMenuBar(schematic, {"mnuFile", "mnuFileOpen"});
    Settle();
    if (g.CurrentFileName != path.toStdString()) qFatal("%s did not open", file);
    return schematic;
}

// The measured values grid (Components > Measured values) or the data
// acquisition grid (reached from it), from the schematic.
Table ReachGrid(Screen* schematic, const QString& place) {
    testing::ChooseFromMenuBarByCaption(schematic, {"Components", "Measured values"});
    Settle();
    if (place == "measured values grid")
        return {qobject_cast<MeasuredGridScreen*>(Reg().Find("frmMeas"))->vsGridTable(), 5, 6, 7, "meas SPh",
                "meas SPend", "meas Vel"};
    testing::ChooseFromMenuBar(Reg().Find("frmMeas"), {"mnuAction", "mnuAcquireMeas"});
    Settle();
    return {qobject_cast<MeasuredGridScreen*>(Reg().Find("frmMeasDataAcquisition"))->vsGridTable(), 8, 9, 7, "SPh",
            "SPend", "Vmeas"};
}

// The file holding the inlet's velocity opened; the table of place reached
// as a user reaches it, the duct into the fan shown.
Table Reach(ShellFixture& f, const QString& place) {
    Screen* schematic = OpenOnTheSchematic(f, "history/vmeas_fan_inlet_639.seg");
    if (place == "schematic's table") {
        testing::ChooseFromMenuBar(schematic, {"mnuHideColumns", "mnuHideColumnsChoices(5)"});
        auto* s = static_cast<SchematicScreen*>(schematic);
        s->cboIDs_Click(QString::number(kInlet));
        Settle();
        return {s->InputTable()->grid(), 44, 45, 46, "SPh", "SPend", "Vmeas"};
    }
    return ReachGrid(schematic, place);
}

QString Shown(const Table& t, int col) {
    const int row = testing::RowOfId(t.grid, kInlet);
    return row < 0 ? QString("<no row>") : t.grid->Text(row, col).trimmed();
}

void Type(ShellFixture& f, const Table& t, int col, const QString& typed) {
    f.ui.clear();
    testing::TypeInCell(t.grid, testing::RowOfId(t.grid, kInlet), col, typed);
    Settle();
}

std::string NoHood(const char* title) {
    return std::string("Only a hood, the open end of a branch duct, takes a value under \"") + title +
           "\": FanInlet 639 is no hood. Nothing was stored: " + title + " of duct 639 stays as it was.";
}

}  // namespace

class ReadingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void aReadingIsTakenRefusedAndEmptiedAlikeOnEveryTable_data() {
        QTest::addColumn<QString>("place");
        for (const char* place : {"schematic's table", "measured values grid", "data acquisition grid"})
            QTest::newRow(place) << QString(place);
    }
    // The velocity the file holds for the duct into the fan is shown; a
    // velocity or a hood's static pressure typed for it is refused in
    // words, nothing stored; an end static pressure is taken (a suction
    // gauge's minus read as the magnitude); the velocity held is emptied.
    void aReadingIsTakenRefusedAndEmptiedAlikeOnEveryTable() {
        QFETCH(QString, place);
        ShellFixture f;
        const Table t = Reach(f, place);
        QCOMPARE(g.Vmeas[kInlet], 639.0f);
        QVERIFY2(!t.grid->ColHidden(t.velocity), qPrintable(place));
        QCOMPARE(Shown(t, t.velocity), QString("639"));

        Type(f, t, t.velocity, "700");
        QVERIFY2(f.ui.messages.size() == 1, testing::SaidTo(f.ui).constData());
        QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt), QString::fromStdString(NoHood(t.velocityTitle)));
        QCOMPARE(g.Vmeas[kInlet], 639.0f);
        QCOMPARE(Shown(t, t.velocity), QString("639"));

        Type(f, t, t.hoodSP, "1.5");
        QVERIFY2(f.ui.messages.size() == 1, testing::SaidTo(f.ui).constData());
        QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt), QString::fromStdString(NoHood(t.hoodSPTitle)));
        QCOMPARE(g.MeasSPh[kInlet], 0.0f);

        Type(f, t, t.endSP, "-2.3");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasSPend[kInlet], 2.3f);

        Type(f, t, t.velocity, "");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.Vmeas[kInlet], 0.0f);
        QCOMPARE(Shown(t, t.velocity).toDouble(), 0.0);
        Type(f, t, t.endSP, "0");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasSPend[kInlet], 0.0f);
    }

    // A file saved while factors are derived keeps, for main 140, which has
    // its end static pressure read, results to compute it from once the
    // derivation leaves it out; a velocity among them is far too large.
    // File > Open says so and drops them; then 0 typed as 140's "meas
    // SPend" on the measured values grid is taken (it was refused: the
    // reading could never be emptied).
    void aRecordThatCannotBeComputedWithIsToldAtOpenAndTheReadingEmptied() {
        ShellFixture f;
        Screen* schematic = OpenOnTheSchematic(f, "kept/record_velocity_huge_140.seg");
        const std::string dropped = f.ui.PromptOf("Kept results dropped");
        QVERIFY2(dropped.rfind("The project cannot be computed with the results this file keeps for duct 140 for "
                               "when deriving correction factors leaves it out (error 6 in ComputeSystem): Overflow.",
                               0) == 0,
                 testing::SaidTo(f.ui).constData());
        QVERIFY2(dropped.find("Those results were dropped") != std::string::npos, testing::SaidTo(f.ui).constData());

        testing::ChooseFromMenuBarByCaption(schematic, {"Components", "Measured values"});
        Settle();
        platform::Grid* grid = qobject_cast<MeasuredGridScreen*>(Reg().Find("frmMeas"))->vsGridTable();
        constexpr int kEndSP = 6;
        QVERIFY(g.MeasSPend[140] != 0);
        f.ui.clear();
        testing::TypeInCell(grid, testing::RowOfId(grid, 140), kEndSP, "0");
        Settle();
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasSPend[140], 0.0f);
        QCOMPARE(grid->Text(testing::RowOfId(grid, 140), kEndSP).trimmed().toDouble(), 0.0);
    }

    // A derivation ended with half the readings: the file keeps the results
    // of the ducts into and after the fan for when the derivation leaves
    // them out, and the duct after the fan keeps a humidity ratio of 1E+30.
    // While the duct into the fan has its reading, the duct after it takes
    // the fan's air; with that reading emptied, the results it keeps. File >
    // Open says so and drops them; then 639's "meas SPend" emptied on the
    // measured values grid, or on the data acquisition grid, is taken (it
    // was refused: the reading could never be emptied).
    void aRecordBehindAnotherDuctsReadingIsToldAtOpenAndTheReadingEmptied_data() {
        QTest::addColumn<QString>("place");
        for (const char* place : {"measured values grid", "data acquisition grid"}) QTest::newRow(place) << QString(place);
    }
    void aRecordBehindAnotherDuctsReadingIsToldAtOpenAndTheReadingEmptied() {
        QFETCH(QString, place);
        ShellFixture f;
        Screen* schematic = OpenOnTheSchematic(
            f, kHalfTheReadings,
            SuiteFile(kHalfTheReadings, "641,\"measured: e\",0,2317.0042,0.3331431,4323.6406,70.00001,0.008,18",
                      "641,\"measured: e\",0,2317.0042,0.3331431,4323.6406,70.00001,1E+30,18"));
        const std::string dropped = f.ui.PromptOf("Kept results dropped");
        QVERIFY2(dropped.rfind("The project cannot be computed with the results this file keeps for duct 641 for "
                               "when deriving correction factors leaves it out (error 6 in ComputeSystem): Overflow.",
                               0) == 0,
                 testing::SaidTo(f.ui).constData());
        QVERIFY2(f.ui.PromptOf("Project cannot be computed").empty(), testing::SaidTo(f.ui).constData());
        const Table t = ReachGrid(schematic, place);
        QVERIFY(g.MeasSPend[kInlet] != 0);
        Type(f, t, t.endSP, "");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasSPend[kInlet], 0.0f);
        QVERIFY(FnSystemResultsAreNumbers());
    }

    // The duct into the fan keeps an entry coefficient of -1, which its line
    // "Fh=" reads as none: with its reading emptied on the measured values
    // grid (the data acquisition grid, reached from it, ends the derivation)
    // the save holds the coefficient its open gives, 0 (it held -1, and the
    // open of the save gave 0, another file).
    void aReadingEmptiedBringsBackWhatTheOpenOfTheSaveGives() {
        const QString place = "measured values grid";
        ShellFixture f;
        Screen* schematic =
            OpenOnTheSchematic(f, kHalfTheReadings,
                               SuiteFile(kHalfTheReadings, "639,\"measured: f\",-0.48306787,0,1.0914112,1.25,1.25",
                                         "639,\"measured: f\",-0.48306787,0,1.0914112,1.25,-1"));
        QVERIFY2(f.ui.messages.size() == 1, testing::SaidTo(f.ui).constData());  // "File opened"
        const Table t = ReachGrid(schematic, place);
        Type(f, t, t.endSP, "");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasSPend[kInlet], 0.0f);
        QCOMPARE(g.Fhood[kInlet], 0.0f);
        QVERIFY(testing::FileASaveWrites().find("\r\n639,\"Fh=\",0,") != std::string::npos);
    }

    // An S.I. plant (Units: S.I.): 0 typed as hood 10's measured dry bulb is
    // 0 degrees C, a reading (32 F), taken without a word and shown as typed;
    // an emptied cell takes it out. The cell of a hood with none read is
    // empty: it showed 0, and 0 typed there, the text it showed, was no
    // edit. On the measured values grid and the data acquisition grid, the
    // two tables that take the air measured.
    void zeroTypedAsATemperatureInSIUnitsIsZeroDegreesCelsius_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("column");
        QTest::newRow("measured values grid") << QString("measured values grid") << 8;
        QTest::newRow("data acquisition grid") << QString("data acquisition grid") << 5;
    }
    void zeroTypedAsATemperatureInSIUnitsIsZeroDegreesCelsius() {
        QFETCH(QString, place);
        QFETCH(int, column);
        constexpr Int kHood = 10;
        ShellFixture f;
        const Table t = ReachGrid(OpenOnTheSchematic(f, "calibration/plant_si.seg"), place);
        QVERIFY(g.SIUnits != 0);
        const auto typeAtHood = [&](const QString& typed) {
            f.ui.clear();
            testing::TypeInCell(t.grid, testing::RowOfId(t.grid, kHood), column, typed);
            Settle();
        };
        const auto shown = [&] { return t.grid->Text(testing::RowOfId(t.grid, kHood), column).trimmed(); };
        // No temperature read yet: the cell is empty (a 0 would read as one).
        QCOMPARE(g.MeasTdb[kHood], 0.0f);
        QCOMPARE(shown(), QString());
        typeAtHood("0");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasTdb[kHood], 32.0f);
        QCOMPARE(shown(), QString("0"));
        typeAtHood("25");
        QCOMPARE(g.MeasTdb[kHood], 77.0f);
        typeAtHood("0");
        QCOMPARE(g.MeasTdb[kHood], 32.0f);
        QCOMPARE(shown(), QString("0"));
        typeAtHood("");
        QVERIFY2(f.ui.messages.empty(), testing::SaidTo(f.ui).constData());
        QCOMPARE(g.MeasTdb[kHood], 0.0f);
    }
};

TARMELO_TEST_MAIN(ReadingsTest)
#include "readings_test.moc"
