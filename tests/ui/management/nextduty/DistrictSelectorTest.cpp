// The district choosers of the squads panel and of the incident statistics:
// their options, the choice kept the same in both, the map highlight, the
// squads list narrowed by the chosen district, and the dispatcher faces the
// districts tab puts on the map.
#include <gtest/gtest.h>
#include <imgui.h>

#include "city/area/CityArea.h"
#include "city/area/DistrictParticipants.h"
#include "city/area/WaterDistrict.h"
#include "city/view/ViewData.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/GameManager.h"
#include "model/game/ProgressData.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/nextduty/DistrictsPanel.h"

namespace {
using O = ManagementObject::ObjectType;

// Stands in for the bubble on a district. As a component it can hang on the district's object and
// sit in the RadioTolTip handle; as an IDistrictBubble it takes the show and hide calls and
// records the last one in a flag the tests read.
class FakeBubble : public engine::Component, public IDistrictBubble {
public:
    void ShowDispatcherFace() override { shown = true; }
    void HideDispatcherFace() override { shown = false; }
    void RemoveDispatcherFace() override { ++removed; }
    bool shown = false;
    int removed = 0;
};

// A city of land districts Alpha and Beta and the water district Bay, each
// with a filled area and a bubble; both choosers built and loaded, the
// management phase past its start slide.
class Choosers : public SquadsFixture {
protected:
    // The order matters: the city and its districts exist before the choosers are built, the
    // controller holds both choosers before they are loaded, and loading fills their options from
    // the city. Only then does the management phase start.
    void SetUp() override {
        SquadsFixture::SetUp();
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        // The ids 11 to 13 differ from the option indices 1 to 3, so a mix-up of id and index
        // fails the tests.
        alpha = Make<District>("Alpha", 11);
        beta = Make<District>("Beta", 12);
        bay = Make<WaterDistrict>("Bay", 13);
        city->Districts = {engine::Handle<District>(alpha), engine::Handle<District>(beta)};
        city->WaterDistricts = {engine::Handle<WaterDistrict>(bay)};
        LevelDataHelper::cityArea = city->SharedHandle();
        squadsChooser = DistrictSelector::Build(*ui->squadsPanel, false, {4, -64}, {200, 24});
        statsChooser = DistrictSelector::Build(*ui->incidentStatsPanel, true, {8, -36}, {200, 24});
        controller->districtSelector = squadsChooser;
        controller->districtSelectorStatistic = statsChooser;
        squadsChooser->DistrictsLoaded(city->SharedHandle());
        statsChooser->DistrictsLoaded(city->SharedHandle());
        managerObject = engine::GameObject::Create("GameManager");
        managerObject->AddComponent<GameManager>()->SetGameMode(GameManager::GameMode::MANAGEMENT);
        ui->ToggleManagementUI(true);
        RunSeconds(0.4f);
    }
    // The two selections and the city area are static and would outlive this fixture with pointers
    // to its districts, so they are cleared before the base tears down.
    void TearDown() override {
        ViewData::SetSelectedDistrict(nullptr);
        ViewData::SetSelectedDistrictStatistic(nullptr);
        LevelDataHelper::cityArea.reset();
        SquadsFixture::TearDown();
    }
    // A template, so that land and water districts get the same bounds, area and bubble. The
    // object's handle goes into objects, while the tests work with the raw pointer.
    template <class D>
    D* Make(const std::string& name, int64_t id) {
        auto object = engine::GameObject::Create(name);
        D* d = object->AddComponent<D>();
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        d->DistrictBounds->id = id;
        d->DistrictBounds->SetName(name);
        auto* area = object->AddComponent<engine::MeshRendererComponent>();
        // The area starts switched off, so a highlight seen later was put there by the code under
        // test.
        area->SetEnabled(false);
        d->renderedPolygonObject = engine::Handle<engine::MeshRendererComponent>(area);
        d->RadioTolTip = engine::Handle<engine::Component>(object->AddComponent<FakeBubble>());
        objects.push_back(object);
        return d;
    }
    static bool Highlighted(District* d) { return d->renderedPolygonObject.Get()->enabled(); }
    // Works only for districts from Make: the cast result is used without a null check and needs a
    // FakeBubble behind the handle.
    static bool FaceShown(District* d) { return dynamic_cast<FakeBubble*>(d->RadioTolTip.Get())->shown; }
    std::vector<std::string> Options(const DistrictSelector& s) const {
        std::vector<std::string> out;
        for (const auto& o : s.dropdown->options) out.push_back(o.text);
        return out;
    }

    engine::Handle<engine::GameObject> cityObject, managerObject;
    std::vector<engine::Handle<engine::GameObject>> objects;
    CityArea* city = nullptr;
    District *alpha = nullptr, *beta = nullptr;
    WaterDistrict* bay = nullptr;
    std::shared_ptr<DistrictSelector> squadsChooser, statsChooser;
};

// The choosers list a water district by its name after the water mark: the
// interface's fonts must draw the mark, not their missing-glyph sign.
TEST(WaterDistrictName, ItsMarkHasAGlyphInBothInterfaceFonts) {
    // Read as unsigned bytes, because a plain char may be signed and would then carry its sign
    // into the shifts below.
    const auto* mark = reinterpret_cast<const unsigned char*>(WaterDistrict::WATER_ICON);
    // In UTF-8 a lead byte of the form 1110xxxx opens a three-byte sequence, the only length the
    // next line decodes; another length stops the test here.
    ASSERT_EQ(mark[0] & 0xF0, 0xE0) << "a three-byte character";
    // Joins four bits of the first byte with six from each of the other two. For example, E2 82 AC
    // gives 0x2000 | 0x80 | 0x2C = 0x20AC. Three bytes give at most 0xFFFF, which fits even a
    // 16-bit ImWchar.
    const unsigned cp = ((mark[0] & 0x0Fu) << 12) | ((mark[1] & 0x3Fu) << 6) | (mark[2] & 0x3Fu);
    // The lookup without fallback returns null for a missing glyph; the ordinary one would hand
    // back the fallback glyph and hide the gap.
    for (bool bold : {false, true})
        EXPECT_NE(engine::UiFonts::Get(bold)->FindGlyphNoFallback(static_cast<ImWchar>(cp)), nullptr) << bold;
}

TEST_F(Choosers, OptionsAreAllThenTheLandThenTheWaterDistricts) {
    const std::vector<std::string> expected = {GameStateServices::Text("text.descriptions.All"), "Alpha", "Beta",
                                               std::string(WaterDistrict::WATER_ICON) + "Bay"};
    EXPECT_EQ(Options(*squadsChooser), expected);
    EXPECT_EQ(Options(*statsChooser), expected);
    // Key 0 is the entry for all districts, so no real district can use the id 0. The other
    // indices follow the option order: 11 is Alpha at 1, 13 is Bay at 3.
    EXPECT_EQ(squadsChooser->districtIdToDropDownIndex, (std::map<int64_t, int>{{0, 0}, {11, 1}, {12, 2}, {13, 3}}));

    // Loading again does not double the options or the subscriptions; an
    // unload lets the map view go.
    const std::size_t mapViewListeners = ViewData::DistrictSelected.SubscriberCount();
    // Counts are taken with both choosers loaded and later compared with themselves, so other
    // listeners on these signals do not matter.
    const std::size_t statisticListeners = ViewData::DistrictSelectedStatisticSelected.SubscriberCount();
    squadsChooser->DistrictsLoaded(city->SharedHandle());
    statsChooser->DistrictsLoaded(city->SharedHandle());
    EXPECT_EQ(Options(*squadsChooser), expected);
    EXPECT_EQ(ViewData::DistrictSelected.SubscriberCount(), mapViewListeners);
    EXPECT_EQ(ViewData::DistrictSelectedStatisticSelected.SubscriberCount(), statisticListeners);
    squadsChooser->DistrictsUnloaded();
    statsChooser->DistrictsUnloaded();
    // Exactly one listener fewer, although loading ran twice: a second subscription left behind by
    // the reload would show here.
    EXPECT_EQ(ViewData::DistrictSelected.SubscriberCount(), mapViewListeners - 1);
    EXPECT_EQ(ViewData::DistrictSelectedStatisticSelected.SubscriberCount(), statisticListeners - 1);
}

TEST_F(Choosers, ASquadsChoiceSelectsOnTheMapAndTheStatisticsChooserFollowsWithoutActing) {
    // Index 2 is Beta, id 12. Setting the value runs the chooser's handler, as a pick by the
    // player would.
    squadsChooser->dropdown->SetValue(2);
    EXPECT_EQ(ViewData::SelectedDistrict(), beta);
    EXPECT_TRUE(Highlighted(beta));
    EXPECT_FALSE(Highlighted(alpha));
    EXPECT_EQ(statsChooser->dropdown->value(), 2);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), nullptr) << "the statistics chooser's handler stayed muted";
    // The flag must not stay set after the mirrored change.
    EXPECT_FALSE(statsChooser->onDistrictSelectorChangeReturn);

    // A district clicked on the map shows in the chooser and moves the highlight.
    controller->SelectDistrict(alpha, true);
    // The controller passes on the district, and the chooser turns its id 11 into index 1.
    EXPECT_EQ(squadsChooser->dropdown->value(), 1);
    EXPECT_TRUE(Highlighted(alpha));
    EXPECT_FALSE(Highlighted(beta));

    // An id the chooser does not list changes nothing.
    engine::LogCapture log;
    squadsChooser->SelectDistrict(99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DistrictSelector SelectDistrict not find districtID=99"));
    // Still Alpha's index from the step before: the failed lookup leaves the dropdown alone.
    EXPECT_EQ(squadsChooser->dropdown->value(), 1);
}

TEST_F(Choosers, AllDistrictsInTheShownStatisticsHighlightsEveryArea) {
    // The statistics panel has to be open for its chooser to act at once; while hidden it holds
    // the choice back, as a later test shows.
    ManagementController::InfoToggled.Invoke(InfoType::INCIDENTS_STATS);
    ASSERT_EQ(ui->CurrentInfo, InfoType::INCIDENTS_STATS);
    // As the controller's statistics of a district ask it.
    statsChooser->SelectDistrict(12);
    EXPECT_EQ(statsChooser->dropdown->value(), 2);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), beta);
    EXPECT_TRUE(Highlighted(beta));
    EXPECT_FALSE(Highlighted(bay));

    // Index 0 leaves no district selected, yet lights every area, where a single choice lights
    // just one.
    statsChooser->dropdown->SetValue(0);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), nullptr);
    // A braced list needs one element type, so the water district is cast to its base.
    for (District* d : {static_cast<District*>(alpha), beta, static_cast<District*>(bay)})
        EXPECT_TRUE(Highlighted(d)) << d->DistrictName();
    EXPECT_EQ(squadsChooser->dropdown->value(), 0);
}

TEST_F(Choosers, AHiddenChooserAppliesTheChoiceItWasGivenWhenShownAgain) {
    // Frames with the interface ticked as the engine ticks it.
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            RunFrames(1);
            engine::UiSystem::Main().Update(kStep);
        }
    };
    // Shown for two frames and then hidden, so that the later activation is a real return to view.
    ui->incidentStatsPanel->SetActive(true);
    frames(2);
    ui->incidentStatsPanel->SetActive(false);
    // The choice is made in the squads chooser and reaches the statistics chooser while its panel
    // is inactive.
    squadsChooser->dropdown->SetValue(1);
    frames(2);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), nullptr);
    ui->incidentStatsPanel->SetActive(true);
    frames(1);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), alpha);
    // Shown all along, it does not act again.
    ViewData::SetSelectedDistrictStatistic(nullptr);
    // The selection was cleared by hand with the panel still open; a chooser that applied its
    // value every frame would bring Alpha back within these three.
    frames(3);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), nullptr);
}

TEST_F(Choosers, AChosenDistrictNarrowsTheSquadsOnlyUnderAServiceFilter) {
    auto add = [&](const char* id, const char* vehicle, int64_t district) {
        auto squad = AddSquad(true, id);
        squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
        squad->districtId = district;
        return squad;
    };
    // One squad differs from b_police by district only, the other by service only, so each half of
    // the filter has a squad to remove.
    add("a_police", "ve_t_car", 11);
    add("b_police", "ve_t_car", 12);
    add("b_medic", "ve_t_plain", 12);
    squads->UpdateSquadList(game->squads, false);
    // Lists the ids that pass the filter, in the order of game->squads, which the expected vectors
    // rely on.
    auto shown = [&] {
        std::vector<std::string> ids;
        for (const auto& s : game->squads)
            if (!squads->IsFiltered(s)) ids.push_back(s->squadId);
        return ids;
    };
    squadsChooser->dropdown->SetValue(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"a_police", "b_police", "b_medic"}));
    // The police filter drops b_medic and the chosen Beta drops a_police, which belongs to
    // district 11.
    controller->FilterSquads(O::POLICE);
    EXPECT_EQ(shown(), (std::vector<std::string>{"b_police"}));
    squadsChooser->dropdown->SetValue(0);
    // Asking for the same service again keeps the filter on: b_medic stays out while both
    // districts' police are back.
    controller->FilterSquads(O::POLICE);
    EXPECT_EQ(shown(), (std::vector<std::string>{"a_police", "b_police"}));
}

TEST_F(Choosers, TheOpenedPanelDecidesWhetherTheDispatcherFacesAreOnTheMap) {
    DistrictsPanel* tab = DistrictsPanel::Build(*controller->gameObject(), *ui->districtsPanel);
    game->progressData = std::make_shared<ProgressData>();
    // The steps build on each other: facesAfter is what remains after the step, starting from what
    // the previous one left. NONE keeps the faces shown after DISTRICTS and hidden after WEATHER,
    // so reordering the rows changes the expected values.
    struct Step {
        InfoType opened;
        bool unlocked;
        bool facesAfter;
    } kSteps[] = {{InfoType::DISTRICTS, false, false},    // locked: nothing changes
                  {InfoType::DISTRICTS, true, true},      {InfoType::NONE, true, true},
                  {InfoType::WEATHER, true, false},       {InfoType::NONE, true, false},
                  {InfoType::INCIDENTS_STATS, true, true}, {InfoType::INCIDENTS_STATS, false, true}};
    for (const Step& s : kSteps) {
        SCOPED_TRACE(Name(s.opened) + std::string(s.unlocked ? " unlocked" : " locked"));
        // Set before the signal, since the lock is looked at when a panel opens.
        game->progressData->dispatchersUnlocked = s.unlocked;
        ManagementController::InfoToggled.Invoke(s.opened);
        for (District* d : {static_cast<District*>(alpha), beta, static_cast<District*>(bay)})
            EXPECT_EQ(FaceShown(d), s.facesAfter) << d->DistrictName();
        // The water borders follow the tab itself, locked or not (the player
        // shows none; the statistics highlight every area, borders included).
        if (s.opened == InfoType::DISTRICTS || s.opened == InfoType::WEATHER) {
            EXPECT_EQ(bay->bordersShown, s.opened == InfoType::DISTRICTS);
        }
    }
    // A duty start takes them off, with the tab's water borders.
    game->progressData->dispatchersUnlocked = true;
    // Puts faces and borders back on, so that their absence after the duty start means something.
    ManagementController::InfoToggled.Invoke(InfoType::DISTRICTS);
    ASSERT_TRUE(bay->bordersShown);
    GameManager::instance()->DutyStarted.Invoke();
    EXPECT_FALSE(FaceShown(alpha));
    EXPECT_FALSE(bay->bordersShown);
    ManagementController::InfoToggled.Invoke(InfoType::DISTRICTS);
    ASSERT_TRUE(FaceShown(alpha));
    tab->DestroyPanel();
    // With the panel alive, WEATHER took the faces off in the steps above; here they must stay.
    ManagementController::InfoToggled.Invoke(InfoType::WEATHER);
    EXPECT_TRUE(FaceShown(alpha)) << "the destroyed panel no longer follows the info panels";
}

}  // namespace
