// The district view's total price from both command sets.
#include <gtest/gtest.h>

#include "DevtoolsFixture.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictBounds.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"

namespace {

// Needs nothing beyond the base but the developer commands switched on.
class DistrictCostCommandTest : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        // Set after the base SetUp, because that reads the configuration afresh.
        DevSection<DevConfig>().devCommands = true;
    }
};

TEST_F(DistrictCostCommandTest, BothSetsLogTheSumOfEveryDistrictsPriceOrNeedAView) {
    // One round for each command set, created alone, so that a line in the log can only come from
    // the set under test.
    for (bool menuSet : {true, false}) {
        if (menuSet)
            DevConsoleCommands::Create();
        else
            CommandManager::Create();
        engine::LogCapture log;
        console.Execute("ShowTotalCostAllDistrict");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "need DistrictsViewPanel to work"));

        auto* view = engine::GameObject::Create("View").Get()->AddComponent<DistrictsViewSelectPanel>();
        std::vector<DistrictDataTag*> tags;
        // Three different prices whose sum is 3 + 4 + 25 = 32, so a missed or twice counted
        // district changes the total.
        for (int price : {3, 4, 25}) {
            auto record = std::make_shared<DistrictBounds>();
            record->SetCareerPoints(price);
            auto* tag = engine::GameObject::Create("d").Get()->AddComponent<DistrictDataTag>();
            tag->Init(record, view, 0, 0);
            tags.push_back(tag);
        }
        view->availableDistricts = tags;
        // Drops the error of the first call, leaving only what the call with a view writes.
        log.Clear();
        console.Execute("ShowTotalCostAllDistrict");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AllDistrictPrice=32")) << menuSet;
        // The second round expects the missing-view error again, so the view and the first command
        // set must be gone by then.
        engine::Engine::Reset();
    }
}

}  // namespace
