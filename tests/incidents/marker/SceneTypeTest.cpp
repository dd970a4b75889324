// A marker's scene type follows the open work of its stage: a caller's scene
// only once the player reacted, open needs gone keep the last type, and the
// scene's kind (scenario, search, big fire) comes first.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"

namespace {

using T = OnsiteItemType;
using Item = IOnsiteScene::ItemInfo;
constexpr int32_t kPolice = static_cast<int32_t>(SceneType::POLICE);
constexpr int32_t kMedical = static_cast<int32_t>(SceneType::MEDICAL);
constexpr int32_t kFire = static_cast<int32_t>(SceneType::FIRE);
constexpr int32_t kSearch = static_cast<int32_t>(SceneType::SEARCH);

struct Stage : IOnsiteScene {
    std::vector<Item> items;
    // The shown type's changes the stage was told of (old, new).
    std::vector<std::pair<int, int>> told;
    std::vector<Item> ItemsOnSite() const override { return items; }
    void TellOnRadioSceneTypeChange(int oldType, int newType) override { told.emplace_back(oldType, newType); }
};

class SceneTypeTest : public engine::testing::EngineFixture {
protected:
    Scene* Marker(bool callerScene) {
        model = std::make_shared<IncidentScene>();
        model->id = "s1";
        model->isCallerScene = callerScene;
        instance = std::make_shared<IncidentInstance>();
        model->incident = instance;
        auto* marker = engine::GameObject::Create("IncidentScene")->AddComponent<Scene>();
        marker->incidentScene = model;
        marker->SetSceneType(kPolice);
        marker->Onsite = OnsiteSceneRef(&stage);
        return marker;
    }
    Stage stage;
    std::shared_ptr<IncidentScene> model;
    std::shared_ptr<IncidentInstance> instance;
};

}  // namespace

TEST(SceneOpenNeeds, OpenWorkOfAStageGivesItsServices) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        int32_t needs;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"a suspect and an injured", {{T::SUSPECT}, {T::INJURED_HEAVY}}, kPolice | kMedical},
        {"a fire and technical work", {{T::FIRE}, {T::TECH}}, kFire},
        {"a search item", {{T::ONSITE_SEARCH}}, kSearch},
        {"done and inactive items ask for nothing", {{T::FIRE, true}, {T::SUSPECT, false, false}}, 0},
        {"people on their way out ask for nothing", {{T::SUSPECT_IN_TRANSPORT}, {T::INJURED_IN_TRANSPORT}, {T::DEAD}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Scene::OpenNeeds(c.items), c.needs) << c.name;
}

TEST_F(SceneTypeTest, TheStagesOpenWorkSetsTheTypeAndNoneKeepsTheLast) {
    Scene* marker = Marker(false);
    stage.items = {{T::SUSPECT}, {T::INJURED}};
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneType(), kPolice | kMedical);
    EXPECT_EQ(model->finalSceneType, kPolice | kMedical);
    stage.items = {{T::INJURED}};
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneType(), kMedical);
    stage.items = {{T::INJURED, true}};
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneType(), kMedical) << "open needs gone keep the last type";
    EXPECT_EQ(model->finalSceneType, kPolice | kMedical);
}

TEST_F(SceneTypeTest, ACallersSceneKeepsItsPresetTypeUntilThePlayerReacted) {
    Scene* marker = Marker(true);
    stage.items = {{T::FIRE}};
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneType(), kPolice);
    marker->MarkPlayerReacted();
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneType(), kFire);
}

TEST_F(SceneTypeTest, TheScenesKindComesBeforeItsWork) {
    struct Case {
        const char* name;
        bool scenario, hideScenarioIcon;
        float searchArea;
        const char* id;
        SceneType expected;
    };
    for (const Case& c : {Case{"scenario", true, false, 0, "s1", SceneType::SCENARIO_EVENT},
                          Case{"scenario without its icon, with a search area", true, true, 5, "s1", SceneType::SEARCH},
                          Case{"big fire", false, false, 0, "bigfire", SceneType::BIGFIRE}}) {
        Scene* marker = Marker(false);
        instance->IsScenario = c.scenario;
        instance->disableScenarioIcon = c.hideScenarioIcon;
        model->searchArea = c.searchArea;
        model->id = c.id;
        stage.items = {{T::SUSPECT}};
        marker->UpdateSceneType();
        EXPECT_EQ(marker->sceneType(), static_cast<int32_t>(c.expected)) << c.name;
    }
}

// The tag leaves out medical work the scene's hint does not tell of yet, and
// shows it once the hint does; the type itself has it all along.
TEST_F(SceneTypeTest, TheViewShowsMedicalWorkOnlyOnceTheHintTellsOfIt) {
    Scene* marker = Marker(false);
    Item injured{T::INJURED};
    Item suspect{T::SUSPECT};
    suspect.shownInHint = true;
    stage.items = {suspect, injured};
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneType(), kPolice | kMedical);
    EXPECT_EQ(marker->sceneTypeView, kPolice);
    injured.shownInHint = true;
    stage.items = {suspect, injured};
    marker->UpdateSceneType();
    EXPECT_EQ(marker->sceneTypeView, kPolice | kMedical);
    EXPECT_EQ(Scene::TypeView(kPolice, {injured}), kPolice) << "a type without medical stays as it is";
    Item unshown{T::INJURED};
    Item shownDone{T::INJURED, true};
    shownDone.shownInHint = true;
    EXPECT_EQ(Scene::TypeView(kMedical, {unshown, shownDone}), 0) << "only a finished injured is in the hint";
}

// The stage's squads ask on the radio for a service the scene comes to need
// (a fire breaking out where only the police stand): the stage hears of each
// change of the shown type, and only of a change.
TEST_F(SceneTypeTest, TheStageIsToldEachChangeOfTheShownType) {
    Scene* marker = Marker(false);
    Item suspect{T::SUSPECT};
    suspect.shownInHint = true;
    Item fire{T::FIRE};
    fire.shownInHint = true;
    Item injured{T::INJURED};
    using Told = std::vector<std::pair<int, int>>;
    struct Step {
        const char* what;
        std::vector<Item> items;
        Told told;  // all told so far
    };
    const Step steps[] = {
        {"the first reading shows the police", {suspect}, {{0, kPolice}}},
        {"the same again says nothing", {suspect}, {{0, kPolice}}},
        {"a fire breaks out", {suspect, fire}, {{0, kPolice}, {kPolice, kPolice | kFire}}},
        {"an injured nobody has seen changes no shown type", {suspect, fire, injured}, {{0, kPolice}, {kPolice, kPolice | kFire}}},
    };
    for (const Step& step : steps) {
        stage.items = step.items;
        marker->UpdateSceneType();
        EXPECT_EQ(stage.told, step.told) << step.what;
    }
}
