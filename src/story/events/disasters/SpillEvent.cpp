/*
 * Draws the facts of a road accident and makes the accident's scene agree with them. The
 * constructor draws the options and hands the same strings out as planned answers; StartEvent
 * queues the call, and ChangeValueOfIncident follows it and passes the live scene to Shape. The
 * option strings tie the parts together: the lists in FillPossibleOutcome, the lookups in
 * InjuredFor and RoadBlockFor and the branches in Shape have to use the same spelling.
 */
#include "story/events/disasters/SpillEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "story/events/EventIncidents.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/game/LevelDataHelper.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageElements.h"
#include "story/events/CallScene.h"
#include "story/events/SceneItems.h"

using engine::Log;

namespace {
const SpillEventConfig& Section() { return DevSection<EventConfig>().spillEventConfig; }

// The upper bound of Range is exclusive, so three options give index 0, 1 or 2. An empty list
// gives an empty string without a draw.
std::string Draw(const std::vector<std::string>& options) {
    return options.empty() ? std::string() : options[GameRandom::Shared().Range(0, static_cast<int>(options.size()))];
}

// An integer from min inclusive to max exclusive; the minimum when they meet.
int32_t Between(int32_t min, int32_t max) { return max <= min ? min : GameRandom::Shared().Range(min, max); }

// Gives the first work item with this id, or null when the scene has none; Shape then skips that
// part.
std::shared_ptr<IncidentWork> Work(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items, const char* id) {
    for (const auto& item : items)
        if (auto work = std::dynamic_pointer_cast<IncidentWork>(item); work && work->id == id) return work;
    return nullptr;
}
}  // namespace

SpillEvent::SpillEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly), CALL_ID(callId) {
    // The lists must be filled before the draws below, which would otherwise find them empty.
    FillPossibleOutcome();
    // The call's scene lies on a road of the city.
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        if (std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD); road && !road->unknown)
            if (IncidentSpawner* spawner = IncidentSpawner::Current())
                spawner->locationCluster.insert_or_assign(CALL_ID, *road);
    randomHappen = Draw(possibleOutcome["happen"]);
    randomInjured = Draw(possibleOutcome["injured"]);
    randomCont = Draw(possibleOutcome["cont"]);
    randomTraffic = Draw(possibleOutcome["traffic"]);
    // randomLeak is not drawn but keeps the value it has in the class, so the leak answer is
    // fixed.
    planedAnswered = {{"happen", randomHappen},
                      {"injured", randomInjured},
                      {"cont", randomCont},
                      {"leak", randomLeak},
                      {"traffic", randomTraffic}};
}

void SpillEvent::FillPossibleOutcome() {
    possibleOutcome["happen"] = {"happen_slide", "happen_car", "happen_truck"};
    possibleOutcome["injured"] = {"injured_none", "injured_medium", "injured_big"};
    possibleOutcome["cont"] = {"cont_petrol", "cont_oil",   "cont_chemicals", "cont_beer",
                               "cont_water",  "cont_milk", "cont_drink"};
    possibleOutcome["leak"] = {"leak_no", "leak_dontknow", "leak_leak", "leak_all"};
    possibleOutcome["traffic"] = {"traffic_none", "traffic_diffy", "traffic_blocked"};
}

bool SpillEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(CALL_ID)) {
        Log::Warning(fmt::format("{0}: the call {1} cannot be played in this city, the spill does not start", eventId(),
                                 CALL_ID));
        return false;
    }
    return true;
}

void SpillEvent::StartEvent() {
    EnqueueCallScene(*this, CALL_ID, 0, Section().useCallScheduling,
                     &SpillEvent::spillIncident, &SpillEvent::ChangeValueOfIncident);
}

// Maps an answer to a number of injured from the configuration. The upper bounds are exclusive: a
// minimum of 2 and a maximum of 5 give 2, 3 or 4, while equal bounds give the minimum. Even
// injured_none reads a configured amount, so it need not be 0.
int32_t SpillEvent::InjuredFor(const std::string& injured) {
    const SpillEventAmountOfInjuredConfig& amounts = Section().AmountOfInjuredConfig;
    if (injured == "injured_none") return amounts.injured_small;
    if (injured == "injured_medium") return Between(amounts.injured_medium_min, amounts.injured_medium_max);
    if (injured == "injured_big") return Between(amounts.injured_big_min, amounts.injured_big_max);
    return -1;
}

float SpillEvent::RoadBlockFor(const std::string& traffic) {
    const SpillEventRoadBlockAmountConfig& amounts = Section().RoadBlockAmountConfig;
    if (traffic == "traffic_none") return amounts.traffic_none;
    if (traffic == "traffic_diffy") return amounts.traffic_diffy;
    if (traffic == "traffic_blocked") return amounts.traffic_blocked;
    // An unknown answer gives 0, which as a factor in Shape shrinks the jam's size to nothing.
    Log::Error(fmt::format("No value: {0} in dictionary", traffic));
    return 0;
}

void SpillEvent::ChangeValueOfIncident() {
    Scene* scene = spillIncident->HasValue() ? EventIncidents::FirstLiveScene(spillIncident->responseObject)
                                             : EventIncidents::FirstLiveScene(ScenarioServices::Calls().CurrentCallIncident());
    // Shape dereferences incidentScene without a test, so a scene lacking it is turned away here.
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the call's scene is not on the map, it stays as it is", eventId()));
        return;
    }
    Shape(*scene);
}

void SpillEvent::Shape(Scene& scene) {
    IncidentScene& site = *scene.incidentScene;
    const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items = site.onsiteItems;

    // The road is marked as blocked for any answer but traffic_none, even when no jam can be made:
    // that also needs a controller and a road at the location.
    if (randomTraffic != "traffic_none") {
        site.roadBlock = 1;
        RoadblockJamController* jams = RoadblockJamController::instance();
        if (jams && site.location && site.location->road) {
            site.jamTree = jams->StartCongestion(site.location->road, false, 1100);
            // The answer scales the size the jam came with: 40 and a factor of 0.5 leave 20.
            if (site.jamTree) site.jamTree->size *= RoadBlockFor(randomTraffic);
        }
    }

    std::shared_ptr<IncidentSuspect> driver;
    // The cast result is assigned on each pass, so driver is null after the loop when no item is a
    // suspect.
    for (const auto& item : items)
        if ((driver = std::dynamic_pointer_cast<IncidentSuspect>(item))) break;
    int32_t injured = InjuredFor(randomInjured);
    // The -1 of an unknown answer is turned into 0, so the loop below switches nobody on.
    if (injured < 0) {
        Log::Error(fmt::format("No value: {0} in dictionary", randomInjured));
        injured = 0;
    }
    // A driver hurt in the crash is no longer the one to question.
    if (driver && (randomInjured == "injured_medium" || randomInjured == "injured_big")) driver->isActive = false;
    int32_t activated = 0;
    // Ends at the wanted number or when the scene runs out of persons: 5 wanted with 3 in the
    // scene gives 3.
    for (const auto& item : items)
        if (auto person = std::dynamic_pointer_cast<IncidentInjured>(item); person && activated < injured) {
            person->isActive = true;
            ++activated;
        }

    std::shared_ptr<IncidentWork> crash = Work(items, "techWork1");
    if (crash) {
        crash->isActive = true;
        // The background vehicles that have no part in the accident are set to 0: both for a
        // slide, one for a collision. The work amount is set outright here and replaces the
        // scene's own.
        if (randomHappen == "happen_slide") {
            site.SetBackgroundElement("car", 0);
            site.SetBackgroundElement("secondTanker", 0);
            crash->workAmount = 400;
        } else if (randomHappen == "happen_car") {
            site.SetBackgroundElement("secondTanker", 0);
            crash->workAmount = 700;
        } else if (randomHappen == "happen_truck") {
            site.SetBackgroundElement("car", 0);
            crash->workAmount = 1000;
        } else {
            Log::Error(fmt::format("No value: {0} in switch", randomHappen));
        }
    }
    std::shared_ptr<IncidentWork> load = Work(items, "techWork2");
    if (load) {
        load->isActive = true;
        // Petrol and oil add 300 to the scene's own amount, so 500 becomes 800; the other loads
        // leave it alone. Petrol also switches on the first timer, if there is one.
        if (randomCont == "cont_petrol") {
            load->workAmount += 300;
            if (!site.timers.empty() && site.timers.front()) site.timers.front()->isActive = true;
        } else if (randomCont == "cont_oil") {
            load->workAmount += 300;
        }
        // Comes after the switch-on above and overrides it; the added work and the petrol timer
        // stay as set.
        if (randomLeak == "leak_no") load->isActive = false;
    }
    // The stage was made from the items before they were switched on.
    if (auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get())) {
        StageElements::TakeSwitchedOnElements(*stage);
        stage->UpdateIsActiveStateOfOnSiteObjs();
    }
    Log::Info(fmt::format("{0}: the scene is set for {1}, {2}, {3}, {4}: road block {5}, {6} injured, active {7}",
                          eventId(), randomHappen, randomInjured, randomCont, randomTraffic, site.roadBlock, activated,
                          ActiveItems(items)));
}
