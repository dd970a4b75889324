/*
 * Exercises the hospital and quarantine lists and their member row on bare objects, with no
 * fixture or screen. Members are created directly, handed to a list's filter or to a row, and the
 * outcome is read from return values and widget fields. The row test reuses one row for several
 * members, so its steps build on each other. The availability test changes shared configuration
 * and a static flag and puts them back at the end.
 */
#include "engine/core/testing/SeamSwap.h"
#include "ui/management/members/HospitalLists.h"

#include <gtest/gtest.h>

#include "model/people/PersonDetails.h"

#include "app/state/LEManager.h"
#include "foundation/text/CurrencyCharacters.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using O = ManagementObject::ObjectType;

TEST(HospitalLists, FiltersByServiceWithSoldiersOnlyUnderArmyInTheHospital) {
    auto soldier = std::make_shared<Soldier>();
    auto policeman = std::make_shared<Policeman>();
    auto medic = std::make_shared<Medic>();
    TeamMemberHospital hospital;
    TeamMemberPandemic quarantine;
    // The lists treat soldiers differently. The hospital shows them under ARMY alone, not even
    // under NONE, while the quarantine shows them under NONE and POLICE and nobody here under
    // ARMY.
    const struct {
        O filter;
        bool hospitalSoldier, hospitalPoliceman, hospitalMedic, quarantineSoldier, quarantineMedic;
    } kCases[] = {
        // shown: true
        {O::NONE, false, true, true, true, true},
        {O::ARMY, true, false, false, false, false},
        {O::POLICE, false, true, false, true, false},
        {O::MEDICAL, false, false, true, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        hospital.FilterMode = quarantine.FilterMode = c.filter;
        // IsFiltered is true for a member who is hidden, so it is negated to match the table.
        EXPECT_EQ(!hospital.IsFiltered(soldier), c.hospitalSoldier);
        EXPECT_EQ(!hospital.IsFiltered(policeman), c.hospitalPoliceman);
        EXPECT_EQ(!hospital.IsFiltered(medic), c.hospitalMedic);
        EXPECT_EQ(!quarantine.IsFiltered(soldier), c.quarantineSoldier);
        EXPECT_EQ(!quarantine.IsFiltered(medic), c.quarantineMedic);
    }
}

TEST(HospitalLists, TheDutiesUntilAvailable) {
    // A reference into the shared configuration, so the length changed below is restored at the
    // end for other tests.
    auto& pandemic = DevSection<GameConfig>().pandemicConfig;
    const int32_t length = pandemic.dutySikness;
    pandemic.dutySikness = 3;
    // Pins the current duty to 6. With the illness starting on that duty and a length of 3, the
    // expected count is 4, one more than the length.
    SeamSwap duty(TeamMember::currentDutyNumber, [] { return 6; });
    Medic ill;
    ill.sickness = true;
    ill.sickenstDutyNumber = 6;  // taken ill on the current duty
    // Without the language's text the English fallback still gives the count.
    EXPECT_EQ(TeamMemberInjuredLabel::AvailabilityText(ill), "Quarantine 4");
    // In this mode a missing text comes back as its key, which must not reach the row in place of
    // the fallback.
    LEManager::debugShowKey = true;
    EXPECT_EQ(TeamMemberInjuredLabel::AvailabilityText(ill), "Quarantine 4") << "the key itself counts as missing";
    LEManager::debugShowKey = false;
    pandemic.dutySikness = length;
}

TEST(HospitalLists, ARowShowsTheSkillsOfHumansOnly) {
    auto medic = std::make_shared<Medic>();
    // First aid is the medic's profession skill, so 0.8 appears as 80% in the profession field.
    medic->firstAid = 0.8f;
    medic->drivingSkill = 0.55f;
    medic->hp = 100;
    TeamMemberInjuredLabel row;
    row.UpdateElementData(medic);
    EXPECT_EQ(row.professionIconName, "medicalIcon");
    EXPECT_EQ(row.professionSkillValue->text, "80%");
    EXPECT_EQ(row.drivingSkillValue->text, "55%");
    EXPECT_TRUE(row.drivingSkillValue->activeSelf());

    EXPECT_FALSE(row.infoTooltip.enabled) << "no card without the member's details";
    medic->appearance = std::make_shared<PersonDetails>();
    medic->appearance->fullName = "Ann Lee";
    row.UpdateElementData(medic);
    EXPECT_TRUE(row.infoTooltip.enabled);
    EXPECT_EQ(row.infoTooltip.title, "Ann Lee");
    EXPECT_TRUE(row.infoTooltip.showStatus) << "the card's last line is the member's upkeep";
    EXPECT_EQ(row.infoTooltip.status, row.salaryValue->text);
    EXPECT_NE(row.infoTooltip.status.find(CurrencyCharacters::GetFormattedAmount(medic->Salary())), std::string::npos);
    // Kept for comparison with the dog's card further down.
    const std::size_t humanLines = row.infoTooltip.skills.size();
    EXPECT_GT(humanLines, 0u);
    EXPECT_EQ(row.infoTooltip.secondIcon, nullptr) << "no headgear, none on the card";
    // The card's face from the row's parts: headgear and mask over the photo.
    medic->appearance->hat = std::make_shared<engine::Sprite>();
    medic->appearance->maskName = "scarf";
    medic->appearance->maskSprite = std::make_shared<engine::Sprite>();
    // Changes to the appearance reach the card only through another update.
    row.UpdateElementData(medic);
    EXPECT_EQ(row.infoTooltip.secondIcon, medic->appearance->hat);
    EXPECT_EQ(row.infoTooltip.thirdIcon, medic->appearance->maskSprite);

    auto dog = std::make_shared<Dog>();
    // The dog gets details as well, so its shorter card comes from being a dog and not from
    // missing details.
    dog->appearance = std::make_shared<PersonDetails>();
    // The same row still holds the medic's values, hat and mask, so this update must clear them as
    // well as fill in the dog's.
    row.UpdateElementData(dog);
    EXPECT_FALSE(row.drivingSkillValue->activeSelf());
    EXPECT_FALSE(row.professionSkillValue->activeSelf());
    EXPECT_LT(row.infoTooltip.skills.size(), humanLines) << "a dog's card has no driving or class skill";
    EXPECT_EQ(row.infoTooltip.secondIcon, nullptr) << "the medic's parts are gone with the medic";
    EXPECT_EQ(row.infoTooltip.rankIcon, nullptr) << "a dog wears no rank";
}

}  // namespace
