#pragma once
// Rules of the in-game mails.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

class MailConfig {
public:
    static void Describe(engine::ClassBuilder<MailConfig>& c);

    bool sendAlwaysMails = false;
    int32_t sendVehicleUnlockMailsFromDutyNumber = 1;
    int32_t goodJobDuties = 5;
    float goodJobEfficiency = 0.9f;
    int32_t badJobDuties = 3;
    // A duty at 0.6 or less mostly ends the game (its opinion falls to 0), so
    // the warning comes from the weak duties a game survives.
    float badJobEfficiency = 0.7f;
    float beerEfficiency = 0.95f;
    int32_t injuredmanDaysAtHospital = 3;
    float outnumberedEfficiency = 0.15f;
    int32_t boredDays = 5;
};
