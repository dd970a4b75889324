// The check of subscriptions left behind after a scene change: a handler
// still subscribed when the main menu has loaded is reported once per
// subscriber; the listeners there at installation are accepted; other scenes
// are only named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "city/area/District.h"
#include "devtools/checks/VerifyEventHandlers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "model/duty/TimeController.h"

using engine::LogLevel;

namespace {

class VerifyEventHandlersTest : public engine::testing::EngineFixture {
protected:
    void LoadScene(const std::string& name) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(name);
        RunFrames(2);
    }
};

}  // namespace

TEST_F(VerifyEventHandlersTest, AHandlerLeftSubscribedIsReportedOnceTheMenuHasLoaded) {
    engine::Subscription accepted = District::OnDistrictDestroy.Subscribe([] {});
    VerifyEventHandlers::Install();
    // A checked event of the game, left with two subscribers after the scene change.
    {
        engine::LogCapture log;
        engine::Subscription leftOver = District::OnDistrictDestroy.Subscribe([] {});
        engine::Subscription another = District::OnDistrictDestroy.Subscribe([] {});
        LoadScene(VerifyEventHandlers::kMenuScene);
        EXPECT_THAT(log.Messages(LogLevel::Error),
                    ::testing::ElementsAre("Object of type (null) is hooked into OnDistrictDestroy event",
                                           "Object of type (null) is hooked into OnDistrictDestroy event"));
    }
    // Unsubscribed, nothing is reported.
    engine::LogCapture log;
    LoadScene(VerifyEventHandlers::kMenuScene);
    EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(VerifyEventHandlersTest, ScenesAreCheckedOnlyOnTheMenuAndOthersAreNamed) {
    VerifyEventHandlers::Install();
    engine::Subscription leftOver = District::OnDistrictDestroy.Subscribe([] {});
    const struct {
        const char* scene;
        LogLevel level;
        const char* message;
    } cases[] = {
        {"GameplayTestAndroid", LogLevel::Error, nullptr},
        {"CutScenes", LogLevel::Error, nullptr},
        {"ShopInitTestScene", LogLevel::Warning, "VerifyEventHandlers unsupported scene ShopInitTestScene"},
        {"SomeOtherScene", LogLevel::Error, "VerifyEventHandlers unsupported scene SomeOtherScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::LogCapture log;
        LoadScene(c.scene);
        if (c.message) {
            EXPECT_THAT(log.Messages(c.level), ::testing::ElementsAre(c.message));
        } else {
            EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::IsEmpty());
            EXPECT_THAT(log.Messages(LogLevel::Warning), ::testing::IsEmpty());
        }
    }
}
