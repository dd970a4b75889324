/*
 * Drives an object from rail node to rail node and strings its cars out along the way it came.
 * Start puts the train on the first node and queues the first trip; after that each trip is
 * followed by a queued call that chooses the next one, so the loop lives in the task runner.
 * CustomUpdate adds the current position to nodeTrail, and the cars are placed from that trail
 * alone, not from the rail graph.
 */
#include "city/train/Train.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UpdateSystem.h"

SeamFn<std::vector<engine::Vector3>()>& Train::RailNodes() {
    static SeamFn<std::vector<engine::Vector3>()> nodes{"Train::RailNodes"};
    return nodes;
}

namespace {
// The rotation that looks along `forward` with the world up axis as up.
engine::Quaternion LookAlong(engine::Vector3 forward) {
    const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // Two equal trail points, as when the train stands still, give no direction to look along.
    if (flat < 1e-6f && std::fabs(forward.y) < 1e-6f) return engine::Quaternion::Identity();
    constexpr float kDegrees = 57.29577951308232f;
    const float yaw = std::atan2(forward.x, forward.z) * kDegrees;
    // An upward direction gives a negative pitch: (0, 1, 0) has flat 0 and pitch -90, while (1, 0,
    // 0) has yaw 90 and pitch 0.
    const float pitch = -std::atan2(forward.y, flat) * kDegrees;
    return engine::Quaternion::Euler(pitch, yaw, 0);
}
}  // namespace

void Train::Start() {
    const std::vector<engine::Vector3> nodes = RailNodes() ? RailNodes()() : std::vector<engine::Vector3>{};
    if (nodes.empty()) {
        engine::Log::Warning("Train has no rail graph to drive on and is not placed");
        return;
    }
    placed = true;
    transform()->SetPosition(nodes.front());
    ChooseMoveTarget();
    for (int i = 0; i < Cars; ++i) {
        auto car = engine::GameObject::Create("TrainCar" + std::to_string(i), transform());
        car->transform()->SetLocalScale({0.02f, 0.02f, 0.1f});
        carsObjs.push_back(car);
    }
}

void Train::OnEnable() {
    UpdateSystem::AddUpdateable(this);
    registered_ = true;
}

void Train::OnDisable() {
    if (registered_) UpdateSystem::RemoveUpdateable(this);
    registered_ = false;
}

void Train::ChooseMoveTarget() {
    const std::vector<engine::Vector3> nodes = RailNodes() ? RailNodes()() : std::vector<engine::Vector3>{};
    if (nodes.empty() || !taskExecuter) return;
    const engine::Vector3 here = transform()->position();
    std::size_t best = 0;
    float bestScore = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The bonus is drawn per node, so a slightly nearer one can win: 10 + 2.5 beats 12 + 0.1.
        const float score = engine::Vector3::Distance(here, nodes[i]) + GameRandom::Shared().Value() * 3.f;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    taskExecuter->EnqueueRailMove(nodes[best]);
    taskExecuter->EnqueueCall([this] { ChooseMoveTarget(); });
}

void Train::CustomUpdate() {
    nodeTrail.push_back(transform()->position());
    // Keeps LIMIT + 1 points, 11 here, because the last car reads the point 9 back and also the
    // one before it.
    if (nodeTrail.size() > static_cast<std::size_t>(LIMIT) + 1) nodeTrail.erase(nodeTrail.begin());
    const int n = static_cast<int>(nodeTrail.size());
    for (int i = 0; i < static_cast<int>(carsObjs.size()); ++i) {
        if (!carsObjs[i]) continue;
        engine::Transform* car = carsObjs[i]->transform();
        if (Cars == 1) {
            // One car has no spacing to spread it by: it rides at the newest point.
            car->SetPosition(nodeTrail[n - 1]);
            if (n > 1) car->SetRotation(LookAlong(nodeTrail[n - 2] - nodeTrail[n - 1]));
            continue;
        }
        // Spreads the cars over offsets 0 to LIMIT - 1, cut to whole points: 5 cars ride 0, 2, 4,
        // 6 and 9 points back.
        const int a = static_cast<int>(static_cast<float>(i) / static_cast<float>(Cars - 1) *
                                       static_cast<float>(LIMIT - 1));
        // While the trail is too short for its offset a car is left where it is; the one at offset
        // 9 first moves at n = 11.
        if (a + 1 < n) {
            car->SetPosition(nodeTrail[n - 1 - a]);
            car->SetRotation(LookAlong(nodeTrail[n - 2 - a] - nodeTrail[n - 1 - a]));
        }
    }
}
