// The facade's roster, shop, health, mail and achievement operations over a
// current game, the packaged catalogue and recording fakes of the services.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../GameStateFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/story/GenericObjective.h"
#include "model/statistics/IncidentStats.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/mail/MailToSend.h"
#include "model/story/mail/MailType.h"
#include "model/game/ModelText.h"
#include "model/people/PersonDetails.h"
#include "model/squads/Squad.h"
#include "model/squads/SquadFactory.h"
#include "model/story/StoryServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"
#include "tests/model/story/mail/RecordingStory.h"

using engine::LogCapture;
using engine::LogLevel;
using H = LevelDataHelper;
using T = ManagementObject::ObjectType;

namespace {

// A map unit that only remembers that it was killed.
class FakeUnit : public ISquadUnit {
public:
    void TellOnRadio(const std::string&) override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    void SetDeadStateAndRemove() override { dead = true; }
    bool IsDead() const override { return dead; }
    bool dead = false;
};

// Shares one loaded catalogue among the tests of the suite, because GameContent is a single
// instance. The selections, counters, names and translator are static too, so TearDown has to
// clear them after each test.
class RosterTest : public GameStateTest {
protected:
    static void SetUpTestSuite() {
        GameContent& c = GameContent::instance();
        // The order matters: old content goes first, then the reader is set, since LoadAllTypes
        // needs it, and the test types are added last on top of the packaged ones.
        c.Clear();
        c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
        c.LoadAllTypes();
        auto sale = std::make_shared<VehicleType>();
        sale->Id = "t_sale";
        // Odd on purpose in effect: half of 4599 is not whole, so the sales test can see which way
        // the rounding goes. The price 1501 of t_gearA serves the same check.
        sale->Price = 4599;
        sale->Terrain = "road";
        c.allTypeVehicle.push_back(sale);
        for (auto [id, price] : {std::pair{"t_gearA", 1501}, std::pair{"t_gearB", 10}, std::pair{"t_gearC", 10}}) {
            auto gear = std::make_shared<GearType>();
            gear->Id = id;
            gear->Price = price;
            c.AddGear(gear);
        }
    }
    // Removes the t_ types as well, so that suites running later in the same process do not find
    // them.
    static void TearDownTestSuite() { GameContent::instance().Clear(); }
    void SetUp() override {
        GameStateTest::SetUp();
        // Must come before the first Member() call, because InitNew draws on a
        // PersonDetails::Builder and the static names are dropped again in TearDown.
        PersonDetails::Builder::InitializeNames(std::string("Default"));
        // Service names read plainly in the refusal texts.
        ModelText::SetTranslator([](const std::string& key) {
            static const std::string prefix = "text.descriptions.objectType_";
            // A key that starts with the prefix is cut down to its end, so
            // 'text.descriptions.objectType_fire' becomes 'fire'. Any other key comes back
            // unchanged, which is why the expected texts below still begin with
            // 'text.descriptions.'.
            return key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : key;
        });
    }
    void TearDown() override {
        // These statics hold shared pointers into the current game. They are released before the
        // base fixture takes its own state down, so no squad or member of this test reaches the
        // next one.
        H::selectedSquad.reset();
        H::selectedMember.reset();
        H::memberToReplace.reset();
        H::EmptySquad.reset();
        AchievementsGranter::ResetCounters();
        ModelText::SetTranslator(nullptr);
        PersonDetails::Builder::names.reset();
        GameStateTest::TearDown();
    }
    // Some tests store the address of a local recorder in this static pointer. It must not stay
    // there once the test body has ended.
    SeamSwap<decltype(AchievementsGranter::service)> keptService_{AchievementsGranter::service};

    // Makes a person of the given class with generated details. The game does not own the result:
    // a test adds it to `members` itself or goes through OwnedSquad or an operation of the facade.
    template <class M>
    static std::shared_ptr<M> Member() {
        auto m = std::make_shared<M>();
        PersonDetails::Builder builder;
        m->InitNew(builder);
        return m;
    }
    // A squad of the game with an owned vehicle and owned members.
    std::shared_ptr<Squad> OwnedSquad(const std::string& vehicleId, std::vector<std::shared_ptr<TeamMember>> crew) {
        // The id is worked out from the squads already in the game, so the squad has to be
        // inserted below before the next call, or two squads would get the same number.
        auto squad = std::make_shared<Squad>(H::GenerateSquadId(*game), false);
        // An empty id gives a squad without a vehicle, as the validation test needs.
        if (!vehicleId.empty()) {
            auto vehicle = std::make_shared<VehicleInstance>(vehicleId);
            // Assigning from the vehicle's side also fills `squad->vehicle`, so the tests can read
            // the pair from either end.
            vehicle->AssignSquad(squad.get());
            game->vehicles.push_back(vehicle);
        }
        for (auto& m : crew) {
            m->AssignSquad(squad.get());
            game->members.push_back(m);
            // Gear already worn is entered in the game's stock too, so the gear list covers both
            // worn and free items.
            if (m->equippedGear) game->gears.push_back(m->equippedGear);
        }
        // The newest squad stands first, so `game->squads` lists squads in the reverse of the
        // order in which a test made them.
        game->squads.insert(game->squads.begin(), squad);
        return squad;
    }
    // What the roster holds, for comparing before and after a refusal.
    std::string Roster() const {
        // Builds one comparable line. Squad 2 with a car and no crew reads '2:ve_polcar;', each
        // member adds ',type/gear', and '-' marks a missing vehicle or gear. A star after a gear
        // type means that somebody wears it. The two totals at the end catch members and vehicles
        // that are in no squad.
        std::string out = "money " + std::to_string(game->money) + ";";
        for (const auto& s : game->squads) {
            out += s->squadId + ":" + (s->vehicle ? s->vehicle->ofTypeId : "-");
            for (const auto& m : s->members) out += "," + m->ofTypeId + "/" + (m->equippedGear ? m->equippedGear->ofTypeId : "-");
            out += ";";
        }
        for (const auto& g : game->gears) out += g->ofTypeId + (g->assignedTo.expired() ? "" : "*") + " ";
        return out + std::to_string(game->members.size()) + "/" + std::to_string(game->vehicles.size());
    }

    // Must stay declared above `previousStory`: members are built in order of declaration, and the
    // swap takes the raw pointer from this one. It is also destroyed after the swap, so the seam
    // does not point to a dead object.
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    SeamSwap<Seam<IStoryServices>> previousStory{StorySeams::services, story.get()};
};

// ---- squads -----------------------------------------------------------------------------------

TEST_F(RosterTest, CreateSquadTakesTheSmallestFreeNumberAndGoesFirst) {
    // Each goes to the front, so the list reads 1, 2, 4 and the smallest gap is 3.
    for (const char* id : {"4", "2", "1"}) game->squads.insert(game->squads.begin(), std::make_shared<Squad>(id, false));
    game->squads.push_back(std::make_shared<Squad>("Reinforcement 1", true));  // not a number: ignored
    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;
    subs.push_back(H::SquadListUpdate.Subscribe([&](const auto&, bool created) {
        events.push_back(created ? "list(created)" : "list");
    }));
    subs.push_back(H::UpdateVehicleReserve.Subscribe([&](const auto&) { events.push_back("vehicles"); }));
    subs.push_back(H::NewUnitCreated.Subscribe([&](const auto& s) { events.push_back("new " + s->squadId); }));

    H::CreateSquad();
    ASSERT_EQ(game->squads.size(), 5u);
    EXPECT_EQ(game->squads.front()->squadId, "3");
    EXPECT_EQ(H::EmptySquad, game->squads.front());
    // The order is part of the check: listeners hear of the changed list first, then of the
    // vehicle reserve, and last of the new unit.
    EXPECT_EQ(events, (std::vector<std::string>{"list(created)", "vehicles", "new 3"}));
    EXPECT_EQ(services->filters, std::vector<T>{T::NONE});

    // The first empty squad is not removed by the second call. Its number 3 is still taken, so
    // with 1 to 4 in use the next is 5, and the list holds six squads until the delete.
    H::CreateSquad();
    EXPECT_EQ(game->squads.front()->squadId, "5");
    // The empty squad is dropped again; one with a vehicle would stay.
    H::DeleteCreatedSquad();
    EXPECT_EQ(game->squads.size(), 5u);
    EXPECT_EQ(H::EmptySquad, nullptr);
}

TEST_F(RosterTest, BundleSquadsTakeAFreshIdOfTheGame) {
    OwnedSquad("ve_polcar", {});
    OwnedSquad("ve_polcar", {});
    PredefinedSquad bundle;
    bundle.vehicleType = "ve_polcar";
    // The two squads above took the numbers 1 and 2. No game is passed in, so the factory has to
    // look at the current one to arrive at 3.
    EXPECT_EQ(SquadFactory::CreateFromPredefined(bundle)->squadId, "3");
}

TEST_F(RosterTest, RefusalsShowTheirTextAndLeaveTheRosterAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string text;
    };
    // A ve_polcar seats two, so this squad is full from the start and serves the 'full squad'
    // case.
    auto police = OwnedSquad("ve_polcar", {Member<Policeman>(), Member<Policeman>()});
    auto emptyPolice = OwnedSquad("ve_polcar", {});
    auto medical = OwnedSquad("ve_medvan", {Member<Medic>()});
    auto army = OwnedSquad("ve_polcar", {Member<Soldier>()});
    auto boat = std::make_shared<VehicleInstance>("ve_pol_boat");
    auto fireTruck = std::make_shared<VehicleInstance>("ve_firetruck");
    const std::string d = "text.descriptions.";
    // The cases run in turn on the same squads. Each depends on the refusals before it having
    // changed nothing: if the boat had been accepted, for example, `emptyPolice` would no longer
    // be a squad with a car at the end of the test.
    const std::vector<Case> cases{
        {"road to water", [&] { H::selectedSquad = emptyPolice; H::Assign(boat, false); }, d + "cantChangeVehicleType"},
        {"vehicle of another service", [&] { H::selectedSquad = police; H::Assign(fireTruck, true); },
         d + "Can't assign a fire vehicle in a police squad"},
        {"member of another service", [&] { H::selectedSquad = medical; H::Assign(Member<Policeman>(), true, true); },
         d + "Can't put a police team member in a medical squad"},
        {"full squad", [&] { H::selectedSquad = police; H::Assign(Member<Policeman>(), true, false); },
         d + "This squad is full"},
        {"gear for a soldier",
         [&] { H::selectedMember = army->members[0]; H::Assign(GameContent::instance().GetGearTypeShared("ge_basic"), true); },
         d + "SoldierGearWarning"},
        {"gear of another service",
         [&] { H::selectedMember = medical->members[0]; H::Assign(GameContent::instance().GetGearTypeShared("ge_basic"), true); },
         d + "Can't assign a police gear in a medical team member"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // Subscribed anew for each case, so `warnings` holds the texts of one action alone. A
        // second warning for the same refusal would fail the comparison as well.
        auto sub = H::DisplayWarningMessage.Subscribe([&](const auto&, const std::string& text, bool stay) {
            warnings.push_back(text);
            // A refusal passes false here, while ValidateSquads passes true with its warnings.
            EXPECT_FALSE(stay) << c.name;
        });
        const std::string before = Roster();
        c.act();
        EXPECT_EQ(warnings, std::vector<std::string>{c.text}) << c.name;
        EXPECT_EQ(Roster(), before) << c.name;
    }
    // A fire vehicle may replace the police car of a squad without members.
    H::selectedSquad = emptyPolice;
    // False does not mean refused here. The squad already had a vehicle, so this is a swap, and
    // the next line shows that it took place.
    EXPECT_FALSE(H::Assign(fireTruck, false));
    EXPECT_EQ(emptyPolice->vehicle, fireTruck);
}

TEST_F(RosterTest, VehicleAssignmentsSpawnAndSwapToFewerSeatsSendsTheLastMembersToReserve) {
    // Has to be chosen before the purchase: the squad's first vehicle is put on the map in the
    // district selected at that moment.
    services->selectedDistrict = services->NewDistrict("Centre");
    H::CreateSquad();
    auto fresh = H::EmptySquad;
    H::selectedSquad = fresh;
    const int32_t money = game->money;
    // The true asks for a purchase: the price of 4500 is taken and the statistics count one more
    // police unit. The squad had no vehicle before, so the answer is true and the squad is
    // spawned.
    EXPECT_TRUE(H::Assign(std::make_shared<VehicleInstance>("ve_polcar"), true));
    EXPECT_EQ(game->money, money - 4500);
    EXPECT_EQ(game->activeStatistics->GetBoughtUnitsOfTypeCount(T::POLICE), 1);
    ASSERT_EQ(services->spawned.size(), 1u);
    EXPECT_EQ(services->spawned[0].second, services->selectedDistrict);

    // Four members fill the van, while the car taken in exchange has two seats. The first two keep
    // their places in the same order and the last two have to leave.
    std::vector<std::shared_ptr<TeamMember>> crew{Member<Policeman>(), Member<Policeman>(), Member<Policeman>(),
                                                  Member<Policeman>()};
    auto van = OwnedSquad("ve_polvan", crew);
    auto car = std::make_shared<VehicleInstance>("ve_polcar");
    // The car is already owned, so the swap below passes false and nothing is bought.
    game->vehicles.push_back(car);
    auto oldVan = van->vehicle;
    int reserveEvents = 0;
    auto sub = H::UpdateTeamMemberReserve.Subscribe([&](const auto&) { ++reserveEvents; });
    H::selectedSquad = van;
    EXPECT_FALSE(H::Assign(car, false)) << "a swap answers false";
    EXPECT_EQ(van->vehicle, car);
    EXPECT_EQ(van->members, (std::vector<std::shared_ptr<TeamMember>>{crew[0], crew[1]}));
    // Two members were sent to the reserve and the event came twice, not once for the whole swap.
    EXPECT_EQ(reserveEvents, 2);
    EXPECT_TRUE(crew[2]->assignedSquad.expired());
    EXPECT_TRUE(crew[3]->assignedSquad.expired());
    // The old van is freed rather than sold, so it no longer points to the squad.
    EXPECT_TRUE(oldVan->assignedSquad.expired());
    // A squad whose vehicle is swapped leaves the map and is spawned again. The second spawn
    // carries a null district, although a district is still selected, unlike the spawn after the
    // first purchase.
    EXPECT_EQ(services->removedFromMap, std::vector<std::shared_ptr<Squad>>{van});
    EXPECT_EQ(services->spawned.back(), (std::pair<std::shared_ptr<Squad>, std::shared_ptr<District>>{van, nullptr}));
}

TEST_F(RosterTest, AReplacedSeatKeepsTakingTheNextMembers) {
    auto first = Member<Policeman>(), second = Member<Policeman>();
    auto squad = OwnedSquad("ve_polcar", {first, second});
    // Marks the seat of `first` as the one to be replaced. Without that mark the full car would
    // refuse the newcomers.
    H::SelectSquad(squad, first);
    std::vector<std::shared_ptr<TeamMember>> newcomers{Member<Policeman>(), Member<Policeman>(), Member<Policeman>()};
    // The mark moves on to whoever sits there: newcomer 0 replaces `first`, newcomer 1 replaces 0
    // and newcomer 2 replaces 1. The seat of `second` is never touched, and each member pushed out
    // loses the link to the squad.
    for (auto& m : newcomers) EXPECT_TRUE(H::Assign(m, false, false));
    EXPECT_EQ(squad->members, (std::vector<std::shared_ptr<TeamMember>>{newcomers[2], second}));
    EXPECT_TRUE(newcomers[0]->assignedSquad.expired());
    EXPECT_TRUE(newcomers[1]->assignedSquad.expired());
    EXPECT_TRUE(first->assignedSquad.expired());
}

TEST_F(RosterTest, ValidateSquadsWarnsForEachFailingSquadInListOrder) {
    // OwnedSquad inserts at the front, so the list reads officer, dogs, empty. The warnings
    // therefore come for the dogs first and for the empty squad last, while the single officer
    // passes.
    auto empty = OwnedSquad("", {});
    auto dogs = OwnedSquad("ve_polcar", {Member<Dog>(), Member<Dog>()});
    OwnedSquad("ve_polcar", {Member<Policeman>()});
    std::vector<std::pair<std::shared_ptr<Squad>, std::string>> warnings;
    auto sub = H::DisplayWarningMessage.Subscribe([&](const auto& s, const std::string& text, bool stay) {
        warnings.emplace_back(s, text);
        // True here, unlike the refusals of Assign, which pass false.
        EXPECT_TRUE(stay);
    });
    EXPECT_FALSE(H::ValidateSquads());
    const decltype(warnings) expected{
        {dogs, "text.descriptions.Members of this squad cannot go on a duty alone."},
        {empty, "text.descriptions.No members and no vehicle assigned to squad"}};
    EXPECT_EQ(warnings, expected);

    // The squads are as faulty as before. With the setting off they are not reported, and the
    // answer turns to true.
    settings.validateSquads = false;
    warnings.clear();
    EXPECT_TRUE(H::ValidateSquads());
    EXPECT_TRUE(warnings.empty());
}

// ---- purchases, sales and gear ----------------------------------------------------------------

TEST_F(RosterTest, SalesPayHalfTheCataloguePriceRoundedDown) {
    auto vehicle = std::make_shared<VehicleInstance>("t_sale");
    game->vehicles.push_back(vehicle);
    // Gear is sold by its type, not by the item, so the facade has to find a matching piece in the
    // stock itself. Vehicles are sold as instances.
    const GearType& gear = *GameContent::instance().GetGearTypeById("t_gearA");
    game->gears.push_back(gear.MakeInstance());
    const int32_t start = game->money;
    H::Sell(vehicle);
    // Half of 4599 is 2299.5, paid as 2299. The gear below brings 750 for a price of 1501.
    EXPECT_EQ(game->money, start + 2299);
    EXPECT_TRUE(game->vehicles.empty());
    H::Sell(gear);
    EXPECT_EQ(game->money, start + 2299 + 750);
    EXPECT_TRUE(game->gears.empty());
    H::Sell(gear);  // nothing in stock: nothing is paid
    EXPECT_EQ(game->money, start + 2299 + 750);
}

TEST_F(RosterTest, ReplacingAGearTypeEverywhereKeepsTheWearer) {
    const GearType& a = *GameContent::instance().GetGearTypeById("t_gearA");
    const GearType& b = *GameContent::instance().GetGearTypeById("t_gearB");
    const GearType& c = *GameContent::instance().GetGearTypeById("t_gearC");
    auto wearer = Member<Policeman>();
    // The same object is worn and listed in the stock. The replacement has to update both places,
    // or the wearer would keep an item that the game no longer lists.
    auto worn = a.MakeInstance();
    wearer->AssignGear(worn);
    game->gears = {worn, c.MakeInstance(), a.MakeInstance()};
    // From worn A, C, free A the two A items are taken out, which leaves C in front. Two B items
    // follow: the free one comes first and the one for the wearer last. Code that keeps an index
    // into `gears` across this call would point to another item.
    H::ReplaceAllEquippedGears(a, b);
    ASSERT_EQ(game->gears.size(), 3u);
    EXPECT_EQ(game->gears[0]->ofTypeId, "t_gearC");
    EXPECT_EQ(game->gears[1]->ofTypeId, "t_gearB");
    EXPECT_EQ(game->gears[2]->ofTypeId, "t_gearB");
    EXPECT_TRUE(game->gears[1]->assignedTo.expired());
    EXPECT_EQ(game->gears[2]->assignedTo.lock(), wearer);
    EXPECT_EQ(wearer->equippedGear, game->gears[2]);
}

TEST_F(RosterTest, BuyingPeopleQueuesTheHiredMailOnlyForHumans) {
    auto officer = Member<Policeman>();
    auto dog = Member<Dog>();
    game->buyableMembers = {officer, dog};
    int bought = 0;
    auto sub = H::PredefinedSquadListUpdate.Subscribe([&] { ++bought; });
    // The cast picks the form of Buy that takes a PersonResource. Both purchases move the member
    // from the shop list to the game's members in the order bought.
    H::Buy(std::static_pointer_cast<PersonResource>(officer));
    H::Buy(std::static_pointer_cast<PersonResource>(dog));
    EXPECT_TRUE(game->buyableMembers.empty());
    EXPECT_EQ(game->members, (std::vector<std::shared_ptr<TeamMember>>{officer, dog}));
    EXPECT_EQ(story->QueuedIds(), std::vector<std::string>{"mail_hired"});
    // The event comes once for each purchase, for the dog too, even though the dog brings no mail.
    EXPECT_EQ(bought, 2);
}

TEST_F(RosterTest, ABundleFromTheShopIsPaidPartByPartAndAReinforcementByItsPrice) {
    auto bundle = std::make_shared<PredefinedSquad>();
    bundle->id = "ps_test";
    bundle->vehicleType = "ve_polcar";
    // Far from the sum of the parts, so a charge by the bundle's own price would show at once.
    bundle->Price = 100000;
    auto gear = GameContent::instance().GetGearTypeShared("t_gearB");
    std::vector<PredefinedSquadTeamMember> members{{Member<Policeman>(), gear}, {Member<Policeman>(), gear}};
    const int32_t start = game->money;
    // Members are bought without the gear they came with.
    for (auto& m : members) m.teamMember->AssignGear(nullptr);
    // Worked out before the purchase: 4500 for the car, both members' prices and two pieces of
    // gear at 10 each.
    const int32_t parts = 4500 + members[0].teamMember->Price + members[1].teamMember->Price + 2 * gear->Price;
    H::Buy(bundle, &members);
    EXPECT_EQ(game->money, start - parts);
    ASSERT_EQ(game->squads.size(), 1u);
    EXPECT_EQ(game->squads[0]->members.size(), 2u);
    // The gear named in the list ends up on the members, although they were stripped of it before
    // the purchase.
    EXPECT_EQ(game->squads[0]->members[1]->equippedGear->ofTypeId, "t_gearB");

    bundle->type = T::ARMY;
    bundle->Price = 7;
    const int32_t afterShop = game->money;
    // Null in place of the member list takes the other route, where the bundle's own price counts
    // instead of its parts. For the army the money stays as it is; for the police the price of 7
    // is taken.
    H::Buy(bundle, nullptr);
    EXPECT_EQ(game->money, afterShop) << "the army takes reputation, not money";
    bundle->type = T::POLICE;
    H::Buy(bundle, nullptr);
    EXPECT_EQ(game->money, afterShop - 7);
}

// A reinforcement's vehicle belongs to its squad alone: removing the squad
// (its unit lost at a scene) lets the vehicle go without touching it after.
TEST_F(RosterTest, RemovingASquadThatAloneHoldsItsVehicleLetsTheVehicleGo) {
    auto squad = std::make_shared<Squad>(H::GenerateSquadId(*game), true);
    // The temporary shared pointer ends with this statement, so from here on the squad's `vehicle`
    // is the one owner. Keeping the vehicle in a local variable would make the test pass without
    // checking anything.
    std::make_shared<VehicleInstance>("ve_polcar")->AssignSquad(squad.get());
    ASSERT_NE(squad->vehicle, nullptr);
    // Nothing else may hold it here (a weak hold keeps its memory and hides the fault).
    squad->vehicle->AssignSquad(nullptr);
    EXPECT_EQ(squad->vehicle, nullptr);
}

// ---- injuries and healing ---------------------------------------------------------------------

TEST_F(RosterTest, TheLastLandMedicKilledLosesTheSquadAndEndsTheDuty) {
    auto medic = Member<Medic>();
    auto squad = OwnedSquad("ve_medvan", {medic});
    FakeUnit unit;
    squad->unit = &unit;
    // Health of zero sends the medic down the path for the dead: into the squad's `deadMembers`,
    // not into the hospital list, with a death counted and a mail to the family queued.
    medic->hp = 0;
    // The recording service will answer that the medical service has no units left, and that
    // answer is what leads to the forced finish.
    services->lostServices = {T::MEDICAL};
    H::TeamMemberInjured(medic, nullptr);
    EXPECT_TRUE(squad->members.empty());
    EXPECT_EQ(squad->deadMembers.count(medic), 1u);
    EXPECT_TRUE(game->injuredMembers.empty());
    EXPECT_EQ(game->activeStatistics->GetDeathMembersCount(), 1);
    EXPECT_EQ(story->QueuedIds(), std::vector<std::string>{"mail_kiafamily"});
    // The squad has no members left, so its unit is removed from the map as well.
    EXPECT_TRUE(unit.dead);
    ASSERT_EQ(services->forcedFinish.size(), 1u);
    EXPECT_TRUE(services->forcedFinish[0].ignoreAll);
    EXPECT_TRUE(services->forcedFinish[0].gameOver);
    EXPECT_EQ(services->forcedFinish[0].reason, "lostAllUnitsMedics");

    // A squad left with its dog is lost too, but other land units remain.
    auto dog = Member<Dog>();
    auto officer = Member<Policeman>();
    auto police = OwnedSquad("ve_polcar", {officer, dog});
    FakeUnit policeUnit;
    police->unit = &policeUnit;
    // Health above zero means injured, not dead, so the officer goes to hospital. The dog that
    // stays behind cannot go on duty alone, and so the unit is lost all the same.
    officer->hp = 30;
    H::TeamMemberInjured(officer, nullptr);
    EXPECT_EQ(game->injuredMembers, std::vector<std::shared_ptr<TeamMember>>{officer});
    EXPECT_TRUE(policeUnit.dead);
    // Still the one finish from the medic. The recorder names only the medical service as lost, so
    // losing this police squad does not end the duty again.
    EXPECT_EQ(services->forcedFinish.size(), 1u);
}

TEST_F(RosterTest, HealingCountsDutiesToFullHealth) {
    struct Case {
        float heal;
        float hp;
        std::vector<float> perDuty;  // health after each duty; 100 leaves hospital
    };
    // From 85 with 10 a duty: 95, then 105, held at 100. With 0 the health stays at 85, and with
    // -5 it falls to 80 and then 75, so those two never leave hospital.
    const std::vector<Case> cases{{10, 85, {95, 100}}, {10, 95, {100}}, {0, 85, {85, 85}}, {-5, 85, {80, 75}}};
    for (const Case& c : cases) {
        settings.healAmount = c.heal;
        auto member = Member<Medic>();
        member->hp = c.hp;
        member->injured = true;
        game->injuredMembers = {member};
        // Emptied for each case, so a healed member found in the list later must have been put
        // there by HealMembers.
        game->members.clear();
        services->toasts.clear();
        int events = 0;
        auto sub = H::UpdateTeamMemberHospitalized.Subscribe([&](const auto&) { ++events; });
        for (std::size_t duty = 0; duty < c.perDuty.size(); ++duty) {
            H::HealMembers();
            EXPECT_FLOAT_EQ(member->hp, c.perDuty[duty]) << c.hp << " + " << c.heal << " duty " << duty;
        }
        const bool healed = c.perDuty.back() == 100;
        EXPECT_EQ(game->injuredMembers.empty(), healed);
        EXPECT_EQ(events, healed ? 1 : 0) << "no event while nobody leaves";
        // The count of days goes back to 0 on leaving. Someone who stays has one day for each
        // call, here 2.
        EXPECT_EQ(member->daysAtHospital, healed ? 0 : static_cast<int>(c.perDuty.size()));
        EXPECT_EQ(services->toasts.size(), healed ? 1u : 0u);
        if (healed) {
            EXPECT_EQ(game->members, std::vector<std::shared_ptr<TeamMember>>{member});
        }
        // With a heal amount of 0 or -5 no number of duties leads to full health, yet the forecast
        // must still not be negative.
        EXPECT_EQ(member->GetDaysToHeal() >= 0, true);
    }
}

// ---- mails ------------------------------------------------------------------------------------

TEST_F(RosterTest, DeliveredMailsGoOnTopInListOrderAndOnlyTheSeenOneIsOpen) {
    auto mail = [](const char* id) {
        auto m = std::make_shared<MailInstance>();
        m->id = id;
        return m;
    };
    auto x = mail("X"), a = mail("A"), b = mail("B");
    game->mails = {x};
    int updates = 0;
    auto sub = H::MailsUpdated.Subscribe([&](const auto&) { ++updates; });
    // Each mail is put on top in turn: X, then A, X, then B, A, X. The whole batch gives one
    // update, not one for each mail.
    H::SendMails({a, b});
    EXPECT_EQ(game->mails, (std::vector<std::shared_ptr<MailInstance>>{b, a, x}));
    EXPECT_EQ(updates, 1);
    // Opened by hand, so that marking B as seen has something to close. At most one mail is open
    // at a time.
    a->isOpened = true;
    H::SetMailSeen(b);
    EXPECT_TRUE(b->isOpened && b->seen);
    EXPECT_FALSE(a->isOpened);
    // A null mail is ignored and leaves the queue empty.
    H::AddMail(nullptr);
    EXPECT_TRUE(story->queued.empty());
}

TEST_F(RosterTest, ObjectivesInProgressAreAnnouncedOneByOneThenAsAList) {
    using S = ObjectiveCompletionState;
    std::vector<std::shared_ptr<GenericObjective>> objectives;
    for (auto [id, state] : {std::pair{"a", S::IN_PROGRESS}, std::pair{"b", S::COMPLETED}, std::pair{"c", S::IN_PROGRESS}}) {
        auto o = std::make_shared<GenericObjective>();
        o->id = id;
        o->SetCompletionState(state);
        objectives.push_back(o);
    }
    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;
    subs.push_back(H::ObjectiveUpdated.Subscribe([&](const auto& o) { events.push_back(o->id); }));
    subs.push_back(H::GameObjectivesChanged.Subscribe([&](const auto& all) { events.push_back(std::to_string(all.size())); }));
    // Only a and c are in progress and get an event of their own. The closing event hands over the
    // full list, so its size is 3 and includes the completed b.
    H::AddObjectives(objectives);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c", "3"}));
    events.clear();
    // Marks the objective to finish with success later and does not raise either event now. An
    // unknown id does nothing.
    H::FinishMission("c");
    H::FinishMission("none");
    EXPECT_EQ(objectives[2]->GetCompletionState(), S::WILL_FINISH_WITH_SUCCESS);
    EXPECT_TRUE(events.empty());
}

// ---- initial squads ---------------------------------------------------------------------------

TEST_F(RosterTest, DueVehiclesAreSpreadOverTheNewDistrictsInTurn) {
    // One threshold at 1 career point with five ids. The last is in no catalogue: it is logged as
    // an error and skipped, and the other four are still handed out.
    settings.vehiclePerCareerPoints = {{1, {"ve_firetruck", "ve_polcar", "ve_medvan", "ve_polvan", "ve_nothing"}}};
    auto one = services->NewDistrict("one"), two = services->NewDistrict("two"), three = services->NewDistrict("three");
    services->landDistricts = {one, two, three};
    LogCapture log;
    InitialSquadGenerator().GenerateAdditionalSquads(*game, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't found vehicle type with id ve_nothing"));
    // Four vehicles due; police first, then medical, then fire.
    std::vector<std::string> got;
    for (const auto& [squad, district] : services->spawned)
        got.push_back(squad->vehicle->ofTypeId + "@" + services->districtNames.at(district.get()));
    // Within the police the order of the settings is kept, so polcar comes before polvan. The
    // fourth vehicle starts the round again: index 3 over three districts falls on 'one'.
    EXPECT_EQ(got, (std::vector<std::string>{"ve_polcar@one", "ve_polvan@two", "ve_medvan@three", "ve_firetruck@one"}));
    EXPECT_EQ(game->districtsNamesWithInitializedSquads, (std::vector<std::string>{"one", "two", "three"}));
    // The threshold is stored in the game, and this record is what stops the second payment below.
    EXPECT_EQ(game->careerPointsVehiclesUsed, std::vector<int64_t>{1});

    // Paid out once: the city growing again gives nothing more for that threshold.
    services->spawned.clear();
    // Five points are past the threshold of 1 as well, but that threshold is already marked as
    // used.
    InitialSquadGenerator().GenerateAdditionalSquads(*game, 5);
    EXPECT_TRUE(services->spawned.empty());
}

TEST_F(RosterTest, FiveVehiclesOverThreeDistrictsGoToOneTwoThreeOneTwo) {
    settings.vehiclePerCareerPoints = {{1, {"ve_polcar", "ve_polcar", "ve_polcar", "ve_polcar", "ve_polcar"}}};
    services->landDistricts = {services->NewDistrict("1"), services->NewDistrict("2"), services->NewDistrict("3")};
    InitialSquadGenerator().GenerateAdditionalSquads(*game, 1);
    std::string order;
    for (const auto& spawn : services->spawned) order += services->districtNames.at(spawn.second.get());
    EXPECT_EQ(order, "12312");
    ASSERT_EQ(game->squads.size(), 5u);
    // Each new squad takes the next free number and goes to the front, so the last one made, 5,
    // stands first.
    EXPECT_EQ(game->squads.front()->squadId, "5");
    // Five cars with a crew of two each.
    EXPECT_EQ(game->members.size(), 10u);
}

TEST_F(RosterTest, WaterDistrictsGetBoatsByTheSizeOfTheirWater) {
    const auto& tiers = settings.initialWaterUnits;
    struct Case {
        double area;
        std::string first;
        std::size_t count;
    };
    // The limit of 50 belongs to the larger tier: 49 gives three units and 50 gives six. A
    // negative area is treated like the smallest water instead of failing.
    for (const Case& c : std::vector<Case>{{49, "ve_med_pontoon", 3}, {50, "ve_med_boat", 6}, {1500, "ve_med_boat", 6},
                                           {-10, "ve_med_pontoon", 3}}) {
        auto units = InitialSquadGenerator::GetWaterUnitsForDistrict(c.area, tiers);
        ASSERT_EQ(units.size(), c.count) << c.area;
        EXPECT_EQ(units[0], c.first) << c.area;
    }
    // Areas 50 and 1500 both give six units with the same first one, so the fourth entry is
    // compared to show that they come from different tiers.
    EXPECT_EQ(InitialSquadGenerator::GetWaterUnitsForDistrict(1500, tiers)[3], "ve_med_boathuge");
    EXPECT_EQ(InitialSquadGenerator::GetWaterUnitsForDistrict(50, tiers)[3], "ve_med_jetski");

    // Only a newly found water district gets squads, even with no land vehicle due.
    auto bay = services->NewDistrict("bay");
    // The flag marks a district as newly found. The bay with area 49 gets its three units, while
    // the old district gets none, however large its water is.
    services->waterDistricts = {{bay, 49, true}, {services->NewDistrict("old"), 2000, false}};
    InitialSquadGenerator().GenerateAdditionalSquads(*game, 0);
    ASSERT_EQ(services->spawned.size(), 3u);
    for (const auto& spawn : services->spawned) {
        EXPECT_EQ(spawn.second, bay);
        EXPECT_TRUE(spawn.first->IsWaterUnit());
    }
}

// ---- achievements -----------------------------------------------------------------------------

class RecordingAchievements : public IAchievementsService {
public:
    // Knows the granter's own achievements and one scenario. Any other id is unknown, which lets
    // the table below check that a scenario without an achievement is not asked for.
    bool Has(const std::string& id) const override {
        return std::any_of(AchievementsGranter::All().begin(), AchievementsGranter::All().end(),
                           [&](const auto& a) { return a.id == id; }) ||
               id == "achiv_scn_harbour";
    }
    void Unlock(const std::string& id) override { calls.push_back(id); }
    void IncrementBy(const std::string& id, int32_t steps) override {
        // Joins id and steps, so 'achiv_fires+1' is one step forward, while an id without a plus
        // sign is a plain unlock.
        calls.push_back(id + "+" + std::to_string(steps));
    }
    std::vector<std::string> calls;
};

TEST_F(RosterTest, AchievementChecksAskTheServiceAtTheirThresholds) {
    // Without a service nothing happens and nothing fails.
    AchievementsGranter::GrantAchivIntern();
    AchievementsGranter::OnDutyEnded();
    RecordingAchievements service;
    AchievementsGranter::service = &service;
    // Hands over the calls so far and leaves the record empty, so each check sees only what was
    // asked since the last one.
    auto calls = [&] { return std::exchange(service.calls, {}); };

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> check;
        std::vector<std::string> expected;
    };
    // Makes one finished duty for each number, with a single incident that carries that opinion.
    // The list is replaced, so nothing is left over from the case before.
    auto duties = [&](std::vector<int> opinions) {
        game->dutiesStatistics.clear();
        for (int opinion : opinions) {
            auto duty = std::make_shared<Statistics>();
            auto counter = std::make_shared<IncidentStats>();
            counter->opinion = opinion;
            duty->incidentsStats.push_back(counter);
            game->dutiesStatistics.push_back(duty);
        }
    };
    auto squads = [&](int n) {
        game->squads.clear();
        for (int i = 0; i < n; ++i) game->squads.push_back(std::make_shared<Squad>());
    };
    // Most cases come in pairs around a limit: 29 and 30 duties, 29 and 30 squads, two and three
    // clean duties. An opinion of -2 still counts as clean, while -3 spoils the run.
    const std::vector<Case> cases{
        {"duty 29", [&] { game->dutyNumber = 29; }, AchievementsGranter::CheckMeritorius, {}},
        {"duty 30", [&] { game->dutyNumber = 30; }, AchievementsGranter::CheckMeritorius, {"achiv_meritorius"}},
        {"29 squads", [&] { squads(29); }, AchievementsGranter::CheckAchivEmmerit, {}},
        {"30 squads", [&] { squads(30); }, AchievementsGranter::CheckAchivEmmerit, {"achiv_emmerit"}},
        {"two clean duties", [&] { duties({0, -2}); }, AchievementsGranter::CheckValor, {}},
        {"three clean duties", [&] { duties({0, -2, 1}); }, AchievementsGranter::CheckValor, {"achiv_valor"}},
        {"an angry duty", [&] { duties({0, -3, 1}); }, AchievementsGranter::CheckValor, {}},
        {"scenario", [] {}, [] { AchievementsGranter::GrantScenarioAchievement("scn_harbour"); }, {"achiv_scn_harbour"}},
        {"unknown scenario", [] {}, [] { AchievementsGranter::GrantScenarioAchievement("scn_none"); }, {}},
        {"fires", [] {}, [] { AchievementsGranter::IncreaseFireCounter(); AchievementsGranter::IncrementKilledZombies(); },
         {"achiv_fires+1", "achiv_last_kills+1"}},
        {"heroism", [] {}, [] { AchievementsGranter::CheckHeroism(2); AchievementsGranter::CheckHeroism(3); },
         {"achiv_heroism"}},
    };
    for (const Case& c : cases) {
        c.arrange();
        // A fresh capture for each case, so log lines of earlier cases do not enter the count.
        engine::LogCapture log;
        c.check();
        const std::vector<std::string> asked = calls();
        EXPECT_EQ(asked, c.expected) << c.name;
        // Each request is logged whatever back-end keeps it: a run's log
        // tells which achievements its play earned.
        std::vector<std::string> logged;
        // Finding the prefix at position 0 means that the line starts with it; other messages at
        // this level are left out.
        for (const std::string& line : log.Messages(engine::LogLevel::Info))
            if (line.rfind("Achievement ", 0) == 0) logged.push_back(line);
        EXPECT_EQ(logged.size(), asked.size()) << c.name << ": " << ::testing::PrintToString(logged);
    }

    // A call report counts once per incident per duty, and only with a title or description.
    CallReportFacts report{"inc1", "scene1", true, "", ""};
    AchievementsGranter::NotifyCallReportSaved(report);
    report.title = "Fire at the docks";
    AchievementsGranter::NotifyCallReportSaved(report);
    AchievementsGranter::NotifyCallReportSaved(report);
    EXPECT_EQ(calls(), std::vector<std::string>{"achiv_form+1"});
    // A new duty forgets which incidents were counted, so the same report gives a step again. The
    // calls() after it throws away whatever the start of the duty itself asked for.
    AchievementsGranter::OnDutyStarted();
    calls();
    AchievementsGranter::NotifyCallReportSaved(report);
    EXPECT_EQ(calls(), std::vector<std::string>{"achiv_form+1"});

    // Big fires advance by the cells put out since the last report.
    for (int i = 0; i < 7; ++i) AchievementsGranter::IncreaseBigFireExtinguishCounter();
    AchievementsGranter::NotifyIncidentResolved("rep_bigfire", {});
    for (int i = 0; i < 5; ++i) AchievementsGranter::IncreaseBigFireExtinguishCounter();
    AchievementsGranter::NotifyIncidentResolved("rep_bigfire", {"road"});
    EXPECT_EQ(calls(), (std::vector<std::string>{"achiv_envmerit+7", "achiv_envmerit+5", "achiv_driving+1"}));

    // The stepped achievements carry their service targets.
    std::map<std::string, int32_t> steps;
    for (const auto& a : AchievementsGranter::All()) steps[a.id] = a.steps;
    const std::map<std::string, int32_t> stepped{{"achiv_driving", 50}, {"achiv_meds", 50}, {"achiv_fires", 50},
                                                 {"achiv_envmerit", 50}, {"achiv_virtuti", 50}, {"achiv_form", 10},
                                                 {"achiv_last_kills", 1000}};
    for (const auto& [id, target] : steps)
        EXPECT_EQ(target, stepped.count(id) ? stepped.at(id) : 0) << id;
    // The map merges equal ids, so this also fails if an id appears twice among the 27.
    EXPECT_EQ(steps.size(), 27u);
}

TEST_F(RosterTest, HeartAndMemorialReadTheHospitalAndTheFallen) {
    RecordingAchievements service;
    AchievementsGranter::service = &service;
    // Three health values are tried, each with one patient in hospital, and just one of them may
    // ask for the achievement.
    for (float hp : {0.0f, 51.0f, 50.0f}) {
        auto m = Member<Medic>();
        m->hp = hp;
        game->injuredMembers = {m};
        AchievementsGranter::CheckHeart();
    }
    EXPECT_EQ(service.calls, std::vector<std::string>{"achiv_heart"});
    service.calls.clear();

    IOnsiteScene a, b;
    Squad squad;
    // Each fallen member is stored with the scene of the death. The two rounds differ only in
    // that: two scenes first, then one scene for both. Exactly one of them may ask for the
    // memorial.
    squad.deadMembers = {{Member<Medic>(), &a}, {Member<Medic>(), &b}};
    AchievementsGranter::CheckMemorial(squad);
    squad.deadMembers = {{Member<Medic>(), &a}, {Member<Medic>(), &a}};
    AchievementsGranter::CheckMemorial(squad);
    EXPECT_EQ(service.calls, std::vector<std::string>{"achiv_memorial"});
}

// Needs no fixture: the list of achievements and the packaged language file are read directly,
// without a game or a catalogue.
TEST(RosterTexts, EveryAchievementAndRosterTextHasItsEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    for (const auto& a : AchievementsGranter::All()) {
        keys.push_back("text.names." + a.id);
        keys.push_back("text.descriptions." + a.id);
    }
    // The texts with {0} and {1} are looked up before the service names are filled in, so the
    // table holds the form with the placeholders and not the finished sentence seen in the refusal
    // test.
    for (const char* k :
         {"cantChangeVehicleType", "Can't assign a {0} vehicle in a {1} squad",
          "Can't put a {0} team member in a {1} squad", "This squad is full", "SoldierGearWarning",
          "Can't assign a {0} gear in a {1} team member", "No members and no vehicle assigned to squad",
          "No members assigned", "Some members of this squad cannot be transported on this type of vehicle.",
          "Members of this squad cannot go on a duty alone.", "TeamMemberHealed", "TeamMemberHealedPandemic",
          "lostAllUnitsMedics", "lostAllUnitsFire", "lostAllUnitsPolice", "UnnamedCall"})
        keys.push_back(std::string("text.descriptions.") + k);
    for (const auto& key : keys) {
        // Must stop the test on a missing key: `table` is const, and its operator[] may not be
        // used with a key that is not there.
        ASSERT_TRUE(table.contains(key)) << key;
        EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
