#pragma once
// The search of a scene whose real place is unknown: it claims a block of
// search cells around its marker, gives each a share of work and secretly
// picks one as the target's. When the target cell is worked out (or the
// scene ends solved while the search is still on), the found scene is
// spawned near the target cell, the main scene is solved and the units that
// took part are sent to the found scene. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/grids/SearchGrids.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TestOverride.h"

class CityArea;
class IRandomSource;
class ISquadUnit;
class Scene;

class Search : public ISearchScene {
public:
    using SceneResponse = engine::RoutineResponse<engine::Handle<Scene>>;

    explicit Search(Scene& scene) : scene(scene) {}
    ~Search() override;
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    std::vector<SearchGrid*> searchGrids;
    engine::Vector3 searchScenePosition{};
    bool mainSceneIsResolving = false;
    bool isSearchFinishing = false;
    bool active = false;
    Scene& scene;
    engine::Handle<Scene> searchScene;
    // Index of the target cell in searchGrids and gridResolvers; -1 without cells.
    int CellIdxWithSearch = -1;
    std::vector<std::shared_ptr<GridResolver>> gridResolvers;

    bool SearchResolvedFlag() const { return searchResolved_; }

    // Claims the cells of a searchArea x searchArea block around the marker
    // (x, z) with the scene's search work and draws the target among them.
    // No cell: nothing is drawn and the search stays inactive.
    void AssignSearchCells(SearchGrids& grids, int searchArea, engine::Vector2 markerLocation, IRandomSource& random,
                           CityArea* city);
    // On water, the found scene goes to the deep-water point nearest to it.
    void ChangeWaterIncidentPosition(CityArea* city);
    void SetTimeForCells(float time);
    void ChangeTimeForCells(float amount);
    void SetDefaultTimeForCells();
    // The duty's active search becomes this one (the grids draw its cells).
    void MarkActiveSearchCells();
    // Takes this scene's work out of every cell and empties the cell list.
    void ClearActiveSearch();
    // Ends the search once; a resolved search answers with its found scene.
    engine::Routine ResolveSearch(std::shared_ptr<SceneResponse> resultScene, bool immediate);
    const std::vector<SearchGrid*>& GetSearchGrids() const { return searchGrids; }
    // A unit working the main scene's site combs every remaining cell each
    // step (the search is resolving by its main scene), and leaves them all
    // when its order ends.
    void SearchFromMainScene(IHazardUnit& unit);
    void LeftByUnit(IHazardUnit& unit);
    void TurnOffSearch();

    // ISearchScene
    bool IsOnWater() const override;
    std::string IncidentTypeId() const override;
    bool SearchResolved() const override { return searchResolved_; }
    bool MainSceneIsResolving() const override { return mainSceneIsResolving; }
    bool IsSearchFinishing() const override { return isSearchFinishing; }
    void SetSearchFinishing() override { isSearchFinishing = true; }
    int SearchCellCount() const override { return static_cast<int>(searchGrids.size()); }
    void RemoveSearchGrid(SearchGrid& cell) override;
    void AddTimeToReact(float seconds) override;
    engine::Routine ResolveSearch(bool immediate) override;

    // The duty's active search (none by default).
    static Search* Active();
    static void SetActive(Search* search);
    // Sends the collected units to the found scene (none when it failed to
    // spawn: then nobody is sent). The duty controller's order by default.
    static inline TestOverride<void(const std::vector<ISquadUnit*>&, Scene*)> moveUnits;

private:
    // A cell of grids that still exist (a city torn down takes its cells).
    bool CellAlive(const SearchGrid* cell) const;
    // The units of the stage, those on their way and those in the cells.
    std::vector<ISquadUnit*> CollectUnits() const;

    bool searchResolved_ = false;
    bool resolving_ = false;
    SearchGrids* grids_ = nullptr;
};
