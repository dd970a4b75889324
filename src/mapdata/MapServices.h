#pragma once
// What the points of interest need of the subsystems above the map data: the
// district that owns a provider, the units and incidents a placement keeps
// away from, the flood grid, and the station markers' own behaviour. The
// subsystems implement these; tests use fakes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "mapdata/poi/PoiType.h"

namespace engine {
class GameObject;
}
class IDistrictPOI;
class IObjectOnMap;
class IPosMapper;

// A district of the playable city as the map data sees it.
class IMapDistrict {
public:
    virtual ~IMapDistrict() = default;
    virtual std::int64_t Id() const = 0;
    // The name of the district's scene object.
    virtual std::string ObjectName() const = 0;
    virtual bool IsWaterDistrict() const { return false; }
    virtual IDistrictPOI* DistrictPoi() = 0;
    // The nearest street address to a position; empty for none.
    virtual std::string GetNearestAddress(engine::Vector3 position) = 0;
    // The district's record of which point kinds it has.
    virtual void AddExistingPois(PoiType) {}
    virtual void RemoveExistingPois(PoiType) {}
    // A border colour, or none for the district's default border.
    virtual void ChangeBorderColor(std::optional<engine::Color> color) = 0;
    virtual engine::Color SelectedBorderColor() const = 0;
};

// A unit on the map: where it is attached to the road graph, and the
// visibility of its squad's vehicle type.
class IMapUnit {
public:
    virtual ~IMapUnit() = default;
    virtual engine::Vector3 AttachedToNode() const = 0;
    virtual engine::Vector3 WorldPosition() const = 0;
    virtual int VehicleVisibility() const = 0;
};

// An incident on the map: the world positions of its scenes.
class IMapIncident {
public:
    virtual ~IMapIncident() = default;
    virtual std::vector<engine::Vector3> ScenePositions() const = 0;
};

class IFloodGrid {
public:
    virtual ~IFloodGrid() = default;
    virtual bool IsFloodCell(engine::Vector3 position) const = 0;
};

// The station marker's own parts (icon, sell button, selection outline,
// deployment). The marker object itself is made by the template registry; the
// default does nothing more.
class PoiMarkerServices {
public:
    virtual ~PoiMarkerServices() = default;
    virtual void SetPoiType(engine::GameObject&, PoiType, const std::shared_ptr<IObjectOnMap>&) {}
    virtual void SetSprite(engine::GameObject&, const std::string& /*sprite*/, const std::string& /*fullSprite*/) {}
    virtual void DestroySellButton(engine::GameObject&) {}
    virtual void AllowSelectionOutline(engine::GameObject&) {}
    // Starts a deployed station's deployment; onDeployed runs when it is over.
    // The default has no deployment to wait for and runs it at once.
    virtual void StartDeployment(engine::GameObject&, std::function<void()> onDeployed, PoiType, IMapUnit*) {
        if (onDeployed) onDeployed();
    }

    // Filled by the library whose markers the game shows.
    static Seam<PoiMarkerServices> services;
    static PoiMarkerServices& Current() { return services.Get(); }
};
