/*
 * Checks how fast a person works on each kind of on-site item and how people are sorted by that
 * speed. A rate starts from the efficiency table of the person's kind, scaled by rank, and then
 * gains the person's skill, the gear's bonus and the bonus of the squad's vehicle. Some tests run
 * this rule on a tiny catalogue, while others replace it through the static
 * TeamMember::workReduction hook to see what the skill getters and Compare ask for. The last test
 * checks the vehicle part alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/people/PersonDetails.h"

using T = OnsiteItemType;
using S = PersonSortOrder;

namespace {

// A small catalogue (one fire item, one gear, one engine) and installed on-site tables.
class WorkRate : public ::testing::Test {
protected:
    void SetUp() override {
        GameContent& c = GameContent::instance();
        c.Clear();
        auto hose = std::make_shared<EquipmentType>();
        hose->Id = "hose";
        // The CRIMINAL bonus is there to be ignored: a fireman has no base efficiency for
        // suspects, so the gear must not make him useful against them.
        hose->bonuses = {{EquipmentBonus::FIRE, 0.1f}, {EquipmentBonus::CRIMINAL, 0.3f}};
        c.allTypeEquipent.push_back(hose);
        auto gear = std::make_shared<GearType>();
        gear->Id = "ge_hose";
        gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>("hose"));
        c.AddGear(gear);
        auto engine = std::make_shared<VehicleType>();
        engine->Id = "ve_engine";
        engine->Bonuses = {{VehicleBonus::FIRE, 0.25f}, {VehicleBonus::TALL, 0.5f}};
        c.allTypeVehicle.push_back(engine);
        settings.tables["firePriorities"] = {};
        // Kinds left out of a table, such as TECH or SUSPECT for firemen, have a base of 0.
        settings.tables["fireEfficiencies"] = {{static_cast<int>(T::FIRE), 0.4f}, {static_cast<int>(T::TALL), 1}};
        settings.tables["dogEfficiencies"] = {{static_cast<int>(T::SEARCH), 2}};
        // The tables belong to the fixture and are reached through a static pointer, so TearDown
        // must clear it before they are destroyed.
        MembersSettings::current = &settings;
    }
    void TearDown() override {
        MembersSettings::current = nullptr;
        GameContent::instance().Clear();
    }
    SeamSwap<decltype(TeamMember::workReduction)> keptWorkReduction_{TeamMember::workReduction};
    MembersSettings settings;
};

TEST_F(WorkRate, BaseEfficiencyScaledByRankPlusSkillGearAndVehicle) {
    auto squad = std::make_shared<Squad>("1", false);
    std::make_shared<VehicleInstance>("ve_engine")->AssignSquad(squad.get());
    auto fire = std::make_shared<Fireman>();
    fire->technicalSkill = 0.7f;
    fire->appearance = std::make_shared<PersonDetails>();
    fire->appearance->SetRank(2);
    // No gear, no squad: the base and the kind's own skill only.
    EXPECT_FLOAT_EQ(fire->WorkReduction(T::FIRE), 0.4f * 1.3f + 0.7f);
    fire->AssignGear(std::make_shared<GearInstance>("ge_hose"));
    fire->AssignSquad(squad.get());
    // The vehicle is found through the member's squad, so the bonus appears on joining and is gone
    // after AssignSquad(nullptr).
    EXPECT_FLOAT_EQ(fire->GetVehicleBonusEfficiency(T::FIRE), 0.25f);
    EXPECT_FLOAT_EQ(fire->GetFireSkill(), 0.4f * 1.3f + 0.7f + 0.1f + 0.25f);
    EXPECT_FLOAT_EQ(fire->WorkReduction(T::TALL), 1.3f + 0.5f);  // no skill or gear bonus for tall work
    // A kind with no base efficiency does no work, whatever its gear and vehicle give.
    EXPECT_FLOAT_EQ(fire->GetSuspectSkill(), 0);
    // The technical skill of 0.7 counts for fire work here, but without a base for TECH it gives
    // nothing.
    EXPECT_FLOAT_EQ(fire->GetTechSkill(), 0);
    fire->AssignSquad(nullptr);
    EXPECT_FLOAT_EQ(fire->GetVehicleBonusEfficiency(T::FIRE), 0);

    // Without tables every rate is 0.
    MembersSettings::current = nullptr;
    EXPECT_FLOAT_EQ(fire->GetFireSkill(), 0);
}

TEST_F(WorkRate, EachSkillAsksItsItemKindOfTheInstalledRules) {
    std::vector<T> asked;
    // The hook returns the kind's own number, so a getter that asks for the wrong kind also
    // returns the wrong value. The recorded list shows in addition that the hook is called exactly
    // once.
    TeamMember::workReduction = [&](const TeamMember&, T type) {
        asked.push_back(type);
        return static_cast<float>(type);
    };
    Medic medic;
    const std::vector<std::pair<float (PersonResource::*)() const, T>> skills = {
        {&PersonResource::GetSuspectSkill, T::SUSPECT}, {&PersonResource::GetInjuredSkill, T::INJURED},
        {&PersonResource::GetDyingSkill, T::DYING},     {&PersonResource::GetFireSkill, T::FIRE},
        {&PersonResource::GetTechSkill, T::TECH},       {&PersonResource::GetSearchSkill, T::SEARCH},
        {&PersonResource::GetBombSkill, T::BOMB},
    };
    for (const auto& [skill, kind] : skills) {
        asked.clear();
        EXPECT_FLOAT_EQ((medic.*skill)(), static_cast<float>(kind));
        EXPECT_EQ(asked, std::vector<T>{kind});
    }
}

TEST_F(WorkRate, SortingBySkillPutsTheBestFirstAndEachKindUsesItsOwnTables) {
    // Fixed rates per (occupation, kind) through the installed rules.
    std::map<std::pair<std::string, T>, float> rates = {
        {{"POLICEMAN", T::SUSPECT}, 0.9f}, {{"MEDIC", T::SUSPECT}, 0.1f},  {{"POLICEMAN", T::INJURED}, 0.2f},
        {{"MEDIC", T::INJURED}, 0.8f},     {{"MEDIC", T::DYING}, 0.3f},    {{"FIREMAN", T::FIRE}, 1.1f},
        {{"FIREMAN", T::TECH}, 0.6f},      {{"ROBOT", T::BOMB}, 1.5f},     {{"POLICEMAN", T::BOMB}, 0.05f},
    };
    // Pairs missing from the map rate 0, which is how the Search case ends in a tie.
    TeamMember::workReduction = [&](const TeamMember& m, T type) {
        auto it = rates.find({m.OccupationName(), type});
        return it == rates.end() ? 0.0f : it->second;
    };
    Policeman police;
    Medic medic;
    Fireman fire;
    DefuseRobot robot;
    // A result of -1 means x comes first because its rate is higher. For Technical the policeman
    // has 0 against the fireman's 0.6, so he comes after him and the result is 1.
    struct Case {
        const PersonResource *x, *y;
        S order;
        int expected;
    } cases[] = {
        {&police, &medic, S::Suspects, -1},         {&medic, &police, S::Suspects, 1},
        {&police, &medic, S::Injured, 1},           {&medic, &fire, S::Critically_injured, -1},
        {&fire, &police, S::Fire, -1},              {&police, &fire, S::Technical, 1},
        {&police, &medic, S::Search, 0},            {&robot, &police, S::Bomb, -1},
        {&medic, &medic, S::Injured, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonResource::Compare(c.x, c.y, c.order), c.expected)
            << c.x->OccupationName() << " vs " << c.y->OccupationName() << " order " << static_cast<int>(c.order);
    for (S order : {S::Suspects, S::Injured, S::Critically_injured, S::Fire, S::Technical, S::Search, S::Bomb}) {
        // A null on either side gives 1, whichever of the two it is.
        EXPECT_EQ(PersonResource::Compare(nullptr, &police, order), 1);
        EXPECT_EQ(PersonResource::Compare(&police, nullptr, order), 1);
    }

    // With the model's own rule a dog sorts by the dog tables.
    TeamMember::workReduction = nullptr;
    Dog dog;
    EXPECT_EQ(PersonResource::Compare(&dog, &fire, S::Search), -1);
}

TEST(OnsiteVehicleBonus, ItemKindsMapToTheVehicleBonusThatSpeedsThem) {
    VehicleType t;
    // Each bonus has a different value, so a kind mapped to the wrong one shows up. STUN is
    // present although none of the kinds below may pick it up, not even the suspects.
    t.Bonuses = {{VehicleBonus::INJURED, 0.1f}, {VehicleBonus::DYING, 0.2f}, {VehicleBonus::FIRE, 0.3f},
                 {VehicleBonus::TECH, 0.4f},    {VehicleBonus::SEARCH, 0.5f}, {VehicleBonus::TALL, 0.6f},
                 {VehicleBonus::STUN, 0.7f}};
    // Several injured kinds and medical work share the INJURED bonus, but INJURED_IN_TRANSPORT
    // gets nothing.
    const std::pair<T, float> cases[] = {
        {T::INJURED, 0.1f},       {T::INJURED_HEAVY, 0.1f}, {T::INJURED_UNSTABLE, 0.1f}, {T::INJURED_TO_HOSPITAL, 0.1f},
        {T::WORK_MEDICAL, 0.1f},  {T::DYING, 0.2f},         {T::FIRE, 0.3f},             {T::TECH, 0.4f},
        {T::SEARCH, 0.5f},        {T::ONSITE_SEARCH, 0.5f}, {T::TALL, 0.6f},             {T::SUSPECT, 0},
        {T::SUSPECT_FIGHTING, 0}, {T::BOMB, 0},             {T::WORK_POLICE, 0},         {T::INJURED_IN_TRANSPORT, 0},
    };
    for (auto [kind, expected] : cases)
        EXPECT_FLOAT_EQ(t.GetVehicleBonusEfficiency(kind), expected) << static_cast<int>(kind);
    // A bonus the vehicle does not list reads as 0.
    t.Bonuses.erase(VehicleBonus::FIRE);
    EXPECT_FLOAT_EQ(t.GetVehicleBonusEfficiency(T::FIRE), 0);
}

}  // namespace
