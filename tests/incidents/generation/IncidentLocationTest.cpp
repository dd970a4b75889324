// Free places for new scenes: refused on a live scene's spot (whatever the
// height) and in a burning cell, and a search around a point that gives up
// after its tries.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/IncidentLocation.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"

namespace {

// Makes every draw predictable: a float range gives its midpoint, an integer range its lower
// bound. The float ranges are also recorded, so a test can check what bounds were asked for.
class MidRandom : public IRandomSource {
public:
    float Value() override { return 0.5f; }
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override {
        ranges.push_back({minInclusive, maxInclusive});
        return (minInclusive + maxInclusive) / 2;
    }
    std::vector<std::pair<float, float>> ranges;
};

class IncidentLocationTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sources are shared static state, so they are kept before being replaced. The new
        // functions capture this fixture and must not outlive it, hence the restore in TearDown.
        saved = IncidentLocation::sources();
        // An empty burningX means nothing burns. The comparison is exact and looks at x alone, so
        // a test must set the very value the place will have.
        IncidentLocation::sources().burning = [this](engine::Vector3 p) { return burningX && p.x == *burningX; };
        IncidentLocation::sources().nearestPath = [this](engine::Vector3 p) {
            ++nearestQueries;
            return p;
        };
        GameRandom::SetShared(&random);
        // One live incident with a scene at (2, 5, 3) and one without a place.
        auto instance = std::make_shared<IncidentInstance>();
        for (bool placed : {true, false}) {
            auto scene = std::make_shared<IncidentScene>();
            if (placed) scene->location = Location(nullptr, {2, 5, 3}, nullptr);
            instance->Scenes.push_back(scene);
        }
        auto* incident = engine::GameObject::Create("incident")->AddComponent<Incident>();
        incident->incidentInstance = instance;
        IncidentsOnMap::incidents.emplace_back(incident);
    }
    void TearDown() override {
        IncidentsOnMap::incidents.clear();
        GameRandom::SetShared(nullptr);
        IncidentLocation::sources() = saved;
        EngineFixture::TearDown();
    }

    IncidentLocation::Sources saved;
    MidRandom random;
    std::optional<float> burningX;
    int nearestQueries = 0;
};

TEST_F(IncidentLocationTest, ALiveScenesSpotIsTakenWhateverTheHeightAndABurningCellIsRefused) {
    struct Case {
        engine::Vector3 at;
        bool free;
    };
    // The cases bracket the tolerance on each axis: 0.0005 off still counts as the scene's spot,
    // 0.002 off on x or on z alone is already free.
    for (Case c : {Case{{2, 5, 3}, false}, Case{{2, -40, 3}, false}, Case{{2.0005f, 0, 2.9995f}, false},
                   Case{{2.002f, 5, 3}, true}, Case{{2, 5, 3.002f}, true}, Case{{9, 0, 9}, true}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
        EXPECT_EQ(IncidentLocation::CanSpawnAt(c.at), c.free);
    }
    burningX = 9.0f;
    EXPECT_FALSE(IncidentLocation::CanSpawnAt({9, 0, 9})) << "a burning cell, no scene there";
}

TEST_F(IncidentLocationTest, ARandomPlaceIsOnTheGraphsAndTheSearchGivesUpAfterItsTries) {
    // Every draw lands on the same spot: the midpoint of the distance ranges
    // at angle 0, i.e. (x + 0, z + r2).
    const std::optional<engine::Vector3> found = IncidentLocation::RandomPositionNear({0, 0, 0}, 1.05f);
    ASSERT_TRUE(found.has_value());
    EXPECT_FLOAT_EQ(found->z, 0.55f);
    EXPECT_EQ(nearestQueries, 1);
    // Only the two distance draws go through the float overload. With an upper bound of 1.05, the
    // midpoint 0.55 means a lower bound of 0.05.
    ASSERT_EQ(random.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(random.ranges[0].first, IncidentLocation::MIN_INCIDENT_DISTANCE);

    // At angle 0 every candidate keeps x = 0, so this one value refuses them all.
    burningX = 0.0f;
    nearestQueries = 0;
    EXPECT_FALSE(IncidentLocation::RandomPositionNear({0, 0, 0}, 1.05f).has_value());
    // Each try asks for the nearest path point once, as the single query above shows, so 51
    // queries are 51 refused tries.
    EXPECT_EQ(nearestQueries, 51);
}

}  // namespace
