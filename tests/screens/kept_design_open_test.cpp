// A project saved while correction factors are derived keeps the design the
// derivation replaced, which comes back when measured mode ends. A file
// whose kept design the system cannot be computed with (hood 20's kept
// input airflow made 3.4E+38) opens through File > Open and a recent-file
// item of the real menus, on screens of each kind of open: "File opened",
// then a box that says in words that the design cannot be computed, and
// nothing more on the screens' clicks and ticks; the file as saved opens
// with "File opened" alone. A file that cannot be computed as it stands is
// told its own error alone.
#include "support/test_main.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "model/store.h"
#include "platform/application.h"
#include "support/modal_box.h"
#include "support/open_through_menus.h"
#include "support/project_file_text.h"
#include "support/shell_fixture.h"
#include "support/startup_screen.h"
#include "support/timer_tick.h"

using namespace tml;
using tml::testing::ClickOn;
using tml::testing::FrontName;
using tml::testing::ShellFixture;
using tml::testing::TickTimers;

namespace {

const std::string kDeriving = TARMELO_TEST_PROJECTS "/kept/start_up_deriving.seg";

// The text with its first was replaced by now; false where it has none.
bool Replace(std::string& text, const std::string& was, const std::string& now) {
    const std::size_t at = text.find(was);
    if (at == std::string::npos) return false;
    text.replace(at, was.size(), now);
    return true;
}

// What the file saved while deriving is made before it is opened.
enum class Damage {
    None,
    // Hood 20's kept input airflow made 3.4E+38: the design that comes back
    // when the modes end cannot be computed.
    KeptDesign,
    // Besides, hood 20 made 3E+38 ft long, which no entry takes: the project
    // cannot be computed as it stands either.
    KeptDesignAndLength,
};

bool WriteDeriving(const std::string& path, Damage damage) {
    std::string text = testing::ReadFile(kDeriving);
    if (damage != Damage::None &&
        !Replace(text, "20,\"measured: a\",-1,999,", "20,\"measured: a\",-1,3.4E+38,"))
        return false;
    if (damage == Damage::KeptDesignAndLength &&
        !Replace(text, "20,\"Fh=\",1.3569046,4E-04,0,", "20,\"Fh=\",1.3569046,4E-04,3E+38,"))
        return false;
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

}  // namespace

Q_DECLARE_METATYPE(Damage)

class KeptDesignOpenTest : public QObject {
    Q_OBJECT

private slots:
    void toldOnceThroughTheMenus_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("recent");
        QTest::addColumn<Damage>("damage");
        for (const char* name : {"frmQuickInput", "frmMain", "frmBegin"}) {
            QTest::addRow("%s/open", name) << QString(name) << false << Damage::KeptDesign;
            QTest::addRow("%s/recent", name) << QString(name) << true << Damage::KeptDesign;
        }
        QTest::addRow("frmBegin/open the file as saved") << QString("frmBegin") << false << Damage::None;
        // The project's own error alone: the kept design's box would say
        // the project computes in the modes.
        for (const char* name : {"frmQuickInput", "frmBegin"})
            QTest::addRow("%s/open a file that cannot be computed as it stands", name)
                << QString(name) << false << Damage::KeptDesignAndLength;
    }
    void toldOnceThroughTheMenus() {
        QFETCH(QString, screen);
        QFETCH(bool, recent);
        QFETCH(Damage, damage);
        const std::string name = screen.toStdString();
        ShellFixture f;
        const std::string copy = f.folder().toStdString() + "/kept.seg";
        const std::string sound = f.folder().toStdString() + "/sound.seg";
        QVERIFY(WriteDeriving(copy, damage));
        Screen* s = testing::OpenThroughTheMenusOf(f.ui, name, copy, sound, recent);
        QVERIFY(s);

        QCOMPARE(FrontName(), name);
        QCOMPARE(g.CurrentFileName, copy);
        QVERIFY(g.ComputeFcorrNow != 0);
        const std::size_t boxes = damage == Damage::None ? 1 : 2;
        QVERIFY2(f.ui.messages.size() == boxes, testing::SaidTo(f.ui));
        QCOMPARE(f.ui.messages[0].prompt, "File opened: " + copy);
        if (damage != Damage::None) {
            const std::string& prompt = f.ui.messages[1].prompt;
            QCOMPARE(f.ui.messages[1].title, std::string("Project cannot be computed"));
            const bool keptDesignsBox =
                prompt.rfind("The project cannot be computed with the design this file keeps for when measured mode ends",
                             0) == 0;
            QVERIFY2(keptDesignsBox == (damage == Damage::KeptDesign), prompt.c_str());
            if (damage == Damage::KeptDesignAndLength)
                QVERIFY2(prompt.find("The project is open with the values of its file;") != std::string::npos,
                         prompt.c_str());
        }

        ClickOn(s);
        QCoreApplication::sendPostedEvents();
        TickTimers(s);
        QCoreApplication::sendPostedEvents();
        QVERIFY2(f.ui.messages.size() == boxes, testing::SaidTo(f.ui));
    }
};

static int RunTestFile(int argc, char** argv) {
    QTemporaryDir folder;
    testing::UseOffscreenDisplay(folder.path(), 1600, 1200);
    testing::LookingApplication<platform::Application> app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    KeptDesignOpenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
TARMELO_TEST_RUN(RunTestFile)
#include "kept_design_open_test.moc"
