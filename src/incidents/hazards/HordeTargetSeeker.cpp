/*
 * Keeps an ordered list of colliders a horde can head for, with the preferred one at the back.
 * Enter events from the trigger pass through Consider, which filters them and calls AddTarget;
 * exit events lead to RemoveTarget. Both changes break the wandering task's leg, after which
 * GetTarget reads the list from the back and drops entries that no longer hold. The trigger in col
 * has to be set before Init and Start, since both skip their trigger work without it.
 */
#include "incidents/hazards/HordeTargetSeeker.h"

#include <algorithm>

#include "city/area/CityArea.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/poi/SpawnPoints.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/unit/Unit.h"

namespace {


// A scene a horde may head for: an ordinary incident's, not a horde, not a
// scenario incident and not a fight of a horde.
bool IsValidScene(const ::Scene* scene, const HordeConfig& config) {
    if (!scene || !scene->incidentScene || scene->incidentScene->horde) return false;
    std::shared_ptr<IncidentInstance> instance = scene->Instance();
    if (!instance || !instance->Type || instance->IsScenario) return false;
    return instance->Type->id != config.fightScene.fightIncident;
}

CityArea* CurrentCity() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

}  // namespace

void HordeTargetSeeker::Init(const HordeConfig& config) {
    hordeConfig = config;
    targets.clear();
    // Valid measures against this value; at 0 it accepts only a target at the seeker's own
    // position.
    if (engine::TriggerArea* trigger = col.Get()) range = trigger->area.width / 2;
}

void HordeTargetSeeker::Start() {
    if (engine::TriggerArea* trigger = col.Get()) {
        entered_ = trigger->Entered.Subscribe([this](engine::PlaneCollider* c) { Consider(c, CurrentCity()); });
        exited_ = trigger->Exited.Subscribe([this](engine::PlaneCollider* c) {
            // Colliders that Consider turned down also leave the area; without this check each of
            // them would break the current leg.
            const bool held = std::any_of(targets.begin(), targets.end(), [c](const auto& h) { return h.Get() == c; });
            if (held) RemoveTarget(c);
        });
    }
}

void HordeTargetSeeker::Consider(engine::PlaneCollider* other, CityArea* city) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object) return;
    if (object->tag == SceneMarkerTemplate::kDotTag) {
        if (IsValidScene(engine::GetComponentInParents<::Scene>(object), hordeConfig)) AddTarget(other, false);
        return;
    }
    if (Unit* unit = engine::GetComponentInParents<Unit>(object)) {
        if (!unit->IsAirUnit() && unit->squad && !unit->squad->IsWaterUnit()) AddTarget(other, false);
        return;
    }
    if (POIObject* station = engine::GetComponentInParents<POIObject>(object); station && station->IsStation()) {
        // A station at one of the city's spawn points is no target. Without a city this can't be
        // tested and the station is taken.
        const bool spawnPoint = city && city->spawnPoints && city->spawnPoints->ContainsPoi(station->poi);
        if (!spawnPoint) AddTarget(other, true);
    }
}

void HordeTargetSeeker::AddTarget(engine::PlaneCollider* target, bool last) {
    // Units A and B with station S between them give [A], [A,S], then [B,A,S]; GetTarget asks from
    // the back: S, A, B.
    if (last)
        targets.emplace_back(target);
    else
        targets.emplace(targets.begin(), target);
    BreakWandering();
}

void HordeTargetSeeker::RemoveTarget(engine::PlaneCollider* target) {
    // Entries whose collider has been destroyed are cleared out along the way.
    std::erase_if(targets, [target](const engine::Handle<engine::PlaneCollider>& h) { return !h.Get() || h.Get() == target; });
    BreakWandering();
}

void HordeTargetSeeker::BreakWandering() {
    // The raw pointer is only compared, never followed: the task is broken through the locked
    // pointer, and only if both name the same task.
    if (std::shared_ptr<CityWanderingTask> task = wanderingLife.lock(); task && task.get() == wanderingTask) task->Break();
}

bool HordeTargetSeeker::Valid(const engine::PlaneCollider* target) const {
    if (!target || !target->gameObject() || !target->gameObject()->activeInHierarchy() || !target->enabled()) return false;
    const engine::Vector3 d = target->transform()->position() - transform()->position();
    // Compares squares to avoid a root: with range 5 the limit is 100, so a target exactly 10 away
    // still counts.
    return d.SqrMagnitude() <= 4 * range * range;
}

engine::Transform* HordeTargetSeeker::GetTarget() {
    // Walking backwards lets an entry be erased without shifting those still to be visited.
    // Dropping one here does not break the leg.
    for (std::size_t i = targets.size(); i-- > 0;) {
        engine::PlaneCollider* target = targets[i].Get();
        if (Valid(target)) return target->transform();
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return nullptr;
}

bool HordeTargetSeeker::IsTargetValid(engine::Transform* target) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::PlaneCollider* held = targets[i].Get();
        if (!held || held->transform() != target) continue;
        if (Valid(held)) return true;
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
        // Returning right after the erase means the shifted indices are not used again.
        return false;
    }
    return false;
}
