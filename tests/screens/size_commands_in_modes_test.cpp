// The commands that freeze, free or step a duct's size, given while
// correction factors are derived on the start-up system (readings typed,
// "Compute Fcorr values now" ticked) or once they are derived and used,
// each on its real road: the
// schematic's pop-up "Duct stuff", its Action menu's "Diameters", its
// plenum's common size, the layout's "RemoveValues". Each counts at once and
// is the design when the modes end, as the same command given once they
// have ended; or, where the modes hold a value of their own (every size
// fixed as the system was built), it is refused in words and nothing moves.
// The project the modes leave is the one its save reopens as.
//
// (The modes gave back the frozen flags of the design they kept when they
// ended: a size stepped was sized again, a size freed or fixed was not.
// Once factors are used every size is fixed already, so a command that
// fixed one changed no value a note of the values could see.)
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system.h"
#include "model/store.h"
#include "screens/layout/layout_screen.h"
#include "screens/schematic/schematic_screen.h"
#include "support/airflow_places.h"
#include "support/file_menu_roads.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/schematic_fixture.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ChooseFromMenuBar;
using tml::testing::PickFromDuctStuff;
using tml::testing::ShellFixture;
using tml::testing::ShowSchematic;

namespace {

const QString kSize = "mnuDuctStuffChoice(4)";

// The size and frozen flag of every duct in use, as the test compares them.
struct DuctSize {
    Int id;
    Single dia, width;
    Flag fixed;
    bool operator==(const DuctSize& o) const {
        return id == o.id && SameSingle(dia, o.dia) && SameSingle(width, o.width) && (fixed != 0) == (o.fixed != 0);
    }
};

std::vector<DuctSize> Sizes() {
    std::vector<DuctSize> sizes;
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id]) sizes.push_back({id, g.Dia[id], g.Width[id], g.FixedSize[id]});
    return sizes;
}

QString Text(const std::vector<DuctSize>& sizes) {
    QStringList all;
    for (const DuctSize& s : sizes)
        all << QString("%1: %2 x %3%4").arg(s.id).arg(s.dia).arg(s.width).arg(s.fixed ? " fixed" : "");
    return all.join(", ");
}

int FixedInUse() {
    int n = 0;
    for (const DuctSize& s : Sizes()) n += s.fixed != 0;
    return n;
}

QString Said(const testing::FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages) all << QString::fromStdString(m.prompt);
    return all.join("\n");
}

// The plenum from 140 down to 340 chosen on the schematic's strip, and
// given 140's size by its button.
void GiveThePlenumItsCommonSize() {
    SchematicScreen* s = ShowSchematic();
    QVERIFY(s);
    ChooseFromMenuBar(s, {"mnuPlenum", "mnuPlenumStuff(1)"});
    for (const auto& [list, id] : {std::pair{0, "140"}, {1, "340"}}) {
        QComboBox* box = s->cboPlenum(list);
        const int row = box->findText(id);
        QVERIFY2(row >= 0, id);
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    QVERIFY(s->cmdDoSetToCommonDiameter()->isEnabled());
    QTest::mouseClick(s->cmdDoSetToCommonDiameter(), Qt::LeftButton);
}

void PickSizeItem(Int id, const QString& item) {
    SchematicScreen* s = ShowSchematic();
    QVERIFY(s);
    const testing::PopUpResult r = PickFromDuctStuff(s, id, {kSize, item});
    QVERIFY2(r.chosen, qPrintable(r.failure));
}

// Where the command is given: correction factors being derived (readings
// typed, "Compute Fcorr values now" ticked on the measured values screen's
// Action menu, "Use Fcorr values" left clear: every size command offered);
// or derived and used (the screen's button pressed: the modes hold every
// size fixed as the system was built; the duct size menu and the layout's
// command are offered still); or derived, then "Use Fcorr values in system
// calculations" cleared while "Compute Fcorr values now" stays ticked (the
// modes hold every size fixed, and every size command is offered).
enum class Modes { Deriving, FactorsUsed, FactorsNotUsed };

struct Command {
    const char* name;
    Modes modes;
    std::function<void()> design;  // the design before the modes begin
    std::function<void()> give;    // the command on its road
    bool refused;                  // in the modes
    std::function<void()> ended;   // what the design holds once the modes end
};

void FreezeAll() {
    for (Int id = 1; id <= kMaxDuctId; ++id)
        if (g.IdInUse[id]) g.FixedSize[id] = kTrue;
}

void AllowAllOnTheLayout() {
    g.CurrentId = 140;
    auto* s = qobject_cast<LayoutScreen*>(testing::ShowAsRunning("frmMain"));
    QVERIFY(s);
    ChooseFromMenuBar(s, {"mnuRemove", "mnuRemoveValues(1)"});
}

void Is12AndFixed() {
    QCOMPARE(g.Dia[140], 12.0f);
    QVERIFY(g.FixedSize[140] != 0);
}
void IsFixed() { QVERIFY(g.FixedSize[140] != 0); }
void IsNotFixed() { QCOMPARE(g.FixedSize[140], Flag{0}); }
void NoneFixed() { QCOMPARE(FixedInUse(), 0); }
void AllFixed() {
    QCOMPARE(static_cast<int>(Sizes().size()), 11);
    QCOMPARE(FixedInUse(), 11);
}
void PlenumOf10Fixed() {
    for (const Int id : {140, 240, 340}) {
        QCOMPARE(g.Dia[id], 10.0f);
        QVERIFY(g.FixedSize[id] != 0);
    }
}

const std::vector<Command>& Commands() {
    const auto none = [] {};
    const auto increase = [] { PickSizeItem(140, "mnuDuctSizeChoice(2)"); };
    const auto freeze = [] { PickSizeItem(140, "mnuDuctSizeChoice(0)"); };
    const auto frozen = [] { g.FixedSize[140] = kTrue; };
    const auto fixAll = [] {
        ChooseFromMenuBar(ShowSchematic(), {"mnuAction", "mnuDiameters", "mnuDiameterChoices(1)"});
    };
    static const std::vector<Command> commands = {
        {"deriving, Duct size, Increase on 140", Modes::Deriving, none, increase, false, Is12AndFixed},
        {"deriving, Duct size, Freeze or fix on 140 frozen", Modes::Deriving, frozen, freeze, false, IsNotFixed},
        {"deriving, Duct size, Freeze or fix on 140", Modes::Deriving, none, freeze, false, IsFixed},
        {"deriving, layout, Allow all diameters to change, every size frozen", Modes::Deriving, FreezeAll,
         AllowAllOnTheLayout, false, NoneFixed},
        {"deriving, Diameters, Fix (freeze) all duct diameters", Modes::Deriving, none, fixAll, false, AllFixed},
        {"deriving, Plenum, common size of 140 to 340", Modes::Deriving, none, GiveThePlenumItsCommonSize, false,
         PlenumOf10Fixed},
        {"factors used, Duct size, Increase on 140", Modes::FactorsUsed, none, increase, false, Is12AndFixed},
        {"factors used, Duct size, Freeze or fix on 140 frozen", Modes::FactorsUsed, frozen, freeze, false,
         IsNotFixed},
        // The modes hold 140 fixed as it was built; its design is not.
        {"factors used, Duct size, Freeze or fix on 140", Modes::FactorsUsed, none, freeze, true, IsNotFixed},
        {"factors used, layout, Allow all diameters to change, every size frozen", Modes::FactorsUsed, FreezeAll,
         AllowAllOnTheLayout, false, NoneFixed},
        // Every size held fixed: a size fixed changes no value but is the
        // design's.
        {"factors not used, Diameters, Fix (freeze) all duct diameters", Modes::FactorsNotUsed, none, fixAll, false,
         AllFixed},
        {"factors not used, Plenum, common size of 140 to 340", Modes::FactorsNotUsed, none,
         GiveThePlenumItsCommonSize, false, PlenumOf10Fixed},
        {"factors not used, Duct size, Increase on 140", Modes::FactorsNotUsed, none, increase, false, Is12AndFixed},
        {"factors not used, Duct size, Freeze or fix on 140", Modes::FactorsNotUsed, none, freeze, true, IsNotFixed},
        {"factors not used, Diameters, Unfix all, every size frozen", Modes::FactorsNotUsed, FreezeAll,
         [] { ChooseFromMenuBar(ShowSchematic(), {"mnuAction", "mnuDiameters", "mnuDiameterChoices(2)"}); }, false,
         NoneFixed},
    };
    return commands;
}

// The start-up system with the command's design, computed, and the modes
// begun on it as the command's row says.
void BeginTheModes(const Command& c) {
    testing::ProjectKindNamed("start-up").build();
    c.design();
    ComputeSystem();
    if (c.modes != Modes::Deriving) {
        testing::StartADerivation();
        if (c.modes == Modes::FactorsNotUsed) {
            auto* m = testing::Show<MeasuredValuesScreen>("frmMeas", 140);
            QVERIFY(m && m->chkUseFcorrValues()->isChecked());
            m->chkUseFcorrValues()->click();
            QVERIFY(g.ComputeFcorrNow != 0);
        }
        return;
    }
    testing::kinds_detail::TypeReadingsOnHoodsMainsAndDevice();
    QVERIFY(testing::DeriveByTheActionMenu(testing::ShowAsRunning("frmBegin")));
}

// A store put in the model as the program holds a project.
void PutInTheModel(const Store& s) {
    testing::Reg().UnloadAll();
    testing::FlushUnloads();
    RestoreStore(s);
    testing::ShowAsRunning("frmBegin");
}

}  // namespace

class SizeCommandsInModesTest : public QObject {
    Q_OBJECT
private slots:
    void eachSizeCommandInTheModesIsTheDesignWhenTheyEnd_data() {
        QTest::addColumn<int>("command");
        for (std::size_t i = 0; i < Commands().size(); ++i) QTest::newRow(Commands()[i].name) << static_cast<int>(i);
    }
    void eachSizeCommandInTheModesIsTheDesignWhenTheyEnd() {
        QFETCH(int, command);
        const Command& c = Commands()[static_cast<std::size_t>(command)];
        ShellFixture f;
        BeginTheModes(c);
        if (QTest::currentTestFailed()) return;
        QVERIFY(g.ComputeFcorrNow != 0 || g.UseMeasuredValues != 0);
        QCOMPARE(g.UseMeasuredValues != 0, c.modes == Modes::FactorsUsed);
        const auto inModes = std::make_unique<Store>(g);
        const std::string before = testing::FileASaveWrites();

        // Given in the modes.
        f.ui.clear();
        c.give();
        if (QTest::currentTestFailed()) return;
        QVERIFY(g.ComputeFcorrNow != 0 || g.UseMeasuredValues != 0);
        if (c.refused) {
            QVERIFY2(Said(f.ui).contains("While measured values are used, duct 140 keeps the size it was built "
                                         "with, fixed. Nothing was stored"),
                     qPrintable(Said(f.ui)));
            const std::string moved = testing::ProjectFileDifference(before, testing::FileASaveWrites());
            QVERIFY2(moved.empty(), qPrintable("refused, yet: " + QString::fromStdString(moved)));
        } else {
            QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        }
        testing::EndTheModesAsTheMeasuredScreenDoes();
        c.ended();
        if (QTest::currentTestFailed()) return;
        const std::vector<DuctSize> givenInTheModes = Sizes();
        const std::string designInTheModes = testing::FileASaveWrites();

        // The project the modes leave is the one its save reopens as.
        const QString path = f.folder() + "/sizes.seg";
        testing::SaveAsThroughTheMenu(f, path);
        const QString wrong = testing::ReopensAsItself(f, path);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY2(Sizes() == givenInTheModes, qPrintable(Text(Sizes()) + "\nsaved: " + Text(givenInTheModes)));
        if (c.refused) return;

        // The modes ended first, the command given after: the same design.
        PutInTheModel(*inModes);
        testing::EndTheModesAsTheMeasuredScreenDoes();
        f.ui.clear();
        c.give();
        QVERIFY2(f.ui.messages.empty(), qPrintable(Said(f.ui)));
        ComputeSystem();  // the next refresh: the Diameters and RemoveValues items leave the sizes to it
        QVERIFY2(Sizes() == givenInTheModes,
                 qPrintable("after the modes: " + Text(Sizes()) + "\nin the modes: " + Text(givenInTheModes)));
        const std::string differs = testing::ProjectFileDifference(designInTheModes, testing::FileASaveWrites());
        QVERIFY2(differs.empty(), qPrintable(QString::fromStdString(differs)));
    }
};

TARMELO_TEST_MAIN(SizeCommandsInModesTest)
#include "size_commands_in_modes_test.moc"
