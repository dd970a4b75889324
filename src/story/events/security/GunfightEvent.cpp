/*
 * Draws the facts of a shooting when the event is built, gives them to the call as planned
 * answers, and later makes the call's scene match them. Overridden answers lead to new head
 * counts, which must be settled before the scene is set up. Once the scene is there, that many
 * suspects and injured are switched on, and the suspects are armed and told to wait for a target.
 * From then on vehicles arriving on the stage drive the suspects' search, without the event taking
 * part.
 */
#include "story/events/security/GunfightEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/collections/WeightedSet.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageElements.h"
#include "story/events/CallScene.h"
#include "story/events/EventIncidents.h"
#include "story/events/SceneItems.h"
#include "units/tasks/TaskExecuter.h"

using engine::Log;

namespace {
const GunfightEventConfig& Section() { return DevSection<EventConfig>().gunfightEventConfig; }

// The integer Range leaves out its upper end, hence the + 1: Draw(3, 5) asks for Range(3, 6) and
// gives 3, 4 or 5.
int32_t Draw(int32_t min, int32_t maxInclusive) { return GameRandom::Shared().Range(min, maxInclusive + 1); }

// A missing key gives an empty string, which OverrideAnswers takes as no answer, so the number
// drawn before stands.
std::string Planned(const std::map<std::string, std::string>& planned, const char* key) {
    auto it = planned.find(key);
    return it == planned.end() ? std::string() : it->second;
}
}  // namespace

GunfightEvent::GunfightEvent(const std::string& eventId, const std::string& callId, const EventParamList& preset)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly), CALL_ID(callId) {
    answers = preset;
    // Must come before the choices below, which pick from these lists; the firearms draw would
    // otherwise index an empty one.
    FillPossibleOutcome();
    const std::string injured = ChooseFromAnswersOrRandom("injured", answers);
    const std::string howMany = ChooseFromAnswersOrRandom("how_many", answers);
    const std::vector<std::string>& classes = possibleOutcome["firearms"];
    // The weapon class is drawn here at random and not looked up in the preset answers.
    randomWeapons = classes[GameRandom::Shared().Range(0, static_cast<int>(classes.size()))];
    injuredNumber = GetInjuredNumber(injured);
    howManyNumber = GetHowManyNumber(howMany);
    // The shooting is on a street of the city.
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        if (std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD); road && !road->unknown)
            if (IncidentSpawner* spawner = IncidentSpawner::Current())
                spawner->locationCluster.insert_or_assign(CALL_ID, *road);
    // The planned answers use the key howmany where the outcome list has how_many; OverrideAnswers
    // looks up the planned form, so the two spellings must not be mixed.
    planedAnswered = {{"injured", injured}, {"howmany", howMany}, {"firearms", randomWeapons}};
}

void GunfightEvent::FillPossibleOutcome() {
    possibleOutcome["injured"] = {"none", "onehurt", "threefive", "morethanfive"};
    possibleOutcome["how_many"] = {"onlyone", "twothree", "morethan"};
    possibleOutcome["firearms"] = {"firearmsguns", "machineguns"};
}

// Turns the caller's wording into a head count, drawing again on each call for the options with a
// range. An unknown option is logged and counts as nobody injured.
int32_t GunfightEvent::GetInjuredNumber(const std::string& option) {
    if (option == "none") return 0;
    if (option == "onehurt") return 1;
    if (option == "threefive") return Draw(3, 5);
    if (option == "morethanfive") return Draw(6, 7);
    Log::Error(fmt::format("No value: {0} in dictionary", option));
    return 0;
}

int32_t GunfightEvent::GetHowManyNumber(const std::string& option) {
    if (option == "onlyone") return 1;
    if (option == "twothree") return Draw(2, 3);
    if (option == "morethan") return Draw(5, 7);
    Log::Error(fmt::format("No value: {0} in dictionary", option));
    return 0;
}

// Called once per suspect, so shooters of one class can carry different weapons. The pistol is in
// both classes, with a weight of its own in each.
std::string GunfightEvent::GetRandomWeapons(const std::string& weaponClass) {
    const GunfightWeaponProbabilityConfig& w = Section().gunfightWeaponProbabilityConfig;
    using Weapon = std::pair<std::string, float>;
    std::vector<Weapon> weapons;
    if (weaponClass == "firearmsguns")
        weapons = {{"e_pistol", w.firearmsguns_e_pistol}, {"e_taser", w.firearmsguns_e_taser},
                   {"e_knife", w.firearmsguns_e_knife}};
    else if (weaponClass == "machineguns")
        weapons = {{"e_shotgun", w.machineguns_e_shotgun}, {"e_rifle", w.machineguns_e_rifle},
                   {"e_pistol", w.machineguns_e_pistol}};
    // Returns before the set is built, so RandomElement is never asked to pick from an empty list;
    // an unknown class leaves the suspect with e_fist.
    if (weapons.empty()) {
        Log::Error(fmt::format("No value: {0} in dictionary", weaponClass));
        return "e_fist";
    }
    WeightedSet<Weapon> set(weapons, [](const Weapon& weapon) { return weapon.second; });
    return set.RandomElement().first;
}

bool GunfightEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(CALL_ID)) {
        Log::Warning(fmt::format("{0}: the call {1} cannot be played in this city, the gunfight does not start",
                                 eventId(), CALL_ID));
        return false;
    }
    return true;
}

void GunfightEvent::OverrideAnswers(const EventParamList& preset) {
    // The base goes first so that the lookups below see the planned answers as it leaves them. The
    // counts are then drawn anew even if the wording is the same: threefive may turn a 3 into a 5.
    ScenarioEvent::OverrideAnswers(preset);
    if (std::string injured = Planned(planedAnswered, "injured"); !injured.empty())
        injuredNumber = GetInjuredNumber(injured);
    if (std::string howMany = Planned(planedAnswered, "howmany"); !howMany.empty())
        howManyNumber = GetHowManyNumber(howMany);
}

void GunfightEvent::StartEvent() {
    EnqueueCallScene(*this, CALL_ID, 0, Section().useCallScheduling,
                     &GunfightEvent::gunfightIncident, &GunfightEvent::ChangeValueOfIncident);
}

void GunfightEvent::ChangeValueOfIncident() {
    // If the holder is still empty, the incident of the current call is taken, so this has to run
    // while that call is the current one.
    if (!gunfightIncident->HasValue()) gunfightIncident->Set(ScenarioServices::Calls().CurrentCallIncident());
    Scene* scene = EventIncidents::FirstLiveScene(gunfightIncident->responseObject);
    if (!scene || !scene->incidentScene) {
        Log::Warning(fmt::format("{0}: the call's scene is not on the map, it stays as it is", eventId()));
        return;
    }
    const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items = scene->incidentScene->onsiteItems;
    int32_t suspects = 0, injured = 0;
    for (const auto& item : items) {
        // Elements are switched on in list order up to the drawn number. With howManyNumber at 3
        // and two suspects in the scene both are switched on and the count ends at 2. Those beyond
        // the number keep their state; none is switched off here.
        if (std::dynamic_pointer_cast<IncidentSuspect>(item) && suspects < howManyNumber) {
            item->isActive = true;
            ++suspects;
        } else if (std::dynamic_pointer_cast<IncidentInjured>(item) && injured < injuredNumber) {
            item->isActive = true;
            ++injured;
        }
    }
    auto* stage = dynamic_cast<OnsiteScene*>(scene->Onsite.Get());
    if (stage) {
        // The stage was made from the elements before they were switched on.
        StageElements::TakeSwitchedOnElements(*stage);
        // Has to follow TakeSwitchedOnElements, or the suspects switched on above could be missing
        // from this list and stay without a weapon and a task.
        for (SuspectObject* suspect : OnsiteLogic::GetSuspects(*stage)) {
            suspect->suspect->weapon = GetRandomWeapons(randomWeapons);
            if (TaskExecuter* runner = suspect->FighterRunner())
                runner->EnqueueTask(std::make_shared<WaitForTargetTask>(*suspect, *stage));
        }
        // Tied to the stage: each vehicle arriving while it lasts renews the
        // suspects' search, whatever becomes of the event.
        engine::Handle<engine::Component> life(stage);
        stage->VehicleEnterOnSite.Subscribe(stage, [life] {
            if (auto* live = dynamic_cast<OnsiteScene*>(life.Get())) TargetPolice(*live);
        });
        stage->UpdateIsActiveStateOfOnSiteObjs();
    }
    // Logs the numbers really switched on, which can be lower than those drawn.
    Log::Info(fmt::format("{0}: the scene is set for {1} shooters with {2} and {3} injured: active {4}", eventId(),
                          suspects, randomWeapons, injured, ActiveItems(items)));
}

// Static, so the arrival handler needs only the stage. The suspects are listed afresh on each
// arrival, and one without a task runner is passed over.
void GunfightEvent::TargetPolice(OnsiteScene& stage) {
    for (SuspectObject* suspect : OnsiteLogic::GetSuspects(stage))
        if (TaskExecuter* runner = suspect->FighterRunner())
            runner->EnqueueTask(std::make_shared<FindTargetTask>(*suspect, stage, false));
}
