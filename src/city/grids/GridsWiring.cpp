/*
 * Ties the hazard grids to the running city through small adapters and callbacks. CreateGrids
 * gathers the map root, the spans, the packaged curves, the weather and a road adapter, and hands
 * them to GridsParent, which makes the holder. Install registers the city adapter with
 * HazardServices and hooks the debug toggles and the layer event. The adapters and the question
 * functions look the current map or holder up on each call, so they answer with nothing, false or
 * null while none is there.
 */
#include "city/grids/GridsWiring.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/BigFireCurvesConfig.h"
#include "city/grids/GridsParent.h"
#include "city/grids/SearchGrids.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/BigFireGrid.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/SearchGridParent.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "city/view/ViewData.h"
#include "mapdata/tiles/CityData.h"
#include "model/duty/GameManager.h"
#include "model/input/InputServices.h"

namespace {

// The map root's road graph as the fire sees it; a graph the path-finding
// facility no longer holds (a city left behind) is not touched.
class RoadGraphFireRoads : public IFireRoads {
public:
    // The graph is borrowed and may be null, as it is without a map root; the queries reach it
    // through Live().
    explicit RoadGraphFireRoads(RoadGraph* graph) : graph_(graph) {}
    std::vector<engine::Vector3> RoadNodePositions() const override {
        std::vector<engine::Vector3> out;
        RoadGraph* graph = Live();
        if (!graph) return out;
        out.reserve(graph->GetNavNodes().size());
        for (const auto& n : graph->GetNavNodes())
            if (n) out.push_back(n->position);
        return out;
    }
    void SetWalkable(engine::Vector3 centre, float side, bool walkable) override {
        RoadGraph* graph = Live();
        if (!graph) return;
        for (CityPointNode* n : graph->GetPointNodesForCubeTile(centre, side))
            if (n) n->SetWalkable(walkable);
    }
    // Null means either that the graph is no longer live or that the square holds no point node;
    // callers can't tell the two apart.
    CityPointNode* FirstPointNode(engine::Vector3 centre, float side) const override {
        RoadGraph* graph = Live();
        if (!graph) return nullptr;
        for (CityPointNode* n : graph->GetPointNodesForCubeTile(centre, side))
            if (n) return n;
        return nullptr;
    }

private:
    // Looks for the stored pointer among the active path-finder's graphs and compares addresses
    // only, so a graph that has left the list is not dereferenced. It runs again for each query
    // because the list can change between calls.
    RoadGraph* Live() const {
        engine::Pathfinder* paths = engine::Pathfinder::Active();
        if (!graph_ || !paths) return nullptr;
        for (std::size_t i = 0; i < paths->GraphCount(); ++i)
            if (paths->Graph(static_cast<int>(i)) == graph_) return graph_;
        return nullptr;
    }
    RoadGraph* graph_;
};

// Fetched anew by each caller, so the one static adapter follows a change of city without holding
// a pointer to the old area.
CityArea* MapCityArea() {
    CityTileMap* map = CityTileMap::instance();
    return map ? map->cityArea.get() : nullptr;
}

// The map root's city area as the grids see it.
class CityAreaHazardCity : public IHazardCity {
public:
    // No value means there is no city area; an empty list means the area has no buildings.
    std::optional<std::vector<engine::Vector3>> BuildingPoints() override {
        CityArea* area = MapCityArea();
        if (!area) return std::nullopt;
        std::vector<engine::Vector3> out;
        for (const auto& poi : area->GetPoisOfType(PoiType::BUILDING))
            if (poi) out.push_back(poi->GetPoint());
        return out;
    }
    std::optional<engine::Vector3> NearestBuilding(engine::Vector3 position) override {
        CityArea* area = MapCityArea();
        if (!area) return std::nullopt;
        std::optional<Location> found = area->GetClosestPoiOfTypeByDistance(PoiType::BUILDING, position);
        // A location flagged unknown counts as no building, so its position is not passed on.
        if (!found || found->unknown) return std::nullopt;
        return found->position;
    }
    bool InWaterDistrict(engine::Vector2 planePoint) override {
        CityArea* area = MapCityArea();
        return area && area->GetWaterDistrictForPoint(planePoint);
    }
    std::vector<engine::Vector3> WaterSearchPoints() override {
        std::vector<engine::Vector3> out;
        CityArea* area = MapCityArea();
        if (!area) return out;
        for (const auto& handle : area->WaterDistricts) {
            WaterDistrict* district = handle.Get();
            if (!district || !district->polygons) continue;
            const WaterDistrictPolygons& set = *district->polygons;
            for (const auto& poi : set.poiMarkers)
                if (poi) out.push_back(poi->GetPoint());
            if (set.Water) AppendVertices(*set.Water, out);
        }
        return out;
    }

private:
    // Walks the nested polygons depth first, so the parts' vertices follow their parent's. A plane
    // point's y becomes the map's z: (3, 7) gives (3, 0, 7).
    static void AppendVertices(const Polygon& polygon, std::vector<engine::Vector3>& out) {
        for (engine::Vector2 p : polygon.points()) out.push_back({p.x, 0, p.y});
        for (const auto& part : polygon.Polygons())
            if (part) AppendVertices(*part, out);
    }
};

// Loaded on the first call and shared afterwards, so each new city's holder gets the same curves.
std::shared_ptr<const BigFireCurvesConfig> PackagedCurves() {
    static std::shared_ptr<const BigFireCurvesConfig> curves = BigFireCurvesConfig::LoadPackaged();
    return curves;
}

}  // namespace

namespace GridsWiring {

void CreateGrids(const std::shared_ptr<CityData>& cityData) {
    CityTileMap* map = CityTileMap::instance();
    GameManager* duty = GameManager::instance();
    // Without a map root the map data says how many tiles it covers.
    int spanW = map ? map->gridSpanW : 0, spanH = map ? map->gridSpanH : 0;
    // Used only without a map root; a resolution of 0 would divide by zero below, so the spans
    // then stay 0.
    if (!map && cityData && cityData->minigridData && cityData->minigridData->resolution > 0) {
        const MinigridData& data = *cityData->minigridData;
        // The row length gives the width and the row count the height, both in cells: 640 cells at
        // a resolution of 16 make 40 tiles. The empty check keeps front() from being called on no
        // rows.
        spanW = data.fireFuel.empty() ? 0 : static_cast<int>(data.fireFuel.front().size()) / data.resolution;
        spanH = static_cast<int>(data.fireFuel.size()) / data.resolution;
    }
    GridsParent::CreateGridsParent(map ? map->transform() : nullptr, spanW, spanH, cityData, PackagedCurves(),
                                   duty ? duty->Weather() : nullptr,
                                   std::make_shared<RoadGraphFireRoads>(map ? map->roadGraph : nullptr));
}

bool AnyTileBurning() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->FireGrid && !holder->FireGrid->BurningTiles().empty();
}

bool FloodOnMap() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->HasFloodGrid() && holder->Flood()->IsFloodOnMap();
}

void ResetFloodGrid() {
    if (GridsParent* holder = GridsParent::instance()) holder->ResetFloodGrid(true);
}

// The holder owns the grid, so the pointer is good only until the flood grid is replaced or reset;
// ask again instead of keeping it.
const IFloodGrid* CurrentFloodGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->HasFloodGrid() ? holder->Flood() : nullptr;
}

void Install() {
    // SetCity takes no ownership, so the adapter is static and outlives every use of the seam.
    static CityAreaHazardCity city;
    HazardServices::SetCity(&city);
    // The F key cycles the fire grid's debug views.
    InputServices::toggleFireGrid = [] {
        GridsParent* holder = GridsParent::instance();
        if (holder && holder->FireGrid) holder->FireGrid->ToggleState();
    };
    // The M key shows or hides the search cells.
    InputServices::toggleSearchGrid = [] {
        GridsParent* holder = GridsParent::instance();
        if (holder && holder->SearchGrids) holder->SearchGrids->ToggleMapGrid();
    };
    // The search cells follow the view state's search-areas layer.
    static engine::Subscription searchLayer = ViewData::LayerVisibilityChanged.Subscribe(
        [](MapLayer layer, bool enabled) { SearchGridParent::HandleLayerChange(static_cast<int>(layer), enabled); });
}

}  // namespace GridsWiring
