// The gameplay set's tools on the map: markers on a scene, a road node and
// the city's points of a kind; the path-search drones, the path finder's
// benchmark and its stress routine.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>

#include "app/loading/SceneLoader.h"
#include "city/area/DistrictPoiCommands.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/helpers/DebugHelpers.h"
#include "devtools/overlays/DebugMarkers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/path/Seeker.h"
#include "engine/reflect/Reflect.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "devtools/CommandTable.h"

using engine::Log;

// Ties each option to its text for the reflection layer; a new enumerator needs its own line here
// to have a name.
void Describe(engine::EnumBuilder<ODPathFinderTestHelpEnum>& e) {
    e.value("option1", ODPathFinderTestHelpEnum::option1);
    e.value("option2", ODPathFinderTestHelpEnum::option2);
    e.value("option3", ODPathFinderTestHelpEnum::option3);
}

// ---- a marker sphere on an incident's scene ------------------------------------------------

namespace {

// Skips null entries and returns the first match. A name that is not live throws, so the caller
// never holds an empty reference.
Incident& LiveIncidentNamed(const std::string& name) {
    for (Incident* incident : IncidentsOnMap::LiveIncidents())
        if (incident && incident->Name() == name) return *incident;
    throw std::invalid_argument("no live incident named '" + name + "'");
}

}  // namespace

void CommandManager::AddGizmoSphereToScene(const std::string& incidentId, float radius) {
    Incident& incident = LiveIncidentNamed(incidentId);
    Scene* target = nullptr;
    for (const auto& marker : incident.scenes)
        if (Scene* scene = marker.Get(); scene && scene->onMove()) {
            target = scene;
            break;
        }
    // Second choice when no scene is on the move: the first marker that still resolves to a scene,
    // moving or not.
    if (!target)
        for (const auto& marker : incident.scenes)
            if ((target = marker.Get())) break;
    if (!target) throw std::runtime_error("the incident has no scene on the map");
    target->gameObject()->AddComponent<GizmoSphere>()->SetRadius(radius);
}

// ---- road graph and path searches ------------------------------------------------------

namespace {

// Accepts text only if the number reaches its end. stoll stops at the first character it cannot
// use, so "12a" gives 12 with used at 2 against a size of 3, and throws. Text without digits, or a
// number out of range, already throws inside stoll.
int64_t ParseId(const std::string& text) {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used != text.size()) throw std::invalid_argument("'" + text + "' is no whole number");
    return value;
}

// A square marker at a point, the water overlay's: the node and
// point-of-interest views put these.
void PutCube(const std::string& name, engine::Vector3 at, float scale) {
    DebugMarkers::Put(name, nullptr, DebugMarkers::CubeMesh(), at, scale, engine::Color{1, 0, 1, 1});
}

}  // namespace

void CommandManager::ShowNode(const std::string& id) {
    // Parsed before the graph is walked, so bad text throws whatever the graph holds. An id that
    // no node has ends the command without a marker.
    const int64_t wanted = ParseId(id);
    for (const auto& node : DevCommands::Roads().GetNavNodes())
        if (node && node->id == wanted) {
            PutCube("ShowNode " + id, node->position, 0.02f);
            return;
        }
}

void CommandManager::MakeAstarSearchesExplore() { SeekerDrone::InScene().StartSearching(); }

void CommandManager::MakeAstarSearchesSpecific(const std::string& from, const std::string& to) {
    // Both ids are parsed before the call is made, so one bad id means no search starts.
    SeekerDrone::InScene().StartSearchSpecificNodes(ParseId(from), ParseId(to));
}

// Benchmark: starts count searches for every seeker, and the callback of the last one to finish
// logs the elapsed time and the total of path points.
void CommandManager::ODPathFinderTest(ODPathFinderTestHelpEnum option, int32_t count) {
    // One run at a time, because the counters and the start time are members that a second run
    // would overwrite.
    if (startODPathFinderTest) {
        Log::Warning("can not start ODPathFinderTest");
        return;
    }
    startODPathFinderTest = true;
    const std::vector<engine::Seeker*> seekers = DevCommands::InLoadedScenes<engine::Seeker>();
    Log::Info(fmt::format("tabSeeker.Length={0}", seekers.size()));
    // Both factors are widened first, so the product is worked out in 64 bits. With count 3 and 40
    // seekers, 120 callbacks are expected. This and the counter are set before any search starts,
    // so a callback that comes early finds them ready.
    countShoudBe = static_cast<int64_t>(count) * static_cast<int64_t>(seekers.size());
    countODPathFinderTest = 0;
    pathFinderTestStart_ = std::chrono::steady_clock::now();
    // The callbacks go through a handle and not a raw this, since a search may finish after the
    // command set is gone; Get then gives null and the result is dropped.
    engine::Handle<CommandManager> self(this);
    auto done = [self](const std::shared_ptr<engine::Path>& path) {
        CommandManager* set = self.Get();
        if (!set) return;
        // A null path adds no points but is still counted as finished below, so a failed search
        // cannot keep the run from completing.
        set->countHelpODPathFinderTestHelpFuncktion += path ? static_cast<int64_t>(path->vectorPath.size()) : 0;
        // With 120 expected, the first 119 callbacks return here and the 120th goes on to report.
        if (++set->countODPathFinderTest != set->countShoudBe) return;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                    set->pathFinderTestStart_).count();
        Log::Info(fmt::format("time TotalMilliseconds={0}", ms));
        Log::Info(fmt::format("countHelpODPathFinderTestHelpFuncktion={0}", set->countHelpODPathFinderTestHelpFuncktion));
        set->startODPathFinderTest = false;
        // The points total is cleared here for the next run, while the finished count is cleared
        // when a run starts.
        set->countHelpODPathFinderTestHelpFuncktion = 0;
    };
    for (int32_t i = 0; i < count; ++i)
        for (engine::Seeker* seeker : seekers) {
            const engine::Vector3 from = seeker->transform()->position();
            // option1 keeps this default target for every seeker; the other two aim relative to
            // the seeker. From x = 25, option2 aims at x = 24 and option3 at x = 15, with y and z
            // unchanged.
            engine::Vector3 to{};
            if (option == ODPathFinderTestHelpEnum::option2) to = from - engine::Vector3{1, 0, 0};
            if (option == ODPathFinderTestHelpEnum::option3) to = from - engine::Vector3{10, 0, 0};
            seeker->StartPath(from, to, done);
        }
}

namespace {

// Each pass starts howManyTimeInOneFrame searches per seeker and then waits: 3 passes of 2 with 10
// seekers make 60 searches. The arguments are taken by value because the routine lives on after
// the command has returned.
engine::Routine ForceSearches(int32_t howManyTime, int32_t howManyTimeInOneFrame, float waitTime) {
    for (int32_t pass = 0; pass < howManyTime; ++pass) {
        // Collected again on each pass, so no seeker pointer is kept across the wait, during which
        // a scene may unload.
        const std::vector<engine::Seeker*> seekers = DevCommands::InLoadedScenes<engine::Seeker>();
        for (int32_t i = 0; i < howManyTimeInOneFrame && !seekers.empty(); ++i)
            for (engine::Seeker* seeker : seekers) {
                // The target may be the searching seeker itself, and with a single seeker it has
                // to be.
                engine::Seeker* target = seekers[GameRandom::Shared().Range(0, static_cast<int>(seekers.size()))];
                seeker->StartPath(seeker->transform()->position(), target->transform()->position(),
                                  [](const std::shared_ptr<engine::Path>&) { Log::Info("DoZero"); });
            }
        co_yield engine::WaitForSeconds(waitTime);
    }
    Log::Info("End trying broke Astar");
    // Reached after the last pass has waited too; until then the command refuses a second start.
    CommandManager::cAStartForceToSearchPath = false;
}

}  // namespace

void CommandManager::AStartForceToSearchPath(int32_t howManyTime, int32_t howManyTimeInOneFrame, float waitTime) {
    if (cAStartForceToSearchPath) {
        Log::Warning("sory it runing routine");
        return;
    }
    // The routine runs on the scene loader, which outlives this command set. The check comes
    // before the flag is raised, so a throw here does not block later attempts.
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) throw std::runtime_error("no scene loader to run the stress routine on");
    Log::Info("Start trying broke Astar");
    // Raised before the start, since a routine with zero passes gets to the line that clears the
    // flag without waiting once.
    cAStartForceToSearchPath = true;
    loader->StartRoutine(ForceSearches(howManyTime, howManyTimeInOneFrame, waitTime));
}

// ---- points of interest shown -----------------------------------------------------------

void CommandManager::ODShowPOI(PoiType poiType) {
    int shown = 0;
    for (const auto& item : DistrictPoiCommands::CitySpawnPoints(poiType)) {
        // The cap counts markers placed, not items looked at, so null entries do not use it up. Of
        // 250 valid points the first 100 are shown.
        if (shown >= 100) break;
        if (!item) continue;
        PutCube(fmt::format("ODShowPOI {0}", ToString(poiType)), item->GetPoint(), 1.0f);
        ++shown;
    }
    Log::Info(fmt::format("ODShowPOI showed {0} points", shown));
}

void CommandTable::AddMapToolCommands() {
    dev(Cmd("AddGizmoSphereToScene", &CommandManager::AddGizmoSphereToScene,
            {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete), "radius"}));
    dev(Cmd("ShowNode", &CommandManager::ShowNode, {"id"}));
    dev(Cmd("MakeAstarSearchesExplore", &CommandManager::MakeAstarSearchesExplore));
    dev(Cmd("MakeAstarSearchesSpecific", &CommandManager::MakeAstarSearchesSpecific, {"from", "to"}));
    dev(Cmd("ODPathFinderTest", &CommandManager::ODPathFinderTest, {"option", "count"}));
    dev(Cmd("AStartForceToSearchPath", &CommandManager::AStartForceToSearchPath,
            {{"howManyTime", 1}, {"howManyTimeInOneFrame", 1}, {"waitTime", 1.0f}}));
    dev(Cmd("ODShowPOI", &CommandManager::ODShowPOI, {"poiType"}));
}
