#pragma once
// The player's placement cursors: the station cursor places a bought fire
// station, hospital, police station or port, the facility cursor a bought
// speed camera, surveillance camera or drone. While placing, the icon (or the
// object) follows the pointer in its active or inactive colour; a left click
// that is no drag of the map places it; cancelling refunds the price. Both
// take clicks only while they are in the duty input's click handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "city/cursors/PlacementServices.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TestOverride.h"
#include "foundation/updates/IUpdatable.h"
#include "engine/core/Seam.h"
#include "mapdata/poi/PoiType.h"
#include "model/input/IMapClickHandler.h"

class IMapDistrict;
class IMapInput;
struct OsmPOI;

// The sprite of a station cursor; its colour tells whether the place is valid.
class PoiCursor : public engine::Component {
public:
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inActiveColor{0.5f, 0.5f, 0.5f, 1};
    // The icon's own colour, tinted by the active or inactive colour.
    engine::Color baseColor{1, 1, 1, 1};
    void Activate();
    void Deactivate();
    engine::Color Color() const { return color_; }

private:
    void Tint(engine::Color color);
    engine::Color color_{1, 1, 1, 1};
};

// What the cursors read of the city. The default reads the fire grid, the
// city area and its districts' point providers; tests give a small map.
class IPlacementMap {
public:
    virtual ~IPlacementMap() = default;
    // The fire-grid cell of the point holds a road / is water; off the grid
    // neither (so no station lands beyond the grid).
    virtual bool IsRoadCell(engine::Vector3 point) const;
    virtual bool IsWaterCell(engine::Vector3 point) const;
    // The land district of the road nearest the point, over the whole city.
    virtual IMapDistrict* DistrictOfNearestRoad(engine::Vector3 point) const;
    virtual IMapDistrict* WaterDistrictAt(engine::Vector3 point) const;
    // Outside the water district's ports polygon.
    virtual bool IsGoodPointForPort(IMapDistrict& water, engine::Vector3 point) const;
    // The closest point of the water district's edges, on the ground.
    virtual engine::Vector3 PortPoint(IMapDistrict& water, engine::Vector3 point) const;
    // The station through the district's provider, recorded in the game's
    // spawned points as a facility.
    virtual void AddStation(IMapDistrict& district, engine::Vector3 position, PoiType type) const;
    // The fire grid's cells: side, and the centre of the cell holding the
    // point; without a grid 0 and the point itself.
    virtual float CellSize() const;
    virtual engine::Vector3 CellCentre(engine::Vector3 point) const;
};

class FacilityCursor : public IMapClickHandler, public IUpdatable {
public:
    static constexpr float kPointerTravel = 0.4f;

    // What the cursors read of the game frame; unset ones read the game
    // camera, the engine's input and the duty controller, and play the
    // purchase sound of the menu audio. Tests set them; the menu fills the
    // wrong-click sound.
    struct Hooks {
        TestOverride<engine::Vector3()> pointer;         // ground point under the pointer
        TestOverride<engine::Vector3()> cameraPosition;  // the game camera's position
        TestOverride<bool()> leftButtonDown;             // went down this frame
        TestOverride<bool()> interfaceClicked;           // the click belongs to the interface
        TestOverride<bool()> inManagement;
        SeamFn<void()> wrongClick{"FacilityCursor::hooks.wrongClick"};       // sounds
        TestOverride<void()> buyClick;
        TestOverride<IPlacementMap&()> map;
    };
    static Hooks hooks;

    // A press and release count as a drag of the map, not a click, when the
    // camera moved by more than the configured squared threshold or the
    // pointer travelled more than kPointerTravel. The drone's clicks use it too.
    static bool IsDrag(engine::Vector3 pressPoint, engine::Vector3 cameraAtPress, engine::Vector3 pointer,
                       engine::Vector3 cameraNow);

    engine::Vector3 cursorMouseDownPosition;
    engine::Vector3 cameraPositionWhenCursorPressed;

    FacilityCursor();
    ~FacilityCursor() override;
    FacilityCursor(const FacilityCursor&) = delete;
    FacilityCursor& operator=(const FacilityCursor&) = delete;

    void OnCursorPressed(engine::Vector3 cursorPosition);
    bool CursorMoved(engine::Vector3 cursorPosition) const;

    bool OnRightClick(engine::Vector3) override { return true; }
    bool OnRightDoubleClick() override { return true; }
    bool OnLeftDoubleClick() override { return true; }
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    virtual bool Placing() const = 0;
    // Cancels placing; true when placing was under way.
    virtual bool RemoveCursor(bool showManagement) = 0;
    // Joins the duty input's click handlers (once).
    void Listen();
    // The purchase sound (a buy, a refund, a sale).
    static void BuyClick();

protected:
    static engine::Vector3 Pointer();
    static engine::Vector3 CameraPosition();
    static bool InterfaceClicked();
    static bool InManagement();
    static void WrongClick();
    static IPlacementMap& Map();
    void Leave();
    // The pointer's frame: press, follow, colour.
    engine::Vector3 FollowPointer();

private:
    IMapInput* input_ = nullptr;
};

class PoiCreatorCursor : public FacilityCursor {
public:
    static const char* TemplateName(PoiType type);
    // Fire station, hospital and port by their own price; any other station as police.
    static int32_t StationPrice(PoiType type);

    bool cursorInitialized = false;
    PoiCursor* cursorIcon = nullptr;
    PoiType poiType = PoiType::NONE;
    IMapDistrict* district = nullptr;

    ~PoiCreatorCursor() override;
    // An unknown type throws std::out_of_range naming "type"; nothing is spawned.
    void Initialize(PoiType type);
    bool RemoveCursor(bool showManagement) override;
    bool Placing() const override { return cursorInitialized; }
    engine::Vector3 GetPoiPosition() const;
    bool CanSpawnPoi();
    // The valid place for the station nearest the point among the centres of
    // the fire-grid cells up to `reach` cells around it (the point itself
    // without a grid), that `usable` also takes; none when no cell passes.
    // Scripted runs aim the pointer with it.
    std::optional<engine::Vector3> NearestValidPlace(engine::Vector3 point, int reach,
                                                     const std::function<bool(engine::Vector3)>& usable) const;
    bool OnLeftClick(engine::Vector3 point) override;
    void CustomUpdate() override;

private:
    // The district the station would join at the point, when valid there
    // (for a port the water district found, valid or not).
    bool ValidAt(engine::Vector3 point, IMapDistrict*& found) const;
    void ReturnIcon();
    engine::Handle<engine::GameObject> icon_;
};

class FacilitiesObjectCursor : public FacilityCursor {
public:
    FacilitiesObjectType facilitiesObjectType = FacilitiesObjectType::SPEED_CAMERA;
    bool objSpawned = false;
    std::unique_ptr<IPlacingFacility> facilitiesObj;

    ~FacilitiesObjectCursor() override;
    // Unknown kinds throw as the facilities' templates do; false when no
    // object could be made (nothing is placing then).
    bool Initialize(FacilitiesObjectType type);
    bool RemoveCursor(bool showManagement) override;
    bool Placing() const override { return objSpawned; }
    bool CanBeSpawned(engine::Vector3 point) const;
    bool OnLeftClick(engine::Vector3 point) override;
    void CustomUpdate() override;
};
