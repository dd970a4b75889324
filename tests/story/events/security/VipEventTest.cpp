// The VIP convoy: where its route incidents stand on the path, what it draws
// for its call and route, when it refuses to start, and how its route
// incidents slow, stop and free it (and leave it standing before it has set
// off).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/maths/Polygon.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/actions/SpawnIncidentOnPathEventAction.h"
#include "story/events/security/VipEvent.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/story/StoryTestSupport.h"
#include "units/tasks/TaskExecuter.h"

namespace {

TEST(SpawnIncidentOnPath, IncidentsDivideThePathAndTheLastStepsBackHalfAStep) {
    struct Case {
        int32_t nodes, amount;
        std::vector<int32_t> indexes;
    };
    const Case cases[] = {
        {100, 3, {33, 66, 83}},
        {10, 4, {2, 4, 6, 8}},
        // An even split's last index would be the path's end, which is left out.
        {87, 3, {29, 58}},
        // Too short a path, or nothing asked for: nothing is placed.
        {2, 3, {}},
        {10, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpawnIncidentOnPathEventAction::PathIndexes(c.nodes, c.amount), c.indexes)
            << c.nodes << " nodes, " << c.amount << " incidents";
}

TEST(SpawnIncidentOnPath, AnAddedIncidentTakesTheMiddleOfAGapInTheLaterHalf) {
    const std::vector<int32_t> occupied{2, 4, 6, 8};
    EXPECT_EQ(SpawnIncidentOnPathEventAction::GapIndex(occupied, 2), 7);
    // Draws outside [k / 2, k - 1) and lists too short for a gap give none.
    EXPECT_EQ(SpawnIncidentOnPathEventAction::GapIndex(occupied, 1), std::nullopt);
    EXPECT_EQ(SpawnIncidentOnPathEventAction::GapIndex(occupied, 3), std::nullopt);
    EXPECT_EQ(SpawnIncidentOnPathEventAction::GapIndex({2, 4}, 1), std::nullopt);
}

// Roads everywhere, none of them far from anywhere.
class NoFarRoad : public incidentstest::FakeDistrictPOI {
public:
    NoFarRoad() : FakeDistrictPOI({PoiType::ROAD}, {}) {}
    PoiInfo GetPoiOfTypeWithDistanceFromPosition(PoiType, engine::Vector3, float) override { return PoiInfo::UNKNOWN; }
};

class VipEventTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        LevelDataHelper::cityArea = city->SharedHandle();
        VipEvent::currentVipIndex = 0;
        VipEvent::_startLocation = {};
        VipEvent::_endLocation.clear();
    }
    void TearDown() override {
        LevelDataHelper::cityArea.reset();
        StoryTest::TearDown();
    }
    // Districts side by side, each with roads.
    void MakeCity(int districts) {
        for (int i = 0; i < districts; ++i) {
            const float x = static_cast<float>(i) * 100;
            auto* district = engine::GameObject::Create("district", cityObject->transform())->AddComponent<District>();
            district->DistrictBounds = std::make_shared<DistrictBounds>();
            district->SelectionArea = Polygon::PolygonWithPoints({{x, 0}, {x + 100, 0}, {x + 100, -100}, {x, -100}});
            auto provider = std::make_shared<incidentstest::FakeDistrictPOI>(std::set<PoiType>{PoiType::ROAD},
                                                                              engine::Vector3{x + 10, 0, -10});
            provider->address = "Road " + std::to_string(i);
            district->SetPoiProvider(provider);
            city->Districts.emplace_back(district);
        }
    }
    std::shared_ptr<VipEvent> Build(bool preVip = false) {
        return std::make_shared<VipEvent>(VipEvent::kEventId, preVip, preVip ? "c_pre_vip" : "c_op_vip");
    }

    engine::Handle<engine::GameObject> cityObject;
    CityArea* city = nullptr;
};

TEST_F(VipEventTest, TheDrawnDangerChoosesTheRouteList) {
    MakeCity(5);
    const std::set<std::string> finals{"dang_civaggressive", "dang_civedivided", "dang_terrorists",
                                       "dang_terrorists2", "dang_none"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::shared_ptr<VipEvent> event = Build();
        const std::string& dang = event->randomDang;
        ASSERT_TRUE(finals.count(dang)) << dang;
        seen.insert(dang);
        const std::string list = dang == "dang_civaggressive"  ? "event_vip_civaggressive"
                                 : dang == "dang_civedivided" ? "event_vip_civdivided"
                                                              : "event_vip_normal";
        EXPECT_EQ(event->listId, list) << dang;
        EXPECT_EQ(event->planedAnswered.at("dang"), dang);
        EXPECT_EQ(event->planedAnswered.count("who"), 1u);
        EXPECT_EQ(event->planedAnswered.at("demons"), event->randomDemons);
    }
    // A first "dang_none" is drawn again among the terrorists and none.
    EXPECT_EQ(seen, finals);
}

TEST_F(VipEventTest, ThePreVipFormPlansNothingAndOpensAtTheFirstLine) {
    MakeCity(5);
    std::shared_ptr<VipEvent> event = Build(true);
    EXPECT_TRUE(event->planedAnswered.empty());
    EXPECT_EQ(event->firstConversationElement, "1");
    EXPECT_EQ(event->randomDang, "dang_none");
    EXPECT_EQ(event->randomDemons, "demons_none");
    EXPECT_EQ(event->listId, "event_vip_normal");
    EXPECT_TRUE(event->CheckPrerequisites());
    ASSERT_TRUE(event->startingLocation && event->endLocation);
    EXPECT_EQ(VipEvent::GetStartAddress(), event->startingLocation->address);
}

TEST_F(VipEventTest, ASmallCityOrAMissingEndRefusesTheEventAndQueuesNothing) {
    MakeCity(4);
    std::shared_ptr<VipEvent> small = Build();
    EXPECT_FALSE(small->canSpawnEvent);
    EXPECT_FALSE(small->CheckPrerequisites());
    small->StartEvent();
    EXPECT_EQ(small->QueuedActions(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_vip: no route for the convoy, the event does not start"));
    // The reason a census reads names the size, not a missing route.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "event_vip: the city covers 4 districts or fewer, too few for the convoy"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "the city has no route"));

    // A fifth district, and roads without any point far enough from the start.
    MakeCity(1);
    for (District* district : city->GetAllDistricts())
        district->SetPoiProvider(std::make_shared<NoFarRoad>());
    std::shared_ptr<VipEvent> nowhere = Build();
    EXPECT_FALSE(nowhere->canSpawnEvent);
    EXPECT_FALSE(nowhere->CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Couldn't find end location for vip event"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Position for vip not found"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "event_vip: the city has no route for the convoy, the event does not start"));
    nowhere->StartEvent();
    EXPECT_EQ(nowhere->QueuedActions(), 0u);
}

TEST_F(VipEventTest, TwoVipModulesInProgressHoldTheEventBack) {
    MakeCity(5);
    std::shared_ptr<VipEvent> event = Build();
    ASSERT_TRUE(event->CheckPrerequisites());
    for (const char* id : {"sm_vip_first", "sm_vip_second"}) {
        auto module = std::make_shared<StoryModule>();
        module->id = id;
        module->SetCompletionState(CompletionState::IN_PROGRESS);
        game->storyModulesList.push_back(module);
    }
    EXPECT_FALSE(event->CheckPrerequisites());
    game->storyModulesList.back()->SetCompletionState(CompletionState::COMPLETED);
    EXPECT_TRUE(event->CheckPrerequisites());
}

TEST_F(VipEventTest, TheStartAddressOfAConvoyWithoutOneIsDots) {
    VipEvent::_startLocation[1] = "Quay 2";
    VipEvent::currentVipIndex = 1;
    EXPECT_EQ(VipEvent::GetStartAddress(), "Quay 2");
    VipEvent::currentVipIndex = 2;
    EXPECT_EQ(VipEvent::GetStartAddress(), "...");
    VipEvent::currentVipIndex = 7;
    EXPECT_EQ(VipEvent::GetStartAddress(), "...");
}

TEST_F(VipEventTest, BeforeItSetsOffTheRouteHandlersLeaveTheConvoyStanding) {
    MakeCity(5);
    std::shared_ptr<VipEvent> event = Build();
    auto* runner = engine::GameObject::Create("convoy")->AddComponent<TaskExecuter>();
    runner->maxSpeed = 0;
    event->vipIncidentTaskExecuter[0] = engine::Handle<TaskExecuter>(runner);
    event->decreasingPointsActive[0] = true;

    event->RevertVipSpeed(0);
    EXPECT_EQ(runner->maxSpeed, 0);
    EXPECT_TRUE(event->decreasingPointsActive[0]);

    event->vipMovementStarted[0] = true;
    event->RevertVipSpeed(0);
    EXPECT_EQ(runner->maxSpeed, event->vipSpeed);
    EXPECT_FALSE(event->decreasingPointsActive[0]);
}

// The convoy driving at full speed past one route incident, as the map has
// it: with or without a scene, its stage holding some squads and items.
class VipRouteTest : public VipEventTest {
protected:
    void SetUp() override {
        VipEventTest::SetUp();
        MakeCity(5);
        event = Build();
        runner = engine::GameObject::Create("convoy")->AddComponent<TaskExecuter>();
        runner->maxSpeed = event->vipSpeed;
        event->vipIncidentTaskExecuter[0] = engine::Handle<TaskExecuter>(runner);
        event->vipMovementStarted[0] = true;
    }
    void TearDown() override {
        // The stages list what the test owns; they go first.
        for (OnsiteScene* stage : stagesMade) stage->squads.clear(), stage->onsiteItems.clear();
        squads.clear();
        items.clear();
        VipEventTest::TearDown();
    }
    Incident& RouteIncident(const std::string& typeId, bool withScene, int squadsOnSite, int itemsLeft) {
        auto instance = std::make_shared<IncidentInstance>();
        instance->Type = std::make_shared<IncidentType>();
        instance->Type->id = typeId;
        Incident* incident = engine::GameObject::Create(typeId)->AddComponent<Incident>();
        incident->incidentInstance = instance;
        if (!withScene) return *incident;
        auto* marker = engine::GameObject::Create("scene", incident->transform())->AddComponent<Scene>();
        marker->incidentScene = std::make_shared<IncidentScene>();
        incident->scenes.emplace_back(marker);
        auto stages = engine::GameObject::Create("stages");
        OnsiteScene* stage = OnsiteScene::NewScene(marker, nullptr, {}, stages->transform());
        marker->Onsite = stage;
        stagesMade.push_back(stage);
        for (int i = 0; i < squadsOnSite; ++i) {
            auto go = engine::GameObject::Create("squad");
            squads.push_back(std::make_unique<SquadObject>(std::make_shared<Squad>(), stage, go.Get(), "ve_polcar"));
            stage->squads.push_back(squads.back().get());
        }
        for (int i = 0; i < itemsLeft; ++i) {
            auto record = std::make_shared<WorkRecord>();
            record->id = "item" + std::to_string(i);
            items.push_back(std::make_unique<OnsiteItemObject>(record, stage));
            stage->onsiteItems.push_back(items.back().get());
        }
        return *incident;
    }

    std::shared_ptr<VipEvent> event;
    TaskExecuter* runner = nullptr;
    std::vector<OnsiteScene*> stagesMade;
    std::vector<std::unique_ptr<SquadObject>> squads;
    std::vector<std::unique_ptr<OnsiteItemObject>> items;
};

// What the convoy does as it comes near a route incident, and again once
// that incident is solved: a scene still to be dealt with (unanswered, or
// squads at work with items left) holds it up and costs opinion while it
// does; a riot stops it; a scene its squads have cleared, or an incident
// without a scene, lets it drive on.
TEST_F(VipRouteTest, WhatARouteIncidentDoesToTheConvoyNearItAndOnceSolved) {
    struct Case {
        const char* name;
        const char* typeId;
        bool scene;
        int squads, items;
        float near;  // the speed near it, in km/h
        bool losing;
    };
    const Case cases[] = {
        {"unanswered", "rep_car_theft", true, 0, 1, 10, true},
        {"squads at work, items left", "rep_vip_protest", true, 1, 2, 10, true},
        {"cleared by its squads", "rep_vip_protest", true, 2, 0, 130, false},
        {"no scene", "rep_oil_on_road", false, 0, 0, 130, false},
        {"a riot", "rep_vip_riot", true, 1, 3, 0, true},
    };
    for (const Case& c : cases) {
        runner->maxSpeed = event->vipSpeed;
        event->decreasingPointsActive[0] = false;
        Incident& incident = RouteIncident(c.typeId, c.scene, c.squads, c.items);
        event->ActionWhenVipIncidentReachedIncidentOnPath(incident, 0);
        EXPECT_FLOAT_EQ(runner->maxSpeed, MetricUnits::KmH(c.near)) << c.name;
        EXPECT_EQ(event->decreasingPointsActive[0], c.losing) << c.name;
        incident.OnSolve.Invoke(incident);
        EXPECT_FLOAT_EQ(runner->maxSpeed, event->vipSpeed) << c.name << ", solved";
        EXPECT_FALSE(event->decreasingPointsActive[0]) << c.name << ", solved";
    }
}

// The convoy still standing out its start delay when route incidents come
// near: it does not creep towards them, and sets off at the lowest speed those
// still on the map hold it to; one solved or failed meanwhile (and so gone
// from the map) holds it no more, one it merely reached still does.
TEST_F(VipRouteTest, RouteIncidentsMetBeforeTheStartHoldTheConvoyOnlyOnceItSetsOff) {
    enum class Meanwhile { Nothing, Solved, Failed, Reached };
    struct Met {
        const char* typeId;
        Meanwhile meanwhile;
    };
    struct Case {
        const char* name;
        std::vector<Met> met;
        float atTheStart;  // km/h
    };
    const Case cases[] = {
        {"a car theft", {{"rep_car_theft", Meanwhile::Nothing}}, 10},
        {"a riot", {{"rep_vip_riot", Meanwhile::Nothing}}, 0},
        {"a car theft solved", {{"rep_car_theft", Meanwhile::Solved}}, 130},
        {"a riot solved", {{"rep_vip_riot", Meanwhile::Solved}}, 130},
        {"a car theft failed", {{"rep_car_theft", Meanwhile::Failed}}, 130},
        {"a car theft reached", {{"rep_car_theft", Meanwhile::Reached}}, 10},
        {"a failed car theft and a fallen sign", {{"rep_car_theft", Meanwhile::Failed}, {"rep_fallen_sign", Meanwhile::Nothing}}, 10},
        {"a car theft and a riot", {{"rep_car_theft", Meanwhile::Nothing}, {"rep_vip_riot", Meanwhile::Nothing}}, 0},
    };
    for (const Case& c : cases) {
        event->vipMovementStarted[0] = false;
        runner->maxSpeed = 0;
        for (const Met& m : c.met) {
            Incident& incident = RouteIncident(m.typeId, true, 0, 1);
            event->ActionWhenVipIncidentReachedIncidentOnPath(incident, 0);
            if (m.meanwhile == Meanwhile::Solved) incident.OnSolve.Invoke(incident);
            if (m.meanwhile == Meanwhile::Failed) incident.OnFail.Invoke(incident);
            if (m.meanwhile == Meanwhile::Reached) event->ActionWhenIncidentOnPathSolved(incident, 0);
        }
        EXPECT_EQ(runner->maxSpeed, 0) << c.name;
        EXPECT_FALSE(event->decreasingPointsActive[0]) << c.name << ": standing, it is held up by nothing";
        event->SetOff(0);
        EXPECT_TRUE(event->vipMovementStarted[0]) << c.name;
        EXPECT_FLOAT_EQ(runner->maxSpeed, MetricUnits::KmH(c.atTheStart)) << c.name;
        EXPECT_EQ(event->decreasingPointsActive[0], c.atTheStart < 130) << c.name;
        event->decreasingPointsActive[0] = false;
    }
}

}  // namespace
