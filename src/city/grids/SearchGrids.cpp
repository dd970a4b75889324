/*
 * Wears down search work on a lattice of map cells until the target's cell ends its scene's
 * search. An incident claims cells from the road or water index built by Init, and each claimed
 * cell carries resolver records with their remaining work. Tick sorts the duty units into active
 * cells, steps the occupied cells once, then the cells covered by facilities, and finally
 * refreshes the looks. The cells are owned by the lattice; the other lists hold plain pointers to
 * them, which last until the next Init. Init must come first, since it sets the cell size that
 * positions are divided by.
 */
#include "city/grids/SearchGrids.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/maths/GridCell.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/SearchGridParent.h"
#include "model/duty/TimeController.h"

using engine::Log;

// The default is a coroutine that ends at once, so a scene without a closing sequence still
// returns a routine that can be started.
engine::Routine ISearchScene::ResolveSearch(bool) { co_return; }

namespace SearchServices {
namespace {
ISearchDuty* duty = nullptr;
}
// Falls back to a shared default duty while none is set, so callers can use the result without a
// null check.
ISearchDuty& Duty() {
    static ISearchDuty none;
    return duty ? *duty : none;
}
// The pointer is kept without ownership: set null before the duty is destroyed, which brings the
// fallback back.
void SetDuty(ISearchDuty* d) { duty = d; }
}  // namespace SearchServices

// ---- GridResolver -------------------------------------------------------------

bool GridResolver::ResolveByUnits(const SearchGrid& cell, bool mainScene) {
    // Rates add up before the time factor: units of rate 3 and 2 over a delta of 0.5 take 2.5 off
    // the work.
    float rates = 0;
    for (IHazardUnit* unit : cell.UnitsInGrid()) rates += unit->SearchWorkRate();
    return Resolve(cell, cell.parent.gameTimeDelta() * rates, mainScene);
}

bool GridResolver::ResolveByFacilities(const SearchGrid& cell, bool mainScene) {
    float rates = 0;
    for (ISearchFacility* facility : cell.FacilitiesInGrid()) rates += facility->GetSearchEfficiency();
    return Resolve(cell, cell.parent.gameTimeDelta() * rates, mainScene);
}

// Returns true only when the record is used up and the caller should drop it from the cell. A
// record holding the target never returns true; it starts the scene's resolution instead and stays
// in the cell.
bool GridResolver::Resolve(const SearchGrid& cell, float reduction, bool mainScene) {
    if (mainScene && scene) {
        const int n = scene->SearchCellCount();
        // The main scene's effort is shared among all its search cells: a reduction of 2.0 over 4
        // cells takes 0.5 here. A count of zero skips the division.
        if (n > 0) reduction /= static_cast<float>(n);
    }
    // Units searching the area hold the scene's reaction countdown.
    if (!cell.UnitsInGrid().empty() && scene) scene->AddTimeToReact(cell.parent.gameTimeDelta());
    remainedSearchWork -= reduction;
    // Work of exactly zero still counts as unfinished: 1.0 left minus 1.0 goes on to the next
    // step.
    if (remainedSearchWork >= 0) return false;
    if (!scene) return !containsTarget;
    // Once the scene is finishing, no further record may end the search again or be removed as
    // empty.
    if (scene->IsSearchFinishing()) return false;
    if (!containsTarget) return true;
    // Marked before the routine is created and handed over, so a later step in this or another
    // cell stops at the check above instead of resolving twice.
    scene->SetSearchFinishing();
    if (!cell.UnitsInGrid().empty()) cell.UnitsInGrid().front()->TellOnRadioFinishSearch();
    engine::Routine resolve = scene->ResolveSearch(false);
    if (cell.parent.startRoutine) cell.parent.startRoutine(std::move(resolve));
    return false;
}

// ---- SearchGrid ---------------------------------------------------------------

SearchGrid::SearchGrid(SearchGrids& owner, int cx, int cy, GridCell* sprite)
    : x(cx), y(cy), parent(owner), gridSize(owner.GridSize()), sprite_(sprite) {}

// A null record is ignored. A record assigned twice would be stepped twice in each walk, so hand
// each one over once. Setting active is what lets Tick put units into the cell.
void SearchGrid::AssignGridResolver(std::shared_ptr<GridResolver> resolver) {
    if (!resolver) return;
    gridResolvers_.push_back(std::move(resolver));
    active = true;
}

// Takes away records only. The cell stays active and keeps its units until LetGoWithoutWork next
// finds it empty.
void SearchGrid::RemoveGridResolversOf(const ISearchScene* scene) {
    std::erase_if(gridResolvers_, [scene](const std::shared_ptr<GridResolver>& r) { return r->scene == scene; });
}

// Steps the cell for all units in it, not just the one given. Tick uses the same parts separately
// so that a shared cell is walked once.
void SearchGrid::SearchingLoop(IHazardUnit& unit, bool mainScene) {
    if (LetGoWithoutWork()) return;
    Enter(unit);
    WalkRecords(true, mainScene);
}

bool SearchGrid::LetGoWithoutWork() {
    if (!gridResolvers_.empty()) return false;
    // A unit's link is cleared only if it still points here, so a unit that has moved on keeps its
    // new cell.
    for (IHazardUnit* u : unitsInGrid_)
        if (u->UnitSearchGrid() == this) u->SetUnitSearchGrid(nullptr);
    unitsInGrid_.clear();
    active = false;
    return true;
}

// Keeps a unit at most once in the list, since a second entry would count its rate twice. The
// former cell is called only when this lattice owns it, because the unit may carry a pointer to a
// cell of another lattice.
void SearchGrid::Enter(IHazardUnit& unit) {
    if (std::find(unitsInGrid_.begin(), unitsInGrid_.end(), &unit) != unitsInGrid_.end()) return;
    if (SearchGrid* current = unit.UnitSearchGrid(); current && current != this && parent.Owns(current))
        current->LeftGrid(unit);
    unit.SetUnitSearchGrid(this);
    // Appended, so the front unit, which makes the radio call when the search ends, is the one
    // longest in the cell.
    unitsInGrid_.push_back(&unit);
}

void SearchGrid::ResolveByFacilities() { WalkRecords(false, false); }

void SearchGrid::WalkRecords(bool byUnits, bool mainScene) {
    // Last to first, so a finished record can go while walking; the index is
    // checked each step because ending a search may take records away.
    for (std::size_t i = gridResolvers_.size(); i-- > 0;) {
        if (i >= gridResolvers_.size()) continue;
        // The copied pointer keeps the record alive even if a call below removes it from the list.
        std::shared_ptr<GridResolver> record = gridResolvers_[i];
        // Caught per record, so one that throws is logged and the remaining records still get
        // their step.
        try {
            if (record->scene && record->scene->SearchResolved()) continue;
            const bool done = byUnits ? record->ResolveByUnits(*this, mainScene)
                                      : record->ResolveByFacilities(*this, mainScene);
            if (!done) continue;
            if (record->scene) record->scene->RemoveSearchGrid(*this);
            // Removed by pointer rather than by index, because the scene's calls may have shifted
            // the list since the record was read.
            std::erase(gridResolvers_, record);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Search cell {},{}: {}", x, y, e.what()));
        }
    }
}

void SearchGrid::LeftGrid(IHazardUnit& unit) {
    auto it = std::find(unitsInGrid_.begin(), unitsInGrid_.end(), &unit);
    if (it == unitsInGrid_.end()) return;
    if (unit.UnitSearchGrid() == this) unit.SetUnitSearchGrid(nullptr);
    unitsInGrid_.erase(it);
    SetAnimatorState();
}

// Compares addresses only and calls nothing on the units, unlike LeftGrid, which needs a live one.
void SearchGrid::DropUnitsNotIn(const std::unordered_set<IHazardUnit*>& present) {
    std::erase_if(unitsInGrid_, [&present](IHazardUnit* u) { return !present.contains(u); });
}

void SearchGrid::AddFacility(ISearchFacility* facility) {
    if (!facility || std::find(facilitiesInGrid_.begin(), facilitiesInGrid_.end(), facility) != facilitiesInGrid_.end())
        return;
    facilitiesInGrid_.push_back(facility);
    parent.FacilityListChanged(*this);
}

void SearchGrid::RemoveFacility(ISearchFacility* facility) {
    std::erase(facilitiesInGrid_, facility);
    // Runs even if the facility was not listed; FacilityListChanged does nothing when the coverage
    // stays the same.
    parent.FacilityListChanged(*this);
}

// With all colliders enabled, the cell's own scenes decide. Otherwise the duty's active scene
// answers for any cell, even one without a record of it; SetImageState keeps such cells hidden.
bool SearchGrid::SearchedByMainScene() const {
    if (SearchGridParent::AllColliderNeedToBeEnable) {
        for (const auto& r : gridResolvers_)
            if (r->scene && r->scene->MainSceneIsResolving()) return true;
        return false;
    }
    ISearchScene* activeScene = SearchServices::Duty().ActiveSearchScene();
    return activeScene && activeScene->MainSceneIsResolving();
}

void SearchGrid::SetImageState() {
    bool shown = !gridResolvers_.empty();
    if (shown && !SearchGridParent::AllColliderNeedToBeEnable) {
        ISearchScene* activeScene = SearchServices::Duty().ActiveSearchScene();
        // The null check matters: without it, a record that has no scene would match a missing
        // active scene and show the cell.
        shown = activeScene && std::any_of(gridResolvers_.begin(), gridResolvers_.end(),
                                           [activeScene](const auto& r) { return r->scene == activeScene; });
    }
    if (shown != spriteEnabled_) {
        spriteEnabled_ = shown;
        Redraw();
    }
}

void SearchGrid::SetAnimatorState() {
    const bool searching = SearchedByMainScene() || IsSearched();
    if (searching != searching_) {
        searching_ = searching;
        // A hidden cell only remembers the new state; the redraw in SetImageState picks it up when
        // the cell is shown.
        if (spriteEnabled_) Redraw();
    }
}

void SearchGrid::Redraw() {
    if (sprite_) sprite_->Sprite().enabled = spriteEnabled_;
    if (MapGridGenerator* grid = parent.GetMapGrid())
        grid->ColorizeGrid(x, y, !spriteEnabled_ ? engine::Color::Clear()
                                 : searching_    ? SearchGrids::kSearchingColor
                                                 : SearchGrids::kDefaultColor);
}

// ---- SearchGrids --------------------------------------------------------------

namespace {
// Built on first use, so a lattice constructed during static initialisation already finds the set.
std::unordered_set<const SearchGrids*>& LiveGrids() {
    static std::unordered_set<const SearchGrids*> live;
    return live;
}
}  // namespace

SearchGrids::SearchGrids() : gameTimeDelta([] { return TimeController::GameTimeDelta(); }) { LiveGrids().insert(this); }

SearchGrids::~SearchGrids() {
    LiveGrids().erase(this);
    if (registered_) UpdateSystem::RemoveUpdateable(this);
}

// Looks the address up without reading through it, so a pointer to a destroyed lattice may be
// passed. A new lattice at the same address would count as live.
bool SearchGrids::IsLive(const SearchGrids* grids) { return grids && LiveGrids().contains(grids); }

void SearchGrids::Register() {
    if (registered_) return;
    UpdateSystem::AddUpdateable(this);
    registered_ = true;
}

void SearchGrids::Init(engine::Transform* holder, int gridSpanW, int gridSpanH,
                       const std::vector<engine::Vector3>& roadNodes, const std::vector<engine::Vector3>& waterPoints) {
    const DevConfig& dev = DevSection<DevConfig>();
    // At least one cell per tile, as the cell size is the tile size divided by this number.
    const int cellsPerTile = std::max(1, dev.cityGeometry.cellsPerTile);
    Log::Info("InitSearchGrid1");
    gridWidth_ = std::max(0, gridSpanW) * cellsPerTile;
    gridHeight_ = std::max(0, gridSpanH) * cellsPerTile;
    gridGenerator_ = MapGridGenerator::Builder()
                         .SetCellsPerTile(cellsPerTile)
                         .SetPrefabName(GridTemplates::kMapGridSearchCell)
                         .SetGridSpacing(dev.incidents.searchSpaceBetweanSearch)
                         .Build();
    // No cells are spawned here; GetSearchCollider asks for each one when it is first claimed.
    gridGenerator_->Init(holder, gridSpanW, gridSpanH, false, false, "searchGrid");
    // Must be set before the road and water points are indexed below, because CellIndexOf divides
    // by it.
    gridSize_ = gridGenerator_->CellSize();
    Log::Info("InitSearchGrid2");
    if (engine::GameObject* root = gridGenerator_->GetMapGrid(); root && !root->GetComponent<SearchGridParent>())
        root->AddComponent<SearchGridParent>();
    Log::Info("InitSearchGrid3");
    const std::size_t count = static_cast<std::size_t>(gridWidth_) * static_cast<std::size_t>(gridHeight_);
    // Cleared before resizing, since resizing alone would keep cells of an earlier Init. The
    // pointer lists below are emptied with it because they refer to the destroyed cells.
    searchColliders_.clear();
    searchColliders_.resize(count);
    searchCollidersExists_.assign(count, 0);
    activeSearchCollider_.clear();
    owned_.clear();
    gridsToSolveByFacility_.clear();
    Log::Info("InitSearchGrid4");
    positionByIndex_.clear();
    // The first node in a cell is kept and later ones in the same cell are ignored.
    for (const engine::Vector3& node : roadNodes)
        positionByIndex_.try_emplace(CellKey(CellIndexOf({node.x, node.z})), node);
    Log::Info(fmt::format("Build search grid road index with {0} tiles", positionByIndex_.size()));
    Log::Info("InitSearchGrid5");
    waterIndexes_.clear();
    for (const engine::Vector3& point : waterPoints) waterIndexes_.insert(CellKey(CellIndexOf({point.x, point.z})));
    Log::Info("InitSearchGrid6");
    Log::Info("InitSearchGrid6.5");
}

// Rows grow southward while z grows northward, hence the minus: with a cell size of 2, the point
// (5, -7) gives column 2, row 3.
engine::Vector2Int SearchGrids::CellIndexOf(engine::Vector2 p) const {
    // Truncated toward zero: a point just west or north of the city falls in
    // the first column or row.
    return {static_cast<int>(std::trunc(p.x / gridSize_)), static_cast<int>(std::trunc(-p.y / gridSize_))};
}

bool SearchGrids::InLattice(engine::Vector2Int i) const {
    return i.x >= 0 && i.y >= 0 && i.x < gridWidth_ && i.y < gridHeight_;
}

// A searchArea of 3 at marker cell (10, 10) covers 9 to 11 both ways; 4 covers 8 to 11, one more
// to the west and north. Indexes may lie off the lattice, so callers must check them.
std::vector<engine::Vector2Int> SearchGrids::GetSearchGridIndexes(int searchArea, engine::Vector2 markerLocation) const {
    std::vector<engine::Vector2Int> out;
    if (searchArea <= 0) return out;
    const engine::Vector2Int m = CellIndexOf(markerLocation);
    const engine::Vector2Int start{m.x - searchArea / 2, m.y - searchArea / 2};
    out.reserve(static_cast<std::size_t>(searchArea) * static_cast<std::size_t>(searchArea));
    for (int i = 0; i < searchArea; ++i)
        for (int j = 0; j < searchArea; ++j) out.push_back({start.x + i, start.y + j});
    return out;
}

// Tries the block around the marker, then the same block moved to the nearest searchable cell,
// then the marker's own cell. Claiming creates missing cells, and the result can be empty.
std::vector<SearchGrid*> SearchGrids::GetCellsForIncident(int searchArea, engine::Vector2 markerLocation,
                                                          ISearchScene& scene) {
    const bool onWater = scene.IsOnWater();
    const auto searchable = [&](std::int32_t key) {
        return onWater ? waterIndexes_.contains(key) : positionByIndex_.contains(key);
    };
    // The block's searchable cells, the block moved by a shift of cells.
    const auto claim = [&](engine::Vector2Int shift) {
        std::vector<SearchGrid*> cells;
        for (engine::Vector2Int index : GetSearchGridIndexes(searchArea, markerLocation)) {
            const engine::Vector2Int at{index.x + shift.x, index.y + shift.y};
            if (InLattice(at) && searchable(CellKey(at))) cells.push_back(GetSearchCollider(at));
        }
        return cells;
    };
    const engine::Vector2Int marker = CellIndexOf(markerLocation);
    std::vector<SearchGrid*> out = claim({0, 0});
    if (!out.empty()) return out;
    // A marker in a block without roads (a dark district's yard, a park):
    // the squads search from the nearest road, the block moved onto it. One
    // off the map stays a fault.
    const std::optional<engine::Vector2Int> nearest =
        InLattice(marker) ? NearestSearchableCell(marker, onWater) : std::nullopt;
    if (nearest) {
        Log::Info(fmt::format("No road in the search block of {0}: the block moves to the nearest road",
                              scene.IncidentTypeId()));
        // With the marker at (10, 10) and the nearest road at (14, 9) the shift is (4, -1), so
        // block cell (9, 9) becomes (13, 8).
        return claim({nearest->x - marker.x, nearest->y - marker.y});
    }
    Log::Error(fmt::format("There is no road for any search grid, creating search grid under sceneMarker: {0}",
                           scene.IncidentTypeId()));
    // A marker off the lattice has no cell under it: the search gets none.
    if (SearchGrid* cell = GetSearchCollider(marker)) out.push_back(cell);
    else
        Log::Error(fmt::format("The search marker of {0} lies off the search grid; no cell claimed", scene.IncidentTypeId()));
    return out;
}

std::optional<engine::Vector2Int> SearchGrids::NearestSearchableCell(engine::Vector2Int from, bool onWater) const {
    std::optional<engine::Vector2Int> best;
    long long bestDistance = 0;
    const auto consider = [&](std::int32_t key) {
        // Undoes the packing of CellKey, so both must change together: 1200034 gives column 12,
        // row 34.
        const engine::Vector2Int at{key / 100000, key % 100000};
        // Squared distances order cells just as true ones do, without a root.
        const long long dx = at.x - from.x, dy = at.y - from.y, d = dx * dx + dy * dy;
        // Ties go to the lowest column, then row: the same city claims the same cells.
        if (!best || d < bestDistance || (d == bestDistance && std::pair(at.x, at.y) < std::pair(best->x, best->y))) {
            best = at;
            bestDistance = d;
        }
    };
    if (onWater)
        for (std::int32_t key : waterIndexes_) consider(key);
    else
        for (const auto& [key, node] : positionByIndex_) consider(key);
    return best;
}

SearchGrid* SearchGrids::GetSearchCollider(engine::Vector2Int index) {
    if (!InLattice(index)) return nullptr;
    // Cells are stored column by column: with 80 rows, cell (3, 5) has index 245. Tick computes
    // the same index.
    const std::size_t i = static_cast<std::size_t>(index.x) * static_cast<std::size_t>(gridHeight_) +
                          static_cast<std::size_t>(index.y);
    if (!searchCollidersExists_[i]) {
        GridCell* sprite = gridGenerator_ ? gridGenerator_->GetOrSpawnCell(index.x, index.y) : nullptr;
        searchColliders_[i] = std::make_unique<SearchGrid>(*this, index.x, index.y, sprite);
        activeSearchCollider_.push_back(searchColliders_[i].get());
        owned_.insert(searchColliders_[i].get());
        searchCollidersExists_[i] = 1;
    }
    return searchColliders_[i].get();
}

void SearchGrids::ToggleMapGrid() {
    if (gridGenerator_) gridGenerator_->ToggleMapGrid();
}

// Acts only when coverage flips, so a cell with several facilities is listed once and leaves with
// its last one.
void SearchGrids::FacilityListChanged(SearchGrid& cell) {
    const bool covered = !cell.facilitiesInGrid_.empty();
    if (covered == cell.solvedByFacility_) return;
    cell.solvedByFacility_ = covered;
    if (covered)
        gridsToSolveByFacility_.push_back(&cell);
    else
        std::erase(gridsToSolveByFacility_, &cell);
}

void SearchGrids::Tick(const std::vector<IHazardUnit*>& units) {
    present_.clear();
    for (IHazardUnit* unit : units)
        if (unit) present_.insert(unit);
    // A unit the duty let go may be gone: cells forget it untouched.
    for (SearchGrid* cell : activeSearchCollider_)
        if (!cell->unitsInGrid_.empty()) cell->DropUnitsNotIn(present_);
    for (IHazardUnit* unit : units) {
        if (!unit) continue;
        const engine::Vector3 p = unit->Position();
        const engine::Vector2Int index = CellIndexOf({p.x, p.z});
        SearchGrid* cell = nullptr;
        if (InLattice(index)) {
            const std::size_t i = static_cast<std::size_t>(index.x) * static_cast<std::size_t>(gridHeight_) +
                                  static_cast<std::size_t>(index.y);
            if (searchCollidersExists_[i] && searchColliders_[i]->active) cell = searchColliders_[i].get();
        }
        if (cell) {
            // An active cell whose records are gone releases its units here and gets no step.
            if (!cell->LetGoWithoutWork()) {
                cell->Enter(*unit);
                if (!cell->steppedThisFrame_) {
                    cell->steppedThisFrame_ = true;
                    stepped_.push_back(cell);
                }
            }
        } else if (SearchGrid* current = unit->UnitSearchGrid()) {
            // A cell this lattice does not own may no longer exist, so the unit just forgets it.
            if (Owns(current))
                current->LeftGrid(*unit);
            else
                unit->SetUnitSearchGrid(nullptr);
        }
    }
    // Each occupied cell takes one step with all of its units: a step per
    // unit would count every unit's rate once for each unit in the cell.
    for (SearchGrid* cell : stepped_) {
        cell->steppedThisFrame_ = false;
        cell->WalkRecords(true, false);
    }
    stepped_.clear();
    // Walked backwards with the index checked again, because ending a search may shorten the list.
    for (std::size_t i = gridsToSolveByFacility_.size(); i-- > 0;)
        if (i < gridsToSolveByFacility_.size()) gridsToSolveByFacility_[i]->ResolveByFacilities();
    // Looks come last, so they reflect the records and units left after this tick's work.
    for (SearchGrid* cell : activeSearchCollider_) {
        cell->SetImageState();
        cell->SetAnimatorState();
    }
}

void SearchGrids::CustomUpdate() { Tick(HazardServices::Units().DutyUnits()); }
