/*
 * Trigger events keep two records: collidedObjects, which says who overlaps whom, and the
 * prev/next links, which give the pile's order from bottom to top. Entering joins two chains end
 * to end; leaving threads the links again from the overlaps that remain. Each LateUpdate moves the
 * visible tag towards a place taken from the tag below, the scene or the stacker's own transform.
 * It also resizes the trigger area by the camera height, which changes what overlaps next.
 */
#include "units/tags/TagStacker.h"

#include <algorithm>
#include <cmath>

#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "units/scene/IUnitScene.h"

namespace {

std::optional<float> GameCameraHeight() {
    CameraManager* manager = CameraManager::instance();
    CameraBase* camera = manager ? manager->GameCamera() : nullptr;
    if (!camera || !camera->gameObject()) return std::nullopt;
    return camera->transform()->position().y;
}

}  // namespace

int TagStacker::Layer() { return engine::Physics::NameToLayer("Ignore Raycast"); }

// The collider and trigger come before the stacker because OnEnable and FollowFootprint look them
// up on the object. The closing FollowFootprint(1) gives both an area before the first Move.
TagStacker* TagStacker::AddTo(engine::GameObject& object, engine::Transform* objectToMove) {
    object.layer = Layer();
    object.AddComponent<engine::PlaneCollider>();
    auto* trigger = object.AddComponent<engine::TriggerArea>();
    trigger->layerMask = engine::Physics::Mask(Layer());
    auto* stacker = object.AddComponent<TagStacker>();
    stacker->ObjectToMove = objectToMove;
    stacker->FollowFootprint(1);
    return stacker;
}

void TagStacker::Start() {
    id = nextID + 1;
    ++nextID;
    // RebuildStack puts the bottom tag back to this local position, so it has to be read before
    // any stacking moves the tag.
    if (ObjectToMove) initialPosition = ObjectToMove->localPosition();
}

void TagStacker::OnEnable() {
    if (!counted_) {
        counted_ = true;
        ++liveCount_;
    }
    // Dropping old subscriptions first keeps a repeated enable from handling each event twice.
    subscriptions_.clear();
    if (auto* trigger = gameObject()->GetComponent<engine::TriggerArea>()) {
        subscriptions_.push_back(trigger->Entered.Subscribe([this](engine::PlaneCollider* c) { OnTriggerEnter(c); }));
        subscriptions_.push_back(trigger->Exited.Subscribe([this](engine::PlaneCollider* c) { OnTriggerExit(c); }));
    }
}

void TagStacker::OnDisable() {
    subscriptions_.clear();
    Detach();
    if (counted_) {
        // The count goes down only after Detach, whose walks along the links are bounded by it.
        counted_ = false;
        --liveCount_;
    }
}

void TagStacker::OnDestroy() {
    // A stacker already disabled has left its stack and the count, so neither is done twice.
    if (counted_) OnDisable();
}

TagStacker::~TagStacker() {
    // Leaving the set first keeps the loop below from visiting the stacker being destroyed.
    all_.erase(this);
    for (TagStacker* other : all_) {
        if (other->prevStacker == this) other->prevStacker = nullptr;
        if (other->nextStacker == this) other->nextStacker = nullptr;
        other->collidedObjects.erase(this);
    }
}

// A camera 9 above the tag gives 3. A camera level with the tag or below it gives 0, as the
// difference is clamped before the root.
float TagStacker::HeightFactor() const {
    const std::optional<float> h = cameraHeight ? cameraHeight() : GameCameraHeight();
    if (!h) return 1;
    return std::sqrt(std::max(*h - transform()->position().y, 0.0f));
}

// ---- links ----------------------------------------------------------------

TagStacker* TagStacker::GetBottomStacker() {
    TagStacker* s = this;
    for (int n = 0; s->prevStacker && n <= liveCount_; ++n) s = s->prevStacker;
    return s;
}

std::vector<TagStacker*> TagStacker::GetOrder() {
    std::vector<TagStacker*> order;
    for (TagStacker* s = GetBottomStacker(); s && static_cast<int>(order.size()) <= liveCount_; s = s->nextStacker)
        order.push_back(s);
    return order;
}

bool TagStacker::AreConnected(TagStacker* a, TagStacker* b) {
    int n = 0;
    for (TagStacker* s = a; s && n <= liveCount_; s = s->nextStacker, ++n)
        if (s == b) return true;
    return false;
}

// The work list is static to reuse its memory, so calls must not overlap. A stacker is marked when
// it is pushed, not when it is popped, so it enters the list once even if several neighbours touch
// it.
void TagStacker::MarkCluster(unsigned stamp) {
    static std::vector<TagStacker*> pending;
    pending.clear();
    clusterMark_ = stamp;
    pending.push_back(this);
    while (!pending.empty()) {
        TagStacker* s = pending.back();
        pending.pop_back();
        for (TagStacker* other : s->collidedObjects)
            if (other && other->clusterMark_ != stamp) {
                other->clusterMark_ = stamp;
                pending.push_back(other);
            }
    }
}

// Relinks those stackers of `order` that this one still reaches through overlaps, keeping their
// relative order. With A, B, C stacked and B just parted from C, the call on B links A and B and
// ends the chain there; the call on C with the same order leaves C alone. Stackers outside the
// cluster keep their links.
void TagStacker::RebuildStack(const std::vector<TagStacker*>& order) {
    // A new mark for each rebuild; after the count wraps, no stacker may
    // still carry the first marks handed out again.
    if (++lastClusterMark_ == 0) {
        // 0 is the mark a stacker starts with, so it is never handed out as a stamp.
        for (TagStacker* s : all_) s->clusterMark_ = 0;
        lastClusterMark_ = 1;
    }
    const unsigned stamp = lastClusterMark_;
    MarkCluster(stamp);
    TagStacker* previous = nullptr;
    TagStacker* bottom = nullptr;
    for (TagStacker* s : order) {
        if (s->clusterMark_ != stamp) continue;
        s->prevStacker = previous;
        if (previous) previous->nextStacker = s;
        if (!bottom) bottom = s;
        previous = s;
    }
    if (previous) previous->nextStacker = nullptr;
    if (bottom && bottom->ObjectToMove) bottom->ObjectToMove->SetLocalPosition(bottom->initialPosition);
}

// Setting a highlight or a scene changes one stacker only; this call spreads both to the whole
// stack. One highlighted tag is enough to spread the stack wider.
void TagStacker::UpdateHighlight() {
    IUnitScene* scene = nullptr;
    bool highlighted = false;
    const std::vector<TagStacker*> order = GetOrder();
    for (TagStacker* s : order) {
        if (IUnitScene* own = s->SolvingScene()) scene = own;
        if (s->isHighlighted) highlighted = true;
        if (scene && highlighted) break;
    }
    for (TagStacker* s : order) {
        s->isHighlightInHierarchy = highlighted;
        s->solveInHierarchy = SceneRef(scene);
    }
}

// Moves the stacker's own transform, and the trigger area with it, so tags of one scene come to
// overlap and stack. The world x and z are set first, then the local height is flattened to 0. A
// null scene sends it back to its parent's origin.
void TagStacker::SolvingScene(IUnitScene* scene) {
    if (scene == solvingScene.Get()) return;
    solvingScene = SceneRef(scene);
    engine::Transform* t = transform();
    if (scene) {
        const engine::Vector3 at = scene->Position();
        engine::Vector3 p = t->position();
        t->SetPosition({at.x, p.y, at.z});
        engine::Vector3 local = t->localPosition();
        local.y = 0;
        t->SetLocalPosition(local);
    } else {
        t->SetLocalPosition({0, 0, 0});
    }
}

// ---- trigger events ---------------------------------------------------------

void TagStacker::OnTriggerEnter(engine::PlaneCollider* collider) {
    TagStacker* other = collider && collider->gameObject() ? collider->gameObject()->GetComponent<TagStacker>() : nullptr;
    if (!other || other == this) return;
    // Only this side's set is filled here, while OnTriggerExit clears both sides.
    collidedObjects.insert(other);
    TagStacker* bottom = GetBottomStacker();
    // Joining chains that are already linked would close a loop.
    if (AreConnected(bottom, other) || AreConnected(other, bottom)) return;
    // This whole chain goes on top of the other's: if C enters A while B sits on A, the result is
    // A, B, C.
    TagStacker* top = other;
    for (int n = 0; top->nextStacker && n <= liveCount_; ++n) top = top->nextStacker;
    top->nextStacker = bottom;
    bottom->prevStacker = top;
}

void TagStacker::OnTriggerExit(engine::PlaneCollider* collider) {
    TagStacker* other = collider && collider->gameObject() ? collider->gameObject()->GetComponent<TagStacker>() : nullptr;
    if (!other || other == this) return;
    // The order is read before the pair is parted, because the first rebuild cuts the links that
    // the second still needs to know about.
    const std::vector<TagStacker*> order = GetOrder();
    collidedObjects.erase(other);
    other->collidedObjects.erase(this);
    RebuildStack(order);
    UpdateHighlight();
    other->RebuildStack(order);
    other->UpdateHighlight();
}

// Each pass parts one neighbour, and a further pass finds the set empty and resets the links and
// flags. The 102 passes therefore cover up to 101 neighbours; beyond that the error is logged.
void TagStacker::Detach() {
    for (int pass = 0; pass < kFusePasses; ++pass) {
        if (collidedObjects.empty()) {
            collidedObjects.clear();
            IsSelected = false;
            isHighlighted = false;
            isHighlightInHierarchy = false;
            // A neighbour still linked here (a link the overlaps never
            // confirmed) would point at a stacker that is gone.
            if (prevStacker && prevStacker->nextStacker == this) prevStacker->nextStacker = nullptr;
            if (nextStacker && nextStacker->prevStacker == this) nextStacker->prevStacker = nullptr;
            nextStacker = prevStacker = nullptr;
            return;
        }
        // The exit is raised on the neighbour with this stacker's collider, which clears both sets
        // and rebuilds both parts of the stack. The set shrinks meanwhile, so its first entry is
        // fetched anew each pass.
        TagStacker* first = *collidedObjects.begin();
        auto* own = gameObject()->GetComponent<engine::PlaneCollider>();
        const std::size_t before = collidedObjects.size();
        if (own) first->OnTriggerExit(own);
        // Without a collider of its own the pair is dropped by hand.
        if (collidedObjects.size() == before) {
            collidedObjects.erase(first);
            first->collidedObjects.erase(this);
        }
    }
    engine::Log::Error("Fuse broke");
}

// ---- per frame -------------------------------------------------------------

void TagStacker::FollowFootprint(float k) {
    if (k == footprintFactor_) return;
    footprintFactor_ = k;
    // The rectangle is a corner and a size, centred on the object: 0.06 by 0.03 at factor 2 starts
    // at (-0.06, -0.03) and measures 0.12 by 0.06.
    const engine::Rect area{-footprint.x * k / 2, -footprint.y * k / 2, footprint.x * k, footprint.y * k};
    if (auto* c = gameObject()->GetComponent<engine::PlaneCollider>()) c->area = area;
    if (auto* trigger = gameObject()->GetComponent<engine::TriggerArea>()) trigger->area = area;
}

void TagStacker::LateUpdate() { Move(engine::Time::unscaledDeltaTime()); }

void TagStacker::Move(float deltaTime) {
    if (!ObjectToMove) return;
    engine::Vector3 base = prevStacker && prevStacker->ObjectToMove ? prevStacker->ObjectToMove->position()
                                                                      : transform()->position();
    const float k = HeightFactor();
    FollowFootprint(k);
    IUnitScene* gathering = SolveInHierarchy();
    engine::Vector3 d{0, 0, 0};
    // The first case that fits wins. The bottom tag of a scene's stack hangs on the scene's tag;
    // selection and highlight shift only tags with another below, and a lone tag without a scene
    // returns to its own transform.
    if (!prevStacker && gathering) {
        d = SCENE_SOLVE_DISPLACEMENT;
        base = gathering->TagPosition();
    } else if ((gathering && gathering->IsTagSelected()) || (prevStacker && IsSelected)) {
        d = SELECTION_DISPLACEMENT;
    } else if (prevStacker && isHighlightInHierarchy) {
        d = MOUSEOVER_DISPLACEMENT;
    } else if (prevStacker) {
        d = STACK_DISPLACEMENT;
    }
    // Checked after FollowFootprint, so a tag held in place still has its areas sized.
    if (DontUpdatePosition) return;
    // The step below starts from the current position, so a NaN there would carry over into every
    // later frame.
    if (IsPositionInvalid(ObjectToMove->position())) {
        engine::Log::Error("TagStacker wrong position - before update");
        ObjectToMove->SetLocalPosition({0, 0, 0});
    }
    // Only the z gap grows with the height factor: at factor 3 the stack gap of 0.03 becomes 0.09.
    const engine::Vector3 target{base.x + d.x, base.y + d.y, base.z + d.z * k};
    const engine::Vector3 o = ObjectToMove->position();
    // The share of the remaining way covered this frame: 0.16 at 0.016 s. The cap holds it to
    // 0.95, so a long frame cannot overshoot the target.
    const float rate = DISPLACEMENT_LAG * std::min(deltaTime, MAX_DISPLACEMENT_DELAY);
    const engine::Vector3 next{o.x + (target.x - o.x) * rate, o.y + (target.y - o.y) * rate,
                               o.z + (target.z - o.z) * rate};
    if (IsPositionInvalid(next)) {
        engine::Log::Error("TagStacker wrong position - after update");
        ObjectToMove->SetLocalPosition({0, 0, 0});
        return;
    }
    ObjectToMove->SetPosition(next);
}

bool TagStacker::IsPositionInvalid(engine::Vector3 p) {
    return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z);
}
