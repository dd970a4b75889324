/*
 * Checks what a stage says on the radio and writes to its incident as services go missing, squads
 * ask or leave, and injured persons decline or die. Time limits are tested with a hand-set clock
 * that the stage reads through OnsiteScene::realTime. Tests of the injured attach an OnsiteInjured
 * component to the item themselves and link it to both item and stage, then step it or let the
 * stage end the person. The last test reads the stage through the scene marker's state report
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "model/duty/ISceneMarker.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/TeamMemberObject.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "tests/onsite/stage/StageFixture.h"

using stagetest::StageTest;

namespace {

class ReportsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Reads the field at each call, so assigning now moves the stage's clock at once; it
        // stands still while Drive steps the runners.
        OnsiteScene::realTime = [this] { return now; };
    }
    SeamSwap<decltype(OnsiteScene::realTime)> keptRealTime_{OnsiteScene::realTime};
    float now = 0;
};

// Flags: POLICE 1, MEDICAL 2, FIRE 4; at most one report per change.
TEST_F(ReportsTest, ASceneTypeChangeAsksForTheFirstMissingService) {
    struct Case {
        const char* name;
        const char* present;
        int from, to;
        std::vector<std::string> spoken;
    };
    // In the first row 2 to 7 adds police and fire, yet only polreq is expected: police are asked
    // for before fire, and one report is the limit. In the fourth, 0 to 2 adds the medical flag,
    // but the ambulance on the stage already covers it. In the last the police flag is in both
    // types, so nothing is new.
    const Case cases[] = {
        {"police and fire with an ambulance there", "tv_med", 2, 2 | 1 | 4, {"polreq"}},
        {"fire with an ambulance there", "tv_med", 2, 2 | 4, {"fire"}},
        {"medics with an ambulance there", "tv_pol", 1, 1 | 2, {"medreq"}},
        {"medics already present", "tv_med", 0, 2, {}},
        {"police already in the old type", "tv_med", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        MakeStage({Work("w")});
        ASSERT_TRUE(DriveIn(MakeUnit(c.present)));
        // Drops whatever was said while the unit drove in, so that the comparison sees only the
        // type change.
        radio.clear();
        stage->TellOnRadioSceneTypeChange(c.from, c.to);
        EXPECT_EQ(radio, c.spoken);
    }
}

TEST_F(ReportsTest, ASceneTypeChangeOnAnEmptyStageSaysNothing) {
    MakeStage({Work("w")});
    // 0 to 7 adds all three services and none is there, but with no squad on the stage there is
    // nobody to speak.
    stage->TellOnRadioSceneTypeChange(0, 7);
    EXPECT_TRUE(radio.empty());
}

TEST_F(ReportsTest, FireBackUpAtMostEvery30SecondsAndNotWithin15OfAStop) {
    MakeStage({Work("w")});
    ASSERT_TRUE(DriveIn(MakeUnit("tv_fire")));
    radio.clear();
    struct Step {
        float at;
        bool stop;  // the fire stops growing (else: it grows)
        int spokenSoFar;
    };
    // The times must rise, and spokenSoFar counts from the start because radio isn't cleared
    // between steps. The report at 31 blocks the one at 50 and allows the one at 62. That would
    // allow another from 92, but the stop at 90 holds it back until 105, so 93 and 104 stay silent
    // and 106 speaks.
    const Step steps[] = {
        {10, false, 0},  // within the first 30 s of the program
        {31, false, 1},
        {50, false, 1},  // 19 s after the last report
        {62, false, 2},
        {90, true, 2},
        {93, false, 2},  // 31 s after the report, 3 after the stop
        {104, false, 2}, // 14 after the stop
        {106, false, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        if (s.stop)
            stage->StopTellOnRadioFireMenNeedBackUp();
        else
            stage->TellOnRadioFireMenNeedBackUp();
        EXPECT_EQ(static_cast<int>(radio.size()), s.spokenSoFar);
    }
    EXPECT_EQ(radio, (std::vector<std::string>{"fire", "fire", "fire"}));
}

TEST_F(ReportsTest, CantLeaveTheInjuredIsSpokenOncePer30Seconds) {
    MakeStage({Injured("inj")});
    Unit* a = MakeUnit("tv_med");
    ASSERT_TRUE(DriveIn(a));
    now = 100;
    EXPECT_FALSE(stage->CanInterruptScene(*a->squad, true));
    now = 120;
    EXPECT_FALSE(stage->CanInterruptScene(*a->squad, true));
    EXPECT_EQ(radio, std::vector<std::string>{"cant_inj"});
    // 31 s after the spoken refusal at 100 but only 11 after the silent one at 120: a refusal that
    // isn't spoken must not restart the 30 seconds.
    now = 131;
    EXPECT_FALSE(stage->CanInterruptScene(*a->squad, true));
    EXPECT_EQ(radio.size(), 2u);
}

TEST_F(ReportsTest, OnlyTheFirstSquadAsksForATransportAndTheNextSpeaksWhenItLeaves) {
    MakeStage({Work("w")});
    Unit* a = MakeUnit();
    Unit* b = MakeUnit();
    ASSERT_TRUE(DriveIn(a));
    ASSERT_TRUE(DriveIn(b));
    radio.clear();
    // The first squad speaks for the stage; the second squad's request and the first one's repeat
    // add nothing to the radio.
    stage->NotifiedPolTransportNeededOnce(a->squad.get());
    stage->NotifiedPolTransportNeededOnce(b->squad.get());
    stage->NotifiedPolTransportNeededOnce(a->squad.get());
    EXPECT_EQ(radio, std::vector<std::string>{"poltransreq"});
    stage->SquadLeave(*a->squad, nullptr, std::nullopt);
    // Leaving takes runner steps, so the second report is looked for only once the first unit is
    // off the site. It then comes without a new call from the test, for the squad that stayed.
    ASSERT_TRUE(Drive([&] { return !a->atOnsite; }));
    EXPECT_EQ(radio, (std::vector<std::string>{"poltransreq", "poltransreq"}));
    EXPECT_TRUE(incident.HasLine("aar_squad_leave_onsite"));
}

// A dying person loses |hpchange| less the best treating pace per game second.
TEST_F(ReportsTest, InjuredHealthFallsUnlessTheTreatmentKeepsUp) {
    struct Case {
        float hpchange, pace, lossPerSecond;
    };
    // A pace of 0.15 against 0.1 gives a loss of 0, not a gain: treatment beyond the need doesn't
    // raise health. A pace of -1 means no medic is added, so the full 0.1 is lost. A positive
    // hpchange of 0.3 counts by its size, and less 0.1 it leaves 0.2.
    const Case cases[] = {{-0.1f, 0.15f, 0}, {-0.1f, 0.05f, 0.05f}, {-0.1f, -1, 0.1f}, {0.3f, 0.1f, 0.2f}};
    SeamSwap dying(OnsiteInjured::dyingReduction);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pace);
        MakeStage();
        auto record = Injured("inj");
        record->hpchange = c.hpchange;
        auto* injured = dynamic_cast<InjuredObject*>(stage->MakeItem(record));
        ASSERT_NE(injured, nullptr);
        EXPECT_EQ(injured->OnsiteType(), OnsiteItemType::INJURED_UNSTABLE);
        // Lives only for this round, while the item is given its address; hence the
        // RemoveAllWorkingMember at the end of the round.
        TeamMemberObject medic;
        medic.member = std::make_shared<TeamMember>();
        if (c.pace >= 0) injured->AddToWorkingMembers(&medic);
        OnsiteInjured::dyingReduction = [&](const TeamMember&) { return c.pace; };
        auto* component = injured->GO()->AddComponent<OnsiteInjured>();
        component->SetInjuredObject(injured);
        component->SetOnsite(stage);
        // Ten steps of 0.1 make one second, so the whole drop equals lossPerSecond: the last case
        // ends at 99.8.
        for (int i = 0; i < 10; ++i) component->Step(0.1f);
        EXPECT_NEAR(record->hp, 100 - c.lossPerSecond, 1e-4);
        injured->RemoveAllWorkingMember();
    }
}

TEST_F(ReportsTest, AnInjuredPersonAtZeroDiesOnceAndTheSweepTakesItOff) {
    MakeStage({Work("w")});
    ASSERT_TRUE(DriveIn(MakeUnit("tv_med")));
    auto record = Injured("inj");
    record->hp = 0;
    auto* injured = dynamic_cast<InjuredObject*>(stage->MakeItem(record));
    stage->UpdateOnsiteItems();
    auto* component = injured->GO()->AddComponent<OnsiteInjured>();
    component->SetInjuredObject(injured);
    component->SetOnsite(stage);
    component->Step(0.1f);
    // This step meets a person who is already dead; the single line counted below shows that the
    // death isn't reported twice.
    component->Step(0.1f);
    EXPECT_FALSE(record->isActive);
    int lines = 0;
    for (auto& l : incident.lines) lines += l.first == "aar_injured_die_onsite";
    EXPECT_EQ(lines, 1);
    // The test calls no UpdateOnsiteItems after the death, so the item must have left the list as
    // part of it.
    EXPECT_EQ(std::count(stage->onsiteItems.begin(), stage->onsiteItems.end(), injured), 0);
}

// The end of an abandoned scene names the items whose persons die: each
// found before the first dies (a death changes the item list); an item that
// is no injured person, has no person on the stage or is past the list is left.
TEST_F(ReportsTest, TheNamedInjuredPersonsDieAtOnceAndOthersAreLeft) {
    MakeStage({Work("w")});
    ASSERT_TRUE(DriveIn(MakeUnit("tv_med")));
    auto first = Injured("first"), second = Injured("second"), alone = Injured("alone");
    std::vector<InjuredObject*> injured;
    for (const auto& record : {first, second, alone})
        injured.push_back(dynamic_cast<InjuredObject*>(stage->MakeItem(record)));
    stage->UpdateOnsiteItems();
    // The third person gets no component on purpose: its item is in the list, but there is no
    // person to die.
    for (InjuredObject* person : {injured[0], injured[1]}) {
        ASSERT_TRUE(person);
        auto* component = person->GO()->AddComponent<OnsiteInjured>();
        component->SetInjuredObject(person);
        component->SetOnsite(stage);
    }
    // Gives the item's place in the list as it is now, or the list's size if it isn't there.
    auto at = [&](OnsiteItemObject* item) {
        return static_cast<std::size_t>(std::find(stage->onsiteItems.begin(), stage->onsiteItems.end(), item) -
                                        stage->onsiteItems.begin());
    };
    std::size_t work = 0;
    while (work < stage->onsiteItems.size() && dynamic_cast<InjuredObject*>(stage->onsiteItems[work])) ++work;
    ASSERT_LT(work, stage->onsiteItems.size());
    // With a list of w, first, second, alone the places would be 2, 1, 3, 0 and 7. If they were
    // looked up one at a time, the first death would shift the later items and the remaining
    // numbers would name the wrong ones.
    stage->InjuredDie({at(injured[1]), at(injured[0]), at(injured[2]), work, stage->onsiteItems.size() + 3});
    EXPECT_FALSE(first->isActive);
    EXPECT_FALSE(second->isActive);
    EXPECT_TRUE(alone->isActive) << "no person on the stage";
    int lines = 0;
    for (auto& l : incident.lines) lines += l.first == "aar_injured_die_onsite";
    EXPECT_EQ(lines, 2);
}

// A burned stage: the heavily injured die first, then the unstable ones, each
// with its line; the lightly injured survive; the site's line comes last.
TEST_F(ReportsTest, ABurnedStageKillsItsHeavilyThenUnstablyInjuredAndSparesTheLightlyInjured) {
    MakeStage({Work("w")});
    struct Person {
        const char* name;
        OnsiteItemType type;
        bool dies;
        std::shared_ptr<InjuredRecord> record;
    };
    // The unstable person is made before the heavy one, so the expected lines, heavy first, can't
    // come from the order of making.
    Person people[] = {{"Una Stable", OnsiteItemType::INJURED_UNSTABLE, true, nullptr},
                       {"Lee Light", OnsiteItemType::INJURED, false, nullptr},
                       {"Hal Heavy", OnsiteItemType::INJURED_HEAVY, true, nullptr}};
    for (Person& p : people) {
        p.record = Injured(p.name);
        p.record->fullName = p.name;
        auto* injured = dynamic_cast<InjuredObject*>(stage->MakeItem(p.record));
        ASSERT_TRUE(injured);
        // Set only after MakeItem, since making the item can settle a type of its own, as the
        // health test shows for a nonzero hpchange.
        p.record->onsiteItemType = p.type;
        auto* component = injured->GO()->AddComponent<OnsiteInjured>();
        component->SetInjuredObject(injured);
        component->SetOnsite(stage);
    }
    stage->UpdateOnsiteItems();
    incident.lines.clear();
    stage->Burn();
    for (const Person& p : people) EXPECT_EQ(p.record->isActive, !p.dies) << p.name;
    std::vector<std::string> burnLines;
    // Keeps just the two burn keys, so other lines written meanwhile don't matter, and joins each
    // with its first argument, here the person's full name. The site's line must have no argument
    // to match.
    for (auto& l : incident.lines)
        if (l.first == "aar_injured_die_burn" || l.first == "aar_onsite_burn")
            burnLines.push_back(l.first + (l.second.empty() ? "" : " " + l.second.front()));
    EXPECT_EQ(burnLines, (std::vector<std::string>{"aar_injured_die_burn Hal Heavy", "aar_injured_die_burn Una Stable",
                                                   "aar_onsite_burn"}));
}

}  // namespace

namespace {

// The error report's dump of the waiting scenes reads a map scene's stage:
// its items with their kinds, the squads with who sits in the car and who is
// on foot, and each member on foot with its task.
TEST_F(ReportsTest, TheWaitingScenesDumpOfAMapSceneShowsItsStage) {
    MakeStage({Work("w1"), Injured("p1")});
    Unit* unit = MakeUnit("tv_pol");
    ASSERT_TRUE(DriveIn(unit));
    ASSERT_FALSE(unit->squad->members.empty());
    auto person = std::make_shared<PersonDetails>();
    person->fullName = "Ann Lee";
    // Gives the first member a known name, which the report is then expected to show in first
    // place.
    unit->squad->members[0]->appearance = person;
    auto* marker = engine::GameObject::Create("IncidentScene")->AddComponent<Scene>();
    marker->incidentScene = std::make_shared<IncidentScene>();
    marker->Onsite = OnsiteSceneRef(stage);
    // Through the interface Onsite() is a method, while on the marker itself Onsite is the field
    // holding the stage reference.
    const ISceneMarker& asTheDutySeesIt = *marker;
    // The orders ask the same stage (a unit already on it is not sent again).
    EXPECT_EQ(asTheDutySeesIt.Onsite(), marker->Onsite.Get());
    EXPECT_NE(asTheDutySeesIt.Onsite(), nullptr);
    const OnsiteStateReport report = asTheDutySeesIt.OnsiteState();

    std::vector<std::string> items;
    for (const auto& item : report.items) items.push_back(item.name + " " + item.onsiteType);
    // Items come in the order they were handed to MakeStage. The person has only an id set, and
    // reads as INJURED_HEAVY.
    EXPECT_EQ(items, (std::vector<std::string>{"w1 TECH", "p1 INJURED_HEAVY"}));
    ASSERT_EQ(report.squads.size(), 1u);
    const auto& squad = report.squads[0];
    EXPECT_EQ(squad.squadName, unit->squad->Name);
    ASSERT_EQ(squad.members.size(), unit->squad->members.size());
    EXPECT_EQ(squad.members[0], "Ann Lee");
    // How many members are on foot at this moment isn't fixed, so only the sum is checked, and the
    // task list below is compared with the number on foot.
    EXPECT_EQ(squad.vehicleMembers.size() + squad.spawnedMembers.size(), squad.members.size())
        << "each member is in the car or on foot";
    EXPECT_EQ(report.members.size(), squad.spawnedMembers.size());
    for (const auto& member : report.members) EXPECT_FALSE(member.currentTask.empty()) << member.name;

    // A scene without a stage dumps nothing.
    marker->Onsite = nullptr;
    // Uses the same marker as before, so only the cleared reference can account for the empty
    // list.
    EXPECT_TRUE(asTheDutySeesIt.OnsiteState().items.empty());
}

}  // namespace
