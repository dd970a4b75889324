// The gameplay set's diagnostics of the running scene: objects, screen
// effects, sounds and cameras; the road graph's path searches and their cache;
// the districts' points of interest and the stations.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>

#include "app/CameraManager.h"
#include "app/loading/SceneLoader.h"
#include "app/config/Config.h"
#include "calls/audio/AudioManager.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "citybuilder/loading/POIObject.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/helpers/DebugHelpers.h"
#include "devtools/overlays/DebugMarkers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "model/duty/GameManager.h"
#include "services/timeline/TimelineComponents.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "units/movement/PathRequestCache.h"
#include "devtools/CommandTable.h"

using engine::Log;

// Pairs each option's text with its enumerator. The options differ in where ODPathFinderTest sends
// its searches, not in how many it starts.
void Describe(engine::EnumBuilder<ODPathFinderTestHelpEnum>& e) {
    e.value("option1", ODPathFinderTestHelpEnum::option1);
    e.value("option2", ODPathFinderTestHelpEnum::option2);
    e.value("option3", ODPathFinderTestHelpEnum::option3);
}

// The first two values change the remembered list and end the command; the other three print a
// report and leave the list as it is, so several reports can be compared against one snapshot.
void Describe(engine::EnumBuilder<HelpEnum>& e) {
    e.value("remberAllObject", HelpEnum::remberAllObject);
    e.value("clearAllObject", HelpEnum::clearAllObject);
    e.value("ShowobjectNew", HelpEnum::ShowobjectNew);
    e.value("ShowobjectNewWithOutOption1", HelpEnum::ShowobjectNewWithOutOption1);
    e.value("ShowobjectNewOption2", HelpEnum::ShowobjectNewOption2);
}

void Describe(engine::EnumBuilder<HelpEnumUnloadUnusedAssets>& e) {
    e.value("NearByRoadVersion2Min", HelpEnumUnloadUnusedAssets::NearByRoadVersion2Min);
    e.value("NearByRoadVersion2Max", HelpEnumUnloadUnusedAssets::NearByRoadVersion2Max);
    e.value("NearByRoadVersion2SquareToSearchRoad", HelpEnumUnloadUnusedAssets::NearByRoadVersion2SquareToSearchRoad);
}

// ---- scene, memory and drawing ------------------------------------------------------

void CommandManager::DebugProfilingFire(bool debuginProfiling) { BigFireGrid::debuginProfiling = debuginProfiling; }

namespace {

// Looks for an object named TemplateDatabase by walking up the parent chain. With countSelf the
// walk starts at the object itself, so the TemplateDatabase object counts as its own template;
// without it the walk starts at the parent, and a root object gives false at once.
bool UnderTemplates(engine::GameObject* object, bool countSelf) {
    engine::Transform* at = countSelf ? object->transform() : object->transform()->parent();
    // The walk checks at most 30 transforms, so an object nested deeper than that below
    // TemplateDatabase is reported as not under it.
    for (int depth = 0; at && depth < 30; ++depth, at = at->parent())
        if (at->gameObject() && at->gameObject()->name == "TemplateDatabase") return true;
    return false;
}

}  // namespace

// Meant to be used in steps: remember the objects, let the scene change, then show what is new.
// Just active objects are gathered, for the snapshot as well as for the report, so an object that
// was inactive when remembered and has been switched on since is listed as new.
void CommandManager::ODAllNewObjectSearcher(HelpEnum helpEnum) {
    std::vector<engine::GameObject*> active;
    for (engine::GameObject* object : DevCommands::AllSceneObjects())
        if (object && object->activeInHierarchy()) active.push_back(object);
    if (helpEnum == HelpEnum::remberAllObject) {
        // Appends to the list without clearing it: remembering twice keeps both snapshots, and
        // clearAllObject is what starts afresh. An object remembered twice does no harm, because
        // the report gathers the list into a set.
        for (engine::GameObject* object : active) ODAllNewObjectSearcherHelpList.emplace_back(object);
        return;
    }
    if (helpEnum == HelpEnum::clearAllObject) {
        ODAllNewObjectSearcherHelpList.clear();
        return;
    }
    // Every report value needs an entry here, since at() throws std::out_of_range for a missing
    // key. The two values that print no report have returned before this point.
    static const std::map<HelpEnum, const char*> kFirstLine = {
        {HelpEnum::ShowobjectNew, "helpEnum == HelpEnum.ShowobjectNew"},
        {HelpEnum::ShowobjectNewWithOutOption1, "helpEnum == HelpEnum.ShowobjectNewWithOutOption1"},
        {HelpEnum::ShowobjectNewOption2, "helpEnum == HelpEnum.ShowobjectNewWithOutOption2"}};
    // A diagnostic report: below error level, so a run reads it as routine.
    Log::Info(kFirstLine.at(helpEnum));
    // Handles are resolved at report time, and those that no longer yield an object are left out.
    // The set spares a scan of the whole remembered list for each active object.
    std::set<const engine::GameObject*> remembered;
    for (const auto& handle : ODAllNewObjectSearcherHelpList)
        if (const engine::GameObject* object = handle.Get()) remembered.insert(object);
    int found = 0;
    for (engine::GameObject* object : active) {
        if (remembered.contains(object)) continue;
        // Both filters drop what lies below TemplateDatabase. They differ over that object itself:
        // ShowobjectNewWithOutOption1 still lists it, ShowobjectNewOption2 leaves it out.
        if (helpEnum == HelpEnum::ShowobjectNewWithOutOption1 && UnderTemplates(object, false)) continue;
        if (helpEnum == HelpEnum::ShowobjectNewOption2 && UnderTemplates(object, true)) continue;
        Log::Info("newObjectdetected=" + object->name);
        ++found;
    }
    Log::Info(fmt::format("!!!!!newObjectdetected count={0}", found));
}

void CommandManager::ODIncidentListTagOptymaliz() {
    // The list rows here are drawn by the lists themselves: no layout groups to switch off.
    Log::Info("ODIncidentListTagOptymaliz: the incident-list rows have no layout groups to switch off");
}

void CommandManager::ODAddCanvasToUnitListInfo() {
    Log::Info("ODAddCanvasToUnitListInfo: the unit-list rows already redraw apart from their list");
}

// Sets a flag shared by the list views. The command takes no argument and offers no way to turn
// the updates on again.
void CommandManager::ODListViewStopUpdate() { ListViewAbstract::stopListUpdates = true; }

// Destroy is handed the effect component, not the game object that holds it.
void CommandManager::ODRemoveScreenEffect() {
    int removed = 0;
    for (AnimatablePostProcess* effect : DevCommands::InLoadedScenes<AnimatablePostProcess>()) {
        engine::Object::Destroy(effect);
        ++removed;
    }
    Log::Info(fmt::format("ODRemoveScreenEffect removed {0} screen effects", removed));
}

// The index follows the order of the list below: 0 is background, 2 is callAudio, 5 is
// managementAudioSource. The mute argument is applied as given, so true silences the source in
// spite of the command's name.
void CommandManager::SoundsUnMuted(int32_t index, bool mute, float volume) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) throw std::runtime_error("no audio manager in this scene");
    const std::vector<std::pair<const char*, engine::AudioSource*>> sources = {
        {"background", &audio->background},        {"backgroundEvent", &audio->backgroundEvent},
        {"callAudio", &audio->callAudio},          {"rvoice", &audio->rvoice},
        {"chatterAudioSource", &audio->chatterAudioSource}, {"managementAudioSource", &audio->managementAudioSource}};
    // The range is checked while the index is still signed; cast first, -1 would turn into a huge
    // unsigned number. With six sources 0 to 5 are accepted, and 6 throws.
    if (index < 0 || index >= static_cast<int32_t>(sources.size()))
        throw std::out_of_range(fmt::format("no audio source {0}: the audio manager has {1}", index, sources.size()));
    auto [name, source] = sources[static_cast<std::size_t>(index)];
    source->SetMute(mute);
    Log::Info(name);
    // The mute state has already been set by now, so a source without a clip keeps that change but
    // gets neither the volume nor a start of playback.
    if (!source->clip) {
        Log::Warning(fmt::format("audiosource[{0}].clip == null", index));
        return;
    }
    source->SetVolume(volume);
    source->Play();
}

// The value is passed on unchanged: true enables the layers and false disables them, whatever the
// name suggests.
void CommandManager::DebugOptymalizeCutsceneuTurnOffPostProces(bool turnOnOff) {
    for (PostProcessLayer* layer : DevCommands::InLoadedScenes<PostProcessLayer>()) layer->SetEnabled(turnOnOff);
}

void CommandManager::ClearRenderTextureFromCameras() {
    CameraManager* cameras = CameraManager::instance();
    if (!cameras) throw std::runtime_error("no camera manager in this scene");
    cameras->CameraRenderToRenderTexturaRestore();
}

// ---- road graph and path searches ------------------------------------------------------

namespace {

// Accepts the text only if all of it is a number. stoll stops at the first character it can't use,
// so "12a" yields 12 with used at 2; the text is 3 long, and the comparison rejects it. Text
// without any leading number, the empty string included, makes stoll throw by itself, as does a
// value too large for long long.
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

// Scans the nodes in order and marks the first one with this id. An id that no node has ends the
// command without a marker or a log line.
void CommandManager::ShowNode(const std::string& id) {
    const int64_t wanted = ParseId(id);
    for (const auto& node : DevCommands::Roads().GetNavNodes())
        if (node && node->id == wanted) {
            PutCube("ShowNode " + id, node->position, 0.02f);
            return;
        }
}

void CommandManager::MakeAstarSearchesExplore() { SeekerDrone::InScene().StartSearching(); }

// Both ids go through ParseId before the search is started, so a malformed one throws and no
// search begins.
void CommandManager::MakeAstarSearchesSpecific(const std::string& from, const std::string& to) {
    SeekerDrone::InScene().StartSearchSpecificNodes(ParseId(from), ParseId(to));
}

// Measures how long a batch of searches takes from the first request to the last callback. The
// command returns once the requests are made; the result is logged later, by the callback that
// brings the tally up to countShoudBe. Until then startODPathFinderTest turns further calls away.
void CommandManager::ODPathFinderTest(ODPathFinderTestHelpEnum option, int32_t count) {
    if (startODPathFinderTest) {
        Log::Warning("can not start ODPathFinderTest");
        return;
    }
    startODPathFinderTest = true;
    const std::vector<engine::Seeker*> seekers = DevCommands::InLoadedScenes<engine::Seeker>();
    Log::Info(fmt::format("tabSeeker.Length={0}", seekers.size()));
    // The number of callbacks to expect: a count of 3 with 40 seekers gives 120. Both factors are
    // widened first, because a product such as 100000 * 50000 would overflow 32 bits. The total,
    // the zeroed tally and the start time must be in place before the first StartPath, as the
    // callback reads them.
    countShoudBe = static_cast<int64_t>(count) * static_cast<int64_t>(seekers.size());
    countODPathFinderTest = 0;
    pathFinderTestStart_ = std::chrono::steady_clock::now();
    // The callbacks can outlive this call, so they hold a handle instead of the raw this pointer
    // and do nothing once the set is gone.
    engine::Handle<CommandManager> self(this);
    auto done = [self](const std::shared_ptr<engine::Path>& path) {
        CommandManager* set = self.Get();
        if (!set) return;
        // A search that returns no path adds zero points but is still tallied on the next line;
        // otherwise the total would not be reached and the test would not end.
        set->countHelpODPathFinderTestHelpFuncktion += path ? static_cast<int64_t>(path->vectorPath.size()) : 0;
        if (++set->countODPathFinderTest != set->countShoudBe) return;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                    set->pathFinderTestStart_).count();
        Log::Info(fmt::format("time TotalMilliseconds={0}", ms));
        Log::Info(fmt::format("countHelpODPathFinderTestHelpFuncktion={0}", set->countHelpODPathFinderTestHelpFuncktion));
        // Opens the command for the next run. The sum of points is cleared here, while the tally
        // of callbacks is cleared when a run starts.
        set->startODPathFinderTest = false;
        set->countHelpODPathFinderTestHelpFuncktion = 0;
    };
    for (int32_t i = 0; i < count; ++i)
        for (engine::Seeker* seeker : seekers) {
            // For a seeker at (5, 0, 2), option2 aims at (4, 0, 2) and option3 at (-5, 0, 2). With
            // option1 the target stays the default Vector3, the same for every seeker.
            const engine::Vector3 from = seeker->transform()->position();
            engine::Vector3 to{};
            if (option == ODPathFinderTestHelpEnum::option2) to = from - engine::Vector3{1, 0, 0};
            if (option == ODPathFinderTestHelpEnum::option3) to = from - engine::Vector3{10, 0, 0};
            seeker->StartPath(from, to, done);
        }
}

namespace {

// A coroutine that works in passes with a pause after each. With 2 passes, 3 rounds per pass and
// 10 seekers it requests 2 * 3 * 10 = 60 searches. The parameters are taken by value because the
// routine goes on after the command that started it has returned.
engine::Routine ForceSearches(int32_t howManyTime, int32_t howManyTimeInOneFrame, float waitTime) {
    for (int32_t pass = 0; pass < howManyTime; ++pass) {
        // The seekers are looked up anew in each pass: the scene can change during the wait, so
        // pointers from an earlier pass must not be reused. The test for an empty list in the loop
        // below keeps the random pick from drawing out of nothing.
        const std::vector<engine::Seeker*> seekers = DevCommands::InLoadedScenes<engine::Seeker>();
        for (int32_t i = 0; i < howManyTimeInOneFrame && !seekers.empty(); ++i)
            for (engine::Seeker* seeker : seekers) {
                // Nothing excludes the seeker itself from the draw, so some searches may lead from
                // a point to that same point.
                engine::Seeker* target = seekers[GameRandom::Shared().Range(0, static_cast<int>(seekers.size()))];
                seeker->StartPath(seeker->transform()->position(), target->transform()->position(),
                                  [](const std::shared_ptr<engine::Path>&) { Log::Info("DoZero"); });
            }
        // The pause also follows the last pass, so the running flag is cleared only after that
        // final wait.
        co_yield engine::WaitForSeconds(waitTime);
    }
    Log::Info("End trying broke Astar");
    CommandManager::cAStartForceToSearchPath = false;
}

}  // namespace

// Runs the stress routine on the scene loader, one at a time. The loader is checked before the
// flag is set: if the throw came afterwards, the flag would stay true and block each later call.
void CommandManager::AStartForceToSearchPath(int32_t howManyTime, int32_t howManyTimeInOneFrame, float waitTime) {
    if (cAStartForceToSearchPath) {
        Log::Warning("sory it runing routine");
        return;
    }
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) throw std::runtime_error("no scene loader to run the stress routine on");
    Log::Info("Start trying broke Astar");
    // Set before the routine starts, because the routine itself clears the flag at its end. With
    // zero passes it has no wait at all, and setting the flag afterwards could overwrite that
    // clearing.
    cAStartForceToSearchPath = true;
    loader->StartRoutine(ForceSearches(howManyTime, howManyTimeInOneFrame, waitTime));
}

// This command and the two after it write directly into static values of PathRequestCache, with no
// range check here, so the new value applies to all users of the cache.
void CommandManager::ODASChangeEpsilonOnePointWas(float epsilonValue) { PathRequestCache::epsilonOnePointWas = epsilonValue; }

void CommandManager::ODASChangeDebugHowNearonePointWas3(float debugHowNearonePointWas3Value) {
    PathRequestCache::debugHowNearonePointWas3 = debugHowNearonePointWas3Value;
}

void CommandManager::ODASChangeDebugHowNearonePointWas4Precent(int32_t debugHowNearonePointWas4PrecentValue) {
    PathRequestCache::debugHowNearonePointWas4Precent = debugHowNearonePointWas4PrecentValue;
}

void CommandManager::ODASShowLogsBaseDebugLog() { PathRequestCache::BaseDebugLog(); }

void CommandManager::ODASShowLogsCalculateOnePointWas3() { PathRequestCache::CalculateOnePointWas3(); }

// ---- points of interest -----------------------------------------------------------------

namespace {

// The land districts: water districts have no road or building points.
std::vector<District*> Districts() {
    // Throws when no city is set up, so callers need no check of their own for that. They do test
    // the single entries for null.
    GameManager& duty = DevCommands::DutyController();
    if (!duty.cityArea) throw std::runtime_error("no city is set up");
    return duty.cityArea->LandDistricts();
}

// A null result means the district has no point data or no list for this type, which is not the
// same as a list that is present but empty.
const PoiObjects* PoisOf(District& district, PoiType type) {
    return district.POI() ? district.POI()->GetPoisOfType(type) : nullptr;
}

// Every object of the kind among the city's own spawn points.
std::vector<std::shared_ptr<IObjectOnMap>> CitySpawnPoints(PoiType type) {
    // Unlike Districts(), a missing city is no error here: the result is simply empty. The vector
    // holds its own shared pointers, so callers don't depend on the city's list staying unchanged.
    GameManager& duty = DevCommands::DutyController();
    std::vector<std::shared_ptr<IObjectOnMap>> found;
    if (duty.cityArea && duty.cityArea->spawnPoints)
        if (const PoiObjects* objects = duty.cityArea->spawnPoints->GetPoisOfType(type))
            found.insert(found.end(), objects->begin(), objects->end());
    return found;
}

// Rounds to two decimals for the log, so (1, 2.5, -3.456) is printed as (1.00, 2.50, -3.46).
std::string Text(engine::Vector3 v) { return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z); }

}  // namespace

// Counts the city's own spawn points, whereas ODPoiTypeCountDistrict adds up the lists of the land
// districts; the two can differ. Without a city this one logs 0, the other throws.
void CommandManager::ODPoiTypeCountCityArea(PoiType poiType) {
    Log::Info(fmt::format("poiType={0}count={1}", ToString(poiType), CitySpawnPoints(poiType).size()));
}

void CommandManager::ODPoiTypeCountDistrict(PoiType poiType) {
    std::size_t count = 0;
    for (District* district : Districts())
        if (const PoiObjects* objects = district ? PoisOf(*district, poiType) : nullptr) count += objects->size();
    Log::Info(fmt::format("poiType={0}count={1}", ToString(poiType), count));
}

// Times GetNearestAddress1 with the same default point in every call, so runs can be compared with
// each other. The logged count is rounds times districts: 1000 rounds over 8 districts give 8000.
void CommandManager::ODPoiTypeTest(int32_t countTimeSearch) {
    const std::vector<District*> districts = Districts();
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < countTimeSearch; ++i)
        for (District* district : districts)
            if (district && district->POI()) district->POI()->GetNearestAddress1(engine::Vector3{});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info(fmt::format("count={0}time TotalMilliseconds={1}", static_cast<int64_t>(countTimeSearch) * districts.size(), ms));
}

// Times the fast search from a random road point of each district. Unlike ODPoiTypeTest it throws
// when a district has no road list, while an empty road list is passed over.
void CommandManager::ODPoiTypeFastTest(int32_t countTimeSearch) {
    const std::vector<District*> districts = Districts();
    double ms = 0;
    for (int32_t i = 0; i < countTimeSearch; ++i)
        for (District* district : districts) {
            const PoiObjects* roads = district ? PoisOf(*district, PoiType::ROAD) : nullptr;
            if (!roads) throw std::runtime_error("a district has no road points");
            if (roads->empty()) continue;
            const engine::Vector3 point =
                (*roads)[GameRandom::Shared().Range(0, static_cast<int>(roads->size()))]->GetPoint();
            // The clock runs around the search alone, and the pieces are added up, so drawing the
            // random point is not part of the logged time.
            const auto start = std::chrono::steady_clock::now();
            district->POI()->GetNearestAddress1Fast(point);
            ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    Log::Info(fmt::format("count={0}time TotalMilliseconds={1}", static_cast<int64_t>(countTimeSearch) * districts.size(), ms));
}

void CommandManager::ODPoiType(engine::Vector3 point) {
    for (District* district : Districts())
        if (district && district->POI() && !district->POI()->GetNearestAddress1Fast(point).empty()) {
            district->POI()->GetNearestAddress1Fast(point);
            district->POI()->GetNearestAddress1(point);
        }
}

namespace {

// The strict form of PoisOf: a missing list ends the command with the district's name in the
// message, while an empty list is accepted. The result refers to the district's own list and is
// not a copy.
const PoiObjects& PoisOrFail(District& district, PoiType type) {
    const PoiObjects* objects = PoisOf(district, type);
    if (!objects) throw std::runtime_error(fmt::format("district {0} has no {1} points", district.DistrictName(), ToString(type)));
    return *objects;
}

}  // namespace

// Logs every road and building point whose address equals the text exactly, so one address can
// give several lines, and an unknown one gives none. A district without one of the two lists stops
// the command, after the matches found so far have been logged.
void CommandManager::ODGetPOIFromAddres(const std::string& addres) {
    for (District* district : Districts()) {
        if (!district) continue;
        for (const auto& item : PoisOrFail(*district, PoiType::ROAD))
            if (item && item->GetAddress() == addres) Log::Info("PoiType.ROAD item.GetPoint()=" + Text(item->GetPoint()));
        for (const auto& item : PoisOrFail(*district, PoiType::BUILDING))
            if (item && item->GetAddress() == addres) Log::Info("PoiType.BUILDING item.GetPoint()=" + Text(item->GetPoint()));
    }
}

// The last match wins. Roads are read before buildings, so within a district a building's point
// replaces that of a road with the same address, and later districts replace earlier ones. An
// address that matches nothing leaves its point at the default Vector3, which shows in the logged
// p1 or p2.
void CommandManager::ODGetPOIDistanceFromAddres(const std::string& addres1, const std::string& addres2) {
    engine::Vector3 p1{}, p2{};
    for (District* district : Districts()) {
        if (!district) continue;
        for (PoiType type : {PoiType::ROAD, PoiType::BUILDING})
            for (const auto& item : PoisOrFail(*district, type)) {
                if (!item) continue;
                if (item->GetAddress() == addres1) p1 = item->GetPoint();
                if (item->GetAddress() == addres2) p2 = item->GetPoint();
            }
    }
    Log::Info(fmt::format("Distance={0}    p1={1}    p2={2}  addres1={3}  addres2={4}", engine::Vector3::Distance(p1, p2),
                          Text(p1), Text(p2), addres1, addres2));
}

void CommandManager::ODShowPOI(PoiType poiType) {
    int shown = 0;
    for (const auto& item : CitySpawnPoints(poiType)) {
        // At most 100 markers are put up, and null entries don't use up the limit: of 150 valid
        // points the first 100 are shown, and the log says 100.
        if (shown >= 100) break;
        if (!item) continue;
        PutCube(fmt::format("ODShowPOI {0}", ToString(poiType)), item->GetPoint(), 1.0f);
        ++shown;
    }
    Log::Info(fmt::format("ODShowPOI showed {0} points", shown));
}

// For each of the three station types, marks all free points as full and then frees the last one
// again. If A is already full and B and C are free, B and C get marked and C is reopened, so C is
// the only free one left.
void CommandManager::ForTestRemoveAllStationWitchLast() {
    const std::vector<District*> districts = Districts();
    const std::vector<POIObject*> stations = DevCommands::InLoadedScenes<POIObject>();
    // Finds the scene object that belongs to a map point by type and position, with a tolerance of
    // 0.01 instead of exact float equality. Null means no such object is there; the point is then
    // marked by itself.
    auto stationAt = [&](engine::Vector3 point, PoiType type) -> POIObject* {
        for (POIObject* station : stations)
            if (station->GetPoiType() == type && engine::Vector3::Distance(station->transform()->position(), point) < 0.01f)
                return station;
        return nullptr;
    };
    for (PoiType type : {PoiType::POLICE_STATION, PoiType::HOSPITAL, PoiType::FIRE_STATION}) {
        std::shared_ptr<IObjectOnMap> last;
        for (District* district : districts) {
            const PoiObjects* points = district ? PoisOf(*district, type) : nullptr;
            if (!points) continue;
            for (const auto& point : *points) {
                // A point that was full beforehand must not become last, or the step after the
                // loop would free a station that this command never marked.
                if (!point || point->GetMarkFull()) continue;
                point->MarkFull();
                if (POIObject* station = stationAt(point->GetPoint(), type)) station->MarkFull(false);
                last = point;
            }
        }
        // With no free point of this type nothing was marked, so there is nothing to reopen.
        if (!last) continue;
        last->UnMarkFull();
        if (POIObject* station = stationAt(last->GetPoint(), type)) station->UnMarkFull();
    }
}

void CommandManager::CityDataFuncLibraryNearByRoadVersion2Parameter(float valueNew, HelpEnumUnloadUnusedAssets which) {
    // Has to be a reference: the assignments below change the live configuration, and a copy would
    // lose them. Values are stored without a range check.
    IncidentsConfig& incidents = Config::instance().devConfig.incidents;
    switch (which) {
        case HelpEnumUnloadUnusedAssets::NearByRoadVersion2Min: incidents.nearByRoadVersion2Min = valueNew; break;
        case HelpEnumUnloadUnusedAssets::NearByRoadVersion2Max: incidents.nearByRoadVersion2Max = valueNew; break;
        case HelpEnumUnloadUnusedAssets::NearByRoadVersion2SquareToSearchRoad:
            incidents.nearByRoadVersion2SquareToSearchRoad = valueNew;
            break;
    }
}

// Ties each console name to its method. The strings in braces name the arguments and must keep the
// order of the method's parameters.
void CommandTable::AddDiagnosticCommands() {
    dev(Cmd("DebugProfilingFire", &CommandManager::DebugProfilingFire, {"debuginProfiling"}));
    dev(Cmd("ODAllNewObjectSearcher", &CommandManager::ODAllNewObjectSearcher, {"helpEnum"}));
    dev(Cmd("ODIncidentListTagOptymaliz", &CommandManager::ODIncidentListTagOptymaliz));
    dev(Cmd("ODAddCanvasToUnitListInfo", &CommandManager::ODAddCanvasToUnitListInfo));
    dev(Cmd("ODListViewStopUpdate", &CommandManager::ODListViewStopUpdate));
    dev(Cmd("ODRemoveScreenEffect", &CommandManager::ODRemoveScreenEffect));
    dev(Cmd("SoundsUnMuted", &CommandManager::SoundsUnMuted, {"index", "mute", "volume"}));
    dev(Cmd("DebugOptymalizeCutsceneuTurnOffPostProces", &CommandManager::DebugOptymalizeCutsceneuTurnOffPostProces,
            {"turnOnOff"}));
    dev(Cmd("ClearRenderTextureFromCameras", &CommandManager::ClearRenderTextureFromCameras));
    dev(Cmd("ShowNode", &CommandManager::ShowNode, {"id"}));
    dev(Cmd("MakeAstarSearchesExplore", &CommandManager::MakeAstarSearchesExplore));
    dev(Cmd("MakeAstarSearchesSpecific", &CommandManager::MakeAstarSearchesSpecific, {"from", "to"}));
    dev(Cmd("ODPathFinderTest", &CommandManager::ODPathFinderTest, {"option", "count"}));
    // These arguments carry defaults. Run without values, the command makes a single pass with one
    // search per seeker, followed by a wait of one second.
    dev(Cmd("AStartForceToSearchPath", &CommandManager::AStartForceToSearchPath,
            {{"howManyTime", 1}, {"howManyTimeInOneFrame", 1}, {"waitTime", 1.0f}}));
    dev(Cmd("ODASChangeEpsilonOnePointWas", &CommandManager::ODASChangeEpsilonOnePointWas, {"epsilonValue"}));
    dev(Cmd("ODASChangeDebugHowNearonePointWas3", &CommandManager::ODASChangeDebugHowNearonePointWas3,
            {"debugHowNearonePointWas3Value"}));
    dev(Cmd("ODASCalculateOnePointWas3", &CommandManager::ODASChangeDebugHowNearonePointWas3,
            {"debugHowNearonePointWas3Value"}));
    dev(Cmd("ODASChangeDebugHowNearonePointWas4Precent", &CommandManager::ODASChangeDebugHowNearonePointWas4Precent,
            {"debugHowNearonePointWas4PrecentValue"}));
    dev(Cmd("ODASShowLogsBaseDebugLog", &CommandManager::ODASShowLogsBaseDebugLog));
    dev(Cmd("ODASShowLogsCalculateOnePointWas3", &CommandManager::ODASShowLogsCalculateOnePointWas3));
    dev(Cmd("ODPoiTypeCountCityArea", &CommandManager::ODPoiTypeCountCityArea, {"poiType"}));
    dev(Cmd("ODPoiTypeCountDistrict", &CommandManager::ODPoiTypeCountDistrict, {"poiType"}));
    dev(Cmd("ODPoiTypeTest", &CommandManager::ODPoiTypeTest, {"countTimeSearch"}));
    dev(Cmd("ODPoiTypeFastTest", &CommandManager::ODPoiTypeFastTest, {"countTimeSearch"}));
    dev(Cmd("ODPoiType", &CommandManager::ODPoiType, {"point"}));
    dev(Cmd("ODGetPOIFromAddres", &CommandManager::ODGetPOIFromAddres, {"addres"}));
    dev(Cmd("ODGetPOIDistanceFromAddres", &CommandManager::ODGetPOIDistanceFromAddres, {"addres1", "addres2"}));
    dev(Cmd("ODShowPOI", &CommandManager::ODShowPOI, {"poiType"}));
    // The one row here that goes through changing() instead of dev(); its method alters which
    // stations count as full.
    changing(Cmd("ForTestRemoveAllStationWitchLast", &CommandManager::ForTestRemoveAllStationWitchLast));
    dev(Cmd("CityDataFuncLibraryNearByRoadVersion2Parameter",
            &CommandManager::CityDataFuncLibraryNearByRoadVersion2Parameter, {"valueNew", "which"}));
}
