#pragma once

// The screen tests are one program: each test file registers the function
// that runs its tests under the file's name, and the program runs the one
// its first argument names (one program links once, where one per file
// linked the screens some forty times).
#include <QApplication>
#include <QTest>

#include "support/show_path_guard.h"

namespace tml::testing {

using TestRun = int (*)(int argc, char** argv);

// Returns true so that a file can register at static initialisation.
bool RegisterTestRun(const char* name, TestRun run);

// On the offscreen platform, the screens are shown on a display of width x
// height pixels at 96 dpi, as the screen walk looks at them, whatever the
// platform's default size; the display's description is written into
// folder, which must outlive the application. Elsewhere nothing changes.
void UseOffscreenDisplay(const QString& folder, int width, int height);

}  // namespace tml::testing

// TARMELO_TEST_NAME is the test file's name, given by the build.
#define TARMELO_TEST_RUN(function) \
    [[maybe_unused]] static const bool tarmeloTestRegistered = ::tml::testing::RegisterTestRun(TARMELO_TEST_NAME, function);

// What QTEST_MAIN does, as a registered run instead of main().
#define TARMELO_TEST_MAIN(TestClass)                       \
    namespace {                                            \
    int RunTestFile(int argc, char** argv) {               \
        ::tml::testing::LookingApplication<QApplication> app(argc, argv); \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true); \
        TestClass test;                                    \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        return QTest::qExec(&test, argc, argv);            \
    }                                                      \
    }                                                      \
    TARMELO_TEST_RUN(RunTestFile)
