#pragma once
// Keeps unit tags that stand close together readable: stackers whose
// trigger areas overlap are chained into a vertical stack (each tag a little
// above the one below it, further while the pointer is over the stack or the
// tag is selected), and the tags of units working one scene gather above the
// scene's own tag. The visible tag is moved smoothly towards its place every
// frame. Main thread only.
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/TestOverride.h"
#include "units/scene/SolveSceneTask.h"

namespace engine {
class GameObject;
class PlaneCollider;
class Transform;
}  // namespace engine
class IUnitScene;

class TagStacker : public engine::Component {
public:
    static inline int nextID = 1;
    static constexpr engine::Vector3 STACK_DISPLACEMENT{0, -0.001f, 0.03f};
    static constexpr engine::Vector3 MOUSEOVER_DISPLACEMENT{0, -0.001f, 0.07f};
    static constexpr engine::Vector3 SELECTION_DISPLACEMENT{0, -0.001f, 0.12f};
    static constexpr engine::Vector3 SCENE_SOLVE_DISPLACEMENT{0, -0.001f, 0.07f};
    static constexpr float DISPLACEMENT_LAG = 10;
    static constexpr float MAX_DISPLACEMENT_DELAY = 0.095f;
    // Detaching passes on deactivation before "Fuse broke".
    static constexpr int kFusePasses = 102;

    // The game camera's height, when there is a game camera (the camera
    // manager's by default; tests and benchmarks set their own).
    static inline TestOverride<std::optional<float>()> cameraHeight;
    // The layer stackers collide on (kept out of the player's picking).
    static int Layer();
    // Makes the object a stacker of the tag: its collider and trigger area on
    // the stackers' layer, and the stacker.
    static TagStacker* AddTo(engine::GameObject& object, engine::Transform* objectToMove);

    // The visible tag the stacker moves.
    engine::Transform* ObjectToMove = nullptr;
    int id = 0;
    bool IsSelected = false;
    bool DontUpdatePosition = false;
    // The tag's size on the map at height factor 1; the trigger area and the
    // collider follow it times the height factor.
    engine::Vector2 footprint{0.06f, 0.03f};

    TagStacker* nextStacker = nullptr;
    TagStacker* prevStacker = nullptr;
    std::unordered_set<TagStacker*> collidedObjects;
    engine::Vector3 initialPosition;

    bool IsHighlighted() const { return isHighlighted; }
    void IsHighlighted(bool value) { isHighlighted = value; }
    bool IsHighlightInHierarchy() const { return isHighlightInHierarchy; }
    IUnitScene* SolvingScene() const { return solvingScene.Get(); }
    void SolvingScene(IUnitScene* scene);
    IUnitScene* SolveInHierarchy() const { return solveInHierarchy.Get(); }

    void UpdateHighlight();
    TagStacker* GetBottomStacker();
    std::vector<TagStacker*> GetOrder();
    // b lies on a's chain upwards (a itself counts).
    static bool AreConnected(TagStacker* a, TagStacker* b);
    void RebuildStack(const std::vector<TagStacker*>& order);
    static bool IsPositionInvalid(engine::Vector3 p);
    // The height factor: the root of the camera's height above the tag, 1 without camera.
    float HeightFactor() const;

    // The trigger's events (public so tests drive them without a frame).
    void OnTriggerEnter(engine::PlaneCollider* other);
    void OnTriggerExit(engine::PlaneCollider* other);
    // The per-frame movement with the given frame time.
    void Move(float deltaTime);

    // Live stackers: every walk along the links stops after this many steps,
    // so a broken link never hangs a frame.
    static int LiveCount() { return liveCount_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    TagStacker() { all_.insert(this); }
    ~TagStacker() override;

private:
    // Every stacker made, so one that goes is taken out of the others' links
    // (a unit removed in a duty goes while its tag sits in a stack).
    static inline std::unordered_set<TagStacker*> all_;
    void Detach();
    void FollowFootprint(float k);

    // Marks with `stamp` every stacker reachable from this one through the
    // overlaps: a rebuild's cluster, walked without a set of its own (a
    // scene's gathered tags exit one another by the dozen in one frame).
    void MarkCluster(unsigned stamp);

    bool isHighlighted = false;
    bool isHighlightInHierarchy = false;
    SceneRef solvingScene;
    SceneRef solveInHierarchy;
    unsigned clusterMark_ = 0;
    static inline unsigned lastClusterMark_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    bool counted_ = false;
    // The height factor the collider and trigger were last sized for.
    float footprintFactor_ = -1;
    static inline int liveCount_ = 0;
};
