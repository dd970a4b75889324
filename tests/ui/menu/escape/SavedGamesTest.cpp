// The saved-games panel over a temporary save folder: the slot of a new save,
// which files are listed, the rows' texts, loading, deleting and the escape
// menu's save window.
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/escape/SavedGames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "app/state/LEManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSystem.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "model/game/LevelData.h"
#include "tests/app/AppFrameFixture.h"
#include "tests/start/SaveFolderFixture.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/popup/PopUpWindow.h"

namespace {

namespace fs = std::filesystem;
using SaveData = GameSaves::SaveData;

std::string L(const char* key) { return LEManager::Get(key); }

struct RecordingGlobe : IMenuGlobe {
    std::vector<std::pair<float, float>> shown;
    int idles = 0;
    void ShowPlace(float lat, float lon) override { shown.emplace_back(lat, lon); }
    void Idle() override { ++idles; }
};

class SavedGamesTest : public AppFrameFixture, public SaveFolderTest {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
        fs::create_directories(folder);
        // English texts, so dialogs and rows are told apart by what they say.
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        LEManager::SetCurrentLocSet("en-US");
        RunUntil([] { return !LEManager::Get("text.descriptions.CantOverride").empty(); });
        ASSERT_EQ(L("text.descriptions.NewSave"), "New save");
    }
    void TearDown() override {
        if (PopUpWindow::IsPopUpWindowActive()) PopUpWindow::Hide();
        UiTemplateDatabase::Main().Clear();
        AppFrameFixture::TearDown();
    }
    SeamSwap<decltype(MenuServices::globe)> keptGlobe_{MenuServices::globe};
    // A game file with its summary.
    void PlantSave(const std::string& name, int64_t ticks, bool autosave = false, std::string version = "0.1") {
        PlantGame(name + ".json", Game());
        SaveData s;
        s.fileName = name;
        s.dateTimestamp = ticks;
        s.saveVersion = version;
        s.isAutoSave = autosave;
        s.cityName = "Monaco";
        s.saveName = "typed " + name;
        s.lat = 43.7f;
        s.lon = 7.4f;
        Write(PathOf(name + ".info.json"), Serializer::ObjectToJsonFast(s, false));
    }
    // The panel as the escape menu builds it on the scene loader's canvas.
    void Open(bool saveWindow) {
        panel = std::make_unique<PlayMenuPanelLoadGame>();
        panel->isSaveNotLoad = saveWindow;
        panel->sceneLoader = loader;
        panel->Build(*loader->SceneLoaderCanvas());
        panel->Init(nullptr);
        panel->enterGame = [this](std::shared_ptr<LevelData> g) { entered.push_back(std::move(g)); };
        panel->Activate(nullptr);
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& row : panel->rows) names.push_back(row->root->name);
        return names;
    }
    SavedGameTag& Row(const std::string& name) {
        for (auto& row : panel->rows)
            if (row->root->name == name) return *row;
        ADD_FAILURE() << "no row " << name;
        return *panel->rows.front();
    }
    std::string DialogText() const {
        return PopUpWindow::IsPopUpWindowActive() && PopUpWindow::Variables() ? PopUpWindow::Variables()->text->text
                                                                               : std::string();
    }

    std::shared_ptr<LevelData>& Game() { return SaveFolderTest::game; }

    std::unique_ptr<PlayMenuPanelLoadGame> panel;
    std::vector<std::shared_ptr<LevelData>> entered;
};

TEST_F(SavedGamesTest, TheNextSlotIsTheHighestNumberInTheNamesPlusOne) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        int slot;
    } cases[] = {
        {"empty folder", {}, 1},
        {"slots 2 and 7", {"Save_slot2.json", "Save_slot7.json", "Save_slot7.info.json"}, 8},
        {"an autosave's district id counts", {"Save_slot2.json", "Save_free_game_autosave_37_NORMAL.json"}, 38},
        {"digits beyond 32 bits are ignored", {"Save_slot3.json", "Save_slot99999999999.json"}, 4},
        {"a number without a 32-bit successor is ignored", {"Save_slot2147483647.json"}, 1},
        {"the largest usable number", {"Save_slot2147483646.json"}, std::numeric_limits<int32_t>::max()},
        {"summaries and other files count not", {"Save_slot9.info.json", "other5.json", "Save_slot1.json"}, 2},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const std::string& f : c.files) Write(PathOf(f), "{}");
        EXPECT_EQ(SavedGameTag::NextSlot(folder), c.slot) << c.what;
    }
    EXPECT_EQ(SavedGameTag::NextSlot(folder + "/missing"), 1);
}

TEST_F(SavedGamesTest, OnlyTheGameFilesOfSavesAreListedNewestFirst) {
    PlantSave("Save_old", 100);
    PlantSave("Save_new", 300);
    PlantSave("Save_mid", 200);
    Write(PathOf("globalProgress.json"), "{}");
    Write(PathOf("Save_orphan.info.json"), "{}");
    Write(PathOf("other.json"), "{}");
    Write(PathOf("Save_dir/Save_inner.json"), "{}");
    Open(false);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Save_new", "Save_mid", "Save_old"}));
    EXPECT_FALSE(panel->emptyNote->activeSelf());
    panel->Deactivate();
    EXPECT_TRUE(panel->rows.empty());
}

TEST_F(SavedGamesTest, AnUnreadableGameWithoutSummaryIsAPlaceholderOffTheGlobe) {
    RecordingGlobe globe;
    MenuServices::globe = &globe;
    Write(PathOf("Save_broken.json"), "this is no game");
    PlantSave("Save_good", 100);
    PlayMenu menu;  // hovering turns the globe only with a play menu
    panel = std::make_unique<PlayMenuPanelLoadGame>();
    panel->Build(*loader->SceneLoaderCanvas());
    panel->Init(&menu);
    panel->LoadFiles();
    SavedGameTag& broken = Row("Save_broken");
    ASSERT_TRUE(broken.saveData->problemWhenRead);
    EXPECT_NE(broken.cityRegion->text.find("???"), std::string::npos);
    EXPECT_EQ(broken.dutyNumber->text, L("text.descriptions.Duties") + " 1");
    broken.PointerEnter();
    EXPECT_TRUE(globe.shown.empty());
    // A loadable save is read: the globe turns to its city and the play menu
    // holds it for its load button, also after the pointer has left the row.
    Row("Save_good").PointerEnter();
    ASSERT_EQ(globe.shown.size(), 1u);
    EXPECT_FLOAT_EQ(globe.shown[0].first, Game()->districtsData->lat);
    ASSERT_TRUE(menu.ChosenSave);
    EXPECT_EQ(menu.ChosenSave->Money(), Game()->Money());
    Row("Save_good").PointerExit();
    EXPECT_EQ(globe.idles, 1);
    EXPECT_TRUE(menu.ChosenSave);
    // A save the summary marks unsupported is not read: the summary's place only.
    PlantSave("Save_other", 200, false, "0.0");
    panel->LoadFiles();
    menu.ChosenSave.reset();
    Row("Save_other").PointerEnter();
    ASSERT_EQ(globe.shown.size(), 2u);
    EXPECT_FLOAT_EQ(globe.shown[1].first, 43.7f);
    EXPECT_FALSE(menu.ChosenSave);
}

TEST_F(SavedGamesTest, RowTexts) {
    // 2024-03-05 09:07 as local ticks.
    const int64_t ticks = 621355968000000000LL + 1709629620LL * 10000000LL;
    struct Case {
        const char* what;
        bool campaign, scenario, autosave, pandemic;
        int duty;
        std::string saveName, language;
        std::string type, title, region, dutyText, progress;
        int bar;
        bool success, showProgress;
        std::string date;
    };
    const std::string campaign = L("text.descriptions.Campaign") + " " + L("text.descriptions.Progress");
    const std::string duties = L("text.descriptions.Duties") + " ";
    const std::string autosave = L("text.descriptions.autosave") + "   ";
    const Case cases[] = {
        {"free game with a typed name", false, false, false, false, 4, "My <b>run", "en-US",
         L("text.descriptions.FreeGame"), "My <\u200Bb>run", "Monaco, Riviera", duties + "5", "16%", 16, false, false,
         "05-03-2024 9:07"},
        {"autosave shows the city", false, false, true, false, 0, "ignored", "de-DE", L("text.descriptions.FreeGame"),
         "Monaco", "Riviera", duties + "1", "3%", 15, false, false, autosave + "05-03-2024 9:07"},
        {"campaign at a third", true, false, false, false, 10, "", "en-US", campaign, "Monaco", "Monaco, Riviera",
         duties + "11", "34%", 34, false, true, "05-03-2024 9:07"},
        {"campaign past its end", true, false, false, true, 40, "", "en-US", campaign, "Monaco", "Monaco, Riviera",
         duties + "41", "100%", 100, true, true, "05-03-2024 9:07"},
        {"campaign below zero", true, false, false, false, -5, "", "en-US", campaign, "Monaco", "Monaco, Riviera",
         duties + "-4", "0%", 15, false, true, "05-03-2024 9:07"},
        {"scenario", false, true, false, false, 2147483647, "", "en-US", L("text.descriptions.Scenario"), "Monaco",
         "Monaco, Riviera", duties + "2147483648", "100%", 100, true, false, "05-03-2024 9:07"},
    };
    for (const Case& c : cases) {
        SaveData d;
        d.isCampane = c.campaign;
        d.isScenario = c.scenario;
        d.isAutoSave = c.autosave;
        d.dlcPandemic = c.pandemic;
        d.dutyNumber = c.duty;
        d.saveName = c.saveName;
        d.cityName = "Monaco";
        d.country = "Monaco";
        d.region = "Riviera";
        d.dateTimestamp = ticks;
        const SavedGameRowTexts t = SavedGameTag::Texts(d, c.language);
        EXPECT_EQ(t.saveType, c.type) << c.what;
        EXPECT_EQ(t.cityName, c.title) << c.what;
        EXPECT_EQ(t.cityRegion, c.region) << c.what;
        EXPECT_EQ(t.dutyNumber, c.dutyText) << c.what;
        EXPECT_EQ(t.showProgress, c.showProgress) << c.what;
        EXPECT_EQ(t.progressText, c.progress) << c.what;
        EXPECT_EQ(t.progressBar, c.bar) << c.what;
        EXPECT_EQ(t.success, c.success) << c.what;
        EXPECT_EQ(t.saveDate, c.date) << c.what;
    }
    // The region line of a city-state (no region) or of a city without a country.
    const struct {
        const char *country, *region, *language, *shown;
    } places[] = {
        {"Monaco", "", "en-US", "Monaco"},
        {"", "Vaduz", "en-US", "Vaduz"},
        {"Liechtenstein", "Vaduz", "en-US", "Liechtenstein, Vaduz"},
        {"Monaco", "", "pl-PL", ""},
    };
    for (const auto& p : places) {
        SaveData d;
        d.cityName = "City";
        d.country = p.country;
        d.region = p.region;
        EXPECT_EQ(SavedGameTag::Texts(d, p.language).cityRegion, p.shown) << p.country << "/" << p.region;
    }
    // A date a summary brings from outside the calendar is held to it.
    EXPECT_EQ(SavedGameTag::FormatTicks(-5), "01-01-0001 0:00");
    EXPECT_EQ(SavedGameTag::FormatTicks(std::numeric_limits<int64_t>::max()), "31-12-9999 23:59");
}

TEST_F(SavedGamesTest, AnInvalidSaveCannotBeClickedAndAFailedLoadShowsTheDialog) {
    PlantSave("Save_future", 100, false, "9.9");
    PlantSave("Save_nodistricts", 50);
    auto empty = std::make_shared<LevelData>();
    PlantGame("Save_nodistricts.json", empty);
    Open(false);
    EXPECT_FALSE(Row("Save_future").Clickable());
    EXPECT_TRUE(Row("Save_future").unsupported->activeSelf());
    SavedGameTag& bad = Row("Save_nodistricts");
    ASSERT_TRUE(bad.Clickable());
    bad.ChooseThisSave();
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(DialogText(), L("text.descriptions.Sory fail on load Save"));
    EXPECT_TRUE(log.Contains("ChooseThisSave levelData is null"));
    EXPECT_EQ(panel->rows.size(), 2u);
}

TEST_F(SavedGamesTest, TheEscapeMenusLoadAsksNothing) {
    Game()->lastSMadded = false;  // a free game the main menu would ask about
    PlantSave("Save_slot1", 100);
    Open(false);
    Row("Save_slot1").ChooseThisSave();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_TRUE(entered[0]->districtsData);
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
}

TEST_F(SavedGamesTest, DeletingRemovesBothFilesOrNothing) {
    PlantSave("Save_a", 100);
    PlantSave("Save_b", 200);
    Open(false);
    // The question first; yes deletes.
    Row("Save_a").deleteBtn->Press();
    EXPECT_EQ(DialogText(), L("text.descriptions.Are you sure ?"));
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_FALSE(Exists("Save_a.json"));
    EXPECT_FALSE(Exists("Save_a.info.json"));
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Save_b"});

    // The game file went behind the list's back: the row stays.
    fs::remove(PathOf("Save_b.json"));
    EXPECT_FALSE(Row("Save_b").DeleteSave());
    EXPECT_TRUE(log.Contains("File you want, to delete, already don't exist"));
    EXPECT_EQ(panel->rows.size(), 1u);

    // A summary copied in that names a file outside the folder.
    Write(root.string() + "/x.json", "{}");
    Row("Save_b").saveData->fileName = "../x";
    EXPECT_FALSE(Row("Save_b").DeleteSave());
    EXPECT_TRUE(fs::exists(root / "x.json"));
}

// A row swiped sideways onto its trash strip asks before deleting, as its
// delete button does; let go short it springs back and asks nothing; the save
// window's new-save row has nothing to delete and does not move.
TEST_F(SavedGamesTest, ASwipeOntoTheTrashAsksBeforeDeletingAndAShortOneSpringsBack) {
    PlantSave("Save_a", 100);
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            RunFrames(1);
            engine::UiSystem::Main().Update(kStep);
        }
    };
    auto centre = [](engine::Widget& w) {
        engine::UiSystem::Main().Layout();
        return w.screenRect().center();
    };
    auto event = [](engine::Vector2 at, engine::Vector2 delta) {
        engine::PointerEventData d;
        d.position = at;
        d.delta = delta;
        d.dragging = true;
        return d;
    };
    // Pressed on the city's name, moved 20 to the right (deciding and
    // grabbing), then to `to`, let go there.
    auto swipe = [&](SavedGameTag& row, auto to) {
        const engine::Vector2 from = centre(*row.cityName);
        frames(1);
        row.deleteLabel->OnBeginDrag(event(from, {}));
        row.deleteLabel->OnDrag(event({from.x + 20, from.y}, {20, 0}));
        row.deleteLabel->OnDrag(event({from.x + 20, from.y}, {}));
        frames(15);  // the strip opens
        const engine::Vector2 end = to(from);
        row.deleteLabel->OnDrag(event(end, {end.x - from.x - 20, end.y - from.y}));
        row.deleteLabel->OnEndDrag(event(end, {}));
    };
    Open(false);
    SavedGameTag& row = Row("Save_a");
    // Let go 20 short of the trash strip (the row's width sets how far that is).
    swipe(row, [&](engine::Vector2 from) {
        return engine::Vector2{centre(*row.trash).x - row.trash->screenRect().width / 2 - 20, from.y};
    });
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    frames(15);
    EXPECT_EQ(row.entry->anchoredPosition, (engine::Vector2{0, 0})) << "sprung back";
    EXPECT_FALSE(row.deleteLabel->SpringingBack());

    swipe(row, [&](engine::Vector2) { return centre(*row.trash); });
    EXPECT_EQ(DialogText(), L("text.descriptions.Are you sure ?"));
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_FALSE(Exists("Save_a.json"));
    EXPECT_TRUE(RowNames().empty());

    PopUpWindow::Hide();
    Open(true);
    SavedGameTag& newSave = Row("NewSaveRow");
    swipe(newSave, [&](engine::Vector2) { return centre(*newSave.trash); });
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_EQ(newSave.entry->anchoredPosition, (engine::Vector2{0, 0}));
}

TEST_F(SavedGamesTest, TheSaveWindowMakesANewSlotOrAsksBeforeOverwriting) {
    PlantSave("Save_slot2", 200);
    PlantSave("Save_slot7", 100);
    PlantSave("Save_auto_autosave", 300, true);
    Open(true);
    ASSERT_EQ(RowNames().front(), "NewSaveRow");
    SavedGameTag& fresh = *panel->rows.front();
    EXPECT_TRUE(fresh.makeNewSave->activeSelf());
    EXPECT_FALSE(fresh.flagIcon->activeSelf());
    EXPECT_EQ(fresh.cityName->text, "");
    EXPECT_EQ(fresh.inputFieldSaveName->text(), Game()->districtsData->LocalizedName());

    // An autosave cannot be overwritten; another save asks first.
    Row("Save_auto_autosave").ChooseThisSave();
    EXPECT_EQ(DialogText(), L("text.descriptions.CantOverride"));
    PopUpWindow::Hide();
    Row("Save_slot7").ChooseThisSave();
    EXPECT_EQ(DialogText(), L("text.descriptions.OverrideSlot"));
    Game()->money = 777;
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_EQ(ReadGame("Save_slot7")->money, 777);
    EXPECT_EQ(ReadSummary("Save_slot7")->saveName, "typed Save_slot7");

    // The new-save row writes the next slot under the typed name.
    Open(true);
    panel->rows.front()->inputFieldSaveName->SetText("Evening <shift>");
    panel->rows.front()->ChooseThisSave();
    ASSERT_TRUE(Exists("Save_slot8.json"));
    auto summary = ReadSummary("Save_slot8");
    EXPECT_EQ(summary->saveName, "Evening <shift>");
    EXPECT_FALSE(summary->createNewSave);
    // Shown again, the typed name is text, not a tag.
    Open(false);
    EXPECT_EQ(Row("Save_slot8").cityName->text, "Evening <\u200Bshift>");
}

}  // namespace

namespace {

// The rows' flags: the packaged ones by ISO code, the default one for the
// others and for codes that are no plain two capitals.
TEST(SavedGameFlagsTest, PackagedFlagsAndTheDefault) {
    char pattern[] = "/tmp/saved_game_flags_XXXXXX";
    const std::string user = mkdtemp(pattern);
    ASSERT_TRUE(engine::Paths::Configure(user, CONTROLROOM_DATA_DIR));
    const auto fallback = CountryFlagSprite("");
    ASSERT_TRUE(fallback);
    for (const char* iso : {"MC", "LI", "FR", "DE", "CH", "SE", "CZ"}) {
        ASSERT_TRUE(CountryFlagSprite(iso)) << iso;
        EXPECT_NE(CountryFlagSprite(iso), fallback) << iso;
    }
    EXPECT_NE(CountryFlagSprite("FR"), CountryFlagSprite("DE"));
    for (const char* iso : {"GB", "../MC", "mc", "MCX"}) EXPECT_EQ(CountryFlagSprite(iso), fallback) << iso;
    engine::Paths::Reset();
    fs::remove_all(user);
}

}  // namespace

namespace {

// A save's game file cut at every 1/50 of its length, and with a byte
// flipped at 50 places: its row says it cannot be read and cannot be
// clicked, Continue passes it by, and the other save and the progress stay.
class DamagedSavesTest : public SavedGamesTest {};

TEST_F(DamagedSavesTest, ADamagedGameFileSaysSoOnItsRowAndNothingElseIsLost) {
    ASSERT_TRUE(GameSaves::Save("Save_other", false, "kept"));
    Game()->dutyNumber = 9;
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, "damaged"));
    const std::string whole = Read(PathOf("Save_slot1.json"));
    const std::string summary = Read(PathOf("Save_slot1.info.json"));
    const std::string other = Read(PathOf("Save_other.json"));
    const std::string progress = Read(PathOf("globalProgress.json"));
    ASSERT_GT(whole.size(), 1000u);

    struct Case {
        std::string what, text;
    };
    std::vector<Case> cases;
    for (std::size_t k = 0; k < 50; ++k)
        cases.push_back({"cut at " + std::to_string(k) + "/50", whole.substr(0, whole.size() * k / 50)});
    for (std::size_t k = 0; k < 50; ++k) {
        std::string flipped = whole;
        const std::size_t at = (whole.size() - 1) * k / 49;
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        cases.push_back({"byte " + std::to_string(at) + " flipped", flipped});
    }
    int told = 0;
    for (const Case& c : cases) {
        Write(PathOf("Save_slot1.json"), c.text);
        Write(PathOf("Save_slot1.info.json"), summary);
        Open(false);
        SavedGameTag& damaged = Row("Save_slot1");
        ASSERT_TRUE(damaged.saveData->problemWhenRead) << c.what;
        EXPECT_FALSE(damaged.Clickable()) << c.what;
        ASSERT_TRUE(damaged.unsupported->activeSelf()) << c.what;
        const auto* label = dynamic_cast<engine::Text*>(damaged.unsupported.get());
        ASSERT_TRUE(label) << c.what;
        told += label->text == "This save cannot be read";
        // What the summary says of the save is still shown.
        EXPECT_EQ(damaged.cityName->text, "damaged") << c.what;
        EXPECT_EQ(damaged.dutyNumber->text, L("text.descriptions.Duties") + " 10") << c.what;
        ASSERT_TRUE(Row("Save_other").Clickable()) << c.what;
        EXPECT_EQ(GameSaves::GetLastSavePath(), PathOf("Save_other.json")) << c.what;
        EXPECT_EQ(Read(PathOf("Save_slot1.json")), c.text) << c.what << ": the damaged file is the player's to delete";
        panel->Deactivate();
    }
    EXPECT_EQ(told, 100);
    EXPECT_EQ(Read(PathOf("Save_other.json")), other);
    EXPECT_EQ(Read(PathOf("globalProgress.json")), progress);
    Open(false);
    Row("Save_other").ChooseThisSave();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0]->dutyNumber, 7);
}

// A flip the game can still read (a digit of a number) leaves a save that
// loads; its summary learns the file as it now is.
TEST_F(DamagedSavesTest, AChangedGameFileThatStillReadsLoads) {
    ASSERT_TRUE(GameSaves::Save("Save_slot1", false, "changed"));
    std::string text = Read(PathOf("Save_slot1.json"));
    const std::size_t at = text.find("\"dutyNumber\": 7");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    text[at + 14] = '5';
    Write(PathOf("Save_slot1.json"), text);
    Open(false);
    SavedGameTag& row = Row("Save_slot1");
    EXPECT_FALSE(row.saveData->problemWhenRead);
    EXPECT_TRUE(row.Clickable());
    EXPECT_EQ(row.dutyNumber->text, L("text.descriptions.Duties") + " 6");
    EXPECT_EQ(row.cityName->text, "changed");
    EXPECT_TRUE(GameSaves::TryLoadSaveData()[0]->DescribesGameFile(text));
}

}  // namespace
