#pragma once
// Every place a user gives a hood its airflow, through the screens as the
// user works them: the airflow screen's Qinput cell, Quick inputs' min.Q, the
// duct size screen's airflow box, the estimate screen's Qinput box and its
// "Use recommended"; and every place that gives it the basis of its airflow.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QtTest>

#include "engine/measured.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/units.h"
#include "model/variables.h"
#include "platform/widgets.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/measured/measured_values_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "screens/schematic/schematic_screen.h"
#include "support/box_user.h"
#include "support/fake_ui.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

namespace tml::testing {

enum class AirflowPlace { AirflowCell, QuickInputs, DuctSizeBox, EstimateBox, UseRecommended };

struct AirflowPlaceRow {
    AirflowPlace place;
    const char* name;
};
inline constexpr AirflowPlaceRow kAirflowPlaces[] = {
    {AirflowPlace::AirflowCell, "airflow screen, Qinput cell"},
    {AirflowPlace::QuickInputs, "Quick inputs, min.Q"},
    {AirflowPlace::DuctSizeBox, "duct size screen, airflow box"},
    {AirflowPlace::EstimateBox, "estimate screen, Qinput box"},
    {AirflowPlace::UseRecommended, "estimate screen, Use recommended"},
};

// Whether measured mode or the derivation of correction factors is on.
inline bool InTheModes() { return g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0; }

// What a user's action left posted runs, and the screens it unloaded go.
inline void Settle() {
    QCoreApplication::sendPostedEvents();
    FlushUnloads();
}

// The screen shown as the program shows it, for the duct made active, and
// in front.
template <class ScreenClass>
ScreenClass* Show(const char* name, Int active) {
    g.CurrentId = active;
    auto* s = qobject_cast<ScreenClass*>(ShowAsRunning(name));
    s->activateWindow();
    QApplication::setActiveWindow(s);
    return s;
}

namespace airflow_places {
constexpr int kAirflowQinputColumn = 2, kQuickInputsMinQColumn = 11, kEstimateQinputBox = 11;
constexpr Int kVarQinput = 301;
}  // namespace airflow_places

// What the user does at the place before giving the airflow: on the
// estimate screen, the hood's row clicked has its airflow estimated (the
// file keeps the estimate).
inline void ReadyToGiveAirflowAt(AirflowPlace place, Int hood) {
    using namespace airflow_places;
    if (place != AirflowPlace::UseRecommended) return;
    auto* s = Show<EstimateScreen>("frmEstimateQ", hood);
    ClickCell(s->vsGridTable(), RowOfId(s->vsGridTable(), hood), 2);
    Settle();
}

// The airflow given at the place (typed in the display unit, or the
// recommended one taken), in cfm as the model holds it, and the text the
// cell or box shows after it.
struct GivenAirflow {
    Single cfm = 0;
    QString shown;
};

inline GivenAirflow GiveAirflowAt(AirflowPlace place, Int hood, double typed) {
    using namespace airflow_places;
    const QString text = QString::number(typed, 'g', 6);
    GivenAirflow given{FnStoredValueOfTyped(kVarQinput, typed), {}};
    switch (place) {
    case AirflowPlace::AirflowCell: {
        platform::Grid* grid = Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable();
        const int row = RowOfId(grid, hood);
        TypeInCell(grid, row, kAirflowQinputColumn, text);
        Settle();
        given.shown = grid->Text(row, kAirflowQinputColumn);
        break;
    }
    case AirflowPlace::QuickInputs: {
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", hood)->vsGridTable();
        const int row = RowOfId(grid, hood);
        TypeInCell(grid, row, kQuickInputsMinQColumn, text);
        Settle();
        given.shown = grid->Text(row, kQuickInputsMinQColumn);
        break;
    }
    case AirflowPlace::DuctSizeBox: {
        auto* s = Show<DuctSizeScreen>("frmDuctSize", hood);
        QLineEdit* box = s->txtInput(3);
        EnterInBox(box, text);
        s->cmdRefresh(0)->setFocus(Qt::TabFocusReason);  // the box left
        Settle();
        given.shown = box->text();
        break;
    }
    case AirflowPlace::EstimateBox: {
        QLineEdit* box = Show<EstimateScreen>("frmEstimateQ", hood)->txtInputValue(kEstimateQinputBox);
        EnterInBox(box, text);
        Settle();
        given.shown = box->text();
        break;
    }
    case AirflowPlace::UseRecommended: {
        auto* s = Show<EstimateScreen>("frmEstimateQ", hood);
        given.cfm = g.RecommendedQ[hood];
        QTest::mouseClick(s->cmdAccept(), Qt::LeftButton);
        Settle();
        given.shown = s->txtInputValue(kEstimateQinputBox)->text();
        break;
    }
    }
    return given;
}

// Every place a user gives a hood the basis of its airflow: the airflow
// screen's "Type of Q" cell and its basis button's menu, the duct size
// screen's basis button's menu, and the Q basis cells of Quick inputs and
// the schematic's table.
enum class BasisPlace { TypeOfQCell, AirflowScreenMenu, DuctSizeMenu, QuickInputsCell, SchematicCell };

struct BasisPlaceRow {
    BasisPlace place;
    const char* name;
};
inline constexpr BasisPlaceRow kBasisPlaces[] = {
    {BasisPlace::TypeOfQCell, "airflow screen, Type of Q cell"},
    {BasisPlace::AirflowScreenMenu, "airflow screen, basis menu"},
    {BasisPlace::DuctSizeMenu, "duct size screen, basis menu"},
    {BasisPlace::QuickInputsCell, "Quick inputs, Q basis"},
    {BasisPlace::SchematicCell, "the schematic's table, Q basis"},
};

// What a place shows of the hood's airflow: the basis label and the airflow
// beside it.
struct ShownAirflow {
    QString basis, airflow;
};

namespace airflow_places {
constexpr int kAirflowBasisColumn = 3, kQuickInputsBasisColumn = 10, kDuctSizeBasisColumn = 2;
}  // namespace airflow_places

// The place shown for the hood, as the program shows it, and what it shows.
inline ShownAirflow ShowBasisPlace(BasisPlace place, Int hood) {
    using namespace airflow_places;
    const auto cells = [hood](platform::Grid* grid, int basisCol, int airflowCol) {
        const int row = RowOfId(grid, hood);
        return ShownAirflow{grid->Text(row, basisCol).trimmed(), grid->Text(row, airflowCol).trimmed()};
    };
    switch (place) {
    case BasisPlace::TypeOfQCell:
    case BasisPlace::AirflowScreenMenu:
        return cells(Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable(), kAirflowBasisColumn,
                     kAirflowQinputColumn);
    case BasisPlace::DuctSizeMenu:
        return cells(Show<DuctSizeScreen>("frmDuctSize", hood)->vsGridTable(), kDuctSizeBasisColumn,
                     kDuctSizeBasisColumn + 1);
    case BasisPlace::QuickInputsCell:
        return cells(Show<QuickInputScreen>("frmQuickInput", hood)->vsGridTable(), kQuickInputsBasisColumn,
                     kQuickInputsMinQColumn);
    case BasisPlace::SchematicCell:
        return cells(Show<SchematicScreen>("frmDrawing", hood)->InputTable()->grid(), kQuickInputsBasisColumn,
                     kQuickInputsMinQColumn);
    }
    return {};
}

// The basis given at the place as the user gives it (its name typed in a
// cell and Enter, or the menu's item chosen), and what the place shows after.
inline ShownAirflow GiveBasisAt(BasisPlace place, Int hood, Int code) {
    using namespace airflow_places;
    const QString name = QString::fromStdString(FnQinputBasisText(code));
    const std::string item = "mnuQchoice(" + std::to_string(code) + ")";
    switch (place) {
    case BasisPlace::TypeOfQCell: {
        platform::Grid* grid = Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable();
        TypeInCell(grid, RowOfId(grid, hood), kAirflowBasisColumn, name);
        break;
    }
    // The airflow screen's button runs its menu to its end: the item is
    // chosen as the menu gives it.
    case BasisPlace::AirflowScreenMenu: Choose(Show<AirflowScreen>("frmGetAirflow", hood), item); break;
    case BasisPlace::DuctSizeMenu: {
        auto* s = Show<DuctSizeScreen>("frmDuctSize", hood);
        PickFromPopup(s, s->cmdAirflowBasedOn(), "mnuAirflowChoice", item);
        break;
    }
    case BasisPlace::QuickInputsCell: {
        platform::Grid* grid = Show<QuickInputScreen>("frmQuickInput", hood)->vsGridTable();
        TypeInCell(grid, RowOfId(grid, hood), kQuickInputsBasisColumn, name);
        break;
    }
    case BasisPlace::SchematicCell: {
        platform::Grid* grid = Show<SchematicScreen>("frmDrawing", hood)->InputTable()->grid();
        TypeInCell(grid, RowOfId(grid, hood), kQuickInputsBasisColumn, name);
        break;
    }
    }
    Settle();
    return ShowBasisPlace(place, hood);
}

// The basis picked from the drop-down list of a cell place (the airflow
// screen's "Type of Q", the Q basis of Quick inputs and of the schematic's
// table), as a user picks an item the cell may already show; a menu place
// gives it as GiveBasisAt does. What the place shows after.
inline ShownAirflow PickBasisAt(BasisPlace place, Int hood, Int code) {
    using namespace airflow_places;
    const QString name = QString::fromStdString(FnQinputBasisText(code));
    const auto pick = [&](platform::Grid* grid, int col) { PickInCell(grid, RowOfId(grid, hood), col, name); };
    switch (place) {
    case BasisPlace::TypeOfQCell:
        pick(Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable(), kAirflowBasisColumn);
        break;
    case BasisPlace::QuickInputsCell:
        pick(Show<QuickInputScreen>("frmQuickInput", hood)->vsGridTable(), kQuickInputsBasisColumn);
        break;
    case BasisPlace::SchematicCell:
        pick(Show<SchematicScreen>("frmDrawing", hood)->InputTable()->grid(), kQuickInputsBasisColumn);
        break;
    case BasisPlace::AirflowScreenMenu:
    case BasisPlace::DuctSizeMenu: return GiveBasisAt(place, hood, code);
    }
    Settle();
    return ShowBasisPlace(place, hood);
}

// The number a cell or box shows, its thousands' commas and unit dropped.
inline double ShownNumber(const QString& shown) {
    QString number = shown.trimmed();
    number.remove(',');
    return number.section(' ', 0, 0).toDouble();
}

// Every place a user types a hood's air, as the rows of a test with the
// columns "screen", "col" and "typed": the airflow screen's Tdb, RH and H2O
// cells, and the Tduct and Hum.Rat. cells of Quick inputs and of the
// schematic's table, each given the text of its quantity.
inline void AirPlacesAsData(const QString& tdb, const QString& relHum, const QString& h2o) {
    constexpr int kAirflowTdb = 4, kAirflowRelHum = 7, kAirflowH2O = 8, kTableTduct = 7, kTableHumRat = 8;
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::newRow("airflow screen, Tdb") << "frmGetAirflow" << kAirflowTdb << tdb;
    QTest::newRow("airflow screen, RH") << "frmGetAirflow" << kAirflowRelHum << relHum;
    QTest::newRow("airflow screen, H2O") << "frmGetAirflow" << kAirflowH2O << h2o;
    QTest::newRow("Quick inputs, Tduct") << "frmQuickInput" << kTableTduct << tdb;
    QTest::newRow("Quick inputs, Hum.Rat.") << "frmQuickInput" << kTableHumRat << h2o;
    QTest::newRow("the schematic's table, Tduct") << "frmDrawing" << kTableTduct << tdb;
    QTest::newRow("the schematic's table, Hum.Rat.") << "frmDrawing" << kTableHumRat << h2o;
}

// The grid of a place of AirPlacesAsData, its screen shown for hood; the
// duct tables show Tduct and Hum.Rat. with their group ticked.
inline platform::Grid* AirPlaceGrid(const QString& screen, Int hood) {
    ColumnGroupSwitch(1) = kTrue;
    if (screen == "frmGetAirflow") return Show<AirflowScreen>("frmGetAirflow", hood)->vsGridTable();
    if (screen == "frmQuickInput") return Show<QuickInputScreen>("frmQuickInput", hood)->vsGridTable();
    return Show<SchematicScreen>("frmDrawing", hood)->InputTable()->grid();
}

// The fan's airflow of standard air: the hoods' airflows added up.
inline Single FanAirflow() { return g.Qdry[kFanInletId]; }

// Ends the modes as the measured values screen does: the derivation ended
// by its button, then "Use Fcorr values in system calculations" cleared.
inline void EndTheModes() {
    if (g.ComputeFcorrNow != 0) MeasuredModeTick();
    SetMeasuredValuesMode(false);
    ComputeSystem();
}

// Components > Measured values from the screen given, and "Compute Fcorr
// values now" ticked in its Action menu where factors are not derived
// already; the measured values screen, or none where they are not derived.
inline MeasuredValuesScreen* DeriveByTheActionMenu(Screen* from) {
    ChooseFromMenuBarByCaption(from, {"Components", "Measured values"});
    Settle();
    auto* meas = qobject_cast<MeasuredValuesScreen*>(Reg().Find("frmMeas"));
    if (meas && g.ComputeFcorrNow == 0) {
        ChooseFromMenuBar(meas, {"mnuAction", "mnuComputeFcorr"});
        Settle();
    }
    return g.ComputeFcorrNow != 0 ? meas : nullptr;
}

// The project file opened through File > Open on the navigation screen of
// the program as it stands, a project it holds not saved where it asks;
// false where it is not opened.
inline bool ChooseToOpenOnTheNavigationScreen(FakeUi& ui, const std::string& path) {
    Screen* nav = ShowAsRunning("frmBegin");
    ui.openFiles = {path};
    ui.answers = {vbNo};
    Choose(nav, "mnuFileOpen");
    Settle();
    ui.answers.clear();
    return g.CurrentFileName == path;
}

// The same in the program holding the start-up system.
inline bool OpenOnTheNavigationScreen(FakeUi& ui, const std::string& path) {
    BuildStartUpSystem();
    return ChooseToOpenOnTheNavigationScreen(ui, path);
}

// The two above, one after the other.
inline MeasuredValuesScreen* OpenAndDerive(FakeUi& ui, const std::string& path) {
    if (!OpenOnTheNavigationScreen(ui, path)) return nullptr;
    return DeriveByTheActionMenu(Reg().FrontScreen());
}

// The derivation ended by the Action menu's item, then "Use Fcorr values in
// system calculations" cleared where it is ticked.
inline void EndTheModesOnTheMeasuredScreen(bool andMeasuredMode) {
    auto* meas = Show<MeasuredValuesScreen>("frmMeas", g.CurrentId);
    if (g.ComputeFcorrNow != 0) {
        ChooseFromMenuBar(meas, {"mnuAction", "mnuComputeFcorr"});
        Settle();
    }
    if (!andMeasuredMode) return;
    if (auto* use = meas->findChild<QCheckBox*>("chkUseFcorrValues"); use->isChecked()) {
        use->click();
        Settle();
    }
}

}  // namespace tml::testing
