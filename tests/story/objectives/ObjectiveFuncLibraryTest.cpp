// What objective and "ActiveIf" scripts measure, run the way the game runs
// them (through an executor, with verification), and what setting an
// objective going does to it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "engine/core/GameObject.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/duty/DutyServices.h"
#include "model/game/ModelServicesSwap.h"
#include "model/statistics/StatisticsIncident.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/Statistics.h"
#include "model/story/GenericObjective.h"
#include "story/events/security/FinalChase.h"
#include "story/objectives/ObjectiveActivation.h"
#include "story/objectives/ObjectiveDecision.h"
#include "story/objectives/ObjectiveFuncLibrary.h"
#include "story/scripts/StoryModuleScript.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;
using O = ManagementObject::ObjectType;

// Stands in for the toast display and keeps what would have been shown. The two lists grow
// together in ShowToast, so the same index in both describes the same toast.
class RecordingToasts : public IModelToasts {
public:
    void ShowToast(const std::string& text, float seconds, ToastKind kind) override {
        toasts.push_back({text, seconds});
        kinds.push_back(kind);
    }
    std::vector<std::pair<std::string, float>> toasts;
    std::vector<ToastKind> kinds;
};

class ObjectiveLibraryTest : public StoryModuleTest {
protected:
    // The base fixture goes first because the lines below already use its game. Tests then start
    // from known figures: opinions 1, 2 and 4 in finished duties, 8 in the running one.
    void SetUp() override {
        StoryModuleTest::SetUp();
        previousModel.emplace(toasts);
        // Three finished duties (opinion 1, 2, 4) and the running fourth (8);
        // the game is on duty 5.
        for (float opinion : {1.0f, 2.0f, 4.0f}) {
            auto duty = std::make_shared<Statistics>();
            duty->opinion = opinion;
            // One death per finished duty makes a sum of deaths equal to the number of finished
            // duties in the window.
            duty->deathMembersCount = 1;
            game->dutiesStatistics.push_back(duty);
        }
        game->activeStatistics->opinion = 8;
        game->dutyNumber = 5;
        objective = std::make_shared<GenericObjective>();
        objective->id = "o_measure";
    }
    // Undoes the steps in reverse: the swapped model services go before the base fixture takes
    // down what it set up.
    void TearDown() override {
        previousModel.reset();
        StoryModuleTest::TearDown();
    }
    // Runs the script through the executor with the objective as its subject. A result that is not
    // a number records a failure naming the script and gives -1, which no test here expects, so
    // the caller's comparison fails too. Scripts meant to fail must call Exec directly.
    double Measure(const std::string& script) {
        const ExprValue v = ObjectiveActivation::Exec(objective, script);
        EXPECT_TRUE(v.IsNumber()) << script;
        return v.IsNumber() ? v.AsDouble() : -1;
    }
    // Makes a new member on each call, so two members of the same type are still two people to a
    // counting function.
    static std::shared_ptr<TeamMember> Member(O type) {
        auto member = std::make_shared<TeamMember>();
        member->type = type;
        return member;
    }

    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    // Optional so that the swap starts in SetUp and ends in TearDown, not with the fixture's
    // construction and destruction. The recorder is a shared pointer made with the fixture, so it
    // exists before the swap takes it.
    std::optional<ModelServicesSwap<RecordingToasts>> previousModel;
    std::shared_ptr<GenericObjective> objective;
};

// The statistics window is the duties since the objective started plus the
// running duty, counted once; "last" functions read one finished duty.
TEST_F(ObjectiveLibraryTest, StatisticsCoverTheDutiesSinceTheObjectiveStarted) {
    struct Case {
        int started;
        const char* script;
        double expected;
    };
    // The window takes the last (duty number - start) finished duties and adds the running one. On
    // duty 5, a start of 3 takes two: 2 + 4 + 8 = 14. A start of 0 asks for five, but only three
    // exist, so all are summed. The "last" function ignores the start: from duty 5 it still adds
    // the 4.
    const std::vector<Case> cases = {
        {3, "CheckReputation()", 2 + 4 + 8},
        {5, "CheckReputation()", 8},  // started in the running duty: its figures only
        {0, "CheckReputation()", 1 + 2 + 4 + 8},
        {5, "CheckLastReputation()", 4 + 8},
        {3, "CheckMembersDeaths()", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " from duty " + std::to_string(c.started));
        objective->startedOnDutyNumber = c.started;
        EXPECT_DOUBLE_EQ(Measure(c.script), c.expected);
    }
    // The running duty already among the finished ones is not counted twice.
    game->dutiesStatistics.push_back(game->activeStatistics);
    // A start of 4 takes one finished duty, and that is now the running duty itself. Adding it
    // again would give 16 instead of 8.
    objective->startedOnDutyNumber = 4;
    EXPECT_DOUBLE_EQ(Measure("CheckReputation()"), 8);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CheckingReputation From FuncLibrary"));
}

// Services are counted by exact name; a misspelled one fails the script and
// says so, and the measured value is not an answer.
TEST_F(ObjectiveLibraryTest, ServicesAreCountedByTheirExactName) {
    // Two police are injured here and a third, unhurt, sits in the squad below. CheckWounded must
    // answer 2, which shows that it reads the injured list and not the squads.
    game->injuredMembers = {Member(O::POLICE), Member(O::FIRE), Member(O::POLICE)};
    auto squad = std::make_shared<Squad>();
    squad->members = {Member(O::MEDICAL), Member(O::POLICE)};
    // The null squad checks that counting members steps over empty entries.
    game->squads = {squad, nullptr};
    EXPECT_DOUBLE_EQ(Measure("CheckWounded('POLICE')"), 2);
    EXPECT_DOUBLE_EQ(Measure("CheckWounded('MEDICAL')"), 0);
    EXPECT_DOUBLE_EQ(Measure("CheckTeamMemberCount('MEDICAL')"), 1) << "injured members outside squads are not counted";
    EXPECT_DOUBLE_EQ(Measure("CheckUnitCount('FIRE')"), 0);
    EXPECT_DOUBLE_EQ(Measure("CheckBudget()"), game->Money());

    // Emptied so that the error found below can come only from the script run next.
    log.Clear();
    // The name differs from 'POLICE' only in case, yet it is an error and not a count of zero. The
    // executor catches the failure and returns a none value, so the caller sees no exception.
    EXPECT_TRUE(ObjectiveActivation::Exec(objective, "CheckWounded('Police')").IsNone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script exception at objective of id: o_measure, for object of type "
                                              "GenericObjective, offending expression CheckWounded('Police')"));
    // Names are read for each vehicle compared: with none owned any name counts 0.
    EXPECT_DOUBLE_EQ(Measure("CheckUnitWithBonusCount('search')"), 0);
    EXPECT_NO_THROW(ObjectiveFuncLibrary::Bonus("SEARCH"));
    EXPECT_THROW(ObjectiveFuncLibrary::Bonus("search"), std::exception);
}

// Activation: IN_PROGRESS from the current duty, announced unless hidden,
// the target from the goal and then the modifier; a second start says so.
TEST_F(ObjectiveLibraryTest, ActivationSetsTheTargetAndAnnouncesTheObjective) {
    ObjectiveActivation activation;
    // The goal script reads the budget at activation, giving a target of 5000, and the modifier
    // then changes that value in place to 4500. In the other order the 500 would be lost when the
    // goal is assigned.
    game->SetMoney(5000);
    objective->goalDefinition = "CheckBudget()";
    objective->goalModifier = "targetValue -= 500";
    // Written as a bare expression. Activation turns it into an assignment to currentValue, kept
    // in progressCheck, so running that text stores the measurement on the objective.
    objective->progressCheckFunction = "CheckReputation()";
    activation.Activate(objective);
    EXPECT_EQ(objective->completionState, ObjectiveCompletionState::IN_PROGRESS);
    EXPECT_EQ(objective->startedOnDutyNumber, 5);
    EXPECT_FLOAT_EQ(objective->targetValue, 4500);
    EXPECT_EQ(objective->progressCheck, "currentValue = CheckReputation()");
    // Asserted, not just expected, because the next lines index the first toast and must not run
    // on an empty list.
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_FLOAT_EQ(toasts->toasts[0].second, 3);
    EXPECT_EQ(toasts->kinds[0], IModelToasts::ToastKind::INFO) << "a new objective is news";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Moving to duty 6 tells a real restart from one that is only logged: had the second call been
    // ignored, the start would still be 5.
    game->dutyNumber = 6;
    objective->isHidden = true;
    activation.Activate(objective);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Story module 'o_measure' was already started"));
    EXPECT_EQ(objective->startedOnDutyNumber, 6) << "started again from this duty";
    EXPECT_EQ(toasts->toasts.size(), 1u) << "a hidden objective is not announced";
}

// "ActiveIf" measures through the library bound to the module's first
// objective; only an explicit false keeps the module out.
TEST_F(ObjectiveLibraryTest, ActiveIfMeasuresAsTheModulesFirstObjective) {
    auto withObjective = LoadOne(R"(<storyModule id="sm_rich"><freegame ActiveIf="CheckReputation() > 10"/>
        <objective id="o_first"/></storyModule>)");
    auto alone = LoadOne(R"(<storyModule id="sm_alone"><freegame ActiveIf="CheckReputation() > 10"/></storyModule>)");
    (*withObjective->objectives)[0]->startedOnDutyNumber = 2;  // window 4 + 8
    // The same condition gives different answers because the window depends on the objective.
    // Without one, only the running duty's 8 is measured, and 8 > 10 is false.
    EXPECT_TRUE(StoryModuleRuntime::Of(*withObjective)->Script()->ExecuteActiveIf());
    EXPECT_FALSE(StoryModuleRuntime::Of(*alone)->Script()->ExecuteActiveIf()) << "without objectives: the running duty";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "for example sm_blizzard_2op Case"));
    // No errors means the false above came from the comparison itself and not from a script that
    // failed to run.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// An incident whose opinion effect is the one thing a test can choose. Its category is fixed to
// POLICE, so asking about another category shows whether the category matters.
class OpinionOnly : public IStatisticsIncident {
public:
    explicit OpinionOnly(float opinion) : opinion_(opinion) {}
    std::string TypeId() const override { return "rep_x"; }
    std::vector<std::string> TypeCategories() const override { return {"POLICE"}; }
    int64_t DistrictId() const override { return 0; }
    std::string Name() const override { return "x"; }
    float OpinionEffect() const override { return opinion_; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return {}; }

private:
    float opinion_;
};

// Gear is named by its catalogue id, worn or not; the running duty's costly
// incidents count whatever the category; a call's correct answers come from
// the duty's played calls; the final chase needs every runaway caught and its
// call solved.
TEST_F(ObjectiveLibraryTest, GearCallsNegativeIncidentsAndTheFinalChaseAreMeasured) {
    // The catalogue is one shared instance. The gear types must be added before they are looked up
    // by id, and they are cleared again below so that later tests do not find them.
    GameContent& content = GameContent::instance();
    for (const char* id : {"t_obj_vest", "t_obj_helmet"}) {
        auto gear = std::make_shared<GearType>();
        gear->Id = id;
        content.AddGear(gear);
    }
    auto worn = content.GetGearTypeById("t_obj_vest")->MakeInstance();
    auto wearer = Member(O::POLICE);
    worn->assignedTo = wearer;
    // Two vests, one of them worn, one helmet on nobody, and a null entry that counting must skip.
    game->gears = {worn, content.GetGearTypeById("t_obj_vest")->MakeInstance(),
                   content.GetGearTypeById("t_obj_helmet")->MakeInstance(), nullptr};
    EXPECT_DOUBLE_EQ(Measure("CheckGearCount('t_obj_vest')"), 2);
    EXPECT_DOUBLE_EQ(Measure("CheckGearCountEquipped('t_obj_vest')"), 1);
    EXPECT_DOUBLE_EQ(Measure("CheckGearCountEquipped('t_obj_helmet')"), 0);
    log.Clear();
    // An id missing from the catalogue fails the script, while a known id that nobody wears, like
    // the helmet above, measures 0.
    EXPECT_TRUE(ObjectiveActivation::Exec(objective, "CheckGearCount('t_obj_boots')").IsNone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script exception at objective of id: o_measure"));
    game->gears.clear();
    content.Clear();

    // Only effects below zero count: -2 and -0.5 do, 0 and the null entry do not, which gives 2.
    game->activeStatistics->incidentsRemovedFromMap = {std::make_shared<OpinionOnly>(-2), std::make_shared<OpinionOnly>(0),
                                                       std::make_shared<OpinionOnly>(-0.5f), nullptr};
    EXPECT_DOUBLE_EQ(Measure("CheckNegativeReputationInCategory('POLICE')"), 2);
    EXPECT_DOUBLE_EQ(Measure("CheckNegativeReputationInCategory('FIRE')"), 2) << "the category is not read";

    EXPECT_DOUBLE_EQ(Measure("CheckCountOfCorrectAnswerInCall('c_quiz')"), 0) << "no window";
    // Correct answers are read through the call window, so the measurement is 0 until one exists.
    // The window is destroyed after use because that first answer relies on there being none.
    CallWindow* window = CallWindow::Create();
    ASSERT_TRUE(window);
    auto quiz = std::make_shared<Conversation>("c_quiz");
    quiz->amountOfCorrectAnswer = 3;
    window->conversationsPlayedThisDuty["c_quiz"] = quiz;
    EXPECT_DOUBLE_EQ(Measure("CheckCountOfCorrectAnswerInCall('c_quiz')"), 3);
    EXPECT_DOUBLE_EQ(Measure("CheckCountOfCorrectAnswerInCall('c_other')"), 0) << "a call not played";
    engine::Destroy(window->gameObject());

    struct Chase {
        int ran, caught;
        bool callSolved;
        double expected;
    };
    // All or nothing: one of two runaways caught gives 0, not 0.5. No runaways counts as all
    // caught, but the call must still be solved.
    const std::vector<Chase> chases = {{0, 0, true, 1}, {2, 2, true, 1}, {2, 1, true, 0}, {0, 0, false, 0}};
    for (const Chase& c : chases) {
        SCOPED_TRACE(testing::Message() << c.ran << " ran, " << c.caught << " caught, solved " << c.callSolved);
        // These counters are static and outlive the test, so they are set for each case and put
        // back to zero at the end.
        FinalChase::runAwayFinalChaseOccurence = c.ran;
        FinalChase::runAwayFinalChaseSolved = c.caught;
        // New statistics for each case keep a chase solved in an earlier row from counting in the
        // last one, where the call is unsolved.
        game->activeStatistics = std::make_shared<Statistics>();
        if (c.callSolved) {
            auto chase = std::make_shared<IncidentStats>("rep_chase", std::vector<std::string>{}, 0, "c_op_final_chase");
            chase->AddOccurrences(1);
            chase->AddResolved(1);
            game->activeStatistics->incidentsStats.push_back(chase);
        }
        EXPECT_DOUBLE_EQ(Measure("FinalChaseEffectiveness()"), c.expected);
    }
    FinalChase::runAwayFinalChaseOccurence = FinalChase::runAwayFinalChaseSolved = 0;
}

// The duty-end decision from the progress: a goal of zero is met by zero,
// "less than" inverts the ratio (0/0 never counts as reached), and an
// objective that may not end early waits for its last duty.
TEST_F(ObjectiveLibraryTest, TheDutyEndDecidesFromTheProgressAndTheDeadline) {
    struct Case {
        const char* name;
        float target, current;
        bool lessThan, finishEarly, failEarly;
        int dutiesSince;  // of 4
        ObjectiveCompletionState start, expected;
    };
    using S = ObjectiveCompletionState;
    // Normally progress is current / target, so 12 of 10 is reached and 5 of 10 is not. A zero
    // target is judged apart, since 2 / 0 would otherwise look reached. With "less than" the ratio
    // is target / current: 5 / 0 is infinite and reached, 0 / 0 is not a number and compares
    // false. In the last row the mark wins over both 0 of 10 and failing early.
    const std::vector<Case> cases = {
        {"zero goal met at the deadline", 0, 0, false, false, false, 4, S::IN_PROGRESS, S::COMPLETED},
        {"zero goal missed, fails early", 0, 2, false, false, true, 1, S::IN_PROGRESS, S::FAILED},
        {"reached but may not finish early", 10, 12, false, false, false, 1, S::IN_PROGRESS, S::IN_PROGRESS},
        {"reached and may finish early", 10, 12, false, true, false, 1, S::IN_PROGRESS, S::COMPLETED},
        {"short of the goal before the deadline", 10, 5, false, false, false, 3, S::IN_PROGRESS, S::IN_PROGRESS},
        {"short of the goal at the deadline", 10, 5, false, false, false, 4, S::IN_PROGRESS, S::FAILED},
        {"less than: none of a positive target", 5, 0, true, true, false, 1, S::IN_PROGRESS, S::COMPLETED},
        {"less than: 0/0 fails at the deadline", 0, 0, true, false, false, 4, S::IN_PROGRESS, S::FAILED},
        {"less than: 0/0 waits before it", 0, 0, true, false, false, 2, S::IN_PROGRESS, S::IN_PROGRESS},
        {"marked to finish", 10, 0, false, false, true, 1, S::WILL_FINISH_WITH_SUCCESS, S::COMPLETED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = std::make_shared<GenericObjective>();
        o->id = "o_decided";
        o->isHidden = true;
        o->dutiesToComplete = "4";
        // Activate is not called here, so the start duty, target and state are set by hand. With
        // the game on duty 5, four duties since the start means starting on duty 1, which puts the
        // objective at its deadline.
        o->startedOnDutyNumber = game->dutyNumber - c.dutiesSince;
        // The script is just the number as text, such as "12.000000". currentValue is never set
        // directly, so it can match below only if the check ran the script.
        o->progressCheckFunction = std::to_string(c.current);
        o->targetValue = c.target;
        o->lessThanGoalToComplete = c.lessThan;
        o->possibleToFinishEarly = c.finishEarly;
        o->possibleToFailEarly = c.failEarly;
        o->completionState = c.start;
        DutyServices::Story().CheckSuccess(o);
        EXPECT_EQ(o->completionState, c.expected);
        EXPECT_FLOAT_EQ(o->currentValue, c.current) << "the progress script refreshed the current value";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The management bar fills a zero goal as the duties pass.
    auto bar = std::make_shared<GenericObjective>();
    bar->dutiesToComplete = "4";
    bar->startedOnDutyNumber = game->dutyNumber - 1;
    bar->progressCheckFunction = "0";
    // With the flag set, a zero goal shows time passed: one duty of four is 0.25. Without it, zero
    // of zero is simply met and gives 1.
    EXPECT_FLOAT_EQ(ObjectiveDecision::CalculateProgress(bar, true), 0.25f);
    EXPECT_FLOAT_EQ(ObjectiveDecision::CalculateProgress(bar, false), 1);
}

// Ending: a hidden objective shown once decided says so; its end script runs
// with the game's first module as invoker; a failing progress script keeps
// the last measurement.
TEST_F(ObjectiveLibraryTest, AnEndedObjectiveAnnouncesItselfAndRunsItsScriptAsTheModule) {
    // Loaded so that the game has a module to act as invoker; the end script below calls one of
    // the module's functions.
    LoadOne(R"(<storyModule id="sm_owner"/>)");
    objective->isHidden = true;
    objective->showAfterComplete = true;
    objective->actionOnComplete = "SetSMLevel(3)";
    // Called directly, so no progress or deadline is checked first. The objective starts hidden,
    // and showAfterComplete makes it visible in time for its toast.
    ObjectiveDecision::Complete(objective);
    EXPECT_EQ(objective->completionState, ObjectiveCompletionState::COMPLETED);
    EXPECT_FALSE(objective->isHidden);
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->kinds[0], IModelToasts::ToastKind::SUCCESS);
    EXPECT_EQ(game->currentSMLevel, 3) << "the end script reached the module's functions";
    EXPECT_TRUE(log.Contains(LogLevel::Info, " OBJECTIVE o_measure COMPLETED"));

    auto failing = std::make_shared<GenericObjective>();
    failing->id = "o_failing";
    failing->isHidden = true;
    failing->dutiesToComplete = "1";
    // Started on the current duty, so none of its one duty has passed and the deadline is not
    // reached. Finishing early is not enabled either, so even 7 of 5 must leave it in progress.
    failing->startedOnDutyNumber = game->dutyNumber;
    failing->currentValue = 7;
    failing->targetValue = 5;
    // The unknown gear id makes the script fail. The 7 set above must survive that, not be
    // replaced by zero or by an error value.
    failing->progressCheckFunction = "CheckGearCount('t_no_such_gear')";
    failing->completionState = ObjectiveCompletionState::IN_PROGRESS;
    ObjectiveDecision::CheckSuccess(failing);
    EXPECT_FLOAT_EQ(failing->currentValue, 7) << "the last measurement stands";
    EXPECT_EQ(failing->completionState, ObjectiveCompletionState::IN_PROGRESS) << "7 of 5: reached, but not yet due";
    EXPECT_EQ(toasts->toasts.size(), 1u) << "hidden without showAfterComplete: no toast";
}

}  // namespace
