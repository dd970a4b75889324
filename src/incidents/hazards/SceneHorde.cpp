/*
 * Runs a zombie horde on the city map: its walk, its trail of dots, its size and its fights with
 * units. Trigger events on the dots fill the contact list, and the per-frame update reads that
 * list to halt the walk and to start or release fights. Size changes go through DealDamageToHorde,
 * negative damage meaning growth, and reach the dots through Decrease; when the main dot hides,
 * RemoveMainDot marks the horde dead and closes its scene. Init has to run before the first
 * update, since it sets the config, the scene and the main dot.
 */
#include "incidents/hazards/SceneHorde.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "citybuilder/loading/POIObject.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/hazards/HordeTargetSeeker.h"
#include "incidents/hazards/HordeTemplates.h"
#include "incidents/hazards/ZombieSpawner.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"
#include "units/unit/Unit.h"

Seam<IHordeSites> SceneHorde::sites{"SceneHorde::sites"};

namespace {

float GameTimeStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}


}  // namespace

// A scene without a site counts as having no squads.
int IHordeSites::SquadsCount(Scene& scene) {
    IUnitOnsite* site = scene.Site();
    return site ? site->SquadsCount() : 0;
}

// ---- HordeDot ---------------------------------------------------------------

void HordeDot::Init(SceneHorde& horde, float dotSize, bool isMainDot) {
    sceneHorde = engine::Handle<SceneHorde>(&horde);
    size = dotSize;
    isMain = isMainDot;
    transform()->SetLocalScale({size, size, size});
    // From here on Init undoes what Decrease switches off when it hides a dot: the flag, the
    // trigger and the visual.
    hideDot = false;
    if (engine::TriggerArea* trigger = col.Get()) trigger->SetEnabled(true);
    if (engine::GameObject* visual = dotObject.Get()) {
        visual->SetActive(true);
        visual->transform()->SetLocalPosition(isMainDot ? MAIN_DOT_POS : SUB_DOT_POS);
    }
    if (HordeTargetSeeker* seeker = targetSeeker.Get()) {
        // Trailing dots keep their seeker object inactive and without a config, so the main dot
        // alone looks for targets.
        seeker->gameObject()->SetActive(isMainDot);
        if (isMainDot) seeker->Init(horde.config);
    }
    wasCreatEvent = false;
}

void HordeDot::Start() {
    if (engine::TriggerArea* trigger = col.Get()) {
        entered_ = trigger->Entered.Subscribe([this](engine::PlaneCollider* c) { OnEnter(c); });
        exited_ = trigger->Exited.Subscribe([this](engine::PlaneCollider* c) { OnExit(c); });
    }
}

// Frees the units that touched this dot if it goes while still tied to a horde. Decrease and
// SceneHorde::OnDestroy clear the handle first, which makes this a no-op on their paths.
void HordeDot::OnDestroy() {
    if (SceneHorde* horde = sceneHorde.Get()) horde->RemoveDot(*this);
}

// Works in two stages, so a dot can be hidden and still exist. With a small threshold of 0.4 and a
// destroy threshold of 0.2, a dot at 0.5 that loses 0.15 is hidden at 0.35 and is destroyed once
// later losses bring it to 0.2. A negative amount makes the dot larger.
void HordeDot::Decrease(float amount, bool destroy) {
    SceneHorde* horde = sceneHorde.Get();
    if (!horde) return;
    size -= amount;
    // The hideDot test lets this block run once per Init, so the horde's scene is not closed again
    // by later calls.
    if ((size <= horde->config.sizeSmallDotsTreshold || destroy) && !hideDot) {
        hideDot = true;
        if (engine::GameObject* visual = dotObject.Get()) visual->SetActive(false);
        horde->RemoveMainDot(*this);
        if (engine::TriggerArea* trigger = col.Get()) trigger->SetEnabled(false);
    }
    if (size <= horde->config.sizeDestroyTreshold) {
        // The contacts are released while the horde is still known; the handle is then cleared so
        // that OnDestroy does not repeat the removal.
        horde->RemoveDot(*this);
        sceneHorde = {};
        engine::Object::Destroy(gameObject());
    } else if (horde->config.scaleDots) {
        transform()->SetLocalScale({size, size, size});
    }
}

void HordeDot::OnEnter(engine::PlaneCollider* other) {
    SceneHorde* horde = sceneHorde.Get();
    if (!horde || !other || !other->gameObject()) return;
    // With either flag set the dot takes no new contacts, but OnExit does not look at the flags,
    // so units can still be let go.
    if (wasCreatEvent || horde->wasCreatEvent) {
        engine::Log::Warning("HordeDot: the horde has started its event zone already");
        return;
    }
    // The order of the tests matters: a collider under a Unit is a contact and nothing else, and
    // scene markers are told by their tag before a station is looked for.
    if (Unit* unit = engine::GetComponentInParents<Unit>(other->gameObject())) {
        horde->AddUnit(*unit, *this);
        return;
    }
    if (other->gameObject()->tag == SceneMarkerTemplate::kDotTag) {
        horde->ManageScene(engine::GetComponentInParents<::Scene>(other->gameObject()));
        return;
    }
    if (POIObject* station = engine::GetComponentInParents<POIObject>(other->gameObject())) {
        GameManager* manager = GameManager::instance();
        // A null city is accepted here: field stations and bought stations are dealt with before
        // the city is needed.
        ReachStation(*station, manager ? manager->cityArea.get() : nullptr);
    }
}

void HordeDot::ReachStation(POIObject& station, CityArea* city) {
    if (!station.IsStation()) return;
    if (auto* field = dynamic_cast<POIDeployed*>(&station)) {
        field->DestroyStation();
        return;
    }
    // A station the player bought goes the way its sale would, without the money.
    if (SellFacilityButton* button = SellFacilityButton::Among(*station.gameObject())) {
        button->RemovePoi();
        return;
    }
    if (!city) return;
    const engine::Vector3 at = station.transform()->position();
    // The event zone needs a district under the station. A last station outside every district is
    // disabled like any other.
    if (CheckLastStation(*city, station.poiType)) {
        if (city->GetDistrictForPoint({at.x, at.z})) {
            EventZoneInteraction::eventZones.Get().InvokeEventZone(*this, station);
            return;
        }
        engine::Log::Info("no InvokeEventZone just DisablePoi for not last station");
    }
    city->DisablePoi(station, false);
}

bool HordeDot::CheckLastStation(const CityArea& city, PoiType poiType) {
    // Stations stand in land districts: a water district's points answer no
    // typed lists.
    int usable = 0;
    // Objects that are not an OsmPOI fail the cast and are not counted. Two usable stations give
    // false and the one reached is simply disabled; with one or none the answer is true.
    for (const auto& object : city.GetPoisOfType(poiType)) {
        auto point = std::dynamic_pointer_cast<OsmPOI>(object);
        if (point && !point->GetMarkFull() && point->id >= -99999) ++usable;
    }
    return usable < 2;
}

void HordeDot::DeleteHordeDotForEvent() {
    SceneHorde* horde = sceneHorde.Get();
    if (!horde) return;
    engine::Log::Info("DeleteHordeDotForEvent");
    ::Scene* marker = horde->scene.Get();
    if (marker && marker->incidentScene) marker->incidentScene->AddAarReport("aar_horde_zone");
    // Must be set before the damage below: the blow runs through Decrease into RemoveMainDot,
    // which reads this flag to choose between Ignore and Solve.
    horde->removeMainDotSolve = false;
    if (marker) marker->shoudShowPoint = false;
    // Far more than a horde's size, so the count drops to 0 and the main dot hides within this
    // call. With a start size of 1000 the shrink is about 100000 times the full share, which
    // normally takes the trailing dots below their thresholds too.
    horde->DealDamageToHorde(99999999);
}

std::string HordeDot::PoiTypeToString(PoiType poiType) {
    switch (poiType) {
        case PoiType::HOSPITAL: return "H";
        case PoiType::POLICE_STATION: return "P";
        case PoiType::FIRE_STATION: return "F";
        default: return {};
    }
}

PoiType HordeDot::StringToPoiType(const std::string& text) {
    if (text == "H") return PoiType::HOSPITAL;
    if (text == "P") return PoiType::POLICE_STATION;
    if (text == "F") return PoiType::FIRE_STATION;
    return PoiType::NONE;
}

// Leaving one dot need not end the contact, because RemoveUnit keeps the unit while it touches
// another dot.
void HordeDot::OnExit(engine::PlaneCollider* other) {
    SceneHorde* horde = sceneHorde.Get();
    if (!horde || !other || !other->gameObject()) return;
    if (Unit* unit = engine::GetComponentInParents<Unit>(other->gameObject())) horde->RemoveUnit(*unit, *this);
}

// ---- SceneHorde -------------------------------------------------------------

void SceneHorde::Init(::Scene& parentScene, std::optional<engine::Vector3> initTarget, HordeConfig hordeConfig) {
    // The parameter is moved from, so everything below reads the member. SpawnDot needs it filled
    // in already, for the template name and for the seeker's Init.
    config = std::move(hordeConfig);
    scene = engine::Handle<::Scene>(&parentScene);
    // The horde hangs on the scene marker at offset zero. GetPosition therefore follows the
    // marker's walk with no code here to move it.
    transform()->SetParent(parentScene.transform(), false);
    transform()->SetLocalPosition({0, 0, 0});
    isStopped = dead = false;
    if (parentScene.incidentScene) parentScene.incidentScene->horde = true;
    // Both start at the present position, so the first update does not take the distance from the
    // map's origin as a walked step.
    lastFramePosition = lastSpawnPosition = GetPosition();
    dots.clear();
    startScale = config.mainDotScale;
    HordeDot* main = SpawnDot(GetPosition(), startScale, true);
    // RemoveMainDot recognises the main dot by this handle. It has to be set before the Decrease
    // at the end of Init, or an empty horde would not be marked dead.
    mainDot = engine::Handle<HordeDot>(main);
    StartSize = CurrentSize = config.baseHordeHP;
    units.clear();
    unitsToRemove.clear();
    if (SceneHints* hints = parentScene.incidentScene ? parentScene.incidentScene->sceneHints() : nullptr)
        hints->CheckHorde(this);
    SceneMovement* movement = parentScene.movement.Get();
    TaskExecuter* runner = movement ? movement->GetTaskExecuter() : nullptr;
    // Saved before StopMoving can set the runner's acceleration to 0; StartMoving puts this value
    // back.
    defaultAcceleration = runner ? runner->acceleration : 0;
    if (runner) {
        // Earlier tasks are dropped so that the wandering task is the one the marker carries out.
        runner->AbortAllTasks();
        HordeTargetSeeker* seeker = main ? main->targetSeeker.Get() : nullptr;
        auto wandering = std::make_shared<CityWanderingTask>(movement, initTarget, seeker);
        if (seeker) seeker->wanderingLife = wandering;
        runner->EnqueueTask(wandering);
    }
    // An empty horde has no damage share to take: it is used up at once.
    if (StartSize <= 0 && main) main->Decrease(0, true);
}

void SceneHorde::OnDestroy() {
    // SpawnDot gives the dots no parent, so they would stay on the map without this. The list is
    // copied and emptied and each dot's handle cleared first, which keeps the dots' own OnDestroy
    // from calling back into a horde that is going away.
    std::vector<engine::Handle<HordeDot>> all = dots;
    all.push_back(mainDot);
    dots.clear();
    for (const auto& h : all)
        if (HordeDot* dot = h.Get()) {
            dot->sceneHorde = {};
            engine::Object::Destroy(dot->gameObject());
        }
    Updatable::OnDestroy();
}

engine::Vector3 SceneHorde::GetPosition() const { return transform() ? transform()->position() : engine::Vector3{}; }

// Rounds up, in steps of 10 above 20 and steps of 5 from 6 to 20; smaller counts are exact. So 21
// gives 30, 30 stays 30, 11 gives 15, 6 gives 10 and 5 stays 5. A negative count is logged and
// returned unchanged.
int SceneHorde::ApproxCount(int n) {
    if (n > 20) return (n + 9) / 10 * 10;
    if (n > 5) return (n + 4) / 5 * 5;
    if (n < 0) engine::Log::Error("why CurrentSize < 0");
    return n;
}

int SceneHorde::GetApproxCount() const { return ApproxCount(CurrentSize); }

void SceneHorde::DealDamageToHorde(int dmg) {
    if (dead) return;
    // A horde that started empty has no share to take: its main dot goes.
    const float amount = (startScale - config.sizeSmallDotsTreshold) * static_cast<float>(dmg) / static_cast<float>(StartSize);
    // More damage than zombies leaves none: an event zone takes a whole
    // horde in with an overwhelming blow, and the hint reads the count.
    CurrentSize = std::max(0, CurrentSize - dmg);
    // The count decides the end, not the scale: at 0 zombies the dot is told to hide even if
    // rounding left its size just above the threshold.
    if (HordeDot* main = mainDot.Get()) main->Decrease(amount, CurrentSize < 1);
    // Walks a copy, because Decrease may call RemoveDot, which erases from dots.
    std::vector<engine::Handle<HordeDot>> trailing = dots;
    for (auto it = trailing.rbegin(); it != trailing.rend(); ++it)
        if (HordeDot* dot = it->Get()) dot->Decrease(amount, false);
    ::Scene* marker = scene.Get();
    if (SceneHints* hints = marker && marker->incidentScene ? marker->incidentScene->sceneHints() : nullptr)
        hints->CheckHorde(this);
}

HordeDot* SceneHorde::SpawnDot(engine::Vector3 position, float dotSize, bool isMainDot) {
    engine::Handle<engine::GameObject> object = HordeTemplates::SpawnDot(config.dotsTemplateName);
    if (!object.Get()) return nullptr;
    // Detached from any parent, so a trailing dot stays where it was dropped while the horde walks
    // on.
    object->transform()->SetParent(nullptr, true);
    object->transform()->SetPosition(position);
    auto* dot = object->GetComponent<HordeDot>();
    if (!dot) return nullptr;
    dot->Init(*this, dotSize, isMainDot);
    return dot;
}

void SceneHorde::SpawnNextDot() {
    HordeDot* main = mainDot.Get();
    if (!main) return;
    const engine::Vector3 position = GetPosition();
    const engine::Vector3 walked = position - lastSpawnPosition;
    // Sideways: the walk turned a quarter about the vertical.
    engine::Vector3 direction{walked.z, 0, -walked.x};
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    direction = length > 1e-5f ? engine::Vector3{direction.x / length, 0, direction.z / length} : engine::Vector3{};
    const float offset = GameRandom::Shared().Range(config.offsetMin, config.offsetMax) * static_cast<float>(offsetSign);
    // Flipped for each dot, so with positive offsets the trail alternates between the two sides of
    // the path.
    offsetSign = -offsetSign;
    HordeDot* dot = SpawnDot(position + direction * offset, main->size * config.newDotsScale, false);
    // Moved on even when no dot could be made, so the next try waits for another full stretch of
    // walking.
    lastSpawnPosition = position;
    if (dot) dots.emplace_back(dot);
}

void SceneHorde::CustomUpdate() {
    if (dead) return;
    const engine::Vector3 position = GetPosition();
    const engine::Vector3 step = position - lastFramePosition;
    // The trail shrinks by distance walked, not by time: a halted horde keeps its trail as it is.
    // A step of 0.5 at a scaleSpeed of 0.2 takes 0.1 off each dot.
    const float walked = std::sqrt(step.SqrMagnitude());
    std::vector<engine::Handle<HordeDot>> trailing = dots;
    for (auto it = trailing.rbegin(); it != trailing.rend(); ++it)
        if (HordeDot* dot = it->Get()) dot->Decrease(walked * config.scaleSpeed, false);
    HordeDot* main = mainDot.Get();
    // Squared distance is compared with a squared limit. The extra tenth over the small threshold
    // keeps a new dot from being hidden almost as soon as it appears.
    if ((position - lastSpawnPosition).SqrMagnitude() > config.spawnDistanceSqr && main &&
        main->size * config.newDotsScale > config.sizeSmallDotsTreshold * 1.1f)
        SpawnNextDot();
    if (main) {
        // The main dot closes this fraction of its gap to the horde: with a gap of 2 and a delta
        // of 0.05 it moves 0.1. At a delta of 0 it stays put, and the cap at 1 keeps a long frame
        // from carrying it past the horde.
        const float t = std::clamp(GameTimeStep(), 0.0f, 1.0f);
        const engine::Vector3 old = main->transform()->position();
        main->transform()->SetPosition(old + (position - old) * t);
    }
    CheckMovement();
    lastFramePosition = position;
    if (!dead) SpawnFightScenesStep();
}

::Scene* SceneHorde::MarkerOfSite(const Unit& unit) {
    const IOnsiteScene* stage = unit.atOnsite.Get();
    if (!stage) return nullptr;
    // The unit knows its stage but not the marker, so the live scenes are searched for the one
    // whose site is that same object.
    for (::Scene* marker : IncidentsOnMap::LiveScenes())
        if (marker && dynamic_cast<IOnsiteScene*>(marker->Site()) == stage) return marker;
    return nullptr;
}

bool SceneHorde::FindCloseFightScene(Unit& unit) {
    const engine::Vector3 at = unit.WorldPosition();
    for (const auto& handle : fightScenes) {
        ::Scene* fight = handle.Get();
        if (!fight || fight->ended()) continue;
        // The first fight within range is taken, which need not be the nearest.
        if ((fight->transform()->position() - at).SqrMagnitude() > config.fightScene.minFightScenesDistanceSqr) continue;
        // A dead horde still answers true for a fight in range, but gives the unit no orders.
        if (!dead) {
            unit.TakeFromDispatcher();
            unit.MakeImmobile(ImmobilizedBy::INCIDENT);
            unit.EnqueueSolveIncidentTask(fight, true, false);
        }
        return true;
    }
    return false;
}

void SceneHorde::SpawnFightScenesStep() {
    // Runs from the back, so an erase shifts only entries that were already looked at.
    for (std::size_t i = fightScenes.size(); i-- > 0;) {
        ::Scene* fight = fightScenes[i].Get();
        if (!fight || fight->ended()) {
            fightScenes.erase(fightScenes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // One squad whose unit has lost contact is enough to release the whole fight.
        bool left = false;
        if (auto* stage = dynamic_cast<IOnsiteScene*>(fight->Site()))
            for (Squad* squad : stage->SquadsOnSite()) {
                auto* member = squad ? dynamic_cast<Unit*>(squad->unit) : nullptr;
                if (member && !Touches(*member)) left = true;
            }
        if (left) StopFightOnScene(fight);
    }
    // Set until the pending spawn routine has its answer. The clean-up above still runs in the
    // meantime, while new fights and sites wait.
    if (spawningFight) return;
    // Handles are copied because the calls below can change the contact list, and each one is
    // resolved again in case its unit has gone.
    std::vector<engine::Handle<Unit>> touching;
    touching.reserve(units.size());
    for (const Contact& contact : units) touching.push_back(contact.unit);
    for (const auto& handle : touching) {
        Unit* unit = handle.Get();
        if (!unit || dead) continue;
        // A unit on a site brings that site to the horde even if no dot touched the marker. It
        // also lets a released fight be taken up again once its unit is back in contact.
        if (unit->atOnsite) {
            ManageScene(MarkerOfSite(*unit));
            continue;
        }
        // hordeBlock marks a unit that was already sent to a fight, so it does not get a second
        // one on the next frame.
        if (unit->IsDead() || unit->hordeBlock) continue;
        // An aircraft with a task in hand is left to it; one without a task can be drawn into a
        // fight.
        if (unit->IsAirUnit() && unit->CurrentTask()) continue;
        if (FindCloseFightScene(*unit)) {
            unit->hordeBlock = true;
            continue;
        }
        // Both flags are set before the routine starts, since it does nothing until the next frame
        // and another step could otherwise choose the same unit.
        spawningFight = true;
        unit->hordeBlock = true;
        StartRoutine(SpawnFightScene(handle));
        return;
    }
}

engine::Routine SceneHorde::SpawnFightScene(engine::Handle<Unit> unit) {
    // Started from the horde's update: the spawn begins on the next frame.
    co_yield nullptr;
    // The shared pointer keeps the spawner alive while this routine waits on it.
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) {
        spawningFight = false;
        co_return;
    }
    auto result = std::make_shared<IncidentSpawner::IncidentResponse>();
    co_yield spawner->SpawnSquadIncidentRoutine(config.fightScene.fightIncident, unit, result);
    // Cleared before the result is checked, so a failed spawn does not block later fights.
    spawningFight = false;
    Incident* incident = result->responseObject.Get();
    if (!incident) co_return;
    for (::Scene* fight : incident->GetScenes()) {
        if (!fight) continue;
        fight->zombieSpawner = std::make_shared<IncidentZombieSpawner>(*fight, *this);
        fight->hordeFightSceneFromUnit = true;
        // The fight's marker met the horde's dot before it had a spawner.
        ManageScene(fight);
        engine::Log::Info(fmt::format("Horde {0} fights at {1}", scene.Get() ? scene->SceneId() : std::string(),
                                      unit.Get() && unit->squad ? unit->squad->Name : std::string()));
        break;
    }
}

void SceneHorde::AddUnit(Unit& unit, HordeDot& dot) {
    // Water units without waterRoadUnit set never become contacts, so they neither stop the horde
    // nor get a fight.
    if (auto* water = dynamic_cast<WaterFollower*>(&unit); water && !water->waterRoadUnit) return;
    auto it = ContactOf(&unit);
    // New contacts go to the end, which keeps the order of first touch. The dots are a set, so
    // entering the same dot twice counts once.
    if (it == units.end()) it = units.insert(units.end(), Contact{&unit, engine::Handle<Unit>(&unit), {}});
    it->dots.insert(&dot);
}

// Compares addresses and does not follow the pointer, so it also finds the contact of a unit that
// no longer exists.
std::vector<SceneHorde::Contact>::iterator SceneHorde::ContactOf(const Unit* unit) {
    return std::find_if(units.begin(), units.end(), [unit](const Contact& c) { return c.key == unit; });
}

bool SceneHorde::Touches(const Unit& unit) const {
    return std::any_of(units.begin(), units.end(), [&unit](const Contact& c) { return c.key == &unit; });
}

void SceneHorde::RemoveUnit(Unit& unit, HordeDot& dot) {
    auto it = ContactOf(&unit);
    if (it == units.end()) return;
    // A unit touching two dots stays in contact after leaving the first. Leaving the second drops
    // the contact, lifts the INCIDENT hold that FindCloseFightScene may have placed, and releases
    // the fight the unit stands in.
    it->dots.erase(&dot);
    if (!it->dots.empty()) return;
    units.erase(it);
    unit.MakeMobile(ImmobilizedBy::INCIDENT);
    if (::Scene* site = MarkerOfSite(unit))
        for (const auto& fight : fightScenes)
            if (fight.Get() == site) {
                StopFightOnScene(site);
                break;
            }
}

void SceneHorde::RemoveDot(HordeDot& dot) {
    // Handles whose dot has already gone are swept out in the same pass.
    std::erase_if(dots, [&dot](const engine::Handle<HordeDot>& h) { return !h.Get() || h.Get() == &dot; });
    // Collected first, because RemoveUnit erases from units and would upset a loop over it.
    std::vector<Unit*> touching;
    for (const Contact& contact : units)
        if (contact.dots.count(&dot) && contact.unit.Get()) touching.push_back(contact.key);
    for (Unit* unit : touching) RemoveUnit(*unit, dot);
}

void SceneHorde::RemoveMainDot(HordeDot& dot) {
    // Decrease calls this for any dot that hides; trailing dots stop here and do not end the
    // horde.
    if (&dot != mainDot.Get()) return;
    // Set before the scene is closed, so any damage that arrives during the closing is turned away
    // by DealDamageToHorde.
    dead = true;
    ::Scene* marker = scene.Get();
    if (marker && marker->incidentScene) {
        if (removeMainDotSolve)
            marker->incidentScene->Solve(false);
        else
            marker->incidentScene->Ignore(false);
    }
    for (const auto& fight : std::vector<engine::Handle<::Scene>>(fightScenes))
        if (::Scene* s = fight.Get()) StopFightOnScene(s);
}

void SceneHorde::StopFightOnScene(::Scene* fight) {
    if (!fight) {
        engine::Log::Error("Scene is null in StopFightOnScene");
        return;
    }
    ZombieSpawnerTask* task = fight->zombieSpawner ? fight->zombieSpawner->task.get() : nullptr;
    if (!task) {
        engine::Log::Error("spawners are null in StopFightOnScene");
        return;
    }
    // The fight may have passed to another horde through NewParentScene, and then it is not this
    // one's to stop. The mark is not final: ManageScene accepts a fight again precisely while end
    // is set.
    if (task->Horde() == this) task->end = true;
}

void SceneHorde::ManageScene(::Scene* other) {
    // Skips the horde's own marker and the markers of other hordes, so hordes do not absorb each
    // other.
    if (!other || other == scene.Get() || !other->incidentScene || other->incidentScene->horde) return;
    std::shared_ptr<IncidentInstance> instance = other->Instance();
    if (!instance || !instance->Type) return;
    if (instance->Type->id == config.fightScene.fightIncident) {
        // A fight scene whose spawner stands detached is fed from here on.
        ZombieSpawnerTask* task = other->zombieSpawner ? other->zombieSpawner->task.get() : nullptr;
        if (dead || !task || !task->end) return;
        task->NewParentScene(*this);
        const bool listed = std::any_of(fightScenes.begin(), fightScenes.end(),
                                        [other](const engine::Handle<::Scene>& h) { return h.Get() == other; });
        if (!listed) fightScenes.emplace_back(other);
        return;
    }
    if (instance->IsScenario) return;
    // Negative damage is growth: 4 suspects add 4 to CurrentSize and enlarge the dots by four
    // zombies' share. The suspects are counted before TimeOut closes their scene.
    DealDamageToHorde(-sites.Get().SuspectCount(*other));
    other->incidentScene->TimeOut();
}

void SceneHorde::CheckMovement() {
    const engine::Vector3 at = GetPosition();
    bool close = false;
    for (const Contact& contact : units) {
        Unit* unit = contact.unit.Get();
        if (!unit) {
            // Only noted here and erased after the loop, since erasing now would invalidate the
            // iteration. The loop ends at the first close unit, so vanished units further on wait
            // for a later frame.
            unitsToRemove.push_back(contact.key);
            continue;
        }
        const engine::Vector3 p = unit->WorldPosition();
        const float dx = p.x - at.x, dz = p.z - at.z;
        // Height is ignored: the distance is taken on the ground plane and compared squared.
        if (dx * dx + dz * dz <= config.stopDistanceSqr) {
            close = true;
            break;
        }
    }
    // Acts on a change of state only, so the runner's speed is not reset on every frame of a long
    // halt.
    if (close) {
        if (!isStopped) StopMoving();
    } else if (isStopped) {
        StartMoving();
    }
    for (Unit* key : unitsToRemove) {
        auto it = ContactOf(key);
        if (it == units.end()) continue;
        if (Unit* unit = it->unit.Get()) unit->MakeMobile(ImmobilizedBy::INCIDENT);
        units.erase(it);
    }
    unitsToRemove.clear();
}

void SceneHorde::StopMoving() {
    isStopped = true;
    ::Scene* marker = scene.Get();
    SceneMovement* movement = marker ? marker->movement.Get() : nullptr;
    if (TaskExecuter* runner = movement ? movement->GetTaskExecuter() : nullptr) {
        // The queued wandering task is not aborted, so the walk can go on from it when StartMoving
        // restores the acceleration.
        runner->acceleration = 0;
        runner->ResetSpeed();
    }
}

void SceneHorde::StartMoving() {
    isStopped = false;
    ::Scene* marker = scene.Get();
    SceneMovement* movement = marker ? marker->movement.Get() : nullptr;
    if (TaskExecuter* runner = movement ? movement->GetTaskExecuter() : nullptr) runner->acceleration = defaultAcceleration;
}
