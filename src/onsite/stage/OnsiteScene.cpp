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
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/game/LevelDataHelper.h"
#include "foundation/assets/TemplateDatabase.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/OnsiteRunner.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/rules/Priorities.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "onsite/squads/OnsiteCar.h"
#include "onsite/figures/OnsiteTeamMember.h"
#include "units/movement/BaseMoveTask.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

namespace {
// A scene without an incident side: in progress, never visited, ends nothing.
IStageIncident& PlainIncident() {
    static IStageIncident plain;
    return plain;
}

std::shared_ptr<ITask> Make(const std::function<std::shared_ptr<ITask>(SquadObject&, OnsiteScene&)>& maker,
                            SquadObject& squadObject, OnsiteScene& scene) {
    return maker ? maker(squadObject, scene) : nullptr;
}

// The vehicles drive on the stage at this pace (units per game second).
constexpr float kDriveSpeed = 8.0f;
}  // namespace

OnsiteTaskMakers& OnsiteTaskMakers::Current() {
    static OnsiteTaskMakers makers;
    return makers;
}

SeamFn<void(Unit&)> OnsiteScene::backToStation{"OnsiteScene::backToStation"};
SeamFn<float(float)> OnsiteScene::damagePerDistansBomb{"OnsiteScene::damagePerDistansBomb", [](float x) { return std::clamp(1.0f - x, 0.0f, 1.0f); }};
SeamFn<void()> OnsiteScene::playBombExplosion{"OnsiteScene::playBombExplosion"};
SeamFn<float()> OnsiteScene::realTime{"OnsiteScene::realTime", [] { return engine::Time::realtimeSinceStartup(); }};

OnsiteScene::OnsiteScene() = default;
OnsiteScene::~OnsiteScene() = default;

IStageIncident& OnsiteScene::Incident() const { return incident_ ? *incident_ : PlainIncident(); }

OnsiteScene* OnsiteScene::NewScene(IUnitScene* sceneMarker, IStageIncident* incident,
                                   const std::vector<std::shared_ptr<OnsiteItemRecord>>& items,
                                   engine::Transform* holder) {
    IStageIncident& inc = incident ? *incident : PlainIncident();
    if (registerTemplates) registerTemplates();
    if (!holder) {
        GameManager* manager = GameManager::instance();
        if (manager) {
            if (!manager->onsiteSceneHolder) manager->onsiteSceneHolder = engine::GameObject::Create("OnsiteScenes");
            if (engine::GameObject* h = manager->onsiteSceneHolder.Get()) holder = h->transform();
        }
    }
    const std::string sceneId = !inc.Id().empty() ? inc.Id() : (sceneMarker ? sceneMarker->IncidentSceneId() : std::string());
    engine::Handle<engine::GameObject> root = engine::GameObject::Create("onsite-" + sceneId, holder);
    OnsiteScene* stage = root->AddComponent<OnsiteScene>();
    stage->sceneMarker = sceneMarker;
    stage->incident_ = incident;
    stage->poolParent = engine::GameObject::Create("pool", root->transform());
    stage->poolParent->SetActive(false);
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

void OnsiteScene::MakeItems(const std::vector<std::shared_ptr<OnsiteItemRecord>>& items) {
    bool anyBlocked = std::any_of(items.begin(), items.end(), [](const auto& r) { return r && !r->blockedBy.empty(); });
    std::vector<std::shared_ptr<OnsiteItemRecord>> order = items;
    if (anyBlocked) {
        std::vector<OnsiteItemRecord*> raw;
        for (const auto& r : items)
            if (r) raw.push_back(r.get());
        order.clear();
        for (const auto& sorted : OnsiteLogic::SortItems(raw))
            for (const auto& r : items)
                if (r.get() == sorted.onsiteItem) {
                    order.push_back(r);
                    break;
                }
    }
    for (const auto& record : order)
        if (record) MakeItem(record);
    for (OnsiteItemObject* item : onsiteItems) item->SetBlockingObject();
}

OnsiteItemObject* OnsiteScene::MakeItem(std::shared_ptr<OnsiteItemRecord> item, std::optional<engine::Vector3> position) {
    const std::string className = item->ClassName();
    const std::string templateId = OnsiteLogic::TemplateFor(*item);
    const engine::Vector3 at = position ? *position : GetPoitionForOnsiteItem(*item);
    engine::GameObject* go = SpawnTemplate(gameObject()->transform(), templateId, item->id, at, true);
    if (className == "IncidentWaypoint") return nullptr;
    std::unique_ptr<OnsiteItemObject> object;
    if (auto suspect = std::dynamic_pointer_cast<SuspectRecord>(item)) {
        object = std::make_unique<SuspectObject>(suspect, this);
    } else if (auto injured = std::dynamic_pointer_cast<InjuredRecord>(item)) {
        injured->onsiteItemType = injured->hpchange != 0 ? OnsiteItemType::INJURED_UNSTABLE
                                  : injured->needsHospital ? OnsiteItemType::INJURED_HEAVY
                                                           : OnsiteItemType::INJURED;
        injured->injuryWorkAmount =
            DevSection<GameConfig>().injuryBaseWorkAmount * ((100 - injured->hp) / 100 + 1);
        object = std::make_unique<InjuredObject>(injured, this);
    } else {
        object = std::make_unique<OnsiteItemObject>(item, this);
    }
    object->position = at;
    object->sceneObject = go;
    object->sceneObjectActive = go != nullptr && item->isActive;
    if (go) go->SetActive(item->isActive);
    OnsiteItemObject* raw = object.get();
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
    go->name = id + "-" + objectName;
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
    item.sceneObjectActive = shown;
    if (shown) item.WasSpawned = true;
}

void OnsiteScene::UpdateIsActiveStateOfOnSiteObjs() {
    for (OnsiteItemObject* item : onsiteItems) {
        if (!item->sceneObject) continue;
        if (auto* suspect = dynamic_cast<SuspectObject*>(item); suspect && suspect->suspect->zombie) continue;
        if (item->sceneObject->activeSelf() != item->Active()) ShowObject(*item, item->Active());
        else if (item->Active()) item->WasSpawned = true;
    }
}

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
    for (std::size_t i = onsiteItems.size(); i-- > 0;) {
        OnsiteItemObject* item = onsiteItems[i];
        const bool gone = !item->sceneObject;
        if (gone || (!item->Active() && item->WasSpawned) || item->Done()) {
            if (!item->Active()) item->hideAfterMovingToPool = true;
            removed.push_back(item);
            onsiteItems.erase(onsiteItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    MoveToOnsitePool(removed);
    IStageIncident& inc = Incident();
    const bool anyShown = std::any_of(onsiteItems.begin(), onsiteItems.end(), [](const OnsiteItemObject* i) { return i->WasSpawned; });
    if (anyShown) {
        inc.UpdateSceneType();
        OnOnsiteStatusUpdated.Invoke();
        bool freed = false;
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
        if (!inc.AnySquadVisitedOnSite() && !endedBySearch) {
            engine::Log::Info("Scene " + inc.Id() + " ended by the sweep: IGNORED (no squad finished its drive-in)");
            inc.Ignore(0);
        } else if (!endedBySearch) {
            engine::Log::Info("Scene " + inc.Id() + " ended by the sweep: SOLVED");
            inc.Solve();
        }
    }
    OnSceneFightCheck();
}

void OnsiteScene::ActivateOnSiteItemFirstTime(const std::string& itemId) {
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

void OnsiteScene::AdoptIncident(std::unique_ptr<IStageIncident> incident) {
    ownIncident_ = std::move(incident);
    incident_ = ownIncident_.get();
}

void OnsiteScene::AddAfterActionLine(const std::string& key, const std::vector<std::string>& args) {
    Incident().AddAarFormat(key, args);
}

// ---- squads -----------------------------------------------------------------

Unit* OnsiteScene::UnitOf(const Squad* squad) const {
    for (Unit* u : units)
        if (u && u->squad.get() == squad) return u;
    return nullptr;
}

SquadObject* OnsiteScene::FindSquadObject(const Squad& squad) const {
    for (SquadObject* s : squads)
        if (s->squad.get() == &squad) return s;
    return nullptr;
}

SquadObject* OnsiteScene::SquadEnterObject(Squad& squad, Unit& unit) {
    if (destroyOnsiteBool) return nullptr;
    UpdateOnsiteItems();
    // The sweep can end the scene (nothing left on it): its stage is torn
    // down, and the arriving squad has nothing to enter.
    if (destroyOnsiteBool) return nullptr;
    for (OnsiteItemObject* item : onsiteItems) item->onsiteItem->showInHint = true;
    IStageIncident& inc = Incident();
    inc.UpdateHint();
    inc.UpdateSceneTypeView();
    if (std::find(units.begin(), units.end(), &unit) != units.end()) return nullptr;
    inc.PlayerReacted();

    const std::string key = SquadObject::GetSquadId(squad);
    SquadObject* squadObject = nullptr;
    std::shared_ptr<Squad> shared = squad.shared_from_this();
    if (PoolHas(key)) {
        squadObject = dynamic_cast<SquadObject*>(GetFromOnsitePool(key));
    }
    if (!squadObject) {
        const ::VehicleType* type = squad.VehicleType();
        const std::string model = type && !type->OnsiteModel.empty() ? type->OnsiteModel : "ve_poltrans";
        engine::GameObject* go = SpawnTemplate(gameObject()->transform(), model, squad.squadId, {}, true);
        // The vehicle must drive even when its picture is missing.
        if (!go) {
            go = engine::GameObject::Create(model + "-" + squad.squadId, gameObject()->transform()).Get();
        }
        auto owned = std::make_unique<SquadObject>(shared, this, go, go->name.substr(0, go->name.find('-')));
        squadObject = owned.get();
        owned_.push_back(std::move(owned));
    }
    engine::GameObject* go = squadObject->GO();
    EnsureOnsiteRunner(go);
    OnsiteCar* car = go->GetComponent<OnsiteCar>();
    if (!car) car = go->AddComponent<OnsiteCar>();
    // A car whose picture brings no transport seats shows as many as the
    // vehicle has.
    if (car->transportSeats == 0) car->transportSeats = squad.TransportSeats();
    TaskExecuter* runner = squadObject->Runner();
    runner->maxSpeed = kDriveSpeed;
    runner->acceleration = 1000;
    squadObject->squad = shared;
    squadObject->unit = engine::Handle<Unit>(&unit);
    squadObject->Car()->SetSquad(shared);
    go->SetActive(true);

    squad.isLeavingOnSite = false;
    squad.isEnteringOnSite = true;

    const engine::Vector3 box = squadObject->Car()->boxSize;
    ParkingPlace place = parking.GiveVehicleStartPoint(gameObject()->transform()->position(), box.x, box.z);
    go->transform()->SetLocalPosition(place.start);
    if (squadObjectToParkingPoints.count(squadObject)) {
        engine::Log::Error("squad object: " + squad.Name + " already at onsite " + gameObject()->name);
    } else {
        squadObjectToParkingPoints[squadObject] = place.path;
    }
    if (!squadObjectToIndex.count(squadObject)) squadObjectToIndex[squadObject] = place.slot;
    if (place.slot)
        engine::Log::Info(fmt::format("Squad {} parked in slot {} of row {} on {}", squad.Name, place.slot->slot,
                                      place.slot->row, gameObject()->name));
    else
        engine::Log::Info(fmt::format("Squad {} parked at the overflow place on {}", squad.Name, gameObject()->name));

    unit.atOnsite = OnsiteSceneRef(this);
    units.push_back(&unit);
    UnitAtOnSiteChange.Invoke(*this, squad.Type());

    runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, squadObjectToParkingPoints[squadObject], squadObject, false));
    engine::Handle<engine::Component> life(this);
    engine::Handle<Unit> unitHandle(&unit);
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, squadObject, unitHandle] {
        if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->VehicleEnter(squadObject, unitHandle.Get());
    }));
    if (auto check = Make(OnsiteTaskMakers::Current().checkForNewTasks, *squadObject, *this)) runner->EnqueueTask(check);
    AddAfterActionLine("aar_squad_arrive_onsite", {squad.Name});
    SceneEntryFacts facts;
    facts.underFire = notifiedUnderFire;
    facts.onsiteItemCount = static_cast<int32_t>(onsiteItems.size());
    facts.holdsFightingSuspect = std::any_of(onsiteItems.begin(), onsiteItems.end(), [](const OnsiteItemObject* i) {
        return i->OnsiteType() == OnsiteItemType::SUSPECT_FIGHTING;
    });
    for (Unit* u : units)
        if (u && u->squad) facts.squadsAtScene.push_back(u->squad);
    AchievementsGranter::NotifySquadEnterIncident(squad, facts);
    return squadObject;
}

void OnsiteScene::VehicleEnter(SquadObject* squadObject, Unit* unit) {
    (void)unit;
    if (!squadObject || destroyOnsiteBool) return;
    squads.push_back(squadObject);
    squadObject->squad->isEnteringOnSite = false;
    Incident().AddSquadWhichVisitedOnSite(*squadObject->squad);
    engine::Log::Info("Squad " + squadObject->squad->Name + " drive-in ended on " + gameObject()->name);
    UpdateOnsiteItems();
    OnOnsiteStatusUpdated.Invoke();
    VehicleEnterOnSite.Invoke();
}

bool OnsiteScene::CanInterruptScene(Squad& squad, bool tellThatYouCantLeave) {
    Unit* unit = UnitOf(&squad);
    if (squad.isEnteringOnSite || squad.isLeavingOnSite || (unit && unit->IsImmobilized())) return false;
    if (!KeptByInjured(squad)) return true;
    if (tellThatYouCantLeave) CheckIfNeedSayTellOnRadioCantInj(&squad);
    return false;
}

bool OnsiteScene::KeptByInjured(const Squad& squad) {
    if (OnsiteLogic::GetInjuredCount(*this) == 0 || onsiteItems.empty() || Incident().HasSearchArea()) return false;
    return std::none_of(squads.begin(), squads.end(), [&](const SquadObject* other) {
        return other->squad.get() != &squad && !other->squad->isLeavingOnSite;
    });
}

bool OnsiteScene::CanLeaveScene(SquadObject& squadObject) {
    if (squadObject.AnyMemberOnFoot()) return false;
    return CanInterruptScene(*squadObject.squad, false);
}

bool OnsiteScene::CanLeaveScene(Squad& squad) {
    SquadObject* squadObject = FindSquadObject(squad);
    return squadObject ? CanLeaveScene(*squadObject) : true;
}

std::vector<Squad*> OnsiteScene::SquadsOnSite() const {
    std::vector<Squad*> out;
    for (const SquadObject* s : squads)
        if (s->squad) out.push_back(s->squad.get());
    return out;
}

std::vector<IOnsiteScene::ItemInfo> OnsiteScene::ItemsOnSite() const {
    std::vector<ItemInfo> out;
    for (const OnsiteItemObject* item : onsiteItems) {
        ItemInfo info;
        info.type = item->OnsiteType();
        info.done = item->Done();
        info.active = item->Active();
        info.workingMembers = item->CountToWorkingMembers();
        if (const OnsiteItemRecord* record = item->onsiteItem.get()) {
            info.kind = record->ClassName();
            info.itemType = record->onsiteItemType;
            info.shownInHint = record->showInHint;
            if (OnsiteWorkState* work = item->onsiteItem->Work()) info.workLeft = work->workAmount;
            if (const auto* suspect = dynamic_cast<const SuspectRecord*>(record)) info.hp = suspect->hp;
            if (const auto* injured = dynamic_cast<const InjuredRecord*>(record)) {
                info.hp = injured->hp;
                info.hpChange = injured->hpchange;
            }
        }
        out.push_back(std::move(info));
    }
    return out;
}

void OnsiteScene::Burn() {
    for (const OnsiteItemType type : {OnsiteItemType::INJURED_HEAVY, OnsiteItemType::INJURED_UNSTABLE}) {
        // Found before the first dies: a death changes the item list.
        std::vector<std::pair<engine::Handle<OnsiteInjured>, std::string>> dying;
        for (OnsiteItemObject* item : onsiteItems) {
            auto* injured = dynamic_cast<InjuredObject*>(item);
            engine::GameObject* person = injured && item->OnsiteType() == type ? item->sceneObject.Get() : nullptr;
            if (auto* view = person ? person->GetComponent<OnsiteInjured>() : nullptr)
                dying.emplace_back(engine::Handle<OnsiteInjured>(view), injured->injured->fullName);
        }
        for (const auto& [handle, fullName] : dying)
            if (OnsiteInjured* injured = handle.Get()) {
                injured->Die();
                AddAfterActionLine("aar_injured_die_burn", {fullName});
            }
    }
    AddAfterActionLine("aar_onsite_burn", {});
}

void OnsiteScene::InjuredDie(const std::vector<std::size_t>& items) {
    // Every person is found before the first dies: a death changes the item list.
    std::vector<engine::Handle<OnsiteInjured>> dying;
    for (std::size_t i : items) {
        if (i >= onsiteItems.size() || !dynamic_cast<InjuredObject*>(onsiteItems[i])) continue;
        engine::GameObject* person = onsiteItems[i]->sceneObject.Get();
        if (auto* injured = person ? person->GetComponent<OnsiteInjured>() : nullptr) dying.emplace_back(injured);
    }
    for (const auto& handle : dying)
        if (OnsiteInjured* injured = handle.Get()) injured->Die();
}

bool OnsiteScene::AnyMemberOnFoot(const Squad& squad) const {
    SquadObject* squadObject = FindSquadObject(squad);
    return squadObject && squadObject->AnyMemberOnFoot();
}

bool OnsiteScene::DoingNothing(const Squad& squad) const {
    SquadObject* squadObject = FindSquadObject(squad);
    TaskExecuter* runner = squadObject ? squadObject->Runner() : nullptr;
    auto* check = runner ? dynamic_cast<CheckForNewTasks*>(runner->CurrentTask().get()) : nullptr;
    return check && check->DoingNothing;
}

bool OnsiteScene::WaitToLeaveTask(const Squad& squad) const {
    SquadObject* squadObject = FindSquadObject(squad);
    TaskExecuter* runner = squadObject ? squadObject->Runner() : nullptr;
    return runner && dynamic_cast<::WaitToLeaveTask*>(runner->CurrentTask().get()) != nullptr;
}

bool OnsiteScene::ThreatenBy(const TeamMember& member) const {
    auto pooled = onSitePool.find(TeamMemberObject::GetTeamMemberId(member));
    if (pooled != onSitePool.end())
        if (auto* object = dynamic_cast<TeamMemberObject*>(pooled->second); object && object->ThreatenBy) return true;
    return std::any_of(teamMembers.begin(), teamMembers.end(),
                       [&](const TeamMemberObject* m) { return m->member.get() == &member && m->ThreatenBy; });
}

float OnsiteScene::WeaponStatSum(bool attackerSide, const std::string& faction) const {
    return OnsiteLogic::WeaponStatSum(*this, attackerSide, faction);
}

int OnsiteScene::WorkLimit(OnsiteItemType type) const { return Priorities::WorkLimit(type); }

float OnsiteScene::GetWorkReduction(const TeamMember& member, OnsiteItemType type) const {
    return OnsiteLogic::GetWorkReduction(member, type);
}

void OnsiteScene::SquadLeave(Squad& squad, std::function<void()> onLeft, std::optional<engine::Vector3> position) {
    if (SquadObject* squadObject = FindSquadObject(squad)) SquadLeave(*squadObject, std::move(onLeft), position);
}

void OnsiteScene::SquadLeave(SquadObject& squadObject, std::function<void()> leaveAction,
                             std::optional<engine::Vector3> leavePosition) {
    Squad& squad = *squadObject.squad;
    Unit* unit = squadObject.MapUnit();
    if (squad.isEnteringOnSite || squad.isLeavingOnSite || (unit && unit->IsImmobilized())) return;
    if (CanLeaveScene(squadObject)) {
        squad.isLeavingOnSite = true;
        VehicleLeave(squadObject);
        SquadRemove(squadObject, std::move(leaveAction));
        return;
    }
    TaskExecuter* runner = squadObject.Runner();
    if (!runner) return;
    // Everyone is back in the vehicle, but the other squads have left
    // meanwhile: waiting on would hold the squad off its work for good.
    if (!squadObject.AnyMemberOnFoot() && KeptByInjured(squad)) {
        CallOffLeave(squadObject);
        return;
    }
    if (auto waiting = squadObject.waitToLeave.lock(); waiting && runner->CurrentTask() == waiting) {
        if (!leaveAction) return;
        squadObject.interventionInterruptedFor = std::move(leaveAction);
        if (leavePosition) StartRoutine(squadObject.SpawnLeaveLine(*leavePosition));
        return;
    }
    squadObject.interventionInterruptedFor = std::move(leaveAction);
    runner->AbortAllTasks();
    if (leavePosition) StartRoutine(squadObject.SpawnLeaveLine(*leavePosition));
    std::shared_ptr<ITask> wait = Make(OnsiteTaskMakers::Current().waitToLeave, squadObject, *this);
    // Without the waiting task the squad looks again a game second later.
    if (!wait) wait = std::make_shared<WaitTask>(1.0f);
    squadObject.waitToLeave = wait;
    runner->EnqueueTask(wait);
    engine::Handle<engine::Component> life(this);
    SquadObject* so = &squadObject;
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, so] {
        if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->SquadLeave(*so, so->interventionInterruptedFor, std::nullopt);
    }));
    for (TeamMemberObject* member : squadObject.spawnedTeamMembers) {
        if (!member) continue;
        if (TaskExecuter* r = member->Runner()) {
            r->AbortAllTasks();
            if (auto& findWork = OnsiteTaskMakers::Current().findWork)
                if (auto task = findWork(*member, squadObject, *this)) r->EnqueueTask(task);
        }
    }
}

void OnsiteScene::CheckCitizens() {
    for (SuspectObject* suspect : OnsiteLogic::GetSuspects(*this)) suspect->CheckCitizen();
}

void OnsiteScene::CallOffLeave(SquadObject& squadObject) {
    Squad& squad = *squadObject.squad;
    engine::Log::Info("Squad " + squad.Name + " stays with the injured on " + gameObject()->name);
    squadObject.interventionInterruptedFor = nullptr;
    CheckIfNeedSayTellOnRadioCantInj(&squad);
    TaskExecuter* runner = squadObject.Runner();
    if (!runner) return;
    runner->AbortAllTasks();
    if (auto check = Make(OnsiteTaskMakers::Current().checkForNewTasks, squadObject, *this)) runner->EnqueueTask(check);
}

void OnsiteScene::VehicleLeave(SquadObject& squadObject) {
    TaskExecuter* runner = squadObject.Runner();
    if (runner) runner->AbortAllTasks();
    auto& path = squadObjectToParkingPoints[&squadObject];
    std::reverse(path.begin(), path.end());
    auto slot = squadObjectToIndex.find(&squadObject);
    if (slot != squadObjectToIndex.end()) parking.Free(slot->second);
    if (runner) runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, path, &squadObject, false));
    OnOnsiteStatusUpdated.Invoke();
}

void OnsiteScene::SquadRemove(SquadObject& squadObject, std::function<void()> leaveAction) {
    TaskExecuter* runner = squadObject.Runner();
    engine::Handle<engine::Component> life(this);
    SquadObject* so = &squadObject;
    auto remove = std::make_shared<CallFunctionTask>(
        [life, so] {
            if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->RemoveUnitAndSquadObjects(so);
        },
        [life, so] {
            if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->LeavingAborted(so);
        });
    if (leaveAction) {
        if (runner) {
            runner->EnqueueTask(std::make_shared<CallFunctionTask>(std::move(leaveAction)));
            runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, so] {
                if (life.Get()) so->DestroyLeaveLines();
            }));
            runner->EnqueueTask(remove);
        }
        return;
    }
    if (squadObject.squad->IsKilled) {
        AddAfterActionLine("aar_onsite_lost_fight", {squadObject.squad->Name, Incident().Name()});
        RemoveUnitAndSquadObjects(so);
        return;
    }
    if (runner) runner->EnqueueTask(remove);
    AddAfterActionLine("aar_squad_leave_onsite", {squadObject.squad->Name});
}

void OnsiteScene::RemoveUnitAndSquadObjects(SquadObject* squadObject) {
    if (!squadObject) return;
    squads.erase(std::remove(squads.begin(), squads.end(), squadObject), squads.end());
    Squad* squad = squadObject->squad.get();
    // The duty to ask passes to the next squad in each list.
    auto passOn = [&](auto& list, auto match, const char* message) {
        auto it = std::find_if(list.begin(), list.end(), match);
        if (it == list.end()) return;
        list.erase(it);
        if (list.empty()) return;
        const Squad* next = nullptr;
        if constexpr (std::is_same_v<std::decay_t<decltype(list.front())>, SquadObject*>)
            next = list.front()->squad.get();
        else
            next = list.front();
        if (Unit* u = UnitOf(next)) u->TellOnRadio(message);
    };
    passOn(notifiedMedRequiredList, [&](SquadObject* s) { return s == squadObject; }, "medreq");
    passOn(notifiedPolRequiredList, [&](SquadObject* s) { return s == squadObject; }, "polreq");
    passOn(notifiedPolTransportNeededList, [&](Squad* s) { return s == squad; }, "poltransreq");
    passOn(notifiedMedTransportNeededList, [&](Squad* s) { return s == squad; }, "medtranreq");
    squad->isLeavingOnSite = false;
    for (auto it = units.begin(); it != units.end(); ++it) {
        if ((*it)->squad.get() != squad) continue;
        (*it)->atOnsite = nullptr;
        units.erase(it);
        UnitAtOnSiteChange.Invoke(*this, squad->Type());
        break;
    }
    squadObjectToParkingPoints.erase(squadObject);
    squadObjectToIndex.erase(squadObject);
    SendToOnsitePool(SquadObject::GetSquadId(*squad), squadObject, true);
}

void OnsiteScene::LeavingAborted(SquadObject* squadObject) {
    if (squadObject && squadObject->squad) squadObject->squad->isLeavingOnSite = false;
}

void OnsiteScene::SquadKilled(Squad& squad) {
    SquadObject* squadObject = FindSquadObject(squad);
    if (!squadObject) return;
    squad.InvokeSquadKilled();
    const auto type = squad.Type();
    if ((type == ManagementObject::ObjectType::MEDICAL && squad.InjuredInVehicle()) ||
        ((type == ManagementObject::ObjectType::POLICE || type == ManagementObject::ObjectType::ARMY) &&
         squad.SuspectsInVehicle()))
        squad.RemoveAllTransportedOnsiteItemObject();
    TryRunAwayWithSuspects();
    SquadRemove(*squadObject, nullptr);
}

void OnsiteScene::ReFindWorkTasks() {
    auto& findWork = OnsiteTaskMakers::Current().findWork;
    for (SquadObject* squadObject : squads)
        for (TeamMemberObject* member : squadObject->spawnedTeamMembers)
            if (TaskExecuter* r = member ? member->Runner() : nullptr) {
                r->AbortAllTasks();
                if (findWork)
                    if (auto task = findWork(*member, *squadObject, *this)) r->EnqueueTask(task);
            }
}

std::optional<ParkingSlot> OnsiteScene::SlotOf(const SquadObject* squadObject) const {
    auto it = squadObjectToIndex.find(squadObject);
    return it == squadObjectToIndex.end() ? std::nullopt : it->second;
}

std::vector<engine::Vector3> OnsiteScene::ParkingPathOf(const SquadObject* squadObject) const {
    auto it = squadObjectToParkingPoints.find(squadObject);
    return it == squadObjectToParkingPoints.end() ? std::vector<engine::Vector3>{} : it->second;
}

// ---- people hurt, escapes ------------------------------------------------------

void OnsiteScene::MakeInjuredFrom(std::shared_ptr<InjuredRecord> record, engine::Vector3 at, bool reportLine) {
    record->onsiteItemType = OnsiteItemType::INJURED;
    record->needsHospital = true;
    if (reportLine) AddAfterActionLine(record->hpchange == 0 ? "aar_injured" : "aar_heavy_injured", {record->fullName});
    OnsiteItemObject* made = MakeItem(record, at);
    // The new person blinks once: it was just hit.
    if (auto* injured = dynamic_cast<InjuredObject*>(made)) injured->DamageTaken.Invoke();
}

void OnsiteScene::AddInjured(SuspectObject& suspect, float newHpChange) {
    auto record = std::make_shared<InjuredRecord>();
    record->id = suspect.onsiteItem->id + "_injured";
    record->hp = suspect.HitPoints();
    record->weapon = suspect.suspect->weapon;
    record->blockedBy = suspect.onsiteItem->blockedBy;
    record->hpchange = newHpChange;
    record->fullName = suspect.FullName();
    record->personDetails = suspect.suspect->personDetails;
    MakeInjuredFrom(record, suspect.position, true);
}

void OnsiteScene::TeamMemberInjured(TeamMemberObject& member, float newHpChange) {
    if (!member.member) {
        engine::Log::Error("Can't make injured out of destroyed suspect");
        return;
    }
    if (member.squadObject) member.squadObject->SquadMemberEnterCar(&member);
    std::erase(teamMembers, &member);
    member.ClearWorkingOn();
    auto record = std::make_shared<InjuredRecord>();
    record->id = member.FullName() + "_injured";
    record->hp = member.HitPoints();
    record->weapon = member.Weapon(false);
    record->hpchange = newHpChange;
    record->fullName = member.FullName();
    record->teamMember = member.member;
    record->personDetails = member.member->appearance;
    record->squad = member.squad ? member.squad->shared_from_this() : nullptr;
    record->defuseRobot = member.IsDefuseRobot();
    MakeInjuredFrom(record, member.StagePosition(), !record->defuseRobot);
}

void OnsiteScene::AddDead(InjuredObject& injured) {
    const InjuredRecord& person = *injured.injured;
    // A fallen member is counted by the roster as a dead member, not as a
    // civilian.
    if (!person.teamMember)
        if (auto game = LevelDataHelper::GetLevelData(); game && game->activeStatistics)
            game->activeStatistics->SumDeathCivilians(1);
    auto body = std::make_shared<WorkRecord>("IncidentDead");
    body->id = person.id + "_dead";
    body->onsiteItemType = OnsiteItemType::DEAD;
    body->blockedBy = person.blockedBy;
    // The work to deal with a body, as a scene's own bodies have it.
    body->workAmount = static_cast<float>(GameRandom::Shared().Range(15, 30));
    lastDeadMan = MakeItem(body, injured.position);
    lastDeadManMale = person.personDetails && person.personDetails->appearance.sex == PeopleEnums::Sex::MALE;
    Incident().AddDeadItem(*body, person.personDetails);
    Incident().UpdateHint();
}

void OnsiteScene::DealDamageToAllMembersOnSite(int amount) {
    for (TeamMemberObject* member : std::vector<TeamMemberObject*>(teamMembers))
        if (member) member->TakeDamage(static_cast<float>(amount), DamageType::DEBUG_PUNISHMENT, nullptr);
}

std::vector<SuspectObject*> OnsiteScene::WorkableSuspects() const {
    std::vector<SuspectObject*> out;
    for (OnsiteItemObject* item : onsiteItems)
        if (auto* s = dynamic_cast<SuspectObject*>(item); s && OnsiteLogic::Workable(*s, OnsiteLogic::IsSuspect))
            out.push_back(s);
    return out;
}

std::vector<SuspectObject*> OnsiteScene::GetSuspectsThatCanRunAway() const {
    std::vector<SuspectObject*> out;
    for (SuspectObject* s : WorkableSuspects()) {
        const SuspectRecord& r = *s->suspect;
        if ((r.willRun != WillRun::NEVER && r.aggressiveness > 0) || r.willRun == WillRun::ALWAYS || r.prison)
            out.push_back(s);
    }
    return out;
}

int OnsiteScene::GetFactionCount() const {
    std::set<std::string> factions;
    for (SuspectObject* s : WorkableSuspects()) factions.insert(s->Faction());
    return static_cast<int>(factions.size());
}

bool OnsiteScene::TryRunAwayWithSuspects() {
    for (SquadObject* so : squads) {
        const auto type = so->squad->Type();
        if ((type == ManagementObject::ObjectType::POLICE || type == ManagementObject::ObjectType::ARMY) &&
            !so->squad->IsKilled)
            return false;
    }
    const auto runners = GetSuspectsThatCanRunAway();
    if (runners.empty() || GetFactionCount() > 2) return false;
    IStageIncident& inc = Incident();
    inc.AddSuspectsEscaped(static_cast<int>(runners.size()));
    const auto& special = DevSection<GameConfig>().specialIncidents;
    const std::string id = inc.IncidentTypeId() == "c_op_final_chase" ||
                                   inc.Id() == special.incidentOccuringWhenSuspectRunAwayFromFinalChase
                               ? special.incidentOccuringWhenSuspectRunAwayFromFinalChase
                               : special.incidentOccuringWhenSuspectRunAway;
    engine::Log::Info(fmt::format("Suspects escape from {} to a {} scene", gameObject()->name, id));
    // On the routine runner: the escape outlives this stage.
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) {
        engine::Log::Info("no routine runner: the escape of " + gameObject()->name + " is not played");
        return true;
    }
    runner->StartRoutine(SpawnRunAwayIncident(engine::Handle<engine::Component>(this), incident_, id, inc.OnWater()));
    return true;
}

engine::Routine OnsiteScene::SpawnRunAwayIncident(engine::Handle<engine::Component> from, IStageIncident* incident,
                                                  std::string id, bool onWater) {
    auto* self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self || !incident) co_return;
    auto made = std::make_shared<OnsiteScene*>(nullptr);
    co_yield incident->SpawnSceneByIdAndWait(id, onWater, made);
    // The stage may end while the new scene spawns.
    self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self) co_return;
    OnsiteScene* target = *made;
    if (!target) {
        engine::Log::Info("no " + id + " scene could be spawned for the escape from " + self->gameObject()->name);
        co_return;
    }
    engine::Handle<engine::Component> to(target);
    co_yield nullptr;
    // Both stages may end while the routine waits.
    self = dynamic_cast<OnsiteScene*>(from.Get());
    target = dynamic_cast<OnsiteScene*>(to.Get());
    if (!self || !target) co_return;
    std::vector<OnsiteItemObject*> moved;
    for (SuspectObject* s : self->GetSuspectsThatCanRunAway()) moved.push_back(s);
    for (OnsiteItemObject* item : self->onsiteItems)
        if (!dynamic_cast<SuspectObject*>(item) && item->onsiteItem->willRun == WillRun::ALWAYS) moved.push_back(item);
    std::vector<std::string> ids;
    for (OnsiteItemObject* item : moved) {
        const std::shared_ptr<OnsiteItemRecord>& record = item->onsiteItem;
        // Made anew at a random point of the new stage, not at the place set here.
        record->xPos.reset();
        record->yPos.reset();
        auto* suspect = dynamic_cast<SuspectObject*>(item);
        if (suspect) suspect->suspect->aggressiveness = 1;
        target->MakeItem(record);
        ids.push_back(record->id);
        auto& list = self->onsiteItems;
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
        item->hideAfterMovingToPool = true;
        if (suspect) self->AddAfterActionLine("aar_suspect_escape", {suspect->FullName()});
    }
    // The scenes' own lists follow, or the old scene would still count the
    // people and the new one would know none of them.
    self->Incident().HandOverItems(ids, target->Incident());
    target->Incident().UpdateSceneIcon();
    target->Incident().UpdateSceneType();
    target->UpdateOnsiteItems();
    if (const auto& waitForTarget = OnsiteTaskMakers::Current().waitForTarget)
        for (SuspectObject* s : target->WorkableSuspects()) (void)waitForTarget(*target, *s);
    self->MoveToOnsitePool(moved);
    co_yield nullptr;
    self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self) co_return;
    self->UpdateOnsiteItems();
    co_yield nullptr;
    // The stage owns its incident side: gone with it, nothing is left to tell.
    self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self) co_return;
    // The new scene warns of the weapons the old one warned of.
    if ((target = dynamic_cast<OnsiteScene*>(to.Get()))) {
        const int armed = self->Incident().ArmedHintCount();
        for (int i = 0; i < armed; ++i) target->Incident().AddArmedHint();
        if (armed > 0) {
            target->Incident().UpdateSceneType();
            target->Incident().UpdateSceneIcon();
        }
    }
    self->Incident().DispatcherEscape();
}

void OnsiteScene::DealDamageToAllSuspectOnSite(int amount) {
    for (OnsiteItemObject* item : std::vector<OnsiteItemObject*>(onsiteItems))
        if (auto* s = dynamic_cast<SuspectObject*>(item); s && OnsiteLogic::IsSuspect(s->OnsiteType()))
            s->TakeDamage(static_cast<float>(amount), DamageType::DEBUG_PUNISHMENT, nullptr);
}

void OnsiteScene::ExplodeBomb(float bombDamageMax, float radiusBomb, const std::string& idBomb) {
    engine::Log::Info("ExplodeBomb");
    auto it = std::find_if(onsiteItems.begin(), onsiteItems.end(),
                           [&](const OnsiteItemObject* i) { return i->onsiteItem->id == idBomb; });
    if (it == onsiteItems.end()) {
        engine::Log::Info(fmt::format("Bomb with id {0}, not found", idBomb));
        return;
    }
    OnsiteItemObject* bomb = *it;
    const engine::Vector3 root = gameObject()->transform()->position();
    const engine::Vector3 at = root + bomb->position;
    bomb->SetActive(false);
    bomb->hideAfterMovingToPool = true;
    if (radiusBomb <= 0) {
        // A script's radius: dividing by it would hurt everyone or no one at random.
        engine::Log::Warning(fmt::format("Bomb {0} with radius {1}: nobody hurt", idBomb, radiusBomb));
    } else {
        auto damageAt = [&](engine::Vector3 p) {
            const engine::Vector3 d = p - at;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            return (damagePerDistansBomb ? damagePerDistansBomb(distance / radiusBomb) : 0.0f) * bombDamageMax;
        };
        for (std::size_t i = onsiteItems.size(); i-- > 0;) {
            OnsiteItemObject* item = i < onsiteItems.size() ? onsiteItems[i] : nullptr;
            if (!item) continue;
            const OnsiteItemType type = item->OnsiteType();
            if (OnsiteLogic::IsSuspect(type)) {
                if (auto* s = dynamic_cast<SuspectObject*>(item); s && s->Active())
                    s->TakeDamage(damageAt(root + s->position), DamageType::EXPLOSION, nullptr);
            } else if (OnsiteLogic::IsInjured(type) && type != OnsiteItemType::INJURED_IN_TRANSPORT) {
                if (auto* injured = dynamic_cast<InjuredObject*>(item)) injured->TakeHit(damageAt(root + item->position));
            }
        }
        // Members on foot: bomb armour protects completely, so only those
        // without it are hurt (their own damage rules follow).
        for (std::size_t i = teamMembers.size(); i-- > 0;) {
            TeamMemberObject* member = i < teamMembers.size() ? teamMembers[i] : nullptr;
            if (!member || !member->member || !member->FighterActive()) continue;
            const auto& gear = member->member->equippedGear;
            if (gear && gear->SumBonus(EquipmentBonus::ARMOR_BOMB) > 0) continue;
            member->TakeDamage(damageAt(member->FighterPosition()), DamageType::EXPLOSION, nullptr);
        }
    }
    if (playBombExplosion) playBombExplosion();
    Incident().UpdateSceneType();
    UpdateOnsiteItems();
}

// ---- team members -----------------------------------------------------------

TeamMemberObject* OnsiteScene::MakeTeamMember(const std::shared_ptr<TeamMember>& member, SquadObject& squadObject) {
    if (!member) return nullptr;
    OnsiteCar* car = squadObject.Car();
    const engine::Vector3 seat = car ? car->TeamMemberCarPos(*member) : engine::Vector3{};
    const std::string key = TeamMemberObject::GetTeamMemberId(*member);
    TeamMemberObject* object = nullptr;
    if (PoolHas(key)) object = dynamic_cast<TeamMemberObject*>(GetFromOnsitePool(key));
    if (object) {
        if (engine::GameObject* go = object->GO()) go->transform()->SetPosition(seat);
    } else {
        const std::string templateId = OnsiteLogic::TemplateFor(*member);
        const std::string name = member->appearance ? member->appearance->FullName() : std::string("member");
        engine::GameObject* go = SpawnTemplate(gameObject()->transform(), templateId, name, seat, false);
        if (!go) go = engine::GameObject::Create(templateId + "-" + name, gameObject()->transform()).Get();
        EnsureOnsiteRunner(go);
        auto owned = std::make_unique<TeamMemberObject>();
        object = owned.get();
        object->member = member;
        object->sceneObject = go;
        object->templateId = go->name.substr(0, go->name.find('-'));
        owned_.push_back(std::move(owned));
        if (auto* view = go->GetComponent<OnsiteTeamMember>()) view->SetTeamMemberObject(object);
    }
    object->onsite = this;
    object->squadObject = &squadObject;
    object->squad = squadObject.squad.get();
    object->position = seat;
    if (std::find(teamMembers.begin(), teamMembers.end(), object) == teamMembers.end()) teamMembers.push_back(object);
    squadObject.SquadMemberLeaveCar(object);
    if (car) car->TeamMemberLeave(*member);
    TaskExecuter* runner = object->Runner();
    if (!runner) return object;
    const engine::Vector3 from = object->GO()->transform()->position();
    const engine::Vector3 exit = car ? car->TeamMemberExitPos(*member) : engine::Vector3{};
    runner->maxSpeed = kDriveSpeed / 4;
    runner->acceleration = 1000;
    runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, std::vector<engine::Vector3>{from, seat + exit}, object, false));
    SpawnWork(*object, squadObject);
    engine::Handle<engine::Component> life(this);
    TeamMemberObject* raw = object;
    SquadObject* so = &squadObject;
    object->idleWatch = runner->OnTaskIdle.Subscribe([life, raw, so] {
        if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->SpawnWork(*raw, *so);
    });
    return object;
}

void OnsiteScene::SpawnWork(TeamMemberObject& member, SquadObject& squadObject) {
    auto& findWork = OnsiteTaskMakers::Current().findWork;
    TaskExecuter* runner = member.Runner();
    if (!findWork || !runner) return;
    if (auto task = findWork(member, squadObject, *this)) runner->EnqueueTask(task);
}

// ---- pools ------------------------------------------------------------------

IHasOnsiteTemplate* OnsiteScene::GetFromOnsitePool(const std::string& key) {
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
    object->DespawnFromOnSite();
    if (hide)
        if (engine::GameObject* go = object->GO()) {
            go->SetActive(false);
            if (poolParent) go->transform()->SetParent(poolParent->transform(), false);
        }
}

void OnsiteScene::SendToOnsitePoolForever(IHasOnsiteTemplate* object, bool hide) {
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
    if (destroyOnsiteBool) return;
    destroyOnsiteBool = true;
    for (SquadObject* squadObject : squads)
        if (Unit* unit = squadObject->MapUnit())
            if (backToStation) backToStation(*unit);
    for (SquadObject* squadObject : squads) {
        for (TeamMemberObject* member : std::vector<TeamMemberObject*>(squadObject->spawnedTeamMembers))
            if (member) member->StopWorking();
        SendToOnsitePool(SquadObject::GetSquadId(*squadObject->squad), squadObject, true);
    }
    // Each object goes back once: an item listed again also sits in the pool.
    std::set<IHasOnsiteTemplate*> returned;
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
        engine::Object::Destroy(spawner);
    }
    engine::Log::Info(fmt::format("Onsite stage {} torn down ({} objects returned)", gameObject()->name, returned.size()));
    stageEnded.Invoke();
    StopAllRoutines();
    engine::Object::Destroy(gameObject());
}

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

bool OnsiteScene::AtlistOneBarquad() const { return !OnsiteLogic::GetTargetsBarque(*this).empty(); }

void OnsiteScene::UpdateCheckHordeEventZone() {
    Scene* marker = MapScene();
    if (!marker || marker->eventZone.expired() || !marker->incidentScene) return;
    if (SceneHints* hints = marker->incidentScene->sceneHints()) hints->CheckHorde(this);
}

void OnsiteScene::DealDamageToHorde(int dmg) {
    Scene* marker = MapScene();
    if (!marker || !marker->incidentScene) return;
    marker->incidentScene->howManyZombiInHord -= dmg;
    std::shared_ptr<ISceneEventZone> zone = marker->eventZone.lock();
    Scene* main = zone ? zone->MainScene() : nullptr;
    if (main && main->incidentScene)
        if (SceneHints* hints = main->incidentScene->sceneHints()) hints->CheckHorde(zone.get());
}

const HordeFightScene& OnsiteScene::GetConfig() const {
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
    auto added = [&](int flag) { return (newType & flag) != 0 && (oldType & flag) == 0; };
    Unit* first = units.front();
    if (added(1) && !HasSquadOfType(ManagementObject::ObjectType::POLICE))
        first->TellOnRadio("polreq");
    else if (added(4) && !HasSquadOfType(ManagementObject::ObjectType::FIRE))
        first->TellOnRadio("fire");
    else if (added(2) && !HasSquadOfType(ManagementObject::ObjectType::MEDICAL))
        first->TellOnRadio("medreq");
}

void OnsiteScene::PoliceFireMedicNeed(bool& police, bool& medic, bool& fire) const {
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
    if (notifiedPolTransportNeededList.empty())
        if (Unit* u = UnitOf(s)) u->TellOnRadio("poltransreq");
    notifiedPolTransportNeededList.push_back(s);
}

void OnsiteScene::NotifiedMedTransportNeededOnce(const Squad* squad) {
    auto* s = const_cast<Squad*>(squad);
    if (!s || std::find(notifiedMedTransportNeededList.begin(), notifiedMedTransportNeededList.end(), s) !=
                  notifiedMedTransportNeededList.end())
        return;
    if (notifiedMedTransportNeededList.empty())
        if (Unit* u = UnitOf(s)) u->TellOnRadio("medtranreq");
    notifiedMedTransportNeededList.push_back(s);
}

void OnsiteScene::CheckIfNeedSayTellOnRadioCantInj(Squad* squad) {
    if (OnsiteLogic::GetInjuredCount(*this) < 1) return;
    const float now = realTime();
    if (!(now - timeLastTellOnRadioCantInj > DevSection<GameConfig>().radioHowOffenSayTellOnRadioCantInj))
        return;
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
    if (!(now - timeStopTellOnRadioFireMenNeedBackUp > timeWaitUntilsayRadioFireMenNeedBackUp)) return;
    if (!(now - timeTellOnRadioFireMenNeedBackUpLast > timeWaitUntilsayRadioFireMenNeedBackUpHowOffenSay)) return;
    timeTellOnRadioFireMenNeedBackUpLast = now;
    if (!units.empty()) units.front()->TellOnRadio("fire");
}

void OnsiteScene::StopTellOnRadioFireMenNeedBackUp() { timeStopTellOnRadioFireMenNeedBackUp = realTime(); }

// ---- deliveries -------------------------------------------------------------

void OnsiteScene::TransportedToHospital(int count) {
    Incident().TransportedToHospital(count);
    AddAfterActionLine("aar_injured_transported", {std::to_string(count)});
}

void OnsiteScene::TransportedToPoliceStation(int count) {
    Incident().TransportedToJail(count);
    AddAfterActionLine("aar_suspect_transported", {std::to_string(count)});
}

void OnsiteScene::GiveTickets() {
    for (OnsiteItemObject* item : onsiteItems) {
        auto* s = dynamic_cast<SuspectObject*>(item);
        if (!s || s->suspect->bill < 1) continue;
        LevelDataHelper::GiveTicket(s->suspect->bill);
        Incident().SuspectBilled();
        AddAfterActionLine("aar_suspect_bill", {s->FullName(), CurrencyCharacters::GetFormattedAmount(s->suspect->bill)});
    }
}
