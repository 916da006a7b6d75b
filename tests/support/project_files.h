#pragma once
// Two projects a user moves between, saved as project files in a test's
// folder: one with six hoods (10 to 60), one with four (10 to 40), each a
// straight line of branches built from the program defaults. The four-hood
// project is left open.
#include <QString>
#include <QtGlobal>
#include <string>

#include "files/projectfile.h"
#include "support/startup_system.h"

namespace tml::testing {

struct ProjectFiles {
    std::string six;
    std::string four;
};

inline ProjectFiles SaveSixAndFourHoodProjects(const QString& folder) {
    const ProjectFiles p{folder.toStdString() + "/six.seg", folder.toStdString() + "/four.seg"};
    BuildStraightLineSystem(6);
    if (!OpenOrSaveFile(kTrue, p.six, ".SEG")) qFatal("cannot save the six-hood project");
    BuildStraightLineSystem(4);
    if (!OpenOrSaveFile(kTrue, p.four, ".SEG")) qFatal("cannot save the four-hood project");
    return p;
}

}  // namespace tml::testing
