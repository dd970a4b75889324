#pragma once
// The calls tests' fixture folder and a fixture with a log capture, the
// packaged defaults of the hooks and a scheduler over the empty library.
#include <memory>
#include <string>

#include "calls/conversation/CallTextHooks.h"
#include "calls/scheduler/CallServices.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/assets/ResourcesLoader.h"
#include "model/story/ScenarioConversations.h"

inline const std::string kCallFixtures = std::string(CONTROLROOM_TEST_DIR) + "/fixtures";
// A fixture call's folder, as the loader records it (ends with "/").
inline std::string FixtureCallFolder(const std::string& id) { return kCallFixtures + "/Calls/" + id + "/"; }

class CallsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CallTextHooks::Reset();
        ResourcesLoader::SetCustomCallFolders({});
        ScenarioConversations::locked = false;
        scheduler = std::make_shared<ScenarioConversations>(QuorvaneExpressions::EMPTY_FUNC_LIB());
    }
    void TearDown() override {
        CallTextHooks::Reset();
        ResourcesLoader::SetCustomCallFolders({});
        ScenarioConversations::locked = false;
        scheduler.reset();
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(CallServices::starter)> keptStarter_{CallServices::starter};
    SeamSwap<decltype(CallServices::builder)> keptBuilder_{CallServices::builder};
    // Loads a fixture call into the scheduler's catalogue; answers the loader's code.
    std::string LoadFixture(const std::string& id, bool force = false) {
        return scheduler->TryToLoadConversation(id, FixtureCallFolder(id), force);
    }

    engine::LogCapture log;
    std::shared_ptr<ScenarioConversations> scheduler;
};
