#include "units/spawn/DutyUnitsSeams.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "citybuilder/loading/CityTileMap.h"
#include "city/area/CityArea.h"
#include "city/grids/HazardServices.h"
#include "city/weather/UnitsWeatherPenalty.h"
#include "engine/log/Log.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/poi/POI.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/DeployedStation.h"
#include "model/game/LevelData.h"
#include "model/squads/Squad.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/PathRequestCache.h"
#include "units/unit/IUnitRadio.h"
#include "units/spawn/DutySquads.h"
#include "units/spawn/RoadConnection.h"
#include "units/unit/Unit.h"

namespace {

CityArea* City() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

// The squads' homes are kept in map coordinates (Mercator metres) with the
// city's mapper; without a map root they stay in world units.
class UnitsSquadWorld : public ISquadWorld {
public:
    engine::Vector2 MapToWorld(engine::Vector2 map) const override {
        CityTileMap* root = CityTileMap::instance();
        return root && root->posMapper ? root->posMapper->toSceneSpace(map) : map;
    }
    engine::Vector2 WorldToMap(engine::Vector3 world) const override {
        CityTileMap* root = CityTileMap::instance();
        return root && root->posMapper ? root->posMapper->ToWorldSpace(world) : engine::Vector2{world.x, world.z};
    }
    std::shared_ptr<RoadConnection> GetClosestRoad(engine::Vector3 world) const override {
        CityArea* area = City();
        std::shared_ptr<NavConnection> road = area ? area->GetClosestRoad(world) : nullptr;
        return road ? std::make_shared<RoadConnection>(road) : nullptr;
    }
};

// What a duty asks of the units on the map.
// The weather's list of units: every unit of the duty's squads.
class UnitsWeatherList : public IWeatherUnits {
public:
    std::vector<IWeatherUnit*> DutyUnits() override {
        std::vector<IWeatherUnit*> out;
        for (Unit* u : DutySquads::Current().UnitList()) out.push_back(u);
        return out;
    }
};

// The hazard grids' list of units: the same duty units, for burns, the grid's
// extinguishing orders, flood stops and the search cells they work.
class UnitsHazardList : public IHazardUnits {
public:
    std::vector<IHazardUnit*> DutyUnits() override {
        std::vector<IHazardUnit*> out;
        for (Unit* u : DutySquads::Current().UnitList()) out.push_back(u);
        return out;
    }
};

class UnitsDuty : public IDutyUnits {
    // The stations a loaded game had standing go back up with their units;
    // a record whose squad has no unit now, or whose vehicle no longer
    // deploys, is dropped with a warning.
    static void RestoreDeployedStations() {
        GameManager* manager = GameManager::instance();
        const std::shared_ptr<LevelData> game = manager ? manager->levelData() : nullptr;
        if (!game || game->deployedStations.empty()) return;
        // Taken out first: each deployment made here saves its own record.
        const std::vector<std::shared_ptr<DeployedStation>> saved = std::exchange(game->deployedStations, {});
        for (const auto& station : saved) {
            Unit* unit = nullptr;
            for (Unit* u : DutySquads::Current().UnitList())
                if (u->squad && u->squad->squadId == station->squadId) unit = u;
            if (unit && unit->RestoreDeployment(station->position)) {
                engine::Log::Info(fmt::format("Field station of {} put back", unit->squad->Name));
                continue;
            }
            engine::Log::Warning("Saved field station of squad " + station->squadId + " skipped: no unit deploys it");
        }
    }

public:
    // Weather stops and frees the duty's units by their vehicle types' thresholds.
    void EvaluateWeatherPenalty(const WeatherForecast& forecast, int32_t step) override {
        UnitsWeatherPenalty::Evaluate(WeatherServices::Units().DutyUnits(), forecast, step);
    }
    void AbortAllTasks() override {
        for (Unit* u : DutySquads::Current().UnitList()) u->AbortAllTasks();
    }
    void SetImpulsesVisible(bool visible) override { BaseMoveTask::ImpulsesVisible = visible; }
    void CleanRadioTooltips() override { UnitRadioServices::Radio().CleanBubbles(); }
    void ClearPathState() override {
        PathRequestCache::ClearListAllPath();
        BaseMoveTask::ClearList();
        ChaseTask::ResetCountAdvanced();
    }
    void ReleaseAfterDuty() override {
        for (Unit* u : DutySquads::Current().UnitList()) {
            if (u->squad) {
                u->squad->DropOffTransported();
                u->squad->ClearInjuredDead();
            }
            u->MakeMobile(ImmobilizedBy::FLOOD);
            u->MakeMobile(ImmobilizedBy::INCIDENT);
        }
    }
    // The field stations are packed up: each leaves its point set and its
    // unit drives again (and may deploy in the next duty).
    void ReleaseDeployedUnits() override {
        GameManager* manager = GameManager::instance();
        if (!manager) return;
        const std::vector<std::shared_ptr<DeployedUnitInfo>> records = manager->TakeDeployedUnits();
        // A unit that left the map since (a reinforcement sent home) is no
        // longer in the duty's list, and its record's pointer is not read.
        const std::vector<Unit*> live = DutySquads::Current().UnitList();
        for (const auto& record : records) {
            if (!record) continue;
            if (record->poiProvider) record->poiProvider->RemoveDeployedPOI(record);
            for (Unit* u : live)
                if (static_cast<IMapUnit*>(u) == record->unit) {
                    u->SetNormalState();
                    engine::Log::Info(fmt::format("Field station of {} packed up",
                                                  u->squad ? u->squad->Name : std::string()));
                }
        }
    }
    void RefillFireSquadsWater() override {
        for (Unit* u : DutySquads::Current().UnitList())
            if (u->squad && SquadInfo::IsFire(*u->squad)) u->squad->SetStartingWater();
    }
    std::vector<ISquadUnit*> UnitList() const override {
        std::vector<ISquadUnit*> out;
        for (Unit* u : DutySquads::Current().UnitList()) out.push_back(u);
        return out;
    }
    ISquadUnit* SpawnReinforcementUnit(const std::shared_ptr<Squad>& squad) override {
        return DutySquads::Current().SpawnSquad(squad, nullptr);
    }
    void SpawnSquads(LevelData& game) override { DutySquads::Current().SpawnSquads(game); }
    void ResetSquadPositions() override {
        DutySquads::Current().ResetSquadPositions();
        RestoreDeployedStations();
    }
    void SendReinforcementsHome() override {
        for (Unit* u : DutySquads::Current().UnitList()) {
            if (!u->squad || !u->squad->reinforcements) continue;
            const std::shared_ptr<Squad> squad = u->squad;
            squad->DropOffTransported();
            DutySquads::Current().RemoveSquad(squad);
        }
    }
};

}  // namespace

void DutyUnitsSeams::Install() {
    static UnitsDuty duty;
    DutyServices::units = &duty;
    static UnitsWeatherList weatherUnits;
    WeatherServices::SetUnits(&weatherUnits);
    static UnitsHazardList hazardUnits;
    HazardServices::SetUnits(&hazardUnits);
    static UnitsSquadWorld world;
    Squad::world = &world;
}
