#pragma once
// What the search grids ask of the incidents above the city: a search scene
// with its search (the cells it claimed, whether it is resolving, finishing
// or resolved, its reaction countdown and the routine that ends it), the
// duty's active search scene and the facilities that search the cells they
// cover. Every answer defaults to nothing: no active search scene, a scene
// that lists no cell and never resolves; the owners install theirs.
#include <string>

#include "engine/core/Routine.h"

class SearchGrid;

// A scene whose search claimed cells, as the search grids see it.
class ISearchScene {
public:
    virtual ~ISearchScene() = default;
    // Whether the scene's location lies on water.
    virtual bool IsOnWater() const { return false; }
    virtual std::string IncidentTypeId() const { return {}; }
    virtual bool SearchResolved() const { return false; }
    // A unit working the scene itself combs all of its remaining cells.
    virtual bool MainSceneIsResolving() const { return false; }
    virtual bool IsSearchFinishing() const { return false; }
    virtual void SetSearchFinishing() {}
    // The cells the search still lists.
    virtual int SearchCellCount() const { return 0; }
    virtual void RemoveSearchGrid(SearchGrid& /*cell*/) {}
    // The countdown until the player must react grows by this many game seconds.
    virtual void AddTimeToReact(float /*seconds*/) {}
    // Ends the search: places the found scene, removes the scene's work from
    // its cells and sends the units that stood in them to the found scene.
    virtual engine::Routine ResolveSearch(bool immediate);
};

// A facility (a surveillance camera) that searches the cells it covers.
class ISearchFacility {
public:
    virtual ~ISearchFacility() = default;
    // Search work per game second in each covered cell.
    virtual float GetSearchEfficiency() const { return 0; }
};

class ISearchDuty {
public:
    virtual ~ISearchDuty() = default;
    // The search scene the player marked active; none by default.
    virtual ISearchScene* ActiveSearchScene() const { return nullptr; }
};

namespace SearchServices {
ISearchDuty& Duty();
// Not owned; nullptr restores the default.
void SetDuty(ISearchDuty* duty);
}  // namespace SearchServices
