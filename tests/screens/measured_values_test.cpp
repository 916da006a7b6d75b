// The measured-values screen: the measured round trip typed as a user types
// it, the 9 s tick that only shows the modes, the modes shown and set, deleting measured values, the
// verdict colours of typed cells, the shape toggle, the Action menu and the
// help topics.
#include <QAction>
#include "support/test_main.h"
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/entrycheck.h"
#include "engine/measuredtables.h"
#include "files/projectfile.h"
#include "model/errors.h"
#include "model/store.h"
#include "model/textutil.h"
#include "model/tree.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/grid.h"
#include "platform/widgets.h"
#include "screens/measured/measured_grid_screen.h"
#include "screens/measured/measured_values_screen.h"
#include "shell/switchforms.h"
#include "support/designed_system.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"
#include "support/timer_tick.h"
#include "support/txs_file.h"
#include "support/uncomputable_when.h"

using namespace tml;
using tml::testing::Choose;
using tml::testing::FrontName;
using tml::testing::ShellFixture;
using tml::testing::ShowAsRunning;
using tml::testing::Text;
using tml::testing::TypeInCell;
using tml::testing::RowOfId;

namespace {

constexpr int kSPhColumn = 5, kSPendColumn = 6, kVelocityColumn = 7;

MeasuredValuesScreen* ShowMeasured() { return qobject_cast<MeasuredValuesScreen*>(ShowAsRunning("frmMeas")); }

// The computed start-up system (eleven ducts in use), the screen in front.
MeasuredValuesScreen* ShowWithStartUpSystem() {
    testing::BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
    return ShowMeasured();
}

QString Number(double v) { return QString::number(v, 'f', 5); }

// Sets measured values directly on so many of the eleven ducts in use.
void MeasureDucts(int n) {
    const Int ids[] = {10, 20, 30, 40, 140};
    for (int i = 0; i < n; ++i) g.MeasSPend[ids[i]] = 2;
}

// A ".tqx" file of the measured-values screen measuring the ducts given,
// each of the size the project holds, at the project's altitude.
std::string WriteTqx(const std::string& path, const std::vector<Int>& ids) {
    std::vector<testing::TqxDuct> ducts;
    for (const Int id : ids) ducts.push_back({id, g.Dia[id], g.Width[id], g.Shape[id]});
    return testing::WriteFile(path, testing::TqxFileText(g.Altitude, ducts));
}

}  // namespace

class MeasuredValuesTest : public QObject {
    Q_OBJECT
private slots:
    // Both grids, typed as a user types: a measured temperature or humidity
    // ratio is stored as the measurement and shown, the hood's design air
    // state untouched; text that is no number gets one message and stores
    // nothing at all.
    void typedMeasurementsAndTextThatIsNoNumberOnBothGrids() {
        struct Case {
            const char* screen;
            int col;
            const char* typed;
            const char* header;  // the refusal names it; nullptr: taken
            float* value;
            float expected;
            // What the cell shows after the entry: the value stored, in the
            // column's width.
            const char* shown = "";
        };
        const Case cases[] = {
            {"frmMeas", 8, "90", nullptr, &g.MeasTdb[20], 90, "90"},
            {"frmMeas", 10, "0.012", nullptr, &g.MeasHumRat[20], 0.012f, "0.01"},
            {"frmMeas", 8, "abc", "meas Tdb", nullptr, 0},
            {"frmMeas", 7, "abc", "meas Vel", nullptr, 0},
            {"frmMeas", 4, "abc", "Width", nullptr, 0},
            {"frmMeas", 5, "abc", "meas SPh", nullptr, 0},
            {"frmMeas", 6, "abc", "meas SPend", nullptr, 0},
            {"frmMeas", 7, "1,500", nullptr, &g.Vmeas[20], 1500, "1500"},
            {"frmMeasDataAcquisition", 5, "90", nullptr, &g.MeasTdb[20], 90, "90.0"},
            {"frmMeasDataAcquisition", 6, "0.012", nullptr, &g.MeasHumRat[20], 0.012f, "0.01"},
            {"frmMeasDataAcquisition", 5, "abc", "Tdb", nullptr, 0},
            {"frmMeasDataAcquisition", 6, "abc", "HumRat", nullptr, 0},
            {"frmMeasDataAcquisition", 8, "1,5", "SPh", nullptr, 0},
            {"frmMeasDataAcquisition", 4, "abc", "Width", nullptr, 0},
            {"frmMeasDataAcquisition", 7, "abc", "Vmeas", nullptr, 0},
            {"frmMeasDataAcquisition", 10, "o.5", "VP1", nullptr, 0},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.Vmeas[20] = 1500;
            g.MeasSPh[20] = 1.2f;
            g.MeasSPend[20] = 0.8f;
            auto* s = qobject_cast<MeasuredGridScreen*>(ShowAsRunning(c.screen));
            QVERIFY(s);
            platform::Grid* grid = s->vsGridTable();
            const int row = RowOfId(grid, 20);
            const float tdb = g.Tdb[20], h2o = g.H2O[20];
            g.CurrentId = 20;  // the click on the row makes it active
            const Store before = g;
            const QString shown = grid->Text(row, c.col);
            TypeInCell(grid, row, c.col, c.typed);
            const QString what = QString("%1 %2 \"%3\"").arg(c.screen, QString::number(c.col), c.typed);
            QVERIFY2(g.Tdb[20] == tdb && g.H2O[20] == h2o, qPrintable(what));
            if (c.header) {
                QVERIFY2(g == before, qPrintable(what));
                QCOMPARE(grid->Text(row, c.col), shown);
                QCOMPARE(int(f.ui.messages.size()), 1);
                QCOMPARE(QString::fromStdString(f.ui.messages[0].prompt),
                         QString("\"%1\" is not a number. Nothing was stored: %2 of duct 20 stays as it was.")
                             .arg(c.typed, c.header));
            } else {
                QVERIFY2(f.ui.messages.empty(), qPrintable(what));
                QVERIFY2(std::fabs(*c.value - c.expected) < 1e-6f, qPrintable(what));
                QCOMPARE(grid->Text(row, c.col), QString(c.shown));
            }
        }
    }

    void MeasuredRoundTripTypedAsAUserTypesIt() {
        ShellFixture f;
        testing::BuildDesignedSystem();
        g.UnloadScreenOnSwitch = kTrue;
        MeasuredValuesScreen* s = ShowMeasured();
        QVERIFY(s);
        platform::Grid* grid = s->vsGridTable();
        QCOMPARE(grid->Rows(), 11);  // ten ducts; never the fan

        // The measurements, typed as magnitudes.
        const testing::Measurements m = testing::MeasurementsOffTheModel();
        for (Int h : testing::kDesignedHoods) {
            TypeInCell(grid, testing::RowOfId(grid, h), kVelocityColumn, Number(m.hoodVelocity.at(h)));
            TypeInCell(grid, testing::RowOfId(grid, h), kSPhColumn, Number(std::fabs(m.hoodSP.at(h))));
        }
        for (Int id : testing::kDesignedMeasured)
            TypeInCell(grid, testing::RowOfId(grid, id), kSPendColumn, Number(std::fabs(m.endSP.at(id))));
        for (Int h : testing::kDesignedHoods) QVERIFY(std::fabs(g.Vmeas[h] / m.hoodVelocity.at(h) - 1) < 1e-5);
        QVERIFY(std::fabs(std::fabs(g.MeasSPend[630]) / std::fabs(m.endSP.at(630)) - 1) < 1e-5);

        // One press computes factors that settle; the box shows the mode the
        // model is now in. Let the compute mode end, and model the system
        // with them.
        QVERIFY(s->cmdComputeFcorrNow()->isEnabled());
        QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton);
        QCOMPARE(s->cmdComputeFcorrNow()->text(), QString("Just computed Fcorr values."));
        QVERIFY(s->cmdComputeFcorrNow()->font().bold());
        QVERIFY(f.ui.messages.empty());  // no word of factors that did not settle
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QVERIFY(s->chkUseFcorrValues()->isChecked());
        QVERIFY(s->chkUseFcorrValues()->isEnabled());
        QVERIFY(menus::Item(*s, "mnuUseFcorr")->isChecked());
        // The tick shows the mode and ends nothing; the user ends it.
        testing::Tick(s->Timer());
        QCOMPARE(g.ComputeFcorrNow, kTrue);
        QCOMPARE(s->cmdComputeFcorrNow()->text(), QString("Just computed Fcorr values."));
        QVERIFY(menus::Item(*s, "mnuComputeFcorr")->isChecked());
        Choose(s, "mnuComputeFcorr");
        QVERIFY(s->chkUseFcorrValues()->isChecked());
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QVERIFY(!menus::Item(*s, "mnuComputeFcorr")->isChecked());
        QCOMPARE(s->cmdComputeFcorrNow()->text(), QString("Compute Fcorr values now to use in predictions."));
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(s->chkUseFcorrValues()->isChecked());

        double hoodSum = 0;
        for (Int h : testing::kDesignedHoods) {
            const double measuredAirflow = m.hoodVelocity.at(h) * g.Area[h];
            QVERIFY2(std::fabs(g.QactFinal[h] / measuredAirflow - 1) < 0.01, qPrintable(QString::number(h)));
            QVERIFY2(std::fabs(g.SPH[h] / m.hoodSP.at(h) - 1) < 0.015, qPrintable(QString::number(h)));
            hoodSum += g.Qfinal[h];
        }
        for (Int id : {340, 630, 639, 640}) QVERIFY(std::fabs(g.Qfinal[id] / hoodSum - 1) < 0.01);
        for (Int id : {10, 20, 30, 40, 140, 240, 340, 641})
            QVERIFY2(std::fabs(testing::EndSPWithItsRunCorrection(id) / m.endSP.at(id) - 1) < 0.015, qPrintable(QString::number(id)));
        // The grid shows the factors found.
        QVERIFY(grid->Text(testing::RowOfId(grid, 140), 17) != "0");
    }

    // The start-up system measured with every static pressure 10 % above the
    // model's, typed in: one press gives factors with which the model gives
    // back what was typed. Clearing the box brings the design back, the
    // hoods' airflows and coefficients that the calibration replaced and the
    // results computed from them.
    void OnePressReproducesTheMeasurementsAndTheBoxGivesTheDesignBack() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        const std::unique_ptr<Store> design = SnapshotStore();
        platform::Grid* grid = s->vsGridTable();
        std::map<Int, double> typedEnd, typedHood;
        for (int r = 1; r < grid->Rows(); ++r) {
            const Int id = static_cast<Int>(Val(grid->Text(r, 0).toStdString()));
            typedEnd[id] = std::fabs(design->SPbr[id]) * 1.1;
            TypeInCell(grid, testing::RowOfId(grid, id), kSPendColumn, Number(typedEnd[id]));
            if (FnIsBranchEntry(id) == 0) continue;
            typedHood[id] = std::fabs(design->SPH[id]) * 1.1;
            TypeInCell(grid, testing::RowOfId(grid, id), kSPhColumn, Number(typedHood[id]));
            TypeInCell(grid, testing::RowOfId(grid, id), kVelocityColumn, Number(design->Vel[id]));
        }
        QCOMPARE(typedHood.size(), std::size_t(4));

        QTest::mouseClick(s->cmdComputeFcorrNow(), Qt::LeftButton);
        QVERIFY(s->chkUseFcorrValues()->isChecked());
        Choose(s, "mnuComputeFcorr");  // the derivation ended
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QVERIFY(s->chkUseFcorrValues()->isChecked());
        for (auto [id, sp] : typedEnd) {
            if (sp == 0) continue;  // nothing measured (the fan's outlet)
            const double ratio = std::fabs(testing::EndSPWithItsRunCorrection(id)) / sp;
            QVERIFY2(std::fabs(ratio - 1) < 0.02, qPrintable(QString("end of %1: %2").arg(id).arg(ratio)));
        }
        for (auto [h, sp] : typedHood) {
            QVERIFY2(std::fabs(std::fabs(g.SPH[h]) / sp - 1) < 0.02, qPrintable(QString::number(h)));
            QVERIFY2(std::fabs(g.Vel[h] / design->Vel[h] - 1) < 0.02, qPrintable(QString::number(h)));
        }
        QVERIFY(g.Qinputbasis[10] == 3 && g.Fhood[10] != design->Fhood[10]);  // calibrated

        QTest::mouseClick(s->chkUseFcorrValues(), Qt::LeftButton);
        QCOMPARE(g.UseMeasuredValues, kFalse);
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QVERIFY(!s->chkUseFcorrValues()->isChecked());
        for (Int h : {10, 20, 30, 40}) {
            QCOMPARE(g.Qinput[h], design->Qinput[h]);
            QCOMPARE(g.Qinputbasis[h], design->Qinputbasis[h]);
            QCOMPARE(g.Fhood[h], design->Fhood[h]);
        }
        for (Int id : {10, 20, 30, 40, 140, 240, 340, 630, 639, 640}) {
            QCOMPARE(g.Qfinal[id], design->Qfinal[id]);
            QCOMPARE(g.DuctSP[id], design->DuctSP[id]);
        }
    }

    // The 9 s tick shows the modes as they stand and writes neither: the
    // derivation of a project saved in its midst stays until the user ends
    // it. The user's end of it keeps the measured mode only while enough
    // ducts are measured, and so do the user's deletions of measured values.
    void theTickShowsTheModesAndTheUserEndsThem() {
        const struct {
            int measured;
            Flag stays;
        } cases[] = {{2, kFalse}, {3, kTrue}};
        for (const auto& c : cases) {
            ShellFixture f;
            MeasuredValuesScreen* s = ShowWithStartUpSystem();
            QCOMPARE(g.NumberOfIdsInUse, 11);
            MeasureDucts(c.measured);
            g.UseMeasuredValues = kTrue;
            g.ComputeFcorrNow = kTrue;
            const std::unique_ptr<Store> before = SnapshotStore();
            testing::Tick(s->Timer());
            QVERIFY(g == *before);
            QCOMPARE(s->cmdComputeFcorrNow()->text(), QString("Just computed Fcorr values."));
            QVERIFY(menus::Item(*s, "mnuComputeFcorr")->isChecked());
            QCOMPARE(s->cmdComputeFcorrNow()->isEnabled(), c.stays != 0);
            QCOMPARE(s->chkUseFcorrValues()->isEnabled(), c.stays != 0);
            QCOMPARE(s->Timer()->interval(), 9000);
            QVERIFY(s->Timer()->isActive());

            s->mnuComputeFcorr_Click();
            QCOMPARE(g.ComputeFcorrNow, kFalse);
            QCOMPARE(g.UseMeasuredValues, c.stays);
            QVERIFY(!menus::Item(*s, "mnuComputeFcorr")->isChecked());
            // Ticked again, the item starts the mode.
            s->mnuComputeFcorr_Click();
            QCOMPARE(g.ComputeFcorrNow, kTrue);
            QVERIFY(menus::Item(*s, "mnuComputeFcorr")->isChecked());
        }
        // Deleting the end static pressures leaves too few measured ducts:
        // both modes end with them.
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        MeasureDucts(5);
        g.Fcorr[10] = g.Fcorr[20] = 0.2f;
        g.UseMeasuredValues = kTrue;
        g.ComputeFcorrNow = kTrue;
        f.ui.answers = {vbYes};
        s->mnuRemoveValuesChoice_Click(1);
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QCOMPARE(g.UseMeasuredValues, kFalse);
    }

    // File > Import of a ".tqx" file replaces every reading. One that leaves
    // too few ducts measured (duct 20 alone, of eleven or more in use, where
    // more than a fifth must be) ends measured mode, and a derivation of
    // correction factors under way with it, as deleting the readings does;
    // the screen's box shows the mode ended. On every kind in measured mode
    // or deriving. One that measures every hood (four of eleven) leaves
    // measured mode on where factors derived model the system.
    void aTqxImportThatLeavesTooFewReadingsEndsMeasuredMode_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("everyHood");
        for (const testing::ProjectKind& k : testing::ProjectKinds())
            if (k.measured && k.computes) QTest::addRow("%s, duct 20 alone", k.name) << QString(k.name) << false;
        for (const char* kind : {"measured and Fcorr, derivation ended", "measured at the hoods alone, Fcorr derived"})
            QTest::addRow("%s, every hood", kind) << QString(kind) << true;
    }
    void aTqxImportThatLeavesTooFewReadingsEndsMeasuredMode() {
        QFETCH(QString, kind);
        QFETCH(bool, everyHood);
        ShellFixture f;
        testing::ProjectKindNamed(kind.toStdString()).build();
        MeasuredValuesScreen* s = ShowMeasured();
        QVERIFY(g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0);
        if (everyHood) QVERIFY(s->chkUseFcorrValues()->isChecked());
        std::vector<Int> measured;
        for (Int id = 1; id <= kMaxDuctId; ++id)
            if (g.IdInUse[id] && FnIsBranchEntry(id) && (everyHood || id == 20)) measured.push_back(id);
        QCOMPARE(measured.size(), everyHood ? std::size_t{4} : std::size_t{1});
        f.ui.openFiles = {WriteTqx(f.folder().toStdString() + "/site.tqx", measured)};
        testing::ChooseFromMenuBar(s, {"mnuFile", "mnuFileImport"});
        QCoreApplication::sendPostedEvents();
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? "" : f.ui.messages[0].prompt.c_str());
        QCOMPARE(g.MeasSPh[20], -2.25f);
        QCOMPARE(g.MeasSPend[140], 0.0f);  // the readings before are gone
        QCOMPARE(g.UseMeasuredValues, everyHood ? kTrue : kFalse);
        if (!everyHood) QCOMPARE(g.ComputeFcorrNow, kFalse);
        QCOMPARE(s->chkUseFcorrValues()->isChecked(), everyHood);
    }

    // Left by the user's Return or Navigation, the screen ends the
    // derivation; a switch of the program's (a screen shown over it) does not.
    void leavingByTheUsersCommandEndsTheDerivation() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        SwitchForms(ShowAsRunning("frmDrawing"), "frmMeas");
        auto* s = qobject_cast<MeasuredValuesScreen*>(testing::Reg().Find("frmMeas"));
        QVERIFY(s && FrontName() == "frmMeas");
        MeasureDucts(5);
        g.ComputeFcorrNow = kTrue;
        testing::Tick(s->Timer());
        QCOMPARE(g.ComputeFcorrNow, kTrue);
        Choose(s, "mnuReturnToPreviousForm");
        QCOMPARE(FrontName(), std::string("frmDrawing"));
        QCOMPARE(g.ComputeFcorrNow, kFalse);
    }

    void ModesShownAndSetByTheUserOnly() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        MeasureDucts(5);
        g.Fcorr[10] = g.Fcorr[20] = 0.2f;
        MeasuredValuesScreen* s = ShowMeasured();
        QVERIFY(s->chkUseFcorrValues()->isEnabled());
        QVERIFY(!s->chkUseFcorrValues()->isChecked());
        g.ComputeFcorrNow = kTrue;
        g.AutomaticDuctSizing = kTrue;
        QTest::mouseClick(s->chkUseFcorrValues(), Qt::LeftButton);
        QCOMPARE(g.UseMeasuredValues, kTrue);
        QCOMPARE(g.ComputeFcorrNow, kFalse);
        QCOMPARE(g.AutomaticDuctSizing, kFalse);
        // A refresh shows the flag and stores nothing back.
        g.UseMeasuredValues = kFalse;
        s->upDate();
        QVERIFY(!s->chkUseFcorrValues()->isChecked());
        QCOMPARE(g.UseMeasuredValues, kFalse);

        Choose(s, "mnuUseFcorr");
        QCOMPARE(g.UseMeasuredValues, kTrue);
        s->ShowFcorrStatus();
        QVERIFY(menus::Item(*s, "mnuUseFcorr")->isChecked());

        // Without enough measured ducts the commands are not offered.
        for (Int id : {10, 20, 30, 40, 140}) g.MeasSPend[id] = 0;
        s->upDate();
        for (const char* item : {"mnuComputeFcorr", "mnuAcceptImported", "mnuEvaluateConnections", "mnuUseFcorr"})
            QVERIFY2(!menus::Item(*s, item)->isEnabled(), item);
        QVERIFY(!s->cmdComputeFcorrNow()->isEnabled());
        // The refresh stores nothing: the mode stays as the user set it.
        QCOMPARE(g.UseMeasuredValues, kTrue);
    }

    void DeletingEveryMeasuredValueRefreshesTheTable() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, testing::RowOfId(grid, 20), kSPhColumn, "1.5");
        g.MeasTdb[20] = 95;
        g.MeasHumRat[20] = 0.02f;
        g.MeasImportExtra6[20] = 80;
        g.ImportedUPb1[20] = 7;
        s->upDate();
        QCOMPARE(grid->Text(testing::RowOfId(grid, 20), 8), QString("95"));

        f.ui.answers = {vbNo};
        Choose(s, "mnuRemoveValuesChoice(3)");
        QCOMPARE(f.ui.lastMessage(), std::string("Are you sure you want to Set all measured values to zero?"));
        QCOMPARE(g.MeasSPh[20], 1.5f);

        f.ui.answers = {vbYes};
        Choose(s, "mnuRemoveValuesChoice(3)");
        QCOMPARE(g.MeasSPh[20] + g.MeasTdb[20] + g.MeasHumRat[20] + g.MeasImportExtra6[20], 0.0f);
        QCOMPARE(g.ImportedUPb1[20], Int(0));
        const int row = testing::RowOfId(grid, 20);
        for (int c : {5, 8, 9, 10}) QCOMPARE(grid->Text(row, c), QString("0"));
    }

    void VerdictColoursStayWithTheValueTyped() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        platform::Grid* grid = s->vsGridTable();
        TypeInCell(grid, testing::RowOfId(grid, 240), kSPendColumn, "12");
        const int row = testing::RowOfId(grid, 240);
        QCOMPARE(grid->CellForeColour(row, kSPendColumn), QColor(255, 0, 0));
        QCOMPARE(grid->CellBackColour(row, kSPendColumn), QColor(255, 255, 255));
        QVERIFY(grid->ToolTipText().startsWith("Duct  240: "));
        QVERIFY(grid->ToolTipText().contains("exceeds typical: "));
        QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(grid->CellForeColour(row, kSPendColumn), QColor(255, 0, 0));
        QCOMPARE(grid->CellForeColour(row - 1, kSPendColumn), QColor(Qt::black));

        // Once the value is gone, so is its verdict.
        f.ui.answers = {vbYes};
        Choose(s, "mnuRemoveValuesChoice(1)");
        QCOMPARE(grid->CellBackColour(row, kSPendColumn), QColor(Qt::white));
        QCOMPARE(grid->CellForeColour(row, kSPendColumn), QColor(Qt::black));
    }

    // A diameter typed outside its limits keeps its verdict colours over a
    // units switch and back, on both grids, as Quick Inputs keeps them: the
    // verdict judges the value stored, which the switch leaves as it was
    // (a switch had left "25400" black on white). Typed again, the cell
    // takes its new verdict.
    void verdictColoursStayOverAUnitsSwitchOnBothGrids() {
        constexpr int kDiaColumn = 3;
        const QColor red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
        for (const char* screen : {"frmMeas", "frmMeasDataAcquisition"}) {
            ShellFixture f;
            testing::BuildStartUpSystem();
            g.UnloadScreenOnSwitch = kTrue;
            auto* s = qobject_cast<MeasuredGridScreen*>(ShowAsRunning(screen));
            platform::Grid* grid = s->vsGridTable();
            TypeInCell(grid, RowOfId(grid, 240), kDiaColumn, "1000");  // above 240 in.
            TypeInCell(grid, RowOfId(grid, 10), kDiaColumn, "40");     // above the typical range
            QCOMPARE(g.Dia[240], 1000.0f);
            const QString inches = grid->Text(RowOfId(grid, 240), kDiaColumn);
            for (const char* units : {"mnuUnitChoices(1)", "mnuUnitChoices(0)"}) {
                Choose(s, units);
                const int row = RowOfId(grid, 240);
                QCOMPARE(g.Dia[240], 1000.0f);
                if (g.SIUnits == kTrue) QVERIFY2(grid->Text(row, kDiaColumn) != inches, screen);  // in mm
                QVERIFY2(grid->CellForeColour(row, kDiaColumn) == white, screen);
                QVERIFY2(grid->CellBackColour(row, kDiaColumn) == red, screen);
                QVERIFY2(grid->CellForeColour(RowOfId(grid, 10), kDiaColumn) == red, screen);
                QVERIFY2(grid->CellBackColour(RowOfId(grid, 10), kDiaColumn) == white, screen);
                QVERIFY2(grid->CellForeColour(RowOfId(grid, 20), kDiaColumn) == black, screen);
                QVERIFY2(grid->CellBackColour(RowOfId(grid, 20), kDiaColumn) == white, screen);
            }
            QCOMPARE(grid->Text(RowOfId(grid, 240), kDiaColumn), inches);
            TypeInCell(grid, RowOfId(grid, 240), kDiaColumn, "12");
            QTest::mouseClick(s->cmdRefresh(), Qt::LeftButton);
            QCOMPARE(grid->CellForeColour(RowOfId(grid, 240), kDiaColumn), black);
            QCOMPARE(grid->CellBackColour(RowOfId(grid, 240), kDiaColumn), white);
            QVERIFY(f.ui.messages.empty());
        }
    }

    // A number outside its limits is the user's to keep: stored (a measured
    // temperature held within -50..475 F) and shown in its verdict's colours,
    // the grid's tooltip naming the duct and the verdict.
    void numbersOutsideTheirLimitsAreStoredAndFlagged() {
        const QColor red(255, 0, 0), white(255, 255, 255);
        struct Case {
            Flag si;
            int col;
            const char* typed;
            float* value;
            float expected;
            QColor fore, back;
            const char* tip;
        };
        const Case cases[] = {
            {kFalse, kSPendColumn, "900", &g.MeasSPend[20], 900, white, red,
             "Duct  20: measured SPend must NOT exceed 99.0 in.wg"},
            {kFalse, kVelocityColumn, "5", &g.Vmeas[20], 5, white, red, "Duct  20: measured velocity must exceed 10.0 fpm"},
            {kFalse, 3, "0.2", &g.Dia[20], 0.2f, white, red, "Duct  20: duct diameter must exceed 0.5 in."},
            {kTrue, 8, "250", &g.MeasTdb[20], 475, red, white, "Duct  20: duct temperature exceeds typical: 79.4 C"},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            g.SIUnits = c.si;
            MeasuredValuesScreen* s = ShowMeasured();
            platform::Grid* grid = s->vsGridTable();
            const int row = testing::RowOfId(grid, 20);
            TypeInCell(grid, row, c.col, c.typed);
            QVERIFY2(f.ui.messages.empty(), c.typed);
            QVERIFY2(std::fabs(*c.value - c.expected) <= std::fabs(c.expected) * 1e-5f, c.typed);
            QCOMPARE(grid->CellForeColour(row, c.col), c.fore);
            QCOMPARE(grid->CellBackColour(row, c.col), c.back);
            QCOMPARE(grid->ToolTipText(), QString(c.tip));
        }
    }

    // Every column that takes an entry: a value the system cannot be
    // computed with is refused with the reason, the duct and the cell keep
    // what they had, and once the system computes again the same entry is
    // stored.
    void anEntryTheSystemCannotBeComputedWithIsRefused() {
        struct Case {
            int col;
            const char* typed;
            float* value;  // nullptr: the duct's shape
            float expected;
        };
        const Case cases[] = {
            {2, "flat", nullptr, 3},          {3, "0.2", &g.Dia[20], 0.2f},      {4, "300", &g.Width[20], 300},
            {kSPhColumn, "150", &g.MeasSPh[20], 150}, {kSPendColumn, "900", &g.MeasSPend[20], 900},
            {kVelocityColumn, "5", &g.Vmeas[20], 5},  {8, "500", &g.MeasTdb[20], 475},
            {10, "0.002", &g.MeasHumRat[20], 0.002f},
        };
        for (const Case& c : cases) {
            ShellFixture f;
            testing::RunStartUpSystem();
            MeasuredValuesScreen* s = ShowMeasured();
            platform::Grid* grid = s->vsGridTable();
            const int row = testing::RowOfId(grid, 20);
            auto stored = [&c] { return c.value ? *c.value : static_cast<float>(g.Shape[20]); };
            const float before = stored();
            const QString shown = grid->Text(row, c.col);
            {
                const testing::UncomputableWhen cannot([&] { return stored() == c.expected; });
                TypeInCell(grid, row, c.col, c.typed);
            }
            const std::string what = std::string(MeasuredValuesColumn(c.col).header) + " of duct 20";
            QCOMPARE(int(f.ui.messages.size()), 1);
            QCOMPARE(f.ui.messages[0].prompt, FnUncomputableMessage(c.typed, what, kErrOverflow));
            QCOMPARE(stored(), before);
            QCOMPARE(grid->Text(row, c.col), shown);
            TypeInCell(grid, row, c.col, c.typed);
            QCOMPARE(stored(), c.expected);
            QCOMPARE(int(f.ui.messages.size()), 1);
        }
    }

    // Greyed while too few ducts are measured, the compute button's caption
    // is whole and reads against the button's face.
    void theGreyedComputeButtonStillReads() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        platform::CommandButton* button = s->cmdComputeFcorrNow();
        for (bool tick : {false, true}) {
            if (tick) testing::Tick(s->Timer());  // the tick's caption
            QVERIFY(!button->isEnabled());
            QVERIFY2(button->CaptionFits(), qPrintable(button->text()));
            const QColor text = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
            const QColor face = button->palette().color(QPalette::Disabled, QPalette::Button);
            QVERIFY2(std::abs(face.lightness() - text.lightness()) >= 80,
                     qPrintable(QString("text %1, face %2").arg(text.lightness()).arg(face.lightness())));
        }
    }

    // A refill after an edit keeps the rows as high as the first fill made
    // them, and each row holds a line of the grid's font: the rows' height
    // once followed the header row's, which every refill made taller.
    void refillsKeepTheRowsHeight() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        platform::Grid* grid = s->vsGridTable();
        const int header = grid->RowHeightTwips(0), row = grid->RowHeightTwips(1);
        const int lineTwips = QFontMetrics(grid->font()).height() * 15;  // 15 twips a pixel at 96 dpi
        QVERIFY2(row * grid->logicalDpiY() >= lineTwips * 96, qPrintable(QString::number(row)));
        for (int i = 0; i < 3; ++i) s->AssignItemsToList();
        QCOMPARE(grid->RowHeightTwips(0), header);
        QCOMPARE(grid->RowHeightTwips(1), row);
        QCOMPARE(grid->RowHeightTwips(grid->Rows() - 1), row);
    }

    void ShapeToggleAndFigure() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        g.CurrentId = 20;
        MeasuredValuesScreen* s = ShowMeasured();
        const platform::Canvas* canvas = s->canvas();
        QCOMPARE(canvas->Item("lblId", 0).text, QString::fromStdString(FnDuctTypeLabel(20, true)));
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[20], Int(2));
        QCOMPARE(g.Width[20], g.Dia[20]);  // a square, of fixed size
        QCOMPARE(g.FixedSize[20], kTrue);
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[20], Int(3));
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[20], Int(1));

        // A row click makes its duct active and redraws the figure.
        platform::Grid* grid = s->vsGridTable();
        testing::ClickCell(grid, testing::RowOfId(grid, 140), 5);
        QCOMPARE(g.CurrentId, Int(140));
        QCOMPARE(canvas->Item("lblId", 0).text, QString::fromStdString(FnDuctTypeLabel(140, true)));
        QVERIFY(canvas->IsVisible("ShapeHide", 0));  // not a hood end
        QVERIFY(!canvas->IsVisible("lblInputValues", 3));
    }

    void ShapeWordsTypedOrPicked() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        platform::Grid* grid = s->vsGridTable();
        const int row = testing::RowOfId(grid, 240);
        TypeInCell(grid, row, 2, "Flat");
        QCOMPARE(g.Shape[240], Int(3));
        QCOMPARE(grid->Text(row, 2), QString("Flat oval"));
        // A word that names no shape leaves the shape.
        TypeInCell(grid, row, 2, "square");
        QCOMPARE(g.Shape[240], Int(3));
        testing::PickInCell(grid, row, 2, "rectangular");
        QCOMPARE(g.Shape[240], Int(2));
    }

    void NoActiveDuctTouchesNoDefault() {
        ShellFixture f;
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        g.CurrentId = 0;
        g.Shape[0] = 2;  // the default a new duct takes
        g.Width[0] = 0;
        g.FixedSize[0] = kFalse;
        MeasuredValuesScreen* s = ShowMeasured();
        QCOMPARE(g.CurrentId, Int(10));  // the first duct listed
        QCOMPARE(g.Shape[0], Int(2));
        QCOMPARE(g.Width[0], 0.0f);
        QCOMPARE(g.FixedSize[0], kFalse);
        g.CurrentId = 0;
        QTest::mouseClick(s->cmdShape(), Qt::LeftButton);
        QCOMPARE(g.Shape[0], Int(2));
    }

    void ActionMenuAndHelp() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        QCOMPARE(Text(s, "mnuAcquireMeas"), QString("Input Measured Data Directly Into Tarmelo "));
        Choose(s, "mnuAcquireMeas");
        QCOMPARE(FrontName(), std::string("frmMeasDataAcquisition"));
        // It stays offered, measured data or not.
        QVERIFY(menus::Item(*s, "mnuAcquireMeas")->isEnabled());

        const char* titles[] = {"Purpose of this screen", "Information shown on this screen",
                                "Information on this screen", "Measuring velocities and pressures",
                                "Inputting duct size and shape", "Action menu"};
        for (int i = 0; i < 6; ++i) QCOMPARE(Text(s, "mnuHelpStuff(" + std::to_string(i) + ")"), QString(titles[i]));
        QVERIFY(!menus::Item(*s, "mnuHelpStuff(6)"));
        Choose(s, "mnuHelpStuff(1)");
        QCOMPARE(FrontName(), std::string("frmHelp"));
        QVERIFY(g.HelpText[1].rfind("The commands and controls are as follows:", 0) == 0);
        QCOMPARE(g.HelpText[2], std::string("The screen shows a table of inputted and computed values at its bottom."));
    }

    // A recent file opened from the screen's own File menu: the grid lists
    // the ducts of that project, and an entry goes to the duct its row
    // shows, never to one of the project left (hood 40 is not in the
    // project opened).
    void AnEntryAfterARecentFileGoesToTheDuctShown() {
        ShellFixture f;
        testing::BuildStraightLineSystem(2);
        const std::string two = f.folder().toStdString() + "/two hoods.seg";
        QVERIFY(OpenOrSaveFile(kTrue, two, ".SEG"));
        testing::BuildStartUpSystem();
        g.UnloadScreenOnSwitch = kTrue;
        g.RecentFiles[0] = two;
        MeasuredValuesScreen* s = ShowMeasured();
        platform::Grid* grid = s->vsGridTable();
        QVERIFY(RowOfId(grid, 40) > 0);

        Choose(s, "mnuLastFile(0)");
        QCOMPARE(g.CurrentFileName, two);
        QCOMPARE(g.IdInUse[40], kFalse);
        int listed = 0;
        for (Int id = 1; id <= 1001; ++id)
            if (g.IdInUse[id] != 0 && id != kFanId) ++listed;
        QCOMPARE(grid->Rows(), listed + 1);
        QCOMPARE(RowOfId(grid, 40), -1);

        const int last = grid->Rows() - 1;
        const Int id = static_cast<Int>(grid->Text(last, 0).trimmed().toInt());
        QVERIFY(g.IdInUse[id] != 0);
        TypeInCell(grid, last, kSPendColumn, "1.3");
        QCOMPARE(std::fabs(g.MeasSPend[id]), 1.3f);
        QCOMPARE(g.MeasSPend[40], 0.0f);
        QCOMPARE(grid->Text(last, kSPendColumn), QString("1.3"));
    }

    // The export to TmMeas takes the value still being typed in a cell.
    void AnExportStoresTheCellBeingTyped() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        g.CurrentFileName = f.folder().toStdString() + "/plant.seg";
        platform::Grid* grid = s->vsGridTable();
        QVERIFY(testing::StartEditIn(grid, RowOfId(grid, 20), kSPhColumn));
        QLineEdit* editor = testing::OpenEditorOf<QLineEdit>(grid);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "1.5");
        const std::string exported = f.folder().toStdString() + "/plant.tmx";
        f.ui.saveFiles = {exported};
        Choose(s, "mnuFileExport");
        QCOMPARE(g.MeasSPh[20], 1.5f);
        QVERIFY(QFile::exists(QString::fromStdString(exported)));
    }

    void UnitsShowTheGridInMillimetres() {
        ShellFixture f;
        MeasuredValuesScreen* s = ShowWithStartUpSystem();
        Choose(s, "mnuUnitChoices(1)");
        platform::Grid* grid = s->vsGridTable();
        const int row = testing::RowOfId(grid, 30);
        QCOMPARE(grid->Text(row, 3), QString::fromStdString(FnFormatValue(g.Dia[30] * 25.4f, 5, 1)));
        QCOMPARE(Text(s, "mnuUnits"), QString("Units: S.I."));
        // Typed in millimetres, stored in inches.
        TypeInCell(grid, row, 3, "250");
        QVERIFY(std::fabs(g.Dia[30] - 250 / 25.4) < 1e-4);
    }
};

TARMELO_TEST_MAIN(MeasuredValuesTest)
#include "measured_values_test.moc"
