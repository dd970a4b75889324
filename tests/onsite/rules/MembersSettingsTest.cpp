/*
 * Pins the rules tables and the figures built from them: base priorities and efficiencies per
 * member class, worker limits per kind, the work rate and the template names. The expected tables
 * are written out by hand, and members are asked through their own getters, so both the table
 * contents and the choice of table by class are covered. The settings pointer, the start-up hooks,
 * the work rate function and the game content are state shared by the whole process. Tests that
 * touch them therefore set them up first and clear or wrap them, so that one test does not feed
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/people/TeamMember.h"
#include "onsite/OnsiteWiring.h"
#include "app/AppInit.h"
#include "engine/log/Log.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/rules/Priorities.h"
#include "../OnsiteFixture.h"
#include "model/people/PersonDetails.h"

using T = OnsiteItemType;

namespace {

// The position in this list is the row number in both tables below, so the three arrays must be
// changed together. FIRE is entry 10, for example, so a fireman (column 3) is expected to have
// priority kPriorities[10][3] = 25 and efficiency kEfficiencies[10][3] = 1.5.
const T kKinds[18] = {T::SUSPECT_FIGHTING, T::SUSPECT_IN_CHAINS, T::SUSPECT_IN_TRANSPORT, T::SUSPECT, T::INJURED,
                      T::INJURED_HEAVY, T::INJURED_UNSTABLE, T::DYING, T::INJURED_TO_HOSPITAL,
                      T::INJURED_IN_TRANSPORT, T::FIRE, T::TECH, T::DEAD, T::SEARCH, T::WORK_POLICE,
                      T::WORK_MEDICAL, T::BOMB, T::ONSITE_SEARCH};
// Columns: police, medical, doctor, fire, defuse robot, dog, soldier.
const float kPriorities[18][7] = {
    {12, 0, 0, 0, 0, 12, 12}, {6, 0, 0, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0, 0},     {7, 0, 0, 0, 0, 0, 0},
    {5, 10, 10, 3, 0, 0, 0},  {8, 15, 15, 12, 0, 0, 0}, {11, 20, 20, 16, 0, 0, 0}, {11, 20, 20, 16, 0, 0, 0},
    {0, 9, 9, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0, 0},    {1, 1, 1, 25, 0, 0, 0},    {3, 3, 3, 15, 0, 0, 5},
    {2, 4, 4, 0, 0, 0, 0},    {4, 2, 2, 10, 0, 10, 10}, {10, 0, 0, 0, 0, 0, 0},    {0, 10, 10, 0, 0, 0, 0},
    {9, 0, 0, 0, 10, 0, 0},   {4, 2, 2, 10, 0, 10, 10},
};
// A zero here and a zero in the priorities are independent. A medic has efficiency 1.2 on a
// fighting suspect but priority 0, while a dog has priority 12 on the same kind and efficiency 0.
const float kEfficiencies[18][7] = {
    {0.5f, 1.2f, 1.2f, 1.4f, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0},             {0.2f, 1, 1, 0.3f, 0, 0, 0},   {0.1f, 1, 1, 0.1f, 0, 0, 0},
    {0.1f, 1, 2, 0.1f, 0, 0, 0},       {0.1f, 0.25f, 1, 0.15f, 0, 0, 0}, {0, 10, 10, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},             {0.3f, 0.2f, 0.2f, 1.5f, 0, 0, 0}, {0.5f, 0.2f, 0.2f, 1.5f, 0, 0, 1.2f},
    {1, 1, 1, 0, 0, 0, 0},             {0.75f, 0.5f, 0.5f, 1, 0, 1.5f, 1.5f}, {1, 0, 0, 0, 0, 0, 0},
    {0, 1, 1, 0, 0, 0, 0},             {0.1f, 0, 0, 0, 5, 0, 0},      {0.75f, 0.5f, 0.5f, 1, 0, 1.5f, 1.5f},
};

// One member of every class, with the column its class reads.
std::vector<std::pair<std::shared_ptr<TeamMember>, int>> EveryKind() {
    // Sergeants share the column of their plain class, so nine classes cover seven columns.
    return {{std::make_shared<Policeman>(), 0}, {std::make_shared<PoliceSergeant>(), 0},
            {std::make_shared<Medic>(), 1},     {std::make_shared<Doctor>(), 2},
            {std::make_shared<Fireman>(), 3},   {std::make_shared<FireSergeant>(), 3},
            {std::make_shared<DefuseRobot>(), 4}, {std::make_shared<Dog>(), 5},
            {std::make_shared<Soldier>(), 6}};
}

TEST(MembersSettings, EveryKindReadsItsOwnColumnOfBothTablesCellByCell) {
    InstalledRules rules;
    // Seven columns with a priority and an efficiency table each make 14.
    EXPECT_EQ(OnsiteLogic::Settings().tables.size(), 14u);
    for (const auto& [member, column] : EveryKind())
        for (int row = 0; row < 18; ++row) {
            int kind = static_cast<int>(kKinds[row]);
            EXPECT_FLOAT_EQ(member->GetBasePriority(kind), kPriorities[row][column])
                << member->OccupationName() << " priority " << OnsiteLogic::TypeName(kKinds[row]);
            EXPECT_FLOAT_EQ(member->GetBaseEfficiency(kind), kEfficiencies[row][column])
                << member->OccupationName() << " efficiency " << OnsiteLogic::TypeName(kKinds[row]);
        }
    // The doctor's tables are the medical ones but for two efficiencies.
    const auto& tables = OnsiteLogic::Settings().tables;
    EXPECT_EQ(tables.at("doctorPriorities"), tables.at("medicalPriorities"));
    // Plain auto makes copies here, so the erasing below leaves the shared settings as they are
    // for later readers.
    auto doctor = tables.at("doctorEfficiencies");
    auto medical = tables.at("medicalEfficiencies");
    EXPECT_FLOAT_EQ(doctor.at(static_cast<int>(T::DYING)), 1);
    EXPECT_FLOAT_EQ(doctor.at(static_cast<int>(T::INJURED_UNSTABLE)), 2);
    // With the two differing kinds removed from both copies, one comparison covers the rest,
    // including a kind that is present in just one of the tables.
    doctor.erase(static_cast<int>(T::DYING));
    doctor.erase(static_cast<int>(T::INJURED_UNSTABLE));
    medical.erase(static_cast<int>(T::DYING));
    medical.erase(static_cast<int>(T::INJURED_UNSTABLE));
    EXPECT_EQ(doctor, medical);
}

TEST(MembersSettings, KindsWithoutAnEntryYieldZeroAndNeverWork) {
    InstalledRules rules;
    Stage stage;
    // These three kinds are the ones absent from kKinds. The work priority is 0 even though the
    // item itself is fresh, because the base priority is 0.
    for (const auto& [member, column] : EveryKind())
        for (T kind : {T::NOT_SET, T::WAYPOINT, T::TALL}) {
            EXPECT_EQ(member->GetBasePriority(static_cast<int>(kind)), 0);
            EXPECT_EQ(OnsiteLogic::GetWorkReduction(*member, kind), 0);
            EXPECT_EQ(OnsiteLogic::GetWorkPriority(*member, stage.Add(OnsiteLogic::TypeName(kind), kind)), 0);
        }
}

// The flat per-kind tables a member remembers follow a refill of the tables
// and a change of the installed tables, never an old filling.
TEST(MembersSettings, AMembersRememberedTableFollowsRefillsAndOtherTables) {
    MembersSettings first, second;
    first.tables["firePriorities"] = {{static_cast<int>(T::FIRE), 25}};
    second.tables["firePriorities"] = {{static_cast<int>(T::FIRE), 7}};
    // One fireman is kept through all the reads on purpose: a new member for each read would have
    // nothing remembered and could not show a stale value.
    Fireman fireman;
    MembersSettings::current = &first;
    EXPECT_EQ(fireman.GetBasePriority(static_cast<int>(T::FIRE)), 25);
    EXPECT_EQ(fireman.GetBasePriority(99), 0) << "a kind past the tables";
    first.tables["firePriorities"][static_cast<int>(T::FIRE)] = 30;
    // The entry is changed in place while the settings pointer stays the same, so a comparison of
    // pointers alone would miss the new 30. Refresh marks the refill.
    first.Refresh();
    EXPECT_EQ(fireman.GetBasePriority(static_cast<int>(T::FIRE)), 30);
    MembersSettings::current = &second;
    EXPECT_EQ(fireman.GetBasePriority(static_cast<int>(T::FIRE)), 7);
    // Without installed settings the getter answers 0 instead of the remembered 7. It also leaves
    // no pointer to the two local settings once they go out of scope.
    MembersSettings::current = nullptr;
    EXPECT_EQ(fireman.GetBasePriority(static_cast<int>(T::FIRE)), 0);
}

TEST(Priorities, WorkerLimitsPerKind) {
    const std::vector<std::pair<int, std::vector<T>>> limits = {
        {100, {T::NOT_SET, T::SUSPECT_FIGHTING, T::WAYPOINT}},
        {1, {T::SUSPECT_IN_CHAINS, T::SUSPECT_IN_TRANSPORT, T::INJURED_TO_HOSPITAL, T::INJURED_IN_TRANSPORT}},
        {2, {T::SUSPECT, T::INJURED, T::INJURED_HEAVY, T::INJURED_UNSTABLE, T::DYING, T::DEAD, T::BOMB, T::TALL}},
        {4, {T::WORK_POLICE, T::WORK_MEDICAL}},
        {6, {T::FIRE, T::TECH, T::SEARCH, T::ONSITE_SEARCH}},
    };
    int counted = 0;
    for (const auto& [limit, kinds] : limits)
        for (T kind : kinds) {
            EXPECT_EQ(Priorities::WorkLimit(kind), limit) << OnsiteLogic::TypeName(kind);
            ++counted;
        }
    // The 18 kinds of kKinds plus NOT_SET, WAYPOINT and TALL make 21, so a kind dropped from the
    // lists above does not go unnoticed.
    EXPECT_EQ(counted, 21);
}

// A medic of rank 2 with first aid 0.2 and a bag worth 0.1 on the injured.
class WorkReduction : public ::testing::Test {
protected:
    // The content is shared by the process, so it is cleared before it is filled. The objects
    // refer to each other by id: the gear holds an instance of "bag", and the bonus of 0.1 sits on
    // the equipment type of that id. Both must be registered for the bonus to be found.
    void SetUp() override {
        GameContent& c = GameContent::instance();
        c.Clear();
        auto bag = std::make_shared<EquipmentType>();
        bag->Id = "bag";
        bag->bonuses = {{EquipmentBonus::INJURED, 0.1f}};
        c.allTypeEquipent.push_back(bag);
        gear = std::make_shared<GearType>();
        gear->Id = "ge_bag";
        gear->EquipmentList->push_back(std::make_shared<EquipmentInstance>("bag"));
        c.AddGear(gear);
        medic->appearance = std::make_shared<PersonDetails>();
        medic->appearance->SetRank(2);
        medic->firstAid = 0.2f;
    }
    void TearDown() override { GameContent::instance().Clear(); }
    InstalledRules rules;
    std::shared_ptr<GearType> gear;
    std::shared_ptr<Medic> medic = std::make_shared<Medic>();
};

TEST_F(WorkReduction, BaseTimesRankPlusSkillGearAndVehicle) {
    // Planned outfit: 1 x (1 + 2 x 0.15) + 0.2 + 0.1 = 1.6.
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkReduction(*medic, T::INJURED, gear.get(), nullptr), 1.6f);
    // A null gear simply leaves out its 0.1: 1.3 + 0.2 = 1.5.
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkReduction(*medic, T::INJURED, nullptr, nullptr), 1.5f);
    // Worn gear reads the same; the model's skill figure is the rules' rate.
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkReduction(*medic, T::INJURED), 1.5f);
    // The instance carries just the id "ge_bag", which leads to the gear registered in SetUp. From
    // here the call without a gear argument finds the bag as well.
    medic->AssignGear(std::make_shared<GearInstance>("ge_bag"));
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkReduction(*medic, T::INJURED), 1.6f);
    EXPECT_FLOAT_EQ(medic->GetInjuredSkill(), 1.6f);
    // No base efficiency: no work, whatever the gear gives.
    EXPECT_FLOAT_EQ(OnsiteLogic::GetWorkReduction(*medic, T::SUSPECT, gear.get(), nullptr), 0);
}

TEST(OnsiteWiring, InstallFillsTheStartUpStepsAndTheWorkRate) {
    // The three seams are wrapped before the reset and the install, because the steps below write
    // to them.
    SeamSwap keptHooks(AppInit::hooks());
    SeamSwap keptWorkRate(TeamMember::workReduction);
    SeamSwap keptSettings(MembersSettings::current);
    OnsiteLogic::ResetForTests();
    OnsiteWiring::Install();
    ASSERT_TRUE(AppInit::hooks().membersSettingsInit);
    ASSERT_TRUE(AppInit::hooks().onsiteLogicInitialize);
    // Install fills the hooks, and the test then runs them by hand, settings before logic. The
    // ASSERTs above end the test before an empty hook could be called.
    AppInit::hooks().membersSettingsInit();
    AppInit::hooks().onsiteLogicInitialize();
    EXPECT_EQ(MembersSettings::current, &OnsiteLogic::Settings());
    ASSERT_TRUE(TeamMember::workReduction);
    Fireman fire;
    fire.technicalSkill = 0.25f;
    // No rank is set, so the rank term adds nothing: 1.5 for fire plus the skill of 0.25 gives
    // 1.75.
    EXPECT_FLOAT_EQ(fire.GetFireSkill(), 1.75f);
    EXPECT_EQ(OnsiteLogic::TemplateFor(fire), "SquadMemberFire");
}

TEST(OnsiteTemplates, KeysAreExactClasses) {
    OnsiteLogic::ResetForTests();
    OnsiteLogic::Initialize();
    OnsiteLogic::Initialize();  // a second call changes nothing
    const std::vector<std::pair<std::shared_ptr<TeamMember>, std::string>> members = {
        {std::make_shared<Policeman>(), "SquadMemberPolice"},      {std::make_shared<Medic>(), "SquadMemberMedical"},
        {std::make_shared<Fireman>(), "SquadMemberFire"},
        {std::make_shared<PoliceSergeant>(), "SquadMemberPoliceSergeant"},
        {std::make_shared<FireSergeant>(), "SquadMemberFireSergeant"},
        {std::make_shared<Doctor>(), "SquadMemberDoctor"},        {std::make_shared<Dog>(), "SquadMemberDog"},
        {std::make_shared<Soldier>(), "SquadMemberSoldier"},
        {std::make_shared<DefuseRobot>(), "SquadMemberDefuseRobot"},
    };
    for (const auto& [member, name] : members) EXPECT_EQ(OnsiteLogic::TemplateFor(*member), name);
    // A subclass without its own row has no template.
    struct Cadet : Policeman {};
    // A Cadet is a Policeman, so a lookup by dynamic_cast would find the police template. The
    // expected result holds only if the exact class is the key.
    EXPECT_EQ(OnsiteLogic::TemplateFor(Cadet()), "");
    EXPECT_EQ(OnsiteLogic::TemplateFor(SuspectRecord()), "Suspect");
    EXPECT_EQ(OnsiteLogic::TemplateFor(InjuredRecord()), "Injured");
    // Work records are told apart by the work name they carry, not by their class: this one and
    // the chemical one below are both plain WorkRecords.
    EXPECT_EQ(OnsiteLogic::TemplateFor(WorkRecord("IncidentDefuseBombWork")), "DefuseWork");
    engine::LogCapture log;
    EXPECT_EQ(OnsiteLogic::TemplateFor(WorkRecord("IncidentChemicalWork")), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IncidentChemicalWork"));
}

}  // namespace
