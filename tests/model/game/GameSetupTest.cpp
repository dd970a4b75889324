/*
 * Exercises how a game is created or restored and then filled with people, squads and shops,
 * mostly through the static functions of `LevelDataHelper`, aliased `H`. `H::Init` has overloads:
 * two district sets make a new game, a stored game plus an output variable validate a save, and no
 * arguments tries the default save first. Input reaches these calls through process-wide state
 * (`NewGameChoices::Current()`, the catalogue, the shared services and settings), so the fixture
 * resets it around each test. Results are read from the returned `LevelData`, from captured log
 * lines and from event handlers. Tests that fetch neighbours also step engine frames by hand,
 * because the answer arrives after `Init` has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/state/GameStateManager.h"
#include "app/config/GameConfig.h"
#include "app/saves/SaveFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Paths.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "foundation/random/RandomSource.h"
#include "../GameStateFixture.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/game/ModelText.h"
#include "model/game/NewGameChoices.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/people/TeamMemebersShopRefiller.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"
#include "tests/model/TemporaryPaths.h"
#include "model/people/PersonDetails.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using H = LevelDataHelper;
using Dificulty = LevelData::Dificulty;

namespace {

// A game set-up with its own user folder, a small vehicle catalogue and fresh
// new-game choices.
class GameSetupTest : public GameStateTest {
protected:
    // The packaged catalogue (members need its gear) and three test vehicles.
    static void SetUpTestSuite() {
        // The catalogue is a singleton shared by the whole suite, so it is emptied before loading
        // and again after the last test. The test vehicles are added after `LoadAllTypes`, next to
        // the packaged ones.
        GameContent& c = GameContent::instance();
        c.Clear();
        c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
        c.LoadAllTypes();
        // The prefix added below turns "car" into `t_car`, and so on. One type is for land, one
        // for water and one for both, which the tests about dry cities rely on. Ids such as
        // `t_gone` and `t_missing` are deliberately absent here.
        for (auto [id, terrain] : {std::pair{"car", "road"}, std::pair{"boat", "water"},
                                   std::pair{"amph", "water_road"}}) {
            auto type = std::make_shared<VehicleType>();
            type->Id = std::string("t_") + id;
            type->Terrain = terrain;
            type->TeammembersSeats = 2;
            c.allTypeVehicle.push_back(type);
        }
    }
    static void TearDownTestSuite() { GameContent::instance().Clear(); }
    void SetUp() override {
        // The base fixture is set up first and torn down last, so what this class adds lives
        // inside its lifetime.
        GameStateTest::SetUp();
        paths = std::make_unique<TemporaryPaths>("game-setup", CONTROLROOM_DATA_DIR);
        // A fatal failure here makes GoogleTest skip the test body, while `TearDown` still runs.
        // That is why `TearDown` resets `paths` without using what it points to.
        ASSERT_TRUE(paths->configured);
        root = paths->root;
        // `H::Init` reads these choices from process-wide state, so a value left by another test
        // would end up in the next game made.
        NewGameChoices::Current() = {};
        PersonDetails::Builder::InitializeNames(std::string("Default"));
    }
    // Undoes the static state the tests touch. `selectedSquad` holds a shared pointer, so without
    // the reset a squad would outlive its game, and a translator left in place would change the
    // texts later tests see.
    void TearDown() override {
        NewGameChoices::Current() = {};
        PersonDetails::Builder::names.reset();
        H::selectedSquad.reset();
        ModelText::SetTranslator(nullptr);
        paths.reset();
        GameStateTest::TearDown();
    }

    // Sets the type id without looking it up in the catalogue, so a test can also build a vehicle
    // whose type does not exist.
    static std::shared_ptr<VehicleInstance> Vehicle(const std::string& id) {
        auto v = std::make_shared<VehicleInstance>();
        v->ofTypeId = id;
        return v;
    }
    // A squad of the game with a vehicle and one member, linked both ways.
    std::shared_ptr<Squad> AddSquad(const std::string& vehicleId, const std::string& name) {
        // `AssignSquad` takes a plain pointer; ownership comes from the game's three lists, which
        // share the squad, the vehicle and the member. Call order fixes the list positions that
        // tests index later.
        auto squad = std::make_shared<Squad>();
        squad->Name = name;
        auto vehicle = Vehicle(vehicleId);
        vehicle->AssignSquad(squad.get());
        auto member = std::make_shared<Policeman>();
        member->AssignSquad(squad.get());
        game->squads.push_back(squad);
        game->vehicles.push_back(vehicle);
        game->members.push_back(member);
        return squad;
    }

    std::unique_ptr<TemporaryPaths> paths;
    fs::path root;
};

// A missing person counts as false instead of being dereferenced, so a failed creation shows up as
// a failed expectation.
bool IsAdultMan(const std::shared_ptr<PersonDetails>& p) {
    return p && p->appearance.age == PeopleEnums::Age::ADULT && p->appearance.sex == PeopleEnums::Sex::MALE;
}

TEST_F(GameSetupTest, NewGameMakesItsPersonsFolderAndCallQueue) {
    LogCapture log;
    // The typed empty pointers select the overload that makes a new game; its other two-argument
    // form takes a stored game. Null districts are accepted and still give a complete game.
    auto made = H::Init(std::shared_ptr<DistrictsData>(), std::shared_ptr<DistrictsData>());
    ASSERT_TRUE(made);
    EXPECT_TRUE(IsAdultMan(made->player));
    EXPECT_TRUE(IsAdultMan(made->boss));
    EXPECT_TRUE(IsAdultMan(made->articleSender));
    EXPECT_EQ(made->boss->hatType, HatType::DISPATCHER);
    // Compares pointers: the two must be separate person objects, whatever names they drew.
    EXPECT_NE(made->player, made->articleSender);
    EXPECT_TRUE(made->dlcPandemic);
    EXPECT_TRUE(fs::is_directory(SaveFolder::Path()));
    ASSERT_TRUE(made->callGenerator);
    EXPECT_EQ(made->GetCallGenerator(), made->callGenerator);
    // `SetUp` emptied the choices, so this is the fallback difficulty and not a selection.
    EXPECT_EQ(made->dificulty, Dificulty::NORMAL) << "no difficulty chosen";
    EXPECT_FALSE(made->freeGameCitySugestionOsmId);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "New save generated."));
}

// Choices are consumed by the game they were made for. The first `Init` must take all of them and
// leave nothing behind, so a second `Init` straight afterwards gives a default game.
TEST_F(GameSetupTest, NewGameTakesTheWindowChoicesOnce) {
    NewGameChoices& c = NewGameChoices::Current();
    c.difficultySelected = Dificulty::HARD;
    // Larger than a 32-bit integer can hold (at most 4294967295 unsigned), so a narrowing anywhere
    // between the choice, the game and the log line would change the number and fail the checks
    // below.
    c.freeGameCitySugestionOsmId = 1234567890123LL;
    c.startDate = NewGameChoices::StartDate{5, 17};
    c.forceAreaExpand = false;
    c.enable911Calls = true;
    c.answerCalls = false;
    c.incidentsMultiplier = 2.5f;

    LogCapture log;
    auto first = H::Init(std::shared_ptr<DistrictsData>(), std::shared_ptr<DistrictsData>());
    EXPECT_EQ(first->dificulty, Dificulty::HARD);
    ASSERT_TRUE(first->freeGameCitySugestionOsmId);
    EXPECT_EQ(first->freeGameCitySugestionOsmId->value, 1234567890123LL);
    EXPECT_TRUE(log.Contains("result.freeGameCitySugestionOsmId =1234567890123"));
    EXPECT_EQ(first->monthFreeGameCustomize, 5);
    EXPECT_EQ(first->dayFreeGameCustomize, 17);
    EXPECT_FALSE(first->forceAreaExpand);
    EXPECT_TRUE(first->are991CallsEnable);
    EXPECT_FALSE(first->answerCalls);
    EXPECT_FLOAT_EQ(first->incidentsMultiplier, 2.5f);

    // Everything was cleared: the next game has the defaults.
    auto second = H::Init(std::shared_ptr<DistrictsData>(), std::shared_ptr<DistrictsData>());
    // Comparing with a fresh `LevelData` keeps these checks valid if a default changes. The
    // difficulty and the two date fields are compared with fixed values instead.
    const LevelData defaults;
    EXPECT_EQ(second->dificulty, Dificulty::NORMAL);
    EXPECT_FALSE(second->freeGameCitySugestionOsmId);
    EXPECT_EQ(second->monthFreeGameCustomize, -1);
    EXPECT_EQ(second->dayFreeGameCustomize, -1);
    EXPECT_EQ(second->forceAreaExpand, defaults.forceAreaExpand);
    EXPECT_EQ(second->are991CallsEnable, defaults.are991CallsEnable);
    EXPECT_EQ(second->answerCalls, defaults.answerCalls);
    EXPECT_FLOAT_EQ(second->incidentsMultiplier, defaults.incidentsMultiplier);
}

TEST_F(GameSetupTest, PlayerNameIsTakenOnlyWhenBothPartsDifferFromThePlaceholders) {
    // Stands in for the language texts: the last-name key gives "Surname" and other keys give
    // "First name". These are the placeholder texts a typed name is compared with.
    ModelText::SetTranslator([](const std::string& key) {
        return key == "text.descriptions.LastName" ? std::string("Surname") : std::string("First name");
    });
    struct Case {
        std::string first, last;
        bool taken;
    };
    // Comparison with the placeholders ignores case: "SURNAME" matches "Surname", so Anna is
    // refused along with it. An empty part also refuses the pair. Both parts have to be real for
    // either to be used.
    for (const Case& c : {Case{"Anna", "Nowak", true}, Case{"Anna", "SURNAME", false}, Case{"first NAME", "Nowak", false},
                          Case{"", "Nowak", false}, Case{"Anna", "", false}}) {
        // Both parts are written again in each round, so what a refused round leaves in the
        // choices cannot affect the next one.
        NewGameChoices::Current().firstName = c.first;
        NewGameChoices::Current().lastName = c.last;
        auto made = H::Init(std::shared_ptr<DistrictsData>(), std::shared_ptr<DistrictsData>());
        if (c.taken) {
            EXPECT_EQ(made->player->name, c.first);
            EXPECT_EQ(made->player->surname, c.last);
            EXPECT_TRUE(IsAdultMan(made->player));
            EXPECT_EQ(made->NamePersonFreeGame, c.first);
            // A name that was taken is also removed from the choices, so it cannot be given to the
            // player of a later game.
            EXPECT_TRUE(NewGameChoices::Current().firstName.empty());
            EXPECT_TRUE(NewGameChoices::Current().lastName.empty());
        } else {
            EXPECT_TRUE(made->NamePersonFreeGame.empty()) << c.first << "/" << c.last;
            // Tests the pair and not each part, because a randomly drawn person may happen to
            // share one of the two names.
            EXPECT_FALSE(made->player->name == c.first && made->player->surname == c.last);
        }
    }
}

TEST_F(GameSetupTest, ScenarioGetsNormalDifficultyAndOnlyItsMissingPersons) {
    // The window choice is EXPERT and the stored value is HARD. Since neither is NORMAL, the
    // NORMAL expected below shows that a scenario ignores both sources.
    NewGameChoices::Current().difficultySelected = Dificulty::EXPERT;
    auto stored = std::make_shared<LevelData>();
    stored->dificulty = Dificulty::HARD;
    stored->are991CallsEnable = true;
    // This boss is a bare object that `ScenarioLevelData` must keep as it is. The player and the
    // article sender are left null, so those are the persons it has to create.
    auto boss = std::make_shared<PersonDetails>();
    stored->boss = boss;
    LogCapture log;
    auto prepared = H::ScenarioLevelData(std::shared_ptr<DistrictsData>(), stored);
    // The stored object is completed in place and returned; no copy is made. Callers that keep the
    // pointer they passed in see the changes too.
    EXPECT_EQ(prepared, stored);
    EXPECT_EQ(prepared->dificulty, Dificulty::NORMAL);
    EXPECT_EQ(prepared->boss, boss);
    EXPECT_TRUE(IsAdultMan(prepared->player));
    EXPECT_TRUE(IsAdultMan(prepared->articleSender));
    ASSERT_TRUE(prepared->callGenerator);
    // A scenario gets one district set, and it serves as both the playable districts and the
    // neighbours.
    EXPECT_EQ(prepared->districtsData, prepared->neighboursData);
    EXPECT_TRUE(fs::is_directory(SaveFolder::Path()));
    EXPECT_TRUE(log.Contains("<color=orange>LevelDataHelper Init for scenario</color>"));
}

TEST_F(GameSetupTest, StoredGameIsValidatedOrRefused) {
    // `out` starts out non-null, so finding null afterwards proves that `Init` wrote the refusal
    // and did not just leave the variable alone.
    std::shared_ptr<LevelData> out = game;
    H::Init(std::shared_ptr<LevelData>(), out);
    EXPECT_EQ(out, nullptr) << "no stored game";

    // Read from a save: the squads' back-references are not stored.
    auto squad = AddSquad("t_car", "A");
    // Going through text gives new objects that share nothing with `game`. The links from member
    // and vehicle to squad checked below must therefore have been rebuilt by `Init`.
    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(*game));
    ASSERT_TRUE(loaded);
    // Shortens the list as a save with fewer groups would have it; `Init` must bring it back to
    // `kUnitGroupCount`, since code that indexes groups relies on that length.
    loaded->unitGroups.resize(3);
    H::Init(loaded, out);
    ASSERT_EQ(out, loaded);
    EXPECT_EQ(out->unitGroups.size(), LevelData::kUnitGroupCount);
    ASSERT_EQ(out->squads.size(), 1u);
    EXPECT_EQ(out->members[0]->assignedSquad.lock(), out->squads[0]);
    EXPECT_EQ(out->vehicles[0]->assignedSquad.lock(), out->squads[0]);
    // The reserve consists of members without a squad. If the back-reference were not restored,
    // the squad's one member would show up here as well as in the squad.
    EXPECT_TRUE(out->ReserveMembers().empty());

    // A short save of a free game without a city id cannot get its neighbours back.
    loaded->createShortsSaveWitchOutBounds = true;
    LogCapture log;
    // The same game passed a moment ago, so the flag alone causes the refusal: it asks for the
    // neighbours to be loaded again, and there is no city id to load them by.
    H::Init(loaded, out);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "saveGameData.freeGameCitySugestionOsmId is null but shoud not be"));
}

// In a campaign the neighbours of a short save are looked up by city name, so the name becomes
// part of a file path. Names with a slash and the empty name must end in a refused game and an
// error, not in a file read from elsewhere.
TEST_F(GameSetupTest, StoredCampaignCityNameCannotLeaveTheDistrictsFolder) {
    game->createShortsSaveWitchOutBounds = true;
    game->campaignData->isCampaignPlay = true;
    for (const std::string name : {"../../Config/dispatchers", "", "a/b"}) {
        game->campaignData->campaignCityName = name;
        std::shared_ptr<LevelData> out = game;
        LogCapture log;
        H::Init(game, out);
        EXPECT_EQ(out, nullptr) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelData Init from save createShortsSaveWitchOutBounds")) << name;
        EXPECT_TRUE(log.Contains("Load from BuiltinMaps"));
    }
}

TEST_F(GameSetupTest, DefaultGameComesFromTheSaveFolderOrIsNew) {
    // An output stream does not create folders, so the save folder has to exist before
    // `default.json` is written below.
    ASSERT_TRUE(SaveFolder::Ensure());
    const std::string path = SaveFolder::Path() + "/default.json";
    {
        LogCapture log;
        auto made = H::Init();
        ASSERT_TRUE(made);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "New save generated.")) << "no default.json";
    }
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // `Init` reads it. The text breaks off after a readable `money` of 12; expecting the default
    // money shows that nothing from a damaged file is kept.
    std::ofstream(path) << "{ \"money\": 12, broken";
    {
        LogCapture log;
        auto made = H::Init();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->money, LevelData().money);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "New save generated."));
    }
    // A readable default save wins over a new game. The amount differs from a fresh game's, and
    // the two groups show that this path also restores the group count.
    game->money = 4321;
    game->unitGroups.resize(2);
    Serializer::SaveObjectGraph(path, *game);
    {
        LogCapture log;
        auto made = H::Init();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->money, 4321);
        EXPECT_EQ(made->unitGroups.size(), LevelData::kUnitGroupCount);
        EXPECT_FALSE(log.Contains("New save generated."));
    }
}

// Runs the squad generator on a free game, a campaign and a scenario, and expects the same five
// squads, crews and district order from each.
TEST_F(GameSetupTest, EveryKindOfNewGameStartsWithTheSquadsOfItsFirstCareerPoint) {
    std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/three_districts.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Kind {
        const char* name;
        std::function<std::shared_ptr<LevelData>(std::shared_ptr<DistrictsData>)> make;
    };
    // The campaign is made like a free game and marked afterwards. The mark is set before
    // `GenerateSquads` runs, so the generator sees it.
    const std::vector<Kind> kinds{
        {"free game", [](auto d) { return H::Init(d, d); }},
        {"campaign", [](auto d) {
             auto g = H::Init(d, d);
             g->campaignData->isCampaignPlay = true;
             return g;
         }},
        {"scenario", [](auto d) { return H::ScenarioLevelData(d, std::make_shared<LevelData>()); }},
    };
    services->cityCareerPoints = 1;
    for (const Kind& kind : kinds) {
        // Parsed again for each kind, so no round gets district objects that an earlier game has
        // already changed.
        auto districts = DistrictsData::FromJson(text);
        ASSERT_TRUE(districts) << kind.name;
        game = kind.make(districts);
        ASSERT_TRUE(game && game->spawnNewSquads) << kind.name;
        // The services outlive a round. Without clearing them, the second kind would see ten
        // spawned squads instead of five, and districts of the previous game.
        services->landDistricts.clear();
        services->spawned.clear();
        for (const auto& area : districts->Districts())
            services->landDistricts.push_back(services->NewDistrict(area->Name()));
        const std::size_t n = services->landDistricts.size();
        ASSERT_GE(n, 2u) << kind.name;

        InitialSquadGenerator().GenerateSquads(*game);
        std::vector<std::string> vehicles, ids;
        for (const auto& [squad, district] : services->spawned) {
            vehicles.push_back(squad->vehicle->ofTypeId);
            ids.push_back(squad->squadId);
            // Squads start with a full crew: the expected size comes from the squad's own maximum,
            // not from a fixed number.
            EXPECT_EQ(static_cast<int>(squad->members.size()), squad->MaxMemberCount()) << kind.name;
        }
        EXPECT_EQ(vehicles, (std::vector<std::string>{"ve_polcar", "ve_polvan", "ve_medvan", "ve_medtrans",
                                                      "ve_firetruck"}))
            << kind.name;
        EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5"})) << kind.name;
        EXPECT_EQ(game->squads.size(), 5u) << kind.name;
        EXPECT_EQ(game->vehicles.size(), 5u) << kind.name;
        // Squads are dealt out to the districts in turn. With three districts, squads 0 to 4 go to
        // districts 0, 1, 2, 0, 1.
        for (std::size_t i = 0; i < services->spawned.size(); ++i)
            EXPECT_EQ(services->spawned[i].second, services->landDistricts[i % n]) << kind.name << " squad " << i;
        // A district that received two squads is still recorded once, so the count equals the
        // number of districts and not of squads.
        EXPECT_EQ(game->districtsNamesWithInitializedSquads.size(), n) << kind.name;
    }
}

TEST_F(GameSetupTest, EachNewGameHasItsOwnCopyOfTheShopRanges) {
    settings.membersAvailability.police = {3, 5};
    // Bare `nullptr` works here because the overload for stored games writes to its second
    // argument, and `nullptr` cannot bind to such a reference.
    auto first = H::Init(nullptr, nullptr);
    first->ModifyMemberAvailability("police", 9, 9);
    auto second = H::Init(nullptr, nullptr);
    ASSERT_NE(first->membersAvailability, second->membersAvailability);
    // Changing the first game's range to 9..9 must leave the settings at 3..5. If the games shared
    // the settings' object, the second one would start with the first one's change.
    EXPECT_EQ(second->membersAvailability->police, ConfigVector2Int(3, 5));
}

TEST_F(GameSetupTest, CustomiseWindowChoicesAreCopiedOnlyWhenMade) {
    NewGameChoices::Current().answerCalls = false;
    LevelData target;
    // A value that differs from the choice's side: no multiplier was chosen, so the 3 already in
    // the target must survive the copy.
    target.incidentsMultiplier = 3;
    H::GetDataFromCustomizeGameWindow(target);
    EXPECT_FALSE(target.answerCalls);
    EXPECT_FLOAT_EQ(target.incidentsMultiplier, 3);
    EXPECT_EQ(target.monthFreeGameCustomize, -1);
    EXPECT_FALSE(NewGameChoices::Current().answerCalls);
}

TEST_F(GameSetupTest, CityWithoutWaterOffersNoWaterVehiclesButKeepsThemUnlocked) {
    // A reference to the game's own list, so the size check after the dry visit measures the real
    // unlocks and not a copy.
    auto& unlocked = game->progressData->unlockedVehicles;
    unlocked = {Vehicle("t_boat"), Vehicle("t_car"), Vehicle("t_amph"), Vehicle("t_gone")};
    services->hasWater = true;
    EXPECT_EQ(H::GetAvailableVehicles().size(), 4u);
    // Without a known city nothing is dropped.
    {
        // Replaces the model services for this block, and the ones with the city are back once it
        // ends.
        ModelServicesSwap<> none;
        EXPECT_EQ(H::GetAvailableVehicles().size(), 4u);
    }

    services->hasWater = false;
    // Both `t_boat` and `t_amph` drop out, so being able to drive on roads does not save a vehicle
    // that also uses water. `t_gone` stays because its id has no type to tell its terrain from.
    // The order of the rest is kept.
    auto offered = H::GetAvailableVehicles();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0]->ofTypeId, "t_car");
    EXPECT_EQ(offered[1]->ofTypeId, "t_gone");
    EXPECT_EQ(unlocked.size(), 4u) << "a visit to a dry city loses no unlock";
    services->hasWater = true;
    EXPECT_EQ(H::GetAvailableVehicles().size(), 4u);
}

TEST_F(GameSetupTest, ShopsAreAnnouncedInOrder) {
    game->progressData->unlockedVehicles = {Vehicle("t_car")};
    std::vector<std::string> order;
    // Declared after `order` and so destroyed before it, which matters because the handlers write
    // to that vector by reference.
    std::vector<engine::Subscription> subs;
    subs.push_back(H::UpdateTeamMemberShop.Subscribe([&](const auto& shop) {
        // Compares addresses: the event passes the game's own shop list and not a copy.
        EXPECT_EQ(&shop, &game->buyableMembers);
        order.push_back("MemberShop");
    }));
    subs.push_back(H::UpdateTeamMemberReserve.Subscribe([&](const auto&) { order.push_back("MemberReserve"); }));
    subs.push_back(H::UpdateVehicleShop.Subscribe([&](const auto& list) {
        EXPECT_EQ(list, game->progressData->unlockedVehicles);
        order.push_back("VehicleShop");
    }));
    subs.push_back(H::UpdateVehicleReserve.Subscribe([&](const auto&) { order.push_back("VehicleReserve"); }));
    {
        LogCapture log;
        H::PopulateShops();
        // A missing listener for the squad bundles is a normal state and is logged as information,
        // not as an error.
        EXPECT_TRUE(log.Contains(LogLevel::Info, "PredefinedSquadListUpdate event is null in PopulateShops"));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "PredefinedSquadListUpdate event is null in PopulateShops"));
    }
    // Subscribed after the first run, so "Bundles" is expected once, at the very end: four entries
    // from the first call, four from the second, then this one, nine in all.
    subs.push_back(H::PredefinedSquadListUpdate.Subscribe([&] { order.push_back("Bundles"); }));
    LogCapture log;
    H::PopulateShops();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    const std::vector<std::string> once{"MemberShop", "MemberReserve", "VehicleShop", "VehicleReserve"};
    std::vector<std::string> expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    expected.push_back("Bundles");
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(game->buyableMembers.empty());
}

TEST_F(GameSetupTest, VehicleShopWithoutProgressOrGameLogsItsErrors) {
    // The two failures are told apart by their messages: a game without progress logs one, and no
    // game at all logs the other. Separate captures keep the first message from satisfying the
    // second check.
    game->progressData = nullptr;
    {
        LogCapture log;
        H::PopulateVehicleShop();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "??? StartWitch MultiDistrict PopulateVehicleShop if"));
        EXPECT_FALSE(log.Contains("levelData != null\""));
    }
    game = nullptr;
    LogCapture log;
    H::PopulateVehicleShop();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "??? StartWitch MultiDistrict  PopulateVehicleShop levelData != null"));
}

TEST_F(GameSetupTest, ShopRefillGrowsEachKindToItsTarget) {
    using Shop = TeamMemebersShopRefiller::Shop;
    // Ranges with equal ends leave nothing to chance, so the counts below can be exact. Dogs,
    // robots and doctors have non-zero ranges here so that only the missing unlock can explain a
    // count of zero.
    ShopTeamMembersAvailability a;
    a.police = {3, 3};
    a.medic = {0, 0};
    a.fire = {0, 0};
    a.doc = {2, 2};
    a.polSerg = a.fireSerg = {0, 0};
    a.dog = a.robot = {1, 1};
    a.dispatcher = {0, 0};
    ProgressData progress;

    // Two sergeants count as policemen: the target of 3 is already met.
    Shop shop{std::make_shared<PoliceSergeant>(), std::make_shared<PoliceSergeant>(), std::make_shared<Policeman>()};
    // A population of 9999 is just under one step of the scale, so k = 9999 / 10000 = 0 and the
    // target is the plain draw of 3.
    TeamMemebersShopRefiller().Refill(shop, 9999, a, progress);
    EXPECT_EQ(shop.size(), 3u);
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<Dog>(shop), 0) << "no dog without the unlock";
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<Doctor>(shop), 0) << "no doctor without the unlock";

    // Population 25000 over a scale of 10000: k = 2, a draw of 2 doctors gives 6.
    progress.advancedMembersUnlock = true;
    progress.dogUnlock = true;
    Shop grown;
    // The target is the draw times k + 1. With k = 2, police get 3 * 3 = 9, doctors 2 * 3 = 6 and
    // dogs 1 * 3 = 3. Robots stay at zero because neither unlock set above covers them.
    TeamMemebersShopRefiller().Refill(grown, 25000, a, progress);
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<Doctor>(grown), 6);
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<Policeman>(grown), 9);
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<Dog>(grown), 3);
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<DefuseRobot>(grown), 0);
    a.dispatcher = {1, 1};
    // A fresh `ProgressData` has no unlocks and a population of 0 gives k = 0, so the one
    // dispatcher comes from the range alone.
    TeamMemebersShopRefiller().Refill(grown, 0, a, ProgressData());
    EXPECT_EQ(TeamMemebersShopRefiller::CountAvailable<Dispatcher>(grown), 1) << "dispatchers always";
    for (const auto& p : grown) EXPECT_TRUE(p && p->appearance) << "rolled as new";

    // The range is drawn inclusively at both ends.
    struct TopOfRange : IRandomSource {
        float Value() override { return 0.5f; }
        int Range(int lo, int hi) override { return hi > lo ? hi - 1 : lo; }
        float Range(float lo, float) override { return lo; }
    } top;
    GameRandom::SetShared(&top);
    a.police = {3, 5};
    Shop drawn;
    TeamMemebersShopRefiller::CreateMembers<Policeman>(a.police, drawn, 0, 10000);
    // The shared source points to a local object, so it is taken back before that object goes out
    // of scope.
    GameRandom::SetShared(nullptr);
    EXPECT_EQ(drawn.size(), 5u);
}

// Validates a game with one usable squad and two that must go for different reasons: `t_gone` has
// no type, while `t_boat` has one but the city has no water districts.
TEST_F(GameSetupTest, StoredSquadsTheCatalogueOrCityCannotCarryAreRemoved) {
    auto car = AddSquad("t_car", "Car");
    auto boat = AddSquad("t_boat", "Boat");
    auto gone = AddSquad("t_gone", "Gone");
    // The boat squad is also in a unit group and is the selected squad. Removing it has to clear
    // those references too, or the game would keep using a deleted squad.
    game->unitGroups[2] = std::make_shared<std::vector<std::shared_ptr<Squad>>>(std::vector{boat, car});
    game->vehicles.push_back(Vehicle("t_missing"));
    game->progressData->unlockedVehicles = {Vehicle("t_missing"), Vehicle("t_boat")};
    H::selectedSquad = boat;
    int squadLists = 0;
    // The handler expects the final list. An announcement after each single removal would show a
    // list that still holds a squad due to go, and would raise the count above one.
    auto sub = H::SquadListUpdate.Subscribe([&](const H::SquadList& l, bool down) {
        EXPECT_EQ(l, (H::SquadList{car}));
        EXPECT_FALSE(down);
        ++squadLists;
    });

    LogCapture log;
    H::ValidateSavedSquads();
    EXPECT_EQ(game->squads, (H::SquadList{car}));
    EXPECT_EQ(squadLists, 1) << "one announcement after the removals";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "removed squad with non-existing vehicle: t_gone"));
    // The wording is shared with the unknown type, although this vehicle's type exists; here the
    // cause is the lack of water districts.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "removed squad with non-existing vehicle: t_boat"));
    // Groups are numbered from 1 in the log, so index 2 appears as group 3.
    EXPECT_TRUE(log.Contains("Squad Boat deleted from unit group 3"));
    EXPECT_EQ(*game->unitGroups[2], (H::SquadList{car}));
    EXPECT_EQ(H::selectedSquad, nullptr);

    // The boat returned to the reserve and stays (its type is known); the
    // vehicles of unknown types are gone from the roster and the unlocks.
    std::vector<std::string> vehicles;
    for (const auto& v : game->vehicles) vehicles.push_back(v->ofTypeId);
    EXPECT_EQ(vehicles, (std::vector<std::string>{"t_car", "t_boat"}));
    EXPECT_TRUE(game->vehicles[1]->assignedSquad.expired());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "removed non-existing vehicle: t_missing"));
    ASSERT_EQ(game->progressData->unlockedVehicles.size(), 1u);
    EXPECT_EQ(game->progressData->unlockedVehicles[0]->ofTypeId, "t_boat");
    // Each removed squad had one member. They lose their squad but stay in the game, even where
    // the vehicle itself was dropped.
    EXPECT_EQ(game->ReserveMembers().size(), 2u) << "the crews of both removed squads";

    // With water districts a boat squad stays.
    AddSquad("t_boat", "Boat2");
    services->hasWaterDistricts = true;
    // The handler above is still subscribed and accepts a list with just the car squad. A
    // validation that removes nothing must therefore stay silent, since announcing two squads
    // would fail there.
    H::ValidateSavedSquads();
    EXPECT_EQ(game->squads.size(), 2u);
}

}  // namespace

namespace {

// A routine that answers after two frames.
engine::Routine AnswerLater(std::shared_ptr<WebServiceAnswer> answer, bool ok, std::string text) {
    co_yield nullptr;
    co_yield nullptr;
    // Written after the last wait. The caller shares this object and reads the outcome from it
    // once the routine has ended.
    answer->ok = ok;
    answer->text = std::move(text);
    answer->error = ok ? "" : "server down";
}

TEST_F(GameSetupTest, StoredFreeGameIsHandedOutAtOnceWhileItsNeighboursAreFetched) {
    // The fetch runs as a routine over engine frames, so the engine, a fixed time step and the
    // game state manager must be in place before `Init` starts it.
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    GameStateManager::Create(StartOption::DontStart);
    engine::Engine::Frame();

    game->createShortsSaveWitchOutBounds = true;
    game->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(42);
    // Answers with a failure, so the frames below lead to the warning and leave the neighbours
    // unset.
    services->request = [](std::shared_ptr<WebServiceAnswer> answer) { return AnswerLater(answer, false, ""); };
    std::shared_ptr<LevelData> out;
    LogCapture log;
    H::Init(game, out);
    EXPECT_EQ(out, game) << "handed out before the request ends";
    // The order is cache first, then the service: both saw city 42 because the cache had nothing
    // to give.
    EXPECT_EQ(services->cacheAsked, std::vector<int64_t>{42});
    EXPECT_EQ(services->requested, std::vector<int64_t>{42});
    EXPECT_TRUE(H::GetDistrictsDataRoutineIsActive());
    EXPECT_TRUE(log.Contains("try load from cache or dowload"));
    EXPECT_TRUE(log.Contains("GetDistrictsDataPart1"));
    EXPECT_FALSE(log.Contains("GetDistrictsDataPart2"));
    // The answer needs two frames; the others leave room for the fetching routine to notice it and
    // log the result.
    for (int i = 0; i < 4; ++i) engine::Engine::Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelDataHelper GetDistrictsData LocToDistricts service failed: server down"));
    EXPECT_EQ(game->neighboursData, nullptr) << "left as stored";

    // The developer switch skips the cache.
    settings.skipCache = true;
    H::Init(game, out);
    // Still one question to the cache after two calls of `Init`, while the requests went from one
    // to two.
    EXPECT_EQ(services->cacheAsked.size(), 1u);
    EXPECT_EQ(services->requested.size(), 2u);
    // The second request is still waiting at this point, so the engine is reset before the test's
    // objects go away. The time step is put back as well, since the clock is shared with later
    // tests.
    engine::Engine::Reset();
    engine::Time::SetFixedStep(0);
}

}  // namespace

namespace {

// Makes two districts of which the first has no country code, so code that looks at the first
// district alone finds no country. The shares differ between the two for white and are equal for
// afam, which makes an average recognisable.
std::shared_ptr<DistrictsData> TwoDistricts(const std::string& isoCode) {
    auto data = std::make_shared<DistrictsData>();
    for (int i = 0; i < 2; ++i) {
        auto d = std::make_shared<DistrictBounds>();
        d->id = i + 1;
        d->isoCode = i == 0 ? "" : isoCode;
        d->races.white = i == 0 ? 50 : 30;
        d->races.afam = 30;
        data->areas.push_back(d);
    }
    return data;
}

TEST_F(GameSetupTest, TwoDistrictGameTakesTheNamesAndMixOfItsCountry) {
    auto districts = TwoDistricts("PL");
    auto neighbours = TwoDistricts("PL");
    // A third neighbour makes the two counts differ, so the log lines would show it if the two
    // sets were swapped.
    neighbours->areas.push_back(std::make_shared<DistrictBounds>());
    LogCapture log;
    auto made = H::Init(districts, neighbours);
    EXPECT_EQ(made->districtsData, districts);
    EXPECT_EQ(made->neighboursData, neighbours);
    EXPECT_TRUE(log.Contains("neighboursData areas = 3"));
    EXPECT_TRUE(log.Contains("districtsData areas = 2"));
    ASSERT_TRUE(PersonDetails::Builder::names);
    // `SetUp` loaded the "Default" names, so this shows that `Init` replaced them with those for
    // the country code.
    EXPECT_EQ(PersonDetails::Builder::names->fileName, "Poland");
    // The chances are cumulative averages over the districts. White is (50 + 30) / 2 = 40, giving
    // 0.40; afam is (30 + 30) / 2 = 30 and is added on top, giving 0.70.
    EXPECT_NEAR(PersonDetails::Builder::chances.White, 0.40f, 1e-6);
    EXPECT_NEAR(PersonDetails::Builder::chances.Afam, 0.70f, 1e-6);
    EXPECT_TRUE(IsAdultMan(made->player));
    EXPECT_EQ(made->boss->hatType, HatType::DISPATCHER);
    EXPECT_TRUE(made->callGenerator);
}

TEST_F(GameSetupTest, StoredCampaignShortSaveReadsItsCitysPackagedDistricts) {
    const fs::path data = root / "data";
    fs::create_directories(data / "BuiltinMaps" / "DistrictsData");
    std::ofstream(data / "BuiltinMaps" / "DistrictsData" / "Testville.json")
        << R"({"name":"Testville","areas":[{"id":1,"name":"A"},{"id":2,"name":"B"},{"id":3,"name":"C"}]})";
    // This file exists but its JSON breaks off, so the refusal below comes from the content and
    // not from a missing file.
    std::ofstream(data / "BuiltinMaps" / "DistrictsData" / "Broken.json") << R"({"name":"Broken","areas":[)";
    // Points the data folder at the files just written, in place of the packaged data set up by
    // the fixture. The catalogue was loaded earlier for the suite, so it does not depend on this
    // folder.
    ASSERT_TRUE(engine::Paths::Configure((root / "user").string(), data.string()));
    game->createShortsSaveWitchOutBounds = true;
    game->campaignData->isCampaignPlay = true;
    game->campaignData->campaignCityName = "Testville";
    std::shared_ptr<LevelData> out;
    {
        LogCapture log;
        H::Init(game, out);
        EXPECT_TRUE(log.Contains("Load from BuiltinMaps"));
    }
    ASSERT_EQ(out, game);
    ASSERT_TRUE(out->neighboursData);
    EXPECT_EQ(out->neighboursData->areas.size(), 3u);
    EXPECT_EQ(out->neighboursData->name, "Testville");

    // The game still holds Testville's neighbours from the first call. The load must fail all the
    // same, so old neighbours are no substitute for the named city's.
    game->campaignData->campaignCityName = "Broken";
    LogCapture log;
    H::Init(game, out);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LevelData Init from save createShortsSaveWitchOutBounds"));
}

TEST_F(GameSetupTest, StoredFreeGameTakesCachedOrFetchedNeighbours) {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    GameStateManager::Create(StartOption::DontStart);
    engine::Engine::Frame();
    game->createShortsSaveWitchOutBounds = true;
    game->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(7);

    // With a cached set the neighbours are there as soon as `Init` returns, and the service is not
    // asked at all.
    services->cached = TwoDistricts("FR");
    std::shared_ptr<LevelData> out;
    H::Init(game, out);
    EXPECT_EQ(out, game);
    EXPECT_EQ(game->neighboursData, services->cached);
    EXPECT_TRUE(services->requested.empty());

    services->cached = nullptr;
    // Cleared so that neighbours seen later can come from nowhere but the fetch.
    game->neighboursData = nullptr;
    services->request = [](std::shared_ptr<WebServiceAnswer> answer) {
        return AnswerLater(answer, true, R"({"name":"Far","areas":[{"id":9,"name":"Z"}]})");
    };
    LogCapture log;
    H::Init(game, out);
    EXPECT_EQ(out, game);
    // The game is handed out without neighbours and the same object is completed some frames
    // later. Code using it right after `Init` has to cope with null here.
    EXPECT_EQ(game->neighboursData, nullptr);
    for (int i = 0; i < 4; ++i) engine::Engine::Frame();
    ASSERT_TRUE(game->neighboursData);
    EXPECT_EQ(game->neighboursData->name, "Far");
    for (const char* step : {"GetDistrictsDataPart1", "GetDistrictsDataPart2", "GetDistrictsDataPart3",
                             "GetDistrictsDataPart4"})
        EXPECT_TRUE(log.Contains(step)) << step;
    engine::Engine::Reset();
    engine::Time::SetFixedStep(0);
}

}  // namespace

namespace {

// Without a specification the pointer stays null, which is the case the search in
// `StoryModuleCustomize` has to step over.
std::shared_ptr<StoryModule> Module(const std::string& id, bool withSpecification) {
    auto m = std::make_shared<StoryModule>();
    m->id = id;
    if (withSpecification) m->freegameSpecification = std::make_shared<FreegameSpecification>();
    return m;
}

TEST_F(GameSetupTest, SwitchOffChoicesReachOnlyTheirModulesAndAreEmptied) {
    // Two modules share the id `sm_b`, and the one without a specification comes first. Stopping
    // at the first match would lose the player's choice, so the search must go on to the second.
    auto first = Module("sm_a", true), twinWithout = Module("sm_b", false), twin = Module("sm_b", true),
         other = Module("sm_c", true);
    game->storyModulesList = {first, nullptr, twinWithout, twin, other};
    // One usable entry, one with an empty key and one that matches no module. The bad entries and
    // the null module in the list are each logged, and the usable choice still takes effect.
    NewGameChoices::Current().userCanDeactivateValues =
        std::vector<std::pair<std::string, bool>>{{"sm_b", true}, {"", true}, {"sm_none", true}};
    LogCapture log;
    H::StoryModuleCustomize(game);
    EXPECT_TRUE(twin->freegameSpecification->userHasDeactivated) << "the search goes past a module without one";
    EXPECT_FALSE(first->freegameSpecification->userHasDeactivated);
    EXPECT_FALSE(other->freegameSpecification->userHasDeactivated);
    // The container stays present but empty. That differs from having none at all, which the last
    // part of this test covers with its own log line.
    ASSERT_TRUE(NewGameChoices::Current().userCanDeactivateValues);
    EXPECT_TRUE(NewGameChoices::Current().userCanDeactivateValues->empty());
    for (const char* line : {"StoryModuleCustomizeStart", "sm==null why?", "sm.freegameSpecification is null why why?",
                             "item.Key==null why?", "shoud not hapend searching story module item.key=sm_none",
                             "StoryModuleCustomizeEnd"})
        EXPECT_TRUE(log.Contains(line)) << line;

    // A later choice of false switches the module on again; without a map only that is logged.
    NewGameChoices::Current().userCanDeactivateValues = std::vector<std::pair<std::string, bool>>{{"sm_b", false}};
    H::StoryModuleCustomize(game);
    EXPECT_FALSE(twin->freegameSpecification->userHasDeactivated);
    NewGameChoices::Current().userCanDeactivateValues.reset();
    LogCapture noMap;
    H::StoryModuleCustomize(game);
    EXPECT_TRUE(noMap.Contains("UI.menu.playMenu.CustomizeGameWindow.UserCanDeactivateValues == null"));
}

}  // namespace
