#pragma once
// Every place a user gives a hood its airflow, through the screens as the
// user works them: the airflow screen's Qinput cell, Quick inputs' min.Q, the
// duct size screen's airflow box, the estimate screen's Qinput box and its
// "Use recommended".
#include <QApplication>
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
#include "screens/quickinput/quickinput_screen.h"
#include "support/box_user.h"
#include "support/grid_user.h"
#include "support/shell_fixture.h"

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

// The number a cell or box shows, its thousands' commas and unit dropped.
inline double ShownNumber(const QString& shown) {
    QString number = shown.trimmed();
    number.remove(',');
    return number.section(' ', 0, 0).toDouble();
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

}  // namespace tml::testing
