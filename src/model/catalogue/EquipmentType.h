#pragma once
// One catalogue item of equipment, an owned item naming it, and the gear
// types (catalogue sets of equipment) with the gear items the player owns.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/catalogue/ManagementObject.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/people/PeopleEnums.h"
#include "model/people/Skill.h"

class TeamMember;

enum class EquipmentSlotType : std::int32_t { HEAD = 0, CHEST, WEAPON_RANGE, WEAPON_MALE, TOOL, NONE };
enum class EquipmentBonus : std::int32_t {
    NONE = 0, CRIMINAL, HANDCUFFS, STUN, INJURED, INJURED_HEAVY, BOMB, FIRE, TECH, SEARCH, ARMOR, ARMOR_LIGHT,
    ARMOR_BOMB, ARMOR_FIRE, ARMOR_CHEM, DYING, RELOAD_RATE, ARMOR_SICKNESS
};
void Describe(engine::EnumBuilder<EquipmentSlotType>& e);
void Describe(engine::EnumBuilder<EquipmentBonus>& e);

class EquipmentInstance;

class EquipmentType : public ManagementObject {
public:
    static void Describe(engine::ClassBuilder<EquipmentType>& c);

    ::EquipmentSlotType EquipmentSlotType = ::EquipmentSlotType::NONE;
    ::HatType HatType = ::HatType::NONE;
    ::MaskType MaskType = ::MaskType::none;
    int Damage = 0;
    float FireRate = 0;
    float Range = 0;
    float Accuracy = 0;
    int Priority = 0;
    bool IsDangers = false;
    std::string HexColor;
    int UnlockOnDuty = -1;
    std::map<EquipmentBonus, float> bonuses;
    // The bonuses in the order of the catalogue text, for display.
    std::vector<EquipmentBonus> bonusOrder;

    std::shared_ptr<EquipmentInstance> MakeInstance() const;
    float GetBonus(EquipmentBonus b) const;
    // Display lines: weapon figures against the catalogue's best, then the bonuses.
    std::vector<Skill> GetBonuses() const;

    class EquipmentBuilder : public ManagementObject::ManagementObjectBuilder<EquipmentType, EquipmentBuilder> {
    public:
        EquipmentBuilder& SetDamage(int v) { damage = v; return *this; }
        EquipmentBuilder& SetFireRate(float v) { fireRate = v; return *this; }
        EquipmentBuilder& SetRange(float v) { range = v; return *this; }
        EquipmentBuilder& SetAccuracy(float v) { accuracy = v; return *this; }
        EquipmentBuilder& SetPriority(int v) { priority = v; return *this; }
        EquipmentBuilder& SetIsDangers(bool v) { isDangers = v; return *this; }
        EquipmentBuilder& SetBulletColor(std::string v) { hexColor = std::move(v); return *this; }
        EquipmentBuilder& SpecifyEquipmentSlot(::EquipmentSlotType v) { equipmentSlotType = v; return *this; }
        EquipmentBuilder& SpecifyGearHat(::HatType v) { hatType = v; return *this; }
        EquipmentBuilder& SpecifyGearMask(::MaskType v) { maskType = v; return *this; }
        EquipmentBuilder& SetUnlockOnDuty(int v) { unlockOnDuty = v; return *this; }
        // A bad NAME=value piece is logged and skipped; the others count.
        EquipmentBuilder& SetBonus(const std::string& text);
        EquipmentType Build() override;

    private:
        ::EquipmentSlotType equipmentSlotType = ::EquipmentSlotType::NONE;
        ::HatType hatType = ::HatType::NONE;
        ::MaskType maskType = ::MaskType::none;
        int damage = 0, priority = 0, unlockOnDuty = -1;
        float fireRate = 0, range = 0, accuracy = 0;
        bool isDangers = false;
        std::string hexColor;
        std::map<EquipmentBonus, float> bonuses;
        std::vector<EquipmentBonus> bonusOrder;
    };
};

class EquipmentInstance : public IResource {
public:
    static void Describe(engine::ClassBuilder<EquipmentInstance>& c);
    EquipmentInstance() = default;
    explicit EquipmentInstance(std::string id) : ofTypeId(std::move(id)) {}

    std::string ofTypeId;
    std::string GetObjectTypeId() const override { return ofTypeId; }
    // The catalogue type, looked up once.
    const ::EquipmentType* EquipmentType() const;

private:
    mutable std::shared_ptr<const ::EquipmentType> equipmentType;
};

class GearInstance;

// The orders the gear list can be sorted in: by price, or by one bonus sum
// (there is no sort by reload rate).
enum class GearSortOrder : std::int32_t {
    Price, CRIMINAL, HANDCUFFS, STUN, INJURED, INJURED_HEAVY, BOMB, FIRE, TECH, SEARCH, ARMOR, ARMOR_LIGHT, ARMOR_BOMB,
    ARMOR_FIRE, ARMOR_CHEM, DYING, ARMOR_SICKNESS
};

class GearType : public ManagementObject {
public:
    static void Describe(engine::ClassBuilder<GearType>& c);

    ::HatType HatType = ::HatType::NONE;
    ::MaskType MaskType = ::MaskType::none;
    std::shared_ptr<std::vector<std::shared_ptr<EquipmentInstance>>> EquipmentList =
        std::make_shared<std::vector<std::shared_ptr<EquipmentInstance>>>();
    bool HiddenInShop = false;
    bool IsCustomGear = false;
    int UnlockOnDuty = -1;

    std::shared_ptr<GearInstance> MakeInstance() const;
    float SumBonus(EquipmentBonus b) const;
    // The sum of the bonus that speeds work on that item kind; 0 when none does.
    float GetEquipmentBonusEfficiency(OnsiteItemType type) const;
    bool ContainsGun() const;
    float GetDamage() const;
    float GetAccuracy() const;
    float GetMaxFireRate() const;
    float GetMinFireRate() const;
    // The first item with the highest priority names the gear's icon.
    const ::EquipmentType* MainItem() const;
    bool TryCopyValues(const GearType& other);
    // Gears of no service first; then the chosen order, the larger first.
    static int Compare(const GearType* x, const GearType* y, GearSortOrder order);
    static int Compere(float a, float b) { return a > b ? -1 : a < b ? 1 : 0; }
    bool EqualsGear(const GearType* other) const { return other && other->Id == Id; }
    // Sum of the item prices.
    int ItemsPrice() const;

    class GearTypeBuilder : public ManagementObject::ManagementObjectBuilder<GearType, GearTypeBuilder> {
    public:
        GearTypeBuilder& SetHatType(::HatType v) { hatType = v; return *this; }
        GearTypeBuilder& SetMaskType(::MaskType v) { maskType = v; return *this; }
        GearTypeBuilder& SetGearEquipment(std::vector<std::shared_ptr<EquipmentInstance>> v) {
            equipmentList = std::move(v);
            return *this;
        }
        GearTypeBuilder& SetHiddenInShop(bool v) { hiddenInShop = v; return *this; }
        GearTypeBuilder& SetIsCustomGear(bool v) { isCustomGear = v; return *this; }
        GearTypeBuilder& SetUnlockOnDuty(int v) { unlockOnDuty = v; return *this; }
        // The price is the sum of the items; SetPrice is not used.
        GearType Build() override;

    private:
        ::HatType hatType = ::HatType::NONE;
        ::MaskType maskType = ::MaskType::none;
        std::vector<std::shared_ptr<EquipmentInstance>> equipmentList;
        bool hiddenInShop = false, isCustomGear = false;
        int unlockOnDuty = -1;
    };
};

class GearInstance : public IResource {
public:
    static void Describe(engine::ClassBuilder<GearInstance>& c);
    GearInstance() = default;
    // The catalogue gear of that id (custom unlocked gears included).
    explicit GearInstance(const std::string& id);
    explicit GearInstance(const ::GearType& type) : ofTypeId(type.Id) {}

    std::string ofTypeId;
    std::weak_ptr<TeamMember> assignedTo;

    std::string GetObjectTypeId() const override { return ofTypeId; }
    const ::GearType* GearType() const;
    bool HasEquipmentWithId(const std::string& id) const;
    float SumBonus(EquipmentBonus b) const;
    // The first item with the greatest damage / fire rate x range.
    std::shared_ptr<EquipmentInstance> GetBestWeapon() const;

private:
    mutable std::shared_ptr<const ::GearType> gearType;
};

// Weapon strength of an equipment type: damage / fire rate x range.
float WeaponStat(const EquipmentType& t);
