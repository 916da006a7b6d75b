// A diameter typed into the duct size screen's box, on files users keep,
// ended with Enter or by leaving the box with Tab: the duct holds the size
// typed, frozen against automatic sizing, the box and the check box show it,
// a later recompute keeps it, and the file a save writes reopens as itself
// holding it. The size was given unfrozen until the box lost focus, so that
// Enter left it to the next recompute, which sized it back (5 in. typed on
// a 7 in. hood showed 7.0 again), and the check that the system can be
// computed with it sized it away too. Quick inputs' Dia cell, another road
// to the same size, gives the same project, in the modes as out of them;
// and a size the system cannot be computed with is refused in words on
// Enter, nothing stored.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <string>

#include "engine/system.h"
#include "files/projectfile.h"
#include "model/keptdesign.h"
#include "model/store.h"
#include "platform/grid.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/quickinput/quickinput_screen.h"
#include "shell/registry.h"
#include "support/airflow_places.h"
#include "support/box_user.h"
#include "support/file_menu_roads.h"
#include "support/grid_user.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/open_through_menus.h"
#include "support/project_file_text.h"
#include "support/project_kinds.h"
#include "support/shell_fixture.h"
#include "support/test_main.h"

using namespace tml;
using tml::testing::ChooseFromMenuBarByCaption;
using tml::testing::Reg;
using tml::testing::RowOfId;
using tml::testing::SaidTo;
using tml::testing::Settle;
using tml::testing::ShellFixture;

namespace {

constexpr Int kHood = 40;
constexpr int kQuickInputsDia = 5, kDuctSizeDia = 5;

// How a project is taken before the entry: as opened, or with its measured
// modes ended on the measured values screen.
enum class Before { Opened, ModesEnded, InTheModes };

// The files and what is typed for hood 40 there, in the file's units, with
// the size the duct then holds in inches (a diameter of 125 mm is 125 / 25.4
// in.) and the text the box shows for it.
struct FileCase {
    const char* name;
    const char* file;
    Before before;
    const char* typed;
    Single inches;
    const char* shown;
};
const FileCase kFiles[] = {
    {"start-up system", "history/start_up.seg", Before::Opened, "5", 5.0f, "5.0"},
    {"S.I. plant", "calibration/plant_si.seg", Before::Opened, "125", 125.0f / 25.4f, "125.0"},
    {"S.I. plant with factors, its modes ended", "calibration/si_measured_with_factors.seg", Before::ModesEnded,
     "125", 125.0f / 25.4f, "125.0"},
};
// The same file in its modes: Quick inputs' Dia takes a size there, frozen
// in the design the modes keep.
const FileCase kInTheModes = {"S.I. plant with factors, in its modes", "calibration/si_measured_with_factors.seg",
                              Before::InTheModes, "125", 125.0f / 25.4f, "125.0"};

Screen* Front() { return Reg().FrontScreen(); }

// A copy of the case's file opened through File > Open, taken as the case
// says; its path, "" where it does not stand so.
std::string OpenCase(ShellFixture& f, const FileCase& c) {
    const std::string path = testing::CopyOfSuiteFile(c.file, f.folder().toStdString());
    if (!testing::OpenOnTheNavigationScreen(f.ui, path)) return "";
    const bool inModes = g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0;
    if (c.before == Before::ModesEnded) {
        testing::EndTheModesOnTheMeasuredScreen(true);
        if (g.UseMeasuredValues != 0 || g.ComputeFcorrNow != 0) return "";
        ChooseFromMenuBarByCaption(Front(), {"Project", "Navigation"});
        Settle();
    } else if ((c.before == Before::InTheModes) != inModes) {
        return "";
    }
    return path;
}

// Components > Duct size and shape from the navigation screen, hood 40's
// row clicked.
DuctSizeScreen* DuctSizeOfTheHood() {
    ChooseFromMenuBarByCaption(Front(), {"Components", "Duct size and shape"});
    Settle();
    auto* s = qobject_cast<DuctSizeScreen*>(Reg().Find("frmDuctSize"));
    if (!s || Front() != s) return nullptr;
    // The screen switched to is the window the keys go to.
    s->activateWindow();
    QApplication::setActiveWindow(s);
    testing::ClickCell(s->vsGridTable(), RowOfId(s->vsGridTable(), kHood), kDuctSizeDia);
    Settle();
    return g.CurrentId == kHood ? s : nullptr;
}

// The entry ended as a user ends it: Enter, or Tab to the next control.
void EndEntry(QLineEdit* box, bool enter) {
    QTest::keyClick(box, enter ? Qt::Key_Return : Qt::Key_Tab);
    Settle();
}

// Project > Quick inputs from the screen in front, the size typed into
// hood 40's Dia cell.
void TypeInQuickInputs(const QString& typed) {
    ChooseFromMenuBarByCaption(Front(), {"Project", "Quick inputs"});
    Settle();
    auto* q = qobject_cast<QuickInputScreen*>(Reg().Find("frmQuickInput"));
    QVERIFY(q);
    testing::TypeInCell(q->vsGridTable(), RowOfId(q->vsGridTable(), kHood), kQuickInputsDia, typed);
    Settle();
}

}  // namespace

class DiameterEnteredTest : public QObject {
    Q_OBJECT
private slots:
    void aDiameterEnteredIsStoredFrozenAndSaved_data() {
        QTest::addColumn<int>("file");
        QTest::addColumn<bool>("enter");
        for (int k = 0; k < static_cast<int>(std::size(kFiles)); ++k)
            for (const bool enter : {true, false})
                QTest::newRow(QString("%1, %2").arg(kFiles[k].name, enter ? "Enter" : "Tab").toUtf8()) << k << enter;
    }
    void aDiameterEnteredIsStoredFrozenAndSaved() {
        QFETCH(int, file);
        QFETCH(bool, enter);
        const FileCase& c = kFiles[file];
        ShellFixture f;
        const std::string path = OpenCase(f, c);
        QVERIFY2(!path.empty(), SaidTo(f.ui).constData());
        DuctSizeScreen* s = DuctSizeOfTheHood();
        QVERIFY(s);
        // The hood as the file holds it: 7 in., sized by the program.
        QCOMPARE(g.Dia[kHood], 7.0f);
        QCOMPARE(g.FixedSize[kHood], Flag(0));
        QVERIFY(!s->chkFixDuctSize()->isChecked());

        f.ui.clear();
        testing::TypeInBox(s->txtInput(0), c.typed);
        EndEntry(s->txtInput(0), enter);
        QVERIFY2(f.ui.messages.empty(), SaidTo(f.ui).constData());
        QCOMPARE(g.Dia[kHood], c.inches);
        QCOMPARE(g.FixedSize[kHood], kTrue);
        QCOMPARE(s->txtInput(0)->text(), QString(c.shown));
        QVERIFY(s->chkFixDuctSize()->isChecked());

        // A recompute keeps it.
        QTest::mouseClick(s->cmdRefresh(0), Qt::LeftButton);
        Settle();
        QCOMPARE(g.Dia[kHood], c.inches);
        QCOMPARE(s->txtInput(0)->text(), QString(c.shown));

        testing::Choose(s, "mnuFileSave");
        Settle();
        const QString wrong = testing::ReopensAsItself(f, QString::fromStdString(path));
        QVERIFY2(wrong.isEmpty(), wrong.toUtf8());
        QCOMPARE(g.Dia[kHood], c.inches);
        QCOMPARE(g.FixedSize[kHood], kTrue);
    }

    // The box and Quick inputs' Dia cell are two roads to one size: typed
    // alike, they leave the same project, and in the modes the same design
    // when the modes end, the size typed and frozen in it.
    void theBoxAndQuickInputsGiveTheSameProject_data() {
        QTest::addColumn<int>("file");
        for (int k = 0; k < static_cast<int>(std::size(kFiles)); ++k) QTest::newRow(kFiles[k].name) << k;
        QTest::newRow(kInTheModes.name) << -1;
    }
    void theBoxAndQuickInputsGiveTheSameProject() {
        QFETCH(int, file);
        const FileCase& c = file < 0 ? kInTheModes : kFiles[file];
        const auto written = [&c](bool box) {
            ShellFixture f;
            const std::string path = OpenCase(f, c);
            if (path.empty()) qFatal("%s does not open as the case says", c.file);
            f.ui.clear();
            if (box) {
                DuctSizeScreen* s = DuctSizeOfTheHood();
                if (!s) qFatal("no duct size screen for hood 40");
                testing::EnterInBox(s->txtInput(0), c.typed);
                Settle();
            } else {
                TypeInQuickInputs(c.typed);
            }
            if (!f.ui.messages.empty()) qFatal("told: %s", SaidTo(f.ui).constData());
            // In the modes the size is the design's too.
            if (c.before == Before::InTheModes) {
                if (!g.KeptDuctDesign[kHood].kept || g.KeptDuctDesign[kHood].FixedSize != kTrue)
                    qFatal("the design the modes keep for hood 40 is not frozen");
                testing::EndTheModesOnTheMeasuredScreen(true);
            }
            if (g.Dia[kHood] != c.inches || g.FixedSize[kHood] != kTrue)
                qFatal("hood 40 holds %.9g in., frozen %d", double(g.Dia[kHood]), int(g.FixedSize[kHood]));
            return ProjectFileItems();
        };
        const ProjectFileWritten byTheBox = written(true);
        const ProjectFileWritten byQuickInputs = written(false);
        QVERIFY2(testing::FnSameProjectText(byTheBox, byQuickInputs),
                 testing::ProjectFileDifference(byTheBox.text, byQuickInputs.text).c_str());
    }

    // A size the system cannot be computed with, entered with Enter, while
    // the boxes that show it refresh: refused in words, the hood as it was
    // (its size, not frozen), the box showing it again; nor does leaving
    // the box after it store it.
    void aSizeTheSystemCannotBeComputedWithIsRefusedOnEnter() {
        ShellFixture f;
        const std::string path = OpenCase(f, kFiles[0]);
        QVERIFY(!path.empty());
        DuctSizeScreen* s = DuctSizeOfTheHood();
        QVERIFY(s);
        const std::string before = ProjectFileTextASaveWrites();
        f.ui.clear();
        f.ui.whileShown = testing::RunWhileABoxIsUp;
        const char* typed = "1E+30";
        testing::EnterInBox(s->txtInput(0), typed);
        Settle();
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        const std::string message = f.ui.lastMessage();
        const std::string what = "the diameter of duct 40";
        QVERIFY2(message.rfind("The system cannot be computed with \"1E+30\" as " + what + ": ", 0) == 0,
                 message.c_str());
        QVERIFY2(message.find("Nothing was stored: " + what + " stays as it was.") != std::string::npos,
                 message.c_str());
        QCOMPARE(g.Dia[kHood], 7.0f);
        QCOMPARE(g.FixedSize[kHood], Flag(0));
        QCOMPARE(s->txtInput(0)->text(), QString("7.0"));
        QVERIFY(!s->chkFixDuctSize()->isChecked());
        QCOMPARE(QString::fromStdString(testing::ProjectFileDifference(before, ProjectFileTextASaveWrites())),
                 QString());
        QTest::keyClick(s->txtInput(0), Qt::Key_Tab);
        Settle();
        QCOMPARE(f.ui.messages.size(), std::size_t(1));
        QCOMPARE(g.Dia[kHood], 7.0f);
    }
};

TARMELO_TEST_MAIN(DiameterEnteredTest)
#include "diameter_entered_test.moc"
