// The selected unit's crew tags: the person tooltip (name, skill lines,
// photo, gear and rank badges), the gear tooltip's bonus lines, and a member
// without gear or without a face.
#include <gtest/gtest.h>

#include <tuple>

#include "app/state/LEManager.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "ui/duty/unitpanels/UnitRows.h"

namespace {

class CrewTagTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContent& content = GameContent::instance();
        savedEquipment = content.allTypeEquipent;
        savedGear = content.allTypeGear;
        // A test that loads the packaged catalogue sets its read-once flags:
        // they go back with the lists, or a later load would find the flags
        // set over lists without what they say was read.
        savedLoaded = {GameContent::LoadEquipmentFromXmlBool, GameContent::LoadEquipmentFromXmlDLCBool,
                       GameContent::LoadEquipmentFromXmlDLCBoolPandemic, GameContent::LoadGearsBool,
                       GameContent::LoadGearsDLCBool, GameContent::LoadGearsDLCBoolPandemic};
        auto add = [&content](const std::string& id, std::map<EquipmentBonus, float> bonuses) {
            auto type = std::make_shared<EquipmentType>();
            type->Id = id;
            type->bonuses = std::move(bonuses);
            content.allTypeEquipent.push_back(type);
        };
        // Two items whose STUN bonuses cancel out, and a fire and search bonus.
        add("eq_test_taser", {{EquipmentBonus::STUN, 0.5f}, {EquipmentBonus::SEARCH, 0.25f}});
        add("eq_test_heavy", {{EquipmentBonus::STUN, -0.5f}, {EquipmentBonus::FIRE, 20}, {EquipmentBonus::NONE, 3}});
        auto gear = std::make_shared<GearType>();
        gear->Id = "ge_test_kit";
        for (const char* id : {"eq_test_heavy", "eq_test_taser"})
            gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>(id));
        content.allTypeGear.push_back(gear);
        savedSkills = SelectedUnitTeamMemberTag::memberSkills.Held();
        SelectedUnitTeamMemberTag::memberSkills = [](const TeamMember& m) {
            return std::vector<Skill>{Skill("Driving", m.DriveValue, 300)};
        };
        tag = std::static_pointer_cast<SelectedUnitTeamMemberTag>(SelectedUnitTeamMemberTag::BuildTemplate());
    }
    void TearDown() override {
        GameContent::instance().allTypeEquipent = savedEquipment;
        GameContent::instance().allTypeGear = savedGear;
        std::tie(GameContent::LoadEquipmentFromXmlBool, GameContent::LoadEquipmentFromXmlDLCBool,
                 GameContent::LoadEquipmentFromXmlDLCBoolPandemic, GameContent::LoadGearsBool,
                 GameContent::LoadGearsDLCBool, GameContent::LoadGearsDLCBoolPandemic) = savedLoaded;
        SelectedUnitTeamMemberTag::memberSkills = savedSkills;
    }
    static std::shared_ptr<TeamMember> Member(bool withFace, bool withGear) {
        auto member = std::make_shared<TeamMember>();
        member->DriveValue = 120;
        member->canUseGear = true;
        if (withFace) {
            member->appearance = std::make_shared<PersonDetails>();
            member->appearance->fullName = "Rosa Parks";
            member->appearance->photo = std::make_shared<engine::Sprite>();
        }
        if (withGear) member->equippedGear = std::make_shared<GearInstance>(std::string("ge_test_kit"));
        return member;
    }

    std::vector<std::shared_ptr<EquipmentType>> savedEquipment;
    std::vector<std::shared_ptr<GearType>> savedGear;
    std::tuple<bool, bool, bool, bool, bool, bool> savedLoaded;
    SeamFn<std::vector<Skill>(const TeamMember&)>::Function savedSkills;
    std::shared_ptr<SelectedUnitTeamMemberTag> tag;
};

TEST_F(CrewTagTest, ThePersonTooltipCarriesTheMembersNameSkillsAndPhoto) {
    auto member = Member(true, true);
    tag->UpdateElementData(member);
    const UnitTooltip& person = tag->personTooltip;
    EXPECT_TRUE(person.enabled);
    EXPECT_EQ(person.title, member->appearance->FullName());
    ASSERT_EQ(person.skills.size(), 1u);
    EXPECT_EQ(person.skills[0].name, "Driving");
    EXPECT_FLOAT_EQ(person.skills[0].value, 120);
    EXPECT_EQ(person.icon, member->appearance->photo);
    EXPECT_FALSE(person.showStatus);
}

TEST_F(CrewTagTest, TheGearTooltipListsTheSummedBonusesInKindOrderLeavingNoneAndZeroOut) {
    // Each label is its key, so the line's name shows which bonus it is.
    LEManager::debugShowKey = true;
    tag->UpdateElementData(Member(true, true));
    LEManager::debugShowKey = false;
    const UnitTooltip& gear = tag->gearTooltip;
    EXPECT_TRUE(gear.enabled);
    EXPECT_EQ(gear.title, "text.names.ge_test_kit");
    std::vector<std::pair<float, float>> lines;
    for (const Skill& s : gear.skills) lines.emplace_back(s.value, s.maxValue);
    // STUN sums to 0 and NONE never shows; FIRE comes before SEARCH in kind
    // order, and a sum above 1 is shown out of 100.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].first, 20);
    EXPECT_FLOAT_EQ(lines[0].second, 100);
    EXPECT_FLOAT_EQ(lines[1].first, 0.25f);
    EXPECT_FLOAT_EQ(lines[1].second, 1);
    // The first character upper case, the rest lower case.
    EXPECT_EQ(gear.skills[0].name, "Text.descriptions.fire");
    EXPECT_EQ(gear.skills[1].name, "Text.descriptions.search");
}

TEST_F(CrewTagTest, ABonusWithoutATextIsLeftOutOfTheGearLines) {
    ASSERT_TRUE(LEManager::Get("text.descriptions.FIRE").empty()) << "this test program loads no language";
    tag->UpdateElementData(Member(true, true));
    EXPECT_TRUE(tag->gearTooltip.skills.empty());
    EXPECT_TRUE(tag->gearTooltip.enabled) << "the gear's name still shows";
}

TEST_F(CrewTagTest, AMemberWithoutGearOrFaceShowsNeitherTooltipsContent) {
    tag->UpdateElementData(Member(false, false));
    EXPECT_FALSE(tag->gearTooltip.enabled);
    EXPECT_TRUE(tag->gearTooltip.skills.empty());
    EXPECT_FALSE(tag->gearObject->activeSelf());
    EXPECT_TRUE(tag->personTooltip.skills.empty()) << "no face: the person tooltip is left as it was";
}

// A crew tag's gear slot shows the worn gear's packaged picture; gear without
// a picture leaves the slot hidden rather than drawing a blank square.
TEST_F(CrewTagTest, TheGearSlotShowsThePackagedPictureOrNothing) {
    ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "/crew_gear_user", CONTROLROOM_DATA_DIR));
    GameContent& content = GameContent::instance();
    auto reader = content.resourceReader;
    content.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    content.LoadEquipment();
    content.LoadGears();
    auto member = Member(true, false);
    member->equippedGear = std::make_shared<GearInstance>(std::string("ge_basic"));
    tag->UpdateElementData(member);
    EXPECT_TRUE(tag->gearObject->activeSelf());
    ASSERT_TRUE(tag->gearIcon->sprite) << "the packaged picture of ge_basic";
    EXPECT_TRUE(tag->gearIcon->sprite->texture);
    EXPECT_EQ(tag->gearIcon->sprite->name, member->equippedGear->GearType()->IconName);
    // The test's own kit has no picture.
    tag->UpdateElementData(Member(true, true));
    EXPECT_FALSE(tag->gearObject->activeSelf());
    EXPECT_FALSE(tag->gearIcon->sprite);
    content.resourceReader = reader;
    engine::Paths::Reset();
}

}  // namespace
