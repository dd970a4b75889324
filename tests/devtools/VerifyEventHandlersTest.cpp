// The check of subscriptions left behind after a scene change: a handler
// still subscribed when the main menu has loaded is reported once per
// subscriber; the listeners there at installation are accepted; other scenes
// are only named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/area/District.h"
#include "city/view/GameCamera.h"
#include "devtools/checks/VerifyEventHandlers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/ui/DisplaySettings.h"
#include "incidents/facilities/FacilityObject.h"
#include "model/duty/TimeController.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"

using engine::LogLevel;

namespace {

// Each test installs the check itself, because the moment of Install decides which listeners count
// as accepted. The fixture only adds a short way to enter an empty scene.
class VerifyEventHandlersTest : public engine::testing::EngineFixture {
protected:
    // Registers the name with a builder that does nothing, then loads it, so whatever gets
    // reported comes from subscriptions the test holds. Since it registers on every call, it
    // replaces a builder registered earlier under the same name.
    void LoadScene(const std::string& name) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(name);
        // Messages are read only after these frames, once the load has gone through.
        RunFrames(2);
    }
};

}  // namespace

// Three handlers sit on OnDistrictDestroy during the first load, but two errors are expected: the
// one taken before Install stays out of the report.
TEST_F(VerifyEventHandlersTest, AHandlerLeftSubscribedIsReportedOnceTheMenuHasLoaded) {
    engine::Subscription accepted = District::OnDistrictDestroy.Subscribe([] {});
    VerifyEventHandlers::Install();
    // A checked event of the game, left with two subscribers after the scene change.
    {
        // The block bounds the lifetimes: at its end both subscriptions go, while the accepted one
        // lives on into the second load.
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
    // The accepted handler is still subscribed here, so the empty list also shows that its
    // acceptance outlasts one scene change.
    LoadScene(VerifyEventHandlers::kMenuScene);
    EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::IsEmpty());
}

// Every owner's events are checked: the reinforcements tab's, the facility
// drags', the display settings' (through its seam) and those of a map camera
// standing in the menu.
TEST_F(VerifyEventHandlersTest, EveryOwnersEventsAreChecked) {
    {
        // Display settings are reached through this slot, which holds the check for the length of
        // the block; the SettingsChanged case depends on it.
        SeamSwap verify(DisplaySettings::verifyUnhooked, &VerifyEventHandlers::VerifyDisplaySettings);
        VerifyEventHandlers::Install();
        struct Case {
            const char* event;
            // Returns the subscription instead of dropping it, as the handler stays hooked only
            // while its handle is held.
            std::function<engine::Subscription()> leave;
        };
        const Case statics[] = {
            {"OnReinforcementsPanelOpen", [] { return UnitsReinforcementsPanel::OnReinforcementsPanelOpen.Subscribe([] {}); }},
            {"OnUnitPanelOpen", [] { return UnitsReinforcementsPanel::OnUnitPanelOpen.Subscribe([] {}); }},
            {"OnDraggedFacilityObject", [] { return FacilityObject::onDraggedFacilityObject.Subscribe([](bool) {}); }},
            {"OnEndedDragging", [] { return FacilityObject::onEndedDragging.Subscribe([] {}); }},
            {"SettingsChanged", [] { return DisplaySettings::SettingsChanged.Subscribe([] {}); }},
        };
        for (const Case& c : statics) {
            SCOPED_TRACE(c.event);
            engine::LogCapture log;
            // Lives for one pass of the loop, so each case finds its own event alone. A handle
            // kept longer would add a second message to the next case and break its one-element
            // match.
            engine::Subscription leftOver = c.leave();
            LoadScene(VerifyEventHandlers::kMenuScene);
            EXPECT_THAT(log.Messages(LogLevel::Error),
                        ::testing::ElementsAre(std::string("Object of type (null) is hooked into ") + c.event + " event"));
        }
    }

    // A game camera standing in the menu, with a listener on each of its events.
    std::vector<engine::Subscription> leftOver;
    // The builder runs during the load, when the camera first exists, so the listeners are added
    // there. Their handles go to the vector outside; locals would unsubscribe on return, before
    // the check looks.
    engine::SceneManager::RegisterScene(VerifyEventHandlers::kMenuScene, [&](engine::Scene&) {
        auto* camera = engine::GameObject::Create("GameCamera")->AddComponent<GameCamera>();
        leftOver.push_back(camera->OnZoomChanged.Subscribe([](float) {}));
        leftOver.push_back(camera->OnPositionChanged.Subscribe([](engine::Rect, engine::Vector3, float) {}));
    });
    engine::LogCapture log;
    // Loads directly, because the fixture's LoadScene would register its empty builder over this
    // one and no camera would be created.
    engine::SceneManager::LoadScene(VerifyEventHandlers::kMenuScene);
    RunFrames(2);
    // Both messages must appear, one per event, but their order is left open.
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ::testing::UnorderedElementsAre("Object of type (null) is hooked into OnPositionChanged event",
                                                "Object of type (null) is hooked into OnZoomChanged event"));
}

TEST_F(VerifyEventHandlersTest, ScenesAreCheckedOnlyOnTheMenuAndOthersAreNamed) {
    VerifyEventHandlers::Install();
    // Taken after Install and held through all the cases, so the menu would report it; these
    // scenes must not.
    engine::Subscription leftOver = District::OnDistrictDestroy.Subscribe([] {});
    const struct {
        const char* scene;
        LogLevel level;
        // Null means the scene passes in silence, and the level beside it is then not read.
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
            // For SomeOtherScene the level is Error, so the single expected message also rules out
            // a report about the handler left on OnDistrictDestroy.
            EXPECT_THAT(log.Messages(c.level), ::testing::ElementsAre(c.message));
        } else {
            EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::IsEmpty());
            EXPECT_THAT(log.Messages(LogLevel::Warning), ::testing::IsEmpty());
        }
    }
}
