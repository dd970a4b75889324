// What objective and "ActiveIf" scripts measure, run the way the game runs
// them (through an executor, with verification), and what setting an
// objective going does to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/game/ModelServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/story/GenericObjective.h"
#include "story/objectives/ObjectiveActivation.h"
#include "story/objectives/ObjectiveFuncLibrary.h"
#include "story/scripts/StoryModuleScript.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;
using O = ManagementObject::ObjectType;

class RecordingToasts : public IModelServices {
public:
    void ShowToast(const std::string& text, float seconds) override { toasts.push_back({text, seconds}); }
    std::vector<std::pair<std::string, float>> toasts;
};

class ObjectiveLibraryTest : public StoryModuleTest {
protected:
    void SetUp() override {
        StoryModuleTest::SetUp();
        previousModel = SetModelServices(toasts);
        // Three finished duties (opinion 1, 2, 4) and the running fourth (8);
        // the game is on duty 5.
        for (float opinion : {1.0f, 2.0f, 4.0f}) {
            auto duty = std::make_shared<Statistics>();
            duty->opinion = opinion;
            duty->deathMembersCount = 1;
            game->dutiesStatistics.push_back(duty);
        }
        game->activeStatistics->opinion = 8;
        game->dutyNumber = 5;
        objective = std::make_shared<GenericObjective>();
        objective->id = "o_measure";
    }
    void TearDown() override {
        SetModelServices(previousModel);
        StoryModuleTest::TearDown();
    }
    double Measure(const std::string& script) {
        const ExprValue v = ObjectiveActivation::Exec(objective, script);
        EXPECT_TRUE(v.IsNumber()) << script;
        return v.IsNumber() ? v.AsDouble() : -1;
    }
    static std::shared_ptr<TeamMember> Member(O type) {
        auto member = std::make_shared<TeamMember>();
        member->type = type;
        return member;
    }

    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<IModelServices> previousModel;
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
    objective->startedOnDutyNumber = 4;
    EXPECT_DOUBLE_EQ(Measure("CheckReputation()"), 8);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CheckingReputation From FuncLibrary"));
}

// Services are counted by exact name; a misspelled one fails the script and
// says so, and the measured value is not an answer.
TEST_F(ObjectiveLibraryTest, ServicesAreCountedByTheirExactName) {
    game->injuredMembers = {Member(O::POLICE), Member(O::FIRE), Member(O::POLICE)};
    auto squad = std::make_shared<Squad>();
    squad->members = {Member(O::MEDICAL), Member(O::POLICE)};
    game->squads = {squad, nullptr};
    EXPECT_DOUBLE_EQ(Measure("CheckWounded('POLICE')"), 2);
    EXPECT_DOUBLE_EQ(Measure("CheckWounded('MEDICAL')"), 0);
    EXPECT_DOUBLE_EQ(Measure("CheckTeamMemberCount('MEDICAL')"), 1) << "injured members outside squads are not counted";
    EXPECT_DOUBLE_EQ(Measure("CheckUnitCount('FIRE')"), 0);
    EXPECT_DOUBLE_EQ(Measure("CheckBudget()"), game->Money());

    log.Clear();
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
    game->SetMoney(5000);
    objective->goalDefinition = "CheckBudget()";
    objective->goalModifier = "targetValue -= 500";
    objective->progressCheckFunction = "CheckReputation()";
    activation.Activate(objective);
    EXPECT_EQ(objective->completionState, ObjectiveCompletionState::IN_PROGRESS);
    EXPECT_EQ(objective->startedOnDutyNumber, 5);
    EXPECT_FLOAT_EQ(objective->targetValue, 4500);
    EXPECT_EQ(objective->progressCheck, "currentValue = CheckReputation()");
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_FLOAT_EQ(toasts->toasts[0].second, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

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
    EXPECT_TRUE(StoryModuleRuntime::Of(*withObjective)->Script()->ExecuteActiveIf());
    EXPECT_FALSE(StoryModuleRuntime::Of(*alone)->Script()->ExecuteActiveIf()) << "without objectives: the running duty";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "for example sm_blizzard_2op Case"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
