/*
 * Checks how skill lines are built: first Skill alone, with its cap and bold names, then the lines
 * that EquipmentType::GetBonuses derives from an item. The second group needs two pieces of global
 * state, the GameContent catalogue and the ModelText translator, which the fixture fills before a
 * test and resets after it. Weapon values are measured against the catalogue's gear, while bonus
 * values are taken as given and capped at 1.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/ModelText.h"
#include "model/people/Skill.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

TEST(Skill, ValueIsCappedAtConstructionOnlyAndNamesMayBeBold) {
    Skill s("Aim", 1.5f, 1.0f);
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    EXPECT_EQ(s.format, Skill::DEFAULT_FORMAT);
    EXPECT_FALSE(s.displayOnlyName);
    s.value = 3;  // a later value stays until corrected
    EXPECT_FLOAT_EQ(s.value, 3.0f);
    s.CorrectValue();
    EXPECT_FLOAT_EQ(s.value, 1.0f);

    Skill bold("Aim", 0.25f, 1.0f, true, "{0:0}");
    EXPECT_EQ(bold.name, "<b>Aim</b>");
    EXPECT_FLOAT_EQ(bold.value, 0.25f);
    EXPECT_EQ(bold.format, "{0:0}");

    // The overload without numbers makes a heading: a bold name with value and maximum both left
    // at 0.
    Skill title("Weapons", true);
    EXPECT_EQ(title.name, "<b>Weapons</b>");
    EXPECT_TRUE(title.displayOnlyName);
    EXPECT_FLOAT_EQ(title.value, 0);
    EXPECT_FLOAT_EQ(title.maxValue, 0);
}

// Catalogue gears that set the scale of the weapon lines, and a translator
// that knows a chosen set of keys.
class BonusLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        content().Clear();
        AddItem("best", 40, 0.5f);
        auto g = std::make_shared<GearType>();
        g->Id = "ge_best";
        g->EquipmentList->push_back(std::make_shared<EquipmentInstance>("best"));
        content().AddGear(g);
        // The lambda captures this, so TearDown must remove it before the fixture dies. An unknown
        // key yields an empty string, which GetBonuses treats as a missing translation.
        ModelText::SetTranslator([this](const std::string& key) {
            auto it = texts.find(key);
            return it == texts.end() ? std::string() : it->second;
        });
    }
    void TearDown() override {
        ModelText::SetTranslator(nullptr);
        content().Clear();
    }
    static GameContent& content() { return GameContent::instance(); }
    static void AddItem(const std::string& id, int damage, float rate) {
        auto e = std::make_shared<EquipmentType>();
        e->Id = id;
        e->Damage = damage;
        e->FireRate = rate;
        content().allTypeEquipent.push_back(e);
    }
    // Reduces the lines to name and value pairs, so one vector comparison also catches a wrong
    // order, an extra line or a missing one.
    static std::vector<std::pair<std::string, float>> Lines(const EquipmentType& t) {
        std::vector<std::pair<std::string, float>> out;
        for (const Skill& s : t.GetBonuses()) out.emplace_back(s.name, s.value);
        return out;
    }

    // The odd capitals are deliberate input: "iNJURED_HEAVY" must come out as "Injured heavy" and
    // "CRIMINALS" as "Criminals".
    std::map<std::string, std::string> texts{{"text.descriptions.Damage", "Damage"},
                                             {"text.descriptions.Accuracy", "Accuracy"},
                                             {"text.descriptions.Fire Rate", "Fire rate"},
                                             {"text.descriptions.INJURED_HEAVY", "iNJURED_HEAVY"},
                                             {"text.descriptions.CRIMINAL", "CRIMINALS"}};
};

TEST_F(BonusLinesTest, WeaponLinesScaleAgainstTheCatalogueAndCapAtOne) {
    // Damage is 10 / 40 = 0.25. A lower fire rate is better, so that line is inverted: 0.5 / 2 =
    // 0.25. Accuracy 0 gives no line.
    EquipmentType::EquipmentBuilder b;
    EquipmentType pistol = b.SetId("pistol").SetDamage(10).SetFireRate(2).SetAccuracy(0).Build();
    EXPECT_EQ(Lines(pistol), (std::vector<std::pair<std::string, float>>{{"Damage", 0.25f}, {"Fire rate", 0.25f}}));

    // Damage 80 / 40 = 2 is capped at 1. Fire rate 0 counts as a full line instead of dividing by
    // zero, and accuracy passes through unscaled.
    EquipmentType::EquipmentBuilder b2;
    EquipmentType instant = b2.SetId("laser").SetDamage(80).SetFireRate(0).SetAccuracy(0.7f).Build();
    EXPECT_EQ(Lines(instant), (std::vector<std::pair<std::string, float>>{
                                  {"Damage", 1.0f}, {"Accuracy", 0.7f}, {"Fire rate", 1.0f}}));
}

TEST_F(BonusLinesTest, BonusLinesFollowTheTextOrderAndSkipZeroAndUntranslated) {
    LogCapture log;
    EquipmentType::EquipmentBuilder b;
    EquipmentType kit = b.SetId("kit").SetBonus("INJURED_HEAVY=0.4,STUN=0.3,FIRE=0,CRIMINAL=2").Build();
    EXPECT_EQ(Lines(kit), (std::vector<std::pair<std::string, float>>{{"Injured heavy", 0.4f}, {"Criminals", 1.0f}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no translation for equipment bonus: STUN"));
    // FIRE has no translation either, but its zero value drops it without an error.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "FIRE"));

    // A table without text order (as restored from a save) still lists every bonus.
    EquipmentType restored;
    // The NONE entry yields no line, even with a value of 1.
    restored.bonuses = {{EquipmentBonus::CRIMINAL, 0.1f}, {EquipmentBonus::NONE, 1.0f}};
    EXPECT_EQ(Lines(restored), (std::vector<std::pair<std::string, float>>{{"Criminals", 0.1f}}));
}

}  // namespace
