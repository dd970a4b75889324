/*
 * Draws one case of a road event and later trims the call's prepared scene to match it. The
 * constructors settle the case, the planned answers and the road point; StartEvent queues the call
 * and hands over ChangeConversationScene, which applies the stored case to the live scene. Because
 * the answers and the scene values come from the same stored draw, what the caller says and what
 * stands on the road agree. Drawing again between the two steps would break that.
 */
#include "story/events/RoadAccidentEvents.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/Navigation.h"
#include "model/game/LevelDataHelper.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageElements.h"
#include "story/events/CallScene.h"
#include "story/events/EventIncidents.h"
#include "story/events/SceneItems.h"

using engine::Log;

namespace {
const BusEventConfig& BusSection() { return DevSection<EventConfig>().busEventConfig; }
const TrafficEventConfig& TrafficSection() { return DevSection<EventConfig>().trafficEventConfig; }

// Range excludes its upper bound, so the list's size is the right limit for an index. An empty
// list gives an empty string and uses no draw.
std::string Draw(const std::vector<std::string>& options) {
    return options.empty() ? std::string() : options[GameRandom::Shared().Range(0, static_cast<int>(options.size()))];
}

// Inclusive(6, 9) asks for Range(6, 10) and so gives 6, 7, 8 or 9. Bounds that are equal or
// reversed give min without a draw.
int32_t Inclusive(int32_t min, int32_t max) { return max <= min ? min : GameRandom::Shared().Range(min, max + 1); }
// Here max itself is left out: Exclusive(2, 4) gives 2 or 3. Equal or reversed bounds give min, so
// a fixed amount can be written as two equal numbers.
int32_t Exclusive(int32_t min, int32_t max) { return max <= min ? min : GameRandom::Shared().Range(min, max); }

// The scene held by the event when it placed the call itself, else the call window's.
Scene* SceneOf(const std::shared_ptr<IncidentHolder>& holder) {
    return holder && holder->HasValue() ? EventIncidents::FirstLiveScene(holder->responseObject)
                                        : EventIncidents::FirstLiveScene(ScenarioServices::Calls().CurrentCallIncident());
}

void Hide(IncidentScene& site, const std::vector<std::string>& elements) {
    for (const std::string& element : elements) site.SetBackgroundElement(element, 0);
}

// Switches on the first n items of the kind, in item order; answers how many.
template <class Kind>
int32_t SwitchOnFirst(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items, int32_t n) {
    // An item that is already active still uses up one of the n places, and items past the first n
    // keep the state they had. When the scene holds fewer of the kind than asked for, the answer
    // is smaller than n: 7 wanted with 5 present gives 5. Zero or a negative n switches on
    // nothing.
    int32_t on = 0;
    for (const auto& item : items)
        if (on < n && std::dynamic_pointer_cast<Kind>(item)) {
            item->isActive = true;
            ++on;
        }
    return on;
}

void StoreRoadPoint(const std::string& callId) {
    // Without a city, a known road point or a spawner, nothing is stored and an earlier point for
    // the call stays. Otherwise the new point replaces the earlier one.
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        if (std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD); road && !road->unknown)
            if (IncidentSpawner* spawner = IncidentSpawner::Current())
                spawner->locationCluster.insert_or_assign(callId, *road);
}

// The stage was made from the items before they were switched on.
void Refresh(Scene& scene) {
    // The stage must take in the newly active items before it updates their objects. A scene
    // without such a stage keeps only the flags set on its items.
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get())) {
        StageElements::TakeSwitchedOnElements(*stage);
        stage->UpdateIsActiveStateOfOnSiteObjs();
    }
}
}  // namespace

// ---- the bus accident ---------------------------------------------------------

BusEvent::BusEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly), CALL_ID(callId) {
    // The options must be filled before the draw: possibleOutcome["what"] would otherwise be an
    // empty list and the drawn case an empty string. OwnScenesOnly keeps the base constructor from
    // collecting incident types by tag.
    FillPossibleOutcome();
    randomWhat = Draw(possibleOutcome["what"]);
    sceneParameters = BusSection().useSceneParametersFromConfig ? GetSceneParametersFromConfig(randomWhat)
                                                                : GetSceneParameters(randomWhat);
    // This also sets randomWhere, so it has to run before planedAnswered copies that value.
    std::optional<Location> location = GetLocationOfIncident();
    planedAnswered = {{"where", randomWhere}, {"injured", sceneParameters.injuredId}, {"what", randomWhat}};
    if (IncidentSpawner* spawner = IncidentSpawner::Current()) {
        // With no road found, a point left by an earlier event for the same call is removed, so
        // this call does not inherit it.
        if (location)
            spawner->locationCluster.insert_or_assign(CALL_ID, *location);
        else
            spawner->locationCluster.erase(CALL_ID);
    }
}

void BusEvent::FillPossibleOutcome() {
    possibleOutcome["where"] = {"w_highway", "w_major", "w_minor"};
    possibleOutcome["injured"] = {"injured_some", "injured_small", "injured_medium"};
    possibleOutcome["what"] = {"what_bus", "what_busa", "what_2bus", "what_cars", "what_truck"};
}

BusEvent::SceneParameters BusEvent::GetSceneParameters(const std::string& what) {
    // The third value lists the props to hide, which are those of the other cases. For "what_2bus"
    // it names Car, Truck and Car2 but neither Bus nor Bus2, so both buses stay, with 10 to 14
    // injured.
    if (what == "what_bus") return {"injured_small", Inclusive(6, 9), {"Bus2", "Car", "Truck"}};
    if (what == "what_busa") return {"injured_small", Inclusive(6, 9), {"Car", "Bus2", "Car2", "Truck"}};
    if (what == "what_cars") return {"injured_some", Inclusive(2, 4), {"Bus", "Bus2", "Truck"}};
    if (what == "what_2bus") return {"injured_medium", Inclusive(10, 14), {"Car", "Truck", "Car2"}};
    if (what == "what_truck") return {"injured_some", Inclusive(2, 4), {"Car", "Car2", "Bus", "Bus2"}};
    Log::Error(fmt::format("No value: {0} in dictionary", what));
    return {};
}

BusEvent::SceneParameters BusEvent::GetSceneParametersFromConfig(const std::string& what) {
    const BusEventConfig& config = BusSection();
    // Starting at the bus entry gives an unknown answer something valid to read after the error is
    // logged, so the pointer is never null.
    const BusEventSceneParameters* entry = &config.SceneParametersOption_What_Bus;
    if (what == "what_busa")
        entry = &config.SceneParametersOption_What_Busa;
    else if (what == "what_cars")
        entry = &config.SceneParametersOption_What_Cars;
    else if (what == "what_2bus")
        entry = &config.SceneParametersOption_What_2Bus;
    else if (what == "what_truck")
        entry = &config.SceneParametersOption_What_Truck;
    else if (what != "what_bus")
        Log::Error(fmt::format("No value: {0} in dictionary", what));
    // The configured maximum is not reached: bounds of 6 and 9 give 6 to 8, while the built-in
    // table's Inclusive(6, 9) can also give 9.
    return {entry->injuredConversationId, Exclusive(entry->minAmountOfInjured, entry->maxAmountOfInjured),
            entry->onSiteBackgroundElementsIdToDeactivate};
}

std::string BusEvent::WhereForRoadClass(int32_t roadClass) {
    // The classes split at 20 and 30: 19 and below is a highway, 20 to 29 a major road, 30 and
    // above a minor one.
    if (roadClass > 29) return "w_minor";
    if (roadClass >= 20) return "w_major";
    return "w_highway";
}

std::optional<Location> BusEvent::GetLocationOfIncident() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    std::optional<Location> road = city ? city->GetPoiOfType(PoiType::ROAD) : std::nullopt;
    // A point without its road is refused as well, because roadClass is read from it below. The
    // failure is remembered in canSpawnEvent and reported later by CheckPrerequisites, since the
    // constructor cannot refuse to make the event.
    if (!road || road->unknown || !road->road) {
        canSpawnEvent = false;
        return std::nullopt;
    }
    randomWhere = WhereForRoadClass(road->road->roadClass);
    return road;
}

bool BusEvent::CheckPrerequisites() {
    if (!canSpawnEvent) {
        Log::Warning(fmt::format("{0}: no road in this city, the accident does not start", eventId()));
        return false;
    }
    if (!ScenarioServices::Calls().CanSpawnCall(CALL_ID)) {
        Log::Warning(fmt::format("{0}: the call {1} cannot be played in this city, the accident does not start",
                                 eventId(), CALL_ID));
        return false;
    }
    return true;
}

void BusEvent::StartEvent() {
    const BusEventConfig& config = BusSection();
    // The holder passed here is the one SceneOf looks into when ChangeConversationScene runs.
    EnqueueCallScene(*this, CALL_ID, config.delayBeforeCallStart, config.useCallScheduling, &BusEvent::busIncident,
                     &BusEvent::ChangeConversationScene);
}

void BusEvent::ChangeConversationScene() {
    Scene* scene = SceneOf(busIncident);
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the call's scene is not on the map, it stays as it is", eventId()));
        return;
    }
    // Order matters from here on: the flags of props and injured are set first, and Refresh comes
    // last to carry them to a stage that already exists.
    IncidentScene& site = *scene->incidentScene;
    Hide(site, sceneParameters.onSiteBackgroundElementsIdToDeactivate);
    const int32_t injured = SwitchOnFirst<IncidentInjured>(site.onsiteItems, sceneParameters.amountOfInjured);
    Refresh(*scene);
    Log::Info(fmt::format("{0}: the scene is set for {1} on {2}: {3} injured, active {4}", eventId(), randomWhat,
                          randomWhere, injured, ActiveItems(site.onsiteItems)));
}

// ---- the traffic jam ----------------------------------------------------------

const std::vector<std::string> TrafficEvent::firstConversationElementIds{"1_lights", "1_crash", "1_collision",
                                                                         "1_sewers", "1_tram",  "1_roadworks"};

TrafficEvent::TrafficEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly), CALL_ID(callId) {
    FillPossibleOutcome();
    // The call always opens at the lights: its other causes are in the call, not drawn.
    randomFirstConversationElementId = "1_lights";
    // Sets randomWhat and the work lists from the cause, so it must come after the cause is chosen
    // and before randomWhat is adjusted below.
    SetOnSiteParameter(randomFirstConversationElementId);
    std::string injured = Draw(possibleOutcome["injured"]);
    const std::string traffic = Draw(possibleOutcome["traffic"]);
    // These two causes have nobody hurt, whatever was drawn. The answer and the amount are changed
    // together so that the caller does not report injured who are missing from the scene.
    if (randomFirstConversationElementId == "1_roadworks" || randomFirstConversationElementId == "1_lights") {
        amountOfInjured = 0;
        injured = "injured_none";
    } else {
        amountOfInjured = GetInjuredAmount(injured);
    }
    amountOfTraffic = GetTrafficAmount(traffic);
    // An amount of 0 can also come from the draw itself, through "injured_none" or bounds that
    // yield 0, so this test looks at the final number and not at the cause.
    if (amountOfInjured == 0 && randomWhat == "whatmedpol") randomWhat = "whatpol";
    StoreRoadPoint(CALL_ID);
    planedAnswered = {{"injured", injured}, {"traffic", traffic}, {"what", randomWhat}};
}

void TrafficEvent::FillPossibleOutcome() {
    possibleOutcome["injured"] = {"injured_none", "injured_few", "injured_several"};
    possibleOutcome["traffic"] = {"traffic_cross", "traffic_roadhuge", "traffic_roadmedium"};
}

void TrafficEvent::SetOnSiteParameter(const std::string& line) {
    const TrafficEventOnSiteConfig& onSite = TrafficSection().OnSiteConfig;
    const TrafficEventOnSiteParametersConfig* entry = nullptr;
    if (line == "1_lights") entry = &onSite.onSite_lights;
    else if (line == "1_tram") entry = &onSite.onSite_tram;
    else if (line == "1_roadworks") entry = &onSite.onSite_roadworks;
    else if (line == "1_sewers") entry = &onSite.onSite_sewers;
    else if (line == "1_crash") entry = &onSite.onSite_crash;
    else if (line == "1_collision") entry = &onSite.onSite_collision;
    // For an unknown line only randomWhat is given a value; the police work and both lists keep
    // what they held.
    if (!entry) {
        Log::Error(fmt::format("Value: {0} isn't handel", line));
        randomWhat = "whatpol";
        return;
    }
    policeWorkModifier = entry->policeWorkAmount;
    randomWhat = entry->randomWhat;
    techWorkToActivate = entry->techWorkToActivate;
    onSiteBackgroundElementsToDeactivate = entry->onSiteBackgroundElementsToDeactivate;
}

int32_t TrafficEvent::GetInjuredAmount(const std::string& option) {
    const TrafficEventInjuredConfig& config = TrafficSection().InjuredConfig;
    // Bounds of 1 and 3 would give 1 or 2 injured, as the configured maximum is left out.
    if (option == "injured_few") return Exclusive(config.injured_few.minAmount, config.injured_few.maxAmount);
    if (option == "injured_several")
        return Exclusive(config.injured_several.minAmount, config.injured_several.maxAmount);
    // Covers "injured_none" and any unknown option.
    return 0;
}

float TrafficEvent::GetTrafficAmount(const std::string& option) {
    const TrafficEventConfig& config = TrafficSection();
    if (option == "traffic_cross") return config.trafficAmount_traffic_cross;
    if (option == "traffic_roadhuge") return config.trafficAmount_traffic_roadhuge;
    if (option == "traffic_roadmedium") return config.trafficAmount_traffic_roadmedium;
    // The result is a factor on the jam's size, so 1 leaves the jam as it was started.
    return 1;
}

bool TrafficEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(CALL_ID)) {
        Log::Warning(fmt::format("{0}: the call {1} cannot be played in this city, the jam does not start", eventId(),
                                 CALL_ID));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void TrafficEvent::StartEvent() {
    // Besides the holder and the callback, the call is told which line to open with, the same line
    // the on-site values were chosen by.
    EnqueueCallScene(*this, CALL_ID, 0, TrafficSection().useCallScheduling, &TrafficEvent::trafficIncident,
                     &TrafficEvent::ChangeConversationScene, randomFirstConversationElementId);
}

void TrafficEvent::ChangeConversationScene() {
    Scene* scene = SceneOf(trafficIncident);
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the call's scene is not on the map, it stays as it is", eventId()));
        return;
    }
    IncidentScene& site = *scene->incidentScene;
    const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items = site.onsiteItems;
    // The road counts as blocked even when no jam can be started, which happens without a
    // controller or without a road at the scene's location.
    site.roadBlock = 1;
    RoadblockJamController* jams = RoadblockJamController::instance();
    if (jams && site.location && site.location->road) {
        site.jamTree = jams->StartCongestion(site.location->road, false, 1100);
        // StartCongestion may give no jam, so the result is tested before its size is scaled. The
        // factor is applied to the size the jam was started with.
        if (site.jamTree) site.jamTree->size *= amountOfTraffic;
    }
    for (const auto& item : items)
        if (auto work = std::dynamic_pointer_cast<IncidentPoliceWork>(item)) {
            work->isActive = true;
            // The amount is scaled in place, so this method must run once per scene: with a
            // modifier of 3, 10 becomes 30, and a second run would make it 90. The break after it
            // limits the change to the first police work item.
            work->workAmount *= static_cast<float>(policeWorkModifier);
            break;
        }
    Hide(site, onSiteBackgroundElementsToDeactivate);
    const int32_t injured = SwitchOnFirst<IncidentInjured>(items, amountOfInjured);
    // Technical work is picked by id, not by count as the injured are. An item needs both the
    // right type and a listed id, and the others keep their state.
    for (const auto& item : items)
        if (std::dynamic_pointer_cast<IncidentTechWork>(item) &&
            std::find(techWorkToActivate.begin(), techWorkToActivate.end(), item->id) != techWorkToActivate.end())
            item->isActive = true;
    Refresh(*scene);
    Log::Info(fmt::format("{0}: the scene is set for {1}, {2}: road block {3}, jam {4}, {5} injured, active {6}",
                          eventId(), randomFirstConversationElementId, planedAnswered["traffic"], site.roadBlock,
                          site.jamTree ? "started" : "none", injured, ActiveItems(items)));
}
