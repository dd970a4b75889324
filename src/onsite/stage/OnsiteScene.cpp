/*
 * Builds, updates and tears down the stage on which one incident's items are worked. NewScene
 * creates the root object, fills it through MakeItems and MakeItem, and hands back a component
 * that owns its item objects while several lists hold plain pointers to them. UpdateOnsiteItems is
 * the sweep: it matches visibility to the records, moves finished items to the pool and, when no
 * shown item is left, may solve or ignore the incident. DestroyOnsite pools the squads, gives back
 * what the lists hold and destroys the root; after it has begun, the sweep does nothing. The rest
 * links the stage to the map marker, the horde, the radio and the fines.
 */
#include "onsite/stage/OnsiteScene.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "incidents/hazards/SceneHorde.h"
#include "incidents/hazards/ZombieSpawner.h"
#include "incidents/marker/ISceneEventZone.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelDataHelper.h"
#include "foundation/assets/TemplateDatabase.h"
#include "model/duty/GameManager.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

SeamFn<void()> OnsiteScene::registerTemplates{"OnsiteScene::registerTemplates"};

namespace {
// A scene without an incident side: in progress, never visited, ends nothing.
IStageIncident& PlainIncident() {
    // One object shared by every stage without an incident, so nothing kept in it would belong to
    // a single scene.
    static IStageIncident plain;
    return plain;
}
}  // namespace

// One set of makers serves all stages. It is created on first use, and its members may be unset,
// so test a maker before calling it, as NewScene does with waitForTarget.
OnsiteTaskMakers& OnsiteTaskMakers::Current() {
    static OnsiteTaskMakers makers;
    return makers;
}

// Has no default, so DestroyOnsite tests it before each call; left unset, the units are simply not
// sent back.
SeamFn<void(Unit&)> OnsiteScene::backToStation{"OnsiteScene::backToStation"};
// The default falls in a straight line from 1 at x = 0 to 0 at x = 1 and stays within that range:
// 0.25 gives 0.75, 3 gives 0, and a negative x gives 1.
SeamFn<float(float)> OnsiteScene::damagePerDistansBomb{"OnsiteScene::damagePerDistansBomb", [](float x) { return std::clamp(1.0f - x, 0.0f, 1.0f); }};
SeamFn<void()> OnsiteScene::playBombExplosion{"OnsiteScene::playBombExplosion"};
// The radio waits further down measure time through this one function, so replacing it moves all
// of them together.
SeamFn<float()> OnsiteScene::realTime{"OnsiteScene::realTime", [] { return engine::Time::realtimeSinceStartup(); }};

OnsiteScene::OnsiteScene() = default;
OnsiteScene::~OnsiteScene() = default;

// Never yields null: with no incident set, callers get the shared plain one and need no check of
// their own.
IStageIncident& OnsiteScene::Incident() const { return incident_ ? *incident_ : PlainIncident(); }

// The incident and the marker are borrowed, not owned, and either may be null. AdoptIncident is
// the way to make the stage own its incident.
OnsiteScene* OnsiteScene::NewScene(IUnitScene* sceneMarker, IStageIncident* incident,
                                   const std::vector<std::shared_ptr<OnsiteItemRecord>>& items,
                                   engine::Transform* holder) {
    IStageIncident& inc = incident ? *incident : PlainIncident();
    // Runs before any item is made, because MakeItem spawns from the template store.
    if (registerTemplates) registerTemplates();
    if (!holder) {
        GameManager* manager = GameManager::instance();
        if (manager) {
            // The holder is created once and then reused by later stages; without a manager the
            // holder stays null and the stage gets no parent.
            if (!manager->onsiteSceneHolder) manager->onsiteSceneHolder = engine::GameObject::Create("OnsiteScenes");
            if (engine::GameObject* h = manager->onsiteSceneHolder.Get()) holder = h->transform();
        }
    }
    // The incident's own id wins, then the marker's. With neither, the id is empty and the root is
    // named just "onsite-".
    const std::string sceneId = !inc.Id().empty() ? inc.Id() : (sceneMarker ? sceneMarker->IncidentSceneId() : std::string());
    engine::Handle<engine::GameObject> root = engine::GameObject::Create("onsite-" + sceneId, holder);
    OnsiteScene* stage = root->AddComponent<OnsiteScene>();
    stage->sceneMarker = sceneMarker;
    stage->incident_ = incident;
    stage->poolParent = engine::GameObject::Create("pool", root->transform());
    // The pool parent is switched off, so anything placed under it is hidden whatever its own
    // active flag says.
    stage->poolParent->SetActive(false);
    // Stages are set out along z, one SCENE_OFFSET_Y apart, despite the Y in the constants' names.
    // The index goes up afterwards, so the next stage does not land on this one.
    root->transform()->SetLocalPosition({0, 0, START_POINT_Y + SCENE_OFFSET_Y * static_cast<float>(sceneIndex)});
    ++sceneIndex;
    // The backgrounds come with the stage's views; the id is kept for them.
    stage->OnSiteBackgroundId =
        !inc.OnsiteBackgroundId().empty() ? inc.OnsiteBackgroundId() : (inc.OnWater() ? "BasicWater" : "BasicBackground");
    stage->InitView();
    stage->MakeItems(items);
    for (OnsiteItemObject* item : stage->onsiteItems)
        if (auto* suspect = dynamic_cast<SuspectObject*>(item))
            if (OnsiteLogic::IsSuspect(suspect->OnsiteType()) && OnsiteTaskMakers::Current().waitForTarget) {
                // The suspect's own runner comes with the fighters' views.
                (void)OnsiteTaskMakers::Current().waitForTarget(*stage, *suspect);
            }
    engine::Log::Info(fmt::format("Onsite stage {} made at z {:.0f} with {} items", root->name,
                                  root->transform()->localPosition().z, stage->onsiteItems.size()));
    return stage;
}

// Makes the objects in blocking order when any record names a blocker, otherwise in the order
// given. Null records are skipped on both paths.
void OnsiteScene::MakeItems(const std::vector<std::shared_ptr<OnsiteItemRecord>>& items) {
    bool anyBlocked = std::any_of(items.begin(), items.end(), [](const auto& r) { return r && !r->blockedBy.empty(); });
    std::vector<std::shared_ptr<OnsiteItemRecord>> order = items;
    if (anyBlocked) {
        std::vector<OnsiteItemRecord*> raw;
        for (const auto& r : items)
            if (r) raw.push_back(r.get());
        order.clear();
        // The sort works on plain pointers, so each result is matched back to its shared_ptr here;
        // the objects made later need that shared ownership of the record.
        for (const auto& sorted : OnsiteLogic::SortItems(raw))
            for (const auto& r : items)
                if (r.get() == sorted.onsiteItem) {
                    order.push_back(r);
                    break;
                }
    }
    for (const auto& record : order)
        if (record) MakeItem(record);
    // A second pass, run once every item exists, so that an item can find its blocker wherever
    // that stood in the list.
    for (OnsiteItemObject* item : onsiteItems) item->SetBlockingObject();
}

// Spawns the template and wraps the record in the object class that fits it. The record must not
// be null. Without an explicit position, the place comes from GetPoitionForOnsiteItem.
OnsiteItemObject* OnsiteScene::MakeItem(std::shared_ptr<OnsiteItemRecord> item, std::optional<engine::Vector3> position) {
    const std::string className = item->ClassName();
    const std::string templateId = OnsiteLogic::TemplateFor(*item);
    const engine::Vector3 at = position ? *position : GetPoitionForOnsiteItem(*item);
    engine::GameObject* go = SpawnTemplate(gameObject()->transform(), templateId, item->id, at, true);
    // A waypoint gets only its spawned object. It enters none of the item lists, so the sweep
    // neither counts it nor waits for it.
    if (className == "IncidentWaypoint") return nullptr;
    std::unique_ptr<OnsiteItemObject> object;
    if (auto suspect = std::dynamic_pointer_cast<SuspectRecord>(item)) {
        object = std::make_unique<SuspectObject>(suspect, this);
    } else if (auto injured = std::dynamic_pointer_cast<InjuredRecord>(item)) {
        // A changing hp outranks the need for a hospital: hpchange of -1 with needsHospital set
        // gives INJURED_UNSTABLE, not INJURED_HEAVY. The result is written into the shared record,
        // so other holders of the record see it too.
        injured->onsiteItemType = injured->hpchange != 0 ? OnsiteItemType::INJURED_UNSTABLE
                                  : injured->needsHospital ? OnsiteItemType::INJURED_HEAVY
                                                           : OnsiteItemType::INJURED;
        // Worse injuries take more work: at hp 100 the factor is 1, at hp 0 it is 2.
        injured->injuryWorkAmount =
            DevSection<GameConfig>().injuryBaseWorkAmount * ((100 - injured->hp) / 100 + 1);
        object = std::make_unique<InjuredObject>(injured, this);
    } else {
        object = std::make_unique<OnsiteItemObject>(item, this);
    }
    object->position = at;
    // The spawn may have failed and left this null. The item is listed all the same, and the next
    // sweep treats it as gone and moves it to the pool.
    object->sceneObject = go;
    object->sceneObjectActive = go != nullptr && item->isActive;
    if (go) go->SetActive(item->isActive);
    OnsiteItemObject* raw = object.get();
    // owned_ keeps the object alive; the lists below hold plain pointers. An item dropped from
    // onsiteItems therefore stays valid for the pool and for ActivateOnSiteItemFirstTime.
    owned_.push_back(std::move(object));
    onsiteItems.push_back(raw);
    listOnsiteItemObjectMake.push_back(raw);
    BindItemView(*raw);
    return raw;
}

engine::GameObject* OnsiteScene::SpawnTemplate(engine::Transform* parent, const std::string& templateId,
                                               const std::string& objectName, engine::Vector3 position, bool local) {
    TemplateDatabase* db = TemplateDatabase::instance();
    engine::Handle<engine::GameObject> go;
    std::string id = templateId;
    if (db) {
        // An empty or unknown id, or a spawn that yields nothing, leads to the fallback template.
        // Only when that fails too does the caller get null.
        if (!id.empty() && db->Exists(id)) go = db->Spawn(id);
        if (!go) {
            id = "ve_poltrans";
            if (db->Exists(id)) go = db->Spawn(id);
        }
        if (!go) {
            engine::Log::Error("onsite template " + templateId + " missing, and its fallback ve_poltrans too");
            return nullptr;
        }
    } else {
        // No template store (a bare stage): a plain object stands in.
        go = engine::GameObject::Create(id);
    }
    // The name carries the id that was really used, so an item on the fallback reads
    // "ve_poltrans-" plus its own id. DespawnTemplate puts the bare template id back.
    go->name = id + "-" + objectName;
    // The parent comes first, because the local scale and position set below are relative to it.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalScale({1, 1, 1});
    if (local)
        go->transform()->SetLocalPosition(position);
    else
        go->transform()->SetPosition(position);
    return go.Get();
}

void OnsiteScene::DespawnTemplate(const std::string& templateId, engine::GameObject* object) {
    if (!object || templateId.empty()) return;
    object->name = templateId;
    TemplateDatabase::Despawn(object);
}

// ---- items ------------------------------------------------------------------

void OnsiteScene::ShowObject(OnsiteItemObject& item, bool shown) {
    if (engine::GameObject* go = item.sceneObject.Get()) go->SetActive(shown);
    // WasSpawned is only ever raised here, not lowered on hiding. That lets the sweep tell an item
    // that was shown and then hidden from one still waiting to appear.
    item.sceneObjectActive = shown;
    if (shown) item.WasSpawned = true;
}

void OnsiteScene::UpdateIsActiveStateOfOnSiteObjs() {
    for (OnsiteItemObject* item : onsiteItems) {
        if (!item->sceneObject) continue;
        // Zombie suspects are left out: this pass neither shows nor hides them and does not mark
        // them as spawned.
        if (auto* suspect = dynamic_cast<SuspectObject*>(item); suspect && suspect->suspect->zombie) continue;
        if (item->sceneObject->activeSelf() != item->Active()) ShowObject(*item, item->Active());
        else if (item->Active()) item->WasSpawned = true;
    }
}

// Stores the answer in onsiteFight as well as returning it, so the field is only as fresh as the
// last call.
bool OnsiteScene::OnSceneFightCheck() {
    onsiteFight = std::any_of(onsiteItems.begin(), onsiteItems.end(),
                              [](const OnsiteItemObject* i) { return i->OnsiteType() == OnsiteItemType::SUSPECT_FIGHTING; });
    return onsiteFight;
}

void OnsiteScene::UpdateOnsiteItems() {
    if (destroyOnsiteBool) return;
    UpdateIsActiveStateOfOnSiteObjs();
    OnSceneFightCheck();
    std::vector<OnsiteItemObject*> removed;
    // Walks from the back so that an erase does not shift items still to be checked.
    for (std::size_t i = onsiteItems.size(); i-- > 0;) {
        OnsiteItemObject* item = onsiteItems[i];
        const bool gone = !item->sceneObject;
        // An inactive item that was never shown is kept, since it may still be activated. One that
        // was shown and then went inactive is over, as is one that is done or has lost its scene
        // object.
        if (gone || (!item->Active() && item->WasSpawned) || item->Done()) {
            // Inactive items are hidden on their way to the pool. One that is done but still
            // active keeps its flag as it was, so it can remain in view.
            if (!item->Active()) item->hideAfterMovingToPool = true;
            removed.push_back(item);
            onsiteItems.erase(onsiteItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    MoveToOnsitePool(removed);
    IStageIncident& inc = Incident();
    // Only items that have been shown hold the scene open; those still waiting for their first
    // activation do not.
    const bool anyShown = std::any_of(onsiteItems.begin(), onsiteItems.end(), [](const OnsiteItemObject* i) { return i->WasSpawned; });
    if (anyShown) {
        inc.UpdateSceneType();
        OnOnsiteStatusUpdated.Invoke();
        bool freed = false;
        // The call must stand before the ||. The other way round, the first freed item would stop
        // SetBlockingObject from running on the rest.
        for (OnsiteItemObject* item : onsiteItems) freed = item->SetBlockingObject() || freed;
        if (freed) ReFindWorkTasks();
    } else if (inc.HasZombieSpawner() && inc.ZombieSpawnerShouldEnd()) {
        engine::Log::Info("Scene " + inc.Id() + " ended by the sweep: SOLVED (zombie spawner over)");
        inc.Solve();
    } else if (inc.InProgress() && (!inc.IsScenario() || inc.ScenarioEnableToSolveFromUpdateOnsiteItems())) {
        // A search scene is ended by its search over the area; one without an
        // area (its last item was an on-site search) has nothing else to end
        // it, and would stand for good once its search work is done.
        const bool endedBySearch = inc.IsSearchType() && inc.HasSearchArea();
        // With nothing shown left, a visit by a squad decides the outcome: none gives Ignore, at
        // least one gives Solve. A scenario comes here only if it allows solving from this sweep.
        if (!inc.AnySquadVisitedOnSite() && !endedBySearch) {
            engine::Log::Info("Scene " + inc.Id() + " ended by the sweep: IGNORED (no squad finished its drive-in)");
            inc.Ignore(0);
        } else if (!endedBySearch) {
            engine::Log::Info("Scene " + inc.Id() + " ended by the sweep: SOLVED");
            inc.Solve();
        }
    }
    // Checked again because the sweep may have removed the last fighting suspect since the first
    // check.
    OnSceneFightCheck();
}

void OnsiteScene::ActivateOnSiteItemFirstTime(const std::string& itemId) {
    // Searches every item ever made, newest first, so with a repeated id the latest one wins. An
    // active item the sweep had dropped is listed again while its pool entry stays; an unknown id
    // does nothing.
    for (auto it = listOnsiteItemObjectMake.rbegin(); it != listOnsiteItemObjectMake.rend(); ++it) {
        OnsiteItemObject* item = *it;
        if (item->onsiteItem->id != itemId) continue;
        if (std::find(onsiteItems.begin(), onsiteItems.end(), item) != onsiteItems.end())
            engine::Log::Info("AddOnsiteItem list Contains onsiteItemObject");
        else if (item->Active())
            onsiteItems.push_back(item);
        else
            engine::Log::Error("AddOnsiteItem shoud be active");
        return;
    }
}

std::string OnsiteScene::IncidentTypeId() const { return Incident().IncidentTypeId(); }
std::string OnsiteScene::LocKeyPart() const { return Incident().LocKeyPart(); }

bool OnsiteScene::AnySquadHasFreeSuspectSeat() const {
    return std::any_of(squads.begin(), squads.end(),
                       [](const SquadObject* s) { return s->squad && s->squad->HasFreeSuspectSeats(); });
}

bool OnsiteScene::SquadHasFreeSuspectSeat(const Squad* squad) const { return squad && squad->HasFreeSuspectSeats(); }
bool OnsiteScene::SquadHasFreeInjuredSeat(const Squad* squad) const { return squad && squad->HasFreeInjuredSeats(); }

void OnsiteScene::RunActionOnEnd(OnsiteItemObject& item) {
    if (item.onsiteItem) Incident().RunActionOnEnd(*item.onsiteItem);
}

// Takes ownership and replaces any incident adopted before, which is destroyed by the first
// assignment; incident_ is then pointed at the new one. Adopting null brings back the plain
// incident.
void OnsiteScene::AdoptIncident(std::unique_ptr<IStageIncident> incident) {
    ownIncident_ = std::move(incident);
    incident_ = ownIncident_.get();
}

void OnsiteScene::AddAfterActionLine(const std::string& key, const std::vector<std::string>& args) {
    Incident().AddAarFormat(key, args);
}

// ---- pools ------------------------------------------------------------------

IHasOnsiteTemplate* OnsiteScene::GetFromOnsitePool(const std::string& key) {
    // The entry stays in the pool after it is fetched, so the object can be both in use and
    // pooled. An unknown key throws; it does not return null.
    auto it = onSitePool.find(key);
    if (it == onSitePool.end()) throw std::out_of_range("no object  with id: " + key + " in onsite pool");
    if (engine::GameObject* go = it->second->GO()) {
        go->transform()->SetParent(gameObject()->transform(), false);
        go->SetActive(true);
    }
    return it->second;
}

void OnsiteScene::SendToOnsitePool(const std::string& key, IHasOnsiteTemplate* object, bool hide) {
    if (!object) return;
    onSitePool.emplace(key, object);
    // The object leaves its on-site work before it is hidden. Without hide it stays where it
    // stands, though the pool now lists it.
    object->DespawnFromOnSite();
    if (hide)
        if (engine::GameObject* go = object->GO()) {
            go->SetActive(false);
            if (poolParent) go->transform()->SetParent(poolParent->transform(), false);
        }
}

void OnsiteScene::SendToOnsitePoolForever(IHasOnsiteTemplate* object, bool hide) {
    // Files the object under a running number: with poolKey at 7 it goes in as "7" and the next as
    // "8". This suits objects nobody will ask for by name.
    SendToOnsitePool(std::to_string(poolKey), object, hide);
    ++poolKey;
}

void OnsiteScene::MoveToOnsitePool(const std::vector<OnsiteItemObject*>& list) {
    for (OnsiteItemObject* item : list) SendToOnsitePoolForever(item, item->hideAfterMovingToPool);
}

void OnsiteScene::DespawnLogicObjects(const std::vector<IHasOnsiteTemplate*>& list) {
    for (IHasOnsiteTemplate* object : list) {
        if (!object) continue;
        engine::GameObject* go = object->GO();
        // What the object was doing on the stage ends with it: a fight's
        // closing-in left running would stay listed among the map's moves
        // until the object goes at the frame's end, after a duty ended in
        // the same frame (its last squad lost on this stage) checked them.
        if (go)
            for (TaskExecuter* runner : go->GetComponentsInChildren<TaskExecuter>(true)) runner->AbortAllTasks();
        // Read before ClearState. An object with a name goes back to the template store and is
        // reset; one without is destroyed, as there is no template to return it to.
        const std::string id = object->GetNameForPool();
        if (!id.empty()) {
            DespawnTemplate(id, go);
            object->ClearState();
        } else {
            engine::Log::Error(fmt::format("Can't get name of onSite logic object {0}", go ? go->name : std::string()));
            if (go) engine::Object::Destroy(go);
        }
    }
}

// ---- the end ----------------------------------------------------------------

void OnsiteScene::DestroyOnsite() {
    // The flag is raised before any other work, so a nested call, for example from a listener,
    // returns at once.
    if (destroyOnsiteBool) return;
    destroyOnsiteBool = true;
    // The map units are sent off first, while their squad objects are still untouched.
    for (SquadObject* squadObject : squads)
        if (Unit* unit = squadObject->MapUnit())
            if (backToStation) backToStation(*unit);
    for (SquadObject* squadObject : squads) {
        // Loops over a copy, so it stays valid if StopWorking changes spawnedTeamMembers.
        for (TeamMemberObject* member : std::vector<TeamMemberObject*>(squadObject->spawnedTeamMembers))
            if (member) member->StopWorking();
        // Squads go into the pool so that the pool pass below gives them back with everything
        // else.
        SendToOnsitePool(SquadObject::GetSquadId(*squadObject->squad), squadObject, true);
    }
    // Each object goes back once: an item listed again also sits in the pool.
    std::set<IHasOnsiteTemplate*> returned;
    // Lets an object through only on its first insertion into returned and drops nulls. An item in
    // both onsiteItems and the pool is despawned with the first list and left out of the second.
    auto once = [&returned](std::vector<IHasOnsiteTemplate*> list) {
        std::vector<IHasOnsiteTemplate*> out;
        for (IHasOnsiteTemplate* o : list)
            if (o && returned.insert(o).second) out.push_back(o);
        return out;
    };
    DespawnLogicObjects(once(listOnsiteWork));
    DespawnLogicObjects(once(std::vector<IHasOnsiteTemplate*>(onsiteItems.begin(), onsiteItems.end())));
    std::vector<IHasOnsiteTemplate*> pooled;
    for (auto& [key, object] : onSitePool) pooled.push_back(object);
    DespawnLogicObjects(once(pooled));
    // A squad still driving in is in no list yet: its drive-in ends here too.
    for (const std::unique_ptr<IHasOnsiteTemplate>& object : owned_)
        if (auto* squadObject = dynamic_cast<SquadObject*>(object.get()); squadObject && !returned.count(squadObject))
            squadObject->DespawnFromOnSite();
    // An event zone's spawner still feeding ends with its scene (its kills
    // are reported once: one that ended by itself has reported already).
    if (engine::GameObject* spawner = zombieSpawnerObject.Get()) {
        auto* runner = spawner->GetComponent<TaskExecuter>();
        Scene* marker = MapScene();
        if (runner && zombieSpawnerTaskEventZone && runner->CurrentTask() == zombieSpawnerTaskEventZone && marker &&
            !marker->eventZone.expired())
            zombieSpawnerTaskEventZone->SceneEnd();
        // RunZombieSpawner was passed the stage's parent, not the stage, so the spawner is
        // destroyed explicitly and not left to go with the stage.
        engine::Object::Destroy(spawner);
    }
    engine::Log::Info(fmt::format("Onsite stage {} torn down ({} objects returned)", gameObject()->name, returned.size()));
    // Listeners are told before the root is destroyed, so they can still reach the stage.
    stageEnded.Invoke();
    StopAllRoutines();
    engine::Object::Destroy(gameObject());
}

// Clears the plain pointer lists only; the objects themselves belong to owned_.
void OnsiteScene::OnDestroy() {
    // The items stop ticking with their stage.
    onsiteItems.clear();
    teamMembers.clear();
}

// ---- an event zone's barricade scene ----------------------------------------

Scene* OnsiteScene::MapScene() const { return dynamic_cast<Scene*>(sceneMarker); }

void OnsiteScene::CreateIncidentZombieSpawnerOnScene() {
    Scene* marker = MapScene();
    if (!marker || !marker->incidentScene) {
        engine::Log::Error(fmt::format("Onsite stage {} has no map scene to feed zombies to", gameObject()->name));
        return;
    }
    // The task may ask its question after the stage has gone. The handle then gives null and the
    // answer is false, where a captured this would dangle.
    engine::Handle<OnsiteScene> self(this);
    zombieSpawnerTaskEventZone = std::make_shared<ZombieSpawnerTask>(*marker, *this, [self] {
        OnsiteScene* stage = self.Get();
        return stage && stage->AtlistOneBarquad();
    });
    zombieSpawnerObject = RunZombieSpawner(marker->incidentScene->id, gameObject()->transform()->parent(),
                                           zombieSpawnerTaskEventZone);
    zombieSpawnerTaskEventZone->SetEndOnFalse();
    UpdateCheckHordeEventZone();
}

// True while at least one barricade target remains; the spawner task keeps asking this.
bool OnsiteScene::AtlistOneBarquad() const { return !OnsiteLogic::GetTargetsBarque(*this).empty(); }

void OnsiteScene::UpdateCheckHordeEventZone() {
    Scene* marker = MapScene();
    // Applies only while the marker belongs to a live event zone. The stage passes itself as the
    // horde to its own scene's hints.
    if (!marker || marker->eventZone.expired() || !marker->incidentScene) return;
    if (SceneHints* hints = marker->incidentScene->sceneHints()) hints->CheckHorde(this);
}

void OnsiteScene::DealDamageToHorde(int dmg) {
    Scene* marker = MapScene();
    if (!marker || !marker->incidentScene) return;
    // The loss is taken from this marker's own count, but the hints told about it are those of the
    // zone's main scene, with the zone passed as the horde. Outside a zone only the count changes.
    marker->incidentScene->howManyZombiInHord -= dmg;
    std::shared_ptr<ISceneEventZone> zone = marker->eventZone.lock();
    Scene* main = zone ? zone->MainScene() : nullptr;
    if (main && main->incidentScene)
        if (SceneHints* hints = main->incidentScene->sceneHints()) hints->CheckHorde(zone.get());
}

const HordeFightScene& OnsiteScene::GetConfig() const {
    // The scene's own horde settings come first, then the IHord default. The result is a reference
    // into the incident scene, so don't keep it longer than that scene.
    Scene* marker = MapScene();
    if (marker && marker->incidentScene && marker->incidentScene->hordeFightScene)
        return *marker->incidentScene->hordeFightScene;
    return IHord::GetConfig();
}

engine::Vector3 OnsiteScene::GetPosition() const {
    Scene* marker = MapScene();
    return marker ? marker->transform()->position() : engine::Vector3{};
}

int OnsiteScene::GetApproxCount() const {
    Scene* marker = MapScene();
    if (!marker || !marker->incidentScene) return 0;
    return SceneHorde::ApproxCount(marker->incidentScene->howManyZombiInHord);
}

// ---- radio reports ----------------------------------------------------------

bool OnsiteScene::HasSquadOfType(ManagementObject::ObjectType type) const {
    return std::any_of(squads.begin(), squads.end(), [type](const SquadObject* s) { return s->squad->Type() == type; });
}

void OnsiteScene::TellOnRadioSceneTypeChange(int oldType, int newType) {
    if (units.empty()) return;
    // Scene types are bit flags: 1 police, 2 medical, 4 fire. A service counts as added only if
    // its bit is new.
    auto added = [&](int flag) { return (newType & flag) != 0 && (oldType & flag) == 0; };
    Unit* first = units.front();
    // At most one call goes out, in the order police, fire, medical. From 1 to 7, fire and medical
    // are new; with neither on site only "fire" is sent. A service already present is passed over
    // for the next.
    if (added(1) && !HasSquadOfType(ManagementObject::ObjectType::POLICE))
        first->TellOnRadio("polreq");
    else if (added(4) && !HasSquadOfType(ManagementObject::ObjectType::FIRE))
        first->TellOnRadio("fire");
    else if (added(2) && !HasSquadOfType(ManagementObject::ObjectType::MEDICAL))
        first->TellOnRadio("medreq");
}

void OnsiteScene::PoliceFireMedicNeed(bool& police, bool& medic, bool& fire) const {
    // Without a marker the type is 0, so all three come out false. Unlike the radio report, each
    // need is judged by itself and several can be true.
    const int type = sceneMarker ? sceneMarker->sceneType() : 0;
    police = (type & 1) != 0 && !HasSquadOfType(ManagementObject::ObjectType::POLICE);
    medic = (type & 2) != 0 && !HasSquadOfType(ManagementObject::ObjectType::MEDICAL);
    fire = (type & 4) != 0 && !HasSquadOfType(ManagementObject::ObjectType::FIRE);
}

void OnsiteScene::NotifiedPolTransportNeededOnce(const Squad* squad) {
    auto* s = const_cast<Squad*>(squad);
    if (!s || std::find(notifiedPolTransportNeededList.begin(), notifiedPolTransportNeededList.end(), s) !=
                  notifiedPolTransportNeededList.end())
        return;
    // Only the first squad speaks; later ones are just listed. If A and then B need transport, A's
    // unit reports and B is silent, and a repeat from A returns above.
    if (notifiedPolTransportNeededList.empty())
        if (Unit* u = UnitOf(s)) u->TellOnRadio("poltransreq");
    notifiedPolTransportNeededList.push_back(s);
}

void OnsiteScene::NotifiedMedTransportNeededOnce(const Squad* squad) {
    auto* s = const_cast<Squad*>(squad);
    if (!s || std::find(notifiedMedTransportNeededList.begin(), notifiedMedTransportNeededList.end(), s) !=
                  notifiedMedTransportNeededList.end())
        return;
    // Works like the police transport notice but with its own list, so each kind of transport gets
    // its own single report.
    if (notifiedMedTransportNeededList.empty())
        if (Unit* u = UnitOf(s)) u->TellOnRadio("medtranreq");
    notifiedMedTransportNeededList.push_back(s);
}

void OnsiteScene::CheckIfNeedSayTellOnRadioCantInj(Squad* squad) {
    if (OnsiteLogic::GetInjuredCount(*this) < 1) return;
    const float now = realTime();
    if (!(now - timeLastTellOnRadioCantInj > DevSection<GameConfig>().radioHowOffenSayTellOnRadioCantInj))
        return;
    // The time is stored before the unit is checked, so a call without a usable unit also starts a
    // new wait.
    timeLastTellOnRadioCantInj = now;
    Unit* unit = UnitOf(squad);
    if (!squad || !unit) {
        engine::Log::Error("CheckIfNeedSayTellOnRadioCantInj else squad != null && squad.unit != null");
        return;
    }
    unit->TellOnRadio("cant_inj");
}

void OnsiteScene::StartAreaFire() {
    if (auto* marker = dynamic_cast<Scene*>(sceneMarker)) marker->StartAreaFire();
}

bool OnsiteScene::BigFireUnlocked() const {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->FireGrid && holder->FireGrid->BigFireUnlocked;
}

void OnsiteScene::TellOnRadioFireMenNeedBackUp() {
    const float now = realTime();
    // Both waits must have passed: one since the last stop, one since the last report. With waits
    // of 10 and 30, a stop at 100 and a report at 90, time 115 is still too early for the second
    // (25), while 121 passes both (21 and 31).
    if (!(now - timeStopTellOnRadioFireMenNeedBackUp > timeWaitUntilsayRadioFireMenNeedBackUp)) return;
    if (!(now - timeTellOnRadioFireMenNeedBackUpLast > timeWaitUntilsayRadioFireMenNeedBackUpHowOffenSay)) return;
    timeTellOnRadioFireMenNeedBackUpLast = now;
    if (!units.empty()) units.front()->TellOnRadio("fire");
}

// Restarts the first wait, so repeated calls keep the request silent.
void OnsiteScene::StopTellOnRadioFireMenNeedBackUp() { timeStopTellOnRadioFireMenNeedBackUp = realTime(); }

// ---- fines ------------------------------------------------------------------

void OnsiteScene::GiveTickets() {
    // Covers suspects still listed on the stage with a bill of at least 1. The bill is not cleared
    // here, so call this once, and before the teardown empties the list.
    for (OnsiteItemObject* item : onsiteItems) {
        auto* s = dynamic_cast<SuspectObject*>(item);
        if (!s || s->suspect->bill < 1) continue;
        LevelDataHelper::GiveTicket(s->suspect->bill);
        Incident().SuspectBilled();
        AddAfterActionLine("aar_suspect_bill", {s->FullName(), CurrencyCharacters::GetFormattedAmount(s->suspect->bill)});
    }
}
