/*
 * Answers the story's questions about incidents from the duty's current spawner, the list of live
 * incidents and the fire grid. Both spawn calls run the same routine, which remembers a handle to
 * the new incident and then fills the caller's holder. The queries first look for the given
 * incident's address among those handles and on the map list, and give an empty or default answer
 * when it is in neither. One object serves the whole run, so its handles can outlast a duty.
 */
#include "incidents/spawner/StoryIncidents.h"

#include <algorithm>

#include "citybuilder/loading/CityTileMap.h"
#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "incidents/IncidentsServices.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/SharedIncident.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/DutyServices.h"

Seam<IStoryIncidents> StoryIncidentServices::incidents{"StoryIncidentServices::incidents"};

using engine::Log;

bool IStoryIncidents::CanSpawnIncident(const std::string& incidentId) {
    std::shared_ptr<PerDistrictIncidentGenerator> generator = IncidentsServices::landGenerator;
    return generator && generator->CanSpawnIncident(incidentId);
}

namespace {

// The duty's spawner behind the story. The story holds incidents by shared
// pointer and asks about them by reference, so an incident is only read once
// it is known alive: one this spawned, or one on the duty's map list. An
// address is compared, never followed, before that.
class SpawnerStoryIncidents : public IStoryIncidents {
public:
    engine::Routine SpawnIncident(std::string incidentId, std::shared_ptr<IncidentHolder> holder) override {
        return Spawn(std::move(incidentId), std::nullopt, std::move(holder));
    }
    engine::Routine SpawnIncidentAt(std::string incidentId, engine::Vector3 position,
                                    std::shared_ptr<IncidentHolder> holder) override {
        return Spawn(std::move(incidentId), position, std::move(holder));
    }
    bool IsLive(const Incident& incident) const override { return Live(incident) != nullptr; }
    std::optional<engine::Vector3> FirstScenePosition(const Incident& incident) const override {
        Incident* live = Live(incident);
        if (!live) return std::nullopt;
        std::vector<Scene*> scenes = live->GetScenes();
        // Only the first scene counts: when it has no transform the answer is empty, even if later
        // scenes have one.
        if (scenes.empty() || !scenes.front()->transform()) return std::nullopt;
        return scenes.front()->transform()->position();
    }
    void AutoSolveAll(Incident& incident) override {
        if (Incident* live = Live(incident)) live->AutoSolve(ForceFinishType::SOLVE_ALL);
    }
    std::string Describe(const Incident& incident) const override {
        Incident* live = Live(incident);
        return live ? live->Name() : IStoryIncidents::Describe(incident);
    }

    // Cells are numbered over the whole tiled world, FIRE_CELLS_PER_TILE to a
    // tile; the map's own cells start at its top-left tile. The fire grid of a
    // baked city may have more or fewer cells a tile: a story's cell becomes
    // the fire cell under its centre, or it would land nearer the map's corner.
    std::vector<std::pair<int32_t, int32_t>> FireCellsInMapRange(
        const std::vector<std::pair<int32_t, int32_t>>& cells) const override {
        const CityTileMap* map = CityTileMap::instance();
        const BigFireGrid* grid = FireGrid();
        // Without a map or a set fire grid there is nothing to convert to, so the list comes back
        // empty.
        if (!map || !grid) return {};
        std::vector<engine::Vector2Int> global;
        for (const auto& [x, y] : cells) global.push_back({x, y});
        const int64_t perTile = std::max(1, grid->CellsPerTile());
        // Takes the cell's centre, value + 1/2, scales it to the grid and rounds down; doubling
        // both sides keeps it in whole numbers. If FIRE_CELLS_PER_TILE were 8 and the grid had 4
        // cells a tile, cell 5 would give 11 * 4 / 16 = 2. Cell 4 gives 2 as well, so a coarser
        // grid can yield the same cell twice, and duplicates are kept.
        auto toGrid = [perTile](int value) {
            return static_cast<int32_t>((2 * int64_t{value} + 1) * perTile / (2 * GridLocationProvider::FIRE_CELLS_PER_TILE));
        };
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const engine::Vector2Int& cell : GridLocationProvider::FireCellsInMapRange(
                 global,
                 {static_cast<int>(map->topLeftTileDebug.tx), static_cast<int>(map->topLeftTileDebug.ty)},
                 {map->gridSpanW, map->gridSpanH}))
            out.emplace_back(toGrid(cell.x), toGrid(cell.y));
        return out;
    }
    engine::Vector3 FireCellCenter(int32_t x, int32_t y) const override {
        const BigFireGrid* grid = FireGrid();
        return grid ? grid->FireGridCellCenter(BigFireGrid::Cell{x, y}) : IStoryIncidents::FireCellCenter(x, y);
    }

private:
    // Null when there is no grids parent, no grid in it, or a grid not yet set; callers then use
    // their fallback.
    static const BigFireGrid* FireGrid() {
        GridsParent* holder = GridsParent::instance();
        const BigFireGrid* grid = holder ? holder->FireGrid.get() : nullptr;
        return grid && grid->IsSet() ? grid : nullptr;
    }

    // The arguments are taken by value because the routine outlives the call that made it. The
    // holder is written only after the spawn has finished and succeeded, so a caller reads it once
    // the routine is over and must expect it empty.
    engine::Routine Spawn(std::string incidentId, std::optional<engine::Vector3> position,
                          std::shared_ptr<IncidentHolder> holder) {
        std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
        if (!spawner) {
            Log::Warning("No incident spawner: the event's incident " + incidentId + " is not spawned");
            co_return;
        }
        auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
        if (position)
            co_yield spawner->SpawnIncidentAt(incidentId, *position, spawned);
        else
            co_yield spawner->SpawnIncident(incidentId, spawned);
        Incident* incident = spawned->responseObject.Get();
        if (!incident) co_return;
        // Dead handles are dropped at each successful spawn, which keeps the list from growing
        // from duty to duty.
        std::erase_if(spawned_, [](const engine::Handle<Incident>& h) { return !h.IsAlive(); });
        spawned_.emplace_back(incident);
        if (holder) holder->Set(ShareIncident(incident));
    }

    // Returns the pointer from the handle or the map list, not the reference passed in, so callers
    // read only an incident found alive. A dead handle gives null, which never equals the address
    // of a reference.
    Incident* Live(const Incident& incident) const {
        for (const engine::Handle<Incident>& handle : spawned_)
            if (Incident* live = handle.Get(); live == &incident) return live;
        for (Incident* live : IncidentsOnMap::LiveIncidents())
            if (live == &incident) return live;
        return nullptr;
    }

    std::vector<engine::Handle<Incident>> spawned_;
};

}  // namespace

void StoryIncidentServices::Install() {
    // Built on the first call and kept until the program ends, so the pointer in the seam stays
    // valid; a second call installs the same object.
    static SpawnerStoryIncidents spawner;
    incidents = &spawner;
}
