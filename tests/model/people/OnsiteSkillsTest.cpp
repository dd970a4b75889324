/*
 * Checks the two numbers a team member brings to an onsite item: the skill of their own kind, and
 * the bonus of the gear they wear. Skills are read straight from fields set in the test. Bonuses
 * go from the item kind to an EquipmentBonus and are then summed over the equipment in the gear,
 * which the fixture registers in the shared GameContent and clears away afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/people/TeamMember.h"

using T = OnsiteItemType;

namespace {

TEST(OnsiteSkills, EachKindAnswersOnlyForItsOwnWork) {
    Policeman police;
    police.accuracy = 0.6f;
    Soldier soldier;
    soldier.accuracy = 0.95f;
    Fireman fire;
    fire.technicalSkill = 0.7f;
    Medic medic;
    medic.firstAid = 0.8f;
    Doctor doctor;
    doctor.firstAid = 0.9f;
    Dog dog;
    // All three skills are set to 1, so the zeros expected of the dog can only come from its kind
    // and not from an unset skill.
    dog.accuracy = dog.firstAid = dog.technicalSkill = 1;
    struct Case {
        // A reference keeps the derived object; a copy into TeamMember would slice off what makes
        // each kind answer differently.
        const TeamMember& member;
        T type;
        float expected;
    } cases[] = {
        {police, T::SUSPECT_FIGHTING, 0.6f}, {police, T::SUSPECT, 0},        {soldier, T::SUSPECT_FIGHTING, 0.95f},
        {soldier, T::BOMB, 0},               {fire, T::FIRE, 0.7f},          {fire, T::TECH, 0.7f},
        {fire, T::SEARCH, 0},                {medic, T::INJURED, 0.8f},      {medic, T::INJURED_HEAVY, 0.8f},
        {medic, T::INJURED_UNSTABLE, 0.8f},  {medic, T::WORK_MEDICAL, 0.8f}, {medic, T::DYING, 0},
        {medic, T::INJURED_TO_HOSPITAL, 0},  {doctor, T::DYING, 0.9f},       {doctor, T::INJURED, 0.9f},
        {dog, T::SUSPECT_FIGHTING, 0},       {dog, T::INJURED, 0},           {dog, T::FIRE, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.member.GetSkillValue(c.type), c.expected)
            << c.member.OccupationName() << " on " << static_cast<int>(c.type);
}

class GearEfficiency : public ::testing::Test {
protected:
    void SetUp() override {
        GameContent& c = GameContent::instance();
        // GameContent is one shared instance, so entries left by another test could otherwise mix
        // with the two items added here.
        c.Clear();
        Item("cuffs", {{EquipmentBonus::CRIMINAL, 0.2f}, {EquipmentBonus::SEARCH, 0.1f}});
        // CRIMINAL is on both items, so that a sum can be told from a first match or a maximum.
        Item("kit", {{EquipmentBonus::INJURED, 0.3f}, {EquipmentBonus::CRIMINAL, 0.05f}, {EquipmentBonus::TECH, 0.4f}});
        gear = std::make_shared<GearType>();
        gear->Id = "ge_mix";
        // The gear names its equipment by id alone, and the bonuses sit on the types registered
        // above under the same ids.
        gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>("cuffs"));
        gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>("kit"));
        c.AddGear(gear);
    }
    void TearDown() override { GameContent::instance().Clear(); }
    static void Item(const std::string& id, std::map<EquipmentBonus, float> bonuses) {
        auto e = std::make_shared<EquipmentType>();
        e->Id = id;
        e->bonuses = std::move(bonuses);
        GameContent::instance().allTypeEquipent.push_back(e);
    }
    std::shared_ptr<GearType> gear;
};

TEST_F(GearEfficiency, ItemKindsMapToTheirBonusAndSumOverTheGear) {
    struct Case {
        T type;
        float expected;
    } cases[] = {
        {T::SUSPECT_FIGHTING, 0.25f}, {T::SUSPECT_IN_CHAINS, 0.25f}, {T::SUSPECT_IN_TRANSPORT, 0.25f},
        {T::INJURED_TO_HOSPITAL, 0.3f}, {T::SEARCH, 0.1f}, {T::ONSITE_SEARCH, 0.1f}, {T::TECH, 0.4f},
        // kinds without an equipment bonus, and a bonus no item carries
        {T::WORK_MEDICAL, 0}, {T::WORK_POLICE, 0}, {T::DEAD, 0}, {T::TALL, 0}, {T::FIRE, 0},
    };
    Medic medic;
    EXPECT_FLOAT_EQ(medic.GetEquipmentBonusEfficiency(T::INJURED), 0);  // no gear worn
    medic.AssignGear(gear->MakeInstance());
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(gear->GetEquipmentBonusEfficiency(c.type), c.expected) << static_cast<int>(c.type);
        // The wearer must give the same number as the gear itself. INJURED_TO_HOSPITAL gives 0.3
        // here although a medic's own skill for it is 0, so the two values are independent.
        EXPECT_FLOAT_EQ(medic.GetEquipmentBonusEfficiency(c.type), c.expected) << static_cast<int>(c.type);
    }
}

}  // namespace
