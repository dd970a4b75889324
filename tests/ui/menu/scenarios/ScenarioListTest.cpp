// The scenario list over fixture folders and resources, its order and medals,
// and the scenario district view's difficulty choice.
#include "ui/menu/scenarios/ScenarioList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/story/ScenarioData.h"
#include "model/story/ScenariosProgress.h"
#include "start/StartScenario.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"

namespace {

namespace fs = std::filesystem;
// Runs the scenario list over a small fixture data folder, checks ordering and medals on scenarios
// built in memory, and drives the district view's difficulty buttons frame by frame. The list
// tests need only configured paths and a log capture, while the view tests run on the engine
// fixture because a choice takes effect in later frames. A view test first activates the view on
// its scenario, then hands it the drawn districts, makes a choice and runs a few frames before
// reading the result. The districts expected for a difficulty follow from the lists that the
// set-up pushes.
const std::string kFixtureData = std::string(CONTROLROOM_TEST_DIR) + "/scenarios/fixtures/data";

// Fills just the fields that ordering and medals depend on. The districts stay unset, and the view
// tests add them afterwards.
std::shared_ptr<ScenarioData> Scenario(const std::string& id, int order, const std::string& dlc, bool mod = false) {
    auto s = std::make_shared<ScenarioData>();
    s->id = id;
    s->order = order;
    s->dlc = dlc;
    s->IsFromMod = mod;
    return s;
}

class ScenarioListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable local array, because mkdtemp puts the name it chose over the six X
        // characters.
        char pattern[] = "/tmp/scenario_list_XXXXXX";
        user = mkdtemp(pattern);
        ASSERT_TRUE(engine::Paths::Configure(user, kFixtureData));
    }
    void TearDown() override {
        engine::Paths::Reset();
        std::error_code ec;
        fs::remove_all(user, ec);
    }
    std::string user;
    engine::LogCapture log;
};

TEST_F(ScenarioListTest, FoldersThenScResourcesAreReadAndTheUnreadableLeftOut) {
    PlayMenuPanelScenarios panel;
    panel.Init(nullptr);
    // The names are the folders found, before any is read. The two that cannot be used are dropped
    // later, by GetScenarios.
    EXPECT_EQ(panel.scecnarioNames, (std::vector<std::string>{"alpha", "beta", "empty", "nodistricts"}));
    const auto list = panel.GetScenarios();
    std::vector<std::string> ids;
    for (const auto& s : list) ids.push_back(s->id);
    // Folders first in the names' order, then the resources; "other" is no "sc_" resource.
    EXPECT_EQ(ids, (std::vector<std::string>{"sc_alpha", "sc_beta", "", "sc_gamma"}));
    // The two dropped folders fail at different steps: one on the scenario itself, the other on
    // its district data. Each message names its folder.
    EXPECT_TRUE(log.Contains("Fail read Scenario =empty"));
    EXPECT_TRUE(log.Contains("DistrictData Fail read Scenario =nodistricts"));

    const ScenarioData& alpha = *list[0];
    ASSERT_TRUE(alpha.districtsData);
    EXPECT_EQ(alpha.districtsData->name, "Fixture city");
    EXPECT_EQ(alpha.scenarioDirectoryPath, kFixtureData + "/Story_Module/Scenarios/alpha");
    ASSERT_TRUE(alpha.filesProvider);
    EXPECT_TRUE(alpha.filesProvider->GetText("alpha.json").has_value());
    // The clean-ups of a serializer's leftovers.
    EXPECT_FALSE(alpha.districtsData->initialId);
    // The messages are matched letter for letter, including the two spaces after 85.
    EXPECT_TRUE(log.Contains("85  seralizator probem ?"));
    EXPECT_TRUE(log.Contains("90 seralizator probem ?"));
    EXPECT_TRUE(log.Contains("95 seralizator probem ?"));
    // The counterpart to alpha: an initial id that is set comes through the same reading
    // unchanged.
    ASSERT_TRUE(list[1]->districtsData->initialId);
    EXPECT_EQ(list[1]->districtsData->initialId->value, 5);

    // A resource whose own file does not parse is still listed, as the placeholder.
    const ScenarioData& bad = *list[2];
    // The placeholder's fields are fixed values, and its id is empty, which accounts for the empty
    // entry among the ids above. Its districts are still read from their own data.
    EXPECT_EQ(bad.month, 11);
    EXPECT_EQ(bad.year, 2019);
    EXPECT_EQ(bad.iso, "AU");
    EXPECT_EQ(bad.dlc, "FACILITIES");
    ASSERT_TRUE(bad.districtsData);
    EXPECT_EQ(bad.districtsData->name, "Bad city");
    EXPECT_TRUE(log.Contains("scenario.name=sc_bad"));
    EXPECT_EQ(list[3]->districtsData->stagesDistricts.size(), 4u);
}

TEST(ScenarioOrderTest, NotFromModsFirstThenOrderThenContentTagStable) {
    // The mod entry has the lowest order, 0, and still ends last, since the mod flag is compared
    // first. Order 1 leads in spite of its tag Z. Among the entries of order 2 the tags sort as
    // empty, A, B, and the two tagged A keep the order they have here.
    std::vector<std::shared_ptr<ScenarioData>> list = {
        Scenario("mod", 0, "", true), Scenario("b2", 2, "B"), Scenario("a2", 2, "A"),
        Scenario("first2", 2, ""),    Scenario("one", 1, "Z"), Scenario("a2second", 2, "A"),
    };
    PlayMenuPanelScenarios::Order(list);
    std::vector<std::string> ids;
    for (const auto& s : list) ids.push_back(s->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"one", "first2", "a2", "a2second", "b2", "mod"}));
}

TEST(ScenarioMedalTest, TheFirstRecordOfTheScenarioDecides) {
    // A medal pairs a scenario id with a difficulty number: 0 shows bronze, 1 silver, 2 and 3
    // gold. In the last case the record for other is passed over and the 0 for sc decides, so the
    // later 3 does not raise it to gold.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> medals;
        bool bronze, silver, gold;
    } cases[] = {
        {"no record", {{"other", 3}}, false, false, false},
        {"easy", {{"sc", 0}}, true, false, false},
        {"normal", {{"sc", 1}}, false, true, false},
        {"hard", {{"sc", 2}}, false, false, true},
        {"expert", {{"sc", 3}}, false, false, true},
        {"first of two wins", {{"other", 0}, {"sc", 0}, {"sc", 3}}, true, false, false},
    };
    for (const Case& c : cases) {
        ScenariosProgress progress;
        for (const auto& [id, difficulty] : c.medals) {
            auto m = std::make_shared<ScenarioMedal>();
            m->id = id;
            m->difficulty = difficulty;
            progress.medals.push_back(m);
        }
        // A new tag with new widgets for each case, so no active state carries over. The widgets
        // have to be in place before Init, which switches them.
        ScenarioTag tag;
        tag.bronze = std::make_shared<engine::Widget>("Bronze");
        tag.silver = std::make_shared<engine::Widget>("Silver");
        tag.gold = std::make_shared<engine::Widget>("Gold");
        tag.Init(Scenario("sc", 0, ""), nullptr, &progress);
        EXPECT_EQ(tag.bronze->activeSelf(), c.bronze) << c.what;
        EXPECT_EQ(tag.silver->activeSelf(), c.silver) << c.what;
        EXPECT_EQ(tag.gold->activeSelf(), c.gold) << c.what;
    }
}

// ---- the scenario district view ----------------------------------------------------------

class ScenarioViewTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        // The engine has to be set up before the view can be created as a component in it.
        EngineFixture::SetUp();
        view = engine::GameObject::Create("ScenarioView").Get()->AddComponent<DistrictsViewScenarioPanel>();
        view->startBtn = std::make_shared<engine::Button>("StartBtn");
        view->startBtnIsDutyBased = std::make_shared<engine::Button>("StartDutyBasedBtn");
        view->title = std::make_shared<engine::Text>("Title");
        view->infoPanel = std::make_shared<engine::Widget>("Info");
        for (ScenarioDifficulty* b : {&view->easy, &view->medium, &view->hard}) {
            b->button = std::make_shared<engine::Button>("Button");
            b->diffName = std::make_shared<engine::Text>("Name");
        }
        // A button carries the difficulty it stands for, and the view finds the district list
        // through it.
        view->easy.dificulty = LevelDataDificulty::EASY;
        view->medium.dificulty = LevelDataDificulty::NORMAL;
        view->hard.dificulty = LevelDataDificulty::HARD;
        scenario = Scenario("sc_fixture", 1, "");
        scenario->districtsData = std::make_shared<DistrictsData>();
        scenario->districtsData->name = "Fixture city";
        // EASY: 1; NORMAL: 2, 3; HARD: 3; EXPERT: 1, 2, 3.
        for (std::vector<int64_t> ids : {std::vector<int64_t>{1}, {2, 3}, {3}, {1, 2, 3}}) {
            // The position in stagesDistricts selects the difficulty, so the order of these pushes
            // matters.
            DistrictsDataStage stage;
            stage.list = ids;
            scenario->districtsData->stagesDistricts.push_back(stage);
        }
    }
    // Three districts in a row, drawn: their start states set as after the map.
    void Draw() {
        std::vector<DistrictDataTag*> tags;
        for (int i = 0; i < 3; ++i) {
            auto record = std::make_shared<DistrictBounds>();
            // The ids run from 1 to 3 to match the district lists of the set-up.
            record->id = i + 1;
            record->name = "d" + std::to_string(i + 1);
            record->roads = 600;
            // The box is left, right, bottom, top. For i = 1 it spans 1.005 to 2.005, which leaves
            // a gap of 0.005 to its neighbour. The polygon below has the same corners.
            record->bbox = {i * 1.005f, i * 1.005f + 1, 0, 1};
            auto* tag = engine::GameObject::Create(record->name).Get()->AddComponent<DistrictDataTag>();
            tag->Init(record, view, 0, 0);
            tag->hasAnimator = true;
            tag->polygon = Polygon::PolygonWithPoints(
                {{i * 1.005f, 0}, {i * 1.005f + 1, 0}, {i * 1.005f + 1, 1}, {i * 1.005f, 1}});
            tags.push_back(tag);
        }
        // Passing the tags over is what completes the drawing for the view; a choice made earlier
        // is applied after this.
        view->SetUpTags(tags, 0, {});
    }
    // Activates the view on the scenario; the map (no viewport here) is then drawn by hand.
    void Open() {
        view->Activate(scenario);
        // While this flag is set the view holds choices back, so the wait has to end before a test
        // makes one. The flag is static and not bound to this view.
        ASSERT_TRUE(RunUntil([] { return !DistrictsViewPanel::spawnDistrictsWaitingForResult; }));
        RunFrames(2);
    }
    // Sorted, so that comparisons do not depend on the order in which the view picked the
    // districts.
    std::vector<int64_t> Chosen() const {
        std::vector<int64_t> ids;
        for (DistrictDataTag* t : view->ChosenDistricts()) ids.push_back(t->DistrictsData->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The component belongs to its game object; the fixture only points to it.
    DistrictsViewScenarioPanel* view = nullptr;
    std::shared_ptr<ScenarioData> scenario;
};

TEST_F(ScenarioViewTest, MediumAfterEasyLeavesOnlyTheNormalDistrictsHighlighted) {
    Open();
    Draw();
    EXPECT_TRUE(view->isInfoShown);
    // There is nothing to start until a difficulty has been chosen.
    EXPECT_FALSE(view->startBtn->interactable);
    EXPECT_FALSE(view->startBtnIsDutyBased->activeSelf());
    view->easy.button->Press();
    // The press only records the choice; the districts follow in the next frames.
    RunFrames(2);
    EXPECT_EQ(Chosen(), std::vector<int64_t>{1});
    EXPECT_FALSE(view->isInfoShown);
    EXPECT_EQ(scenario->Dificulty, LevelDataDificulty::EASY);
    // The first choice closed the difficulty panel, so it is opened again before the second one.
    view->ShowDifficulties();
    view->medium.button->Press();
    RunFrames(2);
    // District 1 belongs to the easy list only and must drop out, or the second choice would have
    // been added to the first.
    EXPECT_EQ(Chosen(), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(scenario->Dificulty, LevelDataDificulty::NORMAL);
    EXPECT_FALSE(view->easy.selected);
    EXPECT_TRUE(view->medium.selected);
    EXPECT_TRUE(view->startBtn->interactable);
    for (DistrictDataTag* t : view->availableDistricts) {
        const bool normal = t->DistrictsData->id != 1;
        EXPECT_EQ(t->TagState(), normal ? DistrictTagState::Chosen : DistrictTagState::Disabled);
        if (normal) {
            EXPECT_TRUE(t->added) << t->DistrictsData->id;
            // The mark of a newly added district lasts five seconds from the choice. The tolerance
            // covers the frames run since.
            EXPECT_NEAR(t->addedUntil - engine::Time::time(), 5.0f, 0.2f);
        }
    }
    // Clicking a district never changes the choice.
    view->DistrictClicked(view->availableDistricts[0]);
    view->DistrictClicked(view->availableDistricts[1]);
    EXPECT_EQ(Chosen(), (std::vector<int64_t>{2, 3}));
}

TEST_F(ScenarioViewTest, AChoiceBeforeTheSetUpAppliesAfterIt) {
    Open();
    DistrictsViewPanel::spawnDistrictsWaitingForResult = true;  // the map is being drawn again
    view->hard.Choose();
    RunFrames(3);
    // The choice is held back and not lost: three frames pass without any district being chosen.
    EXPECT_TRUE(view->ChosenDistricts().empty());
    Draw();
    RunFrames(2);
    // The test never clears the flag itself, so it is the set-up of the tags that lets the held
    // choice through.
    EXPECT_EQ(Chosen(), std::vector<int64_t>{3});
}

TEST_F(ScenarioViewTest, ADutyBasedScenarioShowsMedalsAndPlaysTheExpertList) {
    // Set before the view is activated, because activation decides from it which start button
    // shows and whether the difficulty buttons can be pressed.
    scenario->isDutyBased = true;
    Open();
    EXPECT_TRUE(view->startBtnIsDutyBased->activeSelf());
    for (ScenarioDifficulty* b : {&view->easy, &view->medium, &view->hard}) {
        EXPECT_FALSE(b->button->interactable);
        EXPECT_TRUE(b->disableButton);
    }
    EXPECT_EQ(view->easy.diffName->text, LEManager::Get("text.descriptions.scenario_bronze"));
    EXPECT_EQ(view->hard.diffName->text, LEManager::Get("text.descriptions.scenario_gold"));
    // The fixture's view drew an empty map first (it has no map), which chose
    // the hard button already; the real view draws once, with its districts.
    view->hard.Unselect();
    view->hard.dificulty = LevelDataDificulty::HARD;
    // With no remembered choice and the hard button back at HARD, the next drawing has to make the
    // expert choice by itself.
    view->difficulty = nullptr;
    Draw();
    RunFrames(2);
    EXPECT_EQ(view->hard.dificulty, LevelDataDificulty::EXPERT);
    EXPECT_EQ(scenario->Dificulty, LevelDataDificulty::EXPERT);
    // The expert list has all three districts, whereas the hard list would have given only 3, so
    // this tells the two apart.
    EXPECT_EQ(Chosen(), (std::vector<int64_t>{1, 2, 3}));
    // The choice stays open over the map.
    EXPECT_TRUE(view->isInfoShown);
    // The second START presses the first.
    int starts = 0;
    // The callback given to Init belongs to the first start button. A count of exactly one shows
    // that the second button reaches it, and does so once.
    view->Init([&] { ++starts; });
    view->startBtnIsDutyBased->Press();
    EXPECT_EQ(starts, 1);
}

TEST_F(ScenarioViewTest, TheStartUsesTheTitleWithoutTheDifficultyWindow) {
    Open();
    Draw();
    view->medium.Choose();
    RunFrames(2);
    PlayMenu menu;
    std::shared_ptr<StartGameStrategy> started;
    // Catches the strategy that would enter the game, so the test can look into it without
    // starting anything.
    menu.enterGame = [&](std::shared_ptr<StartGameStrategy> s) { started = std::move(s); };
    menu.ChosenScenario = scenario;
    menu.ChosenArea = scenario->districtsData;
    menu.districtsViewPanel.playMenu = &menu;
    menu.districtsViewPanel.scenarioView = view;
    menu.districtsViewPanel.StartScenario();
    // The menu hands over a general strategy. The cast shows that it is a scenario start, and the
    // ASSERT guards the reads below.
    auto* start = dynamic_cast<StartScenario*>(started.get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->scenarioData, scenario);
    ASSERT_TRUE(start->districtsData);
    EXPECT_EQ(start->districtsData->name, view->Title());
    // The scenario's own district data has no areas in this fixture, so the two come from the
    // districts chosen for NORMAL, 2 and 3.
    EXPECT_EQ(start->districtsData->areas.size(), 2u);
    EXPECT_FALSE(menu.levelDificultyWindow.IsShow());
}

}  // namespace
