#pragma once
// The configured values the game model reads when it makes a game state and
// settles a duty. Read through Current() each time: a configuration load
// replaces them. They come from the configuration store unless a source is
// installed (tests install their own).
#include <cstdint>
#include <functional>
#include <vector>

#include "app/config/GameConfig.h"
#include "engine/core/TestOverride.h"

struct ModelSettings {
    int32_t initialMoney = 50000;
    int32_t baseIncome = 7000;
    int32_t moneyForOneCareerPoint = 3800;
    int32_t maxIncomePerDuty = 200000;
    int32_t incidentTimesMin = 12;
    int32_t incidentTimesMax = 21;
    int32_t distictNeighberCostMinFake = 10;
    int32_t distictNeighberCostMaxFake = 70;
    int32_t bigFireBasicOpinion = 20;
    bool createShortsSaveWitchOutBounds = true;
    // The map web service's cached answers are not read.
    bool skipCache = false;
    ShopTeamMembersAvailability membersAvailability;
    // The pre-duty squad check runs; health points healed per duty in hospital.
    bool validateSquads = true;
    float healAmount = 10;
    int32_t maxRank = 6;
    // The player's last known location (1000 for none).
    float playerLat = 1000;
    float playerLon = 1000;
    // The new-squad tables of the initial squads.
    std::vector<VehiclePreCareerPointsConfig> vehiclePerCareerPoints =
        VehicleAssigmentPerCareerPoints().vehiclePerCareerPoints;
    std::vector<InitialWaterUnits> initialWaterUnits = WaterConfig().initialWaterUnits;

    static ModelSettings Current();
    // Where Current() takes its values; empty reads the configuration store.
    static TestOverride<ModelSettings()>& Source();
};
