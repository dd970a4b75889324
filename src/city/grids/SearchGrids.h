#pragma once
// The search-area cells laid over the map (cellsPerTile per tile side, column
// x from the west edge, row y from the north edge). A search claims a square
// block of cells around its marker; each claimed cell holds one work record
// per search, and exactly one record of a search holds the target. Units
// standing in a cell, and cameras covering it, use its work up each frame; a
// cell whose work is used up drops out of its search, and the target cell's
// ends the search.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "city/grids/HazardServices.h"
#include "city/grids/MapGridGenerator.h"
#include "city/grids/SearchServices.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/updates/IUpdatable.h"

class GridCell;
class SearchGrid;
class SearchGrids;

// One search's work left in one cell.
class GridResolver {
public:
    GridResolver(ISearchScene* scene, float workAmount) : remainedSearchWork(workAmount), scene(scene) {}

    float remainedSearchWork = 0;
    ISearchScene* scene = nullptr;
    bool containsTarget = false;

    void SetSearchWork(float workAmount) { remainedSearchWork = workAmount; }
    void ChangeSearchWork(float amount) { remainedSearchWork += amount; }
    void SetIfContainsTarget(bool value) { containsTarget = value; }

    // One step of the cell's units (resp. covering facilities); true when the
    // cell is done for this search.
    bool ResolveByUnits(const SearchGrid& cell, bool mainScene);
    bool ResolveByFacilities(const SearchGrid& cell, bool mainScene);

private:
    bool Resolve(const SearchGrid& cell, float reduction, bool mainScene);
};

// One search cell.
class SearchGrid {
public:
    SearchGrid(SearchGrids& parent, int x, int y, GridCell* sprite);

    const int x, y;
    SearchGrids& parent;
    float gridSize = 1;
    // The cell object is active while it has work; a claim activates it again.
    bool active = true;

    void AssignGridResolver(std::shared_ptr<GridResolver> resolver);
    // Drops the scene's work records (the search that ends takes its work back).
    void RemoveGridResolversOf(const ISearchScene* scene);
    // One search step of a unit in this cell; mainScene when the unit works
    // the search scene itself and combs every remaining cell.
    void SearchingLoop(IHazardUnit& unit, bool mainScene);
    void LeftGrid(IHazardUnit& unit);
    void AddFacility(ISearchFacility* facility);
    void RemoveFacility(ISearchFacility* facility);
    // Resolution by the covering facilities.
    void ResolveByFacilities();

    bool IsSearched() const { return !unitsInGrid_.empty() || !facilitiesInGrid_.empty(); }
    const std::vector<IHazardUnit*>& UnitsInGrid() const { return unitsInGrid_; }
    const std::vector<ISearchFacility*>& FacilitiesInGrid() const { return facilitiesInGrid_; }
    const std::vector<std::shared_ptr<GridResolver>>& GetGridResolvers() const { return gridResolvers_; }

    // Whether the sprite shows, and which look it shows.
    void SetImageState();
    void SetAnimatorState();
    bool SpriteEnabled() const { return spriteEnabled_; }
    bool ShowsSearching() const { return searching_; }

private:
    friend class SearchGrids;
    void WalkRecords(bool byUnits, bool mainScene);
    // A cell without work lets its units go and goes inactive; true then.
    bool LetGoWithoutWork();
    void Enter(IHazardUnit& unit);
    bool SearchedByMainScene() const;
    void Redraw();
    // Forgets units the duty no longer has, without touching them.
    void DropUnitsNotIn(const std::unordered_set<IHazardUnit*>& present);

    GridCell* sprite_;
    std::vector<std::shared_ptr<GridResolver>> gridResolvers_;
    std::vector<ISearchFacility*> facilitiesInGrid_;
    std::vector<IHazardUnit*> unitsInGrid_;
    bool spriteEnabled_ = false;
    bool searching_ = false;
    bool solvedByFacility_ = false;
    bool steppedThisFrame_ = false;
};

class SearchGrids : public IUpdatable {
public:
    SearchGrids();
    ~SearchGrids() override;
    SearchGrids(const SearchGrids&) = delete;
    SearchGrids& operator=(const SearchGrids&) = delete;

    // Lays the lattice over a map of gridSpanW x gridSpanH tiles under the
    // holder and indexes the cells with a road node (the first node of each)
    // and those with a water point.
    void Init(engine::Transform* holder, int gridSpanW, int gridSpanH, const std::vector<engine::Vector3>& roadNodes,
              const std::vector<engine::Vector3>& waterPoints);

    // The block of searchArea x searchArea cell indexes around the marker's
    // cell, column by column.
    std::vector<engine::Vector2Int> GetSearchGridIndexes(int searchArea, engine::Vector2 markerLocation) const;
    // The cells a search of the scene may claim in that block: road cells on
    // land, water cells on water. A block without any is moved onto the
    // nearest such cell; the marker's cell is claimed only when the city has
    // none, and a marker off the lattice gets none.
    std::vector<SearchGrid*> GetCellsForIncident(int searchArea, engine::Vector2 markerLocation, ISearchScene& scene);
    // The road (or water) cell nearest to an index; none when the city has none.
    std::optional<engine::Vector2Int> NearestSearchableCell(engine::Vector2Int from, bool onWater) const;
    // The cell of an index inside the lattice, spawned when needed; none outside.
    SearchGrid* GetSearchCollider(engine::Vector2Int index);
    // The index of the cell a map point (x, z) lies in.
    engine::Vector2Int CellIndexOf(engine::Vector2 planePoint) const;
    bool InLattice(engine::Vector2Int index) const;
    // Whether a cell is one of these grids' (a unit may still name a cell of
    // grids gone with an earlier city).
    bool Owns(const SearchGrid* cell) const { return cell && owned_.contains(cell); }
    // Whether these grids still exist (a search may outlive its city's grids).
    static bool IsLive(const SearchGrids* grids);
    std::int32_t CellKey(engine::Vector2Int index) const { return index.x * 100000 + index.y; }

    void ToggleMapGrid();
    MapGridGenerator* GetMapGrid() const { return gridGenerator_.get(); }
    const std::vector<SearchGrid*>& GetSearchColliders() const { return activeSearchCollider_; }
    const std::unordered_map<std::int32_t, engine::Vector3>& PositionByIndex() const { return positionByIndex_; }
    const std::unordered_set<std::int32_t>& WaterIndexes() const { return waterIndexes_; }
    int GridWidth() const { return gridWidth_; }
    int GridHeight() const { return gridHeight_; }
    float GridSize() const { return gridSize_; }

    // One frame: every unit searches the cell it stands in, facilities their
    // cells, and the cells refresh their look.
    void Tick(const std::vector<IHazardUnit*>& units);
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    void Register();

    // The game-time step of this frame (the duty clock unless a test sets one).
    std::function<float()> gameTimeDelta;
    // Where the routine that ends a search runs (the holder, so none outlives the grids).
    std::function<void(engine::Routine)> startRoutine;

    static inline const engine::Color kDefaultColor{1.0f, 0.85f, 0.2f, 0.35f};
    static inline const engine::Color kSearchingColor{0.2f, 1.0f, 0.4f, 0.55f};

private:
    friend class SearchGrid;
    friend class GridResolver;
    void FacilityListChanged(SearchGrid& cell);

    std::unique_ptr<MapGridGenerator> gridGenerator_;
    std::unordered_map<std::int32_t, engine::Vector3> positionByIndex_;
    std::unordered_set<std::int32_t> waterIndexes_;
    std::vector<std::unique_ptr<SearchGrid>> searchColliders_;  // by x * rows + y
    std::vector<char> searchCollidersExists_;
    std::vector<SearchGrid*> activeSearchCollider_;
    std::vector<SearchGrid*> gridsToSolveByFacility_;
    std::unordered_set<IHazardUnit*> present_;
    std::unordered_set<const SearchGrid*> owned_;
    std::vector<SearchGrid*> stepped_;
    int gridWidth_ = 0, gridHeight_ = 0;
    float gridSize_ = 1;
    bool registered_ = false;
};
