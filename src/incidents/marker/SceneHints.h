#pragma once
// What a scene needs, worked out from its on-site items and flags: read by the
// incident panel before a squad arrives, by the scene icon and by the
// automatic dispatchers. A few hints are re-checked on site; a zombie horde
// replaces all of them by one.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class IncidentScene;
class IncidentSceneTemplate;

// The services a scene calls for (flags).
enum class SceneType : std::int32_t { UNKNOWN = 0, POLICE = 1, MEDICAL = 2, FIRE = 4, SCENARIO_EVENT = 8, SEARCH = 16, BIGFIRE = 32 };

enum class HintType : std::int32_t {
    ARMED = 0, ARREST, BIG_FIRE, BIG_TECH, BOMB, CHASE, DEAD, DOCTOR, FIRE, FIRE_UNIT, LADDER, MEDIC, POLICE,
    ROAD_BLOCK, SEARCH, TECH, URGENT, SNOW_TECH, INFECTED
};

enum class WeaponPossiblity : std::int32_t { NO_WEAPON = 0, POSSIBLE = 1, ARMED = 2 };

class HintDetails {
public:
    HintDetails(HintType type, std::string description, int priority, SceneType sceneTypeCanBy)
        : type(type), description(std::move(description)), priority(priority), sceneTypeCanBy(sceneTypeCanBy) {}

    HintType type;
    std::string description;
    int priority;
    SceneType sceneTypeCanBy;
    bool showInHint = true;
};

// A source of zombies (a scene's horde), as the horde hint and the fights
// fed by it read it.
class IHord {
public:
    virtual ~IHord() = default;
    virtual int ApproximateZombieCount() const = 0;
    // Takes dmg zombies (a negative value adds them).
    virtual void DealDamageToHorde(int dmg) { (void)dmg; }
    virtual engine::Vector3 GetPosition() const { return {}; }
    virtual bool DealDmgOnEndScene() const { return false; }
    // The rounded number of zombies.
    virtual int GetApproxCount() const { return ApproximateZombieCount(); }
    // The fight settings of the zombie spawners it feeds.
    virtual const HordeFightScene& GetConfig() const {
        static const HordeFightScene defaults;
        return defaults;
    }
};

class SceneHints {
public:
    static constexpr float URGENT_REACT_TIME = 550;
    static constexpr float LARGE_TECH_WORK = 120;
    static constexpr float LARGE_FIRE_WORK = 100;
    static constexpr int FEW_PEOPLE_THRESHOLD = 5;

    SceneHints(IncidentScene& scene, std::shared_ptr<IncidentSceneTemplate> sceneTemplate);

    void Evaluate();
    void UpdateShowInHint();
    void CheckHorde(const IHord* horde);
    bool CheckMedicalShowInHint();
    bool CheckBigFireRiskShowInHint();
    int IndexOfHint(HintType type) const;
    static std::string GetLeString(const std::string& key);

    const std::vector<HintDetails>& Hints() const { return hints; }
    // A hint the scene's items do not give (an escape carries its weapons' warning over).
    void AddHint(HintDetails hint) { hints.push_back(std::move(hint)); }
    ::WeaponPossiblity WeaponPossiblity() const { return weaponPossiblity_; }
    void SetWeaponPossiblity(::WeaponPossiblity value) { weaponPossiblity_ = value; }
    bool hasZombie = false;
    engine::Event<> updateShowInfo;

private:
    void AddDeadHint();
    void CheckArmed();
    void CheckArrest();
    std::string WeaponText();
    bool FireRisk() const;

    IncidentScene& scene;
    std::shared_ptr<IncidentSceneTemplate> sceneTemplate;
    std::vector<HintDetails> hints;
    ::WeaponPossiblity weaponPossiblity_ = ::WeaponPossiblity::NO_WEAPON;
};
