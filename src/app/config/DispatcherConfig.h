/*
 * Plain value classes whose default member initializers make a new object complete without a setup
 * call. DispatcherConfig holds its three crew sections by value, so a copy carries the whole set
 * of weights and shares nothing with its source; DispatcherStats stands apart from it. A new
 * member needs a default here and a line in its class's Describe in the .cpp.
 */
#pragma once
// The automatic dispatchers: the hired dispatchers' action rates and the scoring
// weights with which they choose orders. The document's scoring weights are
// replaced after every load by the packaged dispatcher tuning.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

class DispatcherStats {
public:
    static void Describe(engine::ClassBuilder<DispatcherStats>& c);

    int32_t minAPM = 2;
    int32_t maxAPM = 5;
    // Both ranges are centred on 1.0. Junior runs from 0.6 to 1.4 and mid from 0.8 to 1.2, so the
    // junior spread of 0.8 is twice the mid spread of 0.4.
    float juniorMinModifier = 0.6f;
    float juniorMaxModifier = 1.4f;
    float midMinModifier = 0.8f;
    float midMaxModifier = 1.2f;
};

class DispatcherMedicsConfig {
public:
    static void Describe(engine::ClassBuilder<DispatcherMedicsConfig>& c);

    float dontNeedMoreMedicsModifier = 1.5f;
    float injuredsForMedicOnsite = 2.0f;
    float medicalWorkForMedicOnsite = 50.0f;
    // The tiers go 1, 2, 4 here and 1, 2, 3 for suspects in the policemans class, so the two sets
    // are tuned apart.
    float medicsForOneInjured = 1.0f;
    float medicsForFewInjured = 2.0f;
    float medicsForGroupInjured = 4.0f;
    float needTransportModifier = 7.0f;
    float needDoctorModifier = 2.0f;
    float sceneBlockedByInjured = 5.0f;
    float freeSeatsModifier = 40.0f;
    float noFreeSeats = 200.0f;
};

class DispatcherFiremansConfig {
public:
    static void Describe(engine::ClassBuilder<DispatcherFiremansConfig>& c);

    float dontNeedMoreFiremansModifier = 1.5f;
    float fireForFiremanOnsite = 50.0f;
    float techWorkForFiremanOnsite = 50.0f;
    float firemanForFire = 2.0f;
    float firemanForLargeFire = 4.0f;
    float firemanForTech = 2.0f;
    float firemanForLargeTech = 4.0f;
    float waterFillModifier = 10.0f;
    float waterAmoutModifier = 0.05f;
    float waterAmountBaseModifier = 0.51f;
    float waterAmountZero = 10.0f;
};

class DispatcherPolicemansConfig {
public:
    static void Describe(engine::ClassBuilder<DispatcherPolicemansConfig>& c);

    float dontNeedMorePolicemansModifier = 1.0f;
    float suspectForPolicemanOnsite = 3.0f;
    float policeWorkForPoliceman = 50.0f;
    float policemanForSuspect = 1.0f;
    float policemanForFewSuspects = 2.0f;
    float policemanForGroupSuspects = 3.0f;
    float needTransportModifier = 6.0f;
    float bombModifier = 10.0f;
    float baseChaseSpeed = 100.0f;
    float speedModifier = 0.01f;
    float suspectPowerToPolicePowerRatio = 0.8f;
    float weaponPowerModifier = 0.5f;
    float weaponPossibilityPower = 20.0f;
    // The three armed tiers rise in steps of 40: 20, 60, 100. weaponPossibilityPower above equals
    // the lowest tier by default but is a field of its own, so changing one doesn't move the
    // other.
    float weaponPowerArmedSuspect = 20.0f;
    float weaponPowerFewArmedSuspects = 60.0f;
    float weaponPowerGroupArmedSuspects = 100.0f;
    float freeSeatsModifier = 40.0f;
    float noSeatsModifier = 2.0f;
    float threatenMember = 2.0f;
    float noFreeSeats = 200.0f;
};

class DispatcherConfig {
public:
    static void Describe(engine::ClassBuilder<DispatcherConfig>& c);

    float defaultSceneScore = 3.0f;
    float defaultAssignedToPlaceScore = 0.5f;
    float urgencyModifier = 3.0f;
    float olderModifier = 2.0f;
    float alreadyGoing = 2.0f;
    float alreadyThere = 5.0f;
    float alreadyThereDoingNothing = 5.0f;
    float nothingToDo = 10.0f;
    float busyUnit = 2.0f;
    float cantChasePenalty = 100.0f;
    float roadBlock = 1.0f;
    float goBackToStartingPosDistance = 1.0f;
    float distanceModifier = 0.001f;
    float searchModifier = 10.0f;
    float searchFull = 200.0f;
    float maxDistanceFromOtherDistrict = 8.0f;
    DispatcherMedicsConfig medicsConfig;
    DispatcherFiremansConfig firemansConfig;
    DispatcherPolicemansConfig policemansConfig;
};
