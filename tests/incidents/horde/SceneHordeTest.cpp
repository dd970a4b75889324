// A zombie horde's strength and dots: the main dot's size as zombies leave,
// the rounded count, the empty horde, units in contact with several dots,
// the scenes it overruns, and the trailing dots it drops as it walks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../../units/SceneTestSupport.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/horde/SceneHorde.h"
#include "incidents/incident/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/Scene.h"
#include "incidents/scene/IncidentScene.h"
#include "units/unit/Unit.h"

namespace {

// Answers 2 for whatever scene it is asked about, so a scene that joins is visible as exactly two
// more zombies: the overrun test goes from 20 to 22.
class Suspects : public IHordeSites {
public:
    int SuspectCount(Scene&) override { return 2; }
};

// Makes the random draws fixed: Value and the float Range give their upper end, the int Range its
// lower end. The trailing-dot test depends on this for its exact side offsets.
class TopRandom : public IRandomSource {
public:
    float Value() override { return 1; }
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float, float maxInclusive) override { return maxInclusive; }
};

class SceneHordeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameRandom::SetShared(&random);
        SceneHorde::sites = &suspects;
        // The duration is static and shared by every Scene, so the old value is kept here and put
        // back in TearDown; otherwise the 0 would carry over into later tests.
        savedHide = Scene::hideDuration;
        Scene::hideDuration = 0;
        unitstest::RegisterVehicles();
    }
    void TearDown() override {
        Scene::hideDuration = savedHide;
        SceneHorde::sites = nullptr;
        GameRandom::SetShared(nullptr);
        EngineFixture::TearDown();
    }
    // A scene of an incident of the type, with its owner.
    Scene* MakeScene(const std::string& typeId, engine::Vector3 at = {}) {
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = typeId;
        auto model = std::make_shared<IncidentScene>();
        model->id = typeId + "_scene";
        // Model and instance are linked in both directions before the marker's Init receives the
        // model.
        model->incident = instance;
        instance->Scenes.push_back(model);
        auto* incident = engine::GameObject::Create(typeId)->AddComponent<Incident>();
        incident->incidentInstance = instance;
        auto* marker = engine::GameObject::Create("IncidentScene", incident->transform())->AddComponent<Scene>();
        marker->transform()->SetPosition(at);
        marker->Init(model, engine::Handle<Incident>(incident));
        return marker;
    }
    // Each call replaces hordeModel, so it belongs to the latest horde only. A test that makes a
    // second horde and still needs the first model must keep its own pointer.
    SceneHorde* MakeHorde(int zombies, float mainDotScale) {
        Scene* marker = MakeScene("rep_horde");
        hordeModel = marker->incidentScene;
        auto* horde = engine::GameObject::Create("HordeScene")->AddComponent<SceneHorde>();
        horde->Init(*marker, std::nullopt, HordeConfig(zombies, mainDotScale));
        return horde;
    }

    TopRandom random;
    Suspects suspects;
    float savedHide = 1;
    std::shared_ptr<IncidentScene> hordeModel;
};

TEST_F(SceneHordeTest, TheMainDotShrinksAsZombiesLeaveAndTheSceneIsSolvedWhenItIsUsedUp) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    std::shared_ptr<IncidentScene> model = hordeModel;
    HordeDot* main = horde->mainDot.Get();
    ASSERT_NE(main, nullptr);
    horde->DealDamageToHorde(10);
    // Both checked sizes fit a loss of 0.03 per zombie: 1.2 - 10 * 0.03 = 0.9, and 1.2 - 20 * 0.03
    // = 0.6. The used-up dot thus ends at half its starting size, not at zero, and hideDot is what
    // marks it as gone.
    EXPECT_FLOAT_EQ(main->size, 0.9f);
    EXPECT_FALSE(main->hideDot);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::IN_PROGRESS);
    horde->DealDamageToHorde(10);
    EXPECT_NEAR(main->size, 0.6f, 1e-5f);
    EXPECT_TRUE(main->hideDot);
    EXPECT_TRUE(horde->dead);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::SOLVED);
    horde->DealDamageToHorde(5);
    EXPECT_EQ(horde->CurrentSize, 0) << "a used-up horde takes nothing more";
}

TEST_F(SceneHordeTest, AHordeWithoutZombiesIsUsedUpAtOnce) {
    SceneHorde* horde = MakeHorde(0, 0.7f);
    // Already dead straight after Init, with no damage dealt.
    EXPECT_TRUE(horde->dead);
    EXPECT_EQ(hordeModel->solveType, IncidentScene::SolveType::SOLVED);
    horde->DealDamageToHorde(1);
    EXPECT_EQ(horde->CurrentSize, 0) << "no share of an empty horde is taken";
}

TEST_F(SceneHordeTest, TheCountIsRoundedUpToFivesAndTensAndANegativeOneIsAnError) {
    struct Case {
        int n, approx;
    };
    // Counts up to 5 are expected unchanged; the larger ones go up to the next full ten, so 21
    // gives 30 and not 25, while 20 stays 20.
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 10}, Case{7, 10}, Case{20, 20}, Case{21, 30},
                   Case{47, 50}})
        EXPECT_EQ(SceneHorde::ApproxCount(c.n), c.approx) << c.n;
    engine::LogCapture log;
    // The negative count comes back unrounded and is logged, so the capture has to exist before
    // this call.
    EXPECT_EQ(SceneHorde::ApproxCount(-2), -2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "why CurrentSize < 0"));
}

TEST_F(SceneHordeTest, AUnitTouchingTwoDotsStaysInContactUntilItLeftBoth) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    HordeDot* trailing = horde->SpawnDot({0.1f, 0, 0}, 0.9f, false);
    horde->dots.emplace_back(trailing);
    unitstest::UnitMaker units;
    Unit* unit = units.Make("tv_pol", {2, 0, 2});
    // The unit is held before any contact is made, so the later checks show that only the loss of
    // its last contact frees it.
    unit->MakeImmobile(ImmobilizedBy::INCIDENT);
    horde->AddUnit(*unit, *horde->mainDot.Get());
    horde->AddUnit(*unit, *trailing);
    horde->RemoveUnit(*unit, *horde->mainDot.Get());
    EXPECT_EQ(horde->units.count(unit), 1u);
    EXPECT_TRUE(unit->IsImmobilized());
    horde->RemoveUnit(*unit, *trailing);
    EXPECT_EQ(horde->units.count(unit), 0u);
    EXPECT_FALSE(unit->IsImmobilized()) << "freed once it touches no dot";

    // A dot that goes takes its contacts with it.
    horde->AddUnit(*unit, *trailing);
    horde->RemoveDot(*trailing);
    EXPECT_EQ(horde->units.count(unit), 0u);
}

TEST_F(SceneHordeTest, AnOverrunSceneTimesOutAndItsSuspectsJoinButAScenarioIsLeft) {
    SceneHorde* horde = MakeHorde(20, 1.2f);
    Scene* robbery = MakeScene("rep_street_robbery");
    horde->ManageScene(robbery);
    EXPECT_EQ(horde->CurrentSize, 22);
    EXPECT_GT(horde->mainDot->size, 1.2f);
    EXPECT_EQ(robbery->incidentScene->solveType, IncidentScene::SolveType::TIMEOUT);

    Scene* story = MakeScene("c_story");
    story->Instance()->IsScenario = true;
    horde->ManageScene(story);
    // Still 22 and not 24: the suspects of a scenario scene are not taken either.
    EXPECT_EQ(horde->CurrentSize, 22);
    EXPECT_EQ(story->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS);
    Scene* other = MakeHorde(5, 0.7f)->scene.Get();
    horde->ManageScene(other);
    EXPECT_EQ(other->incidentScene->solveType, IncidentScene::SolveType::IN_PROGRESS) << "hordes pass each other";
}

TEST_F(SceneHordeTest, TrailingDotsAlternateSidesAndAreNotDroppedWhenTooSmall) {
    struct Case {
        float mainScale;
        std::size_t dropped;
    };
    // The cases close in on the smallest dot allowed. Dropped dots have 0.8 of the main scale, so
    // 0.83 gives 0.664 and is dropped, while 0.82 gives 0.656 and is not.
    for (Case c : {Case{1.2f, 2}, Case{0.83f, 2}, Case{0.82f, 0}}) {
        SCOPED_TRACE(c.mainScale);
        SceneHorde* horde = MakeHorde(20, c.mainScale);
        horde->config.scaleSpeed = 0;  // keep the dropped dots as they are
        Scene* marker = horde->scene.Get();
        // Two steps of 0.2, each followed by one update, leave one dot apiece, which is why two
        // are expected.
        for (float x : {0.2f, 0.4f}) {
            marker->transform()->SetPosition({x, 0, 0});
            horde->CustomUpdate();
        }
        ASSERT_EQ(horde->dots.size(), c.dropped);
        // With no dots dropped, the indexing below would read past the end of an empty list.
        if (c.dropped < 2) continue;
        // Walking along +x the sides are -z and +z, by the full offset.
        EXPECT_NEAR(horde->dots[0]->transform()->position().z, -0.08f, 1e-5f);
        EXPECT_NEAR(horde->dots[1]->transform()->position().z, 0.08f, 1e-5f);
        EXPECT_NEAR(horde->dots[0]->size, c.mainScale * 0.8f, 1e-5f);
    }
}

}  // namespace
