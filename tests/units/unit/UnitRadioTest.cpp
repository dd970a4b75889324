/*
 * Checks what units say on the radio: which message, how often, in which voice, and when they keep
 * silent. A fake radio is installed for each fixture test and records the reports that get past
 * the unit's own rules, so a test speaks through a unit and then compares the recorded names.
 * Direct messages are reported within the call, while status reports wait until the frame is ended
 * by NextFrame. The fixture's fields feed the unit hooks, and time moves only when a test advances
 * it. A last test compares the message ids with the English language table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/Seeker.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/unit/IUnitRadio.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"

namespace {

// Records what is said; the one-shot test answers what the test sets, or
// the default's 0.7 s rule.
struct FakeRadio : IUnitRadio {
    std::vector<std::string> said;  // message names
    std::vector<std::string> params;
    std::vector<std::string> clipsAskedFor;  // "male" / "female"
    std::vector<std::string> clips;
    bool useDefaultOneShot = false;
    bool playing = false;
    // The three messages built here win over the defaults of the same id; other ids fall through
    // to the real set, so "go" or "polreq" are tested with their real settings.
    const UnitRadioMessage* GetMessage(const std::string& id) override {
        if (id == "flagged") return &flagged;
        if (id == "voiced") return &voiced;
        if (id == "spotted") return &spotted;
        return IUnitRadio::GetMessage(id);
    }
    bool IsPlayingSameOneShotRadioMessage(const UnitRadioMessage& m) override {
        return useDefaultOneShot ? IUnitRadio::IsPlayingSameOneShotRadioMessage(m) : playing;
    }
    std::vector<std::string> VoiceClips(const UnitRadioMessage&, int, bool male) override {
        // Records which voice was asked for even when clips is empty, in which case the message is
        // still shown, with variant 1.
        clipsAskedFor.push_back(male ? "male" : "female");
        return clips;
    }
    void Reported(Unit& unit, const UnitRadioMessage& m, const std::string& name, const std::string& p) override {
        said.push_back(name);
        params.push_back(p);
        // Passed on after recording, so that the default handling of a report still takes place.
        IUnitRadio::Reported(unit, m, name, p);
    }
    // The initialisers go by position: the last value, true, is what lets a unit with a dispatcher
    // still say this message.
    UnitRadioMessage flagged{"flagged", false, false, false, false, true};
    void AddBarLine(Unit&, const UnitRadioMessage&, const std::string&, const std::string& p) override {
        barParams.push_back(p);
    }
    std::vector<std::string> barParams;
    // The second value makes the message voiced, so it needs a driver whose sex picks the clips.
    UnitRadioMessage voiced{"voiced", true};
    UnitRadioMessage spotted{"spotted", false, false, false, true};  // on the radio bar
};

struct FakeDispatcher : IDistrictDispatcher {
    const void* Dispatcher() const override { return this; }
    std::int32_t OrderInList() const override { return 0; }
    void AddUnit(IDistrictUnit*) override {}
    void RemoveUnit(IDistrictUnit*) override {}
};

class UnitRadioTest : public engine::testing::EngineFixture {
protected:
    // Runs once for the suite, as the catalogue is a singleton and would otherwise collect the
    // same types again for each test. MakeUnit names these types by id.
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        using T = ManagementObject::ObjectType;
        // Among these, r_chaser alone has a chase proficiency above 0; r_van is its counterpart of
        // the same service.
        for (auto [id, chase, type] : {std::tuple{"r_chaser", 1.0f, T::POLICE}, std::tuple{"r_van", 0.0f, T::POLICE},
                                       std::tuple{"r_medical", 0.0f, T::MEDICAL}, std::tuple{"r_fire", 0.0f, T::FIRE},
                                       std::tuple{"r_army", 0.0f, T::ARMY}}) {
            auto v = std::make_shared<VehicleType>();
            v->Id = id;
            v->Terrain = "road";
            v->Type = type;
            v->ChaseProficiency = chase;
            c.allTypeVehicle.push_back(v);
        }
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Unit::hooks.inManagement = [] { return false; };
        // The hooks read the fixture's fields at the time of the call, so a test can change the
        // duty time or the input flag after its units are made.
        Unit::hooks.secondsSinceDutyStart = [this] { return sinceDutyStart; };
        Unit::hooks.handlingUserInput = [this] { return handlingInput; };
        UnitRadioServices::SetRadio(&radio);
    }
    void TearDown() override {
        // The radio is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture goes.
        UnitRadioServices::SetRadio(nullptr);
        EngineFixture::TearDown();
    }
    GroundFollower* MakeUnit(const std::string& vehicle = "r_chaser",
                             PeopleEnums::Sex sex = PeopleEnums::Sex::MALE) {
        auto go = engine::GameObject::Create("unit");
        // The components stand on the object before Init is called below, and the squad is
        // assigned after it.
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        auto squad = std::make_shared<Squad>("r" + std::to_string(++made), false);
        squad->Name = "Squad " + std::to_string(made);
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        auto driver = std::make_shared<TeamMember>();
        driver->drivingSkill = 1;
        driver->appearance = std::make_shared<PersonDetails>();
        // The driver's sex decides between male and female clips.
        driver->appearance->appearance.sex = sex;
        squad->members.push_back(driver);
        unit->Init();
        unit->AssignSquad(squad);
        squad->unit = unit;
        // Keeps the squad alive for the whole test, since the pointer made here is local.
        squads.push_back(squad);
        return unit;
    }
    // Ends the frame: the pending status report is said.
    static void NextFrame(Unit& unit) {
        engine::Time::AdvanceFrame();
        unit.FlushStatusReport();
    }
    FakeRadio radio;
    float sinceDutyStart = 100;
    bool handlingInput = false;
    std::vector<std::shared_ptr<Squad>> squads;
    int made = 0;
    unitstest::ClockGuard clock;
    // Built before SetUp runs, so the hooks set there go into a fresh set of defaults.
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

TEST_F(UnitRadioTest, StatusReportsSayTheLastStatusOfAFrameAndNeverRepeatTheLastOneSaid) {
    struct Case {
        const char* name;
        const char* vehicle;
        std::vector<std::vector<UnitStatusType>> frames;
        std::vector<std::string> said;
    };
    using S = UnitStatusType;
    // The middle status in "go, idle, go" is silent and does not clear what was said last, so the
    // second GOING counts as a repeat.
    const std::vector<Case> cases = {
        {"two changes in one frame: the last one", "r_chaser", {{S::GOING, S::GOING_TO_INCIDENT}},
         {"rvoice_goToIncident_1"}},
        {"go, idle, go: once", "r_chaser", {{S::GOING}, {S::IDLE}, {S::GOING}}, {"rvoice_go_1"}},
        {"a chase without chase proficiency says nothing", "r_van", {{S::CHASING}}, {}},
        {"a chase with it", "r_chaser", {{S::CHASING}}, {"rvoice_chase_start_1"}},
        {"base, stuck", "r_chaser", {{S::GOING_TO_BASE}, {S::IMMOBILIZED}}, {"rvoice_rtb_1", "rvoice_stuck_1"}},
        {"silent statuses", "r_chaser", {{S::SOLVING_INCIDENT}, {S::PATROLLING}, {S::FIGHTING}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio.said.clear();
        // A new unit for each case, because the last status said is remembered by the unit.
        GroundFollower* unit = MakeUnit(c.vehicle);
        for (const auto& frame : c.frames) {
            for (S s : frame) unit->TellOnRadioBaseOnStatus(s);
            // Checked before the frame ends: a status that is about to be replaced in the same
            // frame must not have been said already.
            EXPECT_TRUE(radio.said.size() <= c.said.size());
            NextFrame(*unit);
        }
        EXPECT_EQ(radio.said, c.said);
    }
}

TEST_F(UnitRadioTest, SuppressionRules) {
    struct Case {
        const char* name;
        std::function<void(Unit&)> setUp;
        const char* message;
        bool said;
    };
    // Declared ahead of the cases, whose lambdas hold a reference to it.
    FakeDispatcher dispatcher;
    const std::vector<Case> cases = {
        {"a plain unit speaks", [](Unit&) {}, "go", true},
        {"a dead unit does not", [](Unit& u) { u.SetDeadState(); }, "go", false},
        {"one that was dead and came back does not either",
         [](Unit& u) {
             u.SetDeadState();
             u.SetNormalState();
         },
         "go", false},
        {"a dispatcher unit keeps unflagged messages",
         [&](Unit& u) { u.SetDispatcher(&dispatcher); }, "go", false},
        {"and says flagged ones", [&](Unit& u) { u.SetDispatcher(&dispatcher); }, "flagged", true},
        {"and everything while the player's input is handled",
         [&](Unit& u) {
             u.SetDispatcher(&dispatcher);
             handlingInput = true;
         },
         "go", true},
        {"a one-speaker message while another plays", [&](Unit&) { radio.playing = true; }, "go", false},
        {"a many-speaker one is said anyway", [&](Unit&) { radio.playing = true; }, "polreq", true},
        {"radio messages switched off",
         [](Unit&) { DevSection<GameConfig>().radioMessages = false; }, "go", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio.said.clear();
        // The cases change these shared fields, so they are put back before each one; otherwise a
        // message would stay blocked, or let through, for the cases that follow.
        radio.playing = false;
        handlingInput = false;
        GroundFollower* unit = MakeUnit();
        c.setUp(*unit);
        // A direct message needs no end of frame, so the count can be checked at once.
        unit->TellOnRadio(c.message);
        // One case switches the messages off in the shared configuration; this turns them on again
        // for the next case and the part below.
        DevSection<GameConfig>().radioMessages = true;
        EXPECT_EQ(radio.said.size(), c.said ? 1u : 0u);
    }

    // No status report in the first second of a duty.
    radio.said.clear();
    GroundFollower* unit = MakeUnit();
    sinceDutyStart = 0.5f;
    unit->TellOnRadioBaseOnStatus(UnitStatusType::GOING);
    NextFrame(*unit);
    EXPECT_TRUE(radio.said.empty());
    // The limit itself is included: at exactly 1 s the report is said. The one held back at 0.5 s
    // was not remembered as said, or this GOING would be dropped as a repeat.
    sinceDutyStart = 1.0f;
    unit->TellOnRadioBaseOnStatus(UnitStatusType::GOING);
    NextFrame(*unit);
    EXPECT_EQ(radio.said, std::vector<std::string>{"rvoice_go_1"});
}

TEST_F(UnitRadioTest, TheDefaultDropsOneSpeakerMessagesWithinSevenTenthsOfASecond) {
    radio.useDefaultOneShot = true;
    engine::Time::SetFixedStep(0.1f);
    GroundFollower* unit = MakeUnit();
    // Starts the 0.7 s window for other one-speaker messages too: "rtb" is held back by it
    // although its id differs.
    unit->TellOnRadio("go");
    for (int i = 0; i < 6; ++i) engine::Time::AdvanceFrame();  // 0.6 s
    unit->TellOnRadio("rtb");
    EXPECT_EQ(radio.said.size(), 1u);
    engine::Time::AdvanceFrame();  // 0.7 s
    // The refused attempt at 0.6 s did not restart the window, or this one, 0.1 s later, would be
    // dropped as well.
    unit->TellOnRadio("rtb");
    EXPECT_EQ(radio.said, (std::vector<std::string>{"rvoice_go_1", "rvoice_rtb_1"}));
}

TEST_F(UnitRadioTest, SpottedOnceInFiveSecondsWithTheIncidentsName) {
    engine::Time::SetFixedStep(1.0f);
    engine::Time::AdvanceFrame();
    GroundFollower* unit = MakeUnit();
    unit->TellOnRadioSpotted("robbery");
    // Five steps of 1 s land exactly on the limit, which is still too early; the sixth passes it.
    // The refused call in between does not start the five seconds again.
    for (int i = 0; i < 5; ++i) engine::Time::AdvanceFrame();
    unit->TellOnRadioSpotted("robbery");  // exactly 5 s: not yet
    engine::Time::AdvanceFrame();
    unit->TellOnRadioSpotted("robbery");
    EXPECT_EQ(radio.said, (std::vector<std::string>{"rvoice_spotted_1", "rvoice_spotted_1"}));
    // Without a translation the key stands for its text; the bar line names it too.
    EXPECT_EQ(radio.params.front(), "incident.robbery.robbery");
    EXPECT_EQ(radio.barParams, radio.params);
}

TEST_F(UnitRadioTest, VoicesTextVariantsAndRequestBubbles) {
    // The text variant follows the voice variant, clamped with editorTryFix.
    UnitRadioMessage fix{"m"};
    // With the range 2 to 4, variant 0 is raised to 2, 3 stays and 7 is lowered to 4; without the
    // flag the range is ignored and 7 stays 7.
    fix.editorTryFix = true;
    fix.translateStartIndexx = 2;
    fix.translateEndIndexx = 4;
    EXPECT_EQ(Unit::RadioTextVariant(fix, 0), 2);
    EXPECT_EQ(Unit::RadioTextVariant(fix, 3), 3);
    EXPECT_EQ(Unit::RadioTextVariant(fix, 7), 4);
    fix.editorTryFix = false;
    EXPECT_EQ(Unit::RadioTextVariant(fix, 7), 7);

    // Male drivers speak the male clips; NONE and FEMALE the female ones.
    for (auto [sex, asked] : {std::pair{PeopleEnums::Sex::MALE, "male"}, std::pair{PeopleEnums::Sex::FEMALE, "female"},
                              std::pair{PeopleEnums::Sex::NONE, "female"}}) {
        // Cleared for each driver, so that exactly one request and one report are expected.
        radio.clipsAskedFor.clear();
        radio.said.clear();
        GroundFollower* unit = MakeUnit("r_chaser", sex);
        unit->TellOnRadio(radio.GetMessage("voiced"), false);
        EXPECT_EQ(radio.clipsAskedFor, std::vector<std::string>{asked});
        // No clip came back: shown with variant 1.
        EXPECT_EQ(radio.said, std::vector<std::string>{"rvoice_voiced_1"});
    }

    // A voiced message without a driver says nothing.
    radio.said.clear();
    GroundFollower* alone = MakeUnit();
    // The driver is found among the squad's members, so emptying the list leaves no voice to
    // choose.
    alone->squad->members.clear();
    alone->TellOnRadio(radio.GetMessage("voiced"), false);
    EXPECT_TRUE(radio.said.empty());

    // The waiting-for-backup bubble holds while that order runs; an unknown
    // id gives a condition that is false; a removed unit's condition is false.
    GroundFollower* unit = MakeUnit();
    auto unknown = unit->GetWaitUntilTooltip("nothing");
    EXPECT_FALSE(unknown());
    auto waiting = unit->GetWaitUntilTooltip("waiting_backup");
    // No waiting order runs on this unit, so the condition is false while the unit still exists.
    EXPECT_FALSE(waiting());
    auto onsite = unit->GetWaitUntilTooltip("medreq");
    // The conditions are kept and asked again after the unit is removed, so they must cope with a
    // unit that is gone. No frame runs in between: they have to be false right after the call.
    engine::Object::Destroy(unit->gameObject());
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(onsite());
}

// A seeded game's units speak the same voice variants, and so show the same
// bubble texts, on every run: two units made under one seed stand for one
// unit in two runs.
TEST_F(UnitRadioTest, ASeededGameSaysTheSameVoiceVariantsOnEveryRun) {
    // Set before the first unit is made, and kept for both runs.
    SeamSwap<std::int32_t> seed{DevSection<IncidentsConfig>().seed, 11};
    // Three clips give the draw something to choose from; with none, each report would carry
    // variant 1.
    radio.clips = {"clip_0", "clip_1", "clip_2"};
    auto spoken = [this] {
        radio.said.clear();
        // A new unit starts its draws afresh. If the units shared one running sequence, the second
        // run would go on where the first stopped and differ.
        GroundFollower* unit = MakeUnit();
        for (int i = 0; i < 12; ++i) unit->TellOnRadio(radio.GetMessage("voiced"), false);
        return radio.said;
    };
    const std::vector<std::string> first = spoken();
    // Compares the whole sequence of twelve, so the order of the variants counts too.
    EXPECT_EQ(spoken(), first);
    // The variants are drawn, not one fixed text.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
}

TEST_F(UnitRadioTest, TheDeployEndAndRequestReportsFollowTheService) {
    struct Case {
        const char* vehicle;
        int sceneType;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"r_chaser", 1, {"rvoice_deploy_polstation_1", "rvoice_polreq_1"}},
        {"r_medical", 2, {"rvoice_deploy_medstation_1", "rvoice_medreq_1"}},
        {"r_fire", 4, {"rvoice_deploy_firestation_1", "rvoice_fire_1"}},
        {"r_army", 8, {}},
    };
    for (const Case& c : cases) {
        radio.said.clear();
        GroundFollower* unit = MakeUnit(c.vehicle);
        // Both calls are made in one frame and speak at once, so the deployment message comes
        // first. The army unit has neither message and stays silent.
        unit->TellOnRadioDeployEnd();
        unit->TellOnRadioPolMedFireRequire(c.sceneType);
        EXPECT_EQ(radio.said, c.said);
    }
}

TEST(UnitRadioTexts, EveryReportIdHasItsEnglishShortText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    // Pins the number of ids, so adding or removing a message means changing this number as well
    // as the language table.
    ASSERT_EQ(IUnitRadio::MessageIds().size(), 43u);
    // The plain default radio, without the fake's own messages, so its lookup is what gets tested.
    IUnitRadio radio;
    for (const std::string& id : IUnitRadio::MessageIds()) {
        const std::string key = "text.radio.rvoice_" + id + "_1_short";
        // Must stop the test here: the table is const, and reading a missing key from a const json
        // object is undefined.
        ASSERT_TRUE(table.contains(key)) << key;
        EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
        EXPECT_NE(radio.GetMessage(id), nullptr) << id;
    }
}

}  // namespace
