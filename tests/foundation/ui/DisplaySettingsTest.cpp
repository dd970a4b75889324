/*
 * Covers two static helpers through their replaceable hooks: the Chromebook test that decides
 * whether a ChromeBookObject keeps its object active, and the check for subscribers left on the
 * settings event. The fixture keeps both hooks and clears the Chromebook cache, so one test's
 * answers do not reach the next.
 */
#include "engine/core/testing/SeamSwap.h"
#include "foundation/ui/DisplaySettings.h"

#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

namespace {

class DisplaySettingsTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        ChromeBook::ResetCache();
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(ChromeBook::chromeBookTesting)> keptChromeBookTesting_{ChromeBook::chromeBookTesting};
    SeamSwap<decltype(DisplaySettings::verifyUnhooked)> keptVerifyUnhooked_{DisplaySettings::verifyUnhooked};
};

TEST_F(DisplaySettingsTest, ChromeBookFollowsTheDeveloperSwitchOtherwiseTheDevice) {
    bool testing = true;
    ChromeBook::chromeBookTesting = [&] { return testing; };
    EXPECT_TRUE(ChromeBook::IsChromeBook());
    auto shown = engine::GameObject::Create("chromebook only");
    shown->AddComponent<ChromeBookObject>();
    EXPECT_TRUE(shown->activeSelf());

    // The switch is asked again on this call: its earlier true was not kept as the answer,
    // although no cache reset happens in between.
    testing = false;
    EXPECT_FALSE(ChromeBook::IsChromeBook());  // this machine is none
    auto hidden = engine::GameObject::Create("chromebook only");
    hidden->AddComponent<ChromeBookObject>();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(Vibration::isAndroid());
}

TEST_F(DisplaySettingsTest, LeftoverSubscribersAreHandedToTheCheck) {
    int checks = 0;
    DisplaySettings::verifyUnhooked = [&](const engine::Event<>& event, std::string_view name,
                                          std::string_view allowed) {
        ++checks;
        EXPECT_EQ(event.SubscriberCount(), 1u);
        EXPECT_EQ(name, "SettingsChanged");
        EXPECT_EQ(allowed, "Blur");
    };
    DisplaySettings::VerifyHandlers();
    // With no subscribers the check is not called at all.
    EXPECT_EQ(checks, 0);
    {
        // The subscription lives only in this block, so the event has exactly one subscriber while
        // VerifyHandlers runs.
        engine::Subscription leftover = DisplaySettings::SettingsChanged.Subscribe([] {});
        DisplaySettings::VerifyHandlers();
    }
    EXPECT_EQ(checks, 1);

    engine::LogCapture log;
    // This call must leave an error in the log that names the method.
    DisplaySettings::ApplySettings(42);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ApplySettings"));
}

}  // namespace
