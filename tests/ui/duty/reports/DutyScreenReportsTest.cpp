// The duty screen's reports when their screen is not there: a report a script
// runs outside a duty says so instead of reading a missing screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/duty/reports/DutyScreenReports.h"

namespace {

TEST(DutyScreenReports, AReportWithoutItsScreenSaysSo) {
    struct Case {
        const char* name;
        std::vector<std::string> (*report)();
        const char* missing;
    };
    const Case cases[] = {
        {"TopBar", DutyScreenReports::TopBar, "no duty interface"},
        {"UnitPanels", DutyScreenReports::UnitPanels, "no duty interface"},
        {"IncidentPanels", DutyScreenReports::IncidentPanels, "no duty interface"},
        {"MapLayers", DutyScreenReports::MapLayers, "no duty interface"},
        {"DistrictPanel", DutyScreenReports::DistrictPanel, "no duty interface"},
        {"Reinforcements", DutyScreenReports::Reinforcements, "no duty interface"},
        {"MergedTags", DutyScreenReports::MergedTags, "no city"},
    };
    for (const Case& c : cases) {
        try {
            c.report();
            ADD_FAILURE() << c.name << " answered without its screen";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.missing) << c.name;
        }
    }
    // A tooltip that is not there is a state the scripts wait on, not a fault.
    EXPECT_EQ(DutyScreenReports::Tooltip(), std::vector<std::string>{"Duty tooltip: hidden"});
}

}  // namespace
