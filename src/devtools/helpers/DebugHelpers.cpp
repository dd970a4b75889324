/*
 * Drives path searches between road nodes and moves an object by the keyboard. SeekerDrone chains
 * its random searches through the callback of each finished one. Both ways of starting raise run_,
 * which makes callbacks of earlier requests void, and searching says whether the random chain may
 * go on.
 */
#include "devtools/helpers/DebugHelpers.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/InputManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/path/Seeker.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"

namespace {

// Walks the whole list, skipping empty entries; an unknown id gives null.
const NavNode* NodeById(const RoadGraph& roads, int64_t id) {
    for (const auto& node : roads.GetNavNodes())
        if (node && node->id == id) return node.get();
    return nullptr;
}

}  // namespace

SeekerDrone& SeekerDrone::InScene() {
    if (SeekerDrone* drone = instance()) return *drone;
    return *engine::GameObject::Create("SeekerDrone")->AddComponent<SeekerDrone>();
}

engine::Seeker& SeekerDrone::Requester() {
    if (engine::Seeker* seeker = gameObject()->GetComponent<engine::Seeker>()) return *seeker;
    return *gameObject()->AddComponent<engine::Seeker>();
}

void SeekerDrone::StartSearching() {
    const RoadGraph* roads = DevCommands::FindRoads();
    if (!roads || roads->GetNavNodes().empty()) throw std::runtime_error("no road graph: no city is set up");
    ++run_;
    searching = true;
    const auto& nodes = roads->GetNavNodes();
    const int count = static_cast<int>(nodes.size());
    // The two ends are drawn independently, so they can be the same node.
    Search(nodes[GameRandom::Shared().Range(0, count)]->id, nodes[GameRandom::Shared().Range(0, count)]->id, true);
}

void SeekerDrone::StartSearchSpecificNodes(int64_t fromId, int64_t toId) {
    ++run_;
    // Ends a random chain in progress: its pending callback is already outdated by the new run
    // number.
    searching = false;
    Search(fromId, toId, false);
}

void SeekerDrone::Search(int64_t fromId, int64_t toId, bool followUp) {
    const RoadGraph* roads = DevCommands::FindRoads();
    const NavNode* from = roads ? NodeById(*roads, fromId) : nullptr;
    const NavNode* to = roads ? NodeById(*roads, toId) : nullptr;
    // Without roads or with an unknown id no request is made, so searchesDone does not change.
    if (!from || !to) return;
    // If request 4 is pending when a new start raises run_ to 5, the callback holding 4 returns
    // without counting.
    const int64_t run = run_;
    // The search may outlive the drone, so the callback holds a handle and tests it instead of
    // keeping a bare pointer.
    engine::Handle<SeekerDrone> self(this);
    Requester().StartPath(from->position, to->position, [self, run, fromId, toId, followUp](const std::shared_ptr<engine::Path>& path) {
        SeekerDrone* drone = self.Get();
        if (!drone || drone->run_ != run) return;
        ++drone->searchesDone;
        // Only an error whose log contains "OOM" stops the chain; a path that failed otherwise
        // counts as done and the next search follows.
        if (path && path->error && path->errorLog.find("OOM") != std::string::npos) {
            engine::Log::Error(fmt::format("OOM - {0} -- {1}", fromId, toId));
            drone->searching = false;
            return;
        }
        if (followUp && drone->searching) drone->StartSearching();
    });
}


void DebugClicker::Update() {
    // Scaled by the frame's length, so the speed is per second at any frame rate.
    const float step = cameraSpeed * engine::Time::deltaTime();
    engine::Vector3 move{0, 0, 0};
    // Of opposite keys the first tested wins: w over s, a over d. One key from each pair moves
    // both axes by a full step, so a diagonal is about 1.41 times as long.
    if (InputManager::GetKey("w")) move.z += step;
    else if (InputManager::GetKey("s")) move.z -= step;
    if (InputManager::GetKey("a")) move.x -= step;
    else if (InputManager::GetKey("d")) move.x += step;
    // The step is added in the parent's axes, so the object's own rotation does not turn it.
    if (move.x != 0 || move.z != 0) transform()->SetLocalPosition(transform()->localPosition() + move);
}
