// The facilities panel's buy labels: the price by kind, grey below it at
// once and back above it, an unaffordable click that changes nothing, a buy
// that takes the money, slides the panels away and starts placing, the
// overlay's cancel that refunds it, and an
// English name and description for every packaged kind.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/cursors/PlacementCursors.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/SeamSwap.h"
#include "foundation/text/CurrencyCharacters.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/facilities/SellFacilityButton.h"
#include "incidents/facilities/StationMarkers.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "ui/toolkit/pictures/FacilityLabels.h"

namespace {

class CountingManagement : public IFacilityLabelsManagement {
public:
    int toggles = 0;
    void ToggleManagementPanelsState() override { ++toggles; }
};

class FacilityLabels : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game = std::make_shared<LevelData>();
        game->activeStatistics = std::make_shared<Statistics>();
        game->SetMoney(0);
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
        FacilityLabel::management = &management;
    }
    void TearDown() override {
        FacilitiesManager::ResetCursors();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(FacilityLabel::management)> keptManagement_{FacilityLabel::management};
    const FacilityLabelTemplate& Packaged(PoiType type) {
        for (const FacilityLabelTemplate& t : FacilityLabelTemplate::Packaged())
            if (t.poiType == type) return t;
        throw std::logic_error("not packaged");
    }
    std::shared_ptr<LevelData> game;
    CountingManagement management;
};

TEST_F(FacilityLabels, ALabelGreysBelowItsPriceAndABuyTakesTheMoneyAndStartsPlacing) {
    const FacilityEconomy& economy = DevSection<GameConfig>().economy.facilityEconomy;
    engine::Widget list("List");
    const auto labels = FacilityLabelList::Build(list, FacilityLabelTemplate::Packaged());
    ASSERT_EQ(labels.size(), 7u);
    auto hospital = labels[4];
    EXPECT_EQ(hospital->name, "FacilityLabel_facility_hospital");
    EXPECT_EQ(hospital->price, economy.poiMedPrice);
    EXPECT_EQ(labels[1]->price, economy.cctvPrice);
    EXPECT_EQ(labels[6]->price, economy.poiPortPrice);
    EXPECT_FALSE(hospital->Affordable()) << "no money at the start";

    hospital->Buy();
    EXPECT_EQ(game->Money(), 0) << "an unaffordable click changes nothing";
    EXPECT_EQ(management.toggles, 0);
    EXPECT_FALSE(FacilitiesManager::PoiCursor().cursorInitialized);

    LevelDataHelper::AddMoney(economy.poiMedPrice);
    EXPECT_TRUE(hospital->Affordable()) << "the money event restores it at once";
    EXPECT_FALSE(labels[6]->Affordable()) << "a port costs more";
    hospital->Buy();
    EXPECT_EQ(game->Money(), 0);
    EXPECT_EQ(management.toggles, 1);
    EXPECT_TRUE(FacilitiesManager::PoiCursor().cursorInitialized);
    EXPECT_EQ(FacilitiesManager::PoiCursor().poiType, PoiType::HOSPITAL);
    EXPECT_FALSE(hospital->Affordable()) << "the money went";
    EXPECT_EQ(FacilityLabel::facilityLabelTemplateLastClickBuy.poiType, PoiType::HOSPITAL);

    auto overlay = std::make_shared<FacilityOverlay>();
    overlay->Build();
    EXPECT_FALSE(overlay->activeSelf()) << "hidden until placing starts";
    overlay->SetActive(true);
    overlay->buttonCancel->Press();
    EXPECT_EQ(game->Money(), economy.poiMedPrice) << "the overlay's cancel refunds";
    EXPECT_FALSE(FacilitiesManager::PoiCursor().cursorInitialized);
    overlay->buttonCancel->Press();
    EXPECT_EQ(game->Money(), economy.poiMedPrice) << "once";
}

// The labels are made with the management screen, before the game's city
// chooses the currency: their prices follow that choice.
TEST_F(FacilityLabels, APriceIsWrittenAgainInTheCurrencyChosenAfterTheLabelWasMade) {
    CurrencyCharacters::LoadCurrencies(std::string(CONTROLROOM_DATA_DIR) + "/CountryCustomization/currencies.json");
    engine::Widget list("List");
    const auto labels = FacilityLabelList::Build(list, FacilityLabelTemplate::Packaged());
    ASSERT_FALSE(labels.empty());
    const std::string before = labels[0]->priceText->text;
    CurrencyCharacters::SetCurrentSymbol("GB", "");
    for (const auto& label : labels)
        EXPECT_EQ(label->priceText->text,
                  LEManager::Get("text.descriptions.BUYSpecial") + " " + CurrencyCharacters::GetFormattedAmount(label->price))
            << label->name;
    EXPECT_NE(labels[0]->priceText->text, before);
    CurrencyCharacters::LoadCurrencies(std::string(CONTROLROOM_DATA_DIR) + "/CountryCustomization/currencies.json");
}

TEST_F(FacilityLabels, ALabelOfAnUnknownKindFailsItsSetUp) {
    FacilityLabelTemplate bank;
    bank.poiType = PoiType::BANK;
    bank.leManagerKey = "bank";
    FacilityLabel label;
    EXPECT_THROW(label.Initialize(bank), std::out_of_range);
    EXPECT_EQ(label.button, nullptr) << "nothing is built";
    EXPECT_NO_THROW(Packaged(PoiType::PORT).GetPrice());
}

class RecordingTooltips : public ITooltipWindow {
public:
    std::vector<std::string> shown;
    std::vector<const void*> owners, hidden;
    void Show(const std::string&, const TooltipText& body, engine::Vector2, const void* owner) override {
        shown.push_back(body.text);
        owners.push_back(owner);
    }
    void Hide(const void* owner) override { hidden.push_back(owner); }
};

// Hovering a label shows its kind's description in the scene's tooltip
// window (not while tooltips are blocked) and leaving hides that one.
TEST_F(FacilityLabels, HoveringALabelShowsItsDescriptionUnlessTooltipsAreBlocked) {
    RecordingTooltips tooltips;
    SeamSwap shownIn(TooltipTrigger::window, &tooltips);
    engine::Widget list("List");
    const auto labels = FacilityLabelList::Build(list, FacilityLabelTemplate::Packaged());
    auto& drone = *labels[2];
    const engine::PointerEventData pointer{};
    drone.button->OnPointerEvent(engine::PointerEventType::Enter, pointer);
    ASSERT_EQ(tooltips.shown.size(), 1u);
    EXPECT_EQ(tooltips.shown[0], LEManager::Get("text.descriptions.facility_drone"));
    EXPECT_EQ(drone.tooltipTrigger.tooltip->textSize, 12);
    EXPECT_EQ(drone.tooltipTrigger.tooltip->alignment, engine::TextAnchor::MiddleLeft);
    drone.button->OnPointerEvent(engine::PointerEventType::Exit, pointer);
    EXPECT_EQ(tooltips.hidden, tooltips.owners) << "it hides its own tooltip";

    TooltipTrigger::blockTooltipTriger = true;
    labels[3]->button->OnPointerEvent(engine::PointerEventType::Enter, pointer);
    TooltipTrigger::blockTooltipTriger = false;
    EXPECT_EQ(tooltips.shown.size(), 1u) << "blocked";
}

// The clear-path button shows while a drone is selected and clears that
// drone's loop, in the record too.
TEST_F(FacilityLabels, TheClearPathButtonFollowsTheDroneSelectionAndClearsItsLoop) {
    auto utilities = std::make_shared<DroneUiUtilities>();
    utilities->Build();
    EXPECT_FALSE(utilities->clearPathBtn->activeSelf());
    auto record = std::make_shared<DroneInstance>(FacilitiesObjectType::DRONE, engine::Vector3{1, 0, -1},
                                                  engine::Vector2{1, -1}, "0f8fad5b-d9cb-469f-a165-708677289501");
    game->FacilityInstances.push_back(record);
    auto* drone = dynamic_cast<Drone*>(FacilitiesManager::SpawnFromRecord(record));
    ASSERT_NE(drone, nullptr);
    drone->AddPathPoint({2, 0, -1});
    drone->AddPathPoint({2, 0, -2});
    ASSERT_FALSE(record->points.empty());

    utilities->clearPathBtn->Press();
    EXPECT_FALSE(drone->dronePoints.empty()) << "no drone selected: nothing is cleared";
    drone->DroneClicked();
    EXPECT_TRUE(utilities->clearPathBtn->activeSelf());
    utilities->clearPathBtn->Press();
    EXPECT_TRUE(drone->dronePoints.empty());
    EXPECT_TRUE(record->points.empty()) << "the saved loop goes too";
    Drone::UnselectDrone();
    EXPECT_FALSE(utilities->clearPathBtn->activeSelf());
}

// The notice follows the dragged facility's colour and goes with the drag.
TEST_F(FacilityLabels, TheNoticeShowsOnlyWhileAFacilityIsDraggedToAPlaceItMayNotStay) {
    auto notice = std::make_shared<FacilityNotValidPositionText>();
    notice->Build();
    EXPECT_FALSE(notice->activeSelf());
    struct Step {
        const char* what;
        std::function<void()> event;
        bool shown;
    };
    const std::vector<Step> steps = {
        {"dragged over water", [] { FacilityObject::onDraggedFacilityObject.Invoke(false); }, true},
        {"back on land", [] { FacilityObject::onDraggedFacilityObject.Invoke(true); }, false},
        {"over water again", [] { FacilityObject::onDraggedFacilityObject.Invoke(false); }, true},
        {"released there", [] { FacilityObject::onEndedDragging.Invoke(); }, false},
    };
    for (const Step& step : steps) {
        step.event();
        EXPECT_EQ(notice->activeSelf(), step.shown) << step.what;
    }
}

TEST(FacilityLabelTexts, EveryPackagedKindHasAnEnglishNameDescriptionAndPictures) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in.good());
    const std::string texts{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto has = [&](const std::string& key) { return texts.find("\"" + key + "\": \"") != std::string::npos; };
    for (const FacilityLabelTemplate& t : FacilityLabelTemplate::Packaged())
        for (const char* stem : {"text.names.", "text.descriptions."})
            EXPECT_TRUE(has(stem + t.leManagerKey)) << stem << t.leManagerKey;
    // Every label picture is packaged.
    for (const FacilityLabelTemplate& t : FacilityLabelTemplate::Packaged())
        for (const std::string& picture : {t.icon, t.iconBackground, t.onHoverIcon})
            EXPECT_TRUE(std::ifstream(std::string(CONTROLROOM_DATA_DIR) + "/" + picture + ".png").good()) << picture;
    for (const char* key : {"text.descriptions.BUYSpecial", "text.descriptions.tapToSetItemOnMap", "text.descriptions.Cancel",
                            "text.descriptions.facilityNotValidPosition", "text.descriptions.clearDronePath"})
        EXPECT_TRUE(has(key)) << key;
}

}  // namespace

// A bought station's selection opens the selling panel with its name and half
// its price; the panel's button sells it and closes; a deselection closes it;
// a station gone meanwhile (a horde) makes the button sell nothing.
TEST_F(FacilityLabels, TheSellingPanelOffersHalfThePriceAndSellsTheSelectedStation) {
    auto& economy = DevSection<GameConfig>().economy.facilityEconomy;
    const FacilityEconomy saved = economy;
    economy.poiFirePrice = 25001;
    FasilitiSellingInfo panel;
    panel.Build();
    EXPECT_FALSE(panel.infoSelling->activeSelf());
    StationMarkerServices services;
    auto station = [&] {
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("station");
        services.SetPoiType(*object, PoiType::FIRE_STATION, nullptr);
        StationMarkers::Selected(*object->GetComponent<POIObject>(), "text.names.Fire Station");
        return object;
    };
    engine::Handle<engine::GameObject> first = station();
    ASSERT_TRUE(panel.infoSelling->activeSelf());
    EXPECT_EQ(panel.textInfoSelling->text, LEManager::Get("text.names.Fire Station"));
    EXPECT_EQ(panel.textInfoSellingButton->text,
              LEManager::GetFormat("text.descriptions.sellfor", CurrencyCharacters::GetFormattedAmount(12500)));
    EXPECT_EQ(panel.Selected(), SellFacilityButton::Among(*first));
    FacilityObject::onUnSelectFacilityObject.Invoke();
    EXPECT_FALSE(panel.infoSelling->activeSelf());
    EXPECT_EQ(panel.Selected(), nullptr);

    station();
    game->SetMoney(0);
    panel.Sell();
    EXPECT_EQ(game->Money(), 12500) << "half, rounded down";
    EXPECT_FALSE(panel.infoSelling->activeSelf());

    engine::Handle<engine::GameObject> overrun = station();
    engine::Object::Destroy(overrun.Get());
    panel.Sell();
    EXPECT_EQ(game->Money(), 12500) << "nothing left to sell";
    economy = saved;
}
