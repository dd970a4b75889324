/*
 * Gives the dispatcher tuning classes their reflection descriptions: a Describe method pairs a
 * registered name with a pointer to the member that holds the value. DispatcherConfig is the root
 * and takes in the medics, firemans and policemans sections as nested fields, so their own
 * descriptions apply below it, while DispatcherStats is described on its own. The methods only
 * register; the default values stay in the header. Name and pointer are separate arguments, so
 * renaming a C++ member leaves its registered name as it was.
 */
#include "app/config/DispatcherConfig.h"

#include "engine/reflect/Reflect.h"

// The root is the type named here. The three crew sections are reached through its description, as
// members of DispatcherConfig.
CR_REGISTER(DispatcherConfig);

// A min and its max have the same type, so swapping their pointers would still compile: a value
// given for minAPM would then land in the member that starts at 5.
void DispatcherStats::Describe(engine::ClassBuilder<DispatcherStats>& c) {
    c.field("minAPM", &DispatcherStats::minAPM);
    c.field("maxAPM", &DispatcherStats::maxAPM);
    c.field("juniorMinModifier", &DispatcherStats::juniorMinModifier);
    c.field("juniorMaxModifier", &DispatcherStats::juniorMaxModifier);
    c.field("midMinModifier", &DispatcherStats::midMinModifier);
    c.field("midMaxModifier", &DispatcherStats::midMaxModifier);
}

// Eleven floats, so the compiler can't tell a wrong pointer from the right one. If
// medicsForFewInjured pointed at medicsForOneInjured, its value would land in the lowest tier and
// the few tier would keep its default of 2.0.
void DispatcherMedicsConfig::Describe(engine::ClassBuilder<DispatcherMedicsConfig>& c) {
    c.field("dontNeedMoreMedicsModifier", &DispatcherMedicsConfig::dontNeedMoreMedicsModifier);
    c.field("injuredsForMedicOnsite", &DispatcherMedicsConfig::injuredsForMedicOnsite);
    c.field("medicalWorkForMedicOnsite", &DispatcherMedicsConfig::medicalWorkForMedicOnsite);
    c.field("medicsForOneInjured", &DispatcherMedicsConfig::medicsForOneInjured);
    c.field("medicsForFewInjured", &DispatcherMedicsConfig::medicsForFewInjured);
    c.field("medicsForGroupInjured", &DispatcherMedicsConfig::medicsForGroupInjured);
    // This name, like freeSeatsModifier and noFreeSeats, is also used in the policemans section.
    // They are members of separate classes with their own values: needTransportModifier starts at
    // 7.0 here and at 6.0 there.
    c.field("needTransportModifier", &DispatcherMedicsConfig::needTransportModifier);
    c.field("needDoctorModifier", &DispatcherMedicsConfig::needDoctorModifier);
    c.field("sceneBlockedByInjured", &DispatcherMedicsConfig::sceneBlockedByInjured);
    c.field("freeSeatsModifier", &DispatcherMedicsConfig::freeSeatsModifier);
    c.field("noFreeSeats", &DispatcherMedicsConfig::noFreeSeats);
}

void DispatcherFiremansConfig::Describe(engine::ClassBuilder<DispatcherFiremansConfig>& c) {
    c.field("dontNeedMoreFiremansModifier", &DispatcherFiremansConfig::dontNeedMoreFiremansModifier);
    c.field("fireForFiremanOnsite", &DispatcherFiremansConfig::fireForFiremanOnsite);
    c.field("techWorkForFiremanOnsite", &DispatcherFiremansConfig::techWorkForFiremanOnsite);
    c.field("firemanForFire", &DispatcherFiremansConfig::firemanForFire);
    c.field("firemanForLargeFire", &DispatcherFiremansConfig::firemanForLargeFire);
    c.field("firemanForTech", &DispatcherFiremansConfig::firemanForTech);
    c.field("firemanForLargeTech", &DispatcherFiremansConfig::firemanForLargeTech);
    c.field("waterFillModifier", &DispatcherFiremansConfig::waterFillModifier);
    // The string has the same spelling as the member, which differs from waterAmountBaseModifier
    // and waterAmountZero below. Values stored under this name would lose their field if the
    // string changed.
    c.field("waterAmoutModifier", &DispatcherFiremansConfig::waterAmoutModifier);
    c.field("waterAmountBaseModifier", &DispatcherFiremansConfig::waterAmountBaseModifier);
    c.field("waterAmountZero", &DispatcherFiremansConfig::waterAmountZero);
}

// The lines follow the order of the members in the header, which makes the two lists easy to
// compare. A member without a line here has no registered name and keeps its default.
void DispatcherPolicemansConfig::Describe(engine::ClassBuilder<DispatcherPolicemansConfig>& c) {
    c.field("dontNeedMorePolicemansModifier", &DispatcherPolicemansConfig::dontNeedMorePolicemansModifier);
    c.field("suspectForPolicemanOnsite", &DispatcherPolicemansConfig::suspectForPolicemanOnsite);
    c.field("policeWorkForPoliceman", &DispatcherPolicemansConfig::policeWorkForPoliceman);
    c.field("policemanForSuspect", &DispatcherPolicemansConfig::policemanForSuspect);
    c.field("policemanForFewSuspects", &DispatcherPolicemansConfig::policemanForFewSuspects);
    c.field("policemanForGroupSuspects", &DispatcherPolicemansConfig::policemanForGroupSuspects);
    c.field("needTransportModifier", &DispatcherPolicemansConfig::needTransportModifier);
    c.field("bombModifier", &DispatcherPolicemansConfig::bombModifier);
    c.field("baseChaseSpeed", &DispatcherPolicemansConfig::baseChaseSpeed);
    c.field("speedModifier", &DispatcherPolicemansConfig::speedModifier);
    c.field("suspectPowerToPolicePowerRatio", &DispatcherPolicemansConfig::suspectPowerToPolicePowerRatio);
    c.field("weaponPowerModifier", &DispatcherPolicemansConfig::weaponPowerModifier);
    c.field("weaponPossibilityPower", &DispatcherPolicemansConfig::weaponPossibilityPower);
    c.field("weaponPowerArmedSuspect", &DispatcherPolicemansConfig::weaponPowerArmedSuspect);
    c.field("weaponPowerFewArmedSuspects", &DispatcherPolicemansConfig::weaponPowerFewArmedSuspects);
    c.field("weaponPowerGroupArmedSuspects", &DispatcherPolicemansConfig::weaponPowerGroupArmedSuspects);
    c.field("freeSeatsModifier", &DispatcherPolicemansConfig::freeSeatsModifier);
    c.field("noSeatsModifier", &DispatcherPolicemansConfig::noSeatsModifier);
    c.field("threatenMember", &DispatcherPolicemansConfig::threatenMember);
    // Not to be confused with noSeatsModifier above: the defaults are 200.0 and 2.0, so mixed up
    // pointers would shift a weight a hundredfold.
    c.field("noFreeSeats", &DispatcherPolicemansConfig::noFreeSeats);
}

// alreadyThere and alreadyThereDoingNothing both start at 5.0, so exchanged pointers would stay
// hidden until one of the two is tuned.
void DispatcherConfig::Describe(engine::ClassBuilder<DispatcherConfig>& c) {
    c.field("defaultSceneScore", &DispatcherConfig::defaultSceneScore);
    c.field("defaultAssignedToPlaceScore", &DispatcherConfig::defaultAssignedToPlaceScore);
    c.field("urgencyModifier", &DispatcherConfig::urgencyModifier);
    c.field("olderModifier", &DispatcherConfig::olderModifier);
    c.field("alreadyGoing", &DispatcherConfig::alreadyGoing);
    c.field("alreadyThere", &DispatcherConfig::alreadyThere);
    c.field("alreadyThereDoingNothing", &DispatcherConfig::alreadyThereDoingNothing);
    c.field("nothingToDo", &DispatcherConfig::nothingToDo);
    c.field("busyUnit", &DispatcherConfig::busyUnit);
    c.field("cantChasePenalty", &DispatcherConfig::cantChasePenalty);
    c.field("roadBlock", &DispatcherConfig::roadBlock);
    c.field("goBackToStartingPosDistance", &DispatcherConfig::goBackToStartingPosDistance);
    c.field("distanceModifier", &DispatcherConfig::distanceModifier);
    c.field("searchModifier", &DispatcherConfig::searchModifier);
    c.field("searchFull", &DispatcherConfig::searchFull);
    c.field("maxDistanceFromOtherDistrict", &DispatcherConfig::maxDistanceFromOtherDistrict);
    // From here on the fields are whole objects, not numbers. Nesting them under their own names
    // keeps equal names in the medics and policemans sections apart.
    c.field("medicsConfig", &DispatcherConfig::medicsConfig);
    c.field("firemansConfig", &DispatcherConfig::firemansConfig);
    c.field("policemansConfig", &DispatcherConfig::policemansConfig);
}
