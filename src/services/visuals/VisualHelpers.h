#pragma once
// Small components that each do one visual job: the blur band behind the
// management panels, labels translated by their place in the tree, and the
// replacement shader. The markers' constant size and lights and the game
// camera's transparency sort live with the map (city/view, city/area); the
// menu room's monitor fit, prop scaling and mouse look with the room
// (ui/menu/room/RoomAids.h); the text buttons' highlight with the toolkit's
// looks (ui/toolkit/looks/TextGradientSwitcher.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
class Material;
class Text;
class Transform;
class Widget;
}  // namespace engine

class CameraBlur : public engine::Component {
public:
    std::shared_ptr<engine::Material> EffectMaterial;
    int32_t Iterations = 1;
    float BlurBorder = 0.01f;
    bool leftToggled = false, rightToggled = false, skip = true;
    float start = 0, end = 0;

    // The blur's reach per pass in pixels when the effect material sets none.
    static constexpr float kBlurSize = 6;

    // The band (start, end) as shares of the screen for the open panels;
    // the camera's draw is blurred there (skipped: not at all).
    void SetToggles(bool infoOpen, bool shopOpen);
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyBlur();
    engine::Subscription info_, shop_;
};

// The key of a label from its place in the tree: the names from the root
// down, without spaces and brackets, joined by "."; its text becomes that
// key's language text.
class AutoInternationalize {
public:
    static std::string KeyOf(const engine::Widget& widget);
    static void Apply(engine::Widget& widget);
};

// Settings of the interface blur; it has no behaviour.
class Blur : public engine::Component {
public:
    std::shared_ptr<engine::Material> lowQualityBlurMaterial, highQualityBlurMaterial, localMaterial;
    std::string AnimatableProperty;
    float AnimatableAmount = 0;
    int AnimatablePropertyHash = 0;
};

// Has its map camera draw everything with the replacement shader named
// ReplaceShader (on the OpenGL device; SDL's renderer draws as it would).
class RenderWithShader : public engine::Component {
public:
    // The packaged replacement shaders: "Unlit" draws a texture's own colours,
    // untouched by tints, vertex colours and channel shading.
    static void RegisterShaders();
    std::string ReplaceShader;
    engine::Camera* camera = nullptr;
    bool replaced = false;
    void OnEnable() override;
    // A shader named after the component was enabled is the one drawn.
    void Update() override;
    void OnDisable() override;

private:
    void Apply();
    std::optional<std::string> applied_;
};

// Has no behaviour.
class TextSecUv : public engine::Component {};
