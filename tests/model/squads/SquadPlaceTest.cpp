/*
 * Tests where a squad is stationed and how its killed unit comes back, with the world and the unit
 * replaced by fakes. A home place goes through the fake world into map coordinates and also picks
 * a road. A death goes to the fake unit, and the end of the duty, raised through a GameManager
 * component, triggers the revival.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"

using engine::Vector2;
using engine::Vector3;

// Defined outside the unnamed namespace because the ISquadWorld override must return this very
// type; a class of the same name inside the namespace would be a different one.
class RoadConnection {
public:
    Vector3 at;
};

namespace {

// World = map shifted by (1000, 2000); the nearest road is a new one at the point.
class FakeWorld : public ISquadWorld {
public:
    Vector2 MapToWorld(Vector2 m) const override { return {m.x - 1000, m.y - 2000}; }
    // The height is dropped and z becomes the second map coordinate, so (5, 7, 9) turns into
    // (1005, 2009) and comes back as (5, 0, 9).
    Vector2 WorldToMap(Vector3 w) const override { return {w.x + 1000, w.z + 2000}; }
    std::shared_ptr<RoadConnection> GetClosestRoad(Vector3 w) const override {
        ++roadQueries;
        auto r = std::make_shared<RoadConnection>();
        r->at = w;
        return r;
    }
    mutable int roadQueries = 0;
};

class FakeUnit : public ISquadUnit {
public:
    void TellOnRadio(const std::string&) override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    bool IsDead() const override { return dead; }
    void SetDeadStateAndRemove() override { dead = true; }
    void SetNormalState() override {
        // Counted before the throw, so a failed attempt shows in the count while the unit stays
        // dead.
        ++revivals;
        if (failRevival) throw std::runtime_error("no spawn point");
        dead = false;
    }
    bool dead = false, failRevival = false;
    int revivals = 0;
};

class SquadPlace : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The seam is static and now points at a member of this fixture, so it must not be used
        // after the fixture is gone.
        Squad::world = &world;
        squad.unit = &unit;
        duty = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    SeamSwap<decltype(Squad::world)> keptWorld_{Squad::world};
    FakeWorld world;
    FakeUnit unit;
    GameManager* duty = nullptr;
    ChangeEvent<>& dutyEnded() { return duty->DutyEnded; }
    Squad squad;
};

TEST_F(SquadPlace, HomeIsStoredInMapCoordinatesAndPicksTheNearestRoad) {
    EXPECT_EQ(squad.AssignedToPlace(), Vector3());
    EXPECT_EQ(squad.DispatcherAssignedToPlace(), Vector3());
    squad.AssignedToPlace(Vector3(5, 7, 9));
    ASSERT_TRUE(squad.assignedToPlace);
    EXPECT_EQ(squad.assignedToPlace->value, Vector2(1005, 2009));
    EXPECT_EQ(squad.AssignedToPlace(), Vector3(5, 0, 9));  // back on the ground
    ASSERT_TRUE(squad.AssignedToRoad);
    EXPECT_EQ(squad.AssignedToRoad->at, Vector3(5, 0, 9));
    // Until the dispatcher's place is set it answers the home place. Once set it keeps its height,
    // 2 here, and leaves the home unchanged.
    EXPECT_EQ(squad.DispatcherAssignedToPlace(), Vector3(5, 0, 9));
    squad.DispatcherAssignedToPlace(Vector3(1, 2, 3));
    EXPECT_EQ(squad.DispatcherAssignedToPlace(), Vector3(1, 2, 3));
    EXPECT_EQ(squad.AssignedToPlace(), Vector3(5, 0, 9));
}

TEST_F(SquadPlace, AKilledUnitReturnsWhenTheDutyEndsOnce) {
    squad.MakeAlive();  // not dead: nothing happens
    EXPECT_EQ(unit.revivals, 0);
    squad.MakeDead();
    EXPECT_TRUE(unit.dead);
    dutyEnded().Invoke();
    EXPECT_FALSE(unit.dead);
    EXPECT_EQ(unit.revivals, 1);
    unit.dead = true;  // killed again without MakeDead: the duty end no longer revives it
    dutyEnded().Invoke();
    EXPECT_EQ(unit.revivals, 1);
}

TEST_F(SquadPlace, AFailedRevivalIsLoggedAndNotRetried) {
    engine::LogCapture log;
    unit.failRevival = true;
    squad.MakeDead();
    dutyEnded().Invoke();
    // The exception does not escape from the event; it ends up as an error in the log. The second
    // duty end makes no new attempt, although the unit is still dead.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "try catch squad MakeAlive"));
    dutyEnded().Invoke();
    EXPECT_EQ(unit.revivals, 1);
}

}  // namespace
