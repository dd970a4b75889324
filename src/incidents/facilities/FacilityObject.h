#pragma once
// Facilities placed on the city map: the common base, the surveillance camera
// (CcTv: holds the countdown of the markers it covers and searches the cells
// it covers) and the speed camera (solves, with fines, the scenes in its range
// that are marked for it). A placed object shares its id with its stored
// record. The range is a trigger area meeting only colliders tagged
// "IncidentDot"; the search cells are met by their squares. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/grids/SearchServices.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "mapdata/poi/PoiType.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/FacilityInstance.h"

class Scene;
class SearchGrid;
class SearchGrids;
namespace engine {
class TriggerArea;
}

// The hover, click and drag handling of a placed facility on the map; the
// duty screens supply it (FacilityServices). Without one nothing is highlighted.
class IFacilityHighlight {
public:
    virtual ~IFacilityHighlight() = default;
    // Held on, counted per requester.
    virtual void ShowHighlightObj(const void* requester) = 0;
    virtual void HideHighlightObj(const void* requester) = 0;
};

class FacilityObject;
class IFacilityHighlighters {
public:
    virtual ~IFacilityHighlighters() = default;
    // Puts the highlighter on the facility's object; none by default.
    virtual IFacilityHighlight* Attach(FacilityObject& /*facility*/) {
        SeamBase::DefaultReached("IFacilityHighlighters::Attach");
        return nullptr;
    }
};

struct FacilityServices {
    static Seam<IFacilityHighlighters> highlighters;
};

class SellFacilityButton;

// What the selling panel shows of a selected facility or bought station.
struct FacilitySelection {
    PoiType poiType = PoiType::NONE;
    FacilitiesObjectType objectType = FacilitiesObjectType::SPEED_CAMERA;
    // The localised name's key ("text.names." + the kind's key).
    std::string nameKey;
    SellFacilityButton* sellButton = nullptr;
};

class FacilityObject : public engine::Component, public ISearchFacility, public ISellableFacility {
public:
    // Class-wide: a facility or bought station was selected, or deselected.
    static inline engine::Event<const FacilitySelection&> onSelectFacilityObject;
    static inline engine::Event<> onUnSelectFacilityObject;
    // Class-wide: a placed facility is being dragged (whether it shows its
    // active colour: its place is valid), and its drag ended.
    static inline engine::Event<bool> onDraggedFacilityObject;
    static inline engine::Event<> onEndedDragging;
    static constexpr const char* kDotTag = "IncidentDot";
    static constexpr const char* kSearchTag = "Search";

    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inActiveColor{0.5f, 0.5f, 0.5f, 1};
    // The record; set when placed.
    std::shared_ptr<FacilityInstance> instance;
    // Range in world units (0 takes the kind's default).
    float range = 0;
    // The sprite's own colour, tinted by the active or inactive colour.
    engine::Color baseColor{1, 1, 1, 1};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void Activate();
    virtual void Deactivate();
    // A click in management: unselects the other facilities and stations and
    // raises the selection with this object's sell button; ignored in a duty.
    virtual void Selected();
    // Raises the selection of this object (its kind and sell button).
    void RaiseSelected();
    float GetSearchEfficiency() const override { return 0; }
    virtual FacilitiesObjectType GetFacilitiesType() const = 0;
    virtual int32_t Price() const = 0;
    void OnSold() override {}
    virtual void Init(const std::shared_ptr<FacilityInstance>& record);
    // The record a newly placed object of this class gets.
    virtual std::shared_ptr<FacilityInstance> MakeInstance(FacilitiesObjectType type, engine::Vector3 position,
                                                           engine::Vector2 mapPosition, const std::string& id) const;

    void SetId(std::string id) { Id = std::move(id); }
    const std::string& GetId() const { return Id; }
    // The trigger and the range picture follow the range.
    void SetScale(float newRange);
    bool IsSpriteRenderActive() const;
    engine::Color SpriteColor() const { return spriteColor_; }
    bool Placed() const { return placed_; }
    void ShowHighlight(const void* requester);
    void HideHighlight(const void* requester);
    // Made with the object; null while no screens supply one.
    IFacilityHighlight* highlighter = nullptr;

    // ISellableFacility
    std::string FacilityId() const override { return Id; }
    int32_t FacilityPrice() const override { return Price(); }
    std::string FacilityName() const override;

    // Every placed facility on the map, in placing order.
    static std::vector<FacilityObject*> PlacedObjects();

protected:
    // The markers and search cells inside the range now.
    std::vector<Scene*> ScenesInRange() const;
    std::vector<SearchGrid*> CellsInRange() const;
    void SetSpriteColor(engine::Color color);

    std::string Id;
    bool placed_ = false;

private:
    engine::Color spriteColor_{1, 1, 1, 1};
};

class CcTv : public FacilityObject {
public:
    void Update() override;
    void OnDestroy() override;
    FacilitiesObjectType GetFacilitiesType() const override { return FacilitiesObjectType::CCTV; }
    int32_t Price() const override;
    float GetSearchEfficiency() const override;
    // Stops watching every marker and cell (the object leaves the map).
    void StopWatching();
    const std::vector<engine::Handle<Scene>>& WatchedScenes() const { return watched_; }
    const std::vector<SearchGrid*>& CoveredCells() const { return cells_; }

protected:
    // Watches what is in range now and lets go of what left it.
    void Watch();

private:
    std::vector<engine::Handle<Scene>> watched_;
    std::vector<SearchGrid*> cells_;
    SearchGrids* cellsOf_ = nullptr;
};

class SpeedCamera : public FacilityObject {
public:
    void Update() override;
    FacilitiesObjectType GetFacilitiesType() const override { return FacilitiesObjectType::SPEED_CAMERA; }
    int32_t Price() const override;
    // Markers that entered the range, waiting to be judged.
    std::vector<engine::Handle<Scene>> scenesMarkedToSolve;

private:
    std::vector<engine::Handle<Scene>> inRange_;
};
