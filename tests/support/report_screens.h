#pragma once
// The screens whose tables the ventilation report reads: loading the print
// screen builds the report, which loads them hidden, and they stay loaded.
#include <set>
#include <string>

#include "reports/report_sources.h"
#include "shell/registry.h"

namespace tml::testing {

inline std::set<std::string> ReportSourceScreens() {
    std::set<std::string> names;
    for (auto table : {ReportTableName::ProjectInformation, ReportTableName::Materials, ReportTableName::DuctValues,
                       ReportTableName::HoodEstimates, ReportTableName::FanConditions, ReportTableName::FanPressures,
                       ReportTableName::AirCleaners})
        names.insert(SourceOf(table).screen);
    return names;
}

// Unloads those of them that are loaded, so a test goes on with the windows
// it counts.
inline void UnloadReportSourceScreens() {
    for (const std::string& name : ReportSourceScreens()) ScreenRegistry::instance().Unload(name);
}

}  // namespace tml::testing
