/*
 * Plugs the path request cache and the movement tasks into the game's general machinery. After
 * Install runs, requests sent through the Seeker's entry go to PathRequestCache, UpdateSystem's
 * hooks reach the task frame counter and the movers' lines, and the duty diagnostics can print and
 * zero the search figures. Static state tied to a road graph is dropped in two places: in the
 * scene clean-ups and when the graphs are cleared.
 */
#include "units/movement/PathCacheHooks.h"

#include <memory>

#include <fmt/format.h>

#include "app/loading/SceneLoader.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/poi/POI.h"
#include "model/duty/DutyDiagnostics.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/movement/PathRequestCache.h"
#include "units/spawn/DutySquads.h"
#include "units/tasks/GenericTask.h"

void PathCacheHooks::Install() {
    DutyDiagnostics::Add("units", {[] {
        using engine::Log;
        // Reads the lowest float, about -3.4e38, as long as no search has been timed since the
        // last reset.
        Log::Info(fmt::format("SeekPathTask.debugeAstartSearchMaxTime ={}", SeekPathTask::debugeAstartSearchMaxTime));
        Log::Info(fmt::format("SeekPathTask.debugAvarageAstarSearchTime ={}", SeekPathTask::debugAvarageAstarSearchTime));
        Log::Info(fmt::format("SeekPathTask.debugCountHowManyTimeStartSearchAstar ={}", SeekPathTask::countStartPath));
        // Counted once the first leg is through, so a search that gives up on its first leg can
        // raise the start count alone.
        Log::Info(fmt::format("SeekPathTask.debugCountHowManyTimeEndSearcgAstar ={}", SeekPathTask::countEndPath));
        Log::Info(fmt::format("SeekPathTask.debugCountNodeInFindPathAstar ={}", SeekPathTask::debugCountNodeInFindPathAstar));
        Log::Info(fmt::format("SeekPathTask.totalDistanceAtoBInAllAstarSearch ={}", SeekPathTask::totalDistanceAtoBInAllAstarSearch));
        Log::Info(fmt::format("BaseMoveTask.redrawRemoveBeforeDraw ={}", BaseMoveTask::redrawRemoveBeforeDraw));
        Log::Info(fmt::format("BaseMoveTask.redrawRemoveBeforeDraw2 ={}", BaseMoveTask::redrawRemoveBeforeDraw2));
        Log::Info(fmt::format("PathRequestCache.countAlredySearchOptymalization ={}", PathRequestCache::countAlredySearchOptymalization));
        Log::Info(fmt::format("PathRequestCache.distanceAlredySearchOptymalization ={}", PathRequestCache::distanceAlredySearchOptymalization));
    }, [] {
        // The second callback zeroes what the first one prints. SeekPathTask has its own reset
        // because its average rests on a running sum and count that are not visible from here.
        SeekPathTask::ResetDiagnostics();
        BaseMoveTask::redrawRemoveBeforeDraw = BaseMoveTask::redrawRemoveBeforeDraw2 = 0;
        PathRequestCache::countAlredySearchOptymalization = 0;
        PathRequestCache::distanceAlredySearchOptymalization = 0;
    }});
    UpdateSystem::hooks.resetFrameTaskCounter = [] { GenericTask::ResetFrameCounter(); };
    UpdateSystem::hooks.baseMoveTaskUpdateLines = [] { BaseMoveTask::UpdateLines(); };
    engine::Seeker::RequestEntry() = [](std::shared_ptr<engine::Path> path, bool pushToFront, bool useCache) {
        PathRequestCache::StartPath(path, pushToFront, useCache);
    };
    SceneLoader::RegisterCleanStatic("BaseMoveTask", [] { BaseMoveTask::CleanStatic(); });
    // Each gameplay scene starts with an empty cache, and the by-road
    // closest search asks the run's path-finding facility (made after the
    // installs).
    SceneLoader::RegisterCleanStatic("PathRequests", [] {
        // Cached paths carry pointers to nodes of the graph they were found on, so none may
        // outlive the scene.
        PathRequestCache::CleanStatic();
        // The marks belong to the road graph of the scene that is going.
        PoliceRoadMarks::Clear();
        POI::SetPathfinder(engine::Pathfinder::Active());
        DutySquads::Current().Clear();
    });

    // Flights' police marks point at road nodes: they go with the graphs
    // (the map's tear-down drops them before the fleeing markers abort).
    static engine::Subscription graphsCleared =
        engine::Pathfinder::GraphsCleared().Subscribe([] { PoliceRoadMarks::Clear(); });
}
