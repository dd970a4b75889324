// A team member's skill lines: their order, the class skill and driving as
// percentages, the efficiencies out of 4, dogs' short list and a language
// that names two kinds alike.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/log/Log.h"
#include "model/people/TeamMember.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"

namespace {
using Tooltip = TeamMemberSkillTooltip;

// Checks how a member's values and a work reduction function become a list of skill lines. The
// static text function is replaced by one that returns the key itself unless the test has put a
// translation in the map, so expected names are plain keys. The replacement captures the fixture,
// so the saved function must be put back before the fixture goes.
class SkillLines : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Tooltip::text.Held();
        Tooltip::text = [this](std::string_view key) {
            auto it = texts.find(std::string(key));
            return it == texts.end() ? std::string(key) : it->second;
        };
    }
    void TearDown() override { Tooltip::text = saved; }
    // A work reduction answering by kind.
    Tooltip::WorkReduction By(std::map<OnsiteItemType, float> values) {
        // Kinds not listed answer 0.5, which isn't zero, so a dog loses just the lines a test sets
        // to 0.
        return [values](const TeamMember&, OnsiteItemType t) {
            auto it = values.find(t);
            return it == values.end() ? 0.5f : it->second;
        };
    }
    std::map<std::string, std::string> texts;
    std::function<std::string(std::string_view)> saved;
};

TEST_F(SkillLines, AHumanGetsDrivingClassSkillHeadingAndSevenEfficiencies) {
    Policeman officer;
    officer.type = ManagementObject::ObjectType::POLICE;
    officer.accuracy = 0.8f;
    officer.drivingSkill = 0.55f;
    const std::vector<Skill> lines =
        Tooltip::GetSkills(officer, By({{OnsiteItemType::BOMB, 0}, {OnsiteItemType::FIRE, 5.2f}}), false);
    // Driving, class skill and heading take places 0 to 2, and the seven efficiencies follow at 3
    // to 9.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].name, "text.descriptions.Driving");
    EXPECT_FLOAT_EQ(lines[0].value, 0.55f);
    EXPECT_EQ(lines[0].format, "{0:P0}");
    EXPECT_EQ(lines[1].name, "text.descriptions.skillPolice");
    EXPECT_FLOAT_EQ(lines[1].value, 0.8f);
    EXPECT_EQ(lines[1].format, "{0:P0}");
    EXPECT_TRUE(lines[2].displayOnlyName);
    EXPECT_NE(lines[2].name.find("text.descriptions.Efficiencies"), std::string::npos);
    EXPECT_EQ(lines[6].name, "text.descriptions.Fire");
    EXPECT_FLOAT_EQ(lines[6].value, 4) << "5.2 is shown at the maximum";
    EXPECT_EQ(lines[9].name, "text.descriptions.Bomb");
    EXPECT_FLOAT_EQ(lines[9].value, 0) << "a human keeps its zero lines";
    for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_FLOAT_EQ(lines[i].maxValue, 4);
}

TEST_F(SkillLines, ADogGetsOnlyTheEfficienciesItHas) {
    Dog dog;
    dog.type = ManagementObject::ObjectType::POLICE;
    const std::vector<Skill> lines = Tooltip::GetSkills(dog, By({{OnsiteItemType::BOMB, 0}}), false);
    // Seven efficiencies less the Bomb line at 0 leave six.
    ASSERT_EQ(lines.size(), 6u) << "no heading, no driving, no zero Bomb line";
    for (const Skill& s : lines) EXPECT_NE(s.name, "text.descriptions.Bomb");
}

TEST_F(SkillLines, AMemberOfNoServiceHasNoClassLineButTheHeadingStaysBeforeTheEfficiencies) {
    TeamMember nobody;
    // Calls the list builder directly. Without a class line the count is driving, heading and
    // seven efficiencies, 9 in all, and the heading moves up to place 1.
    const std::vector<Skill> lines = Tooltip::CreateSkillsList(nobody, By({}), false, true, true);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].name, "text.descriptions.Driving");
    EXPECT_TRUE(lines[1].displayOnlyName);
}

TEST_F(SkillLines, ATranslationClashStillGivesSevenEfficiencies) {
    // Two kinds now translate to the same word, which would merge them if lines were told apart by
    // translated name alone.
    texts["text.descriptions.Injured"] = "Hurt";
    texts["text.descriptions.Critically injured"] = "Hurt";
    Medic medic;
    medic.type = ManagementObject::ObjectType::MEDICAL;
    medic.firstAid = 0.5f;
    engine::LogCapture log;
    const std::vector<Skill> lines = Tooltip::GetSkills(medic, By({}), false);
    std::set<std::string> names;
    // Starts after driving, class skill and heading. A set drops duplicates, so seven names left
    // means the clashing lines ended up with different ones.
    for (std::size_t i = 3; i < lines.size(); ++i) names.insert(lines[i].name);
    EXPECT_EQ(names.size(), 7u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Probly you add same names in skills check keys"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "text.descriptions.Critically injured=Hurt"));
}

TEST_F(SkillLines, SmallHelpers) {
    Policeman officer;
    officer.type = ManagementObject::ObjectType::POLICE;
    officer.accuracy = 0.3f;
    EXPECT_FLOAT_EQ(Tooltip::TeamMemberToSkills(officer).value, 0.3f);
    Fireman fireman;
    fireman.type = ManagementObject::ObjectType::FIRE;
    // A fireman has no class skill line, which shows as a skill with an empty name.
    EXPECT_TRUE(Tooltip::TeamMemberToSkills(fireman).name.empty());
    // An empty list counts as all zero, while a single value of 0.1 is enough to make the answer
    // false.
    EXPECT_TRUE(Tooltip::CheckIfSkillsIsAllZero({}));
    EXPECT_FALSE(Tooltip::CheckIfSkillsIsAllZero({Skill("a", 0, 1), Skill("b", 0.1f, 1)}));
}

}  // namespace
