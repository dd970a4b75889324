#pragma once
// What a scene needs and what is already on its way or on site, in the
// numbers the dispatchers' scoring weighs. A few flags are fixed from the
// scene's hints; the counts are brought up to date only when a dispatcher
// whose pool holds the scene decides.
#include <cstdint>
#include <vector>

#include "model/squads/ISquadUnit.h"

class IDispatchedScene;
class DispatcherConfig;
class Squad;

class SceneDispatcherInfo {
public:
    enum class Weapon : int32_t { NO_WEAPON = 0, POSSIBLE = 1, ARMED = 2 };

    // The fixed part, from the scene's hints.
    void SetUp(bool urgent, bool arrest, bool chase, Weapon weapon);
    void Recalculate(IDispatchedScene& scene, const DispatcherConfig& config);

    bool IsUrgent = false;
    float WaitingTime = 0;
    int GoingMedics = 0, OnsiteMedics = 0;
    float MedicsWorkSum = 0;
    int InjuredCount = 0, NeedMedicTransport = 0, HasMedicTransport = 0;
    bool NeedDoctor = false;
    int DoctorsCount = 0;
    bool HasBlockingInjured = false;
    int GoingFiremans = 0, OnsiteFiremans = 0;
    float TechWorkSum = 0, FireWorkSum = 0;
    int GoingPolicemans = 0, OnsitePolicemans = 0;
    int SuspectsCount = 0, FightSuspectsCount = 0;
    float PoliceWorkSum = 0;
    Weapon WeaponPossiblity = Weapon::NO_WEAPON;
    int NeedPoliceTransport = 0, HasPoliceTransport = 0, WillNeedPoliceTransport = 0;
    int BombDefusers = 0;
    bool HasBomb = false;
    bool IsChase = false;
    float SuspectsWeaponSum = 0, PoliceWeaponSum = 0;
    bool NothingToDo = false;
    bool HasSquadThatWantToLeave = false;
    bool HasThreatenMembers = false;

private:
    void CountGoingTeamMembers(IDispatchedScene& scene);
    void CountOnsiteTeamMembers(IOnsiteScene* onsite, const std::vector<Squad*>& squads);
    void CountOnsiteItems(const std::vector<IOnsiteScene::ItemInfo>& items);
    void CountSuspectsWeaponPower(IDispatchedScene& scene, const DispatcherConfig& config);
    void CheckSquadsThatWantsToLeave(IOnsiteScene* onsite, const std::vector<Squad*>& squads);
};
