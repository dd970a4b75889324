// The reinforcements on offer during a duty: which bundles a city lists, a
// row's price line, crew and buyability as the money moves, the armed row's
// cancel, the tabs with their lock, and the packaged bundles' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Text.h"
#include "app/state/LEManager.h"
#include "foundation/text/CurrencyCharacters.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/statistics/Statistics.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "tests/model/TemporaryPaths.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

// Builds a bundle without the packaged catalogue. The vehicle is only an id here; it is matched to
// a vehicle type later, so a bundle may name one that does not exist.
std::shared_ptr<PredefinedSquad> Bundle(const std::string& id, ObjectType service, const std::string& vehicle,
                                        int price, int members) {
    auto b = std::make_shared<PredefinedSquad>();
    b->id = id;
    b->type = service;
    b->vehicleType = vehicle;
    b->Price = price;
    for (int i = 0; i < members; ++i) {
        PredefinedSquadMember m;
        // Only a fire bundle gets firemen. Every other service, the army and NONE included, gets
        // policemen, which is enough for tests that only count the crew.
        m.memberType = service == ObjectType::FIRE ? MemberType::FIREMAN : MemberType::POLICEMAN;
        b->members.push_back(m);
    }
    return b;
}

class Reinforcements : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game = std::make_shared<LevelData>();
        game->activeStatistics = std::make_shared<Statistics>();
        // Money starts at zero, so each test states the sum it needs.
        game->SetMoney(0);
        // The static LevelDataHelper calls reach the level data through this global provider. The
        // lambda holds its own reference until TearDown replaces it.
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        // The manager works on the same level data as the provider, so forecasts and duty starts
        // sent through it reach the rows and tabs under test.
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
        // Three vehicles cover the terrain cases: road only, water only, and both in one
        // comma-separated text.
        for (const auto& [id, terrain] : {std::pair{"ve_van", "road"}, std::pair{"ve_boat", "water"},
                                          std::pair{"ve_amphibian", "road,water"}}) {
            auto type = std::make_shared<VehicleType>();
            type->Id = id;
            type->Terrain = terrain;
            // Speed and seats are both set because the tooltip test expects one skill entry for
            // each.
            type->MaxSpeed = 100;
            type->TransportSeats = 2;
            GameContent::instance().allTypeVehicle.push_back(type);
        }
    }
    void TearDown() override {
        // The catalogue is a single shared instance, so the vehicle types added in SetUp would
        // otherwise pile up from test to test.
        GameContent::instance().Clear();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }
    // Makes a row the way the list does, from the template and then filled with a bundle. The
    // caller holds the row, and dropping that pointer takes it out of the list of live rows.
    static std::shared_ptr<ReinforcementsLabel> Row(const std::shared_ptr<PredefinedSquad>& bundle) {
        auto row = std::static_pointer_cast<ReinforcementsLabel>(ReinforcementsLabel::BuildTemplate());
        row->UpdateElement(bundle);
        return row;
    }
    std::shared_ptr<LevelData> game;
};

TEST_F(Reinforcements, ADryCityLeavesOutWaterAndUnknownVehiclesAndKeepsTheCatalogueWhole) {
    // One bundle for each outcome: a road vehicle, a boat, a vehicle for both terrains, and an id
    // the catalogue does not know.
    const std::vector<BundleRef> all = {Bundle("rf_van", ObjectType::POLICE, "ve_van", 10, 1),
                                        Bundle("rf_boat", ObjectType::POLICE, "ve_boat", 10, 1),
                                        Bundle("rf_amphibian", ObjectType::FIRE, "ve_amphibian", 10, 1),
                                        Bundle("rf_ghost", ObjectType::FIRE, "ve_none", 10, 1)};
    // False means a city without water. Any mention of water rules a vehicle out, so the amphibian
    // goes although it can also drive on roads, and 4 bundles become 1.
    const std::vector<BundleRef> dry = ReinforcementsList::Offered(all, false);
    ASSERT_EQ(dry.size(), 1u);
    EXPECT_EQ(dry[0]->id, "rf_van");
    // A later city with water offers every bundle again, even one whose
    // vehicle the catalogue does not know (its row shows no picture).
    EXPECT_EQ(ReinforcementsList::Offered(all, true).size(), 4u);
    // Offered returns a new list and leaves its input alone. If it removed entries in place, a dry
    // city would shrink the offer for the next one.
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(Reinforcements, ARowIsBuyableOnlyWhileTheMoneyCoversItsPriceTheArmyIncluded) {
    for (ObjectType service : {ObjectType::POLICE, ObjectType::ARMY}) {
        // The first pass ends with 1200, so the money has to be reset before the army's turn.
        game->SetMoney(0);
        auto row = Row(Bundle("rf_x", service, "ve_van", 500, 2));
        EXPECT_FALSE(row->Buyable());
        // The reasons are bits in one number. Comparing the whole number shows that money is the
        // only thing blocking the row.
        EXPECT_EQ(row->blockedBy, static_cast<int32_t>(ReinforcementBlockReason::Money));
        EXPECT_FALSE(row->button->interactable);
        EXPECT_EQ(row->buttonImage->color, row->disabledGradient);
        // Nobody refreshes the row here: it follows the money by itself. With a price of 500, a
        // sum of 499 still blocks it.
        LevelDataHelper::AddMoney(499);
        EXPECT_FALSE(row->button->interactable);
        // Exactly the price is enough: 499 + 1 = 500.
        LevelDataHelper::AddMoney(1);
        EXPECT_TRUE(row->Buyable());
        EXPECT_TRUE(row->button->interactable);
        EXPECT_EQ(row->buttonImage->color, row->enabledGradient);
        // The purchase sound: the money, or the army's reputation price.
        EXPECT_TRUE(row->CanBuyVehicle());
        // 500 - 300 leaves 200, below the price, so both services are blocked again. CanBuyVehicle
        // differs from Buyable here: for the army it does not look at the money, so it stays true.
        LevelDataHelper::SubtractMoney(300);
        EXPECT_FALSE(row->Buyable()) << static_cast<int>(service);
        EXPECT_EQ(row->CanBuyVehicle(), service == ObjectType::ARMY);
        // A row gone back to its pool no longer follows the money.
        row->DespawnElement();
        // 200 + 1000 = 1200 would cover the price of 500, so a row that still listened would
        // switch its button on.
        LevelDataHelper::AddMoney(1000);
        EXPECT_FALSE(row->button->interactable);
    }
}

TEST_F(Reinforcements, AVehicleTheWeatherWouldStopIsBlockedUntilALaterForecastStep) {
    // The catalogue's own vehicle type is changed, not a copy, so the row finds the wind limit of
    // 10 when it looks the vehicle up.
    GameContent::instance().GetVehicleTypeShared("ve_van")->ImmobilizedBy = {{IncidentTagType::Wind, 10}};
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature.assign(12, 5.0f);
    forecast->windSpeed.assign(12, 4.0f);
    // Only step 6 goes over the limit: 12 against 10, while the other steps stay at 4. The block
    // must therefore come at step 6 and end at step 7.
    forecast->windSpeed[6] = 12;
    forecast->precipitation.assign(12, 0.0f);
    forecast->windDir.assign(12, 0.0f);
    forecast->clouds.assign(12, 50.0f);
    forecast->storm.assign(12, false);
    // The forecast is handed over before the row is made, so the row's first check already has
    // weather to read.
    GameManager::instance()->NewWeather(forecast);
    game->SetMoney(1000);
    auto row = Row(Bundle("rf_van", ObjectType::POLICE, "ve_van", 100, 1));
    EXPECT_TRUE(row->Buyable());
    // The event carries the forecast step, and the row checks its vehicle again for that step
    // without being rebuilt.
    LevelDataHelper::WeatherTimeChanged.Invoke(6);
    EXPECT_EQ(row->blockedBy, static_cast<int32_t>(ReinforcementBlockReason::Weather));
    EXPECT_FALSE(row->button->interactable);
    // Money coming in does not lift the weather's block, nor does money
    // going out and back.
    LevelDataHelper::SubtractMoney(950);
    EXPECT_EQ(row->blockedBy, static_cast<int32_t>(ReinforcementBlockReason::Weather) |
                                  static_cast<int32_t>(ReinforcementBlockReason::Money));
    // Back at 1000 the money bit is cleared, but the weather bit stays. A row that kept a single
    // flag would unlock here by mistake.
    LevelDataHelper::AddMoney(950);
    EXPECT_FALSE(row->button->interactable);
    LevelDataHelper::WeatherTimeChanged.Invoke(7);
    EXPECT_TRUE(row->Buyable());
    EXPECT_TRUE(row->button->interactable);
}

TEST_F(Reinforcements, ThePriceLineIsReputationOrPublicOrderForTheArmyAndMoneyForTheRest) {
    // The fire case sets public order too, which shows that the flag changes the wording for the
    // army alone.
    const struct {
        ObjectType service;
        bool publicOrder;
        std::string expected;
    } kCases[] = {
        {ObjectType::ARMY, false, "-15 " + LEManager::Get("text.descriptions.Reputation")},
        {ObjectType::ARMY, true, "-15 " + LEManager::Get("text.descriptions.PublicOrder")},
        {ObjectType::FIRE, true,
         LEManager::Get("text.descriptions.CALLSpecial") + CurrencyCharacters::GetFormattedAmountWithSpace(15)},
    };
    for (const auto& c : kCases) {
        // The flag is read from the current level data when the line is made, so it has to be set
        // before each call.
        game->publicOrder = c.publicOrder;
        EXPECT_EQ(ReinforcementsLabel::PriceLine(*Bundle("rf_x", c.service, "ve_van", 15, 1)), c.expected);
    }
}

TEST_F(Reinforcements, TheTooltipShowsTheCrewTheNextPurchaseHiresInTheServicesColour) {
    auto row = Row(Bundle("rf_fire", ObjectType::FIRE, "ve_van", 10, 3));
    ASSERT_EQ(row->nextSquadMembers.size(), 3u);
    // The tooltip shows the very people the next purchase would hire, not a second draw that only
    // looks similar.
    EXPECT_EQ(row->tooltip.crew, row->nextSquadMembers);
    EXPECT_EQ(row->tooltip.color, row->unitColors->fireColor);
    ASSERT_EQ(row->tooltip.skills.size(), 2u) << "speed and transport seats";
    // Copied before the redraw, because SetupTooltip replaces the row's list.
    const auto first = row->nextSquadMembers;
    // Drawing the tooltip again also draws a new crew of the same size, so every place must hold a
    // different person.
    row->SetupTooltip();
    ASSERT_EQ(row->nextSquadMembers.size(), 3u);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(row->nextSquadMembers[i], first[i]) << "a new crew";
    // A bundle of no service cannot be drawn.
    auto odd = std::static_pointer_cast<ReinforcementsLabel>(ReinforcementsLabel::BuildTemplate());
    // The colour is chosen by service, and NONE has no entry, so filling the row throws instead of
    // showing a wrong colour.
    EXPECT_THROW(odd->UpdateElement(Bundle("rf_odd", ObjectType::NONE, "ve_van", 1, 1)), std::out_of_range);
}

TEST_F(Reinforcements, DrawingTheCrewsOnOfferLeavesTheGamesRandomStreamWhereItWas) {
    // The first draw after seeding with 7 serves as the reference. The stream is then seeded with
    // 7 again, so the next draw matches only if nothing was taken from it in between.
    GameRandom::SeedDefault(7);
    const float untouched = GameRandom::Shared().Value();
    GameRandom::SeedDefault(7);
    // Filling the row draws four people. Were they drawn from the shared stream, looking at the
    // offer would change later events of the game.
    auto row = Row(Bundle("rf_van", ObjectType::POLICE, "ve_van", 10, 4));
    ASSERT_EQ(row->nextSquadMembers.size(), 4u);
    EXPECT_EQ(GameRandom::Shared().Value(), untouched);
}

TEST_F(Reinforcements, EveryLiveRowIsUpdatedAndAnArmedRowIsCancelledByEscapeOrTheRightButton) {
    game->SetMoney(100);
    auto row = Row(Bundle("rf_van", ObjectType::POLICE, "ve_van", 10, 1));
    // A new row is added at the end of the list of live rows. StaticCustomUpdate goes through that
    // list, so a row missing from it would never see the cancel.
    ASSERT_EQ(ReinforcementsLabel::list().back(), row.get());
    for (bool escape : {true, false}) {
        // Set directly to arm the row, which skips the press on its button.
        row->selected = true;
        if (escape)
            engine::Input::InjectKey(engine::Input::KeyFromName("Escape"), true);
        else
            engine::Input::InjectMouseButton(engine::MouseButton::Right, true);
        ReinforcementsLabel::StaticCustomUpdate();
        EXPECT_FALSE(row->selected);
        // Without this the Escape key would still be down in the second pass and could cancel the
        // row before the right button is tested.
        engine::Input::Reset();
    }
    EXPECT_EQ(game->Money(), 100) << "nothing is paid for a cancelled order";
    // Kept only to compare addresses. The row is destroyed on the next line, so this pointer must
    // not be followed.
    ReinforcementsLabel* gone = row.get();
    row.reset();
    EXPECT_EQ(std::find(ReinforcementsLabel::list().begin(), ReinforcementsLabel::list().end(), gone),
              ReinforcementsLabel::list().end());
}

TEST_F(Reinforcements, TheTabsSwapTheListsAndStayOnTheUnitsWhileReinforcementsAreLocked) {
    UnitsReinforcementsPanel tabs;
    tabs.unitsButton = std::make_shared<engine::Button>("UnitsTab");
    tabs.reinforcementsButton = std::make_shared<engine::Button>("ReinforcementsTab");
    tabs.unitsList = std::make_shared<engine::Widget>("Units");
    tabs.unitsFilters = std::make_shared<engine::Widget>("Filters");
    tabs.reinforcementsList = std::make_shared<engine::Widget>("Offer");
    int opened = 0;
    // The subscription lasts as long as this variable. It is declared after the counter it refers
    // to, so it ends first.
    engine::Subscription tutorial = UnitsReinforcementsPanel::OnReinforcementsPanelOpen.Subscribe([&] { ++opened; });

    // The progress data has to be in place before Start, which reads from it whether the tab is
    // open.
    game->progressData = std::make_shared<ProgressData>();
    game->progressData->reinforcementsUnlocked = true;
    tabs.Start();
    EXPECT_TRUE(tabs.reinforcementsButton->interactable);
    EXPECT_FALSE(tabs.tooltipTrigger.enabled);
    tabs.reinforcementsButton->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(tabs.ReinforcementsShown());
    EXPECT_TRUE(tabs.reinforcementsList->activeSelf());
    EXPECT_FALSE(tabs.unitsList->activeSelf());
    EXPECT_FALSE(tabs.unitsFilters->activeSelf());

    // The lock arrives while the reinforcements are showing. The panel reacts without another
    // Start: it disables the button, turns on the explaining tooltip and goes back to the units.
    game->progressData->Lock(ProgressUnlocks::Reinforcements);
    EXPECT_FALSE(tabs.reinforcementsButton->interactable);
    EXPECT_FALSE(tabs.ReinforcementsShown());
    EXPECT_TRUE(tabs.unitsList->activeSelf());
    ASSERT_TRUE(tabs.tooltipTrigger.enabled && tabs.tooltipTrigger.tooltip);
    EXPECT_EQ(tabs.tooltipTrigger.tooltip->text, "Not Available");
    // Falling back to the units does not count as opening the reinforcements, so the listener is
    // not called again.
    EXPECT_EQ(opened, 1);
}

// The duty screen is kept from one duty to the next: one that ended on the
// reinforcements starts the next on the units, with only the units title lit.
TEST_F(Reinforcements, EachDutyStartsOnTheUnitsTabWithOnlyItsTitleLit) {
    // No filters are set on this panel, so switching tabs has to work without them.
    UnitsReinforcementsPanel tabs;
    tabs.unitsButton = std::make_shared<engine::Button>("UnitsTab");
    tabs.reinforcementsButton = std::make_shared<engine::Button>("ReinforcementsTab");
    // The titles are children of the buttons, where the panel finds them to light the one that
    // belongs to the shown tab.
    auto unitsTitle = tabs.unitsButton->AddChild<engine::Text>("Title", "Units");
    auto reinforcementsTitle = tabs.reinforcementsButton->AddChild<engine::Text>("Title", "Reinforcements");
    tabs.unitsList = std::make_shared<engine::Widget>("Units");
    tabs.reinforcementsList = std::make_shared<engine::Widget>("Offer");
    tabs.reinforcementsList->SetActive(false);  // as the duty screen builds it
    game->progressData = std::make_shared<ProgressData>();
    game->progressData->reinforcementsUnlocked = true;
    tabs.Start();
    // A lit title is one with its colour gradient switched on.
    auto lit = [](const std::shared_ptr<engine::Text>& title) { return title->enableVertexGradient; };

    // The first pass begins on the units anyway. The second begins on the reinforcements, where
    // the first one ended, so only it proves that a duty's start switches back.
    for (int duty = 1; duty <= 2; ++duty) {
        SCOPED_TRACE(duty);
        GameManager::instance()->DutyStarted.Invoke();
        EXPECT_FALSE(tabs.ReinforcementsShown());
        EXPECT_TRUE(tabs.unitsList->activeSelf());
        EXPECT_FALSE(tabs.reinforcementsList->activeSelf());
        EXPECT_TRUE(lit(unitsTitle));
        EXPECT_FALSE(lit(reinforcementsTitle));
        // The duty ends on the reinforcements tab.
        tabs.reinforcementsButton->Press();
        ASSERT_TRUE(tabs.ReinforcementsShown());
        EXPECT_FALSE(lit(unitsTitle));
        EXPECT_TRUE(lit(reinforcementsTitle));
    }
}

TEST(PackagedReinforcements, EveryBundleHasItsTextsAPriceAndAService) {
    GameContent& c = GameContent::instance();
    // These tests run without the fixture, so they empty the shared catalogue before loading and
    // again at the end.
    c.Clear();
    // The reader has to be set before LoadAllTypes, which reads the packaged catalogue through it.
    c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    c.LoadAllTypes();
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    // The null check comes first, so a catalogue that was not loaded fails here instead of
    // crashing in the loop. A bundle added to the package needs this count raised.
    ASSERT_TRUE(c.reinforcements && c.reinforcements->size() == 4u);
    for (const auto& b : *c.reinforcements) {
        // The text keys are built from the bundle's id, so renaming a bundle means renaming both
        // of its texts.
        EXPECT_TRUE(texts.contains("text.names." + b->id)) << b->id;
        EXPECT_TRUE(texts.contains("text.descriptions." + b->id)) << b->id;
        EXPECT_GT(b->Price, 0) << b->id;
        EXPECT_NE(b->type, ObjectType::NONE) << b->id;
        EXPECT_EQ(b->members.empty(), false) << b->id;
    }
    // Texts used by the reinforcements as a whole rather than by one bundle, so the loop above
    // does not reach them.
    for (const char* key : {"text.descriptions.CALLSpecial", "text.descriptions.Reinforcements",
                            "text.descriptions.ChooseReinforcementTarget",
                            "text.descriptions.notif_cant_send_reinforcements",
                            "text.descriptions.ReinforcementDefaultName"})
        EXPECT_TRUE(texts.contains(key)) << key;
    c.Clear();
}

// The gameplay scene's load reads the bundles' vehicle pictures, so the duty's
// first frame, which shows the rows, reads no file: each bundle names a
// packaged vehicle whose picture is there.
TEST(PackagedReinforcements, EveryBundlesVehiclePictureIsReadBeforeTheRowsShowIt) {
    TemporaryPaths paths("reinforcement-pictures", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    GameContent& c = GameContent::instance();
    c.Clear();
    c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    c.LoadAllTypes();
    ASSERT_TRUE(c.reinforcements && !c.reinforcements->empty());
    // Called before any row exists, so the pictures checked below come from this call and not from
    // drawing a row.
    ReinforcementsList::LoadVehicleIcons();
    for (const auto& b : *c.reinforcements) {
        const VehicleType* type = ReinforcementsLabel::GetVehicleType(*b);
        // An assertion rather than an expectation, because the next check reads through this
        // pointer.
        ASSERT_NE(type, nullptr) << b->id;
        EXPECT_NE(type->vehicleIcon, nullptr) << b->id << " " << b->vehicleType;
    }
    c.Clear();
}

}  // namespace
