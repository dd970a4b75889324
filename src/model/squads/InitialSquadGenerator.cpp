/*
 * Turns vehicle type ids into crewed squads and adds them to the game. Career points select the
 * thresholds due, these give vehicle types, and each type becomes a squad that is handed to a
 * district; water districts get theirs from the size tiers instead. The GenerateRandom overloads
 * all lead to GenerateRandomGenericSquad, which builds a squad without adding it, so adding is the
 * caller's step. What has been handed out is remembered in LevelData, as the used thresholds and
 * the names of the districts already served, and so a repeated call does not pay the same
 * threshold twice.
 */
#include "model/squads/InitialSquadGenerator.h"

#include <algorithm>

#include "app/config/world/WaterConfig.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelSettings.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"

void InitialSquadGenerator::GenerateSquads(LevelData& game) {
    GenerateAdditionalSquads(game, ModelCity().CityCareerPoints());
}

void InitialSquadGenerator::GenerateSquads(LevelData& game, const std::vector<std::string>& vehicleIds) {
    for (const auto& id : vehicleIds)
        if (auto squad = GenerateRandom(game, id)) LevelDataHelper::AddSquad(squad, nullptr);
}

std::vector<std::shared_ptr<VehicleType>> InitialSquadGenerator::GetAvailableVehiclesToAdd(LevelData& game,
                                                                                           int cityCareerPoints) {
    std::vector<std::shared_ptr<VehicleType>> out;
    for (const auto& entry : ModelSettings::Current().vehiclePerCareerPoints) {
        const int64_t required = entry.careerPointsRequired;
        if (required > cityCareerPoints) continue;
        auto& used = game.careerPointsVehiclesUsed;
        // The threshold's number is its only key, so entries need distinct numbers. With
        // thresholds 0, 100 and 250 and 120 points, the first call pays 0 and 100; later calls pay
        // nothing until the points reach 250.
        if (std::find(used.begin(), used.end(), required) != used.end()) continue;
        used.push_back(required);
        for (const auto& id : entry.vehicleToAdd) {
            std::shared_ptr<VehicleType> type = GameContent::instance().GetVehicleTypeShared(id);
            // A type that comes back under another id counts as not found. The threshold is
            // already marked by now, so a skipped vehicle is not tried again on a later call.
            if (!type || type->Id != id) {
                engine::Log::Error("Couldn't found vehicle type with id " + id);
                continue;
            }
            out.push_back(std::move(type));
        }
    }
    // The order matters to GenerateAdditionalSquads, which deals districts out in this sequence.
    // The stable sort keeps vehicles of one service in their configured order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->Type) < static_cast<int>(b->Type);
    });
    return out;
}

void InitialSquadGenerator::GenerateAdditionalSquads(LevelData& game, int cityCareerPoints) {
    std::vector<std::shared_ptr<VehicleType>> vehicles = GetAvailableVehiclesToAdd(game, cityCareerPoints);
    IModelCity& city = ModelCity();
    // Water comes before the early return below, so these districts are served even when no
    // threshold is due.
    for (const auto& water : city.WaterDistricts())
        if (water.spawnInitialSquads) GenerateInitialWaterDistrictSquads(game, water);
    // Returning here leaves new land districts unrecorded; they still count as fresh on the next
    // call that has vehicles to give.
    if (vehicles.empty()) return;

    const std::vector<std::shared_ptr<District>> districts = city.LandDistricts();
    const std::size_t done = game.districtsNamesWithInitializedSquads.size();
    std::vector<std::shared_ptr<District>> fresh;
    // Districts are told apart by position, not by name: with 3 names recorded and 5 districts
    // listed, those at index 3 and 4 are fresh. This relies on the city listing new districts
    // after the old ones.
    if (done < districts.size()) fresh.assign(districts.begin() + static_cast<std::ptrdiff_t>(done), districts.end());
    // A null district still adds an empty name, which keeps the count in step with the positions.
    for (const auto& d : fresh) game.districtsNamesWithInitializedSquads.push_back(d ? city.DistrictName(*d) : "");

    std::size_t next = 0;
    for (const auto& type : vehicles) {
        std::shared_ptr<District> district;
        if (!fresh.empty()) {
            // Fresh districts take turns: 5 vehicles over 2 districts go to 0, 1, 0, 1, 0.
            district = fresh[next];
            next = (next + 1) % fresh.size();
        } else if (!districts.empty()) {
            district = districts[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(districts.size())))];
        }
        if (auto squad = GenerateRandom(game, type->Id)) LevelDataHelper::AddSquad(squad, district);
    }
}

// Picks the tier with the largest minArea that the area reaches, or the smallest tier when it
// reaches none. With tiers at 100, 500 and 1000, an area of 700 gets the 500 tier and an area of
// 50 gets the 100 tier.
std::vector<std::string> InitialSquadGenerator::GetWaterUnitsForDistrict(double absArea,
                                                                         const std::vector<InitialWaterUnits>& tiers) {
    if (tiers.empty()) return {};
    std::vector<const InitialWaterUnits*> sorted;
    for (const auto& t : tiers) sorted.push_back(&t);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->minArea > b->minArea; });
    for (const auto* t : sorted)
        if (t->minArea <= absArea) return t->units;
    return sorted.back()->units;
}

void InitialSquadGenerator::GenerateInitialWaterDistrictSquads(LevelData& game,
                                                               const IModelCity::WaterDistrictInfo& district) {
    for (const auto& id : GetWaterUnitsForDistrict(district.absArea, ModelSettings::Current().initialWaterUnits))
        if (auto squad = GenerateRandom(game, id)) LevelDataHelper::AddSquad(squad, district.district);
}

std::shared_ptr<Squad> InitialSquadGenerator::GenerateRandom(LevelData& game, const std::string& vehicleId) {
    const VehicleType* type = GameContent::instance().GetVehicleTypeById(vehicleId);
    // An unknown id gives the service NONE, which has no member kind, so the squad comes out
    // without a crew.
    return GenerateRandom(game, vehicleId, type ? type->Type : ManagementObject::ObjectType::NONE);
}

std::shared_ptr<Squad> InitialSquadGenerator::GenerateRandom(LevelData& game, const std::string& vehicleId,
                                                             ManagementObject::ObjectType service) {
    return GenerateRandomGenericSquad(game, vehicleId, MemberCtor(service));
}

std::shared_ptr<Squad> InitialSquadGenerator::GenerateRandom(LevelData& game, ManagementObject::ObjectType service) {
    auto set = GetVehiclesSet(game, service);
    if (set.Count() == 0) return nullptr;
    std::shared_ptr<VehicleInstance> vehicle = set.RandomElement();
    // Only the type id of the drawn vehicle is used; the new squad gets a vehicle instance of its
    // own, and the unlocked one stays where it is.
    return vehicle ? GenerateRandom(game, vehicle->ofTypeId) : nullptr;
}

WeightedSet<std::shared_ptr<VehicleInstance>> InitialSquadGenerator::GetVehiclesSet(
    const LevelData& game, ManagementObject::ObjectType service) const {
    std::vector<std::shared_ptr<VehicleInstance>> matching;
    if (game.progressData)
        for (const auto& v : game.progressData->unlockedVehicles)
            if (v && v->VehicleType() && v->VehicleType()->Type == service) matching.push_back(v);
    // The weight function reads the type unchecked, which holds because the filter above dropped
    // vehicles without one. A negative spawn chance counts as 0.
    return WeightedSet<std::shared_ptr<VehicleInstance>>(
        matching, [](const std::shared_ptr<VehicleInstance>& v) { return std::max(0.0f, v->VehicleType()->SpawnChance); });
}

InitialSquadGenerator::MemberMaker InitialSquadGenerator::MemberCtor(ManagementObject::ObjectType service) {
    using T = ManagementObject::ObjectType;
    switch (service) {
        case T::POLICE: return [] { return std::make_shared<Policeman>(); };
        case T::MEDICAL: return [] { return std::make_shared<Medic>(); };
        case T::FIRE: return [] { return std::make_shared<Fireman>(); };
        case T::ARMY: return [] { return std::make_shared<Soldier>(); };
        // An empty function tests as false, and GenerateRandomGenericSquad takes that as no crew.
        default: return {};
    }
}

std::shared_ptr<Squad> InitialSquadGenerator::GenerateRandomGenericSquad(const LevelData& game,
                                                                         const std::string& vehicleId,
                                                                         const MemberMaker& maker) {
    // False means not a reinforcement, so the squad takes its name from the text template rather
    // than its bare id.
    auto squad = std::make_shared<Squad>(LevelDataHelper::GenerateSquadId(game), false);
    auto vehicle = std::make_shared<VehicleInstance>(vehicleId);
    const VehicleType* type = vehicle->VehicleType();
    // A service without a member kind gets a vehicle and no crew.
    if (maker && type)
        for (int i = 0; i < type->TeammembersSeats; ++i) {
            std::shared_ptr<TeamMember> member = maker();
            PersonDetails::Builder builder;
            member->InitNew(builder);
            member->AssignSquad(squad.get());
        }
    vehicle->AssignSquad(squad.get());
    return squad;
}
