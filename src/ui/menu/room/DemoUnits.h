#pragma once
// The demo city behind the menu: once the road graph has nodes and the city
// area exists, 15 demo units of the police, fire brigade and medical service
// are placed on random road nodes and patrol at random; the game clock runs
// at speed 1. Any change of the game state (a game is starting) stops them
// where they are, and so does the release of the static map data before the
// gameplay scene (a scene loaded without a state change): the menu scene
// lives on until the new one is loaded, but its roads are gone. Main thread;
// the waits are routines stepped once per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

namespace engine {
class GraphNode;
class NavGraph;
class Transform;
}  // namespace engine

class CityTileMap;
class District;
class GameState;

// One demo unit as the menu drives it.
class IDemoUnit {
public:
    virtual ~IDemoUnit() = default;
    virtual void EnqueuePatrol() = 0;
    // Aborts every task of its runner.
    virtual void AbortAllTasks() = 0;
};

// Makes demo units from their template. The default makes none, so the demo
// city shows no units until the units library fills it.
class IDemoUnitSpawner {
public:
    virtual ~IDemoUnitSpawner() = default;
    // A unit of the vehicle type under the parent, of the district, its task
    // runner (maximum speed 0.5, acceleration 0.1) attached to the node, where
    // the unit is placed; none when it cannot be made.
    virtual std::shared_ptr<IDemoUnit> Spawn(engine::Transform& /*parent*/, const std::string& /*vehicleId*/,
                                             District* /*district*/, engine::GraphNode& /*node*/) {
        SeamBase::DefaultReached("IDemoUnitSpawner::Spawn");
        return nullptr;
    }
    // Stops the path-line holder's routines.
    virtual void StopPathLines() { SeamBase::DefaultReached("IDemoUnitSpawner::StopPathLines"); }
};

class DemoUnits : public engine::Component {
public:
    static constexpr int kUnitCount = 15;
    static inline const std::vector<std::string> demoUnitsIds = {
        "ve_polbike", "ve_polcar", "ve_polvan", "ve_firetruck", "ve_ladder",
        "ve_techtruck", "ve_medcar", "ve_medtrans", "ve_medvan"};

    static Seam<IDemoUnitSpawner> spawner;
    static IDemoUnitSpawner& Spawner();

    CityTileMap* cityTileMap = nullptr;
    bool gameStarted = false;
    std::vector<std::shared_ptr<IDemoUnit>> taskExecuters;
    engine::Transform* unitsHolder = nullptr;

    // The nodes of the road graph (the path finder's first; none while there
    // is no graph), the city area's first district and whether the area
    // exists; tests put theirs.
    std::function<std::vector<engine::GraphNode*>()> roadNodes;
    std::function<bool()> cityAreaReady;
    std::function<District*()> firstDistrict;
    // A random integer from low to high, both included; a random float from 0 to 1.
    std::function<int(int, int)> randomRange;
    std::function<float()> random01;
    // Sets the game clock to speed 1.
    std::function<void()> setTimeSpeed1;
    // The game-state change event to freeze on (the game-state manager's by default).
    engine::Event<GameState&>* stateChanged = nullptr;
    // How often the static clean-ups have run (the scene loader's count by
    // default): a change since the start freezes the units.
    std::function<int()> staticCleanUps;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine SetUp();
    engine::Routine StartUnit(std::shared_ptr<IDemoUnit> unit);
    void StopAll();

private:
    int Random(int low, int high);
    // Stops everything once the map data the units drive on was released.
    bool FrozenByRelease();
    int cleanUpsAtStart_ = 0;
    std::vector<engine::RoutineHandle> routines_;
    engine::Subscription stateSubscription_;
};
