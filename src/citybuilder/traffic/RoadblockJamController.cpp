/*
 * Grows and dissolves traffic jams on the roads leading to a blocked one. StartCongestion walks
 * upstream from the root road and records a JamTree with the congestion each road had;
 * ClearCongestion takes the tree out of the growing table and gives it a dissolving routine. An
 * entry's routine changes congestion a little per step and ends once no road waits for its parent.
 * CustomUpdate advances one pass at a time, dissolving jams before growing ones. RoadblockJams
 * connects the controller to the update system and makes it the current instance.
 */
#include "citybuilder/traffic/RoadblockJamController.h"

#include <algorithm>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/TrafficConfig.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "engine/log/Log.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/TimeController.h"

const JamNode* JamTree::Find(const NavConnection* road) const {
    auto found = index.find(road);
    return found == index.end() ? nullptr : &nodes[found->second];
}

void JamTree::Add(JamNode node) {
    // The size before the push is the new node's position. Callers check for the road first: for a
    // duplicate, emplace would keep the old index while the vector still grew.
    index.emplace(node.road.get(), nodes.size());
    nodes.push_back(std::move(node));
}

RoadblockJamController::RoadblockJamController()
    : gameTimeDelta([] { return TimeController::GameTimeDelta(); }) {}

RoadblockJamController::~RoadblockJamController() {
    // Another controller may have become current since, and its pointer must stay.
    if (current == this) current = nullptr;
}

namespace {
float Sum(const std::shared_ptr<NavConnection>& road) {
    return road ? TrafficCongestionUpdater::CongestionSum(*road) : 0.0f;
}
}  // namespace

std::shared_ptr<JamTree> RoadblockJamController::StartCongestion(const std::shared_ptr<NavConnection>& rootRoad,
                                                                 bool isFlood, int length) {
    const TrafficConfig& traffic = DevSection<TrafficConfig>();
    // The minimum wins over a smaller maximum, for long requests too.
    length = std::max(traffic.roadBlockMinLength, std::min(length, traffic.roadBlockMaxLength));
    const float maxLength = static_cast<float>(length);

    auto jam = std::make_shared<JamTree>();
    jam->isFlood = isFlood;
    int levels = 0;
    if (rootRoad) {
        jam->Add(JamNode{rootRoad, nullptr, rootRoad->lengthM, 0, Sum(rootRoad), 0});
        // Goes breadth first, one depth per turn, and stops at the first depth without nodes. The
        // indexes are collected before any node is added, so new children wait for the next turn.
        for (int level = 0;; ++level) {
            std::vector<std::size_t> atLevel;
            for (std::size_t i = 0; i < jam->nodes.size(); ++i)
                if (jam->nodes[i].depth == level) atLevel.push_back(i);
            if (atLevel.empty()) break;
            levels = level + 1;
            for (std::size_t i : atLevel) {
                // Copied: adding nodes may move the vector.
                const JamNode parent = jam->nodes[i];
                const NavConnection& road = *parent.road;
                // The length is tested on the parent, so the last road may reach past the limit:
                // with a maximum of 100, a parent at 90 still takes a road of 50, which ends at
                // 140 and takes no more.
                if (!(parent.jamLength < maxLength) || !road.from || road.from->ingress.empty()) continue;
                for (const auto& incoming : road.from->ingress) {
                    // Road networks have loops. Skipping roads already in the tree gives each road
                    // one parent and lets the walk end.
                    if (!incoming || jam->Contains(incoming.get())) continue;
                    // A road that comes from where this one ends is the opposite direction of the
                    // same stretch, so the jam does not turn back along it.
                    if (incoming->from == road.to) continue;
                    if ((incoming->from && incoming->from->offroad) || (incoming->to && incoming->to->offroad))
                        continue;
                    if (incoming->ignoreForTraffic) continue;
                    // Both starting sums are stored now because dissolving compares against them
                    // later, when the roads themselves no longer show them.
                    jam->Add(JamNode{incoming, parent.road, parent.jamLength + incoming->lengthM, parent.depth + 1,
                                     Sum(incoming), Sum(parent.road)});
                }
            }
        }
    }
    if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs)
        engine::Log::Info("ROADS TO CONGEST: " + std::to_string(jam->nodes.size()));
    // This counts depth levels, not roads: a root with two feeding roads gives 2, and a missing
    // root gives 0.
    jam->size = static_cast<float>(levels);
    ongoingJams.push_back(Entry{jam, CreateRoadJammer(jam)});
    return jam;
}

void RoadblockJamController::ClearCongestion(const std::shared_ptr<JamTree>& jamTree, float speed) {
    // Removed from the growing table first, so that two routines do not push the same jam in
    // opposite directions. A jam already dissolving keeps its present routine and speed.
    std::erase_if(ongoingJams, [&](const Entry& e) { return e.jam == jamTree; });
    for (const Entry& e : unjamsInProgress)
        if (e.jam == jamTree) return;
    unjamsInProgress.push_back(Entry{jamTree, CreateRoadUnJammer(jamTree, speed)});
}

void RoadblockJamController::ClearAllCongestion() {
    // Collected first because ClearCongestion erases from ongoingJams, which would break a loop
    // over it. The speed of 0 selects the configured rate.
    std::vector<std::shared_ptr<JamTree>> growing;
    for (const Entry& e : ongoingJams) growing.push_back(e.jam);
    for (const auto& jam : growing) ClearCongestion(jam, 0);
}

void RoadblockJamController::ClearAllCongestionImmediately() {
    while (!ongoingJams.empty()) {
        std::shared_ptr<JamTree> jam = ongoingJams.back().jam;
        ongoingJams.pop_back();
        if (!jam) continue;
        for (const JamNode& node : jam->nodes) {
            if (!node.road || node.road->congestion.empty()) continue;
            // The stored total is spread evenly, so 12 over 4 cells puts 3 in each; how it was
            // divided among the cells before is not restored.
            const float cell = node.initialCongestion / static_cast<float>(node.road->congestion.size());
            for (float& c : node.road->congestion) c = cell;
        }
        if (refreshDisplay) refreshDisplay(*jam);
    }
}

bool RoadblockJamController::IncreaseCongestion(const JamNode& node, float value) {
    // A road fills only once its parent is at capacity, which makes the jam spread outward from
    // the root. The result says whether the parent was ready, not whether this road is full.
    const bool ready = !node.parentRoad ||
                       Sum(node.parentRoad) >= TrafficCongestionUpdater::RoadCapacityLimit(*node.parentRoad);
    if (ready && Sum(node.road) < TrafficCongestionUpdater::RoadCapacityLimit(*node.road))
        Navigation::IncreaseCongestion(*node.road, value);
    return ready;
}

bool RoadblockJamController::DecreaseCongestion(const JamNode& node, float value) {
    // Clearing follows the same order: the root empties first, and a feeding road starts once its
    // parent is back at or below its starting sum.
    const bool ready = !node.parentRoad || Sum(node.parentRoad) <= node.parentInitialCongestion;
    if (ready && Sum(node.road) > node.initialCongestion)
        Navigation::DecreaseCongestion(*node.road, node.initialCongestion, value);
    return ready;
}

bool RoadblockJamController::AffectCongestion(std::vector<const JamNode*>& scratch, const JamTree& jam,
                                              Effector effector, float value) {
    if (jam.nodes.empty() || !(jam.size > 0)) return false;
    bool waiting = false;
    // Levels go from the root outward, so children test a parent that has already moved in this
    // step.
    for (int level = 0; static_cast<float>(level) < jam.size; ++level) {
        for (const JamNode& node : jam.nodes)
            if (node.depth == level) scratch.push_back(&node);
        // The loop goes on after a node has to wait, so the others still get their change in this
        // step.
        for (const JamNode* node : scratch)
            if (!effector(*node, value)) waiting = true;
        scratch.clear();
    }
    // One redraw of the jam's roads after every level has moved: a redraw
    // per level would only be overwritten by the next one before the frame
    // is drawn (a step only raises or only lowers congestion), and costs a
    // redraw of the whole jam per level in one frame.
    if (refreshDisplay) refreshDisplay(jam);
    return waiting;
}

engine::Routine RoadblockJamController::CreateRoadJammer(std::shared_ptr<JamTree> jam) {
    std::vector<const JamNode*> scratch;
    for (;;) {
        // Worked out anew on each step, so config changes and the pace of game time take effect
        // during the jam. An increase of 0.5 and a delta of 0.02 give 0.5 * 0.02 * 100 = 1.
        const float value =
            DevSection<TrafficConfig>().roadBlockCongestionIncrease * gameTimeDelta() * 100.0f;
        if (!AffectCongestion(scratch, *jam, &IncreaseCongestion, value)) co_return;
        co_yield nullptr;
    }
}

engine::Routine RoadblockJamController::CreateRoadUnJammer(std::shared_ptr<JamTree> jam, float speed) {
    std::vector<const JamNode*> scratch;
    for (;;) {
        const TrafficConfig& traffic = DevSection<TrafficConfig>();
        // A speed of exactly 0 stands for the rate at which jams grow; multiplayerDecreasJam then
        // scales either choice.
        const float rate = speed == 0 ? traffic.roadBlockCongestionIncrease : speed;
        const float value = rate * gameTimeDelta() * 100.0f * traffic.multiplayerDecreasJam;
        if (!jam || !AffectCongestion(scratch, *jam, &DecreaseCongestion, value)) co_return;
        co_yield nullptr;
    }
}

engine::Routine RoadblockJamController::WorkTable(std::vector<Entry>* table, int* frameCount) {
    const std::size_t remembered = table->size();
    // Walks from the end, so erasing a finished entry does not shift the ones still to be visited.
    for (std::size_t i = remembered; i-- > 0;) {
        // The table may have shrunk while the routine was waiting.
        if (i >= table->size()) break;
        // This reference is used only before the yields below; after them the vector may have
        // moved or dropped its entries.
        Entry& entry = (*table)[i];
        entry.routine.Step();
        if (entry.routine.Done()) table->erase(table->begin() + static_cast<std::ptrdiff_t>(i));
        for (int w = 0; w < frameWaitEachJam; ++w) {
            co_yield nullptr;
            ++*frameCount;
        }
        // A changed size, through the erase above or a call made during the wait, ends the pass
        // over this table. Entries not reached wait for the next pass.
        if (table->size() != remembered) co_return;
    }
}

engine::Routine RoadblockJamController::MakeWork() {
    // Held in the routine's frame, which the controller owns.
    int frameCount = 0;
    co_yield WorkTable(&unjamsInProgress, &frameCount);
    co_yield WorkTable(&ongoingJams, &frameCount);
    // Frames spent waiting count towards the next pause: after 30 of them the counter starts at 30
    // instead of 0, so a longer pass is followed by a shorter pause.
    updateCounter = frameCount;
}

void RoadblockJamController::CustomUpdate() {
    // The pass is stepped here, once per tick, instead of on a scene object:
    // it then ends with the controller and needs no scene.
    if (WorkRunning()) {
        routineMakeWork.Step();
        if (routineMakeWork.Done()) routineMakeWork = engine::Routine();
        return;
    }
    if (updateCounter < UPDATES_TO_CONGESTION_UPDATE) {
        ++updateCounter;
        return;
    }
    routineMakeWork = MakeWork();
    routineMakeWork.Step();
    if (routineMakeWork.Done()) routineMakeWork = engine::Routine();
}

void RoadblockJams::OnEnable() {
    UpdateSystem::AddUpdateable(&controller);
    RoadblockJamController::SetInstance(&controller);
}

void RoadblockJams::OnDisable() {
    UpdateSystem::RemoveUpdateable(&controller);
    // Clears the instance only if it is still this controller, since another RoadblockJams enabled
    // later may have set its own.
    if (RoadblockJamController::instance() == &controller) RoadblockJamController::SetInstance(nullptr);
}
