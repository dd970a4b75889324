#pragma once
// The city's reveal: a circle grows from a centre point and the buildings
// inside it come on one by one, nearest first, each playing its "shown"
// animation, while the shaders hide what lies outside the circle (the
// global "_GlobalCenter" and "_GlobalExtent", and a material's "_Extent").
// RevealShaderController keeps those globals in line with a marker instead.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/core/Seam.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

// A building's animation state machine ("isShown").
class BuildingAnimator : public engine::Component {
public:
    engine::Animator animator;
};

namespace ObjectExtensions {
// Uniform draws in [0, 1] of the reveal's thinning, apart from the game's own
// random source (the look must not change the game).
extern SeamFn<float()> random;
// The objects whose draw is at most `factor`, in order; the others are
// deactivated. Lazy: each object is drawn for when the sequence reaches it.
std::function<engine::GameObject*()> Resample(std::function<engine::GameObject*()> source, float factor);
}  // namespace ObjectExtensions

class CityShowAnimation : public engine::Component {
public:
    engine::Transform* Epicenter = nullptr;
    engine::Transform* BuidlingRoot = nullptr;
    std::shared_ptr<engine::Material> RevealMaterial, RevealMaterial2;
    bool ActivateOnStart = false;
    bool StartIt = false;
    float ResampleFactor = 1;
    float Radius = 0;
    int32_t index = 0;

    // The direct children of `parent` in child order, one per call, then null;
    // the child count is taken at the first call.
    static std::function<engine::GameObject*()> Children(engine::GameObject* parent);
    // -1, 0 or 1 as a lies nearer, as near as or farther than b from the epicenter.
    static int CompareByDist(const engine::GameObject* a, const engine::GameObject* b, engine::Vector3 epicenter);

    void StartAnimation();
    static constexpr const char* kTileGridName = "tileGrid";
    static constexpr float kRevealSeconds = 1.5f;
    // A new city's first load, once the loading screen has gone: the map comes
    // into view from its middle outwards (the shaders' circle only).
    static void RevealAtFirstLoad(engine::Transform* mapRoot);
    void StartAnimationOnEpicenter(engine::Vector3 epicenter);
    // The buildings of the running reveal, nearest first.
    const std::vector<engine::GameObject*>& buildings() const { return buildings_; }

    void Start() override;
    void Update() override;

private:
    engine::Routine Show(std::vector<engine::GameObject*> list, engine::Vector3 epicenter);
    std::vector<engine::GameObject*> buildings_;
};

// Keeps the reveal's shader centre and extent on a marker object; sends a
// value only when it changed.
class RevealShaderController : public engine::Component {
public:
    engine::Transform* StartPos = nullptr;
    float Radius = 0, Extrude = 0;

    void Update() override;

private:
    std::optional<engine::Vector3> sentStartPos_;
    std::optional<float> sentRadius_, sentExtrude_;
};

// The reveal's own animation at a new city's first load: the circle grows
// over the map at `speed` world units a second of real frame time from its
// start; past `maxRadius`, once every building is shown, it reaches everything.
class CityRevealDriver : public engine::Component {
public:
    float speed = 40;
    float maxRadius = 0;
    CityShowAnimation* reveal = nullptr;
    void Update() override;
    void OnDestroy() override;
};
