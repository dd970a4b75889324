#pragma once
// The demo city behind the menu: the menu scene's map root builds packaged
// Monaco in its menu mode once the splash has faded (so the menu's first
// frames are not slowed by the city's), the demo units take its roads, and an
// overhead camera films it for the room's city screens. Main thread.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

class CityTileMap;
class DemoUnits;
class DistrictsData;

class DemoCity : public engine::Component {
public:
    static constexpr const char* kCityFile = "Monaco";
    // The city screens show a new picture this often (real seconds): a whole
    // city drawn every frame would cost the menu most of its frame rate.
    static constexpr float kRefreshSeconds = 0.5f;

    CityTileMap* map = nullptr;
    // Made with the request for the city.
    DemoUnits* units = nullptr;
    // The overhead camera; it films the city into the city screens' texture
    // once the city's grid is known.
    std::shared_ptr<engine::Camera> camera;
    // The packaged city (Monaco by default); tests give theirs.
    std::function<std::shared_ptr<DistrictsData>()> readCity;
    // Whether the menu is shown (the splash has faded); by default the
    // splash's answer.
    std::function<bool()> menuShown;
    // Real seconds (the engine's by default).
    std::function<float()> realTime;

    // The map root (menu mode), the demo units and the camera rendering into
    // the texture (none: the city is built but not filmed).
    static DemoCity* Create(std::shared_ptr<engine::RenderTexture> screen);

    void Start() override;
    // Lets the camera draw in the frames a new picture is due.
    void LateUpdate() override;
    bool Requested() const { return requested_; }

private:
    engine::Routine Load();
    void FrameCamera();
    bool requested_ = false;
    bool framed_ = false;
    float lastPicture_ = -1e9f;
};
