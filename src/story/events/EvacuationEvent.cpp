/*
 * Picks an answer for each open point of a bomb call, finds the building it concerns and, when the
 * call's scene is up, switches on-site items to match those answers. The constructor draws the
 * answers and searches for the place. StartEvent queues the call scene with a callback to
 * ChangeValueOfScene. InitParams is the second way in: it replaces the answers and the place, then
 * starts the event itself. The scene helpers all work on itemsOnSite, so that list must be filled
 * before they run. A hospital taken off the city is held here until the event stops or the duty
 * time elapses, whichever comes first.
 */
#include "story/events/EvacuationEvent.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageElements.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/events/CallScene.h"
#include "story/events/SceneItems.h"
#include "story/events/EventCells.h"

using engine::Log;

namespace {
const EvacuationEventConfig& Section() { return DevSection<EventConfig>().evacuationEventConfig; }

// The open choices of the event are a draw of 0 or 1 tested for being above
// 1: they never come out true.
bool RandomDraw() { return GameRandom::Shared().Range(0, 2) > 1; }

// Returns the first item of type T, or null if there is none. Without an id the type alone
// decides; with T as the base item class it is a plain lookup by id. Null entries fail the cast
// and are passed over.
template <class T>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items, const char* id = nullptr) {
    for (const auto& item : items)
        if (auto typed = std::dynamic_pointer_cast<T>(item); typed && (!id || typed->id == id)) return typed;
    return nullptr;
}

// Yields null for a missing incident or one that is no longer live, so the caller has a single
// check to make. Null entries in the scene list are skipped.
Scene* FirstScene(const std::shared_ptr<Incident>& incident) {
    if (!incident || !ScenarioServices::Incidents().IsLive(*incident)) return nullptr;
    for (Scene* scene : incident->GetScenes())
        if (scene) return scene;
    return nullptr;
}
}  // namespace

EvacuationEvent::EvacuationEvent(const std::string& eventId, std::string call, const EventParamList& preset)
    : ScenarioEvent(eventId, call, IncidentLists::OwnScenesOnly) {
    const EvacuationEventConfig& config = Section();
    // The base class is given call in the initializer list, so it may only be moved from here on.
    callId = std::move(call);
    delayBeforeStart = config.delayBeforeStart;
    useCallScheduling = config.useCallScheduling;
    evacuationTechWorkAmount = config.evacuationTechWorkAmount;
    bombTechWorkAmountProffesional = config.bombTechWorkAmountProffesional;
    bombTechWorkAmountHomemade = config.bombTechWorkAmountHomemade;
    answers = preset;
    // The order of the steps from here matters: the outcomes are filled in before the draws,
    // FindPositions reads randomWhere, and PlanAnswers stores what was drawn.
    FillPossibleOutcome();
    randomWhere = ChooseFromAnswersOrRandom("where", answers);
    randomBeh = ChooseFromAnswersOrRandom("beh", answers);
    randomFind = ChooseFromAnswersOrRandom("find", answers);
    randomSize = ChooseFromAnswersOrRandom("size", answers);
    randomTime = ChooseFromAnswersOrRandom("time", answers);
    FindPositions();
    PlanAnswers();
}

void EvacuationEvent::FillPossibleOutcome() {
    possibleOutcome["where"] = {"w_hospital", "w_school", "w_cityhall", "w_bank"};
    possibleOutcome["beh"] = {"beh_nothing", "beh_dontgiveash", "beh_evacuate", "beh_panic", "beh_calm"};
    possibleOutcome["find"] = {"find_no_anon", "find_no_sure", "find_package", "find_bomb"};
    possibleOutcome["size"] = {"size_dontknow", "size_homemade", "size_proffesional"};
    possibleOutcome["time"] = {"time_dontknow"};
}

// Stores the current values under the keys the draws use. It has to run again after the random
// fields change, as InitParams does, or the plan would still hold the earlier answers.
void EvacuationEvent::PlanAnswers() {
    planedAnswered = {{"where", randomWhere}, {"beh", randomBeh}, {"find", randomFind},
                      {"size", randomSize},   {"time", randomTime}};
}

void EvacuationEvent::RegisterPlace() {
    if (!startingLocation) return;
    // The place is keyed by the call's id and overwrites an earlier entry. That lets InitParams
    // put its map cell over the building the constructor registered.
    if (IncidentSpawner* spawner = IncidentSpawner::Current())
        spawner->locationCluster.insert_or_assign(callId, *startingLocation);
}

void EvacuationEvent::FindPositions() {
    // Found once: a second search would take another hospital off the city.
    if (startingLocation || failedToStartEvent) return;
    startingLocation = FindStartingLocation(randomWhere);
    if (startingLocation)
        RegisterPlace();
    else
        failedToStartEvent = true;
}

// Returns nothing when there is no city or no known place. The hospital case also changes state:
// it sets injuredActive, which later steers the evacuation work, and takes the hospital off the
// city. The other answers only look a building up.
std::optional<Location> EvacuationEvent::FindStartingLocation(const std::string& where) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return std::nullopt;
    if (where == "w_hospital") {
        injuredActive = true;
        for (District* district : city->GetAllDistricts()) {
            if (!district || !district->POI()) continue;
            const PoiObjects* hospitals = district->POI()->GetPoisOfType(PoiType::HOSPITAL);
            // With two hospitals in a district one can go and one stays; a district with a single
            // hospital is passed over, and the next one is tried.
            if (!hospitals || hospitals->size() < 2) continue;
            // The district keeps at least one hospital.
            Location place = district->GetPoiOfType(PoiType::HOSPITAL);
            // Checked before the removal, so no hospital is deleted for a place that can't be
            // used.
            if (place.unknown) continue;
            hospital = city->DeletePoi(PoiType::HOSPITAL, place.position);
            if (GameManager* manager = GameManager::instance(); manager && hospital)
                dutyTimeElapsed_ = manager->DutyTimeElapsed.Subscribe([this] { ReturnHospital(); });
            return place;
        }
        return std::nullopt;
    }
    // City hall, bank and w_internat share the general building type. An unlisted value is logged
    // and then searched for as a building too.
    PoiType type = PoiType::BUILDING;
    if (where == "w_school")
        type = PoiType::SCHOOL;
    else if (where != "w_cityhall" && where != "w_bank" && where != "w_internat")
        Log::Error(fmt::format("No value: {0} in dictionary", where));
    std::optional<Location> place = city->GetPoiOfType(type);
    if (place && place->unknown) return std::nullopt;
    return place;
}

bool EvacuationEvent::CheckPrerequisites() {
    if (failedToStartEvent) {
        Log::Warning(fmt::format("{0}: no building for \"{1}\" in this city, the evacuation does not start", eventId(),
                                 randomWhere));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void EvacuationEvent::OnStopScenario() { ReturnHospital(); }

// May be reached both from the event's stop and from the end of the duty. The exchange empties the
// field first, so a second call finds null and the hospital is not added to the city twice.
void EvacuationEvent::ReturnHospital() {
    dutyTimeElapsed_ = {};
    std::shared_ptr<IObjectOnMap> removed = std::exchange(hospital, nullptr);
    if (!removed) return;
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock()) city->AddPoi(removed, PoiType::HOSPITAL);
}

std::shared_ptr<ScenarioEvent> EvacuationEvent::InitParams(const EventParamList& customParams) {
    failedToStartEvent = false;
    // Set before StartEvent is called below: StartEvent's testing branch calls InitParams again,
    // and this flag is what keeps the two from calling each other without end.
    useCampaignOptions = true;
    // The fallbacks are fixed values here, not draws. w_internat is not among the outcomes the
    // constructor can draw, so it comes from here or from a preset answer.
    randomWhere = ChooseFromAnswersOrPredefined("where", answers, "w_internat");
    randomBeh = ChooseFromAnswersOrPredefined("beh", answers, "beh_calm");
    randomFind = ChooseFromAnswersOrPredefined("find", answers, "find_no_anon");
    randomSize = ChooseFromAnswersOrPredefined("size", answers, "size_dontknow");
    randomTime = ChooseFromAnswersOrPredefined("time", answers, "time_dontknow");
    PlanAnswers();
    // A cell counts only if both coordinates can be read; null parameters are dropped. Of the
    // cells within the map, the first one becomes the place.
    std::vector<std::pair<int32_t, int32_t>> given;
    for (const auto& param : customParams) {
        if (!param) continue;
        std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
        if (x && y) given.emplace_back(*x, *y);
    }
    const auto inside = ScenarioServices::Incidents().FireCellsInMapRange(given);
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    GridsParent* grids = GridsParent::instance();
    const BigFireGrid* grid = grids ? grids->FireGrid.get() : nullptr;
    std::optional<Location> place;
    if (!inside.empty() && city && grid)
        place = GridLocationProvider::GetLocationBaseOnPosition(*city, {inside.front().first, inside.front().second},
                                                                 grid->CellSize());
    // Without a place on the map the call would ring from nowhere.
    if (!place) {
        Log::Warning(fmt::format("{0}: no given cell lies on the map, the evacuation does not start", eventId()));
        return shared_from_this();
    }
    startingLocation = place;
    // Registered before the start, so the place is already known under the call's id when the call
    // scene is queued.
    RegisterPlace();
    StartEvent();
    return shared_from_this();
}

void EvacuationEvent::StartEvent() {
    if (!useCampaignOptions && Section().EvacuationCampaingEventConfig.isTestingEnable) {
        auto cell = std::make_shared<EventParam>();
        cell->x = 146346;
        cell->y = 86340;
        InitParams({cell});
        return;
    }
    // The callback holds the event weakly: it doesn't keep a finished event alive and does nothing
    // once the event is gone. shared_from_this needs a shared owner, so StartEvent can't be called
    // from the constructor.
    std::weak_ptr<EvacuationEvent> self = std::static_pointer_cast<EvacuationEvent>(shared_from_this());
    auto shape = [self] {
        if (auto event = self.lock()) event->ChangeValueOfScene();
    };
    EnqueueCallScene(*this, callId, delayBeforeStart, useCallScheduling,
                     [this]() -> std::shared_ptr<IncidentHolder>& { return evacuationIncident; }, shape);
}

void EvacuationEvent::ChangeValueOfScene() {
    Scene* scene = evacuationIncident->HasValue() ? FirstScene(evacuationIncident->responseObject)
                                                  : FirstScene(ScenarioServices::Calls().CurrentCallIncident());
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the call's scene is not on the map, its items stay as they are", eventId()));
        return;
    }
    // The list shares its items with the scene, so the changes the helpers make reach the scene
    // itself.
    itemsOnSite = scene->incidentScene->onsiteItems;
    ActivateItemsOnSite();
    ActivateSearchAndBomb(*scene);
    UpdateOnsiteObjects(*scene);
    Log::Info(fmt::format("{0}: the scene is set for {1}, {2}, {3}, {4}: active {5}", eventId(), randomWhere,
                          randomBeh, randomFind, randomSize, ActiveItems(itemsOnSite)));
}

void EvacuationEvent::UpdateOnsiteObjects(Scene& scene) {
    // The stage was made from the items before they were switched on.
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get())) {
        // The stage first takes in the newly active elements, then refreshes active states. A
        // scene with no such stage is left alone.
        StageElements::TakeSwitchedOnElements(*stage);
        stage->UpdateIsActiveStateOfOnSiteObjs();
    }
}

// An answer without a branch here, such as beh_evacuate, leaves these items as the scene made
// them.
void EvacuationEvent::ActivateItemsOnSite() {
    if (randomBeh == "beh_nothing") {
        ActivateEvacuationTechWork(0);
    } else if (randomBeh == "beh_dontgiveash") {
        ActivateEvacuationTechWork(evacuationTechWorkAmount);
    } else if (randomBeh == "beh_panic" || randomBeh == "beh_calm") {
        ActivatePersonsOnSite();
        ActivateInjured(false);
    }
}

void EvacuationEvent::ActivateEvacuationTechWork(int32_t amount) {
    // For a hospital the injured take the place of the evacuation work: all are activated as
    // needing a hospital, and the amount is not used.
    if (injuredActive) {
        ActivateInjured(true);
        return;
    }
    for (const auto& item : itemsOnSite)
        if (auto work = std::dynamic_pointer_cast<IncidentWork>(item); work && work->id == "evacuation") {
            work->isActive = true;
            // The amount is added to the item's own work, not set: an item of 30 with an amount of
            // 20 ends at 50, and with 0 it is only switched on. The first matching item is the
            // only one changed.
            work->workAmount += static_cast<float>(amount);
            return;
        }
}

void EvacuationEvent::ActivatePersonsOnSite() {
    for (const auto& item : itemsOnSite)
        if (std::dynamic_pointer_cast<IncidentSuspect>(item)) item->isActive = true;
}

void EvacuationEvent::ActivateInjured(bool needHospital) {
    for (const auto& item : itemsOnSite)
        if (auto injured = std::dynamic_pointer_cast<IncidentInjured>(item)) {
            injured->isActive = true;
            injured->needsHospital = needHospital || RandomDraw();
        }
}

void EvacuationEvent::ActivateSearchAndBomb(Scene& scene) {
    std::shared_ptr<IncidentDefuseBombWork> bomb = FirstOf<IncidentDefuseBombWork>(itemsOnSite, "bomb");
    std::shared_ptr<IncidentSearchWork> search = FirstOf<IncidentSearchWork>(itemsOnSite);
    const engine::Handle<Scene> handle(&scene);
    // Switches an item on and starts a routine that waits for it to be done; keepBomb decides
    // whether the bomb stays active afterwards. If the scene lacks the item, no routine starts and
    // the bomb's state is untouched.
    auto watch = [&](const std::shared_ptr<IncidentOnsiteItem>& item, bool keepBomb) {
        if (!item) return;
        item->isActive = true;
        ScenarioServices::StartRoutine(ActivateBombAfterOnSiteItemDone(handle, item, bomb, keepBomb));
    };
    if (randomFind == "find_no_anon")
        watch(search, RandomDraw());
    else if (randomFind == "find_no_sure")
        watch(search, true);
    else if (randomFind == "find_package")
        watch(FirstOf<IncidentOnsiteItem>(itemsOnSite, "package"), RandomDraw());
    else if (randomFind == "find_bomb") {
        if (bomb) bomb->isActive = true;
    } else
        Log::Error(fmt::format("No value: {0} found in dictionary", randomFind));
    // The size answer matters only if there is a bomb. Unlike the evacuation work, the amount
    // replaces the item's own, so 200 means exactly 200.
    if (!bomb) return;
    if (randomSize == "size_homemade")
        bomb->workAmount = static_cast<float>(bombTechWorkAmountHomemade);
    else if (randomSize == "size_proffesional")
        bomb->workAmount = static_cast<float>(bombTechWorkAmountProffesional);
    else if (randomSize == "size_dontknow")
        bomb->workAmount = static_cast<float>(RandomDraw() ? bombTechWorkAmountProffesional : bombTechWorkAmountHomemade);
    else
        Log::Error(fmt::format("No value: {0} found in dictionary", randomSize));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait. The scene is held by a handle that can be asked
// whether it still exists.
engine::Routine EvacuationEvent::ActivateBombAfterOnSiteItemDone(engine::Handle<Scene> scene,
                                                                 std::shared_ptr<IncidentOnsiteItem> item,
                                                                 std::shared_ptr<IncidentOnsiteItem> bomb,
                                                                 bool keepBomb) {
    // The scene's end also ends the wait, otherwise an item that is never finished would keep the
    // routine waiting forever.
    auto done = [item, scene] { return item->done || !scene.IsAlive(); };
    co_yield engine::WaitUntil(done);
    // The wait may have ended because the scene went away, so it is tested again before it is used
    // below.
    if (keepBomb || !bomb || !scene.IsAlive()) co_return;
    bomb->isActive = false;
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene->Onsite.Get())) stage->UpdateIsActiveStateOfOnSiteObjs();
}
