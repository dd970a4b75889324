/*
 * Lets members' tasks run against a built stage in frames the test counts out. SetUp adds the work
 * rates, a scripted random source, the task makers, an empty game and two vehicle types to the
 * stage fixture. A test builds a unit with SquadOf, brings it in with Enter, then advances with
 * Step, StepUntil or StepSeconds, which rounds to the nearest whole frame. EndStage drops the
 * stage so that one test can go through several.
 */
#pragma once
// A stage with the members' tasks installed: squads of real member kinds
// drive in, and the test steps every runner of the stage and the engine's
// routines (the bullets) frame by frame on a game clock it controls.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/statistics/Statistics.h"
#include "onsite/OnsiteWiring.h"
#include "onsite/items/TeamMemberObject.h"
#include "units/tasks/GenericTask.h"
#include "tests/onsite/OnsiteFixture.h"
#include "tests/onsite/stage/StageFixture.h"

namespace tasktest {

class TaskTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        OnsiteLogic::InitMembersSettings();
        TeamMember::workReduction = [](const TeamMember& m, OnsiteItemType t) { return OnsiteLogic::GetWorkReduction(m, t); };
        GameRandom::SetShared(&random);
        OnsiteWiring::InstallTaskMakers();
        game = std::make_shared<LevelData>();
        game->activeStatistics = std::make_shared<Statistics>();
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        RegisterSeatedVehicle("tv_poltest", ManagementObject::ObjectType::POLICE, 1, 0);
        RegisterSeatedVehicle("tv_medtest", ManagementObject::ObjectType::MEDICAL, 1, 0);
    }
    void TearDown() override {
        // The provider set in SetUp captures this fixture, so it is replaced by one that answers
        // with no game before the fixture is destroyed.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        GameRandom::SetShared(nullptr);
        StageTest::TearDown();
        // Cleared last, so the members' tables are still there while the stage fixture tears down.
        MembersSettings::current = nullptr;
    }
    // These are built with the fixture, before SetUp, so they keep what the two slots held before
    // the install.
    SeamSwap<decltype(SuspectObject::startFight)> keptStartFight_{SuspectObject::startFight};
    SeamSwap<decltype(TeamMember::workReduction)> keptWorkReduction_{TeamMember::workReduction};

    static void RegisterSeatedVehicle(const std::string& id, ManagementObject::ObjectType service, int seats, float water) {
        GameContent& c = GameContent::instance();
        // The catalogue is one shared instance that outlives a test, and SetUp registers the same
        // ids each time. An id already present is left as it is, so different seats or water given
        // later have no effect.
        for (auto& existing : c.allTypeVehicle)
            if (existing && existing->Id == id) return;
        auto type = std::make_shared<VehicleType>();
        type->Id = id;
        type->Terrain = "road";
        type->Type = service;
        type->MaxSpeed = 50;
        type->Acceleration = 10;
        type->WaterCapacity = water;
        type->TransportSeats = seats;
        c.allTypeVehicle.push_back(type);
    }

    // A unit whose squad is made of the given members (the driver replaced).
    template <class... Members>
    Unit* SquadOf(const std::string& vehicle, std::shared_ptr<Members>... members) {
        Unit* unit = MakeUnit(vehicle);
        // Emptied first, so the squad holds exactly the given members, in argument order.
        unit->squad->members.clear();
        (AddMember(*unit, members), ...);
        return unit;
    }
    static void AddMember(Unit& unit, std::shared_ptr<TeamMember> member) {
        // The link is set on both sides: the member knows its squad and the squad lists the
        // member.
        member->assignedSquad = unit.squad;
        unit.squad->members.push_back(member);
    }
    template <class Kind>
    static std::shared_ptr<Kind> Member(ManagementObject::ObjectType type) {
        auto m = std::make_shared<Kind>();
        m->type = type;
        return m;
    }

    // Every runner of the stage, then one engine frame (routines, destruction).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            GenericTask::ResetFrameCounter();
            // The runners are looked up again on each frame, so one added during an earlier frame
            // is stepped too. Without a holder only the engine's frame runs.
            if (holder)
                for (TaskExecuter* r : holder->GetComponentsInChildren<TaskExecuter>(false)) r->CustomUpdate();
            RunFrames(1);
        }
    }
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 3000) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. Running out of frames returns false without failing the
        // test; the caller has to assert the result.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    // Game seconds at the clock's step.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / clock.clock.dt + 0.5f)); }

    // The stage is torn down before the next case makes its own.
    void EndStage() {
        // Destruction is carried out in an engine frame, so one runs before the pointers into the
        // old stage are dropped.
        stage->DestroyOnsite();
        RunFrames(1);
        entered.clear();
        stage = nullptr;
    }
    // The squad drives in and its check becomes its task.
    SquadObject* Enter(Unit* unit) {
        // An ASSERT cannot be used in a function that returns a value, so a failed drive-in is
        // recorded and the lookup still runs.
        EXPECT_TRUE(DriveIn(unit));
        Step();
        return stage->FindSquadObject(*unit->squad);
    }
    static int Count(const std::vector<std::string>& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }
    static std::shared_ptr<SuspectRecord> Suspect(const std::string& id) {
        auto r = std::make_shared<SuspectRecord>();
        r->id = id;
        r->onsiteItemType = OnsiteItemType::SUSPECT;
        r->fullName = "Suspect " + id;
        return r;
    }
    static std::shared_ptr<WorkRecord> Fire(const std::string& id, float amount) {
        auto r = std::make_shared<WorkRecord>("IncidentFireWork");
        r->id = id;
        r->onsiteItemType = OnsiteItemType::FIRE;
        r->workAmount = amount;
        return r;
    }
    // Gives the first item with this id, or null when the stage has none. The stage keeps
    // ownership.
    OnsiteItemObject* ItemById(const std::string& id) const {
        for (OnsiteItemObject* i : stage->listOnsiteItemObjectMake)
            if (i->onsiteItem->id == id) return i;
        return nullptr;
    }

    // Shared through GameRandom from SetUp to TearDown; a test queues its draws in values.
    ScriptedRandom random;
    std::shared_ptr<LevelData> game;
};

}  // namespace tasktest
