/*
 * Restocks the shop kind by kind, adding only what each kind lacks to reach its target.
 */
#include "model/people/TeamMemebersShopRefiller.h"

#include "model/people/Dispatcher.h"
#include "model/game/ProgressData.h"
#include "model/people/TeamMember.h"

void TeamMemebersShopRefiller::Refill(Shop& shop, int population, const ShopTeamMembersAvailability& a,
                                      const ProgressData& progress) {
    // The division drops remainders: population 2500 at scale 1000 gives k = 2, so a draw of 3
    // targets 9.
    const int scale = a.populationForScaleOne;
    CreateMembers<Policeman>(a.police, shop, population, scale);
    CreateMembers<Medic>(a.medic, shop, population, scale);
    CreateMembers<Fireman>(a.fire, shop, population, scale);
    // These come after the base kinds because the count includes derived classes: a sergeant added
    // first would take a plain policeman's place.
    if (progress.advancedMembersUnlock) {
        CreateMembers<PoliceSergeant>(a.polSerg, shop, population, scale);
        CreateMembers<Doctor>(a.doc, shop, population, scale);
        CreateMembers<FireSergeant>(a.fireSerg, shop, population, scale);
    }
    if (progress.dogUnlock) CreateMembers<Dog>(a.dog, shop, population, scale);
    if (progress.defuseRobotUnlock) CreateMembers<DefuseRobot>(a.robot, shop, population, scale);
    CreateMembers<Dispatcher>(a.dispatcher, shop, population, scale);
}
