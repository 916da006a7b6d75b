/*
 * Turns what the store's check finds around a recompute into a failure of the Qt test then
 * running, or a message on stderr where none runs.
 */
#include "support/store_check_guard.h"

#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "model/consistency.h"
#include "support/store_findings.h"

namespace tml::testing {

namespace {

void FailOnFindings(const std::vector<std::string>& found) {
    const std::string message = "the store's check around a recompute found:\n" + FindingsText(found);
    // In a test that has already failed both conditions are false, and the findings are dropped.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(message.c_str(), __FILE__, __LINE__);
    else if (!QTest::currentTestFunction())
        std::fprintf(stderr, "FAIL! %s\n", message.c_str());
}

}  // namespace

void WatchStoreAfterRecompute() { InstallStoreCheckWatch(&FailOnFindings); }

}  // namespace tml::testing
