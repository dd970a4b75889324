/*
 * Spawns squads through SquadMarkerCreator and checks the unit that comes back: its speeds, its
 * kind, its object name and its district. The suite registers two vehicle types once, one for the
 * road and one for the air, and a test chooses between them by id. MakeSquad builds a squad around
 * such an id and keeps it in the fixture while the test runs. Units are spawned below the holder
 * object, while the area that supplies districts sits on a separate city object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "units/spawn/SquadMarkerCreator.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"

namespace {

class SquadMarkerCreatorTest : public engine::testing::EngineFixture {
protected:
    // Runs once for the suite, because the catalogue is a singleton that keeps its entries between
    // tests; registering from SetUp would add the same two ids again for each test.
    static void SetUpTestSuite() {
        for (auto [id, terrain] : {std::pair{"t_spawn_car", "road"}, std::pair{"t_spawn_heli", "air"}}) {
            auto v = std::make_shared<VehicleType>();
            v->Id = id;
            v->Terrain = terrain;
            v->Type = ManagementObject::ObjectType::ARMY;
            v->MaxSpeed = 60;
            v->Acceleration = 20;
            v->TrafficSpeedModif = 0.5f;
            v->OffroadSpeedModif = 0.5f;
            GameContent::instance().allTypeVehicle.push_back(v);
        }
    }
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::Create("city");
        area = root->AddComponent<CityArea>();
        holder = engine::GameObject::Create("squads");
    }
    // Ids count up from q1 in each test, since gtest builds a new fixture every time. The name
    // equals the id, and an empty skill list leaves the squad without members, which is the case
    // with no driver.
    std::shared_ptr<Squad> MakeSquad(const std::string& vehicle, std::vector<float> skills) {
        auto squad = std::make_shared<Squad>("q" + std::to_string(++made), false);
        squad->Name = squad->squadId;
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        for (float s : skills) {
            auto m = std::make_shared<TeamMember>();
            m->drivingSkill = s;
            squad->members.push_back(m);
        }
        squads.push_back(squad);
        return squad;
    }
    engine::Handle<engine::GameObject> root, holder;
    CityArea* area = nullptr;
    SquadMarkerCreator creator;
    std::vector<std::shared_ptr<Squad>> squads;
    int made = 0;
};

}  // namespace

TEST_F(SquadMarkerCreatorTest, SpeedsComeFromTheVehicleAndTheDriver) {
    engine::LogCapture log;
    struct Case {
        const char* name;
        std::vector<float> skills;
        // The share of the vehicle's acceleration of 20 that is expected: 0.5 gives 10, 0.05 gives
        // 1 and 0.8 gives 16. The top speeds do not depend on it.
        float factor;
    };
    for (const Case& c : {Case{"no members: half, with a warning", {}, 0.5f},
                          Case{"a driver of 0.02 drives as one of 0.05", {0.02f}, 0.05f},
                          Case{"the best driver of an ordinary vehicle", {0.3f, 0.8f}, 0.8f}}) {
        SCOPED_TRACE(c.name);
        // The capture spans all cases, so the warning of the first would otherwise still be found
        // in the later ones, which must have none.
        log.Clear();
        Unit* unit = creator.SpawnSquad(holder->transform(), MakeSquad("t_spawn_car", c.skills), *area, nullptr);
        ASSERT_NE(unit, nullptr);
        EXPECT_FLOAT_EQ(unit->taskExecuter->maxSpeed, MetricUnits::KmH(60));
        EXPECT_FLOAT_EQ(unit->trafficMaxSpeed, MetricUnits::KmH(30));
        EXPECT_FLOAT_EQ(unit->taskExecuter->acceleration, MetricUnits::KmH(c.factor * 20));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "No driver for unit - using default"), c.skills.empty());
        EXPECT_FLOAT_EQ(unit->offroadSpeedModif, 0.5f);
    }
}

TEST_F(SquadMarkerCreatorTest, TheKindFollowsTheTerrainAndRemovalRestoresTheTemplateName) {
    auto squad = MakeSquad("t_spawn_heli", {0.5f});
    Unit* unit = creator.SpawnSquad(holder->transform(), squad, *area, nullptr);
    ASSERT_NE(dynamic_cast<AirFollower*>(unit), nullptr);
    EXPECT_EQ(unit->gameObject()->name, "AirUnit_" + squad->squadId);
    EXPECT_EQ(squad->unit, unit);
    EXPECT_EQ(unit->nameLabel, squad->Name + " ");

    std::vector<Unit*> list = {unit}, selected = {unit};
    // Fetched before the removal, because its name is read afterwards, when the squad no longer
    // points to the unit.
    engine::GameObject* object = unit->gameObject();
    creator.RemoveUnit(*squad, list, selected);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(object->name, "AirUnit");
    EXPECT_EQ(squad->unit, nullptr);
}

TEST_F(SquadMarkerCreatorTest, AGroundSquadIgnoresAWaterDistrictAndAHelicopterTakesIt) {
    auto* bay = engine::GameObject::Create("bay", root->transform())->AddComponent<WaterDistrict>();
    auto bounds = std::make_shared<DistrictBounds>();
    bounds->id = 9;
    bay->DistrictBounds = bounds;
    bay->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    area->WaterDistricts = {bay};

    Unit* car = creator.SpawnSquad(holder->transform(), MakeSquad("t_spawn_car", {0.5f}), *area, bay);
    // Says only that the car is not in the bay and leaves open which district it gets, if any.
    EXPECT_NE(car->GetDistrict(), bay);
    Unit* heli = creator.SpawnSquad(holder->transform(), MakeSquad("t_spawn_heli", {0.5f}), *area, bay);
    EXPECT_EQ(heli->GetDistrict(), bay);
    // The last squad made is the helicopter's.
    EXPECT_EQ(squads.back()->districtId, 9);
}
