// A hood read without a velocity computes, while measured values are used
// (measured mode, or correction factors being derived), with the airflow of
// its design: worked out at each recompute from every input that airflow is
// made of, as outside the modes. Those inputs are the variables of the
// table its airflow on its basis is worked out from: its input airflow and
// the take-off that forms one, the basis it is given on, its air (dry bulb,
// relative humidity, humidity ratio) and the site's altitude; the duct's
// static pressure, the one result the density reads, each recompute works
// out anew.
//
// Each input given in the modes is checked against the same project with
// the modes ended first, the value given there and carried back into the
// modes: the results in the modes are the same, the design the modes give
// back when they end is the same, and the airflow beside the hood's basis is
// the one given. "Carried back" is the project as it stood in the modes with
// every change the value made to the design put where the modes keep the
// design: a hood's input airflow and basis in the design they keep for it
// (and in its own inputs where those still hold it), its air where they keep
// its design air, anything else in place; and a hood read without a velocity
// whose design airflow the change moved takes that design's standard
// airflow where the modes hold one for it (the airflow a derivation starts
// from; the airflow of the basis of a measured velocity).
//
// And the roads of the files users keep: the airflow shown beside a basis
// is the one given, and what is typed counts at once as it counts when the
// modes end.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/airflowbasis.h"
#include "engine/inputtable.h"
#include "engine/measured.h"
#include "engine/system.h"
#include "files/filecommands.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "model/tree.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/widgets.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/measured/measured_values_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "screens/settings/defaults_screen.h"
#include "support/airflow_places.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ProjectKind;
using tml::testing::ProjectKinds;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::Settle;
using tml::testing::ShellFixture;
using tml::testing::Show;
using tml::testing::ShownNumber;

namespace {

const std::string kPlant = TARMELO_TEST_PROJECTS "/calibration/derivation_plant.seg";
const std::string kReadings = TARMELO_TEST_PROJECTS "/calibration/measured_readings_design.seg";

// Columns of the airflow screen's grid and of the duct tables.
constexpr int kAirflowQinput = 2, kAirflowBasis = 3, kAirflowTdb = 4, kAirflowRelHum = 7, kAirflowH2O = 8;
constexpr int kTableTduct = 7, kTableBasis = 10, kTableMinQ = 11, kTableSpVtake = 15, kTableSpDtake = 16;
constexpr int kAltitudeBox = 13;

// The inputs a hood's airflow on its basis is made of, each as the user
// gives it: the variable of the table it is, the place and the text.
enum class Input { Airflow, Basis, TakeoffDiameter, TakeoffVelocity, DryBulb, RelativeHumidity, HumidityRatio, Altitude };
struct InputRow {
    Input input;
    const char* name;  // the row's name
    Int varNo;         // 0 for the basis, which is no variable of the table
    const char* variable;  // the table's name of it
    const char* typed;
};
constexpr InputRow kInputs[] = {
    {Input::Airflow, "input airflow", 301, "minimum airflow", "1500"},
    {Input::Basis, "basis", 0, "", ""},
    {Input::TakeoffDiameter, "take-off diameter", 349, "specified takeoff diameter", "6"},
    {Input::TakeoffVelocity, "take-off velocity", 348, "specified takeoff velocity", "4000"},
    {Input::DryBulb, "dry bulb", 344, "duct temperature", "150"},
    {Input::RelativeHumidity, "relative humidity", 345, "relative humidity", "90"},
    {Input::HumidityRatio, "humidity ratio", 343, "humidity mass ratio", "0.012"},
    {Input::Altitude, "site altitude", 503, "Altitude", "5000"},
};

// The airflow in the duct a take-off of 6 in. at 4000 fpm forms (cfm).
const double kTakeoffAirflow = 3.141592653589793 * 0.25 * 0.25 * 4000;

// A project in the modes with a hood read without a velocity, as a user
// makes it: a kind of the catalogue, or a file users keep opened through
// File > Open (and its factors being derived by the Action menu's "Compute
// Fcorr values now" where it opens without).
struct Project {
    std::string name;
    const ProjectKind* kind = nullptr;
    std::string file;  // derived by the Action menu where it opens without
    Int hood = 40;
    bool hoodLeftOut = false;  // its end static pressure emptied too
};

std::vector<Project> ProjectsInTheModes() {
    std::vector<Project> projects;
    for (const ProjectKind& k : ProjectKinds()) {
        if (!k.measured || !k.computes) continue;
        projects.push_back({k.name, &k, ""});
        // Where factors are derived, a hood without an end static pressure
        // is left out of the derivation (Make tells where they are not).
        projects.push_back({std::string(k.name) + ", hood 40 left out", &k, "", 40, true});
    }
    projects.push_back({"measured_readings_design.seg, derived by the menu", nullptr, kReadings, 40});
    projects.push_back({"derivation_plant.seg, hood 30", nullptr, kPlant, 30});
    projects.push_back({"derivation_plant.seg, hood 40 left out", nullptr, kPlant, 40, true});
    return projects;
}

// The project made, in the modes, its hood read without a velocity (and
// left out of the derivation where the project asks it). False where it
// cannot be made so; no project where a hood left out is asked of a project
// that derives no factors.
enum class Made { Made, NotMade, NoSuchProject };
Made Make(testing::FakeUi& ui, const Project& p) {
    using namespace testing::kinds_detail;
    if (p.kind != nullptr) {
        p.kind->build();
        ComputeSystem();
    } else if (!testing::OpenAndDerive(ui, p.file)) {
        return Made::NotMade;
    }
    if (p.hoodLeftOut && g.ComputeFcorrNow == 0) return Made::NoSuchProject;
    if (g.Vmeas[p.hood] != 0) TypeReading(p.hood, kVmeasColumn, "");
    if (p.hoodLeftOut && g.MeasSPend[p.hood] != 0) TypeReading(p.hood, kSPendColumn, "");
    const bool made = testing::InTheModes() && FnHoodAirflowIsDesignInModes(p.hood) &&
                      (!p.hoodLeftOut || FnSkippedForCorrectionFactors(p.hood));
    return made ? Made::Made : Made::NotMade;
}

// A value typed into the hood's cell of a duct table, as the table stores an
// entry, and the recompute after it.
void StoreInTable(Int hood, int col, const std::string& text) {
    QVERIFY2(StoreInputTableEdit(InputTableKind::QuickInputs, hood, col, text).stored, text.c_str());
    ComputeSystem();
}

// The hood's design given on the basis of the row before the input: the
// basis, and the half of the take-off the row does not give. A design the
// modes do not hold (a file saved while deriving by a version that kept
// none), given first as the airflow the hood keeps, so that the modes end
// with it.
void ReadyTheHood(Int hood, Int basis, Input input) {
    if (testing::InTheModes() && g.KeptDuctDesign[hood].kept &&
        g.KeptDuctDesign[hood].Qinputbasis == kBasisMeasuredVelocity) {
        char airflow[32];
        std::snprintf(airflow, sizeof airflow, "%.9g", static_cast<double>(g.Qdry[hood]));
        StoreInTable(hood, kTableMinQ, airflow);
    }
    if (FnAirflowBasisOfId(hood) != basis) StoreInTable(hood, kTableBasis, FnQinputBasisText(basis));
    if (input == Input::TakeoffDiameter) StoreInTable(hood, kTableSpVtake, "4000");
    if (input == Input::TakeoffVelocity) StoreInTable(hood, kTableSpDtake, "6");
}

// The basis the basis row gives: the next one.
Int NextBasis(Int basis) { return static_cast<Int>((basis + 1) % 3); }

// What the airflow screen shows of the hood: its basis and the airflow
// beside it.
tml::testing::ShownAirflow OnTheAirflowScreen(Int hood) {
    return tml::testing::ShowBasisPlace(tml::testing::BasisPlace::TypeOfQCell, hood);
}

// The input given at its place, as a user gives it.
void Give(const InputRow& row, Int hood) {
    const auto typeOnTheAirflowScreen = [hood](int col, const QString& text) {
        platform::Grid* grid = Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, hood), col, text);
    };
    switch (row.input) {
    case Input::Airflow: typeOnTheAirflowScreen(kAirflowQinput, row.typed); break;
    case Input::Basis:
        typeOnTheAirflowScreen(kAirflowBasis, QString::fromStdString(FnQinputBasisText(NextBasis(FnAirflowBasisOfId(hood)))));
        break;
    case Input::TakeoffDiameter:
    case Input::TakeoffVelocity: {
        ColumnGroupSwitch(3) = kTrue;  // the "Airflow Estimate" columns shown
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", hood)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, hood),
                            row.input == Input::TakeoffDiameter ? kTableSpDtake : kTableSpVtake, row.typed);
        break;
    }
    case Input::DryBulb: typeOnTheAirflowScreen(kAirflowTdb, row.typed); break;
    case Input::RelativeHumidity: typeOnTheAirflowScreen(kAirflowRelHum, row.typed); break;
    case Input::HumidityRatio: typeOnTheAirflowScreen(kAirflowH2O, row.typed); break;
    case Input::Altitude: {
        auto* s = Show<DefaultsScreen>("frmDefaults", 0);
        auto* box = s->findChild<QLineEdit*>(QString("txtDefaultValue(%1)").arg(kAltitudeBox));
        QVERIFY(box);
        testing::EnterInBox(box, row.typed);
        break;
    }
    }
    Settle();
}

// The design airflow of the hood, its basis and airflow as given, where the
// modes keep it and where its own inputs hold it; a design kept on the basis
// of a measured velocity (a file that kept none) is the standard airflow
// the hood holds, at NTP.
struct DesignAirflow {
    Int basis;
    double airflow;
};
DesignAirflow DesignOf(Int hood) {
    const DuctDesign& kept = g.KeptDuctDesign[hood];
    if (kept.kept && kept.Qinputbasis >= 0 && kept.Qinputbasis <= 2) return {kept.Qinputbasis, kept.Qinput};
    if (kept.kept || g.Qinputbasis[hood] == kBasisMeasuredVelocity) return {kBasisDryAirNtp, g.Qdry[hood]};
    return {g.Qinputbasis[hood], g.Qinput[hood]};
}

// The standard airflow of an airflow given on a basis at the hood's air,
// static pressure and site as the model holds them now: the pressure-altitude
// law, the density factor and the actual volume per standard volume, and
// the conversion of each basis.
double StandardAirflow(Int hood, const DesignAirflow& d) {
    const double ratio = std::pow(1 - 6.73e-6 * g.Altitude, 5.258);
    const double br = ratio < 0.4 ? 1.0 : ratio;
    const double w = g.H2O[hood], t = g.Tdb[hood], sp = g.DuctSP[hood];
    double df = (1 + w) / (1 + 1.607 * w) * 530 / (460 + t) * (408 * br + sp) / 408;
    if (df < 0.3 || df > 2.0) df = 1;
    double r = (1 + w * 28.94 / 18) / df;
    if (r < 0.01) r = 1;
    r = std::clamp(r, 0.3, 3.0);
    switch (d.basis) {
    case kBasisAltitude: return br * d.airflow;
    case kBasisInDuct: return d.airflow / r;
    default: return d.airflow;
    }
}

// The file a save writes, less what the modes hold of their own: the lines
// reserved for measured data (the design kept, the airflows a derivation
// starts from, what a duct left out of it keeps), and the input airflow and
// basis of a hood whose airflow is worked out from the design kept, which
// hold what the modes gave it (the basis of a measured velocity, the airflow
// in the duct) or what was typed there.
std::string ResultsInTheModes() {
    std::vector<std::string> lines = testing::ProjectFileLines(testing::FileASaveWrites());
    std::vector<std::string> kept;
    for (std::string& line : lines) {
        if (line.find("\"measured: ") != std::string::npos) continue;
        const std::size_t qt = line.find(",\"QT=\",");
        if (qt != std::string::npos && FnAirflowWorkedOutFromKeptDesign(static_cast<Int>(std::stoi(line.substr(0, qt))))) {
            std::vector<std::string> items = testing::ItemsOfLine(line);
            items[4] = items[7] = "_";
            line = testing::LineOfItems(items);
        }
        kept.push_back(line);
    }
    return testing::JoinedProjectFileLines(kept);
}

// The project in the modes (inModes) with the change a value typed made to
// the design after the modes ended (ended, before: typed, after) put where
// the modes keep the design.
std::unique_ptr<Store> CarriedBack(const Store& inModes, const Store& ended, const Store& typed) {
    auto c = std::make_unique<Store>(inModes);
    const auto same = [](Single a, Single b) { return SameSingle(a, b); };
    for (Int id = 1; id <= kMaxDuctId; ++id) {
        if (inModes.IdInUse[id] == 0) continue;
        DuctDesign& kept = c->KeptDuctDesign[id];
        if (!same(ended.Qinput[id], typed.Qinput[id]) || ended.Qinputbasis[id] != typed.Qinputbasis[id]) {
            if (kept.kept) {
                kept.Qinput = typed.Qinput[id];
                kept.Qinputbasis = typed.Qinputbasis[id];
            }
            // Its own inputs hold its design where the modes do not write
            // over them.
            if (inModes.ComputeFcorrNow == 0 && inModes.Qinputbasis[id] != kBasisMeasuredVelocity) {
                c->Qinput[id] = typed.Qinput[id];
                c->Qinputbasis[id] = typed.Qinputbasis[id];
            }
        }
        if (!same(ended.Tdb[id], typed.Tdb[id]) || !same(ended.H2O[id], typed.H2O[id]) ||
            !same(ended.RelHum[id], typed.RelHum[id]) || ended.PsychInputPair[id] != typed.PsychInputPair[id]) {
            if (kept.airKept) {
                kept.Tdb = typed.Tdb[id];
                kept.H2O = typed.H2O[id];
            } else {
                c->Tdb[id] = typed.Tdb[id];
                c->H2O[id] = typed.H2O[id];
                c->RelHum[id] = typed.RelHum[id];
                c->PsychInputPair[id] = typed.PsychInputPair[id];
            }
        }
        c->TakeoffDiameter[id] = typed.TakeoffDiameter[id];
        c->TakeoffVelocity[id] = typed.TakeoffVelocity[id];
        if (same(ended.Qdry[id], typed.Qdry[id])) continue;
        if (inModes.QdryAtDerivationStart[id] >= 0.1f) c->QdryAtDerivationStart[id] = typed.Qdry[id];
        if (inModes.ComputeFcorrNow == 0 && inModes.Qinputbasis[id] == kBasisMeasuredVelocity &&
            inModes.Vmeas[id] < 0.1f)
            c->Qdry[id] = typed.Qdry[id];
    }
    c->Altitude = typed.Altitude;
    c->BarometricRatio = typed.BarometricRatio;
    c->BarometricPressure = typed.BarometricPressure;
    return c;
}

// A store put in the model as the program holds a project: no screen of
// the one before.
void PutInTheModel(const Store& s) {
    Reg().UnloadAll();
    tml::testing::FlushUnloads();
    RestoreStore(s);
    testing::ShowAsRunning("frmBegin");
}

// The modes ended on the measured values screen, and its Refresh: the
// recompute after the modes, which forms the dry airflow of a design from
// its pressures outside them.
void EndTheModesAndRefresh() {
    testing::EndTheModesOnTheMeasuredScreen(true);
    auto* meas = Show<MeasuredValuesScreen>("frmMeas", g.CurrentId);
    QTest::mouseClick(meas->cmdRefresh(), Qt::LeftButton);
    Settle();
}

QString Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt);
    return all.join("\n");
}

QString Versus(double held, double expected) {
    return QString("%1 for %2").arg(held, 0, 'g', 9).arg(expected, 0, 'g', 9);
}

// The hood's air typed at a cell (the user's action ended), nothing told;
// the airflow screen shows its basis and the airflow given beside it, and the
// hood computes with the standard airflow that gives now.
void ExpectTakenAsDesign(testing::FakeUi& ui, Int hood, Int basis, const QString& airflow, double given) {
    Settle();
    QVERIFY2(ui.messages.empty(), qPrintable(Said(ui)));
    const tml::testing::ShownAirflow shown = OnTheAirflowScreen(hood);
    QCOMPARE(shown.basis, QString::fromStdString(FnQinputBasisText(basis)));
    QCOMPARE(shown.airflow, airflow);
    const double expected = StandardAirflow(hood, {basis, given});
    QVERIFY2(std::fabs(g.Qdry[hood] - expected) <= 1e-4 * expected, qPrintable(Versus(g.Qdry[hood], expected)));
}

// measured_readings_design.seg opened through File > Open in the program as
// it stands; on the airflow screen hood 40 (1,200 cfm, read without a
// velocity) given "Q in duct", then Components > Measured values, "Compute
// Fcorr values now" in the Action menu; the hood's air typed at a place
// (screen, col): taken as its design, computed with at once, the fan drawing
// what it gives up, and the design when the modes end, of the dry airflow
// given.
void ExpectTheAirTypedCountsAtOnce(testing::FakeUi& ui, const QString& screen, int col, const QString& typed,
                                   double dryAirflowAtTheEnd) {
    QVERIFY(testing::ChooseToOpenOnTheNavigationScreen(ui, kReadings));
    QCOMPARE(testing::GiveBasisAt(tml::testing::BasisPlace::TypeOfQCell, 40, kBasisInDuct).basis, QString("Q in duct"));
    QVERIFY(testing::DeriveByTheActionMenu(Reg().FrontScreen()));
    QCOMPARE(OnTheAirflowScreen(40).airflow, QString("1,200"));
    const Single hoodBefore = g.Qdry[40], fanBefore = testing::FanAirflow();
    ui.clear();

    platform::Grid* grid = testing::AirPlaceGrid(screen, 40);
    testing::TypeInCell(grid, RowOfId(grid, 40), col, typed);
    ExpectTakenAsDesign(ui, 40, kBasisInDuct, "1,200", 1200);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(std::fabs(g.Qdry[40] - hoodBefore) > 10, qPrintable(Versus(g.Qdry[40], hoodBefore)));
    const double drawn = testing::FanAirflow() - fanBefore, givenUp = g.Qdry[40] - hoodBefore;
    QVERIFY2(std::fabs(drawn - givenUp) <= 0.01 * std::fabs(givenUp) + 1, qPrintable(Versus(drawn, givenUp)));

    EndTheModesAndRefresh();
    QVERIFY(!testing::InTheModes());
    QCOMPARE(g.Qinputbasis[40], Int{kBasisInDuct});
    QCOMPARE(g.Qinput[40], 1200.0f);
    QVERIFY2(std::fabs(g.Qdry[40] - dryAirflowAtTheEnd) <= 0.05, qPrintable(Versus(g.Qdry[40], dryAirflowAtTheEnd)));
}

}  // namespace

class DesignAirflowInModesTest : public QObject {
    Q_OBJECT
private slots:
    // The variables of the rows are those of the table.
    void theInputsAreTheTablesVariables() {
        for (const InputRow& row : kInputs) {
            if (row.varNo == 0) continue;
            std::string name;
            Int unitKind = 0;
            Single low = 0, high = 0, min = 0, max = 0;
            GetVariableInfo(40, row.varNo, name, unitKind, low, high, min, max);
            QCOMPARE(QString::fromStdString(name), QString(row.variable));
        }
    }

    // A row an input and a basis of the hood's design.
    void eachInputCountsInTheModesAsOnceTheyEnd_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("basis");
        for (std::size_t i = 0; i < std::size(kInputs); ++i)
            for (Int basis = 0; basis <= 2; ++basis)
                QTest::newRow((std::string(kInputs[i].name) + ", " + FnQinputBasisText(basis)).c_str())
                    << static_cast<int>(i) << static_cast<int>(basis);
    }
    void eachInputCountsInTheModesAsOnceTheyEnd() {
        QFETCH(int, input);
        QFETCH(int, basis);
        const InputRow& row = kInputs[input];
        int tried = 0;
        for (const Project& p : ProjectsInTheModes()) {
            const QString at = QString::fromStdString(p.name) + ": ";
            ShellFixture f;
            const Made made = Make(f.ui, p);
            if (made == Made::NoSuchProject) continue;
            QVERIFY2(made == Made::Made, qPrintable(at + "not made"));
            ReadyTheHood(p.hood, static_cast<Int>(basis), row.input);
            if (QTest::currentTestFailed()) return;
            ++tried;
            const auto inModes = std::make_unique<Store>(g);
            const tml::testing::ShownAirflow before = OnTheAirflowScreen(p.hood);
            DesignAirflow design = DesignOf(p.hood);

            // Given in the modes: taken at once, shown as given.
            f.ui.clear();
            Give(row, p.hood);
            QVERIFY2(f.ui.messages.empty(), qPrintable(at + Said(f.ui)));
            QVERIFY2(testing::InTheModes(), qPrintable(at + "the modes ended"));
            // A variable the hood holds itself: stored as typed (its input
            // airflow the modes keep in its design).
            if (row.varNo != 0 && row.input != Input::RelativeHumidity && row.input != Input::Airflow)
                QVERIFY2(FnValueOfVariableNo(row.varNo, row.input == Input::Altitude ? Int{0} : p.hood) ==
                             FnStoredValueOfTyped(row.varNo, std::stod(row.typed)),
                         qPrintable(at + "not stored"));
            const tml::testing::ShownAirflow shown = OnTheAirflowScreen(p.hood);
            switch (row.input) {
            case Input::Airflow:
                design.airflow = 1500;
                QCOMPARE(shown.basis, before.basis);
                QVERIFY2(ShownNumber(shown.airflow) == 1500, qPrintable(at + shown.airflow));
                break;
            case Input::Basis:
                design.basis = NextBasis(design.basis);
                QCOMPARE(shown.basis, QString::fromStdString(FnQinputBasisText(design.basis)));
                QVERIFY2(shown.airflow == before.airflow, qPrintable(at + shown.airflow + " for " + before.airflow));
                break;
            case Input::TakeoffDiameter:
            case Input::TakeoffVelocity:
                design = {kBasisInDuct, kTakeoffAirflow};
                QCOMPARE(shown.basis, QString("Q in duct"));
                QVERIFY2(std::fabs(ShownNumber(shown.airflow) - kTakeoffAirflow) < 0.05, qPrintable(at + shown.airflow));
                break;
            default:
                QVERIFY2(shown.basis == before.basis && shown.airflow == before.airflow,
                         qPrintable(at + shown.basis + " " + shown.airflow + " for " + before.basis + " " +
                                    before.airflow));
                break;
            }
            // The hood computes at once with the standard airflow its design
            // gives at its air, pressure and site now.
            const double expected = StandardAirflow(p.hood, design);
            QVERIFY2(std::fabs(g.Qdry[p.hood] - expected) <= 1e-4 * expected,
                     qPrintable(at + "hood computes with " + Versus(g.Qdry[p.hood], expected)));
            const std::string results = ResultsInTheModes();
            // Saved in the modes: the file keeps what the session holds.
            const std::string saved = (f.folder() + "/in_the_modes.seg").toStdString();
            g.CurrentFileName = saved;
            QVERIFY2(OpenOrSaveFile(kTrue, saved, ".SEG") != 0, qPrintable(at + "not saved"));
            const std::string session = testing::FileASaveWrites();
            testing::EndTheModes();
            const std::string endedAfter = testing::FileASaveWrites();

            // Opened in a program just started: the project the session had,
            // which ends the modes as the session does.
            testing::StartProgramHoldingNothing();
            QVERIFY2(testing::OpenThroughTheFileMenu(f.ui, saved), qPrintable(at + Said(f.ui)));
            std::string reopened = testing::ProjectFileDifference(session, testing::FileASaveWrites());
            QVERIFY2(reopened.empty(), qPrintable(at + "reopened: " + QString::fromStdString(reopened)));
            testing::EndTheModes();
            reopened = testing::ProjectFileDifference(endedAfter, testing::FileASaveWrites());
            QVERIFY2(reopened.empty(), qPrintable(at + "reopened, the modes ended: " + QString::fromStdString(reopened)));
            f.ui.clear();

            // The modes ended first, the value given after.
            PutInTheModel(*inModes);
            testing::EndTheModes();
            const auto ended = std::make_unique<Store>(g);
            Give(row, p.hood);
            QVERIFY2(f.ui.messages.empty(), qPrintable(at + Said(f.ui)));
            const std::string difference = testing::ProjectFileDifference(endedAfter, testing::FileASaveWrites());
            QVERIFY2(difference.empty(), qPrintable(at + "the design when the modes end: " +
                                                    QString::fromStdString(difference)));
            const auto typed = std::make_unique<Store>(g);

            // Carried back into the modes: the same results.
            PutInTheModel(*CarriedBack(*inModes, *ended, *typed));
            ComputeSystem();
            const std::string carried = testing::ProjectFileDifference(results, ResultsInTheModes());
            QVERIFY2(carried.empty(), qPrintable(at + "carried back: " + QString::fromStdString(carried)));
        }
        QVERIFY(tried >= 8);
    }

    // measured_readings_design.seg opened through File > Open; on the airflow
    // screen hood 40 (1,200 cfm, read without a velocity) given "Q in duct",
    // then Components > Measured values, "Compute Fcorr values now" in the
    // Action menu; the hood's air typed at each place a user types it. No
    // message; beside "Q in duct" stands the airflow given, 1,200; the hood
    // computes at once with the standard airflow 1,200 cfm in the duct gives
    // at its new air (no velocity read elsewhere changes: the fan draws what
    // it gives up); when the modes end on the measured values screen the
    // design is 1,200 cfm in the duct, 1,018.5 cfm of dry air at 150 F, 1,155.7
    // at 90 % relative humidity.
    void theAirTypedForAHoodWhoseAirflowIsInTheDuctCountsAtOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("dryAirflowAtTheEnd");
        QTest::newRow("airflow screen, Tdb") << "frmGetAirflow" << kAirflowTdb << "150" << 1018.5;
        QTest::newRow("airflow screen, RH") << "frmGetAirflow" << kAirflowRelHum << "90" << 1155.7;
        QTest::newRow("Quick inputs, Tduct") << "frmQuickInput" << kTableTduct << "150" << 1018.5;
        QTest::newRow("the schematic's table, Tduct") << "frmDrawing" << kTableTduct << "150" << 1018.5;
    }
    void theAirTypedForAHoodWhoseAirflowIsInTheDuctCountsAtOnce() {
        QFETCH(QString, screen);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(double, dryAirflowAtTheEnd);
        ShellFixture f;
        testing::BuildStartUpSystem();
        ExpectTheAirTypedCountsAtOnce(f.ui, screen, col, typed, dryAirflowAtTheEnd);
    }

    // The same road, Tdb typed on the airflow screen, in a program that held
    // another kind of project before, merely made or worked on.
    void theAirTypedCountsAtOnceAfterOtherWork() {
        for (const testing::ProgramBefore& before : testing::ProgramsBefore(testing::ProjectKindNamed("measured and Fcorr"))) {
            ShellFixture f;
            before.make();
            ExpectTheAirTypedCountsAtOnce(f.ui, "frmGetAirflow", kAirflowTdb, "150", 1018.5);
            if (QTest::currentTestFailed()) QFAIL(before.name.c_str());
        }
    }

    // The same file, hood 40 given "Qaltitude" on the airflow screen, its
    // factors derived, then the site's altitude typed on the defaults screen:
    // 0 -> 5000 ft. Beside "Qaltitude" stands the airflow given, 1,200; the
    // hood computes at once with 1,200 cfm at the pressure of 5000 ft,
    // 1,002.3 cfm of dry air, the design the modes give back when they end.
    void theSitesAltitudeCountsAtOnceForAHoodWhoseAirflowIsAtTheSite() {
        ShellFixture f;
        QVERIFY(testing::OpenOnTheNavigationScreen(f.ui, kReadings));
        QVERIFY(testing::GiveBasisAt(tml::testing::BasisPlace::TypeOfQCell, 40, kBasisAltitude).basis == "Qaltitude");
        QVERIFY(testing::DeriveByTheActionMenu(Reg().FrontScreen()));
        QCOMPARE(g.Altitude, 0.0f);
        f.ui.clear();
        Give(kInputs[std::size(kInputs) - 1], 40);
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        QCOMPARE(g.Altitude, 5000.0f);
        const tml::testing::ShownAirflow shown = OnTheAirflowScreen(40);
        QCOMPARE(shown.basis, QString("Qaltitude"));
        QCOMPARE(shown.airflow, QString("1,200"));
        QVERIFY2(std::fabs(g.Qdry[40] - 1002.3) <= 0.05, qPrintable(Versus(g.Qdry[40], 1002.3)));
        EndTheModesAndRefresh();
        QVERIFY(!testing::InTheModes());
        QCOMPARE(g.Qinputbasis[40], Int{kBasisAltitude});
        QCOMPARE(g.Qinput[40], 1200.0f);
        QVERIFY2(std::fabs(g.Qdry[40] - 1002.3) <= 0.05, qPrintable(Versus(g.Qdry[40], 1002.3)));
    }

    // derivation_plant.seg opened through File > Open, its factors being
    // derived: on the airflow screen hood 30 (read without a velocity) given
    // 900, "Q in duct" and a dry bulb of 150. Beside "Q in duct" stands 900;
    // the hood computes at once with the dry airflow 900 cfm in the duct gives
    // at 150 F, 679.3 cfm once the modes end.
    void anAirflowBasisAndAirGivenWhileDerivingCountAtOnce() {
        ShellFixture f;
        QVERIFY(testing::OpenAndDerive(f.ui, kPlant));
        platform::Grid* grid = Show<AirflowScreen>("frmGetAirflow", 30)->vsGridTable();
        f.ui.clear();
        testing::TypeInCell(grid, RowOfId(grid, 30), kAirflowQinput, "900");
        Settle();
        QCOMPARE(testing::GiveBasisAt(tml::testing::BasisPlace::TypeOfQCell, 30, kBasisInDuct).airflow, QString("900.0"));
        grid = Show<AirflowScreen>("frmGetAirflow", 30)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, 30), kAirflowTdb, "150");
        ExpectTakenAsDesign(f.ui, 30, kBasisInDuct, "900.0", 900);
        if (QTest::currentTestFailed()) return;
        EndTheModesAndRefresh();
        QVERIFY(!testing::InTheModes());
        QCOMPARE(g.Qinput[30], 900.0f);
        QVERIFY2(std::fabs(g.Qdry[30] - 679.3) <= 0.05, qPrintable(Versus(g.Qdry[30], 679.3)));
    }

    // derivation_plant.seg, factors being derived: "Q in duct" picked on the
    // airflow screen for hood 30 beside its 800.0 reads 800.0; a take-off of
    // 6 in. at 4000 fpm given to it on Quick inputs reads the 785.4 cfm in the
    // duct it forms; and in measured mode, once the derivation has ended,
    // "Q in duct" picked for hood 40 beside its 1,000 reads 1,000: the airflow
    // beside a basis is the one given, however the air and pressures move its
    // dry airflow.
    void theAirflowBesideTheBasisIsTheOneGiven() {
        ShellFixture f;
        QVERIFY(testing::OpenAndDerive(f.ui, kPlant));
        using testing::BasisPlace;
        QCOMPARE(OnTheAirflowScreen(30).airflow, QString("800.0"));
        f.ui.clear();
        tml::testing::ShownAirflow shown = testing::PickBasisAt(BasisPlace::TypeOfQCell, 30, kBasisInDuct);
        QCOMPARE(shown.basis, QString("Q in duct"));
        QCOMPARE(shown.airflow, QString("800.0"));

        ColumnGroupSwitch(3) = kTrue;  // the "Airflow Estimate" columns shown
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", 30)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, 30), kTableSpDtake, "6");
        Settle();
        grid = Show<QuickInputScreen>("frmQuickInput", 30)->vsGridTable();
        testing::TypeInCell(grid, RowOfId(grid, 30), kTableSpVtake, "4000");
        Settle();
        QCOMPARE(OnTheAirflowScreen(30).airflow, QString("785.4"));

        testing::EndTheModesOnTheMeasuredScreen(false);
        QVERIFY(g.ComputeFcorrNow == 0 && g.UseMeasuredValues != 0);
        QCOMPARE(OnTheAirflowScreen(40).airflow, QString("1,000"));
        shown = testing::PickBasisAt(BasisPlace::TypeOfQCell, 40, kBasisInDuct);
        QCOMPARE(shown.basis, QString("Q in duct"));
        QCOMPARE(shown.airflow, QString("1,000"));
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
    }
};

TARMELO_TEST_MAIN(DesignAirflowInModesTest)
#include "design_airflow_in_modes_test.moc"
