/*
 * Hides a scene somewhere in a block of grid cells and reveals it once the search resolves.
 * AssignSearchCells hangs one resolver on each claimed cell and draws the target; a unit at the
 * main scene then drives the remaining cells through SearchFromMainScene. ResolveSearch spawns the
 * hidden scene, withdraws the resolvers, solves the main scene and passes the collected units on,
 * in that order. The cells belong to SearchGrids and may vanish before the search does, so later
 * steps check them before touching them. One process-wide pointer names the active search.
 */
#include "incidents/interaction/Search.h"

#include <fmt/format.h>

#include <limits>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/duty/Order.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "units/unit/Unit.h"

namespace {

// Not an owner: the destructor and ClearActiveSearch reset it when it names the search being
// ended, so it does not dangle.
Search* activeSearch = nullptr;

// Looks the search up at call time, so one static instance serves whichever search is active.
class ActiveSearchDuty : public ISearchDuty {
public:
    ISearchScene* ActiveSearchScene() const override { return Search::Active(); }
};

void MoveByDutyController(const std::vector<ISquadUnit*>& units, Scene* found) {
    if (found && !units.empty()) Orders::Issue(Order::ToScene(units, *found));
}

}  // namespace

// The cells were given resolvers built with this search's raw pointer, so these have to be
// withdrawn before the object goes.
Search::~Search() {
    if (activeSearch == this) SetActive(nullptr);
    // Cells of grids gone with an earlier city are not touched.
    if (SearchGrids::IsLive(grids_))
        for (SearchGrid* cell : searchGrids)
            if (grids_->Owns(cell)) cell->RemoveGridResolversOf(this);
}

// IsLive has to come first: Owns is called through grids_, which may point to grids already torn
// down.
bool Search::CellAlive(const SearchGrid* cell) const { return SearchGrids::IsLive(grids_) && grids_->Owns(cell); }

Search* Search::Active() { return activeSearch; }

void Search::SetActive(Search* search) {
    static ActiveSearchDuty duty;
    activeSearch = search;
    SearchServices::SetDuty(search ? &duty : nullptr);
}

void Search::AssignSearchCells(SearchGrids& grids, int searchArea, engine::Vector2 markerLocation,
                               IRandomSource& random, CityArea* city) {
    grids_ = &grids;
    gridResolvers.clear();
    searchGrids.clear();
    const float work = scene.incidentScene ? scene.incidentScene->searchWork : 0.0f;
    for (SearchGrid* cell : grids.GetCellsForIncident(searchArea, markerLocation, *this)) {
        if (!cell) continue;
        // Both lists grow together, so one index names a cell and its resolver. RemoveSearchGrid
        // later shrinks searchGrids alone; from then on CellIdxWithSearch is only reliable for
        // gridResolvers.
        auto resolver = std::make_shared<GridResolver>(this, work);
        cell->AssignGridResolver(resolver);
        searchGrids.push_back(cell);
        gridResolvers.push_back(std::move(resolver));
    }
    // A random index over no cells would name no cell: the search stays off.
    if (searchGrids.empty()) {
        CellIdxWithSearch = -1;
        engine::Log::Warning(fmt::format("Search of {0} claimed no cell and stays inactive", IncidentTypeId()));
        return;
    }
    CellIdxWithSearch = random.Range(0, static_cast<int>(searchGrids.size()));
    const SearchGrid& target = *searchGrids[static_cast<std::size_t>(CellIdxWithSearch)];
    const float side = grids.GridSize();
    // Cell rows run towards negative z: with a side of 10, cell (2, 3) has its centre at (25, 0,
    // -35).
    const engine::Vector3 targetCentre{(static_cast<float>(target.x) + 0.5f) * side, 0,
                                       -(static_cast<float>(target.y) + 0.5f) * side};
    // Nearest road node to the target cell; ties go to the lowest cell key so
    // the choice does not depend on the table's order in memory.
    float best = std::numeric_limits<float>::infinity();
    std::int32_t bestKey = std::numeric_limits<std::int32_t>::max();
    for (const auto& [key, position] : grids.PositionByIndex()) {
        const engine::Vector3 d = position - targetCentre;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < best || (distance == best && key < bestKey)) {
            best = distance;
            bestKey = key;
            searchScenePosition = position;
        }
    }
    // With an empty road table best stays infinite, and the cell's own centre serves instead.
    if (!std::isfinite(best)) searchScenePosition = targetCentre;
    // Has to follow the choice above, because the deep-water lookup starts from
    // searchScenePosition.
    ChangeWaterIncidentPosition(city);
    gridResolvers[static_cast<std::size_t>(CellIdxWithSearch)]->SetIfContainsTarget(true);
    active = true;
}

void Search::ChangeWaterIncidentPosition(CityArea* city) {
    if (!IsOnWater() || !city) return;
    // An absent or unknown point leaves the position chosen before in place.
    std::optional<Location> deep = city->GetClosestPoiOfTypeByDistance(PoiType::WATER_DEEP, searchScenePosition);
    if (deep && !deep->unknown) searchScenePosition = deep->position;
}

void Search::SetTimeForCells(float time) {
    // Reaches the resolvers of cells already taken off searchGrids as well, since gridResolvers
    // keeps them.
    for (const auto& resolver : gridResolvers) resolver->SetSearchWork(time);
}

void Search::ChangeTimeForCells(float amount) {
    for (const auto& resolver : gridResolvers) resolver->ChangeSearchWork(amount);
}

void Search::SetDefaultTimeForCells() { SetTimeForCells(DevSection<IncidentsConfig>().defaultSearchWorkAmount); }

void Search::MarkActiveSearchCells() { SetActive(this); }

void Search::ClearActiveSearch() {
    // gridResolvers and the target index stay, so TurnOffSearch still works afterwards; a second
    // call finds no cells to visit.
    for (SearchGrid* cell : searchGrids)
        if (CellAlive(cell)) cell->RemoveGridResolversOf(this);
    searchGrids.clear();
    if (activeSearch == this) SetActive(nullptr);
}

void Search::SearchFromMainScene(IHazardUnit& unit) {
    // Raised before the loop so that a cell asking MainSceneIsResolving during its step already
    // gets true.
    mainSceneIsResolving = true;
    // A cell worked out leaves searchGrids during its own step.
    const std::vector<SearchGrid*> cells = searchGrids;
    for (SearchGrid* cell : cells)
        if (CellAlive(cell)) cell->SearchingLoop(unit, true);
}

void Search::LeftByUnit(IHazardUnit& unit) {
    mainSceneIsResolving = false;
    const std::vector<SearchGrid*> cells = searchGrids;
    for (SearchGrid* cell : cells)
        if (CellAlive(cell)) cell->LeftGrid(unit);
}

void Search::TurnOffSearch() {
    // The bounds test covers a search that claimed no cell, where the index is -1.
    if (CellIdxWithSearch >= 0 && static_cast<std::size_t>(CellIdxWithSearch) < gridResolvers.size())
        gridResolvers[static_cast<std::size_t>(CellIdxWithSearch)]->SetIfContainsTarget(false);
}

bool Search::IsOnWater() const {
    return scene.incidentScene && scene.incidentScene->location && scene.incidentScene->location->IsOnWater();
}

std::string Search::IncidentTypeId() const { return scene.IncidentTypeId(); }

void Search::RemoveSearchGrid(SearchGrid& cell) { std::erase(searchGrids, &cell); }

void Search::AddTimeToReact(float seconds) { scene.timeToReact += seconds; }

engine::Routine Search::ResolveSearch(bool immediate) {
    // This overload drops the response; the found scene stays readable in searchScene.
    return ResolveSearch(std::make_shared<SceneResponse>(), immediate);
}

std::vector<ISquadUnit*> Search::CollectUnits() const {
    std::vector<ISquadUnit*> units;
    if (IOnsiteScene* site = scene.Onsite.Get())
        for (Squad* squad : site->SquadsOnSite())
            if (squad && squad->unit) units.push_back(squad->unit);
    // A unit standing in the area while it works on another scene's stage
    // stays there: taken from it, it would leave its squad and the members
    // on foot behind on that stage.
    IOnsiteScene* own = scene.Onsite.Get();
    // Accepts a unit on no stage or on this scene's own.
    const auto free = [own](const ISquadUnit& unit) { return !unit.AtOnsite() || unit.AtOnsite() == own; };
    for (Unit* unit : const_cast<Scene&>(scene).unitsOnWay())
        if (unit && free(*unit)) units.push_back(unit);
    for (SearchGrid* cell : searchGrids)
        if (CellAlive(cell))
            for (IHazardUnit* unit : cell->UnitsInGrid())
                if (auto* squadUnit = dynamic_cast<ISquadUnit*>(unit); squadUnit && free(*squadUnit))
                    units.push_back(squadUnit);
    return units;
}

engine::Routine Search::ResolveSearch(std::shared_ptr<SceneResponse> resultScene, bool immediate) {
    if (!resultScene) resultScene = std::make_shared<SceneResponse>();
    // The scene owns this search: gone while the resolution waits, it took
    // the search with it, and nothing of it may be touched.
    engine::Handle<Scene> self(&scene);
    if (searchResolved_ || resolving_) {
        // A second resolution waits for the first and answers its scene.
        while (resolving_) {
            // The handle is tested before resolving_ is read again, since that member dies with
            // the scene.
            co_yield nullptr;
            if (!self.Get()) co_return;
        }
        resultScene->Set(searchScene);
        co_return;
    }
    // Set before the first yield, so a call arriving during the spawn waits instead of spawning
    // again.
    resolving_ = true;
    active = false;
    // Collected before the spawn: the scene's end tears its stage down
    // while the found scene is being spawned.
    std::vector<ISquadUnit*> units;
    // Holding the model here keeps it valid across the yield, even if the marker lets go of it.
    std::shared_ptr<IncidentScene> model = scene.incidentScene;
    const bool onWater = IsOnWater();
    if (model && !model->searchSceneId.empty() && !IncidentInstance::SkipSearchSceneId) {
        const std::string id = model->searchSceneId;
        // Emptied before yielding, so code reading the model meanwhile finds no hidden scene left
        // to spawn.
        model->searchSceneId.clear();
        units = CollectUnits();
        if (Incident* owner = scene.incident.Get()) {
            engine::Handle<Incident> ownerHandle(owner);
            co_yield owner->SpawnSceneById(id, resultScene, true, searchScenePosition, false);
            if (!self.Get()) co_return;
        }
        searchScene = resultScene->responseObject;
        if (!searchScene.Get()) {
            engine::Log::Error(fmt::format("Couldn't spawn search scene with id: {0}", id));
        } else if (onWater && model->location) {
            Scene* found = searchScene.Get();
            if (found->incidentScene && found->incidentScene->location)
                found->incidentScene->location->district = model->location->district;
        }
    }
    // Empties the cell list that CollectUnits reads, hence only after the units were gathered.
    ClearActiveSearch();
    if (model) model->Solve(immediate);
    // Units are gathered only when a hidden scene was to be spawned; otherwise the list is empty
    // and no order is issued here.
    if (!units.empty()) {
        for (ISquadUnit* unit : units)
            if (auto* u = dynamic_cast<Unit*>(unit)) u->atOnsite = nullptr;
        // A found scene that failed to spawn takes nobody.
        if (Scene* found = searchScene.Get()) {
            if (moveUnits)
                moveUnits(units, found);
            else
                MoveByDutyController(units, found);
        }
    }
    searchResolved_ = true;
    resolving_ = false;
    resultScene->Set(searchScene);
}
