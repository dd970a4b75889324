/*
 * Runs a construction site accident whose kind and number of injured are drawn before the call
 * starts. The constructor makes the draws, stores them as the planned answers and reserves a road
 * for the call; CheckPrerequisites turns the event down if there was no road. StartEvent queues
 * the call's scene, and once that stands ChangeValueOfIncident switches on the items that match
 * the draw. Some kinds go on working afterwards: rising water, a traffic jam, or further
 * electrical incidents around the site.
 */
#include "story/events/ConstructionEvent.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "engine/log/Log.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/game/LevelDataHelper.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageElements.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/KeepSpawningIncidentsEventAction.h"
#include "story/events/CallScene.h"
#include "story/events/SceneItems.h"

using engine::Log;

namespace {
const ConstructionEventConfig& Section() { return DevSection<EventConfig>().constructionEventConfig; }

// The pointer is not owned. Null stands for no incident, one that is no longer live, or one
// without a scene, and the caller has to check for it.
Scene* FirstScene(const std::shared_ptr<Incident>& incident) {
    if (!incident || !ScenarioServices::Incidents().IsLive(*incident)) return nullptr;
    for (Scene* scene : incident->GetScenes())
        if (scene) return scene;
    return nullptr;
}

// Keeps the items of type T, and with idPart only those whose id contains that text anywhere. A
// null item fails the cast and is dropped, so the result holds no null pointers.
template <class T>
std::vector<std::shared_ptr<T>> ItemsOf(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items,
                                        const char* idPart = nullptr) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& item : items)
        if (auto typed = std::dynamic_pointer_cast<T>(item);
            typed && (!idPart || typed->id.find(idPart) != std::string::npos))
            out.push_back(typed);
    return out;
}

// Matches the whole id, unlike ItemsOf, and returns null when no item has it.
std::shared_ptr<IncidentOnsiteItem> FirstWithId(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items,
                                                const std::string& id) {
    for (const auto& item : items)
        if (item && item->id == id) return item;
    return nullptr;
}

// Dereferences without a check, so it expects a list without nulls, such as ItemsOf returns.
template <class T>
void Activate(const std::vector<std::shared_ptr<T>>& items) {
    for (const auto& item : items) item->isActive = true;
}
}  // namespace

ConstructionEvent::ConstructionEvent(const std::string& eventId, std::string call) : ScenarioEvent(eventId, call) {
    const ConstructionEventConfig& config = Section();
    callId = std::move(call);
    delayBeforeStart = config.delayBeforeStart;
    useScheduling = config.useCallScheduling;
    delayBetweenElectricityIncidents = config.delayBetweenElectricityIncidents;
    timeBetweenEachWaterIncrease = config.timeBetweenEachWaterIncrease;
    amountOfWaterIncrease = config.amountOfWaterIncrease;
    // The order matters: the draw needs the filled table, and GetRandomInjured reads
    // randomWhatsgoing.
    FillPossibleOutcome();
    randomWhatsgoing = ListExtensions::RandomElement(possibleOutcome["whatsgoing"]);
    randomInjured = GetRandomInjured();
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        if (std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD); road && !road->unknown) {
            // Records that the city has a known road, which CheckPrerequisites asks for later. The
            // location is stored under the call's id and replaces one kept there before.
            placed = true;
            if (IncidentSpawner* spawner = IncidentSpawner::Current())
                spawner->locationCluster.insert_or_assign(callId, *road);
        }
    // EnqueueCallScene passes these on to the call when calls are answered, so what the caller
    // says agrees with what is switched on at the site.
    planedAnswered = {{"whatsgoing", randomWhatsgoing}, {"injured", randomInjured}};
}

// These ids are compared as text in GetRandomInjured, GetAmountOfInjured and
// ChangeValueOfIncident. A new one needs a branch there too, or it ends in their error logs.
void ConstructionEvent::FillPossibleOutcome() {
    possibleOutcome["whatsgoing"] = {"fire",           "scaffold_collapse", "const_collapse",
                                     "workers_gas",    "workers_water",     "workers_electricity"};
    possibleOutcome["injured"] = {"injured_1", "injured_2", "injured_3"};
}

// Ties the level of injured to the accident: a fire never gives injured_1, a scaffold collapse
// never injured_3, a const_collapse can give all three, and the workers_ cases always give
// injured_1.
std::string ConstructionEvent::GetRandomInjured() {
    IRandomSource& random = GameRandom::Shared();
    if (randomWhatsgoing == "fire") return random.Range(0, 2) == 0 ? "injured_2" : "injured_3";
    if (randomWhatsgoing == "scaffold_collapse") return random.Range(0, 2) == 0 ? "injured_1" : "injured_2";
    if (randomWhatsgoing == "const_collapse") return ListExtensions::RandomElement(possibleOutcome["injured"]);
    if (randomWhatsgoing == "workers_gas" || randomWhatsgoing == "workers_water" ||
        randomWhatsgoing == "workers_electricity")
        return "injured_1";
    Log::Error(fmt::format("No value: {0} in dictionary", randomWhatsgoing));
    return "injured_1";
}

// Upper bounds are left out, so injured_1 gives 2 or 3, injured_2 gives 5 to 7 and injured_3 gives
// 10 to 14. This is the number wanted; ChangeValueOfIncident caps it at the injured the scene has.
int32_t ConstructionEvent::GetAmountOfInjured() {
    IRandomSource& random = GameRandom::Shared();
    if (randomInjured == "injured_1") return random.Range(2, 4);
    if (randomInjured == "injured_2") return random.Range(5, 8);
    if (randomInjured == "injured_3") return random.Range(10, 15);
    Log::Error(fmt::format("Dictionary don't contain id: {0}", randomInjured));
    return 0;
}

// A call that cannot be spawned now is refused without a log entry; a missing road is worth a
// warning, as placed is set only in the constructor.
bool ConstructionEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(callId)) return false;
    if (!placed) {
        Log::Warning(fmt::format("{0}: the city has no road for the site, the event does not start", kEventId));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void ConstructionEvent::StartEvent() {
    std::weak_ptr<ConstructionEvent> self = std::static_pointer_cast<ConstructionEvent>(shared_from_this());
    auto shape = [self] {
        if (auto event = self.lock()) event->ChangeValueOfIncident();
    };
    // The holder is returned by reference, so a replacement made while the location is set is seen
    // here too. This lambda captures a plain this and must run only while the event lives;
    // EnqueueCallScene locks the event before calling it.
    EnqueueCallScene(*this, callId, delayBeforeStart, useScheduling,
                     [this]() -> std::shared_ptr<IncidentHolder>& { return constructionIncident; }, shape);
}

void ConstructionEvent::DeactivateOnSiteBackgroundElements(IncidentScene& scene, const std::vector<const char*>& names) {
    for (const char* name : names) scene.SetBackgroundElement(name, 0);
}

// Runs once the scene is placed. Each case sets the background elements of the other cases to 0
// and leaves its own untouched: Electric and ElectricBox stay for workers_electricity, Pipe and
// Water for workers_gas and workers_water.
void ConstructionEvent::ChangeValueOfIncident() {
    // On the answered route the call places the site and the holder may still be empty, so the
    // incident of the current call is used instead.
    Scene* scene = constructionIncident->HasValue() ? FirstScene(constructionIncident->responseObject)
                                                    : FirstScene(ScenarioServices::Calls().CurrentCallIncident());
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the call's scene is not on the map, it stays as it is", kEventId));
        return;
    }
    IncidentScene& site = *scene->incidentScene;
    const auto& items = site.onsiteItems;
    std::vector<std::shared_ptr<IncidentInjured>> injured = ItemsOf<IncidentInjured>(items);
    const int32_t amount = GetAmountOfInjured();

    if (randomWhatsgoing == "fire") {
        DeactivateOnSiteBackgroundElements(site, {"Pipe", "Water", "Road", "Electric", "ElectricBox"});
        Activate(ItemsOf<IncidentFireWork>(items, "fireTall_"));
        Log::Info("IncreasEfecctivnessOfUnits");
    } else if (randomWhatsgoing == "scaffold_collapse") {
        DeactivateOnSiteBackgroundElements(site, {"Pipe", "Water", "Electric", "ElectricBox"});
        Activate(ItemsOf<IncidentTechWork>(items, "scaffoldWork_"));
        CreateTraffic(*scene);
    } else if (randomWhatsgoing == "const_collapse") {
        DeactivateOnSiteBackgroundElements(site, {"Pipe", "Water", "Electric", "ElectricBox", "Road"});
        Activate(ItemsOf<IncidentTechWork>(items, "constrCollapse_"));
    } else if (randomWhatsgoing == "workers_gas") {
        DeactivateOnSiteBackgroundElements(site, {"Building", "Road", "Electric", "ElectricBox"});
        if (auto gas = FirstWithId(items, "s_gas")) gas->isActive = true;
        // Only the first timer with this id is switched on. A scene without the gas item or the
        // timer is still shaped with what it has.
        for (const auto& timer : site.timers)
            if (timer && timer->id == "s_explosion") {
                timer->isActive = true;
                break;
            }
    } else if (randomWhatsgoing == "workers_water") {
        DeactivateOnSiteBackgroundElements(site, {"Building", "Road", "Electric", "ElectricBox"});
        std::shared_ptr<IncidentOnsiteItem> pipe = FirstWithId(items, "s_pipe");
        std::shared_ptr<IncidentOnsiteItem> water = FirstWithId(items, "s_water");
        if (pipe) pipe->isActive = true;
        if (water) water->isActive = true;
        // The level rises only if the water item is a work item and there is a pipe, since the
        // pipe being done is what ends the routine. The cast of a missing water item gives null
        // and skips the start.
        if (auto work = std::dynamic_pointer_cast<IncidentWork>(water); work && pipe)
            ScenarioServices::StartRoutine(
                IncreaseWaterLevel(work, pipe, amountOfWaterIncrease, timeBetweenEachWaterIncrease));
        CreateTraffic(*scene);
    } else if (randomWhatsgoing == "workers_electricity") {
        DeactivateOnSiteBackgroundElements(site, {"Building", "Road", "Pipe", "Water"});
        if (auto electricity = FirstWithId(items, "s_electricity")) electricity->isActive = true;
        KeepSpawningElectricalIncidents();
    } else {
        Log::Error(fmt::format("No value: {0} in dictionary", randomWhatsgoing));
    }

    // No more can be switched on than the scene has: 12 wanted with 8 injured items gives 8. The
    // inner max keeps a negative amount from turning into a huge unsigned number.
    const std::size_t active = std::min(injured.size(), static_cast<std::size_t>(std::max(amount, 0)));
    for (std::size_t i = 0; i < active; ++i) {
        injured[i]->isActive = true;
        // Drawn anew for each of the injured, with even odds of needing a hospital.
        injured[i]->needsHospital = GameRandom::Shared().Range(0, 2) == 1;
    }
    // The stage was made from the items before they were switched on.
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene->Onsite.Get())) {
        // The switched-on elements are taken over before the states are updated, so that the
        // update can cover them. A scene whose stage is not an OnsiteScene skips both steps.
        StageElements::TakeSwitchedOnElements(*stage);
        stage->UpdateIsActiveStateOfOnSiteObjs();
    }
    Log::Info(fmt::format("{0}: the site is set for {1} with {2} injured: active {3}", kEventId, randomWhatsgoing,
                          active, ActiveItems(items)));
}

void ConstructionEvent::KeepSpawningElectricalIncidents() {
    // With the call answered the call placed the site: its incident is the
    // call's, and the electrical incidents come around it.
    if (!constructionIncident->HasValue())
        if (std::shared_ptr<Incident> called = ScenarioServices::Calls().CurrentCallIncident())
            constructionIncident->Set(called);
    // Without incidents under this tag only the follow-up incidents are left out; the rest of the
    // site is shaped as usual.
    auto set = incidentsToSpawnList.find(kElectricalIncidents);
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged {1}, the site's power spawns none", kEventId,
                                 kElectricalIncidents));
        return;
    }
    // The action is given the holder, not an incident, which is why the holder is filled above
    // when the call placed the site.
    keepSpawningIncidentsEventAction = std::make_shared<KeepSpawningIncidentsEventAction>(
        set->second, constructionIncident, delayBetweenElectricityIncidents, 1.0f, ActionDelay(), 1.0f, false, 0);
    EnqueueEvent(keepSpawningIncidentsEventAction);
}

// Expects scene.incidentScene to be set, which ChangeValueOfIncident has checked. The road block
// is set in any case; the jam also needs the jam controller and a site location with a road.
void ConstructionEvent::CreateTraffic(Scene& scene) {
    IncidentScene& site = *scene.incidentScene;
    site.roadBlock = 1;
    RoadblockJamController* jams = RoadblockJamController::instance();
    if (!jams || !site.location || !site.location->road) return;
    site.jamTree = jams->StartCongestion(site.location->road, false, RoadblockJamController::DEFAULT_LENGTH);
    // The configured trafficSize is a factor on the size StartCongestion gave: 1 leaves it as it
    // is, 2 doubles it.
    if (site.jamTree) site.jamTree->size *= Section().trafficSize;
}

// The items are taken as shared pointers by value because the routine outlives the call that
// starts it; references could dangle after the first wait. It uses no member of the event.
engine::Routine ConstructionEvent::IncreaseWaterLevel(std::shared_ptr<IncidentWork> water,
                                                      std::shared_ptr<IncidentOnsiteItem> pipe, float amount,
                                                      float interval) {
    // The first increase comes before the first wait. With an amount of 5, an interval of 60 and a
    // pipe done after 150, water is added at 0, 60 and 120, 15 in all, and the check at 180 ends
    // the loop. Work done on the water itself does not stop it.
    while (!pipe->done) {
        water->workAmount += amount;
        co_yield Utils::WaitByGameplayTime(interval);
    }
}
