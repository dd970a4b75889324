/*
 * Checks the static LevelDataHelper facade: what it answers with and without a game, which events
 * its calls raise and in what order, and how it works out money, pay, reputation and duty
 * statistics. A typical test subscribes to an event, writes fields of the fixture's game directly,
 * calls the facade, then compares the recorded calls with the changed record. Totals that need
 * other systems are set on the fixture's services. SpreadRaiseTest also swaps in its own clock and
 * routine runner, so that a raise spread over several frames can be stepped by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameStateFixture.h"
#include "engine/core/Routine.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"

namespace {

using H = LevelDataHelper;

// This test runs without the game fixture, so the facade has no LevelData to read and falls back
// to fixed values. The ASSERT ends the test at once if a game is still held, since the answers
// below would then come from that game.
TEST(LevelDataHelperNoGameTest, AnswersTheNoGameValues) {
    ASSERT_EQ(H::GetLevelData(), nullptr);
    EXPECT_EQ(H::DutyNumber(), -1);
    EXPECT_EQ(H::GetStage(), 1);
    EXPECT_EQ(H::GetZombieStage(), 0);
    EXPECT_EQ(H::GameModeString(), "unknown");
    EXPECT_EQ(&H::GetProgressData(), &H::GetProgressData());
    EXPECT_EQ(&H::GetProgressData(), &H::DEFAULT_PROGRESS());
}

using FacadeTest = GameStateTest;

// The mode is read from campaignData at the time of the call, and a missing campaign record counts
// as free game. The two lines on progress compare addresses, because callers get a reference to
// the object itself.
TEST_F(FacadeTest, GameModeFollowsTheCampaignRecord) {
    EXPECT_EQ(H::GameModeString(), "freegame");
    game->campaignData->isCampaignPlay = true;
    EXPECT_EQ(H::GameModeString(), "campaign");
    game->campaignData = nullptr;
    EXPECT_EQ(H::GameModeString(), "freegame");
    EXPECT_EQ(&H::GetProgressData(), game->progressData.get());
    EXPECT_NE(&H::GetProgressData(), &H::DEFAULT_PROGRESS()) << "a game's progress is its own";
    // A game read before its progress exists answers the shared default, not a crash.
    game->progressData = nullptr;
    EXPECT_EQ(&H::GetProgressData(), &H::DEFAULT_PROGRESS());
}

// One listener sits on each of eleven events, so the list shows the order in which Load raises
// them. Money and duty number are written straight into the record, which raises nothing before
// Load does.
TEST_F(FacadeTest, LoadReannouncesTheGameInOrder) {
    std::vector<std::string> order;
    std::vector<engine::Subscription> subs;
    subs.push_back(H::SquadListUpdate.Subscribe([&](const H::SquadList& l, bool down) {
        EXPECT_EQ(&l, &game->squads);
        EXPECT_FALSE(down);
        order.push_back("SquadListUpdate");
    }));
    subs.push_back(H::UpdateTeamMemberReserve.Subscribe([&](const auto&) { order.push_back("Reserve"); }));
    subs.push_back(H::UpdateTeamMemberHospitalized.Subscribe([&](const auto& l) {
        EXPECT_EQ(&l, &game->injuredMembers);
        order.push_back("Hospitalized");
    }));
    subs.push_back(H::UpdateTeamMemberShop.Subscribe([&](const auto&) { order.push_back("Shop"); }));
    subs.push_back(H::UpdateVehicleReserve.Subscribe([&](const auto&) { order.push_back("VehicleReserve"); }));
    subs.push_back(H::UpdateTeamMemberPandemic.Subscribe([&](const auto&) { order.push_back("Pandemic"); }));
    subs.push_back(H::GameObjectivesChanged.Subscribe([&](const auto&) { order.push_back("Objectives"); }));
    subs.push_back(H::MoneyUpdated.Subscribe([&](int m) { order.push_back("Money " + std::to_string(m)); }));
    subs.push_back(H::MailsUpdated.Subscribe([&](const auto&) { order.push_back("Mails"); }));
    subs.push_back(H::DutyNumberChanged.Subscribe([&](int d) { order.push_back("Duty " + std::to_string(d)); }));
    auto features = ProgressData::UnlockedFeatures.Subscribe([&](ProgressData&) { order.push_back("Features"); });
    game->money = 321;
    game->dutyNumber = 6;
    H::Load();
    EXPECT_EQ(order, (std::vector<std::string>{"SquadListUpdate", "Reserve", "Hospitalized", "Shop",
                                               "VehicleReserve", "Pandemic", "Objectives", "Money 321", "Mails",
                                               "Duty 6", "Features"}));
}

TEST_F(FacadeTest, LoadWithoutListenersLogsOnlyTheSquadListAndRefreshesFeatures) {
    int features = 0;
    auto sub = ProgressData::UnlockedFeatures.Subscribe([&](ProgressData&) { ++features; });
    engine::LogCapture log;
    H::Load();
    // A change nobody listens to is normal (no screen is open): information only.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SquadListUpdate is null in UpdateGameData"));
    EXPECT_EQ(features, 1);
}

// The hospital listener subscribes first but is expected second, so the order comes from NextDuty
// itself: it moves the number from 4 to 5, announces 5, then announces the injured list.
TEST_F(FacadeTest, NextDutyRaisesTheNewNumberBeforeTheHospitalList) {
    game->dutyNumber = 4;
    std::vector<std::string> order;
    auto a = H::UpdateTeamMemberHospitalized.Subscribe([&](const auto&) { order.push_back("hospital"); });
    auto b = H::DutyNumberChanged.Subscribe([&](int d) { order.push_back("duty " + std::to_string(d)); });
    H::NextDuty();
    EXPECT_EQ(game->dutyNumber, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"duty 5", "hospital"}));
}

// The exception leaves through AddMoney, so the third listener is not reached. After Disconnect
// the same event serves listeners 1 and 3, which shows that a failed raise does not leave the
// event blocked.
TEST_F(FacadeTest, ListenersRunInSubscriptionOrderAndAFailureStopsTheRaise) {
    std::vector<int> calls;
    auto a = H::MoneyUpdated.Subscribe([&](int) { calls.push_back(1); });
    auto b = H::MoneyUpdated.Subscribe([&](int) {
        calls.push_back(2);
        throw std::runtime_error("listener failed");
    });
    auto c = H::MoneyUpdated.Subscribe([&](int) { calls.push_back(3); });
    EXPECT_THROW(H::AddMoney(10), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(game->money, 50010);  // the change made before the raise stays
    b.Disconnect();
    calls.clear();
    H::AddMoney(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// A fake real-time clock and routine runner for the frame-spread raise.
class SpreadRaiseTest : public FacadeTest {
protected:
    // The hooks in place are saved before the fakes go in. Both fakes capture this fixture, so
    // they must not outlive it; TearDown puts the saved hooks back.
    void SetUp() override {
        FacadeTest::SetUp();
        savedClock = LevelDataExtensions::RealTimeClock().Held();
        savedStarter = LevelDataExtensions::RoutineStarter().Held();
        LevelDataExtensions::RealTimeClock() = [this] { return now; };
        LevelDataExtensions::RoutineStarter() = [this](engine::Routine r) {
            // The routine goes to the test's own runner, and true reports that it was taken. A
            // starter that answers false leaves the raise to run without a runner.
            runner.Start(std::move(r));
            return true;
        };
    }
    void TearDown() override {
        LevelDataExtensions::RealTimeClock() = savedClock;
        LevelDataExtensions::RoutineStarter() = savedStarter;
        FacadeTest::TearDown();
    }
    double now = 0;
    engine::RoutineRunnerForTests runner;
    std::function<double()> savedClock;
    std::function<bool(engine::Routine)> savedStarter;
};

// The raise runs at once up to its first pause: after listener 0 the clock reads 2 ms and it goes
// on, after listener 1 it reads 4 ms and it waits. One Step then runs listener 2 and finishes the
// routine.
TEST_F(SpreadRaiseTest, SlowListenersAreSpreadOverFramesFromASnapshot) {
    std::vector<std::string> calls;
    std::vector<engine::Subscription> subs;
    for (int i = 0; i < 3; ++i)
        subs.push_back(H::WeatherTimeChanged.Subscribe([&, i](int step) {
            calls.push_back(std::to_string(i) + ":" + std::to_string(step));
            now += 0.002;  // each takes 2 ms
        }));
    H::UpdateWeatherTime(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"0:7", "1:7"}));
    // A listener added after the raise began is not part of it.
    auto late = H::WeatherTimeChanged.Subscribe([&](int) { calls.push_back("late"); });
    runner.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"0:7", "1:7", "2:7"}));
    EXPECT_EQ(runner.RunningCount(), 0u);
}

// The clock stands still here, so no listener uses up the frame's time and the five run within the
// call. The raise without listeners comes first, to show that it leaves no routine running.
TEST_F(SpreadRaiseTest, FastListenersAllRunInOneFrameAndNoListenerStartsNothing) {
    int calls = 0;
    H::UpdateWeatherTime(1);
    EXPECT_EQ(runner.RunningCount(), 0u);
    std::vector<engine::Subscription> subs;
    for (int i = 0; i < 5; ++i) subs.push_back(H::WeatherTimeChanged.Subscribe([&](int) { ++calls; }));
    H::UpdateWeatherTime(2);
    EXPECT_EQ(calls, 5);
}

// A starter that returns false means that no runner took the routine. UpdateWeatherTime must then
// reach the listeners before it returns, or they would miss the change.
TEST_F(FacadeTest, SpreadRaiseWithoutARunnerStillReachesEveryListener) {
    auto saved = LevelDataExtensions::RoutineStarter().Held();
    LevelDataExtensions::RoutineStarter() = [](engine::Routine) { return false; };
    int calls = 0;
    auto a = H::WeatherTimeChanged.Subscribe([&](int) { ++calls; });
    auto b = H::WeatherTimeChanged.Subscribe([&](int) { ++calls; });
    H::UpdateWeatherTime(3);
    EXPECT_EQ(calls, 2);
    LevelDataExtensions::RoutineStarter() = saved;
}

// Keeps each event name it is asked about in checked, in call order, and in reported just those
// that still have listeners.
class RecordingVerifier : public IVerifyEventHandlers {
public:
    void VerifyUnhooked(std::size_t count, const std::string& name) override {
        if (count > 0) reported.push_back(name);
        checked.push_back(name);
    }
    std::vector<std::string> reported, checked;
};

// Three events still have a listener, but ItemBought and NewUnitCreated are exempt, so
// MoneyUpdated alone is reported. The count of 27 pins the list of checked events: one more in
// VerifyHandlers needs a new number here.
TEST_F(FacadeTest, VerifyHandlersReportsLeftoversButNotTheTwoExemptEvents) {
    auto a = H::MoneyUpdated.Subscribe([](int) {});
    auto b = H::ItemBought.Subscribe([](const std::string&) {});
    auto c = H::NewUnitCreated.Subscribe([](const std::shared_ptr<Squad>&) {});
    RecordingVerifier v;
    H::VerifyHandlers(v);
    EXPECT_EQ(v.reported, std::vector<std::string>{"MoneyUpdated"});
    EXPECT_EQ(v.checked.size(), 27u);
    EXPECT_EQ(v.checked.front(), "MoneyUpdated");
    EXPECT_EQ(v.checked.back(), "ReputationChanged2");
}

TEST_F(FacadeTest, ClearShopStaticPropertiesResetsTheSelection) {
    H::SelectSquad(nullptr, FakeMember());
    H::SelectMember(FakeMember());
    H::CurrentFilterMode = ManagementObject::ObjectType::FIRE;
    engine::LogCapture log;
    H::ClearShopStaticProperties();
    EXPECT_EQ(H::memberToReplace, nullptr);
    EXPECT_EQ(H::selectedMember, nullptr);
    EXPECT_EQ(H::CurrentFilterMode, ManagementObject::ObjectType::NONE);
    EXPECT_TRUE(log.Contains("Static shop properties from LevelDataHelper set to default values"));
}

// ---- economy --------------------------------------------------------------------

using EconomyTest = GameStateTest;

// Follows one balance: 300 - 500 = -200, so spending may go below zero; -200 + 700 = 500; 500 + 50
// = 550. Listeners get the new balance while the log gives the change, and each operation has its
// own counter in the running duty.
TEST_F(EconomyTest, MoneyOperationsChangeTheBalanceTheRunningDutyAndRaise) {
    std::vector<int> balances;
    auto sub = H::MoneyUpdated.Subscribe([&](int m) { balances.push_back(m); });
    game->money = 300;
    engine::LogCapture log;
    H::SubtractMoney(500);
    EXPECT_EQ(game->money, -200);
    EXPECT_EQ(game->activeStatistics->spentMoney, 500);
    H::AddMoneyReward(700);
    EXPECT_EQ(game->activeStatistics->missionRewards, 700);
    H::GiveTicket(50);
    EXPECT_EQ(game->activeStatistics->ticketsGivenValue, 50);
    EXPECT_EQ(balances, (std::vector<int>{-200, 500, 550}));
    EXPECT_TRUE(log.Contains("Money spent -500"));
    EXPECT_TRUE(log.Contains("Money earned from mission +700"));
    EXPECT_TRUE(log.Contains("Money earned +50"));
}

struct Priced : IBuyable {
    explicit Priced(int p) : p(p) {}
    int GetPrice() const override { return p; }
    int p;
};

// A price equal to the money is allowed: 1001 is refused and changes nothing, 1000 goes through
// and leaves 0. The limit belongs to Buy; SubtractMoney does not have it.
TEST_F(EconomyTest, BuyRefusesWhatCostsMoreThanTheMoney) {
    game->money = 1000;
    EXPECT_FALSE(H::Buy(Priced(1001)));
    EXPECT_EQ(game->money, 1000);
    EXPECT_EQ(game->activeStatistics->spentMoney, 0);
    EXPECT_TRUE(H::Buy(Priced(1000)));
    EXPECT_EQ(game->money, 0);
    EXPECT_EQ(H::GetCurrentSpending(), 1000);
}

// GetIncomes works out the award anew and writes it into the running statistics, so this reading
// call changes the record. The sum is 7000 + 3800 + 500 = 11300; with the old award it would be
// 19845.
TEST_F(EconomyTest, IncomesAddBaseIncomeFreshAwardAndRewards) {
    game->baseIncome = 7000;
    services->cityCareerPoints = 1;  // one point: 3800
    game->activeStatistics->missionRewards = 500;
    game->activeStatistics->financialAwards = 12345;  // stale
    EXPECT_EQ(H::GetIncomes(), 11300);
    EXPECT_EQ(game->activeStatistics->financialAwards, 3800);
}

// Costs are 300 + 40 + 7 = 347. Overtime is not part of them and is taken off separately: 1000 +
// 20 - 347 - 5 = 668.
TEST_F(EconomyTest, ProfitTakesCostsAndOvertimeAndAddsFines) {
    game->baseIncome = 1000;
    services->allSquadSalaries = 300;
    services->allMaintenance = 40;
    services->dispatcherSalaries = 7;
    game->activeStatistics->ticketsGivenValue = 20;
    game->activeStatistics->overtimePenalty = 5;
    EXPECT_EQ(H::GetCosts(), 347);
    EXPECT_EQ(H::GetTotalProfit(), 1000 + 20 - 347 - 5);
}

// A member in hospital is paid in the one duty that follows the injury: hurt in 7, paid in 8, but
// not in 7 or 9. An injury duty of -1 pays nothing in duty 0 although 0 follows it. The pairs
// 255/256 and 299/300 show that the rule still holds for numbers beyond one byte.
TEST_F(EconomyTest, HospitalPaysOnlyTheMembersInjuredInThePreviousDuty) {
    auto member = FakeMember();
    services->salary[member.get()] = 120;
    game->injuredMembers = {member};
    struct Case {
        int64_t injuredOn;
        int duty;
        int paid;
    } cases[] = {{7, 8, 120}, {7, 9, 0}, {7, 7, 0}, {-1, 0, 0}, {255, 256, 120}, {299, 300, 120}, {44, 300, 0}};
    for (const auto& c : cases) {
        services->injuredOn[member.get()] = c.injuredOn;
        game->dutyNumber = c.duty;
        EXPECT_EQ(H::GetMembersSalaries(false), c.paid) << c.injuredOn << " in " << c.duty;
    }
}

// The injured member adds 100 and the dispatchers 50 in both modes: 900 + 150 = 1050 for the whole
// staff and 400 + 150 = 550 for the field. Upkeep of 30 brings the field costs to 580.
TEST_F(EconomyTest, FieldSalariesLeaveOutSquadsInBaseButKeepHospitalAndDispatchers) {
    auto member = FakeMember();
    services->salary[member.get()] = 100;
    services->injuredOn[member.get()] = 2;
    game->injuredMembers = {member};
    game->dutyNumber = 3;
    services->allSquadSalaries = 900;
    services->fieldSquadSalaries = 400;
    services->dispatcherSalaries = 50;
    services->fieldMaintenance = 30;
    EXPECT_EQ(H::GetMembersSalaries(false), 1050);
    EXPECT_EQ(H::GetMembersSalaries(true), 550);
    EXPECT_EQ(H::GetCostsOfSquadsInField(), 580);
}

// The squads' sums over a roster: a squad in its base costs nothing in the
// field; a squad without a vehicle pays its members only.
TEST_F(EconomyTest, SquadSumsOverARealRosterSkipSquadsInBase) {
    services->realRoster = true;
    auto engineType = std::make_shared<VehicleType>();
    engineType->Id = "test_engine";
    engineType->Price = 12000;  // maintenance 120
    // The catalogue is a single shared instance, so the type added here is erased at the end of
    // the test. The squads' vehicles refer to it by id.
    GameContent::instance().allTypeVehicle.push_back(engineType);
    auto squad = [&](bool inBase, std::vector<int64_t> salaries, bool withVehicle) {
        auto s = std::make_shared<Squad>();
        s->isInBase = inBase;
        for (int64_t pay : salaries) {
            auto m = std::make_shared<Fireman>();
            services->salary[m.get()] = pay;
            s->members.push_back(m);
        }
        if (withVehicle) {
            s->vehicle = std::make_shared<VehicleInstance>();
            s->vehicle->ofTypeId = "test_engine";
        }
        game->squads.push_back(s);
    };
    squad(true, {100, 200}, true);
    squad(false, {40}, true);
    squad(false, {7, 8}, false);
    game->squads.push_back(nullptr);
    // Pay is 300 + 40 + 15 = 355, or 55 without the squad in base. Two vehicles cost 2 x 120 =
    // 240, the one in the field 120. The totals are 355 + 240 = 595 and 55 + 120 = 175; the empty
    // entry adds nothing.
    EXPECT_EQ(H::GetMembersSalaries(false), 355);
    EXPECT_EQ(H::GetMembersSalaries(true), 55);
    EXPECT_EQ(H::GetVehiclesMaintenance(false), 240);
    EXPECT_EQ(H::GetVehiclesMaintenance(true), 120);
    EXPECT_EQ(H::GetCosts(), 595);
    EXPECT_EQ(H::GetCostsOfSquadsInField(), 175);
    std::erase(GameContent::instance().allTypeVehicle, engineType);
}

TEST_F(EconomyTest, CareerPointsRaiseWithTheCampaignFlag) {
    std::vector<std::pair<bool, int>> seen;
    auto sub = H::CareerPointsUpdated.Subscribe([&](bool c, int p) { seen.emplace_back(c, p); });
    game->campaignData->isCampaignPlay = true;
    engine::LogCapture log;
    H::AddCareerPoints(10);
    H::RemoveCareerPoints(25);
    H::SetCareerPoints(3);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 10}, {true, -15}, {true, 3}}));
    EXPECT_TRUE(log.Contains("Earned career points +10"));
    EXPECT_TRUE(log.Contains("Spent career points -25"));
    EXPECT_TRUE(log.Contains("Career points set to 3"));
}

// The first Promote moves stage 1 to 2 and sets readyToPromotion, and the second call changes
// nothing. SetStage writes the stage it is given even while that flag is set.
TEST_F(EconomyTest, PromotionActsOnce) {
    H::Promote();
    H::Promote();
    EXPECT_EQ(game->stage, 2);
    EXPECT_TRUE(game->readyToPromotion);
    H::SetStage(5);
    EXPECT_EQ(H::GetStage(), 5);
}

TEST_F(EconomyTest, ReputationIsStoredWhenThereAreRunningStatisticsAndAlwaysRaised) {
    engine::LogCapture log;
    H::AddReputation(-5, ReputationInfo::Reason::army, "");
    EXPECT_FLOAT_EQ(game->activeStatistics->opinion, -5);
    EXPECT_TRUE(log.Contains("Earned reputation"));
    EXPECT_TRUE(log.Contains("[army]"));

    std::vector<std::string> order;
    auto a = H::ReputationChanged.Subscribe([&](float v) { order.push_back("value " + std::to_string(int(v))); });
    auto b = H::ReputationChanged2.Subscribe([&](const ReputationInfo& i) {
        order.push_back("info " + i.sceneTitle + " " + ReasonName(i.reason));
    });
    // Without running statistics there is nowhere to add the reputation, so a warning is logged,
    // yet both events go out. ReputationChanged2 comes first although it was subscribed second, so
    // AddReputation fixes the order.
    game->activeStatistics = nullptr;
    H::AddReputation(3, ReputationInfo::Reason::finishScene, "Fire");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Active statistics are null"));
    EXPECT_EQ(order, (std::vector<std::string>{"info Fire finishScene", "value 3"}));
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    H::AddReputation(1, ReputationInfo::Reason::debug, "");
    EXPECT_EQ(order.size(), 4u);
}

// Opinions of 1, 10, 100 and 1000 make each sum readable: a digit 1 means that this duty was
// counted once. The two newest plus the running one give 10 + 100 + 1000 = 1110. A count of 5
// stops at the three stored duties, and a negative count takes none.
TEST_F(EconomyTest, SumsOverDutiesTakeTheNewestAndTheRunningOneOnce) {
    auto duty = [](float opinion) {
        auto s = std::make_shared<Statistics>();
        s->opinion = opinion;
        return s;
    };
    game->dutiesStatistics = {duty(1), duty(10), duty(100)};
    game->activeStatistics = duty(1000);
    struct Case {
        int count;
        bool active;
        float sum;
    } cases[] = {{2, true, 1110}, {5, false, 111}, {0, true, 1000}, {3, true, 1111}, {-2, false, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(H::GetStatsFromLastDuties(c.count, c.active)->opinion, c.sum) << c.count;
    // The running record is now also the newest stored one. It must be counted once, giving 1000
    // and not 2000.
    game->dutiesStatistics.push_back(game->activeStatistics);
    EXPECT_FLOAT_EQ(H::GetStatsFromLastDuties(1, true)->opinion, 1000);
    game->dutyNumber = 4;
    EXPECT_FLOAT_EQ(H::GetTotalReputation(), 1111);
}

// Vehicle counts are summed for the ids in the catalogue: v_a gives 2 + 1 = 3 over the finished
// and the running duty, while v_gone is not listed and reads 0. Police units are carried into the
// sum and army units are not, so boughtUnits is 2.
TEST_F(EconomyTest, GeneralStatsCarryEveryDutyWithCatalogueVehicleCounts) {
    services->vehicleTypeIds = {"v_a", "v_b"};
    auto finished = std::make_shared<Statistics>();
    finished->SumBoughtUnits(ManagementObject::ObjectType::POLICE, 2);
    finished->SumBoughtUnits(ManagementObject::ObjectType::ARMY, 9);  // not carried into a sum
    finished->SumBoughtUnits("v_a", 2);
    finished->SumBoughtUnits("v_gone", 1);
    game->dutiesStatistics = {finished};
    game->activeStatistics->SumBoughtUnits("v_a", 1);
    std::shared_ptr<Statistics> seen;
    auto sub = H::GeneralStatsListUpdate.Subscribe([&](const std::shared_ptr<Statistics>& s) { seen = s; });
    H::UpdateStatistics();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->boughtPoliceUnits, 2);
    EXPECT_EQ(seen->boughtUnits, 2);
    EXPECT_EQ(seen->GetBoughtUnitsCount("v_a"), 3);
    EXPECT_EQ(seen->GetBoughtUnitsCount("v_gone"), 0);
}

}  // namespace
