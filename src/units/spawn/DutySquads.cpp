/*
 * Keeps the duty's units in one process-wide list and moves squads on and off the map through the
 * marker creator. The list holds handles, and each request for the units prunes the dead ones and
 * returns plain pointers. Spawning appends to that list. Removal takes the unit out of both the
 * list and the selection, and the reset puts units back at their squads' homes.
 */
#include "units/spawn/DutySquads.h"

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/squads/Squad.h"
#include "units/spawn/RoadConnection.h"
#include "units/unit/Unit.h"

DutySquads& DutySquads::Current() {
    static DutySquads squads;
    return squads;
}

// A set cityArea function decides alone, even when it returns null; the game manager is asked only
// when no function is set.
CityArea* DutySquads::City() {
    if (cityArea) return cityArea();
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

// Created on first use, and again once the handle no longer yields an object.
engine::Transform* DutySquads::Holder() {
    if (!squadsHolder_.Get()) squadsHolder_ = engine::GameObject::Create("squadsHolder");
    return squadsHolder_.Get()->transform();
}

// The result is a copy, so a caller may remove squads while looping over it without disturbing the
// loop.
std::vector<Unit*> DutySquads::UnitList() {
    std::vector<Unit*> out;
    std::vector<engine::Handle<Unit>> kept;
    for (auto& h : units_)
        if (Unit* u = h.Get()) {
            out.push_back(u);
            kept.push_back(h);
        }
    units_ = std::move(kept);
    return out;
}

// Matches by object identity, not by squad id: another Squad object with the same id finds no
// unit.
Unit* DutySquads::UnitOf(const Squad& squad) {
    for (Unit* u : UnitList())
        if (u->squad.get() == &squad) return u;
    return nullptr;
}

// Only forgets the units; their map objects are not despawned, and the holder stays.
void DutySquads::Clear() {
    units_.clear();
    selectedUnits.clear();
}

void DutySquads::SpawnSquads(LevelData& game) {
    // The set-up fills the duty screen's panels once, after all squads.
    settingUp_ = true;
    CityArea* city = City();
    for (const auto& squad : game.squads) {
        if (!squad) continue;
        if (squad->Name.empty()) squad->SetName();
        District* district = nullptr;
        if (city)
            for (District* d : city->GetAllDistricts())
                if (d && d->DistrictBounds && d->DistrictBounds->id == squad->districtId) {
                    district = d;
                    break;
                }
        // The district is null when no bounds carry the squad's district id; the creator then
        // picks the place itself.
        SpawnSquad(squad, district);
    }
    settingUp_ = false;
}

Unit* DutySquads::SpawnSquad(const std::shared_ptr<Squad>& squad, District* district) {
    if (!squad || !squad->VehicleType()) {
        engine::Log::Warning(std::string("Can't spawn invalid squad ") + (squad ? "id=" + squad->squadId : "null"));
        return nullptr;
    }
    Unit* unit = nullptr;
    if (CityArea* city = City()) {
        unit = creator.SpawnSquad(Holder(), squad, *city, district);
        if (unit) units_.emplace_back(unit);
        // A squad added later (bought, arrived, given a vehicle) is listed and
        // shown on selection at once, not from the next set-up on.
        if (unit && !settingUp_) {
            DutyServices::Screens().HookSelectedUnitPanel(*unit);
            DutyServices::Screens().UpdateUnitsList();
        }
    } else if (squad->IsWaterUnit() && district) {
        // Without a city no unit is made, but a water squad still remembers the district it was
        // given.
        squad->districtId = district->Id();
    }
    Squad::TryActivatingAutoPatrolling(*squad);
    return unit;
}

void DutySquads::RemoveSquad(const std::shared_ptr<Squad>& squad) {
    if (!squad) return;
    Unit* unit = UnitOf(*squad);
    if (!unit) {
        engine::Log::Warning("Squad " + squad->Name + " has no unit");
        return;
    }
    // Unhooked first, while the unit is still whole: the creator's removal deinitialises and
    // despawns it.
    DutyServices::Screens().UnhookSelectedUnitPanel(*unit);
    std::vector<Unit*> list = UnitList();
    creator.RemoveUnit(*squad, list, selectedUnits);
    std::vector<engine::Handle<Unit>> kept;
    for (Unit* u : list) kept.emplace_back(u);
    units_ = std::move(kept);
}

void DutySquads::ResetSquadPositions() {
    for (Unit* unit : UnitList()) {
        if (!unit->squad) continue;
        Squad& squad = *unit->squad;
        const engine::Vector3 home = squad.AssignedToPlace();
        // A home within 0.00001 of the origin counts as not set, and the unit's present position
        // becomes the home.
        if (home.SqrMagnitude() < 1e-10f) {
            squad.AssignedToPlace(unit->WorldPosition());
        } else {
            if (engine::GameObject* go = unit->gameObject()) {
                engine::Vector3 p = home;
                // The unit keeps its own height, so an aircraft is not pulled down to the height
                // stored with the home.
                p.y = go->transform()->position().y;
                go->transform()->SetPosition(p);
            }
            unit->SetAttachedToNode(home);
            if (squad.AssignedToRoad) {
                unit->currentRoad(squad.AssignedToRoad->road.get());
                unit->CheckIfAreaChanged();
            }
        }
        squad.DispatcherAssignedToPlace(squad.AssignedToPlace());
    }
}
