/*
 * Stands in for the scene side of unit orders: the fakes answer the interfaces from public fields
 * that a test sets directly, and record calls in counters, flags and lists for the test to read
 * back. A FakeScene hands out its mover and its site, each a plain pointer that stays null until
 * the test links it. The vehicle types go into the GameContent singleton, and UnitMaker refers to
 * them by id, which is why the UnitsTest fixture registers them in SetUp before a test makes a
 * unit.
 */
#pragma once
// Fakes of the incidents' scene, moving scene and on-site simulation as the
// units' orders see them, and a factory of map units with squads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/Seeker.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"

namespace unitstest {

struct WaterMapDistrict : IMapDistrict {
    std::int64_t Id() const override { return 7; }
    std::string ObjectName() const override { return "water"; }
    bool IsWaterDistrict() const override { return true; }
    IDistrictPOI* DistrictPoi() override { return nullptr; }
    std::string GetNearestAddress(engine::Vector3) override { return {}; }
    void ChangeBorderColor(std::optional<engine::Color>) override {}
    engine::Color SelectedBorderColor() const override { return {}; }
};

struct FakeOnsite : IUnitOnsite {
    int squads = 0;
    bool accepts = true;
    std::vector<Squad*> entered;
    int SquadsCount() const override { return squads; }
    // A refusal returns before anything is recorded. The count goes up by one per accepted call
    // and does not look for duplicates, so a squad entering twice counts twice. A test may preset
    // the count: with squads at 2, one accepted squad gives 3 while entered holds 1.
    bool SquadEnter(Squad& squad, Unit&) override {
        if (!accepts) return false;
        entered.push_back(&squad);
        ++squads;
        return true;
    }
};

// A scene marker; its after-action lines go to a list that outlives it.
class FakeScene : public engine::Component, public IUnitScene {
public:
    engine::Vector3 position;
    std::string incidentId = "i_test";
    bool solvable = true;
    bool onWater = false;
    bool rollingCall = false;
    bool isScripted = false;
    bool reacted = false;
    // Independent of the mover's own moving flag: FakeMover::StopMoving leaves this one as it was,
    // so a test that needs both to agree sets both.
    bool moving = false;
    bool countdownStopped = false;
    ISceneMover* mover = nullptr;
    FakeOnsite* site = nullptr;
    // Copy this pointer before the scene is destroyed to read the lines afterwards.
    std::shared_ptr<std::vector<std::string>> aar = std::make_shared<std::vector<std::string>>();

    engine::Vector3 Position() const override { return position; }
    std::string IncidentId() const override { return incidentId; }
    bool IsSolvable() const override { return solvable; }
    engine::Component* MarkerComponent() override { return this; }
    Location location() const override {
        // Static because the Location is given the district's address, which must stay valid after
        // this call returns. All scenes share the one object, which works because it holds no
        // state.
        static WaterMapDistrict water;
        return Location(onWater ? &water : nullptr, position, nullptr);
    }
    bool scripted() const override { return isScripted; }
    std::string IncidentSceneName() const override { return "Scene"; }
    int type = 0;
    int sceneType() const override { return type; }
    ISceneMover* Movement() override { return mover; }
    bool onMove() const override { return moving; }
    IUnitOnsite* Site() override { return site; }
    bool rolling() const override { return rollingCall; }
    // Keeps the last argument, so a later call with false clears the flag again.
    void stopDecreasingTimeToReact(bool stop) override { countdownStopped = stop; }
    bool playerReacted() const override { return reacted; }
    // Only the key is kept; the format arguments are dropped, so tests can check which lines were
    // written and in what order, but not their values.
    void AddAarFormat(const std::string& key, const std::vector<std::string>&) override { aar->push_back(key); }
};

// A moving scene's movement with its own runner on the same object.
class FakeMover : public engine::Component, public ISceneMover {
public:
    TaskExecuter* runner = nullptr;
    IUnitScene* scene = nullptr;
    NavConnection* road = nullptr;
    NavNode* node = nullptr;
    // EffectiveSpeed returns this as it stands, so stepping the clock by another delta does not
    // scale it.
    float perFrame = 0.1f;
    bool moving = true, easy = false, avoid = false;
    int stops = 0, stopChecks = 0, escapes = 0;
    IHordeTargetSeeker* seeker = nullptr;
    TaskExecuter* GetTaskExecuter() override { return runner; }
    float EffectiveSpeed() override { return perFrame; }
    NavConnection* currentRoad() const override { return road; }
    void currentRoad(NavConnection* r) override { road = r; }
    NavNode* currentNode() const override { return node; }
    void currentNode(NavNode* n) override { node = n; }
    IUnitScene* Scene() override { return scene; }
    bool onMove() const override { return moving; }
    bool easyCatch() const override { return easy; }
    bool avoidPolice() const override { return avoid; }
    // Counts repeated calls too, and leaves the runner's tasks alone. Nothing here sets moving
    // back to true.
    void StopMoving() override {
        ++stops;
        moving = false;
    }
    void CheckIfStop() override { ++stopChecks; }
    void Escaped() override { ++escapes; }
    IHordeTargetSeeker* TargetSeeker() override { return seeker; }
};

// The runner is attached at the same point as the transform, so both start in agreement. The
// scene, road, node and seeker remain null for the caller to fill in.
inline FakeMover* MakeMover(engine::Vector3 at) {
    auto go = engine::GameObject::Create("mover");
    go->transform()->SetPosition(at);
    auto* mover = go->AddComponent<FakeMover>();
    mover->runner = go->AddComponent<TaskExecuter>();
    go->AddComponent<engine::Seeker>();
    mover->runner->SetAttachedToNode(at);
    return mover;
}

// Vehicle types of each service and terrain, registered once.
inline void RegisterVehicles() {
    GameContent& c = GameContent::instance();
    struct V {
        const char* id;
        const char* terrain;
        ManagementObject::ObjectType type;
        float water;
        PoiType deployInto = PoiType::NONE;
    };
    // Entries without a fifth value keep PoiType::NONE, so tv_station is the only type here that
    // deploys into a station.
    for (V v : {V{"tv_pol", "road", ManagementObject::ObjectType::POLICE, 0},
                V{"tv_med", "road", ManagementObject::ObjectType::MEDICAL, 0},
                V{"tv_fire", "road", ManagementObject::ObjectType::FIRE, 100},
                V{"tv_heli", "air", ManagementObject::ObjectType::POLICE, 0},
                V{"tv_boat", "water", ManagementObject::ObjectType::FIRE, 100},
                V{"tv_amphib", "water_road", ManagementObject::ObjectType::FIRE, 100},
                V{"tv_station", "road", ManagementObject::ObjectType::POLICE, 0, PoiType::POLICE_STATION}}) {
        bool known = false;
        // Matches by id alone and skips null entries. A type already in the catalogue is kept as
        // it is, even if its values differ from the table, so calling this for each test adds no
        // duplicates.
        for (auto& existing : c.allTypeVehicle) known = known || (existing && existing->Id == v.id);
        if (known) continue;
        auto type = std::make_shared<VehicleType>();
        type->Id = v.id;
        type->Terrain = v.terrain;
        type->Type = v.type;
        type->MaxSpeed = 50;
        type->Acceleration = 10;
        type->WaterCapacity = v.water;
        type->DeployInto = v.deployInto;
        // Given to every type in the table, the medical and fire ones included.
        type->ChaseProficiency = 10;
        c.allTypeVehicle.push_back(type);
    }
}

// Units made by a test; their squads live as long as the maker.
class UnitMaker {
public:
    // Kind must be a component offering what a follower does here: Init, AssignSquad and a
    // taskExecuter. The executer and seeker are added before Init, and unit->taskExecuter is used
    // only after it.
    template <class Kind = GroundFollower>
    Kind* Make(const std::string& vehicle, engine::Vector3 at = {}) {
        auto go = engine::GameObject::Create("unit");
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<Kind>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        // The counter is raised first, so the first squad is "sq1", named "Squad 1". Each maker
        // counts from zero, so two makers in one test would repeat ids.
        auto squad = std::make_shared<Squad>("sq" + std::to_string(++made_), false);
        squad->Name = "Squad " + std::to_string(made_);
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        auto driver = std::make_shared<TeamMember>();
        driver->drivingSkill = 0.5f;
        squad->members.push_back(driver);
        unit->Init();
        unit->AssignSquad(squad);
        // Links the squad back to its unit, the other direction from AssignSquad. It is set by
        // hand here, and the maker does not clear it when the unit goes.
        squad->unit = unit;
        unit->taskExecuter->SetAttachedToNode(at);
        squads_.push_back(squad);
        return unit;
    }

private:
    // Grows with each Make and is never trimmed. As a fixture member it outlasts TearDown.
    std::vector<std::shared_ptr<Squad>> squads_;
    int made_ = 0;
};

}  // namespace unitstest
