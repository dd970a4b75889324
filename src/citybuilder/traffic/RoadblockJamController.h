#pragma once
// Road-block traffic jams. A jam starts at one blocked road and spreads
// upstream, level by level, over the roads leading into it, up to a length in
// metres; a level fills only once its parent road is full, and drains only
// once its parent is back at the congestion it had before the jam. The
// controller steps every growing and draining jam a little at a time, one jam
// every few frames, in work passes about every 100 ticks.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/updates/IUpdatable.h"

class NavConnection;

struct JamNode {
    std::shared_ptr<NavConnection> road;
    // The road this one leads into; none for the blocked road.
    std::shared_ptr<NavConnection> parentRoad;
    float jamLength = 0;
    int depth = 0;
    float initialCongestion = 0;
    float parentInitialCongestion = 0;
};

// One jam. Callers keep the shared pointer: it is what names the jam when it
// is cleared.
struct JamTree {
    // In the order the roads joined; the blocked road first.
    std::vector<JamNode> nodes;
    float size = 0;
    bool isFlood = false;

    bool Contains(const NavConnection* road) const { return index.count(road) != 0; }
    const JamNode* Find(const NavConnection* road) const;
    void Add(JamNode node);

private:
    std::unordered_map<const NavConnection*, std::size_t> index;
};

class RoadblockJamController : public IUpdatable {
public:
    static constexpr int DEFAULT_LENGTH = 1100;
    static constexpr int UPDATES_TO_CONGESTION_UPDATE = 100;
    static inline int frameWaitEachJam = 5;

    struct Entry {
        std::shared_ptr<JamTree> jam;
        engine::Routine routine;
    };

    RoadblockJamController();
    ~RoadblockJamController() override;
    RoadblockJamController(const RoadblockJamController&) = delete;
    RoadblockJamController& operator=(const RoadblockJamController&) = delete;

    // The length is clamped to the configured minimum and maximum (the
    // minimum wins when they cross).
    std::shared_ptr<JamTree> StartCongestion(const std::shared_ptr<NavConnection>& rootRoad, bool isFlood, int length);
    // speed 0: the default drain rate.
    void ClearCongestion(const std::shared_ptr<JamTree>& jamTree, float speed);
    void ClearAllCongestion();
    // Growing jams go back to their initial levels at once and are forgotten;
    // draining and finished jams are left alone.
    void ClearAllCongestionImmediately();

    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::LARGE_AREA_SIMULATION; }

    // Redraws a jam's roads; the map root fills it. Empty: nothing is drawn.
    std::function<void(const JamTree&)> refreshDisplay;
    // The game clock's step of this frame; the game clock unless replaced.
    std::function<float()> gameTimeDelta;

    std::vector<Entry> ongoingJams;
    std::vector<Entry> unjamsInProgress;
    int updateCounter = 0;
    bool WorkRunning() const { return routineMakeWork.Valid() && !routineMakeWork.Done(); }

    // The controller of the gameplay scene, while one is registered.
    static RoadblockJamController* instance() { return current; }
    static void SetInstance(RoadblockJamController* controller) { current = controller; }

private:
    using Effector = bool (*)(const JamNode&, float);
    engine::Routine CreateRoadJammer(std::shared_ptr<JamTree> jam);
    engine::Routine CreateRoadUnJammer(std::shared_ptr<JamTree> jam, float speed);
    engine::Routine MakeWork();
    bool AffectCongestion(std::vector<const JamNode*>& scratch, const JamTree& jam, Effector effector, float value);
    static bool IncreaseCongestion(const JamNode& node, float value);
    static bool DecreaseCongestion(const JamNode& node, float value);
    // Steps one table's entries from the last to the first, waiting after
    // each; ends early when the table changes size meanwhile.
    engine::Routine WorkTable(std::vector<Entry>* table, int* frameCount);

    engine::Routine routineMakeWork;
    static inline RoadblockJamController* current = nullptr;
};

// The scene object that holds the gameplay scene's jam controller and has the
// update dispatcher tick it while the object is active.
class RoadblockJams : public engine::Component {
public:
    RoadblockJamController controller;
    void OnEnable() override;
    void OnDisable() override;
};
