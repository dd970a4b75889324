/*
 * Builds a LevelData in memory from fixed counts and loop indexes, so repeated calls give the same
 * content. Squads come first, with their vehicles and members, because the duties made afterwards
 * pick their members by index from the finished list. Many objects are reachable by more than one
 * path, so the result is a graph with shared nodes and not a plain tree.
 */
#pragma once
// A big game state for the save benchmarks: 60 squads with 300 team members
// (each squad with its vehicle) and 40 finished duties of statistics (member
// events and per-vehicle purchase counts).
#include <memory>
#include <string>

#include "model/LevelData.h"
#include "model/ModelSettings.h"
#include "model/Squad.h"
#include "model/TeamMember.h"
#include "model/VehicleInstance.h"

namespace bench_game {

constexpr int kSquads = 60;
constexpr int kMembersPerSquad = 5;
constexpr int kDuties = 40;
constexpr int kVehicleTypes = 30;
constexpr int kMemberEventsPerDuty = 8;

inline std::shared_ptr<LevelData> MakeGame() {
    // Default settings are put in place before the first model object is made, and the hook stays
    // set after the function returns.
    ModelSettings::Source() = [] { return ModelSettings{}; };
    auto game = std::make_shared<LevelData>();
    for (int q = 0; q < kSquads; ++q) {
        auto squad = std::make_shared<Squad>();
        squad->Name = "Squad " + std::to_string(q);
        squad->vehicle = std::make_shared<VehicleInstance>();
        // With 60 squads and 30 types, squad 30 gets the same type as squad 0, so two vehicles
        // share each type.
        squad->vehicle->ofTypeId = "vehicle_type_" + std::to_string(q % kVehicleTypes);
        squad->vehicle->assignedSquad = squad;
        game->vehicles.push_back(squad->vehicle);
        for (int m = 0; m < kMembersPerSquad; ++m) {
            auto member = std::make_shared<Policeman>();
            member->assignedSquad = squad;
            member->injuredOnDutyNumber = q;
            squad->members.push_back(member);
            game->members.push_back(member);
        }
        game->squads.push_back(squad);
    }
    for (int d = 0; d < kDuties; ++d) {
        auto s = std::make_shared<Statistics>();
        s->opinion = static_cast<float>(d) * 1.5f;
        s->spentMoney = d * 1000;
        s->maxReputationToGet = 100 + d;
        for (int v = 0; v < kVehicleTypes; ++v) s->boughtUnitsOfId["vehicle_type_" + std::to_string(v)] = v % 3;
        // Events walk on through the members from duty to duty and wrap at the end: duty 37, event
        // 4 gives 300 % 300, member 0 again.
        for (int e = 0; e < kMemberEventsPerDuty; ++e)
            s->lastDutyMemberEvents.push_back(std::make_shared<TeamMemberEvent>(
                game->members[(d * kMemberEventsPerDuty + e) % game->members.size()],
                TeamMemberEvent::TeamMemberEventType::INJURED));
        game->dutiesStatistics.push_back(s);
    }
    // The same object as the last finished duty, not a copy. back() needs at least one duty.
    game->activeStatistics = game->dutiesStatistics.back();
    for (int i = 0; i < 60; ++i) game->districtsNamesWithInitializedSquads.push_back("District " + std::to_string(i));
    return game;
}

}  // namespace bench_game
