#pragma once
// Buyable persons and the team members who ride in squads: the nine kinds,
// rolling a new member, price and salary, experience and promotion, gear
// changes and healing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Seam.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/ManagementObject.h"
#include "model/people/PersonDetailsBuilder.h"

class Squad;

// The orders the person lists can be sorted in.
enum class PersonSortOrder : std::int32_t {
    Price, Upkeep, Driving, skillPolice, Suspects, Injured, Critically_injured, Fire, Technical, Search, Bomb
};

// Base of every buyable person. The economy values are taken from the
// configuration when the object is made and kept from then on.
class PersonResource : public IResource, public IBuyable {
public:
    static void Describe(engine::ClassBuilder<PersonResource>& c);
    PersonResource();

    std::string ofTypeId;
    int MemberBaseSalary = 100;
    int SkillValue = 150;
    int DriveValue = 150;
    int RankValue = 40;
    int MemberBasePrice = 1500;
    std::shared_ptr<PersonDetails> appearance;
    float experience = 0;
    ManagementObject::ObjectType type = ManagementObject::ObjectType::NONE;
    int Price = 0;

    std::string GetObjectTypeId() const override { return ofTypeId; }
    int GetPrice() const override { return Price; }
    virtual bool HasSkills() const = 0;
    virtual std::string OccupationName() const { return {}; }
    virtual void InitNew(PersonDetailsBuilder& builder);
    virtual int GetPersonPrice() const = 0;
    virtual float GetDrivingSkill() const = 0;
    virtual int GetPriceWithoutGear() const = 0;
    virtual float GetAccuracySkill() const = 0;
    // Work rates on the on-site item kinds; each kind of person defines its own.
    virtual float GetSuspectSkill() const = 0;
    virtual float GetInjuredSkill() const = 0;
    virtual float GetDyingSkill() const = 0;
    virtual float GetFireSkill() const = 0;
    virtual float GetTechSkill() const = 0;
    virtual float GetSearchSkill() const = 0;
    virtual float GetBombSkill() const = 0;
    virtual int GetSalary() const = 0;
    int Salary() const { return GetSalary(); }
    void UpdatePrice() { Price = GetPersonPrice(); }
    // Descending order: -1 when a > b.
    static int Compere(float a, float b) { return a > b ? -1 : a < b ? 1 : 0; }
    // Best first in the chosen order; a missing person answers 1.
    static int Compare(const PersonResource* x, const PersonResource* y, PersonSortOrder order);
};

// The on-site rules' per-kind tables, keyed by on-site item kind.
struct MembersSettings {
    // Item kinds the flat tables hold (0 .. ONSITE_SEARCH); any other reads 0.
    static constexpr int KIND_COUNT = 21;
    // One kind of person's two tables as flat arrays: the rules read them for
    // every member and item each frame, without a string lookup.
    struct KindTables {
        float priorities[KIND_COUNT] = {};
        float efficiencies[KIND_COUNT] = {};
        static float At(const float (&column)[KIND_COUNT], int itemType) {
            return itemType >= 0 && itemType < KIND_COUNT ? column[itemType] : 0.0f;
        }
    };

    std::map<std::string, std::map<int, float>> tables;  // "policePriorities", "policeEfficiencies", ...
    static MembersSettings* current;
    float Get(const std::string& table, int itemType) const;
    // The flat tables of a kind name ("police"), made from `tables` on first use.
    const KindTables& Kind(const std::string& settingsName) const;
    // After `tables` changed: the flat tables are made again and every
    // member's remembered table is dropped.
    void Refresh();
    // Tells one filling of the tables from another (and from another object
    // at the same address): a member's remembered table is good while it matches.
    std::uint64_t Stamp() const { return stamp_; }

    MembersSettings();
    MembersSettings(const MembersSettings&) = delete;
    MembersSettings& operator=(const MembersSettings&) = delete;

private:
    mutable std::map<std::string, std::unique_ptr<KindTables>> kinds_;
    std::uint64_t stamp_;
};

class TeamMember : public PersonResource, public IAssignableToSquad, public std::enable_shared_from_this<TeamMember> {
public:
    static void Describe(engine::ClassBuilder<TeamMember>& c);
    static constexpr const char* EMPTY_GEAR_ID = "ge_empty";

    // Seams to the game state: the promotion mail, the duty statistics, and
    // a free (unworn) gear item of a gear type.
    static SeamFn<void(TeamMember&)> onPromoted;
    static SeamFn<void(TeamMember&)> onNewLevel;
    static SeamFn<std::shared_ptr<GearInstance>(const std::string& gearId)> freeGearOfType;
    // The number of the current duty, for sickness counts; 0 without a game.
    static SeamFn<int()> currentDutyNumber;
    // The on-site rules' work rate of a member on an item kind with its own
    // gear and vehicle. Empty: the rate is computed here from the kind's base
    // efficiency, rank, skill, gear and vehicle bonuses.
    static SeamFn<float(const TeamMember&, OnsiteItemType)> workReduction;

    TeamMember();

    float teamMemberSalaryModifier = 1;
    std::shared_ptr<GearInstance> equippedGear;
    float hp = 100;
    std::string weapon;
    float weaponPower = 0;
    float firstAid = 0;
    float accuracy = 0;
    float drivingSkill = 0;
    float technicalSkill = 0;
    bool canBeAlone = true;
    bool canUseGear = true;
    bool isHuman = true;
    bool injured = false;
    // Wide: duty numbers pass 255 in long games.
    int32_t injuredOnDutyNumber = 0;
    bool sickness = false;
    int sickenstDutyNumber = 0;
    std::weak_ptr<Squad> assignedSquad;
    int daysAtHospital = 0;
    int daysAtReserve = 0;
    std::string idGearBeforeEmty;
    std::shared_ptr<GearInstance> defaultGearInstance;

    bool HasSkills() const override { return true; }
    void InitNew(PersonDetailsBuilder& builder) override;
    int GetPersonPrice() const override;
    float GetDrivingSkill() const override { return drivingSkill; }
    int GetPriceWithoutGear() const override { return MemberBasePrice; }
    float GetAccuracySkill() const override { return accuracy; }
    float GetSuspectSkill() const override { return WorkReduction(OnsiteItemType::SUSPECT); }
    float GetInjuredSkill() const override { return WorkReduction(OnsiteItemType::INJURED); }
    float GetDyingSkill() const override { return WorkReduction(OnsiteItemType::DYING); }
    float GetFireSkill() const override { return WorkReduction(OnsiteItemType::FIRE); }
    float GetTechSkill() const override { return WorkReduction(OnsiteItemType::TECH); }
    float GetSearchSkill() const override { return WorkReduction(OnsiteItemType::SEARCH); }
    float GetBombSkill() const override { return WorkReduction(OnsiteItemType::BOMB); }
    int GetSalary() const override;
    // Work per second on an item kind (the on-site rules' when installed).
    float WorkReduction(OnsiteItemType type) const;
    // The one work-rate formula, shared by the fallback above and the on-site
    // rules: a kind without base efficiency does no work at all.
    static float WorkRate(float baseEfficiency, int rank, float skill, float gearBonus, float vehicleBonus);

    void AssignSquad(Squad* squad) override;
    void ReplaceMember(TeamMember& other);
    virtual std::string DefaultGear() const { return {}; }
    // Seam to the on-site rules: the kind's base priority and efficiency.
    virtual std::string SettingsName() const { return {}; }
    float GetBasePriority(int onsiteItemType) const;
    float GetBaseEfficiency(int onsiteItemType) const;
    // The kind's own work skill for an item kind; 0 where the kind has none.
    virtual float GetSkillValue(OnsiteItemType type) const { (void)type; return 0; }
    // The worn gear's bonus for that item kind; 0 without gear.
    float GetEquipmentBonusEfficiency(OnsiteItemType type) const;
    // The squad vehicle's bonus for that item kind; 0 without squad, vehicle or type.
    float GetVehicleBonusEfficiency(OnsiteItemType type) const;
    // The rank badge of a human from the faces database; none for dogs and robots.
    std::shared_ptr<engine::Sprite> GetRankSprite() const;

    void AssignDefaultGear();
    void AssignGear(const std::shared_ptr<GearInstance>& gear);
    void SetEmtyGear();
    void RestoreGear();
    void SetAsHealed();
    void AddExperience(float amount);
    // Whole duties of healing until full health; a heal amount of 0 or less
    // never heals, which counts as the largest int.
    int GetDaysToHeal() const;
    int GetDaysToHealFroomSinkness() const;

protected:
    // Each kind prepares the builder before the common roll.
    virtual void PrepareNew(PersonDetailsBuilder& builder) { (void)builder; }

private:
    // The current tables of this member's kind, remembered with the tables' stamp.
    const MembersSettings::KindTables* KindTables() const;
    mutable const MembersSettings::KindTables* kindTables_ = nullptr;
    mutable const MembersSettings* kindOwner_ = nullptr;
    mutable std::uint64_t kindStamp_ = 0;
};

class Policeman : public TeamMember {
public:
    static void Describe(engine::ClassBuilder<Policeman>& c);
    Policeman();
    std::string OccupationName() const override { return "POLICEMAN"; }
    std::string DefaultGear() const override { return "ge_basic"; }
    std::string SettingsName() const override { return "police"; }
    float GetSkillValue(OnsiteItemType t) const override { return t == OnsiteItemType::SUSPECT_FIGHTING ? accuracy : 0; }

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::POLICE); }
};

class PoliceSergeant : public Policeman {
public:
    static void Describe(engine::ClassBuilder<PoliceSergeant>& c);
    std::string OccupationName() const override { return "POLICE SERGEANT"; }

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::POLICE_SERGEANT); }
};

class Fireman : public TeamMember {
public:
    static void Describe(engine::ClassBuilder<Fireman>& c);
    Fireman();
    std::string OccupationName() const override { return "FIREMAN"; }
    std::string DefaultGear() const override { return "ge_fire"; }
    std::string SettingsName() const override { return "fire"; }
    float GetSkillValue(OnsiteItemType t) const override {
        return t == OnsiteItemType::FIRE || t == OnsiteItemType::TECH ? technicalSkill : 0;
    }

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::FIRE); }
};

class FireSergeant : public Fireman {
public:
    static void Describe(engine::ClassBuilder<FireSergeant>& c);
    std::string OccupationName() const override { return "FIRE SERGEANT"; }

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::FIRE_SERGEANT); }
};

class Medic : public TeamMember {
public:
    static void Describe(engine::ClassBuilder<Medic>& c);
    Medic();
    std::string OccupationName() const override { return "MEDIC"; }
    std::string DefaultGear() const override { return "ge_paramedic"; }
    std::string SettingsName() const override { return "medical"; }
    float GetSkillValue(OnsiteItemType t) const override;

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::MEDIC); }
};

class Doctor : public Medic {
public:
    static void Describe(engine::ClassBuilder<Doctor>& c);
    std::string OccupationName() const override { return "DOCTOR"; }
    std::string SettingsName() const override { return "doctor"; }
    float GetSkillValue(OnsiteItemType t) const override;

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::MEDIC_DOCTOR); }
};

class Soldier : public TeamMember {
public:
    static void Describe(engine::ClassBuilder<Soldier>& c);
    Soldier();
    std::string OccupationName() const override { return "SOLDIER"; }
    std::string DefaultGear() const override { return "ge_army"; }
    std::string SettingsName() const override { return "soldier"; }
    float GetSkillValue(OnsiteItemType t) const override { return t == OnsiteItemType::SUSPECT_FIGHTING ? accuracy : 0; }

protected:
    void PrepareNew(PersonDetailsBuilder& b) override { b.SetHatIfNull(HatType::ARMY); }
};

class Dog : public TeamMember {
public:
    static void Describe(engine::ClassBuilder<Dog>& c);
    static constexpr const char* DOG_PHOTO_ID = "dog";
    bool HasSkills() const override { return false; }
    std::string OccupationName() const override { return "POLICE DOG"; }
    std::string DefaultGear() const override { return "ge_dog"; }
    std::string SettingsName() const override { return "dog"; }
    int GetPersonPrice() const override;
    int GetPriceWithoutGear() const override { return GetPersonPrice(); }
    int GetSalary() const override;

protected:
    void PrepareNew(PersonDetailsBuilder& b) override;
};

class DefuseRobot : public TeamMember {
public:
    static void Describe(engine::ClassBuilder<DefuseRobot>& c);
    static constexpr const char* ROBOT_PHOTO_ID = "robot";
    bool HasSkills() const override { return false; }
    std::string OccupationName() const override { return "ROBOT"; }
    std::string DefaultGear() const override { return "ge_robot"; }
    std::string SettingsName() const override { return "defuseRobot"; }
    int GetPersonPrice() const override;
    int GetPriceWithoutGear() const override { return GetPersonPrice(); }
    int GetSalary() const override;

protected:
    void PrepareNew(PersonDetailsBuilder& b) override;
};
