#pragma once
// Maps inside interface panels: a viewport element shows the picture of an
// orthographic camera rendering into a texture, with its own zoom, pan,
// clamp and click handling in the viewport's coordinates.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "city/view/MapCamera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "foundation/maths/Bbox.h"
#include "engine/core/Seam.h"

class Viewport : public engine::Image {
public:
    Viewport() : engine::Image("Viewport") {}
    bool IsMouseOver = false;
    bool HandlesEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override;
};

class ViewportCamera : public MapCamera {
public:
    static constexpr float MIN_VIEWPORT_SIZE = 1;

    Viewport* viewport = nullptr;
    int viewportMask = engine::Physics::kAllLayers;
    float mapWidth = 0, mapHeight = 0;
    float targetZoom = 0;
    float viewportOffset = 0;
    float maxViewportSize = 1;
    float clickStart = 0;
    long clickFrame = 0;
    engine::Vector2 screen;
    int touchCountLastFrame = 0;
    std::shared_ptr<engine::RenderTexture> rtLast;
    float backgroundTextureRatio = 1;

    virtual void Init(Viewport* target, int gridW, int gridH, float quadSize);
    float GetMaxSize();
    void ResetPosition() override;
    void ClampCamera() override;
    engine::Vector3 GetMousePosition() override;
    engine::Vector3 GetTouchPosition(int touchIndex) override;
    engine::Vector3 ScreenToWorldPos(engine::Vector2 pos) override;
    // The window pixel (y down) that shows a world point in the viewport's
    // picture; nothing when the point is outside the viewport.
    std::optional<engine::Vector2> WindowPointOf(engine::Vector3 world) const;
    engine::Vector3 GetPositionOnCursor(engine::Vector3 mousePosition);
    engine::Vector3 ConvertTouchToCameraUIPoint(engine::Vector3 position);
    void ZoomLerp() { SetSize(targetZoom); }
    float Size() const { return cam.orthographicSize; }
    void SetSize(float s) { cam.orthographicSize = s; }

    // One frame of input; the engine calls it from Update.
    virtual void Tick();
    virtual void LmbClicked();
    virtual void LmbReleased() {}
    virtual void RmbClicked() {}
    void Update() override { Tick(); }

protected:
    void Pinch();
};

class DistrictsViewportCamera : public ViewportCamera {
public:
    // The district view's panel, as far as the camera uses it.
    struct Panel {
        std::function<engine::Vector2()> getCameraOffset;
        std::function<bool()> notShowToolTip;
        std::function<void(engine::GameObject* districtTag)> showTooltip;
        std::function<void(engine::GameObject* districtTag)> districtClicked;
    };
    Panel panel;
    engine::GameObject* currentTag = nullptr;
    Bbox bbox;
    bool isUpdateActive = true;
    bool showBackGround = true;
    engine::Handle<engine::GameObject> background;
    // Whether a pop-up window is shown (then no tooltip).
    static SeamFn<bool()> popUpWindowActive;

    static DistrictsViewportCamera* InitCamera(Viewport* viewport, int gridW, int gridH, float quadSize, Panel panel,
                                              Bbox districtsBbox);
    using ViewportCamera::Init;
    void Init(Viewport* viewport, int gridW, int gridH, float quadSize, Panel panel, Bbox districtsBbox);
    void CenterOnDistricts();
    void CenterOnGeometry(const std::vector<engine::Vector2>& points);
    void SetShowBackGround(bool show);

    void Tick() override;
    void LmbClicked() override;
    void LmbReleased() override;

private:
    engine::GameObject* TagUnderPointer();
};

class ManagementViewportCamera : public ViewportCamera {
public:
    engine::GameObject* currentDistrict = nullptr;
    engine::GameObject* currentUnit = nullptr;

    // What a management map panel asks of the management screen and units.
    struct Hooks {
        SeamFn<bool(engine::GameObject*)> isUnitLabel{"ManagementViewportCamera::hooks.isUnitLabel"};
        SeamFn<bool(engine::GameObject*)> isDistrict{"ManagementViewportCamera::hooks.isDistrict"};
        SeamFn<void(engine::GameObject* unitLabel)> selectSquad{"ManagementViewportCamera::hooks.selectSquad"};
        SeamFn<void(engine::GameObject* district)> selectDistrict{"ManagementViewportCamera::hooks.selectDistrict"};
        SeamFn<void(engine::Vector3 point)> selectedUnitsMove{"ManagementViewportCamera::hooks.selectedUnitsMove"};
    };
    static Hooks& hooks();

    static ManagementViewportCamera* CreateCamera(Viewport* viewport, int gridW, int gridH, float quadSize);
    void LmbClicked() override;
    void LmbReleased() override;
    void RmbClicked() override;
};
